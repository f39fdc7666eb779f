// The host shell's main window: its menu of tasks, the workspace for the
// modules' windows, and the status line with the organisation and its bank.
#pragma once
#include <functional>

#include "win/afx.h"

class MainFrame : public CMDIFrameWnd {
public:
    MainFrame();
    // Makes and shows the window; closed is called once it is gone (it deletes itself).
    static MainFrame* Open(std::function<void()> closed);

protected:
    void PostNcDestroy() override;
    afx_msg void OnGallery();
    afx_msg void OnExit();

private:
    CStatusBar m_status;
    std::function<void()> m_closed;
    DECLARE_MESSAGE_MAP()
};
