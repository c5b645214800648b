#include "file_check.h"

#include "filereader.h"
#include "gamecheck.h"
#include "gamesplitter.h"
#include "pape.h"
#include "tagsection.h"
#include "text_ahead.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Games are handed to the checking threads in batches of about this much text.
constexpr size_t BatchBytes = 256 * 1024;
constexpr size_t BatchGames = 512;

// Consecutive games of a file: their texts, each terminated, in one buffer.
struct Batch {
    int64_t firstGame = 1;
    std::string texts;
    std::vector<size_t> starts;
    std::vector<std::pair<int64_t, std::string>> errors;
    bool done = false;

    void Add(std::string_view game) {
        // Growing the buffer game by game would copy it over and over on the thread that
        // all the checking threads wait on.
        if (texts.empty()) texts.reserve(BatchBytes + game.size() + 1);
        starts.push_back(texts.size());
        texts.append(game);
        texts.push_back('\0');
    }
    bool Full() const { return texts.size() >= BatchBytes || starts.size() >= BatchGames; }
    size_t Games() const { return starts.size(); }

    // Finding where each movetext begins is left to the checking threads, so that the
    // splitting thread, which all of them wait on, only splits.
    void Check(ParseAndPlayEngine& engine) {
        for (size_t i = 0; i < starts.size(); ++i) {
            const size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : texts.size() - 1;
            const std::string_view game(texts.data() + starts[i], end - starts[i]);
            engine.Reset(game.data() + ScanTagSection(game));
            std::string error = FindGameError(engine);
            if (!error.empty())
                errors.emplace_back(firstGame + static_cast<int64_t>(i), std::move(error));
        }
    }
};

// Checks batches on worker threads while the caller reads the file; results come back in
// file order, and the number of batches in flight is bounded so memory stays bounded.
class BatchPipeline {
  public:
    explicit BatchPipeline(int jobs) : limit(static_cast<size_t>(2 * jobs + 2)) {
        for (int i = 0; i < jobs; ++i) workers.emplace_back([this] { Work(); });
    }
    ~BatchPipeline() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wanted.notify_all();
        for (auto& worker : workers) worker.join();
    }

    // Queues a batch; hands back, in order, every batch finished before the queue has room.
    template <typename Finished> void Submit(std::unique_ptr<Batch> batch, Finished&& finished) {
        std::unique_lock lock(mutex);
        todo.push_back(batch.get());
        inFlight.push_back(std::move(batch));
        wanted.notify_one();
        while (inFlight.size() >= limit) TakeOldest(lock, finished);
    }

    template <typename Finished> void Drain(Finished&& finished) {
        std::unique_lock lock(mutex);
        while (!inFlight.empty()) TakeOldest(lock, finished);
    }

  private:
    template <typename Finished>
    void TakeOldest(std::unique_lock<std::mutex>& lock, Finished& finished) {
        ready.wait(lock, [&] { return inFlight.front()->done; });
        const std::unique_ptr<Batch> oldest = std::move(inFlight.front());
        inFlight.pop_front();
        lock.unlock();
        finished(*oldest);
        lock.lock();
    }

    void Work() {
        ParseAndPlayEngine engine;
        for (;;) {
            Batch* batch;
            {
                std::unique_lock lock(mutex);
                wanted.wait(lock, [&] { return stopping || !todo.empty(); });
                if (todo.empty()) return;
                batch = todo.front();
                todo.pop_front();
            }
            batch->Check(engine);
            {
                std::lock_guard lock(mutex);
                batch->done = true;
            }
            ready.notify_all();
        }
    }

    const size_t limit;
    std::mutex mutex;
    std::condition_variable wanted, ready;
    std::deque<Batch*> todo;                     // not yet taken by a worker
    std::deque<std::unique_ptr<Batch>> inFlight; // in file order, until handed back
    bool stopping = false;
    std::vector<std::thread> workers;
};

std::string ReasonNotReadable(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return "not a regular file";
    return {};
}

} // namespace

FileCheckResult CheckFile(const std::string& path, const FileCheckOptions& options) {
    FileCheckResult result;
    if (std::string reason = ReasonNotReadable(path); !reason.empty()) {
        result.readable = false;
        result.readError = std::move(reason);
        return result;
    }

    FileCheckProgress progress;
    auto finished = [&](Batch& batch) {
        for (const auto& [game, message] : batch.errors) options.report(game, message);
        result.faulty += static_cast<int64_t>(batch.errors.size());
        progress.gamesChecked += static_cast<int64_t>(batch.Games());
    };

    std::unique_ptr<BatchPipeline> pipeline;
    std::unique_ptr<ParseAndPlayEngine> engine;
    if (options.jobs > 1)
        pipeline = std::make_unique<BatchPipeline>(options.jobs);
    else
        engine = std::make_unique<ParseAndPlayEngine>();

    auto batch = std::make_unique<Batch>();
    auto handOver = [&] {
        const int64_t next = batch->firstGame + static_cast<int64_t>(batch->Games());
        if (pipeline) {
            pipeline->Submit(std::move(batch), finished);
        } else {
            batch->Check(*engine);
            finished(*batch);
        }
        batch = std::make_unique<Batch>();
        batch->firstGame = next;
    };

    PgnGameSplitter splitter([&](std::string_view game) {
        batch->Add(game);
        ++result.games;
        if (batch->Full()) handOver();
    });
    auto showProgress = [&](uint64_t bytesRead) {
        progress.bytesRead = bytesRead;
        if (options.progress) options.progress(progress);
    };
    std::string readError;
    if (pipeline) {
        TextAhead ahead(path);
        std::string text;
        for (uint64_t bytesRead = 0; ahead.Next(text, bytesRead);) {
            splitter.FeedText(text);
            showProgress(bytesRead);
        }
        readError = ahead.ReadError();
    } else {
        errno = 0;
        if (!ReadFileInBlocks(path, [&](std::string_view block) {
                splitter.Feed(block);
                showProgress(progress.bytesRead + block.size());
            }))
            readError = errno != 0 ? std::strerror(errno) : "read error";
    }
    if (readError.empty()) {
        splitter.Finish();
    } else {
        result.readable = false;
        result.readError = std::move(readError);
    }
    if (batch->Games() > 0) handOver();
    if (pipeline) pipeline->Drain(finished);
    return result;
}
