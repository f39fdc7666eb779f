// CQueryChildFrame: the child window around a journal. It turns the mail
// module's refresh message into the view's refresh command, shows the rows
// the loader has read while it reads on, and when it gets the focus it puts
// the grid's current cell back among the rows.
#pragma once
#include "platform/quintarel/basechildframe.h"

class CQueryDocument;

class CQueryChildFrame : public CBaseChildFrame {
    DECLARE_DYNCREATE(CQueryChildFrame)
public:
    CQueryChildFrame() = default;
    CQueryChildFrame(long style, unsigned long menuId, const CString& title, HINSTANCE module,
                     unsigned short flags, const char* kind)
        : CBaseChildFrame(style, menuId, title, module, flags, kind) {}

    CQueryDocument* m_pDocument = nullptr;

    // The journal's commands stand in the menu bar under their menu's own
    // name ("Запрос"), not under the window's title.
    CString GetMenuCaption() const override;
    // The rows a load or the follow brought size the columns: the first rows
    // shown, until the user leaves widths of his own; every time, a type and
    // an answer they bring are shown whole.
    void FitColumnsToRows();

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg LRESULT OnQueryRefresh(WPARAM, LPARAM);
    afx_msg LRESULT OnRowsRead(WPARAM, LPARAM);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()

private:
    bool m_columnsFitted = false; // the first rows shown sized the columns
};
