#pragma once
// The browser control of the style previews: a web view that shows one page given as text, with
// the page's own scripts off (a style's free CSS text goes into the page as it stands).
#include <wx/webview.h>

#include "platform/CString.h"

// A child browser with that id; null when the window kit has no browser. Scripts in the pages
// it shows do not run.
wxWebView* CreatePreviewBrowser(wxWindow* parent, int id, const wxSize& size);
// Shows the page (program code page) with the folder (a path ending in '/') as its base.
void ShowPreviewPage(wxWebView* browser, const CString& page, const CString& baseFolder);
