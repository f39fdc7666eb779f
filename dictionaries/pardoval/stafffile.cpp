/*
 * Turns staff lists into text and back, and stores employees as analytic codes. ParseStaffFile
 * reads a file's text into pairs of name and account, the form in which StoreStaff takes them.
 * StoreStaff works inside one named transaction and gathers the new rows in a private list, which
 * replaces the caller's list once the commit has succeeded; an early return therefore leaves the
 * caller's list untouched. The check for existing accounts and the inserts run on the connection
 * that holds the transaction.
 */
#include "stafffile.h"

#include <cstring>

#include "analyticchoice.h"
#include "contentsfield.h"
#include "platform/marvosql/marvosql.h"
#include "namedtrans.h"
#include "staff.h"

const char* const kStaffCsvHeader = ";Номер счета;ФИО;Номер счета(IBAN);Причина;";

std::string StaffExportText(CCompareArray& list) {
    std::string text;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CStaff& s = list[i];
        text += std::string(s.Account()) + "; " + s.Name() + "\r\n";
    }
    return text;
}

namespace {

// Cuts at LF and drops one CR before it, so both styles of line end give the same lines. Text
// ending in LF yields no extra empty line: "a\r\nb\n" gives "a" and "b". An empty line in the
// middle is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return lines;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

bool ParseStaffFile(const std::string& text, StaffFileKind kind, std::vector<sStaffLine>& out,
                    CString& error) {
    std::vector<std::string> lines = Lines(text);
    size_t first = 0;
    if (kind == StaffFileKind::Csv) {
        // The header is compared as a prefix and before any trimming, so text after its last ";"
        // is accepted while a leading blank is not.
        if (lines.empty() || lines[0].compare(0, std::strlen(kStaffCsvHeader), kStaffCsvHeader) != 0) {
            error = "Неверный формат файла: файл CSV должен содержать строки в формате:\r\n;Номер "
                    "счета;ФИО;Номер "
                    "счета(IBAN);Причина;";
            return false;
        }
        first = 1;
    }
    for (size_t i = first; i < lines.size(); ++i) {
        std::string line = Trim(lines[i]);
        if (line.empty()) continue;
        sStaffLine s;
        if (kind == StaffFileKind::Text) {
            size_t sep = line.find(';');
            if (sep == std::string::npos) {
                error = "Неверный формат файла";
                return false;
            }
            std::string name = line.substr(sep + 1);
            if (!name.empty() && name[0] == ' ') name.erase(0, 1);
            s.account = line.substr(0, sep).c_str();
            s.name = name.c_str();
        } else {
            // The first field runs to the first ";" that is not at the start.
            std::vector<std::string> fields;
            // With "1;26201;NAME;UA77;" the fields become "1", "26201", "NAME" and "UA77", so
            // fields[2] is the name and fields[3] the account.
            size_t at = line.find(';', 1);
            fields.push_back(line.substr(0, at));
            while (at != std::string::npos) {
                size_t next = line.find(';', at + 1);
                std::string field =
                    line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
                // The ";" that ends a row opens no further field. An empty field in the middle
                // still counts, so the places of those after it do not shift.
                if (next == std::string::npos && field.empty()) break;
                fields.push_back(field);
                at = next;
            }
            if (fields.size() < 4) {
                error = "Не верный формат файла";
                return false;
            }
            s.name = fields[2].c_str();
            s.account = fields[3].c_str();
        }
        out.push_back(s);
    }
    return true;
}

bool StaffAccountExists(MarvoSql& sql, long type, const char* account) {
    CString sqlText;
    sqlText.Format(
        "SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = @Type AND IsOpen = 1 AND %s = @Contents",
        sql.IsADO() == 1 ? "Contents1" : "\"Contents#1\"");
    // The account is compared between slashes: "26201" is sought as "/26201/", and a null account
    // as "//".
    CString contents = CString("/") + (account ? account : "") + "/";
    LONG analyticType = type;
    sql.SetLangCmd(sqlText);
    sql.SetParam("@Type", &analyticType);
    sql.SetParam("@Contents", static_cast<const char*>(contents));
    LONG count = 0;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&count);
            while (sql.Fetch()) {
            }
        }
    return count != 0;
}

namespace {

// Answers what Add returned. The list gets its row after Add has answered 1, so a refused employee
// leaves no trace in it. The row carries the new analytic code as text.
long StoreOne(MarvoSql& sql, long type, const sStaffLine& s, CCompareArray& list) {
    sChoiceAnalytic code;
    code.AnalyticType = type;
    code.AnalyticCode = code.GetAnCodeRet(&sql);
    std::strncpy(code.AnalyticName, s.name, sizeof(code.AnalyticName) - 1);
    SetContentsField(code, 1, s.account);
    long rc = code.Add(0, &sql);
    if (rc != 1) return rc;
    CStaff item;
    item.SetName(s.name);
    item.SetAccount(s.account);
    item.SetAccountType(std::to_string(code.AnalyticCode).c_str());
    list.Add(item);
    return 1;
}

} // namespace

long StoreStaff(MarvoSql& sql, long type, int mode, const std::vector<sStaffLine>& lines, CCompareArray& list,
                const std::function<void(long)>& onError, const std::function<void(size_t)>& progress) {
    CNamedTransaction trans(sql, "STAFF_IMPORT");
    if (!trans.IsOpen()) {
        if (onError) onError(trans.BeginResult());
        return 0;
    }
    // Starts as a copy of the list in the adding modes and empty when replacing, where the old
    // employees are closed.
    CCompareArray result;
    if (mode != kStaffReplace) result = list;
    if (mode == kStaffReplace) {
        std::vector<sChoiceAnalytic> open;
        LoadChoiceAnalytics(open, type, &sql, 1);
        for (auto& code : open) {
            code.IsOpen = 0;
            // One code that cannot be closed ends the import before the first insert.
            if (code.Change(0, &sql) != 1) return 0;
        }
    }
    long stored = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (progress) progress(i);
        // An employee already present is passed over without being counted or reported.
        if (mode == kStaffAddMissing && StaffAccountExists(sql, type, lines[i].account)) continue;
        long rc = StoreOne(sql, type, lines[i], result);
        if (rc == 1)
            ++stored;
        else if (onError)
            onError(rc);
    }
    if (trans.Commit() != 1) return 0;
    list = result;
    return stored;
}
