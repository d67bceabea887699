#pragma once
// What the colour window tests share: projects with a palette, mouse input as the window kit
// would deliver it, and the picker that is open.
#include <functional>
#include <memory>
#include <wx/window.h>

#include "projectdb/CCDBProject.h"

// A project with `count` colours named "Colour N" (short "CN"), each green `green`.
std::unique_ptr<CCDBProject> MakeColorProject(const CString& folder, int count, uint8_t green = 40);
// A mouse event of that type at the client point, processed by the window.
void SendMouse(wxWindow* window, wxEventType type, wxPoint point);
// Clicks the middle of the swatch and, while its picker is open, runs `inPicker`.
void ClickSwatch(wxWindow* swatch, const std::function<void()>& inPicker);
