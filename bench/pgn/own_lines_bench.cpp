// What a move taken on the board costs in a long annotated game, where every move reads the
// game's lines afresh, and the export of such a game as PGN.
#include <benchmark/benchmark.h>

#include <string>

#include "game_edits.h"
#include "pgn_writer.h"

namespace {

// Knights out and home again, a variation with one inside it behind every White move.
std::string AnnotatedGame(int cycles) {
    std::string text;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const std::string out = std::to_string(2 * cycle + 1), home = std::to_string(2 * cycle + 2);
        text += out + ". Nf3 {out} (" + out + ". Nc3 Nc6 (" + out + "... Nf6 " + home +
                ". Nb1 Ng8) " + home + ". Nb1 Nb8) " + out + "... Nf6 $1 " + home + ". Ng1 Ng8 ";
    }
    return text + "*";
}

// A move other than the game's in the middle of the game: a line of one's own begins.
void BM_OwnLineInLongGame(benchmark::State& state) {
    const std::string movetext = AnnotatedGame(static_cast<int>(state.range(0)));
    const GameEdits original(movetext, StandardStart());
    const LinePlace middle{0, static_cast<int>(state.range(0)) * 2};
    const Position position = *original.PositionAt(middle);
    LegalMove move;
    for (const MoveAndResult& legal : LegalMovesWithResults(position))
        if (WriteSan(position, legal.move, legal.after) == "e4") move = legal.move;
    for (auto _ : state) {
        GameEdits game = original;
        benchmark::DoNotOptimize(game.Play(middle, move));
    }
    state.counters["half-moves"] = static_cast<double>(state.range(0) * 4);
}
BENCHMARK(BM_OwnLineInLongGame)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExportLongGame(benchmark::State& state) {
    const std::string game =
        "[Event \"Long\"]\n\n" + AnnotatedGame(static_cast<int>(state.range(0)));
    const std::string_view movetext = std::string_view(game).substr(game.find("\n\n") + 2);
    size_t written = 0;
    for (auto _ : state) written = WritePgnGame(game, movetext).size();
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(written),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportLongGame)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
