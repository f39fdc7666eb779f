/*
 * Runs the cash limit application form as a CFormView inside the host dialog CFrameDialog. Values
 * travel from the host's parameter vector into the view's members and row vectors, from there to
 * the controls through DoDataExchange, and back the same way when the host calls SaveForm. The
 * option buttons lie partly outside that exchange: ShowOptions ticks them from the loaded texts
 * and SaveToParams reads them directly. Opening depends on order: controls are attached first,
 * then rows and grids, then the parameters are loaded, and only then are the dependent controls
 * enabled.
 */
#include "limitform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analyticchoice.h"
#include "cashlimitcheck.h"
#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"

namespace {

// Six characters long. LoadFromParams strips it with Left(6) and Mid(6), and SetTextLimits takes 6
// off the phone's limit, so a change of length has to be made in all three places.
const char* const kPhonePrefix = "+ 375 ";

// Joins the ticked items in list order; with the first and third of "A", "B", "C" ticked the
// result is "A, C", and with none ticked it is empty. ShowOptions splits the balance account text
// on the same comma.
CString JoinChecked(CCheckListBox& list) {
    CString joined;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetCheck(i)) {
            CString text;
            list.GetText(i, text);
            if (!joined.IsEmpty()) joined += ", ";
            joined += text;
        }
    return joined;
}

// Hours or minutes as two digits.
CString TwoDigits(long n) {
    CString s;
    s.Format("%02ld", n);
    return s;
}

} // namespace

// The days of the week (analytic type 414) to tick.
CWeekDaysDlg::CWeekDaysDlg(const CString& text, CWnd* parent) : CDialog(IDD_WEEK_DAYS, parent), m_text(text) {}

// The tick list has to be subclassed before it is filled, since its check style and ticks work
// through the attached control.
BOOL CWeekDaysDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(1028, this);
    m_list.ResetContent();
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    std::vector<sAnalytic> days;
    LoadAnalyticNames(days, 414, MainConnection, 1);
    // Works on a copy, so that m_text keeps its letter case if the dialog is cancelled.
    CString given = m_text;
    zendaril::ChangeCaseRus(given, 0);
    for (size_t i = 0; i < days.size(); ++i) {
        const int item = m_list.AddString(days[i].Name);
        m_list.SetItemData(item, static_cast<DWORD_PTR>(i));
        CString name(days[i].Name);
        zendaril::ChangeCaseRus(name, 0);
        // A day is ticked when its lower-case name occurs anywhere in the given text, so
        // separators and order don't matter: "Суббота; воскресенье" ticks both days.
        if (!given.IsEmpty() && given.Find(name) >= 0) m_list.SetCheck(item, 1);
    }
    return TRUE;
}

// The result is rebuilt from the ticks alone, so words of the old text that match no listed day
// are dropped. Without a tick the text becomes empty.
void CWeekDaysDlg::OnOK() {
    m_text = JoinChecked(m_list);
    EndDialog(IDOK);
}

// The order of the grids matters: the five sum grids take indexes 0 to 4 and the two limit grids 5
// and 6, and OnInitForm attaches them by these positions.
CLimitCURFormView::CLimitCURFormView(CFrameDialog* host) : CFormView(IDD_LIMIT_FORM), m_pHost(host) {
    for (const zendaril::SumBlock& b : zendaril::kSumBlocks)
        m_grids.push_back(std::make_unique<CSummsGrid>(0, b.suffix));
    for (const zendaril::LimitBlock& b : zendaril::kLimitBlocks)
        m_grids.push_back(std::make_unique<CSummsGrid>(1, b.suffix));
}

// Gives each sum block four rows in the fixed order USD, EUR, RUB, other currency, and each limit
// block three blank rows. ReadGrids indexes these rows without checking sizes, so this must run
// before it.
void CLimitCURFormView::InitRows() {
    for (auto& rows : m_sumRows) {
        rows.assign(4, zendaril::sSummRow());
        const char* codes[] = {"USD", "EUR", "RUB", "EMPTY"};
        for (int i = 0; i < 4; ++i)
            rows[i].SetCurrency(codes[i], Money(0.0));
    }
    for (auto& rows : m_limitRows)
        rows.assign(3, zendaril::sSummRow());
}

// Overwrites the rows in place. In a sum block the first three currencies come from the row's
// position and only the fourth is read from a parameter.
void CLimitCURFormView::ReadGrids(std::vector<CParam>& params, CString& errors) {
    for (int b = 0; b < 5; ++b) {
        const zendaril::SumBlock& block = zendaril::kSumBlocks[b];
        const char* fixed[] = {block.usd, block.eur, block.rub};
        const char* codes[] = {"USD", "EUR", "RUB"};
        for (int i = 0; i < 3; ++i) {
            Money sum;
            GetParamMoney(params, fixed[i], sum, errors);
            m_sumRows[b][i].SetCurrency(codes[i], sum);
        }
        Money sum;
        CString iso;
        GetParamMoney(params, block.other, sum, errors);
        GetParamValue(params, block.iso, iso, errors);
        m_sumRows[b][3].SetCurrency(iso.IsEmpty() ? "EMPTY" : iso.GetString(), sum);
    }
    for (int b = 0; b < 2; ++b) {
        const zendaril::LimitBlock& block = zendaril::kLimitBlocks[b];
        for (int i = 0; i < 3; ++i) {
            CString sumName, isoName, iso;
            // The parameters of the limit rows are numbered from 1, the rows from 0: row 0 reads
            // the sum and currency whose names end in "1".
            sumName.Format("%s%d", block.sum, i + 1);
            isoName.Format("%s%d", block.iso, i + 1);
            Money sum;
            GetParamMoney(params, sumName, sum, errors);
            GetParamValue(params, isoName, iso, errors);
            // A row without a stored currency code stays cleared, and the sum just read for it
            // isn't shown.
            m_limitRows[b][i].Clear();
            if (!iso.IsEmpty()) m_limitRows[b][i].SetCurrency(iso, sum);
        }
    }
}

// Mirrors ReadGrids, and also stores the name of each freely chosen currency, which ReadGrids
// doesn't need because SetCurrency works from the code.
void CLimitCURFormView::WriteGrids(std::vector<CParam>& params, CString& errors) {
    // A zero sum is written as the empty text.
    const auto sum = [&](const char* name, const Money& value) {
        // Compares with half a hundredth because the amount is tested as a floating-point number:
        // 0.004 and -0.004 count as zero, 0.01 is written as money.
        if (std::fabs(value.ToDouble()) < 0.005)
            SetParamString(params, name, "", errors);
        else
            SetParamMoney(params, name, value, errors);
    };
    for (int b = 0; b < 5; ++b) {
        const zendaril::SumBlock& block = zendaril::kSumBlocks[b];
        std::vector<zendaril::sSummRow>& rows = m_sumRows[b];
        // A block with an unexpected number of rows is passed over and its parameters keep their
        // previous values.
        if (rows.size() != 4) continue;
        sum(block.usd, rows[0].Sum);
        sum(block.eur, rows[1].Sum);
        sum(block.rub, rows[2].Sum);
        sum(block.other, rows[3].Sum);
        CString iso, name;
        // Code and name are taken from the displayed cell text, not from the row's ISO and Name.
        // An empty cell here yields the other-currency name, while the limit rows below pass false
        // and get no such default.
        zendaril::SplitCurrencyText(rows[3].Text, iso, name, true);
        SetParamValue(params, block.iso, iso, errors);
        SetParamValue(params, block.name, name, errors);
    }
    for (int b = 0; b < 2; ++b) {
        const zendaril::LimitBlock& block = zendaril::kLimitBlocks[b];
        std::vector<zendaril::sSummRow>& rows = m_limitRows[b];
        if (rows.size() != 3) continue;
        for (int i = 0; i < 3; ++i) {
            CString sumName, isoName, nameName, iso, name;
            sumName.Format("%s%d", block.sum, i + 1);
            isoName.Format("%s%d", block.iso, i + 1);
            nameName.Format("%s%d", block.name, i + 1);
            sum(sumName, rows[i].Sum);
            zendaril::SplitCurrencyText(rows[i].Text, iso, name, false);
            SetParamValue(params, isoName, iso, errors);
            SetParamValue(params, nameName, name, errors);
        }
    }
}

BOOL CLimitCURFormView::Create(CWnd* parent) {
    CRect rect;
    parent->GetClientRect(&rect);
    // Leaves a strip 45 pixels high at the bottom of the host uncovered by the form.
    rect.bottom -= 45;
    if (!CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, IDC_FORM_VIEW))
        return FALSE;
    // Can run only once the window exists, since it attaches and fills the child controls.
    OnInitForm();
    return TRUE;
}

// The three time edits 1016 to 1018 are only attached here; their values are moved by hand in
// LoadFromParams and SaveToParams. The term options 1021, 1022, 1024 and 1027 aren't exchanged at
// all, so UpdateData never changes their ticks.
void CLimitCURFormView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, 1014, m_balAccList);
    DDX_Control(pDX, 1050, m_bank);
    DDX_Control(pDX, 1016, m_begin);
    DDX_Control(pDX, 1017, m_end);
    DDX_Control(pDX, 1018, m_delivery);
    DDX_Control(pDX, 1020, m_permitDateEdit);
    DDX_Control(pDX, 1030, m_docDateEdit);
    DDX_Text(pDX, 1005, m_period);
    DDX_Text(pDX, 1006, m_orgName);
    DDX_Text(pDX, 1007, m_account);
    DDX_Text(pDX, 1008, m_bankName);
    DDX_Text(pDX, 1009, m_director);
    DDX_Text(pDX, 1010, m_accountant);
    DDX_Text(pDX, 1011, m_pointName);
    DDX_Text(pDX, 1012, m_pointAddress);
    DDX_BankBic(pDX, 1050, m_inkasBic);
    DDX_Text(pDX, 1039, m_holidays);
    DDX_Text(pDX, 1013, m_workDays);
    DDX_Text(pDX, 1015, m_phone);
    DDX_Check(pDX, 1041, m_passGain5);
    DDX_Check(pDX, 1042, m_passGain4);
    DDX_Text(pDX, 1045, m_orderSdacha);
    DDX_Text(pDX, 1023, m_days);
    DDX_Text(pDX, 1026, m_dayNames);
    DDX_Text(pDX, 1028, m_others);
    DDX_Text(pDX, 1019, m_permitNumber);
    DDX_Date(pDX, 1020, m_permitDate);
    DDX_Date(pDX, 1030, m_docDate);
    DDX_Text(pDX, 1051, m_addMemo);
}

void CLimitCURFormView::OnInitForm() {
    // This first exchange is made to attach the control members. Without it FillDefaults would
    // work on a balance account list that has no window yet.
    UpdateData(FALSE);
    InitRows();
    for (int b = 0; b < 5; ++b)
        m_grids[b]->Attach(this, zendaril::kSumBlocks[b].control, &m_sumRows[b]);
    for (int b = 0; b < 2; ++b)
        m_grids[5 + b]->Attach(this, zendaril::kLimitBlocks[b].control, &m_limitRows[b]);
    LoadFromParams();
    // Shows the loaded values before UpdateTermControls runs. That method begins by reading the
    // controls, and would otherwise replace the loaded members with what the controls held before.
    UpdateData(FALSE);
    SetTextLimits();
    UpdateTermControls();
    UpdateDeliveryOptions();
}

// Runs in every mode, before any parameter is read. The account, bank name, director and
// accountant shown come from here even for a stored application, because LoadFromParams doesn't
// read them back.
void CLimitCURFormView::FillDefaults() {
    Passport passport;
    LoadPassport(passport, MainConnection);
    m_period.Format("%ld", Date().GetYear());
    m_docDate = Date();
    m_orgName = passport.NameFirma;
    Account* account = m_pHost->m_pAccount;
    IBAN iban;
    if (account) {
        const GlobalData* global = GetGlobalData();
        long found = 0;
        // With IbanMode 1 the IBAN is selected through the database by the account's client and
        // key; otherwise, or without global data, it is set from the account's own text. Without
        // an account the IBAN stays as constructed.
        if (global && global->IbanMode == 1)
            IBAN::SelectIBAN(account->GetClient(), iban, found, MainConnection, account->GetKey());
        else {
            char text[32] = {};
            account->ToStr(text, 0);
            iban.Set(text);
        }
    }
    char printable[64] = {};
    iban.Get(printable, 1);
    m_account = printable;
    m_bankName = passport.BankName;
    m_director = passport.FirstFace;
    m_accountant = passport.SecondFace;
    m_balAccList.ResetContent();
    m_balAccList.SetCheckStyle(BS_AUTOCHECKBOX);
    std::vector<sAnalytic> accounts;
    LoadAnalyticNames(accounts, 467, MainConnection, 1);
    // The code is attached at the index AddString returns, which stays right even if the list
    // sorts its items.
    for (const sAnalytic& a : accounts)
        m_balAccList.SetItemData(m_balAccList.AddString(a.Name), static_cast<DWORD_PTR>(a.AnalyticCode));
}

void CLimitCURFormView::LoadFromParams() {
    FillDefaults();
    const int mode = m_pHost->m_nMode;
    // Modes other than 1 and 2 keep the defaults and read no parameters.
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors;
    const struct {
        const char* name;
        CString* value;
    } texts[] = {{"PeriodRequest", &m_period},    {"OrganizationName", &m_orgName}, {"PointName", &m_pointName},
                 {"PointAddress", &m_pointAddress}, {"ColWorkDays", &m_workDays},   {"SrokGainDays", &m_days},
                 {"SrokGainDayNames", &m_dayNames}, {"SrokGainOthers", &m_others},  {"PermitNumber", &m_permitNumber},
                 {"SrokOrderSdacha", &m_orderSdacha}, {"Holidays", &m_holidays},   {"AddMemo", &m_addMemo},
                 {"BalAcc", &m_balAcc},             {"SrokGain", &m_srokGain},      {"OrderGain", &m_orderGain}};
    for (const auto& t : texts)
        GetParamValue(params, t.name, *t.value, errors);

    CString bank;
    GetParamValue(params, "InkasBankCode", bank, errors);
    // A stored value the bank dictionary doesn't know is taken as a number whose last three digits
    // are the bank's code: "123456789" gives 789, which is looked up for its BIC. If there is
    // none, the field is left empty.
    if (!bank.IsEmpty() && !CBankDict::GetAnalytic(bank.GetString())) {
        const char* bic = CBankDict::GetBICbyCode(std::atol(bank.GetString()) % 1000);
        bank = bic ? bic : "";
    }
    m_inkasBic = bank;

    GetParamValue(params, "PhoneNumber", m_phone, errors);
    // The edit shows the number without the prefix, which SaveToParams puts back: "+ 375
    // 291234567" is shown as "291234567". Left in place, the prefix would double with each save.
    if (m_phone.Left(6) == kPhonePrefix) m_phone = m_phone.Mid(6);

    // With both set, a missing hour or minute gives false and leaves the edit alone, so the caller
    // can try another pair. A text that Date rejects also leaves the edit alone, but still gives
    // true.
    const auto readTime = [&](const char* hoursName, const char* minutesName, TimeEdit& edit, bool both) {
        CString h, m;
        GetParamValue(params, hoursName, h, errors);
        GetParamValue(params, minutesName, m, errors);
        if (both && (h.IsEmpty() || m.IsEmpty())) return false;
        try {
            edit.SetValue(Date((h + ":" + m).GetString(), DATE_HHMM));
        } catch (const DateError&) {
        }
        return true;
    };
    readTime("WorkTimeBeginH", "WorkTimeBeginM", m_begin, false);
    readTime("WorkTimeEndH", "WorkTimeEndM", m_end, false);
    GetParamDate(params, "PermitDate", m_permitDate, errors);
    GetParamDate(params, "DocDate", m_docDate, errors);
    long flag = 0;
    GetParamLong(params, "PassGain5", flag, errors);
    m_passGain5 = flag == 1;
    // Reset so that the value read for PassGain5 can't be carried over into PassGain4.
    flag = 0;
    GetParamLong(params, "PassGain4", flag, errors);
    m_passGain4 = flag == 1;
    // One edit serves both delivery options. The second pair is tried only if the first lacks its
    // hour or minute.
    if (!readTime("TimeGainH5", "TimeGainM5", m_delivery, true))
        readTime("TimeGainH4", "TimeGainM4", m_delivery, true);
    ReadGrids(params, errors);
    // The rows were changed behind the grids, so they have to be redrawn.
    for (auto& grid : m_grids)
        grid->Invalidate(FALSE);
    // Parameter errors are reported but don't stop the form from opening with whatever could be
    // read.
    if (!errors.IsEmpty()) ::MessageBox(nullptr, errors, "Ошибки в структуре параметров !", MB_OK | MB_ICONERROR);
    ShowOptions();
}

// Rebuilds the ticks from which texts are filled. The daily text wins over the days, and the day
// names win over the other term. Enabling the matching edits is left to UpdateTermControls, which
// OnInitForm calls later.
void CLimitCURFormView::ShowOptions() {
    if (!m_srokGain.IsEmpty())
        SetChecked(1021, true);
    else if (!m_days.IsEmpty())
        SetChecked(1022, true);
    if (!m_dayNames.IsEmpty())
        SetChecked(1024, true);
    else if (!m_others.IsEmpty())
        SetChecked(1027, true);
    // The balance accounts of the text ticked in the list.
    CString codes;
    // Whole names are compared in lower case, so an item isn't ticked merely because its name is
    // part of another. The blank after each comma is trimmed: "A, B" gives "a" and "b".
    CString text = m_balAcc;
    zendaril::ChangeCaseRus(text, 0);
    for (int i = 0; i < m_balAccList.GetCount(); ++i) {
        CString item;
        m_balAccList.GetText(i, item);
        zendaril::ChangeCaseRus(item, 0);
        int start = 0;
        for (;;) {
            CString part = text.Tokenize(",", start);
            // Tokenize sets start to -1 when no part is left, which ends the search for this item.
            if (start < 0) break;
            part.TrimLeft(" ");
            if (part == item) m_balAccList.SetCheck(i, 1);
        }
    }
}

// Takes the length from the parameter's format: "C(20)" gives 20. For the phone 6 is subtracted,
// leaving 14 characters to type, because the prefix is added on saving. Formats without a bracket
// set no limit.
void CLimitCURFormView::SetTextLimits() {
    const struct {
        const char* name;
        int id;
        int less;
    } limits[] = {{"PeriodRequest", 1005, 0}, {"PointName", 1011, 0},      {"PointAddress", 1012, 0},
                  {"ColWorkDays", 1013, 0},   {"SrokGainOthers", 1028, 0}, {"SrokGainDays", 1023, 0},
                  {"SrokGainDayNames", 1026, 0}, {"PermitNumber", 1019, 0}, {"SrokOrderSdacha", 1045, 0},
                  {"AddMemo", 1051, 0},       {"PhoneNumber", 1015, 6}};
    for (const CParam& p : *m_pHost->m_pParams) {
        const CString format = p.Format;
        if ((format.Left(1) != "C" && format.Left(1) != "N") || format == "N13") continue;
        const int open = format.Find('(');
        if (open < 0) continue;
        const int n = std::atoi(format.Mid(open + 1).GetString());
        const CString name = p.ShortName();
        for (const auto& l : limits)
            if (name == l.name)
                if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(l.id))) edit->SetLimitText(n - l.less);
    }
}

bool CLimitCURFormView::Checked(int id) {
    CButton* b = static_cast<CButton*>(GetDlgItem(id));
    return b && b->GetCheck() == BST_CHECKED;
}

void CLimitCURFormView::SetChecked(int id, bool on) {
    if (CButton* b = static_cast<CButton*>(GetDlgItem(id))) b->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// Reads the window first, so that text typed in the fields that stay enabled survives the write at
// the end. The text of an option that is off is emptied, not just disabled, so it can't be saved
// with another option.
void CLimitCURFormView::UpdateTermControls() {
    UpdateData(TRUE);
    const struct {
        int option, edit;
        CString* text;
    } pairs[] = {{1022, 1023, &m_days}, {1024, 1026, &m_dayNames}, {1027, 1028, &m_others}};
    for (const auto& p : pairs) {
        const bool on = Checked(p.option);
        GetDlgItem(p.edit)->EnableWindow(on);
        if (!on) p.text->Empty();
    }
    GetDlgItem(1025)->EnableWindow(Checked(1024));
    UpdateData(FALSE);
}

// Called after OnCommand has cleared the opposite button, so the two flags take the final state of
// the pair.
void CLimitCURFormView::UpdateDeliveryOptions() {
    UpdateData(TRUE);
    m_passGain5 = Checked(1041);
    m_passGain4 = Checked(1042);
}

void CLimitCURFormView::CollectBalAcc() {
    m_balAcc = JoinChecked(m_balAccList);
}

// The text is a member bound to an edit. The first exchange brings what was typed into it before
// the dialog copies it; after Cancel the last exchange shows it unchanged.
void CLimitCURFormView::ChooseDays(CString& text) {
    UpdateData(TRUE);
    CWeekDaysDlg dlg(text, this);
    if (dlg.DoModal() == IDOK) text = dlg.m_text;
    UpdateData(FALSE);
}

BOOL CLimitCURFormView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        // The daily term excludes the three other options. Options 1022 and 1024 may be ticked
        // together, so clicking one leaves the other alone, while 1027 again stands by itself.
        case 1021:
            for (int other : {1022, 1024, 1027})
                SetChecked(other, false);
            UpdateTermControls();
            return TRUE;
        case 1022:
        case 1024:
            SetChecked(1021, false);
            SetChecked(1027, false);
            UpdateTermControls();
            return TRUE;
        case 1027:
            for (int other : {1021, 1022, 1024})
                SetChecked(other, false);
            UpdateTermControls();
            return TRUE;
        // 1041 and 1042 exclude each other because they share the single time edit 1018.
        case 1041:
            SetChecked(1042, false);
            UpdateDeliveryOptions();
            return TRUE;
        case 1042:
            SetChecked(1041, false);
            UpdateDeliveryOptions();
            return TRUE;
        case 1025:
            ChooseDays(m_dayNames);
            return TRUE;
        case 1040:
            ChooseDays(m_holidays);
            return TRUE;
        case IDOK:
            // OK from inside the form: the host's OK saves.
            if (LeaveForSave(m_pHost->GetDlgItem(IDOK))) m_pHost->SendMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        default:
            break;
        }
    }
    // Keeps m_balAcc in step when the focus leaves the list; the message still goes on to the base
    // class.
    if (id == 1014 && code == LBN_KILLFOCUS) CollectBalAcc();
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CLimitCURFormView::PreTranslateMessage(MSG* msg) {
    // Enter in 1045 moves on to the next control, and on the button 1025 it opens the choice of
    // days. Returning TRUE ends the handling of the key, so it doesn't also reach the control.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        if (id == 1045) {
            m_pHost->NextDlgCtrl();
            return TRUE;
        }
        if (id == 1025) {
            ChooseDays(m_dayNames);
            return TRUE;
        }
    }
    // Escape is the host's, which cancels; "+" and "-" go to the control as typed.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;
    if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) return FALSE;
    return CFormView::PreTranslateMessage(msg);
}

// Combines button states with the text members, so the members must be current; SaveToParams calls
// UpdateData(TRUE) before it.
CString CLimitCURFormView::GetTermText() {
    zendaril::TermOptions o;
    o.daily = Checked(1021);
    o.everyDays = Checked(1022);
    o.weekDays = Checked(1024);
    o.others = Checked(1027);
    return zendaril::TermText(o, m_days, m_dayNames, m_others);
}

// Gives 1 on success and 0 after showing the collected errors. The host's parameters are written
// directly as it goes, so those set before an error was met keep their new values.
int CLimitCURFormView::SaveToParams() {
    UpdateData(TRUE);
    CollectBalAcc();
    // Line breaks become single spaces, so both texts are stored as one line.
    m_orderSdacha.Replace("\r\n", " ");
    m_holidays.Replace("\r\n", " ");
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors;
    const auto text = [&](const char* name, const CString& value) { SetParamValue(params, name, value, errors); };
    // Stores hour and minute as two-digit texts: 9:05 gives "09" and "05". If the edit's value
    // can't be read as a time, "00" and "00" are stored.
    const auto time = [&](const char* hoursName, const char* minutesName, TimeEdit& edit) {
        long h = 0, m = 0;
        try {
            const Date t = edit.GetValue();
            h = t.GetHour();
            m = t.GetMinute();
        } catch (const DateError&) {
        }
        text(hoursName, TwoDigits(h));
        text(minutesName, TwoDigits(m));
    };
    text("PeriodRequest", m_period);
    text("OrganizationName", m_orgName);
    text("ClientBankName", m_bankName);
    text("PointName", m_pointName);
    text("PointAddress", m_pointAddress);
    text("BalAcc", m_balAcc);
    text("InkasBankCode", m_inkasBic);
    text("ColWorkDays", m_workDays);
    // The prefix is added even to an empty number; such a value loads back as an empty field.
    text("PhoneNumber", kPhonePrefix + m_phone);
    time("WorkTimeBeginH", "WorkTimeBeginM", m_begin);
    time("WorkTimeEndH", "WorkTimeEndM", m_end);
    SetParamString(params, "OrderGain", "", errors);
    // ShowOptions only tests whether this text is empty, so any non-empty wording would tick 1021
    // on loading.
    text("SrokGain", Checked(1021) ? "ежедневно" : "");
    text("SrokGainDays", m_days);
    text("SrokGainDayNames", m_dayNames);
    text("SrokGainOthers", m_others);
    text("SrokGain1Str", GetTermText());
    // Both pairs are blanked before one is filled. Otherwise, after a switch from 1041 to 1042,
    // the old first pair would remain and LoadFromParams, which tries it first, would show the old
    // time.
    const char* empty[] = {"TimeGainH5", "TimeGainM5", "TimeGainH4", "TimeGainM4"};
    for (const char* name : empty)
        SetParamString(params, name, "", errors);
    if (Checked(1041))
        time("TimeGainH5", "TimeGainM5", m_delivery);
    else if (Checked(1042))
        time("TimeGainH4", "TimeGainM4", m_delivery);
    text("PermitNumber", m_permitNumber);
    SetParamDate(params, "PermitDate", m_permitDate, errors);
    SetParamDate(params, "DocDate", m_docDate, errors);
    text("SrokOrderSdacha", m_orderSdacha);
    text("Holidays", m_holidays);
    WriteGrids(params, errors);
    text("AddMemo", m_addMemo);
    SetParamInt(params, "PassGain5", Checked(1041) ? 1 : 0, errors);
    SetParamInt(params, "PassGain4", Checked(1042) ? 1 : 0, errors);
    if (!errors.IsEmpty()) {
        MessageBox(errors, "Ошибки в структуре параметров !", MB_OK | MB_ICONERROR);
        return 0;
    }
    return 1;
}

BEGIN_MESSAGE_MAP(CFrameDialog, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CFrameDialog::CFrameDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                           CWnd* parent)
    : CStdFormDlg(IDD_FRAME_DIALOG, mode, params, account, &m_id, &m_status, parent), m_id(id), m_status(status) {}

CFrameDialog::~CFrameDialog() = default;

long CFrameDialog::GetQueryType() const {
    return zendaril::kQueryType;
}

CString CFrameDialog::GetLayoutKey() const {
    return "DialogParameters\\CFrameDialog_ZendarilView";
}

// The module's resources are selected for the whole method, as the view's template is loaded
// during Create.
void CFrameDialog::CreateForm() {
    CModuleResourceManage resources(zendaril::ResourceModule());
    m_pForm = new CLimitCURFormView(this);
    if (!m_pForm->Create(this)) {
        // With a null form SaveForm reports failure and FocusControl does nothing, so the other
        // methods can still be called.
        m_pForm = nullptr;
        return;
    }
    // Sizes from here on move the children by their change.
    m_follower.Start(this);
    m_pForm->SetFocus();
}

int CFrameDialog::SaveForm() {
    return m_pForm ? m_pForm->SaveToParams() : 0;
}

// The page pointer may be null; otherwise it gets -1, as there is a single form. The namespace
// must be written out, since inside the class the bare name means this method.
long CFrameDialog::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    if (page) *page = -1;
    return zendaril::CheckQueryInternal(query, parent, controlId);
}

// Ids of 0 or less mean that there is no control to go to. Disabled or hidden controls are
// skipped, such as 1023 while 1022 isn't ticked.
void CFrameDialog::FocusControl(int controlId, int) {
    if (!m_pForm || controlId <= 0) return;
    CWnd* control = m_pForm->GetDlgItem(controlId);
    if (control && control->IsWindowEnabled() && control->IsWindowVisible()) control->SetFocus();
}

void CFrameDialog::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // The form grows with the dialog; OK and Cancel go down with its bottom
    // and right by half its widening, the Ctrl+R hint down only.
    m_follower.Follow(this, type, cx, cy,
                      {{IDC_FORM_VIEW, 0, 0, 2, 2}, {IDOK, 1, 2, 0, 0}, {IDCANCEL, 1, 2, 0, 0}, {1014, 0, 2, 0, 0}});
}
