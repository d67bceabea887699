// The hosted browser on a real page: its module answers, navigation asks the owner, editing
// keeps links from leaving the page, and a right click reports where it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>
#include <wx/frame.h>

#include "app/ui/WxText.h"
#include "editor/ui/CIEBrowser.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/support/TempFolder.h"

namespace {

// A virtual display has no accelerated compositing: WebKit draws into its windows (and so into the
// screenshots) only without it. Set before the first browser starts its processes.
[[maybe_unused]] const int g_noCompositing = ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);

// The page has no margins and fixed 40px paragraphs, so element positions can be predicted. The
// link's relative href resolves to away.htm in the same folder. The div with id root is the target
// of single-element editing and of content reads.
constexpr const char* kPage =
    "<html><head><title>t</title></head><body style=\"margin:0;font:16px sans-serif\">"
    "<p id=\"first\" style=\"height:40px;margin:0\">First paragraph</p>"
    "<p id=\"second\" style=\"height:40px;margin:0\"><a id=\"away\" href=\"away.htm\">a link away</a></p>"
    "<div id=\"root\"><p style=\"margin:0\">Editable <b>part</b></p></div>"
    "</body></html>";

// Records each callback in the order it arrives. Every navigation request returns answer, and the
// context menu callback always returns 0.
class CRecordingOwner : public CIEBrowserOwner {
public:
    int OnBrowserBeforeNavigate(const CString& url) override {
        asked.push_back(url);
        return answer;
    }
    void OnBrowserDocumentComplete(const CString& url) override { completed.push_back(url); }
    void OnBrowserMouseDown(const CBrowserPointer& pointer) override { mouseDowns.push_back(pointer); }
    int OnBrowserContextMenu(const CBrowserPointer& pointer) override {
        menus.push_back(pointer);
        return 0;
    }

    int answer = 0;
    std::vector<CString> asked;
    std::vector<CString> completed;
    std::vector<CBrowserPointer> mouseDowns;
    std::vector<CBrowserPointer> menus;
};

class BrowserHostTest : public testing::Test {
protected:
    // The browser fills the whole 640×400 frame. Both pages are written into the one folder before
    // any load, and events are pumped so the browser can finish starting.
    BrowserHostTest() {
        m_frame = new wxFrame(nullptr, wxID_ANY, "browser host", wxPoint(0, 0), wxSize(640, 400));
        m_frame->Show();
        EXPECT_TRUE(m_browser.Create(m_frame, wxRect(0, 0, 640, 400), 4711, &m_owner));
        m_pagePath = m_temp.Write("site/page.htm", kPage);
        m_temp.Write("site/away.htm", "<html><body><p>Away</p></body></html>");
        PumpEvents(5);
    }
    // The browser is destroyed before the frame that parents it. Events are then pumped so the
    // destruction completes before the next test.
    ~BrowserHostTest() override {
        m_browser.Destroy();
        m_frame->Destroy();
        PumpEvents(3);
    }

    // Pumps one event pass at a time, up to 1000 passes, until done holds. Five extra passes let
    // events that follow the awaited one settle. The result is the last check, so a timeout
    // returns false.
    bool WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) PumpEvents(1);
        PumpEvents(5);
        return done();
    }
    // The completion list is cleared first, so a completion left from an earlier load cannot
    // satisfy the wait. Both the browser's loaded state and the owner's completion callback must
    // be seen.
    bool LoadPage() {
        m_owner.completed.clear();
        m_browser.Navigate(CString("file://") + m_pagePath.c_str());
        return WaitUntil([this] { return m_browser.IsLoaded() && !m_owner.completed.empty(); });
    }
    // Returns the script's value as UTF-8. Scripts run only for their effect end in a string
    // expression such as 'ok' so that they have a value.
    std::string Script(const char* script) {
        wxString out;
        m_browser.GetWindow()->RunScript(script, &out);
        return out.utf8_string();
    }
    // The middle of the element, on the screen.
    wxPoint ScreenPointOf(const char* id) {
        // x is 8 pixels in from the element's left edge, so on the link it lands on the text. y is
        // the rounded vertical middle. For the first paragraph that is (8, 20) in the browser
        // window, before conversion to the screen.
        const std::string x = Script((std::string("(function(){var r=document.getElementById('") + id +
                                      "').getBoundingClientRect();return String(Math.round(r.left+8));})()")
                                         .c_str());
        const std::string y = Script((std::string("(function(){var r=document.getElementById('") + id +
                                      "').getBoundingClientRect();return String(Math.round(r.top+r.height/2));})()")
                                         .c_str());
        return m_browser.GetWindow()->ClientToScreen(wxPoint(std::atoi(x.c_str()), std::atoi(y.c_str())));
    }

    TempFolder m_temp;
    wxFrame* m_frame = nullptr;
    // Declared before m_browser, which is given its address, so it is destroyed after the browser.
    CRecordingOwner m_owner;
    CIEBrowser m_browser;
    std::string m_pagePath;
};

TEST_F(BrowserHostTest, TheModuleAnswersAPingWithinASecondOfTheLoad) {
    ASSERT_TRUE(LoadPage());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_browser.Ping());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The owner was asked before the page came, with the address the page has.
    ASSERT_FALSE(m_owner.asked.empty());
    EXPECT_NE(m_owner.asked.back().Find("page.htm"), -1);
    EXPECT_NE(m_owner.completed.back().Find("page.htm"), -1);
    // Commands that name no element answer so, never with a script error.
    std::string html, text;
    EXPECT_FALSE(m_browser.GetElementContent("missing", html, text));
    EXPECT_TRUE(m_browser.GetElementContent("root", html, text));
    EXPECT_EQ(html, "<p style=\"margin:0\">Editable <b>part</b></p>");
    EXPECT_EQ(text, "Editable part");
}

TEST_F(BrowserHostTest, OnlyAnAnswerOfOneStopsANavigation) {
    ASSERT_TRUE(LoadPage());
    struct Case {
        int answer;
        bool leaves;
    };
    // Answer 1 must keep the page, while 2 and -1 let it leave. So only the exact value 1 stops a
    // navigation.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{-1, true}}) {
        ASSERT_TRUE(LoadPage()) << c.answer;
        // The answer is set after the reload, so the reload itself is never refused.
        m_owner.answer = c.answer;
        m_owner.asked.clear();
        Script("document.getElementById('away').click(); 'ok'");
        // Once the request has arrived, 50 more passes give an allowed navigation time to reach
        // away.htm before the URL is checked.
        WaitUntil([this] { return !m_owner.asked.empty(); });
        for (int i = 0; i < 50; ++i) PumpEvents(1);
        ASSERT_FALSE(m_owner.asked.empty()) << c.answer;
        EXPECT_NE(m_owner.asked.front().Find("away.htm"), -1);
        EXPECT_EQ(m_browser.GetCurrentUrl().Find("away.htm") != -1, c.leaves) << c.answer;
        // Reset so that the next iteration's LoadPage is not stopped by an answer of 1.
        m_owner.answer = 0;
    }
}

TEST_F(BrowserHostTest, WhileEditingAClickedLinkStaysAndARightClickReportsItsPlace) {
    ASSERT_TRUE(LoadPage());
    ASSERT_TRUE(m_browser.SetEditMode(true));  // the whole body
    EXPECT_EQ(Script("document.body.isContentEditable ? 'yes' : 'no'"), "yes");
    // The page counts the clicks that reach the link, so that a click that went nowhere fails.
    Script("window.__clicks = 0; document.getElementById('away').addEventListener('click', "
           "function () { window.__clicks++; }); 'ok'");
    m_owner.asked.clear();
    // The first click of the display may only bring the pointer into the window.
    for (int attempt = 0; attempt < 3 && Script("String(window.__clicks)") == "0"; ++attempt) {
        // This is a real click through the display, unlike the scripted click of the previous
        // test.
        ClickOnScreen(ScreenPointOf("away"));
        WaitUntil([this] { return Script("String(window.__clicks)") != "0"; });
    }
    ASSERT_NE(Script("String(window.__clicks)"), "0");
    // Gives any navigation the click might have started time to show before the request list and
    // the URL are checked.
    for (int i = 0; i < 50; ++i) PumpEvents(1);
    EXPECT_TRUE(m_owner.asked.empty());
    EXPECT_NE(m_browser.GetCurrentUrl().Find("page.htm"), -1);

    const wxPoint first = ScreenPointOf("first");
    // Button 3 is the right button, which the DOM numbers 2, as checked below. In the expected
    // path, head is child 0 of html, so body is child 1 and the first paragraph is body's child 0.
    ClickOnScreen(first, 3);
    ASSERT_TRUE(WaitUntil([this] { return !m_owner.menus.empty(); }));
    const CBrowserPointer& menu = m_owner.menus.back();
    EXPECT_EQ(menu.path, "html:0/body:1/p:0");
    EXPECT_EQ(menu.tag, "p");
    const wxPoint client = m_browser.GetWindow()->ScreenToClient(first);
    // The reported position is in the browser window's client coordinates and must be within 2
    // pixels of the click.
    EXPECT_NEAR(menu.x, client.x, 2);
    EXPECT_NEAR(menu.y, client.y, 2);
    EXPECT_EQ(menu.button, 2);
    EXPECT_TRUE(SaveScreenshot(m_frame, "BrowserHostEditing.png"));

    // Editing on one element only; switching it off leaves the page as it was.
    ASSERT_TRUE(m_browser.SetEditMode(true, "root"));
    EXPECT_EQ(Script("(document.body.isContentEditable ? 'body ' : '') + "
                     "(document.getElementById('root').isContentEditable ? 'root' : '')"),
              "root");
    ASSERT_TRUE(m_browser.SetEditMode(false));
    EXPECT_EQ(Script("document.getElementById('root').isContentEditable ? 'yes' : 'no'"), "no");
}

TEST_F(BrowserHostTest, NavigatingLeavesEditingAndInsertedMarkupLandsAtTheSelection) {
    ASSERT_TRUE(LoadPage());
    // Editing is limited to root and the selection is placed in it. The prefix check below shows
    // that inserted markup lands at the start of root.
    ASSERT_TRUE(m_browser.SetEditMode(true, "root"));
    ASSERT_TRUE(m_browser.SelectElement("root", true));
    ASSERT_TRUE(m_browser.InsertHtml("<i>new</i>"));
    std::string html, text;
    ASSERT_TRUE(m_browser.GetElementContent("root", html, text));
    // rfind from position 0 tests for a prefix, so the inserted text must come before "Editable".
    EXPECT_EQ(text.rfind("newEditable", 0), 0u) << text;
    EXPECT_NE(html.find("<i>new</i>"), std::string::npos) << html;
    // Loading a page must switch edit mode off without being asked.
    ASSERT_TRUE(LoadPage());
    EXPECT_FALSE(m_browser.IsEditMode());
    EXPECT_EQ(Script("document.getElementById('root').isContentEditable ? 'yes' : 'no'"), "no");
}

}  // namespace
