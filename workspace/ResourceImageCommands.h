#pragma once
// The picture commands of the resource list's context menu: rotate, mirror, grey, rebuild or
// remove web thumbnails, and reimport a picture in place of another. Every command backs the
// files up first (ResourceBackups), so that closing the project without saving brings back the
// pictures as the project file describes them. Questions to the user are the caller's.
#include <vector>

#include "platform/CString.h"

class CCDBProject;
class CCDBResBase;
class CCDBResFolder;
class CCDBResImage;
struct ThumbnailOptions;

enum ResourceImageCommand {
    kCmdResRotateCw = 33244,
    kCmdResRotateCcw = 33233,
    kCmdResFlipHorizontal = 33242,
    kCmdResFlipVertical = 33241,
    kCmdResGrayscale = 33246,
    kCmdResReimport = 33245,
    kCmdResRebuildThumbnails = 33236,
    kCmdResRemoveThumbnails = 33240,
};

// Only the images among the selected resources take part, in list order.
std::vector<CCDBResImage*> CollectSelectedImages(const std::vector<CCDBResBase*>& selected);
bool HasGifImage(const std::vector<CCDBResImage*>& images);
// Rotating, mirroring and greying write the picture itself.
bool IsChangingImageCommand(int command);
// Reimport wants exactly one image; every other command at least one.
bool IsImageCommandAvailable(int command, const std::vector<CCDBResImage*>& images);

// Applies a rotate, mirror, grey or thumbnail rebuild (with `rebuild`) to each image in order,
// writes the pictures and their web thumbnails, drops the changed pictures' cached tiles and,
// after a changing command, the project's generated graphics. A GIF that is changed becomes a
// PNG under a name of its own; the GIF file stays. Returns how many images were done; images
// whose file cannot be read are skipped.
int ApplyImageCommand(CCDBProject& project, const std::vector<CCDBResImage*>& images, int command,
                      const ThumbnailOptions* rebuild = nullptr);

// Clears the thumbnail flag of each image; the thumbnail files stay on disk (backed up).
void RemoveImageThumbnails(CCDBProject& project, const std::vector<CCDBResImage*>& images);

// Reimport in two halves around the import itself. Begin backs up the image's files and parks
// its file name, so that the new file does not count the old record; Finish puts the resource
// imported at `countBefore` in the image's place with its id, name, description and tool tip, or
// gives the image its name back when no picture was imported. Finish returns the record that
// stands in the folder afterwards.
class CReimportImage {
public:
    CReimportImage(CCDBProject& project, CCDBResFolder& folder, CCDBResImage& image);
    ~CReimportImage();
    CReimportImage(const CReimportImage&) = delete;
    CReimportImage& operator=(const CReimportImage&) = delete;

    int GetCountBefore() const { return m_countBefore; }
    CCDBResBase* Finish();

private:
    CCDBProject& m_project;
    CCDBResFolder& m_folder;
    CCDBResImage* m_image;
    CString m_fileName;
    int m_countBefore;
    bool m_finished = false;
};
