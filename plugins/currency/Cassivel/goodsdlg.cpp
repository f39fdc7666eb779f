/*
 * Lets the user pick a goods code from a grid and type a name for a chosen code. The picker loads
 * its codes in the constructor, its grid reads them by reference, and OK copies the current row
 * into a member that the caller reads afterwards. The name dialog writes straight through the
 * caller's pointer instead. Both switch to the plugin's resource module while they run and end
 * with 1 on OK.
 */
#include "goodsdlg.h"

#include <cstdio>
#include <cstring>

#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "analyticchoice.h"
#include "waitcursor.h"

char* CTNVEDTableWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Справочник кодов ТНВЭД");
    return buffer;
}

char* CTNVEDTableWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0) {
        if (col == 0) std::strcpy(buffer, "№ п/п");
        if (col == 1) std::strcpy(buffer, "Код");
        if (col == 2) std::strcpy(buffer, "Наименование");
    }
    return buffer;
}

ROWCOL CTNVEDTableWnd::GetRowCount() {
    return CStdGridWnd::GetRowCount() + static_cast<ROWCOL>(m_codes.size());
}

char* CTNVEDTableWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    const int i = GetValidDataIndexForRow(row);
    if (i < 0 || i >= static_cast<int>(m_codes.size())) return buffer;
    // The size of the buffer is not passed in; 1024 is what this code counts on, and longer names
    // are cut there.
    if (col == 1) std::snprintf(buffer, 1024, "%ld", static_cast<long>(m_codes[i].AnalyticCode));
    if (col == 2) std::snprintf(buffer, 1024, "%s", m_codes[i].Name);
    return buffer;
}

int CTNVEDTableWnd::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row == 0) return -1;
    const int i = GetValidDataIndexForRow(row);
    return i >= 0 && i < static_cast<int>(m_codes.size()) ? i : -1;
}

void CTNVEDTableWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Tab is dropped before the base class sees it, so it does not move the current cell.
    if (key == VK_TAB) return;
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CTNVEDTableWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // Going through IDOK keeps the check in OnOK: with no current row a double click brings the
    // message and the dialog stays open.
    if (CWnd* dlg = GetParent()) dlg->SendMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

CTNVEDDlg::CTNVEDDlg(CWnd* parent) : CDialog(IDD_TNVED, parent) {
    orn::plug::WaitCursor wait;
    LoadAnalyticNames(m_codes, 75, MainConnection, 1);
}

INT_PTR CTNVEDDlg::DoModal() {
    // The dialog template lies in the plugin's module, so the switch has to come before CDialog
    // looks it up and last until the modal loop ends.
    CModuleResourceManage resources(cassivel::ResourceModule());
    return CDialog::DoModal();
}

BOOL CTNVEDDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Create(this, IDC_TNVED_GRID);
    m_grid.m_nColCount = 2;
    m_grid.OnInitialUpdate();
    m_grid.SetWidthColumn(1, 25);
    m_grid.SetWidthColumn(2, 18);
    // With the first code made current, OK works at once; an empty list leaves no current row.
    if (!m_codes.empty()) m_grid.SetCurrentCell(1, 1);
    return TRUE;
}

void CTNVEDDlg::OnOK() {
    const int i = m_grid.CurrentIndex();
    if (i < 0) {
        ::MessageBox(GetSafeHwnd(), "Не выбрана запись в справочнике", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // Set on OK alone, so after a cancel Chosen() still returns the default value and the result
    // of DoModal must be tested first.
    m_chosen = m_codes[i];
    EndDialog(1);
}

CGoodsNameDlg::CGoodsNameDlg(const CString& code, CString* name, int maxLength, CWnd* parent)
    : CDialog(IDD_GOODSNAME, parent), m_code(code), m_name(name), m_maxLength(maxLength) {}

INT_PTR CGoodsNameDlg::DoModal() {
    CModuleResourceManage resources(cassivel::ResourceModule());
    return CDialog::DoModal();
}

BOOL CGoodsNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_GOODS_CODE, m_code);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_GOODS_NAME))) {
        // A limit of zero or less leaves the edit control's own default in force.
        if (m_maxLength > 0) edit->LimitText(m_maxLength);
        edit->SetWindowText("");
    }
    return TRUE;
}

void CGoodsNameDlg::OnOK() {
    CString name;
    GetDlgItemText(IDC_GOODS_NAME, name);
    // An empty name is accepted here, and a null pointer just discards the text.
    if (m_name) *m_name = name;
    EndDialog(1);
}
