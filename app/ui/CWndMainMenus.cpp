// The main window's menus: the recent projects and installed languages rebuilt on every opening,
// the enabled states asked item by item, and the language switch.
#include <wx/menu.h>

#include "app/Paths.h"
#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/UpdateOnStart.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"

namespace {

wxMenu* SubmenuAt(wxMenu* menu, int index) {
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->GetMenuItemCount()) return nullptr;
    return menu->FindItemByPosition(static_cast<size_t>(index))->GetSubMenu();
}

wxMenuItem* ItemAt(wxMenu* menu, int index) {
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->GetMenuItemCount()) return nullptr;
    return menu->FindItemByPosition(static_cast<size_t>(index));
}

void FillRecentMenu(wxMenu* fileMenu) {
    wxMenuItem* recentItem = ItemAt(fileMenu, kRecentSubmenuIndex);
    wxMenu* recent = recentItem ? recentItem->GetSubMenu() : nullptr;
    if (!recent) return;
    while (recent->GetMenuItemCount() > 1) recent->Destroy(recent->FindItemByPosition(1));
    if (recent->GetMenuItemCount() == 0) recent->Append(MenuIdFromCommand(kFirstRecentCommand), "Recent1");
    const std::vector<RecentProjectEntry> entries = LoadRecentProjects();
    const int count = std::min({static_cast<int>(entries.size()), GetRecentMax(), kMaxRecentMenuEntries});
    wxMenuItem* first = recent->FindItemByPosition(0);
    if (count <= 0) {
        recentItem->Enable(false);
        first->SetItemLabel(ToWx(LoadStringById(14437)));
        return;
    }
    recentItem->Enable(true);
    first->SetItemLabel(ToWx(EscapeMenuText(entries[0].path)));
    for (int i = 1; i < count; ++i)
        recent->Append(MenuIdFromCommand(kFirstRecentCommand + static_cast<unsigned>(i)), ToWx(EscapeMenuText(entries[static_cast<size_t>(i)].path)));
}

void FillLanguageMenu(wxMenu* fileMenu) {
    wxMenu* languages = SubmenuAt(SubmenuAt(fileMenu, kPreferencesSubmenuIndex), kLanguageSubmenuIndex);
    if (!languages) return;
    while (languages->GetMenuItemCount() > 0) languages->Destroy(languages->FindItemByPosition(0));
    CString installed;
    if (!GetSettingString("InstalledLanguages", installed, HKEY_LOCAL_MACHINE)) return;
    std::vector<CString> codes;
    SplitString(codes, installed, ",");
    const CString current = GetLanguageCode();
    for (CString code : codes) {
        code.Trim();
        code.MakeLower();
        const unsigned command = FindLanguageCommand(code);
        // A code without a command still gets its (disabled) line, as the list says what is
        // installed; without a name it shows the code (the window kit refuses empty labels).
        CString name = GetLanguageName(code);
        if (name.IsEmpty()) name = code.IsEmpty() ? CString("?") : code;
        wxMenuItem* item =
            languages->AppendCheckItem(command ? MenuIdFromCommand(command) : wxID_ANY, ToWx(EscapeMenuText(name)));
        item->Check(code == current);
        if (!command) item->Enable(false);
    }
}

}  // namespace

void CWndMain::OnMenuOpen(wxMenuEvent& event) {
    // The bar's lists are rebuilt when one of its menus opens, never while a submenu of them shows.
    wxMenu* menu = event.GetMenu();
    if (!menu || !menu->GetParent()) OnInitMenu();
    OnInitMenuPopup(menu);
    event.Skip();
}

void CWndMain::OnInitMenu() {
    wxMenuBar* bar = GetMenuBar();
    if (!bar || bar->GetMenuCount() == 0) return;
    wxMenu* fileMenu = bar->GetMenu(kFileMenuIndex);
    FillRecentMenu(fileMenu);
    FillLanguageMenu(fileMenu);
    if (wxMenuItem* item = bar->FindItem(MenuIdFromCommand(33046))) {
        if (item->IsCheckable()) item->Check(GetUpdateOnStart());
    }
}

void CWndMain::OnInitMenuPopup(wxMenu* popup) {
    if (!popup) return;
    for (wxMenuItem* item : popup->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        if (wxMenu* submenu = item->GetSubMenu()) {
            // GTK opens a submenu without telling; its items are asked with their parent's.
            OnInitMenuPopup(submenu);
            continue;
        }
        if (item->GetId() <= 0) continue;
        const unsigned command = CommandFromMenuId(item->GetId());
        CGenericCmdUI record;
        record.SetId(command);
        OnUpdateUIQuery(command, record);
        item->Enable(record.IsEnabled());
    }
}

void CWndMain::SwitchUiLanguage(const CString& code) {
    // The language in use needs no switch and no restart.
    if (code.CompareNoCase(GetLanguageCode()) == 0) return;
    CString systemPath;
    if (!GetSettingString("SystemPath", systemPath, HKEY_LOCAL_MACHINE)) return;
    const CString folder = GetFolderOfPath(systemPath);
    // Installed packs may be spelt in another letter case than ours; the name on disk is kept.
    const CString path = pathutil::JoinPath(folder, pathutil::ResolveNameCase(folder, GetLanguagePackFileName(code)));
    // English is built in: its pack name only tells start-up to load none.
    const bool builtIn = code.CompareNoCase(kBuiltInLanguageCode) == 0;
    if (!folder.IsEmpty() && (builtIn || pathutil::FileExists(path))) {
        SetSettingString("ResourceFile", path, HKEY_LOCAL_MACHINE);
        AppMessageBox(14441, msgbox::MB_OK);
    } else {
        AppMessageBox(14440, msgbox::MB_OK | msgbox::MB_ICONERROR);
    }
}
