/*
 * Tests moving layouts and colour schemes between projects through exchange files.
 * LayoutExchangeTest sets up a source project with a layout, styles, graphic styles, resources and
 * their files on disk, exports them with ExportLayout and imports the file into an empty target
 * with ImportLayout. Other tests build files by hand with WriteLayoutFile to check that bad
 * versions, tags, truncation, paths leading out of the project and symbolic links make an import
 * fail and leave the target unchanged. ColorSchemaTest fills palettes whose green channel equals
 * the position, then checks that ImportColorSchema recolours by position and appends extra
 * colours.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Two projects in folders of their own below one temporary folder: "source" with a layout that
// uses two text styles, a graphic style with a library picture and two resources (one image
// with a thumbnail) and their files; "target" empty but for what a test adds.
class LayoutExchangeTest : public ::testing::Test {
protected:
    // Both class sets are registered before any project is built, so archived objects can be
    // created by class name.
    void SetUp() override {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
        source = std::make_unique<CCDBProject>(CString((temp / "source/").c_str()));
        target = std::make_unique<CCDBProject>(CString((temp / "target/").c_str()));

        layout = new CCDBPageTemplate("Main");
        layout->m_system = true;
        // The project's list takes ownership, so the raw pointer kept here stays valid for as long
        // as the fixture.
        source->m_layouts.emplace_back(layout);

        heading = source->m_styleLib.AddStyle(new CCDBStyle("h1"));
        note = source->m_styleLib.AddStyle(new CCDBStyle("note", "Note", CCDBStyle::kClass));

        button = new CCDBGREStyle("Button");
        button->m_backImage.m_kind = CCDBImage::kLibrary;
        button->m_backImage.m_libraryFile = "Buttons\\blue.png";
        source->m_greStyles.emplace_back(button);
        // Both graphic styles name the same library file, so the export has one file to embed for
        // two users.
        auto* second = new CCDBGREStyle("Button 2");  // the same library file: embedded once
        second->m_overlayImage.m_kind = CCDBImage::kLibrary;
        second->m_overlayImage.m_libraryFile = "Buttons\\blue.png";
        source->m_greStyles.emplace_back(second);

        auto* images = new CCDBResFolder("Pictures", "Images");
        logo = new CCDBResImage("Logo", CCDBResImage::kGif, "logo.gif", 4);
        logo->m_hasThumbnail = true;
        images->AddChild(logo);
        source->m_resFolders.emplace_back(images);
        auto* docs = new CCDBResFolder("Documents", "docs");
        manual = docs->AddChild(new CCDBResBase("Manual", CCDBResBase::kFile, "manual.pdf", 3));
        source->m_resFolders.emplace_back(docs);

        // These files stand where each project keeps library pictures, resources and thumbnails;
        // the exporter reads them from there.
        temp.Write("source/library/Buttons/blue.png", "BLUE");
        temp.Write("source/site/res/Images/logo.gif", "GIF8");
        temp.Write("source/site/res/Images/tn/logo.png", "PNGT");
        temp.Write("source/site/res/docs/manual.pdf", "PDF");
    }

    // Exports the layout with both styles, both graphic styles and both resources into one file.
    bool Export(const std::string& path) {
        return source->ExportLayout(CString(path.c_str()), layout, {heading, note}, {button, source->m_greStyles[1].get()},
                                    {logo, manual});
    }

    std::string TargetFile(const std::string& relative) const { return ReadWholeFile(temp / ("target/" + relative)); }

    TempFolder temp;
    std::unique_ptr<CCDBProject> source;
    std::unique_ptr<CCDBProject> target;
    CCDBPageTemplate* layout = nullptr;
    CCDBStyle* heading = nullptr;
    CCDBStyle* note = nullptr;
    CCDBGREStyle* button = nullptr;
    CCDBResImage* logo = nullptr;
    CCDBResBase* manual = nullptr;
};

// A layout file written by hand: header, a layout, empty object lists, then what `body` adds
// after the folder pairs (library and resource file sections).
std::string WriteLayoutFile(const TempFolder& temp, const std::string& name, int32_t major, int32_t minor,
                            const std::function<void(CPSArchive&)>& body, const char* tag = "TWK:Layout") {
    // The body writes the library and resource sections, so each test decides what follows the
    // empty object lists.
    const std::string path = temp / name;
    CPSStreamFile stream;
    EXPECT_TRUE(stream.Open(CString(path.c_str()), false));
    {
        CPSArchive ar(stream);
        // The archive version is major × 256 + minor, so 2006.0 gives 513536.
        ar.SetVersion(major * 256 + minor);
        ar << CString(tag) << major << minor << int32_t{1};
        CCDBPageTemplate crafted("Crafted");
        ar.WriteObject(&crafted);
        // Four zero counts stand for empty object lists between the layout and the file sections.
        ar << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0};
        body(ar);
        ar.Flush();
    }
    stream.Close();
    return path;
}

TEST_F(LayoutExchangeTest, ImportBringsFilesStylesAndLayoutIntoAnotherProject) {
    // The target knows the folder under another letter case and holds a library file of the
    // same name already, which an import never overwrites.
    auto* existingImages = new CCDBResFolder("My images", "images");
    target->m_resFolders.emplace_back(existingImages);
    target->m_styleLib.AddStyle(new CCDBStyle("body"));
    target->m_styleLib.AddStyle(new CCDBStyle("p"));
    // The target already holds a library file of the same name, which the import must leave as it
    // is.
    temp.Write("target/library/Buttons/blue.png", "MINE");

    const std::string file = temp / "main.twklayout";
    ASSERT_TRUE(Export(file));
    ASSERT_TRUE(target->ImportLayout(CString(file.c_str())));

    EXPECT_EQ(TargetFile("library/Buttons/blue.png"), "MINE");
    // Stored as "Images\...": the files follow the receiving folder's directory name.
    EXPECT_EQ(ReadWholeFile(target->GetResourcePathById(logo->GetId()).c_str()), "GIF8");
    // The file follows the target folder's directory name "images", not the stored "Images".
    EXPECT_EQ(TargetFile("site/res/images/logo.gif"), "GIF8");
    EXPECT_EQ(TargetFile("site/res/images/tn/logo.png"), "PNGT");
    EXPECT_EQ(TargetFile("site/res/docs/manual.pdf"), "PDF");
    // A thumbnail folder is created for the new resource folder even though no thumbnail is stored
    // in it.
    EXPECT_TRUE(fs::is_directory(temp / "target/site/res/docs/tn"));

    // Styles numbered after the target's own.
    ASSERT_EQ(target->m_styleLib.GetCount(), 4);
    EXPECT_EQ(target->m_styleLib.GetAt(2)->GetName(), "h1");
    // Imported styles get ids that follow the target's two own styles, here 2 and 3.
    EXPECT_EQ(target->m_styleLib.GetAt(2)->m_id, 2);
    EXPECT_EQ(target->m_styleLib.GetAt(3)->m_id, 3);
    ASSERT_EQ(target->m_greStyles.size(), 2u);
    // Graphic styles keep the ids they had in the source.
    EXPECT_EQ(target->m_greStyles[0]->m_id, button->m_id);

    // The image joins the folder of the same directory; the file gets a new folder.
    ASSERT_EQ(target->m_resFolders.size(), 2u);
    ASSERT_EQ(existingImages->GetCount(), 1);
    EXPECT_EQ(existingImages->GetChild(0)->GetId(), logo->GetId());
    EXPECT_TRUE(dynamic_cast<CCDBResImage*>(existingImages->GetChild(0))->m_hasThumbnail);
    EXPECT_EQ(target->m_resFolders[1]->GetName(), "Documents");
    EXPECT_EQ(target->m_resFolders[1]->GetFilename(), "docs");
    // A resource whose folder is unknown gets a new ordinary folder with the source folder's name
    // and directory.
    EXPECT_EQ(target->m_resFolders[1]->m_kind, CCDBResFolder::kOrdinaryFolder);

    ASSERT_EQ(target->m_layouts.size(), 1u);
    EXPECT_EQ(target->m_layouts[0]->m_id, layout->m_id);
    EXPECT_TRUE(target->m_layouts[0]->m_system);

    // Again: everything is known by now, and only the layout is added, under a new id.
    ASSERT_TRUE(target->ImportLayout(CString(file.c_str())));
    EXPECT_EQ(target->m_styleLib.GetCount(), 4);
    EXPECT_EQ(target->m_greStyles.size(), 2u);
    EXPECT_EQ(existingImages->GetCount(), 1);
    EXPECT_EQ(target->m_resFolders[1]->GetCount(), 1);
    ASSERT_EQ(target->m_layouts.size(), 2u);
    EXPECT_EQ(target->m_layouts[1]->m_name, "Main");
    EXPECT_NE(target->m_layouts[1]->m_id, layout->m_id);
    EXPECT_FALSE(target->m_layouts[1]->m_system);
}

TEST_F(LayoutExchangeTest, FileRecordsEachEmbeddedFileOnceUnderItsStoredPath) {
    const std::string file = temp / "main.twklayout";
    ASSERT_TRUE(Export(file));
    const std::string bytes = ReadWholeFile(file);
    // The file starts with a length field and the layout tag.
    EXPECT_EQ(bytes.substr(0, 14), std::string("\x0a\0\0\0TWK:Layout", 14));
    // The library file appears only once, although two graphic styles name it.
    EXPECT_EQ(bytes.find("BLUE"), bytes.rfind("BLUE"));
    EXPECT_NE(bytes.find("Buttons\\blue.png"), std::string::npos);
    EXPECT_NE(bytes.find("Images\\tn\\logo.png"), std::string::npos);
}

TEST_F(LayoutExchangeTest, ExportThatCannotReadAFileLeavesNothingBehind) {
    fs::remove(temp / "source/site/res/docs/manual.pdf");
    const std::string fresh = temp / "fresh.twklayout";
    // The manual file is gone, so the export fails and must not create the file.
    EXPECT_FALSE(Export(fresh));
    EXPECT_FALSE(fs::exists(fresh));

    const std::string earlier = temp.Write("earlier.twklayout", "EARLIER");
    EXPECT_FALSE(Export(earlier));
    // A failed export leaves an existing file with its old content and leaves no ".tmp" entry
    // behind.
    EXPECT_EQ(ReadWholeFile(earlier), "EARLIER");
    EXPECT_EQ(temp.ListEntries().find(".tmp"), std::string::npos);
}

TEST_F(LayoutExchangeTest, ResourceFromNoFolderGoesToTheDefaultFolder) {
    auto* loose = new CCDBResBase("Loose", CCDBResBase::kFile, "loose.txt");
    const std::string file = temp / "loose.twklayout";
    ASSERT_TRUE(source->ExportLayout(CString(file.c_str()), layout, {}, {}, {loose}));
    // The loose resource belongs to no folder, so the test deletes it itself after the export.
    delete loose;

    auto* defaults = new CCDBResFolder("Default", "default", CCDBResFolder::kDefaultFolder);
    target->m_resFolders.emplace_back(new CCDBResFolder("Other", "other"));
    target->m_resFolders.emplace_back(defaults);
    ASSERT_TRUE(target->ImportLayout(CString(file.c_str())));
    // The resource goes to the folder of the default kind, not the first folder, and no new folder
    // is made.
    EXPECT_EQ(target->m_resFolders.size(), 2u);
    ASSERT_EQ(defaults->GetCount(), 1);
    EXPECT_EQ(defaults->GetChild(0)->GetName(), "Loose");
}

TEST_F(LayoutExchangeTest, PathOutsideTheProjectFailsTheWholeImport) {
    // Each case names one good library file first: it must not be written either.
    struct Case {
        const char* what;
        std::function<void(CPSArchive&)> sections;
    };
    // Writes one file section: the name, the byte count and then the bytes.
    auto block = [](CPSArchive& ar, const char* name, const char* bytes) {
        ar << CString(name) << static_cast<int32_t>(std::strlen(bytes));
        ar.Write(bytes, static_cast<int>(std::strlen(bytes)));
    };
    const Case cases[] = {
        {"library ..", [&](CPSArchive& ar) { ar << int32_t{2}; block(ar, "good.png", "OK"); block(ar, "..\\..\\evil", "BAD"); ar << int32_t{0}; }},
        {"library absolute", [&](CPSArchive& ar) { ar << int32_t{2}; block(ar, "good.png", "OK"); block(ar, "/tmp/evil", "BAD"); ar << int32_t{0}; }},
        {"resource ..", [&](CPSArchive& ar) { ar << int32_t{1}; block(ar, "good.png", "OK"); ar << int32_t{1}; block(ar, "..\\..\\evil", "BAD"); }},
        {"resource empty part", [&](CPSArchive& ar) { ar << int32_t{1}; block(ar, "good.png", "OK"); ar << int32_t{1}; block(ar, "a\\\\evil", "BAD"); }},
        {"resource drive", [&](CPSArchive& ar) { ar << int32_t{1}; block(ar, "good.png", "OK"); ar << int32_t{1}; block(ar, "C:\\evil", "BAD"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = WriteLayoutFile(temp, "crafted.twklayout", 2006, 0, c.sections);
        EXPECT_FALSE(target->ImportLayout(CString(file.c_str())));
        EXPECT_TRUE(target->m_layouts.empty());
        // Even the good file is not written, so every path is checked before anything goes to
        // disk.
        EXPECT_FALSE(fs::exists(temp / "target/library/good.png"));
        EXPECT_FALSE(fs::exists(temp / "evil"));
        EXPECT_FALSE(fs::exists("/tmp/evil"));
    }
}

TEST_F(LayoutExchangeTest, LinksInsideTheTargetProjectAreNotFollowed) {
    const std::string file = temp / "main.twklayout";
    ASSERT_TRUE(Export(file));
    // A folder the import would write into leads out of the project.
    for (const char* linked : {"library/Buttons", "site/res/Images", "site/res/docs/tn"}) {
        SCOPED_TRACE(linked);
        fs::create_directories(temp / "elsewhere");
        // Each pass links one folder the import would write into to a folder outside the project.
        const fs::path link = temp / ("target/" + std::string(linked));
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(temp / "elsewhere", link);
        EXPECT_FALSE(target->ImportLayout(CString(file.c_str())));
        EXPECT_TRUE(target->m_layouts.empty());
        EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));
        // Not even files outside the linked folder are written, so the import checks all folders
        // before writing.
        EXPECT_FALSE(fs::exists(temp / "target/site/res/docs/manual.pdf")) << "nothing is written at all";
        // Removing both folders gives each pass a fresh target without the earlier link.
        fs::remove_all(temp / "target");
        fs::remove_all(temp / "elsewhere");
    }
}

TEST_F(LayoutExchangeTest, RefusedFilesLeaveTheProjectUnchanged) {
    auto empty = [](CPSArchive& ar) { ar << int32_t{0} << int32_t{0}; };
    const std::string good = WriteLayoutFile(temp, "good.twklayout", 2006, 0, empty);
    const std::string newer = WriteLayoutFile(temp, "newer.twklayout", 2006, 1, empty);
    const std::string newerMajor = WriteLayoutFile(temp, "newer2.twklayout", 2007, 0, empty);
    // The tag differs only in letter case, and it is refused all the same.
    const std::string wrongTag = WriteLayoutFile(temp, "tag.twklayout", 2006, 0, empty, "TWK:layout");
    const std::string full = ReadWholeFile(good);
    // The copy loses its last three bytes, so its file sections end early.
    const std::string cut = temp.Write("cut.twklayout", full.substr(0, full.size() - 3));

    for (const std::string& path : {newer, newerMajor, wrongTag, cut, temp / "missing.twklayout"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(target->ImportLayout(CString(path.c_str())));
        EXPECT_TRUE(target->m_layouts.empty());
    }
    // Older projects refuse a file of a later version; the same or a later project takes it.
    target->m_major = 2005;
    EXPECT_FALSE(target->ImportLayout(CString(good.c_str())));
    target->m_major = 2006;
    ASSERT_TRUE(target->ImportLayout(CString(good.c_str())));
    EXPECT_EQ(target->m_layouts.back()->m_name, "Crafted");
}

class ColorSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
    }

    // Colour i gets green i, so a test can tell each position apart; red marks which palette a
    // colour came from.
    static void FillPalette(CCDBProject& project, int count, uint8_t red) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "Colour " + std::to_string(i);
            project.m_siteColors.push_back(std::make_unique<CCDBSiteColor>(CString(name.c_str()), CString(), i,
                                                                           CIColorRGBA{red, static_cast<uint8_t>(i), 0, 255}));
        }
    }

    TempFolder temp;
};

TEST_F(ColorSchemaTest, ImportRecoloursByPositionAndAppendsTheRest) {
    CCDBProject from(CString(temp.Path().c_str()));
    FillPalette(from, 30, 200);
    const std::string file = temp / "scheme.twkcolor";
    ASSERT_TRUE(from.ExportColorSchema(CString(file.c_str())));

    CCDBProject to(CString(temp.Path().c_str()));
    FillPalette(to, 28, 10);
    // Renaming the target's colours shows below that an import keeps names.
    for (auto& color : to.m_siteColors) color->m_name = "Mine " + color->m_name;
    const CString firstId = to.m_siteColors[0]->m_id;
    ASSERT_TRUE(to.ImportColorSchema(CString(file.c_str())));

    ASSERT_EQ(to.m_siteColors.size(), 30u);
    for (int i = 0; i < 28; ++i) {
        // The first 28 colours take the scheme's red and green by position but keep their own
        // names and ids.
        EXPECT_EQ(to.m_siteColors[i]->m_rgba.r, 200);
        EXPECT_EQ(to.m_siteColors[i]->m_rgba.g, i);
        EXPECT_EQ(to.m_siteColors[i]->m_name.Left(5), "Mine ");
    }
    EXPECT_EQ(to.m_siteColors[0]->m_id, firstId);
    EXPECT_EQ(to.m_siteColors[29]->m_name, "Colour 29");
    // Colours past the end of the target's palette are appended with the scheme's own names and
    // ids.
    EXPECT_EQ(to.m_siteColors[29]->m_id, from.m_siteColors[29]->m_id);

    // A shorter scheme leaves the colours beyond it alone.
    CCDBProject small(CString(temp.Path().c_str()));
    FillPalette(small, 2, 90);
    ASSERT_TRUE(small.ExportColorSchema(CString(file.c_str())));
    ASSERT_TRUE(to.ImportColorSchema(CString(file.c_str())));
    EXPECT_EQ(to.m_siteColors[1]->m_rgba.r, 90);
    // The two-colour scheme recolours only the first two positions; the third keeps red 200.
    EXPECT_EQ(to.m_siteColors[2]->m_rgba.r, 200);
}

TEST_F(ColorSchemaTest, RefusedFilesChangeNothing) {
    CCDBProject from(CString(temp.Path().c_str()));
    FillPalette(from, 3, 200);
    const std::string file = temp / "scheme.twkcolor";
    ASSERT_TRUE(from.ExportColorSchema(CString(file.c_str())));
    const std::string bytes = ReadWholeFile(file);

    std::string wrongTag = bytes;
    // The tag begins after the 4-byte length field, so this changes one of its letters.
    wrongTag[4 + 4] = 'c';  // "TWK:color..."
    std::string newer = bytes;
    // The index steps past the length field, the tag and the major version to the minor version's
    // first byte.
    newer[4 + 15 + 4] = 1;  // minor 1
    const std::string paths[] = {
        temp.Write("tag.twkcolor", wrongTag),
        temp.Write("newer.twkcolor", newer),
        temp.Write("cut.twkcolor", bytes.substr(0, bytes.size() - 2)),
        temp / "missing.twkcolor",
        temp.Write("layout.twkcolor", std::string("\x0a\0\0\0TWK:Layout", 14)),
    };
    CCDBProject to(CString(temp.Path().c_str()));
    FillPalette(to, 2, 10);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(to.ImportColorSchema(CString(path.c_str())));
        // Each refused file leaves the palette exactly as it was, in size and in colours.
        ASSERT_EQ(to.m_siteColors.size(), 2u);
        EXPECT_EQ(to.m_siteColors[0]->m_rgba.r, 10);
    }
    // Exporting into a folder that does not exist fails.
    EXPECT_FALSE(from.ExportColorSchema(CString((temp / "no/such/folder/x.twkcolor").c_str())));
}

}  // namespace
