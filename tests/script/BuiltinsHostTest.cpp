// The built-in functions that ask the host of the run: dates, styles, fields, framework keys.
#include <string>
#include <vector>

#include "tests/script/BuiltinRunner.h"

using namespace zt;

namespace {

// Four groups separated by ### with items separated by |||: full months, short months, full
// weekdays starting Monday, and short weekdays.
const char* const kEnglishNames =
    "January|||February|||March|||April|||May|||June|||July|||August|||September|||October|||November|||December###"
    "Jan|||Feb|||Mar|||Apr|||May|||Jun|||Jul|||Aug|||Sep|||Oct|||Nov|||Dec###"
    "Monday|||Tuesday|||Wednesday|||Thursday|||Friday|||Saturday|||Sunday###"
    "Mon|||Tue|||Wed|||Thu|||Fri|||Sat|||Sun";

// Answers as a project would; keys echo their names so that the inputs show.
RecordingHost ProjectHost() {
    RecordingHost host;
    // As the tests show, codes 100 and 101 answer the long and short date formats and 102 the name
    // lists. 401 answers with a number that the script sees as a boolean.
    host.m_answers = {
        {100, {"%A, %B %#d, %Y"}},
        {101, {"%m/%d/%y"}},
        {102, {kEnglishNames}},
        {200, {"color:#FF0000;"}},
        {201, {"#FF0000"}},
        {300, {"fields replaced"}},
        {400, {"http://example.com/twkf/news.php"}},
        {401, {"", 1}},
        {402, {"php"}},
        {403, {"value"}},
        {404, {"twkf/file.php"}},
        {405, {"http://example.com/twkf/file.php"}},
    };
    return host;
}

CZExpr* FormatDate(const char* date, const char* format) { return Call("FormatDate", {Str(date), Str(format)}); }

struct HostCase {
    const char* what;
    // A plain function pointer, so each row's expression tree is built fresh inside the loop.
    // requests lists what the host must have seen, in order.
    CZExpr* (*expr)();
    std::string expected;
    std::vector<std::string> requests;
};

}  // namespace

TEST(HostBuiltins, FormatDateReplacesItsPlaceholdersWithTheHostsNames) {
    // Dates are year, zero-based month, day, hour, minute, second, so month 0 is January. Only %#
    // forms drop leading zeros, and unknown conversions such as %p, %j and %% stay as written.
    // 2006,1,31 is 31 February and rolls over to 3 March. The named formats match in any letter
    // case and are asked for before the names. A date with the wrong count of fields fails before
    // 102 is asked, while out-of-range values fail after it; both give empty text.
    const HostCase cases[] = {
        {"numbers", [] { return FormatDate("2006,0,15,9,5,7", "%#d.%#m.%Y %H:%M:%S"); }, "15.1.2006 09:05:07", {"102:"}},
        {"names", [] { return FormatDate("2006,0,15,9,5,7", "%A, %B %#d, %Y"); }, "Sunday, January 15, 2006", {"102:"}},
        {"short names", [] { return FormatDate("2006,0,15,9,5,7", "%a %b"); }, "Sun Jan", {"102:"}},
        {"other conversions stay", [] { return FormatDate("2006,0,15,9,5,7", "%p %j %D %d %%"); }, "%p %j 15 15 %%", {"102:"}},
        {"every numeric placeholder", [] { return FormatDate("2005,2,5,4,3,2", "%#Y %y %#y %m %#D %#H:%#M:%#S"); },
         "2005 05 5 03 5 4:3:2", {"102:"}},
        {"blanks in fields", [] { return FormatDate(" 2006, 11 ,31,23,59,59", "%d.%m.%Y %H:%M:%S %A"); },
         "31.12.2006 23:59:59 Sunday", {"102:"}},
        {"a day past the month's end rolls over", [] { return FormatDate("2006,1,31,0,0,0", "%#d.%#m."); }, "3.3.", {"102:"}},
        {"the long format", [] { return FormatDate("2006,0,15,9,5,7", "{LONG}"); }, "Sunday, January 15, 2006", {"100:", "102:"}},
        {"the short format", [] { return FormatDate("2006,0,15,9,5,7", "{Short}"); }, "01/15/06", {"101:", "102:"}},
        {"the format is asked before the date is checked", [] { return FormatDate("2006,0,15,9,5", "{long}"); }, "", {"100:"}},
        {"six commas", [] { return FormatDate("2006,0,15,9,5,7,1", "%Y"); }, "", {}},
        {"a month beyond the year", [] { return FormatDate("2006,12,15,9,5,7", "%Y"); }, "", {"102:"}},
        {"a year before 1900", [] { return FormatDate("1899,0,15,9,5,7", "%Y"); }, "", {"102:"}},
        {"an hour beyond the day", [] { return FormatDate("2006,0,15,24,5,7", "%Y"); }, "", {"102:"}},
    };
    for (const HostCase& c : cases) {
        // A fresh host per row, so its request log holds only this row's calls.
        RecordingHost host = ProjectHost();
        BuiltinRunner runner;
        EXPECT_EQ(runner.Run({c.expr()}, &host), c.expected + "|") << c.what;
        EXPECT_EQ(host.m_requests, c.requests) << c.what;
    }
}

// Fewer than four groups empties the whole result. A group with the wrong item count leaves only
// its own placeholder, as with eleven months, eight short weekdays or an empty group, while the
// other groups still apply.
TEST(HostBuiltins, FormatDateNeedsFourGroupsAndFullLists) {
    struct NamesCase {
        const char* names;
        const char* expected;
    };
    const NamesCase cases[] = {
        {"a|||b###c###d", ""},
        {"", ""},
        // Eleven months leave %B; the rest is replaced.
        {"Jan|||Feb|||Mar|||Apr|||May|||Jun|||Jul|||Aug|||Sep|||Oct|||Nov###"
         "1|||2|||3|||4|||5|||6|||7|||8|||9|||10|||11|||12###x###y",
         "%B 1 15 %A %a"},
        {"###"
         "###Mo|||Tu|||We|||Th|||Fr|||Sa|||Su###M|||T|||W|||T|||F|||S|||S|||extra",
         "%B %b 15 Su %a"},
    };
    for (const NamesCase& c : cases) {
        RecordingHost host;
        host.m_answers[102] = {c.names};
        BuiltinRunner runner;
        EXPECT_EQ(runner.Run({FormatDate("2006,0,15,9,5,7", "%B %b %#d %A %a")}, &host), std::string(c.expected) + "|") << c.names;
    }
    // Without a host nothing names the months: the result is empty.
    BuiltinRunner runner;
    // Without a host there are no names, so the output is empty.
    EXPECT_EQ(runner.Run({FormatDate("2006,0,15,9,5,7", "%Y")}), "|");
}

TEST(HostBuiltins, GetDateFormatResolvesOnlyTheTwoNames) {
    RecordingHost host = ProjectHost();
    BuiltinRunner runner;
    auto format = [](const char* text) { return Call("GetDateFormat", {Str(text)}); };
    // Only {long} and {short}, in any case, are replaced and sent to the host. "%Y" and "{long} "
    // with a trailing blank come back unchanged and are never sent.
    EXPECT_EQ(runner.Run({format("{LONG}"), format("{short}"), format("%Y"), format("{long} ")}, &host), "%A, %B %#d, %Y|%m/%d/%y|%Y|{long} |");
    EXPECT_EQ(host.m_requests, (std::vector<std::string>{"100:", "101:"}));
    // Unanswered, the name stays.
    EXPECT_EQ(runner.Run({format("{long}"), format("{SHORT}")}), "{long}|{SHORT}|");
}

TEST(HostBuiltins, NameListsComeFromTheirGroup) {
    RecordingHost host = ProjectHost();
    BuiltinRunner runner;
    EXPECT_EQ(runner.Items(Call("GetLangMonths"), &host).size(), 12u);
    EXPECT_EQ(runner.Items(Call("GetLangMonthsShort"), &host).back(), "Dec");
    const std::vector<std::string> weekdays = runner.Items(Call("GetLangWeekdays"), &host);
    ASSERT_EQ(weekdays.size(), 7u);
    EXPECT_EQ(weekdays.front(), "Monday");
    EXPECT_EQ(runner.Items(Call("GetLangWeekdaysShort"), &host),
              (std::vector<std::string>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    // Each list call asks 102 once and takes its own group.
    EXPECT_EQ(host.m_requests, (std::vector<std::string>{"102:", "102:", "102:", "102:"}));

    // An answer without the list's group leaves what the same function gave last.
    RecordingHost shortAnswer;
    // Just two groups: the full weekdays are missing, and the short months hold the single item
    // "b", which comes back as is, with no count check.
    shortAnswer.m_answers[102] = {"a###b"};
    EXPECT_EQ(runner.Items(Call("GetLangWeekdays"), &shortAnswer), weekdays);
    EXPECT_EQ(runner.Items(Call("GetLangMonthsShort"), &shortAnswer), std::vector<std::string>{"b"});
    BuiltinRunner fresh;
    // A fresh runner has no earlier answer to fall back on, so the missing group gives an empty
    // array.
    EXPECT_TRUE(fresh.Items(Call("GetLangWeekdaysShort"), &shortAnswer).empty());
    // Arguments of a function without parameters are not even evaluated.
    EXPECT_EQ(fresh.Items(Call("GetLangMonths", {Call("Random", {Int(0)})}), &host).size(), 12u);
}

TEST(HostBuiltins, RequestsPassTheirInputsUnchanged) {
    // Inputs reach the host unchanged, blanks included. The attribute request joins style and
    // attribute with ~~~. The system-type built-in takes no parameter, so its argument is skipped
    // and the request text is empty.
    const HostCase cases[] = {
        {"style", [] { return Call("CdbStyleGetAttributes", {Str(" Heading ")}); }, "color:#FF0000;", {"200: Heading "}},
        {"style attribute", [] { return Call("CdbStyleGetAttribute", {Str("Heading"), Str("color")}); }, "#FF0000", {"201:Heading~~~color"}},
        {"fields", [] { return Call("CdbFieldsReplaceInText", {Str("{Title}")}); }, "fields replaced", {"300:{Title}"}},
        {"service page", [] { return Call("TwkfGetServicePage", {Str("news")}); }, "http://example.com/twkf/news.php", {"400:news"}},
        {"service installed", [] { return Call("TwkfIsServiceInstalled", {Str("news")}); }, "true", {"401:news"}},
        {"system type", [] { return Call("TwkfGetSystemType", {Call("Random", {Int(0)})}); }, "php", {"402:"}},
        {"key", [] { return Call("TwkfGetKey", {Str("TWKFSYSTEM_TYPE")}); }, "value", {"403:TWKFSYSTEM_TYPE"}},
        {"file of a key", [] { return Call("TwkfGetFilenameFromKey", {Str("NEWS_PAGE")}); }, "twkf/file.php", {"404:NEWS_PAGE"}},
        {"address of a key", [] { return Call("TwkfGetAbsoluteFilenameFromKey", {Str("NEWS_PAGE")}); },
         "http://example.com/twkf/file.php", {"405:NEWS_PAGE"}},
        // The framework's passwords never reach a script, whatever the letter case.
        {"admin password", [] { return Call("TwkfGetKey", {Str("TWKFSYSTEM_UI_ADMINPASSWORD")}); }, "", {}},
        {"database password", [] { return Call("TwkfGetFilenameFromKey", {Str("twkfsystem_ui_dbpassword")}); }, "", {}},
        {"mail password", [] { return Call("TwkfGetAbsoluteFilenameFromKey", {Str("TWKFSYSTEM_UI_MailPassword")}); }, "", {}},
    };
    for (const HostCase& c : cases) {
        RecordingHost host = ProjectHost();
        BuiltinRunner runner;
        // The password keys are refused before any request, so the log stays empty for them.
        EXPECT_EQ(runner.Run({c.expr()}, &host), c.expected + "|") << c.what;
        EXPECT_EQ(host.m_requests, c.requests) << c.what;
    }
}

TEST(HostBuiltins, UnansweredRequestsGiveEmptyTextsAndFalse) {
    RecordingHost refusing;
    // With result -1, the text and number in these answers are never used.
    refusing.m_answers = {{200, {"x", 1, -1}}, {300, {"x", 1, -1}}, {401, {"", 1, -1}}};
    // A null host and a host that returns -1 behave the same: empty text for every string request
    // and false for the installed check.
    for (CZHost* host : {static_cast<CZHost*>(nullptr), static_cast<CZHost*>(&refusing)}) {
        BuiltinRunner runner;
        EXPECT_EQ(runner.Run({Call("CdbStyleGetAttributes", {Str("Heading")}), Call("CdbStyleGetAttribute", {Str("H"), Str("c")}),
                              Call("CdbFieldsReplaceInText", {Str("text")}), Call("TwkfGetServicePage", {Str("news")}),
                              Call("TwkfIsServiceInstalled", {Str("news")}), Call("TwkfGetSystemType"),
                              Call("TwkfGetKey", {Str("K")}), Call("TwkfGetFilenameFromKey", {Str("K")}),
                              Call("TwkfGetAbsoluteFilenameFromKey", {Str("K")})},
                             host),
                  "||||false|||||");
    }
    // A host that answers 401 with 0 means "not installed".
    RecordingHost notInstalled;
    notInstalled.m_answers[401] = {"", 0};
    BuiltinRunner runner;
    EXPECT_EQ(runner.Run({Call("TwkfIsServiceInstalled", {Str("news")})}, &notInstalled), "false|");
}
