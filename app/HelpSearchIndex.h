#pragma once
// The index that the help set's search page searches: every help page of a language folder with
// its title and its text as a reader sees it. The pages are ours and UTF-8; the index is a
// script beside them ("SearchIndex.js"), made anew by make_help_index when a page changes.
#include <string>

// The page's text without tags, scripts and styles, its entities decoded and its white space
// collapsed to single spaces.
std::string ExtractHelpPageText(const std::string& html);
// The text of the page's title element; empty when it has none.
std::string ExtractHelpPageTitle(const std::string& html);
// The script for the pages of `folder` (sorted by file name; the search page and the
// page-not-found page are left out): `var helpPages = [[file, title, text], ...];`.
std::string BuildHelpSearchIndex(const std::string& folder);

constexpr const char* kHelpSearchIndexFile = "SearchIndex.js";
