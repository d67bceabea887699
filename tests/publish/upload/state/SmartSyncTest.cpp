// The smart-sync decision against the state file, and what the state file says afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "publish/CFtpSyncEngine.h"
#include "publish/LocalFileStatus.h"
#include "tests/support/TempFolder.h"

namespace {

// m_site is declared before m_engine because members are built in declaration order and the
// engine's initializer reads m_site.Path(); the state file lives in a separate folder, m_state.
class SmartSyncTest : public ::testing::Test {
protected:
    SmartSyncTest() : m_engine("127.0.0.1", 21, "u", "p", "", CString(m_site.Path()), 3)
    {
        for (const char* name : {"a.htm", "b.htm", "c.htm", "img/d.jpg"})
            Write(name, std::string("contents of ") + name);
    }

    // Sets both the access and modification times to a fixed second, so recorded times match no
    // matter when the test runs.
    void Write(const std::string& name, const std::string& bytes, time_t modified = 1500000000)
    {
        m_site.Write(name, bytes);
        struct timeval times[2] = {{modified, 0}, {modified, 0}};
        utimes((m_site / name).c_str(), times);
    }
    CString Local(const std::string& name) const { return CString(m_site / name); }
    // Records the file's current size and time under its full local path, as a state-file record
    // would.
    CFileSync RecordOf(const std::string& name) const
    {
        int64_t size = 0;
        CTime modified;
        EXPECT_TRUE(ReadLocalFileStatus(Local(name), size, modified)) << name;
        return CFileSync(Local(name), size, modified);
    }
    CString StatePath() const { return CString(m_state / "ftpsync.dat"); }

    // Clears the queue first, so each call starts a fresh job list.
    void MakeJobs(std::vector<const char*> names)
    {
        m_engine.GetJobQueue().Clear();
        for (const char* name : names)
            m_engine.AddJob(name);
    }
    std::vector<CString> JobNames()
    {
        std::vector<CString> names;
        CFtpJobQueue& queue = m_engine.GetJobQueue();
        for (int i = 0; i < queue.GetJobCount(); ++i)
            names.push_back(queue.GetJob(i)->GetFileName());
        return names;
    }
    std::vector<CFileSync> ReadState() const
    {
        std::vector<CFileSync> records;
        EXPECT_TRUE(ReadFileSyncList(StatePath(), records));
        return records;
    }

    TempFolder m_site;
    TempFolder m_state;
    CFtpSyncEngine m_engine;
};

using Names = std::vector<CString>;

// The records are d, a, b, c: b's size changes, c's time changes, and new.htm has no record, so
// only a and d drop out; false means not uploading everything.
TEST_F(SmartSyncTest, LeavesOutExactlyTheFilesWhoseSizeAndTimeAreRecorded)
{
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {RecordOf("img/d.jpg"), RecordOf("a.htm"), RecordOf("b.htm"), RecordOf("c.htm")}));
    Write("b.htm", "contents of b.htm, longer now");   // size changed
    Write("c.htm", "contents of c.htm", 1600000000);   // only the time changed
    MakeJobs({"a.htm", "b.htm", "c.htm", "img\\d.jpg", "new.htm"});
    // new.htm is written after its job exists but before the comparison, which reads file status
    // when the list is built.
    Write("new.htm", "a new page");

    EXPECT_TRUE(m_engine.GetJobQueue().BuildSmartSyncList(StatePath(), false));
    EXPECT_EQ(JobNames(), (Names{"b.htm", "c.htm", "new.htm"}));
    // The kept records in the order of the file.
    EXPECT_EQ(m_engine.GetJobQueue().GetKeptRecords(), (std::vector<CFileSync>{RecordOf("img/d.jpg"), RecordOf("a.htm")}));
}

TEST_F(SmartSyncTest, UploadAllAndAMissingOrDamagedStateFileKeepEveryJob)
{
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {RecordOf("a.htm"), RecordOf("b.htm")}));
    MakeJobs({"a.htm", "b.htm"});
    // Uploading everything keeps every job and records nothing as kept.
    EXPECT_TRUE(m_engine.GetJobQueue().BuildSmartSyncList(StatePath(), true));
    EXPECT_EQ(JobNames(), (Names{"a.htm", "b.htm"}));
    EXPECT_TRUE(m_engine.GetJobQueue().GetKeptRecords().empty());

    MakeJobs({"a.htm", "b.htm"});
    // A missing state file still succeeds, and every job is sent.
    EXPECT_TRUE(m_engine.GetJobQueue().BuildSmartSyncList(CString(m_state / "none.dat"), false));
    EXPECT_EQ(JobNames(), (Names{"a.htm", "b.htm"}));

    std::string whole = ReadWholeFile(m_state / "ftpsync.dat");
    // Cutting the last three bytes damages the file, which is then treated as having no records
    // while the build still succeeds.
    m_state.Write("ftpsync.dat", whole.substr(0, whole.size() - 3));
    MakeJobs({"a.htm", "b.htm"});
    EXPECT_TRUE(m_engine.GetJobQueue().BuildSmartSyncList(StatePath(), false));
    EXPECT_EQ(JobNames(), (Names{"a.htm", "b.htm"}));
}

TEST_F(SmartSyncTest, StopsComparingAtARecordedFileThatCannotBeRead)
{
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {RecordOf("a.htm"), RecordOf("b.htm"), RecordOf("c.htm")}));
    // b is deleted after being recorded, so its status cannot be read when the comparison reaches
    // it.
    unlink((m_site / "b.htm").c_str());
    MakeJobs({"a.htm", "b.htm", "c.htm"});

    EXPECT_FALSE(m_engine.GetJobQueue().BuildSmartSyncList(StatePath(), false));
    // a was compared and left out; c was not compared any more and is sent; b cannot be sent.
    EXPECT_EQ(JobNames(), (Names{"b.htm", "c.htm"}));
    CFtpJobQueue& queue = m_engine.GetJobQueue();
    EXPECT_EQ(queue.GetJob(0)->GetState(), CFtpJob::kFailed);
    EXPECT_EQ(queue.GetJob(1)->GetState(), CFtpJob::kWaiting);
    EXPECT_TRUE(queue.GetJob(1)->HasStatus());
    // The unreadable b is the only failure.
    EXPECT_EQ(queue.GetFailedCount(), 1);
}

TEST_F(SmartSyncTest, TheStateFileNamesTheKeptFilesThenTheJobsThatArrived)
{
    // The records list c before a, the reverse of the job order, so the kept part of the saved
    // file follows the record order.
    ASSERT_TRUE(WriteFileSyncList(StatePath(), {RecordOf("c.htm"), RecordOf("a.htm")}));
    Write("big.bin", std::string(3000, 'x'));
    MakeJobs({"a.htm", "b.htm", "c.htm", "img/d.jpg", "big.bin"});
    CFtpJobQueue& queue = m_engine.GetJobQueue();
    ASSERT_TRUE(queue.BuildSmartSyncList(StatePath(), false));
    ASSERT_EQ(JobNames(), (Names{"b.htm", "d.jpg", "big.bin"}));

    CFtpJob* b = queue.TakeNextJob();
    CFtpJob* d = queue.TakeNextJob();
    CFtpJob* big = queue.TakeNextJob();
    // big.bin finishes before b, yet the saved file lists b before big.bin; d's failure puts it
    // back to waiting, so it is never recorded.
    queue.JobDone(big);
    queue.JobDone(b);
    queue.JobFailed(d);  // still waiting: not on the server
    // Files changed after the list was made are recorded as they were then, so the next smart
    // upload sends them again.
    Write("b.htm", "changed while it was sent");

    ASSERT_TRUE(queue.SaveSyncState(StatePath()));
    std::vector<CFileSync> records = ReadState();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].GetPath(), Local("c.htm"));
    EXPECT_EQ(records[1].GetPath(), Local("a.htm"));
    EXPECT_EQ(records[2].GetPath(), Local("b.htm"));
    // 17 is the length of "contents of b.htm", the size when the list was built, not the 25 bytes
    // of the text written afterwards.
    EXPECT_EQ(records[2].GetSize(), 17);
    EXPECT_EQ(records[3], RecordOf("big.bin"));

    // a and c match their kept records and big.bin matches its new record, so only the changed b
    // and the never-uploaded d are sent.
    MakeJobs({"a.htm", "b.htm", "c.htm", "img/d.jpg", "big.bin"});
    ASSERT_TRUE(queue.BuildSmartSyncList(StatePath(), false));
    EXPECT_EQ(JobNames(), (Names{"b.htm", "d.jpg"}));
}

}  // namespace
