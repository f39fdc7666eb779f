#include "recipientlinks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "classloader.h"
#include "controls/mirandel/restredit.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "dictionaries/pardoval/staffdict.h"
#include "entrypoints.h"
#include "form.h"
#include "paramio.h"
#include "passport.h"
#include "plugins/payments/common/paycommon.h"
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace abernyx {

namespace {

// Longest purpose part that the salary list may lock; the rest goes to the
// start of the additional purpose.
constexpr int kMaxLockedPurpose = 236;

const char* const kPaymentTypes[] = {"Рублевый платеж",
                                     "Зачисление денежных средств одному физическому лицу"};

const UINT kIndividualControls[] = {IDC_FL_GROUP, IDC_FL_NAME_LABEL, IDC_FL_ACC_LABEL,
                                    IDC_FIO_FL,   IDC_ACC_FL,        IDC_FL_CHOOSE};

CString LinkParam(std::vector<CParam>* params, const char* name) {
    CParam* p = params ? FindParamByShortName(*params, name) : nullptr;
    return p ? CString(p->Value) : CString();
}

} // namespace

// A control of the form whose notifications reach the links first (they are
// reflected to it), so the form's own command handling stays as it is.
class CLinkReflector : public CWnd {
public:
    std::function<void()> onSelChange, onClicked, onKillFocus;

protected:
    BOOL OnSelChange() {
        if (onSelChange) onSelChange();
        return FALSE;
    }
    BOOL OnClicked() {
        if (onClicked) onClicked();
        return onClicked != nullptr;
    }
    BOOL OnKillFocus() {
        if (onKillFocus) onKillFocus();
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLinkReflector, CWnd)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

CRecipientLinks::CRecipientLinks(CWnd& form, CStdFormDlg& host) : m_form(form), m_host(host) {}

CRecipientLinks::~CRecipientLinks() {
    for (auto& r : m_reflectors)
        if (r->m_hWnd) r->UnsubclassWindow();
    if (m_purpose && m_purpose->m_hWnd) m_purpose->UnsubclassWindow();
    if (m_addPurpose && m_addPurpose->m_hWnd) m_addPurpose->UnsubclassWindow();
}

void CRecipientLinks::AddTemplateItems(orn::res::DialogTemplate& t) {
    const short y = static_cast<short>(t.cy);
    t.items.push_back({0xFFFF, "Static", "Тип платежа:", 0, 5, static_cast<short>(y + 2), 50, 8});
    t.items.push_back(
        {IDC_PAYMENT_TYPE, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 60, y, 350, 60});
    t.items.push_back({IDC_FL_GROUP, "Button", "Реквизиты физического лица", BS_GROUPBOX, 5,
                       static_cast<short>(y + 16), 410, 30});
    t.items.push_back({IDC_FL_NAME_LABEL, "Static", "ФИО:", 0, 10, static_cast<short>(y + 29), 20, 8});
    t.items.push_back({IDC_FIO_FL, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 32,
                       static_cast<short>(y + 27), 170, 12});
    t.items.push_back({IDC_FL_ACC_LABEL, "Static", "Счет:", 0, 207, static_cast<short>(y + 29), 20, 8});
    t.items.push_back({IDC_ACC_FL, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 230,
                       static_cast<short>(y + 27), 120, 12});
    t.items.push_back({IDC_FL_CHOOSE, "Button", "Выбрать...", WS_TABSTOP | BS_PUSHBUTTON, 355,
                       static_cast<short>(y + 27), 55, 12});
    t.cy = static_cast<short>(y + 50);
}

CString CRecipientLinks::Text(int id) const {
    CString text;
    m_form.GetDlgItemText(id, text);
    return text;
}

int CRecipientLinks::PaymentType() const {
    CWnd* box = m_form.GetDlgItem(IDC_PAYMENT_TYPE);
    if (!box) return 0;
    const LRESULT sel = box->SendMessage(CB_GETCURSEL);
    return sel < 0 ? 0 : static_cast<int>(box->SendMessage(CB_GETITEMDATA, sel));
}

void CRecipientLinks::Attach() {
    // The purpose edits keep ranges the user cannot change.
    if (m_form.GetDlgItem(1023)) {
        m_purpose = std::make_unique<NaznStrEdit>();
        m_purpose->SubclassDlgItem(1023, &m_form);
    }
    if (m_form.GetDlgItem(1068)) {
        m_addPurpose = std::make_unique<NaznStrEdit>();
        m_addPurpose->SubclassDlgItem(1068, &m_form);
    }
    auto reflect = [this](UINT id) -> CLinkReflector* {
        if (!m_form.GetDlgItem(id)) return nullptr;
        auto r = std::make_unique<CLinkReflector>();
        if (!r->SubclassDlgItem(id, &m_form)) return nullptr;
        m_reflectors.push_back(std::move(r));
        return m_reflectors.back().get();
    };
    if (CLinkReflector* r = reflect(IDC_PAYMENT_TYPE)) r->onSelChange = [this] { OnPaymentTypeChange(); };
    if (CLinkReflector* r = reflect(IDC_FL_CHOOSE)) r->onClicked = [this] { ChooseStaff(); };
    for (UINT id : {static_cast<UINT>(IDC_FIO_FL), static_cast<UINT>(IDC_ACC_FL)})
        if (CLinkReflector* r = reflect(id))
            r->onKillFocus = [this] {
                if (PaymentType() == 1) UpdateAccountPrefix();
            };
    if (CLinkReflector* r = reflect(1018)) r->onKillFocus = [this] { CheckLocalBudgetAccount(); };
    std::vector<CParam>* params = m_host.m_pParams;
    if (CWnd* box = m_form.GetDlgItem(IDC_PAYMENT_TYPE)) {
        box->SendMessage(CB_RESETCONTENT);
        for (int i = 0; i < 2; ++i) {
            const LRESULT at = box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPaymentTypes[i]));
            box->SendMessage(CB_SETITEMDATA, at, i);
        }
        const int type = std::atoi(LinkParam(params, "PaymentType").GetString());
        box->SendMessage(CB_SETCURSEL, type == 1 ? 1 : 0);
        m_form.SetDlgItemText(IDC_FIO_FL, LinkParam(params, "FioFL"));
        m_form.SetDlgItemText(IDC_ACC_FL, LinkParam(params, "AccFL"));
        // A stored purpose that begins with the individual's prefix keeps it locked.
        if (type == 1) {
            CString prefix;
            prefix.Format("НА СЧЕТ %s %s ", LinkParam(params, "AccFL").GetString(),
                          LinkParam(params, "FioFL").GetString());
            MakeUpperText(prefix);
            if (Text(1023).Left(prefix.GetLength()) == prefix) m_prefixLength = prefix.GetLength();
        }
    }
    ApplySalaryListLink();
    OnPaymentTypeChange();
    CheckLocalBudgetAccount();
}

void CRecipientLinks::LockPurpose() {
    if (m_purpose) m_purpose->SetNotEditableArea(0, m_prefixLength + m_lockedLength);
}

void CRecipientLinks::OnPaymentTypeChange() {
    if (!m_form.GetDlgItem(IDC_PAYMENT_TYPE)) return;
    const int type = PaymentType();
    const UINT form = CRubPlatDialog::GetFormTemplateId();
    if (form == IDD_FORM || form == 3716) {
        for (UINT id : kIndividualControls)
            if (CWnd* c = m_form.GetDlgItem(id)) c->EnableWindow(type != 0);
        if (type == 0) {
            m_form.SetDlgItemText(IDC_FIO_FL, "");
            m_form.SetDlgItemText(IDC_ACC_FL, "");
        }
    }
    if (type == 1) {
        UpdateAccountPrefix();
        return;
    }
    if (m_lockedLength > 0) {
        // The salary list's part stays locked; the individual's prefix goes.
        m_form.SetDlgItemText(1023, Text(1023).Mid(m_prefixLength));
        m_prefixLength = 0;
        LockPurpose();
    } else {
        // The prefix stays in the purpose, now editable.
        m_prefixLength = 0;
        if (m_purpose) m_purpose->SetNotEditableArea(0, 0);
    }
}

void CRecipientLinks::UpdateAccountPrefix() {
    CString purpose = Text(1023);
    const int limit = static_cast<int>(m_form.SendDlgItemMessage(1023, EM_GETLIMITTEXT));
    if (m_prefixLength > 0) purpose = purpose.Mid(m_prefixLength);
    CString prefix;
    prefix.Format("НА СЧЕТ %s %s ", Text(IDC_ACC_FL).GetString(), Text(IDC_FIO_FL).GetString());
    MakeUpperText(prefix);
    m_prefixLength = prefix.GetLength();
    purpose = prefix + purpose;
    if (limit > 0 && purpose.GetLength() > limit) purpose = purpose.Left(limit);
    if (m_prefixLength + m_lockedLength > purpose.GetLength())
        m_lockedLength = std::max(0, purpose.GetLength() - m_prefixLength);
    // The area is lifted before the text is replaced, then laid again.
    if (m_purpose) m_purpose->SetNotEditableArea(0, 0);
    m_form.SetDlgItemText(1023, purpose);
    LockPurpose();
}

void CRecipientLinks::ChooseStaff() {
    CClassLoader loader;
    if (!loader.LoadClass("CStaffDict", "Pardoval.dll") || !loader.Get<CIStaffDict>()) {
        CString text;
        text.Format("%s\r\nПроверьте наличие модуля Pardoval.dll", loader.GetErrorText().GetString());
        ::MessageBox(m_form.GetSafeHwnd(), text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    CTextExchange button, buttons, list, options;
    button.AddField("Name", "BUTTON_ADDLIST");
    button.AddField("Visible", "Enable");
    buttons.AddField("BUTTON", button.GetDataBuffer());
    list.AddField("BUTTONS", buttons.GetDataBuffer());
    options.AddOptField("OPTIONS", list.GetDataBuffer());
    CCompareArray input, result;
    CStaff current;
    current.SetName(Text(IDC_FIO_FL));
    current.SetAccount(Text(IDC_ACC_FL));
    input.Add(current);
    if (loader.Get<CIStaffDict>()->ShowStaffDict(&result, nullptr, &input, &m_form,
                                                 options.GetDataBuffer()) != 1 ||
        result.GetSize() == 0)
        return;
    char name[256] = {}, account[256] = {};
    result[0].GetData(0, name, 255);
    result[0].GetData(2, account, 255);
    if (name[0]) m_form.SetDlgItemText(IDC_FIO_FL, name);
    if (account[0]) m_form.SetDlgItemText(IDC_ACC_FL, account);
    UpdateAccountPrefix();
}

int CRecipientLinks::CheckLocalBudgetAccount() {
    const int edition = GetBankNo();
    if (edition != 3 && edition != 6) return 1;
    sChoiceAnalytic on;
    on.AnalyticType = 571;
    on.AnalyticCode = 18;
    bool found = false;
    on.Select(0, MainConnection, &found);
    if (!found || on.IsOpen != 1) return 1;
    const UINT controls[] = {1012, 1013, 1018};
    auto enable = [&](bool on) {
        for (UINT id : controls)
            if (CWnd* c = m_form.GetDlgItem(id)) c->EnableWindow(on);
    };
    const IBAN account(Text(1016).GetString());
    const int kind = GetBudgetAccountKind(account);
    CWnd* banks = m_form.GetDlgItem(1012);
    const LRESULT sel = banks ? banks->SendMessage(CB_GETCURSEL) : -1;
    const long bankCode = sel >= 0 ? static_cast<long>(banks->SendMessage(CB_GETITEMDATA, sel)) : 0;
    if (kind != 1 && kind != 2) {
        enable(true);
        return 1;
    }
    const char* formBic = CBankDict::GetBICbyCode(bankCode);
    CString bic = formBic ? formBic : "", unp = Text(1018), name;
    if (!QueryBenefName(account, GetGlobalData()->NatCurrency, bic, unp, name) || name.IsEmpty()) {
        enable(true);
        return 1;
    }
    CString changed;
    if (bic != (formBic ? formBic : "")) {
        const long code = CBankDict::GetCodebyBIC(bic);
        if (banks)
            for (LRESULT i = 0, n = banks->SendMessage(CB_GETCOUNT); i < n; ++i)
                if (banks->SendMessage(CB_GETITEMDATA, i) == code) banks->SendMessage(CB_SETCURSEL, i);
        if (bankCode > 0) changed += "\"Банк получателя\", ";
    }
    if (unp != Text(1018)) {
        if (Text(1018) != "0") changed += "\"УНП получателя\", ";
        m_form.SetDlgItemText(1018, unp);
    }
    if (name != Text(1013)) {
        if (!Text(1013).IsEmpty()) changed += "\"Наименование получателя\", ";
        m_form.SetDlgItemText(1013, name);
    }
    if (!changed.IsEmpty()) {
        changed = changed.Left(changed.GetLength() - 2);
        CString text;
        text.Format(kind == 2
                        ? "Счет получателя найден в справочнике счетов по учету средств местных бюджетов. "
                          "Значения полей %s будут обновлены в соответствии с данными справочника."
                        : "Счет получателя найден в справочнике УНП клиентов казначейства. Значения полей "
                          "%s будут обновлены в соответствии с данными справочника.",
                    changed.GetString());
        ::MessageBox(m_form.GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
    }
    // The directory decides the payee: its three fields are not typed.
    enable(false);
    return 1;
}

void CRecipientLinks::ApplySalaryListLink() {
    const int edition = GetBankNo();
    if (edition != 2 && edition != 7 && edition != 17) return;
    std::vector<CParam>* params = m_host.m_pParams;
    if (std::atol(LinkParam(params, "RefSalaryID").GetString()) == 0) return;
    const int mode = m_host.m_nMode;
    if (mode != QUERY_MODE_NEW && mode != QUERY_MODE_EDIT) return;
    if (mode == QUERY_MODE_NEW) {
        m_form.SetDlgItemText(1009, LinkParam(params, "004"));
        m_form.SetDlgItemText(1013, LinkParam(params, "KorName"));
        m_form.SetDlgItemText(1016, LinkParam(params, "KorAcc"));
        m_form.SetDlgItemText(1018, LinkParam(params, "UNNRec"));
        m_form.SetDlgItemText(1023, LinkParam(params, "NaznText") + LinkParam(params, "NaznText1"));
        m_form.SetDlgItemText(1068, LinkParam(params, "NaznText2"));
        const long code = CBankDict::GetCodebyBIC(LinkParam(params, "MFO2")) % 1000;
        if (CWnd* banks = m_form.GetDlgItem(1012))
            for (LRESULT i = 0, n = banks->SendMessage(CB_GETCOUNT); i < n; ++i)
                if (banks->SendMessage(CB_GETITEMDATA, i) % 1000 == code) {
                    banks->SendMessage(CB_SETCURSEL, i);
                    break;
                }
    }
    // "name=number": how much of the purpose the list decides.
    const CString dop = LinkParam(params, "DopParam");
    const int eq = dop.Find('=');
    const int locked = eq >= 0 ? std::max(0, std::atoi(dop.GetString() + eq + 1)) : 0;
    m_lockedLength = std::min(locked, kMaxLockedPurpose);
    LockPurpose();
    if (locked > kMaxLockedPurpose && m_addPurpose)
        m_addPurpose->SetNotEditableArea(0, locked - kMaxLockedPurpose);
    if (mode == QUERY_MODE_EDIT)
        for (UINT id : {1008u, 1011u})
            if (CWnd* c = m_form.GetDlgItem(id)) c->EnableWindow(FALSE);
    for (UINT id : {1009u, 1013u, 1012u, 1016u, 1018u, 1007u, 1014u})
        if (CWnd* c = m_form.GetDlgItem(id)) c->EnableWindow(FALSE);
    if (edition != 2)
        if (CWnd* c = m_form.GetDlgItem(IDC_PAYMENT_TYPE)) c->EnableWindow(FALSE);
    if (mode == QUERY_MODE_EDIT && m_host.GetParent())
        ::MessageBox(m_form.GetSafeHwnd(),
                     edition == 2 ? "Внимание! Изменение некоторых параметров п/п недоступно,\r\nт.к. п/п "
                                    "прикреплено к ведомости начисленных выплат."
                                  : "Внимание! Изменение некоторых параметров п/п недоступно,\r\nт.к. п/п "
                                    "прикреплено к списку зачисления.",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
}

} // namespace abernyx
