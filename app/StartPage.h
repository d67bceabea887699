#pragma once
// The start page, shown while no project is open: made from the source page "StartSrc.htm" of the
// start folder (help folder + "start/" + language folder), whose placeholders "[KEY]" get the
// recent projects and the web addresses, and whose relative pictures and style sheets are made
// to point into the start folder, since the page itself is written to the temporary folder.
// A click on one of its links is decided here (DecideStartLink); the view only acts on it.
// The one rule that matters: names from the recent list reach the page as text, never as markup.
#include <functional>
#include <vector>

#include "app/RecentProjects.h"
#include "platform/CString.h"

// The start folder of the current language, with a trailing '/'.
CString GetStartFolder();
// The maker's language-selection page for the current language.
CString GetStartVisitAddress();
// The tour page on the maker's web site.
CString GetStartTourAddress();
// A file:// address of the absolute path, every byte but letters, digits and "-._~/" escaped.
CString MakeFileAddress(const CString& path);

// Fills the placeholder "[KEY]". A non-empty value keeps the section between "[KEY_START]" and
// "[KEY_END]" (the markers go); an empty value removes every such section with its markers.
void ReplaceSection(CString& text, const CString& key, const CString& value);

// How many recent projects the page lists: at most `recentMax` and at most 15.
int CountListedRecentProjects(size_t stored, int recentMax);
// The recent-projects table; empty when nothing is listed.
CString BuildRecentProjectsTable(const std::vector<RecentProjectEntry>& entries, int recentMax);

struct CStartPageInput {
    std::vector<RecentProjectEntry> recent;
    int recentMax = 4;
    CString startFolder;  // with a trailing '/'
    CString visitAddress;
    CString tourAddress;
};
// Every placeholder filled, then `src="`, `url(` and `replace_path:` made to point into the
// start folder.
void FillStartPage(CString& text, const CStartPageInput& input);
// The input of the current language, the recent list and the settings.
CStartPageInput MakeStartPageInput();

// What a click on the start page does.
struct CStartLinkDecision {
    enum class Action {
        kNavigate,        // the view goes to the address
        kCommand,         // `id` is sent to the main window
        kHelpTopic,       // the help topic `id` is opened
        kRunIntro,        // the intro program of the tour folder is started
        kOfflineMessage,  // string `id` is shown: the address needs the Internet
        kOpenVisitPage,   // a forwarding page to `address` is opened in the user's browser
    };
    Action action = Action::kNavigate;
    unsigned id = 0;
    CString address;

    bool CancelsNavigation() const { return action != Action::kNavigate; }
};

struct CStartLinkContext {
    // The generated page's own address: only its links ("...#StartNewProject") start commands.
    CString pageAddress;
    int listedRecent = 0;
    CString visitAddress;
    // Asked only for the addresses that need the Internet.
    std::function<bool()> isOnline;
};

// The navigation table: the first row that matches decides.
CStartLinkDecision DecideStartLink(const CString& address, const CStartLinkContext& context);
