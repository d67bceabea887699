/*
 * Test helpers that drive script built-ins through a real script run. BuiltinRunner wraps the
 * given expressions in a new entry function of its ScriptBuilder and runs it with an optional
 * host. It returns the written text, or the last message recorded during a failed run. Items
 * instead assigns one expression to a string-array local and reads the array back from the live
 * scope. RecordingHost stands in for the host: it logs every request and answers from a map keyed
 * by request code.
 */
#pragma once
// Runs built-in calls inside real scripts: each expression's value is written, followed by "|".
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "script/CZHost.h"
#include "tests/script/ScriptTreeBuilder.h"

namespace zt {

class BuiltinRunner {
public:
    // The written values, or "ERROR: <message>" when the run failed.
    std::string Run(std::initializer_list<CZExpr*> exprs, CZHost* host = nullptr) {
        auto* body = Block({});
        for (CZExpr* expr : exprs) {
            body->m_statements.emplace_back(Write(expr));
            // The "|" after each value keeps an empty result visible as its own field.
            body->m_statements.emplace_back(Write(Str("|")));
        }
        return RunBody(body, host);
    }

    // The items of the array that the expression gives.
    std::vector<std::string> Items(CZExpr* expr, CZHost* host = nullptr) {
        std::vector<std::string> items;
        // This statement runs inside the script after the assignment, so it reads local a from the
        // live scope. items is captured by reference and is filled before RunBody returns.
        auto* capture = new CTestStmt([&items](CZContext& c) {
            const CZValue& array = *c.GetScope()->FindVariable("a")->m_value;
            EXPECT_EQ(array.m_kind, CZValue::kArray);
            EXPECT_EQ(array.m_elementKind, CZValue::kString);
            for (int i = 0; i < array.GetArraySize(); ++i) items.push_back(array.GetArrayItem(i)->m_value->GetString().str());
        });
        const std::string out = RunBody(Block({Do(Assign(Var("a"), expr)), capture}, {Local("a", ArrayValue(CZValue::kString))}), host);
        // The body writes nothing, so any output means the run failed.
        EXPECT_EQ(out, "");
        return items;
    }

    ScriptBuilder builder;

private:
    std::string RunBody(CZStmtBlock* body, CZHost* host) {
        // Every run gets a new entry name (R1, R2, ...), so one runner can run several bodies
        // without reusing a function.
        const std::string name = "R" + std::to_string(++m_runs);
        builder.Entry(name.c_str(), body);
        // The recorder collects messages raised during the run, and its last text becomes the
        // error.
        MessageRecorder messages;
        CString out;
        if (!builder.script.RunFunction(name.c_str(), "", 0, out, host))
            return messages.m_texts.empty() ? "FAILED" : "ERROR: " + messages.m_texts.back();
        return out.str();
    }
    int m_runs = 0;
};

// A host that answers from a table and records each request as "code:input".
class RecordingHost : public CZHost {
public:
    struct Answer {
        std::string text;
        int number = 0;
        int result = 0;
    };

    int HandleRequest(int code, int, const CString& inText, int& outInt, CString& outText) override {
        m_requests.push_back(std::to_string(code) + ":" + inText.str());
        auto it = m_answers.find(code);
        // An unknown code returns -2. An answer with a non-zero result is returned as that result,
        // with the outputs left untouched.
        if (it == m_answers.end()) return -2;
        if (it->second.result != 0) return it->second.result;
        outText = it->second.text;
        outInt = it->second.number;
        return 0;
    }

    std::map<int, Answer> m_answers;
    std::vector<std::string> m_requests;
};

}  // namespace zt
