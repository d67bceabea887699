/*
 * Shows the launcher's error text. When a test hook is set, the hook takes the text instead.
 * Otherwise the text is converted from the code page to UTF-8 and written to standard error. When
 * a display variable is set and not empty, the text also goes to a zenity error dialog, and the
 * call waits for that dialog to exit.
 */
#include "launcher/LaunchMessage.h"

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include "platform/Cp1252.h"

extern char** environ;

namespace {

std::function<void(const CString&)> g_showForTesting;

bool HasDesktop() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// zenity reads its text as markup unless told otherwise; the message is plain text.
void ShowDialog(const std::string& utf8) {
    // argv needs writable char pointers, so each argument lives in its own std::string whose
    // buffer is handed on.
    std::string program = "zenity", error = "--error", plain = "--no-markup", textSwitch = "--text";
    std::string text = utf8;
    char* argv[] = {program.data(), error.data(), plain.data(), textSwitch.data(), text.data(), nullptr};
    pid_t child = 0;
    // When the spawn reports failure, the text stays only on standard error.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return;
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

void ShowLaunchError(const CString& text) {
    if (g_showForTesting) {
        g_showForTesting(text);
        return;
    }
    std::string utf8 = cp1252::ToUtf8(std::string_view(text.c_str(), static_cast<size_t>(text.GetLength())));
    std::fprintf(stderr, "%s\n", utf8.c_str());
    std::fflush(stderr);
    if (HasDesktop()) ShowDialog(utf8);
}

void SetLaunchErrorForTesting(std::function<void(const CString&)> show) { g_showForTesting = std::move(show); }
