/*
 * Exercises the project object's public behaviour on projects built in memory, mostly by placing
 * objects straight into its member lists and then checking what its lookup, naming, path and
 * marking methods return. The folder given to the constructor is the root of every derived path:
 * site, gre, library, cache, resource folders and the style sheet. Field replacement and date
 * output depend on the clock and time zone, so that test fixes both and restores the clock hook at
 * the end. The file-block tests write a block into an archive and read it back into a temporary
 * directory, checking where bytes land and where they must not.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "persist/CPSArchive.h"
#include "platform/Clock.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVarList.h"
#include "tests/projectdb/TimeZone.h"

namespace {

namespace fs = std::filesystem;

// Gives the colour a known id after construction so lookups can be checked against it, and returns
// the pointer for identity comparisons.
CCDBSiteColor* AddSiteColor(CCDBProject& project, const char* id, CIColorRGBA rgba) {
    auto* color = new CCDBSiteColor("c", "", 1, rgba);
    color->m_id = id;
    project.m_siteColors.emplace_back(color);
    return color;
}

TEST(CCDBProject, NewProjectAndFolder) {
    // The mixed separators check normalisation: as the asserts below show, GetFolder turns the
    // backslash into a slash and adds one trailing slash, keeps an already slashed path and leaves
    // an empty one empty.
    CCDBProject project("/home/u\\sites/shop");
    EXPECT_EQ(project.m_major, 2006);
    EXPECT_EQ(project.m_minor, 0);
    EXPECT_EQ(project.m_build, 1);
    EXPECT_EQ(project.GetDescription(), "Tarnwick");
    EXPECT_EQ(project.m_id.GetLength(), 38);
    EXPECT_EQ(project.GetName(), "");
    EXPECT_EQ(project.m_doctype, 1);
    EXPECT_EQ(project.m_lastGreNumber, 0);
    EXPECT_EQ(project.m_root.GetTitle(), "Content");
    EXPECT_EQ(project.m_root.GetType(), CCDBBase::kRoot);
    EXPECT_EQ(project.GetObjectCount(), 0);
    EXPECT_TRUE(project.m_layouts.empty() && project.m_siteColors.empty() && project.m_greStyles.empty());
    EXPECT_EQ(project.GetFolder(), "/home/u/sites/shop/");
    EXPECT_EQ(CCDBProject("/a/b/").GetFolder(), "/a/b/");
    EXPECT_EQ(CCDBProject("").GetFolder(), "");
    // The derived folders hang off the normalised folder: generated graphics under site/gre, and
    // library and cache directly below the project folder.
    EXPECT_EQ(project.GetGreFolder(), "/home/u/sites/shop/site/gre/");
    EXPECT_EQ(project.GetLibraryFolder(), "/home/u/sites/shop/library/");
    EXPECT_EQ(project.GetCacheFolder(), "/home/u/sites/shop/cache/");

    // Every new project carries two built-in document icons with fixed ids, names and sizes, 32
    // pixels for the normal one and 16 for the small one; the resource tests below find them by
    // these ids.
    const CCDBResImage& icon = project.GetNormalIcon();
    EXPECT_EQ(icon.GetName(), "Document Primary Icon");
    EXPECT_EQ(icon.GetId(), "contenticonnormal");
    EXPECT_EQ(icon.m_width, 32);
    EXPECT_EQ(project.GetSmallIcon().GetFilename(), "contenticonsmall.png");
    EXPECT_EQ(project.GetSmallIcon().m_height, 16);
}

TEST(CCDBProject, ContainerInterfaceOwnsListFour) {
    CCDBProject project("");
    // AddObject returns the pointer it stored, and RemoveObject refuses an object that was never
    // added, leaving the count at 1.
    CPSBase* kept = project.AddObject(new CCDBExtUrl("a"));
    CCDBExtUrl outside("b");
    EXPECT_FALSE(project.RemoveObject(&outside));
    EXPECT_EQ(project.GetObjectCount(), 1);
    EXPECT_EQ(project.GetObject(0), kept);
    EXPECT_TRUE(project.RemoveObject(kept));
    EXPECT_EQ(project.GetObjectCount(), 0);
}

TEST(CCDBProject, Lookups) {
    CCDBProject project("");
    AddSiteColor(project, "{A}", {1, 1, 1, 255});
    AddSiteColor(project, "{B}", {2, 2, 2, 255});
    // The index is the position in m_siteColors, so the second entry gives 1, and an id that
    // matches nothing gives -1.
    EXPECT_EQ(project.FindSiteColorIndex("{B}"), 1);
    EXPECT_EQ(project.FindSiteColorIndex("{b}"), -1);  // exact
    EXPECT_EQ(project.FindColor("{A}")->GetRGBA().r, 1);

    auto* layout = new CCDBPageTemplate("L");
    project.m_layouts.emplace_back(new CCDBPageTemplate("First"));
    project.m_layouts.emplace_back(layout);
    EXPECT_EQ(project.FindPageTemplate(layout->m_id), layout);
    // The default layout is the one whose m_system flag is set, not the first in the list, so
    // there is none until the flag is raised on the second layout.
    EXPECT_EQ(project.FindDefaultPageTemplate(), nullptr);
    layout->m_system = true;
    EXPECT_EQ(project.FindDefaultPageTemplate(), layout);

    auto* doc = new CCDBDoc("Doc");
    doc->SetFilename("about.htm");
    project.m_root.AddChild(doc);
    // Both a full site path and a backslash path reach the document stored as about.htm, so the
    // lookup accepts either separator before the file name.
    EXPECT_EQ(project.FindDocumentByFilename("/x/site/about.htm"), doc);
    EXPECT_EQ(project.FindDocumentByFilename("x\\about.htm"), doc);
    project.SetStartPage(doc);
    EXPECT_EQ(project.FindStartPage(), doc);
    EXPECT_TRUE(project.IsStartPage(*doc));
}

TEST(CCDBProject, GeneratedGraphicStylesShareNumbers) {
    CCDBProject project("");
    CCDBGREStyle red;
    red.m_textColor = CCDBColor(CIColorRGBA{255, 0, 0, 255});
    CCDBGREStyle blue;
    blue.m_textColor = CCDBColor(CIColorRGBA{0, 0, 255, 255});

    // Styles are matched by content: the first gets name 1, an equal copy returns the same stored
    // entry instead of adding one, and a different colour gets name 2.
    CCDBGREStyle* first = project.AddGREStyle(red);
    EXPECT_EQ(first->m_name, "1");
    EXPECT_EQ(project.AddGREStyle(CCDBGREStyle(red)), first);
    EXPECT_EQ(project.AddGREStyle(blue)->m_name, "2");
    EXPECT_EQ(project.m_lastGreNumber, 2);
    // The blue style was added second, so content lookup returns the entry at index 1 of the
    // generated list.
    EXPECT_EQ(project.FindGREStyle(blue), project.GetGreImage(1));

    project.ClearGreImages();
    EXPECT_EQ(project.GetGreImageCount(), 0);
    // m_lastGreNumber is not reset by ClearGreImages, so the next style after clearing is named 3
    // rather than 1.
    EXPECT_EQ(project.AddGREStyle(red)->m_name, "3");
}

TEST(CCDBProject, GraphicStyleDocumentUse) {
    CCDBProject project("");
    auto* style = new CCDBGREStyle("S");
    project.m_greStyles.emplace_back(style);
    // The text style's background points at the graphic style, so whether the text depends on the
    // document follows from that style's colours and image.
    CCDBStyle text;
    text.m_backImage.m_kind = CCDBImage::kGraphic;
    text.m_backImage.m_greStyleId = style->m_id;

    EXPECT_FALSE(project.GREStyleUsesDocumentColors(style->m_id));
    // An unknown style id answers false rather than failing.
    EXPECT_FALSE(project.GREStyleUsesDocumentColors("{missing}"));
    EXPECT_FALSE(text.DependsOnDocument(project));
    // A document colour in the overlay makes the style, and through it the text style, depend on
    // the document.
    style->m_overlayNewColor.m_kind = CCDBColor::kDocSecondary;
    EXPECT_TRUE(project.GREStyleUsesDocumentColors(style->m_id));
    EXPECT_TRUE(text.DependsOnDocument(project));

    style->m_overlayNewColor.m_kind = CCDBColor::kFixed;
    // A document icon as the style's background counts the same way as a document colour.
    style->m_backImage.m_kind = CCDBImage::kDocPrimaryIcon;
    EXPECT_TRUE(project.GREStyleUsesDocumentIcon(style->m_id));
    EXPECT_TRUE(text.DependsOnDocument(project));

    // The text style's own image set to a document icon makes it dependent by itself.
    text.m_backImage.m_kind = CCDBImage::kDocSecondaryIcon;
    EXPECT_TRUE(text.DependsOnDocument(project));
    // As a plain resource image the text style no longer follows its graphic style id, so the
    // document icon inside that style stops counting.
    text.m_backImage.m_kind = CCDBImage::kResource;
    EXPECT_FALSE(text.DependsOnDocument(project));
}

TEST(CCDBProject, ReplaceFields) {
    // The time zone and clock are fixed so the current-date field and the stored times print the
    // same on every machine.
    CScopedTimeZone zone("UTC");
    platform_clock::SetClockForTesting([] { return int64_t{1141642800}; });  // 2006-03-06 11:00
    CCDBProject project("");
    project.m_name = "Shop";
    project.m_settings.m_created = CTime(2005, 1, 2, 3, 4, 5);
    project.m_settings.m_modified = CTime(2006, 2, 3, 4, 5, 6);
    // Map values are expanded again, which turns {Owner} into the project name plus team, and a
    // map entry named like a document field is used in place of the document's own value, so Ann
    // never appears.
    project.SetMapValue("{Owner}", "{Project Name} team");
    project.SetMapValue("{Document Author}", "field wins");
    CCDBDoc doc("Welcome");
    doc.SetFilename("index.htm");
    doc.SetAuthor("Ann");
    doc.SetCreated(CTime(2004, 12, 31, 0, 0, 0));

    struct Case {
        const char* text;
        bool withDocument;
        const char* expected;
    };
    // Field names must match case exactly; document fields stay as written when no document is
    // passed; short date forms print numeric month, day and two-digit year, while the long form
    // spells out weekday and month.
    const Case cases[] = {
        {"{Project Name}/{Project Name}", false, "Shop/Shop"},
        {"{Owner}", false, "Shop team"},
        {"{Document Title}", false, "{Document Title}"},
        {"{Document Title} {Document Filename}", true, "Welcome index.htm"},
        {"{Document Author}", true, "field wins"},
        {"{project name}", false, "{project name}"},
        {"{Project Description}", false, "Tarnwick"},
        {"{Current Date Short}", false, "03/06/06"},
        {"{Project Created Short}|{Project Modified}", false, "01/02/05|Friday, February 3, 2006"},
        {"{Document Created Short}", true, "12/31/04"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project.ReplaceFields(c.text, c.withDocument ? &doc : nullptr), c.expected) << c.text;
    // Index 0 holds the entry that was set second and index 1 the {Owner} entry, so indices do not
    // follow insertion order.
    EXPECT_EQ(project.GetCustomFieldName(0), "{Document Author}");
    EXPECT_EQ(project.GetCustomFieldValue(1), "{Project Name} team");
    // A key that was never set gives an empty string.
    EXPECT_EQ(project.GetMapValue("{None}"), "");
    platform_clock::SetClockForTesting(nullptr);
}

// A layout counts as a search-result layout when one of its components has a script whose main
// class carries the SystemSearchResult attribute set to true.
TEST(CCDBProject, MarksSearchResultPages) {
    CCDBProject project("");
    auto* plain = new CCDBPageTemplate("Plain");
    auto* results = new CCDBPageTemplate("Results");
    auto* script = new CZScript(false);
    CZAttrClass attributes;
    attributes.SetValue("SystemSearchResult", CZValue(true));
    script->m_classes.emplace_back(new CZClass(CZClass::kMain, "Search", attributes));
    auto* component = new CCDBComp();
    component->SetScript(script);
    results->AddComponent(component);

    // Each document starts unchanged so that only the marking pass can set its changed flag.
    auto addDoc = [&](CCDBBase* parent, const CString& layoutId) {
        auto* doc = new CCDBDoc("d");
        doc->SetLayoutId(layoutId);
        doc->SetChanged(false);
        parent->AddChild(doc);
        return doc;
    };
    project.m_layouts.emplace_back(results);  // the first layout
    project.m_layouts.emplace_back(plain);
    CCDBBase* group = project.m_root.AddChild(new CCDBBase("Group", CCDBBase::kGroup));
    CCDBBase* onResults = addDoc(group, results->m_id);
    CCDBBase* onPlain = addDoc(group, plain->m_id);
    CCDBBase* unknown = addDoc(&project.m_root, "{gone}");
    // Documents on the results layout are marked even inside a group, the plain-layout document is
    // not, and the document with an unknown layout id is marked as well, which is why the results
    // layout is added first.
    project.MarkSearchResultPagesForBuild(nullptr);
    EXPECT_TRUE(onResults->IsChanged());
    EXPECT_FALSE(onPlain->IsChanged());
    EXPECT_TRUE(unknown->IsChanged());
}

TEST(CCDBProject, Doctype) {
    CCDBProject project("");
    // m_doctype 1 selects the strict XHTML doctype, 2 the transitional one, 0 the text in
    // m_customDoctype, and any other value, such as 77, falls back to strict.
    EXPECT_EQ(project.GetDoctype(),
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    project.m_doctype = 2;
    EXPECT_EQ(project.GetDoctype(),
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    project.m_doctype = 0;
    project.m_customDoctype = "<!DOCTYPE html>";
    EXPECT_EQ(project.GetDoctype(), "<!DOCTYPE html>");
    project.m_doctype = 77;
    EXPECT_NE(project.GetDoctype().Find("Strict"), -1);
}

// A project with one folder "pics" holding an image with a thumbnail.
struct ResourceFixture {
    CCDBProject project{"/p"};
    CCDBResFolder* folder = nullptr;
    CCDBResImage* image = nullptr;
    ResourceFixture() {
        folder = new CCDBResFolder("Pictures", "pics");
        folder->SetId("{F}");
        project.m_resFolders.emplace_back(folder);
        // The space and the upper-case extension make URL escaping and the thumbnail's extension
        // change show up in the expected strings.
        image = new CCDBResImage("Logo", CCDBResImage::kGif, "My Logo.GIF", 10);
        image->SetId("{R}");
        image->m_hasThumbnail = true;
        folder->AddChild(image);
    }
};

TEST(CCDBProject, ResourceLookupsPathsAndUrls) {
    ResourceFixture f;
    CCDBProject& project = f.project;
    // Resource ids match regardless of case and so do folder directory names, but folder ids must
    // match exactly; the built-in icons are found by id yet belong to no folder.
    EXPECT_EQ(project.FindResource("{r}"), f.image);
    EXPECT_EQ(project.FindResourceFolderOf("{r}"), f.folder);
    EXPECT_EQ(project.FindResFolderOf(f.image), f.folder);
    EXPECT_EQ(project.FindResFolderById("{f}"), nullptr);  // exact
    EXPECT_EQ(project.FindResFolderByDir("PICS"), f.folder);
    // The fixture folder is not created as the default kind, so there is no default resource
    // folder.
    EXPECT_EQ(project.GetDefaultResFolder(), nullptr);
    EXPECT_EQ(project.FindResource("ContentIconNormal"), &project.GetNormalIcon());
    EXPECT_EQ(project.FindResourceFolderOf("contenticonnormal"), nullptr);

    // Paths join the project folder, site/res, the folder directory and the file name, while URLs
    // are relative to the site and escape the space as %20; thumbnails sit in a tn subfolder with
    // a png extension in place of the original one.
    EXPECT_EQ(project.GetResourcePathById("{R}"), "/p/site/res/pics/My Logo.GIF");
    EXPECT_EQ(project.GetResourceThumbPathById("{R}"), "/p/site/res/pics/tn/My Logo.png");
    EXPECT_EQ(project.GetResourceUrlById("{R}"), "res/pics/My%20Logo.GIF");
    EXPECT_EQ(project.GetResourceThumbUrlById("{R}"), "res/pics/tn/My%20Logo.png");
    // Built-in icons live under res/default and have no thumbnail, so their thumbnail path is
    // empty.
    EXPECT_EQ(project.GetResourcePathById("contenticonsmall"), "/p/site/res/default/contenticonsmall.png");
    EXPECT_EQ(project.GetResourceUrlById("contenticonnormal"), "res/default/contenticonnormal.png");
    EXPECT_EQ(project.GetResourceThumbPathById("contenticonnormal"), "");

    // A folder called x.gifs keeps its name; only the file's extension is changed.
    f.folder->SetFilename("x.gifs");
    EXPECT_EQ(project.GetResourceThumbPathById("{R}"), "/p/site/res/x.gifs/tn/My Logo.png");

    // No thumbnail, no directory, or a name that is not one plain name: no path at all.
    struct Case {
        const char* directory;
        const char* file;
        bool thumbnail;
        const char* path;
        const char* thumb;
    };
    // A missing thumbnail empties only the thumbnail path, while an empty or parent directory, an
    // empty file name, or a file name with a parent step or backslash gives neither path.
    const Case cases[] = {
        {"pics", "a.png", false, "/p/site/res/pics/a.png", ""},
        {"", "a.png", true, "", ""},
        {"pics", "", true, "", ""},
        {"..", "a.png", true, "", ""},
        {"pics", "../../x", true, "", ""},
        {"pics", "a\\b", true, "", ""},
    };
    for (const Case& c : cases) {
        f.folder->SetFilename(c.directory);
        f.image->SetFilename(c.file);
        f.image->m_hasThumbnail = c.thumbnail;
        EXPECT_EQ(project.GetResourcePathById("{R}"), c.path) << c.directory << " " << c.file;
        EXPECT_EQ(project.GetResourceThumbPathById("{R}"), c.thumb) << c.directory << " " << c.file;
    }
    // A null folder gives an empty path.
    EXPECT_EQ(project.GetResourceFilePath(nullptr, f.image), "");

    project.SetFileName("site.old.twk");
    // Only the last extension of the project file name is replaced by css, one is added when there
    // is none, and an empty project file name gives an empty style sheet name; the path lies in
    // the site folder.
    EXPECT_EQ(project.GetStyleSheetFileName(), "site.old.css");
    EXPECT_EQ(project.GetStyleSheetPath(), "/p/site/site.old.css");
    project.SetFileName("noextension");
    EXPECT_EQ(project.GetStyleSheetFileName(), "noextension.css");
    project.SetFileName("");
    EXPECT_EQ(project.GetStyleSheetFileName(), "");
}

class FileBlockTest : public ::testing::Test {
protected:
    // Registers the project classes and gives each test an empty directory named after the process
    // id, so separate processes running these tests do not share it; TearDown removes it.
    void SetUp() override {
        RegisterProjectDbClasses();
        m_dir = fs::temp_directory_path() / ("twk-block-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Reads the whole file as raw bytes so content can be compared exactly.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_dir;
};

TEST_F(FileBlockTest, CopiesFilesWithoutOverwritingOrEscaping) {
    CCDBProject project("");
    const std::string content(70000, 'x');  // more than one piece
    std::ofstream(m_dir / "source.bin", std::ios::binary) << content;
    // The size check shows a block is a 32-bit length followed by the raw bytes with no per-piece
    // framing, and that a missing source writes nothing and returns false; the hand-made
    // three-byte block after it is the second block to be read.
    Bytes bytes = Store([&](CPSArchive& ar) {
        EXPECT_TRUE(project.WriteFileBlock(ar, (m_dir / "source.bin").c_str()));
        EXPECT_FALSE(project.WriteFileBlock(ar, (m_dir / "missing").c_str()));
        ar << int32_t{3};
        ar.Write("new", 3);
    });
    EXPECT_EQ(bytes.size(), 4 + content.size() + 4 + 3);

    const CString target = (m_dir / "lib").c_str();
    std::ofstream(m_dir / "keep.txt") << "old";
    {
        Loader loader(bytes);
        // The relative name mixes both separators and still yields nested directories a and b
        // under the target; the second read, whose name leads out of the target, fails and leaves
        // keep.txt as it was.
        EXPECT_TRUE(project.ReadFileBlock(loader.ar, "a\\b/file.bin", target));
        EXPECT_TRUE(project.ReadFileBlock(loader.ar, "../keep.txt", (m_dir / "lib").c_str()) == false);
    }
    EXPECT_EQ(Slurp(m_dir / "lib" / "a" / "b" / "file.bin"), content);

    // An existing file keeps its content and the block is still consumed.
    std::ofstream(m_dir / "lib" / "kept.txt") << "mine";
    Bytes two = Store([&](CPSArchive& ar) {
        ar << int32_t{5};
        ar.Write("other", 5);
        ar << int32_t{7};
    });
    Loader loader(two);
    // The existing file keeps its content, yet the call returns true and reads past the whole
    // block, so the next value read is the 7 that follows it.
    EXPECT_TRUE(project.ReadFileBlock(loader.ar, "kept.txt", target));
    int32_t next = 0;
    loader.ar >> next;
    EXPECT_EQ(next, 7);
    EXPECT_EQ(Slurp(m_dir / "lib" / "kept.txt"), "mine");
    EXPECT_EQ(Slurp(m_dir / "keep.txt"), "old");

    // Unsafe names write nothing anywhere.
    for (const char* bad : {"..", "a/../../x", "/etc/x", "c:x", ""}) {
        // Each name is tried against a fresh loader over the first bytes, so a refusal happens on
        // a real, complete block.
        Loader again(bytes);
        EXPECT_FALSE(project.ReadFileBlock(again.ar, bad, target)) << bad;
    }

    // Nor does a link that already sits in the folder lead the file elsewhere.
    fs::create_directories(m_dir / "outside");
    // The link is a directory inside the target that points outside it; reading through it returns
    // false and the outside folder stays empty.
    fs::create_directory_symlink(m_dir / "outside", m_dir / "lib" / "linked");
    Loader linked(bytes);
    EXPECT_FALSE(project.ReadFileBlock(linked.ar, "linked/file.bin", target));
    EXPECT_TRUE(fs::is_empty(m_dir / "outside"));
}

}  // namespace
