// Moving bands and banded columns: drop places, their validity, the arrows and what a release does.
#include "controls/grid/bandedview/input/BandMoving.h"

#include "controls/grid/bandedview/model/BandedColumn.h"
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/input/BandsCustomization.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/view/HitTests.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

namespace {

// The visible siblings of a band: its parent's visible children, or the visible root bands.
std::vector<TcxGridBand*> VisibleSiblingsOf(TcxGridBand* band) {
    std::vector<TcxGridBand*> siblings;
    // A band with a parent draws its siblings from that parent; a root band draws them from the
    // collection's visible roots.
    if (TcxGridBand* parent = band->GetParentBand()) {
        for (int i = 0; i < parent->GetVisibleChildBandCount(); ++i) siblings.push_back(parent->GetVisibleChildBand(i));
    } else {
        TcxGridBands* bands = band->GetBands();
        for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i) siblings.push_back(bands->GetVisibleRootItem(i));
    }
    return siblings;
}

// Whether a bottom band gives its columns away when it gets a child band.
bool HoldsColumns(TcxGridBand* band) { return band->IsBottom() && band->GetColumnCount() > 0; }

} // namespace

// ---- column zones ----

bool TcxGridBandedColumnContainerZone::IsEqual(const TcxGridItemContainerZone* zone) const {
    // Equal only when the base zone is equal and the other zone is also a banded column zone with
    // the same band, column and row.
    auto* other = dynamic_cast<const TcxGridBandedColumnContainerZone*>(zone);
    return TcxGridItemContainerZone::IsEqual(zone) && other && other->Band == Band && other->ColIndex == ColIndex &&
           other->RowIndex == RowIndex;
}

// ---- moving a banded column ----

TcxGridBandedColumn* TcxGridBandedColumnHeaderMovingObject::GetBandedColumn() const {
    // The source item must be a banded column.
    return static_cast<TcxGridBandedColumn*>(GetSourceItem());
}

TcxGridBandedColumnContainerZone* TcxGridBandedColumnHeaderMovingObject::GetBandedZone() const {
    // Null whenever the destination is not a banded column zone.
    return dynamic_cast<TcxGridBandedColumnContainerZone*>(GetDestZone());
}

TcxGridBandedTableViewInfo* TcxGridBandedColumnHeaderMovingObject::GetBandedViewInfo() const {
    return dynamic_cast<TcxGridBandedTableViewInfo*>(GetViewInfo());
}

// Keeps the base result for the group-by box and the customization form. Otherwise the destination
// is recomputed from scratch, and any failed check leaves no zone and ickNone.
void TcxGridBandedColumnHeaderMovingObject::CalculateDestination(TcxCustomGridHitTest* hitTest, int& containerKind,
                                                                 std::unique_ptr<TcxGridItemContainerZone>& zone) {
    TcxGridColumnHeaderMovingObject::CalculateDestination(hitTest, containerKind, zone);
    if (containerKind == ckGroupByBox || containerKind == ickCustomizationForm) return;
    containerKind = ickNone;
    zone.reset();
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    if (!viewInfo || !hitTest || !GetController()->CanHandleHitTest(hitTest)) return;
    if (auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest)) {
        auto* column = dynamic_cast<TcxGridBandedColumn*>(columnHitTest->Column);
        TcxGridColumnHeaderViewInfo* cell = column ? viewInfo->GetHeaderViewInfo()->FindItem(column) : nullptr;
        if (columnHitTest->ColumnContainerKind != ckHeader || !cell || !column->GetPosition()->GetBand()) return;
        // The half of the header under the cursor picks before or after. For example, header edges
        // 100 and 200 with X = 150 give after, so the visible column index plus 1 is used.
        const bool after = hitTest->Pos.X >= (cell->Bounds.Left + cell->Bounds.Right) / 2;
        const int colIndex = column->GetPosition()->GetVisibleColIndex() + (after ? 1 : 0);
        zone = std::make_unique<TcxGridBandedColumnContainerZone>(colIndex, column->GetPosition()->GetBand(), colIndex,
                                                                  column->GetPosition()->GetVisibleRowIndex());
        containerKind = ckHeader;
    } else if (auto* bandHitTest = dynamic_cast<TcxGridBandHitTest*>(hitTest)) {
        TcxGridBand* band = bandHitTest->GetBand();
        const int row = bandHitTest->GetVisibleRowIndex();
        if (hitTest->GetHitTestCode() != htBand || !band || !band->IsVisibleBottom() || row < 0) return;
        const int rowCount = band->GetRows()->GetVisibleCount();
        // The zone's first argument is -1 here rather than a column index. A hit at row index
        // equal to the row count keeps that index, while any other row index is increased by one.
        zone = std::make_unique<TcxGridBandedColumnContainerZone>(-1, band, 0, row == rowCount ? row : row + 1);
        containerKind = ckHeader;
    }
}

// HoldOwnColumnsOnly on either the target band or the column's own band forbids leaving or
// entering that band; moves inside the same band stay allowed. The base adjustment runs afterwards
// in every case.
void TcxGridBandedColumnHeaderMovingObject::AdjustContainerKind(int& containerKind) {
    if (containerKind == ckHeader)
        if (TcxGridBandedColumnContainerZone* zone = GetBandedZone()) {
            TcxGridBand* own = GetBandedColumn()->GetPosition()->GetBand();
            const bool holds = zone->Band->GetOptions()->GetHoldOwnColumnsOnly() ||
                               (own && own->GetOptions()->GetHoldOwnColumnsOnly());
            if (holds && zone->Band != own) containerKind = ickNone;
        }
    TcxGridColumnHeaderMovingObject::AdjustContainerKind(containerKind);
}

// Arrows lie horizontally only for a new-row zone in the header.
bool TcxGridBandedColumnHeaderMovingObject::AreArrowsVertical() {
    TcxGridBandedColumnContainerZone* zone = GetBandedZone();
    return !(GetDestItemContainerKind() == ckHeader && zone && zone->IsNewRow());
}

void TcxGridBandedColumnHeaderMovingObject::GetAreaBounds(TRect& r) {
    TcxGridColumnHeaderMovingObject::GetAreaBounds(r);
    TcxGridBandedColumnContainerZone* zone = GetBandedZone();
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    // The horizontal range is clamped to the scrollable cells area only for bands that are not
    // fixed.
    if (GetDestItemContainerKind() != ckHeader || !zone || !viewInfo || zone->Band->GetFixedKind() != fkNone) return;
    const TRect scrollable = viewInfo->GetCellsAreaBounds();
    r.Left = std::max(r.Left, scrollable.Left);
    r.Right = std::min(r.Right, scrollable.Right);
}

// A drop from the group-by box always counts as new, and so does a different band.
bool TcxGridBandedColumnHeaderMovingObject::IsNewPosition() {
    TcxGridBandedColumnContainerZone* zone = GetBandedZone();
    if (GetDestItemContainerKind() != ckHeader || !zone) return TcxGridColumnHeaderMovingObject::IsNewPosition();
    if (GetSourceItemContainerKind() == ckGroupByBox) return true;
    TcxGridBandedColumnPosition* position = GetBandedColumn()->GetPosition();
    if (zone->Band != position->GetBand()) return true;
    const int ownRow = position->GetVisibleRowIndex();
    // A new row leaves the column unchanged only if it is alone in its row and the new row sits
    // right above or below it, at its own index or the next one.
    if (zone->IsNewRow()) {
        TcxGridBandRow* row = position->GetRow();
        const bool alone = row && row->GetVisibleCount() == 1;
        return !(alone && (zone->RowIndex == ownRow || zone->RowIndex == ownRow + 1));
    }
    const int ownCol = position->GetVisibleColIndex();
    // Zones at the column's own index and at the next one both leave it where it is. For example,
    // with own column 3, zones 3 and 4 are not new.
    return !(zone->RowIndex == ownRow && (zone->ColIndex == ownCol || zone->ColIndex == ownCol + 1));
}

// The band, row and column are set in that order, because the column index is read from the row
// the position holds after SetRowIndex.
void TcxGridBandedColumnHeaderMovingObject::ApplyHeaderMove() {
    TcxGridBandedColumnContainerZone* zone = GetBandedZone();
    if (!zone) return;
    TcxGridBandedColumnPosition* position = GetBandedColumn()->GetPosition();
    TcxGridBandRows* rows = zone->Band->GetRows();
    position->SetBandIndex(zone->Band->GetIndex());
    // The zone's visible row as a row index; past the last visible row, a new last row.
    const int targetRow = zone->RowIndex < rows->GetVisibleCount() ? rows->IndexOf(rows->GetVisibleItem(zone->RowIndex))
                                                                   : rows->GetCount();
    if (zone->IsNewRow()) rows->Insert(targetRow);
    position->SetRowIndex(targetRow);
    TcxGridBandRow* row = position->GetRow();
    if (!row) return;
    int targetCol = row->GetCount();
    if (!zone->IsNewRow() && zone->ColIndex < row->GetVisibleCount()) {
        targetCol = row->IndexOf(row->GetVisibleItem(zone->ColIndex));
        // When the column already stands earlier in this row, its removal shifts the target. For
        // example, in [A,B,C], moving A before C gives 2 - 1 = 1, so the result is [B,A,C].
        if (row->IndexOf(GetBandedColumn()) < targetCol) --targetCol;
    }
    position->SetColIndex(targetCol);
}

// Leaves an empty rectangle when the band or its rows are not laid out.
void TcxGridBandedColumnHeaderMovingObject::CalculateHeaderArrowTargetRect(TRect& r) {
    r = TRect{};
    TcxGridBandedColumnContainerZone* zone = GetBandedZone();
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    TcxGridBandViewInfo* band = zone && viewInfo ? viewInfo->GetBandsViewInfo()->FindBandViewInfo(zone->Band) : nullptr;
    TcxGridBandRowsViewInfo* rows = band ? band->GetRowsViewInfo() : nullptr;
    if (!rows) return;
    // A new row's arrow spans the rows area from the bottom of the row above it.
    if (zone->IsNewRow()) {
        r = rows->Bounds;
        if (zone->RowIndex > 0 && zone->RowIndex - 1 < rows->GetCount()) r.Top = rows->GetItem(zone->RowIndex - 1)->Bounds.Bottom;
        return;
    }
    if (zone->RowIndex < 0 || zone->RowIndex >= rows->GetCount()) return;
    TcxGridBandRowViewInfo* row = rows->GetItem(zone->RowIndex);
    if (row->GetCount() == 0) {
        r = row->Bounds;
    } else if (zone->ColIndex < row->GetCount()) {
        r = row->GetItem(zone->ColIndex)->Bounds;
    } else {
        r = row->GetItem(row->GetCount() - 1)->Bounds;
        r.Left = r.Right;
    }
}

// ---- moving a band ----

TcxGridBand* TcxGridBandHeaderMovingObject::GetBand() const { return static_cast<TcxGridBand*>(GetSourceItem()); }

// The grid view must be a banded table view.
TcxGridBandedTableView* TcxGridBandHeaderMovingObject::GetBandedView() const {
    return static_cast<TcxGridBandedTableView*>(GetGridView());
}

TcxGridBandedTableController* TcxGridBandHeaderMovingObject::GetBandedController() const {
    return dynamic_cast<TcxGridBandedTableController*>(GetController());
}

TcxGridBandedTableViewInfo* TcxGridBandHeaderMovingObject::GetBandedViewInfo() const {
    return dynamic_cast<TcxGridBandedTableViewInfo*>(GetViewInfo());
}

// Only a band hit test sets the source band and its container kind.
void TcxGridBandHeaderMovingObject::Init(TPoint p, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridTableMovingObject::Init(p, hitTest);
    if (auto* bandHitTest = dynamic_cast<TcxGridBandHitTest*>(hitTest)) {
        SetSourceItem(bandHitTest->GetBand());
        sourceContainerKind_ = bandHitTest->GetBandContainerKind();
    }
}

// Switches the customization form to its bands page. The moving band set on the controller here is
// cleared again in StopTracking.
void TcxGridBandHeaderMovingObject::StartTracking() {
    if (auto* form = dynamic_cast<TcxGridBandedTableCustomizationForm*>(GetCustomizationForm()))
        form->ActivatePage(form->GetBandsPage());
    if (TcxGridBandedTableController* controller = GetBandedController()) controller->SetMovingBand(GetBand());
    TcxCustomGridTableMovingObject::StartTracking();
}

// The destination comes from the customization form hit or from the bands layout. An empty-view
// insert applies only when no root band is visible and the point is inside the cells area.
void TcxGridBandHeaderMovingObject::TrackTo(TPoint p, bool& accepted) {
    TcxGridBand* band = nullptr;
    TcxBorder side = bLeft;
    TcxGridBandContainerKind kind = bcHeader;
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(p);
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    if (hitTest && hitTest->GetHitTestCode() == htCustomizationForm)
        kind = bcCustomizationForm;
    else if (viewInfo)
        viewInfo->GetBandsViewInfo()->FindMovingTarget(p, band, side);
    const bool emptyInsert = kind == bcHeader && viewInfo && GetBandedView()->GetBands()->GetVisibleRootItemCount() == 0 &&
                             PtInRect(viewInfo->GetCellsAreaBounds(), p);
    // Marks the object dirty only when the destination actually changes.
    if (band != destBand_ || side != destSide_ || kind != destContainerKind_ || emptyInsert != emptyViewInsert_) {
        destBand_ = band;
        destSide_ = side;
        destContainerKind_ = kind;
        emptyViewInsert_ = emptyInsert;
        SetDirty(true);
    }
    CheckHoldOwnColumnsOnly();
    // Accepted after CheckHoldOwnColumnsOnly may have cleared the destination band.
    accepted = destContainerKind_ == bcCustomizationForm || destBand_ || emptyViewInsert_;
    TcxCustomGridTableMovingObject::TrackTo(p, accepted);
}

// Only top and bottom drops change which band is a bottom band holding columns. When the giving or
// receiving band has HoldOwnColumnsOnly, the destination is dropped.
void TcxGridBandHeaderMovingObject::CheckHoldOwnColumnsOnly() {
    if (!destBand_ || (destSide_ != bTop && destSide_ != bBottom)) return;
    TcxGridBand* band = GetBand();
    TcxGridBand* giving = nullptr;
    TcxGridBand* receiving = nullptr;
    if (destSide_ == bBottom && HoldsColumns(destBand_)) {
        // The destination becomes the moved band's parent: its columns go below the moved band.
        giving = destBand_;
        receiving = band->GetFirstVisibleBottomBand() ? band->GetFirstVisibleBottomBand() : band;
    } else if (HoldsColumns(band)) {
        // The moved band becomes a parent: its columns go to the destination's bottom band.
        giving = band;
        receiving = destBand_->GetFirstVisibleBottomBand() ? destBand_->GetFirstVisibleBottomBand() : destBand_;
    }
    if (giving && (giving->GetOptions()->GetHoldOwnColumnsOnly() || receiving->GetOptions()->GetHoldOwnColumnsOnly())) {
        destBand_ = nullptr;
        SetDirty(true);
    }
}

// Handles a band whose fixed kind differs from the destination's. Only a hidden band, whose kind
// HasFixedKind does not report, may go onto a root band at a fixed boundary.
bool TcxGridBandHeaderMovingObject::IsValidBoundaryDrop() const {
    TcxGridBand* band = GetBand();
    TcxGridBands* bands = band->GetBands();
    if (band->GetVisible() || bands->HasFixedKind(band->GetFixedKind()) || !destBand_->IsRoot()) return false;
    const int root = bands->IndexOfVisibleRoot(destBand_);
    const TcxGridBandFixedKind destKind = destBand_->GetFixedKind();
    switch (band->GetFixedKind()) {
    // A left-fixed band goes on the left of the first unfixed root, and a right-fixed band goes on
    // the right of the last unfixed root.
    case fkLeft: return destKind == fkNone && destSide_ == bLeft && root == bands->GetFirstVisibleRootIndex(fkNone);
    case fkRight: return destKind == fkNone && destSide_ == bRight && root == bands->GetLastVisibleRootIndex(fkNone);
    default:
        return (destKind == fkLeft && destSide_ == bRight && root == bands->GetLastVisibleRootIndex(fkLeft)) ||
               (destKind == fkRight && destSide_ == bLeft && root == bands->GetFirstVisibleRootIndex(fkRight));
    }
}

// An empty-view insert is always valid. A hidden band of the same fixed kind may go anywhere
// except onto itself.
bool TcxGridBandHeaderMovingObject::IsValidDestination() {
    if (emptyViewInsert_) return true;
    TcxGridBand* band = GetBand();
    if (!destBand_ || destBand_ == band) return false;
    if (destBand_->GetFixedKind() != band->GetFixedKind()) return IsValidBoundaryDrop();
    if (!band->GetVisible()) return true;
    switch (destSide_) {
    case bLeft:
    case bRight: {
        if (destBand_->GetParentBand() != band->GetParentBand()) return true;
        const std::vector<TcxGridBand*> siblings = VisibleSiblingsOf(band);
        const auto own = std::find(siblings.begin(), siblings.end(), band);
        const auto dest = std::find(siblings.begin(), siblings.end(), destBand_);
        if (own == siblings.end() || dest == siblings.end()) return true;
        // The neighbour's side that faces the moved band is where it stands already.
        return !(destSide_ == bLeft ? dest == own + 1 : dest + 1 == own);
    }
    // A top drop makes the destination a child of the moved band. This changes nothing if it
    // already is that band's only visible child; the bottom case mirrors this.
    case bTop: return !(destBand_->GetParentBand() == band && band->GetVisibleChildBandCount() <= 1);
    default: return !(band->GetParentBand() == destBand_ && destBand_->GetVisibleChildBandCount() <= 1);
    }
}

// Only a band dragged out of the header can be hidden by a drop elsewhere, and only when band
// hiding or customization allows it.
bool TcxGridBandHeaderMovingObject::CanRemove() const {
    TcxGridBand* band = GetBand();
    return sourceContainerKind_ == bcHeader && band->CanHide() &&
           (GetBandedView()->GetOptionsCustomize()->GetBandHiding() || GetController()->GetCustomization());
}

void TcxGridBandHeaderMovingObject::ApplyDrop() {
    TcxGridBand* band = GetBand();
    TcxGridBand* dest = destBand_;
    // Otherwise the band would become its own parent, because its child is the destination.
    if (destSide_ != bBottom && dest->GetParentBand() == band) band->MoveChildBandsToParent();
    TcxGridBand* parent = destSide_ == bBottom ? dest : dest->GetParentBand();
    int colIndex = 0;
    if (destSide_ != bBottom) {
        // For example, with siblings [A,B,C] and A dropped right of B, the index 2 drops to 1,
        // giving [B,A,C].
        colIndex = dest->GetPosition()->GetColIndex() + (destSide_ == bRight ? 1 : 0);
        // The band leaves its own place among the same siblings first.
        if (band->GetParentBand() == parent && band->GetPosition()->GetColIndex() < colIndex) --colIndex;
    }
    // Children of the destination that are to follow the moved band below it.
    std::vector<TcxGridBand*> adopted;
    // The list is taken before the band changes parent, so it holds only the destination's former
    // other children.
    if (destSide_ == bBottom)
        for (int i = 0; i < dest->GetChildBandCount(); ++i)
            if (dest->GetChildBand(i) != band) adopted.push_back(dest->GetChildBand(i));
    // A missing parent makes the band a root.
    band->GetPosition()->SetBandIndex(parent ? parent->GetIndex() : -1);
    band->GetPosition()->SetColIndex(colIndex);
    if (destSide_ == bTop) {
        dest->GetPosition()->SetBandIndex(band->GetIndex());
        dest->GetPosition()->SetColIndex(0);
    }
    for (TcxGridBand* child : adopted) child->GetPosition()->SetBandIndex(band->GetIndex());
    band->SetVisible(true);
}

// The moving band is cleared even when the drop is rejected.
void TcxGridBandHeaderMovingObject::StopTracking(bool accepted) {
    TcxCustomGridTableMovingObject::StopTracking(accepted);
    if (TcxGridBandedTableController* controller = GetBandedController()) controller->SetMovingBand(nullptr);
    if (!accepted) return;
    TcxGridBand* band = GetBand();
    TcxGridBandedTableView* view = GetBandedView();
    bool changed = false;
    {
        // The guard ends the update when the block is left, before the change is reported.
        view->BeginUpdate();
        TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
        // A destination band takes priority over removal, and removal takes priority over an
        // empty-view insert.
        if (destBand_) {
            if (IsValidDestination()) {
                ApplyDrop();
                changed = true;
            }
        } else if (CanRemove()) {
            band->SetVisible(false);
            changed = true;
        } else if (emptyViewInsert_) {
            band->GetPosition()->SetBandIndex(-1);
            band->SetVisible(true);
            changed = true;
        }
    }
    if (changed) view->DoBandPosChanged(band);
}

bool TcxGridBandHeaderMovingObject::AreArrowsVertical() {
    // Arrows lie vertically for side drops, for empty-view inserts and when there is no
    // destination.
    return emptyViewInsert_ || !destBand_ || destSide_ == bLeft || destSide_ == bRight;
}

void TcxGridBandHeaderMovingObject::CalculateArrowTargetRect(int, TRect& r) {
    r = TRect{};
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    if (!viewInfo) return;
    if (emptyViewInsert_) {
        if (TcxGridHeaderViewInfo* header = viewInfo->GetHeaderViewInfo()) r = header->Bounds;
        return;
    }
    TcxGridBandViewInfo* dest = destBand_ ? viewInfo->GetBandsViewInfo()->FindBandViewInfo(destBand_) : nullptr;
    if (!dest) return;
    r = dest->GetHeaderViewInfo()->Bounds;
    // Right and bottom drops collapse the header rectangle onto that edge; left and top drops keep
    // the whole rectangle.
    if (destSide_ == bRight) r.Left = r.Right;
    if (destSide_ == bBottom) r.Top = r.Bottom;
}

void TcxGridBandHeaderMovingObject::GetAreaBounds(TRect& r) {
    TcxCustomGridTableMovingObject::GetAreaBounds(r);
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    // The clamp depends on the moved band's fixed kind, and applies only while the drop targets
    // the header.
    if (destContainerKind_ != bcHeader || !viewInfo || GetBand()->GetFixedKind() != fkNone) return;
    const TRect scrollable = viewInfo->GetCellsAreaBounds();
    r.Left = std::max(r.Left, scrollable.Left);
    r.Right = std::min(r.Right, scrollable.Right);
}

TcxCustomGridItemsListBox* TcxGridBandHeaderMovingObject::GetCustomizationFormListBox() {
    auto* form = dynamic_cast<TcxGridBandedTableCustomizationForm*>(GetCustomizationForm());
    return form ? form->GetBandsListBox() : nullptr;
}

TcxCustomGridCellViewInfo* TcxGridBandHeaderMovingObject::GetSourceItemViewInfo() {
    TcxGridBandedTableViewInfo* viewInfo = GetBandedViewInfo();
    TcxGridBand* band = GetBand();
    // A band that is not actually visible has no header cell to return.
    if (!viewInfo || !band->IsActuallyVisible()) return nullptr;
    TcxGridBandViewInfo* bandViewInfo = viewInfo->GetBandsViewInfo()->FindBandViewInfo(band);
    return bandViewInfo ? bandViewInfo->GetHeaderViewInfo() : nullptr;
}

} // namespace zorvy
