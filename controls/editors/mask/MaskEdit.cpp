// The masked editor's settings and control: compiling the mask into the edit's mode, values shown
// through the mask, and the keys, characters and pastes the mode handles.
// Sections: settings; the control; what the mode sees; keys.
#include "controls/editors/mask/MaskEdit.h"
#include "controls/editors/mask/RegExpr.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"
#include "platform/classlib/Menus.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"

namespace zorvy {

ZORVY_RESOURCESTRING(scxMaskEditInvalidEditValue, "The edit value is invalid");

// ---- settings ----

TcxCustomMaskEditProperties::TcxCustomMaskEditProperties(TPersistent* owner) : TcxCustomTextEditProperties(owner) {
    ValidateOnEnter = true;
}

TcxCustomMaskEditProperties::~TcxCustomMaskEditProperties() = default;

// Only another masked-edit properties object copies the mask settings; any other source goes to
// the text-edit base alone. The setters run between BeginChanges and EndChanges, so their Changed
// calls are grouped.
void TcxCustomMaskEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomMaskEditProperties*>(source);
    if (!other) {
        TcxCustomTextEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TcxCustomTextEditProperties::Assign(source);
    // The kind is copied before the mask because SetEditMask compiles through CreateMode, which
    // picks the mode class from maskKind_. A mask is therefore checked against the kind it was
    // written for.
    SetMaskKind(other->maskKind_);
    SetEditMask(other->GetEditMask()); // the mask in force there, also a data source's
    // The setter ORs in a char case other than ecNormal, so this may store true even when the
    // source's flag is false.
    SetCaseInsensitive(other->caseInsensitive_);
    SetIgnoreMaskBlank(other->ignoreMaskBlank_);
    SetAlwaysShowBlanksAndLiterals(other->alwaysShowBlanksAndLiterals_);
    EndChanges();
}

void TcxCustomMaskEditProperties::SetMaskKind(TcxEditMaskKind value) {
    if (maskKind_ == value) return;
    maskKind_ = value;
    Changed();
}

// A mask set here wins. Only when none is set and the kind is standard does the default values
// provider supply one. A regular-expression kind never takes the provider's mask, and with no
// provider the result is empty.
std::string TcxCustomMaskEditProperties::GetEditMask() const {
    if (editMask_.empty() && maskKind_ == emkStandard)
        if (IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider()) return provider->GetEditMask();
    return editMask_;
}

void TcxCustomMaskEditProperties::SetEditMask(const std::string& value) {
    // The comparison is with the mask in force, including the provider's. Storing a mask equal to
    // the provider's therefore stores it without compiling it or calling Changed.
    const bool changed = value != GetEditMask();
    // A mask that does not compile raises here and is not stored.
    if (changed && !IsMaskEmpty(value)) CreateMode()->CompileMask(value);
    // Stored whether or not it differs, so an explicit copy of the provider's mask replaces the
    // fallback.
    editMask_ = value;
    if (changed) Changed();
}

void TcxCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool value) {
    if (alwaysShowBlanksAndLiterals_ == value) return;
    alwaysShowBlanksAndLiterals_ = value;
    Changed();
}

void TcxCustomMaskEditProperties::SetCaseInsensitive(bool value) {
    // Changed runs even when the value is unchanged. Example: with ecUpperCase, passing false
    // still stores true.
    caseInsensitive_ = GetCharCase() != ecNormal || value;
    Changed();
}

void TcxCustomMaskEditProperties::SetCharCase(TEditCharCase value) {
    // Only a non-normal case turns case-insensitivity on. Going back to ecNormal leaves the flag
    // as it was.
    if (value != ecNormal) caseInsensitive_ = true;
    TcxCustomTextEditProperties::SetCharCase(value);
}

// The chosen class follows maskKind_: standard, regular expression, and any other kind gets the
// extended regular-expression mode.
std::unique_ptr<TcxMaskEditCustomMode> TcxCustomMaskEditProperties::CreateMode(TcxMaskEditModeEdit* edit) const {
    // Detached, the mode reads these settings; attached, its edit's.
    auto* properties = edit ? nullptr : const_cast<TcxCustomMaskEditProperties*>(this);
    switch (maskKind_) {
    case emkStandard:
        return std::make_unique<TcxMaskEditStandardMode>(edit, properties);
    case emkRegExpr:
        return std::make_unique<TcxMaskEditRegExprMode>(edit, properties);
    default:
        return std::make_unique<TcxMaskEditRegExprExMode>(edit, properties);
    }
}

std::unique_ptr<TcxMaskEditCustomMode> TcxCustomMaskEditProperties::CreateCompiledMode() const {
    const std::string mask = GetEditMask();
    // An empty mask gives no mode at all. Callers must handle null, and CompileMask may raise for
    // a bad mask.
    if (IsMaskEmpty(mask)) return nullptr;
    std::unique_ptr<TcxMaskEditCustomMode> mode = CreateMode();
    mode->CompileMask(mask);
    return mode;
}

void TcxCustomMaskEditProperties::Changed() {
    // The cached display mode was compiled from the old settings; dropping it makes ToDisplayValue
    // compile a fresh one.
    displayMode_.reset();
    TcxCustomTextEditProperties::Changed();
}

void TcxCustomMaskEditProperties::MaxLengthChanged() {
    // The guard lets the SetMaxLength(0) below reach the base without looping back into this
    // branch. With a mask, any requested length is turned back to 0.
    if (!HasMask() || maxLengthGuard_) {
        TcxCustomTextEditProperties::MaxLengthChanged();
        return;
    }
    maxLengthGuard_ = true;
    TScopeGuard clear{[&] { maxLengthGuard_ = false; }};
    BeginChanges();
    SetMaxLength(0);
    EndChanges(true);
}

// A lookup list is never used while a mask is set.
bool TcxCustomMaskEditProperties::UsesLookupList() const {
    return !HasMask() && TcxCustomTextEditProperties::UsesLookupList();
}

// With a mask every edit value passes here; the check against the mask happens in
// VerifyDisplayValue.
bool TcxCustomMaskEditProperties::IsValidEditValue(const Variant& value, bool isEditing) const {
    return HasMask() || TcxCustomTextEditProperties::IsValidEditValue(value, isEditing);
}

void TcxCustomMaskEditProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool isEditing) {
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // Outside editing, a display format from the provider takes priority over the mask.
    if (!HasMask() || (!isEditing && provider && provider->HasDisplayFormat(true))) {
        TcxCustomTextEditProperties::ToDisplayValue(value, displayValue, isEditing);
        return;
    }
    const std::string text = VarToStr(value);
    // The cached mode is rebuilt when the effective mask text differs from the one it compiled. A
    // provider's mask can change without Changed being called here.
    if (!displayMode_ || displayMode_->GetMaskText() != GetEditMask()) displayMode_ = CreateCompiledMode();
    if (!displayMode_) return;
    // While editing, or with AlwaysShowBlanksAndLiterals, the text is shown in the full template
    // with blanks and literals. Otherwise it gets the mode's display-text form.
    if (isEditing || alwaysShowBlanksAndLiterals_)
        displayValue = Variant(displayMode_->FormatWithMask(text, false));
    else
        displayValue = Variant(displayMode_->GetDisplayTextForMask(text, false));
}

void TcxCustomMaskEditProperties::VerifyDisplayValue(Variant& displayValue, std::string& errorText,
                                                     TcxCustomEdit* edit, bool& error) {
    // An error found earlier is kept. Only an edit that is a TcxCustomMaskEdit with a mode is
    // checked against its mask. The base check always runs afterwards.
    if (!error && HasMask()) {
        auto* maskEdit = dynamic_cast<TcxCustomMaskEdit*>(edit);
        TcxMaskEditCustomMode* mode = maskEdit ? maskEdit->GetMode() : nullptr;
        if (mode && !mode->IsTextValid(VarToStr(displayValue))) {
            error = true;
            errorText = ResolveResourceString(scxMaskEditInvalidEditValue);
        }
    }
    TcxCustomTextEditProperties::VerifyDisplayValue(displayValue, errorText, edit, error);
}

const TMetaClass* TcxCustomMaskEditProperties::GetEditControlClass() const {
    return TcxMaskEdit::StaticClass();
}

// The control is given this properties object's own class, so it creates properties of the same
// class.
TcxCustomEdit* TcxCustomMaskEditProperties::CreateEditControl(bool inplace) const {
    return new TcxMaskEdit(nullptr, inplace, ClassType());
}

// ---- the control ----

TcxCustomMaskEdit::TcxCustomMaskEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomTextEdit(owner, inplace, propertiesClass), mode_(GetMaskProperties()->CreateMode(this)) {
    // Fills the properties' empty text with the mode's empty template, or with an empty string
    // when there is no mask.
    StoreEmptyText();
    // A selection the edit did not make itself shows the one-character caret again; a handler the
    // text editor installed still runs first.
    GetInnerTextEdit()->OnSelChange = [this, textEditHandler = GetInnerTextEdit()->OnSelChange](TObject* sender) {
        if (textEditHandler) textEditHandler(sender);
        // selectionLock_ is raised by SetSelStartLocked and SetSelLengthLocked. The mode's own
        // caret moves therefore do not call RefreshMaskDisplay back into itself.
        if (!selectionLock_ && mode_) mode_->RefreshMaskDisplay();
    };
    ApplyPropertiesChange(GetEffectiveProperties());
}

TcxCustomMaskEdit::~TcxCustomMaskEdit() = default;

std::string TcxCustomMaskEdit::GetEmptyMaskText() const {
    return HasMask() && mode_ ? mode_->GetEmptyMaskText() : std::string();
}

void TcxCustomMaskEdit::StoreEmptyText() {
    GetMaskProperties()->SetEmptyText(GetEmptyMaskText());
}

void TcxCustomMaskEdit::ApplyPropertiesChange(TcxCustomEditProperties* properties) {
    // Without a mode only the base applies the change.
    if (!mode_) {
        TcxCustomTextEdit::ApplyPropertiesChange(properties);
        return;
    }
    TcxCustomMaskEditProperties* p = GetMaskProperties();
    const std::string mask = p->GetEditMask();
    // maskChanged compares against the text the current mode compiled, not the stored mask.
    const bool maskChanged = mask != mode_->GetMaskText();
    const bool kindChanged = mode_->ModeMaskKind() != p->GetMaskKind();
    if (kindChanged) {
        // Between the standard and the regular-expression kinds a mask means something else: it goes,
        // unless a new one came with the new kind.
        const bool wasStandard = mode_->ModeMaskKind() == emkStandard;
        // Switching between the two regular-expression kinds keeps the mask. Crossing to or from
        // the standard kind clears it, and mask (read before clearing) is put back only if it is
        // new.
        if (wasStandard != (p->GetMaskKind() == emkStandard)) {
            p->ClearStoredEditMask();
            if (maskChanged) p->SetStoredEditMaskQuietly(mask);
        }
        mode_ = p->CreateMode(this);
        // When the mask did not change, the compile further down is skipped, so the new mode is
        // compiled here. The mask is re-read because it may have just been cleared to the
        // provider's or to empty.
        if (!maskChanged && !IsMaskEmpty(p->GetEditMask())) mode_->CompileMask(p->GetEditMask());
        StoreEmptyText();
    }
    // The comparison uses the mode just created, so a fresh mode's case counts as a change.
    const bool caseChanged = p->GetCharCase() != mode_->GetCharCase();
    if (maskChanged) {
        if (p->GetMaxLength() != 0) {
            // Changed is suppressed so that zeroing the length does not start another round of
            // property changes.
            p->SuppressChanged(true);
            p->SetMaxLength(0);
            p->SuppressChanged(false);
        }
        mode_->CompileMask(mask);
        // Without a mask the one-character caret goes.
        if (IsMaskEmpty(mask) && HandleAllocated()) {
            const std::string text = GetText();
            const int start = GetSelectionStart();
            // Example: text "ab" with start 1 and length 1 is the one-character caret on "b", so
            // the length becomes 0. A user's wider selection is left alone.
            if (start < static_cast<int>(text.size()) && GetSelectionLength() == static_cast<int>(CharLengthAt(text, start)))
                SetSelLengthLocked(0);
        }
        StoreEmptyText();
    }
    if (caseChanged) {
        mode_->SetCharCase(p->GetCharCase());
        // Returning to ecNormal undoes the case forcing on the inner edit and resyncs the value
        // from the mask.
        if (p->GetCharCase() == ecNormal) {
            GetInnerTextEdit()->SetCharCase(ecNormal);
            if (HasMask()) mode_->SyncEditValue();
        }
    }
    // Hiding or showing the text keeps the selection.
    const bool echoChanged = p->GetEchoMode() != recordedEchoMode_ && HandleAllocated();
    // The selection is read before the base applies the echo mode and is written back afterwards.
    const int selStart = echoChanged ? GetInnerTextEdit()->GetSelStart() : 0;
    const int selLength = echoChanged ? GetInnerTextEdit()->GetSelLength() : 0;
    TcxCustomTextEdit::ApplyPropertiesChange(properties);
    if (echoChanged) {
        GetInnerTextEdit()->SetSelStart(selStart);
        GetInnerTextEdit()->SetSelLength(selLength);
    }
    // Recorded after the base applied it, so the next call detects only a further change.
    recordedEchoMode_ = p->GetEchoMode();
    // The mask sets the length; a length limit would cut the template.
    if (HasMask()) GetInnerTextEdit()->SetMaxLength(0);
    // The value is resynced after a new mask or kind. With a non-null value, the mode updates it
    // every time.
    if ((maskChanged || kindChanged) && HasMask()) mode_->SyncEditValue();
    if (HasMask() && !GetEditValue().IsNull()) mode_->UpdateEditValue();
    // Only a mode that is a TcxMaskEditRegExprMode gets the case-insensitivity setting on its
    // expression.
    if (auto* regExpr = dynamic_cast<TcxMaskEditRegExprMode*>(mode_.get()))
        regExpr->Expression().SetCaseInsensitive(p->GetCaseInsensitive());
    // valueText_ is recomputed because a new mask, kind or case can change the value form of the
    // same text.
    if (maskChanged || kindChanged || caseChanged) UpdateValueText();
}

void TcxCustomMaskEdit::ShowEditValue() {
    TcxCustomTextEdit::ShowEditValue();
    // The mode is told the text the base just showed, so its caret logic works on what is on
    // screen.
    if (mode_ && HasMask()) mode_->SetText(GetText());
}

std::string TcxCustomMaskEdit::TextToEditValue(const std::string& displayText) const {
    // Focused, the text shows the mask; unfocused it is already the value form, unless the blanks
    // and literals stay in sight of a mask that does not save its literals.
    auto* standard = dynamic_cast<TcxMaskEditStandardMode*>(mode_.get());
    // Example: an unfocused standard mode whose mask saves literals returns the text as it is.
    // Regular-expression modes and focused edits always go through GetDisplayTextForMask.
    if (IsFocused() || !standard ||
        (!standard->GetMask().GetSaveLiteralCharacters() && GetMaskProperties()->GetAlwaysShowBlanksAndLiterals()))
        return mode_->GetDisplayTextForMask(displayText, true);
    return displayText;
}

void TcxCustomMaskEdit::UpdateValueText() {
    // valueText_ holds the value form of the current text; AcceptText compares the stored edit
    // value with it.
    valueText_ = mode_ ? TextToEditValue(GetText()) : GetText();
}

void TcxCustomMaskEdit::ApplyDisplayValue(const Variant& value) {
    // While loading, the text is taken as it is; Loaded puts it through the mask once.
    if (!mode_ || !HasMask() || IsBeingLoaded()) {
        TcxCustomTextEdit::ApplyDisplayValue(value);
        return;
    }
    const std::string text = VarToStr(value);
    // The standard kind alone may drop the template when unfocused. The other kinds always show
    // the formatted text.
    const bool standard = mode_->ModeMaskKind() == emkStandard;
    const std::string shown = IsFocused() || !standard || GetMaskProperties()->GetAlwaysShowBlanksAndLiterals()
                                  ? mode_->FormatWithMask(text, true)
                                  : mode_->GetDisplayTextForMask(text, true);
    ShowDisplayValue(Variant(shown));
    // A value set by the program becomes the edit value at once and does not count as a
    // modification. For a user's change, AcceptText and ValueChangedByUser store it.
    if (!IsUserChange()) {
        StoreEditValue(Variant(TextToEditValue(shown)));
        SetEditModified(false);
    }
    // The text is read back from the inner edit, so the mode gets exactly what is displayed.
    mode_->SetText(GetText());
}

void TcxCustomMaskEdit::SetValueAsUser(const Variant& value) {
    TcxCustomTextEdit::SetValueAsUser(value);
}

bool TcxCustomMaskEdit::AcceptText(const std::string& text) {
    // With no mask this is the base's behaviour. With a mask, false means editing was refused and
    // nothing was written.
    if (!mode_ || !HasMask()) return TcxCustomTextEdit::AcceptText(text);
    // Refused editing writes nothing, and says so.
    if (IsUserChange() && !RequestEditing()) return false;
    SetValueAsUser(Variant(text));
    UpdateValueText();
    // Stored only when the value differs or is null. Example: valueText_ "12" with edit value "12"
    // writes nothing.
    if (VarToStr(GetEditValue()) != valueText_ || GetEditValue().IsNull()) StoreEditValue(Variant(valueText_));
    return true;
}

void TcxCustomMaskEdit::ValueChangedByUser() {
    // valueText_ is refreshed before the base runs.
    UpdateValueText();
    TcxCustomTextEdit::ValueChangedByUser();
}

void TcxCustomMaskEdit::ApplyTextAsDisplayValue() {
    ApplyDisplayValue(Variant(GetText()));
}

void TcxCustomMaskEdit::Loaded() {
    TcxCustomTextEdit::Loaded();
    // Change events are held for the one pass through the mask and released by the guard even if
    // it raises.
    HoldChangeEvents(true, false);
    TScopeGuard release{[&] { HoldChangeEvents(false, false); }};
    ApplyTextAsDisplayValue();
}

bool TcxCustomMaskEdit::PreviewInnerMessage(TMessage& m) {
    const bool press = m.Msg == WM_LBUTTONDOWN;
    const bool drag = m.Msg == WM_MOUSEMOVE && (m.WParam & MK_LBUTTON);
    // The flag makes any press or move that arrives during the nested WindowProc call go to the
    // base.
    if (!(press || drag) || previewingMouse_ || !mode_ || !HasMask())
        return TcxCustomTextEdit::PreviewInnerMessage(m);
    previewingMouse_ = true;
    TScopeGuard clear{[&] { previewingMouse_ = false; }};
    // Handling the message can destroy this control; the weak link is checked before any member is
    // touched.
    TWeakLink<TcxCustomMaskEdit> self(this);
    GetInnerTextEdit()->WindowProc(m); // the inner edit places the caret first
    if (!self) return true;
    // A drag extends the selection as Shift would.
    const bool shiftHeld = shiftHeld_;
    if (drag) shiftHeld_ = true;
    mode_->RefreshMaskDisplay();
    shiftHeld_ = shiftHeld;
    // true here means the base preview does not run for this message.
    return true;
}

void TcxCustomMaskEdit::ReplaceSelectedText(const std::string& text) {
    if (!mode_ || !HasMask()) {
        GetInnerTextEdit()->SetSelText(text);
        return;
    }
    // The length is counted in characters, not UTF-8 bytes. BeforePaste and AfterPaste bracket the
    // insertion so the mode can fit the pasted text into its template.
    mode_->SetClipboardTextLength(static_cast<int>(CharCount(text)));
    mode_->BeforePaste();
    GetInnerTextEdit()->SetSelText(text);
    mode_->AfterPaste();
}

void TcxCustomMaskEdit::PasteFromClipboard() {
    if (!mode_ || !HasMask()) {
        TcxCustomTextEdit::PasteFromClipboard();
        return;
    }
    const std::optional<std::string> clip = GetClipboardText();
    // Nothing is pasted when the clipboard holds no text. Only a focused edit asks permission to
    // edit.
    if (!clip || (IsFocused() && !RequestEditing())) return;
    // The guard ends the user change even if the replacement raises.
    BeginUserChange();
    TScopeGuard end{[&] { EndUserChange(); }};
    ReplaceSelectedText(*clip);
}

void TcxCustomMaskEdit::CutToClipboard() {
    if (!mode_ || !HasMask()) {
        TcxCustomTextEdit::CutToClipboard();
        return;
    }
    if (IsFocused() && !RequestEditing()) return;
    // The selection is copied before the mode decides anything, so it reaches the clipboard even
    // if the delete is refused.
    CopyToClipboard();
    BeginUserChange();
    TScopeGuard end{[&] { EndUserChange(); }};
    // When the mode allows the delete, a backspace (8) goes to the inner edit. keySending_ makes
    // this control's own key handling ignore it.
    if (mode_->ProcessDelete()) SendCharToSelf(8);
}

std::string TcxCustomMaskEdit::ReadInnerText() {
    // The value form of what is shown now, so a value the program set reads as well as a typed one.
    if (!mode_ || !HasMask()) return ReadDisplayText();
    return TextToEditValue(GetText());
}

void TcxCustomMaskEdit::Dispatch(TMessage& m) {
    // Only text queries are answered here, and only with a mask. Every other message takes the
    // base path.
    if ((m.Msg != WM_GETTEXT && m.Msg != WM_GETTEXTLENGTH) || !GetInnerTextEdit() || !mode_ || !HasMask()) {
        TcxCustomTextEdit::Dispatch(m);
        return;
    }
    std::string text = ReadInnerText();
    if (m.Msg == WM_GETTEXT) {
        // Cut on a character boundary, never inside a character.
        if (m.WParam > 0) {
            std::size_t fits = 0;
            // WParam is the buffer size including the terminator. Example: "aé" is 3 bytes and
            // WParam 3 leaves room for 2; "a" ends at 1, "é" would end at 3, so the text is cut to
            // "a".
            for (std::size_t next; fits < text.size() && (next = fits + CharLengthAt(text, fits)) <= m.WParam - 1;)
                fits = next;
            text.resize(fits);
        }
        // When nonzero, LParam is taken as a pointer to a std::string that receives the text.
        if (m.LParam) *reinterpret_cast<std::string*>(m.LParam) = text;
    }
    // The result is the length in bytes of the text as returned.
    m.Result = static_cast<LRESULT>(text.size());
}

void TcxCustomMaskEdit::ActivateInplace(char32_t key, TcxCustomEditData*& data) {
    if (!mode_ || !HasMask()) {
        TcxCustomTextEdit::ActivateInplace(key, data);
        return;
    }
    TcxCustomInnerTextEdit* inner = GetInnerTextEdit();
    const bool redrawSwitched = inner && inner->HandleAllocated();
    // Redraw is switched off only when the inner edit has a window. The guard turns it back on
    // only in that case, and only if the inner edit still exists.
    if (redrawSwitched) SendMessage(inner->GetHandle(), WM_SETREDRAW, 0, 0);
    TWeakLink<TcxCustomInnerTextEdit> innerLink(inner);
    TScopeGuard redraw{[&] {
        TcxCustomInnerTextEdit* edit = innerLink.Get();
        if (!redrawSwitched || !edit || !edit->HandleAllocated()) return;
        SendMessage(edit->GetHandle(), WM_SETREDRAW, 1, 0);
        edit->Invalidate();
    }};
    TWeakLink<TcxCustomMaskEdit> self(this);
    AttachEditData(data);
    // The activating key is forwarded only if attaching the data left this control alive, the key
    // is nonzero and it is one to forward.
    if (self && key != 0 && ForwardsActivationKey(key) && HandleAllocated()) SendMessage(handle_, WM_CHAR, key, 0);
}

void TcxCustomMaskEdit::DoEnter() {
    // The mode is prepared before the base's enter handling, which selects everything when
    // AutoSelect is set.
    if (mode_ && HasMask() && GetMaskProperties()->GetAutoSelect()) mode_->PrepareForSelectAll();
    TcxCustomTextEdit::DoEnter();
}

void TcxCustomMaskEdit::DblClick() {
    // A double-click prepares the mode the same way before the base selects.
    if (mode_ && HasMask()) mode_->PrepareForSelectAll();
    TcxCustomTextEdit::DblClick();
}

void TcxCustomMaskEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Keys this control sends to itself do not fire its key events. KeyPress and KeyUp below
    // follow the same rule.
    if (!keySending_) TcxCustomTextEdit::KeyDown(key, shift);
}

void TcxCustomMaskEdit::KeyPress(char32_t& key) {
    if (!keySending_) TcxCustomTextEdit::KeyPress(key);
}

void TcxCustomMaskEdit::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (!keySending_) TcxCustomTextEdit::KeyUp(key, shift);
}

// ---- what the mode sees ----

bool TcxCustomMaskEdit::HandleAllocated() const {
    // False when there is no inner edit, so callers may ask before one exists.
    return GetInnerTextEdit() && GetInnerTextEdit()->HandleAllocated();
}

int TcxCustomMaskEdit::GetSelectionStart() const {
    return GetInnerTextEdit()->GetSelStart();
}

int TcxCustomMaskEdit::GetSelectionLength() const {
    return GetInnerTextEdit()->GetSelLength();
}

void TcxCustomMaskEdit::SetSelStartLocked(int start) {
    // The lock keeps the OnSelChange handler from refreshing the mask display while the mode moves
    // the caret. SetSelLengthLocked uses it the same way.
    selectionLock_ = true;
    GetInnerTextEdit()->SetSelStart(start);
    selectionLock_ = false;
}

void TcxCustomMaskEdit::SetSelLengthLocked(int length) {
    selectionLock_ = true;
    GetInnerTextEdit()->SetSelLength(length);
    selectionLock_ = false;
}

void TcxCustomMaskEdit::ShowText(const std::string& text) {
    GetInnerTextEdit()->SetText(text);
}

void TcxCustomMaskEdit::SendKeyToSelf(uint16_t key) {
    // While set, ProcessEditKeyDown, ProcessEditKeyPress and the key events let the message reach
    // the inner edit's own handling.
    keySending_ = true;
    TScopeGuard clearKeySending{[&] { keySending_ = false; }};
    SendMessage(GetInnerTextEdit()->GetHandle(), WM_KEYDOWN, key, 0);
}

void TcxCustomMaskEdit::SendCharToSelf(char32_t ch) {
    keySending_ = true;
    TScopeGuard clear{[&] { keySending_ = false; }};
    SendMessage(GetInnerTextEdit()->GetHandle(), WM_CHAR, ch, 0);
}

// ---- keys ----

void TcxCustomMaskEdit::ProcessEditKeyDown(std::uint16_t& key, TShiftState shift) {
    if (keySending_) return; // our own key goes to the inner edit untouched
    TcxCustomMaskEditProperties* p = GetMaskProperties();
    // The click key counts only when there is a default button.
    const bool clickKey = p->ClickKey != 0 && ShortCut(key, shift) == p->ClickKey && DefaultButtonIndex() >= 0;
    // Without a mask, and for the clear and click keys, the base handles the key.
    if (!HasMask() || (p->ClearKey != 0 && ShortCut(key, shift) == p->ClearKey) || clickKey) {
        TcxCustomTextEdit::ProcessEditKeyDown(key, shift);
        return;
    }
    // A key that may not be processed still fires the key event, then is consumed.
    if (!MayProcessKey(key, shift)) {
        FireKeyEvent(key, shift);
        key = 0;
        return;
    }
    if (key == VK_TAB) {
        TcxCustomTextEdit::ProcessEditKeyDown(key, shift);
        return;
    }
    // The Shift state of this key is kept for the mode to read.
    shiftHeld_ = (shift & ssShift) != 0;
    const bool ctrl = (shift & ssCtrl) != 0;
    auto swallowUnless = [&key](bool passes) {
        if (!passes) key = 0;
    };
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        // Up and Down fire the key event and are consumed unless a popup is open. An open popup
        // receives them through the base.
        if (!HasOpenPopup()) {
            FireKeyEvent(key, shift);
            key = 0;
        }
        break;
    case VK_LEFT:
        if (ctrl) {
            // The inner edit first moves to the start; then the mode's ProcessHome decides whether
            // the original Ctrl+Left continues.
            SendKeyToSelf(VK_HOME);
            swallowUnless(mode_->ProcessHome());
        } else {
            // Read before ProcessLeft moves the caret. A refused Left fires the key event only
            // when the caret was already at the start.
            const bool atStart = mode_->IsCaretAtStart();
            if (!mode_->ProcessLeft()) {
                if (atStart) FireKeyEvent(key, shift);
                key = 0;
            }
        }
        break;
    case VK_RIGHT:
        if (ctrl) {
            SendKeyToSelf(VK_END);
            swallowUnless(mode_->ProcessEnd());
        } else {
            // Right mirrors Left: a refused key fires the event only when the caret was already at
            // the end.
            const bool atEnd = mode_->IsCaretAtEnd();
            if (!mode_->ProcessRight()) {
                if (atEnd) FireKeyEvent(key, shift);
                key = 0;
            }
        }
        break;
    case VK_DELETE:
        // Without Shift, Delete is the mode's delete. Shift+Delete with no selection acts as a
        // backspace; with a selection it passes on to the base.
        if (!shiftHeld_)
            swallowUnless(mode_->ProcessDelete());
        else if (GetSelectionLength() == 0)
            swallowUnless(mode_->ProcessBackspace());
        break;
    case VK_HOME: swallowUnless(mode_->ProcessHome()); break;
    case VK_END: swallowUnless(mode_->ProcessEnd()); break;
    default: break;
    }
    // Any key not consumed above reaches the base.
    if (key != 0) TcxCustomTextEdit::ProcessEditKeyDown(key, shift);
}

void TcxCustomMaskEdit::ProcessEditKeyPress(char32_t& ch) {
    if (keySending_) return;
    if (!HasMask()) {
        TcxCustomTextEdit::ProcessEditKeyPress(ch);
        return;
    }
    // Tab (9) and Escape (27) are consumed under a mask, as is anything FilterKeyPress rejects.
    if (ch == 9 || ch == 27 || !FilterKeyPress(ch)) {
        ch = 0;
        return;
    }
    // Enter keeps its code and skips both the mode and the base.
    if (ch == 13) return;
    // The control codes 3, 22 and 24 (Ctrl+C, Ctrl+V, Ctrl+X) go to the base for clipboard
    // handling.
    if (ch == 3 || ch == 22 || ch == 24) {
        TcxCustomTextEdit::ProcessEditKeyPress(ch);
        return;
    }
    bool passes = false;
    if (ch == 8) {
        passes = mode_->ProcessBackspace();
    } else {
        // A code point above 0xFFFF becomes a surrogate pair. Example: U+1F600 gives 0xF600, so
        // 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        std::string character = Utf16ToUtf8(ch <= 0xFFFF ? std::u16string(1, static_cast<char16_t>(ch))
                                                          : std::u16string{static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)),
                                                                           static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF))});
        // The letter case the edit gives the character, which the mask keeps.
        if (GetMaskProperties()->GetCharCase() == ecUpperCase) character = AnsiUpperCase(character);
        if (GetMaskProperties()->GetCharCase() == ecLowerCase) character = AnsiLowerCase(character);
        // The case the edit forces comes first, so the mode tests the character in the form it
        // will be inserted.
        passes = mode_->ProcessChar(character);
        // The mode may give the character another case (a case-insensitive expression's own): the
        // inner edit inserts it as the mode has it.
        if (const std::u32string given = RegExprChars(character); passes && given.size() == 1) ch = given[0];
    }
    // A refused character is zeroed, so the inner edit inserts nothing.
    if (!passes) ch = 0;
}

} // namespace zorvy
