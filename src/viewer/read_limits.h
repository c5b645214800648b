// How much of a file the viewer holds, and what it tells when a file or a game is more.
#pragma once

#include <cstdint>
#include <string>

class pgnDataMan;

// The text the viewer holds of one file at most: the setting "reading/textLimit" in bytes,
// or by default a quarter of the machine's memory.
uint64_t ViewerTextLimit();

// "64 KB", "256 MB", "2.4 GB".
std::string SizeInWords(uint64_t bytes);

// Why the load of name stopped at the store's text limit, and which games are shown.
std::string TextLimitNotice(const std::string& name, const pgnDataMan& store);

// What stands in place of the moves of a game longer than the store holds.
std::string CutShortNotice(const pgnDataMan& store);
