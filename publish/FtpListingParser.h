#pragma once
// Reading the folder listings of FTP servers: the machine form (MLSD) and the plain forms of
// Unix and DOS servers. Names are handed out exactly as the server sent them; the connection
// decides which it can use.
#include <string_view>
#include <vector>

#include "platform/CString.h"

struct FtpListEntry {
    CString name;
    bool isDirectory = false;
};

// The entries of a listing, in the server's order; lines that are not entries (totals, the
// folder itself and its parent in the machine form) are left out.
std::vector<FtpListEntry> ParseFtpListing(std::string_view bytes, bool machineForm);

// Glob match with '*' and '?', byte for byte.
bool MatchesFtpPattern(std::string_view name, std::string_view pattern);
