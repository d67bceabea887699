/*
 * Keeps the chosen language code in one file-local string and finds a message by adding that
 * language's index to a base string id, so each message's translations sit at consecutive ids.
 */
#include "launcher/LaunchLanguage.h"

#include "app/StringTable.h"

namespace {

CString g_languageCode = "en";

}  // namespace

int GetLanguageIndex() {
    if (g_languageCode == "es") return 4;
    if (g_languageCode == "it") return 3;
    if (g_languageCode == "de") return 2;
    if (g_languageCode == "sv") return 1;
    return 0;
}

void SetLanguageFromArg(const CString& code) {
    for (const char* known : {"en", "sv", "de", "it", "es"}) {
        if (code == known) {
            g_languageCode = code;
            return;
        }
    }
}

CString LoadLocalizedString(unsigned baseId) {
    return LoadStringById(baseId + static_cast<unsigned>(GetLanguageIndex()));
}
