#pragma once
// A hash index over a project's records of generated pictures, so that a page with thousands of
// menu graphics finds each one without comparing it against every record. The project's list
// stays the one truth: the index follows it (records appended, the list emptied or replaced)
// and every hit is checked against the record itself.
#include <cstddef>
#include <unordered_map>
#include <vector>

class CCDBGREStyle;
class CCDBProject;

// Two resolved styles draw the same picture: the style comparison, and colours compared with
// their alpha too (a transparent and an opaque black are different pictures).
bool IsSameGreImage(const CCDBGREStyle& a, const CCDBGREStyle& b);
// Equal for any two styles that IsSameGreImage finds equal.
size_t HashGreImage(const CCDBGREStyle& style);

class CIGreCacheIndex {
public:
    // The first record of the project's list that draws the same picture, or null. Records
    // whose name is no safe file name part (from a crafted project file) are never found.
    CCDBGREStyle* Find(const CCDBProject& project, const CCDBGREStyle& resolved);

private:
    // Brings the index up to the project's list.
    void Follow(const CCDBProject& project);
    void Rebuild(const CCDBProject& project);
    void Append(const CCDBGREStyle* record);
    bool MatchesPrefix(const CCDBProject& project, size_t count) const;

    const CCDBProject* m_project = nullptr;  // compared only, never used
    std::vector<const CCDBGREStyle*> m_records;  // the indexed records, in list order
    std::vector<size_t> m_hashes;
    std::unordered_multimap<size_t, size_t> m_byHash;  // hash -> position in the list
};
