/*
 * Holds the program's title and version as one compile-time string.
 */
#pragma once

inline constexpr const char* ProgramTitle = "Tolvar 1.52";
