/*
 * Reads a file on a background thread and queues its text in a few pieces, which Next hands out in
 * file order. One condition variable serves both sides, the reader waiting for room and the caller
 * for a piece, so each change wakes all waiters.
 */
#include "text_ahead.h"

#include "filereader.h"
#include "gamesplitter.h"

#include <cerrno>
#include <cstring>

namespace {

// Pieces of a block each; enough to keep the splitting busy, little enough to keep memory low.
constexpr size_t PiecesAhead = 4;

} // namespace

TextAhead::TextAhead(const std::string& path) : reader([this, path] { Read(path); }) {}

TextAhead::~TextAhead() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    reader.join();
}

void TextAhead::Read(const std::string& path) {
    PgnTextReader text;
    uint64_t bytesRead = 0;
    errno = 0;
    const bool read = ReadFileInBlocks(path, [&](std::string_view block) {
        bytesRead += block.size();
        Push({std::string(text.Read(block)), bytesRead});
    });
    if (read) Push({std::string(text.Finish()), bytesRead});
    std::lock_guard lock(mutex);
    // Set before finished and under the same lock, so a caller that has seen Next return false can
    // read it without locking.
    if (!read) readError = errno != 0 ? std::strerror(errno) : "read error";
    finished = true;
    changed.notify_all();
}

void TextAhead::Push(Piece piece) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return stopping || pieces.size() < PiecesAhead; });
    // Dropping the piece instead of waiting for room keeps the join in the destructor from hanging
    // on a full queue.
    if (stopping) return;
    pieces.push_back(std::move(piece));
    changed.notify_all();
}

bool TextAhead::Next(std::string& text, uint64_t& bytesRead) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return finished || !pieces.empty(); });
    if (pieces.empty()) return false;
    text = std::move(pieces.front().text);
    bytesRead = pieces.front().bytesRead;
    pieces.pop_front();
    changed.notify_all();
    return true;
}
