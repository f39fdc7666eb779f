/*
 * Stores the query a dialog has filled in and ends the dialog only when that worked; the mode
 * picks insert or update, and a refused store leaves the form open.
 */
#include "formstore.h"

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "squery.h"

long StoreFormQuery(CLIENT_SQUERY::sQuery& q, int mode, long id, long status, long newStatus) {
    if (mode == 0 || mode == 2) {
        q.Err.Status = newStatus;
        return q.Insert(MainConnection, 1);
    }
    if (mode == 1) {
        q.ID = id;
        q.Err.Status = status;
        return q.Update(1, MainConnection, 1);
    }
    return 0;
}

void FocusRefusedControl(CWnd& dialog, long control) {
    // A number of 0 or less names no control, and the focus stays where it is.
    CWnd* w = control > 0 ? dialog.GetDlgItem(control) : nullptr;
    if (w && w->IsWindowEnabled() && w->IsWindowVisible()) w->SetFocus();
}

bool StoreFormAndEnd(CDialog& dialog, CLIENT_SQUERY::sQuery& q, int mode, long id, long status,
                     long newStatus) {
    if (FormModeStores(mode)) {
        // Only 1 counts as stored.
        if (long rc = StoreFormQuery(q, mode, id, status, newStatus); rc != 1) {
            ShowError(rc);
            return false;
        }
    }
    dialog.EndDialog(IDOK);
    return true;
}
