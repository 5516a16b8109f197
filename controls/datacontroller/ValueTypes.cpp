// The value type base and the fixed-width numeric types; the types that hold their value behind
// a pointer, BCD and time stamps are in ValueTypesIndirect.cpp.
#include "controls/datacontroller/ValueTypes.h"

#include "controls/datacontroller/ValueStream.h"
#include "controls/datacontroller/ValueTypesInternal.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zorvy {

// ---- the base ----

int TcxValueType::CompareCells(const void* cell1, const void* cell2) const {
    // Defers to CompareData, so a type that overrides only CompareData orders whole cells the same
    // way.
    return CompareData(cell1, cell2);
}

// Does nothing, since these types keep their value in the cell bytes and own nothing that must be
// freed.
void TcxValueType::ReleaseData(void*) const {}

// The slot holds a pointer to a heap std::string made by SetStoredDisplayText. Deleting it frees
// that text, and a slot holding null deletes nothing.
void TcxValueType::ReleaseDisplayText(void* textHolder) {
    delete value_type_internal::LoadPointer<std::string>(textHolder);
}

// The base reports every cell as Null, so the base FormatDisplayText and CompareData see Null for
// each cell.
void TcxValueType::DataToVariant(const void*, Variant& value) const {
    value.SetNull();
}

// Builds the text from the cell's variant. An EVariantError during conversion yields an empty
// text; any other exception passes through.
void TcxValueType::FormatDisplayText(const void* cell, std::string& text) const {
    try {
        Variant value;
        DataToVariant(cell, value);
        text = VarToStr(value);
    } catch (const EVariantError&) {
        text.clear();
    }
}

// A slot holding null reads as empty text, so a text that was never set needs no allocation.
void TcxValueType::GetStoredDisplayText(const void* textHolder, std::string& text) {
    const std::string* holder = value_type_internal::LoadPointer<std::string>(textHolder);
    text = holder ? *holder : std::string();
}

// The base reads and writes nothing, so a type that overrides neither this nor WriteDataToStream
// takes no bytes in the stream.
void TcxValueType::ReadDataFromStream(void*, TStream&) const {}

// Reads the 32-bit length-prefixed form that WriteDisplayTextToStream writes, and creates the
// holder if it is missing.
void TcxValueType::ReadDisplayTextFromStream(void* textHolder, TStream& stream) {
    SetStoredDisplayText(textHolder, StreamReadText(stream));
}

void TcxValueType::VariantToData(void*, const Variant&) const {}

// Allocates the string on the first store and keeps its pointer in the slot. Later calls overwrite
// that same string, which ReleaseDisplayText frees.
void TcxValueType::SetStoredDisplayText(void* textHolder, const std::string& text) {
    std::string* holder = value_type_internal::LoadPointer<std::string>(textHolder);
    if (!holder) {
        holder = new std::string();
        value_type_internal::StorePointer(textHolder, holder);
    }
    *holder = text;
}

void TcxValueType::WriteDataToStream(const void*, TStream&) const {}

// An unset holder is written as an empty text: a zero length followed by no bytes.
void TcxValueType::WriteDisplayTextToStream(const void* textHolder, TStream& stream) {
    std::string text;
    GetStoredDisplayText(textHolder, text);
    StreamWriteText(stream, text);
}

// Derives the caption from the class name. "TcxSmallintValueType" loses the leading "Tcx" to
// become "SmallintValueType", then loses the first "ValueType" (9 characters) to give "Smallint".
// FindByCaption matches against this result.
std::string TcxValueType::GetCaption() const {
    std::string name = ClassName();
    if (name.compare(0, 3, "Tcx") == 0) name.erase(0, 3);
    size_t at = name.find("ValueType");
    if (at != std::string::npos) name.erase(at, 9);
    return name;
}

// Fallback ordering through variants and CompareVariants; the fixed-width types override it to
// compare the raw cell values.
int TcxValueType::CompareData(const void* data1, const void* data2) const {
    Variant a, b;
    DataToVariant(data1, a);
    DataToVariant(data2, b);
    return CompareVariants(a, b);
}

// Null and a varVariant type accept the value unchanged. Otherwise the value is converted in
// place. If VarAsType throws EVariantError, the assignment never happens, so the value stays as it
// was and false is returned.
bool TcxValueType::ConvertValue(Variant& value) const {
    if (value.IsNull() || GetVariantType() == varVariant) return true;
    try {
        value = VarAsType(value, GetVariantType());
        return true;
    } catch (const EVariantError&) {
        return false;
    }
}

// ---- fixed-width types ----

namespace {

using namespace value_type_internal;

// Returns -1, 0 or 1 using only operator<, so it works for any type that has that operator.
template <typename T> int Three(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Unordered doubles have one place: NaN below every number and equal to NaN, so a sort over
// them keeps a strict weak order.
int CompareDoubles(double a, double b) {
    bool nanA = std::isnan(a), nanB = std::isnan(b);
    // For example, (NaN, 1) gives -1, (1, NaN) gives 1 and (NaN, NaN) gives 0.
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
    return Three(a, b);
}

class TcxSmallintValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxSmallintValueType"; }
    int GetDataByteSize() const override { return 2; }
    TVarType GetVariantType() const override { return varSmallint; }
    int CompareData(const void* a, const void* b) const override {
        // Both values promote to int, so the difference lies within -65535..65535 and cannot
        // overflow; its sign gives the order.
        return Load<int16_t>(a) - Load<int16_t>(b);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value.SetScalarInt(varSmallint, Load<int16_t>(cell));
    }
    // A value outside the 16-bit range raises EVariantError instead of being cut to 16 bits.
    void VariantToData(void* cell, const Variant& value) const override {
        Store(cell, static_cast<int16_t>(VarAsType(value, varSmallint).RawInt()));
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        stream.WriteInt16(Load<int16_t>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant(stream.ReadInt16()));
    }
};

class TcxIntegerValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxIntegerValueType"; }
    int GetDataByteSize() const override { return 4; }
    TVarType GetVariantType() const override { return varInteger; }
    int CompareData(const void* a, const void* b) const override {
        // Compared with Three rather than by subtraction, because the difference of two 32-bit
        // values can overflow an int.
        return Three(Load<int32_t>(a), Load<int32_t>(b));
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value.SetScalarInt(varInteger, Load<int32_t>(cell));
    }
    // Leaves the conversion to AsInteger and stores its result as the cell's four bytes.
    void VariantToData(void* cell, const Variant& value) const override { Store(cell, value.AsInteger()); }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        stream.WriteInt32(Load<int32_t>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant(stream.ReadInt32()));
    }
};

class TcxWordValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxWordValueType"; }
    int GetDataByteSize() const override { return 2; }
    TVarType GetVariantType() const override { return varWord; }
    int CompareData(const void* a, const void* b) const override {
        // Unsigned 16-bit values promote to int, so the difference stays within -65535..65535.
        return Load<uint16_t>(a) - Load<uint16_t>(b);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value.SetScalarInt(varWord, Load<uint16_t>(cell));
    }
    // A value outside 0..65535 raises EVariantError instead of being cut to 16 bits.
    void VariantToData(void* cell, const Variant& value) const override {
        Store(cell, static_cast<uint16_t>(VarAsType(value, varWord).RawInt()));
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        stream.WriteUInt16(Load<uint16_t>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant(stream.ReadUInt16()));
    }
};

class TcxBooleanValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxBooleanValueType"; }
    int GetDataByteSize() const override { return 1; }
    TVarType GetVariantType() const override { return varBoolean; }
    int CompareData(const void* a, const void* b) const override {
        // VariantToData and ReadDataFromStream store only 0 or 1, so the difference orders false
        // before true.
        return Load<uint8_t>(a) - Load<uint8_t>(b);
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        // Any nonzero byte maps to true.
        value.SetScalarInt(varBoolean, Load<uint8_t>(cell) != 0 ? 1 : 0);
    }
    void VariantToData(void* cell, const Variant& value) const override {
        Store<uint8_t>(cell, value.AsBoolean() ? 1 : 0);
    }
    void FormatDisplayText(const void* cell, std::string& text) const override {
        // The text comes from BoolToStr instead of the base's variant conversion.
        text = BoolToStr(Load<uint8_t>(cell) != 0, true);
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        stream.WriteUInt8(Load<uint8_t>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant(stream.ReadUInt8() != 0));
    }
};

class TcxFloatValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxFloatValueType"; }
    int GetDataByteSize() const override { return 8; }
    TVarType GetVariantType() const override { return varDouble; }
    int CompareData(const void* a, const void* b) const override {
        return CompareDoubles(Load<double>(a), Load<double>(b));
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value.SetScalarFloat(varDouble, Load<double>(cell));
    }
    void VariantToData(void* cell, const Variant& value) const override { Store(cell, value.AsDouble()); }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        // Written in the 10-byte extended form. ReadDataFromStream reads it back as the nearest
        // double and stores it directly, bypassing VariantToData.
        stream.WriteExtended(Load<double>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        Store(cell, stream.ReadExtended());
    }
};

class TcxCurrencyValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxCurrencyValueType"; }
    int GetDataByteSize() const override { return 8; }
    TVarType GetVariantType() const override { return varCurrency; }
    int CompareData(const void* a, const void* b) const override {
        // A cell holds the scaled 64-bit value (Currency::Value), so comparing those integers
        // orders the amounts.
        return Three(Load<int64_t>(a), Load<int64_t>(b));
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        // The raw scaled integer goes into the variant unchanged, tagged as currency.
        value.SetScalarInt(varCurrency, Load<int64_t>(cell));
    }
    void VariantToData(void* cell, const Variant& value) const override {
        Store(cell, value.AsCurrency().Value);
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        stream.WriteInt64(Load<int64_t>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant(Currency::FromScaled(stream.ReadInt64())));
    }
};

class TcxDateTimeValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxDateTimeValueType"; }
    int GetDataByteSize() const override { return 8; }
    TVarType GetVariantType() const override { return varDate; }
    int CompareData(const void* a, const void* b) const override {
        return CompareDoubles(Load<double>(a), Load<double>(b));
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value.SetScalarFloat(varDate, Load<double>(cell));
    }
    void VariantToData(void* cell, const Variant& value) const override { Store(cell, value.AsDateTime()); }
    // Prefers the variant's date text. If that conversion throws EVariantError, it falls back to
    // FormatDateTime with an empty format.
    void FormatDisplayText(const void* cell, std::string& text) const override {
        try {
            text = Variant::FromDate(Load<double>(cell)).AsString();
        } catch (const EVariantError&) {
            text = FormatDateTime("", Load<double>(cell));
        }
    }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        // Unlike the float type, a date is written as an 8-byte double, the same payload that
        // vscDate carries in the variant stream.
        stream.WriteDouble(Load<double>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant::FromDate(stream.ReadDouble()));
    }
};

class TcxLargeIntValueType : public TcxValueType {
  public:
    const char* ClassName() const override { return "TcxLargeIntValueType"; }
    int GetDataByteSize() const override { return 8; }
    TVarType GetVariantType() const override { return varInt64; }
    int CompareData(const void* a, const void* b) const override {
        return Three(Load<int64_t>(a), Load<int64_t>(b));
    }
    void DataToVariant(const void* cell, Variant& value) const override {
        value.SetScalarInt(varInt64, Load<int64_t>(cell));
    }
    void VariantToData(void* cell, const Variant& value) const override { Store(cell, value.AsInt64()); }
    void WriteDataToStream(const void* cell, TStream& stream) const override {
        stream.WriteInt64(Load<int64_t>(cell));
    }
    void ReadDataFromStream(void* cell, TStream& stream) const override {
        VariantToData(cell, Variant::FromInt64(stream.ReadInt64()));
    }
};

// One shared constant instance per fixed-width type. These classes declare no fields, so every
// user can share the same instance.
const TcxSmallintValueType smallintType;
const TcxIntegerValueType integerType;
const TcxWordValueType wordType;
const TcxBooleanValueType booleanType;
const TcxFloatValueType floatType;
const TcxCurrencyValueType currencyType;
const TcxDateTimeValueType dateTimeType;
const TcxLargeIntValueType largeIntType;

// Returns a reference to the pointer itself, so GetValueTypeClassList can create the list on first
// use and FinalizeValueTypes can delete it and reset it to null.
TcxValueTypeClassList*& RegistryGlobal() {
    static TcxValueTypeClassList* list = nullptr;
    return list;
}

} // namespace

// The exported references name the file-local instances. Types are identified by address, as
// IsDateTimeValueTypeClass shows.
const TcxValueType& cxSmallintValueType = smallintType;
const TcxValueType& cxIntegerValueType = integerType;
const TcxValueType& cxWordValueType = wordType;
const TcxValueType& cxBooleanValueType = booleanType;
const TcxValueType& cxFloatValueType = floatType;
const TcxValueType& cxCurrencyValueType = currencyType;
const TcxValueType& cxDateTimeValueType = dateTimeType;
const TcxValueType& cxLargeIntValueType = largeIntType;

// ---- registry ----

void TcxValueTypeClassList::AddClass(TcxValueTypeClass valueType) {
    // Adding a type that is already present does nothing, so the list keeps each type once, in the
    // order it was first added.
    if (std::find(items_.begin(), items_.end(), valueType) == items_.end()) items_.push_back(valueType);
}

void TcxValueTypeClassList::RemoveClass(TcxValueTypeClass valueType) {
    auto it = std::find(items_.begin(), items_.end(), valueType);
    if (it != items_.end()) items_.erase(it);
}

// Linear search that returns the first type whose GetCaption equals the caption exactly, or
// nullptr when none does.
TcxValueTypeClass TcxValueTypeClassList::FindByCaption(const std::string& caption) const {
    for (TcxValueTypeClass type : items_)
        if (type->GetCaption() == caption) return type;
    return nullptr;
}

TcxValueTypeClassList& GetValueTypeClassList() {
    TcxValueTypeClassList*& list = RegistryGlobal();
    // Creates the list on first use; it lives until FinalizeValueTypes deletes it.
    if (!list) list = new TcxValueTypeClassList();
    return *list;
}

namespace {

// InitializeValueTypes adds types in this order and FinalizeValueTypes removes them in reverse. If
// two captions matched, this order would decide which type FindByCaption returns.
const TcxValueType* const registrationOrder[] = {
    &cxStringValueType,   &cxWideStringValueType, &cxSmallintValueType, &cxIntegerValueType,
    &cxWordValueType,     &cxBooleanValueType,    &cxFloatValueType,    &cxCurrencyValueType,
    &cxDateTimeValueType, &cxLargeIntValueType,   &cxFMTBcdValueType,   &cxSQLTimeStampValueType,
    &cxVariantValueType,  &cxObjectValueType};

} // namespace

// Calling it again adds nothing, because AddClass skips types already in the list.
void InitializeValueTypes() {
    for (TcxValueTypeClass type : registrationOrder)
        GetValueTypeClassList().AddClass(type);
}

void FinalizeValueTypes() {
    TcxValueTypeClassList*& list = RegistryGlobal();
    // With no registry yet, there is nothing to remove or free.
    if (!list) return;
    for (auto it = std::rbegin(registrationOrder); it != std::rend(registrationOrder); ++it)
        list->RemoveClass(*it);
    // Setting the pointer to null after deletion lets a later GetValueTypeClassList build a fresh,
    // empty list.
    delete list;
    list = nullptr;
}

bool IsDateTimeValueTypeClass(TcxValueTypeClass valueType) {
    // Compares addresses, so only the two shared instances match, not other objects of the same
    // classes.
    return valueType == &cxDateTimeValueType || valueType == &cxSQLTimeStampValueType;
}

} // namespace zorvy
