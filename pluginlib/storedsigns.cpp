/*
 * Decides whether the session may sign a piece itself and words the refusals of an order.
 * SignaturesLacking asks the database which signatures are missing, and its joined names are what
 * LackingRefusal prints. The functions share no state and send nothing; stopping the order is left
 * to the caller.
 */
#include "storedsigns.h"

#include "platform/marvosql/marvosql.h"
#include "squery.h"

namespace orn::plug {

bool SessionSignsUnsigned(const CLIENT_SQUERY::sQuery& query, bool textSigned) {
    return query.SignState == 0 || textSigned;
}

CString UnsignedRefusal(const CLIENT_SQUERY::sQuery& query) {
    CString text;
    text.Format(
        "Запрос № %d (ID = %d) не отправлен: он не подписан подписями, которых требуют правила подписей "
        "его типа. Подпишите его.",
        static_cast<int>(query.QueryType), static_cast<int>(query.ID));
    return text;
}

CString SignaturesLacking(MarvoSql& sql, long queryId, long& rc) {
    CString lacking;
    long id = queryId;
    sql.SetProcCmd("OrnSignaturesLacking");
    sql.SetParam("@QueryID", &id);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            char name[251] = {};
            sql.Flush();
            sql.Bind(name, 250);
            while (sql.Fetch()) {
                if (!lacking.IsEmpty()) lacking += ", ";
                // A row with an empty name still counts as a lacking signature; if it were
                // skipped, the list could end up empty and the order would look complete.
                lacking += name[0] ? name : "?";
            }
        }
    rc = sql.GetReturnValue();
    // Only code 1 with no names means that nothing lacks; names read before a failure are kept as
    // they are.
    if (rc != 1 && lacking.IsEmpty()) lacking = "?";
    return lacking;
}

CString LackingRefusal(const CLIENT_SQUERY::sQuery& query, const CString& lacking) {
    CString text;
    text.Format("Запрос № %d (ID = %d) не отправлен: не хватает подписей, которых требуют правила подписей "
                "его типа: %s. Подпишите его.",
                static_cast<int>(query.QueryType), static_cast<int>(query.ID), lacking.GetString());
    return text;
}

CString OtherSignerRefusal(const std::string& key, const std::string& signer) {
    // Shown and logged: no control character of what the check reported goes along.
    std::string shown = signer;
    // The cast matters where char is signed: Cyrillic bytes would be negative, so below 0x20, and
    // would turn into "?".
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    CString text;
    text.Format("подпись, записанная под ключом %s, сделана другим ключом (%s)", key.c_str(),
                shown.empty() ? "не назван" : shown.c_str());
    return text;
}

} // namespace orn::plug
