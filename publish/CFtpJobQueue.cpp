#include "publish/CFtpJobQueue.h"

#include <string>
#include <unordered_map>

#include "publish/LocalFileStatus.h"

void CFtpJobQueue::CountStateLocked(int state, int delta)
{
    size_t* count = state == CFtpJob::kWaiting ? &m_waitingCount
                    : state == CFtpJob::kDone  ? &m_doneCount
                    : state == CFtpJob::kFailed ? &m_failedCount
                                                : nullptr;
    if (count && delta < 0)
        --*count;
    else if (count)
        ++*count;
}

void CFtpJobQueue::SetStateLocked(CFtpJob& job, int state)
{
    CountStateLocked(job.m_state.load(), -1);
    CountStateLocked(state, +1);
    job.m_state.store(state);
    if (state == CFtpJob::kWaiting && job.m_index < m_firstWaiting)
        m_firstWaiting = job.m_index;
}

void CFtpJobQueue::AddJob(std::unique_ptr<CFtpJob> job)
{
    if (!job)
        return;
    std::lock_guard lock(m_jobsLock);
    job->m_index = m_jobs.size();
    CountStateLocked(job->GetState(), +1);
    m_jobs.push_back(std::move(job));
}

void CFtpJobQueue::Clear()
{
    std::lock_guard jobsLock(m_jobsLock);
    std::lock_guard changedLock(m_changedLock);
    m_changed.clear();
    m_jobs.clear();
    m_cleanedFolders.clear();
    m_waitingCount = m_doneCount = m_failedCount = 0;
    m_firstWaiting = 0;
}

int CFtpJobQueue::GetJobCount() const
{
    std::lock_guard lock(m_jobsLock);
    return static_cast<int>(m_jobs.size());
}

CFtpJob* CFtpJobQueue::GetJob(int index) const
{
    std::lock_guard lock(m_jobsLock);
    return index >= 0 && static_cast<size_t>(index) < m_jobs.size() ? m_jobs[static_cast<size_t>(index)].get() : nullptr;
}

CFtpJob* CFtpJobQueue::TakeNextJob()
{
    CFtpJob* taken = nullptr;
    {
        std::lock_guard lock(m_jobsLock);
        if (m_waitingCount == 0)
            return nullptr;
        for (size_t i = m_firstWaiting; i < m_jobs.size(); ++i) {
            if (m_jobs[i]->GetState() == CFtpJob::kWaiting) {
                taken = m_jobs[i].get();
                SetStateLocked(*taken, CFtpJob::kUploading);
                m_firstWaiting = i + 1;
                break;
            }
        }
    }
    if (taken)
        PushChangedJob(taken);
    return taken;
}

void CFtpJobQueue::JobDone(CFtpJob* job)
{
    {
        std::lock_guard lock(m_jobsLock);
        SetStateLocked(*job, CFtpJob::kDone);
    }
    m_workSignal.notify_all();
    PushChangedJob(job);
}

void CFtpJobQueue::JobFailed(CFtpJob* job, const CString& repeatableFailure)
{
    {
        std::lock_guard lock(m_jobsLock);
        int state = job->GetState();
        if (state == CFtpJob::kDone || state == CFtpJob::kFailed)
            return;
        int retries = job->m_retries.load() + 1;
        job->m_retries.store(retries);
        if (repeatableFailure.IsEmpty() || repeatableFailure != job->m_lastRefusal)
            job->m_refusalStreak = 0;
        job->m_lastRefusal = repeatableFailure;
        if (!repeatableFailure.IsEmpty())
            ++job->m_refusalStreak;
        bool givenUp = retries >= m_maximumRetries || job->m_refusalStreak >= kSameRefusalLimit;
        SetStateLocked(*job, givenUp ? CFtpJob::kFailed : CFtpJob::kWaiting);
    }
    m_workSignal.notify_all();
    PushChangedJob(job);
}

void CFtpJobQueue::JobFailedForGood(CFtpJob* job)
{
    {
        std::lock_guard lock(m_jobsLock);
        if (job->GetState() == CFtpJob::kDone || job->GetState() == CFtpJob::kFailed)
            return;
        SetStateLocked(*job, CFtpJob::kFailed);
    }
    m_workSignal.notify_all();
    PushChangedJob(job);
}

void CFtpJobQueue::FailUnfinishedJobs()
{
    std::vector<CFtpJob*> failed;
    {
        std::lock_guard lock(m_jobsLock);
        for (auto& job : m_jobs) {
            int state = job->GetState();
            if (state == CFtpJob::kWaiting || state == CFtpJob::kUploading) {
                SetStateLocked(*job, CFtpJob::kFailed);
                failed.push_back(job.get());
            }
        }
    }
    m_workSignal.notify_all();
    for (CFtpJob* job : failed)
        PushChangedJob(job);
}

void CFtpJobQueue::GetCounts(int& done, int& total) const
{
    std::lock_guard lock(m_jobsLock);
    done = static_cast<int>(m_doneCount);
    total = static_cast<int>(m_jobs.size());
}

int CFtpJobQueue::GetFailedCount() const
{
    std::lock_guard lock(m_jobsLock);
    return static_cast<int>(m_failedCount);
}

int CFtpJobQueue::GetRemainingCount() const
{
    std::lock_guard lock(m_jobsLock);
    return static_cast<int>(m_jobs.size() - m_doneCount - m_failedCount);
}

bool CFtpJobQueue::HasWaitingJob() const
{
    std::lock_guard lock(m_jobsLock);
    return m_waitingCount > 0;
}

bool CFtpJobQueue::IsFinished() const
{
    std::lock_guard lock(m_jobsLock);
    return IsFinishedLocked();
}

void CFtpJobQueue::Renumber()
{
    std::lock_guard lock(m_jobsLock);
    for (size_t i = 0; i < m_jobs.size(); ++i)
        m_jobs[i]->SetNumber(static_cast<int>(i));
}

bool CFtpJobQueue::ClaimFolderCleanup(const CString& remoteFolder)
{
    std::lock_guard lock(m_jobsLock);
    return m_cleanedFolders.insert(remoteFolder).second;
}

std::vector<CString> CFtpJobQueue::GetFileNamesIn(const CString& remoteFolder) const
{
    std::lock_guard lock(m_jobsLock);
    std::vector<CString> names;
    for (const auto& job : m_jobs)
        if (job->GetRemoteFolder() == remoteFolder)
            names.push_back(job->GetFileName());
    return names;
}

CFtpJob* CFtpJobQueue::PopChangedJob()
{
    std::lock_guard lock(m_changedLock);
    if (m_changed.empty())
        return nullptr;
    CFtpJob* job = m_changed.front();
    m_changed.pop_front();
    return job;
}

void CFtpJobQueue::PushChangedJob(CFtpJob* job)
{
    {
        std::lock_guard lock(m_changedLock);
        m_changed.push_back(job);
    }
    m_changedSignal.notify_all();
}

void CFtpJobQueue::ClearChangedJobs()
{
    std::lock_guard lock(m_changedLock);
    m_changed.clear();
}

void CFtpJobQueue::WaitForChange(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_changedLock);
    m_changedSignal.wait_for(lock, timeout, [this] { return !m_changed.empty() || m_changeWakeups != m_seenChangeWakeups; });
    m_seenChangeWakeups = m_changeWakeups;
}

void CFtpJobQueue::WaitForWork(std::chrono::milliseconds timeout, const std::atomic<bool>& stop)
{
    std::unique_lock lock(m_jobsLock);
    m_workSignal.wait_for(lock, timeout, [&] { return m_waitingCount > 0 || IsFinishedLocked() || stop.load(); });
}

void CFtpJobQueue::Pause(std::chrono::milliseconds timeout, const std::atomic<bool>& stop)
{
    std::unique_lock lock(m_jobsLock);
    // A job that waits again does not cut the pause short: the pause is the time before
    // reconnecting after a failure.
    m_workSignal.wait_for(lock, timeout, [&] { return IsFinishedLocked() || stop.load(); });
}

void CFtpJobQueue::Wake()
{
    {
        // Taken so that a worker between its check and its wait does not miss the signal.
        std::lock_guard lock(m_jobsLock);
    }
    m_workSignal.notify_all();
    {
        std::lock_guard lock(m_changedLock);
        ++m_changeWakeups;
    }
    m_changedSignal.notify_all();
}

bool CFtpJobQueue::BuildSmartSyncList(const CString& stateFilePath, bool uploadAll)
{
    m_records.clear();
    bool complete = true;
    std::lock_guard lock(m_jobsLock);  // no worker runs yet; the lock keeps the counts honest
    if (!uploadAll) {
        std::vector<CFileSync> stored;
        ReadFileSyncList(stateFilePath, stored);  // a missing or damaged file means: send everything

        // The jobs by local path, so that each record finds its job without a search.
        struct Candidates {
            std::vector<size_t> places;
            size_t next = 0;
        };
        std::unordered_map<std::string, Candidates> byPath;
        byPath.reserve(m_jobs.size());
        for (size_t i = 0; i < m_jobs.size(); ++i)
            if (m_jobs[i]->GetState() == CFtpJob::kWaiting)
                byPath[m_jobs[i]->GetLocalPath().str()].places.push_back(i);

        std::vector<bool> unchanged(m_jobs.size(), false);
        for (const CFileSync& record : stored) {
            auto found = byPath.find(record.GetPath().str());
            if (found == byPath.end() || found->second.next >= found->second.places.size())
                continue;
            CFtpJob& job = *m_jobs[found->second.places[found->second.next]];
            if (!ReadLocalFileStatus(job.GetLocalPath(), job.m_size, job.m_time)) {
                complete = false;
                break;
            }
            job.m_hasStatus = true;
            ++found->second.next;
            if (job.m_size == record.GetSize() && job.m_time == record.GetTime()) {
                m_records.push_back(record);
                unchanged[job.m_index] = true;
            }
        }

        std::vector<std::unique_ptr<CFtpJob>> kept;
        kept.reserve(m_jobs.size());
        for (size_t i = 0; i < m_jobs.size(); ++i)
            if (!unchanged[i])
                kept.push_back(std::move(m_jobs[i]));
        m_jobs = std::move(kept);
    }

    m_waitingCount = m_doneCount = m_failedCount = 0;
    m_firstWaiting = 0;
    for (size_t i = 0; i < m_jobs.size(); ++i) {
        CFtpJob& job = *m_jobs[i];
        job.m_index = i;
        if (job.GetState() == CFtpJob::kWaiting && !job.m_hasStatus) {
            job.m_hasStatus = ReadLocalFileStatus(job.GetLocalPath(), job.m_size, job.m_time);
            if (!job.m_hasStatus) {
                job.m_state.store(CFtpJob::kFailed);  // the local file is gone: nothing to send
                complete = false;
            }
        }
        CountStateLocked(job.GetState(), +1);
    }
    return complete;
}

bool CFtpJobQueue::SaveSyncState(const CString& stateFilePath) const
{
    std::vector<CFileSync> records = m_records;
    {
        std::lock_guard lock(m_jobsLock);
        records.reserve(records.size() + m_doneCount);
        for (const auto& job : m_jobs)
            if (job->GetState() == CFtpJob::kDone && job->HasStatus())
                records.emplace_back(job->GetLocalPath(), job->GetSize(), job->GetTime());
    }
    return WriteFileSyncList(stateFilePath, records);
}
