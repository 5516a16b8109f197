// The masked editor on a form: typed keys go through the mask, the value drops what the mask does not
// save, an unfilled mask fails validation, and without a mask it is the text editor.
#include "controls/editors/mask/MaskEdit.h"
#include "controls/editors/mask/MaskEditUnit.h"
#include "controls/editors/framework/EditRepository.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/VirtualKeys.h"
#include "tests/controls/editors/EditorsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorvy::test {
namespace {

// Each test gets a fresh form holding the editor under test and a second editor, other. Moving
// focus to other makes the first editor leave editing, which is when the tests read its committed
// value.
class MaskEditTest : public EditorsTest {
  protected:
    TcxMaskEdit* NewEdit(const std::string& mask) {
        form = NewForm();
        auto* edit = new TcxMaskEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        // The mask is set before the form is shown, so the editor first appears with it.
        static_cast<TcxMaskEditProperties*>(edit->GetProperties())->SetEditMask(mask);
        other = new TcxMaskEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 40, 120, 21);
        form->Show();
        Pump();
        return edit;
    }
    // Pumping lets the focus-change messages run before the test asserts anything.
    void Focus(TWinControl* c) {
        c->SetFocus();
        Pump();
    }
    TForm* form = nullptr;
    TcxMaskEdit* other = nullptr;
};

// In "(99)00;0;_" the middle field 0 keeps literals out of the value, so the empty text is four
// spaces, one for each digit position. The value read after focus moves away is 1234, not (12)34.
TEST_F(MaskEditTest, TypedDigitsFillThePositionsAndTheValueDropsTheLiterals) {
    TcxMaskEdit* edit = NewEdit("(99)00;0;_");
    EXPECT_EQ(edit->GetMaskProperties()->GetEmptyText(), "    ");
    Focus(edit);
    EXPECT_EQ(edit->GetText(), "(__)__");
    // Home puts the caret on the first position. The typed digits then skip over ")" on their own,
    // and x is dropped.
    display.PressKey(VK_HOME);
    display.TypeText("1x234"); // the letter is refused by a digit position
    Pump();
    EXPECT_EQ(edit->GetText(), "(12)34");
    Focus(other);
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "1234");
}

// Literals are saved here (field 1). With the caret on "-" at index 2, a typed 7 goes to the next
// position, index 3, giving "__-7_".
TEST_F(MaskEditTest, TypingOverALiteralAndBackspace) {
    TcxMaskEdit* edit = NewEdit("00-00;1;_");
    Focus(edit);
    edit->SetSelStartLocked(2); // on the "-"
    // A locked selection change does not redraw the mask on its own, so the display is refreshed
    // before typing.
    edit->GetMode()->RefreshMaskDisplay();
    display.TypeText("7");
    Pump();
    EXPECT_EQ(edit->GetText(), "__-7_");
    display.PressKey(VK_BACK); // back over the written position
    Pump();
    EXPECT_EQ(edit->GetText(), "__-__");
}

TEST_F(MaskEditTest, PastingOverwritesPositions) {
    TcxMaskEdit* edit = NewEdit("00000-00;1;_");
    Focus(edit);
    edit->SetSelStartLocked(3);
    // "12" fills positions 3 and 4; the caret then lands on 6 because index 5 holds the literal
    // "-".
    edit->ReplaceSelectedText("12");
    EXPECT_EQ(edit->GetText(), "___12-__");
    EXPECT_EQ(edit->GetSelectionStart(), 6); // past the literal
}

TEST_F(MaskEditTest, ClipboardPasteAndCutGoThroughTheMask) {
    TcxMaskEdit* edit = NewEdit("000-000;1;_");
    Focus(edit);
    // The paste starts at 1 and fills indexes 1 and 2. The caret lands on 4 because the literal
    // sits at 3.
    SetClipboardText("98");
    edit->SetSelStartLocked(1);
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->GetText(), "_98-___");
    EXPECT_EQ(edit->GetSelectionStart(), 4); // position 3 is the literal
    edit->SetSelStartLocked(1);
    edit->SetSelLengthLocked(3); // "98-"
    // The cut copies the selected text with its literal but clears only the positions, so the "-"
    // stays in place.
    edit->CutToClipboard();
    EXPECT_EQ(edit->GetText(), "___-___"); // the literal stays
    EXPECT_EQ(GetClipboardText().value_or(""), "98-");
}

// Both positions of "00" are required, so a single typed digit fails validation. Once
// IgnoreMaskBlank is set and the digit is deleted, the fully blank template passes.
TEST_F(MaskEditTest, AnUnfilledRequiredPositionFailsValidation) {
    TcxMaskEdit* edit = NewEdit("00;0;_");
    Focus(edit);
    display.PressKey(VK_HOME);
    display.TypeText("1");
    Pump();
    EXPECT_FALSE(edit->ValidateInput(false));
    edit->GetMaskProperties()->SetIgnoreMaskBlank(true);
    display.PressKey(VK_HOME);
    display.PressKey(VK_DELETE);
    Pump();
    EXPECT_EQ(edit->GetText(), "__");
    EXPECT_TRUE(edit->ValidateInput(false)); // the untouched template passes with IgnoreMaskBlank
}

// An empty mask takes any text unchanged, non-ASCII included, and the value equals the shown text.
TEST_F(MaskEditTest, WithoutAMaskItIsTheTextEditor) {
    TcxMaskEdit* edit = NewEdit("");
    Focus(edit);
    display.TypeText("ab中");
    Pump();
    EXPECT_EQ(edit->GetText(), "ab中");
    Focus(other);
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "ab中");
}

TEST_F(MaskEditTest, RegistersItsSettingsAsAnEditorKindAndItsFilterHelper) {
    // The text editor unit is initialized first, and finalized last, around the mask unit.
    InitializeTextEditUnit();
    InitializeMaskEditUnit();
    const int index = GetEditPropertiesRegistry()->IndexOfClass(TcxMaskEditProperties::StaticClass());
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetEditPropertiesRegistry()->GetDisplayName(index), "MaskEdit");
    const TcxFilterEditHelperClass helperClass =
        GetFilterEditHelperRegistry()->LookupHelperClass(TcxMaskEditProperties::StaticClass());
    ASSERT_EQ(helperClass, TcxFilterMaskEditHelper::StaticClass());
    const TcxCustomFilterEditHelper* helper = FilterEditHelper(helperClass);

    // Like and not like only for text without a mask; ranges and lists when extended.
    TcxMaskEditProperties masked(nullptr), plain(nullptr);
    masked.SetEditMask("00;0;_");
    // The three operator sets are bit masks joined with "|". A plain string gets the like
    // operators, a mask removes them, and an extended request on an integer type adds the range
    // operators.
    constexpr TcxFilterControlOperators comparisons = 1662, likes = 384, ranges = 30720;
    EXPECT_EQ(helper->GetAllowedOperators(&plain, &cxStringValueType, false), comparisons | likes);
    EXPECT_EQ(helper->GetAllowedOperators(&masked, &cxStringValueType, false), comparisons);
    EXPECT_EQ(helper->GetAllowedOperators(&plain, &cxIntegerValueType, true), comparisons | ranges);

    // A filter value is typed in a masked editor prepared from the column's settings.
    std::unique_ptr<TcxCustomEdit> editor(AcquireFilterEditor(helperClass, &masked, nullptr));
    ASSERT_NE(dynamic_cast<TcxMaskEdit*>(editor.get()), nullptr);
    auto* prepared = static_cast<TcxMaskEdit*>(editor.get())->GetMaskProperties();
    EXPECT_EQ(prepared->GetEditMask(), "00;0;_");
    EXPECT_FALSE(prepared->GetAutoSelect()) << "a masked value is typed from its first position";
    // Preparing from the unmasked properties turns AutoSelect back on.
    helper->PrepareFilterProperties(prepared, &plain, false);
    EXPECT_TRUE(prepared->GetAutoSelect());

    // Once the mask unit is finalized, mask properties fall back to the text editor's filter
    // helper.
    FinalizeMaskEditUnit();
    EXPECT_EQ(GetFilterEditHelperRegistry()->LookupHelperClass(TcxMaskEditProperties::StaticClass()),
              TcxFilterTextEditHelper::StaticClass())
        << "the text editor's helper again";
    FinalizeTextEditUnit();
}

TEST_F(MaskEditTest, RegularExpressionKinds) {
    TcxMaskEdit* edit = NewEdit("999");
    auto* p = static_cast<TcxMaskEditProperties*>(edit->GetProperties());
    // Switching a standard mask to an expression kind clears it. Switching between the two
    // expression kinds keeps it.
    p->SetMaskKind(emkRegExpr);
    EXPECT_EQ(p->GetEditMask(), "") << "a standard mask means nothing as an expression";
    p->SetEditMask("\\d+");
    p->SetMaskKind(emkRegExprEx);
    EXPECT_EQ(p->GetEditMask(), "\\d+") << "kept between the two expression kinds";
    try {
        // An invalid expression throws EcxMaskEditError. Its message puts each error on its own
        // CRLF-separated line, with line and character positions. Reaching FAIL means nothing was
        // thrown.
        p->SetEditMask("a**|*b");
        FAIL();
    } catch (const EcxMaskEditError& e) {
        EXPECT_EQ(std::string(e.what()), "Regular expression errors:\r\n"
                                         "Line1, Char3: The '*' quantifier cannot be applied here\r\n"
                                         "Line1, Char5: Illegal quantifier '*'");
    }
    EXPECT_EQ(p->GetEditMask(), "\\d+") << "the old mask stays";
}

TEST_F(MaskEditTest, TypingUnderARegularExpressionRefusesWhatCannotMatch) {
    TcxMaskEdit* edit = NewEdit("");
    auto* p = static_cast<TcxMaskEditProperties*>(edit->GetProperties());
    p->SetMaskKind(emkRegExpr);
    p->SetEditMask("[a-c]\\d+");
    Focus(edit);
    // Under "[a-c]\d+", x and 1 cannot start a match and are dropped; b, 2 and 3 are then
    // accepted.
    display.TypeText("x1b23");
    Pump();
    EXPECT_EQ(edit->GetText(), "b23");
    // A character in the middle after which the rest no longer matches is refused, not cut.
    display.PressKey(VK_HOME);
    display.PressKey(VK_RIGHT);
    // With the caret after b, "ba23" could never match, so the "a" is refused and the text is left
    // unchanged. A "9" keeps the text matchable and is inserted.
    display.TypeText("a");
    Pump();
    EXPECT_EQ(edit->GetText(), "b23");
    display.TypeText("9");
    Pump();
    EXPECT_EQ(edit->GetText(), "b923");
}

// Each literal of the expression that accepts the character gives it its case, the last one the case
// the editor shows: in abc|ABD, typed a passes a and then A.
TEST_F(MaskEditTest, ACaseInsensitiveExpressionShowsTheCaseOfTheLastLiteralThatAccepts) {
    TcxMaskEdit* edit = NewEdit("");
    auto* p = static_cast<TcxMaskEditProperties*>(edit->GetProperties());
    p->SetMaskKind(emkRegExpr);
    p->SetCaseInsensitive(true);
    p->SetEditMask("abc|ABD");
    Focus(edit);
    display.TypeText("a");
    Pump();
    EXPECT_EQ(edit->GetText(), "A");
    display.TypeText("bc");
    Pump();
    EXPECT_EQ(edit->GetText(), "ABc") << "c is accepted by abc alone";
    // FormatWithMask applies the same per-character rule to a whole string, so the refused Y
    // simply drops out.
    EXPECT_EQ(edit->GetMode()->FormatWithMask("aYbc", false), "ABc") << "Y is refused";
    EXPECT_EQ(edit->GetMode()->FormatWithMask("ab", false), "AB");
}

TEST_F(MaskEditTest, TheExtendedKindTypesAndDeletesForcedCharacters) {
    TcxMaskEdit* edit = NewEdit("");
    auto* p = static_cast<TcxMaskEditProperties*>(edit->GetProperties());
    p->SetMaskKind(emkRegExprEx);
    p->SetEditMask("(\\d\\d)-(\\d\\d)");
    Focus(edit);
    display.TypeText("12");
    Pump();
    // The extended kind writes the forced "-" as soon as the second digit is typed.
    EXPECT_EQ(edit->GetText(), "12-");
    display.PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(edit->GetText(), "1") << "the separator goes with the digit that brought it";
    display.TypeText("234");
    Pump();
    EXPECT_EQ(edit->GetText(), "12-34");
    // From the end of "12-34" the caret steps 5, 4, 3 and then jumps over the "-" at 2, landing on
    // 1 after three presses.
    display.PressKey(VK_LEFT);
    display.PressKey(VK_LEFT);
    display.PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(edit->GetSelectionStart(), 1) << "Left skips back over the separator";
}

TEST_F(MaskEditTest, AFixedPrefixIsTheEmptyTextAndCannotBeDeleted) {
    TcxMaskEdit* edit = NewEdit("");
    auto* p = static_cast<TcxMaskEditProperties*>(edit->GetProperties());
    p->SetMaskKind(emkRegExprEx);
    // The quoted literal 'No.' is a fixed prefix: it is the empty text, and Backspace stops at it
    // once the 7 is gone.
    p->SetEditMask("'No.'\\d+");
    EXPECT_EQ(p->GetEmptyText(), "No.");
    Focus(edit);
    display.TypeText("7");
    Pump();
    EXPECT_EQ(edit->GetText(), "No.7");
    display.PressKey(VK_BACK);
    display.PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(edit->GetText(), "No.");
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

TEST_F(MaskEditTest, AFoldingLetterCaseFoldsTheTypedLettersAndTheMasksComparisons) {
    TcxMaskEdit* edit = NewEdit("LLL;1;_");
    TcxCustomMaskEditProperties* p = edit->GetMaskProperties();
    // While the case folds to upper, the mask is case-insensitive whatever SetCaseInsensitive is
    // given. Returning to ecNormal lets the setting work again.
    p->SetCaseInsensitive(false);
    EXPECT_FALSE(p->GetCaseInsensitive());
    p->SetCharCase(ecUpperCase);
    EXPECT_TRUE(p->GetCaseInsensitive());
    p->SetCaseInsensitive(false); // no effect while the case folds
    EXPECT_TRUE(p->GetCaseInsensitive());
    Focus(edit);
    // The L positions take the lowercase letters and show them upper-cased.
    display.TypeText("abc");
    Pump();
    EXPECT_EQ(edit->GetText(), "ABC");
    p->SetCharCase(ecNormal);
    p->SetCaseInsensitive(false);
    EXPECT_FALSE(p->GetCaseInsensitive());
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

TEST_F(MaskEditTest, AClickInTheTextShowsTheOneCharacterCaret) {
    TcxMaskEdit* edit = NewEdit("00-00;1;_");
    Focus(edit);
    // The selection length is set to 0 first, so a length of 1 afterwards can only come from the
    // click.
    edit->GetInnerTextEdit()->SetSelLength(0);
    display.Click(edit->GetInnerTextEdit()->GetHandle(), 1, 5); // before the first position
    Pump();
    EXPECT_EQ(edit->GetSelectionStart(), 0);
    EXPECT_EQ(edit->GetSelectionLength(), 1);
    // A caret the program puts down shows the one-character caret too.
    edit->GetInnerTextEdit()->SetSelStart(3);
    EXPECT_EQ(edit->GetSelectionLength(), 1);
    // Without a mask a click leaves a plain caret.
    TcxMaskEdit* plain = other;
    Focus(plain);
    plain->SetText("abc");
    display.Click(plain->GetInnerTextEdit()->GetHandle(), 1, 5);
    Pump();
    EXPECT_EQ(plain->GetSelectionLength(), 0);
}

TEST_F(MaskEditTest, CheckedTextUnderAMaskBecomesTheValueOrIsRefusedWhole) {
    TcxMaskEdit* edit = NewEdit("(99)00;0;_");
    // AcceptText runs while the editor is unfocused, so both the shown text and the value are the
    // literal-free 1234. Focusing the editor then shows the template "(12)34".
    Focus(other);
    EXPECT_TRUE(edit->AcceptText("1234"));
    EXPECT_EQ(edit->GetText(), "1234");
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "1234");
    EXPECT_EQ(edit->GetValueText(), "1234");
    Focus(edit);
    EXPECT_EQ(edit->GetText(), "(12)34");
    // Read-only: a change the user makes is refused, reported as refused, and writes nothing.
    edit->GetProperties()->SetReadOnly(true);
    // Inside a user change on a read-only editor, AcceptText returns false and leaves the value
    // and the text as they were. Begin and End are paired around the call.
    edit->BeginUserChange();
    EXPECT_FALSE(edit->AcceptText("99"));
    edit->EndUserChange();
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "1234");
    EXPECT_EQ(edit->GetText(), "(12)34");
}

TEST_F(MaskEditTest, AnUnfocusedDisplayTextIsAlreadyTheValue) {
    TcxMaskEdit* edit = NewEdit("(99)00;0;_");
    Focus(other);
    // While unfocused, the stored display value is the shown text as it is.
    edit->StoreDisplayValue(Variant("5678"));
    EXPECT_EQ(edit->GetText(), "5678");
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "5678");
    // Blanks and literals kept in sight: the shown text is the template filled in.
    edit->GetMaskProperties()->SetAlwaysShowBlanksAndLiterals(true);
    edit->StoreDisplayValue(Variant("(12)34"));
    EXPECT_EQ(edit->GetText(), "(12)34");
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "1234");
}

TEST_F(MaskEditTest, ALineFeedInAnAnyCharacterPositionShowsTheBlank) {
    TcxMaskEdit* edit = NewEdit("C;1;_");
    // The single any-character position shows a line feed as the blank. Of "x\r\n", only the x
    // stays in that position.
    edit->SetEditValue(Variant("\n"));
    Focus(edit);
    EXPECT_EQ(edit->GetText(), "_");
    Focus(other);
    edit->SetEditValue(Variant("x\r\n"));
    Focus(edit);
    EXPECT_EQ(edit->GetText(), "x");
}

TEST_F(MaskEditTest, ALoadedTextGoesThroughTheMaskOnceLoadingEnds) {
    TcxMaskEdit* edit = NewEdit("(99)00;0;_");
    Focus(other);
    // With csLoading set, the applied text is stored as given, literals included.
    edit->SetComponentStateFlag(csLoading, true);
    edit->ApplyDisplayValue(Variant("(12)34"));
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "(12)34") << "taken as it is while loading";
    int changes = 0;
    // OnChange is attached only after the text is applied, so the zero below says that Loaded's
    // reformatting to 1234 raises no change.
    edit->GetProperties()->OnChange = [&](TObject*) { ++changes; };
    edit->Loaded();
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "1234");
    EXPECT_EQ(edit->GetText(), "1234");
    EXPECT_EQ(changes, 0);
}

TEST_F(MaskEditTest, AMaskSetsTheLengthAndSetsTheLookupItemsAside) {
    TcxMaskEditProperties p(nullptr);
    p.SetLookupItems({"12", "34"});
    p.SetMaxLength(5);
    EXPECT_EQ(p.GetMaxLength(), 5);
    EXPECT_TRUE(p.UsesLookupList());
    EXPECT_EQ(p.GetFormatFlags(), 1);
    // Setting a mask sets the lookup items aside and resets the format flags.
    p.SetEditMask("00;0;_");
    EXPECT_FALSE(p.UsesLookupList());
    EXPECT_EQ(p.GetFormatFlags(), 0);
    TChangeCounter counter(p);
    // Under a mask, the max length reads back 0, yet setting it still counts as one change.
    // Setting IgnoreMaskBlank adds no change.
    p.SetMaxLength(8);
    EXPECT_EQ(p.GetMaxLength(), 0);
    EXPECT_EQ(counter.Count, 1);
    p.SetIgnoreMaskBlank(true); // a plain setting
    EXPECT_EQ(counter.Count, 1);

    // A copy takes the mask in force and the mask settings.
    TcxMaskEditProperties copy(nullptr);
    p.SetAlwaysShowBlanksAndLiterals(true);
    // Assign copies the mask together with the IgnoreMaskBlank and AlwaysShowBlanksAndLiterals
    // settings.
    copy.Assign(&p);
    EXPECT_EQ(copy.GetEditMask(), "00;0;_");
    EXPECT_TRUE(copy.GetIgnoreMaskBlank());
    EXPECT_TRUE(copy.GetAlwaysShowBlanksAndLiterals());
}

TEST_F(MaskEditTest, UpAndDownAreTheEditorsOwnOnlyWithoutAnOpenPopup) {
    TcxMaskEdit* edit = NewEdit("00;0;_");
    int keyDowns = 0;
    edit->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keyDowns; };
    Focus(edit);
    // Without an open popup, Down reaches OnKeyDown once and leaves the text untouched.
    display.PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(keyDowns, 1) << "fired once and swallowed";
    EXPECT_EQ(edit->GetText(), "__");
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

// A standard mode that counts the preparations for a whole-text selection and, when asked, lets a
// deletion pass on to the inner edit (as modes of other kinds do).
class TRecordingMaskMode : public TcxMaskEditStandardMode {
  public:
    using TcxMaskEditStandardMode::TcxMaskEditStandardMode;
    // Counts the calls instead of doing the base class's preparation.
    void PrepareForSelectAll() override { ++Prepared; }
    // With PassDeletes set, the mode reports a deletion as passed on without running the standard
    // handling.
    bool ProcessDelete() override { return PassDeletes || TcxMaskEditStandardMode::ProcessDelete(); }
    int Prepared = 0;
    bool PassDeletes = false;
};

class TRecordingMaskProperties : public TcxMaskEditProperties {
    ZORVY_CLASS(TRecordingMaskProperties, TcxMaskEditProperties)
  public:
    using TcxMaskEditProperties::TcxMaskEditProperties;
    std::unique_ptr<TcxMaskEditCustomMode> CreateMode(TcxMaskEditModeEdit* edit) const override {
        // The mode gets the edit; when there is none, it gets these properties instead. The
        // const_cast is needed because CreateMode is const.
        return std::make_unique<TRecordingMaskMode>(edit, edit ? nullptr : const_cast<TRecordingMaskProperties*>(this));
    }
};

// The string's address travels as the WM_GETTEXT buffer. A buffer size of 0 returns the whole
// text, while a nonzero size cuts it, as the tests below expect.
std::string WindowText(TWinControl* c, WPARAM bufferSize = 0) {
    std::string text;
    SendMessage(c->GetHandle(), WM_GETTEXT, bufferSize, reinterpret_cast<LPARAM>(&text));
    return text;
}

TEST_F(MaskEditTest, TheWindowTextIsTheValueFormOfTheMaskedText) {
    TcxMaskEdit* edit = NewEdit("(99)00;0;_");
    Focus(edit);
    display.PressKey(VK_HOME);
    display.TypeText("1234");
    Pump();
    ASSERT_EQ(edit->GetText(), "(12)34");
    EXPECT_EQ(WindowText(edit), "1234");
    EXPECT_EQ(SendMessage(edit->GetHandle(), WM_GETTEXTLENGTH), 4);
    // A three-byte buffer keeps one byte for the terminating zero, so two characters come back.
    EXPECT_EQ(WindowText(edit, 3), "12") << "cut to the buffer, room kept for the terminating zero";
    // A value the program sets reads as well as a typed one.
    edit->SetEditValue(Variant("5678"));
    ASSERT_EQ(edit->GetText(), "(56)78");
    EXPECT_EQ(WindowText(edit), "5678");
    // The saved literals stay; a cut never splits a character.
    edit->GetMaskProperties()->SetEditMask("C-C;1;_");
    edit->SetEditValue(Variant("中-文"));
    EXPECT_EQ(WindowText(edit), "中-文");
    // In UTF-8, 中 takes three bytes and "-" one. Six bytes less the terminator leaves five: "中-"
    // uses four, and 文 would need three more.
    EXPECT_EQ(WindowText(edit, 6), "中-") << "five bytes fit, the next character would not";
    // Without a mask it is the shown text.
    other->SetText("(1)");
    EXPECT_EQ(WindowText(other), "(1)");
}

TEST_F(MaskEditTest, EnteringWithAutoSelectAndADoubleClickPrepareTheModeForSelectingAll) {
    form = NewForm();
    auto* edit = new TcxMaskEdit(form, false, TRecordingMaskProperties::StaticClass());
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    edit->GetMaskProperties()->SetEditMask("(99)00;0;_");
    other = new TcxMaskEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 40, 120, 21);
    form->Show();
    Pump();
    // The mode is made by TRecordingMaskProperties::CreateMode, so the cast succeeds and Prepared
    // can be read.
    auto* mode = dynamic_cast<TRecordingMaskMode*>(edit->GetMode());
    ASSERT_NE(mode, nullptr);
    Focus(edit);
    // Entering with AutoSelect on prepares the mode once and selects all six template characters.
    EXPECT_EQ(mode->Prepared, 1);
    EXPECT_EQ(edit->GetSelectionStart(), 0);
    EXPECT_EQ(edit->GetSelectionLength(), 6) << "the whole template selected";
    Focus(other);
    edit->GetMaskProperties()->SetAutoSelect(false);
    Focus(edit);
    EXPECT_EQ(mode->Prepared, 1) << "no whole-text selection to prepare for";
    // With AutoSelect off, focusing does not prepare the mode, but a double click does, bringing
    // the count to 2.
    display.Click(edit->GetInnerTextEdit()->GetHandle(), 5, 5);
    display.Click(edit->GetInnerTextEdit()->GetHandle(), 5, 5);
    Pump();
    EXPECT_EQ(mode->Prepared, 2);
    // Without a mask nothing is asked of the mode.
    edit->GetMaskProperties()->SetEditMask("");
    display.Click(edit->GetInnerTextEdit()->GetHandle(), 5, 5);
    display.Click(edit->GetInnerTextEdit()->GetHandle(), 5, 5);
    Pump();
    EXPECT_EQ(mode->Prepared, 2);
}

TEST_F(MaskEditTest, ACutWhoseDeletionPassesOnSendsABackspaceTheEditorsHandlersDoNotSee) {
    form = NewForm();
    auto* edit = new TcxMaskEdit(form, false, TRecordingMaskProperties::StaticClass());
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    edit->GetMaskProperties()->SetEditMask("00000;1;_");
    form->Show();
    Pump();
    Focus(edit);
    std::vector<char32_t> pressed;
    edit->OnKeyPress = [&](TObject*, char32_t& c) { pressed.push_back(c); };
    display.PressKey(VK_HOME);
    display.TypeText("12345");
    Pump();
    ASSERT_EQ(edit->GetText(), "12345");
    // The typed keys are cleared so that only keys raised by the cut are counted.
    pressed.clear();
    // Set after typing, so only the cut's deletion is passed on to the inner edit.
    static_cast<TRecordingMaskMode*>(edit->GetMode())->PassDeletes = true;
    edit->SetSelStartLocked(1);
    edit->SetSelLengthLocked(2);
    // The clipboard gets "23". The inner edit then deletes the selection as a Backspace, which
    // OnKeyPress never sees.
    edit->CutToClipboard();
    EXPECT_EQ(GetClipboardText().value_or(""), "23");
    EXPECT_EQ(edit->GetText(), "145") << "the inner edit took the Backspace on the selection";
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MaskEditTest, AKeyTheEditorSendsItselfIsSeenOnlyByTheInnerEdit) {
    TcxMaskEdit* edit = NewEdit("00-00;1;_");
    std::vector<std::uint16_t> keys;
    edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
        // Control is injected separately below, so it is filtered out, and only the keys that
        // reach the handler through the arrow press are compared.
        if (key != VK_CONTROL) keys.push_back(key);
    };
    Focus(edit);
    edit->SetSelStartLocked(3);
    InjectKey(VK_CONTROL, true);
    // Ctrl+Left sends the editor a Home of its own; that Home moves the caret to 0 without
    // reaching OnKeyDown.
    display.PressKey(VK_LEFT); // Ctrl+Left sends itself Home
    InjectKey(VK_CONTROL, false);
    Pump();
    EXPECT_EQ(edit->GetSelectionStart(), 0);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_LEFT})) << "not the Home it sent itself";
}

TEST_F(MaskEditTest, InPlaceActivationHoldsTheInnerEditsRedrawingAndRepaintsItAfter) {
    form = NewForm();
    // The second argument creates the editor for in-place use.
    auto* edit = new TcxMaskEdit(form, true);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 120, 21);
    edit->GetMaskProperties()->SetEditMask("00;0;_");
    form->Show();
    Pump();
    TcxCustomInnerTextEdit* inner = edit->GetInnerTextEdit();
    std::vector<WPARAM> redraws;
    auto innerProc = inner->WindowProc;
    // Records each WM_SETREDRAW before passing the message to the original procedure. The wrapper
    // captures the local vector, so the original is restored at the end of the test.
    inner->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_SETREDRAW) redraws.push_back(m.WParam);
        innerProc(m);
    };
    TcxCustomEditData* data = nullptr;
    // Activating under a mask turns redrawing off and then back on. It leaves a pending update
    // region and feeds the starting key through the mask, giving "5_".
    edit->ActivateInplace(U'5', data);
    EXPECT_EQ(redraws, (std::vector<WPARAM>{0, 1}));
    TRect dirty;
    EXPECT_TRUE(GetUpdateRect(inner->GetHandle(), &dirty)) << "repainted once redrawing is back on";
    Pump();
    EXPECT_EQ(edit->GetText(), "5_") << "the key that started the editing went through the mask";
    // Without a mask it activates as the text editor does.
    edit->GetMaskProperties()->SetEditMask("");
    redraws.clear();
    data = nullptr;
    edit->ActivateInplace(U'7', data);
    Pump();
    EXPECT_TRUE(redraws.empty());
    EXPECT_EQ(edit->GetText(), "7");
    inner->WindowProc = innerProc;
}

} // namespace
} // namespace zorvy::test

namespace zorvy::test {
namespace {

// Disabled while it was being typed in: the masked text turns grey on the button face, with no
// one-character caret left highlighted.
TEST_F(MaskEditTest, DisabledWhileTypedInItShowsItsTextGrey) {
    TcxMaskEdit* edit = NewEdit("(99)00;0;_");
    Focus(edit);
    display.PressKey(VK_HOME);
    display.TypeText("12");
    Pump();
    edit->SetEnabled(false);
    Pump();
    // The captured pixels are read as 0x00RRGGBB, so the channels are taken with shifts of 16, 8
    // and 0.
    HBITMAP image = display.Capture(form->GetHandle());
    const TRect r = edit->GetBoundsRect();
    // Scans a band 3 pixels inside the editor, up to 60 pixels from its left edge, for the darkest
    // pixel, measured as the sum of its three channels.
    int darkest = 255 * 3;
    for (int y = r.Top + 3; y < r.Bottom - 3; ++y)
        for (int x = r.Left + 3; x < r.Left + 60; ++x) {
            const std::uint32_t p = image->Row(y)[x];
            darkest = std::min<int>(darkest, ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255));
        }
    // A point 100 pixels in, on the top scanned row, lies past the two typed digits and is
    // expected to be plain button face.
    const std::uint32_t p = image->Row(r.Top + 3)[r.Left + 100] & 0xFFFFFF;
    DeleteObject(image);
    const COLORREF face = ColorToRGB(clBtnFace), shadow = ColorToRGB(clBtnShadow);
    EXPECT_EQ(RGB(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)),
              face);
    // The darkest pixel must be no darker than the button shadow, yet darker than the face, which
    // shows that greyed letters were drawn.
    EXPECT_GE(darkest, GetRValue(shadow) + GetGValue(shadow) + GetBValue(shadow)) << "nothing darker than grey";
    EXPECT_LT(darkest, GetRValue(face) * 3) << "but the letters are there";
}

} // namespace
} // namespace zorvy::test
