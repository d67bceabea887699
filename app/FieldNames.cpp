/*
 * Keeps one process-wide map from stored field placeholders to display names, filled from a string
 * resource, and rewrites texts in both directions with it. The map is a function-local static, so
 * every function here reads the same instance, which exists from its first use.
 */
#include "app/FieldNames.h"

#include <map>
#include <vector>

#include "app/StringTable.h"
#include "platform/SplitString.h"

namespace {

// Ordered by byte comparison of the stored names, which fixes the order of the replacements.
std::map<CString, CString>& FieldNameMap() {
    static std::map<CString, CString> map;
    return map;
}

}  // namespace

void LoadFieldNameMap() {
    CString table = LoadStringById(7000);
    if (table.IsEmpty()) return;
    std::vector<CString> pieces;
    SplitString(pieces, table, "|");
    for (const CString& piece : pieces) {
        int split = piece.Find("}=");
        if (split < 0) continue;
        // The key keeps the closing brace: "{A}=B" gives key "{A}" and value "B".
        FieldNameMap()[piece.Left(split + 1)] = piece.Mid(split + 2);
    }
}

void FreeFieldNameMap() { FieldNameMap().clear(); }

CString LocalizeFieldNames(const CString& text) {
    CString result = text;
    // Each replacement runs over the result of the previous ones.
    for (const auto& [internalName, displayName] : FieldNameMap()) result.Replace(internalName, displayName);
    return result;
}

CString DelocalizeFieldNames(const CString& text) {
    CString result = text;
    for (const auto& [internalName, displayName] : FieldNameMap()) {
        // An empty display name would match everywhere.
        if (!displayName.IsEmpty()) result.Replace(displayName, internalName);
    }
    return result;
}

CString GetFieldDisplayName(const CString& internalName) {
    auto found = FieldNameMap().find(internalName);
    return found == FieldNameMap().end() ? internalName : found->second;
}
