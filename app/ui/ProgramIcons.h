#pragma once
// The program's window icons at 16 and 32 pixels, from the embedded pictures.
#include <wx/iconbndl.h>
#include <wx/image.h>

wxIconBundle GetProgramIcons();
// An embedded picture decoded by the window kit straight from its PNG bytes, so that it keeps its
// transparency; false when there is none.
bool LoadResourceImage(const char* name, wxImage& image);
