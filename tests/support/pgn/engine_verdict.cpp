/*
 * Runs one engine over a movetext twice, first to count its moves and then to replay them, and
 * records in a single verdict where each pass ended.
 */
#include "engine_verdict.h"

#include "pape.h"

MainLineVerdict EngineVerdict(std::string_view movetext, const GameStart& start) {
    ParseAndPlayEngine engine;
    engine.ReadLoosely(false);
    engine.Reset(movetext, start);
    MainLineVerdict verdict;
    verdict.count = engine.CountMoves(&verdict.code);
    // Without a current token the offset stays unset, which Describe prints as "none".
    if (engine.GetCurrentToken()) verdict.countEnd = engine.GetCurrentTokenOffset();
    // A failed count ends here, so failed and failedAt keep their initial values.
    if (verdict.code != CountNoError) return verdict;
    engine.Reset();
    verdict.failed = engine.SetPositionToMove(verdict.count - 1);
    if (verdict.failed != 0 && engine.GetCurrentToken())
        verdict.failedAt = engine.GetCurrentTokenOffset();
    return verdict;
}

std::string Describe(const MainLineVerdict& verdict) {
    auto at = [](const std::optional<size_t>& offset) {
        return offset ? std::to_string(*offset) : std::string("none");
    };
    return "code " + std::to_string(verdict.code) + ", count " + std::to_string(verdict.count) +
           " ending at " + at(verdict.countEnd) + ", failed " + std::to_string(verdict.failed) +
           " at " + at(verdict.failedAt);
}
