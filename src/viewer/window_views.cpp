// How the window's controls follow the game cursor: the bars, the labels above them, the tags,
// the squares of the board that changed and which of the text pane and the score is shown.
#include <string>

#include "fortune.h"
#include "game_label.h"
#include "game_list_window.h"
#include "kovarin.h"
#include "move_label.h"
#include "read_limits.h"

void TKovWindow::CursorMoving() {
    PaintPendingSquares();
}

void TKovWindow::CursorChanged(CursorChange what) {
    if (Touches(what, CursorChange::Orientation)) {
        // The board with its rank and file labels, and the side to move beside it.
        InvalidateRect(layout_.BoardAndStrip());
    }
    if (!Touches(what, CursorChange::Game | CursorChange::Position | CursorChange::Numbers)) return;
    ReleaseControlFocus();
    if (Touches(what, CursorChange::Game)) {
        if (cursor_.HasFile()) {
            ShowGameTexts();
        } else {
            ShowNoFileTexts();
        }
    }
    ShowBars();
    if (Touches(what, CursorChange::Position)) {
        if (cursor_.HasFile()) ShowPositionTexts();
        HiLight_Squares();
        // Another game's board at once, as its texts are.
        if (Touches(what, CursorChange::Game)) PaintPendingSquares();
    }
    SetFocusChild(initialFocus_);
}

void TKovWindow::ShowGameTexts() {
    const int game = cursor_.Game();
    if (gameList_) gameList_->Follow(game);
    // Counted as the game list counts; the game's number as its No. column shows it.
    gameLabel_->SetText(GameLabelText(game, store_.GetGameCount()));
    headerText_->SetText(store_.GetpConvertedHeader(game));
    ReadClocks();
    // A game too long to hold has no moves to show, but a notice in their place.
    const bool cutShort = store_.IsCutShort(game);
    if (cutShort) gameText_->SetText(CutShortNotice(store_));
    ShowScorePane(!cutShort);
}

void TKovWindow::ShowNoFileTexts() {
    ShowScorePane(false);
    moveLabel_->SetText(StartMoveLabel);
    gameLabel_->SetText(FirstGameLabel);
    headerText_->SetText(NoFileHeader);
    clocks_ = {};
    clockLabel_->SetText("");
    gameText_->SetText(szStartUpText());
}

void TKovWindow::ShowBars() {
    const IndexRange halfMoves = cursor_.HalfMoves();
    moveBar_->SetRange(halfMoves.first, halfMoves.last);
    moveBar_->SetPosition(cursor_.HalfMove());
    const IndexRange games = cursor_.Games();
    gameBar_->SetRange(games.first, games.last);
    gameBar_->SetPosition(cursor_.Game());
}

void TKovWindow::ShowPositionTexts() {
    const NamedMove named = cursor_.Named();
    std::string label = MoveLabelText(cursor_.Replay(), named);
    if (cursor_.InVariation()) {
        // Parentheses, as the score writes a variation, tell it from the main line.
        label.insert(0, 1, '(');
        label.push_back(')');
    }
    moveLabel_->SetText(label);
    // Before the squares are invalidated: setting a label's text paints the window at once.
    // The clocks are the main line's; where no move could be made, those of the move before.
    const bool unmade = named.illegal || !named.countFault.empty();
    clockLabel_->SetText(cursor_.InVariation()
                             ? std::string()
                             : clocks_.Describe(unmade ? named.halfMove - 1 : named.halfMove));
}

void TKovWindow::PaintPendingSquares() {
    UpdateWindow();
}

void TKovWindow::HiLight_Squares() {
    // Outside the classic theme a step also moves the marks: the board is drawn anew.
    if (!board_.Theme().classic) {
        FollowBoardMarks();
        InvalidateRect(layout_.BoardAndStrip());
        return;
    }
    // Compared with what the screen shows, not with the position before: several steps
    // between two paints repaint every square that differs.
    const Position& position = cursor_.ShownPosition();
    for (int s = 0; s < 64; ++s) {
        if (board_.Differs(position, s)) InvalidateSquare(s);
    }
}

void TKovWindow::InvalidateSquare(int square) {
    InvalidateRect(BoardView::SquareRect(layout_, square, cursor_.Reversed()));
}
