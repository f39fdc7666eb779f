// The record of the connections open on an embedded database file: the file
// itself keeps no sessions, so each connection holds a small file of its own
// in the folder "<database>.connections" under a lock of its open file, and
// the list takes the files whose lock is held (a process that ended has let
// go of its lock, whatever way it ended).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orn::db {

struct OpenConnection {
    long processId = 0;
    std::string user;    // UTF-8
    std::string program; // the process's program name
};

class ConnectionRecord {
public:
    ConnectionRecord(const std::string& databasePath, const std::string& user);
    ~ConnectionRecord();
    ConnectionRecord(const ConnectionRecord&) = delete;
    ConnectionRecord& operator=(const ConnectionRecord&) = delete;
    // The connection speaks for another user from now on.
    void SetUser(const std::string& user);

private:
    std::string m_file;
    int m_fd = -1;
};

// The connections open now; the files of ended ones are removed.
std::vector<OpenConnection> ListOpenConnections(const std::string& databasePath);

} // namespace orn::db
