#include "choiceanalytic.h"

#include <cstring>
#include <string>

#include "marvosql/marvosql.h"

namespace {

void TrimTrailingBlanks(char* text) {
    size_t n = strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
}

// Copies a text into a fixed buffer, cut to fit and always terminated.
void CopyBounded(char* dest, size_t size, const std::string& text) {
    if (!dest || size == 0) return;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(dest, text.data(), n);
    dest[n] = 0;
}

// The columns every analytic list gives, in the order the procedures return them.
void BindRecord(MarvoSql& sql, sChoiceAnalytic& r, int measureSize) {
    sql.Flush();
    sql.Bind(&r.AnalyticType);
    sql.Bind(&r.AnalyticCode);
    sql.Bind(r.Measure, measureSize);
    sql.Bind(&r.Price);
    sql.Bind(&r.Quantity);
    sql.Bind(&r.IsOpen);
    sql.Bind(&r.RelationAnType1);
    sql.Bind(&r.RelationAnCode1);
    sql.Bind(&r.RelationAnType2);
    sql.Bind(&r.RelationAnCode2);
    sql.Bind(&r.RelationAnType3);
    sql.Bind(&r.RelationAnCode3);
    sql.Bind(&r.RelationAnType4);
    sql.Bind(&r.RelationAnCode4);
    sql.Bind(&r.RelationAnType5);
    sql.Bind(&r.RelationAnCode5);
    sql.Bind(r.Contents1, sizeof(r.Contents1) - 1);
    sql.Bind(r.Contents2, sizeof(r.Contents2) - 1);
    sql.Bind(r.Contents3, sizeof(r.Contents3) - 1);
    sql.Bind(r.AnalyticName, sizeof(r.AnalyticName) - 1);
}

} // namespace

long sChoiceAnalytic::Select(double task, MarvoSql* connection) {
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    LONG type = AnalyticType;
    LONG code = AnalyticCode;
    if (task != 0) {
        sql->SetProcCmd("S_SelectAnalytic");
        sql->SetParam("@AnalyticType", &type);
        sql->SetParam("@AnalyticCode", &code);
        sql->SetParam("@Task", &task);
    } else {
        sql->SetProcCmd("AnCodeClientSelect");
        sql->SetParam("@AnalyticType", &type);
        sql->SetParam("@AnalyticCode", &code);
    }
    if (!sql->Send()) return -1;
    // A row is read into a copy so that a code that does not exist leaves the record.
    sChoiceAnalytic row = *this;
    bool found = false;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        BindRecord(*sql, row, sizeof(row.Measure) - 1);
        while (sql->Fetch())
            found = true;
    }
    if (found) *this = row;
    return sql->GetReturnValue();
}

char* sChoiceAnalytic::GetContentsPart(int n, char* buffer) {
    return GetContentsPart(n, buffer, kContentsPartSize);
}

char* sChoiceAnalytic::GetContentsPart(int n, char* buffer, size_t size) {
    if (!buffer || size == 0) return buffer;
    TrimTrailingBlanks(Contents1);
    TrimTrailingBlanks(Contents2);
    TrimTrailingBlanks(Contents3);
    std::string joined = Contents1;
    for (const char* piece : {static_cast<const char*>(Contents2), static_cast<const char*>(Contents3)}) {
        if (!joined.empty() && joined.back() == '/' && piece[0] != 0) joined.pop_back();
        joined += piece;
    }
    // One "/" at the very start is skipped; empty parts between two "/" count.
    size_t pos = !joined.empty() && joined[0] == '/' ? 1 : 0;
    if (n < 1) n = 1;
    std::string part;
    for (int i = 1;; ++i) {
        if (pos > joined.size()) break;
        size_t end = joined.find('/', pos);
        if (end == std::string::npos) end = joined.size();
        if (i == n) {
            part = joined.substr(pos, end - pos);
            break;
        }
        if (end == joined.size()) break;
        pos = end + 1;
    }
    for (char& c : part)
        if (c == '~') c = '/';
    CopyBounded(buffer, size, part);
    return buffer;
}

long LoadChoiceAnalytics(std::vector<sChoiceAnalytic>& list, long type, MarvoSql* connection, int clear) {
    if (clear) list.clear();
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    LONG analyticType = static_cast<LONG>(type);
    LONG isOpen = 1;
    double task = 0;
    LONG isCheck = 0;
    sql->SetProcCmd("S_GetListAnalytic1");
    sql->SetParam("@AnalyticType", &analyticType);
    sql->SetParam("@IsOpen", &isOpen);
    sql->SetParam("@Task", &task);
    sql->SetParam("@IsCheck", &isCheck);
    if (!sql->Send()) return -1;
    sChoiceAnalytic row;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        BindRecord(*sql, row, sizeof(row.Measure) - 1);
        while (sql->Fetch())
            list.push_back(row);
    }
    return sql->GetReturnValue();
}
