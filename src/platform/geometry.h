// Points, sizes, rectangles, regions and colours of the window layer, in pixels.
#pragma once

#include <cstdint>
#include <vector>

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// The right and bottom edges lie outside the rectangle.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(TPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    TRect Intersection(const TRect& other) const;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A set of pixels made of rectangles, which may overlap.
class TRegion {
  public:
    void Add(const TRect& rect); // empty rectangles are ignored
    void Clear() { rects_.clear(); }
    bool IsEmpty() const { return rects_.empty(); }
    bool Contains(TPoint p) const;
    TRect Bounds() const; // empty rectangle for an empty region
    const std::vector<TRect>& Rects() const { return rects_; }

  private:
    std::vector<TRect> rects_;
};

// An opaque colour, 8 bits per channel.
class TColor {
  public:
    constexpr TColor() = default;
    constexpr TColor(uint8_t red, uint8_t green, uint8_t blue)
        : rgb_(uint32_t(red) << 16 | uint32_t(green) << 8 | blue) {}
    static constexpr TColor FromRgb(uint32_t rgb) {
        TColor c;
        c.rgb_ = rgb & 0xFFFFFF;
        return c;
    }

    constexpr uint8_t Red() const { return uint8_t(rgb_ >> 16); }
    constexpr uint8_t Green() const { return uint8_t(rgb_ >> 8); }
    constexpr uint8_t Blue() const { return uint8_t(rgb_); }
    constexpr uint32_t Rgb() const { return rgb_; } // 0x00RRGGBB

    friend constexpr bool operator==(TColor, TColor) = default;

  private:
    uint32_t rgb_ = 0;
};

inline constexpr TColor ColorBlack{0, 0, 0};
inline constexpr TColor ColorWhite{255, 255, 255};
