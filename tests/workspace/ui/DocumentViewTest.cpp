// The document view in the workspace: pages built when shown, links that select documents,
// editing a body in the browser and saving it back into the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/StringTable.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CWndMain.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "platform/ShellOpen.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/workspace/ui/WorkspaceFixture.h"
#include "workspace/ui/CViewDocument.h"

namespace {

// A body with what an editing page must not run and what saving must give back as it was.
constexpr const char* kMixedBody =
    "<p onclick=\"window.touched = 1;\">Mixed &#20013;&#25991; text</p>"
    "<script>document.title = 'ran';</script>"
    "<p><span name=\"src_fieldcode:{Document Title}\" atomicselection=\"true\">{Document Title}</span></p>"
    "<p id=\"tail\">tail</p>";

// Appends a document at the end of the root, with the given layout and body. The plain text is set
// to the title.
void AddPage(CCDBProject& project, const char* title, const char* file, const CString& layoutId, const char* body) {
    auto* document = new CCDBDoc(title);
    document->SetFilename(file);
    document->SetLayoutId(layoutId);
    document->m_html = body;
    document->m_text = title;
    project.m_root.AddChild(document);
}

class DocumentViewTest : public WorkspaceTest {
protected:
    void SetUp() override {
        // The copy is changed inside its own scope, so that project object is gone before the
        // window opens the same file.
        m_path = CopySampleProject();
        {
            // Keeps the path up to and including the last slash: "/tmp/x/site.tdp" gives
            // "/tmp/x/".
            const CString folder = m_path.Left(m_path.ReverseFind('/') + 1);
            CCDBProject project(folder);
            ASSERT_TRUE(project.Load(m_path));
            // The first layout has the text insert component, and B, other and Mixed use it. The
            // added Bare layout lacks it, and Plain uses Bare.
            const CString withText = project.m_layouts.front()->m_id;
            ASSERT_TRUE(project.m_layouts.front()->HasTextInsertComponent());
            auto* bare = new CCDBPageTemplate("Bare");
            bare->m_filename = "_layout_Bare.htm";
            bare->m_markup = "<div>A layout without the document's text</div>";
            project.m_layouts.emplace_back(bare);
            AddPage(project, "B", "b.htm", withText,
                    "<p>Go to <a id=\"go\" href=\"other.htm?x=1#top\">the other page</a></p>");
            AddPage(project, "other", "other.htm", withText, "<p id=\"top\">The other page</p>");
            AddPage(project, "Plain", "plain.htm", bare->m_id, "<p>plain</p>");
            AddPage(project, "Mixed", "mixed.htm", withText, kMixedBody);
            ASSERT_TRUE(project.Save(m_path));
        }
        OpenProject(m_path);
        // Balanced by the decrement in TearDown. The opener is reset there too, so a test's
        // recording opener does not outlive it.
        ++g_tipSuppressCount;  // the document-saved tip would wait for a click
    }
    void TearDown() override {
        --g_tipSuppressCount;
        shell_open::SetOpenerForTesting(nullptr);
    }

    CViewDocument& View() const { return *Workspace().GetDocumentView(); }
    CCDBDoc& Doc(const char* title) const { return *dynamic_cast<CCDBDoc*>(Find(title)); }

    // Polls with up to 1000 single pumps until done holds. It then pumps 5 more for the events
    // that done's state set off, and returns the final check, so a timeout fails the assertion.
    bool WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) PumpEvents(1);
        PumpEvents(5);
        return done();
    }
    // Selects the document in the tree and waits for its page.
    void Show(const char* title) {
        ASSERT_TRUE(Tree().SelectNode(Find(title)));
        PumpEvents(3);
        ASSERT_TRUE(WaitForPage(View())) << title;
    }
    // Editing is only ready once the element sys_doctext_insert exists and is content-editable,
    // since that element holds the body being edited.
    void Edit() {
        Command(33012);
        ASSERT_TRUE(View().IsEditing());
        ASSERT_TRUE(WaitForPage(View()));
        ASSERT_TRUE(WaitUntil([this] { return Script("document.getElementById('sys_doctext_insert') && "
                                                     "document.getElementById('sys_doctext_insert')"
                                                     ".isContentEditable ? 'yes' : 'no'") == "yes"; }));
    }
    // Sends the id as a menu event to the view's handler, as a menu click would.
    void Command(unsigned id) {
        wxCommandEvent command(wxEVT_MENU, static_cast<int>(id));
        View().GetEventHandler()->ProcessEvent(command);
        PumpEvents(3);
    }
    std::string Script(const char* script) {
        wxString out;
        View().GetBrowser()->RunScript(script, &out);
        return out.utf8_string();
    }
    // Gives the screen point of an element: its horizontal centre, and vertically the middle or 8
    // pixels below the top, whichever is smaller. A rect with left 100, width 40, top 50 and
    // height 30 gives "120,58". That point is turned from browser client coordinates into screen
    // coordinates.
    wxPoint ScreenPointOf(const char* id) {
        const std::string js = std::string("(function(){var r=document.getElementById('") + id +
                               "').getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
                               "Math.round(r.top+Math.min(r.height/2,8));})()";
        const std::string at = Script(js.c_str());
        const size_t comma = at.find(',');
        return View().GetBrowser()->ClientToScreen(
            wxPoint(std::atoi(at.substr(0, comma).c_str()), std::atoi(at.substr(comma + 1).c_str())));
    }
    // Compares each recorded box with the string-table text for the id.
    bool BoxShown(unsigned stringId) const {
        for (const CRecordedBox& box : m_boxes)
            if (box.text == LoadStringById(stringId)) return true;
        return false;
    }

    CString m_path;
};

TEST_F(DocumentViewTest, ShowingADocumentBuildsItsPageAndLinksSelectTheirDocuments) {
    CCDBBase* b = Find("B");
    const CString page = m_window->GetProject()->GetSiteFolder() + "b.htm";
    // Removing the page and marking B changed makes the test see that showing B builds its page
    // again and clears the flag.
    std::filesystem::remove(pathutil::ToFs(page));
    b->SetChanged(true);
    Show("B");
    EXPECT_TRUE(pathutil::FileExists(page));
    EXPECT_FALSE(b->IsChanged());
    EXPECT_EQ(View().GetEditedRecord(), b);
    EXPECT_EQ(View().GetCaptionPrefix(), "Document:");
    EXPECT_EQ(View().GetCaptionText(), "B");
    EXPECT_TRUE(SaveScreenshot(m_window, "DocumentView.png"));

    // A link with a query and a fragment selects the document of its page.
    Find("other")->SetChanged(true);
    // Clicks the link from inside the page, so the view's navigation handling decides where it
    // goes.
    View().RunPageScript("document.getElementById('go').click();");
    ASSERT_TRUE(WaitUntil([&] { return View().GetEditedRecord() == Find("other"); }));
    EXPECT_EQ(Tree().GetSelectedNode(), Find("other"));
    EXPECT_EQ(View().GetCaptionText(), "other");
    EXPECT_FALSE(Find("other")->IsChanged());  // built on the way
    ASSERT_TRUE(WaitForPage(View()));
    EXPECT_NE(PageText(View()).find("The other page"), std::string::npos);

    // A place outside goes to the desktop's browser; the view stays where it was.
    std::vector<CString> opened;
    // The replacement opener records each URL and reports success, so nothing leaves the test.
    shell_open::SetOpenerForTesting([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    View().RunPageScript("location.href = 'https://example.org/elsewhere';");
    ASSERT_TRUE(WaitUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened.front(), "https://example.org/elsewhere");
    EXPECT_EQ(View().GetEditedRecord(), Find("other"));
    // The browser still shows the other page.
    EXPECT_NE(View().GetHost().GetCurrentUrl().Find("other.htm"), -1);
}

TEST_F(DocumentViewTest, ALayoutWithoutTheDocumentTextCannotBeEdited) {
    Show("Plain");
    // Plain uses the Bare layout, so the request ends in a box and no editing.
    Command(33012);
    EXPECT_TRUE(BoxShown(14000));
    EXPECT_FALSE(View().IsEditing());
}

TEST_F(DocumentViewTest, TypedTextIsSavedAndSurvivesReopeningTheProject) {
    Show("B");
    Edit();
    EXPECT_TRUE(View().GetHost().Ping());
    // A link clicked while editing does not leave the page.
    ClickOnScreen(ScreenPointOf("go"));
    // Gives the click fifty pumps in which a navigation could happen, before the test checks it
    // did not.
    for (int i = 0; i < 50; ++i) PumpEvents(1);
    EXPECT_TRUE(View().IsEditing());
    EXPECT_EQ(View().GetEditedRecord(), Find("B"));
    // Typing at the end of the first paragraph.
    View().GetBrowser()->SetFocus();
    // Puts the caret at the end of the first paragraph by collapsing a range over its contents to
    // the end.
    Script("(function(){var e=document.getElementById('sys_doctext_insert');e.focus();"
           "var p=e.querySelector('p');var r=document.createRange();"
           "r.selectNodeContents(p);r.collapse(false);var s=getSelection();s.removeAllRanges();s.addRange(r);})()");
    // The display's keyboard does not reach a window without a window manager to focus it: the
    // text goes in through the browser's own typing command, as a key press would.
    Script("document.execCommand('insertText', false, ' Hello'); 'ok'");
    ASSERT_TRUE(WaitUntil([&] { return Script("document.getElementById('sys_doctext_insert').innerText")
                                           .find("Hello") != std::string::npos; }));
    EXPECT_TRUE(SaveScreenshot(m_window, "DocumentViewEditing.png"));
    // Ends editing and stores the body back into the document's html and text.
    Command(33015);
    EXPECT_FALSE(View().IsEditing());
    EXPECT_NE(Doc("B").m_html.Find("Hello"), -1) << Doc("B").m_html.c_str();
    EXPECT_NE(Doc("B").m_text.Find("Hello"), -1);
    // The link keeps its query and fragment through the round trip.
    EXPECT_NE(Doc("B").m_html.Find("href=\"other.htm?x=1#top\""), -1) << Doc("B").m_html.c_str();

    m_answer = msgbox::IDYES;  // save on closing
    m_window->ProcessCommand(33048);
    PumpEvents(5);
    ASSERT_EQ(m_window->GetProject(), nullptr);
    // Loading from the saved path shows the typed text reached the project file.
    ASSERT_TRUE(m_window->LoadProject(m_path));
    PumpEvents(10);
    EXPECT_NE(Doc("B").m_html.Find("Hello"), -1);
}

TEST_F(DocumentViewTest, CancelAfterAChangeAsksAndOnlyYesDiscards) {
    Show("B");
    const CString stored = Doc("B").m_html;
    Edit();
    Script("document.querySelector('#sys_doctext_insert p').textContent = 'changed'; 'ok'");
    m_answer = msgbox::IDNO;
    // With No as the answer, the question is shown and editing goes on.
    Command(33010);
    EXPECT_TRUE(BoxShown(14003));
    EXPECT_TRUE(View().IsEditing());
    m_answer = msgbox::IDYES;
    Command(33010);
    EXPECT_FALSE(View().IsEditing());
    // Yes restores the stored body, and the page no longer shows the change.
    EXPECT_EQ(Doc("B").m_html, stored);
    ASSERT_TRUE(WaitForPage(View()));
    EXPECT_EQ(PageText(View()).find("changed"), std::string::npos);
}

TEST_F(DocumentViewTest, ScriptsHandlersFieldsAndOtherCharactersComeBackExactly) {
    Show("Mixed");
    Edit();
    // The editing page runs none of the body's scripts.
    EXPECT_NE(Script("document.title"), "ran");
    // An edit elsewhere in the body.
    Script("document.getElementById('tail').textContent = 'tail edited'; 'ok'");
    Command(33015);
    ASSERT_FALSE(View().IsEditing());
    const CString saved = Doc("Mixed").m_html;
    // Each part must come back as it was, apart from the one edited paragraph.
    for (const char* part : {"<p onclick=\"window.touched = 1;\">Mixed &#20013;&#25991; text</p>",
                             "<script>document.title = 'ran';</script>",
                             "<span name=\"src_fieldcode:{Document Title}\" atomicselection=\"true\">{Document Title}</span>",
                             "tail edited"})
        EXPECT_NE(saved.Find(part), -1) << part << "\nin " << saved.c_str();

    // Opening and saving without a change stores the same body each time.
    ASSERT_TRUE(WaitForPage(View()));
    // Two more open-and-save cycles without a change must store the same body as the first save.
    Edit();
    Command(33015);
    const CString first = Doc("Mixed").m_html;
    ASSERT_TRUE(WaitForPage(View()));
    Edit();
    Command(33015);
    EXPECT_EQ(Doc("Mixed").m_html, first);
    EXPECT_EQ(first, saved);
}

}  // namespace
