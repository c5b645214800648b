// A pane docked in the main window's right column, beside the board and its controls.
#pragma once

class QDockWidget;
class QKeyEvent;
class QMainWindow;

// Makes pane one of the right column's: docked there alone and closable, as floating it could
// cover the board, and keeping the keys typed in it from the board.
void MakeRightColumnPane(QDockWidget& pane);

// Docks pane in owner's right column where it is not docked yet, and shows it width pixels
// wide: owner's frame grows by them where the screen leaves room, and else its client area
// gives them up.
void DockBeside(QMainWindow& owner, QDockWidget& pane, int width);

// A key that pane's widgets left: Escape hides pane and hands the focus back to the board; any
// other stays with pane, where it would else go on to the main window's keys.
void KeepKeyOrHide(QDockWidget& pane, QKeyEvent* event);
