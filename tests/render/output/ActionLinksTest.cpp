// Links with a link action, rendered for document B of  root -> A, G -> {B, C (off), D}.
#include <gtest/gtest.h>

#include <string>

#include "tests/render/output/OutputFixture.h"

namespace {

// A link as the editor stores it: the action keys sit in the name and there is no href.
std::string Link(const std::string& keys, const std::string& text)
{
    return "<a name=\"" + keys + "\">" + text + "</a>";
}

// A resolved link keeps its name and gains the href after it.
std::string Linked(const std::string& keys, const std::string& href, const std::string& text)
{
    return "<a name=\"" + keys + "\" href=\"" + href + "\">" + text + "</a>";
}

struct LinkCase {
    const char* what;
    std::string keys;
    std::string expected;  // what the link becomes; "" when it goes with its text
};

// A resource opened from keys that give no size gets width 750, height 450, position 0,0 and every
// feature flag.
const std::string kResWindow =
    "javascript:var CorvaneNewWin = window.open('res/images/photo.png','_blank','width=750,height=450,left=0,top=0,"
    "directories,location,menubar,resizable,scrollbars,status,toolbar'); CorvaneNewWin.focus();";

// An empty href would stand for a removed link; no row uses it, since removed rows give ''
// directly.
std::string Case(const std::string& keys, const std::string& href)
{
    return href.empty() ? std::string() : Linked(keys, href, "t");
}

// Outside addresses arrive percent-encoded in the keys and are decoded before the scheme check. A
// colon after '?' therefore keeps 'sub/page.html?a=b:c' relative, and neither leading blanks,
// upper case nor character references let a script address through.
class ActionLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ActionLinks, ResolveForTheDocument)
{
    OutputProject p;
    // The brackets around the link show in the output where its text lands when the link is
    // unwrapped or removed.
    std::string out = ConvertTree("<p>[" + Link(GetParam().keys, "t") + "]</p>", [&](CREValidator& v) {
        // Run on the whole tree, the pass reports success in every row, whatever happens to the
        // link.
        EXPECT_TRUE(v.ConvertActionLinks(p.project, p.b));
    });
    EXPECT_EQ(out, "<p>[" + GetParam().expected + "]</p>") << GetParam().what;
}

// With this key, a link that cannot be resolved is removed together with its text; without it only
// the tag goes and 't' stays.
const char* const kRemove = "src_action_removelinkcontent:true;";

// Seen from B, the first child in G: its parent is the group, which has no page, and it has no
// first child. 'prev' finds nothing unless loopnextprev wraps round to D, and 'next' passes over
// the disabled C to reach D. Types match without case. A missing resource still yields a void
// link, while an unresolved page, a switched-off friend site, a group or an unknown type loses the
// link.
INSTANTIATE_TEST_SUITE_P(
    EachType, ActionLinks,
    ::testing::Values(
        LinkCase{"fixed", "src_action_type:fixed;src_action_contentid:id-A;",
                 Case("src_action_type:fixed;src_action_contentid:id-A;", "a.html")},
        LinkCase{"self, capital type", "src_action_type:Self;src_action_anchor:top;",
                 Case("src_action_type:Self;src_action_anchor:top;", "b.html#top")},
        LinkCase{"parent is a group", "src_action_type:parent;", "t"},
        LinkCase{"no first child", std::string("src_action_type:firstchild;") + kRemove, ""},
        LinkCase{"next skips the disabled sibling", "src_action_type:next;", Case("src_action_type:next;", "d.html")},
        LinkCase{"prev before the first", "src_action_type:prev;", "t"},
        LinkCase{"prev wraps round", "src_action_type:prev;src_action_loopnextprev:TRUE;",
                 Case("src_action_type:prev;src_action_loopnextprev:TRUE;", "d.html")},
        LinkCase{"resource in a new window", "src_action_type:res;src_action_resid:r-photo;src_win_new:true;",
                 Case("src_action_type:res;src_action_resid:r-photo;src_win_new:true;", kResWindow)},
        LinkCase{"missing resource stays", "src_action_type:res;src_action_resid:gone;",
                 Case("src_action_type:res;src_action_resid:gone;", "javascript:void(0);")},
        LinkCase{"outside address", "src_action_type:ext;src_action_ext:http%3A%2F%2Fx%2Eexample%2F%3Fa%3D1%26b%3D2;",
                 Case("src_action_type:ext;src_action_ext:http%3A%2F%2Fx%2Eexample%2F%3Fa%3D1%26b%3D2;",
                      "http://x.example/?a=1&b=2")},
        LinkCase{"empty outside address", std::string("src_action_type:ext;") + kRemove, ""},
        // An outside address passes the check a pasted href passes: http, https, mailto, ftp or
        // relative; the link of any other goes, as one without an address.
        LinkCase{"script address", "src_action_type:ext;src_action_ext:javascript%3Aalert(1);", "t"},
        LinkCase{"script address in a new window",
                 std::string("src_action_type:ext;src_action_ext: %09JavaScript%3Ax;src_win_new:true;") + kRemove, ""},
        LinkCase{"script address behind references", "src_action_type:ext;src_action_ext:%26#106%3Bavascript%26colon%3Bx;",
                 "t"},
        LinkCase{"data address", "src_action_type:ext;src_action_ext:data%3Atext%2Fhtml%2C%3Cb%3E;", "t"},
        LinkCase{"relative address", "src_action_type:ext;src_action_ext:sub%2Fpage%2Ehtml%3Fa%3Db%3Ac;",
                 Case("src_action_type:ext;src_action_ext:sub%2Fpage%2Ehtml%3Fa%3Db%3Ac;", "sub/page.html?a=b:c")},
        LinkCase{"mail and ftp addresses", "src_action_type:ext;src_action_ext:FTP%3A%2F%2Fx;",
                 Case("src_action_type:ext;src_action_ext:FTP%3A%2F%2Fx;", "FTP://x")},
        LinkCase{"friend site", "src_action_type:extref;src_action_extrefid:x-on;",
                 Case("src_action_type:extref;src_action_extrefid:x-on;", "http://friend.example/")},
        LinkCase{"friend site switched off", std::string("src_action_type:extref;src_action_extrefid:x-off;") + kRemove,
                 ""},
        LinkCase{"missing friend site", "src_action_type:extref;src_action_extrefid:nope;", "t"},
        LinkCase{"none", "src_action_type:none;", "t"},
        LinkCase{"unknown type", "src_action_type:elsewhere;", "t"},
        LinkCase{"disabled page", "src_action_type:fixed;src_action_contentid:id-C;", "t"},
        LinkCase{"missing page", std::string("src_action_type:fixed;src_action_contentid:nope;") + kRemove, ""},
        LinkCase{"group", "src_action_type:fixed;src_action_contentid:id-G;", "t"}));

TEST(ActionLinksWalk, PlainLinksAndContent)
{
    OutputProject p;
    // The first link has an href and no action type, so it stays, and the bare one comes out with
    // an empty href. The first action link is unwrapped and its inner self link resolves to
    // b.html. The last link drops all of its content, inner link included.
    std::string out = ConvertTree(
        "<a href=keep.html name=\"src_x:1;\">plain</a><a>bare</a>"
        "<a name=\"src_action_type:none;\"><b>in</b><a name=\"src_action_type:self;\">self</a></a>"
        "<a name=\"src_action_type:none;src_action_removelinkcontent:TRUE;\"><a name=\"src_action_type:self;\">x</a>"
        "</a>end",
        [&](CREValidator& v) { v.ConvertActionLinks(p.project, p.b); });
    // The content of an unwrapped link is converted in its place.
    EXPECT_EQ(out,
              "<a href=\"keep.html\" name=\"src_x:1;\">plain</a><a href=\"\">bare</a><b>in</b>"
              "<a name=\"src_action_type:self;\" href=\"b.html\">self</a>end");
}

TEST(ActionLinksWalk, WindowOptionsFromKeys)
{
    OutputProject p;
    // The escaped name decodes to x'y and is escaped again for the script. A default size writes
    // no size, a left of 'abc' becomes 0, flags given as false or 'no' are left out, and 'True'
    // turns copyhistory on.
    std::string out = ConvertTree(
        Link("src_action_type:fixed;src_action_contentid:id-D;src_win_new:TRUE;src_win_name:x%27y;"
             "src_win_defaultsize:true;src_win_defaultpos:false;src_win_left:abc;src_win_top:7;"
             "src_win_directories:false;src_win_location:no;src_win_menubar:FALSE;src_win_resizable:false;"
             "src_win_scrollbars:false;src_win_status:false;src_win_toolbar:false;src_win_copyhistory:True;",
             "w"),
        [&](CREValidator& v) { v.ConvertActionLinks(p.project, p.b); });
    EXPECT_NE(out.find("href=\"javascript:var CorvaneNewWin = window.open('d.html','x\\x27y','left=0,top=7,copyhistory'); "
                       "CorvaneNewWin.focus();\">w</a>"),
              std::string::npos)
        << out;
}

TEST(ActionLinksWalk, StartTagThatLosesItsLink)
{
    OutputProject p;
    CREValidator v;
    // A parent-typed link wraps a self link; only the outer tag is later passed as the start.
    v.Validate("<p>a<a name=\"src_action_type:parent;\">b<a name=\"src_action_type:self;\">c</a></a>d</p>");
    CXTag* paragraph = v.GetRoot().FindTag("p");
    ASSERT_NE(paragraph, nullptr);
    CXTag* link = nullptr;
    for (int i = 0; i < paragraph->GetChildCount() && !link; ++i)
        if (CXTag* child = paragraph->GetChild(i)->AsTag())
            link = child;
    ASSERT_NE(link, nullptr);
    // Converting from a start tag that ends up unwrapped still succeeds, and its content is
    // converted too.
    EXPECT_TRUE(v.ConvertActionLinks(p.project, p.b, link));
    CString out;
    v.GetHTML(out);
    // The unwrapped tag's keys are gone, and the nested link has been resolved in its place.
    EXPECT_EQ(out.Find("src_action_type:parent"), -1) << out.str();
    EXPECT_NE(out.Find("<a name=\"src_action_type:self;\" href=\"b.html\">c</a>"), -1) << out.str();
}

}  // namespace
