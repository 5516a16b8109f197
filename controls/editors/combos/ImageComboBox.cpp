// The image combo box: items, settings, lookup data, the control, its filter helper and the unit.
#include "controls/editors/combos/ImageComboBox.h"

#include "controls/datacontroller/Variants.h"
#include "controls/editors/checks/CheckBoxProperties.h"
#include "controls/editors/framework/EditRepository.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

namespace zorvy {

// Resource string for the repository entry; InitializeImageComboBoxUnit resolves it when it
// registers the settings class with the edit properties registry.
ZORVY_RESOURCESTRING(scxSEditRepositoryImageComboBoxItem,
                     "ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown window");

// ---- items ----

void TcxImageComboBoxItem::Assign(TPersistent* source) {
    // Only another image combo box item is copied field by field; any other source falls back to
    // the collection item's own Assign.
    auto* other = dynamic_cast<TcxImageComboBoxItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    description_ = other->description_;
    imageIndex_ = other->imageIndex_;
    Tag = other->Tag;
    value_ = other->value_;
    // A single Changed(false) follows all four copied fields, so copying an item raises one
    // notification for this item, not one per field.
    Changed(false);
}

void TcxImageComboBoxItem::SetDescription(const std::string& value) {
    // Each setter returns early on an equal value, so assigning the same description, image index
    // or value raises no change and no rebuild of the lookup lines.
    if (value == description_) return;
    description_ = value;
    Changed(false);
}

void TcxImageComboBoxItem::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    imageIndex_ = value;
    Changed(false);
}

void TcxImageComboBoxItem::SetValue(const Variant& value) {
    // An identical variant leaves the item unchanged and unnotified.
    if (VariantsIdentical(value, value_)) return;
    value_ = value;
    Changed(false);
}

// The settings object owns the collection, which lets Notify and Update reach the settings and
// their image list through GetOwner.
TcxImageComboBoxItems::TcxImageComboBoxItems(TPersistent* owner)
    : TOwnedCollection(owner, TcxImageComboBoxItem::StaticClass()) {}

// A newly added item takes its own position as its image index only while the owner's image list
// has an image at that position; e.g. the item added at index 2 gets image 2 when the list holds
// at least 3 images, and otherwise keeps the index it had.
void TcxImageComboBoxItems::Notify(TCollectionItem* item, TCollectionNotification action) {
    if (action == cnAdded) {
        auto* properties = dynamic_cast<TcxCustomImageComboBoxProperties*>(GetOwner());
        const int position = item->GetIndex();
        if (properties && properties->GetImages() && properties->GetImages()->GetCount() > position)
            static_cast<TcxImageComboBoxItem*>(item)->imageIndex_ = position;
    }
    // The base notification still runs for every action, additions included.
    TOwnedCollection::Notify(item, action);
}

void TcxImageComboBoxItems::Update(TCollectionItem* item) {
    TOwnedCollection::Update(item);
    // The text editor's item lines follow the descriptions, so that stepping, searching and the list
    // work on them; setting them is the settings' change.
    if (auto* properties = dynamic_cast<TcxCustomImageComboBoxProperties*>(GetOwner())) {
        // Lines keep item order, so line i is the description of item i.
        std::vector<std::string> lines;
        for (int i = 0; i < GetCount(); ++i) lines.push_back(ItemAt(i)->GetDescription());
        // Equal lines still call Changed, so an edit that leaves every description as it was, such
        // as a new image index or value, still reaches the settings' listeners; differing lines go
        // through SetLookupItems instead.
        if (lines == properties->GetLookupItems())
            properties->Changed();
        else
            properties->SetLookupItems(lines);
    }
}

// ---- settings ----

TcxCustomImageComboBoxProperties::TcxCustomImageComboBoxProperties(TPersistent* owner)
    : TcxCustomComboBoxProperties(owner), items_(std::make_unique<TcxImageComboBoxItems>(this)),
      imagesLink_(std::make_unique<TChangeLink>()), largeImagesLink_(std::make_unique<TChangeLink>()) {
    // Both change links forward any change of a linked image list to the settings' Changed.
    imagesLink_->OnChange = [this](TObject*) { Changed(); };
    largeImagesLink_->OnChange = [this](TObject*) { Changed(); };
    // The fixed-list default is set with change notification suppressed, so building the settings
    // raises no change.
    SuppressChanged(true);
    SetDropDownListStyle(lsFixedList);
    SuppressChanged(false);
}

// Detaching both lists unregisters the change links and stops watching the lists before the links
// are destroyed with the settings.
TcxCustomImageComboBoxProperties::~TcxCustomImageComboBoxProperties() {
    SetImages(nullptr);
    SetLargeImages(nullptr);
}

void TcxCustomImageComboBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomImageComboBoxProperties*>(source);
    if (!other) {
        TcxCustomComboBoxProperties::Assign(source);
        return;
    }
    // The guard runs EndChanges on every exit, a throwing setter included, so all the setters
    // below fall into one change batch.
    BeginChanges();
    TScopeGuard end{[&] { EndChanges(); }};
    TcxCustomComboBoxProperties::Assign(source);
    SetDefaultDescription(other->defaultDescription_);
    SetDefaultImageIndex(other->defaultImageIndex_);
    SetImageAlign(other->imageAlign_);
    // Image lists are shared with the source, not copied: this object registers its own links on
    // the same lists.
    SetImages(other->images_);
    SetItems(other->items_.get());
    SetLargeImages(other->largeImages_);
    SetMultiLineText(other->multiLineText_);
    SetShowDescriptions(other->showDescriptions_);
}

// Shared by SetImages and SetLargeImages: field is a reference to images_ or largeImages_, and
// link is the matching change link. The old list is unregistered and unwatched before the field is
// replaced and the new one registered after, so each field is hooked to at most one list. Changed
// runs only on a real switch, to or from null included.
void TcxCustomImageComboBoxProperties::SetImageList(TCustomImageList*& field, TChangeLink* link,
                                                    TCustomImageList* value) {
    if (field == value) return;
    if (field) {
        field->UnRegisterChanges(link);
        GetFreeNotificator()->Unwatch(field);
    }
    field = value;
    if (field) {
        field->RegisterChanges(link);
        GetFreeNotificator()->Watch(field);
    }
    Changed();
}

void TcxCustomImageComboBoxProperties::SetImages(TCustomImageList* value) {
    SetImageList(images_, imagesLink_.get(), value);
}

void TcxCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* value) {
    SetImageList(largeImages_, largeImagesLink_.get(), value);
}

// Watch in SetImageList is what brings this call; the pointer to a freed list is only cleared, and
// its links are left untouched.
void TcxCustomImageComboBoxProperties::ComponentFreed(TComponent* component) {
    TcxCustomComboBoxProperties::ComponentFreed(component);
    if (component == images_) images_ = nullptr;
    if (component == largeImages_) largeImages_ = nullptr;
}

// Linear search in item order with strict variant equality: with duplicate values the lowest index
// wins, and nullptr means no item matches.
TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByValue(const Variant& value) const {
    for (int i = 0; i < items_->GetCount(); ++i)
        if (VariantsEqualStrict(items_->ItemAt(i)->GetValue(), value)) return items_->ItemAt(i);
    return nullptr;
}

TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByDescription(const std::string& text) const {
    // While descriptions are hidden, no text ever finds an item; otherwise the match is
    // case-insensitive through AnsiSameText.
    if (!showDescriptions_) return nullptr;
    for (int i = 0; i < items_->GetCount(); ++i)
        if (AnsiSameText(items_->ItemAt(i)->GetDescription(), text)) return items_->ItemAt(i);
    return nullptr;
}

void TcxCustomImageComboBoxProperties::GetItemInfo(const TcxImageComboBoxItem* item, std::string& description,
                                                   int& imageIndex) const {
    // Hidden descriptions always give empty text; otherwise a null item falls back to the default
    // description. The image index falls back to the default image index whether descriptions are
    // shown or not.
    description = !showDescriptions_ ? std::string() : item ? item->GetDescription() : defaultDescription_;
    imageIndex = item ? item->GetImageIndex() : defaultImageIndex_;
}

int TcxCustomImageComboBoxProperties::GetCapabilities() const {
    // One base capability set is used when the editor has buttons and another when it has none;
    // showing descriptions adds one more bit.
    const int base = GetButtons()->GetCount() > 0 ? 0x33C : 0x31C;
    return base | (showDescriptions_ ? 0x40 : 0);
}

// Unlike GetItemInfo, this uses the description even while descriptions are hidden; an unmatched
// value displays the default description, and the editing flag is ignored.
void TcxCustomImageComboBoxProperties::ToDisplayValue(const Variant& value, Variant& displayValue, bool) {
    const TcxImageComboBoxItem* item = FindItemByValue(value);
    displayValue = Variant(item ? item->GetDescription() : defaultDescription_);
}

void TcxCustomImageComboBoxProperties::FormatDisplayText(const Variant& value, std::string& text, bool isEditing) {
    Variant display;
    ToDisplayValue(value, display, isEditing);
    text = VarToStr(display);
}

bool TcxCustomImageComboBoxProperties::SameDisplayValue(const Variant& value1, const Variant& value2) {
    std::string text1, text2;
    int image1 = -1, image2 = -1;
    GetValueInfo(value1, text1, image1);
    GetValueInfo(value2, text2, image2);
    // Values display alike when their texts match and, only while an image list is assigned, their
    // image indexes match too; e.g. two unmatched values both get the defaults and compare equal.
    return text1 == text2 && (!images_ || image1 == image2);
}

const TMetaClass* TcxCustomImageComboBoxProperties::GetLookupDataClass() const {
    return TcxImageComboBoxLookupData::StaticClass();
}

TcxCustomEditViewData* TcxCustomImageComboBoxProperties::MakeViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                       bool flag) {
    // The caller receives a new view data object; the flag becomes its NoText.
    auto* viewData = new TcxImageComboBoxViewData(this, style, isInplace);
    viewData->NoText = flag;
    return viewData;
}

TcxCustomEditViewInfoClass TcxCustomImageComboBoxProperties::GetViewInfoClass() const {
    return TcxImageComboBoxViewInfo::StaticClass();
}

const TMetaClass* TcxCustomImageComboBoxProperties::GetEditControlClass() const {
    return TcxImageComboBox::StaticClass();
}

TcxCustomEdit* TcxCustomImageComboBoxProperties::CreateEditControl(bool inplace) const {
    // Each call builds a new control with no owner, bound to this settings class through
    // ClassType().
    return new TcxImageComboBox(nullptr, inplace, ClassType());
}

// ---- lookup data ----

const TcxCustomImageComboBoxProperties* TcxImageComboBoxLookupData::ImageProperties() const {
    // Null when the lookup's properties are not image combo box settings; each accessor below then
    // treats the list as empty.
    return dynamic_cast<const TcxCustomImageComboBoxProperties*>(Properties());
}

std::string TcxImageComboBoxLookupData::GetItemText(int index) const {
    const TcxCustomImageComboBoxProperties* p = ImageProperties();
    // An out-of-range index or missing settings gives an empty string.
    if (!p || index < 0 || index >= p->GetItems()->GetCount()) return {};
    return p->GetItems()->ItemAt(index)->GetDescription();
}

int TcxImageComboBoxLookupData::GetItemCount() const {
    const TcxCustomImageComboBoxProperties* p = ImageProperties();
    return p ? p->GetItems()->GetCount() : 0;
}

const TMetaClass* TcxImageComboBoxLookupData::GetListBoxClass() const {
    return TcxImageComboBoxListBox::StaticClass();
}

void TcxImageComboBoxLookupData::SyncWithEditText() {
    TcxCustomTextEdit* edit = Edit();
    const TcxCustomImageComboBoxProperties* p = ImageProperties();
    // Skipped while the edit holds the sync lock; ShowEditValue takes that lock while it sets the
    // key itself.
    if (!edit || !p || edit->IsLookupSyncLocked()) return;
    const TcxImageComboBoxItem* item = p->FindItemByValue(edit->GetEditValue());
    // Keys are item indexes; a value matching no item gives key -1.
    const int key = item ? item->GetIndex() : -1;
    // The list's own selection stays while the value still names the current item.
    if (key != GetCurrentKey()) SetCurrentKey(key);
}

// ---- the control ----

Variant TcxCustomImageComboBox::LookupItemToValue(int key) const {
    TcxImageComboBoxItems* items = GetImageProperties()->GetItems();
    // Keys are item indexes; any out-of-range key, -1 included, maps to a null variant.
    if (key < 0 || key >= items->GetCount()) return Variant::Null();
    return items->ItemAt(key)->GetValue();
}

void TcxCustomImageComboBox::SetItemIndex(int index) {
    const int count = GetImageProperties()->GetItems()->GetCount();
    // Any index outside the items becomes -1, which stores a null value.
    SetEditValue(LookupItemToValue(index >= 0 && index < count ? index : -1));
}

void TcxCustomImageComboBox::ApplyDisplayValue(const Variant& value) {
    // A user's choice shows as typed text; validating it stores the item's value.
    if (IsUserChange()) {
        TcxCustomComboBox::ApplyDisplayValue(value);
        return;
    }
    // The programmatic path shows the text, stores the value of the item the lookup now selects,
    // and clears the modified flag so the change is not taken as a user edit.
    ShowDisplayValue(value);
    StoreEditValue(LookupItemToValue(GetItemIndex()));
    SetEditModified(false);
}

void TcxCustomImageComboBox::ShowEditValue() {
    PushModifiedFlags();
    // The guard restores the modified flags on every exit, so only StartModifying can leave a
    // lasting mark.
    TScopeGuard pop{[&] { PopModifiedFlags(); }};
    const int before = GetItemIndex();
    const TcxImageComboBoxItem* item = GetImageProperties()->FindItemByValue(GetEditValue());
    const int key = item ? item->GetIndex() : -1;
    if (GetLookupData()) {
        // The lock keeps SyncWithEditText from recomputing the key while it is set here.
        SetLookupSyncLocked(true);
        GetLookupData()->SetCurrentKey(key);
        SetLookupSyncLocked(false);
    }
    // A focused editor whose selected item changes starts modifying before the base class shows
    // the value.
    if (key != before && IsFocused()) StartModifying();
    TcxCustomComboBox::ShowEditValue();
    // The key is set again after the base call, so the lookup ends on the item matching the edit
    // value.
    if (GetLookupData()) GetLookupData()->SetCurrentKey(key);
}

TSize TcxCustomImageComboBox::CalcPopupSize() {
    TSize size = TcxCustomComboBox::CalcPopupSize();
    if (GetImageProperties()->GetMultiLineText()) {
        size.cx = 0;
    } else if (auto* list = dynamic_cast<TcxImageComboBoxListBox*>(GetLookupList())) {
        // A single-line list widens the popup to the list's own width but never narrows it.
        size.cx = std::max(size.cx, list->GetListWidth());
    }
    return size;
}

// ---- filter helper ----

const TMetaClass* TcxFilterImageComboBoxHelper::GetEditorClassForFilter(TcxCustomEditProperties*,
                                                                        TcxInplaceEditList*) const {
    // The filter always edits with the plain image combo box settings class, whatever the column's
    // settings are.
    return TcxImageComboBoxProperties::StaticClass();
}

TcxFilterControlOperators TcxFilterImageComboBoxHelper::GetAllowedOperators(TcxCustomEditProperties*,
                                                                            TcxValueTypeClass, bool extended) const {
    // Only equality and blank tests are offered; extended filtering adds list membership and never
    // ordering.
    TcxFilterControlOperators set = FilterOperatorBit(fcoEqual) | FilterOperatorBit(fcoNotEqual) |
                                    FilterOperatorBit(fcoBlanks) | FilterOperatorBit(fcoNonBlanks);
    if (extended) set |= FilterOperatorBit(fcoInList) | FilterOperatorBit(fcoNotInList);
    return set;
}

void TcxFilterImageComboBoxHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                           TcxCustomEditProperties* source, bool keepButtons) const {
    // After the base copy, the filter editor is forced to a fixed list that drops down at once and
    // shows descriptions, so items are picked by text even when the source hides descriptions.
    TcxFilterComboBoxHelper::PrepareFilterProperties(properties, source, keepButtons);
    if (auto* p = dynamic_cast<TcxCustomImageComboBoxProperties*>(properties)) {
        p->SetDropDownListStyle(lsFixedList);
        p->ImmediateDropDown = true;
        p->SetShowDescriptions(true);
    }
}

// ---- unit ----

namespace {
// Counts unit initialisations: only the first Initialize registers, and only the matching last
// Finalize unregisters.
int imageComboBoxUnitCounter = 0;
}

void InitializeImageComboBoxUnit() {
    if (imageComboBoxUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxImageComboBoxProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryImageComboBoxItem));
    GetFilterEditHelperRegistry()->AddPair(TcxImageComboBoxProperties::StaticClass(),
                                           TcxFilterImageComboBoxHelper::StaticClass());
}

void FinalizeImageComboBoxUnit() {
    // A Finalize at a count of zero does nothing, so the counter never goes below zero.
    if (imageComboBoxUnitCounter == 0 || --imageComboBoxUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxImageComboBoxProperties::StaticClass(),
                                              TcxFilterImageComboBoxHelper::StaticClass());
}

} // namespace zorvy
