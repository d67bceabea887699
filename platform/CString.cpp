/*
 * Implements CString over a std::string, with caller indexes and counts passed through Clamp so
 * negative values become 0 and large ones stop at the string's end instead of throwing.
 * Comparisons and case changes go byte by byte through the Windows-1252 helpers, character sets
 * are C strings tested with InSet, and all formatting goes through clocale_fmt::VFormat.
 */
#include "platform/CString.h"

#include <algorithm>
#include <cstring>

#include "platform/CLocale.h"
#include "platform/Cp1252.h"

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

size_t Clamp(int value, size_t limit) {
    if (value < 0) return 0;
    return std::min(static_cast<size_t>(value), limit);
}

// The '\0' test is needed because strchr finds the set's own terminator, so without it a NUL byte
// in the text would count as a member of every set.
bool InSet(char ch, const char* set) { return ch != '\0' && std::strchr(set, ch) != nullptr; }

}  // namespace

int CString::Compare(const char* other) const {
    std::string_view right = other ? other : "";
    size_t n = std::min(m_text.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        int diff = static_cast<unsigned char>(m_text[i]) - static_cast<unsigned char>(right[i]);
        if (diff != 0) return Sign(diff);
    }
    // When one string is a prefix of the other the longer is greater: "ab" against "abc" gives -1,
    // equal strings give 0.
    return Sign(static_cast<int>(m_text.size() > right.size()) - static_cast<int>(m_text.size() < right.size()));
}

int CString::CompareNoCase(const char* other) const {
    std::string_view right = other ? other : "";
    size_t n = std::min(m_text.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        int diff = static_cast<unsigned char>(cp1252::ToLower(m_text[i])) -
                   static_cast<unsigned char>(cp1252::ToLower(right[i]));
        if (diff != 0) return Sign(diff);
    }
    return Sign(static_cast<int>(m_text.size() > right.size()) - static_cast<int>(m_text.size() < right.size()));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    size_t start = Clamp(first, m_text.size());
    // The count is clamped to what remains after start, so Mid(3, 100) on "hello" gives "lo" and
    // Mid(9) gives an empty string.
    size_t length = Clamp(count, m_text.size() - start);
    return CString(m_text.substr(start, length));
}

CString CString::Left(int count) const { return CString(m_text.substr(0, Clamp(count, m_text.size()))); }

CString CString::Right(int count) const {
    size_t length = Clamp(count, m_text.size());
    // Right(10) on "abc" clamps the length to 3 and returns the whole string.
    return CString(m_text.substr(m_text.size() - length));
}

CString CString::SpanIncluding(const char* set) const {
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], set)) ++n;
    return Left(static_cast<int>(n));
}

CString CString::SpanExcluding(const char* set) const {
    size_t n = 0;
    while (n < m_text.size() && !InSet(m_text[n], set)) ++n;
    return Left(static_cast<int>(n));
}

CString CString::Tokenize(const char* delims, int& start) const {
    if (start < 0) return CString();
    size_t pos = static_cast<size_t>(start);
    while (pos < m_text.size() && InSet(m_text[pos], delims)) ++pos;
    if (pos >= m_text.size()) {
        start = -1;
        return CString();
    }
    size_t end = pos;
    while (end < m_text.size() && !InSet(m_text[end], delims)) ++end;
    // start moves past the delimiter that ended the token, so for "a,,b" with "," the first call
    // returns "a" and sets start to 2; the next skips the second comma, returns "b" and sets start
    // to 4; a third finds nothing and sets start to -1.
    start = static_cast<int>(end < m_text.size() ? end + 1 : end);
    return CString(m_text.substr(pos, end - pos));
}

int CString::Find(char ch, int start) const {
    if (start < 0 || static_cast<size_t>(start) >= m_text.size()) return -1;
    size_t found = m_text.find(ch, static_cast<size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(const char* sub, int start) const {
    // Unlike the char overload, start may equal the length, where an empty sub is found at that
    // position.
    if (start < 0 || static_cast<size_t>(start) > m_text.size() || !sub) return -1;
    size_t found = m_text.find(sub, static_cast<size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char ch) const {
    size_t found = m_text.rfind(ch);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::FindOneOf(const char* set) const {
    for (size_t i = 0; i < m_text.size(); ++i)
        if (InSet(m_text[i], set)) return static_cast<int>(i);
    return -1;
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (char& ch : m_text)
        if (ch == from) {
            ch = to;
            ++count;
        }
    return count;
}

int CString::Replace(const char* from, const char* to) {
    std::string_view needle = from ? from : "";
    // An empty needle would match at every position and never advance the search, so it replaces
    // nothing.
    if (needle.empty()) return 0;
    std::string_view replacement = to ? to : "";
    std::string result;
    int count = 0;
    size_t pos = 0;
    // The search resumes after each match, so matches never overlap: "aaa" with "aa" replaced by
    // "b" gives "ba" and returns 1.
    for (size_t found; (found = m_text.find(needle, pos)) != std::string::npos; pos = found + needle.size()) {
        result.append(m_text, pos, found - pos);
        result.append(replacement);
        ++count;
    }
    // Without a match the text is left untouched rather than rebuilt.
    if (count == 0) return 0;
    result.append(m_text, pos, std::string::npos);
    m_text = std::move(result);
    return count;
}

int CString::Remove(char ch) {
    size_t before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, char ch) { return Insert(index, std::string(1, ch).c_str()); }

int CString::Insert(int index, const char* text) {
    m_text.insert(Clamp(index, m_text.size()), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t start = Clamp(index, m_text.size());
    m_text.erase(start, Clamp(count, m_text.size() - start));
    return GetLength();
}

CString& CString::MakeUpper() {
    for (char& ch : m_text) ch = cp1252::ToUpper(ch);
    return *this;
}

CString& CString::MakeLower() {
    for (char& ch : m_text) ch = cp1252::ToLower(ch);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

// The right end is trimmed first so the left erase moves fewer bytes; either order gives the same
// result.
CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
    size_t n = 0;
    while (n < m_text.size() && cp1252::IsSpace(m_text[n])) ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_text.empty() && cp1252::IsSpace(m_text.back())) m_text.pop_back();
    return *this;
}

CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }

CString& CString::TrimLeft(char ch) {
    size_t n = 0;
    while (n < m_text.size() && m_text[n] == ch) ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimRight(char ch) {
    while (!m_text.empty() && m_text.back() == ch) m_text.pop_back();
    return *this;
}

CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft(const char* set) {
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], set)) ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimRight(const char* set) {
    while (!m_text.empty() && InSet(m_text.back(), set)) m_text.pop_back();
    return *this;
}

// Only shortens: a length above the current one leaves the text as is, and a negative one empties
// it.
void CString::Truncate(int length) { m_text.resize(Clamp(length, m_text.size())); }

void CString::FormatV(const char* format, va_list args) { m_text = clocale_fmt::VFormat(format, args); }

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formats into a separate string and appends it, so the existing text is kept, whereas Format
    // replaces it.
    m_text += clocale_fmt::VFormat(format, args);
    va_end(args);
}

CString CString::Formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CString result(clocale_fmt::VFormat(format, args));
    va_end(args);
    return result;
}
