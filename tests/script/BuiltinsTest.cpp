// The built-in functions that work without the host, called from real scripts.
#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/CZBuiltins.h"
#include "script/CZScope.h"
#include "tests/script/BuiltinRunner.h"

using namespace zt;

namespace {

// The names every fresh function list must hold as native functions. The first test checks both
// this array and the list against 65, so adding or removing a built-in means changing this array,
// both 65s and the later 66 and 65 for the copies.
const char* const kBuiltinNames[] = {
    "Write", "WriteLn", "Seed", "Random", "ParseInt", "ParseFloat", "Abs", "Acos", "Asin", "Atan", "Atan2", "Ceil", "Cos",
    "Cosh", "Exp", "Fabs", "Floor", "Fmin", "Fmax", "Log", "Log10", "Min", "Max", "Pow", "Sin", "Sinh", "Sqrt", "Tan",
    "Tanh", "RGBToHex", "IsEmpty", "Length", "CharCodeAt", "Left", "Mid", "Right", "ToUpper", "ToLower", "Find",
    "ReverseFind", "Split", "HtmlEncode", "QuoteAmp", "QuoteString", "QuoteStringJSRaw", "QuoteStringJS",
    "QuoteStringJSInline", "QuoteStringHtml", "MakeBR", "StringReplace", "FormatDate", "GetDateFormat", "GetLangMonths",
    "GetLangMonthsShort", "GetLangWeekdays", "GetLangWeekdaysShort", "CdbStyleGetAttributes", "CdbStyleGetAttribute",
    "CdbFieldsReplaceInText", "TwkfGetServicePage", "TwkfIsServiceInstalled", "TwkfGetSystemType", "TwkfGetKey",
    "TwkfGetFilenameFromKey", "TwkfGetAbsoluteFilenameFromKey"};

// Adds each entry's IsNative() as 0 or 1. A list of the 65 built-ins plus one script function
// gives 65.
int CountNatives(const CZFuncList& list) {
    int count = 0;
    for (const auto& entry : list.GetFunctions()) count += entry.second->IsNative();
    return count;
}

// One built-in call: a label printed on failure, a factory for its expression, and the text
// expected without the runner's trailing separator.
struct Case {
    const char* what;
    // A factory rather than a ready expression, so each case's tree is built only when its own
    // runner runs it.
    std::function<CZExpr*()> expr;
    std::string expected;
};

// Each case gets a fresh runner, so a seed or an error in one case cannot reach the next. A
// successful value is printed followed by "|", so "42" is compared as "42|". Error texts,
// recognised by their "ERROR:" prefix, are compared as they stand.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        BuiltinRunner runner;
        const bool fails = c.expected.starts_with("ERROR:");
        EXPECT_EQ(runner.Run({c.expr()}), fails ? c.expected : c.expected + "|") << c.what;
    }
}

// The square root of -1 gives NaN. The cases feed it to Ceil, Fmin and Fmax, where argument order
// matters: Fmin(NaN, 1) gives 1.0000 but Fmin(1, NaN) gives -nan.
CZExpr* Nan() { return Call("Sqrt", {Float(-1.0f)}); }

// The shared prefix of conversion failures; each case appends the detail in parentheses.
const std::string kConversionError = "ERROR: Error (61) [ZValue] Can't make implicit type conversion";

}  // namespace

TEST(Builtins, EveryListCarriesTheBuiltinsUnderTheirExactNames) {
    CZFuncList list;
    // Keeps the array in step with the count the list is checked against below.
    EXPECT_EQ(std::size(kBuiltinNames), 65u);
    for (const char* name : kBuiltinNames) {
        const CZFunc* function = list.Find(name);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_TRUE(function->IsNative()) << name;
    }
    EXPECT_EQ(list.GetFunctions().size(), 65u);
    // Lookup is case-sensitive: "write" does not find "Write".
    EXPECT_EQ(list.Find("write"), nullptr);

    // A script's own function of a built-in's name is refused; copies and loads make the
    // built-ins afresh beside the script's functions, and storage leaves them out.
    std::unique_ptr<CZFunc> shadow(new CZFunc("Length", new CZVarList(), new CZValue(int32_t{0}), nullptr));
    // Refused because "Length" is already a built-in. The unique_ptr frees the refused function at
    // the end of the test.
    EXPECT_FALSE(list.Add(shadow.get()));
    // One script function beside the 65 built-ins, so copies should hold 66.
    ASSERT_TRUE(list.Add(new CZFunc("Main::Render", new CZVarList(), new CZValue(int32_t{0}), nullptr)));
    std::unique_ptr<CZFuncList> copy(list.Clone());
    auto loaded = RoundTrip(list);
    ASSERT_TRUE(loaded);
    // For both the clone and the stored-and-read list: 66 functions, 65 of them native, and a
    // "Write" that is a different object from the original list's.
    for (const CZFuncList* other : {copy.get(), loaded.get()}) {
        EXPECT_EQ(other->GetFunctions().size(), 66u);
        EXPECT_EQ(CountNatives(*other), 65);
        EXPECT_NE(other->Find("Write"), list.Find("Write"));
    }
    // Stored, the list is its own function alone.
    CZFuncList onlyOwn;
    // Emptied first, so the comparison is against a list holding nothing but the one script
    // function.
    onlyOwn.Clear();
    ASSERT_TRUE(onlyOwn.Add(new CZFunc("Main::Render", new CZVarList(), new CZValue(int32_t{0}), nullptr)));
    // Equal bytes show that the 65 built-ins add nothing to what is stored.
    EXPECT_EQ(StoreObject(&list), StoreObject(&onlyOwn));
}

// Each write returns its byte count, printed after the written text. "abc" gives 3. WriteLn adds
// "\n", so "abc" gives 4. The int 12 is written as "12" and gives 2. Together they produce
// "abc3|abc\n4|122|".
TEST(Builtins, WriteSendsToTheRunsOutputAndCountsTheBytes) {
    BuiltinRunner runner;
    EXPECT_EQ(runner.Run({Call("Write", {Str("abc")}), Call("WriteLn", {Str("abc")}), Call("Write", {Int(12)})}),
              "abc3|abc\n4|122|");

    // Outside a run the list has no sink: nothing is written and the result is 0.
    CZScript script;
    // Binds arg1 by hand, the way a call would, so the function can be invoked directly without a
    // runner.
    CZScope scope;
    scope.m_vars.AddVar(new CZVar("arg1", new CZValue("abc")));
    CZContext context(&script, &scope, nullptr);
    for (const char* name : {"Write", "WriteLn"}) {
        CZFunc* function = script.GetFuncList()->Find(name);
        // Calling the CZFunc directly leaves the answer in m_result, which is read below.
        function->Call(context);
        EXPECT_EQ(function->m_result->m_kind, CZValue::kInt) << name;
        EXPECT_EQ(function->m_result->m_intValue, 0) << name;
    }
}

// Length finds arg1 in the outer scope by searching from the inner scope.
TEST(Builtins, ArgumentsAreFoundThroughTheScopesAndChecked) {
    CZScript script;
    CZScope outer;
    outer.m_vars.AddVar(new CZVar("arg1", new CZValue("four")));
    CZScope inner(&outer);
    CZContext context(&script, &inner, nullptr);
    CZFunc* length = script.GetFuncList()->Find("Length");
    length->Call(context);
    // "four" has four characters.
    EXPECT_EQ(length->m_result->m_intValue, 4);

    CZScope none;
    CZContext bare(&script, &none, nullptr);
    // With no arg1 in any scope, the call throws ZE_INVALID_ARGUMENT naming the missing variable.
    // CatchError returns the thrown error.
    CZError missing = CatchError([&] { length->Call(bare); });
    EXPECT_EQ(missing.m_code, CZError::ZE_INVALID_ARGUMENT);
    EXPECT_EQ(missing.GetMessage().str(), "Invalid argument (arg1)");
    // The accessors convert as an assignment does, and refuse what it refuses.
    EXPECT_EQ(GetBuiltinArgString(context, 0).str(), "four");
    EXPECT_EQ(CatchError([&] { GetBuiltinArgInt(context, 0); }).m_code, CZError::ZE_IMPLICIT_CONVERSION);
    // Index 1 means arg2, which is bound nowhere, so the error's detail names it.
    EXPECT_EQ(CatchError([&] { GetBuiltinArgBool(context, 1); }).m_detail.str(), "arg2");
    // A failing call leaves the previous result in place.
    EXPECT_EQ(length->m_result->m_intValue, 4);
}

// Seed returns its argument, 1. After it, Random(100) gives 41, 67, 34.
TEST(Builtins, TheRandomGeneratorRepeatsAfterASeed) {
    BuiltinRunner runner;
    auto draw = [] { return Call("Random", {Int(100)}); };
    EXPECT_EQ(runner.Run({Call("Seed", {Int(1)}), draw(), draw(), draw()}), "1|41|67|34|");
    // Reseeding repeats the first draw, 41, even with a larger bound. The second draw with bound
    // 40000 is 18467.
    EXPECT_EQ(runner.Run({Call("Seed", {Int(1)}), Call("Random", {Int(40000)}), Call("Random", {Int(40000)})}), "1|41|18467|");
    // A negative bound still yields values within 0 to 9: all 50 draws must lie there.
    for (int i = 0; i < 50; ++i) {
        const int value = std::stoi(runner.Run({Call("Random", {Int(-10)})}));
        EXPECT_TRUE(value >= 0 && value <= 9) << value;
    }
    // A zero bound raises the script's division-by-zero error, naming the call.
    EXPECT_EQ(runner.Run({Call("Random", {Int(0)})}), "ERROR: Error (64) [ZValue] Division by zero (Random(0))");
}

TEST(Builtins, NumbersParseAndComputeInTheCLocale) {
    // Floats print with four decimals. ParseInt clamps to the int32 range, and ParseFloat of 1e300
    // overflows the float to inf. Abs of -2147483648 (built as -2147483647 - 1) stays negative.
    // Floor of 3e9 clamps to 2147483647, and Ceil of NaN gives 0. RGBToHex prints each part as hex
    // without clamping, so 256 and 300 give 00 and 2C, and negative parts print as eight digits.
    RunCases({
        {"ParseInt skips blanks", [] { return Call("ParseInt", {Str("  42abc")}); }, "42"},
        {"ParseInt of no digits", [] { return Call("ParseInt", {Str("abc")}); }, "0"},
        {"ParseInt signed", [] { return Call("ParseInt", {Str("-17")}); }, "-17"},
        {"ParseInt saturates high", [] { return Call("ParseInt", {Str("99999999999")}); }, "2147483647"},
        {"ParseInt saturates low", [] { return Call("ParseInt", {Str("-99999999999")}); }, "-2147483648"},
        {"ParseFloat exponent", [] { return Call("ParseFloat", {Str("2.5e1")}); }, "25.0000"},
        {"ParseFloat of no number", [] { return Call("ParseFloat", {Str("x1")}); }, "0.0000"},
        {"ParseFloat beyond a float", [] { return Call("ParseFloat", {Str("1e300")}); }, "inf"},
        {"Abs", [] { return Call("Abs", {Int(-5)}); }, "5"},
        {"Abs of the lowest int", [] { return Call("Abs", {Op(CZExprOp2::kSubtract, Int(-2147483647), Int(1))}); }, "-2147483648"},
        {"Abs of a float", [] { return Call("Abs", {Float(1.5f)}); }, kConversionError + " (Can't convert int to float)"},
        {"Acos", [] { return Call("Acos", {Float(1.0f)}); }, "0.0000"},
        {"Asin", [] { return Call("Asin", {Float(1.0f)}); }, "1.5708"},
        {"Atan", [] { return Call("Atan", {Int(1)}); }, "0.7854"},
        {"Atan2 takes the quadrant from both", [] { return Call("Atan2", {Float(1.0f), Float(-1.0f)}); }, "2.3562"},
        {"Cos", [] { return Call("Cos", {Float(0.0f)}); }, "1.0000"},
        {"Cosh", [] { return Call("Cosh", {Float(1.0f)}); }, "1.5431"},
        {"Exp", [] { return Call("Exp", {Float(1.0f)}); }, "2.7183"},
        {"Fabs", [] { return Call("Fabs", {Float(-2.5f)}); }, "2.5000"},
        {"Log of 0", [] { return Call("Log", {Float(0.0f)}); }, "-inf"},
        {"Log10", [] { return Call("Log10", {Float(1000.0f)}); }, "3.0000"},
        {"Pow", [] { return Call("Pow", {Float(2.0f), Float(10.0f)}); }, "1024.0000"},
        {"Sin", [] { return Call("Sin", {Float(1.0f)}); }, "0.8415"},
        {"Sinh", [] { return Call("Sinh", {Float(1.0f)}); }, "1.1752"},
        {"Sqrt", [] { return Call("Sqrt", {Float(2.0f)}); }, "1.4142"},
        {"Tan", [] { return Call("Tan", {Float(1.0f)}); }, "1.5574"},
        {"Tanh", [] { return Call("Tanh", {Float(1.0f)}); }, "0.7616"},
        {"Ceil", [] { return Call("Ceil", {Float(-1.5f)}); }, "-1"},
        {"Floor", [] { return Call("Floor", {Float(-1.5f)}); }, "-2"},
        {"Floor beyond an int", [] { return Call("Floor", {Float(3e9f)}); }, "2147483647"},
        {"Ceil of NaN", [] { return Call("Ceil", {Nan()}); }, "0"},
        {"Fmin", [] { return Call("Fmin", {Float(1.0f), Float(2.0f)}); }, "1.0000"},
        {"Fmax", [] { return Call("Fmax", {Float(1.0f), Float(2.0f)}); }, "2.0000"},
        {"Fmin with a NaN first", [] { return Call("Fmin", {Nan(), Float(1.0f)}); }, "1.0000"},
        {"Fmax with a NaN first", [] { return Call("Fmax", {Nan(), Float(1.0f)}); }, "1.0000"},
        {"Fmin with a NaN second", [] { return Call("Fmin", {Float(1.0f), Nan()}); }, "-nan"},
        {"Min", [] { return Call("Min", {Int(2), Int(5)}); }, "2"},
        {"Max", [] { return Call("Max", {Int(2), Int(5)}); }, "5"},
        {"Min of a bool", [] { return Call("Min", {Bool(true), Int(5)}); }, "1"},
        {"RGBToHex", [] { return Call("RGBToHex", {Int(255), Int(0), Int(128)}); }, "#FF0080"},
        {"RGBToHex wraps", [] { return Call("RGBToHex", {Int(256), Int(300), Int(0)}); }, "#002C00"},
        {"RGBToHex negative", [] { return Call("RGBToHex", {Int(-1), Int(0), Int(-100)}); }, "#FFFFFFFF00FFFFFF9C"},
    });
}

TEST(Builtins, NumbersIgnoreTheUsersLocale) {
    // Tests may run where the German locale is not installed; LOCPATH may point at one.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Skips rather than fails where the German locale is missing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    BuiltinRunner runner;
    const std::string out = runner.Run({Call("ParseFloat", {Str("2.5")}), Float(2.5f), Call("Sqrt", {Float(2.25f)})});
    // Restored right after the run and before any check, so later tests run in the previous
    // locale.
    std::setlocale(LC_ALL, previous.c_str());
    // German formatting would use a decimal comma. Dots on both input and output show that
    // parsing, printing and Sqrt ignore the process locale.
    EXPECT_EQ(out, "2.5000|2.5000|1.5000|");
}

TEST(Builtins, TextMeasuresPiecesCaseAndSearch) {
    // CharCodeAt reads a signed char, so byte 0xE9 gives 233 - 256 = -23, and out-of-range indexes
    // give 0. Left, Right and Mid clamp counts past the end and return empty for negative
    // arguments. ToUpper and ToLower also map some bytes above 0x7F while leaving others
    // unchanged. Find on empty texts gives 0. ReverseFind of an empty needle gives the text's
    // length, 3, and in "aaa" finds "aa" last at 1. The case flag must be a bool; an int is
    // refused.
    RunCases({
        {"IsEmpty", [] { return Call("IsEmpty", {Str("")}); }, "true"},
        {"IsEmpty of text", [] { return Call("IsEmpty", {Str("a")}); }, "false"},
        {"Length of an int", [] { return Call("Length", {Int(123)}); }, "3"},
        {"CharCodeAt", [] { return Call("CharCodeAt", {Str("A"), Int(0)}); }, "65"},
        {"CharCodeAt is signed", [] { return Call("CharCodeAt", {Str("\xE9"), Int(0)}); }, "-23"},
        {"CharCodeAt past the end", [] { return Call("CharCodeAt", {Str("A"), Int(1)}); }, "0"},
        {"CharCodeAt before the start", [] { return Call("CharCodeAt", {Str("A"), Int(-1)}); }, "0"},
        {"Left beyond the length", [] { return Call("Left", {Str("abc"), Int(5)}); }, "abc"},
        {"Left", [] { return Call("Left", {Str("abc"), Int(2)}); }, "ab"},
        {"Left negative", [] { return Call("Left", {Str("abc"), Int(-1)}); }, ""},
        {"Right", [] { return Call("Right", {Str("abc"), Int(2)}); }, "bc"},
        {"Right beyond the length", [] { return Call("Right", {Str("abc"), Int(9)}); }, "abc"},
        {"Right negative", [] { return Call("Right", {Str("abc"), Int(-2)}); }, ""},
        {"Mid", [] { return Call("Mid", {Str("abcdef"), Int(2), Int(3)}); }, "cde"},
        {"Mid to the end", [] { return Call("Mid", {Str("abcdef"), Int(4), Int(10)}); }, "ef"},
        {"Mid past the end", [] { return Call("Mid", {Str("abc"), Int(5), Int(1)}); }, ""},
        {"Mid negative start", [] { return Call("Mid", {Str("abc"), Int(-1), Int(2)}); }, ""},
        {"Mid negative count", [] { return Call("Mid", {Str("abc"), Int(0), Int(-1)}); }, ""},
        {"ToUpper of the code page", [] { return Call("ToUpper", {Str("\xE9x\x9a\xF7")}); }, "\xC9X\x8A\xF7"},
        {"ToLower of the code page", [] { return Call("ToLower", {Str("\xC9X\x8A\xD7")}); }, "\xE9x\x9a\xD7"},
        {"Find ignoring case", [] { return Call("Find", {Str("Hello"), Str("L"), Bool(true)}); }, "2"},
        {"Find with case", [] { return Call("Find", {Str("Hello"), Str("L"), Bool(false)}); }, "-1"},
        {"Find the empty text", [] { return Call("Find", {Str(""), Str(""), Bool(false)}); }, "0"},
        {"Find with an int flag", [] { return Call("Find", {Str("Hello"), Str("l"), Int(1)}); }, kConversionError + " (Can't convert bool to int)"},
        {"ReverseFind", [] { return Call("ReverseFind", {Str("abcabc"), Str("bc"), Bool(false)}); }, "4"},
        {"ReverseFind overlapping", [] { return Call("ReverseFind", {Str("aaa"), Str("aa"), Bool(false)}); }, "1"},
        {"ReverseFind the empty text", [] { return Call("ReverseFind", {Str("abc"), Str(""), Bool(false)}); }, "3"},
        {"ReverseFind ignoring case", [] { return Call("ReverseFind", {Str("\xC9t\xE9"), Str("\xE9"), Bool(true)}); }, "2"},
        {"ReverseFind missing", [] { return Call("ReverseFind", {Str("abc"), Str("x"), Bool(true)}); }, "-1"},
        {"ReverseFind with an int flag", [] { return Call("ReverseFind", {Str("a"), Str("a"), Int(0)}); }, kConversionError + " (Can't convert bool to int)"},
    });
}

TEST(Builtins, SplitKeepsInnerAndLeadingEmptyPieces) {
    struct SplitCase {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // A trailing empty piece is dropped but leading and inner ones are kept. Matching runs left to
    // right, so "a##b###c" split at "##" leaves "#c". An empty separator returns the whole text,
    // and an empty text gives no pieces at all.
    const SplitCase cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"a##b###c", "##", {"a", "b", "#c"}},
        {"no separator", ";", {"no separator"}},
        {"a,b", "", {"a,b"}},  // nothing to split at
        {"", "", {}},
    };
    // A fresh runner per case, so no earlier result can remain in the array.
    for (const SplitCase& c : cases) {
        BuiltinRunner runner;
        EXPECT_EQ(runner.Items(Call("Split", {Str(c.text), Str(c.separator)})), c.pieces) << c.text << " / " << c.separator;
    }
    // The result array is emptied before each call fills it.
    BuiltinRunner runner;
    // Fills three items first, so the next call shows the array is emptied rather than appended
    // to.
    runner.Items(Call("Split", {Str("a,b,c"), Str(",")}));
    EXPECT_EQ(runner.Items(Call("Split", {Str("x"), Str(",")})), std::vector<std::string>{"x"});
}

TEST(Builtins, QuotingAndReplacing) {
    // HtmlEncode turns only bytes of 0x80 and above into decimal entities, leaving < and & alone.
    // MakeBR turns CRLF and LF into "<br />" and drops a lone CR. QuoteStringHtml alternates
    // spaces with &nbsp;, so four spaces give " &nbsp; &nbsp;". StringReplace matches left to
    // right without overlap and never rescans inserted text: "aaa" becomes "ba" and "a.b" becomes
    // "a..b". An empty pattern leaves the text unchanged.
    RunCases({
        {"HtmlEncode", [] { return Call("HtmlEncode", {Str("\xE9<&\x80\xFF")}); }, "&#233;<&&#128;&#255;"},
        {"QuoteAmp", [] { return Call("QuoteAmp", {Str("&lt;")}); }, "&amp;lt;"},
        {"QuoteString", [] { return Call("QuoteString", {Str("<a \"b\" 'c'>&")}); }, "&lt;a &quot;b&quot; &#39;c&#39;&gt;&"},
        {"MakeBR", [] { return Call("MakeBR", {Str("x\r\ny\rz\n")}); }, "x<br />yz<br />"},
        {"QuoteStringHtml spaces", [] { return Call("QuoteStringHtml", {Str("    ")}); }, " &nbsp; &nbsp;"},
        {"QuoteStringHtml", [] { return Call("QuoteStringHtml", {Str("a&b<\r\n   c")}); }, "a&amp;b&lt;<br /> &nbsp; c"},
        {"QuoteStringJS", [] { return Call("QuoteStringJS", {Str("\\<'\n  ")}); }, "\\\\&lt;&#39;<br /> &nbsp;"},
        {"QuoteStringJSInline", [] { return Call("QuoteStringJSInline", {Str("a<b\n")}); }, "a&amp;lt;b&lt;br /&gt;"},
        {"QuoteStringJSInline spaces and slashes", [] { return Call("QuoteStringJSInline", {Str("\\  &")}); }, "\\\\ &nbsp;&amp;"},
        {"QuoteStringJSRaw", [] { return Call("QuoteStringJSRaw", {Str("\\\"'\r\n<")}); }, "\\\\\\\"\\x27\\r\\n<"},
        {"StringReplace without overlap", [] { return Call("StringReplace", {Str("aaa"), Str("aa"), Str("b")}); }, "ba"},
        {"StringReplace not rescanning", [] { return Call("StringReplace", {Str("a.b"), Str("."), Str("..")}); }, "a..b"},
        {"StringReplace of nothing", [] { return Call("StringReplace", {Str("abc"), Str(""), Str("x")}); }, "abc"},
        {"StringReplace is case-sensitive", [] { return Call("StringReplace", {Str("Aa"), Str("a"), Str("")}); }, "A"},
    });
}
