#include "sendingkey.h"

#include <sys/random.h>

#include <cstdio>
#include <string>

#include "platform/marvosql/marvosql.h"
#include "querywnd.h"

namespace brennox {

namespace {

// The key's mark among the mail's marks ("sending:<key>:<digest of the
// order's name>"): found by its last 64 characters through their index,
// never by reading every mark.
CString NameDigest(const char* client, long queryId) {
    return CQueryWnd::ContentDigest("sending:" + std::string(client) + ":" + std::to_string(queryId));
}

// The key of the first mark for the order (marks sort alike on both
// engines: hex digits); 0 when there is none, -1 when they cannot be read.
int ReadKey(MarvoSql& sql, const CString& digest, CString& key) {
    sql.SetLangCmd(
        "SELECT MessageID FROM OrnMailProcessed WHERE substr(MessageID, length(MessageID) - 63) = ? "
        "AND MessageID LIKE 'sending:%' ORDER BY MessageID");
    sql.SetParam("@Digest", digest.GetString());
    int found = 0;
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                read = true;
                char mark[256] = {};
                sql.Flush();
                sql.Bind(mark, 255);
                while (sql.Fetch()) {
                    const std::string m = mark;
                    const size_t end = m.rfind(':');
                    if (found || m.size() < 8 || end == std::string::npos || end < 8) continue;
                    key = CString(m.substr(8, end - 8).c_str());
                    found = 1;
                }
            }
    if (!read && sql.GetReturnValue() != 1) return -1;
    return found;
}

// Whether the order went, or may have gone, before it had a key: a program
// of before sent it under an identity without the key's part, which a repeat
// must keep for the bank to know it. 0 no, 1 yes, -1 it cannot be read.
int WentWithoutKey(MarvoSql& sql, long queryId) {
    sql.SetLangCmd("SELECT count(*) FROM OrnQueryStateHistory WHERE QueryID = @ID AND Status IN (8, 13, 18)");
    long id = queryId, went = 0;
    sql.SetParam("@ID", &id);
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&went);
                while (sql.Fetch())
                    read = true;
            }
    if (!read) return -1;
    return went > 0 ? 1 : 0;
}

bool MakeKey(CString& key) {
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return false;
    key.Empty();
    for (unsigned char b : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        key += two;
    }
    return true;
}

} // namespace

bool SendingPart(MarvoSql& sql, const char* client, long queryId, const CString& sending, CString& part) {
    part.Empty();
    const CString digest = NameDigest(client, queryId);
    CString key;
    int found = ReadKey(sql, digest, key);
    if (found == 0) {
        // Sent before it had a key: its repeats keep the identity it went with.
        const int before = WentWithoutKey(sql, queryId);
        if (before < 0) return false;
        if (before == 1) return true;
        // The order's first sending: its key is kept before anything of it goes.
        CString made;
        if (!MakeKey(made)) return false;
        sql.SetLangCmd("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES (?, strftime('%Y-%m-%d "
                       "%H:%M:%f', 'now', 'localtime'))");
        const CString mark = "sending:" + made + ":" + digest;
        sql.SetParam("@MessageID", mark.GetString());
        if (sql.ExecProc() != 1) return false;
        found = ReadKey(sql, digest, key);
    }
    if (found != 1 || key.IsEmpty()) return false;
    part = "." + CQueryWnd::ContentDigest(std::string(key.GetString()) + ":" + sending.GetString()).Left(24);
    return true;
}

} // namespace brennox
