// The client side of components: JavaScript classes for the script classes with "UseOnClient"
// members, and the members' values serialised for SYS_Archive.
#include <algorithm>
#include <set>
#include <vector>

#include "projectdb/CCDBComp.h"
#include "render/components/CREComponentScripts.h"
#include "render/components/ClientArchive.h"
#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"

namespace {

// The objects being written, outermost first: a reference back into this chain (a script can
// make an object refer to itself) or a chain deeper than the engine allows is written as an
// empty reference, so the writer ends and the reader stays in step.
using ObjectPath = std::vector<const CZClass*>;

// Declared ahead because WriteMembers, WriteObjectReference and WriteValue call each other
// recursively.
void WriteValue(CString& target, const CCDBComp* component, const CZValue& value, ObjectPath& path);

// Writes the members that are UseOnClient and have a value, in member order. This is the same list
// and order that RenderClientClasses uses to generate the loader, and AppendJsMemberLoad emits
// nothing for members without a value.
void WriteMembers(CString& target, const CCDBComp* component, const CZClass& object, ObjectPath& path) {
    for (const auto& member : object.m_members.m_vars.m_vars)
        if (member && member->m_value && member->IsUseOnClient()) WriteValue(target, component, *member->m_value, path);
}

// Writes a presence flag that the generated "if(ar.LoadBool())" reads. It is false for a null
// object, an object already on the path, or a path at kMaxObjectNesting. For example, A referring
// to A writes true, then A's members, then false.
void WriteObjectReference(CString& target, const CCDBComp* component, const CZClass* object, ObjectPath& path) {
    const bool onPath = std::find(path.begin(), path.end(), object) != path.end();
    if (!object || onPath || path.size() >= static_cast<size_t>(CZScript::kMaxObjectNesting)) {
        AppendArchiveBool(target, false);
        return;
    }
    AppendArchiveBool(target, true);
    // Push and pop around the members, so that only ancestors count as cycles and two siblings
    // referring to the same object are both written.
    path.push_back(object);
    WriteMembers(target, component, *object, path);
    path.pop_back();
}

// String and style values share the string form. Kinds outside this switch write nothing, and
// AppendJsMemberLoad likewise reads nothing for them.
void WriteValue(CString& target, const CCDBComp* component, const CZValue& value, ObjectPath& path) {
    switch (value.m_kind) {
        case CZValue::kBool: AppendArchiveBool(target, value.m_boolValue); break;
        case CZValue::kInt: AppendArchiveInt(target, value.m_intValue); break;
        case CZValue::kFloat: AppendArchiveFloat(target, value.m_floatValue); break;
        case CZValue::kString:
        case CZValue::kStyle: AppendArchiveString(target, value.m_text); break;
        case CZValue::kObject: WriteObjectReference(target, component, value.m_object, path); break;
        case CZValue::kArray:
            // The item count comes first, matching the loader's "var nArrCount = ar.LoadInt()".
            AppendArchiveInt(target, value.GetArraySize());
            for (const auto& item : value.m_items) {
                const CZValue* itemValue = item ? item->m_value.get() : nullptr;
                // In an object array, each item gets a flag, and a missing item writes false.
                if (value.m_elementKind == CZValue::kObject)
                    WriteObjectReference(target, component, itemValue ? itemValue->m_object : nullptr, path);
                else if (itemValue)
                    WriteValue(target, component, *itemValue, path);
            }
            break;
        default: break;
    }
}

// Loop variables of nested array loaders must not share names: "var" is function-wide.
CString NestedName(const char* base, const CString& memberName) {
    // The depth is the number of '[' in the name. "list" gives "i", "list[i]" gives "i1", and
    // "list[i][i1]" gives "i2".
    int depth = 0;
    for (const char ch : memberName.view())
        if (ch == '[') ++depth;
    return depth == 0 ? CString(base) : CString::Formatted("%s%d", base, depth);
}

// The classes with client members, and those that their client members refer to (the loader
// constructs those too, so each needs its class function even when none of its members is sent).
std::set<const CZClass*> ClassesForClient(const CZScript& script) {
    // A worklist over the classes. Referenced classes are found by the name held in the value's
    // m_text.
    std::set<const CZClass*> classes;
    std::vector<const CZClass*> pending;
    for (const auto& cls : script.m_classes)
        if (cls && cls->HasClientVars()) pending.push_back(cls.get());
    while (!pending.empty()) {
        const CZClass* cls = pending.back();
        pending.pop_back();
        // A class that is already collected is skipped, so classes that refer to each other still
        // terminate.
        if (!classes.insert(cls).second) continue;
        for (const auto& member : cls->m_members.m_vars.m_vars) {
            if (!member || !member->m_value || !member->IsUseOnClient()) continue;
            const CZValue& value = *member->m_value;
            const bool refersToClass = value.m_kind == CZValue::kObject ||
                                       (value.m_kind == CZValue::kArray && value.m_elementKind == CZValue::kObject);
            if (const CZClass* used = refersToClass ? script.FindClass(value.m_text) : nullptr) pending.push_back(used);
        }
    }
    return classes;
}

}  // namespace

// The root object starts on the path, so a member referring back to it is written as absent.
void CREComponentScripts::SerializeClientObject(CString& target, const CCDBComp* component, const CZClass* object) {
    if (!component || !component->GetScript() || !object) return;
    ObjectPath path{object};
    WriteMembers(target, component, *object, path);
}

// Starts with an empty path, so the value's own object is not yet treated as an ancestor.
void CREComponentScripts::SerializeClientValue(CString& target, const CCDBComp* component, const CZVar& variable) {
    if (!variable.m_value) return;
    ObjectPath path;
    WriteValue(target, component, *variable.m_value, path);
}

// Emits a default per kind; for example, prefix "\t" and int member "count" give "\tthis.count =
// 0;\r\n". An object member is constructed by the class name in m_text, so the loader can call its
// Serialize. Unknown kinds give nothing.
CString CREComponentScripts::AppendJsMemberInit(const CZVar& variable, const CString& prefix) {
    if (!variable.m_value) return CString();
    const CZValue& value = *variable.m_value;
    CString initial;
    switch (value.m_kind) {
        case CZValue::kBool: initial = "false;\r\n"; break;
        case CZValue::kInt: initial = "0;\r\n"; break;
        case CZValue::kFloat: initial = "0.0;\r\n"; break;
        case CZValue::kString:
        case CZValue::kStyle: initial = "\"\";\r\n"; break;
        case CZValue::kObject: initial = "new " + value.m_text + ";\r\n"; break;
        case CZValue::kArray: initial = "new Array();\r\n"; break;
        default: return CString();
    }
    return CString::Formatted("%sthis.%s = ", prefix.c_str(), variable.m_name.c_str()) + initial;
}

CString CREComponentScripts::AppendJsMemberLoad(const CZVar& variable, const CString& prefix) {
    if (!variable.m_value) return CString();
    const CZValue& value = *variable.m_value;
    const CString member = CString::Formatted("%sthis.%s", prefix.c_str(), variable.m_name.c_str());
    switch (value.m_kind) {
        case CZValue::kBool: return member + " = ar.LoadBool();\r\n";
        case CZValue::kInt: return member + " = ar.LoadInt();\r\n";
        case CZValue::kFloat: return member + " = ar.LoadFloat();\r\n";
        case CZValue::kString:
        case CZValue::kStyle: return member + " = ar.LoadString();\r\n";
        // Reads the presence flag that WriteObjectReference wrote, then lets the
        // already-constructed member object load its own fields.
        case CZValue::kObject: return prefix + "if(ar.LoadBool()) this." + variable.m_name + ".Serialize(ar);\r\n";
        case CZValue::kArray: {
            // Items are read by the element kind: objects as a presence flag and their own
            // loader, other kinds by their own field.
            const CString count = NestedName("nArrCount", variable.m_name);
            const CString index = NestedName("i", variable.m_name);
            // A synthetic variable named "list[i]" lets the recursion emit "this.list[i] = …"
            // lines for each item, with m_text still naming the element class.
            CZVar item(variable.m_name + "[" + index + "]", new CZValue(value.m_elementKind, value.m_text));
            const CString inner = prefix + "\t\t";
            CString text = prefix + "{\r\n";
            text += prefix + "\tvar " + count + " = ar.LoadInt();\r\n";
            text += prefix + "\tfor(var " + index + " = 0; " + index + " < " + count + "; ++" + index + ") {\r\n";
            // Object items are constructed before loading because the load line calls Serialize on
            // them. For an int array "vals", the loop body is "this.vals[i] = ar.LoadInt();".
            if (value.m_elementKind == CZValue::kObject) text += AppendJsMemberInit(item, inner);
            text += AppendJsMemberLoad(item, inner);
            text += prefix + "\t}\r\n";
            text += prefix + "}\r\n";
            return text;
        }
        default: return CString();
    }
}

// Emits one constructor function for each collected class, in script order. Init lines go directly
// into the constructor body, and the load lines are collected for this.Serialize. Only the main
// class gets the output of the RenderClassFuncs script call, and only when that call succeeds.
void CREComponentScripts::RenderClientClasses(CCDBBase* document, CString& target, const CCDBComp* component) {
    CZScript* script = component ? component->GetScript() : nullptr;
    if (!script || !script->UsesClientScript()) return;
    const std::set<const CZClass*> classes = ClassesForClient(*script);
    for (const auto& cls : script->m_classes) {
        if (!classes.count(cls.get())) continue;
        target += CString::Formatted("function %s() { \r\n", cls->GetName().c_str());
        CString loader;
        for (const auto& member : cls->m_members.m_vars.m_vars) {
            if (!member || !member->IsUseOnClient()) continue;
            target += AppendJsMemberInit(*member, "\t");
            // The "\t\t" prefix places each load line inside the Serialize function's body.
            loader += AppendJsMemberLoad(*member, "\t\t");
        }
        target += "\tthis.Serialize = function(ar)\r\n";
        target += "\t{\r\n";
        target += loader;
        target += "\t}\r\n";
        if (cls->m_kind == CZClass::kMain) {
            CString functions;
            if (RunComponentScript(document, component, "RenderClassFuncs", 1, functions)) target += functions + "\r\n";
        }
        target += "}\r\n\r\n";
    }
}

void CREComponentScripts::RenderComponentData(CString& target, const CCDBComp* component) {
    CZScript* script = component ? component->GetScript() : nullptr;
    if (!script || !script->UsesClientScript()) return;
    const CZClass* mainClass = script->GetMainClass();
    const CString name = component->m_name;
    // Declares a global named after the component, built with the main class's constructor. The
    // archive that follows holds the values of the main class's client members, written in the
    // order its Serialize reads them.
    target += CString::Formatted("var %s = new %s();\r\n", name.c_str(), mainClass->GetName().c_str());
    CString data;
    SerializeClientObject(data, component, mainClass);
    AppendClientDataBlock(target, data, name);
}
