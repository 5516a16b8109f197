// The filter box's drop-down button and the table controller's recent-filters popup it opens.
#include "controls/grid/table/input/ItemFilterDropDown.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/layout/FilterBox.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/view/GridPopupListBox.h"

namespace zorvy {

// The filter box's drop-down button opens the table controller's recent-filters popup. It adopts
// that popup only once the controller has one, and places it so the list's text lines up with the
// filter box's text. When the button is destroyed, it clears the popup's owner link if the link
// still points at it.
TcxGridFilterDropDownButtonViewInfo::~TcxGridFilterDropDownButtonViewInfo() {
    BeginDestruction();
    // During the view's own destruction the popup is left as it is; only a button destroyed while
    // the view lives unlinks itself.
    if (GetGridView()->IsBeingDestroyed()) return;
    auto* controller = static_cast<TcxCustomGridTableController*>(GetController());
    if (controller && controller->HasFilterMRUItemsPopup()) {
        TcxGridFilterMRUItemsPopup* popup = controller->GetFilterMRUItemsPopup();
        // Only an owner equal to this button is cleared, so a popup since opened from another
        // owner keeps its owner.
        if (popup->GetGridOwner() == this) popup->SetGridOwner(nullptr);
    }
}

TcxCustomGridPopup* TcxGridFilterDropDownButtonViewInfo::GetDropDownWindow() {
    return static_cast<TcxCustomGridTableView*>(GetGridView())->GetController()->GetFilterMRUItemsPopup();
}
bool TcxGridFilterDropDownButtonViewInfo::CanAdoptDropDownWindow() {
    return static_cast<TcxCustomGridTableView*>(GetGridView())->GetController()->HasFilterMRUItemsPopup();
}
TRect TcxGridFilterDropDownButtonViewInfo::GetDropDownWindowOwnerBounds() {
    auto* popup = static_cast<TcxGridFilterMRUItemsPopup*>(GetDropDownWindow());
    TRect r = Bounds;
    // Moving the left edge back by the popup's side border and the list's text offset puts the
    // entries' text under the filter text; e.g. text at 40, border 1 and offset 4 give a left edge
    // of 35.
    r.Left = GetFilterViewInfo()->GetTextAreaBounds().Left - popup->GetSideBorderWidth(0) -
             popup->GetListBox()->LeftTextOffset;
    return r;
}

} // namespace zorvy
