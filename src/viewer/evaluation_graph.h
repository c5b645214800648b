// The game at a glance: the evaluation of every half-move of the main line as an area from
// White's side, both players' clocks and the time each move took, the moves judged as
// mistakes, and the current half-move; a click or a drag goes to a half-move.
#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "move_figures.h"
#include "move_judgement.h"

class QPainter;

class EvaluationGraph : public QWidget {
    Q_OBJECT

  public:
    explicit EvaluationGraph(QWidget* parent = nullptr);

    // The figures of the main line by half-move (0 the start) and the label of each move
    // ("23. Be7#", index 0 unused); blackFirst when half-move 1 is Black's. Forgets any
    // analysis.
    void SetGame(std::vector<MoveFigures> figures, std::vector<std::string> moveLabels,
                 bool blackFirst);
    // An engine's evaluation of the position after half-move k: it stands over the file's.
    void SetAnalysis(int halfMove, const Evaluation& evaluation);
    void SetCurrent(int halfMove);

    // The evaluation that the graph draws after half-move k, if any.
    std::optional<Evaluation> EvaluationAt(int halfMove) const;
    // The judgement of the move of half-move k (k >= 1), from the evaluations before and after.
    MoveJudgement JudgementOf(int halfMove) const;
    // The judgements' signs by move of the main line (index k - 1 for half-move k).
    std::vector<std::string> JudgementSigns() const;
    bool HasData() const;
    int HalfMoveAt(int x) const;
    // What the mouse over half-move k shows: the move and its figures.
    QString DescribeHalfMove(int halfMove) const;

    // Draws the graph into painter over a rectangle of the given size, as the pane shows it.
    void Draw(QPainter& painter, QSize size) const;
    // PNG or SVG by the name's suffix; false when the file cannot be written.
    bool SaveImage(const QString& path, QSize size) const;

    QSize sizeHint() const override { return {400, 110}; }
    QSize minimumSizeHint() const override { return {120, 60}; }

  signals:
    void halfMoveChosen(int halfMove);
    // After SetAnalysis or SetGame: the judgements may have changed.
    void judgementsChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int LastHalfMove() const { return static_cast<int>(figures_.size()) - 1; }
    bool WhiteMoved(int halfMove) const { return (halfMove + (blackFirst_ ? 1 : 0)) % 2 == 1; }
    double XOf(int halfMove, double width) const;

    std::vector<MoveFigures> figures_;
    std::vector<std::optional<Evaluation>> analysis_;
    std::vector<std::string> labels_;
    int current_ = 0;
    bool blackFirst_ = false;
};
