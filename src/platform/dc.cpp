/*
 * Draws polygons, rectangles, images and text into a pixel buffer that the caller owns and that
 * must outlive the context. Polygon and StretchBlt test each pixel with inClip, FillRect and
 * CopyPixels work on the rectangles from clipRects, and TextOut gives the clip to a Qt painter
 * working on the same memory. The selected brush, pen and fill mode affect only Polygon, apart
 * from the brush, which StretchBlt also uses as its pattern.
 */
#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/qt_app.h"
#include "platform/text_codec.h"

namespace {

// Fixed pitch, so that a run of blanks covers as many characters drawn before it;
// unsmoothed, so that text is black on white and nothing in between.
QFont defaultFont() {
    // Qt's font database needs the application object, so this has to come first.
    EnsureQtApplication();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

const QFont& dcFont() {
    // Built on the first call, not at program start, and then shared, so that measuring and
    // drawing agree on the same font.
    static const QFont font = defaultFont();
    return font;
}

// Applies a ternary raster operation to every bit: bit (P << 2 | S << 1 | D) of the
// operation's index gives the result bit.
uint32_t ternary(uint8_t op, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        // Each set bit of op adds the positions where P, S and D match that bit's index. For 0x88,
        // bits 3 (011) and 7 (111) are set, which together give S AND D whatever P is.
        if (!(op >> i & 1)) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The complements also set the top eight bits; only the 24 colour bits are kept.
    return result & 0xFFFFFF;
}

// Source cells [begin, end) that target cell t of a span of `target` cells takes from
// a span of `source` cells: a shrunk span gives each source cell to one target cell,
// a stretched one repeats the nearest source cell.
std::pair<int, int> sourceCells(int t, int target, int source) {
    if (source <= target) {
        // Stretching 2 cells onto 5 gives source cells 0, 0, 0, 1, 1. The product is taken in 64
        // bits so that it cannot overflow an int.
        int s = int(int64_t(t) * source / target);
        return {s, s + 1};
    }
    // Rounds up, and each span ends where the next begins, so no source cell is skipped or used
    // twice. Shrinking 5 cells to 2 gives [0, 3) and [3, 5).
    auto first = [&](int cell) { return int((int64_t(cell) * source + target - 1) / target); };
    return {first(t), first(t + 1)};
}

// Where an edge meets the centre line of a pixel row; direction is 1 for an edge running down and
// -1 for one running up.
struct Crossing {
    double x;
    int direction;
};

} // namespace

TDC::TDC(TPixels& target) : target_(&target), clipped_(false) {}

// clipped_ is kept apart from the region so that an empty clip is not mistaken for having no clip.
TDC::TDC(TPixels& target, TRegion clip)
    : target_(&target), clip_(std::move(clip)), clipped_(true) {}

TBrush TDC::SelectObject(TBrush brush) {
    return std::exchange(brush_, brush);
}
TPen TDC::SelectObject(TPen pen) {
    return std::exchange(pen_, pen);
}
TFillMode TDC::SetPolyFillMode(TFillMode mode) {
    return std::exchange(fillMode_, mode);
}

bool TDC::inClip(int x, int y) const {
    if (!target_->Bounds().Contains({x, y})) return false;
    return !clipped_ || clip_.Contains({x, y});
}

void TDC::Polygon(std::span<const TPoint> points) {
    if (points.empty()) return;
    auto [minIt, maxIt] = std::minmax_element(points.begin(), points.end(),
                                              [](TPoint a, TPoint b) { return a.y < b.y; });
    std::vector<Crossing> crossings;
    for (int y = minIt->y; y < maxIt->y; ++y) {
        // Vertices lie on whole numbers, so a row's centre never hits one and no edge is counted
        // twice at a shared corner.
        const double centre = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            TPoint a = points[i];
            TPoint b = points[(i + 1) % points.size()];
            if (a.y == b.y || centre < std::min(a.y, b.y) || centre >= std::max(a.y, b.y)) continue;
            // The edge (0,0)-(4,8) meets row 3, centre 3.5, at x = 3.5 * 4 / 8 = 1.75.
            double x = a.x + (centre - a.y) * (b.x - a.x) / double(b.y - a.y);
            crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // Winding fills wherever the directions passed so far do not cancel out; Alternate
            // fills from the first crossing to the second, from the third to the fourth, and so
            // on.
            bool inside = fillMode_ == TFillMode::Winding ? winding != 0 : (i % 2 == 0);
            if (!inside) continue;
            // Takes the pixels whose centres lie from one crossing up to, not including, the next.
            // A crossing at 1.75 starts at pixel 2, because the centre of pixel 1 is at 1.5.
            // Adjoining spans therefore never overlap.
            int from = int(std::ceil(crossings[i].x - 0.5));
            int to = int(std::ceil(crossings[i + 1].x - 0.5));
            for (int x = from; x < to; ++x) {
                if (inClip(x, y)) target_->Set(x, y, brush_.Color());
            }
        }
    }
    // Each edge from its first pixel up to, not including, its last: the next edge
    // starts there, so the closed outline has every pixel once.
    for (std::size_t i = 0; i < points.size(); ++i) {
        TPoint a = points[i];
        TPoint b = points[(i + 1) % points.size()];
        int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
        int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
        // Bresenham's line with dy held negative; both steps below may happen in one round, which
        // moves diagonally. From (0,0) to (3,1) it sets (0,0), (1,0) and (2,1), leaving (3,1) to
        // the next edge.
        int error = dx + dy;
        for (int x = a.x, y = a.y; x != b.x || y != b.y;) {
            if (inClip(x, y)) target_->Set(x, y, pen_.Color());
            int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }
}

std::vector<TRect> TDC::clipRects(const TRect& rect) const {
    // Cutting to the target's bounds here is what lets CopyPixels write through raw pointers
    // without a check per pixel.
    const TRect inside = rect.Intersection(target_->Bounds());
    if (!clipped_) return {inside};
    // Overlapping parts of the clip are drawn twice, alike.
    std::vector<TRect> parts;
    for (const TRect& r : clip_.Rects()) {
        const TRect part = r.Intersection(inside);
        if (!part.IsEmpty()) parts.push_back(part);
    }
    return parts;
}

void TDC::FillRect(const TRect& rect, TColor color) {
    for (const TRect& part : clipRects(rect)) {
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) target_->Set(x, y, color);
        }
    }
}

void TDC::CopyPixels(int x, int y, const TPixels& source) {
    for (const TRect& part : clipRects({x, y, x + source.Width(), y + source.Height()})) {
        for (int ty = part.top; ty < part.bottom; ++ty) {
            const uint32_t* from = source.Data() + std::size_t(ty - y) * source.Width();
            uint32_t* to = target_->Data() + std::size_t(ty) * target_->Width();
            // The offsets skip the source columns that were cut off: an image placed at x = -3 on
            // an unclipped target starts from its column 3.
            std::copy(from + (part.left - x), from + (part.right - x), to + part.left);
        }
    }
}

TSize TDC::GetTextExtent(std::string_view text) const {
    QFontMetrics metrics(dcFont());
    return {metrics.horizontalAdvance(DecodeBytes(text)), metrics.height()};
}

void TDC::TextOut(int x, int y, std::string_view text) {
    const QString shown = DecodeBytes(text);
    // The image wraps the target's own memory without copying it, so what the painter draws lands
    // directly in the buffer. This relies on four bytes per pixel and no padding between rows.
    QImage image(reinterpret_cast<uchar*>(target_->Data()), target_->Width(), target_->Height(),
                 target_->Width() * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    if (clipped_) {
        QRegion region;
        for (const TRect& r : clip_.Rects()) region += QRect(r.left, r.top, r.Width(), r.Height());
        painter.setClipRegion(region);
    }
    painter.setFont(dcFont());
    QFontMetrics metrics(dcFont());
    painter.fillRect(x, y, metrics.horizontalAdvance(shown), metrics.height(), Qt::white);
    painter.setPen(Qt::black);
    // drawText takes the baseline, while y is the top of the box, hence the ascent.
    painter.drawText(x, y + metrics.ascent(), shown);
}

void TDC::StretchBlt(int x, int y, int w, int h, const TMemoryDC& source, int sx, int sy, int sw,
                     int sh, uint32_t rop) {
    const TBitmap* bitmap = source.Selected();
    if (!bitmap || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    const uint8_t op = uint8_t(rop >> 16);
    const uint32_t pattern = brush_.Color().Rgb();
    auto blackIn = [&](std::pair<int, int> cols, std::pair<int, int> rows) {
        for (int r = rows.first; r < rows.second; ++r) {
            for (int c = cols.first; c < cols.second; ++c) {
                int bx = sx + c, by = sy + r;
                // Parts of the source rectangle outside the image count as white.
                if (bx >= 0 && by >= 0 && bx < bitmap->Width() && by < bitmap->Height() &&
                    bitmap->IsBlack(bx, by)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int ty = 0; ty < h; ++ty) {
        const auto rows = sourceCells(ty, h, sh);
        for (int tx = 0; tx < w; ++tx) {
            if (!inClip(x + tx, y + ty)) continue;
            // When 5 columns shrink to 2, one black pixel in columns 0 to 2 is enough to blacken
            // target column 0, so thin lines survive.
            const uint32_t src = blackIn(sourceCells(tx, w, sw), rows) ? 0x000000 : 0xFFFFFF;
            const uint32_t dst = target_->At(x + tx, y + ty).Rgb();
            target_->Set(x + tx, y + ty, TColor::FromRgb(ternary(op, pattern, src, dst)));
        }
    }
}

TMemoryDC::TMemoryDC(const TDC&) {}

const TBitmap* TMemoryDC::SelectObject(const TBitmap& bitmap) {
    return std::exchange(bitmap_, &bitmap);
}
