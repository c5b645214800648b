// The score pane: above the whole score of the cursor's game, its header as a player reads it
// and the name of the opening where the board stands; the current move marked. A click on a
// move asks for its place. It follows the cursor once added as one of its observers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "game_cursor.h"
#include "game_edits.h"
#include "game_header.h"
#include "opening_book.h"

class QLabel;
class ScoreView;

class ScorePane : public QWidget, public CursorObserver {
    Q_OBJECT

  public:
    // Where a game's movetext holds the lines the user added to it, by game number.
    using OwnLines = std::function<std::vector<TextRange>(int game)>;

    ScorePane(const GameCursor& cursor, const pgnDataMan& store, OwnLines ownLines,
              QWidget* parent = nullptr);

    ScoreView& View() const { return *view_; }
    const GameHeader& Header() const { return header_; }
    // The opening of the position shown, where it is not the game's own: "B90 Sicilian
    // Defense: Najdorf Variation"; empty elsewhere.
    const std::string& PositionOpening() const { return positionOpening_; }
    // Puts the text the user selected on the clipboard; false when none is selected.
    bool CopySelection() const;

    void CursorChanged(CursorChange what) override;

  signals:
    // A click on a move: its place in the game's lines.
    void placeChosen(LinePlace place);

  private:
    void ShowGame();
    void MarkPlace();
    void ShowHeader();

    const GameCursor& cursor_;
    const pgnDataMan& store_;
    const OwnLines ownLines_;
    QLabel* headerLabel_;
    ScoreView* view_;
    GameHeader header_;
    // By half-move of the main line.
    std::vector<std::optional<OpeningName>> openings_;
    std::string positionOpening_;
};
