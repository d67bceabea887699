// The two pass sequences by mode, the page renderer's entry points and the paste driver.
#include <gtest/gtest.h>

#include <string>

#include "render/REOutputConversion.h"
#include "tests/render/output/OutputFixture.h"

namespace {

// Body markup with one of each thing the body passes act on: stray text inside a list, a paragraph
// classed h2, a resource picture, a next link, a field code, a bookmark in code, a font face and
// an empty em. The published case shows each conversion: the stray text gets its own li, the
// paragraph becomes an h2, the font becomes a font-family span and the empty em is dropped.
const std::string kBody =
    "<ul>x<li>A</li></ul><p class=h2><img name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;\"> "
    "<a name=\"src_action_type:next;\">n</a><span name=\"src_fieldcode:{Owner}\">{Owner}</span>"
    "<code name=bm>bm</code><font face=Arial>f</font><em></em></p>";

// Layout markup with loose text and bold outside any block, a full-width div holding a link to the
// page itself, and a table whose border is held only in its name key.
const std::string kLayout =
    "text<b>bold</b><div style=\"width:100%\">box<a name=\"src_action_type:self;\">me</a></div>"
    "<table name=\"src_border:F{#000000} 2px solid;\" cellspacing=0><tr><td>c</td></tr></table>";

// One row of the mode table: layout picks kLayout and the layout sequence, editing and layoutView
// go to the sequence unchanged, and what labels a failure.
struct SequenceCase {
    const char* what;
    bool layout;
    bool editing;
    bool layoutView;
    std::string expected;
};

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, RunThePassesOfTheMode)
{
    OutputProject p;
    const SequenceCase& c = GetParam();
    // ConvertTree parses the markup, lets the callback run passes on the validator and returns the
    // resulting markup.
    std::string out = ConvertTree(c.layout ? kLayout : kBody, [&](CREValidator& v) {
        if (c.layout)
            v.RunLayoutSequence(&p.project, p.b, c.editing, c.layoutView, 2);
        else
            v.RunBodySequence(&p.project, p.b, c.editing, c.layoutView);
    });
    EXPECT_EQ(out, c.expected) << c.what;
}

// Editing the body and showing it in the layout view give the same output: the markup is
// normalised and the picture gains its src, while links, field code, bookmark, font and class stay
// as editor keys.
const std::string kEditedBody =
    "<ul><li>x</li><li>A</li></ul><p class=\"h2\"><img name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;\" "
    "src=\"res/images/photo.png\" /> <a name=\"src_action_type:next;\">n</a>"
    "<span name=\"src_fieldcode:{Owner}\">{Owner}</span><code name=\"bm\">bm</code><font face=\"Arial\">f</font>"
    "<em></em></p>";
// Both layout view cases draw the table border on the cell but keep the src_border key and the
// table's own attributes, whereas the published layout drops the key and centres the table.
const std::string kLayoutTable =
    "<table name=\"src_border:F{#000000} 2px solid;\" cellspacing=\"0\"><tr><td style=\"border:2px solid #000000;\">c"
    "</td></tr></table>";

// Body runs in three modes and layout in four. Only the published layout centres the full-width
// div and the table with auto margins. Editing the layout drops those styles, and the layout view
// keeps width:100% only while editing. The link to the page itself becomes b.html except in the
// layout view, where its key stays.
INSTANTIATE_TEST_SUITE_P(
    Modes, Sequences,
    ::testing::Values(
        SequenceCase{"published body", false, false, false,
                     "<ul><li>x</li><li>A</li></ul><h2 class=\"h2\"><img src=\"res/images/photo.png\" /> "
                     "<a href=\"d.html\">n</a>Tom &amp; Jerry<a name=\"bm\"></a>"
                     "<span style=\"font-family:Arial;\">f</span></h2>"},
        SequenceCase{"edited body", false, true, false, kEditedBody},
        SequenceCase{"body in the layout view", false, false, true, kEditedBody},
        SequenceCase{"published layout", true, false, false,
                     "<p>text<b>bold</b></p><div style=\"margin-right:auto;margin-left:auto;\">box"
                     "<a href=\"b.html\">me</a></div><table cellspacing=\"0\" "
                     "style=\"margin-right:auto;margin-left:auto;\"><tr><td style=\"border:2px solid #000000;\">c"
                     "</td></tr></table>"},
        SequenceCase{"layout around an edited document", true, true, false,
                     "<p>text<b>bold</b></p><div>box<a href=\"b.html\">me</a></div><table cellspacing=\"0\"><tr>"
                     "<td style=\"border:2px solid #000000;\">c</td></tr></table>"},
        SequenceCase{"layout view, editing", true, true, true,
                     "<p>text<b>bold</b></p><div style=\"width:100%;\">box<a name=\"src_action_type:self;\">me</a>"
                     "</div>" + kLayoutTable},
        SequenceCase{"layout view, shown", true, false, true,
                     "<p>text<b>bold</b></p><div>box<a name=\"src_action_type:self;\">me</a></div>" + kLayoutTable}));

// With a null project and null b, both sequences leave the tree exactly as parsing alone produced
// it and raise no error. ConvertBodyMarkup, in contrast, throws for a null project.
TEST(SequencesWithoutProject, ChangeNothing)
{
    const std::string parsed = ConvertTree(kBody, [](CREValidator&) {});
    std::string out = ConvertTree(kBody, [](CREValidator& v) {
        v.RunBodySequence(nullptr, nullptr, false, false);
        v.RunLayoutSequence(nullptr, nullptr, false, false, 2);
    });
    EXPECT_EQ(out, parsed);
}

// The entry points convert a CString in place. Bytes above ASCII come out as named entities (here
// \xE9 as &eacute;, \x80 as &euro;, \xA0 as &nbsp;), and the layout entry also wraps loose text in
// a paragraph.
TEST(OutputEntryPoints, ConvertParseAndReplaceCharacters)
{
    OutputProject p;
    CString body = "<p>caf\xE9 <a name=\"src_action_type:self;\">\x80</a></p>";
    ConvertBodyMarkup(&p.project, p.b, false, false, body);
    EXPECT_EQ(body, "<p>caf&eacute; <a href=\"b.html\">&euro;</a></p>");

    CString layout = "x<div>\xA0</div>";
    ConvertLayoutMarkup(&p.project, p.b, false, false, 0, layout);
    EXPECT_EQ(layout, "<p>x</p><div>&nbsp;</div>");
}

// Script and style contents hold <, >, &&, quotes and markup-like text. The output must match byte
// for byte, so no pass may parse, escape or resolve anything inside them.
TEST(OutputEntryPoints, ScriptsAndStylesPassByteForByte)
{
    OutputProject p;
    const std::string script = "<script type=\"text/javascript\">if (a<b && c>'</p>') { s = \"<a href='x.html'>\"; }"
                               "</script>";
    const std::string style = "<style>p > a[title=\"x\"] { color: red }</style>";
    CString layout = CString(style + "<div>x</div>" + script);
    ConvertLayoutMarkup(&p.project, p.b, false, false, 0, layout);
    EXPECT_EQ(layout.str(), style + "<div>x</div>" + script);
    CString body = CString("<p>a</p>" + script);
    ConvertBodyMarkup(&p.project, p.b, false, false, body);
    EXPECT_EQ(body.str(), "<p>a</p>" + script);
}

// A parse failure throws CXError and must leave the argument's text unchanged for both entry
// points. A null project also throws, even though the markup itself is valid.
TEST(OutputEntryPoints, ErrorsLeaveTheTextAsItWas)
{
    OutputProject p;
    const CString broken = "<p>before</p><p <";
    CString html = broken;
    EXPECT_THROW(ConvertBodyMarkup(&p.project, p.b, false, false, html), CXError);
    EXPECT_EQ(html, broken);
    EXPECT_THROW(ConvertLayoutMarkup(&p.project, p.b, false, false, 0, html), CXError);
    EXPECT_EQ(html, broken);
    CString fine = "<p>a</p>";
    EXPECT_THROW(ConvertBodyMarkup(nullptr, p.b, false, false, fine), CXError);
    EXPECT_EQ(fine, "<p>a</p>");
}

// With the GRE renderer set to fail, the picture's script error must surface as CXError, the same
// type as a parse error, and the stored markup must stay intact.
TEST(OutputEntryPoints, ScriptErrorsArriveAsParserErrors)
{
    OutputProject p;
    p.gre.throwScriptError = true;
    const CString stored = "<p><img name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:x;\"></p>";
    CString html = stored;
    EXPECT_THROW(ConvertBodyMarkup(&p.project, p.b, false, false, html), CXError);
    EXPECT_EQ(html, stored);
}

// Flash objects are rewritten into a document.write call only outside editing. The body converts
// in neither editing nor the layout view, while the layout also converts in its layout view. The
// layout case with both flags set is not in the table.
TEST(SequencesFlash, ConvertedOutsideTheEditingModes)
{
    OutputProject p;
    const CString flash = "<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\" name=\"src_ResID:r-movie;\">"
                          "</object>";
    struct {
        bool layout, editing, layoutView, converted;
    } modes[] = {
        {false, false, false, true}, {false, true, false, false}, {false, false, true, false},
        {true, false, false, true},  {true, false, true, true},   {true, true, false, false},
    };
    for (const auto& m : modes) {
        CString html = flash;
        if (m.layout)
            ConvertLayoutMarkup(&p.project, p.b, m.editing, m.layoutView, 0, html);
        else
            ConvertBodyMarkup(&p.project, p.b, m.editing, m.layoutView, html);
        // A converted object is recognised only by document.write( appearing in the result; the
        // failure message prints the flags and the markup.
        EXPECT_EQ(html.Find("document.write(") >= 0, m.converted)
            << "layout " << m.layout << " editing " << m.editing << " layout view " << m.layoutView << ": " << html.str();
    }
}

// ConvertPasted works on markup a validator already holds from Validate, takes an empty CString as
// its third argument and returns true here. Unlike the published passes, it keeps every name key
// beside the values it adds.
TEST(ConvertPasted, RunsTheDisplayPasses)
{
    OutputProject p;
    CREValidator v;
    v.Validate("<p><img name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;\" src=x>"
               "<a name=\"src_action_type:fixed;src_action_contentid:id-A;\">x</a>"
               "<a name=\"src_action_type:fixed;src_action_contentid:id-C;\">off</a></p>"
               "<div name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;background-color:F{#00FF00};\">d</div>"
               "<table name=\"src_border:F{#000000} 0px solid;\" cellspacing=2><tr><td>c</td></tr></table>");
    EXPECT_TRUE(v.ConvertPasted(p.project, p.b, CString()));
    CString out;
    v.GetHTML(out);
    const std::string html = out.str();
    // Pictures point at their files, links at their targets, colours and borders show; the
    // editor keys stay for the next save.
    EXPECT_NE(html.find("name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;\" src=\"res/images/photo.png\""),
              std::string::npos)
        << html;
    // The link to id-A gains href a.html, while the link to id-C is unwrapped, leaving only its
    // text off.
    EXPECT_NE(html.find("<a name=\"src_action_type:fixed;src_action_contentid:id-A;\" href=\"a.html\">x</a>off"),
              std::string::npos)
        << html;
    // The div's name carries both a colour and a resource, so one style gets both a background
    // colour and a background image.
    EXPECT_NE(html.find("background-color:#00FF00;"), std::string::npos) << html;
    EXPECT_NE(html.find("background-image:url(res/images/photo.png);"), std::string::npos) << html;
    // The pasted table's border is a site colour this project lacks: a zero-width preview line.
    EXPECT_NE(html.find("<td name=\"background-color:F{};\" style=\"border:1px dashed ;"), std::string::npos) << html;
}

}  // namespace
