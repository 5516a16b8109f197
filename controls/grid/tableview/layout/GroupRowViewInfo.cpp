// Group rows: the group cell, the summary cells and spacers, and their layout.
#include "controls/grid/tableview/layout/GroupRowViewInfo.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/foundation/classes/Classes.h"
#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"

#include <algorithm>

namespace zorvy {

namespace {

constexpr int kOffice11GroupLineWidth = 2;
// Summaries under the columns keep clear of the group text and of the header edges.
constexpr int kColumnSummariesIndent = 4;
constexpr int kColumnSummaryHeaderInset = 2;

// Moves the top edge down and the bottom edge up by the same amount, but never lets the bottom
// rise above the new top. For example, top 10 and bottom 13 shrunk by 2 gives top 12 and bottom
// max(12, 11) = 12, an empty rect rather than an inverted one.
TRect ShrunkVertically(TRect r, int by) {
    r.Top += by;
    r.Bottom = std::max(r.Top, r.Bottom - by);
    return r;
}

} // namespace

// ---- the group cell ----

TcxGridGroupCellViewInfo::TcxGridGroupCellViewInfo(TcxGridGroupRowViewInfo* rowViewInfo)
    : TcxGridTableCellViewInfo(rowViewInfo) {}

// The static_cast depends on the constructor, which only accepts a TcxGridGroupRowViewInfo as the
// owning record view info.
TcxGridGroupRowViewInfo* TcxGridGroupCellViewInfo::GetRowViewInfo() const {
    return static_cast<TcxGridGroupRowViewInfo*>(GetRecordViewInfo());
}

TcxGridGroupRow* TcxGridGroupCellViewInfo::GetGroupRow() const { return GetRowViewInfo()->GetGroupRow(); }

// The group cell spans the row's content area and data height, so any non-data parts of the row
// stay outside it.
int TcxGridGroupCellViewInfo::CalculateHeight() { return GetRowViewInfo()->GetDataHeight(); }

int TcxGridGroupCellViewInfo::CalculateWidth() { return GetRowViewInfo()->GetContentWidth(); }

// The grouped column, when there is one, gets the caption by reference through DoGetDisplayText
// and may replace it before it is shown.
std::string TcxGridGroupCellViewInfo::CalculateText() {
    TcxGridGroupRow* row = GetGroupRow();
    std::string text = row->GetGroupCaptionText();
    if (TcxGridColumn* column = row->GetGroupedColumn()) column->DoGetDisplayText(row, text);
    return text;
}

// Summary cells and spacers ask the group cell for their vertical alignment, so all text in one
// group row follows this single choice: bottom for Office11 rows, centred otherwise.
TcxAlignmentVert TcxGridGroupCellViewInfo::CalculateAlignmentVert() {
    return GetRowViewInfo()->GetRowStyle() == grsOffice11 ? vaBottom : vaCenter;
}

// An expandable row reserves the expand button area at the left of its text. The left edge is
// clamped to the right edge so the area never inverts: Left 20, Right 30 and a 16 px area give
// Left = min(30, 36) = 30, an empty text area.
TRect TcxGridGroupCellViewInfo::CalculateTextAreaBounds() {
    TRect r = TcxGridTableCellViewInfo::CalculateTextAreaBounds();
    if (GetGroupRow()->CanExpand()) r.Left = std::min(r.Right, r.Left + GetRowViewInfo()->GetExpandButtonAreaWidth());
    return r;
}

// Starts from the borders the view gives its rightmost cells. Office11 rows always add a bottom
// border, which the next two methods paint in the Office11 group line colour at
// kOffice11GroupLineWidth.
TcxBorders TcxGridGroupCellViewInfo::CalculateBorders() {
    TcxBorders borders = GetRowViewInfo()->GetGridViewInfo()->GetCellBorders(true);
    if (GetRowViewInfo()->GetRowStyle() == grsOffice11) borders |= cxBorder(bBottom);
    return borders;
}

TColor TcxGridGroupCellViewInfo::GetBorderColor(TcxBorder side) {
    if (side == bBottom && GetRowViewInfo()->GetRowStyle() == grsOffice11)
        return static_cast<TColor>(Office11Colors().GroupRowLine);
    return GetRowViewInfo()->GetGridViewInfo()->GetGridLineColor();
}

int TcxGridGroupCellViewInfo::GetSideBorderWidth(TcxBorder side) {
    if (side == bBottom && GetRowViewInfo()->GetRowStyle() == grsOffice11) return kOffice11GroupLineWidth;
    return GetRowViewInfo()->GetGridViewInfo()->GetGridLineWidth();
}

// Only the bottom border of an expanded standard-style row is changed here; every other side keeps
// the base cell's bounds.
TRect TcxGridGroupCellViewInfo::GetBorderBounds(TcxBorder side) {
    TRect r = TcxGridTableCellViewInfo::GetBorderBounds(side);
    if (side == bBottom && PaintsBottomBorderAsGroup()) {
        // The line under an expanded group joins the indent of the rows inside it; it ends where
        // the right border begins.
        r.Left = GetRowViewInfo()->GetLevelIndentBounds(GetRowViewInfo()->GetVisualLevel()).Left;
        if (Borders & cxBorder(bRight)) r.Right -= GetBorderWidth(bRight);
    }
    return r;
}

// Needs all three: the standard row style, an expanded group, and a bottom border actually present
// in Borders.
bool TcxGridGroupCellViewInfo::PaintsBottomBorderAsGroup() {
    return GetRowViewInfo()->GetRowStyle() == grsStandard && GetGroupRow()->GetExpanded() &&
           (Borders & cxBorder(bBottom));
}

TBitmap* TcxGridGroupCellViewInfo::GetBackgroundBitmap() {
    return GetRowViewInfo()->GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroup);
}

void TcxGridGroupCellViewInfo::GetViewParams(TcxPartParams& params) {
    GetRowViewInfo()->GetGridView()->GetStyles()->GetGroupParams(GetGroupRow(), -1, params);
}

bool TcxGridGroupCellViewInfo::HasCustomDraw() { return GetRowViewInfo()->GetGridView()->HasCustomDrawGroupCell(); }

// Returns false when no handler is set; otherwise it returns whatever the view's group cell
// handler leaves in done.
bool TcxGridGroupCellViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    bool done = false;
    if (HasCustomDraw()) GetRowViewInfo()->GetGridView()->DoCustomDrawGroupCell(canvas, this, done);
    return done;
}

// ---- spacers ----

TcxGridGroupRowSpacerViewInfo::TcxGridGroupRowSpacerViewInfo(TcxGridGroupRowViewInfo* rowViewInfo, std::string text)
    : TcxCustomGridViewCellViewInfo(rowViewInfo->GetGridViewInfo()), rowViewInfo_(rowViewInfo), text_(std::move(text)) {}

// An unchanged text returns early, so SetIsLast can reassign the same separator on every layout
// pass without calling BeforeRecalculation each time.
void TcxGridGroupRowSpacerViewInfo::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    BeforeRecalculation();
}

TcxAlignmentVert TcxGridGroupRowSpacerViewInfo::CalculateAlignmentVert() {
    return rowViewInfo_->GetGroupCellViewInfo()->CalculateAlignmentVert();
}

// The text sits 2 px inside the spacer's content bounds at top and bottom, matching the inset the
// summary cells use.
TRect TcxGridGroupRowSpacerViewInfo::CalculateTextAreaBounds() { return ShrunkVertically(GetContentBounds(), 2); }

// Spacers pass no summary item, so their style depends only on the group row; summary cells pass
// their own item.
void TcxGridGroupRowSpacerViewInfo::GetViewParams(TcxPartParams& params) {
    rowViewInfo_->GetGridView()->GetStyles()->GetGroupSummaryParams(rowViewInfo_->GetGroupRow(), nullptr, params);
}

// ---- summary cells ----

TcxGridGroupSummaryCellViewInfo::TcxGridGroupSummaryCellViewInfo(TcxGridGroupRowViewInfo* rowViewInfo,
                                                                 TcxDataSummaryItem* summaryItem, const Variant& value)
    : TcxCustomGridViewCellViewInfo(rowViewInfo->GetGridViewInfo()), rowViewInfo_(rowViewInfo),
      summaryItem_(summaryItem), value_(value) {
    // The spacer is built with the separator for the current isLast_ state. SetIsLast swaps its
    // text later once the cell's position among its siblings is known.
    spacer_ = std::make_unique<TcxGridGroupRowSpacerViewInfo>(rowViewInfo, GetSpacerText());
}

// The result is null when the summary item's link is not a grid column. In the aligned layouts
// such cells stay among the text summaries (see GetTextSummaryCells).
TcxGridColumn* TcxGridGroupSummaryCellViewInfo::GetColumn() const {
    return dynamic_cast<TcxGridColumn*>(summaryItem_->GetItemLink());
}

// Changing isLast_ changes the spacer text and therefore the cell's width, so both the spacer and
// the cell are sent to recalculation.
void TcxGridGroupSummaryCellViewInfo::SetIsLast(bool value) {
    if (isLast_ == value) return;
    isLast_ = value;
    spacer_->SetText(GetSpacerText());
    BeforeRecalculation();
}

// The last cell gets no separator. Any other cell gets the collection's separator, or "," when the
// collection is not group summary items, followed by a space; a ";" separator becomes "; ".
std::string TcxGridGroupSummaryCellViewInfo::GetSpacerText() {
    if (isLast_) return {};
    auto* items = dynamic_cast<TcxDataGroupSummaryItems*>(summaryItem_->GetItemsCollection());
    return (items ? items->GetSeparator() : std::string(",")) + ' ';
}

std::string TcxGridGroupSummaryCellViewInfo::CalculateText() {
    // A value that cannot be formatted shows no text; the footer reports it once after the layout.
    try {
        return summaryItem_->GetValueText(value_, false);
    } catch (const std::exception& e) {
        // Without a footer view info, the formatting failure is dropped and the cell stays blank.
        if (TcxGridFooterViewInfo* footer = rowViewInfo_->GetGridViewInfo()->GetFooterViewInfo())
            footer->NoteTextFailure(e);
    }
    return {};
}

// The cell's width includes its trailing separator, so the separator moves and clips together with
// the value.
int TcxGridGroupSummaryCellViewInfo::CalculateWidth() { return GetTextWidth() + spacer_->CalculateWidth(); }

// A column's group summary alignment applies only when the layout distributes the summaries; in
// every other case the text is left-justified inside its cell.
TAlignment TcxGridGroupSummaryCellViewInfo::CalculateAlignmentHorz() {
    TcxGridColumn* column = GetColumn();
    return column && rowViewInfo_->IsSummaryDistributed() ? column->GetGroupSummaryAlignment() : taLeftJustify;
}

TcxAlignmentVert TcxGridGroupSummaryCellViewInfo::CalculateAlignmentVert() {
    return rowViewInfo_->GetGroupCellViewInfo()->CalculateAlignmentVert();
}

// The right part of the cell is left free for the spacer, and the text area is clamped so it
// cannot go below zero width.
TRect TcxGridGroupSummaryCellViewInfo::CalculateTextAreaBounds() {
    TRect r = ShrunkVertically(GetContentBounds(), 2);
    r.Right = std::max(r.Left, r.Right - spacer_->CalculateWidth());
    return r;
}

// The spacer begins where the measured text ends, or at the text area's right edge if the text is
// wider. It runs to the cell's right edge at full cell height.
TRect TcxGridGroupSummaryCellViewInfo::GetSpacerBounds() {
    const TRect text = GetTextAreaBounds();
    return TRect{std::min(text.Left + GetTextWidth(), text.Right), Bounds.Top, Bounds.Right, Bounds.Bottom};
}

// The spacer is placed after the base Calculate because its bounds come from this cell's bounds
// and text area.
void TcxGridGroupSummaryCellViewInfo::Calculate(int left, int top, int width, int height) {
    TcxCustomGridViewCellViewInfo::Calculate(left, top, width, height);
    spacer_->CalculateFromBounds(GetSpacerBounds());
}

// The spacer belongs to this cell rather than to the row, so it has to be offset here to stay next
// to the value.
void TcxGridGroupSummaryCellViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridViewCellViewInfo::DoOffset(dx, dy);
    spacer_->DoOffset(dx, dy);
}

void TcxGridGroupSummaryCellViewInfo::GetViewParams(TcxPartParams& params) {
    rowViewInfo_->GetGridView()->GetStyles()->GetGroupSummaryParams(rowViewInfo_->GetGroupRow(), summaryItem_, params);
}

bool TcxGridGroupSummaryCellViewInfo::HasCustomDraw() {
    TcxGridColumn* column = GetColumn();
    return (column && column->HasCustomDrawGroupSummaryCell()) || rowViewInfo_->GetGridView()->HasCustomDrawGroupSummaryCell();
}

// The column's handler runs first. The view-level handler runs only if the column's handler did
// not set done, or if the summary has no column.
bool TcxGridGroupSummaryCellViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    bool done = false;
    TcxGridColumn* column = GetColumn();
    TcxGridGroupRow* row = rowViewInfo_->GetGroupRow();
    if (column) column->DoCustomDrawGroupSummaryCell(canvas, row, summaryItem_, this, done);
    if (!done) rowViewInfo_->GetGridView()->DoCustomDrawGroupSummaryCell(canvas, row, column, summaryItem_, this, done);
    return done;
}

const TMetaClass* TcxGridGroupSummaryCellViewInfo::GetHitTestClass() { return TcxGridGroupSummaryHitTest::StaticClass(); }

// The row fills the shared row fields first; the summary item is added only when the hit test is
// of the group summary class.
void TcxGridGroupSummaryCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    rowViewInfo_->InitHitTest(hitTest);
    if (auto* summaryHitTest = dynamic_cast<TcxGridGroupSummaryHitTest*>(hitTest))
        summaryHitTest->SummaryItem = summaryItem_;
}

// ---- the group row ----

TcxGridGroupRowViewInfo::TcxGridGroupRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                 TcxCustomGridRecord* record)
    : TcxCustomGridRowViewInfo(recordsViewInfo, record) {
    // The group cell is created before the summary cells. The begin and end spacers exist only
    // when there is at least one summary cell and some of the cells are laid out as text. An
    // aligned layout in which every summary has a column gets no spacers, and the later code
    // checks for them before use.
    groupCell_ = std::make_unique<TcxGridGroupCellViewInfo>(this);
    CreateSummaryCells();
    if (HasTextSummaries() && !summaryCells_.empty()) {
        summaryBeginSpacer_ = std::make_unique<TcxGridGroupRowSpacerViewInfo>(this, GetSummaryBeginText());
        summaryEndSpacer_ = std::make_unique<TcxGridGroupRowSpacerViewInfo>(this, GetSummaryEndText());
    }
}

// BeginDestruction runs before any part is released. The parts are then freed in reverse order of
// creation, and each summary cell takes its own spacer with it.
TcxGridGroupRowViewInfo::~TcxGridGroupRowViewInfo() {
    BeginDestruction();
    summaryBeginSpacer_.reset();
    summaryEndSpacer_.reset();
    summaryCells_.clear();
    groupCell_.reset();
}

TcxGridGroupRow* TcxGridGroupRowViewInfo::GetGroupRow() const { return static_cast<TcxGridGroupRow*>(GetGridRecord()); }

// If the data controller reports no group summary for this row, the row gets no summary cells.
// Only items positioned spGroup become cells.
void TcxGridGroupRowViewInfo::CreateSummaryCells() {
    TcxDataGroupSummaryItems* items = nullptr;
    Variant values;
    TcxGridGroupRow* row = GetGroupRow();
    if (!row->GetDataController()->GetSummary().GetRowGroupSummary(row->GetIndex(), items, values)) return;
    for (int i = 0; i < items->GetCount(); ++i) {
        TcxDataSummaryItem* item = items->ItemAt(i);
        if (item->GetPosition() != spGroup) continue;
        // The value is taken by the item's index among all items, including skipped ones, so
        // values stay matched to items. A missing array or an index past the high bound gives an
        // empty Variant.
        const Variant value = values.IsArray() && i <= VarArrayHighBound(values, 1) ? values[i] : Variant();
        summaryCells_.push_back(std::make_unique<TcxGridGroupSummaryCellViewInfo>(this, item, value));
    }
}

// Views that do not support the group summary layout always use the standard layout, whatever the
// option says.
TcxGridGroupSummaryLayout TcxGridGroupRowViewInfo::GetSummaryLayout() const {
    return GetGridViewInfo()->SupportsGroupSummaryLayout() ? GetGridView()->GetOptionsView()->GetGroupSummaryLayout()
                                                           : gslStandard;
}

TcxGridGroupRowStyle TcxGridGroupRowViewInfo::GetRowStyle() const {
    return GetGridView()->GetOptionsView()->GetGroupRowStyle();
}

int TcxGridGroupRowViewInfo::GetExpandButtonAreaWidth() const { return GetGridViewInfo()->GetLevelIndent(); }

bool TcxGridGroupRowViewInfo::IsSummaryDistributed() const {
    return GetSummaryLayout() == gslAlignWithColumnsAndDistribute;
}

// In the standard layout every cell is a text summary. In the aligned layouts only cells without a
// column are, because the others go under their column headers.
std::vector<TcxGridGroupSummaryCellViewInfo*> TcxGridGroupRowViewInfo::GetTextSummaryCells() const {
    const bool all = GetSummaryLayout() == gslStandard;
    std::vector<TcxGridGroupSummaryCellViewInfo*> cells;
    for (const auto& cell : summaryCells_)
        if (all || !cell->GetColumn()) cells.push_back(cell.get());
    return cells;
}

bool TcxGridGroupRowViewInfo::HasTextSummaries() const {
    return GetSummaryLayout() == gslStandard || !GetTextSummaryCells().empty();
}

// The begin text always gets a leading space, which separates it from the group caption. The end
// text is used as it is.
std::string TcxGridGroupRowViewInfo::GetSummaryBeginText() const {
    TcxDataGroupSummaryItems* items = GetGroupRow()->GetGroupSummaryItems();
    return ' ' + (items ? items->GetBeginText() : std::string());
}

std::string TcxGridGroupRowViewInfo::GetSummaryEndText() const {
    TcxDataGroupSummaryItems* items = GetGroupRow()->GetGroupSummaryItems();
    return items ? items->GetEndText() : std::string();
}

// The group cell is recalculated after the base row layout, because it uses the row's content
// left, content width and data height.
void TcxGridGroupRowViewInfo::Calculate(int left, int top, int width, int height) {
    TcxCustomGridRowViewInfo::Calculate(left, top, width, height);
    groupCell_->BeforeRecalculation();
    groupCell_->Calculate(GetContentLeft(), Bounds.Top, GetContentWidth(), GetDataHeight());
    if (!summaryCells_.empty()) CalculateSummaryCells();
}

// The order matters here. The begin spacer is placed, then the IsLast flags are set (this changes
// the cells' widths), then the cells are laid out, and only then the end spacer, whose left edge
// is the last cell's Bounds.Right. Column summaries come last because their area starts after the
// end spacer.
void TcxGridGroupRowViewInfo::CalculateSummaryCells() {
    if (HasTextSummaries() && summaryBeginSpacer_) {
        std::vector<TcxGridGroupSummaryCellViewInfo*> cells = GetTextSummaryCells();
        summaryBeginSpacer_->CalculateFromBounds(GetSummaryBeginSpacerBounds());
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetIsLast(i + 1 == cells.size());
        CalculateSummaryCellsBounds(cells, GetSummaryCellsAreaBounds(true), false, taLeftJustify);
        summaryEndSpacer_->CalculateFromBounds(GetSummaryEndSpacerBounds());
    }
    if (GetSummaryLayout() == gslStandard) return;
    TcxGridHeaderViewInfo* header = GetGridViewInfo()->GetHeaderViewInfo();
    // Each header column gets its own group of cells, with its own last flag, laid out in the
    // strip under that header.
    for (int i = 0; i < header->GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* columnHeader = header->GetItem(i);
        std::vector<TcxGridGroupSummaryCellViewInfo*> cells;
        for (const auto& cell : summaryCells_)
            if (cell->GetColumn() && cell->GetColumn() == columnHeader->GetColumn()) cells.push_back(cell.get());
        if (cells.empty()) continue;
        for (size_t c = 0; c < cells.size(); ++c) cells[c]->SetIsLast(c + 1 == cells.size());
        CalculateSummaryCellsBounds(cells, GetColumnSummaryCellsAreaBounds(columnHeader), IsSummaryDistributed(),
                                    columnHeader->GetColumn()->GetGroupSummaryAlignment());
    }
}

// The area starts right after the group text (text left plus text width), clamped to the text
// area's right edge. For example, text left 40, width 60 and a 10 px begin spacer give a text
// summary left of 110. Column summaries start after the end spacer plus kColumnSummariesIndent.
TRect TcxGridGroupRowViewInfo::GetSummaryCellsAreaBounds(bool forTextSummaries) {
    TRect r = groupCell_->Bounds;
    const TRect text = groupCell_->GetTextBounds();
    r.Right = groupCell_->GetTextAreaBounds().Right;
    r.Left = std::min(text.Left + groupCell_->GetTextWidth(), r.Right);
    if (forTextSummaries) {
        if (summaryBeginSpacer_) r.Left = std::min(r.Left + summaryBeginSpacer_->CalculateWidth(), r.Right);
        if (summaryEndSpacer_) r.Right = std::max(r.Left, r.Right - summaryEndSpacer_->CalculateWidth());
    } else {
        if (HasTextSummaries() && summaryEndSpacer_) r.Left = summaryEndSpacer_->Bounds.Right;
        r.Left += kColumnSummariesIndent;
    }
    return r;
}

// Intersecting with the header inset by kColumnSummaryHeaderInset can give Right below Left when
// the header lies left of the group text. CalculateSummaryCellsBounds then gives those cells zero
// width.
TRect TcxGridGroupRowViewInfo::GetColumnSummaryCellsAreaBounds(TcxGridColumnHeaderViewInfo* header) {
    TRect r = GetSummaryCellsAreaBounds(false);
    r.Left = std::max(r.Left, header->Bounds.Left + kColumnSummaryHeaderInset);
    r.Right = std::min(r.Right, header->Bounds.Right - kColumnSummaryHeaderInset);
    return r;
}

// The begin spacer sits just left of the text summary area at its own width. It is clipped to the
// group text area, and its left edge never passes its right edge.
TRect TcxGridGroupRowViewInfo::GetSummaryBeginSpacerBounds() {
    const TRect area = GetSummaryCellsAreaBounds(true);
    const TRect text = groupCell_->GetTextAreaBounds();
    TRect r{area.Left - summaryBeginSpacer_->CalculateWidth(), groupCell_->Bounds.Top, area.Left,
            groupCell_->Bounds.Bottom};
    r.Right = std::min(r.Right, text.Right);
    r.Left = std::min(r.Left, r.Right);
    return r;
}

// The end spacer follows the last text summary cell, or starts at the area's left edge when there
// are none. It is clipped to the group text area in the same way.
TRect TcxGridGroupRowViewInfo::GetSummaryEndSpacerBounds() {
    std::vector<TcxGridGroupSummaryCellViewInfo*> cells = GetTextSummaryCells();
    const TRect text = groupCell_->GetTextAreaBounds();
    const int left = cells.empty() ? GetSummaryCellsAreaBounds(true).Left : cells.back()->Bounds.Right;
    TRect r{left, groupCell_->Bounds.Top, left + summaryEndSpacer_->CalculateWidth(), groupCell_->Bounds.Bottom};
    r.Right = std::min(r.Right, text.Right);
    r.Left = std::min(r.Left, r.Right);
    return r;
}

// Returns the x at which the first cell starts. Distributing, or a total width that fills or
// overflows the area, starts at area.Left. For area 100..200 and a total of 60, right alignment
// gives 140 and centre gives (300 - 60) / 2 = 120.
int TcxGridGroupRowViewInfo::AlignSummaryCellsArea(const TRect& area, int totalWidth, bool distribute,
                                                    TAlignment alignment) {
    const int available = area.Right - area.Left;
    if (distribute || totalWidth >= available) return area.Left;
    if (alignment == taRightJustify) return area.Right - totalWidth;
    if (alignment == taCenter) return (area.Left + area.Right - totalWidth) / 2;
    return area.Left;
}

// Each cell's measured width is also its minimum width. With distribution, DistributeWidth fills
// AutoWidth from the available width; otherwise the measured widths are used. Cells are placed
// left to right and clipped at area.Right, so cells past the edge collapse to zero width there.
void TcxGridGroupRowViewInfo::CalculateSummaryCellsBounds(const std::vector<TcxGridGroupSummaryCellViewInfo*>& cells,
                                                          const TRect& area, bool distribute, TAlignment alignment) {
    TcxAutoWidthObject widths(static_cast<int>(cells.size()));
    for (TcxGridGroupSummaryCellViewInfo* cell : cells) {
        TcxAutoWidthItem* item = widths.NewItem();
        item->Width = item->MinWidth = cell->CalculateWidth();
    }
    widths.AvailableWidth = std::max(0, area.Right - area.Left);
    if (distribute) widths.DistributeWidth();
    int left = AlignSummaryCellsArea(area, widths.GetTotalWidth(), distribute, alignment);
    for (size_t i = 0; i < cells.size(); ++i) {
        TcxAutoWidthItem* item = widths.GetItem(static_cast<int>(i));
        const int width = distribute ? item->AutoWidth : item->Width;
        const int right = std::max(left, std::min(left + width, area.Right));
        cells[i]->CalculateFromBounds(TRect{left, area.Top, right, area.Bottom});
        left = right;
    }
}

void TcxGridGroupRowViewInfo::CalculateExpandButtonBounds(TRect& r) { r = GetIndentedExpandButtonBounds(); }

// The area starts at the content left and is one level indent wide and the data height tall; it is
// also the focus rectangle.
TRect TcxGridGroupRowViewInfo::GetExpandButtonAreaBounds() {
    const int left = GetContentLeft();
    return TRect{left, Bounds.Top, left + GetExpandButtonAreaWidth(), Bounds.Top + GetDataHeight()};
}

TRect TcxGridGroupRowViewInfo::GetFocusRectBounds() { return GetExpandButtonAreaBounds(); }

// Office11 rows paint their own bottom group line in place of a separator.
bool TcxGridGroupRowViewInfo::HasSeparator() { return GetRowStyle() != grsOffice11; }

// In an expanded group, the separator starts past the expand button area.
TRect TcxGridGroupRowViewInfo::GetSeparatorBounds() {
    TRect r = TcxCustomGridRowViewInfo::GetSeparatorBounds();
    if (GetGroupRow()->GetExpanded()) r.Left = std::max(r.Left, GetContentLeft() + GetExpandButtonAreaWidth());
    return r;
}

// This covers the expand button area under the row, ending no further right than the start of the
// separator.
TRect TcxGridGroupRowViewInfo::GetExpandButtonSeparatorBounds() {
    const TRect separator = GetSeparatorBounds();
    const int left = GetContentLeft();
    return TRect{left, separator.Top, std::min(left + GetExpandButtonAreaWidth(), separator.Left), separator.Bottom};
}

bool TcxGridGroupRowViewInfo::CanSize() { return GetGridView()->GetOptionsCustomize()->GetGroupRowSizing(); }

// The minimum is the group row height measured for calculation (an Office11 row is not doubled
// here) plus the row's non-data height.
void TcxGridGroupRowViewInfo::CheckHeight(int& height) {
    TcxCustomGridRowViewInfo::CheckHeight(height);
    const int minimum = GetGridView()->CalculateGroupRowHeight(true) + GetNonDataHeight();
    height = std::max(height, minimum);
}

// The stored option leaves out the non-data height, which undoes what CheckHeight adds.
void TcxGridGroupRowViewInfo::SetRowHeight(int height) {
    GetGridView()->GetOptionsView()->SetGroupRowHeight(height - GetNonDataHeight());
}

// A collapsed group still shows its level-0 footer when footers are always visible and the grouped
// column allows group footers. All other cases go to the base rule.
bool TcxGridGroupRowViewInfo::HasFooter(int level) {
    if (level == 0 && GetGridView()->GetOptionsView()->GetGroupFooters() == gfAlwaysVisible &&
        !GetGroupRow()->GetExpanded()) {
        TcxGridColumn* column = GetGroupRow()->GetGroupedColumn();
        return column && column->ShowsGroupFooters();
    }
    return TcxCustomGridRowViewInfo::HasFooter(level);
}

// Every part is offset by the same delta: the group cell, both spacers and each summary cell along
// with its own spacer.
void TcxGridGroupRowViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridRowViewInfo::DoOffset(dx, dy);
    groupCell_->DoOffset(dx, dy);
    if (summaryBeginSpacer_) summaryBeginSpacer_->DoOffset(dx, dy);
    if (summaryEndSpacer_) summaryEndSpacer_->DoOffset(dx, dy);
    for (const auto& cell : summaryCells_) cell->DoOffset(dx, dy);
}

// Summary cells are checked only when the base hit test belongs to this row. The first calculated
// cell containing p wins and replaces the hit test with a group summary one.
TcxCustomGridHitTest* TcxGridGroupRowViewInfo::GetHitTest(TPoint p) {
    TcxCustomGridHitTest* hitTest = TcxCustomGridRowViewInfo::GetHitTest(p);
    if (!hitTest || hitTest->GetViewInfo() != this) return hitTest;
    for (const auto& cell : summaryCells_)
        if (cell->IsCalculated() && cell->HasPoint(p)) {
            hitTest = TcxCustomGridHitTest::GetInstance(TcxGridGroupSummaryHitTest::StaticClass(), p);
            cell->InitHitTest(hitTest);
            return hitTest;
        }
    return hitTest;
}

} // namespace zorvy
