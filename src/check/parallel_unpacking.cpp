#include "parallel_unpacking.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

size_t LeastStretch = size_t{1} << 20;
size_t LongestStretch = size_t{64} << 20;
constexpr size_t RawStep = size_t{1} << 20;
constexpr size_t TextStep = size_t{1} << 20;

} // namespace

// raw is filled before the stretch is queued and only read by its thread. text belongs to that
// thread until finished is seen under the mutex, and to the caller of Read from then on.
struct ParallelUnpacking::Stretch {
    std::string raw;
    std::string text;
    bool whole = false; // members from its start to its end, unpacked without fault
    bool finished = false;
};

// The sizes are shared by every object and have no lock, so set them while no Read is running.
void ParallelUnpacking::SetStretchSizes(size_t least, size_t most) {
    LeastStretch = least;
    LongestStretch = most;
}

ParallelUnpacking::ParallelUnpacking(UnpackingReader::RawRead raw, std::string_view start,
                                     std::string compression, int threadCount,
                                     UnpackingReader::Source source)
    : raw(std::move(raw)), compression(std::move(compression)), source(source), uncut(start) {
    for (int i = 0; i < threadCount; ++i) {
        try {
            // A thread may run before the constructor ends, so Work must use only members that are
            // ready by then; waitingLimit, set below, is not among them.
            threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for will do, but with none a stretch would never be
            // finished and Read would wait for ever.
            if (threads.empty()) throw;
            break;
        }
    }
    // Enough to keep every thread busy while the oldest stretch is handed out.
    waitingLimit = threads.size() + 2;
}

ParallelUnpacking::~ParallelUnpacking() {
    {
        // Set under the lock, or a thread that has just found nothing to do could miss the call
        // and sleep on, and join would hang. A thread in the midst of a stretch finishes it first.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wanted.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void ParallelUnpacking::Work() {
    for (;;) {
        std::shared_ptr<Stretch> stretch;
        {
            std::unique_lock lock(mutex);
            wanted.wait(lock, [&] { return stopping || !todo.empty(); });
            if (stopping) return;
            stretch = std::move(todo.front());
            todo.pop_front();
            if (!spareTexts.empty()) {
                stretch->text = std::move(spareTexts.back());
                spareTexts.pop_back();
            }
        }
        size_t at = 0;
        // Feeds the reader from memory. Once raw is used up it returns 0, so the end of the
        // stretch looks like the end of a file.
        UnpackingReader reader([&](char* buffer, size_t size) {
            const size_t taken = std::min(size, stretch->raw.size() - at);
            std::memcpy(buffer, stretch->raw.data() + at, taken);
            at += taken;
            return static_cast<long>(taken);
        });
        bool whole = false;
        try {
            for (;;) {
                const size_t filled = stretch->text.size();
                stretch->text.resize(filled + TextStep);
                const long got = reader.Read(stretch->text.data() + filled, TextStep);
                stretch->text.resize(filled + static_cast<size_t>(std::max(got, 0L)));
                if (got <= 0) {
                    // A quiet end is not enough: bytes left over or another compression also mean
                    // that the stretch is not made of whole members.
                    whole = got == 0 && reader.Trailing().empty() &&
                            reader.Compression() == compression;
                    break;
                }
            }
        } catch (const std::bad_alloc&) {
            // The reader that goes on alone tries again, with the memory this one held.
        }
        // The swap gives the memory back, which clear() need not do. The partial text is dropped
        // because the lone reader unpacks this stretch again from its first byte.
        if (!whole) std::string().swap(stretch->text);
        {
            std::lock_guard lock(mutex);
            stretch->whole = whole;
            stretch->finished = true;
        }
        done.notify_all();
    }
}

bool ParallelUnpacking::ReadRaw() {
    const size_t filled = uncut.size();
    uncut.resize(filled + RawStep);
    const long got = raw(uncut.data() + filled, RawStep);
    uncut.resize(filled + static_cast<size_t>(std::max(got, 0L)));
    if (got < 0) rawErrno = errno;
    // Set after a failure as well as at the end, so that raw is not called again; rawErrno tells
    // the two apart.
    if (got <= 0) rawEnded = true;
    return got > 0;
}

void ParallelUnpacking::CutStretches() {
    // No cut is sought before this offset, so every stretch but the last has at least LeastStretch
    // bytes. When 3 MiB hold no cut, the next search starts at 3145728 - 16 = 3145712 and does not
    // scan the rest again.
    size_t searchFrom = LeastStretch;
    while (!tooLong && inOrder.size() < waitingLimit && !(rawEnded && uncut.empty())) {
        size_t cut = searchFrom < uncut.size()
                         ? UnpackingReader::FindMemberStart(compression, uncut, searchFrom)
                         : std::string::npos;
        // A signature may begin in the last bytes read, to be seen whole after the next read.
        searchFrom = std::max(searchFrom, uncut.size() > 16 ? uncut.size() - 16 : 0);
        if (cut == std::string::npos) {
            if (!rawEnded && uncut.size() < LongestStretch) {
                ReadRaw();
                continue;
            }
            if (!rawEnded) {
                // The stretches already cut are still handed out; Read turns to the lone reader
                // only when inOrder is empty.
                tooLong = true;
                return;
            }
            cut = uncut.size();
        }
        auto stretch = std::make_shared<Stretch>();
        stretch->raw = uncut.substr(0, cut);
        uncut.erase(0, cut);
        searchFrom = LeastStretch;
        inOrder.push_back(stretch);
        {
            std::lock_guard lock(mutex);
            todo.push_back(std::move(stretch));
        }
        wanted.notify_one();
    }
}

void ParallelUnpacking::GoOnAlone(std::string held) {
    {
        // The stretches after the one that failed are not wanted.
        std::lock_guard lock(mutex);
        todo.clear();
    }
    // Copied, not moved: a thread may still be reading the raw bytes of a later stretch. The order
    // must be that of the file: the failed stretch, those after it, then uncut.
    for (const auto& stretch : inOrder) held += stretch->raw;
    inOrder.clear();
    held += uncut;
    std::string().swap(uncut);
    alone = std::make_unique<UnpackingReader>(
        [this, held = std::move(held), at = size_t{0}](char* buffer, size_t size) mutable {
            if (at < held.size()) {
                const size_t taken = std::min(size, held.size() - at);
                std::memcpy(buffer, held.data() + at, taken);
                at += taken;
                return static_cast<long>(taken);
            }
            // Comes after all held bytes, so that the text before the failure is still handed out.
            if (rawErrno != 0) {
                errno = rawErrno;
                return -1L;
            }
            return rawEnded ? 0L : raw(buffer, size);
        },
        source);
}

long ParallelUnpacking::Read(char* buffer, size_t size) {
    for (;;) {
        // A whole stretch with no text falls through to the next one here; returning 0 for it
        // would end the file too early.
        if (current && handedOut < current->text.size()) {
            const size_t taken = std::min(size, current->text.size() - handedOut);
            std::memcpy(buffer, current->text.data() + handedOut, taken);
            handedOut += taken;
            return static_cast<long>(taken);
        }
        if (current) {
            // Its buffer is kept for a stretch to come, so that memory is not mapped afresh.
            std::lock_guard lock(mutex);
            current->text.clear();
            spareTexts.push_back(std::move(current->text));
            current.reset();
        }
        if (alone) return alone->Read(buffer, size);
        CutStretches();
        if (inOrder.empty()) {
            // A read that failed at a member's end is said by the reader that goes on.
            if (!tooLong && rawErrno == 0) return 0;
            GoOnAlone({});
            continue;
        }
        std::shared_ptr<Stretch> next = std::move(inOrder.front());
        inOrder.pop_front();
        {
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return next->finished; });
        }
        if (next->whole) {
            current = std::move(next);
            handedOut = 0;
        } else {
            // Moving raw is allowed here, as the thread has finished with this stretch.
            GoOnAlone(std::move(next->raw));
        }
    }
}

// Stretches unpacked on the threads are handed out only when faultless, so there is something to
// say only once the lone reader exists.
const std::string& ParallelUnpacking::Problem() const {
    return alone ? alone->Problem() : nothingSaid;
}

const std::string& ParallelUnpacking::Trailing() const {
    return alone ? alone->Trailing() : nothingSaid;
}

bool ParallelUnpacking::TrailingZerosOnly() const {
    return alone && alone->TrailingZerosOnly();
}
