// Drag and drop between controls: beginning and ending a drag, the current drag object, drag over and
// drop events, and the messages the drag loop takes.
#include "platform/classlib/Controls.h"
#include "platform/classlib/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/VirtualKeys.h"

#include <cstdlib>

namespace zorvy {

// The standard drag in progress: started by BeginDrag, driven by the mouse messages the application
// hands to HandleDragMessage, ended by a release, Esc or a lost capture.
class TDragEngine {
  public:
    // Holds the one drag that can run at a time. BeginDrag fills it, HandleDragMessage feeds it
    // the mouse and key messages, and Finish empties it. The object pointer doubles as the running
    // flag, so each step checks Active() again after calling control handlers, since those
    // handlers may end the drag. The source and the current target are held by weak links, so a
    // control destroyed mid-drag reads as null. The target hears DragOver and DragDrop, and the
    // source hears Finished.
    TWeakLink<TControl> source;
    TDragObject* object = nullptr;
    // True when BeginDrag made the default drag object itself because OnStartDrag supplied none;
    // Finish then deletes it.
    bool ownsObject = false;
    // Stays false until the pointer leaves the threshold box around start, unless BeginDrag was
    // asked for an immediate drag.
    bool started = false;
    TPoint start;
    int threshold = 4;
    TWeakLink<TControl> target;
    TCursor savedCursor = crDefault;

    bool Active() const { return object != nullptr; }

    // The obj argument lets Finish ask about an object it has already taken out of the engine; the
    // point is converted to the target's client coordinates.
    bool Over(TControl* t, TPoint screen, TDragState state, TDragObject* obj = nullptr) {
        if (!t) return false;
        const TPoint p = t->ScreenToClient(screen);
        bool accept = false;
        t->DragOver(SourceForDrop(obj ? obj : object), p.X, p.Y, state, accept);
        return accept;
    }

    void MoveTo(TPoint screen) {
        object->DragPos = screen;
        TControl* now = FindDragTarget(screen, false);
        TControl* before = target.Get();
        bool accept;
        if (now != before) {
            // The leave handler may cancel the drag, so the engine is checked again before it
            // records the new target.
            if (before) Over(before, screen, dsDragLeave);
            if (!Active()) return;
            target = TWeakLink<TControl>(now);
            accept = Over(now, screen, dsDragEnter);
        } else {
            accept = Over(now, screen, dsDragMove);
        }
        if (!Active()) return;
        object->DragTarget = target.Get();
        if (Screen) Screen->SetCursor(object->GetDragCursor(accept, screen.X, screen.Y));
    }

    void Finish(bool drop, TPoint screen) {
        if (!Active()) return;
        TDragObject* obj = object;
        const bool owns = ownsObject;
        // Clearing the object first makes Active() false while handlers run, so a nested
        // CancelDrag, EndDrag or Finish returns at once.
        object = nullptr;
        // A drag that never passed the threshold has no target, so a press and release without
        // movement drops nothing.
        TControl* t = started ? target.Get() : nullptr;
        bool accepted = false;
        TPoint p{};
        if (drop && t) {
            p = t->ScreenToClient(screen);
            // The target is asked once more, at the release point, whether it accepts; only then
            // does it receive DragDrop.
            accepted = Over(t, screen, dsDragMove, obj);
        }
        if (Screen) Screen->SetCursor(savedCursor);
        if (GetCaptureControl() == source.Get()) SetCaptureControl(nullptr);
        obj->Dropped = accepted;
        if (accepted) {
            // The weak link shows whether DragDrop destroyed the target; if it did, Finished is
            // told null instead of a dangling pointer.
            TWeakLink<TControl> tl(t);
            t->DragDrop(obj->Cancelling ? nullptr : SourceForDrop(obj), p.X, p.Y);
            if (!tl) t = nullptr;
        }
        // The source hears the outcome only if it still exists.
        if (source) obj->Finished(accepted ? t : nullptr, p.X, p.Y, accepted);
        target = TWeakLink<TControl>();
        source = TWeakLink<TControl>();
        // A caller-supplied object survives unless it asks for auto-release.
        if (owns || obj->AutoRelease()) delete obj;
    }

    // For control drag objects, handlers see the dragged control rather than the drag object.
    static TObject* SourceForDrop(TDragObject* obj) {
        if (auto* c = dynamic_cast<TBaseDragControlObject*>(obj)) return c->Control;
        return obj;
    }
};

namespace {
TDragEngine engine;
} // namespace

TDragObject* CurrentDragObject() {
    return engine.object;
}

void CancelDrag() {
    if (!engine.Active()) return;
    engine.object->Cancelling = true;
    TPoint p;
    GetCursorPos(p);
    engine.Finish(false, p);
}

void TControl::BeginDrag(bool immediate, int threshold) {
    // A second BeginDrag while a drag runs is ignored.
    if (engine.Active()) return;
    TWeakLink<TControl> self(this);
    TDragObject* object = nullptr;
    // OnStartDrag may supply its own object or destroy this control, hence the weak-link check
    // that follows.
    DoStartDrag(object);
    if (!self) return;
    engine.ownsObject = object == nullptr;
    if (!object) object = new TDragControlObjectEx(this);
    engine.object = object;
    engine.source = self;
    engine.started = immediate;
    // A negative threshold means the mouse setting, or 4 when there is no Mouse.
    engine.threshold = threshold >= 0 ? threshold : (Mouse ? Mouse->DragThreshold : 4);
    // Where the button went down: the position of the message being handled, not the pointer's now.
    engine.start = GetMessagePos();
    engine.savedCursor = Screen ? Screen->GetCursor() : crDefault;
    // Capture keeps mouse messages coming wherever the pointer goes, and losing it cancels the
    // drag.
    SetCaptureControl(this);
    // An immediate drag enters its first target at once, at the press position.
    if (immediate) engine.MoveTo(engine.start);
}

void TControl::EndDrag(bool drop) {
    // Only the control that began the drag can end it.
    if (!engine.Active() || engine.source.Get() != this) return;
    TPoint p;
    GetCursorPos(p);
    engine.Finish(drop, p);
}

bool TControl::Dragging() const {
    return engine.Active() && engine.source.Get() == this;
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
    if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

// Called by the application for every message while a drag runs; answers whether it took it.
bool HandleDragMessage(const MSG& msg) {
    if (!engine.Active()) return false;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const TPoint p = msg.pt;
        if (!engine.started) {
            // For example, with threshold 4 and start (100,100), a move to (103,98) is swallowed,
            // while a move to (104,100) starts the drag.
            if (std::abs(p.X - engine.start.X) < engine.threshold &&
                std::abs(p.Y - engine.start.Y) < engine.threshold)
                return true;
            engine.started = true;
        }
        engine.MoveTo(p);
        return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // A release before the threshold was passed ends the drag without a drop.
        engine.Finish(engine.started, msg.pt);
        return true;
    // Further presses are swallowed so they never reach controls during the drag.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return true;
    case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
            // Esc cancels the drag: DragDrop, if it still ran, would get a null source.
            engine.object->Cancelling = true;
            engine.Finish(false, msg.pt);
        }
        return true;
    case WM_KEYUP:
    case WM_CHAR:
        return true;
    case WM_CAPTURECHANGED:
        // A lost capture cancels the drag; the message is reported as not taken so normal handling
        // still sees it.
        engine.Finish(false, msg.pt);
        return false;
    default:
        return false;
    }
}

} // namespace zorvy
