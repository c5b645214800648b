// Installs the build into a fresh prefix, as a user's `cmake --install` does, and checks what
// a Linux desktop takes from it. Tools that only some systems have are skipped when missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "child_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Version = "Tolvar " TOLVAR_VERSION;
const std::string PgnType = "application/x-chess-pgn";
const std::vector<std::string> Programs = {"tolvar", "tolvar-check"};
const std::vector<std::string> ManualPages = {"tolvar.1", "tolvar-check.1"};
constexpr int IconSizes[] = {16, 32, 48, 64, 128};

const fs::path DesktopEntry = "share/applications/tolvar.desktop";
const fs::path MimePackage = "share/mime/packages/tolvar.xml";

fs::path IconPath(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return fs::path("share/icons/hicolor") / folder / "apps/tolvar.png";
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height from the header chunk that opens every PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
    const std::string bytes = ReadWhole(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntryKeys(const fs::path& path) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadWhole(path));
    bool inMainGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[")) {
            inMainGroup = line == "[Desktop Entry]";
        } else if (const size_t equals = line.find('='); inMainGroup && equals != line.npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

class Installed : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A staged install leaves the desktop's caches out, and they are checked here.
        unsetenv("DESTDIR");
        std::string pattern = (fs::temp_directory_path() / "tolvar-install-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root = pattern;
        prefix = root / "prefix";
        install =
            RunChild({TOLVAR_CMAKE, "--install", TOLVAR_BUILD_DIR, "--prefix", prefix}, root);
    }
    static void TearDownTestSuite() {
        if (!root.empty()) fs::remove_all(root);
    }
    void SetUp() override {
        ASSERT_FALSE(root.empty()) << "no temporary folder";
        ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;
    }

    static ChildRun Run(const std::vector<std::string>& argv) { return RunChild(argv, root); }

    static inline fs::path root, prefix;
    static inline ChildRun install;
};

TEST_F(Installed, HoldsEveryFileOfTheDesktopProgram) {
    std::vector<fs::path> files = {DesktopEntry, MimePackage};
    for (const std::string& program : Programs) files.push_back("bin/" + program);
    for (int size : IconSizes) files.push_back(IconPath(size));
    for (const std::string& page : ManualPages) files.push_back("share/man/man1/" + page);

    for (const fs::path& file : files) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (const std::string& program : Programs)
        EXPECT_EQ(access((prefix / "bin" / program).c_str(), X_OK), 0) << program;
}

TEST_F(Installed, IconsHaveTheSizeOfTheirFolder) {
    for (int size : IconSizes) {
        const auto expected = std::make_pair(uint32_t(size), uint32_t(size));
        EXPECT_EQ(PngSize(prefix / IconPath(size)), expected) << IconPath(size);
    }
}

TEST_F(Installed, ProgramsPrintTheVersion) {
    for (const std::string& program : Programs) {
        const ChildRun run = Run({(prefix / "bin" / program).string(), "--version"});
        EXPECT_EQ(run.exitStatus, 0) << program << ": " << run.err;
        EXPECT_EQ(run.out, Version + "\n") << program;
    }
}

TEST_F(Installed, DesktopEntryPassesDesktopFileValidate) {
    const auto validate = FindOnPath("desktop-file-validate");
    if (!validate) GTEST_SKIP() << "desktop-file-validate not found (Debian: desktop-file-utils)";
    const ChildRun run = Run({validate->string(), (prefix / DesktopEntry).string()});
    EXPECT_EQ(run.exitStatus, 0);
    // Hints and warnings too: a clean entry gives no output at all.
    EXPECT_EQ(run.out + run.err, "");
}

TEST_F(Installed, DesktopEntryOpensPgnFilesWithTheInstalledProgramAndIcon) {
    const auto keys = DesktopEntryKeys(prefix / DesktopEntry);
    ASSERT_TRUE(keys.contains("Exec") && keys.contains("Icon") && keys.contains("MimeType"));
    const std::string program = Split(keys.at("Exec"), ' ').front();
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / program)) << program;
    EXPECT_EQ(keys.at("Icon") + ".png", IconPath(16).filename());
    const auto types = Split(keys.at("MimeType"), ';');
    EXPECT_NE(std::find(types.begin(), types.end(), PgnType), types.end());
    EXPECT_NE(ReadWhole(prefix / MimePackage).find("type=\"" + PgnType + "\""), std::string::npos);

    // The cache that desktops read to find the program for a file type.
    const fs::path cache = prefix / "share/applications/mimeinfo.cache";
    if (!fs::exists(cache)) GTEST_SKIP() << "update-desktop-database not found, no cache made";
    EXPECT_NE(ReadWhole(cache).find(PgnType + "=tolvar.desktop;"), std::string::npos);
}

// update-mime-database, run by the install, compiles the package into the files that
// desktops read: globs2 for file names, magic for contents.
TEST_F(Installed, FileTypeKnowsPgnNamesInAnyCaseAndGamesByTheirFirstTag) {
    const fs::path mime = prefix / "share/mime";
    if (!fs::exists(mime / "globs2"))
        GTEST_SKIP() << "update-mime-database not found (Debian: "
                        "shared-mime-info), no database made";
    // weight:type:pattern, and a fourth field "cs" only for a case-sensitive pattern.
    bool globFound = false;
    std::istringstream globs(ReadWhole(mime / "globs2"));
    for (std::string line; std::getline(globs, line);) {
        const auto fields = Split(line, ':');
        if (fields.size() >= 3 && fields[1] == PgnType && fields[2] == "*.pgn") {
            globFound = true;
            EXPECT_EQ(fields.size(), 3u) << line;
        }
    }
    EXPECT_TRUE(globFound);

    // A section "[priority:type]", then a line ">offset=" with the value after its 16-bit
    // length; a mask or a range of offsets would follow the value before the line's end.
    const std::string magic = ReadWhole(mime / "magic");
    const std::string section = ":" + PgnType + "]\n";
    const size_t at = magic.find(section);
    ASSERT_NE(at, std::string::npos);
    const std::string firstTag = "[Event \"";
    const std::string match = std::string(">0=\0", 4) + char(firstTag.size()) + firstTag + "\n";
    EXPECT_EQ(magic.compare(at + section.size(), match.size(), match), 0);
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings) {
    const auto groff = FindOnPath("groff");
    if (!groff) GTEST_SKIP() << "groff not found (Debian: groff-base)";
    for (const std::string& page : ManualPages) {
        const fs::path file = prefix / "share/man/man1" / page;
        const ChildRun run = Run({groff->string(), "-man", "-Tutf8", "-ww", file.string()});
        EXPECT_EQ(run.exitStatus, 0) << page;
        EXPECT_EQ(run.err, "") << page;
        EXPECT_NE(run.out.find(Version), std::string::npos) << page;
    }
}

// The NAME section is what whatis and apropos show; lexgrog reads it as man-db does.
TEST_F(Installed, ManualPagesNameTheirCommand) {
    const auto lexgrog = FindOnPath("lexgrog");
    if (!lexgrog) GTEST_SKIP() << "lexgrog not found (Debian: man-db)";
    for (const std::string& page : ManualPages) {
        const fs::path file = prefix / "share/man/man1" / page;
        const ChildRun run = Run({lexgrog->string(), file.string()});
        EXPECT_EQ(run.exitStatus, 0) << page << ": " << run.err;
        const std::string command = fs::path(page).stem().string();
        EXPECT_NE(run.out.find("\"" + command + " - "), std::string::npos) << run.out;
    }
}

} // namespace
