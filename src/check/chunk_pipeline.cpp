#include "chunk_pipeline.h"

#include "pape.h"

#include <new>
#include <system_error>

ChunkPipeline::ChunkPipeline(int jobs, Finished finished)
    : finished(std::move(finished)), jobs(jobs), limit(static_cast<size_t>(2 * jobs + 2)) {}

ChunkPipeline::~ChunkPipeline() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wanted.notify_all();
    for (auto& worker : workers) worker.join();
}

std::unique_ptr<Chunk> ChunkPipeline::NewChunk() {
    auto chunk = std::make_unique<Chunk>();
    std::lock_guard lock(mutex);
    if (!spareTexts.empty()) {
        chunk->text = std::move(spareTexts.back());
        spareTexts.pop_back();
    }
    return chunk;
}

bool ChunkPipeline::StartWorker() {
    if (workersRefused) return false;
    try {
        workers.emplace_back([this] { Work(); });
        return true;
    } catch (const std::system_error&) {
        // Out of threads or of memory for their stacks: the workers that run do the work.
        workersRefused = true;
        return false;
    }
}

void ChunkPipeline::Submit(std::unique_ptr<Chunk> chunk) {
    // Started one chunk at a time, the workers check the first chunks while the others start,
    // and a small file needs no more of them than it has chunks.
    if (jobs > 1 && workers.size() < static_cast<size_t>(jobs)) StartWorker();
    if (workers.empty()) {
        finished(*chunk);
        spareTexts.push_back(std::move(chunk->text));
        return;
    }
    std::unique_lock lock(mutex);
    todo.push_back(chunk.get());
    inFlight.push_back(std::move(chunk));
    wanted.notify_one();
    while (inFlight.size() >= limit) TakeOldest(lock);
}

void ChunkPipeline::Drain() {
    std::unique_lock lock(mutex);
    while (!inFlight.empty()) TakeOldest(lock);
}

void ChunkPipeline::TakeOldest(std::unique_lock<std::mutex>& lock) {
    ready.wait(lock, [&] { return inFlight.front()->done; });
    const std::unique_ptr<Chunk> oldest = std::move(inFlight.front());
    inFlight.pop_front();
    lock.unlock();
    if (oldest->failure) std::rethrow_exception(oldest->failure);
    finished(*oldest);
    lock.lock();
    spareTexts.push_back(std::move(oldest->text));
}

void ChunkPipeline::Work() {
    ParseAndPlayEngine engine;
    for (;;) {
        Chunk* chunk;
        {
            std::unique_lock lock(mutex);
            wanted.wait(lock, [&] { return stopping || !todo.empty(); });
            // Stopping with work left happens only when the reading thread gave up.
            if (stopping) return;
            chunk = todo.front();
            todo.pop_front();
        }
        try {
            chunk->Check(engine);
        } catch (const std::bad_alloc&) {
            // Memory refused to this thread: the reading thread checks the chunk itself, as
            // with one job, and no more workers are started.
            chunk->split.reset();
            workersRefused = true;
        } catch (...) {
            // Such as memory that ran out: handed to the reading thread with the chunk.
            chunk->failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex);
            chunk->done = true;
        }
        ready.notify_all();
    }
}
