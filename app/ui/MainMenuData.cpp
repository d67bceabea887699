/*
 * Holds the main window's menu tree, its keyboard accelerators and its language commands as static
 * data, with lookups over them. The menu tree is built once on first request and kept for the life
 * of the program. The accelerator and language lookups scan fixed arrays and return the first
 * match, or 0 or an empty string when nothing matches. Item texts mark the mnemonic letter with
 * '&' and show a shortcut after a tab.
 */
#include "app/ui/MainMenuData.h"

#include <wx/defs.h>

namespace {

using Items = std::vector<CMenuItemSpec>;

// A plain command item: no children and no check mark.
CMenuItemSpec Item(unsigned id, const char* text) { return {id, text, {}}; }
// Only marks the item as checkable; its check state is set by the menu handler.
CMenuItemSpec CheckItem(unsigned id, const char* text) { return {id, text, {}, true}; }
// All fields keep their defaults, and the null text is what makes the spec a separator.
CMenuItemSpec Separator() { return {}; }
// A submenu has command id 0 and counts as a submenu only because `children` is not empty; given
// an empty list, it would be treated as a plain item with id 0.
CMenuItemSpec Submenu(const char* text, Items children) { return {0, text, std::move(children)}; }

Items BuildMenu() {
    // Counting the File menu's items from 0 with separators included, "Open recent project" is
    // item 4 and "Preferences" is item 17, the values of kRecentSubmenuIndex and
    // kPreferencesSubmenuIndex. The recent submenu holds one entry with the first recent command
    // id, and the Language submenu holds English only.
    return {
        Submenu("&File", {Item(33049, "&New project from template..."),
                          Item(33251, "New project based on concept template..."),
                          Item(33252, "New project - personal design..."),
                          Item(33050, "Open project..."),
                          Submenu("Open recent project", {Item(33151, "Recent1")}),
                          Item(33048, "Close project"),
                          Separator(),
                          Item(33054, "Save project\tCtrl+Shift+S"),
                          Separator(),
                          Item(33148, "&Project properties..."),
                          Separator(),
                          Item(33047, "Check for &Updates..."),
                          CheckItem(33046, "&Automatically Check for Updates upon Start"),
                          Separator(),
                          Item(33220, "Print...\tCtrl+P"),
                          Item(33221, "Print Preview..."),
                          Separator(),
                          Submenu("&Preferences", {Submenu("Language", {Item(32794, "&English")})}),
                          Separator(),
                          Item(57665, "E&xit")}),
        Submenu("&Edit", {Item(57643, "&Undo\tCtrl+Z"),
                          Item(57644, "Redo\tCtrl+Y"),
                          Separator(),
                          Item(33044, "Select &All\tCtrl+A"),
                          Separator(),
                          Item(57635, "Cu&t\tCtrl+X"),
                          Item(57634, "&Copy\tCtrl+C"),
                          Item(57637, "&Paste\tCtrl+V"),
                          Item(33250, "&Paste as text\tCtrl+Shift+V"),
                          Separator(),
                          Submenu("Document", {Item(33012, "&Edit Document\tCtrl+E"), Item(33015, "&Save Document\tCtrl+S"),
                                               Item(33010, "&Cancel Document"), Separator(),
                                               Item(33009, "&Add Document"), Item(33011, "&Delete Document"),
                                               Item(33014, "Document &Properties...")}),
                          Submenu("Layout", {Item(33194, "&Edit Layout\tCtrl+E"), Item(33199, "&Save Layout\tCtrl+S"),
                                             Item(33192, "&Cancel Layout"), Separator(), Item(33190, "&Add Layout"),
                                             Item(33193, "&Delete Layout"), Item(33198, "Layout &Properties..."),
                                             Separator(), Item(33108, "&Export Layout"),
                                             Item(33109, "&Import Layout")})}),
        Submenu("&View", {Item(33211, "&Content"), Item(33213, "&Layout"), Separator(),
                          Submenu("Go to", {Item(33123, "Home")})}),
        Submenu("&Insert", {Item(33105, "&Table..."), Item(33096, "&Box..."), Separator(), Item(33103, "&Image..."),
                            Item(33100, "GRE Image..."), Separator(), Item(33094, "&Action (Hyperlink)..."),
                            Item(33095, "&Bookmark..."), Separator(), Item(33099, "&Flash Movie..."), Separator(),
                            Item(33098, "Fi&eld..."), Item(33104, "Special &Character..."), Separator(),
                            Item(33101, "Horizontal &rule"), Separator(), Item(33195, "&Component...")}),
        Submenu("Format", {Submenu("&Character", {Item(33063, "Bold"), Item(33069, "Italic"), Item(33079, "Underline"),
                                                  Item(33074, "Strikethrough"), Separator(), Item(33077, "Superscript"),
                                                  Item(33076, "Subscript"), Separator(), Item(33078, "Text color"),
                                                  Item(33062, "Background color")}),
                           Submenu("Paragraph", {Item(33060, "Align left"), Item(33058, "Align center"),
                                                 Item(33061, "Align right"), Item(33059, "Justify"), Separator(),
                                                 Item(33068, "Indent"), Item(33071, "Outdent")}),
                           Submenu("Bullets", {Item(33070, "Ordered List"), Item(33080, "Unordered List")}),
                           Separator(), Item(33073, "&Reset Format")}),
        Submenu("&Styles", {Item(33150, "Text Styles..."), Item(33145, "&GRE Styles..."), Separator(),
                            Item(33144, "Project Colors...")}),
        Submenu("&Resources", {Item(33147, "&Organize Resources..."), Separator(), Item(33146, "Document &Groups..."),
                               Separator(), Item(33169, "External &Friend Sites...")}),
        Submenu("&Tools", {Item(33202, "&Rebuild all documents\tF5"), Separator(),
                           Item(33203, "&Upload site to server (smart sync)\tF6"),
                           Item(33204, "&Upload site to server (all)"), Separator(),
                           Item(33206, "View &local site with external browser\tF11"),
                           Item(33205, "View &final site with external browser\tF12")}),
        Submenu("&Help", {Item(57667, "&Contents...\tF1"), Separator(), Item(33226, "&Tip of the Day..."),
                          Item(33230, "Online &Support..."), Separator(), Item(33081, "&About Tarnwick...")}),
    };
}

// Short aliases keep the table rows narrow; they are bit flags that combine with '|', e.g. C | S
// is 3.
constexpr unsigned S = kAccelShift;
constexpr unsigned C = kAccelCtrl;
constexpr unsigned A = kAccelAlt;

// Several keys can lead to one command, e.g. Ctrl+C and Ctrl+Insert both give 57634, and
// Shift+Delete and Ctrl+X both give 57635. Letters are stored in upper case, and entries with
// modifier 0 are bare keys such as F5.
const CAccelEntry kAccelerators[] = {
    {S, WXK_F1, 57669},       {C | S, 'C', 33222},      {C | S, 'R', 33027},      {C | S, 'T', 33247},
    {C, 'E', 33036},          {C, 'C', 57634},          {C, WXK_INSERT, 57634},   {S, WXK_DELETE, 57635},
    {C, 'X', 57635},          {C, 'V', 57637},          {S, WXK_INSERT, 57637},   {C | S, 'V', 33250},
    {C, 'Y', 57644},          {C, 'A', 33044},          {A, WXK_BACK, 57643},     {C, 'Z', 57643},
    {C, 'P', 33220},          {C | S, 'S', 33054},      {C, 'I', 33069},          {C, 'S', 33171},
    {C | S, '1', 33172},      {C | S, '2', 33173},      {C | S, '3', 33174},      {C | S, '4', 33175},
    {C | S, '5', 33176},      {C | S, '6', 33177},      {C | S, 'N', 33178},      {0, WXK_F5, 33202},
    {0, WXK_F6, 33203},       {0, WXK_F12, 33205},      {0, WXK_F11, 33206},      {C, '1', 33211},
    {C, '2', 33213},          {C | S, 'Q', 33253},      {A, WXK_LEFT, 33121},     {A, WXK_RIGHT, 33122},
    {0, WXK_F1, 57670},       {C, 'B', 33063},
};

// Two-letter lower-case codes, each paired with the command of its Language menu item.
const CLanguageCommand kLanguages[] = {
    {"da", 32793}, {"en", 32794}, {"fr", 32796}, {"fi", 32797}, {"nl", 32798}, {"it", 32799},
    {"no", 32800}, {"de", 32805}, {"pt", 32806}, {"sv", 32808}, {"es", 32809},
};

}  // namespace

const std::vector<CMenuItemSpec>& GetMainMenuSpec() {
    // A function-local static, so the tree is built on the first call and the same object is
    // returned from then on.
    static const Items menu = BuildMenu();
    return menu;
}

// The span views a static array and stays valid for the whole program.
std::span<const CAccelEntry> GetMainAcceleratorTable() { return kAccelerators; }

unsigned FindAcceleratorCommand(unsigned modifiers, int keyCode) {
    // Letters arrive in either case depending on Shift; the table holds upper case.
    if (keyCode >= 'a' && keyCode <= 'z') keyCode -= 'a' - 'A';
    // Modifiers must match exactly; e.g. Ctrl+Shift+C finds 33222 and never falls back to the
    // Ctrl+C entry 57634.
    for (const CAccelEntry& entry : kAccelerators)
        if (entry.modifiers == modifiers && entry.keyCode == keyCode) return entry.commandId;
    return 0;
}

std::span<const CLanguageCommand> GetLanguageCommands() { return kLanguages; }

unsigned FindLanguageCommand(const CString& code) {
    for (const CLanguageCommand& language : kLanguages)
        if (code == language.code) return language.commandId;
    return 0;
}

CString FindLanguageCode(unsigned commandId) {
    for (const CLanguageCommand& language : kLanguages)
        if (language.commandId == commandId) return language.code;
    // Any id outside the table, 0 included, gives the empty string.
    return CString();
}

CString EscapeMenuText(const CString& text) {
    CString escaped = text;
    // E.g. "R&D site" becomes "R&&D site", which the menu shows with a single '&' and no mnemonic.
    escaped.Replace("&", "&&");
    return escaped;
}
