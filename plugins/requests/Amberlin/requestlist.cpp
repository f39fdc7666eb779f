/*
 * Moves lists of people and accounts between CStaff rows and their text forms: the query's tagged
 * table, three import layouts, two exports of the answer and a file of staff lists kept by code.
 * Check validates a query and rewrites its table through WriteTable. The importers report a fault
 * in the result's error text, which the caller must test before using the rows. The exports start
 * from the answer's fields and do not use CStaff. The state shared between calls is the query type
 * that RequestListType caches for the captions in messages.
 */
#include "requestlist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "checkmsg.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "pluginlib/spreadsheetcell.h"
#include "querytype.h"
#include "tabletext.h"
#include "waitcursor.h"

namespace amberlin {

const char* const kDefaultAccountType = "Значение по умолчанию";

// Returns -1, 0 or 1 for sorting. Another class of object or a column without a field counts as
// equal; column 2 compares sums as numbers, so 9 comes before 10.
int CStaff::Compare(int column, CICompareClass* other) {
    auto* o = dynamic_cast<CStaff*>(other);
    if (!o) return 0;
    if (column == 2) return Sum.ToDouble() < o->Sum.ToDouble() ? -1 : Sum.ToDouble() > o->Sum.ToDouble() ? 1 : 0;
    const CString* a = column == 0 ? &Name : column == 1 ? &Account : column == 3 ? &TypeAccount : nullptr;
    const CString* b = column == 0 ? &o->Name : column == 1 ? &o->Account : column == 3 ? &o->TypeAccount : nullptr;
    if (!a) return 0;
    const int c = std::strcmp(a->GetString(), b->GetString()); // byte by byte, as unsigned characters
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Column 2 gives an empty text here, since the sum is served by the Money overload. A text longer
// than the buffer is cut and still ends in a zero byte.
int CStaff::GetData(int column, char* buffer, int size) {
    if (!buffer || size <= 0) return 1;
    const CString text = column == 0 ? Name : column == 1 ? Account : column == 3 ? TypeAccount : CString();
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text.GetString());
    return 1;
}

int CStaff::GetData(int column, Money* value) {
    if (value) *value = column == 2 ? Sum : Money();
    return 1;
}

namespace {

// Takes LF and CR LF alike. A final line break adds no empty line, but inner ones stay: "a\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Turns the exception into a result, so one bad amount does not end the import of the whole list.
bool ReadAmount(const std::string& text, Money& value) {
    try {
        value = Money(text.c_str());
        return true;
    } catch (const MoneyError&) {
        return false;
    }
}

const sQueryType& RequestListType() {
    static sQueryType type;
    // Loaded at the first need. If the load leaves Params empty, the next call tries again from a
    // fresh object.
    if (type.Params.empty()) {
        type = sQueryType();
        type.QueryType = kQueryType;
        type.LoadParams(0, MainConnection, 1);
    }
    return type;
}

// An unknown name gives an empty caption, so a message can still be made.
CString Caption(const char* name) {
    for (const sQueryTypeParam& p : RequestListType().Params)
        if (!std::strcmp(p.IdParam, name)) return p.NameParam;
    return CString();
}

CString NotSet(const char* name) {
    CString s;
    s.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.", Caption(name).GetString(), name);
    return s;
}

int Check(CLIENT_SQUERY::sQuery& query, CWnd* parent, int* control, int* row, int* column) {
    orn::plug::WaitCursor wait;
    // Records where the fault is before showing the message. Row and column stay 0 when the fault
    // is not in a table cell.
    const auto refuse = [&](const CString& text, int id, int r = 0, int c = 0) {
        if (control) *control = id;
        if (row) *row = r;
        if (column) *column = c;
        ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Сообщение", MB_OK | MB_ICONWARNING);
        return kRefused;
    };
    Date listDate(0L);
    sInputParam* table = nullptr;
    for (sInputParam& p : query.InputParams) {
        if (!std::strcmp(p.Name, "Date")) listDate = Date(p.Value.GetString(), Date::Format);
        // Set before the checks below, so a refused query carries it too.
        if (!std::strcmp(p.Name, "Version")) p.Value = "1";
        if (!std::strcmp(p.Name, "_Table")) table = &p;
    }
    // Date(0L) is the start value, so a list date that was not given fails here. Today's date
    // passes the next test, a later one does not.
    if (!(Date(0L) < listDate)) return refuse(NotSet("Date"), 1000);
    if (Date() < listDate) return refuse("Дата списка не должна превышать значение текущей даты.", 1000);
    if (!table || table->Value.IsEmpty()) return refuse(NotSet("_Table"), 1004);

    std::vector<CStaff> rows;
    CString name, fault;
    int faultColumn = 0;
    // A row is complete at its Nch1 cell, which takes the name read last; Name1 must therefore
    // come first. Returning false stops the walk at the first fault.
    orn::tabletext::Walk(table->Value.GetString(), [&](const std::string& key, const std::string& value) {
        if (key == "Name1") {
            if (value.empty()) {
                fault = "не заполнено значение поля \"ФИО\" (Name1)";
                faultColumn = 1;
                return false;
            }
            name = value.c_str();
            name.MakeUpper();
        } else if (key == "Nch1") {
            if (value.empty()) {
                fault = "не заполнено значение поля \"Номер счета\" (Nch1)";
                faultColumn = 2;
                return false;
            }
            rows.emplace_back(name, CString(value.c_str()));
        }
        return true;
    });
    if (!fault.IsEmpty()) {
        CString text;
        text.Format("В параметре \"%s\" (%s) %s.", Caption("_Table").GetString(), "_Table", fault.GetString());
        // The rows gathered are those before the fault, so with two good rows the fault is in row
        // 3. The column is 1 for the name and 2 for the account.
        return refuse(text, 1004, static_cast<int>(rows.size()) + 1, faultColumn);
    }
    char zero[64] = {};
    Money().ToStr(zero);
    // The table is stored rebuilt: numbered from 1, names in capitals, each sum zero and the
    // account type empty, whatever the cells held before.
    table->Value = WriteTable(rows, zero);
    return 1;
}

} // namespace

// The one sum given goes into each row; the rows' own Sum and TypeAccount are not written. Name1
// must stay ahead of Nch1, because ReadTable and Check close a row at Nch1.
CString WriteTable(const std::vector<CStaff>& rows, const CString& sum) {
    CString text;
    int n = 0;
    for (const CStaff& r : rows) {
        CString number;
        number.Format("%d", ++n);
        orn::tabletext::AppendCell(text, "Npp1", number);
        orn::tabletext::AppendCell(text, "Name1", r.Name);
        orn::tabletext::AppendCell(text, "Nch1", r.Account);
        orn::tabletext::AppendCell(text, "Sum1", sum);
        orn::tabletext::AppendCell(text, "TypeAccount", "");
    }
    return text;
}

// Brings back the name and account alone; the number, sum and account type cells are passed over.
std::vector<CStaff> ReadTable(const CString& text) {
    std::vector<CStaff> rows;
    CString name;
    orn::tabletext::Walk(text.GetString(), [&](const std::string& key, const std::string& value) {
        if (key == "Name1") name = value.c_str();
        if (key == "Nch1") rows.emplace_back(name, CString(value.c_str()));
        return true;
    });
    return rows;
}

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* row, int* column) {
    // Cleared first, so after a pass or a null query the caller finds no position left from an
    // earlier check.
    if (control) *control = 0;
    if (row) *row = 0;
    if (column) *column = 0;
    if (!query) return kRefused;
    return orn::checkmsg::Guard("CSalaryDlg::CheckQueryInternal", kRefused,
                                [&] { return Check(*query, parent, control, row, column); });
}

// Reads the sections in their fixed order: a heading with type 61 or 208, the input part for the
// date, then the output part for the rows up to the closing marks. The index only moves forward,
// so a marker that is not found leaves the later loops nothing to read.
ImportResult ImportOwnLayout(const std::string& text, const CString& path) {
    ImportResult r;
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || (lines[0].find("***** ^Type=61^") == std::string::npos &&
                          lines[0].find("***** ^Type=208^") == std::string::npos)) {
        r.error = "Файл " + path + " не является импортируемым.";
        return r;
    }
    size_t i = 1;
    while (i < lines.size() && lines[i].find("[IN_PARAM]") == std::string::npos)
        ++i;
    for (++i; i < lines.size() && lines[i].find("[OUT_PARAM]") == std::string::npos; ++i) {
        const size_t at = lines[i].find("^Date=");
        if (at == std::string::npos) continue;
        try {
            // 6 is the length of "^Date=" and 10 that of a date such as 01.02.2003. If the mark
            // occurs on several lines, the last readable date stays.
            r.date = Date(lines[i].substr(at + 6, 10).c_str(), DATE_DDMMYYYY);
        } catch (const DateError&) {
            // A list date that is no date leaves the form's date.
        }
    }
    for (++i; i < lines.size() && lines[i].find("########") == std::string::npos; ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        const size_t blank = line.find(' ');
        // The account ends at the first blank. "123 IVANOV.IVAN 10.50" gives account 123 and the
        // rest "IVANOV.IVAN 10.50", where the last token starts at 12: the amount is 10.50 and the
        // name becomes "IVANOV IVAN".
        const std::string account = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        // The amount is the last token; the name lies between it and the account.
        const size_t last = rest.find_last_not_of(' ');
        size_t amountStart = 0;
        std::string amountText;
        if (last != std::string::npos) {
            const size_t before = rest.find_last_of(' ', last);
            amountStart = before == std::string::npos ? 0 : before + 1;
            amountText = rest.substr(amountStart, last + 1 - amountStart);
        }
        Money amount;
        // An unreadable or missing amount does not refuse the file; the row is kept with an empty
        // Money.
        if (!ReadAmount(amountText, amount)) amount = Money();
        std::string name;
        for (char c : rest.substr(0, amountStart)) {
            // Dots become blanks and a run of blanks shrinks to one, so "A. B" is read as "A B".
            if (c == '.') c = ' ';
            if (c == ' ' && !name.empty() && name.back() == ' ') continue;
            name += c;
        }
        if (!name.empty() && name.back() == ' ') name.pop_back();
        r.rows.emplace_back(CString(name.c_str()), CString(account.c_str()), amount);
    }
    return r;
}

// Takes lines of account, amount, further fields and name. One unreadable amount refuses the file,
// but the rows and lines gathered before it stay in the result, so the error has to be tested
// first. The list date is the current one, as none is read from the lines.
ImportResult ImportFszn(const std::string& text, const CString& path) {
    ImportResult r;
    r.keepRows = true;
    r.date = Date();
    std::vector<std::string> lines = SplitLines(text);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (const std::string& line : lines) {
        // The line is also kept unaltered under the key Row, the form AnswerFszn walks to write
        // the same lines back with the answer.
        r.fsznLines += ("Row=" + line + "~").c_str();
        const size_t blank = line.find(' ');
        std::string account = line.substr(0, blank);
        // Short accounts are filled to 13 digits, so 12345 gets eight zeros in front; longer ones
        // stay. AnswerFszn pads the same way, and its comparison depends on that.
        if (account.size() < 13) account.insert(0, 13 - account.size(), '0');
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        const size_t amountEnd = rest.find(' ');
        const std::string amountText = rest.substr(0, amountEnd);
        Money amount;
        if (!ReadOutsideMoney(amountText.c_str(), amount)) {
            r.error = "Файл " + path + " не является импортируемым ФСЗН.";
            return r;
        }
        // The name follows the last field that ends in a digit, after its blank.
        const std::string after = amountEnd == std::string::npos ? std::string() : rest.substr(amountEnd);
        // With " 2020 IVANOV I" the last digit is at 4, so the name starts at 6, after the blank.
        // A line ending in that digit leaves the name empty, and the length test keeps substr
        // within its range.
        const size_t digit = after.find_last_of("0123456789");
        std::string name;
        if (digit != std::string::npos) {
            if (digit + 2 <= after.size()) name = after.substr(digit + 2);
        } else if (after.size() > 2) {
            // With no digit two characters are skipped: "  IVANOV" gives "IVANOV".
            name = after.substr(2);
        }
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        r.rows.emplace_back(CString(name.c_str()), CString(account.c_str()), amount);
    }
    return r;
}

namespace {

// The three groups that are kept; the first and third fields of the pattern are matched but
// dropped.
struct ModisLine {
    std::string amount, account, name;
};

// One line of the payroll program's list, ending in CR LF, read as the pattern
// "(.+)\s(\d+\.\d+)\s(.+)\s(\d+)\s([^\r\n]+)\r\n" reads it: from the leftmost start, the widest
// first field, then the widest third. The tables of what can follow each position make it one
// pass over the line, whatever its length.
bool ReadModisLine(const std::string& line, ModisLine& out) {
    // n leaves out the closing CR LF, so a CR or LF found before n lies inside the line.
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) return false;
    const char* s = line.data();
    const size_t n = line.size() - 2;
    constexpr size_t none = std::string::npos;
    auto blank = [&](size_t i) {
        if (i >= n) return false;
        const char c = s[i];
        return (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r');
    };
    // digits[i] is the length of the run of digits starting at i, nextEol[i] the first line break
    // at or after i, or n if there is none. Both are filled from the right, each entry using its
    // neighbour, and have n + 1 entries so that position n can be looked up.
    std::vector<size_t> digits(n + 1, 0), nextEol(n + 1, n);
    for (size_t i = n; i-- > 0;) {
        digits[i] = s[i] >= '0' && s[i] <= '9' ? digits[i + 1] + 1 : 0;
        nextEol[i] = s[i] == '\r' || s[i] == '\n' ? i : nextEol[i + 1];
    }
    // The name: to the end, no line break in it.
    auto name = [&](size_t p) { return p < n && nextEol[p] == n; };
    // The account and the name from p.
    auto accountName = [&](size_t p) {
        // Taking the whole run of digits is enough: a shorter one would be followed by a digit,
        // not by the blank needed.
        const size_t r = p < n ? digits[p] : 0;
        return r > 0 && blank(p + r) && name(p + r + 1);
    };
    // The widest field from p (at least one character, no line break) followed by a blank that
    // starts what `follows` takes: the largest such blank, `none` without one.
    auto lastBefore = [&](auto follows) {
        // last[i] is the largest fitting blank at or before i, so the widest field is found by one
        // lookup instead of a search backwards.
        std::vector<size_t> last(n, none);
        for (size_t i = 0; i < n; ++i)
            last[i] = blank(i) && follows(i + 1) ? i : (i > 0 ? last[i - 1] : none);
        return last;
    };
    // Must be built before endFirst, since amountEnd asks thirdEnd, which reads this table.
    const std::vector<size_t> endThird = lastBefore(accountName);
    auto thirdEnd = [&](size_t p) {
        if (p >= n) return none;
        // The field may not cross a line break, but the break itself can serve as the blank after
        // it, so the lookup includes nextEol[p]. The test q > p then demands at least one
        // character.
        const size_t q = endThird[std::min(nextEol[p], n - 1)];
        return q != none && q > p ? q : none;
    };
    // The amount from p and everything after it: where the amount ends.
    auto amountEnd = [&](size_t p) {
        if (p >= n) return none;
        const size_t whole = digits[p];
        if (whole == 0 || p + whole >= n || s[p + whole] != '.') return none;
        // In "7 12.50 A 345 IVANOV" the amount starts at 2 with 2 whole digits; the point is at 4,
        // 2 digits follow, and e is 7, the blank. At least one digit must follow the point.
        const size_t e = p + whole + 1 + digits[p + whole + 1];
        return e > p + whole + 1 && blank(e) && thirdEnd(e + 1) != none ? e : none;
    };
    const std::vector<size_t> endFirst = lastBefore([&](size_t p) { return amountEnd(p) != none; });
    // The first start that fits wins. In "7 12.50 A 345 IVANOV" start 0 finds the blank at 1, the
    // amount 12.50, the third field's end at 9, then account 345 and the name IVANOV.
    for (size_t start = 0; start < n; ++start) {
        const size_t a = endFirst[std::min(nextEol[start], n - 1)];
        if (a == none || a <= start) continue;
        const size_t amount = a + 1, amountStop = amountEnd(amount);
        const size_t third = thirdEnd(amountStop + 1), account = third + 1;
        const size_t accountStop = account + digits[account];
        out.amount.assign(s + amount, amountStop - amount);
        out.account.assign(s + account, accountStop - account);
        out.name.assign(s + accountStop + 1, n - accountStop - 1);
        return true;
    }
    return false;
}

} // namespace

// All or nothing: any line that does not fit empties the rows and names that line. An empty text
// passes with no rows.
ImportResult ImportModis(const std::string& text, const CString& path) {
    ImportResult r;
    size_t start = 0, lineNo = 0;
    while (true) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        // The CR LF is cut out with the line, because ReadModisLine demands it.
        const std::string line = Cp866ToCp1251(text.substr(start, end + 2 - start));
        start = end + 2;
        // The heading is counted though not read, so the number in the message is the line's place
        // in the file.
        if (++lineNo == 1) continue; // the heading
        ModisLine read;
        Money amount;
        // An account has up to 6 digits or exactly 13; one of 8 refuses the file. The line is
        // tested first, so the amount is read only from a line that matched.
        if (!ReadModisLine(line, read) || (read.account.size() > 6 && read.account.size() != 13) ||
            !ReadOutsideMoney(read.amount.c_str(), amount)) {
            r.rows.clear();
            r.error.Format(
                "Файл %s не является импортируемым Модис-М.\r\n\r\nНевозможно импортировать строку № %d "
                ":\r\n%.200s",
                path.GetString(), static_cast<int>(lineNo), line.c_str());
            return r;
        }
        r.rows.emplace_back(CString(read.name.c_str()), CString(read.account.c_str()), amount);
    }
    // Text after the last CR LF was never read, so a file whose last line has no line break is
    // refused whole.
    if (start != text.size()) {
        r.rows.clear();
        r.error.Format("Файл %s не является импортируемым Модис-М.\r\n\r\nРазмер проимпортированных данных не "
                       "совпадает с размером импортируемого файла.",
                       path.GetString());
    }
    return r;
}

namespace {

// The semicolon separates the cells, so one inside a value would shift the columns after it.
std::string WithoutSemicolons(const CString& value) {
    std::string s = value.GetString();
    s.erase(std::remove(s.begin(), s.end(), ';'), s.end());
    return s;
}

} // namespace

// Each Npp2 field opens a row, which takes that field and the four after it by position, not by
// code. They must therefore come in the heading's order, whose first cell is blank for the number.
// A row cut short by the end of the fields gets fewer cells.
std::string AnswerCsv(CDocShowArray& fields) {
    std::string out = ";Номер счета;ФИО;Номер счета(IBAN);Причина;\r\n";
    const INT_PTR count = fields.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        if (fields[i].strCode != "Npp2") continue;
        for (INT_PTR k = i; k < i + 5 && k < count; ++k)
            // Every value is the bank's text: none may become a formula, nor
            // open a row of its own with a line break.
            out += orn::plug::CsvCell(WithoutSemicolons(fields[k].strValue)) + ";";
        out += "\r\n";
    }
    return out;
}

// Writes the imported lines back in their order, adding a blank and the IBAN to those whose
// account and name both match a row of the answer. Lines without a match go out as they came.
std::string AnswerFszn(const CString& tableFszn, CDocShowArray& fields) {
    std::string out;
    orn::tabletext::Walk(tableFszn.GetString(), [&](const std::string& key, const std::string& value) {
        if (key != "Row") return true;
        std::string line = value;
        const size_t blank = line.find(' ');
        if (blank != std::string::npos) {
            std::string account = line.substr(0, blank);
            // The filled account serves the comparison only; the line written keeps the account as
            // it was.
            if (account.size() < 13) account.insert(0, 13 - account.size(), '0');
            // The name: the line without its first field and up to three more.
            std::string name = line.substr(blank + 1);
            // "123 10.50 01 5 IVANOV I" loses the account above, then 10.50, 01 and 5 here,
            // leaving "IVANOV I". With fewer blanks it stops early.
            for (int k = 0; k < 3; ++k) {
                const size_t next = name.find(' ');
                if (next == std::string::npos) break;
                name.erase(0, next + 1);
            }
            CString answerAccount, answerName;
            for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
                const CString& code = fields[i].strCode;
                // Npp2 starts a new row of the answer, so what the previous one held is dropped.
                // Within a row IBAN2 must come after Nch2 and Name2, as the comparison is made
                // when it is met; the first match ends the search.
                if (code == "Npp2") {
                    answerAccount.Empty();
                    answerName.Empty();
                } else if (code == "Nch2") {
                    answerAccount = fields[i].strValue;
                } else if (code == "Name2") {
                    answerName = fields[i].strValue;
                } else if (code == "IBAN2") {
                    if (answerName.CompareNoCase(name.c_str()) == 0 &&
                        answerAccount.CompareNoCase(account.c_str()) == 0) {
                        line += " " + std::string(fields[i].strValue.GetString());
                        break;
                    }
                }
            }
        }
        out += line + "\r\n";
        return true;
    });
    return out;
}

// Writes each row as code;account;name at the end of the file. LoadStaffList reads only the first
// unbroken block of a code, so rows added after another code's block are not reached when the code
// already has an earlier one.
bool AppendStaffList(const std::string& path, long code, const std::vector<CStaff>& rows) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    for (const CStaff& r : rows)
        out << code << ';' << r.Account.GetString() << ';' << r.Name.GetString() << '\n';
    return static_cast<bool>(out);
}

LoadResult LoadStaffList(const std::string& path, long code, std::vector<CStaff>& target) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return LoadResult::NoFile;
    const std::string key = std::to_string(code);
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        // A CR left at the end would otherwise become part of the name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find(';');
        const bool mine = line.substr(0, first) == key;
        if (!mine) {
            // The code's block has ended, so the rest of the file need not be read.
            if (found) break;
            continue;
        }
        found = true;
        const size_t second = first == std::string::npos ? std::string::npos : line.find(';', first + 1);
        // If there is no second semicolon, the count is still past the end of the line, so substr
        // takes the remainder as the account and the name stays empty.
        const std::string account =
            first == std::string::npos ? std::string() : line.substr(first + 1, second - first - 1);
        // The rest of the line is the name, so a semicolon inside it survives.
        const std::string name = second == std::string::npos ? std::string() : line.substr(second + 1);
        target.emplace_back(CString(name.c_str()), CString(account.c_str()));
    }
    // The rows are added to what target already holds. Empty means the file opened but has no line
    // with this code.
    return found ? LoadResult::Loaded : LoadResult::Empty;
}

// Keeps just the lines whose code is in the list, in their order; an empty list of codes leaves an
// empty file.
bool KeepStaffLists(const std::string& path, const std::vector<long>& codes) {
    // Swaps the last four characters, so "staff.txt" gives "staff.tmp"; the path must end in a
    // three-letter extension.
    const std::string temp = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + ".tmp";
    {
        // The inner block closes both streams before the files are removed and renamed, which
        // Windows refuses for a file still open this way.
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!in || !out) return false;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            // The whole code is compared as text, so 12 does not take the lines of 123.
            const std::string key = line.substr(0, line.find(';'));
            for (long code : codes)
                if (key == std::to_string(code)) {
                    out << line << '\n';
                    break;
                }
        }
        if (!out) return false;
    }
    // Windows does not rename onto an existing file, so the old one goes first. Every return above
    // this line leaves it as it was.
    std::remove(path.c_str());
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace amberlin
