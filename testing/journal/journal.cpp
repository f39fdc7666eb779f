/*
 * Reads stored queries back from the current installation's database and drives the query manager
 * that writes them. Counts and the greatest ID come from plain selects, while a single query is
 * loaded whole into a record that later getters read without going back to the database. The
 * manager calls build a record on the stack and hand it over by pointer. A session must exist
 * first, since it sets the main connection and the process-wide records, and puts those records
 * back at its end.
 */
#include "journal.h"

#include <cstring>
#include <stdexcept>

#include "classloader.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querymng.h"
#include "squery.h"
#include "testing/installation_db.h"

#include "core/ostrevan/globaldata.h"
#include "platform/win/clock.h"

using CLIENT_SQUERY::sQuery;

namespace test {

namespace {

// Result sets that are not rows are passed over. Each fetch overwrites the bound value, so the
// last row wins; a failed send or no rows leaves 0.
long Number(const char* sql) {
    MarvoSql& db = database();
    long value = 0;
    db.SetLangCmd(sql);
    if (db.Send())
        while (db.Exec()) {
            if (db.ResType != CS_ROW_RESULT) continue;
            db.Flush();
            db.Bind(&value);
            while (db.Fetch()) {
            }
        }
    return value;
}

} // namespace

StoredQuery::StoredQuery() : m_q(std::make_unique<sQuery>()) {}

StoredQuery::StoredQuery(long id) : m_q(std::make_unique<sQuery>()) {
    m_q->ID = id;
    // An ID of 0 or less is never looked up, yet id() still answers it.
    m_exists = id > 0 && m_q->Load(&database(), 1, 1, 1, nullptr) == 1;
}

// The record is cloned, so each copy owns its own.
StoredQuery::StoredQuery(const StoredQuery& other)
    : m_q(std::make_unique<sQuery>(*other.m_q)), m_exists(other.m_exists) {}

StoredQuery::~StoredQuery() = default;

bool StoredQuery::exists() const {
    return m_exists;
}
long StoredQuery::id() const {
    return m_q->ID;
}
long StoredQuery::type() const {
    return m_q->QueryType;
}
long StoredQuery::status() const {
    return m_q->Err.Status;
}
long StoredQuery::officer() const {
    return m_q->Officer;
}
Account StoredQuery::account() const {
    return m_q->Account;
}
std::string StoredQuery::param(const char* name) const {
    CString value;
    m_q->GetParam(name, value);
    return value.GetString();
}

StoredQuery lastQuery() {
    // On an empty table max(ID) is null, coalesce makes it 0, and the result is a query whose
    // exists() is false.
    return StoredQuery(Number("SELECT coalesce(max(ID), 0) FROM OrnQuery"));
}

long queryCount() {
    return Number("SELECT count(*) FROM OrnQuery");
}

Journal::Journal() : m_loader(std::make_unique<CClassLoader>()) {
    if (m_loader->LoadClass("CQueryMng", "Raventhal.dll") != 1)
        throw std::runtime_error(std::string("the query manager cannot be made: ") +
                                 m_loader->GetErrorText().GetString());
}

Journal::~Journal() = default;

CIQueryMng* Journal::manager() const {
    return AsQueryMng(m_loader->GetObject());
}

CString Journal::error() const {
    return manager() ? CString(manager()->GetErrorText()) : CString();
}

int Journal::newQuery(long type, const Account& account) {
    sQuery q;
    q.QueryType = type;
    q.Account = account;
    return manager()->New(&q, 0);
}

int Journal::copyQuery(long sourceId) {
    StoredQuery source(sourceId);
    sQuery q;
    q.QueryType = source.type();
    q.Account = source.account();
    // The cast drops const only on this function's own loaded record, not on a caller's.
    return manager()->NewCopy(&q, const_cast<sQuery*>(&source.record()), 0);
}

int Journal::editQuery(long id) {
    StoredQuery stored(id);
    sQuery q = stored.record();
    return manager()->Modify(&q, 0);
}

int Journal::deleteQuery(long id) {
    StoredQuery stored(id);
    sQuery q = stored.record();
    return manager()->Delete(&q, 0);
}

struct JournalSession::Records {
    GlobalData global = *GetGlobalData();
    Passport passport = *GetPassport();
};

// m_found is declared before m_inst, so the records are copied before the installation is made and
// before the body overwrites them.
JournalSession::JournalSession() : m_found(std::make_unique<Records>()) {
    MainConnection = &database(m_inst);
    LoadPassport(GetPassport(), MainConnection);
    GlobalData* g = GetGlobalData();
    g->CurrOfficer = m_inst.officer();
    g->IbanMode = 1;
    g->NatCurrency = 933;
    // A passport whose date converts to 0 gives a default Date instead.
    g->OperDate = GetPassport()->CurrDate.ToLong() ? GetPassport()->CurrDate : Date();
    g->OperDate.ResetZeroTime();
}

JournalSession::~JournalSession() {
    // The manager goes while the main connection is still set; m_inst is destroyed only after this
    // body.
    m_journal.reset();
    MainConnection = nullptr;
    *GetGlobalData() = m_found->global;
    *GetPassport() = m_found->passport;
    orn::clock::UseRealClock();
}

Journal& JournalSession::journal() {
    if (!m_journal) m_journal = std::make_unique<Journal>();
    return *m_journal;
}

} // namespace test
