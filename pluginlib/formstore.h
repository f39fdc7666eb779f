// Storing the query a form has filled in, as its OK does.
#pragma once

namespace CLIENT_SQUERY {
class sQuery;
}
class CDialog;
class CWnd;

// Whether a form opened in this mode stores its query on OK: 0 new, 1 edit,
// 2 copy. Any other mode (viewing) stores nothing.
inline bool FormModeStores(int mode) {
    return mode == 0 || mode == 1 || mode == 2;
}

// Stores the form's query on MainConnection in one transaction. A new query
// (mode 0) or a copy (mode 2) is inserted with the status newStatus; an edit
// (mode 1) updates the query id with its parameters and the status given.
// Answers 1 when stored, else the failing result; 0 when the mode stores
// nothing. A failed store may answer 0 too, so a caller that treats the two
// apart asks FormModeStores first.
long StoreFormQuery(CLIENT_SQUERY::sQuery& q, int mode, long id, long status, long newStatus);

// Gives the focus to the control of the dialog that a refused check named,
// when it is there and can take it (enabled and visible).
void FocusRefusedControl(CWnd& dialog, long control);

// The end of a form's OK once its check passed: a mode that stores nothing
// ends the dialog with IDOK; otherwise the query is stored with StoreFormQuery
// and the dialog ends with IDOK, or the failure is shown with ShowError and
// the dialog stays open. Answers whether the dialog ended.
bool StoreFormAndEnd(CDialog& dialog, CLIENT_SQUERY::sQuery& q, int mode, long id, long status,
                     long newStatus);
