// Column containers: header cells and their areas, the header part with automatic widths, and the
// group-by box.
// Sections: areas; one column header; container; header part; group-by box.
#include "controls/grid/tableview/layout/HeaderViewInfo.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <climits>

namespace zorvy {

// Shown as the group-by box text only while no column is grouped; CalculateText returns an empty
// string as soon as one column is grouped.
ZORVY_RESOURCESTRING(scxGridGroupByBoxCaption, "Drag a column header here to group by that column");

// ---- areas ----

TcxGridColumnHeaderAreaViewInfo::TcxGridColumnHeaderAreaViewInfo(TcxGridColumnHeaderViewInfo* headerViewInfo)
    : TcxCustomGridViewCellViewInfo(headerViewInfo->GetGridViewInfo()), headerViewInfo_(headerViewInfo) {}

// An area has no column of its own; it always reports the column of the header it belongs to.
TcxGridColumn* TcxGridColumnHeaderAreaViewInfo::GetColumn() const { return headerViewInfo_->GetColumn(); }

// The area claims a hit test only if the base accepts it, it is a column hit test, and both its
// column and its container kind match. This keeps the same column's header in the header part and
// in the group-by box from claiming each other's hit tests.
bool TcxGridColumnHeaderAreaViewInfo::IsHitTestOwn(TcxCustomGridHitTest* hitTest) {
    auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest);
    return TcxCustomGridViewCellViewInfo::IsHitTestOwn(hitTest) && columnHitTest &&
           columnHitTest->Column == GetColumn() &&
           columnHitTest->ColumnContainerKind == headerViewInfo_->GetContainer()->GetContainerKind();
}

// The header fills in Column and the container kind first. The base then fills the area's own
// fields, so its writes come last.
void TcxGridColumnHeaderAreaViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    headerViewInfo_->InitHitTest(hitTest);
    TcxCustomGridViewCellViewInfo::InitHitTest(hitTest);
}

// Places the area inside the header. Areas that use the text area start from what earlier areas
// left over. An area that occupies space cuts its width off textAreaBounds, so the next areas and
// the caption do not overlap it. Example: text area 0..100 and a left-justified occupying area 16
// wide give r = 0..16 and textAreaBounds.Left = 16.
void TcxGridColumnHeaderAreaViewInfo::CalculateArea(const TRect& bounds, TRect& textAreaBounds) {
    TRect r = UsesTextArea() ? textAreaBounds : bounds;
    const int width = CalculateWidth();
    const int height = CalculateHeight();
    // A width of 0 leaves the full horizontal extent of r; a height of 0 below does the same
    // vertically.
    if (width != 0) {
        switch (CalculateAlignmentHorz()) {
        case taLeftJustify:
            r.Right = r.Left + width;
            if (OccupiesSpace()) textAreaBounds.Left = r.Right;
            break;
        case taRightJustify:
            r.Left = r.Right - width;
            if (OccupiesSpace()) textAreaBounds.Right = r.Left;
            break;
        case taCenter:
            if (!OccupiesSpace() || headerViewInfo_->GetAlignmentHorz() != taCenter) {
                r.Left += (r.Right - r.Left - width) / 2;
                r.Right = r.Left + width;
            } else {
                // Area and text are centred as one group; when they do not fit the area starts left.
                const int textWidth = headerViewInfo_->GetTextWidthWithMargins();
                // Example: r is 100 wide, the area is 16 and the text is 40. Then gap =
                // (100-16-40)/2 = 22, the area spans Left+22..Left+38 and the text starts at
                // Left+38. If 16 + text width is 100 or more, the area stays at Left and the min
                // on the text's right edge clips the text.
                const int gap = (r.Right - r.Left - width - textWidth) / 2;
                if (width + textWidth < r.Right - r.Left) r.Left += gap;
                r.Right = r.Left + width;
                textAreaBounds.Left = r.Right;
                textAreaBounds.Right = std::min(textAreaBounds.Right, textAreaBounds.Left + textWidth);
            }
            break;
        }
    }
    if (height != 0) {
        switch (CalculateAlignmentVert()) {
        case vaTop:
            r.Bottom = r.Top + height;
            break;
        case vaBottom:
            r.Top = r.Bottom - height;
            break;
        case vaCenter:
            r.Top += (r.Bottom - r.Top - height) / 2;
            r.Bottom = r.Top + height;
            break;
        }
    }
    // BeforeRecalculation runs first, and only then is the area calculated from its new rectangle
    // r.
    BeforeRecalculation();
    CalculateFromBounds(r);
}

// The sorting mark's size comes from the look-and-feel painter, so it follows the painter in use.
int TcxGridColumnHeaderSortingMarkViewInfo::CalculateWidth() { return GetLookAndFeelPainter()->GetSortingMarkAreaSize().X; }
int TcxGridColumnHeaderSortingMarkViewInfo::CalculateHeight() { return GetLookAndFeelPainter()->GetSortingMarkAreaSize().Y; }
// Any order other than soAscending, including soNone, gives false.
bool TcxGridColumnHeaderSortingMarkViewInfo::IsAscending() const { return GetColumn()->GetSortOrder() == soAscending; }
// A missing glyph gives width 0. CalculateArea then keeps the full width, and HasAreaAt does not
// count the glyph.
int TcxGridColumnHeaderGlyphViewInfo::CalculateWidth() {
    TBitmap* glyph = GetColumn()->GetHeaderGlyph();
    return glyph ? glyph->GetWidth() : 0;
}
int TcxGridColumnHeaderGlyphViewInfo::CalculateHeight() {
    TBitmap* glyph = GetColumn()->GetHeaderGlyph();
    return glyph ? glyph->GetHeight() : 0;
}
TAlignment TcxGridColumnHeaderGlyphViewInfo::CalculateAlignmentHorz() { return GetColumn()->GetHeaderGlyphAlignmentHorz(); }
TcxAlignmentVert TcxGridColumnHeaderGlyphViewInfo::CalculateAlignmentVert() {
    return GetColumn()->GetHeaderGlyphAlignmentVert();
}
// The base places the edge like any other area, then the edge is moved right by half its own
// width. Example: an edge 8 wide moves 4 pixels. ResetCachedBounds makes the cached bounds follow
// the moved rectangle.
void TcxGridColumnHeaderHorzSizingEdgeViewInfo::CalculateArea(const TRect& bounds, TRect& textAreaBounds) {
    TcxGridColumnHeaderAreaViewInfo::CalculateArea(bounds, textAreaBounds);
    // Half of the edge lies over the next header.
    OffsetRect(Bounds, GetWidth() / 2, 0);
    ResetCachedBounds(Bounds);
}

const TMetaClass* TcxGridColumnHeaderHorzSizingEdgeViewInfo::GetHitTestClass() {
    return TcxGridColumnHeaderHorzSizingEdgeHitTest::StaticClass();
}

// The base gets the click first. If it does not handle it, only a double click is handled here: it
// applies best fit to the column and consumes the click. A single click returns false.
bool TcxGridColumnHeaderHorzSizingEdgeViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button,
                                                         TShiftState shift) {
    if (TcxGridColumnHeaderAreaViewInfo::MouseDown(hitTest, button, shift)) return true;
    if (!(shift & ssDouble)) return false;
    GetColumn()->ApplyBestFit(true, true);
    return true;
}

// ---- one column header ----

TcxGridColumnHeaderViewInfo::TcxGridColumnHeaderViewInfo(TcxGridColumnContainerViewInfo* container,
                                                         TcxGridColumn* column)
    : TcxCustomGridViewCellViewInfo(container->GetGridViewInfo()), column_(column), container_(container) {}

// BeginDestruction comes before the areas are released, so StateChanged sees IsDestroying and does
// not recalculate half-destroyed areas.
TcxGridColumnHeaderViewInfo::~TcxGridColumnHeaderViewInfo() {
    BeginDestruction();
    areas_.clear();
}

// The areas are rebuilt from scratch each time. AfterConstruction runs only after EnumAreaClasses
// has created every area.
void TcxGridColumnHeaderViewInfo::CreateAreas() {
    areas_.clear();
    EnumAreaClasses();
    // A filter button takes over the drop-down its column's previous header left open.
    for (const auto& area : areas_) area->AfterConstruction();
}

TcxGridTableView* TcxGridColumnHeaderViewInfo::GetGridView() const { return container_->GetGridView(); }

// Bounds minus the border strip that Calculate adds at the left and top. Example: Bounds.Left 99
// with additionalWidthAtLeft_ 1 gives a real left of 100.
TRect TcxGridColumnHeaderViewInfo::GetRealBounds() const {
    TRect r = Bounds;
    r.Left += additionalWidthAtLeft_;
    r.Top += additionalHeightAtTop_;
    return r;
}

// Cached, with 0 meaning not yet computed; SetWidth resets it. The real width excludes the level
// indents that only the leftmost column carries. Example: width 120, two grouped columns and an
// expand button of 11 give an indent of 2 * 17 = 34, so the real width is 86.
int TcxGridColumnHeaderViewInfo::GetRealWidth() {
    if (realWidth_ == 0) realWidth_ = CalculateWidth() - container_->GetColumnIndent(column_);
    return realWidth_;
}

// Measured back from the right edge, so the level indent stays on the left of the header.
int TcxGridColumnHeaderViewInfo::GetRealLeft() { return Bounds.Right - GetRealWidth(); }

int TcxGridColumnHeaderViewInfo::CalculateHeight() { return GetHeightForText(GetGridViewInfo(), 0); }

// width_ of -1 means unknown. The container's width includes the column's indent, and Calculate
// later overwrites width_ with the laid-out width.
int TcxGridColumnHeaderViewInfo::CalculateWidth() {
    if (width_ == -1) width_ = container_->GetColumnWidth(column_);
    return width_;
}

// Custom drawing is tried in order: the base, then the column, then the grid view. Each step runs
// only if no earlier one reported done.
bool TcxGridColumnHeaderViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    bool done = TcxCustomGridViewCellViewInfo::DoCustomDraw(canvas);
    if (!done) column_->DoCustomDrawHeader(canvas, this, done);
    if (!done) GetGridView()->DoCustomDrawColumnHeader(canvas, this, done);
    return done;
}

// neighbors_ is refreshed before the base, because CalculateBorders reads it.
void TcxGridColumnHeaderViewInfo::CalculateParams() {
    neighbors_ = container_->GetItemNeighbors(column_);
    TcxCustomGridViewCellViewInfo::CalculateParams();
}

TAlignment TcxGridColumnHeaderViewInfo::CalculateAlignmentHorz() { return column_->GetHeaderAlignmentHorz(); }
TcxAlignmentVert TcxGridColumnHeaderViewInfo::CalculateAlignmentVert() { return column_->GetHeaderAlignmentVert(); }
TRect TcxGridColumnHeaderViewInfo::GetClipBounds() { return container_->GetItemClipBounds(); }
// The same bbHeader bitmap also serves the header part's item background
// (GetItemsBackgroundBitmap).
TBitmap* TcxGridColumnHeaderViewInfo::GetBackgroundBitmap() { return GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbHeader); }
// The painter decides the borders from the neighbours, so it may leave out a border shared with an
// adjacent header.
TcxBorders TcxGridColumnHeaderViewInfo::CalculateBorders() { return GetLookAndFeelPainter()->GetHeaderBorders(neighbors_); }
int TcxGridColumnHeaderViewInfo::GetSideBorderWidth(TcxBorder) { return GetBorderWidthFor(GetLookAndFeelPainter()); }
int TcxGridColumnHeaderViewInfo::GetBorderWidthFor(const TcxCustomLookAndFeelPainter* painter) {
    return painter->GetHeaderBorderWidth();
}

// The base height for the text, plus a header border at the top and at the bottom.
int TcxGridColumnHeaderViewInfo::CalculateHeightForTextHeight(int textHeight) {
    return TcxCustomGridViewCellViewInfo::CalculateHeightForTextHeight(textHeight) +
           2 * GetBorderWidthFor(GetLookAndFeelPainter());
}

const TMetaClass* TcxGridColumnHeaderViewInfo::GetHitTestClass() { return TcxGridColumnHeaderHitTest::StaticClass(); }

// The header can be pressed when the painter hot-tracks headers, or when any of its areas needs
// hot tracking.
bool TcxGridColumnHeaderViewInfo::CanPress() {
    if (GetLookAndFeelPainter()->SupportsHeaderHotTrack()) return true;
    return std::any_of(areas_.begin(), areas_.end(), [](const auto& area) { return area->NeedsHeaderHotTrack(); });
}

bool TcxGridColumnHeaderViewInfo::CalculateMultiLine() { return container_->GetItemMultiLine(); }
bool TcxGridColumnHeaderViewInfo::CalculateMultiLinePainting() {
    // Painting is multi-line when either the base or the container asks for it.
    return TcxCustomGridViewCellViewInfo::CalculateMultiLinePainting() || container_->GetItemMultiLinePainting();
}

bool TcxGridColumnHeaderViewInfo::ShowEndEllipsis() { return GetGridView()->GetOptionsView()->GetHeaderEndEllipsis(); }

// With ShowCaption off, Text is empty. This also drops the 2-pixel gaps next to the side areas in
// CalculateAreas and GetWidthWithBorders.
std::string TcxGridColumnHeaderViewInfo::CalculateText() {
    return column_->GetOptions()->GetShowCaption() ? GetCaption() : std::string();
}

// Group-by box headers override this to show the alternate caption.
std::string TcxGridColumnHeaderViewInfo::GetCaption() { return column_->GetDisplayCaption(); }

void TcxGridColumnHeaderViewInfo::GetViewParams(TcxPartParams& params) { column_->GetStyles()->GetHeaderParams(params); }

bool TcxGridColumnHeaderViewInfo::HasCustomDraw() {
    return column_->HasCustomDrawHeader() || GetGridView()->HasCustomDrawColumnHeader();
}

// Only column hit tests receive the column and the container kind; any other kind gets just the
// base fields.
void TcxGridColumnHeaderViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridViewCellViewInfo::InitHitTest(hitTest);
    if (auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest)) {
        columnHitTest->Column = column_;
        columnHitTest->ColumnContainerKind = static_cast<TcxGridColumnContainerKind>(container_->GetContainerKind());
    }
}

// The text area and every area move with the header, so an offset needs no recalculation.
void TcxGridColumnHeaderViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridViewCellViewInfo::DoOffset(dx, dy);
    OffsetRect(textAreaBounds_, dx, dy);
    for (const auto& area : areas_) area->Offset(dx, dy);
}

// width_ takes the new value, and realWidth_ is cleared so the next GetRealWidth computes it again
// from this width.
void TcxGridColumnHeaderViewInfo::SetWidth(int value) {
    TcxCustomGridViewCellViewInfo::SetWidth(value);
    width_ = value;
    realWidth_ = 0;
}

// A state change, such as hot tracking, recalculates the header only when some area depends on hot
// tracking, and never during destruction.
void TcxGridColumnHeaderViewInfo::StateChanged(TcxCustomGridCellState prevState) {
    if (!IsDestroying() &&
        std::any_of(areas_.begin(), areas_.end(), [](const auto& area) { return area->NeedsHeaderHotTrack(); }))
        Recalculate();
    TcxCustomGridViewCellViewInfo::StateChanged(prevState);
}

// Bounds goes back to the real bounds and the extra strips are cleared. Without this, a
// recalculation would widen the header a second time.
void TcxGridColumnHeaderViewInfo::BeforeRecalculation() {
    TcxCustomGridViewCellViewInfo::BeforeRecalculation();
    Bounds = GetRealBounds();
    additionalWidthAtLeft_ = 0;
    additionalHeightAtTop_ = 0;
}

// The extra strips are cleared before EnsureCalculated and CalculateWidth run. A width or height
// of -1 means the header's own value. Visibility is judged on the span before any widening.
void TcxGridColumnHeaderViewInfo::Calculate(int left, int top, int width, int height) {
    additionalWidthAtLeft_ = 0;
    additionalHeightAtTop_ = 0;
    EnsureCalculated();
    if (width == -1) width = CalculateWidth();
    if (height == -1) height = CalculateHeight();
    CalculateVisible(left, width);
    // Each header draws all its borders, over the neighbour's shared one.
    Borders = CalculateBorders();
    // Example: the painter leaves out the left border because of a left neighbour, and the border
    // is 1 wide. Then left 100 and width 80 become 99 and 81, with additionalWidthAtLeft_ = 1.
    if (!(Borders & cxBorder(bLeft))) {
        additionalWidthAtLeft_ = GetSideBorderWidth(bLeft);
        left -= additionalWidthAtLeft_;
        width += additionalWidthAtLeft_;
    }
    if (!(Borders & cxBorder(bTop))) {
        additionalHeightAtTop_ = GetSideBorderWidth(bTop);
        top -= additionalHeightAtTop_;
        height += additionalHeightAtTop_;
    }
    Borders = cxBordersAll;
    TcxCustomGridViewCellViewInfo::Calculate(left, top, width, height);
    // The strip is taken off again (81 - 1 = 80 in the example), so CalculateWidth keeps returning
    // the width without the strip.
    width_ = width - additionalWidthAtLeft_;
    CalculateAreas();
}

// Each area trims the text area in the order of areas_. If there is text, it then keeps 2 pixels
// away from any occupying area on the left or right.
void TcxGridColumnHeaderViewInfo::CalculateAreas() {
    TRect textArea = TcxCustomGridViewCellViewInfo::GetTextBounds();
    for (const auto& area : areas_) area->CalculateArea(Bounds, textArea);
    if (!Text.empty()) {
        if (HasAreaAt(taLeftJustify)) textArea.Left += 2;
        if (HasAreaAt(taRightJustify)) textArea.Right -= 2;
    }
    textAreaBounds_ = textArea;
}

// Counts only areas that occupy space, have a nonzero width and have the given horizontal
// alignment.
bool TcxGridColumnHeaderViewInfo::HasAreaAt(TAlignment alignment) {
    return std::any_of(areas_.begin(), areas_.end(), [alignment](const auto& area) {
        return area->OccupiesSpace() && area->CalculateWidth() != 0 && area->CalculateAlignmentHorz() == alignment;
    });
}

// The header's natural width: both borders, the text width plus 4, the 2-pixel text gaps, and
// every occupying area, less the left strip. Example: border 1, text 50 and no areas give 56;
// adding an occupying right-aligned area 16 wide gives 56 + 2 + 16 = 74.
int TcxGridColumnHeaderViewInfo::GetWidthWithBorders() {
    EnsureCalculated();
    const int border = GetSideBorderWidth(bLeft);
    int width = border + GetTextWidth() + 4 + border - additionalWidthAtLeft_;
    if (!Text.empty()) {
        if (HasAreaAt(taLeftJustify)) width += 2;
        if (HasAreaAt(taRightJustify)) width += 2;
    }
    for (const auto& area : areas_)
        if (area->OccupiesSpace()) width += area->CalculateWidth();
    return width;
}

// Visible when the span overlaps the client horizontally. Example: with client 0..500, left 490
// and width 20 is visible, while left 500 is not.
void TcxGridColumnHeaderViewInfo::CalculateVisible(int left, int width) {
    const TRect client = GetGridViewInfo()->GetClientBounds();
    Visible = left < client.Right && left + width > client.Left;
}

bool TcxGridColumnHeaderViewInfo::HasFilterButton() { return column_->CanFilter(true); }

// Only headers in the header part (ckHeader) get a sizing edge; group-by box headers never do.
bool TcxGridColumnHeaderViewInfo::HasSizingEdge() {
    return column_->CanApplyBestFit() && container_->GetContainerKind() == ckHeader;
}

bool TcxGridColumnHeaderViewInfo::HasSortingMark() { return column_->GetSortOrder() != soNone; }

bool TcxGridColumnHeaderViewInfo::HasGlyph() {
    TBitmap* glyph = column_->GetHeaderGlyph();
    // A glyph must be present and non-empty, although the glyph area's size only checks for
    // presence.
    return glyph && !glyph->Empty();
}

// A fixed-width column's minimum is its current width, so it never shrinks.
int TcxGridColumnHeaderViewInfo::GetMinWidth() {
    return column_->HasFixedWidth() ? CalculateWidth() : container_->GetColumnMinWidth(column_);
}

// Unlimited unless this is a header part with auto width. Otherwise it is the client width minus
// the other columns: those right of this one, or all of them for the last column, count at their
// minimum, and those left of it count at their current width. Example: client 500, minimums 50,
// first width 100. The middle column may take 500 - 100 - 50 = 350, and the last column 500 - 50 -
// 50 = 400.
int TcxGridColumnHeaderViewInfo::GetMaxWidth() {
    auto* header = dynamic_cast<TcxGridHeaderViewInfo*>(container_);
    if (!header || !header->IsAutoWidth()) return INT_MAX;
    const TRect client = GetGridViewInfo()->GetClientBounds();
    int width = client.Right - client.Left;
    const int count = container_->GetCount();
    int index = 0;
    while (index < count && container_->GetItem(index) != this) ++index;
    for (int i = 0; i < count; ++i) {
        if (i == index) continue;
        TcxGridColumnHeaderViewInfo* other = container_->GetItem(i);
        // The last column gives back only what the others need at least.
        width -= (index == count - 1 || i > index) ? other->GetMinWidth() : other->CalculateWidth();
    }
    // The result is never below the header's own minimum.
    return std::max(width, GetMinWidth());
}

// Clamps the width to [min, max]. Since GetMaxWidth is never below the minimum, the max step
// cannot undo the min step.
void TcxGridColumnHeaderViewInfo::CheckWidth(int& width) {
    width = std::max(width, GetMinWidth());
    width = std::min(width, GetMaxWidth());
}

// Areas are asked first, in order, so a sizing edge or button wins over the header body under it.
TcxCustomGridHitTest* TcxGridColumnHeaderViewInfo::GetHitTest(TPoint p) {
    for (const auto& area : areas_)
        if (TcxCustomGridHitTest* hitTest = area->GetHitTest(p)) return hitTest;
    return TcxCustomGridViewCellViewInfo::GetHitTest(p);
}

bool TcxGridColumnHeaderViewInfo::ShowsHint() { return GetGridView()->GetOptionsBehavior()->GetColumnHeaderHints(); }

// ---- container ----

TcxGridColumnContainerViewInfo::TcxGridColumnContainerViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxCustomGridPartViewInfo(gridViewInfo) {}

// BeginDestruction comes before the items are released, as in the header's destructor.
TcxGridColumnContainerViewInfo::~TcxGridColumnContainerViewInfo() {
    BeginDestruction();
    items_.clear();
}

TcxGridTableView* TcxGridColumnContainerViewInfo::GetGridView() const {
    return static_cast<TcxGridTableView*>(GetTableViewInfo()->GetGridView());
}

TcxGridTableOptionsView* TcxGridColumnContainerViewInfo::GetOptionsView() const { return GetGridView()->GetOptionsView(); }

// Creating the items only sizes items_ with empty slots; each header is built on its first
// GetItem.
int TcxGridColumnContainerViewInfo::GetCount() {
    if (!itemsCreated_) CreateItems();
    return static_cast<int>(items_.size());
}

// An out-of-range index gives nullptr. The first access to a slot creates the header and its
// areas.
TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::GetItem(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    auto& item = items_[static_cast<size_t>(index)];
    if (!item) {
        item.reset(CreateItem(index));
        item->CreateAreas();
    }
    return item.get();
}

// Never creates a header. Hit testing and visibility use it so that headers not yet built are
// skipped.
TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::GetCreatedItem(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Only the matching header is created; the other slots are compared by column alone.
TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::FindItem(TcxGridColumn* column) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetColumn(i) == column) return GetItem(i);
    return nullptr;
}

TcxGridColumnHeaderViewInfo* TcxGridColumnContainerViewInfo::CreateItem(int index) {
    return new TcxGridColumnHeaderViewInfo(this, GetColumn(index));
}

// A negative column count is clamped to 0 slots. Every slot starts empty, so all headers are
// rebuilt lazily.
void TcxGridColumnContainerViewInfo::CreateItems() {
    itemsCreated_ = true;
    items_.clear();
    items_.resize(static_cast<size_t>(std::max(0, GetColumnCount())));
}

// Clearing itemsCreated_ makes the next GetCount size the slots again.
void TcxGridColumnContainerViewInfo::DestroyItems() {
    items_.clear();
    itemsCreated_ = false;
}

// Cached with -1 as unknown; BeforeRecalculation sets it back to -1.
int TcxGridColumnContainerViewInfo::GetItemHeight() {
    if (itemHeight_ == -1) itemHeight_ = CalculateItemHeight();
    return itemHeight_;
}

int TcxGridColumnContainerViewInfo::GetDefaultItemHeight() {
    EnsureCalculated();
    const int border = GetLookAndFeelPainter()->GetHeaderBorderWidth();
    // Example: a font 13 high and a header border of 1 give 13 + 4 + 2 = 19.
    return GetGridViewInfo()->GetTextHeight(ViewParams.Font) + 4 + 2 * border;
}

int TcxGridColumnContainerViewInfo::CalculateItemHeight() { return GetDefaultItemHeight(); }

int TcxGridColumnContainerViewInfo::GetLevelIndentsWidth() {
    // A level indent is the expand button with 3 pixels on each side.
    const int levelIndent = GetTableViewInfo()->GetExpandButtonSize() + 2 * 3;
    // Example: an expand button of 11 gives 17 per level, and two grouped columns give 34.
    return GetGridView()->GetGroupedColumnCount() * levelIndent;
}

int TcxGridColumnContainerViewInfo::GetColumnIndent(TcxGridColumn* column) {
    // Only the leftmost column in the view carries the level indents, so its width and minimum
    // include them.
    return column->IsLeftmostInView() ? GetLevelIndentsWidth() : 0;
}

int TcxGridColumnContainerViewInfo::GetColumnMinWidth(TcxGridColumn* column) {
    return column->GetMinWidth() + GetColumnIndent(column);
}

int TcxGridColumnContainerViewInfo::GetColumnWidth(TcxGridColumn* column) {
    return column->GetWidth() + GetColumnIndent(column);
}

TRect TcxGridColumnContainerViewInfo::GetItemClipBounds() {
    // The records area widened to the parts: scrolled headers never cover the indicator.
    TRect r = GetGridViewInfo()->GetClientBounds();
    // The horizontal extent comes from the client bounds, and the vertical extent from the whole
    // view.
    const TRect view = GetGridViewInfo()->GetBounds();
    r.Top = view.Top;
    r.Bottom = view.Bottom;
    return r;
}

// Only headers that exist and are calculated are tested, so hit testing never creates headers.
TcxCustomGridHitTest* TcxGridColumnContainerViewInfo::GetItemHitTest(TPoint p) {
    for (int i = 0; i < GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = GetCreatedItem(i);
        if (item && item->IsCalculated())
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    }
    return nullptr;
}

TRect TcxGridColumnContainerViewInfo::GetZonesAreaBounds() {
    TRect r = Bounds;
    // The zone area reaches the client's right edge, so a point past the last header still gives a
    // zone.
    r.Right = GetGridViewInfo()->GetClientBounds().Right;
    return r;
}

int TcxGridColumnContainerViewInfo::GetItemZone(TPoint p) {
    if (!GetVisible() || !PtInRect(GetZonesAreaBounds(), p)) return -1;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const TRect r = GetItem(i)->Bounds;
        if (p.X < (r.Left + r.Right) / 2) return i;
    }
    return count;
}

void TcxGridColumnContainerViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridPartViewInfo::InitHitTest(hitTest);
    if (auto* columnHitTest = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest))
        columnHitTest->ColumnContainerKind = static_cast<TcxGridColumnContainerKind>(GetContainerKind());
}

// Only created headers are moved; the rest get their place when they are first calculated.
void TcxGridColumnContainerViewInfo::DoOffset(int dx, int dy) {
    TcxCustomGridPartViewInfo::DoOffset(dx, dy);
    for (const auto& item : items_)
        if (item) item->Offset(dx, dy);
}

// The cached item height is dropped, and every created header resets its own state.
void TcxGridColumnContainerViewInfo::BeforeRecalculation() {
    TcxCustomGridPartViewInfo::BeforeRecalculation();
    itemHeight_ = -1;
    for (const auto& item : items_)
        if (item) item->BeforeRecalculation();
}

// Headers are tested before the part itself, so the part only gets the points that no header
// claims.
TcxCustomGridHitTest* TcxGridColumnContainerViewInfo::GetHitTest(TPoint p) {
    if (TcxCustomGridHitTest* hitTest = GetItemHitTest(p)) return hitTest;
    return TcxCustomGridPartViewInfo::GetHitTest(p);
}

// ---- header part ----

int TcxGridHeaderViewInfoSpecific::GetItemHeight() { return containerViewInfo_->GetItemHeight(); }

TcxGridHeaderViewInfo::TcxGridHeaderViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxGridColumnContainerViewInfo(gridViewInfo), specific_(std::make_unique<TcxGridHeaderViewInfoSpecific>(this)) {}

TcxGridHeaderViewInfo::~TcxGridHeaderViewInfo() = default;

// A hidden header part takes no height.
int TcxGridHeaderViewInfo::CalculateHeight() { return GetVisible() ? specific_->GetHeight() : 0; }

// The sum of all header widths, with the level indent included in the leftmost one.
int TcxGridHeaderViewInfo::CalculateWidth() {
    int width = 0;
    for (int i = 0; i < GetCount(); ++i) width += GetItem(i)->CalculateWidth();
    return width;
}

const TMetaClass* TcxGridHeaderViewInfo::GetHitTestClass() { return TcxGridHeaderHitTest::StaticClass(); }


void TcxGridHeaderViewInfo::GetViewParams(TcxPartParams& params) { GetGridView()->GetStyles()->GetHeaderParams(nullptr, params); }

bool TcxGridHeaderViewInfo::GetVisible() { return GetOptionsView()->GetHeader(); }

// Visibility is recomputed after the move, because a horizontal scroll moves headers into or out
// of the client.
void TcxGridHeaderViewInfo::DoOffset(int dx, int dy) {
    TcxGridColumnContainerViewInfo::DoOffset(dx, dy);
    RecalculateVisibility();
}

void TcxGridHeaderViewInfo::RecalculateVisibility() {
    for (int i = 0; i < GetCount(); ++i)
        if (TcxGridColumnHeaderViewInfo* item = GetCreatedItem(i))
            item->CalculateVisible(item->Bounds.Left, item->Bounds.Right - item->Bounds.Left);
}

void TcxGridHeaderViewInfo::Calculate(int left, int top, int width, int height) {
    TcxGridColumnContainerViewInfo::Calculate(left, top, width, height);
    CalculateItems();
}

// If the layout is not kept, the part hides the usual way. Otherwise it is fully calculated, and
// then its bounds are emptied so it takes no room on screen.
void TcxGridHeaderViewInfo::HidePart() {
    if (!KeepsLayoutWhenHidden()) {
        TcxGridColumnContainerViewInfo::HidePart();
        return;
    }
    // The rows and the footer still take their column widths and places from the header cells.
    CalculatePart();
    Bounds = TRect{};
    ResetCachedBounds(Bounds);
}

void TcxGridHeaderViewInfo::CalculatePart() {
    // Widths are settled before the part layout, so the headers are placed with their final
    // widths.
    CalculateColumnWidths();
    TcxGridColumnContainerViewInfo::CalculatePart();
}

TcxGridColumn* TcxGridHeaderViewInfo::GetColumn(int index) { return GetGridView()->GetVisibleColumn(index); }
int TcxGridHeaderViewInfo::GetColumnCount() { return GetGridView()->GetVisibleColumnCount(); }

// A nonzero HeaderHeight fixes the height. Otherwise the tallest header wins, and the default is
// used when there are no headers or all heights are 0.
int TcxGridHeaderViewInfo::CalculateItemHeight() {
    if (IsHeightAssigned()) return GetOptionsView()->GetHeaderHeight();
    int height = 0;
    for (int i = 0; i < GetCount(); ++i) height = std::max(height, GetItem(i)->CalculateHeight());
    return height > 0 ? height : TcxGridColumnContainerViewInfo::CalculateItemHeight();
}

bool TcxGridHeaderViewInfo::GetItemMultiLine() { return GetOptionsView()->GetHeaderAutoHeight(); }

// A bLeft bit means there is a header to the left in the same row, and a bRight bit means there is
// one to the right.
TcxHeaderNeighbours TcxGridHeaderViewInfo::GetItemNeighbors(TcxGridColumn* column) {
    TcxHeaderNeighbours neighbours = 0;
    if (!column->IsFirstInRow()) neighbours |= cxBorder(bLeft);
    if (!column->IsLastInRow()) neighbours |= cxBorder(bRight);
    return neighbours;
}

// With an assigned height, the text is painted multi-line even when auto height is off.
bool TcxGridHeaderViewInfo::GetItemMultiLinePainting() { return IsHeightAssigned(); }
int TcxGridHeaderViewInfo::GetContainerKind() { return ckHeader; }

TRect TcxGridHeaderViewInfo::GetZonesAreaBounds() {
    TRect r = TcxGridColumnContainerViewInfo::GetZonesAreaBounds();
    // The zones reach 15 pixels above and below the header.
    InflateRect(r, 0, 15);
    return r;
}

void TcxGridHeaderViewInfo::AddIndicatorItem(TcxGridIndicatorViewInfo* indicator, int top) {
    indicator->AddItemAt(top, GetPartHeight(), TcxGridIndicatorHeaderItemViewInfo::StaticClass());
}

// The client width is shared among the columns. Locked columns keep their width, and the others
// stay at or above their minimum.
void TcxGridHeaderViewInfo::CalculateColumnAutoWidths() {
    TcxAutoWidthObject autoWidth(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = GetItem(i);
        TcxAutoWidthItem* entry = autoWidth.NewItem();
        entry->MinWidth = item->GetMinWidth();
        // From the column's own width, so that sharing the client again gives the same widths.
        entry->Width = GetColumnWidth(item->GetColumn());
        entry->Fixed = item->GetColumn()->IsWidthLocked();
    }
    const TRect client = GetGridViewInfo()->GetClientBounds();
    autoWidth.AvailableWidth = client.Right - client.Left;
    autoWidth.DistributeWidth();
    // SetWidth also clears each header's cached real width.
    for (int i = 0; i < GetCount(); ++i) GetItem(i)->SetWidth(autoWidth.GetItem(i)->AutoWidth);
}

void TcxGridHeaderViewInfo::CalculateColumnWidths() {
    if (IsAutoWidth()) CalculateColumnAutoWidths();
}

// The headers are laid out left to right with no gaps, all at one item height. Example: widths 100
// and 80 from a left of 0 give lefts 0 and 100.
void TcxGridHeaderViewInfo::CalculateItems() {
    const TRect area = GetItemsAreaBounds();
    int left = area.Left;
    for (int i = 0; i < GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = GetItem(i);
        const int width = item->CalculateWidth();
        item->Calculate(left, area.Top, width, GetItemHeight());
        left += width;
    }
}

bool TcxGridHeaderViewInfo::IsAutoWidth() { return GetOptionsView()->GetColumnAutoWidth(); }

// Returns whether it painted; without a header bitmap it draws nothing.
bool TcxGridHeaderViewInfo::DrawBackground(TcxCanvas* canvas, const TRect& r) {
    TBitmap* bitmap = GetItemsBackgroundBitmap();
    if (!bitmap) return false;
    canvas->FillRectOrTile(r, bitmap, false);
    return true;
}

TBitmap* TcxGridHeaderViewInfo::GetItemsBackgroundBitmap() { return GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbHeader); }
// A HeaderHeight of 0 means the height is not assigned.
bool TcxGridHeaderViewInfo::IsHeightAssigned() { return GetOptionsView()->GetHeaderHeight() != 0; }

// ---- group-by box ----

int TcxGridGroupByBoxViewInfo::CalculateHeight() {
    // With no grouped column the height fits the caption text: a font 13 high gives 13 + 4 + 2 +
    // 16 = 35. Otherwise, for an item height of 20 and two columns, it is 10 * 3 + 0 + 16 = 46.
    const int count = GetColumnCount();
    if (count == 0) {
        EnsureCalculated();
        return GetGridViewInfo()->GetTextHeight(ViewParams.Font) + 4 + 2 + 16;
    }
    const int itemHeight = GetItemHeight();
    return itemHeight / 2 * (count + 1) + itemHeight % 2 + 16;
}

int TcxGridGroupByBoxViewInfo::CalculateWidth() {
    const TRect client = GetGridViewInfo()->GetClientBounds();
    return client.Right - client.Left;
}

TBitmap* TcxGridGroupByBoxViewInfo::GetBackgroundBitmap() { return GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroupByBox); }
const TMetaClass* TcxGridGroupByBoxViewInfo::GetHitTestClass() { return TcxGridGroupByBoxHitTest::StaticClass(); }
// The caption appears only while the box is empty, and CalculateHeight sizes the box for it in
// that case.
std::string TcxGridGroupByBoxViewInfo::CalculateText() {
    return GetColumnCount() > 0 ? std::string() : ResolveResourceString(scxGridGroupByBoxCaption);
}

// The caption starts 6 pixels in, matching the left inset of the first item in Calculate.
TRect TcxGridGroupByBoxViewInfo::GetTextBounds() {
    TRect r = TcxGridColumnContainerViewInfo::GetTextBounds();
    r.Left += 6;
    return r;
}

void TcxGridGroupByBoxViewInfo::GetViewParams(TcxPartParams& params) {
    GetGridView()->GetStyles()->GetViewParams(vsGroupByBox, nullptr, nullptr, params);
}

bool TcxGridGroupByBoxViewInfo::GetVisible() { return GetOptionsView()->GetGroupByBox(); }

// The items start 6 pixels in from the left and 8 down from the top. Each next one moves right by
// the previous width plus 4 and down by GetItemOffset. Example: widths 60 and 70 from a left of 0
// give x values 6 and 70.
void TcxGridGroupByBoxViewInfo::Calculate(int left, int top, int width, int height) {
    TcxGridColumnContainerViewInfo::Calculate(left, top, width, height);
    int x = Bounds.Left + 6;
    for (int i = 0; i < GetCount(); ++i) {
        TcxGridColumnHeaderViewInfo* item = GetItem(i);
        const int itemWidth = item->CalculateWidth();
        item->Calculate(x, Bounds.Top + 8 + i * GetItemOffset(), itemWidth, GetItemHeight());
        x += itemWidth + 4;
    }
}

// Items in the box use the group-by box header, which takes its height from the box and its
// caption from the alternate caption.
TcxGridColumnHeaderViewInfo* TcxGridGroupByBoxViewInfo::CreateItem(int index) {
    return new TcxGridGroupByBoxColumnHeaderViewInfo(this, GetColumn(index));
}

TcxGridColumn* TcxGridGroupByBoxViewInfo::GetColumn(int index) { return GetGridView()->GetGroupedColumn(index); }
int TcxGridGroupByBoxViewInfo::GetColumnCount() { return GetGridView()->GetGroupedColumnCount(); }

// The base header height is called directly. The group-by box header's own CalculateHeight asks
// the box for its item height, which would land back here while the cache still holds -1.
int TcxGridGroupByBoxViewInfo::CalculateItemHeight() {
    int height = 0;
    for (int i = 0; i < GetCount(); ++i) height = std::max(height, GetItem(i)->TcxGridColumnHeaderViewInfo::CalculateHeight());
    return height > 0 ? height : TcxGridColumnContainerViewInfo::CalculateItemHeight();
}

// A grouped header's width is its natural width, not the column's width, and an ungrouped column
// gives 0. The flag makes ReservesFilterButtonSpace true only during the measurement, and the
// guard clears it on every way out.
int TcxGridGroupByBoxViewInfo::GetColumnWidth(TcxGridColumn* column) {
    TcxGridColumnHeaderViewInfo* item = FindItem(column);
    if (!item) return 0;
    calculatingColumnWidth_ = true;
    TScopeGuard endCalculating{[this] { calculatingColumnWidth_ = false; }};
    return item->GetWidthWithBorders();
}

int TcxGridGroupByBoxViewInfo::GetContainerKind() { return ckGroupByBox; }

// Two short segments meet at (Right - 8, Bottom + 3): a horizontal one 12 wide at Bottom + 3, and
// a vertical one 1 wide from Bottom to Bottom + 4.
TRect TcxGridGroupByBoxViewInfo::GetLinkLineBounds(int index, bool horizontal) {
    const TRect r = GetItem(index)->Bounds;
    if (horizontal) return TRect{r.Right - 8, r.Bottom + 3, r.Right + 4, r.Bottom + 4};
    return TRect{r.Right - 8, r.Bottom, r.Right - 7, r.Bottom + 4};
}

// Every item in the box has the box's common item height.
int TcxGridGroupByBoxColumnHeaderViewInfo::CalculateHeight() { return GetContainer()->GetItemHeight(); }

std::string TcxGridGroupByBoxColumnHeaderViewInfo::GetCaption() { return GetColumn()->GetAlternateCaptionText(); }

// The container is the group-by box that created this header in CreateItem. The space is reserved
// only while that box measures widths in GetColumnWidth.
bool TcxGridGroupByBoxColumnHeaderViewInfo::ReservesFilterButtonSpace() {
    return static_cast<TcxGridGroupByBoxViewInfo*>(GetContainer())->IsCalculatingColumnWidth();
}

} // namespace zorvy
