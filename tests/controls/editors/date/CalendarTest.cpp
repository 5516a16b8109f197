// The calendar: its 42 days, keys and arrows, the button placement, the month list's year limits, the
// clock, and the date editor's popup taking a picked day.
#include "controls/editors/date/Calendar.h"
#include "controls/editors/date/DateEdit.h"
#include "controls/foundation/locale/FormatController.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Each calendar test runs under en_GB settings with a yyyy-mm-dd short date and Sunday as the
// first weekday, so column 0 of the grid is Sunday and the expected cells below can be worked out
// by hand.
class CalendarTest : public EditorsTest {
  protected:
    CalendarTest() {
        // The global settings are saved before anything changes them, so the destructor can put
        // them back for later tests.
        saved_ = FormatSettings();
        TFormatSettings s = DefaultFormatSettings("en_GB");
        s.ShortDateFormat = "yyyy-mm-dd";
        s.DateSeparator = '-';
        SetFormatSettings(s);
        // The shared format controller is told to reread the settings just set, and the destructor
        // has it reread them again after restoring.
        SharedFormatController()->ReadFormatSettings();
        SharedFormatController()->SetFirstDayOfWeek(0); // Sunday
    }
    ~CalendarTest() override {
        SetFormatSettings(saved_);
        SharedFormatController()->ReadFormatSettings();
    }
    // Builds a shown 400x300 form holding one calendar at (10, 10). The messages are pumped so the
    // calendar has a handle and a layout before a test reads rectangles from it.
    TcxCustomCalendar* NewCalendar() {
        form = NewForm(400, 300);
        auto* calendar = new TcxCustomCalendar(form);
        calendar->SetParent(form);
        calendar->SetLeft(10);
        calendar->SetTop(10);
        form->Show();
        Pump();
        return calendar;
    }
    // Midpoint of a rectangle by integer division, e.g. Left 10 and Right 21 give X 15, used to
    // aim the simulated mouse inside a region.
    static TPoint Centre(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // The form the helpers create; the cursor test deletes it itself and clears this pointer.
    TForm* form = nullptr;
    TFormatSettings saved_;
};

// With Sunday first, a month starting on a Sunday does not begin in the first row. The grid of 6
// rows by 7 columns shows the whole week before, so cell (0, 0) is 25 August and cell (6, 5), 41
// days later, is 5 October.
TEST_F(CalendarTest, AMonthStartingOnTheFirstWeekdayShowsTheWeekBeforeFirst) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->ShowMonthOf(EncodeDate(2024, 9, 15)); // 1 September 2024 is a Sunday
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2024, 9, 1));
    EXPECT_DOUBLE_EQ(calendar->GetDateOfCell(0, 0), EncodeDate(2024, 8, 25));
    EXPECT_DOUBLE_EQ(calendar->GetDateOfCell(6, 5), EncodeDate(2024, 10, 5));
    EXPECT_DOUBLE_EQ(calendar->GetFirstVisibleDate(), EncodeDate(2024, 8, 25));
    EXPECT_DOUBLE_EQ(calendar->GetLastVisibleDate(), EncodeDate(2024, 10, 5));
    // 1 May 2024 is a Wednesday, so row 0 starts three days earlier, on Sunday 28 April.
    calendar->ShowMonthOf(EncodeDate(2024, 5, 20)); // 1 May 2024 is a Wednesday
    EXPECT_DOUBLE_EQ(calendar->GetDateOfCell(0, 0), EncodeDate(2024, 4, 28));
    const TRect grid = calendar->GetGridRect();
    // One pixel inside the grid's top left corner hits the first cell, while two pixels above the
    // grid lands in the day-name row and gives NullDate.
    EXPECT_DOUBLE_EQ(calendar->GetDateAtPoint(TPoint{grid.Left + 1, grid.Top + 1}), EncodeDate(2024, 4, 28));
    EXPECT_EQ(calendar->GetDateAtPoint(TPoint{grid.Left + 1, grid.Top - 2}), NullDate); // the day names
}

// Starting from 31 January 2024: PageDown moves a month and clamps to 29 February of the leap
// year, and PageUp keeps the clamped 29. Right and Down add one and seven days, and Home and End
// go to the Sunday and Saturday of the week of 6 February.
TEST_F(CalendarTest, KeysMoveTheSelectionByDaysWeeksAndMonths) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->SelectDay(EncodeDate(2024, 1, 31));
    // The calendar needs the focus for the simulated key presses to reach it.
    calendar->SetFocus();
    Pump();
    struct Step {
        std::uint16_t key;
        TDateTime expected;
    };
    const Step steps[] = {
        {VK_NEXT, EncodeDate(2024, 2, 29)}, // the day clamped to February's length
        {VK_PRIOR, EncodeDate(2024, 1, 29)},
        {VK_RIGHT, EncodeDate(2024, 1, 30)},
        {VK_DOWN, EncodeDate(2024, 2, 6)},
        {VK_HOME, EncodeDate(2024, 2, 4)}, // the week's Sunday
        {VK_END, EncodeDate(2024, 2, 10)},
    };
    for (const Step& step : steps) {
        display.PressKey(step.key);
        Pump();
        // The key code is streamed so a failing step names its key.
        EXPECT_DOUBLE_EQ(calendar->GetSelectedDate(), step.expected) << step.key;
    }
    // Moving the selection into February also moved the shown month.
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2024, 2, 1));
}

// Arrow index 1 steps to the next month. Holding it steps once on press and again after 200 ms,
// and after release 400 more ms bring no step. A wheel notch of +120 over the year text moves back
// one year, while the same notch over the day grid does nothing.
TEST_F(CalendarTest, ArrowsStepAtOnceThenEvery200msAndTheWheelStepsYears) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->ShowMonthOf(EncodeDate(2024, 5, 1));
    ASSERT_EQ(calendar->GetArrowCount(), 4);
    const TPoint next = Centre(calendar->GetArrowRect(1));
    display.PressMouse(calendar->GetHandle(), next.X, next.Y);
    Pump();
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2024, 6, 1));
    Wait(200);
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2024, 7, 1));
    display.ReleaseMouse(calendar->GetHandle(), next.X, next.Y);
    Pump();
    // Waiting twice the repeat interval after release shows the repeat has stopped.
    Wait(400);
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2024, 7, 1));
    const TPoint year = Centre(calendar->GetYearTextRect());
    display.Wheel(calendar->GetHandle(), year.X, year.Y, 120);
    Pump();
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2023, 7, 1));
    const TPoint day = Centre(calendar->GetGridRect());
    display.Wheel(calendar->GetHandle(), day.X, day.Y, 120); // over the days: nothing
    Pump();
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(2023, 7, 1));
}

TEST_F(CalendarTest, ThePointerShowsAHandOverTheMonthAndYearTextsAndGetsItsCursorBackAfter) {
    TcxCustomCalendar* calendar = NewCalendar();
    // The hourglass stands for whatever cursor the screen had before the pointer reached the
    // calendar.
    Screen->SetCursor(crHourGlass); // whatever the screen had before
    const HWND handle = calendar->GetHandle();
    const TPoint month = Centre(calendar->GetMonthTextRect()), year = Centre(calendar->GetYearTextRect());
    const TPoint day = Centre(calendar->GetGridRect());
    display.MoveMouse(handle, day.X, day.Y);
    Pump();
    EXPECT_EQ(Screen->GetCursor(), crHourGlass);
    // Over the month or year text the hot region is set and the screen cursor turns into a hand.
    display.MoveMouse(handle, month.X, month.Y);
    Pump();
    EXPECT_EQ(calendar->GetHotRegion(), chrMonth);
    EXPECT_EQ(Screen->GetCursor(), crHandPoint);
    display.MoveMouse(handle, year.X, year.Y);
    Pump();
    EXPECT_EQ(calendar->GetHotRegion(), chrYear);
    EXPECT_EQ(Screen->GetCursor(), crHandPoint);
    // Leaving the texts gives back the saved cursor, not the default one.
    display.MoveMouse(handle, day.X, day.Y);
    Pump();
    EXPECT_EQ(Screen->GetCursor(), crHourGlass) << "the cursor from before the texts";
    display.MoveMouse(handle, month.X, month.Y);
    Pump();
    // The calendar is destroyed while the pointer is over the month text and the hand is showing;
    // its destruction must still give back the hourglass.
    delete form; // freed under the pointer
    form = nullptr;
    EXPECT_EQ(Screen->GetCursor(), crHourGlass);
    // Resets the screen cursor so later tests do not start with the hourglass.
    Screen->SetCursor(crDefault);
}

// Stepping with 1 from December 9999 and with 2 from January 100 leaves the shown month where it
// was, and selecting a day of year 99 does not take.
TEST_F(CalendarTest, NavigationNeverLeavesYears100To9999) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->ShowMonthOf(EncodeDate(9999, 12, 1));
    calendar->StepMonthOrYear(1);
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(9999, 12, 1));
    // ShowMonthOf takes any day of the month; 31 January shows the month starting on 1 January.
    calendar->ShowMonthOf(EncodeDate(100, 1, 31));
    calendar->StepMonthOrYear(2);
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), EncodeDate(100, 1, 1));
    calendar->SelectDay(EncodeDate(99, 12, 31));
    EXPECT_NE(calendar->GetSelectedDate(), EncodeDate(99, 12, 31));
}

// Right edges are taken as Left + Width - 1. The left gap, the gap between the buttons and the
// right gap of the day area may differ by at most one pixel, allowing for the remainder when the
// width does not divide by three.
TEST_F(CalendarTest, OneButtonIsCentredAndTwoSplitTheWidthInThreeGaps) {
    TcxCustomCalendar* calendar = NewCalendar();
    TcxButton* today = calendar->GetTodayButton();
    TcxButton* clear = calendar->GetClearButton();
    const int width = calendar->GetDayAreaRect().Width();
    const int gapLeft = today->GetLeft(), gapMiddle = clear->GetLeft() - (today->GetLeft() + today->GetWidth() - 1);
    const int gapRight = width - (clear->GetLeft() + clear->GetWidth() - 1);
    EXPECT_LE(std::abs(gapLeft - gapMiddle), 1);
    EXPECT_LE(std::abs(gapMiddle - gapRight), 1);
    // With only the Today button in the set, Clear is hidden and Today's left and right gaps match
    // within a pixel.
    calendar->SetButtonSet(DateButtonBit(btnToday));
    EXPECT_FALSE(clear->GetVisible());
    EXPECT_LE(std::abs(today->GetLeft() - (width - (today->GetLeft() + today->GetWidth() - 1))), 1);
}

// Shown at February of year 100, a click on the month text opens a list of 7 months with years.
// The item for October 99 cannot be selected and leaves index -1, while index 5, April 100, gives
// the first day of its month.
TEST_F(CalendarTest, TheMonthListKeepsToTheSupportedYears) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->ShowMonthOf(EncodeDate(100, 2, 1));
    TcxMonthListBox* list = calendar->GetMonthList();
    const TPoint month = Centre(calendar->GetMonthTextRect());
    display.PressMouse(calendar->GetHandle(), month.X, month.Y);
    Pump();
    ASSERT_TRUE(list->GetVisible());
    EXPECT_TRUE(list->ShowsYears());
    EXPECT_EQ(list->GetItemCount(), 7);
    list->SetSelectedIndex(0); // October 99
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    list->SetSelectedIndex(5); // April 100
    EXPECT_DOUBLE_EQ(list->GetSelectedDate(), EncodeDate(100, 4, 1));
    list->ClosePopup();
    EXPECT_FALSE(list->GetVisible());
}

// Pixels are read from the form, so cell coordinates add the calendar's Left and Top to the grid
// rectangle; the +1 lands inside the cell, past its top left edge.
TEST_F(CalendarTest, TheSelectedDayIsHighlightedAndTheOtherMonthsDaysAreGrey) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->SelectDay(EncodeDate(2024, 5, 15));
    Pump();
    const TRect grid = calendar->GetGridRect();
    const int w = calendar->GetColumnWidth(), h = calendar->GetRowHeight();
    auto cellPixel = [&](int column, int row) {
        return PixelAt(form, calendar->GetLeft() + grid.Left + column * w + 1, calendar->GetTop() + grid.Top + row * h + 1);
    };
    // 15 May 2024 (a Wednesday) is in the third row of a month starting on a Wednesday, Sundays first.
    EXPECT_EQ(cellPixel(3, 2), ColorToRGB(clHighlight));
    // Column 4 of the same row is Thursday 16 May, which keeps the window background.
    EXPECT_EQ(cellPixel(4, 2), ColorToRGB(clWindow));
    // Grey digits in the first cell (28 April), black ones in a day of May.
    auto hasInk = [&](int column, int row, COLORREF ink) {
        // Scans every pixel of the cell for an exact colour match, so a single pixel of that ink
        // is enough.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (PixelAt(form, calendar->GetLeft() + grid.Left + column * w + x,
                            calendar->GetTop() + grid.Top + row * h + y) == ink)
                    return true;
        return false;
    };
    // Cell (0, 0) is 28 April and carries only grey text, while cell (1, 1) is Monday 6 May and
    // carries the window text colour.
    EXPECT_TRUE(hasInk(0, 0, ColorToRGB(clGrayText)));
    EXPECT_FALSE(hasInk(0, 0, ColorToRGB(clWindowText)));
    EXPECT_TRUE(hasInk(1, 1, ColorToRGB(clWindowText)));
}

// The clock keeps only the fraction of the day: 2.25 is two days and six hours, and the clock
// answers 0.25, the six hours.
TEST_F(CalendarTest, TheClockKeepsTheFractionOfTheDay) {
    TcxCustomCalendar* calendar = NewCalendar();
    calendar->GetClock()->SetTime(2.25);
    EXPECT_DOUBLE_EQ(calendar->GetClock()->GetTime(), 0.25);
}

// Reuses the calendar fixture's format settings for the calendar as it drops down from a date
// editor.
class DatePopupTest : public CalendarTest {
  protected:
    // The editor gets the focus after the form is shown, so the simulated keys reach it and, once
    // it is dropped down, its popup.
    TcxDateEdit* NewEdit() {
        form = NewForm(400, 300);
        auto* edit = new TcxDateEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 140, 21);
        form->Show();
        Pump();
        edit->SetFocus();
        Pump();
        return edit;
    }
    // Drops the editor down and returns the popup calendar it shows.
    TcxPopupCalendar* Open(TcxDateEdit* edit) {
        edit->DropDown();
        Pump();
        return edit->GetCalendar();
    }
};

// An empty editor opens on today's date in today's month, and Escape closes it with the value
// still Null. With a value of 1 March 2008 at 14:00, the calendar selects the day alone, and
// picking 12 March with Return keeps the 14:00.
TEST_F(DatePopupTest, AnEmptyEditorOpensOnTodayAndAPickedDayKeepsTheTime) {
    TcxDateEdit* edit = NewEdit();
    TcxPopupCalendar* calendar = Open(edit);
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(edit->GetDroppedDown());
    EXPECT_DOUBLE_EQ(calendar->GetSelectedDate(), Date());
    EXPECT_DOUBLE_EQ(calendar->GetShownMonthStart(), FirstDayOfMonthOf(Date()));
    display.PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(edit->GetDroppedDown());
    EXPECT_TRUE(edit->GetEditValue().IsNull());

    edit->SetEditValue(Variant::FromDate(EncodeDate(2008, 3, 1) + EncodeTime(14, 0, 0, 0)));
    calendar = Open(edit);
    EXPECT_DOUBLE_EQ(calendar->GetSelectedDate(), EncodeDate(2008, 3, 1));
    calendar->SelectDay(EncodeDate(2008, 3, 12));
    display.PressKey(VK_RETURN);
    Pump();
    EXPECT_FALSE(edit->GetDroppedDown());
    EXPECT_DOUBLE_EQ(edit->GetDate(), EncodeDate(2008, 3, 12) + EncodeTime(14, 0, 0, 0));
}

// From 31 January, PageDown selects 29 February, but F4 closes without taking it. Reopened, Return
// on the date the editor already holds raises no value-changed event.
TEST_F(DatePopupTest, F4ClosesWithoutChangeAndPickingTheSameDateChangesNothing) {
    TcxDateEdit* edit = NewEdit();
    edit->SetEditValue(Variant::FromDate(EncodeDate(2024, 1, 31)));
    int changes = 0;
    // The handler is attached after the value is set, so only changes from here on are counted.
    edit->GetProperties()->OnEditValueChanged = [&changes](TObject*) { ++changes; };
    TcxPopupCalendar* calendar = Open(edit);
    display.PressKey(VK_NEXT);
    Pump();
    EXPECT_DOUBLE_EQ(calendar->GetSelectedDate(), EncodeDate(2024, 2, 29));
    display.PressKey(VK_F4);
    Pump();
    EXPECT_FALSE(edit->GetDroppedDown());
    EXPECT_DOUBLE_EQ(edit->GetDate(), EncodeDate(2024, 1, 31));
    Open(edit);
    display.PressKey(VK_RETURN); // the date it already has
    Pump();
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace zorvy::test
