// A store whose connection to the database server breaks at its commit: a
// small proxy between the workstation and the server passes everything on
// and, when told, cuts both sides at the commit, after handing it to the
// server (its answer lost) or before (the commit never there). The store
// learns on its new connection what the server did: stored once, or not at
// all and told as a cut.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ostrevan/showerror.h"
#include "database/errors.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "scripted_ui.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Forwards loopback connections to the server; armed, it cuts the connection
// whose next message from the client is the commit.
class CommitCutter {
public:
    // The commit itself (not "READ COMMITTED" of a transaction's start).
    static bool IsCommit(const std::string& message) {
        return message.find("COMMIT;") != std::string::npos ||
               message.find(std::string("COMMIT\0", 7)) != std::string::npos;
    }
    // AtText: the first message holding the text armed with is never
    // delivered; AfterText: the message after it is not.
    enum class Cut { None, AfterCommit, BeforeCommit, AtText, AfterText };
    CommitCutter(const std::string& host, int port) : m_host(host), m_port(port) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_listen, 16);
        socklen_t n = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_listenPort = ntohs(a.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~CommitCutter() {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    int port() const { return m_listenPort; }
    // outOfReach: from the cut on the server is out of reach (every new
    // connection closed at once) until reach().
    void arm(Cut cut, bool outOfReach = false) {
        m_outOfReach = outOfReach;
        m_cut = cut;
    }
    void armAt(Cut cut, std::string text) {
        m_text = std::move(text);
        m_outOfReach = false;
        m_cut = cut;
    }
    void reach() { m_refusing = false; }
    bool cutDone() const { return m_cut == Cut::None; }

private:
    int Upstream() {
        addrinfo hints{}, *found = nullptr;
        hints.ai_socktype = SOCK_STREAM;
        const std::string service = std::to_string(m_port);
        if (getaddrinfo(m_host.empty() ? "127.0.0.1" : m_host.c_str(), service.c_str(), &hints, &found) != 0)
            return -1;
        int fd = socket(found->ai_family, SOCK_STREAM, 0);
        if (connect(fd, found->ai_addr, found->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
        freeaddrinfo(found);
        return fd;
    }
    void Serve() {
        struct Pair {
            int client, server;
            bool seen = false; // the text armed with passed (AfterText)
        };
        std::vector<Pair> pairs;
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), 50) <= 0) continue;
            // Only the pairs polled have events; one accepted now waits for the next poll.
            const size_t polled = pairs.size();
            if (fds[0].revents & POLLIN) {
                const int client = accept(m_listen, nullptr, nullptr);
                const int server = m_refusing ? -1 : Upstream();
                if (client >= 0 && server >= 0)
                    pairs.push_back({client, server, false});
                else {
                    if (client >= 0) close(client);
                    if (server >= 0) close(server);
                }
            }
            std::vector<size_t> gone;
            for (size_t i = 0; i < polled; ++i) {
                for (int side = 0; side < 2; ++side) {
                    const pollfd& f = fds[1 + 2 * i + side];
                    if (!(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                    char buf[65536];
                    const int from = side == 0 ? pairs[i].client : pairs[i].server;
                    const int to = side == 0 ? pairs[i].server : pairs[i].client;
                    const ssize_t n = read(from, buf, sizeof buf);
                    if (n <= 0) {
                        gone.push_back(i);
                        break;
                    }
                    const Cut cut = m_cut;
                    const std::string message(buf, static_cast<size_t>(n));
                    bool commit = false;
                    if (side == 0 && (cut == Cut::AfterCommit || cut == Cut::BeforeCommit))
                        commit = IsCommit(message);
                    if (side == 0 && cut == Cut::AtText) commit = message.find(m_text) != std::string::npos;
                    if (side == 0 && cut == Cut::AfterText) {
                        if (pairs[i].seen)
                            commit = true;
                        else
                            pairs[i].seen = message.find(m_text) != std::string::npos;
                    }
                    if (!commit || cut == Cut::AfterCommit) (void)!write(to, buf, static_cast<size_t>(n));
                    if (commit) {
                        // What is lost is the server's answer to the commit: wait for
                        // it and drop it. Closing at once may reset the socket before
                        // a busy server has read the commit off it, and then the
                        // commit never happened.
                        if (cut == Cut::AfterCommit) {
                            pollfd answer{to, POLLIN, 0};
                            if (poll(&answer, 1, 60000) > 0) (void)!read(to, buf, sizeof buf);
                        }
                        if (m_outOfReach) m_refusing = true;
                        m_cut = Cut::None;
                        gone.push_back(i);
                        break;
                    }
                }
            }
            for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
                close(pairs[*it].client);
                close(pairs[*it].server);
                pairs.erase(pairs.begin() + static_cast<long>(*it));
            }
        }
        for (const Pair& p : pairs) {
            close(p.client);
            close(p.server);
        }
    }

    std::string m_host;
    int m_port = 0, m_listen = -1, m_listenPort = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<Cut> m_cut{Cut::None};
    std::atomic<bool> m_outOfReach{false}, m_refusing{false};
    std::string m_text; // written before m_cut arms it
    std::thread m_thread;
};

// A workstation's connection through the proxy; the test's own look-ups go
// straight to the server.
struct QueryStorageCut : ::testing::Test {
    test::Installation inst;
    std::unique_ptr<CommitCutter> proxy;
    MarvoSql sql;
    void SetUp() override {
        if (!test::OnDatabaseServer()) GTEST_SKIP() << "a connection to cut is the server's";
        test::database(inst);
        char host[256] = {};
        GetPrivateProfileString("Database", "Host", "", host, sizeof host, inst.path("Setup.ini"));
        const int port =
            static_cast<int>(GetPrivateProfileInt("Database", "Port", 5432, inst.path("Setup.ini")));
        proxy = std::make_unique<CommitCutter>(host, port);
        inst.writeIni("Setup.ini", "Database", "Host", "127.0.0.1");
        inst.writeIni("Setup.ini", "Database", "Port", std::to_string(proxy->port()).c_str());
        ASSERT_TRUE(sql.CreateConnect());
    }
    void TearDown() override { sql.ShutConnection(); }
};

TEST_F(QueryStorageCut, AStoreWhoseCommitAnswerIsLostIsStoredOnceAndOneWhoseCommitNeverCameIsACut) {
    CommitCutter& cutter = *proxy;
    ASSERT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery WHERE ID < 0"));

    struct Case {
        const char* what;
        CommitCutter::Cut cut;
        long told;   // the store's result
        long stored; // the orders of that number the server holds after it
    } cases[] = {
        {"the commit reached the server, its answer was lost", CommitCutter::Cut::AfterCommit, 1, 1},
        {"the commit never reached the server", CommitCutter::Cut::BeforeCommit, orn::db::kConnectionLost, 0},
    };
    const char* count = "SELECT count(*) FROM OrnQuery";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long before = test::CountRows(count);
        sQuery q;
        q.QueryType = 9;
        q.SetParams({{"Номер", "N_plt", "C(10)", "701"}});
        cutter.arm(c.cut);
        EXPECT_EQ(c.told, q.Insert(&sql, 1));
        EXPECT_TRUE(cutter.cutDone()) << "the proxy saw no commit";
        EXPECT_EQ(before + c.stored, test::CountRows(count));
        if (c.told == 1) {
            EXPECT_GT(q.ID, 0);
            continue;
        }
        // Told of a cut, the user stores the form again: it is stored once.
        EXPECT_EQ(0, q.ID);
        EXPECT_EQ(1, q.Insert(&sql, 1));
        EXPECT_EQ(before + 1, test::CountRows(count));
    }
}

// The commit's answer lost, and the server out of reach as the new
// connection asks what became of it: the user is told that nobody knows
// whether it was stored, and which query to look for in the journal; the
// same form stored again once the server is back is one query, the one the
// commit made when it reached the server.
TEST_F(QueryStorageCut, AStoreWhoseOutcomeIsUnknownSaysSoAndItsRepeatMakesNoSecondQuery) {
    CommitCutter& cutter = *proxy;
    test::ScriptedUi ui;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });

    struct Case {
        const char* what;
        CommitCutter::Cut cut;
        long stored; // the orders the commit left on the server
    } cases[] = {
        {"the commit reached the server", CommitCutter::Cut::AfterCommit, 1},
        {"the commit never reached the server", CommitCutter::Cut::BeforeCommit, 0},
    };
    const char* count = "SELECT count(*) FROM OrnQuery";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long before = test::CountRows(count);
        // The form's record, made anew at each OK as the forms make it.
        const std::string number = std::to_string(800 + ++n);
        auto form = [&] {
            sQuery q;
            q.QueryType = 9;
            q.SetParams({{"Номер", "N_plt", "C(10)", number.c_str()}});
            return q;
        };
        sQuery q = form();
        cutter.arm(c.cut, true);
        const long rc = q.Insert(&sql, 1);
        EXPECT_EQ(orn::db::kCommitUnknown, rc);
        EXPECT_TRUE(cutter.cutDone()) << "the proxy saw no commit";
        const long made = q.ID;
        EXPECT_GT(made, 0) << "the query to look for";
        ui.clearMessages();
        ShowError(rc, &sql, nullptr);
        ASSERT_EQ(1u, ui.messages().size());
        const CString told = ui.messages()[0].text;
        EXPECT_NE(-1, told.Find("неизвестно, сохранены ли данные")) << told.GetString();
        EXPECT_NE(-1, told.Find("Посмотрите в журнале")) << told.GetString();
        EXPECT_NE(-1, told.Find(("запрос ID " + std::to_string(made)).c_str())) << told.GetString();

        cutter.reach();
        EXPECT_EQ(before + c.stored, test::CountRows(count));
        // Another document of the type meanwhile is a query of its own.
        sQuery other = form();
        other.SetParams({{"Номер", "N_plt", "C(10)", "999"}});
        EXPECT_EQ(1, other.Insert(&sql, 1));
        EXPECT_NE(made, other.ID);
        EXPECT_EQ(before + c.stored + 1, test::CountRows(count));
        sQuery again = form();
        EXPECT_EQ(1, again.Insert(&sql, 1));
        EXPECT_EQ(before + 2, test::CountRows(count));
        if (c.stored) {
            EXPECT_EQ(made, again.ID);
        }
    }
}

} // namespace

namespace {

// The cut strikes a transaction of the workstation's own as it begins: the
// signature's call asked to commit without waiting for the disk; a named
// transaction begun the same way, with a store inside it; a state's store.
// A transaction's begin goes with its first statement. Cut before the
// server had it, that round trip goes again on a new connection and the step
// is stored at once, the user told nothing; cut after, the user is told to
// repeat (-90) once. Either way no transaction of the cut connection is left
// open: the next try is stored.
TEST_F(QueryStorageCut, AStepCutAsItsTransactionBeginsIsStoredOrToldOnceAndTheNextTryIsStored) {
    CommitCutter& cutter = *proxy;
    sQuery q;
    q.QueryType = 9;
    q.SetParams({{"Номер", "N_plt", "C(10)", "702"}});
    q.Err.Status = 16;
    ASSERT_EQ(1, q.Insert(&sql, 1));
    const std::string state = "SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(q.ID);
    const auto store = [&](long to) {
        q.Err.Status = to;
        return q.Update(0, &sql, 0);
    };
    const auto lang = [&](const char* command) {
        sql.SetLangCmd(command);
        return sql.Send() ? sql.GetReturnValue() : 0L;
    };

    struct Case {
        const char* what;
        CommitCutter::Cut cut;
        const char* text;
        std::function<long(long)> step; // the step the cut strikes, to the state given
        long result;                    // what the step answers
    } cases[] = {
        {"the signing's own commit, cut as its transaction began", CommitCutter::Cut::AtText,
         "synchronous_commit",
         [&](long to) {
             sql.NextCommitUnsynced();
             return store(to);
         },
         1},
        {"a named transaction begun not to wait for the disk", CommitCutter::Cut::AtText,
         "synchronous_commit",
         [&](long to) {
             sql.NextCommitUnsynced();
             if (lang("begin transaction SIGN_TRNS") != 1) return 0L;
             const long rc = store(to);
             if (lang(rc == 1 ? "commit transaction SIGN_TRNS" : "rollback transaction SIGN_TRNS") != 1)
                 return 0L;
             return rc;
         },
         1},
        {"the step to 17, cut after its begin reached the server", CommitCutter::Cut::AfterText,
         "ISOLATION LEVEL READ COMMITTED", store, orn::db::kConnectionLost},
    };
    long status = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long before = status;
        status = status == 16 ? 17 : 16;
        cutter.armAt(c.cut, c.text);
        EXPECT_EQ(c.result, c.step(status));
        EXPECT_TRUE(cutter.cutDone()) << "the proxy saw nothing to cut";
        if (c.result != 1) status = before;
        EXPECT_EQ(status, test::CountRows(state.c_str()));
        // Nothing of the cut connection is left open: the next store commits.
        status = status == 16 ? 17 : 16;
        EXPECT_EQ(1, store(status));
        EXPECT_EQ(status, test::CountRows(state.c_str()));
    }
}

} // namespace
