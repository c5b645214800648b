/*
 * Turns the text of a FEN into a Position and stops at the first fault it meets. ReadFen splits
 * the text into fields and hands them to one helper each, all writing into the same position. The
 * order matters: castling needs the board and the king squares, and en passant needs the board and
 * the side that just moved. Squares count from a1 = 0 along the ranks to h8 = 63, so e4 is 28;
 * side 1 is White, side 2 Black, and 0 marks an empty square.
 */
#include "fen_reader.h"

#include "dsp.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t Pawn = 1, Rook = 4, King = 6;
constexpr int Fields = 6;
// Far beyond any game, and small enough that the replay's counts never overflow.
constexpr int LargestMoveNumber = 1000000;

// A run of blanks separates only once, and blanks at either end give no field. The views point
// into fen and hold only as long as its text does.
std::vector<std::string_view> SplitFields(std::string_view fen) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < fen.size()) {
        at = fen.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        // The last field may have no blank behind it; find_first_of then gives npos, which min
        // cuts to the end of the text.
        const size_t end = std::min(fen.find_first_of(" \t", at), fen.size());
        fields.push_back(fen.substr(at, end - at));
        at = end;
    }
    return fields;
}

FenFault ReadPlacement(std::string_view field, Position& position) {
    // With exactly seven slashes rank runs from 7 down to 0 and cannot fall below the board.
    if (std::count(field.begin(), field.end(), '/') != 7) return FenFault::RankCount;
    int rank = 7, file = 0;
    for (const char ch : field) {
        if (ch == '/') {
            if (file != 8) return FenFault::RankLength;
            --rank;
            file = 0;
        } else if (ch >= '1' && ch <= '8') {
            file += ch - '0';
            if (file > 8) return FenFault::RankLength;
        } else {
            const int16_t piece = CharToPiece(ch);
            if (piece == 0) return FenFault::PieceLetter;
            // Refused before the write: a ninth piece on the top rank would go to square 64, past
            // the board.
            if (file == 8) return FenFault::RankLength;
            const int sq = 8 * rank + file++;
            position.board[sq] = piece;
            // CharToPiece has let only letters through, and in ASCII the small ones, Black's, come
            // after the capitals.
            position.color[sq] = ch >= 'a' ? 2 : 1;
        }
    }
    // No slash follows the last rank, so its length is checked here.
    return file == 8 ? FenFault::None : FenFault::RankLength;
}

FenFault CheckMaterial(const Position& position) {
    int kings[3] = {}, pieces[3] = {};
    for (int sq = 0; sq < 64; ++sq) {
        const int side = position.color[sq];
        if (side == 0) continue;
        ++pieces[side];
        if (position.board[sq] == King) ++kings[side];
        if (position.board[sq] == Pawn && (sq < 8 || sq >= 56)) return FenFault::PawnOnEndRank;
    }
    // KingSquare and the castling scan rely on this: each side has one king to be found.
    if (kings[1] != 1 || kings[2] != 1) return FenFault::KingCount;
    if (pieces[1] > 16 || pieces[2] > 16) return FenFault::TooManyPieces;
    return FenFault::None;
}

int KingSquare(const Position& position, int side) {
    for (int sq = 0; sq < 64; ++sq)
        if (position.board[sq] == King && position.color[sq] == side) return sq;
    return -1;
}

bool IsRookOf(const Position& position, int side, int sq) {
    return position.board[sq] == Rook && position.color[sq] == side;
}

// The rook a castling letter names, or -1 when there is none where it should stand.
int CastlingRookOf(const Position& position, char letter, int side, int king) {
    const int base = side == 1 ? 0 : 56;
    // Setting this bit makes an ASCII capital small and leaves a small letter as it is.
    const char lower = static_cast<char>(letter | 0x20);
    if (lower == 'k' || lower == 'q') {
        // The outermost rook on that side of the king.
        const int step = lower == 'k' ? -1 : 1;
        // Starts in the corner and walks towards the king, so the first rook met is the outermost.
        // With a White king on f1 and rooks on g1 and h1, 'K' starts at 7 and returns h1. The loop
        // ends only at the king, which the caller has therefore found on this rank.
        for (int sq = base + (lower == 'k' ? 7 : 0); sq != king; sq += step)
            if (IsRookOf(position, side, sq)) return sq;
        return -1;
    }
    // A file letter names its square directly: 'H' gives 0 + 7 = 7, h1, and 'a' gives 56, a8.
    const int sq = base + (lower - 'a');
    return sq != king && IsRookOf(position, side, sq) ? sq : -1;
}

// A right that no king and rook on their squares can have is dropped, as other programs drop
// it; the letters kept go to kept.
FenFault ReadCastling(std::string_view field, bool chess960, Position& position,
                      std::string& kept) {
    if (field == "-") return FenFault::None;
    for (const char letter : field) {
        const char lower = static_cast<char>(letter | 0x20);
        if (!((lower >= 'a' && lower <= 'h') || lower == 'k' || lower == 'q'))
            return FenFault::CastlingField;
        const int side = letter >= 'a' ? 2 : 1;
        const int base = side == 1 ? 0 : 56;
        const int king = position.kingstart[side];
        // A king off its home rank loses the right, and CastlingRookOf is never asked to scan a
        // rank without it.
        if (king < base || king >= base + 8) continue;
        const int rook = CastlingRookOf(position, letter, side, king);
        if (rook < 0) continue;
        const CastleSide which = rook > king ? KingSide : QueenSide;
        // The slot holds -1 until a right fills it, so "KK" is caught here, and so is "KH" where
        // both letters name the h1 rook.
        if (position.castlingrook[side][which] >= 0) return FenFault::CastlingField;
        if (!chess960 && (king != base + 4 || rook != base + (which == KingSide ? 7 : 0))) continue;
        position.AllowCastling(side, which, rook);
        kept += letter;
    }
    return FenFault::None;
}

FenFault ReadEnPassant(std::string_view field, Position& position) {
    if (field == "-") return FenFault::None;
    if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || field[1] < '1' || field[1] > '8')
        return FenFault::EnPassantField;
    const int sq = 8 * (field[1] - '1') + (field[0] - 'a');
    // The pawn of the side that just moved stands in front of the square, which it and the
    // square behind it left empty.
    const int mover = position.opponent;
    // After e7-e5 the mover is Black and the square e6, 44: the pawn must stand on 44 - 8 = 36,
    // e5, and 44 + 8 = 52, e7, must be empty.
    const int ahead = mover == 2 ? -8 : 8;
    // Also keeps sq + ahead and sq - ahead on the board for the tests below.
    if ((sq / 8) != (mover == 2 ? 5 : 2)) return FenFault::EnPassantSquare;
    if (position.board[sq + ahead] != Pawn || position.color[sq + ahead] != mover ||
        position.color[sq] != 0 || position.color[sq - ahead] != 0)
        return FenFault::EnPassantSquare;
    position.passsquare = static_cast<int16_t>(sq);
    return FenFault::None;
}

bool ReadNumber(std::string_view field, int& number) {
    // Seven characters are enough for LargestMoveNumber.
    if (field.empty() || field.size() > 7) return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    // from_chars stops at the first character that is no digit, so the end is compared to refuse
    // "12x".
    return error == std::errc() && end == field.data() + field.size() && number >= 0 &&
           number <= LargestMoveNumber;
}

} // namespace

FenFault ReadFen(std::string_view fen, bool chess960, FenPosition& out) {
    const std::vector<std::string_view> fields = SplitFields(fen);
    if (fields.size() != Fields) return FenFault::FieldCount;
    Position& position = out.position;
    // ReadPlacement writes only the squares that hold a piece; the others count as empty because
    // they are zeroed here.
    std::memset(&position, 0, sizeof position);
    if (const FenFault fault = ReadPlacement(fields[0], position); fault != FenFault::None)
        return fault;
    if (fields[1] != "w" && fields[1] != "b") return FenFault::SideToMove;
    position.tomove = fields[1] == "w" ? 1 : 2;
    position.opponent = flipside[position.tomove];
    if (const FenFault fault = CheckMaterial(position); fault != FenFault::None) return fault;
    position.RebuildPieceLists();
    // Zero would mean a1, so "none" has to be written as -1 here and in the loop below, before
    // ReadCastling looks for free slots.
    position.passsquare = -1;
    for (int side = 0; side < 3; ++side) {
        position.kingstart[side] =
            static_cast<int16_t>(side == 0 ? -1 : KingSquare(position, side));
        position.castlingrook[side][QueenSide] = position.castlingrook[side][KingSide] = -1;
    }
    std::string kept;
    if (const FenFault fault = ReadCastling(fields[2], chess960, position, kept);
        fault != FenFault::None)
        return fault;
    out.castlingWritten.clear();
    out.castlingKept.clear();
    // Each letter is either kept or dropped, so a shorter kept text means that a right was lost:
    // "KQkq" against "KQ", for example.
    if (fields[2] != "-" && kept.size() != fields[2].size()) {
        out.castlingWritten = fields[2];
        out.castlingKept = kept.empty() ? "-" : kept;
    }
    if (const FenFault fault = ReadEnPassant(fields[3], position); fault != FenFault::None)
        return fault;
    if (!ReadNumber(fields[4], out.halfMoveClock) || !ReadNumber(fields[5], out.fullMoveNumber))
        return FenFault::MoveCounters;
    // Puzzle collections often write move 0 for a position whose history is unknown.
    if (out.fullMoveNumber == 0) out.fullMoveNumber = 1;
    if (position.SquareAttacked(position.pieces[position.opponent][0], position.tomove))
        return FenFault::OpponentInCheck;
    return FenFault::None;
}
