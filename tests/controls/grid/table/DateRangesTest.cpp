// The date ranges: which period a date falls in relative to a fixed today (the first range in list
// order wins), the values and texts of the periods, and the plain month and year ranges.
#include "controls/grid/table/model/DateRanges.h"
#include "controls/datacontroller/Variants.h"
#include "tests/controls/grid/table/DateFilterFixture.h"

#include <string>

namespace zorvy::test {
namespace {

using DateRanges = DateFilterTest;

TEST_F(DateRanges, RelativeGroupingTakesTheFirstRangeInListOrder) {
    view->GetDateTimeHandling()->SetGrouping(dtgRelativeToToday);
    TcxGridGroupingDateRanges* ranges = item->GetGroupingDateRanges();
    // Relative grouping has 12 ranges. Today is Sunday 2025-01-05 and weeks start on Monday, so
    // this week begins on 2024-12-30.
    ASSERT_EQ(ranges->GetCount(), 12);
    EXPECT_DOUBLE_EQ(ranges->GetToday(), EncodeDate(2025, 1, 5)) << "the clock's date without its time";
    EXPECT_DOUBLE_EQ(ranges->GetThisWeekStart(), EncodeDate(2024, 12, 30));
    struct Case {
        int year, month, day;
        const char* text; // empty: no range holds it
    } cases[] = {
        {2025, 1, 4, "Yesterday"},   {2025, 1, 5, "Today"},       {2025, 1, 6, "Tomorrow"},
        {2024, 12, 31, "This week"}, {2024, 12, 24, "Last week"}, {2024, 12, 20, "Last month"},
        {2025, 1, 10, "Next week"},  {2025, 1, 20, "This month"}, {2025, 2, 14, "Next month"},
        {2024, 3, 15, "Last year"},  {2025, 7, 1, "This year"},   {2026, 3, 1, "Next year"},
        {2023, 3, 1, ""},
    };
    // Several ranges can hold one date and the earlier range wins. For example, 2024-12-31 is in
    // this week, last month and last year, and shows "This week". 2025-01-06 is tomorrow and in
    // next week, and shows "Tomorrow". 2023-03-01 is in no range.
    for (const Case& c : cases) {
        const Variant date = VarFromDateTime(EncodeDate(c.year, c.month, c.day));
        TcxCustomGridDateRange* range = ranges->FindRange(date);
        EXPECT_EQ(range ? range->GetDisplayText(date) : std::string(), c.text)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST_F(DateRanges, RelativePeriodsAreValuedAfterTheirFirstDayAndNeverEqualADate) {
    view->GetDateTimeHandling()->SetGrouping(dtgRelativeToToday);
    TcxGridGroupingDateRanges* ranges = item->GetGroupingDateRanges();
    struct Case {
        TDateTime date;
        TDateTime value;
        bool isDate;
    } cases[] = {
        {EncodeDate(2025, 1, 4), EncodeDate(2025, 1, 4), true},
        {EncodeDate(2024, 12, 24), EncodeDate(2024, 12, 23) + 0.1, false},
        {EncodeDate(2024, 12, 20), EncodeDate(2024, 12, 1) + 0.2, false},
        {EncodeDate(2024, 3, 15), EncodeDate(2024, 1, 1) + 0.3, false},
    };
    // A day range's value is the date itself as a date variant. Week, month and year values are
    // the period's first day plus 0.1, 0.2 or 0.3, with another variant type, so they never equal
    // a real date. Last week starts on Monday 2024-12-23.
    for (const Case& c : cases) {
        const Variant date = VarFromDateTime(c.date);
        const Variant value = ranges->FindRange(date)->GetValue(date);
        EXPECT_DOUBLE_EQ(value.AsDateTime(), c.value) << c.date;
        EXPECT_EQ(value.VarType() == varDate, c.isDate) << c.date;
    }
    EXPECT_FALSE(ranges->SortsByTime());
}

TEST_F(DateRanges, MonthAndYearRangesCoverTheWholePeriod) {
    view->GetDateTimeHandling()->SetGrouping(dtgByMonth);
    TcxGridGroupingDateRanges* ranges = item->GetGroupingDateRanges();
    // By month there is one range, and it holds every date.
    ASSERT_EQ(ranges->GetCount(), 1);
    const Variant date = VarFromDateTime(EncodeDate(2024, 2, 17) + EncodeTime(20, 15, 0, 0));
    TcxCustomGridDateRange* month = ranges->FindRange(date);
    EXPECT_EQ(month->GetDisplayText(date), "February 2024");
    EXPECT_DOUBLE_EQ(month->GetValue(date).AsDateTime(), EncodeDate(2024, 2, 1));
    const Variant withTime = month->RangeValueOf(false, date);
    // With time, the range runs from Feb 1 to the last millisecond of Feb 29, because 2024 is a
    // leap year; without time, the end is Feb 29 alone.
    ASSERT_TRUE(withTime.IsArray());
    EXPECT_DOUBLE_EQ(withTime[0].AsDateTime(), EncodeDate(2024, 2, 1));
    EXPECT_DOUBLE_EQ(withTime[1].AsDateTime(), EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999))
        << "a leap year's February";
    EXPECT_DOUBLE_EQ(month->RangeValueOf(true, date)[1].AsDateTime(), EncodeDate(2024, 2, 29));

    view->GetDateTimeHandling()->SetGrouping(dtgByYear);
    TcxCustomGridDateRange* year = item->GetGroupingDateRanges()->FindRange(date);
    EXPECT_EQ(year->GetDisplayText(date), "2024");
    EXPECT_DOUBLE_EQ(year->RangeValueOf(false, date)[1].AsDateTime(),
                     EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999));

    view->GetDateTimeHandling()->SetGrouping(dtgByHour);
    TcxCustomGridDateRange* hour = item->GetGroupingDateRanges()->FindRange(date);
    // By hour, the value is the time of day rounded down to the hour, 20:15 to 20:00, while the
    // sort key keeps 20:15.
    EXPECT_DOUBLE_EQ(hour->GetValue(date).AsDateTime(), EncodeTime(20, 0, 0, 0));
    EXPECT_DOUBLE_EQ(hour->SortKeyOf(date).AsDateTime(), EncodeTime(20, 15, 0, 0)) << "sorts by the time of day";
    EXPECT_TRUE(item->GetGroupingDateRanges()->UsesTimeOfDay());

    view->GetDateTimeHandling()->SetGrouping(dtgByDateAndTime);
    // Date-and-time grouping uses no ranges.
    EXPECT_TRUE(item->GetGroupingDateRanges()->IsEmpty());
}

TEST_F(DateRanges, FilteringRangesFollowTheFiltersAndTheHandlers) {
    std::vector<std::string> calls;
    view->OnInitFilteringDateRanges = [&](TcxCustomGridTableItem*, TcxGridDateRanges* ranges) {
        calls.push_back("view " + std::to_string(ranges->GetCount()));
    };
    item->OnInitFilteringDateRanges = [&](TcxCustomGridTableItem*, TcxGridDateRanges* ranges) {
        calls.push_back("item " + std::to_string(ranges->GetCount()));
        ranges->AddRange(TcxGridTodayRange::StaticClass());
    };
    // Months and years are on, so both handlers see 2 ranges, year first. The item's handler then
    // adds a today range, making 3, and that range's container is this collection.
    view->GetDateTimeHandling()->SetFilters((1u << dtfMonths) | (1u << dtfYears));
    item->InitFilteringDateRanges();
    TcxGridFilteringDateRanges* ranges = item->GetFilteringDateRanges();
    ASSERT_EQ(ranges->GetCount(), 3);
    EXPECT_TRUE(ranges->GetItem(0)->Is<TcxGridYearRange>());
    EXPECT_TRUE(ranges->GetItem(1)->Is<TcxGridMonthRange>());
    EXPECT_EQ(ranges->GetItem(2)->GetContainer(), ranges);
    // The view's handler runs before the item's.
    EXPECT_EQ(calls, (std::vector<std::string>{"view 2", "item 2"}));
}

// The view's handler runs first, then the item's; the ranges they leave are what the date column
// groups by: three days in two months make two groups.
TEST_F(DateRanges, GroupingHandlersSetTheRangesADateColumnGroupsBy) {
    FillDates({EncodeDate(2024, 1, 3), EncodeDate(2024, 1, 20), EncodeDate(2024, 2, 3)});
    item->SetGroupIndex(0);
    // With no ranges, grouping uses the full date and time: 3 dates give 3 groups.
    ASSERT_EQ(Data()->GetGroups().GroupChildCount(-1), 3) << "by date and time: one group a day";
    EXPECT_FALSE(item->GetGroupingByDateRanges(true));
    item->SetGroupIndex(-1);

    std::vector<std::string> calls;
    view->OnInitGroupingDateRanges = [&](TcxCustomGridTableItem* sender, TcxGridDateRanges* ranges) {
        EXPECT_EQ(sender, item);
        calls.push_back("view " + std::to_string(ranges->GetCount()));
        // Only the view's handler adds a range, so the item's handler sees 1.
        ranges->AddRange(TcxGridMonthRange::StaticClass());
    };
    item->OnInitGroupingDateRanges = [&](TcxCustomGridTableItem*, TcxGridDateRanges* ranges) {
        calls.push_back("item " + std::to_string(ranges->GetCount()));
    };
    // GetGroupingByDateRanges reports true once a handler has added a range.
    EXPECT_TRUE(item->GetGroupingByDateRanges(true));
    item->SetGroupIndex(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"view 0", "item 1"}));
    // January 3 and January 20 share the month range, so there are two groups.
    EXPECT_EQ(Data()->GetGroups().GroupChildCount(-1), 2) << "January and February";
    EXPECT_TRUE(item->GetGroupingByDateRanges(false));

    // Without handlers a new grouping mode fills the ranges alone again.
    view->OnInitGroupingDateRanges = nullptr;
    item->OnInitGroupingDateRanges = nullptr;
    // With no handlers, changing the grouping mode refills the ranges without the month range, so
    // there are 3 groups again.
    item->SetDateTimeGrouping(dtgByDateAndTime);
    EXPECT_EQ(Data()->GetGroups().GroupChildCount(-1), 3);
}

} // namespace
} // namespace zorvy::test
