// Records in drag and drop: the view scrolls while an object rests on its first or last visible
// record, highlights and focuses the record under it as the options ask, and as the source shows
// the one- or several-records cursor and an image of the drag text.
#include "controls/foundation/graphics/Canvas.h"
#include "controls/foundation/services/ControlUnit.h"
#include "controls/grid/table/layout/RecordViewInfo.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableOptions.h"
#include "controls/grid/tableview/input/GridTableController.h"
#include "controls/grid/view/GridSite.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// Forty one-column rows, far more than the 200-pixel-high grid shows, so the view can scroll both
// ways during a drag.
class RecordDragging : public TableViewTest {
  protected:
    RecordDragging() {
        form->SetBounds(0, 0, 500, 300);
        grid->SetBounds(0, 0, 400, 200);
        AddColumn("A")->SetWidth(100);
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < 40; ++r) rows.push_back({"a" + std::to_string(r)});
        Fill(rows);
        form->Show();
        Pump();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->GetController()); }
    TcxCustomGridTableOptionsBehavior* Behavior() { return view->GetOptionsBehavior(); }
    // x = Left + 30 is well inside the 100-pixel column, so the point hits the record's cell.
    TPoint RowPoint(int row) {
        const TRect r = view->GetViewData()->GetRecord(row)->GetViewInfo()->Bounds;
        // Near the top: the last visible record may be cut at the bottom.
        return TPoint{r.Left + 30, r.Top + 3};
    }
    // For example, with top 5 and 10 visible records, the last visible one is 14.
    int LastVisible() { return Controller()->GetTopRecordIndex() + Controller()->GetVisibleRecordCount() - 1; }
    // Calls DoDragOver directly, with no source object and an accept flag the test never reads.
    // The default state is dsDragMove. Pump lets whatever the call posted be handled before the
    // checks.
    void DragOver(TPoint p, TDragState state = dsDragMove) {
        bool accept = true;
        Controller()->DoDragOver(nullptr, p.X, p.Y, state, accept);
        Pump();
    }
};

TEST_F(RecordDragging, RestingOnTheFirstOrLastVisibleRecordScrollsALineEvery20Ms) {
    Behavior()->SetDragScrolling(true);
    // Top 5 leaves five records above, room for the two 20 ms steps up that the test checks.
    Controller()->SetTopRecordIndex(5);
    Pump();
    // Row 5 is now the first visible record, so resting on it starts scrolling, and each 20 ms
    // step lowers the top index by one: 5, then 4, then 3.
    DragOver(RowPoint(5));
    ASSERT_TRUE(Controller()->IsDragScrolling());
    EXPECT_EQ(Controller()->GetDragScrollDirectionNow(), 3);
    Wait(20);
    EXPECT_EQ(Controller()->GetTopRecordIndex(), 4);
    Wait(20);
    EXPECT_EQ(Controller()->GetTopRecordIndex(), 3);

    // Resting on the last visible record scrolls the other way, and the top index grows by one per
    // step.
    DragOver(RowPoint(LastVisible()));
    EXPECT_EQ(Controller()->GetDragScrollDirectionNow(), 4);
    const int top = Controller()->GetTopRecordIndex();
    Wait(20);
    EXPECT_EQ(Controller()->GetTopRecordIndex(), top + 1);

    // top + 2 is a record between the first and last visible, which must end the scrolling mode.
    DragOver(RowPoint(Controller()->GetTopRecordIndex() + 2));
    EXPECT_FALSE(Controller()->IsDragScrolling()) << "a record in the middle stops it";
    DragOver(RowPoint(Controller()->GetTopRecordIndex()));
    ASSERT_TRUE(Controller()->IsDragScrolling());
    DragOver(RowPoint(Controller()->GetTopRecordIndex()), dsDragLeave);
    EXPECT_FALSE(Controller()->IsDragScrolling()) << "leaving the view stops it";
    // 100 ms would be five steps if the timer still ran, so an unchanged top shows that leaving
    // stopped it.
    const int left = Controller()->GetTopRecordIndex();
    Wait(100);
    EXPECT_EQ(Controller()->GetTopRecordIndex(), left);
}

// The same resting place as in the test above, but with the option off, so no scrolling starts.
TEST_F(RecordDragging, WithoutTheOptionNothingScrolls) {
    Behavior()->SetDragScrolling(false);
    Controller()->SetTopRecordIndex(5);
    Pump();
    DragOver(RowPoint(5));
    EXPECT_FALSE(Controller()->IsDragScrolling());
}

// With dfDragOver, the record under the object is focused as it passes. The highlight follows the
// object and is cleared on dsDragLeave.
TEST_F(RecordDragging, TheRecordUnderTheObjectIsHighlightedAndFocusedAsTheOptionsAsk) {
    Behavior()->SetDragHighlighting(true);
    Behavior()->SetDragFocusing(dfDragOver);
    DragOver(RowPoint(3));
    EXPECT_EQ(Controller()->GetDragHighlightedRecord(), view->GetViewData()->GetRecord(3));
    EXPECT_EQ(Controller()->GetFocusedRowIndex(), 3) << "focused as the object passes";
    DragOver(RowPoint(3), dsDragLeave);
    EXPECT_EQ(Controller()->GetDragHighlightedRecord(), nullptr);

    // With dfDragDrop, passing over row 4 leaves the focus on 3, and only DoDragDrop moves it to
    // 4. DoEndDrag then clears the highlight.
    Behavior()->SetDragFocusing(dfDragDrop);
    DragOver(RowPoint(4));
    EXPECT_EQ(Controller()->GetFocusedRowIndex(), 3) << "only where it is dropped";
    const TPoint drop = RowPoint(4);
    Controller()->DoDragDrop(nullptr, drop.X, drop.Y);
    EXPECT_EQ(Controller()->GetFocusedRowIndex(), 4);
    Controller()->DoEndDrag(nullptr, drop.X, drop.Y);
    EXPECT_EQ(Controller()->GetDragHighlightedRecord(), nullptr);
}

// Shows that the source's cursor and drag image depend on how many records are selected and on the
// drag text option.
TEST_F(RecordDragging, TheSourceShowsTheCursorForItsRecordsAndAnImageOfItsText) {
    view->GetOptionsSelection()->SetMultiSelect(true);
    Controller()->FocusRowIndex(2);
    TDragObject* dragObject = nullptr;
    Controller()->DoStartDrag(dragObject);
    EXPECT_EQ(view->GetSite()->DragCursor, crcxDrag);
    // With one focused record and the drag text off, the image has zero width.
    EXPECT_EQ(Controller()->GetDragImageSize().cx, 0) << "no image without a drag text";
    Controller()->DoEndDrag(nullptr, 0, 0);

    // Rows 2 and 3 are selected while row 2 keeps the focus, so the cursor changes to the
    // several-records one and the drag text is row 2's cell, "a2".
    Data()->SelectRows(2, 3);
    ASSERT_EQ(Controller()->GetSelectedRecordCount(), 2);
    Behavior()->SetDragDropText(true);
    Controller()->DoStartDrag(dragObject);
    EXPECT_EQ(view->GetSite()->DragCursor, crcxMultiDrag);
    TcxPartParams params;
    Controller()->GetDragImageParams(params);
    // The screen canvas takes the font from GetDragImageParams, so the measured text matches the
    // image. The image is the text plus 35 px in width and 10 px in height.
    TcxScreenCanvas* canvas = ScreenCanvasInstance();
    canvas->AssignFont(params.Font);
    const TSize size = Controller()->GetDragImageSize();
    EXPECT_EQ(size.cx, canvas->MeasureTextWidth("a2") + 35) << "the focused cell's text";
    EXPECT_EQ(size.cy, canvas->MeasureTextHeight("a2") + 10);
    Controller()->DoEndDrag(nullptr, 0, 0);
}

} // namespace
} // namespace zorvy::test
