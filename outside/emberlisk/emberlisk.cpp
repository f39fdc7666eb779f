/*
 * Opens a frame window with a list of the stored messages of one query type, read from the
 * database once, at opening. The exported function creates the frame, then the list inside it,
 * then fills the list; the order matters because columns and rows can only go into an existing
 * control. From then on the frame owns itself, and the caller holds no more than its address as a
 * number.
 */
#include "emberlisk.h"

#include <string>

#include "core/ostrevan/globaldata.h"
#include "database/visibility.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace {

constexpr long kDealMessageType = 555;
constexpr int kDealList = 1001;

class CDealMessagesWnd : public CFrameWnd {
public:
    CListCtrl m_list;

    // The stored deal messages, newest last: ID, date and state.
    void Fill() {
        m_list.InsertColumn(0, "ID", LVCFMT_RIGHT, 80);
        m_list.InsertColumn(1, "Дата", LVCFMT_LEFT, 160);
        m_list.InsertColumn(2, "Состояние", LVCFMT_RIGHT, 90);
        MarvoSql* sql = MainConnection;
        if (!sql) return;
        long type = kDealMessageType;
        // With ModeReport set, -1 takes the place of the current officer in the visibility
        // condition.
        long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer;
        // The officer's own messages and those his rights let him see, less
        // those on an account taken from him, as every journal lists them.
        const std::string text =
            "SELECT q.ID, q.DateTimeIn, q.Status FROM OrnQuery q WHERE q.QueryType = @Type AND " +
            orn::db::QueryListedBy("q", "@Officer") + " ORDER BY q.ID";
        sql->SetLangCmd(text.c_str());
        sql->SetParam("@Type", &type);
        sql->SetParam("@Officer", &officer);
        if (!sql->Send()) return;
        while (sql->Exec()) {
            // Other kinds of result are passed over before anything is bound, because the three
            // binds follow the column order of the SELECT: ID, date, status.
            if (sql->ResType != 4040) continue;
            long id = 0, state = 0;
            char date[64] = {};
            sql->Bind(&id);
            sql->Bind(date, sizeof date);
            sql->Bind(&state);
            while (sql->Fetch()) {
                CString text;
                text.Format("%ld", id);
                // Inserting at the current count appends, which keeps the query's order; the index
                // returned is the row the other two columns are written to.
                const int row = m_list.InsertItem(m_list.GetItemCount(), text);
                m_list.SetItemText(row, 1, date);
                text.Format("%ld", state);
                m_list.SetItemText(row, 2, text);
            }
        }
    }

protected:
    // The frame is made with new, so it frees itself once its window is gone; an instance on the
    // stack would break this.
    void PostNcDestroy() override { delete this; }
};

} // namespace

long Emberlisk(long, long) {
    try {
        auto* wnd = new CDealMessagesWnd;
        if (!wnd->Create(nullptr, "Сообщения по сделкам", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         CRect(0, 0, 400, 300))) {
            delete wnd;
            return 0;
        }
        wnd->m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 380, 260), wnd,
                           kDealList);
        wnd->Fill();
        // The cast to CWnd* comes first so that the number, turned back into a CWnd*, points at
        // the right base object.
        return reinterpret_cast<long>(static_cast<CWnd*>(wnd));
    } catch (...) {
        return 0;
    }
}
