#include "childform.h"

BOOL CreateFormIn(CFormView& form, CWnd* host, int buttonsHeight, UINT id) {
    CRect rect;
    host->GetClientRect(&rect);
    rect.bottom -= buttonsHeight;
    return form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, host, id);
}

CString ItemText(const CWnd& window, int id) {
    CString t;
    if (CWnd* c = window.GetDlgItem(id)) c->GetWindowText(t);
    return t;
}

void SetItemText(CWnd& window, int id, const CString& text) {
    if (CWnd* c = window.GetDlgItem(id)) c->SetWindowText(text);
}
