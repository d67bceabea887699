#pragma once
// The Content-type of the generated pages' meta tag: "text/html; charset=iso-8859-1" until
// start-up applies the setting `HreMetaContentType`.
#include "platform/CString.h"

extern CString PageContentType;

// A non-empty `HreMetaContentType` (machine-wide) replaces PageContentType.
void ApplyPageContentTypeSetting();
