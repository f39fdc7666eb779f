// The file layer the embedded database is opened through: the system's own,
// except that a write-ahead log's appends are gathered and reach the disk in
// one write when the transaction's last page has been appended (the engine
// writes a page's frame header and its page apart, two writes a page).
#pragma once

#include <cstring>

struct sqlite3;

namespace orn::db {

// What a database has committed, as every connection of this computer sees
// it: the header of its log's shared index, which every commit changes (the
// engine's documented layout: its first 48 bytes, kept twice). Read from the
// index without a lock; invalid before the connection has mapped the index
// (its first read maps it) and while a commit is writing the header.
struct LogState {
    unsigned char header[48] = {};
    bool valid = false;
    bool operator==(const LogState& other) const {
        return valid && other.valid && std::memcmp(header, other.header, sizeof header) == 0;
    }
};
// The state of the connection's main database; invalid for a connection
// opened otherwise than through GatheringVfsName().
LogState CommittedState(sqlite3* db);

// The connection's last write transaction, from the state it began on to the
// one it left (the same when it committed nothing). Its lock was held
// throughout, so no other connection committed between them; both invalid
// while it is held or when no such state could be read.
struct OwnWrite {
    LogState from, to;
};
OwnWrite LastOwnWrite(sqlite3* db);

// The name to open a connection with (sqlite3_open_v2's last argument);
// registered, not as the default, on the first call.
const char* GatheringVfsName();

} // namespace orn::db
