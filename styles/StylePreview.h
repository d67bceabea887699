#pragma once
// The preview page of a text style, shared by the style pages and the styles dialog: one sample
// paragraph formatted by the style's CSS on a page colour that keeps it readable.
#include "platform/CString.h"

class CCDBProject;
class CCDBStyle;

// "#FFFFFF" behind dark text (or a dark background), "#333333" behind light: the background
// decides when it is visible, else the text colour (brightness 0.299 R + 0.587 G + 0.114 B).
CString GetPreviewPageColor(const CCDBProject* project, const CCDBStyle& style);
// The whole page. Picture addresses of the rule ("res/...", "gre/...") point into the project's
// site folder as absolute file addresses, so the page shows them whatever its base.
CString BuildStylePreviewPage(CCDBProject* project, const CCDBStyle& style);
