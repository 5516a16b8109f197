/*
 * Tests the component and class runtime: owners that keep, order, find and free their components,
 * the naming rules, insert and remove notices, free-notification links across owners, state flags,
 * weak links, FreeAndNil, Assign, metaclasses with virtual construction and a class registry,
 * ClassCast, and the TList, TObjectList and TBits containers. TWatcher logs each notice as "+Name"
 * or "-Name" and clears its partner pointer on removal, which lets the tests see who was told
 * what. Heap components are mostly freed through their owners, so ownership itself is what leaves
 * nothing behind.
 */
#include "platform/rtl/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorvy;

namespace {

// Records every notice it hears and drops its pointer to a removed partner.
class TWatcher : public TComponent {
    ZORVY_CLASS(TWatcher, TComponent)
  public:
    explicit TWatcher(TComponent* owner) : TComponent(owner) {}
    // Calls the base handler first, then logs the notice; clearing partner on removal keeps it
    // from pointing at a freed component.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        log.push_back((operation == opInsert ? "+" : "-") + component->GetName());
        if (operation == opRemove && component == partner) partner = nullptr;
    }
    std::vector<std::string> log;
    TComponent* partner = nullptr;
};

class TSpecialWatcher : public TWatcher {
    ZORVY_CLASS(TSpecialWatcher, TWatcher)
  public:
    using TWatcher::TWatcher;
};

class TPoint3 : public TPersistent {
    ZORVY_CLASS(TPoint3, TPersistent)
  public:
    int x = 0;
    void Assign(TPersistent* source) override {
        if (auto* p = dynamic_cast<TPoint3*>(source))
            x = p->x;
        else
            TPersistent::Assign(source);
    }
};

TComponent* Named(TComponent* owner, const std::string& name) {
    auto* c = new TComponent(owner);
    c->SetName(name);
    return c;
}

} // namespace

TEST(RtlComponents, OwnerKeepsOrderFindsByNameAndFreesWhatItOwns) {
    auto* owner = new TWatcher(nullptr);
    TComponent* a = Named(owner, "Alpha");
    TComponent* b = Named(owner, "Beta");
    auto* c = new TWatcher(owner);
    c->SetName("Gamma");
    EXPECT_EQ(owner->GetComponentCount(), 3);
    EXPECT_EQ(owner->GetComponent(1), b);
    // Lookup by name ignores case.
    EXPECT_EQ(owner->FindComponent("bETA"), b);
    EXPECT_EQ(owner->FindComponent("Delta"), nullptr);
    EXPECT_EQ(owner->FindComponent(""), nullptr);
    EXPECT_EQ(a->GetOwner(), owner);
    EXPECT_EQ(b->GetComponentIndex(), 1);
    // Moving Beta to index 0 shifts Alpha to index 1.
    b->SetComponentIndex(0);
    EXPECT_EQ(owner->GetComponent(0), b);
    // With three components, index 3 is one past the end.
    EXPECT_THROW(owner->GetComponent(3), EListError);

    // Deleting an owned component takes it off its owner, which tells every sibling.
    delete a;
    EXPECT_EQ(owner->GetComponentCount(), 2);
    EXPECT_EQ(owner->log.back(), "-Alpha");
    // The sibling Gamma hears the removal too, not just the owner.
    EXPECT_EQ(c->log.back(), "-Alpha");
    delete owner; // frees Beta and Gamma; the sanitizer checks nothing leaks
}

TEST(RtlComponents, NamesAreValidatedAndUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    TComponent* a = Named(&owner, "Button1");
    // Names clash regardless of case, so "BUTTON1" is refused beside "Button1".
    EXPECT_THROW(Named(&owner, "BUTTON1"), EComponentError);
    // The refused name leaves the new component unnamed, still owned.
    EXPECT_EQ(owner.GetComponentCount(), 2);
    EXPECT_EQ(owner.GetComponent(1)->GetName(), "");
    try {
        a->SetName("1abc");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "'1abc' is not a valid component name");
    }
    TComponent* b = Named(&owner, "Button2");
    try {
        b->SetName("button1");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named button1 already exists");
    }
    // A rename that only changes case does not clash with the component's own name.
    a->SetName("BUTTON1"); // a case-only rename of itself is fine
    EXPECT_EQ(a->GetName(), "BUTTON1");
    b->SetName("");
    Named(&owner, "");
    Named(&owner, "");
    EXPECT_EQ(owner.GetComponentCount(), 5);
    a->SetTag(-7);
    EXPECT_EQ(a->GetTag(), -7);
}

TEST(RtlComponents, FreeNotificationLinksComponentsOfDifferentOwners) {
    auto* form1 = new TComponent(nullptr);
    auto* form2 = new TComponent(nullptr);
    auto* watcher = new TWatcher(form1);
    TComponent* source = Named(form2, "Source");
    watcher->partner = source;
    // Source and watcher have different owners, so only this link makes the deletion of form2,
    // which frees source, reach the watcher.
    source->FreeNotification(watcher);
    delete form2;
    EXPECT_EQ(watcher->partner, nullptr);
    EXPECT_EQ(watcher->log.back(), "-Source");

    // A removed link no longer notifies.
    TComponent* other = Named(form1, "Other");
    auto* lone = new TComponent(nullptr);
    lone->FreeNotification(watcher);
    lone->RemoveFreeNotification(watcher);
    // Taken after Other was added, so only a notice from lone would change the count.
    size_t heard = watcher->log.size();
    delete lone;
    EXPECT_EQ(watcher->log.size(), heard);
    (void)other;
    // The watcher dies first: the links on the other side are gone, nothing dangles.
    auto* survivor = new TComponent(nullptr);
    survivor->FreeNotification(watcher);
    delete form1;
    // Deleting form1 freed the watcher; deleting survivor afterwards must not reach it, so the
    // watcher's death must have undone the link.
    delete survivor;
}

TEST(RtlComponents, StateFlagsDesigningSpreadsAndLoadedClearsLoading) {
    TComponent owner(nullptr);
    TComponent* child = Named(&owner, "Child");
    owner.SetDesigning(true);
    EXPECT_TRUE(child->HasState(csDesigning));
    TComponent* late = Named(&owner, "Late");
    EXPECT_TRUE(late->HasState(csDesigning));
    child->SetComponentStateFlag(csLoading, true);
    child->Loaded();
    EXPECT_FALSE(child->HasState(csLoading));
    // Destroying marks owned components as well as the owner.
    owner.Destroying();
    EXPECT_TRUE(child->HasState(csDestroying));
}

TEST(RtlComponents, WeakLinkNoticesDestructionInsideAHandler) {
    auto* c = new TComponent(nullptr);
    TWeakLink<TComponent> link(c);
    EXPECT_EQ(link.Get(), c);
    delete c;
    EXPECT_EQ(link.Get(), nullptr);
    EXPECT_FALSE(link);
    TWeakLink<TComponent> empty;
    EXPECT_FALSE(empty.Alive());
}

TEST(RtlComponents, FreeAndNilClearsThePointerBeforeTheDestructorRuns) {
    // The destructor records what its holder's pointer shows at that moment.
    struct TProbe : TComponent {
        TProbe** holder;
        TProbe** seen;
        TProbe(TProbe** holderPointer, TProbe** seenPointer)
            : TComponent(nullptr), holder(holderPointer), seen(seenPointer) {}
        ~TProbe() override { *seen = *holder; }
    };
    TProbe* seen = nullptr;
    TProbe* holder = nullptr;
    holder = new TProbe(&holder, &seen);
    seen = holder;
    FreeAndNil(holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(seen, nullptr);
}

TEST(RtlComponents, AssignCopiesOrRaisesWithBothClassNames) {
    TPoint3 a, b;
    a.x = 5;
    b.Assign(&a);
    EXPECT_EQ(b.x, 5);
    TComponent c(nullptr);
    try {
        b.Assign(&c);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TPoint3");
    }
    EXPECT_THROW(b.Assign(nullptr), EConvertError);
}

TEST(RtlMetaClasses, InheritanceVirtualConstructionAndTheRegistry) {
    const TMetaClass* special = TSpecialWatcher::StaticClass();
    EXPECT_EQ(special->ClassName(), "TSpecialWatcher");
    EXPECT_EQ(special->ClassParent(), TWatcher::StaticClass());
    EXPECT_TRUE(special->InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(special->InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(TWatcher::StaticClass()->InheritsFrom(special));

    TComponent owner(nullptr);
    TComponentClass cls = special;
    // Construction through the metaclass yields the most derived class and hands it the owner.
    TComponent* made = CreateInstance<TComponent>(cls, &owner);
    EXPECT_EQ(made->ClassName(), "TSpecialWatcher");
    EXPECT_TRUE(made->Is<TWatcher>());
    EXPECT_EQ(made->GetOwner(), &owner);

    TPersistent* point = CreateInstance<TPersistent>(TPoint3::StaticClass());
    EXPECT_EQ(point->ClassName(), "TPoint3");
    delete point;

    RegisterClasses({TWatcher::StaticClass(), special});
    // Registering the same class twice is accepted, and lookup by GetClass ignores case.
    RegisterClass(special);
    EXPECT_EQ(GetClass("tspecialwatcher"), special);
    EXPECT_EQ(FindClass("TWatcher"), TWatcher::StaticClass());
    EXPECT_EQ(GetClass("TNothing"), nullptr);
    try {
        FindClass("TNothing");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNothing not found");
    }
    UnRegisterClass(special);
    EXPECT_EQ(GetClass("TSpecialWatcher"), nullptr);
    // Unregisters the rest so later tests find the registry as it was.
    UnRegisterClass(TWatcher::StaticClass());
}

TEST(RtlMetaClasses, ClassCastAnswersAsDynamicCastDoes) {
    // A class that does not declare itself answers by its nearest declared ancestor.
    class TUndeclaredWatcher : public TSpecialWatcher {
      public:
        using TSpecialWatcher::TSpecialWatcher;
    };
    TComponent owner(nullptr);
    TPoint3 point;
    // Null, each declared class, an undeclared subclass and a non-component; the components are
    // freed with owner at the end of scope.
    TObject* const objects[] = {nullptr,
                                new TComponent(&owner),
                                new TWatcher(&owner),
                                new TSpecialWatcher(&owner),
                                new TUndeclaredWatcher(&owner),
                                &point};
    for (TObject* object : objects) {
        SCOPED_TRACE(object ? object->ClassName() : "nil");
        EXPECT_EQ(ClassCast<TWatcher>(object), dynamic_cast<TWatcher*>(object));
        EXPECT_EQ(ClassCast<TSpecialWatcher>(object), dynamic_cast<TSpecialWatcher*>(object));
        EXPECT_EQ(ClassCast<TComponent>(object), dynamic_cast<TComponent*>(object));
        EXPECT_EQ(ClassCast<TPoint3>(object), dynamic_cast<TPoint3*>(object));
    }
}

TEST(RtlLists, IndexErrorsCarryTheIndexAndObjectListsOwnTheirItems) {
    TList list;
    int a = 1, b = 2, c = 3;
    list.Add(&a);
    list.Add(&b);
    list.Insert(0, &c);
    // After inserting c at the front the order is c, a, b.
    EXPECT_EQ(list.IndexOf(&a), 1);
    // Move gives a, b, c, then Exchange gives b, a, c, and removing b returns its index 0, leaving
    // a, c.
    list.Move(0, 2);
    EXPECT_EQ(list[2], &c);
    list.Exchange(0, 1);
    EXPECT_EQ(list.First(), &b);
    EXPECT_EQ(list.Remove(&b), 0);
    EXPECT_EQ(list.Remove(&b), -1);
    try {
        list.Get(5);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Insert(9, nullptr), EListError);
    // Growing the count pads with nulls, which Pack then removes, back to 2.
    list.SetCount(4);
    list.Pack();
    EXPECT_EQ(list.GetCount(), 2);
    // The comparator subtracts x from y, sorting descending, so c (3) comes before a (1).
    list.Sort([](void* x, void* y) { return *static_cast<int*>(y) - *static_cast<int*>(x); });
    EXPECT_EQ(list.First(), &c);

    TObjectList owned;
    owned.Add(new TPoint3);
    owned.Add(new TPoint3);
    owned.Delete(0); // deletes the object; ASan would report a leak otherwise
    auto* kept = new TPoint3;
    owned.Add(kept);
    EXPECT_EQ(owned.Extract(kept), kept);
    delete kept;
}

TEST(RtlLists, BitsGrowOnSetAndRefuseBadIndexes) {
    TBits bits;
    // Setting bit 2 grows the size to 3.
    bits.Set(2, true);
    EXPECT_EQ(bits.GetSize(), 3);
    EXPECT_FALSE(bits[0]);
    EXPECT_TRUE(bits[2]);
    EXPECT_EQ(bits.OpenBit(), 0);
    bits.Set(0, true);
    bits.Set(1, true);
    // With bits 0 to 2 all set, the first clear bit is the size, 3.
    EXPECT_EQ(bits.OpenBit(), 3);
    // Get does not grow the bits as Set does, so index 3 is refused.
    EXPECT_THROW(bits.Get(3), EBitsError);
    EXPECT_THROW(bits.Set(-1, true), EBitsError);
    EXPECT_THROW(bits.Set(1 << 30, true), EBitsError);
    bits.SetSize(1);
    EXPECT_EQ(bits.GetSize(), 1);
}
