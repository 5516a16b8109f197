/*
 * Tests how records get into the controller: a provider that adds one record per LoadRecords call
 * inside the load and update brackets, a custom record source that holds the values itself in
 * provider mode, free notifications reaching the data fields, and the rebinding walk of
 * UpdateFields. The doubles log or collect what the controller calls on them, so each test can
 * compare calls and their order. CursorProvider feeds each new record from Rows at Current through
 * a fresh reader. NumberSource keeps its values in a std::list, whose element addresses serve as
 * record handles.
 */
#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/DataReaders.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// A provider over rows of numbers with a cursor, logging what the controller asks of it.
class CursorProvider : public TcxCustomDataProvider {
  public:
    using TcxCustomDataProvider::TcxCustomDataProvider;
    // Index into Rows of the value the next reader hands out; a test sets it before each
    // LoadRecords.
    std::vector<int> Rows;
    size_t Current = 0;
    // Tags appended by the hooks below, in call order.
    std::vector<std::string> Log;

    class Reader : public TcxValueDefReader {
      public:
        explicit Reader(int value) : value_(value) {}
        // Every value definition gets the same value, which is enough for a controller with one
        // item.
        void ReadValue(TcxValueDef*, Variant& value) override { value = value_; }

      private:
        int value_;
    };

    // Each hook only appends a tag, so the test can check which bracket and position calls a load
    // makes and in what order.
    void LockNotifications() override { Log.push_back("lock"); }
    void UnlockNotifications() override { Log.push_back("unlock"); }
    void SavePos() override { Log.push_back("save"); }
    void RestorePos() override { Log.push_back("restore"); }
    void SyncSavedPosition(int recordIndex) override { Log.push_back("sync " + std::to_string(recordIndex)); }
    std::unique_ptr<TcxValueDefReader> CreateValueDefReader() override {
        // Rows.at throws std::out_of_range if Current is past the end of Rows.
        return std::make_unique<Reader>(Rows.at(Current));
    }
};

class LoadingController : public TcxDataController {
  public:
    LoadingController() : TcxDataController(nullptr) {
        auto provider = std::make_unique<CursorProvider>(this);
        // Kept before the move, because provider is empty once its ownership goes to
        // ReplaceProvider.
        Provider = provider.get();
        ReplaceProvider(std::move(provider));
        AddItem(&item_)->ChangeValueType(&cxIntegerValueType);
    }
    CursorProvider* Provider;

  private:
    TObject item_;
};

// Rows of one number in a list (stable handles); item 0 is the number.
class NumberSource : public TcxCustomRecordSource {
  public:
    // A std::list keeps element addresses valid across push_back, so the handles already given out
    // still point at their rows.
    std::list<Variant> Rows;
    TcxDataRecordHandle AppendRecord() override {
        // A new row starts Null, which is what LoadRecords in provider mode leaves in the appended
        // record.
        Rows.push_back(Variant::Null());
        return &Rows.back();
    }
    void LoadRecordHandles() override {
        // Stores each row's address in list order, so a record's index matches its position in
        // Rows.
        for (Variant& row : Rows)
            GetProvider()->StoreRecordHandle(&row);
    }
    void GetValue(TcxDataRecordHandle handle, TcxDataItemHandle, Variant& value) override {
        // The item handle is ignored because each row holds a single value.
        value = *static_cast<Variant*>(handle);
    }
    void SetValue(TcxDataRecordHandle handle, TcxDataItemHandle, const Variant& value) override {
        *static_cast<Variant*>(handle) = value;
    }
};

// Reads item 0 of every record in record index order, not row order.
std::vector<int> Values(TcxCustomDataController& controller) {
    std::vector<int> values;
    for (int r = 0; r < controller.GetRecordCount(); ++r)
        values.push_back(controller.GetValue(r, 0).AsInteger());
    return values;
}

} // namespace

TEST(DataControllerLoading, RecordsLoadOneByOneInsideTheBracket) {
    LoadingController controller;
    controller.Provider->Rows = {7, 3, 5};
    int notices = 0;
    controller.OnUpdateControl = [&](TcxUpdateControlInfo& info) {
        if (dynamic_cast<TcxDataChangedInfo*>(&info)) ++notices;
    };
    controller.BeginUpdate();
    controller.BeginLoad();
    // Each LoadRecords call returns the index of the record it added: 0, 1 and 2 for the three
    // rows.
    for (size_t i = 0; i < controller.Provider->Rows.size(); ++i) {
        // Set before the call so the reader made during that call reads Rows[i].
        controller.Provider->Current = i;
        EXPECT_EQ(controller.LoadRecords(), static_cast<int>(i));
    }
    controller.EndLoad();
    controller.EndUpdate();
    EXPECT_EQ(Values(controller), (std::vector<int>{7, 3, 5}));
    // The expected log has one sync per loaded record, with lock and save before them and restore
    // and unlock after them.
    EXPECT_EQ(controller.Provider->Log,
              (std::vector<std::string>{"lock", "save", "sync 0", "sync 1", "sync 2", "restore", "unlock"}));
    EXPECT_EQ(controller.GetRowCount(), 3);
    // BeginUpdate holds the data-changed notice back until EndUpdate, so the three loads give one
    // notice.
    EXPECT_EQ(notices, 1) << "one notice for the whole load";
}

TEST(DataControllerLoading, ProviderModeAppendsToTheSource) {
    TcxDataController controller(nullptr);
    TObject item;
    controller.AddItem(&item)->ChangeValueType(&cxIntegerValueType);
    NumberSource source;
    source.Rows = {Variant(1), Variant(2)};
    // Setting the source loads its two existing rows as records 0 and 1.
    controller.SetCustomDataSource(&source);
    ASSERT_EQ(controller.GetRecordCount(), 2);

    // In provider mode LoadRecords appends a row to the source and returns the new record's index,
    // 2, whose value is Null.
    EXPECT_EQ(controller.LoadRecords(), 2);
    EXPECT_EQ(source.Rows.size(), 3u);
    EXPECT_TRUE(controller.GetValue(2, 0).IsNull());

    TcxValueDefUnboundReader reader;
    // The unbound reader carries 9 for item 0's value definition; appending from it adds record 3
    // holding 9.
    reader.SetValue(controller.GetItemField(0)->ValueDefinition(), 9);
    EXPECT_EQ(controller.AppendRecordFromReader(reader), 3);
    EXPECT_EQ(source.Rows.back().AsInteger(), 9) << "the source holds the reader's value";
    EXPECT_EQ(controller.GetValue(3, 0).AsInteger(), 9);
    EXPECT_EQ(controller.GetRowCount(), 4);
}

TEST(DataControllerLoading, CancelInProviderModeGivesTheSourceItsValuesBack) {
    TcxDataController controller(nullptr);
    TObject item;
    controller.AddItem(&item)->ChangeValueType(&cxIntegerValueType);
    NumberSource source;
    source.Rows = {Variant(1), Variant(2)};
    controller.SetCustomDataSource(&source);
    controller.ChangeFocusedRecordIndex(1);
    controller.Edit();
    // In provider mode the edit value goes to the source at once, so the row already holds 20
    // before any post.
    ASSERT_TRUE(controller.SetEditValue(0, 20, 0));
    EXPECT_EQ(source.Rows.back().AsInteger(), 20);
    // Cancel writes the value from before the edit, 2, back into the source.
    controller.Cancel();
    EXPECT_EQ(source.Rows.back().AsInteger(), 2);
    EXPECT_EQ(controller.GetValue(1, 0).AsInteger(), 2);
}

TEST(DataControllerLoading, FreedComponentsReachTheFields) {
    class Field : public TcxCustomDataField {
      public:
        using TcxCustomDataField::TcxCustomDataField;
        std::vector<TComponent*>* Removed = nullptr;
        void ComponentRemoved(TComponent* component) override { Removed->push_back(component); }
    };
    class Controller : public TcxDataController {
      public:
        Controller() : TcxDataController(nullptr) {}
        std::vector<TComponent*> Removed;
        // Every field that AddItem creates is a Field pointing at this controller's Removed, so
        // notifications reaching the fields are collected here.
        TcxCustomDataField* AddField() override {
            auto* field = new Field(&GetFields());
            field->Removed = &Removed;
            GetFields().Add(field);
            return field;
        }
    };
    Controller controller;
    TObject item;
    controller.AddItem(&item);
    auto* lookup = new TComponent(nullptr);
    // Registers the controller's notifier, so deleting the component notifies it and the notice
    // goes on to the fields.
    lookup->FreeNotification(&controller.GetNotifier());
    delete lookup;
    // Compares only the pointer value; the deleted component is never dereferenced.
    EXPECT_EQ(controller.Removed, (std::vector<TComponent*>{lookup}));
}

TEST(DataControllerStructure, FieldsRebindOnceEachThoughARebindingDestroysOne) {
    class Controller : public TcxDataController {
      public:
        Controller() : TcxDataController(nullptr) {}
        std::vector<TObject*> Updated;
        TObject* Doomed = nullptr;
        void UpdateField(TcxCustomDataField* field) override {
            Updated.push_back(field->GetItem());
            // Rebinding b (field index 1) removes a once; std::exchange clears Doomed so the
            // removal cannot repeat.
            if (Doomed && field->GetIndex() == 1) RemoveItem(std::exchange(Doomed, nullptr));
        }
    };
    Controller controller;
    TObject a, b, c, d;
    for (TObject* item : {&a, &b, &c, &d})
        controller.AddItem(item)->ChangeValueType(&cxIntegerValueType);
    controller.Doomed = &a;
    controller.UpdateFields();
    // a and b are each visited once; after a is removed the walk starts over and visits only c and
    // d, so no field is rebound twice.
    EXPECT_EQ(controller.Updated, (std::vector<TObject*>{&a, &b, &c, &d}))
        << "b rebinds and a goes; the walk starts over and visits only c and d";

    // In provider mode a structure change rebinds the fields and reloads the records, but waits
    // for the outermost unlock and for the last EndUpdateFields.
    NumberSource source;
    source.Rows = {Variant(1)};
    controller.SetCustomDataSource(&source);
    ASSERT_EQ(controller.GetRecordCount(), 1);
    controller.Updated.clear();
    source.Rows.push_back(Variant(2));
    controller.BeginUpdate();
    controller.BeginUpdateFields();
    controller.LayoutChanged(TcxCustomDataController::lcStructure);
    // The structure change made under BeginUpdate does not reload yet, so the new source row is
    // not counted.
    EXPECT_EQ(controller.GetRecordCount(), 1);
    controller.EndUpdate();
    EXPECT_EQ(controller.GetRecordCount(), 2) << "reloaded at the unlock";
    EXPECT_TRUE(controller.Updated.empty()) << "the rebinding waits for EndUpdateFields";
    controller.EndUpdateFields();
    // Four calls: b, c and d, plus the internal field of the record handles.
    EXPECT_EQ(controller.Updated.size(), 4u) << "three items and the internal field of the record handles";
}
