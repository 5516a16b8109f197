// Band width sizing and column line-count sizing.
#include "controls/grid/bandedview/input/BandSizing.h"

#include "controls/grid/bandedview/model/BandedColumn.h"
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/common/GridCommon.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <cmath>

namespace zorvy {

namespace {

// Returns null when there is no view or its view info is not a banded one, so every caller below
// must allow for a missing layout.
TcxGridBandsViewInfo* BandsLayoutOf(TcxGridBandedTableView* view) {
    auto* viewInfo = view ? dynamic_cast<TcxGridBandedTableViewInfo*>(view->GetViewInfo()) : nullptr;
    return viewInfo ? viewInfo->GetBandsViewInfo() : nullptr;
}

// The bands around `band` take what they show as their Widths: its sized parent's children, and
// with automatic widths every ancestor's children and the root bands.
void FixShownBandWidths(TcxGridBand* band, TcxGridBandsViewInfo* layout) {
    // With nothing laid out there are no shown widths to copy, so the stored widths stay as they
    // are.
    if (!layout) return;
    // Under automatic widths the root bands are fixed first, then each ancestor's children, from
    // the nearest parent up to the root.
    if (band->GetGridView()->GetOptionsView()->GetColumnAutoWidth()) {
        layout->ApplyRootBandWidths();
        for (TcxGridBand* parent = band->GetParentBand(); parent; parent = parent->GetParentBand())
            if (TcxGridBandViewInfo* viewInfo = layout->FindBandViewInfo(parent)) viewInfo->ApplyChildBandWidths();
    } else if (TcxGridBand* parent = band->GetSizedParentBand()) {
        if (TcxGridBandViewInfo* viewInfo = layout->FindBandViewInfo(parent)) viewInfo->ApplyChildBandWidths();
    }
}

} // namespace

// ---- the band's width by the user ----

bool TcxGridBand::IsFixedForAutoWidth() const {
    // A band that cannot be sized always counts as fixed for automatic widths; any other band
    // counts only while a band's width is being forced and the controller holds this one.
    if (IsSizingDisabled()) return true;
    auto* controller = GetGridView() ? dynamic_cast<TcxGridBandedTableController*>(GetGridView()->GetController()) : nullptr;
    return controller && controller->GetForcingWidthBand() &&
           controller->IsBandFixedDuringSizing(const_cast<TcxGridBand*>(this));
}

// Stores the stored widths as shown, forces this band's width, lets the layout share out the rest
// and stores the result, all inside one update so the view recalculates once.
void TcxGridBand::ApplySizedWidth(int value) {
    TcxGridBandedTableView* view = GetGridView();
    // Without a view there is no layout or controller, so the width is only stored.
    if (!view) {
        SetWidth(value);
        return;
    }
    auto* controller = dynamic_cast<TcxGridBandedTableController*>(view->GetController());
    TcxGridBandsViewInfo* layout = BandsLayoutOf(view);
    {
        view->BeginUpdate();
        // The guard ends the update even if a step below throws, keeping BeginUpdate and EndUpdate
        // paired.
        TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
        {
            // The inner scope clears the forcing band before the second pass at the end, so that
            // pass stores the final widths with no band held.
            TScopeGuard endForcing{[controller] {
                if (controller) controller->SetForcingWidthBand(nullptr);
            }};
            // The neighbours first take their shown widths, so sizing one band does not make the
            // others jump.
            FixShownBandWidths(this, layout);
            if (controller) controller->SetForcingWidthBand(this);
            SetWidth(value);
            // The widths are shared out again while the sized band and those left of it are held.
            if (layout && view->GetOptionsView()->GetColumnAutoWidth()) {
                layout->ResetCaches();
                // GetWidth recalculates the layout; while it runs, IsFixedForAutoWidth holds this
                // band and the siblings left of it, so only the bands to its right give or take
                // width.
                layout->GetWidth();
            }
        }
        // The recalculated widths are stored, so they stay after the forcing band is cleared.
        FixShownBandWidths(this, layout);
    }
    Changed(vckSize);
}

// Fits the contents first, then widens the band if its caption needs more room than the fitted
// contents give.
void TcxGridBand::ApplyBestFit(bool checkSizing, bool fireEvents) {
    TcxGridBandedTableView* view = GetGridView();
    // With checkSizing a band that cannot be sized is left alone; without a view nothing can be
    // measured.
    if (!view || (checkSizing && !CanSize())) return;
    {
        view->BeginUpdate();
        TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
        // Zero clears the stored width before the contents are fitted.
        SetWidth(0);
        // A bottom band fits its visible columns row by row; a band with child bands fits each
        // child in turn.
        if (IsBottom()) {
            for (int r = 0; r < rows_->GetVisibleCount(); ++r) {
                TcxGridBandRow* row = rows_->GetVisibleItem(r);
                for (int c = 0; c < row->GetVisibleCount(); ++c) row->GetVisibleItem(c)->ApplyBestFit(checkSizing, fireEvents);
            }
        } else {
            // The loop runs over a copy of the child list, so changes to that list during fitting
            // do not disturb the iteration.
            for (TcxGridBand* child : std::vector<TcxGridBand*>(visibleChildBands_)) child->ApplyBestFit(checkSizing, fireEvents);
        }
    }
    TcxGridBandsViewInfo* layout = BandsLayoutOf(view);
    // The caption matters only when band headers are shown and the band is laid out and actually
    // visible.
    if (!layout || !view->GetOptionsView()->GetBandHeaders() || !IsActuallyVisible()) return;
    // The caption needs its text, the cell's text margins and the header's borders.
    TcxCanvas* canvas = view->GetViewInfo()->GetCanvas();
    if (!canvas) return;
    TcxPartParams params;
    styles_->GetHeaderParams(params);
    if (params.Font) canvas->AssignFont(params.Font);
    int captionWidth = canvas->MeasureTextWidth(caption_);
    AddTextMargins(captionWidth);
    // The two header borders are added, one on each side.
    captionWidth += 2 * layout->GetContainer()->GetLookAndFeelPainter()->GetHeaderBorderWidth();
    // The caches are reset so the natural width below reflects the widths fitted above.
    layout->ResetCaches();
    TcxGridBandViewInfo* viewInfo = layout->FindBandViewInfo(this);
    // For example, a natural width of 80 with 2 of borders gives 78; a caption needing 90 is
    // wider, so the band is sized to 90.
    if (viewInfo && viewInfo->GetNaturalWidth() - viewInfo->BordersWidth() < captionWidth) ApplySizedWidth(captionWidth);
}

// ---- sizing objects: bands ----

void TcxGridBandSizingObject::Init(TPoint p, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(p, hitTest);
    // Any other kind of hit test leaves band_ null, and the methods below then return defaults.
    if (auto* bandHitTest = dynamic_cast<TcxGridBandHitTest*>(hitTest)) band_ = bandHitTest->GetBand();
}

TcxGridBandedTableController* TcxGridBandSizingObject::GetBandedController() const {
    return band_ ? dynamic_cast<TcxGridBandedTableController*>(band_->GetGridView()->GetController()) : nullptr;
}

TcxGridBandViewInfo* TcxGridBandSizingObject::GetBandViewInfo() const {
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(GetViewInfo());
    return viewInfo && band_ ? viewInfo->GetBandsViewInfo()->FindBandViewInfo(band_) : nullptr;
}

// Clamps the dragged size between the band's minimum content width and its maximum width less
// borders. For example, with a minimum of 20, a maximum of 300 and borders of 4, a drag to 10
// gives 20 and a drag to 400 gives 296; when the maximum less borders falls below the minimum, the
// minimum wins.
int TcxGridBandSizingObject::CalcCurrentSize() {
    int size = TcxCustomGridSizingObject::CalcCurrentSize();
    if (TcxGridBandViewInfo* bandViewInfo = GetBandViewInfo()) {
        size = std::max(size, bandViewInfo->GetMinContentWidth());
        size = std::min(size, std::max(bandViewInfo->GetMaxWidth() - bandViewInfo->BordersWidth(),
                                       bandViewInfo->GetMinContentWidth()));
    }
    return size;
}

TRect TcxGridBandSizingObject::GetSizedItemRect() {
    TcxGridBandViewInfo* bandViewInfo = GetBandViewInfo();
    return bandViewInfo ? bandViewInfo->Bounds : TRect{};
}

void TcxGridBandSizingObject::StartTracking() {
    TcxGridBandViewInfo* bandViewInfo = GetBandViewInfo();
    // The starting size is the content width, the same unit CalcCurrentSize returns, so
    // StopTracking can compare the two directly.
    SetStartingSize(bandViewInfo ? bandViewInfo->GetContentWidth() : 0);
    // The controller keeps the band being sized for the length of the drag.
    if (TcxGridBandedTableController* controller = GetBandedController()) controller->SetSizingBand(band_);
    TcxCustomGridSizingObject::StartTracking();
}

void TcxGridBandSizingObject::StopTracking(bool accepted) {
    // The size and layout are taken before the base StopTracking runs, from the state the drag
    // ended in.
    const int size = CalcCurrentSize();
    TcxGridBandViewInfo* bandViewInfo = GetBandViewInfo();
    TcxCustomGridSizingObject::StopTracking(accepted);
    if (TcxGridBandedTableController* controller = GetBandedController()) controller->SetSizingBand(nullptr);
    // A cancelled drag, a band that is not laid out or an unchanged size applies nothing.
    if (!accepted || !bandViewInfo || size == GetStartingSize()) return;
    // Width is the band's content width, as the size followed here.
    band_->ApplySizedWidth(size);
    // The size-changed event fires only after the width has been applied.
    band_->GetGridView()->DoBandSizeChanged(band_);
}

// ---- column line counts ----

TcxGridBandedTableController* TcxGridColumnVertSizingObject::GetBandedController() const {
    return GetColumn() ? dynamic_cast<TcxGridBandedTableController*>(GetColumn()->GetGridView()->GetController())
                       : nullptr;
}

int TcxGridColumnVertSizingObject::GetOneLineHeight() const {
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(GetViewInfo());
    // At least 1, so the divisions in CalcCurrentSize and StopTracking never divide by zero.
    return viewInfo ? std::max(1, viewInfo->GetBandsViewInfo()->GetColumnHeaderLineHeight()) : 1;
}

int TcxGridColumnVertSizingObject::CalcCurrentSize() {
    const int lineHeight = GetOneLineHeight();
    const int size = TcxCustomGridColumnSizingObject::CalcCurrentSize();
    // With an 18-pixel line, a size of 40 rounds to 2 lines (36), 45 rounds half away from zero to
    // 3 lines (54), and 5 rounds to 0, which is raised to 1 line (18).
    const int lines = static_cast<int>(std::lround(static_cast<double>(size) / lineHeight));
    return std::max(1, lines) * lineHeight;
}

void TcxGridColumnVertSizingObject::StartTracking() {
    TcxGridColumnHeaderViewInfo* cell = GetHeaderCell();
    // The starting size is the header cell's height, or 0 when the column has no laid-out cell.
    SetStartingSize(cell ? cell->Bounds.Bottom - cell->Bounds.Top : 0);
    if (TcxGridBandedTableController* controller = GetBandedController())
        controller->SetVertSizingColumn(static_cast<TcxGridBandedColumn*>(GetColumn()));
    TcxCustomGridColumnSizingObject::StartTracking();
}

void TcxGridColumnVertSizingObject::StopTracking(bool accepted) {
    // CalcCurrentSize always returns a whole number of lines, so this division is exact.
    const int lines = CalcCurrentSize() / GetOneLineHeight();
    // Whether the header is laid out is read before the base StopTracking runs.
    const bool laidOut = GetHeaderCell() != nullptr;
    TcxCustomGridColumnSizingObject::StopTracking(accepted);
    auto* column = static_cast<TcxGridBandedColumn*>(GetColumn());
    if (accepted && laidOut) {
        column->GetPosition()->SetLineCount(lines);
        column->GetGridView()->DoColumnSizeChanged(column);
    }
    // The vertically sized column is cleared whether or not the drag was accepted.
    if (TcxGridBandedTableController* controller = GetBandedController()) controller->SetVertSizingColumn(nullptr);
}

} // namespace zorvy
