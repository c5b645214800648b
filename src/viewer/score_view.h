// The game score pane: the whole game always, comments and variations in their place, the
// current move marked and kept in view, and a click on any move of any line going to it.
#pragma once

#include <string>
#include <vector>

#include <QTextBrowser>

#include "score_document.h"

// Past this many characters the score is cut, saying how much more there is: laying out more
// would hold the window for seconds at every step.
inline constexpr int LongestShownScore = 256 * 1024;

class ScoreView : public QTextBrowser {
    Q_OBJECT

  public:
    explicit ScoreView(QWidget* parent = nullptr);

    // Shows the score; nothing is marked until MarkMove.
    void ShowScore(const ScoreDocument& score);
    // Marks a move of the tree and scrolls it into view; a line of -1 marks nothing.
    void MarkMove(int line, int move);
    // Extra signs after main-line moves, keyed by the move's index in the main line, drawn in
    // a style of their own (the judgements of an analysis).
    void SetMoveNotes(std::vector<std::string> notes);

    const ScoreDocument& Score() const { return score_; }
    // The characters of the document that a move's run occupies, or {-1, -1}.
    std::pair<int, int> MoveSpan(int line, int move) const;
    // Where the marked move stands in the viewport; an empty rectangle when none is marked.
    QRect MarkedMoveRect() const;

  signals:
    // A click on a move of the score.
    void moveClicked(int line, int move);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Span {
        int from;
        int to;
        int run;
    };

    void Render();
    void KeepMarkInView();
    const Span* SpanAt(int position) const;

    ScoreDocument score_;
    std::vector<std::string> notes_;
    std::vector<Span> moveSpans_; // in the order of the document
    int markedLine_ = -1;
    int markedMove_ = -1;
};
