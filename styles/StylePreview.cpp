/*
 * Builds an HTML page that shows one sample paragraph in a text style. StyleToCss writes the
 * style's rule under the .Preview selector, and the rule's res/ and gre/ paths are rewritten to
 * file addresses of the project folders. The body colour is chosen from the brightness of the
 * style's own colours.
 */
#include "styles/StylePreview.h"

#include "app/StringTable.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"
#include "render/stylesheet/StyleToCss.h"

namespace {

// In thousandths, so a grey of 128 is 128 and not 127.99...
int Brightness(const CIColorRGBA& color) {
    // Pure blue (0, 0, 255) gives 114 × 255 / 1000 = 29; white gives 255.
    return (299 * color.r + 587 * color.g + 114 * color.b) / 1000;
}

// A folder as a file address path: the bytes a CSS url() or an address cannot hold are escaped.
CString FolderAddress(const CString& folder) {
    static const char kHex[] = "0123456789ABCDEF";
    CString address;
    for (int i = 0; i < folder.GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(folder[i]);
        // Every other byte becomes %XX in upper-case hex: a space gives %20, and each byte of a
        // multi-byte character is escaped on its own.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '/' || byte == '.' || byte == '_' || byte == '-' || byte == '~';
        if (plain) {
            address += static_cast<char>(byte);
        } else {
            address += '%';
            address += kHex[byte >> 4];
            address += kHex[byte & 15];
        }
    }
    return "file://" + address;
}

// One pass over the rule, so a folder name that itself holds "gre/" is not replaced again.
CString PointIntoSiteFolder(const CString& css, const CString& resFolder, const CString& greFolder) {
    CString result;
    const std::string& text = css.str();
    size_t at = 0;
    while (at < text.size()) {
        // Each occurrence at any position is replaced, and the four matched characters themselves
        // are dropped.
        if (text.compare(at, 4, "res/") == 0) {
            result += resFolder;
            at += 4;
        } else if (text.compare(at, 4, "gre/") == 0) {
            result += greFolder;
            at += 4;
        } else {
            result += text[at++];
        }
    }
    return result;
}

}  // namespace

CString GetPreviewPageColor(const CCDBProject* project, const CCDBStyle& style) {
    const CIColorRGBA text = style.m_textColor.Resolve(project, nullptr);
    const CIColorRGBA back = style.m_backColor.Resolve(project, nullptr);
    // A fully transparent background does not show, so the text colour decides: black text on it
    // gives 0 and a white page, while a (128, 128, 128) background gives 128 and "#333333".
    const int brightness = back.a == 0 ? Brightness(text) : Brightness(back);
    return brightness < 128 ? "#FFFFFF" : "#333333";
}

CString BuildStylePreviewPage(CCDBProject* project, const CCDBStyle& style) {
    CString css;
    // This selector must match the class of the paragraph written below.
    StyleToCss(project, css, &style, ".Preview", &GetDefaultDocument(), "\t", "\r\n");
    // Without a project the paths stay relative.
    if (project)
        css = PointIntoSiteFolder(css, FolderAddress(project->GetSiteResFolder()), FolderAddress(project->GetGreFolder()));
    CString page = "<html><head><style type=\"text/css\">";
    page += css;
    page += "</style></head><body style=\"margin:0px;background-color:";
    page += GetPreviewPageColor(project, style);
    page += ";\">\r\n";
    page += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" height=\"100%\" width=\"100%\"><tr><td>\r\n";
    page += "<p class=\"Preview\">";
    page += LoadStringById(12514);
    page += "</p>";
    page += "</td></tr></table>\r\n";
    page += "</body></html>\r\n";
    return page;
}
