#include "window_analysis.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>

#include "analysis_pane.h"
#include "engine_discovery.h"
#include "evaluation_bar.h"
#include "evaluation_graph.h"
#include "fen_writer.h"
#include "graph_pane.h"
#include "kovarin.h"
#include "score_pane.h"
#include "score_view.h"
#include "main_line_positions.h"

namespace {

// The width beside the window's own layout that the graph's dock needs to be shown unasked.
constexpr int GraphRoom = 300;
// The engine's best move as an arrow on the board, in the colour lichess gives its engine.
constexpr char BestMoveColour = 'B';
// How much wider a window that is not maximised grows for the docks' column.
constexpr int ColumnWidth = 360;

// The evaluation Analyse Game found after a move, as the graph and the copied PGN hold it;
// none for a checkmate, after which lichess writes none either.
std::optional<Evaluation> EvaluationOf(const MoveEvaluation& evaluation) {
    if (evaluation.end == GameEnd::Checkmate) return std::nullopt;
    if (evaluation.end == GameEnd::Stalemate) return Evaluation{false, 0, 0};
    return Evaluation{evaluation.score.kind == Score::Kind::Mate, evaluation.score.value, evaluation.depth};
}

FenPosition PositionWithCounters(const Position& position, int halfMoveClock, int moveNumber) {
    FenPosition counted;
    counted.position = position;
    counted.halfMoveClock = halfMoveClock;
    counted.fullMoveNumber = moveNumber;
    return counted;
}

// "23. Be7#", "23... Kg8" for each main-line move, index k for half-move k.
std::vector<std::string> MoveLabels(std::string_view movetext, const MoveLine& line, const GameStart& start) {
    std::vector<std::string> labels(line.moves.size() + 1);
    for (size_t move = 0; move < line.moves.size(); ++move) {
        const int halfMove = static_cast<int>(move) + 1;
        labels[move + 1] = std::to_string(start.MoveNumberOf(halfMove)) +
                           (start.IsWhiteMove(halfMove) ? ". " : "... ") +
                           std::string(line.moves[move].Written(movetext));
    }
    return labels;
}

} // namespace

WindowAnalysis::WindowAnalysis(TKovWindow& window, GameCursor& cursor)
    : window_(window), cursor_(cursor) {
    auto* frame = static_cast<QMainWindow*>(window.GetFrameWidget());
    pane_ = new AnalysisPane(frame);
    pane_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    frame->addDockWidget(Qt::RightDockWidgetArea, pane_);
    pane_->hide();
    graphPane_ = new GraphPane(frame);
    frame->addDockWidget(Qt::RightDockWidgetArea, graphPane_);
    graphPane_->hide();
    for (QDockWidget* dock : {static_cast<QDockWidget*>(pane_), static_cast<QDockWidget*>(graphPane_)}) {
        connect(dock, &QDockWidget::visibilityChanged, this, &WindowAnalysis::FitColumn);
        connect(dock, &QDockWidget::topLevelChanged, this, &WindowAnalysis::FitColumn);
    }
    bar_ = new EvaluationBar(window.GetClientWidget());
    bar_->hide();
    connect(pane_, &AnalysisPane::analysisChanged, bar_, &EvaluationBar::ShowAnalysis);
    connect(pane_, &AnalysisPane::analysisChanged, this, [this](const Analysis& analysis) {
        bestMove_.reset();
        if (!analysis.lines.empty() && !analysis.lines.front().moves.empty()) {
            const PlayedMove& best = analysis.lines.front().moves.front();
            bestMove_ = BoardMark{BestMoveColour, best.from, best.to};
        }
        ShowBestMove();
    });
    connect(pane_, &AnalysisPane::previewRequested, this,
            [this](const FenPosition& position) { StartPreview(position.position); });

    EvaluationGraph& graph = graphPane_->Graph();
    connect(&graph, &EvaluationGraph::halfMoveChosen, this, [this](int halfMove) {
        if (!cursor_.HasFile() || (halfMove == cursor_.HalfMove() && !cursor_.InVariation())) return;
        cursor_.GoToHalfMove(halfMove);
    });
    connect(&graph, &EvaluationGraph::judgementsChanged, this, &WindowAnalysis::SendMoveNotes);
    // The score shows each move's judgement after it.
    connect(this, &WindowAnalysis::moveNotesChanged, &window.Score().View(), &ScoreView::SetMoveNotes);
    connect(graphPane_, &GraphPane::cancelRequested, &gameAnalysis_, &GameAnalysis::Cancel);
    connect(&gameAnalysis_, &GameAnalysis::evaluated, this, &WindowAnalysis::Record);
    connect(&gameAnalysis_, &GameAnalysis::progressed, graphPane_, &GraphPane::ShowProgress);
    connect(&gameAnalysis_, &GameAnalysis::finished, graphPane_, &GraphPane::ShowFinished);

    MakeActions();
    qApp->installEventFilter(this);
    cursor_.AddObserver(*this);
    LayOut(window.Layout());
    ShowGame();
    ShowPosition();
}

WindowAnalysis::~WindowAnalysis() {
    cursor_.RemoveObserver(*this);
    pane_->disconnect(this);
    graphPane_->disconnect(this);
    // The engine processes end with their panes, before the window goes.
    delete pane_;
    delete graphPane_;
    delete bar_;
}

void WindowAnalysis::LayOut(const BoardLayout& layout) {
    const ControlPlaces& places = layout.controls;
    TRect place = places.evaluationBar;
    if (place.Width() <= 0) {
        // The narrow layout has no room set aside: the bar goes between the rank digits'
        // strip and the bars right of the board.
        const int left = places.boardStrip.right + 2;
        const int room = std::min(places.moveBar.left, places.gameBar.left) - 4 - left;
        const int width = std::clamp(std::max(bar_->sizeHint().width(), layout.squareSide / 3), 4, std::max(room, 4));
        const TRect board = layout.Board();
        place = {left, board.top, left + width, board.bottom};
    }
    bar_->setGeometry(place.left, place.top, place.Width(), place.Height());
    // A window maximised after its file was opened has room now.
    ShowGraphWhereRoom(layout);
}

void WindowAnalysis::FitColumn() {
    auto* frame = static_cast<QMainWindow*>(window_.GetFrameWidget());
    const auto docked = [frame](QDockWidget* dock) {
        return !dock->isHidden() && !dock->isFloating() && frame->dockWidgetArea(dock) == Qt::RightDockWidgetArea;
    };
    const bool mine = docked(pane_) || docked(graphPane_);
    if (frame->isMaximized() || frame->isFullScreen()) return;
    if (!mine && grownBy_ > 0) {
        frame->resize(frame->width() - std::exchange(grownBy_, 0), frame->height());
        return;
    }
    // The docks' column goes beside the window's layout rather than over its controls, as far
    // as the screen has room; a column that another pane opened is there already.
    const QList<QDockWidget*> docks = frame->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly);
    const bool others = std::any_of(docks.begin(), docks.end(), [&](QDockWidget* dock) {
        return dock != pane_ && dock != graphPane_ && docked(dock);
    });
    if (!mine || others || grownBy_ > 0) return;
    const QScreen* screen = frame->screen();
    const int room = screen ? screen->availableGeometry().right() - frame->frameGeometry().right() : 0;
    grownBy_ = std::clamp(room, 0, ColumnWidth);
    if (grownBy_ > 0) frame->resize(frame->width() + grownBy_, frame->height());
}

void WindowAnalysis::CursorChanged(CursorChange what) {
    if (Touches(what, CursorChange::Orientation)) bar_->SetReversed(cursor_.Reversed());
    if (Touches(what, CursorChange::Game)) ShowGame();
    if (Touches(what, CursorChange::Position)) ShowPosition();
}

void WindowAnalysis::StoreChanging() {
    gameAnalysis_.Cancel();
    results_.clear();
}

void WindowAnalysis::ShowGame() {
    const std::vector<std::optional<Evaluation>> results = ResultsOfShownGame();
    if (gameAnalysis_.IsRunning()) {
        // A line of the user's own leaves the run going; another game or main line ends it.
        const auto analysed = results_.find(analysedGame_);
        if (cursor_.Game() != analysedGame_ || analysed == results_.end() ||
            results.size() < analysed->second.byHalfMove.size())
            gameAnalysis_.Cancel();
    }
    if (!gameAnalysis_.IsRunning()) graphPane_->ClearProgress();
    EvaluationGraph& graph = graphPane_->Graph();
    const ParseAndPlayEngine& replay = cursor_.Replay();
    const GameStart& start = replay.GetStart();
    if (!cursor_.HasFile() || !start.Playable() || cursor_.Lines().lines.empty()) {
        graph.SetGame({}, {}, false);
        return;
    }
    const std::string_view movetext = replay.GetSourceText();
    const MoveLine& mainLine = cursor_.Lines().MainLine();
    {
        // The score hears the judgements once, after the game's figures and results are in.
        const QSignalBlocker quiet(graph);
        graph.SetGame(MainLineFigures(movetext, mainLine), MoveLabels(movetext, mainLine, start),
                      start.BlackFirst() == 1);
        for (size_t k = 0; k < results.size(); ++k)
            if (results[k]) graph.SetAnalysis(static_cast<int>(k), *results[k]);
    }
    // The score shown afresh has no notes.
    sentNotes_.clear();
    SendMoveNotes();
    ShowGraphWhereRoom(window_.Layout());
}

void WindowAnalysis::ShowGraphWhereRoom(const BoardLayout& layout) {
    // A game that carries figures shows its graph at once, where the window has room for the
    // dock beside the board and the controls (the wide layout makes room), and the user has
    // not closed it.
    const QWidget* frame = window_.GetFrameWidget();
    const bool room = layout.wide || frame->width() - layout.controls.window.cx >= GraphRoom;
    if (graphPane_->isHidden() && graphPane_->Graph().HasData() && room && !graphHidden_) graphPane_->show();
}

void WindowAnalysis::ShowPosition() {
    EndPreview();
    graphPane_->Graph().SetCurrent(cursor_.HalfMove());
    if (const GameStart& start = cursor_.Replay().GetStart(); cursor_.HasFile() && !start.Playable()) {
        pane_->ShowNoPosition(tr("No position to analyse: %1.")
                                  .arg(QLatin1String(start.kind == GameKind::BadSetUp ? BadSetUpLabel
                                                                                       : VariantNotShownLabel)));
        return;
    }
    pane_->ShowPosition(PositionWithCounters(cursor_.ShownPosition(), cursor_.ShownHalfMoveClock(),
                                             cursor_.ShownMoveNumber()),
                        cursor_.Lines().chess960);
}

void WindowAnalysis::SetAnalysing(bool on) {
    if (analyse_->isChecked() != on) {
        analyse_->setChecked(on); // which comes back here
        return;
    }
    pane_->SetAnalysing(on);
    pane_->setVisible(on);
    bar_->setVisible(on);
    auto* frame = static_cast<QMainWindow*>(window_.GetFrameWidget());
    // Three lines of a dozen moves each read without much wrapping.
    if (on && !pane_->isFloating() && pane_->width() < ColumnWidth)
        frame->resizeDocks({pane_}, {ColumnWidth}, Qt::Horizontal);
    if (on && !graphPane_->isHidden() && !pane_->isFloating() && !graphPane_->isFloating()) {
        // The lines want the room; the graph reads well in a third of the height.
        const int height = frame->height();
        frame->resizeDocks({pane_, graphPane_}, {height * 3 / 5, height * 2 / 5}, Qt::Vertical);
    }
    if (!on) EndPreview();
}

void WindowAnalysis::ShowBestMove() {
    std::vector<BoardMark> marks;
    // The arrow belongs to the position analysed, not to one previewed.
    if (bestMove_ && !preview_ && pane_->IsAnalysing()) marks.push_back(*bestMove_);
    // Only a change of its own: the board's engine marks are left alone otherwise.
    if (marks == shownMarks_) return;
    shownMarks_ = marks;
    window_.SetBoardMarks(BoardView::MarkSource::Engine, std::move(marks));
}

void WindowAnalysis::StartPreview(const Position& position) {
    preview_ = position;
    ShowBestMove();
    window_.InvalidateRect(window_.Layout().BoardWithLabels());
}

void WindowAnalysis::EndPreview() {
    if (!preview_) return;
    preview_.reset();
    pane_->EndPreview();
    ShowBestMove();
    window_.InvalidateRect(window_.Layout().BoardWithLabels());
}

bool WindowAnalysis::eventFilter(QObject* watched, QEvent* event) {
    // Any key or a press on the board ends a preview; Escape does nothing else.
    if (!preview_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress && watched == window_.GetClientWidget()) {
        EndPreview();
    } else if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool modifier =
            key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
        if (widget && widget->window() == window_.GetFrameWidget() && !modifier) {
            EndPreview();
            if (key == Qt::Key_Escape) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowAnalysis::AnalyseGame() {
    if (!cursor_.HasFile() || !cursor_.Replay().GetStart().Playable()) return;
    const QStringList engines = EngineCandidates(pane_->Settings().enginePath);
    graphPane_->show();
    graphHidden_ = false;
    if (engines.isEmpty()) {
        graphPane_->ShowFinished(false, tr("no chess engine was found; install one (sudo apt install "
                                           "stockfish) or choose one in Analysis → Engine…"));
        return;
    }
    const char* movetext = window_.Store().GetpGame(cursor_.Game());
    if (!movetext) return;
    std::vector<FenPosition> positions;
    ParseAndPlayEngine replay;
    const GameStart& start = cursor_.Replay().GetStart();
    ReplayMainLine(replay, movetext, start, [&](int halfMove, const Position& position) {
        positions.push_back(PositionWithCounters(position, replay.GetHalfMoveClock(), start.MoveNumberOf(halfMove + 1)));
        return true;
    });
    if (positions.empty()) return;
    analysedGame_ = cursor_.Game();
    GameResults& results = results_[analysedGame_] = ShownMainLine();
    results.byHalfMove.resize(positions.size());
    gameAnalysis_.Start(engines.front(), positions, cursor_.Lines().chess960,
                        {GameAnalysisLimit::Kind::Depth, pane_->Settings().gameDepth},
                        std::max(1, QThread::idealThreadCount()));
}

void WindowAnalysis::Record(int halfMove, const MoveEvaluation& evaluation) {
    auto found = results_.find(analysedGame_);
    if (found == results_.end() || halfMove < 0 || static_cast<size_t>(halfMove) >= found->second.byHalfMove.size())
        return;
    const std::optional<Evaluation> value = EvaluationOf(evaluation);
    found->second.byHalfMove[static_cast<size_t>(halfMove)] = value;
    // A run goes on only while the main line shown is the one it analyses.
    if (value && cursor_.Game() == analysedGame_) graphPane_->Graph().SetAnalysis(halfMove, *value);
}

WindowAnalysis::GameResults WindowAnalysis::ShownMainLine() const {
    GameResults line;
    const ParseAndPlayEngine& replay = cursor_.Replay();
    const FenPosition& start = replay.GetStart().setUp;
    line.start = WriteFen(start.position, start.halfMoveClock, start.fullMoveNumber);
    if (replay.GetStart().chess960) line.start += " 960";
    if (cursor_.Lines().lines.empty()) return line;
    for (const WrittenMove& move : cursor_.Lines().MainLine().moves)
        line.moves.emplace_back(move.Name(replay.GetSourceText()));
    return line;
}

std::vector<std::optional<Evaluation>> WindowAnalysis::ResultsOfShownGame() const {
    if (!cursor_.HasFile()) return {};
    const auto found = results_.find(cursor_.Game());
    if (found == results_.end()) return {};
    const GameResults& analysed = found->second;
    const GameResults shown = ShownMainLine();
    if (shown.start != analysed.start) return {};
    // The position after half-move k comes of the first k moves.
    const auto [differs, unused] =
        std::mismatch(analysed.moves.begin(), analysed.moves.end(), shown.moves.begin(), shown.moves.end());
    const size_t shared = static_cast<size_t>(differs - analysed.moves.begin());
    std::vector<std::optional<Evaluation>> results = analysed.byHalfMove;
    results.resize(std::min(results.size(), shared + 1));
    return results;
}

std::vector<std::string> WindowAnalysis::MoveNotes() const {
    return graphPane_->Graph().JudgementSigns();
}

void WindowAnalysis::SendMoveNotes() {
    std::vector<std::string> notes = MoveNotes();
    // Most results judge no move anew: the score is drawn again only for a change.
    const bool none = std::all_of(notes.begin(), notes.end(), [](const std::string& n) { return n.empty(); });
    if (notes == sentNotes_ || (none && sentNotes_.empty())) return;
    sentNotes_ = notes;
    emit moveNotesChanged(notes);
}

