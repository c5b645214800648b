// A buffer of opaque pixels: a window's client area, or any target of a device context.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

class TPixels {
  public:
    TPixels() = default;
    TPixels(int width, int height, TColor fill = ColorWhite);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect Bounds() const { return {0, 0, width_, height_}; }
    TColor At(int x, int y) const { return TColor::FromRgb(data_[index(x, y)]); }
    void Set(int x, int y, TColor c) { data_[index(x, y)] = 0xFF000000u | c.Rgb(); }

    // Rows top-down, 0xFFRRGGBB per pixel: the layout of a 32-bit RGB image.
    uint32_t* Data() { return data_.data(); }
    const uint32_t* Data() const { return data_.data(); }

    // Keeps the pixels the two sizes share; new ones get the fill colour.
    void Resize(int width, int height, TColor fill = ColorWhite);

    friend bool operator==(const TPixels&, const TPixels&) = default;

  private:
    std::size_t index(int x, int y) const { return std::size_t(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> data_;
};
