// The date editor's popup: the calendar made on the first drop-down and set up on every one, the day
// picked there becoming the value, and the popup window's keys.
#include "controls/editors/date/Calendar.h"
#include "controls/editors/date/DateEdit.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/locale/FormatController.h"
#include "controls/foundation/locale/SmartDates.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/VirtualKeys.h"

#include <cmath>

namespace zorvy {

namespace {
// Builds the calendar on the first DropDown, then SetUpPopupWindow loads it on every drop-down
// with the editor's style, buttons, start date, kind and a time format taken from the locale's
// date-time items. The date-changed handler is detached while the calendar is loaded and attached
// again afterwards, so setting it up never writes back to the editor. When the user picks a day,
// CalendarDateTimeChanged joins it with the time edit's time (date-time kind) or the start date's
// time (date kind with saved time). It then builds the text to show and sets both value and text
// as a user change. The popup window passes Escape, Alt+Up/Down and F4 on to the calendar.
double TimeFraction(double value) { return std::fabs(value - std::trunc(value)); }
// Gives the time the date's sign: a date of -2 with time 0.25 yields -0.25, so trunc(-2) plus
// -0.25 is -2.25.
double WithSign(double date, double time) { return date < 0 ? -time : time; }
} // namespace

void TcxCustomDateEdit::CreateCalendar() {
    // The calendar is created once and kept in calendar_; DropDown calls this only while calendar_
    // is null.
    calendar_ = new TcxPopupCalendar(this);
    calendar_->Edit = this;
    calendar_->SetVisible(false);
    calendar_->SetParent(GetPopupWindow());
    // When the calendar closes itself, the popup closes with the same reason.
    calendar_->OnHidePopup = [this](TObject*, TcxEditCloseUpReason reason) { CloseWithReason(reason); };
    TcxLookAndFeel* master = GetPopupLookAndFeel();
    // The calendar's buttons and its time edit take their look and feel from the popup's master,
    // so they change along with it.
    for (TcxButton* button : {calendar_->GetClearButton(), calendar_->GetOkButton(), calendar_->GetNowButton(),
                              calendar_->GetTodayButton()})
        button->GetLookAndFeel()->SetMaster(master);
    calendar_->GetTimeEdit()->GetStyle()->GetLookAndFeel()->SetMaster(master);
}

void TcxCustomDateEdit::DropDown() {
    if (!calendar_) CreateCalendar();
    // SetUpPopupWindow uses calendar_ without checking it, so the calendar must exist and be set
    // as the popup control before the base DropDown runs.
    GetPopupEditProperties()->SetPopupControl(calendar_);
    TcxCustomPopupEdit::DropDown();
}

void TcxCustomDateEdit::SetUpPopupWindow() {
    TcxCustomPopupEdit::SetUpPopupWindow();
    TcxCustomDateEditProperties* p = GetDateProperties();
    calendar_->HandleNeeded();
    calendar_->SetColor(GetEffectiveStyle()->GetColor());
    calendar_->SetFlatLook(GetEffectiveStyle()->GetLookAndFeel()->GetKind() != lfStandard);
    calendar_->SetButtonSet(p->GetDateButtons());
    // The handler is cleared so that showing the month and selecting the day below do not call
    // CalendarDateTimeChanged; it is attached again once setup is done.
    calendar_->OnDateTimeChanged = nullptr;
    popupStartDate_ = GetTypedDate();
    // With nothing typed or stored, the calendar opens on today.
    if (popupStartDate_ == NullDate) popupStartDate_ = Date();
    // popupStartDate_ is also read later by CalendarDateTimeChanged, which takes the saved time
    // from it for the date kind.
    if (p->GetKind() == ckDateTime) calendar_->GetTimeEdit()->SetTime(TimeFraction(popupStartDate_));
    const TDateTime day = std::trunc(popupStartDate_);
    calendar_->ShowMonthOf(day);
    calendar_->SetSelectedDate(day);
    calendar_->GetFont()->Assign(GetEffectiveStyle()->EffectiveFont());
    calendar_->GetFont()->SetColor(clBtnText);
    calendar_->UpdateSize();
    calendar_->OnDateTimeChanged = [this](TObject* sender) { CalendarDateTimeChanged(sender); };
    calendar_->SetArrowsForYear(p->GetArrowsForYear());
    calendar_->SetKind(p->GetKind());
    const TcxDateTimeFormatInfo& items = SharedFormatController()->GetDateTimeItems();
    TcxTimeEditTimeFormat format = tfHourMinSec;
    // Seconds are shown only if the locale defines them: a minute without a second gives
    // hour-minute, an hour alone gives hour, and every other case, including no hour at all, gives
    // hour-minute-second.
    if (!items.DefinedItems[fikSecond] && items.DefinedItems[fikMinute])
        format = tfHourMin;
    else if (!items.DefinedItems[fikSecond] && !items.DefinedItems[fikMinute] && items.DefinedItems[fikHour])
        format = tfHour;
    calendar_->SetTimeFormat(format);
    bool use24 = false;
    for (const TcxDateTimeFormatItem& item : items.Items)
        if (item.Kind == fikHour) use24 = item.Text.rfind("24", 0) == 0;
    calendar_->SetUse24HourFormat(use24);
    calendar_->SetWeekNumbers(p->GetWeekNumbers());
    calendar_->YearsInMonthList = p->GetYearsInMonthList();
}

void TcxCustomDateEdit::CalendarDateTimeChanged(TObject*) {
    TcxCustomDateEditProperties* p = GetDateProperties();
    TDateTime d = calendar_->GetSelectedDate();
    if (p->GetKind() == ckDateTime && d != NullDate)
        d = std::trunc(d) + WithSign(d, calendar_->GetTimeEdit()->GetTime());
    else if (p->GetKind() == ckDate && p->GetSaveTime() && d != NullDate)
        d = std::trunc(d) + WithSign(d, TimeFraction(popupStartDate_));
    std::string text;
    if (d == NullDate) {
        text = p->GetEmptyDateText(true);
    } else if (p->GetInputKind() == ikStandard) {
        Variant shown;
        p->ToDisplayValue(Variant::FromDate(d), shown, true);
        text = VarToStr(shown);
        TDateTime back = NullDate;
        // The display text is parsed back; if that fails or yields a different day, the text is
        // rebuilt below with trailing spaces trimmed.
        if (!TryTextToDateTime(text, !SharedFormatController()->UseRuntimeFormats, back) ||
            std::trunc(back) != std::trunc(d)) {
            // The locale's short year would lose the century: a four-digit year instead.
            const TDateTime cut = p->ShowsTimePart(true, d) ? std::trunc(d) : d;
            FormatDateForEdit(false, p->GetKind() == ckDateTime, true, text, cut);
            while (!text.empty() && text.back() == ' ') text.pop_back();
        }
    } else {
        Variant shown;
        p->ToDisplayValue(Variant::FromDate(d), shown, true);
        text = VarToStr(shown);
    }
    // If both value and text already match, nothing changes, so picking the same day again does
    // nothing.
    if (GetDate() == d && GetText() == text) return;
    if (!RequestEditing()) return;
    // Change events are held while the value is set as a user change; the text built here is shown
    // and selected afterwards.
    auto hold = HoldEditChangeEvents(this, true);
    BeginUserChange();
    SetValueAsUser(d == NullDate ? Variant::Null() : Variant::FromDate(d));
    EndUserChange();
    SetChangedSinceEnter(true);
    ShowDisplayValue(Variant(text));
    SelectAllText();
}

void TcxCustomDateEdit::HandleCalendarTab(TShiftState shift) {
    // Tab from the calendar runs through the editor's own key handling, as if it had been pressed
    // in the editor.
    std::uint16_t key = VK_TAB;
    ProcessEditKeyDown(key, shift);
}

void TcxCustomDateEdit::PopupShown() {
    // The base handler may destroy the editor, so the weak link is checked before calendar_ is
    // touched.
    TWeakLink<TcxCustomDateEdit> self(this);
    TcxCustomPopupEdit::PopupShown();
    if (!self || !calendar_) return;
    calendar_->CalculateLayout();
    calendar_->UpdateHotTrack();
}

void TcxCustomDateEdit::PopupClosed() {
    TWeakLink<TcxCustomDateEdit> self(this);
    TcxCustomPopupEdit::PopupClosed();
    if (self && calendar_) calendar_->UpdateHotTrack();
}

// ---- the popup window ----

TcxDateEditPopupWindow::TcxDateEditPopupWindow(TWinControl* ownerEdit) : TcxPopupEditPopupWindow(ownerEdit) {
    // KeyPreview lets the window see keys before its focused child, so KeyDown can redirect
    // calendar keys.
    KeyPreview = true;
}

bool TcxDateEditPopupWindow::IsCalendarKey(std::uint16_t key, TShiftState shift) {
    const TShiftState modifiers = shift & (ssShift | ssAlt | ssCtrl);
    if (key == VK_ESCAPE) {
        TWinControl* active = GetActiveControl();
        // Escape goes to the calendar when a calendar button has focus, or when focus lies inside
        // an unmodified time edit; a modified time edit keeps Escape.
        if (dynamic_cast<TcxButton*>(active) && dynamic_cast<TcxPopupCalendar*>(active->GetParent())) return true;
        for (TWinControl* c = active; c; c = c->GetParent())
            if (auto* time = dynamic_cast<TcxTimeEdit*>(c)) return !time->GetModified();
        return false;
    }
    // Up or Down counts only with Alt alone; F4 counts only without Alt.
    if ((key == VK_UP || key == VK_DOWN) && modifiers == ssAlt) return true;
    return key == VK_F4 && !(shift & ssAlt);
}

void TcxDateEditPopupWindow::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxPopupEditPopupWindow::KeyDown(key, shift);
    // A key that the base handler set to zero has already been used.
    if (key == 0 || !IsCalendarKey(key, shift)) return;
    auto* edit = dynamic_cast<TcxCustomDateEdit*>(GetPopupOwner());
    if (edit && edit->GetCalendar()) {
        const std::uint16_t calendarKey = key;
        // The key is zeroed before the calendar handles it, so the popup does not process it
        // again.
        key = 0;
        edit->GetCalendar()->HandleKey(calendarKey, shift);
    }
}

} // namespace zorvy
