// The clean-up passes run on a parsed tree before a page is written.
#include <gtest/gtest.h>

#include <functional>

#include "tests/render/paste/PasteFixture.h"

namespace {

// One pass keyword, the input markup, and the exact markup that the pass must write.
struct Case {
    const char* pass;
    const char* html;
    const char* expected;
};

class CleanupPasses : public ::testing::TestWithParam<Case> {};

// Parses the input and runs only the pass named by the case. A keyword that matches no branch runs
// no pass, and the parsed markup is written back unchanged.
TEST_P(CleanupPasses, RewriteTheTree)
{
    PasteProject p;
    // The field value holds a bare '&', a '<' and an existing "&amp;". The expected output shows
    // the first two written as "&amp;" and "&lt;", while the existing "&amp;" comes out unchanged.
    p.project.SetMapValue("{Owner}", "Tom & Jerry <3 &amp; co");
    CREValidator v;
    ASSERT_TRUE(v.Validate(GetParam().html));
    CString pass = GetParam().pass;
    if (pass == "empty")
        v.RemoveEmptyInlineElements(&v.GetRoot());
    else if (pass == "headings")
        v.RestoreHeadings();
    else if (pass == "width")
        v.DropFullWidth();
    else if (pass == "fields")
        EXPECT_TRUE(v.ExpandFieldCodes(p.project, p.about));
    else if (pass == "names")
        v.RemoveNameAttributes();
    else if (pass == "tidy")
        v.TidyAttributes();
    CString out;
    v.GetHTML(out);
    EXPECT_EQ(out.str(), GetParam().expected) << GetParam().html;
}

// Traced from the expectations: "empty" removes the empty span and em, keeps a span that holds a
// space, and leaves strong empty once its em is gone. "headings" turns only a p with lower-case
// class h3 into h3, and drops class normal. "width" removes width:100% from divs but not from p,
// and keeps it next to position:absolute. "names" keeps bookmark and param names. "tidy" turns
// zero borders into none and drops empty declarations, class and id, but keeps empty alt and
// title.
INSTANTIATE_TEST_SUITE_P(
    Passes, CleanupPasses,
    ::testing::Values(
        Case{"empty", "<p><span></span><em></em>a<span> </span><strong><em></em></strong></p>",
             "<p>a<span> </span><strong></strong></p>"},
        Case{"headings", "<p class=h3>a</p><p class=normal id=n>b</p><p class=H3>c</p><div class=h2>d</div>",
             "<h3 class=\"h3\">a</h3><p id=\"n\">b</p><p class=\"H3\">c</p><div class=\"h2\">d</div>"},
        Case{"width",
             "<div style=\"width:100%;position:Absolute\">a</div><div style=\"width: 100%\">b</div>"
             "<div style=\"color:red;width:100% ;\">c</div><p style=\"width:100%\">d</p>",
             "<div style=\"width:100%;position:absolute\">a</div><div style=\"\">b</div>"
             "<div style=\"color:red;\">c</div><p style=\"width:100%\">d</p>"},
        Case{"fields",
             "<p>x<span name=\"src_fieldcode:{Owner}\" atomicselection=true>{Owner}<b>{Owner}</b></span>"
             "<span name=\"src_fieldcode:{Owner}:x\">{Owner}</span></p>",
             "<p>xTom &amp; Jerry &lt;3 &amp; co<b>Tom &amp; Jerry &lt;3 &amp; co</b>"
             "<span name=\"src_fieldcode:{Owner}:x\">{Owner}</span></p>"},
        Case{"names",
             "<a href=x name=k>1</a><img name=\"src_ResID:1;\"><table name=t></table><param name=movie>"
             "<a name=top>2</a><a name=\"src_action_type:ext;\">3</a>",
             "<a href=\"x\">1</a><img /><table></table><param name=\"movie\" /><a name=\"top\">2</a><a>3</a>"},
        Case{"tidy",
             "<p style=\"border: 0px solid #000; color: ;\" class=\"\" alt=\"\" title=\"\">a</p>"
             "<p style=\"border-left:1px solid;border-top: 0px\">b</p><p style=\" border:0px;x\">c</p>"
             "<p style=\"border-width:1px 0px;border-bottom:1px 0px\">d</p><p style=\"\" id=\"\">e</p>",
             "<p style=\"border:none;\" alt=\"\" title=\"\">a</p><p style=\"border-left:1px solid;border-top:none;\">b</p>"
             "<p style=\" border:0px;\">c</p><p style=\"border-width:1px 0px;border-bottom:none;\">d</p><p>e</p>"}));

// Null root, then deep nesting: the validator is reused for a second, much deeper document.
TEST(CleanupPassesEdges, NullAndDeepTrees)
{
    CREValidator v;
    ASSERT_TRUE(v.Validate("<span></span>"));
    v.RemoveEmptyInlineElements(nullptr);  // nothing given, nothing done
    CString out;
    v.GetHTML(out);
    EXPECT_EQ(out, "<span></span>");

    // 100000 nested divs check that the three passes get through without exhausting the stack.
    // Each div loses its width and name, leaving only the bare "<div>" prefix that is checked.
    std::string html;
    for (int i = 0; i < 100000; ++i)
        html += "<div style=\"width:100%\" name=x>";
    for (int i = 0; i < 100000; ++i)
        html += "</div>";
    ASSERT_TRUE(v.Validate(CString(html)));
    v.DropFullWidth();
    v.RemoveNameAttributes();
    v.TidyAttributes();
    out.Empty();
    v.GetHTML(out);
    EXPECT_EQ(out.Left(15), "<div><div><div>");
}

}  // namespace
