// The banded layout: band widths and header heights, band placement with the fixed groups, column
// headers in band rows, the cells under them, and the header's hit tests.
// Sections: column headers in bands; band rows; one band; all bands; the header part; the indicator's band
//   header cell; rows; the view.
#include "controls/grid/bandedview/layout/BandedViewInfo.h"

#include "controls/foundation/classes/Classes.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/foundation/services/ControlRoutines.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/common/GridCommon.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/bandedview/layout/BandedFooter.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/view/ViewController.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <climits>

namespace zorvy {

namespace {

// The columns' or bands' share of a width: each item its minimum, natural width and fixed flag.
struct TBandedShare {
    int MinWidth;
    int Width;
    bool Fixed;
};

// Builds one auto-width item per share, in order, with its minimum, natural width and fixed flag,
// lets DistributeWidth split AvailableWidth among them, then reads each AutoWidth back by index.
// The result lines up with the input, so widths[i] belongs to items[i]; AssignWidth and
// CalculateWidths rely on that to hand each width to the right band or column.
std::vector<int> ShareWidth(const std::vector<TBandedShare>& items, int available) {
    TcxAutoWidthObject autoWidth(static_cast<int>(items.size()));
    for (const TBandedShare& item : items) {
        TcxAutoWidthItem* entry = autoWidth.NewItem();
        entry->MinWidth = item.MinWidth;
        entry->Width = item.Width;
        entry->Fixed = item.Fixed;
    }
    // The available width is set only after all items are added, and DistributeWidth runs last.
    autoWidth.AvailableWidth = available;
    autoWidth.DistributeWidth();
    std::vector<int> widths;
    for (int i = 0; i < autoWidth.GetCount(); ++i) widths.push_back(autoWidth.GetItem(i)->AutoWidth);
    return widths;
}

// How far below a bottom band's last row a dragged column still makes a new last row.
constexpr int kBandNewRowStripHeight = 20;

// Whether a drag runs in the view: only then does that strip count.
bool BandedViewIsDragging(const TcxCustomGridView* view) {
    // A view with no controller counts as not dragging, so the strip below the rows stays out of
    // every hit area.
    TcxCustomGridController* controller = view->GetController();
    return controller && controller->IsDragging();
}

// The cast is unchecked. The argument must be the view info of a banded table view, which is what
// band cells and the banded header hold.
TcxGridBandedTableViewInfo* BandedViewInfoOf(TcxCustomGridViewInfo* viewInfo) {
    return static_cast<TcxGridBandedTableViewInfo*>(viewInfo);
}

} // namespace

// ---- column headers in bands ----

TcxGridBandedColumn* TcxGridBandedColumnHeaderViewInfo::GetBandedColumn() const {
    // The cast assumes the header item's column is a banded column. CreateItem in the banded
    // header only makes items for this view's columns.
    return static_cast<TcxGridBandedColumn*>(GetColumn());
}

// A column header in the banded header clips to its band's clip area, so a header in a fixed band
// stays inside that band's root, and a scrolling one stays inside the cells area between the fixed
// edges. A header outside a banded container, or one whose column has no band, keeps the base
// clipping.
TRect TcxGridBandedColumnHeaderViewInfo::GetClipBounds() {
    auto* header = dynamic_cast<TcxGridBandedHeaderViewInfo*>(GetContainer());
    TcxGridBand* band = GetBandedColumn()->GetPosition()->GetBand();
    if (!header || !band) return TcxGridColumnHeaderViewInfo::GetClipBounds();
    TcxGridBandViewInfo* bandViewInfo = header->GetBandsViewInfo()->FindBandViewInfo(band);
    return bandViewInfo ? bandViewInfo->GetAreaClipBounds() : TcxGridColumnHeaderViewInfo::GetClipBounds();
}

// A column spanning more than one band line is always multi-line: a column with line count 2 wraps
// even when the base rule would not.
bool TcxGridBandedColumnHeaderViewInfo::CalculateMultiLine() {
    return GetBandedColumn()->GetPosition()->GetLineCount() > 1 || TcxGridColumnHeaderViewInfo::CalculateMultiLine();
}

bool TcxGridBandedColumnHeaderViewInfo::CalculateMultiLinePainting() {
    return GetBandedColumn()->GetPosition()->GetLineCount() > 1 || TcxGridColumnHeaderViewInfo::CalculateMultiLinePainting();
}

void TcxGridBandedColumnHeaderViewInfo::EnumAreaClasses() {
    TcxGridColumnHeaderViewInfo::EnumAreaClasses();
    // The vertical sizing edge is added only for headers inside the header part (ckHeader) and
    // only when the column allows vertical sizing.
    if (GetBandedColumn()->CanVertSizing() && GetContainer()->GetContainerKind() == ckHeader)
        AddArea<TcxGridBandedColumnHeaderVertSizingEdgeViewInfo>();
}

void TcxGridBandedColumnHeaderVertSizingEdgeViewInfo::CalculateArea(const TRect& bounds, TRect& textAreaBounds) {
    TcxGridColumnHeaderAreaViewInfo::CalculateArea(bounds, textAreaBounds);
    // The base area is shifted down by half its own height. A 6-pixel edge moves 3 pixels lower.
    Offset(0, CalculateHeight() / 2);
}

const TMetaClass* TcxGridBandedColumnHeaderVertSizingEdgeViewInfo::GetHitTestClass() {
    // Hits on this area report a vertical sizing edge, not a plain column header.
    return TcxGridColumnHeaderVertSizingEdgeHitTest::StaticClass();
}

// Returns the picture only when it exists and is not empty, so callers treat an empty bitmap the
// same as having no background.
TBitmap* BandPictureOrNil(TBitmap* picture) { return picture && !picture->Empty() ? picture : nullptr; }

// ---- band rows ----

void TcxGridBandRowViewInfo::ApplyShownWidths() {
    // Writes each column header's real width back to its column inside one BeginUpdate/EndUpdate
    // pair. The scope guard ends the update even if a SetWidth call throws.
    TcxGridBandedTableView* view = bandViewInfo_->GetBandedView();
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    for (TcxGridColumnHeaderViewInfo* item : columnHeaders_) item->GetColumn()->SetWidth(item->GetRealWidth());
}

TcxGridBandRowsViewInfo::TcxGridBandRowsViewInfo(TcxGridBandViewInfo* bandViewInfo) : bandViewInfo_(bandViewInfo) {
    // One row view info per visible band row, in visible order. So row view info i matches visible
    // row index i, which AddColumnHeaders uses to file each column into its row.
    TcxGridBandRows* rows = bandViewInfo->GetBand()->GetRows();
    for (int i = 0; i < rows->GetVisibleCount(); ++i)
        rows_.push_back(std::make_unique<TcxGridBandRowViewInfo>(bandViewInfo, rows->GetVisibleItem(i)));
}

// Returns -1 outside the rows area. Otherwise it returns the first row whose bottom is below the
// point, or GetCount() for a point under every row, which marks a new last row. Example: rows
// ending at 40 and 60; Y=50 gives 1, and Y=65 gives 2 while dragging, because the area then
// reaches 20 pixels lower.
int TcxGridBandRowsViewInfo::GetRowIndexAt(TPoint p) const {
    TRect r = Bounds;
    if (BandedViewIsDragging(bandViewInfo_->GetBandedView())) r.Bottom += kBandNewRowStripHeight;
    if (!PtInRect(r, p)) return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (p.Y < rows_[static_cast<size_t>(i)]->Bounds.Bottom) return i;
    return GetCount();
}

// ---- one band ----

TcxGridBandViewInfo::TcxGridBandViewInfo(TcxGridBandsViewInfo* bandsViewInfo, int visibleIndex)
    : TcxCustomGridViewCellViewInfo(bandsViewInfo->GetContainer()->GetGridViewInfo()),
      bandsViewInfo_(bandsViewInfo), visibleIndex_(visibleIndex),
      header_(std::make_unique<TcxGridBandHeaderViewInfo>(this)) {
    // Only a bottom band owns rows and column headers. Any other band leaves rows_ null and holds
    // child bands instead, and most methods below branch on rows_ for that reason.
    if (GetBand()->IsVisibleBottom()) {
        rows_ = std::make_unique<TcxGridBandRowsViewInfo>(this);
        AddColumnHeaders();
    }
}

TcxGridBandViewInfo::~TcxGridBandViewInfo() { BeginDestruction(); }

// The band is looked up by the stored visible index on every call, not held as a pointer.
TcxGridBand* TcxGridBandViewInfo::GetBand() const { return bandsViewInfo_->GetBands()->GetVisibleItem(visibleIndex_); }
TcxGridBandedTableView* TcxGridBandViewInfo::GetBandedView() const { return bandsViewInfo_->GetGridView(); }
bool TcxGridBandViewInfo::IsFixed() const { return GetBand()->GetFixedKind() != fkNone; }

// Collects the header items whose column sits in this band. It reads the header's items as they
// are at construction time.
void TcxGridBandViewInfo::AddColumnHeaders() {
    TcxGridBandedHeaderViewInfo* header = bandsViewInfo_->GetContainer();
    for (int i = 0; i < header->GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = header->GetItem(i);
        auto* column = static_cast<TcxGridBandedColumn*>(item->GetColumn());
        if (column->GetPosition()->GetBand() != GetBand()) continue;
        columnHeaders_.push_back(item);
    }
    auto key = [](TcxGridColumnHeaderViewInfo* item) {
        auto* position = static_cast<TcxGridBandedColumn*>(item->GetColumn())->GetPosition();
        return std::make_pair(position->GetVisibleRowIndex(), position->GetVisibleColIndex());
    };
    // The sort is by (visible row, visible column) and compares pairs lexicographically, so (0,2)
    // comes before (1,0). Because it is stable, equal keys keep their header order.
    std::stable_sort(columnHeaders_.begin(), columnHeaders_.end(),
                     [&key](TcxGridColumnHeaderViewInfo* a, TcxGridColumnHeaderViewInfo* b) { return key(a) < key(b); });
    for (TcxGridColumnHeaderViewInfo* item : columnHeaders_) {
        const int row = key(item).first;
        // Items whose row index is outside the band's rows stay in columnHeaders_, so they can
        // still be hit-tested, but they join no row and are never placed by Place.
        if (row >= 0 && row < rows_->GetCount()) rows_->GetItem(row)->AddItem(item);
    }
}

// Only the boundary bands get a separator, at their own level: the right side of the last
// left-fixed band and the left side of the first right-fixed band. Example: with a separator width
// of 2, the last left-fixed root returns 2 for bRight and 0 for bLeft.
int TcxGridBandViewInfo::GetSeparatorWidth(TcxBorder side) const {
    TcxGridBand* band = GetBand();
    const int level = band->GetLevel();
    if (side == bRight && band == bandsViewInfo_->GetFixedBoundaryBand(fkLeft, level))
        return bandsViewInfo_->GetSeparatorWidth();
    if (side == bLeft && band == bandsViewInfo_->GetFixedBoundaryBand(fkRight, level))
        return bandsViewInfo_->GetSeparatorWidth();
    return 0;
}

// The result is cached, with -1 meaning not yet computed; ResetWidths presumably clears it. An
// explicit band width plus borders wins. Otherwise a bottom band takes its widest row, each row
// being the sum of its columns' widths, and a parent band takes the sum of its children's natural
// widths. Both then add borders and are raised to the minimum width. Example: rows of 80+60 and
// 100 give 140 plus borders.
int TcxGridBandViewInfo::GetNaturalWidth() {
    if (naturalWidth_ != -1) return naturalWidth_;
    TcxGridBand* band = GetBand();
    int width = 0;
    if (band->GetWidth() > 0) {
        width = band->GetWidth() + BordersWidth();
    } else if (rows_) {
        // A bottom band with no rows still gets 50 pixels of content, so it does not collapse to
        // its borders.
        int rowsWidth = rows_->GetCount() == 0 ? 50 : 0;
        TcxGridBandedHeaderViewInfo* header = bandsViewInfo_->GetContainer();
        for (int i = 0; i < rows_->GetCount(); ++i) {
            TcxGridBandRowViewInfo* row = rows_->GetItem(i);
            int rowWidth = 0;
            for (int j = 0; j < row->GetCount(); ++j) rowWidth += header->GetColumnWidth(row->GetItem(j)->GetColumn());
            rowsWidth = std::max(rowsWidth, rowWidth);
        }
        width = rowsWidth + BordersWidth();
    } else {
        for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
            if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i)))
                width += child->GetNaturalWidth();
        width += BordersWidth();
    }
    naturalWidth_ = std::max(width, GetMinWidth());
    return naturalWidth_;
}

// Cached like the natural width. For a bottom band this is the widest row counted in column
// minimum widths; for a parent band it is the sum of its children's minimum content widths. The
// result is never below the band's own minimum width.
int TcxGridBandViewInfo::GetMinContentWidth() {
    if (minContentWidth_ != -1) return minContentWidth_;
    TcxGridBand* band = GetBand();
    int width = 0;
    if (rows_) {
        for (int i = 0; i < rows_->GetCount(); ++i) {
            TcxGridBandRowViewInfo* row = rows_->GetItem(i);
            int rowWidth = 0;
            for (int j = 0; j < row->GetCount(); ++j) rowWidth += row->GetItem(j)->GetMinWidth();
            width = std::max(width, rowWidth);
        }
        // The first visible bottom band must also be at least as wide as the view's level indents.
        if (bandsViewInfo_->GetBands()->GetVisibleBottomItemCount() > 0 &&
            bandsViewInfo_->GetBands()->GetVisibleBottomItem(0) == band)
            width = std::max(width, static_cast<TcxGridTableViewInfo*>(GetGridViewInfo())->GetLevelIndentsWidth());
    } else {
        for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
            if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i)))
                width += child->GetMinContentWidth(); // the borders are counted once, by this band
    }
    minContentWidth_ = std::max(width, band->GetMinWidth());
    return minContentWidth_;
}

// With neither column auto width nor a sized parent band the limit is effectively unbounded.
// Otherwise the band gets the room its parent, or the client area for a root, leaves after its
// siblings are counted. Siblings before the band count with their shown width and siblings after
// with their minimum. When the band is the last sibling, earlier ones also count only with their
// minimum.
int TcxGridBandViewInfo::GetMaxWidth() {
    TcxGridBand* band = GetBand();
    TcxGridBandedTableView* view = GetBandedView();
    if (!view->GetOptionsView()->GetColumnAutoWidth() && !band->GetSizedParentBand()) return INT_MAX / 2;
    int available;
    TcxGridBand* parent = band->GetParentBand();
    if (!parent) {
        available = static_cast<TcxGridTableViewInfo*>(GetGridViewInfo())->GetClientWidth();
    } else {
        TcxGridBandViewInfo* parentViewInfo = bandsViewInfo_->FindBandViewInfo(parent);
        if (!parentViewInfo) return INT_MAX / 2;
        // A parent with an explicit width caps the room at its content width. Otherwise the cap
        // comes from the parent's own maximum width, less its borders, which recurses up to the
        // roots.
        available = parent->GetWidth() > 0 ? parentViewInfo->GetContentWidth() : parentViewInfo->GetMaxWidth() - parentViewInfo->BordersWidth();
    }
    std::vector<TcxGridBand*> siblings;
    TcxGridBands* bands = bandsViewInfo_->GetBands();
    if (parent)
        for (int i = 0; i < parent->GetVisibleChildBandCount(); ++i) siblings.push_back(parent->GetVisibleChildBand(i));
    else
        for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i) siblings.push_back(bands->GetVisibleRootItem(i));
    const bool last = band->IsLastVisibleSibling();
    bool before = true;
    // Example: 500 of room, sibling A before this band with shown width 120 and minimum 40, and
    // sibling C after it with minimum 30. If this band is not last, the room is 500-120-30=350; if
    // it is last, 500-40-30=430.
    for (TcxGridBand* sibling : siblings) {
        if (sibling == band) {
            before = false;
            continue;
        }
        TcxGridBandViewInfo* other = bandsViewInfo_->FindBandViewInfo(sibling);
        if (!other) continue;
        if (before)
            available -= last ? other->GetMinWidth() : other->GetShownWidth();
        else
            available -= other->GetMinWidth();
    }
    // Never below the band's own minimum width, even when the siblings take more than the room.
    return std::max(available, GetMinWidth());
}

// Records the shown width, then passes the content width (borders removed, never below 0) down. A
// parent band splits it among its children, recursing. A bottom band shares it among the columns
// of each row. Nothing is written to the band or column model here; the Apply methods do that.
void TcxGridBandViewInfo::AssignWidth(int width) {
    shownWidth_ = width;
    const int content = std::max(0, width - BordersWidth());
    TcxGridBand* band = GetBand();
    if (!rows_) {
        std::vector<TcxGridBandViewInfo*> children;
        std::vector<TBandedShare> shares;
        for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
            if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i))) {
                children.push_back(child);
                // Each child's share carries its minimum, its natural width and whether the band
                // is fixed for auto width.
                shares.push_back({child->GetMinWidth(), child->GetNaturalWidth(), child->GetBand()->IsFixedForAutoWidth()});
            }
        const std::vector<int> widths = ShareWidth(shares, content);
        for (size_t i = 0; i < children.size(); ++i) children[i]->AssignWidth(widths[i]);
        return;
    }
    TcxGridBandedHeaderViewInfo* header = bandsViewInfo_->GetContainer();
    for (int i = 0; i < rows_->GetCount(); ++i) {
        TcxGridBandRowViewInfo* row = rows_->GetItem(i);
        std::vector<TBandedShare> shares;
        for (int j = 0; j < row->GetCount(); ++j) {
            TcxGridColumnHeaderViewInfo* item = row->GetItem(j);
            // A column's natural width is the header's current width for it, and a column whose
            // width is locked is passed as fixed.
            shares.push_back({item->GetMinWidth(), header->GetColumnWidth(item->GetColumn()), item->GetColumn()->IsWidthLocked()});
        }
        // Each row gets the whole content width on its own, so every row of a band fills the same
        // width whatever its column count.
        const std::vector<int> widths = ShareWidth(shares, content);
        for (int j = 0; j < row->GetCount(); ++j) row->GetItem(j)->SetWidth(widths[static_cast<size_t>(j)]);
    }
}

// Stores each visible child's content width as that band's model width, all within one update that
// the guard ends even on an exception.
void TcxGridBandViewInfo::ApplyChildBandWidths() {
    TcxGridBandedTableView* view = GetBandedView();
    TcxGridBand* band = GetBand();
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
        if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i)))
            child->GetBand()->SetWidth(child->GetContentWidth());
}

// Descends to the bottom bands, where each row writes its columns' real widths to the model.
void TcxGridBandViewInfo::ApplyShownColumnWidths() {
    if (rows_) {
        for (int i = 0; i < rows_->GetCount(); ++i) rows_->GetItem(i)->ApplyShownWidths();
        return;
    }
    TcxGridBand* band = GetBand();
    for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
        if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i)))
            child->ApplyShownColumnWidths();
}

// Sets the band's cell from left/top with its shown width, reaching down to the bottom of the
// whole header. Then it sizes the band header, and places either the child bands under that header
// or the rows of column headers. AssignWidth must run first, since shownWidth_ comes from it.
void TcxGridBandViewInfo::Place(int left, int top) {
    TcxGridBand* band = GetBand();
    const int bandsTop = bandsViewInfo_->GetContainer()->Bounds.Top;
    // The bottom is the same for every band: the header's top plus the band headers area and the
    // column headers area. So a shallow band stretches down as far as a deep one.
    const int bottom = bandsTop + bandsViewInfo_->GetBandHeadersAreaHeight() + bandsViewInfo_->GetColumnHeadersAreaHeight();
    // Borders are set from the separator widths before the cell itself is calculated.
    Borders = CalculateBorders();
    TcxCustomGridViewCellViewInfo::Calculate(left, top, shownWidth_, bottom - top);
    // The content span leaves out the separator on either side, so the band header, child bands
    // and rows all sit inside the separators.
    const int contentLeft = left + GetSeparatorWidth(bLeft);
    const int contentRight = left + shownWidth_ - GetSeparatorWidth(bRight);
    int headerHeight = 0;
    if (GetBandedView()->GetOptionsView()->GetBandHeaders()) {
        const int level = band->GetLevel();
        // A bottom band's header spans its own level and every deeper level, so its column headers
        // start where the deepest band headers end. A parent band's header spans only its own
        // level. Example: level heights 20, 20, 20 give 40 for a bottom band at level 1 and 20 for
        // a parent at level 0.
        if (rows_)
            for (int l = level; l < bandsViewInfo_->GetLevelCount(); ++l) headerHeight += bandsViewInfo_->GetBandHeaderRowHeight(l);
        else
            headerHeight = bandsViewInfo_->GetBandHeaderRowHeight(level);
    }
    header_->Calculate(contentLeft, top, contentRight - contentLeft, headerHeight);
    if (!rows_) {
        int x = contentLeft;
        for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
            if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i))) {
                child->Place(x, top + headerHeight);
                x += child->GetShownWidth();
            }
        return;
    }
    const int lineHeight = bandsViewInfo_->GetColumnHeaderLineHeight();
    int y = top + headerHeight;
    // The rows area starts with no height; its bottom is set after all rows are laid out.
    rows_->Bounds = TRect{contentLeft, y, contentRight, y};
    for (int i = 0; i < rows_->GetCount(); ++i) {
        TcxGridBandRowViewInfo* row = rows_->GetItem(i);
        // A row's height is its line count times one header line. Two lines of 18 pixels make 36.
        const int rowHeight = row->GetLineCount() * lineHeight;
        row->Bounds = TRect{contentLeft, y, contentRight, y + rowHeight};
        int x = contentLeft;
        for (int j = 0; j < row->GetCount(); ++j) {
            TcxGridColumnHeaderViewInfo* item = row->GetItem(j);
            const int width = item->CalculateWidth();
            const int lines = static_cast<TcxGridBandedColumn*>(item->GetColumn())->GetPosition()->GetLineCount();
            // Each column header is as tall as the lines its column spans, so a column spanning 2
            // lines covers 2×lineHeight even inside a taller row.
            item->Calculate(x, y, width, lines * lineHeight);
            x += width;
        }
        y += rowHeight;
    }
    // The rows area reaches the band's bottom: a point below the last row means a new row.
    rows_->Bounds.Bottom = std::max(y, Bounds.Bottom);
}

// A scrolling band clips to the cells area, which in this view is narrowed to lie between the
// fixed edges. A fixed band keeps that area's top and bottom but takes its horizontal span from
// its root band, so it stays visible over the scrolled bands.
TRect TcxGridBandViewInfo::GetAreaClipBounds() {
    auto* viewInfo = BandedViewInfoOf(GetGridViewInfo());
    TRect r = viewInfo->GetCellsAreaBounds();
    if (!IsFixed()) return r;
    TcxGridBandViewInfo* root = bandsViewInfo_->FindBandViewInfo(GetBand()->GetRootParentBand());
    if (root) {
        r.Left = root->Bounds.Left;
        r.Right = root->Bounds.Right;
    }
    return r;
}

// The area where a dragged band may land is the band header widened outwards. The rightmost band
// in the hierarchy reaches the grid's right edge, a root band reaches 20 pixels higher, and a
// bottom band reaches the new-row strip lower.
TRect TcxGridBandViewInfo::GetMovingArea() {
    TRect r = header_->Bounds;
    TcxGridBand* band = GetBand();
    if (band->IsRightmostInHierarchy()) r.Right = GetGridViewInfo()->GetBounds().Right;
    if (band->IsRoot()) r.Top -= 20;
    if (band->IsVisibleBottom()) r.Bottom += kBandNewRowStripHeight;
    return r;
}

void TcxGridBandViewInfo::GetViewParams(TcxPartParams& params) {
    GetBand()->GetStyles()->GetViewParams(bsBackground, nullptr, nullptr, params);
}

TBitmap* TcxGridBandViewInfo::GetBackgroundBitmap() {
    return BandPictureOrNil(GetBandedView()->GetBackgroundBitmaps()->GetBandBackground());
}

// Only sides with a separator get a border, so only the fixed boundary bands draw one.
TcxBorders TcxGridBandViewInfo::CalculateBorders() {
    TcxBorders borders = 0;
    if (GetSeparatorWidth(bLeft) > 0) borders |= kBorderLeft;
    if (GetSeparatorWidth(bRight) > 0) borders |= kBorderRight;
    return borders;
}

TColor TcxGridBandViewInfo::GetBorderColor(TcxBorder) { return bandsViewInfo_->GetSeparatorColor(); }
const TMetaClass* TcxGridBandViewInfo::GetHitTestClass() { return TcxGridBandHitTest::StaticClass(); }

// Fills in the band, the header container kind and the row index that GetHitTest stored in
// hitRowIndex_ just before, so the two calls must keep that order.
void TcxGridBandViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridViewCellViewInfo::InitHitTest(hitTest);
    if (auto* bandHitTest = dynamic_cast<TcxGridBandHitTest*>(hitTest)) {
        bandHitTest->SetBand(GetBand());
        bandHitTest->SetBandContainerKind(bcHeader);
        bandHitTest->SetVisibleRowIndex(hitRowIndex_);
    }
}

// Moves the band header and, for a bottom band, the rows area and each row's bounds together with
// the cell.
void TcxGridBandViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridViewCellViewInfo::DoOffset(dx, dy);
    header_->Offset(dx, dy);
    if (!rows_) return;
    OffsetRect(rows_->Bounds, dx, dy);
    for (int i = 0; i < rows_->GetCount(); ++i) OffsetRect(rows_->GetItem(i)->Bounds, dx, dy);
}

// While a drag runs, a bottom band's hit area also takes in the new-row strip below it.
TRect TcxGridBandViewInfo::GetHitBounds() {
    TRect r = Bounds;
    if (rows_ && BandedViewIsDragging(GetBandedView())) r.Bottom += kBandNewRowStripHeight;
    return r;
}

bool TcxGridBandViewInfo::HasPoint(TPoint p) { return PtInRect(GetHitBounds(), p); }

// Only the part of the band that is both inside its hit area and inside its clip area counts, so a
// scrolled band hidden under a fixed one gives no hit. The band header is tried first. After it
// come the child bands, or for a bottom band its column headers when column headers are shown, and
// last the band itself.
TcxCustomGridHitTest* TcxGridBandViewInfo::GetHitTest(TPoint p) {
    TRect visible;
    if (!IntersectRect(visible, GetHitBounds(), GetAreaClipBounds()) || !PtInRect(visible, p)) return nullptr;
    if (header_->GetHeight() > 0)
        if (TcxCustomGridHitTest* hitTest = header_->GetHitTest(p)) return hitTest;
    TcxGridBand* band = GetBand();
    if (!rows_) {
        for (int i = 0; i < band->GetVisibleChildBandCount(); ++i)
            if (TcxGridBandViewInfo* child = bandsViewInfo_->FindBandViewInfo(band->GetVisibleChildBand(i)))
                if (TcxCustomGridHitTest* hitTest = child->GetHitTest(p)) return hitTest;
    } else if (GetBandedView()->GetOptionsView()->GetHeader()) {
        for (TcxGridColumnHeaderViewInfo* item : columnHeaders_)
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    }
    // The row index must be stored before the base call, because InitHitTest reads it while the
    // base fills the hit test. A band with no rows reports -1.
    hitRowIndex_ = rows_ ? rows_->GetRowIndexAt(p) : -1;
    return TcxCustomGridViewCellViewInfo::GetHitTest(p);
}

// ---- all bands ----

TcxGridBandsViewInfo::TcxGridBandsViewInfo(TcxGridBandedHeaderViewInfo* container) : container_(container) {}
TcxGridBandsViewInfo::~TcxGridBandsViewInfo() = default;

TcxGridBandedTableView* TcxGridBandsViewInfo::GetGridView() const { return container_->GetBandedView(); }
TcxGridBands* TcxGridBandsViewInfo::GetBands() const { return GetGridView()->GetBands(); }
int TcxGridBandsViewInfo::GetCount() const { return GetBands()->GetVisibleCount(); }

// View infos are created lazily, one per visible band. When the visible count changes the vector
// is resized, which keeps existing slots. An index outside the visible range gives null.
TcxGridBandViewInfo* TcxGridBandsViewInfo::GetBandViewInfo(int visibleIndex) {
    if (visibleIndex < 0 || visibleIndex >= GetCount()) return nullptr;
    if (bandViewInfos_.size() != static_cast<size_t>(GetCount())) bandViewInfos_.resize(static_cast<size_t>(GetCount()));
    auto& slot = bandViewInfos_[static_cast<size_t>(visibleIndex)];
    // A new bottom band's view info reads the header's column items as they are at this moment, in
    // AddColumnHeaders.
    if (!slot) slot = std::make_unique<TcxGridBandViewInfo>(this, visibleIndex);
    return slot.get();
}

TcxGridBandViewInfo* TcxGridBandsViewInfo::FindBandViewInfo(TcxGridBand* band) {
    // A null band gives null, as does any index outside the visible range returned for the band.
    return band ? GetBandViewInfo(GetBands()->IndexOfVisible(band)) : nullptr;
}

TcxGridBandViewInfo* TcxGridBandsViewInfo::GetRootBandViewInfo(int visibleRootIndex) {
    TcxGridBands* bands = GetBands();
    if (visibleRootIndex < 0 || visibleRootIndex >= bands->GetVisibleRootItemCount()) return nullptr;
    return FindBandViewInfo(bands->GetVisibleRootItem(visibleRootIndex));
}

// -1 marks each cached height value as stale and widthsCalculated_ forces the widths to be shared
// again. The band view infos themselves are kept and only their cached widths are reset.
void TcxGridBandsViewInfo::ResetCaches() {
    lineCount_ = rowCount_ = bandHeadersAreaHeight_ = oneLineBandHeaderHeight_ = -1;
    widthsCalculated_ = false;
    for (const auto& band : bandViewInfos_)
        if (band) band->ResetWidths();
}

// Every level that has a visible band gets the band header height, taken as the maximum over that
// level's bands. The area height sums the levels, but only when band headers are shown. Example:
// three levels with a 20-pixel header give 60. With no visible band at all, one header height is
// used.
void TcxGridBandsViewInfo::CalculateHeights() {
    TcxGridBands* bands = GetBands();
    lineCount_ = bands->GetLineCount();
    rowCount_ = bands->GetVisibleRowCount();
    rowHeights_.clear();
    const int height = GetBandHeaderHeight();
    for (int i = 0; i < bands->GetVisibleCount(); ++i) {
        const size_t level = static_cast<size_t>(bands->GetVisibleItem(i)->GetLevel());
        // Levels are indexed directly. A new level starts at 0 and is raised by the max below, so
        // a level with no visible band would stay 0.
        if (rowHeights_.size() <= level) rowHeights_.resize(level + 1, 0);
        rowHeights_[level] = std::max(rowHeights_[level], height);
    }
    bandHeadersAreaHeight_ = 0;
    if (GetGridView()->GetOptionsView()->GetBandHeaders()) {
        for (int h : rowHeights_) bandHeadersAreaHeight_ += h;
        if (rowHeights_.empty()) bandHeadersAreaHeight_ = height;
    }
}

int TcxGridBandsViewInfo::GetLineCount() {
    // lineCount_ serves as the marker for the whole CalculateHeights pass, since rowHeights_ is
    // filled in the same pass.
    if (lineCount_ == -1) CalculateHeights();
    return lineCount_;
}

int TcxGridBandsViewInfo::GetRowCount() {
    if (rowCount_ == -1) CalculateHeights();
    return rowCount_;
}

int TcxGridBandsViewInfo::GetBandHeadersAreaHeight() {
    if (bandHeadersAreaHeight_ == -1) CalculateHeights();
    return bandHeadersAreaHeight_;
}

int TcxGridBandsViewInfo::GetLevelCount() {
    if (lineCount_ == -1) CalculateHeights();
    return static_cast<int>(rowHeights_.size());
}

int TcxGridBandsViewInfo::GetBandHeaderRowHeight(int level) {
    if (lineCount_ == -1) CalculateHeights();
    // A level outside the known range has height 0.
    return level >= 0 && level < static_cast<int>(rowHeights_.size()) ? rowHeights_[static_cast<size_t>(level)] : 0;
}

int TcxGridBandsViewInfo::GetOneLineBandHeaderHeight() {
    // Cached after first use. The height is the band header font's text height plus 4 plus two
    // header borders; a 13-pixel text and 1-pixel borders give 19.
    if (oneLineBandHeaderHeight_ == -1) {
        TcxPartParams params;
        GetGridView()->GetStyles()->GetBandHeaderParams(nullptr, params);
        oneLineBandHeaderHeight_ = container_->GetGridViewInfo()->GetTextHeight(params.Font) + 4 +
                                   2 * container_->GetLookAndFeelPainter()->GetHeaderBorderWidth();
    }
    return oneLineBandHeaderHeight_;
}

int TcxGridBandsViewInfo::GetBandHeaderHeight() {
    TcxGridBandedTableOptionsView* options = GetGridView()->GetOptionsView();
    // An explicit band header height wins. Otherwise the height is the band header line count
    // times one line, so 2 lines of 19 give 38.
    if (options->GetBandHeaderHeight() != 0) return options->GetBandHeaderHeight();
    return options->GetBandHeaderLineCount() * GetOneLineBandHeaderHeight();
}

int TcxGridBandsViewInfo::GetColumnHeaderLineHeight() { return container_->GetItemHeight(); }

int TcxGridBandsViewInfo::GetColumnHeadersAreaHeight() {
    if (!GetGridView()->GetOptionsView()->GetHeader()) return 0;
    // When column headers are shown the area is at least one line high, even with no band lines.
    return std::max(GetLineCount(), 1) * GetColumnHeaderLineHeight();
}

int TcxGridBandsViewInfo::GetSeparatorWidth() const { return GetGridView()->GetOptionsView()->GetFixedBandSeparatorWidth(); }

TColor TcxGridBandsViewInfo::GetSeparatorColor() const {
    const TColor color = GetGridView()->GetOptionsView()->GetFixedBandSeparatorColor();
    // clDefault falls back to the painter's default detail frame color.
    return color == clDefault ? container_->GetLookAndFeelPainter()->DefaultDetailFrameColor() : color;
}

// Walks from the boundary root down to the given level. On the left it starts at the last
// left-fixed root and takes the last visible child at each step; on the right it starts at the
// first right-fixed root and takes the first. It returns null when the chain ends before that
// level. Example: a left root with children L1 and L2 gives L2 for level 1.
TcxGridBand* TcxGridBandsViewInfo::GetFixedBoundaryBand(TcxGridBandFixedKind kind, int level) {
    TcxGridBands* bands = GetBands();
    if (kind == fkNone || !bands->HasFixedKind(kind)) return nullptr;
    const int rootIndex = kind == fkLeft ? bands->GetLastVisibleRootIndex(fkLeft) : bands->GetFirstVisibleRootIndex(fkRight);
    if (rootIndex < 0 || rootIndex >= bands->GetVisibleRootItemCount()) return nullptr;
    TcxGridBand* band = bands->GetVisibleRootItem(rootIndex);
    for (int l = 0; l < level; ++l) {
        const int count = band->GetVisibleChildBandCount();
        if (count == 0) return nullptr;
        band = band->GetVisibleChildBand(kind == fkLeft ? count - 1 : 0);
    }
    return band;
}

void TcxGridBandsViewInfo::CalculateWidths(int clientWidth) {
    // The flag is set first, so widths are shared once until ResetCaches clears it.
    widthsCalculated_ = true;
    TcxGridBands* bands = GetBands();
    std::vector<TcxGridBandViewInfo*> roots;
    std::vector<TBandedShare> shares;
    for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i)
        if (TcxGridBandViewInfo* root = GetRootBandViewInfo(i)) {
            roots.push_back(root);
            shares.push_back({root->GetMinWidth(), root->GetNaturalWidth(), root->GetBand()->IsFixedForAutoWidth()});
        }
    // With column auto width the roots share the client width; otherwise each root gets its
    // natural width. AssignWidth then sizes the child bands and columns under it.
    if (GetGridView()->GetOptionsView()->GetColumnAutoWidth()) {
        const std::vector<int> widths = ShareWidth(shares, clientWidth);
        for (size_t i = 0; i < roots.size(); ++i) roots[i]->AssignWidth(widths[i]);
    } else {
        for (size_t i = 0; i < roots.size(); ++i) roots[i]->AssignWidth(shares[i].Width);
    }
}

// The total of the roots' shown widths. It is also the banded data width and the header width.
int TcxGridBandsViewInfo::GetWidth() {
    if (!widthsCalculated_) CalculateWidths(container_->GetGridViewInfo()->GetClientWidth());
    int width = 0;
    for (int i = 0; i < GetBands()->GetVisibleRootItemCount(); ++i)
        if (TcxGridBandViewInfo* root = GetRootBandViewInfo(i)) width += root->GetShownWidth();
    return width;
}

// Stores each root's content width, its shown width without borders, as the band's model width
// within one update.
void TcxGridBandsViewInfo::ApplyRootBandWidths() {
    TcxGridBandedTableView* view = GetGridView();
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    for (int i = 0; i < GetBands()->GetVisibleRootItemCount(); ++i)
        if (TcxGridBandViewInfo* root = GetRootBandViewInfo(i)) root->GetBand()->SetWidth(root->GetContentWidth());
}

// Places the roots in three passes. Left-fixed roots go from the left edge onwards. Right-fixed
// roots go right to left from the right edge, cut to the client's right when any exist. Scrolling
// roots start at the left fixed edge shifted by leftPos. Example: a 100-pixel left-fixed band and
// leftPos 30 put the first scrolling root at 70, under the fixed band, where clipping to the fixed
// edge hides its overlap.
void TcxGridBandsViewInfo::Calculate(const TRect& bounds, int leftPos) {
    if (!widthsCalculated_) CalculateWidths(container_->GetGridViewInfo()->GetClientWidth());
    TcxGridBands* bands = GetBands();
    const TRect client = container_->GetGridViewInfo()->GetClientBounds();
    int x = bounds.Left;
    for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i)
        if (bands->GetVisibleRootItem(i)->GetFixedKind() == fkLeft) {
            TcxGridBandViewInfo* root = GetRootBandViewInfo(i);
            root->Place(x, bounds.Top);
            x += root->GetShownWidth();
        }
    // The fixed edges are kept for GetCellsAreaBounds, which narrows clipping to them.
    leftFixedEdge_ = x;
    int right = bands->HasFixedKind(fkRight) ? std::min(bounds.Right, client.Right) : bounds.Right;
    for (int i = bands->GetVisibleRootItemCount() - 1; i >= 0; --i)
        if (bands->GetVisibleRootItem(i)->GetFixedKind() == fkRight) {
            TcxGridBandViewInfo* root = GetRootBandViewInfo(i);
            right -= root->GetShownWidth();
            root->Place(right, bounds.Top);
        }
    rightFixedEdge_ = right;
    x = leftFixedEdge_ - leftPos;
    for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i)
        if (bands->GetVisibleRootItem(i)->GetFixedKind() == fkNone) {
            TcxGridBandViewInfo* root = GetRootBandViewInfo(i);
            root->Place(x, bounds.Top);
            x += root->GetShownWidth();
        }
}

void TcxGridBandsViewInfo::Offset(int dx, int dy) {
    // Only the roots move their subtrees: a child's offset comes with its root's.
    for (int i = 0; i < GetBands()->GetVisibleCount(); ++i)
        if (TcxGridBandViewInfo* band = GetBandViewInfo(i)) band->Offset(dx, dy);
    // The fixed edges move with the bands, so clipping after an offset uses the new positions.
    leftFixedEdge_ += dx;
    rightFixedEdge_ += dx;
}

// Fixed roots are tried before scrolling ones, so where a scrolled band lies under a fixed band
// the fixed band gets the hit.
TcxCustomGridHitTest* TcxGridBandsViewInfo::GetHitTest(TPoint p) {
    TcxGridBands* bands = GetBands();
    for (TcxGridBandFixedKind kind : {fkLeft, fkRight, fkNone})
        for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i)
            if (bands->GetVisibleRootItem(i)->GetFixedKind() == kind)
                if (TcxCustomGridHitTest* hitTest = GetRootBandViewInfo(i)->GetHitTest(p)) return hitTest;
    return nullptr;
}

// Searches level by level, starting from the roots. Child bands are only searched when nested
// bands are allowed, and the first band whose moving area holds the point wins. With nested bands
// the side is the header side nearest the point, defaulting to left. Otherwise it is the header
// half: a header from 100 to 200 and X=140 give bLeft.
bool TcxGridBandsViewInfo::FindMovingTarget(TPoint p, TcxGridBand*& band, TcxBorder& side) {
    band = nullptr;
    const bool nested = GetGridView()->GetOptionsCustomize()->GetNestedBands();
    TcxGridBands* bands = GetBands();
    std::vector<TcxGridBand*> candidates;
    for (int i = 0; i < bands->GetVisibleRootItemCount(); ++i) candidates.push_back(bands->GetVisibleRootItem(i));
    while (!candidates.empty()) {
        std::vector<TcxGridBand*> next;
        for (TcxGridBand* candidate : candidates) {
            TcxGridBandViewInfo* viewInfo = FindBandViewInfo(candidate);
            if (!viewInfo) continue;
            const TRect header = viewInfo->GetHeaderViewInfo()->Bounds;
            if (PtInRect(viewInfo->GetMovingArea(), p)) {
                band = candidate;
                if (nested) {
                    switch (GetRectSideAtPoint(header, p, true, true)) {
                    case rsRight: side = bRight; break;
                    case rsTop: side = bTop; break;
                    case rsBottom: side = bBottom; break;
                    default: side = bLeft;
                    }
                } else
                    side = p.X < (header.Left + header.Right) / 2 ? bLeft : bRight;
                return true;
            }
            if (nested)
                for (int i = 0; i < candidate->GetVisibleChildBandCount(); ++i) next.push_back(candidate->GetVisibleChildBand(i));
        }
        candidates = std::move(next);
    }
    return false;
}

// ---- the header part ----

TcxGridBandedHeaderViewInfo::TcxGridBandedHeaderViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxGridHeaderViewInfo(gridViewInfo), bands_(std::make_unique<TcxGridBandsViewInfo>(this)) {}

TcxGridBandedHeaderViewInfo::~TcxGridBandedHeaderViewInfo() { bands_.reset(); }

TcxGridBandedTableView* TcxGridBandedHeaderViewInfo::GetBandedView() const {
    return static_cast<TcxGridBandedTableView*>(GetGridView());
}

// A hidden header takes no height. Otherwise it is the band headers area plus the column headers
// area.
int TcxGridBandedHeaderViewInfo::CalculateHeight() {
    if (!GetVisible()) return 0;
    return bands_->GetBandHeadersAreaHeight() + bands_->GetColumnHeadersAreaHeight();
}

int TcxGridBandedHeaderViewInfo::CalculateItemHeight() {
    // One line of column header: a column spanning several lines must not stretch the line.
    return IsHeightAssigned() ? GetOptionsView()->GetHeaderHeight() : GetDefaultItemHeight();
}

int TcxGridBandedHeaderViewInfo::CalculateWidth() {
    // While the view is loading the header reports no width, so the band widths are not computed
    // from a half-loaded view.
    if (GetBandedView()->HasState(csLoading)) return 0;
    return bands_->GetWidth();
}

bool TcxGridBandedHeaderViewInfo::GetVisible() {
    // The header part shows when either band headers or column headers are on.
    return GetBandedView()->GetOptionsView()->GetBandHeaders() || GetOptionsView()->GetHeader();
}

TcxGridColumnHeaderViewInfo* TcxGridBandedHeaderViewInfo::CreateItem(int index) {
    // Every item of this header is a banded column header, which the cast in GetBandedColumn
    // depends on.
    return new TcxGridBandedColumnHeaderViewInfo(this, GetColumn(index));
}

// A column below the first band row or above the last one gets a top or bottom neighbour, so its
// header borders join the rows above and below.
TcxHeaderNeighbours TcxGridBandedHeaderViewInfo::GetItemNeighbors(TcxGridColumn* column) {
    TcxHeaderNeighbours neighbours = TcxGridHeaderViewInfo::GetItemNeighbors(column);
    if (!column->InFirstRow()) neighbours |= cxBorder(bTop);
    if (!column->InLastRow()) neighbours |= cxBorder(bBottom);
    return neighbours;
}

void TcxGridBandedHeaderViewInfo::CalculateColumnWidths() {
    // Band widths take the place of the plain automatic column widths.
    bands_->GetWidth();
}

void TcxGridBandedHeaderViewInfo::CalculateItems() {
    auto* viewInfo = BandedViewInfoOf(GetGridViewInfo());
    // leftPos reaches the bands only when fixed bands exist. Then GetPartBounds keeps the header
    // part still and the scrolling bands move inside it; otherwise leftPos is 0 here.
    bands_->Calculate(GetItemsAreaBounds(), viewInfo->HasFixedBands() ? viewInfo->GetLeftPos() : 0);
}

void TcxGridBandedHeaderViewInfo::DoOffset(int dx, int dy) {
    TcxGridHeaderViewInfo::DoOffset(dx, dy);
    // The bands move with the header part, including the fixed edges.
    bands_->Offset(dx, dy);
}

void TcxGridBandedHeaderViewInfo::BeforeRecalculation() {
    TcxGridHeaderViewInfo::BeforeRecalculation();
    // The band caches are cleared before every recalculation, so heights and widths follow the
    // current options and bands.
    bands_->ResetCaches();
}

TcxCustomGridHitTest* TcxGridBandedHeaderViewInfo::GetHitTest(TPoint p) {
    // Bands, with their headers and column headers, are tried before the base header's own hit
    // test.
    if (TcxCustomGridHitTest* hitTest = bands_->GetHitTest(p)) return hitTest;
    return TcxGridHeaderViewInfo::GetHitTest(p);
}

// With band headers on, the indicator gets a band header cell as tall as the band headers area,
// then a column header cell below it when column headers are shown. Example: top 0, band area 40
// and column area 36 give cells at 0 (40 high) and 40 (36 high). Without band headers the base
// layout is used.
void TcxGridBandedHeaderViewInfo::AddIndicatorItem(TcxGridIndicatorViewInfo* indicator, int top) {
    const bool bandHeaders = GetBandedView()->GetOptionsView()->GetBandHeaders();
    if (!bandHeaders) {
        TcxGridHeaderViewInfo::AddIndicatorItem(indicator, top);
        return;
    }
    const int bandArea = bands_->GetBandHeadersAreaHeight();
    indicator->AddItemAt(top, bandArea, TcxGridIndicatorBandHeaderItemViewInfo::StaticClass());
    if (GetOptionsView()->GetHeader())
        indicator->AddItemAt(top + bandArea, bands_->GetColumnHeadersAreaHeight(), TcxGridIndicatorHeaderItemViewInfo::StaticClass());
}

// ---- the indicator's band header cell ----

bool TcxGridIndicatorBandHeaderItemViewInfo::ShowsCustomizationButton() {
    return static_cast<TcxGridBandedTableView*>(GetGridView())->GetOptionsCustomize()->GetBandsQuickCustomization();
}

std::string TcxGridIndicatorBandHeaderItemViewInfo::CalculateText() { return "Click here to show/hide/move bands"; }

void TcxGridIndicatorBandHeaderItemViewInfo::GetViewParams(TcxPartParams& params) {
    static_cast<TcxGridBandedTableView*>(GetGridView())->GetStyles()->GetBandHeaderParams(nullptr, params);
}

const TMetaClass* TcxGridIndicatorBandHeaderItemViewInfo::GetHitTestClass() {
    return TcxGridIndicatorBandHeaderHitTest::StaticClass();
}

// ---- rows ----

int TcxGridBandedRowsViewInfo::GetDataRowHeight() {
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(GetGridViewInfo());
    const int lineCount = viewInfo->GetBandedView()->GetBands()->GetLineCount();
    return TcxGridRowsViewInfo::GetDataRowHeight() * std::max(lineCount, 1);
}

// When the data is wider than the client, the result depends on the fixed kinds. Example: data
// 800, client 500, leftPos 100 give 500 with both kinds, 700 with left only and 600 with right
// only.
int TcxGridBandedRowsViewInfo::GetDataWidth() {
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(GetGridViewInfo());
    const int dataWidth = viewInfo->GetDataWidth();
    const int clientWidth = viewInfo->GetClientWidth();
    if (dataWidth <= clientWidth) return dataWidth;
    TcxGridBands* bands = viewInfo->GetBandedView()->GetBands();
    const bool left = bands->HasFixedKind(fkLeft), right = bands->HasFixedKind(fkRight);
    if (left && right) return clientWidth;
    if (left) return dataWidth - viewInfo->GetLeftPos();
    if (right) return clientWidth + viewInfo->GetLeftPos();
    return dataWidth;
}

// With fixed bands the rows are shifted right by leftPos and keep their width.
TRect TcxGridBandedRowsViewInfo::CalculateBoundsRect() {
    TRect r = TcxGridRowsViewInfo::CalculateBoundsRect();
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(GetGridViewInfo());
    // With a fixed band the rows stay put: their cells follow the headers, which scroll by band.
    if (viewInfo->HasFixedBands()) {
        const int width = r.Right - r.Left;
        r.Left += viewInfo->GetLeftPos();
        r.Right = r.Left + width;
    }
    return r;
}

// ---- the view ----

TcxGridBandedTableView* TcxGridBandedTableViewInfo::GetBandedView() const {
    return static_cast<TcxGridBandedTableView*>(GetGridView());
}

TcxGridBandedHeaderViewInfo* TcxGridBandedTableViewInfo::GetBandedHeaderViewInfo() const {
    return static_cast<TcxGridBandedHeaderViewInfo*>(GetHeaderViewInfo());
}

TcxGridBandsViewInfo* TcxGridBandedTableViewInfo::GetBandsViewInfo() const {
    TcxGridBandedHeaderViewInfo* header = GetBandedHeaderViewInfo();
    return header ? header->GetBandsViewInfo() : nullptr;
}

TColor TcxGridBandedTableViewInfo::GetFixedBandSeparatorColor() const {
    TcxGridBandsViewInfo* bands = GetBandsViewInfo();
    // Without a bands view info the color is clDefault.
    return bands ? bands->GetSeparatorColor() : clDefault;
}

int TcxGridBandedTableViewInfo::GetFixedBandSeparatorWidth() const {
    return GetBandedView()->GetOptionsView()->GetFixedBandSeparatorWidth();
}

bool TcxGridBandedTableViewInfo::HasFixedBands() const {
    TcxGridBands* bands = GetBandedView()->GetBands();
    return bands->HasFixedKind(fkLeft) || bands->HasFixedKind(fkRight);
}

const TMetaClass* TcxGridBandedTableViewInfo::GetHeaderViewInfoClass() const {
    return TcxGridBandedHeaderViewInfo::StaticClass();
}

const TMetaClass* TcxGridBandedTableViewInfo::GetFooterViewInfoClass() const {
    return TcxGridBandedFooterViewInfo::StaticClass();
}

const TMetaClass* TcxGridBandedTableViewInfo::GetRecordsViewInfoClass() const {
    return TcxGridBandedRowsViewInfo::StaticClass();
}

// A column spans from its header's real left to its header's right, across the full client height.
// An index out of range gives an empty rect.
TRect TcxGridBandedTableViewInfo::GetColumnBounds(int visibleIndex) {
    TcxGridHeaderViewInfo* header = GetHeaderViewInfo();
    if (!header || visibleIndex < 0 || visibleIndex >= header->GetCount()) return TRect{};
    TcxGridColumnHeaderViewInfo* item = header->GetItem(visibleIndex);
    const TRect client = GetClientBounds();
    return TRect{item->GetRealBounds().Left, client.Top, item->Bounds.Right, client.Bottom};
}

// The banded data width is the bands' total width, or 0 with no banded header.
int TcxGridBandedTableViewInfo::CalculateDataWidth() {
    TcxGridBandsViewInfo* bands = GetBandsViewInfo();
    return bands ? bands->GetWidth() : 0;
}

TRect TcxGridBandedTableViewInfo::GetPartBounds(TcxCustomGridPartViewInfo* part) {
    TRect r = TcxGridTableViewInfo::GetPartBounds(part);
    // With fixed bands the header and footer stay put; the bands scroll inside them.
    if (HasFixedBands() && (part == GetHeaderViewInfo() || part == static_cast<TcxCustomGridPartViewInfo*>(GetFooterViewInfo())))
        OffsetRect(r, GetLeftPos(), 0);
    return r;
}

TRect TcxGridBandedTableViewInfo::GetCellsAreaBounds() {
    TRect r = TcxGridTableViewInfo::GetCellsAreaBounds();
    // Up over the header and down over the footer: band and column headers clip to it too.
    if (TcxGridHeaderViewInfo* header = GetHeaderViewInfo())
        if (header->GetVisible() && !IsRectEmpty(header->Bounds)) r.Top = std::min(r.Top, header->Bounds.Top);
    if (TcxGridFooterViewInfo* footer = GetFooterViewInfo())
        if (footer->GetVisible() && !IsRectEmpty(footer->Bounds)) r.Bottom = std::max(r.Bottom, footer->Bounds.Bottom);
    TcxGridBandsViewInfo* bands = GetBandsViewInfo();
    TcxGridBands* model = GetBandedView()->GetBands();
    if (!bands) return r;
    // Horizontally the cells area is cut to the fixed edges, so scrolling content is clipped
    // between the left fixed bands and the right ones.
    if (model->HasFixedKind(fkLeft)) r.Left = bands->GetLeftFixedEdge();
    if (model->HasFixedKind(fkRight)) r.Right = bands->GetRightFixedEdge();
    return r;
}

// The editing area keeps its base top and bottom but takes the cells area's left and right, so
// with fixed bands it lies between the fixed edges.
TRect TcxGridBandedTableViewInfo::GetEditingAreaBounds() {
    TRect r = TcxGridTableViewInfo::GetEditingAreaBounds();
    const TRect cells = GetCellsAreaBounds();
    r.Left = cells.Left;
    r.Right = cells.Right;
    return r;
}

// With any fixed band the view is never offset; the check returns false before the base is asked.
bool TcxGridBandedTableViewInfo::CanOffsetView(int recordCountDelta, int dx, int dy) {
    return !HasFixedBands() && TcxGridTableViewInfo::CanOffsetView(recordCountDelta, dx, dy);
}

// Auto height is only offered when the bands have at most one line.
bool TcxGridBandedTableViewInfo::SupportsAutoHeight() const {
    return GetBandedView()->GetBands()->GetLineCount() <= 1 && TcxGridTableViewInfo::SupportsAutoHeight();
}

// Group summary layout needs at most one visible band row and no fixed bands.
bool TcxGridBandedTableViewInfo::SupportsGroupSummaryLayout() const {
    return GetBandedView()->GetBands()->GetVisibleRowCount() <= 1 && !HasFixedBands() &&
           TcxGridTableViewInfo::SupportsGroupSummaryLayout();
}

bool TcxGridBandedTableViewInfo::SupportsMultipleFooterSummaries() const {
    // Several footer summaries need at most one visible band row.
    return GetBandedView()->GetBands()->GetVisibleRowCount() <= 1 && TcxGridTableViewInfo::SupportsMultipleFooterSummaries();
}

// Gives the column's share of the row height by its line count. Example: height 60, 3 band lines
// and a column spanning 2 give 60/3*2=40. Division comes first, so 61 also gives 40. An index out
// of range returns the height unchanged.
int TcxGridBandedTableViewInfo::GetCellHeight(int visibleIndex, int height) const {
    TcxGridBandedTableView* view = GetBandedView();
    const int lineCount = std::max(view->GetBands()->GetLineCount(), 1);
    if (visibleIndex < 0 || visibleIndex >= view->GetVisibleColumnCount()) return height;
    auto* column = static_cast<TcxGridBandedColumn*>(view->GetVisibleColumn(visibleIndex));
    return height / lineCount * column->GetPosition()->GetLineCount();
}

// The column's row starts its line offset times one line down. Example: height 60, 3 lines and
// offset 1 give 20. A column with no row, or an index out of range, gives 0.
int TcxGridBandedTableViewInfo::GetCellTopOffset(int visibleIndex, int height) const {
    TcxGridBandedTableView* view = GetBandedView();
    const int lineCount = std::max(view->GetBands()->GetLineCount(), 1);
    if (visibleIndex < 0 || visibleIndex >= view->GetVisibleColumnCount()) return 0;
    auto* column = static_cast<TcxGridBandedColumn*>(view->GetVisibleColumn(visibleIndex));
    TcxGridBandRow* row = column->GetPosition()->GetRow();
    return row ? height / lineCount * row->GetLineOffset() : 0;
}

} // namespace zorvy
