// The templates and the blank package that ship in the system folder make working projects.
#include <gtest/gtest.h>

#include "app/XmlLoaders.h"
#include "project/NewProjectCreation.h"
#include "project/ProjectTemplateCatalog.h"
#include "projectdb/CCDBDoc.h"
#include "render/markup/XValidator.h"
#include "tests/project/SessionFixture.h"

namespace {

// Ends with a slash because the tests append file names such as "twkprojects_en.xml" straight onto
// it.
const CString kShippedTemplates = TARNWICK_SOURCE_DIR "/system/templates/projects/";

using ShippedTemplatesTest = SessionTest;

// No marker of the localiser is left anywhere a visitor would read it.
void ExpectNoMarkers(const CCDBBase& node) {
    // Titles are checked on every node, but markup only on documents, since only CCDBDoc carries
    // m_html; the recursion reaches every descendant.
    EXPECT_EQ(node.GetTitle().Find("_("), -1) << node.GetTitle().c_str();
    if (const auto* document = dynamic_cast<const CCDBDoc*>(&node)) EXPECT_EQ(document->m_html.Find("_("), -1);
    for (int i = 0; i < node.GetChildCount(); ++i) ExpectNoMarkers(*node.GetChild(i));
}

TEST_F(ShippedTemplatesTest, EveryListedTemplateBecomesAProject) {
    CXValidator catalog;
    ASSERT_TRUE(LoadXmlFile(kShippedTemplates + "twkprojects_en.xml", catalog, nullptr));
    // The catalog root and the folder its entries are relative to go in together; the shipped
    // catalog is expected to list exactly three templates.
    const CProjectTemplateList list = ListProjectTemplates(&catalog.GetRoot(), kShippedTemplates);
    ASSERT_EQ(list.entries.size(), 3u);
    const CString location = Folder("sites");
    for (const CProjectTemplateEntry& entry : list.entries) {
        NewProjectPlaceProblem problem;
        // Each copy goes under sites as "My <id>", so the three projects never share a folder.
        const CString file = CopyTemplateProject(entry, kShippedTemplates, location, "My " + entry.id, problem);
        ASSERT_FALSE(file.IsEmpty()) << entry.id.c_str();
        ASSERT_TRUE(m_session.LoadProject(file)) << entry.id.c_str();
        const CCDBProject& project = *m_session.GetProject();
        EXPECT_GE(project.m_root.GetChildCount(), 3) << entry.id.c_str();
        EXPECT_EQ(project.GetSiteColorCount(), 28);
        ASSERT_EQ(project.m_resFolders.size(), 1u);
        EXPECT_TRUE(Exists(location + "My " + entry.id + "/site/res/pictures/banner.png"));
        // The banner picture must arrive in the project, while the template's own <id>.png must
        // not be copied into the project folder.
        EXPECT_FALSE(Exists(location + "My " + entry.id + "/" + entry.id + ".png"));
    }
}

TEST_F(ShippedTemplatesTest, BlankPackageMakesALocalisedEmptyProject) {
    CPackageProjectRequest request;
    request.package = kShippedTemplates + "blank_project.zip";
    request.name = "My Site";
    request.projectFolder = Folder("sites") + "MySite";
    request.languageCode = "en";
    const CPackageProjectOutcome outcome = CreateProjectFilesFromPackage(request);
    ASSERT_EQ(outcome.result, PackageProjectResult::kCreated);
    // An empty list means every marker in the package found a replacement for "en".
    EXPECT_EQ(outcome.missingKeys, "");
    CCDBProject project{CString()};
    ASSERT_TRUE(project.Load(outcome.projectFile));
    EXPECT_EQ(project.m_name, "My Site");
    ASSERT_EQ(project.m_root.GetChildCount(), 1);
    EXPECT_EQ(project.m_root.GetChild(0)->GetTitle(), "Home");
    // Walks the whole page tree, so no marker may survive in any title or page markup.
    ExpectNoMarkers(project.m_root);
    ASSERT_EQ(project.m_resFolders.size(), 1u);
    EXPECT_EQ(project.m_resFolders[0]->GetName(), "Images");
}

}  // namespace
