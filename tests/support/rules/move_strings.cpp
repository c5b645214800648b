/*
 * Spells out one move by filling its letters into the placeholder patterns of its kind, one
 * pattern per slot.
 */
#include "move_strings.h"

#include "move_spellings.h"

using namespace move_spellings;

thread_local char mvstr[MoveStringCount][MoveStringSize];

void algbrGnu(const int16_t* board, int from, int to) {
    const MoveKind kind = KindOf(board, from, to);
    const MoveLetters letters(board, kind, from, to);
    for (int slot = 0; slot < MoveStringCount; ++slot) {
        char* out = mvstr[slot];
        // An empty pattern leaves an empty text.
        for (char placeholder : Spellings[kind][slot]) *out++ = letters.Expand(placeholder);
        *out = '\0';
    }
}
