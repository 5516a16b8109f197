/*
 * Tests drawing calls on a TSurface: rectangle fills and frames, region fills, lines,
 * pen-and-brush shapes, XOR and inversion, 3-D edges, pattern and hatch brushes, single pixels,
 * paths, wide pens, and coordinates at the limits of int. Each test draws through the surface's dc
 * and checks the result with At, Raw, Count or InkBounds. The pixel counts assume that undrawn
 * pixels read White. Pens and brushes are selected back out of the dc before they are deleted.
 * System colours are global, so a test that changes one restores the scheme before it ends.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

namespace zorvy {
namespace {

using testing::TSurface;

using testing::White;
using testing::Black;
using testing::Red;

// Each case draws with a fresh red brush on a fresh 10 x 10 surface. It expects the bounding box
// of all changed pixels (empty when nothing was drawn) and the number of red pixels.
TEST(GdiShapes, FillsAndFramesCoverExactlyTheirPixels) {
    struct TCase {
        const char* name;
        std::function<void(HDC, HBRUSH)> draw;
        TRect expectBox;
        int expectCount;
    } cases[] = {
        {"fill", [](HDC dc, HBRUSH b) { FillRect(dc, Rect(2, 3, 7, 5), b); }, Rect(2, 3, 7, 5), 10},
        {"fill inverted rect draws nothing",
         [](HDC dc, HBRUSH b) { FillRect(dc, Rect(7, 5, 2, 3), b); },
         {},
         0},
        {"several fills, an overlapping and an inverted one among them",
         [](HDC dc, HBRUSH b) {
             // The first rectangle gives 4 pixels and the second adds 3, since (1,1) is already
             // red. The inverted (9,9,5,5) draws nothing and (8,6,10,7) gives 2, for 9 in all.
             const TRect rects[] = {Rect(0, 0, 2, 2), Rect(1, 1, 3, 3), Rect(9, 9, 5, 5), Rect(8, 6, 10, 7)};
             FillRects(dc, rects, 4, b);
         },
         Rect(0, 0, 10, 7), 4 + 3 + 2},
        {"several fills through the origin and clip",
         [](HDC dc, HBRUSH b) {
             // The viewport origin (1,1) shifts everything by one pixel, including the logical
             // clip, which covers device pixels 1 to 8. The first rectangle lands on device
             // (-4,-4,3,3), clipped to (1,1,3,3), which is 4 pixels. The second lands on
             // (7,1,21,2), clipped to x 7 to 8, which is 2 pixels.
             SetViewportOrgEx(dc, 1, 1, nullptr);
             IntersectClipRect(dc, 0, 0, 8, 8);
             const TRect rects[] = {Rect(-5, -5, 2, 2), Rect(6, 0, 20, 1)};
             FillRects(dc, rects, 2, b);
         },
         Rect(1, 1, 9, 3), 4 + 2},
        {"no rectangles, or none given",
         [](HDC dc, HBRUSH b) {
             // A count of zero with no array succeeds and draws nothing, while a positive count
             // with no array must fail.
             EXPECT_TRUE(FillRects(dc, nullptr, 0, b));
             EXPECT_FALSE(FillRects(dc, nullptr, 2, b));
         },
         {},
         0},
        {"frame", [](HDC dc, HBRUSH b) { FrameRect(dc, Rect(1, 1, 6, 5), b); }, Rect(1, 1, 6, 5), 14},
        {"frame of one pixel", [](HDC dc, HBRUSH b) { FrameRect(dc, Rect(4, 4, 5, 5), b); }, Rect(4, 4, 5, 5),
         1},
        {"region",
         [](HDC dc, HBRUSH b) {
             // The two squares combine into one region of 9 + 4 = 13 pixels.
             HRGN rgn = CreateRectRgn(0, 0, 3, 3);
             HRGN other = CreateRectRgn(5, 5, 7, 7);
             CombineRgn(rgn, rgn, other, RGN_OR);
             FillRgn(dc, rgn, b);
             DeleteObject(rgn);
             DeleteObject(other);
         },
         Rect(0, 0, 7, 7), 13},
        {"framed region",
         [](HDC dc, HBRUSH b) {
             // A one-pixel frame around a 5 x 5 region covers 25 - 9 = 16 pixels.
             HRGN rgn = CreateRectRgn(1, 1, 6, 6);
             FrameRgn(dc, rgn, b, 1, 1);
             DeleteObject(rgn);
         },
         Rect(1, 1, 6, 6), 16},
    };
    for (const TCase& c : cases) {
        TSurface s(10, 10);
        HBRUSH brush = CreateSolidBrush(Red);
        c.draw(s.dc, brush);
        DeleteObject(brush);
        EXPECT_EQ(s.InkBounds(), c.expectBox) << c.name;
        EXPECT_EQ(s.Count(Red), c.expectCount) << c.name;
    }
}

TEST(GdiShapes, DrawingLeavesTheAlphaByteZeroAndSystemColourBrushesFollowTheScheme) {
    TSurface s(4, 4);
    // Raw reads the stored word, so the check below shows the fill left alpha at zero while At
    // compares only the colour.
    FillRect(s.dc, Rect(0, 0, 4, 4), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(s.At(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(s.Raw(1, 1) >> 24, 0u);
    // SetSysColor changes global state, so the brush fetched next paints the new colour.
    // ResetSysColors restores the scheme so later tests see the defaults.
    SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
    FillRect(s.dc, Rect(0, 0, 4, 4), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(s.At(1, 1), RGB(1, 2, 3));
    ResetSysColors();
}

TEST(GdiShapes, OnePixelLinesAreCrispAndLeaveOutTheirLastPoint) {
    TSurface s(12, 12);
    HPEN pen = CreatePen(PS_SOLID, 1, Black);
    HGDIOBJ old = SelectObject(s.dc, pen);
    MoveToEx(s.dc, 1, 1, nullptr);
    // LineTo leaves out its last point, so (9,1) is not drawn here. The vertical line's first
    // point then covers it.
    LineTo(s.dc, 9, 1); // horizontal: x 1..8
    LineTo(s.dc, 9, 9); // vertical: y 1..8 at x 9
    MoveToEx(s.dc, 0, 11, nullptr);
    // The diagonal covers (0,11) to (4,7), five pixels, and leaves out (5,6).
    LineTo(s.dc, 5, 6); // diagonal: 5 pixels
    SelectObject(s.dc, old);
    DeleteObject(pen);
    EXPECT_EQ(s.Count(Black), 8 + 8 + 5);
    // Black and white pixels must together fill all 144 pixels, so no line pixel is blended.
    EXPECT_EQ(s.Count(Black) + s.Count(White), 144) << "no blended pixels";
    EXPECT_EQ(s.At(8, 1), Black);
    EXPECT_EQ(s.At(9, 9), White);
    EXPECT_EQ(s.At(9, 1), Black);
    EXPECT_EQ(s.At(4, 7), Black);
    EXPECT_EQ(s.At(5, 6), White);
    TPoint position;
    GetCurrentPositionEx(s.dc, position);
    EXPECT_EQ(position, Point(5, 6));
}

TEST(GdiShapes, RectangleEllipseAndPolygonUsePenAndBrush) {
    TSurface s(30, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, Black);
    HBRUSH brush = CreateSolidBrush(Red);
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    // The outline covers x 0 to 9 and y 0 to 7. That gives two full rows of 10 plus two columns of
    // 8 - 2 = 6, which is 32 black pixels, with the inside painted by the brush.
    Rectangle(s.dc, 0, 0, 10, 8);
    EXPECT_EQ(s.At(0, 0), Black);
    EXPECT_EQ(s.At(9, 7), Black);
    EXPECT_EQ(s.At(10, 7), White);
    EXPECT_EQ(s.At(5, 4), Red);
    EXPECT_EQ(s.Count(Black), 2 * 10 + 2 * 6);
    Ellipse(s.dc, 12, 0, 24, 12);
    EXPECT_EQ(s.At(12, 0), White);
    EXPECT_EQ(s.At(18, 6), Red);
    EXPECT_EQ(s.At(18, 0), Black);
    TPoint triangle[3] = {{0, 19}, {8, 11}, {16, 19}};
    // With the null pen only the brush fill of the triangle is drawn.
    SelectObject(s.dc, GetStockObject(NULL_PEN));
    Polygon(s.dc, triangle, 3);
    EXPECT_EQ(s.At(8, 17), Red);
    EXPECT_EQ(s.At(1, 12), White);
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(GdiShapes, XorMixAndFocusRectanglesUndoThemselves) {
    TSurface s(20, 20);
    s.Fill(Rect(0, 0, 20, 10), RGB(10, 200, 30));
    s.Fill(Rect(0, 10, 20, 20), RGB(90, 60, 250));
    std::vector<uint32_t> before = s.bitmap->bits;
    // The focus rectangle XORs a dotted border, so drawing it a second time restores every pixel.
    DrawFocusRect(s.dc, Rect(2, 3, 17, 15));
    EXPECT_NE(s.bitmap->bits, before);
    // The dots alternate: neighbouring border pixels differ in whether they changed.
    EXPECT_NE(s.Raw(2, 3) == before[3 * 20 + 2], s.Raw(3, 3) == before[3 * 20 + 3]);
    EXPECT_EQ(s.Raw(8, 8), before[8 * 20 + 8]) << "the inside stays untouched";
    DrawFocusRect(s.dc, Rect(2, 3, 17, 15));
    EXPECT_EQ(s.bitmap->bits, before);

    InvertRect(s.dc, Rect(0, 0, 20, 20));
    // Inversion complements each channel, so (10,200,30) becomes (245,55,225). A second inversion
    // restores the original.
    EXPECT_EQ(s.At(0, 0), RGB(245, 55, 225));
    InvertRect(s.dc, Rect(0, 0, 20, 20));
    EXPECT_EQ(s.bitmap->bits, before);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(s.dc, pen);
    // With R2_XORPEN, a white pen flips every colour bit it passes over, so the same line drawn
    // twice cancels itself.
    SetROP2(s.dc, R2_XORPEN);
    for (int i = 0; i < 2; ++i) {
        MoveToEx(s.dc, 0, 5, nullptr);
        LineTo(s.dc, 20, 5);
    }
    EXPECT_EQ(s.bitmap->bits, before);
    SelectObject(s.dc, old);
    DeleteObject(pen);
}

TEST(GdiShapes, DrawEdgeUsesTheThreeDimensionalColoursAndAdjusts) {
    TSurface s(10, 10);
    TRect r = Rect(0, 0, 10, 10);
    // A sunken edge is two pixels thick on each side, so BF_ADJUST shrinks the rectangle by 2 on
    // every side. The outer ring is shadow at left and highlight at right, and the inner ring is
    // dark shadow at left and light at right.
    DrawEdge(s.dc, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, Rect(2, 2, 8, 8));
    EXPECT_EQ(s.At(0, 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(s.At(9, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(1, 5), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(s.At(8, 5), GetSysColor(COLOR_3DLIGHT));
    // Right and bottom sides are drawn last and own the shared corners.
    EXPECT_EQ(s.At(9, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.At(0, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Without BF_MIDDLE the inside keeps its white.
    EXPECT_EQ(s.At(5, 5), White);
    TRect flat = Rect(0, 0, 10, 10);
    // With BF_FLAT the single top edge is drawn in the shadow colour, and BF_MIDDLE fills the
    // interior with the button face colour.
    DrawEdge(s.dc, flat, BDR_RAISEDOUTER, BF_TOP | BF_FLAT | BF_MIDDLE);
    EXPECT_EQ(s.At(5, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(s.At(5, 5), GetSysColor(COLOR_BTNFACE));
}

TEST(GdiShapes, HatchAndPatternBrushesTileFromTheBrushOrigin) {
    TSurface s(16, 16);
    // A monochrome checkerboard pattern brush: 1 bits take the background colour, 0 bits the text colour.
    uint16_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // Each row is one 16-bit word, and the low byte holds x 0 to 7 from its top bit down. 0xAA
    // therefore sets x 0, 2, 4 and 6, and 0x55 sets x 1, 3, 5 and 7.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own reference
    SetTextColor(s.dc, Red);
    SetBkColor(s.dc, RGB(0, 0, 255));
    FillRect(s.dc, Rect(0, 0, 16, 16), brush);
    EXPECT_EQ(s.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(s.At(1, 0), Red);
    EXPECT_EQ(s.At(0, 1), Red);
    // The pattern repeats every 8 pixels, so x 8 matches x 0.
    EXPECT_EQ(s.At(8, 0), RGB(0, 0, 255));
    // Moving the brush origin one pixel to the right shifts the pattern, so (0,0) now takes the
    // red that was at x 1.
    SetBrushOrgEx(s.dc, 1, 0, nullptr);
    FillRect(s.dc, Rect(0, 0, 16, 16), brush);
    EXPECT_EQ(s.At(0, 0), Red);
    DeleteObject(brush);

    TSurface h(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, Black);
    // In transparent mode, hatch gaps leave the white underneath. An 8 x 8 area gets exactly one
    // horizontal line of 8 black pixels.
    SetBkMode(h.dc, TRANSPARENT);
    FillRect(h.dc, Rect(0, 0, 8, 8), hatch);
    EXPECT_EQ(h.Count(Black), 8);
    DeleteObject(hatch);
}

TEST(GdiShapes, PixelsPathsAndWidePens) {
    TSurface s(40, 40);
    EXPECT_EQ(SetPixel(s.dc, 3, 4, Red), Red);
    EXPECT_EQ(GetPixel(s.dc, 3, 4), Red);
    // x 40 is one past the last column of the 40-pixel surface, so both calls fall outside it and
    // answer CLR_INVALID.
    EXPECT_EQ(GetPixel(s.dc, 40, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(s.dc, -1, 0, Red), CLR_INVALID);

    // A path outlined by lines becomes a region covering what it encloses.
    BeginPath(s.dc);
    MoveToEx(s.dc, 10, 10, nullptr);
    LineTo(s.dc, 30, 10);
    LineTo(s.dc, 30, 30);
    LineTo(s.dc, 10, 30);
    CloseFigure(s.dc);
    EndPath(s.dc);
    // As with polygons, the region covers what the path encloses with right and bottom excluded,
    // so its corners (30,30) become the bounds (10,10,30,30).
    HRGN rgn = PathToRegion(s.dc);
    ASSERT_NE(rgn, nullptr);
    EXPECT_EQ(rgn->region, TRegion(Rect(10, 10, 30, 30)));
    EXPECT_EQ(PathToRegion(s.dc), nullptr) << "the path is used up";
    DeleteObject(rgn);

    // A 5-pixel pen centred on y 35 covers rows 33 to 37. Row 31 lies outside that.
    HPEN wide = CreatePen(PS_SOLID, 5, Black);
    HGDIOBJ old = SelectObject(s.dc, wide);
    MoveToEx(s.dc, 5, 35, nullptr);
    LineTo(s.dc, 35, 35);
    SelectObject(s.dc, old);
    DeleteObject(wide);
    EXPECT_EQ(s.At(20, 33), Black);
    EXPECT_EQ(s.At(20, 37), Black);
    EXPECT_EQ(s.At(20, 31), White);
}

} // namespace
} // namespace zorvy

namespace zorvy {
namespace {

// Coordinates far outside the surface (measuring calls pass 2147483647) draw only what is visible
// and finish at once.
TEST(GdiShapes, ExtremeCoordinatesDrawTheVisiblePartWithoutOverflow) {
    // Big and Small are INT_MAX and INT_MIN.
    constexpr int Big = 2147483647, Small = -2147483647 - 1;
    TSurface s(20, 20);
    HPEN pen = CreatePen(PS_DOT, 1, Black);
    HPEN wide = CreatePen(PS_SOLID, 4, Black);
    HBRUSH brush = CreateSolidBrush(Red);
    HGDIOBJ oldPen = SelectObject(s.dc, pen), oldBrush = SelectObject(s.dc, brush);
    // A window origin of -5 shifts logical x by +5 on the device, adding an offset to coordinates
    // that are already at the int limits.
    SetWindowOrgEx(s.dc, -5, 0, nullptr);
    FillRect(s.dc, Rect(Small, 10, Big, Big), brush);
    // Rows 10 to 19 across the full width of 20 give 200 pixels.
    EXPECT_EQ(s.Count(Red), 200);
    MoveToEx(s.dc, Small, 2, nullptr);
    LineTo(s.dc, Big, 2);
    // The dotted line crosses the visible width at y 2, so it must leave several, though not all,
    // pixels black.
    EXPECT_GT(s.Count(Black), 5);
    // The calls from here on have no pixel checks. The test expects only that each one returns.
    Ellipse(s.dc, Small, Small, Big, Big);
    Rectangle(s.dc, Small, 0, Big, Big);
    TPoint huge[3] = {{Small, Small}, {Big, 0}, {0, Big}};
    Polygon(s.dc, huge, 3);
    SelectObject(s.dc, wide);
    MoveToEx(s.dc, Small, Small, nullptr);
    LineTo(s.dc, Big, Big);
    OffsetWindowOrgEx(s.dc, Big, Big, nullptr);
    TRect r = Rect(0, 0, Big, Big);
    DrawText(s.dc, "text", r, DT_WORDBREAK);
    HRGN rgn = CreateEllipticRgn(Small, Small, Big, Big);
    OffsetRgn(rgn, Big, Big);
    FillRgn(s.dc, rgn, brush);
    DeleteObject(rgn);
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(wide);
    DeleteObject(brush);
}

} // namespace
} // namespace zorvy
