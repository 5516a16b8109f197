// The drop-down editor's cycle: opening through the popup's queued message, closing with a reason,
// what the popup's notices do, the keys and the button that drive it.
#include "controls/editors/popup/DropDownEdit.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/popup/DropDownEditViewData.h"
#include "controls/editors/text/EditListBox.h"

#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

#include <utility>

namespace zorvy {

// A left press on the inner text edit takes the same path as a press on the client area in
// MouseDown.
TcxCustomDropDownEdit::TcxCustomDropDownEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomMaskEdit(owner, inplace, propertiesClass) {
    // A press on the text is a press on the editor's client area.
    GetInnerTextEdit()->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        if (button == mbLeft) OpenFixedListOnPress();
    };
}

// With no popup ever created there is nothing to close or finalize.
TcxCustomDropDownEdit::~TcxCustomDropDownEdit() {
    if (!popupWindow_) return;
    ClosePopup(crUnknown);
    AfterCloseUp();
    // The popup's callbacks capture this editor, so they are cleared before the popup is
    // destroyed, and nothing the popup does then reaches the editor through them.
    popupWindow_->OnPopupClosed = nullptr;
    popupWindow_->OnPopupShown = nullptr;
    popupWindow_->OnCloseQuery = nullptr;
    popupWindow_.reset();
}

// The popup is created lazily from the properties' factory and then kept. Settings made here apply
// once; InitPopup repeats the focus-capture setting at each opening.
TcxCustomEditPopupWindow* TcxCustomDropDownEdit::GetPopupWindow() {
    if (popupWindow_) return popupWindow_.get();
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    popupWindow_.reset(p->GetPopupWindowClass()(this));
    // The editor's popups run in the application's own message loop.
    popupWindow_->ModalLoop = false;
    popupWindow_->ChangeFocusCapture(p->PopupCapturesFocus());
    // Only a standalone editor's popup is topmost.
    popupWindow_->ChangeTopMost(!IsInplace());
    // The popup reads the way its editor does (and follows it, CMBiDiModeChanged).
    popupWindow_->SetBiDiMode(GetBiDiMode());
    // These three lambdas tie the popup's close query, close and show notices to the editor's
    // handlers.
    popupWindow_->OnCloseQuery = [this](TObject*, bool& canClose) { FireCloseQuery(canClose); };
    popupWindow_->OnPopupClosed = [this](TObject*) { PopupClosed(); };
    popupWindow_->OnPopupShown = [this](TObject*) { PopupShown(); };
    return popupWindow_.get();
}

// This never creates the popup: a missing one counts as closed.
bool TcxCustomDropDownEdit::GetDroppedDown() const {
    return popupWindow_ && IsOpenPopupWindow(popupWindow_.get());
}

// Opening is skipped while an opening is already queued, so a second request posts no second
// reopen message.
void TcxCustomDropDownEdit::SetDroppedDown(bool value) {
    if (value == GetDroppedDown()) return;
    if (!value)
        ClosePopup(crUnknown);
    else if (!(popupWindow_ && popupWindow_->IsOpeningQueued()))
        DropDown();
}

// Same order as the combo box helper: own handler, then the repository item's handler if the
// editor survived and the item's properties differ from its own.
void TcxCustomDropDownEdit::FireOwnThenItem(TNotifyEvent TcxCustomDropDownEditProperties::*handler) {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    auto* own = static_cast<TcxCustomDropDownEditProperties*>(GetProperties());
    if (own->*handler) (own->*handler)(this);
    if (!self || !GetRepositoryItem()) return;
    auto* item = dynamic_cast<TcxCustomDropDownEditProperties*>(GetRepositoryItem()->GetProperties());
    if (item && item != own && item->*handler) (item->*handler)(this);
}

// ---- Opening ----

void TcxCustomDropDownEdit::DropDown() {
    // A hidden or handleless editor does not open. BeforePopup runs before CanDropDown, so a
    // refusal calls AfterCloseUp, which undoes it and fires OnFinalizePopup.
    if (!HandleAllocated() || !IsWindowVisible(GetHandle())) return;
    BeforePopup();
    if (!CanDropDown()) {
        AfterCloseUp();
        return;
    }
    // The popup is laid out now, but it is shown later, when its window handles the posted
    // CM_POPUPREOPEN.
    InitPopup();
    TcxCustomEditPopupWindow* popup = GetPopupWindow();
    popup->HandleNeeded();
    popup->SetControlToFocus(GetPopupControl());
    PostMessage(popup->GetHandle(), CM_POPUPREOPEN);
}

// popupPrepared_ limits OnInitPopup and the lookup's BeforeDropDown to once per open cycle, even
// if DropDown runs twice before the popup closes. AfterCloseUp clears it.
void TcxCustomDropDownEdit::BeforePopup() {
    if (popupPrepared_) return;
    popupPrepared_ = true;
    try {
        FireOwnThenItem(&TcxCustomDropDownEditProperties::OnInitPopup);
    } catch (...) {
        popupPrepared_ = false; // only on failure: a prepared popup stays prepared until it closes
        throw;
    }
    if (UsesPopupList()) GetLookupData()->BeforeDropDown();
}

// Focus capture, list preparation and all window settings are applied before FitAndPlace,
// UpdateLayout and ApplyShape run.
void TcxCustomDropDownEdit::InitPopup() {
    TcxCustomEditPopupWindow* popup = GetPopupWindow();
    popup->ChangeFocusCapture(GetDropDownProperties()->PopupCapturesFocus());
    PreparePopupList();
    SetUpPopupWindow();
    popup->FitAndPlace();
    popup->UpdateLayout();
    popup->ApplyShape();
}

// Copies the drop-down properties onto the popup window.
void TcxCustomDropDownEdit::SetUpPopupWindow() {
    TcxCustomEditPopupWindow* popup = GetPopupWindow();
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    popup->SetAnchorParent(GetParent());
    popup->OpenDirection = p->PopupDirection;
    popup->HorzAlignment = p->GetPopupHorzAlignment();
    popup->VertAlignment = p->PopupVertAlignment;
    popup->SetClientEdge(p->GetPopupClientEdge());
    popup->MinHeight = p->GetPopupMinHeight();
    popup->MinWidth = p->GetPopupMinWidth();
    popup->PopupAutoSize = p->GetPopupAutoSize();
    popup->SetSizeable(p->GetPopupSizeable());
    popup->SetSysPanelStyle(p->GetPopupSysPanelStyle());
    // An inplace sizeable editor with drop-down data sizes the popup from its own per-editing
    // record. Otherwise the properties' shared width and height are used.
    auto* data = dynamic_cast<TcxCustomDropDownEditData*>(GetEditData());
    if (IsInplace() && p->GetPopupSizeable() && data) {
        popup->PopupWidth = data->Width;
        popup->PopupHeight = data->Height;
    } else {
        popup->PopupWidth = p->GetPopupWidth();
        popup->PopupHeight = p->GetPopupHeight();
    }
    popup->SetCloseButton(GetEffectiveStyle()->PopupCloseButtonInEffect());
    TcxCustomEditViewInfo* vi = GetEditViewInfo();
    popup->SetPopupBorderStyle(vi->PopupBorderStyle);
    popup->SetNativeStyle(vi->NativeStyle);
    popup->SetShadow(vi->Shadow);
}

// Runs on the popup's shown notice. Any later step may destroy the editor, so the weak link is
// checked after RefreshMouseState and after the OnPopup handlers.
void TcxCustomDropDownEdit::PopupShown() {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    RefreshMouseState(false);
    if (!self) return;
    TcxCustomEditPopupWindow* popup = GetPopupWindow();
    popup->CalculatePopupViewInfo();
    // The popup control, which is the lookup list for this class, fills the popup's client rect.
    PositionPopupControl(popup->GetPopupViewInfo()->ClientRect);
    FirePopup();
    if (!self) return;
    RefreshDisplayText();
    // The flag starts false at each showing; PopupClosed saves the size only if it was set during
    // this drop-down.
    sizedInThisDropDown_ = false;
}

void TcxCustomDropDownEdit::FirePopup() {
    // Clearing the reason keeps the last close's reason from reaching this cycle's close-up
    // handlers if the next close does not set one.
    closeUpReason_ = crUnknown;
    FireOwnThenItem(&TcxCustomDropDownEditProperties::OnPopup);
}

// The editor's hot-track bounds, widened on the right by ContainerShadowSize when the view has a
// shadow. They are then moved by Left and Top into the parent's coordinates.
TRect TcxCustomDropDownEdit::GetPopupOwnerRect() {
    TRect r = GetHotTrackBounds();
    if (GetEditViewInfo()->Shadow) r.Right += ContainerShadowSize;
    OffsetRect(r, GetLeft(), GetTop());
    return r;
}

// ---- Closing ----

void TcxCustomDropDownEdit::ClosePopup(TcxEditCloseUpReason reason) {
    // Closing a closed or never-created popup does nothing.
    if (!GetDroppedDown()) return;
    TWeakLink<TcxCustomDropDownEdit> self(this);
    // Change events stay held until this object goes out of scope at the end of the method.
    auto hold = HoldEditChangeEvents(this, true);
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    // Only Tab, toggle and Enter take the list's selection; cancel and unknown reasons leave the
    // value as it was.
    const bool takesValue = ClosingTakesListSelection(reason);
    if (takesValue && UsesPopupList()) {
        TcxCustomTextEditLookupData* data = GetLookupData();
        const Variant oldKey = data->GetCurrentKeyValue();
        data->CommitListSelection();
        if (!self) return;
        // A changed key counts as a user edit only while the editor has focus.
        if (IsFocused() && !VariantsEqual(data->GetCurrentKeyValue(), oldKey)) StartModifying();
        if (!self) return;
    }
    // Posting here happens only when the properties do not post after close-up; otherwise
    // PopupClosed posts. Nothing is posted at design time.
    if (takesValue && !p->PostsAfterCloseUp() && p->ImmediatePost && !HasState(csDesigning)) PostEditValue(true);
    if (!self) return;
    // Stored for FireCloseUp, which runs from PopupClosed.
    closeUpReason_ = reason;
    // Not closed by a press on the editor: no press is on its way to be ignored.
    hotWhileOpen_ = false;
    // The actual hiding; the editor's clean-up follows through the OnPopupClosed callback into
    // PopupClosed.
    popupWindow_->ClosePopup();
}

// Example: crCancel or crUnknown gives false, so the list selection is dropped.
bool TcxCustomDropDownEdit::ClosingTakesListSelection(TcxEditCloseUpReason reason) const {
    return reason == crTab || reason == crToggle || reason == crEnter;
}

// Runs on the popup's closed notice. It saves a user-resized size, finalizes the popup, fires the
// close-up handlers, then posts late if the properties ask for it.
void TcxCustomDropDownEdit::PopupClosed() {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    // A size is saved only if the popup is sizeable and was resized during this drop-down.
    if (p->GetPopupSizeable() && sizedInThisDropDown_) {
        auto* data = dynamic_cast<TcxCustomDropDownEditData*>(GetEditData());
        // Inplace, the size goes to the per-editing data and is marked Sized. Standalone, it goes
        // to the properties and so reaches every editor that reads them.
        if (IsInplace() && data) {
            data->Width = popupWindow_->GetWidth();
            data->Height = popupWindow_->GetHeight();
            data->Sized = true;
        } else {
            p->SetPopupWidth(popupWindow_->GetWidth());
            p->SetPopupHeight(popupWindow_->GetHeight());
        }
    }
    AfterCloseUp();
    if (!self) return;
    // A list-only editor refreshes its mouse state before the close-up handlers run.
    if (p->GetInputStyle() == istListOnly) RefreshMouseState(false);
    if (!self) return;
    FireCloseUp();
    if (!self) return;
    // The late post happens with change events held, and only after the input validates.
    if (p->PostsAfterCloseUp() && p->ImmediatePost && !HasState(csDesigning)) {
        auto hold = HoldEditChangeEvents(this, true);
        if (ValidateInput(true)) PostEditValue(false);
    }
    // A button held down while the popup was open shows released again.
    if (self) RefreshMouseState(false);
}

// Pairs with BeforePopup and runs only for a prepared cycle. The destructor, DestroyWnd, DropDown
// and PopupClosed all call it, and every call after the first is a no-op until the next
// preparation.
void TcxCustomDropDownEdit::AfterCloseUp() {
    if (!popupPrepared_) return;
    popupPrepared_ = false;
    // The list shows the current item again at the next drop-down.
    if (UsesPopupList()) GetLookupData()->CloseUp();
    // OnFinalizePopup fires after the lookup list has been told the popup closed.
    FireOwnThenItem(&TcxCustomDropDownEditProperties::OnFinalizePopup);
}

// OnClosePopup handlers, own then the repository item's, receive the stored reason. The OnCloseUp
// handlers follow, and after each step the editor is checked to still exist.
void TcxCustomDropDownEdit::FireCloseUp() {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    auto* own = static_cast<TcxCustomDropDownEditProperties*>(GetProperties());
    if (own->OnClosePopup) own->OnClosePopup(this, closeUpReason_);
    if (!self) return;
    if (GetRepositoryItem())
        if (auto* item = dynamic_cast<TcxCustomDropDownEditProperties*>(GetRepositoryItem()->GetProperties());
            item && item != own && item->OnClosePopup)
            item->OnClosePopup(this, closeUpReason_);
    if (!self) return;
    FireOwnThenItem(&TcxCustomDropDownEditProperties::OnCloseUp);
}

// canClose passes through both handlers in turn, so the item's handler sees the own handler's
// answer and may overwrite it.
void TcxCustomDropDownEdit::FireCloseQuery(bool& canClose) {
    auto* own = static_cast<TcxCustomDropDownEditProperties*>(GetProperties());
    if (own->OnCloseQuery) own->OnCloseQuery(this, canClose);
    if (!GetRepositoryItem()) return;
    auto* item = dynamic_cast<TcxCustomDropDownEditProperties*>(GetRepositoryItem()->GetProperties());
    if (item && item != own && item->OnCloseQuery) item->OnCloseQuery(this, canClose);
}

// ---- Keys, button, focus ----

void TcxCustomDropDownEdit::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    // F4 without Alt, or Alt with Up or Down, toggles the popup and consumes the key. Closing this
    // way uses crToggle and so keeps the list selection.
    const bool alt = (shift & ssAlt) != 0;
    if ((key == VK_F4 && !alt) || (alt && (key == VK_UP || key == VK_DOWN))) {
        if (GetDroppedDown())
            ClosePopup(crToggle);
        else
            SetDroppedDown(true);
        key = 0;
        return;
    }
    if (GetDroppedDown() && !alt && key == VK_RETURN) {
        // RequestEditing decides whether Enter commits the selection or cancels.
        ClosePopup(RequestEditing() ? crEnter : crCancel);
        // The key is consumed only if the popup really closed; if it is still open, Enter passes
        // on unchanged.
        if (!GetDroppedDown()) {
            key = 0;
            // Its character does not reach the native edit (no beep).
            SkipNextEnterOrEscape = true;
        }
        return;
    }
    if (GetDroppedDown() && !alt && key == VK_ESCAPE) {
        ClosePopup(crCancel);
        if (!GetDroppedDown()) {
            key = 0;
            SkipNextEnterOrEscape = true;
            // After a cancel with Escape, any control holding mouse capture loses it.
            SetCaptureControl(nullptr);
        }
        return;
    }
    TcxCustomMaskEdit::ProcessEditKeyDown(key, shift);
}

void TcxCustomDropDownEdit::ProcessEditKeyPress(char32_t& ch) {
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    // A printable character typed while closed, with ImmediateDropDown set, opens the popup.
    if (ch >= 32 && p->ImmediateDropDown && !GetDroppedDown()) {
        DropDown();
        // If the popup takes focus and has a control, the character goes to the popup. It is
        // posted to the same window after CM_POPUPREOPEN, so it arrives after the opening, and it
        // is consumed here so the edit text does not get it.
        if (p->PopupCapturesFocus() && CanDropDown() && GetPopupControl()) {
            PostCharToPopup(ch);
            ch = 0;
            return;
        }
    }
    TcxCustomMaskEdit::ProcessEditKeyPress(ch);
}

void TcxCustomDropDownEdit::PostCharToPopup(char32_t ch) {
    PostMessage(GetPopupWindow()->GetHandle(), CM_POPUPFORWARDCHAR, static_cast<WPARAM>(ch));
}

// False only when ImmediateDropDown and focus capture are both set and the key is not Enter (13).
// ActivateInplace then routes the key to the popup itself.
bool TcxCustomDropDownEdit::ForwardsActivationKey(char32_t key) const {
    const TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    return !(p->ImmediateDropDown && p->PopupCapturesFocus() && key != 13);
}

// With KeepButtonPressed, the button shows held while the popup is open and also while
// hotWhileOpen_ is still set after a close.
bool TcxCustomDropDownEdit::IsButtonHeld() const {
    return GetDropDownProperties()->KeepButtonPressed && (GetDroppedDown() || hotWhileOpen_);
}

// When the held state flips, this update skips the base press tracking; only an unchanged held
// state lets the base track presses.
void TcxCustomDropDownEdit::TrackButtonPresses(const TcxCustomEditViewInfo* previous) {
    const bool held = IsButtonHeld();
    const bool wasHeld = std::exchange(buttonHeld_, held);
    if (held == wasHeld) TcxCustomMaskEdit::TrackButtonPresses(previous);
}

// hotWhileOpen_ is true when the popup is open and the point lies inside the editor. Example: the
// popup is open, the pointer is over the editor and no button is down, so it becomes true. The
// press that then closes the popup carries ssLeft, so the flag is not recomputed and ButtonPressed
// still sees it.
bool TcxCustomDropDownEdit::UpdateStateFromMouse(TPoint p, int buttonCode, TShiftState shift, bool isMouseEvent) {
    const bool result = TcxCustomMaskEdit::UpdateStateFromMouse(p, buttonCode, shift, isMouseEvent);
    // After a close the flag waits for the next mouse event: the press that closed the popup must
    // reach the editor with it still set.
    if (isMouseEvent ? !(shift & ssLeft) : GetDroppedDown())
        hotWhileOpen_ = GetDroppedDown() && PtInRect(Rect(0, 0, GetWidth(), GetHeight()), p);
    // The popup's look and feel is refreshed only if it was created.
    if (popupLookAndFeel_) popupLookAndFeel_->Refresh();
    return result;
}

// Only the drop-down button toggles the popup; other buttons get the base handling alone.
void TcxCustomDropDownEdit::ButtonPressed(int index) {
    TcxCustomMaskEdit::ButtonPressed(index);
    if (index != GetDropDownProperties()->GetDropDownButtonIndex()) return;
    // The press that closed the popup (or closes it now) does not open it again.
    if (hotWhileOpen_) {
        // The popup may already be closed here, in which case ClosePopup does nothing, and it is
        // not reopened.
        ClosePopup(crUnknown);
        return;
    }
    if (GetDroppedDown())
        ClosePopup(crUnknown);
    else
        DropDown();
}

// Opens the popup after a paste, but only if the editor survived, is focused, its text changed,
// ImmediateDropDown is set and the popup is closed.
void TcxCustomDropDownEdit::PasteFromClipboard() {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    const std::string before = GetText();
    TcxCustomMaskEdit::PasteFromClipboard();
    if (!self || !IsFocused() || GetText() == before || !GetDropDownProperties()->ImmediateDropDown || GetDroppedDown())
        return;
    DropDown();
    // The lookup sync is posted, so it runs later from Dispatch instead of inside the paste.
    if (self && UsesPopupList() && HandleAllocated()) PostMessage(GetHandle(), CM_DROPDOWNSYNCLOOKUP);
}

// With PostPopupValueOnTab, Tab commits the list selection through crTab before the base handles
// the tab; WantsTabKey makes the editor receive Tab for this.
void TcxCustomDropDownEdit::HandleTabOut(TShiftState shift) {
    if (GetDroppedDown() && GetDropDownProperties()->PostPopupValueOnTab) ClosePopup(crTab);
    TcxCustomMaskEdit::HandleTabOut(shift);
}

void TcxCustomDropDownEdit::DoExit() {
    // A popup that took the focus is still the editor's.
    const bool intoPopup = popupWindow_ && WindowBelongsToControl(popupWindow_.get(), GetFocus(), true);
    // Focus moving into a window of the editor's own popup keeps it open; any other exit closes it
    // without taking the selection.
    if (!intoPopup) ClosePopup(crUnknown);
    TcxCustomMaskEdit::DoExit();
}

// New drop-down data starts unsized, with the properties' popup width and height.
void TcxCustomDropDownEdit::InitEditData(TcxCustomEditData* data) {
    TcxCustomMaskEdit::InitEditData(data);
    auto* d = dynamic_cast<TcxCustomDropDownEditData*>(data);
    if (!d) return;
    d->Sized = false;
    d->Width = GetDropDownProperties()->GetPopupWidth();
    d->Height = GetDropDownProperties()->GetPopupHeight();
}

void TcxCustomDropDownEdit::AttachEditData(TcxCustomEditData*& data) {
    TcxCustomMaskEdit::AttachEditData(data);
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    auto* d = dynamic_cast<TcxCustomDropDownEditData*>(data);
    // Records whether the attached data carries a user-chosen size; FinishEditing writes this back
    // to Sized.
    userSized_ = d && d->Sized && p->GetPopupSizeable();
    // ImmediatePopup opens the popup as soon as data is attached.
    if (p->ImmediatePopup) DropDown();
}

void TcxCustomDropDownEdit::ActivateInplace(char32_t key, TcxCustomEditData*& data) {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    TcxCustomMaskEdit::ActivateInplace(key, data);
    // Nothing more happens when the editor is gone, no key started the activation, or the key is
    // left to the normal path.
    if (!self || key == 0 || ForwardsActivationKey(key)) return;
    TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    // The popup opens here for a printable key only when ImmediatePopup is not already set.
    if (key >= 32 && p->ImmediateDropDown && !p->ImmediatePopup) DropDown();
    // The activating key goes to the popup's control through a posted message.
    if (self && CanDropDown() && GetPopupControl()) PostCharToPopup(key);
}

void TcxCustomDropDownEdit::ActivateByMouse(TShiftState shift, int x, int y, TcxCustomEditData*& data) {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    // While set, OpenFixedListOnPress ignores the press that activates the editor. The guard
    // clears it even if the base throws, provided the editor still exists.
    activatingByMouse_ = true;
    TScopeGuard reset{[&] {
        if (self) self->activatingByMouse_ = false;
    }};
    TcxCustomMaskEdit::ActivateByMouse(shift, x, y, data);
}

bool TcxCustomDropDownEdit::FinishEditing() {
    ClosePopup(crUnknown);
    // Sized is reset to the value recorded at attach, so the flag set by a resize during the
    // session is not kept.
    if (auto* d = dynamic_cast<TcxCustomDropDownEditData*>(GetEditData())) d->Sized = userSized_;
    return TcxCustomMaskEdit::FinishEditing();
}

void TcxCustomDropDownEdit::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    // A popup that is no longer sizeable forgets any user-chosen size.
    if (!GetDropDownProperties()->GetPopupSizeable()) userSized_ = false;
    // An open popup is laid out again with the new properties before the base applies them.
    if (GetDroppedDown()) InitPopup();
    TcxCustomMaskEdit::ApplyPropertiesChange(properties);
}

// ---- The lookup list ----

bool TcxCustomDropDownEdit::UsesPopupList() const {
    // Needs lookup data, properties that use a lookup list, and a drop-down kind; all three must
    // hold.
    const TcxCustomDropDownEditProperties* p = GetDropDownProperties();
    return GetLookupData() && p->UsesLookupList() && p->IsDropDownKind();
}

TcxCustomEditListBox* TcxCustomDropDownEdit::GetLookupList() const {
    return GetLookupData() ? GetLookupData()->GetList() : nullptr;
}

void TcxCustomDropDownEdit::PreparePopupList() {
    // At design time no list box is prepared.
    if (UsesPopupList() && !HasState(csDesigning)) GetLookupData()->PrepareListBox(GetPopupWindow());
}

TWinControl* TcxCustomDropDownEdit::GetPopupControl() {
    // For this class the popup control is the lookup list, so focus handling and character
    // forwarding need that list to exist.
    return GetLookupList();
}

void TcxCustomDropDownEdit::PositionPopupControl(const TRect& clientRect) {
    // Without lookup data there is no list to place.
    if (GetLookupData()) GetLookupData()->SetListBounds(clientRect);
}

TcxEditPopupControlLookAndFeel* TcxCustomDropDownEdit::GetPopupLookAndFeel() {
    // Created on first use. Its callback reads the editor's current look and feel and native style
    // each time Refresh runs, and UpdateStateFromMouse calls Refresh.
    if (!popupLookAndFeel_) {
        popupLookAndFeel_ = std::make_unique<TcxEditPopupControlLookAndFeel>(this, [this] {
            TcxLookAndFeelData data;
            TcxLookAndFeel* lookAndFeel = GetEffectiveLookAndFeel();
            data.Kind = lookAndFeel->GetKind();
            data.NativeStyle = GetEditViewInfo()->NativeStyle;
            data.SkinName = lookAndFeel->GetSkinName();
            return data;
        });
        popupLookAndFeel_->Refresh();
    }
    return popupLookAndFeel_.get();
}

bool TcxCustomDropDownEdit::SizesPopupByList() {
    // The popup is sized by its list exactly when the popup list is in use.
    return UsesPopupList();
}

bool TcxCustomDropDownEdit::AdjustPopupListSize(TSize& size, int maxHeight) {
    // This dereferences the lookup data without a check, so the data must exist when it is called.
    return GetLookupData()->AdjustListSize(size, maxHeight);
}

bool TcxCustomDropDownEdit::CanStepLookupItems(bool fromWheel) const {
    // A fixed list paints its text with the inner edit hidden and still steps: only a missing inner
    // edit stops it.
    if (IsInnerEditMissing()) return false;
    // In a grid, keys of a closed editor move between the cells.
    return !(IsInplace() && !fromWheel && !GetDroppedDown());
}

bool TcxCustomDropDownEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // The base handler gets the wheel first; the list gets it only if the base did not take it.
    if (TcxCustomMaskEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    TcxCustomEditListBox* list = GetLookupList();
    // Forwarding needs an open popup using a non-empty list whose window exists, and wheel
    // stepping allowed.
    if (!CanStepLookupItems(true) || !GetDroppedDown() || !UsesPopupList() || GetLookupData()->IsEmpty() || !list ||
        !list->HandleAllocated())
        return false;
    // The delta goes in the high word of wParam with no key flags, and the point in lParam, as in
    // a native wheel message.
    SendMessage(list->GetHandle(), WM_MOUSEWHEEL, MakeWParam(0, wheelDelta), MakeLParam(mousePos.X, mousePos.Y));
    return true;
}

void TcxCustomDropDownEdit::StartModifying() {
    // Marks the editor changed since entry and fires Click, which is how the editor reports a
    // changed key.
    SetChangedSinceEnter(true);
    Click();
}

// ---- Looks, hints, messages ----

void TcxCustomDropDownEdit::FillViewDataFromEdit(TcxCustomEditViewData* viewData) {
    TcxCustomMaskEdit::FillViewDataFromEdit(viewData);
    // The view data gets the open and hot-while-open states for painting the button.
    if (auto* vd = dynamic_cast<TcxCustomDropDownEditViewData*>(viewData)) {
        vd->PopupOpen = GetDroppedDown();
        vd->HotWhileOpen = hotWhileOpen_;
    }
}

void TcxCustomDropDownEdit::CMBiDiModeChanged(TMessage& m) {
    TcxCustomMaskEdit::CMBiDiModeChanged(m);
    // The popup follows the editor's reading direction only if it already exists; otherwise it
    // picks it up when created.
    if (popupWindow_) popupWindow_->SetBiDiMode(GetBiDiMode());
}

void TcxCustomDropDownEdit::CMHintShow(TMessage& m) {
    // A nonzero result keeps the hint from showing while the popup is open.
    m.Result = GetDroppedDown() ? 1 : 0;
}

bool TcxCustomDropDownEdit::WantsTabKey() const {
    // The editor also wants Tab while open if Tab is to post the popup's value.
    return TcxCustomMaskEdit::WantsTabKey() || (GetDroppedDown() && GetDropDownProperties()->PostPopupValueOnTab);
}

void TcxCustomDropDownEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomDropDownEdit> self(this);
    TcxCustomMaskEdit::MouseDown(button, shift, x, y);
    // A left press inside the client rect may open a fixed list, as a press on the inner text
    // does.
    if (self && button == mbLeft && PtInRect(GetEditViewInfo()->ClientRect, {x, y})) OpenFixedListOnPress();
}

void TcxCustomDropDownEdit::OpenFixedListOnPress() {
    // A click into a fixed list's text opens it, as the arrow does.
    if (GetDropDownProperties()->IsFixedListStyle() && !activatingByMouse_ && !GetDroppedDown() && !hotWhileOpen_ &&
        IsFocused())
        DropDown();
}

void TcxCustomDropDownEdit::CreateWnd() {
    TcxCustomMaskEdit::CreateWnd();
    // The list box is prepared again after each window creation.
    PreparePopupList();
}

void TcxCustomDropDownEdit::DestroyWnd() {
    // The popup is closed and finalized before the editor's window goes. Only the popup's handle
    // is destroyed: the object stays for reuse by GetPopupWindow.
    if (popupWindow_) {
        TWeakLink<TcxCustomDropDownEdit> self(this);
        ClosePopup(crUnknown);
        if (!self) return;
        AfterCloseUp();
        if (!self) return;
        if (popupWindow_->HandleAllocated()) popupWindow_->DestroyHandle();
    }
    TcxCustomMaskEdit::DestroyWnd();
}

void TcxCustomDropDownEdit::Dispatch(TMessage& m) {
    // Every message other than the posted lookup sync goes to the base.
    if (m.Msg != CM_DROPDOWNSYNCLOOKUP) {
        TcxCustomMaskEdit::Dispatch(m);
        return;
    }
    TcxCustomTextEditLookupData* data = GetLookupData();
    if (!data) return;
    const Variant oldKey = data->GetCurrentKeyValue();
    data->SyncWithEditText();
    // As in the combo box's handlers, a changed key counts as a user edit.
    if (!VariantsEqual(data->GetCurrentKeyValue(), oldKey)) StartModifying();
}

} // namespace zorvy
