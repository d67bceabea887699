/*
 * Tests the display names of each kind of image reference. The test project has one graphic style
 * and one unnamed resource image, and a library catalog is written into a temporary system folder.
 * The catalog cache is freed before and after the test, so the test reads its own file and later
 * tests do not see it.
 */
#include <gtest/gtest.h>

#include "app/ImageDisplayName.h"
#include "app/Paths.h"
#include "app/Settings.h"
#include "app/XmlCatalogs.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBProject.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds an image reference with only the fields a case needs; unused strings stay empty.
CCDBImage Reference(int32_t kind, const char* resource = "", const char* gre = "", const char* text = "",
                    const char* library = "") {
    CCDBImage image;
    image.m_kind = kind;
    image.m_resourceId = resource;
    image.m_greStyleId = gre;
    image.m_greText = text;
    image.m_libraryFile = library;
    return image;
}

}  // namespace

TEST(ImageDisplayName, NamesEachKindOfReference) {
    TempFolder settings;
    CTestSettingsHives hives{settings / "hives"};
    TempFolder system;
    ASSERT_TRUE(SetSettingString("SystemPath", pathutil::FromFs(system.Path()), HKEY_LOCAL_MACHINE));
    // Runs after the setting is written, so the catalog is looked for in the temporary folder.
    InitSystemPath();
    system.Write("library/twklibrary_en.xml",
                 "<twklibrary><folder name=\"Arrows\"><image name=\"Left\" src=\"arrows\\left.png\"/></folder>"
                 "<folder name=\"Signs\"><image name=\"Stop\" src=\"Arrows\\LEFT.png\"/></folder></twklibrary>");
    // Drops catalogs loaded earlier, so the next lookup reads the file just written.
    FreeXmlCatalogs();

    CCDBProject project("");
    auto style = std::make_unique<CCDBGREStyle>();
    style->m_id = "{G1}";
    project.m_greStyles.push_back(std::move(style));
    auto folder = std::make_unique<CCDBResFolder>("Pictures", "pics");
    // The image's name is empty, so its file name is what the resource case expects.
    auto unnamed = std::make_unique<CCDBResImage>("", 1, "beach.png");
    unnamed->SetId("{R1}");
    folder->AddChild(unnamed.release());
    project.m_resFolders.push_back(std::move(folder));

    struct Case { CCDBImage image; const CCDBProject* project; const char* want; };
    // Resource ids match ignoring case: "{r1}" finds "{R1}". The lower-case document icon id
    // without a project gives an empty name. A resource or style missing from the project gives an
    // empty name, and so does an unknown kind such as 9. A library match shows as "name (folder)".
    const Case cases[] = {
        {Reference(CCDBImage::kNone), nullptr, "<None>"},
        {Reference(CCDBImage::kResource, "CONTENTICONNORMAL"), &project, "Document Primary Icon"},
        {Reference(CCDBImage::kResource, "contenticonnormal"), nullptr, ""},
        {Reference(CCDBImage::kResource, "{r1}"), &project, "beach.png"},  // no name: the file name
        {Reference(CCDBImage::kResource, "{missing}"), &project, ""},
        {Reference(CCDBImage::kGraphic, "", "{G1}", "Home"), &project, "GRE({G1}): \"Home\""},
        {Reference(CCDBImage::kGraphic, "", "{G2}", "Home"), &project, ""},
        // A later match in another folder replaces an earlier one; the file name ignores case.
        {Reference(CCDBImage::kLibrary, "", "", "", "arrows\\left.png"), nullptr, "Stop (Signs)"},
        {Reference(CCDBImage::kLibrary, "", "", "", "none.png"), nullptr, ""},
        {Reference(CCDBImage::kDocPrimaryIcon), nullptr, "Document Primary Icon"},
        {Reference(CCDBImage::kDocSecondaryIcon), nullptr, "Document Secondary Icon"},
        {Reference(9), &project, ""},
    };
    // The kind is printed on failure, since several cases share a kind.
    for (const Case& c : cases)
        EXPECT_EQ(GetImageDisplayName(c.image, c.project).str(), c.want) << c.image.m_kind;
    // Frees this catalog so later tests do not see it.
    FreeXmlCatalogs();
}
