// The layout commands: adding (blank, copy, from a template file), importing with a unique title,
// deleting, and the preview patch of changed layout properties.
#include <gtest/gtest.h>

#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "tests/support/CStringPrinter.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/AbcProject.h"
#include "workspace/ContentTreeWalk.h"
#include "workspace/LayoutCommands.h"

namespace {

// Builds the abc project in abc/ under a temporary folder. m_temp is declared before abc, so it
// exists when Folder() runs in abc's initialiser.
class LayoutCommandsTest : public testing::Test {
protected:
    CString Folder() const { return CString((m_temp / "abc/").c_str()); }
    CCDBProject& Project() { return *abc.project; }
    // Hands the layout to the project and names its page _layout_<name>.htm, so tests can occupy
    // titles and page names.
    CCDBPageTemplate* AddNamedLayout(const char* name) {
        auto* layout = new CCDBPageTemplate(name);
        layout->m_filename = CString("_layout_") + name + ".htm";
        Project().m_layouts.emplace_back(layout);
        return layout;
    }
    // A layout file exported from a project of its own, with the layout titled `title`.
    CString ExportLayoutFile(const char* title) {
        // The source project is a project of its own in source/. Every export writes the same
        // main.twklayout, replacing the previous file.
        CAbcProject source = MakeAbcProject(CString((m_temp / "source/").c_str()));
        source.layout->m_name = title;
        source.layout->m_markup = "<div>exported</div>";
        const CString path = CString((m_temp / "main.twklayout").c_str());
        EXPECT_TRUE(source.project->ExportLayout(path, source.layout, {}, {}, {}));
        return path;
    }

    TempFolder m_temp;
    CAbcProject abc = MakeAbcProject(Folder());
};

TEST_F(LayoutCommandsTest, AnImportedLayoutIsTitledSoThatNoOtherLayoutHasItsTitle) {
    // Main and main 1 are both taken, so the import of Main skips to Main 2; the page name drops
    // the space, giving _layout_Main2.htm.
    AddNamedLayout("Main");
    AddNamedLayout("main 1");  // compared without regard to case
    const CString path = ExportLayoutFile("Main");
    CCDBPageTemplate* imported = ImportLayoutFile(Project(), path);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported, Project().m_layouts.back().get());
    EXPECT_EQ(imported->m_name, "Main 2");
    EXPECT_EQ(imported->m_filename, "_layout_Main2.htm");
    EXPECT_EQ(imported->m_markup, "<div>exported</div>");
    EXPECT_FALSE(imported->m_system);
    // The import is not the default layout and gets an id different from it.
    EXPECT_NE(imported->m_id, abc.layout->m_id);

    // A layout whose title is free keeps it.
    CCDBPageTemplate* second = ImportLayoutFile(Project(), ExportLayoutFile("Fresh"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_name, "Fresh");
    // A file that does not exist yields nullptr.
    EXPECT_EQ(ImportLayoutFile(Project(), CString((m_temp / "missing.twklayout").c_str())), nullptr);
}

TEST_F(LayoutCommandsTest, NewLayoutsAreBlankCopiesOrImportsWithTheirOwnNameFileAndId) {
    // Adds fourteen site colours, C0 to C13. A blank layout takes its link colour from the last
    // and its background from the first.
    for (int i = 0; i < 14; ++i)
        Project().m_siteColors.emplace_back(
            new CCDBSiteColor(CString::Formatted("C%d", i), "c", i, CIColorRGBA{uint8_t(i), 0, 0, 255}));
    // A document already has the page name the copy would take.
    abc.b->SetFilename("_layout_Copy.htm");
    // Gives the default layout a component, so the copy can be checked to hold its own instance.
    abc.layout->m_components.emplace_back(new CCDBComp("Comp1_X"));

    CCDBPageTemplate* blank = nullptr;
    // The request reads as name, a flag, a template path and a source. A set flag with no path
    // gives a blank layout; a clear flag with a source gives a copy; a set flag with a path gives
    // an import; a clear flag without a source gives nothing.
    ASSERT_EQ(AddLayout(Project(), {"Blank", true, CString(), nullptr}, blank), CAddLayoutResult::kAdded);
    EXPECT_EQ(blank->m_name, "Blank");
    EXPECT_EQ(blank->m_filename, "_layout_Blank.htm");
    EXPECT_EQ(blank->m_linkColor.m_kind, CCDBColor::kSiteColor);
    EXPECT_EQ(blank->m_linkColor.m_ref, Project().m_siteColors[13]->m_id);
    EXPECT_EQ(blank->m_bodyStyle.m_backColor.m_ref, Project().m_siteColors[0]->m_id);
    EXPECT_TRUE(blank->m_markup.IsEmpty());

    CCDBPageTemplate* copy = nullptr;
    ASSERT_EQ(AddLayout(Project(), {"Copy", false, CString(), abc.layout}, copy), CAddLayoutResult::kAdded);
    // _layout_Copy.htm is already a document's page name, so the copy gets _layout_Copy1.htm.
    EXPECT_EQ(copy->m_filename, "_layout_Copy1.htm");
    EXPECT_EQ(copy->m_markup, abc.layout->m_markup);
    ASSERT_EQ(copy->m_components.size(), 1u);
    EXPECT_NE(copy->m_components[0].get(), abc.layout->m_components[0].get());
    EXPECT_NE(copy->m_id, abc.layout->m_id);
    EXPECT_FALSE(copy->m_system);  // a copy of the default layout is not the default

    // Two layouts of one name get two page names.
    CCDBPageTemplate* again = nullptr;
    ASSERT_EQ(AddLayout(Project(), {"Blank", true, CString(), nullptr}, again), CAddLayoutResult::kAdded);
    EXPECT_EQ(again->m_filename, "_layout_Blank1.htm");

    CCDBPageTemplate* none = nullptr;
    EXPECT_EQ(AddLayout(Project(), {"X", false, CString(), nullptr}, none), CAddLayoutResult::kNothing);
    EXPECT_EQ(AddLayout(Project(), {"X", true, "/nonexistent.twklayout", nullptr}, none),
              CAddLayoutResult::kImportFailed);
    // The four are the default, Blank, Copy and the second Blank; the two failed requests added
    // none.
    EXPECT_EQ(Project().m_layouts.size(), 4u);

    CCDBPageTemplate* fromTemplate = nullptr;
    ASSERT_EQ(AddLayout(Project(), {"From template", true, ExportLayoutFile("Template"), nullptr}, fromTemplate),
              CAddLayoutResult::kAdded);
    EXPECT_EQ(fromTemplate->m_name, "From template");
    // The requested name wins over the exported title, and its space is dropped from the page
    // name.
    EXPECT_EQ(fromTemplate->m_filename, "_layout_Fromtemplate.htm");
    EXPECT_EQ(fromTemplate->m_markup, "<div>exported</div>");
}

TEST_F(LayoutCommandsTest, DeletingALayoutMovesItsDocumentsToTheDefaultLayout) {
    // The default layout is refused even before any other layout exists.
    EXPECT_EQ(DeleteLayout(Project(), abc.layout), CLayoutDeletion::kRefusedDefault);
    CCDBPageTemplate* other = AddNamedLayout("Other");
    abc.b->SetLayoutId(other->m_id);
    abc.a1->SetLayoutId(other->m_id);
    ASSERT_EQ(DeleteLayout(Project(), other), CLayoutDeletion::kDeleted);
    EXPECT_EQ(Project().m_layouts.size(), 1u);
    EXPECT_EQ(abc.b->GetLayoutId(), abc.layout->m_id);
    EXPECT_EQ(abc.a1->GetLayoutId(), abc.layout->m_id);
    // Exactly the pages of the moved documents change.
    CString marked;
    // Walks the tree in its own order, so the string lists A1 before B; unmoved documents stay
    // unmarked.
    ForEachContentNode(abc.Root(), [&](const CCDBBase& node) {
        if (node.IsChanged()) marked += node.GetTitle() + " ";
    });
    EXPECT_EQ(marked, "A1 B ");
    // A layout the project doesn't hold, and nullptr, are both reported as not in the project.
    CCDBPageTemplate stranger("Stranger");
    EXPECT_EQ(DeleteLayout(Project(), &stranger), CLayoutDeletion::kNotInProject);
    EXPECT_EQ(DeleteLayout(Project(), nullptr), CLayoutDeletion::kNotInProject);
}

TEST_F(LayoutCommandsTest, ThePreviewPatchWritesTheBodyStyleAndTheLinkRules) {
    CCDBPageTemplate& layout = *abc.layout;
    layout.m_bodyStyle.m_backColor = CCDBColor(CIColorRGBA{0x12, 0x34, 0x56, 255});
    layout.m_linkColor = CCDBColor(CIColorRGBA{0xAA, 0, 0, 255});
    layout.m_visitedLinkUnderline = false;
    layout.m_fullHeight = true;
    // Background #123456 and full height go into the body style. The visited rule has no colour
    // and, with its underline off, gets decoration none.
    const CLayoutPagePatch patch = BuildLayoutPagePatch(Project(), layout);
    EXPECT_NE(patch.bodyStyle.Find("background-color:#123456;"), -1) << patch.bodyStyle;
    EXPECT_NE(patch.bodyStyle.Find("height:100%;"), -1);
    EXPECT_EQ(patch.links[0].selector, "a");
    EXPECT_EQ(patch.links[0].color, "#AA0000");
    EXPECT_EQ(patch.links[0].decoration, "underline");
    EXPECT_EQ(patch.links[1].selector, "a:visited");
    EXPECT_EQ(patch.links[1].color, "");  // no colour: the rule loses its own
    EXPECT_EQ(patch.links[1].decoration, "none");
    EXPECT_EQ(patch.links[2].selector, "a:hover");

    // Texts go into the page script as string literals that nothing can break out of.
    CLayoutPagePatch hostile = patch;
    // Tries to close the string, run code, close the script element and end with a stray
    // backslash.
    hostile.bodyStyle = "x\"); alert(1); (\"</script>\\";
    const CString script = BuildLayoutPatchScript(hostile);
    // Each quote becomes \", the < becomes \x3C and the trailing backslash doubles, so the whole
    // text stays one literal.
    EXPECT_NE(script.Find("\"x\\\"); alert(1); (\\\"\\x3C/script>\\\\\""), -1) << script;
    EXPECT_EQ(script.Find("</script>"), -1);
}

}  // namespace
