// The workspace's commands through the main window: adding documents and layouts through the name
// prompt, deleting and importing layouts, layout properties shown in the preview, the splitter, the
// enabled states and the help topic.
#include <gtest/gtest.h>

#include <filesystem>
#include <wx/webview.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/ui/CWndHelp.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/workspace/ui/WorkspaceFixture.h"
#include "app/ui/CDlgAddName.h"
#include "workspace/ui/CDlgChangeLayout.h"
#include "workspace/ui/CListLayout.h"
#include "workspace/ui/CViewDocument.h"
#include "workspace/ui/CViewTemplate.h"
#include "workspace/ui/CWorkspaceDialogs.h"

namespace {

// Each test opens the saved Abc project in the main window; m_project points to the project the
// window loaded.
class WorkspaceCommandsTest : public WorkspaceTest {
protected:
    WorkspaceCommandsTest() { m_project = &OpenProject(SaveAbcProject()); }

    // Runs the command; the modal dialog it opens is answered by `answer`.
    template <class Dialog>
    void RunWithDialog(unsigned command, const std::function<void(Dialog&)>& answer) {
        RunModal(
            [&] {
                Workspace().ProcessCommand(command);
                return 0;
            },
            [&] {
                auto* dialog = FindTopLevel<Dialog>();
                ASSERT_NE(dialog, nullptr);
                answer(*dialog);
            });
        PumpEvents(5);
    }
    void TypeName(CDlgAddName& prompt, const char* name) {
        prompt.GetEdit()->SetValue(name);
        ClickButton(prompt.FindWindow(wxID_OK));
    }

    CCDBProject* m_project = nullptr;
};

TEST_F(WorkspaceCommandsTest, AddDocumentAsksForATitleAndShowsTheNewDocument) {
    Tree().SelectNode(Find("A"));
    PumpEvents(3);
    // With A selected, the new document becomes A's last child.
    RunWithDialog<CDlgAddName>(33009, [&](CDlgAddName& prompt) {
        EXPECT_EQ(FromWx(prompt.GetTitle()), "Add Document");
        TypeName(prompt, "New page");
    });
    EXPECT_EQ(DescribeTree(m_project->m_root), "A(A1 A2 New page) B C");
    CCDBBase* added = Find("New page");
    ASSERT_NE(added, nullptr);
    // The file name is the title without its blank plus ".htm", and the page file exists in the
    // site folder.
    EXPECT_EQ(added->GetFilename(), "Newpage.htm");
    EXPECT_TRUE(PageExists("Newpage.htm"));
    EXPECT_EQ(Tree().GetSelectedNode(), added);
    EXPECT_EQ(Workspace().GetDocumentView()->GetEditedRecord(), added);
    ASSERT_TRUE(WaitForPage(*Workspace().GetDocumentView()));
    EXPECT_TRUE(SaveScreenshot(m_window, "WorkspaceAddedDocument.png"));

    // A title of blanks is refused with a message; Cancel adds nothing.
    RunWithDialog<CDlgAddName>(33009, [&](CDlgAddName& prompt) { TypeName(prompt, "   "); });
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().text, "You must enter a name");
    RunWithDialog<CDlgAddName>(33009, [&](CDlgAddName& prompt) { ClickButton(prompt.FindWindow(wxID_CANCEL)); });
    EXPECT_EQ(DescribeTree(m_project->m_root), "A(A1 A2 New page) B C");
}

TEST_F(WorkspaceCommandsTest, CommandsAreEnabledForTheirTabAndOnlyWhenSomethingCarriesThemOut) {
    Tree().SelectNode(Find("B"));
    PumpEvents(3);
    // The document view edits and prints the page shown.
    for (unsigned command : {33009u, 33011u, 33123u, 33211u, 33213u, 33012u, 33220u})
        EXPECT_TRUE(IsCommandEnabled(command)) << command;
    // Layout commands on the Content tab, and what later parts of the program carry out: document
    // properties, pasting.
    for (unsigned command : {33190u, 33193u, 33014u, 57637u, 33250u, 57634u, 33063u})
        EXPECT_FALSE(IsCommandEnabled(command)) << command;
    // The root is selected: adding a document stays enabled, the command checked first is not.
    Tree().SelectNode(&m_project->m_root);
    PumpEvents(3);
    EXPECT_FALSE(IsCommandEnabled(33011));  // the root is no document
    EXPECT_TRUE(IsCommandEnabled(33009));

    // Ctrl+2 changes the shown tab: the three layout commands become enabled and the four document
    // commands disabled.
    PressAccelerator('2', true);
    for (unsigned command : {33190u, 33193u, 33109u}) EXPECT_TRUE(IsCommandEnabled(command)) << command;
    for (unsigned command : {33009u, 33011u, 33198u, 33108u}) EXPECT_FALSE(IsCommandEnabled(command)) << command;

    // Every box is answered No; after command 33048 the project is gone: tree and layout list are
    // empty and the commands are disabled.
    m_answer = msgbox::IDNO;
    m_window->ProcessCommand(33048);
    PumpEvents(3);
    for (unsigned command : {33009u, 33190u, 33211u, 33213u, 33123u}) EXPECT_FALSE(IsCommandEnabled(command)) << command;
    EXPECT_EQ(Workspace().GetShownTab(), 0);  // a closed project leaves the Content tab for the next
    EXPECT_EQ(Tree().GetCount(), 0u);
    EXPECT_EQ(Workspace().GetLayoutList()->GetItemCount(), 0);
}

TEST_F(WorkspaceCommandsTest, LayoutsAreAddedAsCopiesDeletedAfterAQuestionAndImported) {
    PressAccelerator('2', true);
    // The name is typed with blanks around it; the layout is stored as "Wide".
    RunWithDialog<CDlgAddName>(33190, [&](CDlgAddName& prompt) { TypeName(prompt, " Wide "); });
    ASSERT_EQ(m_project->m_layouts.size(), 2u);
    CCDBPageTemplate* wide = m_project->m_layouts.back().get();
    EXPECT_EQ(wide->m_name, "Wide");
    // The new layout starts as a copy of the first layout's markup and is selected and shown at
    // once.
    EXPECT_EQ(wide->m_markup, m_project->m_layouts.front()->m_markup);
    EXPECT_EQ(Workspace().GetLayoutList()->GetSelectedLayout(), wide);
    EXPECT_EQ(Workspace().GetLayoutView()->GetShownLayout(), wide);
    ASSERT_TRUE(WaitForPage(*Workspace().GetLayoutView()));
    EXPECT_TRUE(SaveScreenshot(m_window, "WorkspaceLayoutAdded.png"));

    // The default layout cannot be deleted; another one goes after Yes, its documents to the default.
    Find("B")->SetLayoutId(wide->m_id);
    Workspace().DeleteLayout(m_project->m_layouts.front().get());
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().text, "You can't delete system layouts");
    m_answer = msgbox::IDYES;
    // The delete command acts on the layout selected, Wide, and with Yes removes it.
    Workspace().ProcessCommand(33193);
    PumpEvents(5);
    EXPECT_EQ(m_boxes.back().text,
              "Are you sure to delete layout Wide?\nDocuments using this layout will be changed to layout default");
    ASSERT_EQ(m_project->m_layouts.size(), 1u);
    EXPECT_EQ(Find("B")->GetLayoutId(), m_project->m_layouts.front()->m_id);
    EXPECT_EQ(Workspace().GetLayoutList()->GetItemCount(), 1);
    EXPECT_EQ(Workspace().GetLayoutView()->GetShownLayout(), m_project->m_layouts.front().get());

    // Import: a second layout of the same title is numbered, the folder is remembered.
    const CString file = CString((m_temp / "exchange/Standard.twklayout").c_str());
    std::filesystem::create_directories(m_temp / "exchange");
    // The default layout is exported first, so importing it gives a second layout of the same
    // name.
    ASSERT_TRUE(m_project->ExportLayout(file, m_project->m_layouts.front().get(), {}, {}, {}));
    m_answer = msgbox::IDOK;
    Workspace().ImportLayoutFrom(file);
    EXPECT_EQ(m_boxes.back().text, "Layout imported successfully!");
    ASSERT_EQ(m_project->m_layouts.size(), 2u);
    // The imported copy is named after the first with " 1" added.
    EXPECT_EQ(m_project->m_layouts.back()->m_name, m_project->m_layouts.front()->m_name + " 1");
    EXPECT_EQ(Workspace().GetLayoutList()->GetSelectedLayout(), m_project->m_layouts.back().get());
    CString folder;
    GetSettingString("ImportLayoutLastPath", folder, HKEY_CURRENT_USER);
    // The remembered folder ends with a slash.
    EXPECT_EQ(folder, CString((m_temp / "exchange/").c_str()));
    // A file that does not exist gives the failure message and adds no layout.
    Workspace().ImportLayoutFrom(CString((m_temp / "exchange/missing.twklayout").c_str()));
    EXPECT_EQ(m_boxes.back().text, "Failed to import layout!");
}

// Layout properties come with their dialog; here a stand-in writes the values the dialog would.
class CPropertiesStandIn : public CWorkspaceDialogs {
public:
    bool CanShowLayoutProperties() const override { return true; }
    // The colour components 0x20, 0x40, 0x60 appear in the preview's body style as #204060.
    bool RunLayoutProperties(wxWindow*, CCDBProject&, CCDBPageTemplate& layout) override {
        layout.m_name = "Renamed";
        layout.m_bodyStyle.m_backColor = CCDBColor(CIColorRGBA{0x20, 0x40, 0x60, 255});
        return true;
    }
};

TEST_F(WorkspaceCommandsTest, LayoutPropertiesShowInThePreviewAtOnceAndMarkTheLayoutsDocuments) {
    Workspace().SetDialogs(std::make_unique<CPropertiesStandIn>());
    PressAccelerator('2', true);
    ASSERT_TRUE(WaitForPage(*Workspace().GetLayoutView()));
    EXPECT_TRUE(IsCommandEnabled(33198));
    // All changed flags are cleared so that the check below shows only what the properties change
    // marked.
    m_project->m_root.SetChangedRecursive(false);
    Workspace().ProcessCommand(33198);
    PumpEvents(5);
    EXPECT_EQ(FromWx(Workspace().GetLayoutList()->GetItemText(0)), "Renamed");
    // B uses the layout that was changed, so B is marked as changed.
    EXPECT_TRUE(Find("B")->IsChanged());
    wxString style;
    ASSERT_TRUE(Workspace().GetLayoutView()->GetBrowser()->RunScript("document.body.getAttribute('style')", &style));
    EXPECT_NE(style.Find("background-color:#204060"), wxNOT_FOUND) << style;
}

TEST_F(WorkspaceCommandsTest, ChangeLayoutGivesTheNodeOrItsBranchTheChosenLayout) {
    // Other becomes the second layout, the one at index 1 in the dialog's list.
    auto* other = new CCDBPageTemplate("Other");
    other->m_filename = "_layout_Other.htm";
    m_project->m_layouts.emplace_back(other);
    m_project->m_root.SetChangedRecursive(false);
    // The menu is closed without a choice: only the context node moves to A.
    CViewMain::SetPopupMenuHook([](wxMenu&, const wxPoint&) { return 0u; });
    Workspace().OnContentContextMenu(wxPoint(10, 10), Find("A"));
    RunWithDialog<CDlgChangeLayout>(33017, [&](CDlgChangeLayout& dialog) {
        // Index 1 is Other, and the whole branch of A is to change.
        dialog.GetList()->SetSelection(1);
        dialog.GetAllChildren()->SetValue(true);
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(Find("A")->GetLayoutId(), other->m_id);
    EXPECT_EQ(Find("A2")->GetLayoutId(), other->m_id);
    EXPECT_NE(Find("B")->GetLayoutId(), other->m_id);
    // A1 is in A's branch and so is marked; B is outside it and stays unchanged.
    EXPECT_TRUE(Find("A1")->IsChanged());
    EXPECT_FALSE(Find("B")->IsChanged());
}

TEST_F(WorkspaceCommandsTest, AClickOnTheBarFoldsTheTreeAndTheNextBringsItBack) {
    CViewMain& workspace = Workspace();
    // Sends a mouse press and release at x on the workspace window, then lets the layout settle.
    const auto click = [&](int x) {
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent mouse(type);
            mouse.m_x = x;
            mouse.m_y = 300;
            mouse.SetEventObject(&workspace);
            workspace.GetEventHandler()->ProcessEvent(mouse);
        }
        PumpEvents(3);
    };
    // A click at 201 moves the splitter to 160 and the tree becomes 159 wide; a click at 161
    // brings it back to 200 and 199.
    click(201);
    EXPECT_EQ(workspace.GetSplitter().m_position, 160);
    EXPECT_EQ(Tree().GetSize().x, 159);
    click(161);
    EXPECT_EQ(workspace.GetSplitter().m_position, 200);
    EXPECT_EQ(Tree().GetSize().x, 199);
}

TEST_F(WorkspaceCommandsTest, F1OpensTheWorkspacePageOfTheHelp) {
    // The system path is read from the local-machine settings by InitSystemPath, so the help finds
    // its pages in the source tree.
    SetSettingString("SystemPath", CString(TARNWICK_SOURCE_DIR) + "/system/", HKEY_LOCAL_MACHINE);
    InitSystemPath();
    m_window->ProcessCommand(57670);
    PumpEvents(5);
    CWndHelp* help = m_window->FindHelpWindow();
    ASSERT_NE(help, nullptr);
    // Find returns -1 when the text is missing, so the check needs the topic page inside the
    // address, not at its start.
    EXPECT_TRUE(help->GetLastAddress().Find("/Workspace.htm") > 0) << help->GetLastAddress();
    EXPECT_TRUE(pathutil::FileExists(CString(TARNWICK_SOURCE_DIR) + "/system/help/content/en/Workspace.htm"));
}

}  // namespace
