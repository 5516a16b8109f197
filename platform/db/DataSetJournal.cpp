// The transaction journal of a dataset: what its posts and deletes inside a source transaction
// changed in the cursor, so that a rollback can take it back out.
#include "platform/db/DataSet.h"

#include <algorithm>

namespace zorvy {

// Records one cursor change before it is applied, so a deleted record can still be found in
// records_. A deleted entry also keeps its index in records_ and its cursor position, which was
// current, so UndoEntry can put it back in the same place.
void TDataSet::Journal(JournalKind kind, const Record* record, std::vector<CellValue> oldCells) {
    JournalEntry entry;
    entry.kind = kind;
    entry.id = record->id;
    entry.sourceOrder = record->sourceOrder;
    entry.oldCells = std::move(oldCells);
    if (kind == JournalDeleted) {
        auto stored = std::find(records_.begin(), records_.end(), record);
        entry.recordIndex = static_cast<size_t>(stored - records_.begin());
        entry.viewIndex = static_cast<size_t>(current_);
    }
    journal_.push_back(std::move(entry));
}

// Drops every entry and the reread flag together.
void TDataSet::ForgetTransaction() {
    journal_.clear();
    journalReread_ = false;
}

void TDataSet::UndoTransaction() {
    if (journal_.empty() || !GetActive()) {
        ForgetTransaction();
        return;
    }
    const bool editing = state_ == TDataSetState::dsEdit;
    // The current record is remembered by its id and by its cells, because an undo can remove,
    // re-add or reload records and so shift indexes.
    const Record* currentRecord =
        current_ >= 0 && current_ < static_cast<int>(view_.size()) ? view_[current_] : nullptr;
    const uint64_t currentId = currentRecord ? currentRecord->id : 0;
    const std::vector<CellValue> currentCells =
        currentRecord ? store_.Row(currentRecord) : std::vector<CellValue>();
    bool currentKept = false;
    if (journalReread_) {
        // The records were read again inside the transaction: only the database knows what it holds.
        ForgetTransaction();
        ReloadRecords();
        // After a reload, the current record counts as kept only if the row now at the cursor
        // holds the same data cells.
        currentKept = current_ >= 0 && SameData(view_[current_], currentCells);
    } else {
        // Entries are undone newest first. For example, an insert followed by an update of the
        // same record first restores the old cells, then removes the record.
        for (auto entry = journal_.rbegin(); entry != journal_.rend(); ++entry)
            UndoEntry(*entry);
        ForgetTransaction();
        // An id of 0 is taken here as no current record.
        current_ = currentId ? FindRecord(currentId) : -1;
        currentKept = current_ >= 0;
        // If the current record is gone, the cursor falls back to the first record.
        if (current_ < 0 && !view_.empty()) current_ = 0;
    }
    if (editing && !currentKept) {
        // The record being edited was itself never stored: its values come back as a new record.
        state_ = TDataSetState::dsInsert;
        appending_ = true;
        insertPosition_ = static_cast<int>(view_.size());
        DataEvent(TDataEvent::deUpdateState);
    }
    // An insert in progress keeps its position, limited to the new size of the view.
    if (state_ == TDataSetState::dsInsert)
        insertPosition_ = std::clamp(insertPosition_, 0, static_cast<int>(view_.size()));
    bof_ = eof_ = view_.empty();
    UpdateWindow();
    DataEvent(TDataEvent::deDataSetChange);
}

// Finds the record by id. An inserted record is removed, or skipped if it is already gone. An
// updated record gets its old cells back. A deleted record is made again with its id and source
// order, at its saved indexes limited to the current sizes.
void TDataSet::UndoEntry(JournalEntry& entry) {
    auto stored =
        std::find_if(records_.begin(), records_.end(), [&](Record* r) { return r->id == entry.id; });
    switch (entry.kind) {
    case JournalInserted:
        if (stored == records_.end()) return;
        view_.erase(std::remove(view_.begin(), view_.end(), *stored), view_.end());
        store_.Remove(*stored);
        records_.erase(stored);
        return;
    case JournalUpdated:
        if (stored != records_.end()) store_.SetRow(*stored, std::move(entry.oldCells));
        return;
    case JournalDeleted: {
        Record* record = store_.Add(entry.id, entry.sourceOrder);
        store_.SetRow(record, std::move(entry.oldCells));
        records_.insert(records_.begin() +
                            static_cast<std::ptrdiff_t>(std::min(entry.recordIndex, records_.size())),
                        record);
        view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(std::min(entry.viewIndex, view_.size())),
                     record);
        return;
    }
    }
}

// Compares data fields only, and fails at once when the cell count differs from the store's field
// count.
bool TDataSet::SameData(const Record* record, const std::vector<CellValue>& cells) const {
    if (store_.FieldCount() != cells.size()) return false;
    for (size_t f = 0; f < fields_.fields_.size() && f < cells.size(); ++f)
        if (fields_.fields_[f]->fieldKind_ == TFieldKind::fkData && !store_.Equals(record, f, cells[f]))
            return false;
    return true;
}

} // namespace zorvy
