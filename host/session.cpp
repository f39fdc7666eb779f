#include "session.h"

#include "platform/win/afx.h"
#include "platform/win/module.h"

#ifdef ORN_HAVE_MARVOSQL
#include "logon.h"
#include "platform/marvosql/marvosql.h"
#endif
#ifdef ORN_HAVE_PLUGINLIB
#include "pluginlib/sessionstart.h"
#endif

struct Session::Impl {
#ifdef ORN_HAVE_MARVOSQL
    MarvoSql connection;
#endif
};

Session::Session() : m(std::make_unique<Impl>()) {}

Session::~Session() {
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
    // Where each user logs on to the database server as himself, the logon
    // opens the connection with the name and password he types.
    if (MarvoSql::UsersLogOnToServer()) {
        MainConnection = &m->connection;
        return true;
    }
    if (!m->connection.CreateConnect()) {
        // A refused "Setup.ini" (a login or password written there) says why.
        const std::string refused = MarvoSql::SettingsRefusal();
        AfxMessageBox(CString("Не удалось открыть базу данных программы.") +
                          (refused.empty() ? CString() : "\r\n" + CString(refused.c_str())),
                      MB_OK | MB_ICONSTOP);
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
#if defined(ORN_HAVE_MARVOSQL) && defined(ORN_HAVE_PLUGINLIB)
    // The start-up after logon that the agent runs too; a session half set up does not go on.
    CString error;
    if (!StartSession(m->connection, m_officer, error)) {
        AfxMessageBox(error + "\nРабота программы будет завершена.", MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
#else
    return false;
#endif
}
