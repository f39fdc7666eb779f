// A worker's step a test holds until it lets it go: the test waits for the
// step to be reached (held), checks what the window shows meanwhile, and lets
// it go. The held worker posts a wake-up to the window the test pumps.
#pragma once
#include <atomic>

#include "platform/win/afx.h"

namespace test {

struct HeldStep {
    std::atomic<bool> held{false}, letGo{false};
    std::atomic<HWND> window{nullptr};

    // Made ready for the next hold; wake: the window to wake when held (or none).
    void Arm(HWND wake = nullptr) {
        held = false, letGo = false;
        window = wake;
    }
    // On the worker: marks the step reached and waits until let go.
    void Hold() {
        held = true;
        if (HWND h = window.load()) ::PostMessage(h, WM_NULL, 0, 0);
        letGo.wait(false);
    }
    void LetGo() {
        letGo = true;
        letGo.notify_all();
    }
};

} // namespace test
