/*
 * Checks that CXValidator reads markup text into a tree, repairs it, and writes it back through
 * GetHTML, or throws a CXError that carries a message and a line number. A parameterised table
 * pairs each input with either the HTML it should write back or the error it should raise.
 * Separate tests cover an empty input, a second parse on the same validator, the partial tree left
 * after an error, and where the content of unclosed elements ends up. A timing test runs large
 * inputs against kLinearBudget. Validate runs before GetRoot or GetHTML is read in every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "render/markup/XValidator.h"
#include "tests/support/LinearBudget.h"

namespace {

// One table row. Rows meant to fail set error and leave html null; rows meant to succeed do the
// reverse. line is compared only on the error path, so successful rows carry 0.
struct ParseCase {
    const char* input;
    const char* html;       // written back, when the parse succeeds
    const char* error;      // the message, when it fails
    int line;
};

class ParseTable : public testing::TestWithParam<ParseCase> {};

// The row's error field alone picks the branch. A Validate that returns without throwing on an
// error row fails the test, and a thrown CXError must match on both message and line.
TEST_P(ParseTable, WritesBackOrFails)
{
    const ParseCase& c = GetParam();
    CXValidator v;
    if (c.error) {
        try {
            v.Validate(CString(c.input));
            FAIL() << "no error for " << c.input;
        } catch (const CXError& e) {
            EXPECT_EQ(e.message.str(), c.error);
            EXPECT_EQ(e.line, c.line);
        }
        return;
    }
    // out starts empty, and GetHTML appends to it, so the comparison sees only this parse's
    // output.
    EXPECT_TRUE(v.Validate(CString(c.input)));
    CString out;
    EXPECT_TRUE(v.GetHTML(out));
    EXPECT_EQ(out.str(), c.html);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseTable, testing::Values(
    ParseCase{"plain text", "plain text", nullptr, 0},
    ParseCase{"<P ALIGN=center>Hi<BR>there</P>", "<p align=\"center\">Hi<br />there</p>", nullptr, 0},
    ParseCase{"<input type=text readonly disabled>", "<input type=\"text\" readonly=\"readonly\" disabled=\"disabled\" />", nullptr, 0},
    ParseCase{"<a title='say \"hi\"'>x</a>", "<a title=\"say &quot;hi&quot;\">x</a>", nullptr, 0},
    ParseCase{"<a b=x\"y>z</a>", "<a b=\"x&quot;y\">z</a>", nullptr, 0},
    ParseCase{"<a b = '' c=>z</a>", "<a b=\"\" c=\"\">z</a>", nullptr, 0},
    ParseCase{"<div STYLE=Color:Red;Background:URL(X.GIF) Title=AbC>", "<div style=\"color:red;background:url(X.GIF)\" title=\"AbC\" />", nullptr, 0},
    ParseCase{"<p style='FONT:\"Big Sans\";Url:URL(A.png) X'>t</p>", "<p style=\"font:&quot;Big Sans&quot;;url:url(A.png) x\">t</p>", nullptr, 0},
    ParseCase{"<p style='A:&quot;B C&quot; D' title=X>t</p><i style=A\"B>u</i>", "<p style=\"a:&quot;B C&quot; d\" title=\"X\">t</p><i style=\"a&quot;B\">u</i>", nullptr, 0},
    // A paragraph ends where the next paragraph or block begins, and keeps its content when its
    // end tag is left out; the end tag met later is consumed.
    ParseCase{"<p>one<p>two</p>", "<p>one</p><p>two</p>", nullptr, 0},
    ParseCase{"<body><p>One<p>Two</body>", "<body><p>One</p><p>Two</p></body>", nullptr, 0},
    ParseCase{"<p>a<ul><li>b</li></ul>c</p>", "<p>a</p><ul><li>b</li></ul>c", nullptr, 0},
    ParseCase{"<td><p>a<div>b</div></p>c</td>", "<td><p>a</p><div>b</div>c</td>", nullptr, 0},
    ParseCase{"<p>a<div>b</div><p><b>c</p>d", "<p>a</p><div>b</div><p><b />c</p>d", nullptr, 0},
    ParseCase{"<P>a<TABLE><tr><td><p>b<p>c</td></tr></TABLE>", "<p>a</p><table><tr><td><p>b</p><p>c</p></td></tr></table>", nullptr, 0},
    ParseCase{"<p>a<object><p>b</object>c", "<p>a<object /></p><p>bc</p>", nullptr, 0},
    ParseCase{"<p><tr><td><li></tr>", "<p><tr /><td /></p><li />", nullptr, 0},
    ParseCase{"<p>a<span>b</p>c</span>", "<p>a<span />b</p>c", nullptr, 0},
    ParseCase{"<p><object><div>x</div>y</object>z</p>", "<p><object /></p><div>x</div>yz", nullptr, 0},
    ParseCase{"<ul><li>a<li>b</ul>", "<ul><li />a<li />b</ul>", nullptr, 0},
    ParseCase{"<b>x</i>y</b>", "<b />xy", nullptr, 0},
    ParseCase{"<p>one<table><tr><td>t</td></tr></table>two</p>", "<p>one</p><table><tr><td>t</td></tr></table>two", nullptr, 0},
    ParseCase{"<p><b>one</b><table></table></p>", "<p><b>one</b></p><table></table>", nullptr, 0},
    ParseCase{"<p><span>a<hr>b</span></p>", "<p><span />a</p><hr />b", nullptr, 0},
    ParseCase{"<p><span>a<hr>b<table></table>c</span>d</p>", "<p><span />a</p><hr />b<table></table>cd", nullptr, 0},
    ParseCase{"<p><hr><hr></p>", "<hr /><hr />", nullptr, 0},
    ParseCase{"<p>a<p>b</p>c</p>", "<p>a</p><p>b</p>c", nullptr, 0},
    // Headings still hold blocks when parsed: the repair splits them around each.
    ParseCase{"<h2><b>one</b><table></table></h2>", "<h2><b>one</b></h2><table></table>", nullptr, 0},
    ParseCase{"<h2><span>a<hr />b</span></h2>", "<h2><span>a</span></h2><hr /><h2><span>b</span></h2>", nullptr, 0},
    ParseCase{"<h2><span>a<hr />b<table></table>c</span>d</h2>", "<h2><span>a</span></h2><hr /><h2><span>b</span></h2><table></table><h2><span>c</span>d</h2>", nullptr, 0},
    ParseCase{"<h1 class=x>a<p>b<hr>c</p></h1>", "<h1 class=\"x\">a</h1><p>b</p><hr /><h1 class=\"x\">c</h1>", nullptr, 0},
    // A list goes out of a heading whole: its items and their paragraphs stay together.
    ParseCase{"<h2>x<ul><li>a<p>b</p></li><li>c</li></ul></h2>", "<h2>x</h2><ul><li>a<p>b</p></li><li>c</li></ul>", nullptr, 0},
    // An element is copied where it starts; after a block, only where content lands in it.
    ParseCase{"<h1><span><p>x</p><span><p>y</p></span></span>z</h1>", "<h1><span></span></h1><p>x</p><p>y</p><h1>z</h1>", nullptr, 0},
    ParseCase{"<h1><i><p>x</p>y<br /></i></h1>", "<h1><i></i></h1><p>x</p><h1><i>y<br /></i></h1>", nullptr, 0},
    ParseCase{"<p></p><p/><h2></h2><div><p></p></div><p> </p>", "<div></div><p> </p>", nullptr, 0},
    ParseCase{"<div><p>a</div>b</p>", "<div><p>a</p></div>b", nullptr, 0},
    ParseCase{"<p>x</x>", "<p>x</p>", nullptr, 0},
    ParseCase{"<table><tr><td>a<td>b</table>", "<table><tr /><td />a<td />b</table>", nullptr, 0},
    ParseCase{"<!DOCTYPE html><p>x</p>", "<!doctype html=\"html\" /><p>x</p>", nullptr, 0},
    ParseCase{"<!DOCTYPE X>\r\n<HTML><Body>a</BODY></html>", "<!DOCTYPE X>\r\n<html><body>a</body></html>", nullptr, 0},
    ParseCase{"<!-- [if IE]><html class=ie><![endif] --><html>a</html>", "<!-- [if IE]><html class=ie><![endif] --><html>a</html>", nullptr, 0},
    // Only a head of declarations and comments is kept unparsed: here the html is inside a script.
    ParseCase{"<p>a</p><script>w('<html>');</script>b", "<p>a</p><script>w('<html>');</script>b", nullptr, 0},
    ParseCase{"<?xml version=\"1.0\"?><r/>", "<?xml version=\"1.0\" ?=\"?\" /><r />", nullptr, 0},
    ParseCase{"<!-- a > <b> --><![CDATA[x<y]]><!-->", "<!-- a > <b> --><![CDATA[x<y]]><!-->", nullptr, 0},
    ParseCase{"a</b>c", "ac", nullptr, 0},
    // A '<' that cannot begin a tag is text, as in a browser; so is an end tag's trailing blank.
    ParseCase{"a < b", "a < b", nullptr, 0},
    ParseCase{"a<", "a<", nullptr, 0},
    ParseCase{"<p>1 <> 2 <% x %> <'q'> <3</p>", "<p>1 <> 2 <% x %> <'q'> <3</p>", nullptr, 0},
    ParseCase{"<TITLE>t</TITLE\n><p>x</p\t>", "<title>t</title><p>x</p>", nullptr, 0},
    // Texts that meet where a dropped tag stood must not make a tag of their own.
    ParseCase{"x<</zz>y<</p>!z", "x&lt;y&lt;!z", nullptr, 0},
    ParseCase{"a\r\n</ b>", nullptr, "Invalid or missing tag name.", 2},
    ParseCase{"x\r\n<!-- y\r\n", nullptr, "Can't find end of comment", 3},
    ParseCase{"<![CDATA[ y", nullptr, "Can't find end of cdata", 1},
    ParseCase{"\r\n\r\n<p>x</p >", "\r\n\r\n<p>x</p>", nullptr, 0},
    ParseCase{"\r\n\r\n<p>x</p y>", nullptr, "Invalid end tag (missing '>').", 3},
    ParseCase{"\n\n<p>x</p y>", nullptr, "Invalid end tag (missing '>').", 1},
    ParseCase{"<a.b>x</a.b>", nullptr, "Invalid end tag (missing '>').", 1},
    ParseCase{"<p>x</.p>", nullptr, "Invalid end tag (invalid name).", 1},
    ParseCase{"<b>x</i", nullptr, "Invalid end tag (missing '>').", 1},
    ParseCase{"<b></b>x</i\r\n", nullptr, "Missing >.", 2},
    ParseCase{"<a x.y=1>", nullptr, "Invalid or missing attribute name. [a]", 1},
    ParseCase{"<a href=x", nullptr, "End of data. No matching tag.", 1},
    ParseCase{"<a href=\"x", nullptr, "End of data. No matching tag.", 1},
    // Script and style hold raw text up to their own end tag, written back byte for byte.
    ParseCase{"<script>if (a<b) x=1;</script><p>text</p>", "<script>if (a<b) x=1;</script><p>text</p>", nullptr, 0},
    ParseCase{"<script>var s = \"<a href='x.html'>y</a>\";</script>", "<script>var s = \"<a href='x.html'>y</a>\";</script>", nullptr, 0},
    ParseCase{"<script></d></script>", "<script></d></script>", nullptr, 0},
    ParseCase{"<SCRIPT type=text/javascript>a</scripts>b</Script\n>c", "<script type=\"text/javascript\">a</scripts>b</script>c", nullptr, 0},
    ParseCase{"<script><!-- document.write(\"<script>x</script>\") --></script>d",
              "<script><!-- document.write(\"<script>x</script>\") --></script>d", nullptr, 0},
    ParseCase{"<script><!--></script>d", "<script><!--></script>d", nullptr, 0},
    ParseCase{"<script><!--<script></script><script>-->", "<script><!--<script></script><script>--></script>", nullptr, 0},
    ParseCase{"<script><!--<script>x", "<script><!--</script><script>x</script>", nullptr, 0},
    ParseCase{"<style>p > a { x: '</b>' }</style><p>s</p>", "<style>p > a { x: '</b>' }</style><p>s</p>", nullptr, 0},
    ParseCase{"<style><!-- <style></style>x", "<style><!-- <style></style>x", nullptr, 0},
    ParseCase{"<p>a<script>b", "<p>a<script>b</script></p>", nullptr, 0},
    ParseCase{"<script src=x />y</script>", "<script src=\"x\" />y", nullptr, 0}));

// The earlier successful parse must not survive. Validate("") returns false and also leaves the
// root with no children.
TEST(XValidator, EmptyTextIsNoParse)
{
    CXValidator v;
    v.Validate("<p>a</p>");
    EXPECT_FALSE(v.Validate(""));
    EXPECT_EQ(v.GetRoot().GetChildCount(), 0);
}

// The second Validate replaces the first tree rather than adding to it. GetHTML appends, so the
// "x" already in out stays in front.
TEST(XValidator, SecondParseReplacesTheFirstAndGetHtmlAppends)
{
    CXValidator v;
    v.Validate("<a>1</a>");
    v.Validate("<b>2</b>");
    CString out = "x";
    v.GetHTML(out);
    EXPECT_EQ(out.str(), "x<b>2</b>");
}

// Validate throws at "b.c", yet the tree built up to that point stays readable. Compare the table
// rows, where a repaired unclosed element is written as "<div ... />". Here the unrepaired div is
// written with an explicit end tag, and the partly read attribute b appears as b="b".
TEST(XValidator, ErrorKeepsWhatWasReadWithoutRepairs)
{
    CXValidator v;
    EXPECT_THROW(v.Validate("<p></p><div a=1 b.c>"), CXError);
    CString out;
    v.GetHTML(out);
    // The empty paragraph survives: no repair ran. The div holds the attribute read so far.
    EXPECT_EQ(out.str(), "<p></p><div a=\"1\" b=\"b\"></div>");
}

// The span is never closed inside the div. When the div's end tag arrives, the span is left empty
// and self-closing, and its text, br and text become the div's next siblings, giving four children
// in all.
TEST(XValidator, UnclosedElementsGiveTheirContentBackAsSiblings)
{
    CXValidator v;
    v.Validate("<div><span>a<br>b</div>");
    const CXTag* div = v.GetRoot().GetChild(0)->AsTag();
    ASSERT_EQ(div->GetChildCount(), 4);
    EXPECT_TRUE(div->GetChild(0)->AsTag()->IsSelfClosing());
    EXPECT_EQ(div->GetChild(0)->AsTag()->GetName().str(), "span");
    EXPECT_EQ(static_cast<CXText*>(div->GetChild(1))->GetText().str(), "a");
    EXPECT_EQ(div->GetChild(2)->AsTag()->GetName().str(), "br");
    EXPECT_EQ(static_cast<CXText*>(div->GetChild(3))->GetText().str(), "b");
}

// Three inputs of 100000 repetitions each share one time limit measured from start. The deep
// validator is destroyed after the final check, so freeing it is not inside the timed span.
TEST(XValidator, ManyUnclosedElementsParseFastAndFlat)
{
    // A long paragraph of unclosed line breaks nests them all while it is open.
    std::string text = "<p>";
    for (int i = 0; i < 100000; ++i)
        text += "x<br>";
    text += "</p>";
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<div>";
    nested += "y";
    for (int i = 0; i < 100000; ++i)
        nested += "</div>";
    auto start = std::chrono::steady_clock::now();
    CXValidator v;
    ASSERT_TRUE(v.Validate(CString(text)));
    // Each "x" and each repaired br end up as siblings directly under the p: 2 × 100000 = 200000
    // children.
    EXPECT_EQ(v.GetRoot().GetChild(0)->AsTag()->GetChildCount(), 200000);
    CString out;
    v.GetHTML(out);
    // 3 characters for "<p>", 7 for each "x<br />" and 4 for "</p>" give 700007.
    EXPECT_EQ(out.GetLength(), static_cast<int>(3 + 100000 * 7 + 4));
    std::string rules = "<p>";
    for (int i = 0; i < 100000; ++i)
        rules += "x<hr>";
    rules += "</p>";
    CXValidator split;  // a paragraph split around each of its rules
    ASSERT_TRUE(split.Validate(CString(rules)));
    // Each "x<hr>" yields one paragraph holding x and one hr beside it at the root: 2 × 100000.
    // The empty paragraph left before the final "</p>" is dropped, as in the row
    // "<p><hr><hr></p>".
    EXPECT_EQ(split.GetRoot().GetChildCount(), 200000);
    CXValidator deep;  // properly nested: the tree is deep, and writing and freeing it must cope
    ASSERT_TRUE(deep.Validate(CString(nested)));
    CString deepOut;
    deep.GetHTML(deepOut);
    // The properly nested divs need no repair, so the output must equal the input byte for byte.
    EXPECT_EQ(deepOut.str(), nested);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kLinearBudget);
}

}  // namespace
