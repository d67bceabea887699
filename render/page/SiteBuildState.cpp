/*
 * Keeps the process-wide message pump hook and the site-build busy flag behind free functions.
 * SiteBuildGuard sets the flag only when it was clear and clears only what it set, so a nested
 * guard leaves the outer build's flag standing.
 */
#include "render/page/SiteBuildState.h"

#include <utility>

namespace {

MessagePumpHook& PumpHook()
{
    static MessagePumpHook hook;
    return hook;
}

// UI thread only, like every render.
bool g_buildRunning = false;

}  // namespace

MessagePumpHook SetMessagePumpHook(MessagePumpHook hook)
{
    return std::exchange(PumpHook(), std::move(hook));
}

bool PumpPendingMessages()
{
    const MessagePumpHook& hook = PumpHook();
    return hook ? hook() : true;
}

bool IsSiteBuildRunning()
{
    return g_buildRunning;
}

SiteBuildGuard::SiteBuildGuard() : m_acquired(!g_buildRunning)
{
    if (m_acquired)
        g_buildRunning = true;
}

SiteBuildGuard::~SiteBuildGuard()
{
    if (m_acquired)
        g_buildRunning = false;
}
