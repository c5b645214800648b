/*
 * Exercises modal interactions at two levels: against a scripted host that answers from a queue,
 * and against real Qt dialogs driven from inside their own event loop. In the scripted tests the
 * answers are pushed before the call that uses them, and the host records what was asked and what
 * went wrong. In the Qt tests a zero-delay timer is started before the blocking call, because
 * control comes back to the test only after the dialog has closed. The timer's lambda finds the
 * dialog as the active modal widget, reads or fills it, and ends it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "scripted_modal_host.h"
#include "platform/window.h"

namespace {

TEST(ScriptedModalHost, AnswersInOrderAndRecordsWhatWasAsked) {
    TScriptedModalHost host;
    TScopedModalHost scoped(host);
    TApplication app("modal");
    TWindow window(nullptr, "owner");
    std::string path = "*.pgn";
    bool shownDuring = false;
    // The callback runs as part of answering, so the flag must be set by the time MessageBox
    // returns.
    host.Push(TModalAnswer::Yes().While([&] { shownDuring = true; }));
    host.Push(TModalAnswer::ChooseFile("/tmp/games.pgn"));
    host.Push(TModalAnswer::CloseDialog(IdOk));
    host.Push(TModalAnswer::Ok());

    EXPECT_EQ(window.MessageBox("Are you sure?", "Slow", MbYesNo | MbIconExclamation), IdYes);
    EXPECT_TRUE(shownDuring);
    // The path is both input and output: the host records its first value, "*.pgn", as startPath,
    // and the chosen file has replaced it once the dialog ends with IdOk.
    TFileDialog open(&window, TFileDialogKind::Open, path);
    EXPECT_EQ(app.ExecDialog(open), IdOk);
    EXPECT_EQ(path, "/tmp/games.pgn");
    TDialog about(&window, "AboutDialog");
    EXPECT_EQ(app.ExecDialog(about), IdOk);
    EXPECT_EQ(window.MessageBox("Timer not killed", "sorry", MbOk), IdOk);

    // Records keep the order of the calls, so index 2 is the About dialog, and four answers for
    // four interactions leave the queue empty.
    ASSERT_EQ(host.Asked().size(), 4u);
    EXPECT_EQ(host.Asked()[0].kind, TModalKind::MessageBox);
    EXPECT_EQ(host.Asked()[0].text, "Are you sure?");
    EXPECT_EQ(host.Asked()[0].caption, "Slow");
    EXPECT_EQ(host.Asked()[0].style, MbYesNo | MbIconExclamation);
    EXPECT_EQ(host.Asked()[1].kind, TModalKind::FileDialog);
    EXPECT_EQ(host.Asked()[1].fileKind, TFileDialogKind::Open);
    EXPECT_EQ(host.Asked()[1].startPath, "*.pgn");
    EXPECT_EQ(host.Asked()[2].templateName, "AboutDialog");
    EXPECT_EQ(host.Remaining(), 0u);
    EXPECT_TRUE(host.Problems().empty());
}

TEST(ScriptedModalHost, UnansweredOrMismatchedInteractionsAreProblemsWithSafeAnswers) {
    TScriptedModalHost host;
    TScopedModalHost scoped(host);
    TWindow window(nullptr, "owner");
    std::string path = "*.pgn";
    TFileDialog save(&window, TFileDialogKind::SaveAs, path);

    // Without a usable answer the host takes the choice that declines: IdNo for a Yes/No box,
    // IdCancel for a file dialog, and IdOk where OK is the only button.
    EXPECT_EQ(window.MessageBox("Continue?", "?", MbYesNo), IdNo); // nothing queued
    host.Push(TModalAnswer::Yes());
    EXPECT_EQ(save.RunThrough(host), IdCancel); // a message box answer for a file dialog
    // A cancelled dialog must leave the caller's path as it was.
    EXPECT_EQ(path, "*.pgn");
    EXPECT_EQ(window.MessageBox("Done", "ok", MbOk), IdOk); // Yes cannot answer an OK box
    // One problem for each of the three interactions, though each also returned a valid result.
    EXPECT_EQ(host.Problems().size(), 3u);
}

// No scoped host is installed here, so the calls reach the default one and open real widgets.
TEST(ModalSeam, TheDefaultHostShowsRealQtDialogs) {
    TWindow window(nullptr, "owner");
    window.Show();
    // Answer the real message box as a person would: press its No button.
    QString shownText;
    // This must come before MessageBox, which blocks. The timer fires once the box runs its event
    // loop, and the captured locals are still alive because the test's frame is waiting below.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(window.MessageBox("Line one\r\nline two", "Question", MbYesNo | MbIconStop), IdNo);
    // The CR LF given by the program reaches the box as a single line feed.
    EXPECT_EQ(shownText, "Line one\nline two");

    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Tolvar Help");
        for (auto* button : dialog->findChildren<QPushButton*>()) button->click();
    });
    // The result is the id of the pressed button, so id 2 comes back as IdCancel.
    TDialog help(&window, "HelpDialog");
    EXPECT_EQ(help.Execute(), IdCancel) << "the Help dialog's button carries id 2";
}

// A number outside the range is never cut to one inside it: the dialog says so and stays open.
TEST(ModalSeam, TheRealNumberDialogRefusesANumberOutsideItsRangeAndStaysOpen) {
    // Serves as the start value, shown as "3", and receives the accepted number.
    int number = 3;
    std::vector<std::string> refusals;
    QString startText;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        startText = edit->text();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Above the range, below it, nothing at all, and digits followed by a letter. The four
        // tries share one showing of the dialog, so a refusal must leave it open and usable for
        // the next.
        for (const char* typed : {"99", "0", "", "4x"}) {
            edit->setText(typed);
            ok->click();
            EXPECT_TRUE(dialog->isVisible()) << typed;
            refusals.push_back(dialog->labelText().toStdString());
            EXPECT_EQ(edit->selectedText(), edit->text()) << "ready to be typed over";
        }
        // The upper bound itself is accepted, so the range includes its ends. This click also ends
        // the dialog and lets Execute return.
        edit->setText("47");
        ok->click();
    });
    TNumberDialog dialog(nullptr, "Go to Game", "Game number (1 to 47):", 1, 47, number);
    EXPECT_EQ(dialog.Execute(), IdOk);
    EXPECT_EQ(startText, "3");
    EXPECT_EQ(number, 47);
    // Each message starts from the original prompt and not from the previous refusal: the one for
    // "0" no longer mentions "99". An empty entry has its own wording, as there is nothing to
    // quote.
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "Game number (1 to 47):\n\n\"99\" is not a number from 1 to 47.",
                            "Game number (1 to 47):\n\n\"0\" is not a number from 1 to 47.",
                            "Game number (1 to 47):\n\nType a number from 1 to 47.",
                            "Game number (1 to 47):\n\n\"4x\" is not a number from 1 to 47.",
                        }));
}

TEST(ModalSeam, TheRealFileDialogListsPgnFilesInAnyCaseCompressedOrNotAndGivesBackThePath) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::filesystem::path dir = temporary.path().toStdString();
    for (const char* name : {"a.pgn", "B.PGN", "c.Pgn", "d.txt", "e.pgn.zst", "f.gz"})
        std::ofstream(dir / name) << "x";
    std::string path = (dir / "*.pgn").string();
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "File Open");
        const QString filter = dialog->selectedNameFilter();
        // Takes what stands between the parentheses: "Games (*.a *.b)" becomes "*.a *.b", which is
        // then split at the space into patterns for QDir.
        const QString pattern = filter.mid(filter.indexOf('(') + 1).chopped(1);
        listed = QDir(QString::fromStdString(dir.string()))
                     .entryList(pattern.split(' '), QDir::Files, QDir::Name);
        dialog->selectFile(QString::fromStdString((dir / "B.PGN").string()));
        // Invoked by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    TFileDialog open(nullptr, TFileDialogKind::Open, path);
    EXPECT_EQ(open.Execute(), IdOk);
    // Upper case sorts before lower case here, so "B.PGN" precedes "a.pgn". "f.gz" is left out: a
    // compression suffix counts only after a PGN one.
    EXPECT_EQ(listed, (QStringList{"B.PGN", "a.pgn", "c.Pgn", "e.pgn.zst"}));
    EXPECT_EQ(std::filesystem::path(path), dir / "B.PGN");
}

// The dialog lists a folder without opening its files: the type of a file that holds a PDF
// header under a name without a suffix is plain "File", and its icon is the plain one.
TEST(ModalSeam, TheRealFileDialogStartsInItsFolderAndNeverReadsTheFilesListed) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::filesystem::path dir = temporary.path().toStdString();
    std::ofstream(dir / "document") << "%PDF-1.4\n";
    std::ofstream(dir / "a.pgn") << "[Event \"x\"]\n";
    std::string path = "*.pgn";
    QString folderShown;
    QString typeOfDocument;
    bool nonNative = false;
    // What is checked later is copied into locals here, while the dialog is still open.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        folderShown = dialog->directory().absolutePath();
        nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
        ASSERT_NE(dialog->iconProvider(), nullptr);
        typeOfDocument =
            dialog->iconProvider()->type(QFileInfo(QString::fromStdString((dir / "document").string())));
        QMetaObject::invokeMethod(dialog, "reject");
    });
    // The path is a bare pattern, so the starting folder comes from the last argument.
    TFileDialog save(nullptr, TFileDialogKind::SaveAs, path, dir.string());
    EXPECT_EQ(save.Execute(), IdCancel);
    EXPECT_EQ(folderShown.toStdString(), dir.string());
    EXPECT_TRUE(nonNative);
    EXPECT_EQ(typeOfDocument.toStdString(), "File");
}

} // namespace
