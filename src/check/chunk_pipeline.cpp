#include "chunk_pipeline.h"

#include "pape.h"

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

void ChunkPipeline::Submit(std::unique_ptr<Chunk> chunk) {
    if (jobs <= 1) {
        finished(*chunk);
        spareTexts.push_back(std::move(chunk->text));
        return;
    }
    // Started one chunk at a time, the workers check the first chunks while the others start,
    // and a small file needs no more of them than it has chunks.
    if (workers.size() < static_cast<size_t>(jobs)) workers.emplace_back([this] { Work(); });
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
            if (todo.empty()) return;
            chunk = todo.front();
            todo.pop_front();
        }
        chunk->Check(engine);
        {
            std::lock_guard lock(mutex);
            chunk->done = true;
        }
        ready.notify_all();
    }
}
