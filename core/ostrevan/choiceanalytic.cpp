/*
 * Reads, stores and compares analytic records by calling stored procedures over a MarvoSql
 * connection. Queries share one path: name the procedure, set the parameters by address, Send,
 * step through the results with Exec, bind the columns and Fetch the rows into them. Methods that
 * take a connection pointer fall back on MainConnection when it is null. ReadClientCodes also
 * keeps its latest answers in memory for the whole process, and uses them again while the database
 * reports no change. The contents texts of a record form one list of parts divided by slashes,
 * which GetContentsPart takes apart.
 */
#include "choiceanalytic.h"

#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"

namespace {

void TrimTrailingBlanks(char* text) {
    size_t n = strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
}

// Copies a text into a fixed buffer, cut to fit and always terminated.
void CopyBounded(char* dest, size_t size, const std::string& text) {
    // A size of zero has to leave here, because size - 1 would wrap to a huge number below. With
    // size 4, "abcdef" is stored as "abc" and the zero.
    if (!dest || size == 0) return;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(dest, text.data(), n);
    dest[n] = 0;
}

// The columns every analytic list gives, in the order the procedures return them.
void BindRecord(MarvoSql& sql, sChoiceAnalytic& r, int measureSize) {
    sql.Flush();
    // Binding goes by position, not by name: a column added or moved in a procedure has to be
    // matched here, for Select and LoadChoiceAnalytics alike.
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
    // One byte less than the array is offered, which leaves the last one for the terminating zero.
    sql.Bind(r.Contents1, sizeof(r.Contents1) - 1);
    sql.Bind(r.Contents2, sizeof(r.Contents2) - 1);
    sql.Bind(r.Contents3, sizeof(r.Contents3) - 1);
    sql.Bind(r.AnalyticName, sizeof(r.AnalyticName) - 1);
}

} // namespace

// Looks up the record by its own AnalyticType and AnalyticCode. Answers -1 without a connection or
// when Send fails, otherwise the procedure's return value; whether a row came is told only through
// foundRow.
long sChoiceAnalytic::Select(double task, MarvoSql* connection, bool* foundRow) {
    if (foundRow) *foundRow = false;
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    // Parameters are handed over by address, so these copies have to live until the results are
    // read.
    LONG type = AnalyticType;
    LONG code = AnalyticCode;
    // A task other than zero selects a different procedure, which takes the task as a third
    // parameter.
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
        // Each Fetch writes over the same row, so the last one counts if several come.
        while (sql->Fetch())
            found = true;
    }
    if (found) *this = row;
    if (foundRow) *foundRow = found;
    return sql->GetReturnValue();
}

// The buffer has to hold kContentsPartSize bytes, since its real size is not known here.
char* sChoiceAnalytic::GetContentsPart(int n, char* buffer) {
    return GetContentsPart(n, buffer, kContentsPartSize);
}

// Gives part n, counted from 1, of the three contents texts taken as one. A part that does not
// exist gives an empty text. A number below 1 is taken as 1.
char* sChoiceAnalytic::GetContentsPart(int n, char* buffer, size_t size) {
    if (!buffer || size == 0) return buffer;
    // The trimming is done in the record itself, which is why the method is not const and
    // CBankDict::GetNameByCode works on a copy.
    TrimTrailingBlanks(Contents1);
    TrimTrailingBlanks(Contents2);
    TrimTrailingBlanks(Contents3);
    std::string joined = Contents1;
    for (const char* piece : {static_cast<const char*>(Contents2), static_cast<const char*>(Contents3)}) {
        // A slash that ends one text is dropped when the next text is not empty, so "a/b/" and
        // "/c" join as "a/b/c" with no empty part between b and c.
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
        // For "/A//C" the parts are "A", an empty one and "C"; asking for the fourth leaves part
        // empty.
        if (i == n) {
            part = joined.substr(pos, end - pos);
            break;
        }
        if (end == joined.size()) break;
        pos = end + 1;
    }
    // A tilde stands for a slash inside a part. It is turned back only after the split, or it
    // would divide the part.
    for (char& c : part)
        if (c == '~') c = '/';
    CopyBounded(buffer, size, part);
    return buffer;
}

long LoadChoiceAnalytics(std::vector<sChoiceAnalytic>& list, long type, MarvoSql* connection, int clear) {
    // The list is emptied before the connection is checked, so it is empty even when the answer is
    // -1.
    if (clear) list.clear();
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    LONG analyticType = static_cast<LONG>(type);
    // Asks for open codes only.
    LONG isOpen = 1;
    double task = 0;
    LONG isCheck = 0;
    sql->SetProcCmd("S_GetListAnalytic1");
    sql->SetParam("@AnalyticType", &analyticType);
    sql->SetParam("@IsOpen", &isOpen);
    sql->SetParam("@Task", &task);
    sql->SetParam("@IsCheck", &isCheck);
    if (!sql->Send()) return -1;
    // One record serves as the target for all rows; push_back stores a copy of it each time.
    sChoiceAnalytic row;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        BindRecord(*sql, row, sizeof(row.Measure) - 1);
        while (sql->Fetch())
            list.push_back(row);
    }
    return sql->GetReturnValue();
}

// Appends to the list without emptying it. False means that Send failed; a type with no names
// still answers true, and the procedure's return value is not looked at.
bool ReadAnalyticNames(MarvoSql& sql, long type, std::vector<sAnalytic>& list) {
    LONG analyticType = static_cast<LONG>(type);
    sql.SetProcCmd("GetAnalyticName");
    sql.SetParam("@AnalyticType", &analyticType);
    if (!sql.Send()) return false;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sAnalytic row;
        sql.Flush();
        sql.Bind(&row.AnalyticCode);
        sql.Bind(row.Name, sizeof row.Name - 1);
        // The numbers follow the name in the row and are bound in array order.
        for (LONG& v : row.Values)
            sql.Bind(&v);
        while (sql.Fetch())
            list.push_back(row);
    }
    return true;
}

// A failed Send answers false, the same as a code that is not there.
bool HasAnalyticCode(MarvoSql& sql, long type, long code) {
    LONG analyticType = static_cast<LONG>(type), analyticCode = static_cast<LONG>(code);
    sql.SetProcCmd("GetAnalyticName");
    sql.SetParam("@AnalyticType", &analyticType);
    sql.SetParam("@AnalyticCode", &analyticCode);
    if (!sql.Send()) return false;
    bool found = false;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sAnalytic row;
        sql.Flush();
        sql.Bind(&row.AnalyticCode);
        // The rows are read to the end even after a match, so no results are left waiting on the
        // connection. The code is compared again, so a row for another code does not count.
        while (sql.Fetch())
            found = found || row.AnalyticCode == analyticCode;
    }
    return found;
}

namespace {

// The codes last read, found or not, with the mark of the database taken
// before they were read.
struct KeptCodes {
    // Held by FromKept and Keep for as long as they use the mark or the codes.
    std::mutex lock;
    // One mark covers all the codes, so codes read under different marks are not mixed.
    MarvoSql::DataMark mark;
    std::vector<sCodeState> codes;
};

KeptCodes& Kept() {
    static auto* kept = new KeptCodes; // looked at while the process ends
    return *kept;
}

// When the limit would be passed, the whole list is dropped instead of its oldest entries: with 62
// kept, two more fit, but with 63 they clear the list and start it again.
constexpr size_t kMostKept = 64;

// The pointer leads into the vector, so it holds only under the lock and until the next push_back.
const sCodeState* FindKept(const std::vector<sCodeState>& kept, const sCodeState& code) {
    for (const sCodeState& k : kept)
        if (k.AnalyticType == code.AnalyticType && k.AnalyticCode == code.AnalyticCode) return &k;
    return nullptr;
}

// Fills the codes from those kept when every one of them is, and the
// database is unchanged since they were read.
bool FromKept(MarvoSql& sql, sCodeState* codes, size_t count) {
    KeptCodes& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    if (!kept.mark || !sql.Unchanged(kept.mark)) return false;
    // All codes are checked before the first is filled, so a false answer leaves the caller's
    // array as it was for the query that follows.
    for (size_t i = 0; i < count; ++i)
        if (!FindKept(kept.codes, codes[i])) return false;
    for (size_t i = 0; i < count; ++i)
        codes[i] = *FindKept(kept.codes, codes[i]);
    return true;
}

void Keep(const MarvoSql::DataMark& mark, const sCodeState* codes, size_t count) {
    KeptCodes& kept = Kept();
    std::lock_guard<std::mutex> hold(kept.lock);
    // A new mark means that the kept codes describe an older state of the data, so they go before
    // the new ones are added.
    if (!(kept.mark == mark) || kept.codes.size() + count > kMostKept) {
        kept.mark = mark;
        kept.codes.clear();
    }
    // A code given twice in the array is stored once.
    for (size_t i = 0; i < count; ++i)
        if (!FindKept(kept.codes, codes[i])) kept.codes.push_back(codes[i]);
}

} // namespace

// Reads up to three codes in one call and fills Found, IsOpen and AnalyticName for each. The
// caller sets AnalyticType and AnalyticCode beforehand. Answers 1 when the codes came from memory,
// -1 when Send fails, else the procedure's return value.
long ReadClientCodes(MarvoSql& sql, sCodeState* codes, size_t count) {
    static const char* const kTypes[] = {"@AnalyticType", "@SecondType", "@ThirdType"};
    static const char* const kCodes[] = {"@AnalyticCode", "@SecondCode", "@ThirdCode"};
    // The procedure has parameters for three pairs; entries after the third are neither asked for
    // nor changed.
    count = count < std::size(kTypes) ? count : std::size(kTypes);
    if (FromKept(sql, codes, count)) return 1;
    // Taken before the read: a write after it makes what is read here old.
    const MarvoSql::DataMark mark = sql.MarkData();
    // Declared outside the loop because their addresses are used by Send after it ends.
    LONG types[std::size(kTypes)] = {}, values[std::size(kTypes)] = {};
    sql.SetProcCmd("AnCodesClientSelect");
    for (size_t i = 0; i < count; ++i) {
        // Reset before sending, so a code without a row, or a failed Send, does not show an
        // earlier answer.
        codes[i].Found = false;
        codes[i].IsOpen = 0;
        codes[i].AnalyticName[0] = '\0';
        types[i] = codes[i].AnalyticType;
        values[i] = codes[i].AnalyticCode;
        sql.SetParam(kTypes[i], &types[i]);
        sql.SetParam(kCodes[i], &values[i]);
    }
    if (!sql.Send()) return -1;
    sCodeState row;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        sql.Bind(&row.AnalyticType);
        sql.Bind(&row.AnalyticCode);
        sql.Bind(&row.IsOpen);
        sql.Bind(row.AnalyticName, sizeof(row.AnalyticName) - 1);
        while (sql.Fetch())
            for (size_t i = 0; i < count; ++i) {
                sCodeState& c = codes[i];
                // Rows are matched by type and code, not by their order. The loop goes on after a
                // match, so a pair asked for twice is filled in both places.
                if (c.AnalyticType != row.AnalyticType || c.AnalyticCode != row.AnalyticCode) continue;
                c.Found = true;
                c.IsOpen = row.IsOpen;
                std::memcpy(c.AnalyticName, row.AnalyticName, sizeof c.AnalyticName);
            }
    }
    const long rc = sql.GetReturnValue();
    // Codes that were not found are kept as well, which spares a repeated query for them. Nothing
    // is kept after a failure or without a valid mark.
    if (rc == 1 && mark) Keep(mark, codes, count);
    return rc;
}

// ------------------------------------------------- changes and comparisons

namespace {

void CopyText(char* dest, size_t size, const char* text) {
    CopyBounded(dest, size, text ? text : "");
}

// Equal ignoring case (both alphabets); empty filter texts are not compared.
bool SameText(const char* filter, const char* value) {
    // An empty filter accepts any value. Otherwise the lengths have to agree, so a blank at the
    // end of one text makes them differ.
    if (!filter[0]) return true;
    if (strlen(filter) != strlen(value)) return false;
    for (size_t i = 0; filter[i]; ++i)
        if (Cp1251ToLower(filter[i]) != Cp1251ToLower(value[i])) return false;
    return true;
}

// Runs the change or add procedure with every value of the record.
long Store(const sChoiceAnalytic& r, const char* clientProc, const char* taskProc, double task,
           MarvoSql* connection) {
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    sChoiceAnalytic v = r; // the procedure reads the values from their addresses
    double t = task;
    // Both procedures take the same record parameters; the one for a task also gets @Task at the
    // end.
    sql->SetProcCmd(task != 0 ? taskProc : clientProc);
    sql->SetParam("@AnalyticType", &v.AnalyticType);
    sql->SetParam("@AnalyticCode", &v.AnalyticCode);
    sql->SetParam("@Measure", v.Measure);
    sql->SetParam("@Price", &v.Price);
    sql->SetParam("@Quantity", &v.Quantity);
    sql->SetParam("@IsOpen", &v.IsOpen);
    sql->SetParam("@RelationAnType#1", &v.RelationAnType1);
    sql->SetParam("@RelationAnCode#1", &v.RelationAnCode1);
    sql->SetParam("@RelationAnType#2", &v.RelationAnType2);
    sql->SetParam("@RelationAnCode#2", &v.RelationAnCode2);
    sql->SetParam("@RelationAnType#3", &v.RelationAnType3);
    sql->SetParam("@RelationAnCode#3", &v.RelationAnCode3);
    sql->SetParam("@RelationAnType#4", &v.RelationAnType4);
    sql->SetParam("@RelationAnCode#4", &v.RelationAnCode4);
    sql->SetParam("@RelationAnType#5", &v.RelationAnType5);
    sql->SetParam("@RelationAnCode#5", &v.RelationAnCode5);
    sql->SetParam("@Contents#1", v.Contents1);
    sql->SetParam("@Contents#2", v.Contents2);
    sql->SetParam("@Contents#3", v.Contents3);
    sql->SetParam("@AnalyticName", v.AnalyticName);
    if (task != 0) sql->SetParam("@Task", &t);
    return sql->ExecProc();
}

} // namespace

// Presets the first four relation types only; the fifth type and the relation codes keep their
// defaults.
sChoiceAnalytic::sChoiceAnalytic(bool fixedLinks) {
    if (fixedLinks) {
        RelationAnType1 = 11;
        RelationAnType2 = 12;
        RelationAnType3 = 13;
        RelationAnType4 = 14;
    }
}

sChoiceAnalytic::sChoiceAnalytic(const char* name, LONG type, LONG code, const char* measure, double price,
                                 double quantity, BYTE isOpen, LONG relType1, LONG relCode1, LONG relType2,
                                 LONG relCode2, LONG relType3, LONG relCode3, LONG relType4, LONG relCode4,
                                 LONG relType5, LONG relCode5, const char* contents1, const char* contents2,
                                 const char* contents3, LONG reserved1, LONG reserved2)
    : IsOpen(isOpen), AnalyticType(type), AnalyticCode(code), Price(price), Quantity(quantity),
      RelationAnType1(relType1), RelationAnCode1(relCode1), RelationAnType2(relType2),
      RelationAnCode2(relCode2), RelationAnType3(relType3), RelationAnCode3(relCode3),
      RelationAnType4(relType4), RelationAnCode4(relCode4), RelationAnType5(relType5),
      RelationAnCode5(relCode5), Reserved1(reserved1), Reserved2(reserved2) {
    // A null text is stored as an empty one, and a text too long for its field is cut without
    // notice.
    CopyText(AnalyticName, sizeof AnalyticName, name);
    CopyText(Measure, sizeof Measure, measure);
    CopyText(Contents1, sizeof Contents1, contents1);
    CopyText(Contents2, sizeof Contents2, contents2);
    CopyText(Contents3, sizeof Contents3, contents3);
}

// Sends the whole record, not just what was altered, so the other fields have to hold their
// current values before the call.
long sChoiceAnalytic::Change(double task, MarvoSql* connection) {
    return Store(*this, "AnalyticsClChange", "S_AnalyticsChange", task, connection);
}

long sChoiceAnalytic::Add(double task, MarvoSql* connection) {
    return Store(*this, "AnalyticsClAdd", "S_AnalyticsAdd", task, connection);
}

long sChoiceAnalytic::Close(double task, MarvoSql* connection) {
    // Reads the record first, because Change writes every field. A row that is found replaces
    // edits the caller has made but not stored.
    long rc = Select(task, connection);
    if (rc != 1) return rc;
    IsOpen = 0;
    return Change(task, connection);
}

// Sends the type and code and answers the code the procedure gives back when its return value is
// 1; any other return value is answered as it is. Without a connection or after a failed Send the
// answer is -1.
long sChoiceAnalytic::GetAnCodeRet(MarvoSql* connection) {
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    LONG type = AnalyticType;
    LONG code = AnalyticCode;
    sql->SetProcCmd("AnCodeRet");
    sql->SetParam("@AnalyticType", &type);
    // CS_RETURN marks an output parameter: its new value arrives as a result of its own and is not
    // written to code.
    sql->SetParam("@AnalyticCode", &code, CS_RETURN);
    if (!sql->Send()) return -1;
    LONG answer = 0;
    while (sql->Exec()) {
        if (sql->ResType != CS_PARAM_RESULT) continue;
        sql->Flush();
        sql->Bind(&answer);
        // The body is empty because Fetch itself fills answer through the binding.
        while (sql->Fetch()) {
        }
    }
    long rc = sql->GetReturnValue();
    return rc == 1 ? answer : rc;
}

// Compares this record with a filter, where a zero or an empty text means that the field does not
// matter. A filter with type 3 and code 0 accepts every code of type 3, if its other fields are
// empty too.
int sChoiceAnalytic::Match(const sChoiceAnalytic& f) const {
    // Both arrays list the fields in the same order, since they are compared index by index. A
    // field added to one belongs at the same place in the other.
    const LONG mine[] = {AnalyticType,    AnalyticCode,    RelationAnType1, RelationAnCode1,
                         RelationAnType2, RelationAnCode2, RelationAnType3, RelationAnCode3,
                         RelationAnType4, RelationAnCode4, RelationAnType5, RelationAnCode5};
    const LONG theirs[] = {f.AnalyticType,    f.AnalyticCode,    f.RelationAnType1, f.RelationAnCode1,
                           f.RelationAnType2, f.RelationAnCode2, f.RelationAnType3, f.RelationAnCode3,
                           f.RelationAnType4, f.RelationAnCode4, f.RelationAnType5, f.RelationAnCode5};
    for (size_t i = 0; i < std::size(mine); ++i)
        if (theirs[i] != 0 && theirs[i] != mine[i]) return 0;
    if (f.Price != 0 && f.Price != Price) return 0;
    if (f.Quantity != 0 && f.Quantity != Quantity) return 0;
    // Zero is not compared, so a filter can ask for open records but not for closed ones alone.
    if (f.IsOpen != 0 && f.IsOpen != IsOpen) return 0;
    if (!SameText(f.Measure, Measure) || !SameText(f.Contents1, Contents1) ||
        !SameText(f.Contents2, Contents2) || !SameText(f.Contents3, Contents3) ||
        !SameText(f.AnalyticName, AnalyticName))
        return 0;
    return 1;
}
