// The controller's filter criteria and the filter value lists of a column.
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/FilterOperators.h"
#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Items Number (Integer) and Name (String).
class FilterFixture : public ::testing::Test {
  protected:
    // Item 0 is Number and item 1 is Name, matching the pairs Fill writes.
    FilterFixture() : dc_(nullptr) {
        for (auto* type : {&cxIntegerValueType, &cxStringValueType}) {
            items_.push_back(std::make_unique<TObject>());
            dc_.AddItem(items_.back().get())->ChangeValueType(type);
        }
    }
    // One record per pair, with Number and Name both set, all inside one update batch.
    void Fill(const std::vector<std::pair<Variant, Variant>>& rows) {
        dc_.BeginUpdate();
        for (const auto& [number, name] : rows) {
            int r = dc_.AppendRecord();
            dc_.SetValue(r, 0, number);
            dc_.SetValue(r, 1, name);
        }
        dc_.EndUpdate();
    }
    // Data rows only: these tests never group, so every row maps to a record.
    std::vector<int> Rows() {
        std::vector<int> rows;
        for (int row = 0; row < dc_.GetRowCount(); ++row)
            rows.push_back(dc_.GetRowInfo(row).RecordIndex);
        return rows;
    }
    // Each entry's display text, "|" between them.
    static std::string Texts(const TcxFilterValueList& list) {
        std::string s;
        for (int i = 0; i < list.GetCount(); ++i)
            s += (i ? "|" : "") + list.GetItem(i).DisplayText;
        return s;
    }
    // The item objects are the view items that conditions link to, indexed as in the constructor.
    TObject* Item(int i) { return items_[static_cast<size_t>(i)].get(); }

    std::vector<std::unique_ptr<TObject>> items_;
    TcxDataController dc_;
};

using V = std::vector<int>;

} // namespace

TEST_F(FilterFixture, RowsFollowTheCriteriaThroughEditsInsertsAndDeletes) {
    // Records 0 to 3 hold Numbers 1, 5, 3 and 7.
    Fill({{1, "a"}, {5, "b"}, {3, "c"}, {7, "d"}});
    TcxDataFilterCriteria& filter = dc_.GetFilter();
    int changed = 0;
    filter.OnChanged = [&](TObject*) { ++changed; };
    filter.AddItem(nullptr, Item(0), ocGreater, 2, "2"); // linked by the view item
    EXPECT_EQ(Rows(), (V{0, 1, 2, 3})) << "not active yet";
    filter.SetActive(true);
    EXPECT_EQ(Rows(), (V{1, 2, 3}));
    EXPECT_GE(changed, 1);
    // Row 1 under the Number > 2 filter is record 2.
    dc_.ChangeFocusedRowIndex(1); // record 2
    dc_.SetValue(0, 0, 9);
    EXPECT_EQ(Rows(), (V{0, 1, 2, 3})) << "an edited value that now passes";
    dc_.SetValue(1, 0, 0);
    EXPECT_EQ(Rows(), (V{0, 2, 3}));
    int r = dc_.AppendRecord();
    dc_.SetValue(r, 0, 4);
    // Record 4 holds 4. Inserting at 0 shifts every record up by one, so the passing records
    // become 1 (value 9), 3 (value 3), 4 (value 7) and 5 (value 4).
    dc_.InsertRecord(0); // a Null number fails the condition
    EXPECT_EQ(Rows(), (V{1, 3, 4, 5}));
    dc_.DeleteRecord(4);
    // Deleting record 4 (value 7) shifts record 5 down to 4.
    EXPECT_EQ(Rows(), (V{1, 3, 4}));
    EXPECT_EQ(dc_.GetFocusedRecordIndex(), 3) << "the focused record (2, now 3) keeps the focus";
    filter.RemoveAllItems();
    EXPECT_EQ(Rows(), (V{0, 1, 2, 3, 4})) << "active but empty filters nothing";
    EXPECT_EQ(dc_.GetFocusedRecordIndex(), 3);
    // A field that goes takes its conditions along.
    filter.AddItem(nullptr, Item(1), ocEqual, "c", "c");
    // Record 3, formerly record 2, is the only one named c.
    EXPECT_EQ(Rows(), (V{3}));
    dc_.RemoveItem(Item(1));
    // Removing the Name item took the equality condition with it, leaving the criteria empty.
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_EQ(dc_.GetRowCount(), 5);
}

TEST_F(FilterFixture, ConditionsNameTheFieldsViewItemAndReadTheControllersValues) {
    Fill({{4, "x"}});
    // The condition links the view item Item(1) and resolves to the controller's field 1.
    TcxFilterCriteriaItem* condition = dc_.GetFilter().AddItem(nullptr, Item(1), ocEqual, "x", "x");
    EXPECT_EQ(condition->GetItemLink(), Item(1));
    EXPECT_EQ(static_cast<TcxDataFilterCriteriaItem*>(condition)->GetField(), dc_.GetItemField(1));
    Variant value;
    condition->GetDataValue(0, value);
    EXPECT_EQ(VarToStr(value), "x");
    EXPECT_EQ(dc_.GetFilter().FindItemForLink(Item(1)), condition);
}

TEST_F(FilterFixture, ValueListsPutSpecialEntriesFirstAndValuesSortedOnce) {
    // Number holds 3, Null, 1 and 3, and Name holds b, an empty text, a and b.
    Fill({{3, "b"}, {Variant::Null(), ""}, {1, "a"}, {3, "b"}});
    auto list = dc_.GetFilter().CreateValueList();
    bool onlyFiltered = false;
    // onlyFiltered is passed by reference and Load may change it.
    list->Load(0, false, onlyFiltered);
    // The Null gives the Blanks and NonBlanks entries. The duplicate 3 is listed once, and values
    // follow ascending order.
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)|(Blanks)|(NonBlanks)|1|3");
    EXPECT_EQ(list->GetFirstValueIndex(), 4);
    // Values start at index 4, after the four special entries, so 1 is at index 4 and 3 at index
    // 5.
    EXPECT_EQ(list->IndexOfValue(3), 5);
    EXPECT_EQ(list->IndexOfValue(2), -1);

    list->Load(1, false, onlyFiltered);
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)||a|b") << "an empty text is a value";
    // With fcoSoftNull the empty text counts as blank, so the blank entries appear and no empty
    // value is listed.
    dc_.GetFilter().SetOptions(FilterOption(fcoSoftNull));
    list->Load(1, false, onlyFiltered);
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)|(Blanks)|(NonBlanks)|a|b") << "soft null: it is a blank";

    // Every kind counts towards the limit; blanks are still listed.
    dc_.GetFilter().MaxValueListCount = 3;
    list->Load(0, false, onlyFiltered);
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)|(Blanks)|(NonBlanks)|3") << "3 came first and filled the list";

    // Recent entries go first, before their separator.
    dc_.GetFilter().MaxValueListCount = 0;
    list->Load(0, false, onlyFiltered);
    list->Add(fvkRecent, 1, "recent 1", false);
    list->Add(fvkRecent, 3, "recent 3", false);
    EXPECT_EQ(list->GetItem(2).Kind, fvkRecentSeparator);
    // The separator after the two recent entries has an empty display text.
    EXPECT_EQ(Texts(*list), "recent 1|recent 3||(All)|(Custom...)|(Blanks)|(NonBlanks)|1|3");
}

TEST_F(FilterFixture, ValueListsOfFilteredRecordsFallBackWhenNoneIsLeft) {
    Fill({{1, "a"}, {2, "b"}, {3, "c"}});
    TcxDataFilterCriteria& filter = dc_.GetFilter();
    filter.SetActive(true);
    // The filter is active, so the condition Number < 3 applies at once, leaving records 0 and 1.
    filter.AddItem(nullptr, Item(0), ocLess, 3, "3");
    auto list = filter.CreateValueList();
    bool onlyFiltered = true;
    list->Load(1, false, onlyFiltered);
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)|a|b");
    // The filtered records still hold rows, so Load leaves onlyFiltered true and lists only their
    // names.
    EXPECT_TRUE(onlyFiltered);
    filter.AddItem(nullptr, Item(0), ocGreater, 5, "5");
    // The two conditions together pass no record.
    ASSERT_EQ(dc_.GetRowCount(), 0);
    list->Load(1, false, onlyFiltered);
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)|a|b|c");
    // With no filtered rows, Load lists every record's name and reports this by clearing
    // onlyFiltered.
    EXPECT_FALSE(onlyFiltered);

    // A not-blank condition of the item brings its entry with the filtered records.
    filter.RemoveAllItems();
    filter.AddItem(nullptr, Item(1), ocNotEqual, Variant::Null(), "");
    onlyFiltered = true;
    list->Load(1, false, onlyFiltered);
    EXPECT_EQ(Texts(*list), "(All)|(Custom...)|(NonBlanks)|a|b|c");
}

TEST_F(FilterFixture, AConditionPointsAtItsEntry) {
    // Number holds 1, Null and 3, so the list has Blanks at 2, NonBlanks at 3, 1 at 4 and 3 at 5.
    Fill({{1, "a"}, {Variant::Null(), "b"}, {3, "c"}});
    TcxDataFilterCriteria& filter = dc_.GetFilter();
    auto list = filter.CreateValueList();
    bool onlyFiltered = false;
    list->Load(0, false, onlyFiltered);
    ASSERT_EQ(Texts(*list), "(All)|(Custom...)|(Blanks)|(NonBlanks)|1|3");
    // No condition maps to (All) at index 0.
    EXPECT_EQ(list->GetIndexByCriteriaItem(nullptr), 0);
    EXPECT_EQ(list->GetIndexByCriteriaItem(filter.AddItem(nullptr, Item(0), ocEqual, 3, "3")), 5);
    EXPECT_EQ(list->GetIndexByCriteriaItem(filter.AddItem(nullptr, Item(0), ocEqual, Variant::Null(), "")), 2);
    EXPECT_EQ(list->GetIndexByCriteriaItem(filter.AddItem(nullptr, Item(0), ocNotEqual, Variant::Null(), "")), 3);
    // A condition other than equal or not-equal maps to (Custom...) at index 1.
    EXPECT_EQ(list->GetIndexByCriteriaItem(filter.AddItem(nullptr, Item(0), ocGreater, 1, "1")), 1);
    EXPECT_EQ(list->GetIndexByCriteriaItem(filter.AddItem(nullptr, Item(0), ocEqual, 2, "2")), 1)
        << "a value not in the list: custom";
}

namespace {

// A controller whose items are components named Number and Name, so conditions travel by name.
struct NamedController {
    // The components' names let saved conditions find the matching item in another controller.
    // Declared before Data, they are destroyed after it.
    TComponent Number{nullptr}, Name{nullptr};
    TcxDataController Data{nullptr};
    NamedController() {
        Number.SetName("Number");
        Name.SetName("Name");
        Data.AddItem(&Number)->ChangeValueType(&cxIntegerValueType);
        Data.AddItem(&Name)->ChangeValueType(&cxStringValueType);
        Data.BeginUpdate();
        // Numbers 1, 5 and 3. Name stays Null in every record.
        for (int n : {1, 5, 3}) Data.SetValue(Data.AppendRecord(), 0, n);
        Data.EndUpdate();
    }
    int Rows() { return Data.GetRowCount(); }
};

// Copies the stream's whole memory into a string, so the result does not depend on the stream's
// position.
bool Holds(TMemoryStream& stream, const std::string& text) {
    std::string bytes(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.GetSize()));
    return bytes.find(text) != std::string::npos;
}

} // namespace

TEST(DataFilterStorage, TheConditionsTravelAsTheCriteriaPropertyWithActive) {
    NamedController from, to;
    from.Data.GetFilter().AddItem(nullptr, &from.Number, ocGreater, 2, "2");
    from.Data.GetFilter().SetActive(true);
    // Number > 2 passes 5 and 3, giving two rows.
    ASSERT_EQ(from.Rows(), 2);
    TMemoryStream stream;
    from.Data.GetFilter().SaveToComponentStream(stream);
    EXPECT_TRUE(Holds(stream, "Criteria"));
    EXPECT_TRUE(Holds(stream, "Active"));

    // Saving left the position at the end, so it is rewound before loading.
    stream.SetPosition(0);
    to.Data.GetFilter().LoadFromComponentStream(stream);
    TcxDataFilterCriteria& filter = to.Data.GetFilter();
    EXPECT_TRUE(filter.GetActive());
    ASSERT_EQ(filter.GetRoot()->GetCount(), 1);
    auto* condition = static_cast<TcxFilterCriteriaItem*>(filter.GetRoot()->GetItem(0));
    EXPECT_EQ(condition->GetItemLink(), &to.Number) << "resolved by the item's name in the other controller";
    EXPECT_EQ(condition->GetOperatorKind(), ocGreater);
    EXPECT_EQ(to.Rows(), 2) << "the loaded filter filters";
}

TEST(DataFilterStorage, CriteriaWithoutConditionsAreNotStoredUnlessNegated) {
    NamedController data;
    TMemoryStream empty;
    data.Data.GetFilter().SaveToComponentStream(empty);
    EXPECT_FALSE(Holds(empty, "Criteria"));
    // Empty, non-negated criteria with Active at its default store neither property.
    EXPECT_FALSE(Holds(empty, "Active")) << "a default is not stored";

    // Negating the root makes the empty criteria differ from the default, so they are stored.
    data.Data.GetFilter().GetRoot()->SetBoolOperatorKind(goNotAnd);
    TMemoryStream negated;
    data.Data.GetFilter().SaveToComponentStream(negated);
    EXPECT_TRUE(Holds(negated, "Criteria"));
}

TEST(DataFilterStorage, ADamagedCriteriaPropertyRaisesAndKeepsTheConditions) {
    NamedController from, to;
    from.Data.GetFilter().AddItem(nullptr, &from.Number, ocGreater, 2, "2");
    TMemoryStream stream;
    from.Data.GetFilter().SaveToComponentStream(stream);
    to.Data.GetFilter().AddItem(nullptr, &to.Name, ocEqual, "x", "x");
    TMemoryStream cut;
    // The copy drops the last four bytes of the saved property.
    cut.WriteBytes(std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.GetSize() - 4)));
    cut.SetPosition(0);
    EXPECT_THROW(to.Data.GetFilter().LoadFromComponentStream(cut), EReadError);
    // The load raised before anything was replaced: the Name condition of the target is still its
    // only one.
    ASSERT_EQ(to.Data.GetFilter().GetRoot()->GetCount(), 1);
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(to.Data.GetFilter().GetRoot()->GetItem(0))->GetItemLink(), &to.Name);
}

TEST(DataFilterExtra, ExtraFiltersFilterNothingAndLoseTheConditionsOfARemovedItem) {
    NamedController data;
    // CreateFilter adds the new criteria to the controller's filter list.
    TcxDataFilterCriteria* extra = data.Data.CreateFilter();
    ASSERT_EQ(data.Data.GetFilterList().GetCount(), 1);
    EXPECT_EQ(data.Data.GetFilterList().GetItem(0), extra);
    EXPECT_EQ(extra->GetDataController(), &data.Data);
    int changed = 0;
    extra->OnChanged = [&](TObject*) { ++changed; };
    extra->AddItem(nullptr, &data.Number, ocGreater, 2, "2");
    extra->AddItem(nullptr, &data.Name, ocEqual, "a", "a");
    extra->SetActive(true);
    EXPECT_EQ(data.Rows(), 3) << "the controller's rows ignore an extra filter";
    // None of these additions, nor the activation, raised OnChanged.
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(extra->RecordPasses(1)) << "it still evaluates records: 5 > 2, but Name is blank";

    // Removing Name drops its condition, leaving Number > 2. Record 1 (5) now passes and record 0
    // (1) fails.
    data.Data.RemoveItem(&data.Name);
    ASSERT_EQ(extra->GetRoot()->GetCount(), 1);
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(extra->GetRoot()->GetItem(0))->GetItemLink(), &data.Number);
    EXPECT_TRUE(extra->RecordPasses(1));
    EXPECT_FALSE(extra->RecordPasses(0));

    TcxDataFilterCriteria* second = data.Data.CreateFilter();
    // Deleting the criteria removes it from the list, so second moves to index 0 and index 1
    // raises EListError.
    delete extra; // a criteria freed by its user leaves the list
    ASSERT_EQ(data.Data.GetFilterList().GetCount(), 1);
    EXPECT_EQ(data.Data.GetFilterList().GetItem(0), second);
    EXPECT_THROW(data.Data.GetFilterList().GetItem(1), EListError);
}
