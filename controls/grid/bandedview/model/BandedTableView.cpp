// The banded table view: its options, styles and bitmaps, the visible columns in band order and
// the re-applying of stored band and column positions.
#include "controls/grid/bandedview/model/BandedTableView.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/view/RegisteredViews.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace zorvy {

// ---- options ----

void TcxGridBandedTableOptionsBehavior::Assign(TPersistent* source) {
    // Only a source of this same class has its band-header hint flag copied. It goes through the
    // setter, so only a real change calls Changed. The inherited Assign then copies the rest.
    if (auto* other = dynamic_cast<TcxGridBandedTableOptionsBehavior*>(source))
        SetBandHeaderHints(other->bandHeaderHints_);
    TcxGridTableOptionsBehavior::Assign(source);
}

void TcxGridBandedTableOptionsBehavior::SetBandHeaderHints(bool value) {
    // An equal value returns early, so a repeated assignment raises no vckProperty change.
    if (bandHeaderHints_ == value) return;
    bandHeaderHints_ = value;
    Changed(vckProperty);
}

void TcxGridBandedTableOptionsCustomize::Assign(TPersistent* source) {
    // Each band option is copied through its setter, so every field keeps its own change kind.
    // Quick customization raises vckSize, column vertical sizing raises vckLayout, and the rest
    // raise vckProperty. A negative drop-down count arrives as 0, and unchanged values notify
    // nothing.
    if (auto* other = dynamic_cast<TcxGridBandedTableOptionsCustomize*>(source)) {
        SetBandHiding(other->bandHiding_);
        SetBandMoving(other->bandMoving_);
        SetBandSizing(other->bandSizing_);
        SetBandsQuickCustomization(other->bandsQuickCustomization_);
        SetBandsQuickCustomizationMaxDropDownCount(other->bandsQuickCustomizationMaxDropDownCount_);
        SetBandsQuickCustomizationReordering(other->bandsQuickCustomizationReordering_);
        SetColumnVertSizing(other->columnVertSizing_);
        SetNestedBands(other->nestedBands_);
    }
    TcxGridTableOptionsCustomize::Assign(source);
}

void TcxGridBandedTableOptionsCustomize::SetBandsQuickCustomizationMaxDropDownCount(int value) {
    // The value is clamped before Store compares it. A value of -3 stores 0, and if the field
    // already holds 0 no change is raised.
    Store(bandsQuickCustomizationMaxDropDownCount_, std::max(value, 0), vckProperty);
}

void TcxGridBandedTableOptionsCustomize::SetBandsQuickCustomizationReordering(
    TcxGridQuickCustomizationReordering value) {
    Store(bandsQuickCustomizationReordering_, value, vckProperty);
}

bool TcxGridBandedTableOptionsCustomize::SupportsBandsQuickCustomizationReordering() const {
    auto* view = dynamic_cast<TcxGridBandedTableView*>(GetGridView());
    // Nested bands rule out reordering even at design time, and so does a view that is not banded,
    // because the cast yields null.
    if (!view || view->GetBands()->HasNestedBands()) return false;
    // Without nested bands there are three ways to get true: design time, qcrEnabled, or
    // qcrDefault with band moving on. For example, qcrDefault with bandMoving_ false outside
    // design time gives false, and qcrDisabled always does.
    return view->HasState(csDesigning) || bandsQuickCustomizationReordering_ == qcrEnabled ||
           (bandsQuickCustomizationReordering_ == qcrDefault && bandMoving_);
}

void TcxGridBandedTableOptionsView::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableOptionsView*>(source)) {
        SetBandCaptionsInColumnAlternateCaption(other->bandCaptionsInColumnAlternateCaption_);
        SetBandHeaderEndEllipsis(other->bandHeaderEndEllipsis_);
        SetBandHeaderHeight(other->bandHeaderHeight_);
        SetBandHeaderLineCount(other->bandHeaderLineCount_);
        SetBandHeaders(other->bandHeaders_);
        SetFixedBandSeparatorColor(other->fixedBandSeparatorColor_);
        SetFixedBandSeparatorWidth(other->fixedBandSeparatorWidth_);
    }
    TcxGridTableOptionsView::Assign(source);
}

void TcxGridBandedTableOptionsView::SetBandCaptionsInColumnAlternateCaption(bool value) {
    // This setter does not call Changed the way the other view options do. It calls
    // ItemChanged(nullptr) on a table view, because the flag feeds the columns' default alternate
    // captions. On any other view only the field changes.
    if (bandCaptionsInColumnAlternateCaption_ == value) return;
    bandCaptionsInColumnAlternateCaption_ = value;
    if (auto* view = dynamic_cast<TcxCustomGridTableView*>(GetGridView())) view->ItemChanged(nullptr);
}

TColor TcxGridBandedTableOptionsView::GetFixedBandSeparatorColorValue() const {
    // Any colour other than clDefault is returned as stored. clDefault is resolved at each read:
    // to the painter's DefaultDetailFrameColor, or to clBtnText when there is no painter.
    if (fixedBandSeparatorColor_ != clDefault) return fixedBandSeparatorColor_;
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    return painter ? painter->DefaultDetailFrameColor() : clBtnText;
}

// ---- styles and bitmaps ----

void TcxGridBandedTableViewStyles::Assign(TPersistent* source) {
    // Unlike the options classes, the inherited Assign runs first here, and the two band style
    // slots and the handler are copied after it.
    TcxGridTableViewStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxGridBandedTableViewStyles*>(source)) {
        SetBandBackground(other->GetBandBackground());
        SetBandHeader(other->GetBandHeader());
        // The handler is copied directly rather than through SetOnGetBandHeaderStyle, so copying
        // it raises no vckProperty change.
        onGetBandHeaderStyle_ = other->onGetBandHeaderStyle_;
    }
}

void TcxGridBandedTableViewStyles::SetOnGetBandHeaderStyle(TcxGridBandGetHeaderStyle value) {
    onGetBandHeaderStyle_ = std::move(value);
    // A styles object with no view keeps the handler without notifying anyone.
    if (TcxCustomGridView* view = GetGridView()) view->Changed(vckProperty);
}

void TcxGridBandedTableViewStyles::GetBandHeaderParams(TcxGridBand* band, TcxPartParams& params) {
    // The style starts as null. A missing handler, or a handler that sets nothing, therefore
    // leaves GetViewParams with no event style. The handler receives a null view when the owning
    // view is not banded.
    TcxStyle* style = nullptr;
    if (onGetBandHeaderStyle_)
        onGetBandHeaderStyle_(dynamic_cast<TcxGridBandedTableView*>(GetGridView()), band, style);
    GetViewParams(vsBandHeader, band, style, params);
}

void TcxGridBandedTableViewStyles::GetDataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                     TcxPartParams& params) {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    TcxGridBand* band = column ? column->GetPosition()->GetBand() : nullptr;
    TcxGridTableView* view = GetTableView();
    // The table view's logic handles four cases: an item that is not a banded column, a column in
    // no band, a band without a Content style, and the preview column.
    if (!band || !band->GetStyles()->GetContent() || (view && view->GetPreview()->GetColumn() == item)) {
        TcxGridTableViewStyles::GetDataCellParams(record, item, params);
        return;
    }
    TcxStyle* style = nullptr;
    // The content-style event is asked only for a real record. With a null record the style stays
    // null, and the band's content style decides.
    if (record && GetOnGetContentStyle()) GetOnGetContentStyle()(GetGridTableView(), record, item, style);
    band->GetStyles()->GetViewParams(bsContent, record, style, params);
}

void TcxGridBandedTableViewStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    // The inherited defaults are filled first, and only the two band indexes are then overwritten.
    TcxGridTableViewStyles::GetDefaultViewParams(index, data, params);
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    if (index == vsBandBackground) {
        // Without a painter the band background is clBtnShadow with clBtnFace text, while the band
        // header falls back to clBtnFace with clBtnText.
        params.Color = painter ? painter->DefaultBandBackgroundColor() : clBtnShadow;
        params.TextColor = painter ? painter->DefaultBandBackgroundTextColor() : clBtnFace;
    } else if (index == vsBandHeader) {
        params.Color = painter ? painter->DefaultHeaderColor() : clBtnFace;
        params.TextColor = painter ? painter->DefaultHeaderTextColor() : clBtnText;
    }
}

void TcxGridBandedTableBackgroundBitmaps::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableBackgroundBitmaps*>(source)) {
        SetBandBackground(other->GetBandBackground());
        SetBandHeader(other->GetBandHeader());
    }
    TcxGridTableBackgroundBitmaps::Assign(source);
}

int TcxGridBandedTableBackgroundBitmaps::GetBitmapStyleIndex(int index) const {
    // Bitmap slots 9 and 10 take their style from the band background and band header slots. Every
    // other slot keeps the table view's mapping.
    if (index == 9) return vsBandBackground;
    if (index == 10) return vsBandHeader;
    return TcxGridTableBackgroundBitmaps::GetBitmapStyleIndex(index);
}

// ---- view ----

TcxGridBandedTableView::~TcxGridBandedTableView() {
    Destroying();
    // The bands go with the options: the columns forget them first.
    for (int i = 0; i < GetItemCount(); ++i)
        if (auto* column = dynamic_cast<TcxGridBandedColumn*>(GetItem(i))) {
            // Items that are not banded columns fail the cast and are skipped, and a column
            // already outside every band needs no removal.
            TcxGridBandedColumnPosition* position = column->GetPosition();
            if (TcxGridBand* band = position->GetBand()) band->RemoveColumn(column);
        }
}

TcxGridBandedColumn* TcxGridBandedTableView::GetColumn(int index) const {
    // The static_cast depends on every item being created from GetItemClass, which names
    // TcxGridBandedColumn.
    return static_cast<TcxGridBandedColumn*>(GetItem(index));
}

TcxGridBandedColumn* TcxGridBandedTableView::CreateColumn() {
    return static_cast<TcxGridBandedColumn*>(CreateItem());
}

TcxGridBandedTableOptionsBehavior* TcxGridBandedTableView::GetOptionsBehavior() const {
    // Each of these getters narrows the inherited object. This holds because the matching
    // Get...Class override below makes the base create the banded class.
    return static_cast<TcxGridBandedTableOptionsBehavior*>(TcxGridTableView::GetOptionsBehavior());
}
TcxGridBandedTableOptionsCustomize* TcxGridBandedTableView::GetOptionsCustomize() const {
    return static_cast<TcxGridBandedTableOptionsCustomize*>(TcxGridTableView::GetOptionsCustomize());
}
TcxGridBandedTableOptionsView* TcxGridBandedTableView::GetOptionsView() const {
    return static_cast<TcxGridBandedTableOptionsView*>(TcxGridTableView::GetOptionsView());
}
TcxGridBandedTableViewStyles* TcxGridBandedTableView::GetStyles() const {
    return static_cast<TcxGridBandedTableViewStyles*>(TcxGridTableView::GetStyles());
}
TcxGridBandedTableBackgroundBitmaps* TcxGridBandedTableView::GetBackgroundBitmaps() const {
    return static_cast<TcxGridBandedTableBackgroundBitmaps*>(TcxGridTableView::GetBackgroundBitmaps());
}

const TMetaClass* TcxGridBandedTableView::GetOptionsBehaviorClass() const {
    return TcxGridBandedTableOptionsBehavior::StaticClass();
}
const TMetaClass* TcxGridBandedTableView::GetOptionsCustomizeClass() const {
    return TcxGridBandedTableOptionsCustomize::StaticClass();
}
const TMetaClass* TcxGridBandedTableView::GetOptionsViewClass() const {
    return TcxGridBandedTableOptionsView::StaticClass();
}
const TMetaClass* TcxGridBandedTableView::GetStylesClass() const {
    return TcxGridBandedTableViewStyles::StaticClass();
}
const TMetaClass* TcxGridBandedTableView::GetBackgroundBitmapsClass() const {
    return TcxGridBandedTableBackgroundBitmaps::StaticClass();
}

void TcxGridBandedTableView::CreateOptions() {
    TcxGridTableView::CreateOptions();
    // The bands come from GetBandsClass, so a descendant view can supply its own bands class. They
    // are created after the inherited options.
    bands_.reset(CreateInstance<TcxGridBands>(GetBandsClass(), this));
}

void TcxGridBandedTableView::DestroyOptions() {
    // The bands are released before the inherited options, which is the reverse of the creation
    // order in CreateOptions.
    bands_.reset();
    TcxGridTableView::DestroyOptions();
}

void TcxGridBandedTableView::DoAssign(TcxCustomGridView* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableView*>(source)) {
        // The bands are not copied when the source is this view's pattern view. The three handlers
        // are set through their setters, so each one raises vckProperty.
        if (GetPatternGridView() != source) bands_->Assign(other->bands_.get());
        SetOnBandPosChanged(other->onBandPosChanged_);
        SetOnBandSizeChanged(other->onBandSizeChanged_);
        SetOnCustomDrawBandHeader(other->onCustomDrawBandHeader_);
    }
    TcxGridTableView::DoAssign(source);
}

void TcxGridBandedTableView::AssignLayout(TcxCustomGridView* layoutView) {
    // Unlike DoAssign, a layout view's bands are always copied, before the inherited layout is
    // assigned.
    if (auto* other = dynamic_cast<TcxGridBandedTableView*>(layoutView)) bands_->Assign(other->bands_.get());
    TcxGridTableView::AssignLayout(layoutView);
}

void TcxGridBandedTableView::AddItem(TcxCustomGridTableItem* item) {
    TcxGridTableView::AddItem(item);
    // While loading, a new column stays in no band, and so does a column in a view without any
    // visible bottom band. Otherwise it joins the first visible bottom band.
    if (HasState(csLoading)) return;
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    if (column && bands_->GetVisibleBottomItemCount() > 0)
        column->GetPosition()->SetBandIndex(bands_->GetVisibleBottomItem(0)->GetIndex());
}

void TcxGridBandedTableView::ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) {
    if (auto* column = dynamic_cast<TcxGridBandedColumn*>(item))
        if (TcxGridBandRow* row = column->GetPosition()->GetRow()) {
            // The row and then its band rebuild their visible lists before the inherited handling
            // runs. A column in no row is passed straight to the inherited handling.
            row->RefreshVisibleItems();
            row->GetOwner()->RefreshVisibleItems();
        }
    TcxGridTableView::ItemVisibilityChanged(item, value);
}

void TcxGridBandedTableView::RefreshVisibleItemList() {
    TcxGridTableView::RefreshVisibleItemList();
    // Without bands, before CreateOptions or after DestroyOptions, the inherited order stands.
    if (!bands_) return;
    std::vector<TcxCustomGridTableItem*> items;
    for (int i = 0; i < GetVisibleItemCount(); ++i) items.push_back(GetVisibleItem(i));
    // Left-fixed bands' columns, then right-fixed, then the others; within one kind by band,
    // row and column.
    auto group = [](TcxGridBand* band) {
        switch (band->GetFixedKind()) {
        case fkLeft:
            return 0;
        case fkRight:
            return 1;
        default:
            return 2;
        }
    };
    auto key = [&](TcxCustomGridTableItem* item) {
        TcxGridBandedColumnPosition* position = static_cast<TcxGridBandedColumn*>(item)->GetPosition();
        // For example, a column in a left-fixed band with visible band index 2, row 0, column 1
        // and visible index 7 has the key (0, 2, 0, 1, 7). It sorts before every column of a
        // right-fixed band, whose keys start with 1. The last element breaks every tie left by the
        // first four.
        return std::tuple(group(position->GetBand()), position->GetVisibleBandIndex(), position->GetVisibleRowIndex(),
                          position->GetVisibleColIndex(), item->GetVisibleIndex());
    };
    // Each key is found once: its band, row and column indexes are searches of their own.
    using Key = decltype(key(nullptr));
    std::vector<std::pair<Key, TcxCustomGridTableItem*>> keyed;
    keyed.reserve(items.size());
    for (TcxCustomGridTableItem* item : items) keyed.emplace_back(key(item), item);
    // Each key is computed once beforehand and the pairs are sorted by key, so the comparison
    // itself searches for nothing.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
    SetVisibleItemOrder(std::move(items));
}

std::vector<TcxGridBandedColumn*> TcxGridBandedTableView::GetVisibleItemList() const {
    std::vector<TcxGridBandedColumn*> result;
    // Each visible bottom band adds only its first visible row, and a band without visible rows
    // adds nothing. For example, bands with first rows of 3 and 1 visible columns give 4 columns,
    // whatever rows lie below.
    for (int i = 0; i < bands_->GetVisibleBottomItemCount(); ++i) {
        TcxGridBandRows* rows = bands_->GetVisibleBottomItem(i)->GetRows();
        if (rows->GetVisibleCount() == 0) continue;
        TcxGridBandRow* row = rows->GetVisibleItem(0);
        for (int c = 0; c < row->GetVisibleCount(); ++c) result.push_back(row->GetVisibleItem(c));
    }
    return result;
}

// ---- re-applying stored positions ----

void TcxGridBandedTableView::ReapplyBandPositions() {
    std::vector<TcxGridBand*> bands;
    for (int i = 0; i < bands_->GetCount(); ++i) bands.push_back(bands_->GetItem(i));
    // The bands are sorted by their stored band index, then their stored column index. Lower
    // stored places are therefore set first, and a later band is inserted with the earlier ones
    // already in place. Equal pairs keep collection order.
    std::stable_sort(bands.begin(), bands.end(), [](TcxGridBand* a, TcxGridBand* b) {
        return std::pair(a->GetPosition()->GetStoredBandIndex(), a->GetPosition()->GetStoredColIndex()) <
               std::pair(b->GetPosition()->GetStoredBandIndex(), b->GetPosition()->GetStoredColIndex());
    });
    for (TcxGridBand* band : bands) {
        band->SetReapplying(true);
        // The guard clears the band's reapplying flag even if a setter throws, so no band stays
        // marked.
        TScopeGuard endReapplying{[band] { band->SetReapplying(false); }};
        TcxGridBandPosition* position = band->GetPosition();
        position->SetBandIndex(position->GetStoredBandIndex());
        // A root band takes back only its band index. A nested band also takes back its place
        // among its siblings.
        if (!band->IsRoot()) position->SetColIndex(position->GetStoredColIndex());
    }
}

void TcxGridBandedTableView::ReapplyColumnRowAndColIndexes() {
    std::vector<TcxGridBandedColumnPosition*> positions;
    for (int i = 0; i < GetItemCount(); ++i) positions.push_back(GetColumn(i)->GetPosition());
    // Columns are sorted by their current band index, which was already re-applied to the bands,
    // and then by their stored row and column. This way each column lands after the ones stored
    // before it in the same band.
    std::stable_sort(positions.begin(), positions.end(), [](auto* a, auto* b) {
        return std::tuple(a->GetBandIndex(), a->GetStoredRowIndex(), a->GetStoredColIndex()) <
               std::tuple(b->GetBandIndex(), b->GetStoredRowIndex(), b->GetStoredColIndex());
    });
    for (TcxGridBandedColumnPosition* position : positions) {
        position->SetIgnoreLoading(true);
        TScopeGuard endIgnoring{[position] { position->SetIgnoreLoading(false); }};
        // Leaving the row first lets every column be inserted at its stored place in turn.
        if (TcxGridBand* band = position->GetBand()) band->GetRows()->MoveColumn(position->GetColumn(), -1, -1);
        // A stored row of -1 is raised to 0, which puts such a column in the band's first row.
        position->SetRowIndex(std::max(position->GetStoredRowIndex(), 0));
        position->SetColIndex(position->GetStoredColIndex());
    }
}

void TcxGridBandedTableView::ReapplyAll() {
    BeginUpdate();
    // The bands must come before the columns, because the column sort reads band indexes. The
    // guard matches BeginUpdate with EndUpdate on every exit.
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    ReapplyBandPositions();
    ReapplyColumnRowAndColIndexes();
    RefreshVisibleItemList();
}

void TcxGridBandedTableView::AfterAssignItems() {
    TcxGridTableView::AfterAssignItems();
    // Assigning items re-applies only the columns' rows and places, and leaves the band positions
    // as they are.
    ReapplyColumnRowAndColIndexes();
}

void TcxGridBandedTableView::LoadedLayoutChanged() {
    TcxGridTableView::LoadedLayoutChanged();
    // Both the end of loading and a restored layout go through ReapplyAll, inside a single update.
    ReapplyAll();
}

void TcxGridBandedTableView::UpdateAfterRestoring() {
    TcxGridTableView::UpdateAfterRestoring();
    ReapplyAll();
}

// ---- stored layout ----

void TcxGridBandedTableView::BeforeRestoring() {
    TcxGridTableView::BeforeRestoring();
    // The inherited preparation runs first, then every band, then every column saves all of its
    // current indexes.
    for (int i = 0; i < bands_->GetCount(); ++i) bands_->GetItem(i)->GetPosition()->SaveParams();
    for (int i = 0; i < GetItemCount(); ++i) GetColumn(i)->GetPosition()->SaveParams();
}

void TcxGridBandedTableView::GetStoredChildren(TStringList* children) {
    // The bands are named as a stored child ahead of the inherited children.
    children->AddObject(bands_->GetStoredObjectName(), bands_.get());
    TcxGridTableView::GetStoredChildren(children);
}

TObject* TcxGridBandedTableView::CreateChild(const std::string& objectName, const std::string& className) {
    // The bands' name returns the existing bands object without creating one, and className is not
    // consulted for it.
    if (objectName == bands_->GetStoredObjectName()) return bands_.get();
    return TcxGridTableView::CreateChild(objectName, className);
}

void TcxGridBandedTableView::DeleteStoredChild(const std::string& objectName, TObject* object) {
    // The view keeps owning its bands, so a restore never deletes them.
    if (object == bands_.get()) return;
    TcxGridTableView::DeleteStoredChild(objectName, object);
}

// ---- events ----

void TcxGridBandedTableView::DoBandPosChanged(TcxGridBand* band) {
    // Each Do method calls its handler only when one is set, so with no handler nothing happens.
    if (onBandPosChanged_) onBandPosChanged_(this, band);
}

void TcxGridBandedTableView::DoBandSizeChanged(TcxGridBand* band) {
    if (onBandSizeChanged_) onBandSizeChanged_(this, band);
}

void TcxGridBandedTableView::DoCustomDrawBandHeader(TcxCanvas* canvas, TcxGridBandHeaderViewInfo* viewInfo, bool& done) {
    if (onCustomDrawBandHeader_) onCustomDrawBandHeader_(this, canvas, viewInfo, done);
}

void TcxGridBandedTableView::SetOnBandPosChanged(TcxGridBandEvent value) {
    // A std::function cannot be compared, so each of these setters raises vckProperty on every
    // call, even for the same handler.
    onBandPosChanged_ = std::move(value);
    Changed(vckProperty);
}

void TcxGridBandedTableView::SetOnBandSizeChanged(TcxGridBandEvent value) {
    onBandSizeChanged_ = std::move(value);
    Changed(vckProperty);
}

void TcxGridBandedTableView::SetOnCustomDrawBandHeader(TcxGridBandCustomDrawHeaderEvent value) {
    onCustomDrawBandHeader_ = std::move(value);
    Changed(vckProperty);
}

void InitializeGridBandedTableViewUnit() {
    GetGridRegisteredViews()->AddClass(TcxGridBandedTableView::StaticClass(), "Banded Table");
    RegisterClass(TcxGridBandedColumn::StaticClass());
}

void FinalizeGridBandedTableViewUnit() {
    // Finalizing removes the view class only while the registry still exists.
    if (TcxGridRegisteredViews* views = GetGridRegisteredViews())
        views->RemoveClass(TcxGridBandedTableView::StaticClass());
}

} // namespace zorvy
