// The small dialogs of the regular-clients list: the rouble and currency
// client editors, the list filter and the choice of the export kind.
#pragma once
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"

class MarvoSql;

class CClientBYRDlg : public CDialog {
public:
    CClientBYRDlg(sChoiceAnalytic* record, MarvoSql* connection, CWnd* parent);
    BOOL OnInitDialog() override;

    // The account field in use: the IBAN field, or a plain one for a stored free-form account.
    bool UsesIbanField() const { return m_ibanField; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnNameChange();
    afx_msg void OnPurposeChange();
    DECLARE_MESSAGE_MAP()

private:
    void CleanField(CEdit& edit);

    sChoiceAnalytic* m_record;
    MarvoSql* m_connection;
    bool m_change;
    bool m_ibanField = true;
    StrEdit m_nameEdit, m_purposeEdit;
    BankComboBox m_bankCombo;
    IbanEdit m_ibanEdit;
    CEdit m_plainEdit;
    UNNEdit m_unpEdit;
    NumEdit m_cbuEdit;
    CString m_name, m_unp, m_cbu, m_purpose, m_accountText;
    long m_bank = 0;
    IBAN m_account;
};

class CClientFilterDlg : public CDialog {
public:
    CClientFilterDlg(sChoiceAnalytic* filter, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    sChoiceAnalytic* m_filter;
    StrEdit m_nameEdit;
    BankComboBox m_bankCombo;
    IbanEdit m_accountEdit;
    UNNEdit m_unpEdit;
    CString m_name, m_account, m_unp;
    long m_bank = 0;
};

class CClientValDlg : public CDialog {
public:
    CClientValDlg(sChoiceAnalytic* record, MarvoSql* connection, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    sChoiceAnalytic* m_record;
    MarvoSql* m_connection;
    bool m_edit;
    StrEdit m_edits[9];
    CEdit m_corrAccountEdit;
    CString m_texts[10];
};

class CExportKindDlg : public CDialog {
public:
    CExportKindDlg(long* kind, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnDblClk();
    DECLARE_MESSAGE_MAP()

private:
    long* m_kind;
};

// Enter moves on unless Ctrl or Alt is held or the OK button has the focus;
// true when the dialog should store.
bool OkMeansStore(CDialog& dialog);
