// Filled and framed rectangles, inverted and focus rectangles, 3-D edges, single pixels and region
// fills and frames.
#include "platform/gdi/DcInternal.h"

namespace zorvy {

namespace {

// Flips the pixels of r (surface coordinates) within the context's visible parts, and does nothing
// without a bitmap. With checkerboard set, only every other pixel is flipped.
void InvertSurfacePixels(TDeviceContext& dc, const TRect& r, bool checkerboard) {
    if (!dc.Bitmap()) return;
    ForEachVisible(dc, r, [&](const TRect& part) {
        for (int y = part.Top; y < part.Bottom; ++y) {
            uint32_t* row = dc.Bitmap()->Row(y);
            for (int x = part.Left; x < part.Right; ++x) {
                // The dots sit on a checkerboard of the device, so neighbouring edges line up.
                if (checkerboard && ((x - dc.origin.X + y - dc.origin.Y) & 1)) continue;
                // Inverts the three colour bytes and clears the top one: 0x00FF8000 becomes
                // 0x00007FFF. Doing it twice gives the pixel back when its top byte was zero, so a
                // focus rectangle drawn again is erased.
                row[x] = ~row[x] & 0xFFFFFF;
            }
        }
    });
}

// Owns a solid brush for one scope and deletes it on leaving, so the callers below release their
// brushes on every path.
class TTempBrush {
  public:
    explicit TTempBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
    ~TTempBrush() { DeleteObject(brush_); }
    HBRUSH get() const { return brush_; }

  private:
    HBRUSH brush_;
};

// Paints one-pixel lines on the sides that flags name, in surface coordinates: left and top in
// first, right and bottom in second. Right and bottom are painted last, so the second colour ends
// up on the top-right and bottom-left corners.
void FillSides(TDeviceContext& dc, const TRect& r, unsigned flags, COLORREF first, COLORREF second) {
    TTempBrush a(first), b(second);
    TRect s = dc.ToSurface(r);
    if (flags & BF_LEFT) FillSurfaceRect(dc, {s.Left, s.Top, s.Left + 1, s.Bottom}, a.get(), false);
    if (flags & BF_TOP) FillSurfaceRect(dc, {s.Left, s.Top, s.Right, s.Top + 1}, a.get(), false);
    if (flags & BF_RIGHT) FillSurfaceRect(dc, {s.Right - 1, s.Top, s.Right, s.Bottom}, b.get(), false);
    if (flags & BF_BOTTOM) FillSurfaceRect(dc, {s.Left, s.Bottom - 1, s.Right, s.Bottom}, b.get(), false);
}

// Pulls in by one pixel only the sides that were drawn, so the next ring nests just inside the
// last.
void Shrink(TRect& r, unsigned flags) {
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_RIGHT) --r.Right;
    if (flags & BF_BOTTOM) --r.Bottom;
}

} // namespace

bool FillRect(HDC dc, const TRect& r, HBRUSH brush) {
    if (!dc || !brush) return false;
    FillSurfaceRect(*dc, dc->ToSurface(r), brush, false);
    return true;
}

bool FillRects(HDC dc, const TRect* rects, int count, HBRUSH brush) {
    // A null array is accepted when count is 0 or less, and then nothing is filled.
    if (!dc || !brush || (count > 0 && !rects)) return false;
    // Shapes made of a few rectangles (frames, arrow rows) would otherwise pay for the brush and the
    // visible parts once per rectangle.
    constexpr int Batch = 16;
    TRect surface[Batch];
    // Rectangles go over in groups of Batch: 20 rectangles make one call for 16 and one for 4.
    for (int first = 0; first < count; first += Batch) {
        const int n = std::min(Batch, count - first);
        for (int i = 0; i < n; ++i)
            surface[i] = dc->ToSurface(rects[first + i]);
        FillSurfaceRects(*dc, surface, n, brush);
    }
    return true;
}

bool FrameRect(HDC dc, const TRect& r, HBRUSH brush) {
    if (!dc || !brush) return false;
    // An empty rectangle draws nothing yet counts as success.
    if (IsRectEmpty(r)) return true;
    TRect s = dc->ToSurface(r);
    // Top and bottom rows take the full width, and the side columns skip those rows. A 10x5
    // rectangle gets rows 0 and 4, and columns over rows 1 to 3.
    FillSurfaceRect(*dc, {s.Left, s.Top, s.Right, s.Top + 1}, brush, false);
    FillSurfaceRect(*dc, {s.Left, s.Bottom - 1, s.Right, s.Bottom}, brush, false);
    FillSurfaceRect(*dc, {s.Left, s.Top + 1, s.Left + 1, s.Bottom - 1}, brush, false);
    FillSurfaceRect(*dc, {s.Right - 1, s.Top + 1, s.Right, s.Bottom - 1}, brush, false);
    return true;
}

bool InvertRect(HDC dc, const TRect& r) {
    if (!dc) return false;
    InvertSurfacePixels(*dc, dc->ToSurface(r), false);
    return true;
}

bool DrawFocusRect(HDC dc, const TRect& r) {
    if (!dc) return false;
    if (IsRectEmpty(r)) return true;
    TRect s = dc->ToSurface(r);
    // Each line is inverted, so a pixel covered twice would come back unchanged. The bottom row is
    // skipped when it is the top row (one pixel high), and the right column when it is the left
    // one.
    InvertSurfacePixels(*dc, {s.Left, s.Top, s.Right, s.Top + 1}, true);
    if (s.Bottom - 1 > s.Top) InvertSurfacePixels(*dc, {s.Left, s.Bottom - 1, s.Right, s.Bottom}, true);
    InvertSurfacePixels(*dc, {s.Left, s.Top + 1, s.Left + 1, s.Bottom - 1}, true);
    if (s.Right - 1 > s.Left) InvertSurfacePixels(*dc, {s.Right - 1, s.Top + 1, s.Right, s.Bottom - 1}, true);
    return true;
}

// Draws up to two one-pixel rings, outer then inner, each only on the sides that flags pick; with
// BF_ADJUST, r becomes what is left inside. For r = {0, 0, 20, 10} with all four sides and both
// rings, r ends as {2, 2, 18, 8}.
bool DrawEdge(HDC dc, TRect& r, unsigned edge, unsigned flags) {
    if (!dc) return false;
    TRect inner = r;
    unsigned outer = edge & BDR_OUTER, innerKind = edge & BDR_INNER;
    // Flat and mono borders draw each ring in one colour. Otherwise raised rings are light on the
    // top and left and dark on the right and bottom, and sunken ones the other way round.
    if (flags & (BF_FLAT | BF_MONO)) {
        COLORREF outerColor = GetSysColor((flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
        COLORREF innerColor = GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
        if (outer) {
            FillSides(*dc, inner, flags, outerColor, outerColor);
            Shrink(inner, flags);
        }
        if (innerKind) {
            FillSides(*dc, inner, flags, innerColor, innerColor);
            Shrink(inner, flags);
        }
    } else {
        if (outer) {
            bool raised = outer & BDR_RAISEDOUTER;
            FillSides(*dc, inner, flags, GetSysColor(raised ? COLOR_3DLIGHT : COLOR_BTNSHADOW),
                      GetSysColor(raised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT));
            Shrink(inner, flags);
        }
        if (innerKind) {
            bool raised = innerKind & BDR_RAISEDINNER;
            FillSides(*dc, inner, flags, GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW),
                      GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_3DLIGHT));
            Shrink(inner, flags);
        }
    }
    // inner is still in logical coordinates (FillSides converts its own copy), so it goes through
    // FillRect like any caller's rectangle.
    if (flags & BF_MIDDLE) {
        TTempBrush face(GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
        FillRect(dc, inner, face.get());
    }
    if (flags & BF_ADJUST) r = inner;
    return true;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    if (!dc || !dc->Bitmap()) return CLR_INVALID;
    TPoint p = dc->ToSurface(TPoint{x, y});
    // A point off the visible parts is neither written nor read; both calls give CLR_INVALID then.
    if (!dc->Visible().Contains(p)) return CLR_INVALID;
    // The stored value comes from DrawnPixel, so the colour returned is what was written, which
    // may differ from color.
    uint32_t value = DrawnPixel(*dc, ColorToRGB(TColor(color)));
    dc->Bitmap()->Row(p.Y)[p.X] = value;
    return PixelValueToColor(value);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!dc || !dc->Bitmap()) return CLR_INVALID;
    TPoint p = dc->ToSurface(TPoint{x, y});
    if (!dc->Visible().Contains(p)) return CLR_INVALID;
    return PixelValueToColor(dc->Bitmap()->Row(p.Y)[p.X] & 0xFFFFFF);
}

bool FillRgn(HDC dc, HRGN rgn, HBRUSH brush) {
    if (!dc || !rgn || !brush) return false;
    // A copy is moved into surface coordinates, so the handle's region keeps its place.
    TRegion region = rgn->region;
    region.Offset(dc->DX(), dc->DY());
    FillSurfaceRegion(*dc, region, brush, false);
    return true;
}

bool FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int width, int height) {
    if (!dc || !rgn || !brush || width < 0 || height < 0) return false;
    TRegion region = rgn->region;
    region.Offset(dc->DX(), dc->DY());
    // The inside of the frame: pixels that stay in the region when moved by the frame size every way.
    TRegion core = region;
    // Keeping the overlap of the four shifts leaves the core. For a 10x10 square with width 2 and
    // height 1 the core is {2, 1, 8, 9}, so the frame is 2 pixels at the left and right and 1 at
    // the top and bottom. Zero sizes leave the core equal to the region, and nothing is filled.
    for (auto [dx, dy] : {std::pair{width, 0}, {-width, 0}, {0, height}, {0, -height}}) {
        TRegion shifted = region;
        shifted.Offset(dx, dy);
        core = core.Intersect(shifted);
    }
    FillSurfaceRegion(*dc, region.Subtract(core), brush, false);
    return true;
}

} // namespace zorvy
