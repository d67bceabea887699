/*
 * Hands out generated pictures for a project. GetGreImage fills in the text's fields, resolves the
 * style for the document and asks the index for a record that draws the same picture. A hit is
 * reused and drawn again only if its file is gone. A miss gets a new record under the next number,
 * pushed onto the project's list before drawing. If drawing or saving fails, the record is removed
 * again, and the index notices this at its next lookup because the list has become shorter.
 */
#include "imaging/GreImageCache.h"

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>

#include "imaging/GreRenderer.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBHelperMenu.h"
#include "projectdb/CCDBProject.h"

namespace {

CString PictureFileName(const CCDBGREStyle& record) { return "gre" + record.m_name + ".png"; }

CString PicturePath(const CCDBProject& project, const CCDBGREStyle& record) {
    return pathutil::JoinPath(project.GetGreFolder(), PictureFileName(record));
}

// Pages address the picture relative to the site folder.
CString PictureAddress(const CCDBGREStyle& record) { return "gre/" + PictureFileName(record); }

// Only regular files count. A size beyond INT_MAX is reported as INT_MAX.
bool GetFileSize(const CString& path, int& size) {
    struct stat info {};
    if (stat(pathutil::ToFs(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = info.st_size > INT_MAX ? INT_MAX : static_cast<int>(info.st_size);
    return true;
}

// The extension is compared without regard to case, so ".PNG" matches as well.
bool HasPngExtension(const std::filesystem::path& name) {
    const CString extension = pathutil::FromFs(name.extension().string());
    return extension.CompareNoCase(".png") == 0;
}

}  // namespace

bool CIGreImageCache::GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style, const CString& text,
                                  CString& address, CString& expandedText, int& width, int& height, int& fileSize) {
    if (!project || !style) return false;
    const CString expanded = project->ReplaceFields(text, document);
    CCDBGREStyle resolved = *style;
    resolved.Resolve(*style, expanded, project, document);
    // Cleared so that a new record copied from this style has no file size until RenderRecord
    // measures one.
    resolved.m_fileSize = 0;

    CCDBGREStyle* record = m_index.Find(*project, resolved);
    if (record) {
        // A file deleted behind the cache's back is drawn again under the same number.
        if (!pathutil::FileExists(PicturePath(*project, *record)) &&
            !RenderRecord(*project, document, *style, expanded, *record)) {
            RemoveRecord(*project, record);
            return false;
        }
    } else {
        // Numbers are never given out twice: at the end of the range no more pictures are made.
        if (project->m_lastGreNumber == INT_MAX) return false;
        auto added = std::make_unique<CCDBGREStyle>(resolved);
        // The counter is raised before drawing, so a failed draw still uses up the number. For
        // example, a last number of 41 gives the name "41" and the file gre41.png.
        added->m_name = CString::Formatted("%d", ++project->m_lastGreNumber);
        record = added.get();
        // The record joins the list before drawing because RemoveRecord must find it there on
        // failure. The index only sees it when the next Find calls Follow.
        project->m_greCache.push_back(std::move(added));
        if (!RenderRecord(*project, document, *style, expanded, *record)) {
            RemoveRecord(*project, record);
            return false;
        }
    }
    address = PictureAddress(*record);
    expandedText = expanded;
    width = record->m_width;
    height = record->m_height;
    fileSize = record->m_fileSize;
    return true;
}

bool CIGreImageCache::RenderRecord(CCDBProject& project, CCDBBase* document, const CCDBGREStyle& style, const CString& text,
                                   CCDBGREStyle& record) {
    CIImageRGBA image;
    CSize size;
    if (!RenderGreImageText(&project, document, &image, &style, text, &size)) return false;
    std::error_code error;
    // Errors here are ignored; a folder that could not be made shows up as a failed save.
    std::filesystem::create_directories(pathutil::ToFs(project.GetGreFolder()), error);
    const CString path = PicturePath(project, record);
    int fileSize = 0;
    // The file size is read back from disk after saving, so the record holds the size of what was
    // written.
    if (!SaveImageFile(path, image) || !GetFileSize(path, fileSize)) return false;
    record.m_width = size.cx;
    record.m_height = size.cy;
    record.m_fileSize = fileSize;
    return true;
}

void CIGreImageCache::RemoveRecord(CCDBProject& project, const CCDBGREStyle* record) {
    auto& list = project.m_greCache;
    // Records are matched by pointer, so only this exact record is erased, even if another record
    // has equal content.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == record) {
            list.erase(it);
            return;
        }
}

void RegisterGreImageCache() {
    // One cache lives for the whole program and is built on the first call. Later calls register
    // the same object again.
    static CIGreImageCache cache;
    SetDefaultGreImageSource(&cache);
}

bool ResolveGreImage(CCDBProject* project, CCDBBase* document, const CCDBHelperMenuItem* entry, CCDBGREStyle* style,
                     CCDBHelperResource& resource) {
    if (!entry) return false;
    CString address, text;
    int width = 0, height = 0, fileSize = 0;
    // This calls the free GetGreImage, so an installed source answers instead of this cache when
    // one is set.
    if (!GetGreImage(project, document, style, entry->m_name, address, text, width, height, fileSize)) return false;
    resource.m_filename = address;
    resource.m_alt = text;
    resource.m_width = width;
    resource.m_height = height;
    resource.m_fileSize = fileSize;
    return true;
}

bool PurgeGreImages(CCDBProject* project) {
    if (!project) return false;
    std::error_code error;
    // The loop stops at the first error in opening or advancing the iterator, so a missing folder
    // yields no files.
    for (std::filesystem::directory_iterator it(pathutil::ToFs(project->GetGreFolder()), error), end; !error && it != end;
         it.increment(error)) {
        // Links are removed, not followed; folders stay.
        const std::filesystem::file_status status = it->symlink_status(error);
        if (error || std::filesystem::is_directory(status) || !HasPngExtension(it->path().filename())) {
            // The failed status read is cleared so the next increment starts without an error.
            error.clear();
            continue;
        }
        std::error_code ignored;  // a file that cannot be deleted is skipped
        std::filesystem::remove(it->path(), ignored);
    }
    // The records are forgotten even if some files stayed, and true is returned either way.
    project->ClearGreImages();
    return true;
}
