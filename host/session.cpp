#include "session.h"

#include "win/afx.h"

#ifdef ORN_HAVE_MARVOSQL
#include "marvosql/marvosql.h"
#endif
#ifdef ORN_HAVE_PLUGINLIB
#include "passport.h"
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

bool Session::Open() {
#ifdef ORN_HAVE_MARVOSQL
    if (!m->connection.CreateConnect()) {
        AfxMessageBox("Не удалось открыть базу данных программы.", MB_OK | MB_ICONSTOP);
        return false;
    }
    MainConnection = &m->connection;
#ifdef ORN_HAVE_PLUGINLIB
    // The passport loader shows its own error; GlobalData takes the bank from it.
    if (LoadPassport(GetPassport(), MainConnection) != 1) return false;
#endif
#endif
    return true;
}
