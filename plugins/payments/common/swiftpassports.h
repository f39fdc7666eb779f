// The further deal passports of a transfer: the list in the additional
// parameters dialog (a grid of date, number and sum) and the dialog that
// adds or changes one passport. The rows belong to the dialog that shows
// the grid; a deleted row stays in its store, marked.
#pragma once
#include <vector>

#include "dopparamrow.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "swiftcheck.h"

namespace swift {

enum : UINT {
    IDD_CIN_ADD_PASSPORT = 4023,
    IDD_DUN_ADD_PASSPORT = 4019,
    IDR_CIN_PASSPORTS_MENU = 4024,
    IDR_DUN_PASSPORTS_MENU = 4020,
};

orn::res::DialogTemplate AddPassportTemplate(Edition edition);
orn::res::MenuTemplate PassportsMenu(Edition edition);

// One further deal passport: its date and two-part number, or its number of
// the new format, and its sum. Parts shorter than their minimum are refused.
class CDopParamsAddDlg : public CDialog {
public:
    CDopParamsAddDlg(Edition edition, sDopParamRow& row, int minPN1, int minPN2, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool Refuse(const char* text, int focus);
    sDopParamRow& m_row;
    int m_minPN1, m_minPN2;
};

class CDopParamsGridWnd : public CBaseGridWnd {
public:
    CDopParamsGridWnd(Edition edition, std::vector<sDopParamRow>& rows);
    // Attached to the dialog's control 1015.
    void InitGrid(CWnd* dialog, int minPN1, int minPN2);
    void Refresh() override;
    const std::vector<size_t>& Shown() const { return m_shown; }

    CString GetClassNameA() override { return "CDopParamsGridWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The menu of the list: delete and change only on a passport's row.
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnAdd();
    void OnEdit();
    void OnDel();
    // False when a shown row equals the row.
    bool IsNotInList(const sDopParamRow& row) const;

private:
    int CurrentRow();
    Edition m_ed;
    std::vector<sDopParamRow>& m_rows;
    std::vector<size_t> m_shown;
    CWnd* m_dialog = nullptr;
    int m_minPN1 = 0, m_minPN2 = 0;
};

} // namespace swift
