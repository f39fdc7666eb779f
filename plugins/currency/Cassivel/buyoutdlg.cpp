/*
 * Runs the form for an application to buy currency. LoadFromParams moves the parameters into
 * members and on to the controls, OnCommand sends the user's edits to handlers that recalculate,
 * and SaveToParams writes the members back. m_entryMode says which amount leads: 0 derives the
 * equivalent from the amount, 1 the amount from the equivalent, and -1, used with the stock rate,
 * derives neither. While m_loading is set, change notices raised by filling the controls are
 * ignored. Handlers store a new value in its member before showing it, so the echoed notice finds
 * no difference and the calculation does not go round in circles.
 */
#include "buyoutdlg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "buyoutcheck.h"
#include "checkmsg.h"
#include "controls/mirandel/stdres.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/ibanfunc.h"
#include "core/tevrand/moduleresource.h"
#include "goodsdlg.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "resource.h"
#include "sessionstart.h"
#include "waitcursor.h"
#include "plugins/currency/common/dealentries.h"

using currency::AmountKey;

namespace {

// The controls whose value a new choice of a regular client fills.
struct FirmButton {
    // The select button fills fields from a chosen client; the add button hands the fields'
    // present values over to be added as one. The account control also serves as the key by which
    // ChooseFirm and AddFirmFor pick the members.
    int select, add;
    long kind;
    int account, bank; // kind 1
};
// The last row deals with the buyer's contact name and phone, so it has no account or bank. A new
// row of kind 1 needs its own branch in both ChooseFirm and AddFirmFor, which know just these
// three accounts.
const FirmButton kFirmButtons[] = {
    {1004, 1012, 1, 1011, 1003},
    {1008, 1013, 1, 1006, 1007},
    {1027, 1023, 1, 1025, 1026},
    {1063, 1062, 2, 0, 0},
};

// The goods dialogs as the check opens them.
cassivel::GoodsDialogs WindowGoodsDialogs() {
    cassivel::GoodsDialogs g;
    g.chooseCode = [](CWnd* parent, CString& code) {
        CTNVEDDlg dlg(parent);
        if (dlg.DoModal() != 1) return false;
        // Padded to four digits, so 412 becomes "0412", the same form that ChooseGoodsCode puts in
        // the field.
        code.Format("%04i", static_cast<int>(dlg.Chosen().AnalyticCode));
        return true;
    };
    g.enterName = [](CWnd* parent, const CString& code, int maxLength, CString& name) {
        // The dialog receives the address of name and works on the caller's string directly; the
        // result tells whether it was closed with OK.
        CGoodsNameDlg dlg(code, &name, maxLength, parent, cassivel::ResourceModule());
        return dlg.DoModal() == 1;
    };
    return g;
}

} // namespace

CBuyOutDlg::CBuyOutDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                       CWnd* parent)
    : DealForm(mode, params, account, id, status, parent), m_opened() {
    m_bankBuyer.SetProperties(1, 0);
    // Loaded before the window exists, because LoadFromParams looks the saved target up in this
    // list.
    LoadChoiceAnalytics(m_targets, 566, MainConnection, 1);
}

CBuyOutDlg::~CBuyOutDlg() = default;

// Joins the check, which knows no dialog classes, with the real goods dialogs.
int cassivel::CheckBuyOutWithDialogs(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control) {
    return CheckBuyOut(query, parent, control, WindowGoodsDialogs());
}

// Binds the control objects first and moves values afterwards, since the rate, percent and session
// exchanges work through those objects.
void CBuyOutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 3, m_dateEdit);
    DDX_Control(pDX, 1010, m_numEdit);
    DDX_Control(pDX, 1076, m_appFace1Edit);
    DDX_Control(pDX, 1077, m_face1Edit);
    DDX_Control(pDX, 1078, m_face2Edit);
    DDX_Control(pDX, 1011, m_accBuyerEdit);
    DDX_Control(pDX, 1003, m_bankBuyer);
    DDX_Control(pDX, 1006, m_accSpecEdit);
    DDX_Control(pDX, 1007, m_bankSpec);
    DDX_Control(pDX, 1014, m_faceBuyerEdit);
    DDX_Control(pDX, 1056, m_telEdit);
    DDX_Control(pDX, 1016, m_currency);
    DDX_Control(pDX, 1018, m_rateEdit);
    DDX_Control(pDX, 1017, m_amountEdit);
    DDX_Control(pDX, 1019, m_amount2Edit);
    DDX_Control(pDX, 1009, m_percEdit);
    DDX_Control(pDX, 1022, m_comEdit);
    DDX_Control(pDX, 1024, m_totalEdit);
    DDX_Control(pDX, 1025, m_accBackSaleEdit);
    DDX_Control(pDX, 1026, m_bankBackSale);
    DDX_Control(pDX, 1029, m_targetCombo);
    DDX_Control(pDX, 1080, m_kodEdit);
    DDX_Control(pDX, 1030, m_kodNameEdit);
    DDX_Control(pDX, 1031, m_dopInfoCombo);
    DDX_Control(pDX, 1033, m_ochPlatEdit);
    DDX_Control(pDX, 1037, m_sessionCombo);

    DDX_Date(pDX, 3, m_date);
    DDX_Text(pDX, 1010, m_num);
    DDX_Text(pDX, 1076, m_appFace1);
    DDX_Text(pDX, 1077, m_face1);
    DDX_Text(pDX, 1078, m_face2);
    DDX_Iban(pDX, 1011, m_accBuyer);
    DDX_BankCode(pDX, 1003, m_mfob);
    DDX_Iban(pDX, 1006, m_accSpec);
    DDX_BankCode(pDX, 1007, m_mfosp);
    DDX_Text(pDX, 1014, m_faceBuyer);
    DDX_Text(pDX, 1056, m_tel);
    DDX_CurrCode(pDX, 1016, m_val);
    // Must stay ahead of ExchangeRate, which is given this flag: when the form is read, it has to
    // be the state of the box now on screen.
    DDX_Check(pDX, 1039, m_isStockRate);
    DDX_Money(pDX, 1017, m_amount);
    DDX_Money(pDX, 1019, m_amount2);
    DDX_Money(pDX, 1022, m_amountCom);
    DDX_Money(pDX, 1024, m_amountTotal);
    DDX_Iban(pDX, 1025, m_accBackSale);
    DDX_BankCode(pDX, 1026, m_mfobk);
    DDX_AnalyticCode(pDX, 1029, m_target);
    DDX_Text(pDX, 1080, m_kodTnved);
    DDX_Text(pDX, 1030, m_kodTnvedName);
    DDX_Text(pDX, 1031, m_dopInfo);
    DDX_Check(pDX, 1032, m_ochPlatOn);
    DDX_Text(pDX, 1033, m_ochPlat);
    ExchangeRate(pDX, m_rateEdit, m_rate, m_isStockRate);
    ExchangeNumber(pDX, m_percEdit, m_perc);
    ExchangeSession(pDX, m_sessionCombo, m_session);
}

// The order matters: the base call binds the controls, the session list and widths are set up, the
// parameters are loaded, and only then do the click handlers bring the dependent controls in line
// with the loaded boxes.
BOOL CBuyOutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetModeTitle(cassivel::BuyOutQueryType().Name);
    LoadDopInfoCache(1031);
    FillSessionCombo(m_sessionCombo);
    // The session is shown but cannot be changed; loading sets it to 0.
    m_sessionCombo.EnableWindow(FALSE);
    // The grid is given the address of m_rows, so loading and saving use that vector directly.
    m_grid.Attach(this, 1038, &m_rows);
    ApplyParamWidths();
    LoadFromParams();
    OnStockRateClicked();
    OnOchPlatClicked();
    // The user cannot switch the stock rate; its state comes from the loaded parameters.
    GetDlgItem(1039)->EnableWindow(FALSE);
    m_accSpecEdit.EnableWindow(FALSE);
    m_bankSpec.EnableWindow(FALSE);
    UpdateButtons();
    return TRUE;
}

// The client buttons work only when the client forms are available, and the payment sequence field
// and its button only while their box is ticked.
void CBuyOutDlg::UpdateButtons() {
    const bool firms = FirmFormsAvailable();
    for (const FirmButton& b : kFirmButtons)
        for (int id : {b.select, b.add})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(firms);
    GetDlgItem(1033)->EnableWindow(m_ochPlatOn);
    GetDlgItem(1034)->EnableWindow(m_ochPlatOn);
}

// Without takeCurrency the helper gets no pointer to m_val, so an application opened for editing
// keeps its saved currency.
void CBuyOutDlg::SetCurrencyAccount(bool takeCurrency) {
    TakeQueryAccount(m_accSpec, takeCurrency ? &m_val : nullptr);
}

void CBuyOutDlg::ApplyParamWidths() {
    SizeToParams({{"Num", &m_numEdit},           {"FaceBuyer", &m_faceBuyerEdit},   {"Tel", &m_telEdit},
                  {"AppFace1", &m_appFace1Edit}, {"Face1", &m_face1Edit},           {"Face2", &m_face2Edit},
                  {"KodTNVED", &m_kodEdit},      {"KodTNVEDName", &m_kodNameEdit},  {"OchPlat", &m_ochPlatEdit},
                  {"DopInfo", &m_dopInfoCombo},  {"Rate", &m_rateEdit},             {"Perc", &m_percEdit}},
                 true);
}

void CBuyOutDlg::LoadFromParams() {
    // Holds back the recalculation that filling the controls would start, which would otherwise
    // run on half-loaded values.
    m_loading = true;
    CString caption;
    caption.Format("Эквивалент для покупки, %s", IsDenomination(MainConnection) ? "BYN" : "BYR");
    SetDlgItemText(1040, caption);
    std::vector<CParam>& params = *m_params;
    currency::DealParamReader read(params);
    CString& error = read.Error();
    // Returns false at the first fatal error. The code after it still fills the controls with
    // whatever was read, so the form opens with a warning.
    auto load = [&]() {
        if (m_mode == currency::kModeNew) {
            m_num = GetNextNumber();
            SetCurrencyAccount(true);
            m_mfosp = GetPassport()->MFO;
            TakeDefaultFaces(m_appFace1, m_face1, m_face2);
            return true;
        }
        if (m_mode != currency::kModeEdit && m_mode != currency::kModeCopy) return true;
        // A copy gets a new number and does not take the date of the application it was made from.
        if (m_mode == currency::kModeCopy) {
            m_num = GetNextNumber();
        } else {
            read.DateOf("003", m_date);
            read.Text("Num", m_num);
        }
        read.Iban("AccBuyer", m_accBuyer);
        read.Long("MFOB", m_mfob);
        read.Iban("AccSpec", m_accSpec);
        read.Long("MFOSP", m_mfosp);
        read.Text("FaceBuyer", m_faceBuyer);
        read.Text("Tel", m_tel);
        read.Long("Val", m_val);
        // Comes after AccSpec and Val are read, because the helper works on m_accSpec and, for a
        // copy, on m_val as well.
        SetCurrencyAccount(m_mode == currency::kModeCopy);
        read.Amount("Amount", m_amount);
        read.Double("Rate", m_rate);
        long stock = 0;
        read.Long("IsStockRate", stock);
        m_isStockRate = stock ? 1 : 0;
        read.Amount("Amount2", m_amount2);
        // The mode is not saved but derived: a stock rate gives -1, an amount of zero gives 1, any
        // other amount gives 0.
        m_entryMode = m_isStockRate ? -1 : (AmountKey(m_amount.ToDouble()) == AmountKey(0) ? 1 : 0);
        read.Amount("AmountCom", m_amountCom);
        read.Amount("AmountTotal", m_amountTotal);
        read.Double("Perc", m_perc);
        read.Iban("AccBackSale", m_accBackSale);
        read.Long("MFOBK", m_mfobk);
        read.Double("PBk", m_pbk);
        CString target;
        read.Text("Target", target);
        // Target is saved as text, not as a code, so the list is searched for the entry with the
        // same first part. Without a match nothing is selected.
        m_target = -1;
        for (sChoiceAnalytic& a : m_targets) {
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            a.GetContentsPart(1, part);
            if (target == part) {
                m_target = a.AnalyticCode;
                break;
            }
        }
        CString table;
        if (GetParamValue(params, "_Table", table, error) != 0) return false;
        CString tableError;
        // A bad table ends the load here, and the goods, payment and signatory values below are
        // not read.
        if (ParseBasisDocTable(table, m_rows, tableError) != 1) {
            error += tableError;
            return false;
        }
        read.Text("KodTNVED", m_kodTnved);
        read.Text("KodTNVEDName", m_kodTnvedName);
        read.Text("DopInfo", m_dopInfo);
        read.Text("OchPlat", m_ochPlat);
        // "3" ticks the box; an empty text or "0" leaves it clear.
        m_ochPlatOn = !m_ochPlat.IsEmpty() && std::atoi(m_ochPlat) >= 1;
        read.Text("AppFace1", m_appFace1);
        read.Text("Face1", m_face1);
        read.Text("Face2", m_face2);
        // Failed reads are collected along the way and reported together in one message.
        if (!read.FailedNames().IsEmpty()) {
            error = "Ошибка при инициализации параметра(ов):" + read.FailedNames();
            return false;
        }
        return true;
    };
    if (!load() && !error.IsEmpty())
        ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
    m_session = 0;
    UpdateData(FALSE);
    // The rows were changed behind the grid's back, so it has to be redrawn.
    m_grid.Invalidate(FALSE);
    for (int id : {1035, 1036})
        GetDlgItem(id)->EnableWindow(!m_isStockRate);
    CheckRadioButton(1035, 1036, m_entryMode == 1 ? 1036 : 1035);
    ApplyEntryMode();
    // Cleared before the calculation below, because CalcEquivalent goes on to commission and total
    // only when nothing is loading.
    m_loading = false;
    if (m_entryMode == 0)
        CalcEquivalent(m_amount.ToDouble(), m_rate);
    else if (m_entryMode == 1)
        CalcAmount(m_amount2.ToDouble(), m_rate);
}

// Makes the derived amount read-only. Mode -1 changes nothing here; OnStockRateClicked opens both
// fields itself.
void CBuyOutDlg::ApplyEntryMode() {
    if (m_entryMode == 0) {
        m_amountEdit.SetReadOnly(FALSE);
        m_amount2Edit.SetReadOnly(TRUE);
    } else if (m_entryMode == 1) {
        m_amountEdit.SetReadOnly(TRUE);
        m_amount2Edit.SetReadOnly(FALSE);
    }
}

// Gives the text that LoadFromParams compares when it finds the target again; no selection, or a
// code missing from the list, gives an empty text.
CString CBuyOutDlg::TargetText() const {
    if (m_target == -1) return CString();
    for (const sChoiceAnalytic& a : m_targets)
        if (a.AnalyticCode == m_target) {
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            const_cast<sChoiceAnalytic&>(a).GetContentsPart(1, part);
            return part;
        }
    return CString();
}

int CBuyOutDlg::SaveToParams() {
    CModuleResourceManage resources(cassivel::ResourceModule());
    std::vector<CParam>& p = *m_params;
    currency::DealParamWriter w(p);
    CString tableText, tableError;
    // Formatted before the first parameter is written, so a "~" in a document stops the save with
    // the parameters unchanged.
    if (!FormatBasisDocTable(m_rows, tableText, &tableError)) {
        ::MessageBox(GetSafeHwnd(), tableError, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    CString session;
    if (m_session >= 0) session.Format("%ld", m_session);
    const int sel = m_dopInfoCombo.GetCurSel();
    (void)sel;
    // The chain stops at the first value that cannot be written; those before it are already
    // stored. Negative codes, which mean nothing is chosen, are saved as 0.
    const bool ok = w.DateOf("003", m_date) && w.Text("Num", m_num) && w.Text("AppFace1", m_appFace1) &&
                    w.Text("Face1", m_face1) && w.Text("Face2", m_face2) && w.Iban("AccBuyer", m_accBuyer) &&
                    w.Long("MFOB", m_mfob < 0 ? 0 : m_mfob) && w.Iban("AccSpec", m_accSpec) &&
                    w.Long("MFOSP", m_mfosp < 0 ? 0 : m_mfosp) && w.Text("FaceBuyer", m_faceBuyer) && w.Text("Tel", m_tel) &&
                    w.Long("Val", m_val < 0 ? 0 : m_val) && w.Amount("Amount", m_amount) &&
                    w.Text("Rate", currency::FormatMinDecimals(m_rate, 4)) && w.Long("IsStockRate", m_isStockRate) &&
                    w.Amount("Amount2", m_amount2) && w.Amount("AmountCom", m_amountCom) && w.Amount("AmountTotal", m_amountTotal) &&
                    w.Text("Perc", currency::FormatMinDecimals(m_perc, 2)) && w.Iban("AccBackSale", m_accBackSale) &&
                    w.Long("MFOBK", m_mfobk < 0 ? 0 : m_mfobk) && w.Text("PBk", currency::FormatMinDecimals(m_pbk, 2)) &&
                    w.Text("Target", TargetText()) && w.Text("BasisNum", "") && w.DateOf("BasisDate", m_opened) &&
                    w.Text("_Table", tableText) && w.Text("KodTNVED", m_kodTnved) && w.Text("KodTNVEDName", m_kodTnvedName) &&
                    w.Text("DopInfo", m_dopInfo) && w.Text("OchPlat", m_ochPlat) && w.Text("Session", session);
    if (!ok) {
        w.Report(this);
        return 0;
    }
    w.DropUnnamed();
    return 1;
}

// First link of the chain from amount to equivalent, commission and total. When the equivalent
// cannot be shown, the later values stay as they are.
void CBuyOutDlg::CalcEquivalent(double amount, double rate) {
    if (!ShowEquivalent(m_val, amount, rate, m_amount2, m_amount2Edit)) return;
    if (!m_loading) OnEquivalentChange();
}

// The rate is for a number of units given by CurrencyScale: with a scale of 100 and a rate of 3.5,
// an equivalent of 350 gives 350 * 100 / 3.5 = 10000. A rate close to zero gives 0 instead of a
// division.
void CBuyOutDlg::CalcAmount(double equivalent, double rate) {
    m_amount = std::fabs(rate) > 0.000001 ? Money(equivalent * currency::CurrencyScale(m_val) / rate) : Money(0.0);
    m_amountEdit.SetValue(m_amount);
}

// Rounds half up, to hundredths with the denomination and to whole units without it. 1234.50 at
// 0.3 percent is 3.7035, which becomes 3.70 or 4.
void CBuyOutDlg::CalcCommission(double equivalent, double percent) {
    const double v = equivalent * percent * 0.01;
    m_amountCom = IsDenomination(MainConnection) ? Money(std::floor((v + 0.005) * 100) * 0.01)
                                                 : Money(std::floor(v + 0.5));
    m_comEdit.SetValue(m_amountCom);
    CalcTotal(equivalent, m_amountCom.ToDouble());
}

void CBuyOutDlg::CalcTotal(double equivalent, double commission) {
    m_amountTotal = Money(equivalent + commission);
    m_totalEdit.SetValue(m_amountTotal);
}

void CBuyOutDlg::OnAmountChange() {
    const Money v = m_amountEdit.GetValue();
    // Stops the echo of CalcAmount, which has already put the shown value in m_amount.
    if (AmountKey(v.ToDouble()) == AmountKey(m_amount.ToDouble())) return;
    m_amount = v;
    if (!m_isStockRate) CalcEquivalent(m_amount.ToDouble(), m_rate);
}

void CBuyOutDlg::OnRateChange() {
    if (m_isStockRate) return;
    const double v = m_rateEdit.GetValue();
    if (v == m_rate) return;
    m_rate = v;
    // The leading amount stays as typed and the other one follows the new rate.
    if (m_entryMode == 0) CalcEquivalent(m_amount.ToDouble(), m_rate);
    if (m_entryMode == 1) CalcAmount(m_amount2.ToDouble(), m_rate);
}

// Unlike the other handlers it does not return when the value is unchanged: CalcEquivalent calls
// it after updating m_amount2, and the commission must still follow.
void CBuyOutDlg::OnEquivalentChange() {
    const Money v = m_amount2Edit.GetValue();
    if (AmountKey(v.ToDouble()) != AmountKey(m_amount2.ToDouble())) {
        m_amount2 = v;
        if (!m_isStockRate) CalcAmount(m_amount2.ToDouble(), m_rate);
    }
    CalcCommission(m_amount2.ToDouble(), m_perc);
}

void CBuyOutDlg::OnPercentChange() {
    const double v = m_percEdit.GetValue();
    if (v == m_perc) return;
    m_perc = v;
    CalcCommission(m_amount2.ToDouble(), m_perc);
}

void CBuyOutDlg::OnCurrencyKillFocus() {
    // Takes the new currency into m_val first, as the calculations depend on its scale.
    UpdateData(TRUE);
    if (m_entryMode == 0) CalcEquivalent(m_amount.ToDouble(), m_rate);
    if (m_entryMode == 1) CalcAmount(m_amount2.ToDouble(), m_rate);
}

// With the stock rate on, the rate is zeroed and locked, and both amounts are entered freely. With
// it off, entry goes back to mode 0, whatever the mode was before.
void CBuyOutDlg::OnStockRateClicked() {
    m_isStockRate = IsDlgButtonChecked(1039) ? 1 : 0;
    if (m_isStockRate) {
        m_rateEdit.EnableWindow(FALSE);
        m_rate = 0;
        for (int id : {1035, 1036})
            GetDlgItem(id)->EnableWindow(FALSE);
        m_amountEdit.SetReadOnly(FALSE);
        m_amount2Edit.SetReadOnly(FALSE);
        // With -1 neither the rate nor the currency handler derives an amount.
        m_entryMode = -1;
    } else {
        m_rateEdit.EnableWindow(TRUE);
        for (int id : {1035, 1036})
            GetDlgItem(id)->EnableWindow(TRUE);
        m_entryMode = 0;
        CheckRadioButton(1035, 1036, 1035);
        ApplyEntryMode();
    }
    m_loading = true;
    UpdateData(FALSE);
    m_loading = false;
}

void CBuyOutDlg::OnOchPlatClicked() {
    SwitchPaymentSequence(1032, 1033, 1034, m_ochPlatOn, m_ochPlat);
}

void CBuyOutDlg::ChooseFirm(int button) {
    // Saves what the user has typed; the UpdateData(FALSE) below would otherwise put old member
    // values back on the screen.
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.select != button) continue;
        currency::FirmFields f;
        if (SelectFirm(b.kind, f)) {
            if (b.kind == 1) {
                IBAN acc(f.Acc);
                const long bank = std::atol(f.MFO);
                if (b.account == 1011) m_accBuyer = acc, m_mfob = bank;
                if (b.account == 1006) m_accSpec = acc, m_mfosp = bank;
                if (b.account == 1025) m_accBackSale = acc, m_mfobk = bank;
            } else {
                m_faceBuyer = f.FIO;
                m_tel = f.Tel;
            }
            // Refilling the form must not start a recalculation, since a client's details change
            // no amount.
            m_loading = true;
            UpdateData(FALSE);
            m_loading = false;
        }
    }
    NextDlgCtrl();
}

void CBuyOutDlg::AddFirmFor(int button) {
    UpdateData(TRUE);
    for (const FirmButton& b : kFirmButtons) {
        if (b.add != button) continue;
        if (b.kind == 1) {
            // Anything other than 1011 and 1006 falls to the AccBackSale pair, which suits the
            // table's three accounts.
            const IBAN& acc = b.account == 1011 ? m_accBuyer : b.account == 1006 ? m_accSpec : m_accBackSale;
            const long bank = b.account == 1011 ? m_mfob : b.account == 1006 ? m_mfosp : m_mfobk;
            AddFirmAccount(acc, bank);
        } else {
            AddEmployee(m_faceBuyer, m_tel);
        }
    }
    NextDlgCtrl();
}

void CBuyOutDlg::ChooseGoodsCode() {
    CTNVEDDlg dlg(this);
    if (dlg.DoModal() == 1) {
        m_kodTnved.Format("%04i", static_cast<int>(dlg.Chosen().AnalyticCode));
        // Updates this one control, so other typed values not yet read into members are not
        // overwritten.
        SetDlgItemText(1080, m_kodTnved);
    }
}

BOOL CBuyOutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // During loading these notices fall through to the base class without any calculation.
    if (code == EN_CHANGE && !m_loading) {
        switch (id) {
        case 1017:
            OnAmountChange();
            return TRUE;
        case 1018:
            OnRateChange();
            return TRUE;
        case 1019:
            OnEquivalentChange();
            return TRUE;
        case 1009:
            OnPercentChange();
            return TRUE;
        case 1022:
            // A commission typed by hand changes just the total here; m_amountCom takes it at the
            // next UpdateData(TRUE). A later change of the equivalent or percent calculates it
            // anew.
            CalcTotal(m_amount2.ToDouble(), m_comEdit.GetValue().ToDouble());
            return TRUE;
        }
    }
    // Handled when the field is left, so a half-typed currency code does not start a calculation.
    if (code == CBN_KILLFOCUS && id == 1016) {
        OnCurrencyKillFocus();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1035:
        case 1036:
            // Reads the fields before the mode changes. Switching calculates nothing by itself;
            // the next edit does.
            UpdateData(TRUE);
            m_entryMode = id == 1035 ? 0 : 1;
            ApplyEntryMode();
            return TRUE;
        case 1039:
            OnStockRateClicked();
            return TRUE;
        case 1032:
            OnOchPlatClicked();
            return TRUE;
        case 1034:
            ChoosePaymentSequenceInto(1033, m_date, m_ochPlat);
            return TRUE;
        case 1065:
            ChooseGoodsCode();
            return TRUE;
        case 1004:
        case 1008:
        case 1027:
        case 1063:
            ChooseFirm(id);
            return TRUE;
        case 1012:
        case 1013:
        case 1023:
        case 1062:
            AddFirmFor(id);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
