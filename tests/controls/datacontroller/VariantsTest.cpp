/*
 * Pins down the order that CompareVariants gives Variants, and the helpers around it. Empty sorts
 * below Null and Null below values; values of one kind compare by payload without overflow at the
 * ends of their range; mixed scalars compare by converted value; arrays sort above scalars and
 * compare by length before their elements. One test checks antisymmetry and transitivity over
 * every pair and triple of a mixed set, so the order can drive a sort. Other tests cover exact
 * currency comparison, strict equality, what counts as a soft null, and the small array builders.
 */
#include "controls/datacontroller/Variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace zorvy;

namespace {

// Only the sign of CompareVariants is checked, so results are folded to -1, 0 or 1 before being
// compared with the expected value.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

// Mixed kinds compare by value: the integer 3 equals the text "3", and a currency of 2 equals the
// integer 2.
TEST(DataVariants, EmptySortsBelowNullAndNullBelowValues) {
    struct Case {
        Variant a, b;
        int expected;
    } cases[] = {
        {Variant(), Variant::Null(), -1},
        {Variant::Null(), Variant(), 1},
        {Variant::Null(), Variant::Null(), 0},
        {Variant::Null(), Variant(0), -1},
        {Variant(), Variant(), 0},
        {Variant(0), Variant::Null(), 1},
        {Variant(2), Variant(10), -1},
        {Variant(2.5), Variant(2), 1},
        {Variant("abc"), Variant("abd"), -1},
        {Variant(3), Variant("3"), 0},
        {Variant(Currency::FromInt(2)), Variant(2), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(CompareVariants(c.a, c.b)), c.expected) << VarToStr(c.a) << " vs " << VarToStr(c.b);
}

// Values of one kind compare by their payloads, without wrapping at the ends of the range.
TEST(DataVariants, ValuesOfOneKindCompareByValue) {
    // The extremes of int64 and int32 are paired because their difference does not fit in the
    // type, while the expected sign is still the true order.
    const int64_t most = std::numeric_limits<int64_t>::max(), least = std::numeric_limits<int64_t>::min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // FromScaled(40000000) equals FromInt(4000), so one scaled unit is a ten-thousandth. -0.0 and
    // 0.0 compare equal, and NaN sits below every number, even -1e300.
    struct Case {
        Variant a, b;
        int expected;
    } cases[] = {
        {Variant(-5), Variant(3), -1},
        {Variant(int32_t{2147483647}), Variant(int32_t{-2147483647 - 1}), 1},
        {Variant::FromInt64(least), Variant::FromInt64(most), -1},
        {Variant::FromInt64(most), Variant::FromInt64(most), 0},
        {Variant(int16_t{-1}), Variant(int16_t{1}), -1},
        {Variant(uint16_t{65535}), Variant(uint16_t{1}), 1},
        {Variant(Currency::FromScaled(least)), Variant(Currency::FromScaled(1)), -1},
        {Variant(Currency::FromScaled(40000000)), Variant(Currency::FromInt(4000)), 0},
        {Variant(false), Variant(true), -1},
        {Variant(0.5), Variant(0.25), 1},
        {Variant(-0.0), Variant(0.0), 0},
        {Variant(1.5f), Variant(2.5f), -1},
        {Variant::FromDate(45000.5), Variant::FromDate(45000.25), 1},
        {Variant(nan), Variant(nan), 0},
        {Variant(nan), Variant(-1e300), -1},
        {Variant(1e300), Variant(nan), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VarToStr(c.a) + " vs " + VarToStr(c.b));
        EXPECT_EQ(Sign(CompareVariants(c.a, c.b)), c.expected);
        // Each case is also checked with its arguments swapped, expecting the negated sign.
        EXPECT_EQ(Sign(CompareVariants(c.b, c.a)), -c.expected);
    }
}

// A one-element array sorts above the scalar 100 in both argument orders. Between arrays the
// length decides first, so [9, 9] is below [1, 1, 1]; equal lengths are decided element by
// element, where Null in the second slot outranks Empty.
TEST(DataVariants, ArraysCompareByLengthThenElementByElement) {
    EXPECT_GT(CompareVariants(VarArrayOf({1}), Variant(100)), 0);
    EXPECT_LT(CompareVariants(Variant(100), VarArrayOf({1})), 0);
    EXPECT_LT(CompareVariants(VarArrayOf({9, 9}), VarArrayOf({1, 1, 1})), 0);
    EXPECT_EQ(CompareVariants(VarArrayOf({1, "a"}), VarArrayOf({1, "a"})), 0);
    EXPECT_LT(CompareVariants(VarArrayOf({1, "a"}), VarArrayOf({1, "b"})), 0);
    EXPECT_EQ(CompareVariants(VarArrayCreate({{0, -1}}, varVariant), VarArrayCreate({{0, -1}}, varVariant)),
              0);
    EXPECT_GT(CompareVariants(VarArrayOf({1, Variant::Null()}), VarArrayOf({1, Variant()})), 0);
}

// A sort may only rely on an order in which swapping the arguments negates the answer and
// "not less either way" is an equivalence: texts that are no numbers and NaN get one place.
TEST(DataVariants, OrderIsAStrictWeakOrderOverMixedValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Variant> values = {Variant(),
                                   Variant::Null(),
                                   Variant(5),
                                   Variant(-3),
                                   Variant(nan),
                                   Variant(nan),
                                   Variant(2.5),
                                   Variant("abc"),
                                   Variant("zzz"),
                                   Variant(true),
                                   Variant(Currency::FromInt(7)),
                                   Variant::FromDate(45000),
                                   Variant(std::numeric_limits<double>::infinity())};
    // Antisymmetry over all 13 x 13 pairs, including the two NaNs against each other and texts
    // against numbers.
    for (const Variant& a : values)
        for (const Variant& b : values)
            EXPECT_EQ(Sign(CompareVariants(a, b)), -Sign(CompareVariants(b, a)))
                << VarToStr(a) << " vs " << VarToStr(b);
    // Transitivity over all 2197 triples: whenever a < b and b < c, a < c must hold.
    for (const Variant& a : values)
        for (const Variant& b : values)
            for (const Variant& c : values) {
                if (CompareVariants(a, b) < 0 && CompareVariants(b, c) < 0) {
                    EXPECT_LT(CompareVariants(a, c), 0)
                        << VarToStr(a) << " " << VarToStr(b) << " " << VarToStr(c);
                }
            }
    // The text "abc" orders above 5 with the arguments either way round.
    EXPECT_LT(CompareVariants(Variant(5), Variant("abc")), 0);
    EXPECT_GT(CompareVariants(Variant("abc"), Variant(5)), 0);
    EXPECT_EQ(CompareVariants(Variant(nan), Variant(nan)), 0);
    EXPECT_LT(CompareVariants(Variant(nan), Variant(-1e300)), 0);
    // stable_sort with a "< 0" predicate needs a strict weak order; after sorting, Empty and then
    // Null must lead.
    std::stable_sort(values.begin(), values.end(),
                     [](const Variant& a, const Variant& b) { return CompareVariants(a, b) < 0; });
    EXPECT_TRUE(values[0].IsEmpty());
    EXPECT_TRUE(values[1].IsNull());
}

TEST(DataVariants, LargeCurrencyAmountsCompareExactly) {
    // 2^53 + 1 and 2^53 ten-thousandths are one double apart only when exact.
    Currency a = Currency::FromScaled((int64_t{1} << 53) + 1), b = Currency::FromScaled(int64_t{1} << 53);
    // VariantsEqual must agree with the comparison and call the two amounts different.
    EXPECT_GT(CompareVariants(Variant(a), Variant(b)), 0);
    EXPECT_FALSE(VariantsEqual(Variant(a), Variant(b)));
}

// Strict equality keeps true apart from 1 and -1 yet matches it with the text "True". It matches 1
// with 1.0, and Null equals Null but not 0.
TEST(DataVariants, StrictEqualityAndSoftNull) {
    EXPECT_FALSE(VariantsEqualStrict(Variant(true), Variant(1)));
    EXPECT_FALSE(VariantsEqualStrict(Variant(true), Variant(-1)));
    EXPECT_TRUE(VariantsEqualStrict(Variant(true), Variant("True")));
    EXPECT_TRUE(VariantsEqualStrict(Variant::Null(), Variant::Null()));
    EXPECT_FALSE(VariantsEqualStrict(Variant::Null(), Variant(0)));
    EXPECT_TRUE(VariantsEqualStrict(Variant(1), Variant(1.0)));

    // A soft null is Null or empty text, narrow or wide; Empty, zero and a single space are not.
    EXPECT_TRUE(IsSoftNullValue(Variant::Null()));
    EXPECT_TRUE(IsSoftNullValue(Variant("")));
    EXPECT_TRUE(IsSoftNullValue(Variant::FromBytes("")));
    EXPECT_FALSE(IsSoftNullValue(Variant()));
    EXPECT_FALSE(IsSoftNullValue(Variant(0)));
    EXPECT_FALSE(IsSoftNullValue(Variant(" ")));
}

// VarArrayFromPair builds a zero-based variant array with bounds 0..1. VarArrayAppendValue grows
// an array in place by one element and keeps the earlier ones.
TEST(DataVariants, SmallArrayBuilders) {
    Variant pair = VarArrayFromPair(1, "b");
    EXPECT_EQ(VarArrayLowBound(pair, 1), 0);
    EXPECT_EQ(VarArrayHighBound(pair, 1), 1);
    EXPECT_EQ(pair.VarType(), varArray | varVariant);
    EXPECT_EQ(VarToStr(pair[1]), "b");
    Variant single = VarArrayFromSingle(7);
    EXPECT_EQ(VarArrayHighBound(single, 1), 0);
    VarArrayAppendValue(single, 8);
    EXPECT_EQ(VarArrayHighBound(single, 1), 1);
    EXPECT_EQ(single[0].AsInteger(), 7);
    EXPECT_EQ(single[1].AsInteger(), 8);
    // True for the currency and FMTBcd types, false for double.
    EXPECT_TRUE(VarTypeHoldsCurrency(varCurrency));
    EXPECT_TRUE(VarTypeHoldsCurrency(varFMTBcd));
    EXPECT_FALSE(VarTypeHoldsCurrency(varDouble));
}
