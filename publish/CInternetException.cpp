/*
 * Holds the network layer's message as the runtime_error text with libcurl's result code beside
 * it; GetErrorMessage copies that text, cut to fit, into a C buffer.
 */
#include "publish/CInternetException.h"

#include <algorithm>
#include <cstring>

CInternetException::CInternetException(int code, const CString& message)
    : std::runtime_error(message.str()), m_code(code)
{
}

bool CInternetException::GetErrorMessage(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return false;
    size_t length = std::min(std::strlen(what()), static_cast<size_t>(size - 1));
    std::memcpy(buffer, what(), length);
    buffer[length] = '\0';
    return true;
}
