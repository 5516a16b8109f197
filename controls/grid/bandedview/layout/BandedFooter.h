#pragma once
// The footer of a banded view. Its cells stand under their columns' headers, ordered by column and
// then by summary item; the fixed bands' separators run down through it.
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"

#include <vector>

namespace zorvy {

class TcxGridBandedTableViewInfo;

// A footer cell whose column spans more than one line shows its text over several lines.
class TcxGridBandedFooterCellViewInfo : public TcxGridFooterCellViewInfo {
    ZORVY_CLASS(TcxGridBandedFooterCellViewInfo, TcxGridFooterCellViewInfo)
  public:
    using TcxGridFooterCellViewInfo::TcxGridFooterCellViewInfo;
    bool CalculateMultiLine() override;
    bool CalculateMultiLinePainting() override;

  private:
    bool SpansLines() const;
};

class TcxGridBandedFooterViewInfo : public TcxGridFooterViewInfo {
    ZORVY_CLASS(TcxGridBandedFooterViewInfo, TcxGridFooterViewInfo)
  public:
    using TCreateOwner = TcxCustomGridTableViewInfo;
    using TcxGridFooterViewInfo::TcxGridFooterViewInfo;
    TcxGridBandedTableViewInfo* GetBandedViewInfo() const;

    void PrepareItems(std::vector<TcxDataSummaryItem*>& items) override;
    TcxGridColumnHeaderViewInfo* CreateItem(int index) override;
    TcxCustomGridCellPainterClass GetPainterClass() override;

    // The footer's stretch under the left-fixed (or right-fixed) root bands; empty without any.
    TRect GetFixedPartBounds(TcxGridBandFixedKind kind);
    // The fixed-band separators continued through the footer (zero, one or two strips).
    std::vector<TRect> GetSeparatorStrips();
};

} // namespace zorvy
