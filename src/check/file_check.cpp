#include "file_check.h"

#include "chunk.h"
#include "chunk_pipeline.h"
#include "filereader.h"
#include "gamesplitter.h"
#include "looked_at_text.h"
#include "pape.h"
#include "parallel_unpacking.h"
#include "read_ahead.h"
#include "unpacking_reader.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Once a chunk holds enough text, the file is read on in steps of this much to its next cut.
constexpr size_t ReadPastCut = 8 * 1024;
// A chunk is cut at this many times its least size even where no game seems to begin, so that
// memory stays bounded; the game in progress is then carried on into the next chunk.
constexpr size_t LongestChunks = 4;
// The part of the least size of a chunk that the first chunks have.
constexpr size_t SmallChunkShare = 8;
constexpr char CtrlZ = 26;

// The file and its unpacking, shared with a thread that reads ahead and may outlast the check.
struct FileInput {
    explicit FileInput(const std::string& path) : file(path) {}

    long ReadRaw(char* buffer, size_t size) {
        const long got = file.Read(buffer, size);
        if (got > 0) rawBytes += static_cast<uint64_t>(got);
        return got;
    }

    InputFile file;
    std::atomic<uint64_t> rawBytes = 0; // of the file, read so far
    const UnpackingReader::Source source =
        file.Identity() ? UnpackingReader::Source::File : UnpackingReader::Source::Pipe;
    UnpackingReader unpacked{[this](char* buffer, size_t size) { return ReadRaw(buffer, size); },
                             source};
};

// Reports the games of the chunks handed back, in file order, and carries a game that runs on
// past the end of its chunk into the next one.
class ChunkCollector {
  public:
    ChunkCollector(const FileCheckOptions& options, FileCheckResult& result)
        : options(options), result(result) {}

    void Take(Chunk& chunk) {
        if (fileEnded) return; // the chunks after a Ctrl-Z
        const bool checked = chunk.split != nullptr;
        if (!checked) chunk.ReadAsText();
        if (open && checked && open->EndsGameBefore(chunk.text)) {
            open->TakeGameAtCut();
            Close();
        }
        if (open || !checked) {
            // The split goes on through the chunk: it was not checked on its own, with one job,
            // or it began inside a game after all, and its own split counts for nothing.
            if (!open)
                open = std::make_unique<CheckingSplitter>(
                    engine, options.longestGame, options.variations, Judge(), options.strict);
            open->Use(engine);
            open->Feed(chunk.text);
            open->End(chunk.end);
        } else {
            open = std::move(chunk.split);
            if (chunk.checkedOn != std::this_thread::get_id()) ++result.chunksCheckedOnWorkers;
        }
        Report(*open);
        if (chunk.end != ChunkEnd::Cut) {
            Close();
            fileEnded = true;
        }
    }

    const GameJudge* Judge() const { return options.judge ? &options.judge : nullptr; }
    int64_t GamesChecked() const { return gamesBefore + (open ? open->games : 0); }
    // Whether a Ctrl-Z has ended the file's text, so that nothing after it counts.
    bool FileEnded() const { return fileEnded; }

  private:
    void Report(CheckingSplitter& split) {
        for (FaultyGame& faulty : split.errors) {
            faulty.game += gamesBefore + 1;
            faulty.line += linesBefore + 1;
            if (faulty.moveLine) *faulty.moveLine += linesBefore + 1;
            if (options.report) options.report(faulty);
            // A game's errors come together: its main line's, then its variations'.
            if (faulty.game != lastFaulty) ++result.faulty;
            lastFaulty = faulty.game;
        }
        split.errors.clear();
    }
    void Close() {
        Report(*open);
        gamesBefore += open->games;
        linesBefore += open->lines;
        result.games = gamesBefore;
        result.passedOver += open->passedOver;
        open.reset();
    }

    const FileCheckOptions& options;
    FileCheckResult& result;
    ParseAndPlayEngine engine;              // for the games carried on
    std::unique_ptr<CheckingSplitter> open; // the split whose last game may run on
    int64_t gamesBefore = 0;                // the games of the splits closed so far
    int64_t linesBefore = 0;                // and their line ends
    int64_t lastFaulty = 0;                 // the number of the last faulty game reported
    bool fileEnded = false;
};

// From this many jobs on, a plain file's reading thread has a core of its own: it copies every
// byte of the file, as fast as that many checkers take them.
constexpr int ManyCheckers = 12;

// Unpacking is several times as fast as checking: a third of the checkers' threads unpack
// members as fast as the checkers take their text.
int UnpackingThreads(int jobs) {
    return std::max(2, (jobs + 2) / 3);
}

// Reads a file straight into chunks, and a little past each chunk's least size to where a game
// most likely begins, so that little is copied from one chunk into the next.
class ChunkReader {
  public:
    // fileSize is what the file is expected to hold, or 0 when that is not known.
    ChunkReader(ChunkPipeline& pipeline, const FileCheckOptions& options, uint64_t fileSize)
        : pipeline(pipeline), chunkBytes(std::max<size_t>(options.chunkBytes, 1)),
          longestGame(options.longestGame),
          workers(options.jobs > 1 ? static_cast<size_t>(options.jobs) : 0),
          variations(options.variations), judge(options.judge ? &options.judge : nullptr),
          strict(options.strict), fileSize(fileSize), smallChunksLeft(workers) {
        chunk->atLineStart = true;
        StartChunk();
    }

    // Reads on into the chunk, handing it over at each cut: how many bytes were read, 0 at the
    // end of the file, or -1 when the read fails.
    long ReadFrom(const ReadAhead::Source& read) {
        std::string& bytes = chunk->text;
        const size_t want = filled < leastSize ? leastSize - filled : ReadPastCut;
        // A buffer handed back keeps its size, so it is not cleared before it is overwritten.
        if (bytes.size() < filled + want) bytes.resize(filled + want);
        const long got = read(bytes.data() + filled, want);
        if (got <= 0) return got;
        // Nothing after a Ctrl-Z counts, so a pipe is read no further.
        if (std::memchr(bytes.data() + filled, CtrlZ, static_cast<size_t>(got))) ctrlZRead = true;
        filled += static_cast<size_t>(got);
        bytesRead += static_cast<uint64_t>(got);
        for (;;) {
            const std::string_view read(chunk->text.data(), filled);
            size_t cut = read.size() > searchFrom ? FindLikelyGameStart(read, searchFrom)
                                                  : std::string_view::npos;
            searchFrom = std::max(searchFrom, read.size());
            if (cut == std::string_view::npos && read.size() >= LongestChunks * leastSize) {
                cut = CutKeepingLineStartsWhole(read, LongestChunks * leastSize);
            }
            if (cut == std::string_view::npos) break;
            auto next = pipeline.NewChunk();
            next->atLineStart = read[cut - 1] == '\n' || read[cut - 1] == '\r';
            if (next->text.size() < filled - cut) next->text.resize(filled - cut);
            std::copy(read.begin() + static_cast<long>(cut), read.end(), next->text.begin());
            chunk->text.resize(cut);
            pipeline.Submit(std::exchange(chunk, std::move(next)));
            filled -= cut;
            StartChunk();
        }
        return got;
    }

    bool CtrlZRead() const { return ctrlZRead; }

    void Finish(ChunkEnd end) {
        chunk->text.resize(filled);
        chunk->end = end;
        pipeline.Submit(std::move(chunk));
    }

  private:
    // The first chunks, one for each worker, are small, so that every worker is soon busy; so
    // are the last ones, so that the workers finish together.
    void StartChunk() {
        const uint64_t notHandedOver = fileSize > bytesRead ? fileSize - bytesRead + filled : 0;
        const bool starting = smallChunksLeft > 0;
        const bool ending = notHandedOver > 0 && notHandedOver < workers * chunkBytes;
        if (starting) --smallChunksLeft;
        chunk->longestGame = longestGame;
        chunk->variations = variations;
        chunk->judge = judge;
        chunk->strict = strict;
        leastSize =
            starting || ending ? std::max<size_t>(chunkBytes / SmallChunkShare, 1) : chunkBytes;
        searchFrom = leastSize;
    }

    ChunkPipeline& pipeline;
    const size_t chunkBytes;
    const size_t longestGame;
    const size_t workers; // 0 when the chunks are checked on the reading thread
    const bool variations;
    const GameJudge* const judge;
    const bool strict;
    const uint64_t fileSize;
    uint64_t bytesRead = 0;
    size_t smallChunksLeft;
    std::unique_ptr<Chunk> chunk = pipeline.NewChunk();
    size_t filled = 0;     // of chunk's text, with bytes read
    size_t leastSize = 0;  // of chunk
    size_t searchFrom = 0; // where the search for a cut goes on
    bool ctrlZRead = false;
};

} // namespace

FileCheckResult CheckFile(const std::string& path, const FileCheckOptions& options) {
    FileCheckResult result;
    const auto input = std::make_shared<FileInput>(path);
    if (!input->file.IsOpen()) {
        result.readable = false;
        result.readError = WhyNotOpened(path);
        return result;
    }
    UnpackingReader& unpacked = input->unpacked;
    const bool started = unpacked.Recognize();
    const bool compressed = !unpacked.Compression().empty();
    // Of a compressed file, the size says nothing about the length of the text.
    const uint64_t textSize = compressed ? 0 : input->file.Size();
    // Unpacking takes as long as checking does on a few cores: a file of many members is
    // unpacked on several threads, another one runs ahead on a thread of its own, or, when no
    // thread can start, on this one.
    std::unique_ptr<ParallelUnpacking> parallel;
    std::unique_ptr<ReadAhead> ahead;
    if (compressed && started && options.jobs > 2) {
        try {
            parallel = std::make_unique<ParallelUnpacking>(
                [input](char* buffer, size_t size) { return input->ReadRaw(buffer, size); },
                unpacked.Unread(), unpacked.Compression(), UnpackingThreads(options.jobs),
                input->source);
        } catch (const std::system_error&) {
        }
    }
    if (compressed && started && !parallel) {
        try {
            ahead = std::make_unique<ReadAhead>(
                [input](char* buffer, size_t size) { return input->unpacked.Read(buffer, size); });
        } catch (const std::system_error&) {
        }
    }
    LookedAtText text([&](char* buffer, size_t size) {
        return parallel ? parallel->Read(buffer, size)
               : ahead  ? ahead->Read(buffer, size)
                        : unpacked.Read(buffer, size);
    });
    if (started) {
        const std::optional<PgnLook> look = text.Look();
        if (look && *look != PgnLook::Pgn) {
            result.notPgn = true;
            return result;
        }
    }
    const ReadAhead::Source read = [&](char* buffer, size_t size) {
        return text.Read(buffer, size);
    };
    FileCheckProgress progress;

    ChunkCollector collector(options, result);
    // The unpacking, at about the speed of the check on every core, keeps a core of its own; so
    // does the reading of a plain file once a dozen checkers or more keep it busy copying.
    const int checkers =
        options.jobs > (ahead || parallel ? 2 : ManyCheckers - 1) ? options.jobs - 1 : options.jobs;
    ChunkPipeline pipeline(checkers, [&](Chunk& chunk) { collector.Take(chunk); });
    ChunkReader reader(pipeline, options, textSize);
    long got = started ? 0 : -1;
    while (started && !collector.FileEnded() && !reader.CtrlZRead() &&
           (got = reader.ReadFrom(read)) > 0) {
        progress.bytesRead = input->rawBytes;
        progress.gamesChecked = collector.GamesChecked();
        if (options.progress) options.progress(progress);
    }
    if (got < 0) {
        result.readable = false;
        result.readError = parallel ? parallel->Problem() : unpacked.Problem();
    } else if (got == 0) {
        result.trailing = parallel ? parallel->Trailing() : unpacked.Trailing();
        result.trailingZerosOnly =
            parallel ? parallel->TrailingZerosOnly() : unpacked.TrailingZerosOnly();
    }
    reader.Finish(got < 0 ? ChunkEnd::ReadError : ChunkEnd::FileEnd);
    pipeline.Drain();
    return result;
}
