/*
 * Reads the declarations of script files into a ScriptProgram, the pass that works out what exists
 * without compiling any statements. Each file is tokenized and appended to the program's file
 * lists. Its top-level items are then read in order. An include is read in full, at most once,
 * before the rest of the including file. Classes collect their members, while their functions go
 * into the program's function list tagged with the owning class. Function bodies are skipped by
 * counting braces, and only their start position is kept. The type, reserved-word, lookahead and
 * literal helpers at the end are shared by all of this reading and are also exported.
 */
#include "tools/componentc/ScriptDeclParser.h"

#include <climits>
#include <cstring>

#include "script/CZError.h"

namespace {

// DeclaredName rejects these as names, and ParseScriptType rejects them as class types. The basic
// type names are listed too, so they can only ever act as types.
const char* const kReserved[] = {
    "class", "main", "function", "include", "if", "else", "while", "do", "for", "switch", "case", "default",
    "break", "continue", "return", "new", "copy", "true", "false", "null", "append", "insert", "remove", "count",
    "bool", "int", "float", "string", "style",
};

struct BasicType {
    const char* name;
    int32_t kind;
};
const BasicType kBasicTypes[] = {
    {"bool", CZValue::kBool}, {"int", CZValue::kInt}, {"float", CZValue::kFloat},
    {"string", CZValue::kString}, {"style", CZValue::kStyle},
};

// A text token spelling "int" is not a type: only name tokens match. kUnknown doubles as "not a
// basic type" for every caller.
int32_t BasicKind(const ScriptToken& token) {
    if (token.kind != ScriptToken::kName) return CZValue::kUnknown;
    for (const BasicType& type : kBasicTypes)
        if (token.text == type.name) return type.kind;
    return CZValue::kUnknown;
}

// The folder part of a path, with its separator; empty for a bare name.
std::string FolderOf(const std::string& path) {
    // For example, "ui/panel" gives "ui/", and "panel" gives "", so an include from a bare-named
    // file resolves beside it.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Holds only references to the program and the loader, so both must outlive it. ReadFile and
// ReadInclude call each other to follow includes depth first.
class DeclParser {
public:
    DeclParser(ScriptProgram& program, const ScriptSourceLoader& load) : m_program(program), m_load(load) {}

    void ReadFile(const std::string& path, const std::string& text) {
        // The index is taken before the push, so it equals the new file's position in both lists.
        // The tokens carry it as place.file, which ReadClass later reads back.
        const int fileIndex = static_cast<int>(m_program.fileNames.size());
        m_program.fileNames.push_back(path);
        m_program.fileTokens.push_back(TokenizeScript(text, fileIndex));
        // The token list of this file stays where it is: later files are appended behind it.
        ScriptTokenCursor cursor(m_program.fileTokens[static_cast<size_t>(fileIndex)]);
        // Every top-level item must start with one of four words. Anything else throws at once, so
        // no item after an error is read.
        while (!cursor.AtEnd()) {
            const ScriptToken& token = cursor.Peek();
            if (token.IsName("include"))
                ReadInclude(cursor, path);
            else if (token.IsName("main") || token.IsName("class"))
                ReadClass(cursor);
            else if (token.IsName("function"))
                m_program.functions.push_back(ReadFunction(cursor, fileIndex, CString()));
            else
                ScriptTokenCursor::Fail(token, "expected \"class\", \"main class\", \"function\" or \"include\"");
        }
    }

private:
    // Expects `include "name";`. A name starting with '/' is taken as is; otherwise it is joined
    // to the including file's folder. For example, "b" included from "ui/a" becomes "ui/b". The
    // check against every name read so far also covers the root file, so a file including itself
    // is skipped.
    void ReadInclude(ScriptTokenCursor& cursor, const std::string& path) {
        const ScriptToken& keyword = cursor.Next();
        const ScriptToken& name = cursor.Peek();
        if (name.kind != ScriptToken::kText) ScriptTokenCursor::Fail(name, "expected the name of the file to include");
        cursor.Next();
        cursor.Expect(";", "after the include");
        if (name.value.IsEmpty()) ScriptTokenCursor::FailAt(name.place, "the file name is empty");
        const std::string included = name.value[0] == '/' ? name.value.str() : FolderOf(path) + name.value.str();
        for (const std::string& known : m_program.fileNames)
            if (known == included) return;  // read once; this also ends include cycles
        std::string text;
        // A loader failure is reported at the include keyword, because the file name may be the
        // fault.
        if (!m_load(included, text)) ScriptTokenCursor::FailAt(keyword.place, "cannot read the included file " + included);
        ReadFile(included, text);
    }

    void ReadClass(ScriptTokenCursor& cursor) {
        ScriptClassDecl decl;
        decl.isMain = cursor.AcceptName("main");
        cursor.ExpectKeyword("class");
        decl.name = DeclaredName(cursor, "a class name");
        if (cursor.Peek().Is("[")) decl.attributes = ReadAttributes(cursor);
        cursor.Expect("{", "to open the class");
        // This is the token after "{". Functions declared in the class are tagged with this file
        // index, not with the file index of their own tokens.
        const int fileIndex = cursor.Peek().place.file;
        // An unclosed class runs into the end of the tokens and is reported by name, not as a
        // plain parse error.
        while (!cursor.Accept("}")) {
            if (cursor.AtEnd()) ScriptTokenCursor::Fail(cursor.Peek(), "class " + decl.name.text + " has no closing \"}\"");
            if (cursor.Peek().IsName("function"))
                m_program.functions.push_back(ReadFunction(cursor, fileIndex, CString(decl.name.text)));
            else
                decl.members.push_back(ReadMember(cursor));
        }
        // The class is appended only after its functions, so program.functions already holds them
        // when the class appears in program.classes.
        m_program.classes.push_back(std::move(decl));
    }

    // Reads `type name [= value] [attributes];`. The flags tell an absent initializer or attribute
    // list apart from a default one.
    ScriptMemberDecl ReadMember(ScriptTokenCursor& cursor) {
        ScriptMemberDecl member;
        member.typePlace = cursor.Peek().place;
        member.type = ParseScriptType(cursor);
        member.name = DeclaredName(cursor, "a member name");
        if (cursor.Accept("=")) {
            member.hasInit = true;
            member.init = ReadInitValue(cursor);
        }
        if (cursor.Peek().Is("[")) {
            member.hasAttributes = true;
            member.attributes = ReadAttributes(cursor);
        }
        cursor.Expect(";", "after the member");
        return member;
    }

    // Reads either a single literal or a braced list of `name = value` pairs, which may nest. For
    // example, `{ a = 1, b = { c = "x" } }` gives two fields, the second an object. "{}" gives an
    // object with no fields. Repeated field names are not checked here.
    ScriptInitValue ReadInitValue(ScriptTokenCursor& cursor) {
        ScriptInitValue init;
        init.place = cursor.Peek().place;
        if (!cursor.Accept("{")) {
            init.value = ParseScriptLiteral(cursor);
            return init;
        }
        init.isObject = true;
        if (cursor.Accept("}")) return init;
        do {
            const ScriptToken field = cursor.ExpectName("a member name");
            cursor.Expect("=");
            init.fields.push_back({field, ReadInitValue(cursor)});
        } while (cursor.Accept(","));
        cursor.Expect("}", "to close the object's values");
        return init;
    }

    // Reads `[name = literal, ...]` with at least one entry. Each new name is compared with all
    // earlier ones, so duplicates fail at the second occurrence.
    std::vector<ScriptAttribute> ReadAttributes(ScriptTokenCursor& cursor) {
        std::vector<ScriptAttribute> attributes;
        cursor.Expect("[");
        do {
            ScriptAttribute attribute;
            attribute.name = cursor.ExpectName("an attribute name");
            for (const ScriptAttribute& earlier : attributes)
                if (earlier.name.text == attribute.name.text)
                    ScriptTokenCursor::FailAt(attribute.name.place, "attribute " + attribute.name.text + " is given twice");
            cursor.Expect("=");
            attribute.value = ParseScriptLiteral(cursor);
            // ParseScriptLiteral gives kObject only for null, so this test rejects exactly null.
            if (attribute.value.m_kind == CZValue::kObject)
                ScriptTokenCursor::FailAt(attribute.name.place, "an attribute cannot be null");
            attributes.push_back(std::move(attribute));
        } while (cursor.Accept(","));
        cursor.Expect("]", "to close the attributes");
        return attributes;
    }

    ScriptFunctionDecl ReadFunction(ScriptTokenCursor& cursor, int fileIndex, const CString& owner) {
        ScriptFunctionDecl function;
        function.owner = owner;
        function.file = fileIndex;
        cursor.ExpectKeyword("function");
        function.resultPlace = cursor.Peek().place;
        // "function Name(" has no result; "function type Name(" has one.
        if (!(cursor.Peek().kind == ScriptToken::kName && cursor.Peek(1).Is("("))) function.result = ParseScriptType(cursor);
        function.name = DeclaredName(cursor, "a function name");
        cursor.Expect("(", "after the function name");
        if (!cursor.Accept(")")) {
            do {
                ScriptParamDecl param;
                param.typePlace = cursor.Peek().place;
                param.type = ParseScriptType(cursor);
                param.name = DeclaredName(cursor, "a parameter name");
                for (const ScriptParamDecl& earlier : function.params)
                    if (earlier.name.text == param.name.text)
                        ScriptTokenCursor::FailAt(param.name.place, "parameter " + param.name.text + " is named twice");
                function.params.push_back(std::move(param));
            } while (cursor.Accept(","));
            cursor.Expect(")", "after the parameters");
        }
        if (!cursor.Peek().Is("{")) ScriptTokenCursor::Fail(cursor.Peek(), "expected \"{\" to open the function body");
        // Only the position of "{" is kept, so the body's tokens can be parsed from here later;
        // SkipBlock then moves past them.
        function.bodyStart = cursor.Position();
        SkipBlock(cursor);
        return function;
    }

    // Past the block that starts at the cursor, braces counted.
    static void SkipBlock(ScriptTokenCursor& cursor) {
        // The caller has checked that this token is "{". For example, `{ if (a) { } }` takes depth
        // 1, 2, 1, 0.
        const ScriptToken& open = cursor.Next();
        int depth = 1;
        while (depth > 0) {
            // An unbalanced body is reported at its opening brace, however far the scan went.
            if (cursor.AtEnd()) ScriptTokenCursor::FailAt(open.place, "\"{\" without its closing \"}\"");
            const ScriptToken& token = cursor.Next();
            if (token.Is("{")) ++depth;
            else if (token.Is("}")) --depth;
        }
    }

    static ScriptToken DeclaredName(ScriptTokenCursor& cursor, const char* what) {
        const ScriptToken& name = cursor.ExpectName(what);
        if (IsReservedWord(name.text)) ScriptTokenCursor::FailAt(name.place, "\"" + name.text + "\" is a word of the language");
        return name;
    }

    ScriptProgram& m_program;
    const ScriptSourceLoader& m_load;
};

}  // namespace

// Arrays recurse on their item type, so Foo[] describes as "Foo[]". A kind of kUnknown reads as
// "nothing".
std::string ScriptType::Describe() const {
    switch (kind) {
        case CZValue::kObject: return className.str();
        case CZValue::kArray: return Item().Describe() + "[]";
        case CZValue::kUnknown: return "nothing";
        default: return CZValue::GetKindName(kind);
    }
}

// Gives the zero value of each kind. An object value carries its class name. An array carries its
// element kind, and a class name only when its elements are objects. Any other kind gives a
// kUnknown value.
CZValue ScriptType::MakeDefault() const {
    switch (kind) {
        case CZValue::kBool: return CZValue(false);
        case CZValue::kInt: return CZValue(int32_t{0});
        case CZValue::kFloat: return CZValue(0.0f);
        case CZValue::kString: return CZValue(CString());
        case CZValue::kStyle: return CZValue(CZValue::kStyle, CString());
        case CZValue::kObject: return CZValue(CZValue::kObject, className);
        case CZValue::kArray: {
            CZValue value(CZValue::kArray, elementKind == CZValue::kObject ? className : CString());
            value.m_elementKind = elementKind;
            return value;
        }
        default: return CZValue(CZValue::kUnknown, CString());
    }
}

// Converts a declared constant into this type's value. out is reset to the default first, so it
// holds a typed value even on failure. For example, the string "bold" into a style keeps the text
// "bold". Objects accept only null, arrays and unknown types accept nothing, and the rest go
// through Assign, whose CZError means refusal.
bool ScriptType::TakeConstant(const CZValue& constant, CZValue& out) const {
    out = MakeDefault();
    if (kind == CZValue::kStyle && constant.m_kind == CZValue::kString) {
        out.m_text = constant.m_text;
        return true;
    }
    if (kind == CZValue::kObject) return constant.m_kind == CZValue::kObject && constant.m_object == nullptr;  // null
    if (kind == CZValue::kArray || kind == CZValue::kUnknown) return false;
    try {
        out.Assign(constant);
    } catch (const CZError&) {
        return false;
    }
    return true;
}

bool IsReservedWord(const std::string& word) {
    for (const char* reserved : kReserved)
        if (word == reserved) return true;
    return false;
}

// Reads a type name and at most one "[]". In "int[][]", the second "[" is left for the caller.
// Basic names are matched before the reserved check because they are also reserved.
ScriptType ParseScriptType(ScriptTokenCursor& cursor) {
    const ScriptToken& token = cursor.Peek();
    if (token.kind != ScriptToken::kName) ScriptTokenCursor::Fail(token, "expected a type");
    ScriptType type;
    if (const int32_t basic = BasicKind(token); basic != CZValue::kUnknown)
        type = ScriptType::Basic(basic);
    else if (IsReservedWord(token.text))
        ScriptTokenCursor::Fail(token, "expected a type");
    else
        type = ScriptType::Object(CString(token.text));
    cursor.Next();
    if (cursor.Accept("[")) {
        cursor.Expect("]", "after \"[\" of an array type");
        ScriptType array;
        array.kind = CZValue::kArray;
        array.elementKind = type.kind;
        array.className = type.className;
        type = array;
    }
    return type;
}

// Looks ahead without moving the cursor. A basic type name always starts a declaration, and
// another reserved word never does. Any other name counts only when a name follows it, after an
// optional "[]". So "Foo x" and "Foo[] x" count, while "foo = 1", "foo(" and "Foo[i]" do not.
bool IsDeclarationAhead(const ScriptTokenCursor& cursor) {
    const ScriptToken& first = cursor.Peek();
    if (first.kind != ScriptToken::kName) return false;
    size_t next = 1;
    if (cursor.Peek(1).Is("[") && cursor.Peek(2).Is("]")) next = 3;
    if (BasicKind(first) != CZValue::kUnknown) return true;
    if (IsReservedWord(first.text)) return false;
    return cursor.Peek(next).kind == ScriptToken::kName;
}

CZValue ParseScriptLiteral(ScriptTokenCursor& cursor) {
    const bool negative = cursor.Accept("-");
    const ScriptToken& token = cursor.Peek();
    if (token.kind == ScriptToken::kInt) {
        cursor.Next();
        // The range is checked after negation, so "-2147483648" equals INT_MIN and is accepted,
        // while "2147483648" is rejected.
        const long long value = negative ? -token.intValue : token.intValue;
        if (value > INT_MAX || value < INT_MIN) ScriptTokenCursor::FailAt(token.place, "number too large for an int");
        return CZValue(static_cast<int32_t>(value));
    }
    if (token.kind == ScriptToken::kFloat) {
        cursor.Next();
        return CZValue(static_cast<float>(negative ? -token.floatValue : token.floatValue));
    }
    // A minus may only precede a number, so "-true" or "-null" fails here.
    if (negative) ScriptTokenCursor::Fail(token, "expected a number after \"-\"");
    if (token.kind == ScriptToken::kText) {
        cursor.Next();
        return CZValue(token.value);
    }
    if (token.IsName("true") || token.IsName("false")) {
        cursor.Next();
        return CZValue(token.text == "true");
    }
    if (token.IsName("null")) {
        cursor.Next();
        return CZValue(CZValue::kObject, CString());
    }
    // Fail does not return, which is why the function has no return after it.
    ScriptTokenCursor::Fail(token, "expected a constant");
}

void ReadScriptDeclarations(ScriptProgram& program, const std::string& path, const std::string& text,
                            const ScriptSourceLoader& load) {
    // Only include names are checked against the program's fileNames. A second call on the same
    // program skips includes already read, but always reads its own root file.
    DeclParser(program, load).ReadFile(path, text);
}
