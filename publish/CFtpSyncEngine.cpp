#include "publish/CFtpSyncEngine.h"

#include <algorithm>
#include <chrono>

#include "platform/PathUtil.h"
#include "publish/CFtpSyncWindow.h"
#include "publish/FtpOperations.h"

namespace {

// The longest the UI thread waits for news before it lets the window handle its input again.
constexpr std::chrono::milliseconds kPumpInterval(25);
// How long the end of a run waits for the workers to stop.
constexpr std::chrono::seconds kWorkerEndWait(60);

// The path's segments joined by "/", without empty ones; false when a segment is "." or ".."
// or holds a NUL, so that no entry reaches outside the local or the remote base folder.
bool NormaliseRelativePath(const CString& entry, CString& path)
{
    path.Empty();
    std::string_view rest = entry.view();
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\\/");
        std::string_view segment = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (segment.empty())
            continue;
        if (segment == "." || segment == ".." || segment.find('\0') != std::string_view::npos)
            return false;
        if (!path.IsEmpty())
            path += '/';
        path += CString(segment);
    }
    return true;
}

}  // namespace

CFtpSyncEngine::CFtpSyncEngine(const CString& server, int port, const CString& user, const CString& password,
                               const CString& remoteBaseFolder, const CString& localBaseFolder, int workerCount,
                               FtpEncryption encryption)
    : m_server(server),
      m_port(port),
      m_user(user),
      m_password(password),
      m_remoteBaseFolder(remoteBaseFolder),
      m_localBaseFolder(pathutil::WithTrailingSeparator(localBaseFolder)),
      m_workerCount(std::max(workerCount, 1)),
      m_encryption(encryption),
      m_queue(this)
{
    m_remoteBaseFolder.Replace('\\', '/');
    if (!m_remoteBaseFolder.IsEmpty() && !m_remoteBaseFolder.view().ends_with("/"))
        m_remoteBaseFolder += '/';
}

CFtpSyncEngine::~CFtpSyncEngine()
{
    Abort();
    JoinWorkers();
}

void CFtpSyncEngine::Abort()
{
    m_aborted.store(true);
    m_queue.Wake();
}

bool CFtpSyncEngine::Notify(int event, CFtpJob* job)
{
    return m_window ? m_window->OnUploadEvent(event, job) != 0 : true;
}

void CFtpSyncEngine::AddJob(const CString& relativePath)
{
    if (relativePath.IsEmpty())
        return;
    CString path;
    if (!NormaliseRelativePath(relativePath, path)) {
        // Shown as failed, never read or sent.
        m_queue.AddJob(std::make_unique<CFtpJob>("/", relativePath, CString(), CFtpJob::kFailed));
        return;
    }
    if (path.IsEmpty())
        return;
    CString remote = m_remoteBaseFolder + path;
    int slash = remote.ReverseFind('/');
    CString folder = slash < 0 ? CString() : remote.Left(slash);
    CString name = slash < 0 ? remote : remote.Mid(slash + 1);
    if (!folder.IsEmpty() && !folder.view().starts_with("/"))
        folder.Insert(0, '/');
    if (folder.GetLength() >= 2 && folder.view().ends_with("/"))
        folder.Truncate(folder.GetLength() - 1);
    if (folder.IsEmpty())
        folder = "/";
    m_queue.AddJob(std::make_unique<CFtpJob>(folder, name, pathutil::JoinPath(m_localBaseFolder, path)));
}

void CFtpSyncEngine::JoinWorkers()
{
    for (auto& worker : m_workers)
        worker->Join();
}

void CFtpSyncEngine::StartWorkers(int count)
{
    JoinWorkers();
    m_workers.clear();
    for (int index = 1; index <= count; ++index) {
        m_workers.push_back(std::make_unique<CFtpWorker>(*this, m_queue, index));
        m_workers.back()->Start();
    }
}

int CFtpSyncEngine::CountRunningWorkers() const
{
    return static_cast<int>(std::count_if(m_workers.begin(), m_workers.end(),
                                          [](const auto& worker) { return worker->IsRunning(); }));
}

void CFtpSyncEngine::DispatchChangedJobs()
{
    while (CFtpJob* job = m_queue.PopChangedJob())
        Notify(kEventJobChanged, job);
}

void CFtpSyncEngine::RunTransferLoop()
{
    while (!IsAborted() && !m_queue.IsFinished()) {
        DispatchChangedJobs();
        if (m_window)
            m_window->PumpMessages();
        if (CountRunningWorkers() == 0) {
            // Every worker gave up (the server went away): what is left cannot be sent.
            m_queue.FailUnfinishedJobs();
            continue;
        }
        m_queue.WaitForChange(kPumpInterval);
    }
    DispatchChangedJobs();
}

void CFtpSyncEngine::WaitForWorkers()
{
    auto deadline = std::chrono::steady_clock::now() + kWorkerEndWait;
    while (CountRunningWorkers() > 0 && std::chrono::steady_clock::now() < deadline) {
        DispatchChangedJobs();
        if (m_window)
            m_window->PumpMessages();
        m_queue.WaitForChange(kPumpInterval);
    }
    DispatchChangedJobs();
}

int CFtpSyncEngine::Run(const std::vector<CString>& files, const CString& stateFilePath, bool uploadAll,
                        CFtpSyncWindow* window)
{
    struct WindowScope {
        CFtpSyncWindow*& window;
        ~WindowScope() { window = nullptr; }
    } scope{m_window};
    m_window = window;

    Notify(kEventTestingLogin, nullptr);
    m_loginFailure.Empty();
    if (!FtpTestLogin(m_server, m_port, m_user, m_password, m_encryption, &m_loginFailure))
        return kResultLoginFailed;
    ResetAbort();
    m_queue.Clear();

    // Byte-wise and case-sensitive, so that the files of one folder follow each other and a
    // worker changes folders rarely; a file named twice is sent once.
    std::vector<CString> sorted(files);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const CString& file : sorted)
        AddJob(file);
    if (m_queue.GetJobCount() == 0) {
        if (m_window)
            m_window->ShowMessage("There are no files to transfer!");
        return kResultNothingToDo;
    }

    if (!uploadAll)
        Notify(kEventSmartSync, nullptr);
    m_queue.BuildSmartSyncList(stateFilePath, uploadAll);
    if (m_queue.GetJobCount() == 0)
        return kResultNothingToDo;
    m_queue.Renumber();
    Notify(kEventJobListReady, nullptr);
    if (!Notify(kEventAskStart, nullptr))
        return kResultDeclined;

    Notify(kEventStarting, nullptr);
    StartWorkers(m_workerCount);
    RunTransferLoop();
    WaitForWorkers();

    int done = 0;
    int total = 0;
    m_queue.GetCounts(done, total);
    int result = done >= total ? kResultDone : IsAborted() ? kResultAborted : kResultFilesFailed;
    Notify(kEventJobListReady, nullptr);
    Notify(result == kResultDone ? kEventFinished : result == kResultAborted ? kEventAborted : kEventFinishedWithFailures,
           nullptr);
    // What reached the server is recorded whatever the outcome, so the next smart upload sends
    // only the rest. A state file that cannot be written leaves the old one: at worst files are
    // sent again.
    m_queue.SaveSyncState(stateFilePath);
    return result;
}
