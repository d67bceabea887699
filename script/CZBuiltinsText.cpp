// Built-ins 31-50: text measures, pieces, case, search, splitting and the quoting for pages.
// Positions and lengths count bytes; the first byte is position 0.
#include <string>
#include <vector>

#include "platform/SplitString.h"
#include "script/CZBuiltins.h"
#include "script/CZContext.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"

namespace {

// Callers always pass a start inside the text and a count that stays inside it.
// std::string::substr would throw std::out_of_range for a start past the end.
CString Bytes(const std::string& text, int start, int count) {
    return CString(text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

void IsEmpty(CZFuncExt& f, CZContext& c) { SetBuiltinResult(f, GetBuiltinArgString(c, 0).IsEmpty()); }

void Length(CZFuncExt& f, CZContext& c) { SetBuiltinResult(f, static_cast<int32_t>(GetBuiltinArgString(c, 0).GetLength())); }

// An index outside the text gives 0 rather than an error, so CharCodeAt("A", 1) returns 0.
void CharCodeAt(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    const int32_t at = GetBuiltinArgInt(c, 1);
    // Bytes read as signed: 0x80-0xFF give -128 to -1.
    const int32_t code = at >= 0 && at < text.GetLength() ? static_cast<signed char>(text.str()[static_cast<size_t>(at)]) : 0;
    SetBuiltinResult(f, code);
}

// A negative count gives empty text, and a count at or past the length gives the whole text. So
// Left("abc", 5) is "abc" and Left("abc", 2) is "ab".
void Left(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    const int32_t count = GetBuiltinArgInt(c, 1);
    SetBuiltinResult(f, count < 0 ? CString() : count >= text.GetLength() ? text : Bytes(text.str(), 0, count));
}

// The piece starts at length minus count, so Right("abcde", 2) starts at position 3 and gives
// "de".
void Right(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    const int32_t count = GetBuiltinArgInt(c, 1);
    const int length = text.GetLength();
    SetBuiltinResult(f, count < 0 ? CString() : count >= length ? text : Bytes(text.str(), length - count, count));
}

// The count is cut to what remains after start, so Mid("abcde", 3, 10) takes 5 - 3 = 2 bytes and
// gives "de".
void Mid(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    const int32_t start = GetBuiltinArgInt(c, 1);
    const int32_t count = GetBuiltinArgInt(c, 2);
    const int length = text.GetLength();
    // A start at or past the end, or any negative argument, gives empty text and no error.
    if (start < 0 || count < 0 || start >= length) {
        SetBuiltinResult(f, CString());
        return;
    }
    SetBuiltinResult(f, Bytes(text.str(), start, count < length - start ? count : length - start));
}

void ToUpper(CZFuncExt& f, CZContext& c) { SetBuiltinResult(f, GetBuiltinArgString(c, 0).MakeUpper()); }

void ToLower(CZFuncExt& f, CZContext& c) { SetBuiltinResult(f, GetBuiltinArgString(c, 0).MakeLower()); }

// The two texts of a search, lower-cased alike when case is to be ignored.
struct SearchArgs {
    // The third script argument decides whether case is ignored. Both texts are lowered so that
    // the same mapping applies to each.
    explicit SearchArgs(const CZContext& c) : text(GetBuiltinArgString(c, 0)), part(GetBuiltinArgString(c, 1)) {
        if (GetBuiltinArgBool(c, 2)) {
            text.MakeLower();
            part.MakeLower();
        }
    }
    CString text;
    CString part;
};

// std::string::npos becomes -1, which is the scripts' value for "not found".
int32_t Position(size_t found) { return found == std::string::npos ? -1 : static_cast<int32_t>(found); }

// This finds the first match, and an empty part is found at 0.
void Find(CZFuncExt& f, CZContext& c) {
    const SearchArgs args(c);
    SetBuiltinResult(f, Position(args.text.str().find(args.part.str())));
}

// The last match, overlapping ones included; an empty part is found at the end.
void ReverseFind(CZFuncExt& f, CZContext& c) {
    const SearchArgs args(c);
    SetBuiltinResult(f, Position(args.text.str().rfind(args.part.str())));
}

// An empty separator gives the whole text as one piece: there is nothing to split at.
void Split(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    const CString separator = GetBuiltinArgString(c, 1);
    std::vector<CString> pieces;
    SplitString(pieces, text, separator);
    SetBuiltinResult(f, pieces);
}

// Each byte from 0x80 up becomes a decimal character reference, for example 0xE9 becomes "&#233;".
// A byte sequence of several bytes is encoded byte by byte. ASCII bytes, including "<" and "&",
// pass through unchanged.
void HtmlEncode(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    CString out;
    for (char ch : text.str()) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80)
            out.AppendFormat("&#%d;", byte);
        else
            out += ch;
    }
    SetBuiltinResult(f, out);
}

// --- quoting steps ------------------------------------------------------------------------

void AmpersandStep(CString& t) { ReplaceAll(t, "&", "&amp;"); }

// This step leaves "&" alone, so it can follow AmpersandStep without escaping the ampersands of
// its own entities a second time.
void EntityStep(CString& t) {
    ReplaceAll(t, "<", "&lt;");
    ReplaceAll(t, ">", "&gt;");
    ReplaceAll(t, "\"", "&quot;");
    ReplaceAll(t, "'", "&#39;");
}

// Carriage returns are dropped first, so "\r\n" gives a single "<br />".
void LineBreakStep(CString& t) {
    t.Remove('\r');
    ReplaceAll(t, "\n", "<br />");
}

void SpaceStep(CString& t) { ReplaceAll(t, "  ", " &nbsp;"); }

void DoubleBackslashes(CString& t) { ReplaceAll(t, "\\", "\\\\"); }

// Each quoting function is registered through this template. It quotes a copy of the first
// argument and returns that copy.
template <void (*Quote)(CString&)>
void Quoted(CZFuncExt& f, CZContext& c) {
    CString text = GetBuiltinArgString(c, 0);
    Quote(text);
    SetBuiltinResult(f, text);
}

// Ampersands go first, because the later steps insert entities whose "&" must stay as it is. Run
// last, that step would turn "&lt;" into "&amp;lt;".
void QuoteHtml(CString& t) {
    AmpersandStep(t);
    EntityStep(t);
    LineBreakStep(t);
    SpaceStep(t);
}

void QuoteJS(CString& t) {
    // The HTML steps insert no backslashes, so only the backslashes already in the text are
    // doubled.
    DoubleBackslashes(t);
    QuoteHtml(t);
}

// The entities come out doubled and the inserted line breaks escaped: the text ends up inside
// an attribute's script that writes markup.
void QuoteJSInline(CString& t) {
    DoubleBackslashes(t);
    EntityStep(t);
    // The order turns "<" into "&lt;" first and then into "&amp;lt;". The closing EntityStep then
    // turns the "<br />" added by LineBreakStep into "&lt;br /&gt;".
    AmpersandStep(t);
    LineBreakStep(t);
    SpaceStep(t);
    EntityStep(t);
}

void QuoteJSRaw(CString& t) {
    // Backslashes are doubled first, so the escapes added afterwards keep a single backslash. For
    // example, a"b becomes a\"b and a\b becomes a\\b.
    DoubleBackslashes(t);
    ReplaceAll(t, "\"", "\\\"");
    // The apostrophe becomes a hex escape and CR and LF become \r and \n. This lets the result sit
    // on one line inside a script string quoted either way.
    ReplaceAll(t, "'", "\\x27");
    ReplaceAll(t, "\r", "\\r");
    ReplaceAll(t, "\n", "\\n");
}

void StringReplace(CZFuncExt& f, CZContext& c) {
    CString text = GetBuiltinArgString(c, 0);
    const CString from = GetBuiltinArgString(c, 1);
    const CString to = GetBuiltinArgString(c, 2);
    ReplaceAll(text, from, to);
    SetBuiltinResult(f, text);
}

}  // namespace

// In each AddBuiltin call, the first value after the name has the function's result kind, and the
// pointed-to values give its argument kinds in order.
void RegisterTextBuiltins(CZFuncList& list) {
    const CZValue s{CString()}, i{int32_t{0}}, b{true};
    // Split returns an array whose element kind is string. Its class text is empty, since its
    // items are not objects.
    CZValue array(CZValue::kArray, CString());
    array.m_elementKind = CZValue::kString;
    AddBuiltin(list, IsEmpty, "IsEmpty", b, &s);
    AddBuiltin(list, Length, "Length", i, &s);
    AddBuiltin(list, CharCodeAt, "CharCodeAt", i, &s, &i);
    AddBuiltin(list, Left, "Left", s, &s, &i);
    AddBuiltin(list, Mid, "Mid", s, &s, &i, &i);
    AddBuiltin(list, Right, "Right", s, &s, &i);
    AddBuiltin(list, ToUpper, "ToUpper", s, &s);
    AddBuiltin(list, ToLower, "ToLower", s, &s);
    // The boolean third argument of Find and ReverseFind selects a search that ignores case.
    AddBuiltin(list, Find, "Find", i, &s, &s, &b);
    AddBuiltin(list, ReverseFind, "ReverseFind", i, &s, &s, &b);
    AddBuiltin(list, Split, "Split", array, &s, &s);
    AddBuiltin(list, HtmlEncode, "HtmlEncode", s, &s);
    AddBuiltin(list, Quoted<AmpersandStep>, "QuoteAmp", s, &s);
    AddBuiltin(list, Quoted<EntityStep>, "QuoteString", s, &s);
    AddBuiltin(list, Quoted<QuoteJSRaw>, "QuoteStringJSRaw", s, &s);
    AddBuiltin(list, Quoted<QuoteJS>, "QuoteStringJS", s, &s);
    AddBuiltin(list, Quoted<QuoteJSInline>, "QuoteStringJSInline", s, &s);
    AddBuiltin(list, Quoted<QuoteHtml>, "QuoteStringHtml", s, &s);
    AddBuiltin(list, Quoted<LineBreakStep>, "MakeBR", s, &s);
    AddBuiltin(list, StringReplace, "StringReplace", s, &s, &s, &s);
}
