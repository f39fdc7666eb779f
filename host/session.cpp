#include "session.h"

#include "platform/win/afx.h"
#include "platform/win/module.h"

#ifdef ORN_HAVE_MARVOSQL
#include "logon.h"
#include "platform/marvosql/marvosql.h"
#endif
#ifdef ORN_HAVE_OSTREVAN
#include "core/ostrevan/globaldata.h"
#endif

struct Session::Impl {
#ifdef ORN_HAVE_MARVOSQL
    MarvoSql connection;
#endif
    HMODULE journal = nullptr;
};

Session::Session() : m(std::make_unique<Impl>()) {}

Session::~Session() {
    if (m->journal) FreeLibrary(m->journal);
#ifdef ORN_HAVE_MARVOSQL
    if (MainConnection == &m->connection) MainConnection = nullptr;
    m->connection.ShutConnection();
#endif
}

MarvoSql* Session::Connection() {
#ifdef ORN_HAVE_MARVOSQL
    return &m->connection;
#else
    return nullptr;
#endif
}

bool Session::Open() {
#ifdef ORN_HAVE_MARVOSQL
    if (!m->connection.CreateConnect()) {
        AfxMessageBox("Не удалось открыть базу данных программы.", MB_OK | MB_ICONSTOP);
        return false;
    }
    MainConnection = &m->connection;
    return true;
#else
    return false;
#endif
}

bool Session::LogOn() {
#ifdef ORN_HAVE_MARVOSQL
    CString user;
    m_loggedOn = ::LogOn(m->connection, m_officer, user);
    return m_loggedOn;
#else
    return false;
#endif
}

bool Session::LogOn(const std::string& user, std::istream& in) {
#ifdef ORN_HAVE_MARVOSQL
    m_loggedOn = LogOnFromStream(m->connection, user, in, m_officer);
    return m_loggedOn;
#else
    return false;
#endif
}

bool Session::Start() {
    if (!m_loggedOn) return false;
    // The journal module fills the session records, as it does for the agent.
    m->journal = LoadLibrary("Raventhal.dll");
    using PFN_INIT = long (*)();
    auto init =
        m->journal ? reinterpret_cast<PFN_INIT>(GetProcAddress(m->journal, "InitGlobalData")) : nullptr;
    if (!init) {
        AfxMessageBox("Не могу загрузить модуль журнала Raventhal.dll.", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (init() != 1) return false;
#ifdef ORN_HAVE_OSTREVAN
    // The officer is the one of the login, not the first one set up.
    GetGlobalData()->CurrOfficer = m_officer;
#endif
    return true;
}
