#pragma once
// One file of an upload: where it goes on the server, where it lies here, and how far it got.
// The state and the retry count change on the worker threads while the upload window reads
// them, so both are atomic; the queue changes them only under its jobs lock.
#include <atomic>
#include <cstdint>

#include "platform/CString.h"
#include "platform/CTime.h"

class CFtpJob {
public:
    enum State {
        kWaiting = 0,
        kUploading = 1,
        kDone = 2,
        kFailed = 3,  // for good: never taken again
    };

    // A job starts waiting, or failed for good when it can never be sent.
    CFtpJob(const CString& remoteFolder, const CString& fileName, const CString& localPath, int state = kWaiting)
        : m_remoteFolder(remoteFolder), m_fileName(fileName), m_localPath(localPath), m_state(state)
    {
    }
    CFtpJob(const CFtpJob&) = delete;
    CFtpJob& operator=(const CFtpJob&) = delete;

    // The key of the job's row in the upload window: its place in the job list once the list
    // is final, 0 before.
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    // Absolute below the login folder, "/"-separated, "/" alone for the login folder itself.
    const CString& GetRemoteFolder() const { return m_remoteFolder; }
    const CString& GetFileName() const { return m_fileName; }
    const CString& GetLocalPath() const { return m_localPath; }
    int GetState() const { return m_state.load(); }
    // Failed attempts so far.
    int GetRetries() const { return m_retries.load(); }

    // The local file as it was when the job list was made: what its state record will say once
    // the file reached the server.
    bool HasStatus() const { return m_hasStatus; }
    int64_t GetSize() const { return m_size; }
    CTime GetTime() const { return m_time; }

private:
    friend class CFtpJobQueue;

    int m_number = 0;
    CString m_remoteFolder;
    CString m_fileName;
    CString m_localPath;
    std::atomic<int> m_state;
    std::atomic<int> m_retries{0};
    size_t m_index = 0;  // place in the queue's list, kept by the queue
    // The repeatable failure of the last attempt and how many attempts in a row ended with it;
    // kept by the queue under its jobs lock.
    CString m_lastRefusal;
    int m_refusalStreak = 0;
    bool m_hasStatus = false;
    int64_t m_size = 0;
    CTime m_time;
};
