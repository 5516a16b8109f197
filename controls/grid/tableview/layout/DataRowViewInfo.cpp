// Data rows, their cells and their merging, and the two special rows.
#include "controls/grid/tableview/layout/DataRowViewInfo.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/model/TableViewOptions.h"

#include <algorithm>

namespace zorvy {

// ---- data cells ----

TcxGridDataCellViewInfo::~TcxGridDataCellViewInfo() { ResetCellMerging(); }

// A data cell's record view info is always a data row view info here.
TcxGridDataRowViewInfo* TcxGridDataCellViewInfo::GetRowViewInfo() const {
    return static_cast<TcxGridDataRowViewInfo*>(GetRecordViewInfo());
}

// In this view a data cell's item is a column.
TcxGridColumn* TcxGridDataCellViewInfo::GetColumn() const { return static_cast<TcxGridColumn*>(GetItem()); }

TcxBorders TcxGridDataCellViewInfo::CalculateBorders() {
    TcxGridColumn* column = GetColumn();
    // A cell without a column asks for borders as visible index -1, not rightmost. The rightmost
    // flag lets the row drop or keep the right border.
    return GetRowViewInfo()->GetCellBorders(column ? column->GetVisibleIndex() : -1, column && column->IsRightmostInView());
}

TColor TcxGridDataCellViewInfo::GetBorderColor(TcxBorder) {
    // Every side uses the view's grid line colour.
    return static_cast<TcxGridTableViewInfo*>(GetTableViewInfo())->GetGridLineColor();
}

int TcxGridDataCellViewInfo::GetSideBorderWidth(TcxBorder) {
    // Every side uses the view's grid line width.
    return static_cast<TcxGridTableViewInfo*>(GetTableViewInfo())->GetGridLineWidth();
}

// A cell merged into the one above it is not drawn; the merging cell's taller bounds cover its
// area.
bool TcxGridDataCellViewInfo::GetVisible() { return !IsMerged() && TcxGridTableDataCellViewInfo::GetVisible(); }

bool TcxGridDataCellViewInfo::HasPoint(TPoint p) {
    // A merging cell's Bounds spans all the rows it merged, but only its own row's rectangle
    // counts as a hit.
    return isMerging_ ? PtInRect(OwnBounds, p) : TcxGridTableDataCellViewInfo::HasPoint(p);
}

void TcxGridDataCellViewInfo::DoOffset(int dx, int dy) {
    TcxGridTableDataCellViewInfo::DoOffset(dx, dy);
    // OwnBounds moves with Bounds, so the one-row rectangle stays right after scrolling.
    OffsetRect(OwnBounds, dx, dy);
}

void TcxGridDataCellViewInfo::Calculate(int left, int top, int width, int height) {
    TcxGridTableDataCellViewInfo::Calculate(left, top, width, height);
    // OwnBounds is updated only while the cell takes no part in a merge, because a merging cell's
    // Bounds is then no longer its own row's rectangle.
    if (!isMerging_ && !IsMerged()) OwnBounds = Bounds;
}

const std::vector<TcxGridDataCellViewInfo*>& TcxGridDataCellViewInfo::GetMergedCells() const {
    // Cells that merge nothing get a shared empty list, so callers can loop over the result
    // without a null check.
    static const std::vector<TcxGridDataCellViewInfo*> none;
    return mergedCells_ ? *mergedCells_ : none;
}

bool TcxGridDataCellViewInfo::CalculateSelected() {
    if (!isMerging_) return TcxGridTableDataCellViewInfo::CalculateSelected();
    TcxGridTableView* view = GetColumn()->GetGridView();
    IcxGridTableControllerLink* controller = view->GetControllerLink();
    auto anySelected = [this] {
        return std::any_of(GetMergedCells().begin(), GetMergedCells().end(),
                           [](TcxGridDataCellViewInfo* cell) { return cell->TcxGridTableDataCellViewInfo::CalculateSelected(); });
    };
    // With multi-select, no inverted selection and focus in another column, the merged block
    // counts as selected if any cell of it is. Otherwise, if the focused record lies in the block,
    // that record's cell decides.
    const bool own = TcxGridTableDataCellViewInfo::CalculateSelected();
    if (view->GetOptionsSelection()->GetMultiSelect() && !view->GetOptionsSelection()->GetInvertSelect() &&
        controller->GetFocusedItem() != GetItem())
        return own || anySelected();
    if (controller->IsFocusedRecord(GetGridRecord())) return own;
    // For example, with rows 3 to 5 merged and row 4 focused, the block shows row 4's selection
    // state, not row 3's.
    for (TcxGridDataCellViewInfo* cell : GetMergedCells())
        if (controller->IsFocusedRecord(cell->GetGridRecord())) return cell->TcxGridTableDataCellViewInfo::CalculateSelected();
    return own || anySelected();
}

// A cell of an expanded row can neither merge nor be merged.
bool TcxGridDataCellViewInfo::CanBeMerged() { return !GetRecordViewInfo()->GetExpanded(); }

bool TcxGridDataCellViewInfo::CanMergeCells() {
    TcxGridColumn* column = GetColumn();
    // Merging also needs a column that allows cell merging.
    return CanBeMerged() && column && column->AllowsCellMerging();
}

void TcxGridDataCellViewInfo::AddMergedCell(TcxGridDataCellViewInfo* cell) {
    // The list is made on the first merge only.
    if (!mergedCells_) mergedCells_ = std::make_unique<std::vector<TcxGridDataCellViewInfo*>>();
    mergedCells_->push_back(cell);
    // The back link lets a merged cell take itself out of this list later.
    cell->mergingCell_ = this;
    isMerging_ = true;
}

void TcxGridDataCellViewInfo::CalculateCellMerging() {
    // A cell already merged into one above starts no merge of its own. Neither does a cell that
    // may not merge, nor one when the table view info is internal.
    if (IsMerged() || !CanMergeCells() || GetTableViewInfo()->IsInternal()) return;
    TcxGridColumn* column = GetColumn();
    auto* row = dynamic_cast<TcxGridDataRow*>(GetGridRecord());
    if (!row) return;
    const Variant value = GetValue();
    TcxCustomGridRecordsViewInfo* rows = GetRowViewInfo()->GetRecordsViewInfo();
    // The rows that follow are walked while each is a calculated data row whose cell in this
    // column can merge and compares equal. The first failure ends the run, so a merge always
    // covers adjacent rows.
    for (int i = GetRowViewInfo()->GetIndex() + 1; i < rows->GetCount(); ++i) {
        auto* next = dynamic_cast<TcxGridDataRowViewInfo*>(rows->GetItem(i));
        auto* nextRow = next ? dynamic_cast<TcxGridDataRow*>(next->GetGridRecord()) : nullptr;
        if (!nextRow || !next->IsCalculated()) break;
        // FindCellViewInfo may create and lay out the next row's cell on demand.
        TcxGridDataCellViewInfo* cell = next->FindCellViewInfo(column->GetVisibleIndex());
        if (!cell || !cell->CanBeMerged()) break;
        if (!column->CompareValuesForCellMerging(row, GetProperties(), value, nextRow, cell->GetProperties(),
                                                 cell->GetValue()))
            break;
        AddMergedCell(cell);
        if (next->GetExpanded()) break;
    }
    // The taller height is applied once, after the whole run has been gathered.
    if (isMerging_) ApplyMergedHeight();
}

void TcxGridDataCellViewInfo::ApplyMergedHeight() {
    // For example, an own top of 100 and a last merged cell whose own bottom is 160 give a height
    // of 60 from the same left and width.
    const int bottom = mergedCells_->back()->OwnBounds.Bottom;
    const TRect own = OwnBounds;
    TcxGridTableDataCellViewInfo::Calculate(own.Left, own.Top, own.Right - own.Left, bottom - own.Top);
    // The base Calculate leaves Bounds covering the whole run; OwnBounds is set back to the
    // one-row rectangle read before the call.
    OwnBounds = own;
}

void TcxGridDataCellViewInfo::ResetCellMerging() {
    // A merged cell takes itself out of its merging cell's list.
    if (mergingCell_) {
        if (auto& list = mergingCell_->mergedCells_) list->erase(std::remove(list->begin(), list->end(), this), list->end());
        mergingCell_ = nullptr;
    }
    // The cells this one had merged become standalone again.
    for (TcxGridDataCellViewInfo* cell : GetMergedCells()) cell->mergingCell_ = nullptr;
    mergedCells_.reset();
    if (isMerging_) {
        isMerging_ = false;
        // Back to its own height.
        if (!GetRecordViewInfo()->IsDestroying() && GetHeight() != GetOwnHeight())
            TcxGridTableDataCellViewInfo::Calculate(OwnBounds.Left, OwnBounds.Top, OwnBounds.Right - OwnBounds.Left, GetOwnHeight());
    }
}

// ---- the cells area ----

bool TcxGridDataRowCellsAreaViewInfo::GetVisible() {
    // The cells area is shown only when the view has no visible columns, so the row still shows
    // its content style and borders.
    return static_cast<TcxGridTableView*>(GetTableView())->GetVisibleColumnCount() == 0;
}

TcxBorders TcxGridDataRowCellsAreaViewInfo::CalculateBorders() {
    // The borders are those of a last cell.
    return static_cast<TcxGridTableViewInfo*>(GetTableViewInfo())->GetCellBorders(true);
}

TColor TcxGridDataRowCellsAreaViewInfo::GetBorderColor(TcxBorder) {
    return static_cast<TcxGridTableViewInfo*>(GetTableViewInfo())->GetGridLineColor();
}

int TcxGridDataRowCellsAreaViewInfo::GetSideBorderWidth(TcxBorder) {
    return static_cast<TcxGridTableViewInfo*>(GetTableViewInfo())->GetGridLineWidth();
}

void TcxGridDataRowCellsAreaViewInfo::GetViewParams(TcxPartParams& params) {
    // The content style is asked for the record with no item.
    static_cast<TcxGridTableView*>(GetTableView())->GetStyles()->GetContentParams(GetGridRecord(), nullptr, params);
}

// ---- the preview ----

int TcxGridPreviewCellViewInfo::CalculatePreviewHeight() {
    // The cell is made sure to be calculated so ViewParams holds its font before measuring.
    EnsureCalculated();
    TcxGridDataRowViewInfo* row = GetRowViewInfo();
    TcxGridPreview* preview = row->GetGridView()->GetPreview();
    TcxCanvas* canvas = GetCanvas();
    int height = 0;
    if (canvas && preview->GetAutoHeight()) {
        // The row may not be placed yet: its width comes from the data width.
        const int width = row->CalculateWidth() - row->GetLevelIndent() - preview->GetLeftIndent() - preview->GetRightIndent();
        // The rectangle is given a very large height so the measure is bounded by width only, and
        // at least 1 pixel of width. For example, a row 500 wide with indents of 20, 10 and 5
        // measures at 465.
        TRect r{0, 0, std::max(1, width), 0x3FFFFFFF};
        if (ViewParams.Font) canvas->AssignFont(ViewParams.Font);
        // Measured before the editor shows the text, from the record's display text.
        const std::string text = GetGridRecord()->GetDisplayText(GetItem()->GetIndex());
        // Empty text measures as zero height before the padding.
        if (!text.empty()) canvas->MeasureTextRect(text, r, ctfWordBreak | ctfAlignLeft | ctfAlignTop);
        else r.Bottom = r.Top;
        // 4 pixels are added to the measured text height.
        height = r.Bottom - r.Top + 4;
    } else if (canvas && preview->GetMaxLineCount() != 0) {
        if (ViewParams.Font) canvas->AssignFont(ViewParams.Font);
        // With a fixed line count the height is the line height times the count plus 4. For
        // example, 13 * 3 + 4 = 43.
        height = canvas->MeasureTextHeight("Qq") * preview->GetMaxLineCount() + 4;
    }
    // A zero height stays zero; any other height goes through the rows view's data record height
    // adjustment.
    return height == 0 ? 0 : row->GetRowsViewInfo()->AdjustDataRecordHeight(height);
}

TcxBorders TcxGridPreviewCellViewInfo::CalculateBorders() {
    TcxGridDataRowViewInfo* row = GetRowViewInfo();
    const TcxBorders cellBorders = row->GetGridViewInfo()->GetCellBorders(true) & cxBorder(bBottom);
    // The preview draws a bottom line only when grid lines are shown and it lies below the cells,
    // or the row has no cells.
    const bool atBottom = row->GetGridView()->GetOptionsView()->GetGridLines() != glNone &&
                          (row->GetGridView()->GetPreview()->GetPlace() != ppTop || row->GetCellCount() == 0);
    return atBottom ? cellBorders : 0;
}

TBitmap* TcxGridPreviewCellViewInfo::GetBackgroundBitmap() {
    // The preview uses its own background bitmap.
    return GetRowViewInfo()->GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbPreview);
}

const TMetaClass* TcxGridPreviewCellViewInfo::GetHitTestClass() { return TcxGridPreviewHitTest::StaticClass(); }

TRect TcxGridPreviewCellViewInfo::GetEditViewInfoBounds() {
    TcxGridPreview* preview = GetRowViewInfo()->GetGridView()->GetPreview();
    TRect r = GetTextAreaBounds();
    // The editor area grows by 2 pixels on every side, then loses the preview's left and right
    // indents.
    InflateRect(r, 2, 2);
    r.Left += preview->GetLeftIndent();
    // When the indents exceed the width, Right is held at Left, giving zero width rather than a
    // negative one.
    r.Right = std::max(r.Left, r.Right - preview->GetRightIndent());
    // Never over the cells' grid lines or the preview's own bottom line.
    const TRect content = GetContentBounds();
    r.Top = std::max(r.Top, content.Top);
    // Bottom is clipped to the content bottom and never ends above Top.
    r.Bottom = std::max(r.Top, std::min(r.Bottom, content.Bottom));
    return r;
}

// ---- data rows ----

TcxGridDataRowViewInfo::TcxGridDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record)
    : TcxCustomGridRowViewInfo(recordsViewInfo, record), cellsArea_(new TcxGridDataRowCellsAreaViewInfo(this)) {
    // There is one slot per visible column. Each slot stays null until its cell is needed, so
    // off-screen columns cost nothing.
    cells_.assign(static_cast<size_t>(GetGridView()->GetVisibleColumnCount()), nullptr);
    // The preview cell exists only while the preview is active, and it shows the preview's column.
    if (HasPreview()) preview_ = new TcxGridPreviewCellViewInfo(this, GetGridView()->GetPreview()->GetColumn());
}

TcxGridDataRowViewInfo::~TcxGridDataRowViewInfo() {
    BeginDestruction();
    // The row owns its cells, its preview and its cells area.
    for (TcxGridDataCellViewInfo* cell : cells_) delete cell;
    delete preview_;
    delete cellsArea_;
}

bool TcxGridDataRowViewInfo::HasPreview() { return GetGridView()->GetPreview()->IsActive(); }

int TcxGridDataRowViewInfo::GetPreviewHeight() {
    if (!preview_) return 0;
    // -1 means not measured since the last Calculate, which resets it.
    if (previewHeight_ != -1) return previewHeight_;
    // Measured once per record until a data, size or style change forgets it.
    auto* cached = dynamic_cast<TcxGridTableViewInfoCacheItem*>(GetCacheItem());
    // The cache item holds the height across layouts, so a record is measured again only after its
    // cached value is dropped.
    if (cached && cached->IsPreviewHeightAssigned()) {
        previewHeight_ = cached->GetPreviewHeight();
    } else {
        previewHeight_ = preview_->CalculatePreviewHeight();
        if (cached) cached->SetPreviewHeight(previewHeight_);
    }
    return previewHeight_;
}

TcxGridDataCellViewInfo* TcxGridDataRowViewInfo::FindCellViewInfo(int index) {
    // An index outside the visible columns gives null.
    if (index < 0 || index >= GetCellCount()) return nullptr;
    TcxGridDataCellViewInfo* cell = cells_[static_cast<size_t>(index)];
    // An existing cell is returned as it is. A missing one is made and laid out only for a
    // calculated row that is not being destroyed and whose column is in view; otherwise the result
    // is null.
    if (cell || !IsCalculated() || IsDestroying() || !IsCellVisible(index)) return cell;
    return CalculateCell(index);
}

TcxGridDataCellViewInfo* TcxGridDataRowViewInfo::CalculateCell(int index) {
    TcxGridDataCellViewInfo* cell = GetCellViewInfo(index);
    // The cell's bounds come from its column's bounds and this row's top and cell height.
    cell->Calculate(GetCellLeftBound(index), GetCellTopBound(index), GetCellWidth(index), GetCellHeight(index));
    return cell;
}

TRect TcxGridDataRowViewInfo::GetCellBounds(int index) {
    const int left = GetCellLeftBound(index), top = GetCellTopBound(index);
    return TRect{left, top, left + GetCellWidth(index), top + GetCellHeight(index)};
}

void TcxGridDataRowViewInfo::AfterPaint(bool releaseIdleCells) {
    if (preview_) preview_->ReleasePaintEditViewInfo();
    // A focused row and a row not yet calculated never have their idle cells released.
    releaseIdleCells = releaseIdleCells && IsCalculated() && !GetFocused();
    for (TcxGridDataCellViewInfo*& cell : cells_) {
        if (!cell) continue;
        cell->ReleasePaintEditViewInfo(); // laid out during the paint but not painted
        // An idle cell is deleted and its slot set to null. FindCellViewInfo or the hit test makes
        // it again when needed.
        if (releaseIdleCells && IsCellIdle(cell)) {
            delete cell;
            cell = nullptr;
        }
    }
}

TcxGridDataCellViewInfo* TcxGridDataRowViewInfo::GetCellViewInfo(int index) {
    if (index < 0 || index >= GetCellCount()) return nullptr;
    TcxGridDataCellViewInfo*& cell = cells_[static_cast<size_t>(index)];
    // The cell is created without any layout; CalculateCell lays it out.
    if (!cell) cell = new TcxGridDataCellViewInfo(this, GetGridView()->GetVisibleColumn(index));
    return cell;
}

TcxGridDataCellViewInfo* TcxGridDataRowViewInfo::GetCellViewInfoForColumn(TcxGridColumn* column) {
    TcxCustomGrid* grid = GetGridView()->GetGrid();
    // The preview column maps to the preview cell, even though it is not a visible column.
    if (preview_ && column && column == preview_->GetColumn()) return preview_;
    // A hidden column or a grid being destroyed gives null, not a new cell.
    if (!column || column->GetVisibleIndex() == -1 || (grid && grid->HasState(csDestroying))) return nullptr;
    return GetCellViewInfo(column->GetVisibleIndex());
}

TcxGridTableDataCellViewInfo* TcxGridDataRowViewInfo::GetCellViewInfoByItem(TcxCustomGridTableItem* item) {
    // This goes through FindCellViewInfo, so asking for an item may lay out its cell.
    return item ? FindCellViewInfo(item->GetVisibleIndex()) : nullptr;
}

TRect TcxGridDataRowViewInfo::GetItemCellBounds(TcxCustomGridTableItem* item) {
    TcxGridTableDataCellViewInfo* cell = GetCellViewInfoByItem(item);
    // A missing cell gives an empty rectangle.
    return cell ? cell->Bounds : TRect{};
}

bool TcxGridDataRowViewInfo::GetAutoHeight() { return GetRowsViewInfo()->GetAutoDataRecordHeight(); }

int TcxGridDataRowViewInfo::CalculateHeight() {
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    int height;
    if (GetAutoHeight()) {
        height = 0;
        // With auto height, every cell is made and measured, and the tallest one sets the data
        // height.
        for (int i = 0; i < GetCellCount(); ++i) height = std::max(height, GetCellViewInfo(i)->CalculateHeight());
        height = rows->AdjustDataRecordHeight(height);
        // The data height is not allowed below the rows' data row height unless the record height
        // depends on focus.
        if (!GetGridView()->IsRecordHeightDependentOnFocus()) height = std::max(height, rows->GetDataRowHeightValue());
    } else {
        height = rows->GetDataRowHeightValue();
    }
    // For example, a data height of 20, a preview of 30 and 1 of non-data height give 51.
    return height + GetPreviewHeight() + GetNonDataHeight();
}

bool TcxGridDataRowViewInfo::CanSize() { return GetRowsViewInfo()->CanDataRowSize(); }

void TcxGridDataRowViewInfo::CheckHeight(int& height) {
    // The height is at least 1.
    height = std::max(height, 1);
    // A data part never below the default data row height, as the option itself is kept.
    const int fixed = GetNonDataHeight() + GetPreviewHeight();
    // For example, a requested 30 with a fixed part of 12 and a default data height of 20 gives
    // max(18, 20) + 12 = 32.
    height = std::max(height - fixed, GetGridView()->CalculateDefaultDataRowHeight()) + fixed;
}

void TcxGridDataRowViewInfo::SetRowHeight(int height) {
    // Only the data part is stored in the option. For example, a height of 51 with a preview of 30
    // and non-data height of 1 stores 20.
    if (height != GetHeight())
        GetGridView()->GetOptionsView()->SetDataRowHeight(height - GetNonDataHeight() - GetPreviewHeight());
}

TRect TcxGridDataRowViewInfo::GetCellsAreaBounds() {
    TRect r{GetCellsAreaLeft(), Bounds.Top, GetCellsAreaLeft() + GetCellsAreaWidth(), Bounds.Top + GetDataHeight()};
    const TcxGridLines lines = GetGridView()->GetOptionsView()->GetGridLines();
    const int lineWidth = GetGridViewInfo()->GetGridLineWidth();
    // With any grid lines the right edge loses one line width for the vertical line.
    if (lines != glNone) r.Right -= lineWidth;
    // The preview takes its own lines.
    if (const int previewHeight = GetPreviewHeight(); previewHeight > 0) {
        if (GetGridView()->GetPreview()->GetPlace() == ppTop)
            r.Top += previewHeight;
        else
            r.Bottom -= previewHeight;
    }
    // Only horizontal lines take the bottom line from the cells area.
    if (lines == glBoth || lines == glHorizontal) r.Bottom -= lineWidth;
    return r;
}

// The cells area height never goes below zero when the preview takes all the data height.
int TcxGridDataRowViewInfo::GetCellsAreaHeight() { return std::max(0, GetDataHeight() - GetPreviewHeight()); }

// Column bounds are measured against the rows view; adding this row's left offset from it places
// the cell in this row.
int TcxGridDataRowViewInfo::GetCellLeftBound(int index) { return GetGridViewInfo()->GetColumnBounds(index).Left + (Bounds.Left - GetRowsViewInfo()->Bounds.Left); }

int TcxGridDataRowViewInfo::GetCellTopBound(int index) {
    const bool previewAbove = GetPreviewHeight() > 0 && GetGridView()->GetPreview()->GetPlace() == ppTop;
    // Cells start below the preview when it is on top, then move down by the view info's per-cell
    // offset within CellHeight.
    return Bounds.Top + (previewAbove ? GetPreviewHeight() : 0) + GetGridViewInfo()->GetCellTopOffset(index, CellHeight);
}

int TcxGridDataRowViewInfo::GetCellWidth(int index) {
    const TRect r = GetGridViewInfo()->GetColumnBounds(index);
    return r.Right - r.Left;
}

int TcxGridDataRowViewInfo::GetCellHeight(int index) { return GetGridViewInfo()->GetCellHeight(index, CellHeight); }

bool TcxGridDataRowViewInfo::IsCellVisible(int index) {
    const TRect column = GetGridViewInfo()->GetColumnBounds(index);
    const TRect client = GetGridViewInfo()->GetClientBounds();
    const int shift = Bounds.Left - GetRowsViewInfo()->Bounds.Left;
    // A cell is visible when its shifted column overlaps the client area horizontally. For
    // example, column 100..200 with client 150..600 overlaps.
    return column.Right + shift > client.Left && column.Left + shift < client.Right;
}

// The column index does not matter here; only whether the cell is the last one does.
TcxBorders TcxGridDataRowViewInfo::GetCellBorders(int, bool isLast) { return GetGridViewInfo()->GetCellBorders(isLast); }

// Cells not made yet are made when first asked for (FindCellViewInfo).
void TcxGridDataRowViewInfo::CalculateCellsInView() {
    for (int i = 0; i < GetCellCount(); ++i) {
        TcxGridDataCellViewInfo* cell = cells_[static_cast<size_t>(i)];
        // Only cells that exist but are not laid out are calculated here.
        if (cell && !cell->IsCalculated() && IsCellVisible(i)) CalculateCell(i);
    }
}

void TcxGridDataRowViewInfo::Calculate(int left, int top, int width, int height) {
    // The preview height is reset before the base layout, which may ask for the height again.
    previewHeight_ = -1;
    TcxCustomGridRowViewInfo::Calculate(left, top, width, height);
    // CellsAreaBounds and CellHeight are set before any cell is laid out, because GetCellTopBound
    // and GetCellHeight read CellHeight.
    CellsAreaBounds = GetCellsAreaBounds();
    CellHeight = GetCellsAreaHeight();
    if (const int previewHeight = GetPreviewHeight(); previewHeight > 0) {
        // The preview sits at the top of the row or at the bottom of its data part.
        const int previewTop = GetGridView()->GetPreview()->GetPlace() == ppTop ? Bounds.Top
                                                                                : Bounds.Top + GetDataHeight() - previewHeight;
        preview_->Calculate(GetCellsAreaLeft(), previewTop, GetCellsAreaWidth(), previewHeight);
    }
    for (int i = 0; i < GetCellCount(); ++i)
        if (IsCellVisible(i)) CalculateCell(i);
    // The cells area is laid out only when it is shown, that is when there are no visible columns.
    if (cellsArea_->GetVisible()) cellsArea_->CalculateFromBounds(CellsAreaBounds);
}

void TcxGridDataRowViewInfo::BeforeRecalculation() {
    TcxCustomGridRowViewInfo::BeforeRecalculation();
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell) cell->BeforeRecalculation();
    if (preview_) preview_->BeforeRecalculation();
}

void TcxGridDataRowViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridRowViewInfo::DoOffset(dx, dy);
    OffsetRect(CellsAreaBounds, dx, dy);
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell) cell->Offset(dx, dy);
    cellsArea_->Offset(dx, dy);
    if (preview_) preview_->Offset(dx, dy);
    // Columns scrolled into view get their cells.
    if (dx != 0) CalculateCellsInView();
}

TcxCustomGridHitTest* TcxGridDataRowViewInfo::GetHitTest(TPoint p) {
    TcxCustomGridHitTest* hitTest = TcxCustomGridRowViewInfo::GetHitTest(p);
    // Only plain record hits on this row are refined into cell or preview hits.
    if (!hitTest || hitTest->GetViewInfo() != this || hitTest->GetHitTestCode() != htRecord) return hitTest;
    for (int i = 0; i < GetCellCount(); ++i) {
        TcxGridDataCellViewInfo* cell = cells_[static_cast<size_t>(i)];
        // A cell let go is made again only under the point.
        if (!cell && IsCalculated() && IsCellVisible(i) && PtInRect(GetCellBounds(i), p)) cell = CalculateCell(i);
        // Only laid-out cells are hit-tested, and the first one that claims the point wins.
        if (cell && cell->IsCalculated())
            if (TcxCustomGridHitTest* cellHitTest = cell->GetHitTest(p)) return cellHitTest;
    }
    // The preview is tried after the cells.
    if (preview_ && preview_->IsCalculated())
        if (TcxCustomGridHitTest* previewHitTest = preview_->GetHitTest(p)) return previewHitTest;
    return hitTest;
}

void TcxGridDataRowViewInfo::CalculateCellMerging() {
    // Merging starts only from laid-out cells.
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell && cell->IsCalculated()) cell->CalculateCellMerging();
}

void TcxGridDataRowViewInfo::ResetCellMerging() {
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell) cell->ResetCellMerging();
}

TcxCustomGridCellPainterClass TcxGridDataRowViewInfo::GetPainterClass() {
    // The data row painter class is chosen by the rows view info.
    return GetRowsViewInfo()->GetDataRowPainterClass();
}

// ---- the special rows ----

TcxGridSpecialRowOptions* TcxGridNewItemRowViewInfo::GetOptions() const { return GetGridView()->GetNewItemRow(); }

// The filter row uses the view's filter row options in place of the new item row's.
TcxGridSpecialRowOptions* TcxGridFilterRowViewInfo::GetOptions() const { return GetGridView()->GetFilterRow(); }

std::string TcxGridNewItemRowViewInfo::GetInfoText() const { return GetOptions()->GetInfoText(); }

// The info text is hidden while the row is focused.
bool TcxGridNewItemRowViewInfo::ShowInfoText() { return !GetGridRecord()->GetFocused(); }

bool TcxGridFilterRowViewInfo::ShowInfoText() {
    // The filter row also hides its info text once the data controller has any filter.
    return TcxGridNewItemRowViewInfo::ShowInfoText() && GetGridView()->GetDataController()->GetFilter().IsEmpty();
}

int TcxGridNewItemRowViewInfo::GetSeparatorWidth() { return GetOptions()->GetSeparatorWidth(); }

// The separator uses the options' effective colour.
TColor TcxGridNewItemRowViewInfo::GetSeparatorColor() { return GetOptions()->GetEffectiveSeparatorColor(); }

// Selection follows the record's own selected flag.
bool TcxGridNewItemRowViewInfo::CalculateSelected() { return GetGridRecord()->GetSelected(); }

int TcxGridNewItemRowViewInfo::CalculateHeight() {
    // The height is worked out on first use and kept; 0 means not worked out yet.
    if (height_ == 0) height_ = GetRowsViewInfo()->GetDataRowHeightValue() + GetNonDataHeight();
    return height_;
}

TRect TcxGridNewItemRowViewInfo::GetInfoTextBounds() {
    TRect r{GetContentLeft(), Bounds.Top, Bounds.Right, Bounds.Top + GetDataHeight()};
    // The info text never reaches past the client area's right edge.
    r.Right = std::min(r.Right, GetGridViewInfo()->GetClientBounds().Right);
    return r;
}

} // namespace zorvy
