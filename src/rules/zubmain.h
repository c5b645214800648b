// A chess position as a value, its move generator and the move-text matcher.
//
// Squares are 0..63, 8 * rank + file (a1 = 0, h8 = 63). Piece codes: 0 none, 1 pawn,
// 2 knight, 3 bishop, 4 rook, 5 queen, 6 king. Side codes: 0 empty, 1 White, 2 Black.
// Per-side arrays have three entries, indexed by the side code itself.
#pragma once

#include <cstdint>

#include "dsp.h"

#include <string_view>

struct TextMove;

struct MoveRecord {
    int16_t from;  // 255 in a king-side castling record
    int16_t to;    // 255 in a queen-side castling record
    int16_t flags; // MoveCapture | MoveEnPassant | MovePromotion
};

constexpr int16_t MoveCapture = 0x01;
constexpr int16_t MoveEnPassant = 0x10;
constexpr int16_t MovePromotion = 0x40;
// Room for the candidates of any position: a side has at most 16 pieces.
constexpr int MoveTableSize = 2000;

// What a made move needs to be taken back exactly.
struct MoveUndo {
    int16_t piece;      // piece code that stood on the target square
    int16_t side;       // its side code
    int16_t passsquare; // passsquare before the move
};

enum CastleSide { QueenSide = 0, KingSide = 1 };
enum CastleMode { CastleTest = 0, CastleMake = 1, CastleTakeBack = 2 };

// Counts of moves, wide enough that no game can wrap them back to zero.
using MoveCounter = int64_t;

constexpr unsigned PieceBit(int piece) {
    return 1u << piece;
}
constexpr unsigned AnyPiece = 0x7e;

// Copying a position copies everything the rules need; positions share nothing.
struct Position {
    int16_t board[64];
    int16_t color[64];
    int16_t tomove;
    int16_t opponent;
    int16_t passsquare;
    MoveCounter kingmoves[3];
    // Moves from or onto the square of each castling rook, and castlings, [side][CastleSide];
    // castling needs 0.
    MoveCounter rookmoves[3][2];
    // Where each side's king and castling rooks stood at the start, the rooks by
    // [side][CastleSide]; -1 for a rook that may not castle. The rooks' squares also as one set.
    int16_t kingstart[3];
    int16_t castlingrook[3][2];
    uint64_t rookcorners;
    int16_t pieces[3][16];
    int16_t piececount[3];
    int16_t pieceslot[64];
    // The squares of each side's pieces as bit sets, by piece code; [side][0] holds all of them.
    // Kept in step with board and color by every operation here.
    uint64_t piecesOn[3][7];

    // Sets up the standard start position.
    void SetStart();
    // Rebuilds the piece lists and square sets from board and color.
    void RebuildPieceLists();
    // Lets the king of side castle with the rook on rookSquare, both standing where they start
    // (Chess960 castling, of which the usual castling is one case).
    void AllowCastling(int side, CastleSide which, int rookSquare);
    // Whether the side may still castle there some time: king and rook unmoved on their squares.
    bool MayCastle(int side, CastleSide which) const;
    // Puts another piece of the same side on an occupied square: the piece a promotion chose.
    void SetPieceOn(int sq, int16_t piece);

    // Writes the pseudo-legal moves of side to list; returns their number.
    int GenMoveList(int side, MoveRecord* list) const;
    // The candidates of GenMoveList that land on target (never castling), for the pieces in
    // pieceMask.
    int GenMovesTo(int side, int target, MoveRecord* list, unsigned pieceMask = AnyPiece) const;
    bool Castle(int side, CastleSide which, CastleMode mode);
    MoveUndo DoMove(int side, const MoveRecord& move);
    void UndoMove(int side, const MoveRecord& move, const MoveUndo& undo);
    // After DoMove(mover, ...): whether the other side could now capture the mover's king.
    bool KingCapturable(int mover) const;
    // Whether a piece of side enemy attacks square sq.
    bool SquareAttacked(int sq, int enemy) const;
    int KingSquare(int side) const { return pieces[side][0]; }

    // Makes the one legal move that the text names. Cuts the text at its first '=' (where the
    // move's signs begin). Returns 1 when the move was made, 0 when no or more than one legal
    // move matched.
    int MakeStringMove(char* text);
    // The same for a text that ends at its end or its first NUL, which is left as it is.
    // Twin kept so the check reads the file's bytes uncopied; move_matching_test holds both.
    int MakeStringMove(std::string_view text);
    // The same for a text read already in its usual form (move_text_detail::ReadUsualForm).
    int MakeUsualMove(const TextMove& written);

  private:
    enum class ListEdit { Remove, Append };
    void EditPieceList(int side, int sq, ListEdit edit);
    void Lift(int sq);
    void Place(int sq);
    void CountRookCornerMoves(int from, int to, int delta);
    void MakeOrdinaryMove(int side, int from, int to, int16_t piece, int16_t landing);
    bool CanCastle(int side, CastleSide which) const;
    void AddMove(MoveRecord*& out, int from, int to) const;
    void GenPieceMoves(MoveRecord*& out, int sq, int side) const;
    void AddCastlings(MoveRecord*& out, int side) const;
    // The candidates whose spellings the text matches, by comparing spellings, or found from
    // the target for a text read as a WrittenMove.
    int GenSpelledMoves(std::string_view written, MoveRecord* list) const;
    int MakeOneLegal(MoveRecord* list, int candidates, int16_t promotion);
    int MakeSpelledMove(std::string_view written, int16_t promotion);
    int MakeShortMove(const TextMove& written);
    int MakeTextMove(const char* text, const TextMove& written);
    int FinishMove(const MoveRecord& move, int16_t promotion);
};

extern const int16_t flipside[3];
extern const int16_t steps[16];
extern const int16_t slides[7];
extern const int16_t pawncapture[3];
extern const int16_t firststep[7];
extern const int16_t laststep[7];
// The board inside a frame two squares wide, so that any step off the board reads -1.
extern const int16_t (&mailbox)[144];
extern const int16_t (&boxindex)[64]; // the mailbox entry of each square
extern const int16_t (&rankof)[64];

// The position of the calling thread, for callers that play moves without a position of
// their own.
Position& ThreadPosition();
// Sets up the standard start position in the thread's position.
void InitProgram();
// Position::MakeStringMove on the thread's position.
int MakeStringMove(char* text);
int MakeStringMove(std::string_view text);
