/*
 * Turns the bank's stored data into what the callers show or follow: link lists into IDs, answer
 * rows into a document list, a message's version into its print form. The three functions do not
 * call one another and keep no state. Both database readers name a procedure, set its parameters,
 * Send, loop over Exec and Fetch, and take the procedure's return value last.
 */
#include "msglinks.h"

#include <cstdlib>

#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

using CLIENT_SQUERY::sQuery;

namespace orn::msgs {

// The IDs keep the order of the text, repeats included. "ID=12~X=3~ID= 15~ID=9" gives 12 and 15,
// because the 9 has no closing "~". A value that is no number counts as 0, as atol gives it.
std::vector<long> ParseIdList(const CString& text) {
    std::vector<long> ids;
    int pos = 0;
    while (pos < text.GetLength()) {
        const int end = text.Find('~', pos);
        if (end < 0) break;
        const CString piece = text.Mid(pos, end - pos);
        const int eq = piece.Find('=');
        if (eq < 0) break;
        if (piece.Left(eq) == "ID") {
            CString number = piece.Mid(eq + 1);
            number.TrimLeft(' ');
            ids.push_back(std::atol(number.GetString()));
        }
        pos = end + 1;
    }
    return ids;
}

long LoadAnswers(MarvoSql& sql, long queryId, CDocShowArray& list, bool signatureCopies) {
    long id = queryId;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("ID", &id);
    if (!sql.Send()) return sql.GetReturnValue();
    CString lastCode;
    bool any = false;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        char row[256] = {};
        sql.Bind(row, 254);
        while (sql.Fetch()) {
            const CString text(row);
            const int eq = text.Find('=');
            const CString name = eq < 0 ? text : text.Left(eq);
            const CString value = eq < 0 ? CString() : text.Mid(eq + 1);
            // A continuation row ("name#n") extends the item before it.
            if (any && lastCode.GetLength() < name.GetLength() &&
                name.Left(lastCode.GetLength()) == lastCode && name[lastCode.GetLength()] == '#') {
                sItemDocShow& item = list[list.GetSize() - 1];
                item.strValue += value;
                continue;
            }
            // "Text=ab" followed by "Text#1=cd" ends as one item "Text" with "abcd". "Text2=x"
            // starts an item of its own, since the character after the common part must be "#".
            list.Add(sItemDocShow(0, name, value));
            lastCode = name;
            any = true;
            // The print forms show the bank's signature fields a second time.
            if (signatureCopies && (name == "AppSign" || name == "FIOSign" || name == "KeySign")) {
                list.Add(sItemDocShow(0, "B" + name, value));
                lastCode = "B" + name;
            }
        }
    }
    // Items added before a failure stay in the list, so the result has to be checked before the
    // list is used.
    return sql.GetReturnValue();
}

CString MessagePrintForm(MarvoSql& sql, const sQuery& query) {
    sQueryType type;
    type.QueryType = query.QueryType;
    type.Load(MainConnection ? MainConnection : &sql);
    const CString byDefault(type.PrintForm);
    CString version;
    query.GetParam("Version", version);
    bool digits = true;
    for (int i = 0; i < version.GetLength(); ++i)
        if (version[i] < '0' || version[i] > '9') digits = false;
    const long number = std::atol(version.GetString());
    // An empty version passes the digit test but reads as 0, so it takes the default like "1"
    // does. "2a" and "-3" fail the digit test.
    if (!digits || number < 2) return byDefault;
    long task = 0, queryType = query.QueryType, wanted = number;
    sql.SetProcCmd("OrnPrintFormQuerySelect");
    sql.SetParam("@Task", &task);
    sql.SetParam("@QueryType", &queryType);
    sql.SetParam("@QueryVersion", &wanted);
    CString form;
    bool found = false;
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long a = 0, b = 0, c = 0;
            char name[256] = {};
            sql.Bind(&a);
            sql.Bind(&b);
            sql.Bind(&c);
            sql.Bind(name, 255);
            // If several rows come back, the last one wins.
            while (sql.Fetch())
                form = name, found = true;
        }
    }
    if (sql.GetReturnValue() != 1) return CString();
    return found ? form : byDefault;
}

} // namespace orn::msgs
