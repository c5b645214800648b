/*
 * Checks the program's resources: bitmaps, menu, key table, icon and dialog templates are loaded
 * by name and compared with what is expected of them. A missing name gives an empty result, so the
 * tests assert a result before they look inside it. The piece images are tied together by their
 * names, in which a letter, a variant digit and an optional size suffix pick one picture. The
 * parsers for dialog templates and plain bitmaps are also fed text directly, to see that bad input
 * gives no result and a reason.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "dialog_lookup.h"
#include "platform/dialog_template.h"
#include "platform/pbm.h"
#include "platform/resources.h"
#include "tolvar_version.h"

namespace {

// Loops go over it as a string_view, which stops before the terminating zero; a loop over the
// array itself would add a seventh letter.
const char pieceLetters[] = "PNBRQK";

// pieceName('Q', 2) gives BITMAP_Q2. The variant must be a single digit, and the cast turns the
// sum back into a char so that it is appended as a character.
std::string pieceName(char letter, int variant) {
    return std::string("BITMAP_") + letter + char('0' + variant);
}

TEST(Resources, NamesMatchInAnyLetterCase) {
    auto upper = LoadBitmap("BITMAP_Q2");
    auto lower = LoadBitmap("bitmap_q2");
    auto mixed = LoadBitmap("Bitmap_Q2");
    ASSERT_TRUE(upper && lower && mixed);
    EXPECT_EQ(*upper, *lower);
    EXPECT_EQ(*upper, *mixed);
    // Two variants of one piece must differ, or the equalities above would also hold for a loader
    // that gives one picture for every name.
    EXPECT_NE(*upper, *LoadBitmap("BITMAP_Q1"));
    EXPECT_TRUE(LoadMenu("kovmenu"));
    EXPECT_TRUE(LoadKeyTable("AcceLTable"));
    EXPECT_TRUE(HasDialogTemplate("aboutdialog"));
    EXPECT_TRUE(HasDialogTemplate("HELPDIALOG"));
    EXPECT_TRUE(LoadIcon("idi_kovapp"));
}

TEST(Resources, MissingNamesGiveNothing) {
    EXPECT_FALSE(LoadBitmap("BITMAP_X1"));
    EXPECT_FALSE(LoadBitmap("BITMAP_P"));
    EXPECT_FALSE(LoadMenu("NoMenu"));
    EXPECT_FALSE(LoadKeyTable("KovMenu")); // a menu is not a key table
    EXPECT_FALSE(HasDialogTemplate("FileDialog"));
    EXPECT_FALSE(LoadIcon("IDI_Other"));
}

// The 18 images of 32 pixels, and the finer masters of the same figures.
TEST(Resources, EveryPieceImageAndMasterKeepsItsVariantRelations) {
    for (int side : {32, 64, 128}) {
        // The 32 pixel images have plain names, the masters carry their size: BITMAP_P1 and
        // BITMAP_P1_64.
        const std::string suffix = side == 32 ? "" : "_" + std::to_string(side);
        for (char letter : std::string_view(pieceLetters)) {
            SCOPED_TRACE(std::string(1, letter) + suffix);
            // Variant 1 is the body, 2 the mask and 3 the outline. The mask must be black wherever
            // either of the others is.
            auto body = LoadBitmap(pieceName(letter, 1) + suffix);
            auto mask = LoadBitmap(pieceName(letter, 2) + suffix);
            auto outline = LoadBitmap(pieceName(letter, 3) + suffix);
            ASSERT_TRUE(body && mask && outline);
            int bodyBlack = 0, outlineBlack = 0;
            for (const TBitmap* image : {&*body, &*mask, &*outline}) {
                ASSERT_EQ(image->Width(), side);
                ASSERT_EQ(image->Height(), side);
            }
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    if (body->IsBlack(x, y)) {
                        ++bodyBlack;
                        ASSERT_TRUE(mask->IsBlack(x, y)) << "body outside mask at " << x << "," << y;
                    }
                    if (outline->IsBlack(x, y)) {
                        ++outlineBlack;
                        ASSERT_TRUE(mask->IsBlack(x, y))
                            << "outline outside mask at " << x << "," << y;
                    }
                }
            }
            // Blank pictures would pass the mask checks without testing anything.
            EXPECT_GT(bodyBlack, 0);
            EXPECT_GT(outlineBlack, 0);
        }
    }
}

TEST(Resources, TheMastersShowTheSameFiguresAsTheImages) {
    for (int side : {64, 128}) {
        // 2 or 4, so one image pixel stands for a block of 4 or 16 master pixels.
        const int scale = side / 32;
        for (char letter : std::string_view(pieceLetters)) {
            // The silhouette and the body; the outline is their contour and detail lines.
            for (int variant : {1, 2}) {
                auto image = LoadBitmap(pieceName(letter, variant));
                auto master = LoadBitmap(pieceName(letter, variant) + "_" + std::to_string(side));
                ASSERT_TRUE(image && master);
                // Each pixel of the image against the pixels of the master it covers.
                int differ = 0, black = 0;
                for (int y = 0; y < 32; ++y) {
                    for (int x = 0; x < 32; ++x) {
                        int covered = 0;
                        for (int dy = 0; dy < scale; ++dy) {
                            for (int dx = 0; dx < scale; ++dx) {
                                covered += master->IsBlack(x * scale + dx, y * scale + dy);
                            }
                        }
                        // Black when at least half the block is: 2 of 4 pixels or 8 of 16.
                        // Doubling the count keeps the test in whole numbers, and an even split
                        // counts as black.
                        const bool masterBlack = 2 * covered >= scale * scale;
                        differ += masterBlack != image->IsBlack(x, y);
                        black += image->IsBlack(x, y);
                    }
                }
                // The division drops the remainder: with 205 black pixels the limit is 20, so 19
                // differences pass and 20 fail. An image with fewer than ten black pixels fails
                // even without a difference.
                EXPECT_LT(differ, black / 10) << letter << variant << " at " << side;
            }
        }
    }
}

TEST(Resources, TheIconIs32Square) {
    auto icon = LoadIcon("IDI_KovApp");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 32);
    EXPECT_EQ(icon->Height(), 32);
}

TEST(Resources, TheMenuHoldsFileEditViewGamesAndHelpWithTheirCommands) {
    auto menu = LoadMenu("KovMenu");
    ASSERT_TRUE(menu);
    // The menu is flattened into one list in its own order: a popup's title with -1, then its
    // items with their commands. A moved, renamed or renumbered entry fails the comparison, and so
    // does a changed mnemonic or key text after the tab.
    std::vector<std::pair<std::string, int>> items;
    for (const TMenuItem& popup : menu->popups) {
        items.push_back({popup.text, -1});
        for (const TMenuItem& item : popup.popup) {
            items.push_back({item.separator ? "-" : item.text, item.command});
        }
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"&File", -1},     {"&New Board\tCtrl+N", 142}, {"&Open...\tCtrl+O", 102},
        {"&Save As...\tCtrl+S", 113}, {"&Export Game...\tCtrl+E", 143},
        {"Save &Board Image...", 161},
        {"-", 0},          {"E&xit", 101},
        {"&Edit", -1},     {"Copy &Position\tCtrl+Shift+C", 116}, {"Copy &Game\tCtrl+C", 117},
        {"Copy Board &Image", 160},
        {"-", 0},          {"Paste G&ame\tCtrl+V", 140}, {"Paste P&osition\tCtrl+Shift+V", 141},
        {"&Delete Own Line\tDel", 144},
        {"&View", -1},     {"&Larger Text\tCtrl++", 150},        {"&Smaller Text\tCtrl+-", 151},
        {"-", 0},          {"&Classic Keys", 152},
        {"-", 0},          {"Opening &Tree", 130},
        {"&Games", -1},    {"Game &List...\tCtrl+L", 114},        {"&Go to Game...\tCtrl+G", 115},
        {"&Help", -1},
        {"&Help...", 111}, {"&Find Errors...", 110}, {"&About...", 103},
    };
    EXPECT_EQ(items, expected);
}

TEST(DialogTemplates, ControlsArePlacedInDialogUnitsOfTheDialogFont) {
    auto about = LoadDialogTemplate("AboutDialog");
    ASSERT_TRUE(about);
    EXPECT_EQ(about->caption, "About Tolvar");
    // TRect holds left, top, right and bottom, so the dialog is 226 - 71 = 155 units wide and 232
    // - 25 = 207 high, the numbers converted to pixels below.
    EXPECT_EQ(about->units, TRect(71, 25, 226, 232));
    EXPECT_EQ(about->controls.size(), 14u);
    auto dialog = BuildDialog(*about, nullptr);
    const TDialogUnits units = DialogUnitsOf(dialog->font());
    ASSERT_GT(units.baseX, 0);
    ASSERT_GT(units.baseY, 0);
    EXPECT_EQ(dialog->size(), QSize(units.ToPixelsX(155), units.ToPixelsY(207)));
    auto* ok = dialog->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(units.ToPixelsX(113), units.ToPixelsY(6), units.ToPixelsX(24),
                                    units.ToPixelsY(14)));
    int texts = 0;
    for (auto* label : dialog->findChildren<QLabel*>()) texts += !label->text().isEmpty();
    EXPECT_EQ(texts, 12) << "every text but the icon's";
    EXPECT_EQ(about->controls[2].text, ProgramTitle) << "the version the build gives it";

    auto help = LoadDialogTemplate("HelpDialog");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->caption, "Tolvar Help");
    ASSERT_FALSE(help->controls.empty());
    EXPECT_EQ(help->controls[0].id, 2);
    EXPECT_EQ(help->controls[1].text, "Every key and mouse action of the window, and what it does.");
    EXPECT_EQ(help->controls[2].text,
              "View \u2192 Classic Keys gives back the keys of old: Left and Right change the game.");
}

TEST(DialogTemplates, BadTemplatesAreRefusedWithAReason) {
    // Unclosed JSON, an array in place of an object, a missing height, an unknown kind of control,
    // and a button without an id.
    const char* bad[] = {
        "{",
        "[]",
        R"({"caption": "c", "x": 1, "y": 1, "width": 10})",
        R"({"caption": "c", "x": 1, "y": 1, "width": 10, "height": 10,
            "controls": [{"kind": "slider", "x": 1, "y": 1, "width": 1, "height": 1}]})",
        R"({"caption": "c", "x": 1, "y": 1, "width": 10, "height": 10,
            "controls": [{"kind": "button", "text": "OK", "x": 1, "y": 1, "width": 1, "height": 1}]})",
    };
    for (const char* json : bad) {
        std::string error;
        EXPECT_FALSE(ParseDialogTemplate(QByteArray(json), error)) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

TEST(Pbm, ReadsPlainBitmapsAndRefusesAnythingElse) {
    std::string error;
    // Row 0 is 1 0 1 and row 1 is 0 1 1, so pixels may be spaced or run together. IsBlack() takes
    // x before y: (2, 1) is the last pixel.
    auto image = ParsePbm("P1\n# a comment\n3 2\n1 0 1\n011\n", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 3);
    EXPECT_TRUE(image->IsBlack(0, 0));
    EXPECT_FALSE(image->IsBlack(1, 0));
    EXPECT_TRUE(image->IsBlack(2, 1));
    EXPECT_FALSE(image->IsBlack(0, 1));
    struct Case {
        const char* text;
        const char* reason;
    };
    // The reason is a part of the expected message. A width of 99999 must be refused as a width,
    // although its pixels are missing as well. The 2 by 2 image has three of its four pixels, and
    // the 1 by 1 image before the wide one has a pixel too many.
    for (Case c : {Case{"P4\n1 1\n1", "P1"},
                   {"P1\n0 1\n", "width"},
                   {"P1\n2 2\n1 0 1", "ends"},
                   {"P1\n1 1\n2", "bad pixel"},
                   {"P1\n1 1\n1 1", "after"},
                   {"P1\n99999 1\n", "width"},
                   {"", "P1"}}) {
        // Cleared so that a reason left by the case before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(ParsePbm(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace
