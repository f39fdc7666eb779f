// Loads a currency statement answer of 10,000 records (the pieces as the mail
// engine hands them over) through Danthorne's AnswerQueryProcess in a fresh
// installation, then inserts the same rows bare into the records' table in
// one transaction. Prints both times in one run and their ratio.
//
//   zustatement_bench [records]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/stopwatch.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "plugins/messages/Danthorne/danthorne.h"
#include "testing/installation.h"

int main(int argc, char** argv) {
    const long records = argc > 1 ? std::atol(argv[1]) : 10000;
    test::Installation inst;
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "zustatement_bench: no database\n");
        return 1;
    }
    MainConnection = &sql;
    // The function pointer is valid only while the module stays loaded, so FreeLibrary waits until
    // the end of the program.
    HMODULE module = LoadLibrary("Danthorne.dll");
    auto process =
        module ? reinterpret_cast<PFN_ANSWERQUERYPROCESS>(GetProcAddress(module, "AnswerQueryProcess"))
               : nullptr;
    if (!process) {
        std::fprintf(stderr, "zustatement_bench: no Danthorne\n");
        return 1;
    }
    // One heading part, then one run of name=value pieces per record, each piece closed by ^. The
    // text is complete before the clock starts, so building it is not measured.
    std::string text = "Header1=05.03.2026^Header2=1^Header3=Demo^DateIn=05.03.2026^DateOut=05.03.2026"
                       "^Time=05.03.2026 10:11:12^MyBankMFO=795^I1=840^DB=10^CR=5^";
    // For i = 1234 the record gets the number 1234 and the debit 234.25, as the remainder by 1000
    // keeps the amounts between 0.25 and 999.25.
    for (long i = 0; i < records; ++i)
        text += "DocDate=05.03.2026^DocNum=" + std::to_string(i) +
                "^Opr=1^Acc=3012 7654321 1^Db=" + std::to_string(i % 1000) +
                ".25^Credit=0^Nazn=Payment under the contract " + std::to_string(i) +
                "^DocID=" + std::to_string(i) + "^CorrUnn=190000020^DbEq=1.00^CreditEq=0^I2=840^";
    CLIENT_SQUERY::sQuery q;
    q.ID = 1;
    q.QueryType = 82;
    q.Account = Account(3012, 12345678, 9);

    orn::bench::Stopwatch load;
    // The call gets the string's own writable buffer, and text is not used again afterwards. An
    // answer of 1 is the only one taken as success.
    const int loaded = process(q, &sql, text.data());
    const orn::bench::Span loading = load.Stop();
    if (loaded != 1) {
        std::fprintf(stderr, "zustatement_bench: the answer was not loaded\n");
        return 1;
    }

    orn::bench::Stopwatch bare;
    // The begin and the commit both lie inside the measured span, so the bare figure includes
    // making the rows permanent.
    sql.SetLangCmd("begin transaction BARE");
    sql.ExecProc();
    for (long i = 0; i < records; ++i) {
        const std::string num = std::to_string(i), reason = "Payment under the contract " + num;
        // Builds the same amount as the text above: 1234 gives 234 + 0.25. A quarter is exact in
        // binary, so no rounding separates the two loads.
        double deb = (i % 1000) + 0.25;
        sql.SetLangCmd(
            "INSERT INTO Zu_StateRec(StatID, QueryID, DocID, DocNum, DocDate, Opr, ISO, Deb, DebEq, Cr, "
            "CrEq, Reason, CorrName, CorUnn, CorrMFOCode, AccBalance, AccClient, AccKey) VALUES (0, 1, ?, ?, "
            "'2026-03-05', 1, '840', ?, 1, 0, 0, ?, '', '190000020', 795, 3012, 7654321, 1)");
        // The parameters are named by the position of their question mark: 1 is DocID, 2 DocNum, 3
        // Deb and 4 Reason. Moving a column in the statement means renumbering them. The values
        // are handed over by address and live until ExecProc has run.
        double docId = static_cast<double>(i);
        sql.SetParam("1", &docId);
        sql.SetParam("2", num.c_str());
        sql.SetParam("3", &deb);
        sql.SetParam("4", reason.c_str());
        sql.ExecProc();
    }
    sql.SetLangCmd("commit transaction BARE");
    sql.ExecProc();
    const orn::bench::Span inserting = bare.Stop();

    std::printf("records: %ld\n", records);
    std::printf("AnswerQueryProcess: %.3f s wall, %.3f s cpu\n", loading.wall, loading.cpu);
    std::printf("bare inserts, one transaction: %.3f s wall, %.3f s cpu\n", inserting.wall, inserting.cpu);
    // The last figure is the load's wall time divided by that of the bare inserts, so 3.00 means
    // three times as long; it is 0.00 when the inserts measured as zero.
    std::printf("RESULT zustatement %ld %.6f %.6f %.2f\n", records, loading.wall, inserting.wall,
                inserting.wall > 0 ? loading.wall / inserting.wall : 0.0);
    FreeLibrary(module);
    return 0;
}
