/*
 * Names a picture reference for display according to its kind. None and the document icons get
 * fixed strings. A resource gets its name or file name, a generated graphic its style id and
 * localized text, and a library image its entry in the picture-library catalogue. Lookups that
 * find nothing give an empty text.
 */
#include "app/ImageDisplayName.h"

#include "app/FieldNames.h"
#include "app/StringTable.h"
#include "app/XmlCatalogs.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBProject.h"

namespace {

CString ResourceName(const CCDBImage& image, const CCDBProject* project) {
    const CCDBResBase* resource = project ? project->FindResource(image.m_resourceId) : nullptr;
    if (!resource) return CString();
    // A resource without a name is shown by its file name.
    return resource->GetName().IsEmpty() ? resource->GetFilename() : resource->GetName();
}

CString GraphicName(const CCDBImage& image, const CCDBProject* project) {
    const CCDBGREStyle* style = project ? project->FindGREStyleById(image.m_greStyleId) : nullptr;
    if (!style) return CString();
    // For example, style id "x" with text "Hi" gives GRE(x): "Hi".
    return CString::Formatted("GRE(%s): ", style->m_id.c_str()) +
           CString::Formatted("\"%s\"", LocalizeFieldNames(image.m_greText).c_str());
}

// The last image of the catalogue whose source is the reference's file, as "image (folder)".
CString LibraryName(const CCDBImage& image) {
    CXValidator* catalog = GetLibraryCatalog();
    CXTag* library = catalog ? catalog->GetRoot().FindTag("twklibrary") : nullptr;
    if (!library) return CString();
    CString name;
    std::vector<CXTag*> folders;
    library->FindChildTags("folder", folders);
    for (const CXTag* folder : folders) {
        std::vector<CXTag*> images;
        folder->FindChildTags("image", images);
        for (const CXTag* entry : images)
            if (entry->GetAttribute("src").CompareNoCase(image.m_libraryFile) == 0)
                name = CString::Formatted("%s (%s)", entry->GetAttribute("name").c_str(), folder->GetAttribute("name").c_str());
    }
    return name;
}

}  // namespace

CString GetImageDisplayName(const CCDBImage& image, const CCDBProject* project) {
    switch (image.m_kind) {
    case CCDBImage::kNone: return LoadStringById(3100);
    case CCDBImage::kResource: return ResourceName(image, project);
    case CCDBImage::kGraphic: return GraphicName(image, project);
    case CCDBImage::kLibrary: return LibraryName(image);
    case CCDBImage::kDocPrimaryIcon: return LoadStringById(3101);
    case CCDBImage::kDocSecondaryIcon: return LoadStringById(3102);
    // Kinds outside the listed ones give an empty text.
    default: return CString();
    }
}
