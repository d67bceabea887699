// The save prompt and saving: what Yes, No and Cancel do to the project file, the files waiting
// for removal and the resource backups, and the clean-up of cached tiles.
#include <unistd.h>

#include "platform/PathUtil.h"
#include "project/PendingDeletions.h"
#include "project/ResourceBackups.h"
#include "tests/project/SessionFixture.h"
#include "tests/support/Unprivileged.h"

namespace {

// A loaded Shop with one image whose file and thumbnail exist, and a resource folder that the
// user removed: its files and its thumbnail folder wait for the next save.
class SaveTest : public SessionTest {
protected:
    // The project is saved to disk before the session loads it. Renaming it afterwards gives the
    // session an unsaved change to ask about.
    void SetUp() override {
        m_folder = Folder("shop");
        auto shop = MakeShop(m_folder);
        auto* image = new CCDBResImage("Logo", CCDBResImage::kPng, "logo.png");
        image->SetId("{LOGO}");
        image->m_hasThumbnail = true;
        shop->m_resFolders[0]->AddChild(image);
        m_path = SaveProject(*shop, "Shop.twk");
        Write(m_folder + "site/res/Photos/logo.png", "logo");
        Write(m_folder + "site/res/Photos/tn/logo.png", "thumb");
        Write(m_folder + "site/res/old/x.png", "x");
        Write(m_folder + "site/res/old/tn/x.png", "x");
        CProjectViewHooks hooks;
        hooks.commitEdit = [this] { ++m_commits; };
        m_session.SetViewHooks(hooks);
        ASSERT_TRUE(m_session.LoadProject(m_path));
        m_session.GetProject()->m_name = "Shop changed";

        // As the resource manager does when the user deletes a folder and an image.
        for (const char* path : {"site/res/old/x.png", "site/res/old/tn/x.png"}) AddPendingDeletion(m_folder + path, false);
        // The flag marks folders (true) as against files. Together with the two files this makes
        // four pending entries.
        for (const char* path : {"site/res/old", "site/res/old/tn"}) AddPendingDeletion(m_folder + path, true);
        // The logo and its thumbnail are copied into the cache before being unlinked, so No can
        // put them back. The Cancel test counts these as two backups.
        ASSERT_TRUE(BackupResourceFiles(*m_session.GetProject(), "{LOGO}"));
        ::unlink(pathutil::ToFs(m_folder + "site/res/Photos/logo.png").c_str());
        ::unlink(pathutil::ToFs(m_folder + "site/res/Photos/tn/logo.png").c_str());
        // The file's bytes before any answer, against which each test compares the file after it.
        m_before = Read(m_path);
    }

    CString m_folder;
    CString m_path;
    std::string m_before;
    int m_commits = 0;
};

// Yes saves the file and runs the commit hook once. The pending removals are carried out and
// forgotten, and the backups are discarded with their cache copies.
TEST_F(SaveTest, YesSavesAndCarriesOutTheRemovals) {
    m_ui.answer = CProjectSessionUi::Answer::kYes;
    EXPECT_TRUE(m_session.QuerySaveProject());
    EXPECT_EQ(m_ui.shown.back(), "Do you want to save current project?");
    EXPECT_EQ(m_commits, 1);
    EXPECT_NE(Read(m_path), m_before);
    EXPECT_FALSE(Exists(m_folder + "site/res/old"));
    EXPECT_TRUE(g_pendingDeletions.empty());
    // The removal of the image is final: its backups are gone, and so is its file.
    EXPECT_TRUE(g_resourceBackups.empty());
    EXPECT_FALSE(Exists(m_folder + "cache/_resbackup_image_{LOGO}.png"));
    EXPECT_FALSE(Exists(m_folder + "site/res/Photos/logo.png"));
}

// No also runs the commit hook once but leaves the file as it was. It forgets the pending removals
// without carrying them out and restores the backed-up logo and thumbnail.
TEST_F(SaveTest, NoKeepsTheFileAndPutsRemovedResourcesBack) {
    m_ui.answer = CProjectSessionUi::Answer::kNo;
    EXPECT_TRUE(m_session.QuerySaveProject());
    EXPECT_EQ(m_commits, 1);
    EXPECT_EQ(Read(m_path), m_before);
    EXPECT_TRUE(g_pendingDeletions.empty());
    EXPECT_EQ(Read(m_folder + "site/res/old/tn/x.png"), "x");
    EXPECT_EQ(Read(m_folder + "site/res/Photos/logo.png"), "logo");
    EXPECT_EQ(Read(m_folder + "site/res/Photos/tn/logo.png"), "thumb");
    EXPECT_TRUE(g_resourceBackups.empty());
    EXPECT_FALSE(Exists(m_folder + "cache/_resbackup_image_{LOGO}.png"));
}

// Cancel returns false and keeps all four pending entries and both backups for a later answer.
TEST_F(SaveTest, CancelChangesNothingAndCommitsNothing) {
    m_ui.answer = CProjectSessionUi::Answer::kCancel;
    EXPECT_FALSE(m_session.QuerySaveProject());
    EXPECT_EQ(m_commits, 0);
    EXPECT_EQ(Read(m_path), m_before);
    EXPECT_EQ(g_pendingDeletions.size(), 4u);
    EXPECT_EQ(g_resourceBackups.size(), 2u);
    EXPECT_FALSE(Exists(m_folder + "site/res/Photos/logo.png"));
}

// The read-only folder makes the save fail. The error starts with "Failed to save project:\n" and
// the path, and QuerySaveProject returns false. Nothing pending and no backup is touched, and the
// file keeps its old bytes.
TEST_F(SaveTest, AFailedSaveStopsTheCallerAndKeepsEverything) {
    m_ui.answer = CProjectSessionUi::Answer::kYes;
    MakeReadOnly(pathutil::ToFs(m_folder));
    // As a user who may not write the folder (root may write anywhere).
    EXPECT_TRUE(RunUnprivileged([&] {
        return !m_session.QuerySaveProject() && m_ui.shown.back().Find("Failed to save project:\n" + m_path + ": ") == 0 &&
               g_pendingDeletions.size() == 4 && g_resourceBackups.size() == 2 && Read(m_path) == m_before;
    }));
    // The same without the prompt.
    EXPECT_TRUE(RunUnprivileged([&] { return !m_session.SaveProject() && Read(m_path) == m_before; }));
}

// With no project loaded, QuerySaveProject returns true so a caller may go on. Saving and the
// backup copy return false, nothing is shown, and the title has no project name in it.
TEST_F(SessionTest, WithoutAProjectNothingIsAsked) {
    EXPECT_TRUE(m_session.QuerySaveProject());
    EXPECT_FALSE(m_session.SaveProject());
    EXPECT_FALSE(m_session.WriteBackupCopy());
    EXPECT_TRUE(m_ui.shown.empty());
    EXPECT_EQ(m_session.GetTitleText(), "Tarnwick - Corvane");
}

// Entries are keyed by path: adding "a/f.png" again replaces its folder flag, so seven calls leave
// six entries. Clearing only forgets them.
TEST_F(SessionTest, PendingRemovalsGoDeepestFirstAndForgettingThemTouchesNothing) {
    const CString folder = Folder("pending");
    Write(folder + "a/tn/t.png", "t");
    Write(folder + "a/f.png", "f");
    Write(folder + "kept/own.txt", "not registered");
    AddPendingDeletion(folder + "a", true);
    AddPendingDeletion(folder + "a/tn", true);
    AddPendingDeletion(folder + "a/tn/t.png", false);
    AddPendingDeletion(folder + "a/f.png", true);
    AddPendingDeletion(folder + "a/f.png", false);  // listed again: only the flag changes
    AddPendingDeletion(folder + "kept", true);
    AddPendingDeletion(folder + "gone.htm", false);
    EXPECT_EQ(g_pendingDeletions.size(), 6u);
    EXPECT_FALSE(g_pendingDeletions[folder + "a/f.png"]);

    ClearPendingDeletions();
    EXPECT_TRUE(Exists(folder + "a/tn/t.png"));

    for (const char* path : {"a", "a/tn", "a/tn/t.png", "a/f.png", "kept", "gone.htm"})
        AddPendingDeletion(folder + path, CString(path).Find('.') < 0);
    // Purging works deepest first: t.png, then tn, then a. "kept" still holds an unregistered file
    // and stays, and the missing gone.htm does not stop the purge emptying the list.
    PurgePendingDeletions();
    EXPECT_FALSE(Exists(folder + "a"));
    // A folder that still holds something of its own stays.
    EXPECT_EQ(Read(folder + "kept/own.txt"), "not registered");
    EXPECT_TRUE(g_pendingDeletions.empty());
}

// Cache tiles are files named "_twkres_" plus a resource id plus ".bmp". The name is compared in
// lower case, so "{Logo}" keeps "_TWKRES_{LOGO}.BMP". A tile whose id matches no resource is
// deleted, as is "_twkres_notes.txt". A folder with a tile's name and files with other prefixes
// stay.
TEST_F(SessionTest, TilesOfResourcesThatAreGoneAreDeletedAfterASave) {
    const CString folder = Folder("tiles");
    auto shop = MakeShop(folder);
    auto* image = new CCDBResImage("Logo", CCDBResImage::kPng, "logo.png");
    image->SetId("{Logo}");
    shop->m_resFolders[0]->AddChild(image);
    const CString path = SaveProject(*shop, "Shop.twk");
    Write(folder + "cache/_TWKRES_{LOGO}.BMP", "kept: names compare in lower case");
    Write(folder + "cache/_twkres_{gone}.bmp", "deleted");
    Write(folder + "cache/_twkres_notes.txt", "deleted: no resource has this tile");
    Write(folder + "cache/_twkres_{dir}.bmp/inside", "a folder is not a tile");
    Write(folder + "cache/_resbackup_image_{x}.png", "not a tile");
    ASSERT_TRUE(m_session.LoadProject(path));

    m_session.PurgeUnusedResourceBitmaps();
    EXPECT_TRUE(Exists(folder + "cache/_TWKRES_{LOGO}.BMP"));
    EXPECT_FALSE(Exists(folder + "cache/_twkres_{gone}.bmp"));
    EXPECT_FALSE(Exists(folder + "cache/_twkres_notes.txt"));
    EXPECT_TRUE(Exists(folder + "cache/_twkres_{dir}.bmp/inside"));
    EXPECT_TRUE(Exists(folder + "cache/_resbackup_image_{x}.png"));
}

// A second backup of the same resource keeps the first copy, so "upright" survives two rotations.
// An image gets an image and a thumbnail copy that keep its extension. A plain file gets one copy
// with no extension, and an unknown id returns false.
TEST_F(SessionTest, ResourceBackupsKeepTheFirstStateAndPutFilesBackUnderTheirNames) {
    const CString folder = Folder("backups");
    auto shop = MakeShop(folder);
    auto* photo = new CCDBResImage("Photo", CCDBResImage::kJpeg, "Photo.JPG");
    photo->SetId("{P}");
    photo->m_hasThumbnail = true;
    auto* manual = new CCDBResBase("Manual", CCDBResBase::kFile, "manual.pdf");
    manual->SetId("{M}");
    shop->m_resFolders[0]->AddChild(photo);
    shop->m_resFolders[0]->AddChild(manual);
    Write(folder + "site/res/Photos/Photo.JPG", "upright");
    Write(folder + "site/res/Photos/tn/Photo.JPG", "upright thumb");
    Write(folder + "site/res/Photos/manual.pdf", "manual");
    Write(folder + "cache/_twkres_{P}.bmp", "tile");

    // Rotated twice: the backup keeps the state before the first change.
    ASSERT_TRUE(BackupResourceFiles(*shop, "{P}"));
    Write(folder + "site/res/Photos/Photo.JPG", "rotated once");
    ASSERT_TRUE(BackupResourceFiles(*shop, "{P}"));
    Write(folder + "site/res/Photos/Photo.JPG", "rotated twice");
    ASSERT_TRUE(BackupResourceFiles(*shop, "{M}"));
    ::unlink(pathutil::ToFs(folder + "site/res/Photos/manual.pdf").c_str());
    EXPECT_FALSE(BackupResourceFiles(*shop, "{unknown}"));
    EXPECT_EQ(Read(folder + "cache/_resbackup_image_{P}.JPG"), "upright");
    EXPECT_EQ(Read(folder + "cache/_resbackup_thumb_{P}.JPG"), "upright thumb");
    EXPECT_EQ(Read(folder + "cache/_resbackup_image_{M}"), "manual");

    // Restoring puts each copy back under the resource's own file name and deletes the image's
    // cache tile.
    RestoreDeletedResources(*shop);
    EXPECT_EQ(Read(folder + "site/res/Photos/Photo.JPG"), "upright");
    EXPECT_EQ(Read(folder + "site/res/Photos/manual.pdf"), "manual");
    EXPECT_FALSE(Exists(folder + "cache/_twkres_{P}.bmp"));  // made again for the restored picture
    // Three backups stay until discarded: the image and thumbnail of {P} and the file of {M}.
    EXPECT_EQ(g_resourceBackups.size(), 3u);
    DiscardResourceBackups();
    EXPECT_TRUE(g_resourceBackups.empty());
    EXPECT_FALSE(Exists(folder + "cache/_resbackup_image_{P}.JPG"));
    EXPECT_FALSE(Exists(folder + "cache/_resbackup_image_{M}"));
}

}  // namespace
