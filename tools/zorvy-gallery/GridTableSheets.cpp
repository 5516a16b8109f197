// A photo of table views laid out one row per record in each look-and-feel: the filter box with one
// condition, a selected and a focused row, a group row with its expand button, the navigator strip,
// and an empty view with its no-data text.
#include "GridSheets.h"

#include "controls/grid/control/GridLevel.h"
#include "controls/grid/table/input/TableController.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/controls/grid/table/RowsView.h"

namespace zorvy::gallery {

using test::TTestRowsView;

namespace {

// Builds one grid at `bounds` and fills it with `rows` records of four text columns. Creating its
// view from the test class gives the caller the test view's own filter box, selection and
// controller calls.
TTestRowsView* AddTableGrid(TForm* form, TcxLookAndFeelKind kind, const TRect& bounds, int rows) {
    auto* grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    grid->GetLookAndFeel()->SetKind(kind);
    // Native style is switched off right after the kind is set, so that each grid draws in the
    // kind passed in.
    grid->GetLookAndFeel()->SetNativeStyle(false);
    auto* view = static_cast<TTestRowsView*>(
        TcxControlChildComponent::CreateForControl(TTestRowsView::StaticClass(), grid, true));
    auto* level = new TcxGridLevel(grid->GetOwner());
    grid->GetRootLevel()->Add(level);
    level->SetGridView(view);
    const char* captions[] = {"期号", "红球", "蓝球", "和值"};
    for (int c = 0; c < 4; ++c) view->AddColumn(captions[c], c == 1 ? 110 : 55);
    view->GetOptionsView()->SetNavigator(true);
    view->GetOptionsView()->SetNavigatorOffset(20);
    TcxCustomDataController* data = view->GetDataController();
    data->BeginUpdate();
    // With `rows` at 0 the loop below never runs, and the view is left with no records at all.
    data->SetRecordCount(rows);
    for (int r = 0; r < rows; ++r) {
        data->SetValue(r, 0, Variant(std::to_string(2026120 + r)));
        data->SetValue(r, 1, Variant(std::string("03 11 17 22 28 ") + std::to_string(30 + r % 4)));
        // The blue value is 1 plus (r*5 mod 16), so it stays between 1 and 16. For example, r = 4
        // gives 20 mod 16 = 4, which stores "5".
        data->SetValue(r, 2, Variant(std::to_string(1 + r * 5 % 16)));
        // The sum value is 90 plus (r*7 mod 40), so r = 6 gives 42 mod 40 = 2, which stores "92".
        data->SetValue(r, 3, Variant(std::to_string(90 + r * 7 % 40)));
    }
    data->EndUpdate();
    return view;
}

} // namespace

std::string DrawTableViewsPhoto(THeadlessDisplay& display, const std::string& folder) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    // The form is 1210 by 430: four 300-pixel slots plus a margin, and two 200-pixel grids, at y 6
    // and y 214, plus gaps.
    form->SetBounds(0, 0, 4 * 300 + 10, 2 * 200 + 30);
    form->SetColor(clWhite);
    form->Show();
    int left = 6;
    for (TcxLookAndFeelKind kind : {lfStandard, lfFlat, lfUltraFlat, lfOffice11}) {
        TTestRowsView* view = AddTableGrid(form, kind, Rect(left, 6, left + 294, 206), 12);
        // The condition compares item 2, the blue column, with the text "5". The filter box is
        // then forced visible at the top so the condition shows.
        view->GetDataController()->GetFilter().AddItem(nullptr, view->GetItem(2), ocGreater, Variant("5"), "5");
        view->GetFilterBox()->SetVisible(fvAlways);
        view->GetFilterBox()->SetPosition(fpTop);
        view->GetOptionsSelection()->SetMultiSelect(true);
        // Record 2 is selected and row 4 is focused, so the two states land on different rows and
        // both can be seen.
        view->GetViewData()->GetRecord(2)->SetSelected(true);
        view->GetController()->SetFocusedRowIndex(4);
        // The lower grid of each slot has zero records and a filter box that always shows.
        TTestRowsView* empty = AddTableGrid(form, kind, Rect(left, 214, left + 294, 414), 0);
        empty->GetFilterBox()->SetVisible(fvAlways);
        left += 300;
    }
    Application->ProcessMessages();
    const std::string path = folder + "/grid-table-views.png";
    display.SavePng(form->GetHandle(), path);
    delete form;
    Application->ProcessMessages();
    return path;
}

} // namespace zorvy::gallery
