// The indicator column and its header, row and footer cells.
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/layout/TableViewInfo.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "platform/rtl/ResourceStrings.h"

#include <algorithm>

namespace zorvy {

ZORVY_RESOURCESTRING(scxGridColumnsQuickCustomizationHint, "Click here to show/hide/move columns");

// Checks run in a fixed order and the first match wins. A null record gives 0. A filter row gives
// 6 and a new-item row gives 3. Any record being edited gives 3 when the controller's edit state
// has the insert flag, otherwise 2. After that, a focused record gives 5 or 1 and an unfocused one
// gives 4 or 0, depending on selection.
int GetRecordIndicatorKind(TcxCustomGridRecord* record, bool multiSelect) {
    if (!record) return 0;
    // Only rows can be filter or new-item rows, so other record kinds go straight to the edit,
    // focus and selection tests.
    if (auto* row = dynamic_cast<TcxCustomGridRow*>(record)) {
        if (row->IsFilterRow()) return 6;
        if (row->IsNewItemRow()) return 3;
    }
    if (record->IsEditing())
        return (record->GetDataController()->GetEditState() & TcxCustomDataController::dceInsert) ? 3 : 2;
    // Selection counts only with multi-select on. Without it, a selected focused record still
    // gives 1, not 5.
    const bool selected = multiSelect && record->GetSelected();
    if (record->GetFocused()) return selected ? 5 : 1;
    return selected ? 4 : 0;
}

// ---- indicator ----

TcxGridIndicatorViewInfo::TcxGridIndicatorViewInfo(TcxCustomGridTableViewInfo* gridViewInfo)
    : TcxCustomGridViewCellViewInfo(gridViewInfo) {}

// The items are drained from the back. Each item's indicator link is cleared first, so the item's
// own destructor does not call RemoveItem on the vector being emptied here.
TcxGridIndicatorViewInfo::~TcxGridIndicatorViewInfo() {
    BeginDestruction();
    while (!items_.empty()) {
        TcxCustomGridIndicatorItemViewInfo* item = items_.back();
        items_.pop_back();
        item->indicator_ = nullptr;
        // A row cell belongs to its row: only unlinked here.
        if (auto* rowItem = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(item)) {
            rowItem->SetRowViewInfo(nullptr);
            continue;
        }
        delete item;
    }
}

TcxCustomGridTableViewInfo* TcxGridIndicatorViewInfo::GetTableViewInfo() const {
    return static_cast<TcxCustomGridTableViewInfo*>(GetGridViewInfo());
}

TcxGridTableView* TcxGridIndicatorViewInfo::GetGridView() const {
    return static_cast<TcxGridTableView*>(GetTableViewInfo()->GetGridView());
}

// A footer part can also pass the header cast, so footers are skipped explicitly. The first
// matching part in part order is returned.
TcxGridHeaderViewInfo* TcxGridIndicatorViewInfo::FindHeader() const {
    TcxCustomGridTableViewInfo* viewInfo = GetTableViewInfo();
    for (int i = 0; i < viewInfo->GetPartCount(); ++i) {
        auto* part = dynamic_cast<TcxGridHeaderViewInfo*>(viewInfo->GetPart(i));
        if (part && !dynamic_cast<TcxGridFooterViewInfo*>(part)) return part;
    }
    return nullptr;
}

// Returns the first footer in part order, or null when the view has none.
TcxGridFooterViewInfo* TcxGridIndicatorViewInfo::FindFooter() const {
    TcxCustomGridTableViewInfo* viewInfo = GetTableViewInfo();
    for (int i = 0; i < viewInfo->GetPartCount(); ++i)
        if (auto* part = dynamic_cast<TcxGridFooterViewInfo*>(viewInfo->GetPart(i))) return part;
    return nullptr;
}

// The item is made through its class, with this indicator as owner. Its raw pointer is kept in
// items_ until RemoveItem or destruction, and it is not yet calculated.
TcxCustomGridIndicatorItemViewInfo* TcxGridIndicatorViewInfo::AddItem(TcxCustomGridIndicatorItemViewInfoClass itemClass) {
    auto* item = CreateInstance<TcxCustomGridIndicatorItemViewInfo>(itemClass, this);
    items_.push_back(item);
    return item;
}

// The item spans the indicator's full width at its left edge. The caller supplies only the
// vertical position and height.
TcxCustomGridIndicatorItemViewInfo* TcxGridIndicatorViewInfo::AddItemAt(int top, int height,
                                                                          TcxCustomGridIndicatorItemViewInfoClass itemClass) {
    TcxCustomGridIndicatorItemViewInfo* item = AddItem(itemClass);
    item->Calculate(Bounds.Left, top, CalculateWidth(), height);
    return item;
}

// A row cell is linked to the row's view info, which it later asks for its record.
TcxGridIndicatorRowItemViewInfo* TcxGridIndicatorViewInfo::AddRowItem(TcxCustomGridRecordViewInfo* rowViewInfo) {
    auto* item = static_cast<TcxGridIndicatorRowItemViewInfo*>(AddItem(TcxGridIndicatorRowItemViewInfo::StaticClass()));
    item->SetRowViewInfo(rowViewInfo);
    return item;
}

// This is a linear search over row cells by record. On a miss, bounds is set to an empty rect and
// false is returned.
bool TcxGridIndicatorViewInfo::GetRowItemBounds(TcxCustomGridRecord* record, TRect& bounds) const {
    for (TcxCustomGridIndicatorItemViewInfo* item : items_) {
        auto* rowItem = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(item);
        if (rowItem && rowItem->GetGridRecord() == record) {
            bounds = rowItem->Bounds;
            return true;
        }
    }
    bounds = TRect{};
    return false;
}

// Erases every occurrence of the item and does nothing when it is absent. This is what lets an
// item's destructor detach itself.
void TcxGridIndicatorViewInfo::RemoveItem(TcxCustomGridIndicatorItemViewInfo* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

// The indicator runs past the client area to cover the header and footer parts. For example,
// client height 300, header 20 and footer 22 give 342.
int TcxGridIndicatorViewInfo::CalculateHeight() {
    const TRect client = GetTableViewInfo()->GetClientBounds();
    int height = client.Bottom - client.Top;
    if (TcxGridHeaderViewInfo* header = FindHeader()) height += header->GetPartHeight();
    if (TcxGridFooterViewInfo* footer = FindFooter()) height += footer->GetPartHeight();
    return height;
}

// The width is 0 while hidden, so items made through AddItemAt are 0 wide as well.
int TcxGridIndicatorViewInfo::CalculateWidth() {
    return GetVisible() ? GetGridView()->GetOptionsView()->GetIndicatorWidth() : 0;
}

bool TcxGridIndicatorViewInfo::AlwaysVisible() { return GetGridView()->GetOptionsCustomize()->GetColumnsQuickCustomization(); }
// The indicator shows when the indicator option is on, or when quick column customization is on,
// even with the option off.
bool TcxGridIndicatorViewInfo::GetVisible() { return GetGridView()->GetOptionsView()->GetIndicator() || AlwaysVisible(); }
TBitmap* TcxGridIndicatorViewInfo::GetBackgroundBitmap() { return GetGridViewInfo()->GetBackgroundBitmap(); }
const TMetaClass* TcxGridIndicatorViewInfo::GetHitTestClass() { return TcxGridIndicatorHitTest::StaticClass(); }
void TcxGridIndicatorViewInfo::GetViewParams(TcxPartParams& params) {
    params.Color = GetGridViewInfo()->GetBackgroundColor();
}

// Only header and footer cells are made here; row cells come from AddRowItem. The footer cell sits
// at the indicator's bottom. For example, bottom 342 and footer height 22 put it at top 320.
void TcxGridIndicatorViewInfo::Calculate(int left, int top, int width, int height) {
    TcxCustomGridViewCellViewInfo::Calculate(left, top, width, height);
    TcxGridHeaderViewInfo* header = FindHeader();
    if (header && header->GetVisible()) header->AddIndicatorItem(this, Bounds.Top);
    TcxGridFooterViewInfo* footer = FindFooter();
    if (footer && footer->GetVisible()) {
        const int footerHeight = footer->GetPartHeight();
        AddItemAt(Bounds.Bottom - footerHeight, footerHeight, TcxGridIndicatorFooterItemViewInfo::StaticClass());
    }
}

// Items are tried in the order they were added, skipping any not yet calculated. The indicator's
// own hit test is used only when no item claims the point.
TcxCustomGridHitTest* TcxGridIndicatorViewInfo::GetHitTest(TPoint p) {
    for (TcxCustomGridIndicatorItemViewInfo* item : items_)
        if (item->IsCalculated())
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    return TcxCustomGridViewCellViewInfo::GetHitTest(p);
}

// ---- items ----

TcxCustomGridIndicatorItemViewInfo::TcxCustomGridIndicatorItemViewInfo(TcxGridIndicatorViewInfo* indicator)
    : TcxCustomGridViewCellViewInfo(indicator->GetGridViewInfo()), indicator_(indicator) {}

TcxCustomGridIndicatorItemViewInfo::~TcxCustomGridIndicatorItemViewInfo() {
    BeginDestruction();
    // An item still linked to its indicator removes itself from the indicator's list. Items
    // deleted by the indicator's destructor have already been unlinked.
    if (indicator_) indicator_->RemoveItem(this);
}

// Follows the indicator's current width, and is 0 once the item has been unlinked.
int TcxCustomGridIndicatorItemViewInfo::CalculateWidth() { return indicator_ ? indicator_->CalculateWidth() : 0; }

// The grid view's indicator-cell custom draw runs only when the base custom draw has not already
// finished the drawing.
bool TcxCustomGridIndicatorItemViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    bool done = TcxCustomGridViewCellViewInfo::DoCustomDraw(canvas);
    if (!done) GetGridView()->DoCustomDrawIndicatorCell(canvas, this, done);
    return done;
}

bool TcxCustomGridIndicatorItemViewInfo::HasCustomDraw() { return GetGridView()->HasCustomDrawIndicatorCell(); }
const TMetaClass* TcxCustomGridIndicatorItemViewInfo::GetHitTestClass() { return TcxGridIndicatorHitTest::StaticClass(); }
void TcxCustomGridIndicatorItemViewInfo::GetViewParams(TcxPartParams& params) {
    GetGridView()->GetStyles()->GetViewParams(vsIndicator, nullptr, nullptr, params);
}

bool TcxGridIndicatorHeaderItemViewInfo::ShowsCustomizationButton() {
    return GetGridView()->GetOptionsCustomize()->GetColumnsQuickCustomization();
}

std::string TcxGridIndicatorHeaderItemViewInfo::CalculateText() {
    return ResolveResourceString(scxGridColumnsQuickCustomizationHint);
}

// The hint sits just below the header cell. For example, top 0 and height 20 move it to top 25.
TRect TcxGridIndicatorHeaderItemViewInfo::GetHintTextBounds(TPoint) {
    TRect r = Bounds;
    OffsetRect(r, 0, GetHeight() + 5);
    return r;
}

void TcxGridIndicatorHeaderItemViewInfo::GetViewParams(TcxPartParams& params) {
    GetGridView()->GetStyles()->GetHeaderParams(nullptr, params);
}

const TMetaClass* TcxGridIndicatorHeaderItemViewInfo::GetHitTestClass() {
    return TcxGridIndicatorHeaderHitTest::StaticClass();
}

TcxCustomGridRecord* TcxGridIndicatorRowItemViewInfo::GetGridRecord() const {
    return rowViewInfo_ ? rowViewInfo_->GetGridRecord() : nullptr;
}

int TcxGridIndicatorRowItemViewInfo::GetIndicatorKind() {
    return GetRecordIndicatorKind(GetGridRecord(), GetGridView()->GetOptionsSelection()->GetMultiSelect());
}

// The sizing edge is an 8-pixel strip centred on the bottom edge, reaching 4 pixels into the next
// row. For example, bottom 100 gives 96 to 104.
TRect TcxGridIndicatorRowItemViewInfo::GetSizingEdgeBounds() {
    return TRect{Bounds.Left, Bounds.Bottom - 4, Bounds.Right, Bounds.Bottom + 4};
}

// Group rows follow the group-row sizing option and data rows follow the data-row sizing option.
// Other records and unlinked cells cannot be sized.
bool TcxGridIndicatorRowItemViewInfo::CanSizeRow() {
    TcxCustomGridRecord* record = GetGridRecord();
    if (!record) return false;
    if (dynamic_cast<TcxGridGroupRow*>(record)) return GetGridView()->GetOptionsCustomize()->GetGroupRowSizing();
    return dynamic_cast<TcxGridDataRow*>(record) && GetGridView()->GetOptionsCustomize()->GetDataRowSizing();
}

TBitmap* TcxGridIndicatorRowItemViewInfo::GetBackgroundBitmap() { return GetGridView()->GetBackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbIndicator); }
const TMetaClass* TcxGridIndicatorRowItemViewInfo::GetHitTestClass() { return TcxGridRowIndicatorHitTest::StaticClass(); }
// Record hit tests get this cell's record, and row-indicator hit tests also get the current
// multi-select setting.
void TcxGridIndicatorRowItemViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridIndicatorItemViewInfo::InitHitTest(hitTest);
    if (auto* recordHitTest = dynamic_cast<TcxGridRecordHitTest*>(hitTest)) recordHitTest->SetGridRecord(GetGridRecord());
    if (auto* rowHitTest = dynamic_cast<TcxGridRowIndicatorHitTest*>(hitTest)) {
        rowHitTest->MultiSelect = GetGridView()->GetOptionsSelection()->GetMultiSelect();
    }
}

TcxCustomGridHitTest* TcxGridIndicatorRowItemViewInfo::GetHitTest(TPoint p) {
    // The edge is tested before the cell body, so near a row's bottom the sizing hit test wins
    // over the row indicator.
    if (CanSizeRow() && PtInRect(GetSizingEdgeBounds(), p)) {
        auto* hitTest = TcxCustomGridHitTest::Instance<TcxGridRowSizingEdgeHitTest>(p);
        InitHitTest(hitTest);
        return hitTest;
    }
    return TcxCustomGridIndicatorItemViewInfo::GetHitTest(p);
}

bool TcxGridIndicatorRowItemViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    bool handled = TcxCustomGridIndicatorItemViewInfo::MouseDown(hitTest, button, shift);
    // The height is reset only for a left double click on the row sizing edge, and only when the
    // linked view info is a row view info. Otherwise the base result stands.
    if (button == mbLeft && (shift & ssDouble) && hitTest && hitTest->GetHitTestCode() == htRowSizingEdge)
        if (auto* row = dynamic_cast<TcxCustomGridRowViewInfo*>(rowViewInfo_)) {
            row->SetRowHeight(0);
            handled = true;
        }
    return handled;
}

// This repeats the indicator's footer search, so the cell finds the first footer part through its
// owning indicator.
TcxGridFooterViewInfo* TcxGridIndicatorFooterItemViewInfo::GetFooter() const {
    TcxCustomGridTableViewInfo* viewInfo = GetIndicator()->GetTableViewInfo();
    for (int i = 0; i < viewInfo->GetPartCount(); ++i)
        if (auto* part = dynamic_cast<TcxGridFooterViewInfo*>(viewInfo->GetPart(i))) return part;
    return nullptr;
}

TcxBorders TcxGridIndicatorFooterItemViewInfo::CalculateBorders() { return GetLookAndFeelPainter()->GetFooterBorders(); }

// Only the top border is widened, by the footer's separator width. For example, border 1 and
// separator 2 give a top of 3 and sides of 1.
int TcxGridIndicatorFooterItemViewInfo::GetSideBorderWidth(TcxBorder side) {
    const int width = GetLookAndFeelPainter()->GetFooterBorderWidth();
    return side == bTop ? width + GetSeparatorWidth() : width;
}

TBitmap* TcxGridIndicatorFooterItemViewInfo::GetBackgroundBitmap() {
    TcxGridFooterViewInfo* footer = GetFooter();
    return footer ? footer->GetBackgroundBitmap() : nullptr;
}

// The content starts below the separator strip; with no footer the separator width is 0 and
// nothing is removed.
TRect TcxGridIndicatorFooterItemViewInfo::GetContentBoundsBelowSeparator() {
    TRect r = Bounds;
    r.Top += GetSeparatorWidth();
    return r;
}

// The separator is a strip along the cell's top edge, as tall as the footer's separator width.
TRect TcxGridIndicatorFooterItemViewInfo::GetSeparatorBounds() {
    return TRect{Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Top + GetSeparatorWidth()};
}

int TcxGridIndicatorFooterItemViewInfo::GetSeparatorWidth() {
    TcxGridFooterViewInfo* footer = GetFooter();
    return footer ? footer->GetSeparatorWidth() : 0;
}

bool TcxGridIndicatorFooterItemViewInfo::HasSeparator() {
    TcxGridFooterViewInfo* footer = GetFooter();
    return footer && footer->HasSeparator();
}

} // namespace zorvy
