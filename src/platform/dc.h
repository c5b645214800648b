// Device contexts: drawing onto a pixel buffer, exact to the pixel.
//
// Defaults of a new context: a white brush, the black pen, the
// alternate fill mode, black text on an opaque white background in the default font.
// Monochrome images are copied with black for 0 bits (black pixels) and white for the others.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/images.h"
#include "platform/pixels.h"

enum class TFillMode { Alternate, Winding };

// Raster operations as full ternary codes; bits 16 to 23 hold the truth table over
// pattern (brush), source and destination, applied to every bit of every channel.
inline constexpr uint32_t RopSrcCopy = 0x00CC0020; // source
inline constexpr uint32_t RopSrcAnd = 0x008800C6;  // source AND destination
// pattern XOR (source AND (destination XOR pattern)): the brush where the source is black,
// the destination where it is white.
inline constexpr uint32_t RopBrushWhereSourceBlack = 0x00B8074A;

// A solid brush of one colour.
class TBrush {
  public:
    constexpr explicit TBrush(TColor color) : color_(color) {}
    static constexpr TBrush Black() { return TBrush(ColorBlack); } // the stock black brush
    constexpr TColor Color() const { return color_; }
    friend constexpr bool operator==(TBrush, TBrush) = default;

  private:
    TColor color_;
};

// A solid pen one pixel wide.
class TPen {
  public:
    constexpr explicit TPen(TColor color) : color_(color) {}
    static constexpr TPen Black() { return TPen(ColorBlack); } // the stock black pen
    constexpr TColor Color() const { return color_; }
    friend constexpr bool operator==(TPen, TPen) = default;

  private:
    TColor color_;
};

class TMemoryDC;

class TDC {
  public:
    // Draws anywhere on target.
    explicit TDC(TPixels& target);
    // Draws only inside clip (as a paint does inside the invalidated region).
    TDC(TPixels& target, TRegion clip);

    // Each returns the object or mode selected before.
    TBrush SelectObject(TBrush brush);
    TPen SelectObject(TPen pen);
    TFillMode SetPolyFillMode(TFillMode mode);

    // Closed polygon: the interior (pixel centres inside, by the fill mode) in the brush,
    // then the outline in the pen, every edge from its first pixel up to its last.
    // An axis-aligned rectangle (x0,y0)-(x1,y1) thus covers x0..x1 and y0..y1 inclusive.
    void Polygon(std::span<const TPoint> points);

    // The rectangle in one colour, without an outline.
    void FillRect(const TRect& rect, TColor color);
    // Copies source's pixels with its top-left corner at (x, y).
    void CopyPixels(int x, int y, const TPixels& source);

    // Text with its top-left corner at (x, y), over an opaque background box.
    void TextOut(int x, int y, std::string_view text);
    TSize GetTextExtent(std::string_view text) const;

    // Copies the image selected into source, from (sx, sy, sw, sh) stretched onto
    // (x, y, w, h), combining per pixel by rop. Shrinking keeps a target pixel black when
    // any source pixel it covers is black. Nothing happens when no image is selected.
    void StretchBlt(int x, int y, int w, int h, const TMemoryDC& source, int sx, int sy, int sw,
                    int sh, uint32_t rop);

  private:
    bool inClip(int x, int y) const;
    // The parts of rect inside the target and the clip.
    std::vector<TRect> clipRects(const TRect& rect) const;

    TPixels* target_;
    TRegion clip_;
    bool clipped_;
    TBrush brush_{ColorWhite};
    TPen pen_ = TPen::Black();
    TFillMode fillMode_ = TFillMode::Alternate;
};

// Holds a monochrome image for StretchBlt. The image must outlive its selection.
class TMemoryDC {
  public:
    explicit TMemoryDC(const TDC& compatible);

    // Returns the image selected before, or nullptr.
    const TBitmap* SelectObject(const TBitmap& bitmap);
    const TBitmap* Selected() const { return bitmap_; }

  private:
    const TBitmap* bitmap_ = nullptr;
};
