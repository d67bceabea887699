#pragma once
// The program's 8-bit string: bytes in the Windows-1252 code page, exactly as project files and
// generated pages store them. Lengths and positions count bytes; case rules use the fixed
// Windows-1252 table (never the C library's locale); numbers format in the "C" locale.
#include <compare>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length) : m_text(text, static_cast<size_t>(length < 0 ? 0 : length)) {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}
    CString(char ch, int repeat = 1) : m_text(static_cast<size_t>(repeat < 0 ? 0 : repeat), ch) {}

    // Access
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, char ch) { m_text.at(static_cast<size_t>(index)) = ch; }
    char operator[](int index) const { return GetAt(index); }
    const char* GetString() const { return m_text.c_str(); }
    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    std::string& str() { return m_text; }
    std::string_view view() const { return m_text; }

    // Concatenation
    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const char* other) { if (other) m_text += other; return *this; }
    CString& operator+=(char ch) { m_text += ch; return *this; }
    void Append(const char* text, int length) { if (length > 0) m_text.append(text, static_cast<size_t>(length)); }
    void AppendChar(char ch) { m_text += ch; }
    friend CString operator+(CString left, const CString& right) { left += right; return left; }
    friend CString operator+(CString left, const char* right) { left += right; return left; }
    friend CString operator+(const char* left, const CString& right) { return CString(left) += right; }
    friend CString operator+(CString left, char right) { left += right; return left; }
    friend CString operator+(char left, const CString& right) { return CString(left) += right; }

    // Comparison: bytes as unsigned values; NoCase folds with the Windows-1252 table.
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;
    int Compare(const CString& other) const { return Compare(other.c_str()); }
    int CompareNoCase(const CString& other) const { return CompareNoCase(other.c_str()); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }

    // Extraction: out-of-range arguments are clamped, as the class library does.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;
    // Next token after `start` delimited by any byte of `delims`; `start` becomes -1 at the end.
    CString Tokenize(const char* delims, int& start) const;

    // Searching: -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int Find(const CString& sub, int start = 0) const { return Find(sub.c_str(), start); }
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Editing: counts returned are of replacements, removals or the new length.
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Replace(const CString& from, const CString& to) { return Replace(from.c_str(), to.c_str()); }
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& Trim(const char* set);
    CString& TrimLeft(const char* set);
    CString& TrimRight(const char* set);
    void Truncate(int length);

    // printf-style formatting in the "C" locale.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    static CString Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    std::string m_text;
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
