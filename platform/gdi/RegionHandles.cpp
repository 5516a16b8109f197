// Region handles: creating rectangular, rounded, elliptic and polygon regions, combining, offsetting
// and comparing them, and reading their bounds and rectangles.
#include "platform/gdi/Region.h"

namespace zorvy {

// Each Create function below ends here, so every one returns a new object, even when its input
// makes an empty region.
HRGN CreateRegion(TRegion region) {
    return new TRegionObject(std::move(region));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateRegion(TRegion(TRect{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const TRect& r) {
    return CreateRegion(TRegion(r));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    return CreateRegion(TRegion::RoundRect({left, top, right, bottom}, ellipseWidth, ellipseHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return CreateRegion(TRegion::Ellipse({left, top, right, bottom}));
}

HRGN CreateEllipticRgnIndirect(const TRect& r) {
    return CreateRegion(TRegion::Ellipse(r));
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode) {
    // A null array or a negative count gives an empty region, not a null handle. A count of 0 with
    // points still goes on to Polygon.
    if (!points || count < 0) return CreateRegion({});
    return CreateRegion(TRegion::Polygon({points, size_t(count)}, fillMode));
}

HRGN CreatePolyPolygonRgn(const TPoint* points, const int* counts, int polygonCount, int fillMode) {
    if (!points || !counts || polygonCount <= 0) return CreateRegion({});
    // The point span counts only non-negative counts: counts {3, -2, 4} give 7 points, while the
    // counts themselves pass on unchanged.
    size_t total = 0;
    for (int i = 0; i < polygonCount; ++i)
        total += size_t(std::max(counts[i], 0));
    return CreateRegion(TRegion::PolyPolygon({points, total}, {counts, size_t(polygonCount)}, fillMode));
}

void SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    if (rgn) rgn->region = TRegion(TRect{left, top, right, bottom});
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    if (!dest || !a) return RGN_ERROR;
    // Copying needs only a, so b may be null here; every other mode needs both.
    if (mode == RGN_COPY) {
        dest->region = a->region;
        return dest->region.Kind();
    }
    if (!b) return RGN_ERROR;
    switch (mode) {
    case RGN_AND:
        // Each result is built before the assignment, so dest may be the same handle as a or b.
        dest->region = a->region.Intersect(b->region);
        break;
    case RGN_OR:
        dest->region = a->region.Union(b->region);
        break;
    case RGN_XOR:
        dest->region = a->region.Xor(b->region);
        break;
    case RGN_DIFF:
        dest->region = a->region.Subtract(b->region);
        break;
    // An unknown mode leaves dest as it was.
    default:
        return RGN_ERROR;
    }
    return dest->region.Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    if (!rgn) return RGN_ERROR;
    rgn->region.Offset(dx, dy);
    return rgn->region.Kind();
}

bool EqualRgn(HRGN a, HRGN b) {
    // This compares the regions' contents, so two handles on equal shapes match; a null handle
    // never matches.
    return a && b && a->region == b->region;
}

int GetRgnBox(HRGN rgn, TRect& box) {
    // On a null handle box is left untouched.
    if (!rgn) return RGN_ERROR;
    box = rgn->region.Box();
    return rgn->region.Kind();
}

bool PtInRegion(HRGN rgn, int x, int y) {
    return rgn && rgn->region.Contains({x, y});
}

bool RectInRegion(HRGN rgn, const TRect& r) {
    // True for any overlap, not only when r lies wholly inside.
    return rgn && rgn->region.Intersects(r);
}

} // namespace zorvy
