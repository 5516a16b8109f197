/*
 * Holds the settings of a lookup editor whose list comes from a dataset through a DB data
 * controller. When the edited field is a lookup field, BindToLookupField builds a private data
 * source on that field's lookup dataset and sets key fields, result column and display column from
 * it. While that happens binding_ lifts the guard that otherwise rejects changes to settings a
 * lookup field defines. Changed runs the whole chain: it clears the grid mode cache, rebinds the
 * lookup field, checks for circular links and ensures the result column. Display texts come from
 * the loaded list, or in grid mode from a key-to-text cache filled by dataset lookups.
 */
#include "controls/dbeditors/DBLookupEdit.h"

#include "controls/datacontroller/db/DBDataController.h"
#include "controls/datacontroller/db/DBFieldFunctions.h"
#include "controls/dbeditors/DBEditDefaults.h"
#include "controls/foundation/classes/Classes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// Walks from the dataset up through each master's data source; e.g. a detail whose data source
// points at master M is in the chain of a source over M.
bool IsDataSetInLinkChain(TDataSource* source, TDataSet* dataSet) {
    if (!source || !source->GetDataSet()) return false;
    for (TDataSet* d = dataSet; d;) {
        if (d == source->GetDataSet()) return true;
        TDataSource* master = d->GetDataSource();
        d = master ? master->GetDataSet() : nullptr;
    }
    return false;
}

// ---- TcxCustomDBLookupEditProperties ----

TcxCustomDBLookupEditProperties::TcxCustomDBLookupEditProperties(TPersistent* owner)
    : TcxCustomLookupEditProperties(owner) {}

// The notificator goes first so a field freed during teardown cannot call back; the private data
// source is released only after that.
TcxCustomDBLookupEditProperties::~TcxCustomDBLookupEditProperties() {
    lookupFieldNotificator_.reset();
    lookupField_ = nullptr;
    ownDataSource_.reset();
    cache_.reset();
}

void TcxCustomDBLookupEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomDBLookupEditProperties*>(source);
    BeginChanges();
    // The guard ends the change batch even when an assignment throws.
    TScopeGuard endChanges{[&] { EndChanges(); }};
    TcxCustomLookupEditProperties::Assign(source);
    if (other) {
        CaseSensitiveSearch = other->CaseSensitiveSearch;
        // Key fields are copied only when no lookup field defines them, because SetKeyFieldNames
        // would throw otherwise.
        if (!IsDefinedByLookupField()) SetKeyFieldNames(other->GetKeyFieldNames());
    }
}

void TcxCustomDBLookupEditProperties::CheckNotDefinedByLookupField() const {
    // While binding_ is set, BindToLookupField may set the very properties the lookup field
    // defines.
    if (IsDefinedByLookupField() && !binding_)
        throw EDatabaseError(ResolveResourceString(scxPropertyDefinedByLookupField));
}

std::string TcxCustomDBLookupEditProperties::GetKeyFieldNames() const {
    TcxDBDataController* list = GetDBDataController();
    return list ? list->GetKeyFieldNames() : std::string();
}

void TcxCustomDBLookupEditProperties::SetKeyFieldNames(const std::string& names) {
    CheckNotDefinedByLookupField();
    if (TcxDBDataController* list = GetDBDataController()) list->SetKeyFieldNames(names);
}

// E.g. columns on Name and City give "Name;City"; no columns give an empty string.
std::string TcxCustomDBLookupEditProperties::GetListFieldNames() const {
    std::string names;
    for (int i = 0; i < GetListColumnCount(); ++i) {
        if (i > 0) names += ';';
        names += GetListColumnFieldName(i);
    }
    return names;
}

void TcxCustomDBLookupEditProperties::SetListFieldNames(const std::string& names) {
    const std::string before = GetListFieldNames();
    {
        BeginListUpdate();
        TScopeGuard endListUpdate{[&] { EndListUpdate(); }};
        // The result column is restored after the columns are rebuilt, so a lookup field's column
        // cannot be lost.
        RecreateListColumns(names);
        SyncListColumnToLookupField();
        CheckDisplayColumnIndex();
    }
    // Changed fires only when the joined names actually differ, after the list update has ended.
    if (GetListFieldNames() != before) Changed();
}

void TcxCustomDBLookupEditProperties::SetGridMode(bool value) {
    if (value == IsGridMode()) return;
    // The cache's existence is the grid mode flag; Changed then passes the mode to the list's
    // controller.
    if (value)
        cache_ = std::make_unique<TcxLookupList>();
    else
        cache_.reset();
    Changed();
}

TField* TcxCustomDBLookupEditProperties::GetDataField() const {
    IcxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    // Only a dataset defaults provider knows a field; any other provider gives no field.
    auto* dbProvider = provider ? dynamic_cast<TcxCustomDBEditDefaultValuesProvider*>(provider->GetSelf()) : nullptr;
    return dbProvider ? dbProvider->GetField() : nullptr;
}

TField* TcxCustomDBLookupEditProperties::GetLookupField() const {
    TField* field = GetDataField();
    // A field being destroyed is no longer treated as a lookup definition.
    return field && field->GetLookup() && !field->HasState(csDestroying) ? field : nullptr;
}

TField* TcxCustomDBLookupEditProperties::GetDisplayField() const {
    const int column = GetEffectiveDisplayColumnIndex();
    return column >= 0 ? GetListColumnField(column) : nullptr;
}

int TcxCustomDBLookupEditProperties::FindRecordIndexByKey(const Variant& key) const {
    TcxDBDataController* list = GetDBDataController();
    if (!list) return -1;
    // A key of a kind the key fields cannot take raises a variant error, which counts as not
    // found.
    try {
        return list->FindRecordIndexByKey(key);
    } catch (const EVariantError&) {
        return -1;
    }
}

void TcxCustomDBLookupEditProperties::CheckCircularLink(TDataSource* listSource) const {
    TField* field = GetDataField();
    if (field && listSource && IsDataSetInLinkChain(listSource, field->GetDataSet()))
        throw EDatabaseError(ResolveResourceString(scxCircularDataLink));
}

// ---- the lookup field ----

void TcxCustomDBLookupEditProperties::Changed() {
    // The cache is cleared before rebinding, since a new binding may change which key maps to
    // which text.
    ResetLookupCache();
    LookupFieldChanged();
    SyncListColumnToLookupField();
    TcxCustomLookupEditProperties::Changed();
}

void TcxCustomDBLookupEditProperties::DropDefaultValuesProvider() {
    TcxCustomLookupEditProperties::DropDefaultValuesProvider();
    // The binding follows the lost field without telling the editors.
    BeginChanges();
    TScopeGuard endChanges{[&] { EndChanges(false); }};
    Changed();
}

void TcxCustomDBLookupEditProperties::LookupFieldChanged() {
    // The circular check runs after binding, so it covers the private data source the binding may
    // have just set.
    BindToLookupField(GetLookupField());
    TcxDBDataController* list = GetDBDataController();
    CheckCircularLink(list ? list->GetDataSource() : nullptr);
}

void TcxCustomDBLookupEditProperties::BindToLookupField(TField* field) {
    if (field == lookupField_) return;
    lookupField_ = field;
    // Unbinding detaches the list only when it still uses the private data source; a source set by
    // the user stays.
    if (!field) {
        if (TcxDBDataController* list = GetDBDataController();
            list && ownDataSource_ && list->GetDataSource() == ownDataSource_.get())
            list->SetDataSource(nullptr);
        lookupFieldNotificator_.reset();
        ownDataSource_.reset();
        return;
    }
    // The private data source is created once and reused; the notificator is replaced so only the
    // new field is watched.
    if (!ownDataSource_) ownDataSource_ = std::make_unique<TDataSource>(nullptr);
    lookupFieldNotificator_ = std::make_unique<TcxFreeNotificator>(nullptr);
    lookupFieldNotificator_->Watch(field);
    lookupFieldNotificator_->OnComponentFreed = [this](TObject*, TComponent*) { LookupFieldFreed(); };
    ownDataSource_->SetDataSet(field->GetLookupDataSet());
    TcxDBDataController* list = GetDBDataController();
    // Without a list controller only the data source is prepared.
    if (!list) return;
    binding_ = true;
    // The guard resets binding_ even when one of the setters below throws.
    TScopeGuard clear{[&] { binding_ = false; }};
    list->SetDataSource(ownDataSource_.get());
    // The result field becomes the only column unless it already is one; then the key fields and
    // display column 0 follow.
    if (IndexOfListColumn(field->GetLookupResultField()) < 0) SetListFieldNames(field->GetLookupResultField());
    SetKeyFieldNames(field->GetLookupKeyFields());
    SetDisplayColumnIndex(0);
}

void TcxCustomDBLookupEditProperties::LookupFieldFreed() {
    // The freed field is no lookup definition any more, whatever the provider still holds. The
    // notificator calling here and the list's data source stay until the next binding.
    lookupField_ = nullptr;
}

void TcxCustomDBLookupEditProperties::SyncListColumnToLookupField() {
    // A lookup field without a result field adds no column.
    if (TField* field = GetLookupField(); field && !field->GetLookupResultField().empty())
        EnsureListColumn(field->GetLookupResultField());
}

void TcxCustomDBLookupEditProperties::ResetLookupCache() {
    if (cache_) cache_->Clear();
    // Keeps the controller's grid mode in step with whether a cache exists.
    if (TcxDBDataController* list = GetDBDataController()) list->GetDataModeController().SetGridMode(IsGridMode());
}

// ---- answers of the editor kind ----

TAlignment TcxCustomDBLookupEditProperties::ResolveHorzAlignment() {
    // A numeric display field aligns right, any other left.
    if (TField* field = GetDisplayField()) return IsNumericType(field->GetDataType()) ? taRightJustify : taLeftJustify;
    return TcxCustomLookupEditProperties::ResolveHorzAlignment();
}

int TcxCustomDBLookupEditProperties::GetSourceMaxLength() const {
    if (TField* field = GetDisplayField()) return field->GetSize();
    return TcxCustomLookupEditProperties::GetSourceMaxLength();
}

int TcxCustomDBLookupEditProperties::LookupFieldFormatting(bool isEditing) const {
    if (!GetLookupField()) return 0;
    return isEditing ? 2 : 1;
}

bool TcxCustomDBLookupEditProperties::UsesDefaultFormatting(bool isEditing) const {
    return GetLookupField() ? true : TcxCustomLookupEditProperties::UsesDefaultFormatting(isEditing);
}

const TMetaClass* TcxCustomDBLookupEditProperties::GetLookupDataClass() const {
    return TcxCustomDBLookupEditLookupData::StaticClass();
}

bool TcxCustomDBLookupEditProperties::IsTextTheValue() const {
    // Only an edit list with exactly one key field that is itself the display field makes the text
    // the value; e.g. key ID shown through Name does not.
    if (GetDropDownListStyle() != lsEditList) return false;
    const std::vector<std::string> keys = SplitFieldNames(GetKeyFieldNames());
    TcxDBDataController* list = GetDBDataController();
    TDataSet* dataSet = list ? list->GetDataSet() : nullptr;
    if (keys.size() != 1 || !dataSet) return false;
    TField* key = dataSet->FindField(keys[0]);
    return key && key == GetDisplayField();
}

int TcxCustomDBLookupEditProperties::GetDisplayColumnIndex() const {
    // A lookup field's result column overrides the stored index, giving -1 when that column is
    // missing.
    if (TField* field = GetLookupField(); field && !field->GetLookupResultField().empty())
        return IndexOfListColumn(field->GetLookupResultField());
    return TcxCustomLookupEditProperties::GetDisplayColumnIndex();
}

void TcxCustomDBLookupEditProperties::SetDisplayColumnIndex(int index) {
    CheckNotDefinedByLookupField();
    TcxCustomLookupEditProperties::SetDisplayColumnIndex(index);
}

std::string TcxCustomDBLookupEditProperties::GetDisplayText(const Variant& key) {
    TcxDBDataController* list = GetDBDataController();
    const int column = GetEffectiveDisplayColumnIndex();
    if (column < 0 || !list) return {};
    // Outside grid mode the whole list is loaded, so the record is searched there.
    if (!IsGridMode()) {
        const int recordIndex = FindRecordIndexByKey(key);
        return recordIndex >= 0 ? list->GetDisplayText(recordIndex, column) : std::string();
    }
    // Find sets at to the cache position, which Insert reuses for a miss.
    int at = 0;
    if (cache_->Find(key, at)) return cache_->GetItem(at).DisplayText;
    std::string text;
    {
        // List change notifications stay locked during the lookup and are unlocked by the guard.
        LockListDataChanged();
        TScopeGuard unlock{[&] { UnlockListDataChanged(); }};
        TDataSet* dataSet = list->GetDataSet();
        TField* display = GetDisplayField();
        if (dataSet && dataSet->GetActive() && display) {
            // Read without moving the list dataset, so the list keeps its buffer and position.
            try {
                text = VarToStr(dataSet->Lookup(GetKeyFieldNames(), key, display->GetFieldName()));
            } catch (const EVariantError&) {
                text.clear();
            }
        }
    }
    // A database error has left by now: only real answers, "no text" too, are kept.
    cache_->Insert(at, key, text);
    return text;
}

int TcxCustomDBLookupEditProperties::FindByText(int columnIndex, const std::string& text, bool partial) {
    if (!IsGridMode()) return TcxCustomLookupEditProperties::FindByText(columnIndex, text, partial);
    TcxDBDataController* list = GetDBDataController();
    TDataSet* dataSet = list ? list->GetDataSet() : nullptr;
    if (!dataSet || !dataSet->GetActive() || columnIndex < 0 || columnIndex >= GetListColumnCount()) return -1;
    LockListDataChanged();
    TScopeGuard unlock{[&] { UnlockListDataChanged(); }};
    TField* field = GetListColumnField(columnIndex);
    // Empty text searches Null except on string fields, where it searches the empty string.
    const Variant value = text.empty() && !(field && field->GetDataType() == TFieldType::ftString)
                              ? Variant::Null()
                              : Variant(text);
    // Case-insensitive unless CaseSensitiveSearch; partial matching adds the partial-key option.
    TLocateOptions options = CaseSensitiveSearch ? 0u : static_cast<TLocateOptions>(loCaseInsensitive);
    if (partial) options |= loPartialKey;
    try {
        if (!dataSet->Locate(GetListColumnFieldName(columnIndex), value, options)) return -1;
    } catch (const EVariantError&) {
        return -1;
    }
    // Locate moved the list dataset, so the found record is the one the controller has focused.
    return list->GetFocusedRecordIndex();
}

bool TcxCustomDBLookupEditProperties::UsesIncrementalFiltering() const {
    // Filtering while typing would need the whole list, which grid mode does not load.
    return !IsGridMode() && TcxCustomLookupEditProperties::UsesIncrementalFiltering();
}

Variant TcxCustomDBLookupEditProperties::GetEmptyKey() const {
    const std::size_t count = SplitFieldNames(GetKeyFieldNames()).size();
    // A single key field, or none, uses a plain Null; e.g. two key fields give an array indexed 0
    // to 1 holding two Nulls.
    if (count < 2) return Variant::Null();
    Variant keys = VarArrayCreate({{0, static_cast<int>(count) - 1}}, varVariant);
    for (int i = 0; i < static_cast<int>(count); ++i) keys.Array()->At({i}) = Variant::Null();
    return keys;
}

const TMetaClass* TcxCustomDBLookupEditProperties::GetEditControlClass() const {
    return TcxCustomDBLookupEdit::StaticClass();
}

TcxCustomEdit* TcxCustomDBLookupEditProperties::CreateEditControl(bool inplace) const {
    return new TcxCustomDBLookupEdit(nullptr, inplace, ClassType());
}

// ---- TcxCustomDBLookupEditLookupData ----

void TcxCustomDBLookupEditLookupData::SetCurrentKeyFromRecord(int recordIndex) {
    auto* p = dynamic_cast<TcxCustomDBLookupEditProperties*>(LookupProperties());
    TcxDBDataController* list = p ? p->GetDBDataController() : nullptr;
    // A negative record index or a missing list controller stores a Null key.
    StoreCurrentKey(recordIndex < 0 || !list ? Variant::Null() : list->GetRecordKey(recordIndex));
}

void TcxCustomDBLookupEditLookupData::LocateCurrentKey() {
    auto* p = dynamic_cast<TcxCustomDBLookupEditProperties*>(LookupProperties());
    if (!p) return;
    const int recordIndex = p->FindRecordIndexByKey(GetCurrentKey());
    if (recordIndex < 0) return;
    // Moving focus is done under the list data lock so the move does not count as a user change.
    p->LockListDataChanged();
    TScopeGuard unlock{[&] { p->UnlockListDataChanged(); }};
    ListData()->ChangeFocusedRecordIndex(recordIndex);
}

// ---- TcxCustomDBLookupEdit ----

Variant TcxCustomDBLookupEdit::GetEmptyEditValue() const {
    TcxCustomDBLookupEditProperties* p = GetDBLookupProperties();
    const std::string names = p->GetKeyFieldNames();
    // Only a lookup field being edited with several key names separated by ";" gets the array of
    // Nulls.
    if (p->LookupFieldFormatting(InEditingMode()) != 2 || names.find(';') == std::string::npos)
        return TcxCustomLookupEdit::GetEmptyEditValue();
    return p->GetEmptyKey();
}

bool TcxCustomDBLookupEdit::IsCharAccepted(char32_t ch) {
    TField* field = GetDBLookupProperties()->GetDisplayField();
    // Without a display field every character is accepted.
    return field ? field->IsValidChar(ch) : true;
}

} // namespace zorvy
