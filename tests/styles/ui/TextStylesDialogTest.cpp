// The styles dialog, its add dialog, and the main window's Text Styles command through to the
// built site.
#include <gtest/gtest.h>

#include <memory>
#include <wx/radiobut.h>

#include "app/FileHelpers.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/CWndHelp.h"
#include "app/ui/ProjectDialogs.h"
#include "app/ui/model/ShellIds.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "script/ScriptClasses.h"
#include "styles/ui/CDlgStyleAdd.h"
#include "styles/ui/CDlgStyles.h"
#include "styles/ui/CPageStyles.h"
#include "styles/ui/StyleDialogs.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/styles/ui/TextStyleTestSupport.h"

namespace {

// The dialog with its name prompt and add dialog answered by the test.
class CTestStyles : public CDlgStyles {
public:
    using CDlgStyles::CDlgStyles;
    // Each AskStyleName call takes the front answer, so a rename keeps asking through the list
    // until a name is accepted or the list runs out.
    std::vector<CString> m_names;  // answers of the name prompt in turn; then the user cancels
    // Runs inside the real add dialog's modal loop and must confirm or close it there.
    std::function<void(CDlgStyleAdd&)> m_add;  // fills the add dialog's fields; null: cancel
    // Counts EditStyle calls. Every edit reports a cancel, so the count shows that an edit was
    // started.
    int m_edits = 0;

protected:
    // An empty list returns false, as if the user cancelled the prompt.
    bool AskStyleName(CString& name) override {
        if (m_names.empty()) return false;
        name = m_names.front();
        m_names.erase(m_names.begin());
        return true;
    }
    // The dialog is created by CDlgStyles. Here it runs modally with m_add acting inside, and only
    // an OK result counts as added.
    bool RunAddDialog(CDlgStyleAdd& dialog) override {
        if (!m_add) return false;
        return RunModal([&] { return dialog.DoModal(); }, [&] { m_add(dialog); }) == wxID_OK;
    }
    bool EditStyle(CCDBStyle&) override {
        ++m_edits;
        return false;
    }
};

// Choosing Clone calls SetValue and then sends the radio event, as a click would, so the dialog
// reacts to the choice. OnOK is called directly: a refused name shows a message box and leaves the
// dialog open.
void TypeAndConfirm(CDlgStyleAdd& dialog, const char* name, bool clone = false) {
    dialog.GetNameEdit()->SetValue(name);
    if (clone) {
        dialog.GetCloneButton()->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, CDlgStyleAdd::kIdClone);
        dialog.ProcessWindowEvent(event);
    }
    dialog.OnOK();
}

class TextStylesDialogTest : public MainWindowTest {
protected:
    TextStylesDialogTest() {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
        m_project = std::make_unique<CCDBProject>(CString((m_temp / "project/").c_str()));
        m_project->SetFileName("p.twk");
    }

    // A style marked system cannot be renamed or deleted through the dialog.
    CCDBStyle* AddStyle(const char* name, const char* displayName, bool system = false) {
        CCDBStyle* style = m_project->m_styleLib.AddStyle(new CCDBStyle(name, displayName, CCDBStyle::kClass));
        style->m_system = system;
        return style;
    }

    // act always runs first, and the dialog is then cancelled, so each test sees the dialog only
    // while it is open.
    void Run(CTestStyles& dialog, const std::function<void()>& act) {
        RunModal([&] { return dialog.DoModal(); }, [&] {
            act();
            ClickButton(dialog.FindWindow(wxID_CANCEL));
        });
    }

    // One "display name|system" string per row, for example "Normal|Yes".
    static std::vector<std::string> Rows(const CDlgStyles& dialog) {
        std::vector<std::string> rows;
        for (long i = 0; i < dialog.GetList()->GetItemCount(); ++i)
            rows.push_back((dialog.GetList()->GetItemText(i, 0) + "|" + dialog.GetList()->GetItemText(i, 1)).ToStdString());
        return rows;
    }

    std::unique_ptr<CCDBProject> m_project;
};

}  // namespace

TEST_F(TextStylesDialogTest, ListIsSortedAndThePreviewFollowsTheSelection) {
    AddStyle("zeta", "Zeta");
    CCDBStyle* normal = AddStyle("normal", "Normal", true);
    AddStyle("alpha", "alpha");
    normal->m_backColor = CCDBColor(CIColorRGBA{0, 0, 128, 255});
    normal->m_textColor = CCDBColor(CIColorRGBA{255, 255, 255, 255});
    CTestStyles dialog(m_project.get(), &m_project->m_styleLib, nullptr);
    Run(dialog, [&] {
        // Rows are sorted by display name without regard to case: "alpha" comes before "Normal"
        // and "Zeta".
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"alpha|No", "Normal|Yes", "Zeta|No"}));
        EXPECT_EQ(dialog.GetList()->GetColumnWidth(1), 60);
        // The first row is selected when the dialog opens.
        EXPECT_EQ(dialog.GetSelectedStyle()->GetName(), "alpha");
        dialog.GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PumpEvents(2);
        EXPECT_EQ(dialog.GetSelectedStyle(), normal);
        EXPECT_NE(dialog.GetPreviewPage().Find(".Preview {"), -1);
        EXPECT_NE(dialog.GetPreviewPage().Find("background-color:#000080;"), -1);
        // The body of the preview page has its own white background, separate from the style's
        // navy #000080 inside .Preview.
        EXPECT_NE(dialog.GetPreviewPage().Find("<body style=\"margin:0px;background-color:#FFFFFF;\">"), -1);
        // Double click (activation) edits; even a cancelled edit counts as a change.
        wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, CDlgStyles::kIdList);
        activate.SetEventObject(dialog.GetList());
        dialog.GetList()->ProcessWindowEvent(activate);
        EXPECT_EQ(dialog.m_edits, 1);
        EXPECT_TRUE(dialog.IsModified());
        EXPECT_EQ(dialog.GetSelectedStyle(), normal);
        WaitForPage(dynamic_cast<wxWebView*>(dialog.FindWindow(CDlgStyles::kIdBrowser)));
        EXPECT_TRUE(SaveScreenshot(&dialog, "text_styles.png"));
    });
}

TEST_F(TextStylesDialogTest, AddMakesBlankStylesEvenInAnEmptyLibraryAndRefusesBadNames) {
    CTestStyles dialog(m_project.get(), &m_project->m_styleLib, nullptr);
    Run(dialog, [&] {
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
        dialog.m_add = [&](CDlgStyleAdd& add) {
            EXPECT_FALSE(add.GetCloneButton()->IsEnabled());  // nothing to copy yet
            const struct { const char* name; const char* message; } refused[] = {
                {"   ", "The name of the style can not be empty."},
                {"---", "The name of the style must contain at least one letter or literal."},
            };
            for (const auto& r : refused) {
                // m_boxes collects the message boxes the fixture intercepts. Clearing it makes
                // each refused name prove exactly one message.
                m_boxes.clear();
                TypeAndConfirm(add, r.name);
                ASSERT_EQ(m_boxes.size(), 1u) << r.name;
                EXPECT_EQ(m_boxes[0].text, r.message);
                EXPECT_TRUE(add.IsShown());
            }
            PumpEvents(2);
            EXPECT_TRUE(SaveScreenshot(&add, "text_style_add.png"));
            // The display name is trimmed to "Side Note". The class name has its spaces removed
            // and is lowered to "sidenote".
            TypeAndConfirm(add, " Side Note ");
        };
        dialog.OnAdd();
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Side Note|No"}));
        CCDBStyle* added = dialog.GetSelectedStyle();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetName(), "sidenote");
        EXPECT_EQ(added->m_kind, CCDBStyle::kClass);
        // Set on the original so the clone below can be seen to copy it.
        added->m_cursor = 4;

        // A copy of the selected style; a name whose class name is taken in another case is refused.
        dialog.m_add = [&](CDlgStyleAdd& add) {
            EXPECT_EQ(add.GetCloneList()->GetStringSelection(), "Side Note");
            m_boxes.clear();
            // "SIDENOTE" gives the class name "sidenote", which is already taken.
            TypeAndConfirm(add, "SIDENOTE", true);
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, "A Style with this name already exists, please enter a different one.");
            TypeAndConfirm(add, "Quote", true);
        };
        dialog.OnAdd();
        EXPECT_EQ(dialog.GetSelectedStyle()->GetName(), "quote");
        EXPECT_EQ(dialog.GetSelectedStyle()->m_cursor, 4);
        // The clone gets the next id after the style it copied.
        EXPECT_EQ(dialog.GetSelectedStyle()->m_id, added->m_id + 1);
    });
    EXPECT_EQ(m_project->m_styleLib.GetCount(), 2);
    // After Cancel the library still holds both added styles, and IsModified stays false here,
    // unlike after a rename or delete.
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(TextStylesDialogTest, RenameRewritesUsesAndMarksTheProjectModified) {
    CCDBStyle* style = AddStyle("a", "a");
    AddStyle("taken", "Taken");
    auto* document = new CCDBDoc("Home");
    // Only a class attribute that is exactly "a" is rewritten. "a b" stays as it was, as the check
    // after the dialog shows.
    document->m_html = "<p class=\"a\">x</p><p class=\"a b\">y</p>";
    m_project->m_root.AddChild(document);
    m_project->m_layouts.push_back(std::make_unique<CCDBPageTemplate>(CString("Standard")));
    CCDBPageTemplate& layout = *m_project->m_layouts.back();
    layout.m_markup = "<div class=\"a\"></div>";
    // The name also sits in a component script. The main class's "Menu" member holds an object
    // whose ItemStyleNormal is "a", and the rename must rewrite that value too.
    auto* script = new CZScript(false);
    auto* main = new CZClass(CZClass::kMain, "Navigation", CZAttrClass());
    script->m_classes.emplace_back(main);
    CZClass menu(CZClass::kMain, "menu", CZAttrClass());
    menu.m_members.m_vars.AddVar(new CZVar("ItemStyleNormal", new CZValue("a")));
    main->m_members.m_vars.AddVar(new CZVar("Menu", new CZValue(&menu)));
    auto* component = new CCDBComp("c");
    component->SetScript(script);
    layout.AddComponent(component);

    CTestStyles dialog(m_project.get(), &m_project->m_styleLib, nullptr);
    Run(dialog, [&] {
        EXPECT_EQ(dialog.GetSelectedStyle(), style);
        // The first three answers are refused, each with its own message. "b" is then accepted, so
        // no answer is left over.
        dialog.m_names = {"", "!!", "taken", "b"};
        dialog.OnRename();
        ASSERT_EQ(m_boxes.size(), 3u);
        EXPECT_EQ(m_boxes[0].text, "The name of the style can not be empty.");
        EXPECT_EQ(m_boxes[1].text, "The name of the style must contain at least one letter or literal.");
        EXPECT_EQ(m_boxes[2].text, "A Style with this name already exists, please enter a different one.");
        EXPECT_EQ(dialog.GetSelectedStyle(), style);
        EXPECT_EQ(Rows(dialog)[0], "b|No");
    });
    EXPECT_EQ(style->GetName(), "b");
    EXPECT_EQ(document->m_html, "<p class=\"b\">x</p><p class=\"a b\">y</p>");
    EXPECT_EQ(layout.m_markup, "<div class=\"b\"></div>");
    EXPECT_EQ(menu.m_members.m_vars.GetString("ItemStyleNormal"), "b");
    EXPECT_TRUE(dialog.IsModified());
}

TEST_F(TextStylesDialogTest, SystemStylesKeepTheirNamesAndDeletionAsksFirst) {
    AddStyle("normal", "Normal", true);
    CCDBStyle* note = AddStyle("note", "Note");
    CTestStyles dialog(m_project.get(), &m_project->m_styleLib, nullptr);
    Run(dialog, [&] {
        dialog.m_names = {"Body"};
        dialog.OnRename();
        // Both the rename and the delete of the selected system style are refused before any
        // prompt.
        dialog.OnDelete();
        ASSERT_EQ(m_boxes.size(), 2u);
        EXPECT_EQ(m_boxes[0].text, "System Styles can't be renamed.");
        EXPECT_EQ(m_boxes[1].text, "System styles can't be deleted!");
        EXPECT_FALSE(dialog.IsModified());
        dialog.GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_EQ(dialog.GetSelectedStyle(), note);
        m_answer = 7;  // No
        dialog.OnDelete();
        EXPECT_EQ(m_project->m_styleLib.GetCount(), 2);
        // The delete prompt names the display name, "Note".
        EXPECT_EQ(m_boxes.back().text, "Are your sure to delete style Note?");
        m_answer = 6;  // Yes
        dialog.OnDelete();
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Normal|Yes"}));
        EXPECT_TRUE(dialog.IsModified());
    });
    EXPECT_EQ(m_project->m_styleLib.GetCount(), 1);
}

TEST_F(TextStylesDialogTest, NewStyleWithBorderAndBackgroundReachesTheBuiltSite) {
    RegisterStyleDialogs();
    m_temp.Write("system/help/content/en/Styles.htm", "<html><body>Styles</body></html>");
    CWndMain& window = OpenWindow();
    // The command stays disabled until a project is loaded.
    EXPECT_FALSE(IsCommandEnabled(ID_TEXT_STYLES));
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    EXPECT_TRUE(IsCommandEnabled(ID_TEXT_STYLES));
    CCDBProject* project = window.GetProject();
    const int stylesBefore = project->m_styleLib.GetCount();

    // ProcessCommand opens the styles dialog's own modal loop and returns only after it closes.
    // The outer lambda returns 0 because its result is not used.
    RunModal([&] {
        window.ProcessCommand(ID_TEXT_STYLES);
        return 0;
    }, [&] {
        auto* dialog = FindTopLevel<CDlgStyles>();
        ASSERT_NE(dialog, nullptr);
        PressKey(dialog, WXK_F1);
        PumpEvents(5);
        ASSERT_NE(window.FindHelpWindow(), nullptr);
        // F1 opens the help page written above, addressed as a file path under the system folder.
        EXPECT_EQ(window.FindHelpWindow()->GetLastAddress(), "file://" + SystemFolder() + "help/content/en/Styles.htm");
        // Add "note" through the add dialog, as typed.
        RunModal([&] {
            dialog->OnAdd();
            return 0;
        }, [&] {
            auto* add = FindTopLevel<CDlgStyleAdd>();
            ASSERT_NE(add, nullptr);
            add->GetNameEdit()->SetValue("note");
            ClickButton(add->FindWindow(wxID_OK));
        });
        ASSERT_NE(dialog->GetSelectedStyle(), nullptr);
        ASSERT_EQ(dialog->GetSelectedStyle()->GetName(), "note");
        // Edit it: a border and a background colour on the third page.
        RunModal([&] {
            dialog->OnEdit();
            return 0;
        }, [&] {
            auto* sheet = FindTopLevel<CGrayPropertySheet>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->GetTitle(), "Style - note");
            sheet->SetActivePage(2);
            wxWindow* page = sheet->GetPage(2);
            PumpEvents(2);
            // Unchecking the default border and typing 2 in each width in pixels gives the
            // "border-width:2px" checked in the built CSS.
            ClickCheck(Control<wxCheckBox>(page, 2043), false);
            for (int id : {2064, 2037, 2049, 2056}) Control<wxTextCtrl>(page, id)->SetValue("2");
            ChooseEntry(Control<wxChoice>(page, 2065), "pixels");
            PickSwatchColor(page, 2022, CCDBColor(CIColorRGBA{255, 240, 200, 255}));
            PickSwatchColor(page, 2062, CCDBColor(CIColorRGBA{0, 102, 51, 255}));
            ClickButton(sheet->FindWindow(wxID_OK));
        });
        EXPECT_TRUE(dialog->IsModified());
        ClickButton(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(project->m_styleLib.GetCount(), stylesBefore + 1);
    // Changing the styles marks every top-level document as changed, so the rebuild writes them
    // again.
    for (int i = 0; i < project->m_root.GetChildCount(); ++i) EXPECT_TRUE(project->m_root.GetChild(i)->IsChanged()) << i;

    auto* home = dynamic_cast<CCDBDoc*>(project->FindDocumentByFilename("index.htm"));
    ASSERT_NE(home, nullptr);
    home->m_html = "<p class=\"note\">Open every day but Monday.</p>";
    window.RebuildAllDocuments();
    PumpEvents(3);
    CString css;
    ASSERT_TRUE(LoadFileToString(project->GetStyleSheetPath(), css));
    const int rule = css.Find(".note {");
    ASSERT_NE(rule, -1) << css.c_str();
    // The note rule's text, from ".note {" up to its closing brace.
    const CString noteRule = css.Mid(rule, css.Find("}", rule) - rule);
    // 255,240,200 is written as #FFF0C8. Each declaration line starts with a tab and ends with
    // CRLF.
    EXPECT_NE(noteRule.Find("\tbackground-color:#FFF0C8;\r\n"), -1) << noteRule.c_str();
    EXPECT_NE(noteRule.Find("\tborder-width:2px;\r\n"), -1) << noteRule.c_str();
    EXPECT_NE(noteRule.Find("\tborder-style:solid;\r\n"), -1) << noteRule.c_str();
    CString page;
    ASSERT_TRUE(LoadFileToString(project->GetSiteFolder() + "index.htm", page));
    EXPECT_NE(page.Find("<p class=\"note\">Open every day but Monday.</p>"), -1) << page.c_str();
    EXPECT_NE(page.Find(project->GetStyleSheetFileName()), -1);
    // Resets this command's dialog registration, which RegisterStyleDialogs set at the start of
    // the test.
    RegisterProjectDialog(ID_TEXT_STYLES, nullptr);
}
