// Sections: Opening and closing; Cursor order; Navigation; Bookmarks; Fields; Refreshing; Filter;
//   Notifications.
#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/db/FieldFamily.h"
#include "platform/db/Filter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {
namespace {

// The form of a type's cells: a persistent field may read any column of its form. Dates, times and
// date-times all hold a TDateTime.
TFieldFamily FormOf(TFieldType type) {
    // Example: a date field bound to a date-time column has the form DateTime on both sides, so
    // the two are compatible.
    const TFieldFamily family = FieldFamilyOf(type);
    return IsDateTimeFamily(family) ? TFieldFamily::DateTime : family;
}

// A column's cell in the form of the field that reads it (integers read by a float field).
CellValue FieldForm(CellValue cell, TFieldType type) {
    // An integer cell read by a float field is stored as a double, so such a field always holds a
    // double.
    if (FieldFamilyOf(type) == TFieldFamily::Float)
        if (auto* i = std::get_if<int64_t>(&cell)) return static_cast<double>(*i);
    return cell;
}

} // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
    // Destroying() marks the dataset first, so SetActive(false), if a handler calls it, skips
    // BeforeClose and AfterClose.
    Destroying();
    try {
        if (GetActive()) {
            // Closing quietly: events of a dying dataset must not reach handlers.
            state_ = TDataSetState::dsInactive;
            // The state is set and CloseSource is called directly instead of going through
            // SetActive, so no close events fire.
            CloseSource();
        }
    } catch (...) { // a destructor must not throw: the dataset goes with what it holds either way
    }
    // The loop runs over a copy, because detaching a source may change the list while it is
    // walked.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_))
        source->SetDataSet(nullptr);
    // The dataset frees its fields, persistent ones included (each leaves its owner on the way).
    while (!fields_.fields_.empty()) {
        // Each field is taken off the list and loses its dataSet_ before it is deleted.
        // Notification acts only on a field whose dataSet_ is this dataset, so it ignores the
        // field while it is being deleted.
        TField* field = fields_.fields_.back();
        fields_.fields_.pop_back();
        field->dataSet_ = nullptr;
        delete field;
    }
}

// ---- Opening and closing --------------------------------------------------------------------

void TDataSet::SetActive(bool active) {
    // Setting the same state again fires no events.
    if (active == GetActive()) return;
    if (active) {
        // BeforeOpen may raise before anything is read, and that cancels the open.
        if (BeforeOpen) BeforeOpen(this);
        OpenCursor();
        // The state becomes dsBrowse only after OpenCursor has loaded and calculated the records.
        SetState(TDataSetState::dsBrowse);
        TWeakLink<TDataSet> alive(this); // a handler may free the dataset
        if (AfterOpen) AfterOpen(this);
        // AfterScroll fires only when there is a first record and the AfterOpen handler has not
        // freed the dataset.
        if (alive && !IsEmpty() && AfterScroll) AfterScroll(this);
    } else {
        // A dataset that is being destroyed closes without events: their handlers may be gone already.
        bool destroying = HasState(csDestroying);
        if (BeforeClose && !destroying) BeforeClose(this);
        // The state goes to dsInactive before the cursor is freed.
        SetState(TDataSetState::dsInactive);
        CloseCursor();
        if (AfterClose && !destroying) AfterClose(this);
    }
}

void TDataSet::OpenCursor() {
    // OpenSource runs before the try, so a source that fails to open leaves no records to clear.
    SourceData data = OpenSource();
    try {
        std::vector<int> columnOfField;
        BindFields(data.columns, columnOfField);
        LoadRecords(data, columnOfField);
        RebuildView();
        // The cursor starts on the first record; eof is true only for an empty result.
        current_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        windowFirst_ = 0;
        // The state is dsOpening while the calculated fields are filled; SetActive moves it to
        // dsBrowse afterwards.
        state_ = TDataSetState::dsOpening;
        CalculateAll();
    } catch (...) {
        // Only on failure: a dataset that could not open holds nothing.
        state_ = TDataSetState::dsInactive;
        CloseCursor();
        throw;
    }
}

void TDataSet::CloseCursor() {
    CloseSource();
    records_.clear();
    view_.clear();
    store_.Clear();
    filter_.reset();
    current_ = -1;
    bof_ = eof_ = true;
    editBuffer_.clear();
    modified_ = false;
    insertPosition_ = -1;
    ForgetTransaction();
    DestroyDynamicFields();
}

void TDataSet::BindFields(const std::vector<SourceColumn>& columns, std::vector<int>& columnOfField) {
    // A single persistent data field means the persistent fields define the layout and no fields
    // are made from the columns.
    bool hasPersistentData = std::any_of(fields_.fields_.begin(), fields_.fields_.end(),
                                         [](TField* f) { return f->fieldKind_ == TFieldKind::fkData; });
    auto columnIndex = [&](const std::string& name) {
        for (size_t c = 0; c < columns.size(); ++c)
            if (SameText(columns[c].name, name)) return static_cast<int>(c);
        return -1;
    };
    if (!hasPersistentData) {
        // Fields from the result's columns, ahead of the persistent calculated ones.
        defaultFields_ = true;
        std::vector<TField*> created;
        for (const SourceColumn& column : columns) {
            TField* field = CreateFieldOfType(column.dataType, this);
            field->fieldName_ = column.name;
            field->size_ = column.size;
            field->fixedChar_ = column.fixedChar;
            // An auto-increment column is not required, because the row can be written without a
            // value for it.
            field->required_ = column.required && !column.autoIncrement;
            field->dynamic_ = true;
            field->dataSet_ = this;
            created.push_back(field);
        }
        // The dynamic fields are inserted ahead of the fields already there, which are persistent
        // fields that are not data fields.
        fields_.fields_.insert(fields_.fields_.begin(), created.begin(), created.end());
        fields_.Reindex();
    } else {
        defaultFields_ = false;
    }
    columnOfField.assign(fields_.fields_.size(), -1);
    for (size_t f = 0; f < fields_.fields_.size(); ++f) {
        TField* field = fields_.fields_[f];
        field->fieldNo_ = 0;
        if (field->fieldKind_ != TFieldKind::fkData) continue;
        // Fields are matched to columns by name, ignoring case. Example: columns [ID, Name] and a
        // field "name" give column 1 and fieldNo_ 2. fieldNo_ stays 0 for fields that are not data
        // fields.
        int column = columnIndex(field->fieldName_);
        if (column < 0) {
            // Any fields just created for the columns are freed before raising, so a failed open
            // leaves the dataset with only its persistent fields.
            DestroyDynamicFields();
            throw EDatabaseError(GetName() + ": Field '" + field->fieldName_ + "' not found");
        }
        TFieldFamily fieldForm = FormOf(field->dataType_), columnForm = FormOf(columns[column].dataType);
        // A float field may read an integer column, but an integer field may not read a float
        // column; a field of the form Other accepts any column.
        bool compatible = fieldForm == columnForm || fieldForm == TFieldFamily::Other ||
                          (fieldForm == TFieldFamily::Float && columnForm == TFieldFamily::Integer);
        if (!compatible) {
            DestroyDynamicFields();
            throw EDatabaseError(GetName() + ": Type mismatch for field '" + field->fieldName_ +
                                 "': the column does not hold values of the field's type");
        }
        columnOfField[f] = column;
        field->fieldNo_ = column + 1;
    }
}

// Marks the columns that some data field reads. Without persistent data fields every column is
// read, since each one gets a dynamic field.
std::vector<bool> TDataSet::ColumnsRead(const std::vector<SourceColumn>& columns) const {
    std::vector<bool> read(columns.size(), false);
    bool hasPersistentData = false;
    for (const TField* field : fields_.fields_) {
        if (field->fieldKind_ != TFieldKind::fkData) continue;
        hasPersistentData = true;
        for (size_t c = 0; c < columns.size(); ++c)
            if (SameText(columns[c].name, field->fieldName_)) {
                read[c] = true;
                break;
            }
    }
    if (!hasPersistentData) read.assign(columns.size(), true);
    return read;
}

void TDataSet::LoadRecords(SourceData& data, const std::vector<int>& columnOfField) {
    records_.clear();
    // The record ids come from nextId_, which this method never resets, so records loaded again by
    // a refresh get new ids.
    store_.Reset(fields_.fields_.size(), data.rows.size());
    records_.reserve(data.rows.size());
    for (auto& row : data.rows) {
        const uint64_t id = nextId_++;
        Record* record = store_.Add(id, id);
        for (size_t f = 0; f < columnOfField.size(); ++f)
            if (columnOfField[f] >= 0)
                store_.Set(record, f,
                           FieldForm(std::move(row[columnOfField[f]]), fields_.fields_[f]->dataType_));
        records_.push_back(record);
        // Each source row is emptied as soon as it has been copied, so the whole result is not
        // held twice.
        row = {}; // the source's copy goes as soon as the record holds it
    }
}

void TDataSet::DestroyDynamicFields() {
    // Only dynamic fields are freed. They are taken off the list and the list is reindexed before
    // any delete, so indexes never point at a freed field.
    std::vector<TField*> dynamic;
    for (TField* field : fields_.fields_)
        if (field->dynamic_) dynamic.push_back(field);
    fields_.fields_.erase(
        std::remove_if(fields_.fields_.begin(), fields_.fields_.end(), [](TField* f) { return f->dynamic_; }),
        fields_.fields_.end());
    fields_.Reindex();
    for (TField* field : dynamic) {
        field->dataSet_ = nullptr;
        delete field;
    }
    defaultFields_ = false;
}

void TDataSet::AddField(TField* field) {
    // Fields can be added only while the dataset is closed. The duplicate check is skipped for a
    // field with an empty name.
    if (GetActive()) throw EDatabaseError(GetName() + ": Cannot perform this operation on an open dataset");
    if (!field->fieldName_.empty() && FindField(field->fieldName_))
        throw EDatabaseError(GetName() + ": Duplicate field name '" + field->fieldName_ + "'");
    fields_.fields_.push_back(field);
    fields_.Reindex();
    // FreeNotification means that freeing the field later reaches Notification, which removes it
    // from this dataset.
    FreeNotification(field);
}

void TDataSet::RemoveField(TField* field) {
    auto it = std::find(fields_.fields_.begin(), fields_.fields_.end(), field);
    if (it == fields_.fields_.end()) return;
    size_t index = static_cast<size_t>(it - fields_.fields_.begin());
    fields_.fields_.erase(it);
    fields_.Reindex();
    field->index_ = -1;
    // The same index is removed from the store, the edit buffer and every journal entry, so cells
    // stay aligned with fields. Example: removing field 1 of 3 moves field 2 to index 1
    // everywhere.
    store_.RemoveField(index);
    if (index < editBuffer_.size())
        editBuffer_.erase(editBuffer_.begin() + static_cast<std::ptrdiff_t>(index));
    for (JournalEntry& entry : journal_)
        if (index < entry.oldCells.size())
            entry.oldCells.erase(entry.oldCells.begin() + static_cast<std::ptrdiff_t>(index));
    if (GetActive() && !dataSources_.empty()) DataEvent(TDataEvent::deLayoutChange);
}

void TDataSet::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove) {
        // The dataSet_ check skips fields that the destructor has already detached.
        if (auto* field = dynamic_cast<TField*>(component); field && field->dataSet_ == this) {
            RemoveField(field);
            field->dataSet_ = nullptr;
        }
    }
}

void TDataSet::CheckActive() const {
    if (!GetActive()) throw EDatabaseError(GetName() + ": Cannot perform this operation on a closed dataset");
}

// ---- Cursor order: filter, sort, calculated fields -------------------------------------------

void TDataSet::RebuildView() {
    view_.clear();
    filter_.reset();
    // A filter made only of blanks means no filter. Field names are resolved by FieldByName, so an
    // unknown name raises here, and SetFilter and SetFiltered catch that.
    if (filtered_ && !Trim(filterText_).empty()) {
        filter_ = std::make_unique<FilterExpression>(
            filterText_,
            [this](const std::string& name) {
                TField* field = FieldByName(name);
                return FilterExpression::FieldRef{fields_.IndexOf(field), field->GetDataType()};
            },
            filterOptions_);
    }
    for (Record* record : records_) {
        // Records that the filter rejects stay in records_ but are left out of view_, so
        // navigation, FindRecord and the calculated fields never see them.
        if (filter_ && !filter_->Evaluate([this, record](int index) { return store_.Get(record, index); }))
            continue;
        view_.push_back(record);
    }
    SortView();
}

void TDataSet::SortView() {
    std::vector<std::pair<int, bool>> keys; // field index, descending
    std::string text = sortText_;
    size_t start = 0;
    // Using <= lets the last part, the one after the final comma, be read; start goes to size()+1
    // to end the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part =
            Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (part.empty()) continue;
        bool descending = false;
        // The last word counts as a direction only when it is ASC or DESC, so a field named "First
        // Name" keeps its full name. Example: "Amount DESC, Name" gives Amount descending, then
        // Name ascending.
        size_t blank = part.find_last_of(" \t");
        if (blank != std::string::npos) {
            std::string direction = Trim(part.substr(blank + 1));
            if (SameText(direction, "DESC") || SameText(direction, "ASC")) {
                descending = SameText(direction, "DESC");
                part = Trim(part.substr(0, blank));
            }
        }
        // Brackets are removed: "[Order Date]" names the field Order Date. An unknown name raises
        // through FieldByName.
        if (part.size() > 2 && part.front() == '[' && part.back() == ']')
            part = part.substr(1, part.size() - 2);
        keys.emplace_back(fields_.IndexOf(FieldByName(part)), descending);
    }
    using CellView = TRecordStore::CellView;
    auto compareCells = [](const CellView& a, const CellView& b) -> int {
        const bool nullA = a.kind == CellView::Null, nullB = b.kind == CellView::Null;
        // Null sorts before any value. Because descending reverses the whole comparison, nulls
        // come last in a DESC key.
        if (nullA || nullB) return nullA == nullB ? 0 : nullA ? -1 : 1;
        auto number = [](const CellView& v, double& out) {
            if (v.kind == CellView::Integer)
                out = static_cast<double>(v.integer);
            else if (v.kind == CellView::Float)
                out = v.number;
            else if (v.kind == CellView::Boolean)
                out = v.boolean ? 1 : 0;
            else
                return false;
            return true;
        };
        double x = 0, y = 0;
        // Integers, floats and booleans are compared as numbers, so 1 and 1.0 are equal and true
        // sorts after false.
        if (number(a, x) && number(b, y)) return x < y ? -1 : x > y ? 1 : 0;
        if (a.kind == CellView::Text && b.kind == CellView::Text) return AnsiCompareText(a.text, b.text);
        // Cells of kinds that cannot be compared count as equal, so the stable sort keeps their
        // order.
        return 0;
    };
    auto before = [&](const Record* a, const Record* b) {
        for (auto [index, descending] : keys) {
            int order = compareCells(store_.View(a, index), store_.View(b, index));
            if (order != 0) return descending ? order > 0 : order < 0;
        }
        // Records that are equal on every key are not reordered. Without keys, records go back to
        // their source order.
        return keys.empty() && a->sourceOrder < b->sourceOrder;
    };
    // A source usually delivers its rows in the order asked for already: one look at each neighbour
    // then stands for the sort, which would leave them where they are.
    if (!std::is_sorted(view_.begin(), view_.end(), before)) std::stable_sort(view_.begin(), view_.end(), before);
}

void TDataSet::SortBy(const std::string& sortText) {
    if (sortText == sortText_) return; // the same order again: nothing moves and nothing is recalculated
    if (!GetActive()) {
        sortText_ = sortText; // applied when the dataset opens
        return;
    }
    CheckBrowseMode();
    std::string previous = sortText_;
    sortText_ = sortText;
    // The current record is remembered by id, so the cursor stays on it after the sort.
    uint64_t currentId = current_ >= 0 ? view_[current_]->id : 0;
    try {
        SortView();
    } catch (...) {
        // A sort text naming an unknown field raises in SortView, and the previous text is
        // restored.
        sortText_ = previous; // only on failure: the order in force stays the one named
        throw;
    }
    current_ = currentId ? FindRecord(currentId) : (view_.empty() ? -1 : 0);
    bof_ = view_.empty();
    eof_ = view_.empty();
    TDataSetState state = state_;
    // The guards run in reverse order: the state is restored first, and deDataSetChange is still
    // sent to the controls if CalculateAll raises.
    TScopeGuard dataSetChange{[&] { DataEvent(TDataEvent::deDataSetChange); }};
    {
        TScopeGuard restoreState{[&] { state_ = state; }};
        CalculateAll();
    }
    UpdateWindow();
}

void TDataSet::CalculateAll() {
    if (!HasCalculatedFields()) return;
    // The position passed in is the record's place in the view; it is what GetRecNo reports during
    // OnCalcFields.
    for (size_t position = 0; position < view_.size(); ++position)
        CalculateRecord(*view_[position], static_cast<int>(position));
}

void TDataSet::CalculateRecord(Record& record, int position) {
    TDataSetState saved = state_;
    // In dsCalcFields, ActiveCell reads from calcRecord_ and WriteCell writes to it, so
    // OnCalcFields sees and fills this record.
    state_ = TDataSetState::dsCalcFields;
    calcRecord_ = &record;
    calcPosition_ = position;
    TScopeGuard endCalculation{[&] {
        calcRecord_ = nullptr;
        calcPosition_ = -1;
        state_ = saved;
    }};
    for (size_t f = 0; f < fields_.fields_.size(); ++f) {
        TField* field = fields_.fields_[f];
        if (field->fieldKind_ == TFieldKind::fkData) continue;
        // The calculated and lookup cells are cleared first, so a cell the handler does not set is
        // null and not left over from an earlier pass.
        store_.Set(&record, f, CellValue());
        if (field->fieldKind_ == TFieldKind::fkLookup) CalculateLookup(field, record);
    }
    if (OnCalcFields) OnCalcFields(this);
}

// ---- Navigation -------------------------------------------------------------------------------

int TDataSet::CursorPosition() const {
    // While inserting, the cursor sits on the insert slot instead of a stored record.
    if (state_ == TDataSetState::dsInsert) return insertPosition_;
    return current_;
}

int TDataSet::CursorCount() const {
    // The record being inserted counts as one more row until it is posted.
    return static_cast<int>(view_.size()) + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

void TDataSet::UpdateWindow() {
    int count = CursorCount();
    int size = GetBufferCount();
    int position = CursorPosition();
    if (position < 0) {
        windowFirst_ = 0;
        return;
    }
    // The window of GetBufferCount rows is moved just enough to show the position. Example: size
    // 10, windowFirst_ 0, position 12 gives 3. It is then clamped to count - size: with a count of
    // 14 the limit is 4, so it stays 3.
    if (position < windowFirst_) windowFirst_ = position;
    // The sum is done in 64 bits so it cannot overflow an int.
    if (position >= static_cast<int64_t>(windowFirst_) + size) windowFirst_ = position - size + 1;
    windowFirst_ = std::max(0, std::min(windowFirst_, std::max(0, count - size)));
}

int TDataSet::GetActiveRecord() const {
    int position = CursorPosition();
    return position < 0 ? 0 : position - windowFirst_;
}

int TDataSet::GetBufferCount() const {
    // The largest buffer count of any link, and at least 1.
    int count = 1;
    for (TDataSource* source : dataSources_)
        for (TDataLink* link : source->links_)
            count = std::max(count, link->bufferCount_);
    return count;
}

void TDataSet::MoveTo(int position, bool toBof, bool toEof) {
    int count = static_cast<int>(view_.size());
    position = count == 0 ? -1 : std::clamp(position, 0, count - 1);
    bool moved = position != current_;
    // BeforeScroll and AfterScroll fire only on a real move, but the scroll event goes to the
    // controls in every case, with the distance moved, which may be 0.
    if (moved && BeforeScroll) BeforeScroll(this);
    int distance = position - current_;
    current_ = position;
    bof_ = toBof || count == 0;
    eof_ = toEof || count == 0;
    UpdateWindow();
    DataEvent(TDataEvent::deDataSetScroll, distance);
    if (moved && AfterScroll) AfterScroll(this);
}

void TDataSet::First() {
    CheckBrowseMode();
    MoveTo(0, true, false);
}

void TDataSet::Last() {
    CheckBrowseMode();
    MoveTo(static_cast<int>(view_.size()) - 1, false, true);
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    int count = static_cast<int>(view_.size());
    // On an empty view the flags are set and no event fires.
    if (count == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    int64_t wanted = static_cast<int64_t>(current_) + distance; // no overflow for any distance
    bool pastEnd = distance > 0 && wanted > count - 1;
    bool beforeStart = distance < 0 && wanted < 0;
    // Example: current 2, count 5, distance 10: target 4, pastEnd is true, and 2 is returned as
    // the distance moved.
    int target = static_cast<int>(std::clamp<int64_t>(wanted, 0, count - 1));
    int moved = target - current_;
    // A distance of 0 returns before MoveTo, so no event fires.
    if (distance == 0) return 0;
    MoveTo(target, beforeStart, pastEnd);
    return moved;
}

bool TDataSet::GetBof() const {
    // During OnCalcFields, Bof and Eof are false, so handlers that walk records are not stopped.
    if (state_ == TDataSetState::dsCalcFields) return false;
    return !GetActive() || (state_ != TDataSetState::dsInsert && bof_);
}

bool TDataSet::GetEof() const {
    if (state_ == TDataSetState::dsCalcFields) return false;
    // While inserting, Eof is true only for an append.
    if (state_ == TDataSetState::dsInsert) return appending_;
    return !GetActive() || eof_;
}

bool TDataSet::IsEmpty() const {
    return !GetActive() || (view_.empty() && state_ != TDataSetState::dsInsert);
}

int TDataSet::GetRecNo() const {
    if (!GetActive()) return -1;
    int position = state_ == TDataSetState::dsCalcFields ? calcPosition_ : CursorPosition();
    // The number counts from 1, and 0 means no record. During OnCalcFields it is the calculated
    // record's position.
    return position < 0 ? 0 : position + 1;
}

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    // The range is checked before CheckBrowseMode, so a bad number raises before a pending edit is
    // touched.
    if (recNo < 1 || recNo > static_cast<int>(view_.size()))
        throw EDatabaseError(GetName() + ": Record number " + std::to_string(recNo) + " is out of range");
    CheckBrowseMode();
    MoveTo(recNo - 1, false, false);
}

int TDataSet::GetRecordCount() const {
    return GetActive() ? static_cast<int>(view_.size()) : 0;
}

int TDataSet::FindRecord(uint64_t id) const {
    // A linear search of the view only, so a record hidden by the filter is not found.
    for (size_t i = 0; i < view_.size(); ++i)
        if (view_[i]->id == id) return static_cast<int>(i);
    return -1;
}

// ---- Bookmarks --------------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
    if (!BookmarkAvailable()) return {};
    // A bookmark is the record id written in decimal. There is none while editing or when there is
    // no current record.
    return std::to_string(view_[current_]->id);
}

bool TDataSet::BookmarkAvailable() const {
    return GetActive() && !IsEditing(state_) && current_ >= 0 && current_ < static_cast<int>(view_.size());
}

namespace {
uint64_t BookmarkId(const TBookmark& bookmark) {
    // Anything but 1 to 19 digits gives 0, which no bookmark lookup accepts. Nineteen digits
    // always fit in uint64_t, so stoull cannot overflow here.
    if (bookmark.empty() || bookmark.find_first_not_of("0123456789") != std::string::npos ||
        bookmark.size() > 19)
        return 0;
    return std::stoull(bookmark);
}
} // namespace

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    uint64_t id = BookmarkId(bookmark);
    return GetActive() && id != 0 && FindRecord(id) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckBrowseMode();
    int position = FindRecord(BookmarkId(bookmark));
    if (position < 0) throw EDatabaseError(GetName() + ": Record not found");
    MoveTo(position, false, false);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    int x = FindRecord(BookmarkId(a)), y = FindRecord(BookmarkId(b));
    // An empty bookmark sorts before any other. Two found bookmarks compare by view position; if
    // either is not found, the ids are compared.
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : a.empty() ? -1 : 1;
    if (x < 0 || y < 0) {
        uint64_t i = BookmarkId(a), j = BookmarkId(b);
        return i < j ? -1 : i > j ? 1 : 0;
    }
    return x < y ? -1 : x > y ? 1 : 0;
}

// ---- Fields -----------------------------------------------------------------------------------

TField* TDataSet::FindField(const std::string& name) const {
    return fields_.FindField(name);
}

TField* TDataSet::FieldByName(const std::string& name) const {
    TField* field = fields_.FindField(name);
    if (!field) throw EDatabaseError(GetName() + ": Field '" + name + "' not found");
    return field;
}

std::vector<TField*> TDataSet::GetFieldList(const std::string& names) const {
    std::vector<TField*> list;
    size_t start = 0;
    // Names are separated by ";" and blank entries are skipped: "A; ;B" gives A and B. An unknown
    // name raises.
    while (start <= names.size()) {
        size_t semi = names.find(';', start);
        std::string name =
            Trim(names.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        start = semi == std::string::npos ? names.size() + 1 : semi + 1;
        if (!name.empty()) list.push_back(FieldByName(name));
    }
    return list;
}

CellValue TDataSet::ActiveCell(int fieldIndex) const {
    if (fieldIndex < 0) return {};
    // Where a cell comes from depends on the state: the record being calculated, the edit buffer,
    // nothing while closed or opening, or else the current record of the view.
    switch (state_) {
    case TDataSetState::dsCalcFields:
        return calcRecord_ && fieldIndex < static_cast<int>(store_.FieldCount())
                   ? store_.Get(calcRecord_, fieldIndex)
                   : CellValue();
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        return fieldIndex < static_cast<int>(editBuffer_.size()) ? editBuffer_[fieldIndex] : CellValue();
    case TDataSetState::dsInactive:
    case TDataSetState::dsOpening:
        return {};
    default:
        if (current_ < 0 || current_ >= static_cast<int>(view_.size())) return {};
        return store_.Get(view_[current_], fieldIndex);
    }
}

void TDataSet::WriteCell(TField* field, CellValue value) {
    int index = fields_.IndexOf(field);
    if (state_ == TDataSetState::dsCalcFields) {
        if (field->fieldKind_ == TFieldKind::fkData)
            throw EDatabaseError(GetName() + ": Field '" + field->fieldName_ + "' cannot be modified");
        store_.Set(calcRecord_, index, std::move(value));
        return;
    }
    if (!IsEditing(state_)) throw EDatabaseError(GetName() + ": Dataset not in edit or insert mode");
    // Read-only is enforced only for data fields, so calculated and lookup fields can still be
    // assigned.
    if (field->readOnly_ && field->fieldKind_ == TFieldKind::fkData)
        throw EDatabaseError("Field '" + field->GetDisplayName() + "' cannot be modified");
    // The value is stored before OnValidate runs. If the handler raises, the value stays in the
    // buffer, but modified_, OnChange and the change event are skipped.
    editBuffer_[index] = std::move(value);
    if (field->OnValidate) field->OnValidate(field);
    modified_ = true;
    if (field->OnChange) field->OnChange(field);
    // The field pointer travels as the event's info, so links can tell which field changed.
    DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(field));
}

// ---- Refreshing ------------------------------------------------------------------------------

void TDataSet::Refresh() {
    CheckBrowseMode();
    if (BeforeRefresh) BeforeRefresh(this);
    ReloadRecords();
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterRefresh) AfterRefresh(this);
}

void TDataSet::ReloadRecords() {
    int position = current_;
    // All cells of the current record are kept, to find the same record again after the reload.
    std::vector<CellValue> key = current_ >= 0 ? store_.Row(view_[current_]) : std::vector<CellValue>();
    SourceData data = OpenSource();
    std::vector<int> columnOfField(fields_.fields_.size(), -1);
    for (size_t f = 0; f < fields_.fields_.size(); ++f)
        if (fields_.fields_[f]->fieldKind_ == TFieldKind::fkData)
            columnOfField[f] = fields_.fields_[f]->fieldNo_ - 1;
    for (size_t f = 0; f < columnOfField.size(); ++f)
        if (columnOfField[f] >= static_cast<int>(data.columns.size()))
            throw EDatabaseError(GetName() +
                                 ": The structure of the data changed; close and open the dataset");
    // journalReread_ is set only when journal entries are waiting; the records loaded next get new
    // ids.
    if (!journal_.empty()) journalReread_ = true;
    LoadRecords(data, columnOfField);
    RebuildView();
    // The same record when its data fields are unchanged, else the same position.
    current_ = view_.empty() ? -1 : std::clamp(position, 0, static_cast<int>(view_.size()) - 1);
    // Example: the current record was at position 3 and now sits at 5 with the same data, so the
    // cursor goes to 5. If no record matches, it stays at 3, clamped to the view.
    for (size_t i = 0; i < view_.size() && !key.empty(); ++i)
        if (SameData(view_[i], key)) {
            current_ = static_cast<int>(i);
            break;
        }
    bof_ = eof_ = view_.empty();
    TDataSetState state = state_;
    CalculateAll();
    state_ = state;
    UpdateWindow();
}

// ---- Filter -----------------------------------------------------------------------------------

void TDataSet::SetFilter(const std::string& text) {
    if (text == filterText_) return;
    std::string previous = filterText_;
    // While the dataset is closed or not filtered, the text is only stored and applies at the next
    // RebuildView.
    filterText_ = text;
    if (GetActive() && filtered_) {
        try {
            CheckBrowseMode();
            uint64_t id = current_ >= 0 ? view_[current_]->id : 0;
            RebuildView();
            // The current record is kept if it still passes the filter; otherwise the cursor goes
            // to the first record.
            current_ = id ? FindRecord(id) : -1;
            if (current_ < 0) current_ = view_.empty() ? -1 : 0;
            bof_ = eof_ = view_.empty();
            UpdateWindow();
        } catch (...) {
            // Only on failure: the filter in force stays the one named.
            filterText_ = previous;
            // The view is rebuilt with the restored filter, so the records match the text that is
            // in force again.
            RebuildView();
            throw;
        }
        DataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered == filtered_) return;
    filtered_ = filtered;
    if (GetActive()) {
        try {
            CheckBrowseMode();
            RebuildView();
        } catch (...) {
            // Only on failure: the rows stay filtered as they were.
            filtered_ = !filtered;
            RebuildView();
            throw;
        }
        // Turning filtering on or off always moves the cursor to the first record.
        current_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        UpdateWindow();
        DataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::SetFilterOptions(TFilterOptions options) {
    if (options == filterOptions_) return;
    filterOptions_ = options;
    if (GetActive() && filtered_) {
        CheckBrowseMode();
        RebuildView();
        current_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        UpdateWindow();
        DataEvent(TDataEvent::deDataSetChange);
    }
}

// ---- Notifications ----------------------------------------------------------------------------

void TDataSet::DisableControls() {
    // Calls nest. Only the outermost one records the state and the default event, and only it
    // tells the controls.
    if (disableCount_ == 0) {
        disabledState_ = state_;
        enableEvent_ = TDataEvent::deDataSetChange;
    }
    ++disableCount_;
    if (disableCount_ == 1) DataEvent(TDataEvent::deDisabledStateChange, 1);
}

void TDataSet::EnableControls() {
    // An EnableControls without a matching DisableControls does nothing.
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    DataEvent(TDataEvent::deDisabledStateChange, 0);
    // The state-change event is sent only if the state differs from the one recorded at the first
    // DisableControls.
    if (state_ != disabledState_) DataEvent(TDataEvent::deUpdateState);
    // A dataset opened while disabled is announced by its state change alone.
    if (disabledState_ != TDataSetState::dsInactive && state_ != TDataSetState::dsInactive)
        DataEvent(enableEvent_);
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
    // Closing frees the dynamic fields: links kept silent meanwhile must rebind them, not just reread.
    if (disableCount_ > 0 && (event == TDataEvent::deLayoutChange ||
                              (event == TDataEvent::deUpdateState && state_ == TDataSetState::dsInactive)))
        enableEvent_ = TDataEvent::deLayoutChange;
    TWeakLink<TDataSet> alive(this); // a control's handler may free the dataset
    // The loop runs over a copy and skips sources that an earlier handler removed. It stops if a
    // handler freed the dataset.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) {
        if (!alive) return;
        if (std::find(dataSources_.begin(), dataSources_.end(), source) != dataSources_.end())
            source->DataEvent(event, info);
    }
}

void TDataSet::AddDataSource(TDataSource* source) {
    // A source that is already in the list is not added twice, so it receives each event once.
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source), dataSources_.end());
}

} // namespace zorvy
