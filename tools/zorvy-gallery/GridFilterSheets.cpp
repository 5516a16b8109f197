// Photos of a draw table's column filter drop-downs: the date column's list (recent value, special
// entries, relative dates, months, values) with its header's button pressed, the issue column's
// multi-select list with marked issues and the "Apply Filter" button, and the quick customization
// list of the columns.
#include "GridSheets.h"

#include "controls/datacontroller/FilterOperators.h"
#include "controls/datacontroller/ValueTypes.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/table/input/TableItemMoving.h"
#include "controls/grid/tableview/input/HeaderFilterButton.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"
#include "tests/controls/grid/tableview/HeadersView.h"

namespace zorvy::gallery {

using test::TTestHeadersView;

namespace {

// Photographs a draw grid's column filter drop-downs and its quick customization list, and returns
// the PNG paths in the order they were written. AddDrawGrid builds a four-column, twelve-row grid
// with date handling on the second column. OpenFilter opens one column's drop-down by pressing its
// header filter button. DrawGridFilterSheets uses both in three photo steps, closing each popup
// before the next one opens. For the whole run the global filter clock is replaced by
// FilterSheetToday, a fixed day at noon, so relative-date entries come out the same every time;
// the clock is put back only after the form is freed.
TDateTime FilterSheetToday() {
    return EncodeDate(2025, 1, 5) + 0.5;
}

TTestHeadersView* AddDrawGrid(TForm* form, TcxLookAndFeelKind kind) {
    auto* grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(6, 6, 420, 260);
    grid->GetLookAndFeel()->SetKind(kind);
    grid->GetLookAndFeel()->SetNativeStyle(false);
    auto* view = static_cast<TTestHeadersView*>(
        TcxControlChildComponent::CreateForControl(TTestHeadersView::StaticClass(), grid, true));
    auto* level = new TcxGridLevel(grid->GetOwner());
    grid->GetRootLevel()->Add(level);
    level->SetGridView(view);
    const char* captions[] = {"期号 Issue", "开奖日 Drawn", "红球 Reds", "蓝球"};
    const int widths[] = {90, 110, 150, 50};
    for (int c = 0; c < 4; ++c) view->AddColumn(captions[c], widths[c]);
    TcxCustomDataController* data = view->GetDataController();
    // Column 1 gets the date-time value type before any value is set, so its values are stored and
    // filtered as dates.
    data->ChangeValueTypeClass(1, &cxDateTimeValueType);
    data->BeginUpdate();
    data->SetRecordCount(12);
    const TDateTime first = EncodeDate(2024, 11, 3);
    for (int r = 0; r < 12; ++r) {
        data->SetValue(r, 0, Variant(std::to_string(2024128 + r)));
        // Row r lies (r/3)*7 + (r%3)*2 + 3r days after FIRST, so the dates spread unevenly; for
        // example, row 4 lands 7 + 2 + 12 = 21 days after it. Row 11 is left null.
        data->SetValue(r, 1, r == 11 ? Variant::Null() : VarFromDateTime(first + (r / 3) * 7 + (r % 3) * 2 + r * 3));
        data->SetValue(r, 2, Variant(std::string("03 11 17 22 28 ") + std::to_string(30 + r % 4)));
        // The blue values stay in 1..16 because the multiplication binds before the modulo: row 3
        // gives 15 % 16 + 1 = 16, and row 4 gives 20 % 16 + 1 = 5.
        data->SetValue(r, 3, Variant(1 + r * 5 % 16));
    }
    data->EndUpdate();
    view->GetOptionsView()->SetShowColumnFilterButtons(sfbAlways);
    // Each date filter kind is one bit, shifted by its enumerator, so this single mask enables
    // relative days, relative weeks and months together.
    view->GetDateTimeHandling()->SetFilters((1u << dtfRelativeDays) | (1u << dtfRelativeWeeks) | (1u << dtfMonths));
    return view;
}

// Opens COLUMN's filter drop-down the way a click would and returns the popup, which stays open
// without blocking because its modal loop is switched off.
TcxGridFilterPopup* OpenFilter(TTestHeadersView* view, TcxGridColumn* column) {
    auto* controller = static_cast<TcxCustomGridTableController*>(view->GetController());
    TcxGridFilterPopup* popup = controller->GetFilterPopup();
    popup->ModalLoop = false;
    // The layout is recalculated first so the header and its filter button have current bounds for
    // the hit test below.
    view->Layout()->Recalculate();
    TcxGridColumnHeaderViewInfo* header = view->Layout()->Header()->FindItem(column);
    for (int i = 0; i < header->GetAreaCount(); ++i)
        if (auto* button = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(header->GetArea(i))) {
            // The press lands at the button's centre; for example, bounds running from 100 to 116
            // across give x = 108.
            const TPoint p{(button->Bounds.Left + button->Bounds.Right) / 2, (button->Bounds.Top + button->Bounds.Bottom) / 2};
            // The button is set hot before the press, as a real mouse would leave it.
            button->SetState(gcsHot);
            button->MouseDown(view->Layout()->GetHitTest(p), mbLeft, 0);
        }
    // Messages are pumped so the popup is shown and painted before the caller photographs it.
    Application->ProcessMessages();
    return popup;
}

// Popup owner for the quick customization list: it anchors the drop-down to the rectangle 6,6 to
// 20,24 and does nothing when told the popup closed.
class TFilterSheetOwner : public IcxCustomGridPopupOwner {
  public:
    bool ClosePopupOnOwnerRemoval() override { return true; }
    TRect GetDropDownWindowOwnerBounds() override { return TRect{6, 6, 20, 24}; }
    void PopupClosed() override {}
};

} // namespace

std::vector<std::string> DrawGridFilterSheets(THeadlessDisplay& display, const std::string& folder) {
    InitializeTextEditUnit();
    // The current clock is kept here and restored at the end, after the form is gone.
    const TcxFilterClock clock = cxFilterClock;
    cxFilterClock = &FilterSheetToday;
    std::vector<std::string> paths;
    auto* form = Application->CreateForm<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 432, 272);
    form->SetColor(clWhite);
    form->Show();
    TTestHeadersView* view = AddDrawGrid(form, lfFlat);
    view->GetFiltering()->GetColumnPopup()->SetMultiSelect(false);
    TcxGridColumn* drawn = view->GetColumn(1);
    // One earlier date is pushed to the front of the column's recently used values, so the list
    // shows a recent entry.
    drawn->GetDataBinding()->GetFilterMRUValueItems()->AddToFront(
        new TcxGridFilterMRUValueItem(VarFromDateTime(EncodeDate(2024, 11, 17)), DateToStr(EncodeDate(2024, 11, 17))));

    TcxGridFilterPopup* popup = OpenFilter(view, drawn);
    // The whole form is photographed as well, to show the header with its filter button while the
    // drop-down is open.
    paths.push_back(folder + "/grid-filter-dropdown-form.png");
    display.SavePng(form->GetHandle(), paths.back());
    paths.push_back(folder + "/grid-filter-dropdown.png");
    display.SavePng(popup->GetHandle(), paths.back());
    popup->ClosePopup();
    Application->ProcessMessages();

    // Multi-select with changes applied only on the button click, so the two clicks below only
    // mark items and leave the grid unfiltered.
    view->GetFiltering()->GetColumnPopup()->SetMultiSelect(true);
    view->GetFiltering()->GetColumnPopup()->SetApplyMultiSelectChanges(fpacOnButtonClick);
    popup = OpenFilter(view, view->GetColumn(0));
    popup->GetListBox()->ItemClicked(5);
    popup->GetListBox()->ItemClicked(7);
    Application->ProcessMessages();
    paths.push_back(folder + "/grid-filter-dropdown-marked.png");
    display.SavePng(popup->GetHandle(), paths.back());
    popup->ClosePopup();
    Application->ProcessMessages();

    TFilterSheetOwner owner;
    TcxCustomGridItemsCustomizationPopup* quick =
        static_cast<TcxCustomGridTableController*>(view->GetController())->GetItemsCustomizationPopup();
    quick->ModalLoop = false;
    // Column 3 is hidden before the list opens, so one column shows unchecked in it.
    view->GetColumn(3)->SetVisible(false);
    // The owner is a local object, so it is detached again right after the list closes, before it
    // goes out of scope.
    quick->SetGridOwner(&owner);
    quick->Popup();
    Application->ProcessMessages();
    paths.push_back(folder + "/grid-quick-customization.png");
    display.SavePng(quick->GetHandle(), paths.back());
    quick->ClosePopup();
    quick->SetGridOwner(nullptr);

    // Deleting the form frees the grid and its popups; only then is the clock restored and the
    // text edit unit stopped, in the reverse order of their start.
    delete form;
    Application->ProcessMessages();
    cxFilterClock = clock;
    FinalizeTextEditUnit();
    return paths;
}

} // namespace zorvy::gallery
