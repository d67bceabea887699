// Writes the project templates that the new-project wizard offers, and the blank package of the
// empty project, into the system folder: three template folders (a small business, a personal
// site with a news section, a club) each with its project, pictures and preview, the catalogue
// twkprojects_en.xml, DefaultColorScheme.info and projects/blank_project.zip with its
// localisation file. Every text and picture is made here. Run it again after a change of the
// project file format or of the component set (the build makes the component files first):
//   build/project/make_project_templates system
#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/FileHelpers.h"
#include "app/XmlLoaders.h"
#include "imaging/ImageFiles.h"
#include "platform/Clock.h"
#include "platform/PathUtil.h"
#include "project/ComponentDefinitions.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/CCDBSiteColor.h"
#include "projectdb/CCDBStyle.h"
#include "projectdb/ComponentFile.h"
#include "projectdb/ProjectDbClasses.h"
#include "projectdb/StandardSiteColors.h"
#include "script/ScriptClasses.h"
#include "styles/tools/StandardPalette.h"

namespace {

// Palette roles of the standard site colours used below.
enum Role { kPageBack = 0, kDocBack = 2, kHeading = 3, kText = 4, kHeaderBack = 6, kHeaderText = 7,
            kFooterBack = 8, kFooterText = 9, kLink = 13, kMenuBack = 14, kMenuText = 16 };

// One page of a template. Its children become subpages of this page's document, to any depth.
struct CPage {
    const char* title;
    const char* file;
    const char* html;
    std::vector<CPage> children;
};

struct CTemplate {
    const char* id;        // folder, project file and preview name
    const char* name;      // in the wizard's list
    const char* company;   // the header's text
    // The colours that MakeStandardPalette expands into the site colours. The scene pictures use
    // its primary, secondary, surface and ink members directly.
    CPaletteSeed seed;
    std::vector<CPage> pages;
    // Only a selected template gets selected="true" in the catalogue.
    bool selected;
};

// An existing folder counts as success, so the tool can run again over its own output.
bool MakeFolder(const CString& path) { return ::mkdir(pathutil::ToFs(path).c_str(), 0755) == 0 || errno == EEXIST; }

// Reads the component from the built component files. The released pointer goes to the layout, and
// what the layout returns is handed back.
CCDBComp* AddComponent(const CString& system, CCDBPageTemplate& layout, const char* mainClass) {
    std::unique_ptr<CCDBComp> component = LoadFolderComponent(system + "components/", mainClass);
    if (!component) {
        std::fprintf(stderr, "component %s is missing: build the target component_files first\n", mainClass);
        return nullptr;
    }
    return layout.AddComponent(component.release());
}

// Precondition: the project must already hold the site colour for the role, because site is
// dereferenced unchecked. The colour carries the site colour's id as well as its value.
CCDBColor SiteColor(const CCDBProject& project, int role) {
    const CCDBSiteColor* site = project.GetSiteColor(role);
    return CCDBColor(CCDBColor::kSiteColor, site->m_id, site->m_rgba);
}

CCDBStyle* AddStyle(CCDBProject& project, const char* name, int32_t kind, const char* font, int sizePt, int textRole,
                    int backRole = -1) {
    // The same name is used for both of the style's names, and the style ends up in the project's
    // style library.
    auto* style = new CCDBStyle(name, name, kind);
    style->m_fontFamily = font;
    // A size of 0 leaves the font size unset, as for the "a" style. Otherwise all four sides get
    // the same size in points.
    if (sizePt > 0) {
        style->m_fontSize.m_top = style->m_fontSize.m_bottom = style->m_fontSize.m_left = style->m_fontSize.m_right = sizePt;
        style->m_fontSize.m_unit = CCDBStyleSize::kPt;
    }
    style->m_textColor = SiteColor(project, textRole);
    // The default back role of -1 leaves the background unset.
    if (backRole >= 0) style->m_backColor = SiteColor(project, backRole);
    project.m_styleLib.AddStyle(style);
    return style;
}

// A picture in the template's colours: a sky in the primary colour over a ground in the secondary
// one, a sun and a few hills, so that every template shows pictures of its own.
CIImageRGBA MakeScenePicture(const CPaletteSeed& seed, int width, int height, int variant) {
    CIImageRGBA image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The horizon is a sine wave around 62% of the height, swinging by 12%; for 160 rows
            // it lies between about 80 and 118. Each variant step shifts the wave sideways by 37
            // pixels.
            const double hill = height * (0.62 + 0.12 * std::sin((x + 37.0 * variant) / (width / 5.0)));
            // Below the horizon the secondary colour is mixed with ink, and above it the primary
            // colour with surface. The mixing weight grows with y, reaching 0.25 below and 0.6
            // above.
            CIColorRGBA color = y > hill ? MixColors(seed.secondary, seed.ink, 0.25 * y / height)
                                         : MixColors(seed.primary, seed.surface, 0.6 * y / height);
            // The sun's centre is a quarter of the way down and 2/6, 3/6 or 4/6 across, chosen by
            // variant % 3. Its radius is height / 8, for example 20 pixels for 160 rows.
            const int dx = x - width * (2 + variant % 3) / 6, dy = y - height / 4;
            if (dx * dx + dy * dy < height * height / 64) color = MixColors(seed.surface, {255, 220, 120, 255}, 0.7);
            image.SetPixel(x, y, color);
        }
    return image;
}

// The wizard's preview: the page in miniature, header, menu bar, text lines and a picture.
CIImageRGBA MakePreview(const std::vector<CIColorRGBA>& colors, const CPaletteSeed& seed) {
    // Every coordinate below is fixed for this 280 × 190 size. The page is inset 12 px, the header
    // ends at y 40 and the menu bar spans y 40 to 54. The scene picture, 110 × 84 px, covers x 152
    // to 261 and y 64 to 147.
    const int width = 280, height = 190;
    CIImageRGBA image(width, height);
    // colors must hold at least kMenuText + 1 entries, because it is indexed by the roles.
    image.Fill(colors[kPageBack]);
    // Boxes are half-open: x1 and y1 themselves are not painted.
    auto box = [&image](int x0, int y0, int x1, int y1, const CIColorRGBA& color) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) image.SetPixel(x, y, color);
    };
    box(12, 8, width - 12, height - 8, colors[kDocBack]);
    box(12, 8, width - 12, 40, colors[kHeaderBack]);
    box(22, 20, 110, 28, colors[kHeaderText]);
    box(12, 40, width - 12, 54, colors[kMenuBack]);
    // Four menu items, each 42 px wide and starting 56 px apart.
    for (int i = 0; i < 4; ++i) box(22 + i * 56, 45, 64 + i * 56, 49, colors[kMenuText]);
    box(22, 64, 140, 72, colors[kHeading]);
    for (int line = 0; line < 7; ++line) box(22, 80 + line * 10, 140, 84 + line * 10, colors[kText]);
    const CIImageRGBA scene = MakeScenePicture(seed, 110, 84, 1);
    for (int y = 0; y < scene.GetHeight(); ++y)
        for (int x = 0; x < scene.GetWidth(); ++x) image.SetPixel(152 + x, 64 + y, scene.GetPixel(x, y));
    box(12, height - 26, width - 12, height - 8, colors[kFooterBack]);
    box(22, height - 19, 90, height - 15, colors[kFooterText]);
    return image;
}

CCDBResImage* AddPicture(CCDBResFolder& folder, const CString& folderPath, const char* name, const char* file,
                         const CIImageRGBA& picture) {
    // The PNG is written first, so the resource records the size of the file on disk. A failed
    // write returns null before anything is added.
    const CString path = folderPath + file;
    if (!WritePngRgba(path, picture)) return nullptr;
    auto* image = new CCDBResImage(name, CCDBResImage::kPng, file, static_cast<int32_t>(std::filesystem::file_size(pathutil::ToFs(path))));
    image->m_width = picture.GetWidth();
    image->m_height = picture.GetHeight();
    image->SetToolTip(name);
    folder.AddChild(image);
    return image;
}

CString PictureTag(const CCDBResImage& image, const char* file) {
    // The name attribute refers to the resource by its id, next to a plain src path below
    // res/pictures/.
    return CString::Formatted("<p><img name=\"src_REFTYPE:reftypeRes;src_ResID:%s;\" src=\"res/pictures/%s\" alt=\"%s\" /></p>",
                              image.GetId().c_str(), file, image.GetName().c_str());
}

void AddPages(CCDBBase& parent, const std::vector<CPage>& pages, const CString& layoutId, const CString& banner) {
    // Works recursively: each page becomes a document under parent, and its children go under that
    // document, all with the same layout. "{banner}" in any page's HTML becomes the banner's
    // picture tag.
    for (const CPage& page : pages) {
        auto* document = new CCDBDoc(page.title);
        document->SetFilename(page.file);
        document->SetFilenameLocked(false);
        document->SetLayoutId(layoutId);
        CString html = page.html;
        html.Replace("{banner}", banner);
        document->m_html = html;
        document->m_text = page.title;
        parent.AddChild(document);
        AddPages(*document, page.children, layoutId, banner);
    }
}

// The frame around the wizard's previews (drawn at 10, 10): a thin border and a soft shadow, the
// rest transparent so that the page's face shows.
CIImageRGBA MakePreviewFrame() {
    // The preview is drawn at 10, 10 and covers x 10 to 289 and y 10 to 199. The grey lines at x 9
    // and 290 and at y 9 and 200 therefore sit just outside it.
    const int width = 304, height = 214;
    CIImageRGBA frame(width, height);
    frame.Fill({0, 0, 0, 0});
    // Draws four rectangles, each shifted one pixel further, with alpha 60, 46, 32 and then 18.
    // Only their parts at x ≥ 290 or y ≥ 200 are painted, so the shadow lies along the right and
    // bottom edges.
    for (int shade = 0; shade < 4; ++shade)
        for (int y = 12 + shade; y < 202 + shade; ++y)
            for (int x = 12 + shade; x < 292 + shade; ++x)
                if (x >= 290 || y >= 200) frame.SetPixel(x, y, {0, 0, 0, static_cast<uint8_t>(60 - 14 * shade)});
    for (int x = 9; x <= 290; ++x) frame.SetPixel(x, 9, {120, 120, 120, 255}), frame.SetPixel(x, 200, {120, 120, 120, 255});
    for (int y = 9; y <= 200; ++y) frame.SetPixel(9, y, {120, 120, 120, 255}), frame.SetPixel(290, y, {120, 120, 120, 255});
    return frame;
}

// The project of a template: the palette's 28 colours, text styles in them, one layout with a
// header, a horizontal menu, the page path, the text and a footer, a picture folder and the pages.
bool BuildTemplateProject(const CString& system, const CTemplate& spec, const CString& folder, CCDBProject& project) {
    project.m_name = spec.name;
    project.m_description = CString(spec.name) + " - a Tarnwick project template";
    // Sets the value for "{Project Company}", the placeholder that the page title format below
    // uses.
    project.SetMapValue("{Project Company}", spec.company);
    project.m_settings.m_pageTitleFormat = "{Document Title} - {Project Company}";
    const std::vector<CIColorRGBA> colors = MakeStandardPalette(spec.seed);
    // Adds one site colour per standard index, in order, with the palette colour of the same
    // index.
    for (int i = 0; i < kStandardSiteColorCount; ++i)
        project.m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
            GetStandardSiteColorName(i), GetStandardSiteColorShortName(i), 1, colors[static_cast<size_t>(i)]));
    AddStyle(project, "body", CCDBStyle::kElement, "Verdana,sans-serif", 10, kText, kPageBack);
    AddStyle(project, "h1", CCDBStyle::kElement, "Georgia,serif", 20, kHeading);
    AddStyle(project, "h2", CCDBStyle::kElement, "Georgia,serif", 14, kHeading);
    AddStyle(project, "a", CCDBStyle::kElement, "", 0, kLink);
    AddStyle(project, "header", CCDBStyle::kClass, "Georgia,serif", 22, kHeaderText, kHeaderBack);
    AddStyle(project, "menubar", CCDBStyle::kClass, "Verdana,sans-serif", 10, kMenuText, kMenuBack);
    AddStyle(project, "content", CCDBStyle::kClass, "", 0, kText, kDocBack);
    AddStyle(project, "footer", CCDBStyle::kClass, "Verdana,sans-serif", 8, kFooterText, kFooterBack);

    auto* layout = new CCDBPageTemplate("Standard");
    layout->m_filename = "_layout_default.htm";
    layout->m_system = true;
    // All four components are added before any is checked, so every missing one is reported before
    // false is returned.
    CCDBComp* menu = AddComponent(system, *layout, "MenuHorizontal");
    CCDBComp* path = AddComponent(system, *layout, "MenuPath");
    CCDBComp* text = AddComponent(system, *layout, "DocumentText");
    CCDBComp* changed = AddComponent(system, *layout, "LastChanged");
    if (!menu || !path || !text || !changed) return false;
    const CString company = spec.company;
    // Each component appears in the markup as an empty div whose id is the component's name.
    layout->m_markup = "<div class=\"header\" style=\"padding:18px 24px\">" + company + "</div>\r\n"
                       "<div class=\"menubar\" style=\"padding:6px 24px\"><div id=\"" + menu->m_name + "\"></div></div>\r\n"
                       "<div class=\"content\" style=\"padding:12px 24px\"><div id=\"" + path->m_name + "\"></div>\r\n"
                       "<div id=\"" + text->m_name + "\"></div></div>\r\n"
                       "<div class=\"footer\" style=\"padding:8px 24px\">" + company + " - <span id=\"" +
                       changed->m_name + "\"></span></div>";
    // The id is copied before the layout moves into the project, for use by the pages.
    const CString layoutId = layout->m_id;
    project.m_layouts.emplace_back(layout);

    const CString pictures = folder + "site/res/pictures/";
    // Each folder level is made separately because MakeFolder makes only one level.
    if (!MakeFolder(folder + "site/") || !MakeFolder(folder + "site/res/") || !MakeFolder(pictures)) return false;
    auto* resources = new CCDBResFolder("Pictures", "pictures");
    project.m_resFolders.emplace_back(resources);
    // Variants 0 and 2 put the sun a third and two thirds across, so the two pictures differ.
    const CCDBResImage* banner = AddPicture(*resources, pictures, "Banner", "banner.png", MakeScenePicture(spec.seed, 480, 160, 0));
    const CCDBResImage* photo = AddPicture(*resources, pictures, "Photo", "photo.png", MakeScenePicture(spec.seed, 240, 160, 2));
    if (!banner || !photo) return false;
    AddPages(project.m_root, spec.pages, layoutId, PictureTag(*banner, "banner.png"));
    // The second picture on the second page, so that more than the start page shows one.
    if (project.m_root.GetChildCount() > 1)
        if (auto* second = dynamic_cast<CCDBDoc*>(project.m_root.GetChild(1))) second->m_html += PictureTag(*photo, "photo.png");
    // The first root child, the template's first page, becomes the start page; every template
    // lists at least one page.
    project.SetStartPage(project.m_root.GetChild(0));
    return true;
}

bool WriteZip(const CString& path, const std::vector<std::pair<CString, CString>>& entries) {
    zipFile zip = zipOpen64(pathutil::ToFs(path).c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    // After a failure the remaining entries are skipped, but the archive is still closed below.
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                       Z_BEST_COMPRESSION) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.c_str(), static_cast<unsigned>(bytes.GetLength())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose is called before ok is tested, so the archive is closed even after a failed entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// The empty project: no pictures, one page, its texts as markers that the localiser fills in.
bool WriteBlankPackage(const CString& system, const CString& projects) {
    // The project is saved in a scratch folder, read back as bytes and packed into the zip. The
    // scratch file and folder are removed afterwards.
    const CString work = projects + "blank_project_work/";
    if (!MakeFolder(work)) return false;
    CCDBProject project(work);
    project.m_name = "_(BlankProjectName)_";
    project.m_description = "_(BlankProjectDesc)_";
    const std::vector<CIColorRGBA> colors =
        MakeStandardPalette({{245, 245, 245, 255}, {255, 255, 255, 255}, {34, 34, 34, 255}, {60, 90, 130, 255}, {200, 120, 40, 255}});
    for (int i = 0; i < kStandardSiteColorCount; ++i)
        project.m_siteColors.push_back(std::make_unique<CCDBSiteColor>(
            GetStandardSiteColorName(i), GetStandardSiteColorShortName(i), 1, colors[static_cast<size_t>(i)]));
    AddStyle(project, "body", CCDBStyle::kElement, "Verdana,sans-serif", 10, kText, kPageBack);
    AddStyle(project, "h1", CCDBStyle::kElement, "Georgia,serif", 18, kHeading);
    auto* layout = new CCDBPageTemplate("Standard");
    layout->m_filename = "_layout_default.htm";
    layout->m_system = true;
    CCDBComp* menu = AddComponent(system, *layout, "MenuHorizontal");
    CCDBComp* text = AddComponent(system, *layout, "DocumentText");
    if (!menu || !text) return false;
    layout->m_markup = "<div id=\"" + menu->m_name + "\"></div>\r\n<div id=\"" + text->m_name + "\"></div>";
    const CString layoutId = layout->m_id;
    project.m_layouts.emplace_back(layout);
    // Adds an empty picture folder, matching the empty site/res/images/ folder entry in the zip.
    project.m_resFolders.emplace_back(new CCDBResFolder("_(ResImages)_", "images"));
    auto* home = new CCDBDoc("_(Home)_");
    home->SetFilename("index.htm");
    home->SetLayoutId(layoutId);
    // Texts are "_(key)_" markers; the localisation file gives English replacements for the name
    // and the description.
    home->m_html = "<h1>_(Welcome)_</h1>\r\n<p>_(DocDefaultText)_</p>";
    project.m_root.AddChild(home);
    project.SetStartPage(home);
    if (!project.Save(work + "blank_project.twk")) return false;
    CString bytes;
    if (!LoadFileToString(work + "blank_project.twk", bytes)) return false;
    const CString localisation =
        "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n"
        "<twkprojecttemplatelocalizationdata language=\"en\">\r\n"
        "  <replace key=\"BlankProjectName\">My website</replace>\r\n"
        "  <replace key=\"BlankProjectDesc\">A website made with Tarnwick</replace>\r\n"
        "</twkprojecttemplatelocalizationdata>\r\n";
    // The entry name ending in '/' with no bytes is stored as a folder entry.
    const bool written = WriteZip(projects + "blank_project.zip",
                                  {{"blank_project.twk", bytes},
                                   {"site/res/images/", CString()},
                                   {"onlineprojectinfo/blank_project_en.xml", localisation}});
    // The scratch file is removed whether or not the zip was written. rmdir succeeds only once the
    // folder is empty.
    std::remove(pathutil::ToFs(work + "blank_project.twk").c_str());
    ::rmdir(pathutil::ToFs(work).c_str());
    return written;
}

const char* const kLorem = "<p>Replace this text with your own words: what you offer, who you are and how people "
                           "reach you. Every page of the menu is a document that you edit in the workspace.</p>";

std::vector<CTemplate> MakeTemplates() {
    return {
        {"Business", "Small business", "Northwind Joinery",
         {{236, 238, 240, 255}, {255, 255, 255, 255}, {33, 37, 41, 255}, {31, 78, 121, 255}, {214, 137, 16, 255}},
         {{"Home", "index.htm", "{banner}<h1>Fine furniture, made to measure</h1><p>Tables, shelves and kitchens built in our own workshop since 1994.</p>", {}},
          {"Services", "services.htm", "<h1>Services</h1><ul><li>Furniture to measure</li><li>Kitchens and stairs</li><li>Repairs and restoration</li></ul>",
           {{"Workshop", "workshop.htm", "<h1>Our workshop</h1><p>Six joiners, one long bench and a great deal of oak.</p>", {}}}},
          {"About us", "about.htm", "<h1>About us</h1>", {}},
          {"Contact", "contact.htm", "<h1>Contact</h1><p>12 Mill Lane, Northwind<br />Phone 555 - 223344<br />info@example.com</p>", {}}},
         true},
        {"Personal", "Personal site with news", "Anna's Notebook",
         {{244, 240, 232, 255}, {255, 253, 248, 255}, {51, 43, 36, 255}, {122, 62, 72, 255}, {72, 120, 96, 255}},
         {{"Home", "index.htm", "{banner}<h1>Hello, and welcome</h1><p>Notes on walking, reading and the garden, written now and then.</p>", {}},
          {"News", "news.htm", "<h1>News</h1><p>The latest notes come first.</p>",
           {{"Spring walk", "spring-walk.htm", "<h1>A spring walk</h1><p>Twelve miles along the river, and the first swallows of the year.</p>", {}},
            {"New books", "new-books.htm", "<h1>New books on the shelf</h1><p>Three novels and a guide to wild flowers.</p>", {}},
            {"Garden diary", "garden-diary.htm", "<h1>Garden diary</h1><p>The beans are up; the slugs are pleased.</p>", {}}}},
          {"About me", "about.htm", "<h1>About me</h1>", {}}},
         false},
        {"Club", "Club or association", "Riverside Rowing Club",
         {{230, 238, 236, 255}, {255, 255, 255, 255}, {28, 40, 38, 255}, {0, 105, 92, 255}, {233, 84, 32, 255}},
         {{"Home", "index.htm", "{banner}<h1>Welcome aboard</h1><p>Rowing on the river for beginners and racers alike, every day from April to October.</p>", {}},
          {"Events", "events.htm", "<h1>Events</h1><ul><li>Open day: first Saturday in May</li><li>Summer regatta: July</li><li>Annual meeting: November</li></ul>", {}},
          {"Membership", "membership.htm", "<h1>Membership</h1><p>Join for a season or try a month first.</p>", {}},
          {"Contact", "contact.htm", "<h1>Contact</h1><p>The boathouse, 3 River Walk, Riverside<br />info@example.com</p>", {}}},
         false},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        // Wrong usage exits with 2; failures later on exit with 1.
        std::fprintf(stderr, "usage: %s <system folder>\n", argv[0]);
        return 2;
    }
    // Registration runs before any project object is made or saved.
    RegisterProjectDbClasses();
    RegisterScriptClasses();
    // Fixed ids, so that writing the templates again changes only what changed.
    uint32_t counter = 0;
    platform_clock::SetGuidSourceForTesting([&counter] {
        // Each id is a constant filler with a 16-bit counter in its last two bytes, high byte
        // first; the third id ends in 00 03.
        GuidBytes bytes{};
        bytes.fill(0x7E);
        ++counter;
        bytes[14] = static_cast<uint8_t>(counter >> 8);
        bytes[15] = static_cast<uint8_t>(counter);
        return bytes;
    });
    const CString system = pathutil::WithTrailingSeparator(pathutil::FromFs(argv[1]));
    const CString projects = system + "templates/projects/";
    if (!MakeFolder(system + "templates/") || !MakeFolder(projects)) {
        std::fprintf(stderr, "cannot make %s\n", projects.c_str());
        return 1;
    }
    CString catalog = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<twkprojects>\r\n";
    for (const CTemplate& spec : MakeTemplates()) {
        // The counter is reset for each template, so its ids restart at 1 whatever templates came
        // before it.
        counter = 0;
        const CString folder = projects + spec.id + "/";
        if (!MakeFolder(folder)) return 1;
        CCDBProject project(folder);
        const CString projectFile = folder + spec.id + ".twk";
        // Short-circuit order: build, save, then write the preview. The first failure ends the run
        // with exit code 1.
        if (!BuildTemplateProject(system, spec, folder, project) || !project.Save(projectFile) ||
            !WritePngRgba(folder + spec.id + ".png", MakePreview(MakeStandardPalette(spec.seed), spec.seed))) {
            std::fprintf(stderr, "cannot write the template %s\n", spec.id);
            return 1;
        }
        // All paths are relative to the projects folder and named by id, for example
        // Business/Business.twk and Business/Business.png.
        catalog += CString::Formatted(
            "  <project name=\"%s\" id=\"%s\" projectpath=\"%s\" projectsrc=\"%s/%s.twk\" iconsrc=\"%s/%s.png\" "
            "wizardpath=\"%s/wizard\"%s/>\r\n",
            spec.name, spec.id, spec.id, spec.id, spec.id, spec.id, spec.id, spec.id, spec.selected ? " selected=\"true\"" : "");
    }
    catalog += "</twkprojects>\r\n";
    // The blank package's ids also start from 1.
    counter = 0;
    // Writes the catalogue, the default scheme name, the blank package and the wizard frame in
    // that order. The first failure stops the rest with the same message.
    if (!SaveStringToFile(projects + "twkprojects_en.xml", catalog) ||
        !SaveStringToFile(projects + "DefaultColorScheme.info", "Standard\r\n") || !WriteBlankPackage(system, projects) ||
        !MakeFolder(system + "templates/colorschemes/") || !MakeFolder(system + "templates/colorschemes/wizard/") ||
        !WritePngRgba(system + "templates/colorschemes/wizard/frame.png", MakePreviewFrame())) {
        std::fprintf(stderr, "cannot write the catalogue or the blank package\n");
        return 1;
    }
    return 0;
}
