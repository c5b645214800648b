// The clocks and the evaluation that the comments of a game's moves carry as [%clk] and
// [%eval] commands, in words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MoveLine;

class MoveClocks {
  public:
    MoveClocks() = default;
    // Reads the comments that stand behind each move of the main line, outside variations.
    // A game set up with Black to move has Black's move at odd half-moves.
    MoveClocks(std::string_view movetext, const MoveLine& mainLine, bool blackMovesFirst);

    // After half-move k, when its move carries a clock or an evaluation: each side's clock as
    // last given and the move's evaluation, as in "White 4:52 · Black 4:40 · +0.31"; else
    // empty.
    std::string Describe(int halfMove) const;

  private:
    struct Notes {
        std::string clock;
        std::string evaluation;
    };
    std::vector<Notes> notes_; // by half-move; 0 is the start position
    bool blackMovesFirst_ = false;
};

// "0:04:58" as "4:58", "1:02:03" as it is.
std::string ClockInWords(std::string_view clock);
// "0.31" as "+0.31", "-1.5" as "-1.50", "#3" as it is.
std::string EvaluationInWords(std::string_view evaluation);
