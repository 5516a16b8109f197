// The grid's drag and customization sheets: a header dragged by the mouse on a real grid (the image
// it takes and its arrows, both ways round), and photos of the customization form with an items
// page and of a popup list with checks.
#include "GallerySheet.h"
#include "GridSheets.h"

#include "controls/datacontroller/DataController.h"
#include "controls/foundation/dragdrop/DragImage.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/view/CellViewInfo.h"
#include "controls/grid/view/CustomView.h"
#include "controls/grid/view/CustomizationForm.h"
#include "controls/grid/view/GridDragAndDrop.h"
#include "controls/grid/view/GridPopup.h"
#include "controls/grid/view/GridPopupListBox.h"
#include "controls/grid/view/GridSite.h"
#include "controls/grid/view/HitTests.h"
#include "controls/grid/view/ViewController.h"
#include "controls/grid/view/ViewData.h"
#include "controls/grid/view/ViewInfo.h"
#include "controls/grid/view/ViewPainter.h"
#include "controls/pages/PageControl.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

namespace zorvy::gallery {
namespace {

// Read by AreArrowsVertical. DrawDragSheet sets it before building each grid, so every moving
// object reports the orientation of its own row.
bool dragArrowsVertical = true;

// A moving object with fixed answers: it can always be removed and every destination is valid. It
// does not come from the customization form and has no list box. Its arrow target is the same
// rectangle whatever the arrow index, and its source cell is the view's single header.
class TDragSheetMovingObject : public TcxCustomGridMovingObject {
    ZORVY_CLASS(TDragSheetMovingObject, TcxCustomGridMovingObject)
  public:
    using TcxCustomGridMovingObject::TcxCustomGridMovingObject;
    bool CanRemove() const override { return true; }
    void CalculateArrowTargetRect(int, TRect& r) override { r = TRect{150, 8, 250, 32}; }
    TcxCustomGridItemsListBox* GetCustomizationFormListBox() override { return nullptr; }
    TcxCustomGridCellViewInfo* GetSourceItemViewInfo() override;
    bool IsSourceCustomizationForm() override { return false; }
    bool IsValidDestination() override { return true; }
    bool AreArrowsVertical() override { return dragArrowsVertical; }
};

// Links the header to the drag object class: the header's hit test class is this one, and its
// drag-and-drop class is TDragSheetMovingObject.
class TDragSheetHitTest : public TcxCustomGridViewHitTest {
    ZORVY_CLASS(TDragSheetHitTest, TcxCustomGridViewHitTest)
  public:
    int GetHitTestCode() const override { return 201; }
    const TMetaClass* GetDragAndDropObjectClass() const override { return TDragSheetMovingObject::StaticClass(); }
};

// A single header cell with fixed text, a one-pixel border on every side in clBtnShadow, and
// centred text.
class TDragSheetHeader : public TcxCustomGridViewCellViewInfo {
    ZORVY_CLASS(TDragSheetHeader, TcxCustomGridViewCellViewInfo)
  public:
    using TcxCustomGridViewCellViewInfo::TcxCustomGridViewCellViewInfo;
    ~TDragSheetHeader() override { BeginDestruction(); }
    const TMetaClass* GetHitTestClass() override { return TDragSheetHitTest::StaticClass(); }
    std::string CalculateText() override { return "期号 Issue"; }
    TcxBorders CalculateBorders() override { return cxBordersAll; }
    int GetSideBorderWidth(TcxBorder) override { return 1; }
    TColor GetBorderColor(TcxBorder) override { return clBtnShadow; }
    TAlignment CalculateAlignmentHorz() override { return taCenter; }
    TcxAlignmentVert CalculateAlignmentVert() override { return vaCenter; }
    // Uses button-face colours and the grid's font.
    void GetViewParams(TcxPartParams& params) override {
        params.Color = clBtnFace;
        params.TextColor = clBtnText;
        params.Font = GetGridView()->GetGrid()->GetFont();
    }
};

// Owns the one header. It is created after the base view infos and reset before the base destroys
// its own.
class TDragSheetViewInfo : public TcxCustomGridViewInfo {
    ZORVY_CLASS(TDragSheetViewInfo, TcxCustomGridViewInfo)
  public:
    using TcxCustomGridViewInfo::TcxCustomGridViewInfo;
    TDragSheetHeader* Header() const { return header_.get(); }
    void CreateViewInfos() override {
        TcxCustomGridViewInfo::CreateViewInfos();
        header_ = std::make_unique<TDragSheetHeader>(this);
    }
    void DestroyViewInfos(bool recreating) override {
        header_.reset();
        TcxCustomGridViewInfo::DestroyViewInfos(recreating);
    }
    // Asks the header first. It falls back to the base when the header does not exist or misses
    // the point.
    TcxCustomGridHitTest* GetHitTest(TPoint p) override {
        if (header_)
            if (TcxCustomGridHitTest* hitTest = header_->GetHitTest(p)) return hitTest;
        return TcxCustomGridViewInfo::GetHitTest(p);
    }

  protected:
    // Needs the header from CreateViewInfos. The header is recalculated at 8, 8, 100, 24 before
    // the base layout runs.
    void CalculateLayout() override {
        header_->BeforeRecalculation();
        header_->Calculate(8, 8, 100, 24);
        TcxCustomGridViewInfo::CalculateLayout();
    }

  private:
    std::unique_ptr<TDragSheetHeader> header_;
};

class TDragSheetPainter : public TcxCustomGridPainter {
    ZORVY_CLASS(TDragSheetPainter, TcxCustomGridPainter)
  public:
    using TcxCustomGridPainter::TcxCustomGridPainter;

  protected:
    // Paints the header and then excludes its bounds, so the background fill does not paint over
    // it.
    void PaintContent() override {
        TDragSheetHeader* header = static_cast<TDragSheetViewInfo*>(GetViewInfo())->Header();
        header->Paint(GetCanvas());
        ExcludeFromBackground(header->Bounds);
    }
};

// Uses the stock controller, view data and data controller. Only the painter and the view info are
// replaced to bring in the header.
class TDragSheetView : public TcxCustomGridView {
    ZORVY_CLASS(TDragSheetView, TcxCustomGridView)
  public:
    using TcxCustomGridView::TcxCustomGridView;

  protected:
    const TMetaClass* GetControllerClass() const override { return TcxCustomGridController::StaticClass(); }
    TcxDataControllerClass GetDataControllerClass() const override { return DataControllerClassOf<TcxDataController>(); }
    const TMetaClass* GetPainterClass() const override { return TDragSheetPainter::StaticClass(); }
    const TMetaClass* GetViewDataClass() const override { return TcxCustomGridViewData::StaticClass(); }
    const TMetaClass* GetViewInfoClass() const override { return TDragSheetViewInfo::StaticClass(); }
};

// Defined after TDragSheetViewInfo because the static_cast needs the complete type.
TcxCustomGridCellViewInfo* TDragSheetMovingObject::GetSourceItemViewInfo() {
    return static_cast<TDragSheetViewInfo*>(GetViewInfo())->Header();
}

// Rows are 20 pixels tall and there is no drag hit test. Each item is filled, framed and drawn as
// single-line text, inset 4 pixels from the left and centred vertically.
class TDragSheetItems : public TcxCustomGridItemsListBox {
    ZORVY_CLASS(TDragSheetItems, TcxCustomGridItemsListBox)
  public:
    using TcxCustomGridItemsListBox::TcxCustomGridItemsListBox;
    int CalcItemHeight() override { return 20; }
    TcxCustomGridHitTest* CreateDragHitTest() override { return nullptr; }
    void PaintItem(TcxCanvas* canvas, const TRect& r, int index, bool) override {
        canvas->FillRectSolid(r, clBtnFace);
        canvas->FrameRectSides(r, clBtnShadow);
        canvas->CurrentFont()->SetColor(clBtnText);
        canvas->CurrentBrush()->SetColor(clBtnFace);
        canvas->PaintText(GetItems()->Get(index), TRect{r.Left + 4, r.Top, r.Right, r.Bottom},
                          ctfAlignLeft | ctfAlignVCenter | ctfSingleLine);
    }
};

// Index 0, "(All)" in the photo, gets no check box. Every other item is checkable and shows its
// check only while ShowChecks is on.
class TDragSheetPopupList : public TcxGridPopupListBox {
    ZORVY_CLASS(TDragSheetPopupList, TcxGridPopupListBox)
  public:
    using TcxGridPopupListBox::TcxGridPopupListBox;
    bool IsItemCheckable(int index) override { return index > 0; }
    bool HasCheck(int index) override { return index > 0 && GetShowChecks(); }
};

struct TDragSheetGrid {
    // The form created through Application owns the grid and the level. It is shown and messages
    // are processed before the site is read from the view.
    explicit TDragSheetGrid(TcxLookAndFeelKind kind) {
        form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(20, 20, 320, 200);
        grid = new TcxGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 320, 200);
        grid->GetLookAndFeel()->SetKind(kind);
        grid->GetLookAndFeel()->SetNativeStyle(false);
        view = static_cast<TDragSheetView*>(
            TcxControlChildComponent::CreateForControl(TDragSheetView::StaticClass(), grid, true));
        auto* level = new TcxGridLevel(form);
        grid->GetRootLevel()->Add(level);
        level->SetGridView(view);
        form->Show();
        Application->ProcessMessages();
        site = static_cast<TcxGridSite*>(view->GetSite());
    }
    // Deleting the form frees the grid, the view's level and their windows, and the message queue
    // is then drained.
    ~TDragSheetGrid() {
        delete form;
        Application->ProcessMessages();
    }
    TForm* form;
    TcxGrid* grid;
    TDragSheetView* view;
    TcxGridSite* site;
};

// Fills the cell and centres the bitmap with integer division. For example, a cell 120 wide and a
// bitmap 40 wide give an offset of 40.
void DrawBitmapCell(TcxCanvas* canvas, const TRect& cell, TBitmap* bitmap) {
    canvas->FillRectSolid(cell, clAppWorkSpace);
    const int x = cell.Left + (cell.Width() - bitmap->GetWidth()) / 2;
    const int y = cell.Top + (cell.Height() - bitmap->GetHeight()) / 2;
    canvas->DrawGraphicAt(x, y, bitmap);
}

// Four looks times two orientations give eight rows of height 46, which matches the sheet height 8
// * 46 + 60.
std::string DrawDragSheet(THeadlessDisplay& display, const std::string& folder) {
    TGallerySheet sheet("Grid drag: header image and arrows",
                        {"image", "arrow 0", "arrow 1"}, TGallerySheet::LabelWidth + 3 * TGallerySheet::CellWidth + 20,
                        8 * 46 + 60);
    const std::pair<TcxLookAndFeelKind, const char*> kinds[] = {
        {lfStandard, "Standard"}, {lfFlat, "Flat"}, {lfUltraFlat, "UltraFlat"}, {lfOffice11, "Office11"}};
    for (auto [kind, name] : kinds)
        for (bool vertical : {true, false}) {
            dragArrowsVertical = vertical;
            TDragSheetGrid g(kind);
            HWND h = g.site->GetHandle();
            display.Clock().Advance(1000);
            // Presses at (30, 20), inside the header laid out from 8, 8, and moves to (180, 60) so
            // that a drag starts.
            display.PressMouse(h, 30, 20);
            display.MoveMouse(h, 180, 60);
            Application->ProcessMessages();
            // A row is added only when the controller holds a moving object.
            auto* object = dynamic_cast<TcxCustomGridMovingObject*>(g.view->GetController()->GetDragAndDropObject());
            if (!object) continue;
            // The three cells show the drag image, arrow 0 and arrow 1 taken from the same moving
            // object.
            sheet.AddRow(std::string(name) + (vertical ? ", vertical" : ", horizontal"),
                         {[&](TcxCanvas* c, const TRect& r) { DrawBitmapCell(c, r, object->GetDragImage()->GetImage()); },
                          [&](TcxCanvas* c, const TRect& r) { DrawBitmapCell(c, r, object->GetArrow(0)->GetImage()); },
                          [&](TcxCanvas* c, const TRect& r) { DrawBitmapCell(c, r, object->GetArrow(1)->GetImage()); }},
                         46);
            // The button is released only after the row has been recorded.
            display.ReleaseMouse(h, 180, 60);
            Application->ProcessMessages();
        }
    const std::string path = folder + "/grid-drag-feedback.png";
    sheet.Save(path);
    return path;
}

// Turning customization on gives the controller's customization form. The list box belongs to that
// form and fills the Columns page, and the Bands page stays empty. Messages are processed after
// the page is activated and before the PNG is saved.
std::string DrawCustomizationFormPhoto(THeadlessDisplay& display, const std::string& folder) {
    TDragSheetGrid g(lfUltraFlat);
    TcxCustomGridController* controller = g.view->GetController();
    controller->SetCustomization(true);
    TcxCustomGridCustomizationForm* form = controller->GetCustomizationForm();
    auto* items = new TDragSheetItems(form);
    TcxTabSheet* page = form->AddPage("Columns", true);
    form->AddPage("Bands", true);
    items->SetParent(page);
    items->SetAlign(alClient);
    for (const char* caption : {"红球 Red ball", "蓝球 Blue ball", "和值 Sum", "跨度 Span"}) items->GetItems()->Add(caption);
    form->ActivatePage(page);
    Application->ProcessMessages();
    const std::string path = folder + "/grid-customization-form.png";
    display.SavePng(form->GetHandle(), path);
    controller->SetCustomization(false);
    return path;
}

// A popup owner with fixed bounds that asks to close the popup on removal and does nothing when it
// closes.
class TDragSheetOwner : public IcxCustomGridPopupOwner {
  public:
    bool ClosePopupOnOwnerRemoval() override { return true; }
    TRect GetDropDownWindowOwnerBounds() override { return TRect{8, 8, 108, 32}; }
    void PopupClosed() override {}
};

// Eight items are added, with checks on indexes 2 and 5 and at most six lines visible. The list is
// sized after the first Popup, and the popup is then closed and opened again. Item 3 is selected
// before the photo is taken.
std::string DrawPopupListPhoto(THeadlessDisplay& display, const std::string& folder) {
    TDragSheetGrid g(lfFlat);
    TDragSheetOwner owner;
    auto* popup = new TcxCustomGridPopup(g.view);
    popup->ModalLoop = false;
    popup->SetGridOwner(&owner);
    auto* list = new TDragSheetPopupList(popup);
    list->SetShowChecks(true);
    for (const char* caption : {"(All)", "01", "02", "03", "04", "05", "06", "07"}) list->GetItems()->Add(caption);
    list->SetCheckedIndexes({2, 5});
    list->VisibleLineLimit = 6;
    popup->Popup();
    list->AdjustSize(nullptr);
    popup->ClosePopup();
    popup->Popup();
    list->SetItemIndex(3);
    Application->ProcessMessages();
    const std::string path = folder + "/grid-popup-list.png";
    display.SavePng(popup->GetHandle(), path);
    popup->ClosePopup();
    // Clears the owner pointer after closing, while the stack-allocated owner still exists.
    popup->SetGridOwner(nullptr);
    return path;
}

} // namespace

// The braced list evaluates left to right, so each photo builds and deletes its own grid before
// the next one starts.
std::vector<std::string> DrawGridDragSheets(THeadlessDisplay& display, const std::string& folder) {
    return {DrawDragSheet(display, folder), DrawCustomizationFormPhoto(display, folder),
            DrawPopupListPhoto(display, folder)};
}

} // namespace zorvy::gallery
