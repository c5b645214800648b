// Keeping the windows painted while a long command runs.
#pragma once

// Handles the events that are waiting except the user's input: windows repaint, and no
// command starts in the middle of another.
void PaintWaitingWindows();
