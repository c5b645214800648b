/*
 * Turns the text of a query into a list of terms and tests games against them. The constructor
 * folds the query once, splits it at spaces and tabs and keeps the terms that ask something.
 * Matches folds a game's tags the same way and hands them to MatchesFolded, which gives up at the
 * first term that fails. As both sides went through AppendFolded, a plain search for bytes is
 * enough. Narrows compares two searches by their terms alone, without looking at a game.
 */
#include "game_search.h"

#include <algorithm>
#include <cstdint>

namespace {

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

bool AllDigits(std::string_view text) {
    // More than four digits are refused because YearFrom reads just four: "18511" would otherwise
    // pass as 1851.
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A year not yet typed to its end stands for every year it begins: "19" for 1900 to 1999.
int YearFrom(std::string_view digits, int fill) {
    int year = 0;
    // Places not typed take fill: "185" gives 1850 with fill 0 and 1859 with fill 9.
    for (size_t i = 0; i < 4; ++i) year = year * 10 + (i < digits.size() ? digits[i] - '0' : fill);
    return year;
}

// "1851", "185", "1990-1999", "1990-" (from 1990 on); false when it is no year (yet).
bool ReadYears(std::string_view text, int& first, int& last) {
    const size_t dash = text.find('-');
    const std::string_view from = text.substr(0, dash);
    // An empty start fails here too, so "-1999" is no range.
    if (!AllDigits(from)) return false;
    first = YearFrom(from, 0);
    if (dash == std::string_view::npos) {
        last = YearFrom(from, 9);
        return true;
    }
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
// The prefixes must stand here in folded form, as they are compared with words of the folded
// query.
constexpr Prefix Prefixes[] = {
    {"white:", int(ListTag::White)}, {"black:", int(ListTag::Black)},
    {"event:", int(ListTag::Event)}, {"result:", int(ListTag::Result)},
    {"eco:", int(ListTag::Eco)},     {"year:", GameSearch::YearTerm},
};

} // namespace

GameSearch::GameSearch(std::string_view query) {
    std::string folded;
    AppendFolded(folded, query);
    size_t at = 0;
    while (at < folded.size()) {
        const size_t start = folded.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        // The last word has no blank after it; min turns npos into the length, which also ends the
        // loop.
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
            // Years that cannot be read add no term, so a half-typed "year:" does not empty the
            // list.
            if (ReadYears(word, term.firstYear, term.lastYear)) terms_.push_back(term);
            continue;
        }
        if (word.empty()) continue;
        // The term keeps a copy, as word is only a view into folded, which ends with the
        // constructor.
        term.word = word;
        terms_.push_back(std::move(term));
    }
}

bool GameSearch::Matches(const GameTags& tags) const {
    folded_.clear();
    AppendFoldedTags(folded_, tags);
    return MatchesFolded(folded_);
}

bool GameSearch::MatchesFolded(std::string_view folded) const {
    int year = 0;
    bool yearRead = false;
    for (const Term& term : terms_) {
        if (term.tag == YearTerm) {
            if (!yearRead) year = YearOf(FoldedTag(folded, ListTag::Date));
            yearRead = true;
            if (year < term.firstYear || year > term.lastYear) return false;
            continue;
        }
        const std::string_view within =
            term.tag == AnyTag ? folded : FoldedTag(folded, ListTag(term.tag));
        if (within.find(term.word) == std::string_view::npos) return false;
    }
    return true;
}

// True when whatever satisfies term must satisfy earlier as well: "eco:b90" implies "b9" and
// "eco:b", but not "event:b9". A year range implies any range that encloses it, as 1851 does 1850
// to 1859.
bool GameSearch::Implies(const Term& term, const Term& earlier) {
    if (earlier.tag == YearTerm)
        return term.tag == YearTerm && term.firstYear >= earlier.firstYear &&
               term.lastYear <= earlier.lastYear;
    return term.tag != YearTerm && (earlier.tag == AnyTag || earlier.tag == term.tag) &&
           term.word.find(earlier.word) != std::string::npos;
}

bool GameSearch::Narrows(const GameSearch& earlier) const {
    // Each old term needs a new one that implies it; an earlier search without terms is narrowed
    // by any search.
    return std::all_of(earlier.terms_.begin(), earlier.terms_.end(), [&](const Term& old) {
        return std::any_of(terms_.begin(), terms_.end(),
                           [&](const Term& term) { return Implies(term, old); });
    });
}

// The view points into terms_, so it must not outlive this search. Year terms have an empty word
// and never win.
std::string_view GameSearch::LongestWord() const {
    std::string_view longest;
    for (const Term& term : terms_) {
        if (term.word.size() > longest.size()) longest = term.word;
    }
    return longest;
}
