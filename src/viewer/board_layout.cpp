#include "board_layout.h"

#include <algorithm>

namespace {

constexpr int32_t DesignWidth = 1024;
constexpr int32_t DesignHeight = 768;
constexpr int32_t WindowDesignWidth = 970;
constexpr int32_t WindowDesignHeight = 760;

TRect At(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {int(x), int(y), int(x + w), int(y + h)};
}

} // namespace

BoardLayout DesignLayout() {
    return {};
}

int32_t LayoutWidth(int32_t screenWidth, int32_t screenHeight) {
    return std::min(screenWidth, screenHeight * DesignWidth / DesignHeight);
}

int32_t ScaleAcross(int32_t design, int32_t screenWidth) {
    return design * screenWidth / DesignWidth;
}

int32_t ScaleDown(int32_t design, int32_t screenHeight) {
    return design * screenHeight / DesignHeight;
}

TSize WindowSizeFor(int32_t layoutWidth, int32_t screenHeight) {
    return {int(ScaleAcross(WindowDesignWidth, layoutWidth)),
            int(ScaleDown(WindowDesignHeight, screenHeight))};
}

namespace {

// The controls for a screen of the given layout width and height, from the board's size.
ControlPlaces PlaceControls(const BoardLayout& layout, int32_t layoutWidth, int32_t screenHeight) {
    // Design rectangles in 1024 x 768 units. A design value holding the board's side uses the
    // side already scaled to the width, and scales it once more.
    auto x = [layoutWidth](int32_t design) { return ScaleAcross(design, layoutWidth); };
    auto y = [screenHeight](int32_t design) { return ScaleDown(design, screenHeight); };
    const int32_t movesX = layout.firstBar_x + layout.barWidth + layout.barGap;
    const int32_t buttonsX = layout.firstBar_x + 2 * (layout.barWidth + layout.barGap);
    const int32_t buttonWidth = layout.barWidth * 3 / 2;
    // Scaled by the width and then by the height, half the board grows faster than the
    // window: on large screens the bars and the button under them rise so that the tags keep
    // at least 120 design pixels above the score's caption.
    constexpr int32_t TagGap = 4;
    constexpr int32_t LeastTagHeight = 120;
    const int32_t scoreTop = layout.textWindow_y - 26;
    const int32_t halfBoard = std::min<int32_t>(
        layout.boardSide / 2, scoreTop - TagGap - LeastTagHeight - (layout.firstBar_y + 30));

    ControlPlaces places;
    places.moveBar = At(x(movesX), y(layout.firstBar_y), x(layout.barWidth), y(halfBoard));
    places.gameBar =
        At(x(layout.firstBar_x), y(layout.firstBar_y), x(layout.barWidth), y(halfBoard));
    places.reverseButton = At(x(buttonsX), y(layout.firstBar_y), x(buttonWidth), y(24));
    places.window = WindowSizeFor(layoutWidth, screenHeight);
    // The labels' font keeps its size on every screen, so their room is counted in pixels:
    // one line each, side by side in the row above the bars and the Reverse button.
    // "Game 88,888 of 88,888" needs about 145 pixels of the system's 9-point font and
    // "188...Qxh8=Q+ illegal" about 135.
    constexpr int32_t GameLabelRoom = 145;
    constexpr int32_t MoveLabelRoom = 180;
    constexpr int32_t LabelGap = 6;
    const int32_t labelsTop = y(layout.firstBar_y - 26);
    const int32_t gameLeft = x(layout.firstBar_x);
    const int32_t moveLeft = std::max(x(movesX + 15), gameLeft + GameLabelRoom + LabelGap);
    // To the Reverse button's right edge, or to the window's where that is too short.
    const int32_t moveRight = places.reverseButton.right - moveLeft >= MoveLabelRoom
                                  ? places.reverseButton.right
                                  : places.window.cx - x(layout.boardCorner_x) / 2;
    places.gameLabel =
        At(gameLeft, labelsTop, moveLeft - LabelGap - gameLeft, y(layout.firstBar_y) - labelsTop);
    places.moveLabel =
        At(moveLeft, labelsTop, moveRight - moveLeft, y(layout.firstBar_y) - labelsTop);
    places.gameText = At(x(layout.textWindow_x), y(layout.textWindow_y), x(925), y(200));
    places.scoreLabel = At(x(layout.textWindow_x), y(scoreTop), x(220), y(22));
    // Beside the caption, to the score's right edge.
    places.clockLabel = At(x(layout.textWindow_x + 230), y(scoreTop), x(925 - 230), y(22));
    // The tags end a little above the score's caption; what does not fit scrolls.
    const int32_t tagsTop = y(halfBoard + layout.firstBar_y + 30);
    places.headerText =
        At(x(layout.firstBar_x), tagsTop, x(350), y(scoreTop) - y(TagGap) - tagsTop);
    places.nextGameButton =
        At(x(buttonsX), y(halfBoard + layout.firstBar_y - 24), x(buttonWidth), y(24));
    return places;
}

} // namespace

BoardLayout LayoutFor(TSize screen) {
    const int32_t width = LayoutWidth(screen.cx, screen.cy);
    BoardLayout layout = DesignLayout();
    layout.squareSide = int16_t(int32_t(48) * width / DesignWidth);
    layout.boardSide = int16_t(8 * layout.squareSide);
    // Below the design width the pieces are drawn relatively larger.
    layout.stretchedBitmapSide = int16_t(width >= DesignWidth ? int32_t(32) * width / DesignWidth
                                                              : int32_t(32) * width / 768);
    layout.controls = PlaceControls(layout, width, screen.cy);
    return layout;
}

TSize ScreenGivingWindow(TSize window) {
    auto smallest = [](int32_t length, int32_t design, int32_t of) {
        return (length * of + design - 1) / design;
    };
    return {int(smallest(window.cx, WindowDesignWidth, DesignWidth)),
            int(smallest(window.cy, WindowDesignHeight, DesignHeight))};
}
