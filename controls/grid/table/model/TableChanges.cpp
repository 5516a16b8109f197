// The data, record and focused-record changes of a table view.
#include "controls/grid/table/model/TableChanges.h"

#include "controls/datacontroller/DataController.h"
#include "controls/grid/table/model/TableView.h"

#include <functional>

namespace zorvy {

namespace {

// Returns null when the change's view is not a table view, so each caller below checks the result
// or relies on the change having come from a table view.
TcxCustomGridTableView* TableViewOfChange(const TcxCustomGridViewChange* change) {
    return dynamic_cast<TcxCustomGridTableView*>(change->GetGridView());
}

} // namespace

// Nothing is queued for this change, so the table view recounts its records as soon as the change
// runs; a view that is not a table view is left alone.
void TcxGridDataChange::Execute() {
    if (TcxCustomGridTableView* view = TableViewOfChange(this)) view->RecordCountChanged();
}

// True only when the item's visible index lies within the view's visible items, the view still
// holds this same item at that slot, and the item is actually visible. An item whose index has
// gone stale or is -1 therefore counts as not visible.
bool TcxGridRecordChange::IsItemVisible() const {
    TcxCustomGridTableView* view = TableViewOfChange(this);
    return item_->GetVisibleIndex() >= 0 && item_->GetVisibleIndex() < view->GetVisibleItemCount() &&
           view->GetVisibleItem(item_->GetVisibleIndex()) == item_ && item_->GetActuallyVisible();
}

// Besides what the base class covers, a pending layout, size or data change of the same view also
// covers a record change. Those changes repaint or recount the whole view, so repainting one
// record as well would add nothing.
bool TcxGridRecordChange::IsCoveredBy(const TcxCustomGridChange* change) const {
    if (TcxCustomGridViewChange::IsCoveredBy(change)) return true;
    const auto* viewChange = dynamic_cast<const TcxCustomGridViewChange*>(change);
    if (!viewChange || viewChange->GetGridView() != GetGridView()) return false;
    return change->Is<TcxGridLayoutChange>() || change->Is<TcxGridSizeChange>() || change->Is<TcxGridDataChange>();
}

// The other change is read as a record change only once the base comparison accepts it. Two record
// changes match only when they name the same record pointer, record index and item.
bool TcxGridRecordChange::IsSameAs(const TcxCustomGridChange* change) const {
    if (!TcxCustomGridViewChange::IsSameAs(change)) return false;
    const auto* other = static_cast<const TcxGridRecordChange*>(change);
    return other->record_ == record_ && other->recordIndex_ == recordIndex_ && other->item_ == item_;
}

// The hash mixes in only the record index, so matching changes always hash alike. Changes that
// differ only in item or record share a hash and are told apart by IsSameAs.
std::size_t TcxGridRecordChange::GetMergeHash() const {
    return TcxCustomGridViewChange::GetMergeHash() ^ (std::hash<int>()(recordIndex_) << 1);
}

// Runs the steps after the focused record moves. The controller checks the focus, the affected
// rows are repainted or the view is resized, the editor is brought up to date, and only then does
// the view report the move.
void TcxGridFocusedRecordChange::Execute() {
    TcxCustomGridTableView* view = TableViewOfChange(this);
    if (!view) return;
    IcxGridTableControllerLink* controller = view->GetControllerLink();
    TcxCustomGridTableViewData* viewData = view->GetViewData();
    // The focused record is checked only when the index really changed or focusing of the new-item
    // row changed.
    if (focusedRecordIndex_ != prevFocusedRecordIndex_ || newItemRecordFocusingChanged_)
        controller->CheckFocusedRecord();
    // When a record's height depends on whether it is focused, both the old and the new row may
    // change size, so a full size change is needed rather than two repaints.
    if (view->IsRecordHeightDependentOnFocus()) {
        view->SizeChanged();
    } else {
        // Only the old and the new rows are repainted. FindRecord can return null, for example for
        // an index of -1, and such an index is skipped.
        for (int index : {prevFocusedRecordIndex_, focusedRecordIndex_})
            if (TcxCustomGridRecord* record = viewData->FindRecord(index)) record->Invalidate();
        // The new-item row is repainted separately because its focusing can change while the
        // record indices stay the same.
        if (newItemRecordFocusingChanged_ && viewData->IsNewItemRowVisible() && viewData->GetNewItemRecord())
            viewData->GetNewItemRecord()->Invalidate();
    }
    // Auto-edit and the editor's value are settled before the view's focused-record event fires,
    // so handlers see the editor already showing the new record.
    controller->CheckAutoEdit();
    controller->UpdateEditValue();
    view->DoFocusedRecordChanged(prevFocusedRecordIndex_, focusedRecordIndex_, newItemRecordFocusingChanged_);
}

} // namespace zorvy
