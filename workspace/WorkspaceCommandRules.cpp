/*
 * Maps a command id and a snapshot of the workspace state to an answer. The groups are tested in
 * order, and the first one that names the id decides; an empty answer means the visible page view
 * is asked.
 */
#include "workspace/WorkspaceCommandRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

using View = CWorkspaceUiState::View;

bool In(unsigned id, std::initializer_list<unsigned> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
bool InRange(unsigned id, unsigned first, unsigned last) { return id >= first && id <= last; }

CWorkspaceCommandAnswer Enabled(bool enabled) { return {true, enabled}; }

}  // namespace

CWorkspaceCommandAnswer AnswerWorkspaceCommand(unsigned id, const CWorkspaceUiState& s) {
    const bool documentView = s.view == View::kDocument;
    const bool layoutView = s.view == View::kLayout;
    const bool anyView = s.view != View::kNone;

    if (id == 33009) return Enabled(documentView && !s.editing);
    if (In(id, {33011, 33012, 33014})) return Enabled(s.projectOpen && documentView && s.selectedIsDocument && !s.editing);
    if (In(id, {33010, 33015})) return Enabled(documentView && s.editing);
    if (InRange(id, 33016, 33021)) return Enabled(s.projectOpen && s.contextNodeValid && documentView && !s.editing);
    if (In(id, {33123, 33220, 33221})) return Enabled(anyView && !s.editing);
    if (In(id, {33190, 33193, 33194, 33198})) return Enabled(layoutView && !s.editing);
    if (In(id, {33096, 33192, 33195, 33199})) return Enabled(layoutView && s.editing);
    if (In(id, {33108, 33109})) return Enabled(layoutView);
    if (In(id, {33062, 33074, 33094, 33095, 33103, 33104, 33105}) || InRange(id, 33076, 33079) ||
        InRange(id, 33098, 33101))
        return Enabled(anyView && s.editing);
    if (In(id, {33044, 33250, 57637, 57643, 57644})) return Enabled(anyView && s.editing);
    if (In(id, {57634, 57635})) return Enabled(anyView);
    // These ids are left to the page view while one is visible and are disabled otherwise.
    if (In(id, {33063, 33073, 33080}) || InRange(id, 33058, 33061) || InRange(id, 33068, 33071)) {
        if (anyView) return {};
        return Enabled(false);
    }
    // An id in no group is not answered, whatever the state.
    return {};
}

// This list is separate from AnswerWorkspaceCommand's groups, and membership here does not depend
// on any state.
bool IsWorkspaceOwnCommand(unsigned id) {
    return In(id, {33009, 33011, 33014, 33036, 33044, 33109, 33149, 33171, 33190, 33193, 33198, 33211, 33213, 33222,
                   33250, 57637}) ||
           InRange(id, 33016, 33021);
}
