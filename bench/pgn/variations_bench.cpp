// The variation tree and the replay of every variation: on a game with a variation nested in
// a variation behind every White move, and on a hundred thousand nested parentheses.
#include <benchmark/benchmark.h>

#include <string>

#include "gamecheck.h"
#include "pape.h"
#include "variation_tree.h"

namespace {

// Knights out and home again; behind each Nf3 a line of the other knights, with a line of its
// own inside, so that every variation replays.
std::string AnnotatedGame(int cycles) {
    std::string text;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // A cycle takes two full moves: cycle 0 is numbered 1 and 2, cycle 1 is numbered 3 and 4.
        const std::string out = std::to_string(2 * cycle + 1), home = std::to_string(2 * cycle + 2);
        // Cycle 0 gives "1. Nf3 (1. Nc3 Nc6 (1... Nf6 2. Nb1 Ng8) 2. Nb1 Nb8) 1... Nf6 2. Ng1
        // Ng8". The main line ends with all knights home, so the next cycle's moves are legal
        // again. Each cycle holds 4 + 4 + 3 = 11 moves and 2 variations.
        text += out + ". Nf3 (" + out + ". Nc3 Nc6 (" + out + "... Nf6 " + home + ". Nb1 Ng8) " +
                home + ". Nb1 Nb8) " + out + "... Nf6 " + home + ". Ng1 Ng8 ";
    }
    return text + "*";
}

// Depth 2 gives "1. e4 (1. d4 (1. d4 )) e5 *": each d4 stands in place of the move before its
// parenthesis, and the main line goes on after the last one closes.
std::string NestedParentheses(int depth) {
    std::string text = "1. e4 ";
    for (int level = 0; level < depth; ++level) text += "(1. d4 ";
    return text + std::string(static_cast<size_t>(depth), ')') + " e5 *";
}

void Counters(benchmark::State& state, const std::string& movetext, const VariationTree& tree) {
    size_t moves = 0;
    // The main line is one of the tree's lines, so its moves are counted with those of the
    // variations.
    for (const MoveLine& line : tree.lines) moves += line.moves.size();
    const auto perSecond = benchmark::Counter::kIsIterationInvariantRate;
    state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(movetext.size()), perSecond);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), perSecond);
    state.counters["variations"] = static_cast<double>(tree.VariationCount());
}

void BuildTree(benchmark::State& state, const std::string& movetext) {
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    // Declared outside the loop so that the last tree is still there for the counters; each
    // assignment also releases the tree before it, within the timing.
    VariationTree tree;
    for (auto _ : state) {
        tree = BuildVariationTree(engine);
        benchmark::DoNotOptimize(tree.lines.data());
    }
    Counters(state, movetext, tree);
}

void ReplayVariations(benchmark::State& state, const std::string& movetext) {
    ParseAndPlayEngine engine;
    engine.Reset(movetext.c_str());
    size_t faulty = 0;
    for (auto _ : state) faulty = CheckVariations(engine).size();
    // The tree is needed only for the counters and is built once the timing has ended.
    Counters(state, movetext, BuildVariationTree(engine));
    state.counters["faulty"] = static_cast<double>(faulty);
}

void BM_TreeOfAnnotatedGame(benchmark::State& state) {
    BuildTree(state, AnnotatedGame(static_cast<int>(state.range(0))));
}
// The sizes lie a hundredfold apart, so a time that grows by much more than that shows a cost
// worse than linear.
BENCHMARK(BM_TreeOfAnnotatedGame)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_VariationsOfAnnotatedGame(benchmark::State& state) {
    ReplayVariations(state, AnnotatedGame(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_VariationsOfAnnotatedGame)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TreeOfNestedParentheses(benchmark::State& state) {
    BuildTree(state, NestedParentheses(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_TreeOfNestedParentheses)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_VariationsOfNestedParentheses(benchmark::State& state) {
    ReplayVariations(state, NestedParentheses(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_VariationsOfNestedParentheses)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
