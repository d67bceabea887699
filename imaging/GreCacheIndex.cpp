/*
 * Keeps a hash index over the project's list of generated-picture records and answers lookups for
 * a resolved style. HashGreImage feeds into an FNV-1a hasher the fields that decide whether two
 * styles draw the same picture. Find first calls Follow to bring the index in step with the
 * project's list, then checks each candidate in the matching hash bucket with IsSameGreImage. For
 * each list position the index stores the record pointer and its hash, so records dropped off the
 * end can be taken out of their bucket without hashing them again.
 */
#include "imaging/GreCacheIndex.h"

#include <cstdint>

#include "platform/PathUtil.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"

namespace {

// Every colour of a style; the style comparison leaves their alpha out.
constexpr CCDBColor CCDBGREStyle::*kColors[] = {
    &CCDBGREStyle::m_backColor,         &CCDBGREStyle::m_gradientColor1,     &CCDBGREStyle::m_gradientColor2,
    &CCDBGREStyle::m_gradientColor3,    &CCDBGREStyle::m_gradientColor4,     &CCDBGREStyle::m_borderColor,
    &CCDBGREStyle::m_borderDarkColor,   &CCDBGREStyle::m_backResetColor,     &CCDBGREStyle::m_backSourceColor,
    &CCDBGREStyle::m_backNewColor,      &CCDBGREStyle::m_overlayResetColor,  &CCDBGREStyle::m_overlaySourceColor,
    &CCDBGREStyle::m_overlayNewColor,   &CCDBGREStyle::m_textColor,          &CCDBGREStyle::m_shadowColor,
};

// FNV-1a over the values that take part in the comparison.
class Hasher {
public:
    // Each byte is xored into the state, and the state is then multiplied by the prime; unsigned
    // 64-bit arithmetic wraps, and the hash relies on that.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) m_value = (m_value ^ p[i]) * 1099511628211ULL;
    }
    // Every integer is widened to 8 bytes, so an int and a bool feed the same number of bytes, in
    // the machine's byte order.
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // The length goes in before the characters, so texts that split the same characters
    // differently, such as "ab"+"c" and "a"+"bc", give different input.
    void Text(const CString& text) {
        Int(text.GetLength());
        Bytes(text.c_str(), static_cast<size_t>(text.GetLength()));
    }
    void Rect(const CRect& r) {
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) Int(v);
    }
    void Rgba(const CIColorRGBA& c) {
        const unsigned char bytes[4] = {c.r, c.g, c.b, c.a};
        Bytes(bytes, sizeof bytes);
    }
    // References of the other kinds compare without regard to case: only the kind counts here.
    void Color(const CCDBColor& color) {
        Int(color.m_kind);
        // A fixed colour adds all four channels, alpha included, because IsSameGreImage tells
        // apart fixed colours that differ only in alpha.
        if (color.m_kind == CCDBColor::kFixed) Rgba(color.m_rgba);
    }
    void Image(const CCDBImage& image) {
        Int(image.m_kind);
        for (const CString* text : {&image.m_resourceId, &image.m_greStyleId, &image.m_greText, &image.m_libraryFile}) Text(*text);
    }
    size_t Value() const { return static_cast<size_t>(m_value); }

private:
    uint64_t m_value = 14695981039346656037ULL;
};

bool IsIcon(const CCDBImage& image, int32_t kind) { return image.m_kind == kind; }

// Builds the same "gre<name>.png" name that the picture cache writes. A record that fails this
// check stays in m_records but never enters m_byHash, so Find cannot return it.
bool HasSafeFileName(const CCDBGREStyle& record) { return pathutil::IsSafePathSegment("gre" + record.m_name + ".png"); }

}  // namespace

bool IsSameGreImage(const CCDBGREStyle& a, const CCDBGREStyle& b) {
    if (!(a == b)) return false;
    for (CCDBColor CCDBGREStyle::*member : kColors) {
        const CCDBColor& x = a.*member;
        const CCDBColor& y = b.*member;
        if (x.m_kind == CCDBColor::kFixed && x.m_rgba.a != y.m_rgba.a) return false;
    }
    return true;
}

// Fields the comparison ignores must stay out, or else two equal styles would hash differently and
// Find would miss a record it should find.
size_t HashGreImage(const CCDBGREStyle& s) {
    Hasher h;
    h.Text(s.m_resolvedText);
    // Icon ids count only where an image is that icon; equal styles have equal image kinds.
    if (IsIcon(s.m_backImage, CCDBImage::kDocPrimaryIcon) || IsIcon(s.m_overlayImage, CCDBImage::kDocPrimaryIcon))
        h.Text(s.m_primaryIconId);
    if (IsIcon(s.m_backImage, CCDBImage::kDocSecondaryIcon) || IsIcon(s.m_overlayImage, CCDBImage::kDocSecondaryIcon))
        h.Text(s.m_secondaryIconId);
    h.Int(s.m_widthMode);
    h.Int(s.m_heightMode);
    // The size of a fitted side is left out because the cache overwrites a record's size with the
    // size of the drawn picture. Including it would make a stored record hash differently from a
    // freshly resolved style.
    if (s.m_widthMode == CCDBGREStyle::kFixedSize) h.Int(s.m_width);
    if (s.m_heightMode == CCDBGREStyle::kFixedSize) h.Int(s.m_height);
    for (CCDBColor CCDBGREStyle::*member : kColors) h.Color(s.*member);
    for (int32_t v : {s.m_gradientMode, s.m_borderMode, s.m_borderWidth, s.m_backPlacement, s.m_overlayPlacement,
                      s.m_hAlign, s.m_vAlign, s.m_shadowAngle, s.m_shadowDistance, s.m_shadowSize, s.m_shadowStrength})
        h.Int(v);
    for (bool v : {s.m_backTransform, s.m_overlayTransform, s.m_smoothText, s.m_makeUppercase, s.m_makeLowercase, s.m_dropShadow})
        h.Int(v);
    h.Rect(s.m_backPadding);
    h.Rect(s.m_overlayPadding);
    h.Rect(s.m_margins);
    h.Image(s.m_backImage);
    h.Image(s.m_overlayImage);
    h.Text(s.m_textRun.m_text);
    h.Rgba(s.m_textRun.m_color);
    h.Bytes(&s.m_textRun.m_font, sizeof s.m_textRun.m_font);
    return h.Value();
}

// The multimap keeps no order within a bucket, so the lowest matching list position wins. A value
// of list.size() means none was found. For example, if positions 7 and 3 both match, first ends up
// as 3.
CCDBGREStyle* CIGreCacheIndex::Find(const CCDBProject& project, const CCDBGREStyle& resolved) {
    Follow(project);
    const auto& list = project.m_greCache;
    const auto [begin, end] = m_byHash.equal_range(HashGreImage(resolved));
    size_t first = list.size();
    for (auto it = begin; it != end; ++it) {
        const size_t position = it->second;
        if (position < first && IsSameGreImage(*list[position], resolved)) first = position;
    }
    return first < list.size() ? list[first].get() : nullptr;
}

// Only the first and last of the count pointers are compared, as a cheap sign that the list still
// starts with the indexed records.
bool CIGreCacheIndex::MatchesPrefix(const CCDBProject& project, size_t count) const {
    const auto& list = project.m_greCache;
    if (count == 0) return true;
    return count <= list.size() && count <= m_records.size() && list.front().get() == m_records.front() &&
           list[count - 1].get() == m_records[count - 1];
}

// There are three cases. Another project means a full rebuild. A shorter list whose remaining
// prefix still matches loses its indexed tail. A list whose indexed prefix still matches only has
// its new records appended. Any mismatch rebuilds the index.
void CIGreCacheIndex::Follow(const CCDBProject& project) {
    const auto& list = project.m_greCache;
    if (m_project != &project) {
        Rebuild(project);
        return;
    }
    if (list.size() < m_records.size()) {
        // Records taken off the end (a failed picture): drop them from the index.
        if (!MatchesPrefix(project, list.size())) {
            Rebuild(project);
            return;
        }
        while (m_records.size() > list.size()) {
            const size_t position = m_records.size() - 1;
            // Only the entry holding this position is erased, so other records with the same hash
            // keep their entries. A record that never entered the map has no entry, and nothing is
            // erased for it.
            const auto [begin, end] = m_byHash.equal_range(m_hashes[position]);
            for (auto it = begin; it != end; ++it)
                if (it->second == position) {
                    m_byHash.erase(it);
                    break;
                }
            m_records.pop_back();
            m_hashes.pop_back();
        }
        return;
    }
    if (!MatchesPrefix(project, m_records.size())) {
        Rebuild(project);
        return;
    }
    for (size_t i = m_records.size(); i < list.size(); ++i) Append(list[i].get());
}

void CIGreCacheIndex::Rebuild(const CCDBProject& project) {
    m_project = &project;
    m_records.clear();
    m_hashes.clear();
    m_byHash.clear();
    for (const auto& record : project.m_greCache) Append(record.get());
}

// The hash is stored even for a record kept out of the map. This keeps m_hashes aligned with
// m_records, so the tail removal in Follow can find each position's bucket.
void CIGreCacheIndex::Append(const CCDBGREStyle* record) {
    const size_t hash = HashGreImage(*record);
    if (HasSafeFileName(*record)) m_byHash.emplace(hash, m_records.size());
    m_records.push_back(record);
    m_hashes.push_back(hash);
}
