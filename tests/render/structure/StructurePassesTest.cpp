// The passes that reshape the parsed markup: list items, top-level inline runs, bookmarks,
// overflow boxes, layout alignment and font elements.
#include <gtest/gtest.h>

#include <functional>

#include "tests/render/structure/PassProject.h"

namespace {

// Content before the first li becomes an item of its own. Content after an item moves into that
// item, and a nested stray list is repaired too. Whitespace made only of line feeds and carriage
// returns is left in place, while spaces form an item.
TEST(RepairListItems, MovesStrayContentIntoItems)
{
    ExpectCases(
        {
            // before the first item: an item of its own; after an item: into that item
            {"<ul>text<li>A</li>\r\n<b>bold</b><li>B</li></ul>", "<ul><li>text</li><li>A<b>bold</b></li>\r\n<li>B</li></ul>"},
            // only line feeds and carriage returns count as empty
            {"<ul>   </ul>", "<ul><li>   </li></ul>"},
            // stray content after the new item joins it
            {"<ol>a<i>b</i><li>c</li></ol>", "<ol><li>a<i>b</i></li><li>c</li></ol>"},
            // a moved list is repaired as well
            {"<ol><li>a</li><ul>x</ul></ol>", "<ol><li>a<ul><li>x</li></ul></li></ol>"},
            {"<div><ul>\r\n<li>a</li>\n</ul></div>", "<div><ul>\r\n<li>a</li>\n</ul></div>"},
        },
        [](CREValidator& v) { EXPECT_TRUE(v.RepairListItems()); });
}

// A thousand siblings must all join the first item. Only the start and end of the output are
// compared to keep the check short.
TEST(RepairListItems, HandlesAThousandStrayChildren)
{
    std::string html = "<ul><li>first</li>";
    for (int i = 0; i < 1000; ++i)
        html += "<b>x</b>";
    html += "</ul>";
    std::string out = PassProject::Run(html.c_str(), [](CREValidator& v) { v.RepairListItems(); });
    // The 21 characters are "<ul><li>first" followed by the first moved "<b>x</b>".
    EXPECT_EQ(out.substr(0, 21), "<ul><li>first<b>x</b>");
    // The last 18 characters are the final "<b>x</b>" followed by the item and list end tags.
    EXPECT_EQ(out.substr(out.size() - 18), "<b>x</b></li></ul>");
}

// Consecutive top-level nodes that are not blocks are wrapped in a p, together with any leading
// line breaks. A run made only of line breaks after a block stays unwrapped, while a run of spaces
// is wrapped. Content inside tables and divs is not touched.
TEST(WrapInlineRuns, WrapsTopLevelRunsInParagraphs)
{
    ExpectCases(
        {
            {"text<b>B</b><div>D</div>\r\n", "<p>text<b>B</b></p><div>D</div>\r\n"},
            {"   ", "<p>   </p>"},
            {"\r\n<span>s</span><table><tr><td>x<b>y</b></td></tr></table>",
             "<p>\r\n<span>s</span></p><table><tr><td>x<b>y</b></td></tr></table>"},
            {"<div>a</div>\n\r<img src=\"x.gif\" /><br />",
             "<div>a</div><p>\n\r<img src=\"x.gif\" /><br /></p>"},
            {"<div>x<b>y</b></div>\n", "<div>x<b>y</b></div>\n"},
        },
        [](CREValidator& v) { EXPECT_TRUE(v.WrapInlineRuns(&v.GetRoot())); });
    // A null root is rejected with false instead of being walked.
    CREValidator v;
    EXPECT_FALSE(v.WrapInlineRuns(nullptr));
}

// A bookmark code element becomes an empty anchor that keeps only its name. Its text and children
// are dropped, and a code element with no name gives a bare anchor.
TEST(ConvertBookmarks, LeavesEmptyNamedAnchors)
{
    ExpectCases(
        {
            {"<p>x<code class=\"bm\" name=\"top\" id=\"t\">Top <b>here</b></code>y</p>", "<p>x<a name=\"top\"></a>y</p>"},
            {"<div><code>no name</code></div>", "<div><a></a></div>"},
        },
        [](CREValidator& v) { v.ConvertBookmarks(); });
}

// The height is taken out of the box's style, even when written with spaces around it. It is
// rebuilt as a strut: a two-cell table whose second cell is 200px high and 1px wide. The box's old
// children move into the first cell.
TEST(ExpandOverflowBoxes, BuildsAHeightStrut)
{
    const char* strut = "height:200px;width:1px;margin:0;padding:0;border:0 solid none;";
    std::string expanded =
        std::string("<div style=\"color:red;\" name=\"src_overflow_expanded:True;\">") +
        "<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\" style=\"width:100%;margin:0;padding:0;border:0 solid "
        "none;\"><tr><td style=\"vertical-align:top;\"><div>c<b>d</b></div></td><td style=\"" +
        strut + "\"><div style=\"" + strut + "\"></div></td></tr></table></div>";
    ExpectCases(
        {
            {"<div style=\"height: 200px ;color:red;\" name=\"src_overflow_expanded:True;\">c<b>d</b></div>",
             expanded.c_str()},
            // a key without a height, or a height without the key, changes nothing
            {"<div style=\"color:red;\" name=\"src_overflow_expanded:true;\">c</div>",
             "<div style=\"color:red;\" name=\"src_overflow_expanded:true;\">c</div>"},
            {"<div style=\"height:20px;\" name=\"src_overflow_expanded:false;\">c</div>",
             "<div style=\"height:20px;\" name=\"src_overflow_expanded:false;\">c</div>"},
        },
        [](CREValidator& v) { v.ExpandOverflowBoxes(); });
}

// Alignment 2 sets both horizontal margins to auto and 3 sets only the left one. 1 and 4 change
// nothing. An existing margin shorthand is expanded into four values before the auto is applied.
TEST(AlignLayoutBlocks, SetsAutomaticMarginsOnTopLevelBlocks)
{
    struct AlignCase {
        int alignment;
        const char* html;
        const char* expected;
    };
    // For example, "margin:1px 2px" with margin-right:7px expands to 1px 7px 1px, and alignment 3
    // then sets the fourth value to auto.
    const AlignCase cases[] = {
        {2, "<div style=\"margin:5px;\">a</div>", "<div style=\"margin:5px auto 5px auto;\">a</div>"},
        {3, "<div style=\"margin:1px 2px 3px 4px;\">a</div>", "<div style=\"margin:1px 2px 3px auto;\">a</div>"},
        {3, "<div style=\"margin:1px 2px;margin-right:7px;\">a</div>", "<div style=\"margin:1px 7px 1px auto;\">a</div>"},
        {2, "<div>a</div>", "<div style=\"margin-right:auto;margin-left:auto;\">a</div>"},
        {2, "<table style=\"margin-top:3px;color:red;\"><tr><td>x</td></tr></table>",
         "<table style=\"margin-right:auto;margin-top:3px;margin-left:auto;color:red;\"><tr><td>x</td></tr></table>"},
        // more than four words give nothing from "margin"
        {2, "<div style=\"margin:1px 2px 3px 4px 5px;\">a</div>", "<div style=\"margin-right:auto;margin-left:auto;\">a</div>"},
        {3, "<div>a</div>", "<div style=\"margin-left:auto;\">a</div>"},
        // only top-level div and table elements
        {2, "<p>a</p><div><div>b</div></div>",
         "<p>a</p><div style=\"margin-right:auto;margin-left:auto;\"><div>b</div></div>"},
        {1, "<div style=\"margin:5px;\">a</div>", "<div style=\"margin:5px;\">a</div>"},
        {4, "<div>a</div>", "<div>a</div>"},
    };
    // Each case parses its own markup, so the alignment value is the only state shared with the
    // lambda.
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(PassProject::Run(c.html, [&](CREValidator& v) { v.AlignLayoutBlocks(c.alignment); }), c.expected);
    }
}

// Font elements become spans. The face becomes font-family, the colour is dropped, and size stays
// an attribute. An align attribute becomes text-align at the front of the style. Empty face or
// align attributes are removed, and double quotes inside a family name become single quotes.
TEST(ConvertFonts, TurnsFontsIntoSpansAndAlignIntoStyle)
{
    ExpectCases(
        {
            {"<font color=\"red\" face=\"Arial\" size=\"3\">x</font>", "<span size=\"3\" style=\"font-family:Arial;\">x</span>"},
            {"<p align=\"center\" style=\"color:red;\">t</p>", "<p style=\"text-align:center;color:red;\">t</p>"},
            {"<p align=\"\">t</p>", "<p>t</p>"},
            {"<span face=\"\" color=\"blue\">s</span>", "<span>s</span>"},
            // a quoted family name must not break the declaration list
            {"<font face='\"Times New Roman\", serif'>q</font>",
             "<span style=\"font-family:'Times New Roman', serif;\">q</span>"},
            {"<div><font face=\"Verdana\">n</font></div>", "<div><span style=\"font-family:Verdana;\">n</span></div>"},
        },
        [](CREValidator& v) { v.ConvertFonts(); });
}

}  // namespace
