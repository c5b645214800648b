// The analysis pane, a dock beside the score: the engine's evaluation of the position on the
// board, its depth and speed, and its best lines in SAN, whose moves are links to a preview of
// the position after them; or what went wrong with the engine and how to mend it.
#pragma once

#include "analysis.h"
#include "engine_settings.h"
#include "live_analysis.h"

#include <QDockWidget>
#include <QTimer>
#include <QVector>

class QLabel;
class QPushButton;

class AnalysisPane : public QDockWidget {
    Q_OBJECT

  public:
    // With the settings remembered from the last run.
    explicit AnalysisPane(QWidget* parent = nullptr);

    bool IsAnalysing() const { return analysing_; }
    const EngineSettings& Settings() const { return engine_.Settings(); }
    // The engine and what it said, for Analyse Game (its Program()) and for the tests.
    const LiveAnalysis& Engine() const { return engine_; }
    // Edit → Copy Analysis: the position's FEN, the depth and each line with its evaluation.
    QString CopyText() const;

    // The most moves of a line that the pane writes.
    static constexpr int ShownMoves = 16;

  public slots:
    // The position on the board; analysed while analysis is on.
    void ShowPosition(const FenPosition& position, bool chess960);
    // The board shows no position to analyse (a variant that is not replayed): the pane says
    // why, and the engine rests.
    void ShowNoPosition(const QString& why);
    // Analysis → Analyse (A): on starts or resumes the engine, off stops its search.
    void SetAnalysing(bool on);
    // Applies the settings and remembers them for the next run.
    void ApplySettings(const EngineSettings& settings);
    // Analysis → Engine…: the settings dialog, applied when accepted.
    void ChooseEngine();
    // The board shows the real position again.
    void EndPreview();

  signals:
    // Whenever the shown analysis changes: for the evaluation bar and the best move's arrow
    // (lines[0].moves[0].from and .to).
    void analysisChanged(const Analysis& analysis);
    // A click on a move of a line: the window shows the position after it until the next
    // navigation, and calls EndPreview.
    void previewRequested(const FenPosition& position, bool chess960, const QString& move);

  private:
    void Refresh();
    void RefreshSoon();
    void ShowState();
    void ShowLines(const Analysis& analysis);
    void LineClicked(const QString& link);

    LiveAnalysis engine_;
    bool analysing_ = false;
    bool hasPosition_ = false;
    FenPosition position_{};
    bool chess960_ = false;
    QString noPosition_; // why there is no position, while there is none
    QTimer refreshPause_;
    bool refreshWanted_ = false;
    QLabel* evaluation_;
    QLabel* details_;
    QLabel* state_;
    QPushButton* restart_;
    QLabel* preview_;
    QVector<QLabel*> lines_;
};
