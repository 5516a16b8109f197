// The combo box's settings, the editor (opening, the list's room, Revertable stepping, a press on
// the editor dragged into the list) and its filter helper. The lookup data and the list boxes are in
// ComboBoxList.cpp, the closed editor's item drawing in ComboBoxViewInfo.cpp.
#include "controls/editors/popup/ComboBox.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/framework/EditButtons.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/popup/ComboBoxViewInfo.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Windows.h"

namespace zorvy {

// ---- Settings ----

TcxCustomComboBoxProperties::TcxCustomComboBoxProperties(TPersistent* owner)
    : TcxCustomDropDownEditProperties(owner) {}

// Only a source that is itself combo properties gets the combo fields copied; any other source
// goes to the base Assign alone. The scope guard calls EndChanges even if the base Assign or a
// setter throws, so BeginChanges is always balanced. Each setter ignores a value equal to the
// current one, so only fields that really differ call Changed.
void TcxCustomComboBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomComboBoxProperties*>(source);
    if (!other) {
        TcxCustomDropDownEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard endChanges{[&] { EndChanges(); }};
    TcxCustomDropDownEditProperties::Assign(source);
    SetDropDownListStyle(other->listStyle_);
    SetDropDownRows(other->dropDownRows_);
    SetItemHeight(other->itemHeight_);
    Revertable = other->Revertable;
    OnDrawItem = other->OnDrawItem;
    OnMeasureItem = other->OnMeasureItem;
}

// An unchanged style returns early, so Changed runs only on a real change.
void TcxCustomComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle value) {
    if (value == listStyle_) return;
    listStyle_ = value;
    Changed();
}

// The row count must be positive: 0 or a negative value is dropped and the old count stays, e.g.
// SetDropDownRows(0) on 8 rows leaves 8.
void TcxCustomComboBoxProperties::SetDropDownRows(int value) {
    if (value <= 0 || value == dropDownRows_) return;
    dropDownRows_ = value;
    Changed();
}

// Unlike the row count, any height is accepted, including 0 or a negative one.
void TcxCustomComboBoxProperties::SetItemHeight(int value) {
    if (value == itemHeight_) return;
    itemHeight_ = value;
    Changed();
}

// lsEditFixedList gives istListCompleted and lsFixedList gives istListOnly. Every other style,
// lsEditList included, gives istFreeText. NeedsLookupSync reads this result.
TcxEditInputStyle TcxCustomComboBoxProperties::GetInputStyle() const {
    switch (listStyle_) {
    case lsEditFixedList:
        return istListCompleted;
    case lsFixedList:
        return istListOnly;
    default:
        return istFreeText;
    }
}

const TMetaClass* TcxCustomComboBoxProperties::GetLookupDataClass() const {
    return TcxComboBoxLookupData::StaticClass();
}

// The factory is only returned here; GetPopupWindow in DropDownEdit.cpp calls it once, passing the
// editor as owner.
TcxEditPopupWindowFactory TcxCustomComboBoxProperties::GetPopupWindowClass() const {
    return [](TWinControl* ownerEdit) -> TcxCustomEditPopupWindow* { return new TcxComboBoxPopupWindow(ownerEdit); };
}

// The flag is stored as the view data's NoText.
TcxCustomEditViewData* TcxCustomComboBoxProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                 bool flag) {
    auto* viewData = new TcxCustomComboBoxViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomComboBoxProperties::GetViewInfoClass() const {
    return TcxCustomComboBoxViewInfo::StaticClass();
}

const TMetaClass* TcxCustomComboBoxProperties::GetEditControlClass() const {
    return TcxComboBox::StaticClass();
}

// The new editor has no owner and is built with this properties object's class.
TcxCustomEdit* TcxCustomComboBoxProperties::CreateEditControl(bool inplace) const {
    return new TcxComboBox(nullptr, inplace, ClassType());
}

// ---- The editor ----

TcxCustomComboBox::TcxCustomComboBox(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomDropDownEdit(owner, inplace, propertiesClass) {
    // A release on the editor never clicks it.
    ControlStyle &= ~csClickEvents;
}

namespace {
// The handler of the own properties, then the governing ones' when a repository item supplies them.
template <class Handler> void ForOwnThenItem(TcxCustomComboBox* edit, Handler TcxCustomComboBoxProperties::*handler,
                                            const std::function<void(Handler&)>& fire) {
    // A handler may destroy the editor, so the weak link is checked before the second handler
    // runs.
    TWeakLink<TcxCustomComboBox> self(edit);
    auto* own = dynamic_cast<TcxCustomComboBoxProperties*>(edit->GetProperties());
    if (own && own->*handler) fire(own->*handler);
    // The governing handler is skipped when the editor is gone or has no repository item.
    if (!self || !edit->GetRepositoryItem()) return;
    auto* item = dynamic_cast<TcxCustomComboBoxProperties*>(edit->GetEffectiveProperties());
    // Comparing with own keeps a single handler from firing twice when the effective properties
    // are the own ones.
    if (item && item != own && item->*handler) fire(item->*handler);
}
} // namespace

// True when either the own properties or those from GetComboProperties carry a draw handler.
bool TcxCustomComboBox::HasCustomDrawItem() const {
    auto* own = dynamic_cast<TcxCustomComboBoxProperties*>(GetProperties());
    return (own && own->OnDrawItem) || GetComboProperties()->OnDrawItem;
}

bool TcxCustomComboBox::HasCustomMeasureItem() const {
    auto* own = dynamic_cast<TcxCustomComboBoxProperties*>(GetProperties());
    return (own && own->OnMeasureItem) || GetComboProperties()->OnMeasureItem;
}

void TcxCustomComboBox::FireDrawItem(TcxCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    ForOwnThenItem<TcxEditDrawItemEvent>(this, &TcxCustomComboBoxProperties::OnDrawItem,
                                         [&](TcxEditDrawItemEvent& h) { h(this, canvas, index, rect, state); });
}

void TcxCustomComboBox::FireMeasureItem(int index, TcxCanvas* canvas, int& height) {
    ForOwnThenItem<TcxEditMeasureItemEvent>(this, &TcxCustomComboBoxProperties::OnMeasureItem,
                                            [&](TcxEditMeasureItemEvent& h) { h(this, index, canvas, height); });
}

// For an inplace sizeable editor that has drop-down edit data, only that data's Sized mark is
// cleared. Otherwise the properties' popup height is set to 0, which reaches every editor reading
// those properties.
void TcxCustomComboBox::ResetPopupHeight() {
    auto* data = dynamic_cast<TcxCustomDropDownEditData*>(GetEditData());
    if (IsInplace() && GetComboProperties()->GetPopupSizeable() && data)
        data->Sized = false;
    else
        GetComboProperties()->SetPopupHeight(0);
}

// A held sync lock always wins. An open popup always syncs. A queued opening syncs only without
// incremental search. A closed editor syncs only for the two list-bound input styles. Example:
// lsEditList, closed, nothing queued gives istFreeText and so false.
bool TcxCustomComboBox::NeedsLookupSync() const {
    if (IsLookupSyncLocked()) return false;
    if (GetDroppedDown()) return true;
    // GetPopupWindow is non-const because it may create the popup, hence the const_cast.
    if (HasPopupWindow() && const_cast<TcxCustomComboBox*>(this)->GetPopupWindow()->IsOpeningQueued() &&
        !GetComboProperties()->AllowsIncrementalSearch())
        return true;
    const TcxEditInputStyle style = GetComboProperties()->GetInputStyle();
    return style == istListCompleted || style == istListOnly;
}

// Without lookup data the popup may open. With lookup data it opens only when that data holds
// items; a false result makes DropDown undo its preparation.
bool TcxCustomComboBox::CanDropDown() {
    return !GetLookupData() || !GetLookupData()->IsEmpty();
}

// GetPopupOwnerRect is in the parent's client coordinates and is moved to screen coordinates here.
// Example: owner (10,20) in a parent whose client origin is at screen (100,200) maps to (110,220),
// shifted by (100,200). Without a parent the rect stays unconverted.
TSize TcxCustomComboBox::CalcPopupSize() {
    TcxCustomEditPopupWindow* popup = GetPopupWindow();
    TcxCustomComboBoxProperties* p = GetComboProperties();
    TRect owner = GetPopupOwnerRect();
    if (TWinControl* parent = GetParent()) {
        const TPoint topLeft = parent->ClientToScreen({owner.Left, owner.Top});
        OffsetRect(owner, topLeft.X - owner.Left, topLeft.Y - owner.Top);
    }
    const TcxComboListLimits limits = ComboListLimits(owner, popup->GetClientExtent(), popup->GetShadow(),
                                                      p->GetPopupSizeable(), p->GetPopupAutoSize(), p->GetPopupWidth());
    // The lookup data measures its list within the height and width limits worked out from the
    // owner rect, popup extent, shadow and the sizing settings.
    return GetLookupData()->MeasureList(limits.MaxHeight, limits.WidthLimit);
}

void TcxCustomComboBox::SetUpPopupWindow() {
    TcxCustomDropDownEdit::SetUpPopupWindow();
    // A sizeable list has a size grip.
    GetPopupWindow()->SetSysPanelStyle(GetComboProperties()->GetPopupSizeable());
}

void TcxCustomComboBox::PopupShown() {
    // The base PopupShown fires OnPopup handlers, which may destroy the editor.
    TWeakLink<TcxCustomComboBox> self(this);
    TcxCustomDropDownEdit::PopupShown();
    if (!self) return;
    TcxCustomEditListBox* list = GetLookupList();
    TPoint p;
    // A popup opening under a resting pointer does not select the row under it.
    if (list && list->HandleAllocated() && GetCursorPos(p) && GetLookupData()->IsScreenPointInList(p))
        IgnoreNextListMouseMove = true;
}

// After the base attaches the data, the list's current item is matched to the edit text, but only
// if the editor still exists and uses the popup list.
void TcxCustomComboBox::AttachEditData(TcxCustomEditData*& data) {
    TWeakLink<TcxCustomComboBox> self(this);
    TcxCustomDropDownEdit::AttachEditData(data);
    if (self && UsesPopupList()) GetLookupData()->SyncWithEditText();
}

// The base runs with the sync lock set, so the combo box alone chooses whether to sync through
// NeedsLookupSync. StartModifying runs only when the current key differs from the one taken before
// the change.
void TcxCustomComboBox::ValueChangedByUser() {
    TcxCustomTextEditLookupData* lookup = GetLookupData();
    const Variant oldKey = lookup ? lookup->GetCurrentKeyValue() : Variant();
    // The guard pairs this with CountLoadLock(false) even if the base throws.
    CountLoadLock(true);
    {
        TScopeGuard unlock{[&] { CountLoadLock(false); }};
        // The combo box decides itself whether the current item follows the text.
        const bool locked = IsLookupSyncLocked();
        {
            SetLookupSyncLocked(true);
            // The earlier lock value is restored rather than false, so a lock held by a caller
            // stays in force.
            TScopeGuard restoreLookupSyncLocked{[&] { SetLookupSyncLocked(locked); }};
            TcxCustomDropDownEdit::ValueChangedByUser();
        }
        // This runs after the restore, so a lock a caller held still stops the sync.
        if (lookup && NeedsLookupSync()) lookup->SyncWithEditText();
    }
    // The key is compared after the load lock is released.
    if (lookup && !VariantsEqual(lookup->GetCurrentKeyValue(), oldKey)) StartModifying();
}

// The list follows a newly shown value unless a sync lock is held.
void TcxCustomComboBox::ShowDisplayValue(const Variant& value) {
    TcxCustomDropDownEdit::ShowDisplayValue(value);
    if (UsesPopupList() && !IsLookupSyncLocked()) GetLookupData()->SyncWithEditText();
}

void TcxCustomComboBox::ShowEditValue() {
    TcxCustomDropDownEdit::ShowEditValue();
    if (UsesPopupList() && !IsLookupSyncLocked()) GetLookupData()->SyncWithEditText();
}

// When Revertable is set and the popup is closed, a double click steps the lookup to the next
// item. Change events are held during the step. With ImmediatePost set, the new value is posted
// only if the key changed, input is pending and validation passes.
void TcxCustomComboBox::DblClick() {
    TWeakLink<TcxCustomComboBox> self(this);
    TcxCustomDropDownEdit::DblClick();
    if (!self) return;
    // Held here and released by the guard below, which also clears SteppingLookupItem.
    HoldChangeEvents(true, true);
    SteppingLookupItem = true;
    // StepItem or posting may destroy the editor, so the guard touches nothing once the link is
    // empty.
    TScopeGuard release{[&] {
        if (!self) return;
        self->SteppingLookupItem = false;
        self->HoldChangeEvents(false, true);
    }};
    TcxCustomTextEditLookupData* lookup = GetLookupData();
    if (GetDroppedDown() || !GetComboProperties()->Revertable || !lookup) return;
    const Variant oldKey = lookup->GetCurrentKeyValue();
    lookup->StepItem(eldNext, true);
    // Nothing is posted if the editor is gone, the step left the key unchanged, or no input is
    // pending.
    if (!self || VariantsEqual(lookup->GetCurrentKeyValue(), oldKey) || !HasPendingInput()) return;
    if (GetComboProperties()->ImmediatePost && ValidateInput(true)) PostEditValue(false);
}

// A double-click message runs DblClick first and is then still passed to the base dispatch, unless
// DblClick destroyed the editor.
void TcxCustomComboBox::Dispatch(TMessage& m) {
    if (m.Msg == WM_LBUTTONDBLCLK) {
        TWeakLink<TcxCustomComboBox> self(this);
        DblClick();
        if (!self) return;
    }
    TcxCustomDropDownEdit::Dispatch(m);
}

// This acts only while the editor holds mouse capture and the popup is open, i.e. after a press on
// the editor.
void TcxCustomComboBox::MouseMove(TShiftState shift, int x, int y) {
    TWeakLink<TcxCustomComboBox> self(this);
    TcxCustomDropDownEdit::MouseMove(shift, x, y);
    // The base handler may destroy the editor, so the link is checked first.
    if (!self || !GetMouseCapture() || !GetDroppedDown()) return;
    TcxCustomEditListBox* list = GetLookupList();
    if (!list || !list->HandleAllocated()) return;
    const TPoint screen = ClientToScreen({x, y});
    TcxCustomEditPopupWindow* popup = GetPopupWindow();
    const TPoint inPopup = popup->ScreenToClient(screen);
    // A press on the editor dragged into the list selects like a native combo box.
    if (!PtInRect(popup->GetPopupViewInfo()->ClientRect, inPopup) || !GetLookupData()->IsScreenPointInList(screen))
        return;
    // The point must lie in both the popup's client rect and the list before it is turned into
    // list coordinates.
    const TPoint inList = list->ScreenToClient(screen);
    // Capture is released before the list gets a synthetic left press at the same screen point, so
    // the list takes over the drag.
    SetMouseCapture(false);
    SendMessage(list->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(inList.X, inList.Y));
}

// ---- Filter editing ----

const TMetaClass* TcxFilterComboBoxHelper::GetEditorClassForFilter(TcxCustomEditProperties*,
                                                                   TcxInplaceEditList*) const {
    // Filter editing uses plain combo box properties whatever the source editor is.
    return TcxComboBoxProperties::StaticClass();
}

void TcxFilterComboBoxHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                      TcxCustomEditProperties* source, bool keepButtons) const {
    // The base prepares first, so the combo settings below override whatever it copied: no glyph,
    // 8 rows, editable list, no drop-down on typing, left-aligned popup, no Revertable stepping.
    TcxFilterDropDownEditHelper::PrepareFilterProperties(properties, source, keepButtons);
    auto* p = dynamic_cast<TcxCustomComboBoxProperties*>(properties);
    if (!p) return;
    p->SetButtonGlyph(nullptr);
    p->SetDropDownRows(8);
    p->SetDropDownListStyle(lsEditList);
    p->ImmediateDropDown = false;
    p->SetPopupAlignment(taLeftJustify);
    p->Revertable = false;
}

} // namespace zorvy
