// The date ranges: what each holds, its value and its text; the containers that try them in order.
#include "controls/grid/table/model/DateRanges.h"
#include "controls/grid/table/model/DateFilterTexts.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/FilterOptions.h"

#include "controls/datacontroller/DataUtils.h"
#include "controls/datacontroller/FilterOperators.h"
#include "controls/datacontroller/Variants.h"
#include "controls/foundation/locale/SmartDates.h"

#include <cmath>

namespace zorvy {

namespace {

// An empty format gives an empty text instead of being passed to FormatDateTime, so a handling
// with no hour, date, month or year format shows nothing.
std::string FormatWith(const std::string& format, const Variant& date) {
    return format.empty() ? std::string() : FormatDateTime(format, date.AsDateTime());
}

} // namespace

// ---- base ----

const TcxCustomGridTableDateTimeHandling* TcxCustomGridDateRange::Handling() const {
    // A range not yet added to a container has no handling, so the display text of every plain
    // range is empty until then.
    return container_ ? container_->GetHandling() : nullptr;
}

// The base ignores ignoreTime, and a filter entry stands for the single grouping value. The month
// and year ranges override this with a (first, last) pair.
Variant TcxCustomGridDateRange::RangeValueOf(bool, const Variant& date) const {
    return GetValue(date);
}

// Keeps only the fraction of the day. fabs keeps it positive for serials below zero: 3.25 and
// -3.25 both give 0.25.
Variant TcxCustomGridDateRange::SortKeyOf(const Variant& date) const {
    if (!SortsByTime()) return GetValue(date);
    const TDateTime value = date.AsDateTime();
    return VarFromDateTime(std::fabs(value - std::trunc(value)));
}

// ---- plain ranges ----

std::string TcxGridHourRange::GetDisplayText(const Variant& date) const {
    return Handling() ? FormatWith(Handling()->GetHourFormat(), date) : std::string();
}

// Drops the date and the minutes: 2.6 (14:24) gives hour 14 and the value 14/24, so the 14:xx
// times of every day fall into one group.
Variant TcxGridHourRange::GetValue(const Variant& date) const {
    int hour, minute, second, msec;
    DecodeTime(date.AsDateTime(), hour, minute, second, msec);
    return VarFromDateTime(EncodeTime(hour, 0, 0, 0));
}

std::string TcxGridDayRange::GetDisplayText(const Variant& date) const {
    return Handling() ? FormatWith(Handling()->GetDateFormat(), date) : std::string();
}

std::string TcxGridMonthRange::GetDisplayText(const Variant& date) const {
    return Handling() ? FormatWith(Handling()->GetMonthFormat(), date) : std::string();
}

Variant TcxGridMonthRange::GetValue(const Variant& date) const {
    return VarFromDateTime(FirstDayOfMonthOf(date.AsDateTime()));
}

// The pair runs from the month's first day to what LastDayOfMonthOf gives for ignoreTime.
Variant TcxGridMonthRange::RangeValueOf(bool ignoreTime, const Variant& date) const {
    return VarArrayFromPair(GetValue(date), VarFromDateTime(LastDayOfMonthOf(ignoreTime, date.AsDateTime())));
}

std::string TcxGridYearRange::GetDisplayText(const Variant& date) const {
    return Handling() ? FormatWith(Handling()->GetYearFormat(), date) : std::string();
}

Variant TcxGridYearRange::GetValue(const Variant& date) const {
    return VarFromDateTime(FirstDayOfYearOf(date.AsDateTime()));
}

// As for months, the pair runs over the year's first and last day.
Variant TcxGridYearRange::RangeValueOf(bool ignoreTime, const Variant& date) const {
    return VarArrayFromPair(GetValue(date), VarFromDateTime(LastDayOfYearOf(ignoreTime, date.AsDateTime())));
}

// ---- relative ranges ----

bool TcxGridRelativeDayRange::Contains(const Variant& date) const {
    // Exact comparison with today plus the offset: for today T, Tomorrow holds T+1 but not T+1.5,
    // so only values without a time of day match.
    return GetContainer() && date.AsDateTime() == GetContainer()->GetToday() + DayOffset();
}

bool TcxGridRelativePeriodRange::Contains(const Variant& date) const {
    const TcxGridDateRanges* ranges = GetContainer();
    if (!ranges) return false;
    const TDateTime value = date.AsDateTime();
    switch (GetPeriod()) {
    case prWeek:
        // Compares week starts: Last week (offset -1) holds a date whose week starts 7 days before
        // this week's start.
        return GetWeekStartDate(value) == ranges->GetThisWeekStart() + 7 * PeriodOffset();
    case prMonth:
        return MonthSerialOf(value) == ranges->GetThisMonthSerial() + PeriodOffset();
    default:
        // Every period other than week and month is treated as a year.
        return YearOf(value) == ranges->GetThisYear() + PeriodOffset();
    }
}

Variant TcxGridRelativePeriodRange::GetValue(const Variant& date) const {
    const TDateTime value = date.AsDateTime();
    switch (GetPeriod()) {
    case prWeek:
        // Each period adds a different fraction, so a week starting on a month's first day gets
        // start+0.1 and that month gets start+0.2, never the same value.
        return Variant(GetWeekStartDate(value) + 0.1);
    case prMonth:
        return Variant(FirstDayOfMonthOf(value) + 0.2);
    default:
        return Variant(FirstDayOfYearOf(value) + 0.3);
    }
}

#define ZORVY_RANGE_TEXT(Name, Text)                                                                         \
    std::string Name::GetDisplayText(const Variant&) const { return ResolveResourceString(Text); }
// The text of each relative range comes from its resource string, resolved on each call, and the
// date is never looked at.
ZORVY_RANGE_TEXT(TcxGridYesterdayRange, scxGridYesterday)
ZORVY_RANGE_TEXT(TcxGridTodayRange, scxGridToday)
ZORVY_RANGE_TEXT(TcxGridTomorrowRange, scxGridTomorrow)
ZORVY_RANGE_TEXT(TcxGridLastWeekRange, scxGridLastWeek)
ZORVY_RANGE_TEXT(TcxGridThisWeekRange, scxGridThisWeek)
ZORVY_RANGE_TEXT(TcxGridNextWeekRange, scxGridNextWeek)
ZORVY_RANGE_TEXT(TcxGridLastMonthRange, scxGridLastMonth)
ZORVY_RANGE_TEXT(TcxGridThisMonthRange, scxGridThisMonth)
ZORVY_RANGE_TEXT(TcxGridNextMonthRange, scxGridNextMonth)
ZORVY_RANGE_TEXT(TcxGridLastYearRange, scxGridLastYear)
ZORVY_RANGE_TEXT(TcxGridThisYearRange, scxGridThisYear)
ZORVY_RANGE_TEXT(TcxGridNextYearRange, scxGridNextYear)
#undef ZORVY_RANGE_TEXT

// ---- containers ----

TcxGridDateRanges::~TcxGridDateRanges() {
    Clear();
}

void TcxGridDateRanges::Init(const TcxCustomGridTableDateTimeHandling* handling) {
    handling_ = handling;
    // Today is fixed at each Init, so the relative ranges match against the day of the latest
    // Init, not the day of each lookup.
    InitToday();
    // Clearing lets a derived Init add its ranges to an empty list, so a second Init rebuilds the
    // list and does not duplicate it.
    Clear();
}

void TcxGridDateRanges::InitToday() {
    // DatePart drops the clock's time, so today_ is a whole day that the relative day ranges can
    // compare against exactly.
    today_ = DatePart(cxFilterClock());
    weekStart_ = GetWeekStartDate(today_);
    DecodeDate(today_, year_, month_, day_);
    monthSerial_ = MonthSerialOf(today_);
}

void TcxGridDateRanges::Add(std::unique_ptr<TcxCustomGridDateRange> range) {
    // Linking first gives the range its handling and today's values. The push order is the order
    // in which FindRange tries the ranges.
    range->SetContainer(this);
    items_.push_back(std::move(range));
}

TcxCustomGridDateRange* TcxGridDateRanges::AddRange(TcxGridDateRangeClass rangeClass) {
    // The container owns the range, and the returned pointer stays valid until Clear or
    // destruction.
    auto* range = CreateInstance<TcxCustomGridDateRange>(rangeClass);
    Add(std::unique_ptr<TcxCustomGridDateRange>(range));
    return range;
}

void TcxGridDateRanges::Clear() {
    while (!items_.empty()) items_.pop_back();
}

TcxCustomGridDateRange* TcxGridDateRanges::FindRange(const Variant& date) const {
    // Ranges added earlier win: in the relative set Today is tried before This week, so today's
    // date lands in Today.
    for (const auto& range : items_)
        if (range->Contains(date)) return range.get();
    return nullptr;
}

bool TcxGridDateRanges::UsesTimeOfDay() const {
    // An empty container gives false here and in SortsByTime.
    for (const auto& range : items_)
        if (range->UsesTimeOfDay()) return true;
    return false;
}

bool TcxGridDateRanges::SortsByTime() const {
    for (const auto& range : items_)
        if (range->SortsByTime()) return true;
    return false;
}

void TcxGridFilteringDateRanges::Init(const TcxCustomGridTableDateTimeHandling* handling, unsigned filters) {
    TcxGridDateRanges::Init(handling);
    // filters is a bit mask indexed by the dtf values. Because a plain range holds every date,
    // FindRange returns the year range whenever both bits are set.
    if (filters & (1u << dtfYears)) AddRange(TcxGridYearRange::StaticClass());
    if (filters & (1u << dtfMonths)) AddRange(TcxGridMonthRange::StaticClass());
}

void TcxGridGroupingDateRanges::Init(const TcxCustomGridTableDateTimeHandling* handling, int grouping) {
    TcxGridDateRanges::Init(handling);
    switch (grouping) {
    case dtgRelativeToToday:
        // Days come before weeks, weeks before months and months before years, so a date gets the
        // first period that holds it. A date outside all twelve gets no range.
        for (TcxGridDateRangeClass rangeClass :
             {TcxGridYesterdayRange::StaticClass(), TcxGridTodayRange::StaticClass(),
              TcxGridTomorrowRange::StaticClass(), TcxGridLastWeekRange::StaticClass(),
              TcxGridThisWeekRange::StaticClass(), TcxGridNextWeekRange::StaticClass(),
              TcxGridLastMonthRange::StaticClass(), TcxGridThisMonthRange::StaticClass(),
              TcxGridNextMonthRange::StaticClass(), TcxGridLastYearRange::StaticClass(),
              TcxGridThisYearRange::StaticClass(), TcxGridNextYearRange::StaticClass()})
            AddRange(rangeClass);
        break;
    case dtgByHour:
        AddRange(TcxGridHourRange::StaticClass());
        break;
    case dtgByDate:
        AddRange(TcxGridDayRange::StaticClass());
        break;
    case dtgByMonth:
        AddRange(TcxGridMonthRange::StaticClass());
        break;
    case dtgByYear:
        AddRange(TcxGridYearRange::StaticClass());
        break;
    // An unknown grouping leaves the container empty, so FindRange returns nil for every date.
    default:
        break;
    }
}

bool TcxGridFilterMRUValueItem::Equals(const TcxMRUItem* item) const {
    // An item of another class is never equal, and two filter items are equal when VariantsEqual
    // finds their values equal.
    auto* other = dynamic_cast<const TcxGridFilterMRUValueItem*>(item);
    return other && VariantsEqual(other->Value, Value);
}

} // namespace zorvy
