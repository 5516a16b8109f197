// The bands model: rows of a band, the band with its options, position and styles, and the band
// collection with its derived lists.
// Sections: options; band position; band styles; rows; band; structure; queries; stored layout; collection.
#include "controls/grid/bandedview/model/Bands.h"

#include "controls/grid/bandedview/model/BandedColumn.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"

#include <algorithm>

namespace zorvy {

namespace {

// Runs the step inside a view update; none while the view is being destroyed.
template <class F> void InBandsUpdate(TcxGridBandedTableView* view, F step, bool synchronize = true) {
    // Without a view, or while the view is being destroyed, the step runs on its own: there is no
    // BeginUpdate/EndUpdate pair and nothing is synchronized.
    if (!view || view->IsBeingDestroyed()) {
        step();
        return;
    }
    // BeginUpdate comes before the guard is built, so every exit from here on, including an
    // exception thrown by the step, ends exactly one update.
    view->BeginUpdate();
    // A step that fails still synchronizes the views, so what it changed before failing reaches the clones.
    bool synchronizeAtEnd = true;
    TScopeGuard endUpdate{[&] {
        if (synchronizeAtEnd)
            view->EndUpdate();
        else
            view->EndUpdateWithoutSynchronization();
    }};
    step();
    // The flag is set only after the step returns normally, so a request to skip synchronization
    // applies only to a step that finished.
    synchronizeAtEnd = synchronize;
}

// Linear search for the first matching pointer; returns -1 when the item is absent. For example,
// looking up C in [A, B, C] gives 2.
template <class T> int IndexIn(const std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

// ---- options ----

void TcxGridBandCustomOptions::Changed(TcxGridViewChangeKind kind) {
    // Option changes go to the band, which passes them on to its view, if it has one.
    band_->Changed(kind);
}

void TcxGridBandOptions::Store(bool& field, bool value) {
    // An unchanged value returns early, so setting an option to its current value raises no
    // vckProperty change.
    if (field == value) return;
    field = value;
    Changed(vckProperty);
}

void TcxGridBandOptions::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxGridBandOptions*>(source);
    // Any source that is not band options goes to the TPersistent fallback; band options are
    // copied through the setters, so each differing value raises its own change.
    if (!other) return TPersistent::Assign(source);
    SetHoldOwnColumnsOnly(other->holdOwnColumnsOnly_);
    SetMoving(other->moving_);
    SetSizing(other->sizing_);
}

// ---- band position ----

void TcxGridBandPosition::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxGridBandPosition*>(source);
    if (!other) return TPersistent::Assign(source);
    // The parent is set before the column slot because the slot is counted within the parent;
    // setting the parent last would move the band again.
    SetBandIndex(other->GetBandIndex());
    SetColIndex(other->GetColIndex());
}

int TcxGridBandPosition::GetBandIndex() const {
    TcxGridBand* parent = GetBand()->GetParentBand();
    // The parent's index in the collection, or -1 for a root band.
    return parent ? parent->GetIndex() : -1;
}

int TcxGridBandPosition::GetColIndex() const {
    TcxGridBand* band = GetBand();
    // For a child, the slot counts all siblings, hidden ones included; for a root, it is the
    // position among root bands in collection order. For example, the third root band gives 2.
    if (TcxGridBand* parent = band->GetParentBand()) return IndexIn(parent->childBands_, band);
    return band->GetBands()->IndexOfRoot(band);
}

bool TcxGridBandPosition::OnlyStores() const {
    TcxGridBandedTableView* view = GetBand()->GetGridView();
    // Setters only record values while the view is loading, unless the band is reapplying its
    // stored position, or while the collection is being assigned.
    return view && ((view->HasState(csLoading) && !GetBand()->IsReapplying()) || view->IsAssigningBands());
}

void TcxGridBandPosition::SaveParams() {
    // Records the live parent and slot as the stored values.
    storedBandIndex_ = GetBandIndex();
    storedColIndex_ = GetColIndex();
}

void TcxGridBandPosition::SetBandIndex(int value) {
    TcxGridBand* band = GetBand();
    TcxGridBandedTableView* view = band->GetGridView();
    const bool parentDestroying = band->GetParentBand() && band->GetParentBand()->IsDestroying();
    // When the band or its parent is being destroyed, or there is no view, the value goes straight
    // to SetParentBandIndex and nothing is stored.
    if (!band->IsDestroying() && !parentDestroying && view) {
        const bool updating = view->HasState(csUpdating);
        // While the view is updating, the value is both recorded here and applied below; while
        // OnlyStores holds, it is only recorded.
        if (OnlyStores() || updating) storedBandIndex_ = value;
        if (OnlyStores()) return;
    }
    band->SetParentBandIndex(value);
}

void TcxGridBandPosition::SetColIndex(int value) {
    TcxGridBand* band = GetBand();
    TcxGridBandedTableView* view = band->GetGridView();
    // Unlike the band index, a column slot set during csUpdating is only recorded and not applied.
    if (view && (OnlyStores() || view->HasState(csUpdating))) {
        storedColIndex_ = value;
        return;
    }
    if (value == GetColIndex()) return;
    if (TcxGridBand* parent = band->GetParentBand()) {
        // MoveChildBand clamps the slot to the sibling range. The visible bottom order follows
        // sibling order, so it is rebuilt when the band is actually visible.
        parent->MoveChildBand(band, value);
        if (band->IsActuallyVisible()) band->GetBands()->RefreshVisibleBottomItems();
        band->Changed(vckSize);
    } else if (!view || !view->IsBeingDestroyed()) {
        band->MoveRootBand(value);
    }
}

// ---- band styles ----

TcxGridBandStyles::TcxGridBandStyles(TcxGridBand* band) : TcxCustomGridStyles(band), band_(band) {}

void TcxGridBandStyles::Assign(TPersistent* source) {
    // Only a source that holds band styles passes on its header-style handler; the base Assign
    // then copies the styles whatever the source is.
    if (auto* other = dynamic_cast<TcxGridBandStyles*>(source)) OnGetHeaderStyle = other->OnGetHeaderStyle;
    TcxCustomGridStyles::Assign(source);
}

TcxCustomGridView* TcxGridBandStyles::GetGridView() const {
    return band_->GetGridView();
}

// dynamic_cast yields null when the slot holds something other than a TcxStyle.
TcxStyle* TcxGridBandStyles::GetBackground() const { return dynamic_cast<TcxStyle*>(GetStyle(bsBackground)); }
TcxStyle* TcxGridBandStyles::GetContent() const { return dynamic_cast<TcxStyle*>(GetStyle(bsContent)); }
TcxStyle* TcxGridBandStyles::GetHeader() const { return dynamic_cast<TcxStyle*>(GetStyle(bsHeader)); }

void TcxGridBandStyles::GetHeaderParams(TcxPartParams& params) {
    TcxStyle* style = nullptr;
    // The handler may set style; with no handler, or if it leaves style untouched, null is passed,
    // so only the default header params apply.
    if (OnGetHeaderStyle) OnGetHeaderStyle(band_->GetGridView(), band_, style);
    GetViewParams(bsHeader, nullptr, style, params);
}

void TcxGridBandStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxGridBandedTableView* view = band_->GetGridView();
    // Without a view, every index falls back to the base defaults. With a view, each band style
    // defaults to the matching style of the view.
    if (!view) return TcxCustomGridStyles::GetDefaultViewParams(index, data, params);
    switch (index) {
    case bsBackground:
        view->GetStyles()->GetViewParams(vsBandBackground, nullptr, nullptr, params);
        break;
    case bsContent:
        // For bsContent, the data argument must point to the record whose content is drawn.
        view->GetStyles()->GetRecordContentParams(static_cast<TcxCustomGridRecord*>(data), nullptr, params);
        break;
    case bsHeader:
        view->GetStyles()->GetBandHeaderParams(band_, params);
        break;
    default:
        TcxCustomGridStyles::GetDefaultViewParams(index, data, params);
    }
}

// ---- rows ----

int TcxGridBandRow::IndexOf(const TcxGridBandedColumn* column) const {
    // The column's place in the row, hidden columns included; -1 when it is not in this row.
    return IndexIn(columns_, column);
}

int TcxGridBandRow::GetIndex() const {
    return owner_->IndexOf(this);
}

int TcxGridBandRow::GetVisibleIndex() const {
    return owner_->VisibleIndexOf(this);
}

bool TcxGridBandRow::IsLast() const {
    // The >= 0 guard matters: a hidden row has index -1, which would equal GetVisibleCount() - 1
    // when no rows are visible.
    return GetVisibleIndex() >= 0 && GetVisibleIndex() == owner_->GetVisibleCount() - 1;
}

int TcxGridBandRow::GetLineCount() const {
    int result = 1;
    // The tallest visible column sets the height, with a minimum of one line even for an empty
    // row. For example, columns of 1 and 3 lines give 3.
    for (TcxGridBandedColumn* column : visibleColumns_) result = std::max(result, column->GetPosition()->GetLineCount());
    return result;
}

int TcxGridBandRow::GetLineOffset() const {
    int result = 0;
    for (int i = 0; i < owner_->GetVisibleCount() && owner_->GetVisibleItem(i) != this; ++i)
        result += owner_->GetVisibleItem(i)->GetLineCount();
    return result;
}

int TcxGridBandRow::GetWidth() const {
    int result = 0;
    // Sum of the visible column widths; hidden columns add nothing.
    for (TcxGridBandedColumn* column : visibleColumns_) result += column->GetWidth();
    return result;
}

void TcxGridBandRow::RefreshVisibleItems() {
    visibleColumns_.clear();
    for (TcxGridBandedColumn* column : columns_) {
        TcxGridBandedColumnPosition* position = column->GetPosition();
        if (column->GetVisible()) {
            // Each column's visibleColIndex_ is its index among visible columns, or -1 when
            // hidden. For example, A visible, B hidden and C visible give 0, -1 and 1.
            position->visibleColIndex_ = static_cast<int>(visibleColumns_.size());
            visibleColumns_.push_back(column);
        } else {
            position->visibleColIndex_ = -1;
        }
    }
}

int TcxGridBandRows::IndexOf(const TcxGridBandRow* row) const {
    // Rows are compared by the owned pointer; -1 when the row is not held here.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == row) return static_cast<int>(i);
    return -1;
}

int TcxGridBandRows::VisibleIndexOf(const TcxGridBandRow* row) const {
    return IndexIn(visibleRows_, row);
}

int TcxGridBandRows::GetLineCount() const {
    int result = 0;
    // Rows stack vertically, so the band's height is the sum of its visible rows' line counts.
    for (TcxGridBandRow* row : visibleRows_) result += row->GetLineCount();
    return result;
}

void TcxGridBandRows::RefreshVisibleItems() {
    visibleRows_.clear();
    // Rebuilds the visible rows in the order of rows_.
    for (const auto& row : rows_)
        if (row->IsVisible()) visibleRows_.push_back(row.get());
}

TcxGridBandRow* TcxGridBandRows::Insert(int index) {
    // Out-of-range indexes are clamped. With 3 rows, index 7 inserts at 3 (the end) and -2 inserts
    // at 0. rows_ owns the new row.
    index = std::clamp(index, 0, GetCount());
    auto* row = new TcxGridBandRow(this);
    rows_.insert(rows_.begin() + index, std::unique_ptr<TcxGridBandRow>(row));
    RefreshVisibleItems();
    return row;
}

// Detaches the column from the row and clears its row link and visible slot; the column stays in
// the band.
void TcxGridBandRows::RemoveColumnFromRow(TcxGridBandedColumn* column, TcxGridBandRow* row) {
    std::erase(row->columns_, column);
    column->GetPosition()->row_ = nullptr;
    column->GetPosition()->visibleColIndex_ = -1;
    if (row->columns_.empty()) {
        // Erasing the unique_ptr destroys the emptied row, so callers must not use row after this
        // call.
        rows_.erase(rows_.begin() + IndexOf(row));
    } else {
        row->RefreshVisibleItems();
    }
    RefreshVisibleItems();
}

// A rowIndex below zero takes the column out of every row. A negative colIndex appends it on
// another row, but removes it from the row when the row is unchanged.
void TcxGridBandRows::MoveColumn(TcxGridBandedColumn* column, int rowIndex, int colIndex) {
    TcxGridBandedColumnPosition* position = column->GetPosition();
    TcxGridBandRow* current = position->row_;
    const int currentIndex = current ? IndexOf(current) : -1;
    if (current && rowIndex == currentIndex) {
        if (colIndex == current->IndexOf(column)) return;
        // On the column's own row, a negative slot means leaving the row.
        if (colIndex < 0) {
            RemoveColumnFromRow(column, current);
            return;
        }
        std::erase(current->columns_, column);
        // The clamp uses the count after removal. In a row of 3, moving to slot 5 clamps to 2, the
        // last place.
        colIndex = std::clamp(colIndex, 0, current->GetCount());
        current->columns_.insert(current->columns_.begin() + colIndex, column);
        current->RefreshVisibleItems();
        return;
    }
    if (current) {
        const bool freed = current->GetCount() == 1;
        RemoveColumnFromRow(column, current);
        // If taking the column out deleted a row above the target, the target shifts up. For
        // example, a column alone in row 0 that moves to row 2: row 0 is deleted, so the old row 2
        // is now row 1.
        if (freed && currentIndex < rowIndex) --rowIndex;
    }
    // A negative row index leaves the column without a row.
    if (rowIndex < 0) return;
    rowIndex = std::min(rowIndex, GetCount());
    // Any index at or past the end opens a new last row. With 2 rows, rowIndex 9 becomes 2, and a
    // new row is inserted there.
    TcxGridBandRow* row = rowIndex == GetCount() ? Insert(rowIndex) : GetItem(rowIndex);
    // A negative or too-large slot appends the column at the end of the row.
    colIndex = colIndex < 0 ? row->GetCount() : std::min(colIndex, row->GetCount());
    row->columns_.insert(row->columns_.begin() + colIndex, column);
    position->row_ = row;
    row->RefreshVisibleItems();
    RefreshVisibleItems();
}

// ---- band ----

TcxGridBand::TcxGridBand(TCollection* collection) : TCollectionItem(collection) {
    // Options and styles are built from overridable class getters. AddBand runs last so that every
    // part exists when the collection refreshes its lists and synchronizes views.
    options_.reset(CreateInstance<TcxGridBandOptions>(GetOptionsClass(), this));
    position_ = std::make_unique<TcxGridBandPosition>(this);
    rows_ = std::make_unique<TcxGridBandRows>(this);
    styles_.reset(CreateInstance<TcxGridBandStyles>(GetStylesClass(), this));
    if (TcxGridBands* bands = GetBands()) bands->AddBand(this);
}

TcxGridBand::~TcxGridBand() {
    // Set first, so that position setters called during teardown on this band and its children
    // take the direct path in SetBandIndex.
    destroying_ = true;
    TcxGridBandedTableView* view = GetGridView();
    TcxGridBands* bands = GetBands();
    if (view && !view->IsBeingDestroyed()) {
        // With a live view: children move up into this band's slot, each column leaves the band,
        // and the band leaves its parent. The update ends without synchronization.
        InBandsUpdate(
            view,
            [&] {
                MoveChildBandsToParent();
                // A copy is iterated because SetBandIndex(-1) removes the column from columns_.
                for (TcxGridBandedColumn* column : std::vector<TcxGridBandedColumn*>(columns_))
                    column->GetPosition()->SetBandIndex(-1);
                position_->SetBandIndex(-1);
            },
            false);
    } else {
        // When there is no view or it is going away, columns only lose their band and row links;
        // no structure is rebuilt.
        for (TcxGridBandedColumn* column : columns_) {
            column->GetPosition()->band_ = nullptr;
            column->GetPosition()->row_ = nullptr;
        }
    }
    rows_.reset();
    styles_.reset();
    position_.reset();
    options_.reset();
    // RemoveBand runs after the band's parts are freed. It gives back the ID if this band had the
    // newest one and refreshes the derived lists.
    if (bands) bands->RemoveBand(this);
}

TcxGridBands* TcxGridBand::GetBands() const {
    // The owning collection is taken to be a TcxGridBands.
    return static_cast<TcxGridBands*>(GetCollection());
}

TcxGridBandedTableView* TcxGridBand::GetGridView() const {
    TcxGridBands* bands = GetBands();
    return bands ? bands->GetGridView() : nullptr;
}

void TcxGridBand::Changed(TcxGridViewChangeKind kind) {
    // Without a view, changes are dropped.
    if (TcxGridBandedTableView* view = GetGridView()) view->Changed(kind);
}

void TcxGridBand::SetCaption(const std::string& value) {
    // The plain setters skip unchanged values. Caption and alignment raise vckLayout, tag raises
    // vckProperty and width raises vckSize.
    if (caption_ == value) return;
    caption_ = value;
    Changed(vckLayout);
}

void TcxGridBand::SetHeaderAlignmentHorz(TAlignment value) {
    if (headerAlignmentHorz_ == value) return;
    headerAlignmentHorz_ = value;
    Changed(vckLayout);
}

void TcxGridBand::SetHeaderAlignmentVert(TcxAlignmentVert value) {
    if (headerAlignmentVert_ == value) return;
    headerAlignmentVert_ = value;
    Changed(vckLayout);
}

void TcxGridBand::SetTag(int value) {
    if (tag_ == value) return;
    tag_ = value;
    Changed(vckProperty);
}

void TcxGridBand::SetWidth(int value) {
    // Negative widths become 0, which GetSizedParentBand treats as unsized.
    value = std::max(value, 0);
    if (width_ == value) return;
    width_ = value;
    Changed(vckSize);
}

void TcxGridBand::SetVisibleForCustomization(bool value) {
    if (visibleForCustomization_ == value) return;
    visibleForCustomization_ = value;
    // The controller is updated before the change notification goes out.
    if (TcxGridBandedTableView* view = GetGridView()) view->ControllerUpdate();
    Changed(vckProperty);
}

void TcxGridBand::SetFixedKind(TcxGridBandFixedKind value) {
    if (fixedKind_ == value) return;
    TcxGridBandedTableView* view = GetGridView();
    InBandsUpdate(view, [&] {
        // fixedKind_ is set before the loop, so each child compares equal to this band below and
        // stays attached.
        fixedKind_ = value;
        // Children take the new kind recursively. A copy is iterated so the loop is not tied to
        // childBands_ while children change.
        for (TcxGridBand* child : std::vector<TcxGridBand*>(childBands_)) child->SetFixedKind(value);
        if (view) view->RefreshVisibleItemList();
        GetBands()->RefreshVisibleItems();
        // A band whose kind no longer matches its parent's becomes a root. For example, setting
        // fkLeft on a child of an fkNone parent detaches it.
        if (parentBand_ && parentBand_->fixedKind_ != value) position_->SetBandIndex(-1);
    });
    Changed(vckProperty);
}

void TcxGridBand::SetVisible(bool value) {
    if (visible_ == value) return;
    TcxGridBandedTableView* view = GetGridView();
    InBandsUpdate(view, [&] {
        // The actual visibility of every column in the subtree is saved before visible_ flips, so
        // CheckColumnsVisibility can report exactly the columns whose visibility changed.
        SaveColumnsVisibility();
        visible_ = value;
        if (parentBand_) parentBand_->RefreshVisibleChildBands();
        if (view) view->RefreshVisibleItemList();
        GetBands()->RefreshVisibleItems();
        CheckColumnsVisibility();
        if (view) view->ControllerUpdate();
    });
    Changed(vckProperty);
}

void TcxGridBand::SetIndex(int index) {
    const int oldIndex = GetIndex();
    TCollectionItem::SetIndex(index);
    // The collection clamps or ignores the move; the lists are rebuilt only when the index really
    // changed, since the visible, root and bottom lists all follow collection order.
    if (GetIndex() == oldIndex) return;
    TcxGridBands* bands = GetBands();
    bands->RefreshVisibleItems();
    bands->RefreshRootItems();
    bands->RefreshBottomItems();
    Changed(vckProperty);
}

std::string TcxGridBand::GetDisplayName() const {
    // Bands with an empty caption show a placeholder text.
    return caption_.empty() ? "<Empty caption>" : caption_;
}

void TcxGridBand::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxGridBand*>(source);
    // Any other source goes to the TCollectionItem fallback. During a collection Assign,
    // OnlyStores holds, so the position below is only recorded and the view applies it later.
    if (!other) return TCollectionItem::Assign(source);
    SetHeaderAlignmentHorz(other->headerAlignmentHorz_);
    SetHeaderAlignmentVert(other->headerAlignmentVert_);
    SetCaption(other->caption_);
    SetFixedKind(other->fixedKind_);
    options_->Assign(other->options_.get());
    // The position is assigned after the fixed kind; attaching to a parent through AddChildBand
    // then gives this band the parent's kind.
    position_->Assign(other->position_.get());
    styles_->Assign(other->styles_.get());
    SetTag(other->tag_);
    SetVisible(other->visible_);
    SetVisibleForCustomization(other->visibleForCustomization_);
    SetWidth(other->width_);
    OnHeaderClick = other->OnHeaderClick;
    OnGetStoredProperties = other->OnGetStoredProperties;
    OnGetStoredPropertyValue = other->OnGetStoredPropertyValue;
    OnSetStoredPropertyValue = other->OnSetStoredPropertyValue;
}

// ---- structure ----

void TcxGridBand::RefreshVisibleChildBands() {
    visibleChildBands_.clear();
    // Visible children are those whose own flag is set, kept in sibling order.
    for (TcxGridBand* child : childBands_)
        if (child->visible_) visibleChildBands_.push_back(child);
}

void TcxGridBand::ForEachColumnInSubtree(const std::function<void(TcxGridBandedColumn*)>& proc) const {
    // Depth-first: this band's columns first, then each child's subtree in sibling order.
    for (TcxGridBandedColumn* column : columns_) proc(column);
    for (TcxGridBand* child : childBands_) child->ForEachColumnInSubtree(proc);
}

void TcxGridBand::SaveColumnsVisibility() {
    ForEachColumnInSubtree([](TcxGridBandedColumn* column) { column->StoreActualVisibility(); });
}

void TcxGridBand::CheckColumnsVisibility() {
    TcxGridBandedTableView* view = GetGridView();
    if (!view) return;
    // Changed columns are collected first and reported afterwards, so the notifications run
    // outside the tree walk. Without a view, nothing is checked.
    std::vector<TcxGridBandedColumn*> changed;
    ForEachColumnInSubtree([&](TcxGridBandedColumn* column) {
        if (column->ActualVisibilityChanged()) changed.push_back(column);
    });
    for (TcxGridBandedColumn* column : changed) view->ItemVisibilityChanged(column, column->GetActuallyVisible());
}

void TcxGridBand::AddColumn(TcxGridBandedColumn* column) {
    columns_.push_back(column);
    // The band link is set before SetRowIndex(0), so the column is placed in row 0 of this band.
    column->GetPosition()->band_ = this;
    column->GetPosition()->SetRowIndex(0);
}

void TcxGridBand::RemoveColumn(TcxGridBandedColumn* column) {
    TcxGridBandedColumnPosition* position = column->GetPosition();
    // The column leaves its row first, which may delete a row it emptied; only then are its links
    // cleared.
    if (position->row_) rows_->MoveColumn(column, -1, -1);
    position->band_ = nullptr;
    position->visibleColIndex_ = -1;
    std::erase(columns_, column);
}

void TcxGridBand::MoveColumn(TcxGridBandedColumn* column, int rowIndex, int colIndex) {
    rows_->MoveColumn(column, rowIndex, colIndex);
    // The view rebuilds its visible item list after a column moves.
    if (TcxGridBandedTableView* view = GetGridView()) view->RefreshVisibleItemList();
}

void TcxGridBand::AddChildBand(TcxGridBand* band) {
    // Captured before attaching: only a band that was a bottom band hands its columns down.
    const bool wasBottom = IsBottom();
    band->parentBand_ = this;
    childBands_.push_back(band);
    RefreshVisibleChildBands();
    if (wasBottom && !columns_.empty()) {
        GetBands()->RefreshBottomItems();
        // The target is the leftmost bottom band under the new child, found through first
        // children, hidden ones included.
        TcxGridBand* target = band;
        while (!target->IsBottom()) target = target->childBands_.front();
        // Row by row and column by column, keeping their row and column numbers.
        std::vector<std::vector<TcxGridBandedColumn*>> rows;
        // The rows are copied first because moving columns changes rows_. For example, rows [[A,
        // B], [C]] arrive as A at 0/0, B at 0/1 and C at 1/0.
        for (int r = 0; r < rows_->GetCount(); ++r) rows.push_back(rows_->GetItem(r)->columns_);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                TcxGridBandedColumnPosition* position = rows[r][c]->GetPosition();
                // The band is set before the row and slot, because those numbers apply in the band
                // the column is in.
                position->SetBandIndex(target->GetIndex());
                position->SetRowIndex(static_cast<int>(r));
                position->SetColIndex(static_cast<int>(c));
            }
        // Columns that sit in no row (stored positions not applied yet) follow as well.
        for (TcxGridBandedColumn* column : std::vector<TcxGridBandedColumn*>(columns_))
            column->GetPosition()->SetBandIndex(target->GetIndex());
    } else if (wasBottom) {
        GetBands()->RefreshBottomItems();
    }
    // A new child always takes its parent's fixed kind.
    band->SetFixedKind(fixedKind_);
}

void TcxGridBand::RemoveChildBand(TcxGridBand* band) {
    band->parentBand_ = nullptr;
    std::erase(childBands_, band);
    RefreshVisibleChildBands();
    // Losing the last child turns this band into a bottom band, so the bottom list is rebuilt.
    if (childBands_.empty()) GetBands()->RefreshBottomItems();
}

void TcxGridBand::MoveChildBand(TcxGridBand* band, int index) {
    if (childBands_.empty()) return;
    // The slot is clamped to the existing children; with 3 children, index 10 becomes 2.
    index = std::clamp(index, 0, GetChildBandCount() - 1);
    std::erase(childBands_, band);
    childBands_.insert(childBands_.begin() + index, band);
    RefreshVisibleChildBands();
}

void TcxGridBand::MoveRootBand(int rootIndex) {
    TcxGridBands* bands = GetBands();
    if (bands->GetRootItemCount() == 0) return;
    rootIndex = std::clamp(rootIndex, 0, bands->GetRootItemCount() - 1);
    // A root slot becomes the collection index of the root now in that slot. With roots at indexes
    // 0, 3 and 5, rootIndex 2 calls SetIndex(5).
    SetIndex(bands->GetRootItem(rootIndex)->GetIndex());
}

void TcxGridBand::MoveChildBandsToParent() {
    const int parentIndex = position_->GetBandIndex();
    const int colIndex = position_->GetColIndex();
    // Children go to this band's parent, each into this band's slot, in reverse, so they end in
    // their old order just before this band. For example, with slot 1, Y lands at 1, then X lands
    // at 1, giving X, Y, this.
    for (TcxGridBand* child : std::vector<TcxGridBand*>(childBands_.rbegin(), childBands_.rend())) {
        child->position_->SetBandIndex(parentIndex);
        child->position_->SetColIndex(colIndex);
    }
}

void TcxGridBand::SetParentBandIndex(int value) {
    TcxGridBands* bands = GetBands();
    TcxGridBandedTableView* view = GetGridView();
    const bool viewDestroying = view && view->IsBeingDestroyed();
    TcxGridBand* newParent = nullptr;
    if (value >= 0) {
        // With 4 bands, values of 4 or more, or this band's own index, are ignored. While the view
        // is being destroyed they make the band a root instead.
        if (value >= bands->GetCount() || value == GetIndex()) {
            if (!viewDestroying) return;
        } else {
            newParent = bands->GetItem(value);
        }
    }
    // Values below -1 are ignored unless the view is being destroyed.
    if (value < -1 && !viewDestroying) return;
    // Moving a band under its own descendant first lifts its children to its parent. If A holds B
    // and A is moved under B, B first moves up, then A goes under B, so no cycle forms.
    if (newParent && IsParentOf(newParent)) MoveChildBandsToParent();
    // Checked after the lift, so a lift that happens to leave the parent unchanged still stands.
    if (newParent == parentBand_) return;
    SaveColumnsVisibility();
    InBandsUpdate(view, [&] {
        if (parentBand_) parentBand_->RemoveChildBand(this);
        if (newParent) newParent->AddChildBand(this);
        bands->RefreshRootItems();
        bands->RefreshVisibleItems();
    });
    CheckColumnsVisibility();
    Changed(vckProperty);
}

// ---- queries ----

bool TcxGridBand::IsEmpty() const {
    // A bottom band is empty with no visible rows; any other band is empty with no visible
    // children.
    return IsBottom() ? rows_->GetVisibleCount() == 0 : visibleChildBands_.empty();
}

int TcxGridBand::GetLevel() const {
    int level = 0;
    // Root bands have level 0; each ancestor adds one.
    for (TcxGridBand* band = parentBand_; band; band = band->parentBand_) ++level;
    return level;
}

TcxGridBand* TcxGridBand::GetRootParentBand() const {
    const TcxGridBand* band = this;
    while (band->parentBand_) band = band->parentBand_;
    return const_cast<TcxGridBand*>(band);
}

TcxGridBand* TcxGridBand::GetSizedParentBand() const {
    // Finds the nearest ancestor with a width other than zero; this band itself is not checked.
    for (TcxGridBand* band = parentBand_; band; band = band->parentBand_)
        if (band->width_ != 0) return band;
    return nullptr;
}

TcxGridBand* TcxGridBand::GetFirstVisibleBottomBand() const {
    const TcxGridBand* band = this;
    while (!band->visibleChildBands_.empty()) band = band->visibleChildBands_.front();
    return const_cast<TcxGridBand*>(band);
}

bool TcxGridBand::IsParentOf(const TcxGridBand* band) const {
    // Checks ancestors only, so a band is not its own parent.
    for (TcxGridBand* parent = band->parentBand_; parent; parent = parent->parentBand_)
        if (parent == this) return true;
    return false;
}

// Each of these returns -1 when the band is not in the matching list.
int TcxGridBand::GetVisibleIndex() const { return GetBands()->IndexOfVisible(this); }
int TcxGridBand::GetVisibleBottomIndex() const { return GetBands()->IndexOfVisibleBottom(this); }
int TcxGridBand::GetVisibleRootIndex() const { return GetBands()->IndexOfVisibleRoot(this); }
int TcxGridBand::GetRootIndex() const { return GetBands()->IndexOfRoot(this); }

bool TcxGridBand::IsLastVisibleSibling() const {
    if (parentBand_) {
        const auto& siblings = parentBand_->visibleChildBands_;
        // A band is the last visible sibling when it is last among its parent's visible children
        // or, for a root, last among the visible roots; a hidden band never is.
        return !siblings.empty() && siblings.back() == this;
    }
    TcxGridBands* bands = GetBands();
    return bands->GetVisibleRootItemCount() > 0 &&
           bands->GetVisibleRootItem(bands->GetVisibleRootItemCount() - 1) == this;
}

bool TcxGridBand::IsRightmostInHierarchy() const {
    // True only when every band from this one up to its root is its level's last visible sibling.
    for (const TcxGridBand* band = this; band; band = band->parentBand_)
        if (!band->IsLastVisibleSibling()) return false;
    return true;
}

int TcxGridBand::GetMinWidth() const {
    // A band that cannot be resized keeps its current width as the minimum. Otherwise an empty
    // band, or one showing no columns, keeps 20, and any other band returns 0.
    if (IsSizingDisabled()) return width_;
    return IsEmpty() || !ShowsColumns() ? 20 : 0;
}

// A bottom band whose rows hold no visible column (an empty row counts as visible) shows none; a band
// with child bands shows a column when one of them does.
bool TcxGridBand::ShowsColumns() const {
    if (!IsBottom())
        return std::any_of(visibleChildBands_.begin(), visibleChildBands_.end(),
                           [](const TcxGridBand* child) { return child->ShowsColumns(); });
    for (int i = 0; i < rows_->GetVisibleCount(); ++i)
        if (rows_->GetVisibleItem(i)->GetVisibleCount() > 0) return true;
    return false;
}

TObject* TcxGridBand::GetContentItem(int index) const {
    // The same index means a column of a bottom band or a child band of any other band.
    if (IsBottom()) return GetColumn(index);
    return GetChildBand(index);
}

bool TcxGridBand::IsActuallyVisible() const {
    // Visible only when this band and every ancestor are visible.
    return visible_ && (!parentBand_ || parentBand_->IsActuallyVisible());
}

bool TcxGridBand::CanHide() const {
    // A child band can always be hidden; a root band only while more than one visible root exists.
    return !IsRoot() || GetBands()->GetVisibleRootItemCount() > 1;
}

bool TcxGridBand::CanMove() const {
    TcxGridBandedTableView* view = GetGridView();
    // At design time, moving is always allowed. At run time, both the view's band moving option
    // and this band's option must allow it; without a view, moving is not allowed.
    if (view && view->HasState(csDesigning)) return true;
    return view && view->GetOptionsCustomize()->GetBandMoving() && options_->GetMoving();
}

bool TcxGridBand::CanSize() const {
    TcxGridBandedTableView* view = GetGridView();
    // Sizing needs this band not to be size-locked, plus a view whose band sizing option allows
    // it.
    return !IsSizingDisabled() && view && view->GetOptionsCustomize()->GetBandSizing();
}

void TcxGridBand::DoHeaderClick() {
    if (OnHeaderClick) OnHeaderClick(this);
}

// ---- stored layout ----

std::string TcxGridBand::GetStoredObjectName() const {
    // For example, ID 7 is stored as "Band7"; CreateChild reads the number back.
    return "Band" + std::to_string(id_);
}

bool TcxGridBand::GetStoredProperties(TStrings* properties) {
    // The five built-in names come first; the handler may add more. The method always returns
    // true.
    for (const char* name : {"Width", "Visible", "Index", "BandIndex", "ColIndex"}) properties->Add(name);
    if (OnGetStoredProperties) OnGetStoredProperties(this, properties);
    return true;
}

void TcxGridBand::GetStoredPropertyValue(const std::string& name, Variant& value) {
    // Index is the collection index, BandIndex the parent's collection index or -1, and ColIndex
    // the slot. Other names go to the handler, if one is set.
    if (name == "Width")
        value = Variant(width_);
    else if (name == "Visible")
        value = Variant(visible_);
    else if (name == "Index")
        value = Variant(GetIndex());
    else if (name == "BandIndex")
        value = Variant(position_->GetBandIndex());
    else if (name == "ColIndex")
        value = Variant(position_->GetColIndex());
    else if (OnGetStoredPropertyValue)
        OnGetStoredPropertyValue(this, name, value);
}

namespace {

// A stored number: anything that does not read as one is ignored.
bool StoredInt(const Variant& value, int& result) {
    try {
        // A failed conversion is recognized by a std::exception and reported as false, leaving no
        // value applied.
        result = value.AsInteger();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void TcxGridBand::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    int number = 0;
    if (name == "Width") {
        // Width and Index apply at once. BandIndex and ColIndex only go into the stored position,
        // and the view applies them later.
        if (StoredInt(value, number)) SetWidth(number);
    } else if (name == "Visible") {
        try {
            // A value that cannot be read as a boolean is ignored.
            SetVisible(value.AsBoolean());
        } catch (const std::exception&) {
        }
    } else if (name == "Index") {
        // Out-of-range indexes are clamped; with 4 bands, a stored 9 becomes 3.
        if (StoredInt(value, number)) SetIndex(std::clamp(number, 0, GetBands()->GetCount() - 1));
    } else if (name == "BandIndex") {
        if (StoredInt(value, number)) position_->SetStoredBandIndex(number);
    } else if (name == "ColIndex") {
        if (StoredInt(value, number)) position_->SetStoredColIndex(number);
    } else if (OnSetStoredPropertyValue) {
        OnSetStoredPropertyValue(this, name, value);
    }
}

// ---- collection ----

TcxGridBands::TcxGridBands(TcxGridBandedTableView* gridView)
    : TOwnedCollection(gridView, TcxGridBand::StaticClass()), gridView_(gridView) {}

TcxGridBands::~TcxGridBands() {
    // Cleared first, so RemoveBand skips its list refreshes and view calls while bands are
    // deleted, last one first.
    gridView_ = nullptr;
    while (GetCount() > 0) delete GetItem(GetCount() - 1);
}

TcxGridBand* TcxGridBands::FindItemByID(int id) const {
    // Linear search by ID; null when no band has it.
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->GetID() == id) return GetItem(i);
    return nullptr;
}

int TcxGridBands::IndexOfVisible(const TcxGridBand* band) const { return IndexIn(visibleItems_, band); }
int TcxGridBands::IndexOfVisibleRoot(const TcxGridBand* band) const { return IndexIn(visibleRootItems_, band); }
int TcxGridBands::IndexOfVisibleBottom(const TcxGridBand* band) const { return IndexIn(visibleBottomItems_, band); }
int TcxGridBands::IndexOfRoot(const TcxGridBand* band) const { return IndexIn(rootItems_, band); }

int TcxGridBands::GetLineCount() const {
    int result = 0;
    // Bottom bands sit side by side, so the tallest sets the height. For example, bands of 2 and 3
    // lines give 3.
    for (TcxGridBand* band : visibleBottomItems_) result = std::max(result, band->GetRows()->GetLineCount());
    return result;
}

int TcxGridBands::GetVisibleRowCount() const {
    int result = 0;
    // The greatest visible row count among the visible bottom bands.
    for (TcxGridBand* band : visibleBottomItems_) result = std::max(result, band->GetRows()->GetVisibleCount());
    return result;
}

TcxGridBand* TcxGridBands::GetFirstVisibleBottomBandWithRow() const {
    // The first visible bottom band, left to right, that has at least one visible row; null if
    // none has.
    for (TcxGridBand* band : visibleBottomItems_)
        if (band->GetRows()->GetVisibleCount() > 0) return band;
    return nullptr;
}

TcxGridBand* TcxGridBands::GetLastVisibleBottomBandWithRow() const {
    // The same search, run right to left.
    for (auto it = visibleBottomItems_.rbegin(); it != visibleBottomItems_.rend(); ++it)
        if ((*it)->GetRows()->GetVisibleCount() > 0) return *it;
    return nullptr;
}

bool TcxGridBands::HasFixedKind(TcxGridBandFixedKind kind) const {
    switch (kind) {
    case fkLeft:
        // visibleItems_ holds left-fixed bands, then unfixed ones, then right-fixed ones. Unfixed
        // bands exist when the total exceeds both fixed counts.
        return visibleLeftFixedCount_ > 0;
    case fkRight:
        return visibleRightFixedCount_ > 0;
    default:
        return GetVisibleCount() > visibleLeftFixedCount_ + visibleRightFixedCount_;
    }
}

int TcxGridBands::GetFirstVisibleIndex(TcxGridBandFixedKind kind) const {
    // With 6 visible bands, 2 left-fixed and 1 right-fixed, the sections are 0..1, 2..4 and 5..5.
    // An empty section has its last index below its first; with no left-fixed bands, last is -1.
    switch (kind) {
    case fkLeft:
        return 0;
    case fkRight:
        return GetVisibleCount() - visibleRightFixedCount_;
    default:
        return visibleLeftFixedCount_;
    }
}

int TcxGridBands::GetLastVisibleIndex(TcxGridBandFixedKind kind) const {
    switch (kind) {
    case fkLeft:
        return visibleLeftFixedCount_ - 1;
    case fkRight:
        return GetVisibleCount() - 1;
    default:
        return GetVisibleCount() - visibleRightFixedCount_ - 1;
    }
}

int TcxGridBands::GetFirstVisibleRootIndex(TcxGridBandFixedKind kind) const {
    // The same section bounds, counted over the visible root bands.
    switch (kind) {
    case fkLeft:
        return 0;
    case fkRight:
        return GetVisibleRootItemCount() - visibleRootRightFixedCount_;
    default:
        return visibleRootLeftFixedCount_;
    }
}

int TcxGridBands::GetLastVisibleRootIndex(TcxGridBandFixedKind kind) const {
    switch (kind) {
    case fkLeft:
        return visibleRootLeftFixedCount_ - 1;
    case fkRight:
        return GetVisibleRootItemCount() - 1;
    default:
        return GetVisibleRootItemCount() - visibleRootRightFixedCount_ - 1;
    }
}

void TcxGridBands::AddBand(TcxGridBand* band) {
    // A new band takes the next free ID, then the lists and views are brought up to date.
    band->id_ = nextID_++;
    RefreshVisibleItems();
    RefreshRootItems();
    RefreshBottomItems();
    if (gridView_) {
        gridView_->ControllerUpdate();
        gridView_->SynchronizeViews(true);
    }
}

void TcxGridBands::RemoveBand(TcxGridBand* band) {
    // The highest ID comes back for the next band; other IDs are never given twice.
    if (band->id_ + 1 == nextID_) --nextID_;
    // Without a view, or while it is being destroyed, only the ID is handled.
    if (!gridView_ || gridView_->IsBeingDestroyed()) return;
    RefreshVisibleItems();
    RefreshRootItems();
    RefreshBottomItems();
    gridView_->ControllerUpdate();
    gridView_->SynchronizeViews(true);
}

void TcxGridBands::RefreshRootItems() {
    // Live root bands, in collection order.
    rootItems_.clear();
    for (int i = 0; i < GetCount(); ++i)
        if (IsLive(GetItem(i)) && GetItem(i)->IsRoot()) rootItems_.push_back(GetItem(i));
}

void TcxGridBands::RefreshBottomItems() {
    // Live bottom bands, in collection order.
    bottomItems_.clear();
    for (int i = 0; i < GetCount(); ++i)
        if (IsLive(GetItem(i)) && GetItem(i)->IsBottom()) bottomItems_.push_back(GetItem(i));
}

void TcxGridBands::RefreshVisibleBottomItems() {
    visibleBottomItems_.clear();
    std::function<void(TcxGridBand*)> descend = [&](TcxGridBand* band) {
        // Descends left to right through visible children of visible roots, stopping at each band
        // that reports IsVisibleBottom.
        if (band->IsVisibleBottom()) {
            visibleBottomItems_.push_back(band);
            return;
        }
        for (int i = 0; i < band->GetVisibleChildBandCount(); ++i) descend(band->GetVisibleChildBand(i));
    };
    for (TcxGridBand* root : visibleRootItems_) descend(root);
}

void TcxGridBands::RefreshVisibleItems() {
    visibleItems_.clear();
    visibleLeftFixedCount_ = visibleRightFixedCount_ = 0;
    // Left-fixed bands go in front, right-fixed at the back, and others between, each group in
    // collection order. For example, L1, N1, R1, L2, N2 give L1, L2, N1, N2, R1.
    for (int i = 0; i < GetCount(); ++i) {
        TcxGridBand* band = GetItem(i);
        if (!IsLive(band) || !band->IsActuallyVisible()) continue;
        switch (band->GetFixedKind()) {
        case fkLeft:
            visibleItems_.insert(visibleItems_.begin() + visibleLeftFixedCount_++, band);
            break;
        case fkRight:
            visibleItems_.push_back(band);
            ++visibleRightFixedCount_;
            break;
        default:
            visibleItems_.insert(visibleItems_.end() - visibleRightFixedCount_, band);
        }
    }
    visibleRootItems_.clear();
    visibleRootLeftFixedCount_ = visibleRootRightFixedCount_ = 0;
    // Visible roots are taken from visibleItems_, so they keep the same left, unfixed, right
    // sections.
    for (TcxGridBand* band : visibleItems_) {
        if (!band->IsRoot()) continue;
        visibleRootItems_.push_back(band);
        if (band->GetFixedKind() == fkLeft) ++visibleRootLeftFixedCount_;
        if (band->GetFixedKind() == fkRight) ++visibleRootRightFixedCount_;
    }
    // Runs after the visible roots are rebuilt, since the bottom list is built from them.
    RefreshVisibleBottomItems();
    if (gridView_ && !gridView_->IsBeingDestroyed()) gridView_->SizeChanged();
}

void TcxGridBands::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxGridBands*>(source);
    // Any source that is not a band collection goes to the base Assign. Bands are matched by ID,
    // not by position, so a band with the same ID is updated in place.
    if (!other) return TOwnedCollection::Assign(source);
    {
        if (gridView_) gridView_->SetAssigningBands(true);
        // Clears the assigning flag even if assigning a band throws.
        TScopeGuard endAssigning{[this] {
            if (gridView_) gridView_->SetAssigningBands(false);
        }};
        for (int i = 0; i < other->GetCount(); ++i) {
            TcxGridBand* from = other->GetItem(i);
            TcxGridBand* band = FindItemByID(from->GetID());
            if (!band) {
                band = Add();
                // Add took an automatic ID; when it was the newest, it is given back, and the band
                // takes the source's ID.
                if (band->id_ + 1 == nextID_) --nextID_;
                band->id_ = from->GetID();
            }
            // Moving to the source index before assigning leaves the first items in source order.
            // For example, IDs 1, 2, 3 assigned from 3, 1 give 3, 1, and band 2 is deleted below.
            band->SetIndex(i);
            band->Assign(from);
        }
        while (GetCount() > other->GetCount()) delete GetItem(GetCount() - 1);
    }
    // Runs after the flag is cleared, so the positions recorded during assignment now take effect.
    if (gridView_) gridView_->ReapplyBandPositions();
    // The source's next ID replaces this one, undoing the adjustments made above.
    nextID_ = other->nextID_;
}

TObject* TcxGridBands::CreateChild(const std::string& objectName, const std::string& className) {
    // Only the band class is created; other class names return null.
    if (className != TcxGridBand::StaticClass()->ClassName()) return nullptr;
    // "Band" + the ID the layout was stored with: the band keeps it when it is free.
    TcxGridBand* band = Add();
    int id = -1;
    // The name must be "Band" followed only by digits, as in "Band12"; "Band", "Band12x" or
    // "BandX" leave id at -1.
    if (objectName.rfind("Band", 0) == 0) {
        try {
            size_t used = 0;
            const std::string digits = objectName.substr(4);
            id = std::stoi(digits, &used);
            if (used != digits.size() || digits.empty()) id = -1;
        } catch (const std::exception&) {
            id = -1;
        }
    }
    // A free ID is adopted and nextID_ is raised past it; "Band12" makes nextID_ at least 13. A
    // taken ID leaves the automatic one.
    if (id >= 0 && !FindItemByID(id)) {
        if (band->id_ + 1 == nextID_) --nextID_;
        band->id_ = id;
        nextID_ = std::max(nextID_, id + 1);
    }
    return band;
}

void TcxGridBands::DeleteChild(const std::string&, TObject* object) {
    // The band's destructor takes it out of the collection.
    delete object;
}

void TcxGridBands::ListChildren(TStringList* children) {
    // Every band is listed, in collection order, under its stored name.
    for (int i = 0; i < GetCount(); ++i) children->AddObject(GetItem(i)->GetStoredObjectName(), GetItem(i));
}

} // namespace zorvy
