// The picker of a stored payment demand (type 29) for a recall of payment
// demands: the demands of the application's account created in a period, in
// the states the bank answered, listed in a read-only grid; the row of the
// current cell is handed back.
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "platform/quintarel/basegridwnd.h"
#include "pluginlib/demandselect.h"

class MarvoSql;

namespace cardindex {

struct sDemandRow {
    Date Created{0L};
    char PayerBank[11] = {};
    IBAN PayerAccount;
    char PayerName[105] = {};
    char Number[16] = {};
    Date DemandDate{0L};
    Money Amount;
    CString Spare;
    char StateName[256] = {};
    long State = 0;
};

// The one SELECT of the list: standard SQL over the embedded schema, every
// value bound (the period's bounds as the stored creation times read, the
// account's three parts).
const char* DemandListStatement();
// Appends the demands of the period and account to rows; false when the
// statement could not be sent.
bool LoadDemands(MarvoSql& sql, const Date& from, const Date& to, const Account& account,
                 std::vector<sDemandRow>& rows);

class CSelectEstravonTabWnd : public CBaseGridWnd {
public:
    CString GetClassNameA() override { return "CSelectEstravonTabWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(m_rows.size()); }
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) override { return TRUE; }

    std::vector<sDemandRow> m_rows;
};

class CDemandPickerDlg : public CSelectEstravonDlg {
public:
    CDemandPickerDlg(const Account* account, CWnd* parent);

    int LoadDocList(Date* start, Date* end, const Account* account) override;
    // The row of the grid's current cell; false when there is none.
    bool GetPickedRow(sDemandRow* out);

    CSelectEstravonTabWnd& Grid() { return *m_grid; }

protected:
    void CreateGrid() override;
    void RedrawGrid(UINT flags, BOOL createHint) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void Reload();
    CSelectEstravonTabWnd* m_grid = nullptr;
    bool m_filling = false;
    int m_pickedRow = -1;
};

} // namespace cardindex
