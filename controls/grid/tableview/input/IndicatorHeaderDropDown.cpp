// The indicator header's drop-down: the controller's quick customization popup, which the header cell
// shows, adopts and lets go of.
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/input/TableItemMoving.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

// As with the filter button, the controller's quick customization popup is detached only if this
// header cell still owns it, so the popup outlives the cell.
TcxGridIndicatorHeaderItemViewInfo::~TcxGridIndicatorHeaderItemViewInfo() {
    BeginDestruction();
    auto* controller = static_cast<TcxCustomGridTableController*>(GetController());
    if (controller && controller->HasItemsCustomizationPopup()) {
        TcxCustomGridPopup* popup = controller->GetItemsCustomizationPopup();
        if (popup->GetGridOwner() == this) popup->SetGridOwner(nullptr);
    }
}

TcxCustomGridPopup* TcxGridIndicatorHeaderItemViewInfo::GetDropDownWindow() {
    // The popup belongs to the view's controller, so every header cell built again after a layout
    // reaches the same popup.
    return static_cast<TcxCustomGridTableController*>(GetGridView()->GetController())->GetItemsCustomizationPopup();
}

bool TcxGridIndicatorHeaderItemViewInfo::CanAdoptDropDownWindow() {
    // A header cell adopts the popup only when the controller already holds one.
    return static_cast<TcxCustomGridTableController*>(GetGridView()->GetController())->HasItemsCustomizationPopup();
}

} // namespace zorvy
