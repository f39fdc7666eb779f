/*
 * Runs the form in which the application is entered, edited or copied. Opening it sizes the
 * fields, loads the members according to the mode and shows them; typing then recomputes the
 * rouble equivalent and the settlement date. One table, built by Fields, ties parameters to
 * controls and members for both reading and saving. The members are the working state: handlers
 * pull the controls into them with UpdateData, change them, and push them back with Show.
 */
#include "saleindlg.h"

#include <cstdlib>

#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "saleincheck.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

namespace {

// Choose and add buttons of the accounts: (choose, add, account edit).
const int kAccountButtons[][3] = {{1031, 1036, 1023}, {1035, 1037, 1033}, {1006, 1038, 1027}, {1007, 1041, 1032}};

} // namespace

// Static, so it needs no open form. CheckQueryInternal passes its query type as form, a non-zero
// value, which keeps CheckSaleIn from asking questions or computing the settlement date.
int CSaleInDialog::Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int form) {
    return RunCheck(query, control, page, [&](CLIENT_SQUERY::sQuery& q, int& focus) {
        return iscavorn::CheckSaleIn(q, parent, focus, form, currency::ChooseAnalyticCode);
    });
}

void CSaleInDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Controls are attached before values are exchanged, because the exchange below works through
    // them; a new field needs its line in both halves.
    DDX_Control(pDX, 1010, m_dateEdit);
    DDX_Control(pDX, 1079, m_calcDateEdit);
    DDX_Control(pDX, 1011, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1029, m_faceSellerEdit);
    DDX_Control(pDX, 1030, m_telEdit);
    DDX_Control(pDX, 1033, m_accSpecEdit);
    DDX_Control(pDX, 1027, m_accValEdit);
    DDX_Control(pDX, 1032, m_accCorrEdit);
    DDX_Control(pDX, 1023, m_accSellerEdit);
    DDX_Control(pDX, 1034, m_bankSpec);
    DDX_Control(pDX, 1028, m_bankVal);
    DDX_Control(pDX, 1040, m_bankCorr);
    DDX_Control(pDX, 1026, m_bankSeller);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1039, m_amount2Edit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1019, m_typeCombo);

    DDX_Date(pDX, 1010, m_date);
    DDX_Date(pDX, 1079, m_calcDate);
    DDX_Text(pDX, 1011, m_num);
    DDX_Text(pDX, 1029, m_faceSeller);
    DDX_Text(pDX, 1030, m_tel);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Money(pDX, 1039, m_amount2);
    DDX_AnalyticCode(pDX, 1019, m_type);
    DDX_Iban(pDX, 1033, m_accSpec);
    DDX_Iban(pDX, 1027, m_accVal);
    DDX_Iban(pDX, 1032, m_accCorr);
    DDX_Iban(pDX, 1023, m_accSeller);
    DDX_BankCode(pDX, 1034, m_mfosp);
    DDX_BankCode(pDX, 1028, m_mfov);
    DDX_BankCode(pDX, 1040, m_mfocorr);
    DDX_BankCode(pDX, 1026, m_mfos);
    // Takes the control object instead of an id, so m_rateEdit must already be attached.
    ExchangeNumber(pDX, m_rateEdit, m_rate);
}

BOOL CSaleInDialog::OnInitDialog() {
    // Has to come first: its UpdateData attaches the control members that the following calls use.
    CDialog::OnInitDialog();
    SetModeTitle(iscavorn::SaleInQueryType().Name);
    ApplyParamWidths();
    LoadFromParams();
    const bool firms = FirmFormsAvailable();
    // The first two ids of a row are the choose and add buttons; the third is the account field,
    // which stays usable by hand when firm forms are unavailable.
    for (const auto& b : kAccountButtons)
        for (int i : {0, 1})
            GetDlgItem(b[i])->EnableWindow(firms);
    for (int id : {1062, 1063})
        GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

// Sizes the free-text fields and the rate by the parameters they are stored in.
void CSaleInDialog::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceSeller", &m_faceSellerEdit}, {"Tel", &m_telEdit},
                  {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},           {"Face2", &m_face2Edit},
                  {"Rate", &m_rateEdit}},
                 false);
}

void CSaleInDialog::LoadFromParams() {
    // A copy is a new application, so it gets its own number and date. Both carry kEditOnly in
    // Fields, which leaves them out when a copy is read.
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) NumberAnew(m_num, m_date);
    if (m_mode == currency::kModeNew) {
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        CString type;
        currency::DealParamReader read = ReadFields(Fields(type));
        read.Text("NaZavtra", type);
        // Parsed exactly as in CheckSaleIn; the two must stay alike, or form and check would see
        // different types.
        m_type = std::atol(type.GetLength() > 2 ? type.GetString() + 3 : type.GetString());
        read.Report(this);
    }
    // Runs after the fields are read, as it needs the type. An edited application keeps its stored
    // settlement date.
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) CalcSettlementDate();
    Show();
}

// Puts the result into m_amount2 and its read-only field, using the currency now in m_val.
void CSaleInDialog::CalcEquivalent(double amount, double rate) {
    ShowEquivalent(m_val, amount, rate, m_amount2, m_amount2Edit);
}

void CSaleInDialog::CalcSettlementDate() {
    SettlementDate(m_date, m_type, m_calcDate);
}

// The controls are read first, so the date is computed from what is on screen and Show does not
// undo other typing.
void CSaleInDialog::UpdateCalcDate() {
    UpdateData(TRUE);
    CalcSettlementDate();
    Show();
}

int CSaleInDialog::SaveToParams() {
    CString type;
    // A negative type means nothing is selected and is saved as an empty text, which the check
    // treats as not chosen.
    if (m_type >= 0) type.Format("%d", static_cast<int>(m_type));
    return SaveFields(Fields(type));
}

// The returned table points at the members and at the caller's text, so it must not outlive either
// of them.
currency::DealFields CSaleInDialog::Fields(CString& type) {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kZeroBelow, currency::kWriteOnly;
    // NaZavtra is write-only because reading it takes the parsing done in LoadFromParams. The
    // final 4 on Rate is its number of decimals.
    return {{"003", 1010, DateOf, kEditOnly, &m_date}, {"Num", 1011, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2},       {"AccSpec", 1033, Iban, 0, &m_accSpec},
            {"MFOSP", 1034, Long, kZeroBelow, &m_mfosp}, {"AccVal", 1027, Iban, 0, &m_accVal},
            {"MFOV", 1028, Long, kZeroBelow, &m_mfov}, {"AccCorr", 1032, Iban, 0, &m_accCorr},
            {"MFOCORR", 1040, Long, kZeroBelow, &m_mfocorr}, {"AccSeller", 1023, Iban, 0, &m_accSeller},
            {"MFOS", 1026, Long, kZeroBelow, &m_mfos}, {"FaceSeller", 1029, Text, 0, &m_faceSeller},
            {"Tel", 1030, Text, 0, &m_tel},           {"NaZavtra", 1019, Text, kWriteOnly, &type},
            {"CalcDate", 1079, DateOf, 0, &m_calcDate}, {"Val", 1016, Long, kZeroBelow, &m_val},
            {"Amount", 1017, Amount, 0, &m_amount},   {"Amount2", 1039, Amount, 0, &m_amount2},
            {"Rate", 1018, Rate, 0, &m_rate, 4}};
}

// Finds the account member by the id of its field; any id other than the three named means the
// correspondent account.
IBAN& CSaleInDialog::AccountOf(int id) {
    return id == 1023 ? m_accSeller : id == 1033 ? m_accSpec : id == 1027 ? m_accVal : m_accCorr;
}

// Must follow the same ids as AccountOf, or a chosen account would land beside the wrong bank.
long& CSaleInDialog::BankOf(int id) {
    return id == 1023 ? m_mfos : id == 1033 ? m_mfosp : id == 1027 ? m_mfov : m_mfocorr;
}

BOOL CSaleInDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Show changes the fields too; m_showing keeps those changes from being taken for typing.
    if (code == EN_CHANGE && !m_showing) {
        if (id == 1017) {
            const Money v = m_amountEdit.GetValue();
            // Recomputes only when the amount itself has changed, not on every edit of its text.
            if (currency::AmountKey(v.ToDouble()) != currency::AmountKey(m_amount.ToDouble())) {
                m_amount = v;
                CalcEquivalent(m_amount.ToDouble(), m_rate);
            }
            return TRUE;
        }
        if (id == 1018) {
            const double v = m_rateEdit.GetValue();
            if (v != m_rate) {
                m_rate = v;
                CalcEquivalent(m_amount.ToDouble(), m_rate);
            }
            return TRUE;
        }
    }
    if (code == CBN_KILLFOCUS && id == 1016) {
        // Brings the newly chosen currency into m_val, which CalcEquivalent reads.
        UpdateData(TRUE);
        CalcEquivalent(m_amount.ToDouble(), m_rate);
        return TRUE;
    }
    // The settlement date depends on both the type and the application date. The date is taken on
    // leaving its field, not while it is half typed.
    if ((code == CBN_SELCHANGE && id == 1019) || (code == EN_KILLFOCUS && id == 1010)) {
        UpdateCalcDate();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        for (const auto& b : kAccountButtons) {
            if (id == b[0]) {
                // Reads the form first, so that the selection starts from the current account and
                // the later Show keeps unsaved typing.
                UpdateData(TRUE);
                // Redrawn only when a choice was made; otherwise the fields stay as they are.
                if (SelectFirmAccount(AccountOf(b[2]), BankOf(b[2]))) Show();
                return TRUE;
            }
            if (id == b[1]) {
                UpdateData(TRUE);
                // Hands over the account and bank as typed; nothing is shown anew afterwards.
                AddFirmAccount(AccountOf(b[2]), BankOf(b[2]));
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
    // Whatever is not handled above, OK and Cancel included, takes the usual dialog route.
    return CDialog::OnCommand(wParam, lParam);
}
