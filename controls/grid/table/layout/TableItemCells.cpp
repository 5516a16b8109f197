// An item's side of its data cells: the list of cells, the style and the editor view data they share,
// the default cell height and the item's cell events.
#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableView.h"

#include <algorithm>

namespace zorvy {

void TcxCustomGridTableItem::RemoveCell(TcxGridTableDataCellViewInfo* cell) {
    // Removes only the first occurrence; a cell not in the list is ignored.
    auto it = std::find(cells_.begin(), cells_.end(), cell);
    if (it != cells_.end()) cells_.erase(it);
}

void TcxCustomGridTableItem::ForgetCells() {
    // Each cell drops its item pointer, but cells_ itself is left unchanged.
    for (TcxGridTableDataCellViewInfo* cell : cells_) cell->ForgetItem();
}

TcxGridTableDataCellViewInfo* TcxCustomGridTableItem::GetFocusedCellViewInfo() const {
    if (!gridView_) return nullptr;
    TcxCustomGridRecord* record = gridView_->GetControllerLink()->GetFocusedRecord();
    if (!record || !record->GetViewInfo()) return nullptr;
    // Null without a view, without a focused record, or when the focused record is not laid out.
    return record->GetViewInfo()->GetCellViewInfoByItem(const_cast<TcxCustomGridTableItem*>(this));
}

TcxCustomEditStyle* TcxCustomGridTableItem::AcquireCellStyle() {
    // The style is made on the first acquire with the view's look and feel, and each acquire adds
    // one use. ReleaseCellStyle frees it when the uses drop to zero.
    if (!cellStyle_) {
        cellStyle_ = std::make_unique<TcxCustomEditStyle>(nullptr);
        if (gridView_) cellStyle_->SetLookAndFeel(gridView_->GetLookAndFeel());
    }
    ++cellStyleUseCount_;
    return cellStyle_.get();
}

void TcxCustomGridTableItem::ReleaseCellStyle() {
    // A release with no uses left does nothing.
    if (cellStyleUseCount_ > 0 && --cellStyleUseCount_ == 0) cellStyle_.reset();
}

TcxCustomEditViewData* TcxCustomGridTableItem::CreateEditViewData(TcxCustomEditProperties* properties) {
    // Each editor view data made here holds one style use, given back by ReleaseEditViewData or
    // DestroySharedEditViewData.
    TcxCustomEditViewData* viewData = properties->MakeViewData(AcquireCellStyle(), true);
    return viewData;
}

TcxCustomEditViewData* TcxCustomGridTableItem::GetEditViewData(TcxCustomEditProperties* properties, bool& isNew) {
    // The shared data are reused only when there is no OnGetProperties handler and the properties
    // match. Anything else is new, and the caller must hand it to ReleaseEditViewData. Null
    // properties give null with isNew true.
    isNew = OnGetProperties || !sharedEditViewData_ || sharedEditViewData_->GetProperties() != properties;
    if (!isNew) return sharedEditViewData_.get();
    return properties ? CreateEditViewData(properties) : nullptr;
}

void TcxCustomGridTableItem::ReleaseEditViewData(TcxCustomEditViewData* viewData, bool isNew) {
    // The shared data are never deleted here.
    if (!isNew || !viewData) return;
    delete viewData;
    ReleaseCellStyle();
}

void TcxCustomGridTableItem::CreateSharedEditViewData() {
    // Does nothing when shared data already exist or the item has no properties.
    if (sharedEditViewData_ || !GetPropertiesValue()) return;
    sharedEditViewData_.reset(CreateEditViewData(GetPropertiesValue()));
}

void TcxCustomGridTableItem::DestroySharedEditViewData() {
    if (!sharedEditViewData_) return;
    sharedEditViewData_.reset();
    ReleaseCellStyle();
}

void TcxCustomGridTableItem::InitEditStyle(TcxCustomEditStyle* style, const TcxPartParams& params,
                                           bool isFocusedRecord) {
    // The cells' style takes the cell's colours on every cell: its changes must not report.
    style->BeginChanges();
    style->SetColor(params.Color);
    if (params.Font) style->SetFont(params.Font);
    style->SetTextColor(params.TextColor);
    // Edit buttons are shown when GetShowEditButtons allows them; otherwise they are hidden while
    // inactive.
    style->SetButtonTransparency(GetShowEditButtons(isFocusedRecord) ? ebtNone : ebtHideInactive);
    style->SetHotTrack(true);
    style->EndChanges();
}

int TcxCustomGridTableItem::CalculateDefaultCellHeight(TcxCanvas* canvas, TFont* font) {
    TcxCustomEditProperties* properties = GetPropertiesValue();
    if (!properties) return 0;
    // The style is held only for the measurement and released straight after.
    TcxCustomEditStyle* style = AcquireCellStyle();
    style->BeginChanges();
    if (font) style->SetFont(font);
    style->EndChanges();
    TSize size{0, 0};
    TcxEditSizeProperties limits;
    limits.MaxLineCount = 1;
    properties->MeasureEditorSize(canvas, style, true, Variant(std::string("Qq")), size, limits);
    ReleaseCellStyle();
    // One line of sample text is measured, plus 2: a measured 16 gives 18. No properties or a zero
    // measured height gives 0.
    return size.cy != 0 ? size.cy + 2 : 0;
}

bool TcxCustomGridTableItem::DoCustomDrawCell(TcxCanvas* canvas, TcxGridTableDataCellViewInfo* viewInfo) {
    bool done = false;
    // Stays false unless the handler sets done.
    if (OnCustomDrawCell) OnCustomDrawCell(this, canvas, viewInfo, done);
    return done;
}

void TcxCustomGridTableItem::DoGetCellHint(TcxCustomGridRecord* record, TcxGridTableDataCellViewInfo* cell,
                                           TRect& bounds, bool& isMultiLine, std::string& text, TPoint mousePos) {
    if (OnGetCellHint) OnGetCellHint(this, record, cell, mousePos, text, isMultiLine, bounds);
}

} // namespace zorvy
