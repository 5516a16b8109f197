// The view info and view info cache classes of the table view: the view names its layout here, not
// in its model.
#include "controls/grid/tableview/layout/GridTableViewInfo.h"
#include "controls/grid/tableview/model/GridTableView.h"

namespace zorvy {

const TMetaClass* TcxGridTableView::GetViewInfoClass() const { return TcxGridTableViewInfo::StaticClass(); }
const TMetaClass* TcxGridTableView::GetViewInfoCacheClass() const { return TcxGridTableViewInfoCache::StaticClass(); }

} // namespace zorvy
