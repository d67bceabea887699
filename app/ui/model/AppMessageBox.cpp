/*
 * Keeps one replaceable handler in a function-local static; each message box goes to it or,
 * without one, is printed to standard error and answered automatically.
 */
#include "app/ui/model/AppMessageBox.h"

#include <cstdio>
#include <utility>

#include "app/StringTable.h"
#include "app/ui/model/MessageBoxModel.h"

namespace {

AppMessageBoxHandler& Handler() {
    static AppMessageBoxHandler handler;
    return handler;
}

}  // namespace

AppMessageBoxHandler SetAppMessageBoxHandler(AppMessageBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

int AppMessageBox(const CString& text, unsigned type) {
    if (Handler()) return Handler()(text, type);
    std::fprintf(stderr, "%s\n", text.c_str());
    // button[0] is the right-most button: Cancel for OK/Cancel and Yes/No/Cancel, No for Yes/No,
    // OK otherwise.
    return GetMessageBoxButtons(type).button[0].result;
}

int AppMessageBox(unsigned stringId, unsigned type) { return AppMessageBox(LoadStringById(stringId), type); }
