/*
 * Checks a scroll bar in a shown window: how its position is kept in range, and when the window is
 * told of a move. The fixture counts the notifications and records the position the bar has at
 * each one. Positions set by the program are clamped silently, while a user's action is reported
 * once, for the mouse when the button is released. A watcher set with WhileDragged() is separate
 * from that report and follows the thumb during the drag.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/controls.h"
#include "platform/scrollbar_widget.h"
#include "simulated_input.h"
#include "platform/window.h"

namespace {

class ScrollBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.Attr.W = 300;
        window.Attr.H = 400;
        bar = new TScrollBar(&window, 100, 20, 20, 100, 192);
        // The response reads the position back from the bar, so positionsSeen shows that the bar
        // has moved before it notifies.
        window.Responses.OnControl(100, [this] {
            ++notifications;
            positionsSeen.push_back(bar->GetPosition());
        });
        ASSERT_TRUE(window.Create());
        window.Show();
        // The mouse tests aim at parts of the laid out widget, so the window has to be on the
        // screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetFrameWidget()));
    }

    TScrollBarWidget& widget() { return *static_cast<TScrollBarWidget*>(bar->GetWidget()); }
    // The thumb and the troughs move with the position, so ask for a centre after setting it.
    QPoint centreOf(QStyle::SubControl part) { return ScrollBarPartRect(widget(), part).center(); }

    TWindow window{nullptr, "bars"};
    TScrollBar* bar = nullptr;
    int notifications = 0;
    std::vector<int> positionsSeen;
};

TEST_F(ScrollBarTest, StartsAtZeroInZeroToHundredAndClampsEveryPosition) {
    EXPECT_EQ(bar->GetRangeMin(), 0);
    EXPECT_EQ(bar->GetRangeMax(), 100);
    EXPECT_EQ(bar->GetPosition(), 0);
    bar->SetRange(1, 40);
    EXPECT_EQ(bar->GetPosition(), 1);
    struct Case {
        int set, expected;
    };
    for (Case c : {Case{-5, 1}, {0, 1}, {1, 1}, {17, 17}, {40, 40}, {41, 40}, {9999, 40}}) {
        bar->SetPosition(c.set);
        EXPECT_EQ(bar->GetPosition(), c.expected) << c.set;
    }
    bar->SetRange(0, 4); // a narrower range pulls the position in
    EXPECT_EQ(bar->GetPosition(), 4);
    bar->SetRange(1, 0); // an empty range holds its minimum only
    EXPECT_EQ(bar->GetRangeMax(), 1);
    EXPECT_EQ(notifications, 0) << "positions set by the program notify nothing";
}

TEST_F(ScrollBarTest, DeltaPosMovesClampedAndReturnsThePosition) {
    bar->SetRange(0, 12);
    bar->SetPosition(10);
    // Each call starts where the last one ended: 10, 11, then 16 cut to 12, then -8 raised to 0.
    EXPECT_EQ(bar->DeltaPos(0), 10);
    EXPECT_EQ(bar->DeltaPos(1), 11);
    EXPECT_EQ(bar->DeltaPos(5), 12);
    EXPECT_EQ(bar->DeltaPos(-20), 0);
}

TEST_F(ScrollBarTest, EachUserActionMovesTheBarAndNotifiesOnce) {
    struct Case {
        TScrollAction action;
        int from, thumb, expected;
    };
    // A line is 1 and a page 10 in the default range, so a page down from 95 stops at 100 and a
    // page up from 3 at 0. The cases that leave the position alone, such as a line up from 0 or
    // the thumb from 50 to 50, must still notify once.
    const Case cases[] = {
        {TScrollAction::LineDown, 50, 0, 51},  {TScrollAction::LineUp, 50, 0, 49},
        {TScrollAction::LineUp, 0, 0, 0},      {TScrollAction::LineDown, 100, 0, 100},
        {TScrollAction::PageDown, 50, 0, 60},  {TScrollAction::PageUp, 50, 0, 40},
        {TScrollAction::PageDown, 95, 0, 100}, {TScrollAction::PageUp, 3, 0, 0},
        {TScrollAction::Top, 50, 0, 0},        {TScrollAction::Bottom, 50, 0, 100},
        {TScrollAction::Thumb, 50, 73, 73},    {TScrollAction::Thumb, 50, 50, 50},
        {TScrollAction::Thumb, 50, 20, 20},
    };
    for (const Case& c : cases) {
        bar->SetPosition(c.from);
        notifications = 0;
        positionsSeen.clear();
        SimulateScroll(*bar, c.action, c.thumb);
        EXPECT_EQ(bar->GetPosition(), c.expected) << int(c.action) << " from " << c.from;
        EXPECT_EQ(notifications, 1) << int(c.action) << " from " << c.from;
        EXPECT_EQ(positionsSeen, std::vector<int>{c.expected});
    }
}

TEST_F(ScrollBarTest, MouseOnTheArrowAndTheTroughNotifiesAtRelease) {
    bar->SetPosition(50);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar->GetPosition(), 51);
    EXPECT_EQ(notifications, 0) << "not while the button is held";
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(notifications, 1);

    QTest::mouseClick(&widget(), Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarSubPage));
    // One page of 10 back from 51.
    EXPECT_EQ(bar->GetPosition(), 41);
    EXPECT_EQ(notifications, 2);
    // The outer brackets keep the macro from taking the comma in the list for one between its
    // arguments.
    EXPECT_EQ(positionsSeen, (std::vector<int>{51, 41}));
}

TEST_F(ScrollBarTest, DraggingTheThumbNotifiesOnlyWhenItIsDropped) {
    bar->SetPosition(0);
    const QPoint start = centreOf(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, start);
    for (int dy = 10; dy <= 60; dy += 10) QTest::mouseMove(&widget(), start + QPoint(0, dy));
    // Read before the release, which comes at the same point as the last move, so the drop must
    // report just this position.
    const int dragged = bar->GetPosition();
    EXPECT_GT(dragged, 0);
    EXPECT_EQ(notifications, 0);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(positionsSeen, std::vector<int>{dragged});
}

TEST_F(ScrollBarTest, ItsWatcherSeesEachPositionTheDraggedThumbPasses) {
    bar->SetRange(0, 20);
    std::vector<int> passed;
    bar->WhileDragged([&](int position) {
        passed.push_back(position);
        EXPECT_EQ(bar->GetPosition(), position) << "the bar stands there already";
    });
    const QPoint start = centreOf(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, start);
    // One pixel at a time, so that several moves can fall on one position of the 21 in the range.
    // The strict rise checked below shows that the watcher is not called again for a position that
    // has not changed.
    for (int dy = 1; dy <= 60; ++dy) QTest::mouseMove(&widget(), start + QPoint(0, dy));
    EXPECT_EQ(notifications, 0);
    ASSERT_GE(passed.size(), 5u);
    for (size_t i = 1; i < passed.size(); ++i) EXPECT_GT(passed[i], passed[i - 1]);
    const size_t beforeDrop = passed.size();
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(passed.size(), beforeDrop) << "the drop is the bar's response, not the watcher's";
    // Steps and pages are no drag.
    QTest::mouseClick(&widget(), Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(passed.size(), beforeDrop);
}

} // namespace
