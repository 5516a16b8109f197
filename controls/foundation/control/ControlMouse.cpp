// TcxControl: mouse down, move and up with the focus-on-click rules, the mouse capture handed to a
// sub-object, the internal drag-and-drop state machine and the glue to the standard drag.
#include "controls/foundation/control/Control.h"

#include "controls/foundation/dragdrop/DragAndDrop.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/ImageList.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

namespace zorvy {
namespace {

// The drag object seen by the last DragOver call on any control. It is shared by all controls and
// is cleared on a drag leave, or once the standard drag reports a different current object.
TDragObject* currentDragObject = nullptr;

} // namespace

// Returns the remembered drag object only while the standard drag still reports it as current.
// Otherwise the object is forgotten and null comes back, so the drag-image hide and show helpers
// do nothing outside a live drag.
TDragObject* GetCurrentDragObject() {
    // Forgotten once the drag it belonged to is over.
    if (currentDragObject && CurrentDragObject() != currentDragObject) currentDragObject = nullptr;
    return currentDragObject;
}

// ---- Mouse ----

void TcxControl::CorrectMousePoint(int& x, int& y) const {
    // Only controls wider than message points can carry need this. For them, the cursor position
    // saved with the current message is converted to client coordinates and replaces both passed
    // values.
    if (!IsWiderThanMessagePoints()) return;
    const TPoint p = ScreenToClient(GetMessagePos());
    x = p.X;
    y = p.Y;
}

void TcxControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Focus changes, drag starts and the inherited handlers can run code that frees this control.
    // The weak link is therefore checked after each such call before any member is touched.
    TWeakLink<TcxControl> self(this);
    CorrectMousePoint(x, y);
    // Stored before any focus-driven scrolling, so the drag threshold is measured from the
    // original press point.
    mouseDownPos_ = {x, y};
    bool proceed = true;
    // A double-click never moves focus; only a single press on a spot that takes focus does.
    if (FocusesOnClickAt(x, y) && !(shift & ssDouble)) {
        const int oldLeft = GetLeft(), oldTop = GetTop();
        SetFocus();
        if (!self) return;
        // When the form already names this control as active but the window lacks real focus, the
        // handle is focused directly.
        if (auto* form = GetParentForm(this); form && form->GetActiveControl() == this && !HoldsFocus())
            zorvy::SetFocus(GetHandle());
        if (!self) return;
        // Without focus, and unless the control allows presses without it, the press is dropped:
        // capture is released and neither drag handling nor the handlers run.
        if (!HoldsFocus() && !AllowsMouseDownWithoutFocus()) {
            SetMouseCapture(false);
            proceed = false;
        } else {
            // A scrolling parent may have moved the control into view: keep naming the screen spot
            // where the button went down.
            x += oldLeft - GetLeft();
            y += oldTop - GetTop();
        }
    }
    if (proceed) {
        // Only a single left press can begin internal drag and drop. The drag object decides
        // whether the drag starts at once or stays pending until the mouse leaves the drag
        // threshold.
        if (button == mbLeft && !(shift & ssDouble) && MayStartDragAndDrop({x, y})) {
            TcxDragAndDropObject* object = ObtainDragAndDropObject();
            if (object->StartsImmediately())
                StartDragAndDrop();
            else
                SetDragAndDropState(idsPending);
        } else {
            // Any other press ends a lingering drag as not accepted.
            FinishDragAndDrop(false);
        }
        if (self) ProcessMouseDown(button, shift, x, y);
        if (self) TCustomControl::MouseDown(button, shift, x, y);
    }
    // The button counts as held only if capture is still active after the handlers, and MouseUp
    // clears the flag.
    if (self && GetMouseCapture()) mouseButtonPressed_ = true;
}

void TcxControl::MouseMove(TShiftState shift, int x, int y) {
    TWeakLink<TcxControl> self(this);
    CorrectMousePoint(x, y);
    // The cursor is recomputed on every move, before the inherited handler runs.
    cursor_ = GetCursorAt(x, y); // the default cursor stays as it is
    TCustomControl::MouseMove(shift, x, y);
    if (!self) return;
    // A pending drag becomes a running one only once the pointer leaves the threshold area around
    // the press point. A running drag forwards each move to the drag object.
    if (dragAndDropState_ == idsPending) {
        if (!IsInDragDetectArea(x, y)) StartDragAndDrop();
    } else if (dragAndDropState_ == idsRunning) {
        bool accepted = false;
        TrackDragAndDrop({x, y}, accepted);
    }
}

void TcxControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxControl> self(this);
    CorrectMousePoint(x, y);
    mouseButtonPressed_ = false;
    // Releasing the button ends any internal drag as accepted and drops the capture object before
    // the inherited handler runs.
    FinishMouseOperations();
    if (self) TCustomControl::MouseUp(button, shift, x, y);
}

bool TcxControl::IsInDragDetectArea(int x, int y) const {
    // The threshold is measured from the press point stored in MouseDown, not from the previous
    // move.
    return IsWithinDragThreshold(mouseDownPos_, x, y);
}

bool TcxControl::StaysInDragThreshold(int x, int y) const {
    // In manual drag mode this always returns true.
    return DragMode == dmManual || IsInDragDetectArea(x, y);
}

void TcxControl::PostMouseMove(TPoint p) {
    // No key or button flags go in wParam, so the handler sees a plain move at the given client
    // point.
    if (HandleAllocated()) PostMessage(handle_, WM_MOUSEMOVE, 0, MakeLParam(p.X, p.Y));
}

void TcxControl::PostMouseMoveAtCursor() {
    if (!HandleAllocated()) return;
    TPoint p;
    GetCursorPos(p);
    PostMouseMove(ScreenToClient(p));
}

void TcxControl::SetMouseCaptureObject(TObject* object) {
    // The link is weak, so a capture object that has been freed reads as null here.
    TObject* current = mouseCaptureObjectLink_.Get();
    if (object == current) return;
    TWeakLink<TcxControl> self(this);
    const bool hadCapture = GetMouseCapture();
    // The old object learns it lost capture before the link changes, and that call can free the
    // control.
    if (auto* client = dynamic_cast<IcxMouseCaptureClient*>(current)) client->CaptureLost();
    if (!self) return;
    mouseCaptureObjectLink_ = TWeakLink<TObject>(object);
    SetMouseCapture(object != nullptr);
    // If capture was really dropped while a drag was only pending, WM_CANCELMODE is performed to
    // cancel it.
    if (hadCapture && !GetMouseCapture() && dragAndDropState_ == idsPending) Perform(WM_CANCELMODE);
}

void TcxControl::AbortMouseActions() {
    mouseButtonPressed_ = false;
    SetMouseCaptureObject(nullptr);
}

void TcxControl::FinishMouseOperations() {
    TWeakLink<TcxControl> self(this);
    // Finishing the drag can free the control, hence the weak-link check before the capture object
    // is released.
    FinishDragAndDrop(true);
    if (self) SetMouseCaptureObject(nullptr);
}

// ---- Internal drag and drop ----

TcxDragAndDropObjectClass TcxControl::DragAndDropObjectClass() const {
    // An override factory, when set, wins; otherwise a factory that builds the base
    // TcxDragAndDropObject is returned.
    if (DragAndDropObjectClassOverride) return DragAndDropObjectClassOverride;
    return [](TcxControl* control) { return new TcxDragAndDropObject(control); };
}

TcxDragAndDropObject* TcxControl::ObtainDragAndDropObject() {
    // The object is created lazily on first need and reused until FinishDragAndDrop deletes it.
    if (!dragAndDropObject_) dragAndDropObject_ = DragAndDropObjectClass()(this);
    return dragAndDropObject_;
}

void TcxControl::SetDragAndDropState(TcxInternalDragState value) {
    if (value == dragAndDropState_) return;
    dragAndDropState_ = value;
    // Reaching idle outside FinishDragAndDrop also aborts mouse actions. During a finish the flag
    // suppresses this, so the finish keeps its own order of steps.
    if (value == idsIdle && !finishingDragAndDrop_) AbortMouseActions();
}

void TcxControl::StartDragAndDrop() {
    TWeakLink<TcxControl> self(this);
    // Start runs before capture is taken. The cursor saved here is restored by StopDragAndDrop.
    ObtainDragAndDropObject()->Start();
    if (!self) return;
    SetMouseCapture(true);
    cursorBeforeDragAndDrop_ = Screen ? Screen->GetCursor() : crDefault;
    SetDragAndDropState(idsRunning);
}

void TcxControl::TrackDragAndDrop(TPoint p, bool& accepted) {
    if (dragAndDropObject_) dragAndDropObject_->MoveTo(p, accepted);
}

void TcxControl::StopDragAndDrop(bool accepted) {
    TWeakLink<TcxControl> self(this);
    // The order is: state to idle, cursor restored, capture off, capture object cleared, and only
    // then the object's Stop with the accepted flag.
    SetDragAndDropState(idsIdle);
    if (Screen) Screen->SetCursor(cursorBeforeDragAndDrop_);
    SetMouseCapture(false);
    SetMouseCaptureObject(nullptr);
    if (self && dragAndDropObject_) dragAndDropObject_->Stop(accepted);
}

void TcxControl::FinishDragAndDrop(bool accepted) {
    // Guards against re-entry from calls made while finishing.
    if (finishingDragAndDrop_) return;
    TWeakLink<TcxControl> self(this);
    finishingDragAndDrop_ = true;
    // The stop may free the control; the object is then freed here, not by the destructor.
    TcxDragAndDropObject* object = dragAndDropObject_;
    // Runs on every exit, even through an exception. The member fields are reset only if the
    // control survived, while the object captured above is deleted either way.
    TScopeGuard freeObject{[&] {
        if (self) {
            dragAndDropObject_ = nullptr;
            finishingDragAndDrop_ = false;
        }
        delete object;
    }};
    // A running drag is stopped with the given result; a pending or idle one just drops to idle.
    if (dragAndDropState_ == idsRunning)
        StopDragAndDrop(accepted);
    else
        SetDragAndDropState(idsIdle);
}

// ---- Standard drag and drop ----

const TMetaClass* TcxControl::StandardDragObjectClass() const {
    return TcxDragControlObject::StaticClass();
}

bool TcxControl::IsCopyDragDrop() const {
    // A drop is a copy when Ctrl is held at the moment of the query.
    return IsCtrlKeyDown();
}

void TcxControl::DoStartDrag(TDragObject*& dragObject) {
    TWeakLink<TcxControl> self(this);
    // Repaints pending areas before the standard drag begins.
    Update();
    TCustomControl::DoStartDrag(dragObject);
    if (!self) return;
    // When no handler supplied a drag object and a standard class is declared, a
    // TcxDragControlObject is made for this control.
    if (!dragObject && StandardDragObjectClass()) dragObject = new TcxDragControlObject(this);
    // A refused object is deleted here, and dragRefused_ records the refusal.
    if (!AcceptsDragObject(dragObject)) {
        delete dragObject;
        dragObject = nullptr;
        dragRefused_ = true;
    }
}

void TcxControl::DoEndDrag(TObject* target, int x, int y) {
    TWeakLink<TcxControl> self(this);
    TCustomControl::DoEndDrag(target, x, y);
    if (!self) return;
    // Dropping the cached list makes GetDragImageList build a fresh one for the next drag.
    delete dragImageList_;
    dragImageList_ = nullptr;
}

void TcxControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // Remembers the current drag object for the hide and show helpers; a drag leave forgets it.
    currentDragObject = state == dsDragLeave ? nullptr : CurrentDragObject();
    TCustomControl::DragOver(source, x, y, state, accept);
}

void TcxControl::HideDragImage() {
    if (TDragObject* object = GetCurrentDragObject()) object->HideDragImage();
}

void TcxControl::ShowDragImage() {
    if (TDragObject* object = GetCurrentDragObject()) object->ShowDragImage();
}

TDragImageList* TcxControl::GetDragImageList() {
    // The list is built once and cached until DoEndDrag frees it.
    if (!UsesDragImages()) return nullptr;
    if (!dragImageList_) {
        dragImageList_ = new TDragImageList(nullptr);
        FillDragImageList(dragImageList_);
    }
    // An empty list, for example from a zero drag image size, yields null, so no image is dragged.
    return dragImageList_->GetCount() > 0 ? dragImageList_ : nullptr;
}

void TcxControl::FillDragImageList(TDragImageList* imageList) {
    const TSize size = GetDragImageSize();
    imageList->SetWidth(size.cx);
    imageList->SetHeight(size.cy);
    // Width and height are set even for a zero size, which leaves the list empty.
    if (size.cx == 0 || size.cy == 0) return;
    TBitmap bitmap;
    bitmap.SetSize(size.cx, size.cy);
    TcxCanvas canvas(bitmap.GetCanvas());
    PaintDragImage(&canvas, Rect(0, 0, size.cx, size.cy));
    // Pixels in the bitmap's transparent colour are masked out of the drag image.
    imageList->AddMasked(&bitmap, bitmap.GetTransparentColor());
}

} // namespace zorvy
