// The standard editor photos.
#include "StandardEditorSheets.h"

#include "controls/editors/calc/CalcEdit.h"
#include "controls/editors/combos/CheckComboBox.h"
#include "controls/editors/combos/ImageComboBox.h"
#include "controls/editors/framework/EditUnit.h"
#include "controls/editors/progress/ProgressBar.h"
#include "controls/foundation/lookandfeel/LookAndFeel.h"
#include "platform/classlib/Bitmap.h"
#include "platform/classlib/Forms.h"
#include "platform/classlib/ImageList.h"
#include "platform/display/HeadlessDisplay.h"

namespace zorvy::gallery {
namespace {

// Creates a T owned by and parented to `parent` and places it at `r`. It then sets the
// look-and-feel kind with native style off. T needs a constructor taking the parent and a GetStyle
// that has a look-and-feel.
template <class T> T* PlaceStandardEditor(TWinControl* parent, const TRect& r, TcxLookAndFeelKind kind) {
    auto* control = new T(parent);
    control->SetParent(parent);
    control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    control->GetStyle()->GetLookAndFeel()->SetKind(kind);
    control->GetStyle()->GetLookAndFeel()->SetNativeStyle(false);
    return control;
}

// Creates a progress bar through PlaceStandardEditor. Auto size is turned off and the bounds are
// applied a second time, because the first placement happened while the bar could still size
// itself.
TcxProgressBar* AddBar(TWinControl* parent, const TRect& r, TcxLookAndFeelKind kind, TcxProgressBarBarStyle style,
                       double position) {
    auto* bar = PlaceStandardEditor<TcxProgressBar>(parent, r, kind);
    bar->SetAutoSize(false);
    bar->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    bar->GetProperties()->SetBarStyle(style);
    bar->SetPosition(position);
    return bar;
}

// A calculator keeps no display of its own: this one keeps its text, so that its memory holds a number.
class TStandardSheetCalculator : public TcxCustomCalculator {
  public:
    using TcxCustomCalculator::TcxCustomCalculator;
    std::string GetDisplayText() override { return display_; }
    // Calculator button clicks read and write their text through these two overrides, so
    // `display_` holds whatever the last step showed.
    void SetDisplayText(const std::string& text) override { display_ = text; }

  private:
    // Starts at "0", so the first digit pressed has a text to work on.
    std::string display_ = "0";
};

// Stripes of red and gold, for the bitmap styles.
void FillStripes(TBitmap* image) {
    // Paints a 6 by 6 image as six one-pixel columns: the first three in one colour and the last
    // three in the other.
    image->SetSize(6, 6);
    for (int x = 0; x < 6; ++x) {
        image->GetCanvas()->GetBrush()->SetColor(x < 3 ? TColor(0x0000C0) : TColor(0x00C0FF));
        image->GetCanvas()->FillRect(TRect{x, 0, x + 1, 6});
    }
}

// Red, blue and gold balls of 12 x 12 on fuchsia, the list's transparent colour.
void AddBallImages(TImageList* images) {
    // Each ball is an ellipse inset one pixel within a fuchsia square. Pen and brush share the
    // colour, so the outline matches the fill.
    for (TColor color : {TColor(0x0000D0), TColor(0xD00000), TColor(0x00B0E0)}) {
        TBitmap ball;
        ball.SetSize(12, 12);
        ball.GetCanvas()->GetBrush()->SetColor(clFuchsia);
        ball.GetCanvas()->FillRect(TRect{0, 0, 12, 12});
        ball.GetCanvas()->GetBrush()->SetColor(color);
        ball.GetCanvas()->GetPen()->SetColor(color);
        ball.GetCanvas()->Ellipse(1, 1, 11, 11);
        // Fuchsia is passed as the mask colour, so the square around each ball is left out when
        // the image is drawn.
        images->AddMasked(&ball, clFuchsia);
    }
}

// Adds four items whose values are the integers 0 to 3. An edit value outside that range, such as
// the 9 used below, matches no item.
TcxImageComboBox* AddImageCombo(TWinControl* parent, const TRect& r, TcxLookAndFeelKind kind, TImageList* images) {
    auto* combo = PlaceStandardEditor<TcxImageComboBox>(parent, r, kind);
    TcxImageComboBoxProperties* p = combo->GetProperties();
    p->SetImages(images);
    const char* names[] = {"红球 Red", "蓝球 Blue", "金球 Gold", "无图 None"};
    for (int i = 0; i < 4; ++i) {
        TcxImageComboBoxItem* item = p->GetItems()->AddItem();
        item->SetDescription(names[i]);
        item->SetValue(Variant(i));
    }
    return combo;
}

// Items A to D (D disabled), A and C checked, shown as "A, C".
TcxCheckComboBox* AddCheckCombo(TWinControl* parent, const TRect& r, TcxLookAndFeelKind kind, int value) {
    auto* combo = PlaceStandardEditor<TcxCheckComboBox>(parent, r, kind);
    TcxCheckComboBoxProperties* p = combo->GetProperties();
    p->SetDelimiter(", ");
    for (const char* name : {"A", "B", "C", "D 停用"}) p->GetItems()->AddCheckItem()->SetDescription(name);
    p->GetItems()->GetItem(3)->SetEnabled(false);
    // The value 5 (binary 101) gives the first and third items, A and C, named in the comment
    // above. The 0 passed for the second combo leaves none checked.
    combo->SetEditValue(Variant(value));
    return combo;
}

} // namespace

// For each of the four kinds, this builds one form and saves four photos from it: the editor
// sheet, the calculator popup, the image combo list and the check combo list. That is sixteen
// paths in all.
std::vector<std::string> DrawStandardEditorPhotos(THeadlessDisplay& display, const std::string& folder) {
    InitializeForms();
    InitializeEditUnit();
    InitializeCalcEditUnit();
    InitializeProgressBarUnit();
    InitializeImageComboBoxUnit();
    InitializeCheckComboBoxUnit();
    std::vector<std::string> written;
    const std::pair<const char*, TcxLookAndFeelKind> kinds[] = {
        {"Flat", lfFlat}, {"Standard", lfStandard}, {"UltraFlat", lfUltraFlat}, {"Office11", lfOffice11}};
    for (const auto& [name, kind] : kinds) {
        auto* form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 820, 490);
        form->Show();

        // The plain calculator is 198 by 131. The one below it is exactly twice that size, 396 by
        // 262.
        auto* calc = new TcxCustomCalculator(form);
        calc->SetParent(form);
        calc->SetBounds(10, 10, 198, 131);
        auto* big = new TStandardSheetCalculator(form);
        big->SetParent(form);
        big->SetBounds(10, 150, 396, 262);

        auto* plain = PlaceStandardEditor<TcxCalcEdit>(form, Rect(220, 10, 380, 31), kind);
        plain->SetCalcValue(12345.5L);
        auto* grouped = PlaceStandardEditor<TcxCalcEdit>(form, Rect(220, 40, 380, 61), kind);
        grouped->GetProperties()->SetUseThousandSeparator(true);
        grouped->SetCalcValue(1234567.25L);
        auto* scientific = PlaceStandardEditor<TcxCalcEdit>(form, Rect(220, 70, 380, 91), kind);
        scientific->GetProperties()->SetScientificFormat(true);
        scientific->SetCalcValue(12345);
        auto* disabled = PlaceStandardEditor<TcxCalcEdit>(form, Rect(220, 100, 380, 121), kind);
        disabled->SetCalcValue(0.125L);
        disabled->SetEnabled(false);

        auto* images = new TImageList(form);
        images->SetWidth(12);
        images->SetHeight(12);
        AddBallImages(images);
        // Value 1 selects the second item. The right-aligned combo below takes value 2, and the
        // description-less one takes value 0.
        AddImageCombo(form, Rect(10, 425, 170, 446), kind, images)->SetEditValue(Variant(1));
        TcxImageComboBox* right = AddImageCombo(form, Rect(180, 425, 340, 446), kind, images);
        right->GetProperties()->SetImageAlign(iaRight);
        right->SetEditValue(Variant(2));
        TcxImageComboBox* bare = AddImageCombo(form, Rect(350, 425, 410, 446), kind, images);
        bare->GetProperties()->SetShowDescriptions(false);
        bare->SetEditValue(Variant(0));
        TcxImageComboBox* unknown = AddImageCombo(form, Rect(10, 455, 170, 476), kind, images);
        unknown->GetProperties()->SetDefaultDescription("未知 Unknown");
        // No item has the value 9, so this combo has no matching item and has the default
        // description to fall back on.
        unknown->SetEditValue(Variant(9));
        TcxImageComboBox* listed = AddImageCombo(form, Rect(180, 455, 340, 476), kind, images);
        listed->SetEditValue(Variant(3));
        TcxCheckComboBox* checks = AddCheckCombo(form, Rect(420, 425, 600, 446), kind, 5);
        AddCheckCombo(form, Rect(420, 455, 600, 476), kind, 0);

        int y = 10;
        // The six styles take rows 30 apart starting at y 10, so y is 190 when the loop ends. The
        // left bar is at 45 and the right one at 92, with a peak of 97.
        for (TcxProgressBarBarStyle style : {cxbsSolid, cxbsLEDs, cxbsGradient, cxbsGradientLEDs, cxbsBitmap,
                                              cxbsBitmapLEDs}) {
            TcxProgressBar* bar = AddBar(form, Rect(420, y, 620, y + 22), kind, style, 45);
            if (style == cxbsBitmap || style == cxbsBitmapLEDs) FillStripes(bar->GetProperties()->GetForegroundImage());
            TcxProgressBar* loaded = AddBar(form, Rect(630, y, 810, y + 22), kind, style, 92);
            loaded->GetProperties()->SetShowOverload(true);
            loaded->GetProperties()->SetShowPeak(true);
            loaded->GetProperties()->SetPeakValue(97);
            loaded->GetProperties()->SetShowTextStyle(cxtsPosition);
            if (style == cxbsBitmap || style == cxbsBitmapLEDs)
                FillStripes(loaded->GetProperties()->GetForegroundImage());
            y += 30;
        }
        // Two bevelled bars fill the row at y 190. Adding 34 then moves y to 224 for the vertical
        // bars.
        TcxProgressBar* raised = AddBar(form, Rect(420, y, 620, y + 22), kind, cxbsLEDs, 100);
        raised->GetProperties()->SetBarBevelOuter(cxbvRaised);
        TcxProgressBar* lowered = AddBar(form, Rect(630, y, 810, y + 22), kind, cxbsSolid, 30);
        lowered->GetProperties()->SetBarBevelOuter(cxbvLowered);
        lowered->GetProperties()->SetSolidTextColor(true);
        y += 34;
        int x = 420;
        for (TcxProgressBarBarStyle style : {cxbsSolid, cxbsLEDs, cxbsGradient, cxbsGradientLEDs}) {
            // Four vertical bars, each 30 by 150, sit at x 420, 460, 500 and 540, so x is 580 when
            // the loop ends.
            TcxProgressBar* tall = AddBar(form, Rect(x, y, x + 30, y + 150), kind, style, 60);
            tall->GetProperties()->SetOrientation(cxorVertical);
            tall->GetProperties()->SetTextOrientation(cxorVertical);
            tall->GetProperties()->SetShowOverload(true);
            x += 40;
        }
        TcxProgressBar* collapsed = AddBar(form, Rect(x, y, x + 200, y + 22), kind, cxbsGradientLEDs, 0);
        // With Max at 0 and the position set to 1e9, the position lies far above the bar's range.
        collapsed->GetProperties()->SetMax(0);
        collapsed->SetPosition(1e9);
        // Auto-sized: one text line high inside its frame, whatever height it was placed with.
        PlaceStandardEditor<TcxProgressBar>(form, Rect(x, y + 34, x + 200, y + 90), kind)->SetPosition(75);

        plain->SetFocus();
        Application->ProcessMessages();
        // Stored once the form is laid out: every layout of the buttons clears the memory.
        big->ButtonClick(cbNum5);
        big->ButtonClick(cbMS);
        Application->ProcessMessages();
        const std::string path = folder + "/editors-standard-" + name + ".png";
        display.SavePng(form->GetHandle(), path);
        written.push_back(path);

        plain->DropDown();
        Application->ProcessMessages();
        // Works out 7 × 6 = 42 on the popup's calculator and stores it in memory before the popup
        // is photographed.
        for (TcxCalcButtonKind b : {cbNum7, cbMul, cbNum6, cbEqual, cbMS}) plain->GetCalculator()->ButtonClick(b);
        Application->ProcessMessages();
        const std::string popupPath = folder + "/editors-calc-popup-" + name + ".png";
        display.SavePng(plain->GetPopupWindow()->GetHandle(), popupPath);
        written.push_back(popupPath);
        // Each popup is closed before the next editor takes focus and drops down, so each capture
        // shows only one popup.
        plain->SetDroppedDown(false);

        listed->SetFocus();
        listed->DropDown();
        Application->ProcessMessages();
        const std::string listPath = folder + "/editors-image-combo-list-" + name + ".png";
        display.SavePng(listed->GetPopupWindow()->GetHandle(), listPath);
        written.push_back(listPath);
        listed->SetDroppedDown(false);

        checks->SetFocus();
        checks->DropDown();
        Application->ProcessMessages();
        const std::string checkPath = folder + "/editors-check-combo-list-" + name + ".png";
        display.SavePng(checks->GetPopupWindow()->GetHandle(), checkPath);
        written.push_back(checkPath);
        checks->SetDroppedDown(false);
        // Deleting the form also frees the editors, calculators and image list, all of which were
        // created with the form as owner. The units are finished after the last form is gone.
        delete form;
        Application->ProcessMessages();
    }
    FinalizeCheckComboBoxUnit();
    FinalizeImageComboBoxUnit();
    FinalizeProgressBarUnit();
    FinalizeCalcEditUnit();
    FinalizeEditUnit();
    FinalizeForms();
    return written;
}

} // namespace zorvy::gallery
