// The dialog "Резервные сервера": five pairs of reserve servers in a grid,
// each with its priority level, checked and written on OK.
#pragma once
#include <vector>

#include "platform/quintarel/basegridwnd.h"
#include "reserveservers.h"
#include "platform/win/afx.h"

#define IDD_RESERVESERVERS 8465
#define IDC_RESERVE_GRID 1055
#define IDR_RESERVE_MENU 8466
#define ID_RESERVE_DELETEROW 32776

class CServersGrid : public CBaseGridWnd {
public:
    CString GetClassNameA() override { return "Brennox\\ServersGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override { return 5; }
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // Tab leaves the grid for the dialog's next control; the menu key opens the row's menu.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // "Удалить строку" at a screen point, for the pair of the row.
    void ShowRowMenu(ROWCOL row, CPoint screen);
    BOOL Create(UINT id, CDialog* dialog);
    sReserveServer* Pair(ROWCOL row);

    std::vector<sReserveServer>* m_pList = nullptr;

private:
    CGXControl* m_pActive = nullptr;
};

// Empties the pairs that name no server, then checks the rules; false with
// the message of the first pair that breaks one.
bool CheckReserveServers(std::vector<sReserveServer>& list, CString& error);
// Pairs with a level first, by level; the others after them.
void SortReserveServers(std::vector<sReserveServer>& list);

class CReserveServersDlg : public CDialog {
public:
    CReserveServersDlg(const CString& bankSuffix, long useRas, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

    CServersGrid m_Grid;
    CString m_sBankSuffix;
    long m_nUseRas;
    std::vector<sReserveServer> m_List;
};
