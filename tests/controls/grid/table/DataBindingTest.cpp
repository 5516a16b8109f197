// The grid data controller's "Data" property, the item bindings' value types and default values,
// and the data controller's questions that the view answers.
#include "controls/datacontroller/FilterOperators.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

#include <map>
#include "tests/controls/grid/table/TableFixture.h"

namespace zorvy::test {
namespace {

// Two items: "Ball" at index 0 and "Colour" at index 1.
class DataBinding : public TableTest {
  protected:
    DataBinding() {
        view->AddTestItem("Ball");
        view->AddTestItem("Colour");
    }
    // The table's data controller seen as the grid's own class, which holds the stream and loading
    // methods.
    TcxGridDataController* Grid() const { return static_cast<TcxGridDataController*>(Data()); }
};

TEST_F(DataBinding, DataRoundTripsThroughItsStream) {
    Fill({{"1", "red"}, {"2", "blue"}});
    TMemoryStream stream;
    // Fill({}) then empties the records, so whatever comes back can only come from the stream.
    Grid()->WriteData(stream);
    Fill({});
    stream.SetPosition(0);
    // ReadData only holds the bytes; the records are made in Loaded, which then drops the held
    // data.
    Grid()->ReadData(stream);
    EXPECT_TRUE(Grid()->HasLoadedData());
    EXPECT_EQ(Data()->GetRecordCount(), 0) << "records load only in Loaded";
    Grid()->Loaded();
    EXPECT_FALSE(Grid()->HasLoadedData());
    ASSERT_EQ(Data()->GetRecordCount(), 2);
    // Record 1 is the second row and item 1 its "Colour" value.
    EXPECT_EQ(Data()->GetValue(1, 1).AsString(), "blue");
}

TEST_F(DataBinding, ADataSizeBeyondTheStreamIsRefused) {
    // Each size is negative or larger than the four bytes that follow it, so ReadData throws and
    // holds nothing.
    for (int32_t size : {-1, 1000, 0x7FFFFFFF}) {
        TMemoryStream stream;
        stream.WriteInt32(size);
        stream.WriteInt32(0);
        stream.SetPosition(0);
        EXPECT_THROW(Grid()->ReadData(stream), Exception) << size;
        EXPECT_FALSE(Grid()->HasLoadedData());
    }
}

TEST_F(DataBinding, ADamagedDataStreamFailsInLoadedAndIsFreed) {
    TMemoryStream stream;
    // A size of 3 with 3 bytes fits the stream, so ReadData accepts it; the bytes are no valid
    // data, so the failure only shows in Loaded.
    stream.WriteInt32(3);
    stream.WriteBuffer("abc", 3);
    stream.SetPosition(0);
    Grid()->ReadData(stream);
    EXPECT_THROW(Grid()->Loaded(), Exception);
    // Even after Loaded fails, the held data is released.
    EXPECT_FALSE(Grid()->HasLoadedData());
}

TEST_F(DataBinding, ValueTypesByName) {
    // Initialize and Finalize bracket the lookup of value types by name.
    InitializeValueTypes();
    TcxGridItemDataBinding* binding = view->GetItem(0)->GetDataBinding();
    EXPECT_EQ(binding->GetValueType(), "String");
    // The default "String" type is not stored, "Integer" is, and an unknown name leaves the type
    // empty.
    EXPECT_FALSE(binding->ShouldStoreValueType());
    binding->SetValueType("Integer");
    EXPECT_EQ(binding->GetValueType(), "Integer");
    EXPECT_TRUE(binding->ShouldStoreValueType());
    binding->SetValueType("NoSuchType");
    EXPECT_EQ(binding->GetValueType(), "");
    FinalizeValueTypes();
}

TEST_F(DataBinding, DisplayFormatComesFromStoredTextsOrTheItem) {
    TcxCustomGridTableItem* item = view->GetItem(0);
    TcxGridItemDataBinding* binding = item->GetDataBinding();
    ASSERT_NE(binding->GetDefaultValuesProvider(), nullptr);
    EXPECT_FALSE(binding->GetDefaultValuesProvider()->HasDisplayFormat(false));
    item->OnGetDataText = [](TcxCustomGridTableItem*, int, std::string& text) { text += "!"; };
    // Assigning OnGetDataText is enough for the provider to report a display format; the shown
    // text of "1" then becomes "1!".
    EXPECT_TRUE(binding->GetDefaultValuesProvider()->HasDisplayFormat(false));
    Fill({{"1", "red"}});
    EXPECT_EQ(Grid()->GetItemDisplayText(0, 0), "1!");
    EXPECT_TRUE(item->GetSortByDisplayText(false)) << "an item that changes its texts sorts by them";
}

TEST_F(DataBinding, TheDataControllerAsksTheView) {
    EXPECT_EQ(Grid()->GetItemID(view->GetItem(1)), 1);
    // The controller itself is not one of the view's items, so it has no ID (-1).
    EXPECT_EQ(Grid()->GetItemID(Grid()), -1);
    view->GetItem(1)->SetAlternateCaption("C");
    EXPECT_EQ(Grid()->GetItemFilterName(view->GetItem(1)), "C");
    EXPECT_EQ(Grid()->GetItemDataBindingClass(), TcxGridItemDataBinding::StaticClass());
    EXPECT_EQ(GetClass("TcxGridItemDataBinding"), TcxGridItemDataBinding::StaticClass()) << "registered at start-up";
    int asked = -1;
    // The handler records which record was asked about and refuses it, so CanSelectRow returns
    // false for row 0.
    view->OnCanSelectRecord = [&](TcxCustomGridTableView*, TcxCustomGridRecord* record, bool& allow) {
        asked = record ? record->GetIndex() : -2;
        allow = false;
    };
    Fill({{"1", "red"}});
    EXPECT_FALSE(Grid()->CanSelectRow(0));
    EXPECT_EQ(asked, 0);
}

TEST_F(DataBinding, FilteredItems) {
    TcxCustomGridTableItem* item = view->GetItem(0);
    // Adding a criterion on the item marks it filtered, setting true again changes nothing, and
    // setting false removes its criterion, leaving the filter empty.
    Data()->GetFilter().AddItem(nullptr, item, ocEqual, Variant(std::string("1")), "1");
    EXPECT_TRUE(item->GetFiltered());
    item->SetFiltered(true);
    EXPECT_TRUE(item->GetFiltered());
    item->SetFiltered(false);
    EXPECT_FALSE(item->GetFiltered());
    EXPECT_TRUE(Data()->GetFilter().IsEmpty());
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

TEST_F(DataBinding, FilteringIgnoresTheTimeOfDateItemsWhenAsked) {
    TcxCustomGridTableItem* item = view->GetItem(0);
    Data()->ChangeValueTypeClass(0, &cxDateTimeValueType);
    Data()->SetRecordCount(1);
    const TDateTime evening = 46000.75; // 18:00
    Data()->SetValue(0, 0, VarFromDateTime(evening));
    TcxCustomDataField* field = Data()->GetItemField(0);
    // Before the option is set, the filter value keeps its time of 18:00.
    EXPECT_DOUBLE_EQ(Grid()->GetFilterDataValue(0, field).AsDateTime(), evening) << "off: the value as it is";
    view->GetDateTimeHandling()->SetIgnoreTimeForFiltering(true);
    ASSERT_TRUE(item->GetIgnoreTimeForFiltering());
    // With the view's option on, the value becomes the date alone, 46000.75 down to 46000.0.
    EXPECT_DOUBLE_EQ(Grid()->GetFilterDataValue(0, field).AsDateTime(), 46000.0);
    // The item's own option takes precedence over the view's, so turning it off brings the time
    // back.
    item->GetOptions()->SetIgnoreTimeForFiltering(false);
    EXPECT_DOUBLE_EQ(Grid()->GetFilterDataValue(0, field).AsDateTime(), evening) << "the item's own option";
    // A null value gives a null range.
    EXPECT_EQ(view->GetViewData()->GetDateRangeValue(item, Variant::Null(), dthkFiltering).IsNull(), true);
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

// Records the extra properties an object defines and whether each would be written.
class TRecordingFiler : public TFiler {
  public:
    explicit TRecordingFiler(TStream& stream) : TFiler(stream) {}
    void DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc&, bool hasData) override {
        // Only the last hasData seen for each name is kept.
        Defined[name] = hasData;
    }
    void DefineBinaryProperty(const std::string& name, const TStreamProc& read, const TStreamProc& write,
                              bool hasData) override {
        Defined[name] = hasData;
        // The read and write procedures are kept so the test can run the Data property's streaming
        // by itself.
        Read = read;
        Write = write;
    }
    std::map<std::string, bool> Defined;
    TStreamProc Read, Write;
};

TEST_F(DataBinding, TheDataPropertyIsWrittenOnlyWithRecords) {
    TMemoryStream unused;
    TRecordingFiler empty(unused);
    Grid()->DefineProperties(&empty);
    ASSERT_TRUE(empty.Defined.count("Data"));
    // With no records, Data is defined but marked as having nothing to write.
    EXPECT_FALSE(empty.Defined["Data"]);

    Fill({{"7", "green"}});
    TRecordingFiler filer(unused);
    Grid()->DefineProperties(&filer);
    EXPECT_TRUE(filer.Defined["Data"]);
    TMemoryStream stream;
    // The recorded procedures write and read the data without a form; Loaded then turns the read
    // bytes into records.
    filer.Write(stream);
    Fill({});
    stream.SetPosition(0);
    filer.Read(stream);
    Grid()->Loaded();
    EXPECT_EQ(Data()->GetValue(0, 1).AsString(), "green");
}

TEST_F(DataBinding, AnEmptyAssignedCaptionIsMarkedForTheForm) {
    TcxCustomGridTableItem* item = view->GetItem(0);
    TMemoryStream unused;
    TRecordingFiler filer(unused);
    item->DefineProperties(&filer);
    // A caption with text needs no IsCaptionAssigned mark, and Hidden is never written; an empty
    // assigned caption needs the mark.
    EXPECT_FALSE(filer.Defined["IsCaptionAssigned"]) << "an assigned caption with text needs no mark";
    EXPECT_FALSE(filer.Defined["Hidden"]) << "read only";
    item->SetCaption("");
    TRecordingFiler again(unused);
    item->DefineProperties(&again);
    EXPECT_TRUE(again.Defined["IsCaptionAssigned"]);
}

} // namespace
} // namespace zorvy::test
