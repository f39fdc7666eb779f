// A telephone edit that picks the mobile operator of its number in the
// operator list beside it when the focus leaves it.
#pragma once
#include "controls/mirandel/teledit.h"
#include "controls/plovent/stredit.h"

namespace tressal {

class CPhoneEdit : public TelEdit {
public:
    CPhoneEdit() = default;
    // The list of the operators (items in the order of their numbers); 0: none.
    void SetOperatorCombo(int id) { m_operatorCombo = id; }

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

    int m_operatorCombo = 0;
};

// A document's number: only digits and "-" can be typed (with Ctrl held a
// key passes; a pasted text is taken as it is).
class CDigitsEdit : public StrEdit {
protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

} // namespace tressal
