/*
 * Runs the dialog in which a type 252 query is entered, edited or copied, and stores the result.
 * OnInitDialog attaches the controls and fills the lists, InitInputParam loads the caller's
 * parameters into members, and UpdateData then moves values between members and controls.
 * OnCommand keeps the code list, the rate and the loan term in step with the user's choices. OnOK
 * reads the controls, has SaveInputParam write them to the caller's parameter vector, and stores
 * the query built from it once CheckQueryInternal accepts it. That vector is held by pointer and
 * must outlive the dialog.
 */
#include "form.h"

#include <cstdio>
#include <cstdlib>

#include "check.h"
#include "controls/plovent/dateedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/formstore.h"
#include "pluginlib/paramio.h"
#include "pluginlib/squery.h"

namespace lanvessor {

namespace {

// Five rows correspond to the parameter pairs Summ1/vt1 to Summ5/vt5. The loops that load and save
// the grid count to five as well, so the numbers have to change together.
SumGridSettings FiveRowsWithClear() {
    SumGridSettings s;
    s.rows = 5;
    s.clearColumn = true;
    s.layoutKey = "Lanvessor\\CSummsGrid";
    return s;
}

// An amount counts if it still shows at two decimals: 0.004 and -0.004 print as 0.00 and -0.00 and
// are treated as empty, while 0.01 counts. SaveInputParam uses the same test for the summary and
// for the rows, so the two agree.
bool NonZero(const Money& m) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", m.ToDouble());
    return CString(text) != "0.00" && CString(text) != "-0.00";
}

// Indexed by the grid row from 0, so it needs one entry for each of the five rows.
const char* const kNoCurrency[] = {"Не указан тип валюты для первой суммы", "Не указан тип валюты для второй суммы",
                                   "Не указан тип валюты для третей суммы",
                                   "Не указан тип валюты для четвертой суммы",
                                   "Не указан тип валюты для пятой суммы"};

bool InList(long v, std::initializer_list<long> list) {
    for (long x : list)
        if (x == v) return true;
    return false;
}

} // namespace

// Prints six decimals, strips trailing zeros and then restores at least two: 12.5 goes through
// 12.500000 and 12.5 to 12.50, 12 goes through "12." to 12.00, and 12.345 stays as it is. The dot
// stops the stripping, so zeros of the whole part are kept.
CString FormatRate(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    std::string s = text;
    if (s.find('.') != std::string::npos)
        while (!s.empty() && s.back() == '0')
            s.pop_back();
    const size_t dot = s.find('.');
    if (dot == std::string::npos) return CString(s.c_str());
    if (dot + 1 == s.size()) s += "00";
    else if (dot + 2 == s.size()) s += "0";
    return CString(s.c_str());
}

// The purpose is the radio index from 0, one less than the number stored in Nzp. The divisions
// select ranges of codes: code / 10 == 412 means 4120 to 4129, and code / 100 == 42 means 4200 to
// 4299. With no purpose chosen, -1, nothing is allowed.
bool PurposeAllows(int purpose, long code, long group) {
    switch (purpose) {
    case 0: return group == 6 && code / 100 == 42;
    case 1: return group == 6 && code / 10 == 412;
    case 2: return group == 7;
    case 3:
        // Index 3 is the loan purpose, stored as 4, which the check holds to its loan rules.
        return (group == 3 && (code / 10 == 150 || code / 10 == 151)) || ((group == 8 || group == 9) && code / 1000 == 6);
    case 4: return group == 2 && InList(code, {460, 461, 462, 481});
    case 5: return group == 3 && InList(code / 10, {123, 124, 130, 143, 144, 145, 146, 150, 151, 170, 171});
    // This purpose goes by the code alone and ignores the group, so 2500 is allowed through the
    // range 2102 to 2704 whatever group it has.
    case 6:
        return InList(code, {310, 478, 481, 494, 1100, 2714, 2804, 2814, 2904, 2914, 4312, 4313, 4314, 4324, 7121, 7123,
                             7221, 7223, 7511, 8400}) ||
               (code >= 2102 && code <= 2704) || (code >= 3101 && code <= 4114) || (code >= 7111 && code <= 7214) ||
               (code >= 7311 && code <= 7314) || (code >= 7321 && code <= 7324) || (code >= 7411 && code <= 7414) ||
               (code >= 7421 && code <= 7424);
    default: return false;
    }
}

CVneshCtrDlg::CVneshCtrDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                           CWnd* parent)
    : CDialog(IDD_FORM, parent), m_nMode(mode), m_pParams(params), m_pAccount(account), m_nId(id), m_nStatus(status),
      m_grid(FiveRowsWithClear()) {
    // Reloads the shared record on each opening, so the title and captions come from the current
    // definitions. The type is set again before LoadParams so that the call does not depend on
    // what Load left there.
    sQueryType& type = QueryTypeRecord();
    type.QueryType = kQueryType;
    type.Load(MainConnection);
    type.QueryType = kQueryType;
    type.LoadParams(0, MainConnection, 1);
}

// Serves both directions of UpdateData. The sums grid and the account combo take no part in it:
// they are read straight from m_grid and through ChosenAccount when saving.
void CVneshCtrDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Date(pDX, IDC_PLAT_DATE, m_platDate);
    DDX_Text(pDX, IDC_DOG_NUM, m_dogNum);
    DDX_Date(pDX, IDC_DOG_DATE, m_dogDate);
    DDX_Radio(pDX, IDC_PURPOSE_FIRST, m_purpose);
    DDX_Text(pDX, IDC_FREE_TEXT, m_freeText);
    DDX_XCode(pDX, IDC_OPER_CODE, m_operCode);
    DDX_XCode(pDX, IDC_STATUS, m_status);
    DDX_Date(pDX, IDC_LOAN_BEGIN, m_begin);
    DDX_Date(pDX, IDC_LOAN_END, m_end);
    DDX_Check(pDX, IDC_RATE_ON, m_rateOn);
    DDX_AnalyticCode(pDX, IDC_TERM, m_term);
    DDX_Text(pDX, IDC_COUNTERPARTY, m_counterparty);
    DDX_AnalyticCode(pDX, IDC_COUNTRY, m_country);
    DDX_AnalyticCode(pDX, IDC_BANK_COUNTRY, m_bankCountry);
    DDX_Date(pDX, IDC_PRESENTED, m_presented);
    DDX_Text(pDX, IDC_PAPERS, m_papers);
    // The rate by hand: empty while its box is off.
    if (pDX->m_bSaveAndValidate) {
        m_rate = m_rateEdit.GetValue();
    } else {
        m_rateEdit.SetValue(m_rate);
        if (!m_rateOn) m_rateEdit.SetWindowText("");
    }
}

// Compares by IBAN through the pointer kept as item data. Without a match the selection is
// cleared, so a query with an unknown account does not show another one.
bool CVneshCtrDlg::ChooseAccount(const IBAN& iban) {
    for (int i = 0; i < m_accountCombo.GetCount(); ++i) {
        auto* item = reinterpret_cast<sAccountItem*>(m_accountCombo.GetItemData(i));
        if (item && item->Iban == iban) {
            m_accountCombo.SetCurSel(i);
            return true;
        }
    }
    m_accountCombo.SetCurSel(-1);
    return false;
}

// Returns empty text when nothing is chosen, otherwise the IBAN of the selected list entry.
CString CVneshCtrDlg::ChosenAccount() {
    const int at = m_accountCombo.GetCurSel();
    auto* item = at >= 0 ? reinterpret_cast<sAccountItem*>(m_accountCombo.GetItemData(at)) : nullptr;
    if (!item) return CString();
    char plain[64] = {};
    item->Iban.Get(plain, sizeof plain, 0);
    return plain;
}

BOOL CVneshCtrDlg::OnInitDialog() {
    // The controls are attached before the base call because that call already runs
    // DoDataExchange, which writes to m_rateEdit.
    m_accountCombo.SubclassDlgItem(ftrade::IDC_ACCOUNT, this);
    m_platDateEdit.SubclassDlgItem(IDC_PLAT_DATE, this);
    m_dogNumEdit.SubclassDlgItem(IDC_DOG_NUM, this);
    m_dogDateEdit.SubclassDlgItem(IDC_DOG_DATE, this);
    m_freeEdit.SubclassDlgItem(IDC_FREE_TEXT, this);
    m_operCombo.SubclassDlgItem(IDC_OPER_CODE, this);
    m_statusCombo.SubclassDlgItem(IDC_STATUS, this);
    m_beginEdit.SubclassDlgItem(IDC_LOAN_BEGIN, this);
    m_endEdit.SubclassDlgItem(IDC_LOAN_END, this);
    m_rateEdit.SubclassDlgItem(IDC_RATE, this);
    m_termCombo.SubclassDlgItem(IDC_TERM, this);
    m_counterpartyEdit.SubclassDlgItem(IDC_COUNTERPARTY, this);
    m_countryCombo.SubclassDlgItem(IDC_COUNTRY, this);
    m_bankCountryCombo.SubclassDlgItem(IDC_BANK_COUNTRY, this);
    m_presentedEdit.SubclassDlgItem(IDC_PRESENTED, this);
    m_papersEdit.SubclassDlgItem(IDC_PAPERS, this);
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_GRID, this);
    const char* suffix = m_nMode == 0 ? " : Добавление" : m_nMode == 1 ? " : Редактирование" : " : Создание копии";
    SetWindowText(CString(QueryTypeRecord().Name) + suffix);
    // The full code list is read once. FillOperationCodes filters this copy on every change of
    // purpose without going back to the database.
    LoadChoiceAnalytics(m_codes, 212, MainConnection, 1);
    if (m_accounts.Load() == 1) {
        m_accountCombo.ResetContent();
        // The combo keeps bare pointers to the entries of m_accounts, so that list must not be
        // reloaded or freed while the combo is in use. The index returned by AddString is used
        // because a sorted combo may place the line elsewhere.
        for (sAccountItem* item : m_accounts.items)
            m_accountCombo.SetItemData(m_accountCombo.AddString(ftrade::AccountComboText(*item)),
                                       reinterpret_cast<DWORD_PTR>(item));
    }
    m_statusCombo.ResetContent();
    const char* const statuses[] = {"1- без разрешения НБ РБ", "2- с разрешения НБ РБ", "3- уведомление",
                                    "4- свободный"};
    // The item data runs from 1 to 4, the values SaveInputParam accepts for StatusOper.
    for (int i = 0; i < 4; ++i)
        m_statusCombo.SetItemData(m_statusCombo.AddString(statuses[i]), static_cast<DWORD_PTR>(i + 1));
    // Takes input limits from the parameter formats. C(34) limits its edit to 34 characters;
    // N(10,4) on the rate gives 10 - 4 - 1 = 5 whole digits and 4 decimals, one place being left
    // for the point. Formats without a usable pair of brackets are skipped.
    for (const CParam& p : *m_pParams) {
        const CString& f = p.Format;
        if (f.IsEmpty() || (f[0] != 'C' && f[0] != 'N')) continue;
        const int open = f.Find('('), close = f.Find(')');
        if (open < 0 || close <= open + 1) continue;
        const CString inside = f.Mid(open + 1, close - open - 1);
        const int n = std::atoi(inside), comma = inside.Find(',');
        const int m = comma >= 0 ? std::atoi(inside.Mid(comma + 1)) : 0;
        int id = 0;
        if (p.Name == "DogNum") id = IDC_DOG_NUM;
        else if (p.Name == "NonResidentName") id = IDC_COUNTERPARTY;
        else if (p.Name == "Papers") id = IDC_PAPERS;
        else if (p.Name == "Nzp5Text") id = IDC_FREE_TEXT;
        else if (p.Name == "Perc") m_rateEdit.SetFormat(n - m - 1, m);
        if (CWnd* w = id ? GetDlgItem(id) : nullptr) w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(n));
    }
    InitInputParam();
    m_grid.OnInitialUpdate();
    // Values are shown, read back and shown again, so the members hold what the controls make of
    // them before the term is worked out.
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdateData(FALSE);
    UpdateTerm();
    return TRUE;
}

void CVneshCtrDlg::InitInputParam() {
    std::vector<CParam>& p = *m_pParams;
    if (m_nMode == 0 || m_nMode == 2) {
        m_presented = Date();
        m_presented = Date(m_presented.ToLong());
        m_platDate = Date(0L);
        m_dogDate = Date(0L);
    }
    CString raised;
    if (m_nMode == 1 || m_nMode == 2) {
        CString failed, error, text;
        // Gathers the names of parameters that could not be read, while loading goes on with the
        // next one. They are reported together at the end.
        auto note = [&](int rc, const char* name) {
            if (rc) failed += CString(name) + " ";
        };
        // An edit reads the presentation date back; a new query or a copy keeps the one set above.
        if (m_nMode == 1) note(GetParamDate(p, "003", m_presented, error), "003");
        IBAN acc;
        note(GetParamIBAN(p, "Acc", acc, error), "Acc");
        // Rows count from 0 and parameter names from 1, so row 0 is filled from Summ1 and vt1.
        for (int r = 0; r < 5; ++r) {
            char summ[8], vt[8];
            std::snprintf(summ, sizeof summ, "Summ%d", r + 1);
            std::snprintf(vt, sizeof vt, "vt%d", r + 1);
            note(GetParamMoney(p, summ, m_grid.m_amounts[static_cast<size_t>(r)], error), summ);
            note(GetParamValue(p, vt, m_grid.m_currencies[static_cast<size_t>(r)], error), vt);
        }
        note(GetParamDate(p, "PlatDate", m_platDate, error), "PlatDate");
        note(GetParamDate(p, "DogDate", m_dogDate, error), "DogDate");
        note(GetParamValue(p, "DogNum", m_dogNum, error), "DogNum");
        note(GetParamValue(p, "NonResidentName", m_counterparty, error), "NonResidentName");
        note(GetParamLong(p, "CodeCountry", m_country, error), "CodeCountry");
        note(GetParamLong(p, "FactPlatName", m_bankCountry, error), "FactPlatName");
        note(GetParamValue(p, "Nzp", text, error), "Nzp");
        // Turns the stored number into the radio index: "4" becomes 3, while "0" and empty text
        // become -1, no button chosen.
        m_purpose = text.IsEmpty() ? -1 : std::atoi(text) - 1;
        note(GetParamLong(p, "OperCode", m_operCode, error), "OperCode");
        note(GetParamValue(p, "Nzp5Text", m_freeText, error), "Nzp5Text");
        note(GetParamValue(p, "StatusOper", text, error), "StatusOper");
        m_status = text.IsEmpty() ? -1 : std::atol(text);
        note(GetParamDate(p, "ZaimBeg", m_begin, error), "ZaimBeg");
        note(GetParamDate(p, "ZaimEnd", m_end, error), "ZaimEnd");
        note(GetParamValue(p, "ZaimFinish", m_zaimFinish, error), "ZaimFinish");
        long on = 0;
        note(GetParamLong(p, "PercCh", on, error), "PercCh");
        m_rateOn = on != 0;
        note(GetParamDouble(p, "Perc", m_rate, error), "Perc");
        note(GetParamLong(p, "OperTimeCode", m_term, error), "OperTimeCode");
        note(GetParamLong(p, "Papers", m_papers, error), "Papers");
        // An account missing from the list takes precedence, and the names gathered by note are
        // then not shown.
        if (!ChooseAccount(acc))
            raised = "Параметр \"Acc\" (Счет) содержит значение не существующее в списке счетов.";
        else if (!failed.IsEmpty())
            raised = "Ошибка при инициализации параметра(ов):" + failed;
    }
    if (!raised.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), raised, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    UpdateData(FALSE);
    const long code = m_operCode;
    const CString free = m_freeText;
    // The codes have to be in the combo before the last UpdateData, which can select a code just
    // among the lines present.
    FillOperationCodes(m_purpose);
    if (m_purpose == 6) m_freeText = free;
    m_operCode = code;
    // A stored rate is dropped when its box is off, in line with the check, which empties Perc in
    // that case.
    if (!m_rateOn) m_rate = 0;
    if (CWnd* w = GetDlgItem(IDC_RATE)) w->EnableWindow(m_rateOn);
    UpdateData(FALSE);
}

// Rebuilds the list for one purpose and leaves m_operCode alone, so the caller decides whether the
// old code is kept, as on loading, or cleared, as on a new choice.
void CVneshCtrDlg::FillOperationCodes(int purpose) {
    m_operCombo.ResetContent();
    for (const sChoiceAnalytic& c : m_codes) {
        if (!PurposeAllows(purpose, c.AnalyticCode, c.RelationAnCode3)) continue;
        CString item;
        // Pads the code to four digits, so 481 reads 0481, while the item data keeps the plain
        // number for the exchange.
        item.Format("%.4ld - %s", static_cast<long>(c.AnalyticCode), c.AnalyticName);
        m_operCombo.SetItemData(m_operCombo.AddString(item), static_cast<DWORD_PTR>(c.AnalyticCode));
    }
    if (CWnd* w = GetDlgItem(IDC_FREE_TEXT)) w->EnableWindow(purpose == 6);
    // Free text belongs to the last purpose. Both the member and the window are cleared, because a
    // later UpdateData(TRUE) would otherwise bring the old text back from the window.
    if (purpose != 6) {
        m_freeText.Empty();
        if (CWnd* w = GetDlgItem(IDC_FREE_TEXT)) w->SetWindowText("");
    }
}

// Reads the controls first so that the dates just typed are used. Missing or reversed dates give
// -1, no term; equal dates are accepted, as in the check.
void CVneshCtrDlg::UpdateTerm() {
    UpdateData(TRUE);
    const Date none(0L);
    m_term = (m_begin != none && m_end != none && !(m_end < m_begin)) ? GetLoanTermCode(m_end, m_begin) : -1;
    UpdateData(FALSE);
}

BOOL CVneshCtrDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    const int first = IDC_PURPOSE_FIRST;
    if (code == BN_CLICKED && id >= first && id <= first + 6) {
        const int before = m_purpose;
        UpdateData(TRUE);
        // Clicking the button that is already chosen keeps the operation code. A real change
        // clears it, since the new list may not contain it.
        if (m_purpose != before) {
            FillOperationCodes(m_purpose);
            m_operCode = -1;
            UpdateData(FALSE);
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_RATE_ON) {
        UpdateData(TRUE);
        // Switching the box either way restarts the rate from 0, and DoDataExchange then blanks
        // the field if the box is off.
        m_rate = 0;
        UpdateData(FALSE);
        if (CWnd* w = GetDlgItem(IDC_RATE)) w->EnableWindow(m_rateOn);
        return TRUE;
    }
    // No return here: the message goes on to the base class after the term is updated.
    if (code == EN_KILLFOCUS && (id == IDC_LOAN_BEGIN || id == IDC_LOAN_END)) UpdateTerm();
    if (code == CBN_SELCHANGE && id == ftrade::IDC_ACCOUNT) {
        UpdateData(TRUE);
        UpdateData(FALSE);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Gives 1 on success and 0 after showing a warning. Parameters are written one after another, so a
// refusal halfway leaves the earlier ones already changed in the caller's vector.
int CVneshCtrDlg::SaveInputParam() {
    std::vector<CParam>& p = *m_pParams;
    CString error;
    auto refuse = [&](const CString& text) {
        ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    };
    auto put = [&](const char* name, const CString& value) { return SetParamValue(p, name, value, error) == 0; };
    if (!put("Acc", ChosenAccount())) return refuse(error);
    CString sums;
    // Builds the printable summary, one line per row that has an amount, such as "100.00 USD" for
    // 100 dollars. Empty rows leave no gap.
    for (int r = 0; r < 5; ++r) {
        const Money& amount = m_grid.m_amounts[static_cast<size_t>(r)];
        if (!NonZero(amount)) continue;
        char text[64] = {};
        sums += CString(amount.ToStr(text)) + " " + m_grid.RowIso(r) + "\r\n";
    }
    if (!put("SumOutPut", sums)) return refuse(error);
    for (int r = 0; r < 5; ++r) {
        char summ[8], vt[8];
        std::snprintf(summ, sizeof summ, "Summ%d", r + 1);
        std::snprintf(vt, sizeof vt, "vt%d", r + 1);
        const Money& amount = m_grid.m_amounts[static_cast<size_t>(r)];
        const CString iso = m_grid.RowIso(r);
        // An amount without a currency is refused with the message for its row. A currency without
        // an amount is accepted, and both parameters of that row are then written empty.
        if (NonZero(amount) && (iso.IsEmpty() || iso == " ")) return refuse(kNoCurrency[r]);
        CString value;
        if (NonZero(amount)) value.Format("%.2lf", amount.ToDouble());
        if (!put(summ, value) || !put(vt, NonZero(amount) ? iso : CString())) return refuse(error);
    }
    if (SetParamDate(p, "PlatDate", m_platDate, error) != 0 || SetParamDate(p, "DogDate", m_dogDate, error) != 0)
        return refuse(error);
    CString country, bankCountry, number;
    if (m_country > 0) country.Format("%03ld", m_country);
    if (m_bankCountry > 0) bankCountry.Format("%03ld", m_bankCountry);
    if (!put("DogNum", m_dogNum) || !put("CodeCountry", country) || !put("NonResidentName", m_counterparty) ||
        !put("FactPlatName", bankCountry))
        return refuse(error);
    // The reverse of loading: index 3 is stored as 4, and no choice as 0, which loads again as -1.
    number.Format("%d", m_purpose >= 0 && m_purpose <= 6 ? m_purpose + 1 : 0);
    if (!put("Nzp", number) || !put("Nzp5Text", m_freeText)) return refuse(error);
    // With no code chosen this writes -1, the value the check refuses with control 1052.
    number.Format("%ld", m_operCode);
    if (!put("OperCode", number)) return refuse(error);
    number.Empty();
    if (m_status >= 1 && m_status <= 4) number.Format("%ld", m_status);
    if (!put("StatusOper", number)) return refuse(error);
    if (SetParamDate(p, "ZaimBeg", m_begin, error) != 0 || SetParamDate(p, "ZaimEnd", m_end, error) != 0)
        return refuse(error);
    if (!put("ZaimFinish", m_zaimFinish) || !put("PercCh", m_rateOn ? "1" : "0")) return refuse(error);
    // A zero rate with the box on is stored as "0.0", so it can be told from a rate that is
    // switched off and stored empty.
    const CString rate = m_rate != 0 ? FormatRate(m_rate) : m_rateOn ? CString("0.0") : CString();
    // The term code goes out empty because the check works it out again from the two loan dates.
    if (!put("Perc", rate) || !put("OperTimeCode", "")) return refuse(error);
    if (SetParamDate(p, "003", m_presented, error) != 0) return refuse(error);
    number.Format("%03ld", m_papers);
    if (!put("Papers", number) || !put("PolutCountry", "") || !put("IsInTime", "")) return refuse(error);
    return 1;
}

void CVneshCtrDlg::OnOK() {
    // Enter in a field arrives here as well. Unless Ctrl or Alt is held or this dialog's own OK
    // button has the focus, it moves to the next control instead of saving. The parent is compared
    // because another window may have a control with the same id.
    const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    CWnd* focus = CWnd::GetFocus();
    if (!held && !(focus && focus->GetDlgCtrlID() == IDOK && focus->GetParent() == this)) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!UpdateData(TRUE)) return;
    if (SaveInputParam() != 1) return;
    CLIENT_SQUERY::sQuery q;
    q.QueryType = kQueryType;
    q.Officer = GetGlobalData()->CurrOfficer;
    if (m_pAccount) q.Account = *m_pAccount;
    q.SetParams(*m_pParams);
    int control = -1, spare = -1;
    // The check edits q itself, so the derived texts and codes are part of what is stored below.
    // Its control number is an id in this dialog, and -1 means there is no field to go to.
    if (CheckQueryInternal(&q, this, &control, &spare) != 1) {
        CWnd* c = control >= 0 ? GetDlgItem(control) : nullptr;
        // Focus moves just to a field the user can reach; the rate, for example, is disabled while
        // its box is off.
        if (c && c->IsWindowEnabled() && c->IsWindowVisible()) GotoDlgCtrl(c);
        return;
    }
    // Modes that do not store close with IDOK after the same check, leaving the values in the
    // caller's parameters.
    if (!FormModeStores(m_nMode)) {
        EndDialog(IDOK);
        return;
    }
    // An edit keeps the status as it was, 20 too.
    if (long rc = StoreFormQuery(q, m_nMode, m_nId, m_nStatus, 16); rc != 1) {
        // The dialog stays open after a failed store, so the entered values are kept and OK can be
        // tried again.
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

} // namespace lanvessor
