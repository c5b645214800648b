// Save As: a text copy of the open file that never destroys or half-writes a file.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "viewer_fixture.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The line ends here are bare line feeds. Save As writes each as CR LF, so a copy is longer than
// this text by its number of line feeds.
const std::string Source = Game("W", "1. e4 e5 1-0");

// Gives bare names in a set, so the order of the directory does not matter. Tests compare it with
// the exact files they expect, which also shows a temporary file left behind. Subfolders are named
// but not entered.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Root passes every permission check; the test runs the save as nobody instead.
class Unprivileged {
  public:
    // The group goes first, since after seteuid the process may no longer change it. Only the
    // effective ids change, which is what lets the destructor come back to root. When not run as
    // root, or when the group cannot be changed, nothing happens and changed_ stays false.
    Unprivileged() {
        if (geteuid() != 0 || setegid(65534) != 0) return;
        if (seteuid(65534) != 0) {
            // With the group changed but not the user, the group must be put back. If that fails
            // the process stops, because the tests after this one would run with the wrong group.
            if (setegid(0) != 0) std::abort();
            return;
        }
        changed_ = true;
    }
    ~Unprivileged() {
        // The reverse order of the constructor: the user becomes root again first, as setting the
        // group needs that right.
        if (changed_ && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    // Also true for a test run by an ordinary user, where the constructor had nothing to change.
    bool Effective() const { return geteuid() != 0; }

  private:
    bool changed_ = false;
};

// Files may grow to limit bytes; writing past it fails with EFBIG.
class FileSizeLimit {
  public:
    // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process, and
    // only when it is ignored does the write return an error. The limit holds for the whole
    // process, so keep the object's scope short and write larger test files before it.
    explicit FileSizeLimit(rlim_t limit) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the old handler returns, so no write can meet the limit while
        // the signal would end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

// A small disk of its own at a folder, where the test may mount one.
class SmallDisk {
  public:
    // Mounting needs rights that an ordinary user lacks. On failure the folder is left as a plain
    // one on the usual disk, so a test must ask Mounted() before it relies on the size.
    SmallDisk(const fs::path& at, size_t bytes) : at_(at) {
        fs::create_directories(at);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        // A detached mount leaves the tree at once even if some file on it is still open, so the
        // temporary folder can be removed afterwards.
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    // Fills the disk up to about free bytes left.
    void Fill(size_t free) const {
        // free must not be more than what is available, since the subtraction is unsigned. The
        // stream is a temporary, closed at the end of the next statement, so the space is taken
        // when Fill returns.
        const fs::space_info space = fs::space(at_);
        std::ofstream(at_ / "filler", std::ios::binary) << std::string(space.available - free, 'f');
    }

  private:
    fs::path at_;
    bool mounted_ = false;
};

std::string ReplaceQuestion(const std::string& target) {
    return target + " already exists.\nDo you want to replace it?";
}

// The text the load read, as Save As writes it: CR LF line ends, nothing after a Ctrl-Z.
std::string AsSaved(const std::string& text) {
    // Expects line ends already read as bare line feeds; a CR in the text would be kept and get
    // another beside it. "a\nb\x1ac" becomes "a\r\nb". Without a Ctrl-Z, find gives npos and
    // substr takes the whole text.
    std::string saved;
    for (char c : text.substr(0, text.find('\x1a'))) {
        if (c == '\n') saved += '\r';
        saved += c;
    }
    return saved;
}

class SaveAs : public ViewerTest {
  protected:
    // Chooses Save As and the target, as the user does; an answer for a message box follows
    // when one is expected. Returns the message box's text, if one came.
    // A file other than the open one is replaced only after the question is answered Yes.
    std::string SaveOpenFileAs(const std::string& target, bool messageExpected = false) {
        // With an error code, equivalent gives false instead of throwing, for instance when the
        // open file is gone from the disk.
        std::error_code error;
        // Both calls follow links: a link to a regular file counts as replacing, while a dangling
        // link, a pipe or a device does not. Another name of the open file does not either, as
        // that is refused without the question.
        const bool replacing =
            fs::is_regular_file(target) && !fs::equivalent(target, Window().FileName(), error);
        // The answers are queued in the order the boxes come: the dialog, the question, then the
        // message.
        modal.Push(TModalAnswer::ChooseFile(target));
        if (replacing) modal.Push(TModalAnswer::Yes());
        if (messageExpected) modal.Push(TModalAnswer::Ok());
        // The record of boxes grows over the whole test, so the boxes of this call are found from
        // its size beforehand.
        const size_t asked = modal.Asked().size();
        Window().DispatchCommand(113);
        EXPECT_EQ(modal.Asked().at(asked).fileKind, TFileDialogKind::SaveAs);
        EXPECT_EQ(modal.Asked().at(asked).startPath, "*.pgn");
        if (replacing) {
            EXPECT_EQ(modal.Asked().at(asked + 1).text, ReplaceQuestion(target));
        }
        // replacing adds 1 for the question. With a new target one box means success, with a
        // replaced one two; one more is the message.
        if (modal.Asked().size() == asked + 1 + replacing) return "";
        EXPECT_EQ(modal.Asked().back().caption, "Save File");
        return modal.Asked().back().text;
    }
    // If the save succeeds after all, this returns an empty text, which matches no expected
    // message.
    std::string FailureOfSaveAs(const std::string& target) { return SaveOpenFileAs(target, true); }
};

TEST_F(SaveAs, CopiesEveryByteButLineEndsAndEndsAtControlZ) {
    std::string everyOtherByte;
    for (int b = 0; b < 256; ++b) {
        // The two line-end characters and Ctrl-Z (26) are left out because Save As treats them
        // specially; they are tried in the source below. NUL and the bytes from 128 up are in.
        if (b != '\r' && b != '\n' && b != 26) everyOtherByte += char(b);
    }
    const std::string source =
        Source + "{" + everyOtherByte + "}\nlf\r\ncrlf\r\r\nold mac\rend\x1a after\n";
    const std::string expected = Game("W", "1. e4 e5 1-0");
    std::string expectedCopy;
    for (char c : expected) {
        if (c == '\n') expectedCopy += '\r';
        expectedCopy += c;
    }
    // A lone CR, a lone LF and the pair each become one CR LF, so "\r\r\n" counts as two line
    // ends. The text stops at the Ctrl-Z, and no line end is added after "end".
    expectedCopy += "{" + everyOtherByte + "}\r\nlf\r\ncrlf\r\n\r\nold mac\r\nend";

    StartWith(folder.Write("source.pgn", source));
    const std::string target = (folder.Path() / "copy.pgn").string();
    EXPECT_EQ(SaveOpenFileAs(target), "");
    EXPECT_EQ(ReadBytes(target), expectedCopy);
    EXPECT_EQ(ReadBytes(folder.Path() / "source.pgn"), source) << "the source is untouched";
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"source.pgn", "copy.pgn"}));
}

TEST_F(SaveAs, ReplacesAnExistingFileWhollyAndKeepsItsPermissions) {
    StartWith(folder.Write("source.pgn", Source));
    // Far longer than the copy, so the size check below would show any old text left at the end.
    const std::string target = folder.Write("old.pgn", std::string(10000, 'o'));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The second round replaces the file that the first one wrote, so the permissions must survive
    // being carried over again.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(SaveOpenFileAs(target), "");
        EXPECT_EQ(ReadBytes(target).size(),
                  Source.size() + std::count(Source.begin(), Source.end(), '\n'))
            << "every line feed became CR LF";
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"source.pgn", "old.pgn"}));
}

TEST_F(SaveAs, AsksBeforeReplacingAFileAndNoKeepsIt) {
    StartWith(folder.Write("source.pgn", Source));
    // A CR LF, a Ctrl-Z, a byte that is not valid UTF-8 and a bare line feed: passing these
    // through the text copy would change them, so equality shows the file was not touched.
    const std::string notes = "my notes\r\n\x1a\xff\n";
    const std::string target = folder.Write("notes.txt", notes);
    // No comes first, while the file still holds the notes; Yes then replaces it.
    for (int answer : {IdNo, IdYes}) {
        modal.Push(TModalAnswer::ChooseFile(target));
        modal.Push(answer == IdYes ? TModalAnswer::Yes() : TModalAnswer::No());
        // No goes back to the dialog, which is cancelled then.
        if (answer == IdNo) modal.Push(TModalAnswer::CancelFile());
        const size_t asked = modal.Asked().size();
        Window().DispatchCommand(113);
        ExpectAllAnswersUsed();
        const TModalRecord& question = modal.Asked().at(asked + 1);
        EXPECT_EQ(question.text, ReplaceQuestion(target));
        EXPECT_EQ(question.caption, "Save File");
        EXPECT_EQ(question.style, MbYesNo | MbIconExclamation);
        if (answer == IdNo) {
            // Three boxes: the dialog, the question, and the dialog again. The second dialog
            // starts at the name just chosen, not at the pattern the first one starts with.
            ASSERT_EQ(modal.Asked().size(), asked + 3);
            EXPECT_EQ(modal.Asked().back().kind, TModalKind::FileDialog);
            EXPECT_EQ(modal.Asked().back().fileKind, TFileDialogKind::SaveAs);
            EXPECT_EQ(modal.Asked().back().startPath, target) << "at the name chosen";
            EXPECT_EQ(ReadBytes(target), notes) << "byte for byte unchanged";
        }
    }
    EXPECT_EQ(ReadBytes(target).size(),
              Source.size() + std::count(Source.begin(), Source.end(), '\n'));
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"source.pgn", "notes.txt"}));
}

TEST_F(SaveAs, NoGoesBackToTheDialogForAnotherName) {
    StartWith(folder.Write("source.pgn", Source));
    const std::string taken = folder.Write("taken.pgn", "keep me");
    const std::string other = (folder.Path() / "other.pgn").string();
    modal.Push(TModalAnswer::ChooseFile(taken));
    modal.Push(TModalAnswer::No());
    // The second name is new, so it brings no question and no further answer is queued.
    modal.Push(TModalAnswer::ChooseFile(other));
    Window().DispatchCommand(113);
    ExpectAllAnswersUsed();
    EXPECT_EQ(ReadBytes(taken), "keep me");
    EXPECT_EQ(ReadBytes(other), AsSaved(Source));
}

TEST_F(SaveAs, ANewNameWithoutASuffixGetsPgn) {
    StartWith(folder.Write("source.pgn", Source));
    fs::create_directory(folder.Path() / "folder.d");
    // Must be there before the loop: an existing name without a suffix is taken as typed, while
    // the same kind of name for a new file would get one.
    folder.Write("chosen", "old");
    // A dot counts as the start of a suffix only inside the last part of the path and not at its
    // beginning, so ".hidden" and "folder.d/copy" still get .pgn. The case of an existing suffix
    // is kept.
    const struct {
        std::string typed;
        std::string written;
    } cases[] = {
        {"copy", "copy.pgn"},
        {"named.pgn", "named.pgn"},
        {"notes.txt", "notes.txt"},
        {"games.PGN", "games.PGN"},
        {".hidden", ".hidden.pgn"},
        {"folder.d/copy", "folder.d/copy.pgn"},
        {"chosen", "chosen"}, // there already: replaced after the question
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = (folder.Path() / c.typed).string();
        modal.Push(TModalAnswer::ChooseFile(typed));
        // True only for "chosen"; the other names are new when their turn comes, so no question is
        // asked for them.
        if (fs::exists(typed)) modal.Push(TModalAnswer::Yes());
        Window().DispatchCommand(113);
        ExpectAllAnswersUsed();
        EXPECT_EQ(ReadBytes(folder.Path() / c.written), AsSaved(Source));
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "copy"));
}

TEST_F(SaveAs, RefusesToWriteOverTheOpenFileUnderAnyName) {
    const std::string source = folder.Write("games/source.pgn", Source);
    fs::create_symlink(source, folder.Path() / "link.pgn");
    // A hard link shares no path with the source, so comparing names, even resolved ones, would
    // miss it; the files themselves have to be compared.
    fs::create_hard_link(source, folder.Path() / "hard.pgn");
    StartWith(source);
    for (const std::string& name :
         {source, (folder.Path() / "games/../games/source.pgn").string(),
          (folder.Path() / "link.pgn").string(), (folder.Path() / "hard.pgn").string()}) {
        EXPECT_EQ(FailureOfSaveAs(name), "The copy cannot be written over the open file itself:\n" +
                                             name + "\nChoose another name.");
        EXPECT_EQ(ReadBytes(source), Source);
    }
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.pgn"));
}

TEST_F(SaveAs, AFileThatMayBeWrittenInAFolderThatMayNotIsWrittenInPlace) {
    // The save below runs as another user, who must be able to pass through the temporary folder
    // and read the source.
    fs::permissions(folder.Path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    const std::string source = folder.Write("source.pgn", Source);
    fs::permissions(source, fs::perms::others_read, fs::perm_options::add);
    StartWith(source);
    const fs::path locked = folder.Path() / "locked";
    const std::string existing = folder.Write("locked/old.pgn", std::string(5000, 'o'));
    // The file may be written; the folder is what stands in the way of a temporary file.
    fs::permissions(existing, fs::perms::others_write, fs::perm_options::add);
    // Without write permission on the folder no entry can be made or renamed in it. That leaves
    // writing into old.pgn itself as the only way, and makes new.pgn impossible.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string added = (locked / "new.pgn").string();
    std::string replaced, refused;
    {
        // The changed user lasts for this block only. Skipping returns from the test, and the
        // destructor still restores root; the checks afterwards run with the usual rights again.
        Unprivileged nobody;
        if (!nobody.Effective() && geteuid() == 0)
            GTEST_SKIP() << "permissions cannot be taken away";
        replaced = SaveOpenFileAs(existing);
        refused = FailureOfSaveAs(added);
    }
    EXPECT_EQ(replaced, "");
    EXPECT_EQ(ReadBytes(existing), AsSaved(Source)) << "shorter than the old text, and cut to it";
    EXPECT_EQ(refused, "Unable to open output file\n" + added + "\nPermission denied");
    // Neither the refused file nor a temporary one was left.
    EXPECT_EQ(FilesIn(locked), std::set<std::string>{"old.pgn"});
}

TEST_F(SaveAs, AWriteThatFailsHalfwayLeavesTheEarlierFile) {
    // Longer than the files may grow.
    const std::string source = Source + "{" + std::string(20000, 'c') + "}\n";
    // The source is longer than the limit, so it is written and loaded before the limit applies.
    StartWith(folder.Write("source.pgn", source));
    const std::string target = folder.Write("old.pgn", "old games");
    std::string message;
    {
        // 4096 bytes let the copy begin and stop it partway, so this is a failed write and not a
        // failed open.
        FileSizeLimit limit(4096);
        message = FailureOfSaveAs(target);
    }
    EXPECT_EQ(message, "Unable to write output file\n" + target + "\nFile too large");
    EXPECT_EQ(ReadBytes(target), "old games");
    // The partly written temporary file is removed too.
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"source.pgn", "old.pgn"}));
}

// A hard-linked file is written in place, so its old text is gone once writing starts: the
// disk must hold the whole copy first. A disk too full for it leaves both names as they were.
TEST_F(SaveAs, AHardLinkedTargetOnAFullDiskKeepsItsTextByteForByte) {
    // The disk has to be mounted before anything is written under its folder. Both names of the
    // target lie on it, as a hard link cannot cross file systems.
    SmallDisk disk(folder.Path() / "disk", 512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no file system of its own may be mounted here";
    // The disk has 524,288 bytes, so this text would not fit even if it were empty. The sources
    // lie outside it and take none of its room.
    const std::string big = Source + "{" + std::string(628'000, 'c') + "}\n";
    const std::string fits = Source + "{" + std::string(150'000, 'c') + "}\n";
    StartWith(folder.Write("big.pgn", big));
    const std::string old = Game("Old", "1. e4 e5 1-0") + "{" + std::string(50'000, 'o') + "}\n";
    const std::string target = folder.Write("disk/target.pgn", old);
    const fs::path other = folder.Path() / "disk/other-name.pgn";
    fs::create_hard_link(target, other);
    // Leaves about 204,800 bytes. The 150,000 of the smaller text fit in place of the old 50,000,
    // which needs some 100,000 more.
    disk.Fill(200 * 1024);

    // The last line of the message is given for a target written in place, where the user could
    // otherwise fear for the old text.
    EXPECT_EQ(FailureOfSaveAs(target), "Unable to write output file\n" + target +
                                           "\nNo space left on device\nThe file is unchanged.");
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(ReadBytes(other), old);
    EXPECT_EQ(FilesIn(folder.Path() / "disk"),
              (std::set<std::string>{"target.pgn", "other-name.pgn", "filler"}));

    // A file of one name takes the copy's place once it is whole; the disk cannot hold it.
    const std::string single = folder.Write("disk/single.pgn", "old games");
    // This target has one name, so its message lacks the line about the unchanged file.
    EXPECT_EQ(FailureOfSaveAs(single),
              "Unable to write output file\n" + single + "\nNo space left on device");
    EXPECT_EQ(ReadBytes(single), "old games");

    // A copy that the disk holds in place, though not beside it as well.
    Window().OpenFile(folder.Write("fits.pgn", fits));
    EXPECT_EQ(SaveOpenFileAs(target), "");
    EXPECT_EQ(ReadBytes(target), AsSaved(fits));
    // Read through the other name, which shows the text only if the shared file itself was
    // written.
    EXPECT_EQ(ReadBytes(other), AsSaved(fits));
}

// Where no disk may be mounted, a file that may not grow stands for a full disk.
TEST_F(SaveAs, AHardLinkedTargetThatMayNotGrowKeepsItsTextByteForByte) {
    StartWith(folder.Write("source.pgn", Source + "{" + std::string(20000, 'c') + "}\n"));
    // Any pass through the text copy would alter these bytes: there is a CR LF, a Ctrl-Z and a
    // byte that is not valid UTF-8.
    const std::string old = "old games\r\n\x1a\xff";
    const std::string target = folder.Write("target.pgn", old);
    fs::create_hard_link(target, folder.Path() / "other-name.pgn");
    std::string message;
    {
        // The old text is far below the limit and the copy far above it, so making room for the
        // copy fails before the old text is touched.
        FileSizeLimit limit(4096);
        message = FailureOfSaveAs(target);
    }
    EXPECT_EQ(message,
              "Unable to write output file\n" + target + "\nFile too large\nThe file is unchanged.");
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(ReadBytes(folder.Path() / "other-name.pgn"), old);
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::set<std::string>{"source.pgn", "target.pgn", "other-name.pgn"}));
}

TEST_F(SaveAs, ASourceChangedOrGoneSinceOpenIsWrittenAsLoaded) {
    // The foreword stands before the first game, so a copy put together from the games alone would
    // lack it.
    const std::string loaded = "{Foreword}\n" + Source + Game("B", "1. d4 d5 0-1");
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*change)(const fs::path& source);
    };
    const Case cases[] = {
        {"gone", [](const fs::path& source) { fs::remove(source); }},
        {"longer", [](const fs::path& source) { std::ofstream(source, std::ios::app) << "more"; }},
        {"shorter", [](const fs::path& source) { fs::resize_file(source, 10); }},
        {"same size, written later",
         [](const fs::path& source) {
             std::string text = ReadBytes(source);
             // The length stays the same, so only the content and the time tell that the file
             // changed.
             std::fill(text.begin(), text.end(), 'x');
             std::ofstream(source, std::ios::binary | std::ios::trunc) << text;
             // Moved on by five seconds, so the times differ even where the file system keeps them
             // coarsely.
             fs::last_write_time(source, fs::last_write_time(source) + std::chrono::seconds(5));
         }},
        {"another file under its name",
         [](const fs::path& source) {
             const std::string text = ReadBytes(source);
             fs::remove(source);
             std::ofstream(source, std::ios::binary) << std::string(text.size(), 'y');
             // The new file has the same size and an earlier time, so looking for a newer time
             // would not notice the exchange.
             fs::last_write_time(source, fs::last_write_time(source) - std::chrono::hours(1));
         }},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const fs::path source = folder.Write("source" + std::to_string(index) + ".pgn", loaded);
        // The index goes up here, after the source took its number, so it is 1 in the first round:
        // that round starts the window, and later rounds open their file in the same one.
        const std::string target =
            (folder.Path() / ("copy" + std::to_string(index++) + ".pgn")).string();
        if (index == 1)
            StartWith(source.string());
        else
            Window().OpenFile(source.string());
        // The change comes after the load and before the save, so the copy can match only if it is
        // made from the text in memory.
        test.change(source);
        EXPECT_EQ(SaveOpenFileAs(target), "");
        EXPECT_EQ(ReadBytes(target), AsSaved(loaded));
    }
}

// Writes to a named pipe from a thread, as another program would, after a while.
class PipeWriter {
  public:
    // The thread holds its own copies of the path and the bytes. Opening a pipe for writing waits
    // until someone opens it for reading, so the delay only sets the earliest moment.
    PipeWriter(const fs::path& pipe, std::string bytes, std::chrono::milliseconds delay)
        : thread([pipe, bytes = std::move(bytes), delay] {
              std::this_thread::sleep_for(delay);
              std::ofstream(pipe, std::ios::binary) << bytes;
          }) {}
    // Waits until the bytes are written. The reader must therefore run within the writer's scope,
    // or this never returns.
    ~PipeWriter() { thread.join(); }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

  private:
    std::thread thread;
};

TEST_F(SaveAs, APipeIsWrittenAsLoadedWithoutWaitingForAWriter) {
    const fs::path pipe = folder.Path() / "games.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // The lone CR tests line ends, and the text after the Ctrl-Z holds a third game that must be
    // neither counted nor copied.
    const std::string loaded = Source + "\r" + Game("B", "1. d4 d5 0-1") + "\x1a" + Source;
    {
        // The load waits for the writer that comes late.
        PipeWriter writer(pipe, loaded, std::chrono::milliseconds(300));
        // Loads within the block, so the writer's destructor finds its bytes taken.
        StartWith(pipe.string());
    }
    EXPECT_EQ(Window().GameBar()->GetRangeMax(), 2);
    // Save As over an existing collection, with no writer at the pipe.
    const std::string target = folder.Write("collection.pgn", std::string(100000, 'c'));
    // The writer is gone by now: opening the pipe again to read it would wait without end.
    EXPECT_EQ(SaveOpenFileAs(target), "");
    // Cut at the Ctrl-Z and with the lone CR turned into a line feed, this is the form that
    // AsSaved expects.
    std::string expected = loaded.substr(0, loaded.find('\x1a'));
    expected.replace(expected.find('\r'), 1, "\n");
    EXPECT_EQ(ReadBytes(target), AsSaved(expected));
}

// Copied from the text that was read, the copy of a pipe is the copy of the same bytes in a
// file: NULs, and the byte-order marks that reading leaves out, are written back.
TEST_F(SaveAs, APipeIsCopiedAsTheSameBytesInAFileAre) {
    // The s suffix keeps the NULs, where a plain literal would end at the first. The byte-order
    // mark stands at the start, between the games and inside one, so leaving it out in reading is
    // tried at each place.
    const std::string bytes = "\xEF\xBB\xBF" + Source + "{a\0\0b}\r\n\xEF\xBB\xBF"s +
                              Game("B", "1. d4 \0 d5 \xEF\xBB\xBF 0-1"s) + "\0\0"s;
    const std::string fromFile = (folder.Path() / "from-file.pgn").string();
    StartWith(folder.Write("games.pgn", bytes));
    EXPECT_EQ(SaveOpenFileAs(fromFile), "");
    // Checked on the file's copy first; otherwise the comparison at the end could pass with both
    // copies lacking the same bytes.
    EXPECT_EQ(ReadBytes(fromFile).find("\xEF\xBB\xBF"), 0u);
    EXPECT_NE(ReadBytes(fromFile).find("a\0\0b"s), std::string::npos);

    const fs::path pipe = folder.Path() / "games-pipe.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    {
        PipeWriter writer(pipe, bytes, std::chrono::milliseconds(0));
        // Even without a delay the order does not matter, as each side of the pipe waits for the
        // other to open it.
        Window().OpenFile(pipe.string());
    }
    EXPECT_EQ(Window().GameBar()->GetRangeMax(), 2);
    const std::string fromPipe = (folder.Path() / "from-pipe.pgn").string();
    EXPECT_EQ(SaveOpenFileAs(fromPipe), "");
    EXPECT_EQ(ReadBytes(fromPipe), ReadBytes(fromFile));
}

TEST_F(SaveAs, RefusesATargetThatIsNoRegularFileOrNotWritable) {
    // Anyone may make and rename files in this folder, so a temporary file could take the target's
    // place whatever the target's permissions are. The refusals below must come from the target
    // itself.
    fs::permissions(folder.Path(), fs::perms::all);
    const std::string source = folder.Write("source.pgn", Source);
    fs::permissions(source, fs::perms::others_read, fs::perm_options::add);
    StartWith(source);
    const fs::path pipe = folder.Path() / "pipe.pgn";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_EQ(FailureOfSaveAs(pipe.string()),
              "Unable to write output file\n" + pipe.string() + "\nIt is not a regular file.");
    // The pipe is still a pipe: no regular file was put in its place.
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(FailureOfSaveAs("/dev/null"),
              "Unable to write output file\n/dev/null\nIt is not a regular file.");

    const std::string readOnly = folder.Write("protected.pgn", "kept");
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string othersFile = folder.Write("others.pgn", "theirs");
    // Its owner may write it, others may only read it.
    fs::permissions(othersFile,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    std::vector<std::string> messages;
    {
        Unprivileged nobody;
        if (!nobody.Effective() && geteuid() == 0)
            GTEST_SKIP() << "permissions cannot be taken away";
        for (const std::string& target : {readOnly, othersFile}) {
            modal.Push(TModalAnswer::ChooseFile(target));
            modal.Push(TModalAnswer::Yes());
            modal.Push(TModalAnswer::Ok());
            Window().DispatchCommand(113);
            // Kept for later, so the comparison runs after the user has been restored. The last
            // box is the message, as it follows the dialog and the question.
            messages.push_back(modal.Asked().back().text);
        }
    }
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Unable to write output file\n" + readOnly + "\nPermission denied",
                            "Unable to write output file\n" + othersFile + "\nPermission denied"}));
    EXPECT_EQ(ReadBytes(readOnly), "kept");
    EXPECT_EQ(ReadBytes(othersFile), "theirs");
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::set<std::string>{"source.pgn", "pipe.pgn", "protected.pgn", "others.pgn"}));
}

TEST_F(SaveAs, AHardLinkedTargetIsWrittenInPlaceForAllItsNames) {
    StartWith(folder.Write("source.pgn", Source));
    const std::string target = folder.Write("target.pgn", "old games");
    const fs::path other = folder.Path() / "other-name.pgn";
    fs::create_hard_link(target, other);
    // The inode number tells whether it is still the same file: a new one moved to this name would
    // have another number, and the other name would keep the old text.
    const auto inode = [](const fs::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_ino;
    };
    const ino_t before = inode(target);
    EXPECT_EQ(SaveOpenFileAs(target), "");
    EXPECT_EQ(ReadBytes(target), AsSaved(Source));
    EXPECT_EQ(ReadBytes(other), AsSaved(Source));
    EXPECT_EQ(inode(target), before);
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::set<std::string>{"source.pgn", "target.pgn", "other-name.pgn"}));
}

TEST_F(SaveAs, AnotherUsersFileThatMayBeWrittenKeepsItsOwner) {
    StartWith(folder.Write("source.pgn", Source));
    const std::string target = folder.Write("shared.pgn", "their games");
    // Everyone may write it, so the save is allowed whoever owns it.
    fs::permissions(target, fs::perms::all);
    // Giving a file away needs root's rights. A new file in its place would belong to the user
    // running the test, so the owner checked below shows that the old one was kept.
    if (chown(target.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give a file away";
    EXPECT_EQ(SaveOpenFileAs(target), "");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(ReadBytes(target), AsSaved(Source));
}

TEST_F(SaveAs, ALinkedTargetIsWrittenAndTheLinkStays) {
    StartWith(folder.Write("source.pgn", Source));
    const std::string file = folder.Write("games/real.pgn", "old games");
    const fs::path link = folder.Path() / "link.pgn";
    // A relative link is resolved from the folder it lies in, not from the working directory.
    fs::create_symlink("games/real.pgn", link);
    const fs::path dangling = folder.Path() / "dangling.pgn";
    // The games folder exists already but new.pgn does not, so saving through this link makes the
    // file it points to, and no question is asked.
    fs::create_symlink("games/new.pgn", dangling);
    EXPECT_EQ(SaveOpenFileAs(link.string()), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), AsSaved(Source));
    EXPECT_EQ(SaveOpenFileAs(dangling.string()), "");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(folder.Path() / "games/new.pgn"), AsSaved(Source));
}

TEST_F(SaveAs, AFileWhoseNameBeginsWithAStarIsCopied) {
    // The dialog starts at "*.pgn", where the star is a pattern; in the name of an open file it is
    // an ordinary character.
    StartWith(folder.Write("*games.pgn", Source));
    const std::string target = (folder.Path() / "copy.pgn").string();
    EXPECT_EQ(SaveOpenFileAs(target), "");
    EXPECT_EQ(ReadBytes(target), AsSaved(Source));
}

TEST_F(SaveAs, DoesNothingBeforeAFileIsOpenOrWhenCancelled) {
    TKovWindow& window = Start();
    // No answer is queued, since no box may come up.
    window.DispatchCommand(113);
    EXPECT_TRUE(modal.Asked().empty()) << "no file, no dialog";

    window.OpenFile(folder.Write("source.pgn", Source));
    modal.Push(TModalAnswer::CancelFile());
    window.DispatchCommand(113);
    // The dialog was the only box: cancelling brings neither a question nor a message, and no file
    // is made.
    EXPECT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"source.pgn"});
}

} // namespace
