/*
 * Prepares each session test and gives the tests their file helpers. The constructor writes two
 * icons into a system folder under the temporary folder, stores that folder as SystemPath in the
 * test hives, calls InitSystemPath and unloads any language pack. The destructor closes the
 * project and empties the global pending-deletion and backup lists, which would otherwise carry
 * over into the next test. The helpers build the Shop project in memory, save it, and read, write
 * and test files by path.
 */
#include "tests/project/SessionFixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "project/ResourceBackups.h"
#include "projectdb/CCDBDoc.h"
#include "tests/support/ProgramRegistrations.h"

namespace {

// Registered once, at static initialisation, for the whole test program; gtest takes ownership of
// the object.
testing::Environment* const g_registrations = testing::AddGlobalTestEnvironment(new CProgramRegistrations);

}  // namespace

SessionTest::SessionTest() {
    m_temp.Write("system/contenticonnormal.png", "normal icon");
    m_temp.Write("system/contenticonsmall.png", "small icon");
    SetSettingString("SystemPath", CString((m_temp / "system/").c_str()), HKEY_LOCAL_MACHINE);
    InitSystemPath();
    UnloadLanguagePack();
}

SessionTest::~SessionTest() {
    m_session.CloseProject();
    ClearPendingDeletions();
    g_resourceBackups.clear();
}

CString SessionTest::Folder(const std::string& name) const {
    std::filesystem::create_directories(m_temp / name);
    // The trailing slash lets callers append relative paths directly, as in m_folder +
    // "site/res/...".
    return CString((m_temp / name).c_str()) + "/";
}

CString SessionTest::SaveProject(CCDBProject& project, const char* name) {
    const CString path = project.GetFolder() + name;
    EXPECT_TRUE(project.Save(path)) << path.c_str();
    return path;
}

std::unique_ptr<CCDBProject> SessionTest::MakeShop(const CString& folder) {
    auto project = std::make_unique<CCDBProject>(folder);
    project->m_name = "Shop";
    auto* layout = new CCDBPageTemplate("Main");
    layout->m_system = true;
    layout->m_markup = "<div>[sys_doctext_insert]</div>";
    const CString layoutId = layout->m_id;
    project->m_layouts.emplace_back(layout);
    for (const char* file : {"index.htm", "about.htm"}) {
        auto* document = new CCDBDoc(file);
        document->SetFilename(file);
        document->SetLayoutId(layoutId);
        project->m_root.AddChild(document);
    }
    project->m_resFolders.emplace_back(new CCDBResFolder("Photos", "Photos"));
    return project;
}

std::string SessionTest::Read(const CString& path) { return ReadWholeFile(pathutil::ToFs(path)); }

void SessionTest::Write(const CString& path, const std::string& bytes) {
    const std::filesystem::path file = pathutil::ToFs(path);
    std::filesystem::create_directories(file.parent_path());
    // Binary and truncating, so the file holds exactly these bytes whatever it held before.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool SessionTest::Exists(const CString& path) {
    struct stat info {};
    // lstat looks at the path itself, so a symbolic link counts as existing even when its target
    // does not.
    return ::lstat(pathutil::ToFs(path).c_str(), &info) == 0;
}
