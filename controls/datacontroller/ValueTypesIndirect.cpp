// The value types whose cell holds a pointer (String, WideString, Variant, Object) and the two
// record types (FMTBcd, SQLTimeStamp).
#include "controls/datacontroller/ValueStream.h"
#include "controls/datacontroller/ValueTypes.h"
#include "controls/datacontroller/ValueTypesInternal.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Components.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <string>

namespace zorvy {

namespace {

using namespace value_type_internal;

// A null pointer stands for a cell with no value: two nulls are equal and a null sorts below any
// held value, so only two held values reach `compare`.
template <typename T> int ComparePointers(const T* a, const T* b, int (*compare)(const T&, const T&)) {
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    return compare(*a, *b);
}

// The library's compare gives any negative or positive number; this folds it to -1, 0 or 1, e.g.
// -7 becomes -1. The order is that of the code units, not of a locale.
template <typename S> int OrdinalCompare(const S& a, const S& b) {
    int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The base of the types that keep their value on the heap behind the cell's pointer.
template <typename T> class TPointerValueType : public TcxValueType {
  public:
    int GetDataByteSize() const override { return sizeof(void*); }
    // Compares what the cells point at, not the pointer bits, by handing the loaded pointers to
    // the derived CompareData.
    int CompareCells(const void* cell1, const void* cell2) const override {
        return CompareData(LoadPointer<T>(cell1), LoadPointer<T>(cell2));
    }
    // The cell is nulled after the delete, so a second release or a later Ensure finds an empty
    // cell instead of a freed pointer.
    void ReleaseData(void* cell) const override {
        delete LoadPointer<T>(cell);
        StorePointer<T>(cell, nullptr);
    }
    // Afterwards the data is the held pointer, which the derived CompareData and ValueFromRawData
    // take.
    void PrepareCompareData(const void*& data) const override { data = LoadPointer<T>(data); }
    // `data` is the pointer itself: wrap it as a cell.
    void ValueFromRawData(const void* data, Variant& value) const override { DataToVariant(&data, value); }

  protected:
    // The held value is made on the first write, so an empty cell needs no prior allocation; later
    // writes reuse the same object.
    T& Ensure(void* cell) const {
        T* held = LoadPointer<T>(cell);
        if (!held) {
            held = new T();
            StorePointer(cell, held);
        }
        return *held;
    }
};

class TcxStringValueType : public TPointerValueType<std::string> {
  public:
    const char* ClassName() const override { return "TcxStringValueType"; }
    TVarType GetVariantType() const override { return varString; }
    bool IsStringType() const override { return true; }
    int CompareData(const void* a, const void* b) const override {
        // `a` and `b` are the held pointers here (see PrepareCompareData), not cells.
        return ComparePointers(static_cast<const std::string*>(a), static_cast<const std::string*>(b),
                               OrdinalCompare<std::string>);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        const std::string* text = LoadPointer<std::string>(cell);
        // An empty cell reads as Null, unlike a held empty text, which reads as an empty string.
        value = text ? Variant::FromBytes(*text) : Variant::Null();
    }
    // The stored text itself, without a variant between: copying a grid's rows reads every cell.
    void FormatDisplayText(const void* cell, std::string& text) const override {
        const std::string* held = LoadPointer<std::string>(cell);
        if (held)
            text = *held;
        else
            text.clear();
    }
    void VariantToData(void* cell, const Variant& value) const override {
        // The cell is a text holder, so storing goes through the shared helper that keeps a heap
        // std::string in the slot.
        SetStoredDisplayText(cell, value.AsString());
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        const std::string* text = LoadPointer<std::string>(cell);
        // An empty cell is written as empty text, so reading it back gives a held empty text
        // rather than an empty cell.
        StreamWriteText(stream, text ? *text : std::string());
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant::FromBytes(StreamReadText(stream)));
    }
};

// Held as UTF-16, so the order is that of 16-bit characters.
class TcxWideStringValueType : public TcxStringValueType {
  public:
    const char* ClassName() const override { return "TcxWideStringValueType"; }
    TVarType GetVariantType() const override { return varOleStr; }
    // The held object is a std::u16string, not the std::string the inherited pointer handling
    // reads, so compare, release and prepare are redone for it; the cell stays pointer-sized.
    int CompareCells(const void* cell1, const void* cell2) const override {
        return CompareData(LoadPointer<std::u16string>(cell1), LoadPointer<std::u16string>(cell2));
    }
    void ReleaseData(void* cell) const override {
        delete LoadPointer<std::u16string>(cell);
        StorePointer<std::u16string>(cell, nullptr);
    }
    void PrepareCompareData(const void*& data) const override { data = LoadPointer<std::u16string>(data); }
    // Ordinal over 16-bit code units, so a character outside the basic plane sorts by its
    // surrogates, e.g. U+1F600 (first unit 0xD83D) sorts below U+FFFD.
    int CompareData(const void* a, const void* b) const override {
        return ComparePointers(static_cast<const std::u16string*>(a), static_cast<const std::u16string*>(b),
                               OrdinalCompare<std::u16string>);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        const std::u16string* text = LoadPointer<std::u16string>(cell);
        // Converted to UTF-8 on the way out; an empty cell again reads as Null.
        value = text ? Variant(Utf16ToUtf8(*text)) : Variant::Null();
    }
    void FormatDisplayText(const void* cell, std::string& text) const override {
        // Uses the base formatting instead of the String type's direct read, which would take the
        // held UTF-16 object for a std::string.
        TcxValueType::FormatDisplayText(cell, text);
    }
    void VariantToData(void* cell, const Variant& value) const override {
        // Allocates on the first write, then overwrites the held text with the UTF-16 form of the
        // variant's text.
        std::u16string* text = LoadPointer<std::u16string>(cell);
        if (!text) {
            text = new std::u16string();
            StorePointer(cell, text);
        }
        *text = Utf8ToUtf16(value.AsString());
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        Variant value;
        DataToVariant(cell, value);
        // Goes through the variant and VarToStr, so an empty cell is written as VarToStr's reading
        // of Null.
        StreamWriteWideText(stream, VarToStr(value));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant(StreamReadWideText(stream)));
    }
};

class TcxVariantValueType : public TPointerValueType<Variant> {
  public:
    const char* ClassName() const override { return "TcxVariantValueType"; }
    // The held variants compare by the general variant order, so Empty, Null and arrays sort where
    // CompareVariants puts them.
    int CompareData(const void* a, const void* b) const override {
        return ComparePointers(static_cast<const Variant*>(a), static_cast<const Variant*>(b),
                               CompareVariants);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        const Variant* held = LoadPointer<Variant>(cell);
        value = held ? *held : Variant::Null();
    }
    // Ensure allocates the held variant on the first write.
    void VariantToData(void* cell, const Variant& value) const override { Ensure(cell) = value; }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        Variant value;
        DataToVariant(cell, value);
        StreamWriteVariant(stream, value);
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, StreamReadVariant(stream));
    }
};

// A reference to an object the cell owns; its number is the pointer, so the variant is 64-bit.
class TcxObjectValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxObjectValueType"; }
    int GetDataByteSize() const override { return sizeof(void*); }
    TVarType GetVariantType() const override { return varInt64; }
    int CompareData(const void* a, const void* b) const override {
        // With no PrepareCompareData override the data are the cells, and the pointers compare as
        // integers: the order is by address, not by anything in the objects.
        intptr_t x = Load<intptr_t>(a), y = Load<intptr_t>(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    void ReleaseData(void* cell) const override {
        // The cell owns the object: releasing deletes it and nulls the slot.
        delete LoadPointer<TObject>(cell);
        StorePointer<TObject>(cell, nullptr);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        // The variant carries only the address as a number; the cell keeps the object.
        value = Variant::FromInt64(Load<intptr_t>(cell));
    }
    void VariantToData(void* cell, const Variant& value) const override {
        Store<intptr_t>(cell, static_cast<intptr_t>(value.AsInt64()));
    }
};

// The BCD cell: digit count, sign bit and scale, then up to 64 digits two to a byte.
constexpr int BcdCellSize = 34;
// 34 bytes: two header bytes, then 64 / 2 = 32 bytes of packed digits.
constexpr int BcdMaxDigits = 64;

void BcdToCell(const TBcd& bcd, uint8_t* cell) {
    // Rejects what the cell cannot hold: more than 64 digits, or a scale outside 0..64, which must
    // fit the seven low bits of byte 1. The check runs before the memset, so a rejected value
    // leaves the cell unchanged.
    if (bcd.Digits.size() > BcdMaxDigits || bcd.Scale < 0 || bcd.Scale > BcdMaxDigits)
        throw EVariantError("BCD overflow");
    // Zeroing first matters: digits are OR-ed into place, and an odd digit count leaves the low
    // half of the last byte zero.
    std::memset(cell, 0, BcdCellSize);
    cell[0] = static_cast<uint8_t>(bcd.Digits.size());
    // E.g. digits "123" with scale 2, negative (-1.23), give byte 0 = 3, byte 1 = 0x82, byte 2 =
    // 0x12 and byte 3 = 0x30.
    cell[1] = static_cast<uint8_t>((bcd.Negative ? 0x80 : 0) | bcd.Scale);
    for (size_t i = 0; i < bcd.Digits.size(); ++i) {
        uint8_t digit = static_cast<uint8_t>(bcd.Digits[i] - '0');
        // Even positions take the high nibble and odd ones the low nibble; each digit must be a
        // character '0'..'9'.
        cell[2 + i / 2] |= i % 2 == 0 ? static_cast<uint8_t>(digit << 4) : digit;
    }
}

TBcd CellToBcd(const uint8_t* cell) {
    TBcd bcd;
    // The count is clamped to 64, so a header above that cannot read past the 34-byte cell.
    int count = std::min<int>(cell[0], BcdMaxDigits);
    bcd.Negative = (cell[1] & 0x80) != 0;
    bcd.Scale = cell[1] & 0x7F;
    bcd.Digits.clear();
    for (int i = 0; i < count; ++i) {
        uint8_t byte = cell[2 + i / 2];
        bcd.Digits.push_back(static_cast<char>('0' + (i % 2 == 0 ? byte >> 4 : byte & 0x0F)));
    }
    // A digit count of 0 yields the single digit '0', so the result never has an empty digit
    // string.
    if (bcd.Digits.empty()) bcd.Digits.assign(1, '0');
    return bcd;
}

class TcxFMTBcdValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxFMTBcdValueType"; }
    int GetDataByteSize() const override { return BcdCellSize; }
    TVarType GetVariantType() const override { return varFMTBcd; }
    int CompareData(const void* a, const void* b) const override {
        // PrepareCompareData is left as is, so `a` and `b` are the cells themselves, unpacked on
        // every compare.
        return BcdCompare(CellToBcd(static_cast<const uint8_t*>(a)),
                          CellToBcd(static_cast<const uint8_t*>(b)));
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value = Variant(CellToBcd(static_cast<const uint8_t*>(cell)));
    }
    void VariantToData(void* cell, const Variant& value) const override {
        BcdToCell(value.AsBcd(), static_cast<uint8_t*>(cell));
    }
    void FormatDisplayText(const void* cell, std::string& text) const override {
        // The text comes from the BCD directly, with no variant in between.
        text = BcdToStr(CellToBcd(static_cast<const uint8_t*>(cell)));
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        Variant value;
        DataToVariant(cell, value);
        StreamWriteVariant(stream, value);
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, StreamReadVariant(stream));
    }
};

// GetDataByteSize returns sizeof(TSQLTimeStamp), so the assertion pins each time-stamp cell at 16
// bytes.
static_assert(sizeof(TSQLTimeStamp) == 16);

class TcxSQLTimeStampValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxSQLTimeStampValueType"; }
    int GetDataByteSize() const override { return sizeof(TSQLTimeStamp); }
    TVarType GetVariantType() const override { return varSQLTimeStamp; }
    int CompareData(const void* a, const void* b) const override {
        TSQLTimeStamp x = Load<TSQLTimeStamp>(a), y = Load<TSQLTimeStamp>(b);
        // Fields compare from most to least significant, widened to 64 bits; e.g. two stamps with
        // the same Year whose Months are 5 and 4 give 1, whatever the later fields hold.
        const int64_t fx[] = {x.Year, x.Month, x.Day, x.Hour, x.Minute, x.Second, x.Fractions};
        const int64_t fy[] = {y.Year, y.Month, y.Day, y.Hour, y.Minute, y.Second, y.Fractions};
        for (int i = 0; i < 7; ++i)
            if (fx[i] != fy[i]) return fx[i] < fy[i] ? -1 : 1;
        return 0;
    }
    // A date variant, not a time-stamp one.
    void DataToVariant(const void* cell, Variant& value) const override {
        // Streams go through this date variant too, and reads come back through AsSQLTimeStamp in
        // VariantToData.
        value = Variant::FromDate(SQLTimeStampToDateTime(Load<TSQLTimeStamp>(cell)));
    }
    void VariantToData(void* cell, const Variant& value) const override {
        Store(cell, value.AsSQLTimeStamp());
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        Variant value;
        DataToVariant(cell, value);
        StreamWriteVariant(stream, value);
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, StreamReadVariant(stream));
    }
};

// One stateless instance per type; since two value types are the same only when they are the same
// object, these instances are the types.
const TcxStringValueType stringType;
const TcxWideStringValueType wideStringType;
const TcxVariantValueType variantType;
const TcxObjectValueType objectType;
const TcxFMTBcdValueType bcdType;
const TcxSQLTimeStampValueType stampType;

} // namespace

// Binds this file's six types to the names declared in ValueTypes.h.
const TcxValueType& cxStringValueType = stringType;
const TcxValueType& cxWideStringValueType = wideStringType;
const TcxValueType& cxFMTBcdValueType = bcdType;
const TcxValueType& cxSQLTimeStampValueType = stampType;
const TcxValueType& cxVariantValueType = variantType;
const TcxValueType& cxObjectValueType = objectType;

} // namespace zorvy
