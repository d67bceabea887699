// New projects from a template folder (with a colour scheme and its preview) and from a template
// package: what lands on disk, what the project holds afterwards, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Paths.h"
#include "app/XmlCatalogs.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "project/NewProjectColorSchemes.h"
#include "project/NewProjectCreation.h"
#include "project/ProjectTemplateCatalog.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBSiteColor.h"
#include "render/markup/XValidator.h"
#include "styles/ColorSchemes.h"
#include "tests/app/ZipWriter.h"
#include "tests/project/SessionFixture.h"

namespace {

// Three opaque colours; the tests compare site colours and preview pixels against them by index.
const CIColorRGBA kSchemeColors[] = {{10, 20, 30, 255}, {40, 50, 60, 255}, {0, 128, 255, 255}};

class NewProjectTest : public SessionTest {
protected:
    // The templates folder and the location for new projects both end in a slash, so names are
    // appended to them directly.
    NewProjectTest() {
        m_templates = GetProjectTemplatesFolder();
        m_location = Folder("sites");
    }

    // The template "Biz": its project with four site colours, its preview picture and the
    // default-scheme file inside its folder.
    CProjectTemplateEntry WriteBizTemplate() {
        const CString folder = m_templates + "biz/";
        std::filesystem::create_directories(pathutil::ToFs(folder));
        auto project = MakeShop(folder);
        // Four site colours, one more than the scheme has, so a test can see what happens to the
        // colour the scheme does not cover.
        for (int i = 0; i < 4; ++i)
            project->m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
                CString::Formatted("Colour %d", i), "c", 1, CIColorRGBA{200, 200, 200, 255}));
        project->m_settings.m_ftpServer = "ftp.template.example";
        SaveProject(*project, "Biz.twk");
        // The picture, the scheme-name file and the project file are template parts that
        // CopyTemplateProject leaves behind; the photo under site/res is copied.
        Write(folder + "Biz.png", "picture");
        Write(folder + "DefaultColorScheme.info", "Ocean");
        Write(folder + "site/res/Photos/a.txt", "a");
        // Paths in the entry are relative to the templates folder.
        return CProjectTemplateEntry{"Business", "biz/Biz.png", "biz/Biz.twk", "", "biz", "Biz", "biz/wizard"};
    }

    // A scheme of three colours, through the catalogue and a scheme file as the wizard reads it.
    std::vector<CColorSchemeEntry> WriteThreeColourScheme() {
        CCDBProject scheme{CString()};
        for (const CIColorRGBA& color : kSchemeColors)
            scheme.m_siteColors.push_back(std::make_unique<CCDBSiteColor>("c", "c", 1, color));
        const CString folder = GetColorSchemesFolder();
        // Broken points to a file that is never written, so LoadCatalogColorSchemes leaves it out.
        Write(folder + "twkcolorschemes_en.xml",
              "<twkcolorschemes><colorscheme name=\"Ocean\" src=\"ocean.twkcolor\"/>"
              "<colorscheme name=\"Broken\" src=\"missing.twkcolor\"/></twkcolorschemes>");
        EXPECT_TRUE(scheme.ExportColorSchema(folder + "ocean.twkcolor"));
        // The catalogue must be loaded before LoadCatalogColorSchemes reads entries from it.
        LoadColorSchemeCatalog();
        std::vector<CColorSchemeEntry> schemes;
        LoadCatalogColorSchemes(schemes);
        return schemes;
    }

    CString m_templates;
    CString m_location;
};

// Copying and then preparing a template. The copy takes the new name, leaves the template's own
// files behind and keeps its resources. PrepareNewTemplateProject then gives the loaded project a
// new id, the scheme's colours and the wizard's default information.
TEST_F(NewProjectTest, TemplateFolderBecomesANamedProjectInTheChosenColours) {
    const CProjectTemplateEntry entry = WriteBizTemplate();
    std::vector<CColorSchemeEntry> schemes = WriteThreeColourScheme();
    ASSERT_EQ(schemes.size(), 1u) << "a scheme whose file is missing is left out";
    EXPECT_EQ(schemes[0].name, "Ocean");

    NewProjectPlaceProblem problem;
    const CString file = CopyTemplateProject(entry, m_templates, m_location, "Shop", problem);
    ASSERT_EQ(file, m_location + "Shop/Shop.twk");
    EXPECT_FALSE(Exists(m_location + "Shop/Biz.twk"));
    EXPECT_FALSE(Exists(m_location + "Shop/Biz.png"));
    EXPECT_FALSE(Exists(m_location + "Shop/DefaultColorScheme.info"));
    EXPECT_EQ(Read(m_location + "Shop/site/res/Photos/a.txt"), "a");
    EXPECT_TRUE(Exists(m_templates + "biz/Biz.twk")) << "the template stays as it was";

    // The project is loaded first because PrepareNewTemplateProject works on the project in
    // memory.
    ASSERT_TRUE(m_session.LoadProject(file));
    CCDBProject& project = *m_session.GetProject();
    // Kept to show below that the id is replaced.
    const CString templateId = project.m_id;
    CNewProjectInfo info = CNewProjectInfo::MakeDefault();
    info.fields[0] = "Shop & Co";
    // The scheme's three colours replace site colours 0 to 2 by index, while colour 3 and all
    // names stay. fields[0] becomes the {Project Company} entry, and the untouched defaults supply
    // the URL, description and calendar names.
    PrepareNewTemplateProject(project, "Shop", "Shop.twk", schemes[0].scheme.get(), info);
    EXPECT_NE(project.m_id, templateId);
    EXPECT_EQ(project.m_name, "Shop");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(project.GetSiteColor(i)->m_rgba, kSchemeColors[i]) << i;
    EXPECT_EQ(project.GetSiteColor(3)->m_rgba, (CIColorRGBA{200, 200, 200, 255})) << "beyond the scheme's colours";
    EXPECT_EQ(project.GetSiteColor(1)->m_name, "Colour 1") << "names stay";
    EXPECT_EQ(project.GetMapValue("{Project Company}"), "Shop & Co");
    EXPECT_EQ(project.GetMapValue("{Project URL}"), "http://www.example.com");
    EXPECT_EQ(project.m_description, info.description);
    EXPECT_EQ(project.m_settings.GetMonthName(0), "January");
    EXPECT_EQ(project.m_settings.GetWeekdayShortName(6), "Sun");
    EXPECT_TRUE(project.m_root.GetChild(1)->IsChanged());
}

// Half of a 4 x 4 picture in the colour, the other half transparent.
CIImageRGBA HalfLayer(const CIColorRGBA& color, bool left) {
    // Columns 0 and 1 are coloured when left is true, columns 2 and 3 otherwise; the rest stays
    // fully transparent.
    CIImageRGBA image(4, 4);
    image.Fill({0, 0, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = left ? 0 : 2; x < (left ? 2 : 4); ++x) image.GetPixel(x, y) = color;
    return image;
}

// Allows a difference of up to 3 per channel and does not compare alpha.
void ExpectNear(const CIColorRGBA& actual, const CIColorRGBA& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 3) << what;
    EXPECT_NEAR(actual.g, expected.g, 3) << what;
    EXPECT_NEAR(actual.b, expected.b, 3) << what;
}

// Layer file names carry a colour index and, after __bg#, a base colour. Index 2 lies inside the
// scheme's three colours and is recoloured to colour 2. Index 9 lies beyond them and keeps its
// green. Biz_cs_1.png has no base colour and is skipped, which leaves two layers.
TEST_F(NewProjectTest, SchemeLayerIsRecolouredToItsSiteColour) {
    const CProjectTemplateEntry entry = WriteBizTemplate();
    std::vector<CColorSchemeEntry> schemes = WriteThreeColourScheme();
    ASSERT_FALSE(schemes.empty());
    Folder("system/templates/projects/biz/wizard");
    ASSERT_TRUE(WritePngRgba(m_templates + "biz/wizard/Biz_cs_2__bg#FF0000.png", HalfLayer({255, 0, 0, 255}, true)));
    ASSERT_TRUE(WritePngRgba(m_templates + "biz/wizard/Biz_cs_9__bg#00FF00.png", HalfLayer({0, 255, 0, 255}, false)));
    Write(m_templates + "biz/wizard/Biz_cs_1.png", "no base colour: ignored");

    CColorSchemeLayers layers;
    LoadTemplateColorSchemeLayers(&entry, m_templates, layers);
    ASSERT_EQ(layers.size(), 2u);
    CIImageRGBA preview;
    // Composes the layers into one 4 x 4 picture, with each layer taking the site colour of its
    // index where the scheme has one.
    ASSERT_TRUE(ComposeColorSchemePreview(schemes[0].scheme.get(), layers, nullptr, preview));
    ASSERT_EQ(preview.GetWidth(), 4);
    // Pixel (0,0) lies in the left half, drawn by layer 2.
    ExpectNear(preview.GetPixel(0, 0), kSchemeColors[2], "the layer of colour 2");
    // Pixel (3,3) lies in the right half, drawn by layer 9.
    ExpectNear(preview.GetPixel(3, 3), {0, 255, 0, 255}, "a layer beyond the scheme keeps its colour");

    // The template's own colours come first; the default name picks its entry in any case.
    CColorSchemeEntry own;
    // The template's own project supplies a scheme made of its four site colours.
    ASSERT_TRUE(MakeTemplateDefaultScheme(entry, m_templates, own));
    EXPECT_EQ(own.name, "<Default colors for project>");
    EXPECT_EQ(own.scheme->GetSiteColorCount(), 4);
    // A DefaultColorScheme.info at the templates root, padded and in lower case, still picks Ocean
    // at index 1. A name with no match gives 0, the template's own entry.
    Write(m_templates + "DefaultColorScheme.info", "  ocean \n");
    EXPECT_EQ(FindPreselectedScheme({own.name, "Ocean"}, ReadDefaultColorSchemeName(m_templates)), 1);
    EXPECT_EQ(FindPreselectedScheme({own.name, "Ocean"}, "Lagoon"), 0);
}

// The template has no wizard layers, so LoadTemplateColorSchemeLayers takes the one layer from the
// default layer folder.
TEST_F(NewProjectTest, WithoutLayersOfItsOwnATemplateShowsTheDefaultPreview) {
    CIImageRGBA layer(2, 2);
    layer.Fill({255, 0, 0, 255});
    std::filesystem::create_directories(pathutil::ToFs(GetDefaultColorSchemeLayerFolder()));
    ASSERT_TRUE(WritePngRgba(GetDefaultColorSchemeLayerFolder() + "default_cs_0__bg#FF0000.png", layer));
    const CProjectTemplateEntry entry = WriteBizTemplate();
    CColorSchemeLayers layers;
    LoadTemplateColorSchemeLayers(&entry, m_templates, layers);
    EXPECT_EQ(layers.size(), 1u);
}

// Every case is refused with an empty path and the matching problem, and the user's project file
// is unchanged afterwards.
TEST_F(NewProjectTest, NothingIsCreatedOverWhatIsThere) {
    const CProjectTemplateEntry entry = WriteBizTemplate();
    Write(m_location + "Shop/Shop.twk", "the user's own project");
    struct Case {
        const char* what;
        CString location;
        CString name;
        NewProjectPlaceProblem problem;
    };
    // A relative location counts as missing. The path case pairs a 100-character folder with a
    // 60-character name, so the problem reported is the length of the whole path.
    const Case cases[] = {
        {"folder holds a project", m_location, "Shop", NewProjectPlaceProblem::kFolderNotEmpty},
        {"relative location", "sites/", "Other", NewProjectPlaceProblem::kLocationMissing},
        {"missing location", m_location + "nowhere/", "Other", NewProjectPlaceProblem::kLocationMissing},
        {"name too long", m_location, CString('n', 65), NewProjectPlaceProblem::kNameTooLong},
        {"path too long", m_location + CString('d', 100) + "/", CString('n', 60), NewProjectPlaceProblem::kPathTooLong},
    };
    // The long folder is created so that case fails on length, not as a missing location.
    std::filesystem::create_directories(pathutil::ToFs(m_location + CString('d', 100)));
    for (const Case& c : cases) {
        NewProjectPlaceProblem problem = NewProjectPlaceProblem::kNone;
        EXPECT_EQ(CopyTemplateProject(entry, m_templates, c.location, c.name, problem), "") << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
    EXPECT_EQ(Read(m_location + "Shop/Shop.twk"), "the user's own project");
    // The message for a folder that is not empty includes the folder's path.
    EXPECT_NE(DescribeNewProjectPlaceProblem(NewProjectPlaceProblem::kFolderNotEmpty, "/x/Shop").Find("/x/Shop"), -1);
}

TEST_F(NewProjectTest, ProjectFileIsRenamedByExactName) {
    CProjectTemplateEntry entry = WriteBizTemplate();
    NewProjectPlaceProblem problem;
    // "biz" differs from the template's "Biz" only in case: on this system that is another file.
    const CString file = CopyTemplateProject(entry, m_templates, m_location, "biz", problem);
    ASSERT_EQ(file, m_location + "biz/biz.twk");
    EXPECT_TRUE(Exists(file));
    EXPECT_FALSE(Exists(m_location + "biz/Biz.twk"));
    EXPECT_TRUE(m_session.LoadProject(file));
}

// Only templates whose project file exists under the templates folder are listed. A's file is
// missing and Escape's ../ path leads out, which leaves the three Biz entries. Only the exact text
// true preselects, so Biz 3 at index 2 is chosen and Biz 2's TRUE is not.
TEST_F(NewProjectTest, CatalogueListsTemplatesWhoseProjectExists) {
    WriteBizTemplate();
    CXValidator catalog;
    catalog.Validate(
        "<twkprojects><project name=\"A\" projectsrc=\"missing/A.twk\" id=\"A\"/>"
        "<project name=\"Biz\" projectsrc=\"biz/Biz.twk\" projectpath=\"biz\" id=\"Biz\"/>"
        "<project name=\"Escape\" projectsrc=\"../Biz.twk\" id=\"Biz\"/>"
        "<project name=\"Biz 2\" projectsrc=\"biz/Biz.twk\" projectpath=\"biz\" id=\"Biz\" selected=\"TRUE\"/>"
        "<project name=\"Biz 3\" projectsrc=\"biz/Biz.twk\" projectpath=\"biz\" id=\"Biz\" selected=\"true\"/>"
        "</twkprojects>");
    const CProjectTemplateList list = ListProjectTemplates(&catalog.GetRoot(), m_templates);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].name, "Biz");
    EXPECT_EQ(list.preselected, 2) << "only \"true\" exactly preselects";
    // The template folder is the templates folder plus projectpath and a slash.
    EXPECT_EQ(list.entries[0].GetTemplateFolder(m_templates), m_templates + "biz/");
    // A null catalogue root gives an empty list.
    EXPECT_EQ(ListProjectTemplates(nullptr, m_templates).entries.size(), 0u);
}

// --- template packages ---------------------------------------------------------------------------

class PackageProjectTest : public NewProjectTest {
protected:
    // A blank package: its project "blank_project" with a deployment of its own, a localisation
    // file and a component.
    CString WriteBlankPackage(std::vector<ZipEntry> extra = {}) {
        // The deployment settings set below are ones that creation from the package must clear;
        // the tests expect only the port to survive.
        const CString folder = Folder("package");
        auto project = MakeShop(folder);
        project->m_name = "_(Blank)_";
        project->m_settings.m_ftpServer = "ftp.example.com";
        project->m_settings.m_ftpUser = "maker";
        project->m_settings.m_websiteAddress = "http://maker.example.com";
        project->m_settings.m_ftpFolder = "/www";
        project->m_settings.m_ftpActiveMode = true;
        project->m_settings.m_ftpPort = 2121;
        project->m_settings.m_uploadConnections = 5;
        project->m_settings.SetValue("TwkfServer", "lamp");
        project->SetStartPage(project->m_root.GetChild(0));
        SaveProject(*project, "blank_project.twk");
        // MenuTree.vcomp has the same name as a program component, so it is expected not to be
        // installed.
        std::vector<ZipEntry> entries{
            {"blank_project.twk", Read(folder + "blank_project.twk")},
            {"site/res/Photos/a.png", "a"},
            {"onlineprojectinfo/blank_project_en.xml",
             "<twkprojecttemplatelocalizationdata><replace key=\"Blank\">My blank site</replace>"
             "</twkprojecttemplatelocalizationdata>"},
            {"components/Ticker.vcomp", "ticker"},
            {"components/MenuTree.vcomp", "a replacement of the program's own"},
        };
        entries.insert(entries.end(), extra.begin(), extra.end());
        const std::string zip = m_temp / "blank_project.zip";
        EXPECT_TRUE(WriteZip(zip, entries));
        return zip.c_str();
    }

    // The project folder comes from MakeEmptyProjectSafeName, which turns "My Site" into MySite. A
    // MenuTree.vcomp in the system components folder clashes with the package's one.
    CPackageProjectRequest Request(const CString& package, const CString& name) {
        CPackageProjectRequest request;
        request.package = package;
        request.name = name;
        request.projectFolder = GetNewProjectFolder(m_location, MakeEmptyProjectSafeName(name));
        request.languageCode = "en";
        request.componentsFolder = Folder("user/components");
        request.systemComponentsFolder = Folder("system/components");
        Write(request.systemComponentsFolder + "MenuTree.vcomp", "the program's own");
        return request;
    }
};

// The created project takes the new name and a new id. It loses the package's project file,
// localisation folder and deployment settings, keeps its port, and gets the placeholder company.
// Only package components the program lacks are copied to the user's folder.
TEST_F(PackageProjectTest, BlankPackageGivesANewlyNamedProjectWithoutDeployment) {
    const CPackageProjectRequest request = Request(WriteBlankPackage(), "My Site");
    const CPackageProjectOutcome outcome = CreateProjectFilesFromPackage(request);
    ASSERT_EQ(outcome.result, PackageProjectResult::kCreated);
    EXPECT_EQ(outcome.projectFile, m_location + "MySite/MySite.twk");
    EXPECT_FALSE(Exists(m_location + "MySite/blank_project.twk"));
    EXPECT_FALSE(Exists(m_location + "MySite/onlineprojectinfo")) << "its localisation files are gone";

    CCDBProject project{CString()};
    ASSERT_TRUE(project.Load(outcome.projectFile));
    EXPECT_EQ(project.m_name, "My Site");
    EXPECT_EQ(project.m_id.GetLength(), 38);
    CCDBProject original{CString()};
    ASSERT_TRUE(original.Load(m_temp.Path().c_str() + CString("/package/blank_project.twk")));
    EXPECT_NE(project.m_id, original.m_id);
    const CCDBProjectSettings& settings = project.m_settings;
    EXPECT_EQ(settings.m_ftpServer, "");
    EXPECT_EQ(settings.m_ftpUser, "");
    EXPECT_EQ(settings.m_websiteAddress, "");
    EXPECT_EQ(settings.m_ftpFolder, "");
    EXPECT_FALSE(settings.m_ftpActiveMode);
    EXPECT_EQ(settings.m_uploadConnections, 1);
    EXPECT_TRUE(settings.m_values.empty());
    EXPECT_EQ(settings.m_ftpPort, 2121) << "the port stays";
    EXPECT_EQ(project.GetMapValue("{Project Company}"), "Your Company");

    // Ticker is copied to the user's components; MenuTree is not, and the system copy keeps its
    // text.
    EXPECT_EQ(Read(request.componentsFolder + "Ticker.vcomp"), "ticker");
    EXPECT_FALSE(Exists(request.componentsFolder + "MenuTree.vcomp")) << "the program's own is never shadowed";
    EXPECT_EQ(Read(request.systemComponentsFolder + "MenuTree.vcomp"), "the program's own");
}

// An existing user component is not replaced. Creating the same project a second time gives
// kProjectExists and leaves the first file byte for byte.
TEST_F(PackageProjectTest, ExistingComponentsAndProjectsAreNotReplaced) {
    CPackageProjectRequest request = Request(WriteBlankPackage(), "My Site");
    Write(request.componentsFolder + "Ticker.vcomp", "the user's ticker");
    ASSERT_EQ(CreateProjectFilesFromPackage(request).result, PackageProjectResult::kCreated);
    EXPECT_EQ(Read(request.componentsFolder + "Ticker.vcomp"), "the user's ticker");
    const std::string saved = Read(m_location + "MySite/MySite.twk");
    EXPECT_EQ(CreateProjectFilesFromPackage(request).result, PackageProjectResult::kProjectExists);
    EXPECT_EQ(Read(m_location + "MySite/MySite.twk"), saved);
}

// Junk bytes are unreadable, an unsigned zip is refused when a signature is required, and a zip
// with no project file gives kUnreadableProject; the first two leave no project folder.
TEST_F(PackageProjectTest, BadPackagesAreReported) {
    Write(m_location + "junk.zip", "not a zip");
    CPackageProjectRequest junk = Request(m_location + "junk.zip", "A");
    EXPECT_EQ(CreateProjectFilesFromPackage(junk).result, PackageProjectResult::kUnreadablePackage);
    EXPECT_FALSE(Exists(m_location + "A"));

    CPackageProjectRequest unsigned_ = Request(WriteBlankPackage(), "B");
    unsigned_.requireSignature = true;
    EXPECT_EQ(CreateProjectFilesFromPackage(unsigned_).result, PackageProjectResult::kUnsignedPackage);
    EXPECT_FALSE(Exists(m_location + "B"));

    const std::string noProject = m_temp / "empty.zip";
    ASSERT_TRUE(WriteZip(noProject, {{"readme.txt", "x"}}));
    EXPECT_EQ(CreateProjectFilesFromPackage(Request(noProject.c_str(), "C")).result,
              PackageProjectResult::kUnreadableProject);
    EXPECT_EQ(GetPackageProjectMessageId(PackageProjectResult::kUnreadableProject), 14902u);
}

// "blank project" becomes blankproject. "blank_project" keeps its underscore and so equals the
// package's project name, yet the file is still created under that name.
TEST_F(PackageProjectTest, SafeNameEqualToThePackageKeepsItsFile) {
    const CPackageProjectOutcome outcome = CreateProjectFilesFromPackage(Request(WriteBlankPackage(), "blank project"));
    ASSERT_EQ(outcome.result, PackageProjectResult::kCreated);
    EXPECT_EQ(outcome.projectFile, m_location + "blankproject/blankproject.twk");
    const CPackageProjectOutcome same = CreateProjectFilesFromPackage(Request(WriteBlankPackage(), "blank_project"));
    ASSERT_EQ(same.result, PackageProjectResult::kCreated);
    EXPECT_EQ(same.projectFile, m_location + "blank_project/blank_project.twk");
}

// Under LAMP, the other pages change .asp to .php while b.htm stays, and only the start page moves
// from index.htm to index.html. INDEX.ASP misses the case-sensitive tree-wide pass and becomes
// index.php as the start page. Under WIMA, index.php becomes index.asp but INDEX.PHP becomes
// default.asp. An empty type changes nothing.
TEST_F(PackageProjectTest, PagesFollowTheServerFramework) {
    struct Case {
        const char* type;
        const char* start;
        const char* other;
        const char* startAfter;
        const char* otherAfter;
    };
    const Case cases[] = {
        {"LAMP", "index.htm", "form.asp", "index.html", "form.php"},
        // The tree-wide replacement comes first and is case-sensitive; the start page's names after.
        {"LAMP", "default.asp", "b.htm", "default.php", "b.htm"},
        {"LAMP", "INDEX.ASP", "b.htm", "index.php", "b.htm"},
        {"WISA", "index.html", "form.php", "index.htm", "form.asp"},
        {"WIMA", "INDEX.PHP", "b.htm", "default.asp", "b.htm"},
        {"WIMA", "index.php", "b.htm", "index.asp", "b.htm"},
        {"", "index.htm", "form.asp", "index.htm", "form.asp"},
    };
    for (const Case& c : cases) {
        CCDBProject project{CString()};
        CCDBBase* start = project.m_root.AddChild(new CCDBDoc("Start"));
        start->SetFilename(c.start);
        project.m_root.AddChild(new CCDBDoc("Other"))->SetFilename(c.other);
        project.SetStartPage(start);
        AdaptPagesToFramework(project, c.type);
        EXPECT_EQ(start->GetFilename(), CString(c.startAfter)) << c.type << " " << c.start;
        EXPECT_EQ(project.m_root.GetChild(1)->GetFilename(), CString(c.otherAfter)) << c.type << " " << c.other;
    }
}

// Parent steps and slashes are removed from page and resource folder names: ../../evil.htm gives
// evil.htm, /etc/x.htm gives etcx.htm and ../../outside gives outside, while fine.htm is left as
// it is.
TEST_F(PackageProjectTest, NamesThatLeadOutOfTheProjectAreMadeSafe) {
    CCDBProject project{CString()};
    project.m_root.AddChild(new CCDBDoc("A"))->SetFilename("../../evil.htm");
    project.m_root.AddChild(new CCDBDoc("B"))->SetFilename("/etc/x.htm");
    project.m_root.AddChild(new CCDBDoc("C"))->SetFilename("fine.htm");
    project.m_resFolders.emplace_back(new CCDBResFolder("Photos", "../../outside"));
    SanitizeUntrustedNames(project);
    EXPECT_EQ(project.m_root.GetChild(0)->GetFilename(), "evil.htm");
    EXPECT_EQ(project.m_root.GetChild(1)->GetFilename(), "etcx.htm");
    EXPECT_EQ(project.m_root.GetChild(2)->GetFilename(), "fine.htm");
    EXPECT_EQ(project.m_resFolders[0]->GetFilename(), "outside");
}

}  // namespace
