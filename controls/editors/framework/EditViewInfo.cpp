/*
 * Holds one editor's computed layout (bounds, border, buttons and colours) and paints it. Optional
 * handler callbacks replace a painting stage when they return true. A button is painted by
 * PaintAllButtons, then PaintButtonClipped, then PaintButton. PaintButton calls DrawButtonBorder,
 * which picks the style-specific border and yields background and content rects for
 * DrawButtonBackground and DrawButtonContent. AssignFrom copies state from an earlier view info,
 * and GetUpdateRegionAgainst and RepaintDifferencesInRect compare with it so only changed areas
 * are invalidated.
 */
#include "controls/editors/framework/EditViewInfo.h"

#include "controls/editors/framework/EditPainting.h"
#include "controls/foundation/containers/Container.h"
#include "controls/foundation/graphics/CanvasRoutines.h"
#include "controls/foundation/graphics/Region.h"
#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "controls/foundation/lookandfeel/ThemeManager.h"
#include "controls/foundation/painters/Office11Painter.h"
#include "controls/foundation/painters/StandardPainters.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// ---- buttons ----

void TcxCustomEditViewInfo::SetButtonCount(int count) {
    while (ButtonCount() > count) Buttons.pop_back();
    // Trims from the end and then appends, so surviving buttons keep their state.
    while (ButtonCount() < count)
        Buttons.emplace_back(CreateInstance<TcxEditButtonViewInfo>(GetButtonViewInfoClass()));
}

bool TcxCustomEditViewInfo::HasHotButton() const {
    for (const auto& button : Buttons)
        if (button->State == ebsHot) return true;
    return false;
}

bool TcxCustomEditViewInfo::IsPointOnButton(TPoint p) const {
    // p is in the parent's coordinates while button bounds are relative to Left/Top; for example,
    // p (105,20) with Left 100 and Top 10 tests (5,10).
    const TPoint local = Point(p.X - Left, p.Y - Top);
    for (const auto& button : Buttons)
        if (PtInRect(button->Bounds, local)) return true;
    return false;
}

bool TcxCustomEditViewInfo::NeedsHint(TcxCanvas* canvas, TPoint p, std::string& hintText) {
    // Starts from an empty text before delegating.
    hintText.clear();
    return NeedsHintInRect(canvas, p, TRect{}, hintText);
}

bool TcxCustomEditViewInfo::HasCustomBackgroundHandler() {
    // The handler is called with a null canvas as a probe; true means it takes over the
    // background.
    return DrawBackgroundHandler && DrawBackgroundHandler(this, nullptr);
}

bool TcxCustomEditViewInfo::HasCustomButtonDrawing(int index) {
    TRect background{}, content{};
    // The same null-canvas probe; any one handler answering true counts as custom drawing.
    return (DrawButtonBorderHandler && DrawButtonBorderHandler(this, nullptr, index, background, content)) ||
           (DrawButtonBackgroundHandler && DrawButtonBackgroundHandler(this, nullptr, TRect{}, index)) ||
           (DrawButtonHandler && DrawButtonHandler(this, nullptr, index));
}

// ---- background ----

TcxEditBackgroundKind TcxCustomEditViewInfo::GetBackgroundKind() const {
    // In place: custom if the handler takes over, otherwise none when transparent, otherwise
    // solid. Standalone: parent image when transparent, then solid for native style, else
    // container.
    if (Inplace) {
        if (DrawBackgroundHandler && DrawBackgroundHandler(const_cast<TcxCustomEditViewInfo*>(this), nullptr))
            return TcxEditBackgroundKind::bkCustom;
        return Transparent ? TcxEditBackgroundKind::bkNone : TcxEditBackgroundKind::bkSolid;
    }
    if (Transparent) return TcxEditBackgroundKind::bkParentImage;
    return NativeStyle ? TcxEditBackgroundKind::bkSolid : TcxEditBackgroundKind::bkContainer;
}

bool TcxCustomEditViewInfo::HasSeeThroughBackground() const {
    const TcxEditBackgroundKind kind = GetBackgroundKind();
    // Custom, none and parent image all let something other than a plain fill show through.
    return kind != TcxEditBackgroundKind::bkContainer && kind != TcxEditBackgroundKind::bkSolid;
}

void TcxCustomEditViewInfo::DrawEditBackground(TcxCanvas* canvas, const TRect& r, bool keepInner, const TRect& inner) {
    // The clip changes below are undone by PopDC, so they do not leak to later painting.
    canvas->PushDC();
    // Excluding inner keeps the text area from being painted over.
    if (!keepInner) canvas->ClipExcludeRect(inner);
    switch (GetBackgroundKind()) {
    case TcxEditBackgroundKind::bkCustom:
        // Clipped to r so the handler cannot paint outside the background.
        canvas->ClipIntersectRect(r);
        DrawBackgroundHandler(this, canvas);
        break;
    case TcxEditBackgroundKind::bkContainer:
        PaintEditBackgroundAndButtons(canvas, this, true, 0);
        break;
    case TcxEditBackgroundKind::bkNone:
        break;
    case TcxEditBackgroundKind::bkSolid:
        FillRectWithCachedBrush(canvas, r, BackgroundColor);
        break;
    case TcxEditBackgroundKind::bkParentImage:
        if (Edit) PaintParentImage(Edit, canvas, r, true);
        break;
    case TcxEditBackgroundKind::bkParentBackground:
        if (Edit) PaintParentBackground(Edit, canvas, r);
        break;
    }
    canvas->PopDC();
}

bool TcxCustomEditViewInfo::DrawInplaceBackground(TcxCanvas* canvas) {
    return Inplace && DrawBackgroundHandler && DrawBackgroundHandler(this, canvas);
}

bool TcxCustomEditViewInfo::DrawInplaceBackgroundAt(TcxCanvas* canvas, TPoint p) {
    TPoint origin;
    canvas->ReadWindowOrigin(origin);
    // Moves the origin by -p so handler drawing at (0,0) lands at p; the guard restores the origin
    // even on exception.
    canvas->WriteWindowOrigin(Point(origin.X - p.X, origin.Y - p.Y));
    TScopeGuard restore{[&] { canvas->WriteWindowOrigin(origin); }};
    return DrawInplaceBackground(canvas);
}

// ---- painting ----

void TcxCustomEditViewInfo::PaintTo(TcxCanvas* canvas) {
    // The handler paints first and the base painting goes over it.
    if (PaintHandler) PaintHandler(this, canvas);
    TcxContainerViewInfo::PaintTo(canvas);
}

void TcxCustomEditViewInfo::PaintFrameAndBackground(TcxCanvas* canvas) {
    PaintEditBackgroundAndButtons(canvas, this, true, 0);
}

void TcxCustomEditViewInfo::PaintAllButtons(TcxCanvas* canvas) {
    // A nested call during button painting, for example from a handler, returns at once; the guard
    // clears the flag even on exception.
    if (paintingButtons_) return;
    paintingButtons_ = true;
    TScopeGuard clear{[&] { paintingButtons_ = false; }};
    for (int i = 0; i < ButtonCount(); ++i) PaintButtonClipped(canvas, i);
}

void TcxCustomEditViewInfo::PaintButtonClipped(TcxCanvas* canvas, int index) {
    TcxEditButtonViewInfo* button = Button(index);
    // Copied before the empty check so the button always carries the current colour.
    button->BackgroundColor = BackgroundColor;
    if (IsRectEmpty(button->VisibleBounds)) return;
    const TRect& b = button->Bounds;
    // Clipping happens only when the button sticks out of BorderRect; for example, a button right
    // of 120 against a border right of 118 is clipped to VisibleBounds. Otherwise PushDC/PopDC is
    // skipped.
    const bool clip = b.Left < BorderRect.Left || b.Top < BorderRect.Top || b.Right > BorderRect.Right ||
                      b.Bottom > BorderRect.Bottom;
    if (clip) {
        canvas->PushDC();
        canvas->ClipIntersectRect(button->VisibleBounds);
    }
    TScopeGuard restore{[&] {
        if (clip) canvas->PopDC();
    }};
    // A handler returning true replaces default painting; the guard still pops the clip.
    if (DrawButtonHandler && DrawButtonHandler(this, canvas, index)) return;
    PaintButton(canvas, index);
}

void TcxCustomEditViewInfo::PaintButton(TcxCanvas* canvas, int index) {
    TcxEditButtonViewInfo* button = Button(index);
    // Defaults that the border routine may overwrite.
    TColor penColor = clBtnText, fillColor = clBtnFace;
    TRect background = button->Bounds, content{};
    // The border routine shrinks background and sets content; an empty result skips that stage.
    DrawButtonBorder(canvas, index, background, content, penColor, fillColor);
    if (!IsRectEmpty(background)) {
        if (!(DrawButtonBackgroundHandler && DrawButtonBackgroundHandler(this, canvas, background, index))) {
            // A nonzero NativeState selects themed drawing.
            if (button->NativeState != 0)
                DrawThemedButtonBackground(canvas, button, background);
            else
                DrawButtonBackground(canvas, button, background, fillColor);
        }
    }
    if (!IsRectEmpty(content)) DrawButtonContent(canvas, index, content, penColor, fillColor, false);
}

namespace {

// Whether the down arrow p (and, embossed, one pixel right and down) stays inside content.
bool ArrowFits(const TPoint (&p)[3], const TRect& content, bool embossed) {
    // An embossed arrow also draws a copy one pixel right and down, so q+1 must fit too. Right and
    // bottom are exclusive; for example, x 9 fits content right 10 plain, but not embossed.
    const int d = embossed ? 1 : 0;
    for (const TPoint& q : p)
        if (q.X < content.Left || q.Y < content.Top || q.X + d >= content.Right || q.Y + d >= content.Bottom)
            return false;
    return true;
}

bool GradientButtonBackground(const TcxEditButtonViewInfo* button) {
    // Gradient only for an Office11, gradient-enabled, opaque and enabled button.
    return button->ButtonStyle == btsOffice11 && button->GradientButtons && !button->Transparent &&
           button->State != ebsDisabled;
}

TColor ButtonFill(const TcxEditButtonViewInfo* button) {
    return button->Transparent ? button->BackgroundColor : clBtnFace;
}

void VerticalLine(TcxCanvas* canvas, int x, const TRect& r, TColor color) {
    // A one-pixel column at x spanning r's height.
    FillRectWithCachedBrush(canvas, Rect(x, r.Top, x + 1, r.Bottom), color);
}

} // namespace

void TcxCustomEditViewInfo::DrawButtonBorder(TcxCanvas* canvas, int index, TRect& backgroundRect, TRect& contentRect,
                                             TColor& penColor, TColor& fillColor) {
    TcxEditButtonViewInfo* button = Button(index);
    // Content starts equal to background, so a handler that returns true without setting it yields
    // the whole area.
    contentRect = backgroundRect;
    if (DrawButtonBorderHandler && DrawButtonBorderHandler(this, canvas, index, backgroundRect, contentRect)) return;
    if (button->NativeState != 0) {
        DrawThemedButtonBorder(canvas, button, backgroundRect, contentRect, penColor, fillColor);
        return;
    }
    if (SkinPainter) {
        // With a skin painter no border is drawn. The fill is the face colour when disabled,
        // otherwise the edit's colour, or the window colour with no edit.
        contentRect = backgroundRect;
        penColor = clBtnText;
        fillColor = button->State == ebsDisabled ? clBtnFace : Edit ? Edit->GetStyle()->GetColor() : clWindow;
        return;
    }
    TcxEditButtonStyle style = button->ButtonStyle;
    // Simple buttons draw as flat while pressed or hot.
    if (style == btsSimple && (button->State == ebsPressed || button->State == ebsHot)) style = btsFlat;
    switch (style) {
    case btsFlat:
        DrawFlatButtonBorder(canvas, button, backgroundRect, contentRect, penColor, fillColor);
        break;
    case btsSimple:
        DrawSimpleButtonBorder(canvas, button, backgroundRect, contentRect, penColor, fillColor);
        break;
    case btsHotFlat:
        DrawHotFlatButtonBorder(canvas, button, backgroundRect, contentRect, penColor, fillColor);
        break;
    case btsUltraFlat:
    case btsOffice11:
        // Ultra flat and Office11 share one routine; the flag switches colours.
        DrawUltraFlatButtonBorder(canvas, button, backgroundRect, contentRect, penColor, fillColor,
                                  style == btsOffice11);
        break;
    default:
        Draw3DButtonBorder(canvas, button, backgroundRect, contentRect, penColor, fillColor);
        break;
    }
}

void TcxCustomEditViewInfo::Draw3DButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                               TRect& contentRect, TColor& penColor, TColor& fillColor) {
    // Each frame call shrinks r by one pixel, so content ends two pixels in on every side. Pressed
    // gives a flat shadow-then-fill frame; otherwise two raised 3D frames.
    fillColor = ButtonFill(button);
    penColor = clBtnText;
    if (button->State == ebsPressed) {
        DrawFrameAndShrink(canvas, r, clBtnShadow);
        DrawFrameAndShrink(canvas, r, fillColor);
    } else {
        DrawFrame3DAndShrink(canvas, r, cl3DLight, cl3DDkShadow);
        DrawFrame3DAndShrink(canvas, r, clBtnHighlight, clBtnShadow);
    }
    contentRect = r;
}

void TcxCustomEditViewInfo::DrawFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                 TRect& contentRect, TColor&, TColor& fillColor) {
    fillColor = ButtonFill(button);
    // Fill-colour columns on both sides with a 3D frame between them; pressed swaps highlight and
    // shadow. Net content loses 2 px on each side horizontally and 1 px vertically.
    VerticalLine(canvas, r.Left, r, fillColor);
    ++r.Left;
    if (button->State == ebsPressed)
        DrawFrame3DAndShrink(canvas, r, clBtnShadow, clBtnHighlight);
    else
        DrawFrame3DAndShrink(canvas, r, clBtnHighlight, clBtnShadow);
    VerticalLine(canvas, r.Right - 1, r, fillColor);
    --r.Right;
    contentRect = r;
}

void TcxCustomEditViewInfo::DrawSimpleButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                   TRect& contentRect, TColor&, TColor& fillColor) {
    fillColor = ButtonFill(button);
    // The outer frame is painted in the background colour only when opaque, but r shrinks by one
    // pixel either way.
    if (!Transparent) canvas->FrameRectSides(r, button->BackgroundColor);
    InflateRect(r, -1, -1);
    VerticalLine(canvas, r.Left, r, fillColor);
    ++r.Left;
    VerticalLine(canvas, r.Right - 1, r, fillColor);
    --r.Right;
    contentRect = r;
}

void TcxCustomEditViewInfo::DrawHotFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                    TRect& contentRect, TColor& penColor, TColor& fillColor) {
    // Indexed by button state.
    static constexpr TColor Fills[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow};
    fillColor = button->Transparent ? button->BackgroundColor : Fills[button->State];
    switch (button->State) {
    case ebsPressed:
        penColor = clWindow;
        break;
    case ebsHot:
        penColor = button->Transparent ? clBtnShadow : clWindow;
        break;
    default:
        penColor = clBtnText;
        break;
    }
    // For left-aligned buttons the rightmost is the innermost, and vice versa.
    const bool innermost = button->LeftAlignment ? button->Rightmost : button->Leftmost;
    if (innermost) {
        DrawFrameAndShrink(canvas, r, clBtnShadow);
    } else {
        // The side towards the text takes the fill colour.
        const TcxBorders outer = button->LeftAlignment ? TcxBorders(cxBordersAll & ~cxBorder(bRight))
                                                       : TcxBorders(cxBordersAll & ~cxBorder(bLeft));
        // FrameRectSides does not shrink r, hence the InflateRect after it.
        canvas->FrameRectSides(r, clBtnShadow, 1, outer);
        canvas->FrameRectSides(r, fillColor, 1, button->LeftAlignment ? cxBorder(bRight) : cxBorder(bLeft));
        InflateRect(r, -1, -1);
    }
    VerticalLine(canvas, r.Left, r, fillColor);
    ++r.Left;
    VerticalLine(canvas, r.Right - 1, r, fillColor);
    --r.Right;
    contentRect = r;
}

TColor TcxCustomEditViewInfo::UltraFlatButtonFillColor(const TcxEditButtonViewInfo* button, bool office11) {
    // Checks in order: transparent, disabled, normal, then a hot or pressed colour.
    if (button->Transparent) return button->BackgroundColor;
    if (button->State == ebsDisabled) return clBtnFace;
    if (button->State == ebsNormal)
        return office11 ? TcxOffice11LookAndFeelPainter::Instance()->GetButtonFaceColor(cxbsNormal) : clBtnFace;
    return HotButtonColor(button->State == ebsPressed, office11);
}

void TcxCustomEditViewInfo::DrawUltraFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                      TRect& contentRect, TColor&, TColor& fillColor, bool office11) {
    const TColor active = ActiveBorderColor(office11);
    const bool hotOrPressed = button->State == ebsPressed || button->State == ebsHot;
    fillColor = UltraFlatButtonFillColor(button, office11);
    // Framed when not hot or pressed, when standalone with no border, or when in place with the
    // PaintOptions flag tested here clear.
    const bool framed = !hotOrPressed || (!Inplace && EditBorderStyle == TcxEditBorderStyle::ebsNone) || (Inplace && !(PaintOptions & 4));
    if (framed) {
        // Content is 2 px in horizontally and 1 px vertically.
        contentRect = Rect(r.Left + 2, r.Top + 1, r.Right - 2, r.Bottom - 1);
        // A frame in the fill colour around a plain fill is one fill of the whole button (a drop-down
        // button is painted in every grid cell).
        if (!hotOrPressed && !Transparent && FillsButtonBackgroundPlainly(button)) return;
        if (hotOrPressed)
            canvas->FrameRectSides(r, active);
        else if (!Transparent)
            canvas->FrameRectSides(r, fillColor);
        // The frame takes one pixel on every side of the background.
        InflateRect(r, -1, -1);
        return;
    }
    TRect background = r;
    // Separator lines are drawn only on sides that meet another button or lie off the edit border.
    // The background excludes drawn lines, while r loses one pixel on each side regardless.
    const bool leftLine = button->LeftAlignment ? !button->Leftmost : r.Left != BorderRect.Left;
    const bool rightLine = button->LeftAlignment ? r.Right != BorderRect.Right : !button->Rightmost;
    if (leftLine) {
        VerticalLine(canvas, r.Left, r, active);
        ++background.Left;
    }
    ++r.Left;
    if (rightLine) {
        VerticalLine(canvas, r.Right - 1, r, active);
        --background.Right;
    }
    --r.Right;
    contentRect = r;
    InflateRect(contentRect, -1, -1);
    // Hands the background rect back through r; content is one more pixel in on all sides.
    r = background;
}

void TcxCustomEditViewInfo::DrawThemedButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                   TRect& contentRect, TColor&, TColor&) {
    // When a custom handler answers for button 0, content is the whole rect. Combo buttons get
    // empty content, so PaintButton draws no content over the themed part. Otherwise the theme
    // supplies the content rect.
    if (HasCustomButtonDrawing(0)) {
        contentRect = r;
    } else if (button->ComboButton) {
        contentRect = {};
    } else {
        contentRect = r;
        if (HTHEME theme = GetThemeHandle(tokButton))
            ThemeGetBackgroundContentRect(theme, canvas->DeviceContext(), 1, button->NativeState, button->Bounds,
                                          contentRect);
    }
}

void TcxCustomEditViewInfo::DrawThemedButtonBackground(TcxCanvas* canvas, TcxEditButtonViewInfo* button,
                                                       const TRect& r) {
    // Combo buttons use the combo box theme class.
    if (HTHEME theme = GetThemeHandle(button->ComboButton ? tokComboBox : tokButton))
        ThemeDrawBackground(theme, canvas->DeviceContext(), 1, button->NativeState, r);
}

bool TcxCustomEditViewInfo::FillsButtonBackgroundPlainly(const TcxEditButtonViewInfo* button) const {
    // A plain fill lets the ultra-flat border skip its frame and leave one fill for the whole
    // button.
    return !DrawButtonBackgroundHandler && button->NativeState == 0 && !GradientButtonBackground(button);
}

void TcxCustomEditViewInfo::DrawButtonBackground(TcxCanvas* canvas, TcxEditButtonViewInfo* button, const TRect& r,
                                                 TColor fillColor) {
    if (GradientButtonBackground(button)) {
        const TOffice11Colors& colors = Office11Colors();
        COLORREF from = colors.Light, to = colors.Dark;
        if (button->State == ebsPressed) {
            from = colors.PressedLight;
            to = colors.PressedDark;
        } else if (button->State == ebsHot) {
            from = colors.HotLight;
            to = colors.HotDark;
        }
        // The gradient spans the full border height, clipped to r, so adjacent buttons line up;
        // normal state loses one pixel top and bottom.
        TRect span = Rect(r.Left, BorderRect.Top, r.Right, BorderRect.Bottom);
        if (button->State == ebsNormal) InflateRect(span, 0, -1);
        canvas->PushDC();
        canvas->ClipIntersectRect(r);
        FillGradientRect(canvas->DeviceContext(), span, static_cast<TColor>(from), static_cast<TColor>(to), false);
        canvas->PopDC();
        return;
    }
    FillRectWithCachedBrush(canvas, r, fillColor);
}

void TcxCustomEditViewInfo::DrawButtonContent(TcxCanvas* canvas, int index, const TRect& contentRect, TColor penColor,
                                              TColor, bool) {
    TcxEditButtonViewInfo* button = Button(index);
    const bool disabled = button->State == ebsDisabled;
    // Dots and arrows that fit their content need no clip region (region arithmetic allocates, per grid
    // cell).
    const int dot = contentRect.Width() > 11 ? 2 : 1;
    TRect arrow = contentRect;
    if (button->Kind == bkDown) {
        // The arrow box is widened to the whole button width, with an odd extra pixel going right;
        // for example, bounds 17 and content 13 give dw 4, so 2 px are added on each side. In
        // place, height is widened too, with an odd extra pixel going up.
        const int dw = button->Bounds.Width() - arrow.Width();
        arrow.Left -= dw / 2;
        arrow.Right += dw - dw / 2;
        if (button->Inplace) {
            const int dh = button->Bounds.Height() - arrow.Height();
            arrow.Top -= dh - dh / 2;
            arrow.Bottom += dh / 2;
        }
    }
    bool clip = true;
    if (button->Kind == bkEllipsis)
        clip = 3 * dot + 4 > contentRect.Width() || dot > contentRect.Height();
    TPoint arrowPoints[3];
    if (button->Kind == bkDown) {
        TcxCustomLookAndFeelPainter::ComputeArrowTriangle(arrow, arrowPoints, arDown, true);
        // Glyph and text kinds keep clip true and are always clipped to content.
        clip = !ArrowFits(arrowPoints, contentRect, disabled);
    }
    if (clip) {
        canvas->PushDC();
        canvas->ClipIntersectRect(contentRect);
    }
    TScopeGuard restore{[&] {
        if (clip) canvas->PopDC();
    }};
    // Draws once in place, or embossed (highlight one pixel right and down, shadow in place).
    auto embossed = [&](auto draw) {
        if (disabled) {
            draw(1, clBtnHighlight);
            draw(0, clBtnShadow);
        } else {
            draw(0, penColor);
        }
    };
    switch (button->Kind) {
    case bkEllipsis: {
        const int s = dot;
        // Centres the dot row and dot height in the content.
        const int x = contentRect.Left + (contentRect.Width() - (3 * s + 4)) / 2;
        const int y = contentRect.Top + (contentRect.Height() - s) / 2;
        embossed([&](int d, TColor color) {
            for (int dot = 0; dot < 3; ++dot) {
                const int left = x + dot * (s + 2) + d;
                FillRectWithCachedBrush(canvas, Rect(left, y + d, left + s, y + d + s), color);
            }
        });
        break;
    }
    case bkDown: {
        embossed([&](int d, TColor color) {
            // The in-place pass fills the precomputed triangle; the offset highlight pass uses the
            // standard painter on a shifted rect.
            if (d == 0) {
                TcxCustomLookAndFeelPainter::FillTriangle(canvas, arrowPoints, color);
                return;
            }
            TRect a = arrow;
            OffsetRect(a, d, d);
            TcxStandardLookAndFeelPainter::Instance()->DrawTriangleArrow(canvas, a, arDown, color);
        });
        break;
    }
    case bkGlyph:
        if (IsBitmapUsable(button->Glyph)) {
            // Centred, but max(0) pins an oversized glyph to the left/top edge, and the clip trims
            // the rest.
            const int x = contentRect.Left + std::max(0, (contentRect.Width() - button->Glyph->GetWidth()) / 2);
            const int y = contentRect.Top + std::max(0, (contentRect.Height() - button->Glyph->GetHeight()) / 2);
            PaintGlyphAt(canvas, x, y, nullptr, clNone, !disabled, button->Glyph);
        }
        break;
    case bkText: {
        if (Font) canvas->AssignFont(Font);
        PrepareTextFont(canvas->CurrentFont());
        canvas->CurrentBrush()->SetStyle(bsClear);
        TRect r = contentRect;
        // Inset one pixel horizontally, and vertically only when standalone, plus one more pixel
        // off the right.
        InflateRect(r, -1, Inplace ? 0 : -1);
        --r.Right;
        // Indexed by ContentAlignment in the order left, right, centre.
        static constexpr int Align[] = {ctfAlignLeft, ctfAlignRight, ctfAlignHCenter};
        const int flags = 0xA60 | Align[button->ContentAlignment];
        const bool hotFlatActive =
            button->ButtonStyle == btsHotFlat && (button->State == ebsPressed || button->State == ebsHot);
        // An active hot-flat button uses the border's pen colour; otherwise the button's own
        // colour, or the edit's TextColor for clDefault. Disabled text uses the emboss colours
        // instead.
        const TColor textColor =
            hotFlatActive ? penColor : button->TextColor == clDefault ? TextColor : button->TextColor;
        embossed([&](int d, TColor color) {
            TRect t = r;
            OffsetRect(t, d, d);
            canvas->CurrentFont()->SetColor(disabled ? color : textColor);
            canvas->PaintText(button->Caption, t, flags);
        });
        // Restores the solid brush that bsClear replaced for text.
        canvas->CurrentBrush()->SetStyle(bsSolid);
        break;
    }
    }
}

// ---- comparing ----

void TcxCustomEditViewInfo::AssignFrom(TcxContainerViewInfo* source) {
    // Edit fields are copied only from an edit view info; the base assignment runs in every case.
    if (auto* other = dynamic_cast<TcxCustomEditViewInfo*>(source)) {
        StoreBackgroundColor(other->BackgroundColor);
        BorderColor = other->BorderColor;
        EditBorderStyle = other->EditBorderStyle;
        ContainerState = other->ContainerState;
        ThemeState = other->ThemeState;
        // Counts are matched before each button copies its counterpart.
        SetButtonCount(other->ButtonCount());
        for (int i = 0; i < ButtonCount(); ++i) Button(i)->Assign(other->Button(i));
        PressedButton = other->PressedButton;
        HotButton = other->HotButton;
    }
    TcxContainerViewInfo::AssignFrom(source);
}

TcxRegion* TcxCustomEditViewInfo::GetUpdateRegionAgainst(TcxContainerViewInfo* previous) {
    TcxRegion* region = TcxContainerViewInfo::GetUpdateRegionAgainst(previous);
    auto* other = dynamic_cast<TcxCustomEditViewInfo*>(previous);
    // When border and button layout are comparable, only per-button differences are added;
    // otherwise the whole Bounds. A border colour change is ignored when there is no border.
    if (other && other->EditBorderStyle == EditBorderStyle &&
        (other->BorderColor == BorderColor || EditBorderStyle == TcxEditBorderStyle::ebsNone) && other->ButtonCount() == ButtonCount() &&
        other->ThemeState == ThemeState) {
        for (int i = 0; i < ButtonCount(); ++i) region->CombineWith(Button(i)->GetUpdateRegion(other->Button(i)), roAdd);
    } else if (!IsRectEmpty(Bounds)) {
        region->CombineWith(TcxRegion::CreateFromRect(Bounds), roAdd);
    }
    return region;
}

void TcxCustomEditViewInfo::ShiftBy(int dx, int dy) {
    TcxContainerViewInfo::ShiftBy(dx, dy);
    OffsetRect(InnerEditRect, dx, dy);
    OffsetRect(ShadowRect, dx, dy);
    // Both button rects move, so hit tests and clipping stay aligned.
    for (const auto& button : Buttons) {
        OffsetRect(button->Bounds, dx, dy);
        OffsetRect(button->VisibleBounds, dx, dy);
    }
}

bool TcxCustomEditViewInfo::RepaintDifferences(TWinControl* control, TcxCustomEditViewInfo* previous) {
    return RepaintDifferencesInRect(control, TRect{}, previous);
}

bool TcxCustomEditViewInfo::RepaintDifferencesInRect(TWinControl* control, const TRect& keep,
                                                     TcxCustomEditViewInfo* previous) {
    // Without a window handle nothing is invalidated and false is returned.
    if (!control->HandleAllocated()) return false;
    const HWND handle = control->GetHandle();
    TRect outer = Bounds;
    // Shifted by Left/Top into the control's coordinates.
    OffsetRect(outer, Left, Top);
    TRect client = ClientRect;
    OffsetRect(client, Left, Top);
    TRect keepClipped{};
    IntersectRect(keepClipped, keep, client);
    // Without a previous state, the whole frame except the kept area is invalidated; false is
    // still returned.
    if (!previous) {
        InvalidateFrameArea(handle, outer, keepClipped, EraseBackground);
        return false;
    }
    // A container state change counts only when this editor redraws on it.
    const bool changed = ThemeState != previous->ThemeState || BackgroundColor != previous->BackgroundColor ||
                         ButtonCount() != previous->ButtonCount() ||
                         (ContainerState != previous->ContainerState && RedrawsOnContainerStateChange());
    bool result = false;
    bool repaintFrame = true;
    TRect inner{};
    if (changed) {
        // A broad change invalidates all but the kept area; a border-only change invalidates
        // outside BorderRect; otherwise the frame is left alone.
        inner = keepClipped;
    } else if ((BorderColor != previous->BorderColor && EditBorderStyle != TcxEditBorderStyle::ebsNone) ||
               EditBorderStyle != previous->EditBorderStyle) {
        inner = BorderRect;
        OffsetRect(inner, Left, Top);
    } else {
        repaintFrame = false;
    }
    // outer != inner avoids invalidating an empty frame.
    if (repaintFrame && !IsRectEmpty(Bounds) && outer != inner) {
        InvalidateFrameArea(handle, outer, inner, previous->EraseBackground);
        result = true;
    }
    // Buttons are compared one by one only when the counts match; any repaint makes the result
    // true.
    if (ButtonCount() == previous->ButtonCount())
        for (int i = 0; i < ButtonCount(); ++i)
            if (Button(i)->RepaintIfChanged(handle, previous->Button(i), Point(Left, Top))) result = true;
    return result;
}

} // namespace zorvy
