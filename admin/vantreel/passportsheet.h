// The organisation passport: the sheet with its four pages, the store of the
// bank-wide settings (analytic type 810) and the dialog that moves the query
// ID counter.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/ostrevan/globaldata.h"
#include "platform/win/afx.h"

class CPassportSheet;

// Stores one bank-wide setting: changes the code when it exists (reopening it),
// else adds it; answers the procedure's result.
long SaveBankSetting(long code, const char* value);
// Reads a setting; true when it exists and is open.
bool ReadBankSetting(long code, CString& value);

// What every page does first on OK: Enter in a field moves the focus on and
// saves nothing; only OK itself, or Ctrl or Alt with Enter, goes on. False
// when the page must not save; answer is then what it answers: 0 on the page
// the user is on (its focus moves on), 1 on the others, so that the sheet
// stays on the page where Enter was pressed.
bool PassportPageMayApply(CPropertyPage& page, BOOL& answer);
// A failed check: the message (warning icon), the focus to the field; false.
bool RefusePassportField(CWnd& page, const char* text, UINT field, const char* caption = "Проверка");
// The switches of "OrnClient.ini" that lock page fields (bank number 17 only).
struct FieldLock {
    const char* key;
    const char* written;
    const char* read;
    UINT controls[2];
};
// Every key's default is written; the first `applied` keys are applied.
void ApplyFieldLocks(CWnd& page, const char* section, const FieldLock* locks, size_t count, size_t applied);
// Removes a phrase, in any letter case, joining the text before and after it
// with the spaces the main page's check keeps.
CString RemovePhrase(const CString& text, const char* phrase);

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

    CPassportSheet* m_sheet = nullptr;
    Passport* m_passport = nullptr;
    int m_saved = 0;
    CString m_name;

protected:
    afx_msg void OnChangeQueryId();
    afx_msg void OnNameFocus();
    afx_msg void OnAddressChange();
    afx_msg void OnCryptoLeave();
    DECLARE_MESSAGE_MAP()

private:
    // The first failing check: its message, its field; false when one failed.
    bool Check();
    bool Refuse(const char* text, UINT field) { return RefusePassportField(*this, text, field); }
    void ShowAddressLength();
    UINT CryptoControl() const;

    int m_bankNo = 0;
    CString m_address, m_unn, m_trustUnn, m_latin, m_locality, m_committee;
    CString m_face1, m_position1, m_face2, m_position2, m_date, m_systemName, m_crypto, m_version;
    CString m_limit;
    int m_residency = -1;
    int m_rights = 0;
    long m_signMode = 1;
    long m_newQueryId = 0;
    int m_queryIdChanged = 0;
    CRestrStrEdit m_latinEdit;
};

class CPassportSheetBankPage : public CPropertyPage {
public:
    CPassportSheetBankPage();
    // Takes the record's bank as the page shows it before it is opened.
    void TakePassport(const Passport& p);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    // The bank number of the bank the page shows.
    int ShownBankNo() const;

    CPassportSheet* m_sheet = nullptr;
    CString m_bankName;

protected:
    afx_msg void OnCodeLeave();
    afx_msg void OnCodeFocus();
    DECLARE_MESSAGE_MAP()

private:
    struct BankEntry {
        long code;
        CString text;
    };
    void LoadBanks();
    const BankEntry* FindBank(long code) const;
    void LookUpCode();

    std::vector<BankEntry> m_banks;
    long m_code = 0;
    IBAN m_account;
    CString m_bic, m_cbuCode, m_cbuPlace, m_cbuAddress;
    NumEdit m_codeEdit;
    IbanEdit m_accountEdit;
    NumEdit m_cbuCodeEdit;
};

class CPassportSheetIpPage : public CPropertyPage {
public:
    CPassportSheetIpPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    // The composite field follows the bank the bank page shows.
    void UpdateComposite();

    CPassportSheet* m_sheet = nullptr;
    int m_entrepreneur = 0;
    CString m_composite;

protected:
    afx_msg void OnEntrepreneur();
    afx_msg void OnTypeChange();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyCheckBox();
    void ApplyLocks();
    bool Check();
    bool CheckBank5();
    bool Refuse(const char* text, UINT field) { return RefusePassportField(*this, text, field); }

    long m_type = -1;
    CString m_number, m_issuer, m_personal;
    Date m_date{0L};
    XComboBox m_typeList;
    CRestrStrEdit m_numberEdit, m_personalEdit, m_issuerEdit, m_compositeEdit;
    DateEdit m_dateEdit;
};

class CPassportSheetPOrgPage : public CPropertyPage {
public:
    CPassportSheetPOrgPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;

    CPassportSheet* m_sheet = nullptr;

protected:
    afx_msg void OnNameFocus();
    DECLARE_MESSAGE_MAP()

private:
    CString m_headName, m_headUnn, m_subsidiaries;
    long m_legalForm = -1;
    AnalyticComboBox m_legalForms{487};
};

class CPassportSheet : public CPropertySheet {
public:
    CPassportSheet(const char* caption, CWnd* parent, UINT firstPage);
    ~CPassportSheet() override;
    BOOL OnInitDialog() override;

    CPassportSheetMainPage m_main;
    CPassportSheetBankPage m_bank;
    CPassportSheetIpPage m_ip;
    CPassportSheetPOrgPage m_porg;

private:
    HICON m_icon = nullptr;
};

// The tree's command: the sheet "Паспорт организации", modal.
void RunPassportSheet();
