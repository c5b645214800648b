#include "move_text.h"

#include "dsp.h"

namespace {

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

int16_t PieceOfCapital(char c) {
    switch (c) {
    case 'N':
        return 2;
    case 'B':
        return 3;
    case 'R':
        return 4;
    case 'Q':
        return 5;
    case 'K':
        return 6;
    default:
        return 0;
    }
}

bool IsPromotionPiece(int16_t piece) {
    return piece >= 2 && piece <= 5;
}

// Where the move of a token ends and its signs begin. Every token passes here, and a token
// is a few characters long.
struct MoveTextEnds {
    bool ends[256] = {};
    constexpr MoveTextEnds() {
        for (unsigned char c : {'\0', '=', '+', '#', '!', '?'}) ends[c] = true;
    }
};

constexpr MoveTextEnds MoveTextEnd;

bool AreSigns(const char* text, size_t at) {
    if (text[at] == '#')
        ++at;
    else if (text[at] == '+')
        at += text[at + 1] == '+' ? 2 : 1;
    for (int glyph = 0; glyph < 2 && (text[at] == '!' || text[at] == '?'); ++glyph) ++at;
    return text[at] == '\0';
}

bool ReadShortForm(const char* text, TextMove& move) {
    const size_t length = move.length;
    if (length < 2 || length > 7) return false;
    const char file = text[length - 2], rank = text[length - 1];
    if (!IsFile(file) || !IsRank(rank)) return false;
    move.target = static_cast<int16_t>((rank - '1') * 8 + (file - 'a'));
    if (IsFile(text[0])) {
        move.piece = 1;
        if (length == 2) return true;
        // "ed5" or "exd5": a capture from the file written first.
        if ((length == 3 && IsFile(text[1])) || (length == 4 && text[1] == 'x')) {
            move.fromFile = static_cast<int16_t>(text[0] - 'a');
            move.capture = true;
            return true;
        }
        return false;
    }
    move.piece = PieceOfCapital(text[0]);
    if (move.piece == 0) return false;
    // Between the letter and the target: [file][rank]['x' or '-'].
    size_t i = 1;
    const size_t end = length - 2;
    if (i < end && IsFile(text[i])) move.fromFile = static_cast<int16_t>(text[i++] - 'a');
    if (i < end && IsRank(text[i])) move.fromRank = static_cast<int16_t>(text[i++] - '1');
    if (i < end && text[i] == 'x') {
        move.capture = true;
        ++i;
    } else if (i < end && text[i] == '-') {
        move.dash = true;
        ++i;
    }
    return i == end;
}

} // namespace

TextMove ReadTextMove(const char* text) {
    TextMove move;
    size_t length = 0;
    while (!MoveTextEnd.ends[static_cast<unsigned char>(text[length])]) ++length;
    move.length = length;
    size_t signs = length;
    if (text[length] == '=') {
        move.promotionWritten = true;
        move.promotion = CharToPiece(text[length + 1]);
        // Only a promotion piece, which is no end of the text, lets the signs be looked at.
        if (!IsPromotionPiece(move.promotion)) return move;
        signs = length + 2;
    }
    move.wellFormed = length > 0 && AreSigns(text, signs);
    move.shortForm = move.wellFormed && ReadShortForm(text, move);
    return move;
}
