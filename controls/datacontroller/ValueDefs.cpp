// Value definitions and their lists: layout of a region, cell access on a record buffer, and
// the growing and shrinking of every record when a definition comes or goes.
#include "controls/datacontroller/DataStorage.h"

#include "controls/datacontroller/ValueStream.h"
#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cstring>

namespace zorvy {

// ---- TcxValueDef ----

TcxValueDef::TcxValueDef(TcxValueDefs* owner, TcxValueTypeClass valueType)
    : dataSize_(valueType->GetDataByteSize()), owner_(owner), valueType_(valueType) {}

TcxValueDef::~TcxValueDef() {
    // Detaching goes through the owner, which releases the cells and lays out the records again. A
    // def whose owner_ is already cleared is dropped from nothing.
    DropFromOwner();
}

void TcxValueDef::DropFromOwner() {
    if (owner_) owner_->DropDefinition(this);
}

bool TcxValueDef::IsStored() const {
    // owner_ is read without a null check here.
    return stored_ || !owner_->GetStorage()->GetStoredOnly();
}

void TcxValueDef::Assign(const TcxValueDef& source) {
    // Copying through the Change methods notifies only for flags that really differ.
    ChangeStored(source.IsStored());
    ChangeTextStored(source.IsTextStored());
}

void TcxValueDef::ChangeStored(bool value) {
    if (stored_ == value) return;
    stored_ = value;
    NotifyChanged(false);
}

void TcxValueDef::ChangeTextStored(bool value) {
    if (textStored_ == value) return;
    textStored_ = value;
    // A change to text storage asks the storage for a resync; a change to storage alone does not.
    NotifyChanged(true);
}

void TcxValueDef::NotifyChanged(bool resyncNeeded) {
    if (owner_) owner_->NotifyChanged(this, resyncNeeded);
}

void TcxValueDef::SetCellValue(uint8_t* buffer, const Variant& value) const {
    // A null variant goes through SetCellNull, which releases any data held before.
    if (value.IsNull()) {
        SetCellNull(buffer, true);
        return;
    }
    // A cell that was null starts from zero bytes, so pointer types start from nil.
    if (buffer[offset_] == 0) std::memset(Cell(buffer), 0, static_cast<size_t>(dataSize_));
    valueType_->VariantToData(Cell(buffer), value);
    // The flag byte at offset_ is set only after the conversion has written the cell.
    buffer[offset_] = 1;
}

void TcxValueDef::GetCellDisplayText(const uint8_t* buffer, std::string& text) const {
    // A text-stored def takes its text from the holder, even when the cell is null.
    if (IsTextStored()) {
        TcxValueType::GetStoredDisplayText(TextHolder(buffer), text);
    } else if (IsNullInBuffer(buffer)) {
        text.clear();
    } else {
        valueType_->FormatDisplayText(Cell(buffer), text);
    }
}

void TcxValueDef::SetCellDisplayText(uint8_t* buffer, const std::string& text) const {
    if (IsTextStored()) TcxValueType::SetStoredDisplayText(TextHolder(buffer), text);
}

void TcxValueDef::SetCellNull(uint8_t* buffer, bool isNull) const {
    if (isNull) {
        // Data is released only when the cell held a value, and zeroing then leaves no stale
        // pointer behind the null flag.
        if (buffer[offset_] != 0) {
            valueType_->ReleaseData(Cell(buffer));
            std::memset(Cell(buffer), 0, static_cast<size_t>(dataSize_));
        }
        buffer[offset_] = 0;
    } else {
        // Marking a cell not null keeps whatever bytes the cell holds.
        buffer[offset_] = 1;
    }
}

void TcxValueDef::ReleaseCell(uint8_t* buffer) const {
    // An unstored def has a region of size 0 from Layout, so there is nothing to release.
    if (!IsStored()) return;
    if (buffer[offset_] != 0) valueType_->ReleaseData(Cell(buffer));
    if (IsTextStored()) {
        TcxValueType::ReleaseDisplayText(TextHolder(buffer));
        std::memset(TextHolder(buffer), 0, TextHolderSize);
    }
}

int TcxValueDef::CompareBuffers(const uint8_t* buffer1, const uint8_t* buffer2) const {
    // A null sorts before any value, and two nulls are equal, so ascending order puts nulls first.
    bool null1 = IsNullInBuffer(buffer1), null2 = IsNullInBuffer(buffer2);
    if (null1) return null2 ? 0 : -1;
    if (null2) return 1;
    return valueType_->CompareCells(Cell(buffer1), Cell(buffer2));
}

int TcxValueDef::CompareNullable(bool null1, bool null2, const void* data1, const void* data2) const {
    if (null1) return null2 ? 0 : -1;
    if (null2) return 1;
    return valueType_->CompareData(data1, data2);
}

void TcxValueDef::SaveCell(const uint8_t* buffer, TStream& stream) const {
    // Only the data bytes are written, whatever the flag says.
    valueType_->WriteDataToStream(Cell(buffer), stream);
}

void TcxValueDef::LoadCell(uint8_t* buffer, TStream& stream) const {
    // As in SetCellValue, a null cell is zeroed before reading, and the flag is set afterwards.
    if (buffer[offset_] == 0) std::memset(Cell(buffer), 0, static_cast<size_t>(dataSize_));
    valueType_->ReadDataFromStream(Cell(buffer), stream);
    buffer[offset_] = 1;
}

void TcxValueDef::SaveCellDisplayText(const uint8_t* buffer, TStream& stream) const {
    TcxValueType::WriteDisplayTextToStream(TextHolder(buffer), stream);
}

void TcxValueDef::LoadCellDisplayText(uint8_t* buffer, TStream& stream) const {
    TcxValueType::ReadDisplayTextFromStream(TextHolder(buffer), stream);
}

void TcxValueDef::Layout(int& offset) {
    dataSize_ = valueType_->GetDataByteSize();
    holderOffset_ = dataSize_;
    // An unstored def keeps its old offset_ and does not advance the running offset.
    if (!IsStored()) {
        bufferSize_ = 0;
        return;
    }
    // A pointer-sized cell and a text holder start on a pointer boundary (record buffers are
    // allocated aligned), so the pointers they keep are whole words to the CPU and to leak checkers.
    constexpr int word = static_cast<int>(sizeof(void*));
    if (dataSize_ == word || IsTextStored()) {
        // The padding puts the data start, offset+1 just past the flag byte, on a word boundary.
        // With 8-byte words and offset 10, (8 - 11 % 8) % 8 is 5, so offset becomes 15 and the
        // data starts at 16.
        offset += (word - (offset + 1) % word) % word;
        // The holder follows the data rounded up to a word. A data size of 4 gives a holder offset
        // of 8, which is aligned because offset_+1 is.
        if (IsTextStored()) holderOffset_ = (dataSize_ + word - 1) / word * word;
    }
    offset_ = offset;
    // The region is one flag byte, then the data (padded when text is stored), then the text
    // holder.
    bufferSize_ = 1 + holderOffset_ + (IsTextStored() ? TextHolderSize : 0);
    offset += bufferSize_;
}

TObject* TcxInternalValueDef::GetLink() const {
    // An internal def takes its main def's link, or null when it has no main def.
    TcxValueDef* main = GetMainDef();
    return main ? main->GetLink() : nullptr;
}

// ---- TcxValueDefs ----

TcxValueDefs::TcxValueDefs(TcxDataStorage* storage) : storage_(storage) {}

TcxValueDefs::~TcxValueDefs() {
    // Each deleted def removes itself from items_ through DropDefinition, so Clear empties the
    // list.
    Clear();
}

TcxValueDef* TcxValueDefs::CreateDef(TcxValueTypeClass valueType) {
    return new TcxValueDef(this, valueType);
}

TcxValueDef* TcxInternalValueDefs::CreateDef(TcxValueTypeClass valueType) {
    return new TcxInternalValueDef(this, valueType);
}

TcxValueDef* TcxValueDefs::Add(TcxValueTypeClass valueType, bool stored, TObject* link, bool textStored) {
    // The flags are set directly, not through the Change methods, so no notification fires. A main
    // def first gets a twin in the internal list with the same type and flags, linked to the def;
    // then both lists are laid out again.
    TcxValueDef* def = CreateDef(valueType);
    def->SetLink(link);
    def->stored_ = stored;
    def->textStored_ = textStored;
    if (!IsInternal()) storage_->internalDefs_->Add(valueType, stored, def, def->textStored_);
    items_.push_back(def);
    RelayoutRecords();
    return def;
}

void TcxValueDefs::DropDefinition(TcxValueDef* def) {
    auto it = std::find(items_.begin(), items_.end(), def);
    // A def that is not listed returns at once, so a second drop does nothing.
    if (it == items_.end()) return;
    // The twin is deleted first; its destructor drops it from the internal list.
    if (!IsInternal()) storage_->internalDefs_->RemoveTwin(def);
    std::vector<uint8_t*>& records = IsInternal() ? storage_->internalRecords_ : storage_->records_;
    // When this def is the only stored one (CountStored still counts it, so the count is below 2),
    // whole buffers are released. Internal records are addressed by negative indices: record i is
    // -i-1, so 0 is -1.
    if (def->IsStored() && CountStored() < 2) {
        for (size_t i = 0; i < records.size(); ++i) {
            int index = IsInternal() ? -static_cast<int>(i) - 1 : static_cast<int>(i);
            storage_->ReleaseBuffer(index);
        }
    } else if (def->IsStored()) {
        for (uint8_t* buffer : records)
            if (buffer) def->ReleaseCell(buffer);
    }
    items_.erase(std::find(items_.begin(), items_.end(), def));
    // owner_ is cleared so that the later destruction of this def does not drop it again.
    def->owner_ = nullptr;
    RelayoutRecords();
}

void TcxValueDefs::RelayoutRecords() {
    struct TRegion {
        TcxValueDef* Def;
        int From, Size;
    };
    // The old offsets and sizes are captured before LayoutDefs overwrites them. Unstored defs have
    // size 0 and carry nothing over.
    std::vector<TRegion> kept;
    for (TcxValueDef* def : items_)
        if (def->bufferSize_ > 0) kept.push_back({def, def->offset_, def->bufferSize_});
    const int oldSize = recordSize_;
    storage_->LayoutDefs(*this);
    std::vector<uint8_t*>& records = IsInternal() ? storage_->internalRecords_ : storage_->records_;
    // Every buffer moves to a pool of the new size, in record order; the old pool goes at once.
    TcxRecordBufferPool repacked;
    std::vector<uint8_t*> moved(records.size(), nullptr);
    for (size_t i = 0; i < records.size(); ++i) {
        const uint8_t* buffer = records[i];
        if (!buffer) continue;
        moved[i] = repacked.Alloc(recordSize_);
        // The bytes ahead of the defs' regions are copied as they were, at most the old record
        // size.
        std::memcpy(moved[i], buffer, static_cast<size_t>(std::min(recordOffset_, oldSize)));
        // Each region is copied from its old offset to its new one, cut to the smaller of its old
        // and new sizes.
        for (const TRegion& region : kept)
            std::memcpy(moved[i] + region.Def->offset_, buffer + region.From,
                        static_cast<size_t>(std::min(region.Size, region.Def->bufferSize_)));
    }
    (IsInternal() ? storage_->internalPool_ : storage_->recordPool_) = std::move(repacked);
    // The records get the new buffers only after the new pool has replaced the old one. Null
    // records stay null.
    std::copy(moved.begin(), moved.end(), records.begin());
}

void TcxValueDefs::Clear() {
    while (!items_.empty())
        delete items_.back();
}

TcxValueDef* TcxValueDefs::GetItem(int index) const {
    // The main list is indexed in the storage's streaming order when one is set. The internal list
    // always uses items_. at() throws for an index out of range.
    const std::vector<TcxValueDef*>& list =
        !IsInternal() && storage_->streamingOrder_ ? *storage_->streamingOrder_ : items_;
    return list.at(static_cast<size_t>(index));
}

int TcxValueDefs::CountStored() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](TcxValueDef* d) { return d->IsStored(); }));
}

void TcxValueDefs::NotifyChanged(TcxValueDef* def, bool resyncNeeded) {
    storage_->DefsChanged(def, resyncNeeded);
}

void TcxValueDefs::Layout(int startOffset) {
    // Each def's Layout advances the running offset, so recordSize_ ends as the offset past the
    // last region.
    recordOffset_ = startOffset;
    int offset = startOffset;
    for (TcxValueDef* def : items_)
        def->Layout(offset);
    recordSize_ = offset;
}

TcxValueDef* TcxInternalValueDefs::FindTwin(TObject* mainDef) const {
    // The search runs from the back, so the most recently added twin of mainDef is found. It
    // returns nullptr when there is none.
    for (int i = GetCount() - 1; i >= 0; --i) {
        auto* twin = static_cast<TcxInternalValueDef*>(TcxValueDefs::GetItem(i));
        if (twin->GetMainDef() == mainDef) return twin;
    }
    return nullptr;
}

void TcxInternalValueDefs::RemoveTwin(TObject* mainDef) {
    // When no twin exists, deleting nullptr does nothing.
    delete FindTwin(mainDef);
}

} // namespace zorvy
