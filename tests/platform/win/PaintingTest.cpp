/*
 * Checks painting by reading back captured pixels of the display. The tests cover window size,
 * invalidation and the update region, clipping of children and siblings, window regions, redraw
 * control, scrolling, PNG export and frames. The Painting fixture installs WM_PAINT handlers
 * through Handlers(); each handler fills the client area with one colour and records, per window,
 * how many paints ran and the rectangle of the last one. PixelAt captures a top-level window and
 * converts a pixel back to a COLORREF. Tests paint, change state, run FlushPainting, and then
 * compare counts, paint rectangles and pixels.
 */
#include "RecordingWindows.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/rtl/Exceptions.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Handlers set up by Paints capture this, so they write into paints and lastPaint of the current
// fixture. They must not outlive it.
class Painting : public ::testing::Test, public TWindowTest {
  protected:
    // The window paints its whole client area in `color` on every WM_PAINT and counts its paints.
    void Paints(HWND hwnd, COLORREF color) {
        // Replaces any earlier handler for hwnd. For messages other than WM_PAINT it returns
        // std::nullopt, which leaves them to the window's own handling.
        Handlers()[hwnd] = [this, color](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT) return std::nullopt;
            ++paints[h];
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, ps);
            // rcPaint is recorded as BeginPaint reports it. The fill below covers the whole client
            // rectangle, but OnlyTheInvalidatedAreaIsRepainted shows pixels change only inside the
            // invalidated part.
            lastPaint[h] = ps.rcPaint;
            TRect r;
            GetClientRect(h, r);
            // A new brush is created for each paint and deleted straight after the fill, so
            // repeated paints hold no GDI objects.
            HBRUSH brush = CreateSolidBrush(color);
            FillRect(dc, r, brush);
            DeleteObject(brush);
            EndPaint(h, ps);
            return 0;
        };
    }
    COLORREF PixelAt(HWND top, int x, int y) {
        HBITMAP image = display->Capture(top);
        // The top byte is masked off. The channels are then swapped because COLORREF keeps red in
        // the low byte: a red pixel 0xFF0000 gives GetBValue 0xFF, and RGB(0xFF, 0, 0) is Red.
        const COLORREF bgr = image->Row(y)[x] & 0xFFFFFF;
        DeleteObject(image);
        return RGB(GetBValue(bgr), GetGValue(bgr), GetRValue(bgr)); // stored as 0x00RRGGBB
    }

    std::map<HWND, int> paints;
    std::map<HWND, TRect> lastPaint;
};

constexpr COLORREF Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255),
                   White = RGB(255, 255, 255);

// A window resized before it was ever drawn shows its first painting at the new size; one resized after
// keeps what it showed where the old and new sizes overlap, and black beyond.
TEST_F(Painting, PixelsFollowTheWindowSize) {
    HWND early = TopLevel(0, 0, 40, 30);
    // The resize happens before any paint, so the first WM_PAINT already covers the full 120x80.
    MoveWindow(early, 0, 0, 120, 80, true);
    Paints(early, Blue);
    FlushPainting();
    EXPECT_EQ(PixelAt(early, 0, 0), Blue);
    EXPECT_EQ(PixelAt(early, 119, 79), Blue);

    HWND late = TopLevel(200, 0, 40, 30);
    Paints(late, Red);
    FlushPainting();
    // From here on late's paints draw nothing. Any pixel that changes after the resize must come
    // from the display, not from the handler.
    Handlers()[late] = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, ps);
        EndPaint(h, ps);
        return 0;
    };
    // The move passes false for repaint, so no repaint is requested for the new area.
    MoveWindow(late, 200, 0, 120, 80, false);
    FlushPainting();
    EXPECT_EQ(PixelAt(late, 39, 29), Red);
    // (100, 70) lies outside the old 40x30 area, so it shows black.
    EXPECT_EQ(PixelAt(late, 100, 70), RGB(0, 0, 0));
}

TEST_F(Painting, OnlyTheInvalidatedAreaIsRepainted) {
    HWND top = TopLevel(0, 0, 100, 100);
    Paints(top, White);
    FlushPainting();
    EXPECT_EQ(paints[top], 1);
    Paints(top, Red);
    // Rect takes edges, so this is x 10..19 and y 10..29. The right and bottom edges are excluded,
    // which is why (19, 29) is red and (20, 10) stays white.
    TRect r = Rect(10, 10, 20, 30);
    InvalidateRect(top, &r, false);
    FlushPainting();
    EXPECT_EQ(paints[top], 2);
    EXPECT_EQ(lastPaint[top], r);
    EXPECT_EQ(PixelAt(top, 10, 10), Red);
    EXPECT_EQ(PixelAt(top, 19, 29), Red);
    EXPECT_EQ(PixelAt(top, 20, 10), White) << "right edge excluded";
    EXPECT_EQ(PixelAt(top, 50, 50), White);
    // The update region was emptied by the last paint, so a second flush sends no WM_PAINT.
    FlushPainting();
    EXPECT_EQ(paints[top], 2) << "nothing more to paint";
}

// The update region is the union of what was invalidated, whether a rectangle adds to it, lies
// inside it already, or covers it.
TEST_F(Painting, TheUpdateRegionIsTheUnionOfTheInvalidatedRectangles) {
    HWND top = TopLevel(0, 0, 100, 100);
    FlushPainting();
    // The second rectangle overlaps the first, the third lies inside it, and the fourth repeats
    // the second. The fifth is disjoint, and the last swallows all but the fifth. After every
    // step, GetUpdateRgn must equal the union built here.
    const TRect rects[] = {Rect(10, 10, 30, 30), Rect(20, 20, 40, 40), Rect(12, 12, 18, 18),
                           Rect(20, 20, 40, 40), Rect(50, 0, 60, 10),  Rect(5, 5, 45, 45)};
    TRegion expected;
    for (const TRect& r : rects) {
        InvalidateRect(top, &r, false);
        expected = expected.Union(TRegion(r));
        TRegion update;
        GetUpdateRgn(top, update);
        EXPECT_EQ(update, expected) << "after " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
}

TEST_F(Painting, ChildrenAndSiblingsInFrontAreClippedOut) {
    // WS_CLIPCHILDREN keeps the parent's fill off its children's pixels.
    HWND top = CreateWindowEx(0, "Rec", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, 0, 0);
    HWND back = Child(top, 10, 10, 40, 40);
    // front is created after back, so it is in front where they overlap, from 30 to 50.
    HWND front = Child(top, 30, 30, 40, 40);
    Paints(top, Blue);
    Paints(back, Red);
    Paints(front, Green);
    FlushPainting();
    EXPECT_EQ(PixelAt(top, 5, 5), Blue);
    EXPECT_EQ(PixelAt(top, 15, 15), Red);
    EXPECT_EQ(PixelAt(top, 35, 35), Green) << "the sibling in front wins where they overlap";
    // (65, 65) is inside front (30..70) only.
    EXPECT_EQ(PixelAt(top, 65, 65), Green);

    // Repainting the parent alone leaves the children's pixels alone.
    paints.clear();
    // Only the parent is invalidated, with erase. Because it clips its children, back is not
    // repainted and keeps its red.
    InvalidateRect(top, nullptr, true);
    FlushPainting();
    EXPECT_EQ(paints[top], 1);
    EXPECT_EQ(paints[back], 0);
    EXPECT_EQ(PixelAt(top, 15, 15), Red);
}

TEST_F(Painting, AChildsWindowRegionLeavesTheRestOfItsRectangleToTheParentAndSiblingsBehind) {
    HWND top = CreateWindowEx(0, "Rec", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, 0, 0);
    HWND back = Child(top, 10, 10, 40, 40);
    HWND shaped = Child(top, 30, 30, 40, 40);
    // The region is in shaped's own coordinates. Top-level (31, 31) is shaped's (1, 1), outside
    // the region, so back shows. (31, 60) lies beyond back's 10..50, so the parent shows. (35, 35)
    // is inside the region.
    const TRegion inner(Rect(2, 2, 38, 38));
    SetWindowRgn(shaped, &inner, false);
    Paints(top, Blue);
    Paints(back, Red);
    Paints(shaped, Green);
    FlushPainting();
    EXPECT_EQ(PixelAt(top, 31, 31), Red) << "the sibling behind shows outside the region";
    EXPECT_EQ(PixelAt(top, 31, 60), Blue) << "the parent shows outside the region";
    EXPECT_EQ(PixelAt(top, 35, 35), Green);
}

TEST_F(Painting, AParentWithoutClipChildrenRepaintsItsChildrenToo) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND child = Child(top, 10, 10, 20, 20);
    Paints(top, Blue);
    Paints(child, Red);
    FlushPainting();
    paints.clear();
    // The child covers 10..30, so the invalidated 0..15 meets it at 10..15, which is (0, 0, 5, 5)
    // in the child's coordinates.
    TRect r = Rect(0, 0, 15, 15);
    InvalidateRect(top, &r, true);
    FlushPainting();
    EXPECT_EQ(paints[child], 1);
    EXPECT_EQ(lastPaint[child], Rect(0, 0, 5, 5)) << "only the part under the invalidated rectangle";
    EXPECT_EQ(PixelAt(top, 12, 12), Red);
}

// The parent paints over all it holds, so a grandchild inside a child that clips its own children is
// repainted as well, not left under the parent's paint.
TEST_F(Painting, AParentWithoutClipChildrenRepaintsGrandchildrenInsideAClippingChild) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND child = Child(top, 10, 10, 60, 60, WS_CLIPCHILDREN);
    HWND grandchild = Child(child, 10, 10, 20, 20);
    Paints(top, Blue);
    Paints(child, White);
    Paints(grandchild, Red);
    FlushPainting();
    paints.clear();
    InvalidateRect(top, nullptr, true);
    FlushPainting();
    EXPECT_EQ(paints[grandchild], 1);
    // The grandchild sits at 10 + 10 = 20..40 in top's coordinates, so (25, 25) is red. (15, 15)
    // is inside the child only, so it is white.
    EXPECT_EQ(PixelAt(top, 25, 25), Red);
    EXPECT_EQ(PixelAt(top, 15, 15), White);
}

// The search for the next window to paint passes over subtrees with nothing to paint; what a subtree
// had pending goes with it to another parent, and nothing stays counted where it was.
TEST_F(Painting, WhatASubtreeHasToPaintGoesWithItToAnotherParent) {
    HWND first = TopLevel(0, 0, 100, 100, WS_POPUP | WS_CLIPCHILDREN);
    HWND second = TopLevel(200, 0, 100, 100, WS_POPUP | WS_CLIPCHILDREN);
    HWND child = Child(first, 10, 10, 60, 60, WS_CLIPCHILDREN);
    HWND grandchild = Child(child, 10, 10, 20, 20);
    HWND other = Child(second, 70, 70, 20, 20);
    for (HWND h : {first, second, child, grandchild, other})
        Paints(h, Red);
    FlushPainting();
    paints.clear();
    // The grandchild is invalidated and its subtree is moved before any paint runs. The pending
    // paint has to follow the subtree to second.
    InvalidateRect(grandchild, nullptr, false);
    SetParent(child, second);
    FlushPainting();
    EXPECT_EQ(paints[grandchild], 1) << "the grandchild's pending paint was lost in the move";
    EXPECT_EQ(paints[child], 1);
    EXPECT_EQ(paints[other], 0);
    MSG m;
    // A peek limited to WM_PAINT finds nothing once everything pending has been painted.
    EXPECT_FALSE(PeekMessage(m, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "nothing left to paint";
    paints.clear();
    InvalidateRect(other, nullptr, false);
    InvalidateRect(first, nullptr, false);
    FlushPainting();
    // paints was cleared just before. Since reading paints[h] inserts zero entries, it was not
    // read between the clear and this check, so the map holds exactly the windows painted.
    EXPECT_EQ(paints, (std::map<HWND, int>{{first, 1}, {other, 1}}));
}

TEST_F(Painting, MovingAChildUncoversItsOldPlaceAndHiddenWindowsPaintNothing) {
    HWND top = CreateWindowEx(0, "Rec", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, 0, 0);
    HWND child = Child(top, 0, 0, 20, 20);
    Paints(top, Blue);
    Paints(child, Red);
    FlushPainting();
    // Moving with repaint uncovers the old spot at (0, 0). The parent repaints it blue.
    MoveWindow(child, 50, 50, 20, 20, true);
    FlushPainting();
    EXPECT_EQ(PixelAt(top, 5, 5), Blue);
    EXPECT_EQ(PixelAt(top, 55, 55), Red);

    ShowWindow(child, SW_HIDE);
    paints.clear();
    // The child is hidden, so invalidating it runs no paint. The parent shows where the child was.
    InvalidateRect(child, nullptr, true);
    FlushPainting();
    EXPECT_EQ(paints[child], 0);
    EXPECT_EQ(PixelAt(top, 55, 55), Blue);
}

TEST_F(Painting, NothingIsInvalidatedWhileRedrawIsOff) {
    HWND top = TopLevel(0, 0, 50, 50);
    Paints(top, Red);
    FlushPainting();
    // WM_SETREDRAW with 0 turns redraw off. The invalidation that follows is dropped, so the count
    // stays at 1.
    SendMessage(top, WM_SETREDRAW, 0);
    InvalidateRect(top, nullptr, true);
    FlushPainting();
    EXPECT_EQ(paints[top], 1);
    SendMessage(top, WM_SETREDRAW, 1);
    InvalidateRect(top, nullptr, true);
    FlushPainting();
    EXPECT_EQ(paints[top], 2);
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndOnlyWhenNeeded) {
    HWND top = TopLevel(0, 0, 50, 50);
    Paints(top, Red);
    // UpdateWindow paints the new window's pending area at once, without FlushPainting. A second
    // call finds nothing pending.
    UpdateWindow(top);
    EXPECT_EQ(paints[top], 1);
    UpdateWindow(top);
    EXPECT_EQ(paints[top], 1);
    // RDW_INVALIDATE with RDW_UPDATENOW invalidates and paints in one call.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(paints[top], 2);
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
    HWND top = TopLevel(0, 0, 100, 100);
    // Paints white with a red band across rows 0..9.
    Handlers()[top] = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, Rect(0, 0, 100, 100), white);
        FillRect(dc, Rect(0, 0, 100, 10), red);
        DeleteObject(red);
        DeleteObject(white);
        EndPaint(h, ps);
        return 0;
    };
    FlushPainting();
    TRegion uncovered;
    // A scroll of dy 20 moves the band to rows 20..29 and exposes rows 0..19. Those rows come back
    // as the uncovered region and become the update region.
    ScrollWindowEx(top, 0, 20, nullptr, nullptr, &uncovered, nullptr, SW_INVALIDATE);
    EXPECT_EQ(uncovered, TRegion(Rect(0, 0, 100, 20)));
    TRect upd;
    ASSERT_TRUE(GetUpdateRect(top, &upd));
    EXPECT_EQ(upd, Rect(0, 0, 100, 20));
    // The handler is removed and the window validated before capture, so no repaint overwrites the
    // scrolled pixels. (50, 25) is in the moved band and (50, 35) is below it.
    Handlers().erase(top);
    ValidateRect(top, nullptr);
    EXPECT_EQ(PixelAt(top, 50, 25), Red) << "the red band moved down by 20";
    EXPECT_EQ(PixelAt(top, 50, 35), White);
}

TEST_F(Painting, AnyWindowCanBeSavedAsPng) {
    HWND top = TopLevel(0, 0, 60, 40);
    HWND child = Child(top, 10, 10, 20, 10);
    Paints(child, Green);
    const auto path =
        std::filesystem::temp_directory_path() / ("zorvy-win-" + std::to_string(::getpid()) + ".png");
    display->SavePng(child, path.string());
    HBITMAP image = LoadImageFile(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 20);
    EXPECT_EQ(image->height, 10);
    // Image rows store 0x00RRGGBB, so green is 0x00FF00.
    EXPECT_EQ(image->Row(5)[5] & 0xFFFFFF, 0x00FF00u);
    DeleteObject(image);
    EXPECT_THROW(display->SavePng(0xBAD, path.string()), EInvalidOperation);
}

TEST_F(Painting, FramesArePaintedAroundTheClientArea) {
    HWND top = TopLevel(0, 0, 100, 100);
    Paints(top, White);
    // WS_BORDER gives a 1-pixel frame. Over the 30x30 window at (10, 10), the frame takes columns
    // 10 and 39, and the client starts at 11.
    HWND framed = CreateWindowEx(0, "Rec", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 30, 30, top, 0);
    Paints(framed, Green);
    FlushPainting();
    EXPECT_EQ(PixelAt(top, 10, 10), RGB(0, 0, 0)) << "window-frame colour";
    EXPECT_EQ(PixelAt(top, 11, 11), Green);
    EXPECT_EQ(PixelAt(top, 39, 20), RGB(0, 0, 0));
}

} // namespace
} // namespace zorvy::test
