/*
 * Checks static texts, text panes and buttons, mostly by comparing a control with the Qt widget it
 * holds. Text goes in as bytes, is decoded for the screen and has to come back from GetText()
 * unchanged. The tests on the ShownTextControls fixture show the window first, as line breaks,
 * scroll bars and drawn pixels depend on a real layout. They run processEvents() after a change,
 * so that pending layout work is done before anything is measured.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QFontDatabase>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "simulated_input.h"
#include "platform/window.h"

namespace {

struct TextCase {
    const char* what;
    std::string bytes;
    QString shown;
};

// In the Latin-1 case byte E9 would open a three-byte UTF-8 sequence, but t cannot continue it, so
// the bytes are read as Latin-1. They give the same text as C3 A9 does in the valid UTF-8 case.
const TextCase textCases[] = {
    {"CR LF breaks lines", "Event \"A\"\r\nSite \"B\"\r\n", "Event \"A\"\nSite \"B\"\n"},
    {"a lone LF too", "No .pgn file selected.\nPlease select a game file.",
     "No .pgn file selected.\nPlease select a game file."},
    {"valid UTF-8", "R\xC3\xA9ti", QString::fromUtf8("R\xC3\xA9ti")},
    {"otherwise Latin-1", "R\xE9ti", QString::fromUtf8("R\xC3\xA9ti")},
    {"markup stays text", "<b>1-0</b> & more", "<b>1-0</b> & more"},
    {"empty", "", ""},
};

TEST(TextControls, ShowTheProgramsBytesAndGiveThemBack) {
    TWindow window(nullptr, "texts");
    auto* label = new TStatic(&window, 106, "start", 0, 0, 300, 100);
    auto* pane = new TEdit(&window, 104, "start", 0, 100, 300, 100);
    auto* scrolling = new TScrollingStatic(&window, 105, "start", 0, 200, 300, 100);
    for (const TextCase& c : textCases) {
        label->SetText(c.bytes);
        pane->SetText(c.bytes);
        scrolling->SetText(c.bytes);
        // The very bytes must come back, with CR LF and invalid UTF-8 as they were, which the
        // decoded text in the widget could not supply.
        EXPECT_EQ(scrolling->GetText(), c.bytes) << c.what;
        // Without the line ends after its last line.
        QString lines = c.shown;
        while (lines.endsWith('\n')) lines.chop(1);
        EXPECT_EQ(static_cast<QPlainTextEdit*>(scrolling->GetWidget())->toPlainText(), lines)
            << c.what;
        EXPECT_EQ(label->GetText(), c.bytes) << c.what;
        EXPECT_EQ(pane->GetText(), c.bytes) << c.what;
        EXPECT_EQ(static_cast<QLabel*>(label->GetWidget())->text(), c.shown) << c.what;
        EXPECT_EQ(static_cast<QPlainTextEdit*>(pane->GetWidget())->toPlainText(), c.shown)
            << c.what;
    }
}

TEST(TextControls, ThePaneIsAReadOnlyBorderedEditWithBothBarsAndNoLimit) {
    TWindow window(nullptr, "texts");
    auto* pane = new TEdit(&window, 104, "", 20, 479, 925, 200);
    pane->SetReadOnly(true);
    auto* edit = static_cast<QPlainTextEdit*>(pane->GetWidget());
    EXPECT_TRUE(pane->IsReadOnly());
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_NE(edit->frameShape(), QFrame::NoFrame);
    // TRect holds corners, not sizes: 20 + 925 = 945 and 479 + 200 = 679.
    EXPECT_EQ(pane->GetRect(), TRect(20, 479, 945, 679));
    std::string longText;
    for (int i = 0; i < 5000; ++i) longText += "1. e4 e5 2. Nf3 Nc6 {a comment} \r\n";
    pane->SetText(longText);
    // Each line has 34 bytes and ends in CR LF, which the widget holds as one character: 170000
    // bytes become 165000 characters.
    EXPECT_EQ(edit->toPlainText().size(), qsizetype(longText.size() - 5000));
}

// Controls laid out as on the screen.
class ShownTextControls : public testing::Test {
  protected:
    void SetUp() override {
        window.Create();
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetFrameWidget()));
    }
    TWindow window{nullptr, "texts"};
};

TEST_F(ShownTextControls, ThePaneKeepsTheLinesOfItsText) {
    auto* pane = new TEdit(&window, 104, "", 0, 0, 300, 200);
    auto* edit = static_cast<QPlainTextEdit*>(pane->GetWidget());
    std::string prose;
    while (prose.size() < 300) prose += "the knight heads for d5 ";
    pane->SetText(prose);
    QApplication::processEvents();
    // One block laid out as one line means no wrapping. The prose has 312 characters for a pane
    // 300 pixels wide, so the horizontal bar has somewhere to go.
    EXPECT_EQ(edit->document()->firstBlock().layout()->lineCount(), 1) << "a text as it is";
    EXPECT_GT(edit->horizontalScrollBar()->maximum(), 0);
}

TEST(TextControls, TheFontSaysWhichSignsItCanDraw) {
    TWindow window(nullptr, "texts");
    EXPECT_TRUE(TextFontShows("1. e4 !? +-"));
    EXPECT_FALSE(TextFontShows("e4 \U0010FFFD")) << "a private character of the last plane";
}

TEST(TextControls, ButtonsAreOrdinaryPushButtons) {
    TWindow window(nullptr, "buttons");
    auto* button = new TButton(&window, 108, "Next Game", 712, 208, 150, 24);
    auto* push = static_cast<QPushButton*>(button->GetWidget());
    EXPECT_EQ(push->text(), "Next Game");
    // With either property on, Qt lets Enter press the button in a dialog even when the focus is
    // elsewhere.
    EXPECT_FALSE(push->isDefault());
    EXPECT_FALSE(push->autoDefault());
    EXPECT_EQ(push->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(button->GetRect(), TRect(712, 208, 862, 232));
}

} // namespace

namespace {

TEST_F(ShownTextControls, AScrollingStaticShowsItsBarOnlyWhenTheTextDoesNotFit) {
    auto* tags = new TScrollingStatic(&window, 106, "[Event \"Short\"]", 10, 10, 200, 120);
    auto* pane = static_cast<QPlainTextEdit*>(tags->GetWidget());
    QApplication::processEvents();
    EXPECT_FALSE(pane->verticalScrollBar()->isVisible());
    EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
    // A click on it leaves the focus where it was, so keys keep going to the control that had it.
    EXPECT_EQ(pane->focusPolicy(), Qt::NoFocus);

    std::string many;
    for (int i = 0; i < 30; ++i) many += "[Tag" + std::to_string(i) + " \"value\"]\n";
    // A word wider than the pane is broken, not cut off.
    many += "[Site \"https://lichess.org/abcdefghijklmnopqrstuvwxyz0123456789\"]";
    tags->SetText(many);
    QApplication::processEvents();
    QScrollBar* bar = pane->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
    EXPECT_EQ(bar->value(), 0);

    // The wheel scrolls it.
    const QPointF at(50, 50);
    // An angle of -120 is one notch of a common wheel, turned to scroll down. sendEvent() delivers
    // it at once, so the bar can be read right after.
    QWheelEvent wheel(at, pane->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);
    // The long line was added without a line end, so it is the last block.
    const QTextBlock site = pane->document()->lastBlock();
    EXPECT_GE(site.layout()->lineCount(), 2) << "the long word goes on on the next line";

    tags->SetText("[Event \"Short\"]");
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());

    // Lines that just fit, then the blank line that ends a tag section.
    const int fitting = pane->viewport()->height() / pane->fontMetrics().lineSpacing();
    std::string section;
    for (int i = 0; i < fitting; ++i) section += "Tag" + std::to_string(i) + " \"value\"\r\n";
    // The division above drops any part of a line, so section holds just the whole lines that fit.
    // The two line ends that close this text must not count as another line, while one more line
    // of text must bring the bar.
    tags->SetText(section + "\r\n");
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible()) << fitting << " lines";
    tags->SetText(section + "One more \"line\"");
    QApplication::processEvents();
    EXPECT_TRUE(bar->isVisible()) << fitting + 1 << " lines";
}

TEST_F(ShownTextControls, AScrollingStaticDrawsWholeLinesOnlyWhereverItIsScrolled) {
    std::string many;
    for (int i = 0; i < 40; ++i) many += "Tag" + std::to_string(i) + " \"value\"\n";
    auto* tags = new TScrollingStatic(&window, 106, many, 10, 10, 200, 100);
    auto* pane = static_cast<QPlainTextEdit*>(tags->GetWidget());
    for (const int height : {100, 107, 119, 120, 133, 161}) {
        SCOPED_TRACE(height);
        tags->MoveWindow({10, 10, 210, 10 + height});
        QApplication::processEvents();
        const int line = qRound(pane->document()->documentLayout()->blockBoundingRect(
                                    pane->document()->firstBlock()).height());
        ASSERT_GT(line, 0);
        QScrollBar* bar = pane->verticalScrollBar();
        // The maximum is read after the new height has been laid out, as it depends on how many
        // lines fit.
        for (const int value : {0, 1, bar->maximum() / 2, bar->maximum()}) {
            SCOPED_TRACE(value);
            bar->setValue(value);
            QApplication::processEvents();
            // The lines that lie wholly in the pane fill it but for less than a line.
            int whole = 0;
            for (QTextBlock block = pane->document()->firstBlock(); block.isValid();
                 block = block.next()) {
                // In viewport coordinates, so a line scrolled off the top has a negative top. Each
                // short tag is one block on one line, so counting blocks counts lines.
                const QRect shown = pane->cursorRect(QTextCursor(block));
                if (shown.top() >= 0 && shown.top() + line <= pane->viewport()->height()) ++whole;
            }
            // With a line of 16 pixels and a pane of 100, six whole lines pass, as 7 * 16 = 112,
            // but five do not, as 6 * 16 = 96.
            EXPECT_GT((whole + 1) * line, pane->height());
            // Nothing is drawn below them: no line cut in half. The first lines have ink.
            const QImage drawn = pane->viewport()->grab().toImage();
            // Ink is a pixel both fairly opaque and dark: alpha of 64 or more and gray of 128 or
            // less. Some must be found in the first line, or the search below would also pass on
            // an empty picture.
            int inked = 0;
            for (int y = 0; y < line; ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    inked += qAlpha(drawn.pixel(x, y)) >= 64 && qGray(drawn.pixel(x, y)) <= 128;
            EXPECT_GT(inked, 0) << "the text is drawn";
            // From the end of the last whole line, row 96 in that example, to the bottom of the
            // viewport.
            for (int y = whole * line; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb pixel = drawn.pixel(x, y);
                    ASSERT_TRUE(qAlpha(pixel) < 64 || qGray(pixel) > 128)
                        << "ink at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(ShownTextControls, ASignTheTextFontLacksIsDrawnFromAnotherFontOfTheDesktop) {
    constexpr char32_t Fire = 0x1F525; // as in lichess team names and events
    // With the sign in the text font no other font would be needed, and the comparison would prove
    // nothing about one.
    if (QRawFont::fromFont(QApplication::font()).supportsCharacter(Fire))
        GTEST_SKIP() << "the text font has the sign itself";
    bool installed = false;
    for (const QString& family : QFontDatabase::families())
        installed = installed || QRawFont::fromFont(QFont(family)).supportsCharacter(Fire);
    if (!installed) GTEST_SKIP() << "no installed font has the sign (fonts-noto-color-emoji)";
    auto* tags = new TScrollingStatic(&window, 106, "", 10, 10, 200, 60);
    // Draws in one control of one size, so that two pictures differ through their text and not
    // their dimensions.
    const auto drawn = [&](const std::string& text) {
        tags->SetText(text);
        QApplication::processEvents();
        return static_cast<QPlainTextEdit*>(tags->GetWidget())->viewport()->grab().toImage();
    };
    // A sign that no font has is drawn as the box of a missing sign.
    const QImage missing = drawn("Event \"Arena \xF4\x8F\xBF\xBD\"");
    // F0 9F 94 A5 is U+1F525 in UTF-8, and F4 8F BF BD above is U+10FFFD, the private character
    // TextFontShows() was asked about. The texts agree but for that sign, so equal pictures would
    // mean that the fire was drawn as the box too.
    const QImage fire = drawn("Event \"Arena \xF0\x9F\x94\xA5\"");
    EXPECT_NE(fire, missing);
}

} // namespace
