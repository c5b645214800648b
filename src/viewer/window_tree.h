// The opening tree in the main window: View → Opening Tree shows it as a dock beside the score.
// Every file the window opens is indexed in the background, the tree follows the position on
// the board, and a move chosen in it is played on the board.
#pragma once

#include <memory>

#include "game_cursor.h"
#include "legal_moves.h"

class OpeningTreePane;
class QString;
class TKovWindow;

class WindowTree : private CursorObserver {
  public:
    // Watches cursor, the window's.
    WindowTree(TKovWindow& window, GameCursor& cursor);
    ~WindowTree() override;
    WindowTree(const WindowTree&) = delete;
    WindowTree& operator=(const WindowTree&) = delete;

    // Once the window's menu is made: its item shows whether the tree is shown.
    void MenuMade();

    OpeningTreePane& Pane() const { return *pane_; }

  private:
    void CursorChanged(CursorChange what) override;
    // The index of the old games is let go; the new ones are indexed once the cursor shows
    // them.
    void StoreChanging() override;
    // View → Opening Tree, and the mark beside it.
    void ShowOrHide();
    void ShowCheckMark(bool shown);
    void ShowCursorPosition();
    // A move chosen in the tree, played on the board.
    void Play(const QString& san, const LegalMove& move);

    TKovWindow& window_;
    GameCursor& cursor_;
    std::unique_ptr<OpeningTreePane> pane_;
    // Set by StoreChanging: the file the cursor shows next is to be indexed.
    bool indexPending_ = true;
    // Whether the dock has had its first width.
    bool sized_ = false;
};
