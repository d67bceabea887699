// The address and the script statement built from a link action.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "projectdb/CCDBHelper.h"
#include "render/REActionLink.h"
#include "tests/render/output/OutputFixture.h"

namespace {

// One parameter row: a label for failure output, the address given to BuildActionLink, a change
// applied to a fresh action, and the expected href and script statement.
struct BuilderCase {
    const char* what;
    const char* address;
    std::function<void(CCDBHelperAction&)> setUp;
    std::string href;
    std::string hrefJs;
};

// Every window feature flag off; copyhistory is off already.
void ClearWindowFlags(CCDBHelperAction& a)
{
    a.m_directories = a.m_location = a.m_menuBar = a.m_resizable = false;
    a.m_scrollBars = a.m_status = a.m_toolBar = false;
}

const char* const kAllFeatures = "directories,location,menubar,resizable,scrollbars,status,toolbar";

class ActionLinkBuilder : public ::testing::TestWithParam<BuilderCase> {};

// In every row the builder leaves the target flag off, whatever the address or window.
TEST_P(ActionLinkBuilder, BuildsAddressAndStatement)
{
    CCDBHelperAction action;
    GetParam().setUp(action);
    BuildActionLink(action, GetParam().address);
    EXPECT_EQ(action.m_href.str(), GetParam().href) << GetParam().what;
    EXPECT_EQ(action.m_hrefJs.str(), GetParam().hrefJs) << GetParam().what;
    EXPECT_FALSE(action.m_targetEnabled);
}

// The expected statement for a new window opens it with address, name and features, then focuses
// it.
std::string NewWindow(const std::string& address, const std::string& name, const std::string& features)
{
    return "var CorvaneNewWin = window.open('" + address + "','" + name + "','" + features +
           "'); CorvaneNewWin.focus();";
}

// With default size and position, only the feature flags are written, and all seven are on for a
// fresh action.
const std::string kDefaultWindow = NewWindow("page.htm", "_blank", kAllFeatures);
// Turning the default size off writes the fresh width of 750, while the height of -1 is left out.
const std::string kSizedWindow = NewWindow("page.htm", "_blank", std::string("width=750,") + kAllFeatures);
// Features come in the order size, position, copyhistory, flags. Left was never set and is written
// as 0, and status is the one flag not cleared.
const std::string kPlacedWindow =
    NewWindow("page.htm", "help", "width=300,height=200,left=0,top=40,copyhistory,status");
const std::string kBareWindow = NewWindow("page.htm", "_blank", "");
// Quote, double quote and angle brackets in the window name become \x escapes, so the name can
// close neither the string nor the script element.
const std::string kQuotedName = NewWindow("a.htm", "x\\x27);alert(1);//\\x22\\x3C\\x3E", "");
// The script form keeps the address's percent escapes as given, with the anchor added after '#'.
const std::string kEscapedAddress = NewWindow("res/x/it%27s%20a.pdf?a=1&b=2#top", "_blank", "");

// Same-window rows give the address as href and a location.href assignment as the statement.
// New-window rows give 'javascript:' plus the statement as href. Quotes are removed from the
// address. In the statement a backslash is doubled and '<' and '>' become \x3C and \x3E, while the
// href keeps them. In the last row only the href turns '%' into '%25' and '&' into '&amp;'.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionLinkBuilder,
    ::testing::Values(
        BuilderCase{"anchor, same window", "page.htm", [](CCDBHelperAction& a) { a.m_anchor = "top"; }, "page.htm#top",
                    "location.href = 'page.htm#top'"},
        BuilderCase{"new window with the defaults", "page.htm", [](CCDBHelperAction& a) { a.m_newWindow = true; },
                    "javascript:" + kDefaultWindow, kDefaultWindow},
        BuilderCase{"only sizes of 0 or more are written", "page.htm",
                    [](CCDBHelperAction& a) {
                        a.m_newWindow = true;
                        a.m_defaultSize = false;
                        // A negative height counts as unset and is skipped.
                        a.m_height = -1;
                    },
                    "javascript:" + kSizedWindow, kSizedWindow},
        BuilderCase{"size, position and flags", "page.htm",
                    [](CCDBHelperAction& a) {
                        a.m_newWindow = true;
                        a.m_windowName = "help";
                        a.m_defaultSize = false;
                        a.m_width = 300;
                        a.m_height = 200;
                        a.m_defaultPosition = false;
                        a.m_top = 40;
                        // Copyhistory is off on a fresh action, so it is written only when set.
                        a.m_copyHistory = true;
                        a.m_directories = a.m_location = a.m_menuBar = a.m_resizable = false;
                        a.m_scrollBars = a.m_toolBar = false;
                    },
                    "javascript:" + kPlacedWindow, kPlacedWindow},
        BuilderCase{"every flag cleared", "page.htm",
                    [](CCDBHelperAction& a) {
                        a.m_newWindow = true;
                        ClearWindowFlags(a);
                    },
                    "javascript:" + kBareWindow, kBareWindow},
        BuilderCase{"quotes leave the address", "it's \"q\".htm", [](CCDBHelperAction&) {}, "its q.htm",
                    "location.href = 'its q.htm'"},
        BuilderCase{"a backslash or a script end cannot break the statement", "a\\</script>.htm",
                    [](CCDBHelperAction&) {}, "a\\</script>.htm", "location.href = 'a\\\\\\x3C/script\\x3E.htm'"},
        BuilderCase{"the window name is escaped for the script", "a.htm",
                    [](CCDBHelperAction& a) {
                        a.m_newWindow = true;
                        a.m_windowName = "x');alert(1);//\"<>";
                        ClearWindowFlags(a);
                    },
                    "javascript:" + kQuotedName, kQuotedName},
        // The href of a new window is an address: "%27" would turn into a quote before the
        // script runs, and "&" would start a reference inside the attribute.
        BuilderCase{"a script address survives address and attribute decoding", "res/x/it%27s%20a.pdf?a=1&b=2",
                    [](CCDBHelperAction& a) {
                        a.m_newWindow = true;
                        a.m_anchor = "top";
                        ClearWindowFlags(a);
                    },
                    "javascript:var CorvaneNewWin = window.open('res/x/it%2527s%2520a.pdf?a=1&amp;b=2#top','_blank',''); "
                    "CorvaneNewWin.focus();",
                    kEscapedAddress}));

TEST(ActionLinkBuilderVoid, LeavesTheTargetFlag)
{
    CCDBHelperAction action;
    action.m_targetEnabled = true;
    // Both forms become a no-op link; unlike BuildActionLink, this leaves the target flag at its
    // earlier value.
    MakeVoidActionLink(action);
    EXPECT_EQ(action.m_href, "javascript:void(0);");
    EXPECT_EQ(action.m_hrefJs, "void(0)");
    EXPECT_TRUE(action.m_targetEnabled);
}

TEST(ActionLinkBuilderResolve, AcceptsOnlyDocuments)
{
    OutputProject p;
    // Null, the root and the group are not documents: the link stays as it was and the target flag
    // is turned off.
    for (CCDBBase* node : {static_cast<CCDBBase*>(nullptr), &p.project.m_root, p.g}) {
        CCDBHelperAction action;
        action.m_href = "kept";
        action.m_hrefJs = "kept js";
        ResolveActionLink(action, node);
        EXPECT_EQ(action.m_href, "kept");
        EXPECT_EQ(action.m_hrefJs, "kept js");
        EXPECT_FALSE(action.m_targetEnabled);
    }
    CCDBHelperAction enabled;
    // An enabled document supplies its file name and switches the target on.
    ResolveActionLink(enabled, p.b);
    EXPECT_TRUE(enabled.m_targetEnabled);
    EXPECT_EQ(enabled.m_href, "b.html");
    CCDBHelperAction disabled;
    disabled.m_targetEnabled = true;
    // A disabled document still supplies its file name but switches the target off.
    ResolveActionLink(disabled, p.c);
    EXPECT_FALSE(disabled.m_targetEnabled);
    EXPECT_EQ(disabled.m_href, "c.html");
}

}  // namespace
