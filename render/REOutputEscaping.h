#pragma once
// Escapes for text the conversion passes write into page markup. Attribute values are written
// as they stand, so whatever comes from stored or pasted markup, file names or the user is made
// safe for the place it goes before it is set.
#include "platform/CString.h"

// A text for a double-quoted attribute: quotes and angle brackets become references; an
// ampersand stays (stored markup already holds its own references).
CString EscapeAttributeText(const CString& text);

// An address for an attribute or a CSS url(): the bytes an address may keep raw but that would
// end the attribute, the url() or the text around it are percent-encoded.
CString EscapeAttributeAddress(const CString& address);

// The content of a single-quoted script string: no quote, backslash, line break or "</" can end
// the string or the script block around it.
CString EscapeScriptLiteral(const CString& text);

// A "javascript:" address as the value of a double-quoted attribute: "%" survives the address
// decoding, and no character reference can become a quote when the attribute is decoded (only
// "&amp;" is kept as it stands).
CString EscapeScriptAddress(const CString& scriptAddress);

// A value read from an editor key, made safe to write as one CSS value inside a style attribute:
// bytes that could end the declaration or the attribute become CSS escapes ("\\3B ").
CString EscapeCssValue(const CString& value);
