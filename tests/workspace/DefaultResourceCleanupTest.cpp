// Cleaning the default resource folder: only with DebugLocalization, files nothing uses are deleted
// (with their resources, backed up so that declining to save brings them back), used ones stay.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "project/ResourceBackups.h"
#include "projectdb/CCDBDoc.h"
#include "tests/render/components/ComponentFixture.h"
#include "tests/support/CStringPrinter.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/AbcProject.h"
#include "workspace/DefaultResourceCleanup.h"

namespace {

// Builds a default folder (directory "defaults") and an ordinary folder (directory "other") on the
// ABC project. Files are written into the site's res folder so cleanup can be checked on disk.
class DefaultResourceCleanupTest : public testing::Test {
protected:
    DefaultResourceCleanupTest() {
        // The folder's display name is another folder's directory: only its own directory counts.
        m_folder = new CCDBResFolder("other", "defaults", CCDBResFolder::kDefaultFolder);
        // The project takes ownership of the raw folder pointer; m_folder keeps a borrowed pointer
        // to it.
        abc.project->m_resFolders.emplace_back(m_folder);
        abc.project->m_resFolders.emplace_back(new CCDBResFolder("Other", "other", CCDBResFolder::kOrdinaryFolder));
        // This file sits in the ordinary folder and must survive every cleanup.
        m_temp.Write("abc/site/res/other/keep.png", "other folder");
    }
    // Dropping the backups keeps one test's deleted files from being restorable in the next.
    ~DefaultResourceCleanupTest() override { DiscardResourceBackups(); }

    // Each resource's name and file are both its file name; the file is written under defaults/ so
    // that FileThere can see it.
    CCDBResBase* AddResource(const char* id, const char* file) {
        auto* resource = new CCDBResImage(file, CCDBResImage::kPng, file, 1);
        resource->SetId(id);
        m_folder->AddChild(resource);
        m_temp.Write(std::string("abc/site/res/defaults/") + file, "picture");
        return resource;
    }
    // Paths are relative to the site's res folder, e.g. "defaults/body.png".
    bool FileThere(const char* file) const { return pathutil::FileExists(abc.project->GetSiteResFolder() + file); }

    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
    // Members are built in declaration order, so the temporary folder and settings hives exist
    // before the project is made inside them.
    CAbcProject abc = MakeAbcProject(CString((m_temp / "abc/").c_str()));
    CCDBResFolder* m_folder = nullptr;
};

// Cleaning is offered only when the DebugLocalization setting is 1 and the default folder holds at
// least one resource.
TEST_F(DefaultResourceCleanupTest, IsOfferedOnlyWithDebugLocalizationAndAResourceToClean) {
    EXPECT_FALSE(CanCleanUpDefaultResources(*abc.project));
    AddResource("{R1}", "one.png");
    EXPECT_FALSE(CanCleanUpDefaultResources(*abc.project));
    SetSettingDword("DebugLocalization", 1, HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(CanCleanUpDefaultResources(*abc.project));
}

// Five resources are each used in a different way (page body, layout markup, a layout's
// background, a style, a component field); one is unused, and one stray file has no resource.
TEST_F(DefaultResourceCleanupTest, DeletesWhatNothingUsesAndKeepsWhatPagesLayoutsAndStylesUse) {
    AddResource("{BODY}", "body.png");
    AddResource("{LAYOUT}", "layout.png");
    AddResource("{BACK}", "back.png");
    AddResource("{STYLE}", "style.png");
    AddResource("{COMP}", "comp.png");
    AddResource("{UNUSED}", "unused.png");
    m_temp.Write("abc/site/res/defaults/stray.txt", "no resource names me");
    static_cast<CCDBDoc*>(abc.b)->m_html = "<img name=\"src_ResID:{body};\">";  // the id in any case
    // The id appears here in lower case and only inside the layout markup text.
    abc.layout->m_markup = "<div>{layout}</div>";
    auto* other = new CCDBPageTemplate("Other");
    other->m_bodyStyle.m_backImage.m_kind = CCDBImage::kResource;
    other->m_bodyStyle.m_backImage.m_resourceId = "{back}";
    comptest::ComponentScript script("Picture");
    script.AddResourceClass();
    CZClass* picture = script.AddObject("Picture", "resource");
    comptest::Field(picture, "Type") = CZValue("IMAGE");
    comptest::Field(picture, "ID") = CZValue("{COMP}");
    // The component is placed in a second layout, not the one the documents use.
    other->m_components.emplace_back(script.Build("Comp1_Picture").release());
    abc.project->m_layouts.emplace_back(other);
    auto* style = new CCDBStyle("s", "s", CCDBStyle::kClass);
    style->m_backImage.m_kind = CCDBImage::kResource;
    style->m_backImage.m_resourceId = "{STYLE}";
    abc.project->m_styleLib.AddStyle(style);

    const CCleanUpResult result = CleanUpDefaultResources(*abc.project);
    // Two files are deleted (unused.png and stray.txt) but only one resource is removed, since the
    // stray file has none; the 5 used resources remain.
    EXPECT_EQ(FormatCleanUpResult(result), "2 files deleted (1 resources removed, 5 remaining)");
    for (const char* kept : {"defaults/body.png", "defaults/layout.png", "defaults/back.png", "defaults/style.png",
                             "defaults/comp.png", "other/keep.png"})
        EXPECT_TRUE(FileThere(kept)) << kept;
    EXPECT_FALSE(FileThere("defaults/unused.png"));
    EXPECT_FALSE(FileThere("defaults/stray.txt"));
    EXPECT_EQ(m_folder->GetCount(), 5);
    EXPECT_EQ(abc.project->FindResource("{UNUSED}"), nullptr);

    // Declining to save the project brings the deleted resource's file back.
    RestoreDeletedResources(*abc.project);
    // The file comes back from the backup made during cleanup.
    EXPECT_TRUE(FileThere("defaults/unused.png"));
}

}  // namespace
