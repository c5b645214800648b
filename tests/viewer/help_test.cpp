// Help → Help: every key and mouse action in a table, and the same list in the manual page and
// the README.
#include <cctype>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "help_dialog.h"
#include "key_help.h"
#include "temp_dir.h"
#include "viewer_fixture.h"

namespace {

const std::filesystem::path SourceDir = TOLVAR_SOURCE_DIR;

class Help : public ViewerTest {};

// The dialog blocks inside Execute, so the checks are queued beforehand and run from its event
// loop; they end by closing it, which lets Execute return.
TEST_F(Help, TheDialogShowsEveryKeyWithWhatItDoes) {
    TKovWindow& window = Start();
    const std::span<const KeyHelp> keys = KeyHelpTable();
    ASSERT_GE(keys.size(), 20u);
    // Set only after the checks in the callback: a failed ASSERT there leaves just the lambda, and
    // this flag tells the test body.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Tolvar Help");
        auto* table = dialog->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), static_cast<int>(keys.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            const KeyHelp& key = keys[static_cast<size_t>(row)];
            EXPECT_EQ(table->item(row, 0)->text().toStdString(), key.key);
            EXPECT_EQ(table->item(row, 1)->text().toStdString(), key.does);
            // A null classic means the key does not differ there, and the table says so in words.
            EXPECT_EQ(table->item(row, 2)->text().toStdString(),
                      key.classic ? key.classic : "the same");
        }
        // Only the first two columns must fit; the third may need scrolling.
        EXPECT_GE(table->viewport()->width(), table->columnWidth(0) + table->columnWidth(1))
            << "the keys and what they do in view";
        shown = true;
        dialog->close();
    });
    HelpDialog help(&window);
    EXPECT_EQ(help.Execute(), IdCancel);
    EXPECT_TRUE(shown);
}

TEST(KeyHelp, TheManualPageAndTheReadmeListEveryKey) {
    const std::string manual = ReadBytes(SourceDir / "packaging/man/tolvar.1.in");
    const std::string readme = ReadBytes(SourceDir / "README.md");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(readme.empty());
    for (const KeyHelp& key : KeyHelpTable()) {
        // A copy, since the manual page starts the sentence with a capital and ends it with a full
        // stop: "flip the board" is sought as "Flip the board." on the line after the .B line.
        std::string does = key.does;
        does[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(does[0])));
        EXPECT_NE(manual.find(".B \"" + std::string(key.key) + "\"\n" + does + "."),
                  std::string::npos)
            << key.key;
        // The README keeps the table's own lower or upper case, and spacing around the bars must
        // match exactly.
        const std::string row = "| " + std::string(key.key) + " | " + key.does + " | " +
                                (key.classic ? key.classic : "the same") + " |";
        EXPECT_NE(readme.find(row), std::string::npos) << row;
    }
}

} // namespace
