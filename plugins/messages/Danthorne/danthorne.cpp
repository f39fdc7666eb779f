/*
 * Loads bank statement answers into the database and looks up and checks the e-mail addresses of
 * branches. The three exported functions work through the connection they are given, catch
 * exceptions inside and answer with 1 or 0. An answer is cut into pieces or read from storage and
 * then loaded within one named transaction. The address check keeps the last branch list between
 * calls and asks the database again when the address is not in it. Failures of loading and of the
 * stored procedures are appended to a log in the temporary folder.
 */
#include "danthorne.h"

#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/showerror.h"
#include "platform/win/file.h"
#include "pluginlib/namedtrans.h"
#include "statementloader.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The branch addresses as the last reading of "Zu_MFOLst" gave them.
std::vector<CString>& BranchList() {
    // Being static, the list survives between calls, and callers change it through the returned
    // reference.
    static std::vector<CString> list;
    return list;
}

// "zulog.txt" in the temporary folder: the date, the failure, the query.
void WriteAnswerLog(const CString& text, long id, long type) {
    CString path = GetTmpDir();
    if (path.IsEmpty() || (path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/'))
        path += "\\";
    path += "zulog.txt";
    char when[64] = {};
    Date().ToStr(when, sizeof when, static_cast<sDateFormat>(42));
    CString entry;
    entry.Format("%s Сообщение: %s\nID запроса: %d, тип запроса: %d\n\n", when, text.GetString(),
                 static_cast<int>(id), static_cast<int>(type));
    CFile file;
    // modeNoTruncate keeps the earlier entries; modeCreate alone would empty an existing log. The
    // file opens at its start, hence the seek to the end before writing.
    if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite)) {
        ::MessageBox(nullptr, "Не могу создать log-файл", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    try {
        file.SeekToEnd();
        file.Write(entry.GetString(), static_cast<UINT>(entry.GetLength()));
        // Closed inside the try, so an error raised on closing is reported as well.
        file.Close();
    } catch (...) {
        ::MessageBox(nullptr, "Не могу создать log-файл", "Ошибка", MB_OK | MB_ICONERROR);
    }
}

// An address as "Name <box@host>" or "box@host", compared without the name,
// the brackets, the case and the surrounding blanks.
CString Normalised(CString address) {
    // The left bracket is cut first, so the right one is sought in the shortened text: "Name
    // <box@host>" becomes "box@host>", then "box@host", then "BOX@HOST". Trimming comes last and
    // also removes blanks that stood inside the brackets.
    if (int lt = address.Find('<'); lt >= 0) address = address.Mid(lt + 1);
    if (int gt = address.Find('>'); gt >= 0) address = address.Left(gt);
    address.MakeUpper();
    address.Trim();
    return address;
}

} // namespace

DANTHORNE_EXPORT int AnswerQueryProcess(sQuery query, MarvoSql* sql, char* data) {
    // Other query types are answered with 1, as nothing has to be loaded for them.
    if (query.QueryType < 80 || query.QueryType > 83) return 1;
    std::vector<danthorne::sAnswerParam> pieces;
    try {
        if (!sql) throw danthorne::LoadError("нет соединения с базой данных");
        // An answer handed over in data takes precedence; with null the stored one is read by the
        // query's ID.
        pieces = data ? danthorne::SplitAnswer(data) : danthorne::StoredAnswer(*sql, query.ID);
        // Too few pieces for a statement is no failure: 1 is returned before a transaction is
        // opened.
        if (pieces.size() < kDanthorneLeastStatementPieces) return 1;
        CNamedTransaction trans(*sql, "QUERY_TRAN_VPSK");
        if (!trans.IsOpen()) {
            CString text;
            text.Format("SQL-ошибка: %d", static_cast<int>(trans.BeginResult()));
            throw danthorne::LoadError(text);
        }
        // An exception here skips Commit, and trans is destroyed before the handler below writes
        // the log.
        danthorne::LoadStatementAnswer(*sql, query, pieces);
        if (long rc = trans.Commit(); rc != 1) {
            CString text;
            text.Format("SQL-ошибка: %d", static_cast<int>(rc));
            throw danthorne::LoadError(text);
        }
        return 1;
    } catch (const std::exception& e) {
        WriteAnswerLog(e.what(), query.ID, query.QueryType);
    } catch (...) {
        WriteAnswerLog("Неизвестное исключение в AnswerQueryProcess", query.ID, query.QueryType);
    }
    return 0;
}

DANTHORNE_EXPORT int GetEmailByAccount(sQuery query, MarvoSql* sql, CString* address) {
    try {
        if (!address) return 0;
        // Without a connection rc stays 0, so the call ends in the failure branch with an emptied
        // address.
        long rc = 0;
        CString last;
        if (sql) {
            long bal = query.Account.GetBalance(), client = query.Account.GetClient(),
                 key = query.Account.GetKey();
            char text[251] = {};
            sql->SetProcCmd("Zu_GetEmailByAccount");
            sql->SetParam("@Bal", &bal);
            sql->SetParam("@Client", &client);
            sql->SetParam("@Key", &key);
            if (sql->Send())
                while (sql->Exec()) {
                    if (sql->ResType != CS_ROW_RESULT) continue;
                    sql->Flush();
                    sql->Bind(text, 250);
                    // Each row overwrites the one before, so the last address wins. The buffer
                    // holds 250 characters and the terminator.
                    while (sql->Fetch())
                        last = text;
                }
            rc = sql->GetReturnValue();
        }
        // The procedure's return value decides, not the rows: 1 without a row succeeds with an
        // empty address.
        if (rc == 1) {
            *address = last;
            return 1;
        }
        address->Empty();
        CString failure;
        failure.Format("SQL-ошибка при получении e-mail'а филиала по номеру счета: %d", static_cast<int>(rc));
        WriteAnswerLog(failure, query.ID, query.QueryType);
    } catch (...) {
        if (address) address->Empty();
    }
    return 0;
}

DANTHORNE_EXPORT int IsRightEmail(MarvoSql* sql, CString* address) {
    try {
        if (!address) return 0;
        std::vector<CString>& list = BranchList();
        // Known addresses are compared exactly as stored, without a query. A different spelling
        // misses here and is matched in normalised form during the new reading.
        for (const CString& known : list)
            if (known == *address) return 1;
        list.clear();
        const CString wanted = Normalised(*address);
        bool found = false;
        long rc = 0;
        if (sql) {
            long mfo = 0;
            char text[251] = {};
            sql->SetProcCmd("Zu_MFOLst");
            if (sql->Send())
                while (sql->Exec()) {
                    if (sql->ResType != CS_ROW_RESULT) continue;
                    sql->Flush();
                    // The number is not used, but it has to be bound first so that text receives
                    // the second column.
                    sql->Bind(&mfo);
                    sql->Bind(text, 250);
                    while (sql->Fetch()) {
                        // Rows are collected even after a match, so that later calls find the
                        // whole list.
                        list.push_back(text);
                        if (!found && Normalised(text) == wanted) found = true;
                    }
                }
            rc = sql->GetReturnValue();
        }
        if (rc != 1) {
            CString failure;
            failure.Format("SQL-ошибка при выкачке списка e-mail-ов филиалов: %d", static_cast<int>(rc));
            // No query belongs to this check, so the log gets zeros for the ID and the type.
            WriteAnswerLog(failure, 0, 0);
        }
        return found ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
