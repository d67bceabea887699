/*
 * Holds two process-wide source pointers: an installed one, which takes precedence, and a default
 * one used otherwise. The free GetGreImage forwards to whichever is set and returns false when
 * neither is. Nothing here owns or frees a source.
 */
#include "imaging/GreImageSource.h"

namespace {
IGreImageSource* g_installedSource = nullptr;
IGreImageSource* g_defaultSource = nullptr;
}  // namespace

IGreImageSource* GetGreImageSource() {
    return g_installedSource ? g_installedSource : g_defaultSource;
}

IGreImageSource* SetGreImageSource(IGreImageSource* source) {
    IGreImageSource* previous = g_installedSource;
    g_installedSource = source;
    return previous;
}

void SetDefaultGreImageSource(IGreImageSource* source) { g_defaultSource = source; }

bool GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style, const CString& text,
                 CString& address, CString& expandedText, int& width, int& height, int& fileSize) {
    IGreImageSource* source = GetGreImageSource();
    if (!source) return false;
    return source->GetGreImage(project, document, style, text, address, expandedText, width, height, fileSize);
}
