// The table view itself: its stored-layout entries, the columns it copies to the clipboard, when
// cells may merge, the registered view kind and what copying a view carries over.
#include "controls/grid/view/RegisteredViews.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

using GridTableView = TableViewTest;

// Exercises TcxGridTableView directly through the table view fixture: the names and values it
// stores in a saved layout, the items it copies to the clipboard, when a column may merge cells,
// when records have equal heights, its registration, and what Assign and the layout editor carry
// over. The last test writes old option properties with a stand-alone TPersistent and reads that
// stream into the view's options view, checking that the values reach the new item row.
TEST_F(GridTableView, ItsOwnEntriesLeadTheStoredProperties) {
    TStringList names;
    view->GetStoredProperties(&names);
    // Only the first six names are fixed by the test; any further entries are not checked.
    ASSERT_GE(names.GetCount(), 6);
    const char* expected[] = {"Footer", "GroupByBox", "GroupFooters", "NewItemRow", "FilterActive", "Filter"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(names.Get(i), expected[i]) << i;
}

TEST_F(GridTableView, StoredGroupFootersAcceptTextsAndTheThreeModes) {
    TcxGridTableOptionsView* options = view->GetOptionsView();
    // Texts map True and False to two of the modes, integers 0 to 2 pick a mode, and an
    // out-of-range integer keeps the current one; the cases run in order, so 7 and -1 both find
    // gfAlwaysVisible left by the 2 case.
    struct Case {
        Variant stored;
        TcxGridGroupFootersMode restored;
    } cases[] = {
        {Variant(std::string("True")), gfVisibleWhenExpanded},
        {Variant(std::string("False")), gfInvisible},
        {Variant(int32_t(2)), gfAlwaysVisible},
        {Variant(int32_t(7)), gfAlwaysVisible}, // no such mode: the current one stays
        {Variant(int32_t(-1)), gfAlwaysVisible},
        {Variant(int32_t(1)), gfVisibleWhenExpanded},
        {Variant(int32_t(0)), gfInvisible},
    };
    for (const Case& c : cases) {
        view->SetStoredPropertyValue("GroupFooters", c.stored);
        EXPECT_EQ(options->GetGroupFooters(), c.restored) << VarToStr(c.stored);
    }
    // Reading back gives the mode as an integer, 2 for gfAlwaysVisible.
    options->SetGroupFooters(gfAlwaysVisible);
    Variant value;
    view->GetStoredPropertyValue("GroupFooters", value);
    EXPECT_EQ(value.AsInteger(), 2);
}

TEST_F(GridTableView, StoredBooleansRoundTrip) {
    // Booleans are accepted both as text and as Variant booleans.
    view->SetStoredPropertyValue("Footer", Variant(std::string("True")));
    view->SetStoredPropertyValue("GroupByBox", Variant(false));
    view->SetStoredPropertyValue("NewItemRow", Variant(true));
    EXPECT_TRUE(view->GetOptionsView()->GetFooter());
    EXPECT_FALSE(view->GetOptionsView()->GetGroupByBox());
    EXPECT_TRUE(view->GetNewItemRow()->GetVisible());
    Variant value;
    view->GetStoredPropertyValue("GroupByBox", value);
    EXPECT_FALSE(value.AsBoolean());
}

TEST_F(GridTableView, CellMultiSelectCopiesOnlySelectedColumnsAndThePreview) {
    TcxGridColumn* issue = AddColumn("Issue");
    TcxGridColumn* red = AddColumn("Red");
    TcxGridColumn* note = AddColumn("Note");
    view->GetPreview()->SetColumn(note);
    view->GetPreview()->SetVisible(true);
    using Items = std::vector<TcxCustomGridTableItem*>;
    // Without cell multi-select every column goes to the clipboard, the preview column included.
    EXPECT_EQ(view->GetCopyToClipboardItems(false), (Items{issue, red, note}));

    // With cell multi-select only selected columns go, plus the preview column as long as
    // CopyPreviewToClipboard is on.
    view->GetOptionsSelection()->SetCellMultiSelect(true);
    EXPECT_EQ(view->GetCopyToClipboardItems(false), (Items{note})) << "no column selected";
    red->SetSelected(true);
    EXPECT_EQ(view->GetCopyToClipboardItems(false), (Items{red, note}));
    EXPECT_EQ(view->GetCopyToClipboardItems(true), (Items{issue, red, note})) << "copying all takes every column";
    view->GetOptionsBehavior()->SetCopyPreviewToClipboard(false);
    EXPECT_EQ(view->GetCopyToClipboardItems(false), (Items{red}));
}

TEST_F(GridTableView, CellsMergeOnlyWithoutPreviewAndSeparators) {
    TcxGridColumn* red = AddColumn("Red");
    TcxGridColumn* note = AddColumn("Note");
    red->GetOptions()->SetCellMerging(true);
    EXPECT_TRUE(red->AllowsCellMerging());
    EXPECT_TRUE(view->HasCellMergingColumns());
    EXPECT_FALSE(red->CanEditFocusedCell()) << "a merging column edits no cell";

    // Any row separator width stops merging, and with the separator removed a visible preview
    // stops it as well.
    view->GetOptionsView()->SetRowSeparatorWidth(1);
    EXPECT_FALSE(red->AllowsCellMerging());
    view->GetOptionsView()->SetRowSeparatorWidth(0);
    view->GetPreview()->SetColumn(note);
    view->GetPreview()->SetVisible(true);
    EXPECT_FALSE(red->AllowsCellMerging());
    EXPECT_FALSE(view->HasCellMergingColumns());
}

TEST_F(GridTableView, RecordsHaveEqualHeightsOnlyInAPlainView) {
    AddColumn("Red");
    EXPECT_TRUE(view->IsEqualHeightRecords());
    // Vertical grid lines alone make the heights unequal; the test expects a row separator of 2 to
    // make them equal again.
    view->GetOptionsView()->SetGridLines(glVertical);
    EXPECT_FALSE(view->IsEqualHeightRecords()) << "the last row carries a bottom line";
    view->GetOptionsView()->SetRowSeparatorWidth(2);
    EXPECT_TRUE(view->IsEqualHeightRecords());
}

TEST_F(GridTableView, IsRegisteredAsTheTableKind) {
    TcxGridRegisteredViews* views = GetGridRegisteredViews();
    const int index = views->IndexOfClass(TcxGridTableView::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(views->GetDescription(index), "Table");
    EXPECT_EQ(view->GetLayoutCaption(), "Columns customization");
}

TEST_F(GridTableView, AssigningAViewCopiesItsSpecialRowsAndEvents) {
    int clicks = 0;
    view->SetOnColumnHeaderClick([&](TcxGridTableView*, TcxGridColumn*) { ++clicks; });
    view->GetFilterRow()->SetVisible(true);
    view->GetFilterRow()->SetApplyChanges(fracImmediately);
    view->GetNewItemRow()->SetSeparatorWidth(9);
    view->GetPreview()->SetMaxLineCount(5);

    // The copy is put in a level of the same grid before Assign is called on it.
    TTestGridTableView* copy = NewTableView();
    AddLevel(grid, nullptr, copy);
    copy->Assign(view);
    EXPECT_TRUE(copy->GetFilterRow()->GetVisible());
    EXPECT_NE(copy->GetViewData()->GetFilterRow(), nullptr) << "the filter row exists once shown";
    EXPECT_EQ(copy->GetFilterRow()->GetApplyChanges(), fracImmediately);
    EXPECT_EQ(copy->GetNewItemRow()->GetSeparatorWidth(), 9);
    EXPECT_EQ(copy->GetPreview()->GetMaxLineCount(), 5);
    // Handlers come with the copy: a header click on a column made in the copy reaches the
    // original's lambda.
    TcxGridColumn* column = copy->CreateColumn();
    column->DoHeaderClick();
    EXPECT_EQ(clicks, 1);
}

// The layout editor works on a copy: the copy allows everything, and its changes come back to the
// own columns, which keep their Tag (and their binding's data) and take the copy's order.
TEST_F(GridTableView, ALayoutCopyGivesBackWidthsCaptionsAndOrderButNotTags) {
    TcxGridColumn* issue = AddColumn("Issue");
    TcxGridColumn* reds = AddColumn("Reds");
    issue->SetTag(7);
    reds->SetTag(8);
    TObject marker;
    // marker only serves as a pointer the binding should still hold after the layout comes back.
    issue->GetDataBinding()->SetData(&marker);
    view->GetOptionsData()->SetEditing(false);
    IcxGridLayoutEditorSupport* editor = view;
    ASSERT_TRUE(editor->HasLayoutEditor());

    TTestGridTableView* layout = NewTableView();
    layout->Assign(view);
    // BeforeEditLayout turns on editing, appending, cell select and the navigator in the copy, and
    // points each copied column's binding data at the original column.
    editor->BeforeEditLayout(layout);
    EXPECT_TRUE(layout->GetOptionsData()->GetEditing());
    EXPECT_TRUE(layout->GetOptionsData()->GetAppending());
    EXPECT_TRUE(layout->GetOptionsSelection()->GetCellSelect());
    EXPECT_TRUE(layout->GetOptionsView()->GetNavigator());
    EXPECT_EQ(layout->GetColumn(0)->GetDataBinding()->GetData(), issue);

    layout->GetColumn(0)->SetCaption("Draw");
    layout->GetColumn(0)->SetWidth(133);
    layout->GetColumn(0)->SetTag(99);
    // Moving copy column 1 to index 0 puts reds first.
    layout->GetColumn(1)->SetIndex(0);
    // AssignLayoutFrom brings back caption, width and order, but not Tag, binding data or the
    // copy's own options; the copy is deleted once it has been assigned.
    editor->AssignLayoutFrom(layout);
    delete layout;

    ASSERT_EQ(view->GetItemCount(), 2);
    EXPECT_EQ(view->GetColumn(0), reds);
    EXPECT_EQ(view->GetColumn(1), issue);
    EXPECT_EQ(issue->GetCaption(), "Draw");
    EXPECT_EQ(issue->GetWidth(), 133);
    EXPECT_EQ(issue->GetTag(), 7);
    EXPECT_EQ(reds->GetTag(), 8);
    EXPECT_EQ(issue->GetDataBinding()->GetData(), &marker);
    EXPECT_FALSE(view->GetOptionsData()->GetEditing()) << "the copy's own allowances stay with it";
}

// Writes what an older form kept among the view options.
class TLegacyViewOptions : public TPersistent {
  public:
    // Each property gets only a writer and a null reader, since this class only produces the
    // stream.
    void DefineProperties(TFiler* filer) override {
        filer->DefineProperty("NewItemRow", nullptr, [](TWriter& w) { w.WriteBoolean(true); }, true);
        filer->DefineProperty("NewItemRowSeparatorWidth", nullptr, [](TWriter& w) { w.WriteInteger(1); }, true);
        filer->DefineProperty("NewItemRowSeparatorColor", nullptr, [](TWriter& w) { w.WriteString("clWindow"); },
                              true);
        filer->DefineProperty("NewItemRowInfoText", nullptr, [](TWriter& w) { w.WriteString("Add a draw"); }, true);
    }
};

TEST_F(GridTableView, LegacyNewItemRowSettingsAreReadIntoTheNewItemRow) {
    TLegacyViewOptions legacy;
    TMemoryStream stream;
    // Written from this object and read into the view's options view, which must accept the old
    // property names.
    TWriter(stream).WriteDefinedProperties(legacy);
    stream.SetPosition(0);
    TReader(stream).ReadDefinedProperties(*view->GetOptionsView());
    EXPECT_TRUE(view->GetNewItemRow()->GetVisible());
    EXPECT_EQ(view->GetNewItemRow()->GetSeparatorWidth(), 2) << "a 1-pixel separator is corrected";
    EXPECT_EQ(view->GetNewItemRow()->GetSeparatorColor(), clWindow);
    EXPECT_EQ(view->GetNewItemRow()->GetInfoText(), "Add a draw");
}

} // namespace
} // namespace zorvy::test
