// A table view's styles: which of content, even, odd, the content event, selection and inactive
// give a record's cell its colours and font.
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/model/TableViewStyles.h"
#include "tests/controls/grid/table/TableFixture.h"

namespace zorvy::test {
namespace {

// Own style repository, deleted in the destructor. One item over four records. Content collects
// the parameters for the item's cell in a record.
class TableViewStyles : public TableTest {
  protected:
    TableViewStyles() : repository(new TcxStyleRepository(nullptr)) {
        item = view->AddTestItem("Ball");
        Fill({{"1"}, {"2"}, {"3"}, {"4"}});
    }
    ~TableViewStyles() override { delete repository; }
    TcxCustomGridTableViewStyles* Styles() const { return view->GetTableStyles(); }
    const TcxCustomLookAndFeelPainter* Painter() const { return view->GetLookAndFeelPainter(); }
    TcxCustomGridRecord* Record(int index) const { return view->GetViewData()->GetRecord(index); }
    // A text colour of clDefault leaves the text colour open, so it comes from the next source.
    TcxStyle* NewStyle(TColor colour, TColor textColour = clDefault) {
        auto* style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
        style->SetColor(colour);
        style->SetTextColor(textColour);
        return style;
    }
    TcxPartParams Content(int record) {
        TcxPartParams params;
        Styles()->GetContentParams(Record(record), item, params);
        return params;
    }

    TcxStyleRepository* repository;
    TTestTableItem* item;
};

// Without styles, record 0 takes the even default and record 1 the odd one. No record gives the
// plain content default.
TEST_F(TableViewStyles, WithoutStylesRecordsTakeTheEvenAndOddDefaults) {
    ASSERT_NE(Painter(), nullptr);
    EXPECT_EQ(Content(0).Color, Painter()->DefaultContentEvenColor());
    EXPECT_EQ(Content(1).Color, Painter()->DefaultContentOddColor());
    for (int record : {0, 1}) {
        EXPECT_EQ(Content(record).TextColor, Painter()->DefaultContentTextColor());
        EXPECT_NE(Content(record).Font, nullptr) << "the grid's font";
    }
    TcxPartParams noRecord;
    Styles()->GetContentParams(nullptr, item, noRecord);
    EXPECT_EQ(noRecord.Color, Painter()->DefaultContentColor());
}

// ContentOdd replaces Content for records 1 and 3, while 0 and 2 keep Content. The odd style's
// open text colour falls to the odd defaults, not to Content.
TEST_F(TableViewStyles, AnOddStyleHidesContentForOddRecordsOnly) {
    Styles()->SetContent(NewStyle(clYellow, clNavy));
    Styles()->SetContentOdd(NewStyle(clAqua));
    EXPECT_EQ(Content(0).Color, clYellow);
    EXPECT_EQ(Content(2).Color, clYellow);
    EXPECT_EQ(Content(1).Color, clAqua);
    EXPECT_EQ(Content(3).Color, clAqua);
    EXPECT_EQ(Content(1).TextColor, Painter()->DefaultContentTextColor())
        << "the odd style leaves its text colour to the odd defaults, not to Content";

    // An even style then replaces Content for even records too.
    Styles()->SetContentEven(NewStyle(clLime));
    EXPECT_EQ(Content(0).Color, clLime);
}

// The handler's style wins for record 3, and what it leaves open comes from ContentOdd. Content(3)
// runs twice and Content(1) once, giving 3, 3, 1.
TEST_F(TableViewStyles, TheContentEventWinsOverTheOddStyle) {
    Styles()->SetContentOdd(NewStyle(clAqua, clNavy));
    TcxStyle* third = NewStyle(clRed);
    std::vector<int> asked;
    Styles()->SetOnGetContentStyle([&](TcxCustomGridTableView* sender, TcxCustomGridRecord* record,
                                       TcxCustomGridTableItem* askedItem, TcxStyle*& style) {
        EXPECT_EQ(sender, view);
        EXPECT_EQ(askedItem, item);
        asked.push_back(record->GetIndex());
        if (record->GetIndex() == 3) style = third;
    });
    EXPECT_EQ(Content(3).Color, clRed);
    EXPECT_EQ(Content(3).TextColor, clNavy) << "what the handler's style leaves open comes from ContentOdd";
    EXPECT_EQ(Content(1).Color, clAqua);
    EXPECT_EQ(asked, (std::vector<int>{3, 3, 1}));

    TcxPartParams noRecord;
    Styles()->GetContentParams(nullptr, item, noRecord);
    EXPECT_EQ(asked.size(), 3u) << "no record, no event";
}

// The content style sets a size-17 font, and the inactive style carries a bitmap.
TEST_F(TableViewStyles, SelectedCellsTakeTheActiveOrInactiveColoursOverTheCellFont) {
    TcxStyle* content = NewStyle(clDefault);
    TFont font;
    font.SetSize(17);
    content->SetFont(&font);
    Styles()->SetContent(content);
    TBitmap picture;
    picture.SetSize(4, 4);
    TcxStyle* inactive = NewStyle(clDefault);
    inactive->SetBitmap(&picture);
    Styles()->SetInactive(inactive);

    // A second view takes the focus, so this view's selection is drawn as inactive.
    auto* other = static_cast<TTestTableView*>(
        TcxControlChildComponent::CreateForControl(TTestTableView::StaticClass(), grid, true));
    AddLevel(grid, nullptr, other);
    other->SetFocused(true);
    ASSERT_FALSE(view->IsFocusedView());
    TcxPartParams params;
    Styles()->GetSelectionParams(Record(1), item, params);
    EXPECT_EQ(params.Color, Painter()->DefaultInactiveColor());
    EXPECT_EQ(params.TextColor, Painter()->DefaultInactiveTextColor());
    ASSERT_NE(params.Font, nullptr);
    EXPECT_EQ(params.Font->GetSize(), 17) << "the font of the cell's content";
    EXPECT_EQ(params.Bitmap, nullptr) << "selected cells never show a bitmap";

    // Once focused, the view uses the selection defaults. A Selection style applies even with no
    // record or item.
    view->SetFocused(true);
    ASSERT_TRUE(view->IsFocusedView());
    Styles()->GetSelectionParams(Record(1), item, params);
    EXPECT_EQ(params.Color, Painter()->DefaultSelectionColor());
    EXPECT_EQ(params.TextColor, Painter()->DefaultSelectionTextColor());
    Styles()->SetSelection(NewStyle(clPurple));
    Styles()->GetSelectionParams(nullptr, nullptr, params);
    EXPECT_EQ(params.Color, clPurple);
}

// Params are filled over the caller's values, so a non-item cell keeps maroon.
TEST_F(TableViewStyles, OtherIndexesAndObjects) {
    TcxPartParams params;
    params.Color = clMaroon;
    params.TextColor = clOlive;
    TObject notAnItem;
    Styles()->GetCellParams(Record(0), &notAnItem, params);
    EXPECT_EQ(params.Color, clMaroon) << "a cell that is not an item's is left alone";
    Styles()->GetCellParams(Record(0), item, params);
    EXPECT_EQ(params.Color, Content(0).Color);

    // vsIncSearch gives clDefault colours, while vsFilterBox takes the painter's filter box
    // defaults.
    Styles()->GetViewParams(vsIncSearch, nullptr, nullptr, params);
    EXPECT_EQ(params.Color, clDefault);
    EXPECT_EQ(params.TextColor, clDefault);
    Styles()->GetViewParams(vsFilterBox, nullptr, nullptr, params);
    EXPECT_EQ(params.Color, Painter()->DefaultFilterBoxColor());
    EXPECT_EQ(params.TextColor, Painter()->DefaultFilterBoxTextColor());
}

// Assign copies the set styles and the content event, and an unset Content stays null. The copy's
// lookup for record 0 fires the original handler once.
TEST_F(TableViewStyles, AssignCopiesTheStylesAndTheEvent) {
    TcxStyle* odd = NewStyle(clAqua);
    TcxStyle* selection = NewStyle(clPurple);
    Styles()->SetContentOdd(odd);
    Styles()->SetSelection(selection);
    int calls = 0;
    Styles()->SetOnGetContentStyle([&](auto*, auto*, auto*, TcxStyle*&) { ++calls; });

    TcxCustomGridTableViewStyles copy(view);
    copy.Assign(Styles());
    EXPECT_EQ(copy.GetContentOdd(), odd);
    EXPECT_EQ(copy.GetSelection(), selection);
    EXPECT_EQ(copy.GetContent(), nullptr);
    TcxPartParams params;
    copy.GetContentParams(Record(0), item, params);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zorvy::test
