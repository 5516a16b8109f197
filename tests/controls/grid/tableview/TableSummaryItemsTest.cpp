// The summary classes of the table view's data controller: footer, default group and group items
// link columns, keep a display text and a customization flag, and store their column's stored
// name; a summary group's link does the same for its grouping column.
#include "controls/datacontroller/DataSummary.h"
#include "controls/grid/tableview/model/TableSummaryItems.h"
#include "platform/rtl/StringList.h"
#include "tests/controls/grid/tableview/TableViewFixture.h"

namespace zorvy::test {
namespace {

// The fixture adds two columns, Red and Blue, with the stored names colRed and colBlue, plus three
// records. Tests create summary items through the data controller's footer, default group and
// summary group collections and inspect them as table summary items. ExpectStoredColumn checks
// that a stored object lists exactly one stored property, Column, has an empty object name and
// stores the expected column name. Tests cover the item kind each collection makes, copying with
// Assign, and how the view lists and recreates summary children by name.
class TableSummaryItems : public TableViewTest {
  protected:
    TableSummaryItems() {
        red = AddColumn("Red");
        blue = AddColumn("Blue");
        red->SetName("colRed");
        blue->SetName("colBlue");
        Fill({{"01", "5"}, {"02", "6"}, {"01", "7"}});
    }
    TcxDataSummary& Summary() { return Data()->GetSummary(); }
    // The stored properties and the stored "Column" of any stored object.
    static void ExpectStoredColumn(IcxGridStoredObject* object, bool listAnswer, const std::string& name) {
        TStringList properties;
        // The return value is checked separately from the list, because a summary item returns
        // false and a group link returns true while both list Column.
        EXPECT_EQ(object->GetStoredProperties(&properties), listAnswer);
        ASSERT_EQ(properties.GetCount(), 1);
        EXPECT_EQ(properties.Get(0), "Column");
        EXPECT_EQ(object->GetStoredObjectName(), "");
        Variant stored;
        // An unlinked object stores a value that VarToStr turns into an empty string.
        object->GetStoredPropertyValue("Column", stored);
        EXPECT_EQ(VarToStr(stored), name);
    }
    TcxGridColumn* red;
    TcxGridColumn* blue;
};

TEST_F(TableSummaryItems, EveryItemOfTheControllerIsATableSummaryItem) {
    TcxDataSummaryItem* footer = Summary().FooterSummaryItems().AddLinked(blue, spFooter, "", skCount);
    TcxDataSummaryItem* group = Summary().DefaultGroupSummaryItems().AddLinked(blue, spGroup, "", skCount);
    TcxDataSummaryGroup* summaryGroup = Summary().SummaryGroups().AddGroup();
    TcxDataSummaryItem* ofGroup = summaryGroup->GetSummaryItems().NewItem();
    // The three items come from different collections, yet each must be a table summary item that
    // belongs to the view and is visible for customization by default.
    for (TcxDataSummaryItem* item : {footer, group, ofGroup}) {
        auto* tableItem = dynamic_cast<TcxGridTableSummaryItem*>(item);
        ASSERT_NE(tableItem, nullptr);
        EXPECT_EQ(tableItem->GetGridView(), view);
        EXPECT_TRUE(tableItem->GetVisibleForCustomization());
    }
    EXPECT_EQ(static_cast<TcxGridTableSummaryItem*>(footer)->GetColumn(), blue);
    // Blue has a value in each of the three records, so the count summary gives 3.
    EXPECT_EQ(VarToStr(Summary().FooterValue(0)), "3") << "the linked column's values are counted";
    auto* link = dynamic_cast<TcxGridTableSummaryGroupItemLink*>(summaryGroup->GetLinks()->NewItem());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetGridView(), view);
}

TEST_F(TableSummaryItems, TheStoredLayoutNamesTheColumnByItsStoredName) {
    auto* item = static_cast<TcxGridTableSummaryItem*>(
        Summary().FooterSummaryItems().AddLinked(red, spFooter, "", skCount));
    ExpectStoredColumn(item, false, "colRed");
    // The column is looked up by its stored name, not by its caption.
    item->SetStoredPropertyValue("Column", Variant(std::string("colBlue")));
    EXPECT_EQ(item->GetColumn(), blue);
    // An unknown name unlinks rather than failing the restore.
    item->SetStoredPropertyValue("Column", Variant(std::string("colGreen")));
    EXPECT_EQ(item->GetColumn(), nullptr);
    ExpectStoredColumn(item, false, "");

    auto* link = static_cast<TcxGridTableSummaryGroupItemLink*>(
        Summary().SummaryGroups().AddGroup()->GetLinks()->NewItem());
    link->SetColumn(blue);
    ExpectStoredColumn(link, true, "colBlue");
    link->SetStoredPropertyValue("Column", Variant(std::string("colRed")));
    EXPECT_EQ(link->GetColumn(), red);
}

TEST_F(TableSummaryItems, DisplayTextAndCustomizationFlagAreCopied) {
    auto* item = static_cast<TcxGridTableSummaryItem*>(
        Summary().FooterSummaryItems().AddLinked(red, spFooter, "", skCount));
    item->SetDisplayText("draws");
    item->SetVisibleForCustomization(false);
    // NewItem makes an unlinked item; Assign copies the display text, the customization flag and
    // the linked column.
    auto* copy = static_cast<TcxGridTableSummaryItem*>(Summary().FooterSummaryItems().NewItem());
    copy->Assign(item);
    EXPECT_EQ(copy->GetDisplayText(), "draws");
    EXPECT_FALSE(copy->GetVisibleForCustomization());
    EXPECT_EQ(copy->GetColumn(), red);
}

TEST_F(TableSummaryItems, TheStoredLayoutListsAndRecreatesTheSummaries) {
    Summary().FooterSummaryItems().AddLinked(blue, spFooter, "", skCount);
    Summary().DefaultGroupSummaryItems().AddLinked(red, spGroup, "", skCount);
    TcxDataSummaryGroup* group = Summary().SummaryGroups().AddGroup();
    group->GetSummaryItems().AddLinked(blue, spGroup, "", skCount);
    static_cast<TcxGridTableSummaryGroupItemLink*>(group->GetLinks()->NewItem())->SetColumn(red);

    TStringList children;
    view->ListChildren(&children);
    // The first two entries are the columns, Red first, listed with empty names; the summary
    // children follow, named after their collection and index.
    const std::vector<std::string> expected = {"", "", "FooterSummaryItem0", "DefaultGroupSummaryItem0",
                                               "SummaryGroup0", "SummaryGroup0_Item0", "SummaryGroup0_Link0"};
    ASSERT_EQ(children.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < children.GetCount(); ++i) EXPECT_EQ(children.Get(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(children.GetObject(0), red);
    EXPECT_EQ(children.GetObject(6), group->GetLinks()->ItemAt(0));

    // Restoring into an emptied summary: each name makes its kind of object, in the stored order.
    std::vector<std::string> columns;
    // Listing starts at 2 to skip the columns; a child that stores no Column, such as the group,
    // records an empty name so that columns stays aligned with expected.
    for (int i = 2; i < children.GetCount(); ++i) {
        Variant stored;
        if (auto* object = dynamic_cast<IcxGridStoredObject*>(children.GetObject(i)))
            object->GetStoredPropertyValue("Column", stored);
        columns.push_back(stored.IsNull() || stored.IsEmpty() ? std::string() : VarToStr(stored));
    }
    Summary().FooterSummaryItems().Clear();
    Summary().DefaultGroupSummaryItems().Clear();
    Summary().SummaryGroups().Clear();
    // Creating in the stored order matters: SummaryGroup0 must exist before its Item0 and Link0,
    // which refer to group 0.
    for (size_t i = 2; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        TObject* child = view->CreateChild(expected[i], "TcxGridTableSummaryItem");
        ASSERT_NE(child, nullptr);
        if (auto* object = dynamic_cast<IcxGridStoredObject*>(child))
            object->SetStoredPropertyValue("Column", Variant(columns[i - 2]));
    }
    ASSERT_EQ(Summary().FooterSummaryItems().GetCount(), 1);
    EXPECT_EQ(Summary().FooterSummaryItems().ItemAt(0)->GetItemLink(), blue);
    EXPECT_EQ(Summary().DefaultGroupSummaryItems().ItemAt(0)->GetItemLink(), red);
    ASSERT_EQ(Summary().SummaryGroups().GetCount(), 1);
    group = Summary().SummaryGroups().GroupAt(0);
    EXPECT_EQ(group->GetSummaryItems().ItemAt(0)->GetItemLink(), blue);
    EXPECT_EQ(group->GetLinks()->ItemAt(0)->GetItemLink(), red);

    // Names that name no group or no number make nothing.
    for (const char* name : {"SummaryGroup7_Item0", "SummaryGroup7_Link0", "SummaryGroupX", "SummaryGroup", "Other"})
        EXPECT_EQ(view->CreateChild(name, "TcxGridTableSummaryItem"), nullptr) << name;
    // The rejected names added no group.
    EXPECT_EQ(Summary().SummaryGroups().GetCount(), 1);
}

} // namespace
} // namespace zorvy::test
