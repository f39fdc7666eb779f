#include "ftframe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/exceptions.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace ftrade {

namespace {

const char kPlace[] = "CStdFormDlg::CheckQueryInternal";

} // namespace

void AccountList::Clear() {
    for (sAccountItem* item : items)
        delete item;
    items.clear();
}

long AccountList::Load() {
    Clear();
    return LoadAccountsList(items, 0, false);
}

bool IsIbanInList(const IBAN& iban, const std::vector<sAccountItem*>& list) {
    for (const sAccountItem* item : list)
        if (item && item->Iban == iban) return true;
    return false;
}

CString GetParamCaption(const sQueryType& type, const char* name) {
    for (const sQueryTypeParam& p : type.Params)
        if (std::strcmp(p.IdParam, name) == 0) return p.NameParam;
    return CString();
}

CString AccountComboText(const sAccountItem& item) {
    char plain[64] = {};
    item.Iban.Get(plain, sizeof plain, 0);
    CString text;
    if (GetGlobalData()->IbanMode == 1)
        text.Format("%s (%s)", plain, CCurrencyDictionary::GetISO(item.Curr));
    else
        text.Format("%s%s", plain, item.IsRub == 1 ? " - рубли" : " - валюта");
    return text;
}

CString CForeignTradeCheck::NotSet(const char* name) const {
    CString format;
    if (!format.LoadString(20006) || format.IsEmpty())
        format = "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s.";
    CString text;
    text.Format(format, GetParamCaption(m_type, name).GetString(), name, "");
    return text;
}

long CForeignTradeCheck::RunRules(sQuery& query, int& control, CString& message) {
    if (m_type.Params.empty()) {
        m_type.QueryType = m_queryType;
        m_type.Load(MainConnection);
        m_type.QueryType = m_queryType;
        m_type.LoadParams(0, MainConnection, 1);
    }
    IBAN acc;
    for (sInputParam& p : query.InputParams) {
        if (std::strcmp(p.Name, "Acc") == 0) acc = IBAN(p.Value.GetString());
        OnParam(p);
    }
    if (acc.IsEmpty()) {
        control = IDC_ACCOUNT;
        message = NotSet("Acc");
        return -11;
    }
    if (!Rules(query, message, control)) return -11;
    AccountList accounts;
    if (accounts.Load() != 1) {
        message = "Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
                  "перезапустить программу заново и попробовать ещё раз.";
        return -11;
    }
    if (!IsIbanInList(acc, accounts.items)) {
        char printed[64] = {};
        acc.Get(printed, sizeof printed, 1);
        message.Format("Несоответствие значения параметра \"%s\" (%s): у клиента не заведен данный счет (%s).",
                       "Acc", GetParamCaption(m_type, "Acc").GetString(), printed);
        return -11;
    }
    accounts.Clear();
    LastSteps(query);
    return 1;
}

long CForeignTradeCheck::Run(sQuery* query, CWnd* parent, int* control, int* page) {
    int ignoredControl = -1, ignoredPage = -1;
    if (!control) control = &ignoredControl;
    if (!page) page = &ignoredPage;
    *control = -1;
    *page = -1;
    if (!query) return -11;
    CModuleResourceManage resources(m_resources);
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    try {
        CWaitCursor wait;
        CString message;
        const long rc = RunRules(*query, *control, message);
        if (rc == 1) return 1;
        if (!message.IsEmpty()) ::MessageBox(owner, message, "Сообщение", MB_OK | MB_ICONWARNING);
        return -11;
    } catch (CException* e) {
        char text[1025] = {};
        e->GetErrorMessage(text, sizeof text);
        e->ReportError();
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), kPlace, text);
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", kPlace);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), kPlace, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return -11;
}

// ---------------------------------------------------------------- the form and its host

BOOL CForeignTradeView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                               UINT id, CCreateContext* context) {
    m_pHost = dynamic_cast<CStdFormDlg*>(parent);
    if (!CFormView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    InitForm();
    return TRUE;
}

BOOL CForeignTradeView::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == 'R' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        // Ctrl+R clears a chosen radio button; its group hears the click again.
        CWnd* focus = CWnd::GetFocus();
        if (focus && focus->GetParent() == this &&
            (focus->GetStyle() & 0x0F) == static_cast<DWORD>(BS_AUTORADIOBUTTON)) {
            focus->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessage(WM_COMMAND, MAKEWPARAM(focus->GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(msg);
}

BOOL CForeignTradeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK && m_pHost) {
        if (LeaveForSave(m_pHost->GetDlgItem(IDOK))) m_pHost->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CForeignTradeView::FillAccountCombo(XComboBox& combo) {
    if (m_accounts.Load() != 1) return;
    combo.ResetContent();
    for (sAccountItem* item : m_accounts.items)
        combo.SetItemData(combo.AddString(AccountComboText(*item)), reinterpret_cast<DWORD_PTR>(item));
}

bool CForeignTradeView::ChooseAccount(XComboBox& combo, const IBAN& iban) {
    for (int i = 0; i < combo.GetCount(); ++i) {
        auto* item = reinterpret_cast<sAccountItem*>(combo.GetItemData(i));
        if (item && item->Iban == iban) {
            combo.SetCurSel(i);
            return true;
        }
    }
    combo.SetCurSel(-1);
    return false;
}

CString CForeignTradeView::ChosenAccount(XComboBox& combo) {
    const int at = combo.GetCurSel();
    auto* item = at >= 0 ? reinterpret_cast<sAccountItem*>(combo.GetItemData(at)) : nullptr;
    if (!item) return CString();
    char plain[64] = {};
    item->Iban.Get(plain, sizeof plain, 0);
    return plain;
}

void CForeignTradeView::SetFieldLimits(std::initializer_list<std::pair<const char*, int>> fields) {
    if (!m_pHost || !m_pHost->m_pParams) return;
    for (const CParam& p : *m_pHost->m_pParams) {
        const CString& format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13" || format.Find(',') >= 0)
            continue;
        const int open = format.Find('('), close = format.Find(')');
        if (open < 0 || close <= open + 1) continue;
        const int limit = std::atoi(format.Mid(open + 1, close - open - 1));
        for (const auto& [name, id] : fields)
            if (p.Name == name)
                if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
    }
}

CForeignTradeDlg::CForeignTradeDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                                   CWnd* parent, long queryType, const char* pluginName, CForeignTradeView* form,
                                   CheckFn check, sQueryType& typeRecord)
    : CStdFormDlg(130, mode, params, account, id, status, parent), m_queryType(queryType), m_pluginName(pluginName),
      m_form(form), m_check(check) {
    typeRecord.QueryType = queryType;
    typeRecord.Load(MainConnection);
    typeRecord.QueryType = queryType;
    typeRecord.LoadParams(0, MainConnection, 1);
}

CForeignTradeDlg::~CForeignTradeDlg() = default;

BEGIN_MESSAGE_MAP(CForeignTradeDlg, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CForeignTradeDlg::LoadWindowSize() {
    CRect window;
    GetWindowRect(&window);
    int width = window.Width();
    if (m_form && m_form->GetSafeHwnd()) {
        const CSize total = m_form->GetTotalSize();
        if (total.cx > 0)
            width = total.cx + 2 * ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXVSCROLL) +
                    ::GetSystemMetrics(SM_CYVTHUMB);
    }
    const CString key = GetLayoutKey();
    const int height = static_cast<int>(orn::profile::GetInt(key, "YSize", 550));
    m_sizeMin = CSize(width, 550);
    // The stored width does not change the dialog's.
    SetWindowPos(nullptr, 0, 0, width, std::max(height, 550), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CForeignTradeDlg::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // The form grows with the dialog; OK and Cancel go down with its bottom
    // and right by half its widening.
    m_follower.Follow(this, type, cx, cy,
                      {{3832, 0, 0, 2, 2}, {IDOK, 1, 2, 0, 0}, {IDCANCEL, 1, 2, 0, 0}});
}

CString CForeignTradeDlg::GetLayoutKey() const {
    return "DialogParameters\\" + m_pluginName + "\\CStdFormDlg";
}

void CForeignTradeDlg::CreateForm() {
    CRect client;
    GetClientRect(&client);
    client.bottom = std::max(client.top, client.bottom - 45);
    m_form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, this, 3832);
    // Sizes from here on move the children by their change.
    m_follower.Start(this);
    m_form->SetFocus();
}

int CForeignTradeDlg::SaveForm() {
    return m_form->SaveInputParam();
}

long CForeignTradeDlg::CheckQueryInternal(sQuery* query, CWnd* parent, int* controlId, int* page) {
    return m_check ? m_check(query, parent, controlId, page) : 1;
}

orn::res::DialogTemplate HostTemplate() {
    orn::res::DialogTemplate t{130, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               "MS Sans Serif", 8, 0, 0, 430, 380};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 300, 360, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 365, 360, 55, 14},
    };
    return t;
}

int RunForeignTradeForm(CForeignTradeDlg& dlg) {
    return dlg.DoModal() == IDOK ? 1 : 2;
}

} // namespace ftrade
