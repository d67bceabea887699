/*
 * Keeps project secrets in two places: the desktop keyring, through libsecret's synchronous calls,
 * and a mutex-guarded map in this process's memory. Each keyring call first checks for a session
 * bus. It then converts the four key parts from the program's CP-1252 texts to the UTF-8 that
 * libsecret expects and passes them as the attributes of one fixed schema, so store, lookup and
 * clear all address the same item. Any GError becomes kUnavailable. Nothing here copies secrets
 * between the keyring and the session map.
 */
#include "app/ProjectKeyring.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/Cp1252.h"

namespace {

const SecretSchema* ProjectSchema() {
    // A function-local static, so the pointer handed to libsecret stays valid for the whole run.
    // The attribute names must match the names passed in the vararg lists below, and the nullptr
    // entry ends the attribute list.
    static const SecretSchema schema = {
        "org.tarnwick.ProjectSecret",
        SECRET_SCHEMA_NONE,
        {
            {"project", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Without a session bus the library would try to start one (X11 autolaunch): a program without
// a desktop session simply has no keyring.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    // Falls back to the per-user bus socket at $XDG_RUNTIME_DIR/bus; a plain file or folder of
    // that name does not count.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat status {};
    return stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

struct Attributes {
    // Owns the UTF-8 copies so that the c_str pointers passed to libsecret stay alive until the
    // call returns.
    std::string project, purpose, server, user;
    explicit Attributes(const ProjectSecretKey& key)
        : project(cp1252::ToUtf8(key.projectId.view())),
          purpose(cp1252::ToUtf8(key.purpose.view())),
          server(cp1252::ToUtf8(key.server.view())),
          user(cp1252::ToUtf8(key.user.view())) {}
};

KeyringResult Finish(GError* error) {
    // Every error, whatever its cause, is reported as kUnavailable, and the GError is freed here
    // so callers never see it.
    if (!error) return KeyringResult::kOk;
    g_error_free(error);
    return KeyringResult::kUnavailable;
}

using SessionKey = std::tuple<CString, CString, CString, CString>;
// Tuple ordering compares projectId, then purpose, server and user, which gives the map its key
// order; a find needs all four to match.
SessionKey MakeSessionKey(const ProjectSecretKey& key) { return {key.projectId, key.purpose, key.server, key.user}; }

// One mutex guards the map for all three session calls, so they may be used from several threads.
std::mutex g_sessionMutex;
std::map<SessionKey, CString>& SessionSecrets() {
    static std::map<SessionKey, CString> secrets;
    return secrets;
}

}  // namespace

KeyringResult StoreProjectSecret(const ProjectSecretKey& key, const CString& secret, const CString& label) {
    if (!HasSessionBus()) return KeyringResult::kUnavailable;
    const Attributes a(key);
    const std::string value = cp1252::ToUtf8(secret.view());
    GError* error = nullptr;
    // The name/value pairs must end with nullptr, as libsecret's variadic calls require.
    secret_password_store_sync(ProjectSchema(), SECRET_COLLECTION_DEFAULT, cp1252::ToUtf8(label.view()).c_str(), value.c_str(),
                               nullptr, &error, "project", a.project.c_str(), "purpose", a.purpose.c_str(), "server",
                               a.server.c_str(), "user", a.user.c_str(), nullptr);
    return Finish(error);
}

KeyringResult LookupProjectSecret(const ProjectSecretKey& key, CString& secret) {
    if (!HasSessionBus()) return KeyringResult::kUnavailable;
    const Attributes a(key);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(ProjectSchema(), nullptr, &error, "project", a.project.c_str(), "purpose",
                                               a.purpose.c_str(), "server", a.server.c_str(), "user", a.user.c_str(),
                                               nullptr);
    if (error) return Finish(error);
    // No error and no result means that no item matches all four attributes.
    if (!found) return KeyringResult::kNotFound;
    secret = cp1252::FromUtf8(found);
    // The libsecret copy is released only after it has been converted into the output text.
    secret_password_free(found);
    return KeyringResult::kOk;
}

KeyringResult ClearProjectSecret(const ProjectSecretKey& key) {
    if (!HasSessionBus()) return KeyringResult::kUnavailable;
    const Attributes a(key);
    GError* error = nullptr;
    secret_password_clear_sync(ProjectSchema(), nullptr, &error, "project", a.project.c_str(), "purpose",
                               a.purpose.c_str(), "server", a.server.c_str(), "user", a.user.c_str(), nullptr);
    return Finish(error);
}

void KeepSessionSecret(const ProjectSecretKey& key, const CString& secret) {
    std::lock_guard lock(g_sessionMutex);
    SessionSecrets()[MakeSessionKey(key)] = secret;
}

bool FindSessionSecret(const ProjectSecretKey& key, CString& secret) {
    std::lock_guard lock(g_sessionMutex);
    auto found = SessionSecrets().find(MakeSessionKey(key));
    if (found == SessionSecrets().end()) return false;
    secret = found->second;
    return true;
}

void ForgetSessionSecret(const ProjectSecretKey& key) {
    std::lock_guard lock(g_sessionMutex);
    SessionSecrets().erase(MakeSessionKey(key));
}
