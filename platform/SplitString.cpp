/*
 * Appends the pieces of a text, cut at each occurrence of a delimiter, to a caller's list.
 */
#include "platform/SplitString.h"

void SplitString(std::vector<CString>& pieces, const CString& text, const CString& delimiter) {
    const std::string& all = text.str();
    const std::string& delim = delimiter.str();
    if (delim.empty()) {
        if (!all.empty()) pieces.push_back(text);
        return;
    }
    size_t pos = 0;
    // Each search resumes just past the delimiter it found: "a;;b;" split at ";" adds "a", "" and
    // "b", and the final position 5 equals the length, so nothing more is added.
    for (size_t found; (found = all.find(delim, pos)) != std::string::npos; pos = found + delim.size())
        pieces.emplace_back(all.substr(pos, found - pos));
    if (pos < all.size()) pieces.emplace_back(all.substr(pos));
}
