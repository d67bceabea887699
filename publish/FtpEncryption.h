#pragma once
// How an FTP connection protects the login and the transfers. The numbers are kept where the
// choice is stored, so they never change.
enum class FtpEncryption {
    // TLS for the login and every transfer; a server that refuses it is not logged in to, so the
    // password never crosses the network readable.
    kTlsRequired = 0,
    // TLS when the server agrees to it, else plain FTP with the password readable on the way.
    kTlsWhenOffered = 1,
    // Plain FTP: nothing is encrypted.
    kPlain = 2,
};
