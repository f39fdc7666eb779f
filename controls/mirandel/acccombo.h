// A drop-down of the client's accounts whose edit part behaves as an account
// field, with its exchange function.
#pragma once
#include <memory>

#include "accedit.h"
#include "xcontrols.h"

class CAccComboBox : public XComboBox {
    DECLARE_DYNCREATE(CAccComboBox)
public:
    CAccComboBox();
    ~CAccComboBox() override;
    // isOpen goes to the procedure as @IsOpen; unique lists an account once.
    void SetStyle(long isOpen, int unique);
    // Fills the list anew with the accounts of the procedure.
    void Reload() override;
    AccEdit* GetAccEdit() const { return m_pEdit.get(); }

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnDestroy();

    long m_lIsOpen = 1;
    int m_bUnique = 1;
    Account m_Account;
    std::unique_ptr<AccEdit> m_pEdit;
    DECLARE_MESSAGE_MAP()
};

void DDX_ComboAcc(CDataExchange* pDX, int id, Account& value);
