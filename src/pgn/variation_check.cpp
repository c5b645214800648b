#include "variation_check.h"

#include "loose_reading.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The variations of each line, in the order of the lines.
class Children {
  public:
    explicit Children(const VariationTree& tree) : first(tree.lines.size() + 1, 0) {
        for (size_t line = 1; line < tree.lines.size(); ++line)
            ++first[static_cast<size_t>(tree.lines[line].parent) + 1];
        for (size_t line = 1; line < first.size(); ++line) first[line] += first[line - 1];
        children.resize(tree.lines.size() - 1);
        std::vector<size_t> filled(first.begin(), first.end() - 1);
        for (size_t line = 1; line < tree.lines.size(); ++line)
            children[filled[static_cast<size_t>(tree.lines[line].parent)]++] =
                static_cast<int>(line);
    }
    size_t Begin(int line) const { return first[static_cast<size_t>(line)]; }
    size_t End(int line) const { return first[static_cast<size_t>(line) + 1]; }
    int operator[](size_t at) const { return children[at]; }

  private:
    std::vector<size_t> first; // of each line's children, and the end of the last line's
    std::vector<int> children;
};

// Lines with as many lines inside them, themselves included.
std::vector<size_t> LinesWithin(const VariationTree& tree) {
    std::vector<size_t> within(tree.lines.size(), 1);
    for (size_t line = tree.lines.size(); line-- > 1;)
        within[static_cast<size_t>(tree.lines[line].parent)] += within[line];
    return within;
}

constexpr size_t None = static_cast<size_t>(-1);

// A position of a line kept aside: that after its first moves.
struct Checkpoint {
    size_t played;
    Position position;
};

// A line replayed, whose variations are still to be replayed from the checkpoints kept for
// them: those of a line with a position to start from, the largest of them last.
struct Visit {
    int line;
    size_t nextChild; // in Children
    size_t endChild;
    size_t largest;   // the child replayed last, None once it is under way
    size_t firstKept; // where the line's checkpoints begin
};

class VariationReplay {
  public:
    VariationReplay(const VariationTree& tree, std::string_view movetext, const Position& start,
                    bool noteNonStandard)
        : tree(tree), movetext(movetext), children(tree), within(LinesWithin(tree)), live(start),
          noteNonStandard(noteNonStandard) {}

    // Depth first, without recursion. A line is replayed whole first, with a checkpoint kept
    // before the moves that variations replace, one every so many moves at most; then its
    // variations follow, each from the checkpoint before its branch and the line's moves from
    // there. The variation with the most lines inside it goes last and takes the line's place,
    // so that the lines waiting for their other variations are at most a logarithm of the
    // tree's size deep, and a line keeps a checkpoint for no more than every so many moves.
    void Run() {
        Replay(0);
        while (!visits.empty()) {
            Visit& visit = visits.back();
            if (visit.nextChild == visit.largest) ++visit.nextChild;
            size_t next = visit.largest;
            const bool last = visit.nextChild == visit.endChild;
            if (!last) {
                next = visit.nextChild++;
            } else if (next == None) {
                Leave();
                continue;
            }
            GoToBranch(visit, next);
            if (last) Leave();
            Replay(children[next]);
        }
    }

    // Each line's first move that cannot be made, in the order of the lines.
    std::vector<std::pair<int, size_t>> faults;
    // Each variation's first move written otherwise than standard, with its standard form.
    std::vector<std::tuple<int, size_t, std::string>> nonStandard;

  private:
    // Replays a line from the position that stands, keeping checkpoints for its variations,
    // up to its first fault.
    void Replay(int line) {
        const std::vector<WrittenMove>& moves = tree.lines[static_cast<size_t>(line)].moves;
        const size_t firstKept = kept.size();
        size_t child = children.Begin(line);
        const size_t endChild = children.End(line);
        for (size_t move = 0;; ++move) {
            if (child < endChild && Branch(child) == move) {
                if (kept.size() == firstKept || move >= kept.back().played + CheckpointSpacing)
                    kept.push_back({move, live});
                while (child < endChild && Branch(child) == move) ++child;
            }
            if (move == moves.size()) break;
            const bool noted = line == 0 || !noteNonStandard ||
                               (!nonStandard.empty() && std::get<0>(nonStandard.back()) == line);
            std::string standard;
            const MadeAs made = Make(moves[move], noted ? nullptr : &standard);
            if (made == MadeAs::NotMade) {
                if (line != 0) faults.emplace_back(line, move);
                break;
            }
            if (!noted && made != MadeAs::Standard)
                nonStandard.emplace_back(line, move, made == MadeAs::NullMove ? "--" : standard);
        }
        size_t largest = None;
        for (size_t at = children.Begin(line); at < child; ++at) {
            if (largest == None || Within(at) > Within(largest)) largest = at;
        }
        visits.push_back({line, children.Begin(line), child, largest, firstKept});
    }

    // Puts the position before a child's branch in place: the checkpoint before it, and the
    // line's moves from there, which were made once already.
    void GoToBranch(const Visit& visit, size_t child) {
        const size_t branch = Branch(child);
        const auto first = kept.begin() + static_cast<std::ptrdiff_t>(visit.firstKept);
        const auto after =
            std::upper_bound(first, kept.end(), branch,
                             [](size_t at, const Checkpoint& kept) { return at < kept.played; });
        const Checkpoint& from = *(after - 1);
        live = from.position;
        const std::vector<WrittenMove>& moves = tree.lines[static_cast<size_t>(visit.line)].moves;
        for (size_t move = from.played; move < branch; ++move) Make(moves[move], nullptr);
    }

    void Leave() {
        kept.resize(visits.back().firstKept);
        visits.pop_back();
    }

    size_t Branch(size_t child) const {
        return static_cast<size_t>(tree.lines[static_cast<size_t>(children[child])].movesBefore);
    }
    size_t Within(size_t child) const { return within[static_cast<size_t>(children[child])]; }

    MadeAs Make(const WrittenMove& move, std::string* standard) {
        return MakeGameMove(live, move.Name(movetext), {tree.chess960, true}, standard);
    }

    // Few enough checkpoints that a line with a variation behind every move keeps one in
    // this many, and few enough moves made again from one to the next.
    static constexpr size_t CheckpointSpacing = 16;

    const VariationTree& tree;
    std::string_view movetext;
    const Children children;
    const std::vector<size_t> within; // by line
    std::vector<Visit> visits;
    Position live; // where the line being replayed stands
    // A deque, so that growing never holds the checkpoints twice.
    std::deque<Checkpoint> kept;
    const bool noteNonStandard;
};

} // namespace

void ReplayVariations(const VariationTree& tree, std::string_view movetext, const Position& start,
                      const std::function<void(int line, size_t move)>& fault,
                      const NonStandardMove& nonStandard) {
    VariationReplay replay(tree, movetext, start, nonStandard != nullptr);
    replay.Run();
    std::sort(replay.nonStandard.begin(), replay.nonStandard.end());
    for (const auto& [line, move, standard] : replay.nonStandard) nonStandard(line, move, standard);
    std::sort(replay.faults.begin(), replay.faults.end());
    for (const auto& [line, move] : replay.faults) fault(line, move);
}
