#include "dsp.h"

#include "zubmain.h"

#include <initializer_list>

thread_local char mvstr[MoveStringCount][MoveStringSize];

namespace {

constexpr char PieceLetters[] = " PNBRQK";
constexpr char LowerPieceLetters[] = " pnbrqk";

void Spell(int slot, std::initializer_list<char> letters) {
    char* out = mvstr[slot];
    for (char letter : letters) *out++ = letter;
    *out = '\0';
}

} // namespace

void algbrGnu(int from, int to) {
    for (auto& spelling : mvstr) spelling[0] = '\0';
    if (from == CastleMarker) {
        Spell(1, {'o', '-', 'o'});
        Spell(2, {'O', '-', 'O'});
        Spell(3, {'0', '-', '0'});
        return;
    }
    if (to == CastleMarker) {
        Spell(1, {'o', '-', 'o', '-', 'o'});
        Spell(2, {'O', '-', 'O', '-', 'O'});
        Spell(3, {'0', '-', '0', '-', '0'});
        return;
    }
    if (from == to) return;

    const char ff = static_cast<char>('a' + from % 8), fr = static_cast<char>('1' + from / 8);
    const char tf = static_cast<char>('a' + to % 8), tr = static_cast<char>('1' + to / 8);
    const char piece = PieceLetters[board[from]];
    Spell(0, {ff, fr, tf, tr});
    if (board[from] == 1) {
        if (ff == tf) {
            Spell(1, {tf, tr});
            Spell(2, {tf, tr});
            Spell(5, {ff, fr, '-', tf, tr});
        } else {
            Spell(1, {ff, tf});
            Spell(2, {ff, tf, tr});
            Spell(3, {ff, 'x', tf, tr});
            Spell(5, {ff, fr, 'x', tf, tr});
        }
    } else if (board[to] == 0) {
        Spell(1, {piece, tf, tr});
        Spell(2, {piece, fr, tf, tr});
        Spell(3, {piece, ff, tf, tr});
        Spell(4, {piece, ff, fr, tf, tr});
        Spell(5, {piece, ff, fr, '-', tf, tr});
    } else {
        Spell(1, {piece, 'x', tf, tr});
        Spell(2, {piece, fr, 'x', tf, tr});
        Spell(3, {piece, ff, 'x', tf, tr});
        Spell(4, {piece, ff, fr, 'x', tf, tr});
    }
}

int16_t CharToPiece(char ch) {
    for (int16_t i = 0; i < 7; ++i)
        if (ch == PieceLetters[i] || ch == LowerPieceLetters[i]) return i;
    return 0;
}
