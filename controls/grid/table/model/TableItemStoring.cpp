// An item's copying, its extra form properties and its part of the view's stored layout.
#include "controls/datacontroller/DataController.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableItemStyles.h"
#include "controls/grid/table/model/TableView.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/StringList.h"

namespace zorvy {

void TcxCustomGridTableItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomGridTableItem*>(source);
    if (!other) {
        TcxComponent::Assign(source);
        return;
    }
    SetAlternateCaption(other->alternateCaption_);
    SetBestFitMaxWidth(other->bestFitMaxWidth_);
    if (other->dataBinding_) SetDataBinding(other->dataBinding_.get());
    // The assigned flag is copied first, and the caption text is set only when the source assigned
    // one; otherwise this item's own caption_ text is left as it was.
    captionAssigned_ = other->captionAssigned_;
    if (other->captionAssigned_) SetCaption(other->caption_);
    SetDateTimeGrouping(other->dateTimeGrouping_);
    SetGroupIndex(other->GetGroupIndex());
    headerAlignmentHorzAssigned_ = other->headerAlignmentHorzAssigned_;
    headerAlignmentHorz_ = other->headerAlignmentHorz_;
    headerAlignmentVertAssigned_ = other->headerAlignmentVertAssigned_;
    headerAlignmentVert_ = other->headerAlignmentVert_;
    SetMinWidth(other->minWidth_);
    SetOptions(other->GetOptions());
    // As in SetStoredPropertyValue, the properties class is set before the properties object is
    // passed to SetProperties.
    SetPropertiesClass(other->propertiesClass_);
    SetProperties(other->GetProperties());
    SetRepositoryItem(other->repositoryItem_);
    SetSortOrder(other->GetSortOrder());
    SetSortIndex(other->GetSortIndex());
    styles_->Assign(other->styles_.get());
    SetTag(other->tag_);
    SetVisible(other->visible_);
    SetVisibleForCustomization(other->visibleForCustomization_);
    // Like the caption, the width is set only when the source assigned one, so an unassigned width
    // keeps this item's own width_.
    widthAssigned_ = other->widthAssigned_;
    if (other->widthAssigned_) SetWidth(other->width_);
    // The std::function handlers are copied, so both items then call the same handler objects.
    OnGetDataText = other->OnGetDataText;
    OnGetDisplayText = other->OnGetDisplayText;
    OnGetFilterDisplayText = other->OnGetFilterDisplayText;
    OnGetFilterValues = other->OnGetFilterValues;
    OnInitFilteringDateRanges = other->OnInitFilteringDateRanges;
    OnInitGroupingDateRanges = other->OnInitGroupingDateRanges;
    OnCustomDrawCell = other->OnCustomDrawCell;
    OnGetCellHint = other->OnGetCellHint;
    OnUserFiltering = other->OnUserFiltering;
    OnGetProperties = other->OnGetProperties;
    OnGetPropertiesForEdit = other->OnGetPropertiesForEdit;
    OnGetStoredProperties = other->OnGetStoredProperties;
    OnGetStoredPropertyValue = other->OnGetStoredPropertyValue;
    OnSetStoredPropertyValue = other->OnSetStoredPropertyValue;
}

void TcxCustomGridTableItem::DefineProperties(TFiler* filer) {
    TcxComponent::DefineProperties(filer);
    // "Hidden" has a reader but no writer and is never stored; an older stream's true value only
    // hides the item from customization.
    filer->DefineProperty(
        "Hidden", [this](TReader& reader) { if (reader.ReadBoolean()) SetVisibleForCustomization(false); }, nullptr,
        false);
    // The flag is written only for a caption that is assigned yet empty. For example, a caption
    // set to "" stores true, while a caption set to "Name" stores nothing here.
    filer->DefineProperty(
        "IsCaptionAssigned", [this](TReader& reader) { captionAssigned_ = reader.ReadBoolean(); },
        [this](TWriter& writer) { writer.WriteBoolean(captionAssigned_); }, captionAssigned_ && caption_.empty());
}

// When the view has a non-empty storing name, the item is stored under its numeric ID, so id_ 7
// gives "7"; otherwise it uses its component name.
std::string TcxCustomGridTableItem::GetStoredObjectName() const {
    if (gridView_ && !gridView_->GetStoringName().empty()) return std::to_string(id_);
    return GetName();
}

// Six fixed names always come first, and a handler may append more. The result is always true.
bool TcxCustomGridTableItem::GetStoredProperties(TStrings* properties) {
    for (const char* name : {"AlignmentHorz", "Index", "Visible", "SortOrder", "SortIndex", "WasVisibleBeforeGrouping"})
        properties->Add(name);
    if (OnGetStoredProperties) OnGetStoredProperties(this, properties);
    return true;
}

// The names match those from GetStoredProperties. An unknown name goes to the handler when one is
// assigned; with no handler, value is left untouched. AlignmentHorz is read from the properties in
// effect, or taLeftJustify when there are none.
void TcxCustomGridTableItem::GetStoredPropertyValue(const std::string& name, Variant& value) {
    if (name == "AlignmentHorz")
        value = Variant(static_cast<int32_t>(propertiesValue_ ? propertiesValue_->GetAlignment()->GetHorz() : taLeftJustify));
    else if (name == "Index")
        value = Variant(static_cast<int32_t>(index_));
    else if (name == "Visible")
        value = Variant(visible_);
    else if (name == "SortOrder")
        value = Variant(static_cast<int32_t>(GetSortOrder()));
    else if (name == "SortIndex")
        value = Variant(static_cast<int32_t>(GetSortIndex()));
    else if (name == "WasVisibleBeforeGrouping")
        value = Variant(wasVisibleBeforeGrouping_);
    else if (OnGetStoredPropertyValue)
        OnGetStoredPropertyValue(this, name, value);
}

void TcxCustomGridTableItem::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    if (name == "AlignmentHorz") {
        const auto alignment = static_cast<TAlignment>(value.AsInteger());
        // With no properties in effect, or an alignment that already matches, nothing changes, so
        // the item goes on sharing what it uses.
        if (!propertiesValue_ || propertiesValue_->GetAlignment()->GetHorz() == alignment) return;
        // The item stops sharing the default properties before it changes them.
        if (!properties_ && !repositoryItem_) {
            // With neither own properties nor a repository item, propertiesValue_ holds the
            // default editor's properties; their class and the object itself go to the setters
            // before the alignment is set.
            TcxCustomEditProperties* shared = propertiesValue_;
            SetPropertiesClass(shared->ClassType());
            SetProperties(shared);
        }
        propertiesValue_->GetAlignment()->SetHorz(alignment);
    } else if (name == "Index") {
        // Index and visibility go through the setters, so the item moves or changes visibility in
        // its view at once.
        SetIndex(value.AsInteger());
    } else if (name == "Visible") {
        SetVisible(value.AsBoolean());
    } else if (name == "SortOrder") {
        SetSortOrder(static_cast<TcxDataSortOrder>(value.AsInteger()));
    } else if (name == "SortIndex") {
        SetSortIndex(value.AsInteger());
    } else if (name == "WasVisibleBeforeGrouping") {
        // Only the flag is restored here; no setter runs.
        wasVisibleBeforeGrouping_ = value.AsBoolean();
    } else if (OnSetStoredPropertyValue) {
        OnSetStoredPropertyValue(this, name, value);
    }
}

} // namespace zorvy
