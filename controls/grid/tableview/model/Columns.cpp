// The table view's column: its options, its summary shortcut, alignments, glyph, grouping, cell
// merging, filter-row editing and its part of the stored layout.
#include "controls/grid/tableview/model/Columns.h"

#include "controls/datacontroller/DataController.h"
#include "controls/editors/filter/FilterEditHelpers.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/TableControllerLink.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/tableview/model/Rows.h"
#include "platform/classlib/Bitmap.h"
#include "platform/rtl/StringList.h"

namespace zorvy {

// ---- options ----

void TcxGridColumnOptions::Assign(TPersistent* source) {
    // Each flag goes through its setter, so a flag that changes fires its own change kind: size
    // for group footers, layout for the other two. Equal flags fire nothing. The base Assign then
    // copies the options every item has.
    if (auto* other = dynamic_cast<TcxGridColumnOptions*>(source)) {
        SetCellMerging(other->cellMerging_);
        SetGroupFooters(other->groupFooters_);
        SetHorzSizing(other->horzSizing_);
    }
    TcxCustomGridTableItemOptions::Assign(source);
}

// ---- summary ----

TcxDataSummaryItems* TcxGridColumnSummary::ItemsOf(int index) const {
    // Index 0 maps to the footer summary items. Any other index maps to the default group items,
    // so 1 and 2 share one collection and differ only by the position PositionOf gives them.
    // Without a data controller the result is nullptr: the getters then answer skNone, an empty
    // string or false, and the setters do nothing.
    TcxCustomDataController* dataController = GetItem()->GetDataController();
    if (!dataController) return nullptr;
    TcxDataSummary& summary = dataController->GetSummary();
    if (index == 0) return &summary.FooterSummaryItems();
    return &summary.DefaultGroupSummaryItems();
}

TcxSummaryKind TcxGridColumnSummary::GetKind(int index) const {
    TcxDataSummaryItems* items = ItemsOf(index);
    // Summary items are found by the column's index among the view's items plus the position. For
    // example, GetGroupKind is GetKind(2), which asks the default group items for this index at
    // spGroup.
    return items ? items->KindForItem(GetItem()->GetIndex(), PositionOf(index)) : skNone;
}

void TcxGridColumnSummary::SetKind(int index, TcxSummaryKind value) {
    if (TcxDataSummaryItems* items = ItemsOf(index)) items->SetKindForItem(GetItem()->GetIndex(), PositionOf(index), value);
}

std::string TcxGridColumnSummary::GetFormat(int index) const {
    TcxDataSummaryItems* items = ItemsOf(index);
    return items ? items->FormatForItem(GetItem()->GetIndex(), PositionOf(index)) : std::string();
}

void TcxGridColumnSummary::SetFormat(int index, const std::string& value) {
    if (TcxDataSummaryItems* items = ItemsOf(index))
        items->SetFormatForItem(GetItem()->GetIndex(), PositionOf(index), value);
}

bool TcxGridColumnSummary::GetSortByGroupFooterSummary() const {
    // Both sorting flags live in the default group items; only the position (spFooter here,
    // spGroup below) tells them apart.
    TcxDataSummaryItems* items = ItemsOf(1);
    return items && items->GetSortedForItem(GetItem()->GetIndex(), spFooter);
}

void TcxGridColumnSummary::SetSortByGroupFooterSummary(bool value) {
    if (TcxDataSummaryItems* items = ItemsOf(1)) items->SetSortedForItem(GetItem()->GetIndex(), spFooter, value);
}

bool TcxGridColumnSummary::GetSortByGroupSummary() const {
    TcxDataSummaryItems* items = ItemsOf(2);
    return items && items->GetSortedForItem(GetItem()->GetIndex(), spGroup);
}

void TcxGridColumnSummary::SetSortByGroupSummary(bool value) {
    if (TcxDataSummaryItems* items = ItemsOf(2)) items->SetSortedForItem(GetItem()->GetIndex(), spGroup, value);
}

void TcxGridColumnSummary::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridColumnSummary*>(source)) {
        // All three summary slots (footer, group footer, group row) are copied. Values are read
        // from the source's data controller and written into this column's controller through the
        // same setters.
        for (int index = 0; index <= 2; ++index) {
            SetKind(index, other->GetKind(index));
            SetFormat(index, other->GetFormat(index));
        }
        SetSortByGroupFooterSummary(other->GetSortByGroupFooterSummary());
        SetSortByGroupSummary(other->GetSortByGroupSummary());
    }
    TcxCustomGridTableItemCustomOptions::Assign(source);
}

// ---- column ----

TcxGridColumn::TcxGridColumn(TComponent* owner) : TcxCustomGridTableItem(owner) {
    // Options come first, and the styles come last. During construction the virtual
    // GetSummaryClass call resolves to this class's own version, so a TcxGridColumnSummary is made
    // here.
    RecreateOptions();
    headerGlyph_ = std::make_unique<TBitmap>();
    // The glyph is owned by the column, so the captured this outlives every call of this handler.
    // Any change to the bitmap's image relays out the view.
    headerGlyph_->OnChange = [this](TObject*) { Changed(vckLayout); };
    summary_.reset(CreateInstance<TcxGridColumnSummary>(GetSummaryClass(), this));
    RecreateStyles();
}

TcxGridColumn::~TcxGridColumn() {
    selected_ = false;
    // Only the link goes: the view is told nothing about a column on its way out.
    if (IsPreview()) GetGridView()->GetPreview()->Notification(this, opRemove);
}

TcxGridColumnStyles* TcxGridColumn::GetStyles() const {
    return static_cast<TcxGridColumnStyles*>(TcxCustomGridTableItem::GetStyles());
}

const TMetaClass* TcxGridColumn::GetStylesClass() const { return TcxGridColumnStyles::StaticClass(); }

TcxGridTableView* TcxGridColumn::GetGridView() const {
    return static_cast<TcxGridTableView*>(TcxCustomGridTableItem::GetGridView());
}

void TcxGridColumn::Assign(TPersistent* source) {
    // The glyph and the summary are copied into objects this column already owns rather than
    // shared. The glyph copy fires the bitmap's OnChange and so a layout change. The event
    // handlers are copied as function objects, and the base Assign runs last.
    if (auto* other = dynamic_cast<TcxGridColumn*>(source)) {
        SetFooterAlignmentHorz(other->GetFooterAlignmentHorz());
        SetGroupSummaryAlignment(other->GetGroupSummaryAlignment());
        SetHeaderGlyph(other->headerGlyph_.get());
        SetHeaderGlyphAlignmentHorz(other->headerGlyphAlignmentHorz_);
        SetHeaderGlyphAlignmentVert(other->headerGlyphAlignmentVert_);
        SetSummary(other->summary_.get());
        OnCompareRowValuesForCellMerging = other->OnCompareRowValuesForCellMerging;
        OnCompareValuesForCellMerging = other->OnCompareValuesForCellMerging;
        OnCustomDrawFooterCell = other->OnCustomDrawFooterCell;
        OnCustomDrawGroupSummaryCell = other->OnCustomDrawGroupSummaryCell;
        OnCustomDrawHeader = other->OnCustomDrawHeader;
        OnHeaderClick = other->OnHeaderClick;
    }
    TcxCustomGridTableItem::Assign(source);
}

// ---- alignments and glyph ----

TAlignment TcxGridColumn::ProposedAlignment() const {
    // The default values provider is asked with the column's current editor properties. Without a
    // data binding or a provider, the proposed alignment is taLeftJustify.
    IcxEditDefaultValuesProvider* provider =
        GetDataBinding() ? GetDataBinding()->GetDefaultValuesProvider(GetPropertiesValue()) : nullptr;
    return provider ? provider->GetDefaultAlignment() : taLeftJustify;
}

TAlignment TcxGridColumn::GetFooterAlignmentHorz() const {
    return footerAlignmentAssigned_ ? footerAlignment_ : ProposedAlignment();
}

void TcxGridColumn::SetFooterAlignmentHorz(TAlignment value) {
    // Outside loading, setting the value already in effect changes nothing, so the column keeps
    // following the proposed alignment. For example, if the provider proposes taRightJustify and
    // taRightJustify is set, nothing is stored. While loading, the value is always stored and
    // marked assigned, so a loaded alignment stays explicit.
    if (value == GetFooterAlignmentHorz() && !IsLoading()) return;
    footerAlignment_ = value;
    footerAlignmentAssigned_ = true;
    Changed(vckLayout);
}

TAlignment TcxGridColumn::GetGroupSummaryAlignment() const {
    return groupSummaryAlignmentAssigned_ ? groupSummaryAlignment_ : ProposedAlignment();
}

void TcxGridColumn::SetGroupSummaryAlignment(TAlignment value) {
    // Same rule as the footer alignment: an equal value is ignored unless loading, and a stored
    // value stays assigned from then on.
    if (value == GetGroupSummaryAlignment() && !IsLoading()) return;
    groupSummaryAlignment_ = value;
    groupSummaryAlignmentAssigned_ = true;
    Changed(vckLayout);
}

// The bitmap's contents are copied, and the column keeps its own bitmap object.
void TcxGridColumn::SetHeaderGlyph(TBitmap* value) { headerGlyph_->Assign(value); }

void TcxGridColumn::SetHeaderGlyphAlignmentHorz(TAlignment value) {
    if (headerGlyphAlignmentHorz_ == value) return;
    headerGlyphAlignmentHorz_ = value;
    Changed(vckLayout);
}

void TcxGridColumn::SetHeaderGlyphAlignmentVert(TcxAlignmentVert value) {
    if (headerGlyphAlignmentVert_ == value) return;
    headerGlyphAlignmentVert_ = value;
    Changed(vckLayout);
}

// ---- state ----

bool TcxGridColumn::IsPreview() const {
    // False when the column has no view, the view has no preview, or the preview shows another
    // column.
    TcxGridTableView* view = GetGridView();
    return view && view->GetPreview() && view->GetPreview()->GetColumn() == this;
}

void TcxGridColumn::SetIsPreview(bool value) {
    TcxGridTableView* view = GetGridView();
    if (!view) return;
    // Clearing only takes effect when this column is the preview's column, so clearing never
    // unhooks a different preview column.
    if (value)
        view->GetPreview()->SetColumn(this);
    else if (IsPreview())
        view->GetPreview()->SetColumn(nullptr);
}

// The preview column's values appear in the preview area, so it counts as hidden among the
// ordinary columns and in customization.
bool TcxGridColumn::GetActuallyVisible() const { return TcxCustomGridTableItem::GetActuallyVisible() && !IsPreview(); }

bool TcxGridColumn::GetVisibleForCustomizationValue() const { return GetVisibleForCustomization() && !IsPreview(); }

bool TcxGridColumn::AllowsCellMerging() const {
    // Both the column's own option and the view must allow merging.
    return GetOptions()->GetCellMerging() && GetGridView() && GetGridView()->AllowsCellMerging();
}

bool TcxGridColumn::HidesOnGrouping() const {
    return GetGridView() && GetGridView()->GetOptionsCustomize()->GetColumnHidingOnGrouping();
}

bool TcxGridColumn::CanApplyBestFit() const {
    return TcxCustomGridTableItem::CanApplyBestFit() && GetGridView() &&
           GetGridView()->GetOptionsCustomize()->GetColumnHorzSizing();
}

// In the filter row a cell can take focus only when the column is shown and can be filtered; the
// base rules for data records are not asked.
bool TcxGridColumn::CanFocus(TcxCustomGridRecord* record) const {
    auto* row = dynamic_cast<TcxCustomGridRow*>(record);
    if (row && row->IsFilterRow()) return GetActuallyVisible() && CanFilter(false);
    return TcxCustomGridTableItem::CanFocus(record);
}

bool TcxGridColumn::CanEditFocusedCell() const {
    TcxGridTableView* view = GetGridView();
    // When the filter row holds focus, editing follows the filter-row focus rule. Otherwise merged
    // cells are never edited, because one merged cell stands for several rows.
    auto* row = view ? dynamic_cast<TcxCustomGridRow*>(view->GetControllerLink()->GetFocusedRecord()) : nullptr;
    if (row && row->IsFilterRow()) return CanFocus(row);
    return TcxCustomGridTableItem::CanEditFocusedCell() && !AllowsCellMerging();
}

bool TcxGridColumn::GroupBy(int groupIndex, bool mayShow) {
    if (!CanGroup()) return false;
    // Taken before the group index is set. Then a column that is ungrouped (groupIndex -1) is
    // shown again only when it was visible before grouping and mayShow allows it.
    const bool wasVisibleBeforeGrouping = GetWasVisibleBeforeGrouping();
    SetGroupIndex(groupIndex);
    if (groupIndex == -1) {
        if (mayShow && wasVisibleBeforeGrouping) SetVisible(true);
    } else if (HidesOnGrouping() && CanHide()) {
        SetVisible(false);
    }
    return true;
}

bool TcxGridColumn::CompareValuesForCellMerging(TcxGridDataRow* row1, TcxCustomEditProperties* properties1,
                                                const Variant& value1, TcxGridDataRow* row2,
                                                TcxCustomEditProperties* properties2, const Variant& value2) {
    // The default is "not equal" unless one editor properties object formats both values to the
    // same display text. The handlers may change the answer, and the row handler runs last, so its
    // answer wins.
    bool equal = false;
    if (properties1 && properties1 == properties2) {
        std::string text1, text2;
        properties1->FormatDisplayText(value1, text1, false);
        properties1->FormatDisplayText(value2, text2, false);
        equal = text1 == text2;
    }
    if (OnCompareValuesForCellMerging)
        OnCompareValuesForCellMerging(this, properties1, value1, properties2, value2, equal);
    if (OnCompareRowValuesForCellMerging)
        OnCompareRowValuesForCellMerging(this, row1, properties1, value1, row2, properties2, value2, equal);
    return equal;
}

// ---- filter-row editing ----

bool TcxGridColumn::SupportsLikeFiltering() const {
    // The filter helper registered for the editor's class reports which operators it allows for
    // the column's value type. Like filtering is supported when the fcoLike bit is among them; it
    // is not supported without properties or a helper.
    TcxCustomEditProperties* properties = GetPropertiesValue();
    if (!properties) return false;
    TcxFilterEditHelperClass helperClass = GetFilterEditHelperRegistry()->LookupHelperClass(properties->ClassType());
    const TcxCustomFilterEditHelper* helper = helperClass ? FilterEditHelper(helperClass) : nullptr;
    if (!helper) return false;
    const TcxValueTypeClass valueType = GetDataBinding() ? GetDataBinding()->GetValueTypeClass() : nullptr;
    return (helper->GetAllowedOperators(properties, valueType, false) & FilterOperatorBit(fcoLike)) != 0;
}

namespace {

// The wildcard is handled only when filter-row changes apply at once and the editor supports like
// filtering.
bool AppliesWildcard(const TcxGridColumn* column) {
    return column->GetGridView()->GetFilterRow()->GetApplyChanges() == fracImmediately &&
           column->SupportsLikeFiltering();
}

} // namespace

Variant TcxGridColumn::GetFilterRowEditValue() const {
    TcxGridFilterRow* filterRow = GetGridView()->GetViewData()->GetFilterRow();
    if (!filterRow) return Variant();
    Variant value = filterRow->GetValue(GetIndex());
    // One trailing wildcard is removed from a string value. With '%' as the wildcard, a stored
    // "abc%" is shown as "abc"; a stored "abc" and an empty string are returned as they are.
    if (value.IsString() && AppliesWildcard(this)) {
        const char wildcard = GetDataController()->GetFilter().GetPercentWildcard();
        std::string text = value.AsString();
        if (!text.empty() && text.back() == wildcard) {
            text.pop_back();
            value = Variant(text);
        }
    }
    return value;
}

void TcxGridColumn::SetFilterRowEditValue(const Variant& value) {
    TcxGridFilterRow* filterRow = GetGridView()->GetViewData()->GetFilterRow();
    if (!filterRow) return;
    Variant stored = value;
    // The reverse of reading: "abc" is stored as "abc%", "abc%" stays as it is, and an empty
    // string is stored empty. Non-string values pass through unchanged.
    if (value.IsString() && AppliesWildcard(this)) {
        const char wildcard = GetDataController()->GetFilter().GetPercentWildcard();
        std::string text = value.AsString();
        if (!text.empty() && text.back() != wildcard) stored = Variant(text + wildcard);
    }
    filterRow->SetValue(GetIndex(), stored);
    // Each write adds the filter as it now stands to the filtering's list of recent filters.
    GetGridView()->GetFiltering()->AddFilterToMRUItems();
}

// ---- stored layout ----

bool TcxGridColumn::GetStoredProperties(TStrings* properties) {
    // This column's names are added before the base item adds its own. The result is whatever the
    // base returns.
    properties->Add("GroupIndex");
    properties->Add("Width");
    return TcxCustomGridTableItem::GetStoredProperties(properties);
}

void TcxGridColumn::GetStoredPropertyValue(const std::string& name, Variant& value) {
    // Both values are written as 32-bit integers, and any other name goes to the base item.
    if (name == "GroupIndex")
        value = Variant(static_cast<int32_t>(GetGroupIndex()));
    else if (name == "Width")
        value = Variant(static_cast<int32_t>(GetWidth()));
    else
        TcxCustomGridTableItem::GetStoredPropertyValue(name, value);
}

void TcxGridColumn::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    // The values read back with AsInteger go through the normal setters, so grouping and width
    // apply their usual side effects.
    if (name == "GroupIndex")
        SetGroupIndex(value.AsInteger());
    else if (name == "Width")
        SetWidth(value.AsInteger());
    else
        TcxCustomGridTableItem::SetStoredPropertyValue(name, value);
}

// ---- events ----

void TcxGridColumn::DoCustomDrawFooterCell(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo, bool& done) {
    // The handler receives the view, not the column, as its sender.
    if (OnCustomDrawFooterCell) OnCustomDrawFooterCell(GetGridView(), canvas, viewInfo, done);
}

void TcxGridColumn::DoCustomDrawHeader(TcxCanvas* canvas, TcxCustomGridCellViewInfo* viewInfo, bool& done) {
    if (OnCustomDrawHeader) OnCustomDrawHeader(GetGridView(), canvas, viewInfo, done);
}

void TcxGridColumn::DoCustomDrawGroupSummaryCell(TcxCanvas* canvas, TcxGridGroupRow* row,
                                                 TcxDataSummaryItem* summaryItem, TcxCustomGridCellViewInfo* cell,
                                                 bool& done) {
    // The column is passed both as sender and as the column whose summary cell is drawn.
    if (OnCustomDrawGroupSummaryCell) OnCustomDrawGroupSummaryCell(this, canvas, row, this, summaryItem, cell, done);
}

void TcxGridColumn::DoHeaderClick() {
    // The column's own handler runs first, then the view is told, when the column has one.
    if (OnHeaderClick) OnHeaderClick(this);
    if (GetGridView()) GetGridView()->DoColumnHeaderClick(this);
}

} // namespace zorvy
