// A photo of master rows in each look-and-feel: draws with their expand buttons, the second draw
// expanded with its details site, the level tabs on top (left in the lower row) and the detail view
// of its prizes inside.
#include "GridSheets.h"

#include "controls/datacontroller/DataController.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

namespace zorvy::gallery {

namespace {

// Photographs master-detail grids in four look-and-feels, with detail tabs on top in the upper row
// and on the left in the lower row. Each grid has a master level of draws with two detail levels
// under it. NewMasterSheetView builds each view's text columns, and AddMasterSheetLevel hangs a
// view under a parent level. AddMasterRowGrid fills the master, then fills the first detail of the
// second draw before expanding that draw, so its details site opens with rows already in place.
TcxGridTableView* NewMasterSheetView(TcxGrid* grid, const std::vector<std::pair<const char*, int>>& columns) {
    auto* view = static_cast<TcxGridTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridTableView::StaticClass(), grid, true));
    for (const auto& [caption, width] : columns) {
        TcxGridColumn* column = view->CreateColumn();
        column->SetCaption(caption);
        column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
        column->SetWidth(width);
    }
    return view;
}

// Creates a level owned by the grid's owner, adds it under PARENT, binds VIEW and CAPTION to it
// and returns it.
TcxGridLevel* AddMasterSheetLevel(TcxGrid* grid, TcxGridLevel* parent, TcxGridTableView* view,
                                  const char* caption) {
    auto* level = new TcxGridLevel(grid->GetOwner());
    parent->Add(level);
    level->SetGridView(view);
    level->SetCaption(caption);
    return level;
}

void AddMasterRowGrid(TForm* form, TcxLookAndFeelKind kind, const TRect& bounds,
                      TcxGridDetailTabsPosition tabs) {
    auto* grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    grid->GetLookAndFeel()->SetKind(kind);
    grid->GetLookAndFeel()->SetNativeStyle(false);
    TcxGridTableView* master = NewMasterSheetView(grid, {{"期号", 70}, {"红球", 120}, {"蓝球", 40}});
    TcxGridLevel* top = AddMasterSheetLevel(grid, grid->GetRootLevel(), master, "开奖");
    // The tab position is set on the master level because its two child levels are the tabs.
    top->GetOptions()->SetDetailTabsPosition(tabs);
    AddMasterSheetLevel(grid, top, NewMasterSheetView(grid, {{"奖级", 60}, {"注数", 50}, {"奖金", 70}}),
                        "奖级");
    AddMasterSheetLevel(grid, top, NewMasterSheetView(grid, {{"地区", 80}, {"注数", 50}}), "地区");
    master->GetOptionsView()->SetIndicator(true);
    TcxCustomDataController* data = master->GetDataController();
    data->BeginUpdate();
    data->SetRecordCount(5);
    for (int r = 0; r < 5; ++r) {
        // Issue numbers count up by one per row. Blue values are 3 + (5r mod 16), so row 4 gives 3
        // + 4 = 7.
        data->SetValue(r, 0, Variant(std::to_string(2026130 + r)));
        data->SetValue(r, 1, Variant(std::string("02 09 14 21 27 ") + std::to_string(29 + r)));
        data->SetValue(r, 2, Variant(std::to_string(3 + r * 5 % 16)));
    }
    data->EndUpdate();
    // Only a master data row exposes detail views; if record 1 is not one, the grid is left with
    // nothing expanded.
    auto* row = dynamic_cast<TcxGridMasterDataRow*>(master->GetViewData()->GetRecord(1));
    if (!row) return;
    // Detail view 0 is the prize level, the first child added; its three rows are set before the
    // expand so the site opens filled.
    if (auto* prizes = dynamic_cast<TcxGridTableView*>(row->GetDetailGridView(0))) {
        const char* names[] = {"一等奖", "二等奖", "三等奖"};
        const char* counts[] = {"6", "112", "1580"};
        const char* amounts[] = {"6800000", "142000", "3000"};
        TcxCustomDataController* detail = prizes->GetDataController();
        detail->SetRecordCount(3);
        for (int r = 0; r < 3; ++r) {
            detail->SetValue(r, 0, Variant(std::string(names[r])));
            detail->SetValue(r, 1, Variant(std::string(counts[r])));
            detail->SetValue(r, 2, Variant(std::string(amounts[r])));
        }
    }
    row->ExpandRecord(false);
    // Focus goes to the first draw, so the expanded second draw is drawn unfocused.
    master->GetViewData()->GetRecord(0)->SetFocused(true);
}

} // namespace

std::string DrawMasterRowsPhoto(THeadlessDisplay& display, const std::string& folder) {
    // Each grid is 324 wide on a 330 step, so four columns need 4*330 + 10 = 1330 pixels; the two
    // rows of grids start at 6 and 312.
    return PhotographGridForm(
        display, folder + "/grid-master-rows.png", 4 * 330 + 10, 2 * 300 + 20, [](TForm* form) {
            int left = 6;
            for (TcxLookAndFeelKind kind : {lfStandard, lfFlat, lfUltraFlat, lfOffice11}) {
                AddMasterRowGrid(form, kind, Rect(left, 6, left + 324, 306), dtpTop);
                AddMasterRowGrid(form, kind, Rect(left, 312, left + 324, 612), dtpLeft);
                left += 330;
            }
        });
}

} // namespace zorvy::gallery
