/*
 * Builds an in-memory project in the given folder with one system layout and five pages, each with
 * HTML and text made from its title. Every page's changed flag is cleared at the end, so tests
 * start from an unchanged tree. DescribeTree renders a subtree recursively as titles, with
 * children in brackets.
 */
#include "tests/workspace/AbcProject.h"

#include <filesystem>

#include "platform/PathUtil.h"
#include "projectdb/CCDBDoc.h"

namespace {

// Hands the new page to AddChild and returns its result, which the caller keeps and uses as the
// parent of deeper pages.
CCDBBase* AddPage(CCDBBase& parent, const char* title, const char* file, const CString& layoutId) {
    auto* document = new CCDBDoc(title);
    document->SetFilename(file);
    document->SetLayoutId(layoutId);
    document->m_html = CString("<p>") + title + "</p>";
    document->m_text = title;
    return parent.AddChild(document);
}

}  // namespace

CAbcProject MakeAbcProject(const CString& folder) {
    // The folder text is joined by plain concatenation, so it must end in '/' for site to land
    // inside it.
    std::filesystem::create_directories(pathutil::ToFs(folder + "site"));
    CAbcProject abc;
    abc.project = std::make_unique<CCDBProject>(folder);
    CCDBProject& project = *abc.project;
    project.m_name = "Abc";
    project.SetFileName("Abc.twk");
    auto* layout = new CCDBPageTemplate("Standard");
    layout->m_filename = "_layout_Standard.htm";
    layout->m_system = true;
    layout->m_markup = "<div class=\"page\">[sys_doctext_insert]</div>";
    project.m_layouts.emplace_back(layout);
    abc.layout = layout;
    abc.a = AddPage(project.m_root, "A", "about.htm", layout->m_id);
    abc.a1 = AddPage(*abc.a, "A1", "a1.htm", layout->m_id);
    abc.a2 = AddPage(*abc.a, "A2", "a2.htm", layout->m_id);
    abc.b = AddPage(project.m_root, "B", "b.htm", layout->m_id);
    abc.c = AddPage(project.m_root, "C", "c.htm", layout->m_id);
    project.SetStartPage(abc.a);
    // Comes after every page is added, so that building the tree itself does not count as a
    // change.
    project.m_root.SetChangedRecursive(false);
    return abc;
}

CString DescribeTree(const CCDBBase& node) {
    CString text;
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const CCDBBase* child = node.GetChild(i);
        // A space goes only between siblings: for A with children A1 and A2 this gives "A1 A2",
        // shown from the root as "A(A1 A2)".
        if (i) text += " ";
        text += child->GetTitle();
        if (child->GetChildCount()) text += "(" + DescribeTree(*child) + ")";
    }
    return text;
}
