/*
 * Wraps a device context that it does not own and draws on it with its own font, pen and brush.
 * Each drawing call gets the context from Prepare. Prepare asks CreateHandle for a context when
 * none is set. It selects the three objects only when they are marked stale, and sets the raster
 * mode and text and background colours on every call. A change to any of the three objects marks
 * the selection stale. Prepare saves the context's own objects at the first selection. Refresh
 * puts them back, and SetHandle and the destructor call Refresh before the context is swapped or
 * dropped. Drawing calls are wrapped in Changing and Changed, and those notices fire even when
 * there is no context.
 */
#include "platform/classlib/Canvas.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/classlib/Bitmap.h"

#include <vector>

namespace zorvy {

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
    // Each of the three objects reports a change here, so the next Prepare selects that object's
    // new handle instead of keeping the old one in the context.
    auto changed = [this](TObject*) { ObjectChanged(); };
    font_->OnChange = changed;
    pen_->OnChange = changed;
    brush_->OnChange = changed;
}

TCanvas::~TCanvas() {
    // Puts the saved objects back into the context before the canvas and its font, pen and brush
    // go away. The context is only detached, never released here.
    SetHandle(nullptr);
}

void TCanvas::ObjectChanged() {
    objectsValid_ = false;
}

void TCanvas::SetFont(TFont* font) {
    // Cells set the same font many times a paint: an equal font changes nothing the context holds,
    // so it raises no notice and leaves the objects selected.
    if (font && font != font_.get() && font_->SameAs(*font) && HoldsOwnObjects()) return;
    font_->Assign(font);
}

// Whether the context still holds this canvas's pen, brush and font, or they are to be selected anyway.
bool TCanvas::HoldsOwnObjects() const {
    // A selection is already pending, so Prepare will select the font anyway and skipping the
    // Assign loses nothing.
    if (!objectsValid_) return true;
    // Code drawing on the raw handle may have selected other objects. The shortcut holds only if
    // the context still has this canvas's three handles.
    return GetCurrentObject(dc_, OBJ_FONT) == font_->GetHandle() &&
           GetCurrentObject(dc_, OBJ_PEN) == pen_->GetHandle() &&
           GetCurrentObject(dc_, OBJ_BRUSH) == brush_->GetHandle();
}

HDC TCanvas::GetHandle() {
    // Code that draws on the handle directly sees the canvas's pen, brush, font and colours.
    return Prepare();
}

void TCanvas::Refresh() {
    // oldPen_ is set only by a selection, and all three saved handles are set together, so all
    // three are restored together.
    if (dc_ && oldPen_) {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        SelectObject(dc_, oldFont_);
    }
    // Clears the saved handles so the next Prepare records the originals of whatever context is
    // then attached.
    oldPen_ = oldBrush_ = oldFont_ = nullptr;
    objectsValid_ = false;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_) return;
    // The outgoing context gets its own objects back before the switch. Without this, it would
    // keep this canvas's objects selected.
    Refresh();
    dc_ = dc;
}

HDC TCanvas::Prepare() {
    // CreateHandle may attach a context through SetHandle or may leave none. With none, every
    // drawing call below draws nothing.
    if (!dc_) CreateHandle();
    HDC dc = dc_;
    if (!dc) return nullptr;
    if (!objectsValid_) {
        // Each kind by its own selector: cells change the brush or font several times a paint.
        HGDIOBJ p = SelectObject(dc, pen_->GetHandle());
        HGDIOBJ b = SelectObject(dc, brush_->GetHandle());
        HGDIOBJ f = SelectObject(dc, font_->GetHandle());
        // Only the first selection since the last Refresh saves what the context held. Later
        // reselections get back this canvas's older handles, which must not be restored.
        if (!oldPen_) oldPen_ = p, oldBrush_ = b, oldFont_ = f;
        objectsValid_ = true;
    }
    // These are context settings that objectsValid_ does not track, so they are applied on every
    // call.
    SetROP2(dc, pen_->Rop2());
    SetTextColor(dc, ColorToRGB(font_->GetColor()));
    SetBkColor(dc, ColorToRGB(brush_->GetColor()));
    SetBkMode(dc, brush_->GetStyle() == bsClear ? TRANSPARENT : OPAQUE);
    return dc;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

TPoint TCanvas::GetPenPos() {
    TPoint p;
    // GetHandle runs Prepare, so even this query may create a context and select the objects. With
    // no context, a default-constructed point is returned.
    if (HDC dc = GetHandle()) GetCurrentPositionEx(dc, p);
    return p;
}

TRect TCanvas::GetClipRect() {
    TRect r;
    if (HDC dc = GetHandle()) GetClipBox(dc, r);
    return r;
}

void TCanvas::FillRect(const TRect& r) {
    Changing();
    // Changing and Changed bracket the call even when Prepare returns no context, so observers
    // hear of every drawing request.
    if (HDC dc = Prepare()) zorvy::FillRect(dc, r, brush_->GetHandle());
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    Changing();
    if (HDC dc = Prepare()) zorvy::FrameRect(dc, r, brush_->GetHandle());
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Changing();
    if (HDC dc = Prepare()) zorvy::Rectangle(dc, left, top, right, bottom);
    Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ew, int eh) {
    Changing();
    if (HDC dc = Prepare()) zorvy::RoundRect(dc, left, top, right, bottom, ew, eh);
    Changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Changing();
    if (HDC dc = Prepare()) zorvy::Ellipse(dc, left, top, right, bottom);
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    Changing();
    if (HDC dc = Prepare()) zorvy::Polygon(dc, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    Changing();
    if (HDC dc = Prepare()) zorvy::Polyline(dc, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::PolyPolyline(std::span<const TPoint> points, std::span<const int> counts) {
    // With no counts, nothing is drawn and neither notice fires.
    if (counts.empty()) return;
    Changing();
    if (HDC dc = Prepare()) zorvy::PolyPolyline(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    // Only the current position moves, so no change notices are sent.
    if (HDC dc = Prepare()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    Changing();
    if (HDC dc = Prepare()) zorvy::LineTo(dc, x, y);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
    Changing();
    if (HDC dc = Prepare()) zorvy::DrawFocusRect(dc, r);
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    if (HDC dc = Prepare()) zorvy::TextOut(dc, x, y, text);
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    Changing();
    if (HDC dc = Prepare())
        ExtTextOut(dc, x, y, ETO_CLIPPED | (brush_->GetStyle() == bsClear ? 0u : ETO_OPAQUE), &r, text);
    Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
    TSize size;
    // Prepare selects the canvas font first, so the measurement uses that font.
    if (HDC dc = Prepare()) GetTextExtentPoint32(dc, text, size);
    return size;
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    // Draws at the graphic's own size, so nothing is stretched. A 16×16 graphic at (10, 20) goes
    // to Bounds(10, 20, 16, 16).
    StretchDraw(Bounds(x, y, graphic->GetWidth(), graphic->GetHeight()), graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    Changing();
    // The graphic draws back through this canvas, which is already prepared.
    if (Prepare()) graphic->Draw(this, r);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    if (!source) return;
    Changing();
    HDC dc = Prepare();
    // The source canvas is prepared as well, so its own objects are selected into its context.
    HDC src = source->GetHandle();
    if (dc && src)
        StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), src, sourceRect.Left, sourceRect.Top,
                   sourceRect.Width(), sourceRect.Height(), CopyMode);
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* source, const TRect& sourceRect, TColor color) {
    if (!source || source->Empty()) return;
    // Every pixel of the source is compared with this key as a COLORREF.
    const COLORREF key = ColorToRGB(color);
    HDC src = source->GetCanvas()->GetHandle();
    const bool sameSize = dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height();
    // Copies pixel by pixel, leaving out key pixels and pixels that cannot be read. This path
    // needs equal sizes because it maps pixels one to one.
    if (brush_->GetStyle() == bsClear && sameSize) {
        // A clear brush paints nothing: the key colour's pixels keep what lies below.
        HDC dc = Prepare();
        // When either context is missing, the method returns before Changing, so no notice fires.
        if (!dc || !src) return;
        Changing();
        for (int y = 0; y < sourceRect.Height(); ++y)
            for (int x = 0; x < sourceRect.Width(); ++x) {
                const COLORREF c = zorvy::GetPixel(src, sourceRect.Left + x, sourceRect.Top + y);
                if (c != key && c != CLR_INVALID) zorvy::SetPixel(dc, dest.Left + x, dest.Top + y, c);
            }
        Changed();
        return;
    }
    // Copy, then paint the brush wherever the source had the key colour.
    CopyRect(dest, source->GetCanvas(), sourceRect);
    HDC dc = Prepare();
    src = source->GetCanvas()->GetHandle();
    if (!dc || !src || !sameSize) return;
    Changing();
    for (int y = 0; y < sourceRect.Height(); ++y)
        for (int x = 0; x < sourceRect.Width(); ++x)
            if (zorvy::GetPixel(src, sourceRect.Left + x, sourceRect.Top + y) == key)
                zorvy::FillRect(dc, Bounds(dest.Left + x, dest.Top + y, 1, 1), brush_->GetHandle());
    Changed();
}

TColor TCanvas::GetPixel(int x, int y) {
    HDC dc = GetHandle();
    // The raw COLORREF is returned as a TColor. clNone means there is no context.
    return dc ? static_cast<TColor>(zorvy::GetPixel(dc, x, y)) : clNone;
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Changing();
    // The colour is turned into an RGB value by ColorToRGB before it is written.
    if (HDC dc = GetHandle()) zorvy::SetPixel(dc, x, y, ColorToRGB(color));
    Changed();
}

} // namespace zorvy
