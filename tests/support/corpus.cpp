/*
 * Names the two game collections and lists their files afresh from disk at each call, without
 * caching. Problems with a folder yield a shorter or empty list, not an exception.
 */
#include "corpus.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

Corpus SmallCorpus() { return {"small", TOLVAR_SMALL_CORPUS_DIR}; }

Corpus BigCorpus() { return {"big", TOLVAR_CORPUS_DIR}; }

// Decided by the files found, so a big folder that is named but holds no .pgn file also falls back
// to the small collection.
Corpus LargestCorpus() { return PgnFiles(BigCorpus()).empty() ? SmallCorpus() : BigCorpus(); }

std::vector<fs::path> PgnFiles(const Corpus& corpus) {
    std::vector<fs::path> files;
    if (corpus.folder.empty()) return files;
    std::error_code error;
    for (fs::directory_iterator entry(corpus.folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".pgn") files.push_back(entry->path());
    }
    // Directory order is unspecified; sorting keeps runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string WhyNoFiles(const Corpus& corpus) {
    if (corpus.folder.empty())
        return "no " + corpus.name + " corpus: configure with -DTOLVAR_CORPUS_DIR=<folder of .pgn files>";
    if (PgnFiles(corpus).empty()) return "no .pgn files in " + corpus.folder.string();
    return "";
}
