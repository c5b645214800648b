#include "chunk.h"

#include "charset.h"
#include "gamecheck.h"
#include "line_count.h"
#include "pape.h"

#include <algorithm>
#include <utility>

CheckingSplitter::CheckingSplitter(ParseAndPlayEngine& engine, size_t longestGame, bool variations,
                                   const GameJudge* judge, bool strict)
    : engine(&engine), variations(variations), judge(judge), strict(strict),
      splitter([this](std::string_view game) { Count(Check(game), game); },
               [this](std::string_view preamble) { lines += CountLineFeeds(preamble); }) {
    splitter.LimitGameSize(longestGame);
}

CheckingSplitter::Verdict CheckingSplitter::Check(std::string_view game) {
    // Of a game cut short only its end is held: it is placed where its text begins.
    if (splitter.GameCutShort()) {
        FaultyGame tooLong;
        tooLong.message = "too long to check";
        return {{tooLong}};
    }
    // The splitting has found the tag section's end already.
    const size_t movetext = splitter.MovetextOffset(game);
    const GameStart start = ReadTagSectionStart(game.substr(0, movetext));
    Verdict verdict;
    verdict.passedOver = start.kind == GameKind::OtherVariant;
    if (judge) {
        verdict.faults = (*judge)(game, movetext, start, *engine);
        return verdict;
    }
    // The check reads the movetext where it stands; only the variations need the engine.
    if (GameError error = CheckGame(game.substr(movetext), start, strict); !error.message.empty())
        verdict.faults.push_back(DescribeFaultyGame(game, movetext, std::move(error)));
    if (variations) {
        // The engine's copy of the movetext is the only other copy of the game.
        engine->KeepComments(false);
        engine->Reset(game.substr(movetext), start);
        for (GameError& error : CheckVariations(*engine, strict))
            verdict.faults.push_back(DescribeFaultyGame(game, movetext, std::move(error)));
    }
    return verdict;
}

void CheckingSplitter::Count(Verdict verdict, std::string_view game) {
    if (verdict.passedOver) ++passedOver;
    for (FaultyGame& error : verdict.faults) {
        error.game = games;
        error.line += lines;
        if (error.moveLine) *error.moveLine += lines;
        errors.push_back(std::move(error));
    }
    ++games;
    lines += CountLineFeeds(game) + splitter.LineEndsDropped();
}

void CheckingSplitter::Feed(std::string_view text) {
    checkedAhead = false;
    splitter.FeedText(text);
}

void CheckingSplitter::End(ChunkEnd end) {
    // At a read error, the game in progress is dropped; at a cut, it goes on.
    if (end == ChunkEnd::FileEnd) splitter.Finish();
}

void CheckingSplitter::CheckAhead() {
    verdictAhead = Check(splitter.GameInProgress());
    checkedAhead = true;
}

void CheckingSplitter::TakeGameAtCut() {
    const std::string_view game = splitter.GameInProgress();
    if (splitter.InPreamble()) {
        lines += CountLineFeeds(game) + splitter.LineEndsDropped();
        return;
    }
    // A game carried on is checked only now, once: checking it ahead at every cut it runs
    // past would take time that grows with the square of its length.
    Count(checkedAhead ? std::move(verdictAhead) : Check(game), game);
}

void Chunk::ReadAsText() {
    if (std::exchange(readAsText, true)) return;
    PgnTextReader reader(atLineStart);
    reader.ReadInPlace(text, 0);
    if (reader.Ended()) end = ChunkEnd::FileEnd;
    if (end == ChunkEnd::FileEnd) text.append(reader.Finish());
}

void Chunk::Check(ParseAndPlayEngine& engine) {
    ReadAsText();
    split = std::make_unique<CheckingSplitter>(engine, longestGame, variations, judge, strict);
    split->Feed(text);
    split->End(end);
    if (end == ChunkEnd::Cut) split->CheckAhead();
    checkedOn = std::this_thread::get_id();
}

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Where the line holding at begins, at a line end at or before at.
size_t LineStart(std::string_view bytes, size_t at) {
    while (at > 0 && !IsLineEnd(bytes[at - 1])) --at;
    return at;
}

} // namespace

size_t FindLikelyGameStart(std::string_view bytes, size_t from) {
    for (size_t at = std::max<size_t>(from, 1);; ++at) {
        at = FindFirstOfBytes<'['>(bytes, at);
        if (at == bytes.size()) return std::string_view::npos;
        const size_t lineStart =
            at > ByteOrderMark.size() && bytes.substr(0, at).ends_with(ByteOrderMark)
                ? at - ByteOrderMark.size()
                : at;
        if (!IsLineEnd(bytes[lineStart - 1])) continue;
        // The line before: back over its line end, CR LF or one of them, to its start.
        size_t previousEnd = lineStart - 1;
        if (previousEnd > 0 && bytes[previousEnd] == '\n' && bytes[previousEnd - 1] == '\r')
            --previousEnd;
        std::string_view previous = bytes.substr(LineStart(bytes, previousEnd));
        if (previous.starts_with(ByteOrderMark)) previous.remove_prefix(ByteOrderMark.size());
        if (previous[0] != '[') return lineStart;
    }
}

size_t CutKeepingLineStartsWhole(std::string_view bytes, size_t cut) {
    if (bytes[cut - 1] == '\r') --cut;
    for (size_t inMark = 1; inMark < ByteOrderMark.size(); ++inMark) {
        if (cut > inMark && bytes.substr(cut - inMark, inMark) == ByteOrderMark.substr(0, inMark) &&
            IsLineEnd(bytes[cut - inMark - 1]))
            return cut - inMark;
    }
    return cut;
}
