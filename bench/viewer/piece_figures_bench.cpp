// The board's pieces read from the font and made into figures, as each board does before it
// first draws them.
#include <benchmark/benchmark.h>

#include "piece_figures.h"
#include "platform/qt_app.h"

namespace {

void BM_MakePieceFigures(benchmark::State& state) {
    EnsureQtApplication();
    for (auto _ : state) {
        PieceFigures figures;
        benchmark::DoNotOptimize(figures.FromFont());
    }
}
BENCHMARK(BM_MakePieceFigures)->Unit(benchmark::kMillisecond);

} // namespace
