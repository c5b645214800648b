/*
 * Sets up the pixel storage of both image classes.
 */
#include "platform/images.h"

TBitmap::TBitmap(int width, int height)
    : width_(width), height_(height), black_(std::size_t(width) * height, 0) {}

TIcon::TIcon(int width, int height, std::vector<uint32_t> argb)
    : width_(width), height_(height), argb_(std::move(argb)) {
    // Missing pixels become transparent and surplus ones are dropped.
    argb_.resize(std::size_t(width) * height, 0);
}
