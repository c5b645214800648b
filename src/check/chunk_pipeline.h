// Checks chunks on worker threads while the caller reads the file on.
#pragma once

#include "chunk.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Chunks come back in file order, checked, and the number in flight is bounded so that memory
// stays bounded. With one job, or when no worker thread can be started, each chunk comes back
// unchecked as soon as it is submitted. A failure in checking a chunk, such as memory that ran
// out, is thrown again where the chunk comes back.
class ChunkPipeline {
  public:
    using Finished = std::function<void(Chunk&)>;

    ChunkPipeline(int jobs, Finished finished);
    ~ChunkPipeline();
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // Queues a chunk; hands back every chunk finished before the queue has room.
    void Submit(std::unique_ptr<Chunk> chunk);
    // Hands back every chunk still in flight.
    void Drain();
    // A chunk to fill. Its text is a buffer of one handed back when there is one, its size
    // kept so that it is not cleared again before it is overwritten.
    std::unique_ptr<Chunk> NewChunk();

  private:
    void TakeOldest(std::unique_lock<std::mutex>& lock);
    bool StartWorker();
    void Work();

    const Finished finished;
    const int jobs;
    const size_t limit;
    std::vector<std::string> spareTexts;
    std::mutex mutex;
    std::condition_variable wanted, ready;
    std::deque<Chunk*> todo;                     // not yet taken by a worker
    std::deque<std::unique_ptr<Chunk>> inFlight; // in file order, until handed back
    bool stopping = false;
    // A worker could not be started, or memory was refused to one, so no more are tried.
    std::atomic<bool> workersRefused = false;
    std::vector<std::thread> workers;
};
