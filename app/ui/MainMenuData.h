#pragma once
// Menu 204 and accelerator table 204 of the main window, as data, and the language commands.
// The menu handlers rely on two positions in the File menu: the recent-project submenu is item 3
// and the Preferences submenu item 16, whose item 0 is the Language submenu.
#include <span>
#include <vector>

#include "platform/CString.h"

struct CMenuItemSpec {
    unsigned commandId = 0;  // 0 for a separator or a submenu
    const char* text = nullptr;  // null for a separator
    std::vector<CMenuItemSpec> children;  // a submenu when not empty
    bool checkable = false;  // shows a check mark (set by the menu handler)
    bool IsSeparator() const { return text == nullptr; }
    bool IsSubmenu() const { return !children.empty(); }
};

// The menu bar's menus in order, each a submenu item with its title.
const std::vector<CMenuItemSpec>& GetMainMenuSpec();

constexpr int kFileMenuIndex = 0;
constexpr int kRecentSubmenuIndex = 4;
constexpr int kPreferencesSubmenuIndex = 17;
constexpr int kLanguageSubmenuIndex = 0;

constexpr unsigned kFirstRecentCommand = 33151;
constexpr unsigned kLastRecentCommand = 33165;
constexpr int kMaxRecentMenuEntries = 15;

// Key modifiers of an accelerator entry.
constexpr unsigned kAccelShift = 1;
constexpr unsigned kAccelCtrl = 2;
constexpr unsigned kAccelAlt = 4;

// Keys are the window kit's key codes (WXK_F1, 'S', WXK_INSERT, ...), stored as plain ints so
// that the table is independent of the kit's headers.
struct CAccelEntry {
    unsigned modifiers;
    int keyCode;
    unsigned commandId;
};
std::span<const CAccelEntry> GetMainAcceleratorTable();
// The command of the key with exactly these modifiers; 0 when the table has none.
unsigned FindAcceleratorCommand(unsigned modifiers, int keyCode);

struct CLanguageCommand {
    const char* code;
    unsigned commandId;
};
std::span<const CLanguageCommand> GetLanguageCommands();
// The command of a lower-case language code; 0 for a code the table lacks.
unsigned FindLanguageCommand(const CString& code);
// The code of a language command; empty for another id.
CString FindLanguageCode(unsigned commandId);

// The recent-submenu text of a project path: every '&' doubled so that it shows as it stands.
CString EscapeMenuText(const CString& text);

// Menu item ids of the window kit stop below 0x7FFF, while command ids run from 0x8000 up: a menu
// item carries the command id less 0x8000, and events are told apart by that range.
constexpr int kMenuIdBase = 0x8000;
inline int MenuIdFromCommand(unsigned commandId) {
    return commandId >= static_cast<unsigned>(kMenuIdBase) ? static_cast<int>(commandId) - kMenuIdBase
                                                           : static_cast<int>(commandId);
}
inline unsigned CommandFromMenuId(int id) {
    return id > 0 && id < kMenuIdBase ? static_cast<unsigned>(id + kMenuIdBase) : static_cast<unsigned>(id);
}
