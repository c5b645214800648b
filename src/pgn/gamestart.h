// Where a game begins, as its tag section says: the standard start, a set-up position from its
// FEN tag (played by Chess960's castling rules when its Variant tag says so), or a variant
// that is not chess and is not replayed.
#pragma once

#include <string_view>

#include "fen_reader.h"

enum class GameKind {
    Standard,
    SetUp,        // from the position of its FEN tag
    BadSetUp,     // its FEN tag gives no position
    OtherVariant, // its Variant tag names something other than chess or Chess960
};

struct GameStart {
    GameKind kind = GameKind::Standard;
    bool chess960 = false;
    // The position the replay begins from, with the move counters of the FEN. For a bad set-up
    // an empty board; for another variant the standard start.
    FenPosition setUp;
    FenFault fault = FenFault::None;

    // Whether the moves are replayed at all.
    bool Playable() const { return kind == GameKind::Standard || kind == GameKind::SetUp; }
    // The move number of half-move k (k >= 1) as the game counts it, and whether it is White's;
    // for k = 0, the number of the move before the start.
    int MoveNumberOf(int halfMove) const {
        return setUp.fullMoveNumber + (halfMove + BlackFirst() + 1) / 2 - 1;
    }
    bool IsWhiteMove(int halfMove) const { return (halfMove + BlackFirst()) % 2 == 1; }
    int BlackFirst() const { return setUp.position.tomove == 2 ? 1 : 0; }
};

// The standard start of a game of chess.
const GameStart& StandardStart();

// Reads the tag section at the start of a game's text; the movetext is not looked at.
GameStart ReadGameStart(std::string_view gameText);
// The same for the tag section alone, when the caller has found where it ends.
GameStart ReadTagSectionStart(std::string_view section);
