// The edit fields of the guarantee forms and the currency letter-code look-up
// of their checks.
#pragma once
#include "controls/plovent/stredit.h"

class MarvoSql;

namespace guarantees {

// A text field that shows the start of its text again once it is left.
class CCaretHomeEdit : public StrEdit {
protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};

// A field of Latin capitals and digits; copying and pasting always work.
class CLatinDigitEdit : public CRestrStrEdit {
public:
    CLatinDigitEdit();

protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A currency's letter code ("CurrISOCode").
struct sCurrencyISO {
    long Code = 0;
    char ISO[11] = {};
    // The procedure's return value; the letter code of the last row read,
    // empty when none came. code -1: the record's own currency.
    long Select(long code = -1, MarvoSql* sql = nullptr);
};

} // namespace guarantees
