// The start view in the main window: the page made from the program's own start folder, the
// recent projects on it, its links, the messages without the Internet, and the page file's life.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/ui/CViewStart.h"
#include "app/ui/WxText.h"
#include "platform/CTime.h"
#include "platform/ShellOpen.h"
#include "project/PendingDeletions.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

class StartViewTest : public MainWindowTest {
protected:
    StartViewTest() {
        // The page file of this test alone: another test program may run beside it.
        setenv("XDG_RUNTIME_DIR", (m_temp / "run").c_str(), 1);
        std::filesystem::create_directories(m_temp / "run");
        std::filesystem::copy(std::string(TARNWICK_SOURCE_DIR) + "/system/help/start",
                              std::string(SystemFolder().c_str()) + "help/start",
                              std::filesystem::copy_options::recursive);
        shell_open::SetOpenerForTesting([this](const CString& opened) {
            m_opened.push_back(opened);
            return true;
        });
    }
    ~StartViewTest() override {
        CViewStart::SetInternetCheck(nullptr);
        shell_open::SetOpenerForTesting(nullptr);
        ClearPendingDeletions();
    }

    // Recent projects as the program writes them, the first one given first.
    static void AddRecent(const std::vector<std::pair<CString, CString>>& projects) {
        for (auto it = projects.rbegin(); it != projects.rend(); ++it)
            AddRecentProject(it->first, CTime(2024, 3, 5, 10, 0, 0), it->second);
    }

    CViewStart& OpenStartView() {
        CWndMain& window = OpenWindow();
        CViewStart* view = static_cast<CViewStart*>(window.GetStartView());
        WaitForLoads(*view, 1);
        return *view;
    }
    static bool WaitForLoads(const CViewStart& view, int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (view.GetLoadCount() < count && std::chrono::steady_clock::now() < deadline) PumpEvents(1);
        return view.GetLoadCount() >= count;
    }
    static wxString Run(CViewStart& view, const wxString& script) {
        wxString result;
        if (!view.GetBrowser()->RunScript(script, &result)) return "(script failed)";
        return result;
    }
    // Clicks the page's element as a user does, through the display.
    static void ClickElement(CViewStart& view, const wxString& selector) {
        const wxString box = Run(view, "var r = document.querySelector('" + selector +
                                           "').getBoundingClientRect(); Math.round(r.left + 8) + ',' + "
                                           "Math.round(r.top + r.height / 2)");
        long x = 0, y = 0;
        ASSERT_TRUE(box.BeforeFirst(',').ToLong(&x) && box.AfterFirst(',').ToLong(&y)) << box;
        view.GetParent()->Raise();
        PumpEvents(3);
        ClickOnScreen(view.GetBrowser()->ClientToScreen(wxPoint(static_cast<int>(x), static_cast<int>(y))));
    }
    // The page as the user sees it, without the splash over it, once the browser has painted.
    bool Screenshot(const std::string& name) {
        if (CWndSplash* splash = m_window->GetSplash()) splash->GetWindow()->Hide();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) PumpEvents(1);
        return SaveScreenshot(m_window, name);
    }
    template <class Condition>
    static bool PumpUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!condition() && std::chrono::steady_clock::now() < deadline) PumpEvents(1);
        return condition();
    }

    std::vector<CString> m_opened;
    CSavedEnvironment m_runtime{{"XDG_RUNTIME_DIR"}};
};

}  // namespace

TEST_F(StartViewTest, RecentMaxRowsAreListedAndAClickOpensThatProject) {
    std::vector<std::pair<CString, CString>> projects;
    for (int i = 0; i < 6; ++i) {
        const std::string folder = m_temp / ("project" + std::to_string(i));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(CopySampleProject().c_str()), folder + "/Sample.twk");
        projects.emplace_back(CString::Formatted("Site number %d", i), CString((folder + "/Sample.twk").c_str()));
    }
    AddRecent(projects);
    SetSettingDword("RecentMax", 4, HKEY_CURRENT_USER);
    CViewStart& view = OpenStartView();

    EXPECT_EQ(Run(view, "String(document.querySelectorAll('.recenttitle').length)"), "4");
    EXPECT_EQ(Run(view, "document.querySelector('#project_1_second .recenttitle').textContent"), "Site number 1");
    EXPECT_EQ(Run(view, "String(document.getElementById('visit_us').naturalWidth)"), "199");  // the pictures load
    EXPECT_TRUE(Screenshot("StartView.png"));

    ClickElement(view, "#project_1_second");
    EXPECT_TRUE(PumpUntil([this] { return m_window->GetProject() != nullptr; }));
    EXPECT_EQ(LoadRecentProjects().at(0).path, projects[1].second);  // the opened project comes first
    EXPECT_TRUE(m_window->GetWorkspaceView()->IsShown());
    EXPECT_TRUE(m_boxes.empty());

    // Closed again, the page lists the recent projects as they are now.
    const int loads = view.GetLoadCount();
    ASSERT_TRUE(m_window->CloseProject());
    ASSERT_TRUE(WaitForLoads(view, loads + 1));
    EXPECT_EQ(Run(view, "document.querySelector('#project_0_second .recenttitle').textContent"), "Sample");
}

TEST_F(StartViewTest, WithoutRecentProjectsTheSectionIsAbsent) {
    CViewStart& view = OpenStartView();
    EXPECT_EQ(Run(view, "String(document.querySelector('.recentheader'))"), "null");
    EXPECT_EQ(Run(view, "String(document.body.innerHTML.indexOf('RECENTPROJECTS'))"), "-1");
    EXPECT_EQ(Run(view, "document.querySelector('h1').textContent"), "Welcome to Tarnwick");
    EXPECT_TRUE(Screenshot("StartViewEmpty.png"));
}

TEST_F(StartViewTest, AProjectNameShowsAsText) {
    AddRecent({{"<b>x</b>", "/nowhere/x.twk"}});
    CViewStart& view = OpenStartView();
    EXPECT_EQ(Run(view, "document.querySelector('.recenttitle').textContent"), "<b>x</b>");
    EXPECT_EQ(Run(view, "String(document.querySelectorAll('.recenttitle b').length)"), "0");

    // A project that is gone is named, and the start page stays.
    ClickElement(view, "#project_0_second");
    EXPECT_TRUE(PumpUntil([this] { return !m_boxes.empty(); }));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Can't find recent project.");
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(m_window->GetProject(), nullptr);
}

TEST_F(StartViewTest, LinksSendTheirCommandsToTheMainWindow) {
    CViewStart& view = OpenStartView();
    std::vector<int> received;
    // Recorded and held back: the commands themselves open dialogs and browsers.
    m_window->Bind(wxEVT_MENU, [&received](wxCommandEvent& event) { received.push_back(event.GetId()); });
    const struct {
        const char* link;
        int command;
    } cases[] = {
        {"#StartNewProject", 33251}, {"#StartNewBlankProject", 33252}, {"#OpenExistingProject", 33050},
        {"#OpenHelp", 57667},        {"#CheckForUpdates", 33047},      {"#OnlineSupport", 33230},
    };
    const wxString start = view.GetBrowser()->GetCurrentURL();
    for (const auto& c : cases) {
        received.clear();
        Run(view, wxString("document.querySelector('a[href=\"") + c.link + "\"]').click(); 'ok'");
        EXPECT_TRUE(PumpUntil([&] { return !received.empty(); })) << c.link;
        EXPECT_EQ(received, std::vector<int>{c.command}) << c.link;
        EXPECT_EQ(view.GetBrowser()->GetCurrentURL(), start) << c.link;  // the navigation was cancelled
    }
}

TEST_F(StartViewTest, TheTourWithoutTheInternetSaysSoAndVisitLinksGoToTheBrowser) {
    CViewStart::SetInternetCheck([] { return false; });
    CViewStart& view = OpenStartView();
    const wxString start = view.GetBrowser()->GetCurrentURL();
    Run(view, "document.querySelector('a[href*=\"twk2004Tour.asp\"]').click(); 'ok'");
    EXPECT_TRUE(PumpUntil([this] { return !m_boxes.empty(); }));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "You must be connected to the Internet to view the tour.");
    EXPECT_EQ(view.GetBrowser()->GetCurrentURL(), start);

    // A link to the maker's site meant for another window opens in the user's browser.
    ClickElement(view, "a.options[target=\"TWKWin\"]");
    EXPECT_TRUE(PumpUntil([this] { return !m_opened.empty(); }));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], "http://www.tarnwick.com/langsel.asp?language=en");

    // A visit link goes through a forwarding page, removed with the next save.
    EXPECT_TRUE(view.HandleLink(view.GetPageAddress() + "#x?cmd=visitusonline"));
    ASSERT_EQ(m_opened.size(), 2u);
    const CString visitPage = CString((m_temp / "run/tarnwick/_twk_visit.htm").c_str());
    EXPECT_EQ(m_opened[1], visitPage);
    EXPECT_TRUE(std::filesystem::exists(visitPage.c_str()));
    EXPECT_EQ(g_pendingDeletions.count(visitPage), 1u);
}

TEST_F(StartViewTest, ThePageFileIsGoneWhenTheProgramEnds) {
    CViewStart& view = OpenStartView();
    const std::string page = view.GetPagePath().c_str();
    EXPECT_EQ(page, m_temp / "run/tarnwick/_twk_start.htm");
    EXPECT_TRUE(std::filesystem::exists(page));
    // The browser's own menu is held back unless Shift and Ctrl are down.
    EXPECT_EQ(Run(view, "var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true, shiftKey: true, "
                        "ctrlKey: true}); document.body.dispatchEvent(e); String(e.defaultPrevented)"),
              "false");
    CloseWindow();
    EXPECT_FALSE(std::filesystem::exists(page));
}
