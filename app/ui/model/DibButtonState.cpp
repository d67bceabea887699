/*
 * State machines for button and tab looks: window events update hot, pressed and captured flags,
 * and GetCell maps them to a strip cell.
 */
#include "app/ui/model/DibButtonState.h"

int CDibButtonState::GetCell(bool enabled) const {
    if (!enabled) return 3;
    // Hot wins over pressed, so a checked button shows the hover look while hovered.
    if (m_hot) return 1;
    return m_pressed ? 2 : 0;
}

bool CDibButtonState::OnButtonDown(bool enabled) {
    if (!enabled) return false;
    m_captured = true;
    m_pressed = true;
    m_hot = false;
    return true;
}

bool CDibButtonState::OnMouseMove(bool inside, bool& startTimer) {
    startTimer = false;
    if (m_captured) {
        // While captured, dragging out shows normal and back in shows pressed; no hover timer
        // starts.
        m_pressed = inside;
    } else {
        m_hot = inside;
        startTimer = inside;
    }
    return true;
}

bool CDibButtonState::OnButtonUp(bool inside, bool& fire) {
    fire = false;
    if (!m_captured) return false;
    m_pressed = false;
    m_captured = false;
    fire = inside;
    return true;
}

bool CDibButtonState::OnTimer(bool inside, bool& stopTimer) {
    bool changed = false;
    if (!inside) {
        m_pressed = false;
        m_hot = false;
        changed = true;
    }
    // A captured button needs no hover timer, so a tick during capture stops it and drops the hot
    // look.
    stopTimer = m_captured || !inside;
    if (stopTimer) m_hot = false;
    return changed || stopTimer;
}

void CDibButtonState::OnCaptureLost() {
    m_captured = false;
    m_pressed = false;
}

bool CDibTabState::OnMouseMove() {
    if (m_selected) return false;
    m_hot = true;
    return true;
}

bool CDibTabState::OnTimer(bool inside) {
    if (inside) return false;
    m_hot = false;
    return true;
}
