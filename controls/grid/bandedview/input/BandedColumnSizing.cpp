// A banded column's width set by the user or by best fit. With automatic widths the bands take what
// they show as their widths first, so the band holding the column stays as wide as it is; inside
// it the sized column and those left of it in its row are held and the ones right of it share the
// rest.
#include "controls/grid/bandedview/model/BandedColumn.h"
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/rtl/ScopeGuard.h"

#include <utility>
#include <vector>

namespace zorvy {

namespace {

TcxGridBandsViewInfo* ColumnBandsLayout(TcxGridBandedTableView* view) {
    auto* viewInfo = view ? dynamic_cast<TcxGridBandedTableViewInfo*>(view->GetViewInfo()) : nullptr;
    return viewInfo ? viewInfo->GetBandsViewInfo() : nullptr;
}

// The laid-out row of the band that shows the column, nil when none does.
TcxGridBandRowViewInfo* ShownRowOf(TcxGridBandsViewInfo* layout, TcxGridBandedColumn* column) {
    TcxGridBand* band = column->GetPosition()->GetBand();
    TcxGridBandViewInfo* bandViewInfo = layout && band ? layout->FindBandViewInfo(band) : nullptr;
    TcxGridBandRowsViewInfo* rows = bandViewInfo ? bandViewInfo->GetRowsViewInfo() : nullptr;
    if (!rows) return nullptr;
    for (int i = 0; i < rows->GetCount(); ++i)
        for (int j = 0; j < rows->GetItem(i)->GetCount(); ++j)
            if (rows->GetItem(i)->GetItem(j)->GetColumn() == column) return rows->GetItem(i);
    return nullptr;
}

} // namespace

void TcxGridBandedColumn::ApplyShownWidths() {
    TcxGridBandedTableView* view = GetGridView();
    TcxGridBand* band = GetPosition()->GetBand();
    if (!view || !band || !view->GetOptionsView()->GetColumnAutoWidth()) return;
    if (band->GetWidth() == 0) {
        TcxGridColumn::ApplyShownWidths();
        return;
    }
    if (TcxGridBandRowViewInfo* row = ShownRowOf(ColumnBandsLayout(view), this)) row->ApplyShownWidths();
}

void TcxGridBandedColumn::SetBestFitWidth(int value) {
    TcxGridBandedTableView* view = GetGridView();
    auto* controller = view ? dynamic_cast<TcxGridBandedTableController*>(view->GetController()) : nullptr;
    TcxGridBandsViewInfo* layout = ColumnBandsLayout(view);
    TcxGridBand* band = GetPosition()->GetBand();
    if (!controller || !layout || !band || !view->GetOptionsView()->GetColumnAutoWidth()) {
        TcxCustomGridTableItem::SetBestFitWidth(value);
        return;
    }
    TcxCustomGridTableItem* previous = controller->GetSizingItem();
    {
        view->BeginUpdate();
        TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
        TScopeGuard endSizing{[controller, previous] { controller->SetSizingItem(previous); }};
        layout->ApplyRootBandWidths();
        for (TcxGridBand* parent = band->GetParentBand(); parent; parent = parent->GetParentBand())
            if (TcxGridBandViewInfo* parentViewInfo = layout->FindBandViewInfo(parent)) parentViewInfo->ApplyChildBandWidths();
        ApplyShownWidths();
        controller->SetSizingItem(this);
        SetWidth(value);
        layout->ResetCaches();
        layout->GetWidth();
        ApplyShownWidths();
    }
    Changed(vckSize);
}

bool TcxGridBandedTableController::IsColumnFixedDuringSizing(TcxGridColumn* column) const {
    auto* sized = dynamic_cast<TcxGridBandedColumn*>(GetSizingItem());
    auto* banded = dynamic_cast<TcxGridBandedColumn*>(column);
    if (!sized || !banded) return false;
    if (banded == sized) return true;
    TcxGridBandRow* row = sized->GetPosition()->GetRow();
    if (!row || banded->GetPosition()->GetRow() != row || sized->IsLastInRow()) return false;
    return banded->GetPosition()->GetVisibleColIndex() < sized->GetPosition()->GetVisibleColIndex();
}

} // namespace zorvy
