// Pasted pages as they come from the web, through the whole paste: nothing that runs gets in,
// valid HTML is not refused, the structure of paragraphs survives, and the work stays linear.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/render/paste/PasteFixture.h"
#include "tests/support/LinearBudget.h"

namespace {

struct Case {
    const char* what;
    const char* html;
    const char* expected;  // what the paste inserts
};

class RealWorldPaste : public ::testing::TestWithParam<Case> {};

TEST_P(RealWorldPaste, InsertsOnlyWhatIsSafe)
{
    PasteProject p;
    CString out, error;
    ASSERT_TRUE(ConvertPastedHtml(GetParam().html, p.project, p.about, CString(), out, error))
        << GetParam().what << ": " << error.str();
    EXPECT_EQ(out.str(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    NothingRuns, RealWorldPaste,
    ::testing::Values(
        // A browser ends the CDATA section at its first '>' and the comment at "--!>".
        Case{"script after a CDATA end", "<![CDATA[><script>alert(1)</script>]]>x", "x"},
        Case{"script after a comment end", "<!-- --!><script>alert(1)</script> -->x", "x"},
        Case{"comments and CDATA", "<p>a<!-- note -->b<![CDATA[c]]></p><!---->", "<p>ab</p>"},
        Case{"markup before the html element", "<img src=x onerror=alert(1)><script>alert(2)</script>"
                                               "<html><body><p>y</p></body></html>",
             "<p>y</p>"},
        Case{"comment before the html element", "<!-- x --!><img src=x onerror=alert(1)> --><html><body>y</body></html>", "y"},
        Case{"declarations before the html element", "<!x><?y?><!z><html><body>y</body></html>", "y"},
        Case{"before the html element, unparsable", "<!x a.b><html><body>y</body></html>", "y"},
        Case{"document type", "<!DOCTYPE html><html><body><b>y</b></body></html>", "<strong>y</strong>"},
        Case{"style goes with its text", "<style>p { color: red }</style><style><img src=x onerror=alert(1)></style>z",
             "z"},
        Case{"texts joined where a tag was", "x<</zz>script>alert(1)</script>", "x&lt;script>alert(1)"},
        Case{"texts joined where a comment was", "a<<!-- c -->img src=x onerror=alert(1)>",
             "a&lt;img src=x onerror=alert(1)>"},
        Case{"script with markup inside", "<script>if (a<b) x=1;</script><p>text</p>", "<p>text</p>"},
        Case{"script with a quoted tag", "<script>var s = \"<a href='x.html'>y</a>\";</script>z", "z"},
        // Editor keys in foreign content pass the check a foreign href passes.
        Case{"script address in editor keys",
             "<a name=\"src_action_type:ext;src_action_ext:javascript%3Aalert(1);src_action_anchor:;\">x</a>", "x"},
        Case{"capitals and a blank", "<a name=\"src_action_type:EXT;src_action_ext: JaVaScRiPt%3Ax;\">x</a>", "x"},
        Case{"tab in the scheme", "<a name=\"src_action_type:ext;src_action_ext:java%09script%3Ax;\">x</a>", "x"},
        Case{"numeric reference", "<a name=\"src_action_type:ext;src_action_ext:java%26#115%3Bcript%3Ax;\">x</a>", "x"},
        Case{"named colon", "<a name=\"src_action_type:ext;src_action_ext:javascript%26colon%3Bx;\">x</a>", "x"},
        Case{"data address", "<a name=\"src_action_type:ext;src_action_ext:data%3Atext%2Fhtml%2Cx;\">x</a>", "x"},
        Case{"relative address",
             "<a name=\"src_action_type:ext;src_action_ext:page%2Ehtml;\">x</a>",
             "<a name=\"src_action_type:ext;src_action_ext:page%2Ehtml;\" href=\"page.html\">x</a>"},
        Case{"mail address",
             "<a name=\"src_action_type:ext;src_action_ext:MailTo%3Aa%40b;\">x</a>",
             "<a name=\"src_action_type:ext;src_action_ext:MailTo%3Aa%40b;\" href=\"MailTo:a@b\">x</a>"},
        Case{"colon after a path", "<a name=\"src_action_type:ext;src_action_ext:a%2Fb%3Ac;\">x</a>",
             "<a name=\"src_action_type:ext;src_action_ext:a%2Fb%3Ac;\" href=\"a/b:c\">x</a>"}));

INSTANTIATE_TEST_SUITE_P(
    ReadAsABrowserDoes, RealWorldPaste,
    ::testing::Values(
        Case{"end tag with a line break", "<TITLE>T</TITLE\n><p>a</p\t>", "T<p>a</p>"},
        Case{"'<' that starts no tag", "<p>a < b, 1<2, <% x %> <'q'> <</p>", "<p>a < b, 1<2, <% x %> <'q'> <</p>"},
        Case{"paragraphs without end tags", "<body><p>One<p>Two</body>", "<p>One</p><p>Two</p>"},
        Case{"paragraph ended by a list", "<p>Intro<ul><li>a</li><li>b</li></ul>after",
             "<p>Intro</p><ul><li>a</li><li>b</li></ul>after"},
        Case{"list in a heading", "<h3>Steps<ol><li><p>one</p></li><li>two</li></ol></h3>",
             "<p class=\"h3\">Steps</p><ol><li><p>one</p></li><li>two</li></ol>"},
        Case{"paragraphs in a cell", "<table><tr><td><p>a<p>b</td></tr></table>",
             "<table name=\"background-color:F{};src_border:P{4} 0px solid;\" cellpadding=\"0\" cellspacing=\"0\" "
             "style=\"background-color:;\"><tr><td name=\"background-color:F{};\" "
             "style=\"border:1px dashed ;background-color:;\"><p>a</p><p>b</p></td></tr></table>"}));

// Paste time grows with the size of the paste, not with its square: unwrapping many siblings
// and splitting many paragraphs each rebuild a list of children once.
TEST(RealWorldPasteSize, ManySiblingsStayLinear)
{
    PasteProject p;
    auto convert = [&](const std::string& piece, int count) {
        std::string html;
        for (int i = 0; i < count; ++i)
            html += piece;
        auto start = std::chrono::steady_clock::now();
        std::string out = p.Convert(html);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kLinearBudget) << piece;
        return out;
    };
    // Each span is unwrapped: its parent's list is rebuilt once, not shifted per span (300,000
    // spans took about 25 seconds that way).
    EXPECT_EQ(convert("<span>x</span>", 300000), std::string(300000, 'x'));
    // Each heading is split around its paragraph: the root's list is rebuilt once.
    std::string out = convert("<h2>t<span><p>a</p></span>b</h2>", 150000);
    std::string one = "<p class=\"h2\">t</p><p>a</p><p class=\"h2\">b</p>";
    ASSERT_EQ(out.size(), one.size() * 150000);
    EXPECT_EQ(out.substr(out.size() - one.size() * 2), one + one);
}

}  // namespace
