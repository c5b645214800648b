// Stockfish kept running beside a benchmark, to time its `go perft` against ours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

class StockfishPerft {
  public:
    static constexpr const char* Path = "/usr/games/stockfish";

    // Starts the engine and waits until it is ready; Running() says whether it could.
    StockfishPerft();
    ~StockfishPerft();
    StockfishPerft(const StockfishPerft&) = delete;
    StockfishPerft& operator=(const StockfishPerft&) = delete;

    bool Running() const { return child > 0; }
    // The nodes that `go perft depth` counts from the start position; nothing if the engine
    // stopped or answered otherwise.
    std::optional<uint64_t> PerftFromStart(int depth);

  private:
    bool Send(const std::string& command);
    // The next line that begins with prefix, the lines before it passed over.
    std::optional<std::string> LineStartingWith(const std::string& prefix);

    pid_t child = -1;
    int toEngine = -1, fromEngine = -1;
    std::string pending; // read but not yet taken as lines
};
