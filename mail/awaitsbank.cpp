// Orders that may be at the bank (their content went whole and the server's
// reply was lost, or their session was killed as they went): they wait for
// the bank's answer, and only a person frees one to go again, warned that
// the bank may have it; a text changed after that goes under a new identity.
#include "querywnd.h"
#include "answermarks.h"
#include "sendclaims.h"
#include "database/errors.h"
#include "database/serverrights_answers.h"
#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/app.h"
#include "pluginlib/storedsigns.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The mark of a freed order: the digest of the text that went before its
// first freeing (the bank may hold that text under the order's first
// identity).
CString FreedKey(long queryId) {
    CString key;
    key.Format("freed:%ld", queryId);
    return key;
}

CString FreedTextKey(const sQuery& query) {
    return FreedKey(query.ID) + ":" + CQueryWnd::ContentDigest(CQueryWnd::MakeBodyText(query, 0).str());
}

// The count the command answers, -1 when it cannot be read.
int Count(MarvoSql& sql) {
    long seen = 0;
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&seen);
                while (sql.Fetch())
                    read = true;
            }
    return read ? static_cast<int>(seen) : -1;
}

// The digest of the text the order's first freeing noted as the one that
// went under its first identity ("freed:<ID>:<digest>", written by that
// freeing's transaction alone, with the order beside it): such a mark
// stands before any other; of marks left before the mail wrote them so, the
// first written. 0 when there is none, -1 when it cannot be read.
int FreedText(MarvoSql& sql, long queryId, CString& digest) {
    digest.Empty();
    CString like;
    like.Format("freed:%ld:%%", queryId);
    sql.SetLangCmd(
        "SELECT MessageID FROM OrnMailProcessed WHERE MessageID LIKE ? ORDER BY CASE WHEN AnswerQuery = ? "
        "THEN 0 ELSE 1 END, DateIn, MessageID");
    sql.SetParam("@MessageID", like.GetString());
    sql.SetParam("@QueryID", &queryId);
    const bool read = brennox::ReadMailMarks(sql, [&](const std::string& mark) {
        if (digest.IsEmpty() && orn::db::MailMarkQuery(mark, "freed") == queryId)
            digest = mark.substr(mark.rfind(':') + 1).c_str();
    });
    if (!read) return -1;
    return digest.IsEmpty() ? 0 : 1;
}

// Whether a person freed the order before: its history (which only its
// states' changes write) holds a freeing, the state 14 of no error right
// after its wait for the bank's answer (8, error type 4). A mark says
// nothing of it: anybody may leave one. -1 when it cannot be read.
int FreedBefore(MarvoSql& sql, long queryId) {
    sql.SetLangCmd(
        "SELECT count(*) FROM OrnQueryStateHistory h WHERE h.QueryID = ? AND h.Status = 14 AND "
        "h.ErrorType = 0 AND EXISTS (SELECT 1 FROM OrnQueryStateHistory p WHERE p.QueryID = h.QueryID "
        "AND p.Status = 8 AND p.ErrorType = 4 AND p.Num = (SELECT max(x.Num) FROM "
        "OrnQueryStateHistory x WHERE x.QueryID = h.QueryID AND x.Num < h.Num))");
    sql.SetParam("@QueryID", &queryId);
    return Count(sql);
}

// The state of a freed order short of signatures its rules ask (the
// database's list of what it lacks before it goes): 16 when none of its
// signatures is stored, 28 when some are; 0 when it lacks none, -1 when it
// cannot be read.
long ShortOfSignaturesState(MarvoSql& sql, long queryId) {
    long rc = 1;
    const CString lacking = orn::plug::SignaturesLacking(sql, queryId, rc);
    if (rc != 1) return -1;
    if (lacking.IsEmpty()) return 0;
    sql.SetLangCmd("SELECT count(*) FROM OrnQuerySign WHERE QueryID = ?");
    sql.SetParam("@QueryID", &queryId);
    const int signatures = Count(sql);
    if (signatures < 0) return -1;
    return signatures > 0 ? 28 : 16;
}

} // namespace

void CQueryWnd::ShowAwaitingBank(sQuery& query) {
    if (query.Err.Status == 8 && query.Err.ErrorText == kAwaitsBank) return;
    if (!StillUnsent(query.ID)) return; // answered or marked meanwhile: the list is older
    Fail(query.Err, 8, 4, -1, kAwaitsBank);
    Handled(query);
    Repaint();
}

bool CQueryWnd::StillUnsent(long queryId) {
    brennox::SendClaims::State stored;
    return brennox::SendClaims::Read(m_pDlg ? m_pDlg->m_Sql : *MainConnection, queryId, stored) == 1 &&
           IsSendState(stored.status) && !stored.sent;
}

std::function<void(long)> CQueryWnd::s_BeforeOutcomeWrite;

long CQueryWnd::StoreOutcome(sQuery& query, bool checked) {
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : MainConnection;
    if (!checked || !sql) return query.Update(0, sql, 0);
    // The session that stores the order's sent mark or the bank's answer
    // writes its row in a transaction: on the embedded database this one
    // holds the write lock from its begin, on a server it takes the row's
    // lock before the check, which waits for that transaction and then reads
    // what it committed. Another officer's order that this user's rights
    // hide from him, sent by his exchange, is held the same way (the
    // procedure's owner's function); one not held is not his to write. A
    // row another transaction holds (a user changing his order) is taken at
    // once or not at all: the outcome is left unwritten, the order keeping
    // its claim as it stands (one that may have gone waits for the bank's
    // answer, one that did not go stays to be sent), for the next session.
    sql->SetLangCmd("begin transaction MAIL_OUTCOME");
    if (const long rc = sql->ExecProc(); rc != 1) return rc;
    long id = query.ID, rc = 1, locked = 1;
    if (sql->OnDatabaseServer()) {
        locked = 0;
        sql->SetProcCmd("OrnSendOutcomeLock");
        sql->SetParam("@QueryID", &id);
        sql->SetParam("@Locked", &locked, CS_RETURN);
        rc = sql->ExecTry(kRowWaitMs);
        if (rc == orn::db::kBusy) {
            CString line;
            line.Format("...Запрос ID=%ld: его изменяет пользователь в незавершенной транзакции, итог "
                        "отправки не сохранен, запрос остается следующему сеансу связи.\r\n",
                        query.ID);
            Log(line);
        }
    }
    const bool unsent = rc == 1 && locked == 1 && StillUnsent(query.ID);
    if (unsent) {
        if (s_BeforeOutcomeWrite) s_BeforeOutcomeWrite(query.ID);
        rc = query.Update(0, sql, 0);
    }
    sql->SetLangCmd(rc == 1 && unsent ? "commit transaction MAIL_OUTCOME"
                                      : "rollback transaction MAIL_OUTCOME");
    const long ended = sql->ExecProc();
    if (rc != 1) return rc;
    return ended != 1 ? ended : unsent ? 1 : 0;
}

MarvoSql& CQueryWnd::FreeingConnection() {
    return m_pDlg ? m_pDlg->m_Sql : *MainConnection;
}

bool CQueryWnd::WaitsForBankAnswer(const sQuery& query) {
    if (!IsSendState(query.Err.Status) || !query.ID) return false;
    brennox::SendClaims::State state;
    return brennox::SendClaims::Read(FreeingConnection(), query.ID, state) == 1 &&
           IsSendState(state.status) && state.went;
}

long CQueryWnd::FreeForSending(sQuery& query) {
    MarvoSql& sql = FreeingConnection();
    if (query.Load(&sql) != 1 || !WaitsForBankAnswer(query)) return 0;
    CString text;
    text.Format("Запрос ID %ld %s.\r\nБанк может уже иметь его: отправленный снова без изменений, он будет "
                "узнан банком как тот же, измененный будет новым документом.\r\nОтправить его в банк снова?",
                query.ID, kAwaitsBank);
    HWND owner = m_pDlg && m_pDlg->m_hWnd ? m_pDlg->m_hWnd : m_hWnd;
    if (::MessageBox(owner, text, "Подтверждение", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return 0;
    // The text that went under the order's first identity is known from its
    // first freeing on: any other text is another document to the bank, each
    // under an identity its text names (a text freed again as it stands keeps
    // it). The freeing, the claim let go and that mark go in together: the
    // mark is the freeing's own.
    sql.SetLangCmd("begin transaction MAIL_FREE");
    if (const long rc = sql.ExecProc(); rc != 1) {
        ShowError(rc);
        return rc;
    }
    const COrnError before = query.Err;
    auto undo = [&](long rc) {
        sql.SetLangCmd("rollback transaction MAIL_FREE");
        sql.ExecProc();
        query.Err = before;
        ShowError(rc);
        return rc;
    };
    const int freedBefore = FreedBefore(sql, query.ID);
    if (freedBefore < 0) {
        undo(sql.GetReturnValue() == 1 ? orn::db::kDatabaseError : sql.GetReturnValue());
        return 0;
    }
    if (const long rc = brennox::SendClaims::Free(sql, query.ID); rc != 1) return undo(rc);
    query.Err.Status = 14;
    query.Err.ErrorType = 0;
    query.Err.Error = 0;
    query.Err.ErrorText = "";
    if (const long rc = query.Update(0, &sql, 0); rc != 1) return undo(rc);
    // Only an order with every signature its rules ask is ready for the
    // exchange: one short of them (held from a copy as it stood unsigned, or
    // its signatures no longer counting) goes back to its user to be signed,
    // as his signing leaves it: prepared with none of them, short of the
    // rest (28) with some.
    const long shortState = ShortOfSignaturesState(sql, query.ID);
    if (shortState < 0) return undo(sql.GetReturnValue() == 1 ? orn::db::kDatabaseError : sql.GetReturnValue());
    if (shortState > 0) {
        query.Err.Status = shortState;
        if (const long rc = query.Update(0, &sql, 0); rc != 1) return undo(rc);
    }
    if (freedBefore == 0)
        if (const long rc = brennox::WriteMailMark(sql, FreedTextKey(query), true, query.ID); rc != 1)
            return undo(rc);
    sql.SetLangCmd("commit transaction MAIL_FREE");
    if (const long rc = sql.ExecProc(); rc != 1) return undo(rc);
    return 1;
}

CString CQueryWnd::FreedSending(const sQuery& query) {
    CString part;
    if (!query.ID) return part;
    MarvoSql& sql = FreeingConnection();
    if (FreedBefore(sql, query.ID) <= 0) return part;
    const CString text = CQueryWnd::ContentDigest(CQueryWnd::MakeBodyText(query, 0).str());
    CString went;
    if (FreedText(sql, query.ID, went) == 1 && went == text) return part;
    // Freed and changed since: named by its text.
    part = "." + text.Left(16);
    return part;
}
