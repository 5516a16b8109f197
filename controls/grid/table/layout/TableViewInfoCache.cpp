/*
 * Keeps a measured height for each record in the table view's view info cache. SetHeight stores a
 * height and marks it assigned, UnassignValues clears that mark along with the base values, and
 * the cache makes this entry kind for every index.
 */
#include "controls/grid/table/layout/TableViewInfoCache.h"

#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

void TcxCustomGridTableViewInfoCacheItem::SetHeight(int value) {
    height_ = value;
    isHeightAssigned_ = true;
}

void TcxCustomGridTableViewInfoCacheItem::UnassignValues(bool keepMaster) {
    TcxCustomGridViewInfoCacheItem::UnassignValues(keepMaster);
    isHeightAssigned_ = false;
}

TcxCustomGridRecord* TcxCustomGridTableViewInfoCacheItem::GetGridRecord() const {
    auto* view = dynamic_cast<TcxCustomGridTableView*>(GetCache()->GetGridView());
    return view ? view->GetViewData()->GetRecord(GetIndex()) : nullptr;
}

TcxCustomGridViewInfoCacheItemClass TcxCustomGridTableViewInfoCache::GetItemClass(int) const {
    return CacheItemClassOf<TcxCustomGridTableViewInfoCacheItem>();
}

} // namespace zorvy
