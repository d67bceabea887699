// The start page without a window: sections, the recent-projects table, the addresses that point
// into the start folder, and the table that decides what a click on the page does.
#include <gtest/gtest.h>

#include "app/StartPage.h"
#include "platform/CTime.h"

namespace {

// Builds count entries named "Site 0" to "Site N-1" with paths "/p/0.twk" and so on, each last
// accessed at 10:00 on March 5, 2024.
std::vector<RecentProjectEntry> Projects(int count) {
    std::vector<RecentProjectEntry> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(CString::Formatted("Site %d", i), CTime(2024, 3, 5, 10, 0, 0), CString::Formatted("/p/%d.twk", i));
    return list;
}

// Counts matches, overlapping ones included, because each new search starts one byte after the
// last match rather than after its end: CountOf("aaa", "aa") is 2. It returns 0 as soon as Find
// gives a negative position.
int CountOf(const CString& text, const char* part) {
    int count = 0;
    for (int at = text.Find(part); at >= 0; at = text.Find(part, at + 1)) ++count;
    return count;
}

}  // namespace

// [K] is replaced everywhere by the value. A [K_START]...[K_END] block keeps its inside and loses
// its markers when the value is non-empty, and goes away whole when the value is empty. Markers of
// other names are left alone.
TEST(StartPage, ReplaceSectionKeepsOrRemovesTheSection) {
    const struct {
        const char* text;
        const char* value;
        const char* result;
    } cases[] = {
        {"a[K_START]<b>[K]</b>[K_END]c", "v", "a<b>v</b>c"},
        {"a[K_START]<b>[K]</b>[K_END]c", "", "ac"},
        {"[K] and [K]", "v", "v and v"},
        {"1[K_START]x[K_END]2[K_START]y[K_END]3", "", "123"},
        // Without an end marker nothing is cut; an end marker before the start stays too.
        {"1[K_START]x[K]", "", "1[K_START]x"},
        {"[K_END]1[K_START]x[K_END]2", "", "[K_END]12"},
        {"[OTHER] [K]", "", "[OTHER] "},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        ReplaceSection(text, "K", c.value);
        // Prints the text and value, so the failing case can be told apart among the rows.
        EXPECT_EQ(text, c.result) << c.text << " / " << c.value;
    }
}

// The row count is the least of the stored entries, the max and 15, and a max of zero or below
// lists nothing. Trace {20, 20, 15}: the lesser of 20 and 20 is 20, but the cap of 15 wins.
// CountListedRecentProjects must agree with the table, because the listed count is the limit
// DecideStartLink gets as listedRecent.
TEST(StartPage, RecentTableListsAtMostRecentMaxAndFifteen) {
    const struct {
        int stored, max, rows;
    } cases[] = {{6, 4, 4}, {3, 4, 3}, {20, 20, 15}, {5, 0, 0}, {5, -1, 0}, {0, 4, 0}};
    for (const auto& c : cases) {
        const CString table = BuildRecentProjectsTable(Projects(c.stored), c.max);
        // Each row holds exactly one recenttitle div, so counting that class counts the rows.
        EXPECT_EQ(CountOf(table, "class=\"recenttitle\""), c.rows) << c.stored << " " << c.max;
        EXPECT_EQ(CountListedRecentProjects(static_cast<size_t>(c.stored), c.max), c.rows);
        // With no rows the whole table is empty, not just a header.
        EXPECT_EQ(table.IsEmpty(), c.rows == 0);
        if (c.rows > 0) {
            // Link numbers are two digits with zero padding and start at 00. The last row's number
            // is present and the next one is absent. The closing quote ties the match to the end
            // of the link.
            EXPECT_GE(table.Find(CString::Formatted("OpenRecentProject%02d'", c.rows - 1)), 0);
            EXPECT_LT(table.Find(CString::Formatted("OpenRecentProject%02d'", c.rows)), 0);
        }
    }
}

// Compares the whole table byte for byte: CRLF line ends, a spacer row of fixed widths, the header
// row, then one row whose two cells share the id project_0 (the second cell adds _second) and the
// same hover and click handlers. The name is HTML-escaped, so markup in it shows as text.
TEST(StartPage, RecentRowHasItsExactFormAndNamesStayText) {
    std::vector<RecentProjectEntry> list;
    list.emplace_back("<b>x</b> & \"Co\"", CTime(2024, 3, 5, 10, 0, 0), "/p/a.twk");
    const CString table = BuildRecentProjectsTable(list, 4);
    // A click goes to the start page's own OpenRecentProject00 fragment, which DecideStartLink
    // turns into command 33151.
    const CString events =
        " onmouseover=\"SetClass('project_0', 'recentover');\" onmouseout=\"SetClass('project_0', 'recent');\" "
        "onclick=\"location.href = '_twk_start.htm#OpenRecentProject00';\"";
    const CString expected =
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n"
        "<tr>\r\n"
        "\t<td style=\"width:65px;line-height:1px;font-size:1px;\">&nbsp</td>\r\n"
        "\t<td style=\"width:62px;line-height:1px;font-size:1px;\">&nbsp</td>\r\n"
        "\t<td style=\"width:300px;line-height:1px;font-size:1px;padding-bottom:2px;\">&nbsp</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n\t<td>&nbsp;</td>\r\n\t<td class=\"recentheader\" colspan=\"2\">Recent Projects&nbsp;</td>\r\n</tr>\r\n"
        "<tr>\r\n\t<td>&nbsp;</td>\r\n"
        "\t<td class=\"recent\" id=\"project_0\"" + events +
        "><img src=\"recent_icon.gif\" width=\"45\" height=\"37\" style=\"border:none;margin:2px 17px 6px 0px;\" /></td>\r\n"
        "\t<td class=\"recent\" id=\"project_0_second\"" + events +
        " style=\"white-space:nowrap;\"><div class=\"recenttitle\">&lt;b&gt;x&lt;/b&gt; &amp; &quot;Co&quot;</div>"
        "<div>Last accessed: March 5, 2024</div></td>\r\n"
        "</tr>\r\n"
        "</table>";
    EXPECT_EQ(table, expected);
}

// Reads the real clock: "now" shows as Today and exactly 24 hours earlier as Yesterday. An old
// date is written out as month, day and year.
TEST(StartPage, RecentDatesOfTodayAndYesterdayAreNamed) {
    const CTime now = CTime::GetCurrentTime();
    std::vector<RecentProjectEntry> list;
    list.emplace_back("a", now, "/a");
    list.emplace_back("b", CTime(now.GetTime() - 24 * 3600), "/b");
    list.emplace_back("c", CTime(2009, 11, 21, 0, 0, 0), "/c");
    const CString table = BuildRecentProjectsTable(list, 4);
    EXPECT_GE(table.Find("Last accessed: Today</div>"), 0);
    EXPECT_GE(table.Find("Last accessed: Yesterday</div>"), 0);
    EXPECT_GE(table.Find("Last accessed: November 21, 2009</div>"), 0);
}

// FillStartPage turns relative src and url() references into file addresses under the start
// folder. It fills the tour, top image, icon and option-link markers from the input, and strips
// the brackets from the TUTORIAL and INTROMOVIE markers. Absolute http addresses stay as given.
TEST(StartPage, FillingPointsRelativeReferencesIntoTheStartFolder) {
    CStartPageInput input;
    input.recentMax = 4;
    input.startFolder = "/opt/tarn wick/help/start/en/";
    input.visitAddress = "http://maker.example/langsel.asp?language=en";
    input.tourAddress = "http://maker.example/tour/twk2004Tour.asp";
    // The expected prefix is the folder as a file address, with its space escaped as %20.
    const CString folder = "file:///opt/tarn%20wick/help/start/en/";

    CString page = "<img src=\"logo.gif\">[RECENTPROJECTS_START]<h2>Recent</h2>[RECENTPROJECTS][RECENTPROJECTS_END]"
                   "<div style=\"background:url(bg.jpg)\"></div><a href=\"[TOURHREF]\">tour</a>[TOPLEFTICON][OPTIONLINKS]"
                   "<img src=\"[TOPIMAGEFILENAME]\"><a href=\"#OpenHelp[TUTORIAL]\"></a><a href=\"#OpenHelp[INTROMOVIE]\"></a>";
    FillStartPage(page, input);
    EXPECT_GE(page.Find("<img src=\"" + folder + "logo.gif\">"), 0);
    EXPECT_GE(page.Find("url(" + folder + "bg.jpg)"), 0);
    // main_top.jpg is filled in by the TOPIMAGEFILENAME marker and then gets the folder prefix
    // like any other relative source.
    EXPECT_GE(page.Find("<img src=\"" + folder + "main_top.jpg\">"), 0);
    // The filled-in blocks carry a rollover script, and its image is pointed into the folder too.
    EXPECT_GE(page.Find("SwitchImage('visit_us', '" + folder + "visit_us_o.jpg');"), 0);
    EXPECT_GE(page.Find("<a href=\"http://maker.example/tour/twk2004Tour.asp\">tour</a>"), 0);
    EXPECT_GE(page.Find("&raquo;&nbsp;<a href=\"http://maker.example/langsel.asp?language=en\" target=\"TWKWin\" "
                        "class=\"options\">Visit Corvane online</a>"),
              0);
    // These fragments are the ones DecideStartLink maps to the tutorial help topic and to the
    // intro.
    EXPECT_GE(page.Find("#OpenHelpTUTORIAL"), 0);
    EXPECT_GE(page.Find("#OpenHelpINTROMOVIE"), 0);
    // No recent project: the whole section is gone.
    EXPECT_LT(page.Find("Recent"), 0);
    // No bracketed marker is left anywhere on the page.
    EXPECT_LT(page.Find("["), 0);

    // The same input now has two recent projects. The section stays, with the table right after
    // its heading, and the icon inside the generated table is pointed into the folder as well.
    input.recent = Projects(2);
    CString withRecent = "[RECENTPROJECTS_START]<h2>Recent</h2>[RECENTPROJECTS][RECENTPROJECTS_END]";
    FillStartPage(withRecent, input);
    EXPECT_GE(withRecent.Find("<h2>Recent</h2><table"), 0);
    EXPECT_GE(withRecent.Find("<img src=\"" + folder + "recent_icon.gif\""), 0);
}

// The percent sign is escaped as well, so an existing %xx in a name is not read as an escape. The
// characters - _ ~ . / and plain letters and digits pass through unchanged.
TEST(StartPage, FileAddressesEscapeWhatCouldEndTheAttribute) {
    EXPECT_EQ(MakeFileAddress("/a b/\"x'<y>#?%.htm"), "file:///a%20b/%22x%27%3Cy%3E%23%3F%25.htm");
    EXPECT_EQ(MakeFileAddress("/t/_twk-start~1.htm"), "file:///t/_twk-start~1.htm");
    // The one-byte 0xE9 becomes the two bytes C3 A9, so the path is converted from the program's
    // single-byte code page to UTF-8 before escaping.
    EXPECT_EQ(MakeFileAddress("/\xe9t\xe9/"), "file:///%C3%A9t%C3%A9/");  // the file system's UTF-8
}

// Fragments act only when the part before "#" is exactly pageAddress. OpenRecentProjectNN maps to
// 33151+NN (00 gives 33151, 03 gives 33154), and only while NN is below listedRecent. The tour
// address and a javascript:Open call on the visit address, in either quote style, give offline
// messages 14208 and 14210. A cmd=visitusonline query in any letter case, on any host, opens the
// visit address with the query appended in lower case. Being offline does not stop it.
TEST(StartPage, LinksDecideByTheFirstMatchingRow) {
    using Action = CStartLinkDecision::Action;
    const CString page = "file:///tmp/tarnwick/_twk_start.htm";
    const CString visit = "http://maker.example/langsel.asp?language=en";
    const struct {
        CString address;
        bool online;
        Action action;
        unsigned id;
        const char* opened;
    } cases[] = {
        {page + "#StartNewProject", true, Action::kCommand, 33251, ""},
        {page + "#StartNewBlankProject", true, Action::kCommand, 33252, ""},
        {page + "#OpenExistingProject", true, Action::kCommand, 33050, ""},
        {page + "#OpenRecentProject00", true, Action::kCommand, 33151, ""},
        {page + "#OpenRecentProject03", true, Action::kCommand, 33154, ""},
        // Only the listed entries act; a row beyond them is an ordinary fragment.
        {page + "#OpenRecentProject04", true, Action::kNavigate, 0, ""},
        {page + "#OpenHelpTUTORIAL", true, Action::kHelpTopic, 1086, ""},
        {page + "#OpenHelpINTROMOVIE", true, Action::kRunIntro, 0, ""},
        {page + "#OpenHelp", true, Action::kCommand, 57667, ""},
        {page + "#CheckForUpdates", true, Action::kCommand, 33047, ""},
        {page + "#OnlineSupport", true, Action::kCommand, 33230, ""},
        // The same words from another page (the tour on the web) start nothing.
        {"http://elsewhere.example/x.htm#StartNewProject", true, Action::kNavigate, 0, ""},
        {"file:///tmp/other/_twk_start.htm#OpenExistingProject", true, Action::kNavigate, 0, ""},
        {page, true, Action::kNavigate, 0, ""},
        {"http://maker.example/tour/twk2004Tour.asp", false, Action::kOfflineMessage, 14208, ""},
        {"http://maker.example/tour/twk2004Tour.asp", true, Action::kNavigate, 0, ""},
        {"javascript:Open('" + visit + "')", false, Action::kOfflineMessage, 14210, ""},
        {"javascript:Open(\"" + visit + "\")", false, Action::kOfflineMessage, 14210, ""},
        {"javascript:Open(\"" + visit + "\")", true, Action::kNavigate, 0, ""},
        {visit, false, Action::kNavigate, 0, ""},
        {page + "#x?CMD=VisitUsOnline&Context=TI", true, Action::kOpenVisitPage, 0, "&cmd=visitusonline&context=ti"},
        {page + "#x?cmd=visitusonline", false, Action::kOpenVisitPage, 0, "&cmd=visitusonline"},
        {"http://a.example/?cmd=cvvisitusonline&context=ti", true, Action::kOpenVisitPage, 0, "&cmd=cvvisitusonline"},
        {"http://a.example/page.htm", true, Action::kNavigate, 0, ""},
    };
    for (const auto& c : cases) {
        CStartLinkContext context;
        context.pageAddress = page;
        context.listedRecent = 4;
        context.visitAddress = visit;
        // Each case fixes its own answer to the online check.
        context.isOnline = [&c] { return c.online; };
        const CStartLinkDecision decision = DecideStartLink(c.address, context);
        EXPECT_EQ(decision.action, c.action) << c.address.c_str();
        EXPECT_EQ(decision.id, c.id) << c.address.c_str();
        // Every action other than kNavigate stops the browser from following the link.
        EXPECT_EQ(decision.CancelsNavigation(), c.action != Action::kNavigate) << c.address.c_str();
        // An empty expected suffix means the decided address is not checked.
        if (*c.opened) {
            EXPECT_EQ(decision.address, visit + c.opened) << c.address.c_str();
        }
    }
}

// Command fragments, other web pages and unknown fragments are decided without calling isOnline.
// Only the tour address asks, and asks exactly once.
TEST(StartPage, TheInternetIsAskedOnlyForAddressesThatNeedIt) {
    int asked = 0;
    CStartLinkContext context;
    context.pageAddress = "file:///t/_twk_start.htm";
    context.visitAddress = "http://maker.example/langsel.asp?language=en";
    context.isOnline = [&asked] { ++asked; return false; };
    for (const char* address : {"file:///t/_twk_start.htm#OpenHelp", "http://a.example/", "file:///t/_twk_start.htm#x"})
        DecideStartLink(address, context);
    EXPECT_EQ(asked, 0);
    DecideStartLink("http://maker.example/tour/twk2004Tour.asp", context);
    EXPECT_EQ(asked, 1);
}
