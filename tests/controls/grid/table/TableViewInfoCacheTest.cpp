// A table view remembers each record's measured height until a size change forgets it.
#include "controls/grid/table/layout/TableViewInfoCache.h"
#include "tests/controls/grid/table/TableFixture.h"

namespace zorvy::test {
namespace {

// One item over three records, each with a cache entry.
class TableViewInfoCache : public TableTest {
  protected:
    TableViewInfoCache() {
        view->AddTestItem("Ball");
        Fill({{"1"}, {"2"}, {"3"}});
    }
    // Cache entry at a record index, cast to the table entry type that the test checks first.
    TcxCustomGridTableViewInfoCacheItem* Entry(int index) const {
        return static_cast<TcxCustomGridTableViewInfoCacheItem*>(view->GetViewInfoCache()->GetItem(index));
    }
};

// Each entry points to its record. Its height is unassigned until set, and a height of 0 counts as
// set. SizeChanged clears every height.
TEST_F(TableViewInfoCache, HeightsStayUntilASizeChangeForgetsThem) {
    ASSERT_NE(view->GetViewInfoCache(), nullptr);
    ASSERT_TRUE(Entry(2)->InheritsFrom(TcxCustomGridTableViewInfoCacheItem::StaticClass()));
    EXPECT_EQ(Entry(2)->GetGridRecord(), view->GetViewData()->GetRecord(2));
    EXPECT_FALSE(Entry(2)->IsHeightAssigned());

    Entry(0)->SetHeight(0);
    Entry(2)->SetHeight(21);
    EXPECT_TRUE(Entry(0)->IsHeightAssigned()) << "a height of 0 is a measured height too";
    EXPECT_EQ(Entry(2)->GetHeight(), 21);
    EXPECT_FALSE(Entry(1)->IsHeightAssigned());

    view->SizeChanged();
    EXPECT_FALSE(Entry(0)->IsHeightAssigned());
    EXPECT_FALSE(Entry(2)->IsHeightAssigned());
}

} // namespace
} // namespace zorvy::test
