// A column's own content style on its data cells over the view's even and odd colours, its
// per-record event, copying it, and the table view's style sheet.
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "platform/rtl/MetaClass.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Fixture: a 400x200 grid with columns Red and Blue and four records.
class ColumnContentStyles : public TableViewTest {
  protected:
    ColumnContentStyles() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 200);
        red = AddColumn("Red");
        blue = AddColumn("Blue");
        Fill({{"01", "5"}, {"02", "6"}, {"03", "7"}, {"04", "8"}});
    }
    // Passing clDefault leaves that colour unassigned in the style, so it falls through to the
    // view or the painter.
    TcxStyle* NewStyle(TColor colour, TColor textColour = clDefault) {
        auto* style = new TcxStyle(form);
        if (colour != clDefault) style->SetColor(colour);
        if (textColour != clDefault) style->SetTextColor(textColour);
        return style;
    }
    // The colours the laid-out cell of the record is drawn with.
    TcxPartParams Cell(int record, TcxGridColumn* column) {
        // The layout is recalculated on each call, so style changes made since the previous call
        // are seen.
        auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view->GetViewInfo());
        viewInfo->Recalculate();
        auto* row = static_cast<TcxGridDataRowViewInfo*>(viewInfo->GetRowsViewInfo()->GetItem(record));
        return row->FindCellViewInfo(column->GetVisibleIndex())->ViewParams;
    }
    TcxGridColumn* red;
    TcxGridColumn* blue;
};

// Red's style gives yellow on maroon to both records. Blue keeps the painter's even colour on
// record 0 and its odd colour on record 1.
TEST_F(ColumnContentStyles, AColumnsContentStyleColoursOnlyItsCells) {
    const TcxCustomLookAndFeelPainter* painter = view->GetLookAndFeelPainter();
    red->GetStyles()->SetContent(NewStyle(clYellow, clMaroon));
    for (int record : {0, 1}) {
        SCOPED_TRACE(record);
        EXPECT_EQ(Cell(record, red).Color, clYellow);
        EXPECT_EQ(Cell(record, red).TextColor, clMaroon);
        const TColor parity = record == 0 ? painter->DefaultContentEvenColor() : painter->DefaultContentOddColor();
        EXPECT_EQ(Cell(record, blue).Color, parity) << "the other column keeps the view's colours";
    }
}

// Red's style assigns only a text colour. Its odd record 1 takes aqua from the view's odd style,
// and its even record 0 takes the painter's even default. Navy text holds on both.
TEST_F(ColumnContentStyles, WhatTheColumnsStyleLeavesOpenComesFromTheView) {
    const TcxCustomLookAndFeelPainter* painter = view->GetLookAndFeelPainter();
    view->GetStyles()->SetContentOdd(NewStyle(clAqua));
    red->GetStyles()->SetContent(NewStyle(clDefault, clNavy));
    EXPECT_EQ(Cell(1, red).Color, clAqua);
    EXPECT_EQ(Cell(1, red).TextColor, clNavy);
    EXPECT_EQ(Cell(0, red).Color, painter->DefaultContentEvenColor());
    EXPECT_EQ(Cell(0, red).TextColor, clNavy);
}

// The column's event sets lime only for record 2. Record 1 keeps the column's assigned yellow. The
// asked check shows the event actually ran.
TEST_F(ColumnContentStyles, TheColumnsEventWinsForItsRecordOnly) {
    red->GetStyles()->SetContent(NewStyle(clYellow));
    TcxStyle* marked = NewStyle(clLime);
    TcxCustomGridRecord* asked = nullptr;
    red->GetStyles()->SetOnGetContentStyle(
        [&](TcxCustomGridTableView* sender, TcxCustomGridRecord* record, TcxCustomGridTableItem* item, TcxStyle*& style) {
            EXPECT_EQ(sender, view);
            EXPECT_EQ(item, red);
            asked = record;
            if (record->GetIndex() == 2) style = marked;
        });
    EXPECT_EQ(Cell(2, red).Color, clLime);
    EXPECT_EQ(Cell(1, red).Color, clYellow);
    EXPECT_NE(asked, nullptr);
    // The view's event gives a style to its own cells; the column's assigned style still wins on its.
    TcxStyle* fromView = NewStyle(clFuchsia);
    view->GetStyles()->SetOnGetContentStyle(
        [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem*, TcxStyle*& style) {
            style = fromView;
        });
    // Blue has no style of its own, so the view event's fuchsia applies to it, while red keeps
    // yellow.
    EXPECT_EQ(Cell(1, blue).Color, clFuchsia);
    EXPECT_EQ(Cell(1, red).Color, clYellow);
}

TEST_F(ColumnContentStyles, BestFitMeasuresEachRecordInTheFontItsStyleGives) {
    // The widest text, wider than the header, is the third record's.
    Data()->SetValue(2, red->GetIndex(), Variant(std::string("03 11 17 22 28")));
    // Lays out the view before the first best-fit measurement.
    Cell(0, red);
    const int plain = red->GetBestFitWidth();
    ASSERT_GT(plain, 0);
    TcxStyle* large = NewStyle(clDefault);
    large->GetFont()->SetSize(30);
    // Only record 2 gets the 30-point font. The best fit must then grow by more than 10 pixels,
    // and it returns to the plain width once the event is cleared.
    red->GetStyles()->SetOnGetContentStyle(
        [&](TcxCustomGridTableView*, TcxCustomGridRecord* record, TcxCustomGridTableItem*, TcxStyle*& style) {
            if (record->GetIndex() == 2) style = large;
        });
    const int withLargeRecord = red->GetBestFitWidth();
    EXPECT_GT(withLargeRecord, plain + 10) << "the third record's text is measured in its large font";
    // The same texts in the plain font of the other records measure as before.
    red->GetStyles()->SetOnGetContentStyle(nullptr);
    EXPECT_EQ(red->GetBestFitWidth(), plain);
}

TEST_F(ColumnContentStyles, CopyingAColumnCopiesItsContentStyle) {
    TcxStyle* style = NewStyle(clYellow);
    red->GetStyles()->SetContent(style);
    // After Assign, blue refers to the same style object, not a copy, and its cells draw in
    // yellow.
    blue->Assign(red);
    EXPECT_EQ(blue->GetStyles()->GetContent(), style);
    EXPECT_EQ(Cell(0, blue).Color, clYellow);
}

TEST_F(ColumnContentStyles, ATableStyleSheetFillsWhatTheViewDoesNotAssign) {
    // The sheet class must be registered and found by name.
    ASSERT_EQ(GetClass("TcxGridTableViewStyleSheet"), TcxGridTableViewStyleSheet::StaticClass());
    TcxStyleRepository repository(nullptr);
    auto* sheet = static_cast<TcxGridTableViewStyleSheet*>(
        repository.CreateSheet(TcxGridTableViewStyleSheet::StaticClass()));
    ASSERT_EQ(sheet->GetStyles()->ClassType(), TcxGridTableViewStyles::StaticClass());
    sheet->GetStyles()->SetContentOdd(NewStyle(clSilver));
    sheet->GetStyles()->SetHeader(NewStyle(clOlive));
    view->GetStyles()->SetStyleSheet(sheet);
    ASSERT_EQ(view->GetStyles()->GetStyleSheet(), sheet);
    // With no odd style on the view, record 1 takes silver from the sheet, and the header takes
    // olive.
    EXPECT_EQ(Cell(1, blue).Color, clSilver);
    TcxPartParams header;
    view->GetStyles()->GetHeaderParams(red, header);
    EXPECT_EQ(header.Color, clOlive);
    view->GetStyles()->SetHeader(NewStyle(clTeal));
    view->GetStyles()->GetHeaderParams(red, header);
    EXPECT_EQ(header.Color, clTeal) << "the view's own style hides the sheet's";
    // Detaches the sheet before the local repository is destroyed at the end of the test.
    view->GetStyles()->SetStyleSheet(nullptr);
}

} // namespace
} // namespace zorvy::test
