/*
 * Ties a data layer, a layout and a painter into one table view through its three class hooks. The
 * view data swaps the base group and data rows for test rows, and both kinds answer
 * TTestRowViewInfo from RowsView.h. The layout makes the group-by box, header and footer as parts
 * on top of the base ones and keeps the indicator and its row items itself. Each layout pass
 * recreates the parts and then adds one indicator item per laid-out row, so these objects are only
 * good until the next pass. The painter draws those parts first and the rows last.
 */
#pragma once
// A table view whose layout stacks the group-by box and the header above one row per record (the
// rows of RowsView.h) and the footer below them, with the indicator at the left edge and a cell of
// it beside every row; its painter draws those parts around the rows. For the tests of the column
// containers and the indicator, and the gallery.
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/layout/FooterViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/layout/HeaderViewInfo.h"
#include "controls/grid/tableview/layout/IndicatorViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"
#include "controls/editors/text/TextEditUnit.h"
#include "tests/controls/grid/table/RowsView.h"

#include <memory>
#include <vector>

namespace zorvy::test {

// Data row laid out by the test row view info.
class TTestHeadersDataRow : public TcxGridDataRow {
    ZORVY_CLASS(TTestHeadersDataRow, TcxGridDataRow)
  public:
    using TcxGridDataRow::TcxGridDataRow;
    TcxCustomGridRecordViewInfoClass GetViewInfoClass() const override { return RecordViewInfoClassOf<TTestRowViewInfo>(); }
};

// Group row laid out by the same test row view info, so group and data rows share one layout.
class TTestHeadersGroupRow : public TcxGridGroupRow {
    ZORVY_CLASS(TTestHeadersGroupRow, TcxGridGroupRow)
  public:
    using TcxGridGroupRow::TcxGridGroupRow;
    TcxCustomGridRecordViewInfoClass GetViewInfoClass() const override { return RecordViewInfoClassOf<TTestRowViewInfo>(); }
};

class TTestHeadersViewData : public TcxGridViewData {
    ZORVY_CLASS(TTestHeadersViewData, TcxGridViewData)
  public:
    using TcxGridViewData::TcxGridViewData;
    // Only group and data rows are replaced; any other record class from the base passes through
    // unchanged.
    const TMetaClass* GetRecordClass(const TcxDataRowInfo& rowInfo) const override {
        const TMetaClass* cls = TcxGridViewData::GetRecordClass(rowInfo);
        if (cls == TcxGridGroupRow::StaticClass()) return TTestHeadersGroupRow::StaticClass();
        if (cls == TcxGridDataRow::StaticClass()) return TTestHeadersDataRow::StaticClass();
        return cls;
    }
};

class TTestHeadersTableViewInfo : public TcxCustomGridTableViewInfo {
    ZORVY_CLASS(TTestHeadersTableViewInfo, TcxCustomGridTableViewInfo)
  public:
    using TcxCustomGridTableViewInfo::TcxCustomGridTableViewInfo;
    // DestroyOwnParts nulls what it frees, so running it here after DestroyViewInfos frees nothing
    // twice.
    ~TTestHeadersTableViewInfo() override { DestroyOwnParts(); }
    // The cast holds because GetRecordsViewInfoClass names TTestRowsViewInfo.
    TTestRowsViewInfo* Rows() const { return static_cast<TTestRowsViewInfo*>(GetRecordsViewInfo()); }
    TcxGridGroupByBoxViewInfo* GroupByBox() const { return groupByBox_; }
    TcxGridHeaderViewInfo* Header() const { return header_; }
    TcxGridFooterViewInfo* Footer() const { return footer_; }
    TcxGridIndicatorViewInfo* Indicator() const { return indicator_.get(); }
    // at() throws for an index outside 0..RowItemCount()-1.
    TcxGridIndicatorRowItemViewInfo* RowItem(int index) const { return rowItems_.at(static_cast<size_t>(index)).get(); }
    int RowItemCount() const { return static_cast<int>(rowItems_.size()); }

    const TMetaClass* GetRecordsViewInfoClass() const override { return TTestRowsViewInfo::StaticClass(); }
    TcxGridTableView* TableView() const { return static_cast<TcxGridTableView*>(GetGridView()); }

    void CreateViewInfos() override {
        // Base view infos first, then the group-by box, header and footer as parts, and the
        // indicator owned here.
        TcxCustomGridTableViewInfo::CreateViewInfos();
        groupByBox_ = static_cast<TcxGridGroupByBoxViewInfo*>(CreatePart(TcxGridGroupByBoxViewInfo::StaticClass()));
        header_ = static_cast<TcxGridHeaderViewInfo*>(CreatePart(TcxGridHeaderViewInfo::StaticClass()));
        footer_ = static_cast<TcxGridFooterViewInfo*>(CreatePart(TcxGridFooterViewInfo::StaticClass()));
        indicator_ = std::make_unique<TcxGridIndicatorViewInfo>(this);
    }
    void DestroyViewInfos(bool recreating) override {
        // Own parts go first, the reverse of CreateViewInfos.
        DestroyOwnParts();
        TcxCustomGridTableViewInfo::DestroyViewInfos(recreating);
    }
    void CalculateLayout() override {
        // Recreates the parts before each pass; rowItems_ is emptied only in DestroyOwnParts,
        // while this method only appends to it.
        RecreateViewInfos();
        TcxCustomGridTableViewInfo::CalculateLayout();
        const TRect client = GetClientBounds();
        // The indicator starts at the view's left and at the header's top, header height above the
        // client area, so it runs beside the header and the rows.
        indicator_->Calculate(GetBounds().Left, client.Top - header_->GetPartHeight());
        for (int i = 0; i < Rows()->GetCount(); ++i) {
            TcxCustomGridRecordViewInfo* row = Rows()->GetItem(i);
            // Rows that are null or not laid out get no indicator item, so RowItemCount can be
            // below the row count.
            if (!row || !row->IsCalculated()) continue;
            rowItems_.emplace_back(indicator_->AddRowItem(row));
            // Each item takes its row's top and height, e.g. a row at 40 to 59 gives an item at
            // 40, 19 high.
            rowItems_.back()->Calculate(indicator_->Bounds.Left, row->Bounds.Top, -1, row->Bounds.Bottom - row->Bounds.Top);
        }
    }
    TcxCustomGridHitTest* GetDefaultHitTest(TPoint p) override {
        // The indicator answers first; it is null between destroying and recreating the view
        // infos.
        if (indicator_)
            if (TcxCustomGridHitTest* hitTest = indicator_->GetHitTest(p)) return hitTest;
        return TcxCustomGridTableViewInfo::GetDefaultHitTest(p);
    }
    TRect CalculateClientBounds() override {
        TRect r = TcxCustomGridTableViewInfo::CalculateClientBounds();
        auto* options = TableView()->GetOptionsView();
        // Room for the indicator is reserved when it is shown or when quick column customization
        // is on.
        if (options->GetIndicator() || TableView()->GetOptionsCustomize()->GetColumnsQuickCustomization())
            r.Left += options->GetIndicatorWidth();
        return r;
    }

  private:
    void DestroyOwnParts() {
        // Row items were made by the indicator, so they go before it; deleting null pointers makes
        // repeat calls harmless.
        rowItems_.clear();
        indicator_.reset();
        delete footer_;
        delete header_;
        delete groupByBox_;
        footer_ = nullptr;
        header_ = nullptr;
        groupByBox_ = nullptr;
    }
    TcxGridGroupByBoxViewInfo* groupByBox_ = nullptr;
    TcxGridHeaderViewInfo* header_ = nullptr;
    TcxGridFooterViewInfo* footer_ = nullptr;
    std::unique_ptr<TcxGridIndicatorViewInfo> indicator_;
    std::vector<std::unique_ptr<TcxGridIndicatorRowItemViewInfo>> rowItems_;
};

class TTestHeadersPainter : public TcxCustomGridTablePainter {
    ZORVY_CLASS(TTestHeadersPainter, TcxCustomGridTablePainter)
  public:
    using TcxCustomGridTablePainter::TcxCustomGridTablePainter;

  protected:
    void PaintContent() override {
        auto* viewInfo = static_cast<TTestHeadersTableViewInfo*>(GetViewInfo());
        // The parts are painted before the base content, which draws the rows.
        viewInfo->GroupByBox()->Paint(GetCanvas());
        DrawFilterBox();
        viewInfo->Indicator()->Paint(GetCanvas());
        viewInfo->Header()->Paint(GetCanvas());
        viewInfo->Footer()->Paint(GetCanvas());
        TcxCustomGridTablePainter::PaintContent();
    }
};

class TTestHeadersView : public TcxGridTableView {
    ZORVY_CLASS(TTestHeadersView, TcxGridTableView)
  public:
    using TcxGridTableView::TcxGridTableView;
    // Every data row is 19 pixels tall, fixed rather than computed.
    int CalculateDefaultDataRowHeight() override { return 19; }
    TTestHeadersTableViewInfo* Layout() const { return static_cast<TTestHeadersTableViewInfo*>(GetViewInfo()); }
    // Text-edit properties and the given width, 60 unless stated.
    TcxGridColumn* AddColumn(const std::string& caption, int width = 60) {
        TcxGridColumn* column = CreateColumn();
        column->SetCaption(caption);
        column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
        column->SetWidth(width);
        return column;
    }

  protected:
    // The three hooks below select the painter, view data and layout of this file.
    const TMetaClass* GetPainterClass() const override { return TTestHeadersPainter::StaticClass(); }
    const TMetaClass* GetViewDataClass() const override { return TTestHeadersViewData::StaticClass(); }
    const TMetaClass* GetViewInfoClass() const override { return TTestHeadersTableViewInfo::StaticClass(); }
};

} // namespace zorvy::test
