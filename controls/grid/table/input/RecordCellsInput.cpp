// What a data cell asks of the table controller and its editing controller: the pressed cell let go
// with the cell, the incremental search's text marked, the open editor following the cell, and the
// editor a press or a release shows.
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/text/TextEditViewInfo.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/ScopeGuard.h"

#include <memory>

namespace zorvy {

TcxGridTableDataCellViewInfo::~TcxGridTableDataCellViewInfo() {
    BeginDestruction();
    if (!GetGridView()->IsBeingDestroyed())
        if (TcxCustomGridTableController* controller = GetTableController(); controller && controller->GetPressedCell() == this)
            controller->SetPressedCell(nullptr);
    if (!item_) return;
    item_->ReleaseCellStyle();
    item_->RemoveCell(this);
}

// A cell laid out again on its own (no layout pass of the view follows) takes its open editor along.
void TcxGridTableDataCellViewInfo::UpdateEditPosition() {
    TcxGridEditingController* editing = GetTableController()->GetEditingController();
    if (!editing->IsEditPreparing()) editing->UpdateEditPosition();
}

TcxCustomTextEditViewData* TcxGridTableDataCellViewInfo::CalculateIncSearchHighlight(TcxCustomEditViewData* viewData) {
    if (!IsIncSearchingCell()) return nullptr;
    auto* textData = ClassCast<TcxCustomTextEditViewData>(viewData);
    if (!textData) return nullptr;
    // Counted in bytes of the shown text, as the painter's selection is.
    textData->SelStart = 0;
    textData->SelLength = static_cast<int>(GetTableController()->GetIncSearchText().size());
    return textData;
}

// ---- the mouse ----

bool TcxGridTableDataCellViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    wasFocusedCell_ = IsFocusedCell();
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    TcxCustomGridTableController* controller = GetTableController();
    const bool showEditOnPress = CanShowEditOnMouseDown(button);
    TcxCustomGridViewInfo* viewInfo = GetGridViewInfo();
    // No editor comes up by itself while the press moves the focus.
    controller->SetEditCheckAllowed(false);
    viewInfo->AddLiveCell(this);
    bool editCheckNeeded = false;
    bool result = false;
    {
        // Every way out cleans up; once the view is gone there is nothing left to clean.
        TScopeGuard cleanUp{[&] {
            if (!link->GetGridView()) return;
            viewInfo->RemoveLiveCell(this);
            controller->SetEditCheckAllowed(true);
            if (editCheckNeeded) controller->RequestEditCheck();
        }};
        if ((shift & ssDouble) && (GetTableView()->DoCellDblClick(this, button, shift) || !viewInfo->IsCellLive(this)))
            return false;
        result = TcxGridTableCellViewInfo::MouseDown(hitTest, button, shift);
        if (result && link->GetGridView() && viewInfo->IsCellLive(this) &&
            !controller->GetEditingController()->IsErrorOnEditExit()) {
            TcxCustomGridTableItem* item = item_;
            item->SetFocused(true);
            if (!link->GetGridView()) return false;
            if (item->GetFocused()) {
                if (button == mbMiddle || (shift & (ssShift | ssCtrl)) || !showEditOnPress)
                    controller->SetEditOnMouseUp(true);
                else
                    controller->GetEditingController()->ShowEditAndMouseDown(item, shift, hitTest->Pos.X, hitTest->Pos.Y);
            } else {
                editCheckNeeded = true;
            }
            if (link->GetGridView() && viewInfo->IsCellLive(this) && controller->GetEditingItem() != item)
                controller->SetPressedCell(this);
        }
    }
    return link->GetGridView() ? result : false;
}

bool TcxGridTableDataCellViewInfo::MouseUp(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    TcxGridTableCellViewInfo::MouseUp(hitTest, button, shift);
    TcxCustomGridTableController* controller = GetTableController();
    if (controller->GetPressedCell() == this) {
        controller->SetPressedCell(nullptr);
        if (GetTableView()->DoCellClick(this, button, shift)) return true;
    }
    if (button != mbLeft || (shift & (ssShift | ssCtrl))) return false;
    if (!IsFocusedCell() || !CanShowEdit()) return false;
    if (IsBeingEdited()) return true;
    TcxGridEditingController* editing = controller->GetEditingController();
    if (GetTableView()->GetOptionsBehavior()->GetImmediateEditor()) {
        if (controller->GetEditOnMouseUp()) editing->ShowEditAndMouseDown(item_, shift, hitTest->Pos.X, hitTest->Pos.Y);
    } else if (wasFocusedCell_ && !(shift & ssDouble)) {
        // A double click arriving within the wait stops the timer at its press.
        editing->StartEditShowingTimer(item_);
    }
    return true;
}

} // namespace zorvy
