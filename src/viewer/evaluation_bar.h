// The evaluation bar beside the board: White's share of the winning chances as the white part
// of a bar, Black's as the dark part, the evaluation written at the end of the side ahead.
#pragma once

#include "analysis.h"

#include <QWidget>

#include <optional>

class EvaluationBar : public QWidget {
    Q_OBJECT

  public:
    explicit EvaluationBar(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // What the bar shows; none before the engine's first line.
    std::optional<double> WhiteShare() const { return share_; }
    QString Label() const { return label_; }

  public slots:
    void ShowAnalysis(const Analysis& analysis);
    // White at the top, as on a board seen from Black's side.
    void SetReversed(bool reversed);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<double> share_;
    QString label_;
    bool reversed_ = false;
};
