#pragma once
// An upload window for the tests: records the events and lets a test act on them, as the
// upload dialog would (answer the start question, press Abort).
#include <algorithm>
#include <functional>
#include <vector>

#include "publish/CFtpJob.h"
#include "publish/CFtpSyncEngine.h"
#include "publish/CFtpSyncWindow.h"

class RecordingWindow : public CFtpSyncWindow {
public:
    struct JobChange {
        CString name;
        int state;
        int retries;
    };

    explicit RecordingWindow(CFtpSyncEngine& engine) : m_engine(engine) {}

    int OnUploadEvent(int event, CFtpJob* job) override
    {
        events.push_back(event);
        if (event == CFtpSyncEngine::kEventJobListReady && listed.empty()) {
            CFtpJobQueue& queue = m_engine.GetJobQueue();
            for (int i = 0; i < queue.GetJobCount(); ++i)
                listed.push_back(queue.GetJob(i)->GetRemoteFolder() + "|" + queue.GetJob(i)->GetFileName());
        }
        if (event == CFtpSyncEngine::kEventJobChanged && job)
            changes.push_back({job->GetFileName(), job->GetState(), job->GetRetries()});
        if (onEvent)
            onEvent(event, job);
        return event == CFtpSyncEngine::kEventAskStart ? (agreeToStart ? 1 : 0) : 0;
    }
    void PumpMessages() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }
    void ShowMessage(const CString& text) override { messages.push_back(text); }

    // Names in the order in which they were first taken: every change enters the changed list as
    // it happens, while the state read here is the job's state by the time the event arrives.
    std::vector<CString> TakenNames() const
    {
        std::vector<CString> names;
        for (const JobChange& change : changes)
            if (std::find(names.begin(), names.end(), change.name) == names.end())
                names.push_back(change.name);
        return names;
    }

    bool agreeToStart = true;
    std::vector<int> events;
    std::vector<CString> listed;  // "folder|name" of every job when the list was first final
    std::vector<JobChange> changes;
    std::vector<CString> messages;
    int pumps = 0;
    std::function<void(int, CFtpJob*)> onEvent;
    std::function<void()> onPump;

private:
    CFtpSyncEngine& m_engine;
};
