#pragma once
// The shell's colours: the menu bar's colour behind toolbars, status bar and previews, and the
// grey of separator lines.
#include <wx/colour.h>

#include "platform/ColorRGBA.h"

wxColour GetMenuColor();
wxColour GetLineColor();  // 162 in each channel

CIColorRGBA ToColorRGBA(const wxColour& colour);
