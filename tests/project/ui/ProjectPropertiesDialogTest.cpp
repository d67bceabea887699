// The project properties sheet driven under the display: every page opens, takes changes and
// writes them on OK only; the keyword prompt, the custom date names and the password prompt.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/ui/CDlgAddName.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "project/ui/CDlgProjectProperties.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "publish/ui/CDlgFtpPassword.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// Records a failure naming the id when no window has that id or it is of another type, and returns
// null then. It does not stop the test.
template <class T>
T* Control(wxWindow* sheet, int id) {
    auto* control = dynamic_cast<T*>(sheet->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Answers every message box with `answer` and notes the texts.
class MessageBoxes {
public:
    // While this object lives, every application message box is noted and answered with `answer`;
    // the destructor restores the previous handler, so the object's scope limits the effect.
    explicit MessageBoxes(int answer = msgbox::IDOK) {
        m_previous = SetAppMessageBoxHandler([this, answer](const CString& text, unsigned) {
            texts.push_back(text);
            return answer;
        });
    }
    ~MessageBoxes() { SetAppMessageBoxHandler(m_previous); }
    std::vector<CString> texts;

private:
    AppMessageBoxHandler m_previous;
};

// The settings hives and the project folder both live in the temp folder. The keyring variables
// are saved before SetUp removes them, so the password stays with the project rather than a
// keyring.
class ProjectPropertiesDialog : public testing::Test {
protected:
    TempFolder m_folder;
    CTestSettingsHives m_hives{m_folder.Path()};
    CSavedEnvironment m_environment{{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}};
    CCDBProject m_project{(m_folder.Path() + "/").c_str()};

    // The creation date is 15 March 2002, which the long-date choice shows in the chosen format
    // and language.
    void SetUp() override {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");  // no keyring here
        unsetenv("XDG_RUNTIME_DIR");
        m_project.m_id = "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}";
        m_project.m_name = "Bakery";
        m_project.m_description = "Bread and cakes from the corner shop";
        m_project.m_keywords = {"bread", "cakes"};
        m_project.m_settings.m_ftpServer = "ftp.bakery.example";
        m_project.m_settings.m_ftpUser = "baker";
        m_project.m_settings.m_websiteAddress = "http://www.bakery.example/";
        m_project.m_settings.m_created = CTime(2002, 3, 15, 9, 0, 0);
        m_project.m_settings.m_modified = CTime(2002, 3, 16, 9, 0, 0);
        // A map value that the Fields page shows in one of its edits.
        m_project.SetMapValue("{Project Company}", "The Corner Bakery");
        CCDBBase* home = m_project.m_root.AddChild(new CCDBDoc("Home"));
        home->SetFilename("index.htm");
        m_project.SetStartPage(home);
    }

    CGrayPropertySheet* Sheet() { return FindTopLevel<CGrayPropertySheet>(); }
};

// Visits all five pages, changes something on each, presses OK, and then checks that each change
// reached the project.
TEST_F(ProjectPropertiesDialog, EveryPageOpensAndOkWritesTheChanges) {
    // Runs at once; the sheet's outcome is taken out of the modal run and returned.
    const ProjectPropertiesOutcome outcome = [&] {
        ProjectPropertiesOutcome result;
        RunModal([&] { result = RunProjectPropertiesSheet(m_project, nullptr, kPageInfo); return 0; }, [&] {
            CGrayPropertySheet* sheet = Sheet();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->GetTitle(), "Project Properties");
            ASSERT_EQ(sheet->GetPageCount(), 5);

            // Info
            EXPECT_EQ(Control<wxTextCtrl>(sheet, CPageProject1::kIdTitle)->GetValue(), "Bakery");
            EXPECT_TRUE(Control<wxRadioButton>(sheet, CPageProject1::kIdIndexStart)->GetValue());
            auto* language = Control<wxChoice>(sheet, CPageProject1::kIdLanguage);
            EXPECT_EQ(language->GetStringSelection(), "English");
            auto* longDate = Control<wxChoice>(sheet, CPageProject1::kIdLongDate);
            // The long-date choice offers 29 formats; the selected one renders the creation date
            // in English.
            EXPECT_EQ(longDate->GetCount(), 29u);
            EXPECT_EQ(longDate->GetStringSelection(), "Friday, March 15, 2002");
            EXPECT_FALSE(Control<wxWindow>(sheet, CPageProject1::kIdCustomNames)->IsShown());
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(sheet, "ProjectPropertiesInfo.png"));
            Control<wxTextCtrl>(sheet, CPageProject1::kIdTitle)->SetValue("Corner Bakery");
            Control<wxRadioButton>(sheet, CPageProject1::kIdIndexAll)->SetValue(true);
            Control<wxComboBox>(sheet, CPageProject1::kIdExtension)->SetValue("php");
            // Index 6 is kept through the language changes below. With German it reads "15 März
            // 2002", and it is stored as "%#d %B %Y".
            longDate->SetSelection(6);
            language->SetSelection(language->FindString("German"));
            // wxChoice::SetSelection raises no event, so the test sends the choice event that
            // makes the page refill the date list for the new language.
            wxCommandEvent change(wxEVT_CHOICE, CPageProject1::kIdLanguage);
            change.SetEventObject(language);
            language->ProcessWindowEvent(change);
            EXPECT_EQ(longDate->GetStringSelection(), wxString::FromUTF8("15 M\u00e4rz 2002"));
            // Choosing Custom shows the button for custom names and leaves the language id at 9999
            // after OK.
            language->SetSelection(language->FindString("Custom"));
            language->ProcessWindowEvent(change);
            EXPECT_TRUE(Control<wxWindow>(sheet, CPageProject1::kIdCustomNames)->IsShown());

            // Fields
            ASSERT_TRUE(sheet->SetActivePage(kPageFields));
            EXPECT_EQ(Control<wxTextCtrl>(sheet, 2346)->GetValue(), "The Corner Bakery");
            Control<wxTextCtrl>(sheet, 2356)->SetValue("Ann Baker");
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(sheet, "ProjectPropertiesFields.png"));

            // Keywords
            ASSERT_TRUE(sheet->SetActivePage(kPageKeywords));
            auto* keywords = Control<wxListBox>(sheet, CPageProject3::kIdList);
            EXPECT_EQ(keywords->GetCount(), 2u);
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(sheet, "ProjectPropertiesKeywords.png"));

            // Deployment
            ASSERT_TRUE(sheet->SetActivePage(kPageDeployment));
            EXPECT_EQ(Control<wxTextCtrl>(sheet, CPageProject4::kIdServer)->GetValue(), "ftp.bakery.example");
            EXPECT_TRUE(Control<wxTextCtrl>(sheet, CPageProject4::kIdServer)->IsEnabled());
            // The server edit is enabled but the target folder edit is not.
            EXPECT_FALSE(Control<wxTextCtrl>(sheet, CPageProject4::kIdTargetDir)->IsEnabled());
            EXPECT_FALSE(Control<wxWindow>(sheet, CPageProject4::kIdEncryptionWarning)->IsShown());
            auto* encryption = Control<wxChoice>(sheet, CPageProject4::kIdEncryption);
            EXPECT_EQ(encryption->GetSelection(), 0);
            // Selecting entry 2 and sending the choice event shows the warning that was hidden for
            // entry 0.
            encryption->SetSelection(2);
            wxCommandEvent pick(wxEVT_CHOICE, CPageProject4::kIdEncryption);
            pick.SetEventObject(encryption);
            encryption->ProcessWindowEvent(pick);
            EXPECT_TRUE(Control<wxWindow>(sheet, CPageProject4::kIdEncryptionWarning)->IsShown());
            // Spaces on both sides are trimmed, so the project gets "public_html".
            Control<wxTextCtrl>(sheet, CPageProject4::kIdRemoteDir)->SetValue("  public_html ");
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(sheet, "ProjectPropertiesDeployment.png"));

            // Advanced
            ASSERT_TRUE(sheet->SetActivePage(kPageAdvanced));
            EXPECT_TRUE(Control<wxRadioButton>(sheet, CPageProject5::kIdStrict)->GetValue());
            // The custom doctype text is disabled while Strict is chosen; ChangeValue fills it
            // without an event, and the text is still saved with the project.
            EXPECT_FALSE(Control<wxTextCtrl>(sheet, CPageProject5::kIdCustomText)->IsEnabled());
            Control<wxTextCtrl>(sheet, CPageProject5::kIdCustomText)->ChangeValue("<!DOCTYPE html>");
            Control<wxRadioButton>(sheet, CPageProject5::kIdTransitional)->SetValue(true);
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(sheet, "ProjectPropertiesAdvanced.png"));

            ClickButton(sheet->FindWindow(wxID_OK));
        });
        return result;
    }();

    EXPECT_TRUE(outcome.confirmed);
    // The encryption and remote folder changed, so the deployment counts as changed; the start
    // page kept its name.
    EXPECT_TRUE(outcome.deploymentChanged);
    EXPECT_FALSE(outcome.startNameChanged);
    EXPECT_EQ(m_project.m_name, "Corner Bakery");
    // IndexAll gives indexing hint 2, and Transitional gives doctype 2.
    EXPECT_EQ(m_project.m_settings.m_indexingHint, 2);
    EXPECT_EQ(m_project.m_settings.GetPageExtension(0), "php");
    // "php" is typed rather than picked, so the extension choice index is 0 and
    // GetPageExtension(0) returns the typed text.
    EXPECT_EQ(m_project.m_settings.m_pageExtensionChoice, 0);
    EXPECT_EQ(m_project.m_settings.m_longDateFormat, "%#d %B %Y");
    EXPECT_EQ(m_project.m_settings.m_language.m_id, 9999);
    EXPECT_EQ(m_project.GetMapValue("{Project Manager}"), "Ann Baker");
    EXPECT_EQ(m_project.m_settings.m_ftpFolder, "public_html");
    EXPECT_EQ(m_project.m_doctype, 2);
    EXPECT_EQ(m_project.m_customDoctype, "<!DOCTYPE html>");
}

// The sheet opens on the Deployment page. Edits on two pages are then thrown away by Cancel, and
// applying an unconfirmed outcome changes nothing and reports false.
TEST_F(ProjectPropertiesDialog, CancelLeavesTheProjectAlone) {
    ProjectPropertiesOutcome outcome;
    RunModal([&] { outcome = RunProjectPropertiesSheet(m_project, nullptr, kPageDeployment); return 0; }, [&] {
        CGrayPropertySheet* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetActiveIndex(), kPageDeployment);
        Control<wxTextCtrl>(sheet, CPageProject4::kIdServer)->SetValue("ftp.other.example");
        ASSERT_TRUE(sheet->SetActivePage(kPageInfo));
        Control<wxTextCtrl>(sheet, CPageProject1::kIdTitle)->SetValue("Changed");
        ClickButton(sheet->FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(outcome.confirmed);
    EXPECT_FALSE(ApplyProjectPropertiesOutcome(m_project, outcome));
    EXPECT_EQ(m_project.m_name, "Bakery");
    EXPECT_EQ(m_project.m_settings.m_ftpServer, "ftp.bakery.example");
}

// An extension with a path in it is refused on OK with one message, and the page may not be left.
// A valid extension then closes the sheet.
TEST_F(ProjectPropertiesDialog, UnsafeExtensionKeepsTheSheetOpen) {
    MessageBoxes boxes;
    ProjectPropertiesOutcome outcome;
    RunModal([&] { outcome = RunProjectPropertiesSheet(m_project, nullptr, kPageInfo); return 0; }, [&] {
        CGrayPropertySheet* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        Control<wxComboBox>(sheet, CPageProject1::kIdExtension)->SetValue("../x");
        ClickButton(sheet->FindWindow(wxID_OK));
        // The sheet is still modal, so OK did not close it.
        EXPECT_TRUE(sheet->IsModal()) << "OK refused";
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find("1 to 10 letters or digits"), -1);
        EXPECT_FALSE(sheet->SetActivePage(kPageFields)) << "nor may the page be left";
        Control<wxComboBox>(sheet, CPageProject1::kIdExtension)->SetValue("shtml");
        ClickButton(sheet->FindWindow(wxID_OK));
    });
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_EQ(m_project.m_settings.GetPageExtension(0), "shtml");
}

TEST_F(ProjectPropertiesDialog, KeywordsAreAddedCheckedAndDeleted) {
    // The refusal of "BREAD" opens the prompt again with the text typed; there "rolls" passes.
    std::vector<CString> messages;
    std::vector<CString> reopenedWith;
    // Yes/no questions are answered IDYES. Any other box is taken as the refusal of a duplicate
    // and is answered IDOK. A call is also scheduled for the reopened prompt: it notes the
    // prompt's text, replaces it with "rolls" and confirms.
    const AppMessageBoxHandler previous = SetAppMessageBoxHandler([&](const CString& text, unsigned type) {
        messages.push_back(text);
        if ((type & msgbox::MB_TYPEMASK) == msgbox::MB_YESNO) return msgbox::IDYES;
        // The reopened prompt is modal and only exists after this box returns, so the work is
        // queued with CallAfter and runs inside that prompt's own event loop.
        wxTheApp->CallAfter([&] {
            auto* again = FindTopLevel<CDlgAddName>();
            if (!again) return;
            reopenedWith.push_back(FromWx(Control<wxTextCtrl>(again, CDlgAddName::kIdName)->GetValue()));
            Control<wxTextCtrl>(again, CDlgAddName::kIdName)->SetValue("rolls");
            ClickButton(again->FindWindow(wxID_OK));
        });
        return msgbox::IDOK;
    });
    auto addKeyword = [&](CGrayPropertySheet* sheet, const char* typed, const char* screenshot) {
        // Add opens a modal prompt, so a nested RunModal clicks Add and then fills and confirms
        // the prompt.
        RunModal([&] { ClickButton(sheet->FindWindow(CPageProject3::kIdAdd)); return 0; }, [&] {
            auto* prompt = FindTopLevel<CDlgAddName>();
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->GetTitle(), "Add");
            Control<wxTextCtrl>(prompt, CDlgAddName::kIdName)->SetValue(typed);
            if (screenshot) {
                PumpEvents(5);
                EXPECT_TRUE(SaveScreenshot(prompt, screenshot));
            }
            ClickButton(prompt->FindWindow(wxID_OK));
        });
    };
    RunModal([&] { RunProjectPropertiesSheet(m_project, nullptr, kPageKeywords); return 0; }, [&] {
        CGrayPropertySheet* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        auto* list = Control<wxListBox>(sheet, CPageProject3::kIdList);
        addKeyword(sheet, "BREAD", "KeywordPrompt.png");
        // "BREAD" counts as a duplicate of "bread", so case is ignored when checking; exactly one
        // refusal was shown.
        EXPECT_EQ(messages, (std::vector<CString>{"This keyword already exists."}));
        EXPECT_EQ(reopenedWith, (std::vector<CString>{"BREAD"}));
        // The list holds bread, cakes and rolls; the refused text was not added.
        EXPECT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetStringSelection(), "rolls");

        // Deleted, then added again before OK.
        list->SetSelection(list->FindString("bread"));
        ClickButton(sheet->FindWindow(CPageProject3::kIdDelete));
        EXPECT_EQ(list->FindString("bread"), wxNOT_FOUND);
        // Once "bread" is deleted, "Bread" is accepted and the list is back to three.
        addKeyword(sheet, "Bread", nullptr);
        EXPECT_EQ(list->GetCount(), 3u);
        ClickButton(sheet->FindWindow(wxID_OK));
    });
    SetAppMessageBoxHandler(previous);
    // The project holds "Bread" as it was last typed, in this order.
    EXPECT_EQ(m_project.m_keywords, (std::vector<CString>{"Bread", "cakes", "rolls"}));
}

// The custom names dialog writes the month names to the project when its own OK is pressed, so
// cancelling the properties sheet afterwards leaves them in place.
TEST_F(ProjectPropertiesDialog, CustomNamesStayWhenThePropertiesAreCancelled) {
    m_project.m_settings.m_language.m_id = 9999;
    RunModal([&] { RunProjectPropertiesSheet(m_project, nullptr, kPageInfo); return 0; }, [&] {
        CGrayPropertySheet* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(Control<wxWindow>(sheet, CPageProject1::kIdCustomNames)->IsShown());
        RunModal([&] { ClickButton(sheet->FindWindow(CPageProject1::kIdCustomNames)); return 0; }, [&] {
            wxDialog* names = nullptr;
            // The custom names dialog is itself a property sheet, so it is found as the other
            // CGrayPropertySheet among the top-level windows.
            for (wxWindow* window : wxTopLevelWindows)
                if (window != sheet && dynamic_cast<CGrayPropertySheet*>(window)) names = static_cast<wxDialog*>(window);
            ASSERT_NE(names, nullptr);
            EXPECT_EQ(names->GetTitle(), "Custom Language Settings");
            Control<wxTextCtrl>(names, 2384)->SetValue("Janvier");
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(names, "CustomLanguageMonths.png"));
            ASSERT_TRUE(static_cast<CGrayPropertySheet*>(names)->SetActivePage(1));
            EXPECT_EQ(Control<wxTextCtrl>(names, 2453)->GetValue(), "Monday");
            PumpEvents(5);
            EXPECT_TRUE(SaveScreenshot(names, "CustomLanguageWeekdays.png"));
            ClickButton(names->FindWindow(wxID_OK));
        });
        // The date is in March, month index 2, so renaming month 0 to "Janvier" leaves this entry
        // as it was.
        EXPECT_EQ(Control<wxChoice>(sheet, CPageProject1::kIdLongDate)->GetString(6), "15 March 2002");
        EXPECT_EQ(m_project.m_settings.GetMonthName(0), "Janvier");
        ClickButton(sheet->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(m_project.m_settings.GetMonthName(0), "Janvier");
}

TEST(FtpPasswordDialog, AsksForThePasswordOfTheLogin) {
    CDlgFtpPassword dialog(nullptr);
    dialog.m_prompt = "baker @ ftp.bakery.example";
    const int result = RunModal([&] { return dialog.DoModal(); }, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Password");
        auto* prompt = dialog.FindWindow(CDlgFtpPassword::kIdPrompt);
        EXPECT_EQ(prompt->GetLabel(), "baker @ ftp.bakery.example");
        EXPECT_LE(prompt->GetRect().GetRight(), dialog.GetClientSize().x);
        auto* edit = Control<wxTextCtrl>(&dialog, CDlgFtpPassword::kIdPassword);
        // The edit masks what is typed.
        EXPECT_TRUE(edit->HasFlag(wxTE_PASSWORD));
        edit->SetValue("s3cret");
        EXPECT_TRUE(SaveScreenshot(&dialog, "FtpPassword.png"));
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.m_password, "s3cret");
}

TEST(ProjectPropertiesHelp, EveryWindowHasItsPage) {
    // Each of these help ids must lead to a page file that exists in the English help of the
    // source tree.
    for (unsigned id : {164u, 165u, 166u, 167u, 168u, 153u, 154u, 130u, 112u}) {
        const CHelpTopic topic = FindHelpTopic(id);
        EXPECT_TRUE(pathutil::FileExists(CString(TARNWICK_SOURCE_DIR "/system/help/content/en/") + topic.page + ".htm"))
            << id;
    }
}

}  // namespace
