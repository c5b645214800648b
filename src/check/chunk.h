// A stretch of a file, cut where a game most likely begins, checked on its own.
#pragma once

#include "gamesplitter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ParseAndPlayEngine;

enum class ChunkEnd {
    LikelyGameStart, // the bytes that follow begin with a line where a game most likely does
    FileEnd,
    ReadError, // the file could not be read on: the game in progress is dropped
};

// Splits text into games and checks each game as soon as it is complete.
class CheckingSplitter {
  public:
    explicit CheckingSplitter(ParseAndPlayEngine& engine);
    CheckingSplitter(const CheckingSplitter&) = delete;
    CheckingSplitter& operator=(const CheckingSplitter&) = delete;

    // Checks the games from now on with engine, which belongs to the calling thread.
    void Use(ParseAndPlayEngine& engine) { this->engine = &engine; }
    void Feed(std::string_view text) { splitter.FeedText(text); }
    // Ends the text fed so far as a chunk ends. Before a likely game start, a game in progress
    // that the line there would end is checked already; whether the line is a whole tag pair
    // is known only from the next chunk, which then calls TakeGameAtCut.
    void End(ChunkEnd end);
    bool MayEndAtCut() const { return mayEndAtCut; }
    void TakeGameAtCut();

    int64_t games = 0; // handed over so far
    // The faulty games not yet taken, numbered from 0 for the first game handed over.
    std::vector<std::pair<int64_t, std::string>> errors;

  private:
    std::string Check(std::string_view game);
    void Count(std::string error);

    ParseAndPlayEngine* engine;
    std::string terminated; // the game's text, ended by a NUL as the engine reads it
    PgnGameSplitter splitter;
    bool mayEndAtCut = false;
    std::string cutGameError;
};

struct Chunk {
    // The file's bytes up to the cut, read as text when the chunk is checked.
    std::string text;
    ChunkEnd end = ChunkEnd::LikelyGameStart;

    // Splits and checks the text as if a game began at its start. Whether one does is known
    // only once the chunk before has been checked.
    void Check(ParseAndPlayEngine& engine);

    std::unique_ptr<CheckingSplitter> split;
    bool beginsWithTagLine = false;
    bool done = false;
};
