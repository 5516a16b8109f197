// Group footers: which levels a row closes with a footer, their indents, layout, texts and hit tests.
#include "controls/grid/tableview/layout/RowFooterViewInfo.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"

#include <algorithm>

namespace zorvy {

// ---- group footer cell ----

TcxGridRowFooterViewInfo* TcxGridRowFooterCellViewInfo::GetRowFooter() const {
    // The cast holds for cells that CreateItem makes, since it passes this row footer as their
    // owner.
    return static_cast<TcxGridRowFooterViewInfo*>(GetFooter());
}

std::string TcxGridRowFooterCellViewInfo::GetSummaryText() {
    TcxGridRowFooterViewInfo* footer = GetRowFooter();
    TcxCustomGridRecord* record = footer->GetRowViewInfo()->GetGridRecord();
    // The text is asked for by record index, the footer's group level and the summary item's
    // index, so the same summary item can show a different value in each footer of a row that
    // closes several groups.
    return GetGridView()->GetDataController()->GetSummary().GroupFooterText(record->GetIndex(), footer->GetGroupLevel(),
                                                                            GetSummaryItem()->GetIndex());
}

std::string TcxGridRowFooterCellViewInfo::CalculateText() {
    // A thrown summary error does not stop the layout. The view footer, when there is one, notes
    // the error, and the cell shows an empty text.
    try {
        return GetSummaryText();
    } catch (const std::exception& e) {
        if (TcxGridFooterViewInfo* viewFooter = GetRowFooter()->GetRowViewInfo()->GetGridViewInfo()->GetFooterViewInfo())
            viewFooter->NoteTextFailure(e);
        return {};
    }
}

void TcxGridRowFooterCellViewInfo::GetViewParams(TcxPartParams& params) {
    TcxGridRowFooterViewInfo* footer = GetRowFooter();
    // This is null for a record that is not a TcxCustomGridRow, and it is passed to the styles as
    // it is.
    auto* row = dynamic_cast<TcxCustomGridRow*>(footer->GetRowViewInfo()->GetGridRecord());
    GetGridView()->GetStyles()->GetFooterCellParams(row, GetColumn(), footer->GetGroupLevel(), GetSummaryItem(), params);
}

// ---- group footer ----

TcxGridRowFooterViewInfo::TcxGridRowFooterViewInfo(TcxGridRowFootersViewInfo* container, int index)
    : TcxGridFooterViewInfo(container->GetRowViewInfo()->GetGridViewInfo()), container_(container), index_(index) {}

TcxCustomGridRowViewInfo* TcxGridRowFooterViewInfo::GetRowViewInfo() const { return container_->GetRowViewInfo(); }

int TcxGridRowFooterViewInfo::GetGroupLevel() const {
    // Always-visible mode shifts the footer indexes up by one, because HasFooter lowers its level
    // before testing. The formulas undo that shift. Example: a row at level 2 normally has index 0
    // showing group level 1. In always-visible mode the same group comes from index 1, and 2 - 1
    // is also 1.
    const int rowLevel = GetRowViewInfo()->GetGridRecord()->GetLevel();
    const bool always = GetRowViewInfo()->GetGridView()->GetOptionsView()->GetGroupFooters() == gfAlwaysVisible;
    return always ? rowLevel - index_ : rowLevel - index_ - 1;
}

int TcxGridRowFooterViewInfo::GetVisualLevel() {
    // The visual level uses the row level minus the index, not the group level. In always-visible
    // mode a footer therefore sits one level further out than its group level alone would put it.
    return GetRowViewInfo()->GetGridViewInfo()->GetVisualLevel(GetRowViewInfo()->GetGridRecord()->GetLevel() - index_);
}

int TcxGridRowFooterViewInfo::GetIndent() {
    // Example: visual level 2 and level indent 16 give an indent of 32.
    return GetVisualLevel() * GetRowViewInfo()->GetGridViewInfo()->GetLevelIndent();
}

int TcxGridRowFooterViewInfo::CalculateHeight() {
    // The row count and row height are valid only after the footer has been calculated.
    EnsureCalculated();
    return GetBorderWidth(bTop) + GetRowCount() * GetRowHeight() + GetBorderWidth(bBottom) + GetSeparatorWidth();
}

// Calculate starts the footer its indent to the right. Taking the indent off the width keeps its
// right edge where the view footer's is.
int TcxGridRowFooterViewInfo::CalculateWidth() { return TcxGridFooterViewInfo::CalculateWidth() - GetIndent(); }

int TcxGridRowFooterViewInfo::GetColumnWidth(TcxGridColumn* column) {
    const int width = TcxGridFooterViewInfo::GetColumnWidth(column);
    // Only the leftmost column gives up the indent, so the other cells stay under their columns.
    // Example: indent 20 and width 100 give 80.
    return column->IsLeftmostInView() ? width - GetIndent() : width;
}

const TMetaClass* TcxGridRowFooterViewInfo::GetHitTestClass() { return TcxGridGroupFooterHitTest::StaticClass(); }
const TMetaClass* TcxGridRowFooterViewInfo::GetCellHitTestClass() { return TcxGridGroupFooterCellHitTest::StaticClass(); }

TcxGridColumnHeaderViewInfo* TcxGridRowFooterViewInfo::CreateItem(int index) {
    return new TcxGridRowFooterCellViewInfo(this, GetSummaryItem(index));
}

TcxDataSummaryItems* TcxGridRowFooterViewInfo::GetSummaryItems() {
    // Only the group summaries of this footer's own level are shown.
    return GetGridView()->GetDataController()->GetSummary().GetGroupSummaryItemsForLevel(GetGroupLevel());
}

bool TcxGridRowFooterViewInfo::IsMultiSummaries() {
    // Multiple summaries need both the view option and support from the view info.
    return GetOptionsView()->GetEffectiveGroupFooterMultiSummaries() &&
           GetRowViewInfo()->GetGridViewInfo()->SupportsMultipleFooterSummaries();
}

void TcxGridRowFooterViewInfo::GetViewParams(TcxPartParams& params) {
    // Same style lookup as the cells, but with no column and no summary item.
    auto* row = dynamic_cast<TcxCustomGridRow*>(GetRowViewInfo()->GetGridRecord());
    GetGridView()->GetStyles()->GetFooterParams(row, nullptr, GetGroupLevel(), nullptr, params);
}

// ---- the footers of one row ----

TcxGridRowFootersViewInfo::TcxGridRowFootersViewInfo(TcxCustomGridRowViewInfo* rowViewInfo) : rowViewInfo_(rowViewInfo) {
    const int level = rowViewInfo->GetGridRecord()->GetLevel();
    // The loop runs from the row's own level outwards, inclusive. Footers keep the index i they
    // were tested with, so items_ is in increasing index order, which GetFooterTop relies on.
    for (int i = 0; i <= level; ++i)
        if (rowViewInfo->HasFooter(i)) items_.push_back(std::make_unique<TcxGridRowFooterViewInfo>(this, i));
}

TcxGridRowFootersViewInfo::~TcxGridRowFootersViewInfo() = default;

void TcxGridRowFootersViewInfo::BeforeRecalculation() {
    for (const auto& footer : items_) footer->BeforeRecalculation();
}

void TcxGridRowFootersViewInfo::Calculate(int left, int top) {
    for (const auto& footer : items_) {
        // The footers stack down from the given top, innermost first. Each starts its own indent
        // to the right, and the next starts where this one's height ends.
        footer->Calculate(left + footer->GetIndent(), top);
        top += footer->GetHeight();
    }
}

int TcxGridRowFootersViewInfo::CalculateHeight() {
    int height = 0;
    // This is summed again on every call. GetHeight is the cached form.
    for (const auto& footer : items_) height += footer->CalculateHeight();
    return height;
}

int TcxGridRowFootersViewInfo::GetHeight() {
    // -1 marks "not yet measured". A fresh container comes with each RecreateFooters, which drops
    // the cached value.
    if (height_ == -1) height_ = CalculateHeight();
    return height_;
}

TcxCustomGridHitTest* TcxGridRowFootersViewInfo::GetHitTest(TPoint p) {
    // The first footer that returns a hit test wins. With no hit, the row goes on to test its own
    // parts.
    for (const auto& footer : items_)
        if (TcxCustomGridHitTest* hitTest = footer->GetHitTest(p)) return hitTest;
    return nullptr;
}

void TcxGridRowFootersViewInfo::Offset(int dx, int dy) {
    for (const auto& footer : items_) footer->Offset(dx, dy);
}

int TcxGridRowFootersViewInfo::GetColumnBestFitWidth(TcxGridColumn* column) {
    int width = 0;
    // The widest need over all footers is kept. It is 0 when there are no footers.
    for (const auto& footer : items_) width = std::max(width, footer->GetColumnBestFitWidth(column));
    return width;
}

bool TcxGridRowFootersViewInfo::GetFooterTop(int level, int& top) const {
    for (const auto& footer : items_)
        if (footer->GetIndex() >= level) {
            top = footer->Bounds.Top;
            return true;
        }
    return false;
}

void TcxGridRowFootersViewInfo::Paint(TcxCanvas* canvas) {
    for (const auto& footer : items_) footer->Paint(canvas);
}

} // namespace zorvy
