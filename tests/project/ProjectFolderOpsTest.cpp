// The folder and tree operations that project creation and publishing share.
#include <sys/stat.h>

#include <filesystem>

#include "platform/PathUtil.h"
#include "projectdb/CCDBDoc.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "tests/project/SessionFixture.h"

namespace {

namespace fs = std::filesystem;

// Any failed stat, such as a missing path, counts as not writable; only the owner's write bit is
// checked, not the group's or others'.
bool IsOwnerWritable(const CString& path) {
    struct stat info {};
    return ::stat(pathutil::ToFs(path).c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

// A layout whose component needs the server framework when `needs` is set.
CCDBPageTemplate* Layout(const char* name, bool needs) {
    // The caller takes ownership of the returned layout. The layout carries one component whose
    // main script class holds a RequiresServerFramework variable: "php" when `needs` is set,
    // otherwise an empty value.
    auto* layout = new CCDBPageTemplate(name);
    auto* script = new CZScript(false);
    auto* main = new CZClass(CZClass::kMain, "Guestbook", CZAttrClass());
    main->m_members.m_vars.AddVar(new CZVar("RequiresServerFramework", new CZValue(needs ? "php" : "")));
    script->m_classes.emplace_back(main);
    auto* component = new CCDBComp;
    component->SetScript(script);
    layout->AddComponent(component);
    return layout;
}

// ReplaceInFileNames replaces every occurrence in each file name and recurses into children. For
// example, "banana.htm" becomes "bbnbnb.htm". "Apple.htm" stays as it is because only the
// lower-case "a" matches. The root has no file name, so it stays empty.
TEST(ProjectFolderOps, FileNamesAreRenamedThroughoutTheTree) {
    CCDBBase root("Content", CCDBBase::kRoot);
    root.AddChild(new CCDBDoc("Banana"))->SetFilename("banana.htm");
    root.GetChild(0)->AddChild(new CCDBDoc("Cabana"))->SetFilename("cabana.htm");
    root.AddChild(new CCDBDoc("Apple"))->SetFilename("Apple.htm");
    CProjectSession::ReplaceInFileNames(&root, "a", "b");
    EXPECT_EQ(root.GetChild(0)->GetFilename(), "bbnbnb.htm");
    EXPECT_EQ(root.GetChild(0)->GetChild(0)->GetFilename(), "cbbbnb.htm");
    EXPECT_EQ(root.GetChild(1)->GetFilename(), "Apple.htm");  // case-sensitive
    EXPECT_EQ(root.GetFilename(), "");
}

// The host extension replaces the last extension only on pages whose layout needs the server
// framework. "a.b.htm" becomes "a.b.php", a bare "index" gets ".php" appended, and "index.PHP"
// counts as a change because its case differs. An empty name is left as it is.
TEST_F(SessionTest, ServerFrameworkPagesGetTheHostsExtension) {
    struct Case {
        const char* file;
        bool needsServer;
        const char* after;
        bool changes;
    };
    const Case cases[] = {
        {"index.htm", true, "index.php", true},   {"index", true, "index.php", true},
        {"index.php", true, "index.php", false},  {"index.PHP", true, "index.php", true},
        {"a.b.htm", true, "a.b.php", true},       {"index.htm", false, "index.htm", false},
        {"", true, "", false},
    };
    // The project goes through a save and a load, so that ApplyPageExtension runs against the
    // project the session holds, with layout ids that resolve to the two layouts.
    auto project = std::make_unique<CCDBProject>(Folder("server"));
    CCDBPageTemplate* server = Layout("Server", true);
    CCDBPageTemplate* plain = Layout("Plain", false);
    project->m_layouts.emplace_back(server);
    project->m_layouts.emplace_back(plain);
    for (const Case& c : cases) {
        CCDBBase* document = project->m_root.AddChild(new CCDBDoc(c.file));
        document->SetFilename(c.file);
        document->SetLayoutId(c.needsServer ? server->m_id : plain->m_id);
    }
    ASSERT_TRUE(m_session.LoadProject(SaveProject(*project, "Server.twk")));
    CCDBBase& root = m_session.GetProject()->m_root;
    // The loaded root's children keep the order in which the cases were added, so index i pairs
    // each child with its case.
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        bool changed = false;
        m_session.ApplyPageExtension(root.GetChild(i), ".php", changed);
        EXPECT_EQ(root.GetChild(i)->GetFilename(), c.after);
        EXPECT_EQ(changed, c.changes);
        // Set, never cleared.
        changed = true;
        m_session.ApplyPageExtension(root.GetChild(i), ".php", changed);
        EXPECT_TRUE(changed);
    }
}

// Both '\\' and '/' separate levels, a trailing separator is accepted, and a repeated call leaves
// existing folders untouched.
TEST_F(SessionTest, FolderPathsAreMadeLevelByLevelAndNeverOutsideTheBase) {
    const CString base = Folder("base");
    CProjectSession::CreateFolderPath(base, "b\\c");
    EXPECT_TRUE(pathutil::FolderExists(base + "b/c"));
    CProjectSession::CreateFolderPath(base, "b/c/d/");
    EXPECT_TRUE(pathutil::FolderExists(base + "b/c/d"));
    CProjectSession::CreateFolderPath(base, "b/c");  // again: nothing changes
    EXPECT_TRUE(pathutil::FolderExists(base + "b/c/d"));
    for (const char* outside : {"../escaped", "x/../../escaped", "/abs", "x//y"}) CProjectSession::CreateFolderPath(base, outside);
    EXPECT_FALSE(Exists(Folder("") + "escaped"));
    EXPECT_FALSE(Exists(base + "x"));
}

// CopyFolderTree copies hidden files and overwrites files already in the target. It makes each
// copy writable even when the source was read-only.
TEST_F(SessionTest, CopiedTemplateFoldersAreWritableAndOverwriteWhatWasThere) {
    const CString source = Folder("template");
    Write(source + "Shop.twk", "project");
    Write(source + "site/res/logo.png", "logo");
    Write(source + ".hidden", "copied too");
    ::chmod(pathutil::ToFs(source + "site/res/logo.png").c_str(), 0444);
    // The link points outside the template; its absence in the target shows that symbolic links
    // are neither copied nor followed.
    fs::create_symlink("/etc/hostname", pathutil::ToFs(source + "link"));
    const CString target = Folder("new project");
    Write(target + "Shop.twk", "old");

    CProjectSession::CopyFolderTree(target, source);
    EXPECT_EQ(Read(target + "Shop.twk"), "project");
    EXPECT_EQ(Read(target + "site/res/logo.png"), "logo");
    EXPECT_EQ(Read(target + ".hidden"), "copied too");
    EXPECT_TRUE(IsOwnerWritable(target + "site/res/logo.png"));
    EXPECT_FALSE(Exists(target + "link"));

    ::chmod(pathutil::ToFs(target + "Shop.twk").c_str(), 0444);
    // ResetFileAttributes restores the owner's write bit on files already below the target,
    // separately from any copy.
    CProjectSession::ResetFileAttributes(target);
    EXPECT_TRUE(IsOwnerWritable(target + "Shop.twk"));
}

}  // namespace
