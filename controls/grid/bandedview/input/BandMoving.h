#pragma once
// Moving in a banded view by the mouse. TcxGridBandHeaderMovingObject drags a band by its header
// (or from the customization form's bands page) beside, above or below another band's header,
// into the customization form or away to hide it. TcxGridBandedColumnHeaderMovingObject drags a
// column header to a place in any band row or to a new row below a band's rows; its places are
// TcxGridBandedColumnContainerZone.
#include "controls/grid/bandedview/layout/BandedHitTests.h"
#include "controls/grid/tableview/input/ColumnHeaderMoving.h"
#include "controls/grid/view/ViewInfo.h"

namespace zorvy {

class TcxGridBand;
class TcxGridBandViewInfo;
class TcxGridBandedColumn;
class TcxGridBandedTableController;
class TcxGridBandedTableView;
class TcxGridBandedTableViewInfo;

// A place in a band: the visible row and the visible column index within it. A zone whose
// ItemIndex is -1 is a new row inserted at RowIndex.
class TcxGridBandedColumnContainerZone : public TcxGridItemContainerZone {
    ZORVY_CLASS(TcxGridBandedColumnContainerZone, TcxGridItemContainerZone)
  public:
    TcxGridBandedColumnContainerZone(int itemIndex, TcxGridBand* band, int colIndex, int rowIndex)
        : TcxGridItemContainerZone(itemIndex), Band(band), ColIndex(colIndex), RowIndex(rowIndex) {}
    bool IsEqual(const TcxGridItemContainerZone* zone) const override;
    bool IsNewRow() const { return ItemIndex == -1; }
    TcxGridBand* Band;
    int ColIndex;
    int RowIndex;
};

class TcxGridBandedColumnHeaderMovingObject : public TcxGridColumnHeaderMovingObject {
    ZORVY_CLASS(TcxGridBandedColumnHeaderMovingObject, TcxGridColumnHeaderMovingObject)
  public:
    using TcxGridColumnHeaderMovingObject::TcxGridColumnHeaderMovingObject;
    TcxGridBandedColumn* GetBandedColumn() const;
    TcxGridBandedColumnContainerZone* GetBandedZone() const;

    // In the header: the column header under the point (after it in its right half), or a new row
    // below a band's rows; the group-by box and the customization form as in the table view.
    void CalculateDestination(TcxCustomGridHitTest* hitTest, int& containerKind,
                              std::unique_ptr<TcxGridItemContainerZone>& zone) override;
    // A band that holds its own columns only takes none from another band and gives none away.
    void AdjustContainerKind(int& containerKind) override;
    bool AreArrowsVertical() override;
    void GetAreaBounds(TRect& r) override;
    bool IsNewPosition() override;
    void ApplyHeaderMove() override;
    void CalculateHeaderArrowTargetRect(TRect& r) override;

  private:
    TcxGridBandedTableViewInfo* GetBandedViewInfo() const;
};

class TcxGridBandHeaderMovingObject : public TcxCustomGridTableMovingObject {
    ZORVY_CLASS(TcxGridBandHeaderMovingObject, TcxCustomGridTableMovingObject)
  public:
    using TcxCustomGridTableMovingObject::TcxCustomGridTableMovingObject;
    TcxGridBand* GetBand() const;
    TcxGridBandedTableView* GetBandedView() const;
    TcxGridBand* GetDestBand() const { return destBand_; }
    TcxGridBandContainerKind GetDestContainerKind() const { return destContainerKind_; }
    // The side of the destination band's header; meaningful only with a destination band.
    TcxBorder GetDestSide() const { return destSide_; }
    bool IsEmptyViewInsert() const { return emptyViewInsert_; }
    TcxGridBandContainerKind GetSourceContainerKind() const { return sourceContainerKind_; }

    void Init(TPoint p, TcxCustomGridHitTest* hitTest) override;
    bool AreArrowsVertical() override;
    bool CanRemove() const override;
    void CalculateArrowTargetRect(int place, TRect& r) override;
    void GetAreaBounds(TRect& r) override;
    TcxCustomGridItemsListBox* GetCustomizationFormListBox() override;
    TcxCustomGridCellViewInfo* GetSourceItemViewInfo() override;
    bool IsSourceCustomizationForm() override { return sourceContainerKind_ == bcCustomizationForm; }
    // Whether a drop on the destination changes anything and keeps the fixed groups apart.
    bool IsValidDestination() override;

  protected:
    void StartTracking() override;
    void TrackTo(TPoint p, bool& accepted) override;
    void StopTracking(bool accepted) override;
    // Refuses a top or bottom drop that would hand columns to or take them from a band that holds
    // its own columns only.
    virtual void CheckHoldOwnColumnsOnly();

  private:
    TcxGridBandedTableController* GetBandedController() const;
    TcxGridBandedTableViewInfo* GetBandedViewInfo() const;
    // A hidden band may stand at the boundary of its fixed group when that group shows no band.
    bool IsValidBoundaryDrop() const;
    void ApplyDrop();
    TcxGridBand* destBand_ = nullptr;
    TcxGridBandContainerKind destContainerKind_ = bcHeader;
    TcxBorder destSide_ = bLeft;
    bool emptyViewInsert_ = false;
    TcxGridBandContainerKind sourceContainerKind_ = bcHeader;
};

} // namespace zorvy
