/*
 * Checks which key presses the ACCELTABLE resource turns into command numbers and which it lets
 * through. One list of cases runs twice: straight through Translate(), then as simulated presses
 * on a text pane with the focus. For the second run a small application installs the table, and
 * its main window records the commands it receives. The last two tests cover a window with no
 * control focused and a dock whose widgets want some of the table's own keys.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "simulated_input.h"
#include "platform/window.h"

namespace {

TKeyPress key(TVirtualKey k, bool shift = false, bool control = false) {
    TKeyPress press;
    press.key = k;
    press.shift = shift;
    press.control = control;
    return press;
}

TKeyPress typed(char c, bool shift = false, bool control = false, bool alt = false) {
    TKeyPress press;
    press.character = c;
    press.shift = shift;
    press.control = control;
    press.alt = alt;
    return press;
}

struct KeyCase {
    const char* what;
    TKeyPress press;
    // std::nullopt means that the table must not translate the press; the pane test then expects
    // an empty command list.
    std::optional<int> command;
};

// Near misses sit beside the hits: End gives 121 but Shift+End nothing, and Down gives 105,
// Ctrl+Down 154 and Shift+Down nothing. The pane test counts exactly one x in the pane, so a
// second row that types x would break it.
const KeyCase keyCases[] = {
    {"Up", key(TVirtualKey::Up), 104},
    {"Down", key(TVirtualKey::Down), 105},
    {"Left", key(TVirtualKey::Left), 106},
    {"Right", key(TVirtualKey::Right), 107},
    {"Enter", key(TVirtualKey::Enter), 108},
    {"Home", key(TVirtualKey::Home), 120},
    {"End", key(TVirtualKey::End), 121},
    {"Page Up", key(TVirtualKey::PageUp), 122},
    {"Page Down", key(TVirtualKey::PageDown), 123},
    {"Shift+End", key(TVirtualKey::End, true), std::nullopt},
    {"Ctrl+Home", key(TVirtualKey::Home, false, true), std::nullopt},
    {"Ctrl+O", typed('o', false, true), 102},
    {"Ctrl+S", typed('s', false, true), 113},
    {"o", typed('o'), std::nullopt},
    {"r", typed('r'), 109},
    {"R typed with Shift", typed('R', true), 109},
    {"t", typed('t'), 112},
    {"T typed with Shift", typed('T', true), 112},
    {"Shift+Down", key(TVirtualKey::Down, true), std::nullopt},
    {"Ctrl+Up", key(TVirtualKey::Up, false, true), 153},
    {"Ctrl+Down", key(TVirtualKey::Down, false, true), 154},
    {"Ctrl+Shift+Up", key(TVirtualKey::Up, true, true), std::nullopt},
    {"Ctrl+Plus", typed('+', false, true), 150},
    {"Ctrl+Plus typed with Shift", typed('+', true, true), 150},
    {"Ctrl+=", typed('=', false, true), 150},
    {"Ctrl+Minus", typed('-', false, true), 151},
    {"Minus", typed('-'), std::nullopt},
    {"Ctrl+r", typed('r', false, true), std::nullopt},
    {"Ctrl+L", typed('l', false, true), 114},
    {"Ctrl+G", typed('g', false, true), 115},
    {"Ctrl+Shift+C", typed('C', true, true), 116},
    {"Ctrl+C", typed('c', false, true), 118},
    {"Ctrl+Alt+C", typed('c', false, true, true), std::nullopt},
    {"Shift+C", typed('C', true), std::nullopt},
    {"Alt+t", typed('t', false, false, true), std::nullopt},
    {"x", typed('x'), std::nullopt},
};

TEST(KeyTable, TheProgramsTableTurnsItsKeysIntoCommands) {
    auto table = LoadKeyTable("ACCELTABLE");
    ASSERT_TRUE(table);
    for (const KeyCase& c : keyCases) EXPECT_EQ(table->Translate(c.press), c.command) << c.what;
}

class Viewer : public TWindow {
  public:
    Viewer() : TWindow(nullptr, "keys") {
        Attr.W = 400;
        Attr.H = 300;
        pane = new TEdit(this, 104, "one\r\neleven\r\nseven", 10, 10, 300, 200);
        // Holds each command number that keyCases expects. A row with a new number needs it here
        // as well, or the pane test sees an empty list although the table translated the key.
        for (int command : {102, 104, 105, 106, 107, 108, 109, 112, 113, 114, 115, 116, 118, 120,
                            121, 122, 123, 150, 151, 153, 154}) {
            Responses.OnCommand(command, [this, command] { commands.push_back(command); });
        }
    }
    TEdit* pane;
    std::vector<int> commands;
};

class KeyApp : public TApplication {
  public:
    KeyApp() : TApplication("keys") {}
    void InitMainWindow() override { SetMainWindow(std::make_unique<Viewer>()); }
    void InitInstance() override {
        TApplication::InitInstance();
        SetKeyTable(LoadKeyTable("ACCELTABLE"));
    }
    // The cast holds because InitMainWindow() installs a Viewer; call this after InitInstance().
    Viewer& viewer() { return *static_cast<Viewer*>(GetMainWindow()); }
};

TEST(KeyTable, TakesItsKeysFromAFocusedTextPaneAndLetsOthersThrough) {
    KeyApp app;
    app.InitInstance();
    ASSERT_EQ(app.GetStatus(), 0);
    Viewer& viewer = app.viewer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer.GetFrameWidget()));
    viewer.pane->SetFocus();
    ASSERT_TRUE(viewer.pane->HasFocus());
    auto* edit = static_cast<QPlainTextEdit*>(viewer.pane->GetWidget());
    for (const KeyCase& c : keyCases) {
        // Cleared for each key, so that the comparison below demands exactly one command or none.
        viewer.commands.clear();
        SimulateKeyPress(*viewer.pane, c.press);
        EXPECT_EQ(viewer.commands, c.command ? std::vector<int>{*c.command} : std::vector<int>{})
            << c.what;
    }
    // Only the keys the table does not hold reach the (editable) pane.
    const QString typedIntoPane = edit->toPlainText();
    // The starting text, one, eleven and seven, has no x, r or t, so what is found here was typed
    // by the cases. That covers Ctrl+r and Alt+t too: the table lets them by, yet the pane must
    // not insert their letters.
    EXPECT_EQ(typedIntoPane.count('x'), 1) << typedIntoPane.toStdString();
    for (char held : {'r', 'R', 't', 'T'}) EXPECT_FALSE(typedIntoPane.contains(held)) << held;
}

TEST(KeyTable, WorksOnTheWindowWithNoControlFocusedAndNotWithoutATable) {
    KeyApp app;
    app.InitInstance();
    Viewer& viewer = app.viewer();
    SimulateKeyPress(viewer, key(TVirtualKey::Down));
    EXPECT_EQ(viewer.commands, std::vector<int>{105});
    app.SetKeyTable(std::nullopt);
    SimulateKeyPress(viewer, key(TVirtualKey::Down));
    // The list was not cleared, so the single 105 is still the first press; a second command would
    // have made it 105, 105.
    EXPECT_EQ(viewer.commands, std::vector<int>{105});
}

// A dock beside the window's own area (a list of moves, a search field) keeps the keys it uses;
// a key it has no use for still reaches the table.
TEST(KeyTable, LeavesAFocusedDocksKeysToItAndTakesThoseItIgnores) {
    KeyApp app;
    app.InitInstance();
    Viewer& viewer = app.viewer();
    auto* frame = qobject_cast<QMainWindow*>(viewer.GetFrameWidget());
    ASSERT_TRUE(frame);
    auto* dock = new QDockWidget(QStringLiteral("Moves"), frame);
    auto* body = new QWidget(dock);
    auto* search = new QLineEdit(body);
    auto* list = new QListWidget(body);
    list->addItems({QStringLiteral("e4"), QStringLiteral("d4"), QStringLiteral("c4")});
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(search);
    layout->addWidget(list);
    dock->setWidget(body);
    frame->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    // From row 0 the keys go to 1, 2 and back to 1. The table has commands for Down, Up, Enter and
    // End (105, 104, 108, 121), so the empty list below shows that the dock came first.
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(viewer.commands, std::vector<int>{});
    QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(viewer.commands, std::vector<int>{102}) << "Ctrl+O, of no use to the list";

    viewer.commands.clear();
    search->setFocus();
    QTest::keyClicks(search, "rt");
    QTest::keyClick(search, Qt::Key_Left);
    QTest::keyClick(search, Qt::Key_Home);
    QTest::keyClicks(search, "x");
    // Left puts the cursor between r and t and Home moves it to the front, so x lands before rt.
    // The table has commands for r, t, Left and Home, yet none may arrive.
    EXPECT_EQ(search->text().toStdString(), "xrt");
    EXPECT_EQ(viewer.commands, std::vector<int>{});
}

} // namespace
