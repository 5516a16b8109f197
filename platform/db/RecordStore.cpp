/*
 * Reset lays out word blocks for a field count, and Add hands out record rooms, reusing rooms
 * given back by Remove before it takes the next room of the last block. Set encodes a CellValue
 * into one kind byte and one slot word, and frees any out-of-line allocation the slot held before.
 * View decodes that pair in place, and Get, Equals and Row are built on it. slotOfField_ maps
 * field indexes to slots, so RemoveField drops a field without moving any record's words. Record
 * pointers stay fixed as blocks are added, since each block's words are never moved.
 */
#include "platform/db/RecordStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace zorvy {
namespace {

// What a slot holds. Short text keeps its length in the kind: ShortTextSlot + 0..8.
enum SlotKind : uint8_t {
    NullSlot,
    BooleanSlot,
    IntegerSlot,
    FloatSlot,
    LongTextSlot,
    BytesSlot,
    // Short text kinds run from 16 to 24, above every other kind, so View's default case takes
    // exactly those.
    ShortTextSlot = 16
};
// For example, "abc" is stored as kind 19, with its three bytes at the start of the slot word.
constexpr size_t ShortTextBytes = sizeof(uint64_t);
// A Record head of id and sourceOrder takes 2 words, ahead of the kind bytes.
constexpr size_t HeadWords = sizeof(TRecordStore::Record) / sizeof(uint64_t);
// Blocks of fewer records than this are not worth their allocation.
constexpr size_t SmallestBlock = 16;

// memcpy lets one word be read as a bool, an integer, a double or a pointer without breaking
// aliasing rules.
template <typename T> T ReadSlot(const uint64_t* slot) {
    T value;
    std::memcpy(&value, slot, sizeof value);
    return value;
}

// The word is zeroed first, so a value narrower than eight bytes, such as a bool, leaves no stale
// bytes behind.
template <typename T> void WriteSlot(uint64_t* slot, T value) {
    *slot = 0;
    std::memcpy(slot, &value, sizeof value);
}

// Out-of-line text and bytes: their length, then the bytes, in one allocation.
std::string_view OutOfLine(const uint64_t* slot) {
    const auto* head = ReadSlot<const uint64_t*>(slot);
    return {reinterpret_cast<const char*>(head + 1), static_cast<size_t>(*head)};
}

// The length goes in the first word, so the slot needs only the pointer. Empty data still gets a
// one-word allocation, and a failed allocation throws instead of returning null.
uint64_t* NewOutOfLine(const void* data, size_t size) {
    auto* head = static_cast<uint64_t*>(std::malloc(sizeof(uint64_t) + size));
    if (!head) throw std::bad_alloc();
    *head = size;
    if (size > 0) std::memcpy(head + 1, data, size);
    return head;
}

} // namespace

// Frees the out-of-line text and bytes; the blocks' words go with blocks_.
TRecordStore::~TRecordStore() {
    ReleaseAll();
}

// Kind bytes start right after the head, one per slot, padded to whole words by kindWords_.
const uint8_t* TRecordStore::Kinds(const Record* record) const {
    return reinterpret_cast<const uint8_t*>(reinterpret_cast<const uint64_t*>(record) + HeadWords);
}

uint8_t* TRecordStore::Kinds(Record* record) {
    return reinterpret_cast<uint8_t*>(reinterpret_cast<uint64_t*>(record) + HeadWords);
}

// For example, with 3 fields there are 2 head words and 1 kind word, so slots begin at word 3.
const uint64_t* TRecordStore::Slots(const Record* record) const {
    return reinterpret_cast<const uint64_t*>(record) + HeadWords + kindWords_;
}

uint64_t* TRecordStore::Slots(Record* record) {
    return reinterpret_cast<uint64_t*>(record) + HeadWords + kindWords_;
}

// Visits the used part of each block, which includes rooms waiting on the free list.
template <typename Visit> void TRecordStore::ForEachRecord(Visit visit) {
    for (Block& block : blocks_)
        for (size_t r = 0; r < block.used; ++r)
            visit(reinterpret_cast<Record*>(block.words.get() + r * stride_));
}

void TRecordStore::ReleaseAll() {
    // Records given back have only null cells, so every stored record can be visited alike.
    ForEachRecord([this](Record* record) {
        for (size_t slot = 0; slot < slots_; ++slot)
            Release(record, slot);
    });
}

// Cells are released before the blocks go, since a block owns only its words and not the
// out-of-line allocations. The field map becomes identity again, so slots of removed fields are no
// longer laid out.
void TRecordStore::Reset(size_t fields, size_t expected) {
    ReleaseAll();
    blocks_.clear();
    free_.clear();
    slotOfField_.resize(fields);
    for (size_t f = 0; f < fields; ++f)
        slotOfField_[f] = static_cast<uint32_t>(f);
    slots_ = fields;
    // Rounds up to whole words: 9 fields take 2 kind words.
    kindWords_ = (fields + sizeof(uint64_t) - 1) / sizeof(uint64_t);
    // For example, 3 fields make 2 + 1 + 3 = 6 words per record.
    stride_ = HeadWords + kindWords_ + slots_;
    // With expected 0 no block is made, and the first Add makes one.
    if (expected > 0) blocks_.push_back(Block{std::make_unique<uint64_t[]>(expected * stride_), expected, 0});
}

TRecordStore::Record* TRecordStore::Add(uint64_t id, uint64_t sourceOrder) {
    uint64_t* words = nullptr;
    if (!free_.empty()) {
        words = reinterpret_cast<uint64_t*>(free_.back());
        free_.pop_back();
    } else {
        // Each new block holds as many records as all earlier blocks together, and at least 16,
        // which gives blocks of 16, 16, 32, 64 and so on.
        if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
            size_t held = 0;
            for (const Block& block : blocks_)
                held += block.capacity;
            const size_t capacity = std::max(SmallestBlock, held); // the store doubles as it grows
            blocks_.push_back(Block{std::make_unique<uint64_t[]>(capacity * stride_), capacity, 0});
        }
        Block& block = blocks_.back();
        words = block.words.get() + block.used++ * stride_;
    }
    // A reused room still holds its old head, so the whole record is zeroed, which also makes
    // every kind byte NullSlot.
    std::fill(words, words + stride_, 0);
    auto* record = new (words) Record;
    record->id = id;
    record->sourceOrder = sourceOrder;
    return record;
}

// The room stays in its block and ForEachRecord still visits it, so its cells are all set to null
// here.
void TRecordStore::Remove(Record* record) {
    for (size_t slot = 0; slot < slots_; ++slot)
        Release(record, slot);
    free_.push_back(record);
}

// The slot stays laid out and slots_ does not shrink; erasing the map entry shifts later fields
// down one index while their slots stay put. A field index past the end is ignored.
void TRecordStore::RemoveField(size_t field) {
    if (field >= slotOfField_.size()) return;
    const size_t slot = slotOfField_[field];
    ForEachRecord([this, slot](Record* record) { Release(record, slot); });
    slotOfField_.erase(slotOfField_.begin() + static_cast<std::ptrdiff_t>(field));
}

// Only long text and bytes own memory. Once the kind is reset to NullSlot, a second Release frees
// nothing.
void TRecordStore::Release(Record* record, size_t slot) {
    uint8_t& kind = Kinds(record)[slot];
    if (kind == LongTextSlot || kind == BytesSlot) std::free(ReadSlot<uint64_t*>(Slots(record) + slot));
    kind = NullSlot;
}

// field must be below FieldCount, as it is not checked. Text and bytes views point into the store
// and hold only until the cell is set or released.
TRecordStore::CellView TRecordStore::View(const Record* record, size_t field) const {
    const size_t slot = slotOfField_[field];
    const uint64_t* value = Slots(record) + slot;
    const uint8_t kind = Kinds(record)[slot];
    CellView view;
    switch (kind) {
    case NullSlot:
        break;
    case BooleanSlot:
        view.kind = CellView::Boolean;
        view.boolean = ReadSlot<bool>(value);
        break;
    case IntegerSlot:
        view.kind = CellView::Integer;
        view.integer = ReadSlot<int64_t>(value);
        break;
    case FloatSlot:
        view.kind = CellView::Float;
        view.number = ReadSlot<double>(value);
        break;
    case LongTextSlot:
        view.kind = CellView::Text;
        view.text = OutOfLine(value);
        break;
    case BytesSlot:
        view.kind = CellView::Bytes;
        view.text = OutOfLine(value);
        break;
    default:
        view.kind = CellView::Text;
        // For example, kind 19 gives the slot's first 3 bytes.
        view.text = std::string_view(reinterpret_cast<const char*>(value), kind - ShortTextSlot);
        break;
    }
    return view;
}

// Text and bytes are copied out, so the result outlives the cell.
CellValue TRecordStore::Get(const Record* record, size_t field) const {
    const CellView view = View(record, field);
    switch (view.kind) {
    case CellView::Null:
        return {};
    case CellView::Boolean:
        return view.boolean;
    case CellView::Integer:
        return view.integer;
    case CellView::Float:
        return view.number;
    case CellView::Text:
        return std::string(view.text);
    case CellView::Bytes:
        break;
    }
    return odbc::Bytes{std::vector<uint8_t>(view.text.begin(), view.text.end())};
}

bool TRecordStore::IsNull(const Record* record, size_t field) const {
    return Kinds(record)[slotOfField_[field]] == NullSlot;
}

// A match needs the same alternative: integer 1 never equals double 1.0 or true.
bool TRecordStore::Equals(const Record* record, size_t field, const CellValue& value) const {
    const CellView view = View(record, field);
    switch (view.kind) {
    case CellView::Null:
        return IsNullCell(value);
    case CellView::Boolean:
        return std::holds_alternative<bool>(value) && std::get<bool>(value) == view.boolean;
    case CellView::Integer:
        return std::holds_alternative<int64_t>(value) && std::get<int64_t>(value) == view.integer;
    case CellView::Float:
        return std::holds_alternative<double>(value) && std::get<double>(value) == view.number;
    case CellView::Text:
        return std::holds_alternative<std::string>(value) && std::get<std::string>(value) == view.text;
    case CellView::Bytes:
        break;
    }
    if (!std::holds_alternative<odbc::Bytes>(value)) return false;
    const std::vector<uint8_t>& bytes = std::get<odbc::Bytes>(value).data;
    // Empty bytes skip memcmp, since an empty vector's data pointer may be null.
    return bytes.size() == view.text.size() &&
           (bytes.empty() || std::memcmp(bytes.data(), view.text.data(), bytes.size()) == 0);
}

// The new kind and word are built before Release, so if the allocation throws, the old cell is
// left intact.
void TRecordStore::Set(Record* record, size_t field, CellValue value) {
    const size_t slot = slotOfField_[field];
    uint64_t* target = Slots(record) + slot;
    // A value that is none of the alternatives below is stored as null.
    uint8_t kind = NullSlot;
    uint64_t word = 0;
    if (auto* b = std::get_if<bool>(&value)) {
        kind = BooleanSlot;
        WriteSlot(&word, *b);
    } else if (auto* i = std::get_if<int64_t>(&value)) {
        kind = IntegerSlot;
        WriteSlot(&word, *i);
    } else if (auto* d = std::get_if<double>(&value)) {
        kind = FloatSlot;
        WriteSlot(&word, *d);
    } else if (auto* s = std::get_if<std::string>(&value)) {
        // Up to eight bytes go inline, so "abcdefgh" is kind 24; nine bytes or more go out of line
        // as LongTextSlot.
        if (s->size() <= ShortTextBytes) {
            kind = static_cast<uint8_t>(ShortTextSlot + s->size());
            std::memcpy(&word, s->data(), s->size());
        } else {
            kind = LongTextSlot;
            WriteSlot(&word, NewOutOfLine(s->data(), s->size()));
        }
    } else if (auto* bytes = std::get_if<odbc::Bytes>(&value)) {
        kind = BytesSlot;
        WriteSlot(&word, NewOutOfLine(bytes->data.data(), bytes->data.size()));
    }
    Release(record, slot);
    Kinds(record)[slot] = kind;
    *target = word;
}

// Gives one cell per field still mapped, so removed fields are left out.
std::vector<CellValue> TRecordStore::Row(const Record* record) const {
    std::vector<CellValue> cells;
    cells.reserve(slotOfField_.size());
    for (size_t f = 0; f < slotOfField_.size(); ++f)
        cells.push_back(Get(record, f));
    return cells;
}

// Cells past FieldCount are ignored.
void TRecordStore::SetRow(Record* record, std::vector<CellValue> cells) {
    for (size_t f = 0; f < slotOfField_.size(); ++f)
        Set(record, f, f < cells.size() ? std::move(cells[f]) : CellValue());
}

} // namespace zorvy
