/*
 * Holds the content type for the meta tag and lets a non-empty machine-wide setting replace it.
 */
#include "app/PageContentType.h"

#include "app/Settings.h"

CString PageContentType = "text/html; charset=iso-8859-1";

void ApplyPageContentTypeSetting() {
    CString value;
    if (GetSettingString("HreMetaContentType", value, HKEY_LOCAL_MACHINE) && !value.IsEmpty()) PageContentType = value;
}
