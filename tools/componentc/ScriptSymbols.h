#pragma once
// What the body compiler may name: the classes with their members, the script's functions and
// the engine's built-in functions, each with its types.
#include <map>
#include <string>
#include <vector>

#include "tools/componentc/ScriptProgram.h"

struct ScriptSignature {
    ScriptType result;
    std::vector<ScriptType> params;
};

class ScriptSymbols {
public:
    // The program's classes must have distinct names (the compiler checks this before).
    explicit ScriptSymbols(const ScriptProgram& program);

    bool HasClass(const CString& name) const { return m_members.count(name.str()) != 0; }
    // The member's type, or null when the class or the member does not exist. The main class
    // has the built-in members "Visible" (bool) and "Alignment" (string) before its own.
    const ScriptType* FindMember(const CString& className, const CString& member) const;
    // A class with a member of that name, or empty. A function called without an object sees the
    // variables of its caller before the members of the running object, so a variable of that name
    // would hide the member from it.
    CString FindClassWithMember(const CString& member) const;
    // A function of the script by its full name ("Class::Name" or a bare name), else a built-in
    // by its bare name; null when there is none.
    const ScriptSignature* FindFunction(const CString& name) const;
    bool IsBuiltin(const CString& name) const { return m_builtins.count(name.str()) != 0; }

private:
    std::map<std::string, std::vector<std::pair<std::string, ScriptType>>> m_members;
    std::map<std::string, ScriptSignature> m_functions;
    std::map<std::string, ScriptSignature> m_builtins;
};
