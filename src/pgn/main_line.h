// How the count and the replay take the tokens of a game's main line, over any source of
// tokens: Any() whether a token is current, IsResult(), IsMoveNumber() and Number() what it
// says (TokenNumber), Next() cuts the next token, which is none for good once none is left.
#pragma once

// Codes of the count, named by ExplainError.
constexpr int CountNoError = 0;
constexpr int CountNoGameResult = 1;
constexpr int CountBadMoveNumber = 2;
constexpr int CountMovesAfterGameOver = 3;

// Counts the half-moves from the current token on, plus one for a result token, checking the
// move numbers from firstMove on and the result; writes the code to code.
template <class Tokens>
int CountHalfMoves(Tokens& tokens, int firstMove, bool blackFirst, int& code) {
    int count = 0;
    // Slots cycle through a move number, White's move and Black's move, from the first move's.
    bool blackSkips = blackFirst;
    for (int slot = 3 * (firstMove - 1); tokens.Any(); ++slot) {
        if (tokens.IsResult()) {
            ++count;
            tokens.Next();
            code = tokens.Any() ? CountMovesAfterGameOver : CountNoError;
            return count;
        }
        const int moveNumber = slot / 3 + 1;
        switch (slot % 3) {
        case 0:
            if (tokens.Number() != moveNumber) {
                code = CountBadMoveNumber;
                return count;
            }
            // Black to move first: "35... a6".
            if (blackSkips) ++slot;
            blackSkips = false;
            break;
        case 1:
            ++count;
            break;
        default:
            // A repeated move number before Black's move, as in '12...'.
            if (tokens.Number() == moveNumber) tokens.Next();
            ++count;
            break;
        }
        tokens.Next();
    }
    code = CountNoGameResult;
    return count;
}

// Moves on to the token to make as the next half-move, past any move number; halfMove is 1 at
// the start and goes up with each move taken after the first. Returns whether a token is
// current: none counts no half-move.
template <class Tokens> bool TakeNextMove(Tokens& tokens, int& halfMove) {
    if (!tokens.Any() || tokens.IsResult()) return tokens.Any();
    tokens.Next();
    if (!tokens.Any()) return false;
    // The first token is taken for the first move number, whatever it is.
    if (halfMove == 1) {
        halfMove = 2;
        return true;
    }
    if (tokens.IsResult()) return true;
    if (tokens.IsMoveNumber()) tokens.Next();
    if (tokens.Any()) ++halfMove;
    return tokens.Any();
}
