/*
 * Writes and reads whole files through stdio, escapes text for HTML, and builds a local page whose
 * load script sends the browser to a web address. OpenRedirectPage checks the address with
 * IsWebAddress, escapes the title and the address, saves the page with SaveStringToFile, then
 * hands the file to the desktop. MakeWritableByOwner adds owner permission bits without following
 * links.
 */
#include "app/FileHelpers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "platform/PathUtil.h"
#include "platform/ShellOpen.h"

namespace {

// Lets FilePtr close its file on every early return.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

CString HtmlEscape(const CString& text) {
    CString out;
    for (char ch : text.view()) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    }
    return out;
}

namespace {

// The address goes into a JavaScript string inside a single-quoted attribute: every byte that
// could end either of them (quotes, ampersand, backslash, angle brackets, controls) becomes \xHH.
CString JsAttributeEscape(const CString& text) {
    static const char kKept[] = "-._~:/?#[]@!$()*+,;=%";
    CString out;
    for (char ch : text.view()) {
        unsigned char b = static_cast<unsigned char>(ch);
        bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        // The b != 0 test is needed because strchr also finds the terminating zero of kKept, which
        // would let a NUL byte through unescaped; a single quote, for example, becomes \x27.
        if (alnum || (b != 0 && std::strchr(kKept, ch)))
            out += ch;
        else
            out.AppendFormat("\\x%02X", b);
    }
    return out;
}

}  // namespace

bool IsWebAddress(const CString& url) {
    CString lower = url;
    lower.MakeLower();
    return lower.Left(7) == "http://" || lower.Left(8) == "https://";
}

bool SaveStringToFile(const CString& path, const CString& text) {
    FilePtr file(std::fopen(pathutil::ToFs(path).c_str(), "wb"));
    if (!file) return false;
    size_t written = std::fwrite(text.c_str(), 1, static_cast<size_t>(text.GetLength()), file.get());
    // A full disk shows only when the buffer goes out: the close decides too.
    bool ok = written == static_cast<size_t>(text.GetLength());
    // Releasing first keeps the deleter from closing the file a second time, and a failing close
    // makes the save fail even when every byte was accepted.
    return std::fclose(file.release()) == 0 && ok;
}

bool LoadFileToString(const CString& path, CString& text) {
    text.Empty();
    std::string fsPath = pathutil::ToFs(path);
    struct stat info {};
    if (stat(fsPath.c_str(), &info) != 0) return false;
    // A zero size returns before opening, so an empty file counts as read; a short read below
    // returns false with the output still empty.
    if (info.st_size < 1) return true;
    FilePtr file(std::fopen(fsPath.c_str(), "rb"));
    if (!file) return false;
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (got != bytes.size()) return false;
    text = CString(std::move(bytes));
    return true;
}

bool OpenRedirectPage(const CString& title, const CString& url, const CString& path) {
    if (!IsWebAddress(url)) return false;
    CString page = "<html>\r\n<!-- saved from url=(0014)about:internet -->\r\n<head><title>";
    page += HtmlEscape(title);
    page += "</title></head><body onload='location.href=\"";
    page += JsAttributeEscape(url);
    page += "\"'></body></html>";
    if (!SaveStringToFile(path, page)) return false;
    shell_open::OpenWithDesktop(path);
    // Whether the desktop opened the page is not checked; true means only that the page was
    // written.
    return true;
}

bool MakeWritableByOwner(const CString& path) {
    const std::string fsPath = pathutil::ToFs(path);
    struct stat info {};
    if (::lstat(fsPath.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return false;
    const mode_t add = S_ISDIR(info.st_mode) ? S_IRWXU : S_IWUSR;
    // Existing permission bits are kept: a 0555 folder becomes 0755, and a 0444 file becomes 0644.
    return ::chmod(fsPath.c_str(), (info.st_mode & 07777) | add) == 0;
}
