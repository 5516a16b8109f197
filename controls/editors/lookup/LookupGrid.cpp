/*
 * Keeps the grid's state in step with its data controller and its settings, and decides when to
 * repaint. The controller is made before the columns and reports data, layout, focus and selection
 * notices through OnUpdateControl. DataControllerUpdated sends each notice either to a full
 * refresh or to repainting single rows. Setting changes go through Change, which collects bits in
 * pendingChanges_ and refreshes only when no BeginUpdate/EndUpdate lock is held. A new top row is
 * first clamped by CheckTopRowIndex, which in grid mode also moves the controller through its
 * records, and is then snapped to whole rows by the view info.
 */
#include "controls/editors/lookup/LookupGrid.h"

#include "controls/datacontroller/DataNotices.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/Timers.h"

#include <algorithm>

namespace zorvy {

// ---- TcxLookupGridDataController ----

TcxLookupGridDataController::TcxLookupGridDataController(TcxCustomLookupGrid* grid)
    : TcxDataController(grid), grid_(grid) {}

// A column index in range returns that column, because columns add themselves as items in order;
// any other index falls back to the base controller.
TObject* TcxLookupGridDataController::GetItem(int itemIndex) const {
    TcxLookupGridColumns* columns = grid_->GetColumns();
    if (columns && itemIndex >= 0 && itemIndex < columns->GetCount()) return columns->GetColumn(itemIndex);
    return TcxDataController::GetItem(itemIndex);
}

// ---- construction ----

TcxCustomLookupGrid::TcxCustomLookupGrid(TComponent* owner)
    : TcxCustomLookupGrid(
          owner, [](TcxCustomLookupGrid* grid) { return new TcxLookupGridColumns(grid, TcxLookupGridColumn::StaticClass()); },
          [](TcxCustomLookupGrid* grid) { return new TcxLookupGridDataController(grid); }) {}

TcxCustomLookupGrid::TcxCustomLookupGrid(TComponent* owner, const TColumnsFactory& makeColumns,
                                         const TDataControllerFactory& makeDataController)
    : TcxControl(owner) {
    // The controller first: columns add their items to it as they are made.
    dataController_.reset(makeDataController(this));
    // Every controller notice reaches DataControllerUpdated; the destructor clears this hook
    // before freeing anything.
    dataController_->OnUpdateControl = [this](TcxUpdateControlInfo& info) { DataControllerUpdated(info); };
    columns_.reset(makeColumns(this));
    options_ = std::make_unique<TcxLookupGridOptions>(this);
    painter_ = std::make_unique<TcxLookupGridPainter>(this);
    // GetBorderThickness dereferences this painter class, so it is set as soon as the painter
    // exists.
    painter_->LookAndFeelPainter = GetLookAndFeelPainterClass();
    viewInfo_ = std::make_unique<TcxLookupGridViewInfo>(this);
    // The timer is a raw pointer with the grid passed as its owner; it is created disabled with an
    // interval of 50.
    autoScrollTimer_ = new TcxTimer(this);
    autoScrollTimer_->SetEnabled(false);
    autoScrollTimer_->SetInterval(50);
    autoScrollTimer_->SetOnTimer([this](TObject* sender) { AutoScrollTick(sender); });
    SetColor(clWindow);
    SetParentColor(false);
    // Keeps the current position and gives a default size of 250 by 200.
    SetBounds(GetLeft(), GetTop(), 250, 200);
    SetWantedKeys(wkArrowKeys);
}

TcxCustomLookupGrid::~TcxCustomLookupGrid() {
    PrepareDestruction();
    StopAutoScroll();
    // Clearing the hook first means the controller's notices no longer reach this grid while it is
    // being torn down; columns are freed before the controller they remove items from.
    dataController_->OnUpdateControl = nullptr;
    columns_.reset();
    dataController_.reset();
    viewInfo_.reset();
    painter_.reset();
    options_.reset();
}

// ---- updates ----

void TcxCustomLookupGrid::BeginUpdate() {
    // The grid's count and the controller's lock nest together, so each BeginUpdate needs one
    // EndUpdate.
    ++lockCount_;
    dataController_->LockUpdate();
}

void TcxCustomLookupGrid::EndUpdate() {
    --lockCount_;
    dataController_->UnlockUpdate();
    // Inner EndUpdate calls return early in ApplyPendingChanges; only the outermost one refreshes.
    ApplyPendingChanges();
}

void TcxCustomLookupGrid::Change(int bits) {
    // Bits only accumulate here, so several changes made while locked produce one refresh.
    pendingChanges_ |= static_cast<unsigned char>(bits);
    ApplyPendingChanges();
}

void TcxCustomLookupGrid::ApplyPendingChanges() {
    if (lockCount_ > 0 || pendingChanges_ == 0 || IsBeingDestroyed()) return;
    // Only bits 1, 2 and 4 cause a refresh. For example, Change(8) clears the pending bits without
    // refreshing.
    const bool refresh = (pendingChanges_ & 7) != 0;
    pendingChanges_ = 0;
    if (refresh) FullRefresh();
}

void TcxCustomLookupGrid::ColumnAdded(TcxLookupGridColumn* column) {
    // Adding in column order keeps item index equal to column index, which GetItem and the
    // columns' sort order calls rely on.
    dataController_->AddItem(column);
}

void TcxCustomLookupGrid::ColumnRemoved(TcxLookupGridColumn* column) {
    dataController_->RemoveItem(column);
    // Dropping the pointer means focusedColumn_ never refers to a removed column.
    if (focusedColumn_ == column) focusedColumn_ = nullptr;
}

void TcxCustomLookupGrid::SetFocusedColumn(TcxLookupGridColumn* column) {
    // With RowSelect on, every call can only clear the focused column.
    if (options_ && options_->GetRowSelect()) column = nullptr;
    if (focusedColumn_ == column) return;
    focusedColumn_ = column;
    // The focused row is recalculated because its cell focus drawing changed.
    InvalidateRow(GetFocusedRowIndex(), true);
}

void TcxCustomLookupGrid::SetPopupMode(bool value) {
    if (popupMode_ == value) return;
    popupMode_ = value;
    Change(1);
}

// ---- refreshing ----

void TcxCustomLookupGrid::RecalculateAndRepaint() {
    // Without a window handle nothing is calculated; FullRefresh still clamps and stores the top
    // row through ApplyTopRowIndex.
    if (!HandleAllocated()) return;
    viewInfo_->Calculate();
    Invalidate();
    RecalculateScrollBars();
}

void TcxCustomLookupGrid::FullRefresh() {
    // Re-snaps the current top row without repainting, since the repaint follows at once.
    ApplyTopRowIndex(topRowIndex_, false);
    RecalculateAndRepaint();
}

void TcxCustomLookupGrid::InvalidateRow(int rowIndex, bool recalculate) {
    // A row that is not in view has no view info, so there is nothing to repaint.
    TcxLookupGridRowViewInfo* row = viewInfo_->FindRow(rowIndex);
    if (!row) return;
    if (recalculate) viewInfo_->RecalculateRow(*row);
    InvalidateArea(row->Bounds, false);
}

void TcxCustomLookupGrid::FocusedRowChanged(int prevRowIndex, int rowIndex) {
    TcxLookupGridRowViewInfo* row = viewInfo_->FindRow(rowIndex);
    // A row that is not in view, or one whose bottom passes the content area's bottom, counts as
    // not fully visible.
    const bool fullyVisible = row && row->Bounds.Bottom <= GetContentBounds().Bottom;
    if (fullyVisible) {
        InvalidateRow(prevRowIndex, true);
        InvalidateRow(rowIndex, true);
    } else {
        // Refreshes first, then scrolls the grid so that the new focused row is wholly shown.
        FullRefresh();
        MakeFocusedRowVisible();
    }
}

void TcxCustomLookupGrid::SelectionChanged(const TcxSelectionChangedInfo& info) {
    // A notice that names no rows leads to a full refresh; otherwise only the named rows are
    // repainted.
    if (info.GetCount() == 0) {
        FullRefresh();
        return;
    }
    for (int i = 0; i < info.GetCount(); ++i)
        InvalidateRow(info.GetRowIndex(i), true);
}

void TcxCustomLookupGrid::DataControllerUpdated(TcxUpdateControlInfo& info) {
    // Notices are tested in this order; one of any other kind is ignored.
    if (dynamic_cast<TcxDataChangedInfo*>(&info))
        DataChanged();
    else if (dynamic_cast<TcxLayoutChangedInfo*>(&info))
        LayoutChanged();
    else if (auto* focused = dynamic_cast<TcxFocusedRowChangedInfo*>(&info))
        FocusedRowChanged(focused->PrevFocusedRowIndex, focused->FocusedRowIndex);
    else if (auto* selection = dynamic_cast<TcxSelectionChangedInfo*>(&info))
        SelectionChanged(*selection);
}

void TcxCustomLookupGrid::CloseUp(bool accept) {
    if (OnCloseUp) OnCloseUp(this, accept);
}

// ---- rows in view ----

int TcxCustomLookupGrid::HasRowsAbove() const {
    // Only in grid mode can records lie above the loaded rows; the result is 1 or 0.
    return dataController_->IsGridMode() && !dataController_->IsBOF() ? 1 : 0;
}

int TcxCustomLookupGrid::HasRowsBelow() const {
    return dataController_->IsGridMode() && !dataController_->IsEOF() ? 1 : 0;
}

int TcxCustomLookupGrid::VisibleRowCount() const {
    return viewInfo_->FullyVisibleRowCount;
}

// Example in grid mode with 20 rows, 8 visible and index 15: since 15 > 12 and the controller is
// not at EOF, it calls GridModeMoveBy(3) and returns 12.
int TcxCustomLookupGrid::CheckTopRowIndex(int index) {
    const int rowCount = GetRowCount();
    if (dataController_->IsGridMode()) {
        if (index < 0) {
            if (!dataController_->IsBOF()) dataController_->GridModeMoveBy(index);
            index = 0;
        } else if (index >= rowCount) {
            if (!dataController_->IsEOF()) dataController_->GridModeMoveBy(index - rowCount + 1);
            index = rowCount - 1;
        } else if (index > rowCount - VisibleRowCount()) {
            if (!dataController_->IsEOF()) dataController_->GridModeMoveBy(index - (rowCount - VisibleRowCount()));
            index = rowCount - VisibleRowCount();
        }
    }
    // The row count is read again because moving may change it; an empty grid yields
    // max(min(i,-1),0) = 0.
    return std::max(std::min(index, GetRowCount() - 1), 0);
}

void TcxCustomLookupGrid::SetTopRowIndex(int index) {
    index = CheckTopRowIndex(index);
    if (index != topRowIndex_) ApplyTopRowIndex(index);
}

void TcxCustomLookupGrid::ApplyTopRowIndex(int index, bool repaint) {
    // Without a handle the view info cannot place rows, so the index is only clamped.
    if (!HandleAllocated()) {
        topRowIndex_ = std::max(std::min(index, GetRowCount() - 1), 0);
        return;
    }
    const int nearest = viewInfo_->GetNearestTopRowIndex(index);
    // When the top row stays the same, the layout is still recalculated but nothing is repainted.
    if (nearest == topRowIndex_) {
        viewInfo_->Calculate();
        return;
    }
    topRowIndex_ = nearest;
    if (repaint) RecalculateAndRepaint();
}

void TcxCustomLookupGrid::MakeRowVisible(int rowIndex) {
    if (VisibleRowCount() < 1) return;
    // Example: top 10, 5 visible rows, row 17 is past 14, so the top becomes 13 and row 17 is the
    // last visible row.
    if (rowIndex < topRowIndex_)
        SetTopRowIndex(rowIndex);
    else if (rowIndex > topRowIndex_ + VisibleRowCount() - 1)
        SetTopRowIndex(rowIndex - VisibleRowCount() + 1);
}

void TcxCustomLookupGrid::MakeFocusedRowVisible() {
    if (GetFocusedRowIndex() != -1) MakeRowVisible(GetFocusedRowIndex());
}

void TcxCustomLookupGrid::FocusRow(int rowIndex) {
    dataController_->ChangeFocusedRowIndex(rowIndex);
}

// A grid without columns has no row height: it shows the header height alone.
int TcxCustomLookupGrid::FitHeight(int height) {
    const int header = viewInfo_->HeaderRect.Bottom - viewInfo_->HeaderRect.Top;
    const int rowHeight = viewInfo_->GetRowHeight();
    if (rowHeight <= 0) return header;
    int rows = (height - header) / rowHeight;
    rows = std::min(std::max(rows, 1), GetRowCount());
    if (rows < 1) rows = 1;
    return header + rows * rowHeight;
}

int TcxCustomLookupGrid::GetHeightForRows(int rowCount) {
    // The count is not clamped; zero gives the header height alone.
    return viewInfo_->HeaderRect.Bottom - viewInfo_->HeaderRect.Top + rowCount * viewInfo_->GetRowHeight();
}

// ---- control overrides ----

int TcxCustomLookupGrid::GetBorderThickness() const {
    if (popupMode_) return 0;
    return painter_ ? painter_->LookAndFeelPainter->GetControlBorderWidth() : 0;
}

void TcxCustomLookupGrid::Paint() {
    TcxCanvas* canvas = GetCanvasWrapper();
    painter_->DrawBorder(canvas);
    painter_->DrawContent(canvas);
}

void TcxCustomLookupGrid::Loaded() {
    TcxControl::Loaded();
    Change(1);
}

void TcxCustomLookupGrid::Resize() {
    TcxControl::Resize();
    // viewInfo_ is checked because these overrides can run while it does not exist.
    if (viewInfo_) FullRefresh();
}

void TcxCustomLookupGrid::AttachChildControls() {
    TcxControl::AttachChildControls();
    if (viewInfo_) FullRefresh();
}

void TcxCustomLookupGrid::FontPropertyChanged() {
    TcxControl::FontPropertyChanged();
    if (viewInfo_) FullRefresh();
}

void TcxCustomLookupGrid::FocusStateChanged() {
    TcxControl::FocusStateChanged();
    // Keyboard focus changes only how the focused row looks, so no recalculation is needed.
    InvalidateRow(GetFocusedRowIndex(), false);
}

void TcxCustomLookupGrid::HandleLookAndFeelChange(TcxLookAndFeel* sender, TcxLookAndFeelValues changed) {
    TcxControl::HandleLookAndFeelChange(sender, changed);
    if (!painter_) return;
    // Takes the new painter class before the refresh draws with it.
    painter_->LookAndFeelPainter = GetLookAndFeelPainterClass();
    Change(1);
}

} // namespace zorvy
