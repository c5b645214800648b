/*
 * Makes written moves on a light board, handing those it does not cover to a temporary Position.
 * The text is tried first as a usual short move, then in any form, then as a castling, and what is
 * left goes to the Position. Squares (board, color) and square sets (piecesOn) hold the same
 * pieces twice, so each maker must change both, along with the side to move, the passing square
 * and the castling rights. A maker here returns 1 with all of that updated, or 0 with the board as
 * it was.
 */
#include "check_board.h"

#include <cstring>

CheckBoard::CheckBoard(const Position& start) : start(start) {
    // Also sets the castlings still allowed; the loop below records which rook squares take them
    // away. A negative rook square means there is no such castling.
    Take(start);
    for (int side = 1; side <= 2; ++side)
        for (const CastleSide which : {QueenSide, KingSide})
            if (const int rook = start.castlingrook[side][which]; rook >= 0)
                castlingsOf[rook] |= static_cast<uint8_t>(CastlingBit(side, which));
}

int CheckBoard::MakeStringMove(std::string_view text) {
    const move_text_detail::BoundedText bounded{text.data(), text.size()};
    TextMove written;
    // The cheap reader comes first; the general one runs only on texts it turns down.
    if (move_text_detail::ReadUsualForm(bounded, written)) return MakeUsualMove(written);
    written = move_text_detail::ReadAnyForm(bounded);
    if (!written.wellFormed) return 0;
    if (written.shortForm) return MakeUsualMove(written);
    if (written.castling) return MakeCastling(written.kingSide, written.promotion);
    return MadeByPosition(text);
}

// As Position::Castle and the legality check after it: the king may not stand attacked once
// king and rook have landed.
int CheckBoard::MakeCastling(bool kingSide, int16_t promotion) {
    using namespace square_set_moves;
    const int side = tomove;
    const CastleSide which = kingSide ? KingSide : QueenSide;
    const int kingStart = start.kingstart[side];
    const int rookStart = start.castlingrook[side][which];
    // A castling names no promotion piece.
    if (!(castlings & CastlingBit(side, which)) || promotion != 0 || board[kingStart] != King ||
        color[kingStart] != side || board[rookStart] != Rook || color[rookStart] != side ||
        !CastlingPathClear(*this, side, kingStart, rookStart, kingSide))
        return 0;
    // Landing squares are fixed wherever king and rook started: for side 2 on the king side, the
    // king lands on 56 + 6 = 62 and the rook on 61.
    const int base = side == 1 ? 0 : 56;
    const int kingLanding = base + (kingSide ? 6 : 2);
    const int rookLanding = base + (kingSide ? 5 : 3);
    SquareSet* const own = piecesOn[side];
    // The attack test reads only the square sets, so these three are all there is to restore on
    // refusal; board and color change after it.
    const SquareSet before[] = {own[0], own[King], own[Rook]};
    own[King] = (own[King] & ~Bit(kingStart)) | Bit(kingLanding);
    own[Rook] = (own[Rook] & ~Bit(rookStart)) | Bit(rookLanding);
    own[0] = (own[0] & ~(Bit(kingStart) | Bit(rookStart))) | Bit(kingLanding) | Bit(rookLanding);
    if (SquareAttacked(piecesOn, kingLanding, 3 - side)) {
        own[0] = before[0];
        own[King] = before[1];
        own[Rook] = before[2];
        return 0;
    }
    // Both are lifted before either lands, as their squares may be each other's.
    board[kingStart] = color[kingStart] = 0;
    board[rookStart] = color[rookStart] = 0;
    board[kingLanding] = King;
    board[rookLanding] = Rook;
    color[kingLanding] = color[rookLanding] = static_cast<int8_t>(side);
    passsquare = -1;
    castlings &= ~CastlingsOfSide(side);
    tomove = static_cast<int16_t>(3 - side);
    return 1;
}

int CheckBoard::MakeEnPassant(TextMove written, SquareSet origins) {
    using namespace square_set_moves;
    const int target = written.target;
    const int side = tomove, enemy = 3 - side;
    // The captured pawn stands one row behind the target as its capturer moves: for side 1 and
    // target 43 it is on 35, for side 2 and target 20 on 28.
    const int victim = side == 1 ? target - 8 : target + 8;
    // A passing square that only a FEN can set, with no pawn passed over, is the Position's.
    if (victim < 0 || victim >= 64 || color[target] != 0 || board[victim] != Pawn ||
        color[victim] != enemy)
        return MadeByPosition(written);
    SquareSet* const own = piecesOn[side];
    SquareSet* const theirs = piecesOn[enemy];
    // Only pawns move here, so one king square serves for all candidates.
    const int king = KingSquare(side);
    // Each candidate is made on the square sets, its king looked at, and taken back.
    const auto makeOnSets = [&](int from) {
        // XOR undoes itself, so a second call with the same square takes the move back. This
        // relies on the checks above: an empty target and an enemy pawn on victim.
        own[Pawn] ^= Bit(from) | Bit(target);
        own[0] ^= Bit(from) | Bit(target);
        theirs[Pawn] ^= Bit(victim);
        theirs[0] ^= Bit(victim);
    };
    int legal = 0, chosen = -1;
    ForEachSquare(origins, [&](int from) {
        makeOnSets(from);
        if (!SquareAttacked(piecesOn, king, enemy)) {
            ++legal;
            chosen = from;
        }
        makeOnSets(from);
    });
    // Zero means that no candidate may capture, two that the text is ambiguous. If two pawns reach
    // the target but one is pinned, the other is chosen.
    if (legal != 1) return 0;
    makeOnSets(chosen);
    board[target] = Pawn;
    color[target] = static_cast<int8_t>(side);
    board[chosen] = color[chosen] = 0;
    board[victim] = color[victim] = 0;
    passsquare = -1;
    castlings &= ~(castlingsOf[chosen] | castlingsOf[target]);
    tomove = static_cast<int16_t>(3 - side);
    return 1;
}

int CheckBoard::MadeByPosition(const TextMove& written) {
    // The move is tried on a copy, and only a made move is taken back into this board.
    Position position = ToPosition();
    const int made = position.MakeUsualMove(written);
    if (made) Take(position);
    return made;
}

int CheckBoard::MadeByPosition(std::string_view text) {
    Position position = ToPosition();
    const int made = position.MakeStringMove(text);
    if (made) Take(position);
    return made;
}

// The counters say only whether a castling is still allowed: none for a king that moved, one
// for a rook's square that a move took part in.
Position CheckBoard::ToPosition() const {
    // Copying the start brings along what this board does not keep, such as the squares where
    // castling kings and rooks began.
    Position position = start;
    for (int sq = 0; sq < 64; ++sq) {
        position.board[sq] = board[sq];
        position.color[sq] = color[sq];
    }
    position.RebuildPieceLists();
    position.tomove = tomove;
    position.opponent = static_cast<int16_t>(3 - tomove);
    position.passsquare = passsquare;
    for (int side = 1; side <= 2; ++side) {
        // Zero even for a king that has moved: its move cleared both castling bits, so both rook
        // counters below become 1 and bar castling by themselves.
        position.kingmoves[side] = 0;
        for (const CastleSide which : {QueenSide, KingSide})
            position.rookmoves[side][which] = (castlings & CastlingBit(side, which)) ? 0 : 1;
    }
    return position;
}

void CheckBoard::Take(const Position& position) {
    for (int sq = 0; sq < 64; ++sq) {
        board[sq] = static_cast<int8_t>(position.board[sq]);
        color[sq] = static_cast<int8_t>(position.color[sq]);
    }
    // A raw copy, which needs piecesOn to have the same layout in both classes.
    std::memcpy(piecesOn, position.piecesOn, sizeof piecesOn);
    tomove = position.tomove;
    passsquare = position.passsquare;
    // Rebuilt from nothing: a castling counts only with a rook square given and neither king nor
    // rook moved. Rights written by ToPosition thus read back unchanged.
    castlings = 0;
    for (int side = 1; side <= 2; ++side)
        for (const CastleSide which : {QueenSide, KingSide})
            if (position.castlingrook[side][which] >= 0 && position.kingmoves[side] == 0 &&
                position.rookmoves[side][which] == 0)
                castlings |= CastlingBit(side, which);
}
