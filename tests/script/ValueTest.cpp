/*
 * Exercises the script value type CZValue: text forms and type names, readers and assignment that
 * only widen, binary and unary operators with their result kinds and error codes, truth tests,
 * comparisons, deep copying of arrays, and serialization round trips. Most tests are table-driven:
 * each case holds a value or pair of values plus the expected text, kind or error. CatchError runs
 * a lambda and returns the CZError it raised, so a refused operation can be checked by code and
 * detail. The helpers build style values and int arrays whose items are nameless CZVar objects
 * wrapping new CZValue instances.
 */
#include <climits>
#include <functional>
#include <string>

#include "script/CZClass.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

// Wraps the kind-plus-text constructor so style cases read like the other one-argument
// constructors in the tables.
CZValue Style(const char* text) { return CZValue(CZValue::kStyle, text); }

// The element kind is set by hand because constructors start it at string, as the last test
// checks. An empty list gives an empty array, which the truth tests expect to be false.
CZValue IntArray(std::initializer_list<int32_t> items) {
    CZValue array(CZValue::kArray, CString());
    array.m_elementKind = CZValue::kInt;
    for (int32_t item : items) array.AddArrayItem(new CZVar("", new CZValue(item)));
    return array;
}

// Reads through GetString, so for an unknown value it raises the same error as the reader itself.
std::string Text(const CZValue& value) { return value.GetString().str(); }

}  // namespace

// Floats print with four decimals (2.5 gives "2.5000"), and objects and arrays print a placeholder
// rather than their contents. An object's type name carries its class name, or null when it has no
// class. Of these kinds only unknown refuses a string reading, with code 61.
TEST(ScriptValue, TextFormsAndRefusedReadings) {
    CZClass cls(0, "Box", CZAttrClass());
    struct Case {
        CZValue value;
        const char* text;  // null: reading as string is refused
        const char* typeName;
    } cases[] = {
        {CZValue(true), "true", "bool"},
        {CZValue(false), "false", "bool"},
        {CZValue(int32_t{-7}), "-7", "int"},
        {CZValue(2.5f), "2.5000", "float"},
        {CZValue("abc"), "abc", "string"},
        {Style("h1"), "h1", "style"},
        {CZValue(&cls), "<object>", "object<Box>"},
        {CZValue(static_cast<CZClass*>(nullptr)), "<object>", "object<null>"},
        {IntArray({1}), "<array>", "array"},
        {CZValue(), nullptr, "unknown"},
    };
    // The type name is checked first because it works for every kind, including unknown, whose
    // string reading throws.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.GetTypeName().str(), c.typeName);
        if (c.text)
            EXPECT_EQ(Text(c.value), c.text);
        else
            EXPECT_EQ(CatchError([&] { c.value.GetString(); }).m_code, 61);
    }
    // Readers only widen.
    EXPECT_EQ(CZValue(true).GetInt(), 1);
    // Widening readings succeed (true reads as int 1, int 3 as float 3.0). Narrowing or cross-kind
    // readings raise 61 with a detail that names the source kind, then the requested one.
    EXPECT_EQ(CZValue(int32_t{3}).GetFloat(), 3.0f);
    EXPECT_EQ(Style("x").GetStyle().str(), "x");
    CZError error = CatchError([] { CZValue(int32_t{1}).GetBool(); });
    EXPECT_EQ(error.m_code, 61);
    EXPECT_EQ(error.m_detail.str(), "Can't convert int to bool");
    EXPECT_EQ(CatchError([] { CZValue(1.5f).GetInt(); }).m_detail.str(), "Can't convert float to int");
    EXPECT_EQ(CatchError([] { CZValue("1").GetInt(); }).m_detail.str(), "Can't convert string to int");
    EXPECT_EQ(CatchError([] { CZValue("s").GetStyle(); }).m_detail.str(), "Can't convert string to style");
    // A value with no object still gets its full type name, object<null>, in the detail.
    EXPECT_EQ(CatchError([] { CZValue(static_cast<CZClass*>(nullptr)).GetInt(); }).m_detail.str(),
              "Can't convert object<null> to int");
}

// A successful Assign keeps the target's kind and converts the source upward: bool and int become
// float (true gives "1.0000"), and anything with a text form becomes string, an array as
// "<array>". For refusals between known kinds the detail names the target kind first, the reverse
// of the readers: an int target given a float reads "Can't convert int to float". With unknown on
// either side the detail is "Can't convert unknown to int", and an array target gives an empty
// detail.
TEST(ScriptValue, AssignConvertsOnlyUpwards) {
    struct Case {
        const char* what;
        CZValue target;
        CZValue source;
        const char* result;  // text form after assignment; null: refused
        const char* detail;
    } cases[] = {
        {"bool to float", CZValue(0.0f), CZValue(true), "1.0000", nullptr},
        {"int to float", CZValue(0.0f), CZValue(int32_t{4}), "4.0000", nullptr},
        {"float to int", CZValue(int32_t{0}), CZValue(3.9f), nullptr, "Can't convert int to float"},
        {"string to int", CZValue(int32_t{0}), CZValue("5"), nullptr, "Can't convert int to string"},
        {"style to int", CZValue(int32_t{0}), Style("a"), nullptr, "Can't convert int to style"},
        {"float to string", CZValue(""), CZValue(1.5f), "1.5000", nullptr},
        {"style to string", CZValue(""), Style("a"), "a", nullptr},
        {"array to string", CZValue(""), IntArray({}), "<array>", nullptr},
        {"string to style", Style(""), CZValue("a"), nullptr, "Can't convert style to string"},
        {"int to bool", CZValue(false), CZValue(int32_t{1}), nullptr, "Can't convert bool to int"},
        {"unknown to int", CZValue(int32_t{0}), CZValue(), nullptr, "Can't convert unknown to int"},
        {"int to unknown", CZValue(), CZValue(int32_t{1}), nullptr, "Can't convert unknown to int"},
        {"to array", IntArray({}), IntArray({1}), nullptr, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kind is saved before Assign so the check after it shows the conversion left the
        // target's kind alone.
        const int32_t kind = c.target.m_kind;
        if (c.result) {
            c.target.Assign(c.source);
            EXPECT_EQ(c.target.m_kind, kind);
            EXPECT_EQ(Text(c.target), c.result);
        } else {
            // The full message is the fixed text, plus the detail in parentheses only when the
            // detail is not empty; the "to array" case checks the bare form.
            CZError error = CatchError([&] { c.target.Assign(c.source); });
            EXPECT_EQ(error.m_code, 61);
            EXPECT_EQ(error.m_detail.str(), c.detail);
            EXPECT_EQ(error.GetMessage().str(), std::string("[ZValue] Can't make implicit type conversion") +
                                                     (*c.detail ? std::string(" (") + c.detail + ")" : ""));
        }
    }
    // An object target takes whatever comes, kind included.
    CZValue object(CZValue::kObject, "Box");
    // Unlike the other kinds, an object target takes the source's kind, so after assigning 9 it is
    // an int.
    object.Assign(CZValue(int32_t{9}));
    EXPECT_EQ(object.m_kind, CZValue::kInt);
    EXPECT_EQ(object.m_intValue, 9);
}

// Each result is checked as "kind:text". In this table kind 2 is int, 3 float and 4 string: int
// plus float gives a float, and + with a string on either side joins the text forms into a string.
// Int arithmetic wraps in 32 bits: INT_MAX + 1 gives INT_MIN, 65536 * 65536 gives 0, and INT_MIN /
// -1 gives INT_MIN while INT_MIN % -1 gives 0, with no trap. Division truncates toward zero, so -7
// / 2 gives -3 and -7 % 2 gives -1.
TEST(ScriptValue, ArithmeticResultsAndErrorsInOrder) {
    using Op = CZValue (*)(const CZValue&, const CZValue&);
    // Besides the cases above: a zero divisor raises 64 with an empty detail, but the type check
    // comes first, so "7" / 0 raises 60. % and the bitwise and shift operators take ints only. The
    // shift count is wrapped, so 1 << 33 gives 2, as 33 mod 32 is 1. A right shift keeps the sign:
    // -8 >> 1 gives -4. When both sides are wrong, the left type is named first.
    struct Case {
        const char* what;
        Op op;
        CZValue left, right;
        const char* result;  // "kind:text", or null for an error
        int code;
        const char* detail;
    } cases[] = {
        {"int + float", CZValue::OpAdd, CZValue(int32_t{7}), CZValue(2.5f), "3:9.5000", 0, nullptr},
        {"string + int", CZValue::OpAdd, CZValue("a"), CZValue(int32_t{3}), "4:a3", 0, nullptr},
        {"float + string", CZValue::OpAdd, CZValue(1.5f), CZValue("x"), "4:1.5000x", 0, nullptr},
        {"bool + string", CZValue::OpAdd, CZValue(true), CZValue("x"), "4:truex", 0, nullptr},
        {"style + string", CZValue::OpAdd, Style("s"), CZValue("t"), "4:st", 0, nullptr},
        {"bool + int", CZValue::OpAdd, CZValue(true), CZValue(int32_t{1}), nullptr, 60, "Invalid type for operator +"},
        {"style + style", CZValue::OpAdd, Style("a"), Style("b"), nullptr, 62, "Can't use operator + on variable of type style"},
        {"int wraps", CZValue::OpAdd, CZValue(int32_t{INT_MAX}), CZValue(int32_t{1}), "2:-2147483648", 0, nullptr},
        {"int - float", CZValue::OpSubtract, CZValue(int32_t{1}), CZValue(0.25f), "3:0.7500", 0, nullptr},
        {"string - int", CZValue::OpSubtract, CZValue("1"), CZValue(int32_t{1}), nullptr, 60, "Invalid type for operator -"},
        {"int * int wraps", CZValue::OpMultiply, CZValue(int32_t{65536}), CZValue(int32_t{65536}), "2:0", 0, nullptr},
        {"7 / 2", CZValue::OpDivide, CZValue(int32_t{7}), CZValue(int32_t{2}), "2:3", 0, nullptr},
        {"-7 / 2", CZValue::OpDivide, CZValue(int32_t{-7}), CZValue(int32_t{2}), "2:-3", 0, nullptr},
        {"INT_MIN / -1", CZValue::OpDivide, CZValue(int32_t{INT_MIN}), CZValue(int32_t{-1}), "2:-2147483648", 0, nullptr},
        {"7 / 0", CZValue::OpDivide, CZValue(int32_t{7}), CZValue(int32_t{0}), nullptr, 64, ""},
        {"7.0 / 0", CZValue::OpDivide, CZValue(7.0f), CZValue(int32_t{0}), nullptr, 64, ""},
        {"type before zero", CZValue::OpDivide, CZValue("7"), CZValue(int32_t{0}), nullptr, 60, "Invalid type for operator /"},
        {"-7 % 2", CZValue::OpRemainder, CZValue(int32_t{-7}), CZValue(int32_t{2}), "2:-1", 0, nullptr},
        {"INT_MIN % -1", CZValue::OpRemainder, CZValue(int32_t{INT_MIN}), CZValue(int32_t{-1}), "2:0", 0, nullptr},
        {"7 % 2.0", CZValue::OpRemainder, CZValue(int32_t{7}), CZValue(2.0f), nullptr, 60, "Invalid type for operator %"},
        {"7 % 0", CZValue::OpRemainder, CZValue(int32_t{7}), CZValue(int32_t{0}), nullptr, 64, ""},
        {"1 << 33", CZValue::OpShiftLeft, CZValue(int32_t{1}), CZValue(int32_t{33}), "2:2", 0, nullptr},
        {"-1 << 31", CZValue::OpShiftLeft, CZValue(int32_t{-1}), CZValue(int32_t{31}), "2:-2147483648", 0, nullptr},
        {"-8 >> 1", CZValue::OpShiftRight, CZValue(int32_t{-8}), CZValue(int32_t{1}), "2:-4", 0, nullptr},
        {"6 ^ 3", CZValue::OpBitXor, CZValue(int32_t{6}), CZValue(int32_t{3}), "2:5", 0, nullptr},
        {"6 & 3", CZValue::OpBitAnd, CZValue(int32_t{6}), CZValue(int32_t{3}), "2:2", 0, nullptr},
        {"6 | 3", CZValue::OpBitOr, CZValue(int32_t{6}), CZValue(int32_t{3}), "2:7", 0, nullptr},
        {"left type named", CZValue::OpBitAnd, CZValue(1.0f), CZValue("s"), nullptr, 60,
         "Bitwise operator & can't be applied on variable of type float."},
        {"right type named", CZValue::OpShiftRight, CZValue(int32_t{1}), CZValue(true), nullptr, 60,
         "Shift operator >> can't be applied on variable of type bool."},
    };
    // The kind prefix makes each case check the result's kind as well as its text, e.g. "3:9.5000"
    // shows int + float came back as a float.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.result) {
            CZValue result = c.op(c.left, c.right);
            EXPECT_EQ(std::to_string(result.m_kind) + ":" + Text(result), c.result);
        } else {
            CZError error = CatchError([&] { c.op(c.left, c.right); });
            EXPECT_EQ(error.m_code, c.code);
            EXPECT_EQ(error.m_detail.str(), c.detail);
        }
    }
}

// Negation wraps INT_MIN to itself. IsFalse holds for the zero or empty form of each kind: false,
// 0, 0.0, an empty style or string, a missing object and an empty array. The string "0" and an
// array holding 0 count as true. Unknown has no truth value and raises 60.
TEST(ScriptValue, UnaryOperatorsAndTruth) {
    EXPECT_EQ(CZValue::OpNegate(CZValue(int32_t{5})).m_intValue, -5);
    EXPECT_EQ(CZValue::OpNegate(CZValue(int32_t{INT_MIN})).m_intValue, INT_MIN);
    EXPECT_EQ(CZValue::OpNegate(CZValue(0.5f)).m_floatValue, -0.5f);
    EXPECT_EQ(CatchError([] { CZValue::OpNegate(CZValue("s")); }).m_detail.str(),
              "Unary operator - can't be applied on variable of type string.");

    struct Case {
        CZValue value;
        bool isFalse;
    } cases[] = {
        {CZValue(false), true},        {CZValue(int32_t{0}), true},  {CZValue(0.0f), true},
        {Style(""), true},             {CZValue(""), true},          {CZValue(static_cast<CZClass*>(nullptr)), true},
        {IntArray({}), true},          {CZValue(int32_t{-1}), false}, {CZValue("0"), false},
        {IntArray({0}), false},
    };
    // The type name is streamed into the failure message because the cases carry no label of their
    // own.
    for (const Case& c : cases) EXPECT_EQ(c.value.IsFalse(), c.isFalse) << c.value.GetTypeName().str();
    EXPECT_EQ(CatchError([] { CZValue().IsFalse(); }).m_code, 60);
    // OpNot and the logical operators return bool values built on IsFalse: 1 && "" is false
    // because the empty string is false, and 0 || "x" is true.
    EXPECT_TRUE(CZValue::OpNot(CZValue(int32_t{0})).m_boolValue);
    EXPECT_FALSE(CZValue::OpLogicalAnd(CZValue(int32_t{1}), CZValue("")).m_boolValue);
    EXPECT_TRUE(CZValue::OpLogicalOr(CZValue(int32_t{0}), CZValue("x")).m_boolValue);
}

// Equality between int and string matches by text, so 1 equals "1" and true equals "true", but int
// 1 does not equal float 1.0, whose text form is "1.0000". Objects compare by identity: two
// classes with the same name are unequal, and two object values without an object are equal.
// Arrays are equal only item by item, in order and length. Ordering compares strings byte by byte
// with case mattering ("B" < "a"), a prefix sorts first, and an int against a string is ordered as
// text, so 10 < "9". Bool, int and float order numerically.
TEST(ScriptValue, Comparisons) {
    CZClass a(0, "A", CZAttrClass()), b(0, "A", CZAttrClass());
    using Op = CZValue (*)(const CZValue&, const CZValue&);
    struct Case {
        const char* what;
        Op op;
        CZValue left, right;
        int expected;  // 1 true, 0 false, else the error code
    } cases[] = {
        {"int 1 == \"1\"", CZValue::OpEqual, CZValue(int32_t{1}), CZValue("1"), 1},
        {"int 1 == float 1.0", CZValue::OpEqual, CZValue(int32_t{1}), CZValue(1.0f), 0},
        {"true == \"true\"", CZValue::OpEqual, CZValue(true), CZValue("true"), 1},
        {"case matters", CZValue::OpEqual, CZValue("a"), CZValue("A"), 0},
        {"same object", CZValue::OpEqual, CZValue(&a), CZValue(&a), 1},
        {"equal contents, other object", CZValue::OpEqual, CZValue(&a), CZValue(&b), 0},
        {"two null objects", CZValue::OpEqual, CZValue(CZValue::kObject, "A"), CZValue(CZValue::kObject, ""), 1},
        {"object == int", CZValue::OpEqual, CZValue(&a), CZValue(int32_t{1}), 63},
        {"equal arrays", CZValue::OpEqual, IntArray({1, 2}), IntArray({1, 2}), 1},
        {"other order", CZValue::OpEqual, IntArray({1, 2}), IntArray({2, 1}), 0},
        {"other length", CZValue::OpNotEqual, IntArray({1}), IntArray({1, 1}), 1},
        {"array == int", CZValue::OpEqual, IntArray({1}), CZValue(int32_t{1}), 63},
        {"unknown == int", CZValue::OpEqual, CZValue(), CZValue(int32_t{1}), 61},
        {"abc < abd", CZValue::OpLess, CZValue("abc"), CZValue("abd"), 1},
        {"B < a", CZValue::OpLess, CZValue("B"), CZValue("a"), 1},
        {"prefix first", CZValue::OpLess, CZValue("ab"), CZValue("abc"), 1},
        {"high bytes after ASCII", CZValue::OpGreater, CZValue("\xE9"), CZValue("z"), 1},
        {"10 < \"9\" as texts", CZValue::OpLess, CZValue(int32_t{10}), CZValue("9"), 1},
        {"2 < 2.5", CZValue::OpLess, CZValue(int32_t{2}), CZValue(2.5f), 1},
        {"true < 2", CZValue::OpLess, CZValue(true), CZValue(int32_t{2}), 1},
        {"2 >= 2", CZValue::OpGreaterEqual, CZValue(int32_t{2}), CZValue(int32_t{2}), 1},
        {"3 <= 2", CZValue::OpLessEqual, CZValue(int32_t{3}), CZValue(int32_t{2}), 0},
        {"two bools", CZValue::OpLess, CZValue(true), CZValue(false), 63},
        {"two styles", CZValue::OpGreater, Style("a"), Style("b"), 63},
        {"array < int", CZValue::OpLess, IntArray({}), CZValue(int32_t{1}), 62},
    };
    // Expected values 0 and 1 double as the bool result; anything larger is the error code the
    // comparison must raise.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expected <= 1) {
            CZValue result = c.op(c.left, c.right);
            // Every comparison yields a bool value, whatever the kinds of its operands.
            EXPECT_EQ(result.m_kind, CZValue::kBool);
            EXPECT_EQ(result.m_boolValue, c.expected == 1);
        } else {
            EXPECT_EQ(CatchError([&] { c.op(c.left, c.right); }).m_code, c.expected);
        }
    }
    // The detail names both types, left first, with the object's class name.
    EXPECT_EQ(CatchError([&] { CZValue::OpEqual(CZValue(int32_t{1}), CZValue(&a)); }).m_detail.str(),
              "Comparison between int and object<A> is not allowed.");
}

// A copy gets its own items, so changing the copy's first item leaves the original at 1. The copy
// still points at the same object and keeps the element kind.
TEST(ScriptValue, CopiesAreDeepButShareTheObject) {
    CZClass object(0, "Box", CZAttrClass());
    CZValue array = IntArray({1, 2});
    array.m_object = &object;
    CZValue copy(array);
    copy.GetArrayItem(0)->m_value->m_intValue = 9;
    EXPECT_EQ(array.GetArrayItem(0)->m_value->m_intValue, 1);
    EXPECT_EQ(copy.m_object, &object);
    EXPECT_EQ(copy.m_elementKind, CZValue::kInt);

    // Copying an item of the value into the value itself.
    CZValue nested(CZValue::kArray, CString());
    // The source here lives inside the target's own array. After CopyFrom the target holds the
    // item's contents, the one-item array [7], so the source must stay readable throughout the
    // copy.
    nested.AddArrayItem(new CZVar("", new CZValue(IntArray({7}))));
    nested.CopyFrom(*nested.GetArrayItem(0)->m_value);
    ASSERT_EQ(nested.GetArraySize(), 1);
    EXPECT_EQ(nested.GetArrayItem(0)->m_value->m_intValue, 7);

    // Insertion before an index inside the list, else at the end; removal closes the gap.
    CZValue list = IntArray({1, 3});
    // [1, 3] becomes [1, 2, 3], then index 10 is past the end and appends 4, giving [1, 2, 3, 4].
    list.InsertArrayItem(1, new CZVar("", new CZValue(int32_t{2})));
    list.InsertArrayItem(10, new CZVar("", new CZValue(int32_t{4})));
    // Removing index 0 leaves [2, 3, 4]. Index 5 is out of range and changes nothing, and reading
    // past the end returns null.
    list.RemoveArrayItem(0);
    list.RemoveArrayItem(5);
    ASSERT_EQ(list.GetArraySize(), 3);
    EXPECT_EQ(list.GetArrayItem(0)->m_value->m_intValue, 2);
    EXPECT_EQ(list.GetArrayItem(2)->m_value->m_intValue, 4);
    EXPECT_EQ(list.GetArrayItem(3), nullptr);
}

// One value carries every field at once: style text, bool, int, float, element kind and a named
// array item with an attribute set. A round trip must keep every field whatever the kind. The
// item's attribute count of 8 is the number of defaults a fresh CZAttrVar holds.
TEST(ScriptValue, EveryKindRoundTripsWithAllItsFields) {
    CZValue all(CZValue::kStyle, "h2");
    all.m_boolValue = true;
    all.m_intValue = -5;
    all.m_floatValue = 0.1f;
    all.m_elementKind = CZValue::kFloat;
    all.AddArrayItem(new CZVar("i", new CZValue(int32_t{3}), new CZAttrVar()));
    // The same value is set to each kind number in turn, so no field may be skipped or lost based
    // on the kind.
    for (int32_t kind : {0, 1, 2, 3, 4, 10, 100, 200, 77}) {
        all.m_kind = kind;
        auto back = RoundTrip(all);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_kind, kind);
        EXPECT_TRUE(back->m_boolValue);
        EXPECT_EQ(back->m_intValue, -5);
        EXPECT_EQ(back->m_floatValue, 0.1f);
        EXPECT_EQ(back->m_text.str(), "h2");
        EXPECT_EQ(back->m_elementKind, CZValue::kFloat);
        ASSERT_EQ(back->GetArraySize(), 1);
        EXPECT_EQ(back->GetArrayItem(0)->m_name.str(), "i");
        EXPECT_EQ(back->GetArrayItem(0)->m_value->m_intValue, 3);
        ASSERT_TRUE(back->GetArrayItem(0)->m_attributes);
        EXPECT_EQ(back->GetArrayItem(0)->m_attributes->GetCount(), 8);
    }
    // Every constructor starts arrays at element kind string.
    EXPECT_EQ(CZValue(true).m_elementKind, CZValue::kString);
    EXPECT_EQ(CZValue().m_elementKind, CZValue::kString);
}
