// A stretch of a file, cut where a game most likely begins, checked on its own.
#pragma once

#include "faulty_game.h"
#include "gamesplitter.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <functional>
#include <string_view>

class ParseAndPlayEngine;
struct GameStart;

// What a game is judged by in place of the check: the records to report of it, none for a game
// with nothing to report. game is its whole text, its movetext from movetext on; the engine
// belongs to the calling thread.
using GameJudge = std::function<std::vector<FaultyGame>(
    std::string_view game, size_t movetext, const GameStart& start, ParseAndPlayEngine& engine)>;

enum class ChunkEnd {
    Cut, // the file goes on in the next chunk
    FileEnd,
    ReadError, // the file could not be read on: the game in progress is dropped
};

// Splits text into games and checks each game as soon as it is complete.
class CheckingSplitter {
  public:
    // A game longer than longestGame characters is reported too long to check. With
    // variations, every variation is replayed too. A judge, when there is one, reports instead
    // of the check. When strict, a game or variation without a fault is reported for its first
    // text written otherwise than standard.
    CheckingSplitter(ParseAndPlayEngine& engine, size_t longestGame, bool variations,
                     const GameJudge* judge = nullptr, bool strict = false);
    CheckingSplitter(const CheckingSplitter&) = delete;
    CheckingSplitter& operator=(const CheckingSplitter&) = delete;

    // Checks the games from now on with engine, which belongs to the calling thread.
    void Use(ParseAndPlayEngine& engine) { this->engine = &engine; }
    void Feed(std::string_view text);
    // Ends the text fed so far as a chunk ends.
    void End(ChunkEnd end);
    // At a cut: checks the game in progress ahead, in case the next chunk's text ends it.
    void CheckAhead();
    bool EndsGameBefore(std::string_view next) const { return splitter.EndsGameBefore(next); }
    // Counts the game in progress, which the next chunk's text ends.
    void TakeGameAtCut();

    int64_t games = 0;      // handed over so far
    int64_t passedOver = 0; // of them, games of other variants, not judged
    int64_t lines = 0;      // the line ends of the text handed over so far, or passed over
    // The errors of the faulty games not yet taken, numbered from 0 for the first game handed
    // over, their lines counted from 0 at the start of the text fed. A game's main-line error
    // comes before those of its variations.
    std::vector<FaultyGame> errors;

  private:
    struct Verdict {
        std::vector<FaultyGame> faults;
        bool passedOver = false;
    };
    Verdict Check(std::string_view game);
    void Count(Verdict verdict, std::string_view game);

    ParseAndPlayEngine* engine;
    bool variations;
    const GameJudge* judge;
    bool strict;
    PgnGameSplitter splitter;
    bool checkedAhead = false;
    Verdict verdictAhead;
};

struct Chunk {
    // The file's bytes up to the cut, read as text when the chunk is checked.
    std::string text;
    ChunkEnd end = ChunkEnd::Cut;
    bool atLineStart = false; // its text begins a line of the file, as the first chunk's does
    size_t longestGame = std::string::npos; // of the games checked
    bool variations = false;                // checked with every variation
    const GameJudge* judge = nullptr;       // judged by it instead, when given
    bool strict = false;                    // texts written otherwise than standard reported
    bool readAsText = false;

    // Reads the bytes as text, where they lie, once; a Ctrl-Z among them ends the file.
    void ReadAsText();
    // Reads the text and splits and checks it as if a game began at its start. Whether one
    // does is known only once the chunk before has been checked.
    void Check(ParseAndPlayEngine& engine);

    std::unique_ptr<CheckingSplitter> split;
    std::thread::id checkedOn;  // the thread that checked it, once one has
    std::exception_ptr failure; // what stopped the check of the chunk
    bool done = false;
};

// Where a game most likely begins, in a file's bytes from from on: a line that begins with an
// opening bracket, after a byte-order mark or not, after a line that does not. Where that line
// begins, which a mark may put just before from; npos when there is none.
size_t FindLikelyGameStart(std::string_view bytes, size_t from);

// Where to cut bytes near cut instead, as each chunk's text is read on its own: not between
// the bytes of a CR LF, nor inside a byte-order mark at the start of a line. cut is at least 3.
size_t CutKeepingLineStartsWhole(std::string_view bytes, size_t cut);
