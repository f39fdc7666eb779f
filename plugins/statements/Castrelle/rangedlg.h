// "Печать приложений": which rows the F6 command prints.
#pragma once
#include "platform/win/afx.h"

class CAttachPrintRangeDlg : public CDialog {
public:
    CAttachPrintRangeDlg(int rows, int selected, CWnd* parent);
    int m_nMode = 0; // 0 all, 1 the selected rows, 2 rows m_nFrom..m_nTo (from 1)
    int m_nFrom = 1;
    int m_nTo = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnModeClicked();
    void EnableRange();
    int m_nRows;
    int m_nSelected;
    DECLARE_MESSAGE_MAP()
};

// "Выбор формы документа": 1 graphic (RTF), 0 text; -1 when cancelled.
int ChooseDocumentForm(CWnd* parent, int initialGraphic);
