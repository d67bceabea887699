/*
 * Imports files into a resource folder and keeps import options in the user's settings.
 * ImportFiles walks the paths with the options' resize mode and calls ImportFile per path, which
 * splits the name, then either ImportPicture (decode, optional scaling, optional thumbnail) or
 * ImportOtherFile (plain copy). Both append the record before writing, because the destination
 * path is asked of the project with the record, and delete it again when the copy or decode fails.
 * Option structs read each setting over their defaults and write them back as numbers.
 */
#include "workspace/ResourceImport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/Paths.h"
#include "app/Settings.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/NameUtilities.h"
#include "projectdb/SafeFileCopy.h"
#include "render/REValidator.h"

const char* const kImportLastPathSetting = "ImportLastPath";

namespace {

// A name of letters, digits and "_" must remain for the file; a file named only of other
// characters is stored under this base instead of being lost.
constexpr const char* kFallbackBase = "file";

bool ReadFlag(const char* name, bool fallback) {
    // The value starts at the fallback; any nonzero stored number reads as true.
    uint32_t value = fallback ? 1 : 0;
    GetSettingDword(name, value, HKEY_CURRENT_USER);
    return value != 0;
}

int ReadNumber(const char* name, int fallback) {
    // A negative fallback survives the round trip through uint32_t.
    uint32_t value = static_cast<uint32_t>(fallback);
    GetSettingDword(name, value, HKEY_CURRENT_USER);
    return static_cast<int>(value);
}

void WriteNumber(const char* name, int value) { SetSettingDword(name, static_cast<uint32_t>(value), HKEY_CURRENT_USER); }

bool FileSize(const CString& path, int32_t& size) {
    struct stat info {};
    // False for a missing path or one that is not a regular file; sizes above INT32_MAX are
    // clamped.
    if (::stat(pathutil::ToFs(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<int32_t>(std::min<long long>(info.st_size, INT32_MAX));
    return true;
}

// The folder of a resource file, made when missing so that a folder whose directory was removed
// behind the program's back can take files again.
bool EnsureFolderOf(const CString& path) {
    const int slash = path.ReverseFind('/');
    // Fails for a path without "/" or with only a leading one, so nothing is ever made at the
    // root.
    return slash > 0 && pathutil::MakeFolderNoLink(path.Left(slash));
}

// Base and extension of the file name, in lower case, "\" read as a separator.
void SplitImportName(const CString& source, CString& base, CString& extension) {
    // "C:\Pics\Photo.JPG" gives base "photo" and ".jpg"; "a.tar.gz" gives "a.tar" and ".gz";
    // "README" gives "readme" with no extension.
    CString name = GetImportFileName(source);
    name.MakeLower();
    const int dot = name.ReverseFind('.');
    base = dot < 0 ? name : name.Left(dot);
    extension = dot < 0 ? CString() : name.Mid(dot);
}

CString UniqueFileName(CCDBProject& project, CCDBResFolder* folder, const CString& base, const CString& extension) {
    // A base from which no safe file name can be made, such as "###", is stored under "file" plus
    // the extension.
    const bool usable = !MakeSafeFileName(base, CString()).IsEmpty();
    return MakeUniqueResourceFileName(project, folder, usable ? base : CString(kFallbackBase), extension);
}

bool ImportOtherFile(CCDBProject& project, const CString& source, CCDBResFolder* folder, const CString& base,
                     const CString& extension, CCDBResBase** imported) {
    // ".swf" becomes a Flash resource; every other non-picture extension a plain file. The
    // record's name is the lower-cased base.
    const int32_t type = extension == ".swf" ? CCDBResBase::kFlash : CCDBResBase::kFile;
    auto* record = new CCDBResBase(base, type, UniqueFileName(project, folder, base, extension), 0);
    folder->AddChild(record);
    const CString destination = project.GetResourceFilePath(folder, record);
    if (destination.IsEmpty() || !EnsureFolderOf(destination) || !CopyFileSafely(source, destination)) {
        // Removing the record on failure keeps a record from standing without its file.
        folder->DeleteChild(record);
        return false;
    }
    if (imported) *imported = record;
    int32_t size = 0;
    if (!FileSize(destination, size)) return false;
    record->SetAuxInt(size);
    return true;
}

// The web thumbnail from the stored picture: cut to exactly the asked size. The flag stays only
// when the file was written, so that no page links to a thumbnail that is not there.
void MakeImportThumbnail(CCDBProject& project, CCDBResFolder* folder, CCDBResImage& image, CIImageRGBA& picture,
                         int thumbWidth, int thumbHeight, bool grayscale) {
    // The flag is raised before the path is asked for and settled below by whether the file was
    // written.
    image.m_hasThumbnail = true;
    const CString path = project.GetResourceThumbFilePath(folder, &image);
    // The caller's picture is fitted and greyed in place; ImportPicture does not use it
    // afterwards.
    bool made = !path.IsEmpty() && EnsureFolderOf(path) && picture.FitInto(thumbWidth, thumbHeight);
    if (made && grayscale) picture.MakeGray();
    made = made && SaveImageFile(path, picture);
    image.m_hasThumbnail = made;
    // A failed thumbnail also zeroes the stored thumbnail size.
    image.m_thumbWidth = made ? thumbWidth : 0;
    image.m_thumbHeight = made ? thumbHeight : 0;
}

bool ImportPicture(CCDBProject& project, const CString& source, CCDBResFolder* folder, const CString& base,
                   CString extension, int resizeMode, int width, int height, bool makeThumbnail, int thumbWidth,
                   int thumbHeight, bool grayscale, CCDBResBase** imported) {
    // ".png" and ".gif" map to their kinds; ".jpg" and ".jpeg" both to kJpeg.
    int32_t kind = extension == ".png" ? CCDBResImage::kPng : extension == ".gif" ? CCDBResImage::kGif : CCDBResImage::kJpeg;
    // The PNG writer stands in for the GIF one the program does not have.
    if (kind == CCDBResImage::kGif && resizeMode != IMPORT_COPY) extension = ".png", kind = CCDBResImage::kPng;
    auto* image = new CCDBResImage(base, kind, UniqueFileName(project, folder, base, extension), 0);
    // The tool tip starts as the lower-cased base name.
    image->SetToolTip(base);
    folder->AddChild(image);
    const CString destination = project.GetResourceFilePath(folder, image);
    CSize size;
    CIImageRGBA picture;
    if (destination.IsEmpty() || !EnsureFolderOf(destination) ||
        !ImportImageFile(source, destination, resizeMode, width, height, &size, &picture)) {
        folder->DeleteChild(image);
        return false;
    }
    image->m_width = size.cx;
    image->m_height = size.cy;
    // The thumbnail is made only after the picture file was written, from the decoded picture
    // ImportImageFile returned.
    if (makeThumbnail) MakeImportThumbnail(project, folder, *image, picture, thumbWidth, thumbHeight, grayscale);
    if (imported) *imported = image;
    int32_t fileSize = 0;
    // The aux integer receives the stored file's size, which may differ from the source after
    // scaling.
    if (!FileSize(destination, fileSize)) return false;
    image->SetAuxInt(fileSize);
    return true;
}

}  // namespace

ImportOptions ImportOptions::Load() {
    ImportOptions options;
    // Each value starts from the struct default and is replaced by the stored one when present.
    options.constrainWidth = ReadFlag("ImportUseOriginalWidth", options.constrainWidth);
    options.width = ReadNumber("ImportConstrainWidth", options.width);
    options.constrainHeight = ReadFlag("ImportUseOriginalHeight", options.constrainHeight);
    options.height = ReadNumber("ImportConstrainHeigth", options.height);  // spelt as stored
    options.thumbnails = ReadFlag("ImportTnEnable", options.thumbnails);
    const ThumbnailOptions thumbnail = ThumbnailOptions::Load();
    options.thumbWidth = thumbnail.width;
    options.thumbHeight = thumbnail.height;
    options.thumbGrayscale = thumbnail.grayscale;
    return options;
}

void ImportOptions::Save() const {
    // Flags are written as 1 or 0, matching ReadFlag's nonzero test.
    WriteNumber("ImportUseOriginalWidth", constrainWidth ? 1 : 0);
    WriteNumber("ImportConstrainWidth", width);
    WriteNumber("ImportUseOriginalHeight", constrainHeight ? 1 : 0);
    WriteNumber("ImportConstrainHeigth", height);
    WriteNumber("ImportTnEnable", thumbnails ? 1 : 0);
    ThumbnailOptions{thumbWidth, thumbHeight, thumbGrayscale}.Save();
}

int ImportOptions::GetResizeMode() const {
    // Both flags give the both-sides fit; one alone fits that side; neither copies the picture
    // unchanged.
    if (constrainWidth && constrainHeight) return IMPORT_MAX_BOTH;
    if (constrainWidth) return IMPORT_MAX_WIDTH;
    if (constrainHeight) return IMPORT_MAX_HEIGHT;
    return IMPORT_COPY;
}

ThumbnailOptions ThumbnailOptions::Load() {
    ThumbnailOptions options;
    options.width = ReadNumber("ImportTnWidth", options.width);
    options.height = ReadNumber("ImportTnHeight", options.height);
    options.grayscale = ReadFlag("ImportTnGrayscale", options.grayscale);
    return options;
}

void ThumbnailOptions::Save() const {
    WriteNumber("ImportTnWidth", width);
    WriteNumber("ImportTnHeight", height);
    WriteNumber("ImportTnGrayscale", grayscale ? 1 : 0);
}

bool IsImageFilePath(const CString& path) {
    CString lower = path;
    lower.MakeLower();
    // A plain substring search: "a.gifted/notes.txt" also counts as an image path.
    return lower.Find(".png") >= 0 || lower.Find(".jpg") >= 0 || lower.Find(".jpeg") >= 0 || lower.Find(".gif") >= 0;
}

int CountImageFiles(const std::vector<CString>& paths) {
    return static_cast<int>(std::count_if(paths.begin(), paths.end(), [](const CString& path) { return IsImageFilePath(path); }));
}

CString GetImportFileName(const CString& path) {
    // With no separator slash is -1 and the whole path comes back; a path ending in a separator
    // gives an empty name.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

int FindTooLongImportPath(const CCDBResFolder& folder, const std::vector<CString>& paths) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (!IsResourcePathLengthValid(folder.GetFilename() + "\\" + GetImportFileName(paths[i]))) return static_cast<int>(i);
    return -1;
}

bool ImportFile(CCDBProject& project, const CString& source, CCDBResFolder* folder, int resizeMode, int width, int height,
                bool makeThumbnail, int thumbWidth, int thumbHeight, bool grayscale, CCDBResBase** imported) {
    // Cleared first so the caller sees null after every failure.
    if (imported) *imported = nullptr;
    // No folder, or a source path ending in a separator, imports nothing.
    if (!folder || GetImportFileName(source).IsEmpty()) return false;
    CString base, extension;
    SplitImportName(source, base, extension);
    // The extension was lower-cased, so ".JPG" also takes the picture path.
    if (extension == ".png" || extension == ".gif" || extension == ".jpg" || extension == ".jpeg")
        return ImportPicture(project, source, folder, base, extension, resizeMode, width, height, makeThumbnail,
                             thumbWidth, thumbHeight, grayscale, imported);
    return ImportOtherFile(project, source, folder, base, extension, imported);
}

ImportReport ImportFiles(CCDBProject& project, CCDBResFolder* folder, const std::vector<CString>& paths,
                         const ImportOptions& options, const ImportProgress& progress) {
    ImportReport report;
    const int mode = options.GetResizeMode();
    for (size_t i = 0; i < paths.size(); ++i) {
        // The callback runs before each file; false stops before that file, and the files not
        // begun are neither imported nor listed as failed.
        if (progress && !progress(static_cast<int>(i), paths[i])) {
            report.cancelled = true;
            break;
        }
        // No record pointer is asked for; only the count and the failed paths are reported.
        if (ImportFile(project, paths[i], folder, mode, options.width, options.height, options.thumbnails,
                       options.thumbWidth, options.thumbHeight, options.thumbGrayscale))
            ++report.imported;
        else
            report.failed.push_back(paths[i]);
    }
    return report;
}
