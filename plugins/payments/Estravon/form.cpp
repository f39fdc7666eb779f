// The payment request form and its editor frame.
#include "form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyticselect.h"
#include "check.h"
#include "classloader.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "customselect.h"
#include "dictionaries/pardoval/clientdict.h"
#include "form_ids.h"
#include "kestlewintemplate.h"
#include "memodlg.h"
#include "namedtrans.h"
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
#include "plugins/payments/common/regularclient.h"
#include "plugins/payments/common/regularclients.h"
#include "querymng.h"
#include "squery.h"
#include "textfuncs.h"

using CLIENT_SQUERY::sQuery;

namespace estravon {

namespace {

constexpr int kButtonsHeight = 45;
constexpr UINT kCheckDateMessage = WM_APP + 29;

CString AmountText(double amount) {
    CString t;
    t.Format("%.02lf", amount);
    return t;
}

// A code left-padded with zeros to its width; empty stays empty.
CString Padded(const CString& value, int width) {
    CString t = CString(value).Trim();
    if (t.IsEmpty()) return t;
    while (t.GetLength() < width)
        t = "0" + t;
    return t;
}

CString UnpText(const CString& unp) {
    const CString t = CString(unp).Trim();
    return t == "0" ? CString() : t;
}

// A bank's name and city, upper-cased, backslashes as slashes.
CString BankWithCity(long code) {
    if (code <= 0) return CString();
    char name[1024] = {}, city[1024] = {};
    GetBankName(code % 1000, name, MainConnection);
    GetCityName(code % 1000, city, MainConnection);
    CString text = name;
    if (!CString(city).Trim().IsEmpty()) text += CString(" ") + city;
    text.Replace("\\", "/");
    MakeUpperText(text);
    return text;
}

CIClientBYRDict* AsClientDict(CObject* object) {
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

bool Held() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

} // namespace

// ------------------------------------------------------------------ the form

CEstravonFormView::CEstravonFormView(CEstravonFrame* frame) : CFormView(IDD_FORM), m_frame(frame) {
    // A field taking the focus comes into sight.
    SetFocusScrollMargin(0);
    LoadPassport(GetPassport(), MainConnection);
    m_template = std::make_unique<CKestlewinTemplate>(kRequestType);
    LoadChoiceAnalytics(m_forms, 568, MainConnection, 1);
    m_bank = GetPassportBankNo();
}

CEstravonFormView::~CEstravonFormView() = default;

BOOL CEstravonFormView::CreateIn(CWnd* frame) {
    if (!frame) return FALSE;
    CRect rect;
    frame->GetClientRect(&rect);
    rect.bottom -= kButtonsHeight;
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, frame, IDC_FORM_WINDOW)) return FALSE;
    InitForm();
    return TRUE;
}

CString CEstravonFormView::Text(int id) const {
    CString t;
    if (CWnd* c = GetDlgItem(id)) c->GetWindowText(t);
    return t;
}

void CEstravonFormView::SetText(int id, const CString& text) {
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

long CEstravonFormView::BankCodeOf(int comboId) const {
    const LRESULT sel = SendDlgItemMessage(comboId, CB_GETCURSEL);
    return sel >= 0 ? static_cast<long>(SendDlgItemMessage(comboId, CB_GETITEMDATA, sel)) : 0;
}

void CEstravonFormView::SelectBank(int comboId, long code) {
    const LRESULT n = SendDlgItemMessage(comboId, CB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<long>(SendDlgItemMessage(comboId, CB_GETITEMDATA, i)) == code) {
            SendDlgItemMessage(comboId, CB_SETCURSEL, i);
            return;
        }
    SendDlgItemMessage(comboId, CB_SETCURSEL, static_cast<WPARAM>(-1));
}

Date CEstravonFormView::TypedDate(int id, bool* readable) const {
    const CString t = Text(id).Trim();
    if (readable) *readable = true;
    if (t.IsEmpty()) return Date(0L);
    try {
        return Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        if (readable) *readable = false;
        return Date(0L);
    }
}

double CEstravonFormView::TypedAmount(bool* readable) const {
    CString t = Text(IDC_AMOUNT).Trim();
    t.Replace(",", ".");
    t.Remove(' ');
    if (readable) *readable = true;
    if (t.IsEmpty()) return 0;
    try {
        return Money(t.GetString()).ToDouble();
    } catch (...) {
        if (readable) *readable = false;
        return 0;
    }
}

long CEstravonFormView::FormKind() const {
    return BankCodeOf(IDC_FORM_KIND);
}

void CEstravonFormView::SetFormKind(long code) {
    SelectBank(IDC_FORM_KIND, code);
}

CString CEstravonFormView::AccountIban() const {
    long currency = 0;
    return m_frame->m_pAccount ? payreq::AccountIban(*m_frame->m_pAccount, currency, false) : CString();
}

void CEstravonFormView::NextDlgCtrl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

bool CEstravonFormView::Refuse(const char* text, int focus, const char* caption, UINT icon) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | icon);
    if (focus)
        if (CWnd* c = GetDlgItem(focus); c && c->IsWindowEnabled()) c->SetFocus();
    return false;
}

void CEstravonFormView::InitForm() {
    m_mode = m_frame->m_nMode;
    m_params = m_frame->m_pParams;
    // The settlement forms.
    for (const sChoiceAnalytic& a : m_forms) {
        const LRESULT i = SendDlgItemMessage(IDC_FORM_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.AnalyticName));
        SendDlgItemMessage(IDC_FORM_KIND, CB_SETITEMDATA, i, a.AnalyticCode);
    }
    // The banks, by code.
    if (MarvoSql* sql = MainConnection) {
        sql->SetProcCmd("OrnBanksSelect");
        if (sql->Send())
            while (sql->Exec())
                if (sql->ResType == CS_ROW_RESULT) {
                    long code = 0, extra = 0;
                    char name[512] = {}, contents[256] = {};
                    sql->Flush();
                    sql->Bind(&code);
                    sql->Bind(name, 511);
                    sql->Bind(contents, 255);
                    sql->Bind(&extra);
                    while (sql->Fetch()) {
                        const char* bic = CBankDict::GetBICbyCode(code);
                        CString item;
                        item.Format("%s - %s", bic ? bic : "", name);
                        for (int combo : {IDC_PAYER_BANK, IDC_PAYEE_BANK, IDC_CORR_BANK}) {
                            const LRESULT i = SendDlgItemMessage(combo, CB_ADDSTRING, 0,
                                                                 reinterpret_cast<LPARAM>(item.GetString()));
                            SendDlgItemMessage(combo, CB_SETITEMDATA, i, code);
                        }
                    }
                }
        const long rc = sql->GetReturnValue();
        if (rc != 1) ShowError(rc);
    }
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
    // Opened from within another dialog (more than the frame and its owner
    // above the form), a request cannot change its register.
    int above = 0;
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        ++above;
    if (above > 2)
        if (CWnd* b = GetDlgItem(IDC_CHOOSE_REESTR)) b->EnableWindow(FALSE);
    if (m_bank == 15 || m_bank == 17)
        for (int id : {IDC_REESTR_ID, IDC_REESTR_DATE, IDC_REESTR_NUMBER, IDC_CHOOSE_REESTR, IDC_REESTR_LABEL1,
                       IDC_REESTR_LABEL2, IDC_REESTR_LABEL3})
            if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_HIDE);
}

void CEstravonFormView::SetLimits() {
    if (!m_params) return;
    static const struct {
        const char* name;
        int id;
    } kLimits[] = {{"Name", IDC_PAYEE_NAME},     {"Acc", IDC_CREDIT},          {"KorName", IDC_PAYER_NAME},
                   {"NaznText2", IDC_EXTRA_INFO}, {"N_plt", IDC_NUMBER},        {"KorUNN", IDC_PAYER_UNN},
                   {"OchPlat", IDC_PRIORITY},    {"Plat1", IDC_PAY_CODE},      {"CodeR", IDC_EXTRA_CODE},
                   {"AccBankNR", IDC_CORR_ACC},  {"MFO1", IDC_PAYEE_BANK_TEXT}, {"Bank1", IDC_PAYEE_BANK_NAME},
                   {"IDReestr", IDC_REESTR_ID},  {"NaznNumDoc", IDC_DOC_NUMBER}};
    for (const CParam& p : *m_params) {
        const char* format = p.Format.GetString();
        if ((*format != 'C' && *format != 'N') || std::strcmp(format, "N13") == 0) continue;
        const int limit = static_cast<int>(GetParamMaxLength(format));
        if (std::strcmp(p.Name, "UNN") == 0) m_limitUnn = limit;
        if (std::strcmp(p.Name, "NaznText") == 0) m_limitPurpose1 = limit;
        if (std::strcmp(p.Name, "NaznText1") == 0) m_limitPurpose2 = limit;
        for (const auto& l : kLimits)
            if (std::strcmp(p.Name, l.name) == 0) SendDlgItemMessage(l.id, EM_LIMITTEXT, static_cast<WPARAM>(limit));
    }
    if (m_limitPurpose1 + m_limitPurpose2 > 0)
        SendDlgItemMessage(IDC_PURPOSE, EM_LIMITTEXT, static_cast<WPARAM>(m_limitPurpose1 + m_limitPurpose2));
}

void CEstravonFormView::InitInputParam() {
    std::vector<CParam>& params = *m_params;
    const GlobalData* global = GetGlobalData();
    char text[64] = {};
    global->OperDate.ToStr(text, DATE_DDMMYYYY);
    SetText(IDC_DATE, text);
    Date today(0L), border(1, 10, 2010);
    payreq::GetSystemDate(today);
    SetText(IDC_PRIORITY, today < border && global->OperDate < border ? "30" : "22");
    SetText(IDC_NUMBER, payreq::GetNextRequestNumber(kRequestType));
    SetText(IDC_PAYEE_NAME, GetPassport()->NameFirma);
    SetFormKind(1);
    const IBAN own(AccountIban().GetString());
    const long balance = own.IsEmpty() ? 0 : own.GetBalance();
    m_nonMember = balance == 1702 || balance == 1722 || GetPassport()->MFO % 1000 == 111;
    CheckDlgButton(IDC_NON_MEMBER, m_nonMember ? 1 : 0);
    if (!m_nonMember) {
        SetText(IDC_PAYEE_UNN, GetPassport()->UNN);
        if (m_bank != 15 || payreq::IsBankSetting12On(MainConnection))
            if (!CheckUNN(GetPassport()->UNN, MainConnection))
                ::MessageBox(GetSafeHwnd(), "В паспорте организации неверное значение УНП!", "Проверка параметров",
                             MB_OK | MB_ICONERROR);
        SetText(IDC_CREDIT, own.IsEmpty() ? CString() : AccountIban());
        SelectBank(IDC_PAYEE_BANK, GetPassport()->MFO);
    }
    CString errors, unread;
    auto read = [&](const char* name, CString& value) {
        if (GetParamValue(params, name, value, errors) != 0) {
            unread.AppendFormat("%s ", name);
            return false;
        }
        return true;
    };
    CString v;
    if (m_mode == 0) {
        bool hasFace = false;
        for (const CParam& p : params) {
            if (std::strcmp(p.Name, "_AppFace1") == 0) hasFace = true;
            if (std::strcmp(p.Name, "NaznPlat") == 0) SetText(IDC_PURPOSE, p.Value);
        }
        if (!hasFace) {
            sChoiceAnalytic face;
            face.AnalyticType = 810;
            face.AnalyticCode = 1;
            if (face.Select(0, MainConnection) == 1) {
                CParam p;
                p.Name = "_AppFace1";
                p.Caption = "_AppFace1";
                p.Format = "C(50)";
                p.Value = face.AnalyticName;
                params.push_back(p);
            }
        }
    } else {
        if (m_mode == 1) {
            if (read("Name", v)) SetText(IDC_PAYEE_NAME, v);
            if (read("MFO1", v) && !m_nonMember) SelectBank(IDC_PAYEE_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
            if (read("N_plt", v)) SetText(IDC_NUMBER, v);
            if (read("DatePlt", v)) {
                try {
                    const CString t = CString(v).Trim();
                    Date d = t.IsEmpty() ? Date(0L) : Date(t.GetString(), DATE_DDMMYYYY);
                    d.ToStr(text, DATE_DDMMYYYY);
                    SetText(IDC_DATE, t.IsEmpty() ? CString() : CString(text));
                } catch (...) {
                    unread += "DatePlt ";
                }
            }
            if (read("UNN", v)) SetText(IDC_PAYEE_UNN, v);
            if (read("Acc", v)) SetText(IDC_CREDIT, v);
            if (read("IDReestr", v)) m_reestrId = m_openReestrId = std::atol(v.GetString());
        }
        if (read("AddStr", v)) SetFormKind(std::atol(v.GetString()));
        if (read("MFO2", v)) SelectBank(IDC_PAYER_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
        if (read("KorName", v)) SetText(IDC_PAYER_NAME, v);
        if (read("KorAcc", v)) SetText(IDC_DEBIT, v);
        const bool zeroForeign = (m_bank == 9 || m_bank == 15 || IsBankNoInSet(m_bank)) &&
                                 IsDenomination(MainConnection) && read("ISO", v) &&
                                 std::atol(v.GetString()) != global->NatCurrency;
        if (zeroForeign)
            SetText(IDC_AMOUNT, "0.00");
        else if (read("004", v))
            SetText(IDC_AMOUNT, v);
        CString purpose;
        if (read("NaznText", v)) purpose = v;
        if (read("NaznText1", v)) purpose += v;
        SetText(IDC_PURPOSE, purpose);
        if (read("NaznText2", v)) SetText(IDC_EXTRA_INFO, v);
        if (read("NaznNumDoc", v)) SetText(IDC_DOC_NUMBER, v);
        if (read("NaznDateDoc", v)) SetText(IDC_DOC_DATE, v);
        if (read("KorUNN", v)) SetText(IDC_PAYER_UNN, UnpText(v));
        if (read("OchPlat", v)) SetText(IDC_PRIORITY, v);
        if (read("AddMemo", v)) m_memo = v;
        if (read("Plat1", v)) SetText(IDC_PAY_CODE, v);
        if (read("CodeR", v)) SetText(IDC_EXTRA_CODE, v);
        if (read("UNN2", v)) SetText(IDC_THIRD_UNN, UnpText(v));
        if (read("AccBankNR", v)) SetText(IDC_CORR_ACC, v);
        if (read("BankNR", v)) SelectBank(IDC_CORR_BANK, CBankDict::GetCodebyBIC(CString(v).Trim().GetString()));
        if (read("Bank1", v) && m_nonMember) SetText(IDC_PAYEE_BANK_NAME, v);
        if (m_nonMember) {
            if (read("MFO1", v)) SetText(IDC_PAYEE_BANK_TEXT, v);
            if (read("Acc", v)) SetText(IDC_CREDIT, v);
            if (m_mode == 2 && read("UNN", v)) SetText(IDC_PAYEE_UNN, v);
        }
        m_openDate = TypedDate(IDC_DATE);
        m_openAmount = TypedAmount();
        m_openNumber = Text(IDC_NUMBER);
    }
    if (!unread.IsEmpty())
        ::MessageBox(GetSafeHwnd(), CString("Ошибка при инициализации параметра(ов):") + unread, "Предупреждение",
                     MB_OK | MB_ICONWARNING);
    if (CWnd* c = GetDlgItem(IDC_EXTRA_CODE)) c->EnableWindow(FALSE);
    const int cls = GetBudgetAccountClass(IBAN(Text(IDC_CREDIT).Trim().GetString()));
    if (!m_nonMember && cls >= 1 && cls <= 3) m_budget = 1;
}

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
        if (Text(IDC_CORR_ACC).Trim().IsEmpty()) SetText(IDC_CORR_ACC, AccountIban());
        if (BankCodeOf(IDC_CORR_BANK) <= 0) SelectBank(IDC_CORR_BANK, GetPassport()->MFO);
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
        if (!own.IsEmpty()) SetText(IDC_CREDIT, own);
    }
}

void CEstravonFormView::ApplyBudgetControls() {
    if (m_nonMember) return;
    const int cls = GetBudgetAccountClass(IBAN(Text(IDC_DEBIT).Trim().GetString()));
    const bool on = (cls >= 1 && cls <= 3) || m_budget;
    for (int id : {IDC_BUDGET_LABEL, IDC_PAY_CODE, IDC_CHOOSE_PAY_CODE, IDC_THIRD_UNN_LABEL, IDC_THIRD_UNN})
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on);
    for (int id : {IDC_THIRD_UNN_LABEL, IDC_THIRD_UNN})
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
    if (!on) {
        SetText(IDC_PAY_CODE, "");
        SetText(IDC_THIRD_UNN, "");
    }
}

void CEstravonFormView::UpdateSaveButton() {
    const bool on = !Text(IDC_PAYER_NAME).IsEmpty() && BankCodeOf(IDC_PAYER_BANK) > 0 && !Text(IDC_DEBIT).Trim().IsEmpty();
    if (CWnd* b = GetDlgItem(IDC_SAVE_PAYER)) b->EnableWindow(on);
}

void CEstravonFormView::FilterText(int id, bool caret) {
    CWnd* c = GetDlgItem(id);
    if (!c) return;
    CString text = Text(id);
    if (ValidateSymbols(text, this) == 1) return;
    DWORD start = 0, end = 0;
    if (caret) c->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    c->SetWindowText(text);
    if (caret) {
        c->SendMessage(EM_SETSEL, start, end);
        c->SendMessage(EM_SCROLLCARET);
    }
}

void CEstravonFormView::ShowAmountWords() {
    char words[1024] = {};
    SumInWords(Money(TypedAmount()), words, GetGlobalData()->NatCurrency, nullptr, 0, MainConnection, 1, 1, ",");
    SetText(IDC_AMOUNT_WORDS, words);
}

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
    now.ToStr(text, DATE_DDMMYYYY);
    SetText(IDC_DATE, text);
    if (CWnd* c = GetDlgItem(IDC_DATE)) c->SetFocus();
}

void CEstravonFormView::ReadReestrParam(long id, long& number, Date& date) {
    CModuleResourceManage resources(Instance());
    if (id == 0) return;
    number = 0;
    date = 0L;
    sQuery reg;
    if (!payreq::LoadReestr(id, kReestrType, reg)) {
        CString t;
        t.Format(LoadString(2).GetString(), static_cast<int>(id));
        ::MessageBox(GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    number = std::atol(payreq::ParamValue(reg, "N_plt").GetString());
    try {
        const CString t = CString(payreq::ParamValue(reg, "DatePlt")).Trim();
        date = t.IsEmpty() ? Date(0L) : Date(t.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        CString t;
        t.Format(LoadString(3).GetString(), "Date");
        ::MessageBox(GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
    }
}

void CEstravonFormView::ShowReestr() {
    CString t;
    t.Format("%ld", m_reestrId);
    SetText(IDC_REESTR_ID, t);
    t.Format("%ld", m_reestrNumber);
    SetText(IDC_REESTR_NUMBER, t);
    char text[Date::StrSize] = {};
    if (m_reestrDate.GetYear() > 1900) m_reestrDate.ToStr(text, DATE_DDMMYYYY);
    SetText(IDC_REESTR_DATE, text);
}

void CEstravonFormView::ChooseReestr() {
    CModuleResourceManage resources(Instance());
    try {
        CClassLoader loader;
        if (loader.LoadClass("CQueryMng", "Raventhal.dll") != 1) {
            ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
        auto* mng = loader.Get<CIQueryMng>();
        if (!mng) return;
        std::vector<long> ids;
        Account account = m_frame->m_pAccount ? *m_frame->m_pAccount : Account();
        if (mng->SelectQuery(kReestrType, account, &ids, nullptr) == 2 || ids.empty()) {
            const CString error = mng->GetErrorText();
            if (!error.IsEmpty()) ::MessageBox(GetSafeHwnd(), error, "Сообщение", MB_OK | MB_ICONWARNING);
            return;
        }
        sQuery reg;
        if (!payreq::LoadReestr(ids[0], kReestrType, reg)) {
            CString t;
            t.Format(LoadString(2).GetString(), static_cast<int>(ids[0]));
            ::MessageBox(GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
            return;
        }
        if (reg.Err.Status != 16) {
            ::MessageBox(GetSafeHwnd(), LoadString(5), "Сообщение", MB_OK | MB_ICONWARNING);
            return;
        }
        ReadReestrParam(ids[0], m_reestrNumber, m_reestrDate);
        m_reestrId = ids[0];
        ShowReestr();
    } catch (...) {
        ::MessageBox(GetSafeHwnd(),
                     "Исключительная ситуация в CEstravonFormView::OnSelectIdreestrBut.\r\nОбратитесь к разработчикам.",
                     "Ошибка", MB_OK | MB_ICONERROR);
    }
}

void CEstravonFormView::ChoosePriority() {
    CClassLoader loader;
    if (loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* chooser = loader.Get<CIAnalyticSelectVal>();
    if (!chooser) return;
    Date today(0L), border(1, 1, 2010);
    payreq::GetSystemDate(today);
    const long dict = today < border && TypedDate(IDC_DATE) < border ? 567 : 900;
    sAnalytic value{};
    if (chooser->SelectValue(dict, &value, this, MainConnection, 0) == 1) {
        CString t;
        t.Format("%02ld", static_cast<long>(value.AnalyticCode));
        SetText(IDC_PRIORITY, t);
    }
    NextDlgCtrl();
}

void CEstravonFormView::ChoosePayCode() {
    CClassLoader loader;
    if (loader.LoadClass("CCustomSelectVal", "Vardimon.dll") != 1) {
        ::MessageBox(GetSafeHwnd(), loader.GetErrorText(), "Сообщение", MB_OK | MB_ICONERROR);
        return;
    }
    auto* chooser = loader.Get<CICustomSelectVal>();
    if (!chooser) return;
    CString code, name;
    if (chooser->SelectVal(&code, &name, this, nullptr, 0, nullptr) == 1 && !code.IsEmpty()) SetText(IDC_PAY_CODE, code);
    NextDlgCtrl();
}

void CEstravonFormView::ChoosePayer() {
    const int room = m_limitPurpose1 + m_limitPurpose2;
    auto setPayer = [&](const CString& name, long bank, const CString& account, const CString& unp,
                        const CString* purpose) {
        SetText(IDC_PAYER_NAME, name);
        SelectBank(IDC_PAYER_BANK, bank);
        SetText(IDC_DEBIT, account);
        SetText(IDC_PAYER_UNN, unp);
        if (purpose) SetText(IDC_PURPOSE, room > 0 ? purpose->Left(room) : *purpose);
        FilterText(IDC_PAYER_NAME, false);
        if (CWnd* b = GetDlgItem(IDC_SAVE_PAYER)) b->EnableWindow(FALSE);
    };
    CClassLoader loader;
    if (CIClientBYRDict* dict =
            loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr) {
        sClientBYR client{};
        client.size = kClientBYRSize;
        if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) {
            const CString purpose = client.purpose;
            setPayer(client.name, client.bankCode, client.account, client.unp, &purpose);
        }
    } else {
        long code = -1;
        CClientListDlg list(&code, this, kRequestClients);
        sRegularClient client;
        if (list.DoModal() == IDOK && code != -1 && ReadRegularClient(code, client, this) == 1)
            setPayer(client.Name, client.BankCode, client.Account, client.UNN, nullptr);
    }
    ApplyBudgetControls();
    NextDlgCtrl();
}

void CEstravonFormView::SavePayer() {
    const CString name = Text(IDC_PAYER_NAME);
    CString question;
    question.Format("Вы действительно хотите добавить в список постоянных клиентов плательщика \"%s\" ?",
                    name.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        NextDlgCtrl();
        return;
    }
    const CString account = IBAN(Text(IDC_DEBIT).Trim().GetString()).IsEmpty() ? CString() : Text(IDC_DEBIT).Trim();
    CClassLoader loader;
    long rc = 0;
    const char* done = nullptr;
    if (CIClientBYRDict* dict =
            loader.LoadClass("CClientDict", "Pardoval.dll") == 1 ? AsClientDict(loader.GetObject()) : nullptr) {
        sClientBYR client{};
        client.size = kClientBYRSize;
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
        if (CWnd* ok = m_frame->GetDlgItem(IDOK)) ok->SetFocus();
        m_frame->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_PAYER_NAME) {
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
            if (dlg.DoModal() == IDOK) m_memo = dlg.m_text;
            return TRUE;
        }
        default:
            break;
        }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CEstravonFormView::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    if (msg->message != WM_KEYDOWN) return CFormView::PreTranslateMessage(msg);
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_DELETE) return FALSE;
    if (msg->wParam != VK_RETURN) return CFormView::PreTranslateMessage(msg);
    if (Held()) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    CWnd* focus = GetFocus();
    const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    for (int button : {IDC_CHOOSE_PAYER, IDC_SAVE_PAYER, IDC_CHOOSE_PAY_CODE, IDC_CHOOSE_PRIORITY, IDC_CHOOSE_REESTR,
                       IDC_MEMO})
        if (id == button) {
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
    if (message == WM_HELP) {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        if (!info || info->iContextType != HELPINFO_WINDOW) return TRUE;
        const CString profile = orn::profile::FilePath();
        std::vector<char> path(profile.GetString(), profile.GetString() + profile.GetLength() + 1);
        CString file = payreq::CutLastPathPart(path.data());
        if (file.IsEmpty() || file[file.GetLength() - 1] != '\\') file += "\\";
        file += "029MARVO.chm";
        return HtmlHelp(GetSafeHwnd(), file, HH_DISPLAY_TOPIC, 0) ? TRUE : FALSE;
    }
    return CFormView::WindowProc(message, wParam, lParam);
}

int CEstravonFormView::CheckTextLayout(const CString& text, const char* name, int control) {
    int from = 0, to = 0;
    if (!m_template || payreq::CheckTextLayout(text, name, *m_template, from, to)) return 1;
    if (CWnd* c = GetDlgItem(control)) {
        c->SetFocus();
        c->SendMessage(EM_SETSEL, from, to);
    }
    return 0;
}

int CEstravonFormView::SaveToParams() {
    std::vector<CParam>& params = *m_params;
    CString errors;
    const GlobalData* global = GetGlobalData();
    auto put = [&](const char* name, const CString& value) { SetParamValue(params, name, value.GetString(), errors); };
    const Date date = TypedDate(IDC_DATE);
    SetParamDate(params, "DatePlt", date, errors);
    put("N_plt", Text(IDC_NUMBER).Trim());
    put("CPI", "0401890033");
    put("NPI", "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ");
    const long kind = FormKind();
    SetParamInt(params, "AddStr", static_cast<int>(kind), errors);
    CString formText;
    for (sChoiceAnalytic& a : m_forms)
        if (a.AnalyticCode == kind) {
            char part[sChoiceAnalytic::kContentsPartSize] = {};
            a.GetContentsPart(1, part);
            formText = part;
        }
    put("FORM_R", formText);
    SetParamInt(params, "Version", m_version, errors);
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
    const IBAN debit(Text(IDC_DEBIT).Trim().GetString());
    char acc[255] = {};
    debit.Get(acc, sizeof acc, 0);
    put("KorAcc", acc);
    put("KorUNN", UnpText(Text(IDC_PAYER_UNN)));
    put("KorName", Text(IDC_PAYER_NAME));
    const long payerBank = BankCodeOf(IDC_PAYER_BANK);
    const char* payerBic = payerBank > 0 ? CBankDict::GetBICbyCode(payerBank) : nullptr;
    put("MFO2", payerBic ? payerBic : "");
    CString bank2;
    if (payerBank > 0) {
        const LRESULT sel = SendDlgItemMessage(IDC_PAYER_BANK, CB_GETCURSEL);
        CString item;
        if (CWnd* c = GetDlgItem(IDC_PAYER_BANK)) {
            const int len = static_cast<int>(c->SendMessage(CB_GETLBTEXTLEN, sel));
            if (len > 0) {
                std::vector<char> buffer(static_cast<size_t>(len) + 1);
                c->SendMessage(CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buffer.data()));
                item = buffer.data();
            }
        }
        const int dash = item.Find(" - ");
        bank2 = (dash >= 0 ? item.Mid(dash + 3) : item).Left(255);
        bank2.Replace("\\", "/");
        MakeUpperText(bank2);
    }
    put("Bank2", bank2);
    put("CBU2", "");
    if (!m_nonMember) {
        const long payeeBank = BankCodeOf(IDC_PAYEE_BANK);
        const char* bic = payeeBank > 0 ? CBankDict::GetBICbyCode(payeeBank) : nullptr;
        put("MFO1", bic ? bic : "");
        put("CBU", "");
        put("Bank1", BankWithCity(payeeBank));
        put("BankNR", "");
        put("AccBankNR", "");
        put("BankKorNR", "");
    } else {
        put("MFO1", Text(IDC_PAYEE_BANK_TEXT).Trim());
        put("Bank1", Text(IDC_PAYEE_BANK_NAME).Trim());
        const long corr = BankCodeOf(IDC_CORR_BANK);
        const char* bic = corr > 0 ? CBankDict::GetBICbyCode(corr) : nullptr;
        put("BankNR", bic ? bic : "");
        CheckParamIBAN(params, "AccBankNR", IBAN(Text(IDC_CORR_ACC).Trim().GetString()), errors, nullptr);
        put("BankKorNR", BankWithCity(corr));
    }
    CheckParamIBAN(params, "Acc", IBAN(Text(IDC_CREDIT).Trim().GetString()), errors, nullptr);
    put("UNN", UnpText(Text(IDC_PAYEE_UNN)));
    put("Name", Text(IDC_PAYEE_NAME));
    const CString purpose = Text(IDC_PURPOSE);
    const int l1 = m_limitPurpose1 > 0 ? m_limitPurpose1 : purpose.GetLength();
    put("NaznText", purpose.Left(l1));
    put("NaznText1", m_limitPurpose2 > 0 ? purpose.Mid(l1, m_limitPurpose2) : purpose.Mid(l1));
    put("NaznText2", Text(IDC_EXTRA_INFO));
    put("NaznNumDoc", Text(IDC_DOC_NUMBER).Trim());
    const Date docDate = TypedDate(IDC_DOC_DATE);
    if (docDate.GetYear() > 1900)
        SetParamDate(params, "NaznDateDoc", docDate, errors);
    else
        put("NaznDateDoc", "");
    put("OchPlat", Padded(Text(IDC_PRIORITY), 2));
    put("CodeR", Padded(Text(IDC_EXTRA_CODE), 5));
    put("Plat1", Padded(Text(IDC_PAY_CODE), 5));
    put("UNN2", UnpText(Text(IDC_THIRD_UNN)));
    put("AddMemo", m_memo);
    SetParamLong(params, "IDReestr", m_reestrId, errors);
    SetParamLong(params, "NReestr", m_reestrNumber, errors);
    if (m_reestrDate.GetYear() > 1900)
        SetParamDate(params, "DateReestr", m_reestrDate, errors);
    else
        put("DateReestr", "");
    put("X", kind == 1 ? "X" : "");
    put("Y", kind == 2 ? "X" : "");
    put("Z", kind == 3 ? "X" : "");
    if (!errors.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), errors, "Ошибки в структуре параметров!", MB_OK | MB_ICONERROR);
        return -1;
    }
    return 1;
}

int CEstravonFormView::SaveQuery() {
    CModuleResourceManage resources(Instance());
    const bool edit = m_mode == 1;
    const Date date = TypedDate(IDC_DATE);
    const double amount = TypedAmount();
    const CString number = Text(IDC_NUMBER).Trim();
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
        const char* bic = CBankDict::GetBICbyCode(payerBank);
        if (!debit.IsValid(1, bic ? bic : ""))
            return Refuse("Счет по дебету (отправителя) не соответствует выбранному банку", IDC_DEBIT);
    }
    const CString payerUnp = Text(IDC_PAYER_UNN).Trim();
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
            if (std::none_of(codes.begin(), codes.end(), [&](const sChoiceAnalytic& a) { return a.AnalyticCode == code; }))
                t.Format("Не верно заполнено поле \"Очередность платежа\".\r\nЗначение должно быть в диапазоне %s-%s.",
                         "01", last);
        }
        if (!t.IsEmpty()) return Refuse(t, IDC_PRIORITY);
    }
    if (!CheckTextLayout(Text(IDC_PURPOSE), "NaznText", IDC_PURPOSE)) return 0;
    if (!CheckTextLayout(Text(IDC_EXTRA_INFO), "NaznText2", IDC_EXTRA_INFO)) return 0;
    if (SaveToParams() != 1) return 0;

    sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = kRequestType;
    if (m_frame->m_pAccount) query.Account = *m_frame->m_pAccount;
    query.SetParams(*m_params);
    const long checked = query.Check(this, 1);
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
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    long rc = 1;
    payreq::sReestrResult reestr;
    bool movedFromSent = false;
    {
        CNamedTransaction transaction(*sql, "REQUEST_SAVE");
        rc = transaction.IsOpen() ? 1 : transaction.BeginResult();
        if (rc == 1) {
            if (m_mode == 0 || m_mode == 2) {
                query.Err.Status = 16;
                rc = query.Insert(nullptr, 1);
            } else {
                query.ID = m_frame->m_pID ? *m_frame->m_pID : 0;
                query.Err.Status = m_frame->m_pStatus ? *m_frame->m_pStatus : 16;
                if (query.Err.Status == 20) query.Err.Status = 16;
                rc = query.Update(1, nullptr, 1);
            }
        }
        // A request moved to another register leaves the one it was in.
        if (rc == 1 && m_mode == 1 && m_openReestrId != 0 && m_openReestrId != m_reestrId) {
            sQuery old;
            if (payreq::LoadReestr(m_openReestrId, kReestrType, old) &&
                (old.Err.Status == 13 || old.Err.Status == 17 || old.Err.Status == 18)) {
                movedFromSent = true;
                rc = 0;
            } else {
                reestr = payreq::RemoveFromReestr(query.ID, kReestrType, m_openReestrId);
                rc = reestr.missing ? 1 : reestr.rc;
                reestr.missing = false;
            }
        }
        if (rc == 1) {
            reestr = payreq::UpdateReestrList(query, kReestrType, m_reestrId);
            if (reestr.missing)
                rc = 0;
            else
                rc = reestr.rc;
        }
        if (rc == 1) rc = transaction.Commit();
    }
    if (rc != 1) {
        if (movedFromSent) {
            CString t;
            t.Format("Платежное требование помещено в реестр платежных требований с ID = %d, который уже "
                     "подготовлен к отправке либо отправлен.\r\nПереведите данный реестр в состояние "
                     "\"Подготовлен\" и повторите попытку.",
                     static_cast<int>(m_openReestrId));
            ::MessageBox(GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
        } else if (reestr.missing) {
            CString t;
            t.Format(LoadString(2).GetString(), static_cast<int>(m_reestrId));
            ::MessageBox(GetSafeHwnd(), t, "Ошибка", MB_OK | MB_ICONERROR);
        } else if (!reestr.shown) {
            ShowError(rc, sql, GetSafeHwnd());
        }
        return 0;
    }
    if (m_mode == 0 || m_mode == 2) {
        if (m_frame->m_pID) *m_frame->m_pID = query.ID;
    }
    if (m_frame->m_pStatus) *m_frame->m_pStatus = query.Err.Status;
    m_openReestrId = m_reestrId;
    return 1;
}

// ------------------------------------------------------------------ the frame

BEGIN_MESSAGE_MAP(CEstravonFrame, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CEstravonFrame::CEstravonFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                               CWnd* parent)
    : CStdFormDlg(IDD_FRAME, mode, params, account, id, status, parent) {
    RequestType();
}

CEstravonFrame::~CEstravonFrame() = default;

long CEstravonFrame::GetQueryType() const {
    return kRequestType;
}

CString CEstravonFrame::GetLayoutKey() const {
    return "DialogParameters\\Estravon\\CStdFormDlg";
}

void CEstravonFrame::CreateForm() {
    CModuleResourceManage resources(Instance());
    CRect templateClient;
    GetClientRect(&templateClient);
    m_templateClient = CSize(templateClient.Width(), templateClient.Height());
    m_form = new CEstravonFormView(this);
    if (!m_form->CreateIn(this)) {
        delete m_form;
        m_form = nullptr;
        return;
    }
    // As wide as the form with room for its scroll bar; as high as the template.
    CRect window, client;
    GetWindowRect(&window);
    const int width = static_cast<int>(m_form->GetTotalSize().cx) + ::GetSystemMetrics(SM_CYVTHUMB) +
                      2 * ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXVSCROLL);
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
            b->SetWindowPos(nullptr, r.left + client.Width() - m_templateClient.cx, r.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    // From here on the buttons and the form follow the frame's size.
    m_client = CSize(client.Width(), client.Height());
    m_form->SetFocus();
}

BOOL CEstravonFrame::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    if (m_form) m_form->SetFocus();
    return FALSE;
}

int CEstravonFrame::SaveForm() {
    return m_form ? 1 : 0;
}

void CEstravonFrame::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        if (!Held()) {
            if (m_form) m_form->NextDlgCtrl();
            return;
        }
        ok->SetFocus();
    }
    if (m_form && m_form->SaveQuery()) EndDialog(IDOK);
}

void CEstravonFrame::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    if (!m_form || m_client.cx <= 0) return;
    const int dx = cx - m_client.cx, dy = cy - m_client.cy;
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* b = GetDlgItem(id)) {
            CRect r;
            b->GetWindowRect(&r);
            ScreenToClient(&r);
            b->SetWindowPos(nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    CRect f;
    m_form->GetWindowRect(&f);
    ScreenToClient(&f);
    m_form->SetWindowPos(nullptr, 0, 0, f.Width() + dx, f.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    m_form->UpdateWindow();
    Invalidate();
    m_client = CSize(cx, cy);
}

int RunRequestForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent) {
    CEstravonFrame frame(mode, params, account, id, status, parent);
    return frame.DoModal() == IDOK ? 1 : 2;
}

} // namespace estravon
