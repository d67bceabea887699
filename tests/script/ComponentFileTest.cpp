// Component files: one component record in place, whose last field is the script tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "tests/script/ComponentBytesRunner.h"
#include "tests/script/ComponentSamples.h"
#include "tests/script/ScriptTreeBuilder.h"

#if defined(__SANITIZE_ADDRESS__)
#define LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAK_CHECKER 1
#endif
#endif
#if LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

using namespace zt;

namespace {

// The component record as far as a component file needs it: name, number, script.
struct TestComponent {
    CString name;
    int32_t number = 0;
    std::unique_ptr<CZScript> script;

    void Serialize(CPSArchive& ar) {
        if (ar.IsLoading()) {
            ar >> name >> number;
            ar.ReadOwnedObject(script);
        } else {
            ar << name << number;
            ar.WriteObject(script.get());
        }
    }
};

// Reads a component file's bytes as the program does; null when reading fails.
std::unique_ptr<TestComponent> LoadComponent(const std::vector<uint8_t>& bytes, PSError* error = nullptr) {
    CPSStreamMemory stream;
    stream.SetBuffer(bytes);
    stream.Open(true);
    CPSArchive ar(stream);
    auto component = std::make_unique<TestComponent>();
    component->Serialize(ar);
    if (error) *error = ar.GetError();
    if (ar.HasError()) component.reset();
    ar.FreeUnclaimedObjects();
    return component;
}

std::vector<uint8_t> SaveComponent(TestComponent& component) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive ar(stream);
        component.Serialize(ar);
        ar.Flush();
    }
    return stream.GetBuffer();
}

// Writes archive bytes by hand, independent of the archive writer: objects and classes are
// numbered from 1 in the order they are first met.
class Bytes {
public:
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Bool(bool v) {
        m_bytes.push_back(v ? 1 : 0);
        return *this;
    }
    Bytes& Str(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Null() { return I32(0); }
    Bytes& Ref(int32_t object) { return I32(object); }
    // A new object of the class: its number, then the class number (and a new class's family and name).
    Bytes& New(const std::string& cls) {
        I32(++m_objects);
        auto [it, isNew] = m_classes.try_emplace(cls, static_cast<int32_t>(m_classes.size() + 1));
        I32(it->second);
        if (isNew) I32(1).Str(cls);
        return *this;
    }
    // The fields of a value without object or items.
    Bytes& ValueFields(int32_t kind, const std::string& text = "", int32_t intValue = 0) {
        return I32(kind).Bool(false).I32(intValue).I32(0).Str(text).Null().I32(0).I32(4);
    }
    Bytes& NewValue(int32_t kind, const std::string& text = "", int32_t intValue = 0) { return New("CZValue").ValueFields(kind, text, intValue); }
    // A class: count, uncounted, kind, name, members, member-scope value, attributes.
    Bytes& ClassHead(int32_t refCount, int32_t kind, const std::string& name) { return I32(refCount).Bool(false).I32(kind).Str(name); }

    int32_t Objects() const { return m_objects; }
    std::vector<uint8_t> m_bytes;

private:
    int32_t m_objects = 0;
    std::map<std::string, int32_t> m_classes;
};

using StatementWriter = std::function<void(Bytes&)>;

// Writes `Write("Hi")` as a statement of the class.
StatementWriter WriteHi(const std::string& statementClass = "CZStmtExpr") {
    return [statementClass](Bytes& b) {
        b.New(statementClass).I32(0).New("CZExprFunc").Str("Write");
        b.New("CZExprList").I32(1).New("CZExprValue").NewValue(4, "Hi");
        b.Null();  // selector
    };
}

// A constant that refers to a new object of class "Loose", whose member "o" refers to a new
// object of class "Inner": objects that only a shared field holds.
void LooseObjectConstant(Bytes& b) {
    b.New("CZExprValue").New("CZValue").I32(100).Bool(false).I32(0).I32(0).Str("Loose");
    b.New("CZClass").ClassHead(0, 0, "Loose").I32(1);
    b.New("CZVar").Str("o").New("CZValue").I32(100).Bool(false).I32(0).I32(0).Str("Inner");
    b.New("CZClass").ClassHead(0, 0, "Inner").I32(0).ValueFields(0).I32(0);
    b.I32(0).I32(4).Null();  // rest of o's value, no attributes
    b.ValueFields(0).I32(0);  // rest of Loose
    b.I32(0).I32(4);          // rest of the constant's value
}

void RenderBody(Bytes& b, const StatementWriter& statement) {
    b.New("CZFunc").Str("Hello::RenderBody");
    b.New("CZVarList").I32(2);
    b.New("CZVar").Str("text").NewValue(4).Null();
    b.New("CZVar").Str("number").NewValue(2).Null();
    b.NewValue(4);  // result
    b.New("CZStmtBlock").I32(0).I32(1);
    statement(b);
    b.New("CZScope").I32(0).ValueFields(0);
}

// hello.vcomp: main class "Hello" whose RenderBody writes "Hi". Each writer adds one stored
// function "Hello::RenderBody" with that one statement; the last one read is kept.
std::vector<uint8_t> HelloFile(const std::vector<StatementWriter>& statements = {WriteHi()}) {
    Bytes b;
    b.Str("Hello").I32(0);
    b.New("CZScript").Bool(true).I32(1);
    b.New("CZClass").ClassHead(0, 1, "Hello").I32(0).ValueFields(0).I32(0);
    b.I32(0);  // heap
    b.New("CZFuncList").I32(static_cast<int32_t>(statements.size()));
    for (const StatementWriter& statement : statements) RenderBody(b, statement);
    return b.m_bytes;
}

std::vector<uint8_t> HelloFile(const std::string& statementClass) { return HelloFile({WriteHi(statementClass)}); }

// Whether heap blocks that no pointer reaches exist (they are reported); false without the
// leak checker.
bool LeaksFound() {
#if LEAK_CHECKER
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

std::string RunScript(CZScript& script, const char* function) {
    AddTestWrite(script);
    MessageRecorder messages;
    CString out;
    if (!script.RunFunction(function, "", 0, out, nullptr)) return "FAILED " + (messages.m_texts.empty() ? "" : messages.m_texts[0]);
    return out.str();
}

}  // namespace

TEST(ScriptComponentFile, LoadsRunsAndSavesIdentically) {
    const std::vector<uint8_t> bytes = HelloFile();
    std::unique_ptr<TestComponent> component = LoadComponent(bytes);
    ASSERT_TRUE(component);
    EXPECT_EQ(component->name.str(), "Hello");
    ASSERT_TRUE(component->script);
    ASSERT_TRUE(component->script->GetMainClass());
    EXPECT_EQ(component->script->GetMainClass()->GetName().str(), "Hello");
    EXPECT_EQ(RunScript(*component->script, "RenderBody"), "Hi");
    // The built-in added for the run is not stored.
    EXPECT_EQ(SaveComponent(*component), bytes);
}

TEST(ScriptComponentFile, DamagedFilesFailCleanly) {
    PSError error = PSError::None;
    EXPECT_FALSE(LoadComponent(HelloFile("CZStmtUnknown"), &error));
    EXPECT_EQ(error, PSError::UnknownClass);
    // A statement where an expression belongs.
    EXPECT_FALSE(LoadComponent(HelloFile("CZExprValue"), &error));
    EXPECT_NE(error, PSError::None);
    const std::vector<uint8_t> bytes = HelloFile();
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(LoadComponent(cut)) << length;
    }
}

TEST(ScriptComponentFile, HeapObjectSharedThroughBackReferences) {
    // Main class "M" with members a and b referring to one heap object of class "Node"; the heap
    // list names it by a back reference; M::Show writes b.v after setting a.v.
    Bytes b;
    b.Str("Shared").I32(3);
    b.New("CZScript").Bool(true).I32(2);
    b.New("CZClass").ClassHead(0, 0, "Node").I32(1).New("CZVar").Str("v").NewValue(2, "", 1).Null().ValueFields(0).I32(0);
    b.New("CZClass").ClassHead(0, 1, "M").I32(2);
    b.New("CZVar").Str("a").New("CZValue").I32(100).Bool(false).I32(0).I32(0).Str("Node");
    const int32_t node = b.Objects() + 1;
    b.New("CZClass").ClassHead(2, 0, "Node").I32(1).New("CZVar").Str("v").NewValue(2, "", 5).Null().ValueFields(0).I32(0);
    b.I32(0).I32(4).Null();  // rest of a's value, no attributes
    b.New("CZVar").Str("b").New("CZValue").I32(100).Bool(false).I32(0).I32(0).Str("Node").Ref(node).I32(0).I32(4).Null();
    b.ValueFields(0).I32(0);
    b.I32(1).Ref(node);  // heap
    b.New("CZFuncList").I32(1).New("CZFunc").Str("M::Show");
    b.New("CZVarList").I32(2).New("CZVar").Str("t").NewValue(4).Null().New("CZVar").Str("n").NewValue(2).Null();
    b.NewValue(2);
    b.New("CZStmtBlock").I32(0).I32(2);
    b.New("CZStmtExpr").I32(0).New("CZExprAssign").Str("a.v = 9").New("CZExprVar").Str("a").New("CZExprVar").Str("v").Null().Null().Null();
    b.New("CZExprValue").NewValue(2, "", 9).Bool(false);
    b.New("CZStmtExpr").I32(0).New("CZExprFunc").Str("Write").New("CZExprList").I32(1);
    b.New("CZExprVar").Str("b").New("CZExprVar").Str("v").Null().Null().Null();
    b.Null();  // selector
    b.New("CZScope").I32(0).ValueFields(0);

    std::unique_ptr<TestComponent> component = LoadComponent(b.m_bytes);
    ASSERT_TRUE(component);
    CZScript& script = *component->script;
    ASSERT_EQ(script.m_heap.size(), 1u);
    CZClass* main = script.GetMainClass();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->m_members.m_vars.GetValue("a")->m_object, script.m_heap[0].get());
    EXPECT_EQ(main->m_members.m_vars.GetValue("b")->m_object, script.m_heap[0].get());
    EXPECT_EQ(SaveComponent(*component), b.m_bytes);
    EXPECT_EQ(RunScript(script, "Show"), "9");
}

TEST(ScriptComponentFile, ObjectsInConstantsBelongToTheScript) {
    // A constant that refers to an object nothing else holds: the script takes it onto its heap.
    {
        ScriptBuilder b;
        CZClass loose(CZClass::kOrdinary, "Loose", CZAttrClass());
        b.Entry("R", Block({Do(Const(new CZValue(&loose)))}));
        TestComponent component{"C", 0, std::unique_ptr<CZScript>(b.script.Clone())};
        std::unique_ptr<TestComponent> read = LoadComponent(SaveComponent(component));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->script->m_heap.size(), 1u);
        EXPECT_EQ(read->script->m_heap[0]->GetName().str(), "Loose");
    }
    // A constant in a second script of the same archive that refers to the first script's heap
    // object: taking it would give the object two owners.
    {
        ScriptBuilder first;
        first.AddClass("Node");
        CZValue object = first.script.NewObject("Node", true);
        ScriptBuilder second;
        second.Entry("R", Block({Do(Const(new CZValue(object)))}));
        CPSStreamMemory stream;
        stream.Open(false);
        {
            CPSArchive ar(stream);
            ar.WriteObject(&first.script);
            ar.WriteObject(&second.script);
            ar.Flush();
        }
        stream.Open(true);
        CPSArchive ar(stream);
        std::unique_ptr<CZScript> a, b;
        ar.ReadOwnedObject(a);
        EXPECT_FALSE(ar.HasError());
        ar.ReadOwnedObject(b);
        EXPECT_EQ(ar.GetError(), PSError::OwnedBackReference);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(b->m_heap.empty());
    }
}

TEST(ScriptComponentFile, DamagedTreesNeitherCrashNorHang) {
    // A component with a little of everything, stored by the program's writer.
    ScriptBuilder b;
    CZClass& node = b.AddClass("Node");
    ScriptBuilder::AddMember(node, "v", IntValue(1));
    ScriptBuilder::AddMember(b.Main(), "items", ArrayValue(CZValue::kObject, "Node"));
    b.Function("Main::twice", Block({Return(Op(CZExprOp2::kMultiply, Var("n"), Int(2)))}), Params({Local("n", IntValue(0))}));
    b.Entry("RenderBody",
            Block({For(Assign(Var("i"), Int(0)), Op(CZExprOp2::kLess, Var("i"), Int(3)), Assign(Var("i"), Op(CZExprOp2::kAdd, Var("i"), Int(1))),
                       Block({Do(Assign(Var("o"), New("Node"))), Do(ArrayOp(2, Var("items"), nullptr, Var("o"))),
                              Switch(Var("i"), {Case(IntValue(1), Write(Call("twice", {Var("i")}))), Case(IntValue(0), Continue(), IntValue(2))},
                                     Write(Cond(Var("i"), At("items", Int(0), Var("v")), Str("-"))))},
                             {Local("o", ObjectValue("Node"))})),
                   DoWhile(Do(ArrayOp(3, Var("items"), Int(0))), ArrayOp(4, Var("items"))), Return(Unary(1, Var("i")))},
                  {Local("i", IntValue(0))}));
    TestComponent component{"Mixed", 1, std::unique_ptr<CZScript>(b.script.Clone())};
    const std::vector<uint8_t> bytes = SaveComponent(component);
    MessageRecorder quiet;
    ASSERT_EQ(RunComponentBytes(bytes.data(), bytes.size(), 2000), 1);

    // One change per byte, cycling through zero, all ones and the next value: counts, kinds,
    // operator codes, indexes and class numbers all get hit.
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> damaged = bytes;
        const uint8_t changes[] = {0x00, 0xFF, static_cast<uint8_t>(bytes[at] + 1)};
        damaged[at] = changes[at % 3];
        RunComponentBytes(damaged.data(), damaged.size(), 500);
    }
}

TEST(ScriptComponentFile, ObjectsThatOnlySharedFieldsHeldAreFreedOnce) {
    // A constant's object is made by a shared field: no owning field frees it, so the loader
    // has the archive free it when the tree that referred to it was dropped, and must not free
    // it when the script took it over.
    const StatementWriter looseObject = [](Bytes& b) { b.New("CZStmtExpr").I32(0); LooseObjectConstant(b); };
    const std::vector<uint8_t> kept = HelloFile({looseObject});
    const std::string inner = "Inner";
    const auto cut = std::search(kept.begin(), kept.end(), inner.begin(), inner.end()) + 3;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PSError error;
        size_t heap;  // objects the script took, when it reads
    };
    const Case cases[] = {
        // The statement's refusal frees the constant, not its object.
        {"constant where a statement belongs", HelloFile({LooseObjectConstant}), PSError::WrongClass, 0},
        // The second function replaces the first, whose constant alone referred to the object.
        {"function replaced by one of its name", HelloFile({looseObject, WriteHi()}), PSError::None, 0},
        // Reads up to the cut still belong to their fields, so the script takes both objects
        // and frees them with itself.
        {"file cut inside the object", std::vector<uint8_t>(kept.begin(), cut), PSError::BadCount, 2},
        {"object kept by the script", kept, PSError::None, 2},
    };
    ASSERT_FALSE(LeaksFound());
    for (const Case& c : cases) {
        PSError error = PSError::None;
        std::unique_ptr<TestComponent> component = LoadComponent(c.bytes, &error);
        EXPECT_EQ(error, c.error) << c.what;
        if (component) {
            EXPECT_EQ(component->script->m_heap.size(), c.heap) << c.what;
        }
        MessageRecorder quiet;
        RunComponentBytes(c.bytes.data(), c.bytes.size(), 500);
    }
    // One scan for all cases (each takes a while); its report names where the blocks were made.
    EXPECT_FALSE(LeaksFound());
}

TEST(ScriptComponentFile, ACloneIsWhatStoringAndReadingGives) {
    // Storing and reading is the reference: same classes, heap, functions and fields, with the
    // shared objects shared among the copies.
    std::unique_ptr<CZScript> ran = samples::Gallery(4);
    AddTestWrite(*ran);
    CString out;
    ASSERT_TRUE(ran->RunFunction("RenderBody", "", 0, out, nullptr));
    // Item 0 calls down the whole helper chain; items 1 and 2 return from the first helper.
    EXPECT_EQ(out.str(), "Beach" "zerozerozerozero0" "Hills" "low" "Harbour" "low" "Beach" "About Beach" "Hills" "many");
    ran->GetMainClass()->m_members.m_vars.SetValue("title", CZValue("Changed"));

    std::unique_ptr<CZScript> loose = samples::Hello();
    CZClass object(CZClass::kOrdinary, "Loose", CZAttrClass());
    loose->GetFuncList()->Add(new CZFunc("Hello::Other", new CZVarList(), new CZValue(&object), nullptr));
    std::unique_ptr<CZScript> zeroByte = samples::Hello();
    zeroByte->GetMainClass()->m_members.m_vars.AddVar(new CZVar("t", new CZValue(CString("a\0b", 3))));

    struct Case {
        const char* what;
        const CZScript* script;
        size_t heap;
    };
    std::unique_ptr<CZScript> gallery = samples::Gallery();
    const Case cases[] = {
        {"hello", samples::Hello().release(), 0},
        {"gallery", gallery.get(), 5},
        {"gallery after a run that changed a member", ran.get(), 5},
        // Storing gives the copy an object that only a value held.
        {"object outside classes and heap", loose.get(), 1},
        // Reading cuts a text at its zero byte.
        {"text with a zero byte", zeroByte.get(), 0},
    };
    std::unique_ptr<const CZScript> hello(cases[0].script);
    for (const Case& c : cases) {
        std::unique_ptr<CZScript> copy(c.script->Clone());
        std::unique_ptr<CZScript> read = RoundTrip(*c.script);
        EXPECT_EQ(StoreObject(copy.get()), StoreObject(read.get())) << c.what;
        EXPECT_EQ(copy->m_heap.size(), c.heap) << c.what;
        for (const auto& object : copy->m_heap)
            EXPECT_TRUE(std::none_of(c.script->m_heap.begin(), c.script->m_heap.end(), [&](const auto& o) { return o.get() == object.get(); })) << c.what;
    }
    std::unique_ptr<CZScript> copy(gallery->Clone());
    CZVarList& members = copy->GetMainClass()->m_members.m_vars;
    EXPECT_EQ(members.GetValue("first")->m_object, members.GetValue("current")->m_object);
    EXPECT_EQ(members.GetValue("first")->m_object, members.GetValue("items")->m_items.at(0)->m_value->m_object);
    EXPECT_EQ(members.GetValue("first")->m_object, copy->m_heap.at(0).get());
}
