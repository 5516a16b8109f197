// The spin, time and date editor photos and the calendar photos.
#include "DateTimeSheets.h"
#include "GallerySheet.h"

#include "controls/editors/date/Calendar.h"
#include "controls/editors/date/DateEdit.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/editors/spin/SpinEdit.h"
#include "controls/editors/spin/SpinEditViewInfo.h"
#include "controls/editors/time/TimeEdit.h"
#include "controls/foundation/locale/FormatController.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/classlib/Forms.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/VirtualKeys.h"

#include <memory>

namespace zorvy::gallery {

namespace {

// Every editor is 21 pixels high, created with the form as owner and parent, and takes the given
// look kind with native style off, so the columns of a photo differ by kind.
template <typename T> T* AddEditor(TForm* form, int left, int top, int width, TcxLookAndFeelKind kind) {
    auto* edit = new T(form);
    edit->SetParent(form);
    edit->SetBounds(left, top, width, 21);
    edit->GetStyle()->GetLookAndFeel()->SetKind(kind);
    edit->GetStyle()->GetLookAndFeel()->SetNativeStyle(false);
    return edit;
}

// Four columns, one per look kind, each hold eight editors in rows 28 pixels apart. Column 3
// starts at 10 + 3 × 137 = 421 and ends at 548, and the last row spans 206 to 227, so both fit
// inside the 560 × 236 form.
std::string EditorsPhoto(THeadlessDisplay& display, const std::string& folder) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 560, 236);
    form->Show();
    const TcxLookAndFeelKind kinds[] = {lfStandard, lfFlat, lfUltraFlat, lfOffice11};
    for (int column = 0; column < 4; ++column) {
        const int left = 10 + column * 137;
        const TcxLookAndFeelKind kind = kinds[column];
        auto* vertical = AddEditor<TcxSpinEdit>(form, left, 10, 127, kind);
        vertical->GetSpinProperties()->SetValueType(vtInt);
        vertical->SetEditValue(Variant(42));
        auto* right = AddEditor<TcxSpinEdit>(form, left, 38, 127, kind);
        right->GetSpinProperties()->GetSpinButtons()->SetPosition(sbpHorzRight);
        right->SetEditValue(Variant(3.5));
        auto* leftRight = AddEditor<TcxSpinEdit>(form, left, 66, 127, kind);
        leftRight->GetSpinProperties()->GetSpinButtons()->SetPosition(sbpHorzLeftRight);
        leftRight->GetSpinProperties()->GetSpinButtons()->SetShowFastButtons(true);
        leftRight->SetEditValue(Variant(-7));
        auto* fast = AddEditor<TcxSpinEdit>(form, left, 94, 127, kind);
        fast->GetSpinProperties()->GetSpinButtons()->SetShowFastButtons(true);
        fast->SetEditValue(Variant(100));
        // Only column 1, the flat kind, shows the fast-button editor disabled; the other columns
        // keep it enabled.
        fast->SetEnabled(column != 1);
        auto* time24 = AddEditor<TcxTimeEdit>(form, left, 122, 127, kind);
        time24->SetEditValue(Variant::FromDate(EncodeTime(20, 0, 0, 0)));
        auto* time12 = AddEditor<TcxTimeEdit>(form, left, 150, 127, kind);
        time12->GetTimeProperties()->SetUse24HourFormat(false);
        time12->GetTimeProperties()->SetTimeFormat(tfHourMin);
        // This shows eight thirty in the 12-hour, hours-and-minutes format, beside the 20:00 of
        // the 24-hour editor above it.
        time12->SetEditValue(Variant::FromDate(EncodeTime(8, 30, 0, 0)));
        auto* date = AddEditor<TcxDateEdit>(form, left, 178, 127, kind);
        date->SetEditValue(Variant::FromDate(EncodeDate(2024, 2, 29)));
        auto* dateTime = AddEditor<TcxDateEdit>(form, left, 206, 127, kind);
        dateTime->GetDateProperties()->SetKind(ckDateTime);
        // A date-time value is the date plus the time fraction, here 31 December 2024 at 20:00.
        dateTime->SetEditValue(Variant::FromDate(EncodeDate(2024, 12, 31) + EncodeTime(20, 0, 0, 0)));
    }
    // Pending messages are handled before the capture so that the editors have been laid out and
    // drawn.
    Application->ProcessMessages();
    const std::string path = folder + "/editors-spin-time-date.png";
    display.SavePng(form->GetHandle(), path);
    // Deleting the form takes the editors created on it with it.
    delete form;
    Application->ProcessMessages();
    return path;
}

// The spin buttons alone in every look and layout, every button in the state of its column (the
// frames neighbouring buttons share show side by side).
std::string SpinButtonSheet(const std::string& folder) {
    // Each look pairs a look-and-feel kind with the button and border style drawn with it.
    // Hot-flat shares the flat kind but has its own button style and a single border.
    struct TLook {
        const char* Name;
        TcxLookAndFeelKind Kind;
        TcxEditButtonStyle ButtonStyle;
        TcxEditBorderStyle BorderStyle;
    } looks[] = {{"3D", lfStandard, bts3D, TcxEditBorderStyle::ebs3D},
                 {"flat", lfFlat, btsFlat, TcxEditBorderStyle::ebsFlat},
                 {"hot-flat", lfFlat, btsHotFlat, TcxEditBorderStyle::ebsSingle},
                 {"ultra-flat", lfUltraFlat, btsUltraFlat, TcxEditBorderStyle::ebsUltraFlat},
                 {"Office 11", lfOffice11, btsOffice11, TcxEditBorderStyle::ebsOffice11}};
    const struct {
        const char* Name;
        TcxSpinEditButtonsPosition Position;
        bool Fast;
    } layouts[] = {{"stacked", sbpVert, false},       {"stacked, fast", sbpVert, true},
                   {"right", sbpHorzRight, false},    {"right, fast", sbpHorzRight, true},
                   {"left-right", sbpHorzLeftRight, false}, {"left-right, fast", sbpHorzLeftRight, true}};
    const TcxEditButtonState states[] = {ebsNormal, ebsHot, ebsPressed, ebsDisabled};
    // There is one column per state beside the label column. The 5 looks × 6 layouts make 30 rows
    // of 30 pixels, so the height 60 + 30 × 30 = 960 leaves 60 pixels beyond the rows.
    TGallerySheet sheet("微调按钮 Spin buttons", {"normal 常态", "hot 热点", "pressed 按下", "disabled 禁用"},
                        TGallerySheet::LabelWidth + 4 * TGallerySheet::CellWidth, 60 + 30 * 30);
    for (const TLook& look : looks)
        for (const auto& layout : layouts) {
            std::vector<TCellPainter> cells;
            for (TcxEditButtonState state : states)
                cells.push_back([&look, &layout, state](TcxCanvas* canvas, const TRect& cell) {
                    // Properties and style are made fresh for each cell with no owner, so no
                    // setting of one cell reaches another.
                    TcxSpinEditProperties properties(nullptr);
                    properties.GetSpinButtons()->SetPosition(layout.Position);
                    properties.GetSpinButtons()->SetShowFastButtons(layout.Fast);
                    TcxEditStyle style(nullptr);
                    style.GetLookAndFeel()->SetNativeStyle(false);
                    style.GetLookAndFeel()->SetKind(look.Kind);
                    style.SetButtonStyle(look.ButtonStyle);
                    style.SetEditBorderStyle(look.BorderStyle);
                    std::unique_ptr<TcxCustomEditViewData> viewData(properties.MakeViewData(&style, false));
                    std::unique_ptr<TcxCustomEditViewInfo> vi(properties.CreateViewInfo());
                    // The buttons are laid out in a strip 22 pixels high at the top of the cell,
                    // spanning the cell's full width.
                    const TRect r = Rect(cell.Left, cell.Top, cell.Right, cell.Top + 22);
                    viewData->FillViewInfo(canvas, r, Point(-1, -1), 0, 0, vi.get(), false);
                    // Every button of the cell, the fast ones included, gets the column's state
                    // just before it is painted, whatever state the layout step left on it.
                    for (int b = 0; b < vi->ButtonCount(); ++b) {
                        vi->Button(b)->State = state;
                        vi->PaintButton(canvas, b);
                    }
                });
            sheet.AddRow(std::string(look.Name) + ", " + layout.Name, cells, 30);
        }
    const std::string path = folder + "/editors-spin-buttons.png";
    sheet.Save(path);
    return path;
}

std::vector<std::string> CalendarPhotos(THeadlessDisplay& display, const std::string& folder) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 520, 260);
    form->SetColor(clBtnFace);
    form->Show();
    auto* date = new TcxCustomCalendar(form);
    date->SetParent(form);
    date->SetLeft(10);
    date->SetTop(10);
    date->SetWeekNumbers(true);
    date->SelectDay(EncodeDate(2024, 2, 29));
    auto* dateTime = new TcxCustomCalendar(form);
    dateTime->SetParent(form);
    // The second calendar sits 12 pixels right of the first one's right edge, whatever width the
    // first one took.
    dateTime->SetLeft(date->GetLeft() + date->GetWidth() + 12);
    dateTime->SetTop(10);
    dateTime->SetKind(ckDateTime);
    // Only the Clear and Now buttons are shown, combined as bits of the button set.
    dateTime->SetButtonSet(DateButtonBit(btnClear) | DateButtonBit(btnNow));
    dateTime->SelectDay(EncodeDate(2024, 12, 31));
    dateTime->GetTimeEdit()->SetTime(EncodeTime(20, 0, 0, 0));
    Application->ProcessMessages();
    std::vector<std::string> paths;
    paths.push_back(folder + "/editors-calendar.png");
    display.SavePng(form->GetHandle(), paths.back());
    // The month list dropped from the month name, the pointer on the third month below.
    const TRect month = date->GetMonthTextRect();
    const HWND handle = date->GetHandle();
    // The press lands at the middle of the month text rectangle; for a rectangle from (40, 4) to
    // (120, 20), that is (80, 12).
    display.PressMouse(handle, (month.Left + month.Right) / 2, (month.Top + month.Bottom) / 2);
    Application->ProcessMessages();
    TcxMonthListBox* list = date->GetMonthList();
    // The month list is photographed only when the press opened it, so the result holds one or two
    // paths.
    if (list->GetVisible()) {
        list->SetSelectedIndex(5);
        Application->ProcessMessages();
        paths.push_back(folder + "/editors-calendar-month-list.png");
        display.SavePng(list->GetHandle(), paths.back());
        list->ClosePopup();
    }
    // The press is released whether or not the list opened, so every press has its release before
    // the form goes.
    display.ReleaseMouse(handle, 0, 0);
    delete form;
    Application->ProcessMessages();
    return paths;
}

} // namespace

// The units are initialized before the photos and finalized after them in reverse order. The paths
// come back as the editors photo, then the spin button sheet, then the calendar photos.
std::vector<std::string> DrawDateTimePhotos(THeadlessDisplay& display, const std::string& folder) {
    InitializeForms();
    InitializeEditUnit();
    InitializeSpinEditUnit();
    InitializeTimeEditUnit();
    InitializeDateEditUnit();
    std::vector<std::string> paths = {EditorsPhoto(display, folder), SpinButtonSheet(folder)};
    for (const std::string& path : CalendarPhotos(display, folder)) paths.push_back(path);
    FinalizeDateEditUnit();
    FinalizeTimeEditUnit();
    FinalizeSpinEditUnit();
    FinalizeEditUnit();
    FinalizeForms();
    return paths;
}

} // namespace zorvy::gallery
