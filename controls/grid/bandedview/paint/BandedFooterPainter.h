#pragma once
// The banded footer's painter: it draws the cells group by group (left-fixed, right-fixed, the
// others), each later group clipped away from the fixed parts already drawn, so scrolled cells
// never cover a fixed band's cells; the separator strips go first.
#include "controls/grid/tableview/paint/GridTablePainters.h"

namespace zorvy {

class TcxGridBandedFooterPainter : public TcxGridFooterPainter {
  public:
    using TcxGridFooterPainter::TcxGridFooterPainter;

  protected:
    void DrawItems() override;
    virtual void DrawSeparatorStrips();
};

} // namespace zorvy
