// The label's painting: the cached content, the background, rotation, depth layers, styles and the
// glyph-filled face.
#include "controls/editors/label/LabelViewInfo.h"

#include "controls/editors/checks/EditUtils.h"
#include "controls/editors/framework/EditPainting.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/graphics/Geometry.h"
#include "controls/foundation/lookandfeel/ThemeManager.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/Bitmap.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Colors.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeGuard.h"

#include <cmath>

namespace zorvy {

namespace {

// Paints the label for its view info. PaintLabel works out the content and text rectangles, draws
// through DrawLabel into a cached bitmap and copies that bitmap onto the target. DrawLabel fills
// the background (grid, parent image, the pixels already on the target, or a solid colour), finds
// a start point for rotated text, draws the depth layers and the raised, lowered or outline
// passes, and finishes with PaintFace, which can fill the text shape with the glyph. The cache is
// rebuilt when the control moves, when the background colour changes, when a transparent view info
// is shifted or repainted, or after InvalidateCache. PaintLabel stores sourceCanvas_ so that
// DrawLabel can copy the pixels beneath an in-place label.
constexpr double LabelPi = 3.1415926535897932385;

// Used to shrink the depth step to one pixel in its direction.
int Sign(int value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// A null edit counts as not painting a copy.
bool IsPaintCopy(TcxContainer* edit) {
    return edit && (edit->ControlState & csPaintCopy);
}

} // namespace

// Interpolates each RGB channel linearly, step i of n, and packs the result as red + green·256 +
// blue·65536. For example, from (0,0,0) to (200,100,0) with i = 1 and n = 4 it gives (50,25,0); at
// i = n it gives the target colour.
TColor BlendLabelColor(TColor from, TColor to, int i, int n) {
    const COLORREF a = ColorToRGB(from), b = ColorToRGB(to);
    auto channel = [&](int x, int y) { return static_cast<int>(std::trunc(double(i) * (y - x) / n + x)); };
    const int r = channel(GetRValue(a), GetRValue(b));
    const int g = channel(GetGValue(a), GetGValue(b));
    const int bl = channel(GetBValue(a), GetBValue(b));
    return static_cast<TColor>(r + g * 256 + bl * 65536);
}

TcxCustomLabelViewInfo::TcxCustomLabelViewInfo() : cache_(std::make_unique<TBitmap>()) {}

TcxCustomLabelViewInfo::~TcxCustomLabelViewInfo() = default;

// The cached image holds the old background, so it must be redrawn.
void TcxCustomLabelViewInfo::StoreBackgroundColor(TColor color) {
    TcxCustomTextEditViewInfo::StoreBackgroundColor(color);
    cacheInvalid_ = true;
}

// The focus rectangle moves with the rest of the view info. A transparent label shows what lies
// beneath it, which changes with position, so its cache is marked stale.
void TcxCustomLabelViewInfo::ShiftBy(int dx, int dy) {
    TcxCustomTextEditViewInfo::ShiftBy(dx, dy);
    OffsetRect(FocusRect, dx, dy);
    if (Transparent) cacheInvalid_ = true;
}

void TcxCustomLabelViewInfo::PaintTo(TcxCanvas* canvas) {
    PaintEditBackgroundAndButtons(canvas, this, false, 0);
    PaintLabel(canvas);
}

// Font changes made for rotation are undone by the guard on every return path.
void TcxCustomLabelViewInfo::PaintLabel(TcxCanvas* canvas) {
    LOGFONT savedFont;
    const bool fontSaved = ReadCanvasLogFont(canvas, savedFont);
    TScopeGuard restore{[&] {
        if (fontSaved) ApplyLogFontToCanvas(canvas, savedFont);
    }};
    TRect content = TextRect;
    TRect text = TextRect;
    // An in-place label keeps its text inside its margins. A bordered standalone label loses one
    // pixel on each side, which matches the 2 that MeasureContentSize adds.
    if (Inplace) {
        ShrinkRectByMargins(text, ContentMargins);
    } else if (EditBorderStyle != TcxEditBorderStyle::ebsNone) {
        ++text.Left;
        --text.Right;
    }
    sourceCanvas_ = canvas;
    // When a transparent standalone label is painted as a copy, it is drawn directly onto the
    // target, with the content rectangle as both the area and the source, and the cache is left
    // alone.
    if (!Inplace && Transparent && IsPaintCopy(Edit)) {
        DrawLabel(canvas, content, text, content);
        return;
    }
    if (!Inplace && NativeStyle) {
        if (HTHEME theme = GetThemeHandle(tokEdit))
            ThemeGetBackgroundContentRect(theme, canvas->DeviceContext(), 1, ThemeState, Bounds, content);
    }
    const bool moved = Left != lastLeft_ || Top != lastTop_;
    lastLeft_ = Left;
    lastTop_ = Top;
    const int width = NonNegativeRectWidth(content), height = NonNegativeRectHeight(content);
    // A transparent label is always redrawn because the pixels beneath it may have changed. The
    // text rectangle moves into cache coordinates; for example, with content at (5,3) and text at
    // (6,4) it becomes (1,1).
    if (moved || cacheInvalid_ || Transparent) {
        cache_->SetSize(width, height);
        OffsetRect(text, -content.Left, -content.Top);
        TcxCanvas cacheCanvas(cache_->GetCanvas());
        DrawLabel(&cacheCanvas, Rect(0, 0, width, height), text, content);
        cacheInvalid_ = false;
        ++cacheFills_;
    }
    BitBlt(canvas->DeviceContext(), content.Left, content.Top, width, height, cache_->GetCanvas()->GetHandle(), 0, 0,
           SRCCOPY);
}

void TcxCustomLabelViewInfo::DrawLabel(TcxCanvas* canvas, const TRect& area, const TRect& textRect,
                                       const TRect& source) {
    const int width = area.Width(), height = area.Height();
    // There are three ways to fill the background. The in-place background is drawn when that call
    // reports it. A transparent label that is not a focused in-place editor gets what lies beneath
    // it. Anything else gets a solid fill.
    if (DrawInplaceBackgroundAt(canvas, {source.Left, source.Top})) {
        // The grid drew the background.
    } else if (Transparent && (!Inplace || !Focused)) {
        if (Inplace) {
            // Copies the pixels already drawn on the source canvas under the content rectangle.
            BitBlt(canvas->DeviceContext(), area.Left, area.Top, width, height, sourceCanvas_->DeviceContext(),
                   source.Left, source.Top, SRCCOPY);
        } else if (!IsPaintCopy(Edit) && Edit) {
            // The parent's image in control coordinates lands at the area's origin.
            TPoint origin;
            canvas->ReadWindowOrigin(origin);
            // Moves the window origin so that the parent's image at the source position lands at
            // the area's origin. For example, with origin (0,0), source.Left 10 and area.Left 0,
            // the origin becomes (10,…). The origin is restored right after.
            canvas->WriteWindowOrigin({origin.X + source.Left - area.Left, origin.Y + source.Top - area.Top});
            PaintParentImage(Edit, canvas, Rect(source.Left, source.Top, source.Left + width, source.Top + height),
                             true);
            canvas->WriteWindowOrigin(origin);
        }
    } else {
        FillRectWithCachedBrush(canvas, area, BackgroundColor);
    }

    const bool trueType = PrepareRotatedFont(canvas->GetCanvas(), Font, Angle);
    // Only a TrueType font rotates, so any other font is drawn at angle 0. Rotated text is drawn
    // literally, so its accelerator characters are removed.
    const int a = trueType ? ((Angle % 360) + 360) % 360 : 0;
    const bool rotated = a != 0;
    std::string shown = Text;
    if (rotated && ShowAccelChar) shown = RemoveAccelChars(shown);

    // The start point that centres rotated text in the text rectangle less the effect extent.
    TPoint p{0, 0};
    if (rotated) {
        TRect inner = textRect;
        inner.Right -= EffectExtent.cx;
        inner.Bottom -= EffectExtent.cy;
        TRect measured = Rect(0, 0, 0, 0);
        DrawText(canvas->DeviceContext(), shown, measured, DT_CALCRECT | DT_NOPREFIX);
        const double w = measured.Width(), h = measured.Height();
        const double cx = (textRect.Left + inner.Right) / 2.0, cy = (textRect.Top + inner.Bottom) / 2.0;
        const double radians = a * LabelPi / 180.0;
        // Goes from the centre back by half the rotated text box. For example, a = 90 with w = 40,
        // h = 10 and centre (50,20) gives p = (50 − 0 − 5, 20 + 20 − 0) = (45,40).
        p.X = static_cast<int>(std::nearbyint(cx - w / 2 * std::cos(radians) - h / 2 * std::sin(radians)));
        p.Y = static_cast<int>(std::nearbyint(cy + w / 2 * std::sin(radians) - h / 2 * std::cos(radians)));
    }
    TPoint d{0, 0};
    const bool relief = LabelStyle == cxlsRaised || LabelStyle == cxlsLowered;
    const int fontSize = canvas->CurrentFont()->GetSize();
    const int s = relief ? (fontSize < 12 ? 1 : 2) : 0;
    const bool hasDepth = LabelEffect != cxleNormal && Depth != 0;
    // Right and bottom orientations start the text one extent plus the style offset further on and
    // step back towards the origin. The fun and extrude effects step one pixel at a time, so they
    // draw Depth layers; the shadow effect steps a whole extent and draws one.
    if (hasDepth) {
        d = {EffectExtent.cx, EffectExtent.cy};
        if (Orientation == cxoRight || Orientation == cxoRightTop || Orientation == cxoRightBottom) {
            p.X += s + EffectExtent.cx;
            d.X = -d.X;
        }
        if (Orientation == cxoBottom || Orientation == cxoLeftBottom || Orientation == cxoRightBottom) {
            p.Y += s + EffectExtent.cy;
            d.Y = -d.Y;
        }
        if (LabelEffect == cxleFun || LabelEffect == cxleExtrude) d = {Sign(d.X), Sign(d.Y)};
    }
    canvas->CurrentBrush()->SetStyle(bsClear);
    // Depth layers, from the far end of the depth towards the text.
    if (hasDepth && (d.X != 0 || d.Y != 0)) {
        const int n = d.X != 0 ? Depth / std::abs(d.X) : Depth / std::abs(d.Y);
        // Every non-fun layer uses the shadow colour. Fun layers go from the background colour at
        // the far end to the shadow colour right behind the text.
        if (LabelEffect != cxleFun) canvas->CurrentFont()->SetColor(ShadowedColor);
        for (int i = 1; i <= n; ++i) {
            if (LabelEffect == cxleFun) canvas->CurrentFont()->SetColor(BlendLabelColor(BackgroundColor, ShadowedColor, i, n));
            DrawTextAt(canvas, textRect, p, rotated, shown);
            p.X += d.X;
            p.Y += d.Y;
        }
    }
    // A backward step has already passed the start offset, so the style offset is taken off. For
    // example, cxoRight with depth 3, s = 1 and fun draws layers at x = 4, 3 and 2, ends at 1 and
    // returns to 0, which leaves the relief passes at 0 to 2.
    if (d.X < 0) p.X -= s;
    if (d.Y < 0) p.Y -= s;

    TFont* font = canvas->CurrentFont();
    switch (LabelStyle) {
    case cxlsRaised:
        // Raised: the highlight at the top left, the shadow two pixels further on only from 12
        // points up, and the face between them.
        font->SetColor(clBtnHighlight);
        DrawTextAt(canvas, textRect, p, rotated, shown);
        if (fontSize >= 12) {
            font->SetColor(clBtnShadow);
            DrawTextAt(canvas, textRect, {p.X + 2, p.Y + 2}, rotated, shown);
        }
        font->SetColor(TextColor);
        PaintFace(canvas, textRect, {p.X + 1, p.Y + 1}, rotated, trueType, false, shown);
        break;
    case cxlsLowered:
        // Lowered reverses the raised passes: the shadow at p and the highlight two pixels further
        // on.
        if (fontSize >= 12) {
            font->SetColor(clBtnShadow);
            DrawTextAt(canvas, textRect, p, rotated, shown);
        }
        font->SetColor(clBtnHighlight);
        DrawTextAt(canvas, textRect, {p.X + 2, p.Y + 2}, rotated, shown);
        font->SetColor(TextColor);
        PaintFace(canvas, textRect, {p.X + 1, p.Y + 1}, rotated, trueType, false, shown);
        break;
    case cxlsOutLine:
        font->SetColor(TextColor);
        // With TrueType, the plain text is held back; the face only shows a glyph fill, and the
        // text outline is then stroked at PenWidth. Without TrueType, the text is drawn plainly.
        // The pen width goes back to 1 afterwards.
        PaintFace(canvas, textRect, p, rotated, trueType, trueType, shown);
        if (trueType) {
            HDC dc = canvas->DeviceContext();
            BeginPath(dc);
            DrawTextAt(canvas, textRect, p, rotated, shown);
            EndPath(dc);
            canvas->CurrentPen()->SetColor(TextColor);
            canvas->CurrentPen()->SetWidth(PenWidth);
            StrokePath(canvas->DeviceContext());
            canvas->CurrentPen()->SetWidth(1);
        }
        break;
    default:
        font->SetColor(TextColor);
        PaintFace(canvas, textRect, p, rotated, trueType, false, shown);
        break;
    }
    canvas->CurrentBrush()->SetStyle(bsSolid);
}

void TcxCustomLabelViewInfo::DrawTextAt(TcxCanvas* canvas, const TRect& textRect, TPoint q, bool rotated,
                                        const std::string& text) {
    // Rotated text is drawn with ExtTextOut at the point itself, with no alignment or wrapping.
    // Its background mode and colour are set on the device context because this bypasses the
    // canvas's text painting.
    if (rotated) {
        SetBkMode(canvas->DeviceContext(), TRANSPARENT);
        SetTextColor(canvas->DeviceContext(), ColorToRGB(canvas->CurrentFont()->GetColor()));
        ExtTextOut(canvas->DeviceContext(), q.X, q.Y, 0, nullptr, text);
        return;
    }
    // Unrotated text uses q as an offset of the text rectangle, less the effect extent, and the
    // alignment places it. The ellipsis applies only in-place.
    TRect r = textRect;
    r.Right -= EffectExtent.cx;
    r.Bottom -= EffectExtent.cy;
    OffsetRect(r, q.X, q.Y);
    const int flags = BuildTextFlags(0, LabelAlignment.GetHorz(), LabelAlignment.GetVert(),
                                     Inplace && (PaintOptions & cxLabelEndEllipsisOption) != 0, WordWrap, 0, false, ShowAccelChar);
    canvas->PaintText(text, r, flags, true);
}

void TcxCustomLabelViewInfo::PaintFace(TcxCanvas* canvas, const TRect& textRect, TPoint at, bool rotated,
                                       bool trueType, bool suppressPlain, const std::string& text) {
    // Filling with the glyph needs a text path, so it only happens with a TrueType font and a
    // non-empty glyph. The path becomes the clip region, the glyph fills or tiles the rectangle,
    // and clipping is then removed.
    if (Glyph && !Glyph->Empty() && Glyph->GetWidth() > 0 && Glyph->GetHeight() > 0 && trueType) {
        HDC dc = canvas->DeviceContext();
        BeginPath(dc);
        DrawTextAt(canvas, textRect, at, rotated, text);
        EndPath(dc);
        SelectClipPath(dc, RGN_COPY);
        canvas->FillRectOrTile(textRect, Glyph);
        SelectClipRgn(dc, nullptr);
        return;
    }
    if (!suppressPlain) DrawTextAt(canvas, textRect, at, rotated, text);
}

} // namespace zorvy
