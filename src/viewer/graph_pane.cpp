/*
 * Builds a dock with the evaluation graph on top, a progress bar and a Cancel button below it, and
 * a line of text at the bottom. Each of the three slots sets the visibility of bar, button and
 * text, so none depends on which ran before. The button only emits cancelRequested; the pane
 * itself stops nothing.
 */
#include "graph_pane.h"

#include "evaluation_graph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

GraphPane::GraphPane(QWidget* parent) : QDockWidget(tr("Evaluation Graph"), parent) {
    // QMainWindow tells docks apart by this name when it saves and restores its state.
    setObjectName(QStringLiteral("GraphPane"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    graph_ = new EvaluationGraph(body);
    graph_->setMinimumHeight(140);
    layout->addWidget(graph_, 1);
    auto* row = new QHBoxLayout;
    progress_ = new QProgressBar(body);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setFormat(tr("Analysing the game: %v of %m positions"));
    cancel_ = new QPushButton(tr("Cancel"), body);
    cancel_->setObjectName(QStringLiteral("cancel"));
    connect(cancel_, &QPushButton::clicked, this, &GraphPane::cancelRequested);
    row->addWidget(progress_, 1);
    row->addWidget(cancel_);
    layout->addLayout(row);
    state_ = new QLabel(body);
    state_->setObjectName(QStringLiteral("state"));
    state_->setWordWrap(true);
    layout->addWidget(state_);
    setWidget(body);
    // A new pane shows the graph alone.
    ClearProgress();
}

void GraphPane::ShowProgress(int done, int total) {
    // The range comes first, as QProgressBar ignores a value outside it. A total of 0 shows a busy
    // bar.
    progress_->setRange(0, total);
    progress_->setValue(done);
    progress_->show();
    cancel_->show();
    state_->hide();
}

void GraphPane::ShowFinished(bool complete, const QString& why) {
    progress_->hide();
    cancel_->hide();
    state_->setText(complete ? QString() : tr("Analyse Game stopped: %1.").arg(why));
    state_->setVisible(!complete);
}

void GraphPane::ClearProgress() {
    progress_->hide();
    cancel_->hide();
    state_->clear();
    state_->hide();
}
