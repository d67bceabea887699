#pragma once
// The error of the network layer: thrown by the FTP connection when the connection, the login or
// a transfer fails, and caught by the publishing code per operation. Its text never holds a
// password.
#include <stdexcept>

#include "platform/CString.h"

class CInternetException : public std::runtime_error {
public:
    // `code` is the error number of the internet library (libcurl's result code).
    CInternetException(int code, const CString& message);

    int GetErrorCode() const { return m_code; }
    // Copies the message into `buffer` of `size` bytes (terminated, cut when too long); false
    // when the buffer cannot hold even the terminator.
    bool GetErrorMessage(char* buffer, int size) const;

private:
    int m_code;
};
