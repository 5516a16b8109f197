// Comparing and calculating with variants: the kind a mixed pair is compared or computed in, the
// comparison operators and the arithmetic ones.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <limits>

namespace zorvy {

namespace {

// The classes in which a value is compared or computed; KindOf maps each variant to one.
enum class Kind { Empty, Null, Boolean, Integer, Unsigned, Float, Currency, Date, Bcd, String, Array };

Kind KindOf(const Variant& v) {
    if (v.IsArray()) return Kind::Array;
    switch (v.VarType()) {
    case varEmpty:
        return Kind::Empty;
    case varNull:
        return Kind::Null;
    case varBoolean:
        return Kind::Boolean;
    case varUInt64:
        return Kind::Unsigned;
    case varSingle:
    case varDouble:
        return Kind::Float;
    case varCurrency:
        return Kind::Currency;
    case varDate:
    case varSQLTimeStamp:
        return Kind::Date;
    case varFMTBcd:
        return Kind::Bcd;
    case varOleStr:
    case varString:
        return Kind::String;
    // Every other tag counts as Integer: the signed kinds, Byte, Word, LongWord, varVariant and
    // unknown codes.
    default:
        return Kind::Integer;
    }
}

[[noreturn]] void InvalidOperation() {
    throw EVariantError("Invalid variant operation");
}

// Uses only operator<, so it works for any ordered type, and returns -1, 0 or 1.
template <typename T> int Three(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareDoubles(double a, double b) {
    // NaN has no order, so comparing it raises instead of answering 0.
    if (std::isnan(a) || std::isnan(b)) InvalidOperation();
    return Three(a, b);
}

// The reading of `s` that fits the other operand's kind.
Variant StringFor(const Variant& s, Kind other) {
    // Against an integer, whole-number text stays exact as Int64, so "12" gives Int64 12 and
    // "12.5" gives Double 12.5; against a Float or another string, text is read as Double.
    switch (other) {
    case Kind::Boolean:
        return Variant(s.AsBoolean());
    case Kind::Date:
        return Variant::FromDate(s.AsDateTime());
    case Kind::Currency:
        return Variant(s.AsCurrency());
    case Kind::Bcd:
        return Variant(s.AsBcd());
    case Kind::Integer:
    case Kind::Unsigned: {
        int64_t integer;
        if (TryStrToInt64(Trim(s.RawString()), integer)) return Variant::FromInt64(integer);
        return Variant(s.AsDouble());
    }
    default:
        return Variant(s.AsDouble());
    }
}

int CompareNumbers(const Variant& a, const Variant& b) {
    Kind ka = KindOf(a), kb = KindOf(b);
    // Two integers compare their raw int_ exactly, with no trip through double.
    if (ka == Kind::Integer && kb == Kind::Integer) return Three(a.RawInt(), b.RawInt());
    if (ka == Kind::Unsigned && kb == Kind::Unsigned) return Three(a.RawUInt(), b.RawUInt());
    if ((ka == Kind::Integer && kb == Kind::Unsigned) || (ka == Kind::Unsigned && kb == Kind::Integer)) {
        const Variant& s = ka == Kind::Integer ? a : b;
        const Variant& u = ka == Kind::Integer ? b : a;
        // A negative signed value is below any unsigned one; otherwise both fit in uint64. Int64
        // -1 against UInt64 5 gives -1, and swapping the operands gives 1 through the sign flip.
        int r = s.RawInt() < 0 ? -1 : Three(static_cast<uint64_t>(s.RawInt()), u.RawUInt());
        return ka == Kind::Integer ? r : -r;
    }
    // Two currencies compare their scaled int_ exactly.
    if (ka == Kind::Currency && kb == Kind::Currency) return Three(a.RawInt(), b.RawInt());
    if (ka == Kind::Bcd || kb == Kind::Bcd) {
        // BCD is compared as BCD unless the other side is a float; mixed pairs without BCD, such
        // as Currency against Integer, go to doubles.
        if (ka != Kind::Float && kb != Kind::Float) return BcdCompare(a.AsBcd(), b.AsBcd());
    }
    return CompareDoubles(a.AsDouble(), b.AsDouble());
}

bool IsIntegerKind(Kind k) {
    // Empty and Boolean take part in integer arithmetic, Empty as 0 and true as -1.
    return k == Kind::Integer || k == Kind::Boolean || k == Kind::Empty;
}

Variant IntegerResult(int64_t value, TVarType a, TVarType b) {
    // The result stays Integer only when neither input is 64-bit and the value fits in 32 bits;
    // Integer 2000000000 + Integer 2000000000 = 4000000000 becomes Int64.
    bool narrow = a != varInt64 && b != varInt64 && a != varUInt64 && b != varUInt64;
    if (narrow && value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(value));
    return Variant::FromInt64(value);
}

enum class Op { Add, Subtract, Multiply, Divide };

Variant Arithmetic(const Variant& a0, const Variant& b0, Op op) {
    Kind ka = KindOf(a0), kb = KindOf(b0);
    if (ka == Kind::Array || kb == Kind::Array) InvalidOperation();
    // Null wins over every other operand, strings included.
    if (ka == Kind::Null || kb == Kind::Null) return Variant::Null();
    // Concatenation needs a string and only strings or Empty on both sides. The result is
    // varString only when both are varString, so String + OleStr and Empty + String give OleStr.
    if (op == Op::Add && (ka == Kind::String || kb == Kind::String) &&
        (ka == Kind::String || ka == Kind::Empty) && (kb == Kind::String || kb == Kind::Empty)) {
        std::string text = a0.AsString() + b0.AsString();
        return a0.VarType() == varString && b0.VarType() == varString ? Variant::FromBytes(text)
                                                                      : Variant(text);
    }
    // Strings are read in the kind of the other operand, and two strings in any operation but Add
    // are both read as Float. Example: "1" + 2 reads "1" as Int64 1 and gives Int64 3.
    Variant a = ka == Kind::String ? StringFor(a0, kb == Kind::String ? Kind::Float : kb) : a0;
    Variant b = kb == Kind::String ? StringFor(b0, ka == Kind::String ? Kind::Float : ka) : b0;
    // The kinds are taken again because the string operands now carry a numeric kind.
    ka = KindOf(a);
    kb = KindOf(b);

    if (op == Op::Divide) {
        // Division is always done in double, whatever the kinds; a divisor of 0, Empty or false
        // raises EDivByZero.
        double divisor = b.AsDouble();
        if (divisor == 0) throw EDivByZero("Division by zero");
        return Variant(a.AsDouble() / divisor);
    }
    if (IsIntegerKind(ka) && IsIntegerKind(kb)) {
        int64_t x = a.AsInt64(), y = b.AsInt64(), r;
        bool overflow = op == Op::Add        ? __builtin_add_overflow(x, y, &r)
                        : op == Op::Subtract ? __builtin_sub_overflow(x, y, &r)
                                             : __builtin_mul_overflow(x, y, &r);
        // On 64-bit overflow the integer result is dropped and the double path below takes over,
        // so Int64 max + 1 gives a Double.
        if (!overflow) return IntegerResult(r, a.VarType(), b.VarType());
    }
    // Currency arithmetic works exactly on the scaled values unless a Float or Date operand is
    // involved, which sends the pair to doubles.
    if ((ka == Kind::Currency || kb == Kind::Currency) && ka != Kind::Float && kb != Kind::Float &&
        ka != Kind::Date && kb != Kind::Date) {
        int64_t x = a.AsCurrency().Value, y = b.AsCurrency().Value, r;
        bool overflow;
        if (op == Op::Multiply) {
            // One factor is a plain number: scale only once.
            bool aIsCurrency = ka == Kind::Currency;
            bool bothCurrency = ka == Kind::Currency && kb == Kind::Currency;
            // Multiplying two scaled values would apply the scale twice, so two currencies are
            // multiplied as doubles.
            if (bothCurrency) return Variant(Currency::FromDouble(a.AsDouble() * b.AsDouble()));
            // Example: Currency 2.5 (25000) times Integer 3 multiplies 25000 by 3, giving 75000,
            // which is 7.5.
            overflow =
                __builtin_mul_overflow(aIsCurrency ? x : a.AsInt64(), aIsCurrency ? b.AsInt64() : y, &r);
        } else {
            overflow = op == Op::Add ? __builtin_add_overflow(x, y, &r) : __builtin_sub_overflow(x, y, &r);
        }
        // On overflow the currency result is dropped and the double path below is taken.
        if (!overflow) return Variant(Currency::FromScaled(r));
    }
    double x = a.AsDouble(), y = b.AsDouble();
    double r = op == Op::Add ? x + y : op == Op::Subtract ? x - y : x * y;
    // A date moved by a number stays a date; the distance between two dates is a number.
    bool dateResult = (op == Op::Add && (ka == Kind::Date) != (kb == Kind::Date)) ||
                      (op == Op::Subtract && ka == Kind::Date && kb != Kind::Date);
    // Example: Date + 1 stays a Date, Date - Date is a Double, and 1 - Date is a Double.
    if (dateResult) return Variant::FromDate(r);
    return Variant(r);
}

} // namespace

int VarCompareValue(const Variant& a, const Variant& b) {
    Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::Array || kb == Kind::Array) InvalidOperation();
    // Null equals Null and sorts below everything else.
    if (ka == Kind::Null || kb == Kind::Null) return ka == kb ? 0 : (ka == Kind::Null ? -1 : 1);
    if (ka == Kind::Empty && kb == Kind::Empty) return 0;
    if (ka == Kind::String && kb == Kind::String) return AnsiCompareStr(a.RawString(), b.RawString());
    // Empty against a string compares as the empty string; Empty against a number compares as 0.
    if (ka == Kind::Empty && kb == Kind::String) return AnsiCompareStr("", b.RawString());
    if (ka == Kind::String && kb == Kind::Empty) return AnsiCompareStr(a.RawString(), "");
    // Two Booleans compare their raw 0/1, so True > False; against a number a Boolean reads as -1,
    // making True less than 0.
    if (ka == Kind::Boolean && kb == Kind::Boolean) return Three(a.RawInt(), b.RawInt());
    // A string against a non-string is read in the other side's kind, so "10" against Integer 9
    // compares the numbers 10 and 9, not text.
    if (ka == Kind::String) return CompareNumbers(StringFor(a, kb), b);
    if (kb == Kind::String) return CompareNumbers(a, StringFor(b, ka));
    return CompareNumbers(a, b);
}

bool operator==(const Variant& a, const Variant& b) {
    return VarCompareValue(a, b) == 0;
}
bool operator!=(const Variant& a, const Variant& b) {
    return !(a == b);
}
bool operator<(const Variant& a, const Variant& b) {
    return VarCompareValue(a, b) < 0;
}
bool operator<=(const Variant& a, const Variant& b) {
    return VarCompareValue(a, b) <= 0;
}
bool operator>(const Variant& a, const Variant& b) {
    return VarCompareValue(a, b) > 0;
}
bool operator>=(const Variant& a, const Variant& b) {
    return VarCompareValue(a, b) >= 0;
}

Variant operator+(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, Op::Add);
}
Variant operator-(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, Op::Subtract);
}
Variant operator*(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, Op::Multiply);
}
Variant operator/(const Variant& a, const Variant& b) {
    return Arithmetic(a, b, Op::Divide);
}

Variant operator-(const Variant& a) {
    switch (KindOf(a)) {
    case Kind::Null:
        // Null negated is still Null.
        return a;
    case Kind::Array:
        InvalidOperation();
    default:
        // Negation is 0 - a, so the subtraction rules apply: Boolean true (-1) gives Integer 1,
        // and the string "5" gives Int64 -5.
        return Arithmetic(Variant(0), a, Op::Subtract);
    }
}

} // namespace zorvy
