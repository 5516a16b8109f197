// The spin editor: numbers parsed by value type, the effective range, steps at the range ends (clamped,
// refused, circular, at the 64-bit limit), keys, the held button's repeat, typing and validation.
#include "controls/editors/spin/SpinEdit.h"
#include "controls/editors/spin/SpinEditViewInfo.h"
#include "controls/editors/framework/EditRepository.h"
#include "controls/editors/framework/EditStyle.h"
#include "controls/foundation/graphics/Canvas.h"
#include "platform/classlib/Bitmap.h"
#include "controls/editors/filter/FilterEditHelpers.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace zorvy::test {
namespace {

// Gives a provider whose HoldsFractionalNumbers answer is the Fractional field, so a test can
// switch the data source between whole and fractional numbers while the properties stay attached.
class TFractionProvider : public TcxCustomEditDefaultValuesProvider {
  public:
    bool Fractional = false;
    bool HoldsFractionalNumbers() override { return Fractional; }
};

// Spin properties whose ClampsAtBounds returns false, so the overflow test runs once against
// properties that clamp at the bounds and once against properties that refuse the step.
class TRefusingSpinProperties : public TcxSpinEditProperties {
    ZORVY_CLASS(TRefusingSpinProperties, TcxSpinEditProperties)
  public:
    using TcxSpinEditProperties::TcxSpinEditProperties;
    bool ClampsAtBounds() const override { return false; }
};

// Each spin test gets a fresh form holding the editor under test and a second spin editor. Moving
// focus to the second editor makes the first one leave and validate its input.
class SpinEditTest : public EditorsTest {
  protected:
    // Builds a new form on every call and shows and pumps it, so handles and layout exist before
    // any key or mouse input. A test that calls this more than once must delete the previous form
    // itself, as the overflow test does in its loop.
    TcxSpinEdit* NewEdit(const TMetaClass* propertiesClass = TcxSpinEditProperties::StaticClass()) {
        form = NewForm();
        auto* edit = new TcxSpinEdit(form, false, propertiesClass);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        other = new TcxSpinEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 40, 120, 21);
        form->Show();
        Pump();
        return edit;
    }
    // Reads the value as it stands now. After typing, that is the typed number before any
    // validation, as the range test shows with 150.
    static TcxCustomSpinEditProperties* Props(TcxSpinEdit* e) { return e->GetSpinProperties(); }
    void Focus(TWinControl* c) {
        c->SetFocus();
        Pump();
    }
    static Variant ValueOf(TcxSpinEdit* e) {
        Variant v;
        e->GetValue(v);
        return v;
    }
    TForm* form = nullptr;
    TcxSpinEdit* other = nullptr;
};

// Integer parsing accepts "$" and "0x" hexadecimal but no exponent. Float parsing accepts an
// exponent but no hexadecimal. Trailing letters fail both. "1E400" is beyond the double range and
// is refused. A failed parse leaves the variant null. A successful one yields Int64 for vtInt and
// double for vtFloat.
TEST_F(SpinEditTest, TextsBecomeNumbersOfTheValueType) {
    TcxSpinEditProperties p(nullptr);
    struct Case {
        const char* text;
        TcxSpinEditValueType type;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1E3", vtFloat, true, 1000}, {"1E3", vtInt, false, 0},  {"$FF", vtInt, true, 255},
        {"0x10", vtInt, true, 16},    {"$FF", vtFloat, false, 0}, {"12abc", vtInt, false, 0},
        {"12abc", vtFloat, false, 0}, {"-2.5", vtFloat, true, -2.5}, {"1E400", vtFloat, false, 0},
    };
    for (const Case& c : cases) {
        p.SetValueType(c.type);
        Variant v;
        EXPECT_EQ(p.ParseNumberText(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v.AsDouble(), c.value) << c.text;
            EXPECT_EQ(v.VarType(), c.type == vtInt ? varInt64 : varDouble) << c.text;
        } else {
            EXPECT_TRUE(v.IsNull()) << c.text;
        }
    }
}

// Without a provider the type is vtFloat. Attached, it follows HoldsFractionalNumbers until
// SetValueType assigns one, which then wins.
TEST_F(SpinEditTest, TheValueTypeFollowsTheDataSourceUntilAssigned) {
    TcxSpinEditProperties p(nullptr);
    EXPECT_EQ(p.GetValueType(), vtFloat);
    TFractionProvider provider;
    p.AttachDefaultValuesProvider(&provider);
    EXPECT_EQ(p.GetValueType(), vtInt);
    provider.Fractional = true;
    EXPECT_EQ(p.GetValueType(), vtFloat);
    p.SetValueType(vtInt);
    EXPECT_EQ(p.GetValueType(), vtInt);
    // Detaching matters because provider is declared after p and is destroyed first.
    p.AttachDefaultValuesProvider(nullptr);
}

// Integer bounds round halves to even, so 10.5 gives 10 and 11.5 gives 12. A bound never assigned
// falls back to the type's limit: the int64 extremes for vtInt, and -1.7E308 for vtFloat.
TEST_F(SpinEditTest, TheEffectiveRangeRoundsIntegerBoundsAndDefaultsToTheTypeLimits) {
    TcxSpinEditProperties p(nullptr);
    p.SetValueType(vtInt);
    EXPECT_EQ(p.GetEffectiveMaxValue().AsInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(p.GetEffectiveMinValue().AsInt64(), std::numeric_limits<int64_t>::min());
    p.SetMaxValue(10.5);
    EXPECT_EQ(p.GetEffectiveMaxValue().AsInt64(), 10); // halves go to even
    p.SetMaxValue(11.5);
    EXPECT_EQ(p.GetEffectiveMaxValue().AsInt64(), 12);
    p.SetValueType(vtFloat);
    EXPECT_DOUBLE_EQ(p.GetEffectiveMaxValue().AsDouble(), 11.5);
    EXPECT_DOUBLE_EQ(p.GetEffectiveMinValue().AsDouble(), -1.7E308); // only the assigned bound is in force
    p.SetMinValue(0);
    EXPECT_DOUBLE_EQ(p.GetEffectiveMinValue().AsDouble(), 0);
}

// There are two buttons normally, four with the fast buttons, and none when the spin buttons are
// hidden.
TEST_F(SpinEditTest, TheButtonCollectionFollowsTheSpinButtonSettings) {
    TcxSpinEditProperties p(nullptr);
    EXPECT_EQ(p.GetButtons()->GetCount(), 2);
    p.GetSpinButtons()->SetShowFastButtons(true);
    EXPECT_EQ(p.GetButtons()->GetCount(), 4);
    p.GetSpinButtons()->SetVisible(false);
    EXPECT_EQ(p.GetButtons()->GetCount(), 0);
}

// DoStep(1) steps up, DoStep(0) steps down, and DoStep(3) steps up by the large increment. It
// returns false when nothing changed.
TEST_F(SpinEditTest, CircularStepsWrapAndPlainStepsStopAtTheEnds) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    Props(edit)->SetMinValue(0);
    Props(edit)->SetMaxValue(59);
    edit->SetEditValue(Variant(59));
    Focus(edit);
    EXPECT_FALSE(edit->DoStep(1)); // clamps: the text stays 59
    EXPECT_EQ(edit->GetText(), "59");
    Props(edit)->SetCircular(true);
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "0");
    EXPECT_TRUE(edit->DoStep(0));
    EXPECT_EQ(edit->GetText(), "59");
    Props(edit)->SetLargeIncrement(10);
    // The range 0..59 holds 60 values, so 59 + 10 = 69 wraps to 69 - 60 = 9.
    EXPECT_TRUE(edit->DoStep(3)); // 59 + 10 wraps to 9
    EXPECT_EQ(edit->GetText(), "9");
}

// Both the clamping and the refusing properties must leave int64 max in place on a normal or fast
// step up, with DoStep returning false. A step down must still reach max - 1.
TEST_F(SpinEditTest, AStepAtTheIntegerMaximumNeverOverflows) {
    for (const TMetaClass* kind : {TcxSpinEditProperties::StaticClass(), TRefusingSpinProperties::StaticClass()}) {
        TcxSpinEdit* edit = NewEdit(kind);
        Props(edit)->SetValueType(vtInt);
        edit->SetEditValue(Variant::FromInt64(std::numeric_limits<int64_t>::max()));
        Focus(edit);
        EXPECT_FALSE(edit->DoStep(1));
        EXPECT_FALSE(edit->DoStep(3));
        EXPECT_EQ(ValueOf(edit).AsInt64(), std::numeric_limits<int64_t>::max());
        EXPECT_EQ(edit->GetText(), "9223372036854775807");
        EXPECT_TRUE(edit->DoStep(0));
        EXPECT_EQ(ValueOf(edit).AsInt64(), std::numeric_limits<int64_t>::max() - 1);
        // NewEdit makes a new form each round, so this deletes the one from this round.
        delete form;
    }
}

// An increment of 0.5 rounds half to even, to 0. The step then changes nothing and returns false.
// An increment of 1.5 rounds to 2, so 5 becomes 7.
TEST_F(SpinEditTest, IntegerIncrementsRoundHalvesToEven) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    edit->SetEditValue(Variant(5));
    Focus(edit);
    Props(edit)->SetIncrement(0.5);
    EXPECT_FALSE(edit->DoStep(1));
    Props(edit)->SetIncrement(1.5);
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(ValueOf(edit).AsInt64(), 7);
}

// A typed 150 lies above the maximum of 100. Stepping down lands on the bound 100, not on 149.
// Stepping up from there is refused unless circular is set, which wraps it to the minimum 0.
TEST_F(SpinEditTest, AValueOutsideTheRangeStepsBackIntoIt) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    Props(edit)->SetMinValue(0);
    Props(edit)->SetMaxValue(100);
    Focus(edit);
    edit->SelectAllText();
    display.TypeText("150");
    Pump();
    EXPECT_EQ(ValueOf(edit).AsInt64(), 150); // typed, not validated yet
    EXPECT_TRUE(edit->DoStep(0));
    EXPECT_EQ(edit->GetText(), "100");
    edit->SelectAllText();
    display.TypeText("150");
    Pump();
    EXPECT_FALSE(edit->DoStep(1)); // up from above the range is refused unless circular
    Props(edit)->SetCircular(true);
    EXPECT_TRUE(edit->DoStep(1));
    EXPECT_EQ(edit->GetText(), "0");
}

// Up steps 20 to 21. Page Down is the fast down step and goes 21 to 11. Once the key is up, the
// spin state is 0 again. With UseCtrlIncrement, Up without Ctrl no longer steps, so the text stays
// 11.
TEST_F(SpinEditTest, KeysStepByTheirButtonsAndCtrlIncrementAsksForCtrl) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    edit->SetEditValue(Variant(20));
    Focus(edit);
    display.PressKey(VK_UP);
    Pump();
    EXPECT_EQ(edit->GetText(), "21");
    display.PressKey(VK_NEXT); // fast down
    Pump();
    EXPECT_EQ(edit->GetText(), "11");
    EXPECT_EQ(edit->GetSpinState(), 0); // the key is up again
    Props(edit)->UseCtrlIncrement = true;
    display.PressKey(VK_UP);
    Pump();
    EXPECT_EQ(edit->GetText(), "11");
}

// The press lands in the middle of button 1, the up button. The value steps at once to 1, at 400
// ms to 2, and 100 ms later to 3. Release drops the repeat timer, so a further 500 ms adds
// nothing.
TEST_F(SpinEditTest, AHeldButtonStepsAtOnceThenAfter400msThenEvery100ms) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    edit->SetEditValue(Variant(0));
    Focus(edit);
    const auto* vi = edit->GetEditViewInfo();
    ASSERT_EQ(vi->ButtonCount(), 2);
    const TRect up = vi->Button(1)->Bounds;
    const TPoint at{(up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2};
    display.PressMouse(edit->GetHandle(), at.X, at.Y);
    Pump();
    EXPECT_EQ(ValueOf(edit).AsInt64(), 1);
    Wait(399);
    EXPECT_EQ(ValueOf(edit).AsInt64(), 1);
    Wait(1);
    EXPECT_EQ(ValueOf(edit).AsInt64(), 2);
    Wait(100);
    EXPECT_EQ(ValueOf(edit).AsInt64(), 3);
    display.ReleaseMouse(edit->GetHandle(), at.X, at.Y);
    Pump();
    EXPECT_EQ(edit->GetRepeatTimer(), nullptr);
    Wait(500);
    EXPECT_EQ(ValueOf(edit).AsInt64(), 3);
}

// With CanEdit off the typed "9" is ignored, yet Down still steps 4 to 3.
TEST_F(SpinEditTest, WithoutCanEditTypingIsRefusedButTheKeysStillStep) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    Props(edit)->SetCanEdit(false);
    edit->SetEditValue(Variant(4));
    Focus(edit);
    display.TypeText("9");
    Pump();
    EXPECT_EQ(edit->GetText(), "4");
    display.PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(edit->GetText(), "3");
}

TEST_F(SpinEditTest, ValidationClampsTypedNumbersOrFailsWhenAskedTo) {
    TcxSpinEdit* edit = NewEdit();
    Props(edit)->SetValueType(vtInt);
    Props(edit)->SetMinValue(0);
    Props(edit)->SetMaxValue(100);
    // Each row holds the keys typed, the text before leaving, the value after focus moves to the
    // other editor, and the text shown after leaving.
    struct {
        const char* typed;
        const char* text; // as typed
        int64_t value;    // on leaving
        const char* shown;
    } const cases[] = {
        {"x0150", "0150", 100, "100"}, // the letter is refused; above the maximum
        {"-5", "-5", 0, "0"},          // below the minimum
        {"42", "42", 42, "42"},
    };
    for (const auto& c : cases) {
        Focus(edit);
        edit->SelectAllText();
        display.TypeText(c.typed);
        Pump();
        EXPECT_EQ(edit->GetText(), c.text);
        Focus(other);
        EXPECT_EQ(edit->GetEditValue().AsInt64(), c.value) << c.typed;
        EXPECT_EQ(edit->GetText(), c.shown) << c.typed;
    }

    // With ExceptionOnInvalidInput set, an out-of-range 101 fails validation instead of being
    // clamped. The malformed "1e" makes GetTypedValue throw.
    Props(edit)->ExceptionOnInvalidInput = true;
    Focus(edit);
    edit->SelectAllText();
    display.TypeText("101");
    Pump();
    EXPECT_FALSE(edit->ValidateInput(false));
    edit->SelectAllText();
    display.TypeText("1e");
    Pump();
    EXPECT_THROW(edit->GetTypedValue(), EcxEditError);
}

// Checks that InitializeSpinEditUnit registers the properties class by display name and maps it to
// the spin filter helper. The helper's operator mask, with the last argument true, is the
// comparisons mask with the ranges bits added.
TEST_F(SpinEditTest, RegistersItsSettingsAndAFilterHelperWithoutLike) {
    InitializeSpinEditUnit();
    const int index = GetEditPropertiesRegistry()->IndexOfClass(TcxSpinEditProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetEditPropertiesRegistry()->GetDisplayName(index), "SpinEdit");
    const TcxFilterEditHelperClass helperClass =
        GetFilterEditHelperRegistry()->LookupHelperClass(TcxSpinEditProperties::StaticClass());
    ASSERT_EQ(helperClass, TcxFilterSpinEditHelper::StaticClass());
    TcxSpinEditProperties p(nullptr);
    constexpr TcxFilterControlOperators comparisons = 1662, ranges = 30720;
    EXPECT_EQ(FilterEditHelper(helperClass)->GetAllowedOperators(&p, nullptr, false), comparisons);
    EXPECT_EQ(FilterEditHelper(helperClass)->GetAllowedOperators(&p, nullptr, true), comparisons | ranges);
    FinalizeSpinEditUnit();
}

// Stacked buttons share a left edge, and the up button (index 1) sits directly above the down
// button (index 0). In sbpHorzLeftRight the down button lies left of the client rectangle and the
// up button right of it, with left and right arrows.
TEST_F(SpinEditTest, ButtonsStackOnTheRightOrSitLeftAndRight) {
    TcxSpinEdit* edit = NewEdit();
    auto* vi = static_cast<TcxSpinEditViewInfo*>(edit->GetEditViewInfo());
    ASSERT_EQ(vi->ButtonCount(), 2);
    const TRect down = vi->Button(0)->Bounds, up = vi->Button(1)->Bounds;
    EXPECT_EQ(up.Left, down.Left);
    EXPECT_EQ(up.Bottom, down.Top); // up above down
    EXPECT_EQ(vi->ArrowDirection(1), arUp);
    Props(edit)->GetSpinButtons()->SetPosition(sbpHorzLeftRight);
    Pump();
    // The view info is fetched again after the position change and the pump, not reused from
    // before.
    vi = static_cast<TcxSpinEditViewInfo*>(edit->GetEditViewInfo());
    EXPECT_LT(vi->Button(0)->Bounds.Right, vi->ClientRect.Left + 1); // down at the left of the text
    EXPECT_GT(vi->Button(1)->Bounds.Left, vi->ClientRect.Right - 1);
    EXPECT_EQ(vi->ArrowDirection(0), arLeft);
}

// A spin editor's look painted into a bitmap, without a pointer: the arrow's dark pixels per row of a
// button; an up arrow widens downwards, a down arrow narrows.
TEST_F(SpinEditTest, TheStackedArrowsPointUpAndDown) {
    // Paints without a pointer (point -1, -1) into a 32-bit bitmap, then counts the dark pixels in
    // each row of each button's bounds.
    TcxSpinEditProperties properties(nullptr);
    TcxEditStyle style(nullptr);
    style.GetLookAndFeel()->SetNativeStyle(false);
    std::unique_ptr<TcxCustomEditViewData> viewData(properties.MakeViewData(&style, true));
    std::unique_ptr<TcxCustomEditViewInfo> vi(properties.CreateViewInfo());
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(120, 21);
    TcxCanvas canvas(bitmap.GetCanvas());
    viewData->FillViewInfo(&canvas, Rect(0, 0, 120, 21), Point(-1, -1), 0, 0, vi.get(), false);
    vi->PaintTo(&canvas);
    ASSERT_EQ(vi->ButtonCount(), 2);
    auto rows = [&](const TRect& r) {
        std::vector<int> counts;
        for (int y = r.Top; y < r.Bottom; ++y) {
            int n = 0;
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t c = bitmap.GetHandle()->Row(y)[x];
                // A pixel is dark when its three channels sum below 150. Rows with no dark pixel
                // are dropped, so each list holds only the arrow's rows, from top to bottom.
                if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 150) ++n;
            }
            if (n > 0) counts.push_back(n);
        }
        return counts;
    };
    const std::vector<int> up = rows(vi->Button(1)->Bounds), down = rows(vi->Button(0)->Bounds);
    ASSERT_GE(up.size(), 2u);
    ASSERT_GE(down.size(), 2u);
    // An up arrow has fewer dark pixels in its top row than in its bottom row. A down arrow has
    // the reverse.
    EXPECT_LT(up.front(), up.back());
    EXPECT_GT(down.front(), down.back());
}

} // namespace
} // namespace zorvy::test
