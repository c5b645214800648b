// The one chess position of a thread, its move generator and the move-text matcher.
//
// Squares are 0..63, 8 * rank + file (a1 = 0, h8 = 63). Piece codes: 0 none, 1 pawn,
// 2 knight, 3 bishop, 4 rook, 5 queen, 6 king. Side codes: 0 empty, 1 White, 2 Black.
// Per-side arrays have three entries, indexed by the side code itself.
//
// The state is module-level and thread_local: each thread replays on its own position.
#pragma once

#include <cstdint>

struct MoveRecord {
    int16_t from;  // 255 in a king-side castling record
    int16_t to;    // 255 in a queen-side castling record
    int16_t flags; // MoveCapture | MoveEnPassant | MovePromotion
};

constexpr int16_t MoveCapture = 0x01;
constexpr int16_t MoveEnPassant = 0x10;
constexpr int16_t MovePromotion = 0x40;
constexpr int16_t CastleMarker = 255;
constexpr int MoveTableSize = 2000;

// What a made move needs to be taken back exactly.
struct MoveUndo {
    int16_t piece;      // piece code that stood on the target square
    int16_t side;       // its side code
    int16_t passsquare; // passsquare before the move
};

enum CastleSide { QueenSide = 0, KingSide = 1 };
enum CastleMode { CastleTest = 0, CastleMake = 1, CastleTakeBack = 2 };

extern thread_local int16_t board[64];
extern thread_local int16_t color[64];
extern thread_local int16_t tomove;
extern thread_local int16_t opponent;
extern thread_local int16_t passsquare;
// Counts of moves, wide enough that no game can wrap them back to zero.
using MoveCounter = int64_t;
extern thread_local MoveCounter kingmoves[3];
// Moves from or onto each side's rook corner, [side][CastleSide]; castling needs 0.
extern thread_local MoveCounter rookmoves[3][2];
extern thread_local int16_t pieces[3][16];
extern thread_local int16_t piececount[3];
extern thread_local int16_t pieceslot[64];
// The squares of each side's pieces as bit sets, by piece code; [side][0] holds all of them.
// Kept in step with board and color by every operation here.
extern thread_local uint64_t piecesOn[3][7];
extern thread_local MoveRecord movetable[MoveTableSize];

extern const int16_t flipside[3];
extern const int16_t steps[16];
extern const int16_t slides[7];
extern const int16_t pawncapture[3];
extern thread_local int16_t firststep[7];
extern thread_local int16_t laststep[7];
// The board inside a frame two squares wide, so that any step off the board reads -1.
extern const int16_t (&mailbox)[144];
extern const int16_t (&boxindex)[64]; // the mailbox entry of each square
extern const int16_t (&rankof)[64];

// Sets up the standard start position.
void InitProgram();
void RebuildPieceLists();
// Puts another piece of the same side on an occupied square: the piece a promotion chose.
void SetPieceOn(int sq, int16_t piece);

// Fills movetable from index 0 with the pseudo-legal moves of side; returns their number.
int GenMoveList(int side);
constexpr unsigned PieceBit(int piece) {
    return 1u << piece;
}
constexpr unsigned AnyPiece = 0x7e;
// The candidates of GenMoveList that land on target (never castling), for the pieces in pieceMask.
int GenMovesTo(int side, int target, unsigned pieceMask = AnyPiece);
bool Castle(int side, CastleSide which, CastleMode mode);
MoveUndo DoMove(int side, const MoveRecord& move);
void UndoMove(int side, const MoveRecord& move, const MoveUndo& undo);
// After DoMove(mover, ...): whether the other side could now capture the mover's king.
bool KingCapturable(int mover);

// Makes the one legal move that the text names. Cuts the text at its first '='.
// Returns 1 when the move was made, 0 when no or more than one legal move matched.
int MakeStringMove(char* text);
