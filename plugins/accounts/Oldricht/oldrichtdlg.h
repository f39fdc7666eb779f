// The account access change request form: its date, the service contract
// and the grid of the client's accounts with their marks; and its check,
// which the journal also runs on a stored request.
#pragma once
#include <vector>

#include "access.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/mfc/dialog.h"

namespace oldricht {

class COldrichtDlg;

class COldrichtWnd : public CBaseGridWnd {
public:
    // The account, the two kinds and the three marks, under two title rows.
    explicit COldrichtWnd(AccessRows& rows) : m_rows(rows) {
        m_nColCount = 6;
        m_bDoubleTitle = 1;
    }
    void Attach(CWnd* form, UINT id);
    CString GetClassNameA() override { return "COldrichtWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    BOOL OnStartEditing(ROWCOL, ROWCOL) override { return FALSE; }
    // Toggles a mark (columns 4 to 6) of a data row.
    void Toggle(ROWCOL row, ROWCOL col);

private:
    AccessRows& m_rows;
};

class COldrichtDlg : public CDialog {
public:
    COldrichtDlg(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // 1 complete, -11 refused after its message; focus gets the control to focus or -1.
    static int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int& focus);

    AccessRows& Rows() { return m_rows; }
    COldrichtWnd& Grid() { return m_grid; }

private:
    void LoadParams();
    bool SaveParams();

    int m_mode;
    std::vector<CParam>* m_params;
    long m_id, m_status;
    Date m_date, m_contractDate{0L};
    CString m_client, m_unp, m_contract;
    AccessRows m_rows;
    COldrichtWnd m_grid{m_rows};
    DateEdit m_dateEdit, m_contractDateEdit;
    StrEdit m_contractEdit;
};

} // namespace oldricht
