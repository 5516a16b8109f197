/*
 * Tests the scope guard, whose callable runs when it leaves scope, whether it exits normally or
 * while an error unwinds, unless it has been dismissed. A moved guard hands its run to the new
 * one. Guards restore in reverse order. A failing restore's error reaches the caller only when no
 * other error is in flight. RaiseFlag sets a bool and puts back the value it held.
 */
#include "platform/rtl/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace zorvy;

TEST(RtlScopeGuard, RestoresOnTheNormalPathAndWhenAnErrorPasses) {
    int depth = 1;
    {
        TScopeGuard restore{[&] { --depth; }};
    }
    EXPECT_EQ(depth, 0);
    // Reset so the throwing case is counted on its own: 0 after it shows the guard ran during
    // unwinding.
    depth = 1;
    EXPECT_THROW(
        {
            TScopeGuard restore{[&] { --depth; }};
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_EQ(depth, 0);
}

TEST(RtlScopeGuard, ADismissedGuardRunsNothingAndAMovedOneRunsOnce) {
    int runs = 0;
    {
        TScopeGuard kept{[&] { ++runs; }};
        kept.Dismiss();
    }
    EXPECT_EQ(runs, 0);
    {
        TScopeGuard first{[&] { ++runs; }};
        // Only second runs at scope end, so runs goes from 0 to 1, not 2.
        TScopeGuard second{std::move(first)};
    }
    EXPECT_EQ(runs, 1);
}

TEST(RtlScopeGuard, AFailingRestoreReportsOnTheNormalPathAndYieldsToTheErrorInFlight) {
    EXPECT_THROW({ TScopeGuard restore{[] { throw std::logic_error("restore failed"); }}; }, std::logic_error);
    // While the first error unwinds, the restore's own error must not end the program; the caller sees
    // the first one.
    try {
        TScopeGuard restore{[] { throw std::logic_error("restore failed"); }};
        throw std::runtime_error("first");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    } catch (...) {
        ADD_FAILURE() << "the restore's error replaced the first";
    }
}

TEST(RtlScopeGuard, NestedGuardsRestoreInReverseOrder) {
    std::vector<int> order;
    {
        TScopeGuard outer{[&] { order.push_back(1); }};
        // Locals are destroyed in reverse order, so inner pushes 2 before outer pushes 1.
        TScopeGuard inner{[&] { order.push_back(2); }};
    }
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(RtlScopeGuard, ARaisedFlagGetsBackWhatItHeldAndANullOneIsLeftAlone) {
    bool flag = false;
    {
        auto outer = RaiseFlag(&flag);
        EXPECT_TRUE(flag);
        {
            auto inner = RaiseFlag(&flag);
            EXPECT_TRUE(flag);
        }
        // Inner found true and put true back, not false.
        EXPECT_TRUE(flag) << "the inner scope put back the value the outer one set";
    }
    EXPECT_FALSE(flag);
    { auto none = RaiseFlag(nullptr); }
}
