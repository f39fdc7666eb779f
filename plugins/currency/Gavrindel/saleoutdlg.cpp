/*
 * Runs the form of the sale application: it moves values between the query parameters, the members
 * and the controls. OnInitDialog fills the account combo, loads the parameters and then sets the
 * state of the rate field, in that order. Fields() is the one table that both loading and saving
 * go through, except that AccSpec is read by hand so that it can be matched against the client's
 * accounts. The combo items point into m_accounts, which the dialog owns. Handlers read the
 * controls into the members, change the members and show them all again.
 */
#include "saleoutdlg.h"

#include <cstdlib>

#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "plugins/currency/common/ftframe.h"
#include "resource.h"
#include "saleoutcheck.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

CSaleOutDialog::~CSaleOutDialog() {
    gavrindel::FreeClientAccounts(m_accounts);
}

void CSaleOutDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1010, m_dateEdit);
    DDX_Control(pDX, 1011, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1042, m_accountCombo);
    DDX_Control(pDX, 1034, m_bankSpec);
    DDX_Control(pDX, 1023, m_accSellerEdit);
    DDX_Control(pDX, 1026, m_bankSeller);
    DDX_Control(pDX, 1029, m_faceSellerEdit);
    DDX_Control(pDX, 1030, m_telEdit);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1032, m_dopInfoCombo);
    DDX_Control(pDX, 1041, m_ochPlatEdit);

    DDX_Date(pDX, 1010, m_date);
    DDX_Text(pDX, 1011, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_BankCode(pDX, 1034, m_mfosp);
    DDX_Iban(pDX, 1023, m_accSeller);
    DDX_BankCode(pDX, 1026, m_mfos);
    DDX_Text(pDX, 1029, m_faceSeller);
    DDX_Tel(pDX, 1030, m_tel);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Check(pDX, 1039, m_isStockRate);
    DDX_Text(pDX, 1032, m_dopInfo);
    DDX_Check(pDX, 1038, m_ochPlatOn);
    DDX_Text(pDX, 1041, m_ochPlat);
    if (pDX->m_bSaveAndValidate) {
        // The rate is shown, never read back: the check sets the exchange rate.
        const sAccountItem* chosen = ChosenAccount();
        // The flag tells a chosen account from a leftover one: with nothing chosen, m_accSpec
        // keeps its earlier value and must not be taken for the user's choice.
        m_accSpecChosen = chosen != nullptr;
        if (chosen) m_accSpec = chosen->Iban;
    } else {
        if (m_isStockRate)
            m_rateEdit.SetWindowText("Курс биржи");
        else
            m_rateEdit.SetValue(m_rate);
        // Selecting by IBAN needs the combo to be filled already; an account that is not in it
        // leaves the combo with no selection.
        if (m_accSpecChosen)
            ChooseAccount(m_accSpec);
        else
            m_accountCombo.SetCurSel(-1);
    }
}

BOOL CSaleOutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetModeTitle(gavrindel::SaleOutQueryType().Name);
    LoadDopInfoCache(1032);
    // Must run before LoadFromParams, which looks for the stored account in m_accounts and then
    // selects it in the combo.
    FillAccountCombo();
    ApplyParamWidths();
    LoadFromParams();
    // Must follow LoadFromParams: it reads the check box, which shows the loaded value only after
    // ShowValues.
    OnStockRate();
    const bool firms = FirmFormsAvailable();
    for (int id : {1031, 1063, 1036, 1062})
        GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

void CSaleOutDialog::FillAccountCombo() {
    gavrindel::FreeClientAccounts(m_accounts);
    // The old items point to accounts just freed, so they go before anything can read them. If the
    // load then fails, the combo stays empty.
    m_accountCombo.ResetContent();
    if (gavrindel::LoadClientAccounts(m_accounts, 0) != 1) return;
    // The pointer is attached at the index AddString returns, so text and account stay paired even
    // if the combo sorts its entries.
    for (sAccountItem* item : m_accounts)
        m_accountCombo.SetItemData(m_accountCombo.AddString(ftrade::AccountComboText(*item)),
                                   reinterpret_cast<DWORD_PTR>(item));
}

const sAccountItem* CSaleOutDialog::ChosenAccount() {
    const int sel = m_accountCombo.GetCurSel();
    // GetCurSel gives CB_ERR (-1) when nothing is chosen; that must not reach GetItemData as an
    // index.
    if (sel < 0) return nullptr;
    return reinterpret_cast<const sAccountItem*>(m_accountCombo.GetItemData(sel));
}

void CSaleOutDialog::ChooseAccount(const IBAN& account) {
    for (int i = 0; i < m_accountCombo.GetCount(); ++i) {
        const auto* item = reinterpret_cast<const sAccountItem*>(m_accountCombo.GetItemData(i));
        if (item && item->Iban == account) {
            m_accountCombo.SetCurSel(i);
            return;
        }
    }
    m_accountCombo.SetCurSel(-1);
}

void CSaleOutDialog::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceSeller", &m_faceSellerEdit}, {"Tel", &m_telEdit},
                  {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},           {"Face2", &m_face2Edit},
                  {"OchPlat", &m_ochPlatEdit},   {"DopInfo", &m_dopInfoCombo},      {"Rate", &m_rateEdit}},
                 true);
}

void CSaleOutDialog::LoadFromParams() {
    // The credit variant sells at the exchange rate; the box cannot change it.
    m_isStockRate = 1;
    GetDlgItem(1039)->EnableWindow(FALSE);
    if (m_mode == currency::kModeNew) {
        m_num = GetNextNumber();
        m_mfosp = GetPassport()->MFO;
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
        m_accSpecChosen = false;
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        // Reading comes after the defaults above, so a stored IsStockRate of 0 replaces the 1 and
        // the box opens cleared, though still disabled.
        currency::DealParamReader read = ReadFields(Fields());
        if (m_mode == currency::kModeCopy) m_num = GetNextNumber();
        IBAN stored;
        read.Iban("AccSpec", stored);
        // DDX_Check expects a check state, so any other stored non-zero number is brought down to
        // 1.
        m_isStockRate = m_isStockRate ? 1 : 0;
        // The text itself is kept as loaded; the number only decides the box. "05" gives 5 and
        // ticks it, while "0" or text without leading digits gives 0 and leaves it clear.
        m_ochPlatOn = !m_ochPlat.IsEmpty() && std::atoi(m_ochPlat) >= 1;
        // Only one of the client's currency accounts can be chosen; another
        // stored account is reported and the form opens with none.
        m_accSpecChosen = false;
        char text[64] = {};
        stored.Get(text, sizeof text, 0);
        // An empty printed form means no account was stored, which is not reported as a failure.
        if (text[0]) {
            for (const sAccountItem* item : m_accounts)
                if (item->Iban == stored) m_accSpecChosen = true;
            if (m_accSpecChosen)
                m_accSpec = stored;
            else
                read.Failed("AccSpec");
        }
        // Reports after the AccSpec match, so that failure is shown together with those met while
        // reading the other fields.
        read.Report(this);
    }
    ShowValues();
}

void CSaleOutDialog::ShowValues() {
    UpdateData(FALSE);
}

int CSaleOutDialog::SaveToParams() {
    return SaveFields(Fields());
}

currency::DealFields CSaleOutDialog::Fields() {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kWriteOnly, currency::kZeroBelow;
    // Each entry ties a parameter name to its control, its format and its member. AccSpec has
    // control 0 and is write-only because LoadFromParams reads it separately; its last element
    // hands over the flag that says whether an account is chosen. A new field needs its entry here
    // to be both loaded and saved.
    return {{"003", 1010, DateOf, kEditOnly, &m_date}, {"Num", 1011, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2}, {"AccSpec", 0, Iban, kWriteOnly, &m_accSpec, 0, nullptr, &m_accSpecChosen},
            {"MFOSP", 1034, Long, kZeroBelow, &m_mfosp}, {"AccSeller", 1023, Iban, 0, &m_accSeller},
            {"MFOS", 1026, Long, kZeroBelow, &m_mfos}, {"FaceSeller", 1029, Text, 0, &m_faceSeller},
            {"Tel", 1030, Text, 0, &m_tel}, {"Val", 1016, Long, kZeroBelow, &m_val},
            {"Amount", 1017, Amount, 0, &m_amount}, {"Rate", 1018, Rate, 0, &m_rate, 2},
            {"IsStockRate", 1039, Long, 0, &m_isStockRate}, {"DopInfo", 1032, Text, 0, &m_dopInfo},
            {"OchPlat", 1041, Text, 0, &m_ochPlat}};
}

void CSaleOutDialog::OnStockRate() {
    // The box is read directly, not through UpdateData, so the other members stay untouched.
    m_isStockRate = IsDlgButtonChecked(1039) ? 1 : 0;
    if (m_isStockRate) {
        m_rateEdit.EnableWindow(FALSE);
        m_rateEdit.SetWindowText("Курс биржи");
    } else {
        m_rateEdit.EnableWindow(TRUE);
        m_rateEdit.SetValue(m_rate);
    }
}

void CSaleOutDialog::OnAccountChanged() {
    if (GetGlobalData()->IbanMode != 1) return;
    // ShowValues rewrites the controls from the members, so what the user has typed must be read
    // first or it would be lost. The handlers below do the same.
    UpdateData(TRUE);
    if (const sAccountItem* chosen = ChosenAccount()) {
        // An account fixes the currency of the sale: choosing one whose Curr is 840 selects
        // currency 840.
        m_val = chosen->Curr;
        ShowValues();
    }
}

void CSaleOutDialog::ChooseFirmAccount() {
    UpdateData(TRUE);
    if (SelectFirmAccount(m_accSeller, m_mfos)) ShowValues();
}

void CSaleOutDialog::OfferFirmAccount() {
    UpdateData(TRUE);
    AddFirmAccount(m_accSeller, m_mfos);
}

void CSaleOutDialog::ChooseStaff() {
    UpdateData(TRUE);
    if (SelectEmployee(m_faceSeller, m_tel)) ShowValues();
}

void CSaleOutDialog::AddStaff() {
    UpdateData(TRUE);
    AddEmployee(m_faceSeller, m_tel);
}

BOOL CSaleOutDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The notification code matters here: the combo sends other codes under the same id, and those
    // go on to CDialog.
    if (id == 1042 && HIWORD(wParam) == CBN_SELCHANGE) {
        OnAccountChanged();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case 1039:
            OnStockRate();
            return TRUE;
        case 1031:
            ChooseFirmAccount();
            return TRUE;
        case 1036:
            OfferFirmAccount();
            return TRUE;
        case 1063:
            ChooseStaff();
            return TRUE;
        case 1062:
            AddStaff();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
