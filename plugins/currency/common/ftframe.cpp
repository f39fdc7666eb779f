#include "ftframe.h"

#include <cstring>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/exceptions.h"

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

} // namespace ftrade
