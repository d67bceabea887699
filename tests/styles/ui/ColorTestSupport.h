#pragma once
// What the colour window tests share: projects with a palette, mouse input as the window kit
// would deliver it, and the picker that is open.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/window.h>

#include "projectdb/CCDBProject.h"

// A project with `count` colours named "Colour N" (short "CN"), each green `green`.
std::unique_ptr<CCDBProject> MakeColorProject(const CString& folder, int count, uint8_t green = 40);
// A mouse event of that type at the client point, processed by the window.
void SendMouse(wxWindow* window, wxEventType type, wxPoint point);
// Clicks the middle of the swatch and, while its picker is open, runs `inPicker`.
void ClickSwatch(wxWindow* swatch, const std::function<void()>& inPicker);

// Real input through the X server's test extension (xdotool), for what simulated events cannot
// show: pointer grabs and where keys go. Each step may prepare something, sends its input (an
// xdotool command line), then waits until its condition holds. A timer drives the steps, so they
// go on inside the modal loops the input opens. A step that does not finish in time ends the
// script with its number.
class CInputScript {
public:
    struct Step {
        std::function<std::string()> input;
        std::function<bool()> done;
        std::function<void()> prepare = nullptr;
    };

    // `finish` gets -1 when every step finished, else the number of the step that did not.
    void Start(std::vector<Step> steps, std::function<void(int failedStep)> finish);

private:
    void OnTimer();

    std::vector<Step> m_steps;
    std::function<void(int)> m_finish;
    size_t m_current = 0;
    bool m_sent = false;
    long long m_deadline = 0;
    std::unique_ptr<class wxTimer> m_timer;
};
