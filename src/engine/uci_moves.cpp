/*
 * Replays an engine's line of moves on a copy of the position and writes each move in SAN. For
 * every move PlayEngineLine lists the legal moves, FindMove picks the record that the text means,
 * SanWithoutSigns words it from the position before the move, and MakeMove then advances the copy.
 * The signs for check and mate come last, since they depend on the position after the move. A
 * single move that finds no record discards the whole line.
 */
#include "uci_moves.h"

#include "dsp.h"

#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// Indexed by piece number, with a blank for 0: 1 is P, 2 N, 3 B, 4 R, 5 Q, 6 K.
constexpr char PieceLetters[] = " PNBRQK";
constexpr int16_t Pawn = 1, King = 6;

// A castling holds CastleMarker in from (king side) or in to (queen side) instead of a square, so
// test for it before using either field as a board index.
bool IsCastling(const MoveRecord& move) {
    return move.from == CastleMarker || move.to == CastleMarker;
}

bool IsLegal(const Position& position, const MoveRecord& move) {
    // Tried on a copy. The test after DoMove concerns the mover's own king and relies on tomove
    // still naming the mover; MakeMove changes the turn itself.
    Position trial = position;
    trial.DoMove(trial.tomove, move);
    return !trial.KingCapturable(trial.tomove);
}

// The legal moves of the side to move; a promotion stands once, for any piece.
std::vector<MoveRecord> LegalMoves(const Position& position) {
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(position.tomove, list);
    std::vector<MoveRecord> legal;
    for (int i = 0; i < count; ++i)
        if (IsLegal(position, list[i])) legal.push_back(list[i]);
    return legal;
}

QString SquareName(int square) {
    // Squares count from a1 along the ranks: 28 is file 4 and rank 3, both from 0, hence e4.
    return QString(QChar(u'a' + square % 8)) + QChar(u'1' + square / 8);
}

// -1 for a text that names no square.
int SquareOf(QStringView text) {
    if (text[0] < u'a' || text[0] > u'h' || text[1] < u'1' || text[1] > u'8') return -1;
    return (text[1].unicode() - u'1') * 8 + (text[0].unicode() - u'a');
}

// Which piece of those that could also go there the move's text must name.
QString Disambiguation(const Position& position, const std::vector<MoveRecord>& legal,
                       const MoveRecord& move) {
    bool rivals = false, sameFile = false, sameRank = false;
    for (const MoveRecord& other : legal) {
        // Rivals come from the legal moves, so a pinned piece that cannot really go there forces
        // no extra letter. Castlings drop out first because their marker is no board index.
        if (IsCastling(other) || other.to != move.to || other.from == move.from ||
            position.board[other.from] != position.board[move.from])
            continue;
        rivals = true;
        sameFile |= other.from % 8 == move.from % 8;
        sameRank |= other.from / 8 == move.from / 8;
    }
    if (!rivals) return {};
    // The file is preferred, then the rank, then the whole square. Knights on b1 and f3 that both
    // reach d2 give "Nbd2"; rooks on a1 and a5 that both reach a3 give "R1a3".
    if (!sameFile) return QString(QChar(u'a' + move.from % 8));
    if (!sameRank) return QString(QChar(u'1' + move.from / 8));
    return SquareName(move.from);
}

QString SanWithoutSigns(const Position& position, const std::vector<MoveRecord>& legal,
                        const MoveRecord& move, int16_t promotion) {
    if (move.from == CastleMarker) return QStringLiteral("O-O");
    if (move.to == CastleMarker) return QStringLiteral("O-O-O");
    const int16_t piece = position.board[move.from];
    const bool capture = (move.flags & (MoveCapture | MoveEnPassant)) != 0;
    QString san;
    if (piece == Pawn) {
        // A capturing pawn is named by its file, as in "exd5", which is why pawns need no
        // Disambiguation.
        if (capture) san += QChar(u'a' + move.from % 8);
    } else {
        san += QChar(PieceLetters[piece]);
        san += Disambiguation(position, legal, move);
    }
    if (capture) san += u'x';
    san += SquareName(move.to);
    if (promotion) san += u'=' + QString(QChar(PieceLetters[promotion]));
    return san;
}

// The record of the engine's move among the legal ones, and the piece a promotion chooses.
std::optional<MoveRecord> FindMove(const Position& position, const std::vector<MoveRecord>& legal,
                                   QStringView text, bool chess960, int16_t& promotion) {
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    const int from = SquareOf(text.mid(0, 2)), to = SquareOf(text.mid(2, 2));
    // "0000" has the right length but names no square, so a null move finds no record.
    if (from < 0 || to < 0) return std::nullopt;
    promotion = text.size() == 5 ? CharToPiece(text[4].toLatin1()) : 0;
    const int side = position.tomove;
    if (position.board[from] == King && position.color[from] == side && !promotion) {
        // A king onto its own castling rook is a castling in either notation; the king's two
        // steps from its start square is one in the usual notation only.
        for (const CastleSide which : {KingSide, QueenSide}) {
            // g1 is 6 and c1 is 2; Black's landing squares lie 56 higher, at 62 and 58.
            const int landing = (side == 1 ? 0 : 56) + (which == KingSide ? 6 : 2);
            // The colour test matters: with an enemy piece on that square the king's move is an
            // ordinary capture.
            const bool ontoRook = to == position.castlingrook[side][which] &&
                                  position.color[to] == side;
            // The distance of two keeps a king that starts on f1 and steps to g1 from being read
            // as castling.
            const bool twoSteps = !chess960 && from == position.kingstart[side] &&
                                  to == landing && std::abs(to - from) == 2;
            if (!ontoRook && !twoSteps) continue;
            for (const MoveRecord& move : legal)
                if ((which == KingSide ? move.from : move.to) == CastleMarker) return move;
            // The text can only mean castling here, so if no such record is legal the search ends.
            return std::nullopt;
        }
    }
    for (const MoveRecord& move : legal) {
        if (IsCastling(move) || move.from != from || move.to != to) continue;
        const bool promotes = (move.flags & MovePromotion) != 0;
        // The letter must be there exactly when the record promotes: both "e7e8" for a promoting
        // pawn and "e2e4q" are refused.
        if (promotes != (promotion >= 2 && promotion <= 5)) return std::nullopt;
        return move;
    }
    return std::nullopt;
}

void MakeMove(FenPosition& game, const MoveRecord& move, int16_t promotion) {
    Position& position = game.position;
    const int side = position.tomove;
    // Worked out before DoMove changes the board. En passant lands on an empty square but counts
    // as a pawn move.
    const bool resets = !IsCastling(move) &&
                        (position.board[move.from] == Pawn || position.color[move.to] != 0);
    position.DoMove(side, move);
    // One record stands for all promotions, so the chosen piece is set after the move is made.
    if (promotion) position.SetPieceOn(move.to, promotion);
    position.tomove = flipside[side];
    position.opponent = static_cast<int16_t>(side);
    game.halfMoveClock = resets ? 0 : game.halfMoveClock + 1;
    if (side == 2) ++game.fullMoveNumber;
}

// The king's squares before and after the move.
std::pair<int, int> KingOrPieceSquares(const Position& before, const MoveRecord& move) {
    if (!IsCastling(move)) return {move.from, move.to};
    const int side = before.tomove;
    const int landing = (side == 1 ? 0 : 56) + (move.from == CastleMarker ? 6 : 2);
    return {before.kingstart[side], landing};
}

} // namespace

GameEnd GameEndOf(const Position& position) {
    // Without a legal move, an attacked king means checkmate and one not attacked stalemate.
    if (!LegalMoves(position).empty()) return GameEnd::None;
    return position.KingCapturable(position.tomove) ? GameEnd::Checkmate : GameEnd::Stalemate;
}

std::optional<std::vector<PlayedMove>> PlayEngineLine(const FenPosition& start, bool chess960,
                                                      const QStringList& moves) {
    std::vector<PlayedMove> line;
    FenPosition game = start;
    for (const QString& text : moves) {
        const std::vector<MoveRecord> legal = LegalMoves(game.position);
        int16_t promotion = 0;
        const std::optional<MoveRecord> move =
            FindMove(game.position, legal, text, chess960, promotion);
        if (!move) return std::nullopt;
        PlayedMove played;
        // Must come before MakeMove, since the moving piece is read from its old square.
        played.san = SanWithoutSigns(game.position, legal, *move, promotion);
        played.byWhite = game.position.tomove == 1;
        played.numbered = QString::number(game.fullMoveNumber) +
                          (played.byWhite ? QStringLiteral(". ") : QStringLiteral("... ")) +
                          played.san;
        std::tie(played.from, played.to) = KingOrPieceSquares(game.position, *move);
        MakeMove(game, *move, promotion);
        // The turn has passed by now, so this asks whether the move gives check. Mate is looked
        // for only then; a stalemating move gets no sign.
        if (game.position.KingCapturable(game.position.tomove)) {
            const bool mate = GameEndOf(game.position) == GameEnd::Checkmate;
            played.san += mate ? u'#' : u'+';
            played.numbered += mate ? u'#' : u'+';
        }
        played.after = game;
        line.push_back(std::move(played));
    }
    return line;
}

const QString& MoveInLine(const std::vector<PlayedMove>& line, size_t i) {
    // Returns a reference into line, which must outlive it; i must be below line.size().
    return i == 0 || line[i].byWhite ? line[i].numbered : line[i].san;
}

QString NumberedLine(const std::vector<PlayedMove>& line) {
    QString text;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i) text += u' ';
        text += MoveInLine(line, i);
    }
    return text;
}
