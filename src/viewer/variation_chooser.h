// The small list by the score's marked move that offers the moves on where a game goes on in
// more than one way: the line's own move first, then each variation. It shows the cursor's
// offer and follows the one clicked; the keys work the offer through the cursor.
#pragma once

#include <QListWidget>

#include "game_cursor.h"

class ScoreView;

class VariationChooser : public QListWidget, private CursorObserver {
    Q_OBJECT

  public:
    // Shown in area, an ancestor of the score, under the score's marked move (above it where
    // there is no room below), inside the score where it fits there and inside area always.
    VariationChooser(ScoreView& score, QWidget& area, GameCursor& cursor);
    ~VariationChooser() override;
    VariationChooser(const VariationChooser&) = delete;
    VariationChooser& operator=(const VariationChooser&) = delete;

  protected:
    // Follows the move when the window's layout moves the score or the score scrolls.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CursorChanged(CursorChange what) override;
    void ShowChoice();
    void PlaceByTheMove();

    ScoreView& score_;
    GameCursor& cursor_;
};
