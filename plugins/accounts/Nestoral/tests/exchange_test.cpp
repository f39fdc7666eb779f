// The IBAN account request: its form, and the bank's answer that replaces
// the correspondence of old accounts to IBANs.
#include <gtest/gtest.h>

#include "../exchange.h"
#include "../resources.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/squery.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "testing/bank/statement_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace nestoral;

// Each test starts with one 'OLD' row, whose absence or survival tells whether a replacement took
// place. NatCurrency is fixed at 933 so that a CurCode1 of 933 yields isBYB 1.
struct IbanWorld : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    IbanWorld() {
        MainConnection = &test::database();
        GetGlobalData()->NatCurrency = 933;
        Sql("INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr, IsBYB) VALUES ('OLD', 1, 2, "
            "3, 933, 1)");
    }
    // A failed ASSERT leaves only this helper; the calling test or constructor carries on.
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }
    long NewRequest() {
        // The script has to be in place before add is called, because the form is modal and
        // nothing else would press its button.
        ui.onDialog(IDD_IBAN_REQUEST, [](test::Dialog& d) {
            EXPECT_EQ(CString("Получить номера счетов IBAN"), d.text(IDC_IBAN_TEXT));
            d.click(IDOK);
        });
        HMODULE h = LoadLibrary(inst.path("Res/Nestoral.so"));
        EXPECT_NE(nullptr, h);
        auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(h, ENTRY_ADDEDITQUERY));
        std::vector<CParam> params;
        Account account;
        EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
        FreeLibrary(h);
        // The highest ID of this type is the request just stored.
        return test::CountRows("SELECT max(ID) FROM OrnQuery WHERE QueryType = 193");
    }
    // Runs the exchange class linked into the test, not the one in the loaded plug-in, with no
    // query type given.
    EXCH_RETURN Answer(long id, const std::string& text) {
        CLIENT_SQUERY::sQuery q = test::AnswerRecord(id, 193, text);
        CApplExchange ex;
        ex.InitLibrary(&test::database());
        return ex.Process(&q, nullptr, "");
    }
};

TEST_F(IbanWorld, TheAnswersAccountListReplacesTheCorrespondence) {
    const long id = NewRequest();
    ASSERT_GT(id, 0);
    long queryId = id;
    EXPECT_EQ(17, test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &queryId));
    // Lines before "AccSepl" are answer lines only; a record without its IBAN is not stored.
    ASSERT_EQ(
        0,
        Answer(id, "^Note=x^AccSepl=1^CurCode1=933^OldInit1=3012123456789^IBAN1=BY71DEMO30120012345678900933"
                   "^IsOpen1=1^CurCode1=840^OldInit1=3600000000071^IsOpen1=1^tail"));
    // Nine matches the name=value pieces sent; the closing "tail" has no '='.
    EXPECT_EQ(9, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &queryId));
    // One row means 'OLD' went and only the first record came in: the second reaches 4 through
    // CurCode1, OldInit1 and IsOpen1, but its empty IBAN is skipped.
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccIBAN"));
    // The selected value itself is compared here, so 1 is the IsBYB flag and not a number of rows.
    EXPECT_EQ(
        1, test::CountRows("SELECT IsBYB FROM OrnAccIBAN WHERE AccBalance = 3012 AND AccClient = 12345678"));
    // Without its account list an answer leaves the correspondence as it is.
    ASSERT_EQ(0, Answer(id, "^Answer=Повторно^"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccIBAN"));
}

TEST_F(IbanWorld, AFailedReplacementKeepsTheOldCorrespondenceAndTheAnswerUnstored) {
    const long id = NewRequest();
    // The trigger refuses only the insert, so the delete before it has already succeeded and the
    // old row can survive only by being rolled back.
    Sql("CREATE TRIGGER RefuseIban BEFORE INSERT ON OrnAccIBAN WHEN NEW.IBAN = 'BAD' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // No IsOpen1 is needed: CurCode1, OldInit1 and IBAN1 already complete the record, and the
    // refused insert makes Process return -1.
    EXPECT_EQ(-1, Answer(id, "^AccSepl=1^CurCode1=933^OldInit1=3012123456789^IBAN1=BAD^"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccIBAN WHERE IBAN = 'OLD'"));
    long queryId = id;
    // The correspondence is replaced before the answer lines are stored, so the failure ends
    // Process before it writes them.
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID", &queryId));
}

} // namespace
