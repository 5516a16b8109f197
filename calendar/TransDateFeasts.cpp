// TTransDate's constellation, week and Gregorian feasts: fixed-day feasts, the n-th or last weekday of a
// month, Easter and Thanksgiving, and the solar-term days.
#include "calendar/GregorianDay.h"
#include "calendar/LunarConversion.h"
#include "calendar/LunarTableLookups.h"
#include "calendar/TransDate.h"
#include "calendar/TransDateConst.h"

#include <cmath>
#include <cstdint>

namespace zorvy {

namespace {

// Gives the week of the month a day falls in, counting from the 1st: days 1–7 give 1 and days 8–14
// give 2, so day 22 gives 21 / 7 + 1 = 4.
int Occurrence(int day) {
    return (day - 1) / 7 + 1;
}

} // namespace

// A NaN or infinite date answers -1 without being decoded. Callers read any negative index as "no
// solar term on this day".
int SolarTermIndex(TDateTime date) {
    if (!std::isfinite(date)) return -1;
    const GregorianDay day = DecodeGregorianDay(date);
    return SolarTermIndexOfDay(day.year, day.month, day.day);
}

// One less than the week of the month's last day. November has 30 days, so Occurrence(30) = 5 and
// this gives 4. AddThanksgiving then matches only a Thursday falling on days 22–28.
int MonthLastOccurrence(int year, int month) {
    return Occurrence(DaysInAMonth(year, month)) - 1;
}

std::string TTransDate::GetConstellation() const {
    const GregorianDay day = DecodeGregorianDay(FDate);
    const int v = day.month * 100 + day.day;
    struct Range {
        int from, to, index;
    };
    // Each range is a span of month * 100 + day values. Index 9 needs two ranges because its span
    // crosses the year end (1222–1231 and 101–119). For example, 3 April gives 403, which falls in
    // the first range.
    static constexpr Range kRanges[] = {
        {321, 419, 0}, {420, 520, 1},  {521, 620, 2},   {621, 722, 3},   {723, 822, 4},
        {823, 922, 5}, {923, 1022, 6}, {1023, 1121, 7}, {1122, 1221, 8}, {1222, 1231, 9},
        {101, 119, 9}, {120, 218, 10}, {219, 320, 11},
    };
    for (const Range& range : kRanges)
        if (v >= range.from && v <= range.to) return std::string(kConstellationNames[range.index]);
    return {};
}

void TTransDate::UpdateWeek() {
    FWeek = FISO8601 ? DayOfTheWeek(FDate) : DayOfWeek(FDate);
}

// AddEaster runs first because it assigns FFeast, while the later steps append. Weekday and
// last-week feasts each append a trailing space. AddFixedFeasts appends only the first matching
// row, with no trailing space.
void TTransDate::UpdateFeast() {
    FFeast.clear();
    AddEaster();
    AddThanksgiving();
    AddWeekdayFeasts();
    AddLastWeekFeasts();
    AddFixedFeasts();
}

// Sunday after the first lunar full moon from 春分 on, counted with the lunar calendar's own days.
void TTransDate::AddEaster() {
    const GregorianDay today = DecodeGregorianDay(FDate);
    const int v = today.month * 100 + today.day;
    // Only 21 March to 25 April (321 to 425) are checked. Any other day returns before the search.
    if (v < 321 || v > 425) return;
    const long start = static_cast<long>(EncodeDate(today.year, 3, 16));
    // Scans 36 days from 16 March for the day with solar term index 5. The method stops at the
    // first such day, whether or not today turns out to be Easter.
    for (long day = start; day < start + 36; ++day) {
        if (SolarTermIndex(static_cast<TDateTime>(day)) != 5) continue;
        const auto lunar = LunarDayFromDayNumber(day - 1);
        if (!lunar) return;
        const int lengths = LunarMonthLengths(lunar->year, lunar->month);
        // The high 16 bits hold a leap month's length and the low 16 bits the ordinary month's
        // length.
        const int monthDays = lunar->leapMonth ? lengths >> 16 : lengths & 0xFFFF;
        // Reaches lunar day 15 of this month, or of the next one when day 15 has passed. For
        // example, lunar day 20 in a 29-day month gives 29 - 20 + 15 = 24 days on.
        long easter = day + (lunar->day <= 15 ? 15 - lunar->day : monthDays - lunar->day + 15);
        // Adds 8 minus the weekday value: a value of 7 moves one day and a value of 1 moves a
        // whole week.
        easter += 8 - DayOfWeek(static_cast<TDateTime>(easter));
        if (static_cast<long>(std::trunc(FDate)) == easter) FFeast = "复活节 Easter Sunday";
        return;
    }
}

void TTransDate::AddThanksgiving() {
    const GregorianDay today = DecodeGregorianDay(FDate);
    if (today.month == 11 && DayOfTheWeek(FDate) == 4 &&
        Occurrence(today.day) == MonthLastOccurrence(today.year, 11))
        FFeast += "感恩节(United States) Thanksgiving Day ";
}

void TTransDate::AddWeekdayFeasts() {
    const GregorianDay today = DecodeGregorianDay(FDate);
    const int weekday = DayOfTheWeek(FDate);
    for (const TDynamicFeastRow& row : FeastDynamicStr)
        if (row.Month == today.month && row.Occurrence == Occurrence(today.day) && row.Weekday == weekday) {
            FFeast += row.Text;
            FFeast += ' ';
        }
}

void TTransDate::AddLastWeekFeasts() {
    const GregorianDay today = DecodeGregorianDay(FDate);
    // Only the last seven days pass this check. In a 30-day month that is days 24–30.
    if (today.day <= DaysInAMonth(today.year, today.month) - 7) return;
    const int weekday = DayOfTheWeek(FDate);
    for (const TLastWeekFeastRow& row : FeastLastWeekStr)
        if (row.Month == today.month && row.Weekday == weekday) {
            FFeast += row.Text;
            FFeast += ' ';
        }
}

void TTransDate::AddFixedFeasts() {
    const GregorianDay today = DecodeGregorianDay(FDate);
    const int key = FeastKey(today.month, today.day);
    for (const TFeastRow& row : FeastStr)
        if (row.Key == key) {
            FFeast += row.Text;
            return;
        }
}

} // namespace zorvy
