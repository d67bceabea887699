#include "publish/CFtpWorker.h"

#include <chrono>
#include <memory>

#include "app/FtpModeSetting.h"
#include "publish/CFtpConnection.h"
#include "publish/CFtpJobQueue.h"
#include "publish/CFtpSyncEngine.h"
#include "publish/FtpOperations.h"
#include "publish/LocalFileStatus.h"

namespace {

// The pause before a worker connects again after a pass ended or failed.
constexpr std::chrono::milliseconds kReconnectPause(300);
// Connections refused one after another before a worker gives up: the server is gone, or takes
// fewer connections than there are workers (the others go on). When every worker has given
// up, the engine ends the upload with the files not sent reported as failed.
constexpr int kMaxConnectFailures = 10;

// The login folder as the prefix of every job's absolute folder: "/" separators, no final "/",
// empty for the server's root.
CString HomeFolder(const CString& current)
{
    CString folder = current;
    folder.Replace('\\', '/');
    std::string_view view = folder.view();
    if (view.size() >= 2 && view.back() == '/')
        view.remove_suffix(1);
    return view == "/" ? CString() : CString(view);
}

}  // namespace

CFtpWorker::CFtpWorker(CFtpSyncEngine& engine, CFtpJobQueue& queue, int index)
    : m_engine(engine), m_queue(queue), m_index(index)
{
}

CFtpWorker::~CFtpWorker()
{
    Join();
}

void CFtpWorker::Start()
{
    if (m_thread.joinable())
        return;
    m_running.store(true);
    m_thread = std::thread([this] {
        FtpWorkerThread(*this);
        m_running.store(false);
        m_queue.Wake();  // the engine waits for workers to end
    });
}

void CFtpWorker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

int FtpWorkerThread(CFtpWorker& worker)
{
    CFtpSyncEngine& engine = worker.GetEngine();
    CFtpJobQueue& queue = worker.GetQueue();
    const std::atomic<bool>& aborted = engine.GetAbortFlag();
    const int index = worker.GetIndex();
    int connectFailures = 0;

    while (!aborted.load() && !queue.IsFinished()) {
        // Workers beyond the third leave as the work left shrinks below what they would add.
        if (queue.GetRemainingCount() < index - 2)
            break;
        // Every job left is in another worker's hands: wait for one to come back or for the end
        // rather than connecting for nothing.
        if (!queue.HasWaitingJob()) {
            queue.WaitForWork(kReconnectPause, aborted);
            continue;
        }
        std::unique_ptr<CFtpConnection> connection;
        CFtpJob* inHand = nullptr;
        try {
            connection = std::make_unique<CFtpConnection>(engine.GetServer(), engine.GetPort(), engine.GetUser(),
                                                          engine.GetPassword(), g_ftpPassiveMode,
                                                          engine.GetEncryption());
            connectFailures = 0;
            const CString home = HomeFolder(connection->GetCurrentDirectory());
            CString lastFolder = home;
            while (!aborted.load() && (inHand = queue.TakeNextJob()) != nullptr) {
                int64_t size = 0;
                CTime modified;
                if (!ReadLocalFileStatus(inHand->GetLocalPath(), size, modified)) {
                    // The local file went away: no retry brings it back, and the connection is fine.
                    queue.JobFailedForGood(inHand);
                    inHand = nullptr;
                    continue;
                }
                const CString target = home + inHand->GetRemoteFolder();
                bool sent = FtpUploadFile(aborted, index, *connection, target, inHand->GetFileName(),
                                          inHand->GetLocalPath(), target != lastFolder);
                CFtpJob* job = inHand;
                inHand = nullptr;
                if (!sent) {
                    queue.JobFailed(job, connection->GetRepeatableFailure());
                    break;  // the connection is given up
                }
                queue.JobDone(job);
                lastFolder = target;
                // The connection stands in the job's folder now: the first to get there clears
                // it of the leftovers of interrupted uploads, sparing what this run sends.
                if (queue.ClaimFolderCleanup(job->GetRemoteFolder()))
                    FtpRemoveLeftoverUploads(*connection, queue.GetFileNamesIn(job->GetRemoteFolder()));
            }
        } catch (const CInternetException&) {
            // The text is not kept: the job's row shows the failure.
            if (inHand)
                queue.JobFailed(inHand, connection ? connection->GetRepeatableFailure() : CString());
            else if (!connection && ++connectFailures >= kMaxConnectFailures)
                break;
        }
        connection.reset();
        queue.Pause(kReconnectPause, aborted);
    }
    return 0;
}
