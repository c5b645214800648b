/*
 * Intersects rectangles and collects them into regions, without merging or splitting them.
 */
#include "platform/geometry.h"

#include <algorithm>

TRect TRect::Intersection(const TRect& other) const {
    TRect r(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom));
    return r.IsEmpty() ? TRect() : r;
}

void TRegion::Add(const TRect& rect) {
    if (rect.IsEmpty()) return;
    for (const TRect& held : rects_) {
        // Only cover by a single held rectangle counts; a rectangle covered by several together is
        // still added.
        if (held.Intersection(rect) == rect) return; // already covered
    }
    rects_.push_back(rect);
}

bool TRegion::Contains(TPoint p) const {
    return std::any_of(rects_.begin(), rects_.end(), [p](const TRect& r) { return r.Contains(p); });
}

TRect TRegion::Bounds() const {
    if (rects_.empty()) return {};
    // Starts from a held rectangle, since an empty one would draw the origin into the bounds.
    TRect b = rects_.front();
    for (const TRect& r : rects_) {
        b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
    }
    return b;
}
