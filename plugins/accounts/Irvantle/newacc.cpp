/*
 * Finds the accounts in a bank's answer that the registry lacks or holds as closed, and writes
 * them on request. Construction opens an own connection and reads both lists; the listing and the
 * storing then apply the same test to the same received records, so the user is shown exactly what
 * would be written.
 */
#include "newacc.h"

#include "core/ostrevan/showerror.h"
#include "database/errors.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/paramio.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"

using CLIENT_SQUERY::sQuery;

namespace irvantle {

CNewAccProcessor::CNewAccProcessor(std::vector<CParam>* params, long queryId, CWnd* parent)
    : m_params(params), m_queryId(queryId), m_parent(parent) {
    // Load reads through m_storage, so the connection is opened and handed over first. Load's
    // result is dropped here; a failure stays in m_loadResult for AddAccounts.
    m_sql = new MarvoSql;
    m_sql->CreateConnect();
    m_storage.SetConnection(nullptr, m_sql);
    Load();
}

CNewAccProcessor::~CNewAccProcessor() {
    m_sql->ShutConnection();
    delete m_sql;
}

long CNewAccProcessor::Load() {
    // The pass for open accounts goes first, so Match, which takes the first hit, prefers an open
    // record to a closed one with the same number.
    for (long open : {1L, 0L}) {
        std::vector<sAccRecord> part;
        long rc = m_storage.List(part, CAccStorage::Filter(-1, 0, open));
        if (rc != 1) {
            ShowError(rc);
            m_loadResult = rc;
            return rc;
        }
        m_registry.insert(m_registry.end(), part.begin(), part.end());
    }
    CString file, error;
    // Missing parameters or a missing file name do not count as a failure: m_loadResult stays 1
    // and AddAccounts answers 0.
    if (!m_params || GetParamValue(*m_params, "FileFromBank", file, error) != 0) return 0;
    ReadBankAccountFile(file, m_received);
    return 1;
}

const sAccRecord* CNewAccProcessor::Match(const sAccRecord& r) const {
    for (const sAccRecord& a : m_registry)
        if (a.account == r.account && a.isBYB == r.isBYB) return &a;
    return nullptr;
}

int CNewAccProcessor::GetNewAccountsText(CString& text) {
    text.Empty();
    for (const sAccRecord& r : m_received) {
        if (r.isOpen != 1) continue;
        const sAccRecord* m = Match(r);
        if (m && m->isOpen) continue;
        char acc[32] = {};
        r.account.ToStr(acc, 0);
        CString line;
        line.Format("%s - %s", acc, r.isBYB ? "рубли" : "валюта");
        text += line + "\r\n";
    }
    text.TrimRight(" \r\n");
    return 1;
}

long CNewAccProcessor::AddAccounts() {
    // An empty registry is read as well: every account announced is new to it.
    if (m_loadResult != 1) return m_loadResult;
    if (m_received.empty()) return 0;
    sQuery q;
    q.ID = m_queryId;
    long rc = q.Load(m_sql, 1, 1, 1);
    if (rc != 1) return rc;
    // The accounts and the request's state together, or nothing.
    CNamedTransaction trans(*m_sql, "NEWACC_TRNS");
    if (!trans.IsOpen()) return trans.BeginResult();
    // Begins a new list, so that Left() names no account from an earlier call.
    m_left = LeftAccounts();
    for (const sAccRecord& r : m_received) {
        if (r.isOpen != 1) continue;
        const sAccRecord* m = Match(r);
        if (!m)
            rc = m_storage.Insert(r);
        else if (!m->isOpen)
            rc = m_storage.Update(r);
        else
            continue;
        if (m && m_left.Note(rc, r)) continue; // reached no row: nothing of it was written
        if (rc != 1) return rc;
    }
    // Checked after the loop, so that Left() holds each such account and not just the first;
    // returning here skips Commit.
    if (!m_left.Empty()) return orn::db::kNotFound;
    q.Err.Status = 12, q.Err.ErrorType = 0, q.Err.Error = 0;
    if ((rc = q.Update(0, m_sql, 0)) != 1) {
        ShowError(rc);
        return rc;
    }
    if ((rc = trans.Commit()) != 1) return rc;
    // Posted after Commit and without waiting for the parent to handle it.
    if (m_parent && m_parent->GetSafeHwnd()) m_parent->PostMessage(WM_COMMAND, 116);
    return 1;
}

} // namespace irvantle
