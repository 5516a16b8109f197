/*
 * Holds the computed layout of a lookup grid and declares the two classes that compute and draw
 * it. Every part keeps an outer Bounds and an inner ContentBounds. The view info owns its column
 * and row infos through unique_ptr; rows hold their cells by value, and each cell owns its editor
 * view info. TcxLookupGridViewInfo fills these structures, and TcxLookupGridPainter and the grid's
 * hit test only read them.
 */
#pragma once
// Where everything of a lookup grid lies (headers, rows, cells with their editor view infos, empty
// areas) and how it is painted.
#include "controls/datacontroller/SortingFields.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/editors/framework/EditViewData.h"
#include "controls/editors/framework/EditViewInfo.h"
#include "controls/foundation/painters/Painter.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvy {

class TcxCanvas;
class TcxCustomLookupGrid;
class TcxLookupGridColumn;

// Bounds includes the grid lines and borders; ContentBounds is the area inside them.
struct TcxLookupGridPartViewInfo {
    TRect Bounds{};
    TRect ContentBounds{};
};

struct TcxLookupGridColumnViewInfo : TcxLookupGridPartViewInfo {
    TcxLookupGridColumn* Column = nullptr;
    std::unique_ptr<TcxCustomEditViewData> EditViewData; // only while measuring or laying out a cell
    std::unique_ptr<TcxEditStyle> EditStyle;
    TAlignment HeaderAlignment = taLeftJustify;
    TcxBorders Borders = cxBordersAll;
    // Bits bLeft and bRight mark adjacent columns, and Borders is derived from them by the
    // look-and-feel painter.
    TcxHeaderNeighbours Neighbours = 0;
    TcxDataSortOrder SortOrder = soNone;
    std::string Caption;
};

struct TcxLookupGridCellViewInfo : TcxLookupGridPartViewInfo {
    // Index into the view info's Columns; FillCell also passes it to the data controller as the
    // data column.
    int ColumnIndex = 0;
    TcxBorders Borders = 0; // grid lines of the cell itself
    bool Focused = false;
    // Stays empty while rows are only being counted, and DrawCell then skips the cell.
    std::unique_ptr<TcxCustomEditViewInfo> EditViewInfo;
};

struct TcxLookupGridRowViewInfo : TcxLookupGridPartViewInfo {
    std::vector<TcxLookupGridCellViewInfo> Cells;
    TcxBorders Borders = 0; // the last right line and the bottom line
    bool Focused = false;
    // RowIndex is the grid row; RecordIndex is the data record shown in it.
    int RowIndex = 0;
    int RecordIndex = 0;
};

// ltmNone lays out rows with filled cells from the grid's top row; ltmForward and ltmBackward only
// count rows from internalTopRowIndex_.
enum TcxLookupGridTopRowMode { ltmNone, ltmForward, ltmBackward };

class TcxLookupGridViewInfo : public TObject {
    ZORVY_CLASS(TcxLookupGridViewInfo, TObject)
  public:
    explicit TcxLookupGridViewInfo(TcxCustomLookupGrid* grid) : grid_(grid) {}
    ~TcxLookupGridViewInfo() override;

    virtual int GetHeaderHeight();
    virtual void CalcHeaderArea();
    virtual void CalcEmptyAreas();
    virtual void CalcColumns();
    virtual void CalcRows();
    virtual void Calculate();
    // The top row nearest to index that leaves no empty space below the rows.
    virtual int GetNearestTopRowIndex(int index);
    virtual TcxEditStyle* InitColumnStyle(TcxLookupGridColumn* column);
    virtual void CreateCellViewData(TcxLookupGridColumnViewInfo& column);
    virtual void ReleaseCellViewData(TcxLookupGridColumnViewInfo& column) { column.EditViewData.reset(); }

    virtual TColor GetContentColor() const;
    virtual TFont* GetContentFont() const;
    virtual TColor GetContentTextColor() const;
    // The line width of 1 adds to the row height and narrows cell content wherever lines are
    // drawn.
    virtual TColor GetGridLineColor() const { return clBtnFace; }
    virtual int GetGridLineWidth() const { return 1; }
    virtual TColor GetHeaderColor() const;
    virtual TFont* GetHeaderFont() const;
    virtual TColor GetHeaderTextColor() const;
    virtual TColor GetSelectionColor() const;
    virtual TColor GetSelectionTextColor() const;

    int GetRowHeight() const;
    // Set by CalcRows to the tallest column editor plus 2.
    int GetRowMinHeight() const { return rowMinHeight_; }
    // Recomputes the row's focused flag and its cells.
    void RecalculateRow(TcxLookupGridRowViewInfo& row);
    TcxLookupGridRowViewInfo* FindRow(int rowIndex);

    std::vector<std::unique_ptr<TcxLookupGridColumnViewInfo>> Columns;
    std::vector<std::unique_ptr<TcxLookupGridRowViewInfo>> Rows;
    int BorderSize = 0;
    TRect HeaderRect{};
    TRect BottomEmptyRect{};
    TRect RightEmptyRect{};
    // LaidOutRowCount includes a partial last row; FullyVisibleRowCount does not, but it is at
    // least 1 whenever any row is laid out.
    int LaidOutRowCount = 0;
    int FullyVisibleRowCount = 0;
    TRect RowsRect{};
    // RowsRect ends at the bottom of the last laid-out row, and VisibleRowsRect at the bottom of
    // the last fully visible one; MouseMove starts auto scroll when the cursor is outside the
    // latter.
    TRect VisibleRowsRect{};

  private:
    int MeasureColumnRowHeight(TcxLookupGridColumnViewInfo& column);
    void LayOutRow(int rowIndex, int& y, const TRect& client);
    void FillCell(TcxLookupGridRowViewInfo& row, TcxLookupGridCellViewInfo& cell);
    TcxLookAndFeelPainterClass LookAndFeelPainter() const;

    TcxCustomLookupGrid* grid_;
    // The counting start index and mode are changed only inside GetNearestTopRowIndex, which
    // resets the mode on exit.
    int internalTopRowIndex_ = 0;
    TcxLookupGridTopRowMode topRowMode_ = ltmNone;
    int rowMinHeight_ = 0;
};

class TcxLookupGridPainter : public TObject {
    ZORVY_CLASS(TcxLookupGridPainter, TObject)
  public:
    explicit TcxLookupGridPainter(TcxCustomLookupGrid* grid) : grid_(grid) {}
    virtual void DrawBorder(TcxCanvas* canvas);
    virtual void DrawCell(TcxCanvas* canvas, const TcxLookupGridCellViewInfo& cell);
    virtual void DrawContent(TcxCanvas* canvas);
    virtual void DrawEmptyAreas(TcxCanvas* canvas);
    virtual void DrawHeaders(TcxCanvas* canvas);
    virtual void DrawRow(TcxCanvas* canvas, const TcxLookupGridRowViewInfo& row);
    virtual void DrawRows(TcxCanvas* canvas);
    // Draws the control border, headers and sort marks; the view info also takes its header
    // metrics and default colours from it.
    TcxLookAndFeelPainterClass LookAndFeelPainter;

  private:
    void DrawLines(TcxCanvas* canvas, const TRect& r, TcxBorders borders);

    TcxCustomLookupGrid* grid_;
};

} // namespace zorvy
