// Whether the first bytes of a file look like PGN at all, so that a program or a picture
// opened by mistake is refused with a word instead of shown as games of garbage.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How much of a file's start is looked at.
inline constexpr size_t PgnLookSample = 64 * 1024;

enum class PgnLook {
    Pgn,
    // A NUL byte outside comments before any tag pair or move, that is not padding at the
    // text's end. A stray NUL after the games have begun is the file's own business.
    Binary,
    // Neither a tag pair nor a move.
    NoChess,
};

// start is the file's first bytes (PgnLookSample or the whole file when shorter). A text of
// blanks alone is Pgn: it holds no games, which the reading says in its own words.
PgnLook LookOfPgn(std::string_view start);

// The look of a file's start while it is still being read, once the bytes read so far tell it:
// none while bytes still to come could change it. ended says that start is the whole file.
// From PgnLookSample bytes on it is LookOfPgn of the first PgnLookSample.
std::optional<PgnLook> LookSoFar(std::string_view start, bool ended);

// The look told from a file's first bytes as they are read, in pieces of any size: a pipe's
// writer may hand them over a byte at a time. The start is judged again each time it has
// doubled, so that judging costs at most twice the sample's length.
class StartLooker {
  public:
    // Takes the next bytes read; the look, once they tell it. Bytes after that are not kept.
    std::optional<PgnLook> Add(std::string_view bytes);
    // At the end of the file: the look of all that was read.
    PgnLook AtEnd();
    // The bytes kept: the start of the file, up to where the look was told.
    const std::string& Start() const { return start_; }

  private:
    std::string start_;
    size_t judged_ = 0; // the length of the start when it was last judged
    std::optional<PgnLook> look_;
};
