/*
 * Writes a client and its payment purpose as two dictionary records that share one code, inside a
 * single transaction. StoreRegularClient opens the transaction, lets Store build and write the
 * records, and commits when the result is 1; another result or an exception leads to a rollback.
 * The texts are packed between slashes, and their order is the format that readers of the records
 * rely on.
 */
#include "regularclient.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"

namespace {

constexpr double kClientTask = 3800;
constexpr double kPurposeTask = 3803;
constexpr long kNoSuchCode = -501;

long Lang(MarvoSql* sql, const char* text) {
    sql->SetLangCmd(text);
    return sql->ExecProc();
}

// Cuts the text at 248, 248 and 94 characters, 590 in total, and wraps each piece in slashes. A
// text of 300 characters gives pieces of 248 and 52 and an empty third one, stored as "//".
void PurposeContents(const CString& purpose, sChoiceAnalytic& record) {
    // "/" separates the pieces: one typed in the text is kept as "~", as the
    // dictionaries write their parts.
    std::string text = purpose.GetString();
    std::replace(text.begin(), text.end(), '/', '~');
    char* contents[3] = {record.Contents1, record.Contents2, record.Contents3};
    const size_t sizes[3] = {248, 248, 94};
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        std::string piece = from < text.size() ? text.substr(from, sizes[i]) : std::string();
        from += sizes[i];
        std::snprintf(contents[i], sizeof record.Contents1, "/%s/", piece.c_str());
    }
}

long Store(sRegularClient& c, bool create, bool withPurpose, MarvoSql* sql) {
    sChoiceAnalytic client, purpose;
    client.AnalyticType = 800;
    if (create) {
        // The code must be had before anything is written: 0 becomes kNoSuchCode, a negative
        // result is passed on.
        long code = client.GetAnCodeRet(sql);
        if (code <= 0) return code == 0 ? kNoSuchCode : code;
        c.Code = code;
    }
    client.AnalyticCode = c.Code;
    // A change starts from the stored record, so that what the dialog does
    // not show is kept.
    if (!create) {
        bool found = false;
        const long rc = client.Select(kClientTask, sql, &found);
        if (rc != 1 || !found) return rc != 1 ? rc : kNoSuchCode;
        // The key is set again after the load, so that Change addresses this client whatever
        // Select left there.
        client.AnalyticType = 800;
        client.AnalyticCode = c.Code;
    }
    std::snprintf(client.AnalyticName, sizeof client.AnalyticName, "%s", c.Name.GetString());
    client.RelationAnType1 = 3;
    client.RelationAnCode1 = c.BankCode < 0 ? 0 : c.BankCode;
    std::snprintf(client.Contents1, sizeof client.Contents1, "/%s/%s/%s/", c.Account.GetString(),
                  c.UNN.GetString(), c.CBU.GetString());
    if (create) {
        long rc = client.Add(kClientTask, sql);
        if (rc != 1 || !withPurpose) return rc;
    } else {
        long rc = client.Change(kClientTask, sql);
        if (rc != 1 || !withPurpose) return rc;
    }
    purpose.AnalyticType = 803;
    purpose.AnalyticCode = c.Code;
    bool stored = false;
    if (!create) {
        purpose.Select(kPurposeTask, sql, &stored);
        // With no purpose stored yet, the record starts blank and is added below instead of
        // changed.
        if (!stored) purpose = sChoiceAnalytic();
        purpose.AnalyticType = 803;
        purpose.AnalyticCode = c.Code;
    }
    std::snprintf(purpose.AnalyticName, sizeof purpose.AnalyticName, "%s", c.Name.GetString());
    PurposeContents(c.Purpose, purpose);
    if (create || !stored) return purpose.Add(kPurposeTask, sql);
    return purpose.Change(kPurposeTask, sql);
}

} // namespace

long StoreRegularClient(sRegularClient& client, bool create, bool withPurpose) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    long rc = Lang(sql, "begin transaction REGULAR_CLIENT");
    if (rc != 1) return rc;
    const long code = client.Code;
    try {
        rc = Store(client, create, withPurpose, sql);
    } catch (...) {
        rc = 0;
    }
    if (rc != 1) {
        // The client without its purpose, or the purpose of another client, is never kept.
        Lang(sql, "rollback transaction REGULAR_CLIENT");
        // Store may already have put a new code into the client; the caller gets the old one back,
        // so a retry starts as before.
        client.Code = code;
        return rc;
    }
    return Lang(sql, "commit transaction REGULAR_CLIENT");
}
