/*
 * Lets the user enter a payment's additional parameters: who bears the charges, the commission
 * account, the deal's number and date, the operation code, currencies and countries. Two window
 * templates are registered at program start, and the constructor picks one by the number of the
 * passport's bank. The values live in m_v, which UpdateData carries to and from the controls,
 * while m_nForm says which way of identifying the deal is in force. The length limits and
 * m_nOwnerBankKind are read when the window opens, so they have to be set before DoModal. OnOK
 * checks the values and ends the dialog once they pass.
 */
#include "addparamsdlg.h"

#include <cstdio>
#include <cstdlib>

#include "classloader.h"
#include "core/tevrand/moduleresource.h"
#include "passport.h"
#include "plugins/payments/common/dialogparts.h"
#include "plugins/payments/common/paycommon.h"
#include "resources.h"
#include "platform/win/resources/resources.h"

namespace abernyx {

namespace {

// Both editions share the first list of controls, and the tail adds what differs: edition 15 gets
// an additional account and the correspondent's fields, the other gets the third radio button and
// the beneficiary's country. Code that touches one of these has to allow for a window without it.
orn::res::DialogTemplate AddParamsTemplate(bool edition15) {
    orn::res::DialogTemplate t =
        paydlg::ModalTemplate(edition15 ? static_cast<UINT>(IDD_ADDPARAMS_EDITION15) : static_cast<UINT>(IDD_ADDPARAMS),
                              "Дополнительные параметры", 330, 270);
    t.items = {
        paydlg::Label(0xFFFF, "Расходы по переводу:", 5, 7, 80),
        paydlg::DropList(IDC_AP_CHARGES, 90, 5, 235),
        paydlg::Label(0xFFFF, "Комиссию списать со счета №:", 5, 23, 110),
        paydlg::Edit(IDC_AP_COMMISSION, 120, 21, 170),
        {0xFFFF, "Button", edition15 ? "Дата и номер паспорта сделки" : "Регистрационный номер сделки",
         BS_GROUPBOX, 5, 52, 320, 70},
        {IDC_AP_DATE_FORM, "Button", "дата:", WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 10, 64, 40, 10},
        paydlg::Edit(IDC_AP_DATE, 55, 62, 55),
        paydlg::Label(IDC_AP_NUMBER_LABEL, "номер:", 115, 64, 25),
        paydlg::Edit(IDC_AP_PN1, 145, 62, 60),
        paydlg::Label(IDC_AP_SLASH_LABEL, "/", 208, 64, 5),
        paydlg::Edit(IDC_AP_PN2, 215, 62, 60),
        {IDC_AP_NEW_FORM, "Button", "номер (новый формат):", WS_TABSTOP | BS_AUTORADIOBUTTON, 10, 80, 95, 10},
        paydlg::Edit(IDC_AP_PSPNUM, 110, 78, 100),
        paydlg::Label(IDC_AP_SUM_LABEL, "сумма:", 10, 96, 30, true),
        paydlg::Edit(IDC_AP_SUM, 45, 94, 80, 0, true),
        paydlg::Label(IDC_AP_CURR_LABEL, "валюта:", 135, 96, 30, true),
        paydlg::DropList(IDC_AP_CURR, 170, 94, 100, true),
        paydlg::Label(0xFFFF, "Код операции:", 5, 129, 70),
        paydlg::Edit(IDC_AP_CODE, 80, 127, 40),
        {IDC_AP_CHOOSE_CODE, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 123, 127, 14, 12},
        paydlg::Label(0xFFFF, "Валюта оценки контракта:", 5, 145, 100),
        paydlg::DropList(IDC_AP_PCURR, 110, 143, 215),
        paydlg::Label(0xFFFF, "Страна плательщика:", 5, 161, 100),
        paydlg::DropList(IDC_AP_PDC, 110, 159, 215),
        paydlg::Label(0xFFFF, "Страна поставщика:", 5, 177, 100),
        paydlg::DropList(IDC_AP_PTC, 110, 175, 215),
        paydlg::Label(0xFFFF, "Коды ТН ВЭД:", 5, 209, 100),
        paydlg::Edit(IDC_AP_TNVED, 110, 207, 215),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 250, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 170, 250, 55, 14},
    };
    if (edition15) {
        t.items.push_back(paydlg::Label(0xFFFF, "Доп. счет плательщика:", 5, 39, 110));
        t.items.push_back(paydlg::Edit(IDC_AP_ADDACC, 120, 37, 170, WS_DISABLED));
        t.items.push_back(paydlg::Label(0xFFFF, "Корреспондент банка-корреспондента:", 5, 225, 150));
        t.items.push_back(paydlg::Edit(IDC_AP_CORR_ACC, 5, 235, 100));
        t.items.push_back(paydlg::Edit(IDC_AP_CORR_CODE, 110, 235, 60, ES_UPPERCASE));
        t.items.push_back(paydlg::Edit(IDC_AP_CORR_NAME, 175, 235, 150, ES_UPPERCASE));
    } else {
        t.items.push_back({IDC_AP_NO_REG, "Button", "Регистрация сделки не требуется",
                           WS_TABSTOP | BS_AUTORADIOBUTTON, 10, 110, 150, 10});
        t.items.push_back(paydlg::Label(0xFFFF, "Страна бенефициара:", 5, 193, 100));
        t.items.push_back(paydlg::DropList(IDC_AP_PCC, 110, 191, 215));
    }
    return t;
}

// Defined before the registrar because objects in one source file are initialised in the order of
// their definition; swapped, the registrar would get a table that is not built yet. Both templates
// go in, whichever one a dialog later uses.
const orn::res::Table g_addParamsResources = [] {
    orn::res::Table t;
    t.dialogs.push_back(AddParamsTemplate(false));
    t.dialogs.push_back(AddParamsTemplate(true));
    return t;
}();
const orn::res::Registrar g_addParamsRegistrar(g_addParamsResources, orn::res::Kind::Regular);

// Decides after rounding to two decimals: 0.004 prints as "0.00" and counts as zero, 0.01 does
// not.
bool ApIsZeroSum(const Money& sum) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.2f", sum.ToDouble());
    return std::atof(text) == 0.0;
}

} // namespace

// The bank is asked twice because the base class is constructed before m_edition15. Both answers
// must agree: the flag decides which controls DoDataExchange binds, and binding one that the
// chosen template lacks would fail.
CAddParamsDlg::CAddParamsDlg(CWnd* parent, bool locked)
    : CDialog(GetBankNoByName(GetPassport()->BankName) == 15 ? static_cast<UINT>(IDD_ADDPARAMS_EDITION15)
                                                             : static_cast<UINT>(IDD_ADDPARAMS),
              parent),
      m_locked(locked), m_edition15(GetBankNoByName(GetPassport()->BankName) == 15) {}

INT_PTR CAddParamsDlg::DoModal() {
    // The guard lives for the whole modal run, so the template is looked up in the module of this
    // table.
    CModuleResourceManage resources(orn::res::ModuleOfTable(&g_addParamsResources));
    return CDialog::DoModal();
}

void CAddParamsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AP_CHARGES, m_charges);
    DDX_Control(pDX, IDC_AP_COMMISSION, m_commissionEdit);
    DDX_Control(pDX, IDC_AP_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_AP_PN1, m_number1Edit);
    DDX_Control(pDX, IDC_AP_PN2, m_number2Edit);
    DDX_Control(pDX, IDC_AP_PSPNUM, m_newNumberEdit);
    DDX_Control(pDX, IDC_AP_SUM, m_sumEdit);
    DDX_Control(pDX, IDC_AP_CURR, m_dealCurrencyCombo);
    DDX_Control(pDX, IDC_AP_CODE, m_codeEdit);
    DDX_Control(pDX, IDC_AP_PCURR, m_contractCurrencyCombo);
    DDX_Control(pDX, IDC_AP_PDC, m_payerCountry);
    DDX_Control(pDX, IDC_AP_PTC, m_supplierCountry);
    DDX_Control(pDX, IDC_AP_TNVED, m_goodsEdit);
    // The values follow the control bindings. On the first pass, inside CDialog::OnInitDialog, the
    // charges list is still empty, so its selection has to wait for the UpdateData in
    // ApplyNumberForm.
    DDX_XCode(pDX, IDC_AP_CHARGES, m_v.Charges);
    DDX_Iban(pDX, IDC_AP_COMMISSION, m_v.CommissionAccount);
    DDX_Date(pDX, IDC_AP_DATE, m_v.DealDate);
    DDX_Text(pDX, IDC_AP_PN1, m_v.Number1);
    DDX_Text(pDX, IDC_AP_PN2, m_v.Number2);
    DDX_PSPNum(pDX, IDC_AP_PSPNUM, m_v.NewNumber);
    DDX_Money(pDX, IDC_AP_SUM, m_v.DealSum);
    DDX_CurrCode(pDX, IDC_AP_CURR, m_v.DealCurrency);
    DDX_Text(pDX, IDC_AP_CODE, m_v.OperationCode);
    DDX_CurrCode(pDX, IDC_AP_PCURR, m_v.ContractCurrency);
    DDX_AnalyticCode(pDX, IDC_AP_PDC, m_v.PayerCountry);
    DDX_AnalyticCode(pDX, IDC_AP_PTC, m_v.SupplierCountry);
    DDX_Text(pDX, IDC_AP_TNVED, m_v.GoodsCodes);
    if (m_edition15) {
        DDX_Control(pDX, IDC_AP_ADDACC, m_additionalEdit);
        DDX_Control(pDX, IDC_AP_CORR_ACC, m_corrAccountEdit);
        DDX_Control(pDX, IDC_AP_CORR_CODE, m_corrCodeEdit);
        DDX_Control(pDX, IDC_AP_CORR_NAME, m_corrNameEdit);
        DDX_Iban(pDX, IDC_AP_ADDACC, m_v.AdditionalAccount);
        DDX_Text(pDX, IDC_AP_CORR_ACC, m_v.CorrAccount);
        DDX_Text(pDX, IDC_AP_CORR_CODE, m_v.CorrBankCode);
        DDX_Text(pDX, IDC_AP_CORR_NAME, m_v.CorrBankName);
    } else {
        DDX_Control(pDX, IDC_AP_PCC, m_beneficiaryCountry);
        DDX_AnalyticCode(pDX, IDC_AP_PCC, m_v.BeneficiaryCountry);
    }
}

// Passes over a control the template lacks, so one list of IDs may name controls of both editions,
// as OnInitDialog does with IDC_AP_PCC and IDC_AP_ADDACC.
void CAddParamsDlg::Enable(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

BOOL CAddParamsDlg::OnInitDialog() {
    // The controls exist before the values go in: first the lists and limits.
    CDialog::OnInitDialog();
    m_charges.ResetContent();
    const char* const charges[] = {"(OUR) Полностью за счет плательщика",
                                   "(BEN) Полностью за счет бенефициара",
                                   "(SHA) Расходы банка отправителя за счет плательщика, расходы других "
                                   "банков за счет бенефициара"};
    // The charges code is the item's data, 0 for OUR, 1 for BEN, 2 for SHA. It is set on the index
    // AddString returns, so it stays with its text even if the list sorts its items.
    for (int i = 0; i < 3; ++i)
        m_charges.SetItemData(m_charges.AddString(charges[i]), i);
    m_codeEdit.SetValidSymbols("0123456789");
    m_goodsEdit.SetValidSymbols("0123456789,");
    // A length of 0 or less sets no limit.
    if (m_nCodeLength > 0) m_codeEdit.LimitText(m_nCodeLength);
    if (m_nNumber1Length > 0) m_number1Edit.LimitText(m_nNumber1Length);
    if (m_nNumber2Length > 0) m_number2Edit.LimitText(m_nNumber2Length);
    if (m_nOwnerBankKind == 2) {
        // The deal data are the new-format number with its sum and currency.
        for (int id : {IDC_AP_SUM_LABEL, IDC_AP_CURR_LABEL, IDC_AP_SUM, IDC_AP_CURR})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_SHOW);
        for (int id :
             {IDC_AP_NUMBER_LABEL, IDC_AP_SLASH_LABEL, IDC_AP_DATE, IDC_AP_PN1, IDC_AP_PN2, IDC_AP_DATE_FORM})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    } else {
        // Cleared for other kinds of bank, so that an old value cannot make OnOK demand the deal's
        // data: a sum of 5.00 alone would be refused there for want of a number.
        m_v.DealSum = Money(0.0);
        m_v.DealCurrency = -1;
    }
    // The old form wins unless the date is empty and a new-format number is present. A date
    // together with a new number gives 0, and ApplyNumberForm then empties the new number; with
    // neither, the form is also 0. NoRegistration overrides both.
    m_nForm = m_v.DealDate.ToLong() == 0 && !m_v.NewNumber.IsEmpty() ? 1 : 0;
    if (m_v.NoRegistration) m_nForm = 2;
    // A locked dialog forces charges code 0, OUR, and disables the fields listed here; the
    // commission account and the goods codes are not among them and stay editable. This comes
    // before ApplyNumberForm, whose UpdateData puts the code on the screen.
    if (m_locked) {
        m_v.Charges = 0;
        for (int id : {IDC_AP_SUM_LABEL, IDC_AP_CURR_LABEL, IDC_AP_CURR, IDC_AP_PCC, IDC_AP_PTC, IDC_AP_PDC,
                       IDC_AP_PCURR, IDC_AP_PN1, IDC_AP_PN2, IDC_AP_DATE, IDC_AP_CODE, IDC_AP_SUM,
                       IDC_AP_CHARGES, IDC_AP_ADDACC})
            Enable(id, false);
    }
    ApplyNumberForm();
    return TRUE;
}

// Puts m_nForm into force and empties the data of the other forms: going from 0 to 1 loses the
// date and both old numbers, and 2 leaves no number at all. It ends by writing m_v to the
// controls, so typed text has to be read into m_v before the call.
void CAddParamsDlg::ApplyNumberForm() {
    CheckDlgButton(IDC_AP_DATE_FORM, m_nForm == 0);
    CheckDlgButton(IDC_AP_NEW_FORM, m_nForm == 1);
    if (GetDlgItem(IDC_AP_NO_REG)) CheckDlgButton(IDC_AP_NO_REG, m_nForm == 2);
    const bool oldForm = m_nForm == 0, newForm = m_nForm == 1;
    if (!m_locked) {
        Enable(IDC_AP_DATE, oldForm);
        Enable(IDC_AP_PN1, oldForm);
        Enable(IDC_AP_PN2, oldForm);
    }
    Enable(IDC_AP_PSPNUM, newForm);
    if (!oldForm) {
        m_v.DealDate = Date(0L);
        m_v.Number1.Empty();
        m_v.Number2.Empty();
    }
    if (!newForm) m_v.NewNumber.Empty();
    UpdateData(FALSE);
}

BOOL CAddParamsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == IDC_AP_DATE_FORM || id == IDC_AP_NEW_FORM || id == IDC_AP_NO_REG) {
            // Read first, because ApplyNumberForm overwrites the controls from m_v and unread text
            // in any bound field would be lost. A failed read ends the switch before m_nForm
            // changes.
            if (!UpdateData(TRUE)) return TRUE;
            m_nForm = id == IDC_AP_DATE_FORM ? 0 : id == IDC_AP_NEW_FORM ? 1 : 2;
            ApplyNumberForm();
            return TRUE;
        }
        if (id == IDC_AP_CHOOSE_CODE) {
            ChooseOperationCode();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAddParamsDlg::ChooseOperationCode() {
    // OnInitDialog leaves this button enabled in a locked dialog, so the check has to stand here.
    if (m_locked) return;
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    // The codes' chooser is the analytic codes dictionary's; until it is
    // installed the loader reports it missing above.
    NextDlgCtrl();
}

// Moves the focus once the box is closed but does not end the calling check; the caller has to
// return by itself.
bool CAddParamsDlg::Refuse(const char* text, int focusId) {
    ::MessageBox(GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
    if (CWnd* c = GetDlgItem(focusId)) c->SetFocus();
    return false;
}

void CAddParamsDlg::OnOK() {
    if (paydlg::EnterMovesOn(*this)) return;
    if (!UpdateData(TRUE)) return;
    if (!m_v.AdditionalAccount.IsEmpty() && !m_v.AdditionalAccount.IsValid(1)) {
        Refuse("Неверный контрольный разряд счета!", IDC_AP_ADDACC);
        return;
    }
    if (!m_v.CommissionAccount.IsEmpty() && !m_v.CommissionAccount.IsValid(1)) {
        Refuse("Счет списания комиссии задан неверно либо указан неверный контрольный разряд!",
               IDC_AP_COMMISSION);
        return;
    }
    m_v.NoRegistration = m_nForm == 2 ? 1 : 0;
    // One filled part is enough to count as old-form data, and then all three are required: a
    // complete first number alone is refused at the second.
    const bool oldData = !m_v.Number1.IsEmpty() || !m_v.Number2.IsEmpty() || m_v.DealDate.ToLong() != 0;
    const bool dealData = oldData || !m_v.NewNumber.IsEmpty();
    const bool zeroSum = ApIsZeroSum(m_v.DealSum);
    bool given = false;
    if (dealData || !zeroSum) {
        static const char kAll[] =
            "\r\nДолжны быть заполнены все реквизиты паспорта сделки либо ни один из них.";
        if (!dealData) {
            Refuse(CString("Не заполнен ни один их номеров паспорта сделки.") + kAll, IDC_AP_PN1);
            return;
        }
        if (oldData) {
            // OnInitDialog caps typing at the same length that is the least allowed here, so a
            // typed number has to fill it exactly; with a length of 0, any non-empty number
            // passes.
            if (m_v.Number1.IsEmpty() || m_v.Number1.GetLength() < m_nNumber1Length) {
                Refuse(CString("Не заполнен 1 номер паспорта сделки.") + kAll, IDC_AP_PN1);
                return;
            }
            if (m_v.Number2.IsEmpty() || m_v.Number2.GetLength() < m_nNumber2Length) {
                Refuse(CString("Не заполнен 2 номер паспорта сделки.") + kAll, IDC_AP_PN2);
                return;
            }
            if (m_v.DealDate.ToLong() == 0) {
                Refuse(CString("Не заполнена дата паспорта сделки.") + kAll, IDC_AP_DATE);
                return;
            }
        }
        // The sum and currency are required for bank kind 2 alone; for other kinds OnInitDialog
        // has reset them.
        if (m_nOwnerBankKind == 2 && zeroSum) {
            Refuse(CString("Не заполнена сумма паспорта сделки.") + kAll, IDC_AP_SUM);
            return;
        }
        if (m_nOwnerBankKind == 2 && (m_v.DealCurrency == 0 || m_v.DealCurrency == -1)) {
            Refuse(CString("Не заполнена валюта паспорта сделки.") + kAll, IDC_AP_CURR);
            return;
        }
        given = true;
    }
    const long code = std::atol(m_v.OperationCode);
    // Codes 110 to 122 ask for the deal's data without insisting: 110 without the data brings the
    // question, 123 goes through. Complete deal data or the choice of no registration skips it.
    if (!m_v.OperationCode.IsEmpty() && !given && code >= 110 && code <= 122 && !m_v.NoRegistration) {
        const int answer =
            ::MessageBox(GetSafeHwnd(),
                         "При заполненном поле \"Код операции\", по возможности должны быть "
                         "заполнены\r\nвсе реквизиты паспорта сделки.\r\nПродолжить сохранение "
                         "без заполнения данных полей?",
                         "Предупреждение", MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES) {
            if (CWnd* c = GetDlgItem(IDC_AP_DATE)) c->SetFocus();
            return;
        }
    }
    // The controls were already read into m_v at the top, so the dialog ends directly;
    // CDialog::OnOK would read them again.
    EndDialog(IDOK);
}

} // namespace abernyx
