// The evaluation graph as a dock, with the progress of Analyse Game under it and a Cancel
// button while it runs, and what went wrong when it stopped short.
#pragma once

#include <QDockWidget>

class EvaluationGraph;
class QLabel;
class QProgressBar;
class QPushButton;

class GraphPane : public QDockWidget {
    Q_OBJECT

  public:
    explicit GraphPane(QWidget* parent = nullptr);

    EvaluationGraph& Graph() const { return *graph_; }

  public slots:
    void ShowProgress(int done, int total);
    // The run is over: complete, or why it stopped.
    void ShowFinished(bool complete, const QString& why);
    // Nothing of an earlier run is said.
    void ClearProgress();

  signals:
    void cancelRequested();

  private:
    EvaluationGraph* graph_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLabel* state_;
};
