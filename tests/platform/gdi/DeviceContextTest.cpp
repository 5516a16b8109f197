/*
 * Tests the state a device context keeps. This covers its stack of saved states, objects deleted
 * while selected, and the mapping of logical to device coordinates through the window and viewport
 * origins. It also covers a clip built from exclusions and combined regions, window contexts that
 * draw into a shared back buffer through an origin and a system clip, null handles, and a bitmap
 * whose pixel vector no longer matches its size. Pixels are read back from a TSurface or straight
 * from the back buffer's rows, and every test deletes the objects it made.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace zorvy {
namespace {

using testing::TSurface;

using testing::White;
using testing::Red;

TEST(GdiDeviceContext, SaveAndRestoreBringBackTheWholeState) {
    TSurface s(20, 20);
    HBRUSH brush = CreateSolidBrush(Red);
    HBRUSH stock = SelectObject(s.dc, brush);
    SetTextColor(s.dc, RGB(1, 2, 3));
    SetBkMode(s.dc, TRANSPARENT);
    // SaveDC answers the level of the new saved state, starting at 1.
    int level = SaveDC(s.dc);
    EXPECT_EQ(level, 1);
    SetTextColor(s.dc, RGB(9, 9, 9));
    SetBkMode(s.dc, OPAQUE);
    SetWindowOrgEx(s.dc, 5, 5, nullptr);
    IntersectClipRect(s.dc, 0, 0, 2, 2);
    SelectObject(s.dc, stock);
    // A second save holds the changed state at level 2.
    EXPECT_EQ(SaveDC(s.dc), 2);
    // Restoring to level 1 brings back that state and drops level 2 as well, so the stack ends up
    // empty.
    EXPECT_TRUE(RestoreDC(s.dc, 1)); // back past both saves
    EXPECT_EQ(GetTextColor(s.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(s.dc), TRANSPARENT);
    EXPECT_EQ(GetCurrentObject(s.dc, OBJ_BRUSH), brush);
    TPoint origin;
    GetWindowOrgEx(s.dc, origin);
    // The origin and clip set after the first save are undone: the origin is back at (0,0), and
    // the clip box covers the whole 20x20 surface.
    EXPECT_EQ(origin, Point(0, 0));
    TRect box;
    EXPECT_EQ(GetClipBox(s.dc, box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(0, 0, 20, 20));
    EXPECT_FALSE(RestoreDC(s.dc, -1)) << "nothing saved any more";
    // The stock brush is selected again so that the red brush is no longer selected when it is
    // deleted.
    SelectObject(s.dc, stock);
    DeleteObject(brush);
}

TEST(GdiDeviceContext, DeletingASelectedObjectKeepsItUsableUntilReplaced) {
    TSurface s(4, 4);
    HBRUSH brush = CreateSolidBrush(Red);
    HGDIOBJ old = SelectObject(s.dc, brush);
    // The delete succeeds while the brush is selected, yet the PatBlt below still paints with it.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "a second delete is refused";
    PatBlt(s.dc, 0, 0, 4, 4, PATCOPY);
    EXPECT_EQ(s.At(3, 3), Red);
    SelectObject(s.dc, old); // the brush is freed here; the sanitizer build checks nothing leaks
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects ignore deletion";
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiDeviceContext, OriginsMapLogicalToDeviceCoordinates) {
    TSurface s(20, 20);
    // Device = logical − window origin + viewport origin. After the offset, the window origin is
    // (12,0) and the viewport origin is (0,5), so logical (12,0) lands at device (0,5).
    SetWindowOrgEx(s.dc, 10, 0, nullptr);
    SetViewportOrgEx(s.dc, 0, 5, nullptr);
    OffsetWindowOrgEx(s.dc, 2, 0, nullptr); // window origin (12, 0)
    s.Fill(Rect(12, 0, 13, 1), Red);
    EXPECT_EQ(s.At(0, 5), Red);
    TPoint p[1] = {{12, 0}};
    LPtoDP(s.dc, p, 1);
    EXPECT_EQ(p[0], Point(0, 5));
    DPtoLP(s.dc, p, 1);
    EXPECT_EQ(p[0], Point(12, 0));
    // Logical (12,-5) maps to device (0,0), which is on the surface. Logical x 0 to 12 maps to
    // device −12 to 0, which lies wholly to the left of it.
    EXPECT_TRUE(RectVisible(s.dc, Rect(12, -5, 13, -4)));
    EXPECT_FALSE(RectVisible(s.dc, Rect(0, 0, 12, 20)));
}

// Rectangles cut out one after another, the visible pixels asked after every cut and with the
// viewport moved in between: what stays visible is the surface minus every cut where it was made.
TEST(GdiDeviceContext, CutsOutOfTheClipFollowTheOriginOfEachCut) {
    TSurface s(30, 30);
    // A fixed seed gives the same 60 cuts on every run.
    std::mt19937 random(1212);
    bool cut[30][30] = {};
    for (int step = 0; step < 60; ++step) {
        // Viewport origins from −3 to 3 on each axis.
        const TPoint org{int(random() % 7) - 3, int(random() % 7) - 3};
        SetViewportOrgEx(s.dc, org.X, org.Y, nullptr);
        // Corners from −5 to 28 and sides from 0 to 8, so some cuts are empty or reach past the
        // surface.
        const int left = int(random() % 34) - 5, top = int(random() % 34) - 5;
        const TRect r = Rect(left, top, left + int(random() % 9), top + int(random() % 9));
        ExcludeClipRect(s.dc, r.Left, r.Top, r.Right, r.Bottom);
        // The expected cut is kept in device coordinates, using the viewport origin in force when
        // it was made.
        for (int y = std::max(0, r.Top + org.Y); y < std::min(30, r.Bottom + org.Y); ++y)
            for (int x = std::max(0, r.Left + org.X); x < std::min(30, r.Right + org.X); ++x)
                cut[y][x] = true;
        // With the origin back at zero, PtVisible's logical points equal device points, so the
        // checks show that earlier cuts did not move with later origins.
        SetViewportOrgEx(s.dc, 0, 0, nullptr);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(PtVisible(s.dc, x, y), !cut[y][x]) << "step " << step << " at " << x << "," << y;
    }
}

TEST(GdiDeviceContext, ClippingThroughCombinedRegions) {
    TSurface s(20, 20);
    HRGN ring = CreateRectRgn(0, 0, 20, 20);
    HRGN hole = CreateRectRgn(5, 5, 15, 15);
    // The ring is 400 − 100 = 300 pixels.
    CombineRgn(ring, ring, hole, RGN_DIFF);
    EXPECT_EQ(SelectClipRgn(s.dc, ring), COMPLEXREGION);
    DeleteObject(ring); // the context keeps a copy
    // The top two rows lie wholly inside the ring, so this takes away another 40 pixels.
    ExcludeClipRect(s.dc, 0, 0, 20, 2);
    HRGN extra = CreateRectRgn(8, 8, 10, 10);
    ExtSelectClipRgn(s.dc, extra, RGN_OR);
    s.Fill(Rect(0, 0, 20, 20), Red);
    EXPECT_EQ(s.At(0, 0), White) << "excluded strip";
    EXPECT_EQ(s.At(0, 2), Red);
    EXPECT_EQ(s.At(6, 6), White) << "hole";
    EXPECT_EQ(s.At(9, 9), Red) << "added back";
    // 400 − 40 for the strip − 100 for the hole + 4 added back = 264 red pixels.
    EXPECT_EQ(s.Count(Red), 400 - 40 - 100 + 4);
    EXPECT_TRUE(RectVisible(s.dc, Rect(8, 8, 9, 9)));
    EXPECT_FALSE(RectVisible(s.dc, Rect(5, 5, 8, 8)));

    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 and copies the clip while one is set; once the clip is cleared, it
    // answers 0.
    EXPECT_EQ(GetClipRgn(s.dc, copy), 1);
    EXPECT_TRUE(copy->region.Contains({9, 9}));
    EXPECT_EQ(SelectClipRgn(s.dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(s.dc, copy), 0);
    // Differencing with no clip region set starts from the whole surface.
    ExtSelectClipRgn(s.dc, hole, RGN_DIFF);
    s.Fill(Rect(0, 0, 20, 20), White);
    // The earlier fill left 4 red pixels, at (8..9, 8..9) inside the hole, and the white fill
    // could not reach them.
    EXPECT_EQ(s.Count(Red), 100 - 96); // only the hole kept its pixels
    DeleteObject(copy);
    DeleteObject(hole);
    DeleteObject(extra);
}

TEST(GdiDeviceContext, WindowContextsDrawThroughTheirOriginAndSystemClip) {
    HBITMAP backBuffer = CreateBitmap(30, 30, 1, 32);
    TRegion visible(Rect(0, 0, 10, 10));
    visible = visible.Subtract(TRegion(Rect(0, 0, 5, 5))); // a sibling covers the top-left corner
    // The window's top-left sits at (10,10) in the back buffer, and its system clip is given in
    // window coordinates.
    HDC dc = CreateBitmapDC(backBuffer, {10, 10}, &visible);
    HBRUSH brush = CreateSolidBrush(Red);
    FillRect(dc, Rect(-5, -5, 40, 40), brush);
    auto at = [&](int x, int y) { return backBuffer->Row(y)[x]; };
    // Buffer (12,12) is window (2,2), inside the covered corner. Buffer (16,16) is window (6,6),
    // and buffer (20,20) is window (10,10), just past its edge.
    EXPECT_EQ(at(9, 9), 0u) << "outside the window";
    EXPECT_EQ(at(12, 12), 0u) << "covered by the sibling";
    EXPECT_EQ(at(16, 16), 0xFF0000u);
    EXPECT_EQ(at(20, 20), 0u) << "outside the window";
    TRect box;
    GetClipBox(dc, box);
    // The box is the clip's bounds in window coordinates, and it still spans the full 10x10 even
    // though the corner is cut out.
    EXPECT_EQ(box, Rect(0, 0, 10, 10));
    DeleteObject(brush);
    DeleteDC(dc);
    DeleteObject(backBuffer);
}

// Painting children one by one: each narrows the clip inside a saved state, and what is drawn after the
// restore goes through the window's clip again, also when the window moved meanwhile.
TEST(GdiDeviceContext, ClipsNarrowedInsideASavedStateEndWithTheRestore) {
    HBITMAP backBuffer = CreateBitmap(40, 40, 1, 32);
    TRegion visible(Rect(0, 0, 20, 20));
    visible = visible.Subtract(TRegion(Rect(0, 0, 5, 5)));
    // A 20x20 window at (10,10) whose 5x5 top-left corner is covered.
    HDC dc = CreateBitmapDC(backBuffer, {10, 10}, &visible);
    HBRUSH red = CreateSolidBrush(Red);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 1));
    auto at = [&](int x, int y) { return backBuffer->Row(y)[x]; };

    FillRect(dc, Rect(0, 0, 1, 1), red); // the window's region is known before the save
    for (int child = 0; child < 2; ++child) {
        const int saved = SaveDC(dc);
        // Child 0 starts at window (4,4) and child 1 at (10,4). Each 4x4 clip then covers back
        // buffer x 14..17 for child 0 and x 20..23 for child 1, with rows 14..17 for both.
        OffsetViewportOrgEx(dc, 4 + 6 * child, 4, nullptr);
        IntersectClipRect(dc, 0, 0, 4, 4);
        FillRect(dc, Rect(-10, -10, 40, 40), red);
        RestoreDC(dc, saved);
    }
    // Buffer (14,14) is window (4,4), which is both inside child 0 and in the covered corner, so
    // it stays unpainted.
    EXPECT_EQ(at(14, 14), 0u) << "covered corner stays clipped inside the first child";
    EXPECT_EQ(at(15, 15), 0xFF0000u) << "first child";
    EXPECT_EQ(at(18, 18), 0u) << "outside the first child";
    EXPECT_EQ(at(21, 15), 0xFF0000u) << "second child";
    // Blue 1 rather than 0, so a painted pixel can be told apart from an untouched one.
    FillRect(dc, Rect(-10, -10, 40, 40), black);
    EXPECT_EQ(at(29, 29), 0x000001u) << "the whole window again after the restore";
    EXPECT_EQ(at(12, 12), 0u) << "the covered corner is still clipped, nothing was drawn there";
    EXPECT_EQ(at(30, 30), 0u) << "outside the window";

    // The window moves while a state is saved: the restore must not bring back the old place.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 20, 20);
    TRegion moved(Rect(0, 0, 20, 20));
    SetDCOrigin(dc, {20, 20});
    SetDCSystemClip(dc, &moved);
    RestoreDC(dc, saved);
    FillRect(dc, Rect(-10, -10, 40, 40), red);
    EXPECT_EQ(at(39, 39), 0xFF0000u) << "drawn at the new place";
    // Buffer (25,25) is window (5,5), which the new uncovered region includes.
    EXPECT_EQ(at(25, 25), 0xFF0000u);
    EXPECT_EQ(at(15, 15), 0x000001u) << "the old place is left as it was";

    DeleteObject(red);
    DeleteObject(black);
    DeleteDC(dc);
    DeleteObject(backBuffer);
}

TEST(GdiDeviceContext, NullHandlesAreRefusedWithoutCrashing) {
    EXPECT_EQ(SaveDC(nullptr), 0);
    EXPECT_FALSE(RestoreDC(nullptr, -1));
    EXPECT_FALSE(FillRect(nullptr, Rect(0, 0, 1, 1), nullptr));
    EXPECT_EQ(SelectObject(nullptr, static_cast<HGDIOBJ>(nullptr)), nullptr);
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(DrawText(nullptr, "x", *std::make_unique<TRect>(), 0), 0);
    TSurface s(2, 2);
    EXPECT_FALSE(FillRect(s.dc, Rect(0, 0, 1, 1), nullptr));
    EXPECT_FALSE(BitBlt(s.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY)) << "a source is needed";
    // 2^20 × 2^20 is 2^40 pixels, and a negative width is refused the same way.
    EXPECT_EQ(CreateBitmap(-1, 5, 1, 32), nullptr);
    EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32), nullptr) << "absurd sizes are refused";
}

} // namespace
} // namespace zorvy

namespace zorvy {
namespace {

TEST(GdiDeviceContext, ABitmapWhosePixelsNoLongerMatchItsSizeIsNotDrawn) {
    TSurface s(8, 8);
    s.bitmap->bits.resize(10); // a caller replaced the pixels without resizing the bitmap
    // Fill and text still answer true, but the calls below that read the pixels refuse: the blit
    // fails, saving as PNG throws EImageError, and GetDIBits answers 0 lines.
    EXPECT_TRUE(FillRect(s.dc, Rect(0, 0, 8, 8), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_TRUE(TextOut(s.dc, 0, 0, "text"));
    TSurface other(8, 8);
    EXPECT_FALSE(BitBlt(other.dc, 0, 0, 8, 8, s.dc, 0, 0, SRCCOPY));
    EXPECT_THROW(SavePng(s.bitmap), EImageError);
    BITMAPINFO info{8, 8, 32, {}};
    std::vector<uint32_t> pixels(64);
    EXPECT_EQ(GetDIBits(s.bitmap, info, pixels.data()), 0);
    s.bitmap->bits.resize(64); // made whole again, it draws again
    FillRect(s.dc, Rect(0, 0, 8, 8), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.At(7, 7), RGB(0, 0, 0));
}

} // namespace
} // namespace zorvy
