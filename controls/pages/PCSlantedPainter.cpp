// "Slanted": sizes from the cut value, the tab figure with its clip and fill regions, gradient bodies,
// the hot mark, the main tab's join to the page and the rows' base lines.
#include "controls/pages/PCSlantedPainters.h"

#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "controls/pages/PCPainterStyles.h"
#include "controls/pages/TabControl.h"
#include "platform/classlib/Bitmap.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {
namespace {

// Counts the left and right slant flags set in the bit set, so the result is 0, 1 or 2; any other
// flags in the set are ignored.
int SideCount(TcxTabSlantPositions sides) {
    return ((sides >> spLeft) & 1) + ((sides >> spRight) & 1);
}

// Tests the single bit for one side, the same way SideCount tests each side.
bool HasSide(TcxTabSlantPositions sides, TcxTabSlantPosition side) {
    return (sides >> side) & 1;
}

// The table is indexed by the numeric value of the position, so its eight unit steps follow the
// order of TLinePosition, and the position must be below eight; the steps run clockwise from
// straight up.
TPoint EdgeStep(TLinePosition p) {
    static constexpr TPoint steps[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return steps[p];
}

} // namespace

TcxTabSlantKind TcxPCSlantedPainter::SlantKind() const {
    return GetControlInfo()->TabSlants()->GetKind();
}

TcxTabSlantPositions TcxPCSlantedPainter::SlantPositions() const {
    return GetControlInfo()->TabSlants()->GetPositions();
}

// Only plain slants on unrotated tabs report slanted sides; cut corners and rotated tabs give an
// empty set. Spacing, region indents, the main tab's join and the row base lines use this set.
TcxTabSlantPositions TcxPCSlantedPainter::GetSlantedSides() {
    return SlantKind() == skSlant && !GetControlInfo()->Rotate() ? SlantPositions() : 0;
}

// Swaps the axes for tabs on the left or right, so callers can measure as if the tabs sat on top;
// a 20x80 rect on tpLeft gives 80 by 20.
TSize TcxPCSlantedPainter::OrientedSize(const TRect& r, TcxTabPosition side) {
    return side == tpLeft || side == tpRight ? TSize{r.Height(), r.Width()} : TSize{r.Width(), r.Height()};
}

// ---- sizes ----

int TcxPCSlantedPainter::CalculateCutValue() {
    // A plain slant takes one less than the normal tab height, so in BuildTabFigure its edge
    // climbs H-1 pixels over H-1 pixels (height 20 gives 19). Cut corners use a fixed 6, which is
    // the corner size BuildTabFigure draws.
    return SlantKind() == skSlant ? CalculateTabNormalHeight() - 1 : 6;
}

// The border is added on both sides but only to a non-zero dimension, so with no images the size
// stays 0 by 0; a 16x16 image with border 1 becomes 18x18.
void TcxPCSlantedPainter::GetImageSizeWithBorder(TSize& size) {
    GetImageSize(size);
    const int border = 2 * GetControlInfo()->ImageBorder();
    if (size.cx != 0) size.cx += border;
    if (size.cy != 0) size.cy += border;
}

// Rotated tabs have no minimum and tabs with no slant flags need 8. With a plain slant on both
// sides and CutValue 19: 19*2 - 4 + 8 = 42. With a cut corner on one side, cut 6 and frame width
// 1: 6 + 1 + 4 = 11.
int TcxPCSlantedPainter::GetMinTabContentWidth() {
    if (GetControlInfo()->Rotate()) return 0;
    const int n = SideCount(SlantPositions());
    if (n == 0) return 8;
    if (SlantKind() == skSlant) return CutValue * n - 2 * n + 8;
    return CutValue * n + GetFrameWidth() * (2 - n) + 4;
}

// Index -1 measures against the control's tab position instead of a tab's row side. Unrotated tabs
// start with frame width plus 2 at each end; a slanted end takes the cut (6 for cut corners,
// CutValue otherwise), and rotation 2 swaps the ends.
void TcxPCSlantedPainter::GetTextMargins(int visibleIndex, int& start, int& end) {
    const TcxPCPainterParentInfo& info = *GetControlInfo();
    const int rotation = GetTextRotation(GetOwnerControl());
    const TcxTabPosition side = visibleIndex >= 0 ? TabAt(visibleIndex)->GetRowSide() : Position();
    if (!info.Rotate()) {
        start = end = GetFrameWidth() + 2;
        const int cut = SlantKind() == skCutCorner ? 6 : CutValue;
        if (HasSide(SlantPositions(), spLeft)) start = cut;
        if (HasSide(SlantPositions(), spRight)) end = cut;
        if (rotation == 2) std::swap(start, end);
        return;
    }
    // Rotated tabs keep 2 at the start and frame width plus 5 at the end, with one more pixel when
    // cut corners are set on any side; the listed side and rotation pairs flip the ends.
    start = 2;
    end = GetFrameWidth() + 5 + (SlantKind() == skCutCorner && SlantPositions() != 0 ? 1 : 0);
    if ((side == tpTop && rotation == 2) || (side == tpBottom && rotation == 1) || side == tpLeft) std::swap(start, end);
}

// Fitting uses exactly the margins used for layout, so text measured to fit gets the same space it
// is drawn in.
void TcxPCSlantedPainter::GetTextFittingMargins(int visibleIndex, int& start, int& end) {
    GetTextMargins(visibleIndex, start, end);
}

// Unrotated tabs indent the image by frame width plus 3 above and 1 below. Rotated tabs use the
// same amount on both sides, one pixel larger when cut corners are set on any side.
void TcxPCSlantedPainter::GetImageIndents(int, TRect& indents) {
    const int fw = GetFrameWidth();
    if (!GetControlInfo()->Rotate()) {
        indents = Rect(0, fw + 3, 0, 1);
        return;
    }
    const int across = fw + (SlantKind() == skCutCorner && SlantPositions() != 0 ? 2 : 1);
    indents = Rect(0, across, 0, across);
}

// The first argument is ignored, so every tab, and index -1, gets the same text indents.
void TcxPCSlantedPainter::GetTextIndents(int, TRect& indents) {
    const int fw = GetFrameWidth();
    indents = GetControlInfo()->Rotate() ? Rect(0, fw + 3, 0, fw + 1) : Rect(0, fw + 4, 0, 1);
}

// The bordered image width is reserved when images exist and the index is -1, the tab has an
// image, or the tabs are rotated. The sum never drops below GetMinTabContentWidth.
int TcxPCSlantedPainter::GetTabContentExtraWidth(int visibleIndex) {
    int start = 0, end = 0;
    GetTextMargins(visibleIndex, start, end);
    int width = start + end;
    if (HasImages() && (visibleIndex == -1 || TabHasImage(visibleIndex) || GetControlInfo()->Rotate())) {
        TSize image;
        GetImageSizeWithBorder(image);
        width += image.cx;
    }
    return std::max(width, GetMinTabContentWidth());
}

// Hidden tabs take no width. A TabWidth of 1 or more replaces measurement; otherwise the width is
// the extra width plus the caption width plus the image-to-text distance. Either way
// GetMinTabNormalWidth sets the floor.
int TcxPCSlantedPainter::CalculateTabNormalWidth(TcxTab* tab) {
    if (!tab->GetVisible()) return 0;
    const int visibleIndex = tab->GetVisibleIndex();
    int width = GetControlInfo()->TabWidth();
    if (width < 1) {
        width = GetTabContentExtraWidth(visibleIndex);
        TSize size;
        GetTextSize(tab, tab->GetCaption(), nullptr, size);
        width += size.cx;
        if (TabHasImage(visibleIndex) || (HasImages() && GetControlInfo()->Rotate()))
            width += GetImageTextDistance(visibleIndex);
    }
    return std::max(width, GetMinTabNormalWidth(visibleIndex));
}

// Takes the taller of caption and image, each with its indents. Unrotated, frame width 1, caption
// 13 and image 16 with border 1: text 13+5+1=19, image 18+4+1=23, result 23.
int TcxPCSlantedPainter::GetTabContentHeight() {
    TRect text, image;
    GetTextIndents(-1, text);
    GetImageIndents(-1, image);
    TSize size;
    GetImageSizeWithBorder(size);
    return std::max(GetMaxCaptionHeight() + text.Top + text.Bottom, size.cy + image.Top + image.Bottom);
}

// Each slanted side adds one pixel at its end of the tab area. On side tabs the left slant maps to
// the bottom and the right slant to the top, as rows there run from the bottom up.
void TcxPCSlantedPainter::GetTabsRegionIndents(TRect& indents) {
    indents = TRect{};
    const TcxTabSlantPositions sides = GetSlantedSides();
    if (HasSide(sides, spLeft)) (IsSideTabs() ? indents.Bottom : indents.Left) = 1;
    if (HasSide(sides, spRight)) (IsSideTabs() ? indents.Top : indents.Right) = 1;
}

// With slanted sides, neighbouring tabs overlap by half the cut per slanted side; CutValue 19 on
// both sides gives -(9)*2 = -18 after integer division. Without them tabs sit 1 pixel apart, rows
// always overlap by 3, and rotation exchanges the two values.
void TcxPCSlantedPainter::GetTabsNormalDistance(int& betweenTabs, int& betweenRows) {
    const int n = SideCount(GetSlantedSides());
    betweenTabs = n == 0 ? 1 : -(CutValue / 2) * n;
    betweenRows = -3;
    if (GetControlInfo()->Rotate()) std::swap(betweenTabs, betweenRows);
}

// Without a frame, and with tabs shown in at least one row, the page gains a pixel at the top, and
// at the bottom when rows lie on both sides.
void TcxPCSlantedPainter::GetClientRectOffsets(TRect& insets) {
    TcxPCStandardPainter::GetClientRectOffsets(insets);
    if (HasFrame() || GetControlInfo()->HideTabs() || GetControlInfo()->RowCount() == 0) return;
    ++insets.Top;
    if (GetControlInfo()->HasOppositeRows()) ++insets.Bottom;
}

// Highlighting overrides any tab colour, and clDefault falls back to the control colour.
TColor TcxPCSlantedPainter::GetTabBodyColor(int visibleIndex) {
    if (TabAt(visibleIndex)->GetHighlighted()) return clHighlight;
    const TColor color = GetTabColor(visibleIndex);
    return color == clDefault ? GetControlInfo()->Color() : color;
}

// Hot tabs go from a colour lightened by 20 down to the base colour. Other tabs go from a colour
// lightened by 13 to the base with its channels scaled by 90.
void TcxPCSlantedPainter::GetTabGradientColors(int visibleIndex, TColor& fromColor, TColor& toColor) {
    const TColor c = GetTabBodyColor(visibleIndex);
    if (TabAt(visibleIndex)->IsHot()) {
        fromColor = LightenColor(c, 20);
        toColor = c;
    } else {
        fromColor = LightenColor(c, 13);
        toColor = static_cast<TColor>(ScaleColorChannels(c, 90));
    }
}

// ---- navigator buttons ----

int TcxPCSlantedPainter::GetButtonsDistance(TcxPCNavigatorButton b1, TcxPCNavigatorButton b2) {
    // Any gap next to the close button is 3 pixels; all other gaps between buttons are 1.
    return b1 == nbClose || b2 == nbClose ? 3 : 1;
}

int TcxPCSlantedPainter::GetButtonWidth(TcxPCNavigatorButton button) {
    switch (button) {
    case nbGoDialog:
        return 13;
    case nbClose:
        return 16;
    default:
        return 17;
    }
}

// Starts from the standard glyph parameters, then forces the glyph enabled; GetButtonGlyphColor
// shows the disabled look instead.
void TcxPCSlantedPainter::GetButtonGlyphParams(TcxPCNavigatorButton button, TcxPCButtonGlyphParams& params) {
    TcxPCStandardPainter::GetButtonGlyphParams(button, params);
    params.Enabled = true;
    params.SmallCloseGlyph = button == nbClose;
}

// Hot and pressed buttons mix the face colour with white or black; every other state uses the
// plain face colour.
TColor TcxPCSlantedPainter::GetButtonColor(std::uint8_t state) {
    if (state == nbsHotTrack) return static_cast<TColor>(MixColors(clBtnFace, clWhite, 35));
    if (state == nbsPressed) return static_cast<TColor>(MixColors(clBtnFace, clBlack, 90));
    return clBtnFace;
}

// A disabled button or a disabled owner control takes precedence over the pressed state.
TColor TcxPCSlantedPainter::GetButtonGlyphColor(std::uint8_t state) {
    if (state == nbsDisabled || !GetOwnerControl()->GetEnabled()) return clBtnShadow;
    if (state == nbsPressed) return static_cast<TColor>(MixColors(GetControlInfo()->Color(), clWhite, 10));
    return clBtnText;
}

// Draws the border in black when hot or pressed, then shrinks the bounds by one pixel so the
// caller paints the face inside it.
void TcxPCSlantedPainter::PaintButtonFrame(TRect& bounds, std::uint8_t state) {
    const TColor color = state == nbsHotTrack || state == nbsPressed ? clBlack : clBtnShadow;
    Canvas()->PaintBorders(bounds, color, color);
    InflateRect(bounds, -1, -1);
}

// ---- the figure ----

void TcxPCSlantedPainter::BuildTabFigure(const TRect& o, std::vector<TPoint>& points,
                                         std::vector<TLinePosition>& positions) {
    // The figure is built as if the tabs were on top and is left open along the page side: points
    // run from bottom-left over the top to bottom-right. positions[k] labels the edge from
    // points[k] to points[k+1], so there is one label fewer than points.
    const int L = o.Left, B = o.Bottom, W = o.Width(), H = o.Height();
    const TcxTabSlantKind kind = SlantKind();
    const TcxTabSlantPositions sides = SlantPositions();
    // Rotated plain slants get neither slanted nor square corners; they fall through to the
    // rounded 2-pixel corners.
    const bool slantsAllowed = !(GetControlInfo()->Rotate() && kind == skSlant);
    points.clear();
    positions.clear();
    auto add = [&](std::initializer_list<TPoint> p, std::initializer_list<TLinePosition> e) {
        points.insert(points.end(), p);
        positions.insert(positions.end(), e);
    };
    // Slant with L=0, B=20, W=60, H=20 on both sides gives points (0,19),(19,0),(40,0),(59,19)
    // with labels lpLT, lpT, lpRT; a cut corner instead rises to (0,14) and cuts 6 pixels across.
    if (HasSide(sides, spLeft) && slantsAllowed) {
        if (kind == skSlant)
            add({{L, B - 1}, {L + H - 1, B - H}}, {lpLT});
        else
            add({{L, B - 1}, {L, B - H + 6}, {L + 6, B - H}}, {lpL, lpLT});
    } else if (kind == skCutCorner && sides != 0) {
        // When cut corners are set only on the other side, this side stays square instead of
        // rounded.
        add({{L, B - 1}, {L, B - H}}, {lpL});
    } else {
        add({{L, B - 1}, {L, B - H + 2}, {L + 2, B - H}}, {lpL, lpLT});
    }
    if (HasSide(sides, spRight) && slantsAllowed) {
        if (kind == skSlant)
            add({{L + W - H, B - H}, {L + W - 1, B - 1}}, {lpT, lpRT});
        else
            add({{L + W - 7, B - H}, {L + W - 1, B - H + 6}, {L + W - 1, B - 1}}, {lpT, lpRT, lpR});
    } else if (kind == skCutCorner && sides != 0) {
        add({{L + W - 1, B - H}, {L + W - 1, B - 1}}, {lpT, lpR});
    } else {
        add({{L + W - 3, B - H}, {L + W - 1, B - H + 2}, {L + W - 1, B - 1}}, {lpT, lpRT, lpR});
    }
}

// Builds the figure, rotates it onto the tab's real side, then renames each top-based label
// through the table for that side, indexed by the label's value. Top tabs keep their labels.
TcxRegion* TcxPCSlantedPainter::MakeFigureRegion(int visibleIndex, bool forFill) {
    const TcxTabPosition side = TabAt(visibleIndex)->GetRowSide();
    const TRect actual = FullRect(visibleIndex);
    std::vector<TPoint> points;
    std::vector<TLinePosition> positions;
    BuildTabFigure(OrientedRect(actual, side), points, positions);
    RotatePolyline(actual, points.data(), side, static_cast<int>(points.size()) - 1);
    // Points and labels are reversed together, so each label still names the edge between the same
    // pair of points.
    if (side == tpBottom || side == tpRight) {
        std::reverse(points.begin(), points.end());
        std::reverse(positions.begin(), positions.end());
    }
    for (TLinePosition& p : positions) {
        static constexpr TLinePosition bottom[] = {lpL, lpLB, lpB, lpRB, lpR, lpRB, lpB, lpLB};
        static constexpr TLinePosition left[] = {lpB, lpLB, lpL, lpLT, lpT, lpRB, lpB, lpLB};
        static constexpr TLinePosition right[] = {lpB, lpRB, lpR, lpRT, lpT, lpRB, lpB, lpLB};
        if (side == tpBottom) p = bottom[p];
        if (side == tpLeft) p = left[p];
        if (side == tpRight) p = right[p];
    }
    // The last point moves one pixel further in its edge's direction, taken from EdgeStep.
    const TPoint step = EdgeStep(positions.back());
    points.back() = {points.back().X + step.X, points.back().Y + step.Y};
    if (side == tpLeft && positions.front() == lpLB) points.front() = {points.front().X + 1, points.front().Y + 1};
    // has() looks for a label anywhere in the figure, and each corner case uses it to decide which
    // way to trim.
    auto has = [&](TLinePosition p) { return std::find(positions.begin(), positions.end(), p) != positions.end(); };
    // The outline belongs to the clip region and not to the filled one.
    for (size_t k = 0; k < positions.size(); ++k) {
        TPoint& s = points[k];
        TPoint& e = points[k + 1];
        switch (positions[k]) {
        case lpL:
            if (!forFill) break;
            ++s.X, ++e.X;
            if (has(lpLB)) ++s.Y;
            if (has(lpLT)) --e.Y;
            break;
        case lpLT:
            if (!forFill) break;
            (has(lpL) ? s.Y : s.X) += 1;
            (has(lpT) ? e.X : e.Y) += 1;
            break;
        case lpT:
            if (!forFill) break;
            ++s.Y, ++e.Y;
            if (has(lpLT)) --s.X;
            if (has(lpRT)) ++e.X;
            break;
        case lpLB:
            if (!forFill) break;
            if (has(lpB)) ++s.X; else --s.Y;
            if (has(lpL)) --e.Y; else ++e.X;
            break;
        case lpRT:
            if (forFill) break;
            if (has(lpT)) ++s.X; else --s.Y;
            if (has(lpR)) --e.Y; else ++e.X;
            break;
        case lpR:
            if (forFill) break;
            ++s.X, ++e.X;
            if (has(lpRT)) ++s.Y;
            if (has(lpRB)) --e.Y;
            break;
        case lpRB:
            if (forFill) break;
            (has(lpR) ? s.Y : s.X) += 1;
            (has(lpB) ? e.X : e.Y) += 1;
            break;
        case lpB:
            if (forFill) break;
            ++s.Y, ++e.Y;
            if (has(lpRB)) --s.X;
            if (has(lpLB)) ++e.X;
            break;
        }
    }
    // The polygon is built with WINDING fill from the adjusted points; IsPointInTab takes
    // ownership of the region returned through GetTabClipRegion.
    return TcxRegion::CreateFromHandle(CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING));
}

TcxRegion* TcxPCSlantedPainter::GetTabRegion(int visibleIndex, bool forFill) {
    return MakeFigureRegion(visibleIndex, forFill);
}

// The outline region is cut to the tab's visible rect. The main tab also gains the strip between
// its visible page-side edge and that edge pushed one pixel toward the page, so it reaches over
// the page border.
TcxRegion* TcxPCSlantedPainter::GetTabClipRegion(int visibleIndex) {
    TcxTab* tab = TabAt(visibleIndex);
    TRect visible;
    tab->GetVisibleRect(visible);
    TcxRegion* region = GetTabRegion(visibleIndex, false);
    region->CombineWith(TcxRegion::CreateFromRect(visible), roIntersect);
    if (tab->IsMainTab()) {
        const TRect beyond = ExtendOnPageSide(visible, tab->GetRowSide(), 1);
        TRect strip = beyond;
        switch (tab->GetRowSide()) {
        case tpTop:
            strip.Top = visible.Bottom;
            break;
        case tpBottom:
            strip.Bottom = visible.Top;
            break;
        case tpLeft:
            strip.Left = visible.Right;
            break;
        case tpRight:
            strip.Right = visible.Left;
            break;
        }
        region->CombineWith(TcxRegion::CreateFromRect(strip), roAdd);
    }
    return region;
}

// A point must fall in the tab's own clip region. Only the following placed tab is checked for
// being the main tab, and if its region also holds the point the point belongs to that tab.
bool TcxPCSlantedPainter::IsPointInTab(int visibleIndex, int x, int y) {
    std::unique_ptr<TcxRegion> own(GetTabClipRegion(visibleIndex));
    if (!own->ContainsXY(x, y)) return false;
    int first = 0, last = 0;
    GetPlacedTabRange(GetOwnerControl(), first, last);
    // The main tab lies over its neighbours.
    if (visibleIndex + 1 <= last && TabAt(visibleIndex + 1)->IsMainTab()) {
        std::unique_ptr<TcxRegion> main(GetTabClipRegion(visibleIndex + 1));
        if (main->ContainsXY(x, y)) return false;
    }
    return true;
}

// Points over no tab, or over a tab without a visible index, report the control colour.
TColor TcxPCSlantedPainter::ColorUnder(TPoint p) {
    const int tab = GetOwnerControl()->GetTabAt(p.X, p.Y);
    if (tab < 0) return GetControlInfo()->Color();
    const int visibleIndex = GetOwnerControl()->GetTabs()->GetTab(tab)->GetVisibleIndex();
    return visibleIndex < 0 ? GetControlInfo()->Color() : GetTabBodyColor(visibleIndex);
}

// ---- painting ----

void TcxPCSlantedPainter::PaintTabBorder(int visibleIndex, const TRect& r) {
    const TcxTabPosition side = TabAt(visibleIndex)->GetRowSide();
    std::vector<TPoint> points;
    std::vector<TLinePosition> positions;
    BuildTabFigure(OrientedRect(r, side), points, positions);
    RotatePolyline(r, points.data(), side, static_cast<int>(points.size()) - 1);
    DrawPolyline(points.data(), static_cast<int>(points.size()) - 1, Canvas(), GetBorderColor());
}

// Only hot tabs or the main tab get the mark: a solid band frame width plus 3 deep along the tab's
// outer edge. The band is then excluded from the clip, so the gradient painted after it in
// PaintTabShape leaves it intact.
void TcxPCSlantedPainter::PaintHotMark(int visibleIndex) {
    TcxTab* tab = TabAt(visibleIndex);
    if (!tab->IsHot() && !tab->IsMainTab()) return;
    const TRect r = FullRect(visibleIndex);
    const int depth = GetFrameWidth() + 3;
    TRect band = r;
    switch (tab->GetRowSide()) {
    case tpTop:
        band.Bottom = band.Top + depth;
        break;
    case tpBottom:
        band.Top = band.Bottom - depth;
        break;
    case tpLeft:
        band.Right = band.Left + depth;
        break;
    case tpRight:
        band.Left = band.Right - depth;
        break;
    }
    Canvas()->FillRectSolid(band, clHighlight);
    Canvas()->ClipExcludeRect(band);
}

// The main tab is filled solid unless it is hot and HotUsesGradient holds. Colours differ only
// with pcoGradient. A hot main tab on the bottom or right swaps the ends, and flip swaps them
// again.
void TcxPCSlantedPainter::PaintTabGradient(TcxCanvas* canvas, const TRect& r, bool flip, bool vertical,
                                           int visibleIndex) {
    TcxTab* tab = TabAt(visibleIndex);
    const bool hotMain = tab->IsMainTab() && tab->IsHot() && HotUsesGradient();
    if (tab->IsMainTab() && !hotMain) {
        canvas->FillRectSolid(r, GetTabBodyColor(visibleIndex));
        return;
    }
    TColor from = GetTabBodyColor(visibleIndex), to = from;
    if (GetOwnerControl()->HasOption(pcoGradient)) GetTabGradientColors(visibleIndex, from, to);
    if (hotMain && (tab->GetRowSide() == tpBottom || tab->GetRowSide() == tpRight)) std::swap(from, to);
    if (flip) std::swap(from, to);
    FillGradientRect(canvas->DeviceContext(), r, from, to, vertical);
}

// Fills the main tab's page-side strip in its body colour, covering the base line where the tab
// joins the page. On each side without a slant it draws a border-coloured line whose two ends lie
// on the same corner point.
void TcxPCSlantedPainter::PaintMainTabJoin(int visibleIndex) {
    TcxTab* tab = TabAt(visibleIndex);
    const TcxTabPosition side = tab->GetRowSide();
    TRect visible;
    tab->GetVisibleRect(visible);
    TRect strip = ExtendOnPageSide(visible, side, 1);
    switch (side) {
    case tpTop:
        strip.Top = visible.Bottom;
        break;
    case tpBottom:
        strip.Bottom = visible.Top;
        break;
    case tpLeft:
        strip.Left = visible.Right;
        break;
    case tpRight:
        strip.Right = visible.Left;
        break;
    }
    Canvas()->FillRectSolid(strip, GetTabBodyColor(visibleIndex));
    const TRect actual = FullRect(visibleIndex);
    const TRect o = OrientedRect(actual, side);
    const TcxTabSlantPositions slanted = GetSlantedSides();
    if (!HasSide(slanted, spLeft)) DrawTabLine(actual, side, {{o.Left, o.Bottom}, {o.Left, o.Bottom}}, GetBorderColor());
    if (!HasSide(slanted, spRight))
        DrawTabLine(actual, side, {{o.Right - 1, o.Bottom}, {o.Right - 1, o.Bottom}}, GetBorderColor());
}

// The clip is saved, and the guard restores it when the block ends, also on an exception. The
// border is drawn before the clip narrows to the fill region; the hot mark then cuts its band out
// before the gradient fills the rest.
void TcxPCSlantedPainter::PaintTabShape(int visibleIndex) {
    TcxTab* tab = TabAt(visibleIndex);
    TcxCanvas* canvas = Canvas();
    const TRect r = FullRect(visibleIndex);
    {
        SaveClipRegion();
        TScopeGuard restoreClipRegion{[&] { RestoreClipRegion(); }};
        PaintTabBorder(visibleIndex, r);
        canvas->ApplyClipRegion(GetTabRegion(visibleIndex, true), roIntersect);
        PaintHotMark(visibleIndex);
        PaintTabGradient(canvas, r, false, IsSideTabs(), visibleIndex);
    }
    // The join runs after the clip is restored because its strip lies outside the tab's fill
    // region.
    if (tab->IsMainTab()) PaintMainTabJoin(visibleIndex);
    // The focus rect is the text rect grown by 3 and 2 pixels (swapped for vertical text), plus
    // one more pixel all round, with the brush set to the tab colour first.
    TRect focus = TabContent.TextRect;
    if (IsVerticalTextLayout(GetOwnerControl()))
        InflateRect(focus, 2, 3);
    else
        InflateRect(focus, 3, 2);
    canvas->CurrentBrush()->SetColor(GetTabBodyColor(visibleIndex));
    PaintTabFocusRect(visibleIndex, Rect(focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 1));
}

// ToCaptionBitmap maps the tab rect into the bitmap and reports the gradient's axis and whether it
// runs reversed, which go straight to PaintTabGradient.
void TcxPCSlantedPainter::PaintBitmapBackground(TBitmap* bitmap, const TRect& textRect, int visibleIndex) {
    bool alongX = false, reversed = false;
    const TRect r = ToCaptionBitmap(FullRect(visibleIndex), textRect, IsSideTabs(), alongX, reversed);
    TcxCanvas canvas(bitmap->GetCanvas());
    PaintTabGradient(&canvas, r, reversed, alongX, visibleIndex);
}

// The frame sits one pixel outside the page client rect on each side.
void TcxPCSlantedPainter::PaintFrame() {
    TRect r;
    GetPageClientRect(r);
    InflateRect(r, 1, 1);
    Canvas()->FrameRectSides(r, GetBorderColor());
}

// A row's line spans its first to its last tab. It reaches the control's edges on a slanted side,
// or for both rows that touch the page (the last top/left row and the first bottom/right row). The
// rect is pushed one pixel onto the page, then 3 pixels are trimmed from its outer side.
void TcxPCSlantedPainter::PaintRowBaseLine(const TcxPCLineIndexBounds& row, int rowIndex) {
    const TcxPCPainterParentInfo& info = *GetControlInfo();
    const TcxTabPosition side = TabAt(row.First)->GetRowSide();
    const bool sideways = side == tpLeft || side == tpRight;
    const TcxTabSlantPositions slanted = GetSlantedSides();
    const bool nextToPage = rowIndex == info.TopLeftRowCount() - 1 || rowIndex == info.TopLeftRowCount();
    const bool outermost = rowIndex == 0 || rowIndex == info.RowCount() - 1;
    TRect first, last;
    TabAt(row.First)->GetNormalRect(first);
    TabAt(row.Last)->GetNormalRect(last);
    TRect r = first;
    const bool fromEdge = nextToPage || HasSide(slanted, spLeft);
    const bool toEdge = nextToPage || HasSide(slanted, spRight);
    if (sideways) {
        // Rows run from the bottom up.
        r.Bottom = fromEdge ? info.Height() : std::max(first.Bottom, last.Bottom);
        r.Top = toEdge ? 0 : std::min(first.Top, last.Top);
    } else {
        r.Left = fromEdge ? 0 : first.Left;
        r.Right = toEdge ? info.Width() : last.Right;
    }
    r = ExtendOnPageSide(r, side, 1);
    switch (side) {
    case tpTop:
        r.Top += 3;
        break;
    case tpBottom:
        r.Bottom -= 3;
        break;
    case tpLeft:
        r.Left += 3;
        break;
    case tpRight:
        r.Right -= 3;
        break;
    }
    TcxCanvas* canvas = Canvas();
    // Each line is excluded from the clip after being filled, so painting done after it cannot
    // cover it.
    auto line = [&](const TRect& l) {
        canvas->FillRectSolid(l, GetBorderColor());
        canvas->ClipExcludeRect(l);
    };
    const TRect o = OrientedRect(r, side);
    // Rotates a top-based segment onto the real side and turns it into a rect that includes both
    // end points.
    auto turned = [&](TPoint a, TPoint b) {
        TPoint p[2] = {a, b};
        RotatePolyline(r, p, side, 1);
        return Rect(std::min(p[0].X, p[1].X), std::min(p[0].Y, p[1].Y), std::max(p[0].X, p[1].X) + 1,
                    std::max(p[0].Y, p[1].Y) + 1);
    };
    // The page-side line is always drawn. Rows other than the first and last also get short
    // upright lines at their slanted ends.
    line(turned({o.Left, o.Bottom - 1}, {o.Right - 1, o.Bottom - 1}));
    if (outermost) return;
    if (HasSide(slanted, spLeft)) line(turned({o.Left, o.Top}, {o.Left, o.Bottom - 1}));
    if (HasSide(slanted, spRight)) line(turned({o.Right - 1, o.Top}, {o.Right - 1, o.Bottom - 1}));
}

// The main tab is painted first if placed. Then top/left rows run from the page outward
// (TopLeftRowCount-1 down to 0), then bottom/right rows from TopLeftRowCount upward. Each row's
// tabs are followed by its base line.
void TcxPCSlantedPainter::PaintTabs() {
    const TcxPCPainterParentInfo& info = *GetControlInfo();
    int first = 0, last = 0;
    GetPlacedTabRange(GetOwnerControl(), first, last);
    const int main = info.MainTabVisibleIndex();
    if (main >= first && main <= last) PaintTab(main);
    TcxPCLineIndexBoundsArray rows;
    GetRowTabRanges(GetOwnerControl(), rows);
    std::vector<int> order;
    for (int row = info.TopLeftRowCount() - 1; row >= 0; --row) order.push_back(row);
    for (int row = info.TopLeftRowCount(); row < static_cast<int>(rows.size()); ++row) order.push_back(row);
    for (int row : order) {
        // Rows whose First is negative hold no tabs and are skipped, and the main tab is not
        // painted a second time.
        if (row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].First < 0) continue;
        const TcxPCLineIndexBounds range = rows[static_cast<size_t>(row)];
        for (int v = range.First; v <= range.Last; ++v)
            if (v != main) PaintTab(v);
        PaintRowBaseLine(range, row);
    }
}

} // namespace zorvy
