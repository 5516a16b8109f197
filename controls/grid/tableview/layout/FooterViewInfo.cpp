// The footer: which summary items get a cell, the rows of cells, their places under the header
// cells, scrolling, hit tests and the summary texts.
#include "controls/grid/tableview/layout/FooterViewInfo.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "platform/classlib/Forms.h"

#include <algorithm>
#include <stdexcept>

namespace zorvy {

// ---- footer cell ----

TcxGridFooterCellViewInfo::TcxGridFooterCellViewInfo(TcxGridFooterViewInfo* container, TcxDataSummaryItem* summaryItem)
    : TcxGridColumnHeaderViewInfo(container, dynamic_cast<TcxGridColumn*>(summaryItem->GetItemLink())),
      summaryItem_(summaryItem) {}

// The cast holds because the constructor takes a TcxGridFooterViewInfo as the cell's container.
TcxGridFooterViewInfo* TcxGridFooterCellViewInfo::GetFooter() const {
    return static_cast<TcxGridFooterViewInfo*>(GetContainer());
}

void TcxGridFooterCellViewInfo::Calculate(int left, int top, int width, int height) {
    TcxGridColumnHeaderViewInfo::Calculate(left, top, width, height);
    // Neighbouring cells stand twice the offset apart.
    const int offset = GetLookAndFeelPainter()->GetFooterCellOffset();
    InflateRect(Bounds, -offset, -offset);
    // The cached bounds and the text and border areas must be worked out again after the shrink;
    // otherwise they would still use the unshrunk slot. With an offset of 2, a 100-pixel slot
    // leaves a 96-pixel cell.
    ResetCachedBounds(Bounds);
    CalculateAreas();
}

// The column's handler runs first. The view's handler is asked only when the column's handler left
// done unset. The result tells the caller whether the default painting is skipped.
bool TcxGridFooterCellViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    bool done = false;
    GetColumn()->DoCustomDrawFooterCell(canvas, this, done);
    if (!done) GetGridView()->DoCustomDrawFooterCell(canvas, this, done);
    return done;
}

TAlignment TcxGridFooterCellViewInfo::CalculateAlignmentHorz() { return GetColumn()->GetFooterAlignmentHorz(); }
TBitmap* TcxGridFooterCellViewInfo::GetBackgroundBitmap() { return GetFooter()->GetBackgroundBitmap(); }
const TMetaClass* TcxGridFooterCellViewInfo::GetHitTestClass() { return GetFooter()->GetCellHitTestClass(); }
// A summary text that throws paints as an empty text, so one bad summary does not stop the footer
// from painting. The footer keeps the message for ReportTextFailures.
std::string TcxGridFooterCellViewInfo::CalculateText() {
    try {
        return GetSummaryText();
    } catch (const std::exception& e) {
        GetFooter()->NoteTextFailure(e);
        return {};
    }
}

// The data controller's summary is looked up by the summary item's own index, not by the cell's
// position in the footer.
std::string TcxGridFooterCellViewInfo::GetSummaryText() {
    return GetGridView()->GetDataController()->GetSummary().FooterText(summaryItem_->GetIndex());
}

// No record and a row index of -1 are passed, because footer cells belong to no row. The column
// and the summary item pick the style.
void TcxGridFooterCellViewInfo::GetViewParams(TcxPartParams& params) {
    GetGridView()->GetStyles()->GetFooterCellParams(nullptr, GetColumn(), -1, summaryItem_, params);
}

bool TcxGridFooterCellViewInfo::HasCustomDraw() {
    return GetColumn()->HasCustomDrawFooterCell() || GetGridView()->HasCustomDrawFooterCell();
}

// Only a footer-cell hit test has a summary item to fill; other hit-test classes get just what the
// header cell sets.
void TcxGridFooterCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxGridColumnHeaderViewInfo::InitHitTest(hitTest);
    if (auto* cellHitTest = dynamic_cast<TcxGridFooterCellHitTest*>(hitTest)) cellHitTest->SummaryItem = summaryItem_;
}

// The offset removed on each side in Calculate is added back, so best fit counts the gap between
// cells. A header width of 80 with an offset of 2 gives 84.
int TcxGridFooterCellViewInfo::GetWidthWithBorders() {
    return TcxGridColumnHeaderViewInfo::GetWidthWithBorders() + 2 * GetLookAndFeelPainter()->GetFooterCellOffset();
}

int TcxGridFooterCellViewInfo::GetBorderWidthFor(const TcxCustomLookAndFeelPainter* painter) {
    return painter->GetFooterCellBorderWidth();
}

// ---- footer ----

TcxGridFooterViewInfo::TcxGridFooterViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxGridHeaderViewInfo(gridViewInfo) {}

// The footer derives from the header, so a plain dynamic_cast would also match the footer itself.
// Footers are excluded, and nullptr means the view has no header part.
TcxGridHeaderViewInfo* TcxGridFooterViewInfo::GetHeaderViewInfo() const {
    TcxCustomGridTableViewInfo* viewInfo = GetTableViewInfo();
    for (int i = 0; i < viewInfo->GetPartCount(); ++i) {
        TcxCustomGridPartViewInfo* part = viewInfo->GetPart(i);
        if (part->ClassType() == TcxGridHeaderViewInfo::StaticClass() ||
            (dynamic_cast<TcxGridHeaderViewInfo*>(part) && !dynamic_cast<TcxGridFooterViewInfo*>(part)))
            return static_cast<TcxGridHeaderViewInfo*>(part);
    }
    return nullptr;
}

TcxDataSummaryItems* TcxGridFooterViewInfo::GetSummaryItems() {
    return &GetGridView()->GetDataController()->GetSummary().FooterSummaryItems();
}

bool TcxGridFooterViewInfo::IsMultiSummaries() { return GetOptionsView()->GetEffectiveFooterMultiSummaries(); }

// Only footer-position items whose linked column is visible get a cell. Without multi summaries,
// the first item per column wins. With items A and B on column 0 and C on column 2, single mode
// keeps A and C, while multi mode keeps all three. rowCount_ is reset so the row count follows the
// new items.
void TcxGridFooterViewInfo::CreateItems() {
    summaryItems_.clear();
    rowCount_ = 0;
    const int columnCount = GetGridView()->GetVisibleColumnCount();
    std::vector<bool> taken(static_cast<size_t>(std::max(columnCount, 0)), false);
    if (TcxDataSummaryItems* items = GetSummaryItems()) {
        const bool multi = IsMultiSummaries();
        for (int i = 0; i < items->GetCount(); ++i) {
            auto* item = static_cast<TcxDataSummaryItem*>(items->GetItem(i));
            if (item->GetPosition() != spFooter) continue;
            // Items of hidden columns or of no column get no cell until the cells are made again.
            auto* column = dynamic_cast<TcxGridColumn*>(item->GetItemLink());
            if (!column) continue;
            const int index = column->GetVisibleIndex();
            if (index < 0 || index >= columnCount) continue;
            if (!multi && taken[static_cast<size_t>(index)]) continue;
            summaryItems_.push_back(item);
            taken[static_cast<size_t>(index)] = true;
        }
    }
    PrepareItems(summaryItems_);
    // cellCalculated_ must be sized to the final item list before any cell is laid out, since
    // CalculateItem and DoOffset index it directly.
    cellCalculated_.assign(summaryItems_.size(), false);
    TcxGridHeaderViewInfo::CreateItems();
}

// Clearing rowCount_ with the items makes the next GetRowCount count again.
void TcxGridFooterViewInfo::DestroyItems() {
    TcxGridHeaderViewInfo::DestroyItems();
    summaryItems_.clear();
    cellCalculated_.clear();
    rowCount_ = 0;
}

TcxGridColumnHeaderViewInfo* TcxGridFooterViewInfo::CreateItem(int index) {
    return new TcxGridFooterCellViewInfo(this, GetSummaryItem(index));
}

TcxGridColumn* TcxGridFooterViewInfo::GetColumn(int index) {
    return dynamic_cast<TcxGridColumn*>(GetSummaryItem(index)->GetItemLink());
}

// The row count is the largest number of items sharing one visible index. Two items on column 0
// and one on column 3 give counts [2,0,0,1], so 2 rows. An empty footer still has one row.
int TcxGridFooterViewInfo::CalculateRowCount() {
    std::vector<int> counts;
    for (int i = 0; i < GetCount(); ++i) {
        const int index = GetColumn(i)->GetVisibleIndex();
        if (index >= static_cast<int>(counts.size())) counts.resize(static_cast<size_t>(index) + 1, 0);
        ++counts[static_cast<size_t>(index)];
    }
    const int most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    return std::max(most, 1);
}

int TcxGridFooterViewInfo::GetRowCount() {
    GetCount();
    // CalculateRowCount never returns 0, so the count is worked out once until CreateItems or
    // DestroyItems resets it.
    if (rowCount_ == 0) rowCount_ = CalculateRowCount();
    return rowCount_;
}

int TcxGridFooterViewInfo::GetRowHeight() { return IsMultiRow() ? GetItemHeight() : GetSpecific()->GetHeight(); }

// The height is that of the tallest visible cell. When no cell is visible, it falls back to one
// line of the footer font plus 4 and two border widths. Twice the offset is added because
// Calculate shrinks each cell by it. A 13-pixel font, a border of 1 and an offset of 2 give
// 13+4+2+4 = 23.
int TcxGridFooterViewInfo::CalculateItemHeight() {
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    int height = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (IsCellVisible(i)) height = std::max(height, GetItem(i)->CalculateHeight());
    if (height == 0) {
        // ViewParams.Font is read below, so the footer's params must be worked out first.
        EnsureCalculated();
        height = GetGridViewInfo()->GetTextHeight(ViewParams.Font) + 4 + 2 * painter->GetFooterCellBorderWidth();
    }
    return height + 2 * painter->GetFooterCellOffset();
}

int TcxGridFooterViewInfo::CalculateHeight() {
    if (!GetVisible()) return 0;
    EnsureCalculated();
    // Two rows of 23, borders of 1 and a separator of 2 give 1+46+1+2 = 50.
    return GetBorderWidth(bTop) + GetRowCount() * GetRowHeight() + GetBorderWidth(bBottom) + GetSeparatorWidth();
}

// The width is taken from the header so both parts line up column for column.
int TcxGridFooterViewInfo::CalculateWidth() {
    TcxGridHeaderViewInfo* header = GetHeaderViewInfo();
    return header ? header->CalculateWidth() : TcxGridHeaderViewInfo::CalculateWidth();
}

TRect TcxGridFooterViewInfo::GetPartBounds() {
    TRect r = TcxGridHeaderViewInfo::GetPartBounds();
    // The footer spans and scrolls like the header, also when the header is hidden.
    if (TcxGridHeaderViewInfo* header = GetHeaderViewInfo()) {
        const TRect headerBounds = header->GetTableViewInfo()->GetPartBounds(header);
        r.Left = headerBounds.Left;
        r.Right = headerBounds.Right;
    }
    return r;
}

// Auto height wraps text only when each column has a single row of cells.
bool TcxGridFooterViewInfo::GetItemMultiLine() { return GetOptionsView()->GetFooterAutoHeight() && !IsMultiRow(); }

// The width is the header cell's, if the header has one for the column. The leftmost and rightmost
// columns in view lose the footer's side border, so the cells fit inside it. A 100-pixel leftmost
// header cell with a left border of 1 gives 99.
int TcxGridFooterViewInfo::GetColumnWidth(TcxGridColumn* column) {
    TcxGridHeaderViewInfo* header = GetHeaderViewInfo();
    TcxGridColumnHeaderViewInfo* headerCell = header ? header->FindItem(column) : nullptr;
    int width = headerCell ? headerCell->CalculateWidth() : TcxGridColumnContainerViewInfo::GetColumnWidth(column);
    EnsureCalculated();
    if (column->IsLeftmostInView()) width -= GetBorderWidth(bLeft);
    if (column->IsRightmostInView()) width -= GetBorderWidth(bRight);
    return width;
}

TRect TcxGridFooterViewInfo::GetCellsAreaBounds() {
    TRect r = Bounds;
    // The separator is a strip along the top of the footer, and the cells start below it.
    r.Top += GetSeparatorWidth();
    return r;
}

TRect TcxGridFooterViewInfo::GetItemsAreaBounds() {
    TRect r = GetCellsAreaBounds();
    r.Left += GetBorderWidth(bLeft);
    r.Top += GetBorderWidth(bTop);
    r.Right -= GetBorderWidth(bRight);
    r.Bottom -= GetBorderWidth(bBottom);
    return r;
}

int TcxGridFooterViewInfo::GetContainerKind() { return ckFooter; }

// Without a header, every cell counts as visible. Otherwise a cell is shown only while its
// column's header cell exists and is visible, which ties the footer's scrolling to the header's.
bool TcxGridFooterViewInfo::IsCellVisible(int index) {
    TcxGridHeaderViewInfo* header = GetHeaderViewInfo();
    if (!header) return true;
    TcxGridColumnHeaderViewInfo* headerCell = header->FindItem(GetColumn(index));
    return headerCell && headerCell->GetVisible();
}

// Cells out of view are marked as not laid out, so GetHitTest and DoOffset skip or recalculate
// them.
void TcxGridFooterViewInfo::CalculateItems() {
    for (int i = 0; i < GetCount(); ++i) {
        if (IsCellVisible(i))
            CalculateItem(i);
        else
            cellCalculated_[static_cast<size_t>(i)] = false;
    }
}

void TcxGridFooterViewInfo::CalculateItem(int index) {
    TcxGridColumnHeaderViewInfo* cell = GetItem(index);
    TcxGridColumn* column = cell->GetColumn();
    // Passing -1 as the width is the same as the default argument.
    cell->Calculate(GetCellLeft(column), GetCellTop(index), -1, GetCellHeight(column));
    cellCalculated_[static_cast<size_t>(index)] = true;
}

// The leftmost column in view starts just inside the footer's left border rather than at its
// header cell. Other columns follow their header cell's real left edge.
int TcxGridFooterViewInfo::GetCellLeft(TcxGridColumn* column) {
    if (column->IsLeftmostInView()) return GetItemsAreaBounds().Left;
    TcxGridHeaderViewInfo* header = GetHeaderViewInfo();
    TcxGridColumnHeaderViewInfo* headerCell = header ? header->FindItem(column) : nullptr;
    return headerCell ? headerCell->GetRealBounds().Left : GetItemsAreaBounds().Left;
}

int TcxGridFooterViewInfo::GetColumnTop(TcxGridColumn*) { return GetItemsAreaBounds().Top; }

// The row is the number of items before this one that share its column. With items A on column 0,
// C on column 2 and B on column 0, B lands in row 1.
int TcxGridFooterViewInfo::GetCellRowIndex(int index) {
    TcxGridColumn* column = GetColumn(index);
    int row = 0;
    for (int i = 0; i < index; ++i)
        if (GetColumn(i) == column) ++row;
    return row;
}

// With a row height of 23, an item in row 1 starts 23 pixels below the items area's top.
int TcxGridFooterViewInfo::GetCellTop(int index) {
    return GetColumnTop(GetColumn(index)) + GetCellRowIndex(index) * GetRowHeight();
}

int TcxGridFooterViewInfo::GetCellHeight(TcxGridColumn*) { return GetItemHeight(); }

const TMetaClass* TcxGridFooterViewInfo::GetCellHitTestClass() { return TcxGridFooterCellHitTest::StaticClass(); }

TRect TcxGridFooterViewInfo::GetSeparatorBounds() {
    return TRect{Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Top + GetSeparatorWidth()};
}

// With no separator the width is 0, so the height, cells area and separator bounds need no special
// case.
int TcxGridFooterViewInfo::GetSeparatorWidth() {
    return HasSeparator() ? GetLookAndFeelPainter()->GetFooterSeparatorWidth() : 0;
}

// The result is the widest footer cell of the column, borders and offsets included. A column with
// no footer cell gives 0.
int TcxGridFooterViewInfo::GetColumnBestFitWidth(TcxGridColumn* column) {
    int width = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetColumn(i) == column) width = std::max(width, GetItem(i)->GetWidthWithBorders());
    return width;
}

TBitmap* TcxGridFooterViewInfo::GetBackgroundBitmap() { return GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbFooter); }
TcxBorders TcxGridFooterViewInfo::CalculateBorders() { return GetLookAndFeelPainter()->GetFooterBorders(); }
int TcxGridFooterViewInfo::GetSideBorderWidth(TcxBorder) { return GetLookAndFeelPainter()->GetFooterBorderWidth(); }
const TMetaClass* TcxGridFooterViewInfo::GetHitTestClass() { return TcxGridFooterHitTest::StaticClass(); }

void TcxGridFooterViewInfo::GetViewParams(TcxPartParams& params) {
    GetGridView()->GetStyles()->GetFooterParams(nullptr, nullptr, -1, nullptr, params);
}

bool TcxGridFooterViewInfo::GetVisible() { return GetOptionsView()->GetFooter(); }

void TcxGridFooterViewInfo::DoOffset(int dx, int dy) {
    TcxGridHeaderViewInfo::DoOffset(dx, dy);
    // Vertical moves cannot change which columns are in view, so only a horizontal move rechecks
    // the cells.
    if (dx == 0) return;
    // Cells that scroll out are dropped; those that scroll in are laid out.
    for (int i = 0; i < GetCount(); ++i) {
        if (!IsCellVisible(i))
            cellCalculated_[static_cast<size_t>(i)] = false;
        else if (!cellCalculated_[static_cast<size_t>(i)])
            CalculateItem(i);
    }
}

// Laid-out cells are tried first. If the point misses them but lies in the footer, the column
// whose slot holds it is named. In a multi-row footer the slot spans all rows, so the gap under a
// column with fewer items still hits that column.
TcxCustomGridHitTest* TcxGridFooterViewInfo::GetHitTest(TPoint p) {
    for (int i = 0; i < GetCount(); ++i)
        if (cellCalculated_[static_cast<size_t>(i)])
            if (TcxCustomGridHitTest* hitTest = GetItem(i)->GetHitTest(p)) return hitTest;
    TcxCustomGridHitTest* hitTest = TcxCustomGridPartViewInfo::GetHitTest(p);
    if (!hitTest) return nullptr;
    // Empty footer space under a column still names the column.
    TcxGridTableView* view = GetGridView();
    const TRect items = GetItemsAreaBounds();
    for (int i = 0; i < view->GetVisibleColumnCount(); ++i) {
        TcxGridColumn* column = view->GetVisibleColumn(i);
        TRect r;
        r.Left = GetCellLeft(column);
        r.Right = r.Left + GetColumnWidth(column);
        if (IsMultiRow()) {
            r.Top = items.Top;
            r.Bottom = items.Bottom;
        } else {
            r.Top = GetColumnTop(column);
            r.Bottom = r.Top + GetCellHeight(column);
        }
        if (!PtInRect(r, p)) continue;
        // The cast relies on GetCellHitTestClass returning the footer-cell hit-test class. The hit
        // test has no cell view info and no summary item, because no cell lies at that point.
        auto* cellHitTest = static_cast<TcxGridFooterCellHitTest*>(TcxCustomGridHitTest::GetInstance(GetCellHitTestClass(), p));
        cellHitTest->SetViewInfo(nullptr);
        InitHitTest(cellHitTest);
        cellHitTest->Column = column;
        cellHitTest->SummaryItem = nullptr;
        return cellHitTest;
    }
    return hitTest;
}

// Only the first failure in a painting pass is kept; later ones are dropped until the next report.
void TcxGridFooterViewInfo::NoteTextFailure(const std::exception& e) {
    if (hasTextFailure_) return;
    hasTextFailure_ = true;
    textFailure_ = e.what();
}

// Each distinct message is shown once. If "x" fails in two passes in a row, it is reported only
// the first time. A pass without failures clears the remembered message, so a later "x" is shown
// again. The flag is cleared before HandleException runs.
void TcxGridFooterViewInfo::ReportTextFailures() {
    if (!hasTextFailure_) {
        reportedFailure_.clear();
        return;
    }
    hasTextFailure_ = false;
    if (textFailure_ == reportedFailure_) return;
    reportedFailure_ = textFailure_;
    Application->HandleException(std::runtime_error(textFailure_));
}

} // namespace zorvy
