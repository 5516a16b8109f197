// The table view's option objects: their corrections, couplings, change reports and copying.
#include "controls/grid/tableview/model/TableViewOptions.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/ResourceStrings.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// The default info texts: ShouldStoreInfoText compares the current text with the resolved one, so
// an unchanged default is not stored.
ZORVY_RESOURCESTRING(scxGridFilterRowInfoText, "Click here to define a filter");
ZORVY_RESOURCESTRING(scxGridNewItemRowInfoText, "Click here to add a new row");

namespace {

// Nil when the options belong to a view that is not a table view.
TcxGridTableView* TableViewOfOptions(const TcxCustomGridOptions* options) {
    return dynamic_cast<TcxGridTableView*>(options->GetGridView());
}

} // namespace

// ---- behaviour, filtering, customization ----

void TcxGridTableOptionsBehavior::Assign(TPersistent* source) {
    // The own fields are copied through their setters, each reporting its change, before the base
    // class copies the rest.
    if (auto* other = dynamic_cast<TcxGridTableOptionsBehavior*>(source)) {
        SetColumnHeaderHints(other->columnHeaderHints_);
        SetCopyPreviewToClipboard(other->copyPreviewToClipboard_);
        SetExpandMasterRowOnDblClick(other->expandMasterRowOnDblClick_);
    }
    TcxCustomGridTableOptionsBehavior::Assign(source);
}

// Both properties are read-only (no writer, not stored): values found under these names in a
// stream go to the column popup's drop-down width and maximum item count.
void TcxGridTableFiltering::DefineProperties(TFiler* filer) {
    TcxCustomGridTableFiltering::DefineProperties(filer);
    filer->DefineProperty(
        "ColumnPopupDropDownWidth",
        [this](TReader& r) { GetColumnPopup()->SetDropDownWidth(static_cast<int>(r.ReadInteger())); }, nullptr, false);
    filer->DefineProperty(
        "ColumnPopupMaxDropDownItemCount",
        [this](TReader& r) { GetColumnPopup()->SetMaxDropDownItemCount(static_cast<int>(r.ReadInteger())); }, nullptr,
        false);
}

void TcxGridTableOptionsCustomize::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableOptionsCustomize*>(source)) {
        SetColumnHidingOnGrouping(other->columnHidingOnGrouping_);
        SetColumnHorzSizing(other->columnHorzSizing_);
        SetDataRowSizing(other->dataRowSizing_);
        SetGroupBySorting(other->groupBySorting_);
        SetGroupRowSizing(other->groupRowSizing_);
    }
    TcxCustomGridTableOptionsCustomize::Assign(source);
}

// Any change of the mode clears the view's grouping and sorting. BeginUpdate batches the steps,
// and the guard calls EndUpdate even when a step throws.
void TcxGridTableOptionsCustomize::SetGroupBySorting(bool value) {
    if (groupBySorting_ == value) return;
    groupBySorting_ = value;
    TcxGridTableView* view = TableViewOfOptions(this);
    // Without a table view only the flag changes: nothing is cleared and no change is reported.
    if (!view) return;
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    view->ClearGrouping();
    view->GetDataController()->ClearSorting(false);
    // Reported while the update is still open; the guard ends it on leaving.
    Changed(vckProperty);
}

// ---- selection ----

void TcxGridTableOptionsSelection::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableOptionsSelection*>(source)) SetCellMultiSelect(other->cellMultiSelect_);
    TcxCustomGridTableOptionsSelection::Assign(source);
}

// Cell select is forced on, invert select takes the opposite value and multi select the same one:
// true gives cell on, invert off, multi on; false keeps cell on and gives invert on, multi off.
void TcxGridTableOptionsSelection::SetCellMultiSelect(bool value) {
    if (cellMultiSelect_ == value) return;
    cellMultiSelect_ = value;
    TcxCustomGridTableOptionsSelection::SetCellSelect(true);
    TcxCustomGridTableOptionsSelection::SetInvertSelect(!value);
    TcxCustomGridTableOptionsSelection::SetMultiSelect(value);
    Changed(vckProperty);
}

void TcxGridTableOptionsSelection::SetCellSelect(bool value) {
    // While cell multi-select is on, these three setters silently ignore a value that contradicts
    // it: cell select off, invert select on, multi select off.
    if (cellMultiSelect_ && !value) return;
    TcxCustomGridTableOptionsSelection::SetCellSelect(value);
}

void TcxGridTableOptionsSelection::SetInvertSelect(bool value) {
    if (cellMultiSelect_ && value) return;
    TcxCustomGridTableOptionsSelection::SetInvertSelect(value);
}

void TcxGridTableOptionsSelection::SetMultiSelect(bool value) {
    if (cellMultiSelect_ && !value) return;
    TcxCustomGridTableOptionsSelection::SetMultiSelect(value);
}

// While cell multi-select is on, invert and multi select follow from it and are left out of the
// stream.
bool TcxGridTableOptionsSelection::ShouldStoreInvertSelect() const {
    return !cellMultiSelect_ && TcxCustomGridTableOptionsSelection::ShouldStoreInvertSelect();
}

bool TcxGridTableOptionsSelection::ShouldStoreMultiSelect() const {
    return !cellMultiSelect_ && TcxCustomGridTableOptionsSelection::ShouldStoreMultiSelect();
}

// ---- the filter row and the new-item row ----

void TcxGridSpecialRowOptions::Assign(TPersistent* source) {
    // Unlike the other option classes, the base copies first here, and a source of another class
    // returns right after it.
    TcxCustomGridOptions::Assign(source);
    auto* other = dynamic_cast<TcxGridSpecialRowOptions*>(source);
    if (!other) return;
    SetInfoText(other->infoText_);
    SetSeparatorColor(other->separatorColor_);
    SetSeparatorWidth(other->separatorWidth_);
    SetVisible(other->visible_);
}

void TcxGridSpecialRowOptions::SetInfoText(const std::string& value) {
    if (infoText_ == value) return;
    infoText_ = value;
    Changed(vckLayout);
}

bool TcxGridSpecialRowOptions::ShouldStoreInfoText() const { return infoText_ != GetDefaultInfoText(); }

void TcxGridSpecialRowOptions::SetSeparatorColor(TColor value) {
    if (separatorColor_ == value) return;
    separatorColor_ = value;
    Changed(vckLayout);
}

// The look-and-feel painter's header colour, or clBtnFace when there is no painter.
TColor TcxGridSpecialRowOptions::GetDefaultSeparatorColor() const {
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    return painter ? painter->DefaultHeaderColor() : clBtnFace;
}

TColor TcxGridSpecialRowOptions::GetEffectiveSeparatorColor() const {
    // clDefault in the field means the colour comes from the look and feel.
    return separatorColor_ == clDefault ? GetDefaultSeparatorColor() : separatorColor_;
}

void TcxGridSpecialRowOptions::SetSeparatorWidth(int value) {
    // Widths below 2 become 2, so setting 0 or 1 while the width is already 2 counts as no change.
    if (value < 2) value = 2;
    if (separatorWidth_ == value) return;
    separatorWidth_ = value;
    Changed(vckSize);
}

// What a visibility change does is decided by each kind of special row in VisibleChanged.
void TcxGridSpecialRowOptions::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    VisibleChanged();
}

TcxGridFilterRowOptions::TcxGridFilterRowOptions(TcxCustomGridView* gridView) : TcxGridSpecialRowOptions(gridView) {
    Init();
}

std::string TcxGridFilterRowOptions::GetDefaultInfoText() const {
    return ResolveResourceString(scxGridFilterRowInfoText);
}

void TcxGridFilterRowOptions::Assign(TPersistent* source) {
    TcxGridSpecialRowOptions::Assign(source);
    if (auto* other = dynamic_cast<TcxGridFilterRowOptions*>(source)) SetApplyChanges(other->applyChanges_);
}

void TcxGridFilterRowOptions::SetApplyChanges(TcxGridFilterRowApplyChangesMode value) {
    if (applyChanges_ == value) return;
    applyChanges_ = value;
    Changed(vckProperty);
}

void TcxGridFilterRowOptions::VisibleChanged() {
    // The view data makes or frees the filter row before the size change is reported. Unlike the
    // new-item row, the change is reported even without a table view.
    if (TcxGridTableView* view = TableViewOfOptions(this)) view->GetViewData()->CheckFilterRow();
    Changed(vckSize);
}

TcxGridNewItemRowOptions::TcxGridNewItemRowOptions(TcxCustomGridView* gridView) : TcxGridSpecialRowOptions(gridView) {
    Init();
}

std::string TcxGridNewItemRowOptions::GetDefaultInfoText() const {
    return ResolveResourceString(scxGridNewItemRowInfoText);
}

void TcxGridNewItemRowOptions::VisibleChanged() {
    TcxGridTableView* view = TableViewOfOptions(this);
    if (!view) return;
    // The view data gets to check the new-item record first.
    view->GetViewData()->CheckNewItemRecord();
    // New records are then entered in the new-item row's record rather than appended.
    view->GetDataController()->SetUseNewItemRowForEditing(GetVisible());
    view->Changed(vckSize);
}

// ---- view ----

TcxGridTableView* TcxGridTableOptionsView::GetGridTableView() const { return TableViewOfOptions(this); }

// The source's effective expand-buttons flag is copied, not its raw field. prevGroupFooters_ is
// copied after SetGroupFooters, because that setter overwrites it with this object's previous
// mode.
void TcxGridTableOptionsView::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableOptionsView*>(source)) {
        SetColumnAutoWidth(other->columnAutoWidth_);
        SetDataRowHeight(other->dataRowHeight_);
        SetExpandButtonsForEmptyDetails(other->GetExpandButtonsForEmptyDetails());
        SetFooter(other->footer_);
        SetFooterAutoHeight(other->footerAutoHeight_);
        SetFooterMultiSummaries(other->footerMultiSummaries_);
        SetGridLineColor(other->gridLineColor_);
        SetGridLines(other->gridLines_);
        SetGroupByBox(other->groupByBox_);
        SetGroupFooterMultiSummaries(other->groupFooterMultiSummaries_);
        SetGroupFooters(other->groupFooters_);
        SetGroupRowHeight(other->groupRowHeight_);
        SetGroupRowStyle(other->groupRowStyle_);
        SetGroupSummaryLayout(other->groupSummaryLayout_);
        SetHeader(other->header_);
        SetHeaderHeight(other->headerHeight_);
        SetIndicator(other->indicator_);
        SetIndicatorWidth(other->indicatorWidth_);
        prevGroupFooters_ = other->prevGroupFooters_;
        SetRowSeparatorColor(other->rowSeparatorColor_);
        SetRowSeparatorWidth(other->rowSeparatorWidth_);
    }
    TcxCustomGridTableOptionsView::Assign(source);
}

// Old flat property names are read into the view's new-item row options; nothing is written under
// them. They are defined only when the view is a table view.
void TcxGridTableOptionsView::DefineProperties(TFiler* filer) {
    TcxCustomGridTableOptionsView::DefineProperties(filer);
    TcxGridTableView* view = GetGridTableView();
    if (!view) return;
    auto readOnly = [filer](const std::string& name, TReaderProc read) { filer->DefineProperty(name, read, nullptr, false); };
    readOnly("NewItemRow", [view](TReader& r) { view->GetNewItemRow()->SetVisible(r.ReadBoolean()); });
    readOnly("NewItemRowInfoText", [view](TReader& r) { view->GetNewItemRow()->SetInfoText(r.ReadString()); });
    readOnly("NewItemRowSeparatorColor", [view](TReader& r) {
        // The colour may be streamed as an 8-, 16- or 32-bit integer or as a colour identifier.
        const TValueType type = r.NextValue();
        if (type == TValueType::vaInt8 || type == TValueType::vaInt16 || type == TValueType::vaInt32) {
            view->GetNewItemRow()->SetSeparatorColor(static_cast<TColor>(r.ReadInteger()));
            return;
        }
        // An identifier no colour has leaves the colour as it is.
        if (std::optional<TColor> colour = IdentToColor(r.ReadString()))
            view->GetNewItemRow()->SetSeparatorColor(*colour);
    });
    readOnly("NewItemRowSeparatorWidth",
             [view](TReader& r) { view->GetNewItemRow()->SetSeparatorWidth(static_cast<int>(r.ReadInteger())); });
}

// Negative heights become 0, and 0 stays 0. A positive height is raised to at least the view's
// default data row height, so 5 against a default of 19 becomes 19.
void TcxGridTableOptionsView::CheckDataRowHeight(int& value) const {
    if (value < 0) value = 0;
    if (value == 0) return;
    if (TcxGridTableView* view = GetGridTableView()) value = std::max(value, view->CalculateDefaultDataRowHeight());
}

// The same rule, with the minimum taken from CalculateGroupRowHeight(true).
void TcxGridTableOptionsView::CheckGroupRowHeight(int& value) const {
    if (value < 0) value = 0;
    if (value == 0) return;
    if (TcxGridTableView* view = GetGridTableView()) value = std::max(value, view->CalculateGroupRowHeight(true));
}

void TcxGridTableOptionsView::SetDataRowHeight(int value) {
    CheckDataRowHeight(value);
    Store(dataRowHeight_, value, vckSize);
}

void TcxGridTableOptionsView::SetGroupRowHeight(int value) {
    CheckGroupRowHeight(value);
    Store(groupRowHeight_, value, vckSize);
}

// The mode being replaced is remembered in prevGroupFooters_ before the new one is set.
void TcxGridTableOptionsView::SetGroupFooters(TcxGridGroupFootersMode value) {
    if (groupFooters_ == value) return;
    prevGroupFooters_ = groupFooters_;
    groupFooters_ = value;
    Changed(vckSize);
}

bool TcxGridTableOptionsView::GetExpandButtonsForEmptyDetails() const {
    // True only when the flag is set and the view either has no level or its level's options show
    // tabs for empty details.
    if (!expandButtonsForEmptyDetails_) return false;
    TcxCustomGridView* view = GetGridView();
    TcxGridLevel* level = view ? view->GetLevel() : nullptr;
    return !level || level->GetOptions()->GetTabsForEmptyDetails();
}

// An explicit colour wins; clDefault takes the painter's grid line colour, or clBtnShadow without
// a painter.
TColor TcxGridTableOptionsView::GetEffectiveGridLineColor() const {
    if (gridLineColor_ != clDefault) return gridLineColor_;
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    return painter ? painter->DefaultGridLineColor() : clBtnShadow;
}

TColor TcxGridTableOptionsView::GetEffectiveRowSeparatorColor() const {
    if (rowSeparatorColor_ != clDefault) return rowSeparatorColor_;
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    return painter ? painter->DefaultRowSeparatorColor() : clBtnShadow;
}

// ---- preview ----

void TcxGridPreview::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridPreview*>(source)) {
        SetAutoHeight(other->autoHeight_);
        // The column is matched by ID among this view's items, since the source's column belongs
        // to its own view. No match, or no source column, clears the column; without a table view
        // the column is kept.
        TcxGridTableView* view = TableViewOfOptions(this);
        if (view) {
            TcxGridColumn* column = nullptr;
            if (other->column_)
                column = dynamic_cast<TcxGridColumn*>(view->FindItemByID(other->column_->GetID()));
            SetColumn(column);
        }
        SetLeftIndent(other->leftIndent_);
        SetMaxLineCount(other->maxLineCount_);
        SetPlace(other->place_);
        SetRightIndent(other->rightIndent_);
        SetVisible(other->visible_);
    }
    TcxCustomGridOptions::Assign(source);
}

void TcxGridPreview::Notification(TComponent* component, TOperation operation) {
    // Drops the pointer when its column is removed, so column_ doesn't refer to a freed component.
    if (operation == opRemove && component == column_) column_ = nullptr;
}

void TcxGridPreview::SetColumn(TcxGridColumn* value) {
    TcxGridTableView* view = TableViewOfOptions(this);
    // A column of another view is treated as nil.
    if (value && value->GetGridView() != view) value = nullptr;
    if (value == column_) return;
    view->BeginUpdate();
    TScopeGuard endUpdate{[view] { view->EndUpdate(); }};
    TcxGridColumn* previous = column_;
    column_ = value;
    // The replaced column is reported with its own visibility again. The new column is reported as
    // not visible, and both refresh their properties inside one update.
    if (previous) {
        view->ItemVisibilityChanged(previous, previous->GetVisible());
        previous->PropertiesChanged();
    }
    if (value) {
        view->ItemVisibilityChanged(value, false);
        value->PropertiesChanged();
    }
}

void TcxGridPreview::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    Changed(vckSize);
}

// ---- background bitmaps ----

int TcxGridTableBackgroundBitmaps::GetBitmapStyleIndex(int index) const {
    static constexpr int kStyleOfBitmap[] = {vsFooter, vsHeader, vsGroup, vsGroupByBox, vsIndicator, vsPreview};
    // Indexes 3 to 8 map in order to footer, header, group, group-by box, indicator and preview
    // styles, so index 5 gives vsGroup; other indexes go to the base class.
    if (index >= 3 && index <= 8) return kStyleOfBitmap[index - 3];
    return TcxCustomGridTableBackgroundBitmaps::GetBitmapStyleIndex(index);
}

void TcxGridTableBackgroundBitmaps::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridTableBackgroundBitmaps*>(source))
        for (int index = 3; index <= 8; ++index) SetValue(index, other->GetValue(index));
    TcxCustomGridTableBackgroundBitmaps::Assign(source);
}

} // namespace zorvy
