#pragma once
// The information line that the resource manager shows under a resource's details: for an
// image its size in pixels, then the file size and the file name; for other files the file size
// and the file name.
#include "platform/CString.h"

class CCDBResBase;

// "1 205 KB" for 1 234 567 bytes, "500 Bytes" for 500, empty for nothing.
CString FormatResourceFileSize(int fileSize);
// Empty for no resource. An image's line longer than 52 characters is cut there and ends in `..."`.
CString FormatResourceInfoLine(const CCDBResBase* resource);
