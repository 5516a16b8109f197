// Editing through the controller: the edit state and operations, immediate posting, a post that
// a handler refuses or that destroys the controller, and where the focus goes after a cancel.
#include "controls/datacontroller/DataController.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Items Number (Integer) and Name (String).
struct Controller {
    // Adds one item per value type, Integer first, so item 0 is the number and item 1 the name.
    Controller() : dc(std::make_unique<TcxDataController>(nullptr)) {
        for (auto* type : {&cxIntegerValueType, &cxStringValueType}) {
            items.push_back(std::make_unique<TObject>());
            dc->AddItem(items.back().get())->ChangeValueType(type);
        }
        // Gives the three records the numbers 1, 2 and 3 and leaves their names unset; several
        // tests read these numbers back after a cancel.
        for (int i = 0; i < 3; ++i)
            dc->SetValue(dc->AppendRecord(), 0, i + 1);
    }
    // Declared before dc, so members are destroyed in reverse order and the controller goes while
    // the items it was given still exist.
    std::vector<std::unique_ptr<TObject>> items;
    std::unique_ptr<TcxDataController> dc;
};

} // namespace

TEST(DataControllerEditing, EditStateFollowsInsertValuesAndPostedEditorData) {
    Controller c;
    TcxDataController& dc = *c.dc;
    EXPECT_EQ(dc.GetEditState(), 0u);
    EXPECT_EQ(dc.GetEditOperations(), 31u) << "append, delete, edit, insert and show editor";
    dc.ChangeFocusedRowIndex(1);
    // Inserting at focused row 1 puts the new record at index 1, which is why GetValue(1, 0) reads
    // 7 and the count is 4 after the post.
    dc.Insert();
    EXPECT_EQ(dc.GetEditState(), 1u);
    ASSERT_TRUE(dc.SetEditValue(0, 7, 0));
    EXPECT_EQ(dc.GetEditState(), 13u) << "inserting, changing and modified";
    // Going by the messages, 13 is 1 (inserting) + 4 (changing) + 8 (modified); PostEditingData
    // clears only the 4, leaving 9, and Post then clears the rest.
    dc.PostEditingData();
    EXPECT_EQ(dc.GetEditState(), 9u) << "inserting and modified";
    dc.Post();
    EXPECT_EQ(dc.GetEditState(), 0u);
    EXPECT_EQ(dc.GetRecordCount(), 4);
    EXPECT_EQ(dc.GetValue(1, 0).AsInteger(), 7);

    dc.Edit();
    // Edit on an existing record gives 2, with no inserting bit.
    EXPECT_EQ(dc.GetEditState(), 2u);
    dc.Cancel();
    // With two items, index 5 is out of range, so SetEditValue throws rather than returning false.
    EXPECT_THROW(dc.SetEditValue(5, 1, 0), EcxInvalidDataControllerOperation);
}

TEST(DataControllerEditing, ImmediatePostAndARefusedPostKeepsTheEdit) {
    Controller c;
    TcxDataController& dc = *c.dc;
    dc.ChangeFocusedRowIndex(0);
    // With dcoImmediatePost the same SetEditValue call that starts the edit also posts it.
    dc.SetOptions(dc.GetOptions() | dcoImmediatePost);
    ASSERT_TRUE(dc.SetEditValue(1, "now", 0));
    EXPECT_FALSE(dc.IsEditing()) << "posted at once";
    EXPECT_EQ(VarToStr(dc.GetValue(0, 1)), "now");

    dc.SetOptions(dc.GetOptions() & ~dcoImmediatePost);
    // A handler that throws is how a post gets refused; Post lets the exception through to the
    // caller.
    dc.OnBeforePost = [](TcxCustomDataController*) { throw Exception("refused"); };
    dc.SetEditValue(0, 99, 0);
    EXPECT_THROW(dc.Post(), Exception);
    EXPECT_TRUE(dc.IsEditing()) << "a refused post keeps the record in edit";
    EXPECT_EQ(dc.GetEditValue(0).AsInteger(), 99) << "with the user's value";
    dc.OnBeforePost = nullptr;
    // Cancel brings back the stored 1, so the refused 99 never reached the record.
    dc.Cancel();
    EXPECT_EQ(dc.GetValue(0, 0).AsInteger(), 1);
}

TEST(DataControllerEditing, APostWhoseHandlerDestroysTheControllerReturnsQuietly) {
    Controller c;
    c.dc->ChangeFocusedRowIndex(0);
    c.dc->SetEditValue(0, 5, 0);
    c.dc->OnAfterPost = [&](TcxCustomDataController*) { c.dc.reset(); };
    // Taken before the post because the handler empties c.dc; Post is expected to return without
    // touching the object once OnAfterPost has run.
    TcxDataController* raw = c.dc.get();
    raw->Post(); // the sanitizer reports any use of the destroyed controller
    EXPECT_EQ(c.dc, nullptr);
}

TEST(DataControllerEditing, CancellingAnAppendFocusesTheNewLastRow) {
    Controller c;
    TcxDataController& dc = *c.dc;
    dc.ChangeFocusedRowIndex(2);
    // Append adds the new record at the end and focuses its row, 3, whatever row had the focus.
    dc.Append();
    ASSERT_EQ(dc.GetFocusedRowIndex(), 3);
    dc.SetEditValue(0, 4, 0);
    int cancels = 0;
    dc.OnBeforeCancel = [&](TcxCustomDataController* sender) {
        ++cancels;
        sender->Cancel(); // a nested cancel is ignored
    };
    // Cancel removes the appended record, so the count is 3 again and the focus moves to the row
    // that is now last, 2.
    dc.Cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(dc.GetRecordCount(), 3);
    EXPECT_EQ(dc.GetFocusedRowIndex(), 2);
}

TEST(DataControllerEditing, EventsComeInTheirOrder) {
    Controller c;
    TcxDataController& dc = *c.dc;
    std::vector<std::string> events;
    // Each logger copies the name pointer, which points at a string literal, and holds events by
    // reference.
    auto log = [&](const char* name) {
        return [&events, name](TcxCustomDataController*) { events.push_back(name); };
    };
    dc.OnBeforeInsert = log("before insert");
    dc.OnAfterInsert = log("after insert");
    dc.OnBeforePost = log("before post");
    dc.OnAfterPost = log("after post");
    dc.OnBeforeCancel = log("before cancel");
    dc.OnAfterCancel = log("after cancel");
    dc.OnNewRecord = [&](TcxCustomDataController*, int record) {
        events.push_back("new record " + std::to_string(record));
    };
    using Events = std::vector<std::string>;

    dc.ChangeFocusedRowIndex(0);
    dc.Append();
    dc.SetEditValue(0, 10, 0);
    dc.Post();
    // OnNewRecord gets the new record's index; the Append from row 0 still adds record 3 at the
    // end.
    EXPECT_EQ(events, (Events{"before insert", "new record 3", "after insert", "before post", "after post"}));
    EXPECT_EQ(dc.GetValue(3, 0).AsInteger(), 10);

    events.clear();
    dc.ChangeFocusedRowIndex(1);
    dc.Insert();
    // Nothing was set on the inserted record, so Post goes through the cancel events and the
    // record is removed.
    dc.Post();
    EXPECT_EQ(events, (Events{"before insert", "new record 1", "after insert", "before cancel", "after cancel"}))
        << "an insert nobody changed is cancelled, not posted";
    EXPECT_EQ(dc.GetRecordCount(), 4);

    events.clear();
    dc.Edit();
    dc.SetEditValue(0, 20, 0);
    dc.Cancel();
    EXPECT_EQ(events, (Events{"before cancel", "after cancel"}));
    // Record 1 is the original second record again after the cancelled insert, so the cancelled
    // edit restores its number, 2.
    EXPECT_EQ(dc.GetValue(1, 0).AsInteger(), 2) << "the value from before the edit";
}
