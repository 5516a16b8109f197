#pragma once
// The one order and equality of values in the data controller and the editors: CompareVariants
// (Empty below Null below every value, arrays element by element) and its companions, plus
// builders of the small arrays the controller passes around.
//
// The order is a strict weak order for every pair of values, so sorts may rely on it: values the
// runtime cannot compare (a text that is not a number against a number, NaN) are ranked by kind
// (numbers, then texts), and NaN sorts below every other number, equal only to NaN.
#include "platform/rtl/Variant.h"

#include <cmath>

namespace zorvy {

// CompareVariants past the plain kinds.
int CompareVariantsByKind(const Variant& a, const Variant& b);

// For two values of one plain kind, which compare by their payloads as the runtime compares them:
// 0 when `a` sorts below `b`, 1 when equal, 2 above. -1 for any other pair, NaN included, which
// the general order places. Without a branch on the order: random values would mispredict half of
// them, and a filter that waits for each record cannot read the next ones ahead.
inline int PlainOrderIndex(const Variant& a, const Variant& b) {
    if (a.VarType() != b.VarType()) return -1;
    switch (a.VarType()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varCurrency:
    case varBoolean:
        return (a.RawInt() > b.RawInt()) + (a.RawInt() >= b.RawInt());
    case varSingle:
    case varDouble:
    case varDate: {
        const double x = a.RawDouble(), y = b.RawDouble();
        if (std::isnan(x) || std::isnan(y)) return -1;
        return (x > y) + (x >= y);
    }
    default:
        return -1;
    }
}

// Negative, 0 or positive. Two values of one plain kind compare inline: filters and sorting come
// here for every record.
inline int CompareVariants(const Variant& a, const Variant& b) {
    if (const int index = PlainOrderIndex(a, b); index >= 0) return index - 1;
    return CompareVariantsByKind(a, b);
}
// -1, 0 or 1; neither is an array.
int CompareScalarVariants(const Variant& a, const Variant& b);
// At least one is an array: an array sorts above any non-array, a longer array above a shorter one,
// arrays of one length element by element.
int CompareVariantArrays(const Variant& a, const Variant& b);

bool VariantsEqual(const Variant& a, const Variant& b);
// As VariantsEqual, except that a Boolean equals only what reads as the same text ("True"/"False").
bool VariantsEqualStrict(const Variant& a, const Variant& b);

bool VarTypeHoldsCurrency(TVarType type); // currency or BCD
// Null, or a text equal to the empty text.
bool IsSoftNullValue(const Variant& v);

// One-dimensional arrays with low bound 0 and element type varVariant.
Variant VarArrayFromPair(const Variant& first, const Variant& second);
Variant VarArrayFromSingle(const Variant& value);
void VarArrayAppendValue(Variant& array, const Variant& value);

} // namespace zorvy
