// Arbitrary bytes as a PGN file, through the texts the window builds from each game: the tag
// pane, the game score with every move a target of its own, the header above it, and the
// clocks and evaluation beside the score.
#include "dataman.h"
#include "fuzz_input.h"
#include "move_clocks.h"
#include "pape.h"
#include "game_header.h"
#include "platform/text_positions.h"
#include "score_document.h"
#include "tagsection.h"
#include "variation_tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void CheckScore(const ScoreDocument& score, const VariationTree& tree) {
    Require(DecodesAsUtf8(score.PlainText()), "the score is not UTF-8");
    // Every move that a line holds is a target of its own, the moves of a line in their order.
    std::vector<int> lastMoveOfLine(tree.lines.size(), -1);
    size_t targets = 0;
    for (const ScoreRun& run : score.Runs()) {
        if (run.kind != ScoreRun::Kind::Move) continue;
        ++targets;
        Require(run.line >= 0 && static_cast<size_t>(run.line) < tree.lines.size(), "a move's line");
        int& last = lastMoveOfLine[static_cast<size_t>(run.line)];
        Require(run.move == last + 1, "a line's moves out of order");
        last = run.move;
    }
    size_t moves = 0;
    for (const MoveLine& line : tree.lines) moves += line.moves.size();
    Require(targets == moves, "a move that is no target");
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
        CheckScore(ScoreDocument(movetext, tree, engine.GetStart()), tree);
        const int halfMoves = static_cast<int>(tree.MainLine().moves.size());
        const GameHeader header = ReadGameHeader(whole, "");
        Require(DecodesAsUtf8(header.players + header.event + header.opening),
                "the header is not UTF-8");
        const bool blackMovesFirst = engine.GetStart().setUp.position.tomove == 2;
        const MoveClocks clocks(movetext, tree.MainLine(), blackMovesFirst);
        for (int k = 0; k <= halfMoves + 1; ++k) {
            const std::string said = clocks.Describe(k);
            Require(std::strlen(said.c_str()) == said.size(), "clock text holds a NUL");
        }
    }
    return 0;
}
