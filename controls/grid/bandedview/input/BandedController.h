#pragma once
// TcxGridBandedTableController: the controller of the banded view. It walks the columns band by
// band and row by row for Left, Right, Tab and Up/Down within a band, keeps the band or column a
// sizing or moving drag works on and the band whose header a press holds down, and makes the
// bands' customization page and quick list.
#include "controls/grid/tableview/input/GridTableController.h"

#include <memory>
#include <vector>

namespace zorvy {

class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandedTableView;
class TcxGridBandsCustomizationPopup;

class TcxGridBandedTableController : public TcxGridTableController {
    ZORVY_CLASS(TcxGridBandedTableController, TcxGridTableController)
  public:
    explicit TcxGridBandedTableController(TcxCustomGridView* gridView);
    ~TcxGridBandedTableController() override;
    // nil once the view's destruction has left its banded part: the table's rules apply then.
    TcxGridBandedTableView* GetBandedView() const;

    // ---- sizing by the mouse ----
    TcxGridBand* GetSizingBand() const { return sizingBand_; }
    void SetSizingBand(TcxGridBand* value) { sizingBand_ = value; }
    TcxGridBandedColumn* GetVertSizingColumn() const { return vertSizingColumn_; }
    void SetVertSizingColumn(TcxGridBandedColumn* value) { vertSizingColumn_ = value; }
    // Set only while a band's sized width is applied.
    TcxGridBand* GetForcingWidthBand() const { return forcingWidthBand_; }
    void SetForcingWidthBand(TcxGridBand* value) { forcingWidthBand_ = value; }
    // With automatic widths, the bands that keep their widths while `forcingWidthBand` is sized: the
    // band itself and, unless it is the last of its siblings, the siblings left of it.
    virtual bool IsBandFixedDuringSizing(TcxGridBand* band) const;
    // The sized column and, unless it is the last of its band row, the columns left of it in that row
    // (BandedColumnSizing.cpp).
    bool IsColumnFixedDuringSizing(TcxGridColumn* column) const override;

    // ---- moving and pressing bands ----
    TcxGridBand* GetMovingBand() const { return movingBand_; }
    void SetMovingBand(TcxGridBand* value) { movingBand_ = value; }
    // The band whose header shows pressed; a change repaints both headers.
    TcxGridBand* GetPressedBand() const { return pressedBand_; }
    void SetPressedBand(TcxGridBand* value);

    // ---- the bands' quick list, made on first use ----
    bool HasBandsCustomizationPopup() const { return bandsCustomizationPopup_ != nullptr; }
    TcxGridBandsCustomizationPopup* GetBandsCustomizationPopup();
    virtual const TMetaClass* GetBandsCustomizationPopupClass() const;

    // ---- keyboard navigation ----
    // The columns in navigation order from `start` (nil: from the first or the last band row):
    // along the row, then the next band's row at the same line, past the last band the first
    // band's next row. Empty for a start column that is not shown.
    virtual std::vector<TcxGridBandedColumn*> GetNextItemsList(TcxGridBandedColumn* start, bool goForward);
    int FindNextItem(int visibleIndex, bool goForward, TcxCustomGridRecord* record, bool& wrapped, bool cycle) override;
    // The visible index of the next focusable column up or down the column's place in its band's
    // rows (from the band's first or last row with `fromEnd`); -1 when none.
    virtual int FindNextColumnVertically(TcxGridBandedColumn* column, bool goForward, bool fromEnd);
    void DoKeyDown(std::uint16_t& key, TShiftState shift) override;
    // Cell ranges only while every band shows one row.
    bool CanCellMultiSelect() const override;

    // ---- overrides ----
    void LeftPosChanged() override;
    // The band's header and the indicator's band cell are handled at design time too.
    bool IsDesignHitTest(TcxCustomGridHitTest* hitTest) override;
    // A band of a clone stands for the pattern's band with its ID.
    TObject* GetPatternObject(TObject* object) override;
    const TMetaClass* GetCustomizationFormClass() const override;
    const TMetaClass* GetColumnHeaderMovingObjectClass() const override;
    void CancelMouseOperations() override;
    void BeforeStopDragAndDrop(bool accepted) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  private:
    void InvalidateBandHeader(TcxGridBand* band);
    std::unique_ptr<TcxGridBandsCustomizationPopup> bandsCustomizationPopup_;
    TcxGridBand* forcingWidthBand_ = nullptr;
    TcxGridBand* movingBand_ = nullptr;
    TcxGridBand* pressedBand_ = nullptr;
    TcxGridBand* sizingBand_ = nullptr;
    TcxGridBandedColumn* vertSizingColumn_ = nullptr;
};

} // namespace zorvy
