#pragma once
// The upload engine: sends a list of site files to an FTP server over several connections at
// once, in smart mode only the files that changed since they were last sent (by the state file
// "ftpsync.dat", see CFileSync.h).
//
// Run is called once on the UI thread and returns when the upload is over. It starts worker
// threads, each with its own connection, that take jobs from the queue; the UI thread turns the
// queue's changes into progress events for the window, between which the window handles its own
// input (the Abort button calls Abort). No window is touched from a worker. The caller shows the
// wait cursor for the call.
//
// The state file is rewritten at the end of every run that started sending, aborted and failed
// runs included, and then names exactly the files that reached the server, so the next smart
// upload sends only what is still missing.
#include <atomic>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "publish/CFtpJobQueue.h"
#include "publish/CFtpWorker.h"
#include "publish/FtpEncryption.h"

class CFtpSyncWindow;

class CFtpSyncEngine {
public:
    // The private window message that carries the progress events in the upload window.
    static constexpr unsigned kUploadEventMessage = 0x1500;

    enum Event {
        kEventTestingLogin = 1,   // before the login test
        kEventJobListReady = 2,   // the job list is final; again after the transfer
        kEventSmartSync = 3,      // before the smart-sync decision (smart mode only)
        kEventStarting = 4,       // the user agreed; the workers start
        kEventAskStart = 5,       // the question whether to start: non-zero starts
        kEventJobChanged = 6,     // a job changed its state (the job comes along)
        kEventFinished = 7,       // every file was sent
        kEventAborted = 8,        // the transfer ended by abort
        kEventFinishedWithFailures = 9,  // the transfer ended, some files failed for good
    };

    enum Result {
        kResultDone = 0,            // every file was sent; the state file was written
        kResultNothingToDo = 1,     // the list was empty, or smart mode left no file
        kResultLoginFailed = -1,    // the FTP login failed; nothing sent, state file untouched
        kResultDeclined = -2,       // the user declined to start
        kResultAborted = -3,        // the user aborted; the state file names what was sent
        kResultFilesFailed = -4,    // some files failed for good; the state file names what was sent
    };

    // The remote base folder gets "/" separators and a final "/" (unless empty); the local base
    // folder (the `site` folder) a final separator (unless empty).
    CFtpSyncEngine(const CString& server, int port, const CString& user, const CString& password,
                   const CString& remoteBaseFolder, const CString& localBaseFolder, int workerCount,
                   FtpEncryption encryption = FtpEncryption::kTlsRequired);
    // Aborts what still runs and waits for every worker thread.
    ~CFtpSyncEngine();
    CFtpSyncEngine(const CFtpSyncEngine&) = delete;
    CFtpSyncEngine& operator=(const CFtpSyncEngine&) = delete;

    // Uploads the site files (paths relative to the local base folder, "\" or "/" separated).
    // `window` may be null. Returns a Result.
    int Run(const std::vector<CString>& files, const CString& stateFilePath, bool uploadAll, CFtpSyncWindow* window);

    // Makes the job for one site file: the local file below the local base folder, the remote
    // file below the remote base folder. An empty entry makes no job; one that climbs out of its
    // folder (a ".." or empty segment) makes a job that has failed for good.
    void AddJob(const CString& relativePath);
    // Ends and frees the workers of an earlier start, then starts `count` workers.
    void StartWorkers(int count);
    int CountRunningWorkers() const;
    // Hands the window an event; its answer, or true without a window.
    bool Notify(int event, CFtpJob* job);

    bool IsAborted() const { return m_aborted.load(); }
    void ResetAbort() { m_aborted.store(false); }
    // Stops the upload: the loop at once, a transfer after its current block (its partial copy
    // is removed and the server's old copy stays), every worker before its next job.
    void Abort();
    const std::atomic<bool>& GetAbortFlag() const { return m_aborted; }

    CFtpJobQueue& GetJobQueue() { return m_queue; }
    const CString& GetServer() const { return m_server; }
    int GetPort() const { return m_port; }
    const CString& GetUser() const { return m_user; }
    const CString& GetPassword() const { return m_password; }
    const CString& GetRemoteBaseFolder() const { return m_remoteBaseFolder; }
    const CString& GetLocalBaseFolder() const { return m_localBaseFolder; }
    int GetWorkerCount() const { return m_workerCount; }
    FtpEncryption GetEncryption() const { return m_encryption; }
    // Why the login of the last run failed (kResultLoginFailed), in words for the user.
    const CString& GetLoginFailure() const { return m_loginFailure; }

private:
    // Sends an event for every job in the changed list.
    void DispatchChangedJobs();
    // The transfer loop: until every job is finished or the upload is aborted.
    void RunTransferLoop();
    // Waits, at most about a minute, for the workers to end, keeping the window informed.
    void WaitForWorkers();
    void JoinWorkers();

    CString m_server;
    int m_port;
    CString m_user;
    CString m_password;  // in memory only
    CString m_remoteBaseFolder;
    CString m_localBaseFolder;
    int m_workerCount;
    FtpEncryption m_encryption;
    CString m_loginFailure;
    std::atomic<bool> m_aborted{false};
    CFtpSyncWindow* m_window = nullptr;
    std::vector<std::unique_ptr<CFtpWorker>> m_workers;
    CFtpJobQueue m_queue;
};
