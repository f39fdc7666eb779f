// The text run behind OnUnload and the choice of the XML run by bank and format.
#include <cstdlib>
#include <exception>

#include "core/ostrevan/showerror.h"
#include "exports.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "turnovers.h"

namespace {

CString WithSeparator(const CString& folder) {
    // An empty folder stays empty, so a name joined to it stays relative instead of pointing at
    // the root.
    if (folder.IsEmpty() || folder.Right(1) == "\\" || folder.Right(1) == "/") return folder;
    return folder + "\\";
}

// Statuses of a query that the export may delete for good once written.
bool DeletableStatus(long status) {
    return (status >= 1 && status <= 7) || status == 12 || status == 15 || status == 30;
}

// Ties the connection to the scope of the run. The loop below leaves by throw in several places,
// and the destructor shuts the connection on those paths as well as on a normal return.
struct ConnectionGuard {
    MarvoSql sql;
    ConnectionGuard() { sql.CreateConnect(nullptr, nullptr, nullptr, nullptr); }
    ~ConnectionGuard() { sql.ShutConnection(); }
};

void AppendName(CString* list, const CString& name) {
    if (!list) return;
    if (!list->IsEmpty()) *list += ", ";
    *list += name;
}

} // namespace

// Loads the passport first, because the bank number is found by the name held in it.
int LoadBankNumber() {
    LoadPassport(GetPassport(), MainConnection);
    return GetBankNoByName(GetPassport()->BankName);
}

// Gives three answers: -1 when the QTypes key is missing, 0 when the list is switched off, empty
// or lacks the type, and 1 when the type is listed. Callers must keep -1 apart from 0, as the text
// run falls back to its built-in types only on -1.
int IsTypeInTxtQTypes(long type) {
    const CString file = orn::path::InProgramFolder("Kaldrin.ini");
    char types[1024] = {}, enable[64] = {};
    // The default text tells a missing key from one that is present but empty.
    GetPrivateProfileString("Txt", "QTypes", "NotExists", types, sizeof types, file);
    if (CString(types) == "NotExists") return -1;
    GetPrivateProfileString("Txt", "Enable", "NotExists", enable, sizeof enable, file);
    if (CString(enable) == "NotExists" || CString(enable) == "0" || types[0] == '\0') return 0;
    CString list = types;
    int start = 0;
    // For "4,6" the first pass cuts "4" and moves start to 2; the second finds no comma, takes the
    // end of the list and cuts "6"; start is then 4, past the length of 3, and the loop ends.
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0) comma = list.GetLength();
        if (std::atol(list.Mid(start, comma - start).GetString()) == type) return 1;
        start = comma + 1;
    }
    return 0;
}

// Returns 0 when at least one turnover file could not be written, and the run still goes on to the
// next query. A failed load or a failed query text file throws instead and ends the run. Null or
// empty ids give 1.
int ExportStatementsText(const char* folderText, CDWordArray* ids, int deleteFlag, CString* failedFiles) {
    const int bank = LoadBankNumber();
    // The run names the lost file to its caller too: in the agent the box goes to its log.
    if (bank == 17) return ExportQueriesOldText(folderText, ids, failedFiles);
    CString folder = folderText ? folderText : "";
    if (folder.IsEmpty()) folder = orn::path::ProgramFolder();

    Date counterDate(0L);
    int counter = 0;
    CExportCounterFile counterFile;
    const bool counterRead = counterFile.Read(counterDate, counter) == 1;
    if (!counterRead) counter = 1;
    const Date savedDate = counterDate;
    const int savedCounter = counter;

    ConnectionGuard connection;
    int result = 1;
    for (INT_PTR i = 0; ids && i < ids->GetSize(); ++i) {
        CLIENT_SQUERY::sQuery query;
        query.ID = static_cast<long>(ids->GetAt(i));
        if (query.Load(&connection.sql, 1, 1, 1, nullptr) != 1)
            throw CString("Ошибка при вызове процедуры OrnQuerySelect");
        CString dateText;
        query.GetParam("Date", dateText);
        Date statementDate(0L);
        if (!dateText.IsEmpty()) {
            try {
                statementDate = Date(dateText.GetString(), DATE_DDMMYYYY);
            } catch (const DateError&) {
                // An unreadable date does not stop the export: the statement goes on with a zero
                // date, as it does when the parameter is empty.
                statementDate = Date(0L);
            }
        }
        const long type = query.QueryType;
        if (type == 3 || type == 5) {
            TurnoverRows rows;
            if (LoadTurnovers(query.ID, rows, query.IBAN) != 1)
                throw CString("Ошибка при получении оборотов по выписке");
            // A statement without turnovers makes no file and leaves the counter as it was.
            if (rows.empty()) continue;
            SortTurnovers(rows);
            if (WriteTurnoverFile(query.IBAN, statementDate, folder, rows, counter) != 1) {
                AppendName(failedFiles,
                           WithSeparator(folder) + MakeTurnoverFileName(query.IBAN, statementDate));
                result = 0;
            }
            if (++counter >= 100) counter = 1;
            continue;
        }
        if (bank != 8) continue;
        const int listed = IsTypeInTxtQTypes(type);
        // A result of 0 bars the type. With -1 only types 4 and 6 pass, and with 1 any listed type
        // does.
        if (listed == 0 || (type != 4 && type != 6 && listed == -1)) continue;
        SYSTEMTIME now;
        GetLocalTime(&now);
        CString name;
        // Type 4 on 5 March 2024 at 14:07:09.042 gives "query4_050324140709042.txt".
        name.Format("query%d_%02d%02d%02d%02d%02d%02d%03d.txt", static_cast<int>(type), now.wDay, now.wMonth,
                    now.wYear % 100, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
        if (WriteQueryTextFile(WithSeparator(folder) + name, query.ID) != 1)
            throw CString("Ошибка при выгрузке выписки в текстовый файл");
        const bool noDate = query.DateSend.ToLong() == 0 && query.DateSend.TimeToLong() == 0;
        // Reached only after the file was written, since a failed write throws above. A query with
        // a send date or time is kept whatever its status.
        if (deleteFlag && noDate && DeletableStatus(query.Err.Status)) {
            long id = query.ID;
            connection.sql.SetProcCmd("OrnQueryDeletePerm");
            connection.sql.SetParam("@ID", &id);
            const long rc = connection.sql.ExecProc();
            // A failed deletion is shown but changes neither the result nor the rest of the run.
            if (rc != 1) ShowError(rc);
        }
    }
    // The counter goes back with the values read at the start of the run.
    if (counterRead) counterFile.Write(savedDate, savedCounter);
    counterFile.Close();
    (void)counterDate;
    return result;
}

// Turns any exception, including one from loading the passport, into 0, so callers need no handler
// of their own. The format matters for bank 17 alone; the other banks take the last path whatever
// it is.
int ExportXml(const char* folder, CDWordArray* ids, CString* error, long format) {
    try {
        const int bank = LoadBankNumber();
        if (bank == 17 && format == 2) {
            CString failed;
            const int result = ExportStatementsXml(folder, ids, &failed);
            if (!failed.IsEmpty() && error) *error = "Не удалось записать файлы: " + failed;
            return result;
        }
        if (bank == 17) return ExportQueriesXmlRegisters(folder, ids, error);
        return ExportQueriesXml(folder, ids, error);
    } catch (...) {
        return 0;
    }
}
