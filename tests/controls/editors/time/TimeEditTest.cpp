// The time editor: typing field by field, stepping the field under the caret (refused at the day's
// ends unless circular), the AM/PM designator, the kept date part and validation of unreadable texts.
#include "controls/editors/time/TimeEdit.h"
#include "controls/editors/time/TimeItemInput.h"
#include "controls/editors/framework/EditRepository.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

class TimeEditTest : public EditorsTest {
  protected:
    TimeEditTest() {
        saved_ = FormatSettings();
        TFormatSettings english = saved_;
        english.TimeAMString = "AM";
        english.TimePMString = "PM";
        SetFormatSettings(english);
        InitializeTimeEditUnit();
    }
    // Finalizes the unit before it puts the settings back, which undoes the constructor in reverse
    // order.
    ~TimeEditTest() override {
        FinalizeTimeEditUnit();
        SetFormatSettings(saved_);
    }
    // Each call builds a new form with the edit under test and a second time edit below it, and
    // overwrites form and other; "other" gives the focus somewhere to go, so leaving the first
    // edit can be tested, and tests that call this in a loop delete the previous form themselves.
    TcxTimeEdit* NewEdit(bool use24 = true) {
        form = NewForm();
        auto* edit = new TcxTimeEdit(form);
        edit->GetTimeProperties()->SetUse24HourFormat(use24);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        other = new TcxTimeEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 40, 120, 21);
        form->Show();
        Pump();
        return edit;
    }
    void Focus(TWinControl* c) {
        c->SetFocus();
        Pump();
    }
    // The caret (the mask's one-character selection) at a 0-based position.
    static void CaretAt(TcxTimeEdit* edit, int position) {
        edit->SetSelStartLocked(position);
        edit->SetSelLengthLocked(1);
    }
    TForm* form = nullptr;
    TcxTimeEdit* other = nullptr;
    TFormatSettings saved_;
};

// "10:20:30" with the caret at 3 is in the minutes (positions 3 and 4); a step of 1 adds a minute
// and leaves the caret on the field's last digit, a step of 3 adds ten, and a step of 0 on the
// hours takes one off, 10 becoming 09.
TEST_F(TimeEditTest, TheFieldUnderTheCaretSteps) {
    TcxTimeEdit* edit = NewEdit();
    edit->SetEditValue(Variant::FromDate(EncodeTime(10, 20, 30, 0)));
    Focus(edit);
    EXPECT_EQ(edit->GetText(), "10:20:30");
    CaretAt(edit, 3);
    EXPECT_EQ(edit->GetCurrentField(), tfMinutes);
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "10:21:30");
    EXPECT_EQ(edit->GetSelectionStart(), 4); // the second minute digit
    EXPECT_EQ(edit->GetSelectionLength(), 1);
    EXPECT_TRUE(edit->DoStep(3)); // fast: ten minutes
    EXPECT_EQ(edit->GetText(), "10:31:30");
    CaretAt(edit, 0);
    EXPECT_TRUE(edit->DoStep(0));
    EXPECT_EQ(edit->GetText(), "09:31:30");
}

// Position 7 is the last seconds digit, so stepping up from 23:59:59 would pass midnight; DoStep
// returns false and the text is untouched until circular stepping lets it wrap both ways.
TEST_F(TimeEditTest, TheDaysEndsRefuseAStepUnlessCircular) {
    TcxTimeEdit* edit = NewEdit();
    edit->SetEditValue(Variant::FromDate(EncodeTime(23, 59, 59, 0)));
    Focus(edit);
    CaretAt(edit, 7);
    EXPECT_FALSE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "23:59:59");
    edit->GetTimeProperties()->SetCircular(true);
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "00:00:00");
    CaretAt(edit, 7);
    EXPECT_TRUE(edit->DoStep(0));
    EXPECT_EQ(edit->GetText(), "23:59:59");
}

TEST_F(TimeEditTest, TheDesignatorTogglesBetweenAmAndPm) {
    TcxTimeEdit* edit = NewEdit(false);
    // The 12-hour mask ends in a blank and two designator characters, so in "11:00:00 AM" the
    // designator takes 0-based positions 9 and 10.
    EXPECT_EQ(TimeEditMask(tfHourMinSec, false), "00:00:00 cc;1;0");
    edit->SetEditValue(Variant::FromDate(EncodeTime(11, 0, 0, 0)));
    Focus(edit);
    EXPECT_EQ(edit->GetText(), "11:00:00 AM");
    CaretAt(edit, 9);
    EXPECT_EQ(edit->GetCurrentField(), tfDesignator);
    // The designator has only two values, so a step of 1 toggles it and two steps bring it back to
    // AM.
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "11:00:00 PM");
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "11:00:00 AM");
}

TEST_F(TimeEditTest, TheDesignatorFieldFollowsTheTimePartOfEachFormat) {
    TcxTimeEditProperties p(nullptr);
    p.SetUse24HourFormat(false);
    // Here positions and starts count from 1, unlike CaretAt: in "hh:nn:ss AM" the designator
    // starts at 10 and the seconds at 7; in "hh:nn AM" position 6, the blank, already belongs to
    // the designator starting at 7.
    struct {
        TcxTimeEditTimeFormat format;
        int position;
        TcxTimeEditField field;
        int start;
    } const cases[] = {
        {tfHourMinSec, 10, tfDesignator, 10}, {tfHourMinSec, 8, tfSeconds, 7},
        {tfHourMin, 7, tfDesignator, 7},      {tfHourMin, 6, tfDesignator, 7}, // the blank before it
        {tfHourMin, 5, tfMinutes, 4},         {tfHour, 4, tfDesignator, 4},
        {tfHour, 2, tfHours, 1},
    };
    for (const auto& c : cases) {
        p.SetTimeFormat(c.format);
        TcxTimeFieldInfo info;
        p.GetFieldInfo(c.position, info);
        EXPECT_EQ(info.Field, c.field) << int(c.format) << " at " << c.position;
        EXPECT_EQ(info.Start, c.start) << int(c.format) << " at " << c.position;
        // Every field in these formats is two characters long, and the flag mirrors the
        // properties' 12-hour setting.
        EXPECT_EQ(info.Length, 2);
        EXPECT_FALSE(info.Use24HourFormat);
    }
}

// With "hh:nn AM" and the caret at 0-based 6, the designator's first character, an a or A picks AM
// and a p picks PM; any other letter, such as x, leaves the text as it was.
TEST_F(TimeEditTest, TypingADesignatorLetterPicksThatDesignator) {
    struct {
        const char* start;
        const char* typed;
        const char* text;
    } const cases[] = {
        {"11:00 AM", "a", "11:00 AM"}, {"11:00 AM", "p", "11:00 PM"}, {"11:00 PM", "A", "11:00 AM"},
        {"11:00 PM", "p", "11:00 PM"}, {"11:00 AM", "x", "11:00 AM"},
    };
    for (const auto& c : cases) {
        TcxTimeEdit* edit = NewEdit(false);
        edit->GetTimeProperties()->SetTimeFormat(tfHourMin);
        // The start text's suffix decides between 23:00 and 11:00, so the edit shows the
        // designator the case begins with.
        const bool pm = std::string(c.start).ends_with("PM");
        edit->SetEditValue(Variant::FromDate(EncodeTime(pm ? 23 : 11, 0, 0, 0)));
        Focus(edit);
        ASSERT_EQ(edit->GetText(), c.start);
        CaretAt(edit, 6);
        ASSERT_EQ(edit->GetCurrentField(), tfDesignator);
        display.TypeText(c.typed);
        Pump();
        EXPECT_EQ(edit->GetText(), c.text) << c.start << " + " << c.typed;
        // NewEdit builds a new form on every pass, so the old one is deleted here before the next
        // case.
        delete form;
    }
}

TEST_F(TimeEditTest, TypedDigitsStayInTheirFieldsRange) {
    struct Case {
        bool use24;
        const char* start;
        int caret;
        const char* typed;
        const char* text;
        int caretAfter;
    };
    // The caret moves on to the next field once the hours are complete (0-based 3, then 6), but
    // stays at 1 in the 12-hour cases, where the first typed 0 only fills the first digit.
    const Case cases[] = {
        {true, "00:00:00", 0, "7", "07:00:00", 3},  // above the maximum's first digit: 0 first
        {true, "00:00:00", 0, "25", "05:00:00", 3}, // 25 is no hour: the second digit after a 0
        {true, "00:00:00", 0, "23", "23:00:00", 3},
        {true, "00:45:00", 3, "7", "00:07:00", 6},
        {false, "10:00:00 AM", 0, "0", "01:00:00 AM", 1}, // 00 is no 12-hour hour
        {false, "12:00:00 AM", 0, "0", "02:00:00 AM", 1},
    };
    for (const Case& c : cases) {
        TcxTimeEdit* edit = NewEdit(c.use24);
        Focus(edit);
        // Both the shown text and the mode's text are set to the start text, so typing begins from
        // the same text in both.
        edit->ShowText(c.start);
        edit->GetMode()->SetText(c.start);
        CaretAt(edit, c.caret);
        display.TypeText(c.typed);
        Pump();
        EXPECT_EQ(edit->GetText(), c.text) << c.start << " + " << c.typed;
        EXPECT_EQ(edit->GetSelectionStart(), c.caretAfter) << c.start << " + " << c.typed;
        delete form;
    }
}

// A position before the designator's field (the caret of another field) is refused, never read
// before the start of the designator texts.
TEST(TimeFieldTyping, ADesignatorRefusesAPositionBeforeItsField) {
    // A field built by hand: a designator starting at 1-based 10, as GetFieldInfo reports for
    // "hh:nn:ss AM"; positions 1, 5 and 9 lie before it and must come back refused and not
    // accepted, while 10 itself is not refused.
    TcxTimeFieldInfo field;
    field.Field = tfDesignator;
    field.Start = 10;
    field.DesignatorKind = 1;
    for (const int position : {1, 5, 9}) {
        std::string character = "A";
        const TcxTimeTypingResult result = TypeTimeFieldChar(field, "10:00:00 AM", character, position);
        EXPECT_TRUE(result.Refused) << position;
        EXPECT_FALSE(result.Accepted) << position;
    }
    std::string character = "p";
    EXPECT_FALSE(TypeTimeFieldChar(field, "10:00:00 AM", character, 10).Refused);
}

// A 12-hour text shorter than the time part, once its blanks are trimmed, is read without its
// designator part rather than cut beyond its end.
TEST_F(TimeEditTest, AShortTwelveHourTextIsReadWithoutReachingPastItsEnd) {
    // Trimmed, "9 " and "  0" are shorter than the "hh:nn:ss" part; only the absence of an
    // exception is checked, not what is read.
    TcxTimeEditProperties properties(nullptr);
    properties.SetUse24HourFormat(false);
    TDateTime time = -1;
    EXPECT_NO_THROW(properties.TextToTime("9 ", time));
    EXPECT_NO_THROW(properties.TextToTime("  0", time));
}

// "24:00" is the end of a day, not a time of day: the editor refuses it and keeps what it read before.
TEST_F(TimeEditTest, TheEndOfTheDayIsNoTimeOfDay) {
    TcxTimeEditProperties properties(nullptr);
    // The time starts at 0.25, six in the morning, so the test can see that both refused reads
    // leave it unchanged.
    TDateTime time = 0.25;
    EXPECT_FALSE(properties.TextToTime("24", time));
    EXPECT_FALSE(properties.TextToTime("24:00:00", time));
    EXPECT_DOUBLE_EQ(time, 0.25);
    EXPECT_TRUE(properties.TextToTime("23:59:59", time));
    // A read that succeeds stays below 1.0, a whole day.
    EXPECT_LT(time, 1.0);
}

TEST_F(TimeEditTest, SettingTheTimeKeepsTheStoredDate) {
    TcxTimeEdit* edit = NewEdit();
    const TDateTime day = EncodeDate(2024, 5, 1);
    edit->SetEditValue(Variant::FromDate(day + EncodeTime(8, 0, 0, 0)));
    EXPECT_DOUBLE_EQ(edit->GetSavedDate(), day);
    // Three whole days are added to 14:30; the edit keeps its stored date and takes only the
    // fraction from the argument.
    edit->SetTime(EncodeTime(14, 30, 0, 0) + 3); // only the fraction counts
    EXPECT_DOUBLE_EQ(edit->GetEditValue().AsDouble(), day + EncodeTime(14, 30, 0, 0));
    EXPECT_NEAR(edit->GetTime(), EncodeTime(14, 30, 0, 0), 1e-9);
}

TEST_F(TimeEditTest, ShowDateShowsTheDateOnlyUnfocusedAndWhenAsked) {
    TcxTimeEdit* edit = NewEdit();
    auto* p = edit->GetTimeProperties();
    const TDateTime value = EncodeDate(2024, 5, 1) + EncodeTime(10, 0, 0, 0);
    Variant shown;
    // With ShowDate off the value shows as time only; the last argument picks the focused text,
    // which stays time only even once the date is asked for.
    p->ToDisplayValue(Variant::FromDate(value), shown, false);
    EXPECT_EQ(VarToStr(shown), "10:00:00");
    p->SetShowDate(true);
    p->SetUseTimeFormatWhenUnfocused(false);
    p->ToDisplayValue(Variant::FromDate(value), shown, false);
    EXPECT_EQ(VarToStr(shown), DateTimeToStr(value));
    p->ToDisplayValue(Variant::FromDate(value), shown, true);
    EXPECT_EQ(VarToStr(shown), "10:00:00");
    // An empty value shows as nothing unfocused but as midnight when focused, so the mask has a
    // text to edit.
    p->ToDisplayValue(Variant::Null(), shown, false);
    EXPECT_EQ(VarToStr(shown), "");
    p->ToDisplayValue(Variant::Null(), shown, true);
    EXPECT_EQ(VarToStr(shown), "00:00:00");
}

TEST_F(TimeEditTest, AnUnreadableTextFailsValidationInsteadOfBecomingMidnight) {
    TcxTimeEdit* edit = NewEdit();
    Variant value;
    // 25 hours and 61 minutes make no time, so the conversion fails instead of giving 0.
    EXPECT_FALSE(edit->TextToEditValue("25:61:00", value));
    EXPECT_TRUE(edit->TextToEditValue("12:30:00", value));
    EXPECT_NEAR(value.AsDouble(), EncodeTime(12, 30, 0, 0), 1e-9);

    edit->SetEditValue(Variant::FromDate(EncodeTime(9, 0, 0, 0)));
    Focus(edit);
    edit->ShowText("99:99:99");
    // Marks the text as edited, as if typed, so validation has a change to check against the
    // stored 09:00.
    edit->SetChangedSinceEnter(true);
    EXPECT_FALSE(edit->ValidateInput(false));
    EXPECT_NEAR(edit->GetEditValue().AsDouble(), EncodeTime(9, 0, 0, 0), 1e-9); // the value stays
}

TEST_F(TimeEditTest, TypedTimesAreStoredOnLeaving) {
    TcxTimeEdit* edit = NewEdit();
    Focus(edit);
    CaretAt(edit, 0);
    // "1745" typed from the caret at 0 fills the hours and minutes; the seconds keep their 00.
    display.TypeText("1745");
    Pump();
    EXPECT_EQ(edit->GetText(), "17:45:00");
    // The typed text becomes the edit value only once the focus has gone to the other edit.
    Focus(other);
    EXPECT_NEAR(edit->GetEditValue().AsDouble(), EncodeTime(17, 45, 0, 0), 1e-9);
}

// The properties class is registered under the display name "TimeEdit", and the filter-helper
// registry maps it to TcxFilterTimeEditHelper.
TEST_F(TimeEditTest, RegistersItsSettingsAndItsFilterHelper) {
    const int index = GetEditPropertiesRegistry()->IndexOfClass(TcxTimeEditProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetEditPropertiesRegistry()->GetDisplayName(index), "TimeEdit");
    EXPECT_EQ(GetFilterEditHelperRegistry()->LookupHelperClass(TcxTimeEditProperties::StaticClass()),
              TcxFilterTimeEditHelper::StaticClass());
}

} // namespace
} // namespace zorvy::test
