// The master rows' walks that the table controller answers: the first and last focusable record
// inside an expanded row's detail, and the master row a detail is shown in.
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"

#include <algorithm>

namespace zorvy {

// A collapsed master row has no detail to enter, so the base answer is used.
TcxCustomGridRecord* TcxGridMasterDataRow::FindFirstFocusableChild() const {
    if (!GetExpanded()) return TcxGridDataRow::FindFirstFocusableChild();
    // If the active detail is not a table view, the base answer is used as well.
    auto* detail = dynamic_cast<TcxCustomGridTableView*>(GetActiveDetailGridView());
    if (!detail) return TcxGridDataRow::FindFirstFocusableChild();
    // The first child is looked for in top-to-bottom order: a visible filter row first, then a
    // visible new item row, then the first focusable record.
    if (auto* table = dynamic_cast<TcxGridTableView*>(detail))
        if (TcxGridFilterRow* filterRow = table->GetViewData()->GetFilterRow(); filterRow && table->GetViewData()->IsFilterRowVisible())
            return filterRow;
    TcxCustomGridTableViewData* viewData = detail->GetViewData();
    if (viewData->IsNewItemRowVisible() && viewData->GetNewItemRecord()) return viewData->GetNewItemRecord();
    // Searching forward from -1 starts at record 0. A result of -1 means the detail has no
    // focusable record, and the base answer is used.
    const int index = detail->GetController()->FindNextFocusableRecordIndex(-1, true, false);
    return index == -1 ? TcxGridDataRow::FindFirstFocusableChild() : viewData->GetRecord(index);
}

// This mirrors the first-child search in reverse: the last focusable record, then the new item
// row, then the filter row.
TcxCustomGridRecord* TcxGridMasterDataRow::FindLastFocusableChild(bool recursive) const {
    if (!GetExpanded()) return TcxGridDataRow::FindLastFocusableChild(recursive);
    auto* detail = dynamic_cast<TcxCustomGridTableView*>(GetActiveDetailGridView());
    if (!detail) return TcxGridDataRow::FindLastFocusableChild(recursive);
    TcxCustomGridTableViewData* viewData = detail->GetViewData();
    // Searching backward from the record count starts at the last record.
    const int index =
        detail->GetController()->FindNextFocusableRecordIndex(viewData->GetRecordCount(), false, false);
    if (index != -1) {
        TcxCustomGridRecord* last = viewData->GetRecord(index);
        // With recursive set, the search goes down into the last record's own expanded detail
        // before settling on the record itself.
        if (recursive)
            if (TcxCustomGridRecord* child = last->FindLastFocusableChild(true)) return child;
        return last;
    }
    if (viewData->IsNewItemRowVisible() && viewData->GetNewItemRecord()) return viewData->GetNewItemRecord();
    if (auto* table = dynamic_cast<TcxGridTableView*>(detail))
        if (TcxGridFilterRow* filterRow = table->GetViewData()->GetFilterRow(); filterRow && table->GetViewData()->IsFilterRowVisible())
            return filterRow;
    return TcxGridDataRow::FindLastFocusableChild(recursive);
}

TcxGridMasterDataRow* TcxGridViewData::GetFirstMasterRowToShow() {
    TcxGridTableView* view = GetGridView();
    if (GetRecordCount() == 0 || !view->IsMaster()) return nullptr;
    TcxCustomGridTableController* controller = view->GetController();
    const int top = std::max(0, controller->GetTopRecordIndex());
    // The window covers at least one row. For example, top 5 with no visible count and 10 records
    // gives last = min(10, 6) - 1 = 5.
    const int last = std::min(GetRecordCount(), top + std::max(1, controller->GetVisibleRecordCount())) - 1;
    for (int i = top; i <= last; ++i)
        if (auto* row = dynamic_cast<TcxGridMasterDataRow*>(GetRecord(i)); row && row->GetExpanded()) return row;
    // A top index past the last record, for example top 5 with 3 records, leaves no row to expand.
    if (top >= GetRecordCount()) return nullptr;
    // None is expanded: the top row's first master row, its groups opened on the way.
    if (TcxCustomGridRecord* topRow = GetRecord(top); topRow->IsParentRecord()) topRow->ExpandRecord(true);
    // The scan starts at the top row and goes to the end. The first master row found is expanded
    // even if nothing in the visible window was.
    for (int i = top; i < GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<TcxGridMasterDataRow*>(GetRecord(i))) {
            // The data record index is read before ExpandRecord so the row can be looked up again
            // by it afterwards.
            const int recordIndex = row->GetRecordIndex();
            row->ExpandRecord(false);
            // Expanding may have rebuilt the rows.
            return dynamic_cast<TcxGridMasterDataRow*>(GetRecordByRecordIndex(recordIndex));
        }
    return nullptr;
}

} // namespace zorvy
