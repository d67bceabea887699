#pragma once
// The update-UI query: whoever needs to know whether a command is available (a menu that opens,
// a toolbar in idle time, the mouse's back and forward buttons) fills a record with the command
// id and asks the main window, which answers its own commands and hands the question on to its
// views. The question is a direct call; the answer is in the record when DoUpdate returns.
#include "platform/CString.h"

// The query's message number, kept as the id of the question.
constexpr unsigned kMsgUpdateUIQuery = 0x2400;

class CGenericCmdUI;

// The main window answers through this; true when it answered.
class CUpdateUIReceiver {
public:
    virtual bool OnUpdateUIQuery(unsigned commandId, CGenericCmdUI& record) = 0;

protected:
    ~CUpdateUIReceiver() = default;
};

// The receiver that DoUpdate asks (the main window registers itself, and clears it when it goes).
void SetUpdateUIReceiver(CUpdateUIReceiver* receiver);
CUpdateUIReceiver* GetUpdateUIReceiver();

class CGenericCmdUI {
public:
    CGenericCmdUI() = default;
    virtual ~CGenericCmdUI() = default;

    // Asks the receiver; without one the record keeps its state.
    virtual bool DoUpdate();
    virtual void SetId(unsigned id) { m_nID = id; }
    virtual unsigned GetId() const { return m_nID; }
    virtual bool IsEnabled() const { return m_bEnabled; }
    virtual void Enable(bool enabled = true) { m_bEnabled = enabled; }
    virtual int GetCheck() const { return m_nCheck; }
    virtual void SetCheck(int check) { m_nCheck = check; }
    virtual CString GetText() const { return m_strText; }
    virtual void SetText(const CString& text) { m_strText = text; }

    static constexpr int kNoCheck = 2;  // the asker leaves the check state as it is

private:
    unsigned m_nID = 0;
    bool m_bEnabled = true;
    int m_nCheck = kNoCheck;
    CString m_strText;
};
