// Queries that cannot travel are refused when the session starts, each with
// its reason, instead of going out without a code or failing half-way; those
// held short of a signature are told with the signatures they wait for.
#include <algorithm>
#include <map>

#include "core/ostrevan/globaldata.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "pluginlib/storedsigns.h"
#include "pluginlib/travelcheck.h"
#include "querywnd.h"

using CLIENT_SQUERY::sQuery;

void CQueryWnd::RefuseUntravelable(std::vector<long>& passOver) {
    CString refused;
    // What stops a query depends on its type alone: its modules are looked
    // for once a type, not once an order.
    std::map<long, CString> problems;
    for (sQuery& q : m_Queries) {
        if (!IsSendState(q.Err.Status)) continue;
        if (std::find(passOver.begin(), passOver.end(), q.ID) != passOver.end()) continue; // not sent anyway
        const sQueryType* type = FindMailQueryType(q.QueryType);
        if (!type) continue; // the send reports a type it cannot find
        auto known = problems.find(q.QueryType);
        if (known == problems.end()) known = problems.emplace(q.QueryType, QueryTravelProblem(q, *type)).first;
        const CString problem = known->second;
        if (problem.IsEmpty()) continue;
        const CString text = QueryTravelRefusal(q, *type, problem);
        Fail(q.Err, 14, 1, 1, text);
        if (m_pDlg) {
            q.Update(0, &m_pDlg->m_Sql, 0);
            m_pDlg->WriteLog("...ERROR: " + text + "\r\n", 0);
            if (m_pDlg->ShowReport) m_ReportHandled.push_back(ReportCopy(q));
        }
        passOver.push_back(q.ID);
        refused += text + "\r\n";
    }
    if (!refused.IsEmpty() && !IsAutoMode())
        ::MessageBox(m_hWnd, refused, "Внимание", MB_OK | MB_ICONWARNING);
}

void CQueryWnd::NoteHeldOrders() {
    if (!m_pDlg) return;
    for (const sQuery& q : m_Queries) {
        if (q.Err.Status != 28) continue;
        long rc = 1;
        CString lacking = orn::plug::SignaturesLacking(m_pDlg->m_Sql, q.ID, rc);
        if (lacking.IsEmpty()) lacking = "требуются подписи";
        CString line;
        line.Format("...Запрос ID=%ld не отправлен: ждет подписей: %s\r\n", q.ID, lacking.GetString());
        m_pDlg->WriteLog(line, 0);
        if (m_pDlg->ShowReport) m_ReportHeld.push_back({q.ID, q.QueryType, lacking});
    }
}
