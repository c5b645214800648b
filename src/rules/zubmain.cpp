/*
 * Keeps a chess position in three forms at once, as board and color by square, as piece lists with
 * slots, and as square sets, and generates, makes and takes back moves on it. A move text in a
 * usual form is judged from the sets before the board is touched; other texts yield candidates
 * that are filtered by spelling, then made and taken back to test the king. Whatever changes a
 * square must keep all three forms in step, and UndoMove needs the MoveUndo of its own DoMove.
 * DoMove leaves the turn alone; it passes once a text's move is accepted.
 */
#include "zubmain.h"

#include "dsp.h"
#include "move_text.h"
#include "square_set_moves.h"
#include "squaresets.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <string_view>

const int16_t flipside[3] = {0, 2, 1};
// Steps on a board 12 squares wide: the first four go along ranks and files, the next four along
// diagonals, the last eight are knight jumps. firststep and laststep pick a range by piece code,
// so a knight uses 8 to 15 and a queen 0 to 7.
const int16_t steps[16] = {1, 12, -1, -12, 11, 13, -11, -13, 10, -10, 14, -14, 23, -23, 25, -25};
const int16_t slides[7] = {0, 0, 0, 1, 1, 1, 0};
// Index by side of the first of two capture steps: White takes 11 and 13, Black -11 and -13.
const int16_t pawncapture[3] = {0, 4, 6};
// A pawn's entries are White's; the generator takes each side's from pawncapture.
const int16_t firststep[7] = {6, 4, 8, 4, 0, 0, 0};
const int16_t laststep[7] = {7, 5, 15, 7, 3, 7, 7};
namespace {

// The 64 squares sit inside a 12 by 12 box with a border two deep that holds -1. a1 is entry 26
// and h8 entry 117, so even the longest step, 25, stays within 0 to 143 and a move off the board
// reads -1 without a range check.
struct BoardTables {
    int16_t mailbox[144];
    int16_t boxindex[64];
    int16_t rankof[64];

    constexpr BoardTables() : mailbox(), boxindex(), rankof() {
        for (int16_t& entry : mailbox) entry = -1;
        for (int sq = 0; sq < 64; ++sq) {
            boxindex[sq] = static_cast<int16_t>(12 * (sq / 8) + sq % 8 + 26);
            mailbox[boxindex[sq]] = static_cast<int16_t>(sq);
            rankof[sq] = static_cast<int16_t>(sq / 8);
        }
    }
};

constexpr BoardTables Tables;

} // namespace

const int16_t (&mailbox)[144] = Tables.mailbox;
const int16_t (&boxindex)[64] = Tables.boxindex;
const int16_t (&rankof)[64] = Tables.rankof;

namespace {

enum PieceCode : int16_t {
    Empty = 0,
    Pawn = 1,
    Knight = 2,
    Bishop = 3,
    Rook = 4,
    Queen = 5,
    King = 6
};

constexpr int16_t BackRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};

// The captured pawn stands one rank behind the target as the mover sees it. For e5 to d6, 36 to
// 43, it is on 35, d5.
int EnPassantVictimSquare(const MoveRecord& move) {
    return move.to > move.from ? move.to - 8 : move.to + 8;
}

// Every spelling of an ordinary move ends in its target square, except the file-only
// pawn capture ("ed"), and no castling spelling ends in a digit. A text that ends in a
// square can therefore only name a move to that square, and its first characters tell
// which pieces could have written it; the spelling comparison still decides.
struct TextShape {
    int target = -1;     // the square that ends the text, or -1
    unsigned pieces = 0; // PieceBit of each piece code whose spellings could match
};

// The shape only narrows the candidates. A text that does not end in a square keeps target -1, and
// a first character that fits no piece leaves pieces at 0, for which GenMovesTo finds nothing.
TextShape ShapeOfText(const Position& position, std::string_view text) {
    TextShape shape;
    const size_t length = text.size();
    if (length < 2) return shape;
    const char file = text[length - 2], rank = text[length - 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return shape;
    shape.target = (rank - '1') * 8 + (file - 'a');
    const char first = text[0];
    if (first >= 'a' && first <= 'h') {
        // "e4", "exd5", "ed5": a pawn; "e2e4", "g1f3", "e2-e4": whatever stands on e2 or g1.
        const bool origin = length >= 4 && text[1] >= '1' && text[1] <= '8';
        // Worked out even when text[1] is no rank digit, but used as an index only when origin
        // holds.
        const int from = (text[1] - '1') * 8 + (first - 'a');
        shape.pieces = PieceBit(Pawn) | (origin ? PieceBit(position.board[from]) : 0);
    } else if (const int16_t piece = CharToPiece(first); piece >= Knight && first < 'a') {
        shape.pieces = PieceBit(piece);
    }
    return shape;
}

// Without a target square, what remains is a castling or a pawn move that changes file, as in
// "ed".
bool CouldBeSpelledAs(const Position& position, const MoveRecord& move, int target) {
    const bool castling = move.from == CastleMarker || move.to == CastleMarker;
    if (target >= 0) return !castling && move.to == target;
    return castling || (position.board[move.from] == Pawn && move.from % 8 != move.to % 8);
}

} // namespace

// Slot 0 belongs to the king and piececount leaves it out, so the other pieces fill slots 1 to
// piececount. Remove closes the gap and keeps the order: with 15 pieces and slot 3 removed, slots
// 4 to 15 become 3 to 14. It reads pieceslot[sq], so it must run before another piece's slot is
// written to that square.
void Position::EditPieceList(int side, int sq, ListEdit edit) {
    if (edit == ListEdit::Remove) {
        --piececount[side];
        for (int i = pieceslot[sq]; i <= piececount[side]; ++i) {
            pieces[side][i] = pieces[side][i + 1];
            pieceslot[pieces[side][i]] = static_cast<int16_t>(i);
        }
    } else {
        ++piececount[side];
        pieces[side][piececount[side]] = static_cast<int16_t>(sq);
        pieceslot[sq] = piececount[side];
    }
}

// piecesOn follows board and color: a piece is lifted before its square is changed and
// placed once the square holds it.
void Position::Lift(int sq) {
    // Both the set of the kind and the set of the whole side are found through color and board,
    // which must therefore still describe the piece being lifted.
    piecesOn[color[sq]][board[sq]] &= ~Bit(sq);
    piecesOn[color[sq]][Empty] &= ~Bit(sq);
}

void Position::Place(int sq) {
    piecesOn[color[sq]][board[sq]] |= Bit(sq);
    piecesOn[color[sq]][Empty] |= Bit(sq);
}

// Counts every move that leaves or enters a castling rook's start square, so castling
// knows whether that rook has moved or been captured since the start.
void Position::CountRookCornerMoves(int from, int to, int delta) {
    // rookcorners holds the start squares of all castling rooks, so most moves end here. A rook
    // going from h1 to h8 touches two of them and counts against both sides; delta -1 takes back
    // exactly what +1 added.
    if (!(rookcorners & (Bit(from) | Bit(to)))) return;
    for (int side = 1; side <= 2; ++side)
        for (const CastleSide which : {QueenSide, KingSide})
            if (from == castlingrook[side][which] || to == castlingrook[side][which])
                rookmoves[side][which] += delta;
}

void Position::AddMove(MoveRecord*& out, int from, int to) const {
    // En passant gets its own flag and not MoveCapture, since the target square is empty. A pawn
    // on the first or last rank is marked once as a promotion, without a piece; that is chosen
    // later.
    int16_t flags = color[to] != 0 ? MoveCapture : 0;
    if (board[from] == Pawn) {
        if (rankof[to] == 0 || rankof[to] == 7)
            flags |= MovePromotion;
        else if (to == passsquare)
            flags |= MoveEnPassant;
    }
    *out++ = {static_cast<int16_t>(from), static_cast<int16_t>(to), flags};
}

// Moves are added without asking whether the king is left attacked; callers test that by making
// them.
void Position::GenPieceMoves(MoveRecord*& out, int sq, int side) const {
    const int piece = board[sq];
    const int box = boxindex[sq];
    const int enemy = flipside[side];
    if (slides[piece]) {
        for (int k = firststep[piece]; k <= laststep[piece]; ++k) {
            for (int x = box + steps[k];; x += steps[k]) {
                const int t = mailbox[x];
                // The border's -1 ends the ray. An enemy piece is taken and ends it too, while an
                // own piece ends it without a move.
                if (t < 0) break;
                if (color[t] == 0) {
                    AddMove(out, sq, t);
                    continue;
                }
                if (color[t] == enemy) AddMove(out, sq, t);
                break;
            }
        }
    } else if (piece == Pawn) {
        const int forward = side == 1 ? 12 : -12;
        const int startRank = side == 1 ? 1 : 6;
        const int ahead = mailbox[box + forward];
        if (ahead >= 0 && color[ahead] == 0) {
            AddMove(out, sq, ahead);
            // The double step is looked at only inside the test of the square ahead, so a pawn
            // cannot jump over a piece.
            const int twoAhead = mailbox[box + 2 * forward];
            if (rankof[sq] == startRank && twoAhead >= 0 && color[twoAhead] == 0)
                AddMove(out, sq, twoAhead);
        }
        for (int k = pawncapture[side]; k <= pawncapture[side] + 1; ++k) {
            const int t = mailbox[box + steps[k]];
            // t >= 0 has to be asked first: off the board t is -1, which equals passsquare when
            // there is none.
            if (t >= 0 && (color[t] == enemy || t == passsquare)) AddMove(out, sq, t);
        }
    } else {
        for (int k = firststep[piece]; k <= laststep[piece]; ++k) {
            const int t = mailbox[box + steps[k]];
            if (t >= 0 && color[t] != side) AddMove(out, sq, t);
        }
    }
}

bool Position::SquareAttacked(int sq, int enemy) const {
    return square_set_moves::SquareAttacked(piecesOn, sq, enemy);
}

// CastleMarker in from means king side, in to queen side; the other field is 0 and names no
// square. Unlike the other generated moves, a castling is added only after the king's whole path
// was found free of attack.
void Position::AddCastlings(MoveRecord*& out, int side) const {
    if (kingmoves[side] != 0) return;
    if (CanCastle(side, KingSide)) *out++ = {CastleMarker, 0, 0};
    if (CanCastle(side, QueenSide)) *out++ = {0, CastleMarker, 0};
}

// DoMove has put a queen on the last rank, and the piece actually written replaces it here. The
// turn changes here as well, so this must run once, after the move is known to stay.
int Position::FinishMove(const MoveRecord& move, int16_t promotion) {
    if (move.flags & MovePromotion) SetPieceOn(move.to, promotion);
    tomove = flipside[tomove];
    opponent = flipside[opponent];
    return 1;
}

// Builds lists, slots and sets anew from board and color. The sets are cleared first because Place
// only adds bits. The king goes to slot 0 without being counted, the rest from slot 1 in square
// order, so the start position gives each side a piececount of 15.
void Position::RebuildPieceLists() {
    piececount[1] = piececount[2] = 0;
    std::memset(piecesOn, 0, sizeof piecesOn);
    for (int sq = 0; sq < 64; ++sq) {
        const int side = color[sq];
        if (side == 0) continue;
        pieceslot[sq] = board[sq] == King ? 0 : ++piececount[side];
        pieces[side][pieceslot[sq]] = static_cast<int16_t>(sq);
        Place(sq);
    }
}

// Only the kind changes; the side, the slot and the list entry stay valid.
void Position::SetPieceOn(int sq, int16_t piece) {
    Lift(sq);
    board[sq] = piece;
    Place(sq);
}

void Position::SetStart() {
    // Set up once and copied at every reset.
    static const Position start = [] {
        Position position;
        std::fill(std::begin(position.board), std::end(position.board), 0);
        std::fill(std::begin(position.color), std::end(position.color), 0);
        for (int file = 0; file < 8; ++file) {
            position.board[file] = position.board[56 + file] = BackRank[file];
            position.color[file] = 1;
            position.color[56 + file] = 2;
            position.board[8 + file] = position.board[48 + file] = Pawn;
            position.color[8 + file] = 1;
            position.color[48 + file] = 2;
        }
        // RebuildPieceLists writes slots for occupied squares only, so the empty ones get a
        // defined value here.
        std::fill(std::begin(position.pieceslot), std::end(position.pieceslot), 0);
        position.RebuildPieceLists();
        position.tomove = 1;
        position.opponent = 2;
        position.passsquare = -1;
        std::fill(std::begin(position.kingmoves), std::end(position.kingmoves), 0);
        std::memset(position.rookmoves, 0, sizeof position.rookmoves);
        position.kingstart[0] = -1;
        position.kingstart[1] = 4;
        position.kingstart[2] = 60;
        std::fill_n(&position.castlingrook[0][0], 6, int16_t{-1});
        // AllowCastling adds its corner to this set, so it must be zero before the first call.
        position.rookcorners = 0;
        for (int side = 1; side <= 2; ++side) {
            position.AllowCastling(side, QueenSide, side == 1 ? 0 : 56);
            position.AllowCastling(side, KingSide, side == 1 ? 7 : 63);
        }
        return position;
    }();
    *this = start;
}

// The king comes first from slot 0, hence the loop includes piececount itself. Apart from
// castlings, the moves may still leave the king attacked. The list has to hold all of them, as
// nothing here checks its size.
int Position::GenMoveList(int side, MoveRecord* list) const {
    MoveRecord* out = list;
    for (int i = 0; i <= piececount[side]; ++i) GenPieceMoves(out, pieces[side][i], side);
    AddCastlings(out, side);
    return static_cast<int>(out - list);
}

// Works backwards from the target: a knight, king or slider reaches it from just those squares
// that it would reach from the target. Castlings are not produced, and kinds missing from
// pieceMask are skipped.
int Position::GenMovesTo(int side, int target, MoveRecord* list, unsigned pieceMask) const {
    MoveRecord* out = list;
    if (color[target] == side) return 0;
    const uint64_t* const own = piecesOn[side];
    auto wanted = [&](int16_t piece) { return (pieceMask & PieceBit(piece)) ? own[piece] : 0; };
    auto addFrom = [&](int from) { AddMove(out, from, target); };
    ForEachSquare(SquareSets.knight[target] & wanted(Knight), addFrom);
    ForEachSquare(SquareSets.king[target] & wanted(King), addFrom);
    const SquareSet sliders = ((wanted(Rook) | wanted(Queen)) & SquareSets.orthogonal[target]) |
                              ((wanted(Bishop) | wanted(Queen)) & SquareSets.diagonal[target]);
    const SquareSet occupied = piecesOn[1][Empty] | piecesOn[2][Empty];
    ForEachSquare(sliders, [&](int from) {
        // Every slider found shares a line with the target; it gets there if no piece of either
        // side stands between.
        if (!(SquareSets.between[target][from] & occupied)) AddMove(out, from, target);
    });
    if (!(pieceMask & PieceBit(Pawn))) return static_cast<int>(out - list);
    const int box = boxindex[target];
    auto addPawn = [&](int from) {
        if (from >= 0 && color[from] == side && board[from] == Pawn) AddMove(out, from, target);
    };
    const int forward = side == 1 ? 12 : -12;
    if (color[target] == 0) {
        const int behind = mailbox[box - forward];
        addPawn(behind);
        const int twoBehind = mailbox[box - 2 * forward];
        // The double step needs an empty square between and a pawn on its start rank. For White
        // and target e4, behind is e3 and twoBehind is e2, rank index 1.
        if (behind >= 0 && color[behind] == 0 && twoBehind >= 0 &&
            rankof[twoBehind] == (side == 1 ? 1 : 6))
            addPawn(twoBehind);
    }
    // The capture steps are subtracted, as the origin is sought. For White and target d6, box 89,
    // they give 78 and 76, which are e5 and c5.
    if (color[target] == flipside[side] || target == passsquare)
        for (int k = pawncapture[side]; k <= pawncapture[side] + 1; ++k)
            addPawn(mailbox[box - steps[k]]);
    return static_cast<int>(out - list);
}

// Gives the right anew by clearing the rook's count; the king's count and start square are the
// caller's concern.
void Position::AllowCastling(int side, CastleSide which, int rookSquare) {
    castlingrook[side][which] = static_cast<int16_t>(rookSquare);
    rookcorners |= Bit(rookSquare);
    rookmoves[side][which] = 0;
}

bool Position::MayCastle(int side, CastleSide which) const {
    const int rookStart = castlingrook[side][which];
    const int kingStart = kingstart[side];
    // A rookStart of -1 means no such right and is ruled out before it could index board. The
    // rook's count covers its moves, its capture and an earlier castling, so a different rook that
    // later reaches the corner does not bring the right back.
    return rookStart >= 0 && kingmoves[side] == 0 && rookmoves[side][which] == 0 &&
           board[kingStart] == King && color[kingStart] == side && board[rookStart] == Rook &&
           color[rookStart] == side;
}

bool Position::CanCastle(int side, CastleSide which) const {
    return MayCastle(side, which) &&
           square_set_moves::CastlingPathClear(*this, side, kingstart[side],
                                               castlingrook[side][which], which == KingSide);
}

// Only CastleTest checks the rules. The other two modes move the pieces at once, so the caller
// must have asked CanCastle first. Taking back is the same work with start and landing squares
// exchanged: White's king side is 4 to 6 and 7 to 5, then 6 to 4 and 5 to 7.
bool Position::Castle(int side, CastleSide which, CastleMode mode) {
    if (mode == CastleTest) return CanCastle(side, which);
    const int base = side == 1 ? 0 : 56;
    const int kingStart = kingstart[side];
    const int kingLanding = base + (which == KingSide ? 6 : 2);
    const int rookStart = castlingrook[side][which];
    const int rookLanding = base + (which == KingSide ? 5 : 3);
    const bool make = mode == CastleMake;
    const int kingFrom = make ? kingStart : kingLanding;
    const int kingTo = make ? kingLanding : kingStart;
    const int rookFrom = make ? rookStart : rookLanding;
    const int rookTo = make ? rookLanding : rookStart;
    // Read before anything is written: where the king lands on the rook's square, the king's slot
    // 0 replaces this value below.
    const int16_t rookSlot = pieceslot[rookFrom];
    // Both are lifted before either lands, as their squares may be each other's.
    Lift(kingFrom);
    Lift(rookFrom);
    board[kingFrom] = color[kingFrom] = 0;
    board[rookFrom] = color[rookFrom] = 0;
    board[kingTo] = King;
    color[kingTo] = static_cast<int16_t>(side);
    pieceslot[kingTo] = 0;
    board[rookTo] = Rook;
    color[rookTo] = static_cast<int16_t>(side);
    pieceslot[rookTo] = rookSlot;
    pieces[side][0] = static_cast<int16_t>(kingTo);
    pieces[side][rookSlot] = static_cast<int16_t>(rookTo);
    Place(kingTo);
    Place(rookTo);
    // Castling ends both rights, also where the king's square stays the same (Chess960).
    rookmoves[side][QueenSide] += make ? 1 : -1;
    // kingmoves is not changed by castling, so these two counts are what records it, and the
    // take-back must lower both.
    rookmoves[side][KingSide] += make ? 1 : -1;
    return true;
}

// A move that is no castling, made up to the pawn an en-passant capture takes.
[[gnu::always_inline]] inline void Position::MakeOrdinaryMove(int side, int from, int to,
                                                              int16_t piece, int16_t landing) {
    // A captured piece leaves first, while board, color and pieceslot at to still describe it.
    if (color[to] != 0) {
        Lift(to);
        EditPieceList(color[to], to, ListEdit::Remove);
    }
    // Lifted and placed in one step, each set read and written once.
    uint64_t* const own = piecesOn[side];
    own[piece] &= ~Bit(from);
    own[landing] |= Bit(to);
    // The mover's side holds from and not to, so one exclusive-or clears the first and sets the
    // second. piece and landing differ on a promotion, which is why the sets by kind are changed
    // separately.
    own[Empty] ^= Bit(from) | Bit(to);
    color[to] = static_cast<int16_t>(side);
    board[to] = landing;
    const int16_t slot = pieceslot[from];
    pieceslot[to] = slot;
    pieces[side][slot] = static_cast<int16_t>(to);
    board[from] = color[from] = 0;
    passsquare = -1;
    // A step of 16 is a pawn's double step, and the square passed is the middle one: 12 to 28
    // gives 20, e3. It is set whether or not an enemy pawn could capture there.
    if (piece == Pawn && (to - from == 16 || from - to == 16))
        passsquare = static_cast<int16_t>((from + to) / 2);
    if (piece == King) ++kingmoves[side];
    CountRookCornerMoves(from, to, +1);
}

// Makes the move without asking whether it is legal. The old passsquare is saved before either
// branch clears it.
MoveUndo Position::DoMove(int side, const MoveRecord& move) {
    MoveUndo undo{0, 0, passsquare};
    if (move.from == CastleMarker || move.to == CastleMarker) {
        passsquare = -1;
        Castle(side, move.from == CastleMarker ? KingSide : QueenSide, CastleMake);
        return undo;
    }
    undo.piece = board[move.to];
    undo.side = color[move.to];
    const int16_t piece = board[move.from];
    // The queen stands in for whichever piece is chosen: an own piece on the target shields the
    // king equally whatever its kind.
    MakeOrdinaryMove(side, move.from, move.to, piece,
                     (move.flags & MovePromotion) ? int16_t{Queen} : piece);
    if (move.flags & MoveEnPassant) {
        const int victim = EnPassantVictimSquare(move);
        // The victim is not on the target square, so undo holds an empty square and UndoMove
        // restores the pawn from the flag. Clearing board and color directly leaves lists and sets
        // behind, and the rebuild brings them back in step.
        board[victim] = color[victim] = 0;
        RebuildPieceLists();
    }
    return undo;
}

// Restores the squares, sets and counts, but not always the order of the lists: a captured piece
// returns at the end of its side's list, and en passant puts the lists in square order. Code that
// walks the lists must not take moves back meanwhile.
void Position::UndoMove(int side, const MoveRecord& move, const MoveUndo& undo) {
    if (move.from == CastleMarker || move.to == CastleMarker) {
        Castle(side, move.from == CastleMarker ? KingSide : QueenSide, CastleTakeBack);
        passsquare = undo.passsquare;
        return;
    }
    const int from = move.from;
    const int to = move.to;
    // Must come while board[to] still holds the moved piece, a queen after a promotion. Its slot
    // is likewise copied to from before the captured piece's new slot is written at to.
    Lift(to);
    color[from] = color[to];
    board[from] = board[to];
    pieceslot[from] = pieceslot[to];
    pieces[side][pieceslot[from]] = static_cast<int16_t>(from);
    board[to] = undo.piece;
    color[to] = undo.side;
    if (move.flags & MovePromotion) board[from] = Pawn;
    Place(from);
    if (undo.side != 0) {
        EditPieceList(undo.side, to, ListEdit::Append);
        Place(to);
    }
    // board[from] holds the mover again by now, so it tells whether the king's count was raised.
    if (board[from] == King) --kingmoves[side];
    if (move.flags & MoveEnPassant) {
        const int victim = EnPassantVictimSquare(move);
        board[victim] = Pawn;
        color[victim] = flipside[side];
        RebuildPieceLists();
    }
    CountRookCornerMoves(from, to, -1);
    passsquare = undo.passsquare;
}

// The question is whether the reply could capture a king; with one king per side
// that is whether the mover's king stands attacked.
bool Position::KingCapturable(int mover) const {
    // mover is the side that has just moved, and its king is found in slot 0.
    return SquareAttacked(pieces[mover][0], flipside[mover]);
}

// Leaves at the front of list the moves that the text could mean and returns their number; whether
// they are legal is still open. A text that fits none of the three branches has no candidates.
[[gnu::noinline]] int Position::GenSpelledMoves(std::string_view written, MoveRecord* list) const {
    const TextShape shape = ShapeOfText(*this, written);
    int candidates = 0;
    if (shape.target >= 0) {
        candidates = GenMovesTo(tomove, shape.target, list, shape.pieces);
    } else if (written[0] == 'o' || written[0] == 'O' || written[0] == '0') {
        MoveRecord* out = list;
        AddCastlings(out, tomove);
        candidates = static_cast<int>(out - list);
    } else if (written[0] >= 'a' && written[0] <= 'h') {
        candidates = GenMoveList(tomove, list); // a file-only pawn capture
    }
    // Keep, at the front of the list, the candidates that the text spells.
    int spelled = 0;
    // spelled is at most i, so packing in place loses no candidate.
    for (int i = 0; i < candidates; ++i) {
        const MoveRecord move = list[i];
        if (!CouldBeSpelledAs(*this, move, shape.target)) continue;
        if (TextSpellsMove(board, written, move.from, move.to)) list[spelled++] = move;
    }
    return spelled;
}

// Makes the one legal candidate of the list that the promotion piece written (0 for none)
// fits, trying each.
[[gnu::noinline]] int Position::MakeOneLegal(MoveRecord* list, int candidates, int16_t promotion) {
    // A promotion piece is written on a promotion only, and a promotion names its piece.
    int spelled = 0;
    // A promotion without a piece, or a piece written on another move, drops out here.
    for (int i = 0; i < candidates; ++i)
        if (((list[i].flags & MovePromotion) != 0) == (promotion != 0)) list[spelled++] = list[i];
    int legal = 0;
    MoveRecord chosen{};
    for (int i = 0; i < spelled; ++i) {
        const MoveRecord move = list[i];
        const MoveUndo undo = DoMove(tomove, move);
        // The turn has not passed yet, so tomove is still the side that moved.
        if (KingCapturable(tomove)) {
            UndoMove(tomove, move, undo);
            continue;
        }
        // The one spelled move is made.
        if (spelled == 1) return FinishMove(move, promotion);
        UndoMove(tomove, move, undo);
        ++legal;
        chosen = move;
    }
    // None legal and several legal both return 0 with every move taken back. Only a single legal
    // one is made again, for good.
    if (legal != 1) return 0;
    DoMove(tomove, chosen);
    return FinishMove(chosen, promotion);
}

// The spelling comparison and its long list of candidates stay out of the short forms' way.
[[gnu::noinline]] int Position::MakeSpelledMove(std::string_view written, int16_t promotion) {
    MoveRecord movetable[MoveTableSize];
    return MakeOneLegal(movetable, GenSpelledMoves(written, movetable), promotion);
}

// Finds the origins from the square sets and tests each for the king's safety without moving
// anything, so a refused move leaves board and sets unchanged.
[[gnu::always_inline]] inline int Position::MakeShortMove(const TextMove& written) {
    const int side = tomove;
    const int target = written.target;
    const SquareSet origins = square_set_moves::ShortMoveOrigins(*this, written);
    if (!origins) return 0;
    const int16_t piece = written.piece;
    const bool promotes = piece == Pawn && (rankof[target] == 0 || rankof[target] == 7);
    if (promotes != written.promotionWritten) return 0;
    // En passant empties a second square, the victim's, which MoveLeavesKingAttacked does not
    // account for, so these moves are really made and tested.
    if (piece == Pawn && !promotes && target == passsquare) {
        // En passant, made and taken back as the rules have it; a pawn has two captures.
        MoveRecord list[2];
        MoveRecord* out = list;
        ForEachSquare(origins, [&](int from) { AddMove(out, from, target); });
        return MakeOneLegal(list, static_cast<int>(out - list), written.promotion);
    }
    // Mostly one piece can go there; of several, exactly one may.
    int legal = 0;
    int chosen = std::countr_zero(origins);
    // Clearing the lowest bit leaves nothing when there is one origin. With knights on b1 and f3,
    // bits 1 and 21, bit 21 remains and both are tested.
    if (!(origins & (origins - 1))) {
        legal = !square_set_moves::MoveLeavesKingAttacked(*this, side, piece, chosen, target);
    } else {
        ForEachSquare(origins, [&](int from) {
            if (!square_set_moves::MoveLeavesKingAttacked(*this, side, piece, from, target)) {
                ++legal;
                chosen = from;
            }
        });
    }
    if (legal != 1) {
        // Where each candidate was made and taken back, a captured piece came back at the end of
        // its side's list.
        if (const int16_t captured = color[target]; captured != 0) {
            EditPieceList(captured, target, ListEdit::Remove);
            EditPieceList(captured, target, ListEdit::Append);
        }
        return 0;
    }
    // The written promotion piece lands directly, so FinishMove is not needed here.
    MakeOrdinaryMove(side, chosen, target, piece, promotes ? written.promotion : piece);
    // The sides are 1 and 2: no table lookup on the way to the next move.
    tomove = static_cast<int16_t>(3 - side);
    opponent = static_cast<int16_t>(side);
    return 1;
}

[[gnu::always_inline]] inline int Position::MakeTextMove(const char* text,
                                                         const TextMove& written) {
    if (!written.wellFormed) return 0;
    if (written.shortForm) return MakeShortMove(written);
    if (written.castling) {
        const CastleSide which = written.kingSide ? KingSide : QueenSide;
        // Has to be asked before the move is built, as DoMove castles without checking.
        if (kingmoves[tomove] != 0 || !CanCastle(tomove, which)) return 0;
        MoveRecord castling{which == KingSide ? CastleMarker : int16_t{0},
                            which == KingSide ? int16_t{0} : CastleMarker, 0};
        // A promotion piece written after a castling makes the filter drop it, and 0 is returned.
        return MakeOneLegal(&castling, 1, written.promotion);
    }
    return MakeSpelledMove(std::string_view(text, written.length), written.promotion);
}

int Position::MakeStringMove(char* text) {
    const TextMove written = ReadTextMove(text);
    // Cuts the caller's buffer where the move ends, so the text must be writable and changes even
    // if the move is refused.
    if (written.promotionWritten) text[written.length] = '\0';
    return MakeTextMove(text, written);
}

int Position::MakeStringMove(std::string_view text) {
    const move_text_detail::BoundedText bounded{text.data(), text.size()};
    TextMove written;
    // The usual forms are tried first. If that fails, the text is read again from its start and
    // what the first attempt left in written is not used.
    if (move_text_detail::ReadUsualForm(bounded, written)) return MakeShortMove(written);
    return MakeTextMove(text.data(), move_text_detail::ReadAnyForm(bounded));
}

// Does not look at wellFormed or shortForm, so the caller must pass a move read in its usual form.
int Position::MakeUsualMove(const TextMove& written) {
    return MakeShortMove(written);
}

// Each thread has its own position, set to the start on first use, so moves made in one thread do
// not show in another.
Position& ThreadPosition() {
    thread_local Position position = [] {
        Position start;
        start.SetStart();
        return start;
    }();
    return position;
}

// Resets the calling thread's position only.
void InitProgram() {
    ThreadPosition().SetStart();
}

int MakeStringMove(char* text) {
    return ThreadPosition().MakeStringMove(text);
}

int MakeStringMove(std::string_view text) {
    return ThreadPosition().MakeStringMove(text);
}
