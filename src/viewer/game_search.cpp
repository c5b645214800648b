/*
 * Folds text to lower-case letters without accents and tests a game's tags against a query folded
 * the same way, so that both sides compare byte for byte. The constructor folds the query, splits
 * it at blanks and turns each word into a term, either a piece of text or a range of years.
 * Matches then requires every term, trying the cheap year terms before it folds any tag. The fold
 * buffers are kept between calls, which saves allocations but rules out sharing one search between
 * threads.
 */
#include "game_search.h"

#include <algorithm>
#include <cstdint>

namespace {

// Latin-1 letters from U+00C0 on, as plain lower-case letters; '\0' where the letter stays.
constexpr char Latin1Base[] =
    "aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0\0aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y";
// Latin Extended-A, U+0100 to U+017F, the same way.
constexpr char ExtendedABase[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkkkllllllllllnnnnnnnnnoooooo\0\0rrrrrr"
    "ssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// The tables are indexed by code point minus their first letter, so one letter too few or too many
// would shift all that follow. The extra one is the literal's closing zero.
static_assert(sizeof Latin1Base == 0x40 + 1 && sizeof ExtendedABase == 0x80 + 1);

// Letters written as other letters than their own base.
constexpr struct {
    uint32_t code;
    const char* text;
} SpelledOut[] = {
    {0xC6, "ae"},
    {0xE6, "ae"},
    {0xDE, "th"},
    {0xFE, "th"},
    {0xDF, "ss"},
    {0x132, "ij"},
    {0x133, "ij"},
    {0x152, "oe"},
    {0x153, "oe"},
    // Romanian s and t with a comma below.
    {0x218, "s"},
    {0x219, "s"},
    {0x21A, "t"},
    {0x21B, "t"},
};

// The code point at text[at], moving at past it: UTF-8 when the bytes there are a valid
// sequence, else the one byte as Latin-1.
uint32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Bytes from 0x80 to 0xC1 cannot begin a valid sequence, so they count as single Latin-1
    // characters.
    const int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (lead < 0x80 || length == 1 || at + size_t(length) > text.size()) return byte(at++);
    // Keeps the lead byte's payload bits: 0xC3 0xA9 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 =
    // 0xE9.
    uint32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // Only the lead byte is consumed here, since at has not moved yet; the byte that broke the
        // sequence is read afresh by the next call. In Latin-1 "Réti" the 0xE9 is followed by 't'
        // and so stands for itself.
        if ((byte(at + size_t(k)) & 0xC0) != 0x80) return byte(at++);
        code = (code << 6) | (byte(at + size_t(k)) & 0x3F);
    }
    at += size_t(length);
    return code;
}

// The length follows from the size of the code: 0x451 takes two bytes, 0xD1 0x91.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

void AppendFoldedCodePoint(std::string& out, uint32_t code) {
    if (code >= 'A' && code <= 'Z') {
        out += char(code - 'A' + 'a');
        return;
    }
    if (code < 0x80) {
        out += char(code);
        return;
    }
    // Goes before the tables, which hold '\0' for the Latin letters spelled with two.
    for (const auto& [letter, text] : SpelledOut) {
        if (code == letter) {
            out += text;
            return;
        }
    }
    // Stays '\0' outside both tables and for signs such as U+00D7, which are then written
    // unchanged.
    char base = '\0';
    if (code >= 0xC0 && code <= 0xFF) base = Latin1Base[code - 0xC0];
    if (code >= 0x100 && code <= 0x17F) base = ExtendedABase[code - 0x100];
    if (base != '\0') {
        out += base;
        return;
    }
    // Greek and Cyrillic capitals to their small letters.
    if ((code >= 0x391 && code <= 0x3A9) || (code >= 0x410 && code <= 0x42F))
        code += 0x20;
    else if (code >= 0x400 && code <= 0x40F)
        code += 0x50;
    AppendUtf8(out, code);
}

// The year a PGN date begins with, or -1 when its first four characters are not digits.
int YearOf(std::string_view date) {
    if (date.size() < 4) return -1;
    int year = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (date[i] < '0' || date[i] > '9') return -1;
        year = year * 10 + (date[i] - '0');
    }
    return year;
}

// The limit of four digits keeps YearFrom from dropping digits: "18511" is refused rather than
// read as 1851.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A year not yet typed to its end stands for every year it begins: "19" for 1900 to 1999.
int YearFrom(std::string_view digits, int fill) {
    // Missing digits are filled in, so "185" gives 1850 with fill 0 and 1859 with fill 9.
    int year = 0;
    for (size_t i = 0; i < 4; ++i) year = year * 10 + (i < digits.size() ? digits[i] - '0' : fill);
    return year;
}

// "1851", "185", "1990-1999", "1990-" (from 1990 on); false when it is no year (yet).
bool ReadYears(std::string_view text, int& first, int& last) {
    // Without a dash, substr takes npos as its length and from is the whole text.
    const size_t dash = text.find('-');
    const std::string_view from = text.substr(0, dash);
    if (!AllDigits(from)) return false;
    first = YearFrom(from, 0);
    if (dash == std::string_view::npos) {
        last = YearFrom(from, 9);
        return true;
    }
    // An unfinished end is filled upwards like a single year: "1990-199" runs from 1990 to 1999. A
    // range whose end lies before its start is accepted and matches no game.
    const std::string_view to = text.substr(dash + 1);
    if (to.empty()) {
        last = 9999;
        return true;
    }
    if (!AllDigits(to)) return false;
    last = YearFrom(to, 9);
    return true;
}

struct Prefix {
    std::string_view text;
    int tag;
};
// Compared with the folded query, so these must be in lower case. No prefix begins another, so
// their order does not matter.
constexpr Prefix Prefixes[] = {
    {"white:", int(ListTag::White)}, {"black:", int(ListTag::Black)},
    {"event:", int(ListTag::Event)}, {"result:", int(ListTag::Result)},
    {"eco:", int(ListTag::Eco)},     {"year:", GameSearch::YearTerm},
};

} // namespace

// ASCII is handled here without decoding, as the bulk of tag text needs no more. Appending lets
// Matches gather several tags in one string.
void AppendFolded(std::string& folded, std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            folded += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            ++at;
        } else {
            AppendFoldedCodePoint(folded, NextCodePoint(text, at));
        }
    }
}

GameSearch::GameSearch(std::string_view query) {
    std::string folded;
    AppendFolded(folded, query);
    size_t at = 0;
    while (at < folded.size()) {
        const size_t start = folded.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        // At the last word find_first_of gives npos, which min turns into the end of the query.
        at = std::min(folded.find_first_of(" \t", start), folded.size());
        std::string_view word(folded.data() + start, at - start);
        Term term;
        for (const Prefix& prefix : Prefixes) {
            if (!word.starts_with(prefix.text)) continue;
            word.remove_prefix(prefix.text.size());
            term.tag = prefix.tag;
            break;
        }
        if (term.tag == YearTerm) {
            // A year that cannot be read adds no term, so a half-typed query does not empty the
            // list.
            if (ReadYears(word, term.firstYear, term.lastYear)) terms_.push_back(term);
            continue;
        }
        if (word.empty()) continue;
        // Copies the word, because the view points into folded, which ends with the constructor.
        term.word = word;
        needsText_ = true;
        terms_.push_back(std::move(term));
    }
}

bool GameSearch::Matches(const GameTags& tags) const {
    // Years first: they need no folding.
    const int year = YearOf(tags[size_t(ListTag::Date)]);
    // A date without a year gives -1, below any firstYear, so such a game fails every year term.
    for (const Term& term : terms_) {
        if (term.tag == YearTerm && (year < term.firstYear || year > term.lastYear)) return false;
    }
    if (!needsText_) return true;
    folded_.clear();
    tagEnds_.clear();
    for (const std::string_view tag : tags) {
        AppendFolded(folded_, tag);
        // Keeps a word from running from one tag into the next.
        folded_ += '\n';
        tagEnds_.push_back(folded_.size());
    }
    for (const Term& term : terms_) {
        if (term.tag == YearTerm) continue;
        std::string_view within = folded_;
        if (term.tag != AnyTag) {
            // Each end lies just behind the tag's line break. With White "reti" and Black "tal"
            // the ends are 5 and 9, so Black begins at 5 and has 9 - 1 - 5 = 3 bytes.
            const size_t begin = term.tag == 0 ? 0 : tagEnds_[size_t(term.tag) - 1];
            within = within.substr(begin, tagEnds_[size_t(term.tag)] - 1 - begin);
        }
        if (within.find(term.word) == std::string_view::npos) return false;
    }
    return true;
}
