// Imports a bank file of 50,000 local budget accounts (read whole, stored in
// place of the directory in one transaction) and prints its time next to the
// bare insert of the same rows in one transaction; then opens the budget code
// choice over 10,000 codes, as the payment order does, next to the bare
// select of the codes.
//
//   budget_bench [accounts] [codes]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "core/tevrand/textexchange.h"
#include "importfile.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "pluginlib/classloader.h"
#include "pluginlib/customselect.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using orn::bench::Clock;
using orn::bench::Seconds;

// Runs one SQL text through the same SetLangCmd and ExecProc path as the code under test and hands
// back ExecProc's result, which the calls in main do not look at.
long Lang(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

} // namespace

int main(int argc, char** argv) {
    const int accounts = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int codes = argc > 2 ? std::atoi(argv[2]) : 10000;
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database(inst);
    // The global is set before the bank import and the code chooser run, and cleared again at the
    // end of main while the installation that owns the database still exists.
    MainConnection = &sql;

    // The bank's file.
    const CString path = inst.path("budget.txt");
    {
        std::string text;
        // Counts from 1 to 7, so seven title lines come first and the record count stands on the
        // eighth line.
        for (int i = 1; i < 8; ++i)
            text += "Справочник счетов по учету средств местных бюджетов\r\n";
        text += "Количество записей " + std::to_string(accounts) + "\r\n";
        char line[512];
        for (int i = 0; i < accounts; ++i) {
            // Row 42 gets the account BY20DEMO36020000000000000042: twelve fixed characters and
            // sixteen digits padded with zeros, 28 in all. The row number keeps codes and accounts
            // distinct.
            std::snprintf(line, sizeof line,
                          "\"%d\",\"153001795\",\"BY20DEMO3602%016d\",\"933\",\"600000001\",\"Бюджет района "
                          "%d\",\"Финансовый отдел %d\"\r\n",
                          i, i, i, i);
            text += line;
        }
        // Binary mode leaves the \r\n pairs as written. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement, before the timed read opens it.
        std::ofstream(orn::path::NativeString(path), std::ios::binary) << Cp1251ToCp866(text);
    }

    // The clock is not restarted between reading and storing, so the import time includes the
    // read: 0.2 s of reading and 0.8 s of storing print as 1.0 s.
    auto start = Clock::now();
    const sLocalBudgetFile file = ReadLocalBudgetFile(path);
    const double read = Seconds(start);
    const long stored = StoreLocalBudgetAccounts(sql, file.records);
    const double import = Seconds(start);

    // The imported rows go first, so that the bare insert fills an empty table with the same rows.
    // The clock starts after the delete, which is not counted.
    Lang(sql, "DELETE FROM LocalBudgetAccounts");
    start = Clock::now();
    Lang(sql, "begin transaction BARE");
    for (const sLocalBudgetAccount& r : file.records) {
        sLocalBudgetAccount v = r;
        sql.SetLangCmd("INSERT INTO LocalBudgetAccounts(Code, Account, Currency, UNP, NameBud, NameBenef) "
                       "VALUES (:Code, :Account, :Currency, :UNP, :NameBud, :NameBenef)");
        sql.SetParam("Code", v.Code);
        sql.SetParam("Account", v.Account);
        sql.SetParam("Currency", &v.Currency);
        sql.SetParam("UNP", v.UNP);
        sql.SetParam("NameBud", v.NameBud);
        sql.SetParam("NameBenef", v.NameBenef);
        sql.ExecProc();
    }
    Lang(sql, "commit transaction BARE");
    const double bare = Seconds(start);
    std::printf("import of %d local budget accounts: %.3f s (file read %.3f s, result %ld, %zu stored)\n",
                accounts, import, read, stored, file.records.size());
    std::printf("bare insert of the same rows in one transaction: %.3f s\n", bare);

    // The codes: chapters and articles 0..99, every kind of the republican budget.
    Lang(sql, "DELETE FROM BudgetPayCodes");
    // The recursion yields i from 0 to codes - 1, and i = 1234 becomes chapter 12, article 34, so
    // no pair repeats.
    Lang(sql, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(codes - 1) +
                  ") INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsInspectPay) "
                  "SELECT i / 100, i % 100, 'Код платежа номер ' || i, 1 FROM n");
    CClassLoader loader;
    if (loader.LoadClass("CCustomSelectVal", "Vardimon.dll") != 1) {
        std::printf("%s\n", Cp1251ToUtf8(loader.GetErrorText()).c_str());
        return 1;
    }
    auto* chooser = loader.Get<CICustomSelectVal2>();
    Clock::time_point opened;
    // Registered before SelectVal, which shows the dialog. The handler notes the moment the dialog
    // is up and then cancels it, so that SelectVal can return; the time to close it stays out of
    // the measure.
    ui.onDialog(135, [&](test::Dialog& d) {
        opened = Clock::now();
        d.click(IDCANCEL);
    });
    CTextExchange params;
    params.AddField("extinspectpay", 1u);
    start = Clock::now();
    CString code, name;
    chooser->SelectVal(&code, &name, nullptr, nullptr, 0, params.GetDataBuffer());
    const double choice = std::chrono::duration<double>(opened - start).count();

    start = Clock::now();
    std::vector<sBudgetPayCode> rows;
    {
        long check = 1;
        sql.SetProcCmd("SelectBudgetPayCodes");
        sql.SetParam("@IsCheck", &check);
        sBudgetPayCode r;
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                // Bind names no column, so the order of these calls must follow the columns of the
                // procedure's result.
                sql.Bind(&r.Chapter), sql.Bind(&r.Article), sql.Bind(&r.IsInspectPay),
                    sql.Bind(&r.IsCustomPay);
                sql.Bind(&r.IsEKSPay), sql.Bind(r.Name, sizeof r.Name), sql.Bind(&r.IsDepartmentPay);
                sql.Bind(&r.IsFinancialPay), sql.Bind(&r.IsExceptIncomePay), sql.Bind(&r.IsFSZN);
                sql.Bind(&r.IsPRVF), sql.Bind(&r.IsPRVS);
                // Each fetch overwrites the one bound row, so it is copied into the vector before
                // the next.
                while (sql.Fetch())
                    rows.push_back(r);
            }
    }
    const double select = Seconds(start);
    std::printf("budget code choice over %d codes, until its dialog is shown: %.3f s\n", codes, choice);
    std::printf("bare select of the codes: %.3f s (%zu rows)\n", select, rows.size());
    MainConnection = nullptr;
    // The exit code tells only whether the import answered 1; the times do not affect it.
    return stored == 1 ? 0 : 1;
}
