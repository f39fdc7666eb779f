/*
 * Moves an application between the query's parameters, the dialog's members and its controls, and
 * keeps the calculated fields in step while the user types. The members are the working copy:
 * UpdateData(TRUE) brings the controls into them, the calculations work on them, and Show puts
 * them back on the screen. One list, Fields, ties parameters to controls and members for both
 * loading and saving. The firm buttons fill accounts and the employee from a stored list or add to
 * it, and validation is left to the record check.
 */
#include "buyinnrdlg.h"

#include <cstdlib>

#include "buyinnrcheck.h"
#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

namespace {

// choose and store are button ids. account is the id of the account's edit and decides which pair
// of members a button works on.
struct FirmButton {
    int choose, store;
    int account; // 0: the employee
};
const FirmButton kFirmButtons[] = {{1005, 1020, 1011}, {1006, 1022, 1000}, {1013, 1021, 1008}, {1024, 1023, 0}};

} // namespace

// Static, so a record can be checked with no form open. RunCheck supplies the query and the focus
// variable, and the lambda adds the parent and fill.
int CBuyInNRDlg::Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int fill) {
    return RunCheck(query, control, page, [&](CLIENT_SQUERY::sQuery& q, int& focus) {
        return jestravel::CheckBuyInNR(q, parent, focus, fill);
    });
}

// Runs in both directions. The DDX_Control lines come first, so that the control objects are
// attached to their windows before the values below pass through them; m_rateEdit is even used
// directly in the last line.
void CBuyInNRDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1007, m_dateEdit);
    DDX_Control(pDX, 1028, m_calcDateEdit);
    DDX_Control(pDX, 1010, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1014, m_faceBuyerEdit);
    DDX_Control(pDX, 1056, m_telEdit);
    DDX_Control(pDX, 1011, m_accBuyerEdit);
    DDX_Control(pDX, 1000, m_accSellerEdit);
    DDX_Control(pDX, 1008, m_accSpecEdit);
    DDX_Control(pDX, 1004, m_bankBuyer);
    DDX_Control(pDX, 1025, m_bankSeller);
    DDX_Control(pDX, 1012, m_bankSpec);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1019, m_amount2Edit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1026, m_typeCombo);

    DDX_Date(pDX, 1007, m_date);
    DDX_Date(pDX, 1028, m_calcDate);
    DDX_Text(pDX, 1010, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Text(pDX, 1014, m_faceBuyer);
    DDX_Text(pDX, 1056, m_tel);
    DDX_Iban(pDX, 1011, m_accBuyer);
    DDX_Iban(pDX, 1000, m_accSeller);
    DDX_Iban(pDX, 1008, m_accSpec);
    DDX_BankCode(pDX, 1004, m_mfob);
    DDX_BankCode(pDX, 1025, m_mfos);
    DDX_BankCode(pDX, 1012, m_mfosp);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Money(pDX, 1019, m_amount2);
    DDX_AnalyticCode(pDX, 1026, m_type);
    ExchangeNumber(pDX, m_rateEdit, m_rate);
}

BOOL CBuyInNRDlg::OnInitDialog() {
    // Attaches the control objects through DoDataExchange; the widths and the loading below need
    // them attached.
    CDialog::OnInitDialog();
    SetModeTitle(jestravel::BuyInNRQueryType().Name);
    ApplyParamWidths();
    LoadFromParams();
    const bool firms = FirmFormsAvailable();
    // Expects every button of the table to exist in the template, the hidden ones included, as the
    // result of GetDlgItem is used at once.
    for (const FirmButton& b : kFirmButtons)
        for (int id : {b.choose, b.store})
            GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

void CBuyInNRDlg::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceBuyer", &m_faceBuyerEdit}, {"Tel", &m_telEdit},
                  {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},         {"Face2", &m_face2Edit},
                  {"Rate", &m_rateEdit}},
                 false);
}

// A new application and a copy get a new number and date and the journal's account; edit and copy
// read the stored fields. The settlement date is calculated near the end because it depends on
// both the date and the type, and an edited application keeps its stored one.
void CBuyInNRDlg::LoadFromParams() {
    // The third code of the application types is not offered.
    if (m_typeCombo.GetCount() > 2) m_typeCombo.DeleteString(2);
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) {
        // Number, date and this account are the three fields that Fields marks kEditOnly.
        NumberAnew(m_num, m_date, false);
        TakeQueryAccount(m_accSpec, &m_val);
    }
    if (m_mode == currency::kModeNew) {
        m_mfosp = GetPassport()->MFO;
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        CString type;
        currency::DealParamReader read = ReadFields(Fields(type));
        read.Text("NaZavtra", type);
        // No type becomes -1, which SaveToParams turns back into an empty text. "2" is read whole
        // as 2, while a text of three or more characters is read from its fourth.
        m_type = type.IsEmpty() ? -1 : std::atol(type.GetLength() < 3 ? type.GetString() : type.GetString() + 3);
        read.Report(this);
    }
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) CalcSettlementDate();
    Show();
}

// Works from the members, so a caller has to bring them up to date first.
void CBuyInNRDlg::CalcRoubles() {
    ShowEquivalent(m_val, m_amount.ToDouble(), m_rate, m_amount2, m_amount2Edit);
}

// Changes the member alone; callers follow it with Show to put the date on the screen.
void CBuyInNRDlg::CalcSettlementDate() {
    SettlementDate(m_date, m_type, m_calcDate);
}

// type has to live until SaveFields returns, because the list from Fields holds its address.
int CBuyInNRDlg::SaveToParams() {
    CString type;
    if (m_type >= 0) type.Format("%ld", m_type);
    return SaveFields(Fields(type));
}

// The entries point at the dialog's members and at the caller's string, so the list must not
// outlive either. NaZavtra is write-only here, which is why LoadFromParams reads it separately.
currency::DealFields CBuyInNRDlg::Fields(CString& type) {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kWriteOnly, currency::kZeroBelow;
    return {{"003", 1007, DateOf, kEditOnly, &m_date}, {"Num", 1010, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2}, {"AccBuyer", 1011, Iban, 0, &m_accBuyer},
            {"MFOB", 1004, Long, kZeroBelow, &m_mfob}, {"AccSeller", 1000, Iban, 0, &m_accSeller},
            {"MFOS", 1025, Long, kZeroBelow, &m_mfos}, {"AccSpec", 1008, Iban, kEditOnly, &m_accSpec},
            {"MFOSP", 1012, Long, kZeroBelow, &m_mfosp}, {"FaceBuyer", 1014, Text, 0, &m_faceBuyer},
            {"Tel", 1056, Text, 0, &m_tel}, {"Val", 1016, Long, kZeroBelow, &m_val},
            {"NaZavtra", 1026, Text, kWriteOnly, &type}, {"CalcDate", 1028, DateOf, 0, &m_calcDate},
            {"Amount", 1017, Amount, 0, &m_amount}, {"Amount2", 1019, Amount, 0, &m_amount2},
            {"Rate", 1018, Rate, 0, &m_rate, 2}};
}

void CBuyInNRDlg::ChooseFirmFor(int button) {
    // Show below rewrites the controls from the members; without this step, text typed since the
    // last exchange would be lost.
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.choose != button) continue;
        currency::FirmFields f;
        // When nothing is selected the members and the screen stay as they were.
        if (!SelectFirm(b.account ? 1 : 2, f)) continue;
        const long bank = std::atol(f.MFO);
        switch (b.account) {
        case 1011:
            m_accBuyer = IBAN(f.Acc), m_mfob = bank;
            break;
        case 1000:
            m_accSeller = IBAN(f.Acc), m_mfos = bank;
            break;
        case 1008:
            m_accSpec = IBAN(f.Acc), m_mfosp = bank;
            break;
        default:
            m_faceBuyer = f.FIO, m_tel = f.Tel;
        }
        Show();
    }
}

void CBuyInNRDlg::AddFirmFor(int button) {
    // Takes in what is typed now, so that the current text is stored and not an earlier one. The
    // members do not change afterwards, so no Show is needed.
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.store != button) continue;
        if (!b.account) {
            AddEmployee(m_faceBuyer, m_tel);
            continue;
        }
        // Must agree with the switch in ChooseFirmFor: a further account row in kFirmButtons would
        // need a branch in both, or it would be taken here for 1008.
        const IBAN& acc = b.account == 1011 ? m_accBuyer : b.account == 1000 ? m_accSeller : m_accSpec;
        const long bank = b.account == 1011 ? m_mfob : b.account == 1000 ? m_mfos : m_mfosp;
        AddFirmAccount(acc, bank);
    }
}

BOOL CBuyInNRDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Setting an edit's text raises EN_CHANGE too; m_showing keeps such changes from being taken
    // for typing.
    if (code == EN_CHANGE && !m_showing) {
        if (id == 1017) {
            const Money v = m_amountEdit.GetValue();
            // Going from "1000" to "1000.00" changes the text but not the amount, so nothing is
            // recalculated.
            if (!currency::SameAmount(v.ToDouble(), m_amount.ToDouble())) {
                m_amount = v;
                CalcRoubles();
            }
            return TRUE;
        }
        if (id == 1018) {
            const double v = m_rateEdit.GetValue();
            if (v != m_rate) {
                m_rate = v;
                CalcRoubles();
            }
            return TRUE;
        }
    }
    // The currency is taken over when the list loses the focus, not at each step through its
    // entries.
    if (code == CBN_KILLFOCUS && id == 1016) {
        UpdateData(TRUE);
        CalcRoubles();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == 1026) {
        // The new type must reach m_type before the settlement date is calculated from it, and
        // Show then displays the result.
        UpdateData(TRUE);
        CalcSettlementDate();
        Show();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        for (const FirmButton& b : kFirmButtons) {
            if (id == b.choose) ChooseFirmFor(id);
            if (id == b.store) AddFirmFor(id);
            if (id == b.choose || id == b.store) return TRUE;
        }
    }
    // Whatever was not handled above, OK and Cancel among it, goes to the base class.
    return CDialog::OnCommand(wParam, lParam);
}
