#pragma once
// What the upload engine needs of the window that shows an upload: its progress events, time
// to handle its own input between passes of the transfer loop, and a plain message. The engine
// calls all three on the thread that runs the upload (the UI thread), never on a worker.
#include "platform/CString.h"

class CFtpJob;

class CFtpSyncWindow {
public:
    virtual ~CFtpSyncWindow() = default;

    // One progress event (CFtpSyncEngine::Event) with its job or null; the answer counts only
    // for the question whether to start, where non-zero starts the transfer.
    virtual int OnUploadEvent(int event, CFtpJob* job) = 0;
    // Handles the input and painting that wait for the window and its children, without
    // blocking; the Abort button reaches the engine from here.
    virtual void PumpMessages() = 0;
    // A message box with an OK button only.
    virtual void ShowMessage(const CString& text) = 0;
};
