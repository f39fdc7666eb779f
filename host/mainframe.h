// The host shell's main window: its menu of tasks (the task table of the
// database: each task an export of a module, called by name), the workspace
// for the modules' windows, and the status line with the organisation.
#pragma once
#include <functional>
#include <vector>

#include "platform/win/afx.h"

#ifdef ORN_HOST_RIBBON
#include <memory>
class CXTPCommandBars;
#endif

// The workspace's client window, watched so that the menu bar follows the
// child windows as they are activated and closed.
class MdiClientWatch : public CWnd {
public:
    std::function<void()> changed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class MainFrame : public CMDIFrameWnd {
public:
    MainFrame();
    ~MainFrame() override;
    // Makes and shows the window; closed is called once it is gone (it deletes itself).
    static MainFrame* Open(std::function<void()> closed);

    // The menu's line for a user whose rights give him no task.
    static constexpr const char* kNoTasksText =
        "Вам не назначено ни одной задачи: обратитесь к администратору системы";
    // How a task's export is called (the task table's first number).
    enum TaskCall : long { kCallPlain = 0, kCallWithWindow = 1, kCallWithCode = 2 };
    // One task of the menu.
    struct Task {
        CString caption;
        CString module;  // "RAVENTHAL.DLL": the layer finds the module file
        CString entry;   // the export to call
        long kind = 0;   // TaskCall: no arguments, the main window, or the task code
        double code = 0; // the task code (function code) of the table
    };
    const std::vector<Task>& Tasks() const { return m_tasks; }
    // Runs task i as its menu item does; a module, export or calling form
    // that is not there is told to the user.
    void RunTask(size_t index);
    // The menu bar: the shell's own items, then one item named after the
    // active child window's caption holding that window's menu.
    void SyncChildMenu();
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // At start: the bank's IBAN migration archive in the program folder
    // opens the migration (or, for a user who may not install it, closes the shell).
    void CheckIbanMigration();
    // The status line: the organisation, its bank and the operational date.
    CString StatusLine() const;
#ifdef ORN_HOST_RIBBON
    // The ribbon edition's command bars: the journal windows add their tabs to its ribbon.
    CXTPCommandBars* CommandBars() const {
        return m_commandBars.get();
    }
    void RecalcLayout(BOOL notify = TRUE) override;
#endif

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnDestroy();
    void KeepNormalPlace();
    afx_msg void OnGallery();
    afx_msg void OnExit();
    afx_msg void OnClose();
    afx_msg void OnTask(UINT id);
    afx_msg LRESULT OnJournalClosed(WPARAM, LPARAM);
    afx_msg LRESULT OnPassportSaved(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR id);
    // Watches for midnight: the next look at the calendar.
    void ArmDayTimer();
    void LoadTasks();
#ifdef ORN_HOST_RIBBON
    afx_msg LRESULT OnGetCommandBars(WPARAM, LPARAM);
    afx_msg LRESULT OnGetRibbonBar(WPARAM, LPARAM);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg void OnMail();
#endif

private:
    CStatusBar m_status;
    std::function<void()> m_closed;
    std::vector<Task> m_tasks;
    std::vector<HMODULE> m_modules;
    MdiClientWatch m_clientWatch;
    int m_ownMenuItems = -1; // the top-level items of the shell itself
    CString m_operDate;
    long m_day = 0; // the calendar's day at the last look
    CRect m_normal; // where the window is when not maximized, kept in the profile
#ifdef ORN_HOST_RIBBON
    std::unique_ptr<CXTPCommandBars> m_commandBars;
#endif
    DECLARE_MESSAGE_MAP()
};
