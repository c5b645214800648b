/*
 * Makes the large PGN inputs by writing the corpus files one after another into a temporary file.
 * Each accessor builds its file on the first call and hands out the same path afterwards, through
 * a function-local static whose destructor removes the file at exit. The process id in the name
 * keeps runs side by side apart.
 */
#include "benchfiles.h"

#include "corpus.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr long long SyntheticSize = 100LL << 20;

// The real games one after the other, over and over until the file holds atLeast bytes.
class SyntheticPgn {
  public:
    SyntheticPgn(const std::string& name, long long atLeast)
        : path((fs::temp_directory_path() /
                ("tolvar-bench-" + name + "-" + std::to_string(getpid()) + ".pgn"))
                   .string()) {
        std::ofstream out(path, std::ios::binary);
        long long written = 0;
        // The size is checked after a whole pass, so atLeast 0 still writes each file once and no
        // game is cut short.
        do {
            for (const std::string& file : CorpusFiles()) {
                std::ifstream in(file, std::ios::binary);
                std::string text(std::istreambuf_iterator<char>(in), {});
                // A byte-order mark is text anywhere but at the start of a file.
                if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
                // The line break keeps the next file's first tag off this file's last line; its
                // two bytes count as written.
                out << text << "\r\n";
                written += static_cast<long long>(text.size()) + 2;
            }
        } while (written < atLeast);
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }
    ~SyntheticPgn() { fs::remove(path); }
    const std::string path;
};

} // namespace

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const fs::path& file : PgnFiles(LargestCorpus())) files.push_back(file.string());
    return files;
}

const std::string& SyntheticFile() {
    static const SyntheticPgn file("synthetic", SyntheticSize);
    return file.path;
}

const std::string& JoinedCorpusFile() {
    static const SyntheticPgn file("joined", 0);
    return file.path;
}

// Asking for the joined file's size builds that file first. Each pass writes the same number of
// bytes, so the limit is met after exactly 20 passes.
const std::string& RepeatedCorpusFile() {
    // 83,179 games twenty times over.
    static const SyntheticPgn file("repeated", 20 * FileSize(JoinedCorpusFile()));
    return file.path;
}

long long FileSize(const std::string& path) {
    return static_cast<long long>(fs::file_size(path));
}
