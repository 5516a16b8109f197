#pragma once
// The painters of the banded layout. Fixed bands paint first and leave the clip region, so the
// scrolling bands never cover a fixed band or its separator: the header draws its bands
// left-fixed, right-fixed, then the others; a band draws its header and its column headers (or
// its child bands), then its background and separators; a data row draws the cells of each band
// clipped to where that band shows, with the band's separator strip.
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/paint/DataRowPainters.h"
#include "controls/grid/tableview/paint/GridTablePainters.h"
#include "controls/grid/tableview/paint/GridTableViewPainter.h"

namespace zorvy {

class TcxGridBandHeaderViewInfo;
class TcxGridBandViewInfo;

class TcxGridBandedTablePainter : public TcxGridTablePainter {
    ZORVY_CLASS(TcxGridBandedTablePainter, TcxGridTablePainter)
  public:
    using TcxGridTablePainter::TcxGridTablePainter;
    // Horizontally also refused over band bitmaps, and with a fixed band while rows are grouped
    // or a preview shows.
    bool CanOffset(int recordCount, int dx, int dy) override;
};

class TcxGridBandedHeaderPainter : public TcxGridHeaderPainter {
  public:
    using TcxGridHeaderPainter::TcxGridHeaderPainter;

  protected:
    void DrawItems() override;
    virtual void DrawBands();
};

class TcxGridBandPainter : public TcxCustomGridCellPainter {
  public:
    using TcxCustomGridCellPainter::TcxCustomGridCellPainter;
    TcxGridBandViewInfo* GetBand() const;

  protected:
    bool ExcludeFromClipRect() override { return true; }
    void Paint() override;
    virtual void DrawHeader();
    virtual void DrawColumnHeaders();
    virtual void DrawChildBands();
};

class TcxGridBandHeaderPainter : public TcxCustomGridCellPainter {
  public:
    using TcxCustomGridCellPainter::TcxCustomGridCellPainter;
    TcxGridBandHeaderViewInfo* GetHeader() const;

  protected:
    bool ExcludeFromClipRect() override { return true; }
    void Paint() override;
    void DrawContent() override;
    void DrawBorders() override {}
    virtual void DrawPressed();
};

// The indicator's cell beside the band headers: the band header bitmap, when set, is its background.
class TcxGridIndicatorBandHeaderItemPainter : public TcxGridIndicatorHeaderItemPainter {
  public:
    using TcxGridIndicatorHeaderItemPainter::TcxGridIndicatorHeaderItemPainter;

  protected:
    bool DrawBitmapBackground(TcxCanvas* canvas, const TRect& r) override;
};

// What one band shows of one data row behind its cells (its part of the row's cells area): the
// band's content colour with the grid lines its cells would draw, and its fixed-band separator.
// The canvas is already clipped to the part that shows.
class TcxGridBandedDataRowCellsAreaItemPainter {
  public:
    TcxGridBandedDataRowCellsAreaItemPainter(TcxCanvas* canvas, TcxGridBandViewInfo* band, TcxGridDataRowViewInfo* row);
    virtual ~TcxGridBandedDataRowCellsAreaItemPainter() = default;
    TcxGridBandedDataRowCellsAreaItemPainter(const TcxGridBandedDataRowCellsAreaItemPainter&) = delete;
    TcxGridBandedDataRowCellsAreaItemPainter& operator=(const TcxGridBandedDataRowCellsAreaItemPainter&) = delete;
    // Between the band's left and right edges, as high as the row's cells.
    const TRect& GetBounds() const { return bounds_; }
    // Under the cells: the content colour, then the inner grid lines.
    virtual void DrawContent();
    // Over the cells: the separator strip on the band's fixed side.
    virtual void DrawSeparator();
    // A fixed band's part leaves the clip region, so scrolled cells never paint over it.
    virtual bool ExcludeFromClipRect() const;

  protected:
    virtual void DrawInnerGridLines();
    TcxCanvas* GetCanvas() const { return canvas_; }

  private:
    TcxCanvas* canvas_;
    TcxGridBandViewInfo* band_;
    TcxGridDataRowViewInfo* row_;
    TRect bounds_;
};

// The rows of a banded view: each data row's cells go band by band, left-fixed bands first, then
// right-fixed, then the scrolled ones, each band clipped to where it shows.
class TcxGridBandedRowsPainter : public TcxCustomGridRecordsPainter {
  public:
    using TcxCustomGridRecordsPainter::TcxCustomGridRecordsPainter;
    virtual void DrawDataRowCells(TcxGridDataRowViewInfo* row);
};

class TcxGridBandedDataRowPainter : public TcxGridDataRowPainter {
  public:
    using TcxGridDataRowPainter::TcxGridDataRowPainter;

  protected:
    // The rows painter draws the cells band by band.
    void DrawCells() override;
};

} // namespace zorvy
