// Summaries: footer and group values by kind with and without blanks, their recalculation after
// edits, filters and regrouping, the default texts, sorted group items and the selection options.
#include "controls/datacontroller/DataController.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Items Group (String), Amount (Float) and Day (DateTime).
class SummaryFixture : public ::testing::Test {
  protected:
    // Adds Group, Amount and Day in that order, so item indexes 0, 1 and 2 match the positions in
    // items_. Because items_ is declared before dc_, the controller is destroyed first and the
    // items outlive it.
    SummaryFixture() : dc_(nullptr) {
        for (auto* type : {&cxStringValueType, &cxFloatValueType, &cxDateTimeValueType}) {
            items_.push_back(std::make_unique<TObject>());
            dc_.AddItem(items_.back().get())->ChangeValueType(type);
        }
    }
    // The appends are wrapped in BeginUpdate and EndUpdate so the batch counts as one update. Only
    // Group and Amount are written, so Day stays Null in every filled record.
    void Fill(const std::vector<std::pair<const char*, Variant>>& rows) {
        dc_.BeginUpdate();
        for (const auto& [group, amount] : rows) {
            int r = dc_.AppendRecord();
            dc_.SetValue(r, 0, group);
            dc_.SetValue(r, 1, amount);
        }
        dc_.EndUpdate();
    }
    TObject* Item(int i) { return items_[static_cast<size_t>(i)].get(); }
    TcxDataSummary& Summary() { return dc_.GetSummary(); }
    // Footer items over Amount: sum, count, average, min, max (indexes 0 .. 4).
    void AddFooterItems() {
        // The five items are added in this order, so FooterValue(0) through FooterValue(4) are
        // sum, count, average, min and max.
        for (TcxSummaryKind kind : {skSum, skCount, skAverage, skMin, skMax})
            Summary().FooterSummaryItems().AddLinked(Item(1), spFooter, "", kind);
    }
    double Footer(int index) { return Summary().FooterValue(index).AsDouble(); }

    std::vector<std::unique_ptr<TObject>> items_;
    TcxDataController dc_;
};

} // namespace

TEST_F(SummaryFixture, FooterValuesByKindWithAndWithoutBlanks) {
    // The Amount values are 2, Null and 3.
    Fill({{"a", 2.0}, {"a", Variant::Null()}, {"b", 3.0}});
    AddFooterItems();
    // Sum 2 + 3 = 5; count 3, blank included; average 5 / 3, dividing by all three records; min 2;
    // max 3.
    EXPECT_DOUBLE_EQ(Footer(0), 5.0);
    EXPECT_EQ(Summary().FooterValue(1).AsInteger(), 3) << "blanks are counted";
    EXPECT_DOUBLE_EQ(Footer(2), 5.0 / 3.0);
    EXPECT_DOUBLE_EQ(Footer(3), 2.0);
    EXPECT_DOUBLE_EQ(Footer(4), 3.0);
    // Ignoring blanks drops the Null record: the count becomes 2 and the average 5 / 2 = 2.5.
    Summary().SetOptions(soNullIgnore);
    EXPECT_EQ(Summary().FooterValue(1).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Footer(2), 2.5);

    // Blanks first: a sum starts at 0, a minimum at the first value.
    dc_.SetValue(0, 1, Variant::Null());
    // The Amount values are now Null, Null and 3: sum 3, min 3, count 3, average 3 / 3 = 1. Sum
    // and count show without a prefix, while min and average get MIN= and AVG= with two decimals.
    Summary().SetOptions(0);
    EXPECT_DOUBLE_EQ(Footer(0), 3.0);
    EXPECT_DOUBLE_EQ(Footer(3), 3.0);
    EXPECT_EQ(Summary().FooterText(0), "3.00");
    EXPECT_EQ(Summary().FooterText(3), "MIN=3.00");
    EXPECT_EQ(Summary().FooterText(1), "3");
    EXPECT_EQ(Summary().FooterText(2), "AVG=1.00");

    // Over no rows: a count of 0, every other value Null with an empty text.
    dc_.SetRecordCount(0);
    EXPECT_EQ(Summary().FooterValue(1).AsInteger(), 0);
    EXPECT_TRUE(Summary().FooterValue(0).IsNull());
    EXPECT_TRUE(Summary().FooterValue(3).IsNull());
    EXPECT_EQ(Summary().FooterText(0), "");
    // Index 9 lies past the five footer items, and the call returns Null instead of throwing.
    EXPECT_TRUE(Summary().FooterValue(9).IsNull()) << "a missing index";
}

TEST_F(SummaryFixture, FooterFollowsEditsAndTheFilter) {
    // The Amount values are 1, 2 and 4, so the sum is 7.
    Fill({{"a", 1.0}, {"b", 2.0}, {"c", 4.0}});
    Summary().FooterSummaryItems().AddLinked(Item(1), spFooter, "", skSum);
    // NewItem links no field, so this count has nothing to be calculated over.
    TcxDataSummaryItem* count = Summary().FooterSummaryItems().NewItem();
    count->SetKind(skCount);
    EXPECT_DOUBLE_EQ(Footer(0), 7.0);
    EXPECT_TRUE(Summary().FooterValue(1).IsEmpty()) << "a footer count without a field is not calculated";
    // Record 2 goes from 4 to 10: 1 + 2 + 10 = 13.
    dc_.SetValue(2, 1, 10.0);
    EXPECT_DOUBLE_EQ(Footer(0), 13.0);
    // The filter Group != "b" hides record 1: 1 + 10 = 11.
    dc_.GetFilter().AddItem(nullptr, Item(0), ocNotEqual, "b", "b");
    dc_.GetFilter().SetActive(true);
    EXPECT_DOUBLE_EQ(Footer(0), 11.0) << "only the rows that pass";
    Summary().FooterSummaryItems().ItemAt(0)->SetFormat("Total 0.0");
    // The "Total 0.0" format renders 11 as Total 11.0.
    EXPECT_EQ(Summary().FooterText(0), "Total 11.0");
}

TEST_F(SummaryFixture, GroupValuesPerLevelFollowRegrouping) {
    // Group a holds 1, 4 and Null; group b holds 2 and 8.
    Fill({{"a", 1.0}, {"b", 2.0}, {"a", 4.0}, {"b", 8.0}, {"a", Variant::Null()}});
    TcxDataGroupSummaryItems& items = Summary().DefaultGroupSummaryItems();
    // Three default group items are added: a sum at the group position, a count without a field,
    // and a max at the footer position (index 2).
    items.AddLinked(Item(1), spGroup, "", skSum);
    TcxDataSummaryItem* count = items.NewItem();
    count->SetKind(skCount); // no field: counts the group's records
    items.AddLinked(Item(1), spFooter, "", skMax);
    dc_.ChangeItemGroupIndex(0, 0);
    dc_.FullExpand();
    // Rows: group a (row 0) with records 0, 2, 4; group b (row 4) with records 1, 3.
    EXPECT_EQ(Summary().GroupRowText(0), "(SUM=5.00, COUNT=3)") << "the group-footer item is not in the row";
    EXPECT_EQ(Summary().GroupRowText(4), "(SUM=10.00, COUNT=2)");
    EXPECT_EQ(Summary().GroupRowText(5), "(SUM=10.00, COUNT=2)") << "a data row reads its group";
    // Item 2, the footer-position max, gives max(1, 4) = 4.00 for group a.
    EXPECT_EQ(Summary().GroupFooterText(1, 0, 2), "MAX=4.00");
    items.SetSeparator(";");
    items.SetBeginText("[");
    // The begin text and the separator change, while the closing ")" stays.
    EXPECT_EQ(Summary().GroupRowText(0), "[SUM=5.00; COUNT=3)");
    Summary().SetOptions(soNullIgnore);
    EXPECT_EQ(Summary().GroupRowText(0), "[SUM=5.00; COUNT=0)") << "a count without a field reads only blanks";

    // A second level: each group covers every record below it.
    Summary().SetOptions(0);
    // Record 1 (group b, amount 2) gets a day; every other Day stays Null.
    dc_.SetValue(1, 2, Variant::FromDate(EncodeDate(2026, 1, 2)));
    dc_.ChangeItemGroupIndex(2, 1);
    dc_.FullExpand();
    EXPECT_EQ(Summary().GroupRowText(0), "[SUM=5.00; COUNT=3)");
    // With no summary group linked yet, level 1 uses the default items, and level 2 does not
    // exist.
    TcxDataGroupSummaryItems* level1 = Summary().GetGroupSummaryItemsForLevel(1);
    EXPECT_EQ(level1, &items) << "no summary group links the item";
    EXPECT_EQ(Summary().GetGroupSummaryItemsForLevel(2), nullptr);
    // Group b splits into its blank day (record 3) and 2026-01-02 (record 1).
    int row = 0;
    // The loop stops at the first level-0 row after row 0, which is group b's row.
    while (row < dc_.GetRowCount() && !(dc_.GetRowInfo(row).Level == 0 && row > 0))
        ++row;
    EXPECT_EQ(Summary().GroupRowText(row), "[SUM=10.00; COUNT=2)");
    // row + 1 is b's blank-day subgroup (record 3, amount 8). row + 3 comes after that subgroup
    // and its one data row, and is the dated subgroup (record 1, amount 2).
    EXPECT_EQ(Summary().GroupRowText(row + 1), "[SUM=8.00; COUNT=1)");
    EXPECT_EQ(Summary().GroupRowText(row + 3), "[SUM=2.00; COUNT=1)");

    // A summary group linked to the level's item takes over that level.
    TcxDataSummaryGroup* group = Summary().SummaryGroups().AddGroup();
    group->GetSummaryItems().AddLinked(Item(1), spGroup, "", skAverage);
    group->GetLinks()->NewItem()->SetItemLink(Item(0));
    // Linking Group to this summary group replaces the default items on level 0: the average of 1,
    // 4 and Null is 5 / 3 = 1.67, blank counted. Its own default "(" opening is used, not "[".
    EXPECT_EQ(Summary().GroupRowText(0), "(AVG=1.67)");
}

TEST_F(SummaryFixture, DateMinimaShowTheirDatesAfterThePrefix) {
    Fill({{"a", 1.0}, {"a", 2.0}});
    // Record 1 holds the earlier day, so it is the minimum in both the footer and the group row.
    dc_.SetValue(0, 2, Variant::FromDate(EncodeDate(2026, 3, 4)));
    dc_.SetValue(1, 2, Variant::FromDate(EncodeDate(2026, 1, 2)));
    Summary().FooterSummaryItems().AddLinked(Item(2), spFooter, "", skMin);
    Summary().DefaultGroupSummaryItems().AddLinked(Item(2), spGroup, "", skMin);
    dc_.ChangeItemGroupIndex(0, 0);
    // A DateTime minimum shows as date text after the MIN= prefix.
    EXPECT_EQ(Summary().FooterText(0), "MIN=" + DateToStr(EncodeDate(2026, 1, 2)));
    EXPECT_EQ(Summary().GroupRowText(0), "(MIN=" + DateToStr(EncodeDate(2026, 1, 2)) + ")");
}

TEST_F(SummaryFixture, SortedIsUniqueAndSelectionOptionsExcludeEachOther) {
    TcxDataGroupSummaryItems& items = Summary().DefaultGroupSummaryItems();
    TcxDataSummaryItem* first = items.AddLinked(Item(1), spGroup, "", skSum);
    TcxDataSummaryItem* second = items.AddLinked(Item(1), spGroup, "", skMax);
    // Only one item may be sorted: sorting the second clears the first.
    first->SetSorted(true);
    second->SetSorted(true);
    EXPECT_FALSE(first->GetSorted());
    EXPECT_EQ(items.GetSortedItem(), second);

    struct Case {
        TcxSummaryOptions old, set, expected;
    };
    // The two selection options exclude each other. When both are set at once, the one that was
    // not already set wins, and multiple wins if neither was set. soNullIgnore combines freely.
    const Case cases[] = {
        {soMultipleSelectedRecords, soSelectedRecords | soMultipleSelectedRecords, soSelectedRecords},
        {soSelectedRecords, soSelectedRecords | soMultipleSelectedRecords, soMultipleSelectedRecords},
        {0, soSelectedRecords | soMultipleSelectedRecords, soMultipleSelectedRecords},
        {soNullIgnore, soNullIgnore | soSelectedRecords, soNullIgnore | soSelectedRecords},
    };
    for (const Case& c : cases) {
        Summary().SetOptions(c.old);
        Summary().SetOptions(c.set);
        EXPECT_EQ(Summary().GetOptions(), c.expected) << c.old << " then " << c.set;
    }
}

TEST_F(SummaryFixture, SelectedRecordsOnlyAndPerItemProperties) {
    Fill({{"a", 1.0}, {"b", 2.0}, {"c", 4.0}});
    // Setting a kind for item index 1 creates one footer item linked to Amount.
    Summary().FooterSummaryItems().SetKindForItem(1, spFooter, skSum);
    ASSERT_EQ(Summary().FooterSummaryItems().GetCount(), 1);
    EXPECT_EQ(Summary().FooterSummaryItems().KindForItem(1, spFooter), skSum);
    // With multiple selection, records 0 and 2 are summed: 1 + 4 = 5.
    Summary().SetOptions(soMultipleSelectedRecords);
    dc_.SetMultiSelect(true);
    dc_.ChangeRowSelection(0, true);
    dc_.ChangeRowSelection(2, true);
    EXPECT_DOUBLE_EQ(Footer(0), 5.0);
    Summary().SetOptions(soSelectedRecords);
    dc_.SetMultiSelect(false);
    dc_.ChangeFocusedRowIndex(1);
    EXPECT_DOUBLE_EQ(Footer(0), 2.0) << "single selection: the focused record";
    Summary().FooterSummaryItems().SetKindForItem(1, spFooter, skNone);
    EXPECT_EQ(Summary().FooterSummaryItems().GetCount(), 0) << "an item back to its defaults goes";
    // Index 7 lies past the three items and throws.
    EXPECT_THROW(Summary().FooterSummaryItems().KindForItem(7, spFooter), EcxInvalidDataControllerOperation);
    // A field that goes leaves its items unlinked.
    TcxDataSummaryItem* item = Summary().FooterSummaryItems().AddLinked(Item(1), spFooter, "", skSum);
    // Removing Amount unlinks the footer item but leaves it in its collection, so the pointer can
    // still be read.
    dc_.RemoveItem(Item(1));
    EXPECT_EQ(item->GetDataField(), nullptr);
}

// Summary groups link each item once; what a level shows follows the links.
TEST_F(SummaryFixture, AnItemIsLinkedToOneSummaryGroupAtMost) {
    // Group a holds 1 and 2; group b holds 4.
    Fill({{"a", 1.0}, {"a", 2.0}, {"b", 4.0}});
    Summary().DefaultGroupSummaryItems().AddLinked(Item(1), spGroup, "", skSum);
    TcxDataSummaryGroups& groups = Summary().SummaryGroups();
    TcxDataSummaryGroup* first = groups.AddGroup();
    first->GetSummaryItems().AddLinked(Item(1), spGroup, "", skMax);
    TcxDataSummaryGroup* second = groups.AddGroup();
    second->GetSummaryItems().AddLinked(Item(1), spGroup, "", skMin);
    dc_.ChangeItemGroupIndex(0, 0);
    // The default sum for group a is 1 + 2 = 3.
    EXPECT_EQ(Summary().GroupRowText(0), "(SUM=3.00)") << "no group links Group";

    // Linking Group to the first summary group shows its max for group a, which is 2.
    first->GetLinks()->NewItem()->SetItemLink(Item(0));
    EXPECT_EQ(groups.GroupOfLink(Item(0)), first);
    EXPECT_EQ(Summary().GroupRowText(0), "(MAX=2.00)");
    // Linking the same item to the second group moves it there, so the row now shows the minimum
    // of group a, 1.
    second->GetLinks()->NewItem()->SetItemLink(Item(0));
    EXPECT_EQ(first->GetLinks()->IndexOfLink(Item(0)), -1) << "taken from the first group";
    EXPECT_EQ(first->GetLinks()->GetCount(), 1) << "the link stays, unlinked";
    EXPECT_EQ(groups.GroupOfLink(Item(0)), second);
    EXPECT_EQ(Summary().GroupRowText(0), "(MIN=1.00)");

    // After removal, no group finds the item by its link.
    dc_.RemoveItem(Item(0)); // the grouping item goes: its link is cleared, not freed
    EXPECT_EQ(second->GetLinks()->GetCount(), 1);
    EXPECT_EQ(second->GetLinks()->ItemAt(0)->GetItemLink(), nullptr);
    EXPECT_EQ(groups.GroupOfLink(Item(0)), nullptr);
    // Deleting index 0 removes the first group, so the second moves to index 0.
    groups.Delete(0);
    EXPECT_EQ(groups.GetCount(), 1);
    EXPECT_EQ(groups.GroupAt(0), second);
}

namespace {

// A view's controller: items carry IDs, so summaries copy between controllers.
class IdController : public TcxDataController {
  public:
    explicit IdController(std::vector<TObject*> items) : TcxDataController(nullptr), items_(std::move(items)) {
        for (TObject* item : items_)
            AddItem(item)->ChangeValueType(&cxFloatValueType);
    }
    // The ID is 100 plus the item's position, so a0 and b0 share 100 and a1 and b1 share 101. An
    // unknown item gives -1.
    int GetItemID(TObject* item) const override {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return 100 + static_cast<int>(i);
        return -1;
    }

  private:
    std::vector<TObject*> items_;
};

} // namespace

TEST(DataSummaryCopy, ASummaryCopiesIntoAnotherControllersEqualItems) {
    TObject a0, a1, b0, b1;
    IdController from({&a0, &a1}), to({&b0, &b1});
    TcxDataSummary& source = from.GetSummary();
    // The source gets a formatted footer sum on a1, a sorted max on a1 in the default group items,
    // a separator, a summary group counting a0 and linked to a0, the null option and an OnSummary
    // handler.
    source.FooterSummaryItems().AddLinked(&a1, spFooter, "0.0", skSum);
    TcxDataSummaryItem* sorted = source.DefaultGroupSummaryItems().AddLinked(&a1, spFooter, "", skMax);
    sorted->SetSorted(true);
    source.DefaultGroupSummaryItems().SetSeparator(";");
    TcxDataSummaryGroup* group = source.SummaryGroups().AddGroup();
    group->GetSummaryItems().AddLinked(&a0, spGroup, "", skCount);
    group->GetLinks()->NewItem()->SetItemLink(&a0);
    source.SetOptions(soNullIgnore);
    int summaries = 0;
    source.FooterSummaryItems().OnSummary = [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&,
                                                 TcxSummaryEventOutArguments&) { ++summaries; };

    // The target already has a footer item of its own, yet after Assign it holds one item, not
    // two.
    to.GetSummary().FooterSummaryItems().NewItem(); // an item of its own is reused
    to.Assign(&from);
    TcxDataSummary& copy = to.GetSummary();
    ASSERT_EQ(copy.FooterSummaryItems().GetCount(), 1);
    TcxDataSummaryItem* footer = copy.FooterSummaryItems().ItemAt(0);
    // a1 has ID 101, so the copy links b1.
    EXPECT_EQ(footer->GetItemLink(), &b1) << "the item with the same ID";
    EXPECT_EQ(footer->GetFormat(), "0.0");
    EXPECT_EQ(footer->GetKind(), skSum);
    ASSERT_EQ(copy.DefaultGroupSummaryItems().GetCount(), 1);
    EXPECT_TRUE(copy.DefaultGroupSummaryItems().ItemAt(0)->GetSorted());
    EXPECT_EQ(copy.DefaultGroupSummaryItems().ItemAt(0)->GetPosition(), spFooter);
    EXPECT_EQ(copy.DefaultGroupSummaryItems().GetSeparator(), ";");
    ASSERT_EQ(copy.SummaryGroups().GetCount(), 1);
    EXPECT_EQ(copy.SummaryGroups().GroupOfLink(&b0), copy.SummaryGroups().GroupAt(0));
    EXPECT_EQ(copy.SummaryGroups().GroupAt(0)->GetSummaryItems().ItemAt(0)->GetItemLink(), &b0);
    EXPECT_EQ(copy.GetOptions(), soNullIgnore);
    // CorrespondingItems maps a collection in the copy to the matching collection in the source.
    EXPECT_EQ(copy.CorrespondingItems(&source, &copy.SummaryGroups().GroupAt(0)->GetSummaryItems()),
              &group->GetSummaryItems());
    EXPECT_EQ(copy.CorrespondingItems(&source, &copy.FooterSummaryItems()), &source.FooterSummaryItems());

    // Writing 2.5 into a new record of the target fires the copied OnSummary, and the footer sum
    // becomes 2.5.
    to.SetValue(to.AppendRecord(), 1, 2.5);
    EXPECT_GT(summaries, 0) << "OnSummary travelled with the footer items";
    EXPECT_DOUBLE_EQ(copy.FooterValue(0).AsDouble(), 2.5);
}

TEST_F(SummaryFixture, SortedPerDataItem) {
    TcxDataGroupSummaryItems& items = Summary().DefaultGroupSummaryItems();
    EXPECT_FALSE(items.GetSortedForItem(1, spGroup));
    // Turning sorting on for item index 1 creates a group-position item linked to Amount.
    items.SetSortedForItem(1, spGroup, true);
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_TRUE(items.GetSortedForItem(1, spGroup));
    EXPECT_EQ(items.ItemAt(0)->GetItemLink(), Item(1));
    items.SetSortedForItem(1, spGroup, false);
    EXPECT_EQ(items.GetCount(), 0) << "back to the defaults, the item goes";
}

TEST(DataSummaryLoading, AfterSummaryWaitsForTheOwnerToLoadAndFiresOnce) {
    TComponent owner(nullptr);
    TObject amount;
    TcxDataController dc(&owner);
    dc.AddItem(&amount)->ChangeValueType(&cxFloatValueType);
    dc.GetSummary().FooterSummaryItems().AddLinked(&amount, spFooter, "", skSum);
    int fired = 0;
    dc.GetSummary().OnAfterSummary = [&](TcxDataSummary*) { ++fired; };
    // While the owner is loading, two appended records do not fire OnAfterSummary.
    owner.SetComponentStateFlag(csLoading, true);
    dc.SetValue(dc.AppendRecord(), 0, 2.0);
    dc.SetValue(dc.AppendRecord(), 0, 3.0);
    EXPECT_EQ(fired, 0);
    owner.SetComponentStateFlag(csLoading, false);
    // Loaded fires the pending summary once after loading ends; the footer sum is 2 + 3 = 5.
    dc.Loaded();
    EXPECT_EQ(fired, 1);
    dc.Loaded();
    EXPECT_EQ(fired, 1) << "nothing is pending any more";
    EXPECT_DOUBLE_EQ(dc.GetSummary().FooterValue(0).AsDouble(), 5.0);
}
