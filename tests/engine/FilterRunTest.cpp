/*
 * Drives the filter engine end to end through a recording host and checks what it reports: the
 * result lines, the totals, the status and progress texts, and the state of the two buttons. Each
 * fixture test starts from the full serial range with every digit selected, ticks conditions with
 * Tick, runs BtfilterClick and reads back what the host recorded. The CheckMode tests use
 * TJErrochkClick to narrow the digit buttons to one draw's serial. They use JcTjErro to build the
 * check log, which a later run in check mode fills with the first failing test of that draw.
 */
#include "engine/FilterRun.h"

#include "engine/SerialNumber.h"
#include "platform/rtl/Exceptions.h"
#include "tests/engine/RecordingHost.h"

#include <gtest/gtest.h>

namespace zorvy {
namespace {

// A fresh engine and main window, with every digit button selected and no condition ticked.
class FilterRun : public testing::Test {
  protected:
    // AllDigits selects all six button rows gw .. sww, so with no condition ticked every serial
    // from 1 to 1107568 passes.
    FilterRun() { input.DigitButtons = AllDigits(); }

    TFilterEngine engine;
    TRecordingHost host;
    TFilterInput input;
};

TEST_F(FilterRun, NoConditionsAndAllDigitsListEveryCombination) {
    // Only the count and the first and last lines are read here, so the full list of over a
    // million lines is not kept.
    host.KeepResults = false;
    // The host hands out these two tick readings at the start and end of the run. Their difference
    // of 75042 ms gives the 75秒42毫秒 status text, with the milliseconds not padded to three digits.
    host.Ticks = {1000, 1000 + 75042};
    engine.BtfilterClick(input, host);
    // CombinationCount is C(33, 6) = 1,107,568, every six-number set from 01..33. Each line ends
    // with its serial, 1 for the first set and 1107568 for the last.
    EXPECT_EQ(host.ResultCount, CombinationCount);
    EXPECT_EQ(host.FirstResult, "01 02 03 04 05 06    1");
    EXPECT_EQ(host.LastResult, "28 29 30 31 32 33    1107568");
    EXPECT_EQ(host.Touzhushu, "1107568");
    EXPECT_EQ(host.Zongshu, "选码组合数：1107568");
    EXPECT_EQ(host.Status[0], "本次压缩率:0%");
    EXPECT_EQ(host.Status[1], "本次用时：75秒42毫秒");
    // There is one progress text per first-and-second-ball pair. First ball a runs 1..28 with
    // second ball a+1..29, which gives 28 + 27 + ... + 1 = 406 entries.
    ASSERT_EQ(host.Progress.size(), 406u);
    EXPECT_EQ(host.Progress.front(), "当期进度：正在过滤(第1球：1,  第2球：2 ......)");
    EXPECT_EQ(host.Progress.back(), "当期进度：正在过滤(第1球：28,  第2球：29 ......)");
    EXPECT_TRUE(host.BtfilterEnabled);
    EXPECT_FALSE(host.BtcanceEnabled);
    EXPECT_FALSE(engine.Running());
}

TEST_F(FilterRun, RejectingEverythingAndRateTexts) {
    Tick(input, "xhtz3", "fw1=8/fw2=9/"); // no serial has eight digits
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 0);
    EXPECT_EQ(host.Touzhushu, "0");
    EXPECT_EQ(host.Status[0], "本次压缩率:100%");
    // Each expected text matches 100 × (1 − survivors / 1107568) rounded to two decimals with
    // trailing zeros dropped. For example, 111 gives 99.98998 → 99.99, 12300 gives 98.889 → 98.89,
    // and a single survivor rounds up to 100.
    const struct {
        int32_t survivors;
        const char* rate;
    } rates[] = {{0, "100"}, {1, "100"}, {111, "99.99"}, {12300, "98.89"}, {553784, "50"}, {1107568, "0"}};
    for (const auto& r : rates)
        EXPECT_EQ(CompressionRate(r.survivors), r.rate) << r.survivors;
    // Under one second the seconds part still appears, as 0秒.
    EXPECT_EQ(ElapsedText(999), "本次用时：0秒999毫秒");
}

TEST_F(FilterRun, SerialValueRangesBeyondSixteenBits) {
    host.KeepResults = false;
    // These bounds lie above 65535. The range 1,000,000 .. 1,107,568 inclusive holds 107,569
    // serials, and every one of them must pass.
    Tick(input, "xhtz1", "fw1=1000000/fw2=1107568/");
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 107569);
    EXPECT_TRUE(host.FirstResult.ends_with("    1000000"));
    EXPECT_TRUE(host.LastResult.ends_with("    1107568"));
}

TEST_F(FilterRun, CancelEndsAfterTheCurrentThirdBallPass) {
    host.KeepResults = false;
    // Cancelling from inside the very first result still lets the pass with 01 02 03 fixed finish,
    // so the count is 4060 and not 1.
    host.OnResult = [&](const std::string&) { engine.BtcanceClick(); };
    // With the six-number display off, lines carry no serial and end in a space, as the expected
    // last line shows.
    input.display6machk = false;
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 4060); // C(30, 3) candidates with 1 2 3
    EXPECT_EQ(host.LastResult, "01 02 03 31 32 33 ");
    EXPECT_EQ(host.Touzhushu, "4060");
    // Keeping 4060 of 1,107,568 keeps 0.367%, so the rate is 99.633 → 99.63.
    EXPECT_EQ(host.Status[0], "本次压缩率:99.63%");
    // The cancel flag is back to 0 once the run has ended.
    EXPECT_EQ(engine.FilterCancel, 0);
    EXPECT_TRUE(host.BtfilterEnabled);
}

TEST_F(FilterRun, SerialsBelowOneHundredThousandReadZeroAtSww) {
    input.DigitButtons[5] = {true}; // sww: only 0
    engine.BtfilterClick(input, host);
    // 1 .. 99,999 and, with the millions digit, 1,000,000 .. 1,099,999.
    ASSERT_EQ(host.ResultCount, 199999);
    EXPECT_EQ(host.Results[0], "01 02 03 04 05 06    1");
    // Index 99998 is the 99,999th line, the last serial below 100,000. The next line jumps to
    // 1,000,000, whose hundred-thousands digit is also 0.
    EXPECT_TRUE(host.Results[99998].ends_with("    99999"));
    EXPECT_TRUE(host.Results[99999].ends_with("    1000000"));
    EXPECT_TRUE(host.LastResult.ends_with("    1099999"));
    EXPECT_EQ(host.Zongshu, "选码组合数：199999") << "the serials the run lets through";
    EXPECT_TRUE(input.customwzchk);
}

TEST_F(FilterRun, RunsOnTheConditionsAsTheyStoodAtTheStart) {
    host.KeepResults = false;
    input.DigitButtons[5] = {true};
    Tick(input, "gw1", "xfw= 3 /");
    int pumps = 0;
    host.OnProcessMessages = [&] {
        // The user unticks the condition and presses the start button again in the middle of the run.
        if (++pumps == 50000) {
            input.Conditions[ConditionIndex("gw1")].Checked = false;
            engine.BtfilterClick(input, host);
        }
    };
    // The second click, made while the run pumps messages, starts no run of its own: results are
    // cleared once, and the count still reflects the ticked gw1. That count is 10,000 serials
    // ending in 3 below 100,000 plus 10,000 in 1,000,000..1,099,999.
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ClearResultsCalls, 1);
    EXPECT_EQ(host.ResultCount, 20000); // serials with sww 0 ending in 3
}

TEST_F(FilterRun, ErrorsEndTheRunWithTheEngineReady) {
    Tick(input, "sw3", "fw1=3a/");
    // A parameter that is not a number raises EConvertError, and the run is wound down before it
    // leaves. Running is then false and the start button is enabled again.
    EXPECT_THROW(engine.BtfilterClick(input, host), EConvertError);
    EXPECT_FALSE(engine.Running());
    EXPECT_TRUE(host.BtfilterEnabled);
    EXPECT_FALSE(host.BtcanceEnabled);

    // A zero divisor ends the run when a candidate reaches the condition.
    Tick(input, "sw3", "xfw=c0, 1 /");
    EXPECT_THROW(engine.BtfilterClick(input, host), EDivByZero);
    // No candidate gets through before the division raises.
    EXPECT_EQ(host.ResultCount, 0);

    // A bad draw in the history names its issue.
    input.Conditions[ConditionIndex("sw3")].Checked = false;
    // Issue 2026002 holds 35, which is beyond 33, and the error text names that issue.
    host.History = {{"2026001", "01 02 03 04 05 06"}, {"2026002", "01 02 03 04 05 35"}};
    try {
        engine.BtfilterClick(input, host);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("2026002"), std::string::npos);
    }

    host.History.clear();
    input.DigitButtons[5] = {true};
    input.DigitButtons[4] = {true};
    // With sww and ww both 0 the range is 1..9,999 and 1,000,000..1,009,999, so 9,999 + 10,000 =
    // 19,999. A full run after three raised errors shows the engine runs again.
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 19999);
}

TEST_F(FilterRun, BankerTest) {
    host.KeepResults = false;
    input.DigitButtons[5] = {true};
    input.DigitButtons[4] = {true}; // serials 1..9999 and 1,000,000..1,009,999
    input.Tj_danmachk = true;
    input.Tj_danmaEdit = ""; // no banker digits: nothing is tested
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 19999);
    input.Tj_danmaEdit = "j=1/dm=7 8 /";
    // This parses to the banker digits 7 8. Worked: 10,000 − 13,122 + 4,096 = 974 four-digit tails
    // per range, 1,948 in all; the leading 1 of 1,00x,xxx adds no 7 or 8.
    engine.BtfilterClick(input, host);
    EXPECT_EQ(engine.BankerDigits, "7 8 ");
    // Four low digits holding both 7 and 8: 10^4 - 2 * 9^4 + 8^4, in each of the two ranges.
    EXPECT_EQ(host.ResultCount, 2 * (10000 - 2 * 6561 + 4096));
    // Unticking the banker option restores all 19,999 serials, even though the edit still holds
    // dm=7 8.
    input.Tj_danmachk = false;
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 19999);
}

TEST(CheckMode, SelectsTheDigitsOfTheDrawCode) {
    TFilterEngine engine;
    TRecordingHost host;
    TDigitButtons buttons = AllDigits();
    // Each row gives, for positions gw .. sww, the one digit that stays selected: that digit of
    // the draw's serial. For example, 28 29 30 31 32 33 has serial 1107568, which read from the
    // ones digit is 8, 6, 5, 7, 0, 1. A seventh number or a +16 suffix is accepted.
    const struct {
        const char* code;
        std::array<int, 6> digits; // gw .. sww
    } cases[] = {{"03 08 12 19 25 31", {4, 8, 2, 4, 5, 4}},
                 {"03 08 12 19 25 31 07", {4, 8, 2, 4, 5, 4}},
                 {"01 02 03 04 05 07", {2, 0, 0, 0, 0, 0}},
                 {"28 29 30 31 32 33+16", {8, 6, 5, 7, 0, 1}}};
    for (const auto& c : cases) {
        // Each call starts from the previous call's buttons, so a code must clear every other
        // digit in its row and not just select its own.
        engine.TJErrochkClick(true, c.code, buttons, host);
        for (int position = 0; position < 6; ++position)
            for (int digit = 0; digit <= 9; ++digit)
                EXPECT_EQ(buttons[position][digit], digit == c.digits[position]) << c.code << " " << position;
    }
    EXPECT_EQ(engine.CheckModeOn, 1);
    // Switching check mode off with an empty code clears all six rows and shows the empty-code
    // message, the only message of this test.
    engine.TJErrochkClick(false, "", buttons, host);
    EXPECT_EQ(engine.CheckModeOn, 0);
    EXPECT_EQ(host.Messages, std::vector<std::string>{EmptyDrawCodeMessage});
    for (const auto& row : buttons)
        EXPECT_EQ(row, (std::array<bool, 10>{}));

    const struct {
        const char* code;
        const char* message;
    } bad[] = {{"03 0a 12 19 25 31", "'0a' is not a valid integer value"},
               {"03 08 12", "'' is not a valid integer value"},
               {"03 08 12 19 25 34", nullptr},
               {"08 03 12 19 25 31", nullptr}};
    for (const auto& b : bad) {
        // Each bad code starts from all digits selected and must still leave every row cleared
        // when it raises. The bad codes are non-numeric text, too few numbers, 34 beyond 33, and
        // numbers out of ascending order.
        buttons = AllDigits();
        try {
            engine.TJErrochkClick(true, b.code, buttons, host);
            ADD_FAILURE() << b.code;
        } catch (const EConvertError& e) {
            // A null message accepts any EConvertError text.
            if (b.message) {
                EXPECT_STREQ(e.what(), b.message);
            }
        }
        for (const auto& row : buttons)
            EXPECT_EQ(row, (std::array<bool, 10>{})) << b.code;
    }
}

TEST(CheckMode, LogsWholeMessagesOnce) {
    TFilterEngine engine;
    TRecordingHost host;
    // A first argument of 1 adds a message only if the log lacks it; 0 adds nothing. The host's
    // lines mirror the log.
    engine.JcTjErro(1, "十万位值错误", host);
    engine.JcTjErro(1, "万位值错误", host);
    engine.JcTjErro(1, "十万位值错误", host);
    engine.JcTjErro(0, "个位值错误", host);
    EXPECT_EQ(engine.CheckLog, (std::vector<std::string>{"十万位值错误", "万位值错误"}));
    EXPECT_EQ(host.CheckLogLines, engine.CheckLog);
    TDigitButtons buttons{};
    // Turning check mode on empties the log on both sides.
    engine.TJErrochkClick(true, "01 02 03 04 05 07", buttons, host);
    EXPECT_TRUE(engine.CheckLog.empty());
    EXPECT_TRUE(host.CheckLogLines.empty());
}

TEST(CheckMode, OnlyTheFirstFailingConditionOfTheDrawIsLogged) {
    TFilterEngine engine;
    TRecordingHost host;
    TFilterInput input;
    // The draw's serial is 454284, so only that serial passes the buttons: 1,454,284, with the
    // same six low digits, lies beyond 1,107,568.
    engine.TJErrochkClick(true, "03 08 12 19 25 31", input.DigitButtons, host);
    Tick(input, "xhtz2", "fw1=0/fw2=5/"); // digit sum 27 fails
    Tick(input, "xhtz3", "fw1=1/fw2=5/"); // length 6 fails too, but later
    Tick(input, "gw1", "xfw= 1 /");       // a later evaluator is never reached
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.ResultCount, 0);
    EXPECT_EQ(engine.CheckLog, std::vector<std::string>{"六码和错误"});

    // The banker test comes first and is logged.
    input.Tj_danmachk = true;
    // Serial 454284 has no 9, so the banker test fails. The log keeps the entry from the earlier
    // run and adds this one after it.
    input.Tj_danmaEdit = "dm=9 /";
    engine.BtfilterClick(input, host);
    EXPECT_EQ(engine.CheckLog, (std::vector<std::string>{"六码和错误", "胆码错误"}));

    // Without the failing conditions the draw itself survives.
    input.Tj_danmachk = false;
    input.Conditions[ConditionIndex("xhtz2")].Checked = false;
    input.Conditions[ConditionIndex("xhtz3")].Checked = false;
    // The ones digit of 454284 is 4, so with gw1 set to 4 the draw's line is the single result.
    Tick(input, "gw1", "xfw= 4 /");
    engine.BtfilterClick(input, host);
    EXPECT_EQ(host.Results, std::vector<std::string>{"03 08 12 19 25 31    454284"});
}

} // namespace
} // namespace zorvy
