// The edit of whole numbers typed on the pages and in the row dialogs (years,
// months, staff counts): only digits and the minus sign can be typed; a value
// of zero shows as "0" or as an empty field when the focus leaves it.
#pragma once
#include "controls/plovent/stredit.h"

class CDigitEdit : public StrEdit {
public:
    CDigitEdit();
    ~CDigitEdit() override;

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};

// A number of a document: capital Latin letters and digits only; a small
// Latin letter typed is taken as its capital.
class CLatinUpperEdit : public CRestrStrEdit {
public:
    CLatinUpperEdit();

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};
