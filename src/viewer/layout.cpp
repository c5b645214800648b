#include "layout.h"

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

int16_t SquareSide;
int16_t BoardSide;
int16_t BoardCorner_x;
int16_t BoardCorner_y;
int16_t BarWidth;
int16_t BarGap;
int16_t FirstBar_x;
int16_t FirstBar_y;
int16_t TextWindow_x;
int16_t TextWindow_y;
int16_t BitmapSide;
int16_t StretchedBitmapSide;

void ResetLayoutToDesign() {
    SquareSide = 48;
    BoardSide = SquareSide * 8;
    BoardCorner_x = 20;
    BoardCorner_y = 40;
    BarWidth = 100;
    BarGap = 30;
    FirstBar_x = BoardCorner_x + BoardSide + SquareSide;
    FirstBar_y = 40;
    TextWindow_x = 20;
    TextWindow_y = BoardSide + FirstBar_y + 55;
    BitmapSide = 32;
    StretchedBitmapSide = BitmapSide;
}

namespace {

// The design values hold from the program's start on, before any window is made.
const bool designAtStart = (ResetLayoutToDesign(), true);

} // namespace

int32_t LayoutWidth(int32_t screenWidth, int32_t screenHeight) {
    return std::min(screenWidth, screenHeight * DesignWidth / DesignHeight);
}

void ScaleBoardTo(int32_t layoutWidth) {
    ResetLayoutToDesign();
    SquareSide = int16_t(int32_t(48) * layoutWidth / DesignWidth);
    BoardSide = int16_t(8 * SquareSide);
    // Below the design width the pieces are drawn relatively larger.
    StretchedBitmapSide = int16_t(layoutWidth >= DesignWidth ? int32_t(32) * layoutWidth / DesignWidth
                                                             : int32_t(32) * layoutWidth / 768);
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

ControlPlaces PlaceControls(int32_t layoutWidth, int32_t screenHeight) {
    // Design rectangles in 1024 x 768 units. A design value holding BoardSide uses the side
    // already scaled to the width, and scales it once more.
    auto x = [layoutWidth](int32_t design) { return ScaleAcross(design, layoutWidth); };
    auto y = [screenHeight](int32_t design) { return ScaleDown(design, screenHeight); };
    const int32_t movesX = FirstBar_x + BarWidth + BarGap;
    const int32_t buttonsX = FirstBar_x + 2 * (BarWidth + BarGap);
    const int32_t buttonWidth = BarWidth * 3 / 2;
    // Scaled by the width and then by the height, half the board grows faster than the
    // window: on large screens the bars and the button under them rise so that the tags keep
    // at least 120 design pixels above the score's caption.
    constexpr int32_t TagGap = 4;
    constexpr int32_t LeastTagHeight = 120;
    const int32_t scoreTop = TextWindow_y - 26;
    const int32_t halfBoard =
        std::min<int32_t>(BoardSide / 2, scoreTop - TagGap - LeastTagHeight - (FirstBar_y + 30));

    ControlPlaces places;
    places.moveBar = At(x(movesX), y(FirstBar_y), x(BarWidth), y(halfBoard));
    places.gameBar = At(x(FirstBar_x), y(FirstBar_y), x(BarWidth), y(halfBoard));
    places.reverseButton = At(x(buttonsX), y(FirstBar_y), x(buttonWidth), y(24));
    places.window = WindowSizeFor(layoutWidth, screenHeight);
    // The labels' font keeps its size on every screen, so their room is counted in pixels:
    // one line each, side by side in the row above the bars and the Reverse button.
    // "Game 88,888 of 88,888" needs about 145 pixels of the system's 9-point font and
    // "188...Qxh8=Q+ illegal" about 135.
    constexpr int32_t GameLabelRoom = 145;
    constexpr int32_t MoveLabelRoom = 180;
    constexpr int32_t LabelGap = 6;
    const int32_t labelsTop = y(FirstBar_y - 26);
    const int32_t gameLeft = x(FirstBar_x);
    const int32_t moveLeft = std::max(x(movesX + 15), gameLeft + GameLabelRoom + LabelGap);
    // To the Reverse button's right edge, or to the window's where that is too short.
    const int32_t moveRight = places.reverseButton.right - moveLeft >= MoveLabelRoom
                                  ? places.reverseButton.right
                                  : places.window.cx - x(BoardCorner_x) / 2;
    places.gameLabel =
        At(gameLeft, labelsTop, moveLeft - LabelGap - gameLeft, y(FirstBar_y) - labelsTop);
    places.moveLabel = At(moveLeft, labelsTop, moveRight - moveLeft, y(FirstBar_y) - labelsTop);
    places.gameText = At(x(TextWindow_x), y(TextWindow_y), x(925), y(200));
    places.scoreLabel = At(x(TextWindow_x), y(scoreTop), x(220), y(22));
    // Beside the caption, to the score's right edge.
    places.clockLabel = At(x(TextWindow_x + 230), y(scoreTop), x(925 - 230), y(22));
    // The tags end a little above the score's caption; what does not fit scrolls.
    const int32_t tagsTop = y(halfBoard + FirstBar_y + 30);
    places.headerText = At(x(FirstBar_x), tagsTop, x(350), y(scoreTop) - y(TagGap) - tagsTop);
    places.nextGameButton =
        At(x(buttonsX), y(halfBoard + FirstBar_y - 24), x(buttonWidth), y(24));
    return places;
}

TSize ScreenGivingWindow(TSize window) {
    auto smallest = [](int32_t length, int32_t design, int32_t of) {
        return (length * of + design - 1) / design;
    };
    return {int(smallest(window.cx, WindowDesignWidth, DesignWidth)),
            int(smallest(window.cy, WindowDesignHeight, DesignHeight))};
}
