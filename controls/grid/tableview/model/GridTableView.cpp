// The table view: its factories, its special option objects, what it tells the layout, the
// events it raises, its stored-layout entries and the registration of the view kind.
#include "controls/grid/tableview/model/GridTableView.h"

#include "controls/datacontroller/DataController.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/table/model/TableControllerLink.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/grid/tableview/model/TableSummaryItems.h"
#include "controls/grid/view/RegisteredViews.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

namespace zorvy {

// Destroying() runs first. Without a controller the early return skips both dropping the editing
// item and clearing the items. With one, the editing item is dropped through the controller link
// before ClearItems removes the columns.
TcxGridTableView::~TcxGridTableView() {
    Destroying();
    if (!GetController()) return;
    GetControllerLink()->DropEditingItem();
    ClearItems();
}

// ---- typed access ----

TcxGridTableOptionsBehavior* TcxGridTableView::GetOptionsBehavior() const {
    // The typed getters use static_cast, so they hold only while each matching factory below
    // returns that class or one derived from it; a subclass that overrides a factory must keep to
    // that.
    return static_cast<TcxGridTableOptionsBehavior*>(TcxCustomGridTableView::GetOptionsBehavior());
}
TcxGridTableOptionsCustomize* TcxGridTableView::GetOptionsCustomize() const {
    return static_cast<TcxGridTableOptionsCustomize*>(TcxCustomGridTableView::GetOptionsCustomize());
}
TcxGridTableOptionsSelection* TcxGridTableView::GetOptionsSelection() const {
    return static_cast<TcxGridTableOptionsSelection*>(TcxCustomGridTableView::GetOptionsSelection());
}
TcxGridTableOptionsView* TcxGridTableView::GetOptionsView() const {
    return static_cast<TcxGridTableOptionsView*>(TcxCustomGridTableView::GetOptionsView());
}
TcxGridTableFiltering* TcxGridTableView::GetFiltering() const {
    return static_cast<TcxGridTableFiltering*>(TcxCustomGridTableView::GetFiltering());
}
TcxGridTableBackgroundBitmaps* TcxGridTableView::GetBackgroundBitmaps() const {
    return static_cast<TcxGridTableBackgroundBitmaps*>(TcxCustomGridTableView::GetBackgroundBitmaps());
}
TcxGridTableViewStyles* TcxGridTableView::GetStyles() const {
    return static_cast<TcxGridTableViewStyles*>(TcxCustomGridTableView::GetStyles());
}
TcxGridViewData* TcxGridTableView::GetViewData() const {
    return static_cast<TcxGridViewData*>(TcxCustomGridTableView::GetViewData());
}

// ---- factories ----

const TMetaClass* TcxGridTableView::GetViewDataClass() const { return TcxGridViewData::StaticClass(); }
const TMetaClass* TcxGridTableView::GetBackgroundBitmapsClass() const {
    return TcxGridTableBackgroundBitmaps::StaticClass();
}
const TMetaClass* TcxGridTableView::GetOptionsBehaviorClass() const { return TcxGridTableOptionsBehavior::StaticClass(); }
const TMetaClass* TcxGridTableView::GetOptionsSelectionClass() const {
    return TcxGridTableOptionsSelection::StaticClass();
}
const TMetaClass* TcxGridTableView::GetOptionsViewClass() const { return TcxGridTableOptionsView::StaticClass(); }
const TMetaClass* TcxGridTableView::GetStylesClass() const { return TcxGridTableViewStyles::StaticClass(); }
// Items are built from this class, which is what lets GetColumn, GetVisibleColumn and CreateColumn
// cast items straight to TcxGridColumn.
const TMetaClass* TcxGridTableView::GetItemClass() const { return TcxGridColumn::StaticClass(); }
const TMetaClass* TcxGridTableView::GetFilteringClass() const { return TcxGridTableFiltering::StaticClass(); }
const TMetaClass* TcxGridTableView::GetOptionsCustomizeClass() const {
    return TcxGridTableOptionsCustomize::StaticClass();
}
// These three factories are new virtual hooks called from CreateOptions, so overriding one changes
// the class of the view's filter row, new-item row or preview object.
const TMetaClass* TcxGridTableView::GetFilterRowOptionsClass() const { return TcxGridFilterRowOptions::StaticClass(); }
const TMetaClass* TcxGridTableView::GetNewItemRowOptionsClass() const {
    return TcxGridNewItemRowOptions::StaticClass();
}
const TMetaClass* TcxGridTableView::GetPreviewClass() const { return TcxGridPreview::StaticClass(); }
const TMetaClass* TcxGridTableView::GetSummaryItemClass() const { return TcxGridTableSummaryItem::StaticClass(); }
const TMetaClass* TcxGridTableView::GetSummaryGroupItemLinkClass() const {
    return TcxGridTableSummaryGroupItemLink::StaticClass();
}

// The base options come first, then the three special objects, each built from its factory with
// this view as owner and held in a unique_ptr the view keeps.
void TcxGridTableView::CreateOptions() {
    TcxCustomGridTableView::CreateOptions();
    filterRow_.reset(CreateInstance<TcxGridFilterRowOptions>(GetFilterRowOptionsClass(), this));
    newItemRow_.reset(CreateInstance<TcxGridNewItemRowOptions>(GetNewItemRowOptionsClass(), this));
    preview_.reset(CreateInstance<TcxGridPreview>(GetPreviewClass(), this));
}

// Teardown mirrors CreateOptions in reverse: preview, new-item row and filter row are freed before
// the base destroys its own options.
void TcxGridTableView::DestroyOptions() {
    preview_.reset();
    newItemRow_.reset();
    filterRow_.reset();
    TcxCustomGridTableView::DestroyOptions();
}

// For another table view the nine handlers are copied before the base assignment and the three
// special objects after it. Each handler setter stores the handler and calls Changed(vckProperty),
// and the object setters Assign into this view's own objects rather than taking the source's. Any
// other view gets only the base copy.
void TcxGridTableView::DoAssign(TcxCustomGridView* source) {
    auto* other = dynamic_cast<TcxGridTableView*>(source);
    if (other) {
        SetOnColumnHeaderClick(other->onColumnHeaderClick_);
        SetOnColumnPosChanged(other->onColumnPosChanged_);
        SetOnColumnSizeChanged(other->onColumnSizeChanged_);
        SetOnCustomDrawColumnHeader(other->onCustomDrawColumnHeader_);
        SetOnCustomDrawFooterCell(other->onCustomDrawFooterCell_);
        SetOnCustomDrawGroupCell(other->onCustomDrawGroupCell_);
        SetOnCustomDrawGroupSummaryCell(other->onCustomDrawGroupSummaryCell_);
        SetOnCustomDrawIndicatorCell(other->onCustomDrawIndicatorCell_);
        SetOnLeftPosChanged(other->onLeftPosChanged_);
    }
    TcxCustomGridTableView::DoAssign(source);
    if (other) {
        SetFilterRow(other->filterRow_.get());
        SetNewItemRow(other->newItemRow_.get());
        SetPreview(other->preview_.get());
    }
}

std::string TcxGridTableView::GetLayoutCustomizationCaption() const { return "Columns customization"; }

// Only five of this view's own settings travel with a layout: data row height, footer, group-by
// box, group footers and group row height. A source that is not a table view stops after the base.
void TcxGridTableView::AssignLayout(TcxCustomGridView* layoutView) {
    TcxCustomGridTableView::AssignLayout(layoutView);
    auto* source = dynamic_cast<TcxGridTableView*>(layoutView);
    if (!source) return;
    TcxGridTableOptionsView* from = source->GetOptionsView();
    TcxGridTableOptionsView* to = GetOptionsView();
    to->SetDataRowHeight(from->GetDataRowHeight());
    to->SetFooter(from->GetFooter());
    to->SetGroupByBox(from->GetGroupByBox());
    to->SetGroupFooters(from->GetGroupFooters());
    to->SetGroupRowHeight(from->GetGroupRowHeight());
}

// ---- columns ----

TcxGridColumn* TcxGridTableView::GetColumn(int index) const { return static_cast<TcxGridColumn*>(GetItem(index)); }

TcxGridColumn* TcxGridTableView::GetVisibleColumn(int index) const {
    return static_cast<TcxGridColumn*>(GetVisibleItem(index));
}

// Unlike the other column getters this one uses dynamic_cast, so a grouped item that is not a
// column comes back null, which ClearGrouping checks.
TcxGridColumn* TcxGridTableView::GetGroupedColumn(int level) const {
    return dynamic_cast<TcxGridColumn*>(GetGroupedItem(level));
}

TcxGridColumn* TcxGridTableView::CreateColumn() { return static_cast<TcxGridColumn*>(CreateItem()); }

// The scope guard closes the update bracket even when a step throws. Levels run from the deepest
// down to 0 (with three grouped columns: 2, 1, 0), so ungrouping one column cannot shift the
// levels still to visit. The data controller's grouping is then cleared as well.
void TcxGridTableView::ClearGrouping() {
    BeginUpdate();
    TScopeGuard endUpdate{[this] { EndUpdate(); }};
    for (int level = GetGroupedColumnCount() - 1; level >= 0; --level)
        if (TcxGridColumn* column = GetGroupedColumn(level)) column->GroupBy(-1, true);
    GetDataController()->ClearGrouping();
}

// Only visible columns count, and the loop stops at the first one that allows merging.
bool TcxGridTableView::HasCellMergingColumns() const {
    for (int i = 0; i < GetVisibleColumnCount(); ++i)
        if (GetVisibleColumn(i)->AllowsCellMerging()) return true;
    return false;
}

// ---- what the layout and the rows ask ----

bool TcxGridTableView::AllowsCellMerging() const {
    return !preview_->IsActive() && GetOptionsView()->GetRowSeparatorWidth() == 0;
}

// There is no horizontal scrolling while an attached grid holds an update lock, nor for a master
// view that has grouping. With no grid at all, only the second test applies.
bool TcxGridTableView::CanScrollHorizontally() const {
    TcxCustomGrid* grid = GetGrid();
    if (grid && grid->IsUpdateLocked()) return false;
    return !(IsMaster() && GetGroupedItemCount() > 0);
}

bool TcxGridTableView::HideExpandButtonsForEmptyDetails() const {
    return !GetOptionsView()->GetExpandButtonsForEmptyDetails();
}

// The result is true only when the base agrees and none of these holds: the
// vertical-lines-without-separators case, an active preview, any grouped item, or the view being a
// master.
bool TcxGridTableView::IsEqualHeightRecords() const {
    const TcxGridTableOptionsView* options = GetOptionsView();
    // Only vertical grid lines and no separators: the last row carries a bottom line.
    const bool lastRowHasBottomLine = options->GetGridLines() == glVertical && options->GetRowSeparatorWidth() == 0;
    return TcxCustomGridTableView::IsEqualHeightRecords() && !lastRowHasBottomLine && !preview_->IsActive() &&
           GetGroupedItemCount() == 0 && !IsMaster();
}

// Heights follow the data when the base says so, or when the preview is active with auto height
// on.
bool TcxGridTableView::IsRecordHeightDependentOnData() const {
    return TcxCustomGridTableView::IsRecordHeightDependentOnData() ||
           (preview_->IsActive() && preview_->GetAutoHeight());
}

// Column auto width, an active preview or master status each make the layout depend on the view's
// size, on top of whatever the base reports.
bool TcxGridTableView::IsLayoutSizeDependent() const {
    return TcxCustomGridTableView::IsLayoutSizeDependent() || GetOptionsView()->GetColumnAutoWidth() ||
           preview_->IsActive() || IsMaster();
}

// This view decides only with cell multi-select on a plain data row; anything else goes to the
// base. In that mode a selected column draws all its cells selected except the focused cell
// itself. An item that is not a column is never drawn selected here.
bool TcxGridTableView::DrawDataCellSelected(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) const {
    auto* row = dynamic_cast<TcxCustomGridRow*>(record);
    if (!GetOptionsSelection()->GetCellMultiSelect() || !row || !row->IsPlainDataRow())
        return TcxCustomGridTableView::DrawDataCellSelected(record, item);
    auto* column = dynamic_cast<TcxGridColumn*>(item);
    if (!column || !column->GetSelected()) return false;
    IcxGridTableControllerLink* controller = GetControllerLink();
    return !(record == controller->GetFocusedRecord() && item == controller->GetFocusedItem());
}

void TcxGridTableView::DetailDataChanged(TcxCustomGridView* detail) {
    TcxCustomGridTableView::DetailDataChanged(detail);
    // A master row may have gained or lost its expand button.
    if (HideExpandButtonsForEmptyDetails()) SizeChanged(false, false);
}

// With copyAll, or without cell multi-select, every visible item is taken in visible order and the
// base is not asked. Otherwise the base list is filtered to selected columns. The loop walks
// backwards so each erase leaves unvisited indexes in place: [A, B, C] with only B selected drops
// C, keeps B, drops A, giving [B].
std::vector<TcxCustomGridTableItem*> TcxGridTableView::GetCopyToClipboardItems(bool copyAll) const {
    std::vector<TcxCustomGridTableItem*> items;
    if (copyAll || !GetOptionsSelection()->GetCellMultiSelect()) {
        for (int i = 0; i < GetVisibleItemCount(); ++i) items.push_back(GetVisibleItem(i));
    } else {
        items = TcxCustomGridTableView::GetCopyToClipboardItems(copyAll);
        for (size_t i = items.size(); i-- > 0;) {
            auto* column = dynamic_cast<TcxGridColumn*>(items[i]);
            if (!column || !column->GetSelected()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // The preview column is appended last, and only when the behaviour option asks for it and the
    // preview is active.
    if (GetOptionsBehavior()->GetCopyPreviewToClipboard() && preview_->IsActive())
        items.push_back(preview_->GetColumn());
    return items;
}

// ---- stored layout ----

bool TcxGridTableView::GetStoredProperties(TStrings* properties) {
    // The four table entries are added before the base adds its own, and the base's result is
    // returned.
    properties->Add("Footer");
    properties->Add("GroupByBox");
    properties->Add("GroupFooters");
    properties->Add("NewItemRow");
    return TcxCustomGridTableView::GetStoredProperties(properties);
}

// Group footers are stored as the int32 ordinal of their mode and the other three as Booleans; any
// other name goes to the base.
void TcxGridTableView::GetStoredPropertyValue(const std::string& name, Variant& value) {
    if (name == "Footer")
        value = Variant(GetOptionsView()->GetFooter());
    else if (name == "GroupByBox")
        value = Variant(GetOptionsView()->GetGroupByBox());
    else if (name == "GroupFooters")
        value = Variant(static_cast<int32_t>(GetOptionsView()->GetGroupFooters()));
    else if (name == "NewItemRow")
        value = Variant(newItemRow_->GetVisible());
    else
        TcxCustomGridTableView::GetStoredPropertyValue(name, value);
}

namespace {

// A stored Boolean is a Boolean or its text.
bool StoredBoolean(const Variant& value) {
    // Only the texts "True", "true" and "1" count as true, so "TRUE" or "yes" read as false.
    // Values that are not text go through AsBoolean.
    if (value.IsString()) {
        const std::string text = value.AsString();
        return text == "True" || text == "true" || text == "1";
    }
    return value.AsBoolean();
}

} // namespace

void TcxGridTableView::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    if (name == "Footer") {
        GetOptionsView()->SetFooter(StoredBoolean(value));
    } else if (name == "GroupByBox") {
        GetOptionsView()->SetGroupByBox(StoredBoolean(value));
    } else if (name == "GroupFooters") {
        // Text maps true to gfVisibleWhenExpanded and false to gfInvisible, so gfAlwaysVisible
        // cannot be set from text.
        if (value.IsString()) {
            GetOptionsView()->SetGroupFooters(StoredBoolean(value) ? gfVisibleWhenExpanded : gfInvisible);
            return;
        }
        // Only the modes there are: a stored number outside them keeps the current mode.
        const int ordinal = value.IsNumeric() ? value.AsInteger() : -1;
        // A value that is not numeric becomes -1, fails this range test and leaves the mode alone.
        if (ordinal >= gfInvisible && ordinal <= gfAlwaysVisible)
            GetOptionsView()->SetGroupFooters(static_cast<TcxGridGroupFootersMode>(ordinal));
    } else if (name == "NewItemRow") {
        newItemRow_->SetVisible(StoredBoolean(value));
    } else {
        TcxCustomGridTableView::SetStoredPropertyValue(name, value);
    }
}

// ---- events ----

void TcxGridTableView::DoColumnHeaderClick(TcxGridColumn* column) {
    // Each event method calls its handler only when one is set, passing this view as sender;
    // otherwise it does nothing.
    if (onColumnHeaderClick_) onColumnHeaderClick_(this, column);
}

void TcxGridTableView::DoColumnPosChanged(TcxGridColumn* column) {
    if (onColumnPosChanged_) onColumnPosChanged_(this, column);
}

void TcxGridTableView::DoColumnSizeChanged(TcxGridColumn* column) {
    if (onColumnSizeChanged_) onColumnSizeChanged_(this, column);
}

// The done flag goes to the handler by reference; with no handler it keeps whatever the caller put
// in it.
void TcxGridTableView::DoCustomDrawColumnHeader(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo, bool& done) {
    if (onCustomDrawColumnHeader_) onCustomDrawColumnHeader_(this, canvas, viewInfo, done);
}

void TcxGridTableView::DoCustomDrawFooterCell(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo, bool& done) {
    if (onCustomDrawFooterCell_) onCustomDrawFooterCell_(this, canvas, viewInfo, done);
}

void TcxGridTableView::DoCustomDrawGroupCell(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo, bool& done) {
    if (onCustomDrawGroupCell_) onCustomDrawGroupCell_(this, canvas, viewInfo, done);
}

void TcxGridTableView::DoCustomDrawGroupSummaryCell(TcxCanvas* canvas, TcxGridGroupRow* row, TcxGridColumn* column,
                                                    TcxDataSummaryItem* summaryItem, TcxCustomGridCellViewInfo* cell,
                                                    bool& done) {
    // The handler type takes a TObject sender, and this view is passed as it.
    if (onCustomDrawGroupSummaryCell_) onCustomDrawGroupSummaryCell_(this, canvas, row, column, summaryItem, cell, done);
}

void TcxGridTableView::DoCustomDrawIndicatorCell(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo, bool& done) {
    if (onCustomDrawIndicatorCell_) onCustomDrawIndicatorCell_(this, canvas, viewInfo, done);
}

void TcxGridTableView::DoLeftPosChanged() {
    if (onLeftPosChanged_) onLeftPosChanged_(this);
}

// ---- registration ----

void InitializeGridTableViewUnit() {
    GetGridRegisteredViews()->AddClass(TcxGridTableView::StaticClass(), "Table");
    RegisterClass(TcxGridColumn::StaticClass());
    RegisterClass(TcxGridTableViewStyleSheet::StaticClass());
}

void FinalizeGridTableViewUnit() {
    // The registry is checked before removal. The column and style sheet class registrations are
    // not undone here.
    if (TcxGridRegisteredViews* views = GetGridRegisteredViews()) views->RemoveClass(TcxGridTableView::StaticClass());
}

} // namespace zorvy
