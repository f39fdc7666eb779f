#include "acceptrecall.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "acceptguard.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/controls/controls.h"
#include "pluginlib/formdlg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/plugrows.h"
#include "pluginlib/querytype.h"
#include "pluginlib/waitcursor.h"

using CLIENT_SQUERY::sQuery;

namespace cardindex {

namespace {

constexpr const char* kRecallPlace = "CQuennelDlg::CheckQueryInternal";

// The string table of both plug-ins; 2 and 3 are Quenmoril's.
constexpr const char* kRecallNotSet = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.";
constexpr const char* kRecallNoAccounts =
    "Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
    "перезапустить программу заново и попробовать ещё раз.";
constexpr const char* kRecallWrongAccount =
    "Несоответствие значения параметра \"%s\" (%s): у клиента не заведен "
    "данный счет (%s) в указанной валюте (%s).";

// One type record per query type, loaded when its definitions are missing.
sQueryType& AcceptRecallType(long queryType) {
    static std::map<long, sQueryType> records;
    sQueryType& type = records[queryType];
    if (type.Params.empty()) {
        type.QueryType = queryType;
        type.Load(MainConnection);
        type.QueryType = queryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

CString RecallText(UINT id, const char* fallback) {
    CString text;
    return text.LoadString(id) && !text.IsEmpty() ? text : CString(fallback);
}

CString RecallIbanText(const IBAN& iban) {
    char text[IBAN::PrintSize] = {};
    iban.Get(text, sizeof text, IBAN_STORED);
    return text;
}

Date RecallDate(const CString& text) {
    if (CString(text).Trim().IsEmpty()) return Date(0L);
    return Date(text.GetString(), Date::GetFormat()); // a text that is no date throws
}

struct RecallAccounts {
    std::vector<sAccountItem*> items;
    ~RecallAccounts() {
        for (sAccountItem* item : items)
            delete item;
    }
};

void RecallRefuse(CWnd* parent, const CString& text) {
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Предупреждение", MB_OK | MB_ICONWARNING);
}

long CheckRecallBody(const sAcceptRecallKind& kind, sQuery& query, CWnd* parent, int* controlId) {
    orn::plug::WaitCursor wait;
    const sQueryType& type = AcceptRecallType(kind.queryType);
    Date date(0L), acceptDate(0L);
    CString number;
    IBAN account;
    long currency = 0;
    sInputParam* acceptCurr = nullptr;
    for (sInputParam& p : query.InputParams) {
        const std::string name = p.Name;
        if (name == "003")
            date = RecallDate(p.Value);
        else if (name == "AcceptDate")
            acceptDate = RecallDate(p.Value);
        else if (name == "AcceptNum")
            number = p.Value;
        else if (name == "Acc")
            account = IBAN(p.Value.GetString());
        else if (kind.currency && name == "026")
            currency = std::atol(p.Value.GetString());
        else if (kind.currency && name == "AcceptCurr")
            acceptCurr = &p;
    }
    auto notSet = [&](const char* name, int control) {
        CString text;
        text.Format(RecallText(1, kRecallNotSet), GetQueryParamCaption(name, type).GetString(), name);
        RecallRefuse(parent, text);
        if (controlId) *controlId = control;
        return -11L;
    };
    if (date.ToLong() == 0) return notSet("003", IDC_AR_DATE);
    if (number.Trim().IsEmpty()) return notSet("AcceptNum", IDC_AR_NUMBER);
    if (acceptDate.ToLong() == 0) return notSet("AcceptDate", IDC_AR_ACCEPTDATE);
    if (account.IsEmpty()) return notSet("Acc", IDC_AR_ACCOUNT);
    if (!kind.currency) return 1;
    if (currency == 0 || currency == -1) return notSet("026", IDC_AR_CURRENCY);

    RecallAccounts accounts;
    if (LoadAcceptAccounts(kind, accounts.items) != 1) {
        RecallRefuse(parent, RecallText(2, kRecallNoAccounts));
        return -11;
    }
    const bool byCurrency = GetGlobalData()->IbanMode != 0;
    const bool known = std::any_of(accounts.items.begin(), accounts.items.end(), [&](const sAccountItem* a) {
        return a->Iban == account && (!byCurrency || a->Curr == currency);
    });
    const char* iso = CCurrencyDictionary::GetISO(currency);
    if (!known) {
        CString text;
        text.Format(RecallText(3, kRecallWrongAccount), "Acc", GetQueryParamCaption("Acc", type).GetString(),
                    RecallIbanText(account).GetString(), iso ? iso : "");
        RecallRefuse(parent, text);
        if (controlId) *controlId = IDC_AR_ACCOUNT;
        return -11;
    }
    if (iso && *iso && acceptCurr) acceptCurr->Value = iso;
    return 1;
}

} // namespace

long LoadAcceptAccounts(const sAcceptRecallKind& kind, std::vector<sAccountItem*>& list) {
    std::vector<sAccountItem*> all;
    const long rc = ::LoadAccountsList(all, 0, false);
    for (sAccountItem* item : all) {
        if ((item->IsRub != 0) != kind.currency)
            list.push_back(item);
        else
            delete item;
    }
    return rc;
}

long CheckAcceptRecall(const sAcceptRecallKind& kind, sQuery* query, CWnd* parent, int* controlId,
                       int* second) {
    if (controlId) *controlId = -1;
    if (second) *second = -1;
    if (!query) return -11;
    return GuardCheck(kRecallPlace, [&] { return CheckRecallBody(kind, *query, parent, controlId); });
}

namespace {

class CQuennelDlg : public CStdFormDlg {
public:
    CQuennelDlg(const sAcceptRecallKind& kind, int mode, std::vector<CParam>* params, Account* account,
                long id, long status, CWnd* parent)
        : CStdFormDlg(IDD_ACCEPT_RECALL, mode, params, account, &m_id, &m_status, parent), m_kind(kind),
          m_id(id), m_status(status) {}
    ~CQuennelDlg() override {
        for (sAccountItem* item : m_accounts)
            delete item;
    }

    long CheckQueryInternal(sQuery* query, CWnd* parent, int* controlId, int* page) override {
        return CheckAcceptRecall(m_kind, query, parent, controlId, page);
    }

protected:
    long GetQueryType() const override { return m_kind.queryType; }
    CString GetLayoutKey() const override { return "DialogParameters\\CQuennelDlg"; }
    void LoadWindowSize() override {}

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_AR_NUMBER, m_numberEdit);
        DDX_Control(pDX, IDC_AR_ACCEPTDATE, m_acceptDateEdit);
        DDX_Control(pDX, IDC_AR_DATE, m_dateEdit);
        DDX_Control(pDX, IDC_AR_ACCOUNT, m_accountCombo);
        DDX_Text(pDX, IDC_AR_CLIENT, m_client);
        DDX_Text(pDX, IDC_AR_UNP, m_unp);
        DDX_Text(pDX, IDC_AR_NUMBER, m_number);
        DDX_Date(pDX, IDC_AR_ACCEPTDATE, m_acceptDate);
        DDX_Date(pDX, IDC_AR_DATE, m_date);
        if (m_kind.currency) {
            DDX_Control(pDX, IDC_AR_CURRENCY, m_currencyCombo);
            DDX_CurrCode(pDX, IDC_AR_CURRENCY, m_currency);
        }
        if (pDX->m_bSaveAndValidate) {
            // The chosen line's account, whatever the mode of telling accounts.
            if (const sAccountItem* item = Selected()) m_account = item->Iban;
        } else {
            SelectAccount();
        }
    }

    BOOL OnInitDialog() override {
        CStdFormDlg::OnInitDialog();
        CString title = m_kind.title;
        title += m_nMode == 0   ? "Добавление"
                 : m_nMode == 1 ? "Редактирование"
                 : m_nMode == 2 ? "Создание копии"
                                : "";
        SetWindowText(title);
        m_client = GetPassport()->NameFirma;
        m_unp = GetPassport()->UNN;
        m_date.SetCurrent();
        m_date.ResetZeroTime();
        UpdateData(FALSE);
        FillAccounts();
        LoadValues();
        SetNumberLimit();
        if (m_kind.currency && IbanByCurrency())
            if (CWnd* currency = GetDlgItem(IDC_AR_CURRENCY)) currency->EnableWindow(FALSE);
        UpdateData(FALSE);
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDC_AR_ACCOUNT && HIWORD(wParam) == CBN_SELCHANGE && m_kind.currency &&
            IbanByCurrency()) {
            if (const sAccountItem* item = Selected()) {
                m_currency = item->Curr;
                m_currencyCombo.SetSelData(m_currency);
            }
        }
        return CStdFormDlg::OnCommand(wParam, lParam);
    }

    int SaveForm() override {
        if (!UpdateData(TRUE)) return 0;
        std::vector<CParam>& params = *m_pParams;
        CString error;
        if (SetParamDate(params, "003", m_date, error) ||
            SetParamValue(params, "AcceptNum", m_number, error) ||
            SetParamDate(params, "AcceptDate", m_acceptDate, error) ||
            SetParamIBAN(params, "Acc", m_account, error) ||
            (m_kind.currency && SetParamLong(params, "026", m_currency, error))) {
            ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
            return 0;
        }
        return 1;
    }

private:
    static bool IbanByCurrency() { return GetGlobalData()->IbanMode == 1; }

    const sAccountItem* Selected() {
        const int line = m_accountCombo.GetCurSel();
        if (line < 0) return nullptr;
        const size_t i = static_cast<size_t>(m_accountCombo.GetItemData(line));
        return i < m_accounts.size() ? m_accounts[i] : nullptr;
    }

    void SelectAccount() {
        for (int line = 0; line < m_accountCombo.GetCount(); ++line) {
            const size_t i = static_cast<size_t>(m_accountCombo.GetItemData(line));
            if (i < m_accounts.size() && m_accounts[i]->Iban == m_account &&
                (!m_kind.currency || !IbanByCurrency() || m_currency <= 0 ||
                 m_accounts[i]->Curr == m_currency)) {
                m_accountCombo.SetCurSel(line);
                return;
            }
        }
        m_accountCombo.SetCurSel(-1);
    }

    void FillAccounts() {
        const long rc = LoadAcceptAccounts(m_kind, m_accounts);
        if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
        m_accountCombo.ResetContent();
        for (size_t i = 0; i < m_accounts.size(); ++i) {
            CString line;
            if (IbanByCurrency()) {
                const char* iso = CCurrencyDictionary::GetISO(m_accounts[i]->Curr);
                line.Format("%s (%s)", RecallIbanText(m_accounts[i]->Iban).GetString(), iso ? iso : "");
            } else {
                line.Format("%s %s", RecallIbanText(m_accounts[i]->Iban).GetString(), m_kind.suffix);
            }
            const int at = m_accountCombo.AddString(line);
            if (at >= 0) m_accountCombo.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
    }

    void LoadValues() {
        if (m_nMode != 1 && m_nMode != 2) return;
        std::vector<CParam>& params = *m_pParams;
        CString failed, error;
        auto note = [&](int rc, const char* name) {
            if (rc) failed.AppendFormat("%s ", name);
            error.Empty();
        };
        if (m_nMode == 1) note(GetParamDate(params, "003", m_date, error), "003");
        note(GetParamValue(params, "AcceptNum", m_number, error), "AcceptNum");
        note(GetParamDate(params, "AcceptDate", m_acceptDate, error), "AcceptDate");
        note(GetParamIBAN(params, "Acc", m_account, error), "Acc");
        if (m_kind.currency) note(GetParamLong(params, "026", m_currency, error), "026");
        if (!failed.IsEmpty())
            ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                         MB_OK | MB_ICONWARNING);
    }

    void SetNumberLimit() {
        for (const CParam& p : *m_pParams) {
            if (p.Name != "AcceptNum" || p.Format.IsEmpty() || p.Format[0] != 'C') continue;
            const int limit = GetParamFormatLimit(p.Format);
            if (limit > 0) m_numberEdit.SetLimitText(static_cast<UINT>(limit));
        }
    }

    const sAcceptRecallKind& m_kind;
    long m_id;
    long m_status;
    std::vector<sAccountItem*> m_accounts;

    StrEdit m_numberEdit;
    DateEdit m_acceptDateEdit, m_dateEdit;
    XComboBox m_accountCombo;
    CurrComboBox m_currencyCombo;

    CString m_client, m_unp, m_number;
    Date m_date{0L};
    Date m_acceptDate{0L};
    IBAN m_account;
    long m_currency = 0;
};

} // namespace

int RunAcceptRecallForm(const sAcceptRecallKind& kind, int mode, std::vector<CParam>* params,
                        Account* account, long id, long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    CModuleResourceManage resources(kind.resources());
    try {
        CQuennelDlg dlg(kind, mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr DWORD kRecallModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr UINT kRecallNoId = 0xFFFF;

DialogItem RecallLabel(const char* text, short x, short y, short cx) {
    return {kRecallNoId, "Static", text, 0, x, y, cx, 8};
}
DialogItem RecallEdit(UINT id, short x, short y, short cx, DWORD extra = WS_TABSTOP) {
    const DWORD style = WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
DialogItem RecallCombo(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 90};
}

} // namespace

orn::res::Table AcceptRecallResources(const sAcceptRecallKind& kind) {
    DialogTemplate t{IDD_ACCEPT_RECALL,
                     "Отзыв заявления на акцепт (рубли)",
                     kRecallModal,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     300,
                     130};
    t.items = {
        {kRecallNoId, "Button", "Заявление на акцепт  ", BS_GROUPBOX, 7, 7, 286, 80},
        RecallLabel("Наименование организации ", 12, 20, 95),
        RecallEdit(IDC_AR_CLIENT, 108, 18, 180, ES_READONLY),
        RecallLabel("УНП", 12, 36, 40),
        RecallEdit(IDC_AR_UNP, 108, 34, 60, ES_READONLY),
        RecallLabel("№", 12, 52, 10),
        RecallEdit(IDC_AR_NUMBER, 24, 50, 80),
        RecallLabel("от", 110, 52, 10),
        RecallEdit(IDC_AR_ACCEPTDATE, 124, 50, 50),
        RecallLabel("предъявленное к счету №", 12, 70, 90),
        RecallCombo(IDC_AR_ACCOUNT, 108, 68, 180),
        RecallLabel("Дата", 12, 94, 20),
        RecallEdit(IDC_AR_DATE, 36, 92, 50),
    };
    if (kind.currency) {
        t.items.push_back(RecallLabel("валюта", 110, 94, 26));
        t.items.push_back(RecallCombo(IDC_AR_CURRENCY, 138, 92, 80));
    }
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 186, 110, 50, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 240, 110, 50, 14});
    orn::res::Table table;
    table.dialogs = {t};
    table.strings = {{1, kRecallNotSet}};
    if (kind.currency) table.strings.insert({{2, kRecallNoAccounts}, {3, kRecallWrongAccount}});
    return table;
}

} // namespace cardindex
