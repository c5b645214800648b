// The game list's position search: "position:" and a FEN among the search words. It reads the
// FEN and asks the file's position index which games reach it, and where; with no index ready
// yet it says so, and the list asks again once the index is there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_filter.h"
#include "zubmain.h"

class PositionIndex;

// A query's position term taken out of its other words.
struct PositionTerm {
    bool asked = false; // the query has "position:"
    std::string fen;    // its first four fields, or what stands there; may be empty
    std::string rest;   // the other words, for the tag search
};

// "position:" starts a word, in any case; the FEN's four fields follow it, with its two move
// counters where both are there.
PositionTerm SplitPositionTerm(std::string_view query);
// The first four fields of position's FEN, the en passant square only where a pawn can take
// there, as the search compares them.
std::string PositionSearchFen(const Position& position);
// The query with fen as its position term, its other words kept.
std::string WithPositionTerm(std::string_view query, std::string_view fen);

// The games found, in the order of the file, and the half-move where each first reaches the
// position.
struct PositionReach {
    std::vector<uint32_t> games; // from 0
    std::vector<int> halfMoves;

    // -1 for a game (from 1) that is not among them.
    int HalfMoveOf(int game) const;
};

class PositionFilter {
  public:
    enum class State { None, Found, Waiting, BadFen };

    // index may be null: every position asked waits.
    void SetIndex(const PositionIndex* index) { index_ = index; }
    // Reads fen and readies the look-up of the games that reach it; the same FEN as last time,
    // with the same index, keeps the same look-up, so that the tag search may narrow within
    // its games. An empty fen asks nothing.
    void Ask(std::string_view fen);
    // The index was built or let go: the next Ask looks afresh.
    void Forget();

    State GetState() const { return state_; }
    // What the list's status line says of the search; empty while nothing is asked.
    const std::string& Note() const { return note_; }
    // For the tag search, to be called on the thread that runs it, since the look-up takes a
    // while: it gives the games found, each time the same; no games while waiting or on a bad
    // FEN. Empty while nothing is asked.
    std::function<GameFilter::Games()> Among() const;
    // Null while nothing is asked and until the games are looked up.
    std::shared_ptr<const PositionReach> Reach() const;

  private:
    class Lookup;

    const PositionIndex* index_ = nullptr;
    State state_ = State::None;
    std::string fen_;
    std::string note_;
    std::shared_ptr<Lookup> lookup_;
};
