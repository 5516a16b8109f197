#pragma once
// The banded view's customization: the customization form's "Bands" page, a list of the hidden
// bands drawn like band headers and dragged back into the header; the bands quick list, a check
// list of the bands (children under shown parents) in which the user shows, hides and reorders
// them; and the banded indicator, shown also while that quick list is offered.
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/input/TableCustomization.h"

namespace zorvy {

class TcxGridBand;
class TcxGridBandedTableView;

ZORVY_RESOURCESTRING(scxGridCustomizationFormBandsPageCaption, "Bands");

// The movable hidden bands that may be customized, in collection order.
class TcxGridBandedTableBandsListBox : public TcxGridTableItemsListBox {
    ZORVY_CLASS(TcxGridBandedTableBandsListBox, TcxGridTableItemsListBox)
  public:
    using TCreateOwner = TcxCustomGridCustomizationForm;
    using TcxGridTableItemsListBox::TcxGridTableItemsListBox;
    TcxGridBandedTableView* GetBandedView() const;

    // A band header hit from the customization form, so the band moving object starts from it.
    TcxCustomGridHitTest* CreateDragHitTest() override;
    void RefreshItems() override;
    // The view's band header background bitmap, when it has one.
    bool DrawItemBackground(TcxCanvas* canvas, const TRect& r) override;
    bool ShowsEndEllipsis() override;
};

class TcxGridBandedTableCustomizationForm : public TcxGridTableCustomizationForm {
    ZORVY_CLASS(TcxGridBandedTableCustomizationForm, TcxGridTableCustomizationForm)
  public:
    using TCreateOwner = TcxCustomGridController;
    using TcxGridTableCustomizationForm::TcxGridTableCustomizationForm;
    TcxTabSheet* GetBandsPage() const { return bandsPage_; }
    TcxGridBandedTableBandsListBox* GetBandsListBox() const { return bandsListBox_; }

    // The "Bands" page comes first and is the active one, while bands may be moved.
    void InitPageControl() override;
    void CreateControls() override;
    void RefreshItems() override;

  private:
    TcxTabSheet* bandsPage_ = nullptr;
    TcxGridBandedTableBandsListBox* bandsListBox_ = nullptr;
};

// The bands quick list: the root bands in order, each shown band followed by its children.
class TcxGridBandsCustomizationPopup : public TcxCustomGridCustomizationPopup {
    ZORVY_CLASS(TcxGridBandsCustomizationPopup, TcxCustomGridCustomizationPopup)
  public:
    using TCreateOwner = TcxCustomGridView;
    using TcxCustomGridCustomizationPopup::TcxCustomGridCustomizationPopup;
    TcxGridBandedTableView* GetBandedView() const;

    void AddCheckListBoxItems() override;
    int GetDropDownCount() const override;
    bool SupportsReordering() const override;
    // Shows or hides the band, then lists the bands again: children come and go with their parent.
    void ItemCheckChanged(TObject* object, bool marked) override;
    int GetObjectIndex(TObject* object) const override;
    void ItemMoved(TObject* object, int index) override;
};

// The banded indicator is shown also while the bands quick list is offered.
class TcxGridBandedIndicatorViewInfo : public TcxGridIndicatorViewInfo {
    ZORVY_CLASS(TcxGridBandedIndicatorViewInfo, TcxGridIndicatorViewInfo)
  public:
    using TCreateOwner = TcxCustomGridTableViewInfo;
    using TcxGridIndicatorViewInfo::TcxGridIndicatorViewInfo;
    bool AlwaysVisible() override;
};

} // namespace zorvy
