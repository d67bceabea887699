// Pasted markup through the whole conversion: parse, convert, write.
#include <gtest/gtest.h>

#include "projectdb/NameUtilities.h"
#include "render/markup/XValidator.h"
#include "tests/render/paste/PasteFixture.h"

namespace {

// Pasted markup and the exact markup that Convert must write for it.
struct Case {
    const char* html;
    const char* expected;
};

class NormalizeImport : public ::testing::TestWithParam<Case> {};

// Convert runs parse, conversion and write without the display passes, and returns "error: " plus
// the message if parsing throws.
TEST_P(NormalizeImport, WritesEditorMarkup)
{
    PasteProject p;
    // From the cases: headings become p with a heading class. b, strike, u and i become strong,
    // del, ins and em. dl becomes ul. List type letters become list-style-type, but an existing
    // style wins. Spans with only a class unwrap. font size 3 gives 12pt, size +2 gives 10pt, and
    // size 9 unwraps.
    EXPECT_EQ(p.Convert(GetParam().html), GetParam().expected) << GetParam().html;
}

// Element rules without files: headings, inline renames, lists, fonts, rules, links, divisions.
INSTANTIATE_TEST_SUITE_P(
    TextRules, NormalizeImport,
    ::testing::Values(
        Case{"<h2 id=x>Title</h2>", "<p class=\"h2\">Title</p>"},
        Case{"<p style=\"text-align:center\" class=\"nothing\">x</p>", "<p align=\"center\">x</p>"},
        Case{"<p class=INTRO align=right>x</p>", "<p align=\"right\" class=\"INTRO\">x</p>"},
        Case{"<b class=c>1</b><strike>2</strike><u>3</u><i>4</i>",
             "<strong>1</strong><del>2</del><ins>3</ins><em>4</em>"},
        Case{"<dl><dt>a</dt><dd>b</dd></dl>", "<ul><li>a</li><li>b</li></ul>"},
        Case{"<ul type=A><li class=intro>a</li></ul>",
             "<ul style=\"list-style-type:upper-alpha\"><li class=\"intro\">a</li></ul>"},
        Case{"<ol type=\" a \"><li>a</li></ol>", "<ol style=\"list-style-type:lower-alpha\"><li>a</li></ol>"},
        Case{"<ul style=\"list-style-type:square\" type=disc><li>a</li></ul>",
             "<ul style=\"list-style-type:square\"><li>a</li></ul>"},
        Case{"<ul><li>a</li></ul>", "<ul><li>a</li></ul>"},
        Case{"<span style=\"color:red\">x</span>", "<font style=\"color:#FF0000;\">x</font>"},
        Case{"<span class=intro>x</span>y", "xy"},
        Case{"<span name=\"other:1;\" style=\"color:red\">x</span>", "<font name=\"other:1;\" style=\"color:#FF0000;\">x</font>"},
        Case{"<font size=3 face=Arial>x</font>", "<font style=\"font-size:12pt;font-family:Arial;\">x</font>"},
        Case{"<font size=+2>x</font><font size=9>y</font>", "<font style=\"font-size:10pt;\">x</font>y"},
        Case{"<span style=\"background:#ffffcc url(x.gif)\">x</span>",
             "<font style=\"background-color:#ffffcc;\">x</font>"},
        Case{"<a href=\"http://example.com/\"><font color=red>x</font></a>",
             "<a name=\"src_action_anchor:;src_action_ext:http%3A%2F%2Fexample%2Ecom%2F;src_action_type:ext;\">x</a>"},
        Case{"<span name=\"src_fieldcode:{Project Name};\" atomicselection=true class=k>{Project Name}</span>",
             "<span name=\"src_fieldcode:{Project Name};\" atomicselection=\"true\" class=\"k\">{Project Name}</span>"},
        Case{"<hr width=50% height=2>",
             "<hr style=\"height:2;width:50%;\" name=\"border:F{#000000} 0px solid;background-color:F{#000000};\" />"},
        Case{"<a name=top>x</a><a href=page.html>y</a><a href=\"file:///c:/x/other.html\">z</a>", "xyz"},
        Case{"<a href=\"file:///c:/site/about.html#x\">z</a>", "z"},
        Case{"<a href=\"HTTP://example.com/p?q=1#part\" target=_blank>x</a>",
             "<a name=\"src_action_anchor:part;src_action_ext:HTTP%3A%2F%2Fexample%2Ecom%2Fp%3Fq%3D1;src_action_type:ext;\">x</a>"},
        Case{"<object classid=\"clsid:0\"><p>gone</p></object>after", "after"},
        Case{"<form><center><b>kept</b></center></form>", "<strong>kept</strong>"},
        Case{"<div id=comp2 name=x><p>gone</p></div><div id=comp name=x>kept</div>", "<p name=\"x\">kept</p>"},
        Case{"<code class=x>y</code>", "<code>y</code>"},
        Case{"<table><tr class=x><th>h</th></tr></table>",
             "<table name=\"background-color:F{};src_border:P{4} 0px solid;\" style=\"\" cellpadding=\"0\" cellspacing=\"0\"><tr>h</tr></table>"}));

// Bookmarks, links to project pages and the editor's own links.
TEST(NormalizeImportEditorMarkup, KeepsTheEditorsOwnElements)
{
    // The id goes into the link key in the same escaped form that EscapeName produces.
    PasteProject p;
    CString id = p.about->GetId();
    // The address differs from "about.html" only in letter case and folder, yet it is tied to the
    // project document as a fixed link, with href and class kept.
    EXPECT_EQ(p.Convert("<a href=\"file:///C:/site/About.html\" class=k>z</a>"),
              "<a href=\"file:///C:/site/About.html\" class=\"k\" name=\"src_action_contentid:" + EscapeName(id).str() +
                  ";src_action_type:fixed;\">z</a>");
    // A link already carrying the editor's keys keeps its attributes; only the quoting changes.
    EXPECT_EQ(p.Convert("<a name=\"src_action_type:ext;src_action_ext:x;\" class=k>z</a>"),
              "<a name=\"src_action_type:ext;src_action_ext:x;\" class=\"k\">z</a>");
    // A code element with a name becomes a non-editable bookmark marker that shows its name
    // between guillemets; the class becomes "normal".
    EXPECT_EQ(p.Convert("<code name=top class=x>old</code>"),
              "<code name=\"top\" style=\"font-size:10px;color:#ff0000;background-color:#ffffff;text-transform:uppercase;\" "
              "atomicselection=\"true\" contenteditable=\"false\" class=\"normal\">&laquo;top&raquo;</code>");
}

// Nothing pasted may run: script elements, handlers and script addresses go, also on elements
// that the editor otherwise keeps as they are; a faked editor key gets no special treatment.
TEST(NormalizeImportScripting, KeepsNothingThatRuns)
{
    PasteProject p;
    // The script element and its content vanish. A link whose address is a script keeps only its
    // text.
    EXPECT_EQ(p.Convert("<SCRIPT>x</SCRIPT><a href=\"javascript:x\" onclick=\"y\">a</a>"), "a");
    // Spaces and a tab inside the scheme do not hide it: href and the handler go, and the editor's
    // name key stays.
    EXPECT_EQ(p.Convert("<a name=\"src_action_type:ext;\" href=\" java\tscript:alert(1)\" onmouseover=y>a</a>"),
              "<a name=\"src_action_type:ext;\">a</a>");
    // The editor's field span is kept but loses its handler.
    EXPECT_EQ(p.Convert("<span name=\"src_fieldcode:x;\" onclick=y>f</span>"), "<span name=\"src_fieldcode:x;\">f</span>");
    // A browser decodes references before it reads the scheme.
    EXPECT_EQ(p.Convert("<a name=\"src_action_type:ext;\" href=\"java&#115;cript&colon;x\">a</a>"),
              "<a name=\"src_action_type:ext;\">a</a>");
    // Not the editor's key form: treated as any foreign link or span.
    EXPECT_EQ(p.Convert("<a name=\"src_action_type:ext\" href=\"vbscript:x\">a</a>"), "a");
    // A '<' inside the key keeps it from counting as the editor's field form, so the whole span is
    // reduced to its text.
    EXPECT_EQ(p.Convert("<span name=\"src_fieldcode:<b>;\" onclick=y>f</span>"), "f");
    // An object with no movie parameter goes with everything inside it, including the script.
    EXPECT_EQ(p.Convert("<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\"><script>x</script></object>"), "");
    // A bookmark name is text, never markup.
    EXPECT_EQ(p.Convert("<code name='&lt;b&gt;<img src=x onerror=y>'>c</code>"),
              "<code name=\"&lt;b&gt;<img src=x onerror=y>\" style=\"font-size:10px;color:#ff0000;background-color:#ffffff;"
              "text-transform:uppercase;\" atomicselection=\"true\" contenteditable=\"false\" class=\"normal\">"
              "&laquo;&lt;b&gt;&lt;img src=x onerror=y&gt;&raquo;</code>");
}

// On a parse error the call returns false, clears the output even though it held text, and sets
// the fixed message.
TEST(NormalizeImportErrors, ParseErrorKeepsNothingAndSaysSo)
{
    PasteProject p;
    CString out = "stale", error;
    EXPECT_FALSE(ConvertPastedHtml("<p>before</p><p <", p.project, p.about, CString(), out, error));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(error, "The pasted data contained errors which may have affected the presentation of it in Tarnwick.");
}

TEST(NormalizeImportHelpers, ColorNamesAndParameters)
{
    CREValidator v;
    // Names match without regard to case. Names the table does not know, such as "orange", pass
    // through unchanged, and so do hex values; an empty name stays empty.
    const std::pair<const char*, const char*> colors[] = {
        {"DarkRed", "#FF0000"}, {"navyblue", "#0000FF"}, {"LightGrey", "#808080"}, {"#12ab34", "#12ab34"},
        {"orange", "orange"},   {"", ""},                {"WHITE", "#FFFFFF"},
    };
    for (const auto& [in, out] : colors)
        EXPECT_EQ(v.ColorNameToHex(in), out) << in;

    // Text and a non-matching param come first. Two movie params differ in letter case, so the
    // first one in document order must win.
    ASSERT_TRUE(v.Validate("<object>text<param name=other value=1><param name=MOVIE value=a.swf><param name=movie value=b.swf></object>"));
    CXTag* object = v.GetRoot().GetChild(0)->AsTag();
    EXPECT_EQ(v.GetParamValue(object, "movie"), "a.swf");
    // A missing parameter gives an empty string, not an error.
    EXPECT_EQ(v.GetParamValue(object, "missing"), "");
}

// 100000 nested pairs: each span without attributes is unwrapped and each b becomes strong, so
// only the innermost strong is checked.
TEST(NormalizeImportDepth, DeepTreesDoNotExhaustTheStack)
{
    PasteProject p;
    std::string html;
    for (int i = 0; i < 100000; ++i)
        html += "<span><b>";
    html += "x";
    for (int i = 0; i < 100000; ++i)
        html += "</b></span>";
    std::string out = p.Convert(html);
    EXPECT_EQ(out.find("<span"), std::string::npos);
    EXPECT_NE(out.find("<strong>x</strong>"), std::string::npos);
}

}  // namespace
