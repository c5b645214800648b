// The small list by the score that offers the moves on where a game goes on in more than one
// way: the line's own move first, then each variation. It shows the cursor's offer and
// follows the one clicked; the keys work the offer through the cursor.
#pragma once

#include <QListWidget>

#include "game_cursor.h"

class VariationChooser : public QListWidget, private CursorObserver {
    Q_OBJECT

  public:
    // Shown over the top right corner of the score, beside it in the same parent.
    VariationChooser(QWidget& score, GameCursor& cursor);
    ~VariationChooser() override;
    VariationChooser(const VariationChooser&) = delete;
    VariationChooser& operator=(const VariationChooser&) = delete;

  protected:
    // Follows the score when the window's layout moves it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CursorChanged(CursorChange what) override;
    void ShowChoice();
    void PlaceByTheScore();

    QWidget& score_;
    GameCursor& cursor_;
};
