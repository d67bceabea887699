/*
 * Builds complete in-memory scripts from engine classes and hands each one to the caller through a
 * unique_ptr. Hello is a single main class with one entry function. Gallery works in a fixed
 * order: it first declares the three classes and their member variables, then creates the Item
 * objects on the script's heap with NewObject and links them with HeapAssign, and only then adds
 * functions. That order matters because RenderBody embeds item 1 as a constant, so the object must
 * already exist when the function is built.
 */
#pragma once
// Component scripts shaped like the ones layouts carry, built with the engine's own classes:
// for the fuzz seeds, the clone benchmark and the tests that compare copies.
#include <memory>
#include <string>

#include "script/CZScript.h"
#include "tests/script/ScriptTreeBuilder.h"

namespace samples {

// Main class "Hello" whose RenderBody writes "Hi".
inline std::unique_ptr<CZScript> Hello() {
    using namespace zt;
    auto script = std::make_unique<CZScript>();
    // The class is made with kMain, and its function carries the "Hello::" prefix of that class
    // name.
    script->m_classes.emplace_back(new CZClass(CZClass::kMain, "Hello", CZAttrClass()));
    // The entry takes a string and then an int. RunFunction refuses to start functions whose
    // parameters have a different shape.
    script->GetFuncList()->Add(new CZFunc("Hello::RenderBody", Params({Local("text", StrValue("")), Local("number", IntValue(0))}),
                                          IntValue(0), Block({Write(Str("Hi"))})));
    return script;
}

// A picture gallery: main class "Gallery" with attributed members, classes "Item" and
// "Caption", three items on the heap that the item array, "first", "current" and a constant
// share (two items share one caption), a RenderBody that walks them, and `helpers` small
// functions "Gallery::h<k>(int n)" with locals, branches, a switch and calls.
inline std::unique_ptr<CZScript> Gallery(int helpers = 48) {
    using namespace zt;
    auto script = std::make_unique<CZScript>();
    auto* main = new CZClass(CZClass::kMain, "Gallery", CZAttrClass());
    auto* item = new CZClass(CZClass::kOrdinary, "Item", CZAttrClass());
    auto* caption = new CZClass(CZClass::kOrdinary, "Caption", CZAttrClass());
    script->m_classes.emplace_back(main);
    script->m_classes.emplace_back(item);
    script->m_classes.emplace_back(caption);

    // Only "title" gets filled attributes, "count" gets an empty set and the other members get
    // none, so copies of this script meet all three cases.
    auto* titleAttributes = new CZAttrVar();
    titleAttributes->SetValue("Description", CZValue("The gallery's heading"));
    titleAttributes->SetValue("UseOnClient", CZValue(true));
    CZVarList& members = main->m_members.m_vars;
    members.AddVar(new CZVar("title", StrValue("Holidays"), titleAttributes));
    members.AddVar(new CZVar("count", IntValue(3), new CZAttrVar()));
    members.AddVar(new CZVar("scale", FloatValue(1.5f)));
    members.AddVar(new CZVar("items", ArrayValue(CZValue::kObject, "Item")));
    members.AddVar(new CZVar("first", ObjectValue("Item")));
    members.AddVar(new CZVar("current", ObjectValue("Item")));
    item->m_members.m_vars.AddVar(new CZVar("label", StrValue("")));
    item->m_members.m_vars.AddVar(new CZVar("width", IntValue(120)));
    item->m_members.m_vars.AddVar(new CZVar("caption", ObjectValue("Caption")));
    caption->m_members.m_vars.AddVar(new CZVar("text", StrValue("")));
    caption->m_members.m_vars.AddVar(new CZVar("size", IntValue(10)));

    // Keeps the values NewObject returns. They are copied into the array, and item 1 is later
    // copied into the constant used in RenderBody.
    CZValue items[3];
    const char* const labels[] = {"Beach", "Hills", "Harbour"};
    for (int i = 0; i < 3; ++i) {
        // The next lines use the caption member's m_object without a check, so they rely on each
        // new Item already holding a Caption object.
        items[i] = script->NewObject("Item", true);
        CZVarList& fields = items[i].m_object->m_members.m_vars;
        fields.SetValue("label", CZValue(labels[i]));
        // For example, the first item's caption text becomes "About Beach".
        fields.GetValue("caption")->m_object->m_members.m_vars.SetValue("text", CZValue(("About " + std::string(labels[i])).c_str()));
        // Each array slot gets a new CZVar holding a copy of the value, which refers to the same
        // heap Item as items[i].
        members.GetValue("items")->AddArrayItem(new CZVar("", new CZValue(items[i])));
    }
    // Points Harbour's caption at the Beach caption, so two items now share one Caption.
    script->HeapAssign(*items[2].m_object->m_members.m_vars.GetValue("caption"), *items[0].m_object->m_members.m_vars.GetValue("caption"));
    // "first" and "current" both refer to the Beach item, which the array also holds.
    script->HeapAssign(*members.GetValue("first"), items[0]);
    script->HeapAssign(*members.GetValue("current"), items[0]);

    // A lambda so that each entry function is given its own freshly made parameter list.
    auto entryParams = [] { return Params({Local("text", StrValue("")), Local("number", IntValue(0))}); };
    // For each item, RenderBody writes the label and stores h0(i) in s. It then writes first.label
    // ("Beach"), current.caption.text ("About Beach") and the label of the constant item
    // ("Hills"). For i = 2, h0 gives t = 4 and returns it because 2 > 0, so s is 4 and "many" is
    // written.
    script->GetFuncList()->Add(new CZFunc(
        "Gallery::RenderBody", entryParams(), IntValue(0),
        Block({For(Assign(Var("i"), Int(0)), Op(CZExprOp2::kLess, Var("i"), ArrayOp(CZExprArrayOp::kCount, Var("items"))),
                   Assign(Var("i"), Op(CZExprOp2::kAdd, Var("i"), Int(1))),
                   Block({Write(At("items", Var("i"), Var("label"))), Do(Assign(Var("s"), Call("h0", {Var("i")})))})),
               Write(Var("first", Var("label"))), Write(Var("current", Var("caption", Var("text")))),
               Do(Assign(Var("o"), Const(new CZValue(items[1])))), Write(Var("o", Var("label"))),
               If(Op(CZExprOp2::kGreater, Var("s"), Int(2)), Write(Str("many")), Write(Str("few")))},
              {Local("i", IntValue(0)), Local("s", IntValue(0)), Local("o", ObjectValue("Item"))})));
    script->GetFuncList()->Add(new CZFunc("Gallery::RenderHead", entryParams(), IntValue(0),
                                          Block({Write(Op(CZExprOp2::kAdd, Str("<h1>"), Var("title"))), Write(Str("</h1>"))})));
    // Each helper h<k> calls h<k+1>, forming a chain. The last helper has no next one, so it
    // writes t instead of calling.
    for (int k = 0; k < helpers; ++k) {
        const std::string name = "Gallery::h" + std::to_string(k);
        const std::string next = "h" + std::to_string(k + 1);
        CZStmt* recurse = k + 1 < helpers ? Do(Assign(Var("t"), Call(next.c_str(), {Var("t")}))) : Write(Var("t"));
        // A negative n returns 0, and t is 2n. For n = 1, h0 returns 2 because 1 > 0 holds. For n
        // = 0, n > k fails at every level, so the call runs through the whole chain. Each level
        // then returns its callee's result minus 1.
        script->GetFuncList()->Add(new CZFunc(
            name.c_str(), Params({Local("n", IntValue(0))}), IntValue(0),
            Block({If(Op(CZExprOp2::kLess, Var("n"), Int(0)), Return(Int(0))),
                   Do(Assign(Var("t"), Op(CZExprOp2::kMultiply, Var("n"), Int(2)))),
                   Switch(Var("t"), {Case(IntValue(0), Write(Str("zero"))), Case(IntValue(1), Write(Str("low")), IntValue(9))},
                          Write(Var("title"))),
                   If(Op(CZExprOp2::kGreater, Var("n"), Int(k)), Return(Var("t")), recurse), Return(Op(CZExprOp2::kSubtract, Var("t"), Int(1)))},
                  {Local("t", IntValue(0)), Local("label", StrValue("img")), Local("w", FloatValue(0.25f))})));
    }
    return script;
}

}  // namespace samples
