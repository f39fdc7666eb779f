/*
 * Fills the cash order's form, keeps it in step while the user works and writes it back to the
 * parameter list. CreateForm loads client, bank, desks and currencies, then by mode starts a fresh
 * order or reads a stored one; SaveForm writes the same parameters, and the check runs on the
 * query record. In between, OnCommand renews the amount in words and the desk list. Values pass
 * through the members bound in DoDataExchange, so UpdateData(TRUE) comes before members are read
 * and UpdateData(FALSE) after they are set.
 */
#include "orderdlg.h"

#include <cstdio>
#include <cstdlib>

#include "analyticchoice.h"
#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "textfuncs.h"

// The base is constructed before m_id and m_status get their values, so it may keep their
// addresses but must not read through them in its constructor.
CTaviscoDlg::CTaviscoDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                         CWnd* parent)
    : CStdFormDlg(IDD_TAVISCO_DIALOG, mode, params, account, &m_id, &m_status, parent), m_id(id),
      m_status(status) {}

void CTaviscoDlg::DoDataExchange(CDataExchange* pDX) {
    CStdFormDlg::DoDataExchange(pDX);
    DDX_Control(pDX, 1005, m_dateEdit);
    DDX_Control(pDX, 1006, m_amountEdit);
    DDX_Control(pDX, 1023, m_currencyCombo);
    DDX_Control(pDX, 1028, m_goalCombo);
    DDX_Control(pDX, 1027, m_deskCombo);
    DDX_Text(pDX, 1000, m_client);
    DDX_Text(pDX, 1001, m_account);
    DDX_Text(pDX, 1002, m_bankName);
    DDX_Text(pDX, 1003, m_bankCode);
    DDX_Text(pDX, 1009, m_centre);
    DDX_Text(pDX, 1004, m_number);
    DDX_Date(pDX, 1005, m_date);
    DDX_Money(pDX, 1006, m_amount);
    DDX_XCode(pDX, 1023, m_currency);
    DDX_Text(pDX, 1014, m_words);
    DDX_XCode(pDX, 1028, m_goal);
    DDX_Check(pDX, 1016, m_ownCentre);
    DDX_XCode(pDX, 1027, m_desk);
}

void CTaviscoDlg::CreateForm() {
    Passport passport;
    LoadPassport(passport, MainConnection);
    // The dictionary is static and loaded only while empty; GetISO needs it for the currency rows
    // below.
    if (CCurrencyDictionary::m_CurrencyDictionary.empty())
        CCurrencyDictionary::InitDictionary(MainConnection);
    const GlobalData* global = GetGlobalData();
    const long national = global && global->NatCurrency ? global->NatCurrency : tavisco::NationalCurrency();

    // The client of the account, or the organisation of the passport.
    if (m_pAccount) {
        sAccountClientInfo info;
        ReadAccountClientInfo(*m_pAccount, 1, MainConnection, info);
        m_client = info.Name;
        char text[64] = {};
        // Here the account is shown as its IBAN; when none is found, text stays empty and so does
        // the field.
        if (m_pAccount->GetBalance() == 0 && global && global->IbanMode == 1) {
            IBAN iban;
            long found = 0;
            IBAN::SelectIBAN(m_pAccount->GetClient(), iban, found, MainConnection, m_pAccount->GetKey());
            if (found) iban.Get(text, 1);
        } else {
            m_pAccount->ToStr(text, 0);
        }
        m_account = text;
    }
    if (m_client.IsEmpty()) m_client = passport.NameFirma;
    m_bankName = passport.BankName;
    m_bankCode = CBankDict::GetBICByDate(passport.MFO).c_str();
    char setting[256] = {};
    GetBankSetting(3, setting, MainConnection);
    // The setting goes through a number, so text that is no number gives "0"; FillCashDesks turns
    // it back to compare it with a desk's Centre.
    m_centre.Format("%ld", std::atol(setting));

    m_desks = tavisco::LoadCashDesks();
    // Each row carries its currency code as item data, so the ISO text is for display only. A code
    // without an ISO name still gets a row, with empty text.
    for (long code : {national, 840L, 978L, 643L}) {
        const char* iso = CCurrencyDictionary::GetISO(code);
        m_currencyCombo.SetItemData(m_currencyCombo.AddString(iso ? iso : ""), static_cast<DWORD_PTR>(code));
    }
    std::vector<sChoiceAnalytic> goals;
    LoadChoiceAnalytics(goals, 479, MainConnection, 1);
    for (const sChoiceAnalytic& g : goals)
        m_goalCombo.SetItemData(m_goalCombo.AddString(g.AnalyticName),
                                static_cast<DWORD_PTR>(g.AnalyticCode));
    FillCashDesks();

    m_currency = national;
    m_words = "Ноль";
    // In mode 2 this must run after the stored values are read, or the source order's number and
    // date would overwrite the new ones.
    const auto fresh = [&] {
        m_number = currency::GetNextNumber(tavisco::kQueryType);
        m_date = Date() + 1;
        m_date.ResetZeroTime();
    };
    if (m_nMode == 0) fresh();
    if (m_nMode == 1 || m_nMode == 2) {
        std::vector<CParam>& params = *m_pParams;
        CString errors, flag;
        GetParamValue(params, "012", m_bankCode, errors);
        GetParamValue(params, "002", m_number, errors);
        GetParamDate(params, "003", m_date, errors);
        // An amount that does not read becomes 0, so the form still opens and the user can type it
        // again.
        try {
            GetParamMoney(params, "004", m_amount, errors);
        } catch (const MoneyError&) {
            m_amount = Money(0.0);
        }
        GetParamLong(params, "Val", m_currency, errors);
        // An order stored under 974 is shown in the national currency: with national 933 the list
        // has no row for 974.
        if (m_currency == 974) m_currency = national;
        GetParamValue(params, "SymByWords", m_words, errors);
        GetParamLong(params, "ClientAimCode", m_goal, errors);
        GetParamValue(params, "MyClientCashCBU", flag, errors);
        m_ownCentre = std::atol(flag) == 1;
        GetParamLong(params, "CashID", m_desk, errors);
        m_client = passport.NameFirma;
        if (m_nMode == 2) fresh();
    }
    // The length limit of the number field comes from the format of parameter 002; a format with a
    // comma is passed over.
    for (const CParam& p : *m_pParams) {
        if (p.ShortName() != "002" || p.Format.Find(',') >= 0) continue;
        const int limit = GetParamFormatLimit(p.Format);
        if (limit > 0) static_cast<CEdit*>(GetDlgItem(1004))->SetLimitText(limit);
    }
    UpdateData(FALSE);
}

// Reads the box from the window, not from m_ownCentre. With centre "1" and the box ticked, a desk
// with Centre 2 is left out. Refilling drops the selection, so a caller must set m_desk again.
void CTaviscoDlg::FillCashDesks() {
    const bool own = IsDlgButtonChecked(1016) == BST_CHECKED;
    const long centre = std::atol(m_centre);
    m_deskCombo.ResetContent();
    for (const tavisco::sCashDesk& d : m_desks)
        if (!own || d.Centre == centre)
            m_deskCombo.SetItemData(m_deskCombo.AddString(d.Name), static_cast<DWORD_PTR>(d.Code));
}

void CTaviscoDlg::ShowWords() {
    // The amount and currency just entered must reach the members first; the closing
    // UpdateData(FALSE) then shows the new words.
    UpdateData(TRUE);
    const char* iso = CCurrencyDictionary::GetISO(m_currency);
    char words[kSumInWordsSize] = {};
    SumInWords(m_amount, words, m_currency, iso, 1, MainConnection, 1, 1, "");
    m_words = words;
    UpdateData(FALSE);
}

BOOL CTaviscoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == 1006 && code == EN_KILLFOCUS) || (id == 1023 && code == CBN_SELCHANGE)) {
        ShowWords();
    } else if (id == 1016 && code == BN_CLICKED) {
        UpdateData(TRUE);
        FillCashDesks();
        // The desk chosen before may be gone from the new list, so the choice is cleared; SaveForm
        // would write it as empty text.
        m_desk = -1;
        UpdateData(FALSE);
    }
    return CStdFormDlg::OnCommand(wParam, lParam);
}

// Returns 0 with no parameter touched when the fields do not transfer, else 1.
int CTaviscoDlg::SaveForm() {
    if (!UpdateData(TRUE)) return 0;
    std::vector<CParam>& params = *m_pParams;
    CString errors, amount, number;
    const auto text = [&](const char* name, const CString& value) {
        SetParamValue(params, name, value, errors);
    };
    // A negative code means nothing chosen and is written as empty text, which the check refuses
    // as not set.
    const auto code = [&](const char* name, long value) {
        SetParamString(params, name, value < 0 ? CString() : CString(std::to_string(value).c_str()), errors);
    };
    text("016", m_client);
    text("014", m_account);
    text("012", m_bankCode);
    text("002", m_number);
    SetParamDate(params, "003", m_date, errors);
    // Two decimals in every case: 300 is stored as "300.00".
    amount.Format("%.2lf", m_amount.ToDouble());
    text("004", amount);
    code("Val", m_currency);
    text("SymByWords", m_words);
    code("ClientAimCode", m_goal);
    text("MyClientCashCBU", m_ownCentre ? "1" : "0");
    code("CashID", m_desk);
    // These two belong to the source order and are not carried into a copy.
    if (m_nMode == 2) {
        text("Rem", "");
        text("PrivateSum", "");
    }
    return 1;
}

long CTaviscoDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    if (page) *page = -1;
    // Lives until the check returns, so it covers the refusal box too.
    CModuleResourceManage resources(tavisco::ResourceModule());
    return tavisco::CheckQueryInternal(query, parent, controlId);
}
