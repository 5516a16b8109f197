// The tab layout: normal sizes, one scrolled row or several rows balanced by their squared shortfalls,
// the order of rows around the page, the placement across the rows and the tab areas; scrolling a single
// row. Described for tabs on top: "along" is the row's direction.
#include "controls/pages/TabControl.h"

#include "platform/rtl/ScopeGuard.h"

namespace zorvy {
namespace {

struct TRowBounds {
    int First;
    int Last;
};

} // namespace

// ---- the layout pass ----

void TcxCustomTabControl::RequestLayout() {
    // Layout is skipped while the control loads, while a pass is already running (a setter reached
    // from inside the pass would otherwise re-enter it), and when there is no painter to measure
    // with.
    if (IsBeingLoaded() || calculating_ || !painter_) return;
    {
        calculating_ = true;
        // The guard clears calculating_ even when the pass throws, such as the no-tabs error
        // raised below, so later requests are not blocked for good.
        TScopeGuard clearCalculating{[&] { calculating_ = false; }};
        painter_->BeforeLayout();
        GetMaxRotatedTabWidth();
        tabs_->FreeCaptionBitmaps();
        CalculateTabsLayout();
        tabs_->RefreshImageTabs();
        if (IsImageListUsable(GetImages())) imageList_->SetImageRotation(GetEffectiveTextRotation(this));
    }
    // Realigning, repainting and the main-tab and hot-state updates run after the guard has
    // cleared calculating_, so any layout they request is not swallowed.
    Realign();
    Invalidate();
    tabs_->UpdateMainTab();
    UpdateHotState(KeyboardStateToShiftState());
}

int TcxCustomTabControl::TabSize(int visibleIndex) const {
    // Each tab's length along the row comes from the tab itself: its normal width, or the common
    // tab height when tabs are rotated.
    return tabs_->GetVisibleTab(visibleIndex)->GetLongitudinalSize();
}

void TcxCustomTabControl::GetTabDistances(int& alongRow, int& betweenRows) {
    int normal[2] = {0, 0};
    painter_->GetTabsNormalDistance(normal[0], normal[1]);
    // With rotated tabs the painter's two distances trade places, so the first output is always
    // the spacing between neighbours in a row and the second the spacing between rows.
    alongRow = rotate_ ? normal[1] : normal[0];
    betweenRows = rotate_ ? normal[0] : normal[1];
}

void TcxCustomTabControl::CalculateTabsLayout() {
    const int visibleCount = visibleTabs_->Count();
    topLeftTabsBounds_ = bottomRightTabsBounds_ = TRect{};
    // The scroll start is clamped into the visible range; with no visible tabs it ends at -1, and
    // the hot, main and pressed indexes are dropped when they point past the end.
    if (firstVisibleTab_ == -1 && visibleCount > 0) firstVisibleTab_ = 0;
    if (firstVisibleTab_ >= visibleCount) firstVisibleTab_ = visibleCount - 1;
    lastVisibleTab_ = firstVisibleTab_;
    if (hotTrackTab_ >= visibleCount) hotTrackTab_ = -1;
    if (mainTabVisibleIndex_ >= visibleCount) mainTabVisibleIndex_ = -1;
    if (pressedTab_ >= visibleCount) pressedTab_ = -1;
    rowCount_ = 0;
    if (tabIndex_ >= tabs_->GetCount()) tabIndex_ = tabs_->GetCount() - 1;
    topLeftRowCount_ = 0;
    // With nothing to show, all buttons are hidden and the region is computed for zero buttons;
    // the tab areas stay empty.
    if (visibleCount == 0) {
        visibleButtons_ = 0;
        DropHiddenButtonMarks();
        painter_->CalculateTabsRegion(0, tabsRegion_);
        return;
    }
    if (tabs_->GetCount() == 0)
        RaisePCError("TcxCustomTabControl", "CalculateTabNormalSizes", ResolveResourceString(scxPCNoTabs));
    // Every tab gets a normal width before rows are formed; hidden tabs get 0 so they take no
    // room.
    tabs_->CommonTabHeight = painter_->CalculateTabNormalHeight();
    for (int i = 0; i < tabs_->GetCount(); ++i) {
        TcxTab* tab = tabs_->GetTab(i);
        tab->NormalWidth = tab->GetVisible() ? painter_->CalculateTabNormalWidth(tab) : 0;
    }
    if (multiLine_)
        CalculateMultiLineLayout();
    else
        CalculateSingleLineLayout();
}

// ---- one row ----

void TcxCustomTabControl::PlaceTabsInRow(int first, int last, bool placeAll) {
    int dist = 0, gap = 0;
    GetTabDistances(dist, gap);
    const bool side = IsSideTabs();
    // Placement runs from the region's start, or from its far end backwards when the row direction
    // is reversed. There limit is the negated start, so the test dir * p > limit means p has
    // passed below start.
    const int start = side ? tabsRegion_.LayoutBounds.Top : tabsRegion_.LayoutBounds.Left;
    const int rowLength = tabsRegion_.RowLength;
    int dir, p, limit;
    if (IsReversedRowDirection(this)) {
        dir = -1;
        p = start + rowLength - 1;
        limit = -start;
    } else {
        dir = 1;
        p = start;
        limit = start + rowLength - 1;
    }
    int far = p;
    // Example, forward: start 10, row length 100, sizes 40 and 40, distance 2. The first tab takes
    // 10..49 and the next begins at 52; the second takes 52..91; far 91 is within limit 109, so
    // everything fits.
    for (int t = first; t <= last; ++t) {
        lastVisibleTab_ = t;
        far = p + dir * (TabSize(t) - 1);
        const int position = dir == 1 ? p : far;
        TcxTab* tab = tabs_->GetVisibleTab(t);
        (side ? tab->NormalPosition.Y : tab->NormalPosition.X) = position;
        // The next tab begins dist pixels past this one's far end, in the row's direction.
        p = far + dir * (dist + 1);
        // The tab that crosses the limit is still placed and counted as the last one shown, so a
        // partly cut tab stays in the range and allTabsFit_ becomes false.
        if (!placeAll && dir * p > limit) break;
    }
    // Fitting needs both: the last placed pixel lies inside the row, and the loop reached the
    // requested last tab.
    allTabsFit_ = dir * far <= limit && lastVisibleTab_ == last;
}

// S2: all tabs from the start, else the scrolled run; answers whether tabs were placed.
bool TcxCustomTabControl::PlaceSingleRow() {
    // The first try assumes everything fits, so the region is measured with only the buttons
    // needed in that case, such as close or an always-shown go button.
    const int visibleCount = visibleTabs_->Count();
    const int saved = firstVisibleTab_;
    firstVisibleTab_ = 0;
    SetVisibleButtons(GetNavigatorButtons(true));
    if (tabsRegion_.RowLength < 1) return false;
    PlaceTabsInRow(0, visibleCount - 1, true);
    if (allTabsFit_) return true;
    // Overflow: the old scroll start comes back and the region is measured again with the arrow
    // buttons, which take row space.
    firstVisibleTab_ = saved;
    SetVisibleButtons(GetNavigatorButtons(false));
    if (tabsRegion_.RowLength < 1) return false;
    PlaceTabsInRow(firstVisibleTab_, visibleCount - 1, false);
    if (allTabsFit_) {
        // Room to spare at the end: scroll back as far as everything still fits.
        while (firstVisibleTab_ > 0) {
            --firstVisibleTab_;
            PlaceTabsInRow(firstVisibleTab_, visibleCount - 1, false);
            if (!allTabsFit_) {
                ++firstVisibleTab_;
                PlaceTabsInRow(firstVisibleTab_, visibleCount - 1, false);
                break;
            }
        }
    }
    return true;
}

// Both tab areas span the full tab bounds along the row; their extents across the rows are set
// later by CalculateAcrossPlacement.
void TcxCustomTabControl::SpreadTabAreasAlongRow() {
    const TRect& bounds = tabsRegion_.TabsBounds;
    if (IsSideTabs()) {
        topLeftTabsBounds_.Top = bottomRightTabsBounds_.Top = bounds.Top;
        topLeftTabsBounds_.Bottom = bottomRightTabsBounds_.Bottom = bounds.Bottom;
    } else {
        topLeftTabsBounds_.Left = bottomRightTabsBounds_.Left = bounds.Left;
        topLeftTabsBounds_.Right = bottomRightTabsBounds_.Right = bounds.Right;
    }
}

void TcxCustomTabControl::CalculateSingleLineLayout() {
    rowCount_ = 1;
    // The single row belongs to the top-left area for top or left tabs and to the bottom-right
    // area otherwise.
    topLeftRowCount_ = tabPosition_ == tpTop || tabPosition_ == tpLeft ? 1 : 0;
    if (!PlaceSingleRow()) return;
    DropHiddenButtonMarks();
    UpdateNavigatorButtonStates();
    SpreadTabAreasAlongRow();
    // Only the tabs in the scrolled run get row numbers; tabs outside it keep their old values but
    // are never shown in single-line mode.
    for (int v = firstVisibleTab_; v <= lastVisibleTab_; ++v) {
        TcxTab* tab = tabs_->GetVisibleTab(v);
        tab->Row = 0;
        tab->DisplayRow = 0;
    }
    CalculateRowThickness();
    CalculateAcrossPlacement();
}

// ---- several rows ----

void TcxCustomTabControl::CalculateMultiLineLayout() {
    // Multi-line mode never shows navigator buttons, so the region is measured with none.
    visibleButtons_ = 0;
    DropHiddenButtonMarks();
    painter_->CalculateTabsRegion(0, tabsRegion_);
    if (tabsRegion_.RowLength < 1) return;
    SplitIntoRows();
    // When everything fits in one row, the single-row path is used instead, which may bring the
    // button set back.
    if (rowCount_ == 1) {
        if (!PlaceSingleRow()) return;
        DropHiddenButtonMarks();
        UpdateNavigatorButtonStates();
    } else {
        StretchAndPlaceRows();
    }
    SpreadTabAreasAlongRow();
    CalculateRowThickness();
    CalculateRowOrder();
    CalculateAcrossPlacement();
}

void TcxCustomTabControl::SplitIntoRows() {
    int dist = 0, gap = 0;
    GetTabDistances(dist, gap);
    const int rowLength = tabsRegion_.RowLength;
    const int visibleCount = visibleTabs_->Count();
    int used = 0, runStart = 0;
    rowCount_ = 1;
    // A run of tabs is worth balancing only when its last tab sits on a later row than its first.
    auto spreadsOverRows = [this](int first, int last) {
        return tabs_->GetVisibleTab(last)->Row > tabs_->GetVisibleTab(first)->Row;
    };
    for (int t = 0; t < visibleCount; ++t) {
        TcxTab* tab = tabs_->GetVisibleTab(t);
        const int size = TabSize(t);
        // Tabs shorter than the row are packed greedily. used already holds the spacing after the
        // previous tab, so size + used is the row's length with this tab added.
        if (size < rowLength) {
            if (size + used <= rowLength) {
                used += size + dist;
            } else {
                ++rowCount_;
                used = size + dist;
            }
            tab->Row = rowCount_ - 1;
            continue;
        }
        // A tab at least as long as the row gets a row of its own: the row in progress is closed,
        // and the run before it is balanced on its own.
        if (used != 0) {
            ++rowCount_;
            used = 0;
        }
        if (t - 1 >= runStart && spreadsOverRows(runStart, t - 1)) BalanceRun(runStart, t - 1);
        // When not rotated, such a tab is set to exactly the row length, unless the painter's
        // minimum width for it is already at least that long.
        if (!rotate_ && painter_->GetMinTabNormalWidth(t) < rowLength) tab->NormalWidth = rowLength;
        tab->Row = rowCount_ - 1;
        // The next tab starts a fresh row; no empty row is counted after the final tab.
        if (t != visibleCount - 1) ++rowCount_;
        runStart = t + 1;
    }
    // The trailing run is balanced only when it has at least two tabs spread over more than one
    // row.
    if (visibleCount - 1 - runStart >= 1 && spreadsOverRows(runStart, visibleCount - 1))
        BalanceRun(runStart, visibleCount - 1);
}

// Moves tabs between the rows of a run while the sum of squared row shortfalls falls.
void TcxCustomTabControl::BalanceRun(int first, int last) {
    // Rotated tabs with ragged rows keep the greedy split.
    if (rotate_ && raggedRight_) return;
    int dist = 0, gap = 0;
    GetTabDistances(dist, gap);
    const int rowLength = tabsRegion_.RowLength;
    std::vector<TRowBounds> rows;
    for (int t = first; t <= last; ++t) {
        // Rows are rebuilt from the tabs' current Row numbers as ranges of visible indexes; the
        // rows.empty() test keeps t - 1 from being read for the run's first tab.
        if (rows.empty() || tabs_->GetVisibleTab(t)->Row != tabs_->GetVisibleTab(t - 1)->Row)
            rows.push_back({t, t});
        else
            rows.back().Last = t;
    }
    auto lineLength = [&](const TRowBounds& row) {
        int sum = 0;
        for (int t = row.First; t <= row.Last; ++t)
            sum += TabSize(t);
        return sum + dist * (row.Last - row.First);
    };
    auto waste = [&](const TRowBounds& row) {
        // Example: row length 100 and line length 70 give a shortfall of 30 and a waste of 900, so
        // one badly short row costs more than several slightly short ones.
        const double shortfall = rowLength - lineLength(row);
        return shortfall * shortfall;
    };
    auto totalWaste = [&](const std::vector<TRowBounds>& r) {
        double sum = 0;
        for (const TRowBounds& row : r)
            sum += waste(row);
        return sum;
    };
    const int lastRow = static_cast<int>(rows.size()) - 1;
    // A negative direction makes row i take the last tab of the row before it; a positive one
    // makes it take the first tab of the row after it. Moves past the first or last row do
    // nothing.
    auto move = [&](std::vector<TRowBounds>& r, int i, int direction) {
        if (direction < 0 && i >= 1) {
            --r[static_cast<size_t>(i)].First;
            --r[static_cast<size_t>(i - 1)].Last;
        } else if (direction > 0 && i < lastRow) {
            ++r[static_cast<size_t>(i)].Last;
            ++r[static_cast<size_t>(i + 1)].First;
        }
    };
    auto tryMove = [&](std::vector<TRowBounds>& r, int i, int direction) {
        std::vector<TRowBounds> copy = r;
        move(copy, i, direction);
        const TRowBounds& row = copy[static_cast<size_t>(i)];
        // A move is accepted only when the changed row's own waste falls and that row still fits
        // the row length.
        if (waste(row) < waste(r[static_cast<size_t>(i)]) && lineLength(row) <= rowLength) {
            r = std::move(copy);
            return true;
        }
        return false;
    };
    // Working from the last row back to row 1, each row keeps pulling tabs from the row before it.
    // The sweep's result is kept as soon as the total waste drops below x, the total it started
    // from.
    auto sweep = [&](std::vector<TRowBounds>& r, double x) {
        std::vector<TRowBounds> copy = r;
        for (int i = lastRow; i >= 1; --i) {
            double before = totalWaste(copy);
            while (tryMove(copy, i, -1)) {
                const double after = totalWaste(copy);
                if (after > before) break;
                before = after;
            }
            if (totalWaste(copy) < x) {
                r = std::move(copy);
                return true;
            }
        }
        return false;
    };
    // Takes the first single move, in the given direction, that lowers the total waste.
    auto pass = [&](std::vector<TRowBounds>& r, int direction) {
        const double current = totalWaste(r);
        for (int i = 0; i <= lastRow; ++i) {
            std::vector<TRowBounds> copy = r;
            if (tryMove(copy, i, direction) && totalWaste(copy) < current) {
                r = std::move(copy);
                return true;
            }
        }
        return false;
    };
    // Each accepted step strictly lowers the total waste, so the loop ends once no sweep or pass
    // finds an improvement.
    while (sweep(rows, totalWaste(rows)) || pass(rows, +1) || pass(rows, -1)) {
    }
    // The balanced rows are numbered on from the run's first row, so rows before the run keep
    // their numbers.
    const int firstRow = tabs_->GetVisibleTab(first)->Row;
    for (int k = 0; k <= lastRow; ++k)
        for (int t = rows[static_cast<size_t>(k)].First; t <= rows[static_cast<size_t>(k)].Last; ++t)
            tabs_->GetVisibleTab(t)->Row = firstRow + k;
}

void TcxCustomTabControl::StretchAndPlaceRows() {
    const int visibleCount = visibleTabs_->Count();
    int dist = 0, gap = 0;
    GetTabDistances(dist, gap);
    const int rowLength = tabsRegion_.RowLength;
    int first = 0;
    while (first < visibleCount) {
        int last = first;
        while (last + 1 < visibleCount && tabs_->GetVisibleTab(last + 1)->Row == tabs_->GetVisibleTab(first)->Row)
            ++last;
        // Spare length is shared in proportion to width. Example: row 100, widths 30 and 20,
        // distance 2: spare is 48, the first gets 30 * 48 / 50 = 28 and the last the remaining 20,
        // giving 58 + 2 + 40 = 100.
        if (!rotate_ && !raggedRight_) {
            int sum = 0;
            for (int t = first; t <= last; ++t)
                sum += TabSize(t);
            const int spare = rowLength - (sum + dist * (last - first));
            if (spare > 0 && sum > 0) {
                int given = 0;
                for (int t = first; t < last; ++t) {
                    TcxTab* tab = tabs_->GetVisibleTab(t);
                    const int extra = tab->NormalWidth * spare / sum;
                    tab->NormalWidth += extra;
                    given += extra;
                }
                tabs_->GetVisibleTab(last)->NormalWidth += spare - given;
            }
        }
        // Rows are placed one by one from the region's start, each with its own tab range.
        PlaceTabsInRow(first, last, false);
        first = last + 1;
    }
}

// ---- across the rows ----

void TcxCustomTabControl::CalculateRowThickness() {
    // Unrotated rows are as thick as the common tab height.
    if (!rotate_) {
        rowThickness_ = tabs_->CommonTabHeight;
        return;
    }
    int first = firstVisibleTab_, last = lastVisibleTab_;
    // Rotated tabs share one thickness, the widest normal width among the placed tabs, or among
    // all visible tabs in multi-line mode or with the fixed-width option.
    if (HasOption(pcoFixedTabWidthWhenRotated) || multiLine_) {
        first = 0;
        last = visibleTabs_->Count() - 1;
    }
    rowThickness_ = 0;
    for (int v = std::max(first, 0); v <= last; ++v)
        rowThickness_ = std::max(rowThickness_, tabs_->GetVisibleTab(v)->NormalWidth);
    const int maxWidth = GetMaxRotatedTabWidth();
    // The widest width is capped to the maximum rotated width, but only when that cap is at least
    // 1 and not below the painter's minimum tab width.
    if (maxWidth >= 1 && maxWidth >= painter_->GetMinTabNormalWidth(-1) && maxWidth < rowThickness_)
        rowThickness_ = maxWidth;
}

void TcxCustomTabControl::CalculateRowOrder() {
    bool reversed;
    // Row numbering is flipped when exactly one of two holds: the text direction reverses it, or
    // the tabs sit on the right (or at the bottom).
    if (IsSideTabs())
        reversed = (!rotate_ && HasOption(pcoTopToBottomText)) != (tabPosition_ == tpRight);
    else
        reversed = (rotate_ && !HasOption(pcoTopToBottomText)) != (tabPosition_ == tpBottom);
    const int visibleCount = visibleTabs_->Count();
    for (int v = 0; v < visibleCount; ++v) {
        TcxTab* tab = tabs_->GetVisibleTab(v);
        tab->DisplayRow = reversed ? rowCount_ - tab->Row - 1 : tab->Row;
    }
    // By default every row is drawn in the top-left area.
    topLeftRowCount_ = rowCount_;
    if (mainTabVisibleIndex_ != -1 && mainTabVisibleIndex_ < visibleCount) {
        const int selectedRow = tabs_->GetVisibleTab(mainTabVisibleIndex_)->DisplayRow;
        // With scrollOpposite_, the rows up to and including the selected one stay in the top-left
        // area and the others move to the opposite side of the page.
        if (scrollOpposite_) {
            topLeftRowCount_ = selectedRow + 1;
        } else if (painter_->GetPainterClass()->IsTabStyle()) {
            for (int v = 0; v < visibleCount; ++v) {
                TcxTab* tab = tabs_->GetVisibleTab(v);
                // In tab styles the rows rotate so the selected row becomes the last display row.
                // Example: 3 rows with row 0 selected map 0 to 2, 1 to 0 and 2 to 1.
                tab->DisplayRow = (tab->DisplayRow + rowCount_ - selectedRow - 1) % rowCount_;
            }
        }
    }
    // For bottom or right tabs the order is mirrored, and the top-left count becomes the number of
    // rows that were on the other side.
    if (tabPosition_ == tpBottom || tabPosition_ == tpRight) {
        for (int v = 0; v < visibleCount; ++v) {
            TcxTab* tab = tabs_->GetVisibleTab(v);
            tab->DisplayRow = rowCount_ - tab->DisplayRow - 1;
        }
        topLeftRowCount_ = rowCount_ - topLeftRowCount_;
    }
}

void TcxCustomTabControl::CalculateAcrossPlacement() {
    int dist = 0, gap = 0;
    GetTabDistances(dist, gap);
    const bool side = IsSideTabs();
    const TRect& layout = tabsRegion_.LayoutBounds;
    const TRect& bounds = tabsRegion_.TabsBounds;
    const int l0 = side ? layout.Left : layout.Top, l1 = side ? layout.Right : layout.Bottom;
    const int o0 = side ? bounds.Left : bounds.Top, o1 = side ? bounds.Right : bounds.Bottom;
    const int thickness = rowThickness_;
    for (int v = 0; v < visibleTabs_->Count(); ++v) {
        TcxTab* tab = tabs_->GetVisibleTab(v);
        const int d = tab->DisplayRow;
        // Top-left rows stack forward from the layout's near edge; the others stack back from its
        // far edge. Example: 3 rows, 1 top-left, thickness 20, gap 2, far edge 100: display row 1
        // starts at 58 and row 2 at 80.
        const int across = d < topLeftRowCount_
                               ? l0 + d * (thickness + gap)
                               : l1 - (rowCount_ - d) * thickness - (rowCount_ - d - 1) * gap;
        (side ? tab->NormalPosition.X : tab->NormalPosition.Y) = across;
    }
    int& tlNear = side ? topLeftTabsBounds_.Left : topLeftTabsBounds_.Top;
    int& tlFar = side ? topLeftTabsBounds_.Right : topLeftTabsBounds_.Bottom;
    int& brNear = side ? bottomRightTabsBounds_.Left : bottomRightTabsBounds_.Top;
    int& brFar = side ? bottomRightTabsBounds_.Right : bottomRightTabsBounds_.Bottom;
    tlNear = o0;
    brFar = o1;
    // Each area's inner edge covers its rows plus the painter's extension and is clipped to the
    // tab bounds; the outer edges are the bounds themselves.
    tlFar = std::min(o1, l0 + topLeftRowCount_ * (thickness + gap) - gap + tabsRegion_.TopLeftExtension);
    brNear = std::max(o0, l1 + gap + tabsRegion_.BottomRightExtension -
                              (rowCount_ - topLeftRowCount_) * (thickness + gap));
    // When rows sit on both sides, the areas are kept AreaGap apart: the area away from the tab
    // position gives way.
    if (topLeftRowCount_ > 0 && topLeftRowCount_ < rowCount_) {
        const int areaGap = tabsRegion_.AreaGap;
        if (tabPosition_ == tpTop || tabPosition_ == tpLeft) {
            const int wanted = std::min(o1, tlFar + areaGap);
            if (brNear < wanted) brNear = wanted;
        } else {
            const int wanted = std::max(o0, brNear - areaGap);
            if (tlFar > wanted) tlFar = wanted;
        }
    }
}

// ---- navigator buttons and scrolling ----

TcxPCNavigatorButtons TcxCustomTabControl::GetNavigatorButtons(bool allTabsFit) const {
    TcxPCNavigatorButtons result = 0;
    // The close button depends only on its option; the arrows appear only on overflow unless
    // disabled; the go button appears on overflow or when it is set to always show.
    if (HasOption(pcoCloseButton)) result |= PCButtonSet(nbClose);
    if (!allTabsFit && !HasOption(pcoNoArrows)) result |= PCButtonSet(nbTopLeft) | PCButtonSet(nbBottomRight);
    if (HasOption(pcoGoDialog) && (!allTabsFit || HasOption(pcoAlwaysShowGoDialogButton)))
        result |= PCButtonSet(nbGoDialog);
    return result;
}

void TcxCustomTabControl::SetVisibleButtons(TcxPCNavigatorButtons buttons) {
    visibleButtons_ = buttons;
    // The region is measured again because buttons take length from the row.
    painter_->CalculateTabsRegion(buttons, tabsRegion_);
}

void TcxCustomTabControl::DropHiddenButtonMarks() {
    for (int b = nbTopLeft; b <= nbClose; ++b) {
        const auto button = static_cast<TcxPCNavigatorButton>(b);
        // A button that is no longer visible loses any hot or pressed mark. The whole hot or
        // pressed set is cleared, not only that button's bit, and its state returns to normal.
        if (PCButtonIn(button, visibleButtons_)) continue;
        if (PCButtonIn(button, hotButtons_)) {
            hotButtons_ = 0;
            buttonStates_[button] = nbsNormal;
        }
        if (PCButtonIn(button, pressedButtons_)) {
            pressedButtons_ = 0;
            buttonStates_[button] = nbsNormal;
        }
    }
}

void TcxCustomTabControl::ScrollTabs(int delta) {
    // Scrolling only applies to a single row; each unit of delta is one press of the arrow button
    // for that direction.
    if (multiLine_) return;
    const TcxPCNavigatorButton button = delta > 0 ? nbBottomRight : nbTopLeft;
    for (int i = 0; i < std::abs(delta); ++i)
        ScrollByButton(button);
}

void TcxCustomTabControl::MakeTabVisible(int visibleIndex) {
    if (multiLine_) return;
    // A tab before the run becomes the run's start.
    if (visibleIndex < firstVisibleTab_) firstVisibleTab_ = visibleIndex;
    // A tab after the run, or a last tab that is cut off, becomes the start; then earlier tabs are
    // added back while the total still fits.
    if (visibleIndex > lastVisibleTab_ || (visibleIndex == lastVisibleTab_ && !allTabsFit_)) {
        painter_->CalculateTabsRegion(visibleButtons_, tabsRegion_);
        firstVisibleTab_ = visibleIndex;
        const int rowLength = tabsRegion_.RowLength;
        if (rowLength < 1) return;
        int dist = 0, gap = 0;
        GetTabDistances(dist, gap);
        int length = TabSize(visibleIndex);
        // Example: row 100, every tab 30, distance 2, index 5: the lengths grow to 62 and 94;
        // adding a third earlier tab gives 126, so the start settles on 3.
        while (dist + length < rowLength && firstVisibleTab_ >= 1) {
            --firstVisibleTab_;
            length += dist + TabSize(firstVisibleTab_);
            if (length > rowLength) {
                ++firstVisibleTab_;
                break;
            }
        }
    }
}

// Only the placed tabs are tested. A point must fall inside the tab's visible rectangle and pass
// the painter's shape test; otherwise the result is -1.
int TcxCustomTabControl::GetTabAt(int x, int y) {
    int first = 0, last = 0;
    GetPlacedTabRange(this, first, last);
    for (int v = std::max(first, 0); v <= last && v < visibleTabs_->Count(); ++v) {
        TRect r;
        tabs_->GetVisibleTab(v)->GetVisibleRect(r);
        if (PtInRect(r, {x, y}) && painter_->IsPointInTab(v, x, y)) return v;
    }
    return -1;
}

} // namespace zorvy
