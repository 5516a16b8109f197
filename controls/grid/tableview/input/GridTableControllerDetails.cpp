// The table controller and master rows: one more scroll step for the last row's cut-off details, and
// the drag-open target of a master row's detail tab.
#include "controls/grid/tableview/input/GridTableController.h"

#include "controls/grid/control/GridLevel.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/input/TableCustomization.h"
#include "controls/grid/view/HitTests.h"

namespace zorvy {

// True when the view is a master and the last row is an expanded master row whose active detail
// view does not show all of its records and whose details site is below the level's maximum detail
// height. detailCheck also admits a single visible row, and a lone row when not scrolled to the
// end.
bool TcxGridTableController::IsLastRowDetailsCutOff(bool detailCheck) const {
    TcxGridTableView* view = static_cast<TcxGridTableView*>(GetGridView());
    if (!view->IsMaster()) return false;
    TcxCustomGridTableViewData* viewData = view->GetViewData();
    const int rowCount = viewData->GetRecordCount();
    if (rowCount == 0) return false;
    const int visibleCount = GetVisibleRecordCount();
    if (visibleCount <= 1 && !detailCheck) return false;
    // Uses the base class's record count: this class's GetRecordCount calls back into this method.
    // Example: 20 records with 5 visible means the end is scroll position 15.
    const bool atEnd = GetScrollBarPos() == TcxCustomGridTableController::GetRecordCount() - visibleCount;
    if (!atEnd && !(detailCheck && rowCount == 1)) return false;
    auto* row = dynamic_cast<TcxGridMasterDataRow*>(viewData->FindRecord(rowCount - 1));
    if (!row || !row->GetExpanded() || !row->ActiveDetailGridViewExists()) return false;
    TcxCustomGridView* detail = row->GetActiveDetailGridView();
    if (!detail || detail->GetController()->AreAllRecordsVisible()) return false;
    auto* rowViewInfo = dynamic_cast<TcxGridMasterDataRowViewInfo*>(row->GetViewInfo());
    if (!rowViewInfo || !rowViewInfo->GetShowDetails()) return false;
    // The details count as cut off while their site height differs from the maximum the level
    // allows.
    return rowViewInfo->GetDetailsSiteHeight() != view->GetLevel()->GetMaxDetailHeight();
}

int TcxGridTableController::GetMaxTopRecordIndex() {
    // Allows one more top-index step, so the last row can scroll up and show more of its details.
    if (IsLastRowDetailsCutOff(false)) return GetTopRecordIndex() + 1;
    return TcxCustomGridTableController::GetMaxTopRecordIndex();
}

int TcxGridTableController::GetRecordCount() const {
    // Adds one step to the scroll range, matching the extra top index of GetMaxTopRecordIndex.
    return TcxCustomGridTableController::GetRecordCount() + (IsLastRowDetailsCutOff(false) ? 1 : 0);
}

bool TcxGridTableController::AreAllRecordsVisible() {
    if (!TcxCustomGridTableController::AreAllRecordsVisible()) return false;
    TcxGridTableViewInfo* viewInfo = GetTableViewInfo();
    // A first row that is only partly shown also means not all records are visible.
    if (viewInfo && viewInfo->GetRowsViewInfo() && !viewInfo->GetRowsViewInfo()->IsFirstRowFullyVisible()) return false;
    // Passes true, so even a single row whose details are cut off counts as not fully visible.
    return !GetGridView()->IsMaster() || !IsLastRowDetailsCutOff(true);
}

TcxCustomGridDragOpenInfo* TcxGridTableController::GetDragOpenInfo(TcxCustomGridHitTest* hitTest) {
    // The base class's answer wins; only when it has none is a master row's detail tab tried.
    if (TcxCustomGridDragOpenInfo* info = TcxCustomGridTableController::GetDragOpenInfo(hitTest)) return info;
    auto* tabHitTest = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(hitTest);
    if (!tabHitTest || tabHitTest->GetHitTestCode() != htTab) return nullptr;
    auto* row = dynamic_cast<TcxGridMasterDataRow*>(tabHitTest->GetOwner());
    if (!row || !tabHitTest->GetLevel()) return nullptr;
    // A new object is returned for the tab's level and its master row; with no level or no master
    // row owner the result is null.
    return new TcxGridDragOpenInfoMasterDataRowTab(tabHitTest->GetLevel(), row);
}

} // namespace zorvy
