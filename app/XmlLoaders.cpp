#include "app/XmlLoaders.h"

#include <sys/stat.h>

#include <vector>

#include "app/FileHelpers.h"

namespace {

// The stored catalogues and replies write a double quote as "&quote;"; "&quot;" is left as it is.
void UnescapeEntities(CString& text)
{
    if (text.Find('&') < 0)
        return;
    text.Replace("&quote;", "\"");
    text.Replace("&lt;", "<");
    text.Replace("&gt;", ">");
    text.Replace("&amp;", "&");
}

bool HasContent(const CString& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_size > 0;
}

}  // namespace

void UnescapeXmlTree(CXBase* node)
{
    std::vector<CXBase*> pending{node};
    while (!pending.empty()) {
        CXBase* current = pending.back();
        pending.pop_back();
        CXTag* tag = current->AsTag();
        if (!tag) {
            UnescapeEntities(static_cast<CXText*>(current)->Text());
            continue;
        }
        for (int i = 0; i < tag->GetAttributeCount(); ++i) {
            CXAttribute* attribute = tag->GetAttributeAt(i);
            CString value = attribute->GetValue();
            UnescapeEntities(value);
            attribute->SetValue(value);
        }
        for (int i = tag->GetChildCount(); i-- > 0;)
            pending.push_back(tag->GetChild(i));
    }
}

bool LoadXmlFile(const CString& path, CXValidator& document, CString* text)
{
    if (!HasContent(path))
        return false;
    CString content;
    if (!LoadFileToString(path, content))
        return false;
    content.Replace("'", "&#39;");
    content.Replace("\\\"", "&quot;");
    if (text)
        *text = content;
    try {
        document.Validate(content);
    } catch (const CXError&) {
        // A broken file is used as far as it could be read.
    }
    return true;
}

bool LoadXmlFileUnescaped(const CString& path, CXValidator& document)
{
    if (!HasContent(path))
        return false;
    CString content;
    if (!LoadFileToString(path, content))
        return false;  // a short read is a failure, not an empty document
    try {
        document.Validate(content);
    } catch (const CXError&) {
        return false;
    }
    UnescapeXmlTree(&document.GetRoot());
    return true;
}
