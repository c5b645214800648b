// The real games that tests and benchmarks read: a small collection checked in with the tests,
// and a big one when the build names it (TOLVAR_CORPUS_DIR).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct Corpus {
    std::string name;             // "small" or "big", for test names
    std::filesystem::path folder; // empty when the build names no such collection
};

inline std::ostream& operator<<(std::ostream& out, const Corpus& corpus) {
    return out << corpus.name << " corpus";
}

Corpus SmallCorpus();
Corpus BigCorpus();
// The big collection when the build names one, else the small one.
Corpus LargestCorpus();

// The .pgn files of the folder, sorted; none when the folder is missing or cannot be read.
std::vector<std::filesystem::path> PgnFiles(const Corpus& corpus);
// Why a test over this collection has nothing to read; empty when it has files.
std::string WhyNoFiles(const Corpus& corpus);
