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
    // Where the classic theme writes its rank digits; the other themes write them inside the
    // squares and mark the side to move here.
    const int32_t stripWidth = std::clamp<int32_t>(layout.squareSide / 4, 10, 16);
    places.boardStrip = At(layout.boardCorner_x + layout.boardSide + 6, layout.boardCorner_y,
                           stripWidth, layout.boardSide);
    places.evaluationBar = At(places.boardStrip.left, places.boardStrip.top, 0, 0);
    return places;
}

// The wide layout's margins, in pixels: left of the board, above it (the classic file
// letters stand there), below it and right of the column.
constexpr int32_t WideLeft = 20;
constexpr int32_t WideTop = 32;
constexpr int32_t WideBottom = 8;
constexpr int32_t WideRight = 12;
// From the board to the strip (the classic rank digits), and from the strip to the column.
constexpr int32_t StripGap = 26;
constexpr int32_t ColumnGap = 16;
// The column never narrower than the labels' row needs; see PlaceControls.
constexpr int32_t LeastColumn = 360;
// Room for a tag line such as Site "https://lichess.org/study/RdtICntn".
constexpr int32_t LeastTagsWidth = 300;

// The labels, the bars and buttons, the tags and the score, top to bottom in the column from
// left to right, as wide as it, the bars' block starting level with the board's top.
ControlPlaces PlaceColumn(int32_t left, int32_t right, int32_t boardTop, TSize client,
                          LabelRoom labels) {
    const int32_t width = right - left;
    const int32_t height = client.cy;
    // The 4:3 design's block of bars and buttons, 410 wide, as the design has it, or narrower
    // to fit the column; the room beside it goes to the tags.
    const double scale = std::min(1.0, double(width) / 410);
    auto scaled = [scale](int32_t design, int32_t least) {
        return std::max(least, int32_t(design * scale));
    };
    const int32_t barWidth = scaled(100, 40);
    const int32_t barGap = scaled(30, 8);
    const int32_t buttonWidth = std::min(scaled(150, 90), width - 2 * (barWidth + barGap));
    const int32_t buttonHeight = std::max(scaled(24, 24), labels.height);
    const int32_t lineHeight =
        std::max(std::clamp<int32_t>(ScaleDown(26, height), 22, 40), labels.height);
    const int32_t barHeight = std::max<int32_t>(4 * buttonHeight, (height - boardTop) / 4);
    constexpr int32_t Gap = 8;

    ControlPlaces places;
    const int32_t labelsTop = std::max<int32_t>(0, boardTop - lineHeight);
    const int32_t gameLabelWidth = std::min(
        std::max({int32_t(145), barWidth + barGap - 6, labels.gameLabelWidth}), width / 2);
    places.gameLabel = At(left, labelsTop, gameLabelWidth, boardTop - labelsTop);
    places.moveLabel =
        At(left + gameLabelWidth + 6, labelsTop, right - left - gameLabelWidth - 6, boardTop - labelsTop);
    places.gameBar = At(left, boardTop, barWidth, barHeight);
    places.moveBar = At(left + barWidth + barGap, boardTop, barWidth, barHeight);
    const int32_t buttonsX = left + 2 * (barWidth + barGap);
    places.reverseButton = At(buttonsX, boardTop, buttonWidth, buttonHeight);
    places.nextGameButton =
        At(buttonsX, boardTop + barHeight - buttonHeight, buttonWidth, buttonHeight);
    // The tags beside the bars and buttons where the column has room for their lines, else
    // below them: a fifth of the height, at least the seven tags and a few more.
    const int32_t blockRight = buttonsX + buttonWidth + 2 * Gap;
    int32_t scoreTop = 0;
    if (right - blockRight >= LeastTagsWidth) {
        places.headerText = At(blockRight, boardTop, right - blockRight, barHeight);
        scoreTop = boardTop + barHeight + Gap;
    } else {
        const int32_t tagsTop = boardTop + barHeight + Gap;
        const int32_t tagsHeight = std::max<int32_t>(height / 5, 8 * 14);
        places.headerText = At(left, tagsTop, width, tagsHeight);
        scoreTop = tagsTop + tagsHeight + Gap / 2;
    }
    // The caption no wider than its words, so that the clocks beside it keep one line.
    const int32_t captionWidth = std::min<int32_t>(
        labels.scoreCaptionWidth > 0 ? labels.scoreCaptionWidth : scaled(220, 120), width / 2);
    places.scoreLabel = At(left, scoreTop, captionWidth, lineHeight);
    places.clockLabel = At(left + captionWidth + 10, scoreTop, width - captionWidth - 10, lineHeight);
    const int32_t textTop = scoreTop + lineHeight;
    places.gameText = At(left, textTop, width, std::max(0, client.cy - WideBottom - textTop));
    places.window = client;
    return places;
}

} // namespace

bool IsWideWindow(TSize window) {
    return int64_t(window.cx) * DesignHeight > int64_t(window.cy) * DesignWidth;
}

BoardLayout WideLayoutFor(TSize client, LabelRoom labels) {
    BoardLayout layout = DesignLayout();
    layout.wide = true;
    // The labels stand above the bars, level with the room above the board.
    const int32_t top = std::max(WideTop, labels.height);
    const int32_t stripWidth = std::clamp(client.cy / 48, 12, 28);
    const int32_t byHeight = (client.cy - top - WideBottom) / 8;
    const int32_t byWidth =
        (client.cx - WideLeft - StripGap - stripWidth - ColumnGap - LeastColumn - WideRight) / 8;
    const int32_t square = std::max(8, std::min(byHeight, byWidth));
    layout.squareSide = int16_t(square);
    layout.boardSide = int16_t(8 * square);
    layout.boardCorner_x = int16_t(WideLeft);
    layout.boardCorner_y = int16_t(top);
    layout.stretchedBitmapSide = int16_t(square * 2 / 3);

    const int32_t boardRight = WideLeft + layout.boardSide;
    const int32_t columnLeft = boardRight + StripGap + stripWidth + ColumnGap;
    layout.controls = PlaceColumn(columnLeft, client.cx - WideRight, top, client, labels);
    ControlPlaces& places = layout.controls;
    places.boardStrip = At(boardRight + StripGap, top, stripWidth, layout.boardSide);
    // Between the two ends where the side to move is marked.
    const int32_t end = stripWidth + 6;
    places.evaluationBar =
        At(boardRight + StripGap, top + end, stripWidth, layout.boardSide - 2 * end);
    return layout;
}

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
