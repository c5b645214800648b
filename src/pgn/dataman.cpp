#include "dataman.h"

#include <new>

#include "crlf.h"
#include "filereader.h"
#include "gamesplitter.h"
#include "tagsection.h"

const char* LoadStatusText(LoadStatus status) {
    switch (status) {
    case LoadStatus::Loaded:
        return "0: file loaded";
    case LoadStatus::CannotOpen:
        return "1: cannot open file";
    case LoadStatus::NoGames:
        break;
    }
    return "3: panic! no games loaded";
}

LoadStatus pgnDataMan::Load(const std::string& name) {
    std::vector<std::string>().swap(GameTexts);
    PgnPath = name;
    return GetGame();
}

LoadStatus pgnDataMan::GetGame() {
    PgnGameSplitter splitter([this](std::string_view text) { GameTexts.emplace_back(text); },
                             [this](std::string_view text) { Preamble.assign(text); });
    ReadProblem.clear();
    Compression.clear();
    Preamble.clear();
    LoadedIdentity.reset();
    WholeTextHeld = false;
    try {
        const FileReadResult read = ReadFileInBlocks(PgnPath, [&](std::string_view block) {
            splitter.Feed(block);
            return !splitter.Ended(); // nothing after a Ctrl-Z is read
        });
        if (!read.opened) {
            std::vector<std::string>().swap(GameTexts);
            return LoadStatus::CannotOpen;
        }
        // The games before the failure are held, as if the file ended there; the one it cut
        // is dropped.
        ReadProblem = read.problem;
        Compression = read.compression;
        LoadedIdentity = read.identity;
        if (ReadProblem.empty()) splitter.Finish();
        WholeTextHeld = ReadProblem.empty();
    } catch (const std::bad_alloc&) {
        // Holding stops at the first game that does not fit; the games before it stay whole.
    }
    return GameTexts.empty() ? LoadStatus::NoGames : LoadStatus::Loaded;
}

bool pgnDataMan::WriteLoadedText(const std::function<bool(std::string_view)>& write) const {
    if (!Preamble.empty() && !write(Preamble)) return false;
    for (const std::string& text : GameTexts)
        if (!write(text)) return false;
    return true;
}

const std::string* pgnDataMan::HeldText(int i) const {
    if (i < 1 || i > GetGameCount()) return nullptr;
    return &GameTexts[static_cast<size_t>(i) - 1];
}

size_t pgnDataMan::MovetextOffset(const std::string& text, std::string* header) const {
    const size_t offset = ScanTagSection(text, header);
    if (offset == text.size() && Warnings) Warnings->emplace_back("warning: empty game");
    return offset;
}

const char* pgnDataMan::GetpHeader(int i) const {
    const std::string* text = HeldText(i);
    return text ? text->c_str() : nullptr;
}

const char* pgnDataMan::GetpGame(int i) const {
    const std::string* text = HeldText(i);
    return text ? text->c_str() + MovetextOffset(*text) : nullptr;
}

GameStart pgnDataMan::GetGameStart(int i) const {
    const std::string* text = HeldText(i);
    return text ? ReadGameStart(*text) : StandardStart();
}

const char* pgnDataMan::GetpConvertedGame(int i) {
    ReadBuffer.clear();
    if (const char* movetext = GetpGame(i)) AppendWithCrLf(ReadBuffer, movetext);
    return ReadBuffer.c_str();
}

const char* pgnDataMan::GetpConvertedHeader(int i) {
    HeaderBuffer.clear();
    if (const std::string* text = HeldText(i)) MovetextOffset(*text, &HeaderBuffer);
    return HeaderBuffer.c_str();
}
