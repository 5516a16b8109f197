// Record cells and data cells: selection, editor view info, heights, hints and the mouse.
#include "controls/grid/table/layout/RecordCells.h"

#include "controls/editors/framework/EditProperties.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "controls/editors/text/TextEditViewInfo.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "platform/rtl/ScopeGuard.h"

#include <memory>
#include <utility>

namespace zorvy {

// ---- record cells ----

TcxGridTableCellViewInfo::TcxGridTableCellViewInfo(TcxCustomGridRecordViewInfo* recordViewInfo)
    : TcxCustomGridViewCellViewInfo(recordViewInfo->GetGridViewInfo()), recordViewInfo_(recordViewInfo) {}

TcxCustomGridTableController* TcxGridTableCellViewInfo::GetTableController() const {
    return GetTableView()->GetController();
}

TcxCustomGridTableView* TcxGridTableCellViewInfo::GetTableView() const {
    return static_cast<TcxCustomGridTableView*>(GetGridView());
}

TcxCustomGridTableViewInfo* TcxGridTableCellViewInfo::GetTableViewInfo() const {
    return static_cast<TcxCustomGridTableViewInfo*>(GetGridViewInfo());
}

// The value is cached until the next Calculate clears selectedKnown_, so each layout asks the view
// at most once, however often painting reads it.
bool TcxGridTableCellViewInfo::GetSelected() {
    if (!selectedKnown_) {
        selected_ = CalculateSelected();
        selectedKnown_ = true;
    }
    return selected_;
}

bool TcxGridTableCellViewInfo::CalculateSelected() {
    // The record-level cell passes no item, so the view decides selection for the record as a
    // whole; the data cell's override passes its item.
    return GetTableView()->DrawCellSelected(GetGridRecord(), nullptr, this, true);
}

TcxCanvas* TcxGridTableCellViewInfo::GetCanvas() { return GetGridViewInfo()->GetCanvas(); }

const TMetaClass* TcxGridTableCellViewInfo::GetHitTestClass() { return TcxGridRecordHitTest::StaticClass(); }

bool TcxGridTableCellViewInfo::HasBackgroundBitmap() { return recordViewInfo_->CellHasBackgroundBitmap(this); }

void TcxGridTableCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxCustomGridViewCellViewInfo::InitHitTest(hitTest);
    // The base fills the common fields first; the record is then stored as its kind and index, so
    // a later lookup finds whatever record stands there after a rebuild.
    static_cast<TcxGridRecordHitTest*>(hitTest)->SetGridRecord(GetGridRecord());
}

void TcxGridTableCellViewInfo::Calculate(int left, int top, int width, int height) {
    // Clearing the flag makes the first GetSelected after this layout recompute, since focus or
    // selection may have changed since the last one.
    selectedKnown_ = false;
    TcxCustomGridViewCellViewInfo::Calculate(left, top, width, height);
}

bool TcxGridTableCellViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, TMouseButton button, TShiftState shift) {
    // The link lets the code tell whether the grid view was destroyed while the record handled the
    // press: its GetGridView then reports none.
    std::unique_ptr<TcxGridListenerLink> link(GetGridView()->CreateListenerLink());
    TcxCustomGridViewInfo* viewInfo = GetGridViewInfo();
    // The record's handler may rebuild the layout and free this cell; registering it as live lets
    // IsCellLive report whether it survived.
    viewInfo->AddLiveCell(this);
    bool result = false;
    {
        // Runs on normal exit and on an exception, but touches viewInfo only while the view still
        // exists, since viewInfo belongs to it.
        TScopeGuard cleanUp{[&] {
            if (link->GetGridView()) viewInfo->RemoveLiveCell(this);
        }};
        result = recordViewInfo_->MouseDown(hitTest, button, shift);
        // The base handler runs only if the record accepted the press and both the view and this
        // cell still exist; otherwise it would act on freed objects.
        if (result && link->GetGridView() && viewInfo->IsCellLive(this))
            TcxCustomGridViewCellViewInfo::MouseDown(hitTest, button, shift);
    }
    // A press that destroyed the view always reports false, whatever the record returned.
    return link->GetGridView() ? result : false;
}

// ---- data cells ----

TcxGridTableDataCellViewInfo::TcxGridTableDataCellViewInfo(TcxCustomGridRecordViewInfo* recordViewInfo,
                                                           TcxCustomGridTableItem* item)
    : TcxGridTableCellViewInfo(recordViewInfo), item_(item) {
    item_->AddCell(this);
    // May yield no properties; CreateEditViewInfo then gives no view info, and the callers that
    // take one check for null.
    properties_ = item_->GetPropertiesForRecord(GetGridRecord());
    item_->AcquireCellStyle();
}

TcxCustomEditProperties* TcxGridTableDataCellViewInfo::GetProperties() { return properties_; }

TPoint TcxGridTableDataCellViewInfo::GetMousePos() const { return GetGridViewInfo()->GetMousePos(); }

bool TcxGridTableDataCellViewInfo::GetShowEditButtons() {
    // Whether buttons show depends on whether this cell's record is the focused one.
    return item_->GetShowEditButtons(GetRecordViewInfo()->GetFocused());
}

// The item being edited is not enough: only the one cell that is its focused cell counts as being
// edited.
bool TcxGridTableDataCellViewInfo::IsBeingEdited() { return item_->GetEditing() && IsFocusedCell(); }

TcxCustomEditViewInfo* TcxGridTableDataCellViewInfo::CreateEditViewInfo() {
    return properties_ ? properties_->CreateViewInfo() : nullptr;
}

TcxCustomEditViewData* TcxGridTableDataCellViewInfo::AcquireEditViewData(bool& isNew) {
    // Pair every call with ReleaseEditViewData, passing the same isNew; CellViewDataScope does
    // this.
    return item_->GetEditViewData(properties_, isNew);
}

void TcxGridTableDataCellViewInfo::ReleaseEditViewData(TcxCustomEditViewData* viewData, bool isNew) {
    item_->ReleaseEditViewData(viewData, isNew);
}

TcxCustomEditStyle* TcxGridTableDataCellViewInfo::GetEditStyle() const { return item_->GetCellStyle(); }

void TcxGridTableDataCellViewInfo::InitEditStyle() {
    // Writes into the item's shared cell style, so it must run right before any fill that reads
    // GetEditStyle, or the fill picks up another cell's params.
    item_->InitEditStyle(GetEditStyle(), ViewParams, GetRecordViewInfo()->GetFocused());
}

namespace {

// Gives a cell's editor view data back when the computation ends, also through an exception.
class CellViewDataScope {
  public:
    // isNew_ is declared before viewData_, so it is already false when AcquireEditViewData writes
    // it during viewData_'s initialisation.
    explicit CellViewDataScope(TcxGridTableDataCellViewInfo* cell) : cell_(cell), viewData_(cell->AcquireEditViewData(isNew_)) {}
    ~CellViewDataScope() {
        // Nothing is released when acquisition gave no view data.
        if (viewData_) cell_->ReleaseEditViewData(viewData_, isNew_);
    }
    // A copy would release the same view data twice.
    CellViewDataScope(const CellViewDataScope&) = delete;
    CellViewDataScope& operator=(const CellViewDataScope&) = delete;
    TcxCustomEditViewData* Get() const { return viewData_; }

  private:
    TcxGridTableDataCellViewInfo* cell_;
    bool isNew_ = false;
    TcxCustomEditViewData* viewData_;
};

} // namespace

void TcxGridTableDataCellViewInfo::CalculateEditViewInfo(TcxCustomEditViewInfo* editViewInfo, TPoint mousePos) {
    if (!editViewInfo) return;
    // The style has to be made before the fill, which hands it to the view data.
    InitEditStyle();
    FillEditViewInfo(editViewInfo, mousePos);
}

void TcxGridTableDataCellViewInfo::FillEditViewInfo(TcxCustomEditViewInfo* editViewInfo, TPoint mousePos) {
    if (!editViewInfo) return;
    // The view data goes back to the item on every return below, including the early one and an
    // exception.
    CellViewDataScope scope(this);
    TcxCustomEditViewData* viewData = scope.Get();
    if (!viewData) return;
    viewData->SetEditStyle(GetEditStyle());
    // Options are reset on each fill because the view data may be the item's shared one and still
    // carry the last cell's flags.
    viewData->PaintOptions = 0;
    viewData->ContentParams.Offsets = GetEditContentOffsets();
    viewData->ContentParams.Options = 0;
    // The same flag goes into both option sets; it is read again below to decide MaxLineCount.
    if (GetAutoHeight() || IsMultiLine()) {
        viewData->ContentParams.Options |= 2;
        viewData->PaintOptions |= 2;
    }
    if (ShowEndEllipsis()) viewData->PaintOptions |= 8;
    viewData->Selected = GetSelected();
    editViewInfo->Transparent = HasBackgroundBitmap();
    // Worked out before FillViewInfo so the highlight is in the view data the editor view info is
    // filled from.
    TcxCustomTextEditViewData* highlight = CalculateIncSearchHighlight(viewData);
    const Variant value = GetDisplayValue();
    // Geometry and state are filled first, then the value; both read the view data prepared above.
    viewData->FillViewInfo(GetCanvas(), GetEditViewInfoBounds(), mousePos, 0, 0, editViewInfo, true);
    viewData->FillEditorViewInfo(value, editViewInfo);
    if (highlight) {
        // The view data is the item's, shared by its other cells: they show no highlight.
        highlight->SelLength = 0;
        // The IncSearch style's colours where it sets them, the selection's otherwise.
        TcxPartParams params;
        GetTableView()->GetTableStyles()->GetViewParams(vsIncSearch, nullptr, nullptr, params);
        // A non-null highlight is a text view data, so this view info is taken to be a text one.
        auto* text = static_cast<TcxCustomTextEditViewInfo*>(editViewInfo);
        if (params.Color != clDefault) text->SelBackgroundColor = params.Color;
        if (params.TextColor != clDefault) text->SelTextColor = params.TextColor;
    }
    // Only a text view info has a line limit: a multi-line or auto-height cell takes the view's
    // maximum, any other cell 0.
    if (auto* text = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo))
        text->MaxLineCount = (viewData->PaintOptions & 2) ? GetMaxLineCount() : 0;
}

bool TcxGridTableDataCellViewInfo::IsIncSearchingCell() {
    // Without a records view info no cell can be the searching one.
    return GetRecordViewInfo()->GetRecordsViewInfo() &&
           GetRecordViewInfo()->GetRecordsViewInfo()->GetIncSearchingCellViewInfo() == this;
}

bool TcxGridTableDataCellViewInfo::CanShowEditOnMouseDown(TMouseButton button) {
    // Pressing the left button opens the editor on any pressable cell; any other button, or a cell
    // that cannot be pressed, opens it only if the view always shows editors.
    if (!CanShowEdit()) return false;
    if (button == mbLeft && CanPress()) return true;
    return GetTableView()->GetOptionsBehavior()->GetAlwaysShowEditor();
}

bool TcxGridTableDataCellViewInfo::GetAutoHeight() { return GetRecordViewInfo()->GetAutoHeight(); }

Variant TcxGridTableDataCellViewInfo::GetDisplayValue() {
    TcxCustomGridRecord* record = GetGridRecord();
    // With default formatting the record's display text is shown as a string; otherwise the raw
    // value goes to the editor to format.
    if (properties_ && properties_->UsesDefaultFormatting(false)) return Variant(record->GetDisplayText(item_->GetIndex()));
    return record->GetValue(item_->GetIndex());
}

Variant TcxGridTableDataCellViewInfo::GetValue() { return GetGridRecord()->GetValue(item_->GetIndex()); }

TRect TcxGridTableDataCellViewInfo::GetEditBounds() {
    TRect r = GetEditViewInfoBounds();
    // Example: bounds (10,20,110,40) become (11,21,109,39); if the editing area ends at x 100,
    // Right becomes 100. Left and Top are never clipped.
    InflateRect(r, -1, -1);
    if (item_->CanCheckFocusedCellClipping()) {
        const TRect area = GetTableViewInfo()->GetEditingAreaBounds();
        if (r.Right > area.Right) r.Right = area.Right;
        if (r.Bottom > area.Bottom) r.Bottom = area.Bottom;
    }
    return r;
}

bool TcxGridTableDataCellViewInfo::IsFocusedCell() {
    // All three must hold: the item is focused, this record is focused, and the item's focused
    // cell is this one.
    return item_->GetFocused() && GetRecordViewInfo()->GetFocused() && item_->GetFocusedCellViewInfo() == this;
}

int TcxGridTableDataCellViewInfo::GetMaxLineCount() { return GetTableView()->GetOptionsView()->GetCellTextMaxLineCount(); }

bool TcxGridTableDataCellViewInfo::ShowsFocusRect() {
    // With inverted selection, or while the editor covers the cell, no focus rectangle is drawn.
    return !GetTableView()->GetOptionsSelection()->GetInvertSelect() && !IsBeingEdited();
}

bool TcxGridTableDataCellViewInfo::GetCellHints() { return GetTableView()->GetOptionsBehavior()->GetCellHints(); }

bool TcxGridTableDataCellViewInfo::HasCellHintHandler() { return static_cast<bool>(item_->OnGetCellHint); }

void TcxGridTableDataCellViewInfo::InvalidateEditor(bool recalculate) {
    // A cell being destroyed is neither recalculated nor invalidated.
    if (IsDestroying()) return;
    if (recalculate) Recalculate();
    Invalidate();
}

void TcxGridTableDataCellViewInfo::PreparePaintEditViewInfo() {
    // A view info already kept for hot tracking is reused, and it stays kept.
    if (editViewInfo_) return;
    editViewInfo_.reset(CreateEditViewInfo());
    // Only a view info made here is marked as lasting just for this paint.
    paintEditViewInfo_ = editViewInfo_ != nullptr;
    CalculateEditViewInfo(editViewInfo_.get(), GetMousePos());
}

void TcxGridTableDataCellViewInfo::ReleasePaintEditViewInfo() {
    // A kept hot-track view info is not freed here; only one made for the paint is.
    if (!paintEditViewInfo_) return;
    paintEditViewInfo_ = false;
    editViewInfo_.reset();
}

void TcxGridTableDataCellViewInfo::UpdateEditorHotTrack(TPoint mousePos) {
    // A hidden view, or a cell without properties, does no hot tracking.
    if (!GetTableView()->GetVisible() || !properties_) return;
    // From now on the cell keeps its editor view info: the next move compares against it.
    paintEditViewInfo_ = false;
    if (!editViewInfo_) {
        editViewInfo_.reset(CreateEditViewInfo());
        CalculateEditViewInfo(editViewInfo_.get(), GetMousePos());
    }
    // A probe filled for the new mouse position is compared with the kept one; the editor repaints
    // only where they differ.
    std::unique_ptr<TcxCustomEditViewInfo> probe(CreateEditViewInfo());
    CalculateEditViewInfo(probe.get(), mousePos);
    if (editViewInfo_->RepaintDifferences(static_cast<TWinControl*>(GetControl()), probe.get())) RepaintEditor();
}

// Repaints always recalculate the cell first, so the kept view info is filled again.
void TcxGridTableDataCellViewInfo::RepaintEditor() { InvalidateEditor(true); }

// ---- overrides of the cell ----

void TcxGridTableDataCellViewInfo::MouseLeave() {
    TcxGridTableCellViewInfo::MouseLeave();
    // The corner of the cell's bounds is passed as the mouse position, so the hot parts are worked
    // out anew for a position other than the last one over the cell.
    if (CanPress()) UpdateEditorHotTrack(TPoint{Bounds.Right, Bounds.Bottom});
}

void TcxGridTableDataCellViewInfo::BeforeCustomDraw(TcxCanvas* canvas) {
    if (!editViewInfo_) return;
    // The canvas starts with the editor's colours and font, so a custom-draw handler sees and
    // changes what the editor would paint.
    canvas->CurrentBrush()->SetColor(editViewInfo_->BackgroundColor);
    if (auto* text = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo_.get())) {
        if (text->Font) canvas->AssignFont(text->Font);
        canvas->CurrentFont()->SetColor(text->TextColor);
    }
}

void TcxGridTableDataCellViewInfo::AfterCustomDraw(TcxCanvas* canvas) {
    if (!editViewInfo_) return;
    // Copies the handler's changes back, so the editor paints with them.
    editViewInfo_->BackgroundColor = canvas->CurrentBrush()->GetColor();
    if (auto* text = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo_.get()))
        text->TextColor = canvas->CurrentFont()->GetColor();
}

int TcxGridTableDataCellViewInfo::CalculateHeight() {
    // The text bounds used below come from the layout, so the cell must be laid out before
    // measuring.
    EnsureCalculated();
    int height = 0;
    if (item_->CanAutoHeight()) {
        CellViewDataScope scope(this);
        if (TcxCustomEditViewData* viewData = scope.Get()) {
            viewData->SetEditStyle(GetEditStyle());
            viewData->ContentParams.Offsets = TRect{};
            // Touches only the view data's options; FillEditViewInfo resets them on its next run.
            viewData->ContentParams.Options |= 1;
            TcxEditSizeProperties limits;
            limits.Height = -1;
            limits.MaxLineCount = GetMaxLineCount();
            const TRect text = GetTextBounds();
            // Example: text bounds from x 5 to x 85 give a width of 82.
            limits.Width = text.Right - text.Left + 2;
            if (limits.Width > 0) {
                TSize size{0, 0};
                viewData->MeasureEditorSize(GetCanvas(), GetDisplayValue(), limits, nullptr, size);
                height = size.cy;
            }
        }
        // A measured 17 becomes 19; a measured 0 falls back to the item's default height unless
        // the cell allows zero.
        if (height != 0)
            height += 2;
        else if (!AllowsZeroHeight())
            height = item_->CalculateDefaultCellHeight(GetCanvas(), ViewParams.Font);
    } else {
        height = item_->CalculateDefaultCellHeight(GetCanvas(), ViewParams.Font);
    }
    // Whatever is measured, the view's handler gets the last word on the height.
    GetTableView()->DoGetCellHeight(GetGridRecord(), item_, this, height);
    return height;
}

bool TcxGridTableDataCellViewInfo::DoCustomDraw(TcxCanvas* canvas) {
    // The first handler that reports it drew the cell stops the chain: base cell, then item, then
    // view.
    if (TcxGridTableCellViewInfo::DoCustomDraw(canvas)) return true;
    if (item_->DoCustomDrawCell(canvas, this)) return true;
    return GetTableView()->DoCustomDrawCell(canvas, this);
}

bool TcxGridTableDataCellViewInfo::HasCustomDraw() {
    return static_cast<bool>(item_->OnCustomDrawCell) || GetTableView()->HasCustomDrawCell();
}

void TcxGridTableDataCellViewInfo::CalculateParams() {
    TcxGridTableCellViewInfo::CalculateParams();
    InitEditStyle();
    // Tells Calculate the style was just made, so it fills without making it again.
    editStyleMade_ = true;
}

TRect TcxGridTableDataCellViewInfo::GetClipBounds() {
    TcxCustomGridRecordsViewInfo* records = GetRecordViewInfo()->GetRecordsViewInfo();
    // Without a records view info the clip is an empty rect.
    return records ? records->GetDataCellClipBounds(this) : TRect{};
}

const TMetaClass* TcxGridTableDataCellViewInfo::GetHitTestClass() { return TcxGridRecordCellHitTest::StaticClass(); }

bool TcxGridTableDataCellViewInfo::CanPress() {
    if (GetShowEditButtons()) return true;
    // With no edit buttons, the editor must report the first capability bit and the view must open
    // editors at once or this must be the focused cell.
    return properties_ && (properties_->GetCapabilities() & 1) &&
           (GetTableView()->GetOptionsBehavior()->GetImmediateEditor() || IsFocusedCell());
}

bool TcxGridTableDataCellViewInfo::CalculateMultiLine() {
    TcxCustomGridRecordsViewInfo* records = GetRecordViewInfo()->GetRecordsViewInfo();
    return records && records->IsCellMultiLine(item_);
}

bool TcxGridTableDataCellViewInfo::ShowEndEllipsis() { return GetTableView()->GetOptionsView()->GetCellEndEllipsis(); }

std::string TcxGridTableDataCellViewInfo::CalculateText() {
    // Text exists only while a text editor view info does; otherwise it is empty.
    auto* text = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo_.get());
    return text ? text->Text : std::string();
}

void TcxGridTableDataCellViewInfo::GetViewParams(TcxPartParams& params) {
    GetTableView()->GetTableStyles()->GetDataCellViewParams(GetGridRecord(), item_, this, true, params);
}

void TcxGridTableDataCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    TcxGridTableCellViewInfo::InitHitTest(hitTest);
    // Only a cell hit test receives the item; any other hit test keeps just the record.
    if (auto* cellHitTest = dynamic_cast<TcxGridRecordCellHitTest*>(hitTest)) cellHitTest->Item = item_;
}

void TcxGridTableDataCellViewInfo::DoOffset(int dx, int dy) {
    TcxGridTableCellViewInfo::DoOffset(dx, dy);
    // A kept view info is moved with the cell so hot tracking compares matching positions.
    if (editViewInfo_) editViewInfo_->ShiftBy(dx, dy);
}

void TcxGridTableDataCellViewInfo::SetViewParams(const TcxPartParams& params) {
    TcxGridTableCellViewInfo::SetViewParams(params);
    if (!editViewInfo_) return;
    // Keeps the editor view info in step with params set from outside, such as by custom draw.
    editViewInfo_->BackgroundColor = params.Color;
    if (auto* text = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo_.get())) {
        text->Font = params.Font;
        text->TextColor = params.TextColor;
    }
}

void TcxGridTableDataCellViewInfo::GetViewParamsCopy(TcxPartParams& params) {
    TcxGridTableCellViewInfo::GetViewParamsCopy(params);
    if (!editViewInfo_) return;
    // The inverse of SetViewParams: params read back reflect any changes made to the editor view
    // info.
    params.Color = editViewInfo_->BackgroundColor;
    if (auto* text = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo_.get())) {
        params.Font = text->Font;
        params.TextColor = text->TextColor;
    }
}

void TcxGridTableDataCellViewInfo::StateChanged(TcxCustomGridCellState prevState) {
    TcxGridTableCellViewInfo::StateChanged(prevState);
    // Returning to the plain state repaints the editor so hot or pressed parts are cleared.
    if (GetState() == gcsNone) RepaintEditor();
}

void TcxGridTableDataCellViewInfo::BeforeRecalculation() {
    // The mouse position is refreshed before layout, since the editor view info is filled with it.
    GetGridViewInfo()->UpdateMousePos();
    TcxGridTableCellViewInfo::BeforeRecalculation();
}

void TcxGridTableDataCellViewInfo::Calculate(int left, int top, int width, int height) {
    // Cleared first, so only a CalculateParams that runs during this layout sets it.
    editStyleMade_ = false;
    TcxGridTableCellViewInfo::Calculate(left, top, width, height);
    // The text comes from the editor's view of the value; only a kept view info outlives it, and one
    // made while the records paint serves the cell's paint that follows.
    const bool keep = editViewInfo_ != nullptr;
    // Without a kept view info a temporary one is made just long enough to get the text.
    if (!keep) editViewInfo_.reset(CreateEditViewInfo());
    // A cell laid out anew has just made its edit style from the params it worked out: every cell
    // a repaint lays out again would make it twice.
    if (std::exchange(editStyleMade_, false))
        FillEditViewInfo(editViewInfo_.get(), GetMousePos());
    else
        CalculateEditViewInfo(editViewInfo_.get(), GetMousePos());
    // The cell's text is taken from the filled editor view info.
    Text = CalculateText();
    if (!keep) {
        TcxCustomGridRecordsViewInfo* records = GetRecordViewInfo()->GetRecordsViewInfo();
        // During the records' paint the temporary view info is kept for the paint that follows and
        // marked so ReleasePaintEditViewInfo frees it; otherwise it goes at once.
        if (records && records->IsPainting())
            paintEditViewInfo_ = editViewInfo_ != nullptr;
        else
            editViewInfo_.reset();
    }
    // An open editor is moved to follow the cell, but not during an internal layout.
    if (!GetGridViewInfo()->IsInternal() && IsBeingEdited()) UpdateEditPosition();
}

bool TcxGridTableDataCellViewInfo::ShowsHint() {
    // Hints are off while the editor covers the cell.
    return (GetCellHints() || HasCellHintHandler()) && !IsBeingEdited();
}

bool TcxGridTableDataCellViewInfo::NeedsHintAt(TPoint p, std::string& text, TRect& textBounds, bool& isMultiLine) {
    text.clear();
    bool result = false;
    if (GetCellHints()) {
        if (UsesDefaultHint()) {
            result = TcxGridTableCellViewInfo::NeedsHintAt(p, text, textBounds, isMultiLine);
        } else {
            // Without a kept view info, a temporary one is made and freed when this block ends.
            std::unique_ptr<TcxCustomEditViewInfo> own;
            TcxCustomEditViewInfo* editViewInfo = editViewInfo_.get();
            if (!editViewInfo) {
                own.reset(CreateEditViewInfo());
                CalculateEditViewInfo(own.get(), GetMousePos());
                editViewInfo = own.get();
            }
            if (auto* edit = ClassCast<TcxCustomTextEditViewInfo>(editViewInfo))
                result = edit->NeedsHintInRect(GetCanvas(), p, GetHintAreaClip(), textBounds, isMultiLine, text);
        }
    }
    // Without a hint handler the cell-hint result stands; with one, a point outside the hint area
    // that found nothing returns false.
    if (!HasCellHintHandler() || (!result && !IsPointInHintArea(p))) return result;
    if (!result) {
        // The handler starts from empty text and bounds derived from the point.
        text.clear();
        isMultiLine = false;
        textBounds = GetHintTextBounds(p);
    }
    item_->DoGetCellHint(GetGridRecord(), this, textBounds, isMultiLine, text, p);
    // The hint shows if cell hints found one or the handler supplied text.
    return result || !text.empty();
}

bool TcxGridTableDataCellViewInfo::CalculateSelected() {
    // Unlike the record-level cell, the item is passed, so selection can differ per item.
    return GetTableView()->DrawCellSelected(GetGridRecord(), item_, this, true);
}

// ---- the mouse ----

bool TcxGridTableDataCellViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, TShiftState shift) {
    const bool result = TcxGridTableCellViewInfo::MouseMove(hitTest, shift);
    // Hot tracking follows the mouse only on cells that can be pressed.
    if (CanPress()) UpdateEditorHotTrack(hitTest->Pos);
    return result;
}

} // namespace zorvy
