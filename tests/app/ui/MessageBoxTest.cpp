/*
 * Tests the program's own message box: the buttons each type shows, the answer each way out gives,
 * where the focus starts, how the box grows with its text, and the hooks that send the program's
 * and the scripts' message boxes through it. RunBox shows a box in its modal loop, records the
 * captions of its visible buttons if asked, then does the given actions one by one, pumping events
 * between them. Button indices run from the right, so GetButton(0) is the right-most visible
 * button and GetButton(2) the left-most.
 */
#include <gtest/gtest.h>

#include "app/ui/CDlgMessageBox.h"
#include "app/ui/MessageBoxHook.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/ShellIds.h"
#include "script/ScriptMessageBox.h"
#include "tests/app/ui/WxTestApp.h"

using namespace msgbox;

namespace {

enum class Action { Btn1, Btn2, Btn3, Escape, Close };

// Btn1 is GetButton(0), which is the right-most button. For example, with OK Cancel, Btn1 is
// Cancel and Btn2 is OK.
void Perform(CDlgMessageBox& box, Action action) {
    switch (action) {
    case Action::Btn1: ClickButton(box.GetButton(0)); break;
    case Action::Btn2: ClickButton(box.GetButton(1)); break;
    case Action::Btn3: ClickButton(box.GetButton(2)); break;
    case Action::Escape: PressKey(&box, WXK_ESCAPE); break;
    case Action::Close: box.Close(); break;
    }
}

struct BoxCase {
    unsigned type;
    // The actions are done in turn, and the last one must end the box.
    std::vector<Action> actions;  // done in turn; the last one must end the box
    int expected;
    // The visible buttons' captions, left to right.
    const char* visible;          // captions of the visible buttons, left to right
};

// Shows a box of that type and does the actions inside its modal loop.
int RunBox(const BoxCase& c, std::string* captions = nullptr) {
    CDlgMessageBox box;
    box.m_strText = "Do you want to save current project?";
    box.m_nType = c.type;
    return RunModal([&] { return box.DoModal(); },
                    [&] {
                        if (captions) {
                            // Walking from index 2 down to 0 reads the buttons left to right.
                            // Hidden buttons are skipped, so "OK Cancel" lists only the two shown.
                            for (int i = 2; i >= 0; --i)
                                if (box.GetButton(i)->IsShown())
                                    *captions += (captions->empty() ? "" : " ") + box.GetButton(i)->GetLabel().ToStdString();
                        }
                        for (Action action : c.actions) {
                            // An earlier action already closed the box, and acting on it again
                            // would touch a dialog that has left its loop.
                            if (!box.IsModal()) return;
                            Perform(box, action);
                            PumpEvents(1);
                        }
                        // If the box is still open after all the actions, ending it with -1 makes
                        // the case fail on its result instead of hanging the loop.
                        if (box.IsModal()) box.EndModal(-1);  // the box ignored the last action
                    });
}

}  // namespace

TEST(MessageBox, EachTypeAnswersWithItsButtons) {
    // Yes/No ignores Escape and Close until a button is clicked. Abort/Retry/Ignore and
    // Retry/Cancel are expected to show a single OK button that answers IDOK.
    const BoxCase cases[] = {
        {MB_OK, {Action::Btn1}, IDOK, "OK"},
        {MB_OK | MB_ICONERROR, {Action::Escape}, IDOK, "OK"},
        {MB_OKCANCEL, {Action::Btn2}, IDOK, "OK Cancel"},
        {MB_OKCANCEL, {Action::Btn1}, IDCANCEL, "OK Cancel"},
        {MB_OKCANCEL, {Action::Escape}, IDCANCEL, "OK Cancel"},
        {MB_OKCANCEL, {Action::Close}, IDCANCEL, "OK Cancel"},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {Action::Btn3}, IDYES, "Yes No Cancel"},
        {MB_YESNOCANCEL, {Action::Btn2}, IDNO, "Yes No Cancel"},
        {MB_YESNOCANCEL, {Action::Escape}, IDCANCEL, "Yes No Cancel"},
        {MB_YESNO, {Action::Escape, Action::Close, Action::Btn2}, IDYES, "Yes No"},  // no way out but an answer
        {MB_YESNO | MB_ICONWARNING, {Action::Btn1}, IDNO, "Yes No"},
        {MB_ABORTRETRYIGNORE, {Action::Btn1}, IDOK, "OK"},
        {MB_RETRYCANCEL, {Action::Escape}, IDOK, "OK"},
    };
    for (const BoxCase& c : cases) {
        // Names the failing case by its type and expected answer, since all the cases share one
        // test.
        SCOPED_TRACE(testing::Message() << "type " << c.type << " expecting " << c.expected);
        std::string captions;
        EXPECT_EQ(RunBox(c, &captions), c.expected);
        EXPECT_EQ(captions, c.visible);
    }
}

TEST(MessageBox, EnterRightAfterOpeningAnswersWithTheFocusedButton) {
    CDlgMessageBox box;
    box.m_strText = "Discard the changes?";
    box.m_nType = MB_OKCANCEL;
    wxWindow* focused = nullptr;
    const int result = RunModal([&] { return box.DoModal(); },
                                [&] {
                                    focused = wxWindow::FindFocus();
                                    box.EndModal(0);
                                });
    EXPECT_EQ(result, 0);
    // The right-most button (Cancel) is the first control and has the focus.
    EXPECT_EQ(focused, box.GetButton(0));
    EXPECT_EQ(box.GetDefaultItem(), box.GetButton(0));
}

TEST(MessageBox, GrowsWithLongWordsAndManyLines) {
    // Opens an OK box for the text and captures its text rectangle, its window size and the y of
    // its button, then closes it.
    auto layout = [](const CString& text, CRect& textArea, wxSize& size, int& buttonY) {
        CDlgMessageBox box;
        box.m_strText = text;
        box.m_nType = MB_OK;
        RunModal([&] { return box.DoModal(); },
                 [&] {
                     textArea = box.m_rcText;
                     size = box.GetSize();
                     buttonY = box.GetButton(0)->GetPosition().y;
                     box.EndModal(IDOK);
                 });
    };
    CRect shortArea, wordArea, word29Area, linesArea;
    wxSize shortSize, wordSize, word29Size, linesSize;
    int shortButton = 0, wordButton = 0, word29Button = 0, linesButton = 0;
    layout("Saved.", shortArea, shortSize, shortButton);
    // A 40-character word cannot be broken, so the box and its text area are expected to widen.
    layout("Cannot open C:\\Websites\\" + CString('W', 40) + ".twk", wordArea, wordSize, wordButton);
    layout(CString('W', 29) + " " + CString('W', 29), word29Area, word29Size, word29Button);
    layout("1\n2\n3\n4\n5\n6\n7\n8\n9\n10", linesArea, linesSize, linesButton);

    EXPECT_GT(wordSize.x, shortSize.x);
    EXPECT_GT(wordArea.Width(), shortArea.Width());
    // Two 29-character words are expected to fit within the standard width, giving the same width
    // as "Saved.".
    EXPECT_EQ(word29Size.x, shortSize.x);  // a 29-character word never widens the box
    // Ten lines are expected to make the box taller and push the button down, while leaving the
    // width unchanged.
    EXPECT_GT(linesSize.y, shortSize.y);
    EXPECT_GT(linesButton, shortButton);
    EXPECT_EQ(linesSize.x, shortSize.x);
}

TEST(MessageBox, HookShowsTheProgramsBoxAndSavesAPicture) {
    // With the hooks installed, AppMessageBox is expected to show a CDlgMessageBox, which the test
    // finds among the top-level windows.
    InstallMessageBoxHooks();
    std::string saved;
    int result = RunModal([] { return AppMessageBox("Fish & Chips: save the project before closing?",
                                                    MB_YESNOCANCEL | MB_ICONQUESTION); },
                          [&] {
                              auto* box = FindTopLevel<CDlgMessageBox>();
                              ASSERT_NE(box, nullptr);
                              // The events are pumped so the box is painted before the screenshot
                              // is taken.
                              PumpEvents(20);
                              if (SaveScreenshot(box, "message-box.png")) saved = "message-box.png";
                              // GetButton(2) is the left-most button, Yes for Yes/No/Cancel, so
                              // the call returns IDYES.
                              ClickButton(box->GetButton(2));
                          });
    EXPECT_EQ(result, IDYES);
    EXPECT_FALSE(saved.empty());

    // A script error arrives as an OK box.
    unsigned typeSeen = 99;
    AppMessageBoxHandler program = SetAppMessageBoxHandler([&](const CString&, unsigned type) {
        typeSeen = type;
        return IDOK;
    });
    ShowScriptMessageBox("Error (3) Division by zero");
    // A script error is expected to reach the handler as a plain MB_OK box.
    EXPECT_EQ(typeSeen, MB_OK);
    // Putting the previous handler back and then clearing the handlers and the script hook leaves
    // later tests with no hook.
    SetAppMessageBoxHandler(std::move(program));
    SetAppMessageBoxHandler(nullptr);
    SetScriptMessageBoxHook(nullptr);
}
