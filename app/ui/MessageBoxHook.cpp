#include "app/ui/MessageBoxHook.h"

#include "app/ui/CDlgMessageBox.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "script/ScriptMessageBox.h"

int ShowMessageBoxDialog(const CString& text, unsigned type) {
    CDlgMessageBox box(nullptr);
    box.m_strText = text;
    box.m_nType = type;
    return box.DoModal();
}

void InstallMessageBoxHooks() {
    SetAppMessageBoxHandler(&ShowMessageBoxDialog);
    // A failed script run is reported with an OK button only.
    SetScriptMessageBoxHook([](const CString& text) { AppMessageBox(text, msgbox::MB_OK); });
}
