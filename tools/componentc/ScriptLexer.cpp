/*
 * Turns a source text into tokens in one forward scan. Run skips blanks and comments, notes where
 * the next token starts, then picks a reader by its first character: a letter or underscore for a
 * name, a digit for a number, a quote for a text, and anything else for punctuation. Advance is
 * the only step that moves through the text, so line and column stay in step with the position.
 * Columns count bytes, so a multi-byte UTF-8 character spans several columns. The first fault
 * throws ScriptFault at once and ends the scan.
 */
#include "tools/componentc/ScriptLexer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Cp1252.h"

namespace {

// Longest first, so that "<<" is not read as two "<".
const char* const kPunctuation[] = {
    "..", "==", "!=", "<=", ">=", "<<", ">>", "&&", "||", "+=", "-=", "*=", "/=", "%=", "++", "--",
    "{",  "}",  "(",  ")",  "[",  "]",  ";",  ",",  ".",  "?",  ":",  "=",  "<",  ">",  "+",  "-",
    "*",  "/",  "%",  "!",  "&",  "|",  "^",
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

// Gives the value of a hexadecimal digit, or -1 for any other character, so callers use it both to
// test and to convert; for example, 'b' gives 11.
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lexer {
public:
    Lexer(const std::string& source, int fileIndex) : m_source(source), m_fileIndex(fileIndex) {}

    // The end token is pushed with the default kind kEnd and the place just past the last blank or
    // comment, so the list always ends with exactly one kEnd and holds no other.
    std::vector<ScriptToken> Run() {
        std::vector<ScriptToken> tokens;
        for (;;) {
            SkipSpaceAndComments();
            ScriptToken token;
            token.place = Here();
            if (m_pos >= m_source.size()) {
                tokens.push_back(token);
                return tokens;
            }
            const char c = m_source[m_pos];
            if (IsNameStart(c)) {
                token.kind = ScriptToken::kName;
                const size_t start = m_pos;
                while (m_pos < m_source.size() && IsNamePart(m_source[m_pos])) Advance();
                token.text = m_source.substr(start, m_pos - start);
            } else if (IsDigit(c)) {
                ReadNumber(token);
            } else if (c == '"') {
                ReadText(token);
            } else {
                ReadPunctuation(token);
            }
            tokens.push_back(std::move(token));
        }
    }

private:
    SourcePlace Here() const { return {m_fileIndex, m_line, m_column}; }

    [[noreturn]] void Fail(const SourcePlace& place, const std::string& message) const { throw ScriptFault{place, message}; }

    // Column 1 starts each line and a newline moves to the next line. Callers must check m_pos
    // against the size first, since this reads the current byte.
    void Advance() {
        if (m_source[m_pos] == '\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
        ++m_pos;
    }

    bool StartsWith(const char* text) const { return m_source.compare(m_pos, std::strlen(text), text) == 0; }

    void SkipSpaceAndComments() {
        while (m_pos < m_source.size()) {
            const char c = m_source[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Advance();
            } else if (StartsWith("//")) {
                while (m_pos < m_source.size() && m_source[m_pos] != '\n') Advance();
            } else if (StartsWith("/*")) {
                const SourcePlace start = Here();
                Advance();
                Advance();
                while (m_pos < m_source.size() && !StartsWith("*/")) Advance();
                if (m_pos >= m_source.size()) Fail(start, "comment without its end \"*/\"");
                Advance();
                Advance();
            } else {
                return;
            }
        }
    }

    // A dot followed by a digit, or an exponent, makes the number a float. A name character right
    // after the number fails, so "12ab" or "0x1g" is an error rather than two tokens.
    void ReadNumber(ScriptToken& token) {
        const size_t start = m_pos;
        bool isFloat = false;
        if (StartsWith("0x") || StartsWith("0X")) {
            Advance();
            Advance();
            while (m_pos < m_source.size() && HexDigit(m_source[m_pos]) >= 0) Advance();
        } else {
            while (m_pos < m_source.size() && IsDigit(m_source[m_pos])) Advance();
            // "1..5" is a range of two ints, not a float.
            if (m_pos + 1 < m_source.size() && m_source[m_pos] == '.' && IsDigit(m_source[m_pos + 1])) {
                isFloat = true;
                Advance();
                while (m_pos < m_source.size() && IsDigit(m_source[m_pos])) Advance();
            }
            if (m_pos < m_source.size() && (m_source[m_pos] == 'e' || m_source[m_pos] == 'E')) {
                isFloat = true;
                Advance();
                if (m_pos < m_source.size() && (m_source[m_pos] == '+' || m_source[m_pos] == '-')) Advance();
                if (m_pos >= m_source.size() || !IsDigit(m_source[m_pos])) Fail(token.place, "exponent without digits");
                while (m_pos < m_source.size() && IsDigit(m_source[m_pos])) Advance();
            }
        }
        if (m_pos < m_source.size() && IsNamePart(m_source[m_pos])) Fail(Here(), "a name cannot start with a digit");
        token.text = m_source.substr(start, m_pos - start);
        // Cleared so that an ERANGE left over from an earlier call cannot fail the int check
        // below.
        errno = 0;
        if (isFloat) {
            token.kind = ScriptToken::kFloat;
            token.floatValue = std::strtod(token.text.c_str(), nullptr);
        } else {
            token.kind = ScriptToken::kInt;
            const bool hex = token.text.size() > 1 && (token.text[1] == 'x' || token.text[1] == 'X');
            // A token of just "0x" has no digits, and strtoll on the empty rest would give 0, so
            // it is refused.
            if (hex && token.text.size() == 2) Fail(token.place, "hexadecimal number without digits");
            token.intValue = std::strtoll(token.text.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10);
            // Hexadecimal numbers may give all 32 bits (0xFFFFFFFF is -1); decimal ones must fit.
            const long long limit = hex ? 0xFFFFFFFFLL : 2147483648LL;  // the sign comes from a minus
            // strtoll reports ERANGE beyond the long long range, and the limit catches the rest:
            // for example, decimal 3000000000 or hex 0x100000000.
            if (errno == ERANGE || token.intValue > limit) Fail(token.place, "number too large for an int");
            // Hex values above the int range wrap into negatives: 0x80000000, which is 2147483648,
            // becomes 2147483648 - 4294967296 = -2147483648.
            if (hex && token.intValue > 0x7FFFFFFF) token.intValue -= 0x100000000LL;
        }
    }

    // Builds the text's bytes as UTF-8, with each escape turned into UTF-8 too, then converts the
    // whole text to the code page once. A raw newline or the end of the source before the closing
    // quote fails at the opening quote, so a text cannot span lines.
    void ReadText(ScriptToken& token) {
        token.kind = ScriptToken::kText;
        Advance();  // the opening quote
        std::string utf8;
        for (;;) {
            if (m_pos >= m_source.size() || m_source[m_pos] == '\n') Fail(token.place, "text without its closing quote");
            const char c = m_source[m_pos];
            if (c == '"') {
                Advance();
                break;
            }
            if (c != '\\') {
                utf8 += c;
                Advance();
                continue;
            }
            // Escape faults point at the backslash, not at the start of the text.
            const SourcePlace escapePlace = Here();
            Advance();
            if (m_pos >= m_source.size()) Fail(escapePlace, "text without its closing quote");
            const char e = m_source[m_pos];
            Advance();
            switch (e) {
                case 'n': utf8 += '\n'; break;
                case 'r': utf8 += '\r'; break;
                case 't': utf8 += '\t'; break;
                case '\\': utf8 += '\\'; break;
                case '"': utf8 += '"'; break;
                case '\'': utf8 += '\''; break;
                case 'x': {
                    // Both digits are checked before either is taken, so a single digit followed
                    // by the quote fails instead of swallowing the quote.
                    const int high = m_pos < m_source.size() ? HexDigit(m_source[m_pos]) : -1;
                    const int low = m_pos + 1 < m_source.size() ? HexDigit(m_source[m_pos + 1]) : -1;
                    if (high < 0 || low < 0) Fail(escapePlace, "\\x needs two hexadecimal digits");
                    Advance();
                    Advance();
                    // For example, \x2A gives 2*16+10 = 42.
                    const int byte = high * 16 + low;
                    if (byte == 0) Fail(escapePlace, "a text cannot hold a zero byte");
                    // A byte of the code page, written as its UTF-8 form so one conversion serves.
                    utf8 += cp1252::ToUtf8(std::string(1, static_cast<char>(byte)));
                    break;
                }
                default: Fail(escapePlace, std::string("unknown escape \\") + e);
            }
        }
        // Converting back to UTF-8 must give the same bytes; otherwise some character had no form
        // in the code page.
        const CString converted = cp1252::FromUtf8(utf8);
        if (cp1252::ToUtf8(converted.view()) != utf8) Fail(token.place, "text holds a character that Windows-1252 lacks");
        token.value = converted;
    }

    void ReadPunctuation(ScriptToken& token) {
        for (const char* punct : kPunctuation) {
            if (StartsWith(punct)) {
                token.kind = ScriptToken::kPunct;
                token.text = punct;
                // Each byte of the match goes through Advance so the column stays right.
                for (size_t i = 0; i < std::strlen(punct); ++i) Advance();
                return;
            }
        }
        const unsigned char c = static_cast<unsigned char>(m_source[m_pos]);
        // A printable ASCII byte is quoted in the message. Other bytes, such as the lead byte of a
        // UTF-8 character outside a text, get a message without the byte.
        if (c >= 0x20 && c < 0x7F) Fail(token.place, std::string("unexpected character '") + static_cast<char>(c) + "'");
        Fail(token.place, "unexpected character outside a text");
    }

    const std::string& m_source;
    int m_fileIndex;
    // Byte offset into m_source. Line and column are 1-based and change only through Advance.
    size_t m_pos = 0;
    int m_line = 1;
    int m_column = 1;
};

}  // namespace

// Each call uses a new Lexer, so position, line and column start over for each file, and fileIndex
// goes into every token's place.
std::vector<ScriptToken> TokenizeScript(const std::string& source, int fileIndex) { return Lexer(source, fileIndex).Run(); }
