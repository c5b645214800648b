// A file's text read on until its first bytes tell whether it is PGN at all, then handed out
// from its start, so that nothing of a program or a picture is checked as games.
#pragma once

#include <cstddef>
#include <optional>

#include "pgn_look.h"
#include "read_ahead.h"

class LookedAtText {
  public:
    explicit LookedAtText(ReadAhead::Source read) : read_(std::move(read)) {}

    // Reads the start until it tells the file's look, which a PGN file does at its first tag
    // pair or move. None when a read fails first; Read hands out that failure in turn.
    std::optional<PgnLook> Look();
    // As read(2) does: the bytes looked at, then the rest of the text.
    long Read(char* buffer, size_t size);

  private:
    ReadAhead::Source read_;
    StartLooker looker_;
    size_t handedOut_ = 0;
    bool failed_ = false;
};
