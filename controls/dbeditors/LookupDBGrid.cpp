/*
 * Binds the lookup grid to a dataset by building it with a DB column collection and a DB data
 * controller. Each column's field name is stored in the controller's item at the column's own
 * index, not in the column. Columns read their field, caption, default editor and width through
 * that item, so a column whose index has no item yet has no field and ignores a new field name.
 * DataChanged pushes each column's data source and field to its defaults provider before the base
 * grid reacts. In grid mode over an active, sequenced dataset, scrolling works in record numbers
 * instead of grid rows.
 */
#include "controls/dbeditors/LookupDBGrid.h"

#include "controls/datacontroller/db/DBFieldFunctions.h"
#include "controls/dbeditors/DBRegisteredRepositoryItems.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace zorvy {

// ---- TcxLookupGridDBDataController ----

TcxLookupGridDBDataController::TcxLookupGridDBDataController(TcxCustomLookupGrid* grid)
    : TcxDBDataController(grid), grid_(grid) {
    GetDataModeController().SetSyncMode(false);
    GetDataModeController().SetSyncInsert(false);
}

// Items and columns share indexes; an index outside the column range falls back to the base
// controller's item.
TObject* TcxLookupGridDBDataController::GetItem(int itemIndex) const {
    TcxLookupGridColumns* columns = grid_->GetColumns();
    if (columns && itemIndex >= 0 && itemIndex < columns->GetCount()) return columns->GetColumn(itemIndex);
    return TcxDBDataController::GetItem(itemIndex);
}

// ---- TcxLookupDBGridDefaultValuesProvider ----

bool TcxLookupDBGridDefaultValuesProvider::HasDisplayFormat(bool) {
    auto* column = dynamic_cast<TcxLookupGridColumn*>(GetOwner());
    TcxCustomLookupGrid* grid = column ? column->GetGrid() : nullptr;
    // A column whose index has no controller item yet has no stored text to report.
    if (!grid || column->GetIndex() >= grid->GetDataController()->GetItemCount()) return false;
    return grid->GetDataController()->GetItemTextStored(column->GetIndex());
}

// ---- TcxLookupDBGridColumn ----

TcxDBDataController* TcxLookupDBGridColumn::Controller() const {
    TcxCustomLookupGrid* grid = GetGrid();
    // The static cast relies on the grid having been built with a DB data controller, as
    // TcxCustomLookupDBGrid's constructor does.
    return grid ? static_cast<TcxDBDataController*>(grid->GetDataController()) : nullptr;
}

void TcxLookupDBGridColumn::Assign(TPersistent* source) {
    // The field name is copied first, so the inherited settings are applied to a column already
    // bound to its field.
    if (auto* other = dynamic_cast<TcxLookupDBGridColumn*>(source)) SetFieldName(other->GetFieldName());
    TcxLookupGridColumn::Assign(source);
}

std::string TcxLookupDBGridColumn::GetFieldName() const {
    TcxDBDataController* controller = Controller();
    return controller && GetIndex() < controller->GetItemCount() ? controller->GetItemFieldName(GetIndex())
                                                                   : std::string();
}

void TcxLookupDBGridColumn::SetFieldName(const std::string& name) {
    TcxDBDataController* controller = Controller();
    // A name set before the controller has an item at this index is dropped, not kept for later.
    if (!controller || GetIndex() >= controller->GetItemCount()) return;
    controller->SetItemFieldName(GetIndex(), name);
    Changed(false);
}

TField* TcxLookupDBGridColumn::GetField() const {
    TcxDBDataController* controller = Controller();
    return controller && GetIndex() < controller->GetItemCount() ? controller->GetItemDataSetField(GetIndex())
                                                                   : nullptr;
}

void TcxLookupDBGridColumn::SyncProviderField() {
    auto* provider = dynamic_cast<TcxCustomDBEditDefaultValuesProvider*>(GetDefaultValuesProvider());
    if (!provider) return;
    TcxDBDataController* controller = Controller();
    provider->SetDataSource(controller ? controller->GetDataSource() : nullptr);
    provider->SetField(GetField());
}

const TMetaClass* TcxLookupDBGridColumn::GetDefaultValuesProviderClass() const {
    return TcxLookupDBGridDefaultValuesProvider::StaticClass();
}

std::string TcxLookupDBGridColumn::GetDefaultCaption() const {
    TField* field = GetField();
    return field ? field->GetDisplayName() : GetFieldName();
}

TcxEditRepositoryItem* TcxLookupDBGridColumn::GetDefaultRepositoryItem() const {
    return GetEditDBRegisteredRepositoryItems()->GetItemForField(GetField());
}

int TcxLookupDBGridColumn::GetDefaultWidth() const {
    TField* field = GetField();
    TcxCustomLookupGrid* grid = GetGrid();
    if (!field || !grid) return TcxLookupGridColumn::GetDefaultWidth();
    TcxScreenCanvas canvas;
    canvas.AssignFont(GetContentFont());
    // For example, a "0" 7 pixels wide and a DisplayWidth of 10 give 7 * 10 + 4 = 74 pixels.
    int width = canvas.MeasureTextWidth("0") * field->GetDisplayWidth() + 4;
    // The header's section width is a lower bound only when the header is shown and a
    // look-and-feel painter exists.
    if (grid->GetOptions()->GetShowHeader() && grid->GetPainter()->LookAndFeelPainter)
        width = std::max(width, grid->GetPainter()->LookAndFeelPainter->CalcHeaderSectionWidth(
                                    &canvas, cxBordersAll, GetCaption(), grid->GetViewInfo()->GetHeaderFont()));
    return width;
}

// ---- TcxLookupDBGridColumns ----

TcxLookupDBGridColumn* TcxLookupDBGridColumns::FindByFieldName(const std::string& name) const {
    for (int i = 0; i < GetCount(); ++i)
        if (AnsiSameText(GetColumn(i)->GetFieldName(), name)) return GetColumn(i);
    return nullptr;
}

// ---- TcxCustomLookupDBGrid ----

TcxCustomLookupDBGrid::TcxCustomLookupDBGrid(TComponent* owner)
    : TcxCustomLookupGrid(
          owner, [](TcxCustomLookupGrid* grid) { return new TcxLookupDBGridColumns(grid); },
          [](TcxCustomLookupGrid* grid) { return new TcxLookupGridDBDataController(grid); }) {}

void TcxCustomLookupDBGrid::SetColumnFieldNames(const std::string& names) {
    BeginUpdate();
    // The guard calls EndUpdate even when clearing or adding columns throws, so the update count
    // stays balanced.
    TScopeGuard end{[&] { EndUpdate(); }};
    GetColumns()->Clear();
    AddColumnsForFields(SplitFieldNames(names));
}

void TcxCustomLookupDBGrid::AddColumnsForFields(const std::vector<std::string>& names) {
    BeginUpdate();
    TScopeGuard end{[&] { EndUpdate(); }};
    // Each new column gets its field name right after it is added; a name with no matching
    // controller item leaves the column unbound.
    for (const std::string& name : names) GetDBColumns()->AddColumn()->SetFieldName(name);
}

void TcxCustomLookupDBGrid::DataChanged() {
    // Providers are brought up to date before the base grid handles the change, so anything it
    // does sees each column's current field.
    for (int i = 0; i < GetColumns()->GetCount(); ++i) GetDBColumns()->GetColumn(i)->SyncProviderField();
    TcxCustomLookupGrid::DataChanged();
}

TDataSet* TcxCustomLookupDBGrid::SequencedGridModeDataSet() const {
    TcxLookupGridDBDataController* controller = GetDBDataController();
    if (!controller->IsGridMode() || !controller->IsDataSetSequenced()) return nullptr;
    TDataSet* dataSet = controller->GetDataSet();
    // An inactive dataset is treated like no dataset, and the grid's own row-based scrolling
    // applies.
    return dataSet->GetActive() ? dataSet : nullptr;
}

void TcxCustomLookupDBGrid::ComputeScrollBarParams() {
    TDataSet* dataSet = SequencedGridModeDataSet();
    if (!dataSet) {
        TcxCustomLookupGrid::ComputeScrollBarParams();
        return;
    }
    const int visible = GetViewInfo()->FullyVisibleRowCount;
    // With 100 records and 10 fully visible rows the range is 0..108 with a page of 10, so the
    // thumb's last position is 108 - 10 + 1 = 99, which is RecNo 100 minus one. The position is
    // the zero-based record number.
    SetScrollBarInfo(sbVertical, 0, std::max(dataSet->GetRecordCount() + visible - 2, 0), 1, visible,
                     std::max(dataSet->GetRecNo() - 1, 0), true, true);
}

void TcxCustomLookupDBGrid::ScrollContent(TScrollBarKind kind, TScrollCode code, int& pos) {
    TDataSet* dataSet = SequencedGridModeDataSet();
    if (!dataSet) {
        TcxCustomLookupGrid::ScrollContent(kind, code, pos);
        return;
    }
    // In this mode horizontal scrolling is ignored, and pos is left as it came.
    if (kind != sbVertical) return;
    switch (code) {
    case scLineUp:
        MoveFocusedRow(-1);
        break;
    case scLineDown:
        MoveFocusedRow(1);
        break;
    case scPageUp:
        PageUp();
        break;
    case scPageDown:
        PageDown();
        break;
    case scPosition: {
        // A thumb dropped past the last record stops at it: the dataset refuses numbers out of range.
        const int count = dataSet->GetRecordCount();
        // The zero-based thumb position becomes a one-based record number; with 100 records, pos
        // 120 moves to record 100. An empty dataset is not moved.
        if (count > 0) dataSet->SetRecNo(std::clamp(pos + 1, 1, count));
        break;
    }
    default:
        break;
    }
    // The thumb is set back to the record actually reached, whatever the scroll code was.
    pos = std::max(dataSet->GetRecNo() - 1, 0);
}

} // namespace zorvy
