// The rules core: perft from the start beside Stockfish's `go perft`, a Chess960 perft, and
// the moves of a long game read from their texts.
#include "fen_reader.h"
#include "perft.h"
#include "stockfish.h"
#include "zubmain.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

void BM_PerftFromStart(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    uint64_t nodes = 0;
    Position position;
    for (auto _ : state) {
        position.SetStart();
        nodes += Perft(position, depth);
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftFromStart)->Arg(5)->Unit(benchmark::kMillisecond);

// The same count by Stockfish's `go perft`, the engine started once and asked each round;
// a figure to read ours against (one thread each).
void BM_PerftFromStartByStockfish(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    StockfishPerft stockfish;
    if (!stockfish.Running()) {
        state.SkipWithError("no Stockfish at /usr/games/stockfish: no figure to compare with");
        return;
    }
    Position position;
    position.SetStart();
    const uint64_t expected = Perft(position, depth);
    uint64_t nodes = 0;
    for (auto _ : state) {
        const auto counted = stockfish.PerftFromStart(depth);
        if (counted != expected) {
            state.SkipWithError("Stockfish gave another count, or none");
            break;
        }
        nodes += *counted;
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
// Stockfish works in a process of its own: this one's CPU time would say nothing.
BENCHMARK(BM_PerftFromStartByStockfish)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Chess960 middlegame of the published perft suite, one ply deeper than the tests go.
void BM_PerftChess960Depth5(benchmark::State& state) {
    // The castling field names the files of the rooks, H and F, as the king on g1 stands between
    // them.
    constexpr const char* Fen = "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9";
    constexpr uint64_t Published = 8146062;
    uint64_t nodes = 0;
    for (auto _ : state) {
        FenPosition read;
        if (ReadFen(Fen, true, read) != FenFault::None) state.SkipWithError("FEN not read");
        const uint64_t counted = Perft(read.position, 5);
        // A wrong count marks the run as failed, so a generator that is fast but wrong does not
        // pass for an improvement.
        if (counted != Published) state.SkipWithError("not the published count");
        nodes += counted;
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftChess960Depth5)->Unit(benchmark::kMillisecond);

// Kasparov - Topalov, Wijk aan Zee 1999: a long game with every kind of move.
const char* const LongGame =
    "e4 d6 d4 Nf6 Nc3 g6 Be3 Bg7 Qd2 c6 f3 b5 Nge2 Nbd7 Bh6 Bxh6 Qxh6 Bb7 a3 e5 O-O-O Qe7 Kb1 a6 "
    "Nc1 O-O-O Nb3 exd4 Rxd4 c5 Rd1 Nb6 g3 Kb8 Na5 Ba8 Bh3 d5 Qf4+ Ka7 Rhe1 d4 Nd5 Nbxd5 exd5 Qd6 "
    "Rxd4 cxd4 Re7+ Kb6 Qxd4+ Kxa5 b4+ Ka4 Qc3 Qxd5 Ra7 Bb7 Rxb7 Qc4 Qxf6 Kxa3 Qxa6+ Kxb4 c3+ Kxc3 "
    "Qa1+ Kd2 Qb2+ Kd1 Bf1 Rd2 Rd7 Rxd7 Bxc4 bxc4 Qxh8 Rd3 Qa8 c3 Qa4+ Ke1 f4 f5 Kc1 Rd2 Qa7";

void BM_MakeStringMoveOverALongGame(benchmark::State& state) {
    std::vector<std::string> tokens;
    std::istringstream in(LongGame);
    for (std::string token; in >> token;) {
        // The check sign is dropped before the timing starts: "Qf4+" is played as "Qf4".
        if (token.back() == '+') token.pop_back();
        tokens.push_back(token);
    }
    int64_t halfMoves = 0;
    for (auto _ : state) {
        // Back to the start position; otherwise the second iteration would try e4 in the game's
        // final position.
        InitProgram();
        // The token is copied because MakeStringMove takes a writable buffer, and the list must
        // stay intact for the next iteration.
        for (std::string token : tokens) {
            if (!MakeStringMove(token.data())) state.SkipWithError(("refused " + token).c_str());
            ++halfMoves;
        }
    }
    state.counters["half-moves/s"] =
        benchmark::Counter(static_cast<double>(halfMoves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeStringMoveOverALongGame);

} // namespace
