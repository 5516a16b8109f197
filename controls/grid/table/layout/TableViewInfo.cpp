// The table view info: its parts, records, navigator and no-data text, its hit tests and scrolling.
#include "controls/grid/table/layout/TableViewInfo.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "controls/grid/table/layout/FilterBox.h"
#include "controls/grid/table/layout/NavigatorSite.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "controls/foundation/scrollbars/ControlScrollBar.h"
#include "controls/grid/view/GridSite.h"

#include <algorithm>

namespace zorvy {

TcxCustomGridTableViewInfo::TcxCustomGridTableViewInfo(TcxCustomGridView* gridView)
    : TcxCustomGridViewInfo(gridView) {}

TcxCustomGridTableViewInfo::~TcxCustomGridTableViewInfo() = default;

TcxCustomGridTableView* TcxCustomGridTableViewInfo::GetGridView() const {
    return static_cast<TcxCustomGridTableView*>(TcxCustomGridViewInfo::GetGridView());
}

TcxCustomGridTableController* TcxCustomGridTableViewInfo::GetController() const { return GetGridView()->GetController(); }

TcxCustomGridTableViewData* TcxCustomGridTableViewInfo::GetViewData() const { return GetGridView()->GetViewData(); }

int TcxCustomGridTableViewInfo::GetFirstRecordIndex() const {
    // The value -1 means no override is set, and the controller's top record index is used. For
    // example, after SetFirstRecordIndex(5) this returns 5, and after SetFirstRecordIndex(-1) it
    // returns the controller's top record index again.
    return firstRecordIndex_ != -1 ? firstRecordIndex_
                                   : GetGridView()->GetControllerLink()->GetTopRecordIndex();
}

int TcxCustomGridTableViewInfo::GetVisibleRecordCount() const {
    // Zero before CreateViewInfos has run and after DestroyViewInfos has cleared the records view
    // info.
    return recordsViewInfo_ ? recordsViewInfo_->GetVisibleCount() : 0;
}

int TcxCustomGridTableViewInfo::GetExpandButtonSize() const {
    return GetGridView()->GetLookAndFeelPainter()->GetPlusMinusButtonSize();
}

// ---- view infos ----

void TcxCustomGridTableViewInfo::CreateViewInfos() {
    // The filter box is created before the base view infos and the other owned view infos, through
    // CreatePart so that its AfterConstruction runs.
    filterViewInfo_ = static_cast<TcxGridFilterViewInfo*>(CreatePart(GetFilterViewInfoClass()));
    TcxCustomGridViewInfo::CreateViewInfos();
    navigatorSiteViewInfo_ = CreateInstance<TcxNavigatorSiteViewInfo>(GetNavigatorSiteViewInfoClass(), this);
    // Made only when absent: DestroyViewInfos keeps the navigator view info when recreating, so a
    // recreation reuses the same instance and its state.
    if (!navigatorViewInfo_) navigatorViewInfo_ = std::make_unique<TcxNavigatorViewInfo>(this, true);
    recordsViewInfo_ = CreateInstance<TcxCustomGridRecordsViewInfo>(GetRecordsViewInfoClass(), this);
}

// Teardown runs in the reverse order of CreateViewInfos: records, navigator site, navigator, the
// base view infos, and last the filter box.
void TcxCustomGridTableViewInfo::DestroyViewInfos(bool recreating) {
    delete recordsViewInfo_;
    recordsViewInfo_ = nullptr;
    delete navigatorSiteViewInfo_;
    navigatorSiteViewInfo_ = nullptr;
    // Kept on a recreation, to match the check in CreateViewInfos that makes it only when missing.
    if (!recreating) navigatorViewInfo_.reset();
    TcxCustomGridViewInfo::DestroyViewInfos(recreating);
    delete filterViewInfo_;
    filterViewInfo_ = nullptr;
}

// ---- parts ----

TcxCustomGridPartViewInfo* TcxCustomGridTableViewInfo::CreatePart(const TMetaClass* partClass) {
    auto* part = CreateInstance<TcxCustomGridPartViewInfo>(partClass, this);
    // Objects made through a metaclass get AfterConstruction called here explicitly, right after
    // creation.
    part->AfterConstruction();
    return part;
}

void TcxCustomGridTableViewInfo::AddPart(TcxCustomGridPartViewInfo* part) {
    // Duplicates are ignored, so a part appears at most once in the stacking list.
    if (IndexOfPart(part) == -1) parts_.push_back(part);
}

void TcxCustomGridTableViewInfo::RemovePart(TcxCustomGridPartViewInfo* part) {
    auto it = std::find(parts_.begin(), parts_.end(), part);
    // Removing a part that is not listed does nothing.
    if (it != parts_.end()) parts_.erase(it);
}

int TcxCustomGridTableViewInfo::IndexOfPart(const TcxCustomGridPartViewInfo* part) const {
    auto it = std::find(parts_.begin(), parts_.end(), part);
    return it == parts_.end() ? -1 : static_cast<int>(it - parts_.begin());
}

// The part is removed first and the index is clamped against the shortened list, so a part that
// was not listed is inserted as well. For example, with [A,B,C], MovePart(A, 5) leaves [B,C],
// clamps 5 to 2 and gives [B,C,A]; a negative index puts the part first.
void TcxCustomGridTableViewInfo::MovePart(TcxCustomGridPartViewInfo* part, int index) {
    RemovePart(part);
    index = std::clamp(index, 0, GetPartCount());
    parts_.insert(parts_.begin() + index, part);
}

int TcxCustomGridTableViewInfo::GetPartsHeight(TcxGridPartAlignment alignment) const {
    // Sums the heights of the listed parts with this alignment; the result is 0 when none match.
    int height = 0;
    for (TcxCustomGridPartViewInfo* part : parts_)
        if (part->GetAlignment() == alignment) height += part->GetPartHeight();
    return height;
}

void TcxCustomGridTableViewInfo::CalculateParts() {
    // Iterates over a copy, so a part that adds or removes parts during RecalculatePart does not
    // disturb the loop; parts added meanwhile are not recalculated in this pass.
    for (TcxCustomGridPartViewInfo* part : std::vector<TcxCustomGridPartViewInfo*>(parts_)) part->RecalculatePart();
}

// Starts from the client bounds, which already leave out the top and bottom part heights. A part
// spans the whole view width or takes its own width from the client's left edge.
TRect TcxCustomGridTableViewInfo::GetPartBounds(TcxCustomGridPartViewInfo* part) {
    TRect r = GetClientBounds();
    if (part->SpansViewWidth()) {
        r.Left = GetBounds().Left;
        r.Right = GetBounds().Right;
    } else {
        r.Right = r.Left + part->CalculateWidth();
    }
    const int index = IndexOfPart(part);
    // Walks from the last part back to this one: top parts move Top up and bottom parts move
    // Bottom down, so later-listed parts sit nearer the records. For example, top parts [F 20, G
    // 30] with the client top at 50 give G the range 20..50 and F the range 0..20. An unlisted
    // part (index -1) counts every part and lands outermost.
    for (int i = GetPartCount() - 1; i >= index && i >= 0; --i) {
        TcxCustomGridPartViewInfo* other = GetPart(i);
        if (other->GetAlignment() == gpaTop)
            r.Top -= other->GetPartHeight();
        else
            r.Bottom += other->GetPartHeight();
    }
    if (part->GetAlignment() == gpaTop)
        r.Bottom = r.Top + part->GetPartHeight();
    else
        r.Top = r.Bottom - part->GetPartHeight();
    return r;
}

// ---- layout ----

void TcxCustomGridTableViewInfo::AdjustContentBounds(TRect& r) {
    TcxCustomGridViewInfo::AdjustContentBounds(r);
    TcxGridSite* site = GetSite();
    // The strip under the records is reserved only while the horizontal scroll bar is hidden;
    // otherwise the navigator shares that bar's line.
    if (navigatorSiteViewInfo_ && navigatorSiteViewInfo_->GetVisible() && site && !site->HorzScrollBarShown())
        r.Bottom -= navigatorSiteViewInfo_->GetSiteHeight();
}

void TcxCustomGridTableViewInfo::AfterCalculating() {
    TcxCustomGridViewInfo::AfterCalculating();
    // The parts run their AfterCalculating after the base, again over a copy of the list.
    for (TcxCustomGridPartViewInfo* part : std::vector<TcxCustomGridPartViewInfo*>(parts_)) part->AfterCalculating();
}

void TcxCustomGridTableViewInfo::CalculateLayout() {
    // The parts are calculated first because their heights feed CalculateClientBounds and
    // GetPartBounds; the records come next.
    CalculateParts();
    recordsViewInfo_->Calculate();
    TcxCustomGridViewInfo::CalculateLayout();
    if (navigatorSiteViewInfo_->GetVisible()) {
        const TRect r = GetNavigatorSiteBounds();
        int width = 0, height = r.Bottom - r.Top;
        // The width passed in is 0, and Calculate returns the navigator's width for the site
        // height. The size is kept in navigatorSize_ for GetNavigatorBounds and
        // NavigatorStateChanged, and after it is stored the site is laid out from bounds that are
        // read again.
        navigatorViewInfo_->Calculate(width, height, false);
        navigatorSize_ = TPoint{width, height};
        navigatorSiteViewInfo_->CalculateFromBounds(GetNavigatorSiteBounds());
        navigatorViewInfo_->Update();
    }
}

TRect TcxCustomGridTableViewInfo::CalculateClientBounds() {
    TRect r = TcxCustomGridViewInfo::CalculateClientBounds();
    // For example, base bounds with Top 0 and Bottom 300, top parts of 40 and bottom parts of 20
    // give a client area from 40 to 280.
    r.Top += GetTopPartsHeight();
    r.Bottom -= GetBottomPartsHeight();
    return r;
}

void TcxCustomGridTableViewInfo::ControlFocusChanged() {
    TcxCustomGridViewInfo::ControlFocusChanged();
    if (recordsViewInfo_) recordsViewInfo_->ControlFocusChanged();
}

TcxCustomGridHitTest* TcxCustomGridTableViewInfo::GetDefaultHitTest(TPoint p) {
    TcxGridSite* site = GetSite();
    TcxCustomGridHitTest* hitTest = nullptr;
    // Inside the content bounds, or when there is no site, the visible parts are tested in list
    // order and the first hit wins; then the records are tested. Outside the content bounds only
    // the navigator site is tested. Without a site the navigator is never hit-tested, and an empty
    // result falls back to the base.
    if (!site || PtInRect(site->GetContentBounds(), p)) {
        for (TcxCustomGridPartViewInfo* part : parts_)
            if (part->GetVisible() && (hitTest = part->GetHitTest(p))) break;
        if (!hitTest && recordsViewInfo_) hitTest = recordsViewInfo_->GetHitTest(p);
    } else if (navigatorSiteViewInfo_) {
        hitTest = navigatorSiteViewInfo_->GetHitTest(p);
    }
    return hitTest ? hitTest : TcxCustomGridViewInfo::GetDefaultHitTest(p);
}

void TcxCustomGridTableViewInfo::AddHorzScrollBarOffset(int& value) {
    TcxCustomGridViewInfo::AddHorzScrollBarOffset(value);
    // The horizontal bar's offset grows by the navigator site's width, so the bar starts to the
    // right of the navigator.
    if (navigatorSiteViewInfo_ && navigatorSiteViewInfo_->GetVisible()) value += navigatorSiteViewInfo_->GetSiteWidth();
}

bool TcxCustomGridTableViewInfo::GetIsInternal() const {
    // A layout with an overridden first record index counts as internal, even when the base says
    // otherwise.
    return TcxCustomGridViewInfo::GetIsInternal() || firstRecordIndex_ != -1;
}

void TcxCustomGridTableViewInfo::SiteVisibilityChanged(bool visible) {
    // The records hear about the visibility change before the base handles it.
    if (recordsViewInfo_) recordsViewInfo_->VisibilityChanged(visible);
    TcxCustomGridViewInfo::SiteVisibilityChanged(visible);
}

// ---- navigator ----

int TcxCustomGridTableViewInfo::GetNavigatorOffset() const {
    return GetGridView()->GetOptionsView()->GetNavigatorOffset();
}

TRect TcxCustomGridTableViewInfo::GetNavigatorBounds() {
    TRect r = GetNavigatorSiteBounds();
    // The navigator keeps the site's left edge, height and vertical position, but only its own
    // measured width.
    r.Right = r.Left + navigatorSize_.X;
    return r;
}

TRect TcxCustomGridTableViewInfo::GetNavigatorSiteBounds() {
    TcxGridSite* site = GetSite();
    const int width = navigatorSiteViewInfo_ ? navigatorSiteViewInfo_->GetSiteWidth() : 0;
    const int height = navigatorSiteViewInfo_ ? navigatorSiteViewInfo_->GetSiteHeight() : 0;
    TRect r;
    if (site && site->HorzScrollBarShown()) {
        // The scroll bar's line, left of where the bar starts (AddHorzScrollBarOffset moved it).
        const TRect content = site->GetContentBounds();
        r = TRect{content.Left, content.Bottom, content.Left + width, content.Bottom + site->GetHScrollBar()->GetHeight()};
        return r;
    }
    r = GetClientBounds();
    // Widened by the vertical scroll bar's width, so the strip also runs under that bar.
    if (site && site->VertScrollBarShown()) r.Right += site->GetLookAndFeelPainter()->GetScrollBarSize().cx;
    // The strip reserved below the content bounds, under any bottom part: the navigator never
    // covers a filter box or footer laid out at the bottom.
    r.Top = GetBounds().Bottom;
    r.Bottom = r.Top + height;
    return r;
}

const TMetaClass* TcxCustomGridTableViewInfo::GetFilterViewInfoClass() const {
    return TcxGridFilterViewInfo::StaticClass();
}

const TMetaClass* TcxCustomGridTableViewInfo::GetNavigatorSiteViewInfoClass() const {
    return TcxNavigatorSiteViewInfo::StaticClass();
}

void TcxCustomGridTableViewInfo::NavigatorChanged(TcxNavigatorChangeType changeType) {
    // A change type of 0 only marks a property change; any other value asks for a new layout.
    GetGridView()->Changed(changeType == 0 ? vckProperty : vckLayout);
}

TcxCustomNavigatorButtons* TcxCustomGridTableViewInfo::GetNavigatorButtons() {
    return GetGridView()->GetNavigatorButtons();
}

TCanvas* TcxCustomGridTableViewInfo::GetNavigatorCanvas() {
    TcxCanvas* canvas = GetCanvas();
    // Null when the view info has no canvas.
    return canvas ? canvas->GetCanvas() : nullptr;
}

TWinControl* TcxCustomGridTableViewInfo::GetNavigatorControl() { return GetSite(); }

TcxLookAndFeel* TcxCustomGridTableViewInfo::GetNavigatorLookAndFeel() { return GetGridView()->GetLookAndFeel(); }

TComponent* TcxCustomGridTableViewInfo::GetNavigatorOwner() { return GetGridView(); }

bool TcxCustomGridTableViewInfo::GetNavigatorShowHint() {
    return GetGridView()->GetOptionsBehavior()->GetNavigatorHints();
}

void TcxCustomGridTableViewInfo::RefreshNavigator() {
    // Updates only which buttons are enabled, with no new layout; it does nothing before the
    // navigator view info exists.
    if (navigatorViewInfo_) navigatorViewInfo_->UpdateButtonsEnabled();
}

void TcxCustomGridTableViewInfo::NavigatorStateChanged() {
    TcxCustomGridTableView* view = GetGridView();
    // Skipped for pattern views, for views without a grid, and before the navigator view info
    // exists.
    if (view->IsPattern() || !view->GetGrid() || !navigatorViewInfo_) return;
    navigatorViewInfo_->MakeDirty();
    // Re-measures starting from the stored size. An unchanged size only repaints; any other size
    // needs a new layout. For example, a width going from 120 to 144 after a button appears leads
    // to LayoutChanged.
    int width = navigatorSize_.X, height = navigatorSize_.Y;
    navigatorViewInfo_->Calculate(width, height, false);
    if (TPoint{width, height} == navigatorSize_)
        view->Invalidate();
    else
        view->LayoutChanged(true);
}

// ---- records and the no-data text ----

std::string TcxCustomGridTableViewInfo::GetNoDataToDisplayText() const {
    return GetGridView()->GetOptionsView()->GetNoDataToDisplayText();
}

TRect TcxCustomGridTableViewInfo::GetRecordsAreaBounds() {
    TRect r = GetClientBounds();
    // The records' content area narrows the result only when it is non-empty; otherwise the whole
    // client area is returned.
    if (recordsViewInfo_ && !IsRectEmpty(recordsViewInfo_->ContentArea)) IntersectRect(r, r, recordsViewInfo_->ContentArea);
    return r;
}

void TcxCustomGridTableViewInfo::GetBackgroundParams(TcxPartParams& params) {
    // The background parameters come from the vsBackground style, with no record or item.
    GetGridView()->GetTableStyles()->GetViewParams(vsBackground, nullptr, nullptr, params);
}

bool TcxCustomGridTableViewInfo::ShowsNoDataText() {
    // The records view info must exist and be empty, and the text must be non-empty.
    return recordsViewInfo_ && recordsViewInfo_->IsEmpty() && !GetNoDataToDisplayText().empty();
}

int TcxCustomGridTableViewInfo::GetNonRecordsAreaHeight(bool withScrollBar) {
    // Without the scroll bar this is just the sum of the top and bottom part heights; with it, the
    // base CalculateHeight adjusts that sum, and its fullyVisible result is not used.
    int height = GetTopPartsHeight() + GetBottomPartsHeight();
    if (withScrollBar) {
        bool fullyVisible = true;
        TcxCustomGridViewInfo::CalculateHeight(TPoint{0, 0}, height, fullyVisible);
    }
    return height;
}

// ---- scrolling an existing layout ----

void TcxCustomGridTableViewInfo::AfterOffset() { recordsViewInfo_->AfterOffset(); }

void TcxCustomGridTableViewInfo::ResetIncSearching() { recordsViewInfo_->ResetIncSearching(); }

void TcxCustomGridTableViewInfo::OffsetRecords(int recordCountDelta) { recordsViewInfo_->OffsetRecords(recordCountDelta); }

void TcxCustomGridTableViewInfo::OffsetRecordsBy(int dx, int dy) { recordsViewInfo_->Offset(dx, dy); }

bool TcxCustomGridTableViewInfo::CanOffsetRecords(int recordCountDelta) {
    return recordsViewInfo_->CanOffset(recordCountDelta);
}

void TcxCustomGridTableViewInfo::OffsetView(int recordCountDelta, int dx, int dy) {
    // When the view refuses the offset, a full recalculation runs instead and nothing is moved.
    if (!CanOffsetView(recordCountDelta, dx, dy)) {
        Recalculate();
        return;
    }
    // The incremental search's cell is reset before any record moves.
    ResetIncSearching();
    // A record offset takes precedence: OffsetView(2, 5, 0) scrolls by two records and the pixel
    // deltas are ignored.
    if (recordCountDelta != 0)
        OffsetRecords(recordCountDelta);
    else
        OffsetRecordsBy(dx, dy);
    AfterOffset();
}

} // namespace zorvy
