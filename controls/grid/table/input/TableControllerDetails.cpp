// The table controller and the detail views shown inside its records: the master row follows a
// focused detail, and tab accelerators reach the details site of the record that shows them.
#include "controls/grid/table/input/TableController.h"

#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

void TcxCustomGridTableController::DetailFocused(TcxCustomGridView* detail) {
    const bool synchronizing = focusedRecordSynchronizing_;
    focusedRecordSynchronizing_ = false;
    TScopeGuard restoreSynchronizing{[this, synchronizing] { focusedRecordSynchronizing_ = synchronizing; }};
    TcxCustomGridController::DetailFocused(detail);
    FocusRowIndex(detail->GetMasterGridRecordIndex());
}

bool TcxCustomGridTableController::ProcessDialogChar(std::uint16_t charCode) {
    if (TcxCustomGridRecord* record = GetFocusedRecord())
        if (TcxCustomGridRecordViewInfo* viewInfo = record->GetViewInfo(); viewInfo && viewInfo->ProcessDialogChar(charCode))
            return true;
    return TcxCustomGridController::ProcessDialogChar(charCode);
}

bool TcxCustomGridTableController::ProcessDetailDialogChar(TcxCustomGridView* detail, std::uint16_t charCode) {
    if (TcxCustomGridController::ProcessDetailDialogChar(detail, charCode)) return true;
    TcxCustomGridRecord* master = GetGridView()->GetViewData()->FindRecord(detail->GetMasterGridRecordIndex());
    TcxCustomGridRecordViewInfo* viewInfo = master ? master->GetViewInfo() : nullptr;
    return viewInfo && viewInfo->ProcessDialogChar(charCode);
}

} // namespace zorvy
