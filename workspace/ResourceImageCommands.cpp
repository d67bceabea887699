/*
 * Carries out the picture commands on image resources. ApplyImageCommand checks the command and
 * calls ApplyToImage per image, which loads the file, backs the resource up, transforms the
 * pixels, turns a GIF into a PNG name, writes the file, updates size fields, rewrites the web
 * thumbnail and drops the cached one; generated graphics are purged once afterwards.
 * CReimportImage brackets an import done elsewhere: its constructor backs up and renames the old
 * record, Finish swaps in the imported record or restores the name, and the destructor restores
 * the name when Finish never ran.
 */
#include "workspace/ResourceImageCommands.h"

#include <sys/stat.h>

#include <algorithm>

#include "imaging/GreImageCache.h"
#include "imaging/ImageFiles.h"
#include "platform/PathUtil.h"
#include "project/ResourceBackups.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBResBase.h"
#include "render/REValidator.h"
#include "workspace/ResourceImport.h"
#include "workspace/ResourceTiles.h"

namespace {

// A picture counts as GIF by its stored format or by ".gif" anywhere in its lower-cased file name.
bool IsGif(const CCDBResImage& image) {
    CString name = image.GetFilename();
    name.MakeLower();
    return image.GetFormat() == CCDBResImage::kGif || name.Find(".gif") >= 0;
}

// Commands that do not transform pixels, such as the thumbnail rebuild, leave the picture as
// loaded.
bool ChangePicture(CIImageRGBA& picture, int command) {
    switch (command) {
        case kCmdResRotateCw: return picture.Rotate90(true);
        case kCmdResRotateCcw: return picture.Rotate90(false);
        case kCmdResFlipHorizontal: return picture.FlipHorizontal();
        case kCmdResFlipVertical: return picture.FlipVertical();
        case kCmdResGrayscale: return picture.MakeGray();
        default: return true;
    }
}

// Zero when the file cannot be stat'ed; sizes above INT32_MAX are clamped to it.
int32_t FileSize(const CString& path) {
    struct stat info {};
    if (::stat(pathutil::ToFs(path).c_str(), &info) != 0) return 0;
    return static_cast<int32_t>(std::min<long long>(info.st_size, INT32_MAX));
}

// A changed GIF is written as a PNG under a name no other file of the folder has, so that it
// never replaces a picture of its own.
bool TurnGifIntoPng(CCDBProject& project, CCDBResFolder* folder, CCDBResImage& image) {
    // The base is the name before the first ".gif": "Logo.GIF" asks for "Logo" + ".png". When the
    // name has no ".gif" (only the format said GIF), at is -1 and the base is empty; when no
    // unique name comes back, "image" is tried.
    CString lower = image.GetFilename();
    lower.MakeLower();
    const int at = lower.Find(".gif");
    CString name = MakeUniqueResourceFileName(project, folder, image.GetFilename().Left(std::max(at, 0)), ".png");
    if (name.IsEmpty()) name = MakeUniqueResourceFileName(project, folder, "image", ".png");
    if (name.IsEmpty()) return false;
    // Only the record changes name and format; the GIF file itself is left on disk.
    image.SetFilename(name);
    image.SetFormat(CCDBResImage::kPng);
    return true;
}

// The web thumbnail from the picture as it is now; the flag stays only when the file exists.
void WriteThumbnail(CCDBProject& project, CCDBResFolder* folder, CCDBResImage& image, CIImageRGBA picture, bool grayscale) {
    const CString path = project.GetResourceThumbFilePath(folder, &image);
    const int slash = path.ReverseFind('/');
    // The picture parameter is a copy, so fitting and greying here never alter the caller's
    // full-size picture.
    bool made = !path.IsEmpty() && pathutil::MakeFolderNoLink(path.Left(slash)) &&
                picture.FitInto(image.m_thumbWidth, image.m_thumbHeight);
    if (made && grayscale) picture.MakeGray();
    made = made && SaveImageFile(path, picture);
    // Any failed step clears the flag; on success the flag is left as it was.
    if (!made) image.m_hasThumbnail = false;
}

// Returns false before any backup when the file path is empty or the file cannot be loaded or
// decodes empty; the backup precedes every change to record or file.
bool ApplyToImage(CCDBProject& project, CCDBResImage& image, int command, const ThumbnailOptions* rebuild) {
    CCDBResFolder* folder = project.FindResFolderOf(&image);
    CString path = project.GetResourceFilePath(folder, &image);
    CIImageRGBA picture;
    if (path.IsEmpty() || !LoadImageFile(path, picture) || picture.IsEmpty()) return false;
    BackupResourceFiles(project, image.GetId());
    ChangePicture(picture, command);
    // A rebuild takes the new thumbnail size and raises the flag so the thumbnail below is written
    // even for images that had none.
    if (command == kCmdResRebuildThumbnails && rebuild) {
        image.m_thumbWidth = rebuild->width;
        image.m_thumbHeight = rebuild->height;
        image.m_hasThumbnail = true;
    }
    if (IsChangingImageCommand(command)) {
        // Name and format are kept so a failed write restores the record exactly, including after
        // a GIF rename.
        const CString previousName = image.GetFilename();
        const int32_t previousFormat = image.GetFormat();
        if (IsGif(image)) {
            if (!TurnGifIntoPng(project, folder, image)) return false;
            // Re-read because TurnGifIntoPng changed the file name the path is built from.
            path = project.GetResourceFilePath(folder, &image);
        }
        if (path.IsEmpty() || !SaveImageFile(path, picture)) {
            image.SetFilename(previousName);
            image.SetFormat(previousFormat);
            return false;
        }
        image.m_width = picture.GetWidth();
        image.m_height = picture.GetHeight();
        // The aux integer holds the stored file size shown in the resource details.
        image.SetAuxInt(FileSize(path));
    }
    if (image.m_hasThumbnail)
        WriteThumbnail(project, folder, image, picture, command == kCmdResRebuildThumbnails && rebuild && rebuild->grayscale);
    // Only pixel-changing commands invalidate the cached thumbnail; a rebuild leaves the picture
    // as it was.
    if (IsChangingImageCommand(command)) DeleteCachedThumbnail(project, image);
    return true;
}

}  // namespace

std::vector<CCDBResImage*> CollectSelectedImages(const std::vector<CCDBResBase*>& selected) {
    std::vector<CCDBResImage*> images;
    for (CCDBResBase* resource : selected)
        if (auto* image = dynamic_cast<CCDBResImage*>(resource); image && resource->GetType() == CCDBResBase::kImage)
            images.push_back(image);
    return images;
}

bool HasGifImage(const std::vector<CCDBResImage*>& images) {
    return std::any_of(images.begin(), images.end(), [](const CCDBResImage* image) { return IsGif(*image); });
}

bool IsChangingImageCommand(int command) {
    return command == kCmdResRotateCw || command == kCmdResRotateCcw || command == kCmdResFlipHorizontal ||
           command == kCmdResFlipVertical || command == kCmdResGrayscale;
}

bool IsImageCommandAvailable(int command, const std::vector<CCDBResImage*>& images) {
    // Reimport needs exactly one image; every other command at least one.
    return command == kCmdResReimport ? images.size() == 1 : !images.empty();
}

int ApplyImageCommand(CCDBProject& project, const std::vector<CCDBResImage*>& images, int command,
                      const ThumbnailOptions* rebuild) {
    // A rebuild without options or with a width or height below 1 does nothing and reports 0.
    if (command == kCmdResRebuildThumbnails && (!rebuild || rebuild->width < 1 || rebuild->height < 1)) return 0;
    // Reimport and thumbnail removal are not handled here and report 0.
    if (!IsChangingImageCommand(command) && command != kCmdResRebuildThumbnails) return 0;
    int done = 0;
    for (CCDBResImage* image : images)
        if (image && ApplyToImage(project, *image, command, rebuild)) ++done;
    // Generated graphics may show resource pictures.
    if (done > 0 && IsChangingImageCommand(command)) PurgeGreImages(&project);
    return done;
}

// Each pointer must be non-null; the backup comes before the flag is cleared.
void RemoveImageThumbnails(CCDBProject& project, const std::vector<CCDBResImage*>& images) {
    for (CCDBResImage* image : images) {
        BackupResourceFiles(project, image->GetId());
        image->m_hasThumbnail = false;
    }
}

// The child count before the import marks the index where Finish expects the imported record.
CReimportImage::CReimportImage(CCDBProject& project, CCDBResFolder& folder, CCDBResImage& image)
    : m_project(project), m_folder(folder), m_image(&image), m_fileName(image.GetFilename()), m_countBefore(folder.GetCount()) {
    BackupResourceFiles(project, image.GetId());
    // The prefix moves the old record off its file name while the import picks a name for the new
    // file.
    image.SetFilename("_resimage_" + m_fileName);
}

CReimportImage::~CReimportImage() {
    // Runs when the object dies without Finish, e.g. when the import is abandoned, so the record
    // gets its name back.
    if (!m_finished) m_image->SetFilename(m_fileName);
}

CCDBResBase* CReimportImage::Finish() {
    m_finished = true;
    // Nothing appended, or a first appended record that is not an image: the old record keeps its
    // place and name.
    if (m_folder.GetCount() <= m_countBefore || m_folder.GetChild(m_countBefore)->GetType() != CCDBResBase::kImage) {
        m_image->SetFilename(m_fileName);
        return m_image;
    }
    auto* replacement = static_cast<CCDBResImage*>(m_folder.GetChild(m_countBefore));
    // Taken out of its appended slot so it can occupy the old record's; until ReplaceChild
    // succeeds this function frees it itself.
    m_folder.RemoveChild(replacement);
    if (!m_folder.ReplaceChild(m_image, replacement)) {
        m_image->SetFilename(m_fileName);
        delete replacement;
        return m_image;
    }
    // Pages refer to the picture by its id: keeping it, and the texts the user gave, spares them a change.
    replacement->SetId(m_image->GetId());
    replacement->SetName(m_image->GetName());
    replacement->SetDescription(m_image->GetDescription());
    replacement->SetToolTip(m_image->GetToolTip());
    // The old record is freed and m_image follows the replacement; m_finished keeps the destructor
    // from touching it.
    delete m_image;
    m_image = replacement;
    DeleteCachedThumbnail(m_project, *replacement);
    // The picture changed, so its cached thumbnail and the generated graphics that may show it are
    // dropped.
    PurgeGreImages(&m_project);
    return replacement;
}
