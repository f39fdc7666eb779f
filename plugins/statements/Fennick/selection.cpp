// Finding the statements of the marked accounts for a date and reading their
// answer lines from the database.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "plugins/statements/common/answerlines.h"
#include "vpskdbf.h"

namespace fennick {

namespace {

// Runs the statement set up on sql and sets value to the first column of the
// last row it gives, if it gives any.
void ReadLastNumber(MarvoSql& sql, long& value) {
    long row = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&row);
            while (sql.Fetch())
                value = row;
        }
}

} // namespace

bool GetVpskStatementId(const Account& account, long rouble, const Date& date, int bankNo, long& id) {
    MarvoSql* sql = MainConnection;
    if (!sql) return false;
    char text[16];
    const char separator = bankNo == 2 || bankNo == 5 ? '/' : '.';
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04ld", date.GetDay(), separator, date.GetMonth(),
                  separator, date.GetYear());
    long parts[3] = {account.GetBalance(), account.GetClient(), account.GetKey()};
    sql->SetProcCmd("GetIDVpsk");
    sql->SetParam("@AccBalance", &parts[0]);
    sql->SetParam("@AccClient", &parts[1]);
    sql->SetParam("@AccKey", &parts[2]);
    sql->SetParam("@Date", text);
    sql->SetParam("@IsBYR", &rouble);
    ReadLastNumber(*sql, id);
    long rc = sql->GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return false;
    }
    return true;
}

long LoadVpskAnswer(long id, AnswerLines& lines) {
    lines.clear();
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        ShowError(own.GetReturnValue());
        return own.GetReturnValue();
    }
    const long rc = ReadAnswerLines(own, id, false, [&](std::string_view key, std::string_view value) {
        lines.emplace_back(CString(key), CString(value));
    });
    own.ShutConnection();
    if (rc != 1) ShowError(rc);
    return rc;
}

// The numeric code of a currency by its letters, read through the main
// connection (no result of it is open while a statement is parsed); 0 when
// the dictionary has none.
long GetCurrencyNumCode(const CString& iso) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    sql->SetProcCmd("GetCurrencyParamByISO");
    sql->SetParam("@CurrISO", iso.GetString());
    long code = 0;
    ReadLastNumber(*sql, code);
    return code;
}

void SelectVpskStatements(const Date& date, const std::vector<sExportAccount>& rows, int bankNo,
                          std::vector<sVpskDbfHeader>& headers, std::vector<sVpskDbfEntry>& entries,
                          const std::function<void(int)>& progress, std::vector<CString>* missing) {
    headers.clear();
    entries.clear();
    const long count =
        static_cast<long>(std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.Marked; }));
    CDbfExportIds ids(orn::path::ProgramFolder() + "/DbfExport.ini");
    ParseContext ctx;
    ctx.bankNo = bankNo;
    ctx.ids = &ids;
    // A currency's code is read once an export: a currency section asks for it at each of its lines.
    auto codes = std::make_shared<std::map<std::string, long>>();
    ctx.currencyCode = [codes](const CString& c) {
        const std::string key(c.GetString(), c.GetLength());
        auto it = codes->find(key);
        if (it == codes->end()) it = codes->emplace(key, GetCurrencyNumCode(c)).first;
        return it->second;
    };
    const char* bic = CBankDict::GetBICbyCode(GetPassport()->MFO % 1000);
    ctx.bic = bic ? bic : "";
    const Date day(date.GetDay(), date.GetMonth(), date.GetYear());
    long done = 0;
    for (const sExportAccount& row : rows) {
        if (!row.Marked) continue;
        sVpskDbfHeader tmpl;
        tmpl.Account.Set(row.IbanText);
        tmpl.StatementDate = day;
        // A day without a statement gives no balances of zero: nothing is read for it.
        bool parsed = false;
        auto parse = [&](long id) {
            AnswerLines lines;
            if (id <= 0 || LoadVpskAnswer(id, lines) != 1 || lines.empty()) return;
            sVpskDbfHeader t = tmpl;
            t.Number = id;
            ParseVpskAnswer(lines, t, ctx, headers, entries);
            parsed = true;
        };
        long best = 0, id = 0;
        if (GetVpskStatementId(row.Acc, row.Rouble, day, bankNo, id) && id != 0) {
            if (bankNo == 2)
                parse(id);
            else if (id > 0)
                best = id;
        }
        const Account second(row.Acc2.GetString());
        if (!row.Acc2.IsEmpty() && Account(0, 0, 0) < second) {
            id = 0;
            if (GetVpskStatementId(second, row.Rouble, day, bankNo, id) && id != 0) {
                if (bankNo == 2)
                    parse(id);
                else
                    best = std::max(best, id);
            }
        }
        if (bankNo != 2) parse(best);
        if (!parsed && missing) missing->push_back(row.IbanText);
        ++done;
        if (progress && count) progress(100 * done / count);
    }
}

} // namespace fennick
