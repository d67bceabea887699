// What every load does to the project it opened: build flags, generated pictures, the missing-
// resource check, the built-in icons, placeholder pages and names in the program's language.
#include <filesystem>

#include "platform/PathUtil.h"
#include "project/PlaceholderPages.h"
#include "projectdb/CCDBDoc.h"
#include "tests/project/SessionFixture.h"

namespace {

namespace fs = std::filesystem;

// Every file name below the folder, sorted, '/' between levels.
std::vector<std::string> FilesBelow(const CString& folder) {
    // An iteration error ends the walk quietly, so a missing folder yields an empty list. Names
    // are relative to the folder and sorted so that comparisons do not depend on the order of the
    // walk.
    std::vector<std::string> names;
    std::error_code error;
    const fs::path root = pathutil::ToFs(folder);
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (!it->is_directory()) names.push_back(fs::relative(it->path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Recurses through every child; the failure message carries the node's title to show which node
// was not marked.
void ExpectAllChanged(const CCDBBase& node) {
    EXPECT_TRUE(node.IsChanged()) << node.GetTitle().c_str();
    for (int i = 0; i < node.GetChildCount(); ++i) ExpectAllChanged(*node.GetChild(i));
}

TEST_F(SessionTest, EveryLoadMarksAllPagesForABuildAndPreparesTheSiteFolder) {
    const CString folder = Folder("shop");
    auto shop = MakeShop(folder);
    shop->m_root.GetChild(0)->AddChild(new CCDBDoc("Sub"))->SetFilename("sub.htm");
    // All change flags are cleared before saving, so the flags seen after the load can only have
    // been set by the load.
    shop->m_root.SetChangedRecursive(false);
    const CString path = SaveProject(*shop, "Shop.twk");
    Write(folder + "site/gre/gre1.png", "picture");
    Write(folder + "site/gre/GRE2.PNG", "picture");
    Write(folder + "site/index.htm", "the built page");

    ASSERT_TRUE(m_session.LoadProject(path));
    CCDBProject& project = *m_session.GetProject();
    ExpectAllChanged(project.m_root);
    EXPECT_EQ(project.m_root.GetFilename(), "");
    // Files in site/gre/ are removed whatever their letter case, and the folder is left empty.
    EXPECT_EQ(FilesBelow(folder + "site/gre/"), std::vector<std::string>{});
    EXPECT_EQ(Read(folder + "site/res/default/contenticonnormal.png"), "normal icon");
    EXPECT_EQ(Read(folder + "site/res/default/contenticonsmall.png"), "small icon");
    // Pages that do not exist yet hold a blank; a built page is left alone.
    EXPECT_EQ(Read(folder + "site/about.htm"), " ");
    // A nested page's placeholder is written directly into site/, next to its parent's, under its
    // own file name.
    EXPECT_EQ(Read(folder + "site/sub.htm"), " ");
    EXPECT_EQ(Read(folder + "site/index.htm"), "the built page");
}

TEST_F(SessionTest, PlaceholderPagesNeverLeaveTheSiteFolderNorFollowLinks) {
    const CString folder = Folder("shop");
    auto shop = MakeShop(folder);
    shop->m_root.GetChild(0)->SetFilename("../escape.htm");
    shop->m_root.GetChild(1)->SetFilename("linked.htm");
    fs::create_directories(pathutil::ToFs(folder + "site"));
    fs::create_symlink(pathutil::ToFs(folder + "target.htm"), pathutil::ToFs(folder + "site/linked.htm"));

    // A file name that climbs out with ".." and a page that is a symbolic link are both skipped.
    // So neither escape.htm beside the site folder nor the link's target is created.
    CreatePlaceholderPages(*shop, nullptr);
    EXPECT_FALSE(Exists(folder + "escape.htm"));
    EXPECT_FALSE(Exists(folder + "target.htm"));
}

TEST_F(SessionTest, MissingResourcesAreListedAndRemovedOnlyWhenTheUserAgrees) {
    const CString folder = Folder("shop");
    auto shop = MakeShop(folder);
    CCDBResFolder& photos = *shop->m_resFolders[0];
    // Only a.jpg is absent from the disk; b.jpg exists as named, and c.jpg exists only as C.JPG.
    for (const char* file : {"a.jpg", "b.jpg", "c.jpg"}) photos.AddChild(new CCDBResImage(file, CCDBResImage::kJpeg, file));
    auto* other = new CCDBResFolder("Other", "other");
    other->AddChild(new CCDBResBase("Manual", CCDBResBase::kFile, "manual.pdf"));
    shop->m_resFolders.emplace_back(other);
    const CString path = SaveProject(*shop, "Shop.twk");
    Write(folder + "site/res/Photos/b.jpg", "b");
    // Made on Windows: the disk holds another letter case than the project names.
    Write(folder + "site/res/Photos/C.JPG", "c");
    // The folder "other" is found on disk as "OTHER", so folder names are matched regardless of
    // case too, and manual.pdf is not missing.
    Write(folder + "site/res/OTHER/manual.pdf", "pdf");

    m_ui.removeMissing = false;
    ASSERT_TRUE(m_session.LoadProject(path));
    ASSERT_EQ(m_ui.missingLists.size(), 1u);
    // Each listed entry is the resource folder's name, then '/', then the file name. Answering no
    // leaves all three photos in the project.
    EXPECT_EQ(m_ui.missingLists[0], std::vector<CString>{"Photos/a.jpg"});
    EXPECT_EQ(m_session.GetProject()->m_resFolders[0]->GetCount(), 3);

    // No keeps the resources, so the next load asks again; Yes removes exactly the listed one.
    m_ui.removeMissing = true;
    ASSERT_TRUE(m_session.LoadProject(path));
    ASSERT_EQ(m_ui.missingLists.size(), 2u);
    CCDBProject& project = *m_session.GetProject();
    // Removal keeps the remaining resources in their order, and the other folder is untouched.
    ASSERT_EQ(project.m_resFolders[0]->GetCount(), 2);
    EXPECT_EQ(project.m_resFolders[0]->GetChild(0)->GetFilename(), "b.jpg");
    EXPECT_EQ(project.m_resFolders[0]->GetChild(1)->GetFilename(), "c.jpg");
    EXPECT_EQ(project.m_resFolders[1]->GetCount(), 1);

    // Saved without it, the project asks nothing any more.
    ASSERT_TRUE(m_session.SaveProject());
    ASSERT_TRUE(m_session.LoadProject(path));
    // The count staying at two shows that the load after the save showed no list.
    EXPECT_EQ(m_ui.missingLists.size(), 2u);
}

// Built-in items stored under another language's names get the program language's names on load:
// the root, the first layout and the default resource folder. A resource folder of the ordinary
// kind keeps its name.
TEST_F(SessionTest, BuiltInNamesComeFromTheProgramsLanguage) {
    const CString folder = Folder("shop");
    auto shop = MakeShop(folder);
    shop->m_root.SetTitle("Inhalt");
    shop->m_layouts[0]->m_name = "Standard";
    shop->m_resFolders.emplace_back(new CCDBResFolder("<Standard>", "default", CCDBResFolder::kDefaultFolder));
    struct StyleCase {
        const char* name;
        bool predefined;
        const char* stored;
        const char* shown;
    };
    // A style is renamed only when it is predefined and its name is one of the known built-ins.
    // The match is case-sensitive, so "H2" keeps its stored name, as do a non-predefined "normal"
    // and the unknown "news".
    const StyleCase styles[] = {
        {"normal", true, "Standard", "Normal"},          {"h1", true, "Titel 1", "Heading 1"},
        {"h6", true, "Titel 6", "Heading 6"},            {"H2", true, "Titel 2", "Titel 2"},
        {"normal", false, "Mein Normal", "Mein Normal"}, {"news", true, "Neuigkeiten", "Neuigkeiten"},
    };
    for (const StyleCase& c : styles) {
        auto* style = new CCDBStyle(c.name, c.stored, CCDBStyle::kClass);
        style->m_system = c.predefined;
        shop->m_styleLib.AddStyle(style);
    }
    // With exactly 28 colours, each one takes the built-in name and short name for its position:
    // for example, index 0 becomes "Page Background", index 17 becomes "Menu Selected Button" and
    // index 27 becomes "Custom 4".
    for (int i = 0; i < 28; ++i) shop->m_siteColors.emplace_back(new CCDBSiteColor("Farbe", "F", 1, {1, 2, 3, 255}));
    const CString path = SaveProject(*shop, "Shop.twk");
    // The shared default document is changed before the load; the load resets its title, author,
    // description, HTML, colour and icon.
    GetDefaultDocument().SetTitle("Changed before");
    GetDefaultDocument().SetAuthor("Someone");

    ASSERT_TRUE(m_session.LoadProject(path));
    CCDBProject& project = *m_session.GetProject();
    EXPECT_EQ(project.m_root.GetTitle(), "Content");
    EXPECT_EQ(project.m_layouts[0]->m_name, "Default");
    EXPECT_EQ(project.m_resFolders[0]->GetName(), "Photos");
    EXPECT_EQ(project.m_resFolders[1]->GetName(), "<Default>");
    for (size_t i = 0; i < std::size(styles); ++i)
        EXPECT_EQ(project.m_styleLib.GetAt(static_cast<int>(i))->GetDisplayName(), styles[i].shown) << i;
    EXPECT_EQ(project.GetSiteColor(0)->m_name, "Page Background");
    EXPECT_EQ(project.GetSiteColor(0)->m_shortName, "Page Back");
    EXPECT_EQ(project.GetSiteColor(17)->m_name, "Menu Selected Button");
    EXPECT_EQ(project.GetSiteColor(17)->m_shortName, "Menu Sel Btn");
    EXPECT_EQ(project.GetSiteColor(27)->m_name, "Custom 4");

    const CCDBDoc& defaults = GetDefaultDocument();
    EXPECT_EQ(defaults.GetTitle(), "Title");
    EXPECT_EQ(defaults.GetAuthor(), "");
    EXPECT_EQ(defaults.GetDescription(), "");
    EXPECT_EQ(defaults.GetHtml(),
              "<p class=\"normal\">This text will be replaced by the content of the different documents using this "
              "layout.</p>");
    EXPECT_EQ(defaults.GetPrimaryColor(), CCDBColor(CIColorRGBA{64, 64, 64, 255}));
    EXPECT_EQ(defaults.GetSecondaryIconId(), "contenticonsmall");
}

TEST_F(SessionTest, OnlyAPaletteOfExactly28ColoursGetsTheBuiltInNames) {
    // One colour fewer or one more than 28, and every colour keeps its own name.
    for (const int count : {27, 29}) {
        SCOPED_TRACE(count);
        auto shop = MakeShop(Folder("colours" + std::to_string(count)));
        for (int i = 0; i < count; ++i) shop->m_siteColors.emplace_back(new CCDBSiteColor("Mine", "M", 1, {1, 2, 3, 255}));
        ASSERT_TRUE(m_session.LoadProject(SaveProject(*shop, "Shop.twk")));
        for (int i = 0; i < count; ++i) EXPECT_EQ(m_session.GetProject()->GetSiteColor(i)->m_name, "Mine") << i;
    }
}

}  // namespace
