// Uploads that do not go smoothly: abort in the middle of a file, a server that dies, refused
// transfers, files that cannot be sent, and a server that takes fewer connections than workers.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "tests/publish/upload/server/RecordingWindow.h"
#include "tests/publish/upload/server/UploadFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using Names = std::vector<CString>;

// Helpers that look straight into the server's folder, the state file and the job queue for checks
// after a run.
class UploadFaultTest : public UploadFixture {
protected:
    void SetUp() override {}  // each test starts the server it needs

    long long RemoteSize(const std::string& path) const
    {
        struct stat status {};
        // Returns -1 while the path is absent, so a size test such as > 200000 stays false until
        // the file appears.
        return stat((m_server->Root() / path).c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
    }
    std::vector<CString> RecordedPaths() const
    {
        std::vector<CString> paths;
        // Paths in the order the state file stores them.
        for (const CFileSync& record : ReadState())
            paths.push_back(record.GetPath());
        return paths;
    }
    // Local paths of the jobs in `state`, in queue order.
    std::vector<CString> PathsOfJobsIn(CFtpSyncEngine& engine, int state) const
    {
        std::vector<CString> paths;
        CFtpJobQueue& queue = engine.GetJobQueue();
        for (int i = 0; i < queue.GetJobCount(); ++i)
            if (queue.GetJob(i)->GetState() == state)
                paths.push_back(queue.GetJob(i)->GetLocalPath());
        return paths;
    }
};

TEST_F(UploadFaultTest, AbortInTheMiddleOfAFileKeepsTheServersCopyAndRecordsWhatArrived)
{
    StartServer({"--read-limit", "1000000"});
    std::vector<CString> entries;
    for (const char* name : {"a1.htm", "a2.htm", "a3.htm"})
        entries.push_back(WriteSiteFile(name, std::string("page ") + name));
    // The file is 5,242,880 bytes. Its name sorts after the three pages, so with one worker those
    // pages are sent before the abort.
    entries.push_back(WriteSiteFile("z_big.bin", std::string(5 * 1024 * 1024, 'n')));
    // An older copy already on the server shows that an aborted upload leaves the live file alone.
    m_server->Root().Write("z_big.bin", "the old copy");

    auto engine = MakeEngine(1);
    RecordingWindow window(*engine);
    bool bigStarted = false;
    bool abortPressed = false;
    // Any change of the big file's job means it has been taken, which arms the abort in onPump.
    window.onEvent = [&](int event, CFtpJob* job) {
        if (event == CFtpSyncEngine::kEventJobChanged && job->GetFileName() == "z_big.bin")
            bigStarted = true;
    };
    window.onPump = [&] {
        // Abort once part of the big file is on the server.
        if (bigStarted && !abortPressed && RemoteSize(".z_big.bin.upload") > 200000) {
            abortPressed = true;
            engine->Abort();
        }
    };
    Clock::time_point start = Clock::now();
    ASSERT_EQ(engine->Run(entries, StatePath(), false, &window), CFtpSyncEngine::kResultAborted);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(abortPressed);
    EXPECT_EQ(window.events.back(), CFtpSyncEngine::kEventAborted);
    // The waiting loop sleeps between passes instead of spinning.
    EXPECT_LT(window.pumps, 200 * (seconds + 1)) << window.pumps << " passes in " << seconds << " s";

    EXPECT_EQ(Remote("z_big.bin"), "the old copy");
    EXPECT_FALSE(m_server->Exists(".z_big.bin.upload"));
    EXPECT_EQ(Remote("a2.htm"), "page a2.htm");
    // Only the three pages that arrived whole are recorded, in list order; the aborted file is
    // not.
    EXPECT_EQ(RecordedPaths(), (Names{CString(m_site / "a1.htm"), CString(m_site / "a2.htm"), CString(m_site / "a3.htm")}));

    // The next smart upload offers only the file that did not arrive.
    auto next = MakeEngine(1);
    RecordingWindow nextWindow(*next);
    // Declining stops the run after the job list is final, so `listed` shows what would be sent
    // without sending it.
    nextWindow.agreeToStart = false;
    EXPECT_EQ(next->Run(entries, StatePath(), false, &nextWindow), CFtpSyncEngine::kResultDeclined);
    EXPECT_EQ(nextWindow.listed, (Names{"/|z_big.bin"}));
}

TEST_F(UploadFaultTest, AServerThatDiesEndsTheRunWithTheUnsentFilesFailed)
{
    StartServer({"--read-limit", "400000"});
    std::vector<CString> entries;
    // 24 files named page10 to page33, each 60000 bytes.
    for (int i = 0; i < 24; ++i)
        entries.push_back(WriteSiteFile("page" + std::to_string(i + 10) + ".htm", std::string(60000, 'p')));
    auto engine = MakeEngine(3);
    RecordingWindow window(*engine);
    // The first job to reach done kills the server, so jobs still open on the three workers can no
    // longer be sent.
    window.onEvent = [&](int event, CFtpJob* job) {
        if (event == CFtpSyncEngine::kEventJobChanged && job->GetState() == CFtpJob::kDone)
            m_server->Kill();
    };
    Clock::time_point start = Clock::now();
    ASSERT_EQ(engine->Run(entries, StatePath(), false, &window), CFtpSyncEngine::kResultFilesFailed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(90));
    EXPECT_EQ(window.events.back(), CFtpSyncEngine::kEventFinishedWithFailures);

    std::vector<CString> done = PathsOfJobsIn(*engine, CFtpJob::kDone);
    std::vector<CString> failed = PathsOfJobsIn(*engine, CFtpJob::kFailed);
    EXPECT_GE(done.size(), 1u);
    EXPECT_GE(failed.size(), 1u);
    // Every job ends either done or failed; none is left waiting or uploading.
    EXPECT_EQ(done.size() + failed.size(), 24u);
    EXPECT_EQ(engine->GetJobQueue().GetFailedCount(), static_cast<int>(failed.size()));
    EXPECT_EQ(engine->CountRunningWorkers(), 0);
    // The state file names exactly the done jobs, in queue order.
    EXPECT_EQ(RecordedPaths(), done);
}

TEST_F(UploadFaultTest, RefusedTransfersAreRetriedOnANewConnection)
{
    StartServer({"--refuse-stor", "2"});
    std::vector<CString> entries = {WriteSiteFile("index.htm", "home"), WriteSiteFile("more.htm", "more")};
    auto engine = MakeEngine(1);
    RecordingWindow window(*engine);
    ASSERT_EQ(engine->Run(entries, StatePath(), false, &window), CFtpSyncEngine::kResultDone);
    // Job 0 is index.htm, which sorts before more.htm. The two refusals each cost it one retry.
    EXPECT_EQ(engine->GetJobQueue().GetJob(0)->GetRetries(), 2);
    // uploading, waiting again, uploading, waiting again, uploading, done
    EXPECT_EQ(std::count_if(window.changes.begin(), window.changes.end(),
                            [](const auto& change) { return change.name == "index.htm"; }),
              6);
    // Only the first transfers are refused, so more.htm goes through on its first attempt.
    EXPECT_EQ(engine->GetJobQueue().GetJob(1)->GetRetries(), 0);
    EXPECT_EQ(Remote("index.htm"), "home");
    EXPECT_EQ(ReadState().size(), 2u);
}

TEST_F(UploadFaultTest, FilesThatCannotBeSentFailWhileTheOthersArrive)
{
    StartServer();
    std::vector<CString> entries = WriteSmallSite(6);
    entries.push_back(WriteSiteFile("blocked.htm", "cannot replace a folder"));
    // Three ways to fail: a folder on the server in the place of blocked.htm, an entry with no
    // local file, and a path that climbs out of the site folder.
    entries.push_back("vanished.htm");  // listed, but not on disk
    entries.push_back("..\\..\\outside.txt");
    mkdir((m_server->Root() / "blocked.htm").c_str(), 0755);

    auto engine = MakeEngine(3);
    // Three retries bound how long blocked.htm keeps being attempted.
    engine->GetJobQueue().SetMaximumRetries(3);
    RecordingWindow window(*engine);
    Clock::time_point start = Clock::now();
    ASSERT_EQ(engine->Run(entries, StatePath(), false, &window), CFtpSyncEngine::kResultFilesFailed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(60));

    // WriteSmallSite(6) writes the same six files with the same bytes again; it is called only to
    // get their entries.
    ExpectOnServer(WriteSmallSite(6));
    std::vector<CString> failed;
    for (int i = 0; i < engine->GetJobQueue().GetJobCount(); ++i) {
        const CFtpJob& job = *engine->GetJobQueue().GetJob(i);
        if (job.GetState() == CFtpJob::kFailed)
            failed.push_back(job.GetFileName());
    }
    EXPECT_EQ(failed, (Names{"..\\..\\outside.txt", "blocked.htm", "vanished.htm"}));
    EXPECT_EQ(engine->GetJobQueue().GetJob(1)->GetRetries(), 3) << "blocked.htm failed its retries";
    // The climbing path does not land at the server root either.
    EXPECT_FALSE(m_server->Exists("outside.txt"));
    // Only the six files that arrived are recorded.
    EXPECT_EQ(ReadState().size(), 6u);
}

TEST_F(UploadFaultTest, WorkersBeyondWhatTheServerAcceptsGiveWay)
{
    // The server accepts two connections from one address, but the engine has six workers. The
    // workers it refuses must give way and leave the 30 files to the others.
    StartServer({"--max-cons-per-ip", "2"});
    std::vector<CString> entries = WriteSmallSite(30);
    auto engine = MakeEngine(6);
    ASSERT_EQ(engine->Run(entries, StatePath(), false, nullptr), CFtpSyncEngine::kResultDone);
    ExpectOnServer(entries);
    EXPECT_EQ(ReadState().size(), 30u);
}

TEST_F(UploadFaultTest, DestroyingTheEngineStopsAndWaitsForItsWorkers)
{
    StartServer({"--read-limit", "2000000"});
    std::vector<CString> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back(WriteSiteFile("part" + std::to_string(i) + ".bin", std::string(300000, 'q')));
    auto engine = MakeEngine(3);
    // Builds the list and starts the workers without Run, so that workers are still sending when
    // the engine is destroyed.
    for (const CString& entry : entries)
        engine->AddJob(entry);
    engine->GetJobQueue().BuildSmartSyncList(StatePath(), true);
    engine->StartWorkers(3);
    EXPECT_GT(engine->CountRunningWorkers(), 0);
    Clock::time_point start = Clock::now();
    engine.reset();  // the workers use the engine's queue and jobs until they have ended
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    // No worker leaves a partial upload file behind once destruction has returned.
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(m_server->Exists(".part" + std::to_string(i) + ".bin.upload")) << i;
}

}  // namespace
