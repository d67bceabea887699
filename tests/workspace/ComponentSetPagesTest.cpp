// The program's component set in built pages: what each component writes for a user's site.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/XmlLoaders.h"
#include "imaging/GreImageCache.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/ComponentFile.h"
#include "render/page/CREHRE.h"
#include "script/CZClass.h"
#include "script/CZVar.h"
#include "tests/workspace/ComponentFolderFixture.h"
#include "project/ComponentDefinitions.h"

namespace {

// Renders real pages with the program's shipped component set, so each check compares a
// component's markup exactly as it appears on a site.
class ComponentSetPages : public ComponentFolderTest {
protected:
    // The program's system folder must be in use first: the definitions map and the component
    // files used by Place are both read from it.
    ComponentSetPages() {
        UseProgramSystemFolder();
        RegisterGreImageCache();
        BuildComponentFileMap(m_definitions);
        // The project lives inside the temporary folder, is named "Garden" (the value "{Project
        // Name}" expands to), and starts with one layout, "Standard".
        m_project = std::make_unique<CCDBProject>(CString((m_temp / "site-project").c_str()));
        m_project->SetFileName("site.twk");
        m_project->m_name = "Garden";
        m_layout = AddLayout("Standard");
    }

    // The project owns the layout through a unique_ptr, so the returned pointer stays valid for as
    // long as the project does.
    CCDBPageTemplate* AddLayout(const char* name) {
        m_project->m_layouts.push_back(std::make_unique<CCDBPageTemplate>(CString(name)));
        return m_project->m_layouts.back().get();
    }

    // The component as the Insert Component dialog makes it, placed in the layout with its box.
    CCDBComp* Place(CCDBPageTemplate* layout, const char* mainClass) {
        std::unique_ptr<CCDBComp> component = LoadComponentFile(GetComponentsFolder() + mainClass + ".vcomp");
        EXPECT_NE(component, nullptr) << mainClass;
        // operator[] inserts an empty definition when the main class is absent from the map.
        EXPECT_TRUE(ApplyComponentXml(component.get(), m_definitions[mainClass], true)) << mainClass;
        // The layout takes ownership. Placed names are numbered per layout in placement order,
        // e.g. Comp1_MenuHorizontal, then Comp2_MenuVertical.
        CCDBComp* placed = layout->AddComponent(component.release());
        // Each box gets its own CRLF-ended line in the layout markup, which is what Box relies on
        // to cut one box out of a page.
        layout->m_markup += "<div id=\"" + placed->m_name + "\"></div>\r\n";
        return placed;
    }

    // The document goes under the root unless a parent is given, and uses the "Standard" layout
    // unless another is given. Its body text "<p>About title</p>" is what DocumentText shows.
    CCDBDoc* AddDocument(const char* title, const char* file, CCDBBase* parent, CCDBPageTemplate* layout = nullptr) {
        auto* document = new CCDBDoc(title);
        document->SetFilename(file);
        document->SetLayoutId((layout ? layout : m_layout)->m_id);
        document->m_html = CString("<p>About ") + title + "</p>";
        document->m_text = CString("About ") + title;
        (parent ? parent : &m_project->m_root)->AddChild(document);
        return document;
    }

    // Render failure is only a non-fatal check, so the (possibly empty) page text is still
    // returned.
    std::string Page(CCDBBase* document) {
        CREHRE renderer(m_project.get(), CREHRE::kOutput);
        CString page;
        EXPECT_TRUE(renderer.RenderPage(page, document, false));
        return page.str();
    }

    // The text of a component's box in the page.
    static std::string Box(const std::string& page, const CCDBComp* component) {
        // A component that was never rendered yields an empty string.
        const size_t start = page.find("<div id=\"" + component->m_name.str() + "\"");
        if (start == std::string::npos) return std::string();
        // Each box stands on a line of its own; the last one before the end of the body.
        const size_t end = std::min(page.find("<div id=\"Comp", start + 1), page.find("\r\n</body>", start));
        return page.substr(start, end - start);
    }

    // The named variable must exist and hold an object, since both results are dereferenced
    // directly; the returned list is edited in place.
    static CZVarList& ObjectMembers(CCDBComp* component, const char* member) {
        return component->FindVariable(member)->GetObject()->m_members.m_vars;
    }

    ComponentFileMap m_definitions;
    std::unique_ptr<CCDBProject> m_project;
    CCDBPageTemplate* m_layout = nullptr;
};

// The tree is Home, Plants (Roses, Herbs) and Hidden; Hidden is kept out of every menu.
TEST_F(ComponentSetPages, MenusMarkTheCurrentPageAndOpenItsBranch) {
    CCDBComp* row = Place(m_layout, "MenuHorizontal");
    CCDBComp* column = Place(m_layout, "MenuVertical");
    CCDBComp* tree = Place(m_layout, "MenuTree");
    CCDBComp* path = Place(m_layout, "MenuPath");
    CCDBComp* text = Place(m_layout, "DocumentText");
    CCDBDoc* home = AddDocument("Home", "index.htm", nullptr);
    CCDBDoc* plants = AddDocument("Plants & herbs", "plants.htm", nullptr);
    CCDBDoc* roses = AddDocument("Roses", "roses.htm", plants);
    AddDocument("Herbs", "herbs.htm", plants);
    AddDocument("Hidden", "hidden.htm", nullptr)->SetInMenus(false);

    const std::string homePage = Page(home);
    // On the home page Home is current, so it is bold and carries aria-current. "&" in the title
    // is escaped, and Hidden does not appear.
    EXPECT_EQ(Box(homePage, row),
              "<div id=\"Comp1_MenuHorizontal\"><div class=\"twk-menu twk-menu-horizontal\">"
              "<a href=\"index.htm\" aria-current=\"page\"><strong>Home</strong></a>"
              "<span class=\"twk-menu-separator\"> | </span><a href=\"plants.htm\">Plants &amp; herbs</a></div></div>\r\n");
    EXPECT_EQ(Box(homePage, column),
              "<div id=\"Comp2_MenuVertical\"><div class=\"twk-menu twk-menu-vertical\">"
              "<div class=\"twk-menu-item\"><a href=\"index.htm\" aria-current=\"page\"><strong>Home</strong></a></div>"
              "<div class=\"twk-menu-item\"><a href=\"plants.htm\">Plants &amp; herbs</a></div></div></div>\r\n");
    // A closed branch: the sub-documents of Plants are not listed on the home page.
    EXPECT_EQ(Box(homePage, tree).find("roses.htm"), std::string::npos);
    EXPECT_NE(Box(homePage, text).find("<p>About Home</p>"), std::string::npos);

    const std::string rosesPage = Page(roses);
    // Roses is not a top-level item, so on its page the horizontal menu marks nothing as current.
    EXPECT_EQ(Box(rosesPage, row).find("aria-current"), std::string::npos);
    // Opening Roses expands the Plants branch. Level-1 items are indented by 14px, and only Roses
    // is marked current.
    EXPECT_EQ(Box(rosesPage, tree),
              "<div id=\"Comp3_MenuTree\"><div class=\"twk-menu twk-menu-tree\">"
              "<div class=\"twk-menu-item twk-menu-level0\"><a href=\"index.htm\">Home</a></div>"
              "<div class=\"twk-menu-item twk-menu-level0\"><a href=\"plants.htm\">Plants &amp; herbs</a></div>"
              "<div class=\"twk-menu-item twk-menu-level1\" style=\"padding-left:14px\">"
              "<a href=\"roses.htm\" aria-current=\"page\"><strong>Roses</strong></a></div>"
              "<div class=\"twk-menu-item twk-menu-level1\" style=\"padding-left:14px\"><a href=\"herbs.htm\">Herbs</a></div>"
              "</div></div>\r\n");
    // The path starts at Plants; the current page is a plain span, not a link.
    EXPECT_EQ(Box(rosesPage, path),
              "<div id=\"Comp4_MenuPath\"><div class=\"twk-menu twk-menu-path\"><a href=\"plants.htm\">Plants &amp; herbs</a>"
              "<span class=\"twk-menu-separator\"> &gt; </span><span aria-current=\"page\">Roses</span></div></div>\r\n");

    // With a pressed text style the current page and its section take that style instead of bold.
    ObjectMembers(row, "Menu").SetValue("ItemStyleDown", CZValue("current"));
    ObjectMembers(row, "Menu").SetValue("ItemStyleNormal", CZValue("item"));
    // Plants takes the pressed style because it is the section holding Roses, while Home takes the
    // normal style.
    EXPECT_NE(Box(Page(roses), row).find("<a href=\"plants.htm\" class=\"current\">Plants &amp; herbs</a>"), std::string::npos);
    EXPECT_NE(Box(Page(roses), row).find("<a href=\"index.htm\" class=\"item\">Home</a>"), std::string::npos);
}

TEST_F(ComponentSetPages, SearchBoxLeadsToTheResultsPageThatCarriesTheIndex) {
    CCDBComp* box = Place(m_layout, "SearchBox");
    Place(m_layout, "DocumentText");
    CCDBPageTemplate* searchLayout = AddLayout("Search");
    CCDBComp* results = Place(searchLayout, "SearchResult");
    CCDBDoc* home = AddDocument("Home", "index.htm", nullptr);
    CCDBDoc* search = AddDocument("Search", "search.htm", nullptr, searchLayout);

    // Without a chosen results page the form goes nowhere.
    EXPECT_EQ(Box(Page(home), box).find(" action="), std::string::npos);
    // A FIXED target with the search document's id gives the form action="search.htm".
    CZVarList& target = ObjectMembers(box, "Target");
    target.SetValue("Type", CZValue("FIXED"));
    target.SetValue("ContentID", CZValue(search->GetId()));
    const std::string homePage = Page(home);
    EXPECT_EQ(Box(homePage, box),
              "<div id=\"Comp1_SearchBox\"><form class=\"twk-searchbox\" action=\"search.htm\" method=\"get\" "
              "onsubmit=\"return TWK_SearchSubmit(this);\"><input type=\"text\" name=\"words\" size=\"20\" title=\"Search words\" />"
              " <input type=\"submit\" value=\"Search\" /></form></div>\r\n");
    // The submit handler is written only to pages that hold a search box, and the results-side
    // helper is absent from them.
    EXPECT_NE(homePage.find("function TWK_SearchSubmit(form)"), std::string::npos);
    EXPECT_EQ(homePage.find("SYS_SearchResultsGetNum"), std::string::npos);

    const std::string searchPage = Page(search);
    // Only the results page carries the document index, and it creates one SearchResult object
    // named after the component, which fills the list div.
    EXPECT_NE(searchPage.find("g_sys_results.AddDoc(\"Home\""), std::string::npos);
    EXPECT_NE(searchPage.find("function SearchResult() "), std::string::npos);
    EXPECT_NE(searchPage.find("this.Show = function(id) {"), std::string::npos);
    EXPECT_NE(searchPage.find("var Comp1_SearchResult = new SearchResult();"), std::string::npos);
    EXPECT_NE(Box(searchPage, results).find("<div class=\"twk-search-results\" id=\"Comp1_SearchResult_list\"></div>"), std::string::npos);
    EXPECT_NE(Box(searchPage, results).find("Comp1_SearchResult.Show(\"Comp1_SearchResult_list\");"), std::string::npos);
}

TEST_F(ComponentSetPages, PicturesHeadingsDatesAndTextBoxes) {
    CCDBComp* picture = Place(m_layout, "Picture");
    CCDBComp* heading = Place(m_layout, "GreHeading");
    CCDBComp* changed = Place(m_layout, "LastChanged");
    CCDBComp* textBox = Place(m_layout, "TextBox");
    auto folder = std::make_unique<CCDBResFolder>(CString("Images"), CString("images"));
    // The tooltip with quotes checks that alt text is escaped to &quot;.
    auto* logo = new CCDBResImage(CString("Logo"), CCDBResImage::kPng, CString("logo.png"), 100);
    logo->m_width = 40;
    logo->m_height = 20;
    logo->SetToolTip("Our \"logo\"");
    folder->AddChild(logo);
    const CString logoId = logo->GetId();
    m_project->m_resFolders.push_back(std::move(folder));
    // The "<1>" in the title checks that the heading and caption escape it to &lt;1&gt;.
    CCDBDoc* home = AddDocument("Home <1>", "index.htm", nullptr);
    // With the default format this date renders as "Tuesday, March 5, 2024"; after Format is set
    // to "Short" it renders as "03/05/24".
    home->SetModified(CTime(2024, 3, 5, 10, 0, 0));

    std::string page = Page(home);
    // A picture without an image and a text box without text write nothing.
    EXPECT_EQ(Box(page, picture), "<div id=\"Comp1_Picture\"></div>\r\n");
    EXPECT_EQ(Box(page, textBox), "<div id=\"Comp4_TextBox\"></div>\r\n");
    // Without a graphic style the heading is the text, its field filled in.
    EXPECT_EQ(Box(page, heading), "<div id=\"Comp2_GreHeading\"><h1 class=\"twk-heading\">Home &lt;1&gt;</h1></div>\r\n");
    EXPECT_EQ(Box(page, changed), "<div id=\"Comp3_LastChanged\"><span class=\"twk-last-changed\">Last changed: "
                                  "Tuesday, March 5, 2024</span></div>\r\n");

    // Pointing Image.ID at the logo gives src res/images/logo.png, taken from the folder's
    // directory "images", along with the image's 40 by 20 size.
    ObjectMembers(picture, "Image").SetValue("ID", CZValue(logoId));
    // The field is filled with the document title, and the newline becomes <br />.
    picture->GetMainClass()->m_members.m_vars.SetValue("Caption", CZValue("{Document Title}\nsecond line"));
    CZVarList& link = ObjectMembers(picture, "Link");
    link.SetValue("Type", CZValue("FIXED"));
    link.SetValue("ContentID", CZValue(home->GetId()));
    textBox->GetMainClass()->m_members.m_vars.SetValue("Text", CZValue("Welcome to {Project Name}"));
    // The style value is added as a second class on the text box div, giving class="twk-textbox
    // intro".
    textBox->GetMainClass()->m_members.m_vars.SetValue("TextStyle", CZValue(CZValue::kStyle, "intro"));
    changed->GetMainClass()->m_members.m_vars.SetValue("Format", CZValue("Short"));
    page = Page(home);
    EXPECT_EQ(Box(page, picture), "<div id=\"Comp1_Picture\"><div class=\"twk-picture\"><a href=\"index.htm\">"
                                  "<img src=\"res/images/logo.png\" width=\"40\" height=\"20\" alt=\"Our &quot;logo&quot;\" border=\"0\" />"
                                  "</a><div class=\"twk-caption\">Home &lt;1&gt;<br />second line</div></div></div>\r\n");
    EXPECT_EQ(Box(page, textBox), "<div id=\"Comp4_TextBox\"><div class=\"twk-textbox intro\">Welcome to Garden</div></div>\r\n");
    EXPECT_NE(Box(page, changed).find("Last changed: 03/05/24"), std::string::npos);
}

}  // namespace
