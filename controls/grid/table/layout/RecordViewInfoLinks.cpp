// A record's and a record change's dealings with the record's view info: the view info forgets a
// record that goes, a record is visible while laid out, a changed record is laid out and repainted.
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableChanges.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

TcxCustomGridRecord::~TcxCustomGridRecord() {
    if (viewInfo_) viewInfo_->record_ = nullptr;
}

bool TcxCustomGridRecord::GetVisible() const {
    return IsNewItemRecord() || (viewInfo_ && viewInfo_->GetVisible());
}

void TcxGridRecordChange::Execute() {
    auto* view = dynamic_cast<TcxCustomGridTableView*>(GetGridView());
    if (!view) return;
    // The record may have gone with a refresh since the change was posted: only the one the view
    // data still holds at the index is used.
    TcxCustomGridRecord* record =
        recordIndex_ == -1 ? view->GetViewData()->GetNewItemRecord() : view->GetViewData()->FindRecord(recordIndex_);
    if (!record || record != record_ || !record->GetViewInfo()) return;
    if (item_ && !IsItemVisible()) return;
    if (!view->CanCalculateLayout()) return;
    TcxCustomGridRecordViewInfo* viewInfo = record->GetViewInfo();
    viewInfo->Recalculate();
    view->InvalidateRect(viewInfo->GetBoundsForInvalidate(item_));
}

} // namespace zorvy
