// Exports a year of day statements of one rouble account to DBF as the
// export's task does it a day at a time (the day's statement found, its
// answer lines read and parsed, the header and document tables written), then
// reads the same answer lines bare with OrnQueryAnswerList and writes the same
// records with shapelib alone. The count is of documents, 200 a day (250 days
// for 50,000). Prints both times and their ratio.
//
//   fennick_bench [documents]
#include <shapefil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/answerlines.h"
#include "bench/stopwatch.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/statements/Fennick/vpskdbf.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"

using namespace fennick;

namespace {

// The number of documents main stores for each day. The requested count is divided by it to get
// the number of days, and the final check multiplies by it again.
constexpr long kPerDay = 200;
// Used both for the stored queries and for the account the export is asked for, so the two must
// stay the same. The IBAN text in main spells out the same three numbers: 3012, 12345678 and 9.
const Account kAccount(3012, 12345678, 9);

// Returns what ExecProc returns. StoreStatement takes 1 as success, also for a text that holds two
// INSERT commands joined by a semicolon.
long Lang(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

// Gives the day in one format for both the query's Date parameter and the DocDate answer lines, so
// the two agree.
std::string DayText(const Date& d) {
    char text[Date::StrSize];
    d.ToStr(text, DATE_DDMMYYYY);
    return text;
}

// The statement of a day: its opening and closing lines round ten lines a document.
long StoreStatement(MarvoSql& sql, const Date& day, long documents) {
    // The query has to be inserted before its answer, because every OrnQueryAnswer row carries the
    // ID that Insert leaves in q. A result of 0 from this function means that some step failed.
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 3;
    q.Account = kAccount;
    q.Err.Status = 1;
    q.AddParam(sInputParam(0, 0, "Date", DayText(day).c_str()));
    if (q.Insert(&sql, 1) != 1) return 0;
    const std::string date = DayText(day);
    // Each document takes eight answer lines, one for each branch of the CASE below, so 200
    // documents give 1,600 rows.
    const std::string n = std::to_string(documents * 8);
    const std::string id = std::to_string(q.ID);
    std::string text =
        "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + id + ", 1, 'DebIn=0'), (" + id +
        ", 2, 'CrIn=150000.50'); "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + " - 1) "
        "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) SELECT " + id + ", i + 3, CASE i % 8 "
        "WHEN 0 THEN 'DocDate=" + date + "' WHEN 1 THEN 'Num=' || (i / 8 + 1) WHEN 2 THEN 'Opr=1' "
        "WHEN 3 THEN 'UNNRec=19' || printf('%07d', i / 8) "
        "WHEN 4 THEN 'Acc=BY20OLMP3135' || printf('%012d', i / 8) || '0933' "
        "WHEN 5 THEN 'Nazn=Оплата по договору ' || (i / 8) || ' за товары и услуги' "
        "WHEN 6 THEN 'Db=' || (100 + i / 8) || '.25' ELSE 'Cod=795' END FROM n";
    if (Lang(sql, text) != 1) return 0;
    const long end = documents * 8 + 3;
    text = "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + id + ", " + std::to_string(end) +
           ", 'DB=1.00'), (" + id + ", " + std::to_string(end + 1) + ", 'CR=0'), (" + id + ", " +
           std::to_string(end + 2) + ", 'CrOut=1.00')";
    // The ID goes back to main, which keeps it for the bare read of the same lines.
    return Lang(sql, text) == 1 ? q.ID : 0;
}

// A DBF date field holds eight digits, year first, so 5 March 2017 becomes 20170305. The casts
// make the arguments fit the %ld formats whatever integer type the getters return.
std::string DbfDate(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04ld%02ld%02ld", static_cast<long>(d.GetYear()),
                  static_cast<long>(d.GetMonth()), static_cast<long>(d.GetDay()));
    return text;
}

// The two tables of a day with shapelib alone, in the export's layout.
bool BareWrite(const std::string& folder, const Date& day, const std::vector<sVpskDbfHeader>& headers,
               const std::vector<sVpskDbfEntry>& entries) {
    // The last argument of MakeVpskDbfName is false for the header table and true for the document
    // table. The day and the number 1 are the same as main passes to the export's writers.
    const std::string base = folder + "/" + MakeVpskDbfName(day, 1, false).GetString();
    // The language driver ID is only a mark in the table's header. Shapelib writes the strings
    // byte for byte and converts nothing.
    DBFHandle h = DBFCreateEx(base.c_str(), "LDID/38");
    if (!h) return false;
    struct F {
        const char* name;
        char type;
        int width, decimals;
    };
    // The position in this array is the field index used in the writes below, so a field added or
    // moved here shifts those numbers too. DBF allows ten characters for a field name, which
    // ISH_AK_PAS and VH_AK_PASS fill completely.
    const F hf[] = {{"K_VPS", 'N', 15, 0},    {"SCHETKL", 'C', 30, 0},  {"VALKL", 'N', 3, 0},
                    {"KURSVAL", 'N', 10, 4},  {"DATEVIP", 'D', 8, 0},   {"OB_DV", 'N', 15, 2},
                    {"OB_DR", 'N', 15, 2},    {"OB_KV", 'N', 15, 2},    {"OB_KR", 'N', 15, 2},
                    {"ISH_OSTV", 'N', 15, 2}, {"ISH_OSTR", 'N', 15, 2}, {"ISH_AK_PAS", 'N', 1, 0},
                    {"VH_OSTV", 'N', 15, 2},  {"VH_OSTR", 'N', 15, 2},  {"VH_AK_PASS", 'N', 1, 0},
                    {"S_K1", 'N', 15, 2},     {"S_K2", 'N', 15, 2},     {"MFO", 'C', 13, 0}};
    for (const F& f : hf)
        DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals);
    // Shapelib appends a record when the index equals the current record count and refuses a
    // higher one, so row has to grow by exactly one for each record.
    int row = 0;
    for (const sVpskDbfHeader& x : headers) {
        char account[64];
        x.Account.Get(account, sizeof account, 0);
        // In the order of fields 5 to 10, which the loop below relies on: CloseCur, at index 4,
        // goes to field 9, ISH_OSTV. The side of the closing balance follows apart, as field 11,
        // because it is an integer.
        const double values[] = {x.DebitCur, x.DebitRub, x.CreditCur, x.CreditRub, x.CloseCur, x.CloseRub};
        DBFWriteIntegerAttribute(h, row, 0, static_cast<int>(x.Number));
        DBFWriteStringAttribute(h, row, 1, account);
        DBFWriteIntegerAttribute(h, row, 2, static_cast<int>(x.Currency));
        DBFWriteDoubleAttribute(h, row, 3, x.Rate);
        DBFWriteStringAttribute(h, row, 4, DbfDate(x.StatementDate).c_str());
        for (int i = 0; i < 6; ++i)
            DBFWriteDoubleAttribute(h, row, 5 + i, values[i]);
        DBFWriteIntegerAttribute(h, row, 11, static_cast<int>(x.CloseSide));
        DBFWriteDoubleAttribute(h, row, 12, x.OpenCur);
        DBFWriteDoubleAttribute(h, row, 13, x.OpenRub);
        DBFWriteIntegerAttribute(h, row, 14, static_cast<int>(x.OpenSide));
        DBFWriteDoubleAttribute(h, row, 15, x.Sum1);
        DBFWriteDoubleAttribute(h, row, 16, x.Sum2);
        DBFWriteStringAttribute(h, row, 17, x.Bic.GetString());
        ++row;
    }
    // Closing writes out the last record and the final record count, so this cost belongs to the
    // measured time.
    DBFClose(h);
    const std::string name = folder + "/" + MakeVpskDbfName(day, 1, true).GetString();
    DBFHandle e = DBFCreateEx(name.c_str(), "LDID/38");
    if (!e) return false;
    // As with the header table, the order here fixes the indexes 0 to 11 used in the loop below.
    const F ef[] = {{"K_VPS", 'N', 15, 0},   {"SCHETKORR", 'C', 30, 0}, {"MFOKORR", 'C', 13, 0},
                    {"TYPE_DOC", 'N', 10, 0}, {"N_DOC", 'C', 20, 0},     {"VALKORR", 'C', 3, 0},
                    {"SUMMRUB", 'N', 15, 2},  {"SUMMVAL", 'N', 15, 2},   {"PR_DK", 'C', 1, 0},
                    {"DATEPR", 'D', 8, 0},    {"NAZNPLAT", 'C', 254, 0}, {"UNP", 'C', 16, 0}};
    for (const F& f : ef)
        DBFAddNativeFieldType(e, f.name, f.type, f.width, f.decimals);
    row = 0;
    for (const sVpskDbfEntry& x : entries) {
        DBFWriteIntegerAttribute(e, row, 0, static_cast<int>(x.Number));
        DBFWriteStringAttribute(e, row, 1, x.Account.GetString());
        // MFOKORR is a character field, so the bank's number is written as text.
        DBFWriteStringAttribute(e, row, 2, std::to_string(x.Bank).c_str());
        DBFWriteIntegerAttribute(e, row, 3, static_cast<int>(x.Operation));
        DBFWriteStringAttribute(e, row, 4, x.DocNumber.GetString());
        DBFWriteStringAttribute(e, row, 5, x.Currency.GetString());
        DBFWriteDoubleAttribute(e, row, 6, x.AmountRub);
        DBFWriteDoubleAttribute(e, row, 7, x.AmountCur);
        DBFWriteStringAttribute(e, row, 8, x.DebitCredit ? "1" : "0");
        DBFWriteStringAttribute(e, row, 9, DbfDate(x.Posted).c_str());
        DBFWriteStringAttribute(e, row, 10, x.Purpose.GetString());
        DBFWriteStringAttribute(e, row, 11, x.Unp.GetString());
        ++row;
    }
    DBFClose(e);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1.
    const long documents = argc > 1 ? std::max(1L, std::atol(argv[1])) : 50000;
    // Only whole days are stored, and at least one: 1,050 documents give 5 days and 1,000
    // documents, while 50 give one day of 200.
    const long days = std::max(1L, documents / kPerDay);
    test::Installation inst;
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "fennick_bench: no database\n");
        return 1;
    }
    // SelectVpskStatements and BareAnswerRead are given no connection, so the global one has to be
    // set before either runs.
    MainConnection = &sql;
    LoadPassport(GetPassport(), &sql);
    GetGlobalData()->CurrOfficer = 1;

    // A working day taken as 365/250 calendar days.
    std::vector<Date> dates;
    std::vector<long> ids;
    std::printf("storing %ld day statements of %ld documents...\n", days, kPerDay);
    // One transaction round all the days spares a commit for each INSERT. It ends before either
    // stopwatch starts.
    Lang(sql, "BEGIN");
    for (long d = 0; d < days; ++d) {
        Date day(2, 1, 2017);
        // Multiplying before dividing matters, since 365 / 250 alone is 1 in integers. Day 2 falls
        // 2 days after the start, day 3 falls 4 days after and day 249 falls 363 days after. The
        // step is above one, so no two statements share a date.
        day += d * 365 / 250;
        dates.push_back(day);
        ids.push_back(StoreStatement(sql, day, kPerDay));
        if (!ids.back()) {
            std::fprintf(stderr, "fennick_bench: the statement of day %ld cannot be stored\n", d);
            return 1;
        }
    }
    Lang(sql, "COMMIT");

    std::vector<sExportAccount> rows(1);
    rows[0].Acc = kAccount;
    rows[0].IbanText = "BY71DEMO30120012345678900933";
    const std::string ours = std::string(inst.path("export").GetString());
    const std::string bare = std::string(inst.path("bare").GetString());
    std::filesystem::create_directories(ours);
    std::filesystem::create_directories(bare);

    // One element a day, at the same index as in dates and ids. The export pass fills them and the
    // bare pass writes them again, so the export has to run first.
    std::vector<std::vector<sVpskDbfHeader>> headers(dates.size());
    std::vector<std::vector<sVpskDbfEntry>> entries(dates.size());
    long exported = 0;
    orn::bench::Stopwatch watch;
    for (size_t d = 0; d < dates.size(); ++d) {
        SelectVpskStatements(dates[d], rows, 5, headers[d], entries[d]);
        CString error;
        // The document table is written only if the header table succeeded, and error then belongs
        // to the call that failed.
        if (!WriteHeaderFile(headers[d], dates[d], 1, ours.c_str(), error) ||
            !WriteEntryFile(entries[d], dates[d], 1, ours.c_str(), error)) {
            std::fprintf(stderr, "fennick_bench: %s\n", error.GetString());
            return 1;
        }
        exported += static_cast<long>(entries[d].size());
    }
    const orn::bench::Span export_ = watch.Stop();

    long lines = 0;
    orn::bench::Stopwatch rawWatch;
    for (size_t d = 0; d < dates.size(); ++d) {
        // StoreStatement puts in 1,605 lines a day, eight for each of 200 documents and five round
        // them, which makes 401,250 for 250 days.
        lines += orn::bench::BareAnswerRead(ids[d]);
        if (!BareWrite(bare, dates[d], headers[d], entries[d])) {
            std::fprintf(stderr, "fennick_bench: shapelib cannot write into %s\n", bare.c_str());
            return 1;
        }
    }
    const orn::bench::Span raw = rawWatch.Stop();
    // Cleared before the connection is shut, so that the global never points to a closed one.
    MainConnection = nullptr;
    sql.ShutConnection();

    const double ratio = raw.wall > 0 ? export_.wall / raw.wall : 0.0;
    std::printf("%ld days, %ld documents exported (%ld answer lines)\n", days, exported, lines);
    std::printf("export to DBF:                      %.3f s (cpu %.3f s)\n", export_.wall, export_.cpu);
    std::printf("bare read and shapelib alone:       %.3f s (cpu %.3f s)\n", raw.wall, raw.cpu);
    std::printf("ratio:                              %.2f\n", ratio);
    std::printf("RESULT dbf_year %ld %.3f %.3f %.2f\n", exported, export_.wall, raw.wall, ratio);
    // Compared with what was stored, not with the count asked for, because that was cut to whole
    // days. The results are already printed by then, and a mismatch shows in the exit code.
    if (exported != days * kPerDay) {
        std::fprintf(stderr, "fennick_bench: %ld documents stored, %ld exported\n", days * kPerDay, exported);
        return 1;
    }
    return 0;
}
