// Honest commands: a menu item, a toolbar button or a key is available exactly when something
// handles its command.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <wx/menu.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// Every item of the menu bar (submenus included) by command, enabled or not, as the user finds
// them when opening each menu.
std::map<unsigned, bool> OpenEveryMenu(CWndMain& window) {
    std::map<unsigned, bool> states;
    wxMenuBar* bar = window.GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        wxMenu* menu = bar->GetMenu(i);
        wxMenuEvent opened(wxEVT_MENU_OPEN, 0, menu);
        window.GetEventHandler()->ProcessEvent(opened);
        std::vector<wxMenu*> pending{menu};
        while (!pending.empty()) {
            wxMenu* current = pending.back();
            pending.pop_back();
            for (wxMenuItem* item : current->GetMenuItems()) {
                if (wxMenu* submenu = item->GetSubMenu())
                    pending.push_back(submenu);
                else if (!item->IsSeparator())
                    states[CommandFromMenuId(item->GetId())] = item->IsEnabled();
            }
        }
    }
    return states;
}

std::set<unsigned> EnabledOf(const std::map<unsigned, bool>& states) {
    std::set<unsigned> enabled;
    for (const auto& [command, on] : states)
        if (on) enabled.insert(command);
    return enabled;
}

bool KeyGoesOn(CWndMain& window, int keyCode, bool control) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetControlDown(control);
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
    return key.GetSkipped();
}

}  // namespace

using CommandStateTest = MainWindowTest;

TEST_F(CommandStateTest, OnlyHandledMenuCommandsAreEnabledWithAndWithoutAProject) {
    SetSettingString("InstalledLanguages", "en,de", HKEY_LOCAL_MACHINE);
    const std::string recent = m_temp.Write("elsewhere/Old.twk", "x");
    SetSettingString("Recent0", CString("Old|2024,5,1,10,0,0|") + recent.c_str(), HKEY_CURRENT_USER);
    CWndMain& window = OpenWindow();

    // Open, the recent entry, the languages, update-on-start, and the Help menu and Exit.
    std::set<unsigned> expected = {33050, 33151, 32794, 32805, 57665, 57667, 33226, 33230, 33081};
    if (g_hasWriteAccess) expected.insert(33046);
    const std::map<unsigned, bool> closed = OpenEveryMenu(window);
    EXPECT_EQ(EnabledOf(closed), expected);
    // The editing commands, printing and Go to Home are there, greyed: nothing handles them yet.
    for (unsigned command : {57643u, 57644u, 33044u, 57634u, 57637u, 33012u, 33194u, 33105u, 33195u, 33063u,
                             33073u, 33220u, 33221u, 33123u})
        EXPECT_EQ(closed.count(command), 1u) << command;

    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    expected.insert({33048, 33054, 33202, 33152});  // Close, Save, Rebuild all; the sample joined the recent list
    EXPECT_EQ(EnabledOf(OpenEveryMenu(window)), expected);
}

TEST_F(CommandStateTest, KeysOfUnavailableCommandsGoOnToTheFocusedControl) {
    CWndMain& window = OpenWindow();
    EXPECT_TRUE(KeyGoesOn(window, 'C', true));   // Copy: no view handles it
    EXPECT_TRUE(KeyGoesOn(window, WXK_F5, false));  // Rebuild all: no project
    EXPECT_TRUE(KeyGoesOn(window, 'X', false));     // no command at all
    EXPECT_FALSE(KeyGoesOn(window, WXK_F1, false));  // Help
    PumpEvents(3);
    EXPECT_NE(window.FindHelpWindow(), nullptr);
}

TEST_F(CommandStateTest, EveryRecentEntryInTheMenuCanBeChosen) {
    SetSettingDword("RecentMax", 2, HKEY_CURRENT_USER);
    for (int i = 0; i < 3; ++i) {
        const std::string path = m_temp.Write(CString::Formatted("p%d/S%d.twk", i, i).c_str(), "x");
        SetSettingString(CString::Formatted("Recent%d", i),
                         CString::Formatted("S%d|2024,5,1,10,0,0|%s", i, path.c_str()), HKEY_CURRENT_USER);
    }
    CWndMain& window = OpenWindow();
    EXPECT_TRUE(window.IsCommandAvailable(33151));
    EXPECT_TRUE(window.IsCommandAvailable(33152));
    EXPECT_FALSE(window.IsCommandAvailable(33153));  // beyond RecentMax
}
