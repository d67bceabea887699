#pragma once
// Bringing files into a resource folder: each file is copied (pictures optionally scaled down and
// given a web thumbnail) into the folder's directory under a unique, file-system-safe name, and a
// resource record is appended to the folder. A file either arrives with its record or leaves
// nothing behind: no record without its file, no file without its record.
#include <functional>
#include <vector>

#include "platform/CString.h"

class CCDBProject;
class CCDBResFolder;
class CCDBResBase;

// How pictures are brought in. Kept in the user's settings; the two mode values are stored as 0
// or 1 under names that read the other way round ("ImportUseOriginalWidth" 1 = constrained).
struct ImportOptions {
    bool constrainWidth = false;
    int width = 400;
    bool constrainHeight = false;
    int height = 300;
    bool thumbnails = true;
    int thumbWidth = 60;
    int thumbHeight = 40;
    bool thumbGrayscale = false;

    // The defaults, each replaced by the stored value when there is one.
    static ImportOptions Load();
    void Save() const;
    // 0 copy unchanged, 4 fit the width, 5 fit the height, 6 fit both (ImportFitMode).
    int GetResizeMode() const;
};

// The thumbnail part of the options alone, as the thumbnail rebuild asks for it.
struct ThumbnailOptions {
    int width = 60;
    int height = 40;
    bool grayscale = false;

    static ThumbnailOptions Load();
    void Save() const;
};

// Setting names, shared by the two dialogs that edit them.
extern const char* const kImportLastPathSetting;

// ".png", ".jpg", ".jpeg" or ".gif" anywhere in the lower-case path: the files for which the
// import options are asked.
bool IsImageFilePath(const CString& path);
int CountImageFiles(const std::vector<CString>& paths);
// The text after the last separator ("\" and "/" both count).
CString GetImportFileName(const CString& path);
// The first chosen file whose path in the folder (directory, separator, file name) would reach
// the length limit, or -1 when all fit. One such file stops the whole import.
int FindTooLongImportPath(const CCDBResFolder& folder, const std::vector<CString>& paths);

// Imports one file into the folder and appends its record. False, with nothing left behind,
// when the file cannot be read, decoded or written. A thumbnail that cannot be made leaves the
// picture without the thumbnail flag. `imported` (optional) receives the new record.
bool ImportFile(CCDBProject& project, const CString& source, CCDBResFolder* folder, int resizeMode, int width, int height,
                bool makeThumbnail, int thumbWidth, int thumbHeight, bool grayscale, CCDBResBase** imported = nullptr);

// What an import of several files came to.
struct ImportReport {
    int imported = 0;
    bool cancelled = false;
    std::vector<CString> failed;  // the paths of the files that could not be imported
};

// Called before each file with its index and path; false cancels the files not yet begun.
using ImportProgress = std::function<bool(int index, const CString& path)>;

// Imports the files in order with the options; a cancel takes effect between two files, so the
// file in work is finished first.
ImportReport ImportFiles(CCDBProject& project, CCDBResFolder* folder, const std::vector<CString>& paths,
                         const ImportOptions& options, const ImportProgress& progress = {});
