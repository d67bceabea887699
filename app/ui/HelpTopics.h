#pragma once
// Where help topics live: the help pages of the current language below the help content folder,
// and the map from a topic id (a dialog's id, or a fixed id) to its page and anchor.
#include "platform/CString.h"

struct CHelpTopic {
    CString page;    // without ".htm"
    CString anchor;  // "#info", or empty
};

// The page and anchor of a topic; an id the map lacks gives "index" without anchor.
CHelpTopic FindHelpTopic(unsigned topicId);
// Help content folder + the language folder ("en/").
CString GetHelpLanguageFolder();
// "file://" + the path (the path starts with '/', so this is the "file:///" form).
CString MakeFileUrl(const CString& path);
// The address the help window shows for the topic: the page with its anchor when the page exists,
// else "PageNotFound.htm" of the same language (the anchor dropped).
CString GetHelpTopicUrl(unsigned topicId);
// The help start page.
CString GetHelpStartUrl();
// The search page with a cache-busting number (0-9999) and the escaped words.
CString GetHelpSearchUrl(const CString& words, int number);
