// The job queue's states, retries and changed list, and how site file entries become jobs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "publish/CFtpJobQueue.h"
#include "publish/CFtpSyncEngine.h"

namespace {

// Each job gets remote folder "/" and local path "/site/<name>", and is waiting unless a state is
// given.
std::unique_ptr<CFtpJob> MakeJob(const char* name, int state = CFtpJob::kWaiting)
{
    return std::make_unique<CFtpJob>("/", name, CString("/site/") + name, state);
}

// Pops until the queue returns null, so it gives the changes in recorded order and leaves the
// changed list empty.
std::vector<CFtpJob*> DrainChanged(CFtpJobQueue& queue)
{
    std::vector<CFtpJob*> changed;
    while (CFtpJob* job = queue.PopChangedJob())
        changed.push_back(job);
    return changed;
}

// The expected change list is a taken, b taken, a failed, a taken again, c taken, b done; a job
// appears once per change, not once overall.
TEST(JobQueueTest, HandsOutWaitingJobsInListOrderAndReportsEveryChange)
{
    CFtpJobQueue queue(nullptr);
    queue.AddJob(MakeJob("a"));
    queue.AddJob(MakeJob("b"));
    queue.AddJob(MakeJob("c"));
    CFtpJob* a = queue.TakeNextJob();
    CFtpJob* b = queue.TakeNextJob();
    ASSERT_EQ(a, queue.GetJob(0));
    ASSERT_EQ(b, queue.GetJob(1));
    EXPECT_EQ(a->GetState(), CFtpJob::kUploading);

    // A failed job goes back to waiting at its own list position, so the next take returns a
    // before c.
    queue.JobFailed(a);  // back in line, before c
    EXPECT_EQ(a->GetState(), CFtpJob::kWaiting);
    EXPECT_EQ(a->GetRetries(), 1);
    EXPECT_EQ(queue.TakeNextJob(), a);
    EXPECT_EQ(queue.TakeNextJob(), queue.GetJob(2));
    // All three jobs are now uploading, so there is nothing left to hand out.
    EXPECT_EQ(queue.TakeNextJob(), nullptr);

    queue.JobDone(b);
    EXPECT_EQ(DrainChanged(queue), (std::vector<CFtpJob*>{a, b, a, a, queue.GetJob(2), b}));
    EXPECT_EQ(queue.PopChangedJob(), nullptr);
}

TEST(JobQueueTest, CountsFinishTheUploadWhenEveryJobIsDoneOrFailedForGood)
{
    CFtpJobQueue queue(nullptr);
    queue.AddJob(MakeJob("a"));
    queue.AddJob(MakeJob("b"));
    // A job added already failed counts toward the total and the failed count but not the
    // remaining count: 3 total - 1 failed - 0 done = 2 remaining.
    queue.AddJob(MakeJob("gone", CFtpJob::kFailed));
    int done = -1;
    int total = -1;
    queue.GetCounts(done, total);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(queue.GetFailedCount(), 1);
    EXPECT_EQ(queue.GetRemainingCount(), 2);
    // The queue is not finished while any job is still waiting or uploading.
    EXPECT_FALSE(queue.IsFinished());

    CFtpJob* a = queue.TakeNextJob();
    queue.JobDone(a);
    queue.JobFailed(a);  // a late failure report changes nothing for a job that is done
    EXPECT_EQ(a->GetState(), CFtpJob::kDone);
    EXPECT_EQ(a->GetRetries(), 0);
    EXPECT_TRUE(queue.HasWaitingJob());

    CFtpJob* b = queue.TakeNextJob();
    // b is taken but not finished, yet nothing is waiting: HasWaitingJob looks only at waiting
    // jobs.
    EXPECT_FALSE(queue.HasWaitingJob());
    // b fails without a retry; 1 done + 2 failed = 3 total, so the queue is finished.
    queue.JobFailedForGood(b);
    queue.GetCounts(done, total);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(queue.GetFailedCount(), 2);
    EXPECT_TRUE(queue.IsFinished());

    CFtpJobQueue empty(nullptr);
    // A queue with no jobs counts as finished.
    EXPECT_TRUE(empty.IsFinished());
}

TEST(JobQueueTest, AJobFailsForGoodAtItsMaximumRetries)
{
    CFtpJobQueue queue(nullptr);
    EXPECT_EQ(queue.GetMaximumRetries(), 100);
    queue.SetMaximumRetries(3);
    queue.AddJob(MakeJob("a"));
    // With a maximum of 3, the first and second failures leave the job waiting and the third fails
    // it, after which there is nothing to take and the queue is finished.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        CFtpJob* job = queue.TakeNextJob();
        ASSERT_NE(job, nullptr) << attempt;
        queue.JobFailed(job);
        EXPECT_EQ(job->GetRetries(), attempt);
        EXPECT_EQ(job->GetState(), attempt < 3 ? CFtpJob::kWaiting : CFtpJob::kFailed);
    }
    EXPECT_EQ(queue.TakeNextJob(), nullptr);
    EXPECT_TRUE(queue.IsFinished());
}

// Even under the default maximum of 100, three equal failure texts in a row end the job: a passing
// attempt ("") or a different text breaks the run, and each attempt, passing ones included, adds
// one retry.
TEST(JobQueueTest, TheSameRefusalThreeTimesInARowFailsAJobForGood)
{
    // The repeatable failure of each attempt ("" for a passing one), and the state after the last.
    struct Case {
        std::vector<const char*> failures;
        int state;
    } cases[] = {
        {{"STOR 550", "STOR 550", "STOR 550"}, CFtpJob::kFailed},
        {{"STOR 550", "STOR 550", "", "STOR 550", "STOR 550"}, CFtpJob::kWaiting},
        {{"STOR 550", "STOR 553", "STOR 550", "RNTO 550", "RNTO 550"}, CFtpJob::kWaiting},
        {{"", "", "", "", ""}, CFtpJob::kWaiting},
        {{"", "SIZE 1000 of 5000", "SIZE 1000 of 5000", "SIZE 1000 of 5000"}, CFtpJob::kFailed},
    };
    for (const Case& c : cases) {
        CFtpJobQueue queue(nullptr);
        queue.AddJob(MakeJob("a"));
        // Each case ends the job at most on its last attempt, so TakeNextJob returns the job again
        // on every pass.
        for (const char* failure : c.failures)
            queue.JobFailed(queue.TakeNextJob(), failure);
        EXPECT_EQ(queue.GetJob(0)->GetState(), c.state) << c.failures.size();
        EXPECT_EQ(queue.GetJob(0)->GetRetries(), static_cast<int>(c.failures.size()));
    }
}

TEST(JobQueueTest, EachFolderIsClaimedForItsCleanUpOncePerRun)
{
    CFtpJobQueue queue(nullptr);
    queue.AddJob(std::make_unique<CFtpJob>("/img", "a.png", "/site/img/a.png"));
    queue.AddJob(std::make_unique<CFtpJob>("/img", "b.png", "/site/img/b.png"));
    queue.AddJob(std::make_unique<CFtpJob>("/", "index.htm", "/site/index.htm"));
    // Names come back in the order they were added, and only for jobs whose folder matches
    // exactly, so the "/" job is not listed under "/img".
    EXPECT_EQ(queue.GetFileNamesIn("/img"), (std::vector<CString>{"a.png", "b.png"}));
    EXPECT_EQ(queue.GetFileNamesIn("/other"), std::vector<CString>{});
    // A folder can be claimed only once; Clear forgets the claims, so the same folder can be
    // claimed again in the next run.
    EXPECT_TRUE(queue.ClaimFolderCleanup("/img"));
    EXPECT_FALSE(queue.ClaimFolderCleanup("/img"));
    EXPECT_TRUE(queue.ClaimFolderCleanup("/"));
    queue.Clear();  // a new run
    EXPECT_TRUE(queue.ClaimFolderCleanup("/img"));
}

TEST(JobQueueTest, FailsWhatNoWorkerIsLeftToSend)
{
    CFtpJobQueue queue(nullptr);
    queue.AddJob(MakeJob("a"));
    queue.AddJob(MakeJob("b"));
    queue.AddJob(MakeJob("c"));
    // a ends done, b uploading and c waiting; the changes are drained first so that only those
    // from FailUnfinishedJobs remain: b and c in list order, and the done job is untouched.
    queue.JobDone(queue.TakeNextJob());
    queue.TakeNextJob();
    DrainChanged(queue);
    queue.FailUnfinishedJobs();
    EXPECT_EQ(queue.GetJob(0)->GetState(), CFtpJob::kDone);
    EXPECT_EQ(queue.GetJob(1)->GetState(), CFtpJob::kFailed);
    EXPECT_EQ(queue.GetJob(2)->GetState(), CFtpJob::kFailed);
    EXPECT_EQ(DrainChanged(queue), (std::vector<CFtpJob*>{queue.GetJob(1), queue.GetJob(2)}));
    EXPECT_TRUE(queue.IsFinished());
}

TEST(JobQueueTest, ClearAndRenumber)
{
    CFtpJobQueue queue(nullptr);
    queue.AddJob(MakeJob("a"));
    queue.AddJob(MakeJob("b"));
    // Every job is numbered 0 until Renumber gives each one its list index.
    EXPECT_EQ(queue.GetJob(1)->GetNumber(), 0);
    queue.Renumber();
    EXPECT_EQ(queue.GetJob(0)->GetNumber(), 0);
    EXPECT_EQ(queue.GetJob(1)->GetNumber(), 1);
    queue.TakeNextJob();
    // Clear removes the jobs, their pending change entries and any waiting work; GetJob past the
    // end returns null.
    queue.Clear();
    EXPECT_EQ(queue.GetJobCount(), 0);
    EXPECT_EQ(queue.GetJob(0), nullptr);
    EXPECT_EQ(queue.PopChangedJob(), nullptr);
    EXPECT_FALSE(queue.HasWaitingJob());
}

// Backslashes become slashes, repeated separators collapse, and the remote folder gets a leading
// slash but no trailing slash; for example, "htdocs/" + "img\a.jpg" gives folder "/htdocs/img",
// name "a.jpg" and local path "/p/site/img/a.jpg". An empty base and "/" both give "/".
TEST(UploadJobPathTest, SiteEntriesBecomeRemoteFoldersNamesAndLocalPaths)
{
    struct Case {
        const char* remoteBase;
        const char* localBase;
        const char* entry;
        const char* folder;
        const char* name;
        const char* localPath;
    } cases[] = {
        {"htdocs/", "/p/site", "img\\a.jpg", "/htdocs/img", "a.jpg", "/p/site/img/a.jpg"},
        {"", "/p/site/", "index.htm", "/", "index.htm", "/p/site/index.htm"},
        {"", "/p/site", "img/photos/b.jpg", "/img/photos", "b.jpg", "/p/site/img/photos/b.jpg"},
        {"\\www\\site", "/p/site", "gre\\gre12.png", "/www/site/gre", "gre12.png", "/p/site/gre/gre12.png"},
        {"/", "/p/site", "index.htm", "/", "index.htm", "/p/site/index.htm"},
        {"pub", "/p/site", "\\res\\\\logo.png", "/pub/res", "logo.png", "/p/site/res/logo.png"},
    };
    for (const Case& c : cases) {
        // The arguments are host, port, user, password, remote base, local base and worker count.
        CFtpSyncEngine engine("127.0.0.1", 21, "u", "p", c.remoteBase, c.localBase, 3);
        engine.AddJob(c.entry);
        ASSERT_EQ(engine.GetJobQueue().GetJobCount(), 1) << c.entry;
        const CFtpJob& job = *engine.GetJobQueue().GetJob(0);
        EXPECT_EQ(job.GetRemoteFolder(), c.folder) << c.remoteBase << " + " << c.entry;
        EXPECT_EQ(job.GetFileName(), c.name) << c.entry;
        EXPECT_EQ(job.GetLocalPath(), c.localPath) << c.entry;
        EXPECT_EQ(job.GetState(), CFtpJob::kWaiting);
        EXPECT_EQ(job.GetNumber(), 0);
    }
}

TEST(UploadJobPathTest, EmptyEntriesMakeNoJobAndEscapingOnesFailForGood)
{
    CFtpSyncEngine engine("127.0.0.1", 21, "u", "p", "htdocs", "/p/site", 3);
    engine.AddJob("");
    // An empty entry and a lone backslash leave no file name, so no job is made.
    engine.AddJob("\\");
    EXPECT_EQ(engine.GetJobQueue().GetJobCount(), 0);
    // Entries with ".." or "." segments still become a job, but it is failed at once with an empty
    // local path, so it names no local file.
    const char* escaping[] = {"..\\..\\etc\\passwd", "img/../../secret.txt", "./a.htm"};
    for (const char* entry : escaping) {
        engine.GetJobQueue().Clear();
        engine.AddJob(entry);
        ASSERT_EQ(engine.GetJobQueue().GetJobCount(), 1) << entry;
        const CFtpJob& job = *engine.GetJobQueue().GetJob(0);
        EXPECT_EQ(job.GetState(), CFtpJob::kFailed) << entry;
        EXPECT_TRUE(job.GetLocalPath().IsEmpty()) << entry;
    }
}

TEST(UploadEngineTest, NormalisesItsFoldersAndAtLeastOneWorker)
{
    // "a\b" becomes "a/b/", with a trailing slash but no leading one, unlike the job folders; the
    // local base also gains a trailing slash, a worker count of 0 is raised to 1, and an empty
    // remote base stays empty.
    CFtpSyncEngine engine("h", 21, "u", "p", "a\\b", "/p/site", 0);
    EXPECT_EQ(engine.GetRemoteBaseFolder(), "a/b/");
    EXPECT_EQ(engine.GetLocalBaseFolder(), "/p/site/");
    EXPECT_EQ(engine.GetWorkerCount(), 1);
    CFtpSyncEngine plain("h", 21, "u", "p", "", "", 3);
    EXPECT_TRUE(plain.GetRemoteBaseFolder().IsEmpty());
    EXPECT_EQ(plain.CountRunningWorkers(), 0);
    EXPECT_FALSE(plain.IsAborted());
    // Abort only sets a flag, and ResetAbort clears it again.
    plain.Abort();
    EXPECT_TRUE(plain.IsAborted());
    plain.ResetAbort();
    EXPECT_FALSE(plain.IsAborted());
}

}  // namespace
