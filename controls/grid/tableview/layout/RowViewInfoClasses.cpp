// The view info class of each kind of row of the table view: the rows name their layout here, not in
// their model.
#include "controls/grid/tableview/layout/DataRowViewInfo.h"
#include "controls/grid/tableview/layout/GroupRowViewInfo.h"
#include "controls/grid/tableview/layout/MasterRowViewInfo.h"
#include "controls/grid/tableview/layout/RowsViewInfo.h"
#include "controls/grid/tableview/model/Rows.h"

namespace zorvy {

TcxCustomGridRecordViewInfoClass TcxCustomGridRow::GetViewInfoClass() const {
    return RecordViewInfoClassOf<TcxCustomGridRowViewInfo>();
}
TcxCustomGridRecordViewInfoClass TcxGridDataRow::GetViewInfoClass() const {
    return RecordViewInfoClassOf<TcxGridDataRowViewInfo>();
}
TcxCustomGridRecordViewInfoClass TcxGridNewItemRow::GetViewInfoClass() const {
    return RecordViewInfoClassOf<TcxGridNewItemRowViewInfo>();
}
TcxCustomGridRecordViewInfoClass TcxGridFilterRow::GetViewInfoClass() const {
    return RecordViewInfoClassOf<TcxGridFilterRowViewInfo>();
}
TcxCustomGridRecordViewInfoClass TcxGridMasterDataRow::GetViewInfoClass() const {
    return RecordViewInfoClassOf<TcxGridMasterDataRowViewInfo>();
}
TcxCustomGridRecordViewInfoClass TcxGridGroupRow::GetViewInfoClass() const {
    return RecordViewInfoClassOf<TcxGridGroupRowViewInfo>();
}

} // namespace zorvy
