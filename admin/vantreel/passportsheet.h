// The organisation passport: the sheet, its main page, the store of the
// bank-wide settings (analytic type 810) and the dialog that moves the query
// ID counter.
#pragma once
#include "core/ostrevan/globaldata.h"
#include "platform/win/afx.h"

// Stores one bank-wide setting: changes the code when it exists (reopening it),
// else adds it; answers the procedure's result.
long SaveBankSetting(long code, const char* value);
// Reads a setting; true when it exists and is open.
bool ReadBankSetting(long code, CString& value);

class CChangeQueryIDDlg : public CDialog {
public:
    explicit CChangeQueryIDDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    long m_id = 0;
    int m_confirmed = 0;

protected:
    afx_msg void OnNewIdChange();
    afx_msg void OnConfirm();
    afx_msg void OnCancelButton() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

private:
    long m_previous = 0;
    CString m_newText;
};

class CPassportSheetMainPage : public CPropertyPage {
public:
    CPassportSheetMainPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;

    Passport* m_passport = nullptr;
    int m_saved = 0;
    CString m_name;

protected:
    afx_msg void OnChangeQueryId();
    DECLARE_MESSAGE_MAP()

private:
    // The first failing check: its message, its field; false when one failed.
    bool Check();
    bool Refuse(const char* text, UINT field);

    int m_bankNo = 0;
    CString m_address, m_unn, m_trustUnn, m_latin, m_locality, m_committee;
    CString m_face1, m_position1, m_face2, m_position2, m_date, m_systemName, m_crypto, m_version;
    CString m_limit;
    int m_residency = -1;
    int m_rights = 0;
    long m_signMode = 1;
    long m_newQueryId = 0;
    int m_queryIdChanged = 0;
};

class CPassportSheet : public CPropertySheet {
public:
    CPassportSheet(const char* caption, CWnd* parent, UINT firstPage);
    CPassportSheetMainPage m_main;
};

// The tree's command: the sheet "Паспорт организации", modal.
void RunPassportSheet();
