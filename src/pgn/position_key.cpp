/*
 * Reduces a position to a 64-bit key and compares two positions exactly where equal keys are not
 * proof enough. KeyOf and SamePosition read castling rights and the en passant square through the
 * same two helpers, so positions that compare equal also get equal keys under the same chess960
 * flag. A change to what one of them counts must be made in the other too. Reading a position from
 * text and wording the reader's faults complete the code.
 */
#include "position_key.h"

#include <string>

#include "squaresets.h"

namespace {

constexpr int Pawn = 1, King = 6;

// A bijective mix of 64 bits in which every input bit moves about half the output bits.
constexpr uint64_t Mix(uint64_t x) {
    // Each shift-and-xor and each multiplication by an odd number can be undone, so different
    // inputs never give the same result. Zero stays zero.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

constexpr uint64_t Salt(int n) {
    // The + 1 keeps salt 0 from being Mix(0), which is 0 and would salt nothing.
    return Mix(0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(n + 1));
}

// The salts of the twelve piece sets, then those of the other fields.
constexpr int BlackToMoveSalt = 12, CastlingSalt = 13, EnPassantSalt = 14, Chess960Salt = 15;

// The rook square of each castling right still held, -1 for none: [side - 1][CastleSide].
struct CastlingRights {
    int rook[2][2];
    explicit CastlingRights(const Position& position) {
        for (int side = 1; side <= 2; ++side)
            for (const CastleSide which : {QueenSide, KingSide})
                rook[side - 1][which] =
                    position.MayCastle(side, which) ? position.castlingrook[side][which] : -1;
    }
};

// A square that no pawn can capture on gives -1, the same as no square at all, so the two cases
// hash and compare alike.
int EnPassantSquare(const Position& position) {
    return EnPassantPossible(position) ? position.passsquare : -1;
}

} // namespace

bool EnPassantPossible(const Position& position) {
    const int target = position.passsquare;
    if (target < 0 || target >= 64) return false;
    const int side = position.tomove;
    const SquareSet takers = SquareSets.pawnAttackers[side][target] & position.piecesOn[side][Pawn];
    bool possible = false;
    ForEachSquare(takers, [&](int from) {
        // One legal capture is enough. Without this return, a second pawn that is pinned would
        // overwrite the true found for the first.
        if (possible) return;
        Position trial = position;
        // The capture is played on a copy because it takes two pawns off their squares at once,
        // which can open a line to the mover's own king.
        trial.DoMove(side, {static_cast<int16_t>(from), static_cast<int16_t>(target),
                            static_cast<int16_t>(MoveCapture | MoveEnPassant)});
        possible = !trial.KingCapturable(side);
    });
    return possible;
}

PositionKey KeyOf(const Position& position, bool chess960) {
    uint64_t key = 0;
    for (int side = 1; side <= 2; ++side)
        for (int piece = Pawn; piece <= King; ++piece) {
            // Numbers the sets 0 (side 1's pawns) to 11 (side 2's king: 6 + 6 - 1). A salt of its
            // own for each makes the same squares held by another piece hash differently.
            const int n = 6 * (side - 1) + piece - 1;
            key ^= Mix(position.piecesOn[side][piece] ^ Salt(n));
        }
    if (position.tomove == 2) key ^= Salt(BlackToMoveSalt);
    const CastlingRights rights(position);
    uint64_t castling = 0;
    // Packs the four rook squares as digits in base 65, where 0 means no right and 1 to 64 a
    // square. Rooks 0 and 7 for side 1 and none for side 2 give 1, 73, 4745, then 308425.
    for (const auto& side : rights.rook)
        for (const int rook : side) castling = castling * 65 + static_cast<uint64_t>(rook + 1);
    if (castling) key ^= Mix(castling ^ Salt(CastlingSalt));
    if (const int square = EnPassantSquare(position); square >= 0)
        key ^= Mix(static_cast<uint64_t>(square) ^ Salt(EnPassantSalt));
    if (chess960) key ^= Salt(Chess960Salt);
    return key;
}

bool SamePosition(const Position& a, const Position& b) {
    for (int side = 1; side <= 2; ++side)
        for (int piece = Pawn; piece <= King; ++piece)
            if (a.piecesOn[side][piece] != b.piecesOn[side][piece]) return false;
    if (a.tomove != b.tomove) return false;
    const CastlingRights ra(a), rb(b);
    for (int side = 0; side < 2; ++side)
        for (int which = 0; which < 2; ++which)
            if (ra.rook[side][which] != rb.rook[side][which]) return false;
    // Left to the end because it may have to try captures on both boards.
    return EnPassantSquare(a) == EnPassantSquare(b);
}

FenFault ReadPositionFen(std::string_view fen, bool chess960, Position& out) {
    // The move counters do not matter here; the reader wants them, so they are made up.
    int fields = 0;
    bool inField = false;
    for (const char c : fen) {
        const bool blank = c == ' ' || c == '\t';
        // Counts where fields begin, so several blanks in a row separate only once.
        if (!blank && !inField) ++fields;
        inField = !blank;
    }
    std::string full(fen);
    // Only a text of exactly four fields is completed; with any other number it goes to ReadFen as
    // it stands, and ReadFen judges it.
    if (fields == 4) full += " 0 1";
    FenPosition read;
    const FenFault fault = ReadFen(full, chess960, read);
    // On a fault out keeps what it held before.
    if (fault == FenFault::None) out = read.position;
    return fault;
}

const char* ExplainFenFault(FenFault fault) {
    // Without a default case, compilers can warn when a new FenFault has no text here; the last
    // return serves values outside the enumeration.
    switch (fault) {
    case FenFault::None:
        return "no fault";
    case FenFault::FieldCount:
        return "not four or six fields";
    case FenFault::RankCount:
        return "not eight ranks";
    case FenFault::RankLength:
        return "a rank of more or fewer than eight squares";
    case FenFault::PieceLetter:
        return "a letter that names no piece";
    case FenFault::SideToMove:
        return "the side to move is neither w nor b";
    case FenFault::CastlingField:
        return "a castling field that names no right";
    case FenFault::EnPassantField:
        return "an en passant field that is no square";
    case FenFault::MoveCounters:
        return "move counters that are no numbers";
    case FenFault::KingCount:
        return "not one king a side";
    case FenFault::TooManyPieces:
        return "more than 16 pieces of one side";
    case FenFault::PawnOnEndRank:
        return "a pawn on the first or last rank";
    case FenFault::OpponentInCheck:
        return "the side not to move stands in check";
    case FenFault::EnPassantSquare:
        return "an en passant square that no pawn has passed";
    }
    return "unknown fault";
}
