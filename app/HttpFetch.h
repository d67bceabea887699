#pragma once
// Plain HTTP fetches from the maker's web server and other hosts, and the browser-engine check.
// Every request has a connect timeout of 10 s, a whole-request timeout of 60 s and a 32 MB cap on
// the reply; an https address is fetched over https with certificate checks.
#include "platform/CString.h"

class CXValidator;

// GET of `path` (with its query) from `host` ("name" or "name:port") over plain HTTP, bypassing
// caches, without cookies. True for any HTTP reply, whatever its status, with the body in
// `text`; false when no reply came (name not found, refused, timed out, too large).
bool HttpGetToString(const CString& host, const CString& path, CString& text);
// True when a request to the maker's web server was answered.
bool IsInternetAvailable();
// Fetches `url` ("http://" is assumed when it names no scheme), parses the reply and decodes its
// entities (UnescapeXmlTree). False when the fetch failed or the reply does not parse.
bool LoadXmlFromUrl(const CString& url, CXValidator& document);

// The version of the installed browser engine that hosts the editor and previews (WebKitGTK here;
// the names are those the start-up code knows): false, with the outputs untouched, when no engine
// is installed.
bool GetIEVersion(int& major, int& minor, CString& version);
// True when the engine is recent enough for the editor: WebKitGTK 2.0 or later.
bool IsIE55OrLater();

// The maker's web server, for the reachability test and the callers' services.
extern const char* const kMakerWebHost;
