/*
 * Checks the string helpers against the rules they follow. Positions are one-based, and
 * out-of-range indexes and counts are clamped or give empty results. Trimming removes only blanks
 * and control characters. The plain case-insensitive comparisons fold only ASCII letters, while
 * the Ansi variants fold others too. StringReplace honours its flags, and quoting, boolean and
 * menu-hotkey conversions round out the checks.
 */
#include "platform/rtl/Strings.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace zorvy;

TEST(RtlStrings, OneBasedPositionsClampLikeTheRuntime) {
    // Positions are one-based, 0 means not found, and an empty pattern is never found.
    EXPECT_EQ(Pos("bc", "abcbc"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    // Searching from 3 skips the match at 2 and finds the next one at 4.
    EXPECT_EQ(PosEx("bc", "abcbc", 3), 4);
    EXPECT_EQ(PosEx("bc", "abcbc", 9), 0);
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    // An index below 1 counts as 1, a count past the end stops at the end, and an index past the
    // end or a negative count gives empty text.
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 3), "cdef");
    EXPECT_EQ(Copy("abc", 2, -1), "");

    std::string s = "abcdef";
    Delete(s, 2, 2);
    EXPECT_EQ(s, "adef");
    // An index past the end or below 1 leaves the string untouched, while an over-long count only
    // cuts to the end.
    Delete(s, 10, 1);
    Delete(s, 0, 1);
    EXPECT_EQ(s, "adef");
    Delete(s, 3, 100);
    EXPECT_EQ(s, "ad");
    Insert("XY", s, 2);
    EXPECT_EQ(s, "aXYd");
    // An index past the end appends.
    Insert("!", s, 99);
    EXPECT_EQ(s, "aXYd!");
}

TEST(RtlStrings, TrimRemovesBlanksAndControlCharactersOnly) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("　中　"), "　中　"); // the ideographic space is text, not a blank
    EXPECT_EQ(Trim(""), "");
}

// SameText ignores the case of ASCII letters only, and only texts of one length can be the same.
TEST(RtlStrings, SameTextIgnoresAsciiCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"", "", true},           {"Name", "name", true},   {"Name", "Names", false}, {"", "a", false},
        {"@[", "`{", false},      {"é", "é", true},         {"É", "é", false},        {"Q12", "q12", true},
        {"cxGrid1Q1", "cxGrid1Q2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameText(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(RtlStrings, CaseConversionAndComparison) {
    EXPECT_EQ(UpperCase("abc-é"), "ABC-é");
    EXPECT_EQ(LowerCase("ABC"), "abc");
    EXPECT_EQ(AnsiUpperCase("abc-é-中"), "ABC-É-中");
    EXPECT_EQ(AnsiLowerCase("ÀB"), "àb");
    EXPECT_EQ(CompareText("abc", "ABD"), -1);
    EXPECT_EQ(CompareText("ABC", "abc"), 0);
    EXPECT_EQ(CompareText("ab", "a"), 1);
    // CompareStr is case-sensitive: 'a' (97) is above 'B' (66), so "a" sorts after "B".
    EXPECT_EQ(CompareStr("a", "B"), 1);
    EXPECT_TRUE(SameText("Name", "NAME"));
    EXPECT_TRUE(AnsiSameText("Émile", "émile"));
    EXPECT_FALSE(AnsiSameText("Emile", "émile"));
    EXPECT_EQ(AnsiCompareText("apple", "BANANA"), -1);
    EXPECT_EQ(AnsiCompareText("Apple", "apple"), 0);
    EXPECT_NE(AnsiCompareStr("Apple", "apple"), 0);
    EXPECT_TRUE(ContainsText("Hello World", "WORLD"));
    // Either result is accepted, whether or not folding expands the sharp s.
    EXPECT_TRUE(AnsiContainsText("Größe", "GRÖSSE") || AnsiContainsText("Größe", "GRÖ"));
    EXPECT_TRUE(StartsText("ab", "ABC"));
    EXPECT_TRUE(EndsStr("bc", "abc"));
    // The first argument is the ending sought, and a four-letter ending cannot end a three-letter
    // text.
    EXPECT_FALSE(EndsText("abcd", "bcd"));
}

TEST(RtlStrings, StringReplaceHonoursTheFlags) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        TReplaceFlags flags;
        const char* result;
    } cases[] = {{"a-b-c", "-", "+", 0, "a+b-c"},
                 {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
                 {"aXbxc", "x", "_", rfReplaceAll, "aXb_c"},
                 {"aXbxc", "x", "_", rfReplaceAll | rfIgnoreCase, "a_b_c"},
                 {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},
                 {"abc", "", "x", rfReplaceAll, "abc"},
                 {"ab", "ab", "", rfReplaceAll, ""}};
    // Flags of 0 replace only the first match. Replaced text is not searched again, so "aaa"
    // becomes six letters, and an empty pattern changes nothing.
    for (const Case& c : cases)
        EXPECT_EQ(StringReplace(c.text, c.from, c.to, c.flags), c.result) << c.text;
}

TEST(RtlStrings, QuotingBooleansAndHotkeys) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiDequotedStr("'it''s'", '\''), "it's");
    EXPECT_EQ(AnsiDequotedStr("plain", '\''), "plain");
    // BoolToStr gives -1 for true unless asked for words.
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false), "0");
    EXPECT_EQ(BoolToStr(true, true), "True");
    EXPECT_TRUE(StrToBool("true"));
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_THROW(StrToBool("maybe"), EConvertError);
    // A single & marks the hotkey and is dropped, && stands for one literal &, and a trailing &
    // with nothing after it is also dropped.
    EXPECT_EQ(StripHotkey("&File"), "File");
    EXPECT_EQ(StripHotkey("A&&B"), "A&B");
    EXPECT_EQ(StripHotkey("保存(&S)"), "保存(S)");
    EXPECT_EQ(StripHotkey("end&"), "end");
    // GetHotkey returns the marked character in upper case, a whole multi-byte character where one
    // follows, and nothing when the only & is doubled.
    EXPECT_EQ(GetHotkey("Sa&ve"), "V");
    EXPECT_EQ(GetHotkey("A&&B"), "");
    EXPECT_EQ(GetHotkey("&中文"), "中");
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(DupeString("ab", 2), "abab");
}
