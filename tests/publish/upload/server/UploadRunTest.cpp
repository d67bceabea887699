// Whole uploads against pyftpdlib on 127.0.0.1: the outcomes of a run, smart synchronisation
// and the job list's paths.
#include <algorithm>

#include "tests/publish/upload/server/RecordingWindow.h"
#include "tests/publish/upload/server/UploadFixture.h"

namespace {

using Events = std::vector<int>;
using Names = std::vector<CString>;

// Keeps the fixture's SetUp, so each test gets a server started with default options.
class UploadRunTest : public UploadFixture {};

TEST_F(UploadRunTest, SendsEverySiteFileThenASmartRunSendsOnlyWhatChanged)
{
    // 50 pages, f0 to f49, spread over the root, img/ and res/logos/ by i % 3.
    std::vector<CString> entries = WriteSmallSite(50);
    auto engine = MakeEngine(3);
    RecordingWindow first(*engine);
    ASSERT_EQ(engine->Run(entries, StatePath(), false, &first), CFtpSyncEngine::kResultDone);
    ExpectOnServer(entries);
    int done = 0;
    int total = 0;
    // GetCounts fills `done` and `total` through its reference parameters.
    engine->GetJobQueue().GetCounts(done, total);
    EXPECT_EQ(done, 50);
    EXPECT_EQ(engine->GetJobQueue().GetFailedCount(), 0);
    EXPECT_EQ(ReadState().size(), 50u);
    ASSERT_GE(first.events.size(), 7u);
    // The first four event numbers match the declined run checked further on, which stops after
    // them.
    EXPECT_EQ(Events(first.events.begin(), first.events.begin() + 5), (Events{1, 3, 2, 5, 4}));
    EXPECT_EQ(Events(first.events.end() - 2, first.events.end()), (Events{2, 7}));
    // Every job went to uploading and to done, and nothing else happened to it.
    EXPECT_EQ(first.changes.size(), 100u);
    EXPECT_TRUE(first.messages.empty());
    // No temporary upload file stays behind after a successful run.
    EXPECT_FALSE(m_server->Exists(".f0.htm.upload"));

    // Nothing changed: nothing to ask, nothing to send, the state file stays.
    auto second = MakeEngine(3);
    RecordingWindow idle(*second);
    EXPECT_EQ(second->Run(entries, StatePath(), false, &idle), CFtpSyncEngine::kResultNothingToDo);
    EXPECT_EQ(idle.events, (Events{1, 3}));
    EXPECT_EQ(ReadState().size(), 50u);

    // One page touched: exactly that page goes, and the state file again names all 50.
    SetModified("img/f7.htm", 1600000000);
    m_site.Write("res/logos/f5.htm", "new contents");
    SetModified("res/logos/f5.htm", 1600000000);
    auto third = MakeEngine(3);
    RecordingWindow touched(*third);
    EXPECT_EQ(third->Run(entries, StatePath(), false, &touched), CFtpSyncEngine::kResultDone);
    // The list holds just the two touched pages, /img before /res/logos in byte order.
    EXPECT_EQ(touched.listed, (Names{"/img|f7.htm", "/res/logos|f5.htm"}));
    EXPECT_EQ(Remote("res/logos/f5.htm"), "new contents");
    std::vector<CFileSync> records = ReadState();
    EXPECT_EQ(records.size(), 50u);
    // The two resent pages come last in the rewritten state file, after the 48 that were not sent
    // again.
    EXPECT_EQ(records[48].GetPath(), CString(m_site / "img/f7.htm"));
    EXPECT_EQ(records[49].GetTime(), CTime(1600000000));
}

TEST_F(UploadRunTest, UploadAllSendsEverythingAndRewritesTheStateFile)
{
    std::vector<CString> entries = WriteSmallSite(6);
    // One stale record for f0 and one for a path outside the site. Upload-all must replace both
    // with records of the six site files.
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {CFileSync(CString(m_site / "f0.htm"), 1, CTime(5)),
                                                CFileSync("/elsewhere/x.htm", 1, CTime(5))}));
    auto engine = MakeEngine(2);
    RecordingWindow window(*engine);
    ASSERT_EQ(engine->Run(entries, StatePath(), true, &window), CFtpSyncEngine::kResultDone);
    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), 3), 0) << "no smart-sync step";
    EXPECT_EQ(window.listed.size(), 6u);
    ExpectOnServer(entries);
    std::vector<CFileSync> records = ReadState();
    ASSERT_EQ(records.size(), 6u);
    for (const CFileSync& record : records)
        EXPECT_TRUE(record.GetPath().view().starts_with(m_site.Path())) << record.GetPath().str();
}

TEST_F(UploadRunTest, SendsInByteOrderBelowTheRemoteBaseFolder)
{
    // Entries are given out of order, in mixed case and with a byte above 0x7F, to show sorting by
    // bytes: 'Z' (0x5A) comes before 'a' (0x61), and root files come before subfolders.
    std::vector<CString> entries = {
        WriteSiteFile("img/b.jpg", "b"),  WriteSiteFile("a.htm", "a"),    WriteSiteFile("Z.htm", "Z"),
        WriteSiteFile("caf\xE9.htm", "e"), WriteSiteFile("img/A.jpg", "A"), WriteSiteFile("img/sub/c.png", "c"),
    };
    // The backslash-separated base becomes the leading "/htdocs/site" of every remote folder.
    auto engine = MakeEngine(1, "htdocs\\site");
    RecordingWindow window(*engine);
    ASSERT_EQ(engine->Run(entries, StatePath(), false, &window), CFtpSyncEngine::kResultDone);
    EXPECT_EQ(window.listed, (Names{"/htdocs/site|Z.htm", "/htdocs/site|a.htm", "/htdocs/site|caf\xE9.htm",
                                    "/htdocs/site/img|A.jpg", "/htdocs/site/img|b.jpg", "/htdocs/site/img/sub|c.png"}));
    // With one worker, the jobs are taken in exactly their list order.
    EXPECT_EQ(window.TakenNames(), (Names{"Z.htm", "a.htm", "caf\xE9.htm", "A.jpg", "b.jpg", "c.png"}));
    EXPECT_EQ(Remote("htdocs/site/img/sub/c.png"), "c");
    EXPECT_EQ(Remote("htdocs/site/a.htm"), "a");
    // The numbers are the rows' keys: the places in the final list.
    for (int i = 0; i < engine->GetJobQueue().GetJobCount(); ++i)
        EXPECT_EQ(engine->GetJobQueue().GetJob(i)->GetNumber(), i);
}

TEST_F(UploadRunTest, EndsEarlyWithoutTouchingTheStateFile)
{
    std::vector<CString> entries = WriteSmallSite(3);
    m_project.Write("ftpsync.dat", "previous state");

    auto wrongPassword = MakeEngine(3, "", "not-the-password");
    RecordingWindow refused(*wrongPassword);
    EXPECT_EQ(wrongPassword->Run(entries, StatePath(), false, &refused), CFtpSyncEngine::kResultLoginFailed);
    // A wrong password ends the run after the first event, before any list is built.
    EXPECT_EQ(refused.events, (Events{1}));

    auto declined = MakeEngine(3);
    RecordingWindow no(*declined);
    no.agreeToStart = false;
    EXPECT_EQ(declined->Run(entries, StatePath(), false, &no), CFtpSyncEngine::kResultDeclined);
    EXPECT_EQ(no.events, (Events{1, 3, 2, 5}));
    EXPECT_EQ(declined->CountRunningWorkers(), 0);

    auto empty = MakeEngine(3);
    RecordingWindow nothing(*empty);
    // An empty entry and a lone separator name no file, so the run shows the message and sends
    // nothing.
    EXPECT_EQ(empty->Run({"", "\\"}, StatePath(), false, &nothing), CFtpSyncEngine::kResultNothingToDo);
    EXPECT_EQ(nothing.messages, (Names{"There are no files to transfer!"}));

    // None of the three early ends touched the old state file or wrote anything to the server.
    EXPECT_EQ(ReadWholeFile(m_project / "ftpsync.dat"), "previous state");
    EXPECT_EQ(m_server->Root().ListEntries(), "");
}

TEST_F(UploadRunTest, ADamagedStateFileMeansEveryFileIsSent)
{
    std::vector<CString> entries = WriteSmallSite(8);
    auto engine = MakeEngine(3);
    ASSERT_EQ(engine->Run(entries, StatePath(), false, nullptr), CFtpSyncEngine::kResultDone);
    const std::string good = ReadWholeFile(m_project / "ftpsync.dat");

    // Three kinds of damage: the last byte cut off, only two bytes left, and bytes that are no
    // state file at all.
    const std::string damaged[] = {good.substr(0, good.size() - 1), good.substr(0, 2),
                                   std::string("\xFF\xFF\xFF\x7F garbage, not a state file")};
    for (const std::string& bytes : damaged) {
        m_project.Write("ftpsync.dat", bytes);
        auto again = MakeEngine(3);
        RecordingWindow window(*again);
        EXPECT_EQ(again->Run(entries, StatePath(), false, &window), CFtpSyncEngine::kResultDone);
        EXPECT_EQ(window.listed.size(), 8u);
        // Each damaged file leads to all 8 files being sent and a state file identical to the good
        // one.
        EXPECT_EQ(ReadWholeFile(m_project / "ftpsync.dat"), good) << "written whole again";
    }
}

TEST_F(UploadRunTest, RunsWithoutAWindow)
{
    std::vector<CString> entries = WriteSmallSite(4);
    // Eight workers for four files, more workers than jobs.
    auto engine = MakeEngine(8);
    EXPECT_EQ(engine->Run(entries, StatePath(), true, nullptr), CFtpSyncEngine::kResultDone);
    ExpectOnServer(entries);
    EXPECT_EQ(engine->CountRunningWorkers(), 0);
}

TEST_F(UploadRunTest, AStateFileThatCannotBeWrittenDoesNotFailTheUpload)
{
    std::vector<CString> entries = WriteSmallSite(3);
    auto engine = MakeEngine(2);
    // The state file's folder does not exist, so the file cannot be written; the run still reports
    // done, and nothing is created in the project folder.
    EXPECT_EQ(engine->Run(entries, CString(m_project / "no-such-folder/ftpsync.dat"), false, nullptr),
              CFtpSyncEngine::kResultDone);
    ExpectOnServer(entries);
    EXPECT_EQ(m_project.ListEntries(), "");
}

}  // namespace
