#pragma once
// The most that a reply read into memory may hold (an HTTP body, an FTP listing or a file
// fetched by FTP). A larger reply ends the request with an error instead of taking the memory.
#include <cstddef>

constexpr size_t kMaxInMemoryReplyBytes = 32u * 1024 * 1024;
