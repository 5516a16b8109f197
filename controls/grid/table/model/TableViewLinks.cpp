// What a navigator and the filter control ask of a table view, and the filter dialogs its
// filtering options open.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataFilter.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/filtercontrol/FilterControlDialog.h"
#include "controls/grid/filtercontrol/FilterDialog.h"
#include "controls/grid/table/model/FilterOptions.h"
#include "controls/grid/table/model/DateRanges.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

// ---- navigator ----

bool TcxCustomGridTableView::CanAppend() {
    // Navigator enablement is passed straight to the controller link; CanAppend, CanDelete and
    // CanInsert all pass true, while CanEdit passes nothing.
    return GetControllerLink()->CanAppend(true);
}

bool TcxCustomGridTableView::CanDelete() {
    return GetControllerLink()->CanDelete(true);
}

bool TcxCustomGridTableView::CanEdit() {
    return GetControllerLink()->CanEdit();
}

bool TcxCustomGridTableView::CanInsert() {
    return GetControllerLink()->CanInsert(true);
}

bool TcxCustomGridTableView::IsActive() {
    // A dataset-bound view is active while its dataset is open.
    TcxCustomDataController* data = GetDataController();
    // The view counts as active when either the data controller itself or its provider reports
    // active.
    return data->GetActive() || data->GetProvider().IsActive();
}

bool TcxCustomGridTableView::IsBof() {
    return GetDataController()->IsBOF();
}

bool TcxCustomGridTableView::IsBookmarkAvailable() {
    return GetDataController()->IsBookmarkAvailable();
}

bool TcxCustomGridTableView::IsEditing() {
    return GetDataController()->IsEditing();
}

bool TcxCustomGridTableView::IsEof() {
    return GetDataController()->IsEOF();
}

void TcxCustomGridTableView::ClearBookmark() {
    TcxCustomDataController* data = GetDataController();
    // Availability is read before clearing so navigators are refreshed only when a bookmark was
    // actually set; clearing with none set refreshes nothing.
    const bool had = data->IsBookmarkAvailable();
    data->ClearBookmark();
    if (had) RefreshNavigators();
}

// Maps a navigator button index to one controller or data-controller call; indices with no case do
// nothing.
void TcxCustomGridTableView::DoAction(int buttonIndex) {
    IcxGridTableControllerLink* controller = GetControllerLink();
    TcxCustomDataController* data = GetDataController();
    switch (buttonIndex) {
    case NBDI_FIRST:
        controller->FocusFirstRecord(true);
        break;
    case NBDI_PRIORPAGE:
        controller->GoToPrevPage(true);
        break;
    case NBDI_PRIOR:
        controller->FocusPrevRecord(true);
        break;
    case NBDI_NEXT:
        controller->FocusNextRecord(true);
        break;
    case NBDI_NEXTPAGE:
        controller->GoToNextPage(true);
        break;
    case NBDI_LAST:
        controller->FocusLastRecord(true);
        break;
    case NBDI_INSERT:
    case NBDI_APPEND:
        // Insert and append share one call, whose flag is true only for NBDI_APPEND.
        controller->CreateNewRecord(buttonIndex == NBDI_APPEND);
        break;
    case NBDI_DELETE:
        controller->DeleteSelection();
        break;
    case NBDI_EDIT:
        data->Edit();
        // Edit mode comes first; the focused item, when there is one, then becomes the editing
        // item, and with none focused only the data controller changes state.
        if (TcxCustomGridTableItem* item = controller->GetFocusedItem()) controller->SetEditingItem(item);
        break;
    case NBDI_POST:
        // UpdateValue runs before Post, so whatever it hands on is in place when the record is
        // posted.
        controller->UpdateValue();
        data->Post();
        break;
    case NBDI_CANCEL:
        data->Cancel();
        break;
    case NBDI_REFRESH:
        data->RefreshExternalData();
        break;
    case NBDI_SAVEBOOKMARK:
        // Navigators refresh only when SetBookmark reports success.
        if (data->SetBookmark()) RefreshNavigators();
        break;
    case NBDI_GOTOBOOKMARK:
        if (data->IsBookmarkAvailable()) data->GotoBookmark();
        break;
    case NBDI_FILTER:
        // Passing no item makes RunCustomizeDialog open the filter control dialog rather than an
        // item's custom filter dialog.
        GetFiltering()->RunCustomizeDialog(nullptr);
        break;
    default:
        break;
    }
}

// ---- filter control ----

std::string TcxCustomGridTableView::GetCaption(int index) {
    // The filter control addresses columns by index into the filterable items; each getter below
    // resolves the same index through GetFilterableItem.
    return GetFilterableItem(index)->GetAlternateCaptionText();
}

TcxFilterCriteria* TcxCustomGridTableView::GetCriteria() {
    // The address of the data controller's own filter is returned, so edits through it change the
    // live criteria.
    return &GetDataController()->GetFilter();
}

TObject* TcxCustomGridTableView::GetItemLink(int index) {
    return GetFilterableItem(index);
}

std::string TcxCustomGridTableView::GetItemLinkName(int index) {
    return GetFilterableItem(index)->GetName();
}

std::string TcxCustomGridTableView::GetFieldName(int index) {
    return GetFilterableItem(index)->GetDataBinding()->GetFilterFieldName();
}

TcxCustomEditProperties* TcxCustomGridTableView::GetProperties(int index) {
    return GetFilterableItem(index)->GetPropertiesValue();
}

TcxValueTypeClass TcxCustomGridTableView::GetValueType(int index) {
    return GetFilterableItem(index)->GetDataBinding()->GetValueTypeClass();
}

bool TcxCustomGridTableView::DoFilterDialogShow(TcxCustomGridTableItem* item) {
    bool done = false;
    // done starts false and a handler may set it to take over the dialog; with no handler the
    // built-in dialog goes ahead.
    if (OnFilterDialogShow) OnFilterDialogShow(this, item, done);
    return done;
}

bool TcxCustomGridTableView::DoFilterCustomization() {
    bool done = false;
    if (OnFilterCustomization) OnFilterCustomization(this, done);
    return done;
}

void TcxCustomGridTableView::DoInitFilteringDateRanges(TcxCustomGridTableItem* item) {
    if (OnInitFilteringDateRanges) OnInitFilteringDateRanges(item, item->GetFilteringDateRanges());
}

void TcxCustomGridTableView::DoInitGroupingDateRanges(TcxCustomGridTableItem* item) {
    if (OnInitGroupingDateRanges) OnInitGroupingDateRanges(item, item->GetGroupingDateRanges());
}

// ---- filter dialogs ----

void TcxCustomGridTableFiltering::RunCustomizeDialog(TcxCustomGridTableItem* item) {
    // The dialog-show event runs first and can end the call; the grid's font is used when the view
    // has a grid, otherwise none.
    auto* view = static_cast<TcxCustomGridTableView*>(GetGridView());
    if (view->DoFilterDialogShow(item)) return;
    TcxDataFilterCriteria* filter = GetCurrentFilter();
    TFont* font = view->GetGrid() ? view->GetGrid()->GetFont() : nullptr;
    // With no item, or when RequiresFilterBuilder says the current filter needs it even though an
    // item was given, the filter customization event may take over; otherwise the filter control
    // dialog opens with FilterControlDialogApply as its apply callback.
    if (!item || RequiresFilterBuilder(filter)) {
        if (view->DoFilterCustomization()) return;
        ShowFilterControlDialog(view, view->GetLookAndFeel(), font, {}, clDefault, view->OnFilterControlDialogShow,
                                [this](TObject* sender) { FilterControlDialogApply(sender); });
        return;
    }
    // Otherwise the item's own custom filter dialog opens; only when it returns true is the filter
    // activated and passed to AddFilterToMRUItems.
    if (ShowCustomFilterDialog(filter, item, item->GetPropertiesValue(), font, view->GetLookAndFeel(),
                               item->GetDataBinding()->GetValueTypeClass(), item->GetAlternateCaptionText())) {
        filter->SetActive(true);
        AddFilterToMRUItems(nullptr);
    }
}

void TcxCustomGridTableFiltering::FilterControlDialogApply(TObject*) {
    TcxDataFilterCriteria* filter = GetCurrentFilter();
    // With no current filter nothing happens; AddFilterToMRUItems is called whether or not the
    // filter is empty, but only a non-empty filter is switched on.
    if (!filter) return;
    if (!filter->IsEmpty()) filter->SetActive(true);
    AddFilterToMRUItems(nullptr);
}

} // namespace zorvy
