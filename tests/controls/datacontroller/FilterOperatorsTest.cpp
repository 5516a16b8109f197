/*
 * Tests of the filter operators, run through a TableCriteria with one field F and one row. Each
 * check replaces every condition with a single one, writes the value into the row's only cell and
 * asks RecordPasses. Date operators read the time through cxFilterClock, which SetToday points at
 * FixedClock; the fixture's destructor points it back at Now, so a fixed date never reaches a
 * later test. Options set on the criteria stay in force until the test sets them again.
 */
#include "controls/datacontroller/FilterOperators.h"

#include "../../platform/rtl/FormatSettingsFixture.h"
#include "FilterFixture.h"
#include "controls/datacontroller/Variants.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zorvy;
using test::TableCriteria;

namespace {

// FixedClock takes no arguments, so the fixed time lives in this namespace-level variable, which
// SetToday writes.
TDateTime fixedNow = 0;
TDateTime FixedClock() {
    return fixedNow;
}

class DataFilterOperators : public test::EnglishFormatSettingsTest {
  protected:
    DataFilterOperators() {
        field_ = criteria_.AddField(1, "F");
        criteria_.AddRow({Variant()});
    }
    ~DataFilterOperators() override { cxFilterClock = &Now; }

    // Whether a record holding `v` passes the one condition "F code c".
    bool Passes(TcxFilterOperatorCode code, const Variant& v, const Variant& c = Variant::Null()) {
        // Clearing first keeps exactly one condition, so the result depends only on this code and
        // value.
        criteria_.RemoveAllItems();
        criteria_.AddItem(nullptr, field_, code, c, "");
        // F is the only field, so its column is 0.
        criteria_.Row(0)[0] = v;
        return criteria_.RecordPasses(0);
    }
    void SetToday(int year, int month, int day) {
        // The time of day is 13:30 rather than midnight, so the range checks also show that the
        // current day, not the instant, sets the bounds.
        fixedNow = EncodeDate(year, month, day) + EncodeTime(13, 30, 0, 0);
        cxFilterClock = &FixedClock;
    }

    TableCriteria criteria_;
    test::FilterField* field_;
};

} // namespace

TEST_F(DataFilterOperators, ComparisonsOnEveryKindOfValue) {
    // Scaled values 2^53+1 and 2^53+2 lie above the range where every integer is exact as a
    // double, and the cases that use them still expect equality and order to tell them apart.
    const Currency big = Currency::FromScaled((int64_t{1} << 53) + 1),
                   bigger = Currency::FromScaled((int64_t{1} << 53) + 2);
    struct Case {
        TcxFilterOperatorCode code;
        Variant v, c;
        bool passes;
    } cases[] = {
        {ocEqual, 5, 5, true},
        {ocEqual, 5, 6, false},
        {ocNotEqual, 5, 6, true},
        {ocLess, 4, 5, true},
        {ocLess, 5, 5, false},
        {ocLessEqual, 5, 5, true},
        {ocGreater, 6, 5.5, true},
        {ocGreaterEqual, 5, 5.5, false},
        {ocEqual, "abc", "abc", true},
        {ocLess, "abc", "abd", true},
        {ocEqual, Variant::FromDate(45000.5), Variant::FromDate(45000.5), true},
        {ocGreater, Variant::FromDate(45001), Variant::FromDate(45000.5), true},
        {ocEqual, Variant(true), Variant(true), true},
        {ocNotEqual, Variant(true), Variant(false), true},
        {ocEqual, Variant(big), Variant(bigger), false},
        {ocLess, Variant(big), Variant(bigger), true},
        {ocEqual, Variant(Currency::FromInt(3)), 3, true},
        {ocEqual, Variant::FromInt64(int64_t{1} << 60), Variant::FromInt64((int64_t{1} << 60) + 1), false},
        {ocLess, Variant::Null(), 5, true}, // Null sorts below every value
        // A longer array sorts above a shorter one, whatever their elements.
        {ocLess, VarArrayOf({9}), VarArrayOf({1, 2, 3}), true},
        {ocLessEqual, VarArrayOf({9}), VarArrayOf({1, 2, 3}), true},
        {ocGreaterEqual, VarArrayOf({9}), VarArrayOf({1, 2, 3}), false},
        {ocGreater, VarArrayOf({1, 2, 3}), VarArrayOf({9}), true},
        {ocNotEqual, VarArrayOf({1, 2, 3}), VarArrayOf({9}), true},
        {ocGreater, Variant::Null(), 5, false},
        {ocBetween, 3, VarArrayOf({1, 5}), true},
        {ocBetween, 5, VarArrayOf({1, 5}), true},
        {ocBetween, 6, VarArrayOf({1, 5}), false},
        {ocNotBetween, 6, VarArrayOf({1, 5}), true},
        {ocBetween, "m", VarArrayOf({"a", "z"}), true},
        {ocInList, 2, VarArrayOf({1, 2, 3}), true},
        {ocInList, 4, VarArrayOf({1, 2, 3}), false},
        {ocNotInList, 4, VarArrayOf({1, 2, 3}), true},
        {ocInList, "b", VarArrayOf({"a", "b"}), true},
        {ocInList, 2, VarArrayCreate({{0, -1}}, varVariant), false},
        {ocInList, 2, Variant(""), false},
        {ocNotInList, 2, VarArrayCreate({{0, -1}}, varVariant), true},
        {ocLike, "Zorvy", "Zo%", true},
        {ocLike, "Zorvy", "zo%", false},
        {ocLike, 12345, "%34%", true}, // a value that is no text matches through its text
        {ocNotLike, "Zorvy", "%x%", true},
    };
    // On failure the message names the operator code and the value's text.
    for (const Case& c : cases)
        EXPECT_EQ(Passes(c.code, c.v, c.c), c.passes) << int(c.code) << " " << VarToStr(c.v);
}

// Two values of one kind, below, equal to and above the condition's value, under each comparison;
// NaN sorts below every number and equals only NaN; unsigned values stay unsigned.
TEST_F(DataFilterOperators, ComparisonsOfOneKindJudgeEveryOrder) {
    // Each kind gives three values in rising order. The unsigned kinds include values above the
    // signed maximum of their width (200 and 255, 65535, 4000000000, 2^63 and 2^64−1), which would
    // sort below the smaller values if read as signed.
    struct Kind {
        Variant below, same, above;
    } kinds[] = {
        {Variant(int8_t{-3}), Variant(int8_t{2}), Variant(int8_t{9})},
        {Variant(int16_t{-300}), Variant(int16_t{2}), Variant(int16_t{900})},
        {Variant(-3), Variant(2), Variant(9)},
        {Variant::FromInt64(-(int64_t{1} << 40)), Variant::FromInt64(2), Variant::FromInt64(int64_t{1} << 40)},
        {Variant(uint8_t{3}), Variant(uint8_t{200}), Variant(uint8_t{255})},
        {Variant(uint16_t{3}), Variant(uint16_t{2000}), Variant(uint16_t{65535})},
        {Variant(uint32_t{3}), Variant(uint32_t{2000000000}), Variant(uint32_t{4000000000})},
        {Variant(1ull), Variant(1ull << 63), Variant(~0ull)},
        {Variant(Currency::FromScaled(-1)), Variant(Currency::FromScaled(0)), Variant(Currency::FromScaled(1))},
        {Variant(-0.5f), Variant(0.25f), Variant(1e30f)},
        {Variant(-1e300), Variant(0.1), Variant(1e300)},
        {Variant(std::nan("")), Variant(2.0), Variant(3.0)},
        {Variant::FromDate(45000.25), Variant::FromDate(45000.5), Variant::FromDate(45001)},
    };
    // Which of below, equal, above pass.
    struct Operator {
        TcxFilterOperatorCode code;
        bool below, equal, above;
    } operators[] = {{ocEqual, false, true, false},  {ocNotEqual, true, false, true},
                     {ocLess, true, false, false},   {ocLessEqual, true, true, false},
                     {ocGreater, false, false, true}, {ocGreaterEqual, false, true, true}};
    // 13 kinds, 6 operators and 3 positions make 234 checks. The condition value is always the
    // middle one, and the record holds the lower, the same or the higher value.
    for (const Kind& kind : kinds) {
        for (const Operator& op : operators) {
            EXPECT_EQ(Passes(op.code, kind.below, kind.same), op.below) << int(op.code) << " " << VarToStr(kind.below);
            EXPECT_EQ(Passes(op.code, kind.same, kind.same), op.equal) << int(op.code) << " " << VarToStr(kind.same);
            EXPECT_EQ(Passes(op.code, kind.above, kind.same), op.above) << int(op.code) << " " << VarToStr(kind.above);
        }
    }
    // With NaN as the condition value, a NaN record is equal, and 2.0 counts as greater because
    // NaN sorts below every number.
    const Variant nan(std::nan(""));
    EXPECT_TRUE(Passes(ocEqual, nan, nan));
    EXPECT_TRUE(Passes(ocGreater, 2.0, nan));
    EXPECT_FALSE(Passes(ocLess, 2.0, nan));
}

// Null as the condition value makes a blank test. Only a Null record passes equal, and any other
// value, even 0, passes not-equal; like and not-like against Null follow the same split.
TEST_F(DataFilterOperators, BlankValuesMakeBlankTests) {
    EXPECT_TRUE(Passes(ocEqual, Variant::Null(), Variant::Null()));
    EXPECT_FALSE(Passes(ocEqual, 0, Variant::Null()));
    EXPECT_TRUE(Passes(ocNotEqual, 0, Variant::Null()));
    EXPECT_TRUE(Passes(ocLike, Variant::Null(), Variant::Null()));
    EXPECT_FALSE(Passes(ocNotLike, Variant::Null(), Variant::Null()));
    // Without fcoSoftNull, empty text is not blank.
    EXPECT_FALSE(Passes(ocEqual, "", Variant::Null()));
    // Soft null treats empty text as blank on either side of the comparison.
    criteria_.SetOptions(FilterOption(fcoSoftNull));
    EXPECT_TRUE(Passes(ocEqual, "", Variant::Null()));
    EXPECT_TRUE(Passes(ocEqual, Variant::Null(), ""));
    // The item for F now holds a TcxFilterNullOperator, since the last condition value was empty
    // text under soft null.
    EXPECT_TRUE(dynamic_cast<TcxFilterNullOperator*>(criteria_.FindItemForLink(field_)->GetOperator()));
    // With IgnoreNull a blank value fails everything but a blank test.
    criteria_.SetOptions(FilterOption(fcoIgnoreNull));
    EXPECT_FALSE(Passes(ocNotEqual, Variant::Null(), 5));
    EXPECT_FALSE(Passes(ocLess, Variant::Null(), 5));
    EXPECT_TRUE(Passes(ocEqual, Variant::Null(), Variant::Null()));
    // Clearing the options lets a Null record pass not-equal against 5 again.
    criteria_.SetOptions(0);
    EXPECT_TRUE(Passes(ocNotEqual, Variant::Null(), 5));
}

// The case-insensitive option covers like, equality of non-ASCII letters such as Ä and ä, and list
// membership.
TEST_F(DataFilterOperators, CaseAndSoftCompareOptions) {
    criteria_.SetOptions(FilterOption(fcoCaseInsensitive));
    EXPECT_TRUE(Passes(ocLike, "Zorvy", "zo%"));
    EXPECT_TRUE(Passes(ocEqual, "Ärger", "ärger"));
    EXPECT_TRUE(Passes(ocInList, "B", VarArrayOf({"a", "b"})));
    // A text that is no number against a list of numbers is a variant error.
    criteria_.SetOptions(0);
    EXPECT_THROW(Passes(ocInList, "abc", VarArrayOf({1, 2})), EVariantError);
    // Under fcoSoftCompare the failed conversion gives no match instead of an exception. Both
    // in-list and not-in-list then fail, so here not-in-list is not the negation of in-list.
    criteria_.SetOptions(FilterOption(fcoSoftCompare));
    EXPECT_FALSE(Passes(ocInList, "abc", VarArrayOf({1, 2})));
    EXPECT_FALSE(Passes(ocNotInList, "abc", VarArrayOf({1, 2})));
}

// The ranges on a fixed clock: [first, end) by the day of the criteria's last change.
TEST_F(DataFilterOperators, DateOperatorsCoverTheirRanges) {
    FormatSettings().FirstDayOfWeek = 0; // Monday
    // first and end bound a half-open range. Each case checks that first passes and a minute
    // before it fails, and that a minute before end passes while end fails. For example,
    // ocLast7Days on 2026-12-10 covers the 4th up to but not including the 11th: seven days ending
    // with today.
    struct Case {
        TcxFilterOperatorCode code;
        int today[3];
        TDateTime first, end; // 0 = open
    } cases[] = {
        {ocYesterday, {2026, 12, 10}, EncodeDate(2026, 12, 9), EncodeDate(2026, 12, 10)},
        {ocToday, {2026, 12, 10}, EncodeDate(2026, 12, 10), EncodeDate(2026, 12, 11)},
        {ocTomorrow, {2026, 12, 10}, EncodeDate(2026, 12, 11), EncodeDate(2026, 12, 12)},
        {ocLast7Days, {2026, 12, 10}, EncodeDate(2026, 12, 4), EncodeDate(2026, 12, 11)},
        {ocLast14Days, {2026, 12, 10}, EncodeDate(2026, 11, 27), EncodeDate(2026, 12, 11)},
        {ocLast30Days, {2026, 12, 10}, EncodeDate(2026, 11, 11), EncodeDate(2026, 12, 11)},
        {ocNext7Days, {2026, 12, 10}, EncodeDate(2026, 12, 10), EncodeDate(2026, 12, 17)},
        {ocNext14Days, {2026, 12, 10}, EncodeDate(2026, 12, 10), EncodeDate(2026, 12, 24)},
        {ocNext30Days, {2026, 12, 10}, EncodeDate(2026, 12, 10), EncodeDate(2027, 1, 9)},
        {ocThisWeek, {2026, 12, 10}, EncodeDate(2026, 12, 7), EncodeDate(2026, 12, 14)},
        {ocThisWeek, {2026, 12, 13}, EncodeDate(2026, 12, 7), EncodeDate(2026, 12, 14)}, // a Sunday
        {ocLastWeek, {2026, 12, 10}, EncodeDate(2026, 11, 30), EncodeDate(2026, 12, 7)},
        {ocLastTwoWeeks, {2026, 12, 10}, EncodeDate(2026, 11, 23), EncodeDate(2026, 12, 7)},
        {ocNextWeek, {2026, 12, 10}, EncodeDate(2026, 12, 14), EncodeDate(2026, 12, 21)},
        {ocNextTwoWeeks, {2026, 12, 10}, EncodeDate(2026, 12, 14), EncodeDate(2026, 12, 28)},
        {ocLastMonth, {2026, 12, 10}, EncodeDate(2026, 11, 1), EncodeDate(2026, 12, 1)},
        {ocLastMonth, {2027, 1, 31}, EncodeDate(2026, 12, 1), EncodeDate(2027, 1, 1)},
        {ocThisMonth, {2026, 12, 10}, EncodeDate(2026, 12, 1), EncodeDate(2027, 1, 1)},
        {ocNextMonth, {2026, 11, 30}, EncodeDate(2026, 12, 1), EncodeDate(2027, 1, 1)},
        {ocNextMonth, {2026, 12, 10}, EncodeDate(2027, 1, 1), EncodeDate(2027, 2, 1)},
        {ocLastYear, {2026, 12, 10}, EncodeDate(2025, 1, 1), EncodeDate(2026, 1, 1)},
        {ocThisYear, {2026, 12, 10}, EncodeDate(2026, 1, 1), EncodeDate(2027, 1, 1)},
        {ocNextYear, {2026, 12, 10}, EncodeDate(2027, 1, 1), EncodeDate(2028, 1, 1)},
        {ocInPast, {2026, 12, 10}, 0, EncodeDate(2026, 12, 10)},
        {ocInFuture, {2026, 12, 10}, EncodeDate(2026, 12, 11), 0},
    };
    // A minute is 1/1440 of a day in TDateTime units.
    const double minute = 1.0 / 1440;
    for (const Case& c : cases) {
        SetToday(c.today[0], c.today[1], c.today[2]);
        SCOPED_TRACE(std::to_string(int(c.code)) + " on " + DateToStr(fixedNow));
        if (c.first != 0) {
            EXPECT_TRUE(Passes(c.code, Variant::FromDate(c.first)));
            EXPECT_FALSE(Passes(c.code, Variant::FromDate(c.first - minute)));
        } else {
            // An open start is probed with a date 100000 days before day zero.
            EXPECT_TRUE(Passes(c.code, Variant::FromDate(-100000)));
        }
        if (c.end != 0) {
            EXPECT_TRUE(Passes(c.code, Variant::FromDate(c.end - minute)));
            EXPECT_FALSE(Passes(c.code, Variant::FromDate(c.end)));
        } else {
            EXPECT_TRUE(Passes(c.code, Variant::FromDate(100000)));
        }
        // A Null record never passes a date operator.
        EXPECT_FALSE(Passes(c.code, Variant::Null()));
    }
    // A Sunday-first locale moves the week.
    FormatSettings().FirstDayOfWeek = 6;
    // With Sunday first, the week holding Saturday the 12th runs from Sunday the 6th up to, but
    // not including, Sunday the 13th.
    SetToday(2026, 12, 12); // a Saturday
    EXPECT_TRUE(Passes(ocThisWeek, Variant::FromDate(EncodeDate(2026, 12, 6))));
    EXPECT_FALSE(Passes(ocThisWeek, Variant::FromDate(EncodeDate(2026, 12, 13))));
}

// The range comes from the clock at the criteria's last change. Moving the clock alone keeps
// "today" on the 10th, and only NoteChange makes the criteria read the clock again.
TEST_F(DataFilterOperators, DateRangeStaysThatOfTheLastChange) {
    SetToday(2026, 12, 10);
    criteria_.AddItem(nullptr, field_, ocToday, Variant::Null(), "");
    criteria_.Row(0)[0] = Variant::FromDate(EncodeDate(2026, 12, 10) + 0.5);
    EXPECT_TRUE(criteria_.RecordPasses(0));
    SetToday(2026, 12, 11);
    EXPECT_TRUE(criteria_.RecordPasses(0)) << "no change since, so still the 10th";
    criteria_.NoteChange();
    EXPECT_FALSE(criteria_.RecordPasses(0));
}

// ExtractSemicolonItem takes a 1-based position, trims the item and leaves the position just past
// the semicolon. In " a ; b", starting from 1, it returns "a" and moves to 5, then returns "b" and
// moves to 7, one past the end.
TEST_F(DataFilterOperators, RangeAndListTexts) {
    int position = 1;
    EXPECT_EQ(ExtractSemicolonItem(" a ; b", position), "a");
    EXPECT_EQ(position, 5);
    EXPECT_EQ(ExtractSemicolonItem(" a ; b", position), "b");
    EXPECT_EQ(position, 7);
    // Only the first two of the three items make the pair; a single item leaves the second side
    // empty.
    Variant pair = DisplayTextToPair("1;5;9");
    EXPECT_EQ(PairToDisplayText(pair), "1 and 5");
    EXPECT_EQ(PairToDisplayText(DisplayTextToPair("1")), "1 and ");
    EXPECT_EQ(ListToDisplayText(DisplayTextToList("a; b ;c")), "(a, b, c)");
    // An empty middle item is kept, while the empty text after a trailing semicolon is not.
    EXPECT_EQ(ListToDisplayText(DisplayTextToList("a;;b;")), "(a, , b)");
    // Empty text gives no array at all, yet its list text is still "()"; a Null element shows as
    // "blank".
    EXPECT_FALSE(DisplayTextToList("").IsArray());
    EXPECT_EQ(ListToDisplayText(DisplayTextToList("")), "()");
    EXPECT_EQ(ListToDisplayText(VarArrayOf({1, Variant::Null()})), "(1, blank)");
}
