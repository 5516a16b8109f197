// Records in drag and drop: as the source (the drag cursor, the drag text and its image) and as the
// target (scrolling while the object is over the first or last visible record, opening an expand
// button, highlighting and focusing the record under the object).
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlUnit.h"
#include "controls/foundation/services/Timers.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridHandlers.h"
#include "controls/grid/table/input/EditingController.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/model/TableOptions.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/HitTests.h"
#include "controls/grid/view/ViewInfo.h"
#include "controls/grid/view/GridDragAndDrop.h"
#include "platform/win/Input.h"

namespace zorvy {

namespace {

// Direction codes handed to the site's ScrollContentInDirection while the dragged object is over
// an edge record. A dragScrollDirection_ of 0 means no scrolling.
constexpr int DragScrollUp = 3, DragScrollDown = 4;
// The drag image: room on the left for the cursor, and the text's margins.
constexpr int DragImageCursorRoom = 25, DragImageTextMargin = 5;

// Returns null when the view's control is not a TcxCustomGrid. Callers then skip the drag-open
// steps.
TcxGridController* GridControllerOf(TcxCustomGridView* view) {
    auto* grid = dynamic_cast<TcxCustomGrid*>(view->GetControl());
    return grid ? grid->GetController() : nullptr;
}

} // namespace

// ---- records as the drag source ----

std::string TcxCustomGridTableController::GetDragDropText() {
    std::string text;
    // With the behavior option off, the text stays empty, and the drag image then has size 0 by 0
    // and draws nothing.
    if (GetGridView()->GetOptionsBehavior()->GetDragDropText())
        GetGridView()->DoGetDragDropText(GetFocusedRecord(), GetFocusedItem(), text);
    return text;
}

void TcxCustomGridTableController::GetDragImageParams(TcxPartParams& params) {
    GetGridView()->GetTableStyles()->GetContentParams(nullptr, nullptr, params);
}

void TcxCustomGridTableController::DoStartDrag(TDragObject*& dragObject) {
    TcxCustomGridController::DoStartDrag(dragObject);
    // More than one selected record gives the multi-drag cursor. The cursor is set after the base
    // start has run.
    GetSite()->DragCursor = GetSelectedRecordCount() > 1 ? crcxMultiDrag : crcxDrag;
    // Cached once per drag for sizing and drawing the image, and cleared again in DoEndDrag.
    dragDropText_ = GetDragDropText();
}

TSize TcxCustomGridTableController::GetDragImageSize() {
    if (dragDropText_.empty()) return TSize{0, 0};
    TcxPartParams params;
    GetDragImageParams(params);
    TcxScreenCanvas* canvas = ScreenCanvasInstance();
    if (params.Font) canvas->AssignFont(params.Font);
    // For example, text measuring 100 by 16 gives 100 + 25 + 2*5 = 135 wide and 16 + 2*5 = 26
    // high. These are the same offsets DrawDragImage uses for its text area.
    return TSize{canvas->MeasureTextWidth(dragDropText_) + DragImageCursorRoom + 2 * DragImageTextMargin,
                 canvas->MeasureTextHeight(dragDropText_) + 2 * DragImageTextMargin};
}

void TcxCustomGridTableController::DrawDragImage(TcxCanvas* canvas, const TRect& r) {
    if (dragDropText_.empty()) return;
    TcxPartParams params;
    GetDragImageParams(params);
    canvas->FillRectSolid(r, params.Color);
    TRect frame = r;
    frame.Left += DragImageCursorRoom;
    // Each of the three focus rectangles shrinks by one pixel per side, which makes a frame three
    // pixels thick to the right of the cursor room.
    for (int i = 0; i < 3; ++i) {
        canvas->PaintFocusRect(frame);
        InflateRect(frame, -1, -1);
    }
    TRect text = r;
    text.Left += DragImageCursorRoom;
    InflateRect(text, -DragImageTextMargin, -DragImageTextMargin);
    if (params.Font) canvas->AssignFont(params.Font);
    canvas->CurrentFont()->SetColor(params.TextColor);
    // The clear brush draws the text over the filled background. The solid style is restored right
    // after, so later fills on this canvas stay opaque.
    canvas->CurrentBrush()->SetStyle(bsClear);
    canvas->PaintText(dragDropText_, text, ctfSingleLine | ctfAlignLeft | ctfAlignVCenter);
    canvas->CurrentBrush()->SetStyle(bsSolid);
}

void TcxCustomGridTableController::DoEndDrag(TObject* target, int x, int y) {
    // The highlight, the grid's drag-open and the scroll timer are all cleared before the base
    // ends the drag, so none of them outlives it.
    SetDragHighlightedRecord(nullptr);
    if (TcxGridController* grid = GridControllerOf(GetGridView())) grid->StopDragOpen();
    StopDragScroll();
    dragDropText_.clear();
    TcxCustomGridController::DoEndDrag(target, x, y);
}

// ---- records as the drop target ----

int TcxCustomGridTableController::GetDragScrollDirection(int x, int y) {
    // Only the first and last visible records start scrolling. A point over no record, or over a
    // record in between, yields 0.
    TcxCustomGridRecord* record = GetHitRecord(GetViewInfo()->GetHitTest(TPoint{x, y}));
    if (!record) return 0;
    if (IsRecordFirstVisible(record)) return DragScrollUp;
    if (IsRecordLastVisible(record)) return DragScrollDown;
    return 0;
}

void TcxCustomGridTableController::StartDragScroll(int direction) {
    dragScrollDirection_ = direction;
    // An existing timer is kept and only the direction changes, so repeated drag-over events do
    // not restart its interval.
    if (dragScrollTimer_) return;
    dragScrollTimer_ = std::make_unique<TcxTimer>(nullptr);
    dragScrollTimer_->SetInterval(GetDragScrollTimerInterval());
    dragScrollTimer_->SetOnTimer([this](TObject*) { DragScrollTimerTick(); });
}

void TcxCustomGridTableController::StopDragScroll() {
    // Destroying the timer stops the ticks. The direction is reset to 0 as well, which the tick
    // also checks.
    dragScrollTimer_.reset();
    dragScrollDirection_ = 0;
}

void TcxCustomGridTableController::DragScrollTimerTick() {
    if (dragScrollDirection_ != 0) GetSite()->ScrollContentInDirection(dragScrollDirection_);
}

TcxCustomGridDragOpenInfo* TcxCustomGridTableController::GetDragOpenInfo(TcxCustomGridHitTest* hitTest) {
    // Only an expand button opens on hover. The returned info carries that button's record.
    if (!hitTest || hitTest->GetHitTestCode() != htExpandButton) return nullptr;
    return new TcxGridDragOpenInfoExpand(static_cast<TcxGridExpandButtonHitTest*>(hitTest)->GetGridRecord());
}

void TcxCustomGridTableController::FocusAtPoint(int x, int y) {
    TcxCustomGridHitTest* hitTest = GetViewInfo()->GetHitTest(TPoint{x, y});
    // When the point is over a different view, focus goes to that view and no record is focused
    // here.
    if (auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(hitTest);
        viewHitTest && viewHitTest->GetGridView() && viewHitTest->GetGridView() != GetGridView()) {
        viewHitTest->GetGridView()->SetFocused(true);
        return;
    }
    if (TcxCustomGridRecord* record = GetHitRecord(hitTest)) record->SetFocused(true);
}

void TcxCustomGridTableController::DoDragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    TcxCustomGridController::DoDragOver(source, x, y, state, accept);
    TcxCustomGridTableOptionsBehavior* options = GetGridView()->GetOptionsBehavior();
    // On leave, every target effect is switched off instead of being recomputed for the last
    // point.
    const bool leaving = state == dsDragLeave;
    if (options->GetDragScrolling()) {
        const int direction = GetDragScrollDirection(x, y);
        if (direction != 0 && !leaving)
            StartDragScroll(direction);
        else
            StopDragScroll();
    }
    if (options->GetDragOpening())
        if (TcxGridController* grid = GridControllerOf(GetGridView())) {
            // Without info the grid stops any pending open, so moving off the expand button
            // cancels it.
            TcxCustomGridDragOpenInfo* info = leaving ? nullptr : GetDragOpenInfo(GetViewInfo()->GetHitTest(TPoint{x, y}));
            if (info)
                grid->StartDragOpen(info);
            else
                grid->StopDragOpen();
        }
    if (options->GetDragHighlighting())
        SetDragHighlightedRecord(leaving ? nullptr : GetHitRecord(GetViewInfo()->GetHitTest(TPoint{x, y})));
    // Focus follows the pointer during the drag only in dfDragOver mode. In dfDragDrop mode it
    // waits for DoDragDrop.
    if (!leaving && options->GetDragFocusing() == dfDragOver) FocusAtPoint(x, y);
}

void TcxCustomGridTableController::DoDragDrop(TObject* source, int x, int y) {
    // Focus moves before the base handles the drop, so the record under the point is already
    // focused by then.
    if (GetGridView()->GetOptionsBehavior()->GetDragFocusing() == dfDragDrop) FocusAtPoint(x, y);
    TcxCustomGridController::DoDragDrop(source, x, y);
}

// ---- the grid's own drags ----

void TcxCustomGridTableController::SetScrollDirection(int direction) {
    // If the direction is the same, the running timer is kept. Otherwise the old timer is
    // destroyed first, and a direction of 0 leaves no timer.
    if (direction == scrollDirection_) return;
    scrollTimer_.reset();
    scrollDirection_ = direction;
    if (direction == 0) return;
    scrollTimer_ = std::make_unique<TcxTimer>(nullptr);
    scrollTimer_->SetInterval(GetScrollTimerInterval(direction));
    scrollTimer_->SetOnTimer([this](TObject*) { ScrollTimerTick(); });
}

void TcxCustomGridTableController::ScrollTimerTick() {
    // Once CanScroll rejects the direction, ticks do nothing, but the timer keeps running until
    // the direction changes.
    if (scrollDirection_ == 0 || !CanScroll(scrollDirection_)) return;
    TcxCustomGridDragAndDropObject* object = GetDragAndDropObject();
    TcxGridSite* site = GetSite();
    // The scroll is bracketed by the drag object's BeforeScrolling and AfterScrolling. The site is
    // updated in between, and the object is then moved to the cursor's current client position so
    // the target reflects the content that moved under it.
    if (object) object->BeforeScrolling();
    DoScroll(scrollDirection_);
    if (!object) return;
    if (site) site->Update();
    object->AfterScrolling();
    // The drag goes on where the mouse is now, over what scrolled under it.
    TPoint p;
    if (site && site->HandleAllocated() && GetCursorPos(p)) {
        bool accepted = false;
        object->MoveTo(site->ScreenToClient(p), accepted);
    }
}

void TcxCustomGridTableController::BeforeStartDragAndDrop() {
    // The editor is hidden before the drag starts, so it is not left open over records that may
    // scroll or move.
    GetEditingController()->HideEdit(true);
    TcxCustomGridController::BeforeStartDragAndDrop();
}

void TcxCustomGridTableController::BeforeStopDragAndDrop(bool accepted) {
    // The scroll timer is stopped first. CheckAutoEdit runs only after the base has finished
    // stopping the drag.
    SetScrollDirection(0);
    TcxCustomGridController::BeforeStopDragAndDrop(accepted);
    CheckAutoEdit();
}

} // namespace zorvy
