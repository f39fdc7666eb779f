// The payment request form and its editor frame.
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "check.h"
#include "classloader.h"
#include "controls/plovent/dateedit.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "dictionaries/pardoval/clientdict.h"
#include "form_ids.h"
#include "kestlewintemplate.h"
#include "memodlg.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/profile.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/messages.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/payrequest.h"
#include "plugins/payments/common/requestformview.h"
#include "plugins/payments/common/regularclient.h"
#include "plugins/payments/common/regularclients.h"
#include "squery.h"
#include "textfuncs.h"
#include "pluginlib/childform.h"

using CLIENT_SQUERY::sQuery;

namespace estravon {

namespace {

// Height of the strip at the bottom of the frame that holds OK and Cancel. CreateIn and CreateForm
// must both leave the same room, so they share this value.
constexpr int kButtonsHeight = 45;
// The form posts this to itself when the date field loses the focus; WindowProc answers it with
// CheckDate.
constexpr UINT kCheckDateMessage = WM_APP + 29;

// Two decimals at all times: 12.5 becomes "12.50".
CString AmountText(double amount) {
    CString t;
    t.Format("%.02lf", amount);
    return t;
}

using payreq::Padded;
using payreq::UnpText;

} // namespace

// ------------------------------------------------------------------ the form

CEstravonFormView::CEstravonFormView(CEstravonFrame* frame)
    : CRequestFormView(IDD_FORM, frame, {kReestrType, "CEstravonFormView", Instance, LoadString}), m_frame(frame) {
    // A field taking the focus comes into sight.
    SetFocusScrollMargin(0);
    // The passport comes first, since InitInputParam takes the payee's name, UNP and bank from it.
    // The settlement forms are loaded here too, as InitForm fills the list from them.
    LoadPassport(GetPassport(), MainConnection);
    m_template = std::make_unique<CKestlewinTemplate>(kRequestType);
    LoadChoiceAnalytics(m_forms, 568, MainConnection, 1);
    m_bank = GetPassportBankNo();
}

CEstravonFormView::~CEstravonFormView() = default;

// InitForm addresses the controls, so it may run only once the window exists. A FALSE answer means
// no form, and the frame then deletes the object.
BOOL CEstravonFormView::CreateIn(CWnd* frame) {
    if (!frame) return FALSE;
    if (!CreateFormIn(*this, frame, kButtonsHeight, IDC_FORM_WINDOW)) return FALSE;
    InitForm();
    return TRUE;
}

long CEstravonFormView::BankCodeOf(int comboId) const {
    return payreq::SelectedCode(*this, comboId, 0);
}

void CEstravonFormView::SelectBank(int comboId, long code) {
    payreq::SelectCode(*this, comboId, code);
}

Date CEstravonFormView::TypedDate(int id, bool* readable) const {
    return payreq::TypedDate(*this, id, readable);
}

double CEstravonFormView::TypedAmount(bool* readable) const {
    return payreq::TypedAmount(*this, IDC_AMOUNT, readable);
}

// The selected entry's dictionary code, not its position in the list. SaveQuery takes zero or less
// as "nothing chosen".
long CEstravonFormView::FormKind() const {
    return BankCodeOf(IDC_FORM_KIND);
}

void CEstravonFormView::SetFormKind(long code) {
    SelectBank(IDC_FORM_KIND, code);
}

// Empty when the form was opened without an account; the callers test for that before using it.
CString CEstravonFormView::AccountIban() const {
    long currency = 0;
    return m_frame->m_pAccount ? payreq::AccountIban(*m_frame->m_pAccount, currency, false) : CString();
}

// Always answers false, which SaveQuery passes on as its 0. A disabled control is not given the
// focus, since the user could do nothing there.
bool CEstravonFormView::Refuse(const char* text, int focus, const char* caption, UINT icon) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | icon);
    if (focus)
        if (CWnd* c = GetDlgItem(focus); c && c->IsWindowEnabled()) c->SetFocus();
    return false;
}

// The order matters. The lists are filled before InitInputParam selects in them, and
// ApplyNonMember and ApplyBudgetControls come after it because they act on the flags and accounts
// it sets. The register is shown last, from the identifier read there.
void CEstravonFormView::InitForm() {
    m_mode = m_frame->m_nMode;
    m_params = m_frame->m_pParams;
    // The dates are date fields: digits typed over their places, the points stepped over.
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    m_docDateEdit.SubclassDlgItem(IDC_DOC_DATE, this);
    // The settlement forms.
    for (const sChoiceAnalytic& a : m_forms) {
        const LRESULT i = SendDlgItemMessage(IDC_FORM_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.AnalyticName));
        // The code travels with the entry as its item data, so it still belongs to the right name
        // wherever the list places it.
        SendDlgItemMessage(IDC_FORM_KIND, CB_SETITEMDATA, i, a.AnalyticCode);
    }
    payreq::FillBankLists(*this, {IDC_PAYER_BANK, IDC_PAYEE_BANK, IDC_CORR_BANK});
    m_version = FormVersion();
    SetLimits();
    InitInputParam();
    FilterText(IDC_PAYEE_NAME, false);
    FilterText(IDC_PAYER_NAME, false);
    ShowAmountWords();
    UpdateSaveButton();
    FilterText(IDC_PURPOSE, false);
    ApplyNonMember();
    ApplyBudgetControls();
    ReadReestrParam(m_reestrId, m_reestrNumber, m_reestrDate);
    ShowReestr();
    payreq::LockReestrChoiceWhenNested(*this);
    // The check blanks the register parameters for these two banks, so the form does not offer
    // them.
    if (m_bank == 15 || m_bank == 17)
        for (int id : {IDC_REESTR_ID, IDC_REESTR_DATE, IDC_REESTR_NUMBER, IDC_CHOOSE_REESTR, IDC_REESTR_LABEL1,
                       IDC_REESTR_LABEL2, IDC_REESTR_LABEL3})
            if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_HIDE);
}

// Ties each field to the parameter that stores it, so that the input limits come from the
// parameters' definitions. A new field that is stored in a parameter needs its pair here.
void CEstravonFormView::SetLimits() {
    if (!m_params) return;
    static const sFieldLimit kLimits[] = {{"Name", IDC_PAYEE_NAME},     {"Acc", IDC_CREDIT},          {"KorName", IDC_PAYER_NAME},
                   {"NaznText2", IDC_EXTRA_INFO}, {"N_plt", IDC_NUMBER},        {"KorUNN", IDC_PAYER_UNN},
                   {"OchPlat", IDC_PRIORITY},    {"Plat1", IDC_PAY_CODE},      {"CodeR", IDC_EXTRA_CODE},
                   {"AccBankNR", IDC_CORR_ACC},  {"MFO1", IDC_PAYEE_BANK_TEXT}, {"Bank1", IDC_PAYEE_BANK_NAME},
                   {"IDReestr", IDC_REESTR_ID},  {"NaznNumDoc", IDC_DOC_NUMBER}};
    SetParamLimits(*m_params, kLimits);
}

// Defaults go in first and the parameters then overwrite them. Mode 0 takes over only the purpose.
// Every other mode reads the payer, amount and tail, while mode 1 also restores the request's own
// number, date, payee and register. A mode that is neither thus keeps a fresh number and date.
void CEstravonFormView::InitInputParam() {
    std::vector<CParam>& params = *m_params;
    const GlobalData* global = GetGlobalData();
    char text[64] = {};
    global->OperDate.ToStr(text, DATE_DDMMYYYY);
    SetText(IDC_DATE, text);
    Date today(0L), border(1, 10, 2010);
    payreq::GetSystemDate(today);
    // "30" is proposed only when both the system date and the operating date lie before the
    // border; otherwise "22".
    SetText(IDC_PRIORITY, today < border && global->OperDate < border ? "30" : "22");
    SetText(IDC_NUMBER, payreq::GetNextRequestNumber(kRequestType));
    SetText(IDC_PAYEE_NAME, GetPassport()->NameFirma);
    SetFormKind(1);
    const IBAN own(AccountIban().GetString());
    const long balance = own.IsEmpty() ? 0 : own.GetBalance();
    // Either the account's balance number or the last three digits of the bank code decide: a code
    // ending in 111 leaves the remainder 111. Without an account the balance is 0, and only the
    // bank code counts.
    m_nonMember = balance == 1702 || balance == 1722 || GetPassport()->MFO % 1000 == 111;
    CheckDlgButton(IDC_NON_MEMBER, m_nonMember ? 1 : 0);
    if (!m_nonMember) {
        SetText(IDC_PAYEE_UNN, GetPassport()->UNN);
        // For bank 15 the organisation's UNP is tested only when setting 12 is on. A wrong one
        // brings a message, but the form still opens.
        if (m_bank != 15 || payreq::IsBankSetting12On(MainConnection))
            if (!CheckUNN(GetPassport()->UNN, MainConnection))
                ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП!", "Проверка параметров",
                             MB_OK | MB_ICONERROR);
        SetText(IDC_CREDIT, own.IsEmpty() ? CString() : AccountIban());
        SelectBank(IDC_PAYEE_BANK, GetPassport()->MFO);
    }
    CString errors, unread;
    // A parameter that cannot be read is noted by name and its field keeps the default. The names
    // are shown together in one warning at the end, not one box each.
    auto read = [&](const char* name, CString& value) {
        if (GetParamValue(params, name, value, errors) != 0) {
            unread.AppendFormat("%s ", name);
            return false;
        }
        return true;
    };
    CString v;
    if (m_mode == 0) {
        for (const CParam& p : params)
            if (std::strcmp(p.Name, "NaznPlat") == 0) SetText(IDC_PURPOSE, p.Value);
        payreq::AddAppFace(params);
    } else {
        if (m_mode == 1) {
            if (read("Name", v)) SetText(IDC_PAYEE_NAME, v);
            // For a non-member the payee's bank is not picked from the list; ApplyNonMember hides
            // that list and clears it.
            if (read("MFO1", v) && !m_nonMember) SelectBank(IDC_PAYEE_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
            if (read("N_plt", v)) SetText(IDC_NUMBER, v);
            if (read("DatePlt", v)) {
                try {
                    const CString t = CString(v).Trim();
                    // An empty date leaves the field empty instead of showing the zero date. A
                    // date that cannot be parsed joins the list of unread parameters, and the
                    // default stays in the field.
                    Date d = t.IsEmpty() ? Date(0L) : Date(t.GetString(), DATE_DDMMYYYY);
                    d.ToStr(text, DATE_DDMMYYYY);
                    SetText(IDC_DATE, t.IsEmpty() ? CString() : CString(text));
                } catch (...) {
                    unread += "DatePlt ";
                }
            }
            if (read("UNN", v)) SetText(IDC_PAYEE_UNN, v);
            if (read("Acc", v)) SetText(IDC_CREDIT, v);
            // Two copies: one follows the user's choice, the other keeps the register the request
            // was opened with. Saving needs both, to move the request from one list to the other.
            if (read("IDReestr", v)) m_reestrId = m_openReestrId = std::atol(v.GetString());
        }
        if (read("AddStr", v)) SetFormKind(std::atol(v.GetString()));
        if (read("MFO2", v)) SelectBank(IDC_PAYER_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
        if (read("KorName", v)) SetText(IDC_PAYER_NAME, v);
        if (read("KorAcc", v)) SetText(IDC_DEBIT, v);
        // At these banks a request in another currency opens with a zero amount, so a new one must
        // be typed before SaveQuery lets it pass. ISO is read last in the condition, so its
        // absence is not reported where it plays no part.
        const bool zeroForeign = (m_bank == 9 || m_bank == 15 || IsBankNoInSet(m_bank)) &&
                                 IsDenomination(MainConnection) && read("ISO", v) &&
                                 std::atol(v.GetString()) != global->NatCurrency;
        if (zeroForeign)
            SetText(IDC_AMOUNT, "0.00");
        else if (read("004", v))
            SetText(IDC_AMOUNT, v);
        payreq::ReadRequestTail(*this, read, {m_nonMember, m_mode, IDC_DOC_NUMBER, IDC_DOC_DATE, IDC_EXTRA_CODE}, m_memo);
        // Taken from the filled fields, not from the parameters, so SaveQuery later compares like
        // with like when it looks for changes.
        m_openDate = TypedDate(IDC_DATE);
        m_openAmount = TypedAmount();
        m_openNumber = Text(IDC_NUMBER);
    }
    if (!unread.IsEmpty())
        ::MessageBox(GetSafeHwnd(), CString("Ошибка при инициализации параметра(ов):") + unread, "Предупреждение",
                     MB_OK | MB_ICONWARNING);
    if (CWnd* c = GetDlgItem(IDC_EXTRA_CODE)) c->EnableWindow(FALSE);
    // A budget account on the credit side sets the flag, and ApplyBudgetControls then keeps the
    // budget fields enabled whatever the debit account is.
    const int cls = GetBudgetAccountClass(IBAN(Text(IDC_CREDIT).Trim().GetString()));
    if (!m_nonMember && cls >= 1 && cls <= 3) m_budget = 1;
}

// Switches the payee's part between two layouts according to m_nonMember. A non-member types its
// account, UNP and bank and has correspondent fields; a member picks its bank from the list and
// has its own account filled in. Fields of the layout not in use are cleared, so no old values are
// saved from them.
void CEstravonFormView::ApplyNonMember() {
    auto show = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    auto enable = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    };
    const bool on = m_nonMember;
    for (int id : {IDC_CORR_ACC_LABEL, IDC_CORR_BANK_LABEL, IDC_CORR_ACC, IDC_CORR_BANK})
        show(id, on);
    enable(IDC_CORR_ACC, false);
    enable(IDC_CORR_BANK, false);
    show(IDC_PAYEE_BANK, !on);
    show(IDC_PAYEE_BANK_TEXT, on);
    show(IDC_PAYEE_BANK_NAME, on);
    enable(IDC_CREDIT, on);
    enable(IDC_PAYEE_UNN, on);
    if (on) {
        SendDlgItemMessage(IDC_PAYEE_UNN, EM_LIMITTEXT, static_cast<WPARAM>(m_limitUnn));
        // Only empty fields get the default, so correspondent data read from the parameters
        // survives.
        if (Text(IDC_CORR_ACC).Trim().IsEmpty()) SetText(IDC_CORR_ACC, AccountIban());
        if (BankCodeOf(IDC_CORR_BANK) <= 0) SelectBank(IDC_CORR_BANK, GetPassport()->MFO);
        // No bank has the code -1; it clears the selection in the list that is now hidden.
        SelectBank(IDC_PAYEE_BANK, -1);
        enable(IDC_PAYEE_NAME, true);
        SendDlgItemMessage(IDC_PAYEE_NAME, EM_SETREADONLY, FALSE);
    } else {
        SendDlgItemMessage(IDC_PAYEE_UNN, EM_LIMITTEXT, 9);
        SetText(IDC_CORR_ACC, "");
        SelectBank(IDC_CORR_BANK, -1);
        if (BankCodeOf(IDC_PAYEE_BANK) <= 0) SelectBank(IDC_PAYEE_BANK, GetPassport()->MFO);
        SetText(IDC_PAYEE_BANK_TEXT, "");
        SetText(IDC_PAYEE_BANK_NAME, "");
        const CString own = AccountIban();
        // The member's own account replaces whatever stood in the credit field. Without an account
        // the field is left alone.
        if (!own.IsEmpty()) SetText(IDC_CREDIT, own);
    }
}

// Follows the debit account, so it runs again when that field loses the focus and after a payer
// was chosen. For a non-member the budget fields are not touched.
void CEstravonFormView::ApplyBudgetControls() {
    if (m_nonMember) return;
    const int cls = GetBudgetAccountClass(IBAN(Text(IDC_DEBIT).Trim().GetString()));
    // Classes 1 to 3 of the debit account switch the fields on, and so does the flag set at
    // opening for the credit account.
    const bool on = (cls >= 1 && cls <= 3) || m_budget;
    for (int id : {IDC_BUDGET_LABEL, IDC_PAY_CODE, IDC_CHOOSE_PAY_CODE, IDC_THIRD_UNN_LABEL, IDC_THIRD_UNN})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    for (int id : {IDC_THIRD_UNN_LABEL, IDC_THIRD_UNN})
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
    // Switched off also means emptied; otherwise a code typed for an earlier account would be
    // saved unseen.
    if (!on) {
        SetText(IDC_PAY_CODE, "");
        SetText(IDC_THIRD_UNN, "");
    }
}

// A payer can be added to the regular clients only with a name, a bank and an account. The UNP is
// not required.
void CEstravonFormView::UpdateSaveButton() {
    const bool on = !Text(IDC_PAYER_NAME).IsEmpty() && BankCodeOf(IDC_PAYER_BANK) > 0 && !Text(IDC_DEBIT).Trim().IsEmpty();
    if (CWnd* b = GetDlgItem(IDC_SAVE_PAYER)) b->EnableWindow(on);
}

// Works from the amount as typed at the moment. It only feeds the display; SaveToParams spells the
// amount out again for the record.
void CEstravonFormView::ShowAmountWords() {
    char words[1024] = {};
    SumInWords(Money(TypedAmount()), words, GetGlobalData()->NatCurrency, nullptr, 0, MainConnection, 1, 1, ",");
    SetText(IDC_AMOUNT_WORDS, words);
}

// Runs from the posted message, when the new focus is known. If the focus went to Cancel or out of
// the program's windows, the date is left alone, so that a wrong date cannot keep the user from
// leaving.
void CEstravonFormView::CheckDate() {
    const HWND focus = ::GetFocus();
    if (!focus || ::GetDlgCtrlID(focus) == IDCANCEL) return;
    bool readable = true;
    const Date d = TypedDate(IDC_DATE, &readable);
    const char* message = nullptr;
    if (!readable || d.GetYear() == 1900)
        message = "Неверное значение даты.";
    else if (d.GetYear() % 100 == 0)
        message = "Параметр 'DatePlt' (Дата документа) Неверный формат или значение данных";
    if (!message) return;
    ::MessageBox(GetSafeHwnd(), message, "Ошибка", MB_OK | MB_ICONERROR);
    char text[Date::StrSize] = {};
    Date now;
    // The refused date is replaced by the current one and the focus returns, so the field does not
    // stay with the wrong value.
    now.ToStr(text, DATE_DDMMYYYY);
    SetText(IDC_DATE, text);
    if (CWnd* c = GetDlgItem(IDC_DATE)) c->SetFocus();
}

void CEstravonFormView::ChoosePriority() {
    Date today(0L), border(1, 1, 2010);
    payreq::GetSystemDate(today);
    // The same rule as in SaveQuery: dictionary 567 only if both dates are before the border,
    // otherwise 900. The two must stay in step, or the user could pick a code that saving then
    // refuses.
    payreq::ChooseAnalyticCode(*this, today < border && TypedDate(IDC_DATE) < border ? 567 : 900, IDC_PRIORITY);
    NextDlgCtrl();
}

// Takes the payer from the client dictionary library if it loads, otherwise from the built-in list
// of regular clients. Both ways end in the same lambda; cancelling either dialog leaves the fields
// as they were.
void CEstravonFormView::ChoosePayer() {
    const int room = m_limitPurpose1 + m_limitPurpose2;
    auto setPayer = [&](const CString& name, long bank, const CString& account, const CString& unp,
                        const CString* purpose) {
        SetText(IDC_PAYER_NAME, name);
        SelectBank(IDC_PAYER_BANK, bank);
        SetText(IDC_DEBIT, account);
        SetText(IDC_PAYER_UNN, unp);
        // The purpose is cut to the room of both purpose parameters together: limits of 210 and
        // 120 leave 330 characters. With no limits known it is taken whole.
        if (purpose) SetText(IDC_PURPOSE, room > 0 ? purpose->Left(room) : *purpose);
        FilterText(IDC_PAYER_NAME, false);
        // Must come last. Changes to the fields above lead to UpdateSaveButton, which could enable
        // the button for a payer who has just come from the list.
        if (CWnd* b = GetDlgItem(IDC_SAVE_PAYER)) b->EnableWindow(FALSE);
    };
    // Declared outside the condition because the dictionary object comes from the loader, which
    // has to outlive its use.
    CClassLoader loader;
    if (CIClientBYRDict* dict =
            loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? payreq::AsClientDict(loader.GetObject()) : nullptr) {
        sClientBYR client{};
        client.size = kClientBYRSize;
        if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) {
            const CString purpose = client.purpose;
            setPayer(client.name, client.bankCode, client.account, client.unp, &purpose);
        }
    } else {
        // -1 means nothing was chosen, and it is tested along with the dialog's answer. This list
        // holds no purpose, so null is passed and the field keeps its text.
        long code = -1;
        CClientListDlg list(&code, this, kRequestClients);
        sRegularClient client;
        if (list.DoModal() == IDOK && code != -1 && ReadRegularClient(code, client, this) == 1)
            setPayer(client.Name, client.BankCode, client.Account, client.UNN, nullptr);
    }
    ApplyBudgetControls();
    NextDlgCtrl();
}

// Stores the payer where ChoosePayer would look: in the client dictionary if the library loads,
// else in the regular clients. The user is asked first, and each path ends by moving on to the
// next control.
void CEstravonFormView::SavePayer() {
    const CString name = Text(IDC_PAYER_NAME);
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов плательщика \"%s\" ?",
                    name.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        NextDlgCtrl();
        return;
    }
    // Text that IBAN treats as empty is stored as an empty account, not as the characters typed.
    const CString account = IBAN(Text(IDC_DEBIT).Trim().GetString()).IsEmpty() ? CString() : Text(IDC_DEBIT).Trim();
    CClassLoader loader;
    long rc = 0;
    const char* done = nullptr;
    if (CIClientBYRDict* dict =
            loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? payreq::AsClientDict(loader.GetObject()) : nullptr) {
        sClientBYR client{};
        client.size = kClientBYRSize;
        // The structure has fixed arrays. The precision and the size given to snprintf cut a long
        // name and keep the closing null.
        std::snprintf(client.name, sizeof client.name, "%.255s", name.GetString());
        client.bankCode = BankCodeOf(IDC_PAYER_BANK);
        std::snprintf(client.account, sizeof client.account, "%s", account.GetString());
        std::snprintf(client.unp, sizeof client.unp, "%.15s", Text(IDC_PAYER_UNN).Trim().GetString());
        std::snprintf(client.purpose, sizeof client.purpose, "%.511s", Text(IDC_PURPOSE).GetString());
        rc = dict->AddClientBYR(&client, MainConnection, 0);
        done = "Новый получатель успешно добавлен в список.";
    } else {
        sRegularClient client;
        client.Name = name;
        client.BankCode = BankCodeOf(IDC_PAYER_BANK);
        client.Account = account;
        client.UNN = Text(IDC_PAYER_UNN).Trim();
        rc = StoreRegularClient(client, true, kRequestClients.purpose);
        done = "Новый отправитель успешно добавлен в список!";
    }
    // 1 is the only success. The button is disabled then, so the same payer is not added twice; on
    // failure it stays enabled for another try.
    if (rc == 1) {
        if (CWnd* b = GetDlgItem(IDC_SAVE_PAYER)) b->EnableWindow(FALSE);
        ::MessageBox(GetSafeHwnd(), done, "Сообщение", MB_OK | MB_ICONINFORMATION);
    } else {
        ShowError(rc, MainConnection, GetSafeHwnd());
    }
    NextDlgCtrl();
}

BOOL CEstravonFormView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        // Saving belongs to the frame. The command is posted, not sent, so this handler has
        // finished before the frame's OnOK starts, and it is posted only if LeaveForSave agrees.
        if (LeaveForSave(m_frame->GetDlgItem(IDOK))) m_frame->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_PAYER_NAME) {
        // The text is filtered before the button is judged, so the button reflects what remains in
        // the field.
        FilterText(IDC_PAYER_NAME, true);
        UpdateSaveButton();
    }
    if ((code == CBN_SELCHANGE && id == IDC_PAYER_BANK) || (code == EN_CHANGE && id == IDC_DEBIT)) UpdateSaveButton();
    if (code == EN_KILLFOCUS && id == IDC_DEBIT) ApplyBudgetControls();
    if (code == EN_KILLFOCUS && id == IDC_AMOUNT) ShowAmountWords();
    // The date is looked at once the focus has landed: not when it went to Cancel.
    if (code == EN_KILLFOCUS && id == IDC_DATE) PostMessage(kCheckDateMessage, 0, 0);
    if (code == EN_CHANGE && id == IDC_PURPOSE) FilterText(IDC_PURPOSE, true);
    if (code == EN_CHANGE && (id == IDC_PAYEE_NAME || id == IDC_NUMBER || id == IDC_PAYEE_BANK_TEXT ||
                              id == IDC_PAYEE_BANK_NAME))
        FilterText(static_cast<int>(id), true);
    if (code == EN_CHANGE && id == IDC_PRIORITY) FilterText(IDC_PRIORITY, false);
    if (code == BN_CLICKED) switch (id) {
        case IDC_CHOOSE_PAYER:
            ChoosePayer();
            return TRUE;
        case IDC_SAVE_PAYER:
            SavePayer();
            return TRUE;
        case IDC_NON_MEMBER:
            ApplyNonMember();
            return TRUE;
        case IDC_CHOOSE_PAY_CODE:
            ChoosePayCode();
            return TRUE;
        case IDC_CHOOSE_PRIORITY:
            ChoosePriority();
            return TRUE;
        case IDC_CHOOSE_REESTR:
            ChooseReestr();
            return TRUE;
        case IDC_MEMO: {
            CAccompDocDlg dlg(this);
            dlg.m_text = m_memo;
            // The dialog edits its own copy of the text; anything but OK leaves the memo as it
            // was. The memo reaches the parameters only when the form is saved.
            if (dlg.DoModal() == IDOK) m_memo = dlg.m_text;
            return TRUE;
        }
        default:
            break;
        }
    return CFormView::OnCommand(wParam, lParam);
}

// FALSE lets a message go straight to the focused control, skipping the base class's key handling.
// That applies to plus and minus characters and to Escape and Delete. Enter is taken over
// entirely: with Ctrl or Alt it saves, otherwise it acts as a step to the next field.
BOOL CEstravonFormView::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_DELETE) return FALSE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    if (payreq::IsCtrlOrAltHeld()) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    CWnd* focus = GetFocus();
    // 0 when the focus is not on a direct child of the form; it matches none of the buttons below.
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    for (int button : {IDC_CHOOSE_PAYER, IDC_SAVE_PAYER, IDC_CHOOSE_PAY_CODE, IDC_CHOOSE_PRIORITY, IDC_CHOOSE_REESTR,
                       IDC_MEMO})
        if (id == button) {
            // The focus moves on first and the click is posted, so the button's action starts
            // after this key has been dealt with.
            NextDlgCtrl();
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    NextDlgCtrl();
    return TRUE;
}

LRESULT CEstravonFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCheckDateMessage) {
        CheckDate();
        return 0;
    }
    return CRequestFormView::WindowProc(message, wParam, lParam);
}

// 1 means the text fits or there is no template to test against. Otherwise the offending stretch
// is selected in the field, so the user sees what to change.
int CEstravonFormView::CheckTextLayout(const CString& text, const char* name, int control) {
    int from = 0, to = 0;
    if (!m_template || payreq::CheckTextLayout(text, name, *m_template, from, to)) return 1;
    if (CWnd* c = GetDlgItem(control)) {
        c->SetFocus();
        c->SendMessage(EM_SETSEL, from, to);
    }
    return 0;
}

// Writes the fields into the parameters without judging them, so SaveQuery must have finished its
// checks before calling it. Errors from the single parameters gather in one string, which is
// handed on to PutRequestTail; its answer is the result, and 1 means success.
int CEstravonFormView::SaveToParams() {
    std::vector<CParam>& params = *m_params;
    CString errors;
    const GlobalData* global = GetGlobalData();
    auto put = [&](const char* name, const CString& value) { SetParamValue(params, name, value.GetString(), errors); };
    const long kind = FormKind();
    payreq::PutRequestHead(*this, params, kind, m_forms, m_version, errors);
    // The request is always written in the national currency, whatever the parameter held when the
    // form was opened.
    SetParamInt(params, "ISO", static_cast<int>(global->NatCurrency), errors);
    const double amount = TypedAmount();
    put("004", AmountText(amount));
    char words[1024] = {};
    SumInWords(Money(amount), words, global->NatCurrency, nullptr, 0, MainConnection, 1, 1, ",");
    CString abw = words;
    MakeUpperText(abw);
    abw.TrimRight();
    put("ABW", abw);
    put("ISON", "БЕЛОРУССКИЙ РУБЛЬ");
    const long payerBank = payreq::PutPayer(*this, params, errors);
    // The payer's bank as listed, without its BIC.
    CString bank2;
    if (payerBank > 0) {
        const LRESULT sel = SendDlgItemMessage(IDC_PAYER_BANK, CB_GETCURSEL);
        CString item;
        if (CWnd* c = GetDlgItem(IDC_PAYER_BANK)) {
            // With nothing selected the control answers -1, so the test for a positive length also
            // covers that case and the name stays empty.
            const int len = static_cast<int>(c->SendMessage(CB_GETLBTEXTLEN, sel));
            if (len > 0) {
                // One byte more than the length, because the control writes a closing null as
                // well.
                std::vector<char> buffer(static_cast<size_t>(len) + 1);
                c->SendMessage(CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buffer.data()));
                item = buffer.data();
            }
        }
        const int dash = item.Find(" - ");
        // In "ABCDBY2X - Банк" the separator is found at 8, and the name starts 3 characters
        // later, at 11. An entry without the separator is taken whole; either way no more than 255
        // characters are kept.
        bank2 = (dash >= 0 ? item.Mid(dash + 3) : item).Left(255);
        bank2.Replace("\\", "/");
        MakeUpperText(bank2);
    }
    // Written even when no bank is chosen, so that the name of an earlier bank does not remain in
    // the parameters.
    put("Bank2", bank2);
    put("CodeR", Padded(Text(IDC_EXTRA_CODE), 5));
    const payreq::sRequestTail tail{m_nonMember, m_limitPurpose1, m_limitPurpose2, IDC_DOC_NUMBER, IDC_DOC_DATE,
                                    m_memo, m_reestrId, m_reestrNumber, &m_reestrDate, kind};
    return payreq::PutRequestTail(*this, params, tail, errors);
}

// Four stages: the fields are checked on screen, written to the parameters, checked again as a
// query, and stored. 1 means stored; 0 leaves the form open for correction. The parameters change
// only after the on-screen checks, but a failure in the last two stages leaves them changed.
int CEstravonFormView::SaveQuery() {
    CModuleResourceManage resources(Instance());
    const bool edit = m_mode == 1;
    const Date date = TypedDate(IDC_DATE);
    const double amount = TypedAmount();
    const CString number = Text(IDC_NUMBER).Trim();
    // Date, amount and number of a request that belongs to a register are not changed without a
    // question. Amounts go through CompareAmounts because they are doubles. Any answer but Yes
    // stops the save before anything is written.
    if (edit && m_reestrId != 0 &&
        (!(date == m_openDate) || CompareAmounts(amount, m_openAmount) != 0 || number != m_openNumber) &&
        ::MessageBox(GetSafeHwnd(), LoadString(9), "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES)
        return 0;
    if (!payreq::HasNonZeroChar(number.GetString()))
        return Refuse("Номер платежной инструкции не может состоять целиком из символов 0.", IDC_NUMBER, "Ошибка",
                      MB_ICONERROR);
    if (FormKind() <= 0) return Refuse("Необходимо выбрать значение в поле \"Надпись\".", IDC_FORM_KIND);
    const IBAN debit(Text(IDC_DEBIT).Trim().GetString());
    if (debit.IsEmpty()) return Refuse("Счет по дебету (отправителя) не заполнен", IDC_DEBIT);
    if (!debit.IsValid(1))
        return Refuse("Счет по дебету (отправителя) задан неверно либо неверный контрольный разряд", IDC_DEBIT);
    const long payerBank = BankCodeOf(IDC_PAYER_BANK);
    if (payerBank > 0) {
        // A bank without a BIC gives an empty string to the test in place of a null pointer.
        const char* bic = CBankDict::GetBICbyCode(payerBank);
        if (!debit.IsValid(1, bic ? bic : ""))
            return Refuse("Счет по дебету (отправителя) не соответствует выбранному банку", IDC_DEBIT);
    }
    const CString payerUnp = Text(IDC_PAYER_UNN).Trim();
    // An empty UNP and a single "0" both count as "none given" and skip the test.
    if (!payerUnp.IsEmpty() && payerUnp != "0" && !CheckUNN(payerUnp.GetString(), MainConnection))
        return Refuse("Неверный УНП плательщика!", IDC_PAYER_UNN, "Ошибка", MB_ICONERROR);
    // A claim is for an amount above zero.
    if (!IsPayableAmount(amount)) return Refuse("Необходимо заполнить поле \"Сумма\"", IDC_AMOUNT);
    if (m_nonMember) {
        if (Text(IDC_CREDIT).Trim().IsEmpty()) return Refuse(LoadString(10), IDC_CREDIT, "Ошибка");
        if (Text(IDC_PAYEE_BANK_TEXT).Trim().IsEmpty()) return Refuse(LoadString(11), IDC_PAYEE_BANK_TEXT, "Ошибка");
    } else {
        const CString payeeUnp = Text(IDC_PAYEE_UNN).Trim();
        if (!payeeUnp.IsEmpty() && payeeUnp != "0" && !CheckUNN(payeeUnp.GetString(), MainConnection))
            return Refuse("Неверный УНП получателя!", 0, "Ошибка", MB_ICONERROR);
        // Only classes 1 and 2 of the credit account make the code compulsory. Class 3 merely has
        // the fields enabled.
        const int cls = GetBudgetAccountClass(IBAN(Text(IDC_CREDIT).Trim().GetString()));
        if (cls == 1 || cls == 2) {
            const CString code = Text(IDC_PAY_CODE).Trim();
            if (code.IsEmpty() || code == "0")
                return Refuse("В налоговом платеже не указан код платежа в бюджет.", IDC_PAY_CODE, "Ошибка",
                              MB_ICONERROR);
            const long rc = payreq::CheckBudgetPayCode(std::atol(code.GetString()));
            if (rc == -10)
                return Refuse("Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!\n\nДля справки выберите пункт меню "
                              "\"Задачи\\Справочники\\Коды платежей в бюджет\"",
                              IDC_PAY_CODE, "Ошибка", MB_ICONERROR);
            // Neither valid nor plainly unknown: the look-up itself did not succeed, so the
            // request is not saved, and no further message is added here.
            if (rc != 1) return 0;
        }
    }
    {
        Date today(0L), border(1, 1, 2010);
        payreq::GetSystemDate(today);
        const bool old = today < border && date < border;
        const char* last = old ? "42" : "50";
        const CString priority = Text(IDC_PRIORITY).Trim();
        CString t;
        if (priority.IsEmpty())
            t.Format("Не заполнено поле \"Очередность платежа\".\r\nЗначение должно быть в диапазоне %s-%s.", "01", last);
        else if (priority.GetLength() != 2)
            t.Format("Длина значения поля \"Очередность платежа\" не соответствует ограничению в 2 символа.\r\n"
                     "Значение должно быть в диапазоне %s-%s.",
                     "01", last);
        else {
            std::vector<sChoiceAnalytic> codes;
            LoadChoiceAnalytics(codes, old ? 567 : 900, MainConnection, 1);
            const long code = std::atol(priority.GetString());
            // Compared by number, so "05" finds entry 5. An empty dictionary refuses every code.
            if (std::none_of(codes.begin(), codes.end(), [&](const sChoiceAnalytic& a) { return a.AnalyticCode == code; }))
                t.Format("Не верно заполнено поле \"Очередность платежа\".\r\nЗначение должно быть в диапазоне %s-%s.",
                         "01", last);
        }
        if (!t.IsEmpty()) return Refuse(t, IDC_PRIORITY);
    }
    // The layout checks are the last ones on screen, and they come before SaveToParams, so text
    // that does not fit is not written.
    if (!CheckTextLayout(Text(IDC_PURPOSE), "NaznText", IDC_PURPOSE)) return 0;
    if (!CheckTextLayout(Text(IDC_EXTRA_INFO), "NaznText2", IDC_EXTRA_INFO)) return 0;
    if (SaveToParams() != 1) return 0;

    sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = kRequestType;
    // The account is optional; without one the query keeps its default.
    if (m_frame->m_pAccount) query.Account = *m_frame->m_pAccount;
    query.SetParams(*m_params);
    const long checked = query.Check(this, 1);
    // The answer -3 concerns the date: it is replaced by the current one and gets the focus, and
    // the user has to save again.
    if (checked == -3) {
        char text[Date::StrSize] = {};
        Date now;
        now.ToStr(text, DATE_DDMMYYYY);
        SetText(IDC_DATE, text);
        if (CWnd* c = GetDlgItem(IDC_DATE)) c->SetFocus();
        return 0;
    }
    if (checked != 1) return 0;

    // The request, its register's list and link rows: together or not at all.
    const payreq::sRequestSave save{kReestrType, m_reestrId, m_openReestrId,
                                    m_frame->EditedStatus(m_frame->m_pStatus ? *m_frame->m_pStatus : 16)};
    if (payreq::StoreRequest(*m_frame, *this, query, save, LoadString) != 1) return 0;
    // From now on the new register is the stored one. Without this line a second save would again
    // start from the old register.
    m_openReestrId = m_reestrId;
    return 1;
}

// ------------------------------------------------------------------ the frame

BEGIN_MESSAGE_MAP(CEstravonFrame, payreq::CRequestFrame)
ON_WM_SIZE()
END_MESSAGE_MAP()

CEstravonFrame::CEstravonFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                               CWnd* parent)
    : CRequestFrame(IDD_FRAME, kRequestType, "Estravon", mode, params, account, id, status, parent) {
    // Called for its effect: the type's definitions are loaded before the form is built.
    RequestType();
}

CEstravonFrame::~CEstravonFrame() = default;

// The template's client size is measured before the frame is widened, because the buttons are
// moved by the difference. The form is created next, then the frame takes its width from it, and
// only after that are the form and the buttons placed.
void CEstravonFrame::CreateForm() {
    CModuleResourceManage resources(Instance());
    CRect templateClient;
    GetClientRect(&templateClient);
    m_templateClient = CSize(templateClient.Width(), templateClient.Height());
    m_form = new CEstravonFormView(this);
    if (!m_form->CreateIn(this)) {
        // The pointer is cleared after the delete, as OnOK, OnSize and OnInitDialog test it to
        // learn whether there is a form.
        delete m_form;
        m_form = nullptr;
        return;
    }
    // As wide as the form with room for its scroll bar; as high as the template.
    CRect window, client;
    GetWindowRect(&window);
    const int width = payreq::FrameWidthFor(*m_form);
    // The frame is only ever widened here; one that is already wide enough keeps its size.
    if (width > window.Width())
        SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&client);
    m_form->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() - kButtonsHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* b = GetDlgItem(id)) {
            CRect r;
            b->GetWindowRect(&r);
            ScreenToClient(&r);
            // The buttons move right by as much as the client area grew: a template 600 wide in a
            // client area of 640 shifts them by 40. Their height in the frame stays the same.
            b->SetWindowPos(nullptr, r.left + client.Width() - m_templateClient.cx, r.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    // From here on the buttons and the form follow the frame's size.
    m_client = CSize(client.Width(), client.Height());
    m_form->SetFocus();
}

BOOL CEstravonFrame::OnInitDialog() {
    CRequestFrame::OnInitDialog();
    if (m_form) m_form->SetFocus();
    // FALSE tells the dialog manager that the focus has already been set; with TRUE it would move
    // it to the first control.
    return FALSE;
}

// Says only whether there is a form. The real saving is done by SaveQuery, called from OnOK.
int CEstravonFrame::SaveForm() {
    return m_form ? 1 : 0;
}

void CEstravonFrame::OnOK() {
    if (!payreq::OkMayStore(*this, m_form)) return;
    // The dialog closes only after a successful save. On 0 it stays open with the user's input,
    // the reason having been dealt with during the save.
    if (m_form && m_form->SaveQuery()) EndDialog(IDOK);
}

void CEstravonFrame::OnSize(UINT type, int cx, int cy) {
    CRequestFrame::OnSize(type, cx, cy);
    // Size messages also arrive while the frame is being built. Until CreateForm has recorded the
    // client size at its end, there is nothing to measure the change against, so they are passed
    // over.
    if (!m_form || m_client.cx <= 0) return;
    // The form follows the frame; the buttons keep to its right edge.
    payreq::FollowFrameSize(*this, *m_form, m_client, cx, cy, 1);
}

int RunRequestForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent) {
    return payreq::RunFrame<CEstravonFrame>(mode, params, account, id, status, parent);
}

} // namespace estravon
