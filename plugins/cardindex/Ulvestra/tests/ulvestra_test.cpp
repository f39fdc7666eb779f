// The claimant's application (query type 91): its document list as it is
// kept in "_Table", its check as the journal runs it, and its form as the
// user fills it through the module named by the type.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../doclist.h"
#include "../resources.h"
#include "../ulvestradlg.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "plugins/cardindex/Kembrin/tests/formcall.h"
#include "platform/grid/core.h"
#include "pluginlib/sessionstart.h"
#include "testing/scripted_ui.h"

using namespace ulvestra;
using CLIENT_SQUERY::sQuery;

namespace {

// The demo bank (795, "DEMOBY2X") and a second one.
constexpr const char* kDemoAcc = "BY86DEMO30120000000000000002";
constexpr const char* kAlfaAcc = "BY10ALFA30120000000000000001";
const std::string kRow = "Npp=1~DocName=Платежное требование~DocNum=12~DocDate=01.03.2024~DocSum=150.00~"
                         "DocSumPr=Сто пятьдесят рублей 00 копеек~";

TEST(UlvestraTable, RowsAreTakenAtTheirSumInWords) {
    struct Case {
        std::string text;
        size_t rows;
        bool readable;
    } cases[] = {
        {kRow, 1, true},
        {kRow.substr(0, kRow.find("DocSumPr")), 0, true},
        {kRow + "junk~" + kRow, 2, true}, // a piece without "=" is no cell
        {kRow + "DocName=x~DocDate=31.02.2024~DocSumPr=~", 1, false},
        {kRow + "DocSum=abc~DocSumPr=~", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<sDocRow> rows;
        EXPECT_EQ(c.readable, ParseTable(c.text.c_str(), rows));
        ASSERT_EQ(c.rows, rows.size());
    }
    std::vector<sDocRow> rows;
    ASSERT_TRUE(ParseTable(kRow.c_str(), rows));
    EXPECT_EQ(CString("Платежное требование"), rows[0].Name);
    EXPECT_EQ(CString("12"), rows[0].Number);
    EXPECT_DOUBLE_EQ(150.0, rows[0].Sum.ToDouble());
}

TEST(UlvestraTable, ARowIsCompleteWithNameNumberDateAndAnAmount) {
    struct Case {
        const char* name;
        const char* number;
        long day;
        double sum;
        bool complete;
    } cases[] = {
        {" Акт", "1", 45000, 10, true},    {"   ", "1", 45000, 10, false},    {"Акт", " ", 45000, 10, false},
        {"Акт", "1", 0, 10, false},        {"Акт", "1", 45000, 0, false},     {"Акт", "1", 45000, -5, false},
        {"Акт", "1", 45000, -0.01, false}, {"Акт", "1", 45000, 0.004, false}, {"Акт", "1", 45000, 0.01, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sDocRow row;
        row.Name = c.name, row.Number = c.number, row.DocDate = Date(c.day), row.Sum = Money(c.sum);
        EXPECT_EQ(c.complete, RowComplete(row));
    }
}

class Ulvestra : public ::testing::Test {
protected:
    void SetUp() override {
        InstallIbanSetup();
        MarvoSql& sql = test::database();
        sql.SetLangCmd(
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
            "\"Contents#1\", AnalyticName) VALUES (0, 3, 796, '', 1, '/Минск/ул. Мира, 2/////ALFABY2X/', "
            "'ОАО \"Альфа\"')");
        ASSERT_EQ(1, sql.ExecProc());
        CBankDict::InitDictionary(MainConnection);
    }
    sQuery Record(std::map<std::string, std::string> changes = {}) {
        std::map<std::string, std::string> values = {{"DateRequest", "01.03.2024"},
                                                     {"ClientName", "старое имя"},
                                                     {"BIC", "ALFABY2X"},
                                                     {"BankName", "устаревшее"},
                                                     {"AccOld", kDemoAcc},
                                                     {"BICCurr", "DEMOBY2X"},
                                                     {"BankNameCurr", ""},
                                                     {"AccNew", kAlfaAcc},
                                                     {"BICNew", "ALFABY2X"},
                                                     {"BankNameNew", ""},
                                                     {"_Table", kRow}};
        for (const auto& [k, v] : changes)
            values[k] = v;
        sQuery q;
        q.QueryType = 91;
        for (const auto& [k, v] : values)
            q.AddParam(sInputParam(0, 0, k.c_str(), v.c_str()));
        return q;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }

    test::JournalSession session;
    test::ScriptedUi ui;
};

TEST_F(Ulvestra, TheCheckRefusesOnTheFieldAndBringsTheBanksUpToDate) {
    struct Case {
        std::map<std::string, std::string> changes;
        long control;
        const char* message; // the start of the box's text
    } cases[] = {
        {{{"DateRequest", "32.13.2024"}}, IDC_DATE, "Неверный формат даты заявки (DateRequest): 32.13.2024"},
        {{{"DateRequest", ""}}, IDC_DATE, "Параметр  \"Дата заявления\" (DateRequest)"},
        {{{"BIC", "NOSUCHXX"}}, IDC_BANK_SEND, "Параметр  \"Банк-отправитель\" (BIC)"},
        {{{"AccOld", "BY00DEMO30120000000000000002"}}, IDC_ACC_OLD, "Параметр  \"Прежний счет взыскателя\""},
        {{{"AccOld", kAlfaAcc}}, IDC_ACC_OLD, "Счет (AccOld): BY10ALFA30120000000000000001 не соответствует"},
        {{{"_Table", "  "}}, IDC_DOCS, "Параметр  \"Документы, требующие изменений\" (_Table)"},
        {{{"_Table", kRow + "DocName=Акт~DocNum=3~DocDate=~DocSum=1~DocSumPr=~"}},
         IDC_DOCS,
         "Неверный формат параметра в списке документов (_Table). Строка:\n DocName=Акт~DocNum=3~DocDate=~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        sQuery q = Record(c.changes);
        long control = 0;
        ui.clearMessages();
        ui.answer(IDOK);
        EXPECT_EQ(-11, CUlvestraDlg::CheckQueryInternal(q, nullptr, control));
        EXPECT_EQ(c.control, control);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << ui.messages()[0].text.GetString();
        EXPECT_EQ("Ошибка", ui.messages()[0].caption);
        if (c.control != IDC_DOCS) {
            EXPECT_EQ("устаревшее", Param(q, "BankName"))
                << "nothing is rewritten before the accounts passed";
        }
    }
    sQuery q = Record();
    long control = 0;
    ui.clearMessages();
    EXPECT_EQ(1, CUlvestraDlg::CheckQueryInternal(q, nullptr, control));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(CBankDict::GetNameByCode(796, 0), Param(q, "BankName"));
    EXPECT_EQ(CBankDict::GetRealBICByDate(795), Param(q, "BICCurr"));
    EXPECT_EQ(std::string(GetPassport()->NameFirma), Param(q, "ClientName"));
}

TEST_F(Ulvestra, ANewApplicationIsFilledDocumentByDocumentAndStoredPrepared) {
    int documents = 0;
    ui.onDialog(IDD_DOC, [&](test::Dialog& d) {
        ++documents;
        d.type(IDC_DOC_NAME, "Платежное требование~1");
        d.type(IDC_DOC_NUMBER, "12");
        d.retype(IDC_DOC_DATE, "01032024");
        d.type(IDC_DOC_SUM, "150");
        ui.answer(IDOK);
        d.click(IDOK);
        ASSERT_FALSE(d.ended()) << "a \"~\" in the name would break the list";
        EXPECT_EQ("Ошибка", ui.messages().back().caption);
        EXPECT_EQ(IDC_DOC_NAME, d.focusId());
        d.retype(IDC_DOC_NAME, "Платежное требование");
        d.click(IDOK);
    });
    ui.onDialog(IDD_ULVESTRA, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - добавление"));
        EXPECT_EQ(CString(GetPassport()->NameFirma), d.text(IDC_CLIENT));
        EXPECT_FALSE(d.isEnabled(IDC_CLIENT));
        EXPECT_EQ(-1, d.selection(IDC_BANK_SEND));
        EXPECT_NE(-1, d.text(IDC_BANK_OLD).Find("795"));
        EXPECT_NE(-1, d.text(IDC_BANK_NEW).Find("795"));
        d.choose(IDC_BANK_SEND, " 796 (ALFABY2X) ОАО \"Альфа\"");
        d.choose(IDC_BANK_NEW, " 796 (ALFABY2X) ОАО \"Альфа\"");
        d.type(IDC_ACC_OLD, kDemoAcc);
        d.type(IDC_ACC_NEW, kAlfaAcc);
        d.focus(IDC_DOCS);
        d.press(VK_INSERT);
        d.click(IDOK);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 91, 0));
    EXPECT_EQ(1, documents);
    test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(91, q.type());
    EXPECT_EQ(16, q.status());
    EXPECT_EQ(kDemoAcc, q.param("AccOld"));
    EXPECT_EQ(kAlfaAcc, q.param("AccNew"));
    EXPECT_EQ(CBankDict::GetRealBICByDate(796), q.param("BICNew"));
    EXPECT_EQ(0u, q.param("_Table").find("Npp=1~DocName=Платежное требование~DocNum=12~DocDate=01.03.2024~"
                                         "DocSum=150.00~DocSumPr="));
    // The name is offered next time.
    std::ifstream ini(std::string(session.installation().folder()) + "/TXT/CacheData.ini");
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("Платежное требование~")) << text.str();
}

TEST_F(Ulvestra, AnEditedApplicationInStatus20IsStoredPreparedAndItsRowsCanBeDeleted) {
    sQuery q = Record({{"_Table", kRow + kRow}});
    q.Officer = 1;
    q.Err.Status = 20;
    ASSERT_EQ(1, q.Insert(&test::database(), 1));
    ui.onDialog(IDD_ULVESTRA, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(IDC_DOCS)));
        ASSERT_NE(nullptr, grid);
        d.focus(IDC_DOCS);
        grid->SetCurrentCell(2, 1);
        ui.answer(IDYES);
        d.press(VK_DELETE);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages().back().text.Find("документ с номером N 12"));
        EXPECT_EQ(UINT(MB_DEFBUTTON2), ui.messages().back().defaultButton());
        // The current cell was on the last row: it moves up to the new last row.
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        EXPECT_EQ(1u, row);
        d.click(IDOK);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 91, 1, q.ID, 20));
    test::StoredQuery stored(q.ID);
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(std::string::npos, stored.param("_Table").find("Npp=2"));
    EXPECT_EQ("01.03.2024", stored.param("DateRequest"));

    // A copy takes accounts, banks and documents, and today's date.
    ui.onDialog(IDD_ULVESTRA, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - копия"));
        d.click(IDOK);
    });
    ASSERT_EQ(1, cardindex_test::CallForm(session, 91, 2, q.ID, 16));
    test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(q.ID, copy.id());
    EXPECT_EQ(16, copy.status());
    EXPECT_EQ(kDemoAcc, copy.param("AccOld"));
    EXPECT_EQ(stored.param("_Table"), copy.param("_Table"));
    char today[16] = {};
    Date now;
    std::snprintf(today, sizeof today, "%02d.%02d.%04ld", now.GetDay(), now.GetMonth(), now.GetYear());
    EXPECT_EQ(today, copy.param("DateRequest"));
}

TEST_F(Ulvestra, RememberedNamesAreReadWholeHoweverLongTheListGrew) {
    std::string names;
    for (int i = 0; i < 60; ++i)
        names += "Документ номер " + std::to_string(i) + "~";
    ASSERT_GT(names.size(), 1023u);
    session.installation().writeFile("TXT/CacheData.ini", "[QT_91_PRI]\nDocName=" + names + "\n");
    ui.onDialog(IDD_DOC, [&](test::Dialog& d) {
        EXPECT_EQ(60, static_cast<int>(::SendMessage(d.item(IDC_DOC_NAME), CB_GETCOUNT, 0, 0)));
        d.click(IDCANCEL);
    });
    ui.onDialog(IDD_ULVESTRA, [&](test::Dialog& d) {
        d.focus(IDC_DOCS);
        d.press(VK_INSERT);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, cardindex_test::CallForm(session, 91, 0));
}

} // namespace
