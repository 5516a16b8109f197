// The behaviour, customization, data, selection and view options of a table view and its
// background bitmaps.
#include "controls/grid/table/model/TableOptions.h"

#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/ResourceStrings.h"

namespace zorvy {

// The default no-data text: the constructor loads it into the property, and
// ShouldStoreNoDataToDisplayInfoText compares against it.
ZORVY_RESOURCESTRING(scxGridNoDataInfoText, "<No data to display>");

namespace {

TcxCustomGridTableView* TableViewOfOptions(const TcxCustomGridOptions* options) {
    // Null when the owning view is not a table view; each caller below checks for that before it
    // reaches the controller.
    return dynamic_cast<TcxCustomGridTableView*>(options->GetGridView());
}

} // namespace

// ---- behaviour ----

void TcxCustomGridTableOptionsBehavior::SetFocusCellOnTab(bool value) {
    // An unchanged value returns at once, so the wanted keys are touched and the change reported
    // only on a real change.
    if (focusCellOnTab_ == value) return;
    focusCellOnTab_ = value;
    if (TcxCustomGridView* view = GetGridView())
        if (TcxControl* site = view->GetSite()) {
            TcxWantedKeys keys = site->GetWantedKeys();
            // Tab is OR'ed in when on and masked out when off, leaving the other wanted keys as
            // they were; with no view or site yet, only the flag changes.
            site->SetWantedKeys(value ? keys | wkTabKey : keys & ~static_cast<TcxWantedKeys>(wkTabKey));
        }
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsBehavior::SetIncSearch(bool value) {
    if (incSearch_ == value) return;
    // The running search is cancelled while incSearch_ is still set, and only for a table view;
    // switching it on starts nothing.
    if (!value)
        if (TcxCustomGridTableView* view = TableViewOfOptions(this))
            view->GetControllerLink()->CancelIncSearching();
    incSearch_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsBehavior::SetIncSearchItem(TcxCustomGridTableItem* value) {
    if (incSearchItem_ == value) return;
    incSearchItem_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsBehavior::Assign(TPersistent* source) {
    // Each field goes through its setter, so side effects such as the Tab key and the search
    // cancel happen as in a direct set, and equal values report nothing.
    TcxCustomGridOptionsBehavior::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableOptionsBehavior*>(source);
    if (!other) return;
    SetAlwaysShowEditor(other->alwaysShowEditor_);
    SetBestFitMaxRecordCount(other->bestFitMaxRecordCount_);
    SetCellHints(other->cellHints_);
    SetCopyCaptionsToClipboard(other->copyCaptionsToClipboard_);
    SetDragDropText(other->dragDropText_);
    SetDragFocusing(other->dragFocusing_);
    SetDragHighlighting(other->dragHighlighting_);
    SetDragOpening(other->dragOpening_);
    SetDragScrolling(other->dragScrolling_);
    SetFocusCellOnCycle(other->focusCellOnCycle_);
    SetFocusCellOnTab(other->focusCellOnTab_);
    SetFocusFirstCellOnNewRecord(other->focusFirstCellOnNewRecord_);
    SetGoToNextCellOnEnter(other->goToNextCellOnEnter_);
    SetImmediateEditor(other->immediateEditor_);
    SetIncSearch(other->incSearch_);
    // The other view's item is not one of ours: the item of the same ID is.
    TcxCustomGridTableView* view = TableViewOfOptions(this);
    // Example: the source's search item has ID 3; this view's item with ID 3 becomes the search
    // item, and with no such item, no source item or no table view the item is cleared.
    SetIncSearchItem(other->incSearchItem_ && view ? view->FindItemByID(other->incSearchItem_->GetID()) : nullptr);
    SetNavigatorHints(other->navigatorHints_);
    SetPullFocusing(other->pullFocusing_);
}

// ---- customize ----

bool TcxCustomGridTableOptionsCustomize::SupportsColumnsQuickCustomizationReordering() const {
    TcxCustomGridView* view = GetGridView();
    // At design time reordering is always offered, whatever the setting.
    if (view && view->HasState(csDesigning)) return true;
    // Outside design, qcrEnabled allows, qcrDisabled forbids and qcrDefault follows ColumnMoving;
    // for example qcrDefault with moving off gives false.
    return reordering_ == qcrEnabled || (reordering_ == qcrDefault && columnMoving_);
}

void TcxCustomGridTableOptionsCustomize::Assign(TPersistent* source) {
    TcxCustomGridOptions::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableOptionsCustomize*>(source);
    if (!other) return;
    SetColumnFiltering(other->columnFiltering_);
    SetColumnGrouping(other->columnGrouping_);
    SetColumnHiding(other->columnHiding_);
    SetColumnMoving(other->columnMoving_);
    SetColumnSorting(other->columnSorting_);
    SetColumnsQuickCustomization(other->columnsQuickCustomization_);
    SetColumnsQuickCustomizationMaxDropDownCount(other->quickCustomizationMaxDropDownCount_);
    SetColumnsQuickCustomizationReordering(other->reordering_);
}

// ---- data ----

void TcxCustomGridTableOptionsData::RefreshNavigators() {
    // Only a table view has navigators to refresh; without one nothing happens.
    if (TcxCustomGridTableView* view = TableViewOfOptions(this)) view->RefreshNavigators();
}

void TcxCustomGridTableOptionsData::SetAppending(bool value) {
    if (appending_ == value) return;
    appending_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsData::SetCancelOnExit(bool value) {
    if (cancelOnExit_ == value) return;
    cancelOnExit_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsData::SetDeleting(bool value) {
    if (deleting_ == value) return;
    deleting_ = value;
    // Deleting, editing and inserting refresh the navigators before the change is reported;
    // appending, cancel-on-exit and the confirmation do not.
    RefreshNavigators();
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsData::SetDeletingConfirmation(bool value) {
    if (deletingConfirmation_ == value) return;
    deletingConfirmation_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsData::SetEditing(bool value) {
    if (editing_ == value) return;
    // The editing item is cleared first, so any open editor ends while editing is still allowed.
    if (!value)
        if (TcxCustomGridTableView* view = TableViewOfOptions(this))
            view->GetControllerLink()->SetEditingItem(nullptr);
    editing_ = value;
    RefreshNavigators();
    // Editing reports a layout change, where the other data flags report a property change.
    Changed(vckLayout);
}

void TcxCustomGridTableOptionsData::SetInserting(bool value) {
    if (inserting_ == value) return;
    inserting_ = value;
    RefreshNavigators();
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsData::Assign(TPersistent* source) {
    TcxCustomGridOptionsData::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableOptionsData*>(source);
    if (!other) return;
    SetAppending(other->appending_);
    SetCancelOnExit(other->cancelOnExit_);
    SetDeleting(other->deleting_);
    SetDeletingConfirmation(other->deletingConfirmation_);
    SetEditing(other->editing_);
    SetInserting(other->inserting_);
}

// ---- selection ----

void TcxCustomGridTableOptionsSelection::SetCellSelect(bool value) {
    if (cellSelect_ == value) return;
    cellSelect_ = value;
    // On focuses the first item and off clears the focused item, both only for a table view; the
    // flag itself changes either way.
    if (TcxCustomGridTableView* view = TableViewOfOptions(this)) {
        if (value)
            view->GetControllerLink()->FocusFirstItem();
        else
            view->GetControllerLink()->SetFocusedItem(nullptr);
    }
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsSelection::SetHideFocusRectOnExit(bool value) {
    if (hideFocusRectOnExit_ == value) return;
    hideFocusRectOnExit_ = value;
    Changed(vckLayout);
}

void TcxCustomGridTableOptionsSelection::SetHideSelection(bool value) {
    if (hideSelection_ == value) return;
    hideSelection_ = value;
    Changed(vckLayout);
}

void TcxCustomGridTableOptionsSelection::SetInvertSelect(bool value) {
    if (invertSelect_ == value) return;
    invertSelect_ = value;
    Changed(vckLayout);
}

bool TcxCustomGridTableOptionsSelection::GetMultiSelect() const {
    TcxCustomGridView* view = GetGridView();
    // MultiSelect lives in the data controller: with no view or controller it reads false.
    return view && view->GetDataController() && view->GetDataController()->GetMultiSelect();
}

void TcxCustomGridTableOptionsSelection::SetMultiSelect(bool value) {
    TcxCustomGridView* view = GetGridView();
    // Without a view or data controller nothing is stored and no change is reported, as also when
    // the controller already has the value.
    if (!view || !view->GetDataController() || GetMultiSelect() == value) return;
    view->GetDataController()->SetMultiSelect(value);
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsSelection::SetUnselectFocusedRecordOnExit(bool value) {
    if (unselectFocusedRecordOnExit_ == value) return;
    unselectFocusedRecordOnExit_ = value;
    Changed(vckProperty);
}

void TcxCustomGridTableOptionsSelection::Assign(TPersistent* source) {
    TcxCustomGridOptionsSelection::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableOptionsSelection*>(source);
    if (!other) return;
    SetCellSelect(other->cellSelect_);
    SetHideFocusRectOnExit(other->hideFocusRectOnExit_);
    SetHideSelection(other->hideSelection_);
    SetInvertSelect(other->invertSelect_);
    // The source's value is read through GetMultiSelect, from its data controller, since this
    // class keeps no field for it.
    SetMultiSelect(other->GetMultiSelect());
    SetUnselectFocusedRecordOnExit(other->unselectFocusedRecordOnExit_);
}

// ---- view ----

TcxCustomGridTableOptionsView::TcxCustomGridTableOptionsView(TcxCustomGridView* gridView)
    : TcxCustomGridOptionsView(gridView), noDataToDisplayInfoText_(LoadResString(scxGridNoDataInfoText)) {}

void TcxCustomGridTableOptionsView::SetHeaderAutoHeight(bool value) {
    if (headerAutoHeight_ == value) return;
    headerAutoHeight_ = value;
    // Goes through the virtual HeaderAutoHeightChanged, so a derived view chooses what the change
    // means; the base reports a size change.
    HeaderAutoHeightChanged();
}

bool TcxCustomGridTableOptionsView::ShouldStoreNoDataToDisplayInfoText() const {
    // The text is stored only when it differs from the freshly loaded default.
    return noDataToDisplayInfoText_ != LoadResString(scxGridNoDataInfoText);
}

std::string TcxCustomGridTableOptionsView::GetNoDataToDisplayText() const {
    if (ShouldStoreNoDataToDisplayInfoText()) return noDataToDisplayInfoText_;
    // When the property equals the default, the result comes from ResolveResourceString rather
    // than from the stored copy.
    return ResolveResourceString(scxGridNoDataInfoText);
}

void TcxCustomGridTableOptionsView::Assign(TPersistent* source) {
    TcxCustomGridOptionsView::Assign(source);
    auto* other = dynamic_cast<TcxCustomGridTableOptionsView*>(source);
    if (!other) return;
    SetCellAutoHeight(other->cellAutoHeight_);
    SetCellEndEllipsis(other->cellEndEllipsis_);
    SetCellTextMaxLineCount(other->cellTextMaxLineCount_);
    SetFocusRect(other->focusRect_);
    SetHeaderAutoHeight(other->headerAutoHeight_);
    SetHeaderEndEllipsis(other->headerEndEllipsis_);
    SetNavigator(other->navigator_);
    SetNavigatorOffset(other->navigatorOffset_);
    SetNoDataToDisplayInfoText(other->noDataToDisplayInfoText_);
    SetShowEditButtons(other->showEditButtons_);
    SetShowColumnFilterButtons(other->showColumnFilterButtons_);
}

// ---- background bitmaps ----

int TcxCustomGridTableBackgroundBitmaps::GetBitmapStyleIndex(int index) const {
    // Bitmap slot 1 maps to style index 1 and slot 2 to style index 4; any other slot keeps the
    // base mapping.
    if (index == 1) return 1; // Content
    if (index == 2) return 4; // FilterBox
    return TcxCustomGridBackgroundBitmaps::GetBitmapStyleIndex(index);
}

void TcxCustomGridTableBackgroundBitmaps::Assign(TPersistent* source) {
    // Content and FilterBox are copied before the base Assign, and only from another table bitmaps
    // object.
    if (auto* other = dynamic_cast<TcxCustomGridTableBackgroundBitmaps*>(source)) {
        SetContent(other->GetContent());
        SetFilterBox(other->GetFilterBox());
    }
    TcxCustomGridBackgroundBitmaps::Assign(source);
}

} // namespace zorvy
