// The window's part of engine analysis: the Analysis menu and its items in File and Edit, the
// analysis pane and the evaluation graph as docks, the evaluation bar beside the board, all
// following the game cursor; a move of an engine line previewed on the board; Analyse Game
// over the main line, its results kept with the game while the file is open.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "game_analysis.h"
#include "board_marks.h"
#include "game_cursor.h"
#include "move_figures.h"

class AnalysisPane;
class EvaluationBar;
class GraphPane;
class QAction;
class TKovWindow;
struct BoardLayout;

class WindowAnalysis : public QObject, private CursorObserver {
    Q_OBJECT

  public:
    WindowAnalysis(TKovWindow& window, GameCursor& cursor);
    ~WindowAnalysis() override;

    // While a move of an engine line is previewed: the position the board shows instead of
    // the cursor's.
    const Position* Preview() const { return preview_ ? &*preview_ : nullptr; }
    // Places the evaluation bar beside the board of this layout.
    void LayOut(const BoardLayout& layout);

    AnalysisPane& Pane() const { return *pane_; }
    GraphPane& GraphDock() const { return *graphPane_; }
    EvaluationBar& Bar() const { return *bar_; }
    const GameAnalysis& GameRun() const { return gameAnalysis_; }
    // Analysis → Analyse, Analyse Game, Engine…; Edit → Copy Analysis, Copy Game with
    // Analysis; File → Save Graph Image….
    QAction* AnalyseAction() const { return analyse_; }
    QAction* AnalyseGameAction() const { return analyseGame_; }
    QAction* CopyAnalysisAction() const { return copyAnalysis_; }
    QAction* CopyGameAction() const { return copyGame_; }
    QAction* SaveGraphAction() const { return saveGraph_; }

    // The judgements' signs by main-line move (index k - 1 for half-move k), for the score.
    std::vector<std::string> MoveNotes() const;
    // The game's text with an [%eval] at every move Analyse Game evaluated.
    std::string GameWithAnalysis() const;
    // PNG or SVG by the name's suffix.
    bool SaveGraphImage(const QString& path) const;

  public slots:
    void SetAnalysing(bool on);
    void AnalyseGame();
    void CopyAnalysis();
    void CopyGameWithAnalysis();
    void ChooseGraphImage();

  signals:
    // The score marks these after the main line's moves (ScoreView::SetMoveNotes).
    void moveNotesChanged(const std::vector<std::string>& notes);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What Analyse Game found, by half-move, for the main line it analysed: an evaluation
    // stays good for every later main line that shares the moves before it, as after a
    // variation of the user's own.
    struct GameResults {
        std::string start; // the position the game starts from, as FEN
        std::vector<std::string> moves;
        std::vector<std::optional<Evaluation>> byHalfMove;
    };

    void CursorChanged(CursorChange what) override;
    // The judgements to the score, when they changed.
    void SendMoveNotes();
    // Another file: its games are not the ones analysed.
    void StoreChanging() override;
    // Widens a window that is not maximised by the docks' column while one is docked there,
    // and narrows it again after.
    void FitColumn();
    void MakeActions();
    void ShowGame();
    void ShowGraphWhereRoom(const BoardLayout& layout);
    void ShowPosition();
    // The best move's arrow on the board while analysis is on and nothing is previewed.
    void ShowBestMove();
    void StartPreview(const Position& position);
    void EndPreview();
    void Record(int halfMove, const MoveEvaluation& evaluation);
    // The start and the main-line moves of the game shown.
    GameResults ShownMainLine() const;
    // The results that hold for the game shown, by half-move; empty for none.
    std::vector<std::optional<Evaluation>> ResultsOfShownGame() const;

    TKovWindow& window_;
    GameCursor& cursor_;
    AnalysisPane* pane_;
    GraphPane* graphPane_;
    EvaluationBar* bar_;
    QAction* analyse_ = nullptr;
    QAction* analyseGame_ = nullptr;
    QAction* copyAnalysis_ = nullptr;
    QAction* copyGame_ = nullptr;
    QAction* saveGraph_ = nullptr;
    GameAnalysis gameAnalysis_;
    int analysedGame_ = 0; // the game the running Analyse Game evaluates
    bool graphHidden_ = false; // the user closed the graph
    int grownBy_ = 0;          // pixels FitColumn widened the window by
    std::optional<Position> preview_;
    std::optional<BoardMark> bestMove_; // of the analysis shown
    std::vector<BoardMark> shownMarks_;  // what ShowBestMove put on the board last
    std::vector<std::string> sentNotes_; // what the score was given last
    std::map<int, GameResults> results_; // by game number
};
