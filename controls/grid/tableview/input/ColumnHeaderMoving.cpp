// Moving a column header: its drop zones, arrows and what a release does to the column.
#include "controls/grid/tableview/input/ColumnHeaderMoving.h"

#include "controls/grid/control/Grid.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

TcxGridColumn* TcxGridColumnHeaderMovingObject::GetColumn() const {
    return static_cast<TcxGridColumn*>(GetSourceItem());
}

TcxGridTableView* TcxGridColumnHeaderMovingObject::GetTableView() const {
    return static_cast<TcxGridTableView*>(GetGridView());
}

TcxGridTableViewInfo* TcxGridColumnHeaderMovingObject::GetTableViewInfo() const {
    return dynamic_cast<TcxGridTableViewInfo*>(GetViewInfo());
}

// Returns -1 when there is no destination zone. Zones are gaps: zone i lies before item i, and a
// zone equal to the item count lies after the last item.
int TcxGridColumnHeaderMovingObject::GetZoneIndex() const {
    return GetDestZone() ? GetDestZone()->ItemIndex : -1;
}

// The source column and its container are taken only from a column hit test. Any other hit test
// leaves what the base set.
void TcxGridColumnHeaderMovingObject::Init(TPoint p, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridTableItemMovingObject::Init(p, hitTest);
    if (auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest)) {
        SetSourceItem(columnHitTest->Column);
        SetSourceItemContainerKind(columnHitTest->ColumnContainerKind);
    }
}

void TcxGridColumnHeaderMovingObject::CalculateDestination(TcxCustomGridHitTest* hitTest, int& containerKind,
                                                           std::unique_ptr<TcxGridItemContainerZone>& zone) {
    TcxCustomGridTableItemMovingObject::CalculateDestination(hitTest, containerKind, zone);
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    // Runs only when the base found no container. The group-by box is tried before the header, so
    // a point inside a box zone never reaches the header.
    if (containerKind != ickNone || !viewInfo || !hitTest) return;
    const TPoint p = hitTest->Pos;
    if (TcxGridGroupByBoxViewInfo* box = viewInfo->GetGroupByBoxViewInfo()) {
        const int index = box->GetItemZone(p);
        if (index != -1) {
            containerKind = ckGroupByBox;
            zone = std::make_unique<TcxGridItemContainerZone>(index);
            return;
        }
    }
    if (TcxGridHeaderViewInfo* header = viewInfo->GetHeaderViewInfo()) {
        const int index = header->GetItemZone(p);
        if (index != -1) {
            containerKind = ckHeader;
            zone = std::make_unique<TcxGridItemContainerZone>(index);
        }
    }
}

void TcxGridColumnHeaderMovingObject::AdjustContainerKind(int& containerKind) {
    // A column that cannot be grouped is turned away from the group-by box before the base adjusts
    // the kind further.
    if (containerKind == ckGroupByBox && !GetColumn()->CanGroup()) containerKind = ickNone;
    TcxCustomGridTableItemMovingObject::AdjustContainerKind(containerKind);
}

// Removing means dropping outside every container. From the box this needs a groupable column;
// from the header, a hideable column plus customization mode or the view's ColumnHiding option.
bool TcxGridColumnHeaderMovingObject::CanRemove() const {
    TcxGridColumn* column = GetColumn();
    switch (GetSourceItemContainerKind()) {
    case ckGroupByBox: return column->CanGroup();
    case ckHeader:
        return column->CanHide() &&
               (GetController()->GetCustomization() || GetTableView()->GetOptionsCustomize()->GetColumnHiding());
    default: return false;
    }
}

bool TcxGridColumnHeaderMovingObject::IsNewPosition() {
    TcxGridColumn* column = GetColumn();
    const int zone = GetZoneIndex();
    switch (GetDestItemContainerKind()) {
    case ckHeader:
        if (GetSourceItemContainerKind() == ckGroupByBox) return true;
        // A zone beside the column changes nothing. Example: for a column at visible index 3,
        // zones 3 and 4 keep it in place, while zone 2 or 5 moves it. A drag from the box to the
        // header always counts as new.
        return zone != column->GetVisibleIndex() && zone != column->GetVisibleIndex() + 1;
    case ckGroupByBox: return zone != column->GetGroupIndex() && zone != column->GetGroupIndex() + 1;
    default: return false;
    }
}

bool TcxGridColumnHeaderMovingObject::IsValidDestination() {
    switch (GetDestItemContainerKind()) {
    // A hidden column may drop into any header zone, and an ungrouped column into any box zone.
    case ckHeader: return !GetColumn()->GetVisible() || IsNewPosition();
    case ckGroupByBox: return GetColumn()->GetGroupIndex() == -1 || IsNewPosition();
    default: return false;
    }
}

void TcxGridColumnHeaderMovingObject::GetAreaBounds(TRect& r) {
    // The vertical extent comes from the base, and the horizontal extent is widened to the view's
    // client bounds.
    TcxCustomGridTableItemMovingObject::GetAreaBounds(r);
    const TRect client = GetViewInfo()->GetClientBounds();
    r.Left = client.Left;
    r.Right = client.Right;
}

TcxCustomGridCellViewInfo* TcxGridColumnHeaderMovingObject::GetSourceItemViewInfo() {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    if (!viewInfo) return nullptr;
    switch (GetSourceItemContainerKind()) {
    case ckHeader:
        return viewInfo->GetHeaderViewInfo() ? viewInfo->GetHeaderViewInfo()->GetItem(GetColumn()->GetVisibleIndex())
                                             : nullptr;
    case ckGroupByBox:
        return viewInfo->GetGroupByBoxViewInfo()
                   ? viewInfo->GetGroupByBoxViewInfo()->GetItem(GetColumn()->GetGroupIndex())
                   : nullptr;
    default: return TcxCustomGridTableItemMovingObject::GetSourceItemViewInfo();
    }
}

void TcxGridColumnHeaderMovingObject::CalculateArrowTargetRect(int, TRect& r) {
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    TcxGridGroupByBoxViewInfo* box = viewInfo ? viewInfo->GetGroupByBoxViewInfo() : nullptr;
    if (GetDestItemContainerKind() != ckGroupByBox || !box) {
        CalculateHeaderArrowTargetRect(r);
        return;
    }
    const int zone = GetZoneIndex();
    const int count = box->GetCount();
    // A zone over an item takes that item's bounds moved 2 px left. A zone past the last item sits
    // just right of it. An empty box uses its own bounds inset 6 on the left and 8 at the top and
    // bottom.
    if (zone < count) {
        r = box->GetItem(zone)->Bounds;
        r.Left -= 2;
        // Each grouped header stands lower than the one before it.
        if (zone > 0) OffsetRect(r, 0, -(box->GetItemOffset() / 2));
    } else if (count > 0) {
        r = box->GetItem(count - 1)->Bounds;
        r.Left = r.Right + 2;
    } else {
        r = box->Bounds;
        r.Left += 6;
        r.Top += 8;
        r.Bottom -= 8;
    }
}

void TcxGridColumnHeaderMovingObject::CalculateHeaderArrowTargetRect(TRect& r) {
    // The rectangle stays empty without a header. A zone past the last header gives a zero-width
    // rectangle at the last header's right edge.
    r = TRect{};
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    TcxGridHeaderViewInfo* header = viewInfo ? viewInfo->GetHeaderViewInfo() : nullptr;
    if (!header) return;
    const int zone = GetZoneIndex();
    const int count = header->GetCount();
    if (zone >= 0 && zone < count) {
        r = header->GetItem(zone)->Bounds;
    } else if (count > 0) {
        r = header->GetItem(count - 1)->Bounds;
        r.Left = r.Right;
    } else {
        r = header->Bounds;
    }
}

void TcxGridColumnHeaderMovingObject::ApplyHeaderMove() {
    TcxGridColumn* column = GetColumn();
    TcxGridTableView* view = GetTableView();
    const int zone = GetZoneIndex();
    // A zone past the last visible column sends the column to the end of the full list. Otherwise
    // the visible column at the zone gives the target index in the full list. Example: moving a
    // column from index 1 to before the column at index 4 calls SetIndex(3).
    if (zone >= view->GetVisibleColumnCount()) {
        column->SetIndex(view->GetColumnCount() - 1);
        return;
    }
    int index = view->GetVisibleColumn(zone)->GetIndex();
    // The column leaves its own place first.
    if (column->GetIndex() < index) --index;
    column->SetIndex(index);
}

void TcxGridColumnHeaderMovingObject::StopTracking(bool accepted) {
    TcxCustomGridTableItemMovingObject::StopTracking(accepted);
    if (!accepted) return;
    TcxGridColumn* column = GetColumn();
    TcxGridTableView* view = GetTableView();
    const int groupIndex = column->GetGroupIndex();
    const int sourceKind = GetSourceItemContainerKind();
    const int destKind = GetDestItemContainerKind();
    bool changed = false;
    TcxCustomGrid* grid = view->GetGrid();
    {
        // Updates are batched for the whole change, and the guard ends the batch even if the
        // change throws. The focus check and DoColumnPosChanged run only after EndUpdate.
        if (grid) grid->BeginUpdate();
        TScopeGuard endUpdate{[grid] { if (grid) grid->EndUpdate(); }};
        if (destKind == ckHeader) {
            if (IsValidDestination()) {
                ApplyHeaderMove();
                // A column dragged from the box to the header is ungrouped when it can be, and is
                // always made visible.
                if (sourceKind == ckGroupByBox && column->CanGroup()) column->SetGroupIndex(-1);
                column->SetVisible(true);
                changed = true;
            }
        } else if (destKind == ckGroupByBox) {
            if (IsValidDestination()) {
                int target = GetZoneIndex();
                // Leaving its own group slot shifts later slots down. Example: a column grouped at
                // 0 and dropped on zone 3 ends at group index 2.
                if (groupIndex != -1 && groupIndex < target) --target;
                changed = column->GroupBy(target, true);
            }
        } else if (CanRemove()) {
            if (sourceKind == ckHeader) {
                column->SetVisible(false);
                changed = true;
            } else if (sourceKind == ckGroupByBox) {
                // The column comes back to the header only when nothing else could show it.
                const bool mayShow =
                    !(destKind == ickCustomizationForm ||
                      (view->GetOptionsCustomize()->GetColumnHiding() && column->CanHide()) ||
                      GetController()->GetCustomization());
                changed = column->GroupBy(-1, mayShow);
            }
        }
    }
    // The focused record is rechecked only when the group index actually changed.
    if (column->GetGroupIndex() != groupIndex)
        if (auto* controller = dynamic_cast<TcxGridTableController*>(GetController())) controller->CheckFocusedRecord();
    if (changed) view->DoColumnPosChanged(column);
}

} // namespace zorvy
