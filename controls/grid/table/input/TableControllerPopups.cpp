// The table controller's drop-downs: the item filter, the recent filters and the quick
// customization, each made on first request from the controller's class for it.
#include "controls/grid/table/input/ItemFilterDropDown.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/input/TableItemMoving.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

const TMetaClass* TcxCustomGridTableController::GetFilterPopupClass() const {
    return TcxGridFilterPopup::StaticClass();
}

const TMetaClass* TcxCustomGridTableController::GetFilterMRUItemsPopupClass() const {
    return TcxGridFilterMRUItemsPopup::StaticClass();
}

const TMetaClass* TcxCustomGridTableController::GetItemsCustomizationPopupClass() const {
    return TcxCustomGridItemsCustomizationPopup::StaticClass();
}

TcxGridFilterPopup* TcxCustomGridTableController::GetFilterPopup() {
    // Made on the first call only and held by filterPopup_, with the grid view passed to the
    // constructor; every later call returns that same object, so GetFilterPopupClass is read once
    // per controller.
    if (!filterPopup_) filterPopup_.reset(CreateInstance<TcxGridFilterPopup>(GetFilterPopupClass(), GetGridView()));
    return filterPopup_.get();
}

TcxGridFilterMRUItemsPopup* TcxCustomGridTableController::GetFilterMRUItemsPopup() {
    // The same create-once rule as the filter popup, for the recent-filters popup, whose type
    // comes from GetFilterMRUItemsPopupClass.
    if (!filterMRUItemsPopup_)
        filterMRUItemsPopup_.reset(
            CreateInstance<TcxGridFilterMRUItemsPopup>(GetFilterMRUItemsPopupClass(), GetGridView()));
    return filterMRUItemsPopup_.get();
}

TcxCustomGridItemsCustomizationPopup* TcxCustomGridTableController::GetItemsCustomizationPopup() {
    // The same create-once rule, for the quick-customization popup, whose type comes from
    // GetItemsCustomizationPopupClass.
    if (!itemsCustomizationPopup_)
        itemsCustomizationPopup_.reset(
            CreateInstance<TcxCustomGridItemsCustomizationPopup>(GetItemsCustomizationPopupClass(), GetGridView()));
    return itemsCustomizationPopup_.get();
}

} // namespace zorvy
