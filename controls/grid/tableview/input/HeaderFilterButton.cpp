// The column header's filter button and its drop-down.
#include "controls/grid/tableview/input/HeaderFilterButton.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "controls/grid/tableview/paint/GridTablePainters.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/ViewInfo.h"

#include <memory>

namespace zorvy {

namespace {

// Every filter button and its drop-down calls go through the cell's controller viewed as the table
// controller, which holds the filter popup that all headers share.
TcxCustomGridTableController* TableControllerOf(TcxCustomGridViewCellViewInfo* cell) {
    return static_cast<TcxCustomGridTableController*>(cell->GetController());
}

} // namespace

// The popup is shared, so it is let go only when this very cell is its owner. One adopted by
// another header's button stays with that button, and the popup is not closed here.
TcxGridColumnHeaderFilterButtonViewInfo::~TcxGridColumnHeaderFilterButtonViewInfo() {
    BeginDestruction();
    auto* controller = TableControllerOf(this);
    // HasFilterPopup is asked before GetFilterPopup, so nothing is done when the controller holds
    // no popup.
    if (controller && controller->HasFilterPopup()) {
        TcxGridFilterPopup* popup = controller->GetFilterPopup();
        if (popup->GetGridOwner() == this) popup->SetGridOwner(nullptr);
    }
}

bool TcxGridColumnHeaderFilterButtonViewInfo::AlwaysVisible() {
    // The view's ShowColumnFilterButtons option decides this alone. Any other setting leaves
    // visibility to the header's hot or pressed state.
    return GetHeaderViewInfo()->GetGridView()->GetOptionsView()->GetShowColumnFilterButtons() == sfbAlways;
}

bool TcxGridColumnHeaderFilterButtonViewInfo::GetVisible() {
    const TcxCustomGridCellState headerState = GetHeaderViewInfo()->GetState();
    // The button's own pressed state keeps it drawn while its drop-down is open, even after the
    // pointer has left the header and the header is no longer hot.
    return AlwaysVisible() || headerState == gcsHot || headerState == gcsPressed || GetState() == gcsPressed;
}

bool TcxGridColumnHeaderFilterButtonViewInfo::IsActive() {
    // The active look follows the column's Filtered flag, so a filtered column's button stands out
    // while the header is not hot.
    return GetColumn()->GetFiltered();
}

int TcxGridColumnHeaderFilterButtonViewInfo::CalculateWidth() {
    // The size comes from the look-and-feel painter's filter drop-down button extent: X gives the
    // width, Y the height.
    return GetLookAndFeelPainter()->GetFilterDropDownButtonExtent().X;
}

int TcxGridColumnHeaderFilterButtonViewInfo::CalculateHeight() {
    return GetLookAndFeelPainter()->GetFilterDropDownButtonExtent().Y;
}

const TMetaClass* TcxGridColumnHeaderFilterButtonViewInfo::GetHitTestClass() {
    // In design mode there is no hit test class, so a press there does not count as a filter
    // button press.
    if (GetGridView()->HasState(csDesigning)) return nullptr;
    return TcxGridColumnHeaderFilterButtonHitTest::StaticClass();
}

TcxCustomGridCellPainterClass TcxGridColumnHeaderFilterButtonViewInfo::GetPainterClass() {
    return CellPainterClassOf<TcxGridColumnHeaderFilterButtonPainter>();
}

bool TcxGridColumnHeaderFilterButtonViewInfo::OccupiesSpace() {
    // When the header reserves filter button space, the button takes its space even while hidden.
    // The header's other content then keeps the same width whether or not the pointer is over it.
    return GetHeaderViewInfo()->ReservesFilterButtonSpace() || GetVisible();
}

TcxCustomGridPopup* TcxGridColumnHeaderFilterButtonViewInfo::GetDropDownWindow() {
    return TableControllerOf(this)->GetFilterPopup();
}

bool TcxGridColumnHeaderFilterButtonViewInfo::CanAdoptDropDownWindow() {
    return TableControllerOf(this)->HasFilterPopup();
}

bool TcxGridColumnHeaderFilterButtonViewInfo::IsInHeaderPart() {
    return GetHeaderViewInfo()->GetContainer()->GetContainerKind() == ckHeader;
}

bool TcxGridColumnHeaderFilterButtonViewInfo::IsDropDownWindowFree() {
    // The shared popup counts as free only if the base agrees, it shows this button's column, and
    // it was opened from the same kind of container. A button in the header part and one elsewhere
    // for the same column therefore do not take over each other's popup.
    auto* popup = static_cast<TcxGridFilterPopup*>(GetDropDownWindow());
    return TcxGridColumnHeaderAreaViewInfo::IsDropDownWindowFree() && popup->GetItem() == GetColumn() &&
           popup->OwnerInHeaderPart == IsInHeaderPart();
}

TRect TcxGridColumnHeaderFilterButtonViewInfo::GetDropDownWindowOwnerBounds() {
    // The button's top and bottom are kept but the width spans the whole header, so the drop-down
    // lines up with the header rather than with the small button.
    TRect r = Bounds;
    r.Left = GetHeaderViewInfo()->Bounds.Left;
    r.Right = GetHeaderViewInfo()->Bounds.Right;
    return r;
}

void TcxGridColumnHeaderFilterButtonViewInfo::ShowDropDownWindow() {
    // The container kind is recorded before the base shows the popup, so later
    // IsDropDownWindowFree calls compare against the part it was opened from.
    static_cast<TcxGridFilterPopup*>(GetDropDownWindow())->OwnerInHeaderPart = IsInHeaderPart();
    TcxGridColumnHeaderAreaViewInfo::ShowDropDownWindow();
}

void TcxGridColumnHeaderFilterButtonViewInfo::StateChanged(TcxCustomGridCellState prevState) {
    // A press opens the drop-down, which keeps the messages flowing until it closes: a filter applied
    // there (a value, or the custom filter dialog) lays the headers out anew, this button with them.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    // The cell registers as live before the base call, because that call may run long enough for
    // the headers to be rebuilt and this cell to be deleted.
    TcxCustomGridViewInfo* viewInfo = GetGridViewInfo();
    viewInfo->AddLiveCell(this);
    TcxGridColumnHeaderAreaViewInfo::StateChanged(prevState);
    // If the view is gone, the link reports no view; if the layout was rebuilt, this cell is no
    // longer live. In either case none of this object's members is touched.
    if (!link->GetGridView() || !viewInfo->IsCellLive(this)) return;
    viewInfo->RemoveLiveCell(this);
    // A button that is hidden again when its drop-down closes has its header laid out and
    // repainted, unless the button or the header is being destroyed.
    if (!GetVisible() && !IsDestroying() && !GetHeaderViewInfo()->IsDestroying())
        GetHeaderViewInfo()->RecalculateAndInvalidate();
}

TcxCustomGridTableItem* TcxGridColumnHeaderFilterButtonViewInfo::GetFilterPopupItem() {
    // The shared filter popup lists the values of this column.
    return GetColumn();
}

void TcxGridColumnHeaderFilterButtonPainter::DrawContent() {
    auto* button = static_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(GetViewInfo());
    TcxButtonState state = cxbsNormal;
    // Pressed outranks hot, so a button held down under the pointer draws as pressed.
    if (button->GetState() == gcsPressed)
        state = cxbsPressed;
    else if (button->GetState() == gcsHot)
        state = cxbsHot;
    // IsActive is passed on, so a filtered column's button is drawn differently.
    button->GetLookAndFeelPainter()->DrawFilterDropDownButton(GetCanvas(), button->Bounds, state, button->IsActive());
}

} // namespace zorvy
