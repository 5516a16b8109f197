/*
 * Represents a region as a banded list of rectangles: sorted by top and then left, with the
 * rectangles of a band sharing top and bottom and their spans disjoint and not touching. Set
 * operations sweep y across the bands of both regions. At each stretch of y, the spans of the
 * covering bands are merged in a single edge walk, and the result goes to a builder that appends
 * bands in increasing y. The builder drops empty bands and stretches the previous band when
 * identical spans continue it directly. Rounded rectangles, ellipses and polygons are rasterised
 * one row at a time by pixel centres and fed to the same builder.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cmath>

namespace zorvy {

namespace {

// The first pixel whose centre is at or right of x, kept within a range where sums cannot overflow.
int CeilHalf(double x) {
    // Example: x = 3.5 gives ceil(3.0) = 3, since pixel 3's centre is 3.5. x = 3.6 gives 4. The
    // ±2^30 clamp keeps the sum of two results within int.
    return int(std::clamp(std::ceil(x - 0.5), -1073741824.0, 1073741824.0));
}

int SaturatedAdd(int a, int b) {
    // The sum is taken in 64 bits, then clamped to the int range.
    return int(std::clamp(int64_t(a) + int64_t(b), int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

using TSpans = std::vector<std::pair<int, int>>; // [left, right) sorted, disjoint, not touching

enum class TOp { Union, Intersect, Subtract, Xor };

// This decides whether a point is in the result, given its membership in each operand.
bool Member(TOp op, bool a, bool b) {
    switch (op) {
    case TOp::Union:
        return a || b;
    case TOp::Intersect:
        return a && b;
    case TOp::Subtract:
        return a && !b;
    case TOp::Xor:
        return a != b;
    }
    return false;
}

// The spans of one band of each region ([a, aEnd) and [b, bEnd), either may be empty) combined by
// op into `out`: one walk over their edges in order.
void CombineSpans(const TRect* a, const TRect* aEnd, const TRect* b, const TRect* bEnd, TOp op, TSpans& out) {
    out.clear();
    // inA and inB flip at each edge crossed, and x is always the nearest edge not yet passed. When
    // both regions have an edge at the same x, both flip together, so union of [0,5) and [5,8)
    // yields one span [0,8) and not two touching spans. Once both lists are used up, neither flag
    // is set, and every op then says "not a member", which closes the last span.
    bool inA = false, inB = false, open = false;
    int start = 0;
    while (a != aEnd || b != bEnd) {
        const bool haveA = a != aEnd, haveB = b != bEnd;
        // The 0 for a used-up list is never picked, since x then comes from the other list.
        const int edgeA = haveA ? (inA ? a->Right : a->Left) : 0;
        const int edgeB = haveB ? (inB ? b->Right : b->Left) : 0;
        const int x = !haveA ? edgeB : !haveB ? edgeA : std::min(edgeA, edgeB);
        if (haveA && edgeA == x) {
            // The cursor moves past a rectangle only when its right edge is crossed.
            if (inA) ++a;
            inA = !inA;
        }
        if (haveB && edgeB == x) {
            if (inB) ++b;
            inB = !inB;
        }
        const bool member = Member(op, inA, inB);
        if (member && !open) {
            start = x;
            open = true;
        } else if (!member && open) {
            out.emplace_back(start, x);
            open = false;
        }
    }
}

// One band of a region: its rectangles share their top and bottom.
struct TBandCursor {
    const std::vector<TRect>& rects;
    size_t first = 0, last = 0; // the band is rects[first, last)
    // Seek finds the end of the band that starts at from. Seeking to the end of the list makes
    // Done true, and Top and Bottom must not be called after that.
    void Seek(size_t from) {
        first = last = from;
        while (last < rects.size() && rects[last].Top == rects[first].Top)
            ++last;
    }
    bool Done() const { return first >= rects.size(); }
    int Top() const { return rects[first].Top; }
    int Bottom() const { return rects[first].Bottom; }
    const TRect* Begin() const { return rects.data() + first; }
    const TRect* End() const { return rects.data() + last; }
};

} // namespace

// Appends bands in increasing y and keeps the rectangle list banded and coalesced.
class TRegionBuilder {
  public:
    void Reserve(size_t rects) { rects_.reserve(rects); }
    // Bands must come in increasing y. Empty or zero-height bands are skipped without touching
    // lastBottom_, so a later band cannot merge across the gap. Example: a band [0,2) followed by
    // [2,5) with the same span {1,4} ends as the single rectangle {1, 0, 4, 5}.
    void AddBand(int top, int bottom, const TSpans& spans) {
        if (spans.empty() || bottom <= top) return;
        if (lastBottom_ == top && SameAsLast(spans)) {
            for (size_t i = lastStart_; i < rects_.size(); ++i)
                rects_[i].Bottom = bottom;
            lastBottom_ = bottom;
            return;
        }
        lastStart_ = rects_.size();
        for (auto [l, r] : spans)
            rects_.push_back({l, top, r, bottom});
        lastBottom_ = bottom;
    }
    // The rectangles are moved out, so the builder is spent after this.
    TRegion Finish() {
        TRegion region;
        region.rects_ = std::move(rects_);
        return region;
    }

  private:
    bool SameAsLast(const TSpans& spans) const {
        // With no band added yet, lastStart_ is 0 and the size test fails for any non-empty spans,
        // so the first band is never merged.
        if (rects_.size() - lastStart_ != spans.size()) return false;
        for (size_t i = 0; i < spans.size(); ++i)
            if (rects_[lastStart_ + i].Left != spans[i].first || rects_[lastStart_ + i].Right != spans[i].second)
                return false;
        return true;
    }

    std::vector<TRect> rects_;
    size_t lastStart_ = 0;
    int lastBottom_ = 0;
};

namespace {

// Walks the stretches of y between the bands' edges; each stretch combines the spans of the band of
// each region that covers it. Clipping does this for every cell painted, so nothing is allocated
// but the result and one buffer of spans.
TRegion Combine(const TRegion& a, const TRegion& b, TOp op) {
    TRegionBuilder builder;
    builder.Reserve(a.Rects().size() + b.Rects().size());
    TBandCursor bandA{a.Rects()}, bandB{b.Rects()};
    bandA.Seek(0);
    bandB.Seek(0);
    TSpans spans;
    // INT32_MAX marks a region that has no bands left. The sweep starts at the topmost band of
    // either region.
    int y = std::min(bandA.Done() ? INT32_MAX : bandA.Top(), bandB.Done() ? INT32_MAX : bandB.Top());
    while (!bandA.Done() || !bandB.Done()) {
        // A band covers y once its top has been reached.
        const bool coverA = !bandA.Done() && bandA.Top() <= y;
        const bool coverB = !bandB.Done() && bandB.Top() <= y;
        int next = INT32_MAX;
        // next is the nearest upcoming edge: the bottom of a covering band or the top of a pending
        // one. Example: A [0,10) and B [4,6) give the stretches 0–4 (A), 4–6 (both) and 6–10 (A).
        // A stretch covered by neither is skipped.
        if (!bandA.Done()) next = std::min(next, coverA ? bandA.Bottom() : bandA.Top());
        if (!bandB.Done()) next = std::min(next, coverB ? bandB.Bottom() : bandB.Top());
        if (coverA || coverB) {
            CombineSpans(coverA ? bandA.Begin() : nullptr, coverA ? bandA.End() : nullptr,
                         coverB ? bandB.Begin() : nullptr, coverB ? bandB.End() : nullptr, op, spans);
            builder.AddBand(y, next, spans);
        }
        y = next;
        // A cursor moves to its next band once y reaches its band's bottom.
        if (!bandA.Done() && bandA.Bottom() <= y) bandA.Seek(bandA.last);
        if (!bandB.Done() && bandB.Bottom() <= y) bandB.Seek(bandB.last);
    }
    return builder.Finish();
}

} // namespace

TRegion::TRegion(const TRect& r) {
    // A rectangle with no area gives an empty region.
    if (r.Right > r.Left && r.Bottom > r.Top) rects_.push_back(r);
}

TRegion TRegion::FromRects(std::span<const TRect> rects) {
    TRegion result;
    // Each rectangle is added by a full union, so cost grows with both count and result size.
    for (const TRect& r : rects)
        result = result.Union(TRegion(r));
    return result;
}

int TRegion::Kind() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TRect TRegion::Box() const {
    if (rects_.empty()) return {};
    // The top and bottom come from the first and last rectangles because bands are sorted. Left
    // and right need the full scan.
    TRect box{rects_.front().Left, rects_.front().Top, rects_.front().Right, rects_.back().Bottom};
    for (const TRect& r : rects_) {
        box.Left = std::min(box.Left, r.Left);
        box.Right = std::max(box.Right, r.Right);
    }
    return box;
}

bool TRegion::Contains(TPoint p) const {
    for (const TRect& r : rects_) {
        // Rectangles are sorted by top, so once one starts below the point, no later one can
        // contain it.
        if (r.Top > p.Y) break;
        if (p.Y < r.Bottom && p.X >= r.Left && p.X < r.Right) return true;
    }
    return false;
}

bool TRegion::Intersects(const TRect& q) const {
    if (q.Right <= q.Left || q.Bottom <= q.Top) return false;
    for (const TRect& r : rects_) {
        if (r.Top >= q.Bottom) break;
        if (r.Bottom > q.Top && r.Left < q.Right && r.Right > q.Left) return true;
    }
    return false;
}

void TRegion::Offset(int dx, int dy) {
    for (TRect& r : rects_) {
        r.Left = SaturatedAdd(r.Left, dx);
        r.Right = SaturatedAdd(r.Right, dx);
        r.Top = SaturatedAdd(r.Top, dy);
        r.Bottom = SaturatedAdd(r.Bottom, dy);
    }
    // Rectangles pushed against the limits of the coordinate range may have lost all their pixels.
    std::erase_if(rects_, [](const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; });
}

TRegion TRegion::Union(const TRegion& other) const {
    // An empty operand returns the other one directly, without a sweep.
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return Combine(*this, other, TOp::Union);
}

TRegion TRegion::Intersect(const TRegion& other) const {
    if (IsEmpty() || other.IsEmpty()) return {};
    return Combine(*this, other, TOp::Intersect);
}

TRegion TRegion::Subtract(const TRegion& other) const {
    // Subtracting from an empty region, or subtracting an empty one, leaves this region as it is.
    if (IsEmpty() || other.IsEmpty()) return *this;
    return Combine(*this, other, TOp::Subtract);
}

TRegion TRegion::Xor(const TRegion& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return Combine(*this, other, TOp::Xor);
}

TRegion TRegion::Intersect(const TRect& q) const {
    TRegionBuilder builder;
    TSpans spans;
    int top = 0, bottom = 0;
    bool open = false;
    for (const TRect& r : rects_) {
        // Rectangles of one band share top and bottom, so a change of the clipped top marks a new
        // band. A band whose spans all clip away is handed over empty, and AddBand skips it. When
        // q has no area, every band gets b ≤ t and is skipped.
        if (r.Bottom <= q.Top) continue;
        if (r.Top >= q.Bottom) break;
        int t = std::max(r.Top, q.Top), b = std::min(r.Bottom, q.Bottom);
        if (open && t != top) {
            builder.AddBand(top, bottom, spans);
            spans.clear();
        }
        top = t;
        bottom = b;
        open = true;
        int l = std::max(r.Left, q.Left), rr = std::min(r.Right, q.Right);
        if (l < rr) spans.emplace_back(l, rr);
    }
    if (open) builder.AddBand(top, bottom, spans);
    return builder.Finish();
}

// Shapes are rasterised row by row: a pixel belongs to the shape when its centre does.

TRegion TRegion::Ellipse(const TRect& r) {
    // Corner sizes at INT32_MAX are clamped to the full width and height, so the corner ellipses
    // form the whole shape.
    return RoundRect(r, INT32_MAX, INT32_MAX);
}

TRegion TRegion::RoundRect(const TRect& r, int ew, int eh) {
    return RoundRectRows(r, ew, eh, -MaxShapeRow, MaxShapeRow);
}

TRegion TRegion::RoundRectRows(const TRect& r, int ew, int eh, int top, int bottom) {
    if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
    int64_t width = int64_t(r.Right) - r.Left, height = int64_t(r.Bottom) - r.Top;
    // a and b are the semi-axes of the corner ellipses, taken from ew and eh clamped to the
    // rectangle's size.
    double a = double(std::clamp<int64_t>(ew, 0, width)) / 2,
           b = double(std::clamp<int64_t>(eh, 0, height)) / 2;
    top = std::max(top, r.Top);
    bottom = std::min(bottom, r.Bottom);
    // A corner under one pixel across leaves a plain rectangle, cut to the requested rows.
    if (a < 1 || b < 1) return TRegion(r).Intersect(TRect{r.Left, top, r.Right, bottom});
    TRegionBuilder builder;
    double cxLeft = r.Left + a, cxRight = r.Right - a;
    double cyTop = r.Top + b, cyBottom = r.Bottom - b;
    for (int y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        // Rows whose centres lie strictly between the corner centres are full width. Example: top
        // 0, bottom 20 and eh 8 give b = 4, cyTop 4 and cyBottom 16. Row 4 then emits the band [4,
        // ceil(15.5)) = [4,16).
        if (yc > cyTop && yc < cyBottom) {
            // The straight middle part: one band for all its rows.
            int end = std::min(bottom, int(std::ceil(cyBottom - 0.5)));
            if (end > y) {
                builder.AddBand(y, end, {{r.Left, r.Right}});
                // end − 1 is used because the loop's increment moves y to end.
                y = end - 1;
                continue;
            }
        }
        double dy = 0;
        if (yc < cyTop)
            dy = (cyTop - yc) / b;
        else if (yc > cyBottom)
            dy = (yc - cyBottom) / b;
        if (dy > 1) continue;
        // This is the ellipse's half-width at the row centre, added out from each corner centre.
        // Example: with Left 0, a = 4 and dy = 0.6, half is 3.2 and left = CeilHalf(0.8) = 1.
        double half = a * std::sqrt(std::max(0.0, 1 - dy * dy));
        int left = CeilHalf(cxLeft - half);
        int right = CeilHalf(cxRight + half); // exclusive
        if (right > left) builder.AddBand(y, y + 1, {{left, right}});
    }
    return builder.Finish();
}

TRegion TRegion::Polygon(std::span<const TPoint> points, int fillMode) {
    int count = int(points.size());
    return PolyPolygon(points, std::span<const int>(&count, 1), fillMode);
}

TRegion TRegion::PolyPolygon(std::span<const TPoint> points, std::span<const int> counts, int fillMode) {
    return PolyPolygonRows(points, counts, fillMode, -MaxShapeRow, MaxShapeRow);
}

TRegion TRegion::PolyPolygonRows(std::span<const TPoint> points, std::span<const int> counts, int fillMode,
                                 int rowTop, int rowBottom) {
    struct TEdge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<TEdge> edges;
    size_t start = 0;
    int top = 0, bottom = 0;
    bool any = false;
    for (int n : counts) {
        // A negative count, or one that runs past the points, stops the scan; the polygons read
        // before it are kept.
        if (n < 0 || start + size_t(n) > points.size()) break;
        for (int i = 0; i < n; ++i) {
            // The index wraps so each polygon closes from its last point back to its first.
            TPoint p = points[start + size_t(i)], q = points[start + size_t((i + 1) % n)];
            if (!any) top = bottom = p.Y;
            any = true;
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
            // Horizontal edges never cross a row centre. dir is +1 for an edge that runs downward.
            if (p.Y == q.Y) continue;
            edges.push_back({double(p.X), double(p.Y), double(q.X), double(q.Y), q.Y > p.Y ? 1 : -1});
        }
        start += size_t(n);
    }
    TRegionBuilder builder;
    std::vector<std::pair<double, int>> crossings;
    top = std::max(top, rowTop);
    bottom = std::min(bottom, rowBottom);
    for (int y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        crossings.clear();
        for (const TEdge& e : edges) {
            double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
            // Row centres sit at half-integers and vertices at integers, so a row never meets a
            // vertex exactly.
            if (yc < lo || yc >= hi) continue;
            double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            crossings.emplace_back(x, e.dir);
        }
        std::sort(crossings.begin(), crossings.end());
        TSpans spans;
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            // Even-odd keeps the stretch between crossings 0–1, 2–3, and so on. Winding keeps any
            // stretch where the running direction sum is nonzero. Example: crossings +1, +1, −1,
            // −1 give sums 1, 2, 1, so the whole row is inside, while even-odd drops the middle
            // stretch.
            bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (!inside) continue;
            int left = CeilHalf(crossings[i].first), right = CeilHalf(crossings[i + 1].first);
            if (right <= left) continue;
            // Overlapping or touching spans merge, keeping the band's spans disjoint and not
            // touching.
            if (!spans.empty() && spans.back().second >= left)
                spans.back().second = std::max(spans.back().second, right);
            else
                spans.emplace_back(left, right);
        }
        // A row with no spans is skipped by AddBand.
        builder.AddBand(y, y + 1, spans);
    }
    return builder.Finish();
}

} // namespace zorvy
