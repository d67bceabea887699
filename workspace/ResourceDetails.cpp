/*
 * Builds the resource manager's information line from a resource's stored file size and file name
 * and, for images, its pixel size, with the formats taken from the string table.
 */
#include "workspace/ResourceDetails.h"

#include "app/StringTable.h"
#include "projectdb/CCDBResBase.h"

namespace {

// Image lines longer than this are cut to it.
constexpr int kMaxImageLine = 52;

// Decimal digits in groups of three from the right, one space between groups.
CString GroupDigits(int value) {
    const CString digits = CString::Formatted("%d", value);
    CString grouped;
    const int length = digits.GetLength();
    for (int i = 0; i < length; ++i) {
        // A space goes before each digit whose count of remaining digits is a multiple of three:
        // "1205" becomes "1 205".
        if (i > 0 && (length - i) % 3 == 0) grouped += " ";
        grouped += digits.Mid(i, 1);
    }
    return grouped;
}

}  // namespace

CString FormatResourceFileSize(int fileSize) {
    // From 1024 bytes up the size is whole kilobytes, truncated: 1 234 567 / 1024 = 1205, grouped
    // "1 205"; 1 to 1023 shows bytes; zero or less gives an empty string.
    if (fileSize >= 1024) return CString::Formatted(LoadStringById(12004).c_str(), GroupDigits(fileSize / 1024).c_str());
    if (fileSize >= 1) return CString::Formatted(LoadStringById(12003).c_str(), fileSize);
    return CString();
}

CString FormatResourceInfoLine(const CCDBResBase* resource) {
    if (!resource) return CString();
    const CString size = FormatResourceFileSize(resource->GetAuxInt());
    const CString file = resource->GetFilename().IsEmpty() ? CString() : "\"" + resource->GetFilename() + "\"";
    const auto* image = dynamic_cast<const CCDBResImage*>(resource);
    // Only a CCDBResImage whose type is also kImage gets the pixel line; size and file parts are
    // each prefixed with ", " only when present.
    if (image && resource->GetType() == CCDBResBase::kImage) {
        CString line = CString::Formatted(LoadStringById(12005).c_str(), image->m_width, image->m_height,
                                          size.IsEmpty() ? "" : (", " + size).c_str(), file.IsEmpty() ? "" : (", " + file).c_str());
        if (line.GetLength() > kMaxImageLine) line = line.Left(kMaxImageLine) + "...\"";
        return line;
    }
    // Other files join size and quoted name with ", " only when both exist; otherwise whichever
    // one is present, or nothing.
    if (!size.IsEmpty() && !file.IsEmpty()) return size + ", " + file;
    return size + file;
}
