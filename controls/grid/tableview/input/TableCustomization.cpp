// The table view's customization form page, its column list, the quick column list and the
// drag-opening of a master row's detail tab.
#include "controls/grid/tableview/input/TableCustomization.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableHitTests.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"

#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/painters/Painter.h"

namespace zorvy {

// ---- the items list box ----

TcxGridTableItemsListBox::TcxGridTableItemsListBox(TcxCustomGridCustomizationForm* form)
    : TcxCustomGridTableItemsListBox(form) {
    // The list's background matches the button-face colour the header-like lines are painted on.
    GetStyle()->SetColor(clBtnFace);
}

TcxGridTableView* TcxGridTableItemsListBox::GetGridTableView() const {
    return static_cast<TcxGridTableView*>(GetGridView());
}

int TcxGridTableItemsListBox::CalcItemHeight() {
    // The shared screen canvas takes the list's font, so the height follows the list's font rather
    // than the grid's.
    TcxCanvas* canvas = ScreenCanvasInstance();
    canvas->AssignFont(GetFont());
    const int border = GetGridView()->GetLookAndFeelPainter()->GetHeaderBorderWidth();
    // For example, a header border of 1 and a text height of 13 give 2 * (1 + 2) + 13 = 19.
    return 2 * (border + 2) + canvas->MeasureTextHeight("Qq");
}

void TcxGridTableItemsListBox::PaintItem(TcxCanvas* canvas, const TRect& r, int index, bool focused) {
    const TcxCustomLookAndFeelPainter* painter = GetGridView()->GetLookAndFeelPainter();
    canvas->CurrentFont()->SetColor(clBtnText);
    const int border = painter->GetHeaderBorderWidth();
    // The content rectangle is the line inset by the header border on every side. The text is
    // inset 2 more on the left and right.
    const TRect content{r.Left + border, r.Top + border, r.Right - border, r.Bottom - border};
    TcxHeaderText text;
    text.TextBounds = TRect{content.Left + 2, content.Top, content.Right - 2, content.Bottom};
    text.HorzAlign = taLeftJustify;
    text.VertAlign = vaCenter;
    text.MultiLine = false;
    // This is off in the base list. The columns list follows the view's HeaderEndEllipsis option.
    text.ShowEndEllipsis = ShowsEndEllipsis();
    text.Text = GetItems()->Get(index);
    text.Font = canvas->CurrentFont();
    text.TextColor = clBtnText;
    text.BackgroundColor = clBtnFace;
    // The focused line is drawn as a hot header. The callback lets a subclass paint the background
    // and report whether it did.
    painter->DrawHeader(canvas, r, 0, cxBordersAll, focused ? cxbsHot : cxbsNormal, text,
                        [this](TcxCanvas* target, const TRect& bounds) { return DrawItemBackground(target, bounds); });
    // The pressed look is drawn over the content rectangle only, inside the border.
    if (focused) painter->DrawHeaderPressed(canvas, content);
}

bool TcxGridTableItemsListBox::DrawItemBackground(TcxCanvas*, const TRect&) {
    return false;
}

bool TcxGridTableItemsListBox::ShowsEndEllipsis() {
    return false;
}

// ---- the columns list box ----

TcxCustomGridHitTest* TcxGridTableColumnsListBox::CreateDragHitTest() {
    // The hit test is made at a point off the grid because the drag starts from the list, not from
    // a position in the view. Column and container kind are what the header moving object needs.
    auto* hitTest = TcxCustomGridHitTest::Instance<TcxGridColumnHeaderHitTest>(TPoint{-1, -1});
    hitTest->SetGridView(GetGridView());
    hitTest->Column = static_cast<TcxGridColumn*>(GetDragAndDropItemObject());
    hitTest->ColumnContainerKind = ckCustomizationForm;
    return hitTest;
}

void TcxGridTableColumnsListBox::RefreshItems() {
    // Both ancestors' refreshes are called, the more generic one first; TcxGridTableItemsListBox
    // adds none of its own.
    TcxCustomGridItemsListBox::RefreshItems();
    TcxCustomGridTableItemsListBox::RefreshItems();
}

bool TcxGridTableColumnsListBox::DrawItemBackground(TcxCanvas* canvas, const TRect& r) {
    // If the controller has no table view info yet, or that has no header, false is returned and
    // the line keeps the header's own background.
    auto* controller = static_cast<TcxGridTableController*>(GetGridView()->GetController());
    TcxGridTableViewInfo* viewInfo = controller->GetTableViewInfo();
    TcxGridHeaderViewInfo* header = viewInfo ? viewInfo->GetHeaderViewInfo() : nullptr;
    return header && header->DrawBackground(canvas, r);
}

bool TcxGridTableColumnsListBox::ShowsEndEllipsis() {
    return GetGridTableView()->GetOptionsView()->GetHeaderEndEllipsis();
}

// ---- the customization form ----

std::string TcxGridTableCustomizationForm::ItemsPageTitle() const {
    // The page title is a resource string, resolved when asked for.
    return ResolveResourceString(scxGridCustomizationFormColumnsPageCaption);
}

// ---- the quick column list ----

TcxGridTableView* TcxGridColumnsCustomizationPopup::GetGridTableView() const {
    return static_cast<TcxGridTableView*>(GetGridView());
}

void TcxGridColumnsCustomizationPopup::ItemCheckChanged(TObject* object, bool marked) {
    TcxCustomGridItemsCustomizationPopup::ItemCheckChanged(object, marked);
    // The base handles the check first; the view is then told that this column's position changed.
    GetGridTableView()->DoColumnPosChanged(static_cast<TcxGridColumn*>(object));
}

void TcxGridColumnsCustomizationPopup::ItemMoved(TObject* object, int index) {
    // A move is reported the same way as a check, after the base has moved the item.
    TcxCustomGridItemsCustomizationPopup::ItemMoved(object, index);
    GetGridTableView()->DoColumnPosChanged(static_cast<TcxGridColumn*>(object));
}

// ---- drag-opening a master row's detail ----

bool TcxGridDragOpenInfoMasterDataRowTab::IsSameTarget(TcxCustomGridDragOpenInfo* info) {
    // Two infos name the same target only when the base comparison holds and both refer to the
    // same master row.
    return TcxGridDragOpenInfoTab::IsSameTarget(info) &&
           static_cast<TcxGridDragOpenInfoMasterDataRowTab*>(info)->gridRow_ == gridRow_;
}

void TcxGridDragOpenInfoMasterDataRowTab::OpenTarget() {
    // The level's index selects which detail tab the row shows.
    gridRow_->SetActiveDetailIndex(GetLevel()->GetIndex());
}

// ---- the table controller's classes for them ----

const TMetaClass* TcxGridTableController::GetCustomizationFormClass() const {
    // The controller creates its customization form from this class.
    return TcxGridTableCustomizationForm::StaticClass();
}

const TMetaClass* TcxGridTableController::GetItemsCustomizationPopupClass() const {
    // The controller creates its quick column list from this class.
    return TcxGridColumnsCustomizationPopup::StaticClass();
}

} // namespace zorvy
