#pragma once
// How the document view reads an address the page is about to go to: which part names a page,
// and whether the address is the page's own script, a local page or a place outside.
#include "platform/CString.h"

// The address without its query and fragment: the last "?" and the last "#" count only when
// they stand after the last path separator ("/" or "\"), and the cut is made before the earlier
// of the two that count.
CString CutNavigationAddress(const CString& address);

enum class ENavigationKind {
    kScript,  // "javascript:" with something after it: the page's own, allowed as it stands
    kBlank,   // "about:" pages
    kLocal,   // a file: address (a page of the site, or a file beside it)
    kOutside, // anything else: the web, mail, other programs
};
ENavigationKind ClassifyNavigationAddress(const CString& address);
