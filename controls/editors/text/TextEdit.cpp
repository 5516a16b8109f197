/*
 * Shows and edits a value as text through an inner native edit control that the editor creates,
 * sizes, styles and shows only for some input styles and alignments. When the inner edit is
 * hidden, the editor paints a transformed copy of its text through the view info. Display goes
 * from ShowEditValue, which formats the value through the properties, to ShowDisplayValue, which
 * sets the inner text, to RefreshDisplayText, which copies it for painting. Typing comes back
 * through ValueChangedByUser, which syncs the optional lookup data and regroups numbers. Weak
 * links stop a method after a callback has destroyed the editor, and the flags placingInnerEdit_
 * and posting_ guard re-entry and value posting.
 */
#include "controls/editors/text/TextEdit.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/text/TextEditViewInfo.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <cctype>

namespace zorvy {

const TMetaClass* TcxCustomTextEditProperties::GetEditControlClass() const {
    return TcxTextEdit::StaticClass();
}

// Returns a newly allocated text view data for these properties; the third argument is stored as
// its NoText.
TcxCustomEditViewData* TcxCustomTextEditProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                 bool flag) {
    auto* viewData = new TcxCustomTextEditViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomTextEditProperties::GetViewInfoClass() const {
    return TcxCustomTextEditViewInfo::StaticClass();
}

// The new control has no owner and is given this properties object's own class, so it builds
// properties of the same kind.
TcxCustomEdit* TcxCustomTextEditProperties::CreateEditControl(bool inplace) const {
    return new TcxTextEdit(nullptr, inplace, ClassType());
}

// The inner edit is created in the initializer list, so it exists before anything below pushes
// settings to it.
TcxCustomTextEdit::TcxCustomTextEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomEdit(owner, inplace, propertiesClass), inner_(new TcxCustomInnerTextEdit(this)) {
    inner_->SetParent(this);
    SetInnerEdit(inner_);
    // Lookup data exists only when the properties name a lookup class; its item selection is
    // copied into the text through TakeLookupSelection.
    if (const TMetaClass* lookupClass = GetTextProperties()->GetLookupDataClass()) {
        lookupData_.reset(CreateInstance<TcxCustomTextEditLookupData>(lookupClass, this));
        lookupData_->OnSelectItem = [this](TObject*) { TakeLookupSelection(); };
    }
    // The inner edit takes Tab itself (and hands it back), so the editor need not want it.
    if (inplace) SetWantedKeys(wkAllKeys | wkArrowKeys);
    // Runs last so that inner_ and lookupData_ are in place when every property setting is applied
    // to them.
    ApplyPropertiesChange(GetEffectiveProperties());
    SharedFormatController()->AddListener(this);
}

TcxCustomTextEdit::~TcxCustomTextEdit() {
    // The listener added in the constructor is removed only if the format controller still exists.
    if (TcxFormatController* controller = ExistingFormatController()) controller->RemoveListener(this);
}

// Format settings are re-read first so that the value shown again uses the current separators and
// formats.
void TcxCustomTextEdit::RefreshFromProperties() {
    GetTextProperties()->FormatSettingsChanged();
    ShowEditValue();
}

// The inner edit always holds the text, even while hidden; the painted copy in the view info is
// refreshed only when the inner edit is not shown.
void TcxCustomTextEdit::ShowDisplayValue(const Variant& value) {
    inner_->SetText(VarToStr(value));
    if (!ShowsInnerEdit()) RefreshDisplayText();
}

// The inner edit is shown only for free-text and list-completed styles, and never at design time.
// A right-aligned free-text editor, for example, paints its text while unfocused and shows the
// native edit only while it has focus.
bool TcxCustomTextEdit::ShowsInnerEdit() const {
    const TcxEditInputStyle style = GetTextProperties()->GetInputStyle();
    if (style != istFreeText && style != istListCompleted) return false;
    if (!inner_ || HasState(csDesigning)) return false;
    return IsFocused() || GetTextProperties()->GetAlignment()->GetHorz() == taLeftJustify;
}

TcxContainer::TInnerRegion TcxCustomTextEdit::CalcInnerControlRegion(const TRect& bounds, TWinControl* control) const {
    // A hidden inner edit gets an empty, not-visible region, so the container's layout leaves it
    // out.
    if (control == inner_ && !ShowsInnerEdit()) return TInnerRegion{false, TRect{}};
    return TcxCustomEdit::CalcInnerControlRegion(bounds, control);
}

int TcxCustomTextEdit::GetInnerTextHeight() const {
    return ScreenCanvasInstance()->MeasureFontLineHeight(inner_->GetFont());
}

void TcxCustomTextEdit::PlaceInnerEdit() {
    // placingInnerEdit_ blocks re-entry while the bounds are being set, and the guard clears it
    // only if the editor still exists.
    if (!GetInnerEdit() || placingInnerEdit_) return;
    placingInnerEdit_ = true;
    TWeakLink<TcxCustomTextEdit> self(this);
    TScopeGuard release{[&] {
        if (self) self->placingInnerEdit_ = false;
    }};
    // The inner edit is one text row high, placed where the painted text would stand.
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateEditViewData());
    const TRect m = viewData->ContentParams.Offsets;
    const TRect c = GetViewInfo()->ClientRect;
    const int h = GetInnerTextHeight();
    int top = c.Top + m.Top;
    switch (GetTextProperties()->GetAlignment()->GetVert()) {
    case taTopJustify: break;
    case taBottomJustify: top = c.Bottom - h - m.Bottom; break;
    // For example, with a client rectangle from 0 to 24, margins of 2 above and below and a row
    // height of 16, top is 0 + 2 + (24 - 16 - 4) / 2 = 4.
    case taVCenter: top = c.Top + m.Top + (c.Bottom - c.Top - h - m.Top - m.Bottom) / 2; break;
    }
    // A row taller than the client area starts at the top margin rather than above it.
    top = std::max(top, c.Top + m.Top);
    // The width is one pixel more than the content width. For example, a client from 0 to 100 with
    // margins of 2 gives left 2 and width 97.
    const TRect bounds = Rect(c.Left + m.Left, top, c.Left + m.Left + (c.Right - c.Left - m.Left - m.Right + 1), top + h);
    if (inner_->GetBoundsRect() != bounds) {
        inner_->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // Setting the bounds can run callbacks that destroy the editor, so the work stops if that
        // happened.
        if (!self) return;
    }
    TRect visible = c;
    const TcxEditInputStyle style = GetTextProperties()->GetInputStyle();
    auto* textViewData = dynamic_cast<TcxCustomTextEditViewData*>(viewData.get());
    // The rectangle the inner edit may show in loses a pixel at the top and bottom when inplace.
    // In the native combo look with a typing style, it loses a pixel at the right and bottom
    // instead.
    if (IsInplace()) {
        ++visible.Top;
        --visible.Bottom;
    } else if (GetViewInfo()->NativeStyle && textViewData && textViewData->UsesComboLook() &&
               (style == istFreeText || style == istListCompleted)) {
        --visible.Right;
        --visible.Bottom;
    }
    AlignControls(inner_, visible);
}

// Copies the inner text, passed through the display transform (password glyphs, letter case), into
// the view info that paints it.
void TcxCustomTextEdit::RefreshDisplayText() {
    auto* vi = dynamic_cast<TcxCustomTextEditViewInfo*>(GetEditViewInfo());
    if (!vi) return;
    TcxCustomTextEditProperties* p = GetTextProperties();
    std::string text = inner_->GetText();
    // The length is taken before the transform, which can change the text's length, such as in
    // password mode.
    const int textLength = static_cast<int>(text.size());
    p->ApplyDisplayTransform(text);
    vi->Text = std::move(text);
    vi->SelLength = 0;
    const TcxEditInputStyle style = p->GetInputStyle();
    if (style == istListOnly && completionHighlighted_ && p->GetFixedListPrefixSelection() && HandleAllocated()) {
        if (vi->SelectionBar) {
            // On the bar the typed prefix stands out.
            vi->SelStart = 0;
            // For example, with "Apple" in the inner edit and the completed "ple" selected there,
            // the first 5 - 3 = 2 characters, the typed "Ap", are drawn in inverted colours.
            vi->SelLength = textLength - inner_->GetSelLength();
            vi->SelTextColor = clHighlight;
            vi->SelBackgroundColor = clHighlightText;
        } else {
            vi->SelStart = inner_->GetSelStart();
            vi->SelLength = inner_->GetSelLength();
            vi->SelTextColor = clHighlightText;
            vi->SelBackgroundColor = clHighlight;
        }
    }
    // Without a window handle, the view info is neither recomputed nor repainted.
    if (!HandleAllocated()) return;
    TPoint cursor;
    GetCursorPos(cursor);
    // The view info is recomputed for the current mouse position so that its hot state matches
    // where the pointer is.
    ComputeViewInfo(ScreenToClient(cursor), true);
    Invalidate();
}

void TcxCustomTextEdit::FocusStateChanged() {
    // The base class may destroy the editor while it handles focus, so the weak link is checked
    // before going on.
    TWeakLink<TcxCustomTextEdit> self(this);
    TcxCustomEdit::FocusStateChanged();
    if (!self) return;
    // Focus shows the inner edit of an editor that paints its text otherwise, and leaving hides it.
    const TcxEditInputStyle style = GetTextProperties()->GetInputStyle();
    if ((style == istFreeText || style == istListCompleted) &&
        GetTextProperties()->GetAlignment()->GetHorz() != taLeftJustify) {
        PlaceInnerControl();
        RefreshDisplayText();
    }
}

// A user's change only updates the inner text. A change made by code also becomes the edit value,
// leaves the editor unmodified and ends the completion highlight.
void TcxCustomTextEdit::ApplyDisplayValue(const Variant& value) {
    inner_->SetText(VarToStr(value));
    if (IsUserChange()) return;
    completionHighlighted_ = false;
    StoreEditValue(value);
    SetEditModified(false);
}

void TcxCustomTextEdit::ValueChangedByUser() {
    // Change events are held for the length of this call, while the base handling, the lookup sync
    // and the regrouping run.
    auto hold = HoldEditChangeEvents(this, true);
    TcxCustomEdit::ValueChangedByUser();
    // A text the search did not set itself moves the current item.
    if (!lookupSyncLocked_ && lookupData_) lookupData_->SyncWithEditText();
    TcxCustomTextEditProperties* p = GetTextProperties();
    // Typed numbers are regrouped only while focused and only when the properties hold numbers and
    // use thousand separators.
    if (IsFocused() && p->HoldsNumbers() && p->UsesThousandSeparator(false)) RegroupTypedNumber();
}

void TcxCustomTextEdit::RegroupTypedNumber() {
    const char separator = FormatSettings().ThousandSeparator;
    std::string text = inner_->GetText();
    const int caret = inner_->GetSelStart();
    // Counts the characters before the caret that are not separators, so the caret can be put back
    // after the text is regrouped.
    int before = 0;
    for (int i = 0; i < caret && i < static_cast<int>(text.size()); ++i)
        if (text[i] != separator) ++before;
    InsertThousandSeparators(text);
    // Nothing is changed when the grouped text is not a number or is the same as before, which
    // leaves the caret where the user put it.
    if (!IsNumericText(text) || text == inner_->GetText()) return;
    ShowDisplayValue(Variant(text));
    // The caret stays after as many digits (and signs) as it was.
    int at = 0;
    // For example, typing "1234" with the caret at 4 gives before = 4 and the text "1,234", and
    // this walk stops with at = 5, after the last digit.
    for (int seen = 0; seen < before && at < static_cast<int>(text.size()); ++at)
        if (text[at] != separator) ++seen;
    inner_->SetSelStart(at);
    inner_->SetSelLength(0);
}

void TcxCustomTextEdit::AttachEditData(TcxCustomEditData*& data) {
    TWeakLink<TcxCustomTextEdit> self(this);
    TcxCustomEdit::AttachEditData(data);
    if (!self || !HandleAllocated()) return;
    // After new edit data is attached, the caret goes to the start, and the whole text is selected
    // when AutoSelect is on.
    inner_->SetSelStart(0);
    if (GetTextProperties()->GetAutoSelect()) SelectAllText();
}

TObject* TcxCustomTextEdit::GetSelectedItemObject() const {
    const int index = GetItemIndex();
    // An index of -1 means no item, so no object is looked up.
    return index == -1 ? nullptr : GetTextProperties()->GetLookupItemObject(index);
}

// Does nothing without lookup data. The guard releases the load lock on every path out of the
// block, but only if the editor still exists.
void TcxCustomTextEdit::SetItemIndex(int index) {
    if (!lookupData_) return;
    const int old = GetItemIndex();
    TWeakLink<TcxCustomTextEdit> self(this);
    {
        CountLoadLock(true);
        TScopeGuard unlock{[&] {
            if (self) self->CountLoadLock(false);
        }};
        lookupData_->SetCurrentKeyValue(Variant(index));
        if (!self) return;
        const Variant value(lookupData_->GetDisplayText(lookupData_->GetCurrentKey()));
        // The edit value is set only when the item's display text differs from it in value or in
        // variant type.
        if (!VariantsEqualStrict(value, GetEditValue()) || value.VarType() != GetEditValue().VarType())
            SetEditValue(value);
    }
    // The modified flag is cleared and Click is fired only when the item index actually changed.
    if (!self || GetItemIndex() == old) return;
    SetEditModified(false);
    Click();
}

void TcxCustomTextEdit::TakeLookupSelection() {
    const int key = lookupData_->GetCurrentKey();
    // A negative key means no current item, and the text is left as it is.
    if (key < 0) return;
    ApplyDisplayValue(Variant(lookupData_->GetItemText(key)));
    SelectAllText();
}

void TcxCustomTextEdit::ShowEditValue() {
    TcxCustomTextEditProperties* p = GetTextProperties();
    const Variant value = GetEditValue();
    // The editing form is used while focused, or whenever the properties have no separate
    // unfocused display form.
    const bool editing = IsFocused() || !p->HasUnfocusedDisplayForm();
    std::string shown;
    const bool valid = p->IsValidEditValue(value, editing);
    if (valid) {
        Variant display;
        p->ToDisplayValue(value, display, editing);
        shown = VarToStr(display);
    } else if (IsFocused()) {
        shown = p->GetEmptyDisplayValue();
    } else {
        shown = value.VarType() == varDate ? DateTimeToStr(value.AsDateTime()) : VarToStr(value);
    }
    // The modified flags are saved and restored around the display, so showing a value never
    // counts as the user's change.
    PushModifiedFlags();
    TScopeGuard pop{[&] { PopModifiedFlags(); }};
    ShowDisplayValue(Variant(shown));
    completionHighlighted_ = false;
}

void TcxCustomTextEdit::SetCompletionHighlighted(bool value) {
    // Does nothing without a handle or when the state is unchanged; otherwise the painted text is
    // redrawn with or without the highlight.
    if (!HandleAllocated() || value == completionHighlighted_) return;
    completionHighlighted_ = value;
    RefreshDisplayText();
}

int TcxCustomTextEdit::GetSelectionStart() const {
    const TcxEditInputStyle style = GetTextProperties()->GetInputStyle();
    // In no-typing style, and in list-only style without a completion highlight, the selection is
    // reported as empty at 0.
    if (style == istNoTyping || (style == istListOnly && !completionHighlighted_)) return 0;
    return inner_->GetEditSelStart();
}

int TcxCustomTextEdit::GetSelectionLength() const {
    const TcxEditInputStyle style = GetTextProperties()->GetInputStyle();
    if (style == istNoTyping || (style == istListOnly && !completionHighlighted_)) return 0;
    return inner_->GetEditSelLength();
}

void TcxCustomTextEdit::SetSelectionStart(int value) {
    // A selection set in no-typing style is ignored.
    if (GetTextProperties()->GetInputStyle() != istNoTyping) inner_->SetEditSelStart(value);
}

void TcxCustomTextEdit::SetSelectionLength(int value) {
    if (GetTextProperties()->GetInputStyle() != istNoTyping) inner_->SetEditSelLength(value);
}

bool TcxCustomTextEdit::IsCharAccepted(char32_t ch) {
    // The extra table is consulted only for code points below 256; any other character depends on
    // the base class alone.
    return TcxCustomEdit::IsCharAccepted(ch) || (ch < 256 && GetTextProperties()->ExtraAcceptedChars[ch]);
}

void TcxCustomTextEdit::StoreDisplayValue(const Variant& value) {
    TcxCustomTextEditProperties* p = GetTextProperties();
    const std::string text = VarToStr(value);
    // In free-text style with a lookup list, a text that is not one of the items fires the
    // new-text event before the value is stored.
    if (p->GetInputStyle() == istFreeText && p->UsesLookupList() && lookupData_ && !lookupData_->ContainsText(text))
        FireNewLookupDisplayText(text);
    TcxCustomEdit::StoreDisplayValue(value);
}

void TcxCustomTextEdit::FireNewLookupDisplayText(const std::string& text) {
    TWeakLink<TcxCustomTextEdit> self(this);
    // The handler of the editor's own properties runs first. The handler of the properties
    // returned by GetTextProperties runs after it, only if that is a different object and the
    // editor survived the first handler.
    if (auto* own = dynamic_cast<TcxCustomTextEditProperties*>(GetProperties()); own && own->OnNewLookupDisplayText)
        own->OnNewLookupDisplayText(this, text);
    if (!self) return;
    auto* active = GetTextProperties();
    if (active != GetProperties() && active->OnNewLookupDisplayText) active->OnNewLookupDisplayText(this, text);
}

bool TcxCustomTextEdit::IsEditingKey(std::uint16_t key, TShiftState shift) const {
    // Delete and Backspace always edit. PageUp, PageDown, Up and Down count as editing only on a
    // non-empty lookup list that can be stepped, while no popup is open; an arrow key with Alt
    // held does not count.
    if (key == VK_DELETE || key == VK_BACK) return true;
    TcxCustomTextEditProperties* p = GetTextProperties();
    if (!p->UsesLookupList() || !lookupData_ || lookupData_->IsEmpty() || !CanStepLookupItems(false)) return false;
    if (key == VK_PRIOR || key == VK_NEXT) return !HasOpenPopup();
    if (key == VK_UP || key == VK_DOWN) return !HasOpenPopup() && !(shift & ssAlt);
    return false;
}

bool TcxCustomTextEdit::UpdateStateFromMouse(TPoint p, int buttonCode, TShiftState shift, bool isMouseEvent) {
    if (!HandleAllocated() || IsDestroying()) return false;
    const bool result = TcxCustomEdit::UpdateStateFromMouse(p, buttonCode, shift, isMouseEvent);
    // The inner edit's look is refreshed only when the base class reports a change of state.
    if (result) ApplyInnerEditLook();
    return result;
}

void TcxCustomTextEdit::ApplyInnerEditLook() {
    if (!inner_ || IsDestroying()) return;
    // A new font must not move the inner edit meanwhile; placing it is PlaceInnerEdit's job.
    inner_->LockBounds(true);
    TScopeGuard unlock{[&] { inner_->LockBounds(false); }};
    const TcxCustomEditViewInfo* vi = GetEditViewInfo();
    inner_->SetColor(vi->BackgroundColor);
    // The state's text colour goes to the native control's drawing, not into its font: only a change
    // of face, size or style re-lays the text out.
    inner_->SetStateTextColor(vi->TextColor);
    TFont* current = inner_->GetFont();
    TFont* wanted = CurrentStateStyle()->EffectiveFont();
    // The font is replaced only when face, size, style, pitch or resolution differ, so a state
    // change that keeps the font does not re-lay out the text.
    if (current->LogFont() != wanted->LogFont() || current->GetPitch() != wanted->GetPitch() ||
        current->PixelsPerInch != wanted->PixelsPerInch)
        inner_->SetFont(wanted);
}

void TcxCustomTextEdit::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    TcxCustomEdit::ApplyPropertiesChange(properties);
    TcxCustomTextEditProperties* p = GetTextProperties();
    if (lookupData_ && p->UsesLookupList() && !lookupSyncLocked_) lookupData_->SyncWithEditText();
    ImeMode = p->GetImeMode();
    ImeName = p->GetImeName();
    inner_->SetAlignment(p->GetAlignment()->GetHorz());
    // AutoSelect of the native edit is off for inplace editors whatever the properties say.
    inner_->AutoSelect = p->GetAutoSelect() && !IsInplace();
    inner_->SetCharCase(p->GetCharCase());
    inner_->SetEchoMode(p->GetEchoMode());
    inner_->SetHideSelection(p->GetHideSelection());
    inner_->ImeMode = p->GetImeMode();
    inner_->ImeName = p->GetImeName();
    // One unit for the limit: the native edit counts characters, like the editor.
    inner_->SetMaxLength(p->GetMaxLength());
    inner_->OEMConvert = p->GetOEMConvert();
    inner_->SetInnerPasswordChar(p->GetPasswordChar());
    // A numeric range is enforced only while the user has not changed the value since entering.
    EnforceRangeIfNeeded();
    // Skipped between BeginValuePosting and EndValuePosting.
    if (!posting_) ReconcileTextWithList();
    // The inner edit shows or hides as the settings now ask.
    if (HandleAllocated()) PlaceInnerControl();
    // A hidden inner edit needs its painted copy refreshed, since the new settings can change the
    // transform.
    if (!ShowsInnerEdit()) RefreshDisplayText();
    inner_->Invalidate();
}

void TcxCustomTextEdit::BeginValuePosting() {
    TcxCustomEdit::BeginValuePosting();
    // The flag is set after the base begins posting and cleared before it ends, so it covers only
    // the editor's part of the posting.
    posting_ = true;
}

void TcxCustomTextEdit::EndValuePosting() {
    posting_ = false;
    TcxCustomEdit::EndValuePosting();
}

void TcxCustomTextEdit::EnforceRangeIfNeeded() {
    TcxCustomTextEditProperties* p = GetTextProperties();
    if (!IsChangedSinceEnter() && p->HoldsNumbers() && inner_ && p->HasValueRange()) EnforceRange();
}

void TcxCustomTextEdit::CommitDisplayText() {
    // Stores the displayed text as the edit value.
    StoreEditValue(Variant(ReadDisplayText()));
}

void TcxCustomTextEdit::ReconcileTextWithList() {
    if (!inner_) return;
    TcxCustomTextEditProperties* p = GetTextProperties();
    const TcxEditInputStyle style = p->GetInputStyle();
    // For styles without a list, the value is shown again unless the user has changed it since
    // entering.
    if (style != istListCompleted && style != istListOnly) {
        if (!IsChangedSinceEnter()) ShowEditValue();
        return;
    }
    // For list styles, the text is checked against the list only after an unvalidated change by
    // the user, or for an unbound standalone editor; otherwise the value is shown again.
    if (!((IsChangedSinceEnter() && !IsInputValidated()) || IsUnboundStandalone())) {
        ShowEditValue();
        return;
    }
    std::string text = inner_->GetText();
    if (p->CheckTextValue(text)) return;
    // A text that is no item any more is cleared.
    {
        PushModifiedFlags();
        TScopeGuard pop{[&] { PopModifiedFlags(); }};
        ShowDisplayValue(Variant(p->GetEmptyDisplayValue()));
    }
    // The cleared text becomes the edit value only when the user has not changed the value since
    // entering.
    if (!IsChangedSinceEnter()) CommitDisplayText();
}

} // namespace zorvy
