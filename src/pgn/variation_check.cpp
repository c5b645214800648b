#include "variation_check.h"

#include <cstring>
#include <string>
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

// A line replayed, whose variations are still to be replayed from the positions saved for them.
struct Visit {
    int line;
    size_t nextChild; // in Children
    size_t endChild;  // of the variations that have a position to start from
    size_t savedBase; // where the line's saved positions begin
    size_t nextSaved; // the saved position of the next child's branch
};

class VariationReplay {
  public:
    VariationReplay(const VariationTree& tree, std::string_view movetext, const Position& start,
                    const std::function<void(int, size_t)>& fault)
        : tree(tree), movetext(movetext), fault(fault), children(tree), live(start) {}

    // Depth first, in the order of the lines, without recursion. A line is replayed whole
    // first, with the positions before the moves that variations replace kept aside; then its
    // variations follow, each from its position. The last one takes the line's place, so that
    // a chain of variations, each the last of its line, keeps no more than one position aside.
    void Run() {
        Replay(0);
        while (!visits.empty()) {
            Visit& visit = visits.back();
            if (visit.nextChild == visit.endChild) {
                Leave();
                continue;
            }
            const int child = children[visit.nextChild];
            // Variations that replace the same move start from the same saved position.
            if (visit.nextChild > children.Begin(visit.line) &&
                Branch(visit.nextChild - 1) != Branch(visit.nextChild))
                ++visit.nextSaved;
            live = saved[visit.nextSaved];
            if (++visit.nextChild == visit.endChild) Leave();
            Replay(child);
        }
    }

  private:
    // Replays a line from the position that stands, keeping aside the position before each
    // move that a variation replaces, up to its first fault.
    void Replay(int line) {
        const std::vector<WrittenMove>& moves = tree.lines[static_cast<size_t>(line)].moves;
        const size_t base = saved.size();
        size_t child = children.Begin(line);
        const size_t endChild = children.End(line);
        for (size_t move = 0;; ++move) {
            if (child < endChild && Branch(child) == move) {
                saved.push_back(live);
                while (child < endChild && Branch(child) == move) ++child;
            }
            if (move == moves.size()) break;
            if (!Make(moves[move])) {
                if (line != 0) fault(line, move);
                break;
            }
        }
        visits.push_back({line, children.Begin(line), child, base, base});
    }

    void Leave() {
        saved.resize(visits.back().savedBase);
        visits.pop_back();
    }

    size_t Branch(size_t child) const {
        return static_cast<size_t>(tree.lines[static_cast<size_t>(children[child])].movesBefore);
    }

    bool Make(const WrittenMove& move) {
        name.assign(move.Name(movetext));
        return live.MakeStringMove(name.data()) != 0;
    }

    const VariationTree& tree;
    std::string_view movetext;
    const std::function<void(int, size_t)>& fault;
    const Children children;
    std::vector<Visit> visits;
    Position live; // where the line being replayed stands
    std::vector<Position> saved;
    std::string name;
};

} // namespace

void ReplayVariations(const VariationTree& tree, std::string_view movetext, const Position& start,
                      const std::function<void(int line, size_t move)>& fault) {
    VariationReplay(tree, movetext, start, fault).Run();
}
