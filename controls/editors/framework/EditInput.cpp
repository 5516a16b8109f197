// TcxCustomEdit: focus, keys, mouse, buttons, messages, size and painting, and the view info filled
// through the view data.
#include "controls/editors/framework/Edit.h"

#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/foundation/containers/EditorPopup.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/rtl/Filer.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/Menus.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Messages.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"
#include "platform/win/Styles.h"

namespace zorvy {

// ---- looks ----

TcxCustomEditViewData* TcxCustomEdit::CreateEditViewData() {
    // Callers own the returned view data; every caller in this file holds it in a unique_ptr for
    // one fill, measurement or paint.
    TcxCustomEditViewData* viewData =
        GetEffectiveProperties()->MakeViewData(static_cast<TcxCustomEditStyle*>(CurrentStateStyle()), inplace_, false);
    // In-place editors take the content params held in inplaceParams_; standalone edits keep what
    // MakeViewData produced.
    if (inplace_) viewData->ContentParams = inplaceParams_;
    // While the edit is being destroyed, the view data gets no back link to it.
    viewData->Edit = IsDestroying() ? nullptr : this;
    viewData->WindowHandle = HandleAllocated() ? handle_ : 0;
    FillViewDataFromEdit(viewData);
    return viewData;
}

// Copies the live control state that FillViewInfo reads: enabled, focus, inner control, design
// mode, erase flag and the index of the button held under capture. CreateEditViewData calls it
// last, so these values replace anything MakeViewData set.
void TcxCustomEdit::FillViewDataFromEdit(TcxCustomEditViewData* viewData) {
    viewData->Enabled = GetEnabled();
    viewData->Focused = IsFocused();
    viewData->InnerEditControl = innerEdit_ ? innerEdit_->GetControl() : nullptr;
    viewData->Designing = HasState(csDesigning);
    viewData->EraseBackground = WantsEraseBackground();
    viewData->CaptureButtonIndex = pressedButton_;
}

// True only while the control is painted as a copy (csPaintCopy) and is field bound.
bool TcxCustomEdit::PaintsThroughProvider() const {
    return (ControlState & csPaintCopy) && IsFieldBound();
}

// A copy paint draws the stored value with a throwaway view info; a normal paint goes through the
// container and the shared view info.
void TcxCustomEdit::Paint() {
    if (PaintsThroughProvider())
        PaintValueStatically();
    else
        TcxContainer::Paint();
}

// Fills a fresh view info for the whole client rect with no mouse point (-1,-1), no button code
// and no shift, paints it, then excludes that rect from the canvas clip so later drawing on the
// same canvas leaves it alone. The shared edit view info is not touched.
void TcxCustomEdit::PaintValueStatically() {
    TcxCanvas* canvas = GetCanvasWrapper();
    ClipCanvasToShape();
    std::unique_ptr<TcxCustomEditViewInfo> viewInfo(GetEffectiveProperties()->CreateViewInfo());
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateEditViewData());
    const TRect bounds = Rect(0, 0, GetWidth(), GetHeight());
    viewData->FillViewInfo(canvas, bounds, Point(-1, -1), 0, 0, viewInfo.get(), false);
    // The editor part shows the binding's stored value, not editValue_.
    viewData->FillEditorViewInfo(dataBinding_->GetStoredValue(), viewInfo.get());
    viewInfo->PaintTo(canvas);
    canvas->ClipExcludeRect(bounds);
}

// Recomputes the shared edit view info for point p only, with no repaint, inner placement,
// reshaping or button events, unlike UpdateStateFromMouse.
void TcxCustomEdit::ComputeViewInfo(TPoint p, bool allowHot) {
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateEditViewData());
    // Hot tracking waits while a button is held elsewhere; the view data reads the shift state.
    const TShiftState shift = allowHot ? 0 : CurrentShiftState() & (ssLeft | ssRight | ssMiddle);
    // The button code is 1 only when the left button is held. With allowHot true, shift is 0, so
    // code and shift are both 0; with allowHot false and only the right button down, shift is
    // ssRight and the code is 0.
    const bool leftDown = (shift & ssLeft) != 0;
    viewData->FillViewInfo(ScreenCanvasInstance(), Rect(0, 0, GetWidth(), GetHeight()), p,
                           leftDown ? 1 : 0, shift, GetEditViewInfo(), false);
}

// Returns false with no handle, during destruction, or when a handler freed the edit during
// repaint or placement; otherwise it reports whether the edit survived button tracking.
bool TcxCustomEdit::UpdateStateFromMouse(TPoint p, int buttonCode, TShiftState shift, bool isMouseEvent) {
    if (!HandleAllocated() || IsDestroying()) return false;
    // With no mouse capture no button can stay pressed, so the captured index is reset before
    // CreateEditViewData copies it.
    if (!GetMouseCapture()) pressedButton_ = -1;
    // The copy of the old view info lets RepaintDifferences redraw only what changed and lets
    // TrackButtonPresses compare pressed and hot buttons.
    TcxCustomEditViewInfo previous;
    previous.AssignFrom(GetEditViewInfo());
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateEditViewData());
    TcxScreenCanvas* canvas = ScreenCanvasInstance();
    viewData->FillViewInfo(canvas, Rect(0, 0, GetWidth(), GetHeight()), p, buttonCode, shift, GetEditViewInfo(),
                           isMouseEvent);
    // Repainting, placing and button events can run handlers that free the edit; the weak link is
    // checked after them.
    TWeakLink<TcxCustomEdit> self(this);
    GetEditViewInfo()->RepaintDifferences(this, &previous);
    PlaceInnerControl();
    if (!self) return false;
    if (HandleAllocated()) {
        // While shaping_ is set, WndProc answers WM_NCCALCSIZE itself.
        shaping_ = true;
        ApplyWindowShape();
        shaping_ = false;
    }
    TrackButtonPresses(&previous);
    return self.Alive();
}

// A button that stops being pressed is released, and it clicks only if it is now the hot button.
// For example, previous pressed 2 with new pressed -1 and hot 2 gives ButtonReleased(2) then a
// click on 2; with hot -1 only the release happens.
void TcxCustomEdit::TrackButtonPresses(const TcxCustomEditViewInfo* previous) {
    TcxCustomEditViewInfo* vi = GetEditViewInfo();
    // Nothing to report when neither the pressed nor the hot button moved.
    if (vi->PressedButton == previous->PressedButton && vi->HotButton == previous->HotButton) return;
    TWeakLink<TcxCustomEdit> self(this);
    if (previous->PressedButton >= 0 && vi->PressedButton != previous->PressedButton) {
        const int index = previous->PressedButton;
        ButtonReleased(index);
        if (self && vi->HotButton == index) FireButtonClick(index);
    }
    // A new press is reported only when no button was pressed before.
    if (self && vi->PressedButton >= 0 && previous->PressedButton < 0) ButtonPressed(vi->PressedButton);
}

// Gives the margin between the outer bounds and the border on each side. For example, Bounds
// (0,0,100,21) and BorderRect (2,2,98,19) give (2,2,2,2).
TRect TcxCustomEdit::GetBorderExtent() const {
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    return Rect(vi->BorderRect.Left - vi->Bounds.Left, vi->BorderRect.Top - vi->Bounds.Top,
                vi->Bounds.Right - vi->BorderRect.Right, vi->Bounds.Bottom - vi->BorderRect.Bottom);
}

// ---- size ----

void TcxCustomEdit::SetAutoSize(bool value) {
    // In-place editors never take auto size; setting the same value again does nothing.
    if (value == autoSize_ || inplace_) return;
    autoSize_ = value;
    // Turning auto size off keeps the current size.
    if (!value) return;
    // PlaceInnerControl returns early without a handle, so one is created when there is a parent.
    if (GetParent() && !IsDestroying()) HandleNeeded();
    PlaceInnerControl();
    RefreshMouseState(false);
}

bool TcxCustomEdit::FitsWidthToButtons() const {
    return GetEffectiveProperties()->GetButtonsViewStyle() == bvsButtonsAutoWidth;
}

// Measures as a single line at the current width.
TcxEditSizeProperties TcxCustomEdit::GetSizeLimits() const {
    TcxEditSizeProperties limits;
    limits.MaxLineCount = 1;
    limits.Width = GetWidth();
    return limits;
}

// Writes the measured size only on sides the alignment leaves free: width when buttons auto width
// and align is none, left or right; height when align is none, top or bottom. With alClient
// neither changes.
void TcxCustomEdit::ApplyAutoSize(int& width, int& height) {
    if (!AutoSizeInEffect()) return;
    const TcxEditSizeProperties limits = GetSizeLimits();
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateEditViewData());
    TSize size{};
    viewData->MeasureEditorSize(ScreenCanvasInstance(), editValue_, limits, nullptr, size);
    const TAlign align = GetAlign();
    if (FitsWidthToButtons() && (align == alNone || align == alLeft || align == alRight)) width = size.cx;
    if (align == alNone || align == alTop || align == alBottom) height = size.cy;
}

// Sizes the edit to its auto size, or keeps its size, then lays out the inner edit. SetBounds can
// run handlers that free the edit, hence the weak link.
void TcxCustomEdit::PlaceInnerControl() {
    if (!HandleAllocated() || IsDestroying()) return;
    int width = GetWidth(), height = GetHeight();
    ApplyAutoSize(width, height);
    TWeakLink<TcxCustomEdit> self(this);
    SetBounds(GetLeft(), GetTop(), width, height);
    if (self && innerEdit_) PlaceInnerEdit();
}

// Reaches the container's layout, which this class's PlaceInnerControl hides.
void TcxCustomEdit::PlaceInnerEdit() {
    TcxContainer::PlaceInnerControl();
}

// The base may veto first; while loading, the stored size is accepted unchanged.
bool TcxCustomEdit::CanResize(int& newWidth, int& newHeight) {
    if (!TcxContainer::CanResize(newWidth, newHeight)) return false;
    if (!HasState(csLoading)) ApplyAutoSize(newWidth, newHeight);
    return true;
}

// Height is stored only when auto size is off; width is also stored when auto size is on but the
// buttons do not set the width, since only then is the width not derived.
void TcxCustomEdit::DefineProperties(TFiler* filer) {
    TcxContainer::DefineProperties(filer);
    filer->DefineProperty(
        "Height", [this](TReader& reader) { SetHeight(static_cast<int>(reader.ReadInteger())); },
        [this](TWriter& writer) { writer.WriteInteger(GetHeight()); }, !AutoSizeInEffect());
    filer->DefineProperty(
        "Width", [this](TReader& reader) { SetWidth(static_cast<int>(reader.ReadInteger())); },
        [this](TWriter& writer) { writer.WriteInteger(GetWidth()); },
        !(AutoSizeInEffect() && FitsWidthToButtons()));
}

// ---- buttons ----

int TcxCustomEdit::ButtonAtPoint(TPoint p) const {
    // The first button whose bounds contain p wins; -1 means none.
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    for (int i = 0; i < vi->ButtonCount(); ++i)
        if (PtInRect(vi->Button(i)->Bounds, p)) return i;
    return -1;
}

// -1 when no button is marked Default.
int TcxCustomEdit::DefaultButtonIndex() const {
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    for (int i = 0; i < vi->ButtonCount(); ++i)
        if (vi->Button(i)->Default) return i;
    return -1;
}

void TcxCustomEdit::ClickDefaultButton() {
    const int index = DefaultButtonIndex();
    if (index >= 0) FireButtonClick(index);
}

// index is a position in the view info, while handlers receive the button's own ButtonIndex. The
// properties handler runs first, then the repository item's handler if the edit still lives.
void TcxCustomEdit::FireButtonClick(int index) {
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    if (index < 0 || index >= vi->ButtonCount()) return;
    const int buttonIndex = vi->Button(index)->ButtonIndex;
    TWeakLink<TcxCustomEdit> self(this);
    if (properties_->OnButtonClick) properties_->OnButtonClick(this, buttonIndex);
    if (self && repositoryItem_ && repositoryItem_->GetProperties()->OnButtonClick)
        repositoryItem_->GetProperties()->OnButtonClick(this, buttonIndex);
}

// With no default button there is no click key, so the key is handled as an ordinary key.
bool TcxCustomEdit::IsClickKey(std::uint16_t key, TShiftState shift) const {
    return DefaultButtonIndex() >= 0 && ShortCut(key, shift) == GetEffectiveProperties()->ClickKey;
}

// ---- focus ----

void TcxCustomEdit::DoEnter() {
    if (IsDestroying()) return;
    // With focusing_ set, full editor entry is skipped and only OnEnter fires.
    if (!focusing_) EnterEditor();
    else if (OnEnter) OnEnter(this);
    RefreshMouseState(false);
}

void TcxCustomEdit::DoExit() {
    // userChange_ is off during FinishOnExit and restored on every way out.
    const bool saved = userChange_;
    userChange_ = false;
    TScopeGuard restore{[&] { userChange_ = saved; }};
    FinishOnExit(true);
}

void TcxCustomEdit::FocusStateChanged() {
    // Acts only when "focused and application active" really changes; focusing_ suppresses it.
    if (IsDestroying() || focusing_) return;
    const bool now = IsFocused() && Application->GetActive();
    if (now == focusedAndActive_) return;
    focusedAndActive_ = now;
    TWeakLink<TcxCustomEdit> self(this);
    TcxContainer::FocusStateChanged();
    if (self) CheckInputOnFocusChange();
}

namespace {
// The first ancestor of a window (itself included) that is not a child window.
HWND TopLevelOf(HWND window) {
    while (window && (GetWindowStyle(window) & WS_CHILD)) window = GetParent(window);
    return window;
}
} // namespace

// Refreshes the display text, then validates in two cases only: the parent form is a hidden modal
// closing with a result other than none or cancel, or the edit lost activation as the only control
// of a form that is its direct parent while focus sits in the same top-level window.
void TcxCustomEdit::CheckInputOnFocusChange() {
    RefreshDisplayText();
    TCustomForm* form = GetParentForm(this);
    const bool closingModal = form && !form->GetVisible() && form->IsModal() && form->GetModalResult() != mrNone &&
                              form->GetModalResult() != mrCancel;
    bool aloneLosingActivation = false;
    if (!closingModal && !focusedAndActive_ && HandleAllocated()) {
        auto* parentForm = dynamic_cast<TCustomForm*>(GetParent());
        const HWND focus = GetFocus();
        aloneLosingActivation = parentForm && parentForm->GetControlCount() == 1 && focus &&
                                TopLevelOf(focus) == TopLevelOf(handle_);
    }
    if (closingModal || aloneLosingActivation) ValidateInput(false);
}

// ---- keys ----

void TcxCustomEdit::FireKeyEvent(std::uint16_t& key, TShiftState shift) {
    // A handler may set key to 0 to consume it; callers check key afterwards.
    if (ContainerKeyHandler) ContainerKeyHandler(this, key, shift);
}

void TcxCustomEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Reset on each key down so that only an Escape handled in ProcessEditKeyDown suppresses the
    // following KeyPress.
    escapeConsumed_ = false;
    // The click key skips the base key handling but still reaches ProcessEditKeyDown.
    if (!IsClickKey(key, shift)) TWinControl::KeyDown(key, shift);
    if (key != 0) ProcessEditKeyDown(key, shift);
}

// Checked in order: clear key, click key, keys the editor refuses, Tab, Enter with validation,
// Escape with changes, navigation keys. Each matched branch leaves key at 0; other keys pass
// through unchanged.
void TcxCustomEdit::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomEditProperties* p = GetEffectiveProperties();
    const TShortCut shortCut = ShortCut(key, shift);
    if (p->ClearKey != 0 && shortCut == p->ClearKey) {
        // Change events are held while the value is replaced; the guard releases them and clears
        // userChange_ on every exit.
        HoldChangeEvents(true, true);
        userChange_ = true;
        TScopeGuard release{[&] {
            userChange_ = false;
            HoldChangeEvents(false, true);
        }};
        SetValueAsUser(GetEmptyEditValue());
        // A value cleared by the clear key counts as validated.
        inputValidated_ = true;
        key = 0;
        return;
    }
    if (IsClickKey(key, shift)) {
        // The character of this key press would type an Enter.
        if (HandleAllocated()) DrainPendingMessages(handle_, WM_CHAR, WM_CHAR, false);
        ClickDefaultButton();
        key = 0;
        return;
    }
    // Keys the editor will not process only reach the container key handler and are then
    // swallowed.
    if (!MayProcessKey(key, shift)) {
        FireKeyEvent(key, shift);
        key = 0;
        return;
    }
    // Tab without Alt or Ctrl leaves the editor unless the properties want tabs. If the container
    // handler does not consume it, focus moves to the next control, or to the previous one with
    // Shift.
    if (key == VK_TAB && IsFocused() && !(shift & (ssAlt | ssCtrl)) && !p->WantsTabs()) {
        HandleTabOut(shift);
        FireKeyEvent(key, shift);
        if (key != 0) {
            key = 0;
            if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, !(shift & ssShift), true);
        }
        return;
    }
    if (key == VK_RETURN && p->ValidateOnEnter) {
        key = 0;
        HoldChangeEvents(true, true);
        TScopeGuard release{[&] { HoldChangeEvents(false, true); }};
        // The value is posted only when validation passes and input is pending.
        if (ValidateInput(true) && HasPendingInput()) PostEditValue(false);
        return;
    }
    // Escape reverts only after a change since entering, and only for bound editors or ones that
    // keep the entry value.
    if (key == VK_ESCAPE && changedSinceEnter_ && (IsFieldBound() || p->KeepsEntryValue())) {
        {
            HoldChangeEvents(true, true);
            TScopeGuard release{[&] { HoldChangeEvents(false, true); }};
            dataBinding_->Reset();
            SetEditModified(true);
        }
        // KeyPress then drops the Escape character of this same key press.
        escapeConsumed_ = true;
        key = 0;
        return;
    }
    // VK_PRIOR through VK_DOWN covers Page Up, Page Down, End, Home and the four arrows; unless
    // the editor keeps them, they go to the container handler.
    if (!KeepsNavigationKeys() && key >= VK_PRIOR && key <= VK_DOWN) {
        FireKeyEvent(key, shift);
        key = 0;
    }
}

void TcxCustomEdit::KeyPress(char32_t& key) {
    // 27 is the Escape character; it is dropped once after ProcessEditKeyDown consumed the Escape
    // key.
    if (key == 27 && escapeConsumed_) {
        escapeConsumed_ = false;
        key = 0;
        return;
    }
    TWinControl::KeyPress(key);
    if (key != 0) ProcessEditKeyPress(key);
}

void TcxCustomEdit::KeyUp(std::uint16_t& key, TShiftState shift) {
    TWinControl::KeyUp(key, shift);
    if (key != 0) ProcessEditKeyUp(key, shift);
}

// ---- in-place activation ----

TcxCustomEditData::TcxCustomEditData(TcxCustomEdit* edit) : edit_(edit) {
    // Right after construction the edit does not yet hold this data, so it stays Cleared until
    // AttachEditData initialises it.
    Clear();
}

void TcxCustomEditData::Clear() {
    Cleared = true;
    TcxCustomEdit* edit = edit_.Get();
    // Re-initialised only while the edit still exists and still holds this object; otherwise it
    // stays marked Cleared.
    if (edit && edit->GetEditData() == this) {
        edit->InitEditData(this);
        Cleared = false;
    }
}

void TcxCustomEdit::AttachEditData(TcxCustomEditData*& data) {
    // With no data given and a data class known, new data is created and handed back through the
    // caller's pointer.
    if (!data && GetEditDataClass()) data = CreateInstance<TcxCustomEditData>(GetEditDataClass(), this);
    editData_ = data;
    if (data && data->Cleared) {
        InitEditData(data);
        data->Cleared = false;
    }
    // Shows the editor, focuses it when possible and selects all text under AutoSelect, then shows
    // the value, clears modified_ and marks the in-place activation.
    SetVisible(true);
    if (HandleAllocated() && CanFocus()) {
        SetFocus();
        if (GetEffectiveProperties()->GetAutoSelect()) SelectAllText();
    }
    ShowEditValue();
    modified_ = false;
    activatedInplace_ = true;
}

void TcxCustomEdit::HookInnerWindow() {
    TWinControl* inner = innerEdit_ ? innerEdit_->GetControl() : nullptr;
    // hookedInner_ keeps the inner window from being hooked twice.
    if (!inner || hookedInner_) return;
    hookedInner_ = TWeakLink<TWinControl>(inner);
    innerWindowProc_ = inner->WindowProc;
    // Every message to the inner control now goes through CallInnerWindowProc to the saved
    // procedure.
    inner->WindowProc = [this](TMessage& m) { CallInnerWindowProc(m); };
}

void TcxCustomEdit::UnhookInnerWindow() {
    // The old procedure is put back only if the inner control still exists.
    if (TWinControl* inner = hookedInner_.Get()) inner->WindowProc = innerWindowProc_;
    hookedInner_ = TWeakLink<TWinControl>();
    innerWindowProc_ = nullptr;
}

void TcxCustomEdit::CallInnerWindowProc(TMessage& m) {
    if (innerWindowProc_) {
        auto proc = innerWindowProc_; // the hook may be removed while the message runs
        proc(m);
    }
}

void TcxCustomEdit::ActivateInplace(char32_t key, TcxCustomEditData*& data) {
    HookInnerWindow();
    TWeakLink<TcxCustomEdit> self(this);
    // The hook lasts only for this call; the guard removes it on every exit, provided the edit is
    // still alive.
    TScopeGuard unhook{[&] {
        if (self) self->UnhookInnerWindow();
    }};
    AttachEditData(data);
    // The activating key is replayed as WM_CHAR so that it reaches the edit as typed input.
    if (key != 0 && ForwardsActivationKey(key) && HandleAllocated()) SendMessage(handle_, WM_CHAR, key, 0);
}

void TcxCustomEdit::ActivateByMouse(TShiftState shift, int x, int y, TcxCustomEditData*& data) {
    AttachEditData(data);
    if (!HandleAllocated()) return;
    // The point arrives in parent coordinates; for example x 130, y 45 with left 100 and top 40
    // becomes (30,5).
    const LPARAM point = MakeLParam(x - GetLeft(), y - GetTop());
    if (shift & ssLeft) {
        SendMessage(handle_, WM_LBUTTONDOWN, MK_LBUTTON, point);
        // If the physical left button is already up (high bit of GetKeyState clear), the capture
        // taken by the replayed press is dropped.
        if (GetMouseCapture() && !(GetKeyState(VK_LBUTTON) & 0x8000)) SetMouseCapture(false);
    } else {
        SendMessage(handle_, WM_LBUTTONUP, 0, point);
    }
    // Created once; it runs for the double-click time and only disables itself, so while it is
    // enabled the double-click window is open.
    if (!activationTimer_) {
        activationTimer_ = std::make_unique<TcxTimer>(nullptr);
        activationTimer_->SetEnabled(false);
        activationTimer_->SetInterval(GetDoubleClickTime());
        activationTimer_->SetOnTimer([this](TObject*) { activationTimer_->SetEnabled(false); });
    }
    activationTimer_->SetEnabled(true);
}

// ---- mouse ----

void TcxCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomEdit> self(this);
    // A click soon after an activation by mouse is the second click of a double click.
    if (button == mbLeft && activationTimer_ && activationTimer_->GetEnabled()) {
        activationTimer_->SetEnabled(false);
        // A second click that lands on a button is not turned into a double click.
        if (ButtonAtPoint({x, y}) < 0) DblClick();
        if (!self) return;
    }
    TcxContainer::MouseDown(button, shift, x, y);
    if (!self) return;
    ForwardMouseDownToChild(button, x, y);
    if (!self) return;
    // Remembers a captured press on a button; FillViewDataFromEdit passes it on as
    // CaptureButtonIndex, and UpdateStateFromMouse resets it once capture ends.
    if (button == mbLeft && GetMouseCapture()) {
        const TcxCustomEditViewInfo* vi = GetEditViewInfo();
        const int index = ButtonAtPoint({x, y});
        if (index >= 0 && vi->Button(index)->State == ebsPressed) pressedButton_ = index;
    }
}

namespace {
// Builds the wParam of replayed mouse messages; Alt and double-click states have no flag here.
std::uintptr_t ShiftStateToKeys(TShiftState shift) {
    std::uintptr_t keys = 0;
    if (shift & ssLeft) keys |= MK_LBUTTON;
    if (shift & ssRight) keys |= MK_RBUTTON;
    if (shift & ssMiddle) keys |= MK_MBUTTON;
    if (shift & ssShift) keys |= MK_SHIFT;
    if (shift & ssCtrl) keys |= MK_CONTROL;
    return keys;
}
} // namespace

void TcxCustomEdit::ForwardMouseDownToChild(TMouseButton button, int x, int y) {
    // A child whose window does not cover the point (its window region leaves it out) still owns
    // the press made over its bounds; a press the child handed up is its own already.
    if (!HandleAllocated() || InnerMouseDown) return;
    TPoint screen{x, y};
    ::zorvy::ClientToScreen(handle_, screen);
    // Only when this window is the topmost one at the point.
    if (WindowFromPoint(screen) != handle_) return;
    TControl* child = ControlAtPos({x, y}, false, true);
    if (!child || child == this) return;
    // Any button other than left or right is sent as a middle press.
    const UINT message = button == mbLeft ? WM_LBUTTONDOWN : button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    child->Perform(message, ShiftStateToKeys(CurrentShiftState()),
                   MakeLParam(x - child->GetLeft(), y - child->GetTop()));
}

void TcxCustomEdit::DblClick() {
    TPoint p{};
    // The cursor is converted to client coordinates so it can be hit-tested against the buttons.
    GetCursorPos(p);
    if (HandleAllocated()) ::zorvy::ScreenToClient(handle_, p);
    if (ButtonAtPoint(p) < 0) {
        TcxContainer::DblClick();
        return;
    }
    // Fast repeated clicks on a button all count.
    TWeakLink<TcxCustomEdit> self(this);
    // ssDouble is removed so the replay is a plain left press; Click follows unless a handler
    // freed the edit.
    MouseDown(mbLeft, (CurrentShiftState() | ssLeft) & ~ssDouble, p.X, p.Y);
    if (self) Click();
}

// The first enabled button whose caption has the character as its accelerator is clicked and
// Result 1 marks it handled; otherwise the container handles it.
void TcxCustomEdit::CMDialogChar(TMessage& m) {
    const auto key = static_cast<char32_t>(m.WParam);
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    for (int i = 0; i < vi->ButtonCount(); ++i) {
        const TcxEditButtonViewInfo* button = vi->Button(i);
        if (button->State == ebsDisabled || !IsAccel(key, button->Caption)) continue;
        FireButtonClick(i);
        m.Result = 1;
        return;
    }
    TcxContainer::CMDialogChar(m);
}

void TcxCustomEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CUT: {
        userChange_ = true;
        TScopeGuard clear{[&] { userChange_ = false; }};
        // A cut on a read-only editor or one whose source has no data only copies; userChange_
        // marks the change as the user's.
        if (GetEffectiveProperties()->GetReadOnly() || !dataBinding_->SourceHasData())
            CopyToClipboard();
        else
            CutToClipboard();
        return;
    }
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_PASTE:
        // Paste is ignored when read only or when the source has no data.
        if (!GetEffectiveProperties()->GetReadOnly() && dataBinding_->SourceHasData()) {
            userChange_ = true;
            TScopeGuard clear{[&] { userChange_ = false; }};
            PasteFromClipboard();
        }
        return;
    case CM_SHOWINGCHANGED: {
        TWeakLink<TcxCustomEdit> self(this);
        TcxContainer::Dispatch(m);
        // PlaceInnerControl needs a handle, so the layout is redone once the edit is showing.
        if (self && IsShowing()) PlaceInnerControl();
        return;
    }
    default:
        TcxContainer::Dispatch(m);
    }
}

void TcxCustomEdit::WndProc(TMessage& m) {
    // Applying the window shape must not move the client area.
    if (shaping_ && m.Msg == WM_NCCALCSIZE) {
        // Answering 0 leaves the client area as it was.
        m.Result = 0;
        return;
    }
    TcxContainer::WndProc(m);
}

void TcxCustomEdit::DefaultHandler(TMessage& m) {
    // The grid under an in-place editor shows no menu of its own for it.
    if (inplace_ && m.Msg == WM_CONTEXTMENU) return;
    TcxContainer::DefaultHandler(m);
}

bool TcxCustomEdit::IsClearOrClickKey(std::uint16_t key, TShiftState shift) const {
    const TShortCut clearKey = GetEffectiveProperties()->ClearKey;
    return (clearKey != 0 && ShortCut(key, shift) == clearKey) || IsClickKey(key, shift);
}

// Also true when the parent form's active control is this edit or its inner control while
// IsFocused is false.
bool TcxCustomEdit::OwnsFocus() const {
    if (IsFocused()) return true;
    TCustomForm* form = GetParentForm(const_cast<TcxCustomEdit*>(this));
    TWinControl* active = form ? form->GetActiveControl() : nullptr;
    return active && (active == this || active == GetInnerControl());
}

bool TcxCustomEdit::OwnsWindow(HWND window) {
    return IsWindowInsideControl(this, window);
}

bool TcxCustomEdit::InEditingMode() const {
    // Outside focus the editor is in editing mode only when the properties have no separate
    // unfocused display form.
    return IsFocused() || !GetEffectiveProperties()->HasUnfocusedDisplayForm();
}

void TcxCustomEdit::Click() {
    // Clicks are dropped during destruction, while loadLockCount_ is positive, and while loading
    // unless ClickableWhileLoading allows them.
    if (IsDestroying() || loadLockCount_ > 0 || (HasState(csLoading) && !ClickableWhileLoading())) return;
    TcxContainer::Click();
}

} // namespace zorvy
