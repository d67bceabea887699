#include "render/components/ClientArchive.h"

void AppendArchiveBool(CString& target, bool value) { target += value ? '1' : '0'; }

void AppendArchiveInt(CString& target, int32_t value) {
    const CString digits = CString::Formatted("%d", value);
    const CString length = CString::Formatted("%d", digits.GetLength());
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
