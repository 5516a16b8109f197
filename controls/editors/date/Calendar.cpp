// The calendar's settings, metrics, regions, buttons, keys and mouse. Painting is CalendarPaint.cpp.
// Sections: settings; dates; metrics and layout; buttons and time; keys; mouse; hot tracking; the popup
//   calendar.
#include "controls/editors/date/Calendar.h"

#include "controls/editors/date/DateEdit.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/locale/SmartDates.h"
#include "controls/foundation/lookandfeel/ThemeManager.h"
#include "controls/foundation/painters/Office11Painter.h"
#include "controls/foundation/painters/WinXPPainter.h"
#include "controls/foundation/services/MouseTracking.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/win/Input.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace zorvy {

// Button captions, resolved once in CreateButtons.
ZORVY_RESOURCESTRING(cxSDateToday, "Today");
ZORVY_RESOURCESTRING(cxSDateNow, "Now");
ZORVY_RESOURCESTRING(cxSDateClear, "Clear");
ZORVY_RESOURCESTRING(cxSDateOK, "OK");

namespace {
// Repeat interval of the timer that keeps stepping while the button stays down on an arrow.
constexpr unsigned calendarArrowRepeat = 200;
// What a step outside years 100..9999 yields; ShowMonthOf ignores it.
constexpr TDateTime invalidStepDate = -699999.0;

// Stored on the buttons so ButtonClick tells them apart by GetTag.
enum CalendarButtonTag { tagClear = 0, tagNow = 1, tagToday = 2, tagOk = 3 };

// For a negative date the time is negated; e.g. date -2 with time 0.25 gives -2.25, whose fraction
// still reads as time 0.25.
double SignedTime(double date, double time) { return date < 0 ? -time : time; }
} // namespace

TcxCustomCalendar::TcxCustomCalendar(TComponent* owner) : TcxControl(owner) {
    ControlStyle |= csOpaque | csCaptureMouse;
    SetColor(clWindow);
    // The calendar starts on today with today's month shown.
    selectedDate_ = Date();
    shownMonthStart_ = FirstDayOfMonthOf(selectedDate_);
    // A provisional 20 by 20 size until CalculateLayout sizes the calendar from the font once a
    // handle exists.
    SetBounds(GetLeft(), GetTop(), 20, 20);
    arrowTimer_ = new TcxTimer(this);
    // Created disabled; MouseDown enables it on an arrow, while MouseUp and HidePopup disable it.
    arrowTimer_->SetEnabled(false);
    arrowTimer_->SetInterval(calendarArrowRepeat);
    arrowTimer_->SetOnTimer([this](TObject* sender) { ArrowTimerTick(sender); });
    monthList_ = new TcxMonthListBox(this);
    monthList_->ChangeFocusCapture(false);
    monthList_->ChangeTopMost(true);
    SetWantedKeys(wkArrowKeys | wkCharKeys | wkTabKey);
    CreateButtons();
}

TcxCustomCalendar::~TcxCustomCalendar() {
    StopMouseTracking(this);
    // A calendar freed under the pointer gives the screen its cursor back.
    if (hotRegion_ != chrNone && Screen) Screen->SetCursor(previousCursor_);
    delete monthList_;
}

void TcxCustomCalendar::CreateButtons() {
    // Every button routes its click to ButtonClick, which acts on the tag.
    auto make = [this](TcxButton*& button, int tag, const std::string& caption, int tabOrder) {
        button = new TcxButton(this);
        button->UseSystemPaint = false;
        button->SetTag(tag);
        button->SetCaption(caption);
        button->SetTabOrder(tabOrder);
        button->OnClick = [this](TObject* sender) { ButtonClick(sender); };
    };
    make(todayButton_, tagToday, ResolveResourceString(cxSDateToday), 1);
    make(nowButton_, tagNow, ResolveResourceString(cxSDateNow), 2);
    make(clearButton_, tagClear, ResolveResourceString(cxSDateClear), 3);
    make(okButton_, tagOk, ResolveResourceString(cxSDateOK), 4);
    // The OK button is the default button.
    okButton_->SetDefault(true);
    timeEdit_ = new TcxTimeEdit(this);
    // The time edit wraps around, and each change reaches TimeChanged, which moves the clock.
    timeEdit_->GetTimeProperties()->SetCircular(true);
    timeEdit_->GetProperties()->OnChange = [this](TObject* sender) { TimeChanged(sender); };
    timeEdit_->SetTabOrder(0);
    clock_ = new TcxClock(this);
    clock_->SetTabStop(false);
}

void TcxCustomCalendar::AttachChildControls() {
    TcxControl::AttachChildControls();
    for (TControl* child : std::initializer_list<TControl*>{todayButton_, nowButton_, clearButton_, okButton_,
                                                            clock_, timeEdit_})
        child->SetParent(this);
    // The children are parented before the font change runs, because CalculateLayout measures and
    // places them.
    FontPropertyChanged();
}

void TcxCustomCalendar::CreateWnd() {
    TcxControl::CreateWnd();
    // CalculateLayout does nothing without a handle, so the layout is calculated again once the
    // window exists.
    CalculateLayout();
}

// ---- settings ----

void TcxCustomCalendar::SetArrowsForYear(bool value) {
    if (value == arrowsForYear_) return;
    arrowsForYear_ = value;
    CalculateLayout();
}

void TcxCustomCalendar::SetButtonSet(TDateButtons value) {
    if (value == buttonSet_) return;
    buttonSet_ = value;
    // PlaceButtons sets visibility again and also hides Now outside the date-time kind.
    clearButton_->SetVisible(value & DateButtonBit(btnClear));
    nowButton_->SetVisible(value & DateButtonBit(btnNow));
    todayButton_->SetVisible(value & DateButtonBit(btnToday));
    CalculateLayout();
}

void TcxCustomCalendar::SetFlatLook(bool value) {
    if (value == flatLook_) return;
    flatLook_ = value;
    CalculateLayout();
}

void TcxCustomCalendar::SetKind(TcxCalendarKind value) {
    if (value == kind_) return;
    kind_ = value;
    // Click and double-click styles are kept only in the date-time kind, where DblClick selects a
    // day and closes.
    if (kind_ == ckDateTime)
        ControlStyle |= csClickEvents | csDoubleClicks;
    else
        ControlStyle &= ~(csClickEvents | csDoubleClicks);
    CalculateLayout();
}

TcxTimeEditTimeFormat TcxCustomCalendar::GetTimeFormat() const { return timeEdit_->GetTimeProperties()->GetTimeFormat(); }

void TcxCustomCalendar::SetTimeFormat(TcxTimeEditTimeFormat value) {
    // The time format lives in the time edit; the calendar keeps no copy.
    if (value == GetTimeFormat()) return;
    timeEdit_->GetTimeProperties()->SetTimeFormat(value);
    CalculateLayout();
}

bool TcxCustomCalendar::GetUse24HourFormat() const { return timeEdit_->GetTimeProperties()->GetUse24HourFormat(); }

void TcxCustomCalendar::SetUse24HourFormat(bool value) {
    if (value == GetUse24HourFormat()) return;
    timeEdit_->GetTimeProperties()->SetUse24HourFormat(value);
    CalculateLayout();
}

void TcxCustomCalendar::SetWeekNumbers(bool value) {
    if (value == weekNumbers_) return;
    weekNumbers_ = value;
    CalculateLayout();
}

// ---- dates ----

bool TcxCustomCalendar::IsValidDate(TDateTime date) {
    // The bounds are computed once: 1 Jan 100 through the last millisecond of 31 Dec 9999.
    // NullDate is always invalid.
    static const TDateTime first = EncodeDate(100, 1, 1);
    static const TDateTime last = EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999);
    return date != NullDate && date >= first && date <= last;
}

TDateTime TcxCustomCalendar::GetLastDate() const { return LastDayOfMonthOf(true, shownMonthStart_); }

TDateTime TcxCustomCalendar::GetFirstVisibleDate() const {
    const int w = WeekdayFromWeekStart(shownMonthStart_);
    // w is the weekday counted from the week start; a month beginning on the first weekday shows
    // the whole previous week, so the first visible date is 7 days earlier.
    return w == 0 ? shownMonthStart_ - 7 : shownMonthStart_ - w;
}

TDateTime TcxCustomCalendar::GetLastVisibleDate() const {
    const int w = WeekdayFromWeekStart(shownMonthStart_);
    const TDateTime last = GetLastDate();
    const int days = DaysInMonth(shownMonthStart_);
    // The grid shows 42 days; e.g. a 30-day month with w = 2 ends at last + 10, which is start +
    // 39, and with w = 0 it ends at last + 5.
    const TDateTime result = last + 42 - days - w;
    return w == 0 ? result - 7 : result;
}

TDateTime TcxCustomCalendar::GetDateOfCell(int column, int row) const {
    const TDateTime f = shownMonthStart_;
    const int w = WeekdayFromWeekStart(f);
    // The date is counted from the week start of the month's first day; e.g. w = 3, row 1, column
    // 2 gives f + 6.
    TDateTime date = f - w + 7 * row + column;
    // A month starting on the first weekday still shows a full week of the one before.
    if (w == 0 && f > EarliestSupportedDate()) date -= 7;
    return date;
}

TRect TcxCustomCalendar::GetGridRect() const {
    TRect r = dayAreaRect_;
    r.Top += daysOfWeekHeight_;
    r.Left += weekNumberWidth_ + sideWidth_;
    r.Right -= sideWidth_;
    // The grid starts below the weekday header, right of the week numbers and side margin, and is
    // six rows tall.
    r.Bottom = r.Top + 6 * rowHeight_;
    return r;
}

TDateTime TcxCustomCalendar::GetDateAtPoint(TPoint p) const {
    const TRect grid = GetGridRect();
    // Null outside the client area or grid and before metrics exist; otherwise the cell comes from
    // integer division by the column and row sizes.
    if (!PtInRect(GetClientRect(), p) || !PtInRect(grid, p) || columnWidth_ <= 0 || rowHeight_ <= 0)
        return NullDate;
    const int column = (p.X - grid.Left) / columnWidth_, row = (p.Y - grid.Top) / rowHeight_;
    if (column > 6 || row > 5) return NullDate;
    return GetDateOfCell(column, row);
}

void TcxCustomCalendar::ShowMonthOf(TDateTime date) {
    // Invalid dates, invalidStepDate included, are ignored, and the same month causes no repaint.
    if (!IsValidDate(date)) return;
    const TDateTime first = FirstDayOfMonthOf(date);
    if (first == shownMonthStart_) return;
    shownMonthStart_ = first;
    Invalidate();
}

void TcxCustomCalendar::SelectDay(TDateTime date) { ChangeSelection(true, date); }

void TcxCustomCalendar::ChangeSelection(bool repaintAll, TDateTime date) {
    // The same date or an invalid one, NullDate included, changes nothing; repaintAll also brings
    // the date's month into view.
    if (date == selectedDate_ || !IsValidDate(date)) return;
    selectedDate_ = date;
    if (repaintAll && date != NullDate) ShowMonthOf(date);
    // A full repaint for repaintAll or the date-time kind; otherwise only the grid, and only with
    // a handle.
    if (repaintAll || kind_ == ckDateTime)
        Invalidate();
    else if (HandleAllocated())
        InvalidateArea(GetGridRect(), false);
}

void TcxCustomCalendar::StepMonthOrYear(int arrow) {
    uint16_t year = static_cast<uint16_t>(YearOf(shownMonthStart_));
    uint16_t month = static_cast<uint16_t>(MonthOf(shownMonthStart_));
    int y = year, m = month;
    // Arrow 0 moves back a month, 1 forward a month, 2 back a year, anything else forward a year,
    // matching the order of arrowRects_ in year mode.
    switch (arrow) {
    // January stepping back gives December of the year before; e.g. January 2024 becomes December
    // 2023.
    case 0: m == 1 ? (m = 12, --y) : --m; break;
    case 1: m == 12 ? (m = 1, ++y) : ++m; break;
    case 2: --y; break;
    default: ++y; break;
    }
    // Years outside 100..9999 map to invalidStepDate, so the shown month stays.
    ShowMonthOf(y < 100 || y > 9999 ? invalidStepDate : EncodeDate(y, m, 1));
}

// ---- metrics and layout ----

const TcxCustomLookAndFeelPainter* TcxCustomCalendar::ButtonsPainter() const {
    return todayButton_->GetLookAndFeelPainter();
}

bool TcxCustomCalendar::UsesOffice11() const {
    // Office11 and WinXP styles are told apart by the painter type of the Today button.
    return dynamic_cast<const TcxOffice11LookAndFeelPainter*>(ButtonsPainter()) != nullptr;
}

bool TcxCustomCalendar::UsesWinXP() const {
    return dynamic_cast<const TcxWinXPLookAndFeelPainter*>(ButtonsPainter()) != nullptr;
}

int TcxCustomCalendar::GetTimeAreaGap() const { return const_cast<TcxCustomCalendar*>(this)->GetFont()->GetSize() / 2; }

TPoint TcxCustomCalendar::GetTimeAreaOffset() const {
    const int d = MulDiv(const_cast<TcxCustomCalendar*>(this)->GetFont()->GetSize(), 3, 4);
    return TPoint{d, d};
}

bool TcxCustomCalendar::ButtonsShown() const {
    // A buttons region exists in the date-time kind, or when Today or Clear is requested; Now
    // alone does not add one in the date kind.
    return kind_ == ckDateTime || (buttonSet_ & (DateButtonBit(btnToday) | DateButtonBit(btnClear)));
}

TRect TcxCustomCalendar::FrameInset() const {
    // Only the date kind under Office11 gets an inset of 2 on the left, top and right.
    return kind_ == ckDate && UsesOffice11() ? Rect(2, 2, 2, 0) : Rect(0, 0, 0, 0);
}

void TcxCustomCalendar::CalculateLayout() {
    // Without a handle there is no canvas to measure with; CreateWnd calls this again.
    if (!HandleAllocated()) return;
    const bool dateTime = kind_ == ckDateTime;
    // Tab orders are reset on each layout, and tab stops exist only in the date-time kind; the
    // date kind keeps the Tab key for itself.
    todayButton_->SetTabOrder(1);
    nowButton_->SetTabOrder(2);
    clearButton_->SetTabOrder(3);
    okButton_->SetTabOrder(4);
    timeEdit_->SetTabOrder(0);
    for (TWinControl* c : std::initializer_list<TWinControl*>{todayButton_, nowButton_, clearButton_, okButton_,
                                                              timeEdit_})
        c->SetTabStop(dateTime);
    SetWantedKeys(dateTime ? (GetWantedKeys() & ~wkTabKey) : (GetWantedKeys() | wkTabKey));

    TcxCanvas* canvas = GetActiveCanvas();
    TFont small;
    small.Assign(GetFont());
    small.SetSize(MulDiv(GetFont()->GetSize(), 2, 3));
    canvas->AssignFont(&small);
    // The week-number column is measured as "99" in a font two thirds of the normal size.
    const int weekNumberColumn = canvas->MeasureTextWidth("99");
    canvas->AssignFont(GetFont());
    const int zeroWidth = canvas->MeasureTextWidth("0"), zeroHeight = canvas->MeasureTextHeight("0");
    // Metrics derive from the size of "0"; e.g. a 7 by 13 zero gives columns 21, sides 14 and rows
    // 15.
    columnWidth_ = 3 * zeroWidth;
    sideWidth_ = 2 * zeroWidth;
    rowHeight_ = zeroHeight + 2;
    headerHeight_ = zeroHeight + 5 - (kind_ == ckDate && UsesOffice11() ? 1 : 0);
    daysOfWeekHeight_ = rowHeight_ + 1;
    weekNumberWidth_ = weekNumbers_ ? weekNumberColumn + 5 : 0;

    // All buttons share one width: the widest caption among those shown in the current kind, plus
    // one column width.
    int widest = 0;
    auto consider = [&](TcxButton* button, bool shown) {
        if (shown) widest = std::max(widest, canvas->MeasureTextWidth(button->GetCaption()));
    };
    consider(todayButton_, buttonSet_ & DateButtonBit(btnToday));
    consider(nowButton_, dateTime && (buttonSet_ & DateButtonBit(btnNow)));
    consider(clearButton_, buttonSet_ & DateButtonBit(btnClear));
    consider(okButton_, dateTime);
    buttonWidth_ = widest + columnWidth_;

    const int fontSize = GetFont()->GetSize();
    const int wgHeight = canvas->MeasureTextHeight("Wg");
    buttonsOffset_ = fontSize / 2;
    buttonsHeight_ = MulDiv(wgHeight, 20, 13) + 1;
    if (dateTime) {
        const int b = MulDiv(fontSize, 5, 4);
        // E.g. font size 9 gives b = 11, which is odd, so the region is 11 + 1 + 1 +
        // buttonsHeight_.
        buttonsRegionHeight_ = b + 1 + (b % 2 ? 1 : 0) + buttonsHeight_;
    } else {
        buttonsRegionHeight_ = MulDiv(fontSize, 3, 4) + MulDiv(wgHeight, 20, 13) + buttonsOffset_;
    }
    Variant zero(0.0);
    TSize editSize{};
    // The time edit is measured for a zero value in its current style, plus one zero width.
    timeEdit_->GetProperties()->MeasureEditorSize(canvas, timeEdit_->GetEffectiveStyle(), false, zero, editSize,
                                                  TcxEditSizeProperties{});
    timeEditWidth_ = editSize.cx + zeroWidth;
    // Sizing comes first because it sets dateRegionWidth_ and clockSize_, which CalculateRegions
    // and PlaceButtons use.
    UpdateSize();
    CalculateRegions();
    Invalidate();
}

TSize TcxCustomCalendar::GetDefaultSize() {
    const TRect inset = FrameInset();
    int height = daysOfWeekHeight_ + 6 * rowHeight_ + headerHeight_ + 1;
    if (ButtonsShown()) height += buttonsRegionHeight_;
    const TPoint offset = GetTimeAreaOffset();
    if (kind_ == ckDateTime)
        height += offset.Y + headerHeight_ + GetTimeAreaGap();
    else
        height += 1;
    height += inset.Top;
    dateRegionWidth_ = weekNumberWidth_ + 2 * sideWidth_ + 7 * columnWidth_;
    int width = dateRegionWidth_;
    if (kind_ == ckDateTime) {
        const int g = (buttonsRegionHeight_ - buttonsHeight_ - 1) / 2;
        // The clock takes the height left after header, offset, buttons region, time edit and
        // three gaps; this can be negative, and PlaceButtons clamps it to zero.
        clockSize_ = height - (headerHeight_ + offset.Y + buttonsRegionHeight_ + timeEdit_->GetHeight() + 3 * g);
        const int timeAreaWidth = 2 * g + std::max(clockSize_, timeEditWidth_);
        // The width adds offsets on both sides, one spacer column, and a time area wide enough for
        // the clock or the edit.
        width = 2 * offset.X + dateRegionWidth_ + columnWidth_ + timeAreaWidth;
    }
    return TSize{width, height};
}

bool TcxCustomCalendar::CanResize(int& newWidth, int& newHeight) {
    // Once metrics exist, every resize request is replaced by the default size.
    if (columnWidth_ > 0) {
        const TSize size = GetDefaultSize();
        newWidth = size.cx;
        newHeight = size.cy;
    }
    return TcxControl::CanResize(newWidth, newHeight);
}

void TcxCustomCalendar::UpdateSize() {
    const TSize size = GetDefaultSize();
    SetBounds(GetLeft(), GetTop(), size.cx, size.cy);
    PlaceButtons();
}

void TcxCustomCalendar::CalculateRegions() {
    const bool dateTime = kind_ == ckDateTime;
    // The inner inset is 1, except 0 for a flat date-kind calendar.
    const int i = dateTime ? 1 : (flatLook_ ? 0 : 1);
    const TRect r = FrameInset();
    dateTimeCaptionRect_ = TRect{};
    if (dateTime) {
        dateTimeCaptionRect_ = Rect(0, 0, GetWidth(), headerHeight_);
        if (UsesOffice11()) {
            dateTimeCaptionRect_.Left += 2;
            dateTimeCaptionRect_.Top += 2;
            dateTimeCaptionRect_.Right -= 2;
        }
    }
    // The month arrows are one column wide at the two ends of the header.
    const TRect left = Rect(i + r.Left, i + r.Top, i + r.Left + columnWidth_ - 2, headerHeight_ + r.Top - 1);
    const TRect right = Rect(dateRegionWidth_ - columnWidth_ - i - r.Right + 2, i + r.Top, dateRegionWidth_ - i - r.Right,
                             r.Top + headerHeight_ - 1);
    yearTextRect_ = TRect{};
    if (!arrowsForYear_) {
        arrowCountLessOne_ = 1;
        arrowRects_[0] = left;
        arrowRects_[1] = right;
        monthTextRect_ = Rect(left.Right, r.Top, right.Left, r.Top + headerHeight_);
    } else {
        arrowCountLessOne_ = 3;
        TcxCanvas* canvas = GetActiveCanvas();
        canvas->AssignFont(GetFont());
        int m = 0;
        // In year mode the month text fits the longest month name and the year fits "9999";
        // leftover width is shared in the ratio m to y, which places the month-forward arrow after
        // the month text and the year-back arrow beside it.
        for (const std::string& name : FormatSettings().LongMonthNames) m = std::max(m, canvas->MeasureTextWidth(name));
        const int y = canvas->MeasureTextWidth("9999");
        const int free = dateRegionWidth_ - 2 * i - r.Left - r.Right - m - y - 4 * columnWidth_ + 8;
        const int x = m + (m + y > 0 ? m * free / (m + y) : 0) + left.Right;
        arrowRects_[0] = left;
        arrowRects_[1] = Rect(x, left.Top, x + columnWidth_ - 2, left.Bottom);
        arrowRects_[2] = arrowRects_[1];
        OffsetRect(arrowRects_[2], columnWidth_ - 2, 0);
        arrowRects_[3] = right;
        monthTextRect_ = Rect(left.Right, r.Top, arrowRects_[1].Left, r.Top + headerHeight_);
        yearTextRect_ = Rect(arrowRects_[2].Right, r.Top, right.Left, r.Top + headerHeight_);
    }
    headerRect_ = Rect(0, monthTextRect_.Top, dateRegionWidth_, monthTextRect_.Bottom);
    dayAreaRect_ = Rect(0, monthTextRect_.Bottom + 1, dateRegionWidth_,
                        monthTextRect_.Bottom + 1 + daysOfWeekHeight_ + 6 * rowHeight_ + 1);
    if (dateTime) {
        const TPoint offset = GetTimeAreaOffset();
        const int dx = offset.X, dy = offset.Y + dateTimeCaptionRect_.Bottom;
        // In the date-time kind every header and day rectangle shifts by the time area offset and
        // below the caption, for both painting and hit tests.
        for (TRect& arrow : arrowRects_) OffsetRect(arrow, dx, dy);
        for (TRect* rect : {&dayAreaRect_, &headerRect_, &monthTextRect_, &yearTextRect_}) OffsetRect(*rect, dx, dy);
    }
}

void TcxCustomCalendar::PlaceButtons() {
    if (!HandleAllocated()) return;
    const bool dateTime = kind_ == ckDateTime;
    clearButton_->SetVisible(buttonSet_ & DateButtonBit(btnClear));
    nowButton_->SetVisible(dateTime && (buttonSet_ & DateButtonBit(btnNow)));
    okButton_->SetVisible(dateTime);
    todayButton_->SetVisible(buttonSet_ & DateButtonBit(btnToday));
    clock_->SetVisible(dateTime);
    timeEdit_->SetVisible(dateTime);
    const int height = GetClientHeight(), width = GetClientWidth();
    if (!dateTime) {
        const int top = height + buttonsOffset_ - buttonsRegionHeight_;
        const int c = clearButton_->GetVisible() ? 1 : 0, t = todayButton_->GetVisible() ? 1 : 0;
        // With Today and Clear both shown the three gaps are equal; e.g. width 200 and buttons 50
        // put Today at 33 and Clear at 117, and a single button is centred.
        const int todayLeft = (dateRegionWidth_ - buttonWidth_ - buttonWidth_ * c) / (2 + c);
        const int clearLeft = dateRegionWidth_ - buttonWidth_ - (dateRegionWidth_ - t * buttonWidth_ - buttonWidth_) / (2 + t);
        todayButton_->SetBounds(todayLeft, top, buttonWidth_ + 1, buttonsHeight_);
        clearButton_->SetBounds(clearLeft, top, buttonWidth_ + 1, buttonsHeight_);
        return;
    }
    const int a = MulDiv(GetFont()->GetSize(), 5, 4);
    const int g = (buttonsRegionHeight_ - buttonsHeight_ - 1) / 2;
    const int top = height + g - buttonsRegionHeight_ + 1;
    // Visible buttons are packed: the last always sits at the right edge, a pair both sit at the
    // right, and longer rows start from the left.
    std::vector<TcxButton*> shown;
    for (TcxButton* button : {todayButton_, nowButton_, clearButton_, okButton_})
        if (button->GetVisible()) shown.push_back(button);
    const int lastLeft = width - a - buttonWidth_ - 1;
    for (size_t k = 0; k < shown.size(); ++k) {
        int left;
        if (k + 1 == shown.size())
            left = lastLeft;
        else if (shown.size() == 2)
            left = lastLeft - a - buttonWidth_ - 1;
        else
            left = a + static_cast<int>(k) * (a + buttonWidth_ + 1);
        shown[k]->SetBounds(left, top, buttonWidth_, buttonsHeight_);
    }
    const TPoint offset = GetTimeAreaOffset();
    const int editTop = height - buttonsRegionHeight_ - timeEdit_->GetHeight() - g;
    // The time edit sits below the clock, centred in the clock's column.
    const int editLeft = width + (clockSize_ + 2 * g - timeEditWidth_) / 2 - offset.X - clockSize_ - 2 * g;
    timeEdit_->SetBounds(editLeft, editTop, timeEditWidth_, timeEdit_->GetHeight());
    timeEdit_->SetSelection(0, 0);
    // A negative clock size is drawn as zero.
    clock_->SetBounds(width - offset.X - g - clockSize_, offset.Y + headerHeight_ + g, std::max(clockSize_, 0),
                      std::max(clockSize_, 0));
}

void TcxCustomCalendar::FontPropertyChanged() {
    TcxControl::FontPropertyChanged();
    CalculateLayout();
}

bool TcxCustomCalendar::WantsEraseBackground() const {
    // Background erasing happens only with native style and an active theme.
    return todayButton_->GetLookAndFeel()->GetNativeStyle() && ThemeIsActive();
}

// ---- buttons and time ----

void TcxCustomCalendar::ButtonClick(TObject* sender) {
    auto* button = static_cast<TComponent*>(sender);
    TDateTime date = NullDate;
    // Clear gives null, Now the current moment, Today today with the clock's time, and OK the
    // selected day with the clock's time.
    switch (button->GetTag()) {
    case tagClear: date = NullDate; break;
    case tagNow: date = Now(); break;
    case tagToday: date = Date() + SignedTime(Date(), clock_->GetTime()); break;
    default: date = selectedDate_ + SignedTime(selectedDate_, clock_->GetTime()); break;
    }
    // The clock keeps only the magnitude of the fraction; e.g. -2.25 gives 0.25.
    clock_->SetTime(std::fabs(date - std::trunc(date)));
    timeEdit_->SetTime(clock_->GetTime());
    if (date == NullDate) {
        // Clear selects no day: the null date is no valid date for SelectDay.
        selectedDate_ = NullDate;
        Invalidate();
    } else {
        SelectDay(date);
    }
    // The change handler may free the calendar, so the popup is hidden only while the weak link
    // still holds.
    TWeakLink<TcxCustomCalendar> self(this);
    DoDateTimeChanged();
    if (self) HidePopup(this, crEnter);
}

void TcxCustomCalendar::TimeChanged(TObject*) {
    clock_->SetTime(timeEdit_->GetTime());
    // Only the caption strip repaints after a time change, inset by one pixel unless the look is
    // flat.
    TRect caption = Rect(0, 0, GetWidth(), headerHeight_ - 1);
    if (!flatLook_) InflateRect(caption, -1, -1);
    if (HandleAllocated()) InvalidateArea(caption, false);
}

void TcxCustomCalendar::DoDateTimeChanged() {
    if (OnDateTimeChanged) OnDateTimeChanged(this);
}

void TcxCustomCalendar::HidePopup(TObject*, TcxEditCloseUpReason) {
    // Stops both timers and closes the month list; TcxPopupCalendar adds its own notification
    // after this.
    arrowTimer_->SetEnabled(false);
    if (monthList_->GetScrollTimer()) monthList_->GetScrollTimer()->SetEnabled(false);
    if (monthList_->GetVisible()) monthList_->ClosePopup();
}

// ---- keys ----

void TcxCustomCalendar::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Keys move from the selection, or from today when nothing is selected.
    const TDateTime current = selectedDate_ == NullDate ? Date() : selectedDate_;
    const TShiftState modifiers = shift & (ssShift | ssAlt | ssCtrl);
    int year, month, day;
    DecodeDate(current, year, month, day);
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
        int y = year, m = month + (key == VK_NEXT ? 1 : -1);
        if (m < 1) m = 12, --y;
        if (m > 12) m = 1, ++y;
        // Page keys keep the time of day and clamp the day into the target month; steps outside
        // years 100..9999 are ignored.
        if (y >= 100 && y <= 9999) SelectDay(EncodeDate(y, m, ClampDayOfMonth(y, m, day)) + (current - std::trunc(current)));
        break;
    }
    case VK_END:
        // Ctrl+End goes to the last day of the month; plain End goes to the last day of the week;
        // Home mirrors this.
        SelectDay(modifiers == ssCtrl ? LastDayOfMonthOf(true, current) : current + 6 - WeekdayFromWeekStart(current));
        break;
    case VK_HOME:
        SelectDay(modifiers == ssCtrl ? FirstDayOfMonthOf(current) : current - WeekdayFromWeekStart(current));
        break;
    case VK_LEFT: SelectDay(current - 1); break;
    case VK_RIGHT: SelectDay(current + 1); break;
    case VK_UP:
        // Alt+Up and Alt+Down leave the selection alone, so the popup can toggle.
        if (modifiers != ssAlt) SelectDay(current - 7);
        break;
    case VK_DOWN:
        if (modifiers != ssAlt) SelectDay(current + 7);
        break;
    default: break;
    }
    TcxControl::KeyDown(key, shift);
}

// ---- mouse ----

int TcxCustomCalendar::ArrowAt(TPoint p) const {
    // Only the arrows in use are checked: 2 normally, 4 in year mode.
    for (int i = 0; i <= arrowCountLessOne_; ++i)
        if (PtInRect(arrowRects_[i], p)) return i;
    return -1;
}

void TcxCustomCalendar::ArrowTimerTick(TObject*) {
    TPoint p{};
    GetCursorPos(p);
    const int arrow = ArrowAt(ScreenToClient(p));
    // Each tick steps only while the pointer is still over an arrow, so moving off pauses stepping
    // without stopping the timer.
    if (arrow >= 0) StepMonthOrYear(arrow);
}

void TcxCustomCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    UpdateHotTrack();
    const TPoint p{x, y};
    const TDateTime day = GetDateAtPoint(p);
    // A day is selected without a full repaint; an arrow steps at once and starts the repeat
    // timer; the month text opens the month list.
    if (day != NullDate) {
        ChangeSelection(false, day);
        return;
    }
    const int arrow = ArrowAt(p);
    if (arrow >= 0) {
        StepMonthOrYear(arrow);
        arrowTimer_->SetEnabled(true);
        return;
    }
    if (PtInRect(monthTextRect_, p)) monthList_->Popup(this);
}

void TcxCustomCalendar::MouseMove(TShiftState shift, int x, int y) {
    TcxControl::MouseMove(shift, x, y);
    UpdateHotTrack();
    if (HandleAllocated()) StartMouseTracking(this, GetClientRect(), this);
    // Dragging with the left button selects the day under the pointer, except while the arrow
    // timer runs.
    if (!arrowTimer_->GetEnabled() && (shift & ssLeft)) {
        const TDateTime day = GetDateAtPoint(TPoint{x, y});
        if (day != NullDate) ChangeSelection(false, day);
    }
}

void TcxCustomCalendar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TcxControl::MouseUp(button, shift, x, y);
    UpdateHotTrack();
    // A release ending an arrow press only stops the timer, with no selection and no close.
    if (arrowTimer_->GetEnabled()) {
        arrowTimer_->SetEnabled(false);
        return;
    }
    if (button != mbLeft) return;
    const TPoint p{x, y};
    if (kind_ == ckDate) {
        // In the date kind a release anywhere in the client area except the month and year texts
        // closes the popup; the date is posted only when the release was on a day.
        if (PtInRect(GetClientRect(), p) && !PtInRect(monthTextRect_, p) && !PtInRect(yearTextRect_, p)) {
            const bool onDay = GetDateAtPoint(p) != NullDate;
            TWeakLink<TcxCustomCalendar> self(this);
            HidePopup(this, crEnter);
            if (self && onDay) DoDateTimeChanged();
        }
    } else if (selectedDate_ != NullDate) {
        // In the date-time kind a release brings the view back to the selected day's month.
        ShowMonthOf(selectedDate_);
    }
}

void TcxCustomCalendar::DblClick() {
    TcxControl::DblClick();
    if (kind_ != ckDateTime) return;
    TPoint p{};
    GetCursorPos(p);
    const TDateTime day = GetDateAtPoint(ScreenToClient(p));
    if (day == NullDate) return;
    SelectDay(day);
    TWeakLink<TcxCustomCalendar> self(this);
    HidePopup(this, crEnter);
    // The double-click may free the calendar through HidePopup, so the weak link guards the
    // notification.
    if (self) DoDateTimeChanged();
}

bool TcxCustomCalendar::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (monthList_->GetVisible()) return false;
    const TPoint p = ScreenToClient(mousePos);
    const bool overMonth = PtInRect(monthTextRect_, p), overYear = PtInRect(yearTextRect_, p);
    if (!overMonth && !overYear) return false;
    // Over the month the wheel steps months, over the year it steps years; a negative delta moves
    // forward, e.g. wheel down over the year gives arrow 3, the next year.
    StepMonthOrYear((overYear ? 2 : 0) + (wheelDelta < 0 ? 1 : 0));
    return true;
}

// ---- hot tracking ----

void TcxCustomCalendar::SetHotRegion(TcxCalendarHotRegion region) {
    if (region == hotRegion_) return;
    auto rectOf = [this](TcxCalendarHotRegion r) { return r == chrMonth ? monthTextRect_ : yearTextRect_; };
    if (HandleAllocated()) {
        // Both the old and the new hot rectangle repaint.
        if (hotRegion_ != chrNone) InvalidateArea(rectOf(hotRegion_), false);
        if (region != chrNone) InvalidateArea(rectOf(region), false);
    }
    // Over the month and year texts, which open the month list or step with the wheel, the pointer
    // shows a hand; leaving them brings back the cursor the screen had.
    if (Screen) {
        if (hotRegion_ == chrNone) {
            previousCursor_ = Screen->GetCursor();
            Screen->SetCursor(crHandPoint);
        } else if (region == chrNone) {
            Screen->SetCursor(previousCursor_);
        }
    }
    hotRegion_ = region;
}

void TcxCustomCalendar::UpdateHotTrack() {
    TcxCalendarHotRegion region = chrNone;
    // Tracking is hot only with a handle, the month list closed and no mouse capture.
    if (HandleAllocated() && !monthList_->GetVisible() && GetCapture() == 0) {
        TPoint p{};
        GetCursorPos(p);
        p = ScreenToClient(p);
        if (PtInRect(monthTextRect_, p))
            region = chrMonth;
        else if (PtInRect(yearTextRect_, p))
            region = chrYear;
    }
    SetHotRegion(region);
}

void TcxCustomCalendar::MouseEntered(TControl* control) {
    TcxControl::MouseEntered(control);
    UpdateHotTrack();
    if (HandleAllocated()) StartMouseTracking(this, GetClientRect(), this);
}

void TcxCustomCalendar::MouseExited(TControl* control) {
    TcxControl::MouseExited(control);
    UpdateHotTrack();
    StopMouseTracking(this);
}

// When the pointer leaves the client area, the hot region is cleared.
void TcxCustomCalendar::MouseTrackingLeft() { SetHotRegion(chrNone); }

// ---- the popup calendar ----

void TcxPopupCalendar::HidePopup(TObject* sender, TcxEditCloseUpReason reason) {
    TcxCustomCalendar::HidePopup(sender, reason);
    // After the base cleanup, OnHidePopup passes the close reason on.
    if (OnHidePopup) OnHidePopup(sender, reason);
}

void TcxPopupCalendar::UpdateHotTrack() {
    // While the edit is not dropped down there is no hot tracking, and any leftover hot region is
    // cleared.
    if (Edit && !Edit->GetDroppedDown()) {
        if (GetHotRegion() != chrNone) TcxCustomCalendar::MouseTrackingLeft();
        return;
    }
    TcxCustomCalendar::UpdateHotTrack();
}

void TcxPopupCalendar::KeyDown(std::uint16_t& key, TShiftState shift) {
    HandleKey(key, shift);
    // Every key is handled by HandleKey and then zeroed so it goes no further.
    key = 0;
}

void TcxPopupCalendar::HandleKey(std::uint16_t key, TShiftState shift) {
    // The base class gets a copy, so the switch below still sees the original key.
    std::uint16_t own = key;
    TcxCustomCalendar::KeyDown(own, shift);
    TWeakLink<TcxPopupCalendar> self(this);
    const TShiftState modifiers = shift & (ssShift | ssAlt | ssCtrl);
    switch (key) {
    case VK_TAB:
        // In the date kind, Tab may post the value first and then hands the key to the edit,
        // provided the calendar and the edit still exist.
        if (GetKind() == ckDate && Edit) {
            if (Edit->GetDateProperties()->PostPopupValueOnTab) DoDateTimeChanged();
            if (self && Edit) Edit->HandleCalendarTab(shift);
        }
        break;
    case VK_RETURN:
        if (!GetMonthList()->GetVisible()) {
            HidePopup(this, crEnter);
            if (self) DoDateTimeChanged();
        }
        break;
    case VK_ESCAPE:
        // Escape closes only the month list while it shows months; otherwise it cancels the popup.
        if (!GetMonthList()->GetVisible() || GetMonthList()->ShowsYears())
            HidePopup(this, crCancel);
        else
            GetMonthList()->ClosePopup();
        break;
    case VK_UP:
    case VK_DOWN:
        // Alt+Up, Alt+Down and F4 without Alt toggle the popup closed.
        if (modifiers == ssAlt) HidePopup(this, crToggle);
        break;
    case VK_F4:
        if (!(shift & ssAlt)) HidePopup(this, crToggle);
        break;
    default: break;
    }
}

void TcxPopupCalendar::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomCalendar::MouseMove(shift, x, y);
    // Dragging outside the client area restores the edit's date, undoing the drag selection.
    if ((shift & ssLeft) && !PtInRect(GetClientRect(), TPoint{x, y}) && Edit) {
        SetSelectedDate(Edit->GetDate());
        if (HandleAllocated()) InvalidateArea(GetGridRect(), false);
    }
}

} // namespace zorvy
