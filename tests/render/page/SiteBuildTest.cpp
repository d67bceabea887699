// Writing pages: one file with progress, the tree walk, what a failing or unsafe page does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <tuple>

#include "app/FieldNames.h"
#include "platform/PathUtil.h"
#include "render/page/CREHRE.h"
#include "render/page/SiteBuildState.h"
#include "render/stylesheet/StyleSheet.h"
#include "tests/render/page/PageFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Unprivileged.h"

namespace {

using pagetest::ComponentSpec;
using pagetest::PageProject;
using Call = std::tuple<int, int, std::string>;

// Records every progress callback as position, range and text. The lambda captures this, so the
// log must outlive every use of the function it hands out.
struct ProgressLog {
    RenderProgressFunc Func()
    {
        return [this](int position, int range, const CString& text) { calls.emplace_back(position, range, text.str()); };
    }
    std::vector<Call> calls;
};

// Writing one page reports three steps on a range of 2: rendering, saving and done. A render in
// layout view names the layout instead of the document.
TEST(SiteBuild, RenderToFileReportsEachStep)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "x");
    std::filesystem::create_directories(site.SitePath(""));
    CREHRE renderer(site.project.get(), 0);
    ProgressLog log;
    ASSERT_TRUE(renderer.RenderToFile(doc, site.SitePath("index.htm").c_str(), log.Func(), false));
    EXPECT_EQ(log.calls, (std::vector<Call>{{0, 2, "Rendering Document Home"}, {1, 2, "Saving Document Home"}, {2, 2, "Done"}}));
    EXPECT_NE(ReadWholeFile(site.SitePath("index.htm")).find("<title>Home</title>"), std::string::npos);

    log.calls.clear();
    ASSERT_TRUE(renderer.RenderToFile(doc, site.SitePath("layout.htm").c_str(), log.Func(), true));
    EXPECT_EQ(std::get<2>(log.calls.front()), "Rendering Layout Main");
}

// When the file cannot be written, the last callback resets progress to 0 of 0 with no text. When
// the layout is missing, rendering stops after the first callback.
TEST(SiteBuild, RenderToFileFailures)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "x");
    CREHRE renderer(site.project.get(), 0);
    ProgressLog log;
    // The site folder does not exist: the page cannot be written.
    EXPECT_FALSE(renderer.RenderToFile(doc, site.SitePath("index.htm").c_str(), log.Func(), false));
    EXPECT_EQ(log.calls.back(), (Call{0, 0, ""}));

    log.calls.clear();
    doc->SetLayoutId("gone");
    EXPECT_FALSE(renderer.RenderToFile(doc, site.SitePath("index.htm").c_str(), log.Func(), false));
    EXPECT_EQ(log.calls, (std::vector<Call>{{0, 2, "Rendering Document Home"}}));
}

// The walk reports each node as its position out of the node count 5, starting with the root named
// Content, then 0 of 0 Done. RenderAll still returns true. Only nodes whose page was written lose
// their changed flag: the broken page and the group keep it, and the broken page is listed as
// failed with no file left.
TEST(SiteBuild, RenderAllWalksTheTreeAndClearsWrittenPagesOnly)
{
    PageProject site;
    CCDBDoc* home = site.AddDocument("Home", "index.htm", "home");
    auto* group = site.project->m_root.AddChild(new CCDBBase("Group", CCDBBase::kGroup));
    CCDBDoc* broken = site.AddDocument("Broken", "broken.htm", "", group);
    broken->SetLayoutId("missing");
    CCDBDoc* child = site.AddDocument("Child", "child.htm", "child", group);

    CREHRE renderer(site.project.get(), 0);
    ProgressLog log;
    EXPECT_TRUE(renderer.RenderAll(log.Func()));
    EXPECT_EQ(log.calls, (std::vector<Call>{{1, 5, "Rendering document Content."},
                                            {2, 5, "Rendering document Home."},
                                            {3, 5, "Rendering document Group."},
                                            {4, 5, "Rendering document Broken."},
                                            {5, 5, "Rendering document Child."},
                                            {0, 0, "Done"}}));
    EXPECT_FALSE(home->IsChanged());
    EXPECT_FALSE(child->IsChanged());
    EXPECT_TRUE(broken->IsChanged());
    EXPECT_TRUE(group->IsChanged());  // no file name, no page
    EXPECT_EQ(renderer.GetFailedPages(), std::vector<CString>{"broken.htm"});
    EXPECT_TRUE(pathutil::FileExists(site.SitePath("child.htm").c_str()));
    EXPECT_FALSE(pathutil::FileExists(site.SitePath("broken.htm").c_str()));
}

// Names with "..", a subfolder, a drive prefix or a backslash are refused, five in all. The build
// still succeeds and writes only the good page and the stylesheet.
TEST(SiteBuild, NamesThatLeaveTheSiteFolderAreRefused)
{
    PageProject site;
    for (const char* name : {"../evil.htm", "sub/evil.htm", "..", "c:evil.htm", "a\\b.htm"})
        site.AddDocument("Evil", name, "evil");
    CCDBDoc* good = site.AddDocument("Good", "good.htm", "good");
    CREHRE renderer(site.project.get(), 0);
    EXPECT_TRUE(renderer.RenderAll(nullptr));
    EXPECT_EQ(renderer.GetRefusedPages().size(), 5u);
    EXPECT_FALSE(good->IsChanged());
    // Only the stylesheet and the good page, nothing beside or above the site folder.
    EXPECT_EQ(site.folder.ListEntries(), "site\nsite/good.htm\nsite/site.css\n");
}

TEST(SiteBuild, UnwritablePageKeepsItsFlagAndTheWalkGoesOn)
{
    PageProject site;
    CCDBDoc* locked = site.AddDocument("Locked", "locked.htm", "");
    CCDBDoc* next = site.AddDocument("Next", "next.htm", "");
    site.folder.Write("site/locked.htm", "old");
    // The unprivileged run must be able to write into both folders, so that only locked.htm is
    // denied.
    MakeWritableForAll(site.folder.Path());
    MakeWritableForAll(site.SitePath(""));
    chmod(site.SitePath("locked.htm").c_str(), 0444);
    // Writing the read-only page fails, so it keeps its changed flag and its old content and is
    // listed as failed. The next page is still written.
    EXPECT_TRUE(RunUnprivileged([&] {
        CREHRE renderer(site.project.get(), 0);
        return renderer.RenderAll(nullptr) && locked->IsChanged() && !next->IsChanged() &&
               renderer.GetFailedPages() == std::vector<CString>{"locked.htm"} &&
               ReadWholeFile(site.SitePath("locked.htm")) == "old";
    }));
}

TEST(SiteBuild, AFullDiskKeepsThePreviousPageAndStyleSheet)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", std::string(4000, 'x').c_str());
    site.project->m_styleLib.AddStyle(new CCDBStyle("h1"));
    site.folder.Write("site/index.htm", "previous page");
    site.folder.Write("site/site.css", "previous sheet");
    CREHRE renderer(site.project.get(), 0);
    {
        // Under a 16-byte file size limit both writes fail. The earlier files stay as they were,
        // and no partial copy is left beside them.
        CFileSizeLimit full(16);
        EXPECT_FALSE(renderer.RenderToFile(doc, site.SitePath("index.htm").c_str(), nullptr, false));
        EXPECT_FALSE(WriteStyleSheetFile(*site.project, nullptr, site.SitePath("site.css").c_str(), false));
    }
    EXPECT_EQ(ReadWholeFile(site.SitePath("index.htm")), "previous page");
    EXPECT_EQ(ReadWholeFile(site.SitePath("site.css")), "previous sheet");
    EXPECT_EQ(site.folder.ListEntries(), "site\nsite/index.htm\nsite/site.css\n") << "no cut-off copy is left";
    // Once the limit is lifted, the same renderer writes the full page.
    EXPECT_TRUE(renderer.RenderToFile(doc, site.SitePath("index.htm").c_str(), nullptr, false));
    EXPECT_NE(ReadWholeFile(site.SitePath("index.htm")).find(std::string(4000, 'x')), std::string::npos);
}

TEST(SiteBuild, TheBuildPumpsMessagesAndCannotBeReentered)
{
    PageProject site;
    site.AddDocument("A", "a.htm", "");
    site.AddDocument("B", "b.htm", "");
    int pumps = 0;
    bool nestedResult = true;
    bool busySeen = false;
    // The hook runs while the build is busy: here three times for two pages. A RenderAll started
    // from inside it returns false. The previous hook is put back after the build, and the busy
    // flag is clear once the outer build ends.
    const MessagePumpHook previous = SetMessagePumpHook([&] {
        ++pumps;
        busySeen = IsSiteBuildRunning();
        CREHRE nested(site.project.get(), 0);
        nestedResult = nested.RenderAll(nullptr);
        return true;
    });
    CREHRE renderer(site.project.get(), 0);
    EXPECT_TRUE(renderer.RenderAll(nullptr));
    SetMessagePumpHook(previous);
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(busySeen);
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(IsSiteBuildRunning());
}

// A published build clears the document's changed flag. An editing render written to the same file
// sets it again, and that file holds editable markup.
TEST(SiteBuild, EditingPagesShowFieldNamesAndStayUnbuilt)
{
    PageProject site;
    CCDBDoc* doc = site.AddDocument("Home", "index.htm", "");
    site.layout->m_markup = "<p>{Document Title}</p>[sys_doctext_insert]";
    std::filesystem::create_directories(site.SitePath(""));
    LoadFieldNameMap();

    CREHRE output(site.project.get(), 0);
    ASSERT_TRUE(output.RenderAll(nullptr));
    EXPECT_FALSE(doc->IsChanged());

    CREHRE editing(site.project.get(), 1);
    ASSERT_TRUE(editing.RenderToFile(doc, site.SitePath("index.htm").c_str(), nullptr, false));
    EXPECT_TRUE(doc->IsChanged());
    const std::string page = ReadWholeFile(site.SitePath("index.htm"));
    EXPECT_NE(page.find("contenteditable=\"true\""), std::string::npos);
}

// A search result component embeds an upper-cased index of the documents' text, built anew on each
// RenderAll. After the second text changes to gamma, the next walk puts GAMMA into the first page
// too.
TEST(SiteBuild, EachWalkIndexesTheSiteAsItIsThen)
{
    PageProject site;
    ComponentSpec search;
    search.className = "Search";
    search.searchResult = true;
    site.AddComponent(search);
    CCDBDoc* first = site.AddDocument("First", "first.htm", "");
    first->m_text = "alpha";
    CCDBDoc* second = site.AddDocument("Second", "second.htm", "");
    second->m_text = "beta";

    CREHRE renderer(site.project.get(), 0);
    ASSERT_TRUE(renderer.RenderAll(nullptr));
    const std::string firstPage = ReadWholeFile(site.SitePath("first.htm"));
    const std::string secondPage = ReadWholeFile(site.SitePath("second.htm"));
    EXPECT_NE(firstPage.find("ALPHA"), std::string::npos);
    EXPECT_EQ(firstPage.find("GAMMA"), std::string::npos);
    // Both pages carry the same index, and after it the same (empty) body.
    EXPECT_EQ(firstPage.substr(firstPage.find("g_sys_results.AddDoc")),
              secondPage.substr(secondPage.find("g_sys_results.AddDoc")));

    second->m_text = "gamma";
    ASSERT_TRUE(renderer.RenderAll(nullptr));
    EXPECT_NE(ReadWholeFile(site.SitePath("first.htm")).find("GAMMA"), std::string::npos);
}

}  // namespace
