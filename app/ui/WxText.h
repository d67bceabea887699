#pragma once
// The edge between the program's Windows-1252 text and the window kit's strings.
#include <wx/string.h>

#include "platform/CString.h"

wxString ToWx(const CString& text);
CString FromWx(const wxString& text);
