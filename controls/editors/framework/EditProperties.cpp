/*
 * Holds the settings shared by edit controls: alignment, buttons, flags and event handlers, and
 * the max, min and read-only values. Each of those three values falls back to a default-values
 * provider unless its flag in TcxCustomEditPropertiesValues marks it as assigned. Every change
 * goes through Changed, which fires OnPropertiesChanged at once or marks it pending until the
 * outermost EndChanges. Each instance is kept in a static list while it exists, so a provider
 * being destroyed can detach itself from every properties object that still points at it. Factory
 * methods create the matching edit control, view data and view info.
 */
#include "controls/editors/framework/EditProperties.h"

#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditResources.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "controls/editors/framework/InplaceEditList.h"
#include "platform/classlib/Controls.h"

#include <algorithm>

namespace zorvy {

namespace {
std::vector<TcxCustomEditProperties*>& PropertiesList() {
    // The constructor adds each instance and the destructor erases it.
    static std::vector<TcxCustomEditProperties*> list;
    return list;
}
} // namespace

const std::vector<TcxCustomEditProperties*>& AllEditProperties() {
    return PropertiesList();
}

// ---- TcxCustomEditDefaultValuesProvider ----

TcxCustomEditDefaultValuesProvider::~TcxCustomEditDefaultValuesProvider() {
    DetachFromAllProperties();
}

void TcxCustomEditDefaultValuesProvider::DetachFromAllProperties() {
    // Run by the provider's destructor, so no properties object keeps a pointer to the destroyed
    // provider.
    for (TcxCustomEditProperties* properties : PropertiesList())
        if (properties->GetDefaultValuesProvider() == this) properties->DropDefaultValuesProvider();
}

// ---- TcxCustomEditPropertiesValues ----

TcxCustomEditProperties* TcxCustomEditPropertiesValues::Properties() const {
    // The owner may not be a properties object; every helper below then does nothing.
    return dynamic_cast<TcxCustomEditProperties*>(owner_);
}

void TcxCustomEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomEditPropertiesValues*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // All three flags are copied inside one change batch, so the owner gets at most one
    // notification.
    BeginOwnerChanges();
    SetMaxValue(other->maxValue_);
    SetMinValue(other->minValue_);
    SetReadOnly(other->readOnly_);
    EndOwnerChanges();
}

void TcxCustomEditPropertiesValues::ClearAll() {
    BeginOwnerChanges();
    SetMaxValue(false);
    SetMinValue(false);
    SetReadOnly(false);
    EndOwnerChanges();
}

bool TcxCustomEditPropertiesValues::IsMaxValueStored() const {
    TcxCustomEditProperties* p = Properties();
    // True only when the flag is set, an owner exists and the owner's GetMaxValue returns 0;
    // IsMinValueStored checks the min value the same way.
    return maxValue_ && p && p->GetMaxValue() == 0;
}

bool TcxCustomEditPropertiesValues::IsMinValueStored() const {
    TcxCustomEditProperties* p = Properties();
    return minValue_ && p && p->GetMinValue() == 0;
}

void TcxCustomEditPropertiesValues::BeginOwnerChanges() {
    if (TcxCustomEditProperties* p = Properties()) p->BeginChanges();
}

void TcxCustomEditPropertiesValues::EndOwnerChanges() {
    if (TcxCustomEditProperties* p = Properties()) p->EndChanges(true);
}

void TcxCustomEditPropertiesValues::OwnerChanged() {
    if (TcxCustomEditProperties* p = Properties()) p->Changed();
}

void TcxCustomEditPropertiesValues::SetFlag(bool& flag, bool value) {
    // The owner is notified only on a real change.
    if (flag == value) return;
    flag = value;
    OwnerChanged();
}

// ---- TcxCustomEditProperties ----

TcxCustomEditProperties::TcxCustomEditProperties(TPersistent* owner)
    : TcxInterfacedPersistent(owner), owner_(owner) {
    // Registered first, so a provider can find this object; erased again at the end of the
    // destructor.
    PropertiesList().push_back(this);
    freeNotificator_ = std::make_unique<TcxFreeNotificator>(nullptr);
    // Components freed elsewhere are reported through ComponentFreed.
    freeNotificator_->OnComponentFreed = [this](TObject*, TComponent* c) { ComponentFreed(c); };
    alignment_ = std::make_unique<TcxEditAlignment>(this);
    alignment_->OnChanged = [this](TObject* sender) { AlignmentChanged(sender); };
    // The values object comes from the overridable CreatePropertiesValues and is owned here.
    assignedValues_.reset(CreatePropertiesValues());
    buttons_ = std::make_unique<TcxEditButtons>(this);
    buttons_->OnChange = [this](TObject* sender) { ButtonsChanged(sender); };
    useLeftAlignmentOnEditing_ = DefaultUseLeftAlignmentOnEditing();
}

TcxCustomEditProperties::~TcxCustomEditProperties() {
    // The provider and the handler are cleared before the members are released, so a Changed call
    // during teardown reaches no handler.
    DisconnectPropertiesEverywhere(this);
    provider_ = nullptr;
    OnPropertiesChanged = nullptr;
    buttons_.reset();
    assignedValues_.reset();
    alignment_.reset();
    freeNotificator_.reset();
    std::erase(PropertiesList(), this);
}

bool TcxCustomEditProperties::OwnerIsDestroying() const {
    auto* component = dynamic_cast<TComponent*>(owner_);
    return component && component->HasState(csDestroying);
}

void TcxCustomEditProperties::BeginChanges() {
    // Only the outermost BeginChanges clears the pending flag; nested calls just count.
    if (updateCount_ == 0) changePending_ = false;
    ++updateCount_;
}

void TcxCustomEditProperties::EndChanges(bool notify) {
    // An unmatched EndChanges is ignored. Example: BeginChanges, then SetAutoSelect (deferred),
    // then EndChanges(true) fires exactly one notification.
    if (updateCount_ <= 0) return;
    if (--updateCount_ == 0 && notify && changePending_) Changed();
}

bool TcxCustomEditProperties::ChangeNotificationAllowed() const {
    // Notifications are also held back while the owning component is being destroyed.
    return !changesLocked_ && updateCount_ == 0 && !OwnerIsDestroying();
}

void TcxCustomEditProperties::Changed() {
    if (ChangeNotificationAllowed()) {
        changePending_ = false;
        if (OnPropertiesChanged) OnPropertiesChanged(this);
    } else {
        // A blocked change is remembered and fired by the outermost EndChanges(true).
        changePending_ = true;
    }
}

void TcxCustomEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomEditProperties*>(source);
    if (!other) {
        TcxInterfacedPersistent::Assign(source);
        return;
    }
    BeginChanges();
    SetAutoSelect(other->autoSelect_);
    buttons_->Assign(other->buttons_.get());
    SetButtonsViewStyle(other->buttonsViewStyle_);
    BeepOnError = other->BeepOnError;
    ClearKey = other->ClearKey;
    ClickKey = other->ClickKey;
    useLeftAlignmentOnEditing_ = other->useLeftAlignmentOnEditing_;
    // The provider pointer is shared, not owned.
    provider_ = other->provider_;
    SetAlignment(other->GetAlignment());
    // Each flag is cleared first and set again through its setter only when the source had it, so
    // values the source left unassigned fall back to this object's provider.
    assignedValues_->maxValue_ = false;
    if (other->assignedValues_->maxValue_) SetMaxValue(other->GetMaxValue());
    assignedValues_->minValue_ = false;
    if (other->assignedValues_->minValue_) SetMinValue(other->GetMinValue());
    assignedValues_->readOnly_ = false;
    if (other->assignedValues_->readOnly_) SetReadOnly(other->GetReadOnly());
    ImmediatePost = other->ImmediatePost;
    SetTransparent(other->transparent_);
    UseMouseWheel = other->UseMouseWheel;
    ValidateOnEnter = other->ValidateOnEnter;
    OnButtonClick = other->OnButtonClick;
    OnChange = other->OnChange;
    OnEditValueChanged = other->OnEditValueChanged;
    OnValidate = other->OnValidate;
    EndChanges(true);
}

void TcxCustomEditProperties::AttachDefaultValuesProvider(IcxEditDefaultValuesProvider* provider) {
    provider_ = provider;
    // The change is announced only when the owner is a control.
    if (dynamic_cast<TControl*>(owner_)) Changed();
}

TAlignment TcxCustomEditProperties::ResolveHorzAlignment() {
    // With a provider attached, its default alignment overrides this object's own horizontal
    // alignment.
    return provider_ ? provider_->GetDefaultAlignment() : alignment_->GetHorz();
}

bool TcxCustomEditProperties::UsesProviderDisplayFormat(bool isEditing) {
    // Needs bit value 1 of GetFormatFlags and no editing. Whether bit value 2 is clear becomes the
    // argument to HasDisplayFormat.
    if (isEditing || (GetFormatFlags() & 1) == 0 || !provider_) return false;
    return provider_->HasDisplayFormat((GetFormatFlags() & 2) == 0);
}

bool TcxCustomEditProperties::UsesSourceDisplayFormat(bool isEditing) {
    if ((GetFormatFlags() & 1) == 0) return false;
    // Passes only when UsesDefaultFormatting(isEditing) equals !isEditing.
    if (UsesDefaultFormatting(isEditing) != !isEditing) return false;
    return provider_ && provider_->HasDisplayFormat((GetFormatFlags() & 2) == 0);
}

// ---- settings ----

void TcxCustomEditProperties::AlignmentChanged(TObject*) {
    // The edited values go to innerAlignment_, which GetAlignment writes back into alignment_ on
    // each read.
    innerAlignment_.vert_ = alignment_->vert_;
    innerAlignment_.horz_ = alignment_->horz_;
    innerAlignment_.isHorzAssigned_ = alignment_->isHorzAssigned_;
    Changed();
}

TcxEditAlignment* TcxCustomEditProperties::GetAlignment() {
    // The change handler is taken off while alignment_ is refreshed and restored afterwards.
    TNotifyEvent handler = std::move(alignment_->OnChanged);
    alignment_->OnChanged = nullptr;
    alignment_->vert_ = innerAlignment_.vert_;
    alignment_->horz_ = innerAlignment_.horz_;
    alignment_->isHorzAssigned_ = innerAlignment_.isHorzAssigned_;
    // Every cell asks: the owner's state is looked at only when it can matter.
    const auto writing = [&] {
        auto* component = dynamic_cast<TComponent*>(owner_);
        return component && component->HasState(csWriting);
    };
    // An unassigned horizontal alignment shows the provider's value, except while the owner is
    // being written with stored alignment; then the inner value is kept for streaming.
    if (!alignment_->isHorzAssigned_ && !(IsAlignmentStored() && writing())) alignment_->horz_ = ResolveHorzAlignment();
    alignment_->OnChanged = std::move(handler);
    return alignment_.get();
}

void TcxCustomEditProperties::SetAlignment(TcxEditAlignment* value) {
    innerAlignment_.vert_ = value->vert_;
    innerAlignment_.horz_ = value->horz_;
    innerAlignment_.isHorzAssigned_ = value->isHorzAssigned_;
    Changed();
}

bool TcxCustomEditProperties::IsAlignmentStored() const {
    return innerAlignment_.HorzNeedsStoring() || innerAlignment_.VertNeedsStoring();
}

void TcxCustomEditProperties::SetAutoSelect(bool value) {
    if (autoSelect_ == value) return;
    autoSelect_ = value;
    Changed();
}

void TcxCustomEditProperties::SetButtonsViewStyle(TcxEditButtonsViewStyle value) {
    if (buttonsViewStyle_ == value) return;
    buttonsViewStyle_ = value;
    Changed();
}

double TcxCustomEditProperties::GetMaxValue() {
    // Assigned value first, then the provider's, else 0; GetMinValue follows the same order.
    if (assignedValues_->maxValue_) return maxValue_;
    return provider_ ? provider_->GetMaxValue() : 0;
}

void TcxCustomEditProperties::SetMaxValue(double value) {
    // An unassigned value becomes assigned even if it matches the provider's. Example: with the
    // provider at 10, SetMaxValue(10) still sets the flag and calls Changed.
    if (assignedValues_->maxValue_ && maxValue_ == value) return;
    assignedValues_->maxValue_ = true;
    maxValue_ = value;
    Changed();
}

double TcxCustomEditProperties::GetMinValue() {
    if (assignedValues_->minValue_) return minValue_;
    return provider_ ? provider_->GetMinValue() : 0;
}

void TcxCustomEditProperties::SetMinValue(double value) {
    if (assignedValues_->minValue_ && minValue_ == value) return;
    assignedValues_->minValue_ = true;
    minValue_ = value;
    Changed();
}

bool TcxCustomEditProperties::GetReadOnly() {
    if (assignedValues_->readOnly_) return readOnly_;
    return provider_ && provider_->IsReadOnly();
}

void TcxCustomEditProperties::SetReadOnly(bool value) {
    if (assignedValues_->readOnly_ && readOnly_ == value) return;
    assignedValues_->readOnly_ = true;
    readOnly_ = value;
    Changed();
}

bool TcxCustomEditProperties::CanModify() {
    // An explicit "not read-only" allows changes without asking the provider. Otherwise read-only
    // (own or the provider's) blocks them, no provider allows them, and a provider must allow both
    // modifying and entering edit mode.
    if (assignedValues_->readOnly_ && !readOnly_) return true;
    if (GetReadOnly()) return false;
    if (!provider_) return true;
    return provider_->CanModifyValue() && provider_->CanEnterEditMode();
}

void TcxCustomEditProperties::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    Changed();
}

void TcxCustomEditProperties::SetUseLeftAlignmentOnEditing(bool value) {
    if (useLeftAlignmentOnEditing_ == value) return;
    useLeftAlignmentOnEditing_ = value;
    Changed();
}

int TcxCustomEditProperties::GetCapabilities() const {
    return buttons_->GetCount() > 0 ? 32 : 0;
}

std::string TcxCustomEditProperties::MakeValidationErrorText(int) const {
    return ResolveResourceString(scxEditValidateErrorText);
}

// ---- values and display ----

void TcxCustomEditProperties::FormatDisplayText(const Variant&, std::string& text, bool) {
    // The base class produces no display text.
    text.clear();
}

void TcxCustomEditProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    displayValue = value;
}

bool TcxCustomEditProperties::SameDisplayValue(const Variant& value1, const Variant& value2) {
    // The two values are compared after converting each to its display form.
    Variant d1, d2;
    ToDisplayValue(value1, d1, false);
    ToDisplayValue(value2, d2, false);
    return d1 == d2;
}

void TcxCustomEditProperties::ResetToDefaults() {
    // The alignment flag is cleared directly; the ClearAll batch nests inside this one, so only
    // one notification results.
    innerAlignment_.isHorzAssigned_ = false;
    BeginChanges();
    assignedValues_->ClearAll();
    EndChanges(true);
}

void TcxCustomEditProperties::VerifyDisplayValue(Variant& displayValue, std::string& errorText, TcxCustomEdit* edit,
                                                 bool& error) {
    // Nothing happens when validation is unsupported. An empty error text gets the default
    // message, and the changed result is not used here.
    if (!SupportsValidation()) return;
    if (errorText.empty()) errorText = MakeValidationErrorText(0);
    bool changed;
    RunValidateEvent(displayValue, errorText, changed, edit, error);
}

void TcxCustomEditProperties::RunValidateEvent(Variant& displayValue, std::string& errorText, bool& changed,
                                               TcxCustomEdit* edit, bool& error) {
    changed = false;
    // Without a validate handler the value is left alone and changed stays false.
    if (!edit->HasValidateHandler()) return;
    const Variant saved = displayValue;
    edit->FireValidate(displayValue, errorText, error);
    if (!error) return;
    // The values are compared as strings. If the handler reported an error but left the text
    // unchanged, the value is reset to the editor's current display text.
    changed = VarToStr(displayValue) != VarToStr(saved);
    if (!changed) displayValue = Variant(edit->ReadDisplayText());
}

// ---- factory ----

TcxCustomEditProperties* TcxCustomEditProperties::CreateEmptyCopy() const {
    // Creates an object of the same dynamic class with no owner.
    return CreateInstance<TcxCustomEditProperties>(ClassType(), nullptr);
}

const TMetaClass* TcxCustomEditProperties::GetEditControlClass() const {
    return TcxCustomEdit::StaticClass();
}

TcxCustomEdit* TcxCustomEditProperties::CreateEditControl(bool inplace) const {
    // The caller owns the new control.
    return new TcxCustomEdit(nullptr, inplace, ClassType());
}

TcxCustomEditViewData* TcxCustomEditProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace, bool flag) {
    // The caller owns the returned view data; flag becomes its NoText setting.
    auto* viewData = new TcxCustomEditViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomEditProperties::GetViewInfoClass() const {
    return TcxCustomEditViewInfo::StaticClass();
}

TcxCustomEditViewInfo* TcxCustomEditProperties::CreateViewInfo() const {
    return CreateInstance<TcxCustomEditViewInfo>(GetViewInfoClass());
}

void TcxCustomEditProperties::MeasureEditorSize(TcxCanvas* canvas, TcxCustomEditStyle* style, bool isInplace,
                                                const Variant& value, TSize& size,
                                                const TcxEditSizeProperties& limits) {
    // The temporary view data is freed when measuring returns.
    std::unique_ptr<TcxCustomEditViewData> viewData(MakeViewData(style, isInplace, false));
    viewData->MeasureEditorSize(canvas, value, limits, nullptr, size);
}

} // namespace zorvy
