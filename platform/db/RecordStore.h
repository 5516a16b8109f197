#pragma once
// TRecordStore: the records of an open dataset, kept compact. A record is one run of 8-byte words: its
// id and place in the source order, a kind byte per field, then a slot per field. Integers, floats
// (TDateTimes among them) and Booleans sit in their slot, and so does text of up to eight bytes; longer
// text and bytes live out of line, their pointer in the slot, on a pointer boundary where leak checkers
// look for it. Records lie side by side in blocks, so a dataset of many rows costs few allocations and
// is read in memory order.
#include "platform/db/CellValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zorvy {

class TRecordStore {
  public:
    // The head of a stored record; its cells follow it in the store.
    struct Record {
        uint64_t id = 0;
        uint64_t sourceOrder = 0;
    };

    // A stored value read in place, without copying its text or bytes.
    struct CellView {
        enum Kind : uint8_t { Null, Boolean, Integer, Float, Text, Bytes } kind = Null;
        bool boolean = false;
        int64_t integer = 0;
        double number = 0;
        std::string_view text; // the text, or the bytes
    };

    TRecordStore() = default;
    TRecordStore(const TRecordStore&) = delete;
    TRecordStore& operator=(const TRecordStore&) = delete;
    ~TRecordStore();

    // Drops every record and lays the store out for records of `fields` cells, with room for
    // `expected` of them in one block.
    void Reset(size_t fields, size_t expected);
    void Clear() { Reset(0, 0); }
    size_t FieldCount() const { return slotOfField_.size(); }

    // A new record with every cell null, and giving one back (its room is reused).
    Record* Add(uint64_t id, uint64_t sourceOrder);
    void Remove(Record* record);
    // Drops a field from every record; the fields after it move down one index.
    void RemoveField(size_t field);

    CellValue Get(const Record* record, size_t field) const;
    CellView View(const Record* record, size_t field) const;
    bool IsNull(const Record* record, size_t field) const;
    // True when the stored cell holds the same alternative and value as `value`.
    bool Equals(const Record* record, size_t field, const CellValue& value) const;
    void Set(Record* record, size_t field, CellValue value);

    // Every cell of a record in field order, and replacing them all (cells missing at the end are null).
    std::vector<CellValue> Row(const Record* record) const;
    void SetRow(Record* record, std::vector<CellValue> cells);

  private:
    struct Block {
        std::unique_ptr<uint64_t[]> words;
        size_t capacity = 0; // records
        size_t used = 0;
    };

    const uint8_t* Kinds(const Record* record) const;
    uint8_t* Kinds(Record* record);
    const uint64_t* Slots(const Record* record) const;
    uint64_t* Slots(Record* record);
    void Release(Record* record, size_t slot);
    void ReleaseAll();
    template <typename Visit> void ForEachRecord(Visit visit);

    std::vector<uint32_t> slotOfField_;
    size_t slots_ = 0;     // slots laid out per record (fields removed while open keep theirs)
    size_t kindWords_ = 0; // words of kind bytes per record
    size_t stride_ = 0;    // words per record
    std::vector<Block> blocks_;
    std::vector<Record*> free_;
};

} // namespace zorvy
