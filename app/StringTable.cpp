/*
 * Holds the texts of the current language: the built-in English tables, or one language pack read
 * from a zip archive into a single process-wide object. LoadLanguagePack reads every entry under
 * size and count limits, parses strings.txt, and swaps any string whose printf arguments differ
 * from the English one for the English text. Only then does it replace the current pack, so a
 * failed load leaves the previous language in place. While a pack is loaded, every lookup goes to
 * it alone; otherwise lookups use the built-in tables. The language helpers at the end derive
 * everything from strings 3002 and 3001.
 */
#include "app/StringTable.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unzip.h>
#include <utility>

#include "app/PrintfArguments.h"
#include "platform/Cp1252.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"

namespace {

// Packs are outside input: bound what one may make us hold.
constexpr uint64_t kMaxEntryBytes = 16u << 20;
// 16 << 20 is 16 MiB for one entry; these 64 MiB are shared by all entries read from one pack and
// counted down by ReadCurrentEntry.
constexpr uint64_t kMaxPackBytes = 64u << 20;
// Counts every entry of the archive's directory, including folders and entries the loader skips.
constexpr int kMaxEntries = 10000;

struct BuiltInString {
    unsigned id;
    const char* text;
};
// Looked up only through the map built by EnglishStrings, not scanned directly.
const BuiltInString kEnglishStrings[] = {
#include "resources/StringsEn.inc"
};

struct BuiltInText {
    const char* name;
    const char* text;
};
// The closing null name is what stops the scan in LoadTextResource.
const BuiltInText kEnglishTexts[] = {
#include "resources/TextResourcesEn.inc"
// Generated from render/js/*.js (cmake/PageScripts.cmake).
#include "PageScripts.inc"
    {nullptr, nullptr},
};

// Text and image names are stored upper-cased, so lookups ignore case.
struct LanguagePack {
    std::map<unsigned, CString> strings;
    std::map<CString, CString> texts;  // names in upper case
    std::map<CString, std::string> images;
};
// Null while the built-in English tables are current.
std::unique_ptr<LanguagePack> g_pack;

CString UpperName(const CString& name) {
    CString upper = name;
    return upper.MakeUpper();
}

// Reads the current zip entry in 4 KiB blocks. It fails before opening when the declared size
// already exceeds a limit, and fails while reading once the bytes actually read do. The budget
// shrinks only on success: with 64 MiB left, a 10 MiB entry leaves 54 MiB.
bool ReadCurrentEntry(unzFile zip, uint64_t declaredSize, uint64_t& budget, std::string& bytes) {
    if (declaredSize > kMaxEntryBytes || declaredSize > budget) return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    bytes.clear();
    char block[4096];
    bool ok = true;
    for (;;) {
        int got = unzReadCurrentFile(zip, block, sizeof block);
        if (got < 0) { ok = false; break; }
        if (got == 0) break;
        bytes.append(block, static_cast<size_t>(got));
        // The declared size may lie; the real one counts.
        if (bytes.size() > kMaxEntryBytes || bytes.size() > budget) { ok = false; break; }
    }
    // Reports a checksum mismatch of an entry read to its end.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (ok) budget -= bytes.size();
    return ok;
}

// One "id<TAB>text" line; false when malformed.
bool ParseStringLine(const std::string& line, std::map<unsigned, CString>& strings) {
    size_t tab = line.find('\t');
    // A tab at 0 means no id; more than 10 digits cannot fit 32 bits. Ten digits still can
    // overflow, so "4294967296" passes here and is rejected below.
    if (tab == 0 || tab == std::string::npos || tab > 10) return false;
    uint64_t id = 0;
    for (size_t i = 0; i < tab; ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
        id = id * 10 + static_cast<unsigned>(line[i] - '0');
    }
    if (id > 0xFFFFFFFFu) return false;
    std::string text;
    for (size_t i = tab + 1; i < line.size(); ++i) {
        char ch = line[i];
        if (ch != '\\') { text += ch; continue; }
        // A backslash at the end of the line, or before any character but n, r, t or a backslash,
        // makes the whole line malformed.
        if (++i == line.size()) return false;
        switch (line[i]) {
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case '\\': text += '\\'; break;
            default: return false;
        }
    }
    // A repeated id keeps the text of its later line.
    strings[static_cast<unsigned>(id)] = cp1252::FromUtf8(text);
    return true;
}

// Takes the bytes by value, so trimming the start leaves the caller's copy alone. A last line
// without a line feed is still parsed, and one malformed line fails the whole file.
bool ParseStrings(std::string bytes, std::map<unsigned, CString>& strings) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!ParseStringLine(line, strings)) return false;
    }
    return true;
}

// Built once, on first use; a repeated id in the built-in table keeps its last text.
const std::map<unsigned, CString>& EnglishStrings() {
    static const std::map<unsigned, CString> english = [] {
        std::map<unsigned, CString> table;
        for (const auto& entry : kEnglishStrings) table[entry.id] = entry.text;
        return table;
    }();
    return english;
}

const CString* FindString(unsigned id) {
    // A pack never falls back to English: an id it lacks yields null.
    const std::map<unsigned, CString>& table = g_pack ? g_pack->strings : EnglishStrings();
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

// Pack texts end up as printf formats: one that asks for other arguments than the English text
// would read what was never passed. Such a text gives way to the English one (empty where English
// has none), and the pack is named once for each such text.
void ReplaceMismatchedFormats(const CString& path, std::map<unsigned, CString>& strings) {
    // Static across loads and keyed by pack path and id, so loading the same pack again prints
    // nothing for ids it already named.
    static std::set<std::pair<std::string, unsigned>> reported;
    std::string ids;
    for (auto& [id, text] : strings) {
        const auto english = EnglishStrings().find(id);
        const CString reference = english == EnglishStrings().end() ? CString() : english->second;
        // An id that English lacks is compared with an empty text, so a pack text with any
        // conversion becomes empty.
        if (HaveSamePrintfArguments(text.view(), reference.view())) continue;
        text = reference;
        if (reported.emplace(path.str(), id).second) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    }
    if (!ids.empty())
        std::fprintf(stderr,
                     "Tarnwick language pack %s: the texts %s ask for other values than the English ones; "
                     "the English texts are used.\n",
                     pathutil::ToFs(path).c_str(), ids.c_str());
}

}  // namespace

CString LoadStringById(unsigned id) {
    const CString* text = FindString(id);
    return text ? *text : CString();
}

CString LoadTextResource(const CString& name) {
    if (g_pack) {
        auto found = g_pack->texts.find(UpperName(name));
        return found == g_pack->texts.end() ? CString() : found->second;
    }
    // Without a pack, names are matched case-insensitively against the built-in list, in its
    // order.
    for (const BuiltInText* entry = kEnglishTexts; entry->name; ++entry)
        if (name.CompareNoCase(entry->name) == 0) return entry->text;
    return CString();
}

std::string LoadImageResource(const CString& name) {
    // Images exist only in packs; English yields empty bytes for every name.
    if (!g_pack) return std::string();
    auto found = g_pack->images.find(UpperName(name));
    return found == g_pack->images.end() ? std::string() : found->second;
}

bool LoadLanguagePack(const CString& path) {
    unzFile zip = unzOpen64(pathutil::ToFs(path).c_str());
    if (!zip) return false;
    auto pack = std::make_unique<LanguagePack>();
    bool ok = true, haveStrings = false;
    uint64_t budget = kMaxPackBytes;
    int count = 0;
    // Stops at the first failed step, at the end of the directory, or once an entry fails.
    for (int step = unzGoToFirstFile(zip); ok && step == UNZ_OK; step = unzGoToNextFile(zip)) {
        if (++count > kMaxEntries) { ok = false; break; }
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        CString entry = name;
        // Folder entries, whose names end in '/', carry no data and are skipped.
        if (entry.IsEmpty() || entry.Right(1) == "/") continue;
        std::string bytes;
        // The name must match exactly, in this case and at the archive's top level.
        if (entry == "strings.txt") {
            ok = ReadCurrentEntry(zip, info.uncompressed_size, budget, bytes) && ParseStrings(bytes, pack->strings);
            haveStrings = ok;
        } else if (entry.Left(5) == "text/" && entry.GetLength() > 5) {
            ok = ReadCurrentEntry(zip, info.uncompressed_size, budget, bytes);
            // The text is stored even after a failed read, but ok then turns false and the whole
            // pack is dropped.
            pack->texts[UpperName(entry.Mid(5))] = cp1252::FromUtf8(bytes);
        } else if (entry.Left(7) == "images/" && entry.GetLength() > 7) {
            ok = ReadCurrentEntry(zip, info.uncompressed_size, budget, bytes);
            pack->images[UpperName(entry.Mid(7))] = std::move(bytes);
        }
    }
    unzClose(zip);
    // A pack without strings.txt is refused even when all its other entries were read.
    if (!ok || !haveStrings) return false;
    ReplaceMismatchedFormats(path, pack->strings);
    // The previous pack, if any, is destroyed only here, after every check has passed.
    g_pack = std::move(pack);
    return true;
}

void UnloadLanguagePack() { g_pack.reset(); }

bool IsLanguagePackLoaded() { return g_pack != nullptr; }

CString GetLanguagePackFileName(const CString& code) {
    CString lang = code;
    lang.MakeLower();
    // Example: "DE" becomes "De" and gives TarnwickResDe.twkres; an empty code gives
    // TarnwickRes.twkres.
    if (!lang.IsEmpty()) lang = CString(lang.Left(1)).MakeUpper() + lang.Mid(1);
    return "TarnwickRes" + lang + ".twkres";
}

CString GetLanguageCode() { return LoadStringById(3002); }

CString GetLanguageFolderName() { return GetLanguageCode() + "/"; }

CString GetLanguageSuffix() { return "_" + GetLanguageCode(); }

CString GetLanguageName(const CString& code) {
    CString key = code;
    key.MakeLower();
    key += "=";
    std::vector<CString> entries;
    // String 3001 is split at '|' into "code=name" entries. With the code "FR" and an entry
    // "fr=French", the key "fr=" matches and "French" is returned.
    SplitString(entries, LoadStringById(3001), "|");
    for (const CString& entry : entries)
        if (entry.Left(key.GetLength()) == key) return entry.Mid(key.GetLength());
    return CString();
}
