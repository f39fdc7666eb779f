/*
 * Fills a combo box with the accounts that a stored procedure returns, makes its edit part an
 * account field, and carries an account between a dialog's variable and the control. The settings
 * of SetStyle take effect at the next Reload. DDX_ComboAcc starts the first Reload when a dialog
 * is being filled and marks the box as loaded, so later exchanges keep the list. The edit window
 * is attached when it first asks for its colours and released when the box is destroyed.
 */
#include "acccombo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "globaldata.h"
#include "platform/marvosql/marvosqlex.h"
#include "showerror.h"

#ifndef CTLCOLOR_EDIT
#define CTLCOLOR_EDIT 1
#endif

IMPLEMENT_DYNCREATE(CAccComboBox, XComboBox)
BEGIN_MESSAGE_MAP(CAccComboBox, XComboBox)
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAccComboBox::CAccComboBox() : m_pEdit(std::make_unique<AccEdit>()) {}
CAccComboBox::~CAccComboBox() = default;

void CAccComboBox::SetStyle(long isOpen, int unique) {
    m_lIsOpen = isOpen;
    m_bUnique = unique;
}

void CAccComboBox::Reload() {
    // A second load replaces the list: appending would list every account twice
    // with item data counted from 0 again.
    ResetContent();
    // A report mode other than 0 sends -1 in place of the current officer.
    const GlobalData* global = GetGlobalData();
    long officer = global->ModeReport != 0 ? -1 : global->CurrOfficer;
    long client = 0, isOpen = m_lIsOpen;
    std::vector<Account> accounts;
    MarvoSqlSwitch sql;
    // The list has been emptied by now, so a failed connection leaves it empty rather than showing
    // old accounts.
    if (!sql.ConnectForLookUp()) return;
    sql.SetProcCmd("OrnAccountsList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ClientCode", &client);
    sql.SetParam("@IsOpen", &isOpen);
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long values[7] = {};
            char text1[51] = {}, text2[51] = {};
            sql.Flush();
            // All nine columns are bound in their order, though only the first three make up the
            // account. The texts have one byte more than the length bound.
            for (long& v : values)
                sql.Bind(&v);
            sql.Bind(text1, 50);
            sql.Bind(text2, 50);
            while (sql.Fetch()) {
                const Account account(values[0], values[1], values[2]);
                if (account == 0L) continue;
                // With the accounts A, B, A the unique list holds A, B; otherwise it holds all
                // three, in the order read.
                if (m_bUnique && std::find(accounts.begin(), accounts.end(), account) != accounts.end())
                    continue;
                accounts.push_back(account);
            }
        }
    }
    const long rc = sql.GetReturnValue();
    // A failing return code is shown, but the accounts read until then are still listed.
    if (rc != 1) ShowError(sql, rc);
    for (size_t i = 0; i < accounts.size(); ++i) {
        char text[Account::StrSize + 1] = {};
        accounts[i].ToStr(text, 0);
        // The data goes to the index that AddString answers, because a sorted box may place the
        // text elsewhere than at the end. It is the account's position in the order read.
        const int index = AddString(text);
        SetItemData(index, i);
    }
}

HBRUSH CAccComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    // An edit control asks its parent for colours before it paints, which gives its handle here.
    // It is attached once, and the box's own handle is left out.
    if (ctlColor == CTLCOLOR_EDIT && wnd && !m_pEdit->GetSafeHwnd() && wnd->GetSafeHwnd() != GetSafeHwnd())
        m_pEdit->SubclassWindow(wnd->GetSafeHwnd());
    return XComboBox::OnCtlColor(dc, wnd, ctlColor);
}

void CAccComboBox::OnDestroy() {
    // WM_DESTROY reaches the parent before its children are destroyed, so the edit window still
    // exists and can be given back.
    if (m_pEdit->GetSafeHwnd()) m_pEdit->UnsubclassWindow();
    XComboBox::OnDestroy();
}

void DDX_ComboAcc(CDataExchange* pDX, int id, Account& value) {
    HWND hwnd = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        char text[19] = {};
        ::GetWindowText(hwnd, text, sizeof text);
        value = text;
        return;
    }
    // A control without a permanent C++ object gives null here and is not loaded, but the messages
    // below still work on its handle.
    auto* combo = dynamic_cast<XComboBox*>(CWnd::FromHandlePermanent(hwnd));
    if (combo && !combo->m_bLoaded) {
        combo->Reload();
        combo->m_bLoaded = 1;
    }
    char text[Account::StrSize + 1] = {};
    value.ToStr(text, 0);
    // The two low style bits hold the kind of box. A simple box matches neither branch and is left
    // as it is.
    const DWORD kind = GetWindowLong(hwnd, GWL_STYLE) & 3;
    if (kind == CBS_DROPDOWNLIST) {
        const int length = static_cast<int>(std::strlen(text));
        const int count = static_cast<int>(::SendMessage(hwnd, CB_GETCOUNT, 0, 0));
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            char item[300] = {};
            // CB_GETLBTEXT takes no buffer size, so texts that would not fit with their terminator
            // are skipped: 299 characters still fit, 300 do not.
            if (::SendMessage(hwnd, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof item)) continue;
            ::SendMessage(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            // Only the length of the account's text is compared, so an item may carry more after
            // it. If none matches, found stays -1, which clears the selection.
            if (std::strncmp(item, text, static_cast<size_t>(length)) == 0) found = i;
        }
        ::SendMessage(hwnd, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    } else if (kind == CBS_DROPDOWN) {
        ::SetWindowText(hwnd, value == 0L ? "" : text);
    }
}
