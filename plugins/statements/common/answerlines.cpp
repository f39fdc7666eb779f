/*
 * Splits the stored answer lines of a query into keys and values and looks things up in them.
 * ReadAnswerLines runs the procedure and passes each row to a callback as views; LoadAnswerLines
 * is the same read with a callback that copies the pairs into a vector, which NthAnswerValue can
 * then search.
 */
#include "answerlines.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/carbonel/money.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"

// A null line counts as an empty one, so both results come out empty.
void SplitAnswerLine(const char* line, CString& key, CString& value) {
    const char* text = line ? line : "";
    const char* eq = std::strchr(text, '=');
    if (!eq) {
        key = text;
        value.Empty();
        return;
    }
    key = CString(text, static_cast<int>(eq - text));
    value = eq + 1;
}

void TrimAnswerValue(CString& value) {
    // Most values start with their text: nothing to cut.
    const std::string& text = value.str();
    if (text.empty() || (text[0] != ' ' && text[0] != '\r' && text[0] != '\n')) return;
    value.TrimLeft(" \r\n");
}

// The count rises before it is compared, so an n of 0 finds nothing. With the keys Acc, Val, Acc,
// asking for the second Acc gives the third item.
CString NthAnswerValue(const std::vector<sAnswerItem>& items, const char* key, int n) {
    int seen = 0;
    for (const sAnswerItem& i : items)
        if (i.Key == key && ++seen == n) return i.Value;
    return CString();
}

bool IsPeriodicMailing(const CLIENT_SQUERY::sQuery& q) {
    const long s = q.Err.Status;
    return q.DateSend - Date(0L) == 0 && ((s >= 1 && s <= 7) || s == 12 || s == 15);
}

// A result of 0 does not tell a true zero from a text that could not be read.
double AnswerAmount(const CString& value) {
    Money amount(0.0);
    return ReadOutsideMoney(value.GetString(), amount) ? amount.ToDouble() : 0.0;
}

long ReadAnswerLines(MarvoSql& sql, long queryId, bool trimValues,
                     const std::function<void(std::string_view key, std::string_view value)>& onLine) {
    // A line is bound into a buffer wide enough for any record the exchange stores.
    constexpr int kLineSize = 64 * 1024;
    // The extra byte is zeroed by make_unique and lies beyond the size given to Bind, so a text
    // filling that size still ends.
    auto line = std::make_unique<char[]>(kLineSize + 1);
    long id = queryId;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("ID", &id, CS_INPUTVALUE);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(line.get(), kLineSize);
            while (sql.Fetch()) {
                const std::string_view text(line.get());
                const size_t eq = text.find('=');
                // The empty value is taken from the end of the text, not default-made, so its data
                // still points at the terminator.
                std::string_view key = text, value = text.substr(text.size());
                if (eq != std::string_view::npos) key = text.substr(0, eq), value = text.substr(eq + 1);
                if (trimValues)
                    while (!value.empty() && (value[0] == ' ' || value[0] == '\r' || value[0] == '\n'))
                        value.remove_prefix(1);
                // Both views point into the buffer that the next Fetch overwrites.
                onLine(key, value);
            }
        }
    return sql.GetReturnValue();
}

long LoadAnswerLines(MarvoSql& sql, long queryId, std::vector<sAnswerItem>& items, bool trimValues) {
    return ReadAnswerLines(sql, queryId, trimValues, [&](std::string_view key, std::string_view value) {
        sAnswerItem& item = items.emplace_back();
        item.Key = CString(key);
        item.Value = CString(value);
    });
}
