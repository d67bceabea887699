// One page: head, body tag, components in their divs and the document body in each mode.
#include <gtest/gtest.h>

#include "app/PageContentType.h"
#include "render/page/CREHRE.h"
#include "script/CZRandom.h"
#include "tests/render/page/PageFixture.h"

namespace {

using pagetest::ComponentSpec;
using pagetest::PageProject;
using pagetest::Writes;

// Renders one page in memory with a fresh renderer. The tests use mode 0 for published output and
// mode 1 for the editing page. A false result fails the test, but the page text is still returned.
CString Render(PageProject& site, CCDBBase* doc, int mode = 0, bool layoutView = false)
{
    CREHRE renderer(site.project.get(), mode);
    CString page;
    EXPECT_TRUE(renderer.RenderPage(page, doc, layoutView));
    return page;
}

// Counts overlapping matches too, because each search starts one character after the last hit:
// "aa" in "aaa" counts 2.
int Count(const CString& text, const char* what)
{
    int count = 0;
    for (int at = text.Find(what); at >= 0; at = text.Find(what, at + 1))
        ++count;
    return count;
}

// The head's element text between "<head>\r\n" and the first non-meta line.
std::vector<std::string> MetaLines(const CString& page)
{
    std::vector<std::string> lines;
    // Eight is the length of "<head>\r\n", so scanning starts at the first line of the head.
    int at = page.Find("<head>\r\n") + 8;
    // Takes each line that starts with <meta and stops at the first one that does not. Each line
    // is kept without its CRLF.
    while (page.Mid(at, 5) == "<meta") {
        const int end = page.Find("\r\n", at);
        lines.push_back(page.Mid(at, end - at).str());
        at = end + 2;
    }
    return lines;
}

// Each refusal leaves the output string untouched. A missing project, a missing document and a
// layout id that names no layout all return false, and the page still reads "kept".
TEST(RenderPage, RefusesWithoutProjectDocumentOrLayout)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "x");
    CString page = "kept";
    CREHRE none(nullptr, 0);
    EXPECT_FALSE(none.RenderPage(page, doc, false));
    CREHRE renderer(site.project.get(), 0);
    EXPECT_FALSE(renderer.RenderPage(page, nullptr, false));
    doc->SetLayoutId("no such layout");
    EXPECT_FALSE(renderer.RenderPage(page, doc, false));
    EXPECT_EQ(page.str(), "kept");
}

// Every [sys_doctext_insert] mark in the layout receives the body, here twice. The page starts at
// offset 0 with the doctype, the XHTML html tag and the head, and ends in closing tags that each
// end in CRLF.
TEST(RenderPage, FramesThePageAndPutsTheBodyAtEveryMark)
{
    PageProject site;
    site.layout->m_markup = "<p>[sys_doctext_insert]</p><p>[sys_doctext_insert]</p>";
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "Hello");
    const CString page = Render(site, doc);
    EXPECT_EQ(page.Find(site.project->GetDoctype() + "\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"), 0)
        << page.str();
    EXPECT_EQ(Count(page, "Hello"), 2);
    EXPECT_GE(page.Find("</head>\r\n<body class=\"normal\""), 0);
    EXPECT_EQ(page.Right(24).str(), "</p>\r\n</body>\r\n</html>\r\n");
    EXPECT_GE(page.Find("<title>Home</title>\r\n"), 0);
}

// In published output a body with a float:left style is followed by a clear:both div, and its
// style gains a trailing semicolon. A body with "Float: none" only as text gets no such div.
// Editing mode instead wraps the body in an editable span and makes the body tag not editable, and
// the layout view keeps the span but drops its contenteditable.
TEST(RenderPage, BodyWrappingByModeAndView)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "<p style=\"float:left\">f</p>");
    const CString output = Render(site, doc, 0);
    EXPECT_GE(output.Find("float:left;\">f</p><div style=\"clear:both;\"></div>"), 0) << output.str();
    EXPECT_LT(output.Find("sys_doctext_insert"), 0);

    const CString editing = Render(site, doc, 1);
    EXPECT_GE(editing.Find("<span id=\"sys_doctext_insert\" style=\"width:100%\" contenteditable=\"true\">"), 0)
        << editing.str();
    EXPECT_LT(editing.Find("clear:both"), 0);
    EXPECT_GE(editing.Find("<body class=\"normal\" contenteditable=\"false\""), 0);

    const CString layoutView = Render(site, doc, 1, true);
    EXPECT_GE(layoutView.Find("<span id=\"sys_doctext_insert\" style=\"width:100%\">"), 0) << layoutView.str();

    doc->m_html = "<p>Float: none</p>";
    EXPECT_LT(Render(site, doc, 0).Find("clear:both"), 0);
}

// A group node has no body, so the layout renders with nothing at the mark. A body with mismatched
// tags and stray brackets still yields a page that closes its body and html.
TEST(RenderPage, GroupsHaveAnEmptyBodyAndMalformedBodiesStayAsStored)
{
    PageProject site;
    auto* group = new CCDBBase("Group", CCDBBase::kGroup);
    group->SetLayoutId(site.layout->m_id);
    site.project->m_root.AddChild(group);
    EXPECT_GE(Render(site, group).Find("<p></p>"), 0);

    CCDBDoc* doc = site.AddDocument("Broken", "b.htm", "<p name=\"src_x:1;\"><b></i><<<");
    const CString page = Render(site, doc);
    EXPECT_GE(page.Find("</body>\r\n</html>\r\n"), 0);
}

// Two components built from one spec each replace the content of the div with their id, and the
// mark inside their output receives the document text. Each head text is added just before
// </head>. Each onload text gets its own brace block inside JSInit, and the body tag's onload
// calls JSInit. No JSExit is written here.
TEST(RenderPage, ComponentsFillTheirDivsAndTheHead)
{
    PageProject site;
    ComponentSpec box;
    box.entries = {Writes("RenderBody", "BODY[sys_doctext_insert]"), Writes("RenderHead", "<!--head-->\r\n"),
                   Writes("RenderJSOnLoad", "load();")};
    site.AddComponent(box);
    site.AddComponent(box);
    site.layout->m_markup = "<div id=\"Comp1_Box\"></div><div id=\"Comp2_Box\">old</div>";
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "text");
    const CString page = Render(site, doc);
    EXPECT_GE(page.Find("<div id=\"Comp1_Box\">BODYtext</div><div id=\"Comp2_Box\">BODYtext</div>"), 0) << page.str();
    EXPECT_GE(page.Find("<!--head-->\r\n<!--head-->\r\n</head>"), 0) << page.str();
    EXPECT_GE(page.Find("function JSInit() {\r\n{\r\nload();\r\n}\r\n{\r\nload();\r\n}\r\n}\r\n"), 0) << page.str();
    EXPECT_GE(page.Find("<body class=\"normal\" onload=\"JSInit();\" style="), 0);
    EXPECT_LT(page.Find("JSExit"), 0);
}

// In published output the text insert component's own text is used. In editing mode that text is
// dropped, and its div gets the editable span inside a table cell instead.
TEST(RenderPage, EditingViewPutsTheMarkIntoTheTextInsertComponent)
{
    PageProject site;
    ComponentSpec text;
    text.className = "Text";
    text.textInsert = true;
    text.entries = {Writes("RenderBody", "published [sys_doctext_insert]")};
    site.AddComponent(text);
    site.layout->m_markup = "<div id=\"Comp1_Text\"></div>";
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "words");
    EXPECT_GE(Render(site, doc, 0).Find(">published words</div>"), 0);
    const CString editing = Render(site, doc, 1);
    EXPECT_LT(editing.Find("published"), 0);
    EXPECT_GE(editing.Find("<tr><td><span id=\"sys_doctext_insert\""), 0) << editing.str();
}

// The first component's Visible member is replaced by a string. Its div then keeps the layout's
// own text, while the second component and the document body still render, the body as
// <p>text</p>.
TEST(RenderPage, AComponentWhoseSettingsFailDoesNotCostThePage)
{
    PageProject site;
    ComponentSpec broken;
    broken.entries = {Writes("RenderBody", "broken")};
    CCDBComp* bad = site.AddComponent(broken);
    ComponentSpec good;
    good.entries = {Writes("RenderBody", "good")};
    site.AddComponent(good);
    // A stored "Visible" that is not a bool cannot be read as one.
    bad->GetMainClass()->m_members.m_vars.m_vars.front()->m_value = std::make_unique<CZValue>("yes");
    site.layout->m_markup = "<div id=\"Comp1_Box\">as stored</div><div id=\"Comp2_Box\"></div>[sys_doctext_insert]";
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "text");
    const CString page = Render(site, doc);
    EXPECT_GE(page.Find("<div id=\"Comp1_Box\">as stored</div><div id=\"Comp2_Box\">good</div><p>text</p>"), 0)
        << page.str();
}

// The title is escaped, so < and > in it cannot end the title element or open a script.
TEST(RenderPage, TitleCannotCloseItsElement)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("a</title><script>x", "index.htm", "");
    EXPECT_GE(Render(site, doc).Find("<title>a&lt;/title&gt;&lt;script&gt;x</title>"), 0);
}

TEST(RenderPage, MetaLinesFollowTheIndexingChoice)
{
    // robots is the expected robots content, and keywords tells whether the keyword and
    // description lines appear.
    struct Case {
        int choice;
        bool startPage;
        const char* robots;
        bool keywords;
    };
    // Choice 0 gives noindex everywhere and drops keywords and description. Choice 1 indexes only
    // the start page, and choice 2 every page. The unknown choice 7 falls back to noindex but
    // keeps keywords and description.
    const Case cases[] = {
        {0, true, "noindex,nofollow", false}, {1, true, "index,follow", true},  {1, false, "noindex,nofollow", true},
        {2, false, "index,follow", true},     {7, false, "noindex,nofollow", true},
    };
    for (const Case& c : cases) {
        PageProject site;
        site.project->m_settings.m_indexingHint = c.choice;
        site.project->m_description = "Project \"desc\" & more";
        site.project->m_keywords = {"p1"};
        CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
        doc->AddKeyword("d1");
        doc->AddKeyword("d2");
        if (c.startPage)
            site.project->m_startPageId = doc->GetId();
        const CString page = Render(site, doc);
        EXPECT_GE(page.Find(CString::Formatted("<meta name=\"robots\" content=\"%s\" />\r\n", c.robots)), 0) << c.choice;
        // The document's keywords come before the project's, joined by ", ".
        EXPECT_EQ(page.Find("<meta name=\"keywords\" content=\"d1, d2, p1\" />\r\n") >= 0, c.keywords) << c.choice;
        // Double quotes in the description are escaped, while & stays as written.
        EXPECT_EQ(page.Find("<meta name=\"description\" content=\"Project &quot;desc&quot; & more\" />\r\n") >= 0,
                  c.keywords)
            << c.choice;
    }
}

// The layout view's head holds exactly two meta lines, content type and generator. Their order is
// not fixed, so either position is accepted.
TEST(RenderPage, LayoutViewHeadHasOnlyContentTypeAndGenerator)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
    const auto lines = MetaLines(Render(site, doc, 1, true));
    ASSERT_EQ(lines.size(), 2u);
    const std::string contentType = "<meta http-equiv=\"Content-type\" content=\"" + PageContentType.str() + "\" />";
    EXPECT_TRUE(lines[0] == contentType || lines[1] == contentType);
}

// The meta lines are ordered with the zrandom generator, so the same seed gives the same eight
// lines. Later renders continue the sequence, and within twenty tries one of them should give a
// different order.
TEST(RenderPage, MetaOrderRepeatsWithTheSeedAndChangesWithout)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
    zrandom::Seed(7);
    const auto first = MetaLines(Render(site, doc));
    zrandom::Seed(7);
    EXPECT_EQ(MetaLines(Render(site, doc)), first);
    EXPECT_EQ(first.size(), 8u);  // content type, generator, three cache lines, robots, image toolbar, description
    bool changed = false;
    for (int i = 0; i < 20 && !changed; ++i)
        changed = MetaLines(Render(site, doc)) != first;
    EXPECT_TRUE(changed);
}

// Both known directive shapes, and the line break after the first, are removed from the component
// output. For a file ending in .asp, in any letter case, one normalized directive is written
// before <head>; other pages get none.
TEST(RenderPage, LanguageDirectivesAreGatheredBeforeTheHeadOfAspPagesOnly)
{
    // Any other page would show the directive as text and have its head pushed into the body.
    struct Case {
        const char* file;
        int gathered;
    };
    // "asp" has no extension and "index.aspx" has a longer one, so neither counts as an ASP page.
    const Case cases[] = {{"index.asp", 1}, {"INDEX.Asp", 1}, {"index.htm", 0}, {"asp", 0}, {"index.aspx", 0}};
    for (const Case& c : cases) {
        PageProject site;
        ComponentSpec asp;
        asp.entries = {Writes("RenderBody", "<%@ language=\"javascript\"%>\r\nA<%@language=javascript %>B<%@ LANGUAGE=javascript%>")};
        site.AddComponent(asp);
        site.layout->m_markup = "<div id=\"Comp1_Box\"></div>";
        CCDBDoc* doc = site.AddDocument("Home", c.file, "");
        const CString page = Render(site, doc);
        EXPECT_EQ(Count(page, "<%@ language=\"javascript\"%>\r\n<head>"), c.gathered) << c.file << "\n" << page.str();
        // The upper-case one is not a known form and stays where it was written.
        EXPECT_EQ(Count(page, "<%@"), 1 + c.gathered) << c.file;
        // After the removal, A and B meet directly, and the upper-case directive follows them
        // unchanged.
        EXPECT_GE(page.Find(">AB<%@ LANGUAGE=javascript%></div>"), 0) << page.str();
        if (!c.gathered) EXPECT_LT(page.Find("<%@ language"), 0) << c.file;
    }
}

// A component with a RequiresServerFramework member makes the head carry a marker chosen by
// TWKFSYSTEM_TYPE. WISA and wima both give the ASP marker, so the match ignores case; LAMP gives
// the PHP one, and an empty type gives none. In every case the directive is dropped from the
// output.
TEST(RenderPage, ServerFrameworkPagesGetTheHeaderMarker)
{
    struct Case {
        const char* type;
        const char* head;
    };
    const Case cases[] = {
        {"WISA", "<head><!--TWKF_SERVER_INSERTHEADER_ASP-->\r\n"},
        {"wima", "<head><!--TWKF_SERVER_INSERTHEADER_ASP-->\r\n"},
        {"LAMP", "<head><!--TWKF_SERVER_INSERTHEADER_PHP-->\r\n"},
        {"", "<head>\r\n"},
    };
    for (const Case& c : cases) {
        PageProject site;
        ComponentSpec form;
        form.members = {{"RequiresServerFramework", zt::StrValue("1")}};
        form.entries = {Writes("RenderBody", "<%@ language=javascript%>form")};
        site.AddComponent(form);
        site.layout->m_markup = "<div id=\"Comp1_Box\"></div>";
        site.project->m_settings.SetValue("TWKFSYSTEM_TYPE", c.type);
        CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
        const CString page = Render(site, doc);
        EXPECT_GE(page.Find(c.head), 0) << c.type << "\n" << page.str();
        EXPECT_LT(page.Find("<%@"), 0) << c.type;
    }
}

// With a RequiresTwkfPackage component and framework version 3, each remote file whose
// client-script flag is exactly "yes" is linked under the admin directory. Entry 1 says "Yes", so
// b.js is skipped.
TEST(RenderPage, FrameworkClientScriptsAndCall)
{
    PageProject site;
    ComponentSpec counter;
    counter.members = {{"RequiresTwkfPackage", zt::StrValue("counter")}};
    site.AddComponent(counter);
    CCDBProjectSettings& settings = site.project->m_settings;
    settings.SetValue("TWKFSYSTEM_VERSION", "3");
    settings.SetValue("TWKFSYSTEM_ADMINDIRECTORY", "twkf");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_NUM", "3");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_REMOTEFILE_CLIENTSCRIPTPAGE_0", "yes");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_REMOTEFILE_CLIENTSCRIPTPAGE_1", "Yes");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_REMOTEFILE_CLIENTSCRIPTPAGE_2", "yes");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_DEST_0", "a.js");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_DEST_1", "b.js");
    settings.SetValue("TWKFSYSTEM_REMOTEFILE_DEST_2", "c.js");
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
    const CString page = Render(site, doc);
    EXPECT_GE(page.Find("<script src=\"twkf/a.js\" type=\"text/javascript\"></script>\r\n"
                        "<script src=\"twkf/c.js\" type=\"text/javascript\"></script>\r\n"),
              0)
        << page.str();
    EXPECT_LT(page.Find("b.js"), 0);
    // Published pages call twcf_tb in a guarded script block. Editing mode leaves out the call,
    // and version 0 links no framework files at all.
    EXPECT_GE(page.Find(">\r\n<script type=\"text/javascript\">\r\n//<![CDATA[\r\n\ttry { twcf_tb(); } catch (e) {}\r\n"), 0);
    EXPECT_LT(Render(site, doc, 1).Find("twcf_tb"), 0);

    settings.SetValue("TWKFSYSTEM_VERSION", "0");
    EXPECT_LT(Render(site, doc).Find("twkf/"), 0);
}

// A full-height layout gives the body tag zero margin and 100% height in its inline style.
TEST(RenderPage, BodyTagCarriesTheLayoutBodyStyle)
{
    PageProject site;
    site.layout->m_fullHeight = true;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
    EXPECT_GE(Render(site, doc).Find("<body class=\"normal\" style=\"margin:0px;height:100%;\">\r\n"), 0);
}

}  // namespace
