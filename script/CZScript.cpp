/*
 * Keeps a script's classes and the heap of objects made at run time, and copies and stores them.
 * m_heap owns the heap objects, and each carries a reference count that HeapAssign and
 * ReleaseObject move. Objects listed by PinGuard are held back from freeing while their counts
 * drop. Clone first tries CopyDirectly, which clones every class and heap object and repoints
 * values through a map from originals to copies; otherwise it writes the script to a memory
 * archive and reads it back. Reading runs Clear, then reads in the order storing wrote, then
 * AdoptLoaded takes ownership of every object reached.
 */
#include "script/CZScript.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZStmt.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZScript)

// Counts one level of object creation or copying; self-referring classes and cyclic objects
// end in a script error instead of endless recursion.
class CZScript::NestingGuard {
public:
    // Throws before counting, so a refused level leaves the count as it was; with a limit of 64,
    // the 65th nested creation or copy fails.
    explicit NestingGuard(CZScript& script) : m_script(script) {
        if (m_script.m_objectNesting >= kMaxObjectNesting) throw CZError(CZError::ZE_RECURSION_LIMIT);
        ++m_script.m_objectNesting;
    }
    ~NestingGuard() { --m_script.m_objectNesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    CZScript& m_script;
};

// Without ownFunctions the script starts with no function list, which CopyDirectly needs before it
// sets the copied one.
CZScript::CZScript(bool ownFunctions) {
    if (ownFunctions) m_funcList = new CZFuncList();
}

CZScript::~CZScript() { Clear(); }

// m_deleteFuncList decides whether the list is deleted; the pointer and host are cleared in either
// case, so a shared list is forgotten without being freed.
void CZScript::Clear() {
    m_classes.clear();
    m_heap.clear();
    if (m_deleteFuncList) delete m_funcList;
    m_funcList = nullptr;
    m_host = nullptr;
}

CZScript* CZScript::Clone(bool ownFunctions) const {
    // A failed direct copy yields null, and its unique_ptr frees the partial copy.
    if (std::unique_ptr<CZScript> copy = CopyDirectly()) return copy.release();
    return CopyThroughStorage(ownFunctions);
}

std::unique_ptr<CZScript> CZScript::CopyDirectly() const {
    // Made without a function list, so the list copied below is the only one.
    auto copy = std::make_unique<CZScript>(false);
    copy->m_ownsFuncList = m_ownsFuncList;
    // Maps each original class or heap object to its copy, so every value that refers to one
    // original ends up pointing at the single copy of it.
    std::unordered_map<const CZClass*, CZClass*> copies;
    copies.reserve(m_classes.size() + m_heap.size());
    auto copyAll = [&](const std::vector<std::unique_ptr<CZClass>>& from, std::vector<std::unique_ptr<CZClass>>& to) {
        to.reserve(from.size());
        for (const auto& object : from) {
            // A null entry in either list makes direct copying give up.
            if (!object) return false;
            to.emplace_back(object->Clone());
            to.back()->m_held = true;
            // An object listed twice is refused by reading, not copied twice.
            if (!copies.emplace(object.get(), to.back().get()).second) return false;
        }
        return true;
    };
    if (!copyAll(m_classes, copy->m_classes) || !copyAll(m_heap, copy->m_heap)) return nullptr;
    if (m_funcList) copy->m_funcList = m_funcList->CopyAsStored();

    bool same = true;
    // A text counts as plain only when no zero byte lies within its length: "ab" of length 2
    // passes, and a text of length 3 ending in a zero byte fails.
    auto plainText = [](const CString& text) { return std::memchr(text.c_str(), 0, static_cast<size_t>(text.GetLength())) == nullptr; };
    std::function<void(CZValue&)> visitValue;
    std::function<void(const CZVarList*)> visitList;
    visitList = [&](const CZVarList* list) {
        if (!list) return;
        for (const auto& var : list->m_vars) {
            // A missing variable or value, or a name with a zero byte, stops the walk of this list
            // and makes the whole result null.
            if (!var || !var->m_value || !plainText(var->m_name)) {
                same = false;
                return;
            }
            visitValue(*var->m_value);
            visitList(var->m_attributes.get());
        }
    };
    // Repoints the copied value at the copy of its object; an object in neither list has no copy,
    // so direct copying gives up.
    visitValue = [&](CZValue& value) {
        if (value.m_object) {
            auto it = copies.find(value.m_object);
            if (it == copies.end())
                same = false;
            else
                value.m_object = it->second;
        }
        if (!plainText(value.m_text)) same = false;
        for (const auto& item : value.m_items) {
            if (!item || !item->m_value) {
                same = false;
                continue;
            }
            visitValue(*item->m_value);
            visitList(item->m_attributes.get());
        }
    };
    // The walk runs over the copies, whose values still point at the originals until visitValue
    // repoints them.
    for (auto* objects : {&copy->m_classes, &copy->m_heap}) {
        for (const auto& object : *objects) {
            visitList(&object->m_members.m_vars);
            visitValue(object->m_members.m_value);
            visitList(&object->m_attributes);
        }
    }
    if (copy->m_funcList) {
        for (const auto& entry : copy->m_funcList->GetFunctions()) {
            // Native functions are skipped; for the others, the parameters, the result template
            // and every value in the body are walked.
            if (entry.second->IsNative()) continue;
            visitList(entry.second->m_parameters.get());
            visitValue(*entry.second->m_result);
            if (entry.second->m_body) entry.second->m_body->VisitValues(visitValue);
        }
    }
    // Any failed check throws away the whole copy, and Clone then copies through storage.
    if (!same) return nullptr;
    return copy;
}

CZScript* CZScript::CopyThroughStorage(bool ownFunctions) const {
    // With ownFunctions, Clear deletes the new script's list when reading starts and replaces it
    // with the list read.
    auto copy = std::make_unique<CZScript>(ownFunctions);
    CPSStreamMemory stream;
    // Opened for writing first, then reopened to read the same bytes back.
    stream.Open(false);
    {
        // The writing archive is flushed and destroyed before the stream is reopened for reading.
        CPSArchive out(stream);
        // Storing reads nothing of the script but its fields.
        const_cast<CZScript*>(this)->Serialize(out);
        out.Flush();
    }
    stream.Open(true);
    CPSArchive in(stream);
    copy->Serialize(in);
    return copy.release();
}

CZClass* CZScript::GetMainClass() const {
    for (const auto& cls : m_classes)
        if (cls->m_kind == CZClass::kMain) return cls.get();
    return nullptr;
}

// Only the script's classes are searched, and the first of equal names wins.
CZClass* CZScript::FindClass(const CString& name) const {
    for (const auto& cls : m_classes)
        if (cls->m_name == name) return cls.get();
    return nullptr;
}

// For example, class A with client members followed by a main class without any gives false at the
// main class; a main class with such members alone gives true; no classes at all gives false.
bool CZScript::UsesClientScript() const {
    bool any = false;
    for (const auto& cls : m_classes) {
        const bool has = cls->HasClientVars();
        if (cls->m_kind == CZClass::kMain && !has) return false;
        any = any || has;
    }
    return any;
}

// --- object heap ----------------------------------------------------------------------------

CZClass* CZScript::AddToHeap(std::unique_ptr<CZClass> object) {
    // Marks the object as held, so loading refuses to take it a second time.
    object->m_held = true;
    m_heap.push_back(std::move(object));
    return m_heap.back().get();
}

CZValue CZScript::NewObject(const CString& className, bool counted) {
    // A class with a member of its own class recurses here until the guard throws at depth 64;
    // objects already added stay in the heap.
    NestingGuard nesting(*this);
    const CZClass* cls = FindClass(className);
    if (!cls) throw CZError(CZError::ZE_UNSPECIFIED, "Class does not exist: " + className);
    CZClass* object = AddToHeap(std::unique_ptr<CZClass>(cls->Clone()));
    // Uncounted creations start at 0, so the first HeapAssign that stores one brings it to 1.
    object->m_refCount = counted ? 1 : 0;
    for (const auto& member : object->m_members.m_vars.m_vars) {
        // An object member's text names its class, and the template member is replaced by a fresh
        // object of that class, counted the same way.
        if (member->m_value && member->m_value->m_kind == CZValue::kObject)
            member->m_value->CopyFrom(NewObject(member->m_value->m_text, counted));
    }
    return CZValue(object);
}

CZValue CZScript::CopyObject(const CZValue& value) {
    NestingGuard nesting(*this);
    if (value.m_kind != CZValue::kObject || !value.m_object) throw CZError(CZError::ZE_HEAP_COPY);
    // Members that refer to objects get their own copies, so objects shared inside the original
    // are duplicated, and a cycle ends at the nesting limit.
    CZClass* object = AddToHeap(std::unique_ptr<CZClass>(value.m_object->Clone()));
    object->m_refCount = 0;
    for (const auto& member : object->m_members.m_vars.m_vars) {
        if (member->m_value && member->m_value->m_kind == CZValue::kObject)
            member->m_value->CopyFrom(CopyObject(*member->m_value));
    }
    return CZValue(object);
}

void CZScript::HeapAssign(CZValue& target, const CZValue& source) {
    // Both sides must be object values, though either may refer to no object.
    if (source.m_kind != CZValue::kObject || target.m_kind != CZValue::kObject) throw CZError(CZError::ZE_HEAP_ASSIGN);
    CZClass* oldObject = target.m_object;
    CZClass* newObject = source.m_object;
    // Assigning an object to a reference that holds it already changes nothing; counting down
    // first would free an object that is still referred to.
    if (oldObject == newObject) return;
    // A freed object is deleted only at the end: the target or the source may live inside it.
    std::unique_ptr<CZClass> freed;
    // Uncounted objects are never counted or freed here, and counts stop at INT_MIN and INT_MAX
    // instead of wrapping.
    if (oldObject && !oldObject->m_uncounted) {
        if (oldObject->m_refCount > INT_MIN) --oldObject->m_refCount;
        // Example: an object with count 1 held by the target drops to 0 and is taken out of the
        // heap, unless a PinGuard lists it; with count 2 it drops to 1 and stays.
        if (oldObject->m_refCount < 1 && std::find(m_pinned.begin(), m_pinned.end(), oldObject) == m_pinned.end()) {
            // Only heap objects are ever freed: a class of the script is never the heap's to delete.
            auto it = std::find_if(m_heap.begin(), m_heap.end(), [&](const auto& o) { return o.get() == oldObject; });
            if (it != m_heap.end()) {
                freed = std::move(*it);
                m_heap.erase(it);
            }
        }
    }
    target.m_object = newObject;
    if (newObject && !newObject->m_uncounted && newObject->m_refCount < INT_MAX) ++newObject->m_refCount;
}

// Assigning an empty object value drops the old reference and leaves the target referring to
// nothing.
void CZScript::ReleaseObject(CZValue& value) { HeapAssign(value, CZValue(CZValue::kObject, CString())); }

CZScript::PinGuard::PinGuard(CZScript& script, const std::vector<CZClass*>& objects)
    : m_script(script), m_count(objects.size()) {
    // Pins are appended and later removed by count, so guards must end in reverse order; one
    // object may be listed by several guards.
    m_script.m_pinned.insert(m_script.m_pinned.end(), objects.begin(), objects.end());
}

CZScript::PinGuard::~PinGuard() { m_script.m_pinned.resize(m_script.m_pinned.size() - m_count); }

// --- storage --------------------------------------------------------------------------------

void CZScript::Serialize(CPSArchive& ar) {
    // Reading expects this order: the flag, the classes, the heap, then the functions.
    if (!ar.IsLoading()) {
        ar << m_ownsFuncList;
        ar.WriteObjectVector(m_classes);
        ar.WriteObjectVector(m_heap);
        ar.WriteObject(m_funcList);
        return;
    }
    // Reading replaces everything, deleting all objects and any owned list first.
    Clear();
    ar >> m_ownsFuncList;
    ar.ReadOwnedObjectVector(m_classes);
    // Null class entries are dropped, so later code can dereference every class.
    std::erase_if(m_classes, [](const std::unique_ptr<CZClass>& cls) { return !cls; });
    for (const auto& cls : m_classes) cls->m_held = true;
    // Heap objects are usually met first as the objects of member values, so the heap list
    // holds back references: it is read as shared pointers and taken over afterwards.
    std::vector<CZClass*> heap;
    ar.ReadObjectVector(heap);
    std::unique_ptr<CZFuncList> functions;
    ar.ReadOwnedObject(functions);
    m_funcList = functions.release();
    m_deleteFuncList = true;
    AdoptLoaded(ar, heap);
}

void CZScript::AdoptLoaded(CPSArchive& ar, const std::vector<CZClass*>& heap) {
    std::unordered_set<const CZClass*> mine;
    for (const auto& cls : m_classes) mine.insert(cls.get());
    for (CZClass* object : heap) {
        if (!object) continue;
        // AddToHeap marks each object it takes as held, so an object listed twice in the heap is
        // refused at its second entry.
        if (object->m_held) {
            // Listed twice, or held by a class list or another script: taking it would free it twice.
            ar.SetError(PSError::OwnedBackReference);
            continue;
        }
        AddToHeap(std::unique_ptr<CZClass>(object));
        // Claimed so that the archive leaves freeing this object to the script.
        ar.ClaimObject(object);
        mine.insert(object);
    }

    // Every object that a value refers to must be this script's: one that nothing holds would
    // leak, and one that another script holds would be left dangling when that script goes.
    std::vector<CZClass*> pending;
    // The worklist starts with every class and heap object, and each newly adopted object is
    // pushed onto it. Objects reached only through other objects are walked without a recursion
    // per object.
    for (const auto& cls : m_classes) pending.push_back(cls.get());
    for (const auto& object : m_heap) pending.push_back(object.get());

    std::function<void(CZValue&)> visitValue;
    std::function<void(const CZVarList*)> visitList;
    auto visitVar = [&](CZVar& var) {
        if (var.m_value) visitValue(*var.m_value);
        visitList(var.m_attributes.get());
    };
    visitList = [&](const CZVarList* list) {
        if (!list) return;
        for (const auto& var : list->m_vars) visitVar(*var);
    };
    visitValue = [&](CZValue& value) {
        if (CZClass* object = value.m_object; object && !mine.contains(object)) {
            // An object held elsewhere is cut off: the value refers to nothing and the load is
            // marked failed. An object that nothing holds is adopted into the heap and queued.
            if (object->m_held) {
                value.m_object = nullptr;
                ar.SetError(PSError::OwnedBackReference);
            } else {
                AddToHeap(std::unique_ptr<CZClass>(object));
                ar.ClaimObject(object);
                mine.insert(object);
                pending.push_back(object);
            }
        }
        for (const auto& item : value.m_items) visitVar(*item);
    };
    auto drain = [&] {
        while (!pending.empty()) {
            CZClass* object = pending.back();
            pending.pop_back();
            visitList(&object->m_members.m_vars);
            visitValue(object->m_members.m_value);
            visitList(&object->m_attributes);
        }
    };
    // Objects are walked first, then function values; these may reach objects not yet seen, so a
    // second drain follows.
    drain();
    if (m_funcList) {
        for (const auto& entry : m_funcList->GetFunctions()) {
            visitList(entry.second->m_parameters.get());
            if (entry.second->m_result) visitValue(*entry.second->m_result);
            // Constants and local templates inside the body hold values too.
            if (entry.second->m_body) entry.second->m_body->VisitValues(visitValue);
        }
        drain();
    }
}
