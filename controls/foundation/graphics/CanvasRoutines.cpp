// Device-context text routines and parent-background painting.
#include "controls/foundation/graphics/CanvasRoutines.h"

#include "platform/gdi/Drawing.h"
#include "platform/classlib/Controls.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Painting.h"
#include "platform/win/Styles.h"
#include "platform/win/Themes.h"
#include "platform/win/Windows.h"

namespace zorvy {

static std::string_view Head(const std::string& text, int length) {
    // A negative length means the whole text. substr clamps a longer length, so for "abcdef", 3
    // gives "abc" and 10 gives all six characters. The view refers to text and must not outlive
    // it.
    return length < 0 ? std::string_view(text) : std::string_view(text).substr(0, size_t(length));
}

int DrawTextToDC(HDC dc, const std::string& text, TRect& r, unsigned format, int length) {
    return DrawText(dc, Head(text, length), r, format);
}

bool TextOutToDC(HDC dc, const std::string& text, TPoint p, unsigned options, int length) {
    // No clipping rectangle is passed. The options are ExtTextOut's ETO_ flags.
    return ExtTextOut(dc, p.X, p.Y, options, nullptr, Head(text, length));
}

bool TextOutClippedToDC(HDC dc, const std::string& text, TPoint p, const TRect& clip, unsigned options,
                        int length) {
    return ExtTextOut(dc, p.X, p.Y, options, &clip, Head(text, length));
}

void MeasureTextOnDC(HDC dc, const std::string& text, TSize& size) {
    TRect r;
    // DT_CALCRECT only computes the rectangle without drawing. With DT_SINGLELINE, line breaks are
    // not honoured, so the height is that of one line.
    DrawText(dc, text, r, DT_CALCRECT | DT_SINGLELINE);
    size = {RectWidth(r), RectHeight(r)};
}

void InvalidateWindowArea(HWND wnd, const TRect& r, bool erase) {
    InvalidateRect(wnd, &r, erase);
}

bool FetchLogFont(HFONT font, LOGFONT& logFont) {
    // A null handle gives false without calling GetObject.
    return font && GetObject(font, logFont);
}

bool FetchBitmapInfo(HBITMAP bitmap, BITMAP& info) {
    return bitmap && GetObject(bitmap, info);
}

bool IsFarEastOrArabicText(uint8_t charset, const std::string& text) {
    // Only the first byte is tested: a text that starts with an ASCII byte counts as neither,
    // whatever follows.
    if (text.empty() || static_cast<unsigned char>(text[0]) < 0x80) return false;
    // DEFAULT_CHARSET is resolved to the system default before the comparison.
    if (charset == DEFAULT_CHARSET) charset = SystemDefaultFontCharset;
    return charset == GB2312_CHARSET || charset == CHINESEBIG5_CHARSET || charset == ARABIC_CHARSET;
}

void PaintParentBackground(TWinControl* control, TcxCanvas* canvas, const TRect& r) {
    TWinControl* parent = control->GetParent();
    // A double-buffered parent has its image painted directly, without trying the theme call.
    if (parent && parent->DoubleBuffered) {
        PaintParentImage(control, canvas, r, false);
        return;
    }
    // Without visual styles there is no parent-background call: paint the parent's image instead.
    if (GetThemeBinding().DrawThemeParentBackground(control->GetHandle(), canvas->DeviceContext(), &r) !=
        S_OK)
        PaintParentImage(control, canvas, r, false);
}

void PaintParentBackgroundOnTCanvas(TWinControl* control, TCanvas* canvas, const TRect& r) {
    // The wrapper exists only for this call.
    TcxCanvas cxCanvas(canvas);
    PaintParentBackground(control, &cxCanvas, r);
}

void PaintParentImageOnTCanvas(TWinControl* control, TCanvas* canvas, const TRect& r, bool includeSiblings) {
    TcxCanvas cxCanvas(canvas);
    PaintParentImage(control, &cxCanvas, r, includeSiblings);
}

namespace {

// Paints window (and, with siblings, the windows before control) into the canvas, its point
// (dx, dy) landing at the canvas's logical origin, clipped to r (window coordinates).
class TParentImagePainter {
  public:
    TParentImagePainter(TWinControl* control, TcxCanvas* canvas, bool includeSiblings)
        : control_(control), canvas_(canvas), includeSiblings_(includeSiblings) {}

    void Paint(TWinControl* window, int dx, int dy, TRect r) {
        // The scope guard pops the saved DC on every exit, including the early return for an empty
        // clip. This undoes the origin and clip changes below.
        canvas_->PushDC();
        TScopeGuard pop{[&] { canvas_->PopDC(); }};
        TPoint origin;
        canvas_->ReadWindowOrigin(origin);
        // Moving the window origin by (-dx, -dy) places the window's point (dx, dy) at the
        // canvas's logical origin.
        canvas_->WriteWindowOrigin({origin.X - dx, origin.Y - dy});
        canvas_->ApplyClipRegion(TcxRegion::CreateFromRect(r), roIntersect, true, true);
        std::unique_ptr<TcxRegion> clip(canvas_->CopyClipRegion(true));
        // Nothing of the window is visible within r, so no messages are sent.
        if (clip->IsEmptyRegion()) return;
        window->ControlState |= csPaintCopy;
        // Only windows other than the parent get their border painted here. This applies to
        // siblings during PaintChildren.
        if (window != control_->GetParent()) PaintBorder(window, r);
        HDC dc = canvas_->DeviceContext();
        canvas_->GetCanvas()->Lock();
        // The canvas's DC is passed in wParam, so the window erases and paints into it.
        // csPaintCopy stays set for both messages and for the children.
        window->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
        window->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
        canvas_->GetCanvas()->Unlock();
        // The children are painted last, on top of the window's own image.
        if (includeSiblings_) PaintChildren(window);
        window->ControlState &= ~unsigned(csPaintCopy);
    }

  private:
    void PaintBorder(TWinControl* window, TRect& r) {
        HWND hwnd = window->GetHandle();
        const uint32_t exStyle = GetWindowExStyle(hwnd);
        const uint32_t style = GetWindowStyle(hwnd);
        TRect bounds = Rect(0, 0, window->GetWidth(), window->GetHeight());
        HDC dc = canvas_->DeviceContext();
        // A client edge draws a two-pixel sunken edge and a plain border draws a flat one.
        // BF_ADJUST shrinks bounds to the area inside. A window with neither keeps its clip and
        // origin.
        if (exStyle & WS_EX_CLIENTEDGE)
            DrawEdge(dc, bounds, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        else if (style & WS_BORDER)
            DrawEdge(dc, bounds, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
        else
            return;
        // Painting is then clipped to the client area, and the origin moves so that client (0, 0)
        // lands at the inner top-left.
        canvas_->ClipIntersectRect(bounds);
        TPoint origin;
        canvas_->ReadWindowOrigin(origin);
        canvas_->WriteWindowOrigin({origin.X - bounds.Left, origin.Y - bounds.Top});
        r = bounds;
    }

    void PaintChildren(TWinControl* window) {
        for (int i = 0; i < window->GetControlCount(); ++i) {
            TControl* child = window->GetControl(i);
            // Only controls listed before control_ are painted, so control_ and those after it
            // stay out of the image. For a window that does not contain control_, every visible
            // windowed child is painted.
            if (child == control_) break;
            auto* windowed = dynamic_cast<TWinControl*>(child);
            if (!windowed || !windowed->GetVisible()) continue;
            Paint(windowed, windowed->GetLeft(), windowed->GetTop(),
                  Rect(0, 0, windowed->GetWidth(), windowed->GetHeight()));
        }
    }

    TWinControl* control_;
    TcxCanvas* canvas_;
    bool includeSiblings_;
};

} // namespace

void PaintParentImage(TWinControl* control, TcxCanvas* canvas, const TRect& r, bool includeSiblings) {
    TWinControl* parent = control->GetParent();
    if (!parent) return;
    TRect area = r;
    // r is moved into parent coordinates. For a control at (20, 30), r (0, 0, 10, 10) becomes area
    // (20, 30, 30, 40), and the window origin is then shifted by (20, 30).
    OffsetRect(area, control->GetLeft(), control->GetTop());
    // The parent's point under the control's (x, y) lands at the canvas's (x, y).
    TParentImagePainter(control, canvas, includeSiblings)
        .Paint(parent, -control->GetLeft(), -control->GetTop(), area);
}

} // namespace zorvy
