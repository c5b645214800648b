// The games that the game list's search finds: one fast pass over the prepared tags of every
// game, several threads each taking a share, or a look among the games of the last search when
// the new one only narrows it (as when the text only grew).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game_search.h"
#include "game_tag_index.h"

class GameFilter {
  public:
    // index must outlive the filter and stay as it is.
    explicit GameFilter(const GameTagIndex& index) : index_(index) {}

    // Games from 0 in the order of the file, such as those another filter found; null for all.
    using Games = std::shared_ptr<const std::vector<uint32_t>>;
    // Asked now and then, from every thread of a run: true stops the run.
    using StopAsked = std::function<bool()>;
    // Finds the games of query among those of among, the work shared by threads threads; false
    // when stopped midway, with the last result kept as it was.
    bool Run(std::string_view query, const Games& among, const StopAsked& stop, int threads);

    // Of the last run that ended: true when it left every game in; else the games it found,
    // from 0, in the order of the file.
    bool FindsAll() const { return findsAll_; }
    const std::vector<uint32_t>& Found() const { return found_; }
    size_t GetMemoryUse() const { return found_.capacity() * sizeof(found_[0]); }

  private:
    bool Scan(const GameSearch& search, const StopAsked& stop, int threads,
              std::vector<uint32_t>& found) const;
    bool LookAmong(const std::vector<uint32_t>& games, const GameSearch& search,
                   const StopAsked& stop, int threads, std::vector<uint32_t>& found) const;

    const GameTagIndex& index_;
    // The last run that ended: its search, among what, what it found.
    GameSearch search_{""};
    Games among_;
    bool findsAll_ = true;
    std::vector<uint32_t> found_;
};
