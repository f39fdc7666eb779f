#include "sendingkey.h"

#include <algorithm>
#include <string>

#include "answermarks.h"
#include "database/serverrights_answers.h"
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

// The key each digest of `digests` had before the keys were the office
// secret's (by digest): of an order's marks the first written stands, so
// that none left beside it decides anything. False when the marks cannot be
// read.
bool ReadKeys(MarvoSql& sql, const std::vector<CString>& digests, std::map<std::string, CString>& found) {
    const std::string text =
        "SELECT MessageID FROM OrnMailProcessed WHERE substr(MessageID, length(MessageID) - "
        "63) IN (" +
        Placeholders(digests.size()) + ") AND MessageID LIKE 'sending:%' ORDER BY DateIn, MessageID";
    sql.SetLangCmd(text.c_str());
    for (size_t i = 0; i < digests.size(); ++i)
        sql.SetParam(("@D" + std::to_string(i + 1)).c_str(), digests[i].GetString());
    return ReadMailMarks(sql, [&](const std::string& m) {
        const size_t end = m.rfind(':');
        found.emplace(m.substr(end + 1), CString(m.substr(8, end - 8).c_str())); // the first stays
    });
}

// The keys of `ids` drawn from the office's secret (OrnSendingKeys), an
// empty one for an order that went before the database had it; false when
// they cannot be read.
bool DrawKeys(MarvoSql& sql, const char* client, const std::vector<long>& ids,
              std::map<long, CString>& drawn) {
    std::string list;
    for (long id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    sql.SetProcCmd("OrnSendingKeys");
    sql.SetParam("@Client", client);
    sql.SetParam("@QueryIDs", list.c_str());
    bool read = false;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                read = true;
                long id = 0;
                char key[80] = {};
                sql.Flush();
                sql.Bind(&id);
                sql.Bind(key, sizeof key - 1);
                while (sql.Fetch())
                    drawn[id] = key;
            }
    return read && sql.GetReturnValue() == 1;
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
    return "." +
           CQueryWnd::ContentDigest(std::string(key.key.GetString()) + ":" + sending.GetString()).Left(24);
}

void PrepareSendingKeys(MarvoSql& sql, const char* client, const std::vector<long>& ids,
                        std::map<long, SendingKey>& keys) {
    std::vector<long> asked;
    std::vector<CString> digests;
    for (long id : ids)
        if (id > 0 && !keys.count(id) && std::find(asked.begin(), asked.end(), id) == asked.end()) {
            asked.push_back(id);
            digests.push_back(NameDigest(client, id));
        }
    if (asked.empty()) return;
    // An order that went under a key of before keeps it; every other one's
    // is drawn, the same for every copy of the database.
    std::map<std::string, CString> found;
    if (!ReadKeys(sql, digests, found)) return;
    std::vector<long> lacking;
    for (size_t i = 0; i < asked.size(); ++i) {
        const auto it = found.find(digests[i].GetString());
        if (it == found.end())
            lacking.push_back(asked[i]);
        else
            keys[asked[i]] = SendingKey{false, it->second};
    }
    std::map<long, CString> drawn;
    if (lacking.empty() || !DrawKeys(sql, client, lacking, drawn)) return;
    for (long id : lacking)
        if (const auto it = drawn.find(id); it != drawn.end())
            keys[id] = it->second.IsEmpty() ? SendingKey{true, CString()} : SendingKey{false, it->second};
}

} // namespace brennox
