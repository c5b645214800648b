// The text view behind TScrollingStatic: it scrolls by lines, and shows as many whole lines
// as its height holds, leaving the rest below them empty, so that no line is cut in half.
#pragma once

#include <QPlainTextEdit>

class WholeLinesText : public QPlainTextEdit {
  public:
    explicit WholeLinesText(QWidget* parent);

    // The height of a line as the text is laid out.
    int LineHeight() const;
    // Fits the lines to the height again; after a new text, whose lines may be higher.
    void FitWholeLines();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
