// Field-name lists, filter names, the display-text and currency rules, value types by field data
// type, and adapters chosen by dataset class.
#include "controls/datacontroller/db/DBAdapters.h"
#include "controls/datacontroller/db/DBDataField.h"
#include "controls/datacontroller/db/DBFieldFunctions.h"

#include "controls/datacontroller/ValueTypes.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

namespace zorvy {
namespace {

// Names are split at semicolons with the spaces around each trimmed, and a trailing semicolon adds
// no second name, so "Issue;" still counts as a single name. Comparison ignores case but not
// length.
TEST(DBFieldFunctionsTest, FieldNameLists) {
    EXPECT_EQ(SplitFieldNames("LotteryID; Issue ;ResultA1"),
              (std::vector<std::string>{"LotteryID", "Issue", "ResultA1"}));
    EXPECT_EQ(FieldNameCount("Issue"), 1);
    EXPECT_EQ(FieldNameCount(""), 0);
    EXPECT_FALSE(HasSeveralFieldNames("Issue"));
    EXPECT_FALSE(HasSeveralFieldNames("Issue;"));
    EXPECT_TRUE(HasSeveralFieldNames("LotteryID;Issue"));
    EXPECT_TRUE(SameFieldName("resultA1", "RESULTa1"));
    EXPECT_FALSE(SameFieldName("Issue", "Issues"));
}

// Names compare by their upper case: ASCII ones letter by letter, others through the full mapping, where
// one character may become several ASCII ones.
TEST(DBFieldFunctionsTest, SameFieldNameByUpperCase) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Each pair is checked in both orders, so the comparison must give the same answer whichever
    // side holds the upper case. An accent is kept, not dropped: "cafe" and "CAFÉ" differ.
    const Case cases[] = {
        {"bg_1", "BG_1", true},      {"Q@x", "q@X", true},     {"[a]", "{A}", false},
        {"ab", "abc", false},        {"", "", true},           {"Straße", "STRASSE", true},
        {"ß", "ss", true},           {"ǆ", "Ǆ", true},         {"café", "CAFÉ", true},
        {"cafe", "CAFÉ", false},     {"ﬀ", "FF", true},        {"期号", "期号", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameFieldName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameFieldName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

// With the second argument true the field name is used, and with false its origin. A name with a
// space is bracketed, a field with no origin falls back to its name, and a null field gives an
// empty string.
TEST(DBFieldFunctionsTest, FilterNamesQuoteWhatIsNotAnIdentifier) {
    TStringField plain(nullptr);
    plain.SetFieldName("Issue");
    plain.SetOrigin("LotteryIssue.Issue");
    TStringField spaced(nullptr);
    spaced.SetFieldName("End Time");
    EXPECT_EQ(GetFieldFilterName(&plain, true), "Issue");
    EXPECT_EQ(GetFieldFilterName(&plain, false), "LotteryIssue.Issue");
    EXPECT_EQ(GetFieldFilterName(&spaced, true), "[End Time]");
    EXPECT_EQ(GetFieldFilterName(&spaced, false), "[End Time]"); // no origin
    EXPECT_EQ(GetFieldFilterName(nullptr, true), "");
}

// A float field with Currency set counts as currency until it gets a display format. An integer
// field never does, even with Currency set. Needing display text turns on the second argument for
// a boolean field, and on a display or edit format or an OnGetText handler for the others.
TEST(DBFieldFunctionsTest, CurrencyAndDisplayTextRules) {
    TFloatField money(nullptr);
    money.SetCurrency(true);
    EXPECT_TRUE(IsCurrencyField(&money));
    EXPECT_TRUE(FieldNeedsDisplayText(&money, false));
    money.SetDisplayFormat("0.00");
    EXPECT_FALSE(IsCurrencyField(&money)); // it formats its own text
    EXPECT_TRUE(FieldNeedsDisplayText(&money, false));

    TIntegerField count(nullptr);
    count.SetCurrency(true);
    EXPECT_FALSE(IsCurrencyField(&count));
    EXPECT_FALSE(FieldNeedsDisplayText(&count, true));
    count.SetEditFormat("0");
    EXPECT_TRUE(FieldNeedsDisplayText(&count, false));

    TBooleanField flag(nullptr);
    EXPECT_TRUE(FieldNeedsDisplayText(&flag, true));
    EXPECT_FALSE(FieldNeedsDisplayText(&flag, false));
    TDateTimeField when(nullptr);
    EXPECT_FALSE(FieldNeedsDisplayText(&when, true));
    when.SetDisplayFormat("yyyy-mm-dd");
    EXPECT_TRUE(FieldNeedsDisplayText(&when, false));
    TStringField text(nullptr);
    text.OnGetText = [](TField*, std::string&, bool) {};
    EXPECT_TRUE(FieldNeedsDisplayText(&text, false));
}

// The value type follows the field class, not its Currency flag. A null field falls back to the
// string type, and a memo field gets the variant type.
TEST(DBFieldFunctionsTest, ValueTypesFollowTheFieldDataType) {
    TCurrencyField currency(nullptr);
    TBCDField bcd(nullptr);
    TAutoIncField autoInc(nullptr);
    TStringField fixed(nullptr);
    TDateField date(nullptr);
    TMemoField memo(nullptr);
    EXPECT_EQ(GetValueTypeClassByField(nullptr), &cxStringValueType);
    EXPECT_EQ(GetValueTypeClassByField(&currency), &cxFloatValueType); // stored as a double
    EXPECT_EQ(GetValueTypeClassByField(&bcd), &cxCurrencyValueType);
    EXPECT_EQ(GetValueTypeClassByField(&autoInc), &cxIntegerValueType);
    EXPECT_EQ(GetValueTypeClassByField(&fixed), &cxStringValueType);
    EXPECT_EQ(GetValueTypeClassByField(&date), &cxDateTimeValueType);
    EXPECT_EQ(GetValueTypeClassByField(&memo), &cxVariantValueType);
}

// Operator classes are factories: the symbol of what they create tells them apart.
std::string SymbolOf(TcxFilterOperatorClass operatorClass) {
    // Builds one operator with no owner just to read its symbol.
    return operatorClass(nullptr)->GetSymbol();
}

TEST(DBAdaptersTest, QueriesTestNullWithIsAndTablesWithEquals) {
    TADOQuery query(nullptr);
    TADOTable table(nullptr);
    // The adapter found for the query is used for the table cases too, so the dataset passed in,
    // not the adapter, decides the outcome.
    auto* adapter = dynamic_cast<TcxDBFilterOperatorAdapter*>(FilterOperatorAdapters().FindFor(&query));
    ASSERT_NE(adapter, nullptr);
    struct Case {
        const TDataSet* dataSet;
        TcxFilterOperatorClass operatorClass;
        const char* symbol;
    } cases[] = {
        {&query, FilterOperatorClass<TcxFilterNullOperator>(), "IS"},
        {&query, FilterOperatorClass<TcxFilterNotNullOperator>(), "IS NOT"},
        {&query, FilterOperatorClass<TcxFilterEqualOperator>(), "="},
        {&table, FilterOperatorClass<TcxFilterNullOperator>(), "="},
        {&table, FilterOperatorClass<TcxFilterNotNullOperator>(), "<>"},
    };
    for (const Case& c : cases) {
        // The class is copied because PrepareOperatorClass may replace it in place; the case table
        // keeps its own value for the message.
        TcxFilterOperatorClass operatorClass = c.operatorClass;
        // For a query the null and not-null operators keep IS and IS NOT. For a table they become
        // = and <>, and a plain equality is left alone either way.
        adapter->PrepareOperatorClass(nullptr, c.dataSet, operatorClass);
        EXPECT_EQ(SymbolOf(operatorClass), c.symbol) << c.dataSet->ClassName();
    }
}

// An adapter with no behaviour of its own, so a dynamic_cast shows which registered item answered.
class TQueryAdapter : public TcxDBAdapterItem {
    using TcxDBAdapterItem::TcxDBAdapterItem;
};

// The list stays ordered from ancestor to descendant, and FindFor returns the item of the most
// derived registered class the dataset belongs to.
TEST(DBAdaptersTest, TheMostDerivedRegisteredAncestorAnswers) {
    TcxDBAdapterList list;
    TADOQuery query(nullptr);
    TADOTable table(nullptr);
    // Registered descendant first: the ancestor's item must still go before it.
    list.RegisterItem(TADOQuery::StaticClass(), DBAdapterItemClass<TQueryAdapter>());
    list.RegisterItem(TDataSet::StaticClass(), DBAdapterItemClass<TcxDBAdapterItem>());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItem(0)->GetDataSetClass(), TDataSet::StaticClass());
    EXPECT_NE(dynamic_cast<TQueryAdapter*>(list.FindFor(&query)), nullptr);
    // The table is no TADOQuery, so it falls back to the TDataSet item.
    EXPECT_EQ(list.FindFor(&table)->GetDataSetClass(), TDataSet::StaticClass());

    int index = 0;
    // Only the TADOQuery item remains after this.
    list.UnregisterItem(TDataSet::StaticClass(), DBAdapterItemClass<TcxDBAdapterItem>());
    // A class that is not registered gives false, and index is set to where it would be inserted.
    EXPECT_FALSE(list.FindItem(TCustomADODataSet::StaticClass(), index));
    EXPECT_EQ(index, 0); // would go before its registered descendant
}

} // namespace
} // namespace zorvy
