// The positions of every game's main line in a store, keyed by position, built on worker threads
// in the background and asked which games reach a position and what was played from it.
//
// Each position costs 8 bytes: the keys stand game after game, in the order of their half-moves,
// so a key's place gives its game and half-move, and the key after it the move played from it
// (the one legal move that leads to that key). A key met is re-checked against the position asked
// about before it counts: its next key must be that of a legal move from the position, and a
// game's last position is replayed and compared.
//
// It reads the games as the store loaded them: the movetexts that the store holds in their
// place since (lines of the user's own) may change while it is being built.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "legal_moves.h"
#include "position_key.h"

class pgnDataMan;

struct GameReach {
    int game = 0;     // from 1
    int halfMove = 0; // where the game first reaches the position
};

// What the games that played a move, or reached a position, add up to.
struct MoveStats {
    int games = 0;
    int whiteWins = 0, draws = 0, blackWins = 0; // by their Result tags
    int ratedGames = 0;                          // of them, those with the mover's Elo
    int64_t ratingSum = 0;
    int latestYear = 0; // 0 when no game gives its year

    int AverageRating() const {
        return ratedGames ? static_cast<int>((ratingSum + ratedGames / 2) / ratedGames) : 0;
    }
};

struct TreeMove {
    LegalMove move;
    std::string san; // as "Nf3", "exd5", "O-O"
    MoveStats stats; // the games that played it; the rating is the mover's
};

struct PositionTree {
    MoveStats reached; // every game that reaches the position, transpositions included
    // Every move played from it, by the number of games, then as written.
    std::vector<TreeMove> moves;
};

class PositionIndex {
  public:
    // How the keys are made; a test may force collisions with one of its own.
    using KeyFunction = PositionKey (*)(const Position&, bool chess960);
    using Progress = std::function<void(int gamesIndexed, int games)>;

    explicit PositionIndex(KeyFunction key = KeyOf) : key_(key) {}
    ~PositionIndex() { Cancel(); }
    PositionIndex(const PositionIndex&) = delete;
    PositionIndex& operator=(const PositionIndex&) = delete;

    // Forgets the index and starts indexing store's games on threads worker threads (0: one a
    // core). progress runs on a worker now and then and, once the index is ready, a last time
    // with every game indexed. The store must keep its games until Cancel or the next Build.
    void Build(const pgnDataMan& store, int threads = 0, Progress progress = {});
    // Stops a build and forgets the index.
    void Cancel();
    // Waits until the build has ended.
    void Wait();
    bool Ready() const { return ready_.load(std::memory_order_acquire); }

    // Only once Ready(); before, they find nothing. They may be asked on any thread: Cancel,
    // and so Build, wait for those going on.
    // The games whose main line reaches position, in the order of the file.
    std::vector<GameReach> GamesReaching(const Position& position, bool chess960) const;
    // The moves played from position.
    PositionTree TreeOf(const Position& position, bool chess960) const;

    size_t PositionCount() const;
    size_t MemoryUse() const;

  private:
    struct GameFacts {
        uint16_t whiteElo = 0, blackElo = 0;
        int16_t year = 0;
        uint8_t result = 0; // 0 none, 1 White won, 2 drawn, 3 Black won
    };
    // The positions of a run of games, in their order.
    struct Segment {
        int firstGame = 0;
        std::vector<uint32_t> starts; // where each game's keys begin, and where the last ends
        std::vector<PositionKey> keys;
    };
    struct Hit {
        int game;
        int halfMove;
        int move; // the index of the move played from it among the legal moves; -1 for none
    };

    void Work(Progress progress);
    void IndexSegment(size_t segment, std::vector<PositionKey>& scratch);
    std::vector<Hit> VerifiedHits(const Position& position, bool chess960,
                                  const std::vector<MoveAndResult>& moves) const;

    KeyFunction key_;
    const pgnDataMan* store_ = nullptr;
    int games_ = 0;
    std::vector<GameFacts> facts_;
    std::vector<Segment> segments_;
    std::atomic<size_t> nextSegment_ = 0;
    std::atomic<int> gamesIndexed_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> ready_ = false;
    std::vector<std::thread> workers_;
    // Held by the queries, and by Cancel while it forgets the index.
    mutable std::shared_mutex reading_;
};
