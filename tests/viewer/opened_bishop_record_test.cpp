// The opened white bishop made at the build: the very one the font makes, and taken only for
// the figurines it was made from.
#include "opened_bishop_record.h"

#include <gtest/gtest.h>

#include <string>

#include "figurines.h"
#include "platform/qt_app.h"

namespace {

// Compares the opened white bishop stored at the build with the one computed from the font, and
// checks that a stored record is given out only for the exact figurines it was made from. Both
// tests compare paths element by element through this function, with no tolerance for rounding.
// The second test uses small hand-made paths in place of the font's, then changes one input at a
// time and expects no result.
void ExpectSameElements(const QPainterPath& a, const QPainterPath& b) {
    // Rule and count are asserted first, so the loop never asks b for an element it lacks.
    ASSERT_EQ(a.fillRule(), b.fillRule());
    ASSERT_EQ(a.elementCount(), b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element e = a.elementAt(i), f = b.elementAt(i);
        ASSERT_TRUE(e.type == f.type && e.x == f.x && e.y == f.y) << "element " << i;
    }
}

TEST(OpenedBishopRecord, TheBuiltBishopIsTheOneTheFontMakes) {
    EnsureQtApplication();
    const QRawFont font = FigurineFont();
    ASSERT_TRUE(font.isValid()) << "fonts-dejavu-core's DejaVu Sans";
    const QPainterPath white = FigurinePath(font, FigurineCode(true, FigurineBishop));
    const QPainterPath black = FigurinePath(font, FigurineCode(false, FigurineBishop));
    const std::optional<QPainterPath> built = BuiltOpenedBishop(white, black);
    ASSERT_TRUE(built) << "the build found the same font";
    ExpectSameElements(*built, OpenedWhiteBishop(white, black));
}

// A bishop-like pair, quick to open: a square outline, and a solid square with a cross cut out.
QPainterPath Outline() {
    QPainterPath path;
    path.addRect(0, 0, 300, 300);
    // The inner square leaves a frame 60 units wide, as odd-even filling is the default rule of a
    // path.
    path.addRect(60, 60, 180, 180);
    return path;
}
QPainterPath Solid() {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(0, 0, 300, 300);
    path.addRect(140, 80, 20, 140);
    return path;
}

TEST(OpenedBishopRecord, ServesOnlyTheFigurinesItWasMadeFrom) {
    EnsureQtApplication();
    const QByteArray record = OpenedBishopRecord(Outline(), Solid());
    const std::optional<QPainterPath> same = RecordedOpenedBishop(record, Outline(), Solid());
    ASSERT_TRUE(same);
    ExpectSameElements(*same, OpenedWhiteBishop(Outline(), Solid()));

    QPainterPath moved = Outline();
    // A shift of a billionth is enough to be refused: the points are matched exactly, not nearly.
    moved.setElementPositionAt(3, moved.elementAt(3).x, moved.elementAt(3).y + 1e-9);
    QPainterPath otherRule = Solid();
    otherRule.setFillRule(Qt::WindingFill);
    const struct {
        const char* what;
        QByteArray record;
        QPainterPath white, black;
    } others[] = {
        {"a point moved", record, moved, Solid()},
        {"another fill rule", record, Outline(), otherRule},
        {"the two swapped", record, Solid(), Outline()},
        {"no record", QByteArray(), Outline(), Solid()},
        {"a record cut short", record.left(record.size() - 8), Outline(), Solid()},
        {"more after the record", record + QByteArray(4, '\0'), Outline(), Solid()},
    };
    // Each refusal is an empty result, also for a record of no bytes, one lacking its last 8 and
    // one with 4 too many.
    for (const auto& other : others)
        EXPECT_FALSE(RecordedOpenedBishop(other.record, other.white, other.black)) << other.what;
}

} // namespace
