// The top record index and everything that scrolls it: page and record steps, the scroll bar,
// making a record visible, the grid-mode buffer of the data controller and the walk over indexes;
// the view's moving of a laid-out page, the class of its controller and the link its model calls.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/table/paint/TablePainters.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewInfo.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <memory>

namespace zorvy {

namespace {

// Null unless the data controller exists, is in grid mode and implements the grid-mode interface;
// callers fall back to plain top-index handling on null.
IcxGridModeDataController* GridModeOf(TcxCustomDataController* data) {
    return data && data->IsGridMode() ? dynamic_cast<IcxGridModeDataController*>(data) : nullptr;
}

} // namespace

// Tests indexes after start (before it going backward) until one passes; start -1 means none yet,
// so forward begins at 0 and backward begins at the end only with cycle. With cycle the walk wraps
// once and reports it; start itself is never tested. Example: count 5, start 3, forward with cycle
// tests 4, wraps to 0 with wrapped true, tests 0, 1 and 2, then reaches 3 and fails.
bool TcxCustomGridTableController::FindRecordIndex(int start, int count, bool goForward, bool cycle,
                                                   const TcxGridIndexTest& test, int& index, bool& wrapped) {
    wrapped = false;
    // An empty range finds nothing, with wrapped false.
    if (count <= 0) return false;
    int i;
    if (start == -1) {
        if (goForward)
            i = 0;
        else if (cycle)
            i = count - 1;
        else
            return false;
    } else {
        i = goForward ? start + 1 : start - 1;
    }
    // The index at which the walk stops: start itself, or the first tested index when there is no
    // start.
    const int begin = start == -1 ? i : start;
    for (int steps = 0; steps <= count; ++steps) {
        if (i < 0 || i >= count) {
            if (!cycle || wrapped) return false;
            wrapped = true;
            i = goForward ? 0 : count - 1;
            // Wrapping onto the stop index ends the search, as with count 1 and start 0 going
            // forward.
            if (i == begin) return false;
        }
        if (test(i)) {
            index = i;
            return true;
        }
        i += goForward ? 1 : -1;
        if (i == begin) return false;
    }
    return false;
}

// ---- top record index ----

bool TcxCustomGridTableController::CanGridModeScroll() const {
    // Grid-mode buffer moves are allowed only outside record insertion and outside coordinate
    // checking.
    TcxCustomDataController* data = GetDataController();
    return data->IsGridMode() && !(data->GetEditState() & TcxCustomDataController::dceInsert) &&
           !IsCheckingCoordinates();
}

void TcxCustomGridTableController::SetTopRecordIndex(int index) {
    // Clamps, and in grid mode may move the buffer, before setting; DoSetTopRecordIndex alone sets
    // without clamping.
    CheckTopRecordIndex(index);
    DoSetTopRecordIndex(index);
}

void TcxCustomGridTableController::DoSetTopRecordIndex(int index) {
    // The same index does nothing: no layout and no event.
    if (index == topRecordIndex_) return;
    const int delta = index - topRecordIndex_;
    // -1 means no top record yet; from or to -1 the view is never offset.
    const bool wasSet = topRecordIndex_ != -1;
    topRecordIndex_ = index;
    TcxCustomGridTableView* view = GetGridView();
    // The rows that stay in view keep their layout and their pixels.
    if (wasSet && index != -1 && view->CanOffset(delta)) {
        view->Offset(delta, 0, 0);
    } else if (view->IsMaster())
        view->SizeChanged(!view->IsDetail());
    else
        view->LayoutChanged();
    // The event fires after whichever of the three updates ran.
    view->DoTopRecordIndexChanged();
}

void TcxCustomGridTableController::CheckTopRecordIndex(int& index) {
    // A nested call while a check runs returns with index as passed.
    if (checkingTopRecordIndex_) return;
    auto guard = RaiseFlag(&checkingTopRecordIndex_);
    TcxCustomDataController* data = GetDataController();
    const bool gridModeScroll = CanGridModeScroll();
    int count = GetGridView()->GetViewData()->GetRecordCount();
    if (index < 0) {
        // Before the buffer start, grid mode with records before it moves the buffer back by the
        // overshoot (index -3 moves by -3); the index becomes 0.
        if (gridModeScroll && !data->IsBOF()) data->GridModeMoveBy(index);
        index = 0;
    }
    if (index > count - 1) {
        // Past the end the buffer moves forward by the overshoot (count 20 and index 23 move by
        // 4), and the count is read again because the move changes it.
        if (gridModeScroll && !data->IsEOF()) data->GridModeMoveBy(index - count + 1);
        count = GetGridView()->GetViewData()->GetRecordCount();
        // With no records this sets -1, which the next check returns.
        index = count - 1;
    }
    if (index <= 0) return;
    // Outside grid mode an unchanged top with more records after it than are visible stands: top
    // 5, 10 visible and 30 records gives 10 < 25.
    if (!data->IsGridMode() && index == topRecordIndex_ && GetVisibleRecordCount() < count - index) return;
    int maxTop = GetMaxTopRecordIndex();
    // A top past the last full page is cut to it, grid mode first loading more records so the
    // maximum can grow.
    if (index <= maxTop) return;
    if (gridModeScroll && !data->IsEOF()) {
        data->GridModeMoveBy(index - maxTop);
        maxTop = GetMaxTopRecordIndex();
    }
    index = maxTop;
}

int TcxCustomGridTableController::GetMaxTopRecordIndex() {
    const int count = GetGridView()->GetViewData()->GetRecordCount();
    // The records that fit on a page ending at the last record, counted backward: 100 records with
    // 12 fitting gives 88.
    return count - GetPageRecordCount(count - 1, false);
}

int TcxCustomGridTableController::GetVisibleRecordCount() const {
    TcxCustomGridTableViewData* viewData = GetGridView()->GetViewData();
    int count = 0;
    // Counts from the top until a record is missing or not laid out.
    for (int i = std::max(topRecordIndex_, 0); i < viewData->GetRecordCount(); ++i) {
        TcxCustomGridRecord* record = viewData->FindRecord(i);
        if (!record || !record->IsLaidOut()) break;
        ++count;
    }
    // A record the layout cuts off at the bottom is not visible: counting it would leave the focused
    // last record half hidden under the scroll bar.
    if (auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo()))
        if (const int whole = viewInfo->GetVisibleRecordCount(); whole > 0) count = std::min(count, whole);
    return count;
}

int TcxCustomGridTableController::GetPageRecordCount(int index, bool goForward) {
    const TRect& bounds = GetViewInfo()->GetBounds();
    // Empty bounds fit no records.
    if (bounds.Right <= bounds.Left || bounds.Bottom <= bounds.Top) return 0;
    const int count = GetGridView()->GetViewData()->GetRecordCount();
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(GetViewInfo());
    // Equal heights: the layout's page count capped by the records left in that direction, so page
    // 10, 25 records and index 20 forward gives 5; a page of -1 falls to the trial layout.
    if (viewInfo && GetGridView()->IsEqualHeightRecords())
        if (const int page = viewInfo->GetPageRecordCount(); page != -1)
            return std::min(page, goForward ? count - index : index + 1);
    return CalculatePageRecordCount(index, goForward);
}

// Records of unequal heights: a layout of the view's class, apart from the view's own, lays the
// page out from `index` (backward: up to it) within the same bounds and counts what fits.
int TcxCustomGridTableController::CalculatePageRecordCount(int index, bool goForward) {
    TcxCustomGridTableView* view = GetGridView();
    TcxCustomGridViewInfo* current = GetViewInfo();
    // Copied before the trial layout is made.
    const TRect bounds = current->GetBounds();
    std::unique_ptr<TcxCustomGridViewInfo> made(
        CreateInstance<TcxCustomGridViewInfo>(TcxCustomGridViewAccess::GetViewInfoClass(view), view));
    auto* trial = dynamic_cast<TcxCustomGridTableViewInfo*>(made.get());
    if (!trial) {
        // A layout that lays out no records: what the current one shows is all there is to go by.
        const int count = view->GetViewData()->GetRecordCount();
        // At least 1, and no more than the records left in that direction.
        return std::min(std::max(GetVisibleRecordCount(), 1), goForward ? count - index : index + 1);
    }
    // Internal: it neither shows its site nor touches the scroll bars or the controller's coordinates.
    trial->SetIsInternal(true);
    // AfterConstruction runs before the start record and direction are set.
    trial->AfterConstruction();
    trial->SetFirstRecordIndex(index);
    trial->SetCalculateDown(goForward);
    // Declared after made, so it runs first: the trial gets BeforeDestruction before it is
    // deleted, also when MainCalculate throws, and the current layout is set back to calculating
    // downward.
    TScopeGuard endTrial{[trial, current] {
        trial->BeforeDestruction();
        if (auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(current)) viewInfo->SetCalculateDown(true);
    }};
    trial->MainCalculate(bounds);
    // A record taller than the area still pages by one.
    return std::max(trial->GetVisibleRecordCount(), 1);
}

// ---- scroll bar ----

int TcxCustomGridTableController::GetScrollRecordCountBefore() const {
    TcxCustomDataController* data = GetDataController();
    // One extra scroll-bar step before the loaded records while the grid-mode buffer is not at the
    // start of the data; GetScrollRecordCountAfter does the same at the end.
    return data->IsGridMode() && !data->IsBOF() ? 1 : 0;
}

int TcxCustomGridTableController::GetScrollRecordCountAfter() const {
    TcxCustomDataController* data = GetDataController();
    return data->IsGridMode() && !data->IsEOF() ? 1 : 0;
}

int TcxCustomGridTableController::GetScrollBarPos() const {
    // The grid-mode controller's position wins unless it reports -1.
    if (IcxGridModeDataController* gridMode = GridModeOf(GetDataController()))
        if (const int pos = gridMode->GetScrollBarPos(); pos != -1) return pos;
    return GetScrollRecordCountBefore() + topRecordIndex_;
}

int TcxCustomGridTableController::GetRecordCount() const {
    if (IcxGridModeDataController* gridMode = GridModeOf(GetDataController()))
        if (const int count = gridMode->GetScrollBarRecordCount(); count != -1) return count;
    // Example: grid mode with 20 loaded records, neither at the start nor the end, gives 1 + 20 +
    // 1 = 22.
    return GetScrollRecordCountBefore() + GetGridView()->GetViewData()->GetRecordCount() + GetScrollRecordCountAfter();
}

void TcxCustomGridTableController::SetScrollBarPos(int position) {
    TcxCustomDataController* data = GetDataController();
    if (IcxGridModeDataController* gridMode = GridModeOf(data)) {
        // The grid-mode controller takes the position itself, or else it becomes a clamped top
        // index one below it, for the step before the buffer.
        if (gridMode->SetScrollBarPos(position)) return;
        SetTopRecordIndex(position - GetScrollRecordCountBefore());
        return;
    }
    // Outside grid mode the position is the top index, set without clamping.
    DoSetTopRecordIndex(position);
}

// ---- page and record steps ----

void TcxCustomGridTableController::ScrollPageDown() {
    // A page is the number of records now visible; SetTopRecordIndex clamps the result.
    SetTopRecordIndex(topRecordIndex_ + GetVisibleRecordCount());
}

void TcxCustomGridTableController::ScrollPageUp() {
    SetTopRecordIndex(topRecordIndex_ - GetVisibleRecordCount());
}

void TcxCustomGridTableController::ScrollPage(bool goForward) {
    // In grid mode the data controller may take the page step itself.
    if (IcxGridModeDataController* gridMode = GridModeOf(GetDataController()))
        if (gridMode->DoScrollPage(goForward)) return;
    if (goForward)
        ScrollPageDown();
    else
        ScrollPageUp();
}

void TcxCustomGridTableController::ScrollRecords(bool goForward, int count) {
    // When the grid-mode controller scrolls, count is not used.
    if (IcxGridModeDataController* gridMode = GridModeOf(GetDataController()))
        if (gridMode->DoScroll(goForward)) return;
    SetTopRecordIndex(topRecordIndex_ + (goForward ? count : -count));
}

void TcxCustomGridTableController::GoToNextPage(bool syncSelection) {
    // The focused record is brought into view first, so the tests below compare against a page
    // that shows it.
    MakeRecordVisible(GetFocusedRecord());
    // The page step itself: in grid mode ScrollPage may hand the key back to this very routine.
    if (topRecordIndex_ + GetVisibleRecordCount() == GetFocusedRowIndex() + 1) ScrollPageDown();
    // Example: top 0 with 10 visible and focus on 9 pages down to top 10 and focuses 19; focus on
    // 4 just moves to 9.
    const int last = topRecordIndex_ + GetVisibleRecordCount() - 1;
    if (last >= 0) FocusRecordIndex(last, syncSelection);
    if (TcxControl* site = GetSite()) site->Update();
}

void TcxCustomGridTableController::GoToPrevPage(bool syncSelection) {
    MakeRecordVisible(GetFocusedRecord());
    // Only focus on the top record pages up; then the top record takes focus, unless the view has
    // no records.
    if (topRecordIndex_ == GetFocusedRowIndex()) ScrollPageUp();
    if (topRecordIndex_ >= 0 && GetGridView()->GetViewData()->GetRecordCount() > 0)
        FocusRecordIndex(topRecordIndex_, syncSelection);
    if (TcxControl* site = GetSite()) site->Update();
}

bool TcxCustomGridTableController::IsRecordFirstVisible(TcxCustomGridRecord* record) const {
    return record && record->GetIndex() == topRecordIndex_;
}

bool TcxCustomGridTableController::IsRecordLastVisible(TcxCustomGridRecord* record) const {
    // True also for records below the last visible one: top 10 with 8 visible gives true from
    // index 17 on.
    return record && record->GetIndex() - topRecordIndex_ >= GetVisibleRecordCount() - 1;
}

void TcxCustomGridTableController::MakeRecordVisible(TcxCustomGridRecord* record) {
    TcxCustomGridTableView* view = GetGridView();
    if (!record || !view->GetGrid()) return;
    const int i = record->GetIndex();
    if (i != -1) {
        // A record above the top becomes the top.
        if (i < topRecordIndex_) DoSetTopRecordIndex(i);
        if (GetVisibleRecordCount() > 0) {
            TcxControl* site = GetSite();
            // Scroll bars stay locked through the loop; the guard unlocks them on every exit.
            if (site) site->LockScrollBars();
            TScopeGuard unlockScrollBars{[site] { if (site) site->UnlockScrollBars(); }};
            // Each pass puts the record at the bottom of a page ending at it, so index 50 with 12
            // fitting gives top 39; a pass that leaves the top unchanged ends the loop.
            while (topRecordIndex_ + GetVisibleRecordCount() <= i) {
                const int prevTop = topRecordIndex_;
                DoSetTopRecordIndex(i - GetPageRecordCount(i, false) + 1);
                if (topRecordIndex_ == prevTop) break;
            }
        } else if (topRecordIndex_ < i) {
            // With nothing laid out the record becomes the top only when it is below the current
            // one.
            DoSetTopRecordIndex(i);
        }
    }
    // A detail view's master record is made visible too, after this view has scrolled.
    if (TcxCustomGridRecord* master = view->GetMasterRecord()) master->MakeVisible();
}

// ---- deferred action ----

// The action waits for a layout that gives the view bounds (a hidden view has none), instead of a
// timer waking the program until then.
void TcxCustomGridTableController::StartDeferredAction() {
    // Only in grid mode, and one pending action at a time; setting the flag then requests a layout
    // of the view.
    if (!GridModeOf(GetDataController()) || deferredAction_) return;
    deferredAction_ = true;
    GetGridView()->LayoutChanged(false);
}

void TcxCustomGridTableController::StopDeferredAction() {
    deferredAction_ = false;
}

void TcxCustomGridTableController::RunDeferredAction() {
    if (!deferredAction_) return;
    // Without bounds the action stays pending for a later call.
    const TRect& bounds = GetViewInfo()->GetBounds();
    if (bounds.Right <= bounds.Left || bounds.Bottom <= bounds.Top) return;
    // The flag drops before the buffer update, so a call made during it does nothing.
    StopDeferredAction();
    if (IcxGridModeDataController* gridMode = GridModeOf(GetDataController())) gridMode->UpdateGridModeBufferCount();
}

void TcxCustomGridTableView::Offset(int recordCountDelta, int dx, int dy) {
    // Both casts take the view info and controller to be the table kinds.
    auto* viewInfo = static_cast<TcxCustomGridTableViewInfo*>(GetViewInfo());
    auto* controller = static_cast<TcxCustomGridTableController*>(GetController());
    // Edit placement is reset before the layout and painter move.
    controller->ResetEditPlacement();
    viewInfo->OffsetView(recordCountDelta, dx, dy);
    if (auto* painter = dynamic_cast<TcxCustomGridTablePainter*>(GetPainter())) painter->Offset(recordCountDelta, dx, dy);
    // No layout pass runs to move the scroll bars' thumbs.
    controller->UpdateScrollBars();
    controller->LayoutChanged();
}

TcxCustomGridTableController* TcxCustomGridTableView::GetController() const {
    return static_cast<TcxCustomGridTableController*>(TcxCustomGridView::GetController());
}

const TMetaClass* TcxCustomGridTableView::GetControllerClass() const {
    return TcxCustomGridTableController::StaticClass();
}

IcxGridTableControllerLink* TcxCustomGridTableView::GetControllerLink() const {
    TcxCustomGridTableController* controller = GetController();
    // Null without a controller.
    return controller ? controller->GetModelLink() : nullptr;
}

} // namespace zorvy
