// Colours, pictures and graphic styles resolved against a project and the document shown.
#include <cstdlib>

#include "platform/PathUtil.h"
#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"

namespace {

// What every failed lookup answers: a missing site colour or document, an unknown kind, or a
// document colour that names another document colour.
constexpr CIColorRGBA kUnresolved{0, 0, 0, 0};

bool IsDocumentColorKind(int32_t kind) { return kind == CCDBColor::kDocPrimary || kind == CCDBColor::kDocSecondary; }

// Freezes a colour to its current value by building a new CCDBColor from the resolved RGBA.
CCDBColor Resolved(const CCDBColor& color, const CCDBProject* project, const CCDBBase* document) {
    return CCDBColor(color.Resolve(project, document));
}

}  // namespace

// Gets the RGBA of any colour kind: a site colour by looking up m_ref in the project's palette, a
// fixed one from m_rgba, and a document one through the document's own primary or secondary
// colour.
CIColorRGBA CCDBColor::Resolve(const CCDBProject* project, const CCDBBase* document) const {
    switch (m_kind) {
        case kSiteColor: {
            const CCDBSiteColor* color = project ? project->FindColor(m_ref) : nullptr;
            return color ? color->GetRGBA() : kUnresolved;
        }
        case kFixed:
            return m_rgba;
        case kDocPrimary:
        case kDocSecondary: {
            if (!document) return kUnresolved;
            const CCDBColor own = m_kind == kDocPrimary ? document->GetPrimaryColor() : document->GetSecondaryColor();
            // A document colour that is itself set to a document colour is refused, so primary
            // pointing at secondary and back cannot recurse; only site and fixed colours go on.
            if (IsDocumentColorKind(own.m_kind)) return kUnresolved;
            return own.Resolve(project, document);
        }
        default:
            return kUnresolved;
    }
}

// A site colour is written by its palette position, not its id, so FromRefString finds it again by
// position in the palette it is read with; e.g. the colour at position 2 gives "P{2}".
CString CCDBColor::ToRefString(const CCDBProject& project) const {
    switch (m_kind) {
        case kNone: return "F{}";
        case kSiteColor: return CString::Formatted("P{%d}", project.FindSiteColorIndex(m_ref));
        case kFixed: return "F{" + FormatHexColor(m_rgba) + "}";
        case kDocPrimary: return "C{1}";
        case kDocSecondary: return "C{2}";
        default: return CString();
    }
}

// Leaves the colour unchanged for text shorter than three characters, an unknown first letter, or
// a position outside the project's palette.
void CCDBColor::FromRefString(const CCDBProject& project, const CString& text) {
    const int length = text.GetLength();
    if (length < 3) return;
    // Between the opening and the closing character, neither of which is looked at.
    const CString inner = text.Mid(2, length - 3);
    // With "P{5}" (length 4) inner is Mid(2, 1), "5"; with "F{}" it is empty, which selects kNone.
    switch (text[0]) {
        case 'C':
            // Any inner text other than "2" gives the primary colour.
            m_kind = inner == "2" ? kDocSecondary : kDocPrimary;
            break;
        case 'F':
            if (inner.IsEmpty()) {
                m_kind = kNone;
            } else {
                m_kind = kFixed;
                m_rgba = ParseHexColor(inner);
            }
            break;
        case 'P': {
            const long position = std::strtol(inner.c_str(), nullptr, 10);
            if (position >= 0 && position < project.GetSiteColorCount()) {
                m_kind = kSiteColor;
                m_ref = project.GetSiteColor(static_cast<int>(position))->m_id;
            }
            break;
        }
        default:
            break;
    }
}

// An unresolvable colour of another kind still gives a hex string, that of kUnresolved.
CString CCDBColor::ToHexString(const CCDBProject* project, const CCDBBase* document) const {
    if (m_kind == kNone) return CString();
    return FormatHexColor(Resolve(project, document));
}

// Without a project every kind gives empty text; resource and icon kinds look their id up in the
// project, and icons also need the document.
CString CCDBImage::GetFilePath(const CCDBProject* project, const CCDBBase* document) const {
    if (!project) return CString();
    switch (m_kind) {
        case kResource:
            return project->GetResourcePathById(m_resourceId);
        case kLibrary: {
            // Stored as "folder\file": a project file from elsewhere must not reach beyond the
            // picture library, so every part has to be one plain name below it.
            CString path = project->GetLibraryFolder();
            CString rest = m_libraryFile;
            rest.Replace('\\', '/');
            // E.g. "icons\home.png" becomes "icons/home.png", checked as "icons" then "home.png",
            // each joined under the library folder as ResolveNameCase gives it; one unsafe part
            // makes the whole result empty.
            int start = 0;
            while (true) {
                const int slash = rest.Find('/', start);
                const CString part = slash < 0 ? rest.Mid(start) : rest.Mid(start, slash - start);
                if (!pathutil::IsSafePathSegment(part)) return CString();
                path = pathutil::JoinPath(path, pathutil::ResolveNameCase(path, part));
                if (slash < 0) return path;
                start = slash + 1;
            }
        }
        case kDocPrimaryIcon:
            return document ? project->GetResourcePathById(document->GetPrimaryIconId()) : CString();
        case kDocSecondaryIcon:
            return document ? project->GetResourcePathById(document->GetSecondaryIconId()) : CString();
        default:
            return CString();
    }
}

// Picks the file name as GetFilePath does but builds no path (a library picture passes its stored
// name), leaving the answer to ParseFilenameBackground, which gets the empty name when a resource
// or document is missing.
bool CCDBImage::GetFileBackgroundColor(const CCDBProject* project, const CCDBBase* document, CIColorRGBA& rgba) const {
    CString fileName;
    auto resourceFile = [&](const CString& id) {
        const CCDBResBase* resource = project ? project->FindResource(id) : nullptr;
        return resource ? resource->GetFilename() : CString();
    };
    switch (m_kind) {
        case kResource: fileName = resourceFile(m_resourceId); break;
        case kLibrary: fileName = m_libraryFile; break;
        case kDocPrimaryIcon: fileName = document ? resourceFile(document->GetPrimaryIconId()) : CString(); break;
        case kDocSecondaryIcon: fileName = document ? resourceFile(document->GetSecondaryIconId()) : CString(); break;
        default: break;
    }
    return ParseFilenameBackground(fileName, rgba);
}

void CCDBGREStyle::Resolve(const CCDBGREStyle& sourceStyle, const CString& text, const CCDBProject* project,
                           const CCDBBase* document) {
    const CCDBGREStyle source = sourceStyle;  // the source may be this style itself
    // The style's own file size survives the copy; the name is cleared and the document's icon ids
    // are taken at this moment.
    const int32_t fileSize = m_fileSize;
    *this = source;
    m_fileSize = fileSize;
    m_resolvedText = text;
    m_primaryIconId = document ? document->GetPrimaryIconId() : CString();
    m_secondaryIconId = document ? document->GetSecondaryIconId() : CString();
    m_name.Empty();

    // Every colour, the shadow's too: a resolved style must not depend on the palette or the
    // document any more, or equal-looking entries would share a picture drawn with another
    // shadow.
    CCDBColor* colors[] = {
        &m_backColor,        &m_gradientColor1,    &m_gradientColor2,  &m_gradientColor3,    &m_gradientColor4,
        &m_borderColor,      &m_borderDarkColor,   &m_backResetColor,  &m_backSourceColor,   &m_backNewColor,
        &m_overlayResetColor, &m_overlaySourceColor, &m_overlayNewColor, &m_textColor,        &m_shadowColor,
    };
    for (CCDBColor* color : colors) *color = Resolved(*color, project, document);
}

// True when the background picture is a document icon, or a graphic style whose colours or icon
// come from the document; every other picture kind gives false.
bool CCDBStyle::DependsOnDocument(const CCDBProject& project) const {
    switch (m_backImage.m_kind) {
        case CCDBImage::kDocPrimaryIcon:
        case CCDBImage::kDocSecondaryIcon:
            return true;
        case CCDBImage::kGraphic:
            return project.GREStyleUsesDocumentColors(m_backImage.m_greStyleId) ||
                   project.GREStyleUsesDocumentIcon(m_backImage.m_greStyleId);
        default:
            return false;
    }
}
