#pragma once
// The program's window icons at 16 and 32 pixels, from the embedded pictures.
#include <wx/iconbndl.h>

wxIconBundle GetProgramIcons();
