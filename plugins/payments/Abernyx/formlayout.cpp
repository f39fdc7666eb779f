// How the payment order form lays itself out while the user works: the payer
// block by the payer kind, the payee block by the payee's account and bank
// (budget, non-resident, deal data), and the reactions of single fields.
#include "form.h"

#include "addparamsdlg.h"
#include "recipientlinks.h"

#include "analyticchoice.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "paramio.h"
#include "passport.h"
#include "plugins/payments/common/paycommon.h"

namespace abernyx {

namespace {

const UINT kNonResidentControls[] = {1048, 1049, 1050, 1051, 1031, 1032, 1033};

bool IsTransitBalance(long balance) {
    return balance == 3021 || balance == 3819;
}

void LayoutEnable(CWnd& form, int id, bool enable) {
    if (CWnd* c = form.GetDlgItem(id)) c->EnableWindow(enable);
}

// The organisation's option of analytic type 571 exists and is open.
bool LayoutOptionOn(long code) {
    sChoiceAnalytic option;
    option.AnalyticType = 571;
    option.AnalyticCode = code;
    bool found = false;
    option.Select(0, MainConnection, &found);
    return found && option.IsOpen == 1;
}

} // namespace

void CRubPlatDialog::ShowPayerKind() {
    SetDlgItemText(1143, m_isFiz ? "Плательщик ИП (физ.лицо)" : "Плательщик");
    CWnd* name = GetDlgItem(1002);
    if (!name) return;
    name->SendMessage(EM_SETREADONLY, TRUE);
    CRect r;
    name->GetWindowRect(&r);
    ScreenToClient(&r);
    if (m_nameHeight < 0) m_nameHeight = r.Height();
    const bool layout146 = GetFormTemplateId() == IDD_FORM_EDITION2;
    int height = m_nameHeight;
    ShowControl(1178, m_isFiz != 0);
    if (m_isFiz) {
        height = m_nameHeight - 20;
        for (int id : {static_cast<int>(IDC_PAYER_ADDRESS_LABEL), 1132}) {
            if (layout146)
                ShowControl(id, true);
            else
                LayoutEnable(*this, id, true);
        }
        if (m_edition == 8 || m_edition == 14) {
            ShowControl(IDC_PAYER_ADDRESS_LABEL, false);
            LayoutEnable(*this, 1132, false);
            ShowControl(1132, false);
        }
        if (m_edition == 9) {
            LayoutEnable(*this, IDC_PAYER_ADDRESS_LABEL, false);
            LayoutEnable(*this, 1132, false);
        }
    } else if (layout146) {
        ShowControl(IDC_PAYER_ADDRESS_LABEL, false);
        ShowControl(1132, false);
        height = m_nameHeight + 20;
    } else {
        LayoutEnable(*this, IDC_PAYER_ADDRESS_LABEL, false);
        LayoutEnable(*this, 1132, false);
    }
    name->MoveWindow(r.left, r.top, r.Width(), height);
}

void CRubPlatDialog::ShowIdNumberFields(bool show) {
    try {
        for (int id : {21060, 21061, 21062, 21064})
            ShowControl(id, show);
    } catch (...) {
    }
}

int CRubPlatDialog::IsNonResidentPayee() const {
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    return balance == 1702 || balance == 1722 || PayeeBankCode() % 1000 == 111 ? 1 : 0;
}

int CRubPlatDialog::UpdateSpecialRecipientFlag() {
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    m_specialRecipient = IsNonResidentPayee() || IsTransitBalance(balance) ? 1 : 0;
    return m_specialRecipient;
}

void CRubPlatDialog::SetRecipientUNP(const CString& unp) {
    if (m_edition != 17) {
        SetDlgItemText(1018, unp);
        return;
    }
    const IBAN payee(Text(1016).Trim().GetString());
    const bool second = !payee.IsEmpty() && payee.GetBalance() == 1702;
    ShowControl(1092, second);
    LayoutEnable(*this, 1092, second);
    ShowControl(1018, !second);
    if (second) {
        SetDlgItemText(1018, "");
        if (!unp.IsEmpty() && unp != "0") SetDlgItemText(1092, unp);
        return;
    }
    if (unp.GetLength() == 9 && unp != "0")
        SetDlgItemText(1018, unp);
    else if (unp != "0")
        SetDlgItemText(1018, "");
    SetDlgItemText(1092, "");
}

// The deal's data a resident payee outside the transit accounts does not
// carry; the charges, the new deal number and the beneficiary's country are
// the caller's to keep or clear.
static void ClearDealData(sAddParams& a, bool keepCommission) {
    a.DealCurrency = 0;
    a.DealSum = Money(0.0);
    a.OperationCode.Empty();
    a.DealDate = Date(0L);
    a.Number1.Empty();
    a.Number2.Empty();
    if (!keepCommission) a.CommissionAccount = IBAN();
    a.ContractCurrency = -1;
    a.PayerCountry = a.SupplierCountry = -1;
}

void CRubPlatDialog::ResetDealData(bool keepCommission) {
    sAddParams& a = *m_add;
    ClearDealData(a, keepCommission);
    a.Charges = 0;
    a.NewNumber = PSPNum();
    if (m_edition != 15) a.BeneficiaryCountry = -1;
}

int CRubPlatDialog::UpdateNonResidentLayout() {
    const int nonResident = IsNonResidentPayee();
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    UpdateTaxCertificateControls(nonResident != 0);
    for (UINT id : kNonResidentControls)
        ShowControl(id, nonResident != 0);
    // Edition 1 names the payer by the account's owner, with the address for a non-resident payee.
    auto ownerName = [&](bool withAddress) {
        CString name = m_ownerName;
        if (withAddress) {
            name += ", " + m_ownerAddress;
            const CParam* limit = FindParamByShortName(*m_host->m_pParams, "Name");
            const long n = limit ? GetParamMaxLength(limit->Format) : 0;
            if (n > 0) name = name.Left(n);
        }
        m_docBlock.Empty(); // a name made afresh
        if (m_isFiz)
            name = AppendPassportBlock(name, m_docBlock, m_passType, m_passNumber, Date(m_passIssued),
                                       m_passDepartment, m_passIdent);
        MakeUpperText(name);
        MakeUpperText(m_docBlock);
        SetDlgItemText(1002, name);
    };
    if (nonResident) {
        SetDlgItemText(1053, "Получатель-НЕРЕЗИДЕНТ");
        SetDlgItemText(1054, "Банк-корреспондент");
        SetDlgItemText(1047, "Платеж на банк-нерезидент");
        LayoutEnable(*this, 3, true);
        if (m_edition == 1) ownerName(true);
        return 1;
    }
    SetDlgItemText(1053, "");
    SetDlgItemText(1054, "Банк получателя");
    for (int id : {1031, 1032, 1033})
        SetDlgItemText(id, "");
    if (payee.IsEmpty() || GetBudgetAccountKind(payee) == 0) SetDlgItemText(1047, "");
    if (m_edition != 8) {
        LayoutEnable(*this, 3, false);
        sAddParams& a = *m_add;
        if (!IsTransitBalance(balance)) {
            a.Charges = 0;
            a.CommissionAccount = IBAN();
            a.DealDate = Date(0L);
            a.Number1.Empty();
            a.Number2.Empty();
            a.NewNumber = PSPNum();
            a.DealSum = Money(0.0);
            a.DealCurrency = a.ContractCurrency = -1;
            a.PayerCountry = a.SupplierCountry = -1;
            a.GoodsCodes.Empty();
        }
        if (m_edition == 15 || IsTransitBalance(balance)) {
            a.CorrAccount.Empty();
            a.CorrBankCode.Empty();
            a.CorrBankName.Empty();
        } else {
            a.BeneficiaryCountry = -1;
        }
    }
    if (m_edition == 1) ownerName(false);
    return 0;
}

void CRubPlatDialog::UpdateBudgetLayout() {
    UpdateSpecialRecipientFlag();
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    int kind = payee.IsEmpty() ? 0 : GetBudgetAccountKind(payee);
    if (kind == 3 && GetOwnerBankKind() == 2) kind = 0;
    const int budgetControls[] = {1025, 1029, 1063, 1021, 1028};
    if (kind != 0) {
        SetDlgItemText(1047, kind == 1   ? "НАЛОГИ (республиканский бюджет)"
                             : kind == 2 ? "НАЛОГИ (местный бюджет)"
                                         : "НАЛОГИ (доп. счета без контролей)");
        for (int id : budgetControls)
            LayoutEnable(*this, id, true);
        ShowControl(1063, true);
        ShowControl(1104, true);
        if (kind != 3 && !m_queueBudgetDefault) {
            SetDlgItemText(1030, "13");
            m_queueBudgetDefault = true;
            m_queueOtherDefault = false;
        }
        return;
    }
    SetDlgItemText(1047, "");
    LayoutEnable(*this, 1021, m_edition == 9);
    LayoutEnable(*this, 1028, m_edition == 9);
    const bool budgetCode = LayoutOptionOn(11);
    for (int id : {1025, 1029, 1063})
        LayoutEnable(*this, id, budgetCode);
    ShowControl(1063, budgetCode);
    ShowControl(1104, budgetCode);
    // The budget code edit shows the code 0 as empty.
    if (!budgetCode) SetDlgItemText(1025, "");
    if (!m_queueOtherDefault) {
        SetDlgItemText(1030, "22");
        m_queueOtherDefault = true;
        m_queueBudgetDefault = false;
    }
    if (!UpdateNonResidentLayout() && !IsTransitBalance(balance)) {
        ResetDealData(m_edition == 8);
        return;
    }
    if (!IsNonResidentPayee()) LayoutEnable(*this, 3, true);
    if (!m_specialRecipient) m_add->CommissionAccount = IBAN();
}

void CRubPlatDialog::ApplyAdditionalParamRule() {
    if (m_links) m_links->CheckLocalBudgetAccount();
    const int nonResident = UpdateNonResidentLayout();
    const IBAN payee(Text(1016).Trim().GetString());
    const long balance = payee.IsEmpty() ? 0 : payee.GetBalance();
    sAddParams& a = *m_add;
    const double amount = TypedAmount();
    if (!nonResident && !IsTransitBalance(balance)) {
        ClearDealData(a, m_edition == 8);
        UpdateNaznCode(amount, payee);
        return;
    }
    if (!nonResident) LayoutEnable(*this, 3, true);
    if (!m_specialRecipient) a.CommissionAccount = IBAN();
    UpdateNaznCode(amount, payee);
}

void CRubPlatDialog::OnPayeeBankChange() {
    UpdateAddClientButton();
    if (m_edition != 1 || !GetDlgItem(1207)) return;
    const long payer = CBankDict::GetCodebyBIC(Text(1005).Trim().GetString()) % 1000;
    const bool same = PayeeBankCode() > 0 && PayeeBankCode() % 1000 == payer;
    if (!same) CheckDlgButton(1207, BST_UNCHECKED);
    LayoutEnable(*this, 1207, same);
}

void CRubPlatDialog::OnPayeeAccountKillFocus() {
    UpdateBudgetLayout();
    if (m_links) m_links->CheckLocalBudgetAccount();
    UpdateNaznCode(TypedAmount(), IBAN(Text(1016).Trim().GetString()));
    CString unp = Text(1018).Trim();
    if (m_edition == 17 && unp.IsEmpty()) unp = Text(1092).Trim();
    SetRecipientUNP(unp);
}

void CRubPlatDialog::OnAmountKillFocus() {
    const double amount = TypedAmount();
    SetDlgItemText(1024, AmountInWords(amount));
    UpdateNaznCode(amount, IBAN(Text(1016).Trim().GetString()));
    CalcVatSum();
    ApplyEntrepreneurPassport(0);
}

void CRubPlatDialog::ValidateControlText(int id) {
    if (m_inTextFix) return;
    CWnd* edit = GetDlgItem(id);
    if (!edit) return;
    CString text = Text(id);
    if (ValidateSymbols(text, this)) return;
    m_inTextFix = true;
    const LRESULT sel = edit->SendMessage(EM_GETSEL);
    edit->SetWindowText(text);
    edit->SendMessage(EM_SETSEL, LOWORD(sel), HIWORD(sel));
    m_inTextFix = false;
}

void CRubPlatDialog::OnNumberChange() {
    if (m_inTextFix) return;
    ValidateControlText(1008);
    CString text = Text(1008);
    if (text.Find('.') < 0) return;
    ::MessageBox(GetSafeHwnd(), "Введен недопустимый символ '.'(точка)! Он будет удален!", "Контроль",
                 MB_OK | MB_ICONWARNING);
    CWnd* edit = GetDlgItem(1008);
    const LRESULT sel = edit->SendMessage(EM_GETSEL);
    int caret = LOWORD(sel);
    // The caret stays after the characters that stay.
    for (int i = 0; i < LOWORD(sel) && i < text.GetLength(); ++i)
        if (text[i] == '.') --caret;
    text.Remove('.');
    m_inTextFix = true;
    edit->SetWindowText(text);
    edit->SendMessage(EM_SETSEL, caret, caret);
    m_inTextFix = false;
}

void CRubPlatDialog::OnQueueChange() {
    const bool salary = Text(1030).Trim() == "04";
    ShowControl(1098, salary);
    ShowControl(1099, salary);
    if (!salary) {
        SendDlgItemMessage(1098, CB_SETCURSEL, static_cast<WPARAM>(-1));
        m_monthZP = -1;
    }
}

void CRubPlatDialog::OnDateKillFocus() {
    if (m_inTextFix) return;
    Date date{0L};
    try {
        const CString text = Text(1011).Trim();
        if (!text.IsEmpty()) date = Date(text.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        date = Date(0L);
    }
    const char* error = nullptr;
    if (date.ToLong() == 0 || date.GetYear() == 1900)
        error = "Неверное значение даты!";
    else if (date.GetYear() % 100 == 0)
        error = "Параметр \"Дата документа\" (DatePlt) неверный формат или значение данных.";
    if (error) {
        m_inTextFix = true;
        ::MessageBox(GetSafeHwnd(), error, "Ошибка", MB_OK | MB_ICONERROR);
        SetCurrentDate(date);
        char text[Date::StrSize] = {};
        SetDlgItemText(1011, date.ToStr(text, DATE_DDMMYYYY));
        if (CWnd* c = GetDlgItem(1011)) c->SetFocus();
        m_inTextFix = false;
    }
    if (GetOwnerBankKind() == 2 || m_edition == 3) SetDlgItemText(1015, Text(1011).Trim());
}

} // namespace abernyx
