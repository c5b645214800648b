/*
 * Parses plain PBM text into a TBitmap. Reader moves through the text once, skipping blanks and
 * comments, while ParsePbm checks the mark, the size, each pixel and the end. The first fault
 * gives no bitmap and a message in error.
 */
#include "platform/pbm.h"

#include <cctype>

namespace {

constexpr int MaxSide = 4096;

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Skips blanks and comments (from # to the end of the line).
    void skipSpace() {
        while (pos_ < text_.size()) {
            if (text_[pos_] == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                // The cast matters because isspace is undefined for negative char values.
                ++pos_;
            } else {
                return;
            }
        }
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // Neither peek nor next checks for the end, so callers must know that a character is left.
    char peek() const { return text_[pos_]; }
    char next() { return text_[pos_++]; }

    std::optional<int> number() {
        skipSpace();
        long value = 0;
        std::size_t start = pos_;
        // Stops as soon as the value passes MaxSide, so a long run of digits cannot overflow:
        // 12345678 is read up to 12345 and then refused.
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek())) && value <= MaxSide) {
            value = value * 10 + (next() - '0');
        }
        if (pos_ == start || value > MaxSide) return std::nullopt;
        return int(value);
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<TBitmap> ParsePbm(std::string_view text, std::string& error) {
    Reader in(text);
    if (text.substr(0, 2) != "P1") {
        error = "not a plain PBM image (it must begin with P1)";
        return std::nullopt;
    }
    // The mark has just been compared, so these two characters exist.
    in.next();
    in.next();
    auto width = in.number();
    auto height = in.number();
    if (!width || !height || *width == 0 || *height == 0) {
        error = "missing or bad width and height (1 to 4096 each)";
        return std::nullopt;
    }
    TBitmap bitmap(*width, *height);
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            // Blanks between pixels are optional: "10" and "1 0" both give a black and then a
            // white pixel.
            in.skipSpace();
            if (in.atEnd()) {
                // Counts the pixels already read: in an image 5 wide, y 1 and x 2 make 7. The
                // largest product, 4096 * 4096, fits an int.
                error = "image data ends after " + std::to_string(y * *width + x) + " of " +
                        std::to_string(*width * *height) + " pixels";
                return std::nullopt;
            }
            char c = in.next();
            if (c != '0' && c != '1') {
                error = std::string("bad pixel '") + c + "' at row " + std::to_string(y + 1) +
                        ", column " + std::to_string(x + 1);
                return std::nullopt;
            }
            bitmap.SetBlack(x, y, c == '1');
        }
    }
    // Blanks and comments may follow the last pixel, but nothing else.
    in.skipSpace();
    if (!in.atEnd()) {
        error = "data after the last pixel";
        return std::nullopt;
    }
    return bitmap;
}
