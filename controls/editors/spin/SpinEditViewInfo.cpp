// The spin buttons' layout and arrows.
#include "controls/editors/spin/SpinEditViewInfo.h"

#include "controls/editors/framework/EditPainting.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/painters/Office11Painter.h"

namespace zorvy {

// ---- view info ----

void TcxSpinEditViewInfo::AssignFrom(TcxContainerViewInfo* source) {
    // The base copies the text editor's view state first; the spin fields are copied only when the
    // source is also a spin view info, and otherwise they keep their current values.
    TcxCustomTextEditViewInfo::AssignFrom(source);
    if (auto* other = dynamic_cast<TcxSpinEditViewInfo*>(source)) {
        ArrowExtent = other->ArrowExtent;
        SpinButtonsPosition = other->SpinButtonsPosition;
        SeparatorLine[0] = other->SeparatorLine[0];
        SeparatorLine[1] = other->SeparatorLine[1];
    }
}

namespace {

// The frame of a hot-flat spin button: the sides drawn in the shadow colour, the others in the face
// colour, so that a neighbour's shadow side is not doubled.
constexpr TcxBorders HotFlatShadowSides[] = {
    TcxBorders(cxBorder(bLeft) | cxBorder(bTop) | cxBorder(bBottom)),
    cxBordersAll,
    TcxBorders(cxBorder(bTop) | cxBorder(bRight) | cxBorder(bBottom)),
    cxBordersAll,
    TcxBorders(cxBorder(bTop) | cxBorder(bRight) | cxBorder(bBottom)),
    TcxBorders(cxBorder(bRight) | cxBorder(bBottom)),
    cxBordersAll,
    TcxBorders(cxBorder(bLeft) | cxBorder(bRight) | cxBorder(bBottom)),
};

// Picks the row of HotFlatShadowSides for one spin button. Fast buttons (index 2 and 3) depend
// only on the position: in sbpHorzLeftRight button 2 gives 0 and button 3 gives 2; in the other
// positions button 2 gives 3 and button 3 gives 2. Buttons 0 and 1 are looked up by position row
// and index. For example, stacked button 0 with four buttons gives Fast[2][0] = 5.
int HotFlatSpinVariant(int spinButton, TcxSpinEditButtonsPosition position, bool fastButtons) {
    if (spinButton >= 2) {
        if (position == sbpHorzLeftRight) return spinButton == 2 ? 0 : 2;
        return spinButton == 2 ? 3 : 2;
    }
    static constexpr int Plain[3][2] = {{1, 3}, {3, 2}, {7, 6}}; // sbpHorzLeftRight, sbpHorzRight, sbpVert
    static constexpr int Fast[3][2] = {{1, 3}, {2, 2}, {5, 4}};
    // Any position other than the two horizontal ones is treated as stacked, which is row 2.
    const int row = position == sbpHorzLeftRight ? 0 : position == sbpHorzRight ? 1 : 2;
    return (fastButtons ? Fast : Plain)[row][spinButton];
}

// Returns the case number used by the switch in DrawUltraFlatButtonBorder; four buttons mean the
// fast buttons are present. For example, stacked with two buttons, button 0 gives 6 and button 1
// gives 5, and button 3 always gives 2.
int UltraFlatSpinVariant(int spinButton, TcxSpinEditButtonsPosition position, int buttonCount) {
    const bool fastButtons = buttonCount == 4;
    switch (spinButton) {
    case 0:
        if (position == sbpVert) return fastButtons ? 4 : 6;
        // Button 0 gets variant 0 (its right side only) only when there are two buttons laid out
        // down-left and up-right.
        return buttonCount == 2 && position == sbpHorzLeftRight ? 0 : 1;
    case 1:
        if (position == sbpVert) return fastButtons ? 3 : 5;
        return fastButtons ? 1 : 2;
    case 2:
        return position == sbpHorzLeftRight ? 0 : 1;
    default:
        return 2;
    }
}

} // namespace

// Sets the fill and pen colours from the button state, frames r with a one-pixel border, shrinks r
// by that pixel on every side and hands the result back as contentRect.
void TcxSpinEditViewInfo::DrawHotFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                  TRect& contentRect, TColor& penColor, TColor& fillColor) {
    static constexpr TColor Fills[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow}; // disabled, normal, pressed, hot
    // A transparent button fills with its own background colour instead of the state colour.
    const bool ownColor = button->Transparent;
    fillColor = ownColor ? button->BackgroundColor : Fills[button->State];
    // Pressed and hot buttons draw the arrow in the highlight colour, except a hot transparent
    // button, which uses the shadow colour; every other state uses the text colour.
    if (button->State == ebsPressed || button->State == ebsHot)
        penColor = button->State == ebsHot && ownColor ? clBtnShadow : clBtnHighlight;
    else
        penColor = clBtnText;
    const TcxBorders shadow =
        HotFlatShadowSides[HotFlatSpinVariant(button->ButtonIndex, SpinButtonsPosition, ButtonCount() == 4)];
    // The shadow sides are drawn first, then the remaining sides are drawn in the fill colour, so
    // the frame is one pixel wide all round; when all four sides are shadow sides there is nothing
    // left to draw.
    canvas->FrameRectSides(r, clBtnShadow, 1, shadow);
    if (shadow != cxBordersAll) canvas->FrameRectSides(r, fillColor, 1, TcxBorders(cxBordersAll & ~shadow));
    InflateRect(r, -1, -1);
    contentRect = r;
}

// contentRect is always r shrunk by one pixel, taken before r itself is changed. When the editor
// border is not highlighted, a hot or pressed button gets a full frame in the active colour, an
// idle button gets a frame in its fill colour unless the view is transparent, and r shrinks by one
// pixel on every side.
void TcxSpinEditViewInfo::DrawUltraFlatButtonBorder(TcxCanvas* canvas, TcxEditButtonViewInfo* button, TRect& r,
                                                    TRect& contentRect, TColor&, TColor& fillColor, bool office11) {
    const TColor active = ActiveBorderColor(office11);
    const bool hotOrPressed = button->State == ebsPressed || button->State == ebsHot;
    fillColor = UltraFlatButtonFillColor(button, office11);
    contentRect = r;
    InflateRect(contentRect, -1, -1);
    // The border counts as highlighted only for a hot or pressed button. It does not count when a
    // standalone editor has no border, or when an in-place editor lacks bit 4 of PaintOptions.
    const bool borderHighlighted =
        hotOrPressed && !((!Inplace && EditBorderStyle == TcxEditBorderStyle::ebsNone) || (Inplace && !(PaintOptions & 4)));
    if (!borderHighlighted) {
        if (hotOrPressed)
            canvas->FrameRectSides(r, active);
        else if (!Transparent)
            canvas->FrameRectSides(r, fillColor);
        InflateRect(r, -1, -1);
        return;
    }
    // Inside a highlighted editor border only the sides the border does not draw already.
    const bool atBorderLeft = r.Left == BorderRect.Left;
    TcxBorders sides = 0;
    switch (UltraFlatSpinVariant(button->ButtonIndex, SpinButtonsPosition, ButtonCount())) {
    case 0:
        sides = cxBorder(bRight);
        break;
    case 1:
        sides = atBorderLeft ? cxBorder(bRight) : TcxBorders(cxBorder(bLeft) | cxBorder(bRight));
        break;
    case 2:
        sides = cxBorder(bLeft);
        break;
    case 3:
        sides = TcxBorders(cxBorder(bLeft) | cxBorder(bRight) | cxBorder(bBottom));
        break;
    case 4:
        sides = TcxBorders(cxBorder(bLeft) | cxBorder(bTop) | cxBorder(bRight));
        break;
    case 5:
        sides = atBorderLeft ? cxBorder(bBottom) : TcxBorders(cxBorder(bLeft) | cxBorder(bBottom));
        break;
    default:
        sides = atBorderLeft ? cxBorder(bTop) : TcxBorders(cxBorder(bLeft) | cxBorder(bTop));
        break;
    }
    // r loses one pixel only on each side that was drawn here. For example, variant 3 moves Left,
    // Right and Bottom inward and leaves Top where it was.
    canvas->FrameRectSides(r, active, 1, sides);
    if (sides & cxBorder(bLeft)) ++r.Left;
    if (sides & cxBorder(bTop)) ++r.Top;
    if (sides & cxBorder(bRight)) --r.Right;
    if (sides & cxBorder(bBottom)) --r.Bottom;
}

TcxArrowDir TcxSpinEditViewInfo::ArrowDirection(int spinButton) const {
    // Every index above 2 counts as the right fast button.
    if (spinButton >= 2) return spinButton == 2 ? arLeft : arRight;
    if (SpinButtonsPosition == sbpVert) return spinButton == 0 ? arDown : arUp;
    return spinButton == 0 ? arLeft : arRight;
}

// A disabled button is embossed: its arrow is painted once in the highlight colour, one pixel down
// and to the right, then again in the shadow colour at its own place, and neither copy is drawn
// pressed. Otherwise the arrow takes the pen colour chosen by the border pass and is drawn pressed
// when the caller asks or when the button's own state is pressed. Spin indexes 2 and 3 pass the
// fast flag to PaintArrow.
void TcxSpinEditViewInfo::DrawButtonContent(TcxCanvas* canvas, int index, const TRect& contentRect, TColor penColor,
                                            TColor, bool pressed) {
    const TcxEditButtonViewInfo* button = Button(index);
    const int spinButton = button->ButtonIndex;
    const bool fast = spinButton >= 2;
    const TcxArrowDir direction = ArrowDirection(spinButton);
    if (button->State == ebsDisabled) {
        TRect embossed = contentRect;
        OffsetRect(embossed, 1, 1);
        PaintArrow(canvas, ArrowExtent, embossed, clBtnHighlight, false, fast, direction);
        PaintArrow(canvas, ArrowExtent, contentRect, clBtnShadow, false, fast, direction);
        return;
    }
    PaintArrow(canvas, ArrowExtent, contentRect, penColor, pressed || button->State == ebsPressed, fast, direction);
}

// ---- view data ----

void TcxSpinEditViewData::LayoutButton(TcxCanvas* canvas, TcxCustomEditViewInfo* viewInfo, TRect& r, int index) {
    auto* vi = static_cast<TcxSpinEditViewInfo*>(viewInfo);
    auto* p = static_cast<TcxCustomSpinEditProperties*>(GetProperties());
    const int count = vi->ButtonCount();
    // The framework fills and lays the buttons out from the last to the first: at the first one every
    // button is filled and all are placed at once.
    if (index != 0) return;
    // The position is read from the properties on every layout, and both separator points are
    // reset to zero, meaning none.
    vi->SpinButtonsPosition = p->GetSpinButtons()->GetPosition();
    vi->SeparatorLine[0] = vi->SeparatorLine[1] = TPoint{0, 0};
    TRect area = r;
    const bool fastButtons = count == 4;
    const int w = EditButtonWidth(canvas, vi->Button(0));
    // The arrow size is fitted into a box one button wide and half the area high, each dimension
    // plus 2.
    vi->ArrowExtent = LayoutArrowSize(Size(w + 2, area.Height() / 2 + 2), arUp).cy;
    // w2 is the width of a horizontal spin button and w3 the width of a fast button. For example,
    // ArrowExtent 4 gives w2 = 13 and w3 = (39 + 1) / 2 = 20.
    const int w2 = 4 * vi->ArrowExtent - 3;
    const int w3 = (3 * w2 + 1) / 2;
    // Button view infos are stored in the order of the buttons, the spin index being the button's.
    auto bounds = [&](int spinButton) -> TRect& {
        for (int i = 0; i < count; ++i)
            if (vi->Button(i)->ButtonIndex == spinButton) return vi->Button(i)->Bounds;
        return vi->Button(0)->Bounds;
    };
    // The flag is reset before placing; only the down-left, up-right arrangement sets it again
    // below.
    for (int i = 0; i < count; ++i) vi->Button(i)->LeftAlignment = false;
    // The right fast button always takes the rightmost strip, whatever the position, and the
    // remaining area narrows by w3.
    if (fastButtons) {
        bounds(3) = Rect(area.Right - w3, area.Top, area.Right, area.Bottom);
        area.Right -= w3;
    }
    const TcxSpinEditButtonsPosition position = vi->SpinButtonsPosition;
    if (position == sbpVert) {
        // The up button gets the top half, rounded down, and the down button gets the rest; a
        // height of 21 gives 10 and 11. The left fast button sits to the left of the stacked pair.
        const int upHeight = area.Height() / 2;
        bounds(1) = Rect(area.Right - w, area.Top, area.Right, area.Top + upHeight);
        bounds(0) = Rect(area.Right - w, area.Top + upHeight, area.Right, area.Bottom);
        if (fastButtons) bounds(2) = Rect(area.Right - w - w3, area.Top, area.Right - w, area.Bottom);
    } else {
        // The up button takes the right end and the area narrows by its width. In sbpHorzRight the
        // down button and then the left fast button are placed to its left.
        bounds(1) = Rect(area.Right - w2, area.Top, area.Right, area.Bottom);
        area.Right -= w2;
        if (position == sbpHorzRight) {
            bounds(0) = Rect(area.Right - w2, area.Top, area.Right, area.Bottom);
            if (fastButtons) bounds(2) = Rect(area.Right - w2 - w3, area.Top, area.Right - w2, area.Bottom);
        } else {
            // Otherwise the left fast button and then the down button start at the area's left
            // edge, and both are marked as left aligned.
            int left = area.Left;
            if (fastButtons) {
                bounds(2) = Rect(left, area.Top, left + w3, area.Bottom);
                left += w3;
            }
            bounds(0) = Rect(left, area.Top, left + w2, area.Bottom);
            for (int i = 0; i < count; ++i)
                if (vi->Button(i)->ButtonIndex == 0 || vi->Button(i)->ButtonIndex == 2)
                    vi->Button(i)->LeftAlignment = true;
        }
    }
    // Visible bounds are clipped to the view's bounds, so a button that sticks out of a narrow
    // editor keeps only its inside part; NativePart is reset to 0 for every button.
    for (int i = 0; i < count; ++i) {
        TcxEditButtonViewInfo* button = vi->Button(i);
        button->VisibleBounds = button->Bounds;
        IntersectRect(button->VisibleBounds, button->VisibleBounds, vi->Bounds);
        button->NativePart = 0;
    }
}

bool TcxSpinEditViewData::ButtonCanTrackMouse(TcxCustomEditViewInfo*, int) { return SpinState == 0; }

bool TcxSpinEditViewData::IsButtonHeldDown(TcxCustomEditViewInfo* viewInfo, int index) {
    // SpinState holds the held spin index plus 1, so a SpinState of 2 matches the button whose
    // ButtonIndex is 1, and 0 matches no button.
    return SpinState != 0 && viewInfo->Button(index)->ButtonIndex == SpinState - 1;
}

} // namespace zorvy
