/*
 * Runs the application form: fills it from the caller's parameters, keeps the rouble sum and the
 * settlement date in step with the input, and writes the values back. The members hold the state;
 * UpdateData(TRUE) brings it in from the controls and Show puts it out, so ChooseFirmFor and
 * ChooseGoodsCode read first and show last. Fields is the table that loading and saving share,
 * except that Target, NaZavtra and CalcDate need their own reading code in LoadFromParams. Check
 * needs no open form: it works on the query record and hands the real choosers to CheckBuyIn.
 */
#include "buyindlg.h"

#include <cstdlib>
#include <cstring>

#include "buyincheck.h"
#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "plugins/currency/common/goodsname.h"
#include "resource.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

namespace {

// Ties a pair of buttons to the account edit they serve. The ids must agree with the rows of
// BuyInTemplate and with the cases in ChooseFirmFor, AddFirmFor and OnCommand.
struct FirmButton {
    int choose, store;
    int account; // 0: the employee
};
const FirmButton kFirmButtons[] = {{1004, 1013, 1011}, {1005, 1061, 1000}, {1009, 1060, 1006}, {1070, 1069, 1067},
                                   {1063, 1062, 0}};

// Binds the check's two questions to real windows. CheckBuyIn takes them as functions, so a caller
// without a screen, such as a test, can pass its own answers.
dravilon::CheckDialogs WindowDialogs() {
    dravilon::CheckDialogs d;
    d.chooseCode = [](CWnd* parent, long type, long& code) { return currency::ChooseAnalyticCode(parent, type, code); };
    d.enterName = [](CWnd* parent, const CString& code, int maxLength, CString& name) {
        CGoodsNameDlg dlg(code, &name, maxLength, parent, dravilon::ResourceModule());
        // DoModal gives 1 (IDOK) when the user confirms; closing the dialog any other way counts
        // as no name entered.
        return dlg.DoModal() == 1;
    };
    return d;
}

} // namespace

CBuyInDlg::CBuyInDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent)
    : DealForm(mode, params, account, id, status, parent) {
    // The targets are kept apart from the combo, which works with codes, because the Target
    // parameter stores a text part of the analytic. LoadFromParams and TargetText search this list
    // to translate between the two.
    LoadChoiceAnalytics(m_targets, 566, MainConnection, 1);
}

int CBuyInDlg::Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int form) {
    // The lambda captures by reference, so it may be used only while this call lasts. form reaches
    // CheckBuyIn unchanged and decides whether a missing type is asked for or refused.
    return RunCheck(query, control, page, [&](CLIENT_SQUERY::sQuery& q, int& focus) {
        return dravilon::CheckBuyIn(q, parent, focus, form, WindowDialogs());
    });
}

void CBuyInDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Controls are attached before any value is exchanged, since the rate and percentage edits are
    // used as objects at the end of this method and need their windows by then.
    DDX_Control(pDX, 1024, m_dateEdit);
    DDX_Control(pDX, 1092, m_calcDateEdit);
    DDX_Control(pDX, 1010, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1015, m_faceBuyerEdit);
    DDX_Control(pDX, 1056, m_telEdit);
    DDX_Control(pDX, 1021, m_basisEdit);
    DDX_Control(pDX, 1080, m_kodEdit);
    DDX_Control(pDX, 1084, m_kodNameEdit);
    DDX_Control(pDX, 1094, m_ochPlatEdit);
    DDX_Control(pDX, 1011, m_accBuyerEdit);
    DDX_Control(pDX, 1000, m_accSellerEdit);
    DDX_Control(pDX, 1006, m_accSpecEdit);
    DDX_Control(pDX, 1067, m_accBackSaleEdit);
    DDX_Control(pDX, 1003, m_bankBuyer);
    DDX_Control(pDX, 1064, m_bankSeller);
    DDX_Control(pDX, 1007, m_bankSpec);
    DDX_Control(pDX, 1068, m_bankBackSale);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1019, m_amount2Edit);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1028, m_pbkEdit);
    DDX_Control(pDX, 1079, m_targetCombo);
    DDX_Control(pDX, 1088, m_typeCombo);

    DDX_Date(pDX, 1024, m_date);
    DDX_Date(pDX, 1092, m_calcDate);
    DDX_Text(pDX, 1010, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Text(pDX, 1015, m_faceBuyer);
    DDX_Text(pDX, 1056, m_tel);
    DDX_Text(pDX, 1021, m_basis);
    DDX_Text(pDX, 1080, m_kodTnved);
    DDX_Text(pDX, 1084, m_kodTnvedName);
    DDX_Text(pDX, 1094, m_ochPlat);
    DDX_Iban(pDX, 1011, m_accBuyer);
    DDX_Iban(pDX, 1000, m_accSeller);
    DDX_Iban(pDX, 1006, m_accSpec);
    DDX_Iban(pDX, 1067, m_accBackSale);
    DDX_BankCode(pDX, 1003, m_mfob);
    DDX_BankCode(pDX, 1064, m_mfos);
    DDX_BankCode(pDX, 1007, m_mfosp);
    DDX_BankCode(pDX, 1068, m_mfobk);
    DDX_CurrCode(pDX, 1016, m_val);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Money(pDX, 1019, m_amount2);
    DDX_AnalyticCode(pDX, 1079, m_target);
    DDX_AnalyticCode(pDX, 1088, m_type);
    // The two decimal edits have no DDX call here, so both directions are spelled out; dropping
    // one branch would lose either the typed value or the shown one.
    if (pDX->m_bSaveAndValidate) {
        m_rate = m_rateEdit.GetValue();
        m_pbk = m_pbkEdit.GetValue();
    } else {
        m_rateEdit.SetValue(m_rate);
        m_pbkEdit.SetValue(m_pbk);
    }
}

BOOL CBuyInDlg::OnInitDialog() {
    // The base call comes first: it creates the first data exchange, which attaches the edits that
    // ApplyParamWidths and LoadFromParams use.
    CDialog::OnInitDialog();
    SetModeTitle(dravilon::BuyInQueryType().Name);
    ApplyParamWidths();
    LoadFromParams();
    const bool firms = FirmFormsAvailable();
    for (const FirmButton& b : kFirmButtons)
        for (int id : {b.choose, b.store})
            GetDlgItem(id)->EnableWindow(firms);
    return TRUE;
}

void CBuyInDlg::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceBuyer", &m_faceBuyerEdit},  {"Tel", &m_telEdit},
                  {"BasisBuyer", &m_basisEdit},  {"AppFace1", &m_appFace1Edit},    {"Face1", &m_face1Edit},
                  {"Face2", &m_face2Edit},       {"KodTNVED", &m_kodEdit},         {"KodTNVEDName", &m_kodNameEdit},
                  {"OchPlat", &m_ochPlatEdit},   {"Rate", &m_rateEdit},            {"PBk", &m_pbkEdit}},
                 false);
}

void CBuyInDlg::LoadFromParams() {
    // This runs before ReadFields, so a copy keeps its fresh number and date only as long as the
    // rows 003 and Num carry kEditOnly in Fields.
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) NumberAnew(m_num, m_date);
    if (m_mode == currency::kModeNew) {
        TakeDefaultFaces(m_appFace1, m_face1, m_face2);
    } else if (m_mode == currency::kModeEdit || m_mode == currency::kModeCopy) {
        CString type, target;
        currency::DealParamReader read = ReadFields(Fields(type, target));
        read.Text("Target", target);
        // Turns the stored text back into a code. With an analytic of code 1 whose first part is
        // "20.1", a record holding "20.1" selects 1; the first match wins, and a text found in no
        // entry leaves -1, nothing selected.
        m_target = -1;
        for (sChoiceAnalytic& a : m_targets) {
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            a.GetContentsPart(1, part);
            if (target == part) {
                m_target = a.AnalyticCode;
                break;
            }
        }
        read.Text("NaZavtra", type);
        // A text of one or two characters is the type itself, so "2" gives 2; from a longer one
        // the first three characters are skipped and the number is read from the fourth on. An
        // empty text gives -1, which SaveToParams writes back as empty.
        m_type = type.IsEmpty() ? -1 : std::atol(type.GetLength() < 3 ? type.GetString() : type.GetString() + 3);
        CString calc;
        read.Text("CalcDate", calc);
        // Building a Date from a malformed text can throw. The exception is caught here so that
        // one bad parameter is noted by name and the form still opens with the rest.
        try {
            m_calcDate = calc.IsEmpty() ? Date(0L) : Date(calc.GetString(), DATE_DDMMYYYY);
        } catch (...) {
            read.Failed("CalcDate");
        }
        // Reported once at the end, so the hand-read CalcDate is included with the fields of the
        // table.
        read.Report(this);
    }
    // Must follow the reading above: a copy takes its type from the source record, but its
    // settlement date is worked out anew from the new date, replacing the copied one. The sequence
    // "22" is only a default and leaves a copied value alone.
    if (m_mode == currency::kModeNew || m_mode == currency::kModeCopy) {
        CalcSettlementDate();
        if (m_ochPlat.IsEmpty()) m_ochPlat = "22";
    }
    Show();
}

void CBuyInDlg::CalcRoubles() {
    // Updates both m_amount2 and its edit, so callers need no Show afterwards. An amount of 1000
    // USD at a rate of 2.5 gives 2500.00.
    ShowEquivalent(m_val, m_amount.ToDouble(), m_rate, m_amount2, m_amount2Edit);
}

void CBuyInDlg::CalcSettlementDate() {
    // Sets only the member m_calcDate; the caller has to Show it. m_date and m_type must be
    // current, hence the UpdateData(TRUE) before it in OnCommand.
    SettlementDate(m_date, m_type, m_calcDate);
}

// The reverse of the search in LoadFromParams: code 1 gives its part "20.1". An unselected or
// unknown code gives an empty text.
CString CBuyInDlg::TargetText() const {
    for (const sChoiceAnalytic& a : m_targets)
        if (a.AnalyticCode == m_target) {
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            // The cast allows the call on an element seen through a const method; the vector's
            // elements are not const objects themselves.
            const_cast<sChoiceAnalytic&>(a).GetContentsPart(1, part);
            return part;
        }
    return CString();
}

int CBuyInDlg::SaveToParams() {
    CString type;
    if (m_type >= 0) type.Format("%ld", m_type);
    // type and target must be locals that outlive SaveFields, because the table from Fields holds
    // their addresses, not copies.
    CString target = TargetText();
    return SaveFields(Fields(type, target));
}

currency::DealFields CBuyInDlg::Fields(CString& type, CString& target) {
    using enum currency::DealFormat;
    using currency::kEditOnly, currency::kWriteOnly, currency::kZeroBelow;
    // Rows flagged kWriteOnly are the ones LoadFromParams reads by hand; a new row of that kind
    // needs its reading code there. The last number of a Rate row is its count of decimals: a Rate
    // of 2.5 is stored as "2.5000".
    return {{"003", 1024, DateOf, kEditOnly, &m_date}, {"Num", 1010, Text, kEditOnly, &m_num},
            {"AppFace1", 1076, Text, 0, &m_appFace1}, {"Face1", 1077, Text, 0, &m_face1},
            {"Face2", 1078, Text, 0, &m_face2}, {"AccBuyer", 1011, Iban, 0, &m_accBuyer},
            {"MFOB", 1003, Long, kZeroBelow, &m_mfob}, {"AccSeller", 1000, Iban, 0, &m_accSeller},
            {"MFOS", 1064, Long, kZeroBelow, &m_mfos}, {"AccSpec", 1006, Iban, 0, &m_accSpec},
            {"MFOSP", 1007, Long, kZeroBelow, &m_mfosp}, {"FaceBuyer", 1015, Text, 0, &m_faceBuyer},
            {"Tel", 1056, Text, 0, &m_tel}, {"Val", 1016, Long, kZeroBelow, &m_val},
            {"Amount", 1017, Amount, 0, &m_amount}, {"Rate", 1018, Rate, 0, &m_rate, 4},
            {"Amount2", 1019, Amount, 0, &m_amount2}, {"AccBackSale", 1067, Iban, 0, &m_accBackSale},
            {"MFOBK", 1068, Long, kZeroBelow, &m_mfobk}, {"PBk", 1028, Rate, 0, &m_pbk, 2},
            {"Target", 1079, Text, kWriteOnly, &target}, {"NaZavtra", 1088, Text, kWriteOnly, &type},
            {"CalcDate", 1092, DateOf, kWriteOnly, &m_calcDate}, {"BasisBuyer", 1021, Text, 0, &m_basis},
            {"KodTNVED", 1080, Text, 0, &m_kodTnved}, {"KodTNVEDName", 1084, Text, 0, &m_kodTnvedName},
            {"OchPlat", 1094, Text, 0, &m_ochPlat}};
}

void CBuyInDlg::ChooseFirmFor(int button) {
    // Fetches what has been typed so far; without it the Show below would overwrite unsaved input
    // with old member values.
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.choose != button) continue;
        currency::FirmFields f;
        // List 1 serves the account rows and list 2 the employee row. If the choice is declined
        // the members stay as they were, but the focus still moves on.
        if (SelectFirm(b.account ? 1 : 2, f)) {
            // atol gives 0 for an empty or non-numeric code, not the -1 that marks an unselected
            // bank.
            const long bank = std::atol(f.MFO);
            switch (b.account) {
            case 1011:
                m_accBuyer = IBAN(f.Acc), m_mfob = bank;
                break;
            case 1000:
                m_accSeller = IBAN(f.Acc), m_mfos = bank;
                break;
            case 1006:
                m_accSpec = IBAN(f.Acc), m_mfosp = bank;
                break;
            case 1067:
                m_accBackSale = IBAN(f.Acc), m_mfobk = bank;
                break;
            default:
                m_faceBuyer = f.FIO, m_tel = f.Tel;
            }
            Show();
        }
    }
    NextDlgCtrl();
}

void CBuyInDlg::AddFirmFor(int button) {
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.store != button) continue;
        if (!b.account) {
            AddEmployee(m_faceBuyer, m_tel);
            continue;
        }
        // The last branch takes every account not named before it, so a new row in kFirmButtons
        // needs its own branch here and in the bank line below, or it would store the back-sale
        // account.
        const IBAN& acc = b.account == 1011 ? m_accBuyer
                          : b.account == 1000 ? m_accSeller
                          : b.account == 1006 ? m_accSpec
                                              : m_accBackSale;
        const long bank = b.account == 1011 ? m_mfob : b.account == 1000 ? m_mfos : b.account == 1006 ? m_mfosp : m_mfobk;
        AddFirmAccount(acc, bank);
    }
    NextDlgCtrl();
}

void CBuyInDlg::ChooseGoodsCode() {
    UpdateData(TRUE);
    // An empty field starts the chooser at 101. The result is padded to four digits, so code 101
    // becomes "0101"; a declined choice leaves the text unchanged.
    long code = m_kodTnved.IsEmpty() ? 101 : std::atol(m_kodTnved);
    if (currency::ChooseAnalyticCode(this, 75, code) == 1) m_kodTnved.Format("%04d", static_cast<int>(code));
    Show();
}

BOOL CBuyInDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Edits also send EN_CHANGE when code sets their text. Changes that arrive while m_showing is
    // set are therefore not taken for typing.
    if (code == EN_CHANGE && !m_showing) {
        if (id == 1017) {
            const Money v = m_amountEdit.GetValue();
            // Compares amounts by key rather than as raw doubles, so a change of text that leaves
            // the amount the same starts no recalculation.
            if (currency::AmountKey(v.ToDouble()) != currency::AmountKey(m_amount.ToDouble())) {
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
    if ((code == CBN_KILLFOCUS && id == 1016)) {
        UpdateData(TRUE);
        CalcRoubles();
        return TRUE;
    }
    // A new type or a finished date moves the settlement day. The date is handled on leaving the
    // edit, when it is complete, not at each keystroke.
    if ((code == CBN_SELCHANGE && id == 1088) || (code == EN_KILLFOCUS && id == 1024)) {
        UpdateData(TRUE);
        CalcSettlementDate();
        Show();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1093:
            ChoosePaymentSequenceInto(1094, m_date, m_ochPlat);
            return TRUE;
        case 1065:
            ChooseGoodsCode();
            return TRUE;
        case 1004:
        case 1005:
        case 1009:
        case 1070:
        case 1063:
            ChooseFirmFor(id);
            return TRUE;
        case 1013:
        case 1061:
        case 1060:
        case 1069:
        case 1062:
            AddFirmFor(id);
            return TRUE;
        }
    }
    // Whatever was not handled above, OK and Cancel among it, goes to the base class.
    return CDialog::OnCommand(wParam, lParam);
}
