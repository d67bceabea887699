// The text operations on component divs and the rendered div of each mode.
#include <gtest/gtest.h>

#include "render/page/CREHRE.h"
#include "render/page/ComponentDivs.h"
#include "tests/render/page/PageFixture.h"

namespace {

using pagetest::ComponentSpec;
using pagetest::PageProject;

// Makes a component with only m_name set, which is all the text operations below compare ids
// against.
std::unique_ptr<CCDBComp> NamedComponent(const char* name)
{
    auto component = std::make_unique<CCDBComp>();
    component->m_name = name;
    return component;
}

// HasComponentDiv needs a double-quoted id equal to the name apart from case. So comp30 does not
// match comp3, and an unquoted id is not found, even though ClearComponentDiv below handles one.
TEST(ComponentDivs, FindsTheDivByQuotedIdIgnoringCase)
{
    const auto comp3 = NamedComponent("comp3");
    EXPECT_TRUE(HasComponentDiv("<DIV ID=\"Comp3\"></DIV>", comp3.get()));
    EXPECT_FALSE(HasComponentDiv("<div id=\"comp30\"></div>", comp3.get()));
    EXPECT_FALSE(HasComponentDiv("<div id=comp3 class=x></div>", comp3.get()));
}

// ClearComponentDiv removes everything between the component's start tag and its matching end tag,
// counting nested divs, and keeps both tags with their attributes. Markup without the div comes
// back unchanged.
TEST(ComponentDivs, ClearDropsTheContentAndKeepsTheTags)
{
    const auto comp = NamedComponent("c1");
    struct Case {
        const char* html;
        const char* expected;
    };
    const Case cases[] = {
        {"a<div id=\"c1\" style=\"x\">old<b>x</b></div>b", "a<div id=\"c1\" style=\"x\"></div>b"},
        {"<div id=\"C1\"><div>in<div>deep</div></div>t</div><div>after</div>", "<div id=\"C1\"></div><div>after</div>"},
        // The hosted control writes ids without quotes.
        {"<div id=c1 contenteditable=false>x</div>", "<div id=c1 contenteditable=false></div>"},
        {"<div id=\"c1\"></div>", "<div id=\"c1\"></div>"},
        {"<p>no div</p>", "<p>no div</p>"},
        // Unbalanced: the last end tag seen closes the content.
        {"<div id=\"c1\">a<div>b</div>c", "<div id=\"c1\"></div>c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClearComponentDiv(c.html, comp.get()).str(), c.expected) << c.html;
}

// Clearing several components applies the single clear to the result of the one before, so every
// listed div ends up empty.
TEST(ComponentDivs, ClearOfSeveralWorksOnEachResult)
{
    const auto a = NamedComponent("a");
    const auto b = NamedComponent("b");
    EXPECT_EQ(ClearComponentDivs("<div id=\"a\">1</div><div id=\"b\">2</div>", {a.get(), b.get()}).str(),
              "<div id=\"a\"></div><div id=\"b\"></div>");
}

// Four components are added, and the markup names the second and fourth, one in a different case.
// Only those two remain, keeping their stored names and their relative order.
TEST(ComponentDivs, RemoveUnplacedKeepsPlacedComponentsInOrder)
{
    PageProject site;
    ComponentSpec spec;
    for (int i = 0; i < 4; ++i)
        site.AddComponent(spec);
    site.layout->m_markup = "<div id=\"Comp2_Box\"></div><div id=\"comp4_box\"></div>";
    RemoveUnplacedComponents(*site.layout);
    ASSERT_EQ(site.layout->GetComponentCount(), 2);
    EXPECT_EQ(site.layout->GetComponent(0)->m_name.str(), "Comp2_Box");
    EXPECT_EQ(site.layout->GetComponent(1)->m_name.str(), "Comp4_Box");
}

// Only ", < and > are escaped, so an existing &quot; passes through once instead of becoming
// &amp;quot;.
TEST(ComponentDivs, EscapesQuotesAndAnglesButNotAmpersands)
{
    EXPECT_EQ(HtmlEscapeAttribute("a\"b<c>&quot;").str(), "a&quot;b&lt;c&gt;&quot;");
}

// The text insert component is added first and the plain box second, which the tests see as
// Comp1_Text and Comp2_Box.
class RenderedDiv : public testing::Test {
protected:
    void SetUp() override
    {
        ComponentSpec text;
        text.className = "Text";
        text.typeName = "Document text";
        text.textInsert = true;
        textInsert = site.AddComponent(text);
        ComponentSpec box;
        box.typeName = "Plain box";
        plain = site.AddComponent(box);
    }

    // Renders X into the component's div inside a copy of html. As the tests below show, mode 1 is
    // the editing view and 0 the output.
    CString Render(int mode, const CCDBComp* component, bool layoutView, const char* html)
    {
        CREHRE renderer(site.project.get(), mode);
        CString result = html;
        renderer.RenderComponentDiv(result, component, "X", layoutView);
        return result;
    }

    PageProject site;
    CCDBComp* textInsert = nullptr;
    CCDBComp* plain = nullptr;
};

// The start tag is rebuilt from the component, so the id takes the stored casing, and the old
// content, nested div included, gives way to X.
TEST_F(RenderedDiv, OutputHasOnlyTheStartTagAndContent)
{
    EXPECT_EQ(Render(0, plain, false, "a<div id=\"comp2_box\">old<div>in</div></div>b").str(),
              "a<div id=\"Comp2_Box\">X</div>b");
}

// Without an end tag, or when only a longer id is present, the markup is returned unchanged.
TEST_F(RenderedDiv, UnclosedOrMissingDivStaysUnchanged)
{
    EXPECT_EQ(Render(0, plain, false, "<div id=\"Comp2_Box\">open").str(), "<div id=\"Comp2_Box\">open");
    EXPECT_EQ(Render(0, plain, false, "<div id=\"Comp20_Box\"></div>").str(), "<div id=\"Comp20_Box\"></div>");
}

// In the editing view only the text insert component gets the non-editable, red-bordered frame
// with its Document Body label; the plain box just receives its content.
TEST_F(RenderedDiv, EditingViewMarksTheDocumentBodyOnly)
{
    const CString body = Render(1, textInsert, false, "<div id=\"Comp1_Text\"></div>");
    EXPECT_EQ(body.Find("<div id=\"Comp1_Text\" contenteditable=\"false\" style=\"border:solid 2px #FF0000;\">"
                        "<table width=\"100%\""),
              0)
        << body.str();
    EXPECT_GE(body.Find(">Document Body</td></tr><tr><td>X</td></tr></table></div>"), 0) << body.str();
    EXPECT_EQ(Render(1, plain, false, "<div id=\"Comp2_Box\"></div>").str(), "<div id=\"Comp2_Box\">X</div>");
}

// The layout view of the editing mode frames every component, adds a name attribute and an
// atomic-selection table, and labels it with the component's type name.
TEST_F(RenderedDiv, LayoutViewNamesEveryComponentType)
{
    const CString div = Render(1, plain, true, "<div id=\"Comp2_Box\"></div>");
    EXPECT_EQ(div.Find("<div id=\"Comp2_Box\" name=\"Comp2_Box\" contenteditable=\"false\" "
                       "style=\"border:solid 2px #FF0000;\"><table atomicselection=\"true\""),
              0)
        << div.str();
    EXPECT_GE(div.Find(">Plain box</td></tr><tr><td>X</td></tr></table></div>"), 0) << div.str();
    // Outside the editing view the layout view shows no aids.
    EXPECT_EQ(Render(0, plain, true, "<div id=\"Comp2_Box\"></div>").str(), "<div id=\"Comp2_Box\">X</div>");
}

// Hidden components get visibility:hidden only in output mode, so they stay visible while editing.
// Centre alignment shows in both modes, and default alignment with visibility on leaves no style
// attribute at all.
TEST_F(RenderedDiv, VisibilityAndAlignmentStyles)
{
    CZClass* main = plain->GetMainClass();
    main->m_members.m_vars.SetValue("Visible", CZValue(false));
    main->m_members.m_vars.SetValue("Alignment", CZValue("Center"));
    CREHRE output(site.project.get(), 0);
    EXPECT_EQ(output.BuildComponentDivStartTag(plain, false).str(),
              "<div id=\"Comp2_Box\" style=\"visibility:hidden;text-align:center;\">");
    CREHRE editing(site.project.get(), 1);
    EXPECT_EQ(editing.BuildComponentDivStartTag(plain, false).str(), "<div id=\"Comp2_Box\" style=\"text-align:center;\">");
    main->m_members.m_vars.SetValue("Alignment", CZValue("Default"));
    main->m_members.m_vars.SetValue("Visible", CZValue(true));
    EXPECT_EQ(output.BuildComponentDivStartTag(plain, false).str(), "<div id=\"Comp2_Box\">");
}

// A component variable RequiresServerFramework with a non-empty value makes the document need the
// server framework. A document whose layout id matches no layout, or a null document, gives false.
TEST_F(RenderedDiv, ServerFrameworkIsRequiredByANonEmptyVariable)
{
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
    CREHRE renderer(site.project.get(), 0);
    EXPECT_FALSE(renderer.RequiresServerFramework(doc));
    plain->GetMainClass()->m_members.m_vars.AddVar(new CZVar("RequiresServerFramework", new CZValue("yes")));
    EXPECT_TRUE(renderer.RequiresServerFramework(doc));
    doc->SetLayoutId("missing");
    EXPECT_FALSE(renderer.RequiresServerFramework(doc));
    EXPECT_FALSE(renderer.RequiresServerFramework(nullptr));
}

}  // namespace
