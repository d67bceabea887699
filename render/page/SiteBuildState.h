#pragma once
// What the site build shares with the window that runs it: the hook that keeps the window alive
// between pages, and the busy flag that keeps the build from being started again, or the project
// closed, while a build pumps messages.
#include <functional>

// Dispatches what waits in the window's queue and runs idle processing; false when the quit
// message was met (the hook posts it again so that the main loop still ends).
using MessagePumpHook = std::function<bool()>;

// Returns the hook it replaces; null: no window, nothing to pump.
MessagePumpHook SetMessagePumpHook(MessagePumpHook hook);
// True without a hook.
bool PumpPendingMessages();

// A build is running: the GUI must neither start another nor close the project.
bool IsSiteBuildRunning();

// Holds the busy flag for its lifetime, unless a build held it already.
class SiteBuildGuard {
public:
    SiteBuildGuard();
    ~SiteBuildGuard();
    SiteBuildGuard(const SiteBuildGuard&) = delete;
    SiteBuildGuard& operator=(const SiteBuildGuard&) = delete;

    // False when another build was running when the guard was made.
    bool IsAcquired() const { return m_acquired; }

private:
    bool m_acquired;
};
