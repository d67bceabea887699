// Writes the sample project that scripts/run.sh opens when no project is named: a small tree of
// documents, a layout with a menu, the document text and a search box, a search page, the site
// colours and a few text styles in them whose faces fall back on a generic family. Run it again
// after a change of the project file format or of the component set (the build makes the
// component files first):  build/app/main/make_sample samples/Sample.twk
#include <cstdio>

#include "platform/CString.h"
#include "platform/PathUtil.h"
#include "app/Paths.h"
#include "app/XmlLoaders.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"
#include "projectdb/ComponentFile.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/CZVar.h"
#include "script/ScriptClasses.h"
#include "project/ComponentDefinitions.h"
#include "projectdb/StandardSiteColors.h"
#include "styles/tools/StandardPalette.h"

namespace {

CCDBDoc* MakeDocument(const char* title, const char* file, const char* html, const char* text,
                      const CString& layoutId) {
    auto* document = new CCDBDoc(title);
    document->SetFilename(file);
    document->SetLayoutId(layoutId);
    document->m_html = html;
    document->m_text = text;
    return document;
}

// Text in one of the project's colours, so that Project Colors changes it.
CCDBStyle* MakeStyle(const char* name, const char* font, int sizePt, const CCDBProject& project, int colorIndex,
                     int32_t kind) {
    auto* style = new CCDBStyle(name, name, kind);
    style->m_fontFamily = font;
    style->m_fontSize.m_top = style->m_fontSize.m_bottom = style->m_fontSize.m_left = style->m_fontSize.m_right = sizePt;
    style->m_fontSize.m_unit = CCDBStyleSize::kPt;
    const CCDBSiteColor* site = project.GetSiteColor(colorIndex);
    style->m_textColor = CCDBColor(CCDBColor::kSiteColor, site->m_id, site->m_rgba);
    return style;
}

// A component of the program's set, as the Insert Component dialog makes it, placed in the layout.
// Null (with a message) when the build has not made its component file.
CCDBComp* AddComponent(CCDBPageTemplate& layout, const char* mainClass) {
    std::unique_ptr<CCDBComp> component = LoadFolderComponent(TARNWICK_SYSTEM_DIR "components/", mainClass);
    if (!component) {
        std::fprintf(stderr, "component %s is missing: build the target component_files first\n", mainClass);
        return nullptr;
    }
    return layout.AddComponent(component.release());
}

// The two layouts share the page around their content: a header with the search box, the tree
// menu in a column beside the content, a footer.
CString PageMarkup(const CCDBComp& menu, const CCDBComp& search, const CString& content) {
    return "<div class=\"header\"><h1>Green Thumb Gardens</h1><div id=\"" + search.m_name + "\"></div></div>\r\n"
           "<table width=\"100%\" border=\"0\" cellpadding=\"8\" cellspacing=\"0\"><tr>\r\n"
           "<td valign=\"top\" width=\"180\"><div id=\"" + menu.m_name + "\"></div></td>\r\n"
           "<td valign=\"top\"><div class=\"content\">" + content + "</div></td>\r\n"
           "</tr></table>\r\n"
           "<div class=\"footer\">1 Garden Lane</div>";
}

// The standard palette's 28 roles in garden greens.
void AddSiteColors(CCDBProject& project) {
    const CPaletteSeed seed{{228, 237, 228, 255}, {255, 255, 255, 255}, {36, 48, 42, 255}, {46, 107, 69, 255},
                            {155, 184, 58, 255}};
    const std::vector<CIColorRGBA> colors = MakeStandardPalette(seed);
    for (int i = 0; i < kStandardSiteColorCount; ++i)
        project.m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
            GetStandardSiteColorName(i), GetStandardSiteColorShortName(i), 1, colors[static_cast<size_t>(i)]));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output .twk file>\n", argv[0]);
        return 2;
    }
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    const CString path = pathutil::FromFs(argv[1]);
    CCDBProject project(GetFolderOfPath(path));
    project.m_name = "Sample";
    project.m_description = "A small site to try Tarnwick with";
    project.m_keywords = {"sample", "garden"};
    project.SetMapValue("{Project Company}", "Green Thumb Gardens");
    // Browsers and search results show the page title: each page names itself and the shop.
    project.m_settings.m_pageTitleFormat = "{Document Title} - {Project Company}";

    auto* layout = new CCDBPageTemplate("Standard");
    layout->m_filename = "standard.htm";
    layout->m_system = true;
    CCDBComp* menu = AddComponent(*layout, "MenuTree");
    CCDBComp* search = AddComponent(*layout, "SearchBox");
    CCDBComp* text = AddComponent(*layout, "DocumentText");
    const CString layoutId = layout->m_id;
    project.m_layouts.emplace_back(layout);

    auto* searchLayout = new CCDBPageTemplate("Search");
    searchLayout->m_filename = "_layout_Search.htm";
    CCDBComp* searchMenu = AddComponent(*searchLayout, "MenuTree");
    CCDBComp* searchBox = AddComponent(*searchLayout, "SearchBox");
    CCDBComp* results = AddComponent(*searchLayout, "SearchResult");
    CCDBComp* searchText = AddComponent(*searchLayout, "DocumentText");
    project.m_layouts.emplace_back(searchLayout);
    if (!menu || !search || !text || !searchMenu || !searchBox || !results || !searchText) return 1;
    layout->m_markup = PageMarkup(*menu, *search, "<div id=\"" + text->m_name + "\"></div>");
    searchLayout->m_markup =
        PageMarkup(*searchMenu, *searchBox, "<div id=\"" + searchText->m_name + "\"></div><div id=\"" + results->m_name + "\"></div>");

    AddSiteColors(project);
    project.m_styleLib.AddStyle(MakeStyle("body", "Verdana,sans-serif", 10, project, 4, CCDBStyle::kElement));
    project.m_styleLib.AddStyle(MakeStyle("h1", "Georgia,serif", 20, project, 3, CCDBStyle::kElement));
    project.m_styleLib.AddStyle(MakeStyle("h2", "Georgia,serif", 14, project, 3, CCDBStyle::kElement));
    project.m_styleLib.AddStyle(MakeStyle("footer", "Verdana,sans-serif", 8, project, 5, CCDBStyle::kClass));

    CCDBBase* home = project.m_root.AddChild(MakeDocument(
        "Welcome", "index.htm", "<p>Welcome to our garden shop. We grow what we sell.</p>",
        "Welcome to our garden shop. We grow what we sell.", layoutId));
    project.SetStartPage(home);
    CCDBBase* plants = project.m_root.AddChild(MakeDocument(
        "Plants", "plants.htm", "<p>Roses, herbs and fruit trees, raised in our own beds.</p>",
        "Roses, herbs and fruit trees, raised in our own beds.", layoutId));
    plants->AddChild(MakeDocument("Roses", "roses.htm", "<p>Climbing and shrub roses.</p>",
                                  "Climbing and shrub roses.", layoutId));
    plants->AddChild(MakeDocument("Herbs", "herbs.htm", "<p>Basil, thyme, sage and more.</p>",
                                  "Basil, thyme, sage and more.", layoutId));
    project.m_root.AddChild(MakeDocument("Contact", "contact.htm",
                                         "<p>Visit us at 1 Garden Lane, open every day but Monday.</p>",
                                         "Visit us at 1 Garden Lane, open every day but Monday.", layoutId));
    CCDBBase* searchPage = project.m_root.AddChild(MakeDocument("Search", "search.htm",
                                                                "<p>Find the pages that mention a plant.</p>",
                                                                "Find the pages that mention a plant.", searchLayout->m_id));
    // Both search boxes lead to the search page.
    for (CCDBComp* box : {search, searchBox}) {
        CZVarList& target = box->FindVariable("Target")->GetObject()->m_members.m_vars;
        target.SetValue("Type", CZValue("FIXED"));
        target.SetValue("ContentID", CZValue(searchPage->GetId()));
    }
    if (!project.Save(path)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
