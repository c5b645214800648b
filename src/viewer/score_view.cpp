/*
 * Draws a game score as rich text and translates between its moves and character positions in the
 * document. ShowScore and SetMoveNotes store their data and rebuild the text through Render, which
 * writes the runs in order and records in moveSpans_ where the moves landed. MarkMove looks up a
 * span to highlight and scroll to; a mouse release goes the other way, from position to span to
 * the moveClicked signal. Spans index into score_.Runs(), so a new score must be rendered before
 * they are used again.
 */
#include "score_view.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "glyphs.h"
#include "platform/fonts.h"
#include "read_limits.h"

namespace {

// Blends channel by channel: share 0 gives a, 1 gives b, and black with white at 0.35 gives a grey
// of 0.35. The result is opaque whatever the alpha of the inputs.
QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightnessF() < 0.5;
}

// A glyph's sign as the text font can draw it: "+=" for "⩲" where it has no "⩲".
std::string Shown(const ScoreRun& run) {
    // A glyph without a plain form keeps its own sign even if the font lacks it.
    if (run.kind != ScoreRun::Kind::Glyph) return run.text;
    const char* plain = PlainGlyphSign(run.text);
    return plain && !TextFontShows(run.text) ? plain : run.text;
}

} // namespace

ScoreView::ScoreView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setUndoRedoEnabled(false);
    // Selected by the mouse alone: a text selectable by keys draws a caret, which a score that
    // cannot be written in has no use for.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);
}

void ScoreView::ShowScore(const ScoreDocument& score) {
    score_ = score;
    // Notes are keyed by move index alone, so old ones would land on the new game's moves.
    notes_.clear();
    // Reset before Render, which ends by marking whatever these two name.
    markedLine_ = markedMove_ = -1;
    Render();
}

void ScoreView::SetMoveNotes(std::vector<std::string> notes) {
    notes_ = std::move(notes);
    // Render empties the document and may scroll to the marked move; the user's place is read
    // first and put back last.
    const int scrolled = verticalScrollBar()->value();
    Render();
    verticalScrollBar()->setValue(scrolled);
}

void ScoreView::Render() {
    const QPalette& colours = palette();
    const QColor text = colours.color(QPalette::Text);
    const QColor base = colours.color(QPalette::Base);
    const bool dark = IsDark(colours);
    const QColor commentColour = dark ? QColor(0x8f, 0xc9, 0xa8) : QColor(0x1d, 0x6b, 0x45);
    const QColor noteColour = dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xb3, 0x26, 0x1e);
    // The lines the user added: violet, apart from the file's grey variations, green comments
    // and red notes.
    const QColor ownColour = dark ? QColor(0xc8, 0xa2, 0xff) : QColor(0x6b, 0x2f, 0xb3);

    QTextCharFormat mainMove;
    mainMove.setFontWeight(QFont::Bold);
    mainMove.setForeground(text);
    QTextCharFormat number;
    number.setForeground(Mix(text, base, 0.35));
    QTextCharFormat comment;
    comment.setFontItalic(true);
    comment.setForeground(commentColour);
    QTextCharFormat note;
    note.setForeground(noteColour);
    note.setFontWeight(QFont::Bold);
    note.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    const auto variation = [&](int depth) {
        QTextCharFormat format;
        // Deeper lines fade towards the background: 0.3 at depth 1, 0.4 at depth 2, and 0.5 from
        // depth 3 on, so that they stay readable.
        format.setForeground(Mix(text, base, std::min(0.2 + 0.1 * depth, 0.5)));
        return format;
    };
    const auto own = [&](const ScoreRun& run) {
        QTextCharFormat format;
        const bool move = run.kind == ScoreRun::Kind::Move;
        format.setForeground(move ? ownColour : Mix(ownColour, base, 0.35));
        if (move) format.setFontWeight(run.depth == 0 ? QFont::Bold : QFont::DemiBold);
        return format;
    };

    // Text and spans go together, since the spans hold positions in the text being dropped.
    clear();
    moveSpans_.clear();
    QTextDocument* document = this->document();
    document->setDocumentMargin(6);
    QTextCursor cursor(document);
    // One edit: inserted run by run, a long block would be laid out afresh at every run.
    cursor.beginEditBlock();
    QTextBlockFormat mainBlock;
    mainBlock.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    mainBlock.setBottomMargin(3);
    cursor.setBlockFormat(mainBlock);

    bool lineStart = true;
    const auto& runs = score_.Runs();
    for (size_t index = 0; index < runs.size(); ++index) {
        const ScoreRun& run = runs[index];
        // Tested between runs, so the run that crosses the limit is still written whole. Moves
        // past the cut get no span, and marking one of them marks nothing.
        if (cursor.position() > LongestShownScore) {
            size_t more = 0;
            // Counts one extra for the gap at each run: "e4" and "e5" left over count as 6.
            for (size_t rest = index; rest < runs.size(); ++rest) more += runs[rest].text.size() + 1;
            cursor.insertBlock(mainBlock);
            cursor.insertText(QString::fromStdString("\u2026 " + SizeInWords(more) +
                                                     " more, not shown; Copy Game copies the "
                                                     "game whole."),
                              comment);
            break;
        }
        // A variation of the main line stands in a block of its own, set in; the main line
        // goes on in a block of its own after it.
        if (run.kind == ScoreRun::Kind::Open && run.depth == 0) {
            QTextBlockFormat block = mainBlock;
            block.setLeftMargin(18);
            block.setBackground(run.own ? Mix(base, ownColour, 0.08) : Mix(base, text, 0.04));
            // An empty block has length 1, its end mark alone. The block opened after a previous
            // variation is reused in that case, so two variations in a row have no blank line
            // between them.
            if (cursor.block().length() > 1)
                cursor.insertBlock(block);
            else
                cursor.setBlockFormat(block);
            lineStart = true;
        }
        // A move number stays on the line of its move.
        const bool afterNumber = index > 0 && runs[index - 1].kind == ScoreRun::Kind::MoveNumber;
        // Written before from is taken, so the gap belongs to no move. The plain number format
        // also keeps a superscript note's style from running on into it.
        if (!lineStart && !run.joined)
            cursor.insertText(afterNumber ? QString(QChar::Nbsp) : QString(" "), number);
        const QTextCharFormat format = [&] {
            // The user's own lines take their colour before the kind is looked at, so their
            // comments are not green or italic.
            if (run.own) return own(run);
            switch (run.kind) {
            case ScoreRun::Kind::MoveNumber:
                return number;
            case ScoreRun::Kind::Move:
                return run.depth == 0 ? mainMove : variation(run.depth);
            case ScoreRun::Kind::Comment:
                return comment;
            case ScoreRun::Kind::Open:
            case ScoreRun::Kind::Close:
                // A parenthesis carries the depth of the line around it; one more gives it the
                // shade of the moves inside.
                return variation(run.depth + 1);
            default:
                return run.depth == 0 ? mainMove : variation(run.depth);
            }
        }();
        // Positions come from the cursor, not from the run's length: the document counts UTF-16
        // units, while the run is UTF-8 and may be shown as another sign.
        const int from = cursor.position();
        cursor.insertText(QString::fromStdString(Shown(run)), format);
        lineStart = run.kind == ScoreRun::Kind::Open;
        if (run.kind == ScoreRun::Kind::Move) {
            // Recorded before the note is inserted, so the highlight covers the move and not its
            // note.
            moveSpans_.push_back({from, cursor.position(), static_cast<int>(index)});
            // Notes belong to the main line only, and the list may be shorter than that line.
            if (run.line == 0 && static_cast<size_t>(run.move) < notes_.size() &&
                !notes_[static_cast<size_t>(run.move)].empty()) {
                cursor.insertText(QString::fromStdString(notes_[static_cast<size_t>(run.move)]),
                                  note);
            }
        }
        if (run.kind == ScoreRun::Kind::Close && run.depth == 0) {
            cursor.insertBlock(mainBlock);
            lineStart = true;
        }
    }
    cursor.endEditBlock();
    // The rebuilt text has new positions, so the mark is set afresh, after the edit block has
    // closed and the layout can be measured.
    MarkMove(markedLine_, markedMove_);
}

std::pair<int, int> ScoreView::MoveSpan(int line, int move) const {
    for (const Span& span : moveSpans_) {
        const ScoreRun& run = score_.Runs()[static_cast<size_t>(span.run)];
        if (run.line == line && run.move == move) return {span.from, span.to};
    }
    return {-1, -1};
}

void ScoreView::MarkMove(int line, int move) {
    // Stored first, because KeepMarkInView finds the move through these fields.
    markedLine_ = line;
    markedMove_ = move;
    QList<QTextEdit::ExtraSelection> marks;
    const auto [from, to] = MoveSpan(line, move);
    if (from >= 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(from);
        mark.cursor.setPosition(to, QTextCursor::KeepAnchor);
        mark.format.setBackground(palette().color(QPalette::Highlight));
        mark.format.setForeground(palette().color(QPalette::HighlightedText));
        marks.push_back(mark);
    }
    // Extra selections leave the user's own selection alone; an empty list removes the former
    // mark.
    setExtraSelections(marks);
    KeepMarkInView();
}

void ScoreView::KeepMarkInView() {
    const QRect at = MarkedMoveRect();
    // Scrolled so that the move stands with some of what follows it in view.
    if (!at.isNull() && (at.top() < 0 || at.bottom() > viewport()->height())) {
        // Puts the move a third of the way down: scrolled to 1000, with the move at 750 in a
        // viewport 600 high, the new value is 1000 + 750 - 200 = 1550.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + at.center().y() -
                                      viewport()->height() / 3);
    }
}

void ScoreView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    // The lines flow anew at another width.
    KeepMarkInView();
}

QRect ScoreView::MarkedMoveRect() const {
    const auto [from, to] = MoveSpan(markedLine_, markedMove_);
    if (from < 0) return {};
    QTextCursor place(document());
    place.setPosition(from);
    const QRect start = cursorRect(place);
    place.setPosition(to);
    const QRect end = cursorRect(place);
    // A move broken over two lines gives only its start, as a united rectangle would take in text
    // that is not part of it.
    return end.top() == start.top() ? start.united(end) : start;
}

const ScoreView::Span* ScoreView::SpanAt(int position) const {
    for (const Span& span : moveSpans_) {
        // The end is exclusive: a span of 10 to 13 holds positions 10, 11 and 12.
        if (position >= span.from && position < span.to) return &span;
    }
    return nullptr;
}

void ScoreView::mouseReleaseEvent(QMouseEvent* event) {
    QTextBrowser::mouseReleaseEvent(event);
    // Releasing after a drag that selected text is not a click on a move.
    if (event->button() != Qt::LeftButton || textCursor().hasSelection()) return;
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    // The character under the pointer, not the gap before it.
    const QRect before = cursorRect(at);
    // The cursor snaps to the nearest gap between characters. On the right half of the last
    // character of a move at 10 to 13 it gives 13, and stepping back gives 12, inside the span.
    const int position = event->position().x() < before.left() ? at.position() - 1 : at.position();
    const Span* span = SpanAt(position);
    // Just left of a move starting at 10, the step back gives 9, which is in no span; the
    // unadjusted 10 still finds the move.
    if (!span) span = SpanAt(at.position());
    if (!span) return;
    const ScoreRun& run = score_.Runs()[static_cast<size_t>(span->run)];
    emit moveClicked(run.line, run.move);
}

void ScoreView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // Colours are fixed in the text as it is inserted, and the choice between a glyph and its
    // plain sign depends on the font, so either change needs a rebuild.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) Render();
}
