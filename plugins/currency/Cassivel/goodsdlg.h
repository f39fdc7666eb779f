// The goods dialogs: the list of goods codes (ТН ВЭД, analytic type 75) to
// choose one from, and the entry of the goods name for a chosen code.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"
#include "stdgridwnd_plugin.h"

class CTNVEDTableWnd : public orn::plug::CStdGridWnd {
public:
    explicit CTNVEDTableWnd(const std::vector<sAnalytic>& codes) : m_codes(codes) {}
    CString GetClassNameA() override { return "CTNVEDTableWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // The code of the current row, -1 when none is current.
    int CurrentIndex();

private:
    const std::vector<sAnalytic>& m_codes;
};

class CTNVEDDlg : public CDialog {
public:
    explicit CTNVEDDlg(CWnd* parent);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const sAnalytic& Chosen() const { return m_chosen; }

private:
    std::vector<sAnalytic> m_codes;
    CTNVEDTableWnd m_grid{m_codes};
    sAnalytic m_chosen;
};

class CGoodsNameDlg : public CDialog {
public:
    CGoodsNameDlg(const CString& code, CString* name, int maxLength, CWnd* parent);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_code;
    CString* m_name;
    int m_maxLength;
};
