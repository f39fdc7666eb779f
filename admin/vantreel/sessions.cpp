// The users' sessions window: the sessions of an office's database server
// that keep a transaction open or hold what another session waits for (a
// table locked, a transaction left open), whose login, officer, program and
// time the message of a statement that waited for them names too; the
// administrator ends the chosen one. The embedded database lists none.
#include <cstdio>
#include <cstring>

#include "listwindow.h"
#include "platform/marvosql/marvosql.h"
#include "vantreelres.h"

namespace {

struct sUserSession {
    long Pid = 0;
    char Login[128] = {};
    char Name[256] = {};
    char Program[128] = {};
    char State[64] = {};
    char Since[32] = {};
    long Waiting = 0;
};

class CSessionsList : public CAdminListOf<sUserSession> {
public:
    const char* Procedure() const override { return "OrnLockHolders"; }
    int Columns() const override { return 6; }
    int Width(int col) const override {
        static const int widths[] = {16, 30, 16, 20, 20, 8};
        return widths[col - 1];
    }
    const char* ColumnTitle(int col) const override {
        static const char* const titles[] = {"Пользователь", "Сотрудник",    "Программа",
                                             "Состояние",    "Транзакция с", "Ждут его"};
        return titles[col - 1];
    }
    CString Cell(size_t i, int col, bool& centred) const override {
        const sUserSession& s = At(i);
        centred = col == 6;
        CString text;
        switch (col) {
        case 1:
            text = s.Login;
            break;
        case 2:
            text = s.Name;
            break;
        case 3:
            text = s.Program;
            break;
        case 4:
            text = s.State;
            break;
        case 5:
            text = s.Since;
            break;
        default:
            text.Format("%ld", s.Waiting);
            break;
        }
        return text;
    }
    // Insert reads the list again; nothing is edited or filtered.
    bool Add(CWnd*) override { return true; }
    bool Edit(CWnd*, size_t) override { return false; }
    AfterFilter Filter(CWnd*) override { return AfterFilter::Nothing; }
    CString DeleteOne(size_t i) const override {
        CString text;
        text.Format("Завершить сеанс пользователя %s (программа %s, транзакция с %s)? Его незавершенная "
                    "работа не сохранится.",
                    At(i).Login, At(i).Program, At(i).Since);
        return text;
    }
    CString DeleteMany(int count) const override {
        CString text;
        text.Format("Завершить %d сеансов пользователей? Их незавершенная работа не сохранится.", count);
        return text;
    }
    long Delete(size_t i) override {
        long pid = At(i).Pid;
        MainConnection->SetProcCmd("OrnEndSession");
        MainConnection->SetParam("@Pid", &pid);
        return MainConnection->ExecProc();
    }
    bool IsDeleteFailure(long rc) const override { return rc != 1; }
    CString WhyEmpty() const override {
        if (MainConnection && !MainConnection->OnDatabaseServer())
            return "Сеансы пользователей ведет сервер базы данных офиса; у этой базы их нет";
        return "Нет сеансов, которые держат транзакцию или то, чего ждут другие";
    }

protected:
    void Fetch(MarvoSql& sql, const std::function<void(const sUserSession&)>& take) override {
        sUserSession s;
        sql.Flush();
        sql.Bind(&s.Pid);
        sql.Bind(s.Login, sizeof s.Login - 1);
        sql.Bind(s.Name, sizeof s.Name - 1);
        sql.Bind(s.Program, sizeof s.Program - 1);
        sql.Bind(s.State, sizeof s.State - 1);
        sql.Bind(s.Since, sizeof s.Since - 1);
        sql.Bind(&s.Waiting);
        while (sql.Fetch())
            take(s);
    }
    bool Pass(const sUserSession&, const sUserSession&) const override { return true; }
    int Compare(const sUserSession& a, const sUserSession& b, int key) const override {
        switch (key) {
        case 1:
            return std::strcmp(a.Login, b.Login);
        case 2:
            return std::strcmp(a.Name, b.Name);
        case 3:
            return std::strcmp(a.Program, b.Program);
        case 4:
            return std::strcmp(a.State, b.State);
        case 5:
            return std::strcmp(a.Since, b.Since);
        case 6:
            return a.Waiting < b.Waiting ? -1 : a.Waiting > b.Waiting ? 1 : 0;
        default:
            return 0;
        }
    }
};

} // namespace

CBaseChildFrame* OpenSessionsWindow() {
    return OpenListWindow(std::make_unique<CSessionsList>(), IDR_SESSIONS_MENU, "Сеансы пользователей", 138,
                          "CSessionsView", 0);
}
