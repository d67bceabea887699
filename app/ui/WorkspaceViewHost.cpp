/*
 * Holds the one registered workspace-view factory in a function-local static; creation calls it
 * only when set, and the base help topic is the workspace's.
 */
#include "app/ui/WorkspaceViewHost.h"

#include <utility>

namespace {

WorkspaceViewFactory& Factory() {
    static WorkspaceViewFactory factory;
    return factory;
}

}  // namespace

void SetWorkspaceViewFactory(WorkspaceViewFactory factory) { Factory() = std::move(factory); }

wxWindow* CreateWorkspaceView(wxWindow* parent, int id) { return Factory() ? Factory()(parent, id) : nullptr; }

unsigned CWorkspaceViewHost::GetHelpTopic() const { return kWorkspaceHelpTopic; }
