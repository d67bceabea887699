#pragma once
// One upload worker: a thread with its own FTP connection that takes jobs from the queue until
// the upload is finished or aborted. The engine owns the record and joins the thread before it
// lets the record go, so no worker outlives the engine, its queue or its jobs.
#include <atomic>
#include <thread>

class CFtpSyncEngine;
class CFtpJobQueue;

class CFtpWorker {
public:
    // `index` counts from 1.
    CFtpWorker(CFtpSyncEngine& engine, CFtpJobQueue& queue, int index);
    // Waits for the thread.
    ~CFtpWorker();
    CFtpWorker(const CFtpWorker&) = delete;
    CFtpWorker& operator=(const CFtpWorker&) = delete;

    // Starts the thread, which runs FtpWorkerThread.
    void Start();
    // Until the thread function has returned; false before Start.
    bool IsRunning() const { return m_running.load(); }
    void Join();

    CFtpSyncEngine& GetEngine() const { return m_engine; }
    CFtpJobQueue& GetQueue() const { return m_queue; }
    int GetIndex() const { return m_index; }

private:
    CFtpSyncEngine& m_engine;
    CFtpJobQueue& m_queue;
    int m_index;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

// The thread function of every worker; returns 0.
int FtpWorkerThread(CFtpWorker& worker);
