/*
 * Implements the out-of-line parts of Variant: the string, BCD and time-stamp constructors,
 * copying, the slow path of the in-place scalar setters, and the As* conversions, plus the free
 * Var* helpers built on them. Each As* method switches on type_ and reads the matching payload:
 * int_, uint_ or double_ in the union, text_, or the shared extra_ block. It then either converts
 * that payload or throws EVariantError through CannotConvert or Overflow. Text is read as a number
 * through StringToNumber, so the numeric conversions of text agree on what counts as a number.
 * VarAsType picks the target kind, calls one As* method, and range-checks the narrow integer
 * kinds.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <cmath>
#include <limits>

namespace zorvy {

namespace {

// Lists the integer kinds read straight from int_, the byte, word and long-word kinds included;
// varUInt64 is handled apart because its value lives in uint_.
bool IsSignedIntType(TVarType t) {
    return t == varSmallint || t == varInteger || t == varShortInt || t == varByte || t == varWord ||
           t == varLongWord || t == varInt64;
}

// Both raisers are [[noreturn]], which lets the switch defaults in the As* methods end on them
// without a return.
[[noreturn]] void CannotConvert(TVarType from, TVarType to) {
    throw EVariantError("Could not convert variant of type (" + VarTypeAsText(from) + ") into type (" +
                        VarTypeAsText(to) + ")");
}

[[noreturn]] void Overflow(TVarType from, TVarType to) {
    throw EVariantError("Overflow while converting variant of type (" + VarTypeAsText(from) +
                        ") into type (" + VarTypeAsText(to) + ")");
}

// The numeric reading of a string: an integer when it reads as one, else a float.
bool StringToNumber(const std::string& text, bool& isInteger, int64_t& integer, double& real) {
    // The integer reading is tried on the trimmed text first; " 42 " gives isInteger true, integer
    // 42 and real 42.0, so callers that want a double need not branch.
    if (TryStrToInt64(Trim(text), integer)) {
        isInteger = true;
        real = static_cast<double>(integer);
        return true;
    }
    // Text that is not a whole number, such as "2.5", goes to TextToFloat; false comes back when
    // that also fails, and callers turn it into CannotConvert.
    isInteger = false;
    return TextToFloat(text, real);
}

} // namespace

// ---- construction ----

Variant Variant::OfType(TVarType type) {
    // Only the tag is set: the payload stays 0 and the parts empty, so the factories below fill in
    // just their own member.
    Variant v;
    v.type_ = type;
    return v;
}

// A null pointer gives an empty OleStr rather than throwing.
Variant::Variant(const char* text) : type_(varOleStr), text_(text ? text : "") {}
Variant::Variant(std::string text) : type_(varOleStr), text_(std::move(text)) {}
// The BCD value and the time stamp are held behind extra_ as const objects, which is what lets the
// copy constructor share them instead of duplicating them.
Variant::Variant(const TBcd& value) : type_(varFMTBcd), extra_(std::make_shared<const TBcd>(value)) {}
Variant::Variant(const TSQLTimeStamp& value)
    : type_(varSQLTimeStamp), extra_(std::make_shared<const TSQLTimeStamp>(value)) {}

Variant Variant::Null() {
    return OfType(varNull);
}

Variant Variant::FromDate(TDateTime value) {
    Variant v = OfType(varDate);
    v.double_ = value;
    return v;
}

Variant Variant::FromBytes(std::string bytes) {
    Variant v = OfType(varString);
    v.text_ = std::move(bytes);
    return v;
}

Variant Variant::FromInt64(int64_t value) {
    Variant v = OfType(varInt64);
    v.int_ = value;
    return v;
}

// uint_ copies the whole 8-byte union whichever member is live; the array, unlike extra_, is
// deep-copied, so writes through operator[] on one copy never show in the other.
Variant::Variant(const Variant& other)
    : type_(other.type_), uint_(other.uint_), text_(other.text_), extra_(other.extra_),
      array_(other.array_ ? new TVarArray(*other.array_) : nullptr) {}

void Variant::ArrayDeleter::operator()(TVarArray* array) const {
    delete array;
}


// Clears text_, extra_ and array_ so that HasParts is false afterwards and the next SetScalar*
// call takes the inline path.
void Variant::ReleaseParts() {
    text_.clear();
    extra_.reset();
    array_.reset();
}

// Slow path of SetScalarInt, reached only when the variant still holds text, a BCD, a time stamp
// or an array.
void Variant::SetScalarIntReleasing(TVarType type, int64_t value) {
    ReleaseParts();
    type_ = type;
    int_ = value;
}

void Variant::SetScalarFloatReleasing(TVarType type, double value) {
    ReleaseParts();
    type_ = type;
    double_ = value;
}

// Copies first and then move-assigns, so an exception while copying (for example while allocating
// the array) leaves *this unchanged.
Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Boolean counts as numeric here; VarHoldsNumber below lists the same kinds except varUInt64.
bool Variant::IsNumeric() const {
    return IsSignedIntType(type_) || type_ == varUInt64 || type_ == varSingle || type_ == varDouble ||
           type_ == varCurrency || type_ == varFMTBcd || type_ == varBoolean;
}

// ---- conversions ----

std::string Variant::AsString() const {
    // Null, arrays, varVariant and any unlisted tag reach the default and raise CannotConvert to
    // OleStr, which is why VarToStrDef checks Null itself.
    switch (type_) {
    case varEmpty:
        return "";
    case varBoolean:
        return int_ ? "True" : "False";
    case varSingle:
        // Single is printed in general format with 7 significant digits rather than with
        // FloatToStr's full double form.
        return FloatToStrF(double_, TFloatFormat::ffGeneral, 7, 0);
    case varDouble:
        return FloatToStr(double_);
    case varCurrency:
        // int_ holds the value scaled by 10000, so 25000 prints as the text CurrToStr gives for
        // 2.5.
        return CurrToStr(Currency{int_});
    case varDate:
        return DateTimeToStr(double_);
    case varOleStr:
    case varString:
        return text_;
    case varUInt64:
        return std::to_string(uint_);
    case varFMTBcd:
        return BcdToStr(Bcd());
    case varSQLTimeStamp:
        return SQLTimeStampToStr(Stamp());
    default:
        if (IsSignedIntType(type_)) return std::to_string(int_);
        CannotConvert(type_, varOleStr);
    }
}

bool Variant::AsBoolean() const {
    switch (type_) {
    case varEmpty:
        return false;
    case varBoolean:
        return int_ != 0;
    case varOleStr:
    case varString: {
        // Text that matches "True" or "False" through SameText after trimming wins before any
        // numeric reading; otherwise any nonzero number, such as "-1" or "0.5", is true.
        if (SameText(Trim(text_), "True")) return true;
        if (SameText(Trim(text_), "False")) return false;
        bool isInteger;
        int64_t integer;
        double real;
        if (StringToNumber(text_, isInteger, integer, real)) return real != 0;
        CannotConvert(type_, varBoolean);
    }
    default:
        // Numbers and dates go through AsDouble, so Currency 0.0001 (int_ 1) is true.
        if (IsNumeric() || type_ == varDate) return AsDouble() != 0;
        CannotConvert(type_, varBoolean);
    }
}

int64_t Variant::AsInt64() const {
    switch (type_) {
    case varEmpty:
        return 0;
    case varBoolean:
        // True converts to -1 and false to 0, the runtime's numeric reading of Boolean.
        return int_ ? -1 : 0;
    case varUInt64:
        // Values above INT64_MAX raise Overflow instead of wrapping to a negative number.
        if (uint_ > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Overflow(type_, varInt64);
        return static_cast<int64_t>(uint_);
    case varCurrency:
        // Currency is unscaled before rounding: int_ 123456 means 12.3456, which Round turns into
        // a whole number.
        return Round(static_cast<double>(int_) / 10000.0);
    case varOleStr:
    case varString: {
        bool isInteger;
        int64_t integer;
        double real;
        if (!StringToNumber(text_, isInteger, integer, real)) CannotConvert(type_, varInt64);
        if (isInteger) return integer;
        // 9.2e18 sits just below INT64_MAX (about 9.22e18), so Round's result fits; written as !(x
        // < limit), the test also sends NaN to Overflow, since every comparison with NaN is false.
        if (!(std::fabs(real) < 9.2e18)) Overflow(type_, varInt64);
        return Round(real);
    }
    default: {
        // Byte, Word and LongWord come back unchanged from int_, as does every other kind
        // IsSignedIntType lists.
        if (IsSignedIntType(type_)) return int_;
        if (type_ == varSingle || type_ == varDouble || type_ == varDate || type_ == varFMTBcd ||
            type_ == varSQLTimeStamp) {
            double real = AsDouble();
            if (!(std::fabs(real) < 9.2e18)) Overflow(type_, varInt64);
            return Round(real);
        }
        // Null, arrays, varVariant and unknown tags end here.
        CannotConvert(type_, varInt64);
    }
    }
}

int32_t Variant::AsInteger() const {
    // Range-checked after the 64-bit conversion: the string "3000000000" reads as 3000000000,
    // above INT32_MAX, and raises Overflow naming varInteger.
    int64_t value = AsInt64();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Overflow(type_, varInteger);
    return static_cast<int32_t>(value);
}

uint64_t Variant::AsUInt64() const {
    // Returned straight from uint_ so values above INT64_MAX survive; every other kind goes
    // through AsInt64, and a negative result such as -1 raises Overflow.
    if (type_ == varUInt64) return uint_;
    int64_t value = AsInt64();
    if (value < 0) Overflow(type_, varUInt64);
    return static_cast<uint64_t>(value);
}

double Variant::AsDouble() const {
    switch (type_) {
    case varEmpty:
        return 0;
    case varBoolean:
        return int_ ? -1 : 0;
    case varSingle:
    case varDouble:
    case varDate:
        return double_;
    case varCurrency:
        return static_cast<double>(int_) / 10000.0;
    case varUInt64:
        return static_cast<double>(uint_);
    case varFMTBcd:
        return BcdToDouble(Bcd());
    case varSQLTimeStamp:
        // A time stamp is converted to the TDateTime double form.
        return SQLTimeStampToDateTime(Stamp());
    case varOleStr:
    case varString: {
        bool isInteger;
        int64_t integer;
        double real;
        if (!StringToNumber(text_, isInteger, integer, real)) CannotConvert(type_, varDouble);
        // real is filled for both integer and float text, so the integer flag is not needed here.
        return real;
    }
    default:
        if (IsSignedIntType(type_)) return static_cast<double>(int_);
        CannotConvert(type_, varDouble);
    }
}

Currency Variant::AsCurrency() const {
    // For Currency, int_ is already the scaled value and is passed through unchanged.
    if (type_ == varCurrency) return Currency{int_};
    if (type_ == varOleStr || type_ == varString) {
        Currency value;
        // Text that TryStrToCurr rejects falls through to AsDouble, so a non-numeric string raises
        // CannotConvert naming Double rather than Currency.
        if (TryStrToCurr(text_, value)) return value;
    }
    if (IsSignedIntType(type_)) {
        // An EConvertError from Currency::FromInt or FromDouble, which here means the value does
        // not fit, is rethrown as the EVariantError from Overflow.
        try {
            return Currency::FromInt(int_);
        } catch (const EConvertError&) {
            Overflow(type_, varCurrency);
        }
    }
    double real = AsDouble();
    try {
        return Currency::FromDouble(real);
    } catch (const EConvertError&) {
        Overflow(type_, varCurrency);
    }
}

TDateTime Variant::AsDateTime() const {
    switch (type_) {
    case varDate:
        return double_;
    case varSQLTimeStamp:
        return SQLTimeStampToDateTime(Stamp());
    case varOleStr:
    case varString: {
        TDateTime value;
        // Text is read as a date first and only then as a plain number, which is taken as the
        // TDateTime value itself.
        if (TryStrToDateTime(text_, value)) return value;
        double real;
        if (TextToFloat(text_, real)) return real;
        CannotConvert(type_, varDate);
    }
    default:
        // Empty gives 0 here, and Boolean true gives -1.
        if (IsNumeric() || type_ == varEmpty) return AsDouble();
        CannotConvert(type_, varDate);
    }
}

TBcd Variant::AsBcd() const {
    switch (type_) {
    case varFMTBcd:
        return Bcd();
    case varCurrency:
        // Currency goes through its text form so the four decimals reach the BCD exactly, with no
        // rounding through double.
        return StrToBcd(CurrToStr(Currency{int_}));
    case varOleStr:
    case varString: {
        TBcd value;
        if (TryStrToBcd(text_, value)) return value;
        CannotConvert(type_, varFMTBcd);
    }
    default:
        // Empty, Boolean and the integer kinds become an integer BCD, so true becomes -1.
        if (IsSignedIntType(type_) || type_ == varBoolean || type_ == varEmpty)
            return IntegerToBcd(AsInt64());
        // UInt64 goes through its decimal text so values beyond INT64_MAX and beyond a double's
        // 53-bit precision keep every digit.
        if (type_ == varUInt64) return StrToBcd(std::to_string(uint_));
        // Floats and dates take the double route.
        if (IsNumeric() || type_ == varDate) return DoubleToBcd(AsDouble());
        CannotConvert(type_, varFMTBcd);
    }
}

TSQLTimeStamp Variant::AsSQLTimeStamp() const {
    // The stored stamp is returned as is; other kinds are read as a TDateTime first.
    if (type_ == varSQLTimeStamp) return Stamp();
    return DateTimeToSQLTimeStamp(AsDateTime());
}

// ---- free functions ----

TVarType VarType(const Variant& v) {
    return v.VarType();
}
bool VarIsNull(const Variant& v) {
    return v.IsNull();
}
bool VarIsEmpty(const Variant& v) {
    return v.IsEmpty();
}
bool VarIsStr(const Variant& v) {
    return v.IsString();
}
bool VarIsNumeric(const Variant& v) {
    return v.IsNumeric();
}
bool VarIsArray(const Variant& v) {
    return v.IsArray();
}
bool VarTypeHoldsDate(TVarType type) {
    return type == varDate || type == varSQLTimeStamp;
}
bool VarHoldsDate(const Variant& v) {
    return VarTypeHoldsDate(v.VarType());
}

// Unlike IsNumeric, varUInt64 is not listed, so a UInt64 variant gives false here.
bool VarHoldsNumber(const Variant& v) {
    switch (v.VarType()) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varBoolean:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varFMTBcd:
        return true;
    default:
        return false;
    }
}

std::string VarTypeAsText(TVarType type) {
    // The array flag is stripped and the element kind named, so varArray | varInteger gives "Array
    // Integer".
    if (type & varArray) return "Array " + VarTypeAsText(type & varTypeMask);
    switch (type) {
    case varEmpty:
        return "Empty";
    case varNull:
        return "Null";
    case varSmallint:
        return "Smallint";
    case varInteger:
        return "Integer";
    case varSingle:
        return "Single";
    case varDouble:
        return "Double";
    case varCurrency:
        return "Currency";
    case varDate:
        return "Date";
    case varOleStr:
        return "OleStr";
    case varBoolean:
        return "Boolean";
    case varVariant:
        return "Variant";
    case varShortInt:
        return "ShortInt";
    case varByte:
        return "Byte";
    case varWord:
        return "Word";
    case varLongWord:
        return "LongWord";
    case varInt64:
        return "Int64";
    case varUInt64:
        return "UInt64";
    case varString:
        return "String";
    case varFMTBcd:
        return "FMTBcd";
    case varSQLTimeStamp:
        return "SQLTimeStamp";
    default:
        return "Unknown";
    }
}

Variant VarAsType(const Variant& v, TVarType type) {
    // A matching tag returns a copy, even for arrays; any other conversion of an array raises.
    if (v.VarType() == type) return v;
    if (v.IsArray()) CannotConvert(v.VarType(), type);
    // Null converts only to Empty; a Null target with a Null source has already returned above.
    if (v.IsNull() && type != varEmpty) CannotConvert(varNull, type);
    // Narrow integer targets read the value as Int64 and check it against the target's range:
    // Integer 300 to varByte exceeds 255, and Boolean true to varByte gives -1, below 0; both
    // raise Overflow.
    auto ranged = [&](int64_t min, int64_t max) {
        int64_t value = v.AsInt64();
        if (value < min || value > max) Overflow(v.VarType(), type);
        return value;
    };
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Variant::Null();
    case varSmallint:
        return Variant(static_cast<int16_t>(ranged(INT16_MIN, INT16_MAX)));
    case varInteger:
        return Variant(v.AsInteger());
    case varShortInt:
        return Variant(static_cast<int8_t>(ranged(INT8_MIN, INT8_MAX)));
    case varByte:
        return Variant(static_cast<uint8_t>(ranged(0, UINT8_MAX)));
    case varWord:
        return Variant(static_cast<uint16_t>(ranged(0, UINT16_MAX)));
    case varLongWord:
        return Variant(static_cast<uint32_t>(ranged(0, UINT32_MAX)));
    case varInt64:
        return Variant::FromInt64(v.AsInt64());
    case varUInt64:
        // The cast picks the unsigned long long constructor, which tags the result varUInt64.
        return Variant(static_cast<unsigned long long>(v.AsUInt64()));
    case varSingle:
        // Converted through double and then narrowed to float, which tags the result varSingle.
        return Variant(static_cast<float>(v.AsDouble()));
    case varDouble:
        return Variant(v.AsDouble());
    case varCurrency:
        return Variant(v.AsCurrency());
    case varDate:
        return Variant::FromDate(v.AsDateTime());
    case varBoolean:
        return Variant(v.AsBoolean());
    case varOleStr:
        return Variant(v.AsString());
    case varString:
        // varString is built through FromBytes because the std::string constructor tags OleStr.
        return Variant::FromBytes(v.AsString());
    case varFMTBcd:
        return Variant(v.AsBcd());
    case varSQLTimeStamp:
        return Variant(v.AsSQLTimeStamp());
    default:
        CannotConvert(v.VarType(), type);
    }
}

std::string VarToStr(const Variant& v) {
    return VarToStrDef(v, "");
}

std::string VarToStrDef(const Variant& v, const std::string& defaultValue) {
    // Only Null gets the default; Empty reaches AsString and gives "".
    if (v.IsNull()) return defaultValue;
    return v.AsString();
}

TDateTime VarToDateTime(const Variant& v) {
    return v.AsDateTime();
}

} // namespace zorvy
