/*
 * Checks the number conversions: integer text read strictly in decimal or hex and written back,
 * floating text written in the shortest general form or a chosen format and read with the locale's
 * decimal separator, FormatFloat pictures, rounding rules, truncating Div and Mod, Format's
 * specifiers and errors, and FloatToDecimal's digits against an exact expansion. Tests that depend
 * on separators or currency create a SavedFormatSettings and then switch to en_US.
 */
#include "platform/rtl/Numbers.h"
#include "FormatSettingsFixture.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

using namespace zorvy;

// A sign, leading spaces and the prefixes $, 0x and x are accepted; leading zeros in hex do not
// count against the width.
TEST(RtlIntegerText, ParsesDecimalAndHexStrictly) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {{"0", 0},
                 {"123", 123},
                 {"-45", -45},
                 {"+7", 7},
                 {"  12", 12},
                 {"$FF", 255},
                 {"0x1f", 31},
                 {"-$10", -16},
                 {"x10", 16},
                 {"2147483647", 2147483647},
                 {"-2147483648", std::numeric_limits<int>::min()},
                 {"0x7fffffff", 2147483647},
                 {"$00000000FF", 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        EXPECT_EQ(StrToInt64(c.text), c.value) << c.text;
    }
    // Hexadecimal is a bit pattern of the integer's width, as colour constants are written.
    EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
    // $8000000F is -2147483648 + 15 = -2147483633 in 32 bits, while StrToInt64 reads $FFFFFFFF as
    // 4294967295.
    EXPECT_EQ(StrToInt("$8000000F"), -2147483633);
    EXPECT_EQ(StrToInt("-$80000000"), std::numeric_limits<int>::min());
    EXPECT_EQ(StrToInt64("$FFFFFFFF"), 4294967295LL);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(RtlIntegerText, RejectsBadTextAndOverflowWithTheExactMessage) {
    // Trailing spaces, fractions, exponents, a bare sign or prefix, one past either end of int,
    // nine hex digits and full-width digits are refused, each with the same message quoting the
    // text.
    for (const char* text : {"", " ", "12 ", "1.5", "abc", "-", "$", "0x", "1e3", "2147483648", "-2147483649",
                             "$100000000", "１２"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
        }
    }
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    // The Def forms return the default instead of raising.
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_EQ(StrToIntDef("8", 7), 8);
    EXPECT_EQ(StrToInt64Def("99999999999999999999", -1), -1);
}

TEST(RtlIntegerText, WritesDecimalAndHex) {
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // A negative is written as its 64-bit pattern, so the width 2 is only a minimum: -1 gives
    // sixteen Fs.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

// At most 15 significant digits are kept, so 0.1 + 0.2 shows 0.3; the exponent form starts at 1E15
// and below 0.0001, with no plus sign or padding.
TEST(RtlFloatText, FloatToStrUsesTheShortestGeneralForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{100, "100"},
                 {99.99, "99.99"},
                 {98.89, "98.89"},
                 {50, "50"},
                 {0, "0"},
                 {-0.0, "0"},
                 {1e-5, "1E-5"},
                 {0.0001, "0.0001"},
                 {123456789012345678.0, "1.23456789012346E17"},
                 {999999999999999.0, "999999999999999"},
                 {1e15, "1E15"},
                 {0.1 + 0.2, "0.3"},
                 {-2.5, "-2.5"},
                 {1.0 / 3, "0.333333333333333"},
                 {std::numeric_limits<double>::infinity(), "INF"},
                 {-std::numeric_limits<double>::infinity(), "-INF"},
                 {std::nan(""), "NAN"}};
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

// The extremes of the doubles written at every precision and in every form read back, on the same side
// of zero: the largest at 15 digits is cut, since 1.79769313486232E308 is beyond it.
TEST(RtlFloatText, TextsOfTheLargestAndSmallestDoublesReadBack) {
    const double largest = std::numeric_limits<double>::max();
    const double values[] = {largest, -largest, std::nextafter(largest, 0.0), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::min()};
    EXPECT_EQ(FloatToStr(largest), "1.79769313486231E308");
    EXPECT_EQ(FloatToStr(-largest), "-1.79769313486231E308");
    EXPECT_EQ(FloatToStrF(largest, TFloatFormat::ffGeneral, 17, 0), "1.7976931348623157E308");
    for (const double value : values)
        for (int precision = 1; precision <= 18; ++precision)
            for (const TFloatFormat format : {TFloatFormat::ffGeneral, TFloatFormat::ffExponent, TFloatFormat::ffFixed}) {
                const std::string text = FloatToStrF(value, format, precision, 2);
                double back = 0;
                ASSERT_TRUE(TryStrToFloat(text, back)) << text;
                // A value that rounds to zero in some form, such as a denormal under ffFixed, can
                // lose its sign, so only nonzero readings are compared.
                if (back != 0) {
                    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
                }
            }
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(FloatToStrF(largest, TFloatFormat::ffGeneral, 17, 0), back));
    EXPECT_EQ(back, largest) << "17 digits name it exactly";
}

TEST(RtlFloatText, FloatToStrFFormats) {
    // ffFixed rounds the exact half 0.125 up to 0.13 and shows -0.001 as unsigned 0.00; for
    // ffExponent and ffGeneral the digits are the least exponent width, 2 giving E+03; ffCurrency
    // brackets a negative.
    struct Case {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char* text;
    } cases[] = {{1234.5678, TFloatFormat::ffFixed, 15, 2, "1234.57"},
                 {0.125, TFloatFormat::ffFixed, 15, 2, "0.13"},
                 {-0.001, TFloatFormat::ffFixed, 15, 2, "0.00"},
                 {5, TFloatFormat::ffFixed, 15, 0, "5"},
                 {1234567.891, TFloatFormat::ffNumber, 15, 2, "1,234,567.89"},
                 {-1234.5, TFloatFormat::ffNumber, 15, 1, "-1,234.5"},
                 {1234.5, TFloatFormat::ffExponent, 4, 2, "1.235E+03"},
                 {-0.000123, TFloatFormat::ffExponent, 3, 0, "-1.23E-4"},
                 {1.5e-7, TFloatFormat::ffGeneral, 15, 2, "1.5E-07"},
                 {12.5, TFloatFormat::ffCurrency, 15, 2, "$12.50"},
                 {-12.5, TFloatFormat::ffCurrency, 15, 2, "($12.50)"}};
    test::SavedFormatSettings saved;
    FormatSettings() = DefaultFormatSettings("en_US");
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text) << c.value;
}

TEST(RtlFloatText, TextToFloatAcceptsTheLocaleSeparatorAndExponent) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1.5", 1.5}, {" -2.25 ", -2.25}, {"1e3", 1000}, {"1.5E-2", 0.015},
                 {".5", 0.5},  {"5.", 5},          {"+0", 0},     {"1e-400", 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
    // 1e999 overflows and is refused, though 1e-400 above reads as 0; a doubled sign, bare
    // exponent or inner space also fails.
    for (const char* text : {"", "abc", "1,5", "1e", "1.2.3", "--1", "1e999", "e5", "1 2"}) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid floating point value");
        }
    }
    test::SavedFormatSettings saved;
    // With ',' as separator, '.' is refused and FloatToStr writes ',' too.
    FormatSettings().DecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    double ignored;
    EXPECT_FALSE(TryStrToFloat("1.5", ignored));
    EXPECT_EQ(FloatToStr(2.5), "2,5");
}

TEST(RtlFloatText, FormatFloatSections) {
    // '#' shows a digit only when significant, so 0 under "##" is empty; '0' always shows one; a
    // ',' anywhere turns on grouping. Sections split by ';' serve positive, negative and zero; 0.2
    // rounds to 0 under "0" and takes the zero section, and an empty negative section uses the
    // first with a minus.
    struct Case {
        const char* format;
        double value;
        const char* text;
    } cases[] = {{"#########.##", 100, "100"},
                 {"#########.##", 98.886, "98.89"},
                 {"#########.##", 0.5, ".5"},
                 {"##", 0, ""},
                 {"##", 37.6, "38"},
                 {"0.00", 0, "0.00"},
                 {"0.00", 3.14159, "3.14"},
                 {"0.00", -0.001, "0.00"},
                 {"#,##0", 1234567, "1,234,567"},
                 {"#,##0.0", -1234.56, "-1,234.6"},
                 {"000", 7, "007"},
                 {"#0#", 5, "05"},
                 {"0.###", 1.5, "1.5"},
                 {"0.0#", 1.5, "1.5"},
                 {"0.0#", 1.5551, "1.56"},
                 {"0.00E+00", 12345, "1.23E+04"},
                 {"0.0E-0", 0.00012, "1.2E-4"},
                 {"0.0e+000", 0, "0.0e+000"},
                 {"'E+'0.0E+00", 1234.5, "E+1.2E+03"}, // a quoted "E+" is text, not the exponent
                 {"0000E+0##", 12345678, "1235E+4"},   // placeholders after the exponent show nothing
                 {"0.0E+0#.#'!'", 0.00012, "1.2E-4!"},
                 {"'Rate: '0.0'%'", 12.34, "Rate: 12.3%"},
                 {"0;(0);'zero'", -5, "(5)"},
                 {"0;(0);'zero'", 0, "zero"},
                 {"0;(0);'zero'", 0.2, "zero"},
                 {"0.0;;'none'", -1.25, "-1.3"},
                 {",0.00", 1234.5, "1,234.50"},
                 {",0.", 1234.5, "1,235"},
                 {"'$',0.00;('$',0.00)", -1234.5, "($1,234.50)"},
                 {"'¥' ,0.00", 7, "¥ 7.00"},
                 {"", 2.5, "2.5"}};
    // An empty picture falls back to the general form, 2.5 giving "2.5".
    test::SavedFormatSettings saved;
    FormatSettings() = DefaultFormatSettings("en_US");
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(RtlRounding, RoundAndRoundToTakeHalvesToEven) {
    struct Case {
        double value;
        int64_t rounded;
    } rounds[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.6, 3}};
    // Exact halves go to the even neighbour: 0.5 and -0.5 to 0, 1.5 and 2.5 to 2.
    for (const Case& c : rounds)
        EXPECT_EQ(Round(c.value), c.rounded) << c.value;

    // digits is the power of ten to round to: -2 is hundredths, 2 is hundreds; 0.125 goes to 0.12
    // and 1250 to 1200 by the same even rule.
    struct ToCase {
        double value;
        int digits;
        double rounded;
    } roundTos[] = {{0.125, -2, 0.12},   {0.375, -2, 0.38},   {-0.125, -2, -0.12},
                    {98.886, -2, 98.89}, {98.885, -2, 98.88}, {1234.5, 0, 1234},
                    {1250, 2, 1200},     {1350, 2, 1400},     {99.994, -2, 99.99}};
    for (const ToCase& c : roundTos)
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.digits), c.rounded) << c.value;

    // The compression rate text: (1 - n / 1107568) * 100 to the hundredth in the general form.
    EXPECT_EQ(FloatToStr(RoundTo((1 - 0.0 / 1107568) * 100, -2)), "100");
    // 12345 / 1107568 is about 0.0111460, so the rate is about 98.8854, which rounds to 98.89;
    // 553784 is half of 1107568, giving 50.
    EXPECT_EQ(FloatToStr(RoundTo((1 - 12345.0 / 1107568) * 100, -2)), "98.89");
    EXPECT_EQ(FloatToStr(RoundTo((1 - 553784.0 / 1107568) * 100, -2)), "50");
    EXPECT_EQ(FloatToStr(RoundTo((1 - 1107568.0 / 1107568) * 100, -2)), "0");

    // 1e19 is past int64's top of about 9.22e18 and NaN has no integer, so both raise.
    EXPECT_THROW(Round(1e19), EInvalidOp);
    EXPECT_THROW(Trunc(std::nan("")), EInvalidOp);
}

TEST(RtlRounding, TruncFloorCeilFracSign) {
    // Trunc goes toward zero, Floor and Ceil toward minus and plus infinity; Frac keeps the sign,
    // -2.75 giving -0.75.
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Floor(-2.2), -3);
    EXPECT_EQ(Ceil(-2.7), -2);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_EQ(Sign(-0.1), -1);
    EXPECT_EQ(Sign(int64_t{0}), 0);
    EXPECT_EQ(Sign(int64_t{5}), 1);
}

TEST(RtlRounding, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, result;
    } cases[] = {{5, 1, 2, 3},
                 {-5, 1, 2, -3},
                 {5, -1, 2, -3},
                 {-5, -1, 2, 3},
                 {5, 1, -2, -3},
                 {7, 1, 3, 2},
                 {8, 1, 3, 3},
                 {-8, 1, 3, -3},
                 {10, 10, 0, -1},
                 {2000000000, 2, 1, -1},
                 {2000000000, 3, 3, 2000000000}};
    // 5 * 1 / 2 = 2.5 gives 3 and -2.5 gives -3; 8 / 3 = 2.67 gives 3. A zero divisor gives -1, as
    // does 2000000000 * 2, which does not fit in int; the product 6e9 of the last case does not
    // fit either, yet divided by 3 it comes back exact.
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(RtlRounding, DivAndModTruncate) {
    // Both truncate, so Mod takes the dividend's sign: -7 mod 2 is -1, 7 mod -2 is 1. The minimum
    // int mod -1 is 0, but div -1 would be 2147483648, which does not fit, and raises.
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Mod(-7, 2), -1);
    EXPECT_EQ(Mod(7, -2), 1);
    EXPECT_EQ(Mod(std::numeric_limits<int>::min(), -1), 0);
    EXPECT_THROW(Div(1, 0), EDivByZero);
    EXPECT_THROW(Mod(1, 0), EDivByZero);
    EXPECT_THROW(Div(std::numeric_limits<int>::min(), -1), EIntOverflow);
}

TEST(RtlFormat, SpecifiersWidthsAndErrors) {
    // %x and %u read the int as 32 unsigned bits; widths and %.2s count characters, not bytes, of
    // 中; %f alone gives two decimals; %e gives 15 significant digits and a three-digit exponent;
    // %1:s picks an argument by index.
    struct Case {
        std::string text, expected;
    } cases[] = {{Format("%d", 42), "42"},
                 {Format("%5d|%-5d|", 42, 42), "   42|42   |"},
                 {Format("%.3d", -7), "-007"},
                 {Format("%x", 255), "FF"},
                 {Format("%.4x", 255), "00FF"},
                 {Format("%x", -1), "FFFFFFFF"},
                 {Format("%u", -1), "4294967295"},
                 {Format("%s and %s", "a", std::string("b")), "a and b"},
                 {Format("%4s|%-4s|", "中", "中"), "   中|中   |"},
                 {Format("%.2s", "中文字"), "中文"},
                 {Format("%.2f", 3.14159), "3.14"},
                 {Format("%f", 2.0), "2.00"},
                 {Format("%n", 1234567.0), "1,234,567.00"},
                 {Format("%g", 0.5), "0.5"},
                 {Format("%e", 1234.5), "1.23450000000000E+003"},
                 {Format("%1:s %0:s", {"a", "b"}), "b a"},
                 {Format("%*d", 4, 7), "   7"},
                 {Format("%*d|", int64_t(-3), 7), "7|"}, // a negative "*" width is none
                 {Format("100%%"), "100%"},
                 {Format("%d%s", {3, "x"}), "3x"}};
    test::SavedFormatSettings saved;
    FormatSettings() = DefaultFormatSettings("en_US");
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);

    // Each raises EConvertError: a mismatched argument type, an unknown specifier, a missing
    // argument, a lone trailing '%', or a '*' width or precision over the cap.
    for (auto bad :
         {+[] { return Format("%d", "x"); }, +[] { return Format("%s", 1); }, +[] { return Format("%f", 1); },
          +[] { return Format("%q", 1); }, +[] { return Format("%d"); }, +[] { return Format("abc%"); },
          // "*" takes the written-out cap, in 64 bits: 2^32 + 4 must not pass as 4.
          +[] { return Format("%*d", int64_t(1) << 40, 7); },
          +[] { return Format("%.*d", int64_t(4294967300), 7); }, +[] { return Format("%*d", 100001, 7); }})
        EXPECT_THROW(bad(), EConvertError);
    try {
        Format("%d", 1.5);
    } catch (const EConvertError& e) {
        // The message quotes the format, not the argument.
        EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
    }
}

namespace {

// Digits of |value| rounded half away from zero at `keep` significant digits, from the exact
// binary expansion that printf gives.
std::pair<std::string, int> ExactRounded(double value, long keep) {
    char buffer[128];
    // The digit before the point and the 80 after it make 81 digits, the point at index 1 being
    // skipped.
    std::snprintf(buffer, sizeof buffer, "%.80e", std::fabs(value));
    std::string all = std::string(1, buffer[0]) + std::string(buffer + 2, 80);
    // One more than printf's exponent gives the exponent of 0.ddd form: 2.5 is 2.5e+00, giving 1.
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    std::string digits = all.substr(0, keep);
    // The digit past those kept decides; a carry through 9s can add a leading 1, as 0.96 at one
    // digit becomes 1 with the exponent raised from 0 to 1.
    if (all[keep] >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0)
            ++digits[i];
        else
            digits.insert(digits.begin(), '1'), ++exponent;
    }
    // Trailing zeros go, so 0.5 compares as the single digit 5.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

} // namespace

TEST(RtlFloatText, DecimalDigitsMatchTheExactExpansionNearHalves) {
    // A fixed seed gives the same values on every run.
    std::mt19937_64 random(7);
    std::vector<double> values = {0.125, 2.5, 0.15, 1.005, 98.885, 1e15 + 0.5, 0.3, 1.0 / 3, 123456.785};
    for (int i = 0; i < 3000; ++i) {
        // An integer below 1e8 plus a half, divided by 2 to a power of 0 to 11, is exact in a
        // double and its decimal text ends in 5, so it sits on a half at some precision.
        double v =
            std::ldexp(static_cast<double>(random() % 100000000) + 0.5, -static_cast<int>(random() % 12));
        values.push_back(v);
        // Random bit patterns read as doubles, the top two bits cleared so the sign is positive.
        values.push_back(std::bit_cast<double>((random() >> 2) | 0x3000000000000000ull));
        // Decimal texts that end in a 5 just past the 14th, 15th or 16th digit.
        std::string text = "0.";
        for (int k = 0; k < 13 + i % 3; ++k)
            text += static_cast<char>('0' + random() % 10);
        // Multiplying by 10 to a power of 0 to 8 moves these digits to other magnitudes.
        values.push_back(std::strtod((text + "5").c_str(), nullptr) *
                         std::pow(10.0, static_cast<double>(i % 9)));
    }
    for (double v : values)
        for (int precision : {1, 2, 6, 12, 14, 15}) {
            TDecimalDigits d = FloatToDecimal(v, precision);
            auto [digits, exponent] = ExactRounded(v, precision);
            ASSERT_EQ(d.Digits, digits) << std::hexfloat << v << " at " << precision;
            // The exponent is compared only when some digits remain.
            if (!digits.empty()) {
                ASSERT_EQ(d.Exponent, exponent) << v;
            }
        }
}
