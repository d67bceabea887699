#pragma once
// The drop-down lists of graphic styles (the add dialog's clone source, the label dialog's
// style): the project's styles by name, each line holding its style.
#include <wx/choice.h>

class CCDBGREStyle;
class CCDBProject;

// Fills the list and selects `select`, or the first line when it is not listed.
void FillGreStyleChoice(wxChoice* list, const CCDBProject& project, const CCDBGREStyle* select);
// The style of the selected line, or null.
CCDBGREStyle* GetSelectedGreStyle(const wxChoice* list);
