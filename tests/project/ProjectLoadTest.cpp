// Opening a project file: the safety copies, recovery from the backup, the folder length limit,
// the failures and their reasons, and the hand-over to the views.
#include <unistd.h>

#include <filesystem>

#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBDoc.h"
#include "tests/project/SessionFixture.h"
#include "tests/projectdb/OldProjectFile.h"
#include "tests/support/Unprivileged.h"

namespace {

// Copies the bytes one for one into a string, so file contents can be compared with Read.
std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Loading a file of an older version writes two untouched copies of it. One is a legacy copy whose
// name carries the file's version numbers ("legacy_2005_0_"). The other is the ordinary "_backup".
TEST_F(SessionTest, FileOfAnOlderVersionLeavesALegacyCopyAndABackup) {
    const CString folder = Folder("old");
    const std::string original = AsString(FromHex(OldFile(2005, 0, 2)));
    Write(folder + "Shop.twk", original);

    ASSERT_TRUE(m_session.LoadProject(folder + "Shop.twk"));
    EXPECT_EQ(m_session.GetProject()->GetName(), "Old");
    EXPECT_EQ(Read(folder + "legacy_2005_0_Shop.twk_backup"), original);
    EXPECT_EQ(Read(folder + "Shop.twk_backup"), original);
    // Reading converts in memory only: the file waits for a save.
    EXPECT_EQ(Read(folder + "Shop.twk"), original);

    // A file of the current version gets its backup but no legacy copy.
    auto shop = MakeShop(Folder("current"));
    const CString current = SaveProject(*shop, "Shop.twk");
    ASSERT_TRUE(m_session.LoadProject(current));
    EXPECT_EQ(Read(current + "_backup"), Read(current));
    // The project folder is the one the file was loaded from. An empty shown list means the load
    // asked nothing.
    EXPECT_EQ(Folder("current"), m_session.GetProject()->GetFolder());
    EXPECT_FALSE(Exists(Folder("current") + "legacy_2006_0_Shop.twk_backup"));
    EXPECT_TRUE(m_ui.shown.empty());
}

// Shop.twk cut off after half its bytes, beside a good backup; the good bytes in `good`.
CString DamagedShopWithBackup(const CString& folder, std::string& good) {
    auto shop = SessionTest::MakeShop(folder);
    const CString path = SessionTest::SaveProject(*shop, "Shop.twk");
    good = SessionTest::Read(path);
    SessionTest::Write(path + "_backup", good);
    SessionTest::Write(path, good.substr(0, good.size() / 2));
    return path;
}

// After the question is answered, the damaged bytes move to "_damaged" and the backup is copied
// over the project file. The backup itself stays in place.
TEST_F(SessionTest, DamagedFileIsReplacedByItsBackupAndKeptBesideIt) {
    std::string good;
    const CString path = DamagedShopWithBackup(Folder("shop"), good);
    const std::string damaged = Read(path);

    ASSERT_TRUE(m_session.LoadProject(path));
    ASSERT_EQ(m_ui.shown.size(), 1u);
    EXPECT_EQ(m_ui.shown[0],
              "Can't open the project. Do you wan't to revert to an earlier version? Changes made between the versions "
              "will be lost.");
    EXPECT_EQ(m_session.GetProject()->GetName(), "Shop");
    EXPECT_EQ(m_session.GetProject()->GetFileName(), "Shop.twk");
    EXPECT_EQ(Read(path), good);
    EXPECT_EQ(Read(path + "_backup"), good);
    EXPECT_EQ(Read(path + "_damaged"), damaged);

    // A second damaged file does not take the first one's place.
    Write(path, "broken again");
    // An existing "_damaged" is never overwritten: the next damaged copy takes the name
    // "_damaged2", and the file is restored from the backup again.
    ASSERT_TRUE(m_session.LoadProject(path));
    EXPECT_EQ(Read(path + "_damaged"), damaged);
    EXPECT_EQ(Read(path + "_damaged2"), "broken again");
    EXPECT_EQ(Read(path), good);
}

TEST_F(SessionTest, ADamagedFileThatCannotBeKeptStaysAndSoDoesTheBackup) {
    const CString folder = Folder("shop");
    std::string good;
    const CString path = DamagedShopWithBackup(folder, good);
    const std::string damaged = Read(path);
    // The folder is made read-only and the load runs unprivileged, so that the permission actually
    // blocks writes. The load then succeeds from the backup, yet writes nothing.
    MakeReadOnly(pathutil::ToFs(folder));
    // Nothing can be written beside the file: the project opens from the backup all the same.
    EXPECT_TRUE(RunUnprivileged([&] {
        return m_session.LoadProject(path) && m_session.GetProject()->GetName() == "Shop" && Read(path) == damaged &&
               Read(path + "_backup") == good && !Exists(path + "_damaged");
    }));
}

// A question is asked only when a backup exists. Declining it, or a backup that is damaged too,
// still fails with kDamaged. In every case the damaged file is left as it is and no "_damaged"
// copy is made.
TEST_F(SessionTest, UnreadableFileWithoutAUsableBackupOpensNothingAndChangesNothing) {
    struct Case {
        const char* name;
        bool backup;        // a `_backup` file beside it
        bool backupIsGood;  // which holds a project
        bool answer;        // to "revert to an earlier version?"
        size_t questions;
    };
    const Case cases[] = {
        {"no backup", false, false, true, 0},
        {"backup declined", true, true, false, 1},
        {"backup damaged too", true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString folder = Folder(c.name);
        auto shop = MakeShop(folder);
        const CString path = SaveProject(*shop, "Shop.twk");
        if (c.backup) Write(path + "_backup", c.backupIsGood ? Read(path) : std::string("not a project"));
        Write(path, "not a project either");
        // m_ui persists across the loop, so the recorded questions and the answer are reset for
        // each case.
        m_ui.shown.clear();
        m_ui.yes = c.answer;

        EXPECT_FALSE(m_session.LoadProject(path));
        EXPECT_EQ(m_session.GetProject(), nullptr);
        EXPECT_EQ(m_ui.shown.size(), c.questions);
        EXPECT_EQ(m_session.GetLastLoadFailure(), ProjectLoadFailure::kDamaged);
        EXPECT_EQ(Read(path), "not a project either");
        EXPECT_FALSE(Exists(path + "_damaged"));
    }
}

TEST_F(SessionTest, FolderPathOf180CharactersIsRefusedAnd179Pass) {
    const std::string base = m_temp.Path() + "/";
    for (const size_t length : {size_t{179}, size_t{180}}) {
        SCOPED_TRACE(length);
        // Names of up to 50 characters, '/' between them, to the exact length.
        std::string folder = base + std::string(length - base.size(), 'a');
        // A '/' goes every 51 characters, starting 50 past the base, so no name exceeds 50
        // characters; the loop stops before the last character so the path never ends in '/'. For
        // example, with a 20-character base and length 179, slashes land at 70, 121 and 172,
        // giving names of 50, 50, 50 and 6 characters.
        for (size_t at = base.size() + 50; at < folder.size() - 1; at += 51) folder[at] = '/';
        ASSERT_EQ(folder.size(), length);
        std::filesystem::create_directories(folder);
        auto shop = MakeShop(CString(folder.c_str()));
        const CString path = SaveProject(*shop, "Shop.twk");
        m_ui.shown.clear();

        const bool loaded = m_session.LoadProject(path);
        EXPECT_EQ(loaded, length < 180);
        if (length < 180) continue;
        ASSERT_EQ(m_ui.shown.size(), 1u);
        // Only the first 50 characters of the refusal message are compared.
        EXPECT_EQ(m_ui.shown[0].Left(50), "This project has been moved to a location with a f");
        EXPECT_EQ(m_session.GetLastLoadFailure(), ProjectLoadFailure::kFolderTooLong);
        EXPECT_EQ(m_session.GetProject(), nullptr);
    }
}

TEST_F(SessionTest, FailuresAreToldWithTheFileAndTheirReason) {
    const CString folder = Folder("reasons");
    Write(folder + "damaged.twk", "this is not a project");
    auto shop = MakeShop(folder);
    const CString newer = SaveProject(*shop, "newer.twk");
    std::string bytes = Read(newer);
    // The changed byte makes the file one that the program must refuse as newer, kNewer.
    bytes[4] = 1;  // version 2006.1
    Write(newer, bytes);
    // A folder carrying a project file's name exists but is not a file, so it is reported as
    // kUnreadable rather than kMissing.
    std::filesystem::create_directories(pathutil::ToFs(folder + "folder.twk"));

    struct Case {
        CString path;
        ProjectLoadFailure failure;
        const char* reason;
    };
    const Case cases[] = {
        {folder + "missing.twk", ProjectLoadFailure::kMissing, "The file does not exist."},
        {folder + "folder.twk", ProjectLoadFailure::kUnreadable, "The file cannot be read: it is not a file, or you may not read it."},
        {folder + "damaged.twk", ProjectLoadFailure::kDamaged, "The file is damaged or is not a Tarnwick project."},
        {newer, ProjectLoadFailure::kNewer, "The file was saved by a newer version of Tarnwick."},
        {"Shop.twk", ProjectLoadFailure::kNotAFilePath, "The name does not include the folder of the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.c_str());
        EXPECT_FALSE(m_session.LoadProject(c.path));
        EXPECT_EQ(m_session.GetLastLoadFailure(), c.failure);
        // Each message is the fixed heading, a blank line, the path as given and the reason on the
        // next line.
        EXPECT_EQ(DescribeProjectLoadFailure(c.path, c.failure), "Failed to load project!\n\n" + c.path + "\n" + c.reason);
    }

    // A file the user may not read.
    const CString locked = SaveProject(*shop, "locked.twk");
    ::chmod(pathutil::ToFs(locked).c_str(), 0600);
    // The file is created by the test's own user, so the check runs unprivileged for the 0600 mode
    // to deny reading.
    EXPECT_TRUE(RunUnprivileged([&] { return DiagnoseProjectFile(locked) == ProjectLoadFailure::kUnreadable; }));
}

// A successful open hands the project to the views, shows view 1, and puts the project first among
// the recent projects. It also stores the file's folder as the last open path and puts the project
// name in front of the title.
TEST_F(SessionTest, OpeningHandsTheProjectToTheViewsAndRemembersIt) {
    std::vector<std::string> events;
    CProjectViewHooks hooks;
    hooks.setProject = [&](CCDBProject* project) { events.push_back(project ? "project " + project->GetName().str() : "null"); };
    hooks.showView = [&](int view) { events.push_back("view " + std::to_string(view)); };
    hooks.commitEdit = [&] { events.push_back("commit"); };
    m_session.SetViewHooks(hooks);
    const CString folder = Folder("shop");
    auto shop = MakeShop(folder);
    const CString path = SaveProject(*shop, "Shop.twk");

    EXPECT_EQ(m_session.OpenProject(path), CProjectSession::OpenResult::kOpened);
    EXPECT_EQ(events, (std::vector<std::string>{"project Shop", "view 1"}));
    const std::vector<RecentProjectEntry> recent = LoadRecentProjects();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent[0].name, "Shop");
    EXPECT_EQ(recent[0].path, path);
    CString last;
    GetSettingString("ProjectOpenLastPath", last, HKEY_CURRENT_USER);
    EXPECT_EQ(last, folder);
    EXPECT_EQ(m_session.GetTitleText(), "Shop - Tarnwick - Corvane");

    // Cancel in the save prompt: the open project and its views stay as they are.
    events.clear();
    // Cancelling the save question returns kRefused before any view hook runs, so the old project
    // stays open.
    m_ui.answer = CProjectSessionUi::Answer::kCancel;
    CCDBProject* open = m_session.GetProject();
    EXPECT_EQ(m_session.OpenProject(path), CProjectSession::OpenResult::kRefused);
    EXPECT_EQ(m_session.GetProject(), open);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(m_ui.shown.back(), "Do you want to save current project?");

    // A file that cannot be read: the views let go of the old project, and none is open.
    m_ui.answer = CProjectSessionUi::Answer::kNo;
    // When the new file fails, the pending edit is committed before the views are given null. The
    // title then loses the project name.
    EXPECT_EQ(m_session.OpenProject(folder + "missing.twk"), CProjectSession::OpenResult::kFailed);
    EXPECT_EQ(events, (std::vector<std::string>{"commit", "null"}));
    EXPECT_EQ(m_session.GetProject(), nullptr);
    EXPECT_EQ(m_session.GetTitleText(), "Tarnwick - Corvane");
}

}  // namespace
