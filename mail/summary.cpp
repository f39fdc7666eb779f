// What an exchange sent and received, by query type and kind of mail, shown
// at its end: for information, or with the question whether to leave.
#include "core/tevrand/moduleresource.h"
#include "maildialog.h"
#include "querywnd.h"
#include "platform/win/module.h"
#include "platform/win/ui/driver.h"

using CLIENT_SQUERY::sQuery;

void CQueryWnd::ResetModuleCounters() {
    for (auto* counts : {&m_SentByModule, &m_ReceivedByModule})
        for (auto& entry : *counts)
            entry.second = 0;
    m_ReportAwaiting.clear();
    m_ReportHeld.clear();
}

CString CQueryWnd::SummaryText(bool collect) {
    CString text = "Отправленные сообщения:\n", line;
    bool any = false;
    for (const sQueryType& t : m_MailTypes) {
        long count = 0;
        for (const sQuery& q : m_ReportSent)
            if (q.QueryType == t.QueryType) {
                ++count;
                if (collect)
                    m_ReportEntries.push_back(ReportEntryFromQuery(q, t.Name, sExpReport::SentQueries));
            }
        if (!count) continue;
        line.Format("        %d. %s  -  %d\n", static_cast<int>(t.QueryType), t.Name,
                    static_cast<int>(count));
        text += line;
        any = true;
    }
    for (const auto& [name, count] : m_SentByModule)
        if (count) {
            line.Format("        %s - %d\r\n", name.GetString(), static_cast<int>(count));
            text += line;
            any = true;
        }
    // An order whose reply was lost is no order unsent: it may be at the bank.
    for (long id : m_ReportAwaiting) {
        line.Format("        Запрос ID=%ld %s\n", id, kAwaitsBank);
        text += line;
        any = true;
    }
    if (!any) text += "        Нет\n";
    if (!m_ReportHeld.empty()) {
        text += "\nНе отправлены, ждут подписей:\n";
        for (const HeldOrder& h : m_ReportHeld) {
            const sQueryType* type = FindMailQueryType(h.type);
            line.Format("        Запрос ID=%ld (%s): %s\n", h.id, type ? type->Name : "тип не определен",
                        h.lacking.GetString());
            text += line;
        }
    }
    text += "\nПолученные сообщения:\n";
    any = false;
    // Whether a query came back sent: its copy's sent date, or, for one this
    // exchange sent (its copy made before the sending was marked), its place
    // among the queries sent.
    const auto sent = [this](const sQuery& q) {
        if (q.DateSend.ToLong() != 0) return true;
        for (const sQuery& s : m_ReportSent)
            if (q.ID != 0 && s.ID == q.ID) return true;
        return false;
    };
    for (const sQueryType& t : m_MailTypes) {
        long asked = 0, periodic = 0;
        for (const ReceivedReport& r : m_ReportReceived) {
            if (r.query.QueryType != t.QueryType) continue;
            if (collect)
                m_ReportEntries.push_back(ReportEntryFromQuery(r.query, t.Name, sExpReport::ReceivedQueries));
            // The bank's mailing: an answer in a state of the bank's (1 to 7,
            // 12, 15) to what was never sent; any other is one to a request.
            const long s = r.query.Err.Status;
            const bool mailing = ((s >= 1 && s <= 7) || s == 12 || s == 15) && !sent(r.query);
            ++(mailing ? periodic : asked);
        }
        if (asked) {
            line.Format("        %d. %s  -  %d ( по запросу )\n", static_cast<int>(t.QueryType), t.Name,
                        static_cast<int>(asked));
            text += line;
            any = true;
        }
        if (periodic) {
            line.Format("        %d. %s  -  %d ( период. рассылка )\n", static_cast<int>(t.QueryType), t.Name,
                        static_cast<int>(periodic));
            text += line;
            any = true;
        }
    }
    const struct {
        long count;
        const char* format;
    } counters[] = {{m_nFilesFromBank, "        ФАЙЛЫ ИЗ БАНКА ( %d )\n"},
                    {m_nDocsFromBank, "        ФАЙЛЫ-ДОКУМЕНТЫ ИЗ БАНКА ( %d )\n"},
                    {m_nPersonalCerts, "        Личные сертификаты ( %d )\n"},
                    {m_nOfficerCerts, "        Сертификаты ( %d )\n"}};
    for (const auto& c : counters)
        if (c.count > 0) {
            line.Format(c.format, static_cast<int>(c.count));
            text += line;
            any = true;
        }
    for (const auto& [name, count] : m_ReceivedByModule)
        if (count) {
            line.Format("        %s - %d\r\n", name.GetString(), static_cast<int>(count));
            text += line;
            any = true;
        }
    if (!any) text += "        Нет\n";
    if (m_bRemoteSession)
        text += m_nRemoteResult
                    ? "\nСеанс связи с удаленным почтовым ящиком выполнен УСПЕШНО."
                    : "\nЕСТЬ ОШИБКИ во время сеанса связи с удаленным почтовым ящиком !!!\nНЕ ВСЕ "
                      "сообщения приняты или отправлены.";
    return text;
}

long CQueryWnd::ShowExchangeSummary(int form) {
    const bool extended = form == 0 && m_pDlg && m_pDlg->IsExtendedReport;
    CString text = SummaryText(extended);
    HWND owner = m_pDlg ? m_pDlg->m_hWnd : m_hWnd;
    const char* caption = "Отчет по отправке/приему сообщений";
    if (form == 1) {
        ::MessageBox(owner, text, caption, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    if (extended) {
        BuildReportGroups(m_ReportEntries);
        SortReportEntries(m_ReportEntries);
        return ShowExtendedReport() == IDCANCEL ? 2 : 1;
    }
    text += "\n\nВ Ы Й Т И   И З   П О Ч Т Ы ?";
    return ::MessageBox(owner, text, caption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDYES ? 1 : 2;
}

INT_PTR CQueryWnd::ShowExtendedReport() {
    INT_PTR result = IDCANCEL;
    // The dialog belongs to the user's thread, whichever thread ends the exchange.
    orn::ui::OnUiThread([&] {
        CModuleResourceManage resources(
            orn::module::FromAddress(reinterpret_cast<const void*>(&ChooseFolder)));
        CMailReportDlg dlg(m_ReportEntries, m_pDlg);
        result = dlg.DoModal();
    });
    return result;
}
