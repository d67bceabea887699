/*
 * Builds name tables from the first pass's declarations and from the engine's own function list,
 * so the body compiler can look up members and signatures by name. The constructor fills all three
 * maps once. The Find methods only read the maps and return pointers into them, which stay valid
 * while the ScriptSymbols lives.
 */
#include "tools/componentc/ScriptSymbols.h"

#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZVar.h"

namespace {

// Gives the type of an engine value. For objects and arrays the class name comes from m_text, and
// an array also keeps its element kind.
ScriptType TypeOfValue(const CZValue& value) {
    ScriptType type = ScriptType::Basic(value.m_kind);
    if (value.m_kind == CZValue::kObject) type.className = value.m_text;
    if (value.m_kind == CZValue::kArray) {
        type.elementKind = value.m_elementKind;
        type.className = value.m_text;
    }
    return type;
}

}  // namespace

ScriptSymbols::ScriptSymbols(const ScriptProgram& program) {
    for (const ScriptClassDecl& decl : program.classes) {
        auto& members = m_members[decl.name.text];
        // These are added before the class's own members, so FindMember finds them first even if a
        // member repeats the name.
        if (decl.isMain) {
            members.emplace_back("Visible", ScriptType::Basic(CZValue::kBool));
            members.emplace_back("Alignment", ScriptType::Basic(CZValue::kString));
        }
        for (const ScriptMemberDecl& member : decl.members) members.emplace_back(member.name.text, member.type);
    }
    for (const ScriptFunctionDecl& function : program.functions) {
        ScriptSignature signature{function.result, {}};
        for (const ScriptParamDecl& param : function.params) signature.params.push_back(param.type);
        // Keyed by the qualified name, such as "Menu::Open". A later declaration with the same
        // name replaces the earlier one.
        m_functions[function.QualifiedName().str()] = signature;
    }
    // The built-ins as the engine registers them; Write and WriteLn answer with an int whatever
    // their registration says.
    const CZFuncList builtins;
    for (const auto& [name, function] : builtins.GetFunctions()) {
        ScriptSignature signature{TypeOfValue(*function->m_result), {}};
        if (name == "Write" || name == "WriteLn") signature.result = ScriptType::Basic(CZValue::kInt);
        for (const auto& param : function->m_parameters->m_vars) signature.params.push_back(TypeOfValue(*param->m_value));
        m_builtins[name.str()] = signature;
    }
}

const ScriptType* ScriptSymbols::FindMember(const CString& className, const CString& member) const {
    const auto found = m_members.find(className.str());
    if (found == m_members.end()) return nullptr;
    for (const auto& [name, type] : found->second)
        if (name == member.str()) return &type;
    return nullptr;
}

CString ScriptSymbols::FindClassWithMember(const CString& member) const {
    // m_members is ordered by class name, so when several classes have the member, the
    // alphabetically first class is returned.
    for (const auto& [className, members] : m_members)
        for (const auto& entry : members)
            if (entry.first == member.str()) return CString(className);
    return CString();
}

const ScriptSignature* ScriptSymbols::FindFunction(const CString& name) const {
    // Script functions are searched first, so a script function with a built-in's bare name hides
    // the built-in.
    if (const auto found = m_functions.find(name.str()); found != m_functions.end()) return &found->second;
    if (const auto found = m_builtins.find(name.str()); found != m_builtins.end()) return &found->second;
    return nullptr;
}
