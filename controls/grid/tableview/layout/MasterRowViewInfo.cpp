// Master rows: the expand-button column, the details area below an expanded row and the details site
// that shows the row's active detail view, with their sizes kept in the row's cache entry.
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/view/HitTests.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewPainter.h"
#include "platform/rtl/ScopeGuard.h"

#include <algorithm>
#include <cassert>

namespace zorvy {

// ---- the cache entry ----

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteFullyVisible(bool value) {
    // Each setter also raises the value's assigned flag; the flag stays up until UnassignValues
    // lowers it, and the site reads the entry instead of measuring while it is up.
    fullyVisible_ = value;
    fullyVisibleAssigned_ = true;
}

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteHeight(int value) {
    height_ = value;
    heightAssigned_ = true;
}

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteNormalHeight(int value) {
    normalHeight_ = value;
    normalHeightAssigned_ = true;
}

void TcxGridMasterTableViewInfoCacheItem::SetDetailsSiteWidth(int value) {
    width_ = value;
    widthAssigned_ = true;
}

// A nested call made while this one runs returns at once. The scope guard lowers the flag on every
// exit, an exception included, so a later call still runs.
void TcxGridMasterTableViewInfoCacheItem::UnassignValues(bool keepMaster) {
    if (unassigning_) return;
    unassigning_ = true;
    TScopeGuard endUnassigning{[this] { unassigning_ = false; }};
    // The base entry's values are forgotten first, then all four flags of the details site's
    // sizes; the tab strip's cached info is kept.
    TcxGridTableViewInfoCacheItem::UnassignValues(keepMaster);
    fullyVisibleAssigned_ = heightAssigned_ = normalHeightAssigned_ = widthAssigned_ = false;
    // Only a row that exists: forgetting sizes must not make the view's rows.
    auto* view = dynamic_cast<TcxCustomGridTableView*>(GetCache()->GetGridView());
    // The entry's index is used as a record index; the record is null when the cache's view is not
    // a table view or no record has that index.
    TcxCustomGridRecord* record = view ? view->GetViewData()->FindRecord(GetIndex()) : nullptr;
    // Only a master data row whose active detail view already exists gets the detail's cache
    // cleared, with the same keepMaster flag passed on.
    if (auto* row = dynamic_cast<TcxGridMasterDataRow*>(record); row && row->ActiveDetailGridViewExists())
        if (TcxCustomGridView* detail = row->GetActiveDetailGridView())
            if (TcxCustomGridViewInfoCache* cache = detail->GetViewInfoCache()) cache->UnassignValues(keepMaster);
}

// ---- the details site ----

TcxGridDetailsSiteViewInfo::TcxGridDetailsSiteViewInfo(TcxGridMasterDataRowViewInfo* masterDataRowViewInfo)
    : TcxCustomGridDetailsSiteViewInfo(masterDataRowViewInfo->GetGridView()->GetLevel()),
      masterDataRowViewInfo_(masterDataRowViewInfo) {}

// The result is null when the row's cache item is missing or of another class; every getter below
// then falls back to the base measurement.
TcxGridMasterTableViewInfoCacheItem* TcxGridDetailsSiteViewInfo::GetCacheEntry() const {
    return dynamic_cast<TcxGridMasterTableViewInfoCacheItem*>(masterDataRowViewInfo_->GetCacheItem());
}

// Ownership of the info moves out of the entry, so after this the entry holds none; StoreToCache
// relies on that.
void TcxGridDetailsSiteViewInfo::RestoreFromCache() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (!entry || !entry->IsDetailsSiteCachedInfoAssigned()) return;
    TcxCustomGridDetailsSiteViewInfoCachedInfo* info = entry->TakeDetailsSiteCachedInfo();
    SetCachedInfo(info);
}

// GetCachedInfo fills the pointer, and the entry's unique_ptr takes ownership of it.
void TcxGridDetailsSiteViewInfo::StoreToCache() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (!entry) return;
    // A site takes the entry's info when it is made, so the entry holds none now; a second site of
    // the same row would be a fault of the layout, and a destructor must not raise for it.
    assert(!entry->IsDetailsSiteCachedInfoAssigned());
    TcxCustomGridDetailsSiteViewInfoCachedInfo* info = nullptr;
    GetCachedInfo(info);
    entry->SetDetailsSiteCachedInfo(info);
}

// Height, full visibility and normal height are stored together, so after the first measure all
// three reads come from the same layout pass. They stay until UnassignValues lowers the height
// flag.
void TcxGridDetailsSiteViewInfo::CheckHeight() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (entry && entry->IsDetailsSiteHeightAssigned()) return;
    const int height = TcxCustomGridDetailsSiteViewInfo::GetHeight();
    if (!entry) return;
    entry->SetDetailsSiteHeight(height);
    entry->SetDetailsSiteFullyVisible(TcxCustomGridDetailsSiteViewInfo::GetFullyVisible());
    entry->SetDetailsSiteNormalHeight(TcxCustomGridDetailsSiteViewInfo::GetNormalHeight());
}

// With an entry, the first call measures through CheckHeight and later calls return the stored
// value; e.g. 120 measured once is returned again in the next layout without asking the base.
int TcxGridDetailsSiteViewInfo::GetHeight() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (!entry) return TcxCustomGridDetailsSiteViewInfo::GetHeight();
    CheckHeight();
    return entry->GetDetailsSiteHeight();
}

int TcxGridDetailsSiteViewInfo::GetNormalHeight() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (!entry) return TcxCustomGridDetailsSiteViewInfo::GetNormalHeight();
    CheckHeight();
    return entry->GetDetailsSiteNormalHeight();
}

bool TcxGridDetailsSiteViewInfo::GetFullyVisible() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (!entry) return TcxCustomGridDetailsSiteViewInfo::GetFullyVisible();
    CheckHeight();
    return entry->GetDetailsSiteFullyVisible();
}

// The width has its own flag and is measured apart from CheckHeight, so it can be cached while the
// heights are not, or the other way round.
int TcxGridDetailsSiteViewInfo::GetWidth() {
    TcxGridMasterTableViewInfoCacheItem* entry = GetCacheEntry();
    if (!entry) return TcxCustomGridDetailsSiteViewInfo::GetWidth();
    if (!entry->IsDetailsSiteWidthAssigned()) entry->SetDetailsSiteWidth(TcxCustomGridDetailsSiteViewInfo::GetWidth());
    return entry->GetDetailsSiteWidth();
}

TcxCanvas* TcxGridDetailsSiteViewInfo::GetCanvas() { return masterDataRowViewInfo_->GetCanvas(); }

TWinControl* TcxGridDetailsSiteViewInfo::GetContainer() { return masterDataRowViewInfo_->GetGridView()->GetSite(); }

TcxCustomGridDesignController* TcxGridDetailsSiteViewInfo::GetDesignController() {
    return masterDataRowViewInfo_->GetGridView()->TcxCustomGridView::GetController()->GetDesignController();
}

TcxCustomGridRecord* TcxGridDetailsSiteViewInfo::GetMasterRecord() { return masterDataRowViewInfo_->GetGridRecord(); }

// The row's limit is passed through the level's CheckHeight, which may change it in place before
// it is returned.
int TcxGridDetailsSiteViewInfo::GetMaxHeight() {
    int height = masterDataRowViewInfo_->GetDetailsMaxHeight();
    GetLevel()->CheckHeight(height);
    return height;
}

// Example: client width 600, the row's level indent 20 and the expand-button column 20 give 600 -
// 20 - 20 = 560; a narrower client is clamped to 0.
int TcxGridDetailsSiteViewInfo::GetMaxWidth() {
    TcxGridMasterDataRowViewInfo* row = masterDataRowViewInfo_;
    return std::max(0, row->GetGridViewInfo()->GetClientWidth() - row->GetLevelIndent() -
                           row->GetExpandButtonColumnWidth());
}

// The master record decides which detail view is active; the site keeps no choice of its own.
TcxCustomGridView* TcxGridDetailsSiteViewInfo::FindActiveGridView() {
    return masterDataRowViewInfo_->GetGridRecord()->GetActiveDetailGridView();
}

TcxGridLevel* TcxGridDetailsSiteViewInfo::GetActiveLevel() {
    return masterDataRowViewInfo_->GetGridRecord()->GetActiveDetailLevel();
}

// Follows the row's showDetails_, which is fixed when the row is made.
bool TcxGridDetailsSiteViewInfo::GetVisible() { return masterDataRowViewInfo_->GetShowDetails(); }

// The hit test is cast without a check, so callers must pass a details-site tab hit test.
void TcxGridDetailsSiteViewInfo::InitTabHitTest(TcxCustomGridHitTest* hitTest) {
    static_cast<TcxGridDetailsSiteTabHitTest*>(hitTest)->SetOwner(masterDataRowViewInfo_->GetGridRecord());
}

// The level's index among this site's level's children becomes the row's active detail index. A
// null level, or one that is not a child, changes nothing; a level listed twice ends at its last
// index. Focus is still asked for when nothing changed.
void TcxGridDetailsSiteViewInfo::SetActiveLevel(TcxGridLevel* level, bool focusView) {
    TcxGridMasterDataRow* row = masterDataRowViewInfo_->GetGridRecord();
    TcxGridLevel* own = GetLevel();
    for (int i = 0; level && i < own->GetCount(); ++i)
        if (own->GetItem(i) == level) row->SetActiveDetailIndex(i);
    // The row's layout may be gone now: ask the row again.
    if (focusView)
        if (TcxCustomGridView* detail = row->GetActiveDetailGridView()) detail->SetFocused(true);
}

// The first child that matches decides; a level that is not a child has no data.
bool TcxGridDetailsSiteViewInfo::HasDataForLevel(TcxGridLevel* level) {
    TcxGridLevel* own = GetLevel();
    for (int i = 0; i < own->GetCount(); ++i)
        if (own->GetItem(i) == level) return masterDataRowViewInfo_->GetGridRecord()->HasDetailChildren(i);
    return false;
}

// ---- the expand-button column ----

TcxGridMasterDataRowViewInfo* TcxGridExpandButtonCellViewInfo::GetMasterRowViewInfo() const {
    return static_cast<TcxGridMasterDataRowViewInfo*>(GetRecordViewInfo());
}

// The column runs down beside the details too: a data part of 20 and a details area of 101 give
// 121.
int TcxGridExpandButtonCellViewInfo::CalculateHeight() {
    TcxGridMasterDataRowViewInfo* row = GetMasterRowViewInfo();
    int height = row->GetDataHeight();
    if (row->GetDetailsAreaViewInfo()) height += row->GetDetailsAreaViewInfo()->CalculateHeight();
    return height;
}

// The width is the gap between the content's left and the cells' left; e.g. content left 10 and
// cells left 40 give 30, and a negative gap is clamped to 0.
int TcxGridExpandButtonCellViewInfo::CalculateWidth() {
    TcxGridMasterDataRowViewInfo* row = GetMasterRowViewInfo();
    return std::max(0, row->GetCellsAreaLeft() - row->GetContentLeft());
}

// Of the grid's cell borders only the right and bottom ones are kept.
TcxBorders TcxGridExpandButtonCellViewInfo::CalculateBorders() {
    // The right line runs down beside the details; the bottom one closes the row.
    return GetMasterRowViewInfo()->GetGridViewInfo()->GetCellBorders(false) & (kBorderRight | kBorderBottom);
}

TColor TcxGridExpandButtonCellViewInfo::GetBorderColor(TcxBorder) {
    return GetMasterRowViewInfo()->GetGridViewInfo()->GetGridLineColor();
}

int TcxGridExpandButtonCellViewInfo::GetSideBorderWidth(TcxBorder) {
    return GetMasterRowViewInfo()->GetGridViewInfo()->GetGridLineWidth();
}

// The row's content style is used with no item, so the cell is not styled as any column.
void TcxGridExpandButtonCellViewInfo::GetViewParams(TcxPartParams& params) {
    GetMasterRowViewInfo()->GetGridView()->GetStyles()->GetContentParams(GetGridRecord(), nullptr, params);
}

// ---- the details area ----

TcxGridMasterDataRowViewInfo* TcxGridDetailsAreaViewInfo::GetMasterRowViewInfo() const {
    return static_cast<TcxGridMasterDataRowViewInfo*>(GetRecordViewInfo());
}

// Example: a site 100 high with grid lines glBoth and line width 1 gives 101; with glVertical the
// area is 100.
int TcxGridDetailsAreaViewInfo::CalculateHeight() {
    const bool bottomLine = CalculateBorders() & kBorderBottom;
    return GetMasterRowViewInfo()->GetDetailsSiteHeight() + (bottomLine ? GetSideBorderWidth(bBottom) : 0);
}

int TcxGridDetailsAreaViewInfo::CalculateWidth() {
    TcxGridMasterDataRowViewInfo* row = GetMasterRowViewInfo();
    return row->GetDetailsSiteViewInfo() ? row->GetDetailsSiteViewInfo()->GetWidth() : 0;
}

// The area's bottom line is shown only with horizontal grid lines (glBoth or glHorizontal).
TcxBorders TcxGridDetailsAreaViewInfo::CalculateBorders() {
    const TcxGridLines lines = GetMasterRowViewInfo()->GetGridView()->GetOptionsView()->GetGridLines();
    return lines == glBoth || lines == glHorizontal ? kBorderBottom : 0;
}

TColor TcxGridDetailsAreaViewInfo::GetBorderColor(TcxBorder) {
    return GetMasterRowViewInfo()->GetGridViewInfo()->GetGridLineColor();
}

int TcxGridDetailsAreaViewInfo::GetSideBorderWidth(TcxBorder) {
    return GetMasterRowViewInfo()->GetGridViewInfo()->GetGridLineWidth();
}

// The params are reset, so only the color, the site's background, is set. The site must exist, as
// it does whenever the area does.
void TcxGridDetailsAreaViewInfo::GetViewParams(TcxPartParams& params) {
    params = TcxPartParams{};
    params.Color = GetMasterRowViewInfo()->GetDetailsSiteViewInfo()->GetBackgroundColor();
}

// The site's hit tests come first; the area itself answers only where the site returns none.
TcxCustomGridHitTest* TcxGridDetailsAreaViewInfo::GetHitTest(TPoint p) {
    if (!PtInRect(Bounds, p)) return nullptr;
    if (TcxGridDetailsSiteViewInfo* site = GetMasterRowViewInfo()->GetDetailsSiteViewInfo())
        if (TcxCustomGridHitTest* hitTest = site->GetHitTest(p)) return hitTest;
    return TcxGridTableCellViewInfo::GetHitTest(p);
}

// ---- the master row ----

TcxGridMasterDataRowViewInfo::TcxGridMasterDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                           TcxCustomGridRecord* record)
    : TcxGridDataRowViewInfo(recordsViewInfo, record),
      expandButtonCell_(std::make_unique<TcxGridExpandButtonCellViewInfo>(this)) {
    // showDetails_ is decided here once from the record; the area and site exist only for an
    // expanded row. The site is built and AfterConstruction runs before it takes the entry's
    // cached info.
    showDetails_ = record && record->GetExpanded();
    if (!showDetails_) return;
    detailsArea_ = std::make_unique<TcxGridDetailsAreaViewInfo>(this);
    detailsSite_ = std::make_unique<TcxGridDetailsSiteViewInfo>(this);
    detailsSite_->AfterConstruction();
    detailsSite_->RestoreFromCache();
}

// The info is stored before BeforeDestruction and the reset, while the site still holds it.
TcxGridMasterDataRowViewInfo::~TcxGridMasterDataRowViewInfo() {
    if (detailsSite_) {
        // A view that goes keeps no cache for its next layout.
        const TcxCustomGridTableViewInfo* viewInfo = GetTableViewInfo();
        const TcxCustomGridView* view = viewInfo ? viewInfo->TcxGridViewHandler::GetGridView() : nullptr;
        if (view && !view->IsBeingDestroyed()) detailsSite_->StoreToCache();
        detailsSite_->BeforeDestruction();
        detailsSite_.reset();
    }
}

TcxGridMasterDataRow* TcxGridMasterDataRowViewInfo::GetGridRecord() const {
    return static_cast<TcxGridMasterDataRow*>(TcxGridDataRowViewInfo::GetGridRecord());
}

bool TcxGridMasterDataRowViewInfo::IsFocusedRow() {
    return GetGridView()->GetControllerLink()->IsFocusedRecord(GetGridRecord());
}

// The expand-button column is always exactly one level indent of the view info wide.
int TcxGridMasterDataRowViewInfo::GetExpandButtonColumnWidth() { return GetGridViewInfo()->GetLevelIndent(); }

// Within a layout the value set by CalculateHeight wins. Otherwise one data row's height is kept
// back; e.g. during layout a content bottom of 500, top 200 and data row height 20 give 280.
int TcxGridMasterDataRowViewInfo::GetDetailsMaxHeight() {
    if (detailsMaxHeight_ >= 0) return detailsMaxHeight_;
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    // Laid out: what is left below the row's top; counted: what the rows above left over.
    const int available = calculating_ ? rows->ContentArea.Bottom - calculatingTop_ : rows->GetRestHeight();
    return std::max(0, available - rows->GetDataRowHeightValue());
}

// Measured once per layout and clamped at 0; BeforeRecalculation and CalculateHeight reset it to
// -1.
int TcxGridMasterDataRowViewInfo::GetDetailsSiteHeight() {
    if (!showDetails_ || !detailsSite_) return 0;
    if (detailsHeight_ < 0) detailsHeight_ = std::max(0, detailsSite_->GetHeight());
    return detailsHeight_;
}

// The base height less the details area's height, clamped at 0; e.g. 121 - 101 gives 20.
int TcxGridMasterDataRowViewInfo::GetDataHeight() {
    const int height = TcxGridDataRowViewInfo::GetDataHeight();
    return showDetails_ && detailsArea_ ? std::max(0, height - detailsArea_->CalculateHeight()) : height;
}

// The order matters: detailsMaxHeight_ is set and detailsHeight_ reset before the area measures,
// so the site's height is limited by the new maximum. Example: 300 available, a height of 40 with
// 10 of non-data parts leaves 300 - 30 = 270.
int TcxGridMasterDataRowViewInfo::CalculateHeight() {
    // The data part with its own parts first; the details take what is left below the data part.
    const int height = TcxGridDataRowViewInfo::CalculateHeight();
    if (!showDetails_ || !detailsArea_) return height;
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    const int available = calculating_ ? rows->ContentArea.Bottom - calculatingTop_ : rows->GetRestHeight();
    detailsMaxHeight_ = std::max(0, available - (height - GetNonDataHeight()));
    detailsHeight_ = -1;
    return height + detailsArea_->CalculateHeight();
}

int TcxGridMasterDataRowViewInfo::GetCellsAreaLeft() {
    return TcxGridDataRowViewInfo::GetCellsAreaLeft() + GetExpandButtonColumnWidth();
}

int TcxGridMasterDataRowViewInfo::GetCellsAreaWidth() {
    return std::max(0, TcxGridDataRowViewInfo::GetCellsAreaWidth() - GetExpandButtonColumnWidth());
}

// A site shown only in part makes the row never count as complete, unless it is the first row on
// screen or the site already has the level's maximum detail height. Otherwise the site's normal
// height replaces its current one: 150 - 100 + 180 = 230.
int TcxGridMasterDataRowViewInfo::GetFullHeight() {
    if (!showDetails_ || !detailsSite_) return TcxGridDataRowViewInfo::GetFullHeight();
    TcxGridRowsViewInfo* rows = GetRowsViewInfo();
    const bool firstVisible = rows->GetCount() > 0 && rows->GetItem(0) == this;
    const int maxDetailHeight = GetGridView()->GetLevel()->GetMaxDetailHeight();
    if (!detailsSite_->GetFullyVisible() && !firstVisible && GetDetailsSiteHeight() != maxDetailHeight)
        return 1073741823; // never counted as shown completely
    return GetHeight() - GetDetailsSiteHeight() + detailsSite_->GetNormalHeight();
}

// While the base lays out the row, calculating_ makes the height measures count from this top; the
// guard lowers it even when the base throws. The site and area then go at the data part's bottom
// from the cells' left, and the expand-button cell spans the whole row from the content's left.
void TcxGridMasterDataRowViewInfo::Calculate(int left, int top, int width, int height) {
    {
        calculating_ = true;
        calculatingTop_ = top;
        TScopeGuard endCalculating{[this] { calculating_ = false; }};
        TcxGridDataRowViewInfo::Calculate(left, top, width, height);
    }
    const int dataBottom = Bounds.Top + GetDataHeight();
    if (showDetails_ && detailsSite_) {
        const int detailsLeft = GetCellsAreaLeft();
        detailsSite_->Calculate(detailsLeft, dataBottom);
        detailsArea_->Calculate(detailsLeft, dataBottom, detailsArea_->CalculateWidth(), detailsArea_->CalculateHeight());
    }
    expandButtonCell_->Calculate(GetContentLeft(), Bounds.Top, expandButtonCell_->CalculateWidth(),
                                 expandButtonCell_->CalculateHeight());
}

// Forgets this layout's detail measures so the next CalculateHeight measures again; the area
// exists only for expanded rows.
void TcxGridMasterDataRowViewInfo::BeforeRecalculation() {
    TcxGridDataRowViewInfo::BeforeRecalculation();
    detailsHeight_ = -1;
    detailsMaxHeight_ = -1;
    expandButtonCell_->BeforeRecalculation();
    if (detailsArea_) detailsArea_->BeforeRecalculation();
}

// The site is laid out again at the moved area's corner rather than offset, so the detail view's
// window moves with it.
void TcxGridMasterDataRowViewInfo::DoOffset(int dx, int dy) {
    TcxGridDataRowViewInfo::DoOffset(dx, dy);
    expandButtonCell_->Offset(dx, dy);
    if (!detailsArea_) return;
    detailsArea_->Offset(dx, dy);
    // The site places the detail view's window again.
    if (detailsSite_) detailsSite_->Calculate(detailsArea_->Bounds.Left, detailsArea_->Bounds.Top);
}

// The details are tested only once the area is calculated; before that, points fall through to the
// data row.
TcxCustomGridHitTest* TcxGridMasterDataRowViewInfo::GetHitTest(TPoint p) {
    if (detailsArea_ && detailsArea_->IsCalculated())
        if (TcxCustomGridHitTest* hitTest = detailsArea_->GetHitTest(p)) return hitTest;
    return TcxGridDataRowViewInfo::GetHitTest(p);
}

void TcxGridMasterDataRowViewInfo::CalculateExpandButtonBounds(TRect& r) { r = GetIndentedExpandButtonBounds(); }

// The area covers the data part only, not the details: left 10, top 100, indent 20 and data height
// 20 give {10, 100, 30, 120}.
TRect TcxGridMasterDataRowViewInfo::GetExpandButtonAreaBounds() {
    const int left = GetContentLeft();
    return TRect{left, Bounds.Top, left + GetExpandButtonColumnWidth(), Bounds.Top + GetDataHeight()};
}

// A null view, or any view other than the site's active one, is not visible here.
bool TcxGridMasterDataRowViewInfo::IsDetailVisible(TcxCustomGridView* view) {
    return showDetails_ && detailsSite_ && view && detailsSite_->GetActiveGridView() == view;
}

// The row's own handling comes first; the details' tab strip gets the key only when the row did
// not take it.
bool TcxGridMasterDataRowViewInfo::ProcessDialogChar(std::uint16_t key) {
    if (TcxGridDataRowViewInfo::ProcessDialogChar(key)) return true;
    if (!showDetails_ || !detailsSite_ || !detailsSite_->GetTabsViewInfo()) return false;
    return detailsSite_->GetTabsViewInfo()->ProcessDialogChar(key);
}

// The site learns the change too, so the detail view it shows follows the row.
void TcxGridMasterDataRowViewInfo::VisibilityChanged(bool visible) {
    TcxGridDataRowViewInfo::VisibilityChanged(visible);
    if (detailsSite_) detailsSite_->VisibilityChanged(visible);
}

} // namespace zorvy
