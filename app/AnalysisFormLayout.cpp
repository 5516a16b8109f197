// Building the analysis window: the left column (view buttons, range, divisor, remainders, buttons,
// the hidden-columns group) and the two pages on the right that share one place.
#include "app/AnalysisForm.h"

#include "app/DisabledHints.h"
#include "app/ScreenFit.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/groups/CheckGroup.h"
#include "controls/editors/popup/ComboBox.h"
#include "platform/classlib/stdctrls/ButtonGroup.h"
#include "platform/classlib/stdctrls/Labels.h"
#include "platform/classlib/stdctrls/Panels.h"
#include "platform/db/DatabaseAction.h"
#include "platform/gdi/Colors.h"

#include <algorithm>

namespace zorvy {

namespace {

// Width of the left column: the view buttons span all of it, and the other left controls keep 4
// pixels from each edge.
constexpr int LeftWide = 153;
// Height of one view button: the button group is this times TrendViewCount high, and the controls
// below start 6 pixels under it.
constexpr int ViewButtonHigh = 43;
constexpr int SomeGridWide = 240; // the trend table's grid beside its panels: the issue and a few values

// Creates a control owned by owner, puts it on parent and sizes it from its edges, so the width is
// right minus left; the defaults give LeftWide - 8 (145) pixels starting at x 4.
template <class T>
T* AddLeftControl(TComponent* owner, TWinControl* parent, const std::string& name, int top, int height,
                  int left = 4, int right = LeftWide - 4) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, right - left, height);
    return control;
}

// Labels are 16 pixels high, the same offset at which issueBox puts each combo box under its
// label.
TLabel* AddLeftLabel(TComponent* owner, TWinControl* parent, const std::string& name,
                     const std::string& caption, int top) {
    auto* label = AddLeftControl<TLabel>(owner, parent, name, top, 16);
    label->SetCaption(caption);
    return label;
}

// Every left button starts disabled and 25 pixels high; the 29-pixel steps that follow each one
// leave a 4-pixel gap.
TcxButton* AddLeftButton(TComponent* owner, TWinControl* parent, const std::string& name,
                         const std::string& caption, int top) {
    auto* button = AddLeftControl<TcxButton>(owner, parent, name, top, 25);
    button->SetCaption(caption);
    button->SetEnabled(false);
    return button;
}

// Both pages fill the same client area of the scroller's content, so only the one in front is
// seen; switching pages means bringing the other one forward.
TPanel* AddPage(TComponent* owner, TWinControl* parent, const std::string& name) {
    auto* panel = new TPanel(owner);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetAlign(alClient);
    panel->SetCaption("");
    panel->SetBevelOuter(bvNone);
    return panel;
}

} // namespace

// ScrollBox1 comes first because the column and both pages sit on its Content; the alLeft column
// is built before the alClient pages; FitToScreen runs after BuildTrendTablePage because it
// measures Panel7 and Panel8; the event handlers are attached last.
TFrfx::TFrfx(TComponent* owner) : TForm(owner) {
    SetName("Frfx");
    SetCaption("数据分析");
    // It resizes (and maximises) like any window: the grids take the room.
    SetBorderStyle(bsSizeable);
    SetClientWidth(1018);
    SetClientHeight(735);
    GetFont()->SetName("Tahoma");
    GetFont()->SetHeight(-11);
    ScrollBox1 = new TContentScroller(this, this, "ScrollBox1");
    BuildLeftColumn();
    Panel2 = AddPage(this, ScrollBox1->Content, "Panel2");
    // The trend-table page lies on top until a view is chosen.
    Panel4 = AddPage(this, ScrollBox1->Content, "Panel4");
    Panel4->BringToFront();
    BuildTrendTablePage();
    FitToScreen();
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject*) { PlaceOnScreen(this); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TFrfx::BuildLeftColumn() {
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(ScrollBox1->Content);
    Panel1->SetAlign(alLeft);
    Panel1->SetWidth(LeftWide);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvNone);

    // Runs from x 0 to LeftWide, unlike the other left controls, and is as tall as all the view
    // buttons together.
    ButtonGroup1 = AddLeftControl<TButtonGroup>(this, Panel1, "ButtonGroup1", 0,
                                                ViewButtonHigh * TrendViewCount, 0, LeftWide);
    ButtonGroup1->SetButtonOptions(gboGroupStyle | gboFullSize | gboShowCaptions);
    ButtonGroup1->SetButtonHeight(ViewButtonHigh);
    for (int view = 0; view < TrendViewCount; ++view)
        ButtonGroup1->AddItem(ViewCaptions[view]);
    // Called once, after every caption has been added.
    ButtonGroup1->ItemsChanged();
    // The view chosen, then its reads, as one action: a server that did not answer one of them is not
    // asked again by the rest (the range divisor's change reads the view, and the view is read again
    // when that failed).
    ButtonGroup1->OnClick = [this](TObject* sender) {
        // The action lives until the lambda returns, so it covers both calls;
        // ButtonGroup1ItemClick gets the chosen index before ButtonGroup1Click runs.
        const TDatabaseAction action;
        ButtonGroup1ItemClick(ButtonGroup1->GetItemIndex());
        ButtonGroup1Click(sender);
    };

    // top is the running y position at which each later row is placed.
    int top = ViewButtonHigh * TrendViewCount + 6;
    // Each issue box takes 42 pixels: a 16-pixel label, a 21-pixel box under it and a 5-pixel gap.
    auto issueBox = [&](TLabel*& label, const std::string& labelName, const std::string& caption,
                        const std::string& name) {
        label = AddLeftLabel(this, Panel1, labelName, caption, top);
        auto* box = AddLeftControl<TcxComboBox>(this, Panel1, name, top + 16, 21);
        box->GetProperties()->SetDropDownRows(16);
        top += 42;
        return box;
    };
    startcom = issueBox(Label1, "Label1", "开始期号", "startcom");
    Endcom = issueBox(Label2, "Label2", "开始期号", "Endcom");
    chusvcom = issueBox(Label3, "Label3", "范围除数", "chusvcom");
    // The divisors "1" to "16", with "16" preset; the change handler is attached afterwards, so
    // presetting the text cannot call it.
    std::vector<std::string> divisors;
    for (int d = 1; d <= 16; ++d)
        divisors.push_back(std::to_string(d));
    chusvcom->GetProperties()->SetItems(divisors);
    chusvcom->SetText("16");
    chusvcom->GetProperties()->OnChange = [this](TObject* sender) { chusvcomPropertiesChange(sender); };

    // Label4 and Label5 sit 16 pixels apart, with the hidden Lbts under them at top + 32; the
    // 50-pixel step leaves 2 pixels below Lbts.
    Label4 = AddLeftLabel(this, Panel1, "Label4", "1", top);
    Label5 = AddLeftLabel(this, Panel1, "Label5", "1", top + 16);
    Lbts = AddLeftLabel(this, Panel1, "Lbts", "可以双击表中任意格", top + 32);
    Lbts->SetVisible(false);
    top += 50;
    dataRefresh = AddLeftButton(this, Panel1, "dataRefresh", "数据刷新", top);
    dataRefresh->OnClick = [this](TObject* sender) { RefreshFromStore(sender); };
    HintWhileDisabled(dataRefresh, "先点上面的一种特征");
    top += 29;
    yinchangchk = AddLeftControl<TcxCheckGroup>(this, Panel1, "yinchangchk", top, 44);
    yinchangchk->SetCaption("隐藏栏");
    yinchangchk->GetProperties()->SetColumns(3);
    for (const char* caption : {"期号", "日期", "结果"})
        yinchangchk->GetProperties()->GetItems()->Add()->SetCaption(caption);
    // Only 期号 starts ticked; the change handler is attached afterwards, so this initial state does
    // not run it.
    yinchangchk->SetItemState(0, cbsChecked);
    yinchangchk->GetProperties()->OnChange = [this](TObject* sender) { yinchangchkPropertiesChange(sender); };
    top += 48;
    bttjshezhi = AddLeftButton(this, Panel1, "bttjshezhi", "条件设置助手", top);
    bttjshezhi->OnClick = [this](TObject* sender) { bttjshezhiClick(sender); };
    HintWhileDisabled(bttjshezhi, FeatureFirstHint);
    top += 29;
    btNewzoushi = AddLeftButton(this, Panel1, "btNewzoushi", "查看新走势", top);
    btNewzoushi->OnClick = [this](TObject* sender) { btNewzoushiClick(sender); };
    HintWhileDisabled(btNewzoushi, FeatureFirstHint);
    top += 31;
    // Stretches down to 4 pixels above the 735-pixel client height set in the constructor, so the
    // two numbers have to change together.
    Lbproblem = AddLeftControl<TLabel>(this, Panel1, "Lbproblem", top, 735 - top - 4);
    Lbproblem->SetWordWrap(true);
    Lbproblem->GetFont()->SetColor(clRed);
    Lbproblem->SetCaption("");
}

// Computes the smallest client size that shows everything, and makes it both the scroller's need
// and the window's minimum.
void TFrfx::FitToScreen() {
    // Returns the right-most and bottom-most edges among parent's direct children, with 4 pixels
    // added below; a parent with no children gives 0 by 0.
    auto furthest = [](TWinControl* parent) {
        TSize size{0, 0};
        for (int i = 0; i < parent->GetControlCount(); ++i) {
            const TControl* c = parent->GetControl(i);
            size.cx = std::max(size.cx, c->GetLeft() + c->GetWidth());
            size.cy = std::max(size.cy, c->GetTop() + c->GetHeight() + 4);
        }
        return size;
    };
    const int high = std::max(furthest(Panel1).cy, furthest(Panel7).cy);
    // Adds the three panel widths to SomeGridWide, which stands in for the trend grid because that
    // grid's width is not measured.
    const TSize columns{Panel1->GetWidth() + Panel7->GetWidth() + Panel8->GetWidth() + SomeGridWide, high};
    ScrollBox1->SetNeed(columns);
    // Outer size minus client size is the borders and title bar; it is added so that the minimum
    // applies to the whole window.
    const TSize frame{GetWidth() - GetClientWidth(), GetHeight() - GetClientHeight()};
    LimitMinimumToScreen(this, {columns.cx + frame.cx, columns.cy + frame.cy});
}

} // namespace zorvy
