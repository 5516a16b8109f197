// The filter control's photos (see FilterControlSheets.h).
#include "FilterControlSheets.h"

#include "controls/datacontroller/DataController.h"
#include "controls/datacontroller/Variants.h"
#include "controls/editors/buttons/PushButton.h"
#include "controls/editors/date/DateEditProperties.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/editors/popup/PopupEdit.h"
#include "controls/editors/text/TextEdit.h"
#include "controls/editors/text/TextEditUnit.h"
#include "controls/grid/common/GridUnits.h"
#include "controls/grid/filtercontrol/FilterControl.h"
#include "controls/grid/filtercontrol/FilterControlDialog.h"
#include "controls/grid/filtercontrol/FilterControlViewInfo.h"
#include "controls/grid/filtercontrol/FilterDialog.h"
#include "platform/classlib/Forms.h"
#include "platform/display/HeadlessDisplay.h"

#include <memory>

namespace zorvy::gallery {
namespace {

class TSampleController : public TcxDataController {
  public:
    using TcxDataController::TcxDataController;
    // Returns the position of the first item whose pointer equals `item` by scanning the items in
    // order, or -1 when the pointer is not one of them.
    int GetItemID(TObject* item) const override {
        for (int i = 0; i < GetItemCount(); ++i)
            if (GetItem(i) == item) return i;
        return -1;
    }
};

// The draw table's columns as filterable items: 开奖期号 (text), 红球和值 (number), 开奖日期 (date).
class TSampleLink : public TComponent, public IcxFilterControl {
  public:
    // The data controller is built before the constructor body runs, since fields are constructed
    // in declaration order. The three Add calls fix indices 0, 1 and 2, which FillSample and
    // PhotoCustomFilter use through GetItemLink.
    explicit TSampleLink(TComponent* owner) : TComponent(owner), dc(nullptr) {
        Add("开奖期号", &cxStringValueType, std::make_unique<TcxTextEditProperties>(nullptr));
        Add("红球和值", &cxIntegerValueType, std::make_unique<TcxTextEditProperties>(nullptr));
        Add("开奖日期", &cxDateTimeValueType, std::make_unique<TcxDateEditProperties>(nullptr));
    }
    // Appends one entry to each of the parallel containers so that a single index addresses the
    // link, the controller item, the caption, the value type and the properties. The new TObject
    // serves only as an identity key that the controller item and the criteria refer to by
    // pointer. Keeping it in a unique_ptr keeps its address fixed when the vector grows.
    void Add(const std::string& caption, TcxValueTypeClass type, std::unique_ptr<TcxCustomEditProperties> p) {
        links.push_back(std::make_unique<TObject>());
        dc.AddItem(links.back().get())->ChangeValueType(type);
        captions.push_back(caption);
        types.push_back(type);
        props.push_back(std::move(p));
    }
    // These getters index the vectors without checks, so index must lie in [0, GetCount()). The
    // caption doubles as link name and field name.
    std::string GetCaption(int index) override { return captions[size_t(index)]; }
    int GetCount() override { return static_cast<int>(links.size()); }
    // Hands out the data controller's own filter, so conditions added through dc.GetFilter() are
    // the ones the filter control shows.
    TcxFilterCriteria* GetCriteria() override { return &dc.GetFilter(); }
    TObject* GetItemLink(int index) override { return links[size_t(index)].get(); }
    std::string GetItemLinkName(int index) override { return captions[size_t(index)]; }
    std::string GetFieldName(int index) override { return captions[size_t(index)]; }
    TcxCustomEditProperties* GetProperties(int index) override { return props[size_t(index)].get(); }
    TcxValueTypeClass GetValueType(int index) override { return types[size_t(index)]; }

    TSampleController dc;
    std::vector<std::unique_ptr<TObject>> links;
    std::vector<std::string> captions;
    std::vector<TcxValueTypeClass> types;
    std::vector<std::unique_ptr<TcxCustomEditProperties>> props;
};

// 开奖期号 like 2026%, and (红球和值 between 90 and 120 or 红球和值 in 60, 70, 80), 开奖日期 is blank.
void FillSample(TSampleLink* link) {
    // Passing nullptr as the list puts a condition at the root. The or-group is created under the
    // root and receives the two conditions on item 1.
    TcxFilterCriteria& c = link->dc.GetFilter();
    c.AddItem(nullptr, link->GetItemLink(0), ocLike, Variant(std::string("2026%")), "2026%");
    TcxFilterCriteriaItemList* group = c.GetRoot()->AddItemList(goOr);
    // Between takes a two-element array as low and high (90 and 120), and in-list takes all three
    // values. Each call also passes a matching text form of the value.
    c.AddItem(group, link->GetItemLink(1), ocBetween, VarArrayOf({Variant(90), Variant(120)}), "90;120");
    c.AddItem(group, link->GetItemLink(1), ocInList, VarArrayOf({Variant(60), Variant(70), Variant(80)}),
              "60;70;80");
    // A Null() value with ocEqual is the blank condition on the date item.
    c.AddItem(nullptr, link->GetItemLink(2), ocEqual, Null(), "blank");
}

// The form owns the link and both filter controls, so deleting it through the unique_ptr frees
// them all. The left control is linked to the filled sample, and the right one has no link and
// stays empty.
std::string PhotoControls(THeadlessDisplay& display, const std::string& folder) {
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 940, 240);
    auto* link = new TSampleLink(form.get());
    FillSample(link);
    auto* linked = new TcxFilterControl(form.get());
    linked->SetParent(form.get());
    linked->SetBounds(8, 8, 560, 224);
    linked->SetLinkComponent(link);
    auto* empty = new TcxFilterControl(form.get());
    empty->SetParent(form.get());
    empty->SetBounds(576, 8, 356, 224);
    // Shows the form and processes messages before focusing, so layout has run before the view
    // info is read.
    form->Show();
    Application->ProcessMessages();
    linked->SetFocus();
    linked->SetFocusedRow(linked->GetRow(3));
    linked->SetFocusedPart(fhtOperator);
    // Moves the mouse to the centre of the add-condition rectangle, for example Left 10 and Right
    // 30 give x 20. The next ProcessMessages lets the hover repaint before the PNG is saved.
    const TRect hot = linked->GetViewInfo()->GetAddConditionRect();
    display.MoveMouse(linked->GetHandle(), (hot.Left + hot.Right) / 2, (hot.Top + hot.Bottom) / 2);
    Application->ProcessMessages();
    const std::string path = folder + "/filter-control.png";
    display.SavePng(form->GetHandle(), path);
    return path;
}

// The link and the dialog live on the stack and the control is heap-allocated without an owner. At
// return the locals are destroyed in reverse order: control, dialog, link. The control's parent is
// cleared first.
std::string PhotoBuilder(THeadlessDisplay& display, const std::string& folder) {
    TSampleLink link(nullptr);
    FillSample(&link);
    TfmFilterControlDialog dialog(nullptr);
    auto control = std::make_unique<TcxFilterControl>(nullptr);
    control->SetLinkComponent(&link);
    dialog.Initialize(control.get(), {});
    dialog.SetBounds(0, 0, 568, 354);
    dialog.Show();
    Application->ProcessMessages();
    // The button that has the focus paints only on its next repaint.
    dialog.btOpen->Invalidate();
    // Delivers the repaint requested above before the dialog is saved.
    Application->ProcessMessages();
    const std::string path = folder + "/filter-builder.png";
    display.SavePng(dialog.GetHandle(), path);
    control->SetParent(nullptr);
    return path;
}

// Unlike the other photos, this one skips FillSample and builds an or-group of two conditions on
// item 0 only. The dialog then opens for item 0 with that item's value type, caption, properties
// and link.
std::string PhotoCustomFilter(THeadlessDisplay& display, const std::string& folder) {
    TSampleLink link(nullptr);
    TcxFilterCriteria& c = link.dc.GetFilter();
    TcxFilterCriteriaItemList* group = c.GetRoot()->AddItemList(goOr);
    c.AddItem(group, link.GetItemLink(0), ocLike, Variant(std::string("2026%")), "2026%");
    c.AddItem(group, link.GetItemLink(0), ocEqual, Variant(std::string("2025001")), "2025001");
    TcxFilterDialog dialog(&c, nullptr, nullptr, link.GetValueType(0), link.GetCaption(0), link.GetProperties(0),
                           link.GetItemLink(0));
    // poDesigned keeps the position set by SetLeft and SetTop at 0, 0.
    dialog.Position = poDesigned;
    dialog.SetLeft(0);
    dialog.SetTop(0);
    dialog.Show();
    Application->ProcessMessages();
    const std::string path = folder + "/custom-filter.png";
    display.SavePng(dialog.GetHandle(), path);
    return path;
}

} // namespace

// Initializes the units before any photo and finalizes them afterwards in reverse order. A braced
// list evaluates its elements left to right, so the paths come back as controls, builder and
// custom filter.
std::vector<std::string> DrawFilterControlSheets(THeadlessDisplay& display, const std::string& folder) {
    InitializeForms();
    InitializeEditUnit();
    InitializeTextEditUnit();
    InitializePopupEditUnit();
    InitializeDateEditUnit();
    InitializeGridUnits();
    std::vector<std::string> paths = {PhotoControls(display, folder), PhotoBuilder(display, folder),
                                      PhotoCustomFilter(display, folder)};
    FinalizeGridUnits();
    FinalizeDateEditUnit();
    FinalizePopupEditUnit();
    FinalizeTextEditUnit();
    FinalizeForms();
    return paths;
}

} // namespace zorvy::gallery
