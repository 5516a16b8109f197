/*
 * Works out the colours and other drawing parameters of a table view's parts: content, even and
 * odd rows, filter box, selection, inactive selection and incremental search. GetDefaultViewParams
 * fills defaults from the look-and-feel painter, or from system colours when there is none, and
 * turns content for a record into even or odd content by the record's index. Cell parameters go
 * from GetCellParams to GetDataCellParams, then to the item's own styles or to GetContentParams,
 * where the content-style event may choose a style before GetViewParams combines them. Selection
 * defaults start from the cell's parameters and then replace its colours.
 */
#include "controls/grid/table/model/TableViewStyles.h"

#include "controls/foundation/painters/Painter.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/model/TableItem.h"
#include "controls/grid/table/model/TableItemStyles.h"
#include "controls/grid/table/model/TableView.h"

namespace zorvy {

namespace {

// Parity comes from the record's index, so index 0 is even and index 3 odd.
bool IsOddRecord(const TcxCustomGridRecord* record) { return record->GetIndex() % 2 != 0; }

} // namespace

TcxCustomGridTableView* TcxCustomGridTableViewStyles::GetGridTableView() const {
    return ClassCast<TcxCustomGridTableView>(GetGridView());
}

void TcxCustomGridTableViewStyles::Assign(TPersistent* source) {
    TcxCustomGridViewStyles::Assign(source);
    auto* styles = dynamic_cast<TcxCustomGridTableViewStyles*>(source);
    if (!styles) return;
    // Copies every style from vsContent through vsSelection inclusive, then the content-style
    // event; a source that is not table view styles gets only the base copy.
    for (int index = vsContent; index <= vsSelection; ++index) SetStyle(index, styles->GetStyle(index));
    SetOnGetContentStyle(styles->onGetContentStyle_);
}

void TcxCustomGridTableViewStyles::SetOnGetContentStyle(TcxGridGetCellStyleEvent value) {
    onGetContentStyle_ = std::move(value);
    // The view is told of the change only when these styles belong to one.
    if (TcxCustomGridView* view = GetGridView()) view->Changed(vckProperty);
}

void TcxCustomGridTableViewStyles::GetDefaultViewParams(int index, void* data, TcxPartParams& params) {
    // Base defaults come first; each case below replaces only Color and TextColor, with system
    // colours when there is no painter.
    TcxCustomGridViewStyles::GetDefaultViewParams(index, data, params);
    const TcxCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    auto colours = [&](TColor colour, TColor textColour) {
        params.Color = colour;
        params.TextColor = textColour;
    };
    const TColor contentText = painter ? painter->DefaultContentTextColor() : clWindowText;
    switch (index) {
    case vsContent:
        // Given a record, content is redirected to vsContentOdd or vsContentEven by parity;
        // without one the plain content colour is used.
        if (auto* record = ClassCast<TcxCustomGridRecord>(static_cast<TObject*>(data))) {
            GetDefaultViewParams(IsOddRecord(record) ? vsContentOdd : vsContentEven, data, params);
            return;
        }
        colours(painter ? painter->DefaultContentColor() : clWindow, contentText);
        break;
    case vsContentEven:
        colours(painter ? painter->DefaultContentEvenColor() : clWindow, contentText);
        break;
    case vsContentOdd:
        colours(painter ? painter->DefaultContentOddColor() : clWindow, contentText);
        break;
    case vsFilterBox:
        colours(painter ? painter->DefaultFilterBoxColor() : clBtnShadow,
                painter ? painter->DefaultFilterBoxTextColor() : clBtnHighlight);
        break;
    case vsInactive:
    case vsSelection: {
        // The cell gives the font and whatever else the selection does not replace.
        if (auto* pos = ClassCast<TcxGridCellPos>(static_cast<TObject*>(data)))
            GetCellParams(pos->GridRecord, pos->Item, params);
        // These colours are set after the cell's, so they replace the cell's colours.
        if (index == vsInactive)
            colours(painter ? painter->DefaultInactiveColor() : clBtnFace,
                    painter ? painter->DefaultInactiveTextColor() : clBtnText);
        else
            colours(painter ? painter->DefaultSelectionColor() : clHighlight,
                    painter ? painter->DefaultSelectionTextColor() : clHighlightText);
        break;
    }
    case vsIncSearch:
        colours(clDefault, clDefault);
        break;
    // Any other index keeps the base defaults.
    default:
        break;
    }
}

void TcxCustomGridTableViewStyles::GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                    TcxPartParams& params) {
    TcxStyle* style = nullptr;
    // The content-style event is asked only when there is a record, and may leave style null.
    if (record && onGetContentStyle_) onGetContentStyle_(GetGridTableView(), record, item, style);
    const int parityIndex = record && IsOddRecord(record) ? vsContentOdd : vsContentEven;
    // A style assigned to the record's parity index is used with a data cell position; otherwise
    // vsContent gets the record, which GetDefaultViewParams maps to the parity default. Example: a
    // record at index 4 with a vsContentEven style takes that style; with none it goes through
    // vsContent, whose default for it is the even colour.
    if (record && GetStyle(parityIndex)) {
        TcxGridDataCellPos pos(record, item);
        GetViewParams(parityIndex, static_cast<TObject*>(&pos), style, params);
    } else {
        GetViewParams(vsContent, static_cast<TObject*>(record), style, params);
    }
}

void TcxCustomGridTableViewStyles::GetDataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                     TcxPartParams& params) {
    // An item's own styles take precedence over the view's content params; no item at all goes to
    // GetRecordContentParams, which here calls GetContentParams with no item.
    if (item && item->GetStyles())
        item->GetStyles()->GetContentParams(record, params);
    else if (item)
        GetContentParams(record, item, params);
    else
        GetRecordContentParams(record, item, params);
}

void TcxCustomGridTableViewStyles::GetCellParams(TcxCustomGridRecord* record, TObject* object, TcxPartParams& params) {
    // An object that is not a table item leaves params untouched; a null object counts as no item.
    if (object && !object->Is<TcxCustomGridTableItem>()) return;
    GetDataCellParams(record, static_cast<TcxCustomGridTableItem*>(object), params);
}

void TcxCustomGridTableViewStyles::GetRecordContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                          TcxPartParams& params) {
    GetContentParams(record, item, params);
}

void TcxCustomGridTableViewStyles::GetSelectionParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                      TcxPartParams& params) {
    TcxCustomGridTableView* view = GetGridTableView();
    // DrawRecordActive chooses between selection and inactive colours; without a table view the
    // inactive ones are used.
    const int index = view && view->DrawRecordActive(record) ? vsSelection : vsInactive;
    if (record) {
        TcxGridCellPos pos(record, item);
        GetViewParams(index, static_cast<TObject*>(&pos), nullptr, params);
    } else {
        GetViewParams(index, nullptr, nullptr, params);
    }
    // The bitmap is cleared after GetViewParams, so selection params never carry one.
    params.Bitmap = nullptr;
}

} // namespace zorvy
