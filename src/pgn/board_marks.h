// The arrows and marked squares that lichess and other tools draw on the board, written into
// a move's comment as [%cal Ge2e4,Rd1d8] and [%csl Gd4,Ye5].
#pragma once

#include <string_view>
#include <vector>

struct BoardMark {
    // 'G', 'R', 'Y' or 'B': green, red, yellow, blue.
    char colour = 'G';
    int from = 0; // squares 0..63, a1 = 0
    // The arrow's head; equal to from for a marked square.
    int to = 0;

    bool IsSquare() const { return from == to; }
    bool operator==(const BoardMark&) const = default;
};

// The marks of every [%cal] and [%csl] command of text (the inside of brace comments); a
// mark that is not a colour letter and its squares is passed over.
std::vector<BoardMark> ReadBoardMarks(std::string_view text);

// The marks of the brace comments of text that stand outside parentheses: those of a move,
// not of the variations behind it.
std::vector<BoardMark> MarksOutsideVariations(std::string_view text);
