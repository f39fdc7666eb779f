// Selvaric's check without the form, as another module calls CheckQuery: the
// header's and each row's refusals, and a valid recall completed (names of
// the documents, "_CBU", "Version", the list written again).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/win/codepage.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

// Has no "Npp" and gives its amounts as 100 and 40.5, so a list written again can be told from the
// list passed in.
const std::string kRow =
    "NameDoc=Платежное поручение~NumDoc=15~DateDoc=03.04.2017~ValDoc=USD~SumDoc=100~SumDocRes=40.5~";

// Runs the check through the plug-in's exported entry, with every message box answered by OK and
// kept in ui for the tests to read.
class SettlementRecallCheck : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    // Builds a recall whose header passes; a test varies only the list and the date. "_CBU" starts
    // as "old" and "Version" empty, which shows whether the check has overwritten them.
    static CLIENT_SQUERY::sQuery Recall(const std::string& table, const char* date = "02.03.2024") {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 189;
        for (auto [name, value] :
             std::vector<std::pair<const char*, std::string>>{{"003", date},
                                                              {"Acc", "BY50DEMO30120012345679100840"},
                                                              {"ClientName", "ООО \"Демо\""},
                                                              {"BenName", "ООО Бенефициар"},
                                                              {"BenAcc", "BY50DEMO30120012345679100840"},
                                                              {"_Table", table},
                                                              {"_CBU", "old"},
                                                              {"Version", ""}})
            q.AddParam(sInputParam(0, 0, name, value.c_str()));
        return q;
    }
    static std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
        CString value;
        q.GetParam(name, value);
        return value.GetString();
    }
    // The query goes in by address, so the caller sees what the check has changed. If the entry is
    // not found the result is 0, which is neither success (1) nor a refusal (-11).
    long Check(CLIENT_SQUERY::sQuery& q, CWnd* parent = nullptr) {
        CPluginModule module(session.installation().path("Res/Selvaric.so").GetString());
        auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        EXPECT_NE(nullptr, check);
        return check ? check(&q, parent) : 0;
    }
};

TEST_F(SettlementRecallCheck, AValidRecallIsCompletedAndItsListWrittenAgain) {
    // The second row sits on the edges of what is allowed: another name, an empty number and a sum
    // of 0.01.
    CLIENT_SQUERY::sQuery q =
        Recall(kRow + "NameDoc=счет~NumDoc=~DateDoc=04.04.2017~ValDoc=EUR~SumDoc=0.01~SumDocRes=1~");
    EXPECT_EQ(1, Check(q));
    EXPECT_TRUE(ui.messages().empty()) << "without a window the renaming is not told";
    // "Npp" is counted from 1 and the amounts gain two decimals: 100 becomes 100.00 and 40.5
    // becomes 40.50.
    EXPECT_EQ("Npp=1~NameDoc=Платежное поручение~NumDoc=15~DateDoc=03.04.2017~ValDoc=USD~SumDoc=100.00~"
              "SumDocRes=40.50~Npp=2~NameDoc=Платежное поручение~NumDoc=~DateDoc=04.04.2017~ValDoc=EUR~"
              "SumDoc=0.01~SumDocRes=1.00~",
              Param(q, "_Table"));
    EXPECT_EQ("1", Param(q, "Version"));
    EXPECT_EQ("old", Param(q, "_CBU")) << "no service centre is set up";
}

TEST_F(SettlementRecallCheck, EachFaultIsRefusedWithItsReason) {
    struct Case {
        std::string table;
        const char* date;
        std::string reason; // the start of the one message shown
    };
    // The part that all row refusals share; a case adds the field's caption and key and, where the
    // row matters, the document's number.
    const std::string field =
        "Параметр \"Список расчетных документов\" (_Table) не задан либо выбрано некорректное "
        "значение. \r\nНеверное значение поля ";
    // "SumDocRes" closes a row, and a field left out keeps the value of the row before. So
    // "NumDoc=2~SumDoc=5~SumDocRes=0~" after kRow has its name, date and currency, and fails only
    // on the rest, as document 2. "Npp=1~" closes no row and gives an empty list. The long name
    // has 31 characters against the 25 allowed and is refused before its missing date is looked
    // at. 31.02.2017 and the key "Other" already fail in the parsing, so their messages name no
    // row.
    const Case cases[] = {
        {kRow, "", "Параметр \"Дата заявления\" (003) не задан"},
        {"", "02.03.2024", "Параметр \"Список расчетных документов\" (_Table) не задан"},
        {"Npp=1~", "02.03.2024", "\"Параметр \"Список расчетных документов\" (_Table) не задан"},
        {"NameDoc=Платежное поручение длинное имя~SumDocRes=1~", "02.03.2024",
         field + "\"Наименование документа\" (NameDoc) \r\n\r\nДокумент № п/п 1"},
        {kRow + "NameDoc=Б~DateDoc=~SumDocRes=1~", "02.03.2024",
         field + "\"Дата документа\" (DateDoc) \r\n\r\nДокумент № п/п 2"},
        {kRow + "DateDoc=31.02.2017~SumDocRes=1~", "02.03.2024",
         " \"Параметр \"Список расчетных документов\" (_Table) содержит неверное значение типа Дата: "
         "'31.02.2017'."},
        {"NameDoc=А~NumDoc=12345678901~DateDoc=03.04.2017~ValDoc=USD~SumDoc=1~SumDocRes=1~", "02.03.2024",
         field + "\"№ документа\" (NumDoc)"},
        {"NameDoc=А~NumDoc=1~DateDoc=03.04.2017~ValDoc=XYZ~SumDoc=1~SumDocRes=1~", "02.03.2024",
         field + "\"Валюта документа\" (ValDoc)"},
        {"NameDoc=А~NumDoc=1~DateDoc=03.04.2017~ValDoc=USD~SumDoc=0.00~SumDocRes=1~", "02.03.2024",
         field + "\"Полная сумма документа\" (SumDoc)"},
        {kRow + "NumDoc=2~SumDoc=5~SumDocRes=0~", "02.03.2024",
         field + "\"Сумма остатка к платежу\" (SumDocRes) \r\n\r\nДокумент № п/п 2"},
        {"NameDoc=А~NumDoc=1~DateDoc=03.04.2017~ValDoc=USD~SumDoc=-0.01~SumDocRes=1~", "02.03.2024",
         field + "\"Полная сумма документа\" (SumDoc)"},
        {kRow + "NumDoc=2~SumDoc=5~SumDocRes=-100~", "02.03.2024",
         field + "\"Сумма остатка к платежу\" (SumDocRes) \r\n\r\nДокумент № п/п 2"},
        {"NameDoc=А~Other=1~", "02.03.2024",
         "\"Параметр \"Список расчетных документов\" (_Table) - содержит неверную форматную строку."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since exactly one message is expected. No window is passed, so
        // renaming "А" or "Б" adds none.
        ui.clearMessages();
        CLIENT_SQUERY::sQuery q = Recall(c.table, c.date);
        EXPECT_EQ(-11, Check(q)) << Cp1251ToUtf8(c.reason);
        ASSERT_EQ(1u, ui.messages().size()) << Cp1251ToUtf8(c.reason);
        // Position 0 is required: the refusal for a list without rows differs from the one for an
        // empty parameter by its leading quote.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.reason.c_str()))
            << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
    }
}

TEST_F(SettlementRecallCheck, WithAWindowEachRenamedDocumentIsToldByItsNumber) {
    CWinApp app{"Клиент-банк"};
    auto* main = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    // Four documents, the third and fourth giving only a name and a rest and taking the other
    // fields from the row before. Documents 1 and 4 are renamed; 2 already has the name and 3
    // differs from it only in case, hence two notices, numbered 1 and 4.
    CLIENT_SQUERY::sQuery q =
        Recall("NameDoc=Счет~DateDoc=03.04.2017~ValDoc=USD~SumDoc=1~SumDocRes=1~" + kRow +
               "NameDoc=платежное ПОРУЧЕНИЕ~SumDocRes=2~NameDoc=Акт~SumDocRes=3~");
    EXPECT_EQ(1, Check(q, main));
    // Destroyed before the ASSERT below, which would leave the test at once on failure.
    main->DestroyWindow();
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Внимание"), ui.messages()[0].caption);
    EXPECT_EQ(CString("Наименование документа было изменено:\r\nс \"Счет\" на \"Платежное "
                      "поручение\"\r\nДокумент № п/п1."),
              ui.messages()[0].text);
    EXPECT_NE(-1, ui.messages()[1].text.Find("с \"Акт\" на \"Платежное поручение\"\r\nДокумент № п/п4."));
    // The new name must also be in the list written back, not just in the notice.
    EXPECT_EQ(std::string::npos, Param(q, "_Table").find("Акт"));
    // A name that upper-cases to the payment order's stays as it was written.
    EXPECT_NE(std::string::npos, Param(q, "_Table").find("NameDoc=платежное ПОРУЧЕНИЕ~"));
}

} // namespace
