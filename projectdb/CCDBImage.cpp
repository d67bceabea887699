/*
 * Reads and writes a picture reference's kind and its four texts in one fixed order, and reads a
 * background colour out of a picture file name.
 */
#include "projectdb/CCDBImage.h"

#include "persist/CPSArchive.h"
#include "projectdb/CCDBColor.h"

PS_IMPLEMENT_PERSISTENT(CCDBImage)

void CCDBImage::Serialize(CPSArchive& ar) {
    if (ar.IsLoading())
        ar >> m_kind >> m_resourceId >> m_greStyleId >> m_greText >> m_libraryFile;
    else
        ar << m_kind << m_resourceId << m_greStyleId << m_greText << m_libraryFile;
}

bool ParseFilenameBackground(const CString& fileName, CIColorRGBA& rgba) {
    CString lower = fileName;
    lower.MakeLower();
    const int marker = lower.Find("__bg#");
    if (marker < 0) return false;
    // From the hash sign: "#rrggbb", or fewer characters when the name ends sooner.
    rgba = ParseHexColor(lower.Mid(marker + 4, 7));
    return true;
}
