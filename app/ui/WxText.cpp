/*
 * Converts through UTF-8 both ways, with the Windows-1252 codec standing between the program's
 * bytes and the kit's Unicode strings.
 */
#include "app/ui/WxText.h"

#include "platform/Cp1252.h"

wxString ToWx(const CString& text) { return wxString::FromUTF8(cp1252::ToUtf8(text.view())); }

CString FromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return cp1252::FromUtf8(std::string_view(utf8.data(), utf8.length()));
}
