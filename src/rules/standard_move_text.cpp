/*
 * Filters a position's candidate moves down to the legal ones, spells a move in standard notation,
 * and tests whether a text has that form. Spelling a piece move generates the legal moves again,
 * because a rival pinned to its king must not force a longer origin. The form test looks at
 * characters alone and needs no position.
 */
#include "standard_move_text.h"

#include "dsp.h"

namespace {

constexpr char PieceLetters[] = " PNBRQK";
constexpr int16_t Pawn = 1;

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

bool IsCastling(const MoveRecord& move) {
    return move.from == CastleMarker || move.to == CastleMarker;
}

void AppendSquare(std::string& text, int sq) {
    text += static_cast<char>('a' + sq % 8);
    text += static_cast<char>('1' + sq / 8);
}

} // namespace

int GenLegalMoves(const Position& position, MoveRecord* list) {
    // The moves are tried on a copy, so the caller's position stays as it was. DoMove leaves
    // tomove alone, so side holds for the whole loop.
    Position trial = position;
    const int side = trial.tomove;
    const int candidates = trial.GenMoveList(side, list);
    int legal = 0;
    for (int i = 0; i < candidates; ++i) {
        const MoveRecord move = list[i];
        const MoveUndo undo = trial.DoMove(side, move);
        // Legal moves are packed into the front of the same list. legal is at most i, so no entry
        // is overwritten before it is read.
        if (!trial.KingCapturable(side)) list[legal++] = move;
        trial.UndoMove(side, move, undo);
    }
    return legal;
}

std::string StandardMoveText(const Position& position, const MoveRecord& move, int16_t promotion) {
    if (IsCastling(move)) return move.from == CastleMarker ? "O-O" : "O-O-O";
    const int16_t piece = position.board[move.from];
    // An en-passant move lands on an empty square and carries no MoveCapture, so both flags are
    // asked.
    const bool capture = (move.flags & (MoveCapture | MoveEnPassant)) != 0;
    std::string text;
    if (piece == Pawn) {
        if (capture) {
            text += static_cast<char>('a' + move.from % 8);
            text += 'x';
        }
        AppendSquare(text, move.to);
        if (move.flags & MovePromotion) {
            text += '=';
            text += PieceLetters[promotion];
        }
        return text;
    }
    text += PieceLetters[piece];
    // The origin is written as far as another piece of the kind could go there too.
    MoveRecord legal[MoveTableSize];
    const int count = GenLegalMoves(position, legal);
    bool rival = false, sameFile = false, sameRank = false;
    for (int i = 0; i < count; ++i) {
        const MoveRecord& other = legal[i];
        if (IsCastling(other) || other.to != move.to || other.from == move.from ||
            position.board[other.from] != piece)
            continue;
        rival = true;
        sameFile = sameFile || other.from % 8 == move.from % 8;
        sameRank = sameRank || other.from / 8 == move.from / 8;
    }
    // The file is preferred, the rank serves when a rival shares the file, and both are written
    // when rivals share each. Knights on b1 and f3 give "Nbd2", rooks on e1 and e3 give "R1e2".
    if (rival && (!sameFile || sameRank)) text += static_cast<char>('a' + move.from % 8);
    if (rival && sameFile) text += static_cast<char>('1' + move.from / 8);
    if (capture) text += 'x';
    AppendSquare(text, move.to);
    return text;
}

bool IsStandardMoveText(std::string_view text) {
    while (!text.empty() && (text.back() == '+' || text.back() == '#' || text.back() == '!' ||
                             text.back() == '?'))
        text.remove_suffix(1);
    if (text == "O-O" || text == "O-O-O") return true;
    if (text.size() < 2) return false;
    if (IsFile(text[0])) {
        // "e4", "exd5", either with "=Q".
        size_t at = 0;
        if (text.size() >= 4 && text[1] == 'x') at = 2;
        if (!IsFile(text[at]) || !IsRank(text[at + 1])) return false;
        const std::string_view rest = text.substr(at + 2);
        const bool lastRank = text[at + 1] == '1' || text[at + 1] == '8';
        // A pawn text that reaches the first or last rank without naming a piece is refused, so
        // "e8" fails and "e8=Q" passes.
        if (rest.empty()) return !lastRank;
        return lastRank && rest.size() == 2 && rest[0] == '=' &&
               std::string_view("NBRQ").find(rest[1]) != std::string_view::npos;
    }
    if (std::string_view("NBRQK").find(text[0]) == std::string_view::npos) return false;
    // A letter, [file][rank][x], the target.
    size_t at = 1;
    const size_t target = text.size() - 2;
    // Each optional part is taken only before the target's two characters. In "Nf3" target is 1
    // and nothing is skipped; in "Qh4xe1" it is 4 and h, 4 and x are.
    if (at < target && IsFile(text[at])) ++at;
    if (at < target && IsRank(text[at])) ++at;
    if (at < target && text[at] == 'x') ++at;
    return at == target && IsFile(text[target]) && IsRank(text[target + 1]);
}
