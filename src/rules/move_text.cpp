#include "move_text.h"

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

} // namespace

bool ReadWrittenMove(std::string_view text, WrittenMove& move) {
    const size_t length = text.size();
    if (length < 2 || length > 7) return false;
    const char file = text[length - 2], rank = text[length - 1];
    if (!IsFile(file) || !IsRank(rank)) return false;
    move = WrittenMove{};
    move.target = static_cast<int16_t>((rank - '1') * 8 + (file - 'a'));
    if (IsFile(text[0])) {
        move.piece = 1;
        if (length == 2) return true;
        // "ed5" or "exd5": a capture from the file written first.
        if (length == 3 && IsFile(text[1])) {
            move.fromFile = static_cast<int16_t>(text[0] - 'a');
            move.capture = true;
            return true;
        }
        if (length == 4 && text[1] == 'x') {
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
