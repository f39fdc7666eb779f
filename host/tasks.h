// The task menu of the host shell: the organisation and its bank, and a
// button for each task the system offers so far.
#pragma once
#include <functional>

#include "win/afx.h"

class TaskMenu : public CDialog {
public:
    TaskMenu();
    // Shows the menu as the main window; closed is called once it is gone.
    BOOL Open(std::function<void()> closed);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnGallery();
    afx_msg void OnExit();

private:
    std::function<void()> m_closed;
    DECLARE_MESSAGE_MAP()
};
