/*
 * Brings games into the window's store from the clipboard or a blank board, records the user's own
 * moves in them and writes them out as PGN. A move from the board reaches Play, which enters it in
 * that game's GameEdits, hands the resulting movetext to the store and only then moves the cursor
 * to the new place. edits_ and unexported_ are both keyed by game number, so ShowCollection
 * empties them whenever other games take those numbers. Before that it asks MayLeave, which may
 * lead through the export dialog and can call the change off.
 */
#include "window_moves.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "board_input.h"
#include "command_ids.h"
#include "game_list_window.h"
#include "kovarin.h"
#include "pape.h"
#include "pgn_writer.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/system.h"

namespace {

// Stops after the last tag without the blank line that ends the tag section, so that
// ShowPositionOf can append tags of its own first.
constexpr std::string_view NewGameTags = "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n"
                                         "[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n"
                                         "[Result \"*\"]\n";

// Whether store holds anything a player would call a game: tag pairs, or a move that can be
// made. Any text at all cuts into games.
bool HoldsGames(const pgnDataMan& store) {
    // Games are numbered from 1, and the first that qualifies settles the answer.
    for (int i = 1; i <= store.GetGameCount(); ++i) {
        if (store.GetpGame(i) != store.GetpHeader(i)) return true;
        ParseAndPlayEngine engine;
        engine.Reset(store.GetpGame(i), store.GetGameStart(i));
        if (CountMoves(engine.GetSourceText()).halfMoves > 1 && engine.SetPositionToMove(1) == 0)
            return true;
    }
    return false;
}

// Compares device and inode rather than names, so a link or another spelling of the path still
// matches. A name that does not exist yet gives false.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

WindowMoves::WindowMoves(TKovWindow& window) : window_(window) {
    window.Responses.OnCommand(PasteGameCommand, this, &WindowMoves::PasteGame);
    window.Responses.OnCommand(PastePositionCommand, this, &WindowMoves::PastePosition);
    window.Responses.OnCommand(NewBoardCommand, this, &WindowMoves::NewBoard);
    window.Responses.OnCommand(ExportGameCommand, this, &WindowMoves::ExportGame);
    window.Responses.OnCommand(DeleteLineCommand, this, &WindowMoves::DeleteLine);
}

// Defined here, where BoardInput is a complete type, as the unique_ptr needs to destroy it; the
// header only declares the class.
WindowMoves::~WindowMoves() = default;

// Input() dereferences input_, which is null until this has run.
void WindowMoves::WatchBoard() {
    input_ = std::make_unique<BoardInput>(window_, window_.cursor_, *this);
}

void WindowMoves::PasteGame() {
    ShowGamesOf(GetClipboardText().value_or(""));
}

void WindowMoves::PastePosition() {
    ShowPositionOf(GetClipboardText().value_or(""));
}

// The text is cut up in a store of its own first, so that a refusal leaves the window's games,
// cursor and edits untouched. False also comes back when the user chooses to stay with the present
// games.
bool WindowMoves::ShowGamesOf(std::string_view text) {
    pgnDataMan trial;
    trial.LoadText(text);
    if (!HoldsGames(trial)) {
        window_.MessageBox("The clipboard holds no game in PGN.\nNothing was changed.",
                           "Paste Game", MbOk | MbIconExclamation);
        return false;
    }
    return ShowCollection(text, trial.GetGameCount() == 1 ? "pasted game" : "pasted games");
}

bool WindowMoves::ShowPositionOf(std::string_view text) {
    // Only the ends are trimmed. Text of nothing but blanks finds no start and becomes an empty
    // string, refused below.
    const size_t from = text.find_first_not_of(" \t\r\n");
    const size_t to = text.find_last_not_of(" \t\r\n");
    const std::string fen(from == std::string_view::npos ? "" : text.substr(from, to - from + 1));
    // Castling rooks named by their files, or standing elsewhere than in the corners, read
    // as Chess960.
    FenPosition position;
    const bool standardLoses =
        ReadFen(fen, false, position) != FenFault::None || !position.castlingWritten.empty();
    // Chess960 needs both: the standard reading falls short and the other succeeds. A text that
    // fails both ways stays standard, and the reading below then refuses it.
    const bool chess960 = standardLoses && ReadFen(fen, true, position) == FenFault::None;
    // A newline still inside after the trim means several lines, refused whatever ReadFen makes of
    // them.
    if (fen.empty() || fen.find('\n') != std::string::npos ||
        ReadFen(fen, chess960, position) != FenFault::None) {
        window_.MessageBox("The clipboard holds no position in FEN.\nNothing was changed.",
                           "Paste Position", MbOk | MbIconExclamation);
        return false;
    }
    std::string game(NewGameTags);
    if (chess960) game += "[Variant \"Chess960\"]\n";
    // PGN wants SetUp "1" beside a FEN tag. The lone * after the blank line is the whole movetext:
    // a game with no moves yet and no result.
    game += "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n*\n";
    return ShowCollection(game, "pasted position");
}

void WindowMoves::NewBoard() {
    ShowCollection(std::string(NewGameTags) + "\n*\n", "new board");
}

// The order matters: the question comes first, while nothing has changed; the cursor and the game
// list hear of the change before the store loads; the edits are cleared before ShowFile shows the
// new games, whose numbers start at 1 again and would otherwise meet the old entries.
bool WindowMoves::ShowCollection(std::string_view text, const std::string& name) {
    if (!MayLeave()) return false;
    TKovWindow& w = window_;
    w.cursor_.StoreChanging();
    if (w.gameList_) w.gameList_->StoreChanging();
    w.store_.LoadText(text);
    if (w.gameList_) w.gameList_->StoreChanged();
    edits_.clear();
    unexported_.clear();
    w.fileName_ = "*.pgn";
    // With no file behind the collection, ExportWithDialog has no source to protect and skips its
    // SameFile test.
    w.fileChosen_ = false;
    w.cursor_.ShowFile();
    w.SetCaption("Tolvar  [" + name + "]");
    return true;
}

LinePlace WindowMoves::CursorPlace() const {
    const GameCursor& cursor = window_.cursor_;
    return cursor.InVariation() ? cursor.Place() : LinePlace{0, cursor.HalfMove()};
}

// Makes the entry when there is none, so callers that only want to know use EditsOf. A game merely
// stepped through gets an entry without being replaced in the store, and that entry is built
// afresh at the next call.
GameEdits& WindowMoves::EditsFor(int game) {
    const pgnDataMan& store = window_.store_;
    auto found = edits_.find(game);
    // A load since they were made leaves the store's game as the file has it.
    if (found == edits_.end() || !store.IsReplaced(game))
        found =
            edits_.insert_or_assign(game, GameEdits(store.GetpGame(game), store.GetGameStart(game)))
                .first;
    return found->second;
}

const GameEdits* WindowMoves::EditsOf(int game) const {
    const auto found = edits_.find(game);
    if (found == edits_.end() || !window_.store_.IsReplaced(game)) return nullptr;
    return &found->second;
}

bool WindowMoves::Play(const LegalMove& move) {
    GameCursor& cursor = window_.cursor_;
    const int game = cursor.Game();
    // A game held as its tags alone has no movetext to take the move.
    if (!cursor.HasFile() || window_.scanRunning_ || window_.store_.IsCutShort(game)) return false;
    GameEdits& edits = EditsFor(game);
    const std::optional<PlacedMove> placed = edits.Play(CursorPlace(), move);
    if (!placed) return false;
    // The move was already there to follow: the text is unchanged, so neither the store nor
    // unexported_ is touched.
    if (placed->placement == MovePlacement::SteppedOn) {
        cursor.ShowPlace(placed->place);
    } else {
        unexported_.insert(game);
        // The store takes the new text before the cursor is told, because placed->place counts in
        // the new lines.
        window_.store_.ReplaceMovetext(game, edits.Movetext());
        cursor.GameTextChanged(placed->place);
    }
    return true;
}

void WindowMoves::DeleteLine() {
    GameCursor& cursor = window_.cursor_;
    // EditsOf is asked first so that a game without lines of the user's does not get an entry from
    // EditsFor.
    if (!cursor.HasFile() || !EditsOf(cursor.Game())) return;
    GameEdits& edits = EditsFor(cursor.Game());
    const LinePlace place = CursorPlace();
    const int moves = edits.MovesToDelete(place);
    if (moves == 0) return;
    if (moves > 1 && window_.MessageBox("Delete the " + std::to_string(moves) +
                                            " moves of your line from this move on?",
                                        "Delete Line", MbYesNo | MbIconExclamation) != IdYes)
        return;
    const std::optional<LinePlace> back = edits.Delete(place);
    if (!back) return;
    // A deletion counts as a change too, since an earlier export still has the line. If no own
    // lines remain, GamesNotExported leaves the game out all the same.
    unexported_.insert(cursor.Game());
    window_.store_.ReplaceMovetext(cursor.Game(), edits.Movetext());
    cursor.GameTextChanged(*back);
}

void WindowMoves::ExportGame() {
    if (window_.cursor_.HasFile()) ExportWithDialog({window_.cursor_.Game()});
}

bool WindowMoves::ExportWithDialog(const std::vector<int>& games) {
    std::string target = "*.pgn";
    TFileDialog dialog(&window_, TFileDialogKind::SaveAs, target, window_.dialogFolder_);
    if (window_.ExecDialog(dialog) != IdOk) return false;
    // Tested before the question about replacing, so that agreeing to replace cannot overwrite the
    // file the games were read from.
    if (window_.fileChosen_ && SameFile(window_.fileName_, target)) {
        window_.MessageBox("The game is not written onto the file it comes from.\nChoose "
                           "another name.",
                           "Export Game", MbOk | MbIconExclamation);
        return false;
    }
    if (std::filesystem::exists(target) &&
        window_.MessageBox(target + " already exists.\nDo you want to replace it?", "Export Game",
                           MbYesNo | MbIconExclamation) != IdYes)
        return false;
    if (ExportGamesTo(games, target)) return true;
    window_.MessageBox("Unable to write the file\n" + target, "Export Game", MbOk);
    return false;
}

// The whole text is put together before the file is opened, so a game without a header ends the
// export with an existing file still as it was.
bool WindowMoves::ExportGamesTo(const std::vector<int>& games, const std::string& path) {
    const pgnDataMan& store = window_.store_;
    std::string text;
    for (int game : games) {
        if (!store.GetpHeader(game)) return false;
        if (!text.empty()) text += '\n';
        text += WritePgnGame(store.GetpHeader(game), store.GetpGame(game));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, because buffered output may fail only when it is flushed. The games
    // count as exported only after that.
    out.close();
    if (!out) return false;
    for (int game : games) unexported_.erase(game);
    return true;
}

// Ascending by game number, as the map keeps them; MayLeave exports them in this order.
std::vector<int> WindowMoves::GamesWithOwnLines() const {
    std::vector<int> games;
    for (const auto& [game, edits] : edits_)
        if (edits.HasOwnLines() && window_.store_.IsReplaced(game)) games.push_back(game);
    return games;
}

std::vector<int> WindowMoves::GamesNotExported() const {
    std::vector<int> games;
    for (int game : GamesWithOwnLines())
        if (unexported_.contains(game)) games.push_back(game);
    return games;
}

// Changed games decide whether to ask, but the question and the export cover every game with own
// lines. If games 2 and 5 have lines and only 5 changed since its export, the message speaks of 2
// games and both go into the one file.
bool WindowMoves::MayLeave() {
    if (GamesNotExported().empty()) return true;
    const std::vector<int> games = GamesWithOwnLines();
    const std::string which = games.size() == 1 ? "game " + std::to_string(games.front())
                                                : std::to_string(games.size()) + " games";
    switch (window_.MessageBox("The lines you added to " + which +
                                   " are not kept in any file.\nExport them first? (No lets "
                                   "them go.)",
                               "Lines of Your Own", MbYesNoCancel | MbIconExclamation)) {
    case IdYes:
        // A cancelled or failed export gives false, so the games stay.
        return ExportWithDialog(games);
    case IdNo:
        // Let go once: they are not asked about again.
        unexported_.clear();
        return true;
    // Cancel, or any answer but Yes and No, keeps everything as it is.
    default:
        return false;
    }
}
