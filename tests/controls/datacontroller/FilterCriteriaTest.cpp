/*
 * Tests the filter criteria tree through the TableCriteria fixture: how conditions and nested
 * groups decide which table rows pass, the expression and caption texts, change notification under
 * locks, pruning when a link's conditions are removed, the binary stream across versions,
 * rejection of corrupt streams, assignment and the component stream. The DataFilterCriteria
 * fixture registers three fields with IDs 7, 8 and 9 and counts OnChanged calls. A test typically
 * adds rows, builds the tree with AddItem and AddItemList, and then compares Passing(),
 * RecordPasses, the texts or the saved bytes.
 */
#include "controls/datacontroller/FilterCriteria.h"

#include "../../platform/rtl/FormatSettingsFixture.h"
#include "FilterFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

using namespace zorvy;
using test::FilterField;
using test::TableCriteria;

namespace {

// Each int keeps only its low byte as one char. This lets a test spell out exact stream bytes,
// including zeros that a C string literal would stop at.
std::string CriteriaBytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

class DataFilterCriteria : public test::EnglishFormatSettingsTest {
  protected:
    DataFilterCriteria() {
        // Other criteria in the stream tests register these same IDs to read the streams back.
        // Name's caption "Full name" differs from its name, so captions show the caption and
        // expressions show the name.
        price_ = criteria_.AddField(7, "Price");
        code_ = criteria_.AddField(8, "Code");
        name_ = criteria_.AddField(9, "Name", "Full name");
        // changes_ counts OnChanged calls; tests compare it before and after a step.
        criteria_.OnChanged = [this](TObject*) { ++changes_; };
    }
    // With the default 0, the tests get the version set by SetVersion: StreamOfTheExampleTree
    // reads back 3 from GetSavedVersion.
    std::string Saved(TcxFilterCriteria& criteria, int version = 0) {
        TStringStream stream;
        criteria.WriteToStream(stream, version);
        return stream.DataString();
    }
    // ReadFromStream throws EReadError on a corrupt stream, as CorruptStreamsRaiseAndChangeNothing
    // relies on.
    void Load(TcxFilterCriteria& criteria, const std::string& bytes) {
        TStringStream stream(bytes);
        criteria.ReadFromStream(stream);
    }

    TableCriteria criteria_;
    FilterField* price_;
    FilterField* code_;
    FilterField* name_;
    int changes_ = 0;
};

} // namespace

TEST_F(DataFilterCriteria, GroupsCombineTheirChildren) {
    // Rows: (A holds, B holds).
    criteria_.AddRow({1, 1});
    criteria_.AddRow({1, 0});
    criteria_.AddRow({0, 1});
    criteria_.AddRow({0, 0});
    EXPECT_EQ(criteria_.Passing(), (std::vector<int>{0, 1, 2, 3})) << "no conditions pass everything";
    // A null parent adds to the root. A is Price = 1, read from the first cell of a row, and B is
    // Code = 1, read from the second.
    criteria_.AddItem(nullptr, price_, ocEqual, 1, "1");
    criteria_.AddItem(nullptr, code_, ocEqual, 1, "1");
    struct Case {
        TcxFilterGroupOperator op;
        std::vector<int> passing;
    } cases[] = {{goAnd, {0}}, {goOr, {0, 1, 2}}, {goNotAnd, {1, 2, 3}}, {goNotOr, {3}}};
    for (const Case& c : cases) {
        criteria_.GetRoot()->SetBoolOperatorKind(c.op);
        EXPECT_EQ(criteria_.Passing(), c.passing) << int(c.op);
    }
    // Deleting a child removes it from its group. Under NOT AND the lone child A is negated, so
    // rows 2 and 3 pass.
    delete criteria_.GetRoot()->GetItem(1);
    criteria_.GetRoot()->SetBoolOperatorKind(goNotAnd);
    EXPECT_EQ(criteria_.Passing(), (std::vector<int>{2, 3})) << "a single child is negated";
    // A nested OR under AND: A and (B or not A).
    criteria_.GetRoot()->SetBoolOperatorKind(goAnd);
    // A and (B or Price = 0): row 0 passes through B, row 1 has A but neither of the inner
    // conditions, and rows 2 and 3 fail A.
    TcxFilterCriteriaItemList* inner = criteria_.GetRoot()->AddItemList(goOr);
    inner->AddItem(code_, ocEqual, 1, "1");
    inner->AddItem(price_, ocEqual, 0, "0");
    EXPECT_EQ(criteria_.Passing(), (std::vector<int>{0}));
    criteria_.RemoveAllItems();
    // The empty root is set to NOT OR, yet it is still empty and all four rows pass.
    criteria_.GetRoot()->SetBoolOperatorKind(goNotOr);
    EXPECT_TRUE(criteria_.IsEmpty());
    EXPECT_EQ(criteria_.Passing().size(), 4u);
}

// Each change of the tree's shape, made after an evaluation, shows in the next one: also inside a
// lock, through pruning, a stream and a nesting deeper than usual.
TEST_F(DataFilterCriteria, EvaluationFollowsEveryChangeOfTheTree) {
    // Rows: (A = "Price = 1" holds, B = "Code = 1" holds).
    criteria_.AddRow({1, 1});
    criteria_.AddRow({1, 0});
    criteria_.AddRow({0, 1});
    criteria_.AddRow({0, 0});
    using Rows = std::vector<int>;
    TcxFilterCriteriaItem* a = criteria_.AddItem(nullptr, price_, ocEqual, 1, "1");
    EXPECT_EQ(criteria_.Passing(), (Rows{0, 1})) << "A";
    // The tree holding only A is saved now and reloaded near the end to replace the whole tree.
    const std::string onlyA = Saved(criteria_);
    TcxFilterCriteriaItemList* inner = criteria_.GetRoot()->AddItemList(goOr);
    EXPECT_EQ(criteria_.Passing(), (Rows{0, 1})) << "A and (an empty group, which passes)";
    criteria_.GetRoot()->SetBoolOperatorKind(goNotOr);
    EXPECT_EQ(criteria_.Passing(), Rows{}) << "not (A or (an empty group))";
    inner->AddItem(code_, ocEqual, 1, "1");
    EXPECT_EQ(criteria_.Passing(), (Rows{3})) << "not (A or B)";
    // Evaluation inside the lock already sees the change; only the OnChanged notification waits
    // for the unlock.
    criteria_.LockChanges();
    inner->SetBoolOperatorKind(goNotAnd);
    EXPECT_EQ(criteria_.Passing(), (Rows{2})) << "not (A or not B), inside a lock";
    criteria_.UnlockChanges();
    // Deleting A leaves the NOT OR root with the inner group alone, which makes not (not B) and
    // passes rows 0 and 2.
    delete a;
    EXPECT_EQ(criteria_.Passing(), (Rows{0, 2})) << "not (not B)";
    criteria_.RemoveItemsByItemLink(code_);
    EXPECT_EQ(criteria_.Passing(), (Rows{0, 1, 2, 3})) << "the emptied group is pruned: an empty root";

    criteria_.GetRoot()->SetBoolOperatorKind(goAnd);
    TcxFilterCriteriaItemList* either = criteria_.GetRoot()->AddItemList(goOr);
    either->AddItem(price_, ocEqual, 1, "1");
    either->AddItem(code_, ocEqual, 1, "1");
    // Row 1 has A and Code = 0, so it is the only row passing (A or B) and not B.
    criteria_.AddItem(nullptr, code_, ocEqual, 0, "0");
    EXPECT_EQ(criteria_.Passing(), (Rows{1})) << "(A or B) and not B";
    // Removing A leaves the OR group with B alone. The group goes and B joins the root beside Code
    // = 0, and no row satisfies both.
    criteria_.RemoveItemsByItemLink(price_);
    EXPECT_EQ(criteria_.Passing(), Rows{}) << "not B and B, the group's last child handed up";
    Load(criteria_, onlyA);
    EXPECT_EQ(criteria_.Passing(), (Rows{0, 1})) << "A again, from a stream";

    criteria_.RemoveAllItems();
    TcxFilterCriteriaItemList* group = criteria_.GetRoot();
    // Each of the 40 groups is a NOT AND with a single child, so the negations cancel in pairs.
    // Setting the root to NOT AND then adds a 41st negation.
    for (int depth = 0; depth < 40; ++depth)
        group = group->AddItemList(goNotAnd);
    group->AddItem(price_, ocEqual, 1, "1");
    EXPECT_EQ(criteria_.Passing(), (Rows{0, 1})) << "A negated 40 times";
    criteria_.GetRoot()->SetBoolOperatorKind(goNotAnd);
    EXPECT_EQ(criteria_.Passing(), (Rows{2, 3})) << "A negated 41 times";
}

// A group whose answer is known after its first child still judges the others: their errors
// surface as before.
TEST_F(DataFilterCriteria, DecidedGroupsStillJudgeEveryChild) {
    criteria_.AddRow({1, "abc"}); // Price = 2 fails: it decides AND and NOT AND
    criteria_.AddRow({2, "abc"}); // Price = 2 passes: it decides OR and NOT OR
    criteria_.AddItem(nullptr, price_, ocEqual, 2, "2");
    // A text that is no number against a list of numbers is a variant error.
    criteria_.AddItem(nullptr, code_, ocInList, VarArrayOf({1, 2}), "1;2");
    for (TcxFilterGroupOperator op : {goAnd, goOr, goNotAnd, goNotOr}) {
        // The record is the row where the first condition alone settles the operator, so the list
        // condition is reached only because every child is judged.
        const int record = op == goAnd || op == goNotAnd ? 0 : 1;
        criteria_.GetRoot()->SetBoolOperatorKind(op);
        // Without soft compare the list condition throws EVariantError, even though the group's
        // answer is already known.
        criteria_.SetOptions(0);
        EXPECT_THROW(criteria_.RecordPasses(record), EVariantError) << int(op);
        // Soft comparing makes the list condition false.
        criteria_.SetOptions(FilterOption(fcoSoftCompare));
        // With the list condition false: AND on row 0 is false, OR on row 1 is true, NOT AND on
        // row 0 is not (false), which is true, and NOT OR on row 1 is not (true), which is false.
        EXPECT_EQ(criteria_.RecordPasses(record), op == goOr || op == goNotAnd) << int(op);
    }
}

// A condition whose operator derives from a comparison judges through the derived Matches.
TEST(DataFilterCriteriaOperators, DerivedComparisonsKeepTheirOwnMatches) {
    class ReversedLess : public TcxFilterLessOperator {
      public:
        using TcxFilterLessOperator::TcxFilterLessOperator;
        bool Matches(const Variant& v, const Variant& c) const override {
            return !TcxFilterLessOperator::Matches(v, c);
        }
    };
    // Every item it creates reports 1 as the data value for any record and uses ReversedLess
    // whatever code it was added with, so no rows are needed.
    class OneCriteria : public TableCriteria {
        class Item : public TcxFilterCriteriaItem {
          public:
            using TcxFilterCriteriaItem::TcxFilterCriteriaItem;
            void GetDataValue(int, Variant& value) const override { value = 1; }
            std::string GetFieldCaption() const override { return "F"; }
            std::string GetFieldName() const override { return "F"; }
            TcxFilterOperatorClass GetOperatorClass() const override {
                return FilterOperatorClass<ReversedLess>();
            }
        };

      public:
        TcxFilterCriteriaItem* CreateItem(TcxFilterCriteriaItemList* parent) override { return new Item(parent); }
    } criteria;
    FilterField* field = criteria.AddField(1, "F");
    // 1 < 5 holds, so ReversedLess returns false.
    criteria.AddItem(nullptr, field, ocLess, 5, "5");
    EXPECT_FALSE(criteria.RecordPasses(0)) << "1 < 5, reversed";
    criteria.FindItemForLink(field)->SetValue(0);
    EXPECT_TRUE(criteria.RecordPasses(0)) << "1 < 0, reversed";
}

TEST_F(DataFilterCriteria, DisplayAndExpressionTexts) {
    criteria_.AddItem(nullptr, price_, ocLess, 5, "5");
    criteria_.AddItem(nullptr, code_, ocEqual, 7, "7");
    // The expression uses field names and upper-case AND; the caption uses lower-case words.
    EXPECT_EQ(criteria_.GetFilterText(), "(Price < 5) AND (Code = 7)");
    EXPECT_EQ(criteria_.GetFilterCaption(), "(Price < 5) and (Code = 7)");
    criteria_.SetOptions(FilterOption(fcoShowOperatorDescription));
    EXPECT_EQ(criteria_.GetFilterCaption(), "(Price is less than 5) and (Code equals 7)");
    criteria_.GetRoot()->SetBoolOperatorKind(goNotOr);
    EXPECT_EQ(criteria_.GetFilterText(), "NOT ((Price < 5) OR (Code = 7))");
    EXPECT_EQ(criteria_.GetFilterCaption(), "not ((Price is less than 5) or (Code equals 7))");
    criteria_.RemoveAllItems();
    criteria_.GetRoot()->SetBoolOperatorKind(goNotAnd);
    // An empty root under NOT AND still counts as a stored condition and writes "NOT ()"; under
    // AND it counts as none and writes an empty text.
    EXPECT_TRUE(criteria_.HasStoredConditions());
    EXPECT_EQ(criteria_.GetFilterText(), "NOT ()");
    criteria_.GetRoot()->SetBoolOperatorKind(goAnd);
    EXPECT_FALSE(criteria_.HasStoredConditions());
    EXPECT_EQ(criteria_.GetFilterText(), "");

    // One condition at a time: (options, code, value, display value) -> caption and expression.
    struct Case {
        TcxFilterCriteriaOptions options;
        TcxFilterOperatorCode code;
        Variant value;
        const char* display;
        const char* caption;
        const char* expression;
    } cases[] = {
        {0, ocEqual, Variant::Null(), "", "Full name = blank", "Name = NULL"},
        {FilterOption(fcoShowOperatorDescription), ocEqual, Variant::Null(), "", "Full name is blank",
         "Name = NULL"},
        {FilterOption(fcoShowOperatorDescription), ocNotEqual, Variant::Null(), "", "Full name is not blank",
         "Name <> NULL"},
        {FilterOption(fcoSoftNull) | FilterOption(fcoShowOperatorDescription), ocEqual, "", "",
         "Full name is blank", "Name = ''"},
        {FilterOption(fcoShowOperatorDescription), ocLike, "%abc%", "%abc%", "Full name contains abc",
         "Name LIKE '%abc%'"},
        {FilterOption(fcoShowOperatorDescription), ocLike, "abc%", "abc%", "Full name begins with abc",
         "Name LIKE 'abc%'"},
        {FilterOption(fcoShowOperatorDescription), ocLike, "%%abc", "%%abc", "Full name ends with abc",
         "Name LIKE '%%abc'"},
        {FilterOption(fcoShowOperatorDescription), ocLike, "%", "%", "Full name like %", "Name LIKE '%'"},
        {FilterOption(fcoShowOperatorDescription), ocNotLike, "%abc%", "%abc%",
         "Full name does not contain abc", "Name NOT LIKE '%abc%'"},
        {0, ocLike, "%abc%", "%abc%", "Full name LIKE %abc%", "Name LIKE '%abc%'"},
        {0, ocBetween, VarArrayOf({1, 5}), "1;5", "Full name between 1 and 5", "Name BETWEEN 1 AND 5"},
        {0, ocBetween, VarArrayOf({1, 5}), "1;5;9", "Full name between 1 and 5", "Name BETWEEN 1 AND 5"},
        {0, ocNotBetween, VarArrayOf({1, 5}), "1;5", "Full name not between 1 and 5",
         "Name NOT BETWEEN 1 AND 5"},
        {0, ocInList, VarArrayOf({"a", "b", "c"}), "a; b ;c", "Full name in (a, b, c)",
         "Name IN ('a', 'b', 'c')"},
        {0, ocInList, Variant(""), "", "Full name in ()", "Name IN ()"},
        {0, ocNotInList, VarArrayCreate({{0, -1}}, varVariant), "", "Full name not in ()", "Name NOT IN ()"},
        {0, ocEqual, "it's", "it's", "Full name = it's", "Name = 'it''s'"},
        {0, ocEqual, Variant(true), "True", "Full name = True", "Name = True"},
        {0, ocEqual, VarArrayOf({1, "x"}), "", "Full name =", "(A = 1) AND (B = 'x')"},
        {0, ocNotEqual, VarArrayOf({1, "x"}), "", "Full name <>", "NOT ((A = 1) AND (B = 'x'))"},
    };
    for (const Case& c : cases) {
        criteria_.RemoveAllItems();
        criteria_.SetOptions(c.options);
        // rfind(..., 0) == 0 tests for a prefix. Only the two array cases expect an expression
        // starting with "(A" or "NOT ((A", and for them Name becomes "A; B", so each array element
        // pairs with one listed name.
        name_->Name = std::string(c.expression).rfind("(A", 0) == 0 ||
                              std::string(c.expression).rfind("NOT ((A", 0) == 0
                          ? "A; B"
                          : "Name";
        criteria_.AddItem(nullptr, name_, c.code, c.value, c.display);
        // A single condition at the root is written in parentheses, so each expected text is
        // wrapped in them.
        EXPECT_EQ(criteria_.GetFilterCaption(), std::string("(") + c.caption + ")") << c.expression;
        EXPECT_EQ(criteria_.GetFilterText(), std::string("(") + c.expression + ")") << c.caption;
    }
    // Name is set back so the fixture field ends the test as it was built.
    name_->Name = "Name";
}

TEST_F(DataFilterCriteria, TranslatedConditionsWriteThemselvesWhole) {
    // With all three Translate flags on, BETWEEN becomes a pair of >= and <= conditions and IN
    // becomes an OR of equalities. NOT LIKE is written as a negated LIKE, plain LIKE stays as it
    // is, and an empty IN list keeps its IN form.
    criteria_.TranslateLike = criteria_.TranslateBetween = criteria_.TranslateIn = true;
    struct Case {
        TcxFilterOperatorCode code;
        Variant value;
        const char* expression;
    } cases[] = {
        {ocNotLike, "a%", "( NOT (Name LIKE 'a%'))"},
        {ocLike, "a%", "(Name LIKE 'a%')"},
        {ocBetween, VarArrayOf({1, 5}), "((Name >= 1) AND (Name <= 5))"},
        {ocNotBetween, VarArrayOf({1, 5}), "(NOT ((Name >= 1) AND (Name <= 5)))"},
        {ocInList, VarArrayOf({1, 2}), "((Name = 1) OR (Name = 2))"},
        {ocNotInList, VarArrayOf({1, 2}), "(NOT ((Name = 1) OR (Name = 2)))"},
        {ocInList, VarArrayCreate({{0, -1}}, varVariant), "(Name IN ())"},
    };
    for (const Case& c : cases) {
        criteria_.RemoveAllItems();
        criteria_.AddItem(nullptr, name_, c.code, c.value, "");
        EXPECT_EQ(criteria_.GetFilterText(), c.expression);
    }
    // The criteria's own date-time format, set after the condition is added, decides how the date
    // is written, not ShortDateFormat.
    FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    criteria_.RemoveAllItems();
    criteria_.AddItem(nullptr, name_, ocEqual, Variant::FromDate(EncodeDate(2026, 12, 10)), "");
    criteria_.SetDateTimeFormat("yyyymmdd");
    EXPECT_EQ(criteria_.GetFilterText(), "(Name = '20261210')");
}

TEST_F(DataFilterCriteria, ChangesAreNotifiedOncePerLock) {
    // Three additions inside one lock produce a single OnChanged at the unlock.
    criteria_.LockChanges();
    for (int i = 0; i < 3; ++i)
        criteria_.AddItem(nullptr, price_, ocEqual, i, "");
    EXPECT_EQ(changes_, 0);
    criteria_.UnlockChanges();
    EXPECT_EQ(changes_, 1);
    // No condition uses name_, so nothing is removed and nothing is notified.
    criteria_.RemoveItemsByItemLink(name_);
    EXPECT_EQ(changes_, 1) << "nothing removed, nothing told";
    // Three conditions go with one notification.
    criteria_.RemoveItemsByItemLink(price_);
    EXPECT_EQ(changes_, 2);
    EXPECT_TRUE(criteria_.IsEmpty());
    criteria_.SetPercentWildcard('*');
    // Setting the same wildcard a second time is no change and notifies nothing.
    criteria_.SetPercentWildcard('*');
    EXPECT_EQ(changes_, 3);
    // RestoreDefaults puts '%' back, which is a change and is notified.
    criteria_.RestoreDefaults();
    EXPECT_EQ(criteria_.GetPercentWildcard(), '%');
    EXPECT_EQ(changes_, 4);
}

// The tree is [Price = 1, OR[Code = 2, Name = x], AND[OR[Name = y]], Price = 3].
TEST_F(DataFilterCriteria, RemovingALinkPrunesItsGroups) {
    criteria_.AddItem(nullptr, price_, ocEqual, 1, "");
    TcxFilterCriteriaItemList* either = criteria_.GetRoot()->AddItemList(goOr);
    either->AddItem(code_, ocEqual, 2, "");
    either->AddItem(name_, ocEqual, "x", "");
    TcxFilterCriteriaItemList* nested = criteria_.GetRoot()->AddItemList(goAnd);
    nested->AddItemList(goOr)->AddItem(name_, ocEqual, "y", "");
    criteria_.AddItem(nullptr, price_, ocEqual, 3, "");
    criteria_.RemoveItemsByItemLink(name_);
    // The OR group is gone and its remaining condition moved to the end of the root; the nested
    // groups emptied by the removal are gone too.
    ASSERT_EQ(criteria_.GetRoot()->GetCount(), 3);
    // Index 1 now holds Price = 3, the old last child, so the moved condition follows it.
    EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(criteria_.GetRoot()->GetItem(1))->GetValue().AsInteger(),
              3);
    auto* moved = static_cast<TcxFilterCriteriaItem*>(criteria_.GetRoot()->GetItem(2));
    EXPECT_EQ(moved->GetItemLink(), code_);
    // The moved node is re-parented to the root and still belongs to the criteria.
    EXPECT_EQ(moved->GetParent(), criteria_.GetRoot());
    EXPECT_EQ(moved->GetCriteria(), &criteria_);
    EXPECT_EQ(criteria_.GetFilterText(), "(Price = 1) AND (Price = 3) AND (Code = 2)");
}

// A group taken out of the tree takes the nodes below it out of the criteria: freeing them then
// reports nothing.
TEST_F(DataFilterCriteria, DetachedGroupsLeaveTheCriteria) {
    TcxFilterCriteriaItemList* group = criteria_.GetRoot()->AddItemList(goOr);
    TcxFilterCriteriaItemList* inner = group->AddItemList(goAnd);
    TcxFilterCriteriaItem* item = inner->AddItem(price_, ocEqual, 1, "1");
    EXPECT_EQ(item->GetCriteria(), &criteria_);
    changes_ = 0;
    // RemoveItem takes the group out without freeing it. The test deletes it afterwards, once the
    // whole subtree reports no criteria.
    criteria_.GetRoot()->RemoveItem(group);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(group->GetCriteria(), nullptr);
    EXPECT_EQ(inner->GetCriteria(), nullptr);
    EXPECT_EQ(item->GetCriteria(), nullptr);
    delete group;
    // Deleting the detached group notifies nothing, because it no longer belongs to the criteria.
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(criteria_.IsEmpty());
}

// The stream of one condition "Price < 5" at version 3, byte for byte.
TEST_F(DataFilterCriteria, StreamOfTheExampleTree) {
    // Version 3 writes field names as well as IDs.
    criteria_.SetVersion(3);
    criteria_.AddItem(nullptr, price_, ocLess, 5, "5");
    const std::string expected =
        CriteriaBytes({0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x35,
               0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 'P',  'r',  'i',  'c',  'e',  0x02, 0x05});
    EXPECT_EQ(Saved(criteria_), expected);
    EXPECT_EQ(expected.size(), 31u);
    EXPECT_EQ(criteria_.GetSavedVersion(), 3);

    // The reader registers only Price under ID 7, which is enough to read the condition back.
    TableCriteria other;
    other.AddField(7, "Price");
    Load(other, expected);
    EXPECT_EQ(other.GetLoadedVersion(), 3);
    EXPECT_EQ(other.GetFilterText(), "(Price < 5)");
    // Saving uses the reader's own version, so it is set to 3 to reproduce the same bytes.
    other.SetVersion(3);
    EXPECT_EQ(Saved(other), expected);
    // At version 2 no names travel.
    EXPECT_EQ(Saved(criteria_, 2).size(), 31u - 9u);
}

// The tree mixes a NOT OR root, a BETWEEN array, a NOT AND group with a non-ASCII LIKE pattern and
// a Null value, and an IN list one level deeper. The copy registers the same fields and version,
// so bytes, texts and IsSameAs all agree.
TEST_F(DataFilterCriteria, NestedTreesRoundTrip) {
    criteria_.SetVersion(3);
    criteria_.GetRoot()->SetBoolOperatorKind(goNotOr);
    criteria_.AddItem(nullptr, price_, ocBetween, VarArrayOf({1, 5}), "1;5");
    TcxFilterCriteriaItemList* group = criteria_.GetRoot()->AddItemList(goNotAnd);
    group->AddItem(name_, ocLike, "汉%", "汉%");
    group->AddItem(code_, ocEqual, Variant::Null(), "");
    group->AddItemList(goOr)->AddItem(code_, ocInList, VarArrayOf({1, 2}), "1;2");
    const std::string bytes = Saved(criteria_);
    TableCriteria copy;
    copy.AddField(7, "Price");
    copy.AddField(8, "Code");
    copy.AddField(9, "Name", "Full name");
    copy.SetVersion(3);
    Load(copy, bytes);
    EXPECT_EQ(Saved(copy), bytes);
    EXPECT_EQ(copy.GetFilterText(), criteria_.GetFilterText());
    EXPECT_EQ(copy.GetFilterCaption(), criteria_.GetFilterCaption());
    EXPECT_TRUE(copy.IsSameAs(&criteria_));
}

TEST_F(DataFilterCriteria, StreamVersionsAndLinkResolution) {
    // Version 1: the first integer counts the root's conditions.
    std::string condition = CriteriaBytes({0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 2, 1});
    // A count of 2 followed by the same condition twice gives two conditions; the count of 0 below
    // gives an empty tree.
    Load(criteria_, CriteriaBytes({2, 0, 0, 0}) + condition + condition);
    EXPECT_EQ(criteria_.GetLoadedVersion(), 1);
    EXPECT_EQ(criteria_.GetFilterText(), "(Price = 1) AND (Price = 1)");
    Load(criteria_, CriteriaBytes({0, 0, 0, 0}));
    EXPECT_TRUE(criteria_.IsEmpty());

    // By name first; an ID alone does not resolve to a field that has a name of its own.
    TableCriteria writer;
    writer.SetVersion(3);
    // At version 3, "Cost" under ID 7 matches no name here, and the ID alone cannot resolve to
    // Price, which has a name of its own, so that condition is dropped. The unnamed ID 8 resolves
    // to Code, and "Name" under ID 50 resolves by name to the field with ID 9.
    FilterField* renamed = writer.AddField(7, "Cost");
    FilterField* unnamed = writer.AddField(8, "");
    FilterField* byName = writer.AddField(50, "Name");
    writer.AddItem(nullptr, renamed, ocEqual, 1, "1");
    writer.AddItem(nullptr, unnamed, ocEqual, 2, "2");
    writer.AddItem(nullptr, byName, ocEqual, 3, "3");
    Load(criteria_, Saved(writer));
    EXPECT_EQ(criteria_.GetFilterText(), "(Code = 2) AND (Name = 3)");
    // At version 2 links resolve by ID alone.
    Load(criteria_, Saved(writer, 2));
    EXPECT_EQ(criteria_.GetFilterText(), "(Price = 1) AND (Code = 2)");
    EXPECT_EQ(criteria_.GetLoadedVersion(), 2);
}

TEST_F(DataFilterCriteria, CorruptStreamsRaiseAndChangeNothing) {
    criteria_.SetVersion(3);
    criteria_.AddItem(nullptr, price_, ocLess, 5, "5");
    const std::string good = Saved(criteria_);
    const std::string text = criteria_.GetFilterText();
    // Each copy of good alters single bytes, or a four-byte run at a fixed offset, as its name
    // describes.
    std::string unknownCode = good;
    unknownCode[10] = 34;
    std::string unknownGroup = good;
    unknownGroup[4] = 4;
    std::string hugeCount = good;
    hugeCount.replace(5, 4, CriteriaBytes({0xFF, 0xFF, 0xFF, 0x7F}));
    std::string negativeCount = good;
    negativeCount.replace(5, 4, CriteriaBytes({0xFF, 0xFF, 0xFF, 0xFF}));
    std::string badVariant = good;
    badVariant[29] = 7;
    // deep repeats one short sequence 100 times after a header.
    std::string deep = CriteriaBytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0, 0});
    for (int i = 0; i < 100; ++i)
        deep += CriteriaBytes({1, 0, 1, 0, 0, 0});
    const std::string cases[] = {
        good.substr(0, 30),
        good.substr(0, 3),
        unknownCode,
        unknownGroup,
        hugeCount,
        negativeCount,
        badVariant,
        deep,
        CriteriaBytes({0x7F, 0xFF, 0xFF, 0x7F}), // version 1 with two billion root nodes
    };
    // The count is taken before the loop: no failed load may notify, and none may change the
    // filter text.
    int changes = changes_;
    for (const std::string& bytes : cases) {
        EXPECT_THROW(Load(criteria_, bytes), EReadError);
        EXPECT_EQ(criteria_.GetFilterText(), text);
    }
    EXPECT_EQ(changes_, changes);
}

TEST_F(DataFilterCriteria, AssigningCopiesThroughTheStream) {
    TableCriteria source;
    source.SetVersion(3);
    FilterField* price = source.AddField(7, "Price");
    source.AddField(99, "Unknown here");
    source.AddItem(nullptr, price, ocGreater, 10, "10");
    // Field 98 is registered only in source, so its condition cannot be resolved when read into
    // criteria_.
    source.AddItem(nullptr, source.AddField(98, "Gone"), ocEqual, 1, "1");
    source.SetOptions(FilterOption(fcoCaseInsensitive));
    source.MaxValueListCount = 20;
    criteria_.Assign(&source);
    EXPECT_EQ(criteria_.GetFilterText(), "(Price > 10)") << "the condition on an unknown field is dropped";
    // Options and MaxValueListCount travel with the assignment, not only the tree.
    EXPECT_EQ(criteria_.GetOptions(), FilterOption(fcoCaseInsensitive));
    EXPECT_EQ(criteria_.MaxValueListCount, 20);

    TableCriteria same;
    same.AddField(7, "Price");
    same.AddItem(nullptr, same.GetItemLinkByID(7), ocGreater, 10, "10");
    int changes = changes_;
    criteria_.OnChanged = [this](TObject*) { ++changes_; };
    // The stream of same equals criteria_'s own, so AssignCriteria changes nothing and notifies
    // nothing.
    criteria_.AssignCriteria(&same);
    EXPECT_EQ(changes_, changes) << "the same bytes: nothing to do";

    TStringList notCriteria;
    // Assigning from an object that is not criteria throws EConvertError.
    EXPECT_THROW(criteria_.Assign(&notCriteria), EConvertError);
}

TEST_F(DataFilterCriteria, ComponentStreamCarriesThePublishedProperties) {
    criteria_.SetOptions(FilterOption(fcoSoftNull) | FilterOption(fcoIgnoreNull));
    criteria_.SetPercentWildcard('*');
    criteria_.MaxValueListCount = 5;
    TStringStream stream;
    criteria_.SaveToComponentStream(stream);
    TableCriteria copy;
    // Saving leaves the position at the end, so the stream is rewound before the copy reads it.
    stream.SetPosition(0);
    copy.LoadFromComponentStream(stream);
    EXPECT_EQ(copy.GetOptions(), criteria_.GetOptions());
    EXPECT_EQ(copy.GetPercentWildcard(), '*');
    // The underscore wildcard was never changed, so the copy keeps the default '_'.
    EXPECT_EQ(copy.GetUnderscoreWildcard(), '_');
    EXPECT_EQ(copy.MaxValueListCount, 5);
}
