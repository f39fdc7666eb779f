// The attached list page of edition 9 (the host's second tab): the list's
// type, number, date and account sign, its rows, and their text files. The
// rows, their text and their files are the window-free paylist code.
#pragma once
#include "paylist.h"
#include "win/mfc/dialog.h"

namespace abernyx {

class CStdFormDlg;

enum {
    IDD_LIST_PAGE = 142,
    IDC_LIST_TYPE = 1133,
    IDC_LIST_NUMBER = 1092,
    IDC_LIST_DATE = 1154,
    IDC_LIST_TOTAL = 1137,
    IDC_LIST_ACCSIGN = 1176,
    IDC_LIST_ROWS = 1151,
    IDC_LIST_IMPORT = 1148,
    IDC_LIST_EXPORT = 1149,
    IDC_LIST_DELETE = 1153,
};

class CPlatReestr : public CDialog {
public:
    explicit CPlatReestr(CStdFormDlg* host);

    void InitPage();
    // The stored list into the page; a list that cannot be read whole is
    // reported and marks the page, so that it is never stored shortened.
    int LoadFromParams();
    // The page into the parameters: 1 written, 0 refused (the user was told).
    int SaveToParams();
    int GetReestrSign() const { return m_type; }
    const PayItems& Rows() const { return m_rows; }

    void OnImport();
    void OnExport();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Refresh();
    int TypeFromBox() const;

    CStdFormDlg* m_host;
    PayItems m_rows;
    int m_type = LIST_NONE;
    bool m_incomplete = false; // the stored list did not load whole
};

} // namespace abernyx
