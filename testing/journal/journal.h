// The journal side of form tests: the query manager of the journal module
// (loaded by name, as the plug-ins and the mail module get it) to create,
// copy, edit and delete queries through a plug-in or the parameter form, and
// the last query stored. Needs a test::Installation whose database is the
// main connection (test::JournalSession makes both).
//
//   test::JournalSession session;           // installation, database, process records
//   test::ScriptedUi ui;
//   ui.onDialog(3711, [](test::Dialog& d) { d.type(1008, "12"); d.click(IDOK); });
//   ASSERT_EQ(1, session.journal().newQuery(9));
//   auto q = test::lastQuery();
//   EXPECT_EQ(16, q.status());
//   EXPECT_EQ("1500.50", q.param("Summa"));
#pragma once
#include <memory>
#include <string>

#include "core/carbonel/account.h"
#include "testing/installation.h"
#include "platform/win/cstring.h"

class CIQueryMng;
class CClassLoader;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace test {

// A stored query as the database holds it.
class StoredQuery {
public:
    StoredQuery();
    explicit StoredQuery(long id);
    StoredQuery(const StoredQuery& other);
    ~StoredQuery();
    bool exists() const;
    long id() const;
    long type() const;
    long status() const;
    long officer() const;
    Account account() const;
    // The value of the parameter of that name ("" when there is none).
    std::string param(const char* name) const;
    const CLIENT_SQUERY::sQuery& record() const { return *m_q; }

private:
    std::unique_ptr<CLIENT_SQUERY::sQuery> m_q;
    bool m_exists = false;
};

// The query with the greatest ID (one that does not exist when none is stored).
StoredQuery lastQuery();
// How many queries are stored.
long queryCount();

// The query manager, made through the class broker from "Raventhal.dll".
class Journal {
public:
    Journal();
    ~Journal();
    // Each answers the manager's result (1 stored or deleted).
    int newQuery(long type, const Account& account = Account());
    int copyQuery(long sourceId);
    int editQuery(long id);
    int deleteQuery(long id);
    CIQueryMng* manager() const;
    CString error() const;

private:
    std::unique_ptr<CClassLoader> m_loader;
};

// Handles this thread's messages until no journal loader runs and the ends
// of those that ran are handled too: an end handled may start the reload
// asked for while it read. Fails the test when three minutes pass first.
void WaitJournalLoaders();

// An installation with its database as the main connection and the process
// records filled as the host fills them after logon. What the test changes
// of the process records (GlobalData, Passport) and the clock goes with the
// session: the next test finds them as this one did.
class JournalSession {
public:
    JournalSession();
    ~JournalSession();
    Installation& installation() { return m_inst; }
    Journal& journal();

private:
    struct Records;
    std::unique_ptr<Records> m_found; // the process records as the session found them
    Installation m_inst;
    std::unique_ptr<Journal> m_journal;
};

} // namespace test
