/*
 * Turns a help topic id into a file URL for the help window. A table lookup gives the page and
 * anchor, and the page is sought under the current language's help folder. A missing page falls
 * back to that language's not-found page. The start and search URLs are built from the same
 * folder.
 */
#include "app/ui/HelpTopics.h"

#include "app/Paths.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "projectdb/NameUtilities.h"

namespace {

// One help page, and optionally a section of it, for a dialog or dialog page; the anchor is either
// empty or begins with '#' and is appended to the URL as it stands.
struct TopicEntry {
    unsigned id;
    const char* page;
    const char* anchor;
};

// Searched from front to back, so when an id appears more than once the first entry wins;
// otherwise the order does not matter.
const TopicEntry kTopics[] = {
    {110, "ActionProperties", "#newwindow"}, {111, "ActionProperties", "#selectdocument"},
    {139, "ActionProperties", ""},           {113, "ChangeLayout", ""},
    {114, "ColorPicker", ""},                {115, "DocumentGroups", ""},
    {173, "DocumentGroups", "#groupmembers"}, {117, "DocumentProperties", "#info"},
    {118, "DocumentProperties", "#settings"}, {119, "DocumentProperties", "#keywords"},
    {120, "DocumentProperties", "#relateddocuments"}, {121, "DocumentAdd", ""},
    {123, "EditString", ""},                 {125, "FastColorPicker", ""},
    {126, "InsertField", ""},                {127, "Style", "#fontselect"},
    {181, "Style", "#font"},                 {182, "Style", "#layout"},
    {183, "Style", "#backgroundandborders"}, {184, "Style", "#misc"},
    {128, "Friends", "#add"},                {129, "Friends", ""},
    {130, "Upload", "#password"},            {112, "NamePrompt", ""},
    {132, "InsertGreImage", ""},             {133, "GreStyle", "#textstyle"},
    {134, "GreStyle", "#background"},        {135, "GreStyle", "#borderandoverlay"},
    {136, "GreStyle", "#imagesize"},         {137, "GreStyles", "#add"},
    {138, "GreStyles", ""},                  {140, "BoxProperties", "#typeandsize"},
    {141, "BoxProperties", "#layout"},       {142, "BoxProperties", "#backgroundandborders"},
    {143, "FlashProperties", ""},            {144, "HrProperties", ""},
    {145, "ImageProperties", ""},            {146, "ListProperties", ""},
    {147, "ImportOptionsforImages", ""},     {148, "InsertComponent", ""},
    {150, "InsertSpecialCharacter", ""},     {151, "InsertTable", ""},
    {153, "CustomLanguageSettings", "#months"}, {154, "CustomLanguageSettings", "#weekdays"},
    {155, "LibrarySelect", ""},              {156, "ComponentMenu", "#menufillingoptions"},
    {157, "ComponentMenu", "#menurenderingsettingsgre"}, {158, "ComponentMenu", "#menurenderingsettingstext"},
    {162, "PasteAsBook", ""},                {164, "ProjectProperties", "#info"},
    {165, "ProjectProperties", "#fields"},   {166, "ProjectProperties", "#keywords"},
    {167, "ProjectProperties", "#deployment"}, {168, "ProjectProperties", "#advanced"},
    {169, "ProjectNewWizard", "#templates"}, {170, "ProjectNewWizard", "#colors"},
    {171, "ProjectNewWizard", "#fields"},    {1099, "ProjectNewWizard", "#empty"},    {174, "ResourceInsert", ""},
    {175, "ResourceCheck", ""},              {176, "ComponentResourceFolder", ""},
    {177, "SelectResourceType", ""},         {178, "ProjectColors", "#selectcolorscheme"},
    {180, "ProjectColors", ""},              {185, "Styles", "#add"},
    {187, "Styles", ""},                     {188, "TableCellProperties", ""},
    {189, "TableProperties", ""},            {190, "LayoutAdd", ""},
    {191, "LayoutProperties", ""},           {195, "Upload", ""},
    {215, "RebuildThumbnails", ""},          {1082, "Update", ""},
    {1086, "Tutorial", ""},                  {1088, "NewProjectOnline", ""},
    {1089, "NewProjectOnline", ""},          {1092, "InstallTwkf", ""},
    {112, "NamePrompt", ""},                 {4711, "Workspace", ""},
    {4712, "DocumentView", "#edit"},
};

}  // namespace

CHelpTopic FindHelpTopic(unsigned topicId) {
    // A linear scan; e.g. 165 gives page "ProjectProperties" with anchor "#fields".
    for (const TopicEntry& entry : kTopics)
        if (entry.id == topicId) return {entry.page, entry.anchor};
    return {"index", ""};
}

// Both parts are joined directly, so the help content folder must end with a separator for the
// result to be a valid path.
CString GetHelpLanguageFolder() { return GetHelpContentFolder() + GetLanguageFolderName(); }

CString MakeFileUrl(const CString& path) { return "file://" + path; }

CString GetHelpTopicUrl(unsigned topicId) {
    const CHelpTopic topic = FindHelpTopic(topicId);
    // E.g. topic 165 checks "<help language folder>ProjectProperties.htm" and, if that file
    // exists, yields its file URL followed by "#fields".
    const CString path = GetHelpLanguageFolder() + topic.page + ".htm";
    // Only the page file is checked; whether the anchor exists in the page is not.
    if (pathutil::FileExists(path)) return MakeFileUrl(path) + topic.anchor;
    // The not-found page itself is not checked, so its URL is returned even when that file is
    // missing.
    return MakeFileUrl(GetHelpLanguageFolder() + "PageNotFound.htm");
}

CString GetHelpStartUrl() { return MakeFileUrl(GetHelpLanguageFolder() + "index.htm"); }

CString GetHelpSearchUrl(const CString& words, int number) {
    // The folder URL ends with the language folder's '/', so the page name joins straight on; e.g.
    // number 42 gives ".../SearchResult.htm?42#" followed by the escaped words.
    return MakeFileUrl(GetHelpLanguageFolder()) + CString::Formatted("SearchResult.htm?%d#", number) + UrlEscape(words);
}
