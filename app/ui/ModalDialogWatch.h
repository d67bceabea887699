#pragma once
// Calls back whenever a modal dialog is about to show, the window kit's own dialogs included,
// for as long as the watch exists.
#include <functional>
#include <wx/modalhook.h>

class CModalDialogWatch : public wxModalDialogHook {
public:
    explicit CModalDialogWatch(std::function<void()> onEnter) : m_onEnter(std::move(onEnter)) { Register(); }
    ~CModalDialogWatch() override { Unregister(); }
    CModalDialogWatch(const CModalDialogWatch&) = delete;
    CModalDialogWatch& operator=(const CModalDialogWatch&) = delete;

protected:
    int Enter(wxDialog*) override {
        m_onEnter();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void()> m_onEnter;
};
