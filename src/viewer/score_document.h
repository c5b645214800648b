// The game score as players read it: the moves of every line in the order of the text, move
// numbers as players write them ("1. e4 e5 2. Nf3", "2... Nc6" only after something
// interrupts), comments without braces or embedded commands, glyphs as signs, the result.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game_edits.h"

struct GameStart;
struct VariationTree;

struct ScoreRun {
    enum class Kind {
        MoveNumber,
        Move,    // a move of the variation tree, a target for clicks
        Glyph,   // a numeric annotation glyph as its sign
        Comment, // prose of a brace or rest-of-line comment
        Open,    // "(" of a variation
        Close,   // ")"
        Result,
        Text, // a word of the movetext that is no move of the tree
    };
    Kind kind = Kind::Text;
    std::string text; // UTF-8
    // How many variations enclose the run: 0 on the main line; for "(" and ")" the depth
    // of the line the variation stands in.
    int depth = 0;
    // For a move: its line in the variation tree and its index in that line.
    int line = -1;
    int move = -1;
    // Written against the run before it, without a blank: ")" and the glyphs that judge a
    // move, as in "e4!".
    bool joined = false;
    // Of a line the user added, not of the file.
    bool own = false;

    bool operator==(const ScoreRun&) const = default;
};

class ScoreDocument {
  public:
    ScoreDocument() = default;
    // own: where the movetext holds the lines the user added, in order.
    ScoreDocument(std::string_view movetext, const VariationTree& tree, const GameStart& start,
                  std::span<const TextRange> own = {});

    const std::vector<ScoreRun>& Runs() const { return runs_; }
    // The run of a move of the tree, or -1 when the score has none for it.
    int RunOfMove(int line, int move) const;
    // The runs as plain text, separated by blanks: what the score reads as.
    std::string PlainText() const;

  private:
    std::vector<ScoreRun> runs_;
};
