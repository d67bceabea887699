#pragma once
// The enabled states the workspace gives the commands it answers for: document and layout
// commands, the context menu's commands, and the editing commands of the page views. A command
// the table does not name is passed on to the visible page view.
//
// The rule that matters: with neither page view visible the commands that need one are disabled,
// never passed on, so that no command seems available while nothing could carry it out.

struct CWorkspaceUiState {
    enum class View { kNone, kDocument, kLayout };

    bool projectOpen = false;
    View view = View::kNone;      // the visible page view, the document view first
    bool editing = false;         // that view is editing its page
    bool selectedIsDocument = false;  // the content tree's selected node is a document
    bool contextNodeValid = false;    // the context node is set and is the content root or below it
};

struct CWorkspaceCommandAnswer {
    bool answered = false;  // false: ask the visible page view
    bool enabled = false;
};

CWorkspaceCommandAnswer AnswerWorkspaceCommand(unsigned commandId, const CWorkspaceUiState& state);

// Commands the workspace itself carries out (the rest of its answers concern the page views).
bool IsWorkspaceOwnCommand(unsigned commandId);
