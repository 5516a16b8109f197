// The record storage: ordinary and internal records, value access through definitions, record
// ids, filling from a reader, the record stream; and the lookup list.
#include "controls/datacontroller/DataStorage.h"

#include "controls/datacontroller/ValueStream.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zorvy {

TcxDataStorage::TcxDataStorage()
    : internalDefs_(std::make_unique<TcxInternalValueDefs>(this)),
      valueDefs_(std::make_unique<TcxValueDefs>(this)) {
    // The internal definitions are laid out first; laying out the ordinary definitions also
    // touches every record.
    LayoutDefs(*internalDefs_);
    LayoutDefs(*valueDefs_);
}

TcxDataStorage::~TcxDataStorage() {
    // Keeps Clear from firing OnInternalRecordsCleared while the storage is being destroyed.
    destroying_ = true;
    // Buffers are released while the definitions still exist, because each cell is released
    // through its definition.
    Clear(false);
    valueDefs_.reset();
    internalDefs_.reset();
}

TcxValueDefs& TcxDataStorage::GetDefsForRecord(int recordIndex) {
    if (recordIndex < 0) return *internalDefs_;
    return *valueDefs_;
}

void TcxDataStorage::LayoutDefs(TcxValueDefs& defs) {
    if (!defs.IsInternal()) TouchAll();
    // Reserves a record header of 1 byte (bit 0 is the in-use flag of internal records), or 5
    // bytes when ids are kept, with the 4-byte id at offset 1.
    defs.Layout(keepsRecordIds_ ? 5 : 1);
}

// ---- buffers ----

uint8_t*& TcxDataStorage::Slot(int index) {
    if (index < 0) {
        // Internal index -1 maps to slot 0, -2 to slot 1, and so on.
        size_t k = static_cast<size_t>(-(index + 1));
        CheckListIndex(static_cast<int>(k), InternalRecordCount());
        return internalRecords_[k];
    }
    CheckListIndex(index, StorageRecordCount());
    return records_[static_cast<size_t>(index)];
}

uint8_t* TcxDataStorage::BufferOfRecord(int index) const {
    return const_cast<TcxDataStorage*>(this)->Slot(index);
}

uint8_t* TcxDataStorage::EnsureRecordBuffer(int index) {
    uint8_t*& slot = Slot(index);
    // Buffers are allocated only when needed, from the pool that matches the record kind and at
    // the size of that kind's layout.
    if (!slot) slot = (index < 0 ? internalPool_ : recordPool_).Alloc(GetDefsForRecord(index).GetRecordSize());
    return slot;
}

void TcxDataStorage::ReleaseBuffer(int index) {
    uint8_t*& slot = Slot(index);
    uint8_t* buffer = slot;
    if (!buffer) return;
    Touch(index);
    slot = nullptr;
    TcxValueDefs& defs = GetDefsForRecord(index);
    // Every cell is released through its definition before the memory goes back to the pool, so
    // values that own something, such as the detail objects in Object cells, are freed.
    for (TcxValueDef* def : defs.items_)
        def->ReleaseCell(buffer);
    (index < 0 ? internalPool_ : recordPool_).Free(buffer);
}

// ---- ordinary records ----

void TcxDataStorage::AssignRecordId(int index) {
    // Only a record whose id is still 0 gets the next counter value; existing ids are kept.
    if (GetRecordId(index) == 0) SetRecordId(index, recordIdCounter_++);
}

int TcxDataStorage::AddStorageRecord() {
    // A new record has no buffer. When ids are kept, GetRecordId inside AssignRecordId allocates
    // one to hold the id.
    records_.push_back(nullptr);
    TouchAll();
    int index = StorageRecordCount() - 1;
    if (keepsRecordIds_) AssignRecordId(index);
    return index;
}

void TcxDataStorage::InsertStorageRecord(int index) {
    // index == count is allowed and appends.
    if (index < 0 || index > StorageRecordCount()) ListIndexError(index);
    records_.insert(records_.begin() + index, nullptr);
    TouchAll();
    if (keepsRecordIds_) AssignRecordId(index);
}

void TcxDataStorage::RemoveStorageRecord(int index) {
    // An internal record is only freed: its slot stays, so the other internal indices do not
    // shift.
    if (index < 0) {
        FreeInternalRecord(index);
        return;
    }
    ReleaseBuffer(index);
    records_.erase(records_.begin() + index);
    TouchAll();
    // The id counter restarts at 1 only once the list is empty.
    if (records_.empty()) recordIdCounter_ = 1;
}

void TcxDataStorage::ResizeStorageRecords(int count) {
    // A negative count means zero; shrinking removes records from the end, one at a time.
    count = std::max(count, 0);
    while (StorageRecordCount() > count)
        RemoveStorageRecord(StorageRecordCount() - 1);
    while (StorageRecordCount() < count)
        AddStorageRecord();
}

// ---- internal records ----

int TcxDataStorage::AllocInternalRecord() {
    int index = 0;
    // Reuses the first slot that has no buffer or whose in-use bit is clear. With slots [in use,
    // empty] it returns -2; with both in use it appends and returns -3.
    for (size_t k = 0; k < internalRecords_.size(); ++k) {
        if (!internalRecords_[k] || (internalRecords_[k][0] & 1) == 0) {
            index = -static_cast<int>(k) - 1;
            break;
        }
    }
    if (index == 0) {
        internalRecords_.push_back(nullptr);
        index = -InternalRecordCount();
    }
    // ReleaseBuffer drops the whole buffer, in-use bit included, so the slot becomes reusable.
    EnsureRecordBuffer(index)[0] |= 1;
    return index;
}

void TcxDataStorage::FreeInternalRecord(int index) {
    ReleaseBuffer(index);
}

// ---- values ----

TcxValueDef* TcxDataStorage::DefForRecord(int recordIndex, TcxValueDef* def) {
    // An internal record given an ordinary definition uses that definition's internal twin.
    if (recordIndex < 0 && def->GetOwner() == valueDefs_.get()) def = internalDefs_->FindTwin(def);
    // A missing twin, or a definition with no buffer space, stores nothing: reads give Null and
    // writes are ignored.
    if (!def || def->GetBufferSize() == 0) return nullptr;
    return def;
}

void TcxDataStorage::GetInternalValue(int recordIndex, TcxValueDef* def, Variant& value) {
    def = DefForRecord(recordIndex, def);
    uint8_t* buffer = BufferOfRecord(recordIndex);
    // A record with no buffer reads as Null without allocating one.
    if (def && buffer)
        def->GetCellValue(buffer, value);
    else
        value.SetNull();
}

Variant TcxDataStorage::GetValue(int recordIndex, TcxValueDef* def) {
    Variant value;
    GetValue(recordIndex, def, value);
    return value;
}

void TcxDataStorage::SetValue(int recordIndex, TcxValueDef* def, const Variant& value) {
    def = DefForRecord(recordIndex, def);
    if (!def) return;
    // A write allocates the buffer when the record has none.
    def->SetCellValue(EnsureRecordBuffer(recordIndex), value);
    Touch(recordIndex);
}

void TcxDataStorage::GetDisplayText(int recordIndex, TcxValueDef* def, std::string& text) {
    text.clear();
    def = DefForRecord(recordIndex, def);
    uint8_t* buffer = BufferOfRecord(recordIndex);
    if (def && buffer) def->GetCellDisplayText(buffer, text);
}

void TcxDataStorage::SetDisplayText(int recordIndex, TcxValueDef* def, const std::string& text) {
    def = DefForRecord(recordIndex, def);
    // Only definitions that keep a display text accept one; for any other definition the text is
    // ignored.
    if (!def || !def->IsTextStored()) return;
    def->SetCellDisplayText(EnsureRecordBuffer(recordIndex), text);
    Touch(recordIndex);
}

int TcxDataStorage::CompareStoredValues(int index1, int index2, TcxValueDef* def) {
    // Definitions with no storage compare every pair of records as equal.
    if (def->GetBufferSize() == 0) return 0;
    return def->CompareBuffers(BufferOfRecord(index1), BufferOfRecord(index2));
}

bool TcxDataStorage::PrepareCompare(int recordIndex, TcxValueDef* def, const void*& data) {
    data = nullptr;
    def = DefForRecord(recordIndex, def);
    uint8_t* buffer = BufferOfRecord(recordIndex);
    // Returns true, with data left null, when there is no definition, no buffer, or the cell's
    // leading byte is 0. Otherwise data points just past that byte.
    if (!def || !buffer || buffer[def->GetOffset()] == 0) return true;
    data = buffer + def->GetOffset() + 1;
    def->GetValueTypeClass()->PrepareCompareData(data);
    return false;
}

bool TcxDataStorage::GetRecordsWrittenSince(uint64_t version, std::vector<int>& records) const {
    records.clear();
    // Answers only when the span is still in the ring: version not below wholeVersion_, not above
    // version_, and at most writes_.size() writes back. With a ring of 8 at version 20, versions
    // 12..20 are answered and 11 is not.
    if (version < wholeVersion_ || version > version_ || version_ - version > writes_.size()) return false;
    for (uint64_t v = version + 1; v <= version_; ++v)
        records.push_back(writes_[v % writes_.size()]);
    // Sorted and deduplicated, so a record written several times appears once.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return true;
}

// ---- record ids ----

int32_t TcxDataStorage::GetRecordId(int index) {
    int32_t id;
    // The id sits at byte 1, after the flag byte; memcpy copies it without an aligned int32
    // access. Reading an id allocates the buffer when the record has none.
    std::memcpy(&id, EnsureRecordBuffer(index) + 1, sizeof(id));
    return id;
}

void TcxDataStorage::SetRecordId(int index, int32_t id) {
    std::memcpy(EnsureRecordBuffer(index) + 1, &id, sizeof(id));
}

// Both free the records before the layout changes and give them ids only in the new layout
// (records that stay must carry ids too, not the 0 of a fresh buffer): a pool's buffers all have
// its layout's size.
void TcxDataStorage::SetKeepsRecordIds(bool value) {
    if (keepsRecordIds_ == value) return;
    ReleaseStorageBuffers();
    keepsRecordIds_ = value;
    LayoutDefs(*valueDefs_);
    // false keeps the record list, so the record count survives while every value is lost.
    FreeStorageRecords(false);
}

void TcxDataStorage::SetStoredOnly(bool value) {
    if (storedOnly_ == value) return;
    ReleaseStorageBuffers();
    storedOnly_ = value;
    LayoutDefs(*valueDefs_);
    FreeStorageRecords(false);
}

// ---- clearing ----

void TcxDataStorage::Clear(bool keepInternal) {
    // keepInternal leaves the internal records and their values in place.
    if (!keepInternal) FreeInternalRecords();
    FreeStorageRecords(true);
}

void TcxDataStorage::ReleaseStorageBuffers() {
    for (int i = 0; i < StorageRecordCount(); ++i)
        ReleaseBuffer(i);
}

void TcxDataStorage::FreeStorageRecords(bool dropList) {
    ReleaseStorageBuffers();
    // Without dropList the records keep their places but have no buffers. Ids are then handed out
    // again from the counter, which restarts at 1 only for an empty list.
    if (dropList) records_.clear();
    TouchAll();
    if (records_.empty()) recordIdCounter_ = 1;
    if (keepsRecordIds_)
        for (int i = 0; i < StorageRecordCount(); ++i)
            AssignRecordId(i);
}

void TcxDataStorage::FreeInternalRecords() {
    // Internal indices run from -1 to -count.
    for (int i = 1; i <= InternalRecordCount(); ++i)
        ReleaseBuffer(-i);
    internalRecords_.clear();
    if (OnInternalRecordsCleared && !destroying_) OnInternalRecordsCleared();
}

// ---- readers and streams ----

void TcxDataStorage::FillRecord(int recordIndex, TcxValueDefReader& reader) {
    uint8_t* buffer = EnsureRecordBuffer(recordIndex);
    Touch(recordIndex);
    TcxValueDefs& defs = GetDefsForRecord(recordIndex);
    for (TcxValueDef* def : defs.items_) {
        // Definitions that the reader skips, and those with no storage, keep whatever the buffer
        // already held.
        if (reader.SkipsValueDef(def) || def->GetBufferSize() == 0) continue;
        Variant value;
        reader.ReadValue(def, value);
        def->SetCellValue(buffer, value);
        if (def->IsTextStored()) {
            std::string text;
            reader.ReadDisplayText(def, text);
            def->SetCellDisplayText(buffer, text);
        }
    }
}

void TcxDataStorage::ForEachValueDef(int recordIndex, const std::function<void(TcxValueDef*)>& proc) {
    TcxValueDefs& defs = GetDefsForRecord(recordIndex);
    for (int i = 0; i < defs.GetCount(); ++i)
        proc(defs.items_[static_cast<size_t>(i)]);
}

void TcxDataStorage::SaveRecord(int index, TStream& stream) {
    uint8_t* buffer = BufferOfRecord(index);
    // Flag byte: 0 means a buffer follows; 1 means the record has no buffer and nothing more is
    // written.
    stream.WriteUInt8(buffer ? 0 : 1);
    if (!buffer) return;
    if (keepsRecordIds_) stream.WriteInt32(GetRecordId(index));
    for (int i = 0; i < valueDefs_->GetCount(); ++i) {
        TcxValueDef* def = valueDefs_->GetItem(i);
        // Definitions that are not stream-stored, or that have no storage, write nothing.
        // LoadRecord skips the same definitions, so both sides need matching definitions, flags
        // and id settings.
        if (!def->GetStreamStored() || def->GetBufferSize() == 0) continue;
        bool isNull = def->IsNullInBuffer(buffer);
        // Each value is written as a null byte, then the value only when it is not Null, then the
        // display text whether the value is Null or not.
        stream.WriteUInt8(isNull ? 1 : 0);
        if (!isNull) def->SaveCell(buffer, stream);
        if (def->IsTextStored()) def->SaveCellDisplayText(buffer, stream);
    }
}

void TcxDataStorage::LoadRecord(int index, TStream& stream) {
    // Flag 1 leaves the record with no buffer, releasing any buffer it had.
    if (stream.ReadUInt8() != 0) {
        ReleaseBuffer(index);
        return;
    }
    uint8_t* buffer = EnsureRecordBuffer(index);
    Touch(index);
    if (keepsRecordIds_) {
        int32_t id = stream.ReadInt32();
        SetRecordId(index, id);
        // Moves the counter past every loaded id so that new ids do not collide: loading id 7 with
        // the counter at 3 sets it to 8. An id of INT32_MAX leaves the counter as it is.
        if (id >= recordIdCounter_ && id < INT32_MAX) recordIdCounter_ = id + 1;
    }
    for (int i = 0; i < valueDefs_->GetCount(); ++i) {
        TcxValueDef* def = valueDefs_->GetItem(i);
        if (!def->GetStreamStored() || def->GetBufferSize() == 0) continue;
        if (stream.ReadUInt8() != 0)
            def->SetCellNull(buffer, true);
        else
            def->LoadCell(buffer, stream);
        if (def->IsTextStored()) def->LoadCellDisplayText(buffer, stream);
    }
}

void TcxDataStorage::LoadRecords(int count, TStream& stream) {
    CheckStreamRemains(stream, count); // every record takes at least its flag byte
    // The current records are swapped out whole, so a failed load can put them back; loading fills
    // a new list of `count` empty slots.
    const int32_t keptCounter = recordIdCounter_;
    std::vector<uint8_t*> loaded(static_cast<size_t>(count), nullptr);
    records_.swap(loaded);
    try {
        for (int i = 0; i < count; ++i)
            LoadRecord(i, stream);
    } catch (...) {
        // Only on failure: the records read so far go and the old ones come back.
        FreeStorageRecords(true);
        records_.swap(loaded);
        // FreeStorageRecords reset the counter to 1 on the emptied list, so the saved counter is
        // restored.
        recordIdCounter_ = keptCounter;
        throw;
    }
    // On success the old records are swapped in just long enough to be freed, and then the loaded
    // ones come back. The counter is saved first because freeing to an empty list resets it to 1.
    const int32_t loadedCounter = recordIdCounter_;
    records_.swap(loaded);
    FreeStorageRecords(true);
    records_.swap(loaded);
    recordIdCounter_ = loadedCounter;
}

void TcxDataStorage::BeginStreamOrder(const std::function<int(TcxValueDef*, TcxValueDef*)>& compare) {
    // Sorts a copy of the definition list, leaving the storage's own order unchanged. A definition
    // goes first when compare returns a value below 0, and ties keep definition order.
    auto order = std::make_unique<std::vector<TcxValueDef*>>(valueDefs_->items_);
    std::stable_sort(order->begin(), order->end(),
                     [&](TcxValueDef* a, TcxValueDef* b) { return compare(a, b) < 0; });
    streamingOrder_ = std::move(order);
}

void TcxDataStorage::EndStreamOrder() {
    streamingOrder_.reset();
}

// ---- lookup list ----

namespace {
// A block that grows past this size is split in two.
constexpr size_t cxLookupListBlockLimit = 512;
} // namespace

// Two binary searches: first over the blocks, by each block's last value, then inside the chosen
// block. For blocks [1,3] and [5,8], searching for 4 picks the second block and returns index 2
// and false. Both searches need items in sorted order and every block non-empty.
bool TcxLookupList::Find(const Variant& value, int& index) const {
    // The first block whose last value is not below the sought one holds it, or its place.
    size_t low = 0, high = blocks_.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (CompareVariants(blocks_[middle].back().Value, value) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    int before = 0;
    for (size_t b = 0; b < low; ++b) before += static_cast<int>(blocks_[b].size());
    // A value above every item, or an empty list, gives the end of the list as the insertion
    // point.
    if (low == blocks_.size()) {
        index = count_;
        return false;
    }
    const std::vector<TcxLookupListItem>& block = blocks_[low];
    int first = 0, last = static_cast<int>(block.size()) - 1;
    while (first <= last) {
        const int middle = (first + last) / 2;
        const int r = CompareVariants(block[static_cast<size_t>(middle)].Value, value);
        if (r == 0) {
            index = before + middle;
            return true;
        }
        if (r < 0)
            first = middle + 1;
        else
            last = middle - 1;
    }
    // On a miss, first is the position of the first larger item in the block.
    index = before + first;
    return false;
}

// Turns a list index into a block and an offset. With block sizes 3 and 2, index 4 gives (1,1),
// and index 5 gives (1,2), the end of the last block, so Insert can append.
std::pair<size_t, int> TcxLookupList::Locate(int index) const {
    size_t b = 0;
    while (b < blocks_.size() && index >= static_cast<int>(blocks_[b].size())) {
        // The end of the last block is the end of the list.
        if (b + 1 == blocks_.size() && index == static_cast<int>(blocks_[b].size())) break;
        index -= static_cast<int>(blocks_[b].size());
        ++b;
    }
    return {b, index};
}

const TcxLookupListItem& TcxLookupList::GetItem(int index) const {
    if (index < 0 || index >= count_) ListIndexError(index);
    const auto [b, at] = Locate(index);
    return blocks_[b][static_cast<size_t>(at)];
}

void TcxLookupList::Insert(int index, const Variant& value, const std::string& displayText) {
    if (index < 0 || index > count_) ListIndexError(index);
    // An empty list gets one empty block to insert into; every later split leaves both halves
    // non-empty.
    if (blocks_.empty()) blocks_.emplace_back();
    const auto [b, at] = Locate(index);
    std::vector<TcxLookupListItem>& block = blocks_[b];
    // Keeping the list sorted is up to the caller, who should insert at the index that Find
    // returns.
    block.insert(block.begin() + at, TcxLookupListItem{value, displayText});
    ++count_;
    // A block of 513 items keeps its first 256 and moves the other 257 into a new block right
    // after it. The resize must happen before blocks_.insert, which can reallocate and leave
    // `block` invalid.
    if (block.size() > cxLookupListBlockLimit) {
        std::vector<TcxLookupListItem> upper(std::make_move_iterator(block.begin() + block.size() / 2),
                                             std::make_move_iterator(block.end()));
        block.resize(block.size() / 2);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
    }
}

void TcxLookupList::Clear() {
    blocks_.clear();
    count_ = 0;
}

} // namespace zorvy
