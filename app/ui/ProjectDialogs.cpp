/*
 * Keeps a process-wide map from command id to dialog runner, built on first use; registering
 * replaces any earlier runner for the same id, and running looks the id up and calls the runner
 * with the project and parent window.
 */
#include "app/ui/ProjectDialogs.h"

#include <map>

namespace {

std::map<unsigned, ProjectDialogRunner>& Runners() {
    static std::map<unsigned, ProjectDialogRunner> runners;
    return runners;
}

}  // namespace

void RegisterProjectDialog(unsigned commandId, ProjectDialogRunner runner) {
    if (runner)
        Runners()[commandId] = std::move(runner);
    else
        Runners().erase(commandId);
}

bool HasProjectDialog(unsigned commandId) { return Runners().count(commandId) != 0; }

bool RunProjectDialog(unsigned commandId, CCDBProject& project, wxWindow* parent) {
    const auto found = Runners().find(commandId);
    return found != Runners().end() && found->second(project, parent);
}
