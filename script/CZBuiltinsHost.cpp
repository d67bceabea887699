// Built-ins 51-65: what only the program running the script knows (date formats and names,
// text styles, field codes, the server framework's keys). Each asks the host of the run; an
// unanswered request leaves the prepared output as it was.
#include <climits>
#include <string>
#include <vector>

#include "platform/CLocale.h"
#include "platform/CTime.h"
#include "platform/SplitString.h"
#include "script/CZBuiltins.h"
#include "script/CZContext.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZHost.h"
#include "script/CZScript.h"

namespace {

// The answer to a request with an input text; `out` keeps what it held when none comes.
void Ask(const CZContext& context, int code, const CString& input, CString& out) {
    if (CZScript* script = context.GetScript()) script->CallHost(code, input, out);
}

void Ask(const CZContext& context, int code, CString& out) {
    if (CZScript* script = context.GetScript()) script->CallHost(code, out);
}

bool EqualsNoCase(const CString& text, const char* word) {
    return text.GetLength() == CString(word).GetLength() && text.CompareNoCase(word) == 0;
}

// "{long}" and "{short}" stand for the project's date formats; any other text is a format.
CString ResolveDateFormat(const CZContext& context, CString format) {
    if (EqualsNoCase(format, "{long}")) Ask(context, CZHost::kLongDateFormat, format);
    if (EqualsNoCase(format, "{short}")) Ask(context, CZHost::kShortDateFormat, format);
    return format;
}

std::vector<CString> Split(const CString& text, const char* separator) {
    std::vector<CString> pieces;
    SplitString(pieces, text, separator);
    return pieces;
}

// atoi's rules, kept within the int range.
int FieldValue(const std::string& text) {
    const long value = clocale_fmt::ParseLong(text.c_str(), nullptr, 10);
    return static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

// Year, month from 0, day, hour, minute, second: false unless the text holds exactly six
// comma-separated fields.
bool ParseDateFields(const CString& text, int fields[6]) {
    const std::string& all = text.str();
    size_t commas = 0;
    for (char ch : all) commas += ch == ',';
    if (commas != 5) return false;
    size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        const size_t comma = i < 5 ? all.find(',', pos) : all.size();
        fields[i] = FieldValue(all.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return true;
}

// The fields that a local date-time can hold; a day past the month's end rolls into the next.
bool AreDateFieldsInRange(const int f[6]) {
    return f[0] >= 1900 && f[0] <= 9999 && f[1] >= 0 && f[1] <= 11 && f[2] >= 1 && f[2] <= 31 && f[3] >= 0 &&
           f[3] <= 23 && f[4] >= 0 && f[4] <= 59 && f[5] >= 0 && f[5] <= 59;
}

// The format with its placeholders replaced, in this order, from the time and the names text
// ("months###short months###weekdays###short weekdays", each list joined by "|||", weekdays
// from Monday); empty when the names text has fewer than four groups.
CString FormatWithNames(const CString& names, const CString& format, const CTime& time) {
    const std::vector<CString> groups = Split(names, "###");
    if (groups.size() < 4) return CString();
    const std::vector<CString> months = Split(groups[0], "|||");
    const std::vector<CString> shortMonths = Split(groups[1], "|||");
    const std::vector<CString> weekdays = Split(groups[2], "|||");
    const std::vector<CString> shortWeekdays = Split(groups[3], "|||");

    static const char* const kCodes[][2] = {
        {"%#Y", "%#Y"}, {"%Y", "%Y"},   {"%y", "%y"},   {"%#y", "%#y"}, {"%m", "%m"},   {"%#m", "%#m"},
        {"%#D", "%#d"}, {"%#d", "%#d"}, {"%D", "%d"},   {"%d", "%d"},   {"%H", "%H"},   {"%M", "%M"},
        {"%S", "%S"},   {"%#H", "%#H"}, {"%#M", "%#M"}, {"%#S", "%#S"},
    };
    CString out = format;
    for (const auto& [placeholder, code] : kCodes) ReplaceAll(out, placeholder, time.Format(code));

    const int month = FieldValue(time.Format("%#m").str()) - 1;
    const int weekday = (FieldValue(time.Format("%#w").str()) + 6) % 7;
    if (months.size() == 12) ReplaceAll(out, "%B", months[static_cast<size_t>(month)]);
    if (shortMonths.size() == 12) ReplaceAll(out, "%b", shortMonths[static_cast<size_t>(month)]);
    if (weekdays.size() == 7) ReplaceAll(out, "%A", weekdays[static_cast<size_t>(weekday)]);
    if (shortWeekdays.size() == 7) ReplaceAll(out, "%a", shortWeekdays[static_cast<size_t>(weekday)]);
    return out;
}

void FormatDate(CZFuncExt& f, CZContext& c) {
    const CString date = GetBuiltinArgString(c, 0);
    const CString format = ResolveDateFormat(c, GetBuiltinArgString(c, 1));
    int fields[6];
    if (!ParseDateFields(date, fields)) {
        SetBuiltinResult(f, CString());
        return;
    }
    CString names;
    Ask(c, CZHost::kDateNames, names);
    // Fields beyond what a date-time holds give the empty text, as a malformed date does.
    if (!AreDateFieldsInRange(fields)) {
        SetBuiltinResult(f, CString());
        return;
    }
    const CTime time(fields[0], fields[1] + 1, fields[2], fields[3], fields[4], fields[5]);
    SetBuiltinResult(f, FormatWithNames(names, format, time));
}

void GetDateFormat(CZFuncExt& f, CZContext& c) { SetBuiltinResult(f, ResolveDateFormat(c, GetBuiltinArgString(c, 0))); }

// One list of the date names; without its group in the answer the last result stays.
template <size_t Group>
void GetLangNames(CZFuncExt& f, CZContext& c) {
    CString names;
    Ask(c, CZHost::kDateNames, names);
    const std::vector<CString> groups = Split(names, "###");
    if (groups.size() <= Group) return;
    SetBuiltinResult(f, Split(groups[Group], "|||"));
}

// The answer to a request whose input is the first argument.
template <int Code>
void AskWithArg(CZFuncExt& f, CZContext& c) {
    const CString input = GetBuiltinArgString(c, 0);
    CString out;
    Ask(c, Code, input, out);
    SetBuiltinResult(f, out);
}

void CdbStyleGetAttribute(CZFuncExt& f, CZContext& c) {
    const CString input = GetBuiltinArgString(c, 0) + "~~~" + GetBuiltinArgString(c, 1);
    CString out;
    Ask(c, CZHost::kStyleAttribute, input, out);
    SetBuiltinResult(f, out);
}

void TwkfIsServiceInstalled(CZFuncExt& f, CZContext& c) {
    const CString input = GetBuiltinArgString(c, 0);
    int installed = 0;
    CString out;
    if (CZScript* script = c.GetScript()) script->CallHost(CZHost::kServiceInstalled, 0, input, installed, out);
    SetBuiltinResult(f, installed != 0);
}

void TwkfGetSystemType(CZFuncExt& f, CZContext& c) {
    CString out;
    Ask(c, CZHost::kSystemType, out);
    SetBuiltinResult(f, out);
}

// The framework keeps its administrator, database and mail passwords among its keys; a page
// script gets none of them, so that none ends up in a published page.
bool IsPasswordKey(CString key) { return key.MakeUpper().str().find("PASSWORD") != std::string::npos; }

template <int Code>
void AskForKey(CZFuncExt& f, CZContext& c) {
    const CString key = GetBuiltinArgString(c, 0);
    CString out;
    if (!IsPasswordKey(key)) Ask(c, Code, key, out);
    SetBuiltinResult(f, out);
}

}  // namespace

void RegisterHostBuiltins(CZFuncList& list) {
    const CZValue s{CString()}, notInstalled{false};
    CZValue array(CZValue::kArray, CString());
    array.m_elementKind = CZValue::kString;
    AddBuiltin(list, FormatDate, "FormatDate", s, &s, &s);
    AddBuiltin(list, GetDateFormat, "GetDateFormat", s, &s);
    AddBuiltin(list, GetLangNames<0>, "GetLangMonths", array);
    AddBuiltin(list, GetLangNames<1>, "GetLangMonthsShort", array);
    AddBuiltin(list, GetLangNames<2>, "GetLangWeekdays", array);
    AddBuiltin(list, GetLangNames<3>, "GetLangWeekdaysShort", array);
    AddBuiltin(list, AskWithArg<CZHost::kStyleAttributes>, "CdbStyleGetAttributes", s, &s);
    AddBuiltin(list, CdbStyleGetAttribute, "CdbStyleGetAttribute", s, &s, &s);
    AddBuiltin(list, AskWithArg<CZHost::kReplaceFields>, "CdbFieldsReplaceInText", s, &s);
    AddBuiltin(list, AskWithArg<CZHost::kServicePage>, "TwkfGetServicePage", s, &s);
    AddBuiltin(list, TwkfIsServiceInstalled, "TwkfIsServiceInstalled", notInstalled, &s);
    AddBuiltin(list, TwkfGetSystemType, "TwkfGetSystemType", s);
    AddBuiltin(list, AskForKey<CZHost::kKey>, "TwkfGetKey", s, &s);
    AddBuiltin(list, AskForKey<CZHost::kFilenameFromKey>, "TwkfGetFilenameFromKey", s, &s);
    AddBuiltin(list, AskForKey<CZHost::kAbsoluteFilenameFromKey>, "TwkfGetAbsoluteFilenameFromKey", s, &s);
}
