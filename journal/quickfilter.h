// "Фильтр по полю": one value of the current column filters the journal by
// that column alone. The input control is made for the column's format.
#pragma once
#include <memory>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"

class CQueryView;
class CQueryDocument;
struct sParamCond;
class XComboBox;

class CQuickFilterDlg : public CDialog {
public:
    CQuickFilterDlg(CQueryView* view, CQueryDocument* doc);
    ~CQuickFilterDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The ribbon journal checks a date as it is left.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    void SavePlacement();
    void MakeLabel(const CString& text, int top, int bottom);

    CQueryView* m_view;
    CQueryDocument* m_doc;
    std::vector<sParamCond>* m_conds;
    long m_column = -1; // the filter entry of the current column
    char m_kind = 0;
    int m_initialCx = 0, m_initialCy = 0;
    bool m_setUp = false;
    bool m_dateWarning = false; // the focus is being given back to the date
    std::unique_ptr<CEdit> m_edit;
    std::unique_ptr<XComboBox> m_combo;
    CStatic m_label;
    CButton m_search, m_cancel;
    std::vector<sAnalytic> m_codes;
    DECLARE_MESSAGE_MAP()
};
