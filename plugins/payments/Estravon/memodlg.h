// "Сопроводительный документ": the accompanying document's text of a
// payment request, edited in a copy and brought into the normal form of
// instruction texts on OK.
#pragma once
#include "platform/win/afx.h"
#include "platform/win/gdi/objects.h"

namespace estravon {

enum { IDD_ACCOMP_DOC = 1325, IDC_ACCOMP_TEXT = 1001 };

class CAccompDocDlg : public CDialog {
public:
    explicit CAccompDocDlg(CWnd* parent);
    CString m_text;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    CFont m_font;
};

} // namespace estravon
