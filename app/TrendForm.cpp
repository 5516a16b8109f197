// The trend windows: the strip under the view with the feature choice, the last six values, the digit
// set and the hot/warm/cold line, and what choosing a feature does through the analysis window.
#include "app/TrendForm.h"

#include "app/AnalysisForm.h"
#include "app/AnalysisText.h"
#include "app/Program.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/grid/dbviews/DBViews.h"
#include "datamodule/DataModule.h"
#include "platform/classlib/stdctrls/ComboBoxes.h"
#include "platform/classlib/stdctrls/Edits.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Panels.h"

namespace zorvy {

namespace {

// The control is owned by owner and laid out from r's corners: {8, 10, 168, 31} gives a control at
// 8,10 that is 160 wide and 21 high.
template <class T>
T* AddStripControl(TComponent* owner, TWinControl* parent, const std::string& name, const TRect& r) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return control;
}

TLabel* AddStripLabel(TComponent* owner, TWinControl* parent, const std::string& name,
                      const std::string& caption, const TRect& r) {
    auto* label = AddStripControl<TLabel>(owner, parent, name, r);
    label->SetCaption(caption);
    return label;
}

} // namespace

// Panel1 is aligned to the bottom before BuildGrid adds the client-aligned grid, so the grid fills
// what the strip leaves.
TTrendForm::TTrendForm(TComponent* owner, TTrendView view, const std::string& name)
    : TForm(owner), view_(view) {
    SetName(name);
    SetCaption(name);
    SetAlign(alClient);
    GetFont()->SetName("Tahoma");
    GetFont()->SetHeight(-11);

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(41);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvNone);

    ComboBox1 = AddStripControl<TComboBox>(this, Panel1, "ComboBox1", {8, 10, 168, 31});
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->DropDownCount = 50;
    ComboBox1->SetShowHint(true);
    // Items are added in TrendFeatures order, so an item index is the feature number the data
    // module uses.
    for (const std::string& feature : TrendFeatures(view))
        ComboBox1->GetItems()->Add(feature);
    ComboBox1->OnChange = [this](TObject* sender) { ComboBox1Change(sender); };

    // Edit1 is wide enough for six serial numbers (6码) of seven digits; the strip stays within the
    // window's first size, so that the hot and cold digits of Label5 read whole too.
    Label1 = AddStripLabel(this, Panel1, "Label1", "后6期值", {176, 14, 224, 28});
    // The edit spans 320 pixels, from 226 to 546.
    Edit1 = AddStripControl<TEdit>(this, Panel1, "Edit1", {226, 10, 546, 31});
    Edit1->OnDblClick = [this](TObject* sender) { Edit1DblClick(sender); };
    Label2 = AddStripLabel(this, Panel1, "Label2", "随机包含数", {552, 14, 612, 28});
    Edit2 = AddStripControl<TEdit>(this, Panel1, "Edit2", {614, 10, 684, 31});
    Edit2->SetText("0 1 2 3 4 5");
    Label5 = AddStripLabel(this, Panel1, "Label5", "热温：", {690, 14, 1090, 28});
    BuildGrid();
}

void TTrendForm::ComboBox1Change(TObject*) {
    // Without the analysis window, or while its trend table is busy, a change of choice does
    // nothing.
    if (!Frfx || Frfx->TrendTableBusy()) return;
    // The refresh comes first so that Edit1DblClick reads the last six values of the refreshed
    // range.
    Frfx->dataRefreshClick(this);
    Edit1DblClick(Edit1);
    Frfx->bttjshezhi->SetEnabled(true);
    Frfx->btNewzoushi->SetEnabled(true);
}

void TTrendForm::Edit1DblClick(TObject*) {
    if (!Data) return;
    const std::string sorted = TFrfx::bgvAndPx(LastValuesText(Data->Trend.Last6Values));
    // Only the part before '+' is shown; when there is no '+', find returns npos and the whole
    // string is kept.
    Edit1->SetText(sorted.substr(0, sorted.find('+')));
    std::vector<int> intervals;
    // JJ0 and the six columns after it in the collection order, e.g. 40 to 46 when JJ0 is at 40.
    for (int k = 0; k < 7; ++k)
        intervals.push_back(FirstIntervalColumn(view_) + k);
    if (Frfx) Frfx->DrawColumn(Edit1->GetText(), cxGrid1DBBandedTableView1, 6, intervals);
}

void TTrendForm::StoreSettings(TData& data) const {
    TTrendWindowSettings& settings = data.TrendWindow(view_);
    // The item index is stored, which is -1 when nothing is chosen.
    settings.ComboBox1 = ComboBox1->GetItemIndex();
    settings.Edit2 = Edit2->GetText();
}

void TTrendForm::ShowResults(const TData& data) {
    // The results are indexed by the view's enum value, the same slot StoreSettings fills through
    // TrendWindow.
    Label5->SetCaption(data.TrendWindows[static_cast<int>(view_)].Label5);
}

TFrbianma::TFrbianma(TComponent* owner) : TTrendForm(owner, TTrendView::xh, "Frbianma") {
    ComboBox1->OnMouseEnter = [this](TObject* sender) { ComboBox1MouseEnter(sender); };
}

void TFrbianma::ComboBox1MouseEnter(TObject*) {
    // Item 8 is the "邻同字" feature; on every other choice the hint is emptied and hidden.
    const bool neighbour = ComboBox1->GetItemIndex() == 8;
    ComboBox1->SetHint(neighbour ? NeighbourDigitHint : "");
    ComboBox1->SetShowHint(neighbour);
}

} // namespace zorvy
