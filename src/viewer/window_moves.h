// The window's moves of the user's own: moves taken on the board go into the game shown as
// the lines the user adds, and games come from the clipboard, a new board, or go out as PGN.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game_edits.h"

class BoardInput;
class TKovWindow;

class WindowMoves {
  public:
    explicit WindowMoves(TKovWindow& window);
    ~WindowMoves();
    // Once the window is made: moves are taken on its board from then on.
    void WatchBoard();

    // Edit → Paste Game: the clipboard's games as a collection of no name; Paste Position:
    // its FEN as one game from there; File → New Board: one game from the start.
    void PasteGame();
    void PastePosition();
    void NewBoard();
    // Takes the games of text, as Paste Game takes the clipboard's; false, with a message
    // and nothing changed, when it holds none.
    bool ShowGamesOf(std::string_view text);
    bool ShowPositionOf(std::string_view fen);
    // File → Export Game: the current game with the user's lines, as PGN, to a file named
    // in the dialog; to path without the dialog. Returns whether it was written.
    void ExportGame();
    // Delete: the user's moves from the current one on, after a question for more than one.
    void DeleteLine();

    // Before the games held give way to others, or the program ends: whether the user's lines
    // may go, asking to export them first (Yes), to let them go (No) or to stay (Cancel). Asks
    // only about lines changed since they were exported or let go.
    bool MayLeave();
    // Writes the games with their lines as PGN to path; returns whether it was written.
    bool ExportGamesTo(const std::vector<int>& games, const std::string& path);

    // Plays move, a legal move of the position shown, where the cursor stands.
    bool Play(const LegalMove& move);
    // The user's lines of game number game, none before the user added any.
    const GameEdits* EditsOf(int game) const;
    BoardInput& Input() { return *input_; }

  private:
    GameEdits& EditsFor(int game);
    LinePlace CursorPlace() const;
    // The games that hold lines of the user's, in order; those changed since their export.
    std::vector<int> GamesWithOwnLines() const;
    std::vector<int> GamesNotExported() const;
    // Asks for a file and writes games to it; false when the user cancelled or it failed.
    bool ExportWithDialog(const std::vector<int>& games);
    // Puts text in the store in place of the file, as a collection called name, unless the
    // user keeps the lines added.
    bool ShowCollection(std::string_view text, const std::string& name);

    TKovWindow& window_;
    // By game number; only those that the store holds replaced are current.
    std::map<int, GameEdits> edits_;
    std::set<int> unexported_;
    std::unique_ptr<BoardInput> input_;
};
