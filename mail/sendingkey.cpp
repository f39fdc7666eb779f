#include "sendingkey.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <set>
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

std::string Placeholders(size_t n) {
    std::string list;
    for (size_t i = 0; i < n; ++i)
        list += i ? ", ?" : "?";
    return list;
}

// The first key of each digest of `digests` (by digest); false when the marks cannot be read.
bool ReadKeys(MarvoSql& sql, const std::vector<CString>& digests, std::map<std::string, CString>& found) {
    const std::string text = "SELECT MessageID FROM OrnMailProcessed WHERE substr(MessageID, length(MessageID) - "
                             "63) IN (" + Placeholders(digests.size()) +
                             ") AND MessageID LIKE 'sending:%' ORDER BY MessageID";
    sql.SetLangCmd(text.c_str());
    for (size_t i = 0; i < digests.size(); ++i)
        sql.SetParam(("@D" + std::to_string(i + 1)).c_str(), digests[i].GetString());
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
                    if (m.size() < 8 || end == std::string::npos || end < 8) continue;
                    found.emplace(m.substr(end + 1), CString(m.substr(8, end - 8).c_str())); // the first stays
                }
            }
    return read || sql.GetReturnValue() == 1;
}

// Of `ids`, those that went, or may have gone, before they had a key; false when that cannot be read.
bool WentWithoutKeys(MarvoSql& sql, const std::vector<long>& ids, std::set<long>& went) {
    const std::string text = "SELECT DISTINCT QueryID FROM OrnQueryStateHistory WHERE Status IN (8, 13, 18) "
                             "AND QueryID IN (" + Placeholders(ids.size()) + ")";
    sql.SetLangCmd(text.c_str());
    std::vector<long> values(ids);
    for (size_t i = 0; i < values.size(); ++i)
        sql.SetParam(("@ID" + std::to_string(i + 1)).c_str(), &values[i]);
    bool read = false;
    long id = 0;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                read = true;
                sql.Flush();
                sql.Bind(&id);
                while (sql.Fetch())
                    went.insert(id);
            }
    return read || sql.GetReturnValue() == 1;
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
    std::map<long, SendingKey> keys;
    PrepareSendingKeys(sql, client, {queryId}, keys);
    const auto key = keys.find(queryId);
    if (key == keys.end()) return false;
    part = SendingPartOf(key->second, sending);
    return true;
}

CString SendingPartOf(const SendingKey& key, const CString& sending) {
    if (key.none) return CString();
    return "." + CQueryWnd::ContentDigest(std::string(key.key.GetString()) + ":" + sending.GetString()).Left(24);
}

void PrepareSendingKeys(MarvoSql& sql, const char* client, const std::vector<long>& ids,
                        std::map<long, SendingKey>& keys) {
    std::vector<long> asked;
    std::vector<CString> digests;
    for (long id : ids)
        if (id != 0 && !keys.count(id) && std::find(asked.begin(), asked.end(), id) == asked.end()) {
            asked.push_back(id);
            digests.push_back(NameDigest(client, id));
        }
    if (asked.empty()) return;
    std::map<std::string, CString> found;
    if (!ReadKeys(sql, digests, found)) return;
    std::vector<long> lacking;
    for (size_t i = 0; i < asked.size(); ++i)
        if (!found.count(digests[i].GetString())) lacking.push_back(asked[i]);
    if (!lacking.empty()) {
        std::set<long> went;
        if (!WentWithoutKeys(sql, lacking, went)) return;
        // The orders' first sendings: their keys are kept before anything of them goes, as SendingPart's.
        std::vector<CString> marks;
        for (size_t i = 0; i < asked.size(); ++i) {
            if (found.count(digests[i].GetString())) continue;
            if (went.count(asked[i])) {
                keys[asked[i]] = SendingKey{true, CString()};
                continue;
            }
            CString made;
            if (!MakeKey(made)) return;
            marks.push_back("sending:" + made + ":" + digests[i]);
        }
        if (!marks.empty()) {
            std::string text = "INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ";
            for (size_t i = 0; i < marks.size(); ++i)
                text += std::string(i ? ", " : "") + "(?, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))";
            // On the disk before any of them goes, one commit for the batch: the
            // claim's going mark that follows does not wait for the disk, and
            // where a power cut takes that mark after the order went, the key
            // still there gives its next sending the identity it went with, so
            // that the bank knows the repeat.
            sql.SetLangCmd(text.c_str());
            for (size_t i = 0; i < marks.size(); ++i)
                sql.SetParam(("@M" + std::to_string(i + 1)).c_str(), marks[i].GetString());
            if (sql.ExecProc() != 1) return;
            // Read again: where two sessions made a key at once, the first of them is every session's.
            found.clear();
            if (!ReadKeys(sql, digests, found)) return;
        }
    }
    for (size_t i = 0; i < asked.size(); ++i)
        if (auto it = found.find(digests[i].GetString()); it != found.end() && !it->second.IsEmpty())
            keys[asked[i]] = SendingKey{false, it->second};
}

} // namespace brennox
