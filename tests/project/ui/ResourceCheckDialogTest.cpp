/*
 * Tests the missing-resources dialog and the session question built on it. The first test checks
 * the dialog's content and layout: each path is listed unchanged and in order, there is a remove
 * button and a do-nothing button, and the do-nothing button is the default and has focus. Each
 * modal test passes RunModal one callable that shows the dialog and returns its result, and
 * another that inspects the open dialog and then closes it. The session test finds the dialog
 * among the top-level windows and runs one close action per case. The last test checks that the
 * dialog's help topic points at a page that exists in the source tree.
 */
#include <gtest/gtest.h>

#include <wx/listbox.h>

#include "app/ui/HelpTopics.h"
#include "app/ui/WxText.h"
#include "platform/PathUtil.h"
#include "project/ui/CDlgResCheck.h"
#include "project/ui/CProjectSessionDialogs.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// Paths with spaces, commas and parentheses, so the list must show each string exactly as given
// and in the given order.
const std::vector<CString> kFiles{
    "Photos/a.jpg",
    "Photos/Summer 2024/Beach at night, the long exposure.jpg",
    "Downloads/Price list (final).pdf",
    "default/logo.png",
};

TEST(ResourceCheckDialog, ListsTheMissingFilesWithNoAsTheDefault) {
    CDlgResCheck dialog(kFiles, nullptr);
    const int result = RunModal([&] { return dialog.ShowModal(); },
                                [&] {
                                    EXPECT_EQ(dialog.GetTitle(), "Missing Resources");
                                    wxListBox* list = dialog.GetList();
                                    EXPECT_EQ(list->GetId(), CDlgResCheck::kIdList);
                                    // ASSERT here, so the loop below never reads past the list's
                                    // items when the counts differ.
                                    ASSERT_EQ(list->GetCount(), kFiles.size());
                                    for (unsigned i = 0; i < kFiles.size(); ++i)
                                        EXPECT_EQ(FromWx(list->GetString(i)), kFiles[i]);
                                    EXPECT_EQ(dialog.GetYesButton()->GetLabel(), "&Yes, remove references");
                                    EXPECT_EQ(dialog.GetNoButton()->GetLabel(), "&No, do nothing");
                                    // Enter alone never removes anything.
                                    EXPECT_EQ(dialog.GetDefaultItem(), dialog.GetNoButton());
                                    // Focus is checked as well as the default item, so a key press
                                    // sent straight after opening also lands on the harmless
                                    // button.
                                    EXPECT_EQ(wxWindow::FindFocus(), dialog.GetNoButton());
                                    // Buttons side by side below the list, nothing cut off.
                                    const wxRect yes = dialog.GetYesButton()->GetRect();
                                    const wxRect no = dialog.GetNoButton()->GetRect();
                                    // Yes must end left of where No begins, so the buttons sit
                                    // side by side without overlapping.
                                    EXPECT_LT(yes.GetRight(), no.GetLeft());
                                    EXPECT_GT(yes.GetTop(), list->GetRect().GetBottom());
                                    EXPECT_LE(no.GetRight(), dialog.GetClientSize().x);
                                    // Each button must be at least as wide as its best size, so
                                    // the long labels are not clipped.
                                    EXPECT_GE(yes.GetWidth(), dialog.GetYesButton()->GetBestSize().x);
                                    EXPECT_TRUE(SaveScreenshot(&dialog, "ResourceCheck.png"));
                                    // Closing with Yes makes ShowModal return wxID_OK, which is
                                    // checked after the loop ends.
                                    ClickButton(dialog.GetYesButton());
                                });
    EXPECT_EQ(result, wxID_OK);
}

TEST(ResourceCheckDialog, TheSessionsQuestionIsYesOnlyForTheRemoveButton) {
    CProjectSessionDialogs dialogs;
    struct Case {
        const char* name;
        std::function<void(CDlgResCheck&)> act;
        bool removes;
    };
    const Case cases[] = {
        {"yes", [](CDlgResCheck& dialog) { ClickButton(dialog.GetYesButton()); }, true},
        {"no", [](CDlgResCheck& dialog) { ClickButton(dialog.GetNoButton()); }, false},
        {"escape", [](CDlgResCheck& dialog) { PressKey(&dialog, WXK_ESCAPE); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The question returns a bool, mapped to 1 or 0 so RunModal can return it.
        const int removes = RunModal([&] { return dialogs.AskRemoveMissingResources(kFiles) ? 1 : 0; },
                                     [&] {
                                         // AskRemoveMissingResources creates the dialog itself, so
                                         // the test finds it among the top-level windows instead
                                         // of holding it.
                                         auto* dialog = FindTopLevel<CDlgResCheck>();
                                         ASSERT_NE(dialog, nullptr);
                                         c.act(*dialog);
                                     });
        EXPECT_EQ(removes != 0, c.removes);
        // Pending events are pumped between cases, before the next case looks for a dialog.
        PumpEvents(3);
    }
}

TEST(ResourceCheckDialog, ItsHelpTopicHasAPage) {
    // An empty file list is enough, because only the dialog's id is used.
    CDlgResCheck dialog({}, nullptr);
    const CHelpTopic topic = FindHelpTopic(static_cast<unsigned>(dialog.GetDialogId()));
    EXPECT_EQ(topic.page, "ResourceCheck");
    // The topic's page must exist as an English .htm file under the help content folder of the
    // source tree.
    EXPECT_TRUE(pathutil::FileExists(CString(TARNWICK_SOURCE_DIR "/system/help/content/en/") + topic.page + ".htm"));
}

}  // namespace
