// The open journal follows what other programs of the installation commit:
// a cheap change mark of the database, asked on a timer while the journal is
// shown, and a quiet reload built aside that goes in once read whole, the
// query current at that moment staying current.
#include "childframe.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "queryview.h"

namespace {
constexpr UINT kViewFollowPeriodMs = 2000;

// The queries' change mark (OrnQueriesMark) on the connection, of the type
// and from the date given (-1 and no date: of every query); false when it
// could not be read, with what the database said in `failure`.
bool ViewFollowMark(MarvoSql* sql, long type, Date from, CString& mark, CString& failure) {
    mark.Empty();
    if (!sql) {
        failure = "нет соединения с базой данных";
        return false;
    }
    char text[128] = {};
    bool read = false;
    sql->SetProcCmd("OrnQueriesMark");
    if (type != -1 && from.ToLong() != 0) {
        sql->SetParam("@QueryType", &type);
        sql->SetParam("@DateIn1", &from);
    }
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(text, sizeof text - 1);
            while (sql->Fetch())
                read = true;
        }
    const long rc = sql->GetReturnValue();
    if (read && rc == 1) {
        mark = text;
        return true;
    }
    failure.Format("код %ld", rc);
    if (const char* said = sql->GetReturnMess(); said && *said) failure += CString(": ") + said;
    return false;
}
} // namespace

void CQueryView::StartFollowing() {
    SetTimer(kViewFollowTimer, kViewFollowPeriodMs);
}

// On a server the mark is the rows' own and the main connection reads it; on
// the embedded file the open journals share one connection of their own,
// shut when the last of them closes.
MarvoSql* CQueryView::MarkConnection() {
    if (!MainConnection || MainConnection->OnDatabaseServer()) return MainConnection;
    if (!m_MarkConnection) {
        static std::weak_ptr<MarvoSql> shared;
        m_MarkConnection = shared.lock();
        if (!m_MarkConnection) {
            auto own = std::make_shared<MarvoSql>();
            if (!own->CreateConnect(nullptr, nullptr, nullptr, nullptr)) return MainConnection;
            shared = own;
            m_MarkConnection = std::move(own);
        }
    }
    return m_MarkConnection.get();
}

// Taken as a load begins: a commit after it is one the load may have missed.
// A mark not read is none: the next one read is taken for a change.
// The mark asked is of what the load lists: a journal of one type over a
// period asks its type's from the period's start, so that neither the years
// before it nor the other types are counted at every turn.
void CQueryView::NoteChangesMark() {
    m_AwaitingBank.clear();
    m_MarkType = -1;
    m_MarkFrom = Date(0L);
    if (const CQueryDocument* doc = GetDoc(); doc && !doc->m_AllTypes && !doc->m_Awaiting) {
        m_MarkType = doc->m_QueryType.QueryType;
        m_MarkFrom = doc->m_DateFrom;
    }
    CString failure;
    ViewFollowMark(MarkConnection(), m_MarkType, m_MarkFrom, m_ChangesMark, failure);
}

// A mark that cannot be read is no sign that nothing changed: the journal
// says once that it does not follow, until it reads one again.
void CQueryView::FollowMarkFailed(const CString& failure) {
    if (m_FollowFailed) return;
    m_FollowFailed = true;
    if (CQueryDocument* doc = GetDoc(); doc && doc->m_pFrame)
        doc->m_pFrame->SetStatusText("Журнал не следит за изменениями других программ: не удалось прочитать "
                                     "отметку изменений (" +
                                     failure + "). Обновите его (F5)");
}

namespace {
// The windows of this thread run by commands that hold no row numbers.
thread_local int g_rowsLetGo = 0;

// Whether a modal window is open over the journal: it disables the journal's top window.
bool ViewFollowUnderWindow(HWND view) {
    const HWND top = ::GetAncestor(view, GA_ROOT);
    return top && !::IsWindowEnabled(top);
}
} // namespace

CQueryView::RowsLetGo::RowsLetGo() {
    ++g_rowsLetGo;
}
CQueryView::RowsLetGo::~RowsLetGo() {
    --g_rowsLetGo;
}
bool CQueryView::RowsLetGo::Held() {
    return g_rowsLetGo > 0;
}

// Not under a form or box the journal opened, nor over rows the user chose:
// what that command or choice took stays as it found it until it ends. A
// command keeps row numbers across its box (the delete question acts on the
// rows it asked about) and the rows put in free the old ones: new rows under
// it would make it act on the query that came to stand at its row. A
// command that let go of its rows before its window says so (RowsLetGo).
bool CQueryView::FollowMayTake() {
    if (ViewFollowUnderWindow(GetSafeHwnd()) && !RowsLetGo::Held()) return false;
    CRowColArray rows;
    return GetSelectedRows(rows, FALSE, FALSE) == 0;
}

void CQueryView::FollowChanges() {
    CQueryDocument* doc = GetDoc();
    if (!doc || doc->IsLoading() || !IsWindowVisible()) return;
    if (doc->QuietLoad()) {
        TakeFollowed();
        return;
    }
    if (!FollowMayTake()) return;
    if (CWnd* frame = GetParentFrame(); frame && frame->IsIconic()) return;
    if (doc->FollowResting()) return;
    CString mark, failure;
    if (!ViewFollowMark(MarkConnection(), m_MarkType, m_MarkFrom, mark, failure))
        return FollowMarkFailed(failure);
    m_FollowFailed = false;
    if (mark == m_ChangesMark) return;
    m_ChangesMark = mark;
    m_AwaitingBank.clear();
    doc->StartLoad(true);
}

void CQueryView::TakeFollowed() {
    CQueryDocument* doc = GetDoc();
    if (!doc || doc->IsLoading() || !doc->QuietLoad()) return;
    if (m_RefreshAsked) {
        // The reload asked meanwhile reads the rows anew in the document's
        // own type and account: not while any window over the journal is
        // open, be it a form that works in them. The timer asks again.
        if (ViewFollowUnderWindow(GetSafeHwnd())) return;
        Refresh();
        return;
    }
    if (!FollowMayTake()) return;
    // The current query is the one the user is on now, not when the read began.
    const long current = CurrentQueryID();
    ROWCOL row = 0, col = 0;
    const bool hasCurrent = GetCurrentCell(row, col) != FALSE;
    if (!doc->TakeAside()) return;
    // Rows that come so size the columns as the rows of a load do.
    if (auto* frame = dynamic_cast<CQueryChildFrame*>(doc->m_pFrame))
        frame->FitColumnsToRows();
    else
        FitTypeColumn();
    Redraw();
    if (!hasCurrent) return;
    const ROWCOL rows = GetRowCount();
    if (const ROWCOL found = current ? RowOfQuery(current, 0) : 0)
        SetCurrentCell(found, col > 0 ? col : 1, 10);
    else if (rows > GetHeaderRows())
        SetCurrentCell(row > rows ? rows : row, col, 10);
}
