/*
 * Reads register documents and their parameters through stored procedures into value objects, and
 * orders them and checks their due dates. SelectReestrDocs fills a vector with rows whose Params
 * are still empty; LoadParams must then run on a document before FindParam can find anything in
 * it. Both loaders return the procedure's result, or 0 without a connection. A document owns its
 * parameters through unique_ptr, so its copying is written by hand.
 */
#include "reestrdoc.h"

#include <cstring>

#include "platform/marvosql/marvosql.h"

sReestrDoc::sReestrDoc(const sReestrDoc& other) {
    *this = other;
}

// A vector of unique_ptr cannot be copied, so every parameter is cloned and the two documents
// share nothing. A field added to the struct has to be added here too, or copies will silently
// keep their old value of it.
sReestrDoc& sReestrDoc::operator=(const sReestrDoc& other) {
    // Without this test, self-assignment would clear Params before the loop could copy from it.
    if (this == &other) return *this;
    ID = other.ID, ReestrID = other.ReestrID, Num = other.Num, DocType = other.DocType;
    QueryID = other.QueryID, Memo = other.Memo, DocName = other.DocName, State = other.State;
    StateName = other.StateName, SubType = other.SubType, SendTill = other.SendTill, DateIn = other.DateIn;
    Params.clear();
    for (const auto& p : other.Params)
        Params.push_back(std::make_unique<sReestrDocParam>(*p));
    return *this;
}

long sReestrDoc::LoadParams(MarvoSql* sql) {
    if (!sql) return 0;
    long reestr = ReestrID, num = Num;
    sql->SetProcCmd("OrnCR_ReestrDocParamsList");
    sql->SetParam("@ReestrID", &reestr);
    sql->SetParam("@Num", &num);
    if (!sql->Send()) return sql->GetReturnValue();
    char name[256] = {}, value[256] = {};
    long order = 0;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(name, 255);
        sql->Bind(value, 255);
        sql->Bind(&order);
        // Params is not emptied first, so a second call lists the parameters twice unless
        // ClearParams comes between. Example: "Memo"="ab" followed by "Memo#1"="cd" leaves one
        // parameter "Memo"="abcd"; its name stays "Memo", so "Memo#2" joins it as well.
        while (sql->Fetch()) {
            // "name#n" right after "name" continues its value.
            if (!Params.empty()) {
                sReestrDocParam& last = *Params.back();
                const size_t n = static_cast<size_t>(last.Name.GetLength());
                // The length test comes first so that name[n] is a real character. After "abc",
                // the name "abcd" has 'd' at index 3, not '#', and starts a parameter of its own.
                if (std::strlen(name) > n && std::strncmp(name, last.Name.GetString(), n) == 0 &&
                    name[n] == '#') {
                    last.Value += value;
                    continue;
                }
            }
            auto p = std::make_unique<sReestrDocParam>();
            p->Kind = 28;
            p->Name = name;
            p->Value = value;
            Params.push_back(std::move(p));
        }
    }
    return sql->GetReturnValue();
}

const sReestrDocParam* sReestrDoc::FindParam(const char* name) const {
    for (const auto& p : Params)
        if (std::strcmp(p->Name.GetString(), name) == 0) return p.get();
    return nullptr;
}

int CompareReestrDoc(const sReestrDoc& a, const sReestrDoc& b, const std::vector<int>& keys) {
    auto bytes = [](const CString& x, const CString& y) {
        const int r = std::strcmp(x.GetString(), y.GetString()); // strcmp compares as unsigned char
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    };
    // The first key that differs decides. With keys {2, 1}, equal names and numbers 5 and 8, key 2
    // gives 0 and key 1 gives -3. An empty key list makes any two documents equal.
    for (int key : keys) {
        int r = 0;
        if (key == 1)
            r = a.Num != b.Num ? static_cast<int>(a.Num - b.Num) : 0;
        else if (key == 2)
            r = bytes(a.DocName, b.DocName);
        else if (key == 3)
            r = bytes(a.StateName, b.StateName);
        if (r != 0) return r;
    }
    return 0;
}

namespace lastova {

long SelectReestrDocs(const ReestrDocFilter& filter, MarvoSql* sql, std::vector<sReestrDoc>& out) {
    if (!sql) return 0;
    long queryId = filter.QueryID, reestr = filter.ReestrID, status = filter.ReestrStatus,
         type = filter.DocType, document = filter.DocumentID;
    sql->SetProcCmd("OrnCR_ReestrDocSelect");
    sql->SetParam("@QueryID", &queryId);
    sql->SetParam("@ReestrID", &reestr);
    sql->SetParam("@ReestrStatus", &status);
    sql->SetParam("@ReestrDocType", &type);
    sql->SetParam("@DocumentID", &document);
    if (!sql->Send()) return sql->GetReturnValue();
    // One row serves as the fetch buffer for the whole result; push_back stores a copy of it.
    sReestrDoc row;
    char memo[252] = {}, name[257] = {}, stateName[257] = {};
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(&row.ID);
        sql->Bind(&row.ReestrID);
        sql->Bind(&row.Num);
        sql->Bind(&row.DocType);
        sql->Bind(&row.QueryID);
        sql->Bind(memo, 250);
        sql->Bind(name, 255);
        sql->Bind(&row.State);
        sql->Bind(stateName, 255);
        sql->Bind(&row.SubType);
        sql->Bind(&row.SendTill);
        sql->Bind(&row.DateIn);
        while (sql->Fetch()) {
            row.Memo = memo;
            row.DocName = name;
            row.StateName = stateName;
            out.push_back(row);
            // Cleared so that the next row starts from empty dates and not from those of the row
            // just stored.
            row.SendTill = Date(0L);
            row.DateIn = Date(0L);
        }
    }
    return sql->GetReturnValue();
}

bool SendTillOpen(const Date& sendTill, const Date& today) {
    // No end means that both the day and the time are zero. Otherwise whole days are compared, so
    // a document due today stays open whatever its time.
    if (sendTill.ToLong() == 0 && sendTill.TimeToLong() == 0) return true;
    return sendTill.ToLong() >= today.ToLong();
}

} // namespace lastova
