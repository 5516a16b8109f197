#pragma once
// The painters of data rows and their cells, the preview, the filter and new-item rows, and master
// rows with their expand-button cells.
#include "controls/grid/tableview/paint/RowPainters.h"

namespace zorvy {

class TcxGridDataRowViewInfo;
class TcxGridMasterDataRowViewInfo;

// Grid lines, borders and merged cells of data cells.
class TcxGridDataCellPainter : public TcxGridTableDataCellPainter {
  public:
    using TcxGridTableDataCellPainter::TcxGridTableDataCellPainter;
};

// The preview's editor covers only its text between the indents: the painter fills the rest.
class TcxGridPreviewCellPainter : public TcxGridDataCellPainter {
  public:
    using TcxGridDataCellPainter::TcxGridDataCellPainter;

  protected:
    void DrawContent() override;
};

class TcxGridDataRowPainter : public TcxCustomGridRowPainter {
  public:
    using TcxCustomGridRowPainter::TcxCustomGridRowPainter;

  protected:
    void Paint() override;
    virtual void DrawCells();
    TcxGridDataRowViewInfo* GetRowViewInfo() const;
};

class TcxGridNewItemRowPainter : public TcxGridDataRowPainter {
  public:
    using TcxGridDataRowPainter::TcxGridDataRowPainter;

  protected:
    void Paint() override;
    void DrawSeparator() override;
};

class TcxGridExpandButtonCellPainter : public TcxCustomGridCellPainter {
  public:
    using TcxCustomGridCellPainter::TcxCustomGridCellPainter;

  protected:
    void DrawBorder(TcxBorder side) override;
};

// Draws the details site first and keeps it out of the rest; the expand-button column after the
// cells.
class TcxGridMasterDataRowPainter : public TcxGridDataRowPainter {
  public:
    using TcxGridDataRowPainter::TcxGridDataRowPainter;

  protected:
    void Paint() override;
    void DrawCells() override;
    bool IsVisible() override;
    TcxGridMasterDataRowViewInfo* GetMasterRowViewInfo() const;
};

} // namespace zorvy
