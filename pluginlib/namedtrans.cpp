/*
 * Sends begin, commit and rollback as commands; m_open lets at most one closing command follow a
 * successful begin.
 */
#include "namedtrans.h"

#include "platform/marvosql/marvosql.h"
#include "platform/win/cstring.h"

CNamedTransaction::CNamedTransaction(MarvoSql& sql, const char* name) : m_sql(sql), m_name(name) {
    m_begin = Run("begin");
    m_open = m_begin == 1;
}

CNamedTransaction::~CNamedTransaction() {
    Rollback();
}

long CNamedTransaction::Run(const char* verb) {
    CString text;
    text.Format("%s transaction %s", verb, m_name);
    m_sql.SetLangCmd(text);
    return m_sql.ExecProc();
}

long CNamedTransaction::Commit() {
    if (!m_open) return m_begin;
    // Cleared before the command runs, so a failed commit is not followed by a rollback from the
    // destructor.
    m_open = false;
    return Run("commit");
}

void CNamedTransaction::Rollback() {
    if (!m_open) return;
    m_open = false;
    Run("rollback");
}
