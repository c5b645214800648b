// Reading a PGN file as text on a thread of its own, a few blocks ahead of its splitting.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// With the reading off its hands, the thread that splits the file into games, which all the
// checking threads wait on, only splits.
class TextAhead {
  public:
    explicit TextAhead(const std::string& path);
    ~TextAhead();
    TextAhead(const TextAhead&) = delete;
    TextAhead& operator=(const TextAhead&) = delete;

    // The next piece of the file's text, and how many of its bytes have been read with it;
    // false once the file has been read to its end or to a failure.
    bool Next(std::string& text, uint64_t& bytesRead);
    // After Next has said false: why the file could not be read to its end, or empty.
    const std::string& ReadError() const { return readError; }

  private:
    struct Piece {
        std::string text;
        uint64_t bytesRead;
    };

    void Read(const std::string& path);
    void Push(Piece piece);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Piece> pieces;
    bool finished = false;
    bool stopping = false;
    std::string readError;
    std::thread reader;
};
