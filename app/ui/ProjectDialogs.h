#pragma once
// Dialogs of the window folders above the shell (styles, workspace, ...) that the main window
// runs on the open project for one of its commands. The shell cannot link those folders, so the
// program registers them at start; a command without a registered dialog stays disabled.
#include <functional>

class CCDBProject;
class wxWindow;

// Runs the dialog modally on the project; true when it may have changed what pages show.
using ProjectDialogRunner = std::function<bool(CCDBProject& project, wxWindow* parent)>;

// An empty runner removes the command's dialog.
void RegisterProjectDialog(unsigned commandId, ProjectDialogRunner runner);
bool HasProjectDialog(unsigned commandId);
// False when no dialog is registered for the command or the dialog reported no change.
bool RunProjectDialog(unsigned commandId, CCDBProject& project, wxWindow* parent);
