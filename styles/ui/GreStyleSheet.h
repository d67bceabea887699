#pragma once
// The graphic style sheet: the pages Text Style, Background, Border & Overlay and Image Size on
// one style. The pages edit a working copy that OK assigns to the style; Cancel leaves the style
// exactly as it was.
class CCDBGREStyle;
class CCDBProject;
class CGrayPropertySheet;
class wxWindow;

// True when the sheet closed with OK (the style then holds the edits).
bool RunGreStyleSheet(CCDBProject* project, CCDBGREStyle& style, wxWindow* parent);
