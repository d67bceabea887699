/*
 * Builds and reads the JSON exchanged with the editor. JsonQuote escapes a UTF-8 string, and
 * CJsonObjectWriter uses it to collect comma-separated members in its body.
 * CJsonObjectReader::Parse drives the private CJsonScanner over one flat object and stores each
 * member as text: strings decoded to UTF-8, and numbers, literals and nested objects or arrays
 * kept verbatim. The typed getters then read from that map.
 */
#include "editor/EditorJson.h"

#include <charconv>
#include <cstdio>

#include "platform/Cp1252.h"

std::string JsonQuote(std::string_view utf8)
{
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
            } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                        static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
                // U+2028 and U+2029 end a line inside older script parsers.
                out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                // Skips the two continuation bytes that the escape has already replaced.
                i += 2;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

// A comma goes before every key except the first, which is detected by an empty body.
void CJsonObjectWriter::Key(std::string_view name)
{
    if (!m_body.empty())
        m_body += ',';
    m_body += JsonQuote(name);
    m_body += ':';
}

CJsonObjectWriter& CJsonObjectWriter::Add(std::string_view name, std::string_view utf8)
{
    Key(name);
    m_body += JsonQuote(utf8);
    return *this;
}

// Numbers are written bare, without quotes.
CJsonObjectWriter& CJsonObjectWriter::Add(std::string_view name, long long number)
{
    Key(name);
    m_body += std::to_string(number);
    return *this;
}

CJsonObjectWriter& CJsonObjectWriter::Add(std::string_view name, bool flag)
{
    Key(name);
    m_body += flag ? "true" : "false";
    return *this;
}

namespace {

// A forward-only cursor over the text. Take, Peek and AtEnd skip blanks first, and m_pos never
// moves back.
class CJsonScanner {
public:
    explicit CJsonScanner(std::string_view text) : m_text(text) {}

    void SkipBlanks()
    {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    // On a mismatch the position stays after the skipped blanks, so the caller can try another
    // character.
    bool Take(char c)
    {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_pos == m_text.size();
    }
    char Peek()
    {
        SkipBlanks();
        // At the end of the text this returns '\0', which ReadValue then rejects because no
        // characters are consumed.
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    // A string literal, decoded to UTF-8.
    bool ReadString(std::string& out)
    {
        // Bytes other than a backslash are copied raw, so UTF-8 survives. A string with no closing
        // quote makes this return false.
        if (!Take('"'))
            return false;
        out.clear();
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return false;
            const char e = m_text[m_pos++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned code = 0;
                if (!ReadHex4(code))
                    return false;
                // A surrogate pair stands for one character beyond the basic plane.
                if (code >= 0xD800 && code <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u") {
                    m_pos += 2;
                    unsigned low = 0;
                    if (!ReadHex4(low))
                        return false;
                    if (low >= 0xDC00 && low <= 0xDFFF)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        code = 0xFFFD;
                } else if (code >= 0xD800 && code <= 0xDFFF) {
                    code = 0xFFFD;
                }
                cp1252::AppendUtf8(out, code);
                break;
            }
            // Any other escaped character is kept as itself.
            default: out += e; break;  // \" \\ \/
            }
        }
        return false;
    }

    // Any value; strings decoded, everything else as its literal text.
    bool ReadValue(std::string& out)
    {
        const char c = Peek();
        if (c == '"')
            return ReadString(out);
        const size_t start = m_pos;
        if (c == '{' || c == '[') {
            if (!SkipNested())
                return false;
        } else {
            // A bare value runs to the next delimiter or blank and is not checked against JSON's
            // literal forms, so "12.5", "true" or "-3" are kept as written.
            while (m_pos < m_text.size() && m_text[m_pos] != ',' && m_text[m_pos] != '}' && m_text[m_pos] != ']' &&
                   m_text[m_pos] != ' ' && m_text[m_pos] != '\n' && m_text[m_pos] != '\r' && m_text[m_pos] != '\t')
                ++m_pos;
            if (m_pos == start)
                return false;
        }
        out.assign(m_text.substr(start, m_pos - start));
        return true;
    }

private:
    bool ReadHex4(unsigned& code)
    {
        if (m_pos + 4 > m_text.size())
            return false;
        // All four characters must be hex digits; "12g4" stops early and fails.
        const auto result = std::from_chars(m_text.data() + m_pos, m_text.data() + m_pos + 4, code, 16);
        if (result.ptr != m_text.data() + m_pos + 4)
            return false;
        m_pos += 4;
        return true;
    }
    // Skips a nested object or array, strings inside included; iterative, so depth costs nothing.
    bool SkipNested()
    {
        // Begins at the opening bracket. Braces and brackets share one depth count, and a
        // backslash inside a string skips the next character, so in {"a":[1,"}"]} the quoted brace
        // is ignored. An unclosed value returns false.
        size_t depth = 0;
        bool inString = false;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            if (inString) {
                if (c == '\\')
                    ++m_pos;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) {
                    ++m_pos;
                    return true;
                }
            }
        }
        return false;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

}  // namespace

bool CJsonObjectReader::Parse(std::string_view json)
{
    // Members go into a local map and replace m_members only on full success, so a failed parse
    // leaves the reader empty. Text after the closing brace fails the parse, and for a repeated
    // name the later value wins.
    m_members.clear();
    CJsonScanner scanner(json);
    std::map<std::string, std::string> members;
    if (!scanner.Take('{'))
        return false;
    if (!scanner.Take('}')) {
        do {
            std::string name, value;
            if (!scanner.ReadString(name) || !scanner.Take(':') || !scanner.ReadValue(value))
                return false;
            members[name] = std::move(value);
        } while (scanner.Take(','));
        if (!scanner.Take('}'))
            return false;
    }
    if (!scanner.AtEnd())
        return false;
    m_members = std::move(members);
    return true;
}

std::string CJsonObjectReader::GetString(const std::string& name) const
{
    const auto found = m_members.find(name);
    // A missing member and an empty string both return "".
    return found == m_members.end() ? std::string() : found->second;
}

long long CJsonObjectReader::GetNumber(const std::string& name, long long fallback) const
{
    const std::string text = GetString(name);
    long long value = 0;
    // Positions may come as fractions; the whole part is what the editor uses.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads only the leading integer: "12.7" gives 12. Text with no digits, a missing
    // member, or a value out of range gives the fallback. A quoted "42" also gives 42, because
    // strings are stored decoded.
    return result.ec == std::errc() && result.ptr != text.data() ? value : fallback;
}

// True only for the text true, whether it came as the literal or as a string; a missing member is
// false.
bool CJsonObjectReader::GetBool(const std::string& name) const { return GetString(name) == "true"; }
