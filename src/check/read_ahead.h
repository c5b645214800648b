// Reading on a thread of its own, ahead of the caller: a compressed file is unpacked there
// while the file's text is split and checked.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

class ReadAhead {
  public:
    // Reads as read(2) does: how many bytes, 0 at the end, -1 when it fails. From now on only
    // the thread of the read-ahead calls it, so it must hold, not borrow, what it reads from.
    using Source = std::function<long(char* buffer, size_t size)>;

    explicit ReadAhead(Source source);
    // Stops reading. A read that waits on a pipe is not waited for: the thread ends by itself
    // when the read comes back.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What the source gave, in order, and then its last result: 0, or -1 once what was read
    // before the failure has been handed out. What the source set for a failure is seen
    // by the caller once Read has handed out -1.
    long Read(char* buffer, size_t size);

    struct Blocks;

  private:
    std::shared_ptr<Blocks> blocks;
    std::thread thread;
};
