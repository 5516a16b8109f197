// The bands model of a banded view: IDs, display order, nesting, rows of columns, visibility of
// columns through their bands, the banded options' bounds and the stored layout of bands and
// columns.
#include "controls/grid/bandedview/model/BandedTableView.h"
#include "controls/editors/text/TextEditUnit.h"
#include "platform/rtl/StringList.h"
#include "tests/controls/grid/GridFixture.h"

#include <string>
#include <vector>

namespace zorvy::test {
namespace {

// Unlike the painting fixture, the view here is a plain TcxGridBandedTableView with no fixed row
// height.
class BandsTest : public GridTest {
  protected:
    BandsTest() {
        InitializeTextEditUnit();
        form_ = NewForm();
        grid_ = NewGrid(form_);
        view_ = static_cast<TcxGridBandedTableView*>(
            TcxControlChildComponent::CreateForControl(TcxGridBandedTableView::StaticClass(), grid_, true));
        AddLevel(grid_, nullptr, view_);
    }
    ~BandsTest() override { FinalizeTextEditUnit(); }

    TcxGridBands* Bands() const { return view_->GetBands(); }
    TcxGridBand* AddBand(const std::string& caption) {
        TcxGridBand* band = Bands()->Add();
        band->SetCaption(caption);
        return band;
    }
    TcxGridBandedColumn* AddColumn(const std::string& caption, TcxGridBand* band) {
        TcxGridBandedColumn* column = view_->CreateColumn();
        column->SetCaption(caption);
        // A null band stores band index -1, which leaves the column in no band.
        column->GetPosition()->SetBandIndex(band ? band->GetIndex() : -1);
        return column;
    }
    static std::vector<std::string> Captions(const std::vector<TcxGridBand*>& bands) {
        std::vector<std::string> result;
        for (TcxGridBand* band : bands) result.push_back(band->GetCaption());
        return result;
    }
    // Captions in visible order, which groups bands by fixed kind rather than by index.
    std::vector<std::string> VisibleBands() const {
        std::vector<TcxGridBand*> bands;
        for (int i = 0; i < Bands()->GetVisibleCount(); ++i) bands.push_back(Bands()->GetVisibleItem(i));
        return Captions(bands);
    }
    std::vector<std::string> VisibleColumns() const {
        std::vector<std::string> result;
        for (int i = 0; i < view_->GetVisibleItemCount(); ++i) result.push_back(view_->GetVisibleItem(i)->GetCaption());
        return result;
    }
    // "caption" per column of each row of the band.
    static std::vector<std::vector<std::string>> Rows(TcxGridBand* band) {
        std::vector<std::vector<std::string>> result;
        for (int r = 0; r < band->GetRows()->GetCount(); ++r) {
            result.emplace_back();
            TcxGridBandRow* row = band->GetRows()->GetItem(r);
            for (int c = 0; c < row->GetCount(); ++c) result.back().push_back(row->GetItem(c)->GetCaption());
        }
        return result;
    }

    TForm* form_;
    TcxGrid* grid_;
    TcxGridBandedTableView* view_;
};

TEST_F(BandsTest, AViewMadeAtRunTimeHasNoBandAndItsColumnsBelongToNone) {
    EXPECT_EQ(Bands()->GetCount(), 0);
    TcxGridBandedColumn* column = view_->CreateColumn();
    EXPECT_EQ(column->GetPosition()->GetBandIndex(), -1);
    EXPECT_TRUE(column->GetVisible());
    // Visible as set, but not actually visible, since it is in no band.
    EXPECT_FALSE(column->GetActuallyVisible());
    EXPECT_FALSE(column->IsVisibleForCustomization());
    EXPECT_EQ(view_->GetVisibleItemCount(), 0);

    // Once a band is there, a new column joins the first visible bottom band's first row.
    TcxGridBand* band = AddBand("A");
    TcxGridBandedColumn* joined = view_->CreateColumn();
    EXPECT_EQ(joined->GetPosition()->GetBand(), band);
    EXPECT_EQ(joined->GetPosition()->GetRowIndex(), 0);
    // The column made before the band still belongs to none.
    EXPECT_EQ(column->GetPosition()->GetBand(), nullptr);
}

TEST_F(BandsTest, TheHighestIDComesBackOnlyWhenItsBandIsDeleted) {
    // The four bands get IDs 0 to 3, and their stored names follow the ID, as in Band3.
    for (const char* caption : {"A", "B", "C", "D"}) AddBand(caption);
    EXPECT_EQ(Bands()->GetItem(3)->GetStoredObjectName(), "Band3");
    delete Bands()->GetItem(3);
    // Deleting the band with the highest ID frees that ID again, so E gets ID 3.
    EXPECT_EQ(AddBand("E")->GetStoredObjectName(), "Band3");
    delete Bands()->GetItem(1);
    // Deleting B, with ID 1, frees nothing for reuse: F takes the next ID, 4.
    EXPECT_EQ(AddBand("F")->GetID(), 4);
    EXPECT_EQ(Bands()->FindItemByID(1), nullptr);
    EXPECT_EQ(Bands()->FindItemByID(3)->GetCaption(), "E");
}

TEST_F(BandsTest, VisibleBandsOrderLeftFixedThenOthersThenRightFixed) {
    TcxGridBand* right = AddBand("R");
    AddBand("N1");
    TcxGridBand* left = AddBand("L");
    AddBand("N2");
    // Bands are created in the order R, N1, L, N2 and given their fixed kinds afterwards.
    right->SetFixedKind(fkRight);
    left->SetFixedKind(fkLeft);
    EXPECT_EQ(VisibleBands(), (std::vector<std::string>{"L", "N1", "N2", "R"}));
    EXPECT_EQ(Bands()->GetVisibleLeftFixedCount(), 1);
    EXPECT_EQ(Bands()->GetVisibleRightFixedCount(), 1);
    // These are positions in the visible order L, N1, N2, R, not creation indices, where N2 would
    // be 3.
    EXPECT_EQ(Bands()->GetFirstVisibleRootIndex(fkNone), 1);
    EXPECT_EQ(Bands()->GetLastVisibleRootIndex(fkNone), 2);

    // Columns follow the same order, whatever order they were made in.
    AddColumn("r", right);
    // GetItem works by creation index: 3 is N2 and 1 is N1.
    AddColumn("n2", Bands()->GetItem(3));
    AddColumn("l", left);
    AddColumn("n1", Bands()->GetItem(1));
    // The right-fixed column r comes before the unfixed ones, unlike its band R, which comes last.
    EXPECT_EQ(VisibleColumns(), (std::vector<std::string>{"l", "r", "n1", "n2"}));

    left->SetVisible(false);
    EXPECT_EQ(VisibleBands(), (std::vector<std::string>{"N1", "N2", "R"}));
    EXPECT_EQ(VisibleColumns(), (std::vector<std::string>{"r", "n1", "n2"}));
}

TEST_F(BandsTest, ColumnsMoveBetweenRowsAndEmptyRowsAreFreed) {
    TcxGridBand* band = AddBand("A");
    TcxGridBandedColumn* a = AddColumn("a", band);
    TcxGridBandedColumn* b = AddColumn("b", band);
    TcxGridBandedColumn* c = AddColumn("c", band);
    // Columns added without a row index all land in row 0, in creation order.
    EXPECT_EQ(Rows(band), (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));

    // A row index past the last row makes a new last row.
    b->GetPosition()->SetRowIndex(5);
    EXPECT_EQ(Rows(band), (std::vector<std::vector<std::string>>{{"a", "c"}, {"b"}}));
    // The index is cut back to the new row's real index, 1.
    EXPECT_EQ(b->GetPosition()->GetRowIndex(), 1);
    c->GetPosition()->SetRowIndex(1);
    // Column index 0 puts c ahead of b in row 1.
    c->GetPosition()->SetColIndex(0);
    EXPECT_EQ(Rows(band), (std::vector<std::vector<std::string>>{{"a"}, {"c", "b"}}));
    // Two rows of one line each give a line count of 2.
    EXPECT_EQ(band->GetRows()->GetLineCount(), 2);

    // Moving the last column out of the first row frees it; the rest move up.
    a->GetPosition()->SetRowIndex(1);
    // a is appended at the end of its new row, which becomes row 0 once the empty first row is
    // freed.
    EXPECT_EQ(Rows(band), (std::vector<std::vector<std::string>>{{"c", "b", "a"}}));
    EXPECT_TRUE(a->IsLastInRow());
    EXPECT_TRUE(c->IsFirstInRow());
    // With a single band and a single row, c and a are also the view's leftmost and rightmost
    // columns.
    EXPECT_TRUE(c->IsLeftmostInView());
    EXPECT_TRUE(a->IsRightmostInView());

    // A negative row or column index is ignored.
    a->GetPosition()->SetRowIndex(-3);
    a->GetPosition()->SetColIndex(-1);
    EXPECT_EQ(Rows(band), (std::vector<std::vector<std::string>>{{"c", "b", "a"}}));
}

TEST_F(BandsTest, HeaderLineCountAddsTheRowsLargestLineCounts) {
    TcxGridBand* band = AddBand("A");
    TcxGridBandedColumn* tall = AddColumn("tall", band);
    TcxGridBandedColumn* low = AddColumn("low", band);
    low->GetPosition()->SetRowIndex(1);
    // The lines add each row's largest line count: row 0 takes 2 from tall and row 1 takes 1 from
    // low, giving 3, and low's row starts at line offset 2.
    tall->GetPosition()->SetLineCount(2);
    EXPECT_EQ(Bands()->GetLineCount(), 3);
    EXPECT_EQ(Bands()->GetVisibleRowCount(), 2);
    EXPECT_EQ(low->GetPosition()->GetRow()->GetLineOffset(), 2);
    // Zero is raised to the minimum of one line.
    tall->GetPosition()->SetLineCount(0);
    EXPECT_EQ(tall->GetPosition()->GetLineCount(), 1);
}

TEST_F(BandsTest, NestingMovesTheParentsColumnsIntoTheChildAndHidingAParentHidesThem) {
    TcxGridBand* parent = AddBand("Parity");
    TcxGridBandedColumn* a = AddColumn("a", parent);
    TcxGridBandedColumn* b = AddColumn("b", parent);
    // b goes into a second row so that the move into the child can be seen to keep the rows.
    b->GetPosition()->SetRowIndex(1);
    TcxGridBand* child = AddBand("Odd");
    // Nesting the new band under parent hands over all of the parent's columns together with their
    // rows.
    child->GetPosition()->SetBandIndex(parent->GetIndex());
    EXPECT_EQ(a->GetPosition()->GetBand(), child);
    EXPECT_EQ(Rows(child), (std::vector<std::vector<std::string>>{{"a"}, {"b"}}));
    EXPECT_EQ(parent->GetColumnCount(), 0);
    EXPECT_TRUE(Bands()->HasNestedBands());
    // Level counts the steps down from the root, 1 for a direct child.
    EXPECT_EQ(child->GetLevel(), 1);

    view_->GetOptionsView()->SetBandCaptionsInColumnAlternateCaption(true);
    // The alternate caption joins the captions from the root band down to the column with hyphens.
    EXPECT_EQ(a->GetAlternateCaptionText(), "Parity-Odd-a");
    view_->GetOptionsView()->SetBandCaptionsInColumnAlternateCaption(false);
    EXPECT_EQ(a->GetAlternateCaptionText(), "a");

    // Hiding the parent hides the columns of its child band too.
    parent->SetVisible(false);
    EXPECT_FALSE(a->GetActuallyVisible());
    EXPECT_EQ(view_->GetVisibleItemCount(), 0);
    parent->SetVisible(true);
    EXPECT_EQ(VisibleColumns(), (std::vector<std::string>{"a", "b"}));

    // A parent of a different fixed kind sends the child back to the root.
    child->SetFixedKind(fkLeft);
    EXPECT_TRUE(child->IsRoot());

    // Moving a band under its own descendant first lifts its children to its parent.
    child->GetPosition()->SetBandIndex(parent->GetIndex());
    child->SetFixedKind(fkNone);
    child->GetPosition()->SetBandIndex(parent->GetIndex());
    TcxGridBand* grandChild = AddBand("Deep");
    grandChild->GetPosition()->SetBandIndex(child->GetIndex());
    // parent moves under grandChild, its own descendant: child, between them, is lifted to the
    // root, and parent becomes grandChild's child.
    parent->GetPosition()->SetBandIndex(grandChild->GetIndex());
    EXPECT_EQ(parent->GetParentBand(), grandChild);
    // A band is not its own parent, even after the move.
    EXPECT_FALSE(parent->IsParentOf(parent));
    EXPECT_TRUE(child->IsRoot());
}

TEST_F(BandsTest, DeletingABandTakesItsColumnsOutAndLiftsItsChildren) {
    TcxGridBand* parent = AddBand("P");
    TcxGridBand* child = AddBand("C");
    child->GetPosition()->SetBandIndex(parent->GetIndex());
    TcxGridBandedColumn* column = AddColumn("c", child);
    // Deleting parent makes child a root band and leaves its column in it.
    delete parent;
    EXPECT_TRUE(child->IsRoot());
    EXPECT_EQ(column->GetPosition()->GetBand(), child);
    // Deleting the last band leaves its column in no band, so it is no longer actually visible.
    delete child;
    EXPECT_EQ(column->GetPosition()->GetBandIndex(), -1);
    EXPECT_FALSE(column->GetActuallyVisible());
    EXPECT_EQ(Bands()->GetVisibleCount(), 0);
}

TEST_F(BandsTest, BandRulesAndBoundedOptions) {
    TcxGridBand* only = AddBand("A");
    // The only band cannot be hidden; a second band added later makes it hideable.
    EXPECT_FALSE(only->CanHide());
    // With no columns the band has a minimum width of 20, which drops to 0 once it holds one.
    EXPECT_EQ(only->GetMinWidth(), 20);
    AddColumn("a", only);
    EXPECT_EQ(only->GetMinWidth(), 0);
    // Negative widths are raised to 0.
    only->SetWidth(-5);
    EXPECT_EQ(only->GetWidth(), 0);
    only->SetWidth(80);
    // With sizing turned off, the minimum width is the current width, 80, and the band cannot be
    // resized.
    only->GetOptions()->SetSizing(false);
    EXPECT_EQ(only->GetMinWidth(), 80);
    EXPECT_FALSE(only->CanSize());
    AddBand("B");
    EXPECT_TRUE(only->CanHide());
    // An empty caption shows as a placeholder display name.
    EXPECT_EQ(AddBand("")->GetDisplayName(), "<Empty caption>");

    // Each case pairs a setter and a getter through member pointers with an out-of-range value and
    // the bounded value read back: at least 1 for the line count, at least 0 for the header height
    // and the separator width.
    struct Case {
        int given, expected;
        void (TcxGridBandedTableOptionsView::*set)(int);
        int (TcxGridBandedTableOptionsView::*get)() const;
    };
    TcxGridBandedTableOptionsView* options = view_->GetOptionsView();
    for (const Case& c : {Case{0, 1, &TcxGridBandedTableOptionsView::SetBandHeaderLineCount,
                               &TcxGridBandedTableOptionsView::GetBandHeaderLineCount},
                          Case{-5, 0, &TcxGridBandedTableOptionsView::SetBandHeaderHeight,
                               &TcxGridBandedTableOptionsView::GetBandHeaderHeight},
                          Case{-1, 0, &TcxGridBandedTableOptionsView::SetFixedBandSeparatorWidth,
                               &TcxGridBandedTableOptionsView::GetFixedBandSeparatorWidth}}) {
        (options->*c.set)(c.given);
        EXPECT_EQ((options->*c.get)(), c.expected);
    }
    // A negative drop-down count is raised to 0.
    view_->GetOptionsCustomize()->SetBandsQuickCustomizationMaxDropDownCount(-4);
    EXPECT_EQ(view_->GetOptionsCustomize()->GetBandsQuickCustomizationMaxDropDownCount(), 0);

    // Nested bands can never be reordered in the quick-customization list.
    view_->GetOptionsCustomize()->SetBandsQuickCustomizationReordering(qcrEnabled);
    EXPECT_TRUE(view_->GetOptionsCustomize()->SupportsBandsQuickCustomizationReordering());
    // Nesting band B under A is enough to turn reordering support off.
    Bands()->GetItem(1)->GetPosition()->SetBandIndex(0);
    EXPECT_FALSE(view_->GetOptionsCustomize()->SupportsBandsQuickCustomizationReordering());
}

TEST_F(BandsTest, AStoredLayoutPutsBandsAndColumnsBackAndIgnoresWhatItCannotUse) {
    TcxGridBand* a = AddBand("A");
    TcxGridBand* b = AddBand("B");
    TcxGridBandedColumn* x = AddColumn("x", a);
    TcxGridBandedColumn* y = AddColumn("y", a);
    TcxGridBandedColumn* z = AddColumn("z", b);
    TcxGridBand* outer = AddBand("O");
    TcxGridBand* nested = AddBand("N");
    nested->GetPosition()->SetBandIndex(outer->GetIndex());
    TcxGridBandedColumn* w = AddColumn("w", nested);

    // What is stored for the band B and the columns.
    Variant value;
    b->GetStoredPropertyValue("Index", value);
    // Index is stored as the band's position in the collection, 1 for B.
    EXPECT_EQ(value.AsInteger(), 1);
    x->GetStoredPropertyValue("RowIndex", value);
    EXPECT_EQ(value.AsInteger(), 0);
    TStringList names;
    x->GetStoredProperties(&names);
    ASSERT_GE(names.GetCount(), 4);
    // The column's stored properties start with BandIndex and have LineCount fourth.
    EXPECT_EQ(names[0], "BandIndex");
    EXPECT_EQ(names[3], "LineCount");

    // Values are set between BeforeRestoring and AfterRestoring, and the checks below read the
    // result after AfterRestoring.
    view_->BeforeRestoring();
    b->SetStoredPropertyValue("Index", Variant(0));
    b->SetStoredPropertyValue("Width", Variant(90));
    a->SetStoredPropertyValue("BandIndex", Variant(0)); // the band B, now at index 0
    a->SetStoredPropertyValue("ColIndex", Variant(0));
    z->SetStoredPropertyValue("BandIndex", Variant(99)); // no such band: in none
    // y goes to row 1, and its negative column index still leaves it as the only column there.
    y->SetStoredPropertyValue("RowIndex", Variant(1));
    y->SetStoredPropertyValue("ColIndex", Variant(-7));
    x->SetStoredPropertyValue("LineCount", Variant("two")); // not a number: kept
    // A value that is not a boolean leaves the band visible.
    a->SetStoredPropertyValue("Visible", Variant("maybe"));
    view_->AfterRestoring();

    EXPECT_EQ(b->GetIndex(), 0);
    EXPECT_EQ(b->GetWidth(), 90);
    // a now sits under B, which has moved to index 0.
    EXPECT_EQ(a->GetParentBand(), b);
    // What the layout does not name stays where it was.
    EXPECT_EQ(nested->GetParentBand(), outer);
    EXPECT_EQ(w->GetPosition()->GetBand(), nested);
    EXPECT_EQ(z->GetPosition()->GetBand(), nullptr);
    EXPECT_EQ(Rows(a), (std::vector<std::vector<std::string>>{{"x"}, {"y"}}));
    EXPECT_EQ(x->GetPosition()->GetLineCount(), 1);
    EXPECT_TRUE(a->GetVisible());

    // The collection's children: one per band, named by ID; an unknown class makes none.
    TStringList children;
    Bands()->ListChildren(&children);
    // One child for each of the four bands A, B, O and N.
    EXPECT_EQ(children.GetCount(), 4);
    EXPECT_EQ(Bands()->CreateChild("Band7", "TcxGridColumn"), nullptr);
    auto* restored = static_cast<TcxGridBand*>(Bands()->CreateChild("Band7", "TcxGridBand"));
    // The ID comes from the name, Band7 giving 7; asking for Band7 again while 7 is taken gives
    // the next ID, 8.
    EXPECT_EQ(restored->GetID(), 7);
    EXPECT_EQ(static_cast<TcxGridBand*>(Bands()->CreateChild("Band7", "TcxGridBand"))->GetID(), 8);
}

TEST_F(BandsTest, AssigningBandsMatchesThemByIDAndDropsTheSurplus) {
    AddBand("A");
    AddBand("B");
    AddBand("C");
    auto* other = static_cast<TcxGridBandedTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridBandedTableView::StaticClass(), grid_, true));
    // In the other view otherB is created first with ID 0 and otherA second with ID 1, and otherA
    // is nested under otherB.
    TcxGridBand* otherB = other->GetBands()->Add();
    TcxGridBand* otherA = other->GetBands()->Add();
    otherB->SetCaption("b");
    otherA->SetCaption("a");
    otherA->GetPosition()->SetBandIndex(0);
    // The first band of the other view has ID 0 and the second ID 1: the captions swap places.
    other->GetBands()->Assign(Bands());
    // Assign matches by ID: band 0 takes A's caption, band 1 becomes a root band as B is, and a
    // third band is made for C.
    EXPECT_EQ(other->GetBands()->GetCount(), 3);
    EXPECT_EQ(other->GetBands()->FindItemByID(0)->GetCaption(), "A");
    EXPECT_TRUE(other->GetBands()->FindItemByID(1)->IsRoot());
    Bands()->Assign(other->GetBands());
    // Deleting C, the band with the highest ID, leaves two bands here and frees ID 2.
    delete Bands()->GetItem(2);
    other->GetBands()->Assign(Bands());
    // Assigning two bands drops the other view's third one, and its next ID falls back to 2.
    EXPECT_EQ(other->GetBands()->GetCount(), 2);
    EXPECT_EQ(other->GetBands()->GetNextID(), 2);
    delete other;
}

} // namespace
} // namespace zorvy::test
