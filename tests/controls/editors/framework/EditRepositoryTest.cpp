// The editor-kind registry, repository items shared by editors, and the shared routines.
#include "controls/datacontroller/DataResources.h"
#include "controls/editors/framework/Edit.h"
#include "controls/editors/framework/EditRepository.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

namespace zorvy::test {
namespace {

// Two properties kinds that differ only in their class, so the registry and repository checks can
// tell them apart by identity alone.
class TKindAProperties : public TcxCustomEditProperties {
    ZORVY_CLASS(TKindAProperties, TcxCustomEditProperties)
  public:
    using TcxCustomEditProperties::TcxCustomEditProperties;
};
class TKindBProperties : public TcxCustomEditProperties {
    ZORVY_CLASS(TKindBProperties, TcxCustomEditProperties)
  public:
    using TcxCustomEditProperties::TcxCustomEditProperties;
};
// A repository item whose properties are of kind A, so an editor of kind A accepts it; its class
// name ending in TextItem feeds the base-name check.
class TcxEditRepositoryTextItem : public TcxEditRepositoryItem {
    ZORVY_CLASS(TcxEditRepositoryTextItem, TcxEditRepositoryItem)
  public:
    explicit TcxEditRepositoryTextItem(TComponent* owner) : TcxEditRepositoryItem(owner, TKindAProperties::StaticClass()) {}
};

using EditRepositoryTest = EditorsTest;

// Kind B, then kind A, then kind B again go in; the expected order puts "ButtonEdit" before
// "TextEdit", the text before the bar, although kind A was added second.
TEST_F(EditRepositoryTest, TheRegistryListsKindsByNameOnce) {
    TcxRegisteredClasses* registry = GetEditPropertiesRegistry();
    registry->AddClass(TKindBProperties::StaticClass(), "TextEdit|Represents a single line text editor");
    registry->AddClass(TKindAProperties::StaticClass(), "ButtonEdit|Represents an edit control with embedded buttons");
    // The second registration of kind B under another description adds no entry, so the count
    // stays at 2.
    registry->AddClass(TKindBProperties::StaticClass(), "TextEdit|again");
    ASSERT_EQ(registry->ClassCount(), 2);
    EXPECT_EQ(registry->GetDisplayName(0), "ButtonEdit");
    EXPECT_EQ(registry->GetDisplayName(1), "TextEdit");
    // Lookup by class name returns the class itself, whatever display name it was registered
    // under.
    EXPECT_EQ(registry->FindClassByName("TKindBProperties"), TKindBProperties::StaticClass());
}

// The expected base name is the repository's name followed by the item class name without its
// "TcxEditRepository" prefix: "Repos1" + "TextItem", and "Repos1" + "Item" for the plain class.
TEST_F(EditRepositoryTest, ItemsAreNamedAfterTheirRepository) {
    TcxEditRepository repository(nullptr);
    repository.SetName("Repos1");
    TcxEditRepositoryItem* item = repository.CreateItem(TcxEditRepositoryTextItem::StaticClass());
    EXPECT_EQ(item->GetBaseName(), "Repos1TextItem");
    repository.AddItem(item);
    EXPECT_EQ(repository.Count(), 1);
    TcxEditRepositoryItem* plain = repository.CreateItem(TcxEditRepositoryItem::StaticClass());
    EXPECT_EQ(plain->GetBaseName(), "Repos1Item");
}

// An editor of kind A takes an item whose properties are of kind A and refuses one of kind B with
// EcxEditError; the refused call leaves the earlier item attached.
TEST_F(EditRepositoryTest, EditorsFollowTheirItemUntilItGoes) {
    TForm* form = NewForm();
    auto* edit = new TcxCustomEdit(form, false, TKindAProperties::StaticClass());
    edit->SetParent(form);
    TcxEditRepository repository(nullptr);
    auto* good = static_cast<TcxEditRepositoryTextItem*>(repository.CreateItem(TcxEditRepositoryTextItem::StaticClass()));
    // This item has no owner and is outside the repository, so the test deletes it itself at the
    // end.
    auto* wrong = new TcxEditRepositoryItem(nullptr, TKindBProperties::StaticClass());
    edit->SetRepositoryItem(good);
    try {
        edit->SetRepositoryItem(wrong);
        FAIL() << "a foreign item was accepted";
    } catch (const EcxEditError& e) {
        EXPECT_STREQ(e.what(), "The repository item is not acceptable");
    }
    EXPECT_EQ(edit->GetRepositoryItem(), good);
    EXPECT_EQ(edit->GetEffectiveProperties(), good->GetProperties());

    // The shared settings decide; their events fire after the editor's own.
    std::vector<std::string> log;
    edit->GetProperties()->OnChange = [&](TObject*) { log.push_back("own"); };
    good->GetProperties()->OnChange = [&](TObject*) { log.push_back("item"); };
    // The editor's own OnChange runs first, then the item's, as the log order shows.
    edit->NotifyChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"own", "item"}));
    // Read-only set on the item's settings makes the editor read-only, because the item's
    // properties are the effective ones.
    good->GetProperties()->SetReadOnly(true);
    EXPECT_TRUE(edit->IsReadOnlyNow());

    // Deleting the item detaches it from the editor, which falls back to its own properties; those
    // are not read-only.
    delete good;
    EXPECT_EQ(edit->GetRepositoryItem(), nullptr);
    EXPECT_EQ(edit->GetEffectiveProperties(), edit->GetProperties());
    EXPECT_FALSE(edit->IsReadOnlyNow());
    delete wrong;
}

TEST_F(EditRepositoryTest, TheFrameworkRoutesTheDataUnitsTextsThroughReplacements) {
    // A replacement registered for a data resource id is returned in place of the built-in text
    // until the replacements are cleared.
    RegisterResourceStringReplacement(cxSDataItemIndexError, "列索引越界");
    EXPECT_EQ(GetDataResourceText(cxSDataItemIndexError), "列索引越界");
    ClearResourceStringReplacements();
    EXPECT_EQ(GetDataResourceText(cxSDataItemIndexError), "ItemIndex out of range");
}

TEST(EditRoutines, SmallHelpers) {
    // NUL, tab, LF, FF, CR and space count as blank; vertical tab (11) and a CJK letter do not.
    for (char32_t c : {U'\0', U'\t', U'\n', U'\f', U'\r', U' '}) EXPECT_TRUE(IsBlankChar(c)) << int(c);
    EXPECT_FALSE(IsBlankChar(11));
    EXPECT_FALSE(IsBlankChar(U'中'));
    EXPECT_EQ(MouseButtonCodeShiftBit(2), ssRight);
    TSize s{3, 9};
    // Each dimension grows separately to at least the given one: width 3 becomes 5, height 9 stays
    // because 4 is smaller.
    EnlargeSizeTo(s, {5, 4});
    EXPECT_EQ(s, (TSize{5, 9}));
}

} // namespace
} // namespace zorvy::test
