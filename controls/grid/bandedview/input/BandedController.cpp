// The banded controller: moving between columns across bands and band rows, and the fixed bands'
// part in horizontal scrolling.
#include "controls/grid/bandedview/input/BandedController.h"

#include "controls/grid/bandedview/input/BandMoving.h"
#include "controls/grid/bandedview/model/BandedColumn.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/bandedview/input/BandsCustomization.h"
#include "controls/datacontroller/DataController.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/TableViewOptions.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <memory>

namespace zorvy {

namespace {

// The visible bottom bands that show at least one column, in band order.
std::vector<TcxGridBand*> BandsWithColumns(TcxGridBands* bands) {
    // A band is added once, as soon as one of its visible rows shows a column.
    std::vector<TcxGridBand*> result;
    for (int i = 0; i < bands->GetVisibleBottomItemCount(); ++i) {
        TcxGridBand* band = bands->GetVisibleBottomItem(i);
        TcxGridBandRows* rows = band->GetRows();
        for (int r = 0; r < rows->GetVisibleCount(); ++r)
            if (rows->GetVisibleItem(r)->GetVisibleCount() > 0) {
                result.push_back(band);
                break;
            }
    }
    return result;
}

// The visible row of the band whose lines hold `line`; the last one when the band is shallower.
int BandRowAtLine(TcxGridBand* band, int line) {
    TcxGridBandRows* rows = band->GetRows();
    for (int r = 0; r < rows->GetVisibleCount(); ++r) {
        TcxGridBandRow* row = rows->GetVisibleItem(r);
        if (line >= row->GetLineOffset() && line < row->GetLineOffset() + row->GetLineCount()) return r;
    }
    return rows->GetVisibleCount() - 1;
}

} // namespace

TcxGridBandedTableController::TcxGridBandedTableController(TcxCustomGridView* gridView)
    : TcxGridTableController(gridView) {}

// The popup is released in the destructor body, which runs before the base class destructor.
TcxGridBandedTableController::~TcxGridBandedTableController() { bandsCustomizationPopup_.reset(); }

TcxGridBandedTableView* TcxGridBandedTableController::GetBandedView() const {
    return dynamic_cast<TcxGridBandedTableView*>(GetGridView());
}

// ---- sizing, moving and pressing bands ----

bool TcxGridBandedTableController::IsBandFixedDuringSizing(TcxGridBand* band) const {
    // The band whose width is being forced; the rule is that it and the siblings left of it are
    // held.
    TcxGridBand* sized = forcingWidthBand_;
    if (!sized || !band) return false;
    if (band == sized) return true;
    // When the sized band is the last visible sibling, or the bands have different parents, only
    // the sized band itself is held.
    if (sized->IsLastVisibleSibling() || band->GetParentBand() != sized->GetParentBand()) return false;
    if (sized->IsRoot()) {
        TcxGridBands* bands = sized->GetBands();
        // Root bands are ordered by visible root index: with roots A, B and C, sizing B holds A
        // and B but not C.
        return bands->IndexOfVisibleRoot(band) >= 0 && bands->IndexOfVisibleRoot(band) < bands->IndexOfVisibleRoot(sized);
    }
    // Child bands are compared by their column index within the shared parent.
    return band->GetPosition()->GetColIndex() < sized->GetPosition()->GetColIndex();
}

void TcxGridBandedTableController::InvalidateBandHeader(TcxGridBand* band) {
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(GetGridView()->GetViewInfo());
    // Nothing is invalidated while the layout is being calculated or when the band is not laid
    // out.
    if (!band || !viewInfo || viewInfo->IsCalculating() || !viewInfo->GetBandsViewInfo()) return;
    if (TcxGridBandViewInfo* bandViewInfo = viewInfo->GetBandsViewInfo()->FindBandViewInfo(band))
        GetGridView()->InvalidateRect(bandViewInfo->GetHeaderViewInfo()->Bounds);
}

void TcxGridBandedTableController::SetPressedBand(TcxGridBand* value) {
    if (value == pressedBand_) return;
    TcxGridBand* previous = pressedBand_;
    pressedBand_ = value;
    // Both the released and the newly pressed header are repainted.
    InvalidateBandHeader(previous);
    InvalidateBandHeader(value);
}

TcxGridBandsCustomizationPopup* TcxGridBandedTableController::GetBandsCustomizationPopup() {
    // Created on first request, from the class given by the virtual
    // GetBandsCustomizationPopupClass.
    if (!bandsCustomizationPopup_)
        bandsCustomizationPopup_.reset(
            CreateInstance<TcxGridBandsCustomizationPopup>(GetBandsCustomizationPopupClass(), GetGridView()));
    return bandsCustomizationPopup_.get();
}

const TMetaClass* TcxGridBandedTableController::GetBandsCustomizationPopupClass() const {
    return TcxGridBandsCustomizationPopup::StaticClass();
}

bool TcxGridBandedTableController::IsDesignHitTest(TcxCustomGridHitTest* hitTest) {
    // Band headers, including the one over the indicator, count as design hit tests in addition to
    // the table view's.
    return TcxGridTableController::IsDesignHitTest(hitTest) || hitTest->GetHitTestCode() == htBandHeader ||
           hitTest->GetHitTestCode() == htIndicatorBandHeader;
}

TObject* TcxGridBandedTableController::GetPatternObject(TObject* object) {
    auto* band = dynamic_cast<TcxGridBand*>(object);
    if (!band) return TcxGridTableController::GetPatternObject(object);
    auto* pattern = dynamic_cast<TcxGridBandedTableView*>(GetGridView()->GetPatternGridView());
    // Bands are matched in the pattern view by ID; the result is null without a pattern view or a
    // band with that ID.
    return pattern ? pattern->GetBands()->FindItemByID(band->GetID()) : nullptr;
}

const TMetaClass* TcxGridBandedTableController::GetCustomizationFormClass() const {
    return TcxGridBandedTableCustomizationForm::StaticClass();
}

const TMetaClass* TcxGridBandedTableController::GetColumnHeaderMovingObjectClass() const {
    return TcxGridBandedColumnHeaderMovingObject::StaticClass();
}

void TcxGridBandedTableController::CancelMouseOperations() {
    TcxGridTableController::CancelMouseOperations();
    SetPressedBand(nullptr);
}

void TcxGridBandedTableController::BeforeStopDragAndDrop(bool accepted) {
    SetPressedBand(nullptr);
    TcxGridTableController::BeforeStopDragAndDrop(accepted);
}

void TcxGridBandedTableController::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // SetPressedBand runs only if the link still reports a grid view after the base handler.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    TcxGridTableController::MouseUp(button, shift, x, y);
    if (link->GetGridView()) SetPressedBand(nullptr);
}

// ---- keyboard navigation ----

std::vector<TcxGridBandedColumn*> TcxGridBandedTableController::GetNextItemsList(TcxGridBandedColumn* start,
                                                                               bool goForward) {
    // Lists the columns after start in navigation order: along a row, then across the bands at the
    // same line, then on to the next line; start itself is never listed.
    std::vector<TcxGridBandedColumn*> list;
    if (!GetBandedView()) return list;
    const std::vector<TcxGridBand*> bands = BandsWithColumns(GetBandedView()->GetBands());
    if (bands.empty()) return list;
    const int step = goForward ? 1 : -1;
    int bandIndex, rowIndex, colIndex;
    bool fromRowEnd = !goForward; // the first row walked backward starts at its last column
    // A start that is hidden, outside the bands that show columns or without a visible row yields
    // an empty list; otherwise the walk begins next to start in its row.
    if (start) {
        TcxGridBand* band = start->GetPosition()->GetBand();
        const auto found = std::find(bands.begin(), bands.end(), band);
        if (!start->GetActuallyVisible() || found == bands.end() || start->GetPosition()->GetVisibleRowIndex() < 0)
            return list;
        bandIndex = static_cast<int>(found - bands.begin());
        rowIndex = start->GetPosition()->GetVisibleRowIndex();
        colIndex = start->GetPosition()->GetVisibleColIndex() + step;
        fromRowEnd = false;
    } else {
        // Without a start the walk begins at the first band's first row, or backward at the last
        // band's last row, read from its end.
        bandIndex = goForward ? 0 : static_cast<int>(bands.size()) - 1;
        rowIndex = goForward ? 0 : bands[static_cast<size_t>(bandIndex)]->GetRows()->GetVisibleCount() - 1;
        colIndex = 0;
    }
    // line follows the first band's current row; each other band is entered at the row holding
    // that line.
    int line = bands[static_cast<size_t>(bandIndex)]->GetRows()->GetVisibleItem(rowIndex)->GetLineOffset();
    const int total = GetBandedView()->GetVisibleItemCount();
    // A shallower band is met again at its last row for each row of a deeper one; the bound only
    // guards against rows without columns.
    int rowsLeft = 0;
    for (TcxGridBand* band : bands) rowsLeft += band->GetRows()->GetVisibleCount();
    // For example, two bands with 2 and 1 visible rows allow (2 + 1) * 3 = 9 row visits.
    rowsLeft *= static_cast<int>(bands.size()) + 1;
    while (rowsLeft-- > 0 && static_cast<int>(list.size()) < total) {
        TcxGridBandRow* row = bands[static_cast<size_t>(bandIndex)]->GetRows()->GetVisibleItem(rowIndex);
        if (fromRowEnd) colIndex = row->GetVisibleCount() - 1;
        for (; colIndex >= 0 && colIndex < row->GetVisibleCount(); colIndex += step) {
            auto* column = row->GetVisibleItem(colIndex);
            if (column == start || std::find(list.begin(), list.end(), column) != list.end()) return list;
            list.push_back(column);
        }
        bandIndex += step;
        if (bandIndex < 0 || bandIndex >= static_cast<int>(bands.size())) {
            // Past the last band: the first band's next row (backward: the last band's previous one).
            bandIndex = goForward ? 0 : static_cast<int>(bands.size()) - 1;
            TcxGridBandRows* rows = bands[static_cast<size_t>(bandIndex)]->GetRows();
            rowIndex = BandRowAtLine(bands[static_cast<size_t>(bandIndex)], line) + step;
            // There is no further row past the first or last one, so the walk ends.
            if (rowIndex < 0 || rowIndex >= rows->GetVisibleCount()) break;
            line = rows->GetVisibleItem(rowIndex)->GetLineOffset();
        } else {
            rowIndex = BandRowAtLine(bands[static_cast<size_t>(bandIndex)], line);
        }
        colIndex = 0;
        fromRowEnd = !goForward;
    }
    return list;
}

int TcxGridBandedTableController::FindNextItem(int visibleIndex, bool goForward, TcxCustomGridRecord* record,
                                               bool& wrapped, bool cycle) {
    TcxGridBandedTableView* view = GetBandedView();
    if (!view) return TcxGridTableController::FindNextItem(visibleIndex, goForward, record, wrapped, cycle);
    wrapped = false;
    // An index out of range walks from the beginning of the order (backward: from the end).
    TcxGridBandedColumn* start = visibleIndex >= 0 && visibleIndex < view->GetVisibleItemCount()
                                     ? static_cast<TcxGridBandedColumn*>(view->GetVisibleItem(visibleIndex))
                                     : nullptr;
    const auto firstFocusable = [&](const std::vector<TcxGridBandedColumn*>& list) {
        for (TcxGridBandedColumn* column : list)
            if (column->CanFocus(record)) return column->GetVisibleIndex();
        return -1;
    };
    int index = firstFocusable(GetNextItemsList(start, goForward));
    // With cycle, a failed search is repeated from the very start of the order, and wrapped
    // reports whether that found anything.
    if (index == -1 && cycle) {
        index = firstFocusable(GetNextItemsList(nullptr, goForward));
        wrapped = index != -1;
    }
    return index;
}

// Builds one column per non-empty row of the band, taking the column's visible index clamped to
// each row's last column; for example, index 3 in a row of 2 columns picks index 1.
int TcxGridBandedTableController::FindNextColumnVertically(TcxGridBandedColumn* column, bool goForward,
                                                           bool fromEnd) {
    TcxGridBand* band = column ? column->GetPosition()->GetBand() : nullptr;
    if (!band || !column->GetActuallyVisible()) return -1;
    std::vector<TcxGridBandedColumn*> list;
    int position = -1;
    TcxGridBandRows* rows = band->GetRows();
    for (int r = 0; r < rows->GetVisibleCount(); ++r) {
        TcxGridBandRow* row = rows->GetVisibleItem(r);
        if (row->GetVisibleCount() == 0) continue;
        if (row == column->GetPosition()->GetRow()) position = static_cast<int>(list.size());
        list.push_back(row->GetVisibleItem(std::min(column->GetPosition()->GetVisibleColIndex(), row->GetVisibleCount() - 1)));
    }
    // With fromEnd the search starts outside the list, so forward it reaches the first row and
    // backward the last.
    if (fromEnd) position = goForward ? -1 : static_cast<int>(list.size());
    else if (position == -1) return -1;
    TcxCustomGridRecord* record = GetFocusedRecord();
    for (int i = position + (goForward ? 1 : -1); i >= 0 && i < static_cast<int>(list.size()); i += goForward ? 1 : -1)
        if (list[static_cast<size_t>(i)]->CanFocus(record)) return list[static_cast<size_t>(i)]->GetVisibleIndex();
    return -1;
}

void TcxGridBandedTableController::DoKeyDown(std::uint16_t& key, TShiftState shift) {
    if (key != VK_UP && key != VK_DOWN) {
        TcxGridTableController::DoKeyDown(key, shift);
        return;
    }
    const bool down = key == VK_DOWN;
    TcxCustomGridRecord* record = GetFocusedRecord();
    // Moving between band rows applies only in a focused data row with cells, when cells can be
    // selected.
    const bool inDataRow = record && record->HasCells() && !IsSpecialRowFocused() &&
                           GetGridView()->GetOptionsSelection()->GetCellSelect();
    auto* column = dynamic_cast<TcxGridBandedColumn*>(GetFocusedItem());
    if (inDataRow && column) {
        const int index = FindNextColumnVertically(column, down, false);
        if (index != -1) {
            SetFocusedItem(GetGridView()->GetVisibleItem(index));
            // A zero key tells the callers the key has been handled.
            key = 0;
            return;
        }
    }
    // In grid mode the rows stay and the dataset moves under them.
    TcxCustomDataController* data = GetDataController();
    // Whether the dataset can still move is read before the base handler moves it.
    const bool datasetMoves = data->IsGridMode() && (down ? !data->IsEOF() : !data->IsBOF());
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    TcxGridTableController::DoKeyDown(key, shift);
    // The column is kept only when the view survives and the focus moved to another record or the
    // dataset moved under the rows.
    if (!link->GetGridView() || !inDataRow || !column || (GetFocusedRecord() == record && !datasetMoves)) return;
    // The new row is entered at the band's far row in the same column position.
    TcxCustomGridRecord* entered = GetFocusedRecord();
    if (!entered || !entered->HasCells() || IsSpecialRowFocused()) return;
    // Moving down enters the new record's first band row and moving up its last one.
    const int index = FindNextColumnVertically(column, down, true);
    if (index != -1) SetFocusedItem(GetGridView()->GetVisibleItem(index));
}

bool TcxGridBandedTableController::CanCellMultiSelect() const {
    if (!TcxGridTableController::CanCellMultiSelect() || !GetBandedView()) return false;
    TcxGridBands* bands = GetBandedView()->GetBands();
    int rowCount = 0;
    for (int i = 0; i < bands->GetVisibleBottomItemCount(); ++i)
        rowCount = std::max(rowCount, bands->GetVisibleBottomItem(i)->GetRows()->GetVisibleCount());
    // Cells can be multi-selected only when the deepest visible bottom band has exactly one
    // visible row.
    return rowCount == 1;
}

// ---- scrolling ----

void TcxGridBandedTableController::LeftPosChanged() {
    TcxGridBandedTableView* view = GetBandedView();
    if (!view) {
        TcxGridTableController::LeftPosChanged();
        return;
    }
    TcxGridBands* bands = view->GetBands();
    // Previews of automatic height wrap to the scrolled width between the fixed bands.
    const bool fixedBandShown = bands->GetVisibleRootLeftFixedCount() > 0 || bands->GetVisibleRootRightFixedCount() > 0;
    // With active previews of automatic height and a fixed root band shown, the whole view is
    // resized instead of only scrolled.
    if (view->GetPreview()->IsActive() && view->GetPreview()->GetAutoHeight() && fixedBandShown)
        view->SizeChanged();
    else
        TcxGridTableController::LeftPosChanged();
}

} // namespace zorvy
