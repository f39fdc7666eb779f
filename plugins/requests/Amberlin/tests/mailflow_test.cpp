// A request list made through the plug-in's entry point goes to the loopback
// bank by the mail engine; the bank's answer, row by row with the IBANs, comes
// back in the next session and is stored with status 12; the print class then
// exports it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "classloader.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "entrypoints.h"
#include "interfaces.h"
#include "journal/printvalues.h"
#include "testing/journal/journal.h"
#include "mail/querywnd.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "querytype.h"
#include "testing/bank/loopback_bank.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "testing/mailsession.h"
#include "testing/bank/bank_crypto.h"

namespace {

using CLIENT_SQUERY::sQuery;

struct RequestListMail : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    test::LoopbackBank bank{inst.dir().native()};
    std::string sent;

    RequestListMail() {
        if (!MainConnection) MainConnection = &test::database();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        test::UseTestCrypto(inst, test::database(), bank);
        Sql("UPDATE Officers SET KeyName = 'DEMO'"); // the officers sign with the client's key
        Sql("UPDATE OrnQueryTypes SET MailCode = 'IBANREQ', ShortText3 = 'IBANANS', Option1 = 1, Option2 = 1 "
            "WHERE QueryType = 208");
        // The bank answers a list with each row's IBAN.
        test::AnswerSealed(
            bank, "IBANANS",
            "^Npp2=1^Nch2=3012000000001^Name2=ПЕТРОВ П П^IBAN2=BY11DEMO30120000000001000^Reason=^", sent);
    }
    void Sql(const char* text) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text);
        ASSERT_EQ(1, sql.ExecProc()) << text;
    }
};

TEST_F(RequestListMail, AListIsSentAnsweredStoredWithStatus12AndItsAnswerExported) {
    // The list: imported from an own-layout file in the form, stored.
    inst.writeFile("own.txt",
                   "***** ^Type=208^\r\n[IN_PARAM]\r\n[OUT_PARAM]\r\n3012000000001 Петров П.П. 150.00\r\n########\r\n");
    sQueryType type;
    type.QueryType = 208;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    std::vector<CParam> params;
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    auto previous = orn::menu::SetPopupChooser([](HMENU menu, HWND, POINT, UINT) {
        return orn::menu::CommandByText(menu, "Импорт файла в формате импорта");
    });
    ui.onDialog(136, [&](test::Dialog& d) {
        ui.answerFile(inst.path("own.txt"));
        d.click(1011);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    CPluginModule module(inst.path("Res/Amberlin.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    orn::menu::SetPopupChooser(previous);
    MarvoSql& sql = test::database();
    ASSERT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 208"));
    // Its officer signs it as the journal does, and it is ready to send.
    test::SignAsTheJournal(test::CountRows("SELECT ID FROM OrnQuery WHERE QueryType = 208"), sql);

    // Sent, then answered in the next session.
    test::RunMailSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_NE(std::string::npos, sent.find("Name1=ПЕТРОВ П П")) << sent;
    test::RunMailSession();
    ASSERT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 208 AND Status = 12"));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = "
                                 "'IBAN2=BY11DEMO30120000000001000'"));

    // The answer as the journal lays it out for print, exported as CSV by the
    // plug-in's print class to the caller's file.
    const test::StoredQuery answered = test::lastQuery();
    ASSERT_EQ(12, answered.status());
    sQuery q = answered.record();
    CDocShowArray fields;
    sQueryType t;
    t.QueryType = 208;
    t.Load(MainConnection);
    FillDocShowAnswers(q, &fields, 1, &t, nullptr);
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryPrint", "RES\\Amberlin.dll")) << loader.GetErrorText().GetString();
    const CString csv = inst.path("answer.csv");
    ui.onDialog(152, [](test::Dialog& d) {
        d.click(1043);
        d.click(IDOK);
    });
    EXPECT_EQ(1, loader.Get<CIQueryPrint>()->PrintQuery(&q, &fields, nullptr, 1, const_cast<char*>(csv.GetString()),
                                                         1, 1, MainConnection, 0));
    std::ifstream in(orn::path::NativeString(csv), std::ios::binary);
    EXPECT_EQ(";Номер счета;ФИО;Номер счета(IBAN);Причина;\r\n1;3012000000001;ПЕТРОВ П П;BY11DEMO30120000000001000;;\r\n",
              std::string(std::istreambuf_iterator<char>(in), {}));
}

} // namespace
