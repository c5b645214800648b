// Where a window of its own goes beside the main window: right of the board and its controls
// where the screen leaves room, else below them, never over them.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame that the window manager puts around owner, taken to be that of every window.
QMargins FrameMargins(const QWidget& owner);

// The frame of a window wantedWidth wide, its frame included, beside owner, whose board stands
// at board in its client area, on the screen's available area: right of the owner's controls
// where the screen leaves room, else below them, over the score.
QRect FrameBeside(const QWidget& owner, const QRect& screen, const QRect& board, int wantedWidth);
