/*
 * Checks the clipboard, screen size, cursor and focus functions, partly against what Qt itself
 * reports. Cursor and focus belong to the whole application, so the cursor test goes back to the
 * arrow before it ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "platform/controls.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

TEST(Clipboard, PlainTextRoundTripKeepsCrLfAndTheLastLine) {
    const std::string report =
        "Game 3 No game result at move 2\r\nGame 5 Black's move 1 illegal\r\n";
    ASSERT_TRUE(SetClipboardText(report));
    EXPECT_EQ(GetClipboardText(), report);
    ASSERT_TRUE(SetClipboardText("caf\xC3\xA9"));
    EXPECT_EQ(GetClipboardText(), "caf\xC3\xA9");
    // A lone E9 byte is not valid UTF-8, so it is read as Latin-1 and comes back as the two bytes
    // C3 A9.
    ASSERT_TRUE(SetClipboardText("caf\xE9")); // Latin-1 arrives as the same character
    EXPECT_EQ(GetClipboardText(), "caf\xC3\xA9");
}

TEST(ScreenSize, IsThePrimaryScreens) {
    const TSize size = GetScreenSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    const QSize primary = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(size, (TSize{primary.width(), primary.height()}));
}

TEST(Cursor, HourglassThenArrow) {
    SetCursor(TCursor::Hourglass);
    // Qt stacks override cursors. If each call pushed one, the single Arrow below would leave
    // another in place and the final null check would fail.
    SetCursor(TCursor::Hourglass);
    EXPECT_EQ(GetCursor(), TCursor::Hourglass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetCursor(TCursor::Arrow);
    EXPECT_EQ(GetCursor(), TCursor::Arrow);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Focus, NoWindowLeavesNoControlFocusedAndReactivationKeepsItSo) {
    TWindow window(nullptr, "focus");
    auto* button = new TButton(&window, 107, "Reverse", 10, 10, 100, 24);
    window.Create();
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.GetFrameWidget()));
    button->SetFocus();
    EXPECT_EQ(GetFocus(), button);
    SetFocus(nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(button->HasFocus());

    window.SetFocusChild(nullptr);
    // A second window takes the activation away, so that bringing the first one back could restore
    // focus to the button if anything still remembered it.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.GetFrameWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.GetFrameWidget()));
    EXPECT_EQ(GetFocus(), nullptr);
}

} // namespace
