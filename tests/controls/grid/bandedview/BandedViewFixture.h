/*
 * Builds a banded table view on a grid for interaction tests and gives them shared helpers. The
 * constructor initialises the text edit unit, creates the form and the grid, creates a
 * TFixedRowBandedView for the grid and adds it as a level, and the destructor finalises the unit
 * again. Tests add bands and columns, fill records through the data controller, and reach the
 * controller and the layout by casting what the view returns.
 */
#pragma once
// A banded view with data rows 19 high in a grid 400 high on a 900 x 600 form, and what its interaction tests share:
// bands and columns by caption, records whose cells read "r<record>", the controller and the layout.
#include "controls/datacontroller/DataController.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "tests/controls/grid/GridFixture.h"

#include <string>

namespace zorvy::test {

class TFixedRowBandedView : public TcxGridBandedTableView {
    ZORVY_CLASS(TFixedRowBandedView, TcxGridBandedTableView)
  public:
    using TcxGridBandedTableView::TcxGridBandedTableView;
    // Overriding the computed height puts every data row at 19 pixels, so tests can rely on row
    // positions.
    int CalculateDefaultDataRowHeight() override { return 19; }
};

class BandedViewTest : public GridTest {
  protected:
    explicit BandedViewTest(int gridWidth = 700) {
        InitializeTextEditUnit();
        form = NewForm(900, 600);
        grid = NewGrid(form);
        grid->SetBounds(0, 0, gridWidth, 400);
        view = static_cast<TFixedRowBandedView*>(
            TcxControlChildComponent::CreateForControl(TFixedRowBandedView::StaticClass(), grid, true));
        AddLevel(grid, nullptr, view);
    }
    ~BandedViewTest() override { FinalizeTextEditUnit(); }

    TcxGridBand* AddBand(const std::string& caption) {
        TcxGridBand* band = view->GetBands()->Add();
        band->SetCaption(caption);
        return band;
    }
    // A column 60 wide in band's row `row`.
    TcxGridBandedColumn* AddColumn(TcxGridBand* band, const std::string& caption, int row) {
        TcxGridBandedColumn* column = view->CreateColumn();
        column->SetCaption(caption);
        column->SetWidth(60);
        column->GetPosition()->SetBandIndex(band->GetIndex());
        column->GetPosition()->SetRowIndex(row);
        return column;
    }
    void FillRecords(int count) {
        TcxCustomDataController* data = view->GetDataController();
        // Between BeginUpdate and EndUpdate the record count and all values are set as one update.
        data->BeginUpdate();
        data->SetRecordCount(count);
        for (int r = 0; r < count; ++r)
            for (int i = 0; i < view->GetItemCount(); ++i) data->SetValue(r, i, Variant("r" + std::to_string(r)));
        data->EndUpdate();
    }
    void ShowForm() {
        form->Show();
        Pump();
    }
    TcxGridBandedTableController* Controller() {
        return static_cast<TcxGridBandedTableController*>(view->GetController());
    }
    TcxGridBandedTableViewInfo* Layout() { return static_cast<TcxGridBandedTableViewInfo*>(view->GetViewInfo()); }

    TForm* form;
    TcxGrid* grid;
    TFixedRowBandedView* view;
};

} // namespace zorvy::test
