#pragma once
// The jobs of one upload and what the upload window learns of them.
//
// Two locks: the jobs lock guards the job list and every job's state and retries; the changed
// lock guards the list of jobs whose state changed, oldest first, which the UI thread drains.
// Only Clear holds both (jobs lock first); nothing waits for the jobs lock while it holds the
// changed lock. The job list itself changes only while no worker runs.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/CString.h"
#include "publish/CFileSync.h"
#include "publish/CFtpJob.h"

class CFtpSyncEngine;

class CFtpJobQueue {
public:
    static constexpr int kMaximumRetries = 100;
    // A file whose attempts end this many times in a row with the same permanent refusal has
    // failed for good: the server will not take it, and trying on only costs time.
    static constexpr int kSameRefusalLimit = 3;

    explicit CFtpJobQueue(CFtpSyncEngine* engine) : m_engine(engine) {}
    CFtpJobQueue(const CFtpJobQueue&) = delete;
    CFtpJobQueue& operator=(const CFtpJobQueue&) = delete;

    CFtpSyncEngine* GetEngine() const { return m_engine; }

    // Appends a job; one already failed for good counts as such.
    void AddJob(std::unique_ptr<CFtpJob> job);
    // Deletes every job and empties the changed list.
    void Clear();
    int GetJobCount() const;
    CFtpJob* GetJob(int index) const;

    // The first waiting job in list order, now uploading; null when none waits.
    CFtpJob* TakeNextJob();
    void JobDone(CFtpJob* job);
    // A failed attempt: the job waits again until it has failed kMaximumRetries times, or
    // kSameRefusalLimit times in a row with the same `repeatableFailure` (see
    // CFtpConnection::GetRepeatableFailure; empty for a passing failure, which breaks the row),
    // then it has failed for good. A job that is done or failed for good stays as it is.
    void JobFailed(CFtpJob* job, const CString& repeatableFailure = CString());
    // A failure that no retry can mend, such as a local file that is gone.
    void JobFailedForGood(CFtpJob* job);
    // Every job that is neither done nor failed ends as failed: nothing is left to send it.
    void FailUnfinishedJobs();

    void GetCounts(int& done, int& total) const;
    int GetFailedCount() const;
    // Jobs still waiting or uploading.
    int GetRemainingCount() const;
    bool HasWaitingJob() const;
    // Every job is done or failed for good.
    bool IsFinished() const;
    // Gives every job its place in the list as its number.
    void Renumber();

    // True for the first caller of a run that asks for `remoteFolder`: that one clears the
    // folder of what interrupted uploads left there.
    bool ClaimFolderCleanup(const CString& remoteFolder);
    // The file names of every job of this run in `remoteFolder`.
    std::vector<CString> GetFileNamesIn(const CString& remoteFolder) const;

    CFtpJob* PopChangedJob();
    void PushChangedJob(CFtpJob* job);
    void ClearChangedJobs();

    // Waits until a job enters the changed list or Wake is called (since the last return), at
    // most `timeout`.
    void WaitForChange(std::chrono::milliseconds timeout);
    // Waits until a job waits to be taken, the queue is finished or `stop` is set, at most
    // `timeout`.
    void WaitForWork(std::chrono::milliseconds timeout, const std::atomic<bool>& stop);
    // Waits `timeout` unless the queue finishes or `stop` is set first.
    void Pause(std::chrono::milliseconds timeout, const std::atomic<bool>& stop);
    // Ends every wait early (abort, a worker that ended).
    void Wake();

    // The smart-sync decision. Upload all: every job stays. Smart: the stored records are
    // compared in file order, and a job whose local file still has the recorded size and time
    // is dropped (its record kept); comparing stops at a recorded file whose status cannot be
    // read, so every file after it is sent. Then every job left gets its file's status for its
    // record; a job whose local file is gone has failed for good. False when a status could not
    // be read.
    bool BuildSmartSyncList(const CString& stateFilePath, bool uploadAll);
    // Writes the records of the files that are on the server now: the kept records, then every
    // job that is done, in job order. False when the file could not be written (the old one
    // stays).
    bool SaveSyncState(const CString& stateFilePath) const;
    // The records kept by the last smart-sync decision.
    const std::vector<CFileSync>& GetKeptRecords() const { return m_records; }

    int GetMaximumRetries() const { return m_maximumRetries; }
    void SetMaximumRetries(int retries) { m_maximumRetries = retries < 1 ? 1 : retries; }

private:
    // Counts a job in `state` in (delta +1) or out (-1) of the waiting, done and failed
    // counts; the jobs lock is held.
    void CountStateLocked(int state, int delta);
    // Moves a job to a state and keeps the counts; the jobs lock is held.
    void SetStateLocked(CFtpJob& job, int state);
    bool IsFinishedLocked() const { return m_doneCount + m_failedCount >= m_jobs.size(); }

    CFtpSyncEngine* m_engine;

    mutable std::mutex m_jobsLock;
    std::condition_variable m_workSignal;
    std::vector<std::unique_ptr<CFtpJob>> m_jobs;
    size_t m_waitingCount = 0;
    size_t m_doneCount = 0;
    size_t m_failedCount = 0;
    size_t m_firstWaiting = 0;  // no job before this place waits

    mutable std::mutex m_changedLock;
    std::condition_variable m_changedSignal;
    std::deque<CFtpJob*> m_changed;
    uint64_t m_changeWakeups = 0;
    uint64_t m_seenChangeWakeups = 0;

    std::set<CString> m_cleanedFolders;  // guarded by the jobs lock

    std::vector<CFileSync> m_records;
    int m_maximumRetries = kMaximumRetries;
};
