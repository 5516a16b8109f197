/*
 * Makes the lookup combo box's properties own a popup lookup grid whose columns, data source and
 * data controller serve as the list the lookup base classes query. The properties subscribe to
 * list data when built and unsubscribe before the lookup binding and the grid are torn down.
 * Assign copies grid mode, options and handlers, and copies list source and columns only where no
 * lookup field defines them. A filter helper lets a lookup-field-defined combo box filter by key
 * with equality and blank tests. Counted init and finalize functions register the classes on the
 * first call and remove the filter pair on the last.
 */
#include "controls/dbeditors/LookupComboBox.h"

#include "controls/editors/filter/FilterEditHelpers.h"
#include "platform/db/Field.h"
#include "platform/rtl/MetaClass.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

namespace {
ZORVY_RESOURCESTRING(scxSEditRepositoryLookupComboBoxItem, "LookupComboBox|Represents a lookup combo box control");
// Call counts, so nested init and finalize calls register and unregister only once.
int lookupComboBoxUnitCounter = 0;
int dbEditRepositoryUnitCounter = 0;
} // namespace

// ---- TcxLookupComboBoxProperties ----

TcxLookupComboBoxProperties::TcxLookupComboBoxProperties(TPersistent* owner)
    : TcxCustomDBLookupEditProperties(owner) {
    // The grid's class comes from GetGridClass and it runs in popup mode.
    grid_.reset(CreateInstance<TcxCustomLookupDBGrid>(GetGridClass(), nullptr));
    grid_->SetPopupMode(true);
    grid_->GetOptions()->OnChanged = [this](TObject* sender) { ListOptionsChanged(sender); };
    SubscribeToListData();
}

TcxLookupComboBoxProperties::~TcxLookupComboBoxProperties() {
    UnsubscribeFromListData();
    // The lookup field's binding goes before the list it binds.
    BindToLookupField(nullptr);
    // The grid goes last, after unbinding has detached the list from the private data source.
    grid_.reset();
}

void TcxLookupComboBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxLookupComboBoxProperties*>(source);
    // A source of another kind is handled by the base Assign alone.
    if (!other) {
        TcxCustomDBLookupEditProperties::Assign(source);
        return;
    }
    BeginChanges();
    TScopeGuard endChanges{[&] { EndChanges(); }};
    // Grid mode is set first so the later settings apply to the right cache state.
    SetGridMode(other->IsGridMode());
    SetListOptions(other->GetListOptions());
    // List source and columns are skipped when a lookup field defines them, since the guarded
    // setters would throw.
    if (!IsDefinedByLookupField()) {
        SetListSource(other->GetListSource());
        SetListColumns(other->GetListColumns());
    }
    SetOnSortingChanged(other->GetOnSortingChanged());
    TcxCustomDBLookupEditProperties::Assign(source);
    // With a lookup field the columns are still copied, after the base settings, while the source
    // is not.
    if (IsDefinedByLookupField()) SetListColumns(other->GetListColumns());
}

void TcxLookupComboBoxProperties::SetListColumns(TcxLookupDBGridColumns* value) {
    grid_->GetColumns()->Assign(value);
    // The lookup result column is added back and the display column rechecked after columns are
    // replaced.
    SyncListColumnToLookupField();
    CheckDisplayColumnIndex();
}

TDataSource* TcxLookupComboBoxProperties::GetListSource() const {
    // A lookup field's private data source is never shown as the list source.
    return IsDefinedByLookupField() ? nullptr : grid_->GetDataSource();
}

void TcxLookupComboBoxProperties::SetListSource(TDataSource* value) {
    CheckNotDefinedByLookupField();
    // Null needs no circular check; Changed then rebinds and clears the cache.
    if (value) CheckCircularLink(value);
    grid_->SetDataSource(value);
    Changed();
}

TNotifyEvent TcxLookupComboBoxProperties::GetOnSortingChanged() const {
    return grid_->GetDataController()->OnSortingChanged;
}

void TcxLookupComboBoxProperties::SetOnSortingChanged(const TNotifyEvent& handler) {
    grid_->GetDataController()->OnSortingChanged = handler;
}

TcxCustomDataController* TcxLookupComboBoxProperties::GetListDataController() const {
    // Null-safe because unbinding may ask for the controller during destruction.
    return grid_ ? grid_->GetDataController() : nullptr;
}

TcxDBDataController* TcxLookupComboBoxProperties::GetDBDataController() const {
    return grid_ ? grid_->GetDBDataController() : nullptr;
}

int TcxLookupComboBoxProperties::GetListWidth() const {
    int width = 0;
    // E.g. columns 100 and 45 wide make a list 145 wide.
    for (int i = 0; i < grid_->GetColumns()->GetCount(); ++i) width += grid_->GetColumns()->GetColumn(i)->GetWidth();
    return width;
}

void TcxLookupComboBoxProperties::PrepareListAppearance(TcxLookAndFeel* master, TColor color, TFont* font) {
    grid_->GetLookAndFeel()->SetMaster(master);
    grid_->SetColor(color);
    if (font) grid_->SetFont(font);
}

void TcxLookupComboBoxProperties::ReleaseListCapture() {
    if (grid_->GetMouseCapture()) grid_->SetMouseCapture(false);
}

void TcxLookupComboBoxProperties::EnsureListColumn(const std::string& fieldName) {
    // An empty name or an existing column adds nothing; a new column goes first.
    if (fieldName.empty() || GetListColumns()->FindByFieldName(fieldName)) return;
    TcxLookupDBGridColumn* column = GetListColumns()->AddColumn();
    column->SetFieldName(fieldName);
    column->SetIndex(0);
}

TField* TcxLookupComboBoxProperties::GetListColumnField(int index) const {
    // Out-of-range indexes give no field instead of failing.
    return index >= 0 && index < GetListColumnCount() ? GetListColumns()->GetColumn(index)->GetField() : nullptr;
}

std::string TcxLookupComboBoxProperties::GetListColumnFieldName(int index) const {
    return index >= 0 && index < GetListColumnCount() ? GetListColumns()->GetColumn(index)->GetFieldName()
                                                       : std::string();
}

int TcxLookupComboBoxProperties::IndexOfListColumn(const std::string& fieldName) const {
    TcxLookupDBGridColumn* column = GetListColumns()->FindByFieldName(fieldName);
    return column ? column->GetIndex() : -1;
}

const TMetaClass* TcxLookupComboBoxProperties::GetEditControlClass() const {
    return TcxLookupComboBox::StaticClass();
}

TcxCustomEdit* TcxLookupComboBoxProperties::CreateEditControl(bool inplace) const {
    return new TcxLookupComboBox(nullptr, inplace, ClassType());
}

// ---- TcxLookupComboBox ----

TcxLookupComboBox::TcxLookupComboBox(TComponent* owner, bool inplace, const TMetaClass* propertiesClass)
    : TcxCustomLookupComboBox(owner, inplace, propertiesClass) {
    // Only a standalone combo box gets the default width of 145.
    if (!inplace) SetWidth(145);
}

void TcxLookupComboBox::SetProperties(TcxLookupComboBoxProperties* value) {
    // Copies the given settings into the existing properties object rather than replacing it.
    TcxCustomEdit::GetProperties()->Assign(value);
}

// ---- TcxFilterLookupComboBoxHelper ----

bool TcxFilterLookupComboBoxHelper::SupportsFiltering(TcxCustomEditProperties* properties) const {
    auto* p = dynamic_cast<TcxCustomLookupEditProperties*>(properties);
    // Only properties whose list a lookup field defines can filter.
    return p && p->IsDefinedByLookupField();
}

const TMetaClass* TcxFilterLookupComboBoxHelper::GetEditorClassForFilter(TcxCustomEditProperties*,
                                                                         TcxInplaceEditList*) const {
    return TcxLookupComboBoxProperties::StaticClass();
}

void TcxFilterLookupComboBoxHelper::GetFilterValueText(TcxCustomEdit* editor, TcxCustomEditProperties*,
                                                       std::string& text, Variant& value) const {
    auto* lookup = dynamic_cast<TcxCustomLookupEdit*>(editor);
    // Without an editor the value is Null and the text empty; the text is the display text of the
    // edited key.
    value = editor ? editor->GetEditValue() : Variant::Null();
    text = lookup && lookup->GetLookupEditData() ? lookup->GetLookupEditData()->GetDisplayTextOfKey(value)
                                                 : std::string();
}

TcxFilterControlOperators TcxFilterLookupComboBoxHelper::GetAllowedOperators(TcxCustomEditProperties*,
                                                                             TcxValueTypeClass, bool) const {
    // A lookup key supports only equality and blank tests.
    return FilterOperatorBit(fcoEqual) | FilterOperatorBit(fcoNotEqual) | FilterOperatorBit(fcoBlanks) |
           FilterOperatorBit(fcoNonBlanks);
}

void TcxFilterLookupComboBoxHelper::PrepareFilterProperties(TcxCustomEditProperties* properties,
                                                            TcxCustomEditProperties* source, bool keepButtons) const {
    TcxFilterComboBoxHelper::PrepareFilterProperties(properties, source, keepButtons);
    auto* p = dynamic_cast<TcxCustomLookupEditProperties*>(properties);
    if (!p) return;
    // The filter editor pops up a sizeable, auto-sized fixed list that filters while typing.
    p->SetPopupAutoSize(true);
    p->SetDropDownListStyle(lsFixedList);
    p->SetPopupSizeable(true);
    p->SetIncrementalFiltering(true);
}

// ---- start-up ----

void InitializeLookupComboBoxUnit() {
    // Only the first call registers.
    if (lookupComboBoxUnitCounter++ != 0) return;
    GetEditPropertiesRegistry()->AddClass(TcxLookupComboBoxProperties::StaticClass(),
                                          ResolveResourceString(scxSEditRepositoryLookupComboBoxItem));
    GetFilterEditHelperRegistry()->AddPair(TcxLookupComboBoxProperties::StaticClass(),
                                           TcxFilterLookupComboBoxHelper::StaticClass());
}

void FinalizeLookupComboBoxUnit() {
    // Extra finalize calls cannot drive the count below zero; only the last one removes the filter
    // pair.
    if (lookupComboBoxUnitCounter == 0 || --lookupComboBoxUnitCounter != 0) return;
    GetFilterEditHelperRegistry()->RemovePair(TcxLookupComboBoxProperties::StaticClass(),
                                              TcxFilterLookupComboBoxHelper::StaticClass());
}

void InitializeDBEditRepositoryUnit() {
    // The repository item class is registered once, on the first call.
    if (dbEditRepositoryUnitCounter++ != 0) return;
    RegisterClasses({TcxEditRepositoryLookupComboBoxItem::StaticClass()});
}

} // namespace zorvy
