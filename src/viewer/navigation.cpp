// Stepping through the half-moves and games of the open file, and turning the board.
#include <algorithm>
#include <string>
#include <string_view>

#include "boarddraw.h"
#include "game_list_window.h"
#include "kovarin.h"
#include "layout.h"
#include "move_label.h"
#include "platform/numbers.h"

namespace {

// Squares whose screen rectangle is to be painted again.
int16_t hilight[64];

} // namespace

void TKovWindow::HandleMoveBarMsg() {
    ReleaseControlFocus();
    if (KeptMove == -1) return;
    const int halfMove = MoveBar->GetPosition();
    PaintPendingSquares();
    // The bar and everything that moves it go along the main line.
    Variation = {};
    // Past a move that cannot be made the engine would go on from the token after it, on a
    // position that lacks it; the replay from the start stops at that move again.
    if (FailedHalfMove != 0 && halfMove >= FailedHalfMove) Engine.Reset();
    FailedHalfMove = Engine.SetPositionToMove(halfMove);
    // A result, or no token at all, where a move was due is no move to call illegal.
    const std::string_view token = Engine.GetWrittenToken();
    const char* cut = Engine.GetCurrentToken();
    const bool illegal = FailedHalfMove != 0 && token != "Start" && cut && !PTermToken(cut);
    MoveLabel->SetText(MoveLabelText(Engine, illegal ? FailedHalfMove : halfMove, token, illegal));
    // Before the squares are invalidated: setting a label's text paints the window at once.
    ClockLabel->SetText(Clocks.Describe(illegal ? FailedHalfMove - 1 : halfMove));
    HiLight_Squares();
    if (GameChanging == 0) KeptMove = halfMove;
    GameChanging = 0;
    SetFocusChild(InitialFocus);

    // At a move that cannot be made the board stands before it, and the score marks it.
    ShowScorePane(illegal ? FailedHalfMove : halfMove);
}

void TKovWindow::HandleGameBarMsg() {
    ReleaseControlFocus();
    if (KeptMove == -1) return;
    const int game = GameBar->GetPosition();
    if (GameList) GameList->Follow(game);
    // Counted as the game list counts; the game's number as its No. column shows it.
    GameLabel->SetText("Game " + std::to_string(game) + " of " +
                       GroupedNumber(DataMan.GetGameCount()));
    GameTextShown = 0;
    PaintPendingSquares();
    Engine.Reset(DataMan.GetpGame(game), DataMan.GetGameStart(game));
    FailedHalfMove = 0;
    HeaderText->SetText(DataMan.GetpConvertedHeader(game));

    // Counting consumes the tokens; the count includes the result.
    int code = CountNoError;
    Engine.Reset();
    const int lastHalfMove = Engine.GetStart().Playable() ? Engine.CountMoves(&code) - 1 : 0;
    ReadScore();

    // A game that is not replayed offers no step at all.
    MoveBar->SetRange(0, Engine.GetStart().Playable() ? std::max(lastHalfMove, 1) : 0);
    MoveBar->SetPosition(0);
    MoveBar->SetPosition(std::min(KeptMove, lastHalfMove));
    GameChanging = 1;
    HandleMoveBarMsg();
}

void TKovWindow::HandleNextGameMsg() {
    if (KeptMove == -1) return;
    int game = GameBar->GetPosition() + 1;
    if (game > DataMan.GetGameCount()) game = 1;
    GameBar->SetPosition(game);
    KeptMove = 2;
    HandleGameBarMsg();
}

void TKovWindow::HandleReverseMsg() {
    Reversed = int16_t(1 - Reversed);
    // The board with its rank and file labels.
    InvalidateRect({0, 0, 10 * SquareSide + 20, 10 * SquareSide + 40});
}

void TKovWindow::HandleUpKeyMsg() {
    SetFocusChild(InitialFocus);
    if (Variation.InVariation()) return StepBackInVariation();
    MoveBar->DeltaPos(-1);
    HandleMoveBarMsg();
}

void TKovWindow::HandleDownKeyMsg() {
    SetFocusChild(InitialFocus);
    if (Variation.InVariation()) return StepOnInVariation();
    MoveBar->DeltaPos(1);
    HandleMoveBarMsg();
}

void TKovWindow::HandleLeftKeyMsg() {
    GameBar->DeltaPos(-1);
    HandleGameBarMsg();
}

void TKovWindow::HandleRightKeyMsg() {
    GameBar->DeltaPos(1);
    HandleGameBarMsg();
}

void TKovWindow::HandleEnterKeyMsg() {
    HandleNextGameMsg();
}

void TKovWindow::HandleReverseKeyMsg() {
    HandleReverseMsg();
}

void TKovWindow::HandleTopKeyMsg() {
    SetFocusChild(InitialFocus);
    MoveBar->SetPosition(2);
    HandleMoveBarMsg();
}

void TKovWindow::PaintPendingSquares() {
    UpdateWindow();
}

void TKovWindow::HiLight_Squares() {
    const Position& position = ShownPosition();
    for (int s = 0; s < 64; ++s) {
        if (boarddraw[s] != position.board[s] || colordraw[s] != position.color[s]) hilight[s] = 1;
    }
    for (int s = 0; s < 64; ++s) {
        if (hilight[s] != 1) continue;
        hilight[s] = 0;
        InvalidateSquare(s);
    }
}

void TKovWindow::InvalidateSquare(int square) {
    const int16_t file = int16_t(square % 8);
    const int16_t rank = int16_t(square / 8);
    const int16_t column = Reversed ? int16_t(7 - file) : file;
    const int16_t row = Reversed ? rank : int16_t(7 - rank);
    TPoint topLeft;
    TPoint bottomRight;
    CornerLocation(column, row, topLeft);
    CornerLocation(column + 1, row + 1, bottomRight);
    InvalidateRect({topLeft, bottomRight});
}
