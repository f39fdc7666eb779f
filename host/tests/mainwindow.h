// The program's main window in the host's tests: the message pump that lets
// the journal's loaders end, a task of the task menu by its entry point, and
// the journal of every query opened from that menu as its user opens it.
#pragma once
#include <gtest/gtest.h>

#include "journal/childframe.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace hosttest {

// Handles the messages waiting now.
inline void DispatchWaiting() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Handles the waiting messages until the journal's loaders have ended.
inline void PumpLoaders() {
    test::WaitJournalLoaders();
}

// The task menu's item of that entry point; a failure and the tasks' count
// when the menu has none.
inline size_t TaskOf(MainFrame& frame, const char* entry) {
    for (size_t i = 0; i < frame.Tasks().size(); ++i)
        if (frame.Tasks()[i].entry == entry) return i;
    ADD_FAILURE() << "no task " << entry;
    return frame.Tasks().size();
}

// Whether the window's update handler leaves the command enabled (for a
// journal's view: for its current row), as its menu and ribbon are drawn.
inline bool Enabled(CCmdTarget& target, UINT command) {
    struct State : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int) override {}
        void SetRadio(BOOL) override {}
        void SetText(LPCTSTR) override {}
    } state;
    state.m_nID = command;
    target.OnCmdMsg(command, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state.enabled != 0;
}

// The journal of every query chosen from the task menu, its period dialog
// confirmed, once pump has let it load; null when it did not open.
inline CQueryChildFrame* OpenJournalFromMenu(MainFrame& frame, test::ScriptedUi& ui, void (*pump)()) {
    const size_t task = TaskOf(frame, "RunAllQuery");
    if (task >= frame.Tasks().size()) return nullptr;
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    frame.SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(task), 0);
    pump();
    return dynamic_cast<CQueryChildFrame*>(frame.MDIGetActive());
}

} // namespace hosttest
