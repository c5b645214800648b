/*
 * Keeps the words of the key help as one constant table and hands it out as a span. Nothing here
 * handles a key: a change to what a key does has to be repeated in these words by hand.
 */
#include "key_help.h"

namespace {

// The help dialog shows the rows in this order. A row of two strings leaves classic at nullptr,
// which the dialog shows as "the same"; a third string is needed only where Classic Keys differ,
// as "nothing" for Ctrl+Down. Where a row joins several keys, their effects follow in the same
// order: "Ctrl+O, Ctrl+S" goes with "open a file, save a copy".
constexpr KeyHelp Table[] = {
    {"Right", "one half-move forward; at a move with variations, offers the choice",
     "the next game, at the half-move chosen before"},
    {"Left", "one half-move back; at a variation's first move, back where it branched",
     "the previous game, likewise"},
    {"Down", "one half-move forward, along the line shown"},
    {"Up", "one half-move back"},
    {"Up, Down (choice open)", "choose among the moves offered", "no choice is offered"},
    {"Right, Enter (choice open)", "play the move chosen", "no choice is offered"},
    {"Escape (choice open)", "close the choice", "no choice is offered"},
    {"Ctrl+Down", "the next game, at the half-move chosen before", "nothing"},
    {"Ctrl+Up", "the previous game, likewise", "nothing"},
    {"Page Down, Page Up", "ten half-moves forward, back"},
    {"End, Home", "the last half-move, the start position"},
    {"Enter", "the next game after its first two half-moves, as the Next Game button"},
    {"T", "the position after Black's first move"},
    {"R", "turn the board, as the Reverse button"},
    {"Escape", "inside a variation: back to the main line"},
    {"Ctrl+Plus, Ctrl+Minus", "larger, smaller text in the score, the tags and the labels"},
    {"Ctrl+O, Ctrl+S", "open a file, save a copy"},
    {"Ctrl+C, Ctrl+Shift+C", "copy the game (or the text selected in the score), the position"},
    {"Ctrl+L, Ctrl+G", "the game list beside the score, go to a game by its number"},
    {"Ctrl+V, Ctrl+Shift+V", "paste a game, a position"},
    {"Ctrl+N, Ctrl+E", "a new board, export the game"},
    {"Delete", "take out a line of one's own from the current move on"},
    {"A", "analysis on or off: the engine's evaluation and best lines of the position"},
    {"Ctrl+Alt+A", "analyse every position of the game into the evaluation graph"},
    {"Ctrl+Shift+A, Ctrl+Alt+C", "copy the analysis, the game with its evaluations"},
    {"Escape (game list)", "close the game list"},
    {"Escape (engine line shown)", "back to the position of the game"},
    {"Click on a move of the score", "go to it, also inside a variation"},
    {"Click on a move offered", "play it"},
    {"Click on a move of an engine line", "the board after it, until a key or a click on the board"},
    {"Click or drag on the evaluation graph", "go to that half-move"},
    {"Drag a piece, or click it and then a square", "play the move: along the game, or a line of one's own"},
    {"Mouse wheel over the board", "one half-move a notch, forward as it turns towards you"},
    {"Click on a bar's arrow, beside its thumb", "one step, ten steps"},
    {"Drop a file on the window", "open it"},
};

} // namespace

// The span refers to a constant that lasts as long as the program, so a caller may keep it. Its
// length comes from the array itself, and a new row needs no count changed.
std::span<const KeyHelp> KeyHelpTable() {
    return Table;
}
