/*
 * Runs the conversion form between the stored parameters and the controls. LoadFromParams fills
 * the members, Show puts them into the controls, and SaveToParams writes them back through the
 * same Fields table. In between, OnCommand reacts to a field being left, a choice or a button. Its
 * handlers follow one pattern: UpdateData(TRUE) takes over what was typed, the members change, and
 * Show displays the result. A handler that skipped the first step would overwrite typed text with
 * old member values.
 */
#include "conversiondlg.h"

#include <cstdlib>

#include "checkmsg.h"
#include "conversion.h"
#include "core/tevrand/moduleresource.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

namespace {

// Choose and add buttons of the accounts: (choose, add, account edit).
const int kAccountButtons[][3] = {{1022, 1026, 1021}, {1025, 1028, 1014}, {1023, 1027, 1011}};

} // namespace

// The controls are attached before the values are exchanged, because ExchangeNumber works through
// m_rateEdit itself and not through a control id. The ids are those of ConversionTemplate and must
// be changed in both places together.
void CSaleInDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1009, m_dateEdit);
    DDX_Control(pDX, 1034, m_calcDateEdit);
    DDX_Control(pDX, 1010, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1007, m_faceSellerEdit);
    DDX_Control(pDX, 1008, m_telEdit);
    DDX_Control(pDX, 1029, m_korrAccEdit);
    DDX_Control(pDX, 1030, m_korrBankEdit);
    DDX_Control(pDX, 1021, m_accSellerEdit);
    DDX_Control(pDX, 1014, m_acc2Edit);
    DDX_Control(pDX, 1011, m_acc1Edit);
    DDX_Control(pDX, 1020, m_bankSeller);
    DDX_Control(pDX, 1024, m_bank2);
    DDX_Control(pDX, 1031, m_bank1);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1001, m_currency2);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1002, m_receivedEdit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1019, m_typeCombo);

    DDX_Date(pDX, 1009, m_date);
    DDX_Date(pDX, 1034, m_calcDate);
    DDX_Text(pDX, 1010, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Text(pDX, 1007, m_faceSeller);
    DDX_Text(pDX, 1008, m_tel);
    DDX_Text(pDX, 1029, m_korrAcc);
    DDX_Text(pDX, 1030, m_korrBank);
    DDX_Iban(pDX, 1021, m_accSeller);
    DDX_Iban(pDX, 1014, m_acc2);
    DDX_Iban(pDX, 1011, m_acc1);
    DDX_BankCode(pDX, 1020, m_mfos);
    DDX_BankCode(pDX, 1024, m_mfo2);
    DDX_BankCode(pDX, 1031, m_mfo1);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_CurrCode(pDX, 1001, m_val2);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Money(pDX, 1002, m_received);
    DDX_AnalyticCode(pDX, 1019, m_type);
    ExchangeNumber(pDX, m_rateEdit, m_rate);
}

// The amounts are enabled anew after each showing: a selection that code sets in a combo box sends
// no CBN_SELCHANGE, so OnCommand would not notice a currency that came from the members.
void CSaleInDialog::Show() {
    CDealDialog::Show();
    UpdateAmountsEnabled();
}

void CSaleInDialog::UpdateAmountsEnabled() {
    // GetCurSel gives -1 with nothing chosen, so 0, the first entry, counts as a choice.
    const bool both = m_currency.GetCurSel() >= 0 && m_currency2.GetCurSel() >= 0;
    for (int id : {1017, 1018, 1002})
        GetDlgItem(id)->EnableWindow(both);
}

// The base call comes first because it runs DoDataExchange, which attaches the controls that
// ApplyParamWidths then sizes. LoadFromParams ends with Show, so the form is filled before the
// buttons are set.
BOOL CSaleInDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetModeTitle(fallowin::ConversionQueryType().Name);
    ApplyParamWidths();
    LoadFromParams();
    const bool firms = FirmFormsAvailable();
    // The first two ids of a row are its buttons. The account edit, the third, stays enabled, so
    // an account can still be typed when the firm forms are not available.
    for (const auto& b : kAccountButtons)
        for (int i : {0, 1})
            GetDlgItem(b[i])->EnableWindow(firms);
    for (int id : {1062, 1063})
        GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

void CSaleInDialog::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceSeller", &m_faceSellerEdit}, {"Tel", &m_telEdit},
                  {"KorrBank", &m_korrBankEdit}, {"KorrAcc", &m_korrAccEdit},       {"AppFace1", &m_appFace1Edit},
                  {"Face1", &m_face1Edit},       {"Face2", &m_face2Edit},           {"Rate", &m_rateEdit}},
                 false);
}

void CSaleInDialog::LoadFromParams() {
    // A copy gets a number of its own here although its other fields come from the application
    // copied. An edited application is not given a new number.
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) m_num = GetNextNumber();
    if (m_mode == currency::kModeNew) {
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        CString type;
        currency::DealParamReader read = ReadFields(Fields(type));
        read.Text("NaZavtra", type);
        // A text of one or two characters is the number itself: "2" gives 2. From a longer one the
        // first three characters are skipped, so "70012" gives 12. Without digits at the start of
        // the rest atol returns 0.
        m_type = std::atol(type.GetLength() > 2 ? type.GetString() + 3 : type.GetString());
        read.Report(this);
    }
    Show();
}

// Replaces m_calcDate, also one entered by hand. For 07.03.2024 and type 2 it becomes 08.03.2024.
void CSaleInDialog::CalcSettlementDate() {
    SettlementDate(m_date, m_type, m_calcDate);
}

// The automatic recalculation when a field is left (1017 amount, 1002 amount
// received, 1018 rate, 1016 and 1001 the currencies).
void CSaleInDialog::Recalculate(int field) {
    using currency::IsZeroAmount;
    using currency::SameAmount;
    // Until UpdateData runs, the member holds the value from the last exchange and the control
    // what was typed since. An amount left unchanged needs no work once an amount received is
    // there.
    if (field == 1017 && SameAmount(m_amountEdit.GetValue().ToDouble(), m_amount.ToDouble()) &&
        !IsZeroAmount(m_receivedEdit.GetValue().ToDouble()))
        return;
    if (field == 1002) {
        const double shown = m_receivedEdit.GetValue().ToDouble();
        const bool changed = !SameAmount(shown, m_received.ToDouble()) && !IsZeroAmount(shown);
        // Passing through this field unchanged must not alter the amount. With no rate yet the
        // method goes on, so that the rate can be derived from both amounts.
        if (!changed && !IsZeroAmount(m_rateEdit.GetValue())) return;
    }
    if (field == 1018) {
        const double shown = m_rateEdit.GetValue();
        if (shown == m_rate || shown == 0) return;
    }
    UpdateData(TRUE);
    const bool rate = !IsZeroAmount(m_rate), amount = !IsZeroAmount(m_amount.ToDouble()),
               received = !IsZeroAmount(m_received.ToDouble());
    int direction = -1;
    // Picks which value to derive, keeping the one just left. With 1000 USD typed for EUR and rate
    // 1.1, direction 0 gives 909.09 received. With no rate but 909.09 received, direction 2 gives
    // the rate 1.1. At -1 too little is known and nothing is computed.
    switch (field) {
    case 1017:
        direction = rate ? 0 : received ? 2 : -1;
        break;
    case 1002:
        direction = rate ? 1 : amount ? 2 : -1;
        break;
    case 1018:
        direction = amount ? 0 : received ? 1 : -1;
        break;
    case 1016:
        direction = rate ? 0 : received ? 2 : -1;
        break;
    case 1001:
        direction = rate ? 1 : received ? 2 : -1;
        break;
    }
    if (direction >= 0) fallowin::CalcConversion(m_val, m_val2, m_amount, m_rate, m_received, direction);
    Show();
}

int CSaleInDialog::SaveToParams() {
    CString type;
    // m_type starts at 1, so the member cannot tell that nothing was chosen. The combo is asked
    // instead, and without a choice the text stays empty.
    if (m_typeCombo.GetCurSel() >= 0) type.Format("%d", static_cast<int>(m_type));
    return SaveFields(Fields(type));
}

// The entries point to the members and to the caller's type, so type must outlive the returned
// table.
currency::DealFields CSaleInDialog::Fields(CString& type) {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kWriteOnly;
    return {{"003", 1009, DateOf, kEditOnly, &m_date}, {"Num", 1010, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2}, {"AccSeller", 1021, Iban, 0, &m_accSeller},
            {"MFOS", 1020, Long, 0, &m_mfos, 0, &m_bankSeller}, {"Acc1", 1011, Iban, 0, &m_acc1},
            {"MFO1", 1031, Long, 0, &m_mfo1, 0, &m_bank1}, {"Acc2", 1014, Iban, 0, &m_acc2},
            {"MFO2", 1024, Long, 0, &m_mfo2, 0, &m_bank2}, {"FaceSeller", 1007, Text, 0, &m_faceSeller},
            {"Tel", 1008, Text, 0, &m_tel}, {"Val", 1016, Long, 0, &m_val, 0, &m_currency},
            {"Amount", 1017, Amount, 0, &m_amount}, {"Amount2", 1002, Amount, 0, &m_received},
            {"Val2", 1001, Long, 0, &m_val2, 0, &m_currency2}, {"NaZavtra", 1019, Text, kWriteOnly, &type},
            {"CalcDate", 1034, DateOf, 0, &m_calcDate}, {"Rate", 1018, Rate, 0, &m_rate, 2},
            {"KorrAcc", 1029, Text, 0, &m_korrAcc}, {"KorrBank", 1030, Text, 0, &m_korrBank}};
}

BOOL CSaleInDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // While m_showing is set, messages from the controls pass straight to the base, so filling the
    // form does not start another recalculation.
    if (m_showing) return CDialog::OnCommand(wParam, lParam);
    if (code == EN_KILLFOCUS && (id == 1017 || id == 1002 || id == 1018)) {
        Recalculate(id);
        return TRUE;
    }
    if (code == CBN_KILLFOCUS && (id == 1016 || id == 1001)) {
        Recalculate(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == 1016 || id == 1001)) {
        UpdateAmountsEnabled();
        return TRUE;
    }
    if ((code == CBN_SELCHANGE && id == 1019) || (code == EN_KILLFOCUS && id == 1009)) {
        UpdateData(TRUE);
        CalcSettlementDate();
        Show();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        for (const auto& b : kAccountButtons) {
            // The row's account edit decides which account and bank the references stand for. The
            // last branch takes whatever is neither 1021 nor 1014, so a new row in kAccountButtons
            // needs its own branch here.
            IBAN& acc = b[2] == 1021 ? m_accSeller : b[2] == 1014 ? m_acc2 : m_acc1;
            long& bank = b[2] == 1021 ? m_mfos : b[2] == 1014 ? m_mfo2 : m_mfo1;
            if (id == b[0]) {
                UpdateData(TRUE);
                // The form is shown again only after a successful choice. Otherwise the controls
                // keep what the user typed.
                if (SelectFirmAccount(acc, bank)) Show();
                return TRUE;
            }
            if (id == b[1]) {
                UpdateData(TRUE);
                AddFirmAccount(acc, bank);
                return TRUE;
            }
        }
        if (id == 1063) {
            UpdateData(TRUE);
            if (SelectEmployee(m_faceSeller, m_tel)) Show();
            return TRUE;
        }
        if (id == 1062) {
            UpdateData(TRUE);
            AddEmployee(m_faceSeller, m_tel);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
