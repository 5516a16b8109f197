/*
 * Tests TRegion, both through its set operations and through the handle routines built on it.
 * Those routines are CombineRgn, OffsetRgn, EqualRgn, GetRgnBox, PtInRegion and RectInRegion.
 * Pixel membership is checked against predicates over a window. A random test rebuilds the
 * expected rectangles from a pixel grid, row by row, as horizontal bands in which rows with equal
 * spans are joined. Region results must match those rectangles exactly, not just cover the same
 * pixels, so equality of regions means equality of pixel sets. The remaining tests cover error
 * returns and the ellipse, rounded-rectangle and polygon builders.
 */
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace zorvy {
namespace {

// Sums the areas of the rectangles. This equals the number of pixels only because a region's
// rectangles never overlap.
int PixelCount(const TRegion& region) {
    int n = 0;
    for (const TRect& r : region.Rects())
        n += r.Width() * r.Height();
    return n;
}

// The pixel set of a region, checked point by point against a predicate on a window.
template <class F> void ExpectPixels(const TRegion& region, const TRect& window, F inside) {
    for (int y = window.Top; y < window.Bottom; ++y)
        for (int x = window.Left; x < window.Right; ++x)
            ASSERT_EQ(region.Contains({x, y}), inside(x, y)) << "at " << x << "," << y;
}

TEST(GdiRegion, CombineModesGiveTheExpectedPixelSets) {
    // The two 10 x 10 squares overlap in a 5 x 5 block. The expected counts follow from that: AND
    // gives 25, OR 100 + 100 - 25 = 175, DIFF 100 - 25 = 75, XOR 175 - 25 = 150, and COPY the 100
    // of a.
    TRect a = Rect(0, 0, 10, 10), b = Rect(5, 5, 15, 15);
    auto inA = [&](int x, int y) { return PtInRect(a, {x, y}); };
    auto inB = [&](int x, int y) { return PtInRect(b, {x, y}); };
    struct TCase {
        int mode;
        int pixels;
        std::function<bool(bool, bool)> member;
    } cases[] = {
        {RGN_AND, 25, [](bool p, bool q) { return p && q; }},
        {RGN_OR, 175, [](bool p, bool q) { return p || q; }},
        {RGN_DIFF, 75, [](bool p, bool q) { return p && !q; }},
        {RGN_XOR, 150, [](bool p, bool q) { return p != q; }},
        {RGN_COPY, 100, [](bool p, bool) { return p; }},
    };
    for (const TCase& c : cases) {
        HRGN ra = CreateRectRgnIndirect(a), rb = CreateRectRgnIndirect(b), dest = CreateRectRgn(0, 0, 0, 0);
        int kind = CombineRgn(dest, ra, rb, c.mode);
        // Only AND and COPY leave a single rectangle, so they report SIMPLEREGION. The L-shaped
        // and notched results need several rectangles and report COMPLEXREGION.
        EXPECT_EQ(kind, c.mode == RGN_AND || c.mode == RGN_COPY ? SIMPLEREGION : COMPLEXREGION) << c.mode;
        EXPECT_EQ(PixelCount(dest->region), c.pixels) << c.mode;
        // The window reaches two pixels beyond both squares, so pixels just outside them are
        // checked as well.
        ExpectPixels(dest->region, Rect(-2, -2, 17, 17),
                     [&](int x, int y) { return c.member(inA(x, y), inB(x, y)); });
        DeleteObject(ra);
        DeleteObject(rb);
        DeleteObject(dest);
    }
}

TEST(GdiRegion, ResultsAreCanonicalSoEqualPixelSetsCompareEqual) {
    // Two halves joined give the same region as the whole, and differently built empty regions are equal.
    TRegion left(Rect(0, 0, 5, 10)), right(Rect(5, 0, 10, 10)), top(Rect(0, 0, 10, 5)),
        bottom(Rect(0, 5, 10, 10));
    // Two side-by-side halves must merge into the single rectangle of the whole, not stay as two
    // rectangles.
    EXPECT_EQ(left.Union(right), TRegion(Rect(0, 0, 10, 10)));
    EXPECT_EQ(top.Union(bottom), left.Union(right));
    EXPECT_EQ(left.Union(right).Rects().size(), 1u);
    // The halves share no pixel, because the right edge is excluded. Their empty intersection must
    // equal another empty region built from an unrelated zero-width rectangle.
    EXPECT_EQ(left.Intersect(right), TRegion(Rect(3, 3, 3, 9)));
    EXPECT_EQ(TRegion(Rect(0, 0, 10, 10)).Subtract(TRegion(Rect(0, 0, 10, 10))).Kind(), NULLREGION);
    // A hole in the middle: four bands' worth of rectangles, and the hole is outside.
    TRegion frame = TRegion(Rect(0, 0, 10, 10)).Subtract(TRegion(Rect(3, 3, 7, 7)));
    // The frame splits into three bands: rows 0-3 as one rectangle, rows 3-7 as two side pieces,
    // and rows 7-10 as one rectangle, four in all.
    EXPECT_EQ(frame.Rects().size(), 4u);
    EXPECT_FALSE(frame.Contains({5, 5}));
    EXPECT_TRUE(frame.Contains({2, 5}));
    EXPECT_EQ(frame.Box(), Rect(0, 0, 10, 10));
    // XOR with the hole fills it back in and gives the plain square.
    EXPECT_EQ(frame.Xor(TRegion(Rect(3, 3, 7, 7))), TRegion(Rect(0, 0, 10, 10)));
}

// Random regions of up to six rectangles on a 24 x 24 window, combined every way: the pixels match
// the operation on pixel sets, and the rectangles are the canonical bands worked out row by row from
// those pixels (rows with equal spans joined), so equal pixel sets compare equal.
TEST(GdiRegion, CombinedRandomRegionsMatchPixelSetsAndCanonicalBands) {
    constexpr int Size = 24;
    using TPixels = std::array<std::array<bool, Size>, Size>; // [y][x]
    // The fixed seed makes every run draw the same 400 rounds, so a failing round can be
    // reproduced.
    std::mt19937 random(20261212);
    auto randomRegion = [&](TPixels& pixels) {
        pixels = {};
        TRegion region;
        // Each region gets between 0 and 6 rectangles, so some rounds use an empty region.
        const int count = int(random() % 7);
        for (int i = 0; i < count; ++i) {
            const int left = int(random() % Size), top = int(random() % Size);
            // The right edge falls in left+1 to Size and the bottom in top+1 to Size, so every
            // rectangle is non-empty and inside the window.
            const int right = left + 1 + int(random() % (Size - left)), bottom = top + 1 + int(random() % (Size - top));
            const TRect r = Rect(left, top, right, bottom);
            region = region.Union(TRegion(r));
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x)
                    pixels[y][x] = true;
        }
        return region;
    };
    // Collects each row's maximal runs of set pixels. When a row's runs equal those of the row
    // just above, every rectangle of the current band grows down by one. Otherwise the row starts
    // a new band. For example, pixels at x 2 to 4 in rows 0 and 1 give the single rectangle
    // (2,0,5,2). An empty row adds nothing and clears previous, so a band never joins rows across
    // a gap.
    auto canonical = [](const TPixels& pixels) {
        std::vector<TRect> rects;
        std::vector<std::pair<int, int>> previous;
        size_t bandStart = 0;
        for (int y = 0; y < Size; ++y) {
            std::vector<std::pair<int, int>> spans;
            for (int x = 0; x < Size; ++x) {
                if (!pixels[y][x]) continue;
                if (!spans.empty() && spans.back().second == x)
                    ++spans.back().second;
                else
                    spans.emplace_back(x, x + 1);
            }
            if (!spans.empty() && spans == previous && !rects.empty() && rects.back().Bottom == y) {
                for (size_t i = bandStart; i < rects.size(); ++i)
                    rects[i].Bottom = y + 1;
            } else {
                bandStart = rects.size();
                for (auto [l, r] : spans)
                    rects.push_back(Rect(l, y, r, y + 1));
            }
            previous = spans;
        }
        return rects;
    };
    struct TOperation {
        const char* name;
        std::function<TRegion(const TRegion&, const TRegion&)> apply;
        std::function<bool(bool, bool)> member;
    } operations[] = {
        {"union", [](const TRegion& a, const TRegion& b) { return a.Union(b); }, [](bool p, bool q) { return p || q; }},
        {"intersect", [](const TRegion& a, const TRegion& b) { return a.Intersect(b); },
         [](bool p, bool q) { return p && q; }},
        {"subtract", [](const TRegion& a, const TRegion& b) { return a.Subtract(b); },
         [](bool p, bool q) { return p && !q; }},
        {"xor", [](const TRegion& a, const TRegion& b) { return a.Xor(b); }, [](bool p, bool q) { return p != q; }},
    };
    for (int round = 0; round < 400; ++round) {
        TPixels inA, inB;
        const TRegion a = randomRegion(inA), b = randomRegion(inB);
        // Even regions built only by Union must already be in canonical form before any other
        // operation is tested.
        ASSERT_EQ(a.Rects(), canonical(inA)) << "round " << round;
        for (const TOperation& operation : operations) {
            TPixels expected;
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x)
                    expected[y][x] = operation.member(inA[y][x], inB[y][x]);
            ASSERT_EQ(operation.apply(a, b).Rects(), canonical(expected)) << operation.name << ", round " << round;
        }
    }
}

TEST(GdiRegion, HandleRoutinesOffsetTestAndCompare) {
    HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(10, 10, 14, 14);
    EXPECT_FALSE(EqualRgn(a, b));
    // Offsetting the first square by (10,10) puts it exactly on the second, after which EqualRgn
    // must report them equal.
    EXPECT_EQ(OffsetRgn(a, 10, 10), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(a, b));
    TRect box;
    EXPECT_EQ(GetRgnBox(a, box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(10, 10, 14, 14));
    EXPECT_TRUE(PtInRegion(a, 10, 13));
    EXPECT_FALSE(PtInRegion(a, 14, 13)); // the right edge is outside
    // RectInRegion is true as soon as any pixel overlaps, here only (13,13). A rectangle that
    // starts at the excluded right edge does not overlap.
    EXPECT_TRUE(RectInRegion(a, Rect(13, 13, 20, 20)));
    EXPECT_FALSE(RectInRegion(a, Rect(14, 0, 20, 20)));
    // Bad arguments answer an error, they never crash.
    EXPECT_EQ(CombineRgn(nullptr, a, b, RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a, a, b, 99), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a, a, nullptr, RGN_AND), RGN_ERROR);
    EXPECT_EQ(GetRgnBox(nullptr, box), RGN_ERROR);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(GdiRegion, EllipseAndRoundRectAreSymmetricAndInsideTheirBounds) {
    // Checks mirror symmetry with x mapped to 19 - x and y to 11 - y, the last column and row of
    // the 20 x 12 box.
    TRegion ellipse = TRegion::Ellipse(Rect(0, 0, 20, 12));
    EXPECT_EQ(ellipse.Box(), Rect(0, 0, 20, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(ellipse.Contains({x, y}), ellipse.Contains({19 - x, y})) << x << "," << y;
            ASSERT_EQ(ellipse.Contains({x, y}), ellipse.Contains({x, 11 - y})) << x << "," << y;
        }
    EXPECT_FALSE(ellipse.Contains({0, 0}));
    EXPECT_TRUE(ellipse.Contains({10, 6}));
    // A 6 x 6 rounding cuts off the corner pixel but keeps the middle of each edge.
    TRegion round = TRegion::RoundRect(Rect(0, 0, 20, 20), 6, 6);
    EXPECT_FALSE(round.Contains({0, 0}));
    EXPECT_TRUE(round.Contains({10, 0}));
    EXPECT_TRUE(round.Contains({0, 10}));
    // Zero radii give the plain rectangle, and an ellipse in a box of zero width is empty.
    EXPECT_EQ(TRegion::RoundRect(Rect(0, 0, 5, 5), 0, 0), TRegion(Rect(0, 0, 5, 5)));
    EXPECT_TRUE(TRegion::Ellipse(Rect(5, 5, 5, 9)).IsEmpty());
}

TEST(GdiRegion, PolygonFillModesDifferOnlyInTheStarCentre) {
    // A five-pointed star drawn in one stroke: its centre is covered twice.
    std::vector<TPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    TRegion alternate = TRegion::Polygon(star, ALTERNATE), winding = TRegion::Polygon(star, WINDING);
    EXPECT_FALSE(alternate.Contains({50, 50}));
    EXPECT_TRUE(winding.Contains({50, 50}));
    EXPECT_TRUE(alternate.Contains({50, 10}));
    // Subtracting and adding back the alternate fill leaves winding unchanged, which means every
    // pixel of the alternate fill is also in the winding fill.
    EXPECT_EQ(winding.Subtract(alternate).Union(alternate), winding);
    // An axis-aligned polygon covers exactly the rectangle it outlines, right and bottom excluded.
    std::vector<TPoint> square = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
    EXPECT_EQ(TRegion::Polygon(square, ALTERNATE), TRegion(Rect(2, 2, 8, 6)));
}

} // namespace
} // namespace zorvy
