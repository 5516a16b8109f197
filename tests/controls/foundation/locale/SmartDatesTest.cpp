/*
 * Tests turning texts into dates and dates into texts under the locale settings that LocaleTest
 * holds in "settings" and puts in place with Apply. The smart words cover today, yesterday,
 * tomorrow, now, the month's first and last day, weekdays and week ordinals, with day offsets.
 * Typed dates are tested in the locale's order and in the runtime's format, along with normalizing
 * literal words, building regular expressions and edit texts. The shared format controller's
 * UseRuntimeFormats and first day of the week persist between calls, so the tests set them before
 * each check and some put them back. The last group checks the plain date-arithmetic helpers.
 */
#include "controls/foundation/locale/SmartDates.h"
#include "platform/rtl/Variant.h"
#include "tests/controls/foundation/locale/LocaleFixture.h"

namespace zorvy::test {
namespace {

class SmartDates : public LocaleTest {
  protected:
    // Applying the fixture's settings up front makes every test start from the same locale
    // formats.
    SmartDates() { Apply(); }
    // Parses against a fixed "now" so relative words give fixed answers; a refusal fails the test
    // and returns 0.
    static TDateTime At(const std::string& text, TDateTime now) {
        TDateTime date = 0;
        EXPECT_TRUE(TrySmartTextToDateAt(text, now, date)) << text;
        return date;
    }
};

TEST_F(SmartDates, WordsWithDayOffsets) {
    const TDateTime now = EncodeDate(2008, 12, 9) + EncodeTime(15, 30, 0, 0); // a Tuesday
    const TDateTime today = EncodeDate(2008, 12, 9);
    // "tomorrow+2" is one day after today and two more, today + 3; blanks and case do not matter,
    // and "yesterday-10" is today - 1 - 10.
    EXPECT_EQ(At("tomorrow+2", now), today + 3);
    EXPECT_EQ(At("  Tomorrow + 2 ", now), today + 3);
    EXPECT_EQ(At("tomorrow+x", now), today + 1) << "no number: the word's date stands";
    EXPECT_EQ(At("yesterday-10", now), today - 11);
    EXPECT_EQ(At("TODAY", now), today);
    // Every word except "now" drops the time of day; "now" keeps the 15:30.
    EXPECT_EQ(At("now", now), now);
    EXPECT_EQ(At("bom", now), EncodeDate(2008, 12, 1));
    // The last day of February is the 29th in a leap year and the 28th otherwise.
    EXPECT_EQ(At("eom", EncodeDate(2008, 2, 10)), EncodeDate(2008, 2, 29));
    EXPECT_EQ(At("eom", EncodeDate(2009, 2, 10)), EncodeDate(2009, 2, 28));
    TDateTime unused;
    EXPECT_FALSE(TrySmartTextToDateAt("someday", now, unused));
}

TEST_F(SmartDates, OffsetsWhoseDayCountNoIntegerHoldsAreRefused) {
    const TDateTime now = EncodeDate(2008, 12, 9);
    TDateTime date = 0;
    // Both name the smallest integer after "-": the day count would be one past the largest.
    for (const char* text : {"today-$80000000", "today--2147483648"}) {
        EXPECT_FALSE(TrySmartTextToDateAt(text, now, date)) << text;
        EXPECT_FALSE(TryTextToDateExtended(text, date)) << text;
    }
    // "$10" is hexadecimal 16, so the count gives now - 16; now has no time part here, so it
    // equals today.
    EXPECT_EQ(At("today-$10", now), now - 16) << "a hexadecimal count that fits still counts";
    // Subtracting a negative count adds the days; the smart parser accepts the result, while the
    // extended parser refuses it as out of range.
    EXPECT_EQ(At("today--2147483647", now), now + 2147483647.0);
    EXPECT_FALSE(TryTextToDateExtended("today--2147483647", date)) << "far beyond the last date";
}

TEST_F(SmartDates, WeekdayWordsGiveTheNextSuchDayTodayIncluded) {
    const TDateTime sunday = EncodeDate(2008, 12, 7), monday = EncodeDate(2008, 12, 8);
    // A weekday word names today when today is that day; from a Monday, the next Sunday is 6 days
    // on and Saturday 5.
    EXPECT_EQ(At("Sunday", sunday), sunday);
    EXPECT_EQ(At("Sunday", monday), monday + 6);
    EXPECT_EQ(At("saturday", monday), monday + 5);
}

TEST_F(SmartDates, OrdinalWordsCountFromTheFirstDayOfTheWeek) {
    // With Monday first, "first" is the Monday on or before the Thursday and "seventh" is the
    // Sunday after it; with Sunday first, "first" moves back one more day.
    SharedFormatController()->SetFirstDayOfWeek(1); // Monday
    const TDateTime thursday = EncodeDate(2008, 12, 11);
    EXPECT_EQ(At("first", thursday), EncodeDate(2008, 12, 8));
    EXPECT_EQ(At("seventh", thursday), EncodeDate(2008, 12, 14));
    SharedFormatController()->SetFirstDayOfWeek(0); // Sunday
    EXPECT_EQ(At("first", thursday), EncodeDate(2008, 12, 7));
}

TEST_F(SmartDates, LongerWordsMatchBeforeTheirPrefixes) {
    int index = -1;
    ASSERT_TRUE(MatchSmartDateWord("Thursday+1", index));
    EXPECT_EQ(index, 7);
    // Matching reads from the text's start, so "nowhere" still finds a word, while "no" holds no
    // whole word.
    ASSERT_TRUE(MatchSmartDateWord("nowhere", index));
    EXPECT_EQ(index, 19) << "a word is matched at the text's start";
    EXPECT_FALSE(MatchSmartDateWord("no", index));
}

TEST_F(SmartDates, TypedDatesInTheLocaleAndTheRuntimeFormats) {
    TDateTime date;
    ASSERT_TRUE(TryTextToDateExtended("2008-12-9", date));
    EXPECT_EQ(date, EncodeDate(2008, 12, 9));
    ASSERT_TRUE(TryTextToDateExtended("2008 12 9 07:05:03", date)) << "the locale's order, blanks between";
    EXPECT_DOUBLE_EQ(date, EncodeDate(2008, 12, 9) + EncodeTime(7, 5, 3, 0));
    ASSERT_TRUE(TryTextToDateExtended("12-9", date));
    // Without a year, the current year is taken.
    EXPECT_EQ(date, EncodeDate(YearOf(Date()), 12, 9)) << "month and day of this year";
    EXPECT_FALSE(TryTextToDateExtended("2008-13-9", date));
    SharedFormatController()->UseRuntimeFormats = true;
    ASSERT_TRUE(TryTextToDateExtended("2008-12-09", date));
    EXPECT_EQ(date, EncodeDate(2008, 12, 9));
    EXPECT_FALSE(TryTextToDateExtended("", date));
    EXPECT_FALSE(TryTextToDateExtended("not a date", date));
    // A failed read leaves NullDate in the output, not the earlier value.
    EXPECT_EQ(date, NullDate);
    EXPECT_FALSE(TryTextToDateExtended("10000-1-1", date)) << "years above 9999 are refused";
    EXPECT_EQ(date, NullDate);
    ASSERT_TRUE(TryTextToDateExtended("today", date));
    EXPECT_EQ(date, Date());
}

TEST_F(SmartDates, LiteralWordsOfTheFormatBecomeBlanks) {
    // The quoted literal parts of the format become blanks, and blanks and tabs are collapsed to
    // one and trimmed at both ends.
    settings.ShortDateFormat = "yyyy'年'm'月'd'日'";
    Apply();
    std::string text = "2008年12月9日";
    NormalizeDateText(text, false);
    EXPECT_EQ(text, "2008 12 9");
    text = "  12 \t 9  ";
    NormalizeDateText(text, false);
    EXPECT_EQ(text, "12 9");
}

TEST_F(SmartDates, RegularExpressionsGetTheQuotedWords) {
    std::string r = "\\d";
    AddSmartDateWordsToRegExpr(r, false);
    // The original pattern becomes the first group of an alternation with the quoted words, and an
    // optional sign with one to four digits follows.
    EXPECT_TRUE(r.starts_with("(\\d)|('today'|'yesterday'|"));
    EXPECT_TRUE(r.ends_with("|'eom')((\\+|-)\\d(\\d(\\d\\d?)?)?)?"));
}

TEST_F(SmartDates, EditTextsOfDates) {
    std::string text = "x";
    // A NullDate yields an empty text in all four combinations of masked and with-time.
    for (bool masked : {false, true})
        for (bool withTime : {false, true}) {
            FormatDateForEdit(masked, withTime, true, text, NullDate);
            EXPECT_EQ(text, "");
        }
    settings.ShortDateFormat = "d/m/yy";
    settings.DateSeparator = '/';
    settings.LongTimeFormat = "hh:nn:ss";
    Apply();
    const TDateTime date = EncodeDate(2008, 12, 9) + EncodeTime(7, 5, 3, 0);
    // The masked edit text pads "d/m/yy" to two digits in each part.
    FormatDateForEdit(true, false, false, text, date);
    EXPECT_EQ(text, "09/12/08");
    FormatDateForEdit(true, true, false, text, date);
    EXPECT_EQ(text, "09/12/08 07:05:03");
    SharedFormatController()->UseRuntimeFormats = true;
    // In the runtime's format the two-digit year is widened to four and the day and month stay
    // unpadded.
    DateToLocaleText(true, text, EncodeDate(2008, 12, 9));
    EXPECT_EQ(text, "9/12/2008") << "two more year digits";
    settings.ShortDateFormat = "yy.mm.dd";
    Apply();
    SharedFormatController()->UseRuntimeFormats = true;
    DateToLocaleText(true, text, EncodeDate(2008, 12, 9));
    EXPECT_EQ(text, "2008.12.09") << "widened from the format now set";
    SharedFormatController()->UseRuntimeFormats = false;
    // Without runtime formats the locale's own picture is used: year-month-day with dashes and the
    // time after it.
    DateToLocaleText(false, text, date);
    EXPECT_EQ(text, "2008-12-09 07:05:03") << "the locale's short date picture and time";
}

TEST_F(SmartDates, LocaleTextsOfDaysAskedAgain) {
    // A grid asks for the same days on every paint, between texts in the runtime's format, texts with a
    // time of day, and changes of locale; each answer is the one asked for.
    settings.ShortDateFormat = "d/m/yy";
    settings.DateSeparator = '/';
    settings.LongTimeFormat = "hh:nn:ss";
    Apply();
    const struct {
        TDateTime date;
        const char* locale;
        const char* runtime;
    } days[] = {
        {EncodeDate(2008, 12, 9), "2008-12-09", "9/12/2008"},
        {EncodeDate(2053, 10, 18), "2053-10-18", "18/10/2053"}, // 16,384 days later
        {EncodeDate(1850, 3, 1), "1850-03-01", "1/3/1850"},
    };
    std::string text;
    // LC_ALL is changed between rounds and ends on the locale it began with; each day is asked
    // twice per locale, so an answer kept from earlier must still be the one asked for.
    for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8", "C", "en_US.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& day : days) {
                // Reset for each day because the previous day's last check switched to runtime
                // formats.
                SharedFormatController()->UseRuntimeFormats = false;
                for (bool fourDigitYear : {false, true}) {
                    DateToLocaleText(fourDigitYear, text, day.date);
                    EXPECT_EQ(text, day.locale) << locale << " " << fourDigitYear;
                }
                // Noon: before 1899-12-30 the day counts down and its time still counts up.
                DateToLocaleText(true, text, day.date < 0 ? day.date - 0.5 : day.date + 0.5);
                EXPECT_EQ(text, std::string(day.locale) + " 12:00:00") << locale;
                SharedFormatController()->UseRuntimeFormats = true;
                DateToLocaleText(true, text, day.date);
                EXPECT_EQ(text, day.runtime) << locale;
            }
    }
    // Put back so that later tests do not start in the runtime's format.
    SharedFormatController()->UseRuntimeFormats = false;
}

TEST_F(SmartDates, NullDateValues) {
    // The number -700000 counts as a null date; the same digits as a string do not, and 0 is an
    // ordinary date.
    EXPECT_TRUE(IsNullDateValue(Variant(-700000)));
    EXPECT_TRUE(IsNullDateValue(VarFromDateTime(NullDate)));
    EXPECT_FALSE(IsNullDateValue(Variant(std::string("-700000"))));
    EXPECT_FALSE(IsNullDateValue(Variant(0)));
    EXPECT_EQ(EarliestSupportedDate(), EncodeDate(100, 1, 1));
}

TEST(DateArithmetic, MonthSteps) {
    uint16_t year = 2008, month = 3;
    // Going back 15 months from March ends in December two years earlier: 3 - 15 = -12.
    EXPECT_EQ(ChangeMonthBy(year, month, -15), -1);
    EXPECT_EQ(year, 2006);
    EXPECT_EQ(month, 12);
    year = 2008, month = 12;
    // Stepping forward from December wraps to January of the next year, and stepping back undoes
    // it.
    StepMonthForward(year, month);
    EXPECT_EQ(year, 2009);
    EXPECT_EQ(month, 1);
    StepMonthBack(year, month);
    EXPECT_EQ(year, 2008);
    EXPECT_EQ(month, 12);
    year = 2008, month = 11;
    // Adding 14 months to November gives 25, January two years on.
    ChangeMonthBy(year, month, 14);
    EXPECT_EQ(year, 2010);
    EXPECT_EQ(month, 1);
    // The serial counts months as year * 12 + month - 12.
    EXPECT_EQ(MonthSerialOf(EncodeDate(2008, 3, 5)), 2008 * 12 + 3 - 12);
}

TEST(DateArithmetic, DaysAndYears) {
    // Years divisible by 400 are leap years, other centuries are not, and other multiples of 4
    // are.
    EXPECT_TRUE(IsLeapYearOf(2000));
    EXPECT_FALSE(IsLeapYearOf(1900));
    EXPECT_TRUE(IsLeapYearOf(2008));
    EXPECT_EQ(DaysInMonthOf(2008, 2), 29);
    EXPECT_EQ(DaysInMonthOf(2100, 2), 28);
    // Days outside the month are clamped to its range: 31 becomes 28 in a common February and -3
    // becomes 1.
    EXPECT_EQ(ClampDayOfMonth(2009, 2, 31), 28);
    EXPECT_EQ(ClampDayOfMonth(2009, 2, -3), 1);
    const TDateTime d = EncodeDate(2008, 7, 15) + 0.25;
    EXPECT_EQ(TruncToDay(d), EncodeDate(2008, 7, 15));
    EXPECT_DOUBLE_EQ(FractionOfDay(d), 0.25);
    EXPECT_EQ(FirstDayOfYearOf(d), EncodeDate(2008, 1, 1));
    EXPECT_EQ(LastDayOfYearOf(true, d), EncodeDate(2008, 12, 31));
    // With false the month's last day comes with its last millisecond, 23:59:59.999.
    EXPECT_DOUBLE_EQ(LastDayOfMonthOf(false, d), EncodeDate(2008, 7, 31) + EncodeTime(23, 59, 59, 999));
    EXPECT_EQ(DatePartOf(1, d), 7);
}

TEST(DateArithmetic, WeekNumbers) {
    // Sunday first, rule 1: 31 December 2008 (a Wednesday) lies in the week ending 3 January: week 1.
    EXPECT_EQ(WeekOfYearOf(0, 1, EncodeDate(2008, 12, 31)), 1);
    EXPECT_EQ(WeekOfYearOf(0, 1, EncodeDate(2009, 1, 1)), 1);
    EXPECT_EQ(WeekOfYearOf(0, 1, EncodeDate(2009, 1, 4)), 2);
    // Monday first, rule 3 (ISO-like): 1 January 2009 is a Thursday, so its week counts; 5 January is week 2.
    EXPECT_EQ(WeekOfYearOf(1, 3, EncodeDate(2009, 1, 5)), 2);
    // Rule 2 (first full week): 2009's first full Sunday week starts 4 January.
    EXPECT_EQ(WeekOfYearOf(0, 2, EncodeDate(2009, 1, 4)), 1);
    EXPECT_EQ(WeekOfYearOf(0, 2, EncodeDate(2009, 1, 11)), 2);
}

} // namespace
} // namespace zorvy::test
