/*
 * Tests the script object model by building classes, functions and heap objects directly into a
 * CZScript, with no compiler involved. It covers main-class lookup and the default members a main
 * class gets, the client-script check, and the function list's refusal of duplicates, its copying
 * and its storage order. It also covers function calls with return, break and recursion limits,
 * and the reference-counted object heap through NewObject, CopyObject, HeapAssign and
 * ReleaseObject. The last tests cover host calls, and show that Clone, storage and crafted
 * archives keep one heap object shared by two values as one owned object.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "script/CZClass.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZHost.h"
#include "script/CZReturn.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

// Hands the new class to the script's owning vector and returns a raw pointer that stays valid
// while the script lives. The tests below show that classes of kind 1 are main classes and those
// of kind 0 are not.
CZClass* AddClass(CZScript& script, int32_t kind, const char* name) {
    script.m_classes.emplace_back(new CZClass(kind, name, CZAttrClass()));
    return script.m_classes.back().get();
}

// The variable gets its own fresh attribute object, so ClientScriptTest can set attributes on it
// without touching other members.
void AddMember(CZClass& cls, const char* name, CZValue* value) { cls.m_members.m_vars.AddVar(new CZVar(name, value, new CZAttrVar())); }

// Has no parameters, an int result prototype of 0 and an empty statement body, so a call has a
// body to run.
CZFunc* NewFunction(const char* name) { return new CZFunc(name, new CZVarList(), new CZValue(int32_t{0}), new CZStmt()); }

// A main class M with an int member and a member object of class B; one object of B on the heap,
// referred to by two values.
std::unique_ptr<CZScript> SharedHeapScript() {
    auto script = std::make_unique<CZScript>();
    CZClass* b = AddClass(*script, 0, "B");
    AddMember(*b, "n", new CZValue(int32_t{1}));
    CZClass* m = AddClass(*script, 1, "M");
    AddMember(*m, "count", new CZValue(int32_t{3}));
    // Passing true gives the new object a count of 1, as ObjectsAreMadeCopiedAndCounted checks;
    // both members below are copies of this value, so both point at the one heap object.
    CZValue object = script->NewObject("B", true);
    m->m_members.m_vars.AddVar(new CZVar("first", new CZValue(object)));
    m->m_members.m_vars.AddVar(new CZVar("second", new CZValue(object)));
    // Gives Clone and the round trip a script function to carry over;
    // CloneKeepsSharedObjectsShared looks it up by this name.
    script->GetFuncList()->Add(NewFunction("M::RenderBody"));
    return script;
}

}  // namespace

// Two kind-1 classes are added, but only the first is reported as the main class. FindClass
// matches names case-sensitively, so "m2" finds nothing.
TEST(ScriptClasses, MainClassAndItsDefaultMembers) {
    CZScript script;
    AddClass(script, 0, "A");
    CZClass* m1 = AddClass(script, 1, "M1");
    AddClass(script, 1, "M2");
    EXPECT_EQ(script.GetMainClass(), m1);
    EXPECT_EQ(script.FindClass("M2")->GetName().str(), "M2");
    EXPECT_EQ(script.FindClass("m2"), nullptr);

    const CZVarList& members = m1->m_members.m_vars;
    // Only kind-1 classes get these two default members; the kind-0 class "A" is checked at the
    // end to have none.
    ASSERT_EQ(members.GetCount(), 2);
    const CZVar* visible = members.GetAt(0);
    EXPECT_EQ(visible->m_name.str(), "Visible");
    EXPECT_TRUE(visible->m_value->GetBool());
    EXPECT_EQ(visible->GetAttributeString("Name").str(), "Visible");
    EXPECT_EQ(visible->GetAttributeString("Description").str(), "Visible");
    EXPECT_FALSE(visible->GetAttributeBool("EnumsFixed"));
    const CZVar* alignment = members.GetAt(1);
    EXPECT_EQ(alignment->m_name.str(), "Alignment");
    EXPECT_EQ(alignment->m_value->GetString().str(), "Default");
    EXPECT_EQ(alignment->GetAttributeString("Enums").str(), "Default;Left;Center;Right");
    EXPECT_TRUE(alignment->GetAttributeBool("EnumsFixed"));
    EXPECT_EQ(script.FindClass("A")->m_members.m_vars.GetCount(), 0);
}

// The cases show that only the main class's members decide the result: a helper class with
// "UseOnClient" set counts for nothing, whatever the order of the classes. A script with no
// classes gives false.
TEST(ScriptClasses, ClientScriptTest) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> classes;  // kind, has a "UseOnClient" member
        bool expected;
    } cases[] = {
        {"no classes", {}, false},
        {"main class with client vars", {{1, true}}, true},
        {"main class without, helper with", {{1, false}, {0, true}}, false},
        {"helper with, then main without", {{0, true}, {1, false}}, false},
        {"helper with, main with", {{0, true}, {1, true}}, true},
        {"no client vars anywhere", {{0, false}}, false},
    };
    for (const Case& c : cases) {
        CZScript script;
        for (const auto& [kind, client] : c.classes) {
            // Every class gets the same name "C", so the result cannot depend on name lookup, only
            // on kind and attributes.
            CZClass* cls = AddClass(script, kind, "C");
            AddMember(*cls, "v", new CZValue(int32_t{0}));
            cls->m_members.m_vars.Find("v")->m_attributes->SetValue("UseOnClient", CZValue(client));
        }
        EXPECT_EQ(script.UsesClientScript(), c.expected) << c.what;
    }
}

TEST(ScriptFunctions, ListOrderCopyAndStorage) {
    CZFuncList list;
    // Names are added out of order and with mixed case, so the storage order checked at the end is
    // the list's own ordering.
    for (const char* name : {"b", "B::f", "a", "A::g"}) ASSERT_TRUE(list.Add(NewFunction(name)));
    std::unique_ptr<CZFunc> duplicate(NewFunction("a"));
    // A refused Add leaves ownership with the caller, which is why the duplicate sits in a
    // unique_ptr.
    EXPECT_FALSE(list.Add(duplicate.get()));
    // Lookup is case-sensitive: "a" and "A::g" exist, but "A" does not.
    EXPECT_EQ(list.Find("A"), nullptr);

    auto native = [](CZFuncExt& f, CZContext&) { f.m_result->m_intValue = 42; };
    CZValue intProto(int32_t{0}), textProto("");
    // The result prototype comes first, then one prototype per parameter; the parameters are named
    // arg1, arg2 in order and take the kinds of their prototypes, so arg1 is a string.
    ASSERT_TRUE(list.Add(new CZFuncExt(native, "Native", intProto, &textProto, &intProto)));
    CZFunc* ext = list.Find("Native");
    EXPECT_TRUE(ext->IsNative());
    // Native functions return no clone, which is why the list copy below leaves "Native" out.
    EXPECT_EQ(ext->Clone(), nullptr);
    ASSERT_EQ(ext->m_parameters->GetCount(), 2);
    EXPECT_EQ(ext->m_parameters->GetAt(1)->m_name.str(), "arg2");
    EXPECT_EQ(ext->m_parameters->GetAt(0)->m_value->m_kind, CZValue::kString);

    // The copy takes the script functions only; storage writes them in byte order of their names.
    std::unique_ptr<CZFuncList> copy(list.Clone());
    EXPECT_EQ(copy->Find("Native"), nullptr);
    auto back = RoundTrip(list);
    ASSERT_TRUE(back);
    std::vector<std::string> names;
    for (const auto& entry : back->GetFunctions())
        if (!entry.second->IsNative()) names.push_back(entry.first.str());
    // Byte order puts upper-case before lower-case: "A::g" < "B::f" < "a" < "b".
    EXPECT_EQ(names, (std::vector<std::string>{"A::g", "B::f", "a", "b"}));
    // Each copied function is a new object, never the original's pointer.
    for (const auto& entry : copy->GetFunctions()) EXPECT_NE(entry.second.get(), list.Find(entry.first));
    EXPECT_EQ(copy->GetFunctions().size(), 4u + 65u);  // with the built-ins
}

TEST(ScriptFunctions, CallAssignsReturnsAndRefusesMissingBodies) {
    CZScript script;
    CZScope scope;
    CZContext context(&script, &scope, nullptr);
    // A function without a body cannot be called: the call throws code 40 and names the function
    // in the detail text.
    CZFunc noBody("M::f", new CZVarList(), new CZValue(int32_t{0}), nullptr);
    CZError error = CatchError([&] { noBody.Call(context); });
    EXPECT_EQ(error.m_code, 40);
    EXPECT_EQ(error.m_detail.str(), "function: M::f");

    CZValue returned(int32_t{5});
    // The body throws an int return value of 5; the call converts it to the float result
    // prototype, storing 5.0f.
    CZFunc f("f", new CZVarList(), new CZValue(0.0f), new CTestStmt([&](CZContext&) { throw CZReturn(CZReturn::kReturn, returned); }));
    f.Call(context);
    EXPECT_EQ(f.m_result->m_kind, CZValue::kFloat);
    EXPECT_EQ(f.m_result->m_floatValue, 5.0f);
    f.m_body.reset(new CTestStmt([](CZContext&) { throw CZReturn(CZReturn::kBreak, CZValue(int32_t{0})); }));
    f.Call(context);  // a break only ends the function; the result stays
    EXPECT_EQ(f.m_result->m_floatValue, 5.0f);

    // Returning 3.5f into an int result is refused with code 61 instead of being truncated.
    CZFunc g("g", new CZVarList(), new CZValue(int32_t{0}), new CTestStmt([](CZContext&) { throw CZReturn(CZReturn::kReturn, CZValue(3.5f)); }));
    EXPECT_EQ(CatchError([&] { g.Call(context); }).m_code, 61);

    // Endless recursion ends in a script error instead of a stack overflow.
    CZFunc* recursive = nullptr;
    // The lambda captures the pointer by reference, so it reaches `self` only after the assignment
    // below; each call nests one level deeper until the limit throws.
    CZFunc self("self", new CZVarList(), new CZValue(int32_t{0}), new CTestStmt([&](CZContext& c) { recursive->Call(c); }));
    recursive = &self;
    EXPECT_EQ(CatchError([&] { self.Call(context); }).m_code, CZError::ZE_RECURSION_LIMIT);
    // ...and the depth count is back to zero afterwards.
    CZFunc once("once", new CZVarList(), new CZValue(int32_t{0}), new CZStmt());
    // Called outside CatchError: if the failed recursion had left its depth counted, this call
    // would throw and fail the test.
    once.Call(context);
}

TEST(ScriptHeap, ObjectsAreMadeCopiedAndCounted) {
    CZScript script;
    CZClass* a = AddClass(script, 0, "A");
    // The member is an object value of class "B" that points at nothing. Class "B" is added only
    // afterwards, so the class is looked up when NewObject runs.
    AddMember(*a, "b", new CZValue(CZValue::kObject, "B"));
    CZClass* b = AddClass(script, 0, "B");
    AddMember(*b, "n", new CZValue(int32_t{7}));

    CZValue x = script.NewObject("A", true);
    // Making "A" also makes a "B" for its member, which gives two heap objects, with the member's
    // object second.
    ASSERT_EQ(script.m_heap.size(), 2u);
    EXPECT_EQ(x.m_text.str(), "A");
    EXPECT_EQ(x.m_object->m_refCount, 1);
    const CZValue* member = x.m_object->m_members.m_vars.GetValue("b");
    EXPECT_EQ(member->m_object, script.m_heap[1].get());
    EXPECT_EQ(member->m_object->m_refCount, 1);
    // Passing false gives a count of 0, against 1 for true.
    EXPECT_EQ(script.NewObject("B", false).m_object->m_refCount, 0);

    CZError missing = CatchError([&] { script.NewObject("Q", false); });
    EXPECT_EQ(missing.m_code, 0);
    EXPECT_EQ(missing.m_detail.str(), "Class does not exist: Q");

    // A deep copy with count 0.
    const size_t before = script.m_heap.size();
    // The deep copy makes a new "A" and a new "B" for its member; both start uncounted at 0, and
    // the member points at the new "B", not at the original one.
    CZValue copy = script.CopyObject(x);
    EXPECT_EQ(script.m_heap.size(), before + 2);
    EXPECT_EQ(copy.m_object->m_refCount, 0);
    EXPECT_NE(copy.m_object->m_members.m_vars.GetValue("b")->m_object, member->m_object);
    // A value of class "A" that points at no object cannot be copied: code 50.
    EXPECT_EQ(CatchError([&] { script.CopyObject(CZValue(CZValue::kObject, "A")); }).m_code, 50);

    // Assigning X over Y (count 1): Y goes, X counts one more.
    CZValue target = script.NewObject("B", true);
    CZClass* y = target.m_object;
    CZValue source = script.NewObject("B", true);
    const size_t heapSize = script.m_heap.size();
    // The target's old object Y had count 1, so dropping the reference frees it and removes it
    // from the heap. The source's count goes from 1 to 2 and the heap shrinks by one.
    script.HeapAssign(target, source);
    EXPECT_EQ(target.m_object, source.m_object);
    EXPECT_EQ(source.m_object->m_refCount, 2);
    EXPECT_EQ(script.m_heap.size(), heapSize - 1);
    for (const auto& object : script.m_heap) EXPECT_NE(object.get(), y);

    // Assigning an object to its own reference keeps it alive.
    CZValue single = script.NewObject("B", true);
    // If the old reference were released before the new one counted, the object would be freed
    // here; instead the count stays 1 and its members are still readable.
    script.HeapAssign(single, CZValue(single));
    EXPECT_EQ(single.m_object->m_refCount, 1);
    EXPECT_EQ(single.m_object->m_members.m_vars.GetInt("n"), 7);

    // Uncounted objects are neither counted nor freed; the source is checked first.
    single.m_object->m_uncounted = true;
    // Releasing clears the value's pointer, but an uncounted object stays on the heap.
    script.ReleaseObject(single);
    EXPECT_EQ(single.m_object, nullptr);
    EXPECT_EQ(CatchError([&] { script.HeapAssign(single, CZValue(int32_t{1})); }).m_code, 51);
    CZValue notObject(int32_t{1});
    // A target that is not an object value is refused with the same code 51 as a non-object
    // source.
    EXPECT_EQ(CatchError([&] { script.HeapAssign(notObject, source); }).m_code, 51);

    // Releasing a member reference that is the object's own last reference frees the object it lives in.
    CZValue selfish = script.NewObject("A", false);
    CZValue& inner = *selfish.m_object->m_members.m_vars.GetValue("b");
    // The member now points at the object that contains it, with count 1. Releasing it frees the
    // object that holds `inner` itself, and the test passes as long as that call returns without
    // crashing.
    inner.m_object = selfish.m_object;
    selfish.m_object->m_refCount = 1;
    script.ReleaseObject(inner);
}

TEST(ScriptHeap, SelfReferringClassesAndCyclesEndInAnError) {
    CZScript script;
    CZClass* node = AddClass(script, 0, "Node");
    // Each "Node" needs a "Node" for its member, so making one recurses without end until the
    // nesting limit throws.
    AddMember(*node, "next", new CZValue(CZValue::kObject, "Node"));
    EXPECT_EQ(CatchError([&] { script.NewObject("Node", false); }).m_code, CZError::ZE_RECURSION_LIMIT);
    // The objects made before the limit was hit must not exceed that limit.
    EXPECT_LE(script.m_heap.size(), static_cast<size_t>(CZScript::kMaxObjectNesting));

    CZScript cyclic;
    AddClass(cyclic, 0, "Leaf");
    CZValue leaf = cyclic.NewObject("Leaf", false);
    // The object now holds a value that points at itself, so a deep copy follows the cycle until
    // the recursion limit.
    leaf.m_object->m_members.m_vars.AddVar(new CZVar("self", new CZValue(leaf)));
    EXPECT_EQ(CatchError([&] { cyclic.CopyObject(leaf); }).m_code, CZError::ZE_RECURSION_LIMIT);
}

TEST(ScriptObject, HostCalls) {
    struct Host : CZHost {
        int HandleRequest(int code, int inInt, const CString& inText, int& outInt, CString& outText) override {
            outInt = inInt + 1;
            outText = inText + "!";
            return code * 2;
        }
    } host;
    CZScript script;
    int outInt = 5;
    CString outText = "untouched";
    // Without a host, CallHost returns -1 and leaves both outputs as they were.
    EXPECT_EQ(script.CallHost(100, 1, "x", outInt, outText), -1);
    EXPECT_EQ(outInt, 5);
    EXPECT_EQ(outText.str(), "untouched");
    script.m_host = &host;
    EXPECT_EQ(script.CallHost(100, 1, "x", outInt, outText), 200);
    EXPECT_EQ(outInt, 2);
    EXPECT_EQ(outText.str(), "x!");
    // This overload sends no input text: the host's empty input plus "!" gives "!".
    EXPECT_EQ(script.CallHost(3, outText), 6);
    EXPECT_EQ(outText.str(), "!");
    EXPECT_EQ(script.CallHost(4, "in", outText), 8);
    EXPECT_EQ(outText.str(), "in!");
}

TEST(ScriptObject, CloneKeepsSharedObjectsShared) {
    auto script = SharedHeapScript();
    std::unique_ptr<CZScript> copy(script->Clone());
    ASSERT_EQ(copy->m_classes.size(), 2u);
    // Both members point at the one object, so the copy's heap still has one entry, not one per
    // value.
    ASSERT_EQ(copy->m_heap.size(), 1u);
    const CZClass* main = copy->GetMainClass();
    ASSERT_TRUE(main);
    const CZValue* first = main->m_members.m_vars.GetValue("first");
    const CZValue* second = main->m_members.m_vars.GetValue("second");
    EXPECT_EQ(first->m_object, copy->m_heap[0].get());
    EXPECT_EQ(second->m_object, first->m_object);
    EXPECT_NE(first->m_object, script->m_heap[0].get());
    // The count is the original's 1, not raised by the second member that shares the object.
    EXPECT_EQ(first->m_object->m_refCount, 1);
    EXPECT_EQ(main->m_members.m_vars.GetInt("count"), 3);
    EXPECT_TRUE(copy->m_ownsFuncList);
    ASSERT_TRUE(copy->GetFuncList());
    EXPECT_NE(copy->GetFuncList()->Find("M::RenderBody"), nullptr);
    EXPECT_NE(copy->GetFuncList(), script->GetFuncList());

    // Read back, the same holds.
    auto back = RoundTrip(*script);
    ASSERT_TRUE(back && back->GetMainClass());
    // After storing and reading back, the second member points at the one heap entry as well.
    EXPECT_EQ(back->GetMainClass()->m_members.m_vars.GetValue("second")->m_object, back->m_heap[0].get());

    // The renderer copies every component script for every page; a rough figure of the cost.
    const auto start = std::chrono::steady_clock::now();
    // The temporary unique_ptr frees each clone at once; the time is only printed, never checked.
    for (int i = 0; i < 1000; ++i) std::unique_ptr<CZScript>(script->Clone());
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("clone of a small script: %.1f us\n", us / 1000.0);
}

TEST(ScriptObject, CraftedHeapsFailTheReadWithoutDoubleOwnership) {
    // A heap that lists one object twice, and a heap that lists one of the classes.
    {
        auto script = SharedHeapScript();
        // A second owning pointer to the same object, kept only for the store that follows.
        script->m_heap.emplace_back(script->m_heap[0].get());
        auto bytes = StoreObject(script.get());
        // Released before the pop, so destroying the duplicate does not delete the object a second
        // time.
        script->m_heap.back().release();
        script->m_heap.pop_back();
        PSError error = PSError::None;
        auto back = LoadObject<CZScript>(bytes, &error);
        EXPECT_EQ(error, PSError::OwnedBackReference);
        // Whether a partial script comes back is not fixed; if one does, its heap must hold the
        // object once.
        if (back) {
            EXPECT_EQ(back->m_heap.size(), 1u);
        }
    }
    {
        auto script = SharedHeapScript();
        // Heap entries and classes share the type CZClass, so a class can be listed as a heap
        // object; reading that back must fail the same way.
        script->m_heap.emplace_back(script->m_classes[0].get());
        auto bytes = StoreObject(script.get());
        script->m_heap.back().release();
        script->m_heap.pop_back();
        PSError error = PSError::None;
        auto back = LoadObject<CZScript>(bytes, &error);
        EXPECT_EQ(error, PSError::OwnedBackReference);
    }
    // An object that values refer to but the heap does not list is taken onto the heap.
    {
        auto script = SharedHeapScript();
        // Moved out so the object stays alive while the members still point at it, though the heap
        // no longer lists it.
        auto object = std::move(script->m_heap[0]);
        script->m_heap.clear();
        auto back = RoundTrip(*script);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->m_heap.size(), 1u);
        EXPECT_EQ(back->GetMainClass()->m_members.m_vars.GetValue("first")->m_object, back->m_heap[0].get());
    }
}
