// What a game's text may write otherwise than standard notation has it, and is read all the
// same, as other chess programs read it: moves in loose spellings, null moves in variations,
// "e.p." behind an en passant capture, and results such as "1/2".
#pragma once

#include <string>
#include <string_view>

#include "zubmain.h"

// How the moves of a line are read.
struct MoveReading {
    bool chess960 = false;
    bool nullMoves = false; // a variation may pass the move ("--", "Z0"); the main line not
    bool loose = true;      // false: the standard reading alone
};

enum class MadeAs { NotMade, Standard, Loose, NullMove };

// Makes the move that text names: by the standard reading or, where that refuses it, read
// loosely (loose_move_text.h). When standard is given, a move that is made but written
// otherwise than standard algebraic notation is told as Loose and its standard form written
// to standard; without it, only what the standard reading refuses is Loose.
MadeAs MakeGameMove(Position& position, std::string_view text, const MoveReading& reading,
                    std::string* standard = nullptr);

// The same, keeping the half-move clock: 0 after a capture or a pawn move, else one more.
MadeAs MakeMoveCountingClock(Position& position, std::string_view text, int& halfMoveClock,
                             const MoveReading& reading, std::string* standard = nullptr);

// A token of "e.p." or "ep" written behind an en passant capture: "ep", "e" and "p" (the full
// stops cut it in two).
bool IsEnPassantMark(std::string_view token);
// Whether a move token may be an en passant capture that such a mark follows: one that ends
// on the third or the sixth rank.
bool MayBeEnPassantCapture(std::string_view token);

// A result written otherwise: "1/2", "½-½", "½", "1:0", "0:1"; and its standard form, empty
// for any other token.
std::string_view StandardResultOf(std::string_view token);

// A text of a game read although written otherwise than standard, as --strict names it.
struct NonStandardText {
    enum class Kind { MoveText, NullMove, Result, CastlingRights };
    Kind kind = Kind::MoveText;
    int halfMove = 0; // the half-move it belongs to, 0 for the set-up position
    size_t at = 0;    // where it begins in the movetext
    std::string written, standard;
};

// "Non-standard move text at move 23: b8Q (b8=Q)", the move number given.
std::string DescribeNonStandard(const NonStandardText& text, int moveNumber);
