#include "chunk.h"

#include "gamecheck.h"
#include "pape.h"
#include "tagsection.h"

CheckingSplitter::CheckingSplitter(ParseAndPlayEngine& engine)
    : engine(&engine), splitter([this](std::string_view game) { Count(Check(game)); }) {}

std::string CheckingSplitter::Check(std::string_view game) {
    terminated.assign(game);
    engine->Reset(terminated.c_str() + ScanTagSection(terminated));
    return FindGameError(*engine);
}

void CheckingSplitter::Count(std::string error) {
    if (!error.empty()) errors.emplace_back(games, std::move(error));
    ++games;
}

void CheckingSplitter::End(ChunkEnd end) {
    mayEndAtCut = false;
    switch (end) {
    case ChunkEnd::LikelyGameStart:
        mayEndAtCut = splitter.EndsGameBeforeTagLine();
        if (mayEndAtCut) cutGameError = Check(splitter.GameInProgress());
        break;
    case ChunkEnd::FileEnd:
        splitter.Finish();
        break;
    case ChunkEnd::ReadError:
        break;
    }
}

void CheckingSplitter::TakeGameAtCut() {
    Count(std::move(cutGameError));
}

void Chunk::Check(ParseAndPlayEngine& engine) {
    // Only the first chunk can begin with a byte-order mark: the others begin with a bracket.
    PgnTextReader reader;
    reader.ReadInPlace(text, 0);
    if (reader.Ended()) end = ChunkEnd::FileEnd; // at a Ctrl-Z
    if (end == ChunkEnd::FileEnd) text.append(reader.Finish());
    // The cut was found in the bytes; the text is what the check must rely on.
    beginsWithTagLine = PgnGameSplitter::BeginsWithTagLine(text);
    split = std::make_unique<CheckingSplitter>(engine);
    split->Feed(text);
    split->End(end);
}
