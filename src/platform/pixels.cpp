/*
 * Fills and resizes a row-major pixel buffer.
 */
#include "platform/pixels.h"

#include <algorithm>

TPixels::TPixels(int width, int height, TColor fill)
    : width_(width), height_(height), data_(std::size_t(width) * height, 0xFF000000u | fill.Rgb()) {
}

void TPixels::Resize(int width, int height, TColor fill) {
    if (width == width_ && height == height_) return;
    TPixels resized(width, height, fill);
    // Copied row by row, since a new width moves each row's start: going from 2 to 3 wide moves
    // (0, 1) from index 2 to 3.
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::copy_n(&data_[index(0, y)], std::min(width, width_),
                    &resized.data_[resized.index(0, y)]);
    }
    *this = std::move(resized);
}
