// Moves of the user's own: taken on the board by drag and by two clicks, kept as lines of the
// game, pasted games and positions, a new board, and the game exported as PGN.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <QPalette>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

#include <gtest/gtest.h>

#include "board_input.h"
#include "child_process.h"
#include "command_ids.h"
#include "platform/system.h"
#include "score_pane.h"
#include "score_view.h"
#include "viewer_fixture.h"
#include "window_moves.h"

namespace {

// Plays moves on the board with simulated mouse input and checks how they become lines of the
// game. OwnMoves turns square names into points on the client widget, and the tests then compare
// the shown position, the stored movetext and the score pane. A move that matches the game's next
// one only steps on; another legal one starts or extends a variation, and an illegal one changes
// nothing. Such lines count as unsaved until they are exported, so actions that would replace the
// game ask first, and the tests must queue an answer exactly where that happens.
int Square(std::string_view name) {
    // Ranks count in eights from a1 = 0 to h8 = 63: g1 is 0 * 8 + 6 = 6 and d5 is 4 * 8 + 3 = 35.
    // The name must have two characters, as nothing is checked.
    return (name[1] - '1') * 8 + (name[0] - 'a');
}

class OwnMoves : public ViewerTest {
  protected:
    QWidget* Client() { return Window().GetClientWidget(); }
    // Asked of the board input on each call, so the point is right for a reversed board too.
    QPoint At(std::string_view square) { return Window().Moves().Input().CentreOf(Square(square)); }
    void Drag(std::string_view from, std::string_view to) {
        QTest::mousePress(Client(), Qt::LeftButton, {}, At(from));
        // Goes by way of the halfway point, so that the board sees the piece under way before it
        // arrives.
        QTest::mouseMove(Client(), (At(from) + At(to)) / 2);
        QTest::mouseMove(Client(), At(to));
        QTest::mouseRelease(Client(), Qt::LeftButton, {}, At(to));
    }
    void Clicks(std::string_view from, std::string_view to) {
        QTest::mouseClick(Client(), Qt::LeftButton, {}, At(from));
        QTest::mouseClick(Client(), Qt::LeftButton, {}, At(to));
    }
    std::string Fen() { return Window().Cursor().ShownFen(); }
    // The text comes from the store, so it shows whether a move was really written into the game
    // and not just drawn.
    std::string Movetext() { return Window().Store().GetpGame(Window().Cursor().Game()); }
};

TEST_F(OwnMoves, MovesTakenOnTheBoard) {
    const struct {
        std::string fen;
        bool reversed, byClicks;
        // Castling is given as the king's move to its target, e1 to g1, or onto its own rook, e8
        // to a8. With the rooks on b and g, e1 to b1 still puts the king on c1 and the rook on d1.
        std::string from, to;
        // The piece the chooser returns, 2 being the knight in the case below; 0 where no pawn
        // promotes.
        int16_t promotion;
        std::string after; // the board of the FEN after the move; the FEN's own when refused
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, false, "g1", "f3", 0,
         "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true, true, "e2", "e4", 0,
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", false, true, "e4", "d5", 0,
         "4k3/8/8/3P4/8/8/8/4K3 b"},
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false, false, "b7", "b8", 2, "1N2k3/8/8/8/8/8/8/4K3 b"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", false, false, "e5", "d6", 0,
         "4k3/8/3P4/8/8/8/8/4K3 b"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, false, "e1", "g1", 0,
         "r3k2r/8/8/8/8/8/8/R4RK1 b"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", true, true, "e8", "a8", 0,
         "2kr3r/8/8/8/8/8/8/R3K2R w"},
        {"1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", false, false, "e1", "g1", 0,
         "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R3RK1 b"},
        {"1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", false, true, "e1", "b1", 0,
         "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/2KR2R1 b"},
        // Into check, and onto a square the piece cannot reach: the piece goes back.
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", false, false, "e1", "f2", 0, "4k3/8/8/8/8/8/4r3/4K3 w"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, true, "a1", "b2", 0, "4k3/8/8/8/8/8/8/R3K3 w"},
    };
    Start({1024, 768});
    // Tells whether the case before left a line behind. Only then does showing the next position
    // ask, so a No queued after a refused move would never be used.
    bool moved = false;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fen + " " + test.from + test.to);
        // The move before is a line of one's own, let go.
        if (moved) modal.Push(TModalAnswer::No());
        ASSERT_TRUE(Window().Moves().ShowPositionOf(test.fen));
        // The board keeps its side from one case to the next, so it is turned only when it differs
        // from what the case wants.
        if (Window().Cursor().Reversed() != test.reversed) Window().HandleReverseMsg();
        std::vector<int16_t> offered;
        // Set anew for each case, as it refers to that case's own list and promotion piece.
        Window().Moves().Input().SetPromotionChooser([&](const std::vector<int16_t>& pieces) {
            offered = pieces;
            return test.promotion;
        });
        if (test.byClicks) {
            Clicks(test.from, test.to);
        } else {
            Drag(test.from, test.to);
        }
        // Compares the board and the side to move only; castling rights, en passant square and
        // counters are left out. The added space makes the match end at a field's end.
        EXPECT_TRUE(StartsWith(Fen(), test.after + " ")) << Fen();
        // The expected text is the FEN's own beginning when the move is refused, so a match means
        // that nothing was played.
        moved = !StartsWith(test.fen, test.after + " ");
        if (test.promotion) {
            EXPECT_EQ(offered, (std::vector<int16_t>{5, 4, 3, 2}));
        }
        // -1 means that no piece is held; that must be so after a refused move as well.
        EXPECT_EQ(Window().Moves().Input().Held(), -1);
    }
}

TEST_F(OwnMoves, AMoveOfTheGameStepsOnAndAnotherStartsALine) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 2. Nf3 Nc6 1-0"));
    window.HandleDownKeyMsg();
    window.HandleDownKeyMsg();
    // Two steps have led to 1... e5, and this is the game's own next move, so the cursor goes on
    // to half-move 3 and no line is made.
    Drag("g1", "f3");
    EXPECT_EQ(window.Cursor().HalfMove(), 3);
    EXPECT_FALSE(window.Cursor().InVariation());
    Drag("d8", "d6"); // blocked by its own pawn: nothing happens
    EXPECT_EQ(window.Cursor().HalfMove(), 3);
    // The game has 2... Nc6 here, so 2... Nf6 opens a variation, and the capture dragged next goes
    // on within it.
    Drag("g8", "f6");
    EXPECT_TRUE(window.Cursor().InVariation());
    Drag("f3", "e5");
    // The line stands behind the move it replaces, 2... Nc6, and ahead of the result.
    EXPECT_TRUE(StartsWith(Movetext(), "1. e4 e5 2. Nf3 Nc6 (2... Nf6 3. Nxe5) 1-0")) << Movetext();
    EXPECT_EQ(window.Cursor().Named().written, "Nxe5");
    ASSERT_TRUE(window.ActivateMenuItem(CopyGameCommand));
    EXPECT_NE(GetClipboardText()->find("Nc6 (2... Nf6 3. Nxe5) 1-0"), std::string::npos);
    // Illegal: the knight goes back, the line stays.
    Drag("e5", "e6");
    EXPECT_EQ(window.Cursor().Named().written, "Nxe5");
    // Delete asks for the two moves and takes them out.
    window.HandleUpKeyMsg();
    modal.Push(TModalAnswer::Yes());
    SimulateKeyPress(window, {.key = TVirtualKey::Delete});
    EXPECT_TRUE(StartsWith(Movetext(), "1. e4 e5 2. Nf3 Nc6 1-0")) << Movetext();
    // With the line gone, the cursor stands on 2. Nf3, the move it branched from.
    EXPECT_EQ(window.Cursor().HalfMove(), 3);
    ExpectAllAnswersUsed();
}

// How readable a colour is on another, from 1 to 21; 4.5 and more reads as body text.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB curve, because the weighted sum below is only right for linear light.
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    // The 0.05 keeps the divisor above zero. White on black gives 1.05 / 0.05 = 21, and a colour
    // on itself gives 1. The order of the arguments does not matter.
    return (lighter + 0.05) / (darker + 0.05);
}

TEST_F(OwnMoves, ALineOfOnesOwnStandsInTheScoreInAStyleOfItsOwn) {
    TKovWindow& window =
        StartWithGames(Game("W", "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 3. Bb5 a6 1-0"));
    // Three steps reach 2. Nf3 on the main line; the drags then add a line of one's own beside the
    // variation the file already has.
    for (int i = 0; i < 3; ++i) window.HandleDownKeyMsg();
    Drag("g8", "f6");
    Drag("f3", "e5");
    EXPECT_EQ(ScoreText(window), "1. e4 e5 2. Nf3\n(2. f4 exf4)\n2... Nc6\n(2... Nf6 3. Nxe5)\n3. "
                                 "Bb5 a6 1-0");
    EXPECT_EQ(MarkedMove(window), "Nxe5");

    ScoreView& view = window.Score().View();
    const auto formatOf = [&](const std::string& word) {
        // Finds the first place of the word, so the callers use moves that stand only once in the
        // score.
        const qsizetype at = view.toPlainText().indexOf(QString::fromStdString(word));
        EXPECT_GE(at, 0) << word;
        QTextCursor cursor(view.document());
        // charFormat gives the format of the character before the cursor, so the cursor goes one
        // past the word's first letter; at the word's start it would report the text in front of
        // it.
        cursor.setPosition(static_cast<int>(at + 1));
        return cursor.charFormat();
    };
    QPalette dark = view.palette();
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    // The list holds copies taken before the loop, so the light palette is not affected by
    // setPalette. Colours are read after each change, so the text already shown must take on the
    // new palette.
    for (const QPalette& palette : {view.palette(), dark}) {
        view.setPalette(palette);
        const QColor own = formatOf("Nf6").foreground().color();
        EXPECT_EQ(formatOf("Nxe5").foreground().color(), own);
        EXPECT_NE(own, formatOf("exf4").foreground().color()) << "not as the file's variation";
        EXPECT_NE(own, formatOf("Nc6").foreground().color()) << "not as the main line";
        EXPECT_GE(Contrast(own, palette.color(QPalette::Base)), 4.5);
        EXPECT_GT(formatOf("Nf6").fontWeight(), formatOf("exf4").fontWeight());
    }

    // Stepped and clicked as any variation.
    ClickScore(window, "Nf6");
    // The brackets around the label mark a move inside a variation.
    EXPECT_EQ(window.MoveLabel()->GetText(), "(2...Nf6)");
    EXPECT_EQ(MarkedMove(window), "Nf6");
    window.HandleDownKeyMsg();
    EXPECT_EQ(window.MoveLabel()->GetText(), "(3. Nxe5)");
    EXPECT_EQ(MarkedMove(window), "Nxe5");
    ClickScore(window, "Bb5");
    EXPECT_FALSE(window.Cursor().InVariation());
    EXPECT_EQ(MarkedMove(window), "Bb5");
}

TEST_F(OwnMoves, PastedGamesAndPositions) {
    Start({1024, 768});
    TKovWindow& window = Window();
    SetClipboardText(Game("A", "1. e4 e5 1-0") + Game("B", "1. d4 d5 0-1") + Game("C", "1. c4 *"));
    ASSERT_TRUE(window.ActivateMenuItem(PasteGameCommand));
    EXPECT_EQ(window.Cursor().Games().last, 3);
    EXPECT_EQ(window.GetCaption(), "Tolvar  [pasted games]");

    // The blanks in front and the line end behind must not matter: the position is compared below
    // without them.
    SetClipboardText("  r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\n");
    ASSERT_TRUE(window.ActivateMenuItem(PastePositionCommand));
    EXPECT_EQ(window.Cursor().Games().last, 1);
    EXPECT_EQ(Fen(), "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    Drag("f1", "b5");
    // The number comes from the position's move counter, 3 with White to move, and a game without
    // a result ends in "*".
    EXPECT_EQ(Movetext(), "3. Bb5 *\n");

    // Neither a game nor a position: said, and the board stays as it was.
    const std::string shown = Fen();
    for (const std::string& text : {std::string("Hello, how are you?"), std::string("")}) {
        SetClipboardText(text);
        // One Ok is queued for each command, so a question about the added 3. Bb5 on top of the
        // refusal would find no answer.
        modal.Push(TModalAnswer::Ok());
        ASSERT_TRUE(window.ActivateMenuItem(PasteGameCommand));
        modal.Push(TModalAnswer::Ok());
        ASSERT_TRUE(window.ActivateMenuItem(PastePositionCommand));
        EXPECT_EQ(Fen(), shown);
        EXPECT_EQ(Movetext(), "3. Bb5 *\n");
    }
    ExpectAllAnswersUsed();

    // 3. Bb5 was never exported, so a new board asks about it, and No lets it go.
    modal.Push(TModalAnswer::No());
    ASSERT_TRUE(window.ActivateMenuItem(NewBoardCommand));
    EXPECT_EQ(Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    Drag("d2", "d4");
    EXPECT_EQ(Movetext(), "1. d4 *\n");
}

TEST_F(OwnMoves, ExportWritesTheGameWithTheLinesForTheChecker) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 2. Nf3 {Book} Nc6 1-0"));
    window.HandleDownKeyMsg();
    window.HandleDownKeyMsg();
    // The game has 2. Nf3 at this point, so 2. Nc3 begins a line and the next drag extends it.
    Drag("b1", "c3");
    Drag("b8", "c6");
    const std::filesystem::path target = folder.Path() / "exported.pgn";
    modal.Push(TModalAnswer::ChooseFile(target.string()));
    ASSERT_TRUE(window.ActivateMenuItem(ExportGameCommand));
    ExpectAllAnswersUsed();
    std::ifstream in(target);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("[White \"W\"]"), std::string::npos);
    // The book comment stays with 2. Nf3, and Black's move gets its number again because a
    // variation now stands before it.
    EXPECT_NE(written.str().find("2. Nf3 {Book} (2. Nc3 Nc6) 2... Nc6 1-0\n"), std::string::npos)
        << written.str();
    // Lets the checker program read the written file, so the export is judged by more than the
    // text compared above.
    const ChildRun run = RunChild({TOLVAR_CHECK_PATH, target.string()}, folder.Path());
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    // Exported, the lines are not asked about when the game gives way.
    ASSERT_TRUE(window.ActivateMenuItem(NewBoardCommand));
    EXPECT_EQ(window.GetCaption(), "Tolvar  [new board]");
    ExpectAllAnswersUsed();
}

TEST_F(OwnMoves, LeavingAFileWithLinesAddedAsksFirst) {
    TKovWindow& window = StartWithGames(Game("W", "1. e4 e5 1-0"));
    // Made before any step, so it is an alternative to 1. e4, the game's first move.
    Drag("d2", "d4");
    ASSERT_TRUE(window.Cursor().InVariation());
    const std::filesystem::path other = folder.Path() / "other.pgn";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // window opens it.
    std::ofstream(other) << Game("Other", "1. c4 *");
    const std::filesystem::path exported = folder.Path() / "kept.pgn";

    // Cancel stays; so does an export given up in its dialog.
    modal.Push(TModalAnswer::Cancel());
    window.OpenFile(other.string());
    // Yes leads on to the export's file dialog; giving that up must also stop the paste, since the
    // lines would otherwise be lost.
    modal.Push(TModalAnswer::Yes());
    modal.Push(TModalAnswer::CancelFile());
    SetClipboardText(Game("Pasted", "1. f4 *"));
    ASSERT_TRUE(window.ActivateMenuItem(PasteGameCommand));
    EXPECT_TRUE(window.Cursor().InVariation());
    EXPECT_NE(window.FileName(), other.string());

    // Export, then the other file.
    modal.Push(TModalAnswer::Yes());
    modal.Push(TModalAnswer::ChooseFile(exported.string()));
    window.OpenFile(other.string());
    EXPECT_EQ(window.FileName(), other.string());
    std::ifstream in(exported);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("1. e4 (1. d4) 1... e5 1-0"), std::string::npos) << written.str();

    // Without lines of one's own nothing is asked; No lets them go.
    window.OpenFile(other.string());
    Drag("d2", "d4");
    modal.Push(TModalAnswer::No());
    ASSERT_TRUE(window.ActivateMenuItem(NewBoardCommand));
    EXPECT_EQ(window.GetCaption(), "Tolvar  [new board]");

    // Closing the window asks too; Cancel keeps it open.
    Drag("e2", "e4");
    modal.Push(TModalAnswer::Cancel());
    // close() returns false when the window refuses the close event, which is how the Cancel shows
    // here.
    EXPECT_FALSE(window.GetFrameWidget()->close());
    EXPECT_TRUE(window.GetFrameWidget()->isVisible());
    ExpectAllAnswersUsed();
}

} // namespace
