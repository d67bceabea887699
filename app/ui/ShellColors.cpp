/*
 * Supplies the system's menu-bar colour and a fixed line grey, and turns a kit colour into opaque
 * RGBA.
 */
#include "app/ui/ShellColors.h"

#include <wx/settings.h>

wxColour GetMenuColor() { return wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR); }

wxColour GetLineColor() { return wxColour(162, 162, 162); }

CIColorRGBA ToColorRGBA(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue(), 255}; }
