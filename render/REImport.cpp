// Pasted files: pictures and Flash movies that pasted markup refers to are copied or downloaded
// into the project's default resource folder under a free name; unique file names.
#include <curl/curl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "render/REHelpers.h"
#include "render/REValidator.h"
#include "imaging/ImageFiles.h"

using namespace re;

namespace {

// Limits for one download: the connection must be made within 10 seconds, the whole transfer must
// finish within 60, and the body must stay within 50 × 1024 × 1024 bytes, past which Collect stops
// it.
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kRequestTimeoutSeconds = 60;
constexpr size_t kMaxDownloadBytes = 50u * 1024 * 1024;

// Picture sizes come from the image decoder unless a caller (a test) puts another reader in.
ImageSizeReader& SizeReader()
{
    // Static, so a reader set by SetPastedImageSizeReader stays in effect for every later import
    // in the process.
    static ImageSizeReader reader = GetImageFileSize;
    return reader;
}

// The body gathered so far, and whether it outgrew the cap. Collect fills it during the transfer,
// and FetchUrl reads it afterwards.
struct Download {
    std::string bytes;
    bool tooLarge = false;
};

// libcurl's write callback: each call brings `size * count` bytes of the body at `data`.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    Download* download = static_cast<Download*>(user);
    size_t n = size * count;
    // Returning fewer bytes than were passed makes libcurl abort the transfer with a write error,
    // so a body over the cap is never held whole. tooLarge records why the transfer stopped.
    if (download->bytes.size() + n > kMaxDownloadBytes) {
        download->tooLarge = true;
        return 0;
    }
    download->bytes.append(data, n);
    return n;
}

// The whole body of a web or FTP address; false for no reply, an HTTP error status, a time-out
// or a body over the cap.
bool FetchUrl(const CString& url, std::string& bytes)
{
    // libcurl's global setup runs once per process, however many threads import at the same time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    Download download;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only web and FTP addresses are fetched, also after a redirect, so neither the address nor a
    // server's redirect can make libcurl read a local file or use another protocol. A gopher
    // address fails here.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kRequestTimeoutSeconds);
    // The time-outs then work without signals, which matters when the import runs on a thread
    // other than the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);  // a 404 page is not the picture
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    CURLcode result = curl_easy_perform(curl);
    // The handle is freed before the result is judged, so no return path leaves it open.
    curl_easy_cleanup(curl);
    if (result != CURLE_OK || download.tooLarge)
        return false;
    // Swapped rather than copied, to hand over a body of up to 50 MiB.
    bytes.swap(download.bytes);
    return true;
}

// Writes `bytes` over any existing file at `path`. A failed write or close leaves no partial file
// behind.
bool WriteWholeFile(const CString& path, const std::string& bytes)
{
    std::ofstream out(pathutil::ToFs(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream state after close covers both the writes and the final flush.
    if (out)
        return true;
    std::error_code ignored;
    std::filesystem::remove(pathutil::ToFs(path), ignored);
    return false;
}

// Copies over an existing target. It returns false for a missing source or a failed copy, and a
// failed copy removes whatever was written.
bool CopyLocalFile(const CString& from, const CString& to)
{
    if (!pathutil::FileExists(from))
        return false;
    std::error_code error;
    std::filesystem::copy_file(pathutil::ToFs(from), pathutil::ToFs(to),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        return true;
    std::filesystem::remove(pathutil::ToFs(to), error);
    return false;
}

// The scheme and host part of an absolute address ("http://host"), empty when there is none.
CString Authority(const CString& address)
{
    int scheme = address.Find("://");
    if (scheme < 0)
        return CString();
    int path = address.Find('/', scheme + 3);
    return path < 0 ? address : address.Left(path);
}

// Drops "." and ".." segments of the path after the authority.
CString RemoveDotSegments(const CString& address)
{
    CString authority = Authority(address);
    CString rest = address.Mid(authority.GetLength());
    CString tail;
    // The query and fragment are set aside, so a '/' or '.' inside them is not taken for a path
    // segment.
    int cut = rest.FindOneOf("?#");
    if (cut >= 0) {
        tail = rest.Mid(cut);
        rest = rest.Left(cut);
    }
    std::vector<CString> segments;
    int start = 0;
    // For example, "/a/b/../c" splits into "", "a" and "b"; then ".." drops "b" and "c" is added,
    // giving "/a/c". The first segment is never dropped, so ".." cannot climb above the start of
    // the path. A final "." or ".." leaves an empty last segment and so a trailing '/'.
    while (start <= rest.GetLength()) {
        int slash = rest.Find('/', start);
        CString segment = slash < 0 ? rest.Mid(start) : rest.Mid(start, slash - start);
        bool last = slash < 0;
        if (segment == "..") {
            if (segments.size() > 1)
                segments.pop_back();
            if (last)
                segments.push_back(CString());
        } else if (segment == ".") {
            if (last)
                segments.push_back(CString());
        } else {
            segments.push_back(segment);
        }
        if (last)
            break;
        start = slash + 1;
    }
    CString path;
    for (size_t i = 0; i < segments.size(); ++i)
        path += (i ? "/" : "") + segments[i];
    return authority + path + tail;
}

// A relative address against the folder address of the pasted page: root-relative and
// protocol-relative addresses keep only the base's host or scheme.
CString ResolveAgainstBase(const CString& base, const CString& address)
{
    if (address.Left(2) == "//") {
        int colon = base.Find(':');
        return colon < 0 ? base + address : base.Left(colon + 1) + address;
    }
    if (address.Left(1) == "/") {
        CString authority = Authority(base);
        return authority.IsEmpty() ? base + address : authority + address;
    }
    return RemoveDotSegments(base + address);
}

// Only .jpg, .png and .gif count as pictures, and only .swf counts as a Flash movie. `lowerExt`
// must already be in lower case, and `type` is set only when the result is true.
bool IsResourceType(const CString& lowerExt, int32_t& type)
{
    if (lowerExt == ".jpg" || lowerExt == ".png" || lowerExt == ".gif") {
        type = CCDBResBase::kImage;
        return true;
    }
    if (lowerExt == ".swf") {
        type = CCDBResBase::kFlash;
        return true;
    }
    return false;
}

// The directory of a resource folder with a separator at the end; empty for an unsafe name.
CString FolderDirectory(const CCDBProject& project, const CCDBResFolder* folder)
{
    // The folder's file name becomes part of a path, so a name that IsSafePathSegment rejects
    // yields no directory.
    if (!pathutil::IsSafePathSegment(folder->GetFilename()))
        return CString();
    return project.GetSiteResFolder() + folder->GetFilename() + "/";
}

// Entries that name `from` name `to` afterwards (null for a record that is gone).
void Retarget(ImportCache& cache, const CCDBResBase* from, CCDBResBase* to)
{
    // Every entry is checked, so no entry is left naming a record that is about to be deleted or
    // replaced.
    for (auto& [address, record] : cache)
        if (record == from)
            record = to;
}

}  // namespace

void SetPastedImageSizeReader(ImageSizeReader reader)
{
    // An empty reader puts the image decoder back.
    SizeReader() = reader ? std::move(reader) : ImageSizeReader(GetImageFileSize);
}

CCDBResBase* CREValidator::ImportPastedResource(CCDBProject& project, ImportCache& cache, const CString& address,
                                                const CString& base)
{
    // An address already seen in this run returns what its first import gave, a cached null
    // included, so an address that failed is not tried again.
    auto cached = cache.find(address);
    if (cached != cache.end())
        return cached->second;
    // Without a default resource folder, nothing is imported and nothing is cached.
    CCDBResFolder* folder = project.GetDefaultResFolder();
    if (!folder)
        return nullptr;

    CString plain = address;
    plain.Replace('\\', '/');
    int cut = plain.ReverseFind('?');
    if (cut >= 0)
        plain = plain.Left(cut);
    cut = plain.ReverseFind('#');
    if (cut >= 0)
        plain = plain.Left(cut);
    int slash = plain.ReverseFind('/');
    if (slash < 0)
        return nullptr;
    CString last = plain.Mid(slash + 1);
    int dot = last.ReverseFind('.');
    CString name = dot >= 0 ? last.Left(dot) : last;
    CString ext = dot >= 0 ? last.Mid(dot) : CString();
    int32_t type = 0;
    // A file without a base name (".png") or with any other extension is refused.
    if (name.IsEmpty() || !IsResourceType(Lowered(ext), type))
        return nullptr;

    CString source = address;
    CString lowered = Lowered(address);
    // A scheme named anywhere in the address makes it absolute. Other addresses are resolved
    // against the pasted page's folder, and without a base they are cached as failed.
    bool absolute = false;
    for (const char* scheme : {"http:", "https:", "ftp:", "file:", "gopher:"})
        absolute = absolute || lowered.Find(scheme) >= 0;
    if (!absolute) {
        if (base.IsEmpty()) {
            cache[address] = nullptr;
            return nullptr;
        }
        source = ResolveAgainstBase(base, address);
    }

    CString dir = FolderDirectory(project, folder);
    if (dir.IsEmpty())
        return nullptr;
    // The base name is cut to 55 characters minus the extension's length. It is then passed
    // through MakeSafeFileName and numbered until it is free in the folder and on disk.
    CString fileName = MakeUniqueResourceFileName(project, folder, name.Left(55 - ext.GetLength()), ext);
    if (fileName.IsEmpty())
        return nullptr;
    CString target = dir + fileName;
    std::error_code ignored;

    if (source.Left(7) == "file://") {
        // A web page must not pull the user's own files into the project: only markup pasted
        // from a page on the disk may refer to local files.
        if (!StartsWithNoCase(base, "file:"))
            return nullptr;
        source.Replace("file:///", "/");
        source.Replace("file://", "");
        if (!pathutil::FileExists(source))
            return nullptr;
        // The folder is created only once there is a file to put in it.
        std::filesystem::create_directories(pathutil::ToFs(dir), ignored);
        if (!CopyLocalFile(source, target))
            return nullptr;
    } else {
        // Every other address, gopher included, goes through FetchUrl, which fetches only web and
        // FTP addresses.
        std::string bytes;
        if (!FetchUrl(source, bytes))
            return nullptr;
        std::filesystem::create_directories(pathutil::ToFs(dir), ignored);
        if (!WriteWholeFile(target, bytes))
            return nullptr;  // no record for a file that is not there
    }

    CCDBResBase* record = new CCDBResBase(name, type, fileName, 0);
    // When stat can read the written file, its size in bytes is stored with SetAuxInt.
    struct stat status{};
    if (stat(pathutil::ToFs(target).c_str(), &status) == 0)
        record->SetAuxInt(static_cast<int32_t>(status.st_size));
    // The record is added to the folder and cached under the resolved source address.
    folder->AddChild(record);
    cache[source] = record;
    return record;
}

CCDBResImage* CREValidator::ImportPastedImage(CCDBProject& project, ImportCache& cache, const CString& address,
                                              const CString& base)
{
    // The default folder is checked here as well, since the record is swapped inside it below. The
    // address is unescaped before it is imported and cached.
    CCDBResFolder* folder = project.GetDefaultResFolder();
    if (!folder)
        return nullptr;
    CString unescaped = UrlUnescape(address);
    CCDBResBase* plain = ImportPastedResource(project, cache, unescaped, base);
    if (!plain)
        return nullptr;
    // A second reference within the run finds the image record that the first one made.
    if (CCDBResImage* known = dynamic_cast<CCDBResImage*>(plain))
        return known;

    // The plain record is replaced by an image record that copies its base fields. The cache is
    // pointed at the new record before the old one is deleted, so no entry is left naming the
    // deleted record.
    CCDBResImage* image = new CCDBResImage();
    static_cast<CCDBResBase&>(*image) = *plain;
    folder->RemoveChild(plain);
    Retarget(cache, plain, image);
    delete plain;
    folder->AddChild(image);

    CString file = image->GetFilename();
    // The format comes from the last four characters in any letter case: ".PNG" gives kPng, and an
    // extension such as ".swf" gives 0.
    CString tail = Lowered(file.Right(4));
    image->SetFormat(tail == ".png" ? CCDBResImage::kPng : tail == ".gif" ? CCDBResImage::kGif
                                                         : tail == ".jpg" ? CCDBResImage::kJpeg
                                                                          : 0);
    int width = 0;
    int height = 0;
    CString path = FolderDirectory(project, folder) + file;
    // A picture keeps the size the reader found. A reader that is empty or fails means the file is
    // not a picture.
    if (SizeReader() && SizeReader()(path, width, height)) {
        image->m_width = width;
        image->m_height = height;
        return image;
    }
    // Not a picture after all: neither the record nor the file stays.
    Retarget(cache, image, nullptr);
    // The cache forgot the record before this deletion. The unescaped address is then marked as
    // failed, so a repeat of it is not downloaded again.
    folder->DeleteChild(image);
    cache[unescaped] = nullptr;
    std::error_code ignored;
    std::filesystem::remove(pathutil::ToFs(path), ignored);
    return nullptr;
}

// Tries the base after MakeSafeFileName, then the base with 1, 2 and so on before the extension
// ("pic.png", "pic1.png", "pic2.png"). It stops at the first name that no file in the folder has
// in any letter case and, when the folder directory is known, that no file on disk has. It returns
// empty when MakeSafeFileName leaves nothing.
CString MakeUniqueResourceFileName(CCDBProject& project, CCDBResFolder* folder, const CString& base,
                                   const CString& ext)
{
    CString safe = MakeSafeFileName(base, CString());
    if (safe.IsEmpty())
        return CString();
    CString dir = FolderDirectory(project, folder);
    for (int n = 0;; ++n) {
        CString candidate = n == 0 ? safe + ext : CString::Formatted("%s%d%s", safe.c_str(), n, ext.c_str());
        bool used = false;
        for (int i = 0; i < folder->GetCount() && !used; ++i)
            used = folder->GetChild(i)->GetFilename().CompareNoCase(candidate) == 0;
        if (!used && !dir.IsEmpty())
            used = std::filesystem::exists(pathutil::ToFs(dir + candidate));
        if (!used)
            return candidate;
    }
}

// Uses the same numbering with `suffix` ("page.html", "page1.html"), asking the project root
// whether each candidate is unique with respect to `node`.
CString MakeUniqueName(CCDBProject& project, const CString& base, const CString& suffix, const CCDBBase* node)
{
    CString safe = MakeSafeFileName(base, CString());
    if (safe.IsEmpty())
        return CString();
    for (int n = 0;; ++n) {
        CString candidate = n == 0 ? safe + suffix : CString::Formatted("%s%d%s", safe.c_str(), n, suffix.c_str());
        if (project.m_root.IsFilenameUnique(candidate, node))
            return candidate;
    }
}
