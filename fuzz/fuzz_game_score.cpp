// Arbitrary bytes as a PGN file, through the texts the window builds from each game: the tag
// pane, the game score with where each move stands in it (its highlight ranges and the moves a
// click finds), and the clocks and evaluation beside the score.
#include "dataman.h"
#include "fuzz_input.h"
#include "move_clocks.h"
#include "pape.h"
#include "shown_score.h"
#include "tagsection.h"
#include "variation_tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckScore(const ShownScore& score, std::string_view movetext, int halfMoves) {
    const std::string& text = score.Text();
    // Every move has a range of its own in the shown text, in the order of the text, and a
    // click anywhere in it finds that move.
    const ScoreMove* before = nullptr;
    for (const ScoreMove& move : score.Moves()) {
        Require(move.from < move.to && move.to <= text.size(), "a move's range");
        Require(!before || before->to <= move.from, "moves overlap or out of order");
        Require(score.MoveAt(move.from) == &move && score.MoveAt(move.to - 1) == &move,
                "a click finds another move");
        before = &move;
    }
    for (int k = -1; k <= halfMoves + 2; ++k) {
        const ScoreMove* move = score.MainLineMove(k);
        if (move) Require(move->halfMove == k && !move->InVariation(), "marked move");
    }
    for (size_t offset = 0; offset <= movetext.size() + 1; ++offset)
        Require(score.ShownOffset(offset) <= text.size(), "shown offsets");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = AsFile(data, size);

    pgnDataMan store;
    store.LoadGames(path);
    ParseAndPlayEngine engine;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        const std::string tags = store.GetpConvertedHeader(game);
        const std::string_view whole = store.GetpHeader(game);
        // Each value is cut to its first bytes and an ellipsis of three.
        Require(tags.size() <= whole.size() + 3 * (whole.size() / ShownTagValueBytes + 1),
                "the tag pane grew");

        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const VariationTree tree = BuildVariationTree(engine);
        Require(!tree.lines.empty(), "no main line");
        const std::string_view movetext = engine.GetSourceText();
        const ShownScore score(movetext, tree);
        const int halfMoves = static_cast<int>(tree.MainLine().moves.size());
        CheckScore(score, movetext, halfMoves);
        const bool blackMovesFirst = engine.GetStart().setUp.position.tomove == 2;
        const MoveClocks clocks(movetext, tree.MainLine(), blackMovesFirst);
        for (int k = 0; k <= halfMoves + 1; ++k) {
            const std::string said = clocks.Describe(k);
            Require(std::strlen(said.c_str()) == said.size(), "clock text holds a NUL");
        }
    }
    return 0;
}
