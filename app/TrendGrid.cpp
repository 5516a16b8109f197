// A trend window's grid: the banded view on the data module's query of its view, with its fifteen
// bands, the column collection in its own order, the footer summaries, the shown first-band columns
// and the content styles that colour the interval columns.
#include "app/TrendForm.h"

#include "app/Program.h"
#include "controls/datacontroller/DataFilter.h"
#include "controls/datacontroller/DataSummary.h"
#include "controls/foundation/graphics/Canvas.h"
#include "controls/grid/bandedview/model/Bands.h"
#include "controls/grid/control/Grid.h"
#include "controls/grid/control/GridLevel.h"
#include "controls/grid/dbviews/DBViews.h"
#include "controls/grid/styles/Styles.h"
#include "controls/grid/table/model/DataBinding.h"
#include "controls/grid/table/model/FilterMRUValueItems.h"
#include "controls/grid/table/model/FilterOptions.h"
#include "controls/grid/table/model/Records.h"
#include "controls/grid/table/input/TableController.h"
#include "controls/grid/tableview/model/GridTableViewStyles.h"
#include "controls/grid/view/ViewInfo.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/gdi/Colors.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace zorvy {

namespace {

// The bands of the serial window that take its content style: every second one from 奇偶 on.
constexpr int ShadedSerialBands[] = {2, 4, 6, 8, 10, 12};

// The first band's columns as wide as their texts; the others share their band's width, or are as
// narrow as a mark when the band has none of its own.
int ColumnWidth(const TTrendBand& band, const TTrendColumn& column) {
    if (column.Field == "Issue") return 55;
    if (column.Field == "EndTime") return 68;
    if (column.Field == "ResultA1") return 103;
    if (band.Width > 0) return band.Width / static_cast<int>(band.Columns.size());
    return 26;
}

// Room around a footer count (the cell's spacing, border and text margins) and around a band caption
// (the header's border and text margins).
constexpr int FooterTextPadding = 10;
constexpr int CaptionTextPadding = 10;
// Room around a hot, warm or cold list, and around a number in a data cell (its text margins and the
// grid line).
constexpr int ListTextPadding = 8;
constexpr int NumberTextPadding = 8;

// The columns that show the feature's value itself or sums and differences of it, whose length follows
// the feature and the range (a serial number has up to seven digits, its difference a sign more).
constexpr const char* NumberColumnFields[] = {"Jsv", "Jsca", "sx3hz", "sx3ca"};

bool IsNumberField(const std::string& field) {
    return std::find_if(std::begin(NumberColumnFields), std::end(NumberColumnFields),
                        [&](const char* name) { return field == name; }) != std::end(NumberColumnFields);
}

bool IsHotColdField(const std::string& field) {
    return std::find(std::begin(HotColdColumnFields), std::end(HotColdColumnFields), field) !=
           std::end(HotColdColumnFields);
}

} // namespace

void TTrendForm::BuildGrid() {
    cxGrid1 = new TcxGrid(this);
    cxGrid1->SetName("cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(alClient);
    cxGrid1->GetLookAndFeel()->SetKind(lfStandard);
    // The grid lays itself out once it is whole, not after each of its many columns and footer summaries.
    cxGrid1->BeginUpdate();
    auto* view = static_cast<TcxGridDBBandedTableView*>(
        TcxControlChildComponent::CreateForControl(TcxGridDBBandedTableView::StaticClass(), cxGrid1, true));
    view->SetName("cxGrid1DBBandedTableView1");
    cxGrid1DBBandedTableView1 = view;
    auto* level = new TcxGridLevel(this);
    cxGrid1->GetRootLevel()->Add(level);
    level->SetGridView(view);

    view->GetOptionsData()->SetEditing(false);
    view->GetOptionsData()->SetDeleting(false);
    view->GetOptionsCustomize()->SetColumnMoving(false);
    view->GetOptionsCustomize()->SetColumnSorting(false);
    view->GetOptionsCustomize()->SetDataRowSizing(true);
    view->GetOptionsBehavior()->SetCellHints(true);
    view->GetOptionsView()->SetFooter(true);
    view->GetOptionsView()->SetGroupByBox(false);
    view->GetOptionsView()->SetIndicator(true);
    view->GetDataController()->GetSummary().SetOptions(soNullIgnore);
    // A column's own content style (the interval colouring, the serial window's shaded bands) wins
    // over the view's.
    view->GetStyles()->SetOnGetContentStyle(
        [](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem* item, TcxStyle*& style) {
            if (auto* column = dynamic_cast<TcxGridColumn*>(item))
                if (TcxStyle* own = column->GetStyles()->GetContent()) style = own;
        });

    const std::vector<TTrendBand> bands = TrendBands(view_);
    for (const TTrendBand& b : bands) {
        TcxGridBand* band = view->GetBands()->Add();
        band->SetCaption(b.Caption);
        if (b.Width > 0) band->SetWidth(b.Width);
    }
    // The collection in its own order first, then each band takes its columns in band order.
    for (const std::string& field : TrendColumnOrder(view_)) {
        TcxGridDBBandedColumn* column = view->CreateColumn();
        column->SetName("cxGrid1DBBandedTableView1" + field);
        column->GetDataBinding()->SetFieldName(field);
        column->SetHeaderAlignmentHorz(taCenter);
        column->GetPosition()->SetBandIndex(-1);
        // bgxt and bgbt stay in no band, hidden.
        column->SetCaption(field == UnbandedColumnFields[0] ? "同" : "异");
        column->SetVisible(false);
    }
    for (size_t b = 0; b < bands.size(); ++b)
        for (size_t c = 0; c < bands[b].Columns.size(); ++c) {
            const TTrendColumn& wanted = bands[b].Columns[c];
            TcxGridDBBandedColumn* column = Column(wanted.Field);
            column->SetCaption(wanted.Caption);
            column->SetWidth(ColumnWidth(bands[b], wanted));
            column->GetPosition()->SetBandIndex(static_cast<int>(b));
            column->GetPosition()->SetRowIndex(0);
            column->GetPosition()->SetColIndex(static_cast<int>(c));
            column->SetVisible(wanted.Visible);
        }

    for (const TTrendSummary& summary : TrendSummaries(view_)) {
        TcxGridDBBandedColumn* column = Column(summary.Field);
        if (!column) continue;
        column->GetSummary()->SetFooterKind(summary.Kind == TTrendSummaryKind::Count ? skCount : skAverage);
        if (!summary.Format.empty()) column->GetSummary()->SetFooterFormat(summary.Format);
    }

    if (view_ == TTrendView::xh) {
        cxStyle1 = new TcxStyle(this);
        cxStyle1->SetName("cxStyle1");
        cxStyle1->SetColor(clGradientActiveCaption);
        for (int b : ShadedSerialBands)
            for (const TTrendColumn& c : bands[static_cast<size_t>(b)].Columns)
                if (TcxGridDBBandedColumn* column = Column(c.Field)) column->GetStyles()->SetContent(cxStyle1);
    }
    LinkDataModule();
    ApplyBasicColumns();
    cxGrid1->EndUpdate();
}

void TTrendForm::LinkDataModule() {
    if (Data && cxGrid1DBBandedTableView1)
        cxGrid1DBBandedTableView1->GetDataController()->SetDataSource(Data->ViewSource(view_));
}

TcxGridDBBandedColumn* TTrendForm::Column(const std::string& field) const {
    if (!cxGrid1DBBandedTableView1) return nullptr;
    for (int i = 0; i < cxGrid1DBBandedTableView1->GetItemCount(); ++i) {
        TcxGridDBBandedColumn* column = cxGrid1DBBandedTableView1->GetColumn(i);
        if (column->GetDataBinding()->GetFieldName() == field) return column;
    }
    return nullptr;
}

void TTrendForm::ShowRangeEnd() {
    if (!cxGrid1DBBandedTableView1) return;
    // A top row kept from a longer range would leave the grid showing little more than the last draw.
    TcxCustomGridTableController* controller = cxGrid1DBBandedTableView1->GetController();
    controller->SetTopRecordIndex(0);
    if (TcxCustomGridRecord* focused = controller->GetFocusedRecord()) controller->MakeRecordVisible(focused);
}

void TTrendForm::DropOtherFeatureFilters() {
    const int feature = ComboBox1->GetItemIndex();
    if (feature == filteredFeature_ || !cxGrid1DBBandedTableView1) return;
    filteredFeature_ = feature;
    TcxGridDBBandedTableView* view = cxGrid1DBBandedTableView1;
    TcxDataFilterCriteria& filter = view->GetDataController()->GetFilter();
    {
        // The records are filtered again once, without the filter.
        filter.LockChanges();
        TScopeGuard unlock([&] { filter.UnlockChanges(); });
        filter.RemoveAllItems();
        filter.SetActive(false);
    }
    TcxGridFilterMRUItems* recent = view->GetFiltering()->GetMRUItems();
    recent->ClearItems();
    recent->FilterChanged();
    for (int i = 0; i < view->GetItemCount(); ++i)
        view->GetColumn(i)->GetDataBinding()->GetFilterMRUValueItems()->ClearItems();
}

void TTrendForm::FitColumns() {
    if (!cxGrid1DBBandedTableView1 || !cxGrid1DBBandedTableView1->GetViewInfo()) return;
    TcxGridDBBandedTableView* view = cxGrid1DBBandedTableView1;
    TcxCanvas* canvas = view->GetViewInfo()->GetCanvas();
    if (!canvas) return;
    canvas->AssignFont(cxGrid1->GetFont());
    TcxCustomDataController* data = view->GetDataController();
    // No count can exceed the number of draws in the range.
    const int countWidth = canvas->MeasureTextWidth(std::to_string(data->GetRecordCount())) + FooterTextPadding;
    std::vector<std::string> counted;
    for (const TTrendSummary& summary : TrendSummaries(view_))
        if (summary.Kind == TTrendSummaryKind::Count) counted.push_back(summary.Field);
    // Digits may differ in width: a number is measured as wide as its length allows.
    std::string widestDigit = "0";
    for (char d = '1'; d <= '9'; ++d)
        if (canvas->MeasureTextWidth(std::string(1, d)) > canvas->MeasureTextWidth(widestDigit))
            widestDigit = std::string(1, d);
    TcxDataSummary& summary = data->GetSummary();
    auto footerText = [&](TcxGridDBBandedColumn* column) {
        const int index = summary.FooterSummaryItems().IndexOfLink(column);
        return index < 0 ? std::string() : summary.FooterText(index);
    };

    cxGrid1->BeginUpdate();
    const std::vector<TTrendBand> bands = TrendBands(view_);
    for (size_t b = 0; b < bands.size(); ++b) {
        std::vector<TcxGridDBBandedColumn*> shown;
        int total = 0;
        for (const TTrendColumn& wanted : bands[b].Columns) {
            TcxGridDBBandedColumn* column = Column(wanted.Field);
            if (!column) continue;
            int width = ColumnWidth(bands[b], wanted);
            if (std::find(counted.begin(), counted.end(), wanted.Field) != counted.end())
                width = std::max(width, countWidth);
            if (IsNumberField(wanted.Field)) {
                const int item = view->IndexOfItem(column);
                std::size_t digits = 0;
                bool negative = false;
                for (int r = 0; r < data->GetRecordCount(); ++r) {
                    const std::string text = VarToStr(data->GetValue(r, item));
                    const bool minus = !text.empty() && text[0] == '-';
                    const std::size_t length = text.size() - (minus ? 1 : 0);
                    if (length > digits || (length == digits && minus)) {
                        digits = length;
                        negative = minus;
                    }
                }
                std::string widest = (negative ? "-" : "");
                for (std::size_t i = 0; i < digits; ++i)
                    widest += widestDigit;
                width = std::max(width, canvas->MeasureTextWidth(widest) + NumberTextPadding);
                // An average has decimals the values do not.
                if (const std::string footer = footerText(column); !footer.empty())
                    width = std::max(width, canvas->MeasureTextWidth(footer) + FooterTextPadding);
            }
            if (IsHotColdField(wanted.Field)) {
                // The lists hold digits and blanks: the longest is the widest.
                const int item = view->IndexOfItem(column);
                std::string longest;
                for (int r = 0; r < data->GetRecordCount(); ++r) {
                    std::string text = VarToStr(data->GetValue(r, item));
                    if (text.size() > longest.size()) longest = std::move(text);
                }
                width = std::max(width, canvas->MeasureTextWidth(longest) + ListTextPadding);
            }
            column->SetWidth(width);
            if (column->GetVisible()) {
                shown.push_back(column);
                total += width;
            }
        }
        if (shown.empty()) continue;
        // A caption wider than the band's columns widens them alike, so it is read whole on one line.
        const int wantedTotal = canvas->MeasureTextWidth(bands[b].Caption) + CaptionTextPadding;
        if (total < wantedTotal) {
            const int n = static_cast<int>(shown.size());
            const int extra = (wantedTotal - total + n - 1) / n;
            for (TcxGridDBBandedColumn* column : shown)
                column->SetWidth(column->GetWidth() + extra);
            total += extra * n;
        }
        if (bands[b].Width > 0)
            view->GetBands()->GetItem(static_cast<int>(b))->SetWidth(std::max(bands[b].Width, total));
    }
    cxGrid1->EndUpdate();
}

void TTrendForm::SetBasicColumns(const TBasicColumns& shown) {
    basicColumns_ = shown;
    ApplyBasicColumns();
}

void TTrendForm::ApplyBasicColumns() {
    if (!cxGrid1DBBandedTableView1) return;
    const bool visible[3] = {basicColumns_.Issue, basicColumns_.EndTime, basicColumns_.ResultA1};
    for (int i = 0; i < 3; ++i)
        if (TcxGridDBBandedColumn* column = Column(BasicColumnFields[i])) column->SetVisible(visible[i]);
    cxGrid1DBBandedTableView1->GetBands()->GetItem(0)->SetVisible(basicColumns_.Band);
}

} // namespace zorvy
