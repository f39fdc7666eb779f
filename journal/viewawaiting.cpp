// Orders that may be at the bank: their content went whole to the mail server
// and its reply was lost. The journal says so where the bank's answer stands,
// shows when they went, and lets a person free one to go again, warned by the
// mail module that the bank may have it.
#include <cstdio>

#include "core/carbonel/date.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "queryview.h"
#include "platform/win/module.h"

using CLIENT_SQUERY::sQuery;

const char* const CQueryView::kAwaitsBank = "отправлен, ответ сервера не получен: ждет ответа банка";

namespace {

// When the claim kept for an order that went was taken (local time), empty
// when none is kept for it. The claims' times are the database's own.
CString AwaitingSince(long queryId) {
    CString since;
    if (!MainConnection) return since;
    MarvoSql& sql = *MainConnection;
    sql.SetLangCmd("SELECT strftime('%Y-%m-%d %H:%M:%S', Taken, 'localtime') FROM OrnSendClaims WHERE QueryID "
                   "= ? AND Owner LIKE '%/sent'");
    sql.SetParam("@QueryID", &queryId);
    char text[64] = {};
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(text, sizeof text - 1);
                while (sql.Fetch())
                    read = true;
            }
    if (!read) return since;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return since = " ";
    try {
        Date date(static_cast<unsigned char>(d), static_cast<unsigned char>(mo), y);
        date.SetHour(h), date.SetMinute(mi), date.SetSecond(s);
        char shown[64] = {};
        since = date.ToStr(shown, sizeof shown, static_cast<sDateFormat>(40));
    } catch (...) {
        since = " "; // kept, its time unreadable
    }
    return since;
}

} // namespace

bool CQueryView::AwaitsBank(const sQuery& q, CString* since) {
    return AwaitsBank(q.ID, q.Err.Status, q.Err.ErrorType, since);
}

bool CQueryView::AwaitsBank(long id, long status, long errorType, CString* since) {
    // The state the mail leaves such an order in: its transport's failure.
    if (status != 8 || errorType != 4 || !id) return false;
    auto found = m_AwaitingBank.find(id);
    if (found == m_AwaitingBank.end()) found = m_AwaitingBank.emplace(id, AwaitingSince(id)).first;
    if (found->second.IsEmpty()) return false;
    if (since) {
        *since = found->second;
        since->Trim();
    }
    return true;
}

long CQueryView::FreeAwaitingQuery(long index) {
    CQueryDocument* doc = GetDoc();
    if (!doc || !doc->TryLock()) return 0;
    if (index < 0 || index >= static_cast<long>(doc->m_Rows.size())) {
        doc->Unlock();
        return 0;
    }
    sJournalRow* row = doc->m_Rows[index];
    sQuery q;
    row->ToQuery(q);
    doc->Unlock();
    HMODULE mail = LoadLibrary("Brennox.dll");
    using Free = long (*)(long);
    const auto free = mail ? reinterpret_cast<Free>(GetProcAddress(mail, "BrennoxFreeAwaiting")) : nullptr;
    if (!free) {
        MessageBox(mail ? CString("Не найдена функция BrennoxFreeAwaiting")
                        : "Не могу загрузить динамическую библиотеку Brennox.dll: " + orn::module::LastLoadError(),
                   "Ошибка", MB_OK | MB_ICONERROR);
        if (mail) FreeLibrary(mail);
        return 0;
    }
    const long rc = free(q.ID);
    FreeLibrary(mail);
    m_AwaitingBank.erase(q.ID);
    // The row shows the order as stored now, freed or not.
    if (q.Load(nullptr, 1, 1, 1, nullptr) == 1 && doc->TryLock()) {
        if (index < static_cast<long>(doc->m_Rows.size()) && doc->m_Rows[index] == row)
            row->Pack(q, doc->KeepName(q.TypeName));
        doc->Unlock();
        doc->ForgetUsersSignatures(q.ID);
    }
    return rc;
}

void CQueryView::OnFreeAwaiting() {
    if (!KeysReachList()) return;
    try {
        CQueryDocument* doc = GetDoc();
        if (!doc) return;
        CRowColArray rows;
        GetSelectedRows(rows);
        std::vector<long> chosen;
        bool refused = false;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            sQuery q;
            if (!doc->GetQuery(RowToIndex(rows[i]), &q)) return;
            if (!AwaitsBank(q)) continue;
            // Freeing an order lets it go as letting a prepared one go does.
            if (!SendSwitchAllowed(17, q)) {
                refused = true;
                continue;
            }
            chosen.push_back(RowToIndex(rows[i]));
        }
        if (chosen.empty() && refused) {
            ShowError(-232);
            return;
        }
        if (chosen.empty()) {
            MessageBox("Не выделен ни один запрос, который ждет ответа банка!", "Сообщение",
                       MB_OK | MB_ICONWARNING);
            return;
        }
        for (long index : chosen)
            FreeAwaitingQuery(index);
        Redraw();
    } catch (...) {
        ShowException("CQueryView::OnFreeAwaiting");
    }
}
