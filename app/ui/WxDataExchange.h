#pragma once
// The control side of the data exchange: texts of a window's controls found by id. Text entries
// give their value, other controls their label; a numeric edit is clamped to its range first.
#include <wx/window.h>

#include "app/DataExchange.h"

class CWxDataExchange : public CDataExchange {
public:
    CWxDataExchange(wxWindow* window, bool saveAndValidate) : CDataExchange(saveAndValidate), m_window(window) {}

    CString GetControlText(int controlId) override;
    void SetControlText(int controlId, const CString& text) override;

private:
    wxWindow* m_window;
};
