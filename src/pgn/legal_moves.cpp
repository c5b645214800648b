/*
 * Tries pseudo-legal moves on copies of the position and keeps those that do not leave the mover's
 * own king capturable. Writing a move builds on the same trial: it looks through the legal rivals
 * for a piece's move and through the replies to a check. Nothing is kept between calls.
 */
#include "legal_moves.h"

namespace {

constexpr int16_t Pawn = 1, King = 6;
constexpr int16_t PromotionChoices[] = {5, 4, 3, 2}; // queen, rook, bishop, knight
constexpr char PieceLetters[] = " PNBRQK";

// Makes a pseudo-legal move; false when it leaves the mover's king attacked.
bool MakeIfLegal(Position& position, const MoveRecord& record) {
    const int side = position.tomove;
    position.DoMove(side, record);
    // On false the move stays made and the side to move unswitched, so callers pass a copy they
    // can drop.
    if (position.KingCapturable(side)) return false;
    position.tomove = flipside[side];
    position.opponent = static_cast<int16_t>(side);
    return true;
}

std::string SquareName(int sq) {
    return {static_cast<char>('a' + sq % 8), static_cast<char>('1' + sq / 8)};
}

bool HasLegalMove(const Position& position) {
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(position.tomove, list);
    for (int i = 0; i < count; ++i) {
        Position trial = position;
        if (MakeIfLegal(trial, list[i])) return true;
    }
    return false;
}

// What tells the move apart from another of the same kind of piece onto the same square.
std::string Disambiguation(const Position& position, const LegalMove& move) {
    const int from = move.record.from, to = move.record.to;
    const int16_t piece = position.board[from];
    bool sameFile = false, sameRank = false, other = false;
    for (const MoveAndResult& rival : LegalMovesWithResults(position)) {
        const MoveRecord& r = rival.move.record;
        // Castling holds CastleMarker in place of a square, so it is passed over before r.from
        // indexes the board. A pinned rival is not in the list and forces no addition.
        if (rival.move.IsCastling() || r.to != to || r.from == from ||
            position.board[r.from] != piece)
            continue;
        other = true;
        sameFile = sameFile || r.from % 8 == from % 8;
        sameRank = sameRank || r.from / 8 == from / 8;
    }
    if (!other) return {};
    // Knights on b1 and f3 that both reach d2 give "b", for "Nbd2"; rooks on a1 and a5 that both
    // reach a3 share the file and give "1", for "R1a3".
    if (!sameFile) return {static_cast<char>('a' + from % 8)};
    if (!sameRank) return {static_cast<char>('1' + from / 8)};
    return SquareName(from);
}

} // namespace

std::vector<MoveAndResult> LegalMovesWithResults(const Position& position) {
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(position.tomove, list);
    std::vector<MoveAndResult> moves;
    moves.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        MoveAndResult made{{list[i], 0}, position};
        if (!MakeIfLegal(made.after, list[i])) continue;
        if (!(list[i].flags & MovePromotion)) {
            moves.push_back(made);
            continue;
        }
        // The list holds a promotion once; it becomes four moves here. The king test holds for all
        // four, as each piece blocks the same square.
        for (const int16_t piece : PromotionChoices) {
            MoveAndResult promoted = made;
            promoted.move.promotion = piece;
            promoted.after.SetPieceOn(list[i].to, piece);
            moves.push_back(promoted);
        }
    }
    return moves;
}

std::string WriteSan(const Position& position, const LegalMove& move, const Position& after) {
    std::string san;
    const MoveRecord& r = move.record;
    if (r.from == CastleMarker) {
        san = "O-O";
    } else if (r.to == CastleMarker) {
        san = "O-O-O";
    } else {
        const int16_t piece = position.board[r.from];
        const bool capture = (r.flags & (MoveCapture | MoveEnPassant)) != 0;
        if (piece == Pawn) {
            if (capture) san = {static_cast<char>('a' + r.from % 8), 'x'};
        } else {
            san = PieceLetters[piece];
            if (piece != King) san += Disambiguation(position, move);
            if (capture) san += 'x';
        }
        san += SquareName(r.to);
        if (move.promotion) {
            san += '=';
            san += PieceLetters[move.promotion];
        }
    }
    // The side to move in after is the one that may be in check. Stalemate gets no mark, since
    // replies are looked for only under check.
    if (after.KingCapturable(after.tomove)) san += HasLegalMove(after) ? '+' : '#';
    return san;
}
