// The game score as the text pane shows it, and where each of its moves stands in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct VariationTree;

// A move of the shown score: the main line's or a variation's.
struct ScoreMove {
    size_t from = 0; // the move as written, signs included, in the shown text: from..to
    size_t to = 0;
    size_t line = 0; // the line in the variation tree; 0 for the main line
    size_t move = 0; // the move in its line, from 0
    int halfMove = 0; // the game's half-move index of the move: odd for White

    bool InVariation() const { return line != 0; }
};

// Past this many bytes a text is cut for the pane: laying out more would hold the window for
// seconds at every step.
inline constexpr size_t LongestShownText = 256 * 1024;

// Cuts text to LongestShownText at a line end where there is one, saying how much more there
// is; a shorter text stays as it is.
void CutForPane(std::string& text);

// The movetext with CR LF line ends, in UTF-8 (a text that is not UTF-8 is read as Latin-1),
// the glyphs outside comments written as their signs, without the embedded commands of its
// comments, and with its lines broken at blanks to 80 characters; cut for the pane, without
// the moves past the cut.
class ShownScore {
  public:
    ShownScore() = default;
    ShownScore(std::string_view movetext, const VariationTree& tree);
    // A text that stands in place of a score, with no moves.
    static ShownScore Notice(std::string text) {
        ShownScore notice;
        notice.text_ = std::move(text);
        return notice;
    }

    const std::string& Text() const { return text_; }
    // Every move, main line and variations, in the order of the text.
    const std::vector<ScoreMove>& Moves() const { return moves_; }
    // The main line's move of half-move k; none at the start or past the last move.
    const ScoreMove* MainLineMove(int halfMove) const;
    // The move of a line of the variation tree, by its index in the line; none if it has none.
    const ScoreMove* LineMove(size_t line, size_t move) const;
    // The move whose written text holds the byte at offset of the shown text, or none.
    const ScoreMove* MoveAt(size_t offset) const;
    // Where a byte of the movetext stands in the shown text.
    size_t ShownOffset(size_t movetextOffset) const;

  private:
    std::string text_;
    std::vector<size_t> shownAt_; // by byte of the movetext, and one for its end
    std::vector<ScoreMove> moves_;
    std::vector<size_t> mainLine_; // indexes into moves_, by half-move from 1
};
