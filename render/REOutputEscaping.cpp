/*
 * Five escapers, each building a new string byte by byte from its input. Each one leaves every
 * byte it does not list as it stands. Nothing is shared between them.
 */
#include "render/REOutputEscaping.h"

#include <string_view>

CString EscapeAttributeText(const CString& text)
{
    CString out;
    for (char c : text.view()) {
        if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

CString EscapeAttributeAddress(const CString& address)
{
    CString out;
    for (char c : address.view()) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes up to and including space, DEL and the seven listed characters become '%' and two
        // upper-case hex digits: a space gives "%20" and "(" gives "%28".
        if (u <= ' ' || u == 0x7F || CString("\"'<>()\\").Find(c) >= 0)
            out.AppendFormat("%%%02X", u);
        else
            out += c;
    }
    return out;
}

CString EscapeScriptLiteral(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\'' || c == '"' || c == '<' || c == '>' || (c >= 1 && c < 32))
            out.AppendFormat("\\x%02X", c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

CString EscapeScriptAddress(const CString& scriptAddress)
{
    CString out;
    for (int i = 0; i < scriptAddress.GetLength(); ++i) {
        char c = scriptAddress[i];
        // '%' is encoded so that decoding the address gives it back: "50%" becomes "50%25".
        // "&quot;" becomes "&amp;quot;", which decodes to text rather than to a quote.
        if (c == '%')
            out += "%25";
        else if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&' && scriptAddress.Mid(i, 5) != "&amp;")
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

CString EscapeCssValue(const CString& value)
{
    CString out;
    for (char c : value.view()) {
        unsigned char b = static_cast<unsigned char>(c);
        bool kept = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0x80 ||
                    std::string_view(" #%.,()-_+").find(c) != std::string_view::npos;
        // Every other byte, NUL included, becomes a backslash, its hex code and a space that ends
        // the escape: ';' gives "\3B " and '"' gives "\22 ".
        if (kept && b != 0)
            out += c;
        else
            out.AppendFormat("\\%X ", b);
    }
    return out;
}
