/*
 * Draws the pieces of an edit control: arrows, polylines, glyphs and image-list images, plus
 * button theme parts, button widths and the frame and background around the buttons. It also picks
 * a look-and-feel painter and converts between text-row flags and canvas flags. The main path is
 * PaintEditBackgroundAndButtons. It decides whether buttons must be clipped out, lets the view
 * info paint a custom inplace background, and otherwise uses the native (themed) or classic
 * background painter. It paints the buttons last. Solid fills take their brushes from a cache
 * rather than creating one per call.
 */
#include "controls/editors/framework/EditPainting.h"

#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "controls/foundation/graphics/BrushCache.h"
#include "controls/foundation/lookandfeel/ThemeManager.h"
#include "controls/foundation/painters/Office11Painter.h"
#include "controls/foundation/painters/StandardPainters.h"
#include "controls/foundation/painters/WinXPPainter.h"
#include "controls/foundation/text/TextRows.h"
#include "platform/gdi/Drawing.h"
#include "platform/classlib/ImageList.h"
#include "platform/win/SystemInfo.h"

#include <array>

namespace zorvy {

namespace {

// Every solid fill in this file that does not already hold a brush goes through here, so the brush
// comes from the canvas brush cache.
void FillCached(TcxCanvas* canvas, const TRect& r, TColor color) {
    FillRect(canvas->DeviceContext(), r, SolidBrushFromCacheForCanvas(canvas, color));
}

// Left + right (or top + bottom) margins of a theme's content rectangle for 100 x 100.
TRect ThemeContentMargins(TThemedObjectKind kind) {
    const HTHEME theme = GetThemeHandle(kind);
    // With no theme handle the margins are all zero.
    if (!theme) return {};
    const TRect box = Rect(0, 0, 100, 100);
    TRect content = box;
    // content starts equal to box, so if the call leaves it unchanged the margins come out as
    // zero.
    ThemeGetBackgroundContentRect(theme, nullptr, 1, 1, box, content);
    // The result holds the four margins, not a rectangle; for example, a content rect of 3,2,97,98
    // gives Left 3, Top 2, Right 3, Bottom 2.
    return Rect(content.Left, content.Top, 100 - content.Right, 100 - content.Bottom);
}

// Combo buttons take their metrics from the combo-box theme class; every other button uses the
// push-button class.
TThemedObjectKind ButtonThemeKind(const TcxEditButtonViewInfo* button) {
    return button->ComboButton ? tokComboBox : tokButton;
}

} // namespace

// Draws one or two solid triangles, each built from size one-pixel rows, centred in content. For
// example, size 4 pointing down makes rows 7, 5, 3 and 1 pixels wide, in a box 7 wide and 4 high.
void PaintArrow(TcxCanvas* canvas, int size, const TRect& content, TColor color, bool offsetContent,
                bool doubleArrow, TcxArrowDir direction) {
    const int n = doubleArrow ? 2 : 1;
    const bool vertical = direction == arUp || direction == arDown;
    // The arrow's base is 2*size-1 pixels across its pointing axis; a double arrow doubles the
    // length along that axis.
    const int w = vertical ? 2 * size - 1 : n * size;
    const int h = vertical ? n * size : 2 * size - 1;
    int x = content.Left + (content.Width() - w) / 2;
    int y = content.Top + (content.Height() - h) / 2;
    // offsetContent shifts the whole arrow one pixel right and down.
    if (offsetContent) {
        ++x;
        ++y;
    }
    const HBRUSH brush = SolidBrushFromCacheForCanvas(canvas, color);
    const HDC dc = canvas->DeviceContext();
    for (int a = 0; a < n; ++a) {
        for (int i = 0; i < size; ++i) {
            switch (direction) {
            case arUp:
                // Row i spans 2*i+1 pixels centred on x+size-1, so the apex is the top row; the
                // other three directions mirror or transpose this.
                FillRect(dc, Rect(x + size - 1 - i, y + i, x + size + i, y + i + 1), brush);
                break;
            case arDown:
                FillRect(dc, Rect(x + i, y + i, x + 2 * size - 1 - i, y + i + 1), brush);
                break;
            case arLeft:
                FillRect(dc, Rect(x + i, y + size - 1 - i, x + i + 1, y + size + i), brush);
                break;
            case arRight:
                FillRect(dc, Rect(x + i, y + i, x + i + 1, y + 2 * size - 1 - i), brush);
                break;
            }
        }
        // The second arrow of a double arrow starts right where the first ends, along the pointing
        // axis.
        if (vertical)
            y += size;
        else
            x += size;
    }
}

// Derives an arrow box from the smaller side of available, with the base forced to an odd width so
// the apex has a centre pixel. Example: 16x20 gives m=16 and w=7, h=4; 10x10 gives w=4, raised to
// 5, and h=3. Left and right arrows swap the two values.
TSize LayoutArrowSize(TSize available, TcxArrowDir direction) {
    const int m = std::min(available.cx, available.cy);
    int w = (m - 1) / 2;
    if (w % 2 == 0) ++w;
    const int h = w / 2 + 1;
    return direction == arUp || direction == arDown ? Size(w, h) : Size(h, w);
}

void TraceRectSides(TcxCanvas* canvas, TRect& r, TcxBorders borders, TColor color) {
    // r's right and bottom are exclusive, so the lines are drawn on the last pixel inside r.
    const TRect w = Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
    auto line = [&](TPoint a, TPoint b) {
        const TPoint points[] = {a, b};
        PaintPolylineWithEndPoint(canvas, points, false, color);
    };
    // Each drawn side also pulls r in by one pixel on that side, leaving r as the area inside the
    // traced lines.
    if (borders & cxBorder(bLeft)) {
        line({w.Left, w.Top}, {w.Left, w.Bottom});
        ++r.Left;
    }
    if (borders & cxBorder(bRight)) {
        line({w.Right, w.Top}, {w.Right, w.Bottom});
        --r.Right;
    }
    if (borders & cxBorder(bTop)) {
        line({w.Left, w.Top}, {w.Right, w.Top});
        ++r.Top;
    }
    if (borders & cxBorder(bBottom)) {
        line({w.Left, w.Bottom}, {w.Right, w.Bottom});
        --r.Bottom;
    }
}

void PaintPolylineWithEndPoint(TcxCanvas* canvas, std::span<const TPoint> points, bool pixelMode, TColor color) {
    if (points.empty()) return;
    const TPoint last = points.back();
    // Pen path: the polyline is drawn with the pen set to color, then the final point is set as a
    // pixel so the end point is always covered.
    if (!pixelMode) {
        canvas->CurrentPen()->SetColor(color);
        canvas->PaintPolyline(points);
        canvas->PaintPixel(last.X, last.Y, color);
        return;
    }
    // Pixel path: each segment becomes a one-pixel-wide filled rect. A segment whose X values
    // differ is drawn as a row at a.Y, and the end point is filled separately after the loop.
    for (size_t i = 1; i < points.size(); ++i) {
        const TPoint a = points[i - 1], b = points[i];
        TRect r;
        if (a.X == b.X)
            r = a.Y <= b.Y ? Rect(a.X, a.Y, a.X + 1, b.Y) : Rect(a.X, a.Y + 1, a.X + 1, b.Y + 1);
        else
            r = a.X <= b.X ? Rect(a.X, a.Y, b.X, a.Y + 1) : Rect(a.X + 1, a.Y, b.X + 1, a.Y + 1);
        FillCached(canvas, r, color);
    }
    FillCached(canvas, Rect(last.X, last.Y, last.X + 1, last.Y + 1), color);
}

void PaintGlyphOnTCanvas(TCanvas* canvas, int x, int y, TBitmap* buffer, TColor background, bool enabled,
                         TBitmap* glyph) {
    // A null canvas or an empty glyph draws nothing.
    if (!canvas || !IsBitmapUsable(glyph)) return;
    const int w = glyph->GetWidth(), h = glyph->GetHeight();
    if (enabled) {
        // BrushCopy fills the glyph's transparent-colour pixels with the destination canvas brush.
        // That brush's style is saved here and restored after the copy.
        TBrush* brush = (buffer ? buffer->GetCanvas() : canvas)->GetBrush();
        const TBrushStyle style = brush->GetStyle();
        // With a buffer, or with clNone, the brush is made clear; otherwise it takes the
        // background colour.
        if (buffer || background == clNone)
            brush->SetStyle(bsClear);
        else
            brush->SetColor(background);
        if (buffer) {
            buffer->GetCanvas()->BrushCopy(Rect(0, 0, w, h), glyph, Rect(0, 0, w, h), glyph->GetTransparentColor());
            canvas->Draw(x, y, buffer);
        } else {
            canvas->BrushCopy(Bounds(x, y, w, h), glyph, Rect(0, 0, w, h), glyph->GetTransparentColor());
        }
        brush->SetStyle(style);
        return;
    }
    // The disabled path draws through a one-image list with enabled set to false, so the list
    // renders the disabled look.
    TImageList images(nullptr, w, h);
    // The mask uses the glyph's fixed transparent colour when it has one; otherwise clDefault.
    images.AddMasked(glyph, glyph->TransparentMode == tmFixed ? glyph->GetTransparentColor() : clDefault);
    if (buffer) {
        images.Draw(buffer->GetCanvas(), 0, 0, 0, false);
        canvas->Draw(x, y, buffer);
    } else if (background != clNone) {
        TBitmap back;
        back.SetSize(w, h);
        FillRect(back.GetCanvas()->GetHandle(), Rect(0, 0, w, h), SolidBrushFromCacheForTCanvas(back.GetCanvas(), background));
        images.Draw(back.GetCanvas(), 0, 0, 0, false);
        canvas->Draw(x, y, &back);
    } else {
        images.Draw(canvas, x, y, 0, false);
    }
}

void PaintGlyphAt(TcxCanvas* canvas, int x, int y, TBitmap* buffer, TColor background, bool enabled,
                  TBitmap* glyph) {
    // Delegates to the wrapped TCanvas.
    PaintGlyphOnTCanvas(canvas->GetCanvas(), x, y, buffer, background, enabled, glyph);
}

void PaintImageListImageAt(TcxCanvas* canvas, TCustomImageList* images, int index, TBitmap* buffer, bool enabled,
                           TColor background, const TRect& r) {
    // A null or zero-sized list, or an index outside 0..count-1, draws nothing.
    if (!ImageListHasSize(images) || index < 0 || index >= images->GetCount()) return;
    TBitmap temporary;
    TBitmap* target = buffer;
    // Without a buffer, a temporary bitmap of the list's image size is filled with background
    // first. Either way, the image is drawn at the bitmap's origin and then placed at r's top-left
    // corner.
    if (!target) {
        const int w = images->GetWidth(), h = images->GetHeight();
        temporary.SetSize(w, h);
        FillRect(temporary.GetCanvas()->GetHandle(), Rect(0, 0, w, h),
                 SolidBrushFromCacheForTCanvas(temporary.GetCanvas(), background));
        target = &temporary;
    }
    images->Draw(target->GetCanvas(), 0, 0, index, enabled);
    canvas->DrawGraphicAt(r.Left, r.Top, target);
}

TcxLookAndFeelPainterClass PainterClassForKind(bool nativeStyle, TcxLookAndFeelKind kind) {
    // Native style wins only when themes are usable; otherwise the kind decides, and any kind not
    // listed gets the ultra-flat painter.
    if (nativeStyle && CanUseThemesFor(0)) return TcxWinXPLookAndFeelPainter::Instance();
    switch (kind) {
    case lfFlat:
        return TcxFlatLookAndFeelPainter::Instance();
    case lfStandard:
        return TcxStandardLookAndFeelPainter::Instance();
    case lfOffice11:
        return TcxOffice11LookAndFeelPainter::Instance();
    default:
        return TcxUltraFlatLookAndFeelPainter::Instance();
    }
}

bool IsBitmapUsable(const TBitmap* bitmap) {
    // A bitmap counts as usable only if it exists, is not empty and has nonzero width and height.
    return bitmap && !bitmap->Empty() && bitmap->GetWidth() != 0 && bitmap->GetHeight() != 0;
}

bool ImageListHasSize(const TCustomImageList* images) {
    return images && images->GetWidth() > 0 && images->GetHeight() > 0;
}

void ResolveButtonThemePart(TcxEditButtonViewInfo* button) {
    const HTHEME theme = button->NativeStyle ? GetThemeHandle(ButtonThemeKind(button)) : HTHEME(0);
    // Without native style or a theme handle, part and state are zero and the button is treated as
    // opaque.
    if (!theme) {
        button->NativePart = 0;
        button->NativePartiallyTransparent = false;
        button->NativeState = 0;
        return;
    }
    static constexpr int ThemeStates[] = {4, 1, 3, 2}; // disabled, normal, pressed, hot
    button->NativePart = 1;
    // State is used directly as the index, so it must be 0..3.
    button->NativeState = ThemeStates[button->State];
    // This result later decides whether background fills must keep off the buttons (see
    // PaintEditBackgroundAndButtons).
    button->NativePartiallyTransparent = ThemeIsBackgroundPartiallyTransparent(theme, 1, button->NativeState);
}

int EditButtonContentMargins(TcxEditButtonViewInfo* button) {
    // Classic buttons reserve a fixed 4 pixels; themed buttons use their theme's left plus right
    // content margins.
    if (!button->NativeStyle) return 4;
    const TRect m = ThemeContentMargins(ButtonThemeKind(button));
    return m.Left + m.Right;
}

int EditButtonWidth(TcxCanvas* canvas, TcxEditButtonViewInfo* button) {
    // NativeStyle is turned off in place when the theme cannot be used, so the margin lookup on
    // the next line already sees the classic look.
    if (button->NativeStyle) button->NativeStyle = CanUseNativeTheme(true, ButtonThemeKind(button));
    const int margins = EditButtonContentMargins(button);
    // An explicit width is honoured but never narrower than the margins.
    if (button->Width > 0) return std::max(button->Width, margins);
    if (button->Kind == bkGlyph && IsBitmapUsable(button->Glyph)) return button->Glyph->GetWidth() + margins;
    // Other buttons default to the height of a horizontal scroll bar.
    const int scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    if (button->Kind == bkText)
        return std::max(scrollHeight, margins + canvas->MeasureTextWidth(button->VisibleCaption) + 3);
    return scrollHeight;
}

int EditButtonContentTopOffset(TcxCanvas*, TcxEditButtonStyle style, bool nativeLook) {
    if (nativeLook) {
        // The themed offset is the push-button theme's top plus bottom margins.
        const TRect m = ThemeContentMargins(tokButton);
        return m.Top + m.Bottom;
    }
    static constexpr int Offsets[] = {0, 4, 2, 2, 2, 2, 2};
    // style indexes this table directly, so it must be 0..6.
    return Offsets[style];
}

void FillRectWithCachedBrush(TcxCanvas* canvas, const TRect& r, TColor color) {
    FillCached(canvas, r, color);
}

void FillRectOnDC(HDC dc, const TRect& r, HBRUSH brush) {
    FillRect(dc, r, brush);
}

namespace {
// Each pair links a text-row flag with its canvas flag. The two conversions below walk the table
// in opposite directions, and bits not listed are dropped.
constexpr int FlagPairs[][2] = {{trfCenterHorz, ctfAlignHCenter}, {trfRight, ctfAlignRight},
                                {trfCenterVert, ctfAlignVCenter}, {trfBottom, ctfAlignBottom},
                                {trfSingleLine, ctfSingleLine},   {trfWordBreak, ctfWordBreak}};
} // namespace

int TextRowFlagsToCanvasFlags(int flags) {
    // For example, trfRight | trfWordBreak converts to ctfAlignRight | ctfWordBreak.
    int result = 0;
    for (const auto& pair : FlagPairs)
        if (flags & pair[0]) result |= pair[1];
    return result;
}

int CanvasFlagsToTextRowFlags(int flags) {
    int result = 0;
    for (const auto& pair : FlagPairs)
        if (flags & pair[1]) result |= pair[0];
    return result;
}

TColor HotTrackSystemColor() {
    // Every display this program runs on has the hot-light system colour.
    return clHotLight;
}

int InnerEditHeightCorrection(const TcxCustomEditProperties* properties, bool isInplace) {
    // The correction is 1 only for inplace editors that have at least one button.
    return isInplace && properties->GetButtons()->GetCount() > 0 ? 1 : 0;
}

TColor ActiveBorderColor(bool office11) {
    return office11 ? Office11HighlightBorderColor() : clHighlight;
}

TColor HotButtonColor(bool pressed, bool office11) {
    // Office11 uses its painter's hot or pressed face colour; every other look uses the ultra-flat
    // painter's.
    TcxLookAndFeelPainterClass painter = office11 ? static_cast<TcxLookAndFeelPainterClass>(
                                                        TcxOffice11LookAndFeelPainter::Instance())
                                                  : TcxUltraFlatLookAndFeelPainter::Instance();
    return painter->GetButtonFaceColor(pressed ? cxbsPressed : cxbsHot);
}

bool EditDrawsShadow(TcxCustomEditViewData* viewData) {
    TcxCustomEditStyle* style = viewData->GetEditStyle();
    // A shadow is drawn only when the style asks for one and the look is not themed.
    return style->GetShadow() && !viewData->IsThemedLookAndFeel(style->GetLookAndFeel());
}

void ApplyLogFontToCanvas(TcxCanvas* canvas, const LOGFONT& font) {
    const HFONT handle = CreateFontIndirect(font);
    canvas->CurrentFont()->SetHandle(handle); // takes the settings, not the handle
    // The font has copied the settings, so the temporary handle is deleted right away.
    DeleteObject(handle);
}

bool ReadCanvasLogFont(TcxCanvas* canvas, LOGFONT& font) {
    // True when GetObject copies a nonzero number of bytes.
    return GetObject(canvas->CurrentFont()->GetHandle(), font);
}

// ---- background, border and buttons ----

namespace {

void PaintNativeBackground(TcxCanvas* canvas, TcxCustomEditViewInfo* vi, bool fillContent, int mode) {
    // Inplace or borderless editors get no themed frame, only a plain fill unless they are
    // transparent.
    if (vi->Inplace || vi->EditBorderStyle == TcxEditBorderStyle::ebsNone) {
        if (!vi->Transparent) FillCached(canvas, vi->Bounds, vi->BackgroundColor);
        return;
    }
    TRect content = vi->Bounds;
    const HTHEME theme = GetThemeHandle(tokEdit);
    // mode picks the content rect kept out of the themed frame. 0 uses the theme's own content
    // rect. 1 insets the bounds by 3 and ends at the client rect's right edge minus one. Any other
    // value uses the client rect.
    switch (mode) {
    case 0:
        if (theme) ThemeGetBackgroundContentRect(theme, canvas->DeviceContext(), 1, vi->ThemeState, vi->Bounds, content);
        break;
    case 1:
        InflateRect(content, -3, -3);
        content.Right = vi->ClientRect.Right - 1;
        break;
    default:
        content = vi->ClientRect;
        break;
    }
    // Clipping out the content limits the themed background to the frame; PushDC and PopDC restore
    // the clip afterwards.
    canvas->PushDC();
    canvas->ClipExcludeRect(content);
    if (theme) ThemeDrawBackground(theme, canvas->DeviceContext(), 1, vi->ThemeState, vi->Bounds);
    canvas->PopDC();
    if (vi->Transparent) return;
    // When the content is not filled, the ring between content and BorderRect is filled, with the
    // larger of the two rectangles passed first.
    if (!fillContent && mode != 2) {
        if (content.Width() >= vi->BorderRect.Width())
            FillFrameArea(canvas, content, vi->BorderRect, vi->BackgroundColor);
        else
            FillFrameArea(canvas, vi->BorderRect, content, vi->BackgroundColor);
        content = vi->BorderRect;
    }
    if (fillContent) FillCached(canvas, content, vi->BackgroundColor);
}

// Fills r less the buttons' bounds without touching the clip region (region arithmetic allocates,
// and every grid cell comes here). False when the pieces do not fit the fixed store.
bool FillAroundButtons(TcxCanvas* canvas, const TRect& r, TColor color, const TcxCustomEditViewInfo* vi) {
    // Subtracts each button from every piece it overlaps, keeping up to four leftovers: above,
    // below, left and right of the overlap. Example: r 0,0,100,20 minus a button at 80,0,100,20
    // leaves only 0,0,80,20.
    constexpr int MaxPieces = 32;
    std::array<TRect, MaxPieces> pieces;
    // An empty r starts with no pieces, so nothing is filled.
    int count = IsRectEmpty(r) ? 0 : 1;
    pieces[0] = r;
    for (const auto& button : vi->Buttons) {
        const TRect& b = button->Bounds;
        if (IsRectEmpty(b)) continue;
        std::array<TRect, MaxPieces> next;
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const TRect& p = pieces[i];
            TRect overlap;
            if (!IntersectRect(overlap, p, b)) {
                // Running out of room returns false, and the caller falls back to clipping.
                if (n == MaxPieces) return false;
                next[n++] = p;
                continue;
            }
            const TRect parts[] = {Rect(p.Left, p.Top, p.Right, overlap.Top),
                                   Rect(p.Left, overlap.Bottom, p.Right, p.Bottom),
                                   Rect(p.Left, overlap.Top, overlap.Left, overlap.Bottom),
                                   Rect(overlap.Right, overlap.Top, p.Right, overlap.Bottom)};
            for (const TRect& part : parts) {
                if (IsRectEmpty(part)) continue;
                if (n == MaxPieces) return false;
                next[n++] = part;
            }
        }
        // The leftovers of this button become the input for the next one.
        pieces = next;
        count = n;
    }
    FillRects(canvas->DeviceContext(), pieces.data(), count, SolidBrushFromCacheForCanvas(canvas, color));
    return true;
}

void FillBackground(TcxCanvas* canvas, const TRect& r, TColor color, const TcxCustomEditViewInfo* vi, bool avoidButtons) {
    // The piece-based fill is tried first; only if it overflows are the buttons clipped out around
    // a single fill.
    if (avoidButtons && FillAroundButtons(canvas, r, color, vi)) return;
    if (avoidButtons) {
        canvas->PushDC();
        for (const auto& button : vi->Buttons) canvas->ClipExcludeRect(button->Bounds);
    }
    FillCached(canvas, r, color);
    if (avoidButtons) canvas->PopDC();
}

void PaintClassicBackground(TcxCanvas* canvas, TcxCustomEditViewInfo* vi, bool fillContent, bool avoidButtons) {
    // The frame width is 1 pixel with a skin painter; otherwise it comes from the border style.
    const int w = vi->SkinPainter ? 1 : ContainerBorderWidth(TcxContainerBorderStyle(vi->EditBorderStyle));
    // BorderRect is grown by w on the left and top. The right and bottom grow only where those
    // edges exist, so the shadow follows the visible frame. The remaining sides are added after
    // the shadow.
    TRect r = vi->BorderRect;
    r.Left -= w;
    r.Top -= w;
    if (vi->Edges & cxBorder(bRight)) r.Right += w;
    if (vi->Edges & cxBorder(bBottom)) r.Bottom += w;
    if (vi->Shadow) PaintDropShadow(canvas, r);
    if (!(vi->Edges & cxBorder(bRight))) r.Right += w;
    if (!(vi->Edges & cxBorder(bBottom))) r.Bottom += w;
    // None, ultra-flat and Office11 borders get a frame only from a skin painter. Flat and 3D
    // borders draw a 3D edge, then an inner line one pixel in.
    switch (vi->EditBorderStyle) {
    case TcxEditBorderStyle::ebsNone:
    case TcxEditBorderStyle::ebsUltraFlat:
    case TcxEditBorderStyle::ebsOffice11:
        if (vi->SkinPainter && vi->EditBorderStyle != TcxEditBorderStyle::ebsNone) canvas->FrameRectSides(r, vi->BorderColor, w);
        break;
    case TcxEditBorderStyle::ebsSingle:
    case TcxEditBorderStyle::ebsThick:
        canvas->FrameRectSides(r, vi->BorderColor, w);
        break;
    case TcxEditBorderStyle::ebsFlat:
        canvas->PaintEdge3D(r, true, true, vi->Edges);
        InflateRect(r, -1, -1);
        canvas->FrameRectSides(r, clBtnFace);
        break;
    case TcxEditBorderStyle::ebs3D:
        canvas->PaintEdge3D(r, true, true, vi->Edges);
        InflateRect(r, -1, -1);
        canvas->PaintBorders(r, cl3DDkShadow, cl3DLight, vi->Edges);
        break;
    }
    // Inplace editors fill their whole Bounds. When content is not filled but offsets exist, only
    // the gap between Bounds and BorderRect is filled. Standalone editors fill just BorderRect.
    if (vi->Inplace) {
        if (vi->Transparent) return;
        if (fillContent)
            FillBackground(canvas, vi->Bounds, vi->BackgroundColor, vi, avoidButtons);
        else if (vi->HasContentOffsets)
            FillFrameArea(canvas, vi->Bounds, vi->BorderRect, vi->BackgroundColor);
    } else if (fillContent && !vi->Transparent) {
        FillBackground(canvas, vi->BorderRect, vi->BackgroundColor, vi, avoidButtons);
    }
}

} // namespace

void PaintEditBackgroundAndButtons(TcxCanvas* canvas, TcxCustomEditViewInfo* viewInfo, bool fillContent, int mode) {
    // Only the first button's transparency is checked; fills avoid the buttons when that button is
    // opaque.
    const bool avoidButtons = viewInfo->ButtonCount() > 0 && !viewInfo->Button(0)->NativePartiallyTransparent;
    // The classic look's frame and shadow lie outside the buttons, so only its fills need to keep
    // off them; a custom or themed background is clipped.
    const bool clip = avoidButtons && (viewInfo->NativeStyle || (viewInfo->Inplace && viewInfo->DrawBackgroundHandler));
    if (clip) {
        canvas->PushDC();
        for (const auto& button : viewInfo->Buttons) canvas->ClipExcludeRect(button->Bounds);
    }
    // A custom inplace background that reports it has painted replaces both built-in background
    // painters.
    if (!viewInfo->DrawInplaceBackground(canvas)) {
        if (viewInfo->NativeStyle)
            PaintNativeBackground(canvas, viewInfo, fillContent, mode);
        else
            PaintClassicBackground(canvas, viewInfo, fillContent, avoidButtons);
    }
    if (clip) canvas->PopDC();
    // Buttons are painted after the clip is restored, on top of the finished background.
    viewInfo->PaintAllButtons(canvas);
}

} // namespace zorvy
