// tolvar-check --position: the games that reach a position, found on every core as the check
// streams the files through, listed instead of the check's report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chunk.h"
#include "options.h"
#include "position_key.h"

// The position searched for: as a game of chess reads the FEN and, where the FEN reads as one,
// as a Chess960 game does, each matched only by games of its kind.
struct SearchedPosition {
    Position standard;
    std::optional<Position> chess960;
};

// Reads the FEN; none, with why into problem, when it gives no position.
std::optional<SearchedPosition> ReadSearchedPosition(const std::string& fen, std::string& problem);

// Judges each game by whether it reaches the position: one record for a game that does, with
// the half-move where its main line first does, or else, with variations, where a variation
// first does.
GameJudge PositionJudge(const SearchedPosition& position, bool variations);

// Runs the search over the files of options and prints what it finds in options.format; returns
// the exit status: 0 some game reaches the position, 1 none does, 2 trouble.
int SearchPosition(const CheckOptions& options);
