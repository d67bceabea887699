#pragma once
// The mouse behaviour of the image buttons and tabs, apart from their windows: which look (strip
// cell) they show and when they fire. The window forwards its mouse events and hover-timer ticks
// here and redraws when the cell changes.

// A push button with four looks: 0 normal, 1 hot, 2 pressed or checked, 3 disabled.
class CDibButtonState {
public:
    int GetCell(bool enabled) const;

    // Each returns true when the look may have changed.
    bool OnButtonDown(bool enabled);      // ignored while disabled; the caller captures the mouse
    // `startTimer` is set when the hover timer must be (re)started.
    bool OnMouseMove(bool inside, bool& startTimer);
    // True in `fire` when the button was pressed (captured) and is released over itself; the
    // caller releases the capture when it was captured.
    bool OnButtonUp(bool inside, bool& fire);
    // The hover timer: `stopTimer` is set when the timer is to end.
    bool OnTimer(bool inside, bool& stopTimer);
    // The capture was taken away (another window, a dialog): nothing fires.
    void OnCaptureLost();
    void SetCheck(bool checked) { m_pressed = checked; }

    bool IsPressed() const { return m_pressed; }
    bool IsHot() const { return m_hot; }
    bool IsCaptured() const { return m_captured; }

private:
    bool m_pressed = false;
    bool m_hot = false;
    bool m_captured = false;
};

// A tab with three looks: 0 normal, 1 selected, 2 hot. A click selects it and fires, also when it
// was selected already.
class CDibTabState {
public:
    int GetCell() const { return m_selected ? 1 : m_hot ? 2 : 0; }
    // Always fires; the caller stops the hover timer.
    void OnButtonDown() { m_selected = true; m_hot = false; }
    // True when the hover timer is to start (the tab lights up).
    bool OnMouseMove();
    // True when the timer is to end (the cursor left).
    bool OnTimer(bool inside);
    void SetSelected(bool selected) { m_selected = selected; m_hot = false; }
    bool IsSelected() const { return m_selected; }

private:
    bool m_selected = false;
    bool m_hot = false;
};
