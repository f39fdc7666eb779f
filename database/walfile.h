// The file layer the embedded database is opened through: the system's own,
// except that a write-ahead log's appends are gathered and reach the disk in
// one write when the transaction's last page has been appended (the engine
// writes a page's frame header and its page apart, two writes a page).
#pragma once

namespace orn::db {

// The name to open a connection with (sqlite3_open_v2's last argument);
// registered, not as the default, on the first call.
const char* GatheringVfsName();

} // namespace orn::db
