/*
 * Compiles a component script into a CCDBComp. CompileComponent reads the main file through the
 * given loader, ReadScriptDeclarations fills a ScriptProgram, and ComponentBuilder checks classes
 * and functions, makes one CZClass per declared class, makes and fills the main class's object
 * members, and compiles each function body through CompileFunctionBody. Every error inside is
 * thrown as a ScriptFault carrying a SourcePlace; CompileComponent catches it and turns its file
 * index into a file name. Within Build the checks run before any engine object is made, and
 * objects are made only after every class exists.
 */
#include "tools/componentc/ComponentCompiler.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/SplitString.h"
#include "projectdb/CCDBComp.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "tools/componentc/ScriptBodyCompiler.h"
#include "tools/componentc/ScriptSymbols.h"

namespace {

// The functions the page renderer runs on the main class, with a text and an int argument.
const char* const kEntryPoints[] = {"RenderBody", "RenderHead", "RenderJSOnLoad", "RenderJSOnUnload", "RenderClassFuncs"};

// Fail throws and never returns, so callers carry on after "if (...) Fail(...)" as though the
// condition were false.
[[noreturn]] void Fail(const SourcePlace& place, const std::string& message) { throw ScriptFault{place, message}; }

// True for an object or an array of objects, the two types that name a class which must be
// declared.
bool NeedsClass(const ScriptType& type) {
    return type.IsObject() || (type.IsArray() && type.elementKind == CZValue::kObject);
}

// The builder keeps the program by reference, so the ScriptProgram must outlive it; m_symbols is
// built from the same program and answers the lookups of classes, members, functions and
// built-ins.
class ComponentBuilder {
public:
    explicit ComponentBuilder(const ScriptProgram& program) : m_program(program), m_symbols(program) {}

    // Each engine object is held by a unique_ptr until a list takes its raw pointer, so a Fail
    // partway through frees what was made so far; the script goes into the component last.
    std::unique_ptr<CCDBComp> Build() {
        CheckClasses();
        CheckFunctions();
        auto script = std::make_unique<CZScript>(true);
        // Classes enter script->m_classes in declaration order, each with its members' starting
        // values.
        for (const ScriptClassDecl& decl : m_program.classes) script->m_classes.emplace_back(MakeClass(decl));
        // Objects exist only once every class does: an object member's object is made on the heap.
        for (const ScriptClassDecl& decl : m_program.classes)
            if (decl.isMain) MakeMainObjects(*script, decl);
        // Each parameter becomes a variable holding its type's default value; the CZFunc takes the
        // parameter list, the result value and the body.
        for (const ScriptFunctionDecl& decl : m_program.functions) {
            auto parameters = std::make_unique<CZVarList>();
            for (const ScriptParamDecl& param : decl.params)
                parameters->AddVar(new CZVar(CString(param.name.text), new CZValue(param.type.MakeDefault())));
            auto body = CompileFunctionBody(m_program, m_symbols, decl);
            auto function = std::make_unique<CZFunc>(decl.QualifiedName(), parameters.release(),
                                                     new CZValue(decl.result.MakeDefault()), body.release());
            // Add returns false for a name already in the list, such as two functions with the
            // same QualifiedName; the unique_ptr still owns the function then, so the throw frees
            // it.
            if (!script->GetFuncList()->Add(function.get()))
                Fail(decl.name.place, "function " + decl.QualifiedName().str() + " is defined twice");
            function.release();  // the list has it
        }
        auto component = std::make_unique<CCDBComp>();
        component->SetScript(script.release());
        return component;
    }

private:
    // Checks across all classes: class names are unique, exactly one class is main, member names
    // are unique within a class, member types name declared classes, and each initial value has
    // the shape its member allows.
    void CheckClasses() {
        const ScriptClassDecl* main = nullptr;
        std::set<std::string> names;
        for (const ScriptClassDecl& decl : m_program.classes) {
            if (!names.insert(decl.name.text).second) Fail(decl.name.place, "class " + decl.name.text + " is defined twice");
            if (decl.isMain) {
                if (main) Fail(decl.name.place, "a component has one main class; " + main->name.text + " is the first");
                main = &decl;
            }
            std::set<std::string> members;
            // The main class starts with Visible and Alignment taken, so a member with either name
            // is reported as declared twice.
            if (decl.isMain) members = {"Visible", "Alignment"};
            for (const ScriptMemberDecl& member : decl.members) {
                if (!members.insert(member.name.text).second)
                    Fail(member.name.place, "member " + member.name.text + " of class " + decl.name.text + " is declared twice");
                CheckType(member.type, member.typePlace);
                // An array member takes no initial value of any kind.
                if (member.hasInit && member.type.IsArray()) Fail(member.init.place, "an array member starts empty");
                // Braced member values are allowed only on an object member of the main class,
                // because MakeMainObjects makes objects only for those members.
                if (member.hasInit && member.init.isObject && !(decl.isMain && member.type.IsObject()))
                    Fail(member.init.place, "only an object member of the main class takes member values");
                // An object member with a plain value, say "= 3", is refused; it needs braces.
                if (member.hasInit && member.type.IsObject() && !member.init.isObject)
                    Fail(member.init.place, "an object member takes its member values in { }");
            }
        }
        if (!main) Fail(SourcePlace{0, 1, 1}, "the component has no main class");
    }

    void CheckFunctions() {
        // Method names are gathered in a first pass, so a free function is refused even when the
        // method with its name is declared after it.
        std::set<std::string> methodNames;
        for (const ScriptFunctionDecl& decl : m_program.functions)
            if (!decl.owner.IsEmpty()) methodNames.insert(decl.name.text);
        for (const ScriptFunctionDecl& decl : m_program.functions) {
            CheckType(decl.result, decl.resultPlace);
            for (const ScriptParamDecl& param : decl.params) {
                CheckType(param.type, param.typePlace);
                const std::string problem = CheckVariableName(m_symbols, param.name.text);
                if (!problem.empty()) Fail(param.name.place, problem);
            }
            if (decl.owner.IsEmpty()) {
                // Only free functions are checked against built-ins and method names; a method may
                // share the name of a free function's built-in.
                if (m_symbols.IsBuiltin(CString(decl.name.text)))
                    Fail(decl.name.place, "function " + decl.name.text + " is built in");
                // A call without selector looks for the running object's method first.
                if (methodNames.count(decl.name.text))
                    Fail(decl.name.place, "function " + decl.name.text + " has the name of a method");
            }
            // Entry-point signatures are checked only for methods of the main class; a free
            // function or a method of another class named RenderBody passes unchecked.
            if (!IsMainClass(decl.owner)) continue;
            for (const char* entry : kEntryPoints) {
                if (decl.name.text != entry) continue;
                // RenderBody(string name, int number) passes; RenderBody(int n, string s), or any
                // third parameter, fails.
                if (decl.params.size() != 2 || decl.params[0].type.kind != CZValue::kString || decl.params[1].type.kind != CZValue::kInt)
                    Fail(decl.name.place, std::string(entry) + " takes (string name, int number)");
            }
        }
    }

    bool IsMainClass(const CString& name) const {
        for (const ScriptClassDecl& decl : m_program.classes)
            if (decl.isMain && CString(decl.name.text) == name) return true;
        return false;
    }

    void CheckType(const ScriptType& type, const SourcePlace& place) const {
        if (NeedsClass(type) && !m_symbols.HasClass(type.className)) Fail(place, "unknown class " + type.className.str());
    }

    // An attribute already in the set, whether from the set's starting contents or from an earlier
    // attribute in the list, must keep its kind and takes the new value; an unknown name is added.
    // Writing the same attribute twice with different kinds therefore fails at the second one.
    static void ApplyAttributes(CZVarList& set, const std::vector<ScriptAttribute>& attributes) {
        for (const ScriptAttribute& attribute : attributes) {
            const CString name(attribute.name.text);
            if (CZVar* existing = set.Find(name)) {
                if (existing->m_value->m_kind != attribute.value.m_kind)
                    Fail(attribute.name.place, "attribute " + attribute.name.text + " is " +
                                                   CZValue::GetKindName(existing->m_value->m_kind));
                existing->m_value->CopyFrom(attribute.value);
            } else {
                set.AddVar(new CZVar(name, new CZValue(attribute.value)));
            }
        }
    }

    // A member starts at its type's default, or at its plain initial value once TakeConstant
    // converts it to the member's type; braced object values are applied later by MakeMainObjects,
    // once the objects exist.
    CZClass* MakeClass(const ScriptClassDecl& decl) const {
        CZAttrClass attributes;
        ApplyAttributes(attributes, decl.attributes);
        // The class is built from the merged attributes; Build takes ownership of the released
        // pointer.
        auto cls = std::make_unique<CZClass>(decl.isMain ? CZClass::kMain : CZClass::kOrdinary, CString(decl.name.text), attributes);
        for (const ScriptMemberDecl& member : decl.members) {
            CZValue value = member.type.MakeDefault();
            if (member.hasInit && !member.init.isObject && !member.type.TakeConstant(member.init.value, value))
                Fail(member.init.place, "member " + member.name.text + " is " + member.type.Describe() + ", its value does not fit");
            // Members of the main class are the component's settings: they carry the attributes
            // that the variable grid and the definition files use.
            std::unique_ptr<CZAttrVar> set;
            // Every member of the main class gets an attribute set, even one with no attributes
            // written; members of other classes get one only when they declare attributes.
            if (decl.isMain || member.hasAttributes) {
                set = std::make_unique<CZAttrVar>();
                ApplyAttributes(*set, member.attributes);
                CheckFixedChoice(member, value, *set);
            }
            cls->m_members.m_vars.AddVar(new CZVar(CString(member.name.text), new CZValue(value), set.release()));
        }
        return cls.release();
    }

    // A member limited to a list of values must start with one of them.
    static void CheckFixedChoice(const ScriptMemberDecl& member, const CZValue& value, const CZVarList& set) {
        // The check applies only when EnumsFixed is a true bool, Enums is present and the member
        // holds a string; with Enums "left;right", a starting value "left" passes and "top" fails.
        const CZValue* fixed = set.GetValue("EnumsFixed");
        const CZValue* enums = set.GetValue("Enums");
        if (!fixed || fixed->m_kind != CZValue::kBool || !fixed->m_boolValue || !enums || value.m_kind != CZValue::kString) return;
        std::vector<CString> choices;
        SplitString(choices, enums->m_text, ";");
        for (const CString& choice : choices)
            if (choice == value.m_text) return;
        // The error points at the initial value when there is one, otherwise at the member's name,
        // since then the type's default value is the one that fails.
        Fail(member.hasInit ? member.init.place : member.name.place,
             "member " + member.name.text + " must start with one of its Enums values");
    }

    // FindClass and Find succeed here because MakeClass has already added this class and every one
    // of its members under their source names.
    void MakeMainObjects(CZScript& script, const ScriptClassDecl& decl) const {
        CZClass* main = script.FindClass(CString(decl.name.text));
        for (const ScriptMemberDecl& member : decl.members) {
            if (!member.type.IsObject()) continue;
            CZVar* var = main->m_members.m_vars.Find(CString(member.name.text));
            // NewObject may throw a CZError, for a class it cannot build; it is rethrown as a
            // ScriptFault at the member's name so it reports a source place.
            try {
                // Counted: the member holds the one reference, and so does each member object made with it.
                var->m_value->CopyFrom(script.NewObject(member.type.className, true));
            } catch (const CZError& error) {
                Fail(member.name.place, "cannot make the object of member " + member.name.text + ": " + error.GetMessage().str());
            }
            // Member values are written only after the object exists, so nested object members
            // that NewObject made can be filled in turn.
            if (member.hasInit) FillObject(*var->m_value->GetObject(), member.init);
        }
    }

    // Walks the braces recursively; each field must name a member known both to m_symbols and to
    // the object made at run time, or the fault points at the field.
    void FillObject(CZClass& object, const ScriptInitValue& init) const {
        for (const auto& [field, value] : init.fields) {
            const ScriptType* type = m_symbols.FindMember(object.GetName(), CString(field.text));
            CZVar* var = object.m_members.m_vars.Find(CString(field.text));
            if (!type || !var) Fail(field.place, "class " + object.GetName().str() + " has no member " + field.text);
            if (value.isObject) {
                // A nested brace needs an object member whose object was actually made, not a null
                // reference.
                if (!type->IsObject() || !var->m_value->GetObject())
                    Fail(value.place, "member " + field.text + " is " + type->Describe() + ", not an object");
                FillObject(*var->m_value->GetObject(), value);
                continue;
            }
            // A plain value must convert to the member's declared type, and an object member given
            // a plain value is refused.
            CZValue converted;
            if (type->IsObject() || !type->TakeConstant(value.value, converted))
                Fail(value.place, "member " + field.text + " is " + type->Describe() + ", the value does not fit");
            var->m_value->CopyFrom(converted);
        }
    }

    const ScriptProgram& m_program;
    ScriptSymbols m_symbols;
};

}  // namespace

// A line of 0 or less picks the form without a place: {"a.cmp", 3, 7, "x"} gives "a.cmp:3:7:
// error: x", and {"a.cmp", 0, 0, "x"} gives "a.cmp: error: x".
std::string CompileError::Format() const {
    if (line <= 0) return file + ": error: " + message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": error: " + message;
}

// Binary mode passes the bytes through without newline translation, which keeps byte-counted
// columns in line with the file; on failure text is left untouched.
bool LoadScriptSourceFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return false;
    text = bytes.str();
    return true;
}

ComponentCompileResult CompileComponent(const std::string& path, const ScriptSourceLoader& load) {
    ComponentCompileResult result;
    std::string text;
    if (!load(path, text)) {
        result.error = {path, 0, 0, "cannot read the file"};
        return result;
    }
    ScriptProgram program;
    try {
        ReadScriptDeclarations(program, path, text, load);
        result.component = ComponentBuilder(program).Build();
    } catch (const ScriptFault& fault) {
        // A fault whose file index lies outside program.fileNames, such as one raised before the
        // list was filled, is reported against the main file's path.
        const size_t file = static_cast<size_t>(fault.place.file);
        result.error = {file < program.fileNames.size() ? program.fileNames[file] : path, fault.place.line, fault.place.column,
                        fault.message};
        // A failed compilation leaves the component null, as ComponentCompileResult promises.
        result.component.reset();
    }
    return result;
}
