// A move's text read against its spellings, and the pieces' letters.
#include "dsp.h"

#include <string_view>

#include "move_spellings.h"

using namespace move_spellings;

bool TextSpellsMove(const int16_t* board, std::string_view text, int from, int to) {
    const MoveKind kind = KindOf(board, from, to);
    const MoveLetters letters(board, kind, from, to);
    for (std::string_view spelling : Spellings[kind]) {
        // Each placeholder expands to exactly one character, so a spelling is as long as the text
        // it stands for, and unequal sizes rule it out before any letter is compared.
        if (spelling.size() != text.size()) continue;
        size_t i = 0;
        while (i < text.size() && text[i] == letters.Expand(spelling[i])) ++i;
        if (i == text.size()) return true;
    }
    return false;
}

namespace {

// Indexed by piece code like PieceLetters, the blank filling slot 0 so that 'p' falls on 1.
constexpr char LowerPieceLetters[] = " pnbrqk";

struct PieceOfLetter {
    int16_t code[256] = {};
    constexpr PieceOfLetter() {
        for (int16_t i = 1; i < 7; ++i) {
            code[static_cast<unsigned char>(PieceLetters[i])] = i;
            code[static_cast<unsigned char>(LowerPieceLetters[i])] = i;
        }
    }
};

constexpr PieceOfLetter PieceCodes;

} // namespace

int16_t CharToPiece(char ch) {
    // Without the cast a char above 127 could be a negative index.
    return PieceCodes.code[static_cast<unsigned char>(ch)];
}
