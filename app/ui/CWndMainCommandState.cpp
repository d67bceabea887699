// Whether a command can be used right now, as menus, toolbars and keys ask it. A command is
// available only when something handles it: the frame answers for its own commands, the views
// for theirs, and a command that neither answers is disabled rather than doing nothing.
#include <algorithm>

#include "app/RecentProjects.h"
#include "app/ui/CWndMain.h"
#include "app/ui/MainMenuData.h"
#include "render/page/SiteBuildState.h"

bool CWndMain::AnswerFrameCommand(unsigned commandId, CGenericCmdUI& record) const {
    if (commandId > kFirstRecentCommand && commandId <= kLastRecentCommand) {
        // Entries beyond the first are the frame's too; each needs its project in the list.
        const int count = std::min({static_cast<int>(LoadRecentProjects().size()), GetRecentMax(), kMaxRecentMenuEntries});
        record.Enable(static_cast<int>(commandId - kFirstRecentCommand) < count && !IsSiteBuildRunning());
        return true;
    }
    if (!FindLanguageCode(commandId).IsEmpty()) {
        record.Enable(true);
        return true;
    }
    switch (commandId) {
    case 57665:                          // Exit
    case 57666: case 57667: case 57670:  // help
    case 33081:                          // About
    case 32784: case 33226:              // tips
    case 33230:                          // Online Support
        record.Enable(true);
        return true;
    default: return false;
    }
}

bool CWndMain::AskViews(unsigned commandId, CGenericCmdUI& record) {
    bool answered = false;
    // Shown or not: the workspace answers for its commands also while the start page shows.
    for (wxWindow* view : {m_startView, m_workspaceView})
        if (auto* receiver = dynamic_cast<CUpdateUIReceiver*>(view))
            answered = receiver->OnUpdateUIQuery(commandId, record) || answered;
    if (!answered) record.Enable(false);
    return answered;
}

bool CWndMain::IsCommandAvailable(unsigned commandId) {
    CGenericCmdUI record;
    record.SetId(commandId);
    OnUpdateUIQuery(commandId, record);
    return record.IsEnabled();
}
