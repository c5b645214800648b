// A move text read once: where the move ends and its signs begin, the piece written after '=',
// and for the short forms the moving piece, its target square and the origin written, so that
// the piece is found from the target instead of by spelling every candidate.
#pragma once

#include "dsp.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct TextMove {
    size_t length = 0;             // the characters of the move, before '=' and its signs
    bool promotionWritten = false; // '=' follows the move
    int16_t promotion = 0;         // piece code of the letter after '=', 0 for none
    // Something before the signs, a promotion piece after '=', and behind it only a check or
    // mate sign and then punctuation ("+", "#", "++", then "!", "?", "!!", "??", "!?", "?!").
    bool wellFormed = false;
    // "O-O", "o-o", "0-0" (king side) or "O-O-O", "o-o-o", "0-0-0" (queen side).
    bool castling = false;
    bool kingSide = false;
    // "e4", "ed5", "exd5", "Nf3", "Nxf3", "Nbd2", "R1e2", "Qh4xe1", "Ng1-f3"; every other move
    // is left to the spelling comparison. The fields below hold for a short form only.
    bool shortForm = false;
    int16_t piece = 0;    // piece code, 1 (pawn) .. 6 (king)
    int16_t target = -1;  // the square the move ends in
    bool capture = false; // 'x' written, or a pawn's file of origin ("ed5")
    // The squares on the file and rank written for the origin; every square where none is.
    uint64_t origins = ~uint64_t{0};
};

// Inline, as every move of every game is read.
namespace move_text_detail {

inline bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

inline bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

inline int16_t PieceOfCapital(char c) {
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

inline bool IsPromotionPiece(int16_t piece) {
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

inline constexpr MoveTextEnds MoveTextEnd;

template <typename Text> bool AreSigns(const Text& text, size_t at) {
    if (text[at] == '#')
        ++at;
    else if (text[at] == '+')
        at += text[at + 1] == '+' ? 2 : 1;
    for (int glyph = 0; glyph < 2 && (text[at] == '!' || text[at] == '?'); ++glyph) ++at;
    return text[at] == '\0';
}

inline constexpr uint64_t FileA = 0x0101010101010101, Rank1 = 0xff;

template <typename Text> bool ReadShortForm(const Text& text, TextMove& move) {
    const size_t length = move.length;
    if (length < 2 || length > 7) return false;
    const char file = text[length - 2], rank = text[length - 1];
    if (!IsFile(file) || !IsRank(rank)) return false;
    move.target = static_cast<int16_t>((rank - '1') * 8 + (file - 'a'));
    if (IsFile(text[0])) {
        move.piece = 1;
        if (length == 2) return true;
        // "ed5" or "exd5": a capture from the file written first.
        move.origins = FileA << (text[0] - 'a');
        move.capture = true;
        return (length == 3 && IsFile(text[1])) || (length == 4 && text[1] == 'x');
    }
    move.piece = PieceOfCapital(text[0]);
    if (move.piece == 0) return false;
    // Between the letter and the target: [file][rank]['x' or '-'].
    size_t i = 1;
    const size_t end = length - 2;
    const bool fileWritten = i < end && IsFile(text[i]);
    if (fileWritten) move.origins &= FileA << (text[i++] - 'a');
    const bool rankWritten = i < end && IsRank(text[i]);
    if (rankWritten) move.origins &= Rank1 << (8 * (text[i++] - '1'));
    if (i < end && text[i] == 'x') {
        move.capture = true;
        ++i;
    } else if (i < end && text[i] == '-') {
        // A dash stands only behind the whole origin.
        if (!fileWritten || !rankWritten) move.origins = 0;
        ++i;
    }
    return i == end;
}

// Reads any text, the usual forms too; a text is a NUL-terminated string or a BoundedText.
template <typename Text> TextMove ReadAnyForm(const Text& text) {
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
    move.wellFormed = length > 0 && (text[signs] == '\0' || AreSigns(text, signs));
    if (!move.wellFormed) return move;
    const char first = text[0];
    if (first == 'O' || first == 'o' || first == '0') {
        // The three letters of a castling are all alike.
        const bool kingSide = length == 3 && text[1] == '-' && text[2] == first;
        move.castling = kingSide || (length == 5 && text[1] == '-' && text[2] == first &&
                                     text[3] == '-' && text[4] == first);
        move.kingSide = kingSide;
        return move;
    }
    move.shortForm = ReadShortForm(text, move);
    return move;
}

// What each character of the usual forms is, looked at once.
enum : uint8_t { FileLetter = 1, RankDigit = 2, PieceLetter = 4 };

struct CharacterClasses {
    uint8_t of[256] = {};
    // The file or rank index of a file letter or rank digit, the piece code of a capital.
    int8_t value[256] = {};
    constexpr CharacterClasses() {
        for (int i = 0; i < 8; ++i) {
            of['a' + i] = FileLetter;
            value['a' + i] = static_cast<int8_t>(i);
            of['1' + i] = RankDigit;
            value['1' + i] = static_cast<int8_t>(i);
        }
        const char capitals[] = "NBRQK";
        for (int i = 0; i < 5; ++i) {
            of[static_cast<unsigned char>(capitals[i])] = PieceLetter;
            value[static_cast<unsigned char>(capitals[i])] = static_cast<int8_t>(i + 2);
        }
    }
};

inline constexpr CharacterClasses Characters;

inline uint8_t ClassOf(char c) {
    return Characters.of[static_cast<unsigned char>(c)];
}

inline int ValueOf(char c) {
    return Characters.value[static_cast<unsigned char>(c)];
}

// Where a move ends with the text, or with a check or mate sign alone.
template <typename Text> bool EndsAt(const Text& text, size_t at) {
    return text[at] == '\0' || ((text[at] == '+' || text[at] == '#') && text[at + 1] == '\0');
}

// A token read where it stands in a longer text, which goes on at least five characters: it ends
// at the first character that ends holds, none of which a move's usual form is written with.
struct DelimitedText {
    const char* data;
    const std::array<bool, 256>* ends;
    char operator[](size_t at) const { return data[at]; }
};
inline bool EndsAt(const DelimitedText& text, size_t at) {
    return (*text.ends)[static_cast<unsigned char>(text.data[at])];
}

// "e4", "exd5", "Nf3", "Nxf3", "Nbd2", "N1f3", each perhaps with "+" or "#": nearly every move
// of a game, read character by character without first looking for the end. Gives false for
// every other text, which the whole reading then reads.
// Fast twin of ReadAnyForm and TextSpellsMove, for speed; move_matching_test holds them equal.
template <typename Text> bool ReadUsualForm(const Text& text, TextMove& move) {
    const uint8_t first = ClassOf(text[0]);
    if (first != FileLetter && first != PieceLetter) return false;
    const char second = text[1];
    const uint8_t secondClass = ClassOf(second);
    size_t target = 0; // where the target square is written
    if (first == FileLetter) {
        if (secondClass == RankDigit && EndsAt(text, 2)) {
            target = 0;
        } else if (second == 'x' && ClassOf(text[2]) == FileLetter &&
                   ClassOf(text[3]) == RankDigit && EndsAt(text, 4)) {
            target = 2;
            move.origins = FileA << ValueOf(text[0]);
            move.capture = true;
        } else {
            return false;
        }
        move.piece = 1;
    } else {
        if (secondClass == FileLetter) {
            const uint8_t third = ClassOf(text[2]);
            if (third == RankDigit && EndsAt(text, 3)) {
                target = 1;
            } else if (third == FileLetter && ClassOf(text[3]) == RankDigit && EndsAt(text, 4)) {
                target = 2;
                move.origins = FileA << ValueOf(second);
            } else {
                return false;
            }
        } else if ((second == 'x' || secondClass == RankDigit) && ClassOf(text[2]) == FileLetter &&
                   ClassOf(text[3]) == RankDigit && EndsAt(text, 4)) {
            target = 2;
            if (second == 'x')
                move.capture = true;
            else
                move.origins = Rank1 << (8 * ValueOf(second));
        } else {
            return false;
        }
        move.piece = static_cast<int16_t>(ValueOf(text[0]));
    }
    move.length = target + 2;
    move.target = static_cast<int16_t>(8 * ValueOf(text[target + 1]) + ValueOf(text[target]));
    move.wellFormed = true;
    move.shortForm = true;
    return true;
}

// A text of known size, NUL past its end.
struct BoundedText {
    const char* data;
    size_t size;
    char operator[](size_t at) const { return at < size ? data[at] : '\0'; }
};

} // namespace move_text_detail

// Reads a NUL-terminated text.
inline TextMove ReadTextMove(const char* text) {
    TextMove move;
    if (move_text_detail::ReadUsualForm(text, move)) return move;
    return move_text_detail::ReadAnyForm(text);
}
