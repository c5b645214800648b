#include "loose_move_text.h"

#include "dsp.h"

#include <string>
#include <utility>

namespace {

constexpr int16_t Pawn = 1, King = 6;

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

// What a loosely written move says of the move it names; -1 for what it leaves open.
struct LoosePattern {
    bool castling = false;
    bool kingSide = false;
    int16_t piece = -1; // -1: whatever stands on the origin, which is then written whole
    int fromFile = -1, fromRank = -1, toFile = -1, toRank = -1;
    bool captureWritten = false;
    bool enPassant = false;
    int16_t promotion = 0;
};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<LoosePattern> ReadPattern(std::string_view text) {
    LoosePattern pattern;
    while (!text.empty() && std::string_view("+#!?").find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    for (std::string_view mark : {"e.p.", "e.p", "ep"}) {
        if (EndsWith(text, mark) && IsRank(text[text.size() - mark.size() - 1])) {
            pattern.enPassant = true;
            text.remove_suffix(mark.size());
            break;
        }
    }
    for (std::string_view castling : {"O-O-O", "0-0-0", "o-o-o", "O-O", "0-0", "o-o"}) {
        if (text == castling) {
            pattern.castling = true;
            pattern.kingSide = castling.size() == 3;
            return pattern;
        }
    }
    // The promotion piece behind the target: "=Q", "Q", "q", "(Q)", "/Q".
    if (text.size() >= 3 && text.back() == ')' && text[text.size() - 3] == '(') {
        pattern.promotion = CharToPiece(text[text.size() - 2]);
        text.remove_suffix(3);
    } else if (text.size() >= 3 && IsRank(text[text.size() - 2]) &&
               std::string_view("NBRQnbrq").find(text.back()) != std::string_view::npos) {
        pattern.promotion = CharToPiece(text.back());
        text.remove_suffix(1);
    } else if (text.size() >= 4 && (text[text.size() - 2] == '=' || text[text.size() - 2] == '/')) {
        pattern.promotion = CharToPiece(text[text.size() - 1]);
        text.remove_suffix(2);
    }
    if (pattern.promotion == Pawn || pattern.promotion == King) return std::nullopt;
    if (text.empty()) return std::nullopt;
    if (text[0] == 'P') {
        pattern.piece = Pawn;
        text.remove_prefix(1);
    } else if (const int16_t piece = CharToPiece(text[0]); piece > Pawn && text[0] < 'a') {
        pattern.piece = piece;
        text.remove_prefix(1);
    }
    // The target: a square, or for a pawn's capture its file alone ("ed", "e:d").
    if (text.size() >= 2 && IsFile(text[text.size() - 2]) && IsRank(text.back())) {
        pattern.toFile = text[text.size() - 2] - 'a';
        pattern.toRank = text.back() - '1';
        text.remove_suffix(2);
    } else if (!text.empty() && IsFile(text.back())) {
        pattern.toFile = text.back() - 'a';
        text.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    // Between them: [file][rank][x, : or -].
    if (!text.empty() && (text.back() == 'x' || text.back() == ':')) {
        pattern.captureWritten = true;
        text.remove_suffix(1);
    } else if (!text.empty() && text.back() == '-') {
        // A dash stands only behind a whole origin.
        text.remove_suffix(1);
        if (text.size() < 2) return std::nullopt;
    }
    if (!text.empty() && IsRank(text.back())) {
        pattern.fromRank = text.back() - '1';
        text.remove_suffix(1);
    }
    if (!text.empty() && IsFile(text.back())) {
        pattern.fromFile = text.back() - 'a';
        text.remove_suffix(1);
    }
    if (!text.empty()) return std::nullopt;
    const bool wholeOrigin = pattern.fromFile >= 0 && pattern.fromRank >= 0;
    if (pattern.piece < 0 && !wholeOrigin) pattern.piece = Pawn;
    // Only a pawn's capture leaves the target's rank open, its file of origin written.
    if (pattern.toRank < 0 && (pattern.piece != Pawn || pattern.fromFile < 0)) return std::nullopt;
    return pattern;
}

// Writes the legal moves of the side to move to list; returns their number.
int GenLegalMoves(const Position& position, MoveRecord* list) {
    Position trial = position;
    const int side = trial.tomove;
    const int candidates = trial.GenMoveList(side, list);
    int legal = 0;
    for (int i = 0; i < candidates; ++i) {
        const MoveRecord move = list[i];
        const MoveUndo undo = trial.DoMove(side, move);
        if (!trial.KingCapturable(side)) list[legal++] = move;
        trial.UndoMove(side, move, undo);
    }
    return legal;
}

bool FitsSquare(int sq, int file, int rank) {
    return (file < 0 || sq % 8 == file) && (rank < 0 || sq / 8 == rank);
}

// Castling written as the king's two steps, in standard chess, where that is where it goes.
bool FitsKingCastling(const Position& position, const LoosePattern& pattern, bool kingSide) {
    const int side = position.tomove;
    const int base = side == 1 ? 0 : 56;
    const int king = position.kingstart[side];
    if (pattern.piece != -1 && pattern.piece != King) return false;
    if (pattern.captureWritten || pattern.promotion != 0 || pattern.enPassant) return false;
    if (pattern.fromFile < 0 || pattern.fromRank < 0 || pattern.toRank < 0) return false;
    return king == base + 4 && pattern.fromFile + 8 * pattern.fromRank == king &&
           pattern.toFile + 8 * pattern.toRank == base + (kingSide ? 6 : 2);
}

bool Fits(const Position& position, const LoosePattern& pattern, const MoveRecord& move,
          bool chess960) {
    const bool kingSide = move.from == CastleMarker;
    if (kingSide || move.to == CastleMarker) {
        if (pattern.castling) return pattern.kingSide == kingSide;
        return !chess960 && FitsKingCastling(position, pattern, kingSide);
    }
    if (pattern.castling) return false;
    const int16_t piece = position.board[move.from];
    if (pattern.piece >= 0 && pattern.piece != piece) return false;
    if (!FitsSquare(move.to, pattern.toFile, pattern.toRank)) return false;
    if (!FitsSquare(move.from, pattern.fromFile, pattern.fromRank)) return false;
    const bool capture = (move.flags & (MoveCapture | MoveEnPassant)) != 0;
    // A capture may be written without its sign, but no other move with one.
    if (pattern.captureWritten && !capture) return false;
    if (pattern.enPassant && !(move.flags & MoveEnPassant)) return false;
    // A pawn leaves its file only to capture, which its file of origin then tells; its file
    // alone is written for no other move.
    if (piece == Pawn && capture && pattern.fromFile < 0 && !pattern.captureWritten) return false;
    if (piece == Pawn && !capture && pattern.fromFile >= 0 && pattern.fromRank < 0) return false;
    return ((move.flags & MovePromotion) != 0) == (pattern.promotion != 0);
}

} // namespace

std::optional<LooseMove> FindLooseMove(const Position& position, std::string_view text,
                                       bool chess960) {
    const std::optional<LoosePattern> pattern = ReadPattern(text);
    if (!pattern) return std::nullopt;
    MoveRecord legal[MoveTableSize];
    const int count = GenLegalMoves(position, legal);
    std::optional<LooseMove> found;
    for (int i = 0; i < count; ++i) {
        if (!Fits(position, *pattern, legal[i], chess960)) continue;
        if (found) return std::nullopt; // several fit: none is named
        found = LooseMove{legal[i], pattern->promotion};
    }
    return found;
}

int MakeLooseMove(Position& position, const LooseMove& loose) {
    // Made through its coordinates, which the standard reading takes for exactly this move.
    const MoveRecord& move = loose.move;
    if (move.from == CastleMarker) return position.MakeStringMove(std::string_view("O-O"));
    if (move.to == CastleMarker) return position.MakeStringMove(std::string_view("O-O-O"));
    std::string text;
    for (const int sq : {move.from, move.to}) {
        text += static_cast<char>('a' + sq % 8);
        text += static_cast<char>('1' + sq / 8);
    }
    if (move.flags & MovePromotion) {
        text += '=';
        text += " PNBRQK"[loose.promotion];
    }
    return position.MakeStringMove(std::string_view(text));
}

bool IsNullMoveText(std::string_view text) {
    return text == "--" || text == "Z0";
}

int MakeNullMove(Position& position) {
    if (position.SquareAttacked(position.pieces[position.tomove][0], position.opponent)) return 0;
    position.passsquare = -1;
    std::swap(position.tomove, position.opponent);
    return 1;
}

bool IsStandardMoveText(std::string_view text) {
    while (!text.empty() &&
           (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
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
        if (rest.empty()) return !lastRank;
        return lastRank && rest.size() == 2 && rest[0] == '=' &&
               std::string_view("NBRQ").find(rest[1]) != std::string_view::npos;
    }
    if (std::string_view("NBRQK").find(text[0]) == std::string_view::npos) return false;
    // A letter, [file][rank][x], the target.
    size_t at = 1;
    const size_t target = text.size() - 2;
    if (at < target && IsFile(text[at])) ++at;
    if (at < target && IsRank(text[at])) ++at;
    if (at < target && text[at] == 'x') ++at;
    return at == target && IsFile(text[target]) && IsRank(text[target + 1]);
}
