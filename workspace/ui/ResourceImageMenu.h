#pragma once
// The context menu of the resource list with the picture commands (menu 207) and what each
// command asks before it changes anything: 12019 before greying, 12021 when a GIF would become
// a PNG, dialog 215 for the thumbnail size, 12020 before removing thumbnails.
#include <memory>
#include <vector>

#include <wx/menu.h>
#include <wx/window.h>

class CCDBProject;
class CCDBResBase;
class CCDBResFolder;
class CCDBResImage;

// Menu 207 with the commands that the selected images allow enabled; its items carry the
// commands as menu ids (MenuIdFromCommand).
std::unique_ptr<wxMenu> BuildResourceImageMenu(const std::vector<CCDBResImage*>& images);

// Runs one command on the selected resources (only the images take part). True when the
// resources or their files changed, so that the caller rebuilds its tiles and details;
// `current` (optional) then names the resource to show selected (the reimported picture).
bool RunResourceImageCommand(wxWindow* parent, CCDBProject& project, CCDBResFolder& folder,
                             const std::vector<CCDBResBase*>& selected, int command, CCDBResBase** current = nullptr);

// Shows the menu at `where` (in the parent's coordinates) and runs the choice.
bool ShowResourceImageMenu(wxWindow* parent, CCDBProject& project, CCDBResFolder* folder,
                           const std::vector<CCDBResBase*>& selected, const wxPoint& where, CCDBResBase** current = nullptr);
