// The bands page of the customization form, the bands quick list, and the banded indicator that
// opens it.
#include "controls/grid/bandedview/input/BandsCustomization.h"

#include "controls/editors/lists/CheckListBox.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/bandedview/input/BandedController.h"
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/grid/bandedview/layout/BandedViewInfo.h"
#include "controls/pages/PageControl.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

// ---- the bands list ----

TcxGridBandedTableView* TcxGridBandedTableBandsListBox::GetBandedView() const {
    // The cast assumes the list box sits in a banded view's customization form; nothing checks the
    // view's kind.
    return static_cast<TcxGridBandedTableView*>(GetGridView());
}

TcxCustomGridHitTest* TcxGridBandedTableBandsListBox::CreateDragHitTest() {
    // The hit test stands at (-1, -1), not at the mouse: it describes a press on the dragged band
    // in the form, so the band moving object can start from it.
    auto* hitTest = TcxCustomGridHitTest::Instance<TcxGridBandHeaderHitTest>(TPoint{-1, -1});
    hitTest->SetGridView(GetGridView());
    // The dragged item's object is the band that RefreshItems stored with AddObject.
    hitTest->SetBand(static_cast<TcxGridBand*>(GetDragAndDropItemObject()));
    hitTest->SetBandContainerKind(bcCustomizationForm);
    hitTest->SetVisibleRowIndex(-1);
    return hitTest;
}

void TcxGridBandedTableBandsListBox::RefreshItems() {
    TcxCustomGridItemsListBox::RefreshItems();
    TStrings* items = GetItems();
    items->BeginUpdate();
    // The guard ends the update on every way out of the method, a throwing call included.
    TScopeGuard endUpdate{[items] { items->EndUpdate(); }};
    items->Clear();
    TcxGridBands* bands = GetBandedView()->GetBands();
    for (int i = 0; i < bands->GetCount(); ++i) {
        TcxGridBand* band = bands->GetItem(i);
        // Only hidden, movable bands that may be customized are listed; a shown band stays in the
        // header and leaves the list.
        if (band->CanMove() && band->GetVisibleForCustomization() && !band->GetVisible())
            items->AddObject(band->GetCaption(), band);
    }
}

bool TcxGridBandedTableBandsListBox::DrawItemBackground(TcxCanvas* canvas, const TRect& r) {
    TBitmap* picture = BandPictureOrNil(GetBandedView()->GetBackgroundBitmaps()->GetBandHeader());
    // Returning false without a band header picture leaves the item's background to the caller.
    if (!picture) return false;
    canvas->FillRectOrTile(r, picture);
    return true;
}

bool TcxGridBandedTableBandsListBox::ShowsEndEllipsis() {
    return GetBandedView()->GetOptionsView()->GetBandHeaderEndEllipsis();
}

// ---- the customization form ----

void TcxGridBandedTableCustomizationForm::InitPageControl() {
    TcxGridTableCustomizationForm::InitPageControl();
    auto* view = static_cast<TcxGridBandedTableView*>(GetGridView());
    // The page is added in any case; its second argument follows the band moving option.
    const bool shown = view->GetOptionsCustomize()->GetBandMoving();
    bandsPage_ = AddPage(ResolveResourceString(scxGridCustomizationFormBandsPageCaption), shown);
    // Index 0 puts the bands page before the table's pages, and it is made the active one.
    bandsPage_->SetPageIndex(0);
    ActivatePage(bandsPage_);
}

void TcxGridBandedTableCustomizationForm::CreateControls() {
    TcxGridTableCustomizationForm::CreateControls();
    bandsListBox_ = new TcxGridBandedTableBandsListBox(this);
    // bandsPage_ is set by InitPageControl, so the list needs that page to exist here.
    bandsListBox_->SetParent(bandsPage_);
    bandsListBox_->SetAlign(alClient);
    bandsListBox_->RefreshItems();
}

void TcxGridBandedTableCustomizationForm::RefreshItems() {
    TcxGridTableCustomizationForm::RefreshItems();
    // bandsListBox_ is nil until CreateControls, so a refresh before that skips the list.
    if (bandsListBox_) bandsListBox_->RefreshItems();
}

// ---- the bands quick list ----

TcxGridBandedTableView* TcxGridBandsCustomizationPopup::GetBandedView() const {
    return static_cast<TcxGridBandedTableView*>(GetGridView());
}

void TcxGridBandsCustomizationPopup::AddCheckListBoxItems() {
    TcxCheckListBoxItems* entries = GetCheckListBox()->GetItems();
    entries->Clear();
    TcxGridBands* bands = GetBandedView()->GetBands();
    // The lambda takes itself as `self` to recurse. A shown band's children are walked even when
    // the band itself is not listed. Example: shown root A with hidden child B lists A checked and
    // B unchecked, but none of B's children.
    auto add = [entries](TcxGridBand* band, auto& self) -> void {
        if (band->GetVisibleForCustomization()) {
            TcxCheckListBoxItem* entry = entries->Add();
            entry->SetText(band->GetCaption());
            entry->SetChecked(band->GetVisible());
            entry->SetData(band);
        }
        if (band->GetVisible())
            for (int i = 0; i < band->GetChildBandCount(); ++i) self(band->GetChildBand(i), self);
    };
    for (int i = 0; i < bands->GetRootItemCount(); ++i) add(bands->GetRootItem(i), add);
}

int TcxGridBandsCustomizationPopup::GetDropDownCount() const {
    return GetBandedView()->GetOptionsCustomize()->GetBandsQuickCustomizationMaxDropDownCount();
}

bool TcxGridBandsCustomizationPopup::SupportsReordering() const {
    return GetBandedView()->GetOptionsCustomize()->SupportsBandsQuickCustomizationReordering();
}

void TcxGridBandsCustomizationPopup::ItemCheckChanged(TObject* object, bool marked) {
    auto* band = static_cast<TcxGridBand*>(object);
    band->SetVisible(marked);
    // Refilling is needed because hiding a parent drops its children from the list and showing it
    // brings them back.
    RefillCheckListBox();
    AdjustCheckListBoxSize(false);
    GetBandedView()->GetController()->DesignerModified();
    GetBandedView()->DoBandPosChanged(band);
}

int TcxGridBandsCustomizationPopup::GetObjectIndex(TObject* object) const {
    // The band's index in the bands collection, which ItemMoved compares with the drop index.
    return static_cast<TcxGridBand*>(object)->GetIndex();
}

void TcxGridBandsCustomizationPopup::ItemMoved(TObject* object, int index) {
    auto* band = static_cast<TcxGridBand*>(object);
    // The drop index counts the band's old place; moving down, its removal shifts the target by
    // one. Example: band 1 dropped at 4 becomes 3, band 4 dropped at 1 becomes 1.
    band->SetIndex(band->GetIndex() < index ? index - 1 : index);
    GetBandedView()->GetController()->DesignerModified();
    GetBandedView()->DoBandPosChanged(band);
}

// ---- the indicator ----

bool TcxGridBandedIndicatorViewInfo::AlwaysVisible() {
    auto* view = static_cast<TcxGridBandedTableView*>(GetGridView());
    // Shown if the base indicator would be, or whenever the bands quick list is offered.
    return TcxGridIndicatorViewInfo::AlwaysVisible() || view->GetOptionsCustomize()->GetBandsQuickCustomization();
}

const TMetaClass* TcxGridBandedTableViewInfo::GetIndicatorViewInfoClass() const {
    return TcxGridBandedIndicatorViewInfo::StaticClass();
}

TcxGridIndicatorBandHeaderItemViewInfo::~TcxGridIndicatorBandHeaderItemViewInfo() {
    BeginDestruction();
    auto* controller = dynamic_cast<TcxGridBandedTableController*>(GetController());
    // The check avoids making the popup, which GetBandsCustomizationPopup makes on first use.
    if (controller && controller->HasBandsCustomizationPopup()) {
        TcxCustomGridPopup* popup = controller->GetBandsCustomizationPopup();
        // Clears the popup's owner only when it is this cell, so the popup keeps no pointer to it.
        if (popup->GetGridOwner() == this) popup->SetGridOwner(nullptr);
    }
}

TcxCustomGridPopup* TcxGridIndicatorBandHeaderItemViewInfo::GetDropDownWindow() {
    auto* controller = dynamic_cast<TcxGridBandedTableController*>(GetController());
    // dynamic_cast yields nil for a controller that is not banded; then there is no drop-down.
    // Otherwise the call makes the popup if needed.
    return controller ? controller->GetBandsCustomizationPopup() : nullptr;
}

bool TcxGridIndicatorBandHeaderItemViewInfo::CanAdoptDropDownWindow() {
    auto* controller = dynamic_cast<TcxGridBandedTableController*>(GetController());
    // Only a popup that already exists may be adopted; none is made here.
    return controller && controller->HasBandsCustomizationPopup();
}

} // namespace zorvy
