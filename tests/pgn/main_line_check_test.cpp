// The one-pass check of a main line must say exactly what the engine's count and replay say,
// on sound games and on every kind of broken one: the code, the count, the failing half-move and
// where each stop stands in the text.
#include "main_line_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "corpus.h"
#include "dataman.h"
#include "engine_verdict.h"
#include "gamestart.h"

namespace {

using namespace std::string_literals;

void ExpectAsTheEngine(std::string_view movetext, const GameStart& start = StandardStart()) {
    const MainLineVerdict expected = EngineVerdict(movetext, start);
    const MainLineVerdict checked = CheckMainLine(movetext, start);
    EXPECT_EQ(Describe(checked), Describe(expected)) << "movetext: " << movetext.substr(0, 200);
}

std::string NumberedMoves(int pairs, const char* white, const char* black) {
    std::string text;
    for (int move = 1; move <= pairs; ++move)
        text += std::to_string(move) + ". " + (move % 2 ? "Nf3 Nf6 " : white + " "s + black + " ");
    return text;
}

TEST(MainLineCheck, OddTextsAsTheEngine) {
    const std::vector<std::string> texts = {
        "",
        " \n\t",
        "*",
        "1-0",
        "1. e4 e5 2. Nf3 Nc6 1-0",
        "1. e4 e5",
        "1. e4 e5 3. Nf3 1-0",
        "1. e4 1-0 e5",
        "1. e4 e5 1-0 *",
        "Game e4 1. e4 1-0",
        // The first token is cut with fewer separators, and annotations before it are
        // overwritten first.
        "+e4 1. e4 *",
        "+{c}e4 1. e4 *",
        "{c}+e4 *",
        "{c}\r1. e4 *",
        "\r1. e4 *",
        "#1. e4 *",
        "{a} {b} ; c\n% d\n(1. d4) $1 1. e4 e5 *",
        "{open",
        "(1. d4",
        "; only",
        "$5",
        "%x\n1. e4 *",
        "1. {x} e4 *",
        "1.e4 e5 2.Nf3 *",
        "12... Nf6",
        "1. e4 1... e5 2. Nf3 2... Nc6 *",
        "1. e4 1... 1-0",
        "1. e4 1... ",
        "1. e4 -1 e5 *",
        "1. e4 01 e5 *",
        "1. e4 2 e5 2. Nf3 *",
        "1. e4 e5 2. 3 Nf3 1-0",
        "1. e4 e5 2. 1-0",
        "1. e4 e5 2 3 Nf3 1-0",
        // Glued annotations, stray parentheses and signs.
        "1. e4{good}e5(1... c5)2. Nf3 $14 *",
        "1. e4 e5) 2. Nf3 *",
        "1. e4) e5 *",
        "1. e4+ e5# *",
        "1. e4!? e5?? 2. Nf3!! *",
        "1. e4 e5 % escape\n 2. Nf3 *",
        "1. e4 e5 {a {b} c} 2. Nf3 *",
        // Promotions, and suffixes that are not.
        "1. e4=Q e5 *",
        "1. e4 e5 2. e4=",
        "1. a4 b5 2. axb5 Nf6 3. b6 e6 4. b7 Be7 5. bxa8=Q+! *",
        "1. a4 b5 2. axb5 Nf6 3. b6 e6 4. b7 Be7 5. bxa8=Q 1-0=Q",
        "1. e4 1-0=Q",
        "1. a4 b5 2. axb5 Nf6 3. b6 e6 4. b7 Be7 5. bxa8=Qxyz *",
        "1. e4 *=",
        // NUL bytes inside tokens end them for the engine, whose tokens are terminated.
        "1. e4\0xx e5 *"s,
        "1. e4 \0 e5 *"s,
        "1. e4 e5 *\0"s,
        "1\0. e4 *"s,
        "1. e4 e5 1-0\0x"s,
        // Castling with zeros, long tokens, other letters.
        "1. e4 e5 2. Nf3 Nf6 3. Bc4 Bc5 4. d3 0-0 5. 0-0 d6 *",
        "10. Bc4 0-0 11. d3",
        "1. e4 " + std::string(40, 'x') + " 2. d4 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O *",
        "1. e4 e5 2. Nc3 Nc6 3. Ne2 *",
        "1. e4 e4 1-0",
        "1. e4 e5 2. Ke3 1-0",
        "1. " + std::string(30, '1') + " e4 *",
        "99999999999999. e4 *",
        // Tokens read as they are cut, and those too near the end for it: move numbers to the
        // end, glued to what follows, or running into a NUL.
        "1. e4 e5 2",
        "1. e4 e5 2.",
        "1. e4 e5 22",
        "1. e4 e5 2{c}Nf3 *",
        "1. e4 e5 2. Nf3\0 Nc6 *"s,
        "1. e4 e5 2\0. Nf3 *"s,
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O f6 6. d4 exd4 7. Nxd4 c5 8. Nb3 Qxd1 "
        "9. Rxd1 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O f6 6. d4 exd4 7. Nxd4 c5 8. Nb3 Qxd1 "
        "9. Rxd1",
        "1. e4 e5 2. Nf3 Nf6 3. Nxe5 Nxe4 4. Qe2 Nf6 5. Nc6+ *",
        "1. e4 e5 2. Nf3 Nf6 3. Nxe5 Nxe4 4. Qe2 Nf6 5. Nc6 *",
        "1. e4 e5 2. Nf3 Nf6 3. Nxe5 Nxe4 4. Qe2 Ng5 5. Nc6+ *",
        // Moves that the check's board leaves to a position: en passant, spelled-out moves.
        "1. e4 Nf6 2. e5 d5 3. exd6 *",
        "1. e4 Nf6 2. e5 d5 3. exd6 e6 4. dxc7 Qd5 5. cxb8=Q *",
        "1. e4 Nf6 2. e5 d5 3. ed6 *",
        "1. e4 Nf6 2. e5 d5 3. e5d6 *",
        "1. e4 Nf6 2. e5 f5 3. exd6 *",
        "1. e2e4 e7e5 2. Ng1f3 Nb8-c6 3. Bf1c4 *",
        // Castling: allowed, after the king or a rook moved or the rook was taken, with a piece
        // written, and through or into check.
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O O-O *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O=Q *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. Ke2 Nf6 5. Ke1 d6 6. O-O *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. Rg1 Nf6 5. Rh1 d6 6. O-O *",
        "1. g4 b6 2. g5 Bb7 3. g6 Bxh1 4. gxh7 Nc6 5. h8=Q Rxh8 6. Nf3 e6 7. e3 Bc5 8. Bd3 Ne7 "
        "9. O-O *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. Nc3 Qh4 5. d3 Qxf2+ 6. Kxf2 d6 7. O-O *",
        "1. e4 f5 2. Nf3 fxe4 3. Be2 Nf6 4. d3 exd3 5. Qxd3 e6 6. Qg6+ hxg6 7. O-O *",
        "1. f4 e5 2. Nf3 Qh4+ 3. g3 Qe7 4. Bg2 Qc5 5. O-O Qxg1+ *",
        "1. e3 e5 2. Bc4 d5 3. Nf3 Be6 4. Ne5 Qg5 5. O-O Qxg2# *",
        "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. O-O-O O-O-O+ *",
        "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. O-O-O{c}O-O-O *",
        "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd2 Qd7 5. O-O-Ox *",
        "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. O-O-O *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O-O *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O-",
        // Games read as they are counted and replayed, and what turns them over to the cut.
        "\n1. e4 e5 0-1 ",
        "1.\te4\ne5\r\n2. Nf3 Nc6 1/2-1/2\n\n",
        "1. e4 e5 1-0 {after} ; end\n",
        "1. e4 e5 1-0 {after} e4",
        "1. e4 e5 2. Nf3 {a} 2... Nc6 3. Bb5 (3. Bc4) 3... a6 *",
        "1. e4 e5 2. Nf3 {a} 3... Nc6 *",
        "1. e4 e5 2. Nf3 2... 2... Nc6 *",
        "1. e4 e5 2. Nf3 2... *",
        "1. 1... e5 *",
        "0001. e4 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0 00 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0 -1 *",
        "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. 0-0 1-0}",
    };
    for (const std::string& text : texts) ExpectAsTheEngine(text);
}

TEST(MainLineCheck, SetUpStartsAsTheEngine) {
    const GameStart blackToMove =
        ReadTagSectionStart("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 35\"]\n");
    for (const char* text : {"35... Kd7 36. e4 Ke6 *", "35. Kd7 *", "35... Kd7 35... Ke7 *",
                             "36. Kd7 *", "35... Ke9 *", "Kd7 *", "35... *", "35. 35... Kd7 *",
                             "35... 36. Kd7 *", "35... Kd7 36. Kf2 36... Ke6 37. Kf3 Kf5 *"})
        ExpectAsTheEngine(text, blackToMove);
    const GameStart numberedZero =
        ReadTagSectionStart("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 0\"]\n");
    for (const char* text : {"0. e4 Kd7 1. Kf2 *", "1. e4 *", "e4 *"})
        ExpectAsTheEngine(text, numberedZero);
}

// A long game is replayed while it is still being counted: errors anywhere in it, and tokens
// that the count and the replay take differently, near and far from its start.
TEST(MainLineCheck, LongGamesAsTheEngine) {
    for (const int pairs : {100, 127, 128, 129, 300, 1000}) {
        const std::string sound = NumberedMoves(pairs, "Ng1", "Ng8");
        ExpectAsTheEngine(sound + "*");
        ExpectAsTheEngine(sound);
        ExpectAsTheEngine(sound + "1-0 Nf3");
        for (const int at : {1, 83, 127, 128, 129, 255, 256, 257, 383, 384, 385, 700, 1500, 2999}) {
            const size_t offset = [&] {
                size_t found = 0;
                for (int token = 0; token < at && found != std::string::npos; ++token)
                    found = sound.find(' ', found + 1);
                return found;
            }();
            if (offset == std::string::npos) continue;
            for (const char* inserted : {" Ke2", " 7", " 1-0", " Nf3", " e8=Q", " {x}", " )"}) {
                std::string broken = sound;
                broken.insert(offset, inserted);
                ExpectAsTheEngine(broken + "*");
            }
        }
    }
}

// Games of real collections (the big one too when the build names it) and of set-up positions
// (Chess960 among them), each also with random damage:
// deleted, doubled and changed bytes, and tokens of every kind put in.
std::vector<std::filesystem::path> RealFiles() {
    std::vector<std::filesystem::path> files = PgnFiles(SmallCorpus());
    for (const auto& file : PgnFiles(BigCorpus())) files.push_back(file);
    for (const auto& entry : std::filesystem::directory_iterator(TOLVAR_PGN_FIXTURES "/setup"))
        files.push_back(entry.path());
    return files;
}

TEST(MainLineCheck, DamagedRealGamesAsTheEngine) {
    const std::vector<std::string> inserts = {
        "{",    "}", "(",    ")",     "$",    ";",   "%",    "=Q",   "=",       "\0"s,
        "\r",   "+", "#",    ".",     "...",  "1-0", "0-1",  "*",    "1/2-1/2", "0-0",
        "O-O",  "7", " 12 ", "12...", "-3",   "02",  "$1 ",  "{c}",  "(1. d4)", "!?",
        "e8=Q", " ", "\n",   "; r\n", "%x\n", "Z",   "\xff", "exd6", " 1... "};
    std::mt19937 random(21);
    int checked = 0;
    for (const auto& file : RealFiles()) {
        pgnDataMan store;
        store.LoadGames(file.string());
        for (int game = 1, fromFile = 0; game <= store.GetGameCount() && fromFile < 1000;
             ++game, ++checked, ++fromFile) {
            std::string text = store.GetpGame(game);
            const GameStart& start = store.GetGameStart(game);
            if (!start.Playable() || text.empty()) continue;
            ExpectAsTheEngine(text, start);
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int edit = 0; edit < edits && !text.empty(); ++edit) {
                const size_t at = random() % text.size();
                switch (random() % 4) {
                case 0:
                    text.erase(at, 1 + random() % 4);
                    break;
                case 1:
                    text.insert(at, text.substr(at, 1 + random() % 3));
                    break;
                case 2:
                    text[at] = "NBRQKabcdefgh12345678xO-=+#"[random() % 27];
                    break;
                default:
                    text.insert(at, inserts[random() % inserts.size()]);
                    break;
                }
            }
            ExpectAsTheEngine(text, start);
        }
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
