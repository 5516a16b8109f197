// Editing a dataset: edit, insert and append, post, cancel, delete; the record reaches the database
// through the source's write-back and enters the cursor only once the database has accepted it.
#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace zorvy {
// ---- Editing ----------------------------------------------------------------------------------

bool TDataSet::GetCanModify() const {
    // True only while the dataset is open and SourceCanModify also allows writes.
    return GetActive() && SourceCanModify();
}

// Throws with the name prefixed, using the source's ReadOnlyReason when it gives one and a generic
// message otherwise.
void TDataSet::CheckCanModify() const {
    if (GetCanModify()) return;
    const std::string reason = ReadOnlyReason();
    throw EDatabaseError(GetName() + ": " + (reason.empty() ? "Cannot modify a read-only dataset" : reason));
}

// Setting the same state again sends nothing. A real change clears modified_, so each edit or
// insert starts unmodified, and links hear of it through deUpdateState.
void TDataSet::SetState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    modified_ = false;
    DataEvent(TDataEvent::deUpdateState);
}

// True when any field is not plain data, such as a calculated or lookup field; Post uses it to
// decide whether the posted record needs recalculating.
bool TDataSet::HasCalculatedFields() const {
    return std::any_of(fields_.fields_.begin(), fields_.fields_.end(),
                       [](TField* f) { return f->fieldKind_ != TFieldKind::fkData; });
}

void TDataSet::Edit() {
    // Already in edit or insert: the current buffer stays as it is.
    if (IsEditing(state_)) return;
    CheckActive();
    // An empty view has no record to edit, so Edit becomes an Insert.
    if (view_.empty()) {
        Insert();
        return;
    }
    // The state is not editing here, so this mainly lets links see deCheckBrowseMode before the
    // edit begins.
    CheckBrowseMode();
    CheckCanModify();
    if (BeforeEdit) BeforeEdit(this);
    // The buffer is a copy of the current row; the stored row changes only when Post writes it
    // back.
    editBuffer_ = store_.Row(view_[current_]);
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    if (AfterEdit) AfterEdit(this);
}

void TDataSet::Insert() {
    BeginInsertAppend(false);
}

void TDataSet::Append() {
    BeginInsertAppend(true);
}

// Insert and Append both come here. The buffer starts with one null cell per field.
void TDataSet::BeginInsertAppend(bool append) {
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    if (BeforeInsert) BeforeInsert(this);
    if (BeforeScroll) BeforeScroll(this);
    editBuffer_.assign(fields_.fields_.size(), CellValue());
    // An empty view always appends, so insertPosition_ is 0 in either case.
    appending_ = append || view_.empty();
    // Example: with 5 records and current_ 2, an insert goes at 2 (before the current record) and
    // an append at 5; a current_ of -1 gives 0 for an insert.
    insertPosition_ = appending_ ? static_cast<int>(view_.size()) : std::max(current_, 0);
    SetState(TDataSetState::dsInsert);
    UpdateWindow();
    try {
        if (OnNewRecord) OnNewRecord(this);
    } catch (...) {
        // Only on failure: a failing new-record handler leaves no half-made record behind.
        editBuffer_.clear();
        insertPosition_ = -1;
        SetState(TDataSetState::dsBrowse);
        UpdateWindow();
        DataEvent(TDataEvent::deDataSetChange);
        throw;
    }
    modified_ = false;
    DataEvent(TDataEvent::deDataSetChange);
    // AfterInsert may free the dataset; the weak link keeps AfterScroll from running on a freed
    // object.
    TWeakLink<TDataSet> alive(this);
    if (AfterInsert) AfterInsert(this);
    if (alive && AfterScroll) AfterScroll(this);
}

// Only data fields are checked; calculated and lookup fields may stay null. The buffer is indexed
// by field position, so it needs one cell per field.
void TDataSet::CheckRequiredFields() const {
    for (size_t f = 0; f < fields_.fields_.size(); ++f) {
        TField* field = fields_.fields_[f];
        if (field->required_ && field->fieldKind_ == TFieldKind::fkData && IsNullCell(editBuffer_[f]))
            throw EDatabaseError("Field '" + field->GetDisplayName() + "' must have a value");
    }
}

// Lists only data fields. A null original means an insert, so every old value is null; null values
// mean a delete, so no field counts as changed. Otherwise a field is changed when there is no
// original or its stored cell differs.
TDataSet::WriteBack TDataSet::MakeWriteBack(const Record* original,
                                            const std::vector<CellValue>* values) const {
    WriteBack write;
    for (size_t f = 0; f < fields_.fields_.size(); ++f) {
        TField* field = fields_.fields_[f];
        if (field->fieldKind_ != TFieldKind::fkData) continue;
        write.fields.push_back(field);
        write.oldValues.push_back(original ? store_.Get(original, f) : CellValue());
        write.newValues.push_back(values ? (*values)[f] : CellValue());
        write.changed.push_back(values && (!original || !store_.Equals(original, f, (*values)[f])));
    }
    return write;
}

void TDataSet::Post() {
    CheckActive();
    if (!IsEditing(state_)) throw EDatabaseError(GetName() + ": Dataset not in edit or insert mode");
    UpdateRecord();
    if (BeforePost) BeforePost(this);
    CheckRequiredFields();
    // Inside a source transaction, each cursor change below is journaled so that a rollback can
    // take it back out.
    const bool journaled = WritesInTransaction();
    if (state_ == TDataSetState::dsInsert) {
        // The database write runs first. If it throws, nothing below runs, and the dataset stays
        // in insert mode with its buffer intact.
        WriteReported(OnPostError, [&] { WriteInsert(MakeWriteBack(nullptr, &editBuffer_)); });
        // A new record's id also serves as its source order.
        const uint64_t id = nextId_++;
        Record* added = store_.Add(id, id);
        store_.SetRow(added, editBuffer_);
        records_.push_back(added);
        // The clamp keeps the position inside the view; for example, 7 with only 5 records becomes
        // 5, the end.
        int position = std::clamp(insertPosition_, 0, static_cast<int>(view_.size()));
        view_.insert(view_.begin() + position, added);
        current_ = position;
        if (journaled) Journal(JournalInserted, added, {});
    } else {
        Record* record = view_[current_];
        WriteReported(OnPostError, [&] { WriteUpdate(MakeWriteBack(record, &editBuffer_)); });
        // Journaled before SetRow, so the entry holds the cells as they were before this post.
        if (journaled) Journal(JournalUpdated, record, store_.Row(record));
        store_.SetRow(record, editBuffer_);
    }
    editBuffer_.clear();
    insertPosition_ = -1;
    appending_ = false;
    // After a post the cursor sits on a real record, so neither end flag holds.
    bof_ = eof_ = false;
    SetState(TDataSetState::dsBrowse);
    // The posted record's calculated and lookup values are computed again from its new data cells.
    if (HasCalculatedFields()) CalculateRecord(*view_[current_], current_);
    UpdateWindow();
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel() {
    if (!IsEditing(state_)) return;
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (BeforeCancel) BeforeCancel(this);
    // Read before SetState switches the state to browse.
    bool wasInserting = state_ == TDataSetState::dsInsert;
    editBuffer_.clear();
    insertPosition_ = -1;
    appending_ = false;
    SetState(TDataSetState::dsBrowse);
    // Only a cancelled insert resets the end flags, both from whether the view is empty; a
    // cancelled edit keeps them.
    if (wasInserting) {
        bof_ = view_.empty();
        eof_ = view_.empty();
    }
    UpdateWindow();
    DataEvent(TDataEvent::deDataSetChange);
    if (AfterCancel) AfterCancel(this);
}

void TDataSet::Delete() {
    CheckActive();
    // An unposted new record is only discarded; nothing reaches the database.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty())
        throw EDatabaseError(GetName() + ": Cannot perform this operation on an empty dataset");
    CheckCanModify();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (BeforeDelete) BeforeDelete(this);
    if (BeforeScroll) BeforeScroll(this);
    // A pending edit is dropped without posting, since its record is about to go.
    if (state_ == TDataSetState::dsEdit) {
        editBuffer_.clear();
        SetState(TDataSetState::dsBrowse);
    }
    Record* record = view_[current_];
    const bool journaled = WritesInTransaction();
    WriteReported(OnDeleteError, [&] { WriteDelete(MakeWriteBack(record, nullptr)); });
    auto stored = std::find(records_.begin(), records_.end(), record);
    if (journaled) Journal(JournalDeleted, record, store_.Row(record)); // keeps its cells for an undo
    view_.erase(view_.begin() + current_);
    records_.erase(stored);
    store_.Remove(record);
    // The cursor keeps its index, which now holds the next record. Deleting the last record moves
    // it back one (index 4 of 0..4 becomes 3), and an emptied view gives -1.
    if (current_ >= static_cast<int>(view_.size())) current_ = static_cast<int>(view_.size()) - 1;
    bof_ = eof_ = view_.empty();
    UpdateWindow();
    DataEvent(TDataEvent::deDataSetChange);
    TWeakLink<TDataSet> alive(this);
    if (AfterDelete) AfterDelete(this);
    if (alive && AfterScroll) AfterScroll(this);
}

// Runs one database write. An EDatabaseError goes to the handler, which starts with daFail; with
// daAbort, Abort runs before the rethrow, and any other choice rethrows the error as it is.
void TDataSet::WriteReported(const TDataSetErrorEvent& handler, const std::function<void()>& write) {
    try {
        write();
    } catch (const EDatabaseError& error) {
        if (!handler) throw;
        TDataAction action = TDataAction::daFail;
        handler(this, error, action);
        if (action == TDataAction::daAbort) Abort();
        throw;
    }
}

// Links first get deCheckBrowseMode; then an edit in progress is posted if it was modified and
// cancelled if not.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (IsEditing(state_)) {
        // Controls push their pending values first, which can set modified_ and so choose between
        // Post and Cancel.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::UpdateRecord() {
    if (!IsEditing(state_)) throw EDatabaseError(GetName() + ": Dataset not in edit or insert mode");
    DataEvent(TDataEvent::deUpdateRecord);
}

// The base dataset has no write-back, so every write fails as read-only and Post or Delete stops
// before touching the cursor.
void TDataSet::WriteInsert(const WriteBack&) {
    throw EDatabaseError(GetName() + ": Cannot modify a read-only dataset");
}
void TDataSet::WriteUpdate(const WriteBack&) {
    throw EDatabaseError(GetName() + ": Cannot modify a read-only dataset");
}
void TDataSet::WriteDelete(const WriteBack&) {
    throw EDatabaseError(GetName() + ": Cannot modify a read-only dataset");
}

} // namespace zorvy
