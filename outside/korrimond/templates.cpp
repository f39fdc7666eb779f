/*
 * Reads, stores and deletes purpose templates through stored procedures, and copies a template
 * into a firm record. The database functions work on the connection they are given or else on
 * MainConnection, and answer 0 when there is neither. A successful store writes the ID into the
 * template, and later changes, deletes and firm records go by that ID.
 */
#include <vector>

#include "korrimond.h"
#include "platform/marvosql/marvosql.h"

namespace {

constexpr int kNameSize = 255;
constexpr int kTextSize = 8000;

MarvoSql* Use(MarvoSql* sql) {
    return sql ? sql : MainConnection;
}

} // namespace

long LoadNaznTemplates(long kind, std::vector<sNaznTemplate>& list, MarvoSql* connection) {
    list.clear();
    MarvoSql* sql = Use(connection);
    if (!sql) return 0;
    LONG k = kind;
    sql->SetProcCmd("NaznTemplList");
    sql->SetParam("@Kind", &k);
    if (!sql->Send()) return sql->GetReturnValue();
    long id = 0;
    // Each buffer is one character longer than the size given to Bind. Every Fetch refills the
    // same buffers, so a row is copied into its own template before the next one is read.
    std::vector<char> name(kNameSize + 1), text(kTextSize + 1), lat(kTextSize + 1), goods(kNameSize + 1);
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(&id);
        sql->Bind(name.data(), kNameSize);
        sql->Bind(text.data(), kTextSize);
        sql->Bind(lat.data(), kTextSize);
        sql->Bind(goods.data(), kNameSize);
        while (sql->Fetch()) {
            sNaznTemplate t;
            // The rows carry no kind; it is taken from the argument.
            t.ID = id;
            t.Kind = kind;
            t.Name = name.data();
            t.Text = text.data();
            t.TextLat = lat.data();
            t.VidTovara = goods.data();
            list.push_back(t);
        }
    }
    return sql->GetReturnValue();
}

long StoreNaznTemplate(sNaznTemplate& item, MarvoSql* connection) {
    MarvoSql* sql = Use(connection);
    if (!sql) return 0;
    LONG id = item.ID, kind = item.Kind, newId = 0;
    sql->SetProcCmd("NaznTemplSave");
    sql->SetParam("@ID", &id);
    sql->SetParam("@Kind", &kind);
    sql->SetParam("@Name", static_cast<const char*>(item.Name));
    sql->SetParam("@Text", static_cast<const char*>(item.Text));
    sql->SetParam("@TextLat", static_cast<const char*>(item.TextLat));
    sql->SetParam("@VidTovara", static_cast<const char*>(item.VidTovara));
    sql->SetParam("@NewID", &newId, CS_RETURN);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_PARAM_RESULT) continue;
            sql->Flush();
            sql->Bind(&newId);
            while (sql->Fetch()) {
            }
        }
    const long rc = sql->GetReturnValue();
    // Only result 1 touches the ID, so a refused new template still has ID 0.
    if (rc == 1) item.ID = newId;
    return rc;
}

long DeleteNaznTemplate(long id, MarvoSql* connection) {
    MarvoSql* sql = Use(connection);
    if (!sql) return 0;
    LONG i = id;
    sql->SetProcCmd("NaznTemplDelete");
    sql->SetParam("@ID", &i);
    return sql->ExecProc();
}

void FillFirmFromTemplate(const sNaznTemplate& item, sFirm& record) {
    record.ID = item.ID;
    record.DictType = item.Kind;
    record.Name = item.Name;
    // Reuses a parameter the record already has, so filling a record twice adds no duplicates. An
    // empty value is written too and replaces the one of an earlier choice.
    auto put = [&record](const char* id, const CString& value) {
        sExtParam* p = record.GetExtParamByID(id);
        if (!p) {
            record.ExtParams.emplace_back();
            p = &record.ExtParams.back();
            p->ParamID = id;
        }
        p->Value = value;
    };
    put("Text", item.Text);
    put("TextLat", item.TextLat);
    put("Vid_tovara", item.VidTovara);
}
