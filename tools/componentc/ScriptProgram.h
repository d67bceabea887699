#pragma once
// What the first pass of the compiler reads from the sources: the classes with their members and
// attributes, the functions with their signatures and the place of their bodies, and the types
// they name. Bodies are compiled in a second pass, when every class and function is known.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "script/CZValue.h"
#include "tools/componentc/CompileError.h"
#include "tools/componentc/ScriptLexer.h"

// A type as the sources write it: a basic kind, a class, or an array of either.
struct ScriptType {
    int32_t kind = CZValue::kUnknown;  // kUnknown: no type (a function without result) or not known
    CString className;                  // of an object, or of the items of an array of objects
    int32_t elementKind = CZValue::kString;

    static ScriptType Basic(int32_t kind) { return {kind, CString(), CZValue::kString}; }
    static ScriptType Object(const CString& className) { return {CZValue::kObject, className, CZValue::kString}; }

    bool IsKnown() const { return kind != CZValue::kUnknown; }
    bool IsObject() const { return kind == CZValue::kObject; }
    bool IsArray() const { return kind == CZValue::kArray; }
    // The type of one item of an array.
    ScriptType Item() const { return elementKind == CZValue::kObject ? Object(className) : Basic(elementKind); }
    // "int", "menuitem", "string[]", ...
    std::string Describe() const;
    // The value a variable of this type starts with: false, 0, 0.0, an empty text, an object value of
    // the class without object, an empty array.
    CZValue MakeDefault() const;
    // A variable of this type holding the constant, converted as an assignment would (a text may
    // also give a style); false when the engine would refuse it.
    bool TakeConstant(const CZValue& constant, CZValue& out) const;
};

struct ScriptInitField;

// A constant of the sources: a literal, or (for object members of the main class) a list of
// member values.
struct ScriptInitValue {
    SourcePlace place;
    bool isObject = false;
    CZValue value;                        // a literal
    std::vector<ScriptInitField> fields;  // an object's members
};

struct ScriptInitField {
    ScriptToken name;
    ScriptInitValue value;
};

struct ScriptAttribute {
    ScriptToken name;
    CZValue value;
};

struct ScriptMemberDecl {
    ScriptToken name;
    ScriptType type;
    SourcePlace typePlace;
    bool hasInit = false;
    ScriptInitValue init;
    bool hasAttributes = false;
    std::vector<ScriptAttribute> attributes;
};

struct ScriptParamDecl {
    ScriptToken name;
    ScriptType type;
    SourcePlace typePlace;
};

struct ScriptFunctionDecl {
    ScriptToken name;
    CString owner;  // the class of a method; empty for a function of its own
    ScriptType result;
    SourcePlace resultPlace;
    std::vector<ScriptParamDecl> params;
    int file = 0;          // where the body's tokens are
    size_t bodyStart = 0;  // index of the body's "{"

    CString QualifiedName() const { return owner.IsEmpty() ? CString(name.text) : owner + "::" + CString(name.text); }
};

struct ScriptClassDecl {
    ScriptToken name;
    bool isMain = false;
    std::vector<ScriptAttribute> attributes;
    std::vector<ScriptMemberDecl> members;
};

// Everything the first pass found, in source order (an included file at the place of its
// include line).
struct ScriptProgram {
    std::vector<std::string> fileNames;               // by file index
    std::deque<std::vector<ScriptToken>> fileTokens;  // by file index; a deque keeps them in place
    std::vector<ScriptClassDecl> classes;
    std::vector<ScriptFunctionDecl> functions;
};
