/*
 * Checks games written out as PGN, by exact text for small cases and by reading back for longer
 * ones. A text is loaded into a pgnDataMan, and the header and movetext of a game go from there to
 * WritePgnGame. For reading back, PositionsOf replays the text before and after writing through
 * the engine and its variation tree, and ExpectSameGameWritten compares the two lists and the
 * layout of the lines. Games are numbered from 1 in the store, and each helper loads its own.
 */
#include "pgn_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dataman.h"
#include "game_edits.h"
#include "pape.h"
#include "variation_tree.h"
#include "variation_walk.h"

namespace {

// The load is checked with EXPECT because gtest's ASSERT macros work only in functions that return
// void.
std::string WriteFirstGame(const std::string& text) {
    pgnDataMan store;
    EXPECT_EQ(store.LoadText(text), LoadStatus::Loaded);
    return WritePgnGame(store.GetpHeader(1), store.GetpGame(1));
}

TEST(PgnWriter, WritesTheExportForm) {
    // Where the Result tag is missing, as in the first case, the written one comes from the end of
    // the movetext.
    const struct {
        std::string game, written;
    } cases[] = {
        // The seven tags first, in their order, the ones missing as unknown; the others after.
        {"[Black \"Tal\"]\n[ECO \"B20\"]\n[White \"Botvinnik\"]\n\n1. e4 c5 1/2-1/2\n",
         "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White "
         "\"Botvinnik\"]\n[Black \"Tal\"]\n[Result \"1/2-1/2\"]\n[ECO \"B20\"]\n\n1. e4 c5 "
         "1/2-1/2\n"},
        // Moves in standard notation, comments, glyphs and variations kept, Black numbered
        // after them; rest-of-line comments end their line, escape lines go.
        {"[Result \"*\"]\n\n1.e2e4 $1 {A  good\nmove} e5!? (1...c5 2.Nf3) 2.Ng1f3 ; rest\n%escape\n"
         "Nc6 3.Bb5+ *",
         "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n"
         "[Black \"?\"]\n[Result \"*\"]\n\n1. e4 $1 {A good move} 1... e5!? (1... c5 2. Nf3) 2. "
         "Nf3 ; rest\n2... Nc6 3. Bb5 *\n"},
        // A move that cannot be made is kept as written, with the rest of its line.
        {"[Result \"0-1\"]\n\n1. e4 Ke7 2. Qh5 Kf6 3. Kxe8 Ra1 0-1",
         "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n"
         "[Black \"?\"]\n[Result \"0-1\"]\n\n1. e4 Ke7 2. Qh5 Kf6 3. Kxe8 Ra1 0-1\n"},
    };
    for (const auto& test : cases) EXPECT_EQ(WriteFirstGame(test.game), test.written);
}

// Every position of every line, as the replay reaches it.
std::vector<std::string> PositionsOf(const std::string& gameText) {
    // The list holds for each line an entry with its number of moves, then one entry per position,
    // or "stops" where the replay fails. Equal lists thus mean the same lines, in the same order,
    // with the same boards.
    pgnDataMan store;
    EXPECT_EQ(store.LoadText(gameText), LoadStatus::Loaded);
    ParseAndPlayEngine engine;
    engine.Reset(store.GetpGame(1), store.GetGameStart(1));
    const VariationTree tree = BuildVariationTree(engine);
    std::vector<std::string> positions;
    // Only pieces and colours are compared, not the side to move, castling rights or the en
    // passant square.
    const auto board = [](const Position& position) {
        return std::string(reinterpret_cast<const char*>(position.board), sizeof position.board) +
               std::string(reinterpret_cast<const char*>(position.color), sizeof position.color);
    };
    for (size_t line = 0; line < tree.lines.size(); ++line) {
        positions.push_back("line " + std::to_string(tree.lines[line].moves.size()));
        // A variation starts at 1: its place 0 is the position before its first move, which the
        // line it leaves already lists.
        for (int played = line == 0 ? 0 : 1;
             played <= static_cast<int>(tree.lines[line].moves.size()); ++played) {
            const LinePlace place{static_cast<int>(line), played};
            // The engine steps along the main line only, so it goes to where the variation leaves
            // it, and PlayToPlace plays the rest on copies.
            if (engine.SetPositionToMove(MainLinePlace(tree, place).played) != 0) {
                positions.push_back("stops");
                break;
            }
            Position position = engine.GetPosition();
            int clock = engine.GetHalfMoveClock();
            if (PlayToPlace(tree, engine.GetSourceText(), place, position, clock).failed) {
                positions.push_back("stops");
                break;
            }
            positions.push_back(board(position));
        }
    }
    return positions;
}

void ExpectSameGameWritten(const std::string& gameText) {
    pgnDataMan store;
    ASSERT_EQ(store.LoadText(gameText), LoadStatus::Loaded);
    const std::string written = WritePgnGame(store.GetpHeader(1), store.GetpGame(1));
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), PgnLineWidth) << line;
        EXPECT_FALSE(line.ends_with('.')) << "a move number apart from its move: " << line;
    }
    EXPECT_EQ(written.back(), '\n');
    EXPECT_EQ(PositionsOf(written), PositionsOf(gameText)) << written;
}

TEST(PgnWriter, WrittenGamesReadBackTheSame) {
    const std::string games[] = {
        "[Event \"Long\"]\n\n1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. e3 O-O 5. Bd3 d5 6. Nf3 c5 7. O-O "
        "dxc4 8. Bxc4 Nbd7 9. Qe2 b6 10. d5 Bxc3 11. dxe6 Ne5 12. exf7+ Kh8 13. bxc3 Nxc4 14. Qxc4 "
        "{A comment long enough to be wrapped over more than one line of the written text, as "
        "it goes on and on} Ba6 15. Qh4 Bxf1 16. Kxf1 Qd3+ 17. Kg1 Qxc3 1/2-1/2",
        "[Event \"Nested\"]\n\n1. e4 (1. d4 d5 (1... Nf6 2. c4 (2. Nf3 g6) 2... e6) 2. c4) 1... "
        "e5 (1... c5 $14) 2. Nf3 *",
        "[FEN \"4k3/P7/8/8/8/8/8/4K3 w - - 0 60\"]\n[SetUp \"1\"]\n\n60. a8=Q+ Kd7 (60... Ke7 61. "
        "Qb7+) 61. Qb7+ *",
        "[Variant \"Chess960\"]\n[FEN \"1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 "
        "1\"]\n\n1. O-O O-O-O 2. d4 d5 *",
    };
    for (const std::string& game : games) {
        // A game that cannot be replayed could stop alike in both texts and prove nothing, so each
        // must play through first.
        EXPECT_EQ(std::ranges::count(PositionsOf(game), "stops"), 0) << game;
        ExpectSameGameWritten(game);
    }
}

TEST(PgnWriter, TheUsersLinesAreWrittenAsVariations) {
    const std::string game = "[Event \"E\"]\n\n1. e4 e5 2. Nf3 Nc6 {Book} 3. Bb5 1-0";
    pgnDataMan store;
    ASSERT_EQ(store.LoadText(game), LoadStatus::Loaded);
    GameEdits edits(store.GetpGame(1), store.GetGameStart(1));
    // {0, 2} is the main line after two half-moves, 1. e4 e5, with White to move.
    const Position position = *edits.PositionAt({0, 2});
    // The move is picked by its SAN from the legal ones; if none were written Nc3, nothing would
    // be played and the search below would fail.
    for (const MoveAndResult& legal : LegalMovesWithResults(position))
        if (WriteSan(position, legal.move, legal.after) == "Nc3") edits.Play({0, 2}, legal.move);
    store.ReplaceMovetext(1, edits.Movetext());
    const std::string written = WritePgnGame(store.GetpHeader(1), store.GetpGame(1));
    EXPECT_NE(written.find("2. Nf3 (2. Nc3) 2... Nc6 {Book} 3. Bb5 1-0\n"), std::string::npos)
        << written;
    ExpectSameGameWritten(written);
}

TEST(PgnWriter, RealGamesReadBackTheSame) {
    pgnDataMan store;
    const std::filesystem::path file =
        std::filesystem::path(TOLVAR_PGN_FIXTURES) / "variation_comments.pgn";
    ASSERT_EQ(store.Load(file.string()), LoadStatus::Loaded);
    // The game is written here and once more inside the helper, so the positions compared are
    // those of the first writing and of the second.
    for (int i = 1; i <= store.GetGameCount(); ++i)
        ExpectSameGameWritten(WritePgnGame(store.GetpHeader(i), store.GetpGame(i)));
}

} // namespace
