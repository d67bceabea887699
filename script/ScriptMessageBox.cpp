/*
 * Keeps one replaceable message routine in a function-local static, and sends each text to it or,
 * if it is empty, to standard error.
 */
#include "script/ScriptMessageBox.h"

#include <cstdio>
#include <utility>

namespace {

// The static is built on first use, so a hook can be set before any other static has been
// initialized.
ScriptMessageBoxHook& Hook() {
    static ScriptMessageBoxHook hook;
    return hook;
}

}  // namespace

ScriptMessageBoxHook SetScriptMessageBoxHook(ScriptMessageBoxHook hook) { return std::exchange(Hook(), std::move(hook)); }

void ShowScriptMessageBox(const CString& text) {
    if (Hook())
        Hook()(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}
