/*
 * Records, for each named variable, its value and whether it was set at all, and restores exactly
 * that state on destruction. CTestSettingsHives points the settings-folder variable at a test
 * folder while such a record keeps the old value.
 */
#include "tests/support/SavedEnvironment.h"

#include <cstdlib>

CSavedEnvironment::CSavedEnvironment(std::vector<std::string> names) {
    for (auto& name : names) {
        const char* value = std::getenv(name.c_str());
        // The flag keeps an unset variable apart from one set to the empty text, so the destructor
        // can unset it again rather than leave it empty.
        m_saved.push_back({name, value ? value : "", value != nullptr});
    }
}

CSavedEnvironment::~CSavedEnvironment() {
    for (const auto& saved : m_saved) {
        if (saved.set)
            setenv(saved.name.c_str(), saved.value.c_str(), 1);
        else
            unsetenv(saved.name.c_str());
    }
}

CTestSettingsHives::CTestSettingsHives(const std::string& folder) {
    // Members are built before the constructor body runs, so m_environment has already saved the
    // old value when it is overwritten here.
    setenv("TARNWICK_SETTINGS_DIR", folder.c_str(), 1);
}
