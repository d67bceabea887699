// Borders of boxes and table cells built from the border keys, with and without the dashed
// preview of the editing views.
#include <gtest/gtest.h>

#include <string>

#include "projectdb/CCDBStyleSize.h"
#include "render/REInsertTable.h"
#include "tests/render/structure/PassProject.h"

namespace {

// One run of a border pass: the markup to parse, the value passed as the pass's dashed preview
// flag, and the exact text the written tree must equal.
struct Case {
    bool dashed;
    std::string html;
    std::string expected;
};

// Each side key holds a colour reference, a width and a style. The pass replaces the box's old
// border declarations with one declaration per usable side and keeps the other declarations, such
// as color:red. P{2} resolves to #AABBCC and C{1} to the document's red through PassProject.
// Two-word keys are skipped. With src_border_default the real border is dropped, but the preview
// draws 1px dashed in the side's colour. Only div elements are converted, and a CompMenu
// placeholder keeps its own style.
TEST(ApplyDivBorders, BuildsSideBordersFromKeys)
{
    // Supplies the palette and the document that the colour references in the keys resolve
    // against.
    PassProject p;
    const Case cases[] = {
        {false,
         "<div name=\"src_border_top:F{#000000} 2px solid;src_border_left:P{2} 1px dotted;\" style=\"border:1px;color:red;\">x</div>",
         "<div name=\"src_border_top:F{#000000} 2px solid;src_border_left:P{2} 1px dotted;\" "
         "style=\"border-left:1px dotted #AABBCC;border-top:2px solid #000000;color:red;\">x</div>"},
        // the default border is no border, and dashed in the preview
        {false, "<div name=\"src_border_default:true;src_border_top:C{1} 2px solid;\" style=\"border:1px;\">x</div>",
         "<div name=\"src_border_default:true;src_border_top:C{1} 2px solid;\" style=\"\">x</div>"},
        {true, "<div name=\"src_border_default:true;src_border_top:C{1} 2px solid;\" style=\"border:1px;\">x</div>",
         "<div name=\"src_border_default:true;src_border_top:C{1} 2px solid;\" style=\"border-top:1px dashed #FF0000;\">x</div>"},
        // two words: the side is skipped; "none" stays in the output and is dashed in the preview
        {false, "<div name=\"src_border_top:F{#000000} 2px;src_border_bottom:F{#000000} 3px none;\">x</div>",
         "<div name=\"src_border_top:F{#000000} 2px;src_border_bottom:F{#000000} 3px none;\" "
         "style=\"border-bottom:3px none #000000;\">x</div>"},
        {true, "<div name=\"src_border_bottom:F{#000000} 3px none;src_border_right:F{} 0px solid;\">x</div>",
         "<div name=\"src_border_bottom:F{#000000} 3px none;src_border_right:F{} 0px solid;\" "
         "style=\"border-right:1px dashed ;border-bottom:1px dashed #000000;\">x</div>"},
        // component placeholders keep their borders; their children are still converted
        {false,
         "<div id=\"CompMenu1\" name=\"src_border_top:F{#000000} 2px solid;\" style=\"border:1px;\"><div "
         "name=\"src_border_top:F{#000000} 2px solid;\">y</div></div>",
         "<div id=\"CompMenu1\" name=\"src_border_top:F{#000000} 2px solid;\" style=\"border:1px;\"><div "
         "name=\"src_border_top:F{#000000} 2px solid;\" style=\"border-top:2px solid #000000;\">y</div></div>"},
        {false, "<div style=\"border:1px;\">x</div><p name=\"src_border_top:F{#000000} 2px solid;\">p</p>",
         "<div style=\"border:1px;\">x</div><p name=\"src_border_top:F{#000000} 2px solid;\">p</p>"},
        // an escaped quote or semicolon in a key cannot leave the declaration or the attribute
        {false, "<div name=\"src_border_top:F{#000000} 2px%3B%22%3E solid;\">x</div>",
         "<div name=\"src_border_top:F{#000000} 2px%3B%22%3E solid;\" style=\"border-top:2px\\3B \\22 \\3E  solid #000000;\">x</div>"},
    };
    // Every case parses into a fresh validator inside Run, so no output carries over from the case
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        // The inner expectation also requires the pass to report success for every case, including
        // those that change nothing.
        EXPECT_EQ(PassProject::Run(c.html.c_str(),
                                   [&](CREValidator& v) { EXPECT_TRUE(v.ApplyDivBorders(p.project, p.document, c.dashed)); }),
                  c.expected);
    }
}

// Builds a 2x2 table with cells a, b, c, d. `attributes` and `cellStyle` are pasted right after
// "<table" and "<td", so each needs its own leading space. For example, Table(" id=\"t\"") gives
// <table id="t"><tr><td>a</td><td>b</td></tr>...
std::string Table(const char* attributes, const char* cellStyle = "")
{
    std::string td = std::string("<td") + cellStyle + ">";
    return std::string("<table") + attributes + "><tr>" + td + "a</td>" + td + "b</td></tr><tr>" + td + "c</td>" + td +
           "d</td></tr></table>";
}

// With cellspacing 0, each shared edge is drawn once. Cell a gets the full border, cell b gets no
// left edge, cell c gets no top edge, and cell d gets only right and bottom. With positive
// spacing, every cell gets the whole border. A zero width removes the old borders, and in the
// preview it draws a 1px dashed frame on the table and the cells instead.
TEST(ApplyTableCellBorders, DrawsCellBordersOnceOrFull)
{
    PassProject p;
    const std::string black = " name=\"src_border:F{#000000} 2px solid;\"";
    const std::string collapsed = Table((" cellspacing=\"0\"" + black).c_str());
    const std::string spaced = Table((" cellspacing=\"3\"" + black).c_str());
    // C{2} is the document's secondary colour, which is site colour 2, so the preview frame comes
    // out #AABBCC. The cells carry an old border and a colour so that the case shows which
    // declaration is stripped and which is kept.
    const std::string zero = Table(" cellspacing=\"2\" name=\"src_border:C{2} 0px solid;\"", " style=\"border:1px;color:red;\"");
    // An empty cellspacing value leaves the table exactly as written, so this input is also its
    // expected output.
    const std::string emptySpacing = Table(" cellspacing=\"\" name=\"src_border:F{#000000} 2px solid;\"", " style=\"border:1px;\"");
    const char* full = "border:2px solid #000000;";
    const Case cases[] = {
        {false, collapsed,
         "<table cellspacing=\"0\" name=\"src_border:F{#000000} 2px solid;\"><tr>"
         "<td style=\"border:2px solid #000000;\">a</td>"
         "<td style=\"border-top:2px solid #000000;border-right:2px solid #000000;border-bottom:2px solid #000000;\">b</td></tr><tr>"
         "<td style=\"border-left:2px solid #000000;border-right:2px solid #000000;border-bottom:2px solid #000000;\">c</td>"
         "<td style=\"border-right:2px solid #000000;border-bottom:2px solid #000000;\">d</td></tr></table>"},
        // with spacing every cell has its full border, and a positive width gives the table no frame
        {true, spaced,
         std::string("<table cellspacing=\"3\" name=\"src_border:F{#000000} 2px solid;\"><tr><td style=\"") + full +
             "\">a</td><td style=\"" + full + "\">b</td></tr><tr><td style=\"" + full + "\">c</td><td style=\"" + full +
             "\">d</td></tr></table>"},
        {true, zero,
         "<table cellspacing=\"2\" name=\"src_border:C{2} 0px solid;\" style=\"border:1px dashed #AABBCC;\"><tr>"
         "<td style=\"border:1px dashed #AABBCC;color:red;\">a</td><td style=\"border:1px dashed #AABBCC;color:red;\">b</td></tr><tr>"
         "<td style=\"border:1px dashed #AABBCC;color:red;\">c</td><td style=\"border:1px dashed #AABBCC;color:red;\">d</td>"
         "</tr></table>"},
        {false, zero,
         "<table cellspacing=\"2\" name=\"src_border:C{2} 0px solid;\"><tr><td style=\"color:red;\">a</td>"
         "<td style=\"color:red;\">b</td></tr><tr><td style=\"color:red;\">c</td><td style=\"color:red;\">d</td></tr></table>"},
        {false, emptySpacing, emptySpacing}, 
        // a table without the key, and a key that is not three words, leave the cells alone
        {false, Table("", " style=\"border:1px;\""), Table("", " style=\"border:1px;\"")}, 
        {false, Table(" name=\"src_border:F{#000000} 2px;\"", " style=\"border:1px;\""),
         Table(" name=\"src_border:F{#000000} 2px;\"", " style=\"border:1px;\"")}, 
    };
    // Same driver as the div test, but it calls the table pass with each case's preview flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(PassProject::Run(c.html.c_str(),
                                   [&](CREValidator& v) { EXPECT_TRUE(v.ApplyTableCellBorders(p.project, p.document, c.dashed)); }),
                  c.expected);
    }
}

// The inner table counts its rows and columns separately from the outer one. Once the inner table
// closes, the outer counters resume for its remaining cells. A td outside any table gets nothing.
TEST(ApplyTableCellBorders, NestedTablesKeepTheirOwnCounters)
{
    PassProject p;
    const char* html =
        "<table cellspacing=\"0\" name=\"src_border:F{#000000} 1px solid;\"><tr><td>a</td><td>"
        "<table name=\"src_border:F{#FFFFFF} 1px solid;\"><tr><th>h</th><td>i</td></tr></table></td></tr>"
        "<tr><td>c</td><td>d</td></tr></table><td>outside</td>";
    // Only the written tree is checked here, not the pass's return value.
    std::string out = PassProject::Run(html, [&](CREValidator& v) { v.ApplyTableCellBorders(p.project, p.document, false); });
    // inner: the th is not counted, so its td is row 1, column 1
    EXPECT_NE(out.find("<th>h</th><td style=\"border:1px solid #FFFFFF;\">i</td>"), std::string::npos) << out;
    // outer row 2 after the inner table: first column and last cell
    EXPECT_NE(out.find("<td style=\"border-left:1px solid #000000;border-right:1px solid #000000;border-bottom:1px solid "
                       "#000000;\">c</td><td style=\"border-right:1px solid #000000;border-bottom:1px solid #000000;\">d</td>"),
              std::string::npos)
        << out;
    // The stray cell after the closing table tag must come out with no style attribute.
    EXPECT_NE(out.find("<td>outside</td>"), std::string::npos) << out;
}

// The table comes from the editor's Insert > Table builder with 2x2 cells, border 2 and
// cellspacing 0. The name-key pass runs first and resolves the plain "border:" declaration from
// the name into the table's style. The cell pass then reads src_border from the same name.
TEST(ApplyTableCellBorders, ReadsTheKeysOfAnInsertedTable)
{
    PassProject p;
    CString html;
    BuildInsertTableHtml(html, 2, 2, CCDBStyleSize(), CCDBStyleSize(), 2, 1, 0, "", "#000000", "t1");
    std::string out = PassProject::Run(html.c_str(), [&](CREValidator& v) {
        v.ApplyNameKeyStyles(p.project, p.document);
        v.ApplyTableCellBorders(p.project, p.document, false);
    });
    // The editor key src_border is not copied into the style; only the plain border declaration
    // is, with F{#000000} resolved to #000000.
    EXPECT_NE(out.find("style=\"border:#000000 0px solid;\" name=\"src_border:F{#000000} 2px solid;border:F{#000000} 0px solid;\""),
              std::string::npos)
        << out;
    // The bottom-right cell of a collapsed 2x2 grid draws only its right and bottom edges.
    EXPECT_NE(out.find("<td valign=\"top\" style=\"border-right:2px solid #000000;border-bottom:2px solid #000000;\">&nbsp;</td>\r\n</tr>"),
              std::string::npos)
        << out;
}

}  // namespace
