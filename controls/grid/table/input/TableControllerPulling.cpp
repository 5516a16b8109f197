// Drag-selecting: a left press on a record, then moving the mouse over other records focuses them
// (and with multi-select selects the range from the anchor); beyond the records the view keeps
// scrolling every 50 ms while the mouse stays there.
#include "controls/datacontroller/DataController.h"
#include "controls/foundation/services/Timers.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/TableOptions.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/view/GridSite.h"

namespace zorvy {

namespace {

// Milliseconds between two scroll steps of the pull timer.
constexpr unsigned PullFocusingScrollInterval = 50;
// Direction codes stored in pullScrollDirection_; 0 means no scroll.
constexpr int PullUp = 3, PullDown = 4;

} // namespace

bool TcxCustomGridTableController::GetPullFocusing() const {
    return GetGridView()->GetOptionsBehavior()->GetPullFocusing();
}

void TcxCustomGridTableController::StartPullFocusing(TcxCustomGridHitTest*) {
    // pullStartPos_ stays at the press point and is hit-tested later as the anchor of the range,
    // while pullLastPos_ follows the mouse; the saved index -1 and null item make the first focus
    // change count as a change.
    pullFocusing_ = true;
    pullLastPos_ = GetViewInfo()->GetMousePos();
    pullStartPos_ = pullLastPos_;
    pullSavedRecordIndex_ = -1;
    pullSavedItem_ = nullptr;
}

void TcxCustomGridTableController::StopPullFocusing() {
    // The timer goes first, so no tick scrolls after the drag has ended.
    StopPullFocusingScroll();
    pullSavedRecordIndex_ = -1;
    pullSavedItem_ = nullptr;
    pullFocusing_ = false;
}

void TcxCustomGridTableController::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomGridController::MouseMove(shift, x, y);
    // The base handling always runs; only a drag in progress goes on.
    if (!pullFocusing_) return;
    const TPoint p{x, y};
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(p);
    int direction = 0;
    if (GetHitRecord(hitTest) && CanHandleHitTest(hitTest)) {
        // Move events at an unchanged point over a record neither refocus nor repaint.
        if (p.X != pullLastPos_.X || p.Y != pullLastPos_.Y) {
            // Back over the records, any running auto-scroll stops.
            StopPullFocusingScroll();
            FocusRecordAtHitTest(hitTest);
            // Saved after focusing, so the next ExtendPullSelection sees no change until focus
            // moves again.
            SavePullFocusingPosition();
            if (TcxControl* site = GetSite()) site->Update();
        }
    } else if (GetPullFocusingScrollDirection(x, y, direction)) {
        // Off the records, scrolling starts only above or below them; a point beside the records
        // within their vertical span leaves a running timer as it is.
        StartPullFocusingScroll(direction);
    }
    pullLastPos_ = p;
}

void TcxCustomGridTableController::FocusRecordAtHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridRecord* record = GetHitRecord(hitTest);
    if (!record) return;
    record->SetFocused(true);
    if (auto* cellHitTest = dynamic_cast<TcxGridRecordCellHitTest*>(hitTest); cellHitTest && cellHitTest->Item)
        SetFocusedItem(cellHitTest->Item);
    // Runs after both the record and the item are focused, so the range reaches the cell now under
    // the mouse.
    ExtendPullSelection();
}

void TcxCustomGridTableController::ExtendPullSelection() {
    // Without multi-select, or when neither the focused record nor the focused item moved since
    // the last save, the selection is left alone.
    if (!IsMultiSelect() || !IsPullFocusingPositionChanged()) return;
    // clearOthers is true, so the selection becomes the range from the anchor to the focused row;
    // the hit test at the press point is passed along.
    SelectFromAnchor(true, GetViewInfo()->GetHitTest(pullStartPos_));
}

bool TcxCustomGridTableController::IsPullFocusingPositionChanged() const {
    return GetDataController()->GetFocusedRecordIndex() != pullSavedRecordIndex_ || GetFocusedItem() != pullSavedItem_;
}

void TcxCustomGridTableController::SavePullFocusingPosition() {
    pullSavedRecordIndex_ = GetDataController()->GetFocusedRecordIndex();
    pullSavedItem_ = GetFocusedItem();
}

bool TcxCustomGridTableController::GetPullFocusingScrollDirection(int /*x*/, int y, int& direction) {
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo());
    if (!viewInfo || !viewInfo->GetRecordsViewInfo()) return false;
    const TRect area = viewInfo->GetRecordsViewInfo()->Bounds;
    // Records stack vertically in every table view built here.
    direction = 0;
    // Bottom is exclusive: with Top 20 and Bottom 300, y 10 gives PullUp, y 300 gives PullDown,
    // and y 150 gives 0 and false.
    if (y < area.Top) direction = PullUp;
    if (y >= area.Bottom) direction = PullDown;
    return direction != 0;
}

void TcxCustomGridTableController::DoPullFocusingScroll(int direction) {
    if (direction == PullUp || direction == PullDown) {
        // Up starts from the top visible record, down from the last one: top 10 with 15 visible
        // gives row 24; MoveFocus then steps on from the focused row, forward when pulling down.
        const int row = direction == PullUp ? GetTopRecordIndex() : GetTopRecordIndex() + GetVisibleRecordCount() - 1;
        // No row (-1) or a refused focus ends the step without touching the selection.
        if (row < 0 || !FocusRecordIndex(row, false)) return;
        MoveFocus(GetFocusedRowIndex(), direction == PullDown);
    }
    ExtendPullSelection();
}

void TcxCustomGridTableController::StartPullFocusingScroll(int direction) {
    pullScrollDirection_ = direction;
    // A running timer only takes the new direction, so one timer serves the whole drag.
    if (pullScrollTimer_) return;
    // Owned by pullScrollTimer_; resetting it in StopPullFocusingScroll destroys it and ends the
    // ticks.
    pullScrollTimer_ = std::make_unique<TcxTimer>(nullptr);
    pullScrollTimer_->SetInterval(PullFocusingScrollInterval);
    pullScrollTimer_->SetOnTimer([this](TObject*) { PullFocusingScrollTimerTick(); });
}

void TcxCustomGridTableController::StopPullFocusingScroll() {
    pullScrollTimer_.reset();
    pullScrollDirection_ = 0;
}

void TcxCustomGridTableController::PullFocusingScrollTimerTick() {
    DoPullFocusingScroll(pullScrollDirection_);
    if (TcxControl* site = GetSite()) site->Update();
    // Saved after each tick, so ExtendPullSelection on the next tick compares against this
    // position.
    SavePullFocusingPosition();
}

} // namespace zorvy
