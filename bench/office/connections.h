// The connections an office holds on its database server while a round runs:
// looked at on a thread of their own every 50 ms (the look's own left out),
// the most at once in all and the most one workstation's login held at once,
// and how many times each workstation logged on (the server processes its
// login had over the round, those open at its start among them). Client
// backends alone count, not the server's own workers; the look's login has
// no statistics' right, so another login's process shows it no type and is
// taken as a client backend; the autovacuum's workers have no login.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/marvosql/marvosql.h"

namespace orn::bench {

class ServerConnections {
public:
    struct Peak {
        long atOnce = 0;         // the office's database, every login
        long oneStation = 0;     // the most of one workstation's login
        long stationLogons = 0;  // the workstations' server processes seen, in all
        long stations = 0;       // the workstations' logins seen
        // At the most at once: the workstations' connections, the others'
        // (the agents', the administrator's), and each connection then as
        // "login application since-the-round's-start state: query".
        long stationsAtOnce = 0, othersAtOnce = 0;
        std::vector<std::string> atOnceRows;
    };
    // `connect` logs a connection on to the office's database; `station` is
    // the beginning of the workstations' logins.
    ServerConnections(std::function<bool(MarvoSql&)> connect, std::string station)
        : m_connect(std::move(connect)), m_station(std::move(station)), m_thread([this] { Run(); }) {}
    ~ServerConnections() { Stop(); }
    ServerConnections(const ServerConnections&) = delete;
    ServerConnections& operator=(const ServerConnections&) = delete;

    // Ends the looks; what they saw.
    Peak Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        return m_peak;
    }

private:
    void Run() {
        MarvoSql sql;
        if (!m_connect(sql)) return;
        std::map<std::string, std::set<long>> seen; // a workstation's login: its processes
        while (!m_stop) {
            sql.SetLangCmd("SELECT usename, pid, coalesce(application_name, '') || ' ' || "
                           "coalesce(to_char(backend_start, 'HH24:MI:SS.MS'), '-') || ' ' || coalesce(state, '-') || "
                           "': ' || left(coalesce(query, ''), 60) FROM pg_stat_activity WHERE datname = "
                           "current_database() AND usename IS NOT NULL AND coalesce(backend_type, 'client backend') "
                           "= 'client backend' AND pid <> pg_backend_pid() ORDER BY usename, backend_start");
            char user[128] = {}, what[256] = {};
            long pid = 0, all = 0, stationsNow = 0;
            std::map<std::string, long> now;
            std::vector<std::string> rows;
            if (sql.Send())
                while (sql.Exec())
                    if (sql.ResType == CS_ROW_RESULT) {
                        sql.Flush();
                        sql.Bind(user, sizeof user - 1);
                        sql.Bind(&pid);
                        sql.Bind(what, sizeof what - 1);
                        while (sql.Fetch()) {
                            ++all;
                            const std::string login = user;
                            rows.push_back(login + " " + what);
                            if (login.compare(0, m_station.size(), m_station) != 0) continue;
                            ++stationsNow;
                            ++now[login];
                            seen[login].insert(pid);
                        }
                    }
            if (all > m_peak.atOnce) {
                m_peak.atOnce = all;
                m_peak.stationsAtOnce = stationsNow;
                m_peak.othersAtOnce = all - stationsNow;
                m_peak.atOnceRows = std::move(rows);
            }
            for (const auto& [login, n] : now)
                m_peak.oneStation = std::max(m_peak.oneStation, n);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        m_peak.stations = static_cast<long>(seen.size());
        m_peak.stationLogons = 0;
        for (const auto& [login, pids] : seen)
            m_peak.stationLogons += static_cast<long>(pids.size());
        sql.ShutConnection();
    }

    std::function<bool(MarvoSql&)> m_connect;
    std::string m_station;
    std::atomic<bool> m_stop{false};
    Peak m_peak;
    std::thread m_thread; // last: it runs on the members above
};

} // namespace orn::bench
