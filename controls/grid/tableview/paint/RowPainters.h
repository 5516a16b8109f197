#pragma once
// The painters of the parts every row shares (level indents, last grid line, separator, its group
// footers) and of group rows with their cells.
#include "controls/grid/table/paint/TablePainters.h"

namespace zorvy {

class TcxCustomGridRowViewInfo;

// The parts every row draws around its data part: level indents, the last grid line, the separator.
class TcxCustomGridRowPainter : public TcxCustomGridRecordPainter {
  public:
    using TcxCustomGridRecordPainter::TcxCustomGridRecordPainter;

  protected:
    void Paint() override;
    TcxCustomGridRowViewInfo* GetRowViewInfo() const;
    virtual void DrawIndent();
    virtual void DrawIndentPart(int level, const TRect& r);
    virtual void DrawLastHorzGridLine();
    virtual void DrawSeparator();
    virtual void DrawFooters();
};

class TcxGridGroupCellPainter : public TcxCustomGridCellPainter {
  public:
    using TcxCustomGridCellPainter::TcxCustomGridCellPainter;

  protected:
    void DrawBorder(TcxBorder side) override;
};

class TcxGridGroupSummaryCellPainter : public TcxCustomGridCellPainter {
  public:
    using TcxCustomGridCellPainter::TcxCustomGridCellPainter;

  protected:
    void Paint() override;
};

class TcxGridGroupRowPainter : public TcxCustomGridRowPainter {
  public:
    using TcxCustomGridRowPainter::TcxCustomGridRowPainter;

  protected:
    void Paint() override;
    void DrawSeparator() override;
    virtual void DrawSummaryCells();
};

} // namespace zorvy
