// TcxCanvas: origins, fills, frames, edges, glyphs, rotation, state stacks and clipping. Text output
// and measuring are in CanvasText.cpp.
#include "controls/foundation/graphics/Canvas.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/classlib/ImageList.h"

#include <algorithm>

namespace zorvy {

TcxCanvas::TcxCanvas(TCanvas* canvas) : canvas_(canvas) {}

TcxCanvas::~TcxCanvas() = default;

// ---- access and origins ----

void TcxCanvas::ReadWindowOrigin(TPoint& p) const {
    // Reset first, so a canvas with no device context reports (0, 0) instead of leaving the
    // caller's old value in p.
    p = {};
    if (HDC dc = DeviceContext()) GetWindowOrgEx(dc, p);
}

// Does nothing when the canvas has no device context, the same as the other origin and path calls.
void TcxCanvas::WriteWindowOrigin(TPoint p) {
    if (HDC dc = DeviceContext()) SetWindowOrgEx(dc, p.X, p.Y, nullptr);
}

void TcxCanvas::ReadViewportOrigin(TPoint& p) const {
    p = {};
    if (HDC dc = DeviceContext()) GetViewportOrgEx(dc, p);
}

// The result is the device position of logical (0, 0). With window origin (10, 5) and viewport
// origin (0, 0), p becomes (-10, -5). The clipping code subtracts or adds this to move regions
// between device and logical coordinates.
void TcxCanvas::GetDeviceOrigin(TPoint& p) const {
    TPoint window, viewport;
    ReadWindowOrigin(window);
    ReadViewportOrigin(viewport);
    p = {viewport.X - window.X, viewport.Y - window.Y};
}

void TcxCanvas::UseBrushColor(TColor color) {
    // Compares before setting, so an unchanged colour causes no brush update on the many per-cell
    // calls that pass the same colour.
    if (CurrentBrush()->GetColor() != color) CurrentBrush()->SetColor(color);
}

void TcxCanvas::CaptureViewParams(TcxViewParamsRec& params) const {
    params.Color = CurrentBrush()->GetColor();
    // Stores the current font object itself, not a copy, so later changes to that font show
    // through params.Font. Bitmap is not filled in here.
    params.Font = CurrentFont();
    params.TextColor = CurrentFont()->GetColor();
}

void TcxCanvas::ApplyViewParams(const TcxViewParamsRec& params) {
    UseBrushColor(params.Color);
    // A null Font or the current font keeps the font as it is. The text colour is applied either
    // way, after any font assignment, so the assigned font's colour does not win.
    if (params.Font && params.Font != CurrentFont()) AssignFont(params.Font);
    CurrentFont()->SetColor(params.TextColor);
}

void TcxCanvas::SetFontAngle(int degrees) {
    LOGFONT lf;
    // If the current font's LOGFONT cannot be read, the font is left unchanged.
    if (!GetObject(CurrentFont()->GetHandle(), lf)) return;
    // lfEscapement is in tenths of a degree, so 90 becomes 900. A non-zero angle asks for TrueType
    // output, since GDI rotates only those fonts.
    lf.lfEscapement = degrees * 10;
    if (degrees != 0) lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT font = CreateFontIndirect(lf);
    CurrentFont()->SetHandle(font);
    DeleteObject(font);
}

// ---- drawing ----

void TcxCanvas::InvertRect(const TRect& r) {
    // DSTINVERT ignores the source, so copying r onto itself inverts its pixels. The copy mode is
    // then set to SRCCOPY, not to whatever mode was in use before.
    canvas_->CopyMode = DSTINVERT;
    canvas_->CopyRect(r, canvas_, r);
    canvas_->CopyMode = SRCCOPY;
}

void TcxCanvas::FillRectSolid(const TRect& r, TColor color) {
    // clNone draws nothing. clDefault fills with the brush colour already set.
    if (color == clNone) return;
    if (color != clDefault) UseBrushColor(color);
    canvas_->FillRect(r);
}

// Floor division, so tiles left of and above the origin line up with the others.
static int FloorDiv(int a, int b) {
    // Plain division truncates toward zero, giving -3 / 4 = 0. Here the remainder is non-zero and
    // the signs differ, so the result is -1. FloorDiv(5, 4) stays 1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

void TcxCanvas::FillRectOrTile(const TRect& r, TBitmap* bitmap, bool exclude) {
    // An empty rectangle also skips the clip exclusion below.
    if (IsRectEmpty(r)) return;
    if (!bitmap || bitmap->Empty()) {
        canvas_->FillRect(r);
    } else {
        const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
        // Tiles are anchored at the canvas's logical (0, 0), not at r's corner. For a 16-wide
        // bitmap and r.Left = -5, r.Right = 20, the columns run from FloorDiv(-5, 16) = -1 to
        // FloorDiv(19, 16) = 1, so tiles start at -16, 0 and 16.
        const int firstCol = FloorDiv(r.Left, w), lastCol = FloorDiv(r.Right - 1, w);
        const int firstRow = FloorDiv(r.Top, h), lastRow = FloorDiv(r.Bottom - 1, h);
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col) {
                TRect tile = Bounds(col * w, row * h, w, h);
                TRect part;
                if (!IntersectRect(part, tile, r)) continue;
                TRect source = part;
                // Shifts the visible part into bitmap coordinates. For the tile at -16, part [-5,
                // 0) reads source columns [11, 16).
                OffsetRect(source, -tile.Left, -tile.Top);
                CopyRectFrom(part, bitmap->GetCanvas(), source);
            }
    }
    // Removes r from the clip region, in logical coordinates, so later painting leaves the filled
    // area alone. ApplyClipRegion deletes the temporary region.
    if (exclude) ApplyClipRegion(TcxRegion::CreateFromRect(r), roSubtract, true, true);
}

void TcxCanvas::FrameRectSides(const TRect& r, TColor color, int width, TcxBorders borders, bool exclude) {
    if (IsRectEmpty(r)) return;
    if (color != clDefault) UseBrushColor(color);
    // The batched path needs a solid brush and no exclusion. Otherwise each side goes through
    // FillRectOrTile, which can exclude each side from the clip on its own.
    if (!exclude && CurrentBrush()->GetStyle() == bsSolid) {
        // Frames are drawn around every grid cell and button: the sides go to the context in one call.
        TRect sides[4];
        int count = 0;
        if (borders & cxBorder(bLeft))
            sides[count++] = {r.Left, r.Top, std::min(r.Left + width, r.Right), r.Bottom};
        if (borders & cxBorder(bRight))
            sides[count++] = {std::max(r.Right - width, r.Left), r.Top, r.Right, r.Bottom};
        if (borders & cxBorder(bTop))
            sides[count++] = {r.Left, r.Top, r.Right, std::min(r.Top + width, r.Bottom)};
        if (borders & cxBorder(bBottom))
            sides[count++] = {r.Left, std::max(r.Bottom - width, r.Top), r.Right, r.Bottom};
        // No selected borders means nothing is drawn and no change events are raised.
        if (count == 0) return;
        // The raw FillRects call bypasses TCanvas, so the canvas's change events are raised around
        // it here.
        if (canvas_->OnChanging) canvas_->OnChanging(canvas_);
        if (HDC dc = DeviceContext()) FillRects(dc, sides, count, CurrentBrush()->GetHandle());
        if (canvas_->OnChange) canvas_->OnChange(canvas_);
        return;
    }
    if (borders & cxBorder(bLeft))
        FillRectOrTile({r.Left, r.Top, std::min(r.Left + width, r.Right), r.Bottom}, nullptr, exclude);
    if (borders & cxBorder(bRight))
        FillRectOrTile({std::max(r.Right - width, r.Left), r.Top, r.Right, r.Bottom}, nullptr, exclude);
    if (borders & cxBorder(bTop))
        FillRectOrTile({r.Left, r.Top, r.Right, std::min(r.Top + width, r.Bottom)}, nullptr, exclude);
    if (borders & cxBorder(bBottom))
        FillRectOrTile({r.Left, std::max(r.Bottom - width, r.Top), r.Right, r.Bottom}, nullptr, exclude);
}

void TcxCanvas::FrameAndFillRect(const TRect& r, const TcxViewParamsRec& params, TcxBorders borders,
                                 TColor borderColor, int borderWidth, bool exclude) {
    // The frame is drawn first and the interior is then shrunk by the selected sides only. For r
    // (0, 0, 100, 20) with width 1 and all borders, inner is (1, 1, 99, 19).
    FrameRectSides(r, borderColor, borderWidth, borders, exclude);
    TRect inner = r;
    if (borders & cxBorder(bLeft)) inner.Left += borderWidth;
    if (borders & cxBorder(bTop)) inner.Top += borderWidth;
    if (borders & cxBorder(bRight)) inner.Right -= borderWidth;
    if (borders & cxBorder(bBottom)) inner.Bottom -= borderWidth;
    // FrameRectSides left the brush in borderColor, so the interior colour must be set again
    // before the fill.
    UseBrushColor(params.Color);
    FillRectOrTile(inner, params.Bitmap, exclude);
}

// Left and top are painted in color1, then right and bottom in color2. Because right and bottom
// come later, they overwrite the top-right and bottom-left corner pixels. Widths are not clamped
// to the rectangle here.
void TcxCanvas::PaintBorders(const TRect& r, TColor color1, TColor color2, TcxBorders borders, int width) {
    if (borders & cxBorder(bLeft)) {
        UseBrushColor(color1);
        FillRectOrTile({r.Left, r.Top, r.Left + width, r.Bottom});
    }
    if (borders & cxBorder(bTop)) {
        UseBrushColor(color1);
        FillRectOrTile({r.Left, r.Top, r.Right, r.Top + width});
    }
    if (borders & cxBorder(bRight)) {
        UseBrushColor(color2);
        FillRectOrTile({r.Right - width, r.Top, r.Right, r.Bottom});
    }
    if (borders & cxBorder(bBottom)) {
        UseBrushColor(color2);
        FillRectOrTile({r.Left, r.Bottom - width, r.Right, r.Bottom});
    }
}

void TcxCanvas::PaintEdge3D(const TRect& r, bool sunken, bool outer, TcxBorders borders) {
    TColor first, second;
    // Sunken edges put the shadow colour on the left and top and the light colour on the right and
    // bottom. Raised edges swap them. The outer ring uses clBtnShadow and clBtnHighlight when
    // sunken, and the darker cl3DDkShadow and cl3DLight for the other pair, always as a one-pixel
    // line.
    if (sunken) {
        first = outer ? clBtnShadow : cl3DDkShadow;
        second = outer ? clBtnHighlight : cl3DLight;
    } else {
        first = outer ? cl3DLight : clBtnHighlight;
        second = outer ? cl3DDkShadow : clBtnShadow;
    }
    PaintBorders(r, first, second, borders, 1);
}

void TcxCanvas::PaintFocusRect(const TRect& r) {
    UseBrushColor(clWhite);
    CurrentFont()->SetColor(clBlack);
    // DrawFocusRect draws with XOR, so drawing the same rectangle twice removes it. Fixing the
    // colours first makes the dotted pattern look the same whatever was drawn before.
    if (HDC dc = DeviceContext()) {
        SetTextColor(dc, RGB(0, 0, 0));
        DrawFocusRect(dc, r);
    }
}

void TcxCanvas::PaintNestedFocusRects(const TRect& r, int count) {
    TRect rect = r;
    // Each pass moves one pixel inward. A count of zero or less draws nothing.
    for (int i = 0; i < count; ++i) {
        PaintFocusRect(rect);
        InflateRect(rect, -1, -1);
    }
}

void TcxCanvas::FillRegionHandle(HRGN region, TColor color) {
    UseBrushColor(color);
    // The region handle is only read. The caller keeps ownership.
    if (HDC dc = DeviceContext()) FillRgn(dc, region, CurrentBrush()->GetHandle());
}

void TcxCanvas::FrameRegionHandle(HRGN region, TColor color, int frameWidth, int frameHeight) {
    UseBrushColor(color);
    // frameWidth and frameHeight are the widths of the vertical and horizontal strokes.
    if (HDC dc = DeviceContext()) FrameRgn(dc, region, CurrentBrush()->GetHandle(), frameWidth, frameHeight);
}

void TcxCanvas::FillAndFrameRegionHandle(HRGN region, TColor fillColor, TColor frameColor, int frameWidth,
                                         int frameHeight) {
    // The fill comes first so the frame stays on top of it.
    FillRegionHandle(region, fillColor);
    FrameRegionHandle(region, frameColor, frameWidth, frameHeight);
}

void TcxCanvas::FillAndFrameRegion(TcxRegion* region, TColor fillColor, TColor frameColor, int frameWidth,
                                   int frameHeight) {
    // region must not be null. Its handle stays owned by the TcxRegion.
    FillAndFrameRegionHandle(region->GetHandle(), fillColor, frameColor, frameWidth, frameHeight);
}

void TcxCanvas::PaintTransparentGlyph(int x, int y, TBitmap* bitmap, bool enabled, TColor bkColor) {
    if (!bitmap || bitmap->Empty()) return;
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    if (enabled) {
        const TBrushStyle style = CurrentBrush()->GetStyle();
        // BrushCopy replaces the bitmap's transparent colour with the brush, so a clear brush
        // leaves the background showing through. Only the brush style is put back afterwards; a
        // bkColor passed in stays as the brush colour.
        if (bkColor == clNone)
            CurrentBrush()->SetStyle(bsClear);
        else
            CurrentBrush()->SetColor(bkColor);
        canvas_->BrushCopy(Bounds(x, y, w, h), bitmap, Rect(0, 0, w, h), bitmap->GetTransparentColor());
        CurrentBrush()->SetStyle(style);
        return;
    }
    // The disabled look comes from the image list: the glyph is added with a mask, and Draw with
    // enabled = false paints the greyed image.
    TImageList images(nullptr, w, h);
    images.AddMasked(bitmap, bitmap->TransparentMode == tmFixed ? bitmap->GetTransparentColor() : clDefault);
    if (bkColor == clNone) {
        images.Draw(canvas_, x, y, 0, false);
        return;
    }
    // With a background colour, the greyed glyph is composed on an opaque bitmap filled with
    // bkColor. The whole w × h block is then copied, so the glyph's rectangle ends up opaque.
    TBitmap back;
    back.SetSize(w, h);
    back.GetCanvas()->GetBrush()->SetColor(bkColor);
    back.GetCanvas()->FillRect(Rect(0, 0, w, h));
    images.Draw(back.GetCanvas(), 0, 0, 0, false);
    canvas_->Draw(x, y, &back);
}

void TcxCanvas::RotateBitmap(TBitmap* bitmap, int rotation, bool mirror) {
    // Only rotations 0 to 3 are handled. Rotation 0 reaches the copy only with mirror set, and
    // then flips the bitmap vertically. Any other value, or an empty bitmap, leaves it unchanged.
    if (!bitmap || (rotation == 0 && !mirror)) return;
    const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
    if (w <= 0 || h <= 0 || rotation < 0 || rotation > 3) return;
    const bool turned = rotation == 1 || rotation == 2;
    const int dw = turned ? h : w;
    // The destination column and row of source pixel (x, y) are linear in x and y:
    // column = c0 + cx x + cy y, row = r0 + rx x + ry y.
    int c0 = 0, cx = 1, cy = 0, r0 = 0, rx = 0, ry = 1;
    switch (rotation) {
    case 0:
        r0 = h - 1, ry = -1;
        break; // vertical flip
    case 1:
        // Example for rotation 1 without mirror, w = 3 and h = 2, dw = 2: column = y and row = 2 -
        // x. Source (0, 0) goes to index 2·2 + 0 = 4, and source (2, 1) goes to index 0·2 + 1 = 1.
        cx = 0, cy = 1, r0 = mirror ? 0 : w - 1, rx = mirror ? 1 : -1, ry = 0;
        break; // or transpose
    case 2:
        c0 = h - 1, cx = 0, cy = -1, r0 = mirror ? w - 1 : 0, rx = mirror ? -1 : 1, ry = 0;
        break;
    case 3:
        c0 = w - 1, cx = -1, r0 = mirror ? 0 : h - 1, ry = mirror ? 1 : -1;
        break;
    }
    // Moving one pixel along a source row adds stepX to the destination index, and moving one row
    // adds stepY. In the example above, stepX = -2 and stepY = 1, with the first row starting at
    // index 4.
    const ptrdiff_t stepX = ptrdiff_t(rx) * dw + cx, stepY = ptrdiff_t(ry) * dw + cy;
    // The loop assumes 32-bit pixels, with every row directly after the previous one, from
    // ScanLine(0).
    const uint32_t* source = bitmap->ScanLine(0); // the rows follow each other
    std::vector<uint32_t> dest(size_t(w) * size_t(h));
    ptrdiff_t rowStart = ptrdiff_t(r0) * dw + c0;
    for (int y = 0; y < h; ++y, rowStart += stepY) {
        const uint32_t* in = source + ptrdiff_t(y) * w;
        ptrdiff_t at = rowStart;
        for (int x = 0; x < w; ++x, at += stepX)
            dest[size_t(at)] = in[x];
    }
    // Turned results swap width and height. All pixels are already in dest, so the old content
    // does not need to survive the resize.
    if (turned) {
        bitmap->SetHeight(0);
        bitmap->SetSize(h, w);
    }
    // dest holds w·h pixels, the same count in either shape, and is written back in row order.
    std::copy(dest.begin(), dest.end(), bitmap->ScanLine(0));
}

void TcxCanvas::StartPath() {
    // Between StartPath and FinishPath, GDI drawing calls are recorded into the context's path
    // instead of being drawn.
    if (HDC dc = DeviceContext()) BeginPath(dc);
}

void TcxCanvas::FinishPath() {
    if (HDC dc = DeviceContext()) EndPath(dc);
}

// ---- state stacks ----

void TcxCanvas::PushDC() {
    // SaveDC returns the level number that PopDC later passes to RestoreDC.
    if (HDC dc = DeviceContext()) savedDCs_.push_back(SaveDC(dc));
}

void TcxCanvas::PopDC() {
    // An empty stack makes PopDC a no-op.
    if (savedDCs_.empty()) return;
    const int level = savedDCs_.back();
    savedDCs_.pop_back();
    if (HDC dc = DeviceContext()) {
        // Restoring to a given level also discards any states saved after it.
        RestoreDC(dc, level);
        // The restored context holds the objects of the saved state: select the canvas's again.
        canvas_->Refresh();
    }
}

void TcxCanvas::PushState() {
    PushDC();
    // PushState also pushes a DC level, and PopState pops one. Any PushDC and PopDC calls made
    // between them must be balanced, or PopState restores the wrong level.
    TcxCanvasState state{std::make_unique<TFont>(), std::make_unique<TBrush>(), std::make_unique<TPen>()};
    state.Font->Assign(CurrentFont());
    state.Brush->Assign(CurrentBrush());
    state.Pen->Assign(CurrentPen());
    savedStates_.push_back(std::move(state));
}

void TcxCanvas::PopState() {
    if (savedStates_.empty()) return;
    TcxCanvasState& state = savedStates_.back();
    // The font, brush and pen are copied back before the DC level is popped.
    CurrentFont()->Assign(state.Font.get());
    CurrentBrush()->Assign(state.Brush.get());
    CurrentPen()->Assign(state.Pen.get());
    savedStates_.pop_back();
    PopDC();
}

// ---- clipping ----

int TcxCanvas::ClipExcludeRect(const TRect& r) {
    HDC dc = DeviceContext();
    // Returns the GDI region type from the call, or RGN_ERROR when there is no device context.
    return dc ? ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom) : RGN_ERROR;
}

int TcxCanvas::ClipIntersectRect(const TRect& r) {
    HDC dc = DeviceContext();
    return dc ? IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom) : RGN_ERROR;
}

bool TcxCanvas::RectIsVisible(const TRect& r) {
    HDC dc = DeviceContext();
    // With no device context, nothing counts as visible.
    return dc && RectVisible(dc, r);
}

TcxRegion* TcxCanvas::CopyClipRegion(bool considerOrigin) {
    auto* region = TcxRegion::CreateEmpty();
    HDC dc = DeviceContext();
    // GetClipRgn returns 1 only when a clip region is set. With no clip, an error, or no context,
    // the result is the rectangle (0, 0, 30000, 30000), which stands for an unclipped surface. The
    // caller owns the returned region.
    if (!dc || GetClipRgn(dc, region->GetHandle()) != 1) SetRectRgn(region->GetHandle(), 0, 0, 30000, 30000);
    if (considerOrigin) {
        TPoint origin;
        GetDeviceOrigin(origin);
        // GetClipRgn works in device coordinates. With device origin (-10, -5), a device clip of
        // (0, 0, 100, 50) becomes the logical region (10, 5, 110, 55).
        region->OffsetBy(-origin.X, -origin.Y);
    }
    return region;
}

void TcxCanvas::ApplyClipRegion(TcxRegion* region, TcxRegionOperation operation, bool destroyRegion,
                                bool considerOrigin) {
    // A null region does nothing.
    if (!region) return;
    if (operation != roSet) {
        // Any operation other than roSet combines with a copy of the current clip. CombineWith
        // deletes region when destroyRegion is set. The combined copy is then set and deleted by
        // the recursive call.
        TcxRegion* clip = CopyClipRegion(considerOrigin);
        clip->CombineWith(region, operation, destroyRegion);
        ApplyClipRegion(clip, roSet, true, considerOrigin);
        return;
    }
    TPoint origin;
    if (considerOrigin) {
        GetDeviceOrigin(origin);
        // Moves the region from logical to device coordinates, the reverse of CopyClipRegion.
        region->OffsetBy(origin.X, origin.Y);
    }
    if (HDC dc = DeviceContext()) SelectClipRgn(dc, region->GetHandle());
    // SelectClipRgn keeps its own copy of the region, so the region can be deleted, or shifted
    // back to logical coordinates, right after the call.
    if (destroyRegion)
        delete region;
    else if (considerOrigin)
        region->OffsetBy(-origin.X, -origin.Y);
}

// ---- screen canvas ----

void TScreenCanvas::CreateDeviceHandle() {
    // The screen DC is made on first use and reused until ReleaseDeviceHandle.
    if (!screenDC_) screenDC_ = CreateScreenDC();
    SetHandle(screenDC_);
}

void TScreenCanvas::ReleaseDeviceHandle() {
    if (!screenDC_) return;
    // The handle is detached from the canvas before the DC is deleted. A later CreateDeviceHandle
    // makes a new DC.
    SetHandle(nullptr);
    DeleteDC(screenDC_);
    screenDC_ = nullptr;
}

TcxScreenCanvas::TcxScreenCanvas()
    : TcxCanvas(new TScreenCanvas), screenCanvas_(static_cast<TScreenCanvas*>(GetCanvas())) {}

TcxScreenCanvas::~TcxScreenCanvas() = default;

namespace {
TcxScreenCanvas* screenCanvas = nullptr;
}

TcxScreenCanvas* ScreenCanvasInstance() {
    // Created on the first call. Later calls return the same object until FinalizeScreenCanvas.
    if (!screenCanvas) screenCanvas = new TcxScreenCanvas;
    return screenCanvas;
}

void FinalizeScreenCanvas() {
    // Clears the pointer, so a later ScreenCanvasInstance builds a new canvas. A second call
    // deletes null, which does nothing.
    delete screenCanvas;
    screenCanvas = nullptr;
}

} // namespace zorvy
