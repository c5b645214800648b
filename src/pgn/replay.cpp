#include "pape.h"

#include <bit>
#include <climits>
#include <cstdint>

#include "zubmain.h"

namespace {

// The leading decimal number of a token, with an optional sign; 0 when it begins otherwise.
// Numbers too large for an int saturate, as no move number reaches them.
int TokenNumber(const char* token) {
    bool negative = false;
    if (*token == '+' || *token == '-') negative = *token++ == '-';
    long long value = 0;
    for (; *token >= '0' && *token <= '9'; ++token) {
        value = value * 10 + (*token - '0');
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

bool IsMoveNumber(const char* token) {
    for (; *token; ++token) {
        if (*token < '0' || *token > '9') return false;
    }
    return true;
}

const char* ExplainError(int code) {
    static constexpr const char* Messages[] = {"No error", "No game result", "Bad move number",
                                               "Moves after game over",
                                               "Bad argument to ExplainError"};
    constexpr int HighestCode = 4;
    return Messages[code < 0 || code > HighestCode ? HighestCode : code];
}

int ParseAndPlayEngine::CountMoves(int* code) {
    int count = 0;
    // Slots cycle through a move number, White's move and Black's move.
    for (int slot = 0; CurrentToken; ++slot) {
        if (PTermToken(CurrentToken)) {
            ++count;
            GetNextToken();
            *code = CurrentToken ? CountMovesAfterGameOver : CountNoError;
            return count;
        }
        const int moveNumber = slot / 3 + 1;
        switch (slot % 3) {
        case 0:
            if (TokenNumber(CurrentToken) != moveNumber) {
                *code = CountBadMoveNumber;
                return count;
            }
            break;
        case 1:
            ++count;
            break;
        default:
            // A repeated move number before Black's move, as in '12...'.
            if (TokenNumber(CurrentToken) == moveNumber) GetNextToken();
            ++count;
            break;
        }
        GetNextToken();
    }
    *code = CountNoGameResult;
    return count;
}

char* ParseAndPlayEngine::GetNextMove() {
    if (!CurrentToken || PTermToken(CurrentToken)) return CurrentToken;
    GetNextToken();
    if (!CurrentToken) return nullptr;
    // The first token is taken for the first move number, whatever it is.
    if (HalfMove == 1) {
        HalfMove = 2;
        return CurrentToken;
    }
    if (PTermToken(CurrentToken)) return CurrentToken;
    if (IsMoveNumber(CurrentToken)) GetNextToken();
    if (CurrentToken) ++HalfMove;
    return CurrentToken;
}

int ParseAndPlayEngine::MakeMove(char* text) {
    if (!text) return 0;
    const uint64_t pawns = Board.piecesOn[1][1] | Board.piecesOn[2][1];
    const int pieceCount = std::popcount(Board.piecesOn[1][0] | Board.piecesOn[2][0]);
    if (!Board.MakeStringMove(text)) return 0;
    const bool irreversible =
        (Board.piecesOn[1][1] | Board.piecesOn[2][1]) != pawns ||
        std::popcount(Board.piecesOn[1][0] | Board.piecesOn[2][0]) != pieceCount;
    HalfMoveClock = irreversible ? 0 : HalfMoveClock + 1;
    ++MovesMade;
    return 1;
}

int ParseAndPlayEngine::SetPositionToMove(int n) {
    if (HalfMove > n) Reset();
    for (int i = HalfMove; i <= n; ++i) {
        if (!MakeMove(GetNextMove())) return i;
    }
    return 0;
}
