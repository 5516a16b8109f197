/*
 * Computes the layout that the painter and the grid's hit test read. Calculate runs four steps in
 * order: header area, columns, rows, empty areas. Each step builds on the rects of the one before.
 * Column widths are spread over the header width. Every row is as tall as the tallest column
 * editor, measured with view data that exists only for that moment. In normal mode each laid-out
 * row gets cells whose editor view infos are filled with the record's values.
 * GetNearestTopRowIndex runs CalcRows again in forward and backward counting modes to find a top
 * row that leaves no gap below the rows.
 */
#include "controls/editors/lookup/LookupGridViewInfo.h"

#include "controls/editors/lookup/LookupGrid.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>

namespace zorvy {

TcxLookupGridViewInfo::~TcxLookupGridViewInfo() = default;

TcxLookAndFeelPainterClass TcxLookupGridViewInfo::LookAndFeelPainter() const {
    return grid_->GetPainter()->LookAndFeelPainter;
}

int TcxLookupGridViewInfo::GetHeaderHeight() {
    // The header height follows the header font's line height, as the look-and-feel painter turns
    // it into a header size.
    return LookAndFeelPainter()->CalcHeaderHeight(grid_->GetActiveCanvas()->MeasureFontLineHeight(GetHeaderFont()));
}

// ---- colours and fonts ----

TColor TcxLookupGridViewInfo::GetContentColor() const {
    return grid_->GetColor();
}

TFont* TcxLookupGridViewInfo::GetContentFont() const {
    return grid_->GetFont();
}

TColor TcxLookupGridViewInfo::GetContentTextColor() const {
    return GetContentFont()->GetColor();
}

TColor TcxLookupGridViewInfo::GetHeaderColor() const {
    return LookAndFeelPainter()->DefaultHeaderColor();
}

TFont* TcxLookupGridViewInfo::GetHeaderFont() const {
    return grid_->GetFont();
}

TColor TcxLookupGridViewInfo::GetHeaderTextColor() const {
    return LookAndFeelPainter()->DefaultHeaderTextColor();
}

TColor TcxLookupGridViewInfo::GetSelectionColor() const {
    return LookAndFeelPainter()->DefaultSelectionColor();
}

TColor TcxLookupGridViewInfo::GetSelectionTextColor() const {
    return LookAndFeelPainter()->DefaultSelectionTextColor();
}

// ---- cell editors ----

TcxEditStyle* TcxLookupGridViewInfo::InitColumnStyle(TcxLookupGridColumn* column) {
    // The style has no owner and is returned to the caller; CalcColumns wraps it in a unique_ptr.
    // A font is applied only when the column has its own content font.
    auto* style = new TcxEditStyle(nullptr);
    style->SetButtonTransparency(ebtHideInactive);
    if (TFont* font = column->GetContentFont()) style->SetFont(font);
    return style;
}

void TcxLookupGridViewInfo::CreateCellViewData(TcxLookupGridColumnViewInfo& column) {
    TcxCustomEditProperties* properties = column.Column->GetProperties();
    // Handing over the provider is no change of the column's settings.
    const bool locked = properties->IsChangeLocked();
    properties->SuppressChanged(true);
    properties->AttachDefaultValuesProvider(column.Column->GetDefaultValuesProvider());
    properties->SuppressChanged(locked);
    // Replaces any view data the column still had.
    column.EditViewData.reset(properties->MakeViewData(column.EditStyle.get(), true));
}

int TcxLookupGridViewInfo::MeasureColumnRowHeight(TcxLookupGridColumnViewInfo& column) {
    // The view data lives only for this measurement, and the guard releases it even if measuring
    // throws.
    CreateCellViewData(column);
    TSize size{};
    {
        TScopeGuard releaseCellViewData{[&] { ReleaseCellViewData(column); }};
        column.EditViewData->MeasureEditorSize(grid_->GetActiveCanvas(), Variant(), TcxEditSizeProperties{},
                                               nullptr, size);
    }
    // The extra two pixels are the one-pixel ring that FillCell leaves on each side of the editor:
    // an editor 16 high gives 18.
    return size.cy + 2;
}

int TcxLookupGridViewInfo::GetRowHeight() const {
    const TcxGridLines lines = grid_->GetOptions()->GetGridLines();
    // One line width is added when horizontal lines are drawn, matching the bottom line that
    // LayOutRow adds: 18 + 1 = 19.
    return rowMinHeight_ + (lines == glBoth || lines == glHorizontal ? GetGridLineWidth() : 0);
}

// ---- calculation ----

void TcxLookupGridViewInfo::Calculate() {
    // The order matters: rows start below the header and take its width, and the empty areas are
    // whatever the header and rows leave free.
    BorderSize = grid_->GetBorderThickness();
    CalcHeaderArea();
    CalcRows();
    CalcEmptyAreas();
}

void TcxLookupGridViewInfo::CalcHeaderArea() {
    Columns.clear();
    const TRect client = grid_->GetContentBounds();
    // Without columns the header is an empty rect at the top-left corner, so CalcRows sees width 0
    // and lays out no rows.
    if (grid_->GetColumns()->GetCount() == 0) {
        HeaderRect = Rect(client.Left, client.Top, client.Left, client.Top);
        return;
    }
    HeaderRect = client;
    // A hidden header has height 0 but keeps its full width, so rows are still laid out.
    HeaderRect.Bottom = client.Top + (grid_->GetOptions()->GetShowHeader() ? GetHeaderHeight() : 0);
    CalcColumns();
}

void TcxLookupGridViewInfo::CalcColumns() {
    TcxLookupGridColumns* columns = grid_->GetColumns();
    TcxLookAndFeelPainterClass painter = LookAndFeelPainter();
    TcxAutoWidthObject widths(columns->GetCount());
    widths.AvailableWidth = HeaderRect.Right - HeaderRect.Left;
    for (int i = 0; i < columns->GetCount(); ++i) {
        TcxLookupGridColumn* column = columns->GetColumn(i);
        auto header = std::make_unique<TcxLookupGridColumnViewInfo>();
        header->Column = column;
        header->HeaderAlignment = column->GetHeaderAlignment();
        // The left and right neighbour bits are set except at the first and last column, and the
        // painter derives the header borders from them.
        header->Neighbours = (column->IsFirst() ? 0 : 1 << bLeft) | (column->IsLast() ? 0 : 1 << bRight);
        header->Borders = painter->GetHeaderBorders(header->Neighbours);
        header->SortOrder = column->GetSortOrder();
        header->Caption = column->GetCaption();
        header->EditStyle.reset(InitColumnStyle(column));
        Columns.push_back(std::move(header));
        TcxAutoWidthItem* item = widths.NewItem();
        item->MinWidth = column->GetMinWidth();
        item->Width = column->GetWidth();
        item->Fixed = column->GetFixed();
    }
    // Widths are spread over the available header width, and the columns are then placed left to
    // right without gaps.
    widths.DistributeWidth();
    int x = HeaderRect.Left;
    for (int i = 0; i < static_cast<int>(Columns.size()); ++i) {
        TcxLookupGridColumnViewInfo& header = *Columns[i];
        header.Bounds = Rect(x, HeaderRect.Top, x + widths.GetItem(i)->AutoWidth, HeaderRect.Bottom);
        header.ContentBounds = painter->GetHeaderContentBounds(header.Bounds, header.Borders);
        x = header.Bounds.Right;
    }
    // The header only ever shrinks here: columns totalling 250 in a header from 0 to 300 set Right
    // to 250, and the rest becomes RightEmptyRect.
    if (x < HeaderRect.Right) HeaderRect.Right = x;
}

void TcxLookupGridViewInfo::CalcRows() {
    Rows.clear();
    RowsRect = VisibleRowsRect = TRect{};
    LaidOutRowCount = FullyVisibleRowCount = 0;
    if (HeaderRect.Right - HeaderRect.Left < 1) return;
    rowMinHeight_ = 0;
    // Every row gets the height of the tallest column editor.
    for (auto& column : Columns)
        rowMinHeight_ = std::max(rowMinHeight_, MeasureColumnRowHeight(*column));
    const TRect client = grid_->GetContentBounds();
    RowsRect = Rect(HeaderRect.Left, HeaderRect.Bottom, HeaderRect.Right, HeaderRect.Bottom);
    VisibleRowsRect = RowsRect;
    const int rowCount = grid_->GetRowCount();
    int y = RowsRect.Bottom;
    // Each call lays out one row. A row whose bottom passes the client bottom counts as laid out
    // but not as fully visible, and it ends the loop, so at most one partial row is kept.
    auto lay = [&](int rowIndex) {
        LayOutRow(rowIndex, y, client);
        ++LaidOutRowCount;
        if (y > client.Bottom) return false;
        ++FullyVisibleRowCount;
        VisibleRowsRect.Bottom = y;
        return true;
    };
    // Backward mode walks the indices down from internalTopRowIndex_ while still stacking the rows
    // downward on screen. It serves only to count how many rows ending at that index fit.
    if (topRowMode_ == ltmBackward) {
        for (int r = internalTopRowIndex_; r >= 0 && lay(r); --r) {}
    } else {
        const int top = topRowMode_ == ltmForward ? internalTopRowIndex_ : grid_->GetTopRowIndex();
        for (int r = std::max(top, 0); r < rowCount && lay(r); ++r) {}
    }
    // A single row taller than the client still counts as one fully visible row.
    if (LaidOutRowCount > 0 && FullyVisibleRowCount == 0) FullyVisibleRowCount = 1;
}

void TcxLookupGridViewInfo::LayOutRow(int rowIndex, int& y, const TRect& client) {
    TcxCustomDataController* controller = grid_->GetDataController();
    const TcxGridLines lines = grid_->GetOptions()->GetGridLines();
    const int line = GetGridLineWidth();
    auto row = std::make_unique<TcxLookupGridRowViewInfo>();
    row->RowIndex = rowIndex;
    row->RecordIndex = controller->GetRowInfo(rowIndex).RecordIndex;
    row->Bounds = Rect(RowsRect.Left, y, RowsRect.Right, y + rowMinHeight_);
    row->ContentBounds = row->Bounds;
    const int cellCount = static_cast<int>(Columns.size());
    row->Cells.resize(Columns.size());
    for (int i = 0; i < cellCount; ++i) {
        TcxLookupGridCellViewInfo& cell = row->Cells[i];
        cell.ColumnIndex = i;
        cell.Bounds = Rect(Columns[i]->Bounds.Left, y, Columns[i]->Bounds.Right, y + rowMinHeight_);
        cell.ContentBounds = cell.Bounds;
        // Vertical lines go right of every cell; with horizontal lines only, just the last cell
        // gets one. The last cell's line is stored in the row's borders and narrows the row
        // content; any other cell's line is stored in that cell's borders.
        const bool rightLine = lines == glBoth || lines == glVertical || (lines == glHorizontal && i == cellCount - 1);
        if (!rightLine) continue;
        cell.ContentBounds.Right -= line;
        if (i == cellCount - 1) {
            row->Borders |= 1 << bRight;
            row->ContentBounds.Right = cell.ContentBounds.Right;
        } else {
            cell.Borders |= 1 << bRight;
        }
    }
    bool bottomLine = lines == glBoth || lines == glHorizontal;
    // With vertical lines only, a bottom line closes the last data row in normal mode, unless that
    // row already ends exactly at the client bottom.
    if (lines == glVertical)
        bottomLine = rowIndex == grid_->GetRowCount() - 1 && row->Bounds.Bottom != client.Bottom &&
                     topRowMode_ == ltmNone;
    if (bottomLine) {
        // The bottom line adds to the row's height, so a row that has it is GetRowHeight high.
        row->Bounds.Bottom += line;
        row->Borders |= 1 << bBottom;
    }
    RowsRect.Bottom = row->Bounds.Bottom;
    y = row->Bounds.Bottom;
    RecalculateRow(*row);
    Rows.push_back(std::move(row));
}

void TcxLookupGridViewInfo::RecalculateRow(TcxLookupGridRowViewInfo& row) {
    row.Focused = row.RowIndex == grid_->GetFocusedRowIndex();
    for (TcxLookupGridCellViewInfo& cell : row.Cells)
        cell.Focused = Columns[cell.ColumnIndex]->Column == grid_->GetFocusedColumn();
    if (topRowMode_ != ltmNone) return; // only counting rows
    for (TcxLookupGridCellViewInfo& cell : row.Cells)
        FillCell(row, cell);
}

void TcxLookupGridViewInfo::FillCell(TcxLookupGridRowViewInfo& row, TcxLookupGridCellViewInfo& cell) {
    TcxCustomDataController* controller = grid_->GetDataController();
    TcxLookupGridColumnViewInfo& column = *Columns[cell.ColumnIndex];
    // In a selected, focused row every cell shows the selection colours except the focused
    // column's cell, which keeps the content colours. The style is shared by the whole column, so
    // it is set again for each cell.
    const bool selected = controller->IsRowSelected(row.RowIndex) && row.Focused && !cell.Focused;
    column.EditStyle->SetColor(selected ? GetSelectionColor() : GetContentColor());
    column.EditStyle->SetTextColor(selected ? GetSelectionTextColor() : GetContentTextColor());
    TcxCustomEditProperties* properties = column.Column->GetProperties();
    cell.EditViewInfo.reset(properties->CreateViewInfo());
    // With default formatting the editor gets the display text; otherwise it gets the raw value.
    const Variant value = properties->UsesDefaultFormatting(false)
                              ? Variant(controller->GetDisplayText(row.RecordIndex, cell.ColumnIndex))
                              : controller->GetValue(row.RecordIndex, cell.ColumnIndex);
    CreateCellViewData(column);
    TScopeGuard releaseCellViewData{[&] { ReleaseCellViewData(column); }};
    TRect area = cell.ContentBounds;
    // This one-pixel inset is the ring that DrawCell paints in the editor's background.
    InflateRect(area, -1, -1);
    column.EditViewData->FillViewInfo(grid_->GetActiveCanvas(), area, Point(-1, -1), 0, 0,
                                      cell.EditViewInfo.get(), false);
    column.EditViewData->FillEditorViewInfo(value, cell.EditViewInfo.get());
}

void TcxLookupGridViewInfo::CalcEmptyAreas() {
    const TRect client = grid_->GetContentBounds();
    // The right empty area spans the full client height. The bottom one starts under the rows, or
    // under the header when there are no rows, and spans the full width, so both cover the lower
    // right corner.
    RightEmptyRect = HeaderRect.Right < client.Right ? Rect(HeaderRect.Right, client.Top, client.Right, client.Bottom)
                                                     : TRect{};
    const int rowsBottom = std::max(RowsRect.Bottom, HeaderRect.Bottom);
    BottomEmptyRect =
        rowsBottom < client.Bottom ? Rect(client.Left, rowsBottom, client.Right, client.Bottom) : TRect{};
}

int TcxLookupGridViewInfo::GetNearestTopRowIndex(int index) {
    // The guard returns to normal mode on every exit; Rows and the rects keep whatever the
    // counting left in them.
    TScopeGuard reset{[&] { topRowMode_ = ltmNone; }};
    topRowMode_ = ltmForward;
    internalTopRowIndex_ = index;
    CalcRows();
    // If the rows laid out forward from index reach the client bottom, index needs no change.
    if (RowsRect.Bottom >= grid_->GetContentBounds().Bottom) return index;
    // Otherwise the count goes backward from the last reachable row. Example: with 20 rows, room
    // for 5 and index 18, the forward pass gives 2 rows, so last is 19; the backward pass counts
    // 5, and the result is 15.
    const int last = std::min(index + FullyVisibleRowCount - 1, grid_->GetRowCount() - 1);
    topRowMode_ = ltmBackward;
    internalTopRowIndex_ = last;
    CalcRows();
    return last - FullyVisibleRowCount + 1;
}

TcxLookupGridRowViewInfo* TcxLookupGridViewInfo::FindRow(int rowIndex) {
    // Only laid-out rows can be found; any other index gives nullptr.
    for (auto& row : Rows)
        if (row->RowIndex == rowIndex) return row.get();
    return nullptr;
}

} // namespace zorvy
