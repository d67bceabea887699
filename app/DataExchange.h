#pragma once
// Exchange of values between a dialog's controls and its variables. The window kit supplies the
// control side; the conversion rules live here so that they hold without a window.
#include "platform/CString.h"

class CDataExchange {
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}
    virtual ~CDataExchange() = default;
    virtual CString GetControlText(int controlId) = 0;
    virtual void SetControlText(int controlId, const CString& text) = 0;

    bool m_bSaveAndValidate;  // true: controls to variables
};

// Optional white space and sign, then decimal digits up to the first other byte; no digits give
// 0; values beyond the int range are held at its ends.
int ParseIntText(const CString& text);
// Saving stores the control's number in `value` without any message; loading sets the control's
// text to "%d" of `value` when it differs.
void DDX_IntText(CDataExchange* dx, int controlId, int& value);
