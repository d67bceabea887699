/*
 * Builds the start page and decides what a link clicked in it does. FillStartPage takes a template
 * text and a CStartPageInput, which MakeStartPageInput gathers from the recent list, settings and
 * paths. It fills the template's bracketed sections, then points image and style references at the
 * start folder. The recent rows it writes link to "_twk_start.htm#OpenRecentProjectNN".
 * DecideStartLink, given the page's own address and the number of listed rows, turns such a link
 * into the command kFirstRecentCommand + NN. Other keywords map to fixed commands, help, the
 * intro, offline messages or the visit page.
 */
#include "app/StartPage.h"

#include <algorithm>

#include "app/AppHelpers.h"
#include "app/FileHelpers.h"
#include "app/HttpFetch.h"
#include "app/Paths.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "projectdb/NameUtilities.h"

namespace {

// The same 15 that LoadRecentProjects reads at most.
constexpr int kMaxListedRecent = 15;
constexpr unsigned kFirstRecentCommand = 33151;
constexpr unsigned kTutorialHelpTopic = 1086;

// Rows of the navigation table that start a program command, in the order they are tested.
struct CommandLink {
    // A substring that may appear anywhere in the clicked address.
    const char* key;
    unsigned command;
};
constexpr CommandLink kLeadingCommands[] = {
    {"StartNewProject", 33251},
    {"StartNewBlankProject", 33252},
    {"OpenExistingProject", 33050},
};
constexpr CommandLink kTrailingCommands[] = {
    {"CheckForUpdates", 33047},
    {"OnlineSupport", 33230},
};

bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

// The address without its fragment, decoded, so that two spellings of one file compare equal.
CString DocumentPart(const CString& address) {
    const int hash = address.Find('#');
    return UrlUnescape(hash < 0 ? address : address.Left(hash));
}

bool IsOwnPageLink(const CString& address, const CString& pageAddress) {
    // A link without '#' is never taken as the page's own command link, even when it points at the
    // page.
    return !pageAddress.IsEmpty() && address.Find('#') >= 0 && DocumentPart(address) == DocumentPart(pageAddress);
}

CStartLinkDecision Decision(CStartLinkDecision::Action action, unsigned id = 0, CString address = CString()) {
    CStartLinkDecision decision;
    decision.action = action;
    decision.id = id;
    decision.address = std::move(address);
    return decision;
}

// The program commands behind the page's own links; kNavigate when none matches.
CStartLinkDecision DecideCommandLink(const CString& address, const CStartLinkContext& context) {
    using Action = CStartLinkDecision::Action;
    for (const CommandLink& link : kLeadingCommands)
        if (Contains(address, link.key)) return Decision(Action::kCommand, link.command);
    // Only listed rows match: with listedRecent 3, "OpenRecentProject05" falls through. %02d keeps
    // "OpenRecentProject10" from containing "OpenRecentProject01".
    for (int i = 0; i < context.listedRecent; ++i)
        if (Contains(address, CString::Formatted("OpenRecentProject%02d", i).c_str()))
            return Decision(Action::kCommand, kFirstRecentCommand + static_cast<unsigned>(i));
    // TUTORIAL and INTROMOVIE count only inside an OpenHelp link; any other help link runs the
    // plain help command.
    if (Contains(address, "OpenHelp")) {
        if (Contains(address, "TUTORIAL")) return Decision(Action::kHelpTopic, kTutorialHelpTopic);
        if (Contains(address, "INTROMOVIE")) return Decision(Action::kRunIntro);
        return Decision(Action::kCommand, 57667);
    }
    // Tested after the help links, so an address holding both OpenHelp and one of these keys is
    // treated as help.
    for (const CommandLink& link : kTrailingCommands)
        if (Contains(address, link.key)) return Decision(Action::kCommand, link.command);
    return Decision(Action::kNavigate);
}

}  // namespace

CString GetStartFolder() { return GetHelpFolder() + "start/" + GetLanguageFolderName(); }

CString GetStartVisitAddress() {
    return CString("http://") + kMakerWebHost + "/langsel.asp?language=" + UrlEscape(GetLanguageCode());
}

CString GetStartTourAddress() { return CString("http://") + kMakerWebHost + "/tour/twk2004Tour.asp"; }

CString MakeFileAddress(const CString& path) {
    CString address = "file://";
    for (const char ch : pathutil::ToFs(path)) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool kept = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/';
        if (kept)
            address += ch;
        else
            address.AppendFormat("%%%02X", byte);
    }
    return address;
}

void ReplaceSection(CString& text, const CString& key, const CString& value) {
    const CString placeholder = "[" + key + "]";
    const CString startMarker = "[" + key + "_START]";
    const CString endMarker = "[" + key + "_END]";
    // With a value, only the markers vanish; the content between them stays, with the placeholder
    // filled in.
    if (!value.IsEmpty()) {
        text.Replace(startMarker, "");
        text.Replace(endMarker, "");
        text.Replace(placeholder, value);
        return;
    }
    text.Replace(placeholder, "");
    // Each round cuts one section; an end marker before the start marker stays where it is.
    for (;;) {
        const int start = text.Find(startMarker);
        if (start < 0) break;
        const int end = text.Find(endMarker, start);
        if (end < 0) break;
        // Example: "a[X_START]b[X_END]c" with an empty value gives "ac". A start marker without a
        // later end marker stops the loop and stays in the text.
        text = text.Left(start) + text.Mid(end + endMarker.GetLength());
    }
}

int CountListedRecentProjects(size_t stored, int recentMax) {
    // Example: 7 stored with recentMax 4 gives 4. A recentMax of 0 or below gives 0, and the table
    // is then left out.
    return std::clamp(std::min(static_cast<int>(std::min<size_t>(stored, kMaxListedRecent)), recentMax), 0,
                      kMaxListedRecent);
}

CString BuildRecentProjectsTable(const std::vector<RecentProjectEntry>& entries, int recentMax) {
    const int listed = CountListedRecentProjects(entries.size(), recentMax);
    if (listed < 1) return CString();
    const char* const spacer = "line-height:1px;font-size:1px;";
    CString table = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n";
    table += "<tr>\r\n";
    // The first row holds only spacer cells, which fix the three column widths.
    table += CString("\t<td style=\"width:65px;") + spacer + "\">&nbsp</td>\r\n";
    table += CString("\t<td style=\"width:62px;") + spacer + "\">&nbsp</td>\r\n";
    table += CString("\t<td style=\"width:300px;") + spacer + "padding-bottom:2px;\">&nbsp</td>\r\n";
    table += "</tr>\r\n";
    table += "<tr>\r\n\t<td>&nbsp;</td>\r\n\t<td class=\"recentheader\" colspan=\"2\">" + LoadStringById(14200) +
             "&nbsp;</td>\r\n</tr>\r\n";
    const CString lastAccessed = LoadStringById(14202);
    const CString dateFormat = LoadStringById(14207);
    for (int i = 0; i < listed; ++i) {
        const RecentProjectEntry& entry = entries[static_cast<size_t>(i)];
        const CString id = CString::Formatted("project_%d", i);
        const CString link = CString::Formatted("_twk_start.htm#OpenRecentProject%02d", i);
        // Both cells of a row get these handlers, and both pass the first cell's id to SetClass,
        // so hovering either cell changes that one id.
        const CString events = " onmouseover=\"SetClass('" + id + "', 'recentover');\" onmouseout=\"SetClass('" + id +
                               "', 'recent');\" onclick=\"location.href = '" + link + "';\"";
        const CString date = FormatRelativeDate(entry.time, false, dateFormat.c_str());
        table += "<tr>\r\n\t<td>&nbsp;</td>\r\n";
        table += "\t<td class=\"recent\" id=\"" + id + "\"" + events +
                 "><img src=\"recent_icon.gif\" width=\"45\" height=\"37\" "
                 "style=\"border:none;margin:2px 17px 6px 0px;\" /></td>\r\n";
        table += "\t<td class=\"recent\" id=\"" + id + "_second\"" + events +
                 " style=\"white-space:nowrap;\"><div class=\"recenttitle\">" + HtmlEscape(entry.name) +
                 "</div><div>" + lastAccessed + " " + HtmlEscape(date) + "</div></td>\r\n";
        table += "</tr>\r\n";
    }
    table += "</table>";
    return table;
}

void FillStartPage(CString& text, const CStartPageInput& input) {
    const CString visit = HtmlEscape(input.visitAddress);
    // Sections are filled before the folder prefix below, so the src attributes and replace_path:
    // markers in the inserted HTML get the prefix too.
    ReplaceSection(text, "RECENTPROJECTS", BuildRecentProjectsTable(input.recent, input.recentMax));
    ReplaceSection(text, "TOPLEFTICON",
                   "<a href=\"" + visit +
                       "\" target=\"TWKWin\"><img src=\"visit_us.jpg\" id=\"visit_us\" width=\"199\" height=\"118\" "
                       "style=\"border:none;display:block;margin-bottom:8px;\" "
                       "onmouseover=\"SwitchImage('visit_us', 'replace_path:visit_us_o.jpg');\" "
                       "onmouseout=\"SwitchImage('visit_us', 'replace_path:visit_us.jpg');\" /></a>");
    ReplaceSection(text, "OPTIONLINKS",
                   "&raquo;&nbsp;<a href=\"" + visit + "\" target=\"TWKWin\" class=\"options\">" +
                       LoadStringById(14206) + "</a>");
    ReplaceSection(text, "TOPIMAGEFILENAME", "main_top.jpg");
    ReplaceSection(text, "TOURHREF", HtmlEscape(input.tourAddress));
    // Filled with their own names, which are the words DecideCommandLink tests for in OpenHelp
    // links.
    ReplaceSection(text, "TUTORIAL", "TUTORIAL");
    ReplaceSection(text, "INTROMOVIE", "INTROMOVIE");

    const CString folder = MakeFileAddress(input.startFolder);
    // Every occurrence in the whole text is prefixed. replace_path: itself is replaced by the
    // folder address, so "replace_path:visit_us_o.jpg" becomes the folder address followed by
    // "visit_us_o.jpg".
    text.Replace("src=\"", "src=\"" + folder);
    text.Replace("url(", "url(" + folder);
    text.Replace("replace_path:", folder);
}

CStartPageInput MakeStartPageInput() {
    CStartPageInput input;
    input.recent = LoadRecentProjects();
    input.recentMax = GetRecentMax();
    input.startFolder = GetStartFolder();
    input.visitAddress = GetStartVisitAddress();
    input.tourAddress = GetStartTourAddress();
    return input;
}

CStartLinkDecision DecideStartLink(const CString& address, const CStartLinkContext& context) {
    using Action = CStartLinkDecision::Action;
    // Another page shown in the view (the tour) must not start the program's commands.
    if (IsOwnPageLink(address, context.pageAddress)) {
        CStartLinkDecision command = DecideCommandLink(address, context);
        // A decision that does not cancel navigation falls through to the offline and visit checks
        // below.
        if (command.CancelsNavigation()) return command;
    }
    // An empty isOnline callback counts as online, so no offline message is shown.
    const auto offline = [&context] { return context.isOnline && !context.isOnline(); };
    if (Contains(address, "twk2004Tour.asp") && offline()) return Decision(Action::kOfflineMessage, 14208);
    const CString& visit = context.visitAddress;
    // The visit address counts here only when it appears quoted, in single or double quotes.
    if (!visit.IsEmpty() && (address.Find("\"" + visit + "\"") >= 0 || address.Find("'" + visit + "'") >= 0) &&
        offline())
        return Decision(Action::kOfflineMessage, 14210);

    CString lower = address;
    lower.MakeLower();
    if (Contains(lower, "cmd=visitusonline"))
        return Decision(Action::kOpenVisitPage, 0,
                        visit + "&cmd=visitusonline" + (Contains(lower, "context=ti") ? "&context=ti" : ""));
    if (Contains(lower, "cmd=cvvisitusonline")) return Decision(Action::kOpenVisitPage, 0, visit + "&cmd=cvvisitusonline");
    return Decision(Action::kNavigate);
}
