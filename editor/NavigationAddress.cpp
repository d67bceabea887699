/*
 * Reads navigation addresses by their text alone: it cuts the query and fragment off an address
 * and sorts it by its scheme, compared without regard to case.
 */
#include "editor/NavigationAddress.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(const CString& text, const char* prefix)
{
    const CString head = text.Left(CString(prefix).GetLength());
    return head.CompareNoCase(prefix) == 0;
}

}  // namespace

CString CutNavigationAddress(const CString& address)
{
    CString separators = address;
    separators.Replace('/', '\\');
    // With no separator ReverseFind gives -1, raised here to 0; for "a/b.htm?x#t" the separator is
    // at 1, "?" at 7 and "#" at 9, so the cut falls at 7 and "a/b.htm" comes back.
    const int slash = std::max(0, separators.ReverseFind('\\'));
    int cut = -1;
    for (const char mark : {'?', '#'}) {
        const int at = address.ReverseFind(mark);
        if (at > slash && (cut < 0 || at < cut))
            cut = at;
    }
    return cut < 0 ? address : address.Left(cut);
}

ENavigationKind ClassifyNavigationAddress(const CString& address)
{
    // "javascript:" alone is no script: it is handled like any other address.
    if (StartsWithNoCase(address, "javascript:") && address.GetLength() > 11)
        return ENavigationKind::kScript;
    if (StartsWithNoCase(address, "about:"))
        return ENavigationKind::kBlank;
    if (StartsWithNoCase(address, "file:"))
        return ENavigationKind::kLocal;
    return ENavigationKind::kOutside;
}
