// Test-only: counts the legal move sequences of a given length from a position.
#pragma once

#include <cstdint>

struct Position;

// A promotion counts once for each of the four pieces. With verify set, every
// take-back is checked to restore the whole position, and near the root to leave it sound;
// a mismatch throws.
uint64_t Perft(Position& position, int depth, bool verify = false);
