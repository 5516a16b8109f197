// The table view's and the column's style lookups and the default colours of their slots.
#include "controls/grid/tableview/model/GridTableViewStyles.h"

#include "controls/foundation/lookandfeel/Office11Colors.h"
#include "controls/foundation/painters/Painter.h"
#include "controls/grid/tableview/model/Columns.h"
#include "controls/grid/tableview/model/GridTableView.h"
#include "controls/grid/tableview/model/Rows.h"
#include "platform/rtl/ScopeGuard.h"

namespace zorvy {

namespace {

// A null summary item gives null; otherwise the item's link is cast to a column through ClassCast.
TcxGridColumn* LinkedColumn(const TcxDataSummaryItem* item) {
    return item ? ClassCast<TcxGridColumn>(item->GetItemLink()) : nullptr;
}

// The three footer handlers run in this fixed order on one style pointer, so each can see and
// replace what the one before set, and the last to assign wins. The summary handler runs only when
// there is a summary item.
void RunFooterEvents(const TcxGridTableStyleEvents& events, TcxGridTableView* view, TcxCustomGridRow* row,
                     TcxGridColumn* column, int level, TcxDataSummaryItem* summaryItem, TcxStyle*& style) {
    if (events.OnGetFooterStyle) events.OnGetFooterStyle(view, row, column, style);
    if (events.OnGetFooterStyleEx) events.OnGetFooterStyleEx(view, row, column, level, style);
    if (summaryItem && events.OnGetFooterSummaryStyle)
        events.OnGetFooterSummaryStyle(view, row, column, level, summaryItem, style);
}

} // namespace

TcxGridTableView* TcxGridTableViewStyles::GetTableView() const {
    return ClassCast<TcxGridTableView>(GetGridView());
}

// After the base, the listed style slots, the events and the group and preview handlers are copied
// from another table view's styles, and each setter signals an attached view. Any other source
// gets only the base copy.
void TcxGridTableViewStyles::Assign(TPersistent* source) {
    TcxCustomGridTableViewStyles::Assign(source);
    auto* other = dynamic_cast<TcxGridTableViewStyles*>(source);
    if (!other) return;
    for (int index : {8, 9, 10, 11, 12, 13, 14, 15, 17, 16, 18}) SetStyle(index, other->GetStyle(index));
    SetEvents(other->events_);
    SetOnGetGroupStyle(other->onGetGroupStyle_);
    SetOnGetPreviewStyle(other->onGetPreviewStyle_);
}

// A styles object not attached to a view only stores the value; once attached, it tells the view
// of a property change.
void TcxGridTableViewStyles::SetEvents(const TcxGridTableStyleEvents& value) {
    events_ = value;
    if (TcxCustomGridView* view = GetGridView()) view->Changed(vckProperty);
}

void TcxGridTableViewStyles::SetOnGetGroupStyle(TcxGridGetGroupStyleEvent value) {
    onGetGroupStyle_ = std::move(value);
    if (TcxCustomGridView* view = GetGridView()) view->Changed(vckProperty);
}

void TcxGridTableViewStyles::SetOnGetPreviewStyle(TcxGridGetCellStyleEvent value) {
    onGetPreviewStyle_ = std::move(value);
    if (TcxCustomGridView* view = GetGridView()) view->Changed(vckProperty);
}

// Base defaults are set first, and indexes before vsFilterRowInfoText keep them untouched. data is
// read as a TObject, and record is that object as a grid record. Without a look-and-feel painter
// each slot falls back to fixed system colours, such as clBtnFace with clBtnText for the footer.
void TcxGridTableViewStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxCustomGridTableViewStyles::GetDefaultViewParams(index, data, params);
    if (index < vsFilterRowInfoText) return;
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    TObject* object = static_cast<TObject*>(data);
    auto* record = ClassCast<TcxCustomGridRecord>(object);
    auto colours = [&](TColor colour, TColor textColour) {
        params.Color = colour;
        params.TextColor = textColour;
    };
    switch (index) {
    // Both info texts start from the record's content params and only turn the text gray.
    case vsFilterRowInfoText:
    case vsNewItemRowInfoText:
        GetContentParams(record, nullptr, params);
        params.TextColor = clGrayText;
        break;
    case vsFooter:
        colours(painter ? painter->DefaultFooterColor() : clBtnFace, painter ? painter->DefaultFooterTextColor() : clBtnText);
        break;
    // The standard group row style, or no table view, takes the painter's group colours. Otherwise
    // a record gets a window background with Office 11 group text. Without a record only the
    // colour changes, to the Office 11 group row line colour.
    case vsGroup: {
        GetContentParams(record, nullptr, params);
        TcxGridTableView* view = GetTableView();
        if (!view || view->GetOptionsView()->GetGroupRowStyle() == grsStandard)
            colours(painter ? painter->DefaultGroupColor() : clBtnFace, painter ? painter->DefaultGroupTextColor() : clBtnText);
        else if (record)
            colours(clWindow, Office11Colors().GroupRowText);
        else
            params.Color = Office11Colors().GroupRowLine;
        break;
    }
    case vsGroupByBox:
        colours(painter ? painter->DefaultGroupByBoxColor() : clBtnShadow,
                painter ? painter->DefaultGroupByBoxTextColor() : clBtnFace);
        break;
    // The data here is the footer position built by GetFooterCellParams. With a column the default
    // comes from that column's footer lookup; otherwise it comes from the view's own footer lookup
    // with level -1.
    case vsGroupFooterSortedSummary:
        if (auto* pos = dynamic_cast<TcxGridRowFooterCellPos*>(object); pos && pos->Column)
            pos->Column->GetStyles()->GetFooterParams(pos->Row, pos->FooterGroupLevel, pos->SummaryItem, params);
        else
            GetFooterParams(nullptr, nullptr, -1, nullptr, params);
        break;
    // The data is the summary info built by GetGroupSummaryCellParams. This default calls back
    // into that method with the same row and item, and its guard flag sends that call to the
    // column or view route.
    case vsGroupSortedSummary:
        if (auto* info = dynamic_cast<TcxGridGroupSummaryInfo*>(object))
            GetGroupSummaryCellParams(info->Row, info->SummaryItem, params);
        else
            GetGroupSummaryCellParams(nullptr, nullptr, params);
        break;
    // For a group row, GetRecordContentParams goes to the group params, so group summaries default
    // to the group row's look.
    case vsGroupSummary:
        GetRecordContentParams(record, nullptr, params);
        break;
    case vsHeader:
    case vsIndicator:
        colours(painter ? painter->DefaultHeaderColor() : clBtnFace, painter ? painter->DefaultHeaderTextColor() : clBtnText);
        break;
    case vsPreview: {
        TcxGridTableView* view = GetTableView();
        TcxCustomGridTableItem* column = view ? view->GetPreview()->GetColumn() : nullptr;
        // The preview's content without coming back here through the preview lookup.
        TcxCustomGridTableViewStyles::GetContentParams(record, column, params);
        params.TextColor = painter ? painter->DefaultPreviewTextColor() : clBlue;
        break;
    }
    default:
        break;
    }
}

// The preview column's cells take the preview lookup, which runs the preview handler before the
// vsPreview slot; every other item goes to the base.
void TcxGridTableViewStyles::GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                              TcxPartParams& params) {
    TcxGridTableView* view = GetTableView();
    if (item && view && view->GetPreview()->GetColumn() == item)
        GetPreviewParams(record, item, params);
    else
        TcxCustomGridTableViewStyles::GetContentParams(record, item, params);
}

// A group summary cell is recognised by the object passed in: either one summary item, or a whole
// summary items collection, which is looked up with no item. A record that is not a group row
// reaches the lookup as null.
void TcxGridTableViewStyles::GetCellParams(TcxCustomGridRecord* record, TObject* object, TcxPartParams& params) {
    if (auto* item = dynamic_cast<TcxDataSummaryItem*>(object)) {
        GetGroupSummaryCellParams(dynamic_cast<TcxGridGroupRow*>(record), item, params);
        return;
    }
    if (dynamic_cast<TcxDataSummaryItems*>(object)) {
        GetGroupSummaryCellParams(dynamic_cast<TcxGridGroupRow*>(record), nullptr, params);
        return;
    }
    TcxCustomGridTableViewStyles::GetCellParams(record, object, params);
}

// Group rows pass level -1, but GetGroupParams then uses the record's own level because the record
// is not null.
void TcxGridTableViewStyles::GetRecordContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                    TcxPartParams& params) {
    if (dynamic_cast<TcxGridGroupRow*>(record))
        GetGroupParams(record, -1, params);
    else
        TcxCustomGridTableViewStyles::GetRecordContentParams(record, item, params);
}

void TcxGridTableViewStyles::GetFooterParams(TcxCustomGridRow* row, TcxGridColumn* column, int footerGroupLevel,
                                             TcxDataSummaryItem* summaryItem, TcxPartParams& params) {
    TcxStyle* style = nullptr;
    RunFooterEvents(events_, GetTableView(), row, column, footerGroupLevel, summaryItem, style);
    GetViewParams(vsFooter, nullptr, style, params);
}

// There are three routes, tried in order. A sorted summary in a group footer (level not -1) goes
// through the vsGroupFooterSortedSummary slot, with a position on the stack that lives only for
// the call. Otherwise a column uses its own footer lookup, and with no column the view's lookup is
// used. Level 0 with a sorted item takes the first route; level -1 with a column takes the second.
void TcxGridTableViewStyles::GetFooterCellParams(TcxCustomGridRow* row, TcxGridColumn* column, int footerGroupLevel,
                                                 TcxDataSummaryItem* summaryItem, TcxPartParams& params) {
    if (footerGroupLevel != -1 && summaryItem && summaryItem->GetSorted()) {
        TcxGridRowFooterCellPos pos(row, column, footerGroupLevel, summaryItem);
        GetViewParams(vsGroupFooterSortedSummary, static_cast<TObject*>(&pos), nullptr, params);
    } else if (column) {
        column->GetStyles()->GetFooterParams(row, footerGroupLevel, summaryItem, params);
    } else {
        GetFooterParams(row, nullptr, footerGroupLevel, summaryItem, params);
    }
}

void TcxGridTableViewStyles::GetGroupParams(TcxCustomGridRecord* record, int level, TcxPartParams& params) {
    TcxStyle* style = nullptr;
    if (onGetGroupStyle_) onGetGroupStyle_(GetTableView(), record, record ? record->GetLevel() : level, style);
    GetViewParams(vsGroup, static_cast<TObject*>(record), style, params);
}

// sortedSummaryLookup_ blocks re-entry. The vsGroupSortedSummary default calls back here with the
// same row and item, and while the flag is set that call takes the column or view route instead of
// recursing. The scope guard clears the flag even if the lookup throws.
void TcxGridTableViewStyles::GetGroupSummaryCellParams(TcxGridGroupRow* row, TcxDataSummaryItem* summaryItem,
                                                       TcxPartParams& params) {
    TcxDataGroupSummaryItems* items = row ? row->GetGroupSummaryItems() : nullptr;
    if (!sortedSummaryLookup_ && summaryItem && items && items->GetSortedItem() == summaryItem) {
        sortedSummaryLookup_ = true;
        TScopeGuard endLookup{[this] { sortedSummaryLookup_ = false; }};
        TcxGridGroupSummaryInfo info(row, summaryItem);
        GetViewParams(vsGroupSortedSummary, static_cast<TObject*>(&info), nullptr, params);
    } else if (TcxGridColumn* column = LinkedColumn(summaryItem)) {
        column->GetStyles()->GetGroupSummaryParams(row, summaryItem, params);
    } else {
        GetGroupSummaryParams(row, summaryItem, params);
    }
}

// The summary style handler runs only for a real group row, and the column it gets is the summary
// item's linked column, which may be null.
void TcxGridTableViewStyles::GetGroupSummaryParams(TcxGridGroupRow* row, TcxDataSummaryItem* summaryItem,
                                                   TcxPartParams& params) {
    TcxStyle* style = nullptr;
    if (row && events_.OnGetGroupSummaryStyle)
        events_.OnGetGroupSummaryStyle(GetTableView(), row, LinkedColumn(summaryItem), summaryItem, style);
    GetViewParams(vsGroupSummary, static_cast<TObject*>(row), style, params);
}

void TcxGridTableViewStyles::GetHeaderParams(TcxGridColumn* column, TcxPartParams& params) {
    TcxStyle* style = nullptr;
    if (events_.OnGetHeaderStyle) events_.OnGetHeaderStyle(GetTableView(), column, style);
    GetViewParams(vsHeader, nullptr, style, params);
}

void TcxGridTableViewStyles::GetPreviewParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                              TcxPartParams& params) {
    TcxStyle* style = nullptr;
    if (onGetPreviewStyle_) onGetPreviewStyle_(GetTableView(), record, item, style);
    GetViewParams(vsPreview, static_cast<TObject*>(record), style, params);
}

// ---- column styles ----

TcxGridColumnStyles::TcxGridColumnStyles(TComponent* column)
    : TcxCustomGridTableItemStyles(column), column_(static_cast<TcxGridColumn*>(column)) {}

TcxCustomGridView* TcxGridColumnStyles::GetGridView() const { return column_->GetGridView(); }

// Every slot index from csFooter through csHeader is copied, so the column slots must stay
// contiguous in that range.
void TcxGridColumnStyles::Assign(TPersistent* source) {
    TcxCustomGridTableItemStyles::Assign(source);
    auto* other = dynamic_cast<TcxGridColumnStyles*>(source);
    if (!other) return;
    for (int index = csFooter; index <= csHeader; ++index) SetStyle(index, other->GetStyle(index));
    SetEvents(other->events_);
}

// Column styles notify their column, not the view, when events change.
void TcxGridColumnStyles::SetEvents(const TcxGridTableStyleEvents& value) {
    events_ = value;
    column_->Changed(vckProperty);
}

// This column's footer handlers run first, then the csFooter slot. That slot's default asks the
// view's footer lookup, so the view's own footer handlers also run, starting from a fresh null
// style.
void TcxGridColumnStyles::GetFooterParams(TcxCustomGridRow* row, int footerGroupLevel, TcxDataSummaryItem* summaryItem,
                                          TcxPartParams& params) {
    TcxStyle* style = nullptr;
    RunFooterEvents(events_, column_->GetGridView(), row, column_, footerGroupLevel, summaryItem, style);
    TcxGridRowFooterCellPos pos(row, column_, footerGroupLevel, summaryItem);
    GetViewParams(csFooter, static_cast<TObject*>(&pos), style, params);
}

// This has the same shape as the footer. The column's summary handler runs only with a group row,
// then csGroupSummary, whose default is the view's group summary lookup.
void TcxGridColumnStyles::GetGroupSummaryParams(TcxGridGroupRow* row, TcxDataSummaryItem* summaryItem,
                                                TcxPartParams& params) {
    TcxStyle* style = nullptr;
    if (row && events_.OnGetGroupSummaryStyle)
        events_.OnGetGroupSummaryStyle(column_->GetGridView(), row, column_, summaryItem, style);
    TcxGridGroupSummaryInfo info(row, summaryItem);
    GetViewParams(csGroupSummary, static_cast<TObject*>(&info), style, params);
}

void TcxGridColumnStyles::GetHeaderParams(TcxPartParams& params) {
    TcxStyle* style = nullptr;
    if (events_.OnGetHeaderStyle) events_.OnGetHeaderStyle(column_->GetGridView(), column_, style);
    GetViewParams(csHeader, nullptr, style, params);
}

// Column slot defaults come from the view's styles. Without a view only the base defaults remain,
// and a footer or summary slot missing its expected data object keeps them too.
void TcxGridColumnStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    TcxCustomGridTableItemStyles::GetDefaultViewParams(index, data, params);
    TcxGridTableView* view = column_->GetGridView();
    if (!view) return;
    TcxGridTableViewStyles* styles = view->GetStyles();
    TObject* object = static_cast<TObject*>(data);
    switch (index) {
    case csFooter:
        if (auto* pos = dynamic_cast<TcxGridRowFooterCellPos*>(object))
            styles->GetFooterParams(pos->Row, column_, pos->FooterGroupLevel, pos->SummaryItem, params);
        break;
    case csGroupSummary:
        if (auto* info = dynamic_cast<TcxGridGroupSummaryInfo*>(object))
            styles->GetGroupSummaryParams(info->Row, info->SummaryItem, params);
        break;
    case csHeader:
        styles->GetHeaderParams(column_, params);
        break;
    default:
        break;
    }
}

} // namespace zorvy
