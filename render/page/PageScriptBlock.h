#pragma once
// The one form of a script block in generated pages; the content carries its own line ends.
#include "platform/CString.h"

inline constexpr const char* kScriptBlockStart = "<script type=\"text/javascript\">\r\n//<![CDATA[\r\n";
inline constexpr const char* kScriptBlockEnd = "//]]>\r\n</script>\r\n";

inline void AppendScriptBlock(CString& page, const CString& content)
{
    page += kScriptBlockStart;
    page += content;
    page += kScriptBlockEnd;
}
