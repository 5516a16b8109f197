// Sections: TcxEditDataBinding; TcxEditChangeEventsCatcher; construction; repository items; flags; storing;
//   notifications; permission; validation and posting; entering, leaving, reverting.
#include "controls/editors/framework/Edit.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/framework/EditResources.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"

namespace zorvy {

// ---- TcxEditDataBinding ----

TcxEditDataBinding::TcxEditDataBinding(TcxCustomEdit* edit) : edit_(edit) {}

TcxEditDataBinding::~TcxEditDataBinding() = default;

// The notice goes to the effective properties, so with a repository item assigned, its shared
// settings change rather than the editor's own.
void TcxEditDataBinding::DefaultValuesChanged() {
    edit_->GetEffectiveProperties()->Changed();
}

// The base binding has no source, so the display value is the editor's current text wrapped as a
// string Variant.
Variant TcxEditDataBinding::GetDisplayValue() {
    return Variant(edit_->ReadDisplayText());
}

// For the binding, "modified" means changed since entering, not the editor's broader modified
// flag. RequestEditing, MayProcessKey and FilterKeyPress use this to skip asking permission again
// once a change is under way.
bool TcxEditDataBinding::IsModified() {
    return edit_->IsChangedSinceEnter();
}

Variant TcxEditDataBinding::GetStoredValue() {
    return edit_->GetEditValue();
}

void TcxEditDataBinding::Reset() {
    edit_->RevertValue();
}

void TcxEditDataBinding::SetDisplayValue(const Variant& value) {
    edit_->ShowDisplayValue(value);
}

// The value counts as committed at design time, or when nothing has changed since the editor was
// entered.
bool TcxEditDataBinding::IsValueCommitted() {
    return edit_->HasState(csDesigning) || !edit_->IsChangedSinceEnter();
}

void TcxEditDataBinding::UpdateDisplayValue() {
    edit_->ShowEditValue();
}

// ---- TcxEditChangeEventsCatcher ----

void TcxEditChangeEventsCatcher::Hold(bool lock, bool fireOnRelease) {
    // The lock is counted. Only the first lock clears the pending flags, so nested holds keep what
    // earlier steps collected. A release with no lock held is ignored. Only the outermost release
    // fires, and only with fireOnRelease and outside loading or destruction. OnChange fires before
    // OnEditValueChanged, and each flag is cleared before its handler runs, so a re-entrant change
    // can set it again. Pending flags left by a release without firing are dropped at the next
    // first lock.
    if (lock) {
        if (lockCount_ == 0) ChangePending = EditValueChangePending = false;
        ++lockCount_;
        return;
    }
    if (lockCount_ <= 0) return;
    if (--lockCount_ > 0 || !fireOnRelease || edit_->IsLoadingOrDestroying()) return;
    if (ChangePending && edit_->HasChangeHandler()) {
        ChangePending = false;
        edit_->FireChange();
    }
    if (EditValueChangePending && edit_->HasEditValueChangedHandler()) {
        EditValueChangePending = false;
        edit_->FireEditValueChanged();
    }
}

// ---- construction ----

TcxCustomEdit::TcxCustomEdit(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxContainer(owner), inplace_(inplace) {
    // The properties are made from the given class with the editor as owner, and the editor's
    // unique_ptr owns them.
    properties_.reset(CreateInstance<TcxCustomEditProperties>(propertiesClass, this));
    // The container made its styles and view info before the properties existed.
    RecreateStylesAndViewInfo();
    InitializeParentColor();
    {
        // The view data lives only for this block; it is used just to put its content margins into
        // the in-place parameters.
        std::unique_ptr<TcxCustomEditViewData> viewData(CreateEditViewData());
        viewData->ApplyContentMargins(inplaceParams_);
    }
    // The provider is made only after the binding is fully built, so a derived binding's override
    // of the virtual CreateDefaultValuesProvider is the one that runs.
    dataBinding_ = std::make_unique<TcxEditDataBinding>(this);
    dataBinding_->provider_.reset(dataBinding_->CreateDefaultValuesProvider());
    InstallPropertiesHandler();
    // Only a stand-alone editor hands its data defaults to its own properties; auto-size likewise
    // starts on only for stand-alone editors.
    if (!inplace_) properties_->AttachDefaultValuesProvider(dataBinding_->GetProviderInterface());
    autoSize_ = !inplace_;
    // In place every key belongs to the editor or its grid; a kind with an inner edit leaves Tab to it.
    if (inplace_) SetWantedKeys(wkAllKeys | wkArrowKeys | wkTabKey);
}

// The editor leaves the repository item's listeners and clears the properties' change handler
// before the owned properties are destroyed, so no change notice reaches the editor while it is
// torn down.
TcxCustomEdit::~TcxCustomEdit() {
    if (repositoryItem_) repositoryItem_->RemoveListener(this);
    repositoryItem_ = nullptr;
    properties_->OnPropertiesChanged = nullptr;
    if (!inplace_) properties_->AttachDefaultValuesProvider(nullptr);
    innerEdit_ = nullptr;
    SetInnerControl(nullptr);
}

void TcxCustomEdit::SetParent(TWinControl* parent) {
    // Only the first non-null parent does this; parentPending_ is never set again.
    if (parentPending_ && parent) {
        parentPending_ = false;
        dataBinding_->Relink();
        ApplyPropertiesChange(properties_.get());
        dataBinding_->UpdateDisplayValue();
    }
    TcxContainer::SetParent(parent);
}

void TcxCustomEdit::Loaded() {
    TcxContainer::Loaded();
    // Change events are held without firing on release, so changes made while the settings are
    // applied after loading are dropped. The guard releases the load lock and then the hold, even
    // when a step throws.
    HoldChangeEvents(true, false);
    CountLoadLock(true);
    TScopeGuard release{[&] {
        CountLoadLock(false);
        HoldChangeEvents(false, false);
    }};
    dataBinding_->Relink();
    RefreshMouseState(false);
    // SetRepositoryItem installs no handler while loading, so without an item it is installed
    // here.
    if (!repositoryItem_) InstallPropertiesHandler();
    ApplyPropertiesChange(GetEffectiveProperties());
    GetViewInfo()->Shadow = false;
    HandleStyleChange(GetStyle());
}

void TcxCustomEdit::SetName(const std::string& name) {
    TcxContainer::SetName(name);
    dataBinding_->Relink();
}

void TcxCustomEdit::Notification(TComponent* component, TOperation operation) {
    TcxContainer::Notification(component, operation);
    // Removing the assigned repository item detaches it the normal way, which restores the
    // editor's own settings.
    if (operation == opRemove && repositoryItem_ && component == repositoryItem_) SetRepositoryItem(nullptr);
}

void TcxCustomEdit::GetTabOrderList(std::vector<TWinControl*>& list) const {
    TcxContainer::GetTabOrderList(list);
    // A visible in-place editor stands in its grid's place.
    if (inplace_ && GetVisible()) std::erase(list, GetParent());
}

// The old provider is detached before the old binding, which owns it, is destroyed. With a
// repository item, the new provider is not attached here; GetEffectiveProperties attaches it to
// the item's shared settings.
void TcxCustomEdit::ReplaceDataBinding(std::unique_ptr<TcxEditDataBinding> binding) {
    if (!inplace_) properties_->AttachDefaultValuesProvider(nullptr);
    dataBinding_ = std::move(binding);
    dataBinding_->provider_.reset(dataBinding_->CreateDefaultValuesProvider());
    if (!inplace_ && !repositoryItem_) properties_->AttachDefaultValuesProvider(dataBinding_->GetProviderInterface());
}

void TcxCustomEdit::InstallPropertiesHandler() {
    properties_->OnPropertiesChanged = [this](TObject* sender) {
        ApplyPropertiesChange(static_cast<TcxCustomEditProperties*>(sender));
    };
}

// ---- repository items ----

TcxCustomEditProperties* TcxCustomEdit::GetEffectiveProperties() const {
    if (!repositoryItem_) return properties_.get();
    // Data defaults reach the shared settings too.
    TcxCustomEditProperties* shared = repositoryItem_->GetProperties();
    // The provider is attached with change notices suppressed. Suppression is lifted again on
    // every call, even when nothing was attached.
    if (!inplace_ && shared->GetDefaultValuesProvider() != dataBinding_->GetProviderInterface())
        shared->SuppressChanged(true)->AttachDefaultValuesProvider(dataBinding_->GetProviderInterface());
    shared->SuppressChanged(false);
    return shared;
}

bool TcxCustomEdit::AcceptsRepositoryItem(TcxEditRepositoryItem* item) const {
    // A null item is always accepted, meaning detach. Otherwise the item's properties class must
    // be the editor's own properties class or derive from it.
    return !item || item->GetPropertiesClass()->InheritsFrom(properties_->ClassType());
}

void TcxCustomEdit::SetRepositoryItem(TcxEditRepositoryItem* item) {
    // Assigning the current item again does nothing. An unacceptable item throws before any state
    // changes.
    if (item == repositoryItem_) return;
    if (!AcceptsRepositoryItem(item)) throw EcxEditError(ResolveResourceString(scxEditRepositoryItemNotAcceptable));
    RepositoryItemChanging();
    if (repositoryItem_) repositoryItem_->RemoveListener(this);
    repositoryItem_ = item;
    if (item) {
        // While an item is assigned, the own properties lose their provider and change handler.
        // From then on, ItemPropertiesChanged alone applies settings changes.
        item->AddListener(this);
        properties_->AttachDefaultValuesProvider(nullptr);
        properties_->OnPropertiesChanged = nullptr;
        if (!IsLoadingOrDestroying()) ApplyPropertiesChange(item->GetProperties());
    } else {
        if (!IsLoadingOrDestroying()) InstallPropertiesHandler();
        if (!inplace_) properties_->AttachDefaultValuesProvider(dataBinding_->GetProviderInterface());
        ApplyPropertiesChange(properties_.get());
    }
    RepositoryItemChanged();
}

void TcxCustomEdit::ItemRemoved(TcxEditRepositoryItem* item) {
    // Only forgets the item; no handler or provider is reinstalled here.
    if (item == repositoryItem_) repositoryItem_ = nullptr;
}

void TcxCustomEdit::ItemPropertiesChanged(TcxEditRepositoryItem* item) {
    if (!IsLoadingOrDestroying()) ApplyPropertiesChange(item->GetProperties());
}

bool TcxCustomEdit::HasChangeHandler() const {
    // A handler in either the own settings or the repository item's settings counts; the same
    // holds for the two checks below.
    return properties_->OnChange || (repositoryItem_ && repositoryItem_->GetProperties()->OnChange);
}

bool TcxCustomEdit::HasEditValueChangedHandler() const {
    return properties_->OnEditValueChanged || (repositoryItem_ && repositoryItem_->GetProperties()->OnEditValueChanged);
}

bool TcxCustomEdit::HasValidateHandler() const {
    return properties_->OnValidate || (repositoryItem_ && repositoryItem_->GetProperties()->OnValidate);
}

TcxCustomEditStyle* TcxCustomEdit::GetEffectiveStyle() {
    return static_cast<TcxCustomEditStyle*>(CurrentStateStyle());
}

TcxContainerStyleClass TcxCustomEdit::GetStyleClass() const {
    return TcxEditStyle::Class();
}

TcxContainerViewInfoClass TcxCustomEdit::GetViewInfoClass() const {
    // Properties can still be missing here, because the container asks for its view info before
    // the constructor makes them; the base view info class is then used.
    const TMetaClass* viewInfoClass =
        properties_ ? properties_->GetViewInfoClass() : TcxCustomEditViewInfo::StaticClass();
    return [viewInfoClass] { return CreateInstance<TcxCustomEditViewInfo>(viewInfoClass); };
}

void TcxCustomEdit::SetInnerEdit(IcxCustomInnerEdit* innerEdit) {
    // A null inner edit only clears the pointer and returns; the inner control itself is left in
    // place.
    innerEdit_ = innerEdit;
    if (!innerEdit) return;
    innerEdit->SetContainer(this);
    // Only kinds with text content forward the inner edit's changes as user changes; other kinds
    // report their changes through StoreEditValue.
    if (GetEffectiveProperties()->HasTextContent()) innerEdit->SetOnChange([this](TObject*) { ValueChangedByUser(); });
    // The editor's own hint settings govern the inner control's.
    innerEdit->GetControl()->SetParentShowHint(false);
    SetInnerControl(innerEdit->GetControl());
}

// ---- flags ----

void TcxCustomEdit::SetEditModified(bool value) {
    modified_ = value;
    // Clearing modified also clears changed-since-enter, and setting changed-since-enter sets
    // modified and drops validation. Through these two setters, changed-since-enter implies
    // modified.
    if (!value) changedSinceEnter_ = false;
}

void TcxCustomEdit::SetChangedSinceEnter(bool value) {
    changedSinceEnter_ = value;
    if (value) {
        inputValidated_ = false;
        modified_ = true;
    }
}

void TcxCustomEdit::PushModifiedFlags() {
    savedModifiedFlags_.emplace_back(modified_, changedSinceEnter_);
}

void TcxCustomEdit::PopModifiedFlags() {
    // Popping an empty stack does nothing. Callers pair each push with a pop, mostly through a
    // scope guard.
    if (savedModifiedFlags_.empty()) return;
    std::tie(modified_, changedSinceEnter_) = savedModifiedFlags_.back();
    savedModifiedFlags_.pop_back();
}

// ---- storing ----

void TcxCustomEdit::SetEditValue(const Variant& value) {
    // The value lock is held while OnEditing runs, so a value set from that handler is ignored.
    // The load lock keeps StartModifying from firing Click for a value set by program.
    if (valueLockCount_ > 0) return;
    CountLoadLock(true);
    TScopeGuard release{[&] { CountLoadLock(false); }};
    if (!userChange_ || RequestEditing()) StoreEditValue(value);
}

void TcxCustomEdit::SetValueAsUser(const Variant& value) {
    // Same as SetEditValue, but without the load lock, so a change started here may fire Click.
    if (valueLockCount_ > 0) return;
    if (!userChange_ || RequestEditing()) StoreEditValue(value);
}

void TcxCustomEdit::StoreEditValue(const Variant& value) {
    // Once the editor is changed since entering, RequestEditing returns true at once, so this
    // second check costs nothing after the first permission.
    if (userChange_ && !RequestEditing()) return;
    TcxCustomEditProperties* p = GetEffectiveProperties();
    // A change is reported only for kinds that compare values. A different variant type counts as
    // a change even when the values would compare equal, for example the integer 1 and the string
    // "1".
    const bool changed = p->ComparesValueOnChange() &&
                         (value.VarType() != editValue_.VarType() || !VariantsEqualStrict(value, editValue_));
    editValue_ = value;
    ShowEditValue();
    // A store made by the user marks the editor changed since entering; a store made by program
    // clears both flags.
    if (userChange_)
        SetChangedSinceEnter(true);
    else
        SetEditModified(false);
    if (changed) {
        NotifyEditValueChanged();
        // Text kinds get OnChange from their inner edit, so here only other kinds fire it.
        if (!p->HasTextContent()) NotifyChanged();
    }
}

void TcxCustomEdit::StoreDisplayValue(const Variant& value) {
    PushModifiedFlags();
    // Applying the display value may touch the flags; they are restored afterwards, also when it
    // throws.
    TScopeGuard pop{[&] { PopModifiedFlags(); }};
    ApplyDisplayValue(value);
}

// ---- notifications ----

void TcxCustomEdit::FireChange() {
    // The own handler may free the editor, so the repository item's handler runs only if the weak
    // link is still alive. FireValidate and FireClosePopup follow the same order.
    TWeakLink<TcxCustomEdit> self(this);
    if (properties_->OnChange) properties_->OnChange(this);
    if (self && repositoryItem_ && repositoryItem_->GetProperties()->OnChange)
        repositoryItem_->GetProperties()->OnChange(this);
}

void TcxCustomEdit::FireEditValueChanged() {
    TWeakLink<TcxCustomEdit> self(this);
    if (properties_->OnEditValueChanged) properties_->OnEditValueChanged(this);
    if (self && repositoryItem_ && repositoryItem_->GetProperties()->OnEditValueChanged)
        repositoryItem_->GetProperties()->OnEditValueChanged(this);
}

// The grid's handlers test the modified flag before they write the value: while they run in place the
// editor reads as modified, and its own flags come back afterwards, also when a handler throws.
void TcxCustomEdit::FireAsModified(void (TcxCustomEdit::*fire)()) {
    PushModifiedFlags();
    modified_ = changedSinceEnter_ = true;
    TScopeGuard pop{[&] { PopModifiedFlags(); }};
    (this->*fire)();
}

void TcxCustomEdit::NotifyChanged() {
    if (IsLoadingOrDestroying()) return;
    TcxCustomEditProperties* p = GetEffectiveProperties();
    // While events are held, the change is only marked pending. In place, the handler sees the
    // editor as modified.
    if (HasChangeHandler()) {
        if (catcher_.IsHolding()) {
            catcher_.ChangePending = true;
        } else if (inplace_) {
            FireAsModified(&TcxCustomEdit::FireChange);
        } else {
            FireChange();
        }
    }
    // A kind with neither text content nor value comparison reports a value change together with
    // every change.
    if (!p->HasTextContent() && !p->ComparesValueOnChange()) NotifyEditValueChanged();
}

void TcxCustomEdit::NotifyEditValueChanged() {
    if (IsLoadingOrDestroying() || !HasEditValueChangedHandler()) return;
    if (catcher_.IsHolding()) {
        catcher_.EditValueChangePending = true;
    } else if (inplace_) {
        FireAsModified(&TcxCustomEdit::FireEditValueChanged);
    } else {
        FireEditValueChanged();
    }
}

void TcxCustomEdit::ValueChangedByUser() {
    // A change made while unfocused is reported to the binding instead of setting the editor's
    // flag.
    if (IsFocused())
        SetChangedSinceEnter(true);
    else
        dataBinding_->NoteValueChange();
    NotifyChanged();
}

// ---- permission ----

bool TcxCustomEdit::IsValueChangeAllowed() {
    TcxCustomEditProperties* p = GetEffectiveProperties();
    // In place, the properties alone decide. Stand-alone, an explicitly assigned ReadOnly wins;
    // otherwise the provider must allow both modifying and entering edit mode.
    if (inplace_) return p->CanModify();
    if (p->GetAssignedValues()->GetReadOnly()) return !p->GetReadOnly();
    IcxEditDefaultValuesProvider* provider = dataBinding_->GetProviderInterface();
    return provider->CanModifyValue() && provider->CanEnterEditMode();
}

bool TcxCustomEdit::RequestEditing() {
    // If the editor has already changed since entering, permission was given before, so it is not
    // asked again.
    if (!CanEditNow()) return false;
    if (dataBinding_->IsModified()) return true;
    requestingEdit_ = true;
    TScopeGuard clear{[&] { requestingEdit_ = false; }};
    bool allowed = IsValueChangeAllowed();
    CountValueLock(true);
    TScopeGuard release{[&] { CountValueLock(false); }};
    // OnEditing runs only when the change is allowed, and may veto it. Values it sets are ignored
    // under the value lock. A stand-alone editor must then also get the binding into edit mode.
    if (allowed && OnEditing) OnEditing(this, allowed);
    if (!inplace_ && allowed) allowed = dataBinding_->SetEditMode();
    return allowed;
}

bool TcxCustomEdit::IsCharAccepted(char32_t ch) {
    IcxEditDefaultValuesProvider* provider = GetEffectiveProperties()->GetDefaultValuesProvider();
    // Without a provider, every character is accepted.
    return !provider || provider->AcceptsChar(ch) || provider->HasTextSetter();
}

bool TcxCustomEdit::MayProcessKey(std::uint16_t key, TShiftState shift) {
    return dataBinding_->IsModified() || !IsEditingKey(key, shift) || RequestEditing();
}

bool TcxCustomEdit::FilterKeyPress(char32_t& ch) {
    // Control characters below 32 skip the accept test. A rejected printable character beeps and
    // is cleared; an editing character on an unchanged editor needs permission first, and a
    // refusal clears it.
    if (ch >= 32 && !IsCharAccepted(ch)) {
        ch = 0;
        MessageBeep(0);
    } else if (!dataBinding_->IsModified() && IsEditingChar(ch) && !RequestEditing()) {
        ch = 0;
    }
    return ch != 0;
}

bool TcxCustomEdit::IsReadOnlyNow() {
    return GetEffectiveProperties()->GetReadOnly() || !dataBinding_->SourceHasData();
}

bool TcxCustomEdit::IsFieldBound() const {
    return dataBinding_->GetProviderInterface()->IsFieldBound();
}

bool TcxCustomEdit::HasPendingInput() {
    // There is never pending input at design time.
    return !HasState(csDesigning) && dataBinding_->HasPendingChange();
}

// ---- validation and posting ----

bool TcxCustomEdit::ValidateInput(bool raiseError) {
    // Nothing is checked without a change since entering, or after a check passed. For example, a
    // second exit after valid input returns true at once, until SetChangedSinceEnter(true) or
    // ApplyPropertiesChange clears inputValidated_.
    if (!changedSinceEnter_ || inputValidated_) return true;
    validating_ = true;
    TScopeGuard clear{[&] { validating_ = false; }};
    Variant displayValue(ReadDisplayText());
    std::string errorText;
    bool error = false;
    TcxCustomEditProperties* p = GetEffectiveProperties();
    // The verification may correct displayValue and fill errorText; the corrected value is what
    // gets shown or stored.
    if (p->SupportsValidation()) p->VerifyDisplayValue(displayValue, errorText, this, error);
    if (error) {
        // Whatever happens, the editor shows the (perhaps corrected) text, selected.
        TScopeGuard show{[&] {
            if (ReadDisplayText() != VarToStr(displayValue)) ShowDisplayValue(displayValue);
            if (GetVisible()) {
                SelectAllText();
                if (!ShowsInnerEdit()) RefreshDisplayText();
            }
        }};
        if (raiseError) {
            ReportInvalidInput(errorText);
            // ProcessMessages is reached only when ReportInvalidInput did not throw, which happens
            // when errorText is empty.
            Application->ProcessMessages();
        }
        return false;
    }
    // Validation runs before permission is asked, so invalid input is reported even when the
    // change would be refused.
    if (userChange_ && !RequestEditing()) {
        // Refused: nothing is stored, and the editor shows the stored value again.
        ShowEditValue();
        return false;
    }
    StoreDisplayValue(displayValue);
    // A stand-alone editor checked while it is not focused has nothing left to track since
    // entering.
    if (!inplace_ && !IsFocused()) SetChangedSinceEnter(false);
    inputValidated_ = true;
    return true;
}

void TcxCustomEdit::ReportInvalidInput(const std::string& errorText) {
    // An editor that cannot take the focus still has invalid input: it stays unvalidated.
    if (CanFocus() && GetVisible()) {
        if (!IsFocused()) {
            // focusing_ makes FinishOnExit ignore the exit caused by moving the focus here.
            focusing_ = true;
            TScopeGuard clear{[&] { focusing_ = false; }};
            if (GetInnerControl())
                GetInnerControl()->SetFocus();
            else
                SetFocus();
        }
        SelectAllText();
    }
    if (GetEffectiveProperties()->BeepOnError) MessageBeep(0);
    // With an empty text, the editor only focuses, selects and beeps; it does not throw.
    if (!errorText.empty()) throw EcxEditValidationError(errorText);
}

void TcxCustomEdit::FireInplacePost() {
    if (ContainerPostHandler) ContainerPostHandler(this);
}

void TcxCustomEdit::PostEditValue(bool validateFirst) {
    if (validateFirst) {
        // Validation runs with the user-change flag off, so it stores without asking permission.
        // The flag is restored afterwards, also on error.
        const bool saved = userChange_;
        userChange_ = false;
        TScopeGuard restore{[&] { userChange_ = saved; }};
        if (!ValidateInput(true)) return;
    }
    BeginValuePosting();
    try {
        // The guard ends the posting when the try block is left, so on failure EndValuePosting
        // runs before the catch reports the error.
        TScopeGuard endValuePosting{[&] { EndValuePosting(); }}; // ended before a failure is reported
        if (inplace_) {
            FireInplacePost();
            SetEditModified(false);
        } else {
            dataBinding_->StoreValue(GetEditValue());
        }
    } catch (...) {
        // Only on failure. Both kinds report and pass the error on: an in-place editor keeps the
        // user's text and stays modified, and the error is shown rather than lost.
        ReportInvalidInput({});
        throw;
    }
}

// ---- entering, leaving, reverting ----

void TcxCustomEdit::EnterEditor() {
    // Flags changed by OnEnter are put back, and changed-since-enter then starts cleared, so
    // nothing done on entry counts as a user change.
    PushModifiedFlags();
    TScopeGuard finish{[&] {
        PopModifiedFlags();
        changedSinceEnter_ = false;
    }};
    if (OnEnter) OnEnter(this);
    if (ReloadsValueOnExit()) dataBinding_->UpdateDisplayValue();
    // The entry value is taken after the binding reloaded the display value; RevertValue returns
    // to it when the editor is not field-bound.
    if (GetEffectiveProperties()->KeepsEntryValue()) valueOnEntry_ = GetEditValue();
    if (ReloadsValueOnExit()) ShowEditValue();
}

void TcxCustomEdit::FinishOnExit(bool fireExit) {
    // Exits during destruction, or while ReportInvalidInput moves the focus, are ignored.
    if (IsDestroying() || focusing_) return;
    PushModifiedFlags();
    {
        // Events raised while validating and posting are held and fire once on release. On
        // failure, the guard releases them and restores the flags, and OnExit is not fired.
        HoldChangeEvents(true, true);
        TScopeGuard release{[&] {
            HoldChangeEvents(false, true);
            PopModifiedFlags();
        }};
        if (!ValidateInput(true)) return;
        if (!inplace_ && HasPendingInput()) PostEditValue(false);
        // On success, the hold is released here, before the display is refreshed. The flags are
        // restored after the refresh.
        release.Dismiss();
        HoldChangeEvents(false, true);
    }
    if (ReloadsValueOnExit()) dataBinding_->UpdateDisplayValue();
    RefreshDisplayText();
    RefreshMouseState(false);
    PopModifiedFlags();
    if (fireExit && OnExit) OnExit(this);
    changedSinceEnter_ = false;
}

void TcxCustomEdit::RevertValue() {
    // Nothing happens unless there are changes and the kind keeps its entry value. Held events
    // fire when the function returns.
    if (!changedSinceEnter_ || !GetEffectiveProperties()->KeepsEntryValue()) return;
    auto hold = HoldEditChangeEvents(this, true);
    changedSinceEnter_ = false;
    // A field-bound editor goes back to the binding's stored value; others go back to the value
    // taken on entry.
    SetValueAsUser(IsFieldBound() ? dataBinding_->GetStoredValue() : valueOnEntry_);
    SetEditModified(true);
    SelectAllText();
    // With ImmediatePost, the reverted value is posted at once, without validation.
    if (GetEffectiveProperties()->ImmediatePost && HasPendingInput()) PostEditValue(false);
}

void TcxCustomEdit::ApplyPropertiesChange(TcxCustomEditProperties*) {
    // Any settings change means the input must be validated again. Becoming read-only drops the
    // changed-since-enter flag but keeps the modified flag.
    inputValidated_ = false;
    if (innerEdit_) innerEdit_->SetReadOnly(IsReadOnlyNow());
    if (changedSinceEnter_ && IsReadOnlyNow()) SetChangedSinceEnter(false);
    // Settings can only turn transparency on here; they never turn it off.
    if (GetEffectiveProperties()->GetTransparent()) SetTransparent(true);
    RefreshMouseState(false);
}

void TcxCustomEdit::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    RefreshMouseState(false);
    Invalidate();
}

Variant TcxCustomEdit::GetCurrentValue() {
    // Only focused, changed and unvalidated input is read from what was typed; otherwise the
    // committed value is returned.
    if (IsFocused() && changedSinceEnter_ && !inputValidated_) return GetTypedValue();
    return GetEditValue();
}

void TcxCustomEdit::ValueToDisplayValue(const Variant& value, Variant& displayValue, bool isEditing) {
    GetEffectiveProperties()->ToDisplayValue(value, displayValue, isEditing);
}

void TcxCustomEdit::StartModifying() {
    SetChangedSinceEnter(true);
    // Values set by program hold the load lock, so they do not fire Click.
    if (loadLockCount_ == 0) Click();
}

void TcxCustomEdit::FireValidate(Variant& value, std::string& errorText, bool& error) {
    TWeakLink<TcxCustomEdit> self(this);
    if (properties_->OnValidate) properties_->OnValidate(this, value, errorText, error);
    if (self && repositoryItem_ && repositoryItem_->GetProperties()->OnValidate)
        repositoryItem_->GetProperties()->OnValidate(this, value, errorText, error);
}

void TcxCustomEdit::FireClosePopup(int reason) {
    TWeakLink<TcxCustomEdit> self(this);
    if (properties_->OnClosePopup) properties_->OnClosePopup(this, reason);
    if (self && repositoryItem_ && repositoryItem_->GetProperties()->OnClosePopup)
        repositoryItem_->GetProperties()->OnClosePopup(this, reason);
}

bool TcxCustomEdit::FinishEditing() {
    // The activation timer is stopped, and the user-change flag is cleared so validation stores
    // without asking permission. On success, the stored value is shown and the input counts as
    // validated.
    if (activationTimer_) activationTimer_->SetEnabled(false);
    userChange_ = false;
    const bool valid = ValidateInput(true);
    if (valid) {
        ShowEditValue();
        inputValidated_ = true;
    }
    return valid;
}

} // namespace zorvy
