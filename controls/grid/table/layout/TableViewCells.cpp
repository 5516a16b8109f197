// What the table view decides for the cells of its records: whether a cell is drawn selected, its
// custom drawing, its height and its clicks, and the navigator buttons its view info shows; what it
// asks of its laid-out records: a detail shown, its view info cache, whether a layout can be moved,
// its navigator strip and the incremental search's cell.
#include "controls/grid/control/Grid.h"
#include "controls/grid/navigator/Navigator.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/table/layout/TableViewInfoCache.h"

namespace zorvy {

void TcxCustomGridTableView::CreateNavigatorButtons() {
    auto* owner = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo());
    if (!owner) return;
    navigatorButtons_ = std::make_unique<TcxNavigatorControlButtons>(owner);
    navigatorButtons_->OnGetNavigator = [this]() -> IcxNavigator* { return dynamic_cast<IcxNavigator*>(this); };
    navigatorButtons_->SetConfirmDelete(false);
}

void TcxCustomGridTableView::SetNavigatorButtons(TcxNavigatorControlButtons* value) {
    if (navigatorButtons_ && value) navigatorButtons_->Assign(value);
}

bool TcxCustomGridTableView::DrawCellSelected(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                              TcxGridTableCellViewInfo* cell, bool useViewInfoState) const {
    if (cell && !cell->CanShowSelection()) return false;
    if (!record) return false;
    const bool recordSelected = useViewInfoState && record->GetViewInfo() ? record->GetViewInfo()->GetSelected()
                                                                          : DrawRecordSelected(record);
    if (!recordSelected) return false;
    if (!((cell && cell->AlwaysSelected()) || DrawDataCellSelected(record, item))) return false;
    return DrawSelection();
}

bool TcxCustomGridTableView::DoCustomDrawCell(TcxCanvas* canvas, TcxGridTableDataCellViewInfo* viewInfo) {
    bool done = false;
    if (OnCustomDrawCell) OnCustomDrawCell(this, canvas, viewInfo, done);
    return done;
}

bool TcxCustomGridTableView::DoCustomDrawPartBackground(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo) {
    bool done = false;
    if (OnCustomDrawPartBackground) OnCustomDrawPartBackground(this, canvas, viewInfo, done);
    return done;
}

void TcxCustomGridTableView::DoGetCellHeight(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                             TcxGridTableDataCellViewInfo* cell, int& height) {
    if (OnGetCellHeight) OnGetCellHeight(this, record, item, cell, height);
}

bool TcxCustomGridTableView::DoCellClick(TcxGridTableDataCellViewInfo* cell, TMouseButton button, TShiftState shift) {
    bool handled = false;
    if (OnCellClick) OnCellClick(this, cell, button, shift, handled);
    return handled;
}

bool TcxCustomGridTableView::DoCellDblClick(TcxGridTableDataCellViewInfo* cell, TMouseButton button,
                                            TShiftState shift) {
    bool handled = false;
    if (OnCellDblClick) OnCellDblClick(this, cell, button, shift, handled);
    return handled;
}

const TMetaClass* TcxCustomGridTableView::GetViewInfoCacheClass() const {
    return TcxCustomGridTableViewInfoCache::StaticClass();
}

bool TcxCustomGridTableView::IsDetailVisible(TcxCustomGridView* detail) const {
    if (!detail) return false;
    const int index = detail->GetMasterGridRecordIndex();
    TcxCustomGridTableViewData* viewData = GetViewData();
    if (!viewData || !viewData->IsRowIndexValid(index)) return false;
    // Only a record that exists already: asking must not make one.
    TcxCustomGridRecord* record = viewData->FindRecord(index);
    return record && record->GetViewInfo() && record->GetViewInfo()->IsDetailVisible(detail);
}

bool TcxCustomGridTableView::CanOffset(int recordCountDelta) {
    TcxCustomGrid* grid = GetGrid();
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo());
    // A pending change would leave the layout being moved behind the data.
    return grid && !grid->IsUpdateLocked() && !IsUpdateLocked() && GetVisible() && viewInfo &&
           !viewInfo->IsCalculating() && viewInfo->GetCalculateDown() && viewInfo->CanOffsetRecords(recordCountDelta);
}

void TcxCustomGridTableView::RefreshNavigators() {
    // The view's own navigator strip follows its data whether or not the view has the focus.
    if (auto* info = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo())) info->RefreshNavigator();
    if (TcxCustomGrid* grid = GetGrid())
        if (grid->GetFocusedView() == this) grid->RefreshNavigator();
}

void TcxCustomGridTableView::ResetIncSearchingCell() {
    if (auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo()))
        viewInfo->ResetIncSearching();
}

} // namespace zorvy
