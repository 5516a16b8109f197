// Dataset-bound table and banded views over the real draws, on SQLite and on PostgreSQL: columns
// made for the fields, columns bound by name (shared, renamed, unmatched), the view with no dataset,
// and a trend window's banded form.
#include "controls/dbeditors/DBRegisteredRepositoryItems.h"
#include "controls/editors/date/DateEditProperties.h"
#include "controls/editors/mask/MaskEdit.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/dbviews/DBSummaryItem.h"
#include "controls/grid/dbviews/DBViews.h"
#include "platform/rtl/StringList.h"
#include "datamodule/DataModule.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "tests/controls/grid/GridFixture.h"
#include "tests/platform/db/Engines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvy::test {
namespace {

// Each test adds its own views with NewView and its own data with OpenDraws; TearDown deletes the
// form the grid was created with.
class DBViewsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitializeForms();
        InitializeFoundationUnits();
        InitializeGridUnits();
        InitializeTextEditUnit();
        form_ = Application->CreateForm<TForm>();
        form_->SetBounds(0, 0, 865, 694);
        grid_ = new TcxGrid(form_);
        grid_->SetName("cxGrid1");
        grid_->SetParent(form_);
    }
    void TearDown() override {
        delete form_;
        FinalizeTextEditUnit();
        FinalizeGridUnits();
        FinalizeForms();
        FinalizeFoundationUnits();
    }
    // Creates a view of the given class for the grid, names it, and hangs it on a new root level
    // owned by the grid's owner; the view's name becomes the prefix of the names of the columns it
    // creates.
    template <class View> View* NewView(const std::string& name) {
        auto* view = static_cast<View*>(TcxControlChildComponent::CreateForControl(View::StaticClass(), grid_, true));
        view->SetName(name);
        auto* level = new TcxGridLevel(grid_->GetOwner());
        grid_->GetRootLevel()->Add(level);
        level->SetGridView(view);
        return view;
    }
    // Returns the data source rather than the query; tests reach the query through the data
    // controller's GetDataSet.
    TDataSource* OpenDraws(const std::string& sql) {
        TADOQuery* query = NewQuery({sql});
        auto* source = new TDataSource(&owner_);
        source->SetDataSet(query);
        query->Open();
        return source;
    }
    // Field names are compared in lower case because PostgreSQL gives them that way; the unsigned
    // char cast keeps tolower defined for bytes above 127.
    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }
    static std::string Text(TcxCustomDataController* data, int record, int item) {
        return VarToStr(data->GetValue(record, item));
    }

    THeadlessDisplay display_;
    TForm* form_ = nullptr;
    TcxGrid* grid_ = nullptr;
};

TEST_P(DBViewsTest, AViewWithoutADatasetHasAllItemsAndMakesNone) {
    auto* view = NewView<TcxGridDBTableView>("cxGrid1DBTableView1");
    TcxGridDBDataController* data = view->GetDataController();
    EXPECT_FALSE(data->IsDataLinked());
    EXPECT_TRUE(data->HasAllItems());
    // With no dataset there are no fields, so creating all items adds no column.
    data->CreateAllItems(false);
    EXPECT_EQ(view->GetItemCount(), 0);
    EXPECT_TRUE(data->SupportsCreateAllItems());
    EXPECT_FALSE(data->IsDataChangeable());
    EXPECT_EQ(data->GetScrollBarPos(), -1);
    EXPECT_FALSE(data->DoScroll(true));
}

TEST_P(DBViewsTest, CreatingAllItemsMakesOneNamedColumnPerFieldOnce) {
    auto* view = NewView<TcxGridDBTableView>("cxGrid1DBTableView1");
    TcxGridDBDataController* data = view->GetDataController();
    data->SetDataSource(OpenDraws("select Issue, EndTime, ResultA1 from LotteryIssue where LotteryID=3508 order by Issue"));
    EXPECT_TRUE(data->IsDataLinked());
    EXPECT_FALSE(data->HasAllItems());

    // PostgreSQL gives the names in lower case: the names follow the fields.
    std::vector<std::string> fields;
    // The names are read from the dataset rather than written out, since their case depends on the
    // engine.
    for (int i = 0; i < 3; ++i) fields.push_back(data->GetDataSet()->GetFields()[i]->GetFieldName());
    // A column bound as "ISSUE" before creation counts as covering Issue despite case, so the
    // missing-only pass adds just EndTime and ResultA1 at indices 1 and 2: 1 + 2 = 3 columns.
    TcxGridDBColumn* own = view->CreateColumn();
    own->GetDataBinding()->SetFieldName("ISSUE");
    data->CreateAllItems(true);
    ASSERT_EQ(view->GetItemCount(), 3);
    EXPECT_EQ(view->GetColumn(1)->GetName(), "cxGrid1DBTableView1" + fields[1]);
    EXPECT_EQ(view->GetColumn(2)->GetName(), "cxGrid1DBTableView1" + fields[2]);
    EXPECT_TRUE(data->HasAllItems());

    // Without MissingOnly every field gets a column; a taken name gets a number.
    data->CreateAllItems(false);
    ASSERT_EQ(view->GetItemCount(), 6);
    EXPECT_EQ(view->GetColumn(3)->GetName(), "cxGrid1DBTableView1" + fields[0]);
    EXPECT_EQ(view->GetColumn(4)->GetName(), "cxGrid1DBTableView1" + fields[1] + "1");
    EXPECT_EQ(view->GetColumn(3)->GetCaption(), fields[0]);
    // On SQLite the field keeps the case written in the select list.
    if (GetParam() == Engine::Sqlite) {
        EXPECT_EQ(view->GetColumn(3)->GetName(), "cxGrid1DBTableView1Issue");
    }

    // Record 3492 is the last of 3493; columns 0 and 3 are both bound to Issue, so they show the
    // same value there.
    ASSERT_EQ(data->GetRecordCount(), 3493);
    EXPECT_EQ(Text(data, 0, 3), "2003001");
    EXPECT_EQ(Text(data, 3492, 0), Text(data, 3492, 3));

    // Deleting all items also resets the next column ID to 0.
    data->DeleteAllItems();
    EXPECT_EQ(view->GetItemCount(), 0);
    EXPECT_EQ(view->GetNextID(), 0);
}

// With editors registered by field type, a column without properties of its own gets its field's
// editor: a mask editor for Issue and a date editor for EndTime.
TEST_P(DBViewsTest, AColumnWithoutAnEditorOfItsOwnTakesItsFieldsDefaultEditor) {
    RegisterDefaultEditorsByFieldType();
    auto* view = NewView<TcxGridDBTableView>("cxGrid1DBTableView1");
    TcxGridDBDataController* data = view->GetDataController();
    data->SetDataSource(OpenDraws("select Issue, EndTime from LotteryIssue where LotteryID=3508 order by Issue"));
    data->CreateAllItems(false);
    ASSERT_EQ(view->GetItemCount(), 2);
    EXPECT_NE(dynamic_cast<TcxMaskEditProperties*>(view->GetColumn(0)->GetPropertiesValue()), nullptr);
    EXPECT_NE(dynamic_cast<TcxDateEditProperties*>(view->GetColumn(1)->GetPropertiesValue()), nullptr);
    // An editor kind of its own wins over the field's.
    view->GetColumn(1)->SetPropertiesClass(TcxMaskEditProperties::StaticClass());
    EXPECT_NE(dynamic_cast<TcxMaskEditProperties*>(view->GetColumn(1)->GetPropertiesValue()), nullptr);
    delete view;
    UnregisterDefaultEditorsByFieldType();
}

TEST_P(DBViewsTest, ColumnsBindByNameShareValuesAndRebindAlone) {
    auto* view = NewView<TcxGridDBTableView>("cxGrid1DBTableView1");
    TcxGridDBDataController* data = view->GetDataController();
    // All three columns are bound by name before any dataset is linked; binding to fields happens
    // once the data source is set.
    TcxGridDBColumn* issue = view->CreateColumn();
    TcxGridDBColumn* again = view->CreateColumn();
    TcxGridDBColumn* missing = view->CreateColumn();
    issue->GetDataBinding()->SetFieldName("Issue");
    again->GetDataBinding()->SetFieldName("issue");
    missing->GetDataBinding()->SetFieldName("NoSuchField");
    data->SetDataSource(OpenDraws("select Issue, ResultA1 from LotteryIssue where LotteryID=3508 order by Issue"));
    ASSERT_EQ(data->GetRecordCount(), 3493);
    // Names match fields regardless of case: "Issue" and "issue" show the same value for record
    // 10.
    EXPECT_EQ(Text(data, 10, 0), Text(data, 10, 1));
    EXPECT_NE(issue->GetDataBinding()->GetField(), nullptr);

    // A name that matches no field: its own name as caption, 64 wide, empty cells.
    EXPECT_EQ(missing->GetDataBinding()->GetField(), nullptr);
    EXPECT_EQ(missing->GetCaption(), "NoSuchField");
    EXPECT_EQ(missing->GetWidth(), 64);
    EXPECT_EQ(Text(data, 10, 2), "");
    // A column with no field name at all is editable as far as the field is concerned.
    EXPECT_FALSE(missing->GetDataBinding()->GetDefaultValuesProviderObject()->CanModifyValue());
    EXPECT_TRUE(view->CreateColumn()->GetDataBinding()->GetDefaultValuesProviderObject()->CanModifyValue());

    // A bound column is as wide as its field's display width in digits, plus 4.
    TField* field = issue->GetDataBinding()->GetField();
    EXPECT_GT(issue->GetWidth(), field->GetDisplayWidth());
    // For example, with display width 7 a width of 60 passes, since 60 - 4 = 56 = 7 * 8.
    EXPECT_EQ((issue->GetWidth() - 4) % field->GetDisplayWidth(), 0);

    // Rebinding one column leaves the other column that shared the field bound to Issue, whose
    // values are 7 characters long.
    again->GetDataBinding()->SetFieldName("ResultA1");
    EXPECT_EQ(issue->GetDataBinding()->GetFieldName(), "Issue");
    EXPECT_EQ(Text(data, 10, 0).size(), 7u);
    EXPECT_NE(Text(data, 10, 1), Text(data, 10, 0));
    // Item 7 is out of range for three columns, and asking its field name throws.
    EXPECT_THROW(data->GetItemFieldName(7), std::exception);
}

TEST_P(DBViewsTest, ATrendFormShowsItsBandedColumnsInBandOrder) {
    // The position view's draw query, as the trend windows bind it.
    TData dataModule(nullptr);
    // On PostgreSQL the data module's connection is closed and pointed at the test server before
    // the view is refreshed.
    if (GetParam() == Engine::Postgres) {
        dataModule.datacon->Close();
        dataModule.datacon->SetConnectionString(PostgresServer::ConnectionString());
    }
    ASSERT_TRUE(dataModule.RefreshView(TTrendView::gw, "2003001", "2026096"));
    auto* view = NewView<TcxGridDBBandedTableView>("cxGrid1DBBandedTableView1");
    TcxGridDBDataController* data = view->GetDataController();
    // Fifteen bands are made before the columns, so columns can be placed into them by index.
    for (int i = 0; i < 15; ++i) view->GetBands()->Add()->SetCaption("B" + std::to_string(i));
    data->SetDataSource(dataModule.ViewSource(TTrendView::gw));
    data->CreateAllItems(false);
    ASSERT_GE(view->GetItemCount(), 63);

    // 61 columns in row 0 of the bands, four to a band; bgxt and bgbt in none, and so are the others.
    int placed = 0;
    int inFirstBand = 0;
    std::vector<std::string> expected;
    for (int i = 0; i < view->GetItemCount(); ++i) {
        TcxGridDBBandedColumn* column = view->GetColumn(i);
        const std::string name = Lower(column->GetDataBinding()->GetFieldName());
        // Four named fields and every column after the 61st placed are taken out of the bands and
        // hidden.
        if (name == "bgxt" || name == "bgbt" || name == "lotteryid" || placed == 61) {
            column->GetPosition()->SetBandIndex(-1);
            column->SetVisible(false);
            continue;
        }
        // The band is the placed count divided by 4, capped at 14: placed 0 to 3 go to band 0, and
        // placed 60 gives 15, capped to 14, so the last band holds five columns.
        column->GetPosition()->SetBandIndex(std::min(placed / 4, 14));
        column->GetPosition()->SetRowIndex(0);
        ++placed;
        // EndTime and ResultA1 keep their band places but are hidden below, so they are left out
        // of the expected order; inFirstBand counts the columns of band 0 that stay visible.
        if (name == "endtime" || name == "resulta1") continue;
        expected.push_back(name);
        if (placed <= 4) ++inFirstBand;
    }
    ASSERT_EQ(placed, 61);
    for (const char* hidden : {"endtime", "resulta1"})
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (Lower(view->GetColumn(i)->GetDataBinding()->GetFieldName()) == hidden) view->GetColumn(i)->SetVisible(false);

    EXPECT_EQ(view->GetBands()->GetRootItemCount(), 15);
    ASSERT_EQ(view->GetVisibleItemCount(), static_cast<int>(expected.size()));
    // Visible items must follow band order, which here is the order in which columns were placed.
    for (int i = 0; i < view->GetVisibleItemCount(); ++i)
        EXPECT_EQ(Lower(static_cast<TcxGridDBBandedColumn*>(view->GetVisibleItem(i))->GetDataBinding()->GetFieldName()),
                  expected[static_cast<size_t>(i)]);
    EXPECT_EQ(data->GetRecordCount(), 3493);

    // Hiding band 0 hides Issue, the first column.
    TcxGridDBBandedColumn* issue = static_cast<TcxGridDBBandedColumn*>(view->GetVisibleItem(0));
    EXPECT_EQ(Lower(issue->GetDataBinding()->GetFieldName()), "issue");
    view->GetBands()->GetItem(0)->SetVisible(false);
    EXPECT_FALSE(issue->GetActuallyVisible());
    // Hiding band 0 takes away exactly the visible columns it held.
    EXPECT_EQ(view->GetVisibleItemCount(), static_cast<int>(expected.size()) - inFirstBand);
}

TEST_P(DBViewsTest, SummaryItemsLinkColumnsAndKeepTheirStoredNames) {
    auto* view = NewView<TcxGridDBBandedTableView>("cxGrid1DBBandedTableView1");
    TcxGridDBDataController* data = view->GetDataController();
    data->SetDataSource(OpenDraws("select Issue, ResultA1 from LotteryIssue where LotteryID=3508 order by Issue"));
    data->CreateAllItems(false);
    ASSERT_EQ(view->GetItemCount(), 2);
    // Adds a footer count item linked to column 0; the collection creates it, so its kind is
    // checked below.
    TcxDataSummaryItem* added = data->GetSummary().FooterSummaryItems().AddLinked(view->GetColumn(0), spFooter, "", skCount);
    auto* item = dynamic_cast<TcxGridDBTableSummaryItem*>(added);
    ASSERT_NE(item, nullptr) << "the view's summary items are of the dataset-bound kind";
    EXPECT_TRUE(item->GetVisibleForCustomization());
    EXPECT_EQ(item->GetColumn(), view->GetColumn(0));
    // A count over column 0 equals the number of records.
    EXPECT_EQ(VarToStr(data->GetSummary().FooterValue(0)), std::to_string(data->GetRecordCount()));

    TStringList properties;
    item->GetStoredProperties(&properties);
    // The item stores one property, Column, and no object name of its own.
    ASSERT_EQ(properties.GetCount(), 1);
    EXPECT_EQ(properties.Get(0), "Column");
    EXPECT_EQ(item->GetStoredObjectName(), "");
    Variant stored;
    item->GetStoredPropertyValue("Column", stored);
    // The link is stored as the linked column's stored object name.
    EXPECT_EQ(VarToStr(stored), view->GetColumn(0)->GetStoredObjectName());

    // Restoring names a column by its stored name; an unknown name or a value that is no text unlinks.
    item->SetStoredPropertyValue("Column", Variant(view->GetColumn(1)->GetStoredObjectName()));
    EXPECT_EQ(item->GetColumn(), view->GetColumn(1));
    item->SetStoredPropertyValue("Column", Variant(std::string("NoSuchColumn")));
    EXPECT_EQ(item->GetColumn(), nullptr);
    item->GetStoredPropertyValue("Column", stored);
    EXPECT_EQ(VarToStr(stored), "");

    item->SetDisplayText("count");
    item->SetVisibleForCustomization(false);
    // Assign copies the display text and the customization visibility onto a new item from the
    // same collection.
    TcxDataSummaryItem* copy = data->GetSummary().FooterSummaryItems().NewItem();
    copy->Assign(item);
    EXPECT_EQ(static_cast<TcxGridDBTableSummaryItem*>(copy)->GetDisplayText(), "count");
    EXPECT_FALSE(static_cast<TcxGridDBTableSummaryItem*>(copy)->GetVisibleForCustomization());
}

ZORVY_ON_BOTH_ENGINES(DBViewsTest);

} // namespace
} // namespace zorvy::test
