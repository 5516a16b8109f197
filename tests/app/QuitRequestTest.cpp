// The session asking the program to end (a termination signal or logout, which the display reports as
// a quit event) on the embedded database: a request to close the main window. With a draw pending in
// 数据维护 it asks as 退出系统 does; with none it ends at once; a second request while the question is
// open ends the program without waiting for an answer, and the pending draw is not stored. One question
// at a time: a request while 退出系统's question is open waits for that answer. Every window of the
// program answers, in whatever order they stand.
#include "tests/app/QuitFixture.h"

#include "platform/win/SessionEnd.h"
#include "platform/win/Styles.h"

namespace zorvy::test {
namespace {

class QuitRequest : public QuitFixture {
  protected:
    // The session's request, as the display makes it, and the loop run until nothing waits (the loop
    // takes the request up a moment later).
    // `answer` sets up what answers the question, once it is up.
    void RequestEnd(const std::function<void()>& answer = {}) {
        RequestSessionEnd();
        if (answer) answer();
        display.Clock().Advance(1);
        Application->ProcessMessages();
    }

    // The request after one that was answered asks about the draw again, and 否 ends the program
    // without it.
    void ExpectTheNextRequestToAskAndNoToEndWithoutTheDraw() {
        TShownBox again;
        RequestEnd([&] { AnswerWith(mrNo, again); });
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(again.text.rfind(PendingQuestion, 0), 0u) << again.text;
        EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);
    }

    // Each question in front is noted and cancelled, one a step, until the main window is in front again.
    void CancelEachQuestion() {
        TCustomForm* front = Screen->GetActiveForm();
        if (!front || front == Frmain) return;
        cancelled.push_back(FrontText());
        ClickButton(front, mrCancel);
        Soon([this] { CancelEachQuestion(); });
    }

    // The quit question was the one question asked, and 取消 kept the program with the draw pending.
    void ExpectOnlyTheQuitQuestionCancelled() {
        EXPECT_FALSE(Application->Terminated());
        ASSERT_EQ(cancelled.size(), 1u);
        EXPECT_EQ(cancelled[0].rfind(PendingQuestion, 0), 0u) << cancelled[0];
        EXPECT_EQ(StatusText(), "数据维护：1 行未保存");
    }

    std::vector<std::string> cancelled;
};

INSTANTIATE_TEST_SUITE_P(Embedded, QuitRequest, ::testing::Values(Engine::Sqlite), EngineName);

TEST_P(QuitRequest, WithADrawPendingItAsksAndYesStoresTheDraw) {
    StartWithWindow();
    AppendAndClose();
    TShownBox asked;
    RequestEnd([&] { AnswerWith(mrYes, asked); });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.caption, "喂？");
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
}

// 取消 keeps the program and the draw pending; a later request asks again.
TEST_P(QuitRequest, CancelKeepsTheProgramAndALaterRequestAsksAgain) {
    StartWithWindow();
    AppendAndClose();
    TShownBox asked;
    RequestEnd([&] { AnswerWith(mrCancel, asked); });
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");

    ExpectTheNextRequestToAskAndNoToEndWithoutTheDraw();
}

// Nothing pending: the program ends, and nothing is asked (not even the usual question).
TEST_P(QuitRequest, WithNothingPendingItEndsWithoutAQuestion) {
    StartWithWindow();
    AppendAndClose(true);
    std::string shown;
    RequestEnd([&] {
        Soon([&] {
            if (TCustomForm* front = Screen->GetActiveForm(); front && front != Frmain) {
                shown = front->GetCaption() + ": " + FrontText();
                ClickButton(front, mrCancel);
            }
        });
    });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Stored(3508, "Issue"), StoredWithTheRow);
}

// The session insists: a second request while the question waits for its answer ends the program; the
// draw is neither stored nor asked about again.
TEST_P(QuitRequest, ASecondRequestDuringTheQuestionEndsTheProgramWithoutStoringTheDraw) {
    StartWithWindow();
    AppendAndClose();
    TShownBox asked;
    int questions = 0;
    RequestEnd([&] {
        Soon([&] {
            TCustomForm* box = Screen->GetActiveForm();
            asked = {box->GetCaption(), FrontText()};
            ++questions;
            RequestSessionEnd();
            // Nothing answers: were the program waiting for the answer, a later timer would find it here.
            Soon([&] {
                if (TCustomForm* front = Screen->GetActiveForm(); front && front != Frmain)
                    ++questions, ClickButton(front, mrYes);
            });
        });
    });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);
}

// 退出系统's question is open when the session asks: the request asks nothing more, and were it asking,
// its question would be in front of the first when the step after it runs.
TEST_P(QuitRequest, ARequestDuringTheQuitButtonsQuestionLeavesThatQuestionAlone) {
    StartWithWindow();
    AppendAndClose();
    TCustomForm* first = nullptr;
    std::vector<std::string> others;
    // Each question in front of the first is counted and cancelled, then the first.
    std::function<void()> cancelInTurn = [&] {
        TCustomForm* front = Screen->GetActiveForm();
        if (front == first) return ClickButton(first, mrCancel);
        others.push_back(FrontText());
        ClickButton(front, mrCancel);
        Soon(cancelInTurn);
    };
    Soon([&] {
        first = Screen->GetActiveForm();
        RequestSessionEnd();
        display.Clock().Advance(1);
        Soon(cancelInTurn);
    });
    Frmain->ToolButton7Click(nullptr);
    Application->ProcessMessages();
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(others, std::vector<std::string>());
    EXPECT_EQ(StatusText(), "数据维护：1 行未保存");

    // Answered, the request is over: the next one asks, and 否 ends without the draw.
    ExpectTheNextRequestToAskAndNoToEndWithoutTheDraw();
}

// The session asks just as 退出系统's question opens, its request still waiting for the loop: the question
// is the request's as well, so nothing more is asked, and 取消 keeps the program.
TEST_P(QuitRequest, ARequestMadeAsTheQuitButtonsQuestionOpensAsksNothingMore) {
    StartWithWindow();
    AppendAndClose();
    RequestSessionEnd();
    // After the request has been taken up, inside the question.
    Soon([this] { Soon([this] { CancelEachQuestion(); }); });
    Frmain->ToolButton7Click(nullptr);
    Application->ProcessMessages();
    ExpectOnlyTheQuitQuestionCancelled();
}

// The session asks while 退出系统's question is open, and 取消 answers before the loop takes the request
// up: that answer was the request's as well, so nothing is asked once the question has gone.
TEST_P(QuitRequest, ARequestAnsweredByTheOpenQuestionAsksNothingAfterIt) {
    StartWithWindow();
    AppendAndClose();
    Soon([this] {
        RequestSessionEnd();
        CancelEachQuestion();
    });
    Frmain->ToolButton7Click(nullptr);
    display.Clock().Advance(1);
    Application->ProcessMessages();
    ExpectOnlyTheQuitQuestionCancelled();

    ExpectTheNextRequestToAskAndNoToEndWithoutTheDraw();
}

// The session insists while 退出系统's question is open: its second request ends the program without
// an answer, as during the session's own question; the draw is not stored.
TEST_P(QuitRequest, TwoRequestsDuringTheQuitButtonsQuestionEndTheProgramWithoutStoringTheDraw) {
    StartWithWindow();
    AppendAndClose();
    TShownBox asked;
    Soon([&] {
        asked = {Screen->GetActiveForm()->GetCaption(), FrontText()};
        RequestSessionEnd();
        RequestSessionEnd();
        // Nothing answers: were the program waiting for the answer, a later timer would find it here.
        Soon([&] {
            if (TCustomForm* front = Screen->GetActiveForm(); front && front != Frmain) ClickButton(front, mrYes);
        });
    });
    Frmain->ToolButton7Click(nullptr);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(asked.text.rfind(PendingQuestion, 0), 0u) << asked.text;
    EXPECT_EQ(Stored(3508, "Issue"), StoredBefore);
}

// The request does not depend on the order the windows stand in: with the main window asked last, after
// every other window of the program, nothing pending still ends the program.
TEST_P(QuitRequest, WithTheMainWindowAskedLastNothingPendingStillEndsTheProgram) {
    StartWithWindow();
    AppendAndClose(true);
    SetWindowPos(Frmain->GetHandle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND last = 0;
    for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        last = hwnd;
    ASSERT_EQ(last, Frmain->GetHandle());
    ASSERT_NE(GetTopWindow(0), last);
    RequestEnd();
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
} // namespace zorvy::test
