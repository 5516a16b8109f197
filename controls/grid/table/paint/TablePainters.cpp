// The table view's painters: data cells, records, the records area, the navigator site and the view.
#include "controls/grid/table/paint/TablePainters.h"

#include "controls/editors/framework/EditViewInfo.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/navigator/NavigatorViewInfo.h"
#include "controls/grid/table/layout/FilterBox.h"
#include "controls/grid/table/layout/NavigatorSite.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/ViewController.h"
#include "platform/rtl/ScopeGuard.h"

#include <memory>

namespace zorvy {

namespace {

// Casts without a check, so every cell passed in must be a view cell. Focus rectangles and
// background exclusion then go through the view's painter, where an override such as the table
// painter's DrawFocusRect takes effect.
TcxCustomGridPainter* ViewPainterOf(TcxCustomGridCellViewInfo* cell) {
    auto* viewCell = static_cast<TcxCustomGridViewCellViewInfo*>(cell);
    return viewCell->GetGridView()->GetPainter();
}

} // namespace

// ---- data cells ----

TcxGridTableDataCellViewInfo* TcxGridTableDataCellPainter::GetDataCell() const {
    return static_cast<TcxGridTableDataCellViewInfo*>(GetViewInfo());
}

// The background is drawn here only when the cell has a bitmap. The editor view info, when
// present, then paints the cell's picture over it.
void TcxGridTableDataCellPainter::DrawContent() {
    TcxGridTableDataCellViewInfo* cell = GetDataCell();
    if (cell->HasBackgroundBitmap()) DrawBackground();
    if (TcxCustomEditViewInfo* editViewInfo = cell->GetEditViewInfo()) editViewInfo->PaintTo(GetCanvas());
}

// The editor view info is prepared before the base paint. The guard releases it when the method
// leaves, even if painting throws, so it is still held while the focus rectangle is drawn after
// the content.
void TcxGridTableDataCellPainter::Paint() {
    TcxGridTableDataCellViewInfo* cell = GetDataCell();
    cell->PreparePaintEditViewInfo();
    TScopeGuard releaseEditViewInfo{[cell] { cell->ReleasePaintEditViewInfo(); }};
    TcxCustomGridCellPainter::Paint();
    DrawFocusRect();
}

void TcxGridTableDataCellPainter::DrawFocusRect() {
    TcxGridTableDataCellViewInfo* cell = GetDataCell();
    // Both conditions must hold: the cell is the focused one and it shows a focus rectangle. The
    // selection option HideFocusRectOnExit is passed on as the view painter's hide flag.
    if (!cell->IsFocusedCell() || !cell->ShowsFocusRect()) return;
    ViewPainterOf(cell)->DrawFocusRect(cell->Bounds,
                                       cell->GetTableView()->GetOptionsSelection()->GetHideFocusRectOnExit());
}

// ---- records ----

TcxCustomGridRecordViewInfo* TcxCustomGridRecordPainter::GetRecordViewInfo() const {
    return static_cast<TcxCustomGridRecordViewInfo*>(GetViewInfo());
}

namespace {

// This needs a grid record that can expand and a non-empty button rectangle from layout. A record
// view info with no grid record never shows a button.
bool ShowsExpandButton(TcxCustomGridRecordViewInfo* record) {
    return record->GetGridRecord() && record->GetGridRecord()->CanExpand() && !IsRectEmpty(record->ExpandButtonBounds);
}

} // namespace

// DrawExpandButtonBeforePaint picks the pass. When true, the button is drawn here, before the
// background. The default false leaves it to AfterPaint, after the focus rectangle.
void TcxCustomGridRecordPainter::BeforePaint() {
    TcxCustomGridCellPainter::BeforePaint();
    if (ShowsExpandButton(GetRecordViewInfo()) && DrawExpandButtonBeforePaint()) DrawExpandButton();
    DrawBackground();
}

void TcxCustomGridRecordPainter::DrawBackground() {
    TcxCustomGridRecordViewInfo* record = GetRecordViewInfo();
    if (record->HasBackgroundBitmap()) DrawBitmapBackground(GetCanvas(), record->GetBackgroundBitmapBounds());
}

// The order is focus rectangle, then the late expand button, then the record's bounds are excluded
// from the view painter's background, all before the base AfterPaint.
void TcxCustomGridRecordPainter::AfterPaint() {
    TcxCustomGridRecordViewInfo* record = GetRecordViewInfo();
    DrawFocusRect();
    if (ShowsExpandButton(record) && !DrawExpandButtonBeforePaint()) DrawExpandButton();
    ViewPainterOf(record)->ExcludeFromBackground(record->Bounds);
    TcxCustomGridCellPainter::AfterPaint();
}

// The clip region is copied before the look-and-feel painter draws and reapplied afterwards, so
// any clipping it sets does not stay on the canvas.
void TcxCustomGridRecordPainter::DrawExpandButton() {
    TcxCustomGridRecordViewInfo* record = GetRecordViewInfo();
    TcxCanvas* canvas = GetCanvas();
    TcxRegion* clip = canvas->CopyClipRegion();
    record->GetLookAndFeelPainter()->DrawPlusMinusButton(canvas, record->ExpandButtonBounds, record->GetExpanded(),
                                                         clDefault);
    canvas->ApplyClipRegion(clip);
}

// Drawn only for a focused record that uses a record-wide focus rectangle. Cell-level focus
// rectangles are drawn by the data cell painter instead.
void TcxCustomGridRecordPainter::DrawFocusRect() {
    TcxCustomGridRecordViewInfo* record = GetRecordViewInfo();
    if (!record->GetFocused() || !record->IsRecordFocusRect()) return;
    ViewPainterOf(record)->DrawFocusRect(record->GetFocusRectBounds(), record->GetHideFocusRect());
}

// Nil entries and records that are not yet calculated are skipped. The rest paint in index order
// on this painter's canvas.
void TcxCustomGridRecordsPainter::PaintAll() {
    for (int i = 0; i < viewInfo_->GetCount(); ++i) {
        TcxCustomGridRecordViewInfo* record = viewInfo_->GetItem(i);
        if (record && record->IsCalculated()) record->Paint(canvas_);
    }
}

// ---- the navigator's site ----

void TcxNavigatorSitePainter::DrawContent() {
    // The base draws the site's own content first. The navigator view info, if any, then paints
    // its buttons over it.
    TcxCustomGridCellPainter::DrawContent();
    auto* site = static_cast<TcxNavigatorSiteViewInfo*>(GetViewInfo());
    if (TcxNavigatorViewInfo* navigator = site->GetNavigatorViewInfo()) navigator->Paint();
}

// ---- the view ----

TcxCustomGridTableViewInfo* TcxCustomGridTablePainter::GetTableViewInfo() const {
    return static_cast<TcxCustomGridTableViewInfo*>(GetViewInfo());
}

// The navigator is drawn in the before-paint stage, ahead of the content pass that draws the
// records.
void TcxCustomGridTablePainter::BeforePaint() {
    TcxCustomGridPainter::BeforePaint();
    DrawNavigator();
}

void TcxCustomGridTablePainter::PaintContent() {
    TcxCustomGridPainter::PaintContent();
    DrawRecords();
}

void TcxCustomGridTablePainter::DrawBackground() {
    TcxCustomGridPainter::DrawBackground();
    // The no-data text is laid over the background once the base background is done.
    if (GetTableViewInfo()->ShowsNoDataText()) DrawNoDataInfoText();
}

void TcxCustomGridTablePainter::DrawNoDataInfoText() {
    TcxCustomGridTableViewInfo* viewInfo = GetTableViewInfo();
    TcxCanvas* canvas = GetCanvas();
    TcxPartParams params;
    viewInfo->GetBackgroundParams(params);
    // Font and text colour come from the view's background params. A nil font keeps the canvas's
    // current font.
    if (params.Font) canvas->AssignFont(params.Font);
    canvas->CurrentFont()->SetColor(params.TextColor);
    // A clear brush keeps the text from filling a box behind it. The brush goes back to solid
    // afterwards for later drawing.
    canvas->CurrentBrush()->SetStyle(bsClear);
    canvas->PaintText(viewInfo->GetNoDataToDisplayText(), viewInfo->GetRecordsAreaBounds(),
                      ctfWordBreak | ctfAlignVCenter | ctfAlignHCenter);
    canvas->CurrentBrush()->SetStyle(bsSolid);
}

void TcxCustomGridTablePainter::DrawFilterBox() {
    if (TcxGridFilterViewInfo* filter = GetTableViewInfo()->GetFilterViewInfo()) filter->Paint(GetCanvas());
}

void TcxCustomGridTablePainter::DrawNavigator() {
    TcxNavigatorSiteViewInfo* site = GetTableViewInfo()->GetNavigatorSiteViewInfo();
    // Nothing is drawn without a site or when the site is hidden.
    if (!site || !site->GetVisible()) return;
    if (TcxNavigatorViewInfo* navigator = site->GetNavigatorViewInfo())
        if (navigator->IsDirty()) navigator->Update();
    site->Paint(GetCanvas());
}

void TcxCustomGridTablePainter::DrawRecords() {
    TcxCustomGridRecordsViewInfo* records = GetTableViewInfo()->GetRecordsViewInfo();
    if (!records) return;
    // On the pass's canvas, which is the site's unless the view is painted into a bitmap.
    std::unique_ptr<TcxCustomGridRecordsPainter> painter(records->GetPainterClass()(GetCanvas(), records));
    // The current clip rectangle is passed as the painted area, which lets PaintWith tell records
    // that were only partly painted.
    records->PaintWith(*painter, GetCanvas()->GetCanvas()->GetClipRect());
}

void TcxCustomGridTablePainter::DrawFocusRect(const TRect& r, bool hideFocusRect) {
    // Focus rectangles appear only when the view's FocusRect option is on. Otherwise every request
    // routed through this painter draws nothing.
    if (static_cast<TcxCustomGridTableView*>(GetGridView())->GetOptionsView()->GetFocusRect())
        TcxCustomGridPainter::DrawFocusRect(r, hideFocusRect);
}

// Offsetting by pixels is refused at design time, with a view or records background bitmap, or
// while the no-data text shows. Any of these makes Offset fall back to invalidating the whole
// view.
bool TcxCustomGridTablePainter::CanOffset(int, int, int) {
    TcxCustomGridTableViewInfo* viewInfo = GetTableViewInfo();
    if (GetGridView()->HasState(csDesigning)) return false;
    if (viewInfo->GetBackgroundBitmap()) return false;
    if (viewInfo->GetRecordsViewInfo() && viewInfo->GetRecordsViewInfo()->GetBackgroundBitmapValue()) return false;
    return !viewInfo->ShowsNoDataText();
}

void TcxCustomGridTablePainter::Offset(int recordCount, int dx, int dy) {
    TcxControl* site = GetSite();
    // Without an allocated window handle there is nothing to scroll, so the call does nothing.
    if (!site || !site->HandleAllocated()) return;
    if (!CanOffset(recordCount, dx, dy)) {
        GetGridView()->Invalidate();
        return;
    }
    TcxCustomGridController* controller = GetController();
    // The controller's BeforePaint and AfterPaint bracket the offset. AfterPaint runs through the
    // guard even if the offset throws.
    controller->BeforePaint();
    TScopeGuard afterPaint{[controller] { controller->AfterPaint(); }};
    // A nonzero recordCount takes precedence, and dx and dy are then ignored.
    if (recordCount != 0)
        OffsetRecords(recordCount);
    else
        OffsetView(dx, dy);
}

// Both defaults simply invalidate the view. They are virtual, so a derived painter can shift
// painted pixels instead.
void TcxCustomGridTablePainter::OffsetRecords(int) { GetGridView()->Invalidate(); }

void TcxCustomGridTablePainter::OffsetView(int, int) { GetGridView()->Invalidate(); }

} // namespace zorvy
