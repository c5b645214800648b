// Unpacking a compressed file of many members or frames on several threads.
#pragma once

#include "unpacking_reader.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A file of many gzip members or zstd frames (bgzip, pzstd, files joined with cat; pbzip2's
// bzip2 streams and xz streams alike) is cut into stretches of whole members where the next
// one seems to begin, each unpacked on a thread of its own; their texts are handed out in
// order. A stretch that turns out not to hold whole members (a cut that only looked like a
// member's start, or a member longer than a stretch may be, as the one member of a file that
// gzip made) hands the rest of the file to one UnpackingReader, which says what it finds as it
// always does. So the text, and what is said of the file, is that of UnpackingReader alone.
class ParallelUnpacking {
  public:
    // raw reads the file on from where start, its first bytes, ends; compression is as
    // UnpackingReader::Compression() names it. Throws std::system_error when no thread starts.
    ParallelUnpacking(UnpackingReader::RawRead raw, std::string_view start, std::string compression,
                      int threads, UnpackingReader::Source source);
    ~ParallelUnpacking();
    ParallelUnpacking(const ParallelUnpacking&) = delete;
    ParallelUnpacking& operator=(const ParallelUnpacking&) = delete;

    // As UnpackingReader's.
    long Read(char* buffer, size_t size);
    const std::string& Problem() const;
    const std::string& Trailing() const;
    bool TrailingZerosOnly() const;

    // How much of the file a stretch holds at least, and at most before the rest is unpacked
    // on one thread; for tests.
    static void SetStretchSizes(size_t least, size_t most);

    struct Stretch;

  private:
    void Work();
    // Cuts stretches from the file's bytes and hands them to the threads while few wait.
    void CutStretches();
    bool ReadRaw();
    // Unpacks from the stretch that failed, or from the bytes not yet cut, on to the end.
    void GoOnAlone(std::string held);

    UnpackingReader::RawRead raw;
    const std::string compression;
    const UnpackingReader::Source source;
    size_t waitingLimit = 0;
    std::string uncut; // the file's bytes read and not yet in a stretch
    bool rawEnded = false;
    int rawErrno = 0;     // of the read that failed, said again by the reader that goes on
    bool tooLong = false; // a stretch would grow too long: the rest is unpacked alone
    std::deque<std::shared_ptr<Stretch>> inOrder; // cut, not yet handed out
    std::shared_ptr<Stretch> current;             // being handed out
    size_t handedOut = 0;
    std::unique_ptr<UnpackingReader> alone;
    const std::string nothingSaid;

    std::mutex mutex;
    std::condition_variable wanted, done;
    std::deque<std::shared_ptr<Stretch>> todo;
    std::vector<std::string> spareTexts;
    bool stopping = false;
    std::vector<std::thread> threads;
};
