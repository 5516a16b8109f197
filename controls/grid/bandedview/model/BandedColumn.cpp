// The banded column: its position in bands and rows, its options and its stored layout.
#include "controls/grid/bandedview/model/BandedColumn.h"

#include "controls/grid/bandedview/model/BandedTableView.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"

#include <algorithm>

namespace zorvy {

// ---- position ----

TcxGridBandedColumn* TcxGridBandedColumnPosition::GetColumn() const {
    return static_cast<TcxGridBandedColumn*>(GetItem());
}

// Copies the band first, because SetRowIndex and SetColIndex do nothing while the position has no
// band; the line count is read from the field and then clamped to at least 1 by SetLineCount.
void TcxGridBandedColumnPosition::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxGridBandedColumnPosition*>(source);
    if (!other) return TcxCustomGridTableItemCustomOptions::Assign(source);
    SetBandIndex(other->GetBandIndex());
    SetRowIndex(other->GetRowIndex());
    SetColIndex(other->GetColIndex());
    SetLineCount(other->lineCount_);
}

// Gives -1 unless the column has both a band and a row in it.
int TcxGridBandedColumnPosition::GetRowIndex() const {
    return band_ && row_ ? row_->GetIndex() : -1;
}

int TcxGridBandedColumnPosition::GetColIndex() const {
    return row_ ? row_->IndexOf(GetColumn()) : -1;
}

int TcxGridBandedColumnPosition::GetVisibleBandIndex() const {
    return band_ ? band_->GetVisibleIndex() : -1;
}

int TcxGridBandedColumnPosition::GetVisibleRowIndex() const {
    return row_ ? row_->GetVisibleIndex() : -1;
}

// True while the column or its view is loading, the column is updating, or the view is assigning
// items; the setters below then only record row and column indices. ignoreLoading_ cancels the
// column's own loading and the item-assigning case, but not the view's loading.
bool TcxGridBandedColumnPosition::OnlyStores() const {
    TcxGridBandedColumn* column = GetColumn();
    TcxCustomGridTableView* view = column->TcxCustomGridTableItem::GetGridView();
    const bool loading = (column->HasState(csLoading) && !ignoreLoading_) || (view && view->HasState(csLoading));
    return loading || column->HasState(csUpdating) || (view && view->IsAssigningItems() && !ignoreLoading_);
}

// With bandIndexOnly the stored row and column indices keep their earlier values.
void TcxGridBandedColumnPosition::SaveParams(bool bandIndexOnly) {
    storedBandIndex_ = GetBandIndex();
    if (bandIndexOnly) return;
    storedRowIndex_ = GetRowIndex();
    storedColIndex_ = GetColIndex();
}

void TcxGridBandedColumnPosition::SizeChanged() {
    GetColumn()->Changed(vckSize);
}

// A value outside the view's bands (or any value with no view) gives a nil target, so the column
// just leaves its band; for example, 5 with three bands removes it.
void TcxGridBandedColumnPosition::SetBandIndex(int value) {
    if (value == GetBandIndex()) return;
    TcxGridBandedColumn* column = GetColumn();
    TcxGridBandedTableView* view = column->GetGridView();
    TcxGridBand* target = nullptr;
    if (view && value >= 0 && value < view->GetBands()->GetCount()) target = view->GetBands()->GetItem(value);
    if (target == band_) return;
    if (target && !target->IsBottom()) {
        // The target's children become root bands right after its root ancestor.
        const int rootColIndex = target->GetRootParentBand()->GetPosition()->GetColIndex();
        // Going from the last child back means each one is inserted at rootColIndex + 1 ahead of
        // the ones already moved, so children A, B end up in the order root, A, B.
        for (int i = target->GetChildBandCount() - 1; i >= 0; --i) {
            TcxGridBand* child = target->GetChildBand(i);
            child->GetPosition()->SetBandIndex(-1);
            child->GetPosition()->SetColIndex(rootColIndex + 1);
        }
    }
    // Taken before the move, so the view is told about a visibility change only when the new band
    // actually changes it.
    const bool wasVisible = column->GetActuallyVisible();
    auto step = [&] {
        if (band_) band_->RemoveColumn(column);
        if (target) target->AddColumn(column);
        // While reading or updating, the stored band index follows the move, so a later restore
        // uses the new band.
        if (column->HasState(csReading) || column->HasState(csUpdating)) storedBandIndex_ = GetBandIndex();
    };
    // The move runs inside one view update, and the scope guard ends the update even if the move
    // throws. A view being destroyed gets no update calls.
    if (view && !view->IsBeingDestroyed()) {
        view->BeginUpdate();
        TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
        step();
        if (column->GetActuallyVisible() == wasVisible)
            view->RefreshVisibleItemList();
        else
            view->ItemVisibilityChanged(column, column->GetActuallyVisible());
    } else {
        step();
    }
    // Reached on both paths, so the column reports a size change even when it has no view.
    SizeChanged();
}

void TcxGridBandedColumnPosition::SetRowIndex(int value) {
    // With no row, GetRowIndex is -1, so the equality test does not stop a column that has a band
    // but no row yet from being placed.
    if (!band_ || (value == GetRowIndex() && row_)) return;
    if (OnlyStores()) {
        storedRowIndex_ = value;
        return;
    }
    // A negative index can still be stored while loading, but outside loading it is ignored.
    if (value < 0) return;
    band_->MoveColumn(GetColumn(), value, -1);
    SizeChanged();
}

void TcxGridBandedColumnPosition::SetColIndex(int value) {
    if (!band_) return;
    if (OnlyStores()) {
        storedColIndex_ = value;
        return;
    }
    if (value < 0 || !row_) return;
    band_->MoveColumn(GetColumn(), GetRowIndex(), value);
    SizeChanged();
}

// Values below 1 become 1, so 0 and -3 both give a single line.
void TcxGridBandedColumnPosition::SetLineCount(int value) {
    value = std::max(value, 1);
    if (lineCount_ == value) return;
    lineCount_ = value;
    SizeChanged();
}

// ---- options ----

void TcxGridBandedColumnOptions::Assign(TPersistent* source) {
    // Vertical sizing is set before the base options are copied; other sources go straight to the
    // base Assign.
    if (auto* other = dynamic_cast<TcxGridBandedColumnOptions*>(source)) SetVertSizing(other->vertSizing_);
    TcxGridColumnOptions::Assign(source);
}

void TcxGridBandedColumnOptions::SetVertSizing(bool value) {
    if (vertSizing_ == value) return;
    vertSizing_ = value;
    Changed(vckLayout);
}

// ---- column ----

TcxGridBandedColumn::TcxGridBandedColumn(TComponent* owner) : TcxGridColumn(owner) {
    RecreateOptions();
    position_ = std::make_unique<TcxGridBandedColumnPosition>(this);
}

TcxGridBandedColumn::~TcxGridBandedColumn() {
    // Leaving the band through SetBandIndex(-1) makes the band remove the column and notifies the
    // view, if it still exists and is not being destroyed.
    if (position_->GetBand()) position_->SetBandIndex(-1);
}

TcxGridBandedTableView* TcxGridBandedColumn::GetGridView() const {
    return dynamic_cast<TcxGridBandedTableView*>(TcxCustomGridTableItem::GetGridView());
}

void TcxGridBandedColumn::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedColumn*>(source)) position_->Assign(other->position_.get());
    TcxGridColumn::Assign(source);
}

// Besides its own visibility, the column needs a band that is itself actually visible.
bool TcxGridBandedColumn::GetActuallyVisible() const {
    TcxGridBand* band = position_ ? position_->GetBand() : nullptr;
    return TcxGridColumn::GetActuallyVisible() && band && band->IsActuallyVisible();
}

bool TcxGridBandedColumn::IsVisibleForCustomization() const {
    TcxGridBand* band = position_->GetBand();
    return GetVisibleForCustomizationValue() && band && band->IsActuallyVisible();
}

// Columns in left- or right-fixed bands are never checked for focused-cell clipping.
bool TcxGridBandedColumn::CanCheckFocusedCellClipping() const {
    TcxGridBand* band = position_->GetBand();
    return TcxGridColumn::CanCheckFocusedCellClipping() && band && band->GetFixedKind() == fkNone;
}

bool TcxGridBandedColumn::CanVertSizing() const {
    TcxGridBandedTableView* view = GetGridView();
    return view && view->GetOptionsCustomize()->GetColumnVertSizing() && GetOptions()->GetVertSizing();
}

bool TcxGridBandedColumn::InFirstRow() const {
    TcxGridBandRow* row = position_->GetRow();
    return row && row->IsFirst();
}

bool TcxGridBandedColumn::InLastRow() const {
    TcxGridBandRow* row = position_->GetRow();
    return row && row->IsLast();
}

bool TcxGridBandedColumn::InBottomHeaderRow() const {
    TcxGridBandedTableView* view = GetGridView();
    TcxGridBandRow* row = position_->GetRow();
    // InLastRow is checked first, so row is never nil when it is dereferenced; the row must also
    // be the last visible header row counted over all bands.
    return InLastRow() && view && row->GetVisibleIndex() + 1 == view->GetBands()->GetVisibleRowCount();
}

bool TcxGridBandedColumn::IsFirstInRow() const {
    return position_->GetVisibleColIndex() == 0;
}

bool TcxGridBandedColumn::IsLastInRow() const {
    TcxGridBandRow* row = position_->GetRow();
    // For example, visible column index 2 in a row with 3 visible columns is last; a hidden column
    // has index -1 and never is.
    return row && position_->GetVisibleColIndex() >= 0 && position_->GetVisibleColIndex() + 1 == row->GetVisibleCount();
}

bool TcxGridBandedColumn::IsLeftmostInView() const {
    TcxGridBand* band = position_->GetBand();
    TcxGridBandedTableView* view = GetGridView();
    // Leftmost means first in its row and in the first visible bottom band.
    if (!IsFirstInRow() || !band || !view) return false;
    TcxGridBands* bands = view->GetBands();
    return bands->GetVisibleBottomItemCount() > 0 && bands->GetVisibleBottomItem(0) == band;
}

bool TcxGridBandedColumn::IsRightmostInView() const {
    TcxGridBand* band = position_->GetBand();
    TcxGridBandedTableView* view = GetGridView();
    if (!IsLastInRow() || !band || !view) return false;
    TcxGridBands* bands = view->GetBands();
    return bands->GetVisibleBottomItemCount() > 0 &&
           bands->GetVisibleBottomItem(bands->GetVisibleBottomItemCount() - 1) == band;
}

std::string TcxGridBandedColumn::GetDefaultAlternateCaption() const {
    std::string result = TcxGridColumn::GetDefaultAlternateCaption();
    TcxGridBandedTableView* view = GetGridView();
    if (!view || !view->GetOptionsView()->GetBandCaptionsInColumnAlternateCaption()) return result;
    // Walks up from the column's band, putting each caption in front, so root "Root", child "Sub"
    // and column "Name" give "Root-Sub-Name".
    for (TcxGridBand* band = position_->GetBand(); band; band = band->GetParentBand())
        result = band->GetCaption() + "-" + result;
    return result;
}

// ---- stored layout ----

bool TcxGridBandedColumn::GetStoredProperties(TStrings* properties) {
    // The positional names come before the base column's stored names.
    for (const char* name : {"BandIndex", "ColIndex", "RowIndex", "LineCount"}) properties->Add(name);
    return TcxGridColumn::GetStoredProperties(properties);
}

void TcxGridBandedColumn::GetStoredPropertyValue(const std::string& name, Variant& value) {
    if (name == "BandIndex")
        value = Variant(position_->GetBandIndex());
    else if (name == "ColIndex")
        value = Variant(position_->GetColIndex());
    else if (name == "RowIndex")
        value = Variant(position_->GetRowIndex());
    else if (name == "LineCount")
        value = Variant(position_->GetLineCount());
    else
        TcxGridColumn::GetStoredPropertyValue(name, value);
}

void TcxGridBandedColumn::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    const bool positional = name == "BandIndex" || name == "ColIndex" || name == "RowIndex" || name == "LineCount";
    if (!positional) return TcxGridColumn::SetStoredPropertyValue(name, value);
    int number = 0;
    try {
        number = value.AsInteger();
    } catch (const std::exception&) {
        // A stored value that is no number leaves the position as it is.
        return;
    }
    // The band index moves the column at once, while column and row indices only go to the stored
    // values to be applied later.
    if (name == "BandIndex")
        position_->SetBandIndex(number);
    else if (name == "LineCount")
        position_->SetLineCount(number);
    else if (name == "ColIndex")
        position_->SetStoredColIndex(number);
    else
        position_->SetStoredRowIndex(number);
}

} // namespace zorvy
