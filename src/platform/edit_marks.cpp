// The marked range of an edit control and the clicks on its characters.
#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "platform/controls.h"
#include "platform/text_positions.h"

namespace {

// A press and a release of the left button at one place is a click; one that moved between
// the two dragged a selection.
class CharacterClicks : public QObject {
  public:
    CharacterClicks(QPlainTextEdit* edit, std::function<void(int character)> response)
        : QObject(edit), edit_(edit), response_(std::move(response)) {
        edit->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress) {
            pressedAt_ = at;
            return false;
        }
        if ((at - pressedAt_).manhattanLength() > 3) return false;
        const int character = CharacterUnder(at);
        if (character >= 0) response_(character);
        return false;
    }

  private:
    // The character whose box holds the point, or -1 beside the end of a line.
    int CharacterUnder(QPoint at) const {
        QTextCursor cursor = edit_->cursorForPosition(at);
        // The cursor stands at the nearer edge of the character; the one left of it is meant
        // when the point lies left of the cursor.
        if (edit_->cursorRect(cursor).left() > at.x()) {
            if (cursor.positionInBlock() == 0) return -1;
            cursor.movePosition(QTextCursor::PreviousCharacter);
        }
        if (cursor.positionInBlock() >= cursor.block().length() - 1) return -1;
        return cursor.position();
    }

    QPlainTextEdit* edit_;
    std::function<void(int)> response_;
    QPoint pressedAt_;
};

} // namespace

void TEdit::MarkRange(size_t from, size_t to) {
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    marked_ = {from, std::max(from, to)};
    if (from >= to) {
        edit->setExtraSelections({});
        return;
    }
    const std::string& text = GetText();
    const bool utf8 = DecodesAsUtf8(text);
    // Both ends into view, the start last, so that a long move shows its beginning.
    QTextCursor cursor(edit->document());
    cursor.setPosition(CharactersBefore(text, utf8, to));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    cursor.setPosition(CharactersBefore(text, utf8, from), QTextCursor::KeepAnchor);
    QTextCursor start = cursor;
    start.clearSelection();
    edit->setTextCursor(start);
    edit->ensureCursorVisible();
    QTextEdit::ExtraSelection mark;
    mark.cursor = cursor;
    mark.format.setBackground(edit->palette().highlight());
    mark.format.setForeground(edit->palette().highlightedText());
    edit->setExtraSelections({mark});
}

void TEdit::OnCharacterClick(std::function<void(size_t byte)> response) {
    delete clicks_;
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    clicks_ = new CharacterClicks(edit, [this, response = std::move(response)](int character) {
        const std::string& text = GetText();
        response(ByteOfCharacter(text, DecodesAsUtf8(text), character));
    });
}
