// Documents that may only travel together: a register of payment requests
// with its requests, a request with its register, and (two editions) a salary
// list with its payment order and tax certificate. Before the send loop the
// engine decides what to hold back and what to send after the loop.
#include <algorithm>

#include "maildialog.h"
#include "pluginlib/reqlist.h"
#include "querywnd.h"

using CLIENT_SQUERY::sQuery;

namespace {

bool ReestrSendable(long status) {
    return CQueryWnd::IsSendState(status);
}

template <class T> bool ReestrContains(const std::vector<T>& list, long id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

// Sorts the sendable queries into groups, then strikes from each group what is settled or held, so
// later steps judge only what remains. passOver is rebuilt on every call, while afterLoop is only
// added to. Held documents are explained in one message at the end.
void CQueryWnd::CheckReestrs(const QueryList& selected, std::vector<long>& passOver,
                             std::vector<long>& afterLoop) {
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : nullptr;
    CString report = "Данные запросы не могут быть высланы в банк:\r\n";
    bool warn = false;
    // The groups point into selected, which must therefore stay unchanged until the end of the
    // call.
    std::vector<const sQuery*> payments, requests, registers, salaries;
    for (const sQuery& q : selected) {
        // A document in any other state counts as not selected, so a partner that needs it in the
        // selection is held back.
        if (!ReestrSendable(q.Err.Status)) continue;
        switch (q.QueryType) {
        case 9:
        case 18:
        case 62:
        case 63:
        case 173:
            payments.push_back(&q);
            break;
        case 29:
            requests.push_back(&q);
            break;
        case 30:
            registers.push_back(&q);
            break;
        case 60:
        case 61:
            salaries.push_back(&q);
            break;
        }
    }
    passOver.clear();
    // Keeps the list and the report in step: whatever is held through here gets its line and makes
    // the message appear.
    auto hold = [&](long id, const CString& line) {
        report += line;
        passOver.push_back(id);
        warn = true;
    };
    CString line;
    // A register passes only if its list can be read and each request in it is accounted for. The
    // first failure ends the check, so a register gets one line however many requests are missing.
    for (auto it = registers.begin(); it != registers.end();) {
        const sQuery& reg = **it;
        CString list;
        reg.GetParam("ListReq", list);
        std::vector<sReqListItem> items;
        const char* failure = nullptr;
        if (list.IsEmpty())
            failure = "ID: %d - Реестр платежных требований - запрос не содержит платежных требований\r\n";
        else if (!GetReqListFromStr(list, items))
            failure = "ID: %d - Реестр платежных требований - структура параметра \"Список требований\" "
                      "нарушена\r\n";
        else
            for (const sReqListItem& item : items) {
                // A request outside the selection can still satisfy the register. If register 40
                // lists 41 and 42 and only 41 is selected, 42 is loaded from the database and must
                // be of type 29, not in status 16, and name 40 in IDReestr.
                bool selectedRequest = std::any_of(requests.begin(), requests.end(),
                                                   [&](const sQuery* r) { return r->ID == item.ID; });
                if (selectedRequest) continue;
                sQuery stored;
                stored.ID = item.ID;
                stored.Load(sql, 1, 1, 1, "IDReestr");
                CString owner;
                stored.GetParam("IDReestr", owner);
                if (stored.QueryType != 29 || stored.Err.Status == 16 || std::atol(owner) != reg.ID) {
                    failure =
                        "ID: %d - Реестр платежных требований - не все требования из реестра найдены для "
                        "отправки\r\n";
                    break;
                }
            }
        if (failure) {
            line.Format(failure, static_cast<int>(reg.ID));
            hold(reg.ID, line);
            // Erasing gives the next position, so the loop advances either here or at its end,
            // never both.
            it = registers.erase(it);
            continue;
        }
        // Its requests go with it.
        requests.erase(std::remove_if(requests.begin(), requests.end(),
                                      [&](const sQuery* r) {
                                          // Requests listed by an accepted register are struck out
                                          // here; without that, the next step would look up their
                                          // register again for each of them.
                                          return std::any_of(
                                              items.begin(), items.end(),
                                              [&](const sReqListItem& i) { return i.ID == r->ID; });
                                      }),
                       requests.end());
        ++it;
    }
    // Only requests that no accepted register claimed are left. Their register need not be
    // selected: it is enough that it is stored as type 30 and not in status 16. Banks 15 and 17
    // skip this check.
    if (m_nBankNo != 17 && m_nBankNo != 15)
        for (const sQuery* r : requests) {
            CString owner;
            r->GetParam("IDReestr", owner);
            sQuery reg;
            reg.ID = std::atol(owner);
            // An empty or non-numeric IDReestr becomes 0, which names no register, so nothing is
            // loaded and the fresh record goes to the test.
            if (reg.ID) reg.Load(sql);
            if (reg.QueryType != 30 || reg.Err.Status == 16) {
                line.Format(
                    "ID: %d - Платежное требование - не найден реестр, которому оно принадлежит. Проверьте "
                    "статус реестра\r\n",
                    static_cast<int>(r->ID));
                hold(r->ID, line);
            }
        }
    if (m_nBankNo == 7 || m_nBankNo == 2) {
        // Looks only among the selected sendable payments; unlike the registers above, a salary
        // list gets no second chance from the database.
        auto isPayment = [&](long id) {
            return std::any_of(payments.begin(), payments.end(),
                               [&](const sQuery* p) { return p->ID == id; });
        };
        for (auto it = salaries.begin(); it != salaries.end();) {
            const sQuery& list = **it;
            CString order, tax, kind;
            list.GetParam("ID_PP", order);
            list.GetParam("RefPayTaxID", tax);
            list.GetParam("Vid_dohoda_code", kind);
            bool fails = false;
            // Kinds 6 and 7 need no attached documents, and neither does a list with both links
            // empty. Otherwise each filled link must be met: with ID_PP "120" and an empty
            // RefPayTaxID, only 120 has to be there.
            if ((!order.IsEmpty() || !tax.IsEmpty()) && kind != "6" && kind != "7")
                fails = (!order.IsEmpty() && !isPayment(std::atol(order))) ||
                        (!tax.IsEmpty() && !isPayment(std::atol(tax)));
            if (fails) {
                const char* text =
                    m_nBankNo == 2
                        ? "ID: %d - Ведомость начисленных выплат - не найдено для отправки прикрепленное "
                          "платежное поручение\r\n"
                    : list.QueryType == 60 ? "ID: %d - Список зачисления - не найдено для отправки "
                                             "прикрепленное платежное поручение\r\n"
                                           : "ID: %d - Список зачисления - не все сопроводительные документы "
                                             "найдены для отправки\r\n";
                line.Format(text, static_cast<int>(list.ID));
                hold(list.ID, line);
                // Removing the held list is what holds its payments too, because the loop below
                // searches the lists that remain. If list 50 needs 51 and 52 and only 51 is
                // selected, 50 is held here and 51 after it.
                it = salaries.erase(it);
                continue;
            }
            ++it;
        }
        // Must run after the salary lists are judged. A payment without RefSalaryID belongs to no
        // list and goes the ordinary way.
        for (const sQuery* p : payments) {
            CString ref;
            p->GetParam("RefSalaryID", ref);
            if (ref.IsEmpty()) continue;
            long listId = std::atol(ref);
            if (std::any_of(salaries.begin(), salaries.end(),
                            [&](const sQuery* s) { return s->ID == listId; })) {
                // The list itself is going, so its payment is only postponed: the send loop passes
                // over it and it is sent afterwards. It bypasses hold, since this is no reason to
                // warn the user.
                passOver.push_back(p->ID);
                afterLoop.push_back(p->ID);
                continue;
            }
            const char* text = m_nBankNo == 2 ? "ID: %d - Платежное поручение прикреплено к ведомости "
                                                "начисленных выплат (ID = %d). Данная "
                                                "ведомость не найдена для отправки\r\n"
                               : (p->QueryType == 9 || p->QueryType == 18)
                                   ? "ID: %d - Платежное поручение является сопроводительным документом "
                                     "списка зачисления (ID = "
                                     "%d). Данный список не найден для отправки\r\n"
                                   : "ID: %d - Cправка об отсутствии налоговых обязательств является "
                                     "сопроводительным документом "
                                     "списка зачисления (ID = %d). Данный список не найден для отправки\r\n";
            // All three texts take two numbers in this order, the payment's ID and then the
            // list's; a changed text must keep both places.
            line.Format(text, static_cast<int>(p->ID), static_cast<int>(listId));
            hold(p->ID, line);
        }
    }
    // Postponed payments alone leave warn false, so passOver can be filled without any message.
    if (warn) ::MessageBox(m_hWnd, report, "Сообщение", MB_OK | MB_ICONWARNING);
}
