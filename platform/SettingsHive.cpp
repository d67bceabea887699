/*
 * Converts a settings hive between its line-based text form and memory. Parse splits the text into
 * lines: key lines go through Unescape into keys and quoted lines through ParseValueLine into
 * values, while Serialise writes every key and value back through Escape. Keys and values stay in
 * m_keys in first-seen order and are matched case-insensitively by SameNameNoCase, so lookups,
 * SetValue and DeleteValue are linear scans. Each Parse resets the problem state; NoteProblem
 * keeps the count but only the first message.
 */
#include "platform/SettingsHive.h"

#include <optional>

#include "platform/Cp1252.h"

namespace {

// Upper-case digits indexed by a nibble value 0..15; shared by AppendHexByte and Serialise.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Value of one hex digit of either case, or -1 for any other byte, which callers use as the stop
// or reject signal.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

void SkipBlanks(std::string_view line, size_t& pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
}

// Takes `pos` by value, so the caller's position is not moved; also true when `pos` is already at
// the end.
bool OnlyBlanksFrom(std::string_view line, size_t pos) {
    SkipBlanks(line, pos);
    return pos == line.size();
}

// Advances `pos` only on a match; substr clamps at the end, so a short line just fails the
// comparison.
bool ConsumeWord(std::string_view line, size_t& pos, std::string_view word) {
    if (line.substr(pos, word.size()) != word) return false;
    pos += word.size();
    return true;
}

// 1 to `maxDigits` hex digits; exactly `maxDigits` when `exact`.
bool ParseHexNumber(std::string_view line, size_t& pos, int maxDigits, bool exact, uint32_t& value) {
    value = 0;
    int digits = 0;
    // Stops at `maxDigits`, so a longer run is left unread and then rejected by the final check.
    while (pos < line.size() && digits < maxDigits && HexValue(line[pos]) >= 0) {
        value = value << 4 | static_cast<uint32_t>(HexValue(line[pos]));
        ++pos;
        ++digits;
    }
    if (digits == 0 || (exact && digits != maxDigits)) return false;
    // Rejects a number followed by another hex digit: with maxDigits 8, "000000041" reads eight
    // digits, sees '1' next and fails rather than leaving it behind.
    return pos == line.size() || HexValue(line[pos]) < 0;
}

// Two upper-case digits, high nibble first: 0x3D gives "3D".
void AppendHexByte(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

}  // namespace

// Doubles the backslash and turns every control byte, byte 0x7F and up, quote, bracket and equals
// sign into \xHH, so the output is printable ASCII that Unescape decodes back to the same bytes;
// a"b becomes a\x22b.
std::string CSettingsHive::Escape(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F || ch == '"' || ch == '[' || ch == ']' || ch == '=') {
            out += "\\x";
            AppendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
    return out;
}

// Builds into a local string and assigns `out` only on success, so a failed read leaves `out` as
// it was; `pos` is left wherever reading stopped.
bool CSettingsHive::Unescape(std::string_view line, size_t& pos, char terminator, std::string& out) {
    std::string result;
    while (pos < line.size()) {
        const char ch = line[pos];
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == terminator) {
            ++pos;
            out = std::move(result);
            return true;
        }
        // Raw control bytes and 0x7F are refused because Escape never emits them; bytes from 0x80
        // up are taken as they stand.
        if (byte < 0x20 || byte == 0x7F) return false;
        if (ch != '\\') {
            result += ch;
            ++pos;
            continue;
        }
        if (pos + 1 < line.size() && line[pos + 1] == '\\') {
            result += '\\';
            pos += 2;
        } else if (pos + 3 < line.size() && line[pos + 1] == 'x' && HexValue(line[pos + 2]) >= 0 &&
                   HexValue(line[pos + 3]) >= 0) {
            result += static_cast<char>(HexValue(line[pos + 2]) << 4 | HexValue(line[pos + 3]));
            pos += 4;
        } else {
            return false;
        }
    }
    return false;  // the line ended before the terminator
}

// Upper-casing never changes length, so different lengths fail at once; each byte pair is then
// compared after cp1252::ToUpper.
bool CSettingsHive::SameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cp1252::ToUpper(a[i]) != cp1252::ToUpper(b[i])) return false;
    return true;
}

namespace {

// The path of a key line that does not parse, read as well as it can be: up to its last ']' (or
// the end of the line), "\\" and "\xHH" decoded where well-formed and every other byte taken as it
// stands. A hand-written "[Software\Corvane]" or junk after the ']' thus still names its key.
std::string RecoverKeyPath(std::string_view line) {
    // Drops the '[' the caller has seen; rfind takes the last ']', so earlier ones stay in the
    // path. "[A\B] junk" gives "A\B", and since "\B" is no valid escape the backslash is kept.
    std::string_view body = line.substr(1);
    const size_t close = body.rfind(']');
    if (close != std::string_view::npos) body = body.substr(0, close);
    while (!body.empty() && IsBlank(body.back())) body.remove_suffix(1);
    std::string path;
    for (size_t pos = 0; pos < body.size();) {
        if (body[pos] == '\\' && pos + 1 < body.size() && body[pos + 1] == '\\') {
            path += '\\';
            pos += 2;
        } else if (body[pos] == '\\' && pos + 3 < body.size() && body[pos + 1] == 'x' && HexValue(body[pos + 2]) >= 0 &&
                   HexValue(body[pos + 3]) >= 0) {
            path += static_cast<char>(HexValue(body[pos + 2]) << 4 | HexValue(body[pos + 3]));
            pos += 4;
        } else {
            path += body[pos++];
        }
    }
    return path;
}

}  // namespace

// The post-increment test is true only on the first call after Parse reset the count, so later
// problems are counted but their text is dropped.
void CSettingsHive::NoteProblem(int line, const char* what) {
    if (m_problemCount++ == 0) {
        m_firstProblemLine = line;
        m_firstProblem = "line " + std::to_string(line) + ": " + what;
    }
}

// The caller has checked that line[0] is a quote. This expects "name", '=' with blanks allowed
// around it, then sz:"..", dword: with exactly eight hex digits, or hex(K): with bytes; only
// blanks may follow. `value` may be partly filled when false is returned.
bool CSettingsHive::ParseValueLine(std::string_view line, CSettingsValue& value) const {
    size_t pos = 1;  // after the opening quote
    std::string name;
    if (!Unescape(line, pos, '"', name)) return false;
    SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    SkipBlanks(line, pos);
    value.name = CString(std::move(name));
    if (ConsumeWord(line, pos, "sz:\"")) {
        std::string text;
        if (!Unescape(line, pos, '"', text)) return false;
        // Restores the terminating zero the text form leaves out, matching the in-memory REG_SZ
        // convention that Serialise strips again.
        text += '\0';
        value.kind = REG_SZ;
        value.data = std::move(text);
    } else if (ConsumeWord(line, pos, "dword:")) {
        uint32_t number = 0;
        if (!ParseHexNumber(line, pos, 8, true, number)) return false;
        value.kind = REG_DWORD;
        value.data.clear();
        // Little-endian: dword:00000004 gives the bytes 04 00 00 00.
        for (int i = 0; i < 4; ++i) value.data += static_cast<char>(number >> (8 * i) & 0xFF);
    } else if (ConsumeWord(line, pos, "hex(")) {
        // The kind is read straight into value.kind as 1 to 8 hex digits, so hex(3) gives kind 3.
        if (!ParseHexNumber(line, pos, 8, false, value.kind)) return false;
        if (!ConsumeWord(line, pos, "):")) return false;
        value.data.clear();
        // Bytes run until a blank or the end. Each byte after the first needs a comma before it
        // and two hex digits, so "01,ff,20" gives three bytes while "01,", "1" and "01ff" fail. An
        // empty list gives empty data.
        while (pos < line.size() && !IsBlank(line[pos])) {
            if (!value.data.empty() && line[pos++] != ',') return false;
            if (pos + 1 >= line.size() || HexValue(line[pos]) < 0 || HexValue(line[pos + 1]) < 0) return false;
            value.data += static_cast<char>(HexValue(line[pos]) << 4 | HexValue(line[pos + 1]));
            pos += 2;
        }
    } else {
        return false;
    }
    return OnlyBlanksFrom(line, pos);
}

// Clears keys and problem state first, so the hive holds only this text's contents.
void CSettingsHive::Parse(std::string_view text) {
    m_keys.clear();
    m_problemCount = 0;
    m_firstProblemLine = 0;
    m_firstProblem.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from an editor

    CSettingsKey* key = nullptr;
    std::optional<std::string> damagedKeyPath;
    auto FindOrAddKey = [this](std::string path) {
        CSettingsKey* found = FindKey(CString(path));
        if (found) return found;
        m_keys.push_back(CSettingsKey{CString(std::move(path)), {}});
        return &m_keys.back();
    };
    int lineNumber = 0;
    size_t start = 0;
    // Splits on '\n'; text ending in a newline yields no empty last line. A last line without a
    // newline is marked incomplete so its problem text can say the file may be cut short.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool complete = end != std::string_view::npos;
        if (!complete) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Strips a CR so CRLF files parse the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        size_t pos = 0;
        SkipBlanks(line, pos);
        // Blank lines, and lines starting with ';' or '#' after leading blanks, are skipped
        // without counting.
        if (pos == line.size() || line[pos] == ';' || line[pos] == '#') continue;
        line.remove_prefix(pos);
        const char* tail = complete ? "" : " (the file ends inside it: cut short?)";
        if (line[0] == '[') {
            size_t at = 1;
            std::string path;
            // Rejects a bad escape, a missing ']', or anything but blanks after the ']'.
            if (!Unescape(line, at, ']', path) || !OnlyBlanksFrom(line, at)) {
                NoteProblem(lineNumber, (std::string("malformed key line") + tail).c_str());
                // Its values belong to it, not to the key before it, and must survive the next
                // write of the file; a damaged line without values leaves no key behind.
                key = nullptr;
                damagedKeyPath = RecoverKeyPath(line);
                continue;
            }
            // A well-formed key line ends any pending damaged path. A key met again, in any case,
            // is reused, so its values merge.
            damagedKeyPath.reset();
            key = FindOrAddKey(std::move(path));
        } else if (line[0] == '"') {
            CSettingsValue value;
            const bool parsed = ParseValueLine(line, value);
            // The recovered key is created only by its first well-formed value, and later values
            // reach it through `key`; malformed value lines never create it.
            if (parsed && !key && damagedKeyPath) {
                key = FindOrAddKey(std::move(*damagedKeyPath));
                damagedKeyPath.reset();
            }
            if (!parsed) {
                NoteProblem(lineNumber, (std::string("malformed value line") + tail).c_str());
            } else if (!key) {
                NoteProblem(lineNumber, "value line outside a well-formed key");
            } else {
                // A repeated value name, in any case, overwrites kind and data but keeps the first
                // spelling; the later line wins.
                bool replaced = false;
                for (auto& existing : key->values)
                    if (SameNameNoCase(existing.name.view(), value.name.view())) {
                        existing.kind = value.kind;
                        existing.data = std::move(value.data);
                        replaced = true;
                        break;
                    }
                if (!replaced) key->values.push_back(std::move(value));
            }
        } else {
            // Any other first character is counted as a problem and leaves the current key as it
            // is.
            NoteProblem(lineNumber, (std::string("unrecognised line") + tail).c_str());
        }
    }
}

std::string CSettingsHive::Serialise() const {
    std::string out =
        "; Tarnwick settings. Text in Windows-1252; in [..] and \"..\", \\\\ is a backslash and \\xHH a byte.\n";
    for (const auto& key : m_keys) {
        out += "\n[" + Escape(key.path.view()) + "]\n";
        for (const auto& value : key.values) {
            out += "\"" + Escape(value.name.view()) + "\"=";
            const std::string& data = value.data;
            // The sz form is used only when data ends in a zero byte, which is dropped. Other
            // REG_SZ data, like a DWORD that is not four bytes, falls to hex(1) or hex(4), so no
            // bytes are lost.
            if (value.kind == REG_SZ && !data.empty() && data.back() == '\0') {
                out += "sz:\"" + Escape(std::string_view(data).substr(0, data.size() - 1)) + "\"";
            } else if (value.kind == REG_DWORD && data.size() == 4) {
                uint32_t number = 0;
                // Reassembles the little-endian bytes and prints eight zero-padded upper-case
                // digits: bytes 04 00 00 00 give dword:00000004.
                for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(data[i]);
                char digits[9];
                for (int i = 7; i >= 0; --i, number >>= 4) digits[i] = kHexDigits[number & 0x0F];
                digits[8] = '\0';
                out += std::string("dword:") + digits;
            } else {
                out += "hex(";
                uint32_t kind = value.kind;
                std::string kindDigits;
                // Kind in hex without leading zeros; the do-while still writes "0" for kind 0.
                do {
                    kindDigits.insert(kindDigits.begin(), kHexDigits[kind & 0x0F]);
                    kind >>= 4;
                } while (kind);
                out += kindDigits + "):";
                for (size_t i = 0; i < data.size(); ++i) {
                    if (i) out += ',';
                    AppendHexByte(out, static_cast<unsigned char>(data[i]));
                }
            }
            out += '\n';
        }
    }
    return out;
}

// Linear, case-insensitive scan; the first match wins.
CSettingsKey* CSettingsHive::FindKey(const CString& keyPath) {
    for (auto& key : m_keys)
        if (SameNameNoCase(key.path.view(), keyPath.view())) return &key;
    return nullptr;
}

const CSettingsKey* CSettingsHive::FindKey(const CString& keyPath) const {
    for (const auto& key : m_keys)
        if (SameNameNoCase(key.path.view(), keyPath.view())) return &key;
    return nullptr;
}

const CSettingsValue* CSettingsHive::FindValue(const CString& keyPath, const CString& name) const {
    const CSettingsKey* key = FindKey(keyPath);
    if (!key) return nullptr;
    for (const auto& value : key->values)
        if (SameNameNoCase(value.name.view(), name.view())) return &value;
    return nullptr;
}

// A new key takes keyPath's spelling; an existing value is overwritten in place and keeps its
// name's spelling and position.
void CSettingsHive::SetValue(const CString& keyPath, const CString& name, uint32_t kind, std::string data) {
    CSettingsKey* key = FindKey(keyPath);
    if (!key) {
        m_keys.push_back(CSettingsKey{keyPath, {}});
        key = &m_keys.back();
    }
    for (auto& value : key->values)
        if (SameNameNoCase(value.name.view(), name.view())) {
            value.kind = kind;
            value.data = std::move(data);
            return;
        }
    key->values.push_back(CSettingsValue{name, kind, std::move(data)});
}

// Removes only the first case-insensitive match; the key stays even when it becomes empty.
bool CSettingsHive::DeleteValue(const CString& keyPath, const CString& name) {
    CSettingsKey* key = FindKey(keyPath);
    if (!key) return false;
    for (auto it = key->values.begin(); it != key->values.end(); ++it)
        if (SameNameNoCase(it->name.view(), name.view())) {
            key->values.erase(it);
            return true;
        }
    return false;
}
