/*
 * Runs the form of a sale application: it loads the parameters into members, shows them, reacts to
 * the buttons and writes the members back. Fields is the one list that ties parameters to members,
 * and both loading and saving go through it. DoDataExchange moves values between members and
 * controls, so handlers that change members first collect what was typed and then show everything
 * again. The rules for a valid application are in CheckSaleOut, not here.
 */
#include "saleoutdlg.h"

#include <cstdlib>
#include <cstring>

#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "saleoutcheck.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

void CSaleOutDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1010, m_dateEdit);
    DDX_Control(pDX, 1011, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1033, m_accSpecEdit);
    DDX_Control(pDX, 1034, m_bankSpec);
    DDX_Control(pDX, 1023, m_accSellerEdit);
    DDX_Control(pDX, 1026, m_bankSeller);
    DDX_Control(pDX, 1029, m_faceSellerEdit);
    DDX_Control(pDX, 1030, m_telEdit);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1020, m_percEdit);
    DDX_Control(pDX, 1032, m_dopInfoCombo);
    DDX_Control(pDX, 1041, m_ochPlatEdit);
    DDX_Control(pDX, 1042, m_sessionCombo);

    DDX_Date(pDX, 1010, m_date);
    DDX_Text(pDX, 1011, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Iban(pDX, 1033, m_accSpec);
    DDX_BankCode(pDX, 1034, m_mfosp);
    DDX_Iban(pDX, 1023, m_accSeller);
    DDX_BankCode(pDX, 1026, m_mfos);
    DDX_Text(pDX, 1029, m_faceSeller);
    DDX_Text(pDX, 1030, m_tel);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Check(pDX, 1039, m_isStockRate);
    DDX_Text(pDX, 1032, m_dopInfo);
    DDX_Check(pDX, 1038, m_ochPlatOn);
    DDX_Text(pDX, 1041, m_ochPlat);
    // Comes after the exchange of check box 1039, so the flag is current here. The rate field may
    // hold the words "Курс биржи" instead of a number, which is why the flag is passed along.
    ExchangeRate(pDX, m_rateEdit, m_rate, m_isStockRate);
    ExchangeNumber(pDX, m_percEdit, m_perc);
    // The session list has no member behind it: the first entry is shown and nothing is read back.
    if (!pDX->m_bSaveAndValidate) m_sessionCombo.SetCurSel(0);
}

BOOL CSaleOutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetModeTitle(hastelmir::SaleOutQueryType().Name);
    LoadDopInfoCache(1032);
    FillSessionCombo(m_sessionCombo);
    ApplyParamWidths();
    LoadFromParams();
    // Both calls have to follow LoadFromParams, since they set the state of the rate and payment
    // sequence fields from the values just shown.
    OnStockRate();
    OnPaymentSequence();
    // CheckSaleOut refuses an application with IsStockRate 1, so the box can be seen but not
    // ticked by the user.
    GetDlgItem(1039)->EnableWindow(FALSE);
    m_accSpecEdit.EnableWindow(FALSE);
    m_bankSpec.EnableWindow(FALSE);
    const bool firms = FirmFormsAvailable();
    for (int id : {1031, 1035, 1063, 1036, 1037, 1062})
        GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

void CSaleOutDialog::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceSeller", &m_faceSellerEdit}, {"Tel", &m_telEdit},
                  {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},           {"Face2", &m_face2Edit},
                  {"OchPlat", &m_ochPlatEdit},   {"DopInfo", &m_dopInfoCombo},      {"Rate", &m_rateEdit},
                  {"Perc", &m_percEdit}},
                 true);
}

void CSaleOutDialog::LoadFromParams() {
    if (m_mode == currency::kModeNew) {
        m_num = GetNextNumber();
        // The account and currency come from the query's account and the bank code from the
        // passport; the controls for this account and bank are disabled in OnInitDialog.
        TakeQueryAccount(m_accSpec, &m_val);
        m_mfosp = GetPassport()->MFO;
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        // Receives the stored session, which is then dropped: SaveToParams writes "0" each time.
        CString session;
        m_isStockRate = 0;
        currency::DealParamReader read = ReadFields(Fields(session));
        if (m_mode == currency::kModeCopy) m_num = GetNextNumber();
        // A copy takes the currency of the account, as a new application does; when editing, the
        // null pointer leaves the stored currency alone.
        TakeQueryAccount(m_accSpec, m_mode == currency::kModeCopy ? &m_val : nullptr);
        m_isStockRate = m_isStockRate ? 1 : 0;
        // Ticked when the stored text begins with a number of at least 1: "3" ticks the box, "0"
        // or an empty text does not.
        m_ochPlatOn = !m_ochPlat.IsEmpty() && std::atoi(m_ochPlat) >= 1;
        // Reports reading problems after the members have their final values but before they are
        // shown.
        read.Report(this);
    }
    ShowValues();
}

void CSaleOutDialog::ShowValues() {
    UpdateData(FALSE);
}

int CSaleOutDialog::SaveToParams() {
    // The field list keeps the address of this text, so it has to live until SaveFields returns.
    CString session = "0";
    return SaveFields(Fields(session));
}

// The entries hold addresses of members and of the caller's session, so a list must not outlive
// either. Session has control 0 because its value does not come from a control.
currency::DealFields CSaleOutDialog::Fields(CString& session) {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kZeroBelow;
    return {{"003", 1010, DateOf, kEditOnly, &m_date}, {"Num", 1011, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2}, {"AccSpec", 1033, Iban, 0, &m_accSpec},
            {"MFOSP", 1034, Long, kZeroBelow, &m_mfosp}, {"AccSeller", 1023, Iban, 0, &m_accSeller},
            {"MFOS", 1026, Long, kZeroBelow, &m_mfos}, {"FaceSeller", 1029, Text, 0, &m_faceSeller},
            {"Tel", 1030, Text, 0, &m_tel}, {"Val", 1016, Long, kZeroBelow, &m_val},
            {"Amount", 1017, Amount, 0, &m_amount}, {"Rate", 1018, Rate, 0, &m_rate, 4},
            {"IsStockRate", 1039, Long, 0, &m_isStockRate}, {"Perc", 1020, Rate, 0, &m_perc, 2},
            {"DopInfo", 1032, Text, 0, &m_dopInfo}, {"OchPlat", 1041, Text, 0, &m_ochPlat},
            {"Session", 0, Text, 0, &session}};
}

void CSaleOutDialog::OnStockRate() {
    // Reads the box directly, because a click does not update the member by itself.
    m_isStockRate = IsDlgButtonChecked(1039) ? 1 : 0;
    if (m_isStockRate) {
        m_rateEdit.EnableWindow(FALSE);
        // The number is given up together with the field: unticking the box later shows 0, not the
        // earlier rate.
        m_rate = 0;
        m_rateEdit.SetWindowText("Курс биржи");
    } else {
        m_rateEdit.EnableWindow(TRUE);
        m_rateEdit.SetValue(m_rate);
    }
}

void CSaleOutDialog::OnPaymentSequence() {
    SwitchPaymentSequence(1038, 1041, 1040, m_ochPlatOn, m_ochPlat);
}

void CSaleOutDialog::OnChooseSequence() {
    ChoosePaymentSequenceInto(1041, m_date, m_ochPlat);
}

void CSaleOutDialog::ChooseFirmAccount(int button) {
    // Collects the typed text first; ShowValues rewrites all bound controls from the members and
    // would otherwise undo it.
    UpdateData(TRUE);
    const bool seller = button == 1031;
    if (SelectFirmAccount(seller ? m_accSeller : m_accSpec, seller ? m_mfos : m_mfosp)) ShowValues();
}

void CSaleOutDialog::OfferFirmAccount(int button) {
    UpdateData(TRUE);
    // The buttons that add an account have other numbers than those that choose one: 1036 is the
    // seller's here, 1031 above.
    const bool seller = button == 1036;
    AddFirmAccount(seller ? m_accSeller : m_accSpec, seller ? m_mfos : m_mfosp);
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
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case 1039:
            OnStockRate();
            return TRUE;
        case 1038:
            OnPaymentSequence();
            return TRUE;
        case 1040:
            OnChooseSequence();
            return TRUE;
        case 1031:
        case 1035:
            ChooseFirmAccount(id);
            return TRUE;
        case 1036:
        case 1037:
            OfferFirmAccount(id);
            return TRUE;
        case 1063:
            ChooseStaff();
            return TRUE;
        case 1062:
            AddStaff();
            return TRUE;
        }
    }
    // Whatever is not handled above goes to the base class, including OK, Cancel and the
    // notifications of edits and lists.
    return CDialog::OnCommand(wParam, lParam);
}
