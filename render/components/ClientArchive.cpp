/*
 * Encodes values into the client data string field by field (a bool as one digit, an int behind
 * its length, a string and a float as length-prefixed text), escapes that string for a
 * double-quoted JavaScript literal, and writes the block that feeds it to a SYS_Archive reader and
 * then to a page variable.
 */
#include "render/components/ClientArchive.h"

namespace {

// Keeps every line of a large data string short.
constexpr int kDataPieceLength = 160;

}  // namespace

void AppendArchiveBool(CString& target, bool value) { target += value ? '1' : '0'; }

// For example, 42 gives "242" and -123 gives "4-123", because the minus sign counts in the length.
// 1234567890 has 10 digits and gives "0101234567890". The longest int32 text, "-2147483648", is 11
// characters.
void AppendArchiveInt(CString& target, int32_t value) {
    const CString digits = CString::Formatted("%d", value);
    const CString length = CString::Formatted("%d", digits.GetLength());
    // A leading '0' marks a two-digit length; lengths 1 to 9 are written as one digit.
    if (length.GetLength() != 1) target += '0';
    target += length;
    target += digits;
}

void AppendArchiveString(CString& target, const CString& text) {
    AppendArchiveInt(target, text.GetLength());
    target += text;
}

void AppendArchiveFloat(CString& target, float value) {
    AppendArchiveString(target, CString::Formatted("%.4f", static_cast<double>(value)));
}

CString JsEscapeString(const CString& text) {
    CString escaped;
    for (const char ch : text.view()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '"') {
            escaped += '\\';
            escaped += ch;
        } else if ((byte >= 1 && byte <= 31) || byte >= 128 || ch == '<') {
            escaped.AppendFormat("\\x%02X", byte);
        } else {
            escaped += ch;
        }
    }
    return escaped;
}

void AppendClientDataBlock(CString& target, const CString& data, const CString& variable) {
    target += "{\r\n";
    target += "\tvar ar = new SYS_Archive();\r\n";
    target += "\tvar strData = \"\";\r\n";
    // Appended piece by piece: a site's search index makes this string large.
    for (int start = 0; start < data.GetLength(); start += kDataPieceLength) {
        target += "\tstrData += \"";
        target += JsEscapeString(data.Mid(start, kDataPieceLength));
        target += "\";\r\n";
    }
    target += "\tar.SetData(strData);\r\n";
    target += '\t';
    target += variable;
    target += ".Serialize(ar);\r\n";
    target += "}\r\n\r\n";
}
