/*
 * Turns listing bytes into entries: SplitLines cuts the lines, each goes to the machine-form or
 * the plain-form parser, and lines a parser refuses are dropped; MatchesFtpPattern is a separate
 * glob test.
 */
#include "publish/FtpListingParser.h"

#include <utility>

namespace {

// A line of a machine listing: "type=dir;size=0;modify=...; name".
bool ParseMachineLine(const CString& line, FtpListEntry& entry)
{
    // Facts run up to the first space and the name is everything after it, spaces included; the
    // facts are lower-cased, the name is not.
    int blank = line.Find(' ');
    if (blank < 0)
        return false;
    CString facts = line.Left(blank);
    facts.MakeLower();
    entry.name = line.Mid(blank + 1);
    int type = facts.Find("type=");
    if (type < 0)
        return false;
    CString value = facts.Mid(type + 5).SpanExcluding(";");
    // "cdir" and "pdir" are the listed folder and its parent; a line with no type fact is dropped
    // too.
    if (value == "cdir" || value == "pdir")
        return false;
    entry.isDirectory = value == "dir";
    return true;
}

// A line of a plain listing, in the Unix form ("drwxr-xr-x 2 user group 0 Jan 1 10:00 name")
// or the DOS form ("01-01-24 10:00AM <DIR> name").
bool ParsePlainLine(const CString& line, FtpListEntry& entry)
{
    // At most nine fields are split, so a name's own spaces stay inside the last field, which is
    // read from its start to the end of the line.
    std::vector<std::pair<int, int>> fields;  // start, end
    int length = line.GetLength();
    for (int i = 0; i < length && fields.size() < 9;) {
        while (i < length && line[i] == ' ')
            ++i;
        int start = i;
        while (i < length && line[i] != ' ')
            ++i;
        if (i > start)
            fields.push_back({start, i});
    }
    // DOS folder: "01-01-24 10:00AM <DIR> docs" has "<DIR>" third and the name from the fourth
    // field on.
    if (fields.size() >= 4 && line.Mid(fields[2].first, 5) == "<DIR>") {
        entry.isDirectory = true;
        entry.name = line.Mid(fields[3].first);
        return true;
    }
    if (fields.size() >= 4 && line[0] >= '0' && line[0] <= '9') {
        entry.isDirectory = false;
        entry.name = line.Mid(fields[3].first);
        return true;
    }
    if (fields.size() < 9 || line[0] == 't')  // "total 12"
        return false;
    entry.isDirectory = line[0] == 'd';
    entry.name = line.Mid(fields[8].first);
    // A link line "lrwxrwxrwx ... site -> /var/www" keeps only "site".
    if (line[0] == 'l') {
        int arrow = entry.name.Find(" -> ");
        if (arrow >= 0)
            entry.name = entry.name.Left(arrow);
    }
    return true;
}

std::vector<CString> SplitLines(std::string_view bytes)
{
    std::vector<CString> lines;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        // Trailing carriage returns are stripped and empty lines dropped, so the parsers never see
        // an empty line.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
    }
    return lines;
}

}  // namespace

std::vector<FtpListEntry> ParseFtpListing(std::string_view bytes, bool machineForm)
{
    std::vector<FtpListEntry> entries;
    for (const CString& line : SplitLines(bytes)) {
        FtpListEntry entry;
        if (machineForm ? ParseMachineLine(line, entry) : ParsePlainLine(line, entry))
            entries.push_back(std::move(entry));
    }
    return entries;
}

bool MatchesFtpPattern(std::string_view name, std::string_view pattern)
{
    // Greedy match that backtracks to the last '*': name "a.htm" with pattern "*.htm" first fails
    // '.' against 'a', then lets the star take "a" and matches the rest.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
