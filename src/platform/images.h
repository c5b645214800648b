// The two kinds of image the program carries: one-bit bitmaps and the colour icon.
#pragma once

#include <cstdint>
#include <vector>

// Every pixel is black or white; a new bitmap is all white.
class TBitmap {
  public:
    TBitmap(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsBlack(int x, int y) const { return black_[index(x, y)] != 0; }
    void SetBlack(int x, int y, bool black) { black_[index(x, y)] = black; }

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

  private:
    std::size_t index(int x, int y) const { return std::size_t(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<uint8_t> black_;
};

// A colour image with transparency, 0xAARRGGBB per pixel, rows top-down.
class TIcon {
  public:
    TIcon(int width, int height, std::vector<uint32_t> argb);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t Pixel(int x, int y) const { return argb_[std::size_t(y) * width_ + x]; }

  private:
    int width_;
    int height_;
    std::vector<uint32_t> argb_;
};
