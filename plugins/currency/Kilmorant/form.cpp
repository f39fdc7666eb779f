/*
 * Runs the receipt form: shows the document's parameters in controls, keeps dependent fields in
 * step while the user works, and writes the parameters back on save. InitForm attaches the
 * controls, builds the lists and then calls InitInputParam to load the values; afterwards
 * OnCommand routes clicks and changes to small update methods. UpdateData moves values between
 * controls and members, so each of these methods reads the controls first, changes members and
 * writes them back. The parameter list belongs to the host dialog and is reached through m_pHost.
 */
#include "form.h"

#include <cstdio>
#include <cstdlib>

#include "check.h"
#include "core/ostrevan/currencydict.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/paramio.h"

namespace kilmorant {

namespace {

// With a single row, loading and saving use index 0 of the grid alone, and the save blanks Summ2
// to Summ5.
SumGridSettings OneRow() {
    SumGridSettings s;
    s.rows = 1;
    s.layoutKey = "Kilmorant\\CSummsGrid";
    return s;
}

bool NonZero(const Money& m) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", m.ToDouble());
    return CString(text) != "0.00" && CString(text) != "-0.00";
}

// A zero amount is saved as an empty text, not as "0.00", so an unfilled amount stays unfilled in
// the parameters.
CString AmountText(const Money& m) {
    if (!NonZero(m)) return CString();
    CString text;
    text.Format("%.2lf", m.ToDouble());
    return text;
}

void FillYesNo(XComboBox& combo) {
    combo.ResetContent();
    // The value is attached to the index AddString returns, because the template gives these
    // combos CBS_SORT and an item's place need not follow the order of adding.
    combo.SetItemData(combo.AddString("Да"), 1);
    combo.SetItemData(combo.AddString("Нет"), 0);
}

} // namespace

CKilmorantDlg::CKilmorantDlg() : CForeignTradeView(IDD_FORM), m_grid(OneRow()) {}

void CKilmorantDlg::DoDataExchange(CDataExchange* pDX) {
    CForeignTradeView::DoDataExchange(pDX);
    DDX_Date(pDX, IDC_PLAT_DATE, m_platDate);
    DDX_Text(pDX, IDC_DOG_NUM, m_dogNum);
    DDX_Date(pDX, IDC_DOG_DATE, m_dogDate);
    DDX_Text(pDX, IDC_REG_NUM, m_regNum);
    DDX_Text(pDX, IDC_REG_NUM_PREV, m_regPrev);
    DDX_Check(pDX, IDC_REG_OFF, m_regOff);
    DDX_Money(pDX, IDC_AMOUNT_POST, m_amountPost);
    DDX_CurrCode(pDX, IDC_VAL_POST, m_valPost);
    DDX_XCode(pDX, IDC_FACTORING, m_factoring);
    DDX_XCode(pDX, IDC_INSURANCE, m_insurance);
    DDX_XCode(pDX, IDC_RETURN, m_return);
    // The exchange numbers the buttons of the group from IDC_GOODS: 0 goods, 1 services, 2 other,
    // and -1 when none is set. The template's WS_GROUP styles mark where the group starts and
    // ends.
    DDX_Radio(pDX, IDC_GOODS, m_operType);
    DDX_XCode(pDX, IDC_OPER_CODE, m_operCode);
    DDX_Text(pDX, IDC_PURPOSE, m_purpose);
    DDX_XCode(pDX, IDC_PAY_KIND, m_payKind);
    DDX_Money(pDX, IDC_PREPAY, m_prepay);
    DDX_Money(pDX, IDC_POSTPAY, m_postpay);
    DDX_Money(pDX, IDC_TOTAL, m_total);
    DDX_Text(pDX, IDC_COUNTERPARTY, m_counterparty);
    DDX_AnalyticCode(pDX, IDC_COUNTRY, m_country);
    DDX_Text(pDX, IDC_FACT_PAYER, m_factPayer);
    DDX_Date(pDX, IDC_PRESENTED, m_presented);
    DDX_Text(pDX, IDC_PAPERS, m_papers);
}

void CKilmorantDlg::InitForm() {
    CModuleResourceManage resources(Instance());
    m_accountCombo.SubclassDlgItem(ftrade::IDC_ACCOUNT, this);
    m_platDateEdit.SubclassDlgItem(IDC_PLAT_DATE, this);
    m_dogNumEdit.SubclassDlgItem(IDC_DOG_NUM, this);
    m_dogDateEdit.SubclassDlgItem(IDC_DOG_DATE, this);
    m_regNumEdit.SubclassDlgItem(IDC_REG_NUM, this);
    m_regPrevEdit.SubclassDlgItem(IDC_REG_NUM_PREV, this);
    m_amountPostEdit.SubclassDlgItem(IDC_AMOUNT_POST, this);
    m_valPostCombo.SubclassDlgItem(IDC_VAL_POST, this);
    m_factoringCombo.SubclassDlgItem(IDC_FACTORING, this);
    m_insuranceCombo.SubclassDlgItem(IDC_INSURANCE, this);
    m_returnCombo.SubclassDlgItem(IDC_RETURN, this);
    m_operCombo.SubclassDlgItem(IDC_OPER_CODE, this);
    m_purposeEdit.SubclassDlgItem(IDC_PURPOSE, this);
    m_payKindCombo.SubclassDlgItem(IDC_PAY_KIND, this);
    m_prepayEdit.SubclassDlgItem(IDC_PREPAY, this);
    m_postpayEdit.SubclassDlgItem(IDC_POSTPAY, this);
    m_totalEdit.SubclassDlgItem(IDC_TOTAL, this);
    m_counterpartyEdit.SubclassDlgItem(IDC_COUNTERPARTY, this);
    m_countryCombo.SubclassDlgItem(IDC_COUNTRY, this);
    m_factPayerEdit.SubclassDlgItem(IDC_FACT_PAYER, this);
    m_presentedEdit.SubclassDlgItem(IDC_PRESENTED, this);
    m_papersEdit.SubclassDlgItem(IDC_PAPERS, this);
    UpdateData(FALSE);
    m_grid.SubclassDlgItem(IDC_GRID, this);

    FillAccountCombo(m_accountCombo);
    FillYesNo(m_factoringCombo);
    FillYesNo(m_insuranceCombo);
    FillYesNo(m_returnCombo);
    m_payKindCombo.ResetContent();
    m_payKindCombo.SetItemData(m_payKindCombo.AddString("0 - предоплата"), 0);
    m_payKindCombo.SetItemData(m_payKindCombo.AddString("1 - оплата по факту"), 1);
    // Value 2 stands for both kinds at once; the parameter holds it as "0/1".
    m_payKindCombo.SetItemData(m_payKindCombo.AddString("0/1 - предоплата и оплата по факту"), 2);
    std::vector<sChoiceAnalytic> codes;
    LoadChoiceAnalytics(codes, 212, MainConnection, 1);
    for (const sChoiceAnalytic& c : codes) {
        // Sorts the codes into the lists behind the three radio buttons. A code may land in two:
        // 481 serves services and goods, 494 services and other. Of group 3 only 1704 and 1714 are
        // offered, and codes of groups not named here appear nowhere. The lists are only appended
        // to, so they must be empty on entry.
        switch (c.RelationAnCode3) {
        case 1: m_goods.push_back(c); break;
        case 2:
            m_services.push_back(c);
            if (c.AnalyticCode == 481) m_goods.push_back(c);
            if (c.AnalyticCode == 494) m_other.push_back(c);
            break;
        case 3:
            if (c.AnalyticCode == 1704 || c.AnalyticCode == 1714) m_other.push_back(c);
            break;
        case 4:
        case 10: m_other.push_back(c); break;
        default: break;
        }
    }
    SetFieldLimits({{"DogNum", IDC_DOG_NUM},
                    {"NonResidentName", IDC_COUNTERPARTY},
                    {"Papers", IDC_PAPERS},
                    {"PlatNazn", IDC_PURPOSE},
                    {"RegNum", IDC_REG_NUM},
                    {"RegNumPred", IDC_REG_NUM_PREV},
                    {"FactPlatName", IDC_FACT_PAYER}});
    // Must follow the filling of the lists: it picks the account in the filled combo and builds
    // the operation codes from the three vectors above.
    InitInputParam();
    m_grid.OnInitialUpdate();
    UpdateData(FALSE);
    // Reading the controls back gives the members the values as the controls hold them, and the
    // last write shows that result.
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CKilmorantDlg::InitInputParam() {
    const int mode = m_pHost ? m_pHost->m_nMode : 0;
    std::vector<CParam>& p = *m_pHost->m_pParams;
    // Mode 2 passes through both branches: it starts with a new presentation date here and then
    // loads the other values from the parameters like mode 1.
    if (mode == 0 || mode == 2) {
        m_presented = Date();
        m_presented = Date(m_presented.ToLong());
        m_platDate = Date(0L);
        m_dogDate = Date(0L);
    }
    CString raised;
    if (mode == 1 || mode == 2) {
        CString failed, error, text;
        // Collects the names of parameters that failed and lets the loading go on, so one message
        // can list them all.
        auto note = [&](int rc, const char* name) {
            if (rc) failed += CString(name) + " ";
        };
        // Only mode 1 takes the stored presentation date; mode 2 keeps the one set above.
        if (mode == 1) note(GetParamDate(p, "003", m_presented, error), "003");
        IBAN acc;
        note(GetParamIBAN(p, "Acc", acc, error), "Acc");
        note(GetParamMoney(p, "Summ1", m_grid.m_amounts[0], error), "Summ1");
        note(GetParamValue(p, "vt1", m_grid.m_currencies[0], error), "vt1");
        note(GetParamDate(p, "DogDate", m_dogDate, error), "DogDate");
        note(GetParamValue(p, "DogNum", m_dogNum, error), "DogNum");
        note(GetParamValue(p, "RegNum", m_regNum, error), "RegNum");
        note(GetParamValue(p, "RegNumPred", m_regPrev, error), "RegNumPred");
        note(GetParamValue(p, "RegNumOff", text, error), "RegNumOff");
        m_regOff = text == "X";
        note(GetParamMoney(p, "AmountPost", m_amountPost, error), "AmountPost");
        note(GetParamValue(p, "ValPost", text, error), "ValPost");
        // -1 means no currency; the save writes it back as an empty text.
        m_valPost = text.IsEmpty() ? -1 : CCurrencyDictionary::GetCodeByISO(text);
        note(GetParamMoney(p, "Symm", m_prepay, error), "Symm");
        note(GetParamMoney(p, "Symm2", m_postpay, error), "Symm2");
        note(GetParamValue(p, "NonResidentName", m_counterparty, error), "NonResidentName");
        note(GetParamLong(p, "CodeCountry", m_country, error), "CodeCountry");
        note(GetParamValue(p, "FactPlatName", m_factPayer, error), "FactPlatName");
        note(GetParamValue(p, "PlatNazn", m_purpose, error), "PlatNazn");
        note(GetParamDate(p, "PlatDate", m_platDate, error), "PlatDate");
        long operType = 0;
        note(GetParamLong(p, "OperType", operType, error), "OperType");
        // The parameter counts from 1 and the radio group from 0, so 2 becomes 1, services. A
        // value left at 0 becomes -1, no button set.
        m_operType = static_cast<int>(operType) - 1;
        note(GetParamLong(p, "OperCode", m_operCode, error), "OperCode");
        for (auto [name, member] : {std::pair<const char*, long*>{"IsVozvrat", &m_return},
                                    {"IsDolg", &m_factoring},
                                    {"IsStrahVoz", &m_insurance}}) {
            note(GetParamValue(p, name, text, error), name);
            *member = text == "Да" ? 1 : 0;
        }
        note(GetParamLong(p, "Papers", m_papers, error), "Papers");
        note(GetParamValue(p, "PriznOpl", text, error), "PriznOpl");
        // A filled PriznOpl wins. The form itself saves that parameter empty and puts the kind
        // into PriznOpl_String, so its own documents take the other branch.
        if (!text.IsEmpty()) {
            m_payKind = std::atol(text);
        } else {
            note(GetParamValue(p, "PriznOpl_String", text, error), "PriznOpl_String");
            // "0/1" has to be compared as text first, since atol stops at the slash and would give
            // 0, prepayment only.
            m_payKind = text == "0/1" ? 2 : std::atol(text);
        }
        // An account missing from the list is reported alone, ahead of any failed parameters.
        if (!ChooseAccount(m_accountCombo, acc))
            raised = "Параметр \"Acc\" (Счет) содержит значение не существующее в списке счетов.";
        else if (!failed.IsEmpty())
            raised = "Ошибка при инициализации параметра(ов):" + failed;
    }
    if (!raised.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), raised, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The methods called next start by reading the controls; without this write they would replace
    // the loaded members with the old contents of the controls.
    UpdateData(FALSE);
    ApplyRegistrationOff();
    // The code is kept aside because FillOperationCodes empties the combo and clears its
    // selection, and UpdatePaymentKind then reads the controls again. It is put back once the list
    // holds the items of the loaded operation type, and the last write shows it.
    const long code = m_operCode;
    FillOperationCodes();
    UpdatePaymentKind();
    m_operCode = code;
    UpdateData(FALSE);
}

// Ticking the box erases both registration numbers and disables their fields. Clearing it only
// enables the fields again; the erased numbers do not come back.
void CKilmorantDlg::ApplyRegistrationOff() {
    UpdateData(TRUE);
    const bool off = m_regOff != FALSE;
    if (off) {
        m_regNum.Empty();
        m_regPrev.Empty();
        UpdateData(FALSE);
    }
    for (int id : {IDC_REG_NUM, IDC_REG_NUM_PREV})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!off);
}

// Zeroes and disables the amount that the chosen kind does not use. With 100 prepaid and 50
// postpaid, switching to kind 1 leaves 0 and 50 and a total of 50. No selection counts as kind 0,
// and kind 2 keeps both amounts.
void CKilmorantDlg::UpdatePaymentKind() {
    UpdateData(TRUE);
    const long kind = m_payKind < 0 ? 0 : m_payKind;
    auto enable = [&](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    if (kind == 0) {
        enable(IDC_PREPAY, true);
        enable(IDC_POSTPAY, false);
        m_postpay = Money(0.0);
    } else if (kind == 1) {
        m_prepay = Money(0.0);
        enable(IDC_PREPAY, false);
        enable(IDC_POSTPAY, true);
    } else {
        enable(IDC_PREPAY, true);
        enable(IDC_POSTPAY, true);
    }
    // Summed after the unused amount was zeroed, so a disabled field adds nothing.
    m_total = m_prepay + m_postpay;
    UpdateData(FALSE);
}

void CKilmorantDlg::UpdateTotal() {
    UpdateData(TRUE);
    m_total = m_prepay + m_postpay;
    UpdateData(FALSE);
}

void CKilmorantDlg::FillOperationCodes() {
    UpdateData(TRUE);
    m_operCombo.ResetContent();
    CWnd* hint = GetDlgItem(IDC_TRANSPORT_HINT);
    // Hidden for every type first, then shown again for services alone.
    if (hint) hint->ShowWindow(SW_HIDE);
    CWnd* label = GetDlgItem(IDC_PURPOSE_LABEL);
    const std::vector<sChoiceAnalytic>* list = nullptr;
    if (m_operType == 0) {
        if (label) label->SetWindowText("Назначение платежа - наименование товара:");
        list = &m_goods;
    } else if (m_operType == 1) {
        if (label) label->SetWindowText("Назначение платежа - наименование работ, услуг:");
        if (hint) hint->ShowWindow(SW_SHOW);
        list = &m_services;
    } else {
        if (label) label->SetWindowText("Назначение платежа:");
        // With no radio button set the list stays null and the combo is left empty.
        if (m_operType == 2) list = &m_other;
    }
    if (list)
        for (const sChoiceAnalytic& c : *list) {
            CString item;
            // The code is padded to four digits for display, 481 as "0481"; the number itself
            // travels in the item data.
            item.Format("%.4ld - %s", static_cast<long>(c.AnalyticCode), c.AnalyticName);
            m_operCombo.SetItemData(m_operCombo.AddString(item), static_cast<DWORD_PTR>(c.AnalyticCode));
        }
    UpdateData(FALSE);
    // Comes after UpdateData so that no selection made by the exchange survives: a change of
    // operation type makes the user choose the code anew.
    m_operCombo.SetCurSel(-1);
}

BOOL CKilmorantDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_REG_OFF) {
        ApplyRegistrationOff();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_GOODS || id == IDC_SERVICES || id == IDC_OTHER)) {
        FillOperationCodes();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_PAY_KIND) {
        UpdatePaymentKind();
        return TRUE;
    }
    // There is no return here, so the base class still gets the focus notification after the total
    // is refreshed.
    if (code == EN_KILLFOCUS && (id == IDC_PREPAY || id == IDC_POSTPAY)) UpdateTotal();
    if (code == CBN_SELCHANGE && id == ftrade::IDC_ACCOUNT) {
        UpdateData(TRUE);
        UpdateData(FALSE);
        return TRUE;
    }
    return CForeignTradeView::OnCommand(wParam, lParam);
}

// Writes the form into the host's parameter list and returns 1, or shows a message and returns 0
// at the first value refused. Values go straight into the list, so those written before a refusal
// stay there.
int CKilmorantDlg::SaveInputParam() {
    if (!UpdateData(TRUE)) return 0;
    std::vector<CParam>& p = *m_pHost->m_pParams;
    CString error;
    auto refuse = [&](const CString& text) {
        ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    };
    auto put = [&](const char* name, const CString& value) { return SetParamValue(p, name, value, error) == 0; };
    if (!put("Acc", ChosenAccount(m_accountCombo))) return refuse(error);
    const Money& amount = m_grid.m_amounts[0];
    const CString iso = m_grid.RowIso(0);
    CString sum;
    // Gives a text such as "1500.00 USD". The check looks for the currency in the last three
    // characters, so the code must stay at the end.
    if (NonZero(amount)) sum.Format("%.02f %s", amount.ToDouble(), iso.GetString());
    if (!put("SumOutPut", sum)) return refuse(error);
    // A currency is demanded only for a non-zero amount; a single space counts as no currency too.
    if (NonZero(amount) && (iso.IsEmpty() || iso == " ")) return refuse("Не указан тип валюты для первой суммы");
    if (!put("Summ1", AmountText(amount))) return refuse(error);
    // A zero amount drops its currency as well, so vt1 is never saved without Summ1.
    if (!put("vt1", NonZero(amount) ? iso : CString())) return refuse(error);
    for (const char* name : {"Summ2", "vt2", "Summ3", "vt3", "Summ4", "vt4", "Summ5", "vt5"})
        if (!put(name, "")) return refuse(error);
    if (SetParamDate(p, "DogDate", m_dogDate, error) != 0) return refuse(error);
    // The chain stops at the first parameter that fails, so error describes that one. AmountTotal
    // is left empty here because the check works it out from Symm and Symm2.
    if (!put("DogNum", m_dogNum) || !put("DogPrilDate", "") || !put("DogPrilNum", "") || !put("RegNum", m_regNum) ||
        !put("RegNumPred", m_regPrev) || !put("RegNumOff", m_regOff ? "X" : "") || !put("PSPNum", "") ||
        !put("PSPDate", "") || !put("AmountPost", AmountText(m_amountPost)) || !put("AmountTotal", ""))
        return refuse(error);
    const char* valIso = m_valPost > 0 ? CCurrencyDictionary::GetISO(m_valPost) : "";
    if (!put("ValPost", valIso ? valIso : "")) return refuse(error);
    CString country;
    // The country code keeps its leading zeros: 40 is saved as "040". Without a country the text
    // stays empty.
    if (m_country > 0) country.Format("%03ld", m_country);
    if (!put("CodeCountry", country) || !put("NonResidentName", m_counterparty) || !put("FactPlatName", m_factPayer) ||
        !put("PlatNazn", m_purpose))
        return refuse(error);
    CString number;
    // Button 0, 1 or 2 is saved as 1, 2 or 3. Anything else becomes 0, which the check refuses as
    // an operation type that is not set.
    number.Format("%d", m_operType >= 0 && m_operType <= 2 ? m_operType + 1 : 0);
    if (!put("OperType", number)) return refuse(error);
    number.Format("%ld", m_operCode);
    if (!put("OperCode", number)) return refuse(error);
    if (SetParamDate(p, "PlatDate", m_platDate, error) != 0 || SetParamDate(p, "003", m_presented, error) != 0)
        return refuse(error);
    if (!put("Symm", AmountText(m_prepay)) || !put("Symm2", AmountText(m_postpay))) return refuse(error);
    // The member alone cannot tell "Нет" from no choice, as both may be 0. The combo is asked for
    // its selection, and a negative index saves an empty text.
    auto yesNo = [&](int id, long value) {
        return m_pHost && ::SendMessage(GetDlgItem(id)->GetSafeHwnd(), CB_GETCURSEL, 0, 0) < 0 ? CString()
               : value == 1                                                                     ? CString("Да")
                                                                                                : CString("Нет");
    };
    if (!put("IsVozvrat", yesNo(IDC_RETURN, m_return)) || !put("IsDolg", yesNo(IDC_FACTORING, m_factoring)) ||
        !put("IsStrahVoz", yesNo(IDC_INSURANCE, m_insurance)))
        return refuse(error);
    for (const char* name : {"Post2", "Post3", "PostAm2", "PostAm3", "PermissDate", "PermissNum", "PriznOpl"})
        if (!put(name, "")) return refuse(error);
    // The reverse of the loading: 2 becomes "0/1", and a value outside 0 to 2 becomes an empty
    // text.
    const CString kind = m_payKind == 0 ? "0" : m_payKind == 1 ? "1" : m_payKind == 2 ? "0/1" : "";
    if (!put("PriznOpl_String", kind)) return refuse(error);
    number.Format("%03ld", m_papers);
    if (!put("Papers", number)) return refuse(error);
    return 1;
}

} // namespace kilmorant
