// What the game list's search field asks of a game's tags: words that must all appear, in any
// order, without regard to case or accents, each in any tag or in the one its prefix names
// (white:, black:, event:, result:, eco:), and year:1851 or year:1990-1999 for the date.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_tag_index.h"
#include "text_folding.h"

class GameSearch {
  public:
    // query is UTF-8. A prefix with nothing behind it asks nothing yet; an unknown prefix is
    // part of its word.
    explicit GameSearch(std::string_view query);

    // True when the query asks nothing: every game matches.
    bool IsEmpty() const { return terms_.empty(); }
    // Not thread-safe: it folds the tags into a buffer of its own.
    bool Matches(const GameTags& tags) const;
    // The same of a game's prepared text (AppendFoldedTags); thread-safe.
    bool MatchesFolded(std::string_view folded) const;
    // True when every game this search finds, earlier finds too: so it may look among those.
    bool Narrows(const GameSearch& earlier) const;
    // The longest word asked for, folded; every game found holds it. Empty when none is.
    std::string_view LongestWord() const;

    // A term's tag besides the ListTags.
    static constexpr int AnyTag = -1;
    static constexpr int YearTerm = -2;

  private:
    struct Term {
        std::string word;  // folded
        int tag = AnyTag;  // a ListTag, AnyTag or YearTerm
        int firstYear = 0; // of a YearTerm
        int lastYear = 0;
    };
    static bool Implies(const Term& term, const Term& earlier);

    std::vector<Term> terms_;
    mutable std::string folded_;
};
