// The extra fields of an analytic type: names and formats kept as two
// "/"-lists cut into three pieces of the type's record, the grid that shows
// them in the type dialog and the dialog of one field.
#pragma once
#include <string>
#include <vector>

#include "analyticwindows.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

class CApplicWnd : public CBaseGridWnd {
public:
    void Setup(CDialog* dialog, sAnalyticType* type);
    CString GetClassNameA() override { return "CApplicWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    void EditField();
    void AddField();
    void DeleteField();

private:
    // The position (from 0) of the current data row, or -1.
    int CurrentPosition();
    void Store(size_t position, const CString& name, const CString& format);
    CDialog* m_dialog = nullptr;
    sAnalyticType* m_type = nullptr;
};

class CApplicDlg : public CDialog {
public:
    CApplicDlg(CWnd* parent, CString& name, CString& format);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnOK() override;
    afx_msg void OnKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowNumbers();
    CString& m_nameOut;
    CString& m_formatOut;
    CString m_name;
    CString m_format;
    long m_length = 0;
    long m_precision = 0;
};
