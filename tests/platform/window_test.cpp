/*
 * Drives windows, timers and an application loop through TWindow and TApplication and checks what
 * comes out: pixels, recorded calls, focus and exit codes. Handlers registered in a window's
 * Responses append to a local vector or raise a counter, which the test then compares. Where Qt
 * itself has to act on a window, such as exposing, activating or closing it, the test goes through
 * GetFrameWidget. The application tests that need a running loop pass a callback to QuitApp, which
 * runs it from inside that loop.
 */
#include <array>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "scripted_modal_host.h"
#include "simulated_input.h"
#include "platform/window.h"

namespace {

constexpr TColor Blue{0, 0, 255};
constexpr TColor Red{255, 0, 0};

// Paints its whole client area in one colour and counts its paints.
class Canvas : public TWindow {
  public:
    Canvas() : TWindow(nullptr, "canvas") {
        Attr.W = 200;
        Attr.H = 150;
    }
    // Drawing ignores bounds and fills the full client area on purpose: if the paint were not
    // clipped to the invalid region, pixels outside it would change colour and the test would see
    // them.
    void Paint(TDC& dc, const TRect& bounds) override {
        ++paints;
        lastBounds = bounds;
        dc.SelectObject(TBrush(colour));
        dc.SelectObject(TPen(colour));
        const TSize size = GetClientSize();
        const std::array<TPoint, 4> all{{{0, 0}, {size.cx, 0}, {size.cx, size.cy}, {0, size.cy}}};
        dc.Polygon(all);
    }
    TColor colour = Blue;
    int paints = 0;
    TRect lastBounds;
};

TEST(Window, APaintDrawsOnlyTheInvalidatedAreaWithoutErasing) {
    Canvas canvas;
    ASSERT_TRUE(canvas.Create());
    canvas.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.GetFrameWidget()));
    // Flushes whatever showing the window left invalid, so that the region starts empty and the
    // paint counter has a settled value before the real check.
    canvas.UpdateWindow();
    const TSize size = canvas.GetClientSize();
    ASSERT_GT(size.cx, 40);
    ASSERT_GT(size.cy, 40);
    EXPECT_TRUE(canvas.GetInvalidRegion().IsEmpty());
    EXPECT_EQ(canvas.GetClientPixels().At(size.cx / 2, size.cy / 2), Blue);

    canvas.colour = Red;
    // The two rectangles do not touch, so the region has to keep them apart instead of merging
    // them into one box.
    canvas.InvalidateRect({10, 10, 20, 20});
    canvas.InvalidateRect({15, 0, 18, 5});
    EXPECT_EQ(canvas.GetInvalidRegion().Rects(),
              (std::vector<TRect>{{10, 10, 20, 20}, {15, 0, 18, 5}}));
    const int before = canvas.paints;
    canvas.UpdateWindow();
    EXPECT_EQ(canvas.paints, before + 1);
    // One paint serves both rectangles and gets the box around them: left min(10, 15) = 10, top
    // min(10, 0) = 0, right max(20, 18) = 20, bottom max(20, 5) = 20.
    EXPECT_EQ(canvas.lastBounds, TRect(10, 0, 20, 20));
    EXPECT_TRUE(canvas.GetInvalidRegion().IsEmpty());
    const TPixels& pixels = canvas.GetClientPixels();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Right and bottom edges are exclusive, so x = 20 stays blue. Pixel (12, 2) lies
            // inside the bounding box but in neither rectangle, and must stay blue too.
            const bool invalidated =
                (x >= 10 && x < 20 && y >= 10 && y < 20) || (x >= 15 && x < 18 && y < 5);
            ASSERT_EQ(pixels.At(x, y), invalidated ? Red : Blue) << x << "," << y;
        }
    }
    canvas.UpdateWindow();
    EXPECT_EQ(canvas.paints, before + 1) << "nothing invalid, nothing painted";
}

TEST(Window, ResponseTableKeepsCommandsAndControlsApart) {
    TWindow window(nullptr, "responses");
    std::vector<std::string> calls;
    // The same number is registered as a command and as a control; the recorded strings show which
    // handler each dispatch reached.
    window.Responses.OnCommand(107, [&] { calls.push_back("command 107"); });
    window.Responses.OnControl(107, [&] { calls.push_back("control 107"); });
    window.Responses.OnTimer([&] { calls.push_back("timer"); });
    EXPECT_TRUE(window.DispatchCommand(107));
    EXPECT_TRUE(window.DispatchControl(107));
    EXPECT_TRUE(window.DispatchTimer(1));
    EXPECT_FALSE(window.DispatchCommand(108));
    EXPECT_FALSE(window.DispatchControl(108));
    EXPECT_EQ(calls, (std::vector<std::string>{"command 107", "control 107", "timer"}));
}

TEST(Window, MenuItemsAndButtonsReachTheirResponses) {
    TWindow window(nullptr, "menu");
    window.AssignMenu("kovmenu");
    auto* button = new TButton(&window, 107, "Reverse", 10, 10, 100, 24);
    std::vector<std::string> calls;
    window.Responses.OnCommand(110, [&] { calls.push_back("command 110"); });
    window.Responses.OnControl(107, [&] { calls.push_back("control 107"); });
    ASSERT_TRUE(window.Create());
    EXPECT_TRUE(window.ActivateMenuItem(110));
    // An item without a response returns false and must add nothing to calls, which the comparison
    // below confirms.
    EXPECT_FALSE(window.ActivateMenuItem(999));
    SimulateClick(*button);
    EXPECT_EQ(calls, (std::vector<std::string>{"command 110", "control 107"}));
}

TEST(Window, CreateFailsWhenTheMenuIsMissing) {
    TWindow window(nullptr, "menu");
    window.AssignMenu("NoSuchMenu");
    // An unknown menu name is reported by the result of Create; AssignMenu gives the caller
    // nothing to check.
    EXPECT_FALSE(window.Create());
}

TEST(Window, TimerTicksUntilKilled) {
    TWindow window(nullptr, "timer");
    int ticks = 0;
    window.Responses.OnTimer([&] { ++ticks; });
    EXPECT_EQ(window.SetTimer(1, 5), 1);
    EXPECT_EQ(window.GetTimerPeriod(1), 5);
    // Waiting is bounded by elapsed time, so a timer that never fires fails the check after about
    // ten seconds instead of hanging the run.
    QElapsedTimer waited;
    waited.start();
    while (ticks < 2 && waited.elapsed() < 10000) QTest::qWait(5);
    EXPECT_GE(ticks, 2);
    EXPECT_TRUE(window.KillTimer(1));
    EXPECT_FALSE(window.KillTimer(1));
    EXPECT_FALSE(window.GetTimerPeriod(1));
    // Ticks may have gone past 2 by now, so the count is taken after the kill; 30 ms would be room
    // for six more periods of 5 ms.
    const int stopped = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);
    EXPECT_FALSE(SimulateTimerTick(window, 1));
    // A period of 800 ms keeps a real tick from arriving beside the simulated one, so exactly one
    // more is expected.
    window.SetTimer(1, 800);
    EXPECT_TRUE(SimulateTimerTick(window, 1));
    EXPECT_EQ(ticks, stopped + 1);
}

class QuitApp : public TApplication {
  public:
    explicit QuitApp(std::function<void(QuitApp&)> whileRunning)
        : TApplication("quit"), whileRunning_(std::move(whileRunning)) {}
    // The main window is set first because the callback may ask for it. A zero-delay timer fires
    // only when an event loop processes it, so the callback acts on the running loop and not
    // during set-up.
    void InitMainWindow() override {
        SetMainWindow(std::make_unique<TWindow>(nullptr, "main"));
        QTimer::singleShot(0, [this] { whileRunning_(*this); });
    }

  private:
    std::function<void(QuitApp&)> whileRunning_;
};

TEST(Window, APaneDockedBesideTheClientKeepsTheFocusWhenTheWindowIsActivated) {
    TWindow window(nullptr, "docked");
    auto* button = new TButton(&window, 101, "Go", 10, 10, 60, 24);
    ASSERT_TRUE(window.Create());
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetFrameWidget()));
    auto* frame = static_cast<QMainWindow*>(window.GetFrameWidget());
    auto* pane = new QDockWidget("pane", frame);
    auto* list = new QListWidget(pane);
    pane->setWidget(list);
    frame->addDockWidget(Qt::RightDockWidgetArea, pane);
    pane->show();
    // sendEvent delivers at once, so the window has handled both events by the time the focus is
    // checked. This imitates losing and regaining activation without depending on the desktop.
    const auto activate = [&] {
        QEvent deactivated(QEvent::WindowDeactivate), activated(QEvent::WindowActivate);
        QApplication::sendEvent(frame, &deactivated);
        QApplication::sendEvent(frame, &activated);
    };
    // The client's control, as a message box leaves it, gets the focus back.
    button->SetFocus();
    activate();
    EXPECT_EQ(frame->focusWidget(), button->GetWidget());
    // A pane given the focus keeps it.
    list->setFocus();
    activate();
    EXPECT_EQ(frame->focusWidget(), list);
}

TEST(Application, QuitEndsTheLoopWithItsExitCode) {
    QuitApp app([](QuitApp& a) { a.PostQuitMessage(7); });
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.GetStatus(), 7);
}

TEST(Application, ClosingTheMainWindowEndsTheLoop) {
    // Nothing posts an exit code here, so closing the window alone has to end the loop, with
    // status 0.
    QuitApp app([](QuitApp& a) { a.GetMainWindow()->GetFrameWidget()->close(); });
    EXPECT_EQ(app.Run(), 0);
}

TEST(Application, WithoutAMainWindowTheStatusIsMinusThree) {
    TScriptedModalHost host;
    TScopedModalHost scoped(host);
    // The answer is queued before Run, so that a modal box shown on the way has a reply ready and
    // does not wait for a user.
    host.Push(TModalAnswer::Ok());
    TApplication app("empty");
    EXPECT_EQ(app.Run(), -3);
    EXPECT_TRUE(host.Problems().empty());
}

} // namespace
