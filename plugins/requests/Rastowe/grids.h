// The claims grid of the consent form, and the register selection (dialog
// 130) with its grid of the registers waiting for an answer.
#pragma once
#include <vector>

#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "register.h"

namespace rastowe {

enum {
    IDD_REESTR_SELECT = 130,
    IDC_RS_GRID = 1011,
};

class CReestrGrid : public CBaseGridWnd {
public:
    CReestrGrid();
    CString GetClassNameA() override { return "Rastowe\\CReestrGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(m_claims.size()) + 1; }

    // Clears the claims and parses the table text; a format error keeps the
    // claims read so far and is not shown.
    void Fill(const CString& table);

    std::vector<sRegisterClaim> m_claims;
};

class CReestrSelectGrid : public CBaseGridWnd {
public:
    CReestrSelectGrid();
    CString GetClassNameA() override { return "Rastowe\\CReestrSelectGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(m_registers.size()); }
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    std::vector<sFactoringRegister> m_registers;
};

class CReestrSelDlg : public CDialog {
public:
    explicit CReestrSelDlg(CWnd* parent = nullptr);
    static long LoadReestrData(long queryId, sFactoringRegister& out) {
        return rastowe::LoadReestrData(queryId, out);
    }

    sFactoringRegister m_result;
    CReestrSelectGrid& Grid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CReestrSelectGrid m_grid;
};

} // namespace rastowe
