// "ExtraFlat" and "UltraFlat": sizes, the tabs region between the navigator and the row ends, the
// strips, separators, main-tab outline, row band and frame lines, and the small navigator buttons.
// Sections: sizes; navigator buttons; the tabs region; rectangles of rows, band and focus; painting;
//   TcxPCUltraFlatPainter.
#include "controls/pages/PCFlatPainters.h"

#include "controls/pages/PCPainterStyles.h"
#include "controls/pages/PCTabsPainter.h"
#include "controls/pages/TabControl.h"

#include <algorithm>

namespace zorvy {

// ---- sizes ----

int TcxPCExtraFlatPainter::GetTabContentExtraWidth(int visibleIndex) {
    // An index of -1 asks for the space any tab might need. For a given tab, one without an image
    // gets 0 unless tabs are rotated.
    if (!HasImages() || (visibleIndex != -1 && !TabHasImage(visibleIndex) && !GetControlInfo()->Rotate())) return 0;
    TSize size;
    GetImageSize(size);
    // For example, a 16 px image with an image border of 2 gives 16 + 4 + 4 = 24.
    return size.cx + 2 * GetControlInfo()->ImageBorder() + 4;
}

int TcxPCExtraFlatPainter::CalculateTabNormalWidth(TcxTab* tab) {
    const int visibleIndex = tab->GetVisibleIndex();
    int width = GetControlInfo()->TabWidth();
    // A TabWidth of 1 or more is used as is, only raised to the minimum width.
    if (width < 1) {
        width = GetTabContentExtraWidth(visibleIndex);
        if (tab->GetCaption().empty()) {
            width += 12;
        } else {
            TSize size;
            GetTextSize(tab, tab->GetCaption(), nullptr, size);
            // For example, with no images and a caption 40 px wide, the width is 0 + 40 + 9 = 49.
            // An empty caption gets 12.
            width += size.cx + 9;
        }
    }
    return std::max(width, GetMinTabNormalWidth(visibleIndex));
}

int TcxPCExtraFlatPainter::CalculateTabNormalHeight() {
    int h = std::max(GetTabContentHeight(), GetMinTabNormalHeight());
    TSize image;
    GetImageSize(image);
    // With rotated tabs and an image, the height is made to differ from the image height by an
    // even count. For example, h = 21 with a 16 px image becomes 22.
    if (GetControlInfo()->Rotate() && image.cy > 0 && (h - image.cy) % 2 != 0) ++h;
    // The tab height counts the strip's edges, which the row does not.
    const int floor = GetControlInfo()->TabHeight() - 4;
    // The floor is used only when it reaches the minimum height. For example, TabHeight 20 gives a
    // floor of 16.
    if (floor >= GetMinTabNormalHeight()) h = std::max(h, floor);
    return h;
}

void TcxPCExtraFlatPainter::GetTabCorrection(int visibleIndex, TcxPCTabCorrection& correction) {
    // Only the main tab gets a nonzero correction.
    correction = TabAt(visibleIndex)->IsMainTab() ? TcxPCTabCorrection{-1, -1, 1, 1} : TcxPCTabCorrection{};
}

void TcxPCExtraFlatPainter::GetImageIndents(int visibleIndex, TRect& indents) {
    indents = Rect(TabAt(visibleIndex)->IsMainTab() ? 3 : 2, 0, 0, 0);
}

void TcxPCExtraFlatPainter::GetTextIndents(int visibleIndex, TRect& indents) {
    const bool main = TabAt(visibleIndex)->IsMainTab();
    indents = Rect(main ? 6 : 5, 2, 3, 0);
    const int position = TabAt(visibleIndex)->GetPaintingPosition();
    if (position == 5 || position == 7 || position == 10) indents.Top = indents.Bottom = 0;
    TSize image;
    GetRotatedImageSize(image);
    // With an image, both kinds end with a left text indent of 7: main tabs 6 + 1, others 5 + 2.
    if (image.cx > 0) indents.Left += main ? 1 : 2;
}

void TcxPCExtraFlatPainter::GetTextMargins(int visibleIndex, int& start, int& end) {
    start = end = TabAt(visibleIndex)->IsMainTab() ? 3 : 2;
}

void TcxPCExtraFlatPainter::GetTextFittingMargins(int visibleIndex, int& start, int& end) {
    GetTextMargins(visibleIndex, start, end);
}

void TcxPCExtraFlatPainter::GetTabsNormalDistance(int& betweenTabs, int& betweenRows) {
    betweenTabs = GetTabsGap();
    betweenRows = GetRowIndent() + 3;
    // Rotated tabs swap the two distances.
    if (GetControlInfo()->Rotate()) std::swap(betweenTabs, betweenRows);
}

TColor TcxPCExtraFlatPainter::GetClientColor() {
    const int main = GetControlInfo()->MainTabVisibleIndex();
    // The client area takes the main tab's page color, or clBtnFace when there is no main tab.
    return main < 0 ? clBtnFace : GetControlInfo()->PageColor(main);
}

void TcxPCExtraFlatPainter::GetClientRectOffsets(TRect& insets) {
    TcxPCStandardPainter::GetClientRectOffsets(insets);
    // The 2 pixels make room for the row band from GetRowBandRect. With a frame,
    // AdjustClientRectOffsets takes 1 back, leaving 1.
    if (!GetControlInfo()->HideTabs() && GetControlInfo()->RowCount() > 0) insets.Top += 2;
    AdjustClientRectOffsets(insets);
}

void TcxPCExtraFlatPainter::AdjustClientRectOffsets(TRect& offsets) {
    if (HasFrame() && !GetControlInfo()->HideTabs() && GetControlInfo()->RowCount() > 0) --offsets.Top;
}

void TcxPCExtraFlatPainter::GetFrameRectOffsets(TRect& insets) {
    TcxPCStandardPainter::GetFrameRectOffsets(insets);
    // Opposite rows get 3 more pixels at the bottom.
    if (!GetControlInfo()->HideTabs() && GetControlInfo()->HasOppositeRows()) insets.Bottom += 3;
}

TColor TcxPCExtraFlatPainter::GetTabBodyColor(int visibleIndex) {
    TcxTab* tab = TabAt(visibleIndex);
    if (tab->GetHighlighted()) return clHighlight;
    const TColor color = GetTabColor(visibleIndex);
    if (color != clDefault) return color;
    // A highlighted tab comes first, then the tab's own color. Only then do the main tab and the
    // other tabs split between clBtnFace and the light face color.
    return tab->IsMainTab() ? clBtnFace : LightBtnFaceColor();
}

TColor TcxPCExtraFlatPainter::GetLightColor() {
    return LightBtnFaceColor();
}

// ---- navigator buttons ----

int TcxPCExtraFlatPainter::GetButtonsDistance(TcxPCNavigatorButton b1, TcxPCNavigatorButton b2) {
    const bool goDialog = b1 == nbGoDialog || b2 == nbGoDialog;
    const bool close = b1 == nbClose || b2 == nbClose;
    // The go-dialog button sits flush, at 0, beside any button except close. Every other pair is 3
    // apart.
    return goDialog && !close ? 0 : 3;
}

TColor TcxPCExtraFlatPainter::GetButtonColor(std::uint8_t state) {
    return state == nbsPressed || state == nbsHotTrack ? clBtnFace : GetLightColor();
}

TColor TcxPCExtraFlatPainter::GetButtonGlyphColor(std::uint8_t state) {
    // A disabled control greys every glyph, whatever the button's state.
    if (!GetOwnerControl()->GetEnabled() || state == nbsDisabled) return clBtnShadow;
    return state == nbsPressed ? clBtnHighlight : clBtnText;
}

void TcxPCExtraFlatPainter::GetButtonGlyphParams(TcxPCNavigatorButton button, TcxPCButtonGlyphParams& params) {
    TcxPCStandardPainter::GetButtonGlyphParams(button, params);
    const std::uint8_t state = GetControlInfo()->ButtonState(button);
    // Enabled is forced on, so the disabled look comes only from the small-glyph path and the
    // shadow glyph color.
    params.Enabled = true;
    params.SmallCloseGlyph = button == nbClose || !GetOwnerControl()->GetEnabled() || state == nbsDisabled;
    // A disabled arrow is drawn as an outline.
    if (params.SmallCloseGlyph) params.FillColor = LightBtnFaceColor();
}

void TcxPCExtraFlatPainter::GetButtonGlyphOffset(TcxPCNavigatorButton button, TPoint& offset) {
    switch (button) {
    case nbGoDialog:
        // The pressed go-dialog glyph moves down one pixel.
        offset = {3, GetControlInfo()->ButtonState(button) == nbsPressed ? 5 : 4};
        return;
    case nbClose:
        offset = IsSideTabs() ? TPoint{3, 2} : TPoint{2, 3};
        return;
    default:
        switch (ArrowOfButton(button)) {
        case pcaUp:
            offset = {2, 5};
            break;
        case pcaDown:
            offset = {2, 3};
            break;
        case pcaLeft:
            offset = {5, 2};
            break;
        case pcaRight:
            offset = {3, 2};
            break;
        }
    }
}

void TcxPCExtraFlatPainter::PaintButtonFrame(TRect& bounds, std::uint8_t state) {
    // Only the hot and pressed states get 3D edges. The bounds shrink by 1 in every state, so the
    // glyph area does not move.
    if (state == nbsHotTrack || state == nbsPressed) PaintEdges3D(bounds, state == nbsPressed, true);
    InflateRect(bounds, -1, -1);
}

// ---- the tabs region ----

void TcxPCExtraFlatPainter::CalculateTabsRegion(TcxPCNavigatorButtons buttons, TcxPCTabsRegion& region) {
    const TcxPCPainterParentInfo& info = *GetControlInfo();
    const int n = GetNavigatorExtent(buttons);
    const int w = info.Width(), h = info.Height();
    // outer is the margin on the outer side of the rows, and pageSide the margin toward the page.
    // A frame widens both.
    int outer = 3, pageSide = 0;
    if (ShiftsRowsByFrame()) {
        outer += GetFrameWidth();
        pageSide = GetFrameWidth();
    }
    TRect layout;
    switch (Position()) {
    case tpTop:
        layout = Rect(6, outer, w - 6, h - pageSide);
        break;
    case tpBottom:
        layout = Rect(6, pageSide, w - 6, h - outer);
        break;
    case tpLeft:
        layout = Rect(outer, 6, w - pageSide, h - 6);
        break;
    case tpRight:
        layout = Rect(pageSide, 6, w - outer, h - 6);
        break;
    }
    const bool atStart = NavigatorAtRowStart();
    // The navigator's extent is taken from the end of the row where it sits.
    if (IsSideTabs())
        (atStart ? layout.Top += n : layout.Bottom -= n);
    else
        (atStart ? layout.Left += n : layout.Right -= n);
    TRect tabs = layout;
    if (IsSideTabs()) {
        // The tab bounds reach one pixel beyond the layout at both row ends and on the outer side.
        tabs.Top -= 1;
        tabs.Bottom += 1;
        (Position() == tpLeft ? tabs.Left -= 1 : tabs.Right += 1);
    } else {
        tabs.Left -= 1;
        tabs.Right += 1;
        (Position() == tpTop ? tabs.Top -= 1 : tabs.Bottom += 1);
    }
    region.LayoutBounds = layout;
    region.TabsBounds = tabs;
    // Take tpTop, w = 200, h = 100, no frame, and a 30 px navigator at the row end. The layout is
    // (6,3,164,100), the tab bounds are (5,2,165,100), and RowLength is 200 − 30 − 12 = 158.
    region.RowLength = (IsSideTabs() ? h : w) - n - 12;
    region.TopLeftExtension = Position() == tpTop || Position() == tpLeft ? 1 : 0;
    region.BottomRightExtension = Position() == tpBottom || Position() == tpRight ? -1 : 0;
    int betweenTabs = 0, betweenRows = 0;
    GetTabsNormalDistance(betweenTabs, betweenRows);
    // In the rotated case, betweenRows here holds the tab gap, because of the swap.
    region.AreaGap = betweenRows - 1;
    CalculateButtonPositions(buttons);
}

// ---- rectangles of rows, band and focus ----

void TcxPCExtraFlatPainter::GetMainTabFocusBounds(TRect& r) {
    const int main = GetControlInfo()->MainTabVisibleIndex();
    // Without a main tab, the focus bounds are empty.
    if (main < 0) {
        r = TRect{};
        return;
    }
    r = FullRect(main);
    switch (Position()) {
    case tpTop:
        // On top, the focus area reaches one pixel toward the page and loses the right column.
        r = Rect(r.Left, r.Top, r.Right - 1, r.Bottom + 1);
        break;
    case tpBottom:
        r = Rect(r.Left + 1, r.Top - 1, r.Right - 1, r.Bottom - 1);
        break;
    case tpLeft:
        r = Rect(r.Left, r.Top, r.Right + 1, r.Bottom - 1);
        break;
    case tpRight:
        r = Rect(r.Left - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        break;
    }
}

TColor TcxPCExtraFlatPainter::GetRowBandColor() {
    const int main = GetControlInfo()->MainTabVisibleIndex();
    if (main < 0) return clBtnFace;
    const TColor color = GetTabColor(main);
    return color == clDefault ? clBtnFace : color;
}

void TcxPCExtraFlatPainter::GetRowBandRect(TRect& r) {
    r = TRect{};
    // With hidden tabs or no rows there is no band, which matches the offsets at 515.
    if (GetControlInfo()->HideTabs() || GetControlInfo()->RowCount() == 0) return;
    TRect client;
    GetPageClientRect(client);
    switch (Position()) {
    case tpTop:
        // The band is the 2 pixels just outside the page client rect on the tab side.
        r = Rect(client.Left, client.Top - 2, client.Right, client.Top);
        break;
    case tpBottom:
        r = Rect(client.Left, client.Bottom, client.Right, client.Bottom + 2);
        break;
    case tpLeft:
        r = Rect(client.Left - 2, client.Top, client.Left, client.Bottom);
        break;
    case tpRight:
        r = Rect(client.Right, client.Top, client.Right + 2, client.Bottom);
        break;
    }
}

void TcxPCExtraFlatPainter::GetTabRowRect(int visibleIndex, bool wholeRow, TRect& r) {
    TcxTab* tab = TabAt(visibleIndex);
    const TcxTabPosition side = tab->GetRowSide();
    // A non-main tab, or a whole-row request, gets its normal rect with 3 pixels added on the
    // outer side and the row indent added toward the page.
    if (wholeRow || !tab->IsMainTab()) {
        tab->GetNormalRect(r);
        const int indent = GetRowIndent();
        switch (side) {
        case tpTop:
            r = Rect(r.Left, r.Top - 3, r.Right, r.Bottom + indent);
            break;
        case tpBottom:
            r = Rect(r.Left, r.Top - indent, r.Right, r.Bottom + 3);
            break;
        case tpLeft:
            r = Rect(r.Left - 3, r.Top, r.Right + indent, r.Bottom);
            break;
        case tpRight:
            r = Rect(r.Left - indent, r.Top, r.Right + 3, r.Bottom);
            break;
        }
        return;
    }
    // The main tab uses its full rect, grown one pixel on the page side and then shrunk by one all
    // round.
    r = ExtendOnPageSide(FullRect(visibleIndex), side, 1);
    InflateRect(r, -1, -1);
}

bool TcxPCExtraFlatPainter::IsRowNextToPage(int row) {
    const int main = GetControlInfo()->MainTabVisibleIndex();
    // With a main tab, its row is the one next to the page. Otherwise the last row counts for top
    // and left tabs, and row 0 for bottom and right tabs.
    if (main >= 0) return TabAt(main)->Row == row;
    const bool topLeft = Position() == tpTop || Position() == tpLeft;
    return topLeft ? row == GetControlInfo()->RowCount() - 1 : row == 0;
}

// ---- painting ----

void TcxPCExtraFlatPainter::PaintContent() {
    // The page area is painted first, so the buttons and tabs are drawn over it.
    PaintPageArea();
    if (GetControlInfo()->HideTabs()) return;
    PaintButtons();
    PaintTabs();
}

void TcxPCExtraFlatPainter::RepaintTab(int visibleIndex, TcxPCTabPropertyChanged kind) {
    TcxTab* tab = TabAt(visibleIndex);
    // The caption bitmap is freed so vertical text is rendered again.
    if (IsVerticalTextLayout(GetOwnerControl())) tab->FreeCaptionBitmap();
    // A tab that just lost main status repaints its whole row, since its old outline reached
    // beyond its own rect.
    if (kind == tpcIsMainTab && !tab->IsMainTab())
        InvalidateTabRow(visibleIndex);
    else
        InvalidateTab(visibleIndex);
    // The main tab also repaints the band, which takes its color.
    if (tab->IsMainTab()) {
        TRect band;
        GetRowBandRect(band);
        InvalidateRect(band);
    }
}

void TcxPCExtraFlatPainter::PaintPageArea() {
    TRect band;
    GetRowBandRect(band);
    // The band is filled before the base page area, and GetRowBandRect leaves it empty when there
    // are no tabs.
    Canvas()->FillRectSolid(band, GetRowBandColor());
    TcxPCStandardPainter::PaintPageArea();
}

void TcxPCExtraFlatPainter::PaintFrame() {
    PaintFrameLines(clBtnHighlight, clBtnShadow);
}

void TcxPCExtraFlatPainter::PaintSideLine(const TRect& r, TcxTabPosition side, TColor color) {
    TRect line = r;
    switch (side) {
    case tpTop:
        line.Bottom = line.Top + 1;
        break;
    case tpBottom:
        line.Top = line.Bottom - 1;
        break;
    case tpLeft:
        line.Right = line.Left + 1;
        break;
    case tpRight:
        line.Left = line.Right - 1;
        break;
    }
    Canvas()->FillRectSolid(line, color);
}

void TcxPCExtraFlatPainter::PaintFrameLines(TColor light, TColor dark) {
    TRect r;
    GetFrameBounds(r);
    // With no tabs showing, all four borders are drawn.
    if (GetControlInfo()->HideTabs() || GetControlInfo()->RowCount() == 0) {
        Canvas()->PaintBorders(r, light, dark);
        return;
    }
    struct TLine {
        TcxTabPosition side;
        bool dark;
    };
    // Three sides are drawn, and the side facing the tabs is left open.
    TLine lines[3];
    switch (Position()) {
    case tpTop:
        lines[0] = {tpRight, true}, lines[1] = {tpBottom, true}, lines[2] = {tpLeft, false};
        break;
    case tpBottom:
        lines[0] = {tpRight, true}, lines[1] = {tpTop, false}, lines[2] = {tpLeft, false};
        break;
    case tpLeft:
        lines[0] = {tpBottom, true}, lines[1] = {tpRight, true}, lines[2] = {tpTop, false};
        break;
    case tpRight:
        lines[0] = {tpBottom, true}, lines[1] = {tpLeft, false}, lines[2] = {tpTop, false};
        break;
    }
    // After each line the rect shrinks by that line, so later lines do not paint over corners
    // already drawn.
    for (const TLine& line : lines) {
        PaintSideLine(r, line.side, line.dark ? dark : light);
        switch (line.side) {
        case tpTop:
            ++r.Top;
            break;
        case tpBottom:
            --r.Bottom;
            break;
        case tpLeft:
            ++r.Left;
            break;
        case tpRight:
            --r.Right;
            break;
        }
    }
}

void TcxPCExtraFlatPainter::PaintMainTabFrame(TRect& r) {
    PaintMainTabOutline(r, clWhite, clBlack);
}

void TcxPCExtraFlatPainter::PaintMainTabOutline(TRect& r, TColor light, TColor dark) {
    const int main = GetControlInfo()->MainTabVisibleIndex();
    // Without a main tab, the control's tab position decides the sides.
    const TcxTabPosition side = main >= 0 ? TabAt(main)->GetRowSide() : Position();
    auto edge = [&](TcxTabPosition which, TColor color) {
        PaintSideLine(r, which, color);
        switch (which) {
        case tpTop:
            ++r.Top;
            break;
        case tpBottom:
            --r.Bottom;
            break;
        case tpLeft:
            ++r.Left;
            break;
        case tpRight:
            --r.Right;
            break;
        }
    };
    switch (side) {
    case tpTop:
        edge(tpLeft, light), edge(tpTop, light), edge(tpRight, dark);
        break;
    case tpBottom:
        edge(tpLeft, light), edge(tpBottom, dark), edge(tpRight, dark);
        // This repaints the top pixel of the light left line in the dark color.
        Canvas()->PaintPixel(r.Left - 1, r.Top, dark);
        break;
    case tpLeft:
        edge(tpTop, light), edge(tpLeft, light), edge(tpBottom, dark);
        break;
    case tpRight:
        edge(tpTop, light), edge(tpRight, dark), edge(tpBottom, dark);
        // This repaints the leftmost pixel of the light top line in the dark color.
        Canvas()->PaintPixel(r.Left, r.Top - 1, dark);
        break;
    }
}

void TcxPCExtraFlatPainter::PaintTabSeparator(const TRect& r) {
    Canvas()->FillRectSolid(r, clBtnShadow);
    // The separator is excluded from the clip, so the row strip filled later does not cover it.
    Canvas()->ClipExcludeRect(r);
}

void TcxPCExtraFlatPainter::PaintRowBorder(const TRect& r, int) {
    // Seen from the page side, the lines are two button-face lines and then white for top and left
    // tabs, or black for the other positions.
    PaintRowLines(r, {clBtnFace, clBtnFace, Position() == tpTop || Position() == tpLeft ? clWhite : clBlack});
}

void TcxPCExtraFlatPainter::PaintRowLines(const TRect& r, std::initializer_list<TColor> colors) {
    // The lines start on the side facing the page.
    const TcxTabPosition pageSide = Position() == tpTop ? tpBottom : Position() == tpBottom ? tpTop
                                    : Position() == tpLeft ? tpRight : tpLeft;
    TRect rest = r;
    // Each color takes the next one-pixel line inward and is excluded from the clip, so the next
    // line and the strip fill cannot cover it.
    for (TColor color : colors) {
        TRect line = rest;
        switch (pageSide) {
        case tpTop:
            line.Bottom = line.Top + 1, ++rest.Top;
            break;
        case tpBottom:
            line.Top = line.Bottom - 1, --rest.Bottom;
            break;
        case tpLeft:
            line.Right = line.Left + 1, ++rest.Left;
            break;
        case tpRight:
            line.Left = line.Right - 1, --rest.Right;
            break;
        }
        Canvas()->FillRectSolid(line, color);
        Canvas()->ClipExcludeRect(line);
    }
}

void TcxPCExtraFlatPainter::PaintTabBackground(TcxCanvas* canvas, const TRect& r, int visibleIndex) {
    // An index of -1 means the row strip, filled in the light face color.
    if (visibleIndex == -1) {
        canvas->FillRectSolid(r, GetLightColor());
        return;
    }
    // The main tab is filled solid with its body color.
    if (TabAt(visibleIndex)->IsMainTab()) {
        canvas->FillRectSolid(r, GetTabBodyColor(visibleIndex));
        return;
    }
    // Other tabs get a light frame around their body color.
    canvas->FrameRectSides(r, GetLightColor());
    canvas->FillRectSolid(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), GetTabBodyColor(visibleIndex));
}

void TcxPCExtraFlatPainter::PaintTabShape(int visibleIndex) {
    TRect r = FullRect(visibleIndex);
    const bool main = TabAt(visibleIndex)->IsMainTab();
    // The outline shrinks r, so the background that follows fills only the inside.
    if (main) PaintMainTabFrame(r);
    // Tabs whose content alone is excluded skip the background here.
    if (!ExcludesOnlyTabContent(visibleIndex)) PaintTabBackground(Canvas(), r, visibleIndex);
    if (main) {
        TRect focus;
        GetMainTabFocusBounds(focus);
        PaintTabFocusRect(visibleIndex, focus);
    }
}

void TcxPCExtraFlatPainter::PaintSeparatorAfter(int visibleIndex, int last) {
    // No separator follows the last placed tab.
    if (visibleIndex >= last) return;
    TcxTab* tab = TabAt(visibleIndex);
    TcxTab* next = TabAt(visibleIndex + 1);
    // Separators appear only between neighbours in the same row when neither is the main tab.
    if (tab->IsMainTab() || next->IsMainTab() || next->Row != tab->Row) return;
    int s = 0, e = 0;
    GetSeparatorIndents(s, e);
    const int g = GetTabsGap();
    const TRect t = FullRect(visibleIndex);
    const bool reversed = IsReversedRowDirection(GetOwnerControl());
    TRect r;
    // In a reversed row the separator sits before the tab instead of after it.
    if (IsSideTabs())
        r = reversed ? Rect(t.Left + s, t.Top - g, t.Right - e, t.Top) : Rect(t.Left + s, t.Bottom, t.Right - e, t.Bottom + g);
    else
        r = reversed ? Rect(t.Left - g, t.Top + s, t.Left, t.Bottom - e) : Rect(t.Right, t.Top + s, t.Right + g, t.Bottom - e);
    PaintTabSeparator(r);
}

void TcxPCExtraFlatPainter::PaintTabs() {
    const TcxPCPainterParentInfo& info = *GetControlInfo();
    TcxCanvas* canvas = Canvas();
    TcxPCLineIndexBoundsArray rows;
    GetRowTabRanges(GetOwnerControl(), rows);
    int placedFirst = 0, placedLast = 0;
    GetPlacedTabRange(GetOwnerControl(), placedFirst, placedLast);
    for (size_t row = 0; row < rows.size(); ++row) {
        const TcxPCLineIndexBounds range = rows[row];
        // A row with a negative First index has no tabs and is skipped.
        if (range.First < 0) continue;
        // The clip is saved per row, because painting tabs, separators and lines cuts pieces out
        // of it.
        SaveClipRegion();
        std::vector<std::pair<int, TcxPCTabContent>> contents;
        for (int v = range.First; v <= range.Last; ++v) {
            PaintTab(v);
            // Each tab's TabContent is recorded right after it is painted, so it can be restored
            // at 984 for AfterPaintTab.
            contents.emplace_back(v, TabContent);
            PaintSeparatorAfter(v, placedLast);
        }
        TRect strip;
        GetTabRowRect(range.First, true, strip);
        // The strip runs the full control length, shortened by one pixel at each end when rows are
        // shifted by the frame.
        const int shorten = ShiftsRowsByFrame() ? 1 : 0;
        if (IsSideTabs()) {
            strip.Top = shorten;
            strip.Bottom = info.Height() - shorten;
        } else {
            strip.Left = shorten;
            strip.Right = info.Width() - shorten;
        }
        PaintRowBorder(strip, static_cast<int>(row));
        // Only the gaps not already excluded from the clip get the light fill.
        PaintTabBackground(canvas, strip, -1);
        RestoreClipRegion();
        // After the clip is restored, tabs that excluded only their content are finished with
        // their own recorded content.
        for (const auto& [v, content] : contents)
            if (ExcludesOnlyTabContent(v)) {
                TabContent = content;
                AfterPaintTab(v);
            }
        // The finished strip is excluded, so later rows cannot paint over it.
        canvas->ClipExcludeRect(strip);
    }
}

// ---- TcxPCUltraFlatPainter ----

bool TcxPCUltraFlatPainter::IsDefaultForLookAndFeel(TcxLookAndFeel* lookAndFeel) {
    return TabPaintStyleOf(lookAndFeel) == psUltraFlat;
}

int TcxPCUltraFlatPainter::GetButtonWidth(TcxPCNavigatorButton button) {
    switch (button) {
    case nbGoDialog:
        // Go-dialog, close and arrow buttons are 11, 14 and 15 wide.
        return 11;
    case nbClose:
        return 14;
    default:
        return 15;
    }
}

int TcxPCUltraFlatPainter::GetButtonsDistance(TcxPCNavigatorButton b1, TcxPCNavigatorButton b2) {
    // The close button keeps 3 pixels from its neighbour, and every other pair is 1 apart.
    return b1 == nbClose || b2 == nbClose ? 3 : 1;
}

TColor TcxPCUltraFlatPainter::GetButtonColor(std::uint8_t state) {
    // The hot state gets button face, pressed gets shadow, and any other state gets the light face
    // color.
    if (state == nbsHotTrack) return clBtnFace;
    if (state == nbsPressed) return clBtnShadow;
    return LightBtnFaceColor();
}

void TcxPCUltraFlatPainter::GetButtonGlyphParams(TcxPCNavigatorButton button, TcxPCButtonGlyphParams& params) {
    TcxPCStandardPainter::GetButtonGlyphParams(button, params);
    // Unlike ExtraFlat, the glyph's enabled state follows the control, and the glyph is filled in
    // its line color.
    params.Enabled = GetOwnerControl()->GetEnabled();
    params.SmallCloseGlyph = button == nbClose;
    params.FillColor = params.LineColor;
}

void TcxPCUltraFlatPainter::GetButtonGlyphOffset(TcxPCNavigatorButton button, TPoint& offset) {
    GetCenteredGlyphOffset(button, offset);
}

void TcxPCUltraFlatPainter::PaintButtonFrame(TRect& bounds, std::uint8_t state) {
    // The frame is always drawn: black when hot or pressed, shadow otherwise.
    const TColor color = state == nbsHotTrack || state == nbsPressed ? clBlack : clBtnShadow;
    Canvas()->PaintBorders(bounds, color, color);
    InflateRect(bounds, -1, -1);
}

void TcxPCUltraFlatPainter::GetMainTabFocusBounds(TRect& r) {
    const int main = GetControlInfo()->MainTabVisibleIndex();
    if (main < 0) {
        r = TRect{};
        return;
    }
    // The focus bounds match the main tab's row rect from GetTabRowRect.
    r = ExtendOnPageSide(FullRect(main), TabAt(main)->GetRowSide(), 1);
    InflateRect(r, -1, -1);
}

void TcxPCUltraFlatPainter::PaintRowBorder(const TRect& r, int row) {
    const bool next = IsRowNextToPage(row);
    // The row next to the page has black as its third line. Every other row has it as its second
    // line.
    PaintRowLines(r, {clBtnFace, next ? clBtnFace : clBlack, next ? clBlack : clBtnFace});
}

} // namespace zorvy
