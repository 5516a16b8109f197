/*
 * Puts a table view together from the grid's class-returning overrides. TTestRowsView names its
 * item, painter, view data and view info classes. The view data turns every row into a
 * TTestRowRecord, each record asks for a TTestRowViewInfo, and the table view info places those
 * rows through TTestRowsViewInfo. Each layout pass recreates all view infos first, so rows and
 * their cells are rebuilt from the items visible at that moment. Painting goes from
 * TTestRowsPainter, which draws the filter box ahead of the content, down to TTestRowPainter,
 * which paints each row's cells in item order.
 */
#pragma once
// A table view laid out as one row per record, for tests, the gallery and the benchmarks: each record
// view info places one data cell per visible item, side by side at the items' widths, as high as its
// tallest cell; group rows carry an expand button at their left. The records are stacked from the
// first record downwards (or upwards from it for a temporary layout) until the records area is full.
// Measured row heights are counted, so a test can tell a height measured twice.
#include "controls/datacontroller/DataController.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/grid/table/layout/FilterBox.h"
#include "controls/grid/table/layout/NavigatorSite.h"
#include "controls/grid/table/layout/RecordCells.h"
#include "controls/grid/table/layout/RecordHitTests.h"
#include "controls/grid/table/layout/RecordsViewInfo.h"
#include "controls/grid/table/paint/TablePainters.h"
#include "controls/grid/table/model/TableView.h"
#include "controls/grid/table/layout/TableViewInfo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zorvy::test {

// Paints the row's cells (the record painter leaves them to the record's kind).
class TTestRowPainter : public TcxCustomGridRecordPainter {
  public:
    using TcxCustomGridRecordPainter::TcxCustomGridRecordPainter;

  protected:
    // Paints every cell of the row, in item order, onto this painter's canvas.
    void Paint() override;
};

class TTestRowViewInfo : public TcxCustomGridRecordViewInfo {
    ZORVY_CLASS(TTestRowViewInfo, TcxCustomGridRecordViewInfo)
  public:
    // One data cell per item visible when the view info is built. Group rows, which have no cells,
    // get none. The cell order is the visible-item order that Calculate and the painter follow.
    TTestRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record)
        : TcxCustomGridRecordViewInfo(recordsViewInfo, record) {
        auto* view = static_cast<TcxCustomGridTableView*>(record->GetGridView());
        if (record->HasCells())
            for (int i = 0; i < view->GetVisibleItemCount(); ++i)
                cells_.push_back(std::make_unique<TcxGridTableDataCellViewInfo>(this, view->GetVisibleItem(i)));
    }
    // Clearing here frees the cells after BeginDestruction. Left alone, the vector would free them
    // after this body anyway, but still before the base destructor runs.
    ~TTestRowViewInfo() override {
        BeginDestruction();
        cells_.clear();
    }
    // Shared by all row view infos and raised on every height measurement. Nothing here resets it,
    // so a test must reset it itself or compare before and after.
    static inline int Measurements = 0;
    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    TcxGridTableDataCellViewInfo* GetCell(int index) const { return cells_.at(static_cast<size_t>(index)).get(); }

    // The expand area plus every cell's item width, never under 100. For example, a data row with
    // three 60-pixel columns gives 0 + 180 = 180, and a group row with no cells gives 20, which
    // rises to 100.
    int CalculateWidth() override {
        int width = ExpandAreaWidth();
        for (const auto& cell : cells_) width += cell->GetItem()->GetWidth();
        return std::max(width, 100);
    }
    // A row is as tall as its tallest cell; a row without cells, such as a group row, is 20
    // pixels.
    int CalculateHeight() override {
        ++Measurements;
        int height = cells_.empty() ? 20 : 0;
        for (const auto& cell : cells_) height = std::max(height, cell->CalculateHeight());
        return height;
    }
    // The base places the row's bounds first. Then the cells are laid side by side, after the
    // expand area, each at its item's width and at the full row height. For example, columns of 60
    // on a data row at left 0 start at 0, 60 and 120.
    void Calculate(int left, int top, int width = -1, int height = -1) override {
        TcxCustomGridRecordViewInfo::Calculate(left, top, width, height);
        int x = Bounds.Left + ExpandAreaWidth();
        for (const auto& cell : cells_) {
            const int w = cell->GetItem()->GetWidth();
            cell->Calculate(x, Bounds.Top, w, Bounds.Bottom - Bounds.Top);
            x += w;
        }
    }
    // A square button 4 pixels in from the left, centred vertically. For example, a 20-pixel row
    // with size 9 puts its top at Top + (20 - 9) / 2 = Top + 5.
    void CalculateExpandButtonBounds(TRect& r) override {
        const int size = GetTableViewInfo()->GetExpandButtonSize();
        const int top = Bounds.Top + (Bounds.Bottom - Bounds.Top - size) / 2;
        r = TRect{Bounds.Left + 4, top, Bounds.Left + 4 + size, top + size};
    }
    // Rows that cannot expand answer an empty rectangle, so the expand-area test in GetHitTest
    // never matches them.
    TRect GetExpandButtonAreaBounds() override {
        if (!GetGridRecord()->CanExpand()) return TRect{};
        return TRect{Bounds.Left, Bounds.Top, Bounds.Left + ExpandAreaWidth(), Bounds.Bottom};
    }
    // The cells keep their own bounds, so they must move with the row or their painting and hit
    // tests would stay at the old place.
    void DoOffset(int dx, int dy) override {
        TcxCustomGridRecordViewInfo::DoOffset(dx, dy);
        for (const auto& cell : cells_) cell->Offset(dx, dy);
    }
    // Points outside the row answer null. The expand area is checked first so the base can report
    // the expand button; otherwise the first cell that claims the point wins, and the row itself
    // answers the rest.
    TcxCustomGridHitTest* GetHitTest(TPoint p) override {
        if (!PtInRect(Bounds, p)) return nullptr;
        if (CanHitExpandButton() && PtInRect(GetExpandButtonAreaBounds(), p))
            return TcxCustomGridRecordViewInfo::GetHitTest(p);
        for (const auto& cell : cells_)
            if (TcxCustomGridHitTest* hitTest = cell->GetHitTest(p)) return hitTest;
        return TcxCustomGridRecordViewInfo::GetHitTest(p);
    }
    // Linear search over the row's cells. Answers null for items without a cell here, which covers
    // group rows and items hidden when the row was built.
    TcxGridTableDataCellViewInfo* GetCellViewInfoByItem(TcxCustomGridTableItem* item) override {
        for (const auto& cell : cells_)
            if (cell->GetItem() == item) return cell.get();
        return nullptr;
    }
    // An empty rectangle when the item has no cell in this row.
    TRect GetItemCellBounds(TcxCustomGridTableItem* item) override {
        TcxGridTableDataCellViewInfo* cell = GetCellViewInfoByItem(item);
        return cell ? cell->Bounds : TRect{};
    }
    TcxCustomGridCellPainterClass GetPainterClass() override { return CellPainterClassOf<TTestRowPainter>(); }

  private:
    // Only rows that can expand reserve the 20-pixel area for the expand button.
    int ExpandAreaWidth() const { return GetGridRecord()->CanExpand() ? 20 : 0; }
    std::vector<std::unique_ptr<TcxGridTableDataCellViewInfo>> cells_;
};

// The cast holds because TTestRowViewInfo names this painter as its painter class.
inline void TTestRowPainter::Paint() {
    auto* row = static_cast<TTestRowViewInfo*>(GetViewInfo());
    for (int i = 0; i < row->GetCellCount(); ++i) row->GetCell(i)->Paint(GetCanvas());
}

// Rows stacked from the first record in the layout direction until the content area is full.
class TTestRowsViewInfo : public TcxCustomGridRecordsViewInfo {
    ZORVY_CLASS(TTestRowsViewInfo, TcxCustomGridRecordsViewInfo)
  public:
    using TCreateOwner = TcxCustomGridTableViewInfo;
    using TcxCustomGridRecordsViewInfo::TcxCustomGridRecordsViewInfo;

    // Rows are placed edge to edge in the layout direction. The loop stops once the edge reaches
    // the far side of the content area or GetMaxCount rows are placed, so the last row may
    // overhang. The visible count then counts only whole rows.
    void DoCalculate() override {
        TcxCustomGridRecordsViewInfo::DoCalculate();
        const bool down = GetGridViewInfo()->GetCalculateDown();
        int edge = down ? ContentArea.Top : ContentArea.Bottom;
        for (int i = 0; i < GetMaxCount() && (down ? edge < ContentArea.Bottom : edge > ContentArea.Top); ++i) {
            TcxCustomGridRecordViewInfo* row = GetItem(i);
            if (down) {
                row->Calculate(ContentArea.Left, edge);
                edge = row->Bounds.Bottom;
            } else {
                // Going upwards, each row is measured first so its bottom lands on the current
                // edge.
                row->Calculate(ContentArea.Left, edge - row->GetRecordHeight());
                edge = row->Bounds.Top;
            }
        }
        CalculateVisibleCount();
    }
    // The rows that lie wholly inside the content area, at least one.
    void CalculateVisibleCount() override {
        int count = 0;
        for (int i = 0; i < GetCount(); ++i) {
            TcxCustomGridRecordViewInfo* row = GetItem(i);
            if (row && row->Bounds.Bottom <= ContentArea.Bottom && row->Bounds.Top >= ContentArea.Top) ++count;
        }
        // At least one when any row exists, so a single row taller than the area still counts as
        // visible. Zero rows give max(0, min(0, 1)) = 0.
        SetVisibleCount(std::max(count, std::min(GetCount(), 1)));
    }
    int GetItemLeftBound(int) override { return ContentArea.Left; }
    // Each row starts at the previous row's bottom. The first row, or a row with no previous view
    // info, starts at the content top.
    int GetItemTopBound(int index) override {
        if (index == 0) return ContentArea.Top;
        TcxCustomGridRecordViewInfo* previous = GetItem(index - 1);
        return previous ? previous->Bounds.Bottom : ContentArea.Top;
    }
    // The summed heights of the first |delta| rows: negative when delta is positive, positive
    // otherwise. For example, delta 2 over rows 20 and 30 high gives -50.
    int GetItemsOffset(int recordCountDelta) override {
        int offset = 0;
        if (recordCountDelta > 0) {
            for (int i = 0; i < recordCountDelta; ++i) offset -= GetItem(i)->GetRecordHeight();
        } else {
            for (int i = 0; i < -recordCountDelta; ++i) offset += GetItem(i)->GetRecordHeight();
        }
        return offset;
    }
    // Rows only ever move vertically in this layout.
    void OffsetItem(int index, int offset) override { GetItem(index)->Offset(0, offset); }
};

class TTestRowsTableViewInfo : public TcxCustomGridTableViewInfo {
    ZORVY_CLASS(TTestRowsTableViewInfo, TcxCustomGridTableViewInfo)
  public:
    using TcxCustomGridTableViewInfo::TcxCustomGridTableViewInfo;
    TTestRowsViewInfo* Rows() const { return static_cast<TTestRowsViewInfo*>(GetRecordsViewInfo()); }
    const TMetaClass* GetRecordsViewInfoClass() const override { return TTestRowsViewInfo::StaticClass(); }
    // Recreating the view infos first means each layout builds new rows and cells from the current
    // items and records, instead of reusing the previous ones.
    void CalculateLayout() override {
        RecreateViewInfos();
        TcxCustomGridTableViewInfo::CalculateLayout();
    }
};

// The table painter, with the filter box (which the concrete table view's painter draws).
class TTestRowsPainter : public TcxCustomGridTablePainter {
    ZORVY_CLASS(TTestRowsPainter, TcxCustomGridTablePainter)
  public:
    using TcxCustomGridTablePainter::TcxCustomGridTablePainter;

  protected:
    // The filter box is drawn before the rest of the content.
    void PaintContent() override {
        DrawFilterBox();
        TcxCustomGridTablePainter::PaintContent();
    }
};

// Data rows have cells; group rows (level below the grouping depth) expand and collapse.
class TTestRowRecord : public TcxCustomGridRecord {
    ZORVY_CLASS(TTestRowRecord, TcxCustomGridRecord)
  public:
    using TcxCustomGridRecord::TcxCustomGridRecord;
    // A row is a group row when its level is below the number of grouping items. For example, with
    // one grouping item, level 0 rows are groups and level 1 rows are data.
    bool IsGroupRow() const { return GetLevel() < GetDataController()->GetGroupingItemCount(); }
    bool HasCells() const override { return !IsGroupRow(); }
    bool IsDataRecord() const override { return !IsGroupRow(); }
    bool CanExpand() const override { return IsGroupRow(); }
    bool GetExpanded() const override { return GetRowInfo().Expanded; }
    TcxCustomGridRecordViewInfoClass GetViewInfoClass() const override {
        return RecordViewInfoClassOf<TTestRowViewInfo>();
    }

  protected:
    // Expanding and collapsing go through the data controller by the record's index; the Expanded
    // flag is then read from the row info.
    void DoExpand(bool recursive) override { GetDataController()->ChangeExpanding(GetIndex(), true, recursive); }
    void DoCollapse(bool recursive) override { GetDataController()->ChangeExpanding(GetIndex(), false, recursive); }
};

class TTestRowsItem : public TcxCustomGridTableItem {
    ZORVY_CLASS(TTestRowsItem, TcxCustomGridTableItem)
  public:
    using TcxCustomGridTableItem::TcxCustomGridTableItem;
};

class TTestRowsViewData : public TcxCustomGridTableViewData {
    ZORVY_CLASS(TTestRowsViewData, TcxCustomGridTableViewData)
  public:
    using TcxCustomGridTableViewData::TcxCustomGridTableViewData;
    // Every row info, group or data, becomes a TTestRowRecord, and the record decides its kind
    // from its level.
    const TMetaClass* GetRecordClass(const TcxDataRowInfo&) const override { return TTestRowRecord::StaticClass(); }
};

class TTestRowsView : public TcxCustomGridTableView {
    ZORVY_CLASS(TTestRowsView, TcxCustomGridTableView)
  public:
    using TcxCustomGridTableView::TcxCustomGridTableView;
    TTestRowsTableViewInfo* Layout() const { return static_cast<TTestRowsTableViewInfo*>(GetViewInfo()); }
    // A text column of the given width.
    TTestRowsItem* AddColumn(const std::string& caption, int width = 60) {
        // The cast holds because GetItemClass below makes CreateItem produce TTestRowsItem.
        auto* item = static_cast<TTestRowsItem*>(CreateItem());
        item->SetCaption(caption);
        item->SetPropertiesClass(TcxTextEditProperties::StaticClass());
        item->SetWidth(width);
        return item;
    }

  protected:
    // These overrides are how the view ties itself to the test classes above for items, painting,
    // records and layout.
    const TMetaClass* GetItemClass() const override { return TTestRowsItem::StaticClass(); }
    const TMetaClass* GetPainterClass() const override { return TTestRowsPainter::StaticClass(); }
    const TMetaClass* GetViewDataClass() const override { return TTestRowsViewData::StaticClass(); }
    const TMetaClass* GetViewInfoClass() const override { return TTestRowsTableViewInfo::StaticClass(); }
};

} // namespace zorvy::test
