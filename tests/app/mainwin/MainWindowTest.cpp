/*
 * Exercises the main window through the fixture. It covers layout and menus, how update-UI answers
 * and the File menu follow an open project, site rebuilds and their status text, the language
 * switch and the settings it writes, help topics, command forwarding to the shown view, the
 * accelerator table and shutdown. The helpers reach submenus by fixed position constants and turn
 * menu ids back into command numbers, so menu checks compare commands rather than window-kit ids.
 * Tests drive the window with direct calls such as OnInitMenu, ProcessCommand and LoadProject.
 * They then read back settings, menu state and the boxes the fixture recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/menu.h>

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "render/page/SiteBuildState.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ZipWriter.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// Submenus are found by the position constants from the menu data, so those constants must follow
// any change in menu order.
wxMenu* FileMenu(CWndMain& window) { return window.GetMenuBar()->GetMenu(kFileMenuIndex); }

wxMenu* RecentMenu(CWndMain& window) {
    return FileMenu(window)->FindItemByPosition(kRecentSubmenuIndex)->GetSubMenu();
}

wxMenu* LanguageMenu(CWndMain& window) {
    wxMenu* preferences = FileMenu(window)->FindItemByPosition(kPreferencesSubmenuIndex)->GetSubMenu();
    return preferences->FindItemByPosition(kLanguageSubmenuIndex)->GetSubMenu();
}

// Maps each item's window-kit id back to the program's command number, keeping menu order.
std::vector<unsigned> CommandsOf(wxMenu* menu) {
    std::vector<unsigned> commands;
    for (wxMenuItem* item : menu->GetMenuItems()) commands.push_back(CommandFromMenuId(item->GetId()));
    return commands;
}

}  // namespace

TEST_F(MainWindowTest, ShowsTitleMenuToolbarAndStatusBarAndTakesAScreenshot) {
    CWndMain& window = OpenWindow();
    EXPECT_EQ(window.GetTitle(), "Tarnwick - Corvane");
    ASSERT_NE(window.GetMenuBar(), nullptr);
    EXPECT_EQ(window.GetMenuBar()->GetMenuCount(), 9u);
    EXPECT_EQ(window.GetMenuBar()->GetMenuLabelText(0), "File");
    window.SetSize(900, 600);
    PumpEvents(5);
    const wxSize client = window.GetClientSize();
    // The toolbar is 50 pixels high at the top and the status bar 24 at the bottom. The views fill
    // the 74 pixels less between them: with a client height of 560 they start at y 50 and are 486
    // high.
    EXPECT_EQ(window.GetMainToolbar()->GetRect(), wxRect(0, 0, client.x, 50));
    EXPECT_EQ(window.GetMainStatusBar()->GetRect(), wxRect(0, client.y - 24, client.x, 24));
    EXPECT_EQ(window.GetStartView()->GetRect(), wxRect(0, 50, client.x, client.y - 74));
    // Both views share one rectangle; without a project only the start view is shown.
    EXPECT_EQ(window.GetWorkspaceView()->GetRect(), window.GetStartView()->GetRect());
    EXPECT_TRUE(window.GetStartView()->IsShown());
    EXPECT_FALSE(window.GetWorkspaceView()->IsShown());
    EXPECT_NE(window.GetSplash(), nullptr);  // until the start-up timer fires
    EXPECT_TRUE(SaveScreenshot(&window, "MainWindow.png"));
}

TEST_F(MainWindowTest, MenuListsRecentProjectsUpToTheLimitAndTheInstalledLanguages) {
    // Six recent entries are stored, but RecentMax limits the menu to four, on consecutive
    // commands from 33151.
    SetSettingDword("RecentMax", 4, HKEY_CURRENT_USER);
    for (int i = 0; i < 6; ++i) {
        const std::string path = m_temp.Write(CString::Formatted("p%d/R&D %d.twk", i, i).c_str(), "x");
        SetSettingString(CString::Formatted("Recent%d", i),
                         CString::Formatted("Site %d|2024,5,1,10,0,0|%s", i, path.c_str()), HKEY_CURRENT_USER);
    }
    // Codes are trimmed and matched in any case, so " EN " lists as English and is checked as the
    // current language.
    SetSettingString("InstalledLanguages", " EN ,de", HKEY_LOCAL_MACHINE);
    CWndMain& window = OpenWindow();
    window.OnInitMenu();

    EXPECT_EQ(CommandsOf(RecentMenu(window)), (std::vector<unsigned>{33151, 33152, 33153, 33154}));
    EXPECT_TRUE(FileMenu(window)->FindItemByPosition(kRecentSubmenuIndex)->IsEnabled());
    // The ampersand of the path shows as it stands.
    EXPECT_EQ(RecentMenu(window)->FindItemByPosition(0)->GetItemLabelText(),
              ToWx(CString((m_temp / "p0/R&D 0.twk").c_str())));

    wxMenu* languages = LanguageMenu(window);
    ASSERT_EQ(CommandsOf(languages), (std::vector<unsigned>{32794, 32805}));
    EXPECT_EQ(languages->FindItemByPosition(0)->GetItemLabelText(), "English");
    EXPECT_TRUE(languages->FindItemByPosition(0)->IsChecked());
    EXPECT_EQ(languages->FindItemByPosition(1)->GetItemLabelText(), "German");
    EXPECT_FALSE(languages->FindItemByPosition(1)->IsChecked());

    // Opening the menu again rebuilds it rather than adding to it.
    window.OnInitMenu();
    // The Recent submenu holds four items again. The language submenu fetched before still holds
    // two, so it was refilled in place rather than replaced.
    EXPECT_EQ(RecentMenu(window)->GetMenuItemCount(), 4u);
    EXPECT_EQ(languages->GetMenuItemCount(), 2u);
}

TEST_F(MainWindowTest, WithoutRecentProjectsTheSubmenuIsGreyedAndSaysSo) {
    SetSettingString("InstalledLanguages", "xx", HKEY_LOCAL_MACHINE);
    CWndMain& window = OpenWindow();
    // As the window kit reports the File menu opening.
    wxMenuEvent opened(wxEVT_MENU_OPEN, 0, FileMenu(window));
    // ProcessEvent handles the menu-open event synchronously, so the menu state can be checked
    // right after.
    window.GetEventHandler()->ProcessEvent(opened);
    EXPECT_FALSE(FileMenu(window)->FindItem(MenuIdFromCommand(33048))->IsEnabled());
    // With no recent entries the submenu holds one disabled placeholder item, its parent entry is
    // greyed, and the first recent command 33151 reports disabled.
    ASSERT_EQ(RecentMenu(window)->GetMenuItemCount(), 1u);
    EXPECT_EQ(RecentMenu(window)->FindItemByPosition(0)->GetItemLabelText(), "<no recent projects>");
    EXPECT_FALSE(FileMenu(window)->FindItemByPosition(kRecentSubmenuIndex)->IsEnabled());
    EXPECT_FALSE(IsCommandEnabled(33151));
    // A code the language table lacks is listed by its code, without a command.
    ASSERT_EQ(LanguageMenu(window)->GetMenuItemCount(), 1u);
    EXPECT_EQ(LanguageMenu(window)->FindItemByPosition(0)->GetItemLabelText(), "xx");
    EXPECT_FALSE(LanguageMenu(window)->FindItemByPosition(0)->IsEnabled());
}

TEST_F(MainWindowTest, UpdateUiAnswersFollowTheOpenProject) {
    CWndMain& window = OpenWindow();
    // Without a project, 33050 is available while 33202 and 33048 are not; loading the sample
    // enables the latter two.
    EXPECT_TRUE(IsCommandEnabled(33050));
    EXPECT_FALSE(IsCommandEnabled(33202));
    EXPECT_FALSE(IsCommandEnabled(33048));
    // Commands of later parts of the program stay unavailable rather than doing nothing.
    for (unsigned command : {33251u, 33054u, 33150u, 33203u, 33047u}) EXPECT_FALSE(IsCommandEnabled(command)) << command;
    // Forwarded questions that no view answers are disabled: nothing would handle the command.
    CGenericCmdUI record;
    record.SetId(33012);
    // When no view answers a forwarded command, OnUpdateUIQuery returns false and leaves the
    // record disabled with no check state.
    EXPECT_FALSE(window.OnUpdateUIQuery(33012, record));
    EXPECT_FALSE(record.IsEnabled());
    EXPECT_EQ(record.GetCheck(), CGenericCmdUI::kNoCheck);

    // The File menu greys its items by the same answers.
    window.OnInitMenuPopup(FileMenu(window));
    EXPECT_TRUE(FileMenu(window)->FindItem(MenuIdFromCommand(33050))->IsEnabled());
    EXPECT_FALSE(FileMenu(window)->FindItem(MenuIdFromCommand(33048))->IsEnabled());

    // Loading swaps the views, puts the project name before the title and reports on the status
    // bar. CloseProject reverses the view change and disables 33202 again.
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    EXPECT_TRUE(IsCommandEnabled(33202));
    EXPECT_TRUE(IsCommandEnabled(33048));
    EXPECT_EQ(window.GetTitle(), "Sample - Tarnwick - Corvane");
    EXPECT_TRUE(window.GetWorkspaceView()->IsShown());
    EXPECT_FALSE(window.GetStartView()->IsShown());
    EXPECT_EQ(window.GetMainStatusBar()->GetText(), "Project Sample loaded successfully.");
    ASSERT_TRUE(window.CloseProject());
    EXPECT_EQ(window.GetProject(), nullptr);
    EXPECT_FALSE(IsCommandEnabled(33202));
    EXPECT_TRUE(window.GetStartView()->IsShown());
}

TEST_F(MainWindowTest, RebuildWritesEveryPageAndCannotBeReenteredNorTheProjectClosed) {
    CWndMain& window = OpenWindow();
    // With no project the call returns without writing anything or raising a box; the single box
    // checked later comes from the failed page.
    window.RebuildAllDocuments();  // no project: nothing happens
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    CCDBProject* project = window.GetProject();
    const CString site = project->GetSiteFolder();
    {
        // While a SiteBuildGuard exists, the rebuild is refused, closing is refused and the
        // rebuild command reports disabled. The guard lasts until the closing brace.
        SiteBuildGuard running;  // as while a build pumps messages
        window.RebuildAllDocuments();
        // Still the placeholder that opening the project made: nothing was built.
        EXPECT_EQ(ReadWholeFile((site + "index.htm").c_str()), " ");
        EXPECT_FALSE(window.CloseProject());
        EXPECT_FALSE(IsCommandEnabled(33202));
        EXPECT_EQ(window.GetProject(), project);
    }
    // A page that cannot be written (a folder stands in its place) stays marked for the next build.
    std::filesystem::remove(std::string((site + "contact.htm").c_str()));
    // create_directories returns true only when it made the folder, which confirms that a folder
    // now occupies the page's path.
    ASSERT_EQ(std::filesystem::create_directories(std::string((site + "contact.htm").c_str())), true);
    // The five other pages are written and lose their changed mark. contact.htm keeps its mark and
    // produces the one recorded box.
    window.RebuildAllDocuments();
    for (const char* page : {"index.htm", "plants.htm", "roses.htm", "herbs.htm", "search.htm"})
        EXPECT_TRUE(pathutil::FileExists(site + page)) << page;
    EXPECT_FALSE(project->m_root.GetChild(1)->GetChild(0)->IsChanged());
    ASSERT_NE(project->FindDocumentByFilename("contact.htm"), nullptr);
    EXPECT_TRUE(project->FindDocumentByFilename("contact.htm")->IsChanged());
    EXPECT_FALSE(project->FindDocumentByFilename("herbs.htm")->IsChanged());
    // The status bar says how many pages went where; the user is told which page was not written.
    CString siteFolder = site;
    // The status text names the site folder without its trailing '/'.
    siteFolder.TrimRight('/');
    EXPECT_EQ(window.GetMainStatusBar()->GetText(), "5 pages written to " + siteFolder);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].text.Find("could not be written"), -1) << m_boxes[0].text.c_str();
    EXPECT_NE(m_boxes[0].text.Find("contact.htm"), -1) << m_boxes[0].text.c_str();
    // The layout around the body, its placeholders filled in.
    const std::string home = ReadWholeFile((site + "index.htm").c_str());
    EXPECT_NE(home.find("Welcome to our garden shop"), std::string::npos) << home;
    EXPECT_NE(home.find("Green Thumb Gardens"), std::string::npos) << home;
    // No placeholder tag may survive in the written page.
    EXPECT_EQ(home.find("[sys_doctext_insert]"), std::string::npos);
    // The sample names each page, and its faces fall back on a generic family.
    EXPECT_NE(home.find("<title>Welcome - Green Thumb Gardens</title>"), std::string::npos) << home;
    const std::string styles = ReadWholeFile((site + "Sample.css").c_str());
    // Each font family carries a generic fallback, sans-serif or serif; a bare family must not
    // appear.
    EXPECT_NE(styles.find("font-family:Verdana,sans-serif;"), std::string::npos) << styles;
    EXPECT_NE(styles.find("font-family:Georgia,serif;"), std::string::npos) << styles;
    EXPECT_EQ(styles.find("font-family:Verdana;"), std::string::npos) << styles;

    // A rebuild that writes one page says so in the singular.
    ASSERT_TRUE(std::filesystem::remove(std::string((site + "contact.htm").c_str())));
    // The blocking folder moves from contact.htm to the five other pages, so exactly one page is
    // written and the status text uses the singular.
    for (const char* page : {"index.htm", "plants.htm", "roses.htm", "herbs.htm", "search.htm"}) {
        std::filesystem::remove(std::string((site + page).c_str()));
        ASSERT_TRUE(std::filesystem::create_directories(std::string((site + page).c_str())));
    }
    window.RebuildAllDocuments();
    EXPECT_EQ(window.GetMainStatusBar()->GetText(), "1 page written to " + siteFolder);
}

TEST_F(MainWindowTest, LanguageSwitchNeedsThePackAndMatchesItsNameInAnyCase) {
    OpenWindow();
    // A placeholder value shows whether a failed switch leaves the stored pack path untouched.
    SetSettingString("ResourceFile", "kept", HKEY_LOCAL_MACHINE);
    // With no pack for the code in the system folder, the switch raises a box with the error icon
    // (read by masking the icon bits of its type) and writes nothing.
    CWndMain::SwitchUiLanguage("it");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Can't change language. The language file is missing.");
    EXPECT_EQ(m_boxes[0].type & msgbox::MB_ICONMASK, msgbox::MB_ICONERROR);
    CString file;
    GetSettingString("ResourceFile", file, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(file, "kept");

    // With the pack present the switch stores its full path under the system folder and tells the
    // user to restart.
    m_temp.Write("system/tarnwickresDE.twkres", "pack");
    CWndMain::SwitchUiLanguage("de");
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].text, "You need to restart the program for the changes to take affect.");
    GetSettingString("ResourceFile", file, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(file, SystemFolder() + "tarnwickresDE.twkres");
}

TEST_F(MainWindowTest, ChoosingTheCurrentLanguageDoesNothingAndEnglishNeedsNoPack) {
    OpenWindow();
    SetSettingString("ResourceFile", "kept", HKEY_LOCAL_MACHINE);
    // Choosing the current language returns without a box or a settings change.
    CWndMain::SwitchUiLanguage("en");
    EXPECT_TRUE(m_boxes.empty());
    CString file;
    GetSettingString("ResourceFile", file, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(file, "kept");

    // In German, English is a choice, and it is built in: there is no pack to look for.
    const std::string pack = m_temp / "system/TarnwickResDe.twkres";
    ASSERT_TRUE(WriteZip(pack, {{"strings.txt", "3002\tde\n14441\tNeu starten.\n"}}));
    // Loading this pack makes German current, so choosing "de" again does nothing. English is
    // built in and needs no file, so "EN" goes ahead, and the restart notice comes from the pack's
    // strings.
    ASSERT_TRUE(LoadLanguagePack(pack.c_str()));
    CWndMain::SwitchUiLanguage("de");
    EXPECT_TRUE(m_boxes.empty());
    CWndMain::SwitchUiLanguage("EN");
    // The box text was recorded before unloading, so it keeps the pack's wording.
    UnloadLanguagePack();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Neu starten.");
    GetSettingString("ResourceFile", file, HKEY_LOCAL_MACHINE);
    // English still gets a pack path stored, built from its code, though no such file was written.
    EXPECT_EQ(file, SystemFolder() + "TarnwickResEn.twkres");
}

TEST_F(MainWindowTest, LanguageCommandsReachTheSwitch) {
    CWndMain& window = OpenWindow();
    window.ProcessCommand(32799);  // Italian
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Can't change language. The language file is missing.");
}

TEST_F(MainWindowTest, HelpTopicsOpenTheirPageOrPageNotFound) {
    CWndMain& window = OpenWindow();
    // PostHelpTopic only queues the request; pumping delivers it and opens the help window at the
    // topic's page and anchor.
    PostHelpTopic(117);
    PumpEvents(5);
    CWndHelp* help = window.FindHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsShown());
    EXPECT_EQ(help->GetTitle(), "Tarnwick Help");
    EXPECT_EQ(help->GetLastAddress(), "file://" + SystemFolder() + "help/content/en/DocumentProperties.htm#info");

    window.OnHelpTopic(185);  // the text styles page is not in this help set
    EXPECT_EQ(help->GetLastAddress(), "file://" + SystemFolder() + "help/content/en/PageNotFound.htm");
    window.ProcessCommand(57667);  // Help > Contents
    EXPECT_EQ(help->GetLastAddress(), "file://" + SystemFolder() + "help/content/en/index.htm");
    // GetHelpWindow returns the open window rather than making a second one.
    EXPECT_EQ(window.GetHelpWindow(), help);

    // After the user closed it, the next request makes a fresh window.
    help->Close();
    // Closing is deferred until events are pumped; afterwards FindHelpWindow reports no window and
    // OnHelpTopic makes a new one.
    PumpEvents(5);
    EXPECT_EQ(window.FindHelpWindow(), nullptr);
    window.OnHelpTopic(0);
    ASSERT_NE(window.FindHelpWindow(), nullptr);
    EXPECT_TRUE(window.FindHelpWindow()->IsShown());
}

TEST_F(MainWindowTest, CommandsGoToTheShownViewOnly) {
    CWndMain& window = OpenWindow();
    std::vector<int> start, workspace;
    // Each view records the commands that reach it, so the test sees which view a forwarded
    // command went to.
    window.GetStartView()->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { start.push_back(event.GetId()); });
    window.GetWorkspaceView()->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { workspace.push_back(event.GetId()); });
    window.ProcessCommand(33012);
    PumpEvents(3);
    EXPECT_EQ(start, std::vector<int>{33012});
    EXPECT_TRUE(workspace.empty());
    // ShowView(1) brings the workspace view forward, and forwarding follows it.
    window.ShowView(1);
    window.ProcessCommand(33012);
    PumpEvents(3);
    EXPECT_EQ(start.size(), 1u);
    EXPECT_EQ(workspace, std::vector<int>{33012});
    // The frame's own commands are not forwarded, also when they are not available yet.
    window.ProcessCommand(33150);
    PumpEvents(3);
    EXPECT_EQ(workspace.size(), 1u);
}

TEST_F(MainWindowTest, AcceleratorTableMapsKeysToCommands) {
    struct Case {
        unsigned modifiers;
        int key;
        unsigned command;
    };
    // Letters match in either case: Ctrl+S and Ctrl+s both give 33171. An added modifier selects a
    // different command (Ctrl+Shift+S). A key without a mapping, such as plain S or Alt+S, gives
    // 0.
    const Case cases[] = {
        {0, WXK_F5, 33202},
        {kAccelCtrl | kAccelShift, 'S', 33054},
        {kAccelCtrl, 'S', 33171},
        {kAccelCtrl, 's', 33171},
        {kAccelCtrl, 'E', 33036},
        {kAccelAlt, WXK_LEFT, 33121},
        {kAccelAlt, WXK_RIGHT, 33122},
        {kAccelShift, WXK_INSERT, 57637},
        {0, WXK_F1, 57670},
        {kAccelShift, WXK_F1, 57669},
        {0, 'S', 0},
        {kAccelAlt, 'S', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWndMain::TranslateAccelerator(c.modifiers, c.key), c.command) << c.key << " " << c.modifiers;
}

TEST_F(MainWindowTest, AutomaticUpdateToggleWritesTheSetting) {
    CWndMain& window = OpenWindow();
    // Each 33046 command flips UpdateOnStart in the machine settings. The read starts from 7, so
    // only a value actually read back can pass as 1 or 0.
    window.ProcessCommand(33046);
    uint32_t value = 7;
    ASSERT_TRUE(GetSettingDword("UpdateOnStart", value, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(value, 1u);
    // OnInitMenu sets the item's check mark from the stored value.
    window.OnInitMenu();
    EXPECT_TRUE(window.GetMenuBar()->FindItem(MenuIdFromCommand(33046))->IsChecked());
    window.ProcessCommand(33046);
    ASSERT_TRUE(GetSettingDword("UpdateOnStart", value, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(value, 0u);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsCleanly) {
    CWndMain& window = OpenWindow();
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    window.OnHelpTopic(0);
    PumpEvents(3);
    m_answer = msgbox::IDNO;  // not saved
    // Exit with a project open asks whether to save; answering no lets the window close and
    // destroy itself.
    window.ProcessCommand(57665);  // File > Exit
    PumpEvents(8);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Do you want to save current project?");
    // The window is already gone, so CloseWindow in the fixture must not destroy it again.
    m_window = nullptr;
    EXPECT_EQ(GetMainWindow(), nullptr);
    // No window is left to keep the program's main loop running.
    for (wxWindow* remaining : wxTopLevelWindows) EXPECT_TRUE(remaining->IsBeingDeleted()) << remaining->GetLabel();
}

TEST_F(MainWindowTest, HelpBarHoldsItsButtonsAndSearchFieldInARow) {
    CWndMain& window = OpenWindow();
    CWndHelp* help = window.GetHelpWindow();
    ASSERT_NE(help, nullptr);
    CHelpToolBar* bar = help->GetHelpToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSize().y, CHelpToolBar::kHeight);
    // The buttons sit at x 10, 39 and 79, two pixels down. The label starts at 124 and is at least
    // kLabelWidth wide and wide enough for its text. The search box follows it directly, and Go
    // sits 205 pixels after the label's end.
    const std::pair<unsigned, int> buttons[] = {{ID_HELP_BACK, 10}, {ID_HELP_FORWARD, 39}, {ID_HELP_START, 79}};
    for (const auto& [command, x] : buttons) {
        CDibButton* button = bar->FindButton(command);
        ASSERT_NE(button, nullptr) << command;
        EXPECT_EQ(button->GetPosition(), wxPoint(x, 2)) << command;
    }
    // "Search:" starts after the second separator and gets the room its font needs, at least 60
    // pixels; the field and Go follow it.
    const wxRect label = bar->GetLabelRect();
    EXPECT_EQ(label.x, 124);
    EXPECT_GE(label.width, CHelpToolBar::kLabelWidth);
    EXPECT_GE(label.width, bar->GetLabelExtent());
    ASSERT_NE(bar->GetSearchBox(), nullptr);
    EXPECT_EQ(bar->GetSearchBox()->GetPosition().x, label.GetRight() + 1);
    ASSERT_NE(bar->FindButton(ID_HELP_GO), nullptr);
    EXPECT_EQ(bar->FindButton(ID_HELP_GO)->GetPosition(), wxPoint(label.GetRight() + 1 + 205, 2));
    help->ShowTopic(0);
    // Waits up to 400 pumps for the start page to load, then 60 more so it is drawn before the
    // screenshot.
    for (int i = 0; i < 400 && (help->GetBrowser()->IsBusy() || !help->GetBrowser()->GetCurrentURL().EndsWith("index.htm"));
         ++i)
        PumpEvents(1);
    PumpEvents(60);
    EXPECT_TRUE(SaveScreenshot(help, "HelpWindow.png"));
    // Without a history there is nowhere to go back or forward to.
    help->UpdateToolBar();
    // With only one page visited there is nothing to go back or forward to, so UpdateToolBar
    // disables both buttons.
    EXPECT_FALSE(bar->FindButton(ID_HELP_BACK)->IsEnabled());
    EXPECT_FALSE(bar->FindButton(ID_HELP_FORWARD)->IsEnabled());
}
