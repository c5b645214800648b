// The evaluation graph on stepping onto a game: its figures read from the comments, the game
// handed to the graph and the graph drawn at the size of its dock, for every real game that
// carries [%eval] or [%clk] figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "benchfiles.h"
#include "dataman.h"
#include "evaluation_graph.h"
#include "move_figures.h"
#include "pape.h"
#include "variation_tree.h"

namespace {

void BM_GraphOfAGameWithFigures(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "graph_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    pgnDataMan store;
    store.LoadGames(JoinedCorpusFile());
    std::vector<int> games;
    for (int game = 1; game <= store.GetGameCount(); ++game) {
        const std::string_view text = store.GetpGame(game);
        if (text.find("[%eval") != std::string_view::npos || text.find("[%clk") != std::string_view::npos)
            games.push_back(game);
    }
    if (games.empty()) {
        state.SkipWithError("no game of the real games carries [%eval] or [%clk]");
        return;
    }
    EvaluationGraph graph;
    QImage image(400, 140, QImage::Format_ARGB32);
    ParseAndPlayEngine engine;
    size_t next = 0;
    for (auto _ : state) {
        const int game = games[next++ % games.size()];
        engine.Reset(store.GetpGame(game), store.GetGameStart(game));
        const VariationTree tree = BuildVariationTree(engine);
        graph.SetGame(MainLineFigures(engine.GetSourceText(), tree.MainLine()), {},
                      engine.GetStart().BlackFirst() == 1);
        QPainter painter(&image);
        graph.Draw(painter, image.size());
    }
    state.counters["games"] = static_cast<double>(games.size());
}
BENCHMARK(BM_GraphOfAGameWithFigures)->Unit(benchmark::kMicrosecond);

} // namespace
