#include "game_cursor.h"

#include <bit>

#include "dataman.h"
#include "fen_writer.h"
#include "token_cut.h"

namespace {

// The one square of a set of one, else the lowest; -1 for none.
int SquareOf(uint64_t squares) {
    return squares ? std::countr_zero(squares) : -1;
}

} // namespace

MoveSquares MoveBetween(const Position& before, const Position& after) {
    const int mover = before.tomove;
    // A castling moves two pieces; the king's move names it.
    constexpr int King = 6;
    uint64_t left = before.piecesOn[mover][King] & ~after.piecesOn[mover][King];
    uint64_t reached = after.piecesOn[mover][King] & ~before.piecesOn[mover][King];
    if (!left) {
        left = before.piecesOn[mover][0] & ~after.piecesOn[mover][0];
        reached = after.piecesOn[mover][0] & ~before.piecesOn[mover][0];
    }
    if (!left || !reached) return {};
    return {SquareOf(left), SquareOf(reached)};
}

GameCursor::GameCursor(const pgnDataMan& store) : store_(store) {}

void GameCursor::AddObserver(CursorObserver& observer) {
    observers_.push_back(&observer);
}

void GameCursor::RemoveObserver(CursorObserver& observer) {
    std::erase(observers_, &observer);
}

void GameCursor::Notify(CursorChange what) {
    // An offer of moves holds only for the position it was made at.
    if (choice_.IsOpen() && (Touches(what, CursorChange::Game) ||
                             Touches(what, CursorChange::Position))) {
        choice_ = {};
        what = what | CursorChange::Choice;
    }
    for (CursorObserver* observer : observers_) observer->CursorChanged(what);
}

void GameCursor::NotifyMoving() {
    for (CursorObserver* observer : observers_) observer->CursorMoving();
}

void GameCursor::StoreChanging() {
    NotifyMoving();
    for (CursorObserver* observer : observers_) observer->StoreChanging();
    // The engine and the lines point into the text of a game that the load frees.
    engine_.Reset(nullptr);
    lines_ = {};
    place_ = {};
}

void GameCursor::ShowFile() {
    keptHalfMove_ = 0;
    games_ = {1, store_.GetGameCount()};
    game_ = 1;
    ShowCurrentGame();
}

void GameCursor::ShowNoFile() {
    keptHalfMove_ = -1;
    failedHalfMove_ = 0;
    countStop_ = 0;
    engine_.Reset(nullptr);
    lines_ = {};
    place_ = {};
    lastMove_ = {};
    named_ = {};
    // As a scroll bar is made.
    games_ = {};
    game_ = 0;
    halfMoves_ = {};
    halfMove_ = 0;
    Notify(CursorChange::Game | CursorChange::Position | CursorChange::Numbers);
}

void GameCursor::GoToHalfMove(int halfMove) {
    halfMove_ = halfMoves_.Clamp(halfMove);
    if (!HasFile()) return Notify(CursorChange::Numbers);
    ShowMainLine();
}

void GameCursor::MoveBy(int halfMoves) {
    GoToHalfMove(halfMove_ + halfMoves);
}

void GameCursor::GoToFirst() {
    GoToHalfMove(halfMoves_.first);
}

void GameCursor::GoToLast() {
    GoToHalfMove(halfMoves_.last);
}

void GameCursor::GoToOpeningMove() {
    GoToHalfMove(OpeningHalfMove);
}

void GameCursor::StepBack() {
    if (!InVariation()) return MoveBy(-1);
    const LinePlace before = PlaceBefore(lines_, place_);
    if (before.InVariation()) return ShowPlace(before);
    GoToHalfMove(before.played);
}

void GameCursor::StepOn() {
    if (!InVariation()) return MoveBy(1);
    const MoveLine& line = lines_.lines[static_cast<size_t>(place_.line)];
    // A move that cannot be made ends the way on, as the end of the variation does.
    const bool atEnd = variationStopped_ || place_.played >= static_cast<int>(line.moves.size());
    ShowPlace({place_.line, atEnd ? place_.played : place_.played + 1});
}

void GameCursor::BackToMainLine() {
    if (!InVariation()) return;
    GoToHalfMove(MainLinePlace(lines_, place_).played);
}

void GameCursor::ShowPlace(LinePlace place) {
    if (!place.InVariation()) return GoToHalfMove(place.played);
    // A game that is not shown on the board has no variations to show either.
    if (!HasFile() || !engine_.GetStart().Playable()) return;
    const LinePlace branch = MainLinePlace(lines_, place);
    NotifyMoving();
    // The move bar stands where the variation leaves the main line.
    halfMove_ = halfMoves_.Clamp(branch.played);
    if (failedHalfMove_ != 0 && branch.played >= failedHalfMove_) engine_.Reset();
    failedHalfMove_ = engine_.SetPositionToMove(branch.played);
    if (failedHalfMove_ != 0) {
        // The main line does not reach the variation: it shows where it stops.
        ReplayMainLine(true);
        return Notify(CursorChange::Position | CursorChange::Numbers);
    }
    keptHalfMove_ = branch.played;
    variationBoard_ = engine_.GetPosition();
    variationClock_ = engine_.GetHalfMoveClock();
    const PlaceReached reached =
        PlayToPlace(lines_, engine_.GetSourceText(), place, variationBoard_, variationClock_);
    place_ = reached.at;
    variationStopped_ = reached.failed;

    const MoveLine& line = lines_.lines[static_cast<size_t>(place_.line)];
    const size_t move = static_cast<size_t>(place_.played - 1);
    named_ = {line.HalfMoveOf(move), line.moves[move].Written(engine_.GetSourceText()),
              variationStopped_, {}};
    lastMove_ = {};
    if (!variationStopped_) {
        // From the position before the move: the branch's, or a shorter way along the lines.
        Position before = engine_.GetPosition();
        const LinePlace previous = PlaceBefore(lines_, place_);
        int clock = engine_.GetHalfMoveClock();
        if (previous.InVariation())
            PlayToPlace(lines_, engine_.GetSourceText(), previous, before, clock);
        lastMove_ = MoveBetween(before, variationBoard_);
    }
    Notify(CursorChange::Position | CursorChange::Numbers);
}

void GameCursor::GameTextChanged(LinePlace place) {
    if (!HasFile()) return;
    keptHalfMove_ = place.InVariation() ? halfMove_ : place.played;
    ShowCurrentGame();
    if (place.InVariation()) ShowPlace(place);
}

std::vector<LinePlace> GameCursor::NextPlaces() const {
    if (!HasFile() || !engine_.GetStart().Playable() || lines_.lines.empty()) return {};
    LinePlace here = InVariation() ? place_ : LinePlace{0, halfMove_};
    std::vector<LinePlace> places;
    if (InVariation()) {
        if (variationStopped_) return {};
        if (here.played < static_cast<int>(lines_.lines[static_cast<size_t>(here.line)].moves.size()))
            places.push_back({here.line, here.played + 1});
    } else {
        // Past a move that cannot be made the lines are not reached.
        if (failedHalfMove_ != 0 && halfMove_ >= failedHalfMove_) return {};
        if (halfMove_ < halfMoves_.last &&
            halfMove_ < static_cast<int>(lines_.MainLine().moves.size()))
            places.push_back({0, halfMove_ + 1});
    }
    // A variation's parent comes before it, so one pass finds those that open another one
    // before its first move, which stand in for the same move.
    std::vector<int> branching{here.line};
    for (size_t line = 1; line < lines_.lines.size(); ++line) {
        const MoveLine& variation = lines_.lines[line];
        if (variation.moves.empty()) continue;
        const bool fromHere = variation.parent == here.line && variation.movesBefore == here.played;
        const bool fromAnother = variation.movesBefore == 0 && variation.parent != here.line &&
                                 std::ranges::find(branching, variation.parent) != branching.end();
        if (!fromHere && !fromAnother) continue;
        branching.push_back(static_cast<int>(line));
        places.push_back({static_cast<int>(line), 1});
    }
    return places;
}

NamedMove GameCursor::MoveAt(LinePlace place) const {
    const MoveLine& line = lines_.lines[static_cast<size_t>(place.line)];
    const size_t move = static_cast<size_t>(place.played - 1);
    return {line.HalfMoveOf(move), line.moves[move].Written(engine_.GetSourceText()), false,
            {}};
}

bool GameCursor::OpenChoice() {
    std::vector<LinePlace> places = NextPlaces();
    if (places.size() < 2) return false;
    choice_ = {std::move(places), 0};
    Notify(CursorChange::Choice);
    return true;
}

void GameCursor::MoveChoice(int by) {
    if (!choice_.IsOpen()) return;
    const int last = static_cast<int>(choice_.places.size()) - 1;
    choice_.selected = static_cast<size_t>(std::clamp(static_cast<int>(choice_.selected) + by, 0, last));
    Notify(CursorChange::Choice);
}

void GameCursor::FollowChoice() {
    if (!choice_.IsOpen()) return;
    ShowPlace(choice_.places[choice_.selected]);
}

void GameCursor::CloseChoice() {
    if (!choice_.IsOpen()) return;
    choice_ = {};
    Notify(CursorChange::Choice);
}

void GameCursor::GoToGame(int game) {
    game_ = games_.Clamp(game);
    if (!HasFile()) return Notify(CursorChange::Numbers);
    ShowCurrentGame();
}

void GameCursor::MoveGameBy(int games) {
    GoToGame(game_ + games);
}

void GameCursor::GoToGameStart(int game) {
    if (HasFile()) keptHalfMove_ = 0;
    GoToGame(game);
}

void GameCursor::NextGame() {
    if (!HasFile()) return;
    const int next = game_ + 1 > store_.GetGameCount() ? 1 : game_ + 1;
    game_ = games_.Clamp(next);
    keptHalfMove_ = OpeningHalfMove;
    ShowCurrentGame();
}

void GameCursor::Turn() {
    reversed_ = !reversed_;
    Notify(CursorChange::Orientation);
}

void GameCursor::ShowCurrentGame() {
    NotifyMoving();
    engine_.Reset(store_.GetpGame(game_), store_.GetGameStart(game_));
    failedHalfMove_ = 0;
    const bool playable = engine_.GetStart().Playable();
    const MoveCount count =
        playable ? CountMoves(engine_.GetSourceText(), engine_.GetStart()) : MoveCount{};
    // The count includes the result. A count that stops at a token out of place reaches every
    // move before it, and then the token itself, which says why the game goes no further.
    countCode_ = count.code;
    countStop_ = 0;
    if (count.code == CountBadMoveNumber) countStop_ = count.halfMoves + 1;
    if (count.code == CountMovesAfterGameOver) countStop_ = count.halfMoves;
    const int lastHalfMove = countStop_ != 0 ? countStop_ : count.halfMoves - 1;
    lines_ = BuildVariationTree(engine_);
    // A game that is not replayed offers no step at all; any other at least one.
    halfMoves_ = {0, playable ? std::max(lastHalfMove, 1) : 0};
    halfMove_ = halfMoves_.Clamp(std::min(keptHalfMove_, lastHalfMove));
    // The kept half-move stays for a later, longer game.
    ReplayMainLine(false);
    Notify(CursorChange::Game | CursorChange::Position | CursorChange::Numbers);
}

void GameCursor::ShowMainLine() {
    NotifyMoving();
    ReplayMainLine(true);
    Notify(CursorChange::Position | CursorChange::Numbers);
}

void GameCursor::ReplayMainLine(bool keep) {
    place_ = {};
    // Past a move that cannot be made the engine would go on from the token after it, on a
    // position that lacks it; the replay from the start stops at that move again.
    if (failedHalfMove_ != 0 && halfMove_ >= failedHalfMove_) engine_.Reset();
    const bool atStop = countStop_ != 0 && halfMove_ >= countStop_;
    failedHalfMove_ = ReplayRecordingMove(atStop ? countStop_ - 1 : halfMove_);
    // A result, or no token at all, where a move was due is no move to call illegal.
    const std::string_view token = engine_.GetWrittenToken();
    const char* cut = engine_.GetCurrentToken();
    const bool illegal = failedHalfMove_ != 0 && token != "Start" && cut && !PTermToken(cut);
    if (illegal) {
        named_ = {failedHalfMove_, token, true, {}};
    } else if (atStop) {
        named_ = {countStop_, {}, false, ExplainError(countCode_)};
        lastMove_ = {};
    } else {
        named_ = {halfMove_, token, false, {}};
    }
    if (keep) keptHalfMove_ = halfMove_;
}

int GameCursor::ReplayRecordingMove(int halfMove) {
    lastMove_ = {};
    if (halfMove < 1 || !engine_.GetStart().Playable()) return engine_.SetPositionToMove(halfMove);
    // One half-move short first, to see the last one made.
    if (const int failed = engine_.SetPositionToMove(halfMove - 1)) return failed;
    const Position before = engine_.GetPosition();
    const int failed = engine_.SetPositionToMove(halfMove);
    if (failed == 0) lastMove_ = MoveBetween(before, engine_.GetPosition());
    return failed;
}

const Position& GameCursor::ShownPosition() const {
    return InVariation() ? variationBoard_ : engine_.GetPosition();
}

int GameCursor::ShownHalfMoveClock() const {
    return InVariation() ? variationClock_ : engine_.GetHalfMoveClock();
}

int GameCursor::VariationMoveNumber() const {
    const MoveLine& line = lines_.lines[static_cast<size_t>(place_.line)];
    return engine_.MoveNumberOf(line.HalfMoveOf(static_cast<size_t>(place_.played - 1)) + 1);
}

int GameCursor::ShownMoveNumber() const {
    return InVariation() ? VariationMoveNumber() : engine_.GetFullMoveNumber();
}

std::string GameCursor::ShownFen() const {
    return WriteFen(ShownPosition(), ShownHalfMoveClock(), ShownMoveNumber());
}
