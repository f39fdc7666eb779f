// The registers of payment requests as a user works with them from the
// journal: requests stored as the journal stores them, then New, the
// register's type, "Добавить списком" for the period and OK; a row deleted
// and the form cancelled; a row deleted and a failure injected in the middle
// of the save. Both registers: 30 of rouble requests, 230 of currency ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../reestr.h"
#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/grid/core.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "pluginlib/squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

// The plug-ins register their own tables; the logic tested here opens no menu.
HINSTANCE reestr::ResourceModule() {
    return nullptr;
}

namespace {

using CLIENT_SQUERY::sQuery;

class Reestrs : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    MarvoSql& sql = test::database();

    void SetUp() override {
        Date::SetFormat(static_cast<sDateFormat>(3));
        Date::SetSeparator('.');
        ASSERT_EQ(1, CBankDict::InitDictionary(&sql));
        std::snprintf(GetGlobalData()->NatCurrencyISO, sizeof GetGlobalData()->NatCurrencyISO, "BYN");
        ui.onMessage([](const test::MessageRecord& m) {
            return m.buttons() == MB_YESNO ? IDYES : m.buttons() == MB_OKCANCEL ? IDOK : IDOK;
        });
    }

    long Exec(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        return sql.ExecProc();
    }
    long Count(const std::string& text) {
        sql.SetLangCmd(text.c_str());
        long n = -1;
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Bind(&n);
                while (sql.Fetch()) {
                }
            }
        return n;
    }
    // A request stored as the journal stores one (prepared, officer 1).
    long Store(long type, std::vector<std::pair<const char*, const char*>> params, long state = 16) {
        sQuery q;
        q.QueryType = type;
        q.Err.Status = state;
        q.Officer = 1;
        for (auto& [name, value] : params)
            q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(&sql, 1));
        return q.ID;
    }
    long Request(const char* number, const char* amount) {
        return Store(29, {{"N_plt", number},
                          {"DatePlt", "01.03.2017"},
                          {"004", amount},
                          {"ISO", "933"},
                          {"IDReestr", "0"},
                          {"NReestr", "0"}});
    }
    static std::string ReadFile(const CString& path) {
        std::ifstream in(path.GetString(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str(); // CP1251, as the literals here
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    // What a request says of its register: "IDReestr/NReestr/DateReestr".
    std::string Link(long id) {
        test::StoredQuery q(id);
        return q.param("IDReestr") + "/" + q.param("NReestr") + "/" + q.param("DateReestr");
    }
    long Links(long reestrId) {
        return Count("SELECT count(*) FROM OrnReestrLinks WHERE ReestrID = " + std::to_string(reestrId));
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_R_GRID)));
    }
    // "Добавить списком" with the proposed period.
    void FillFromBase(test::Dialog& d) {
        d.click(IDC_R_FILL);
        d.pump();
    }
    // Deletes the list row of a request through the grid's Delete key.
    void DeleteRow(test::Dialog& d, const char* number) {
        CGXGridCore& grid = Grid(d);
        ROWCOL row = 0;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r)
            if (std::string(grid.GetValueRowCol(r, 1).GetString()) == number) row = r;
        ASSERT_NE(0u, row) << number;
        grid.SetCurrentCell(row, 1);
        d.focus(IDC_R_GRID);
        d.press(VK_DELETE);
    }
    // A register of the two requests made through the journal; its ID.
    long NewRegister(long type, UINT formId) {
        ui.onDialog(IDD_REESTR_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
        ui.onDialog(formId, [&](test::Dialog& d) {
            FillFromBase(d);
            EXPECT_EQ(3u, Grid(d).GetRowCount()) << Messages(); // two title rows, two requests
            d.click(IDOK);
        });
        EXPECT_EQ(1, session.journal().newQuery(type)) << Messages() << Cp1251ToUtf8(session.journal().error());
        test::StoredQuery reg = test::lastQuery();
        EXPECT_EQ(type, reg.type());
        EXPECT_EQ(16, reg.status());
        return reg.id();
    }
};

TEST_F(Reestrs, ARegisterFilledFromTheBaseNamesItsRequestsAndCancelKeepsWhatIsStored) {
    const long a = Request("11", "100.00"), b = Request("12", "250.50");
    // Neither a request in an excluded state, nor one signed, sent or answered
    // (the check would refuse it), nor one of another register is offered.
    for (long state : {20L, 17L, 13L, 4L})
        Store(29, {{"N_plt", "13"}, {"DatePlt", "01.03.2017"}, {"004", "1"}, {"ISO", "933"}}, state);
    Store(29, {{"N_plt", "14"}, {"DatePlt", "01.03.2017"}, {"004", "1"}, {"ISO", "933"}, {"IDReestr", "999"}});
    const long id = NewRegister(30, IDD_REESTR_FRAME);
    test::StoredQuery reg(id);
    const std::string number = reg.param("N_plt"), date = reg.param("DatePlt");
    EXPECT_EQ("2", reg.param("CountReq"));
    EXPECT_NE(std::string::npos, reg.param("ListReq").find("~" + std::to_string(a) + "~11~"));
    EXPECT_NE(std::string::npos, reg.param("ListReq").find("~" + std::to_string(b) + "~12~"));
    EXPECT_FALSE(reg.param("MFO1").empty());
    for (long member : {a, b})
        EXPECT_EQ(std::to_string(id) + "/" + number + "/" + date, Link(member));
    EXPECT_EQ(2, Links(id));

    // A copy starts as a new register: the next number and an empty list.
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        EXPECT_EQ(0, d.caption().Find("Реестр платежных требований - копия"));
        EXPECT_EQ(CString(std::to_string(std::stol(number) + 1).c_str()), d.text(IDC_R_NUMBER));
        EXPECT_EQ(1u, Grid(d).GetRowCount());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().copyQuery(id));

    // The list exported and printed from the grid's context commands.
    test::Installation& inst = session.installation();
    const CString exported = inst.path("list.txt"), printed = inst.path("printed.txt");
    // A printer that keeps the job beside itself, as "printed.txt".
    inst.writeFile("lp", "#!/bin/sh\nfor a; do last=$a; done\ncp \"$last\" \"$(dirname \"$0\")/printed.txt\"\n");
    chmod(inst.path("lp").GetString(), 0755);
    inst.writeIni("OrnClient.ini", "Print", "Program", inst.path("lp"));
    ui.answerFile(exported);
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        CWnd* grid = CWnd::FromHandle(d.item(IDC_R_GRID));
        grid->SendMessage(WM_COMMAND, 17077, 0);
        grid->SendMessage(WM_COMMAND, 17079, 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().editQuery(id));
    const std::string rowA = "11\t01.03.2017\t100.00\t\t\t" + std::to_string(a) + "\r\n";
    EXPECT_EQ("Номер\tДата\tСумма\tИсполн. документ\t\tID\r\n\t\t\tНомер\tДата\t\r\n" + rowA +
                  "12\t01.03.2017\t250.50\t\t\t" + std::to_string(b) + "\r\n",
              ReadFile(exported));
    const std::string print = ReadFile(printed);
    EXPECT_EQ(0u, print.find("Список платежных поручений\r\n")) << print;
    EXPECT_NE(std::string::npos, print.find(rowA));

    // A row deleted, then Cancel: nothing stored changes.
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        EXPECT_EQ(3u, Grid(d).GetRowCount());
        DeleteRow(d, "11");
        EXPECT_EQ(2u, Grid(d).GetRowCount());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().editQuery(id));
    EXPECT_EQ(std::to_string(id) + "/" + number + "/" + date, Link(a));
    EXPECT_EQ(2, Links(id));
    EXPECT_EQ("2", test::StoredQuery(id).param("CountReq"));

    // Saved again unchanged (Enter in the number field only moves on): its own members pass the check.
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        d.focus(IDC_R_NUMBER);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(IDC_R_DATE, ::GetDlgCtrlID(::GetFocus()));
        d.click(IDOK);
    });
    EXPECT_EQ(1, session.journal().editQuery(id)) << Messages();
    EXPECT_EQ(2, Links(id));

    // A row deleted, then OK: the request leaves the register at the save.
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        DeleteRow(d, "11");
        d.click(IDOK);
    });
    ui.clearMessages();
    EXPECT_EQ(1, session.journal().editQuery(id)) << Messages();
    EXPECT_EQ(1u, ui.messages().size()) << Messages(); // the delete asked, nothing else
    EXPECT_EQ("0/0/", Link(a));
    EXPECT_EQ(std::to_string(id) + "/" + number + "/" + date, Link(b));
    EXPECT_EQ(1, Links(id));
    EXPECT_EQ("1", test::StoredQuery(id).param("CountReq"));

    // Deleted from the journal: its member is free again and its links are gone;
    // a request its stale list still names but that joined another register stays there.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryInputParam SET Value = '999' WHERE NameParam = 'IDReestr' AND QueryID = " +
                      std::to_string(a)));
    ASSERT_EQ(1, Exec("UPDATE OrnQueryInputParam SET Value = '~" + std::to_string(a) + "~11~01.03.2017~100.00 BYN~~~|' || Value WHERE NameParam = 'ListReq' AND QueryID = " + std::to_string(id)));
    EXPECT_EQ(1, session.journal().deleteQuery(id)) << Messages();
    EXPECT_EQ("999", test::StoredQuery(a).param("IDReestr"));
    EXPECT_EQ("0/0/", Link(b));
    EXPECT_EQ(0, Links(id));
}

TEST_F(Reestrs, AMembersStoredRowsAreThoseOfAWholeStoreWithTheLinksSet) {
    // Rows "number name value" of a query, in their order.
    auto rows = [&](long id) {
        std::vector<std::string> out;
        sql.SetLangCmd(("SELECT NumParam, NameParam, Value FROM OrnQueryInputParam WHERE QueryID = " +
                        std::to_string(id) + " ORDER BY NumParam").c_str());
        long num = 0;
        char name[32] = {}, value[257] = {};
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Bind(&num), sql.Bind(name, 31), sql.Bind(value, 256);
                while (sql.Fetch())
                    out.push_back(std::to_string(num) + " " + name + " " + value);
            }
        return out;
    };
    const std::string longName(300, 'N');
    // Rows in the order a store writes them; one with a value of two rows;
    // one whose rows were numbered with a gap (a store numbers them anew).
    const long plain = Request("41", "1.00");
    const long twoRows = Store(29, {{"N_plt", "42"},
                                    {"DatePlt", "01.03.2017"},
                                    {"004", "2.00"},
                                    {"Name", longName.c_str()},
                                    {"IDReestr", "0"},
                                    {"DateReestr", ""}});
    const long gap = Request("43", "3.00");
    ASSERT_EQ(1, Exec("UPDATE OrnQueryInputParam SET NumParam = NumParam + 10 WHERE NumParam > 1 AND QueryID = " +
                      std::to_string(gap)));
    ui.onDialog(IDD_REESTR_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        FillFromBase(d);
        EXPECT_EQ(4u, Grid(d).GetRowCount()) << Messages();
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(30)) << Messages();
    test::StoredQuery reg = test::lastQuery();
    const std::string id = std::to_string(reg.id()), number = reg.param("N_plt"), date = reg.param("DatePlt");
    EXPECT_EQ((std::vector<std::string>{"0 N_plt 41", "1 DatePlt 01.03.2017", "2 004 1.00", "3 ISO 933",
                                        "4 IDReestr " + id, "5 NReestr " + number, "6 DateReestr " + date}),
              rows(plain));
    EXPECT_EQ((std::vector<std::string>{"0 N_plt 42", "1 DatePlt 01.03.2017", "2 004 2.00",
                                        "3 Name " + longName.substr(0, 248), "4 Name#1 " + longName.substr(248),
                                        "5 IDReestr " + id, "6 DateReestr " + date, "7 NReestr " + number}),
              rows(twoRows));
    EXPECT_EQ((std::vector<std::string>{"0 N_plt 43", "1 DatePlt 01.03.2017", "2 004 3.00", "3 ISO 933",
                                        "4 IDReestr " + id, "5 NReestr " + number, "6 DateReestr " + date}),
              rows(gap));
}

TEST_F(Reestrs, AFailureInTheMiddleOfTheSaveLeavesRegisterLinksAndMembersAsTheyWere) {
    const long a = Request("21", "10.00"), b = Request("22", "20.00");
    const long id = NewRegister(30, IDD_REESTR_FRAME);
    const std::string list = test::StoredQuery(id).param("ListReq");
    const std::string linkA = Link(a), linkB = Link(b);
    // The last member's link parameters cannot be written.
    for (const char* when : {"INSERT", "UPDATE"})
        ASSERT_EQ(1, Exec(std::string("CREATE TRIGGER Refuse") + when + " BEFORE " + when +
                          " ON OrnQueryInputParam WHEN NEW.QueryID = " + std::to_string(b) +
                          " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.clearMessages();
    bool stayedOpen = false;
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        DeleteRow(d, "21");
        d.click(IDOK);
        stayedOpen = !d.ended();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().editQuery(id));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(ui.messages().empty()); // the failure was told
    EXPECT_EQ(list, test::StoredQuery(id).param("ListReq"));
    EXPECT_EQ(linkA, Link(a));
    EXPECT_EQ(linkB, Link(b));
    EXPECT_EQ(2, Links(id));

    // A new register failing the same way stores nothing at all.
    const long before = test::queryCount();
    const long c = Request("23", "30.00");
    ASSERT_EQ(1, Exec("DROP TRIGGER RefuseINSERT"));
    ASSERT_EQ(1, Exec("DROP TRIGGER RefuseUPDATE"));
    ASSERT_EQ(1, Exec("CREATE TRIGGER RefuseC BEFORE INSERT ON OrnQueryInputParam WHEN NEW.QueryID = " +
                      std::to_string(c) + " AND NEW.NameParam = 'DateReestr' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_EQ(1, Exec("CREATE TRIGGER RefuseCU BEFORE UPDATE ON OrnQueryInputParam WHEN NEW.QueryID = " +
                      std::to_string(c) + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.onDialog(IDD_REESTR_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
    ui.onDialog(IDD_REESTR_FRAME, [&](test::Dialog& d) {
        FillFromBase(d);
        EXPECT_EQ(2u, Grid(d).GetRowCount()); // only the free request
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(30));
    EXPECT_EQ(before + 1, test::queryCount()); // the request only
    EXPECT_EQ("0/0/", Link(c));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnReestrLinks WHERE QueryID = " + std::to_string(c)));

    // Deleting the register while a member cannot be released: the journal's
    // answer says so, and members and link rows stay as they were.
    ASSERT_EQ(1, Exec("CREATE TRIGGER RefuseB BEFORE UPDATE ON OrnQueryInputParam WHEN NEW.QueryID = " +
                      std::to_string(b) + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_EQ(1, Exec("CREATE TRIGGER RefuseBI BEFORE INSERT ON OrnQueryInputParam WHEN NEW.QueryID = " +
                      std::to_string(b) + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(0, session.journal().deleteQuery(id));
    EXPECT_EQ(0, session.journal().error().Find("Требования удаленного реестра не освобождены."));
    EXPECT_EQ(linkA, Link(a));
    EXPECT_EQ(linkB, Link(b));
    EXPECT_EQ(2, Links(id));
}

TEST_F(Reestrs, ACurrencyRegisterListsTheConvertedAmounts) {
    const long a = Store(229, {{"N_plt", "31"},
                               {"DatePlt", "01.03.2017"},
                               {"Conv", "1"},
                               {"A04", "100.00"},
                               {"ISO", "840"},
                               {"AmConv", "95.00"},
                               {"CurrConv", "978"},
                               {"IDReestr", "0"}});
    const long b = Store(229, {{"N_plt", "32"}, {"DatePlt", "01.03.2017"}, {"Conv", "0"}, {"A04", "50.00"},
                               {"ISO", "840"}, {"IDReestr", "0"}});
    Request("33", "7.00"); // a rouble request is no member of it
    const long id = NewRegister(230, IDD_REESTR_FORM);
    test::StoredQuery reg(id);
    EXPECT_EQ("2", reg.param("CountReq"));
    const std::string list = reg.param("ListReq");
    EXPECT_NE(std::string::npos, list.find("~95.00 EUR~")) << list;
    EXPECT_NE(std::string::npos, list.find("~50.00 USD~")) << list;
    EXPECT_EQ(2, Links(id));
    for (long member : {a, b})
        EXPECT_EQ(std::to_string(id), test::StoredQuery(member).param("IDReestr"));

    // Its bank is stored as the BIC and read back from it; Cancel after a
    // deleted row keeps the register as stored.
    EXPECT_EQ(std::string(CBankDict::GetBICbyCode(GetPassport()->MFO)), reg.param("MFO1"));
    ui.onDialog(IDD_REESTR_FORM, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.text(IDC_R_BANK).Find(CBankDict::GetBICbyCode(GetPassport()->MFO)));
        DeleteRow(d, "31");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().editQuery(id));
    EXPECT_EQ(std::to_string(id), test::StoredQuery(a).param("IDReestr"));
    EXPECT_EQ(2, Links(id));
}

TEST_F(Reestrs, TheStateAndDeleteHooksGuardTheMembers) {
    const long a = Request("41", "10.00");
    sQuery reg;
    reg.QueryType = 30;
    reg.AddParam(sInputParam(0, 0, "DatePlt", "01.03.2017"));
    reg.AddParam(sInputParam(0, 0, "ListReq", ("~" + std::to_string(a) + "~41~01.03.2017~10.00BYN~~~").c_str()));
    // Only 17 is examined; a member still prepared keeps the register back.
    EXPECT_EQ(1, reestr::PrefStateQuery(reestr::kRouble, &reg, 16));
    EXPECT_EQ(0, reestr::PrefStateQuery(reestr::kRouble, &reg, 17));
    EXPECT_EQ(0, reg.Err.ErrorText.Find("Некоторые требования из реестра не подготовлены"));
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(a)));
    // The sending deadline: the eleventh day after the register's date, at midnight.
    struct {
        int day, hour, minute;
        int allowed;
    } cases[] = {{11, 23, 59, 1}, {12, 0, 1, 0}};
    for (const auto& c : cases) {
        Date now;
        now.Reset(static_cast<unsigned char>(c.day), 3, 2017, c.hour, c.minute, 0);
        orn::clock::UseTestClock((now.ToLong() - Date(1, 1, 1970).ToLong()) * 86400LL + c.hour * 3600 +
                                 c.minute * 60);
        reg.Err.ErrorText.Empty();
        EXPECT_EQ(c.allowed, reestr::PrefStateQuery(reestr::kRouble, &reg, 17)) << c.day;
        EXPECT_EQ(c.allowed ? -1 : 0, reg.Err.ErrorText.Find("Реестр платежных требований не может быть"));
        // The currency register has no deadline.
        EXPECT_EQ(1, reestr::PrefStateQuery(reestr::kCurrency, &reg, 17));
    }
    orn::clock::UseRealClock();
    // A member in 17 forbids the delete.
    EXPECT_EQ(0, reestr::PrefDelQuery(reestr::kRouble, &reg, nullptr));
    EXPECT_EQ(0, reg.Err.ErrorText.Find("Некоторые требования из реестра уже подготовлены"));
    // A list that cannot be read asks; Cancel keeps the register.
    sQuery broken;
    broken.AddParam(sInputParam(0, 0, "ListReq", "~1~2"));
    for (int answer : {IDCANCEL, IDOK}) {
        ui.clearMessages();
        ui.answer(answer);
        EXPECT_EQ(answer == IDOK ? 1 : 0, reestr::PrefDelQuery(reestr::kRouble, &broken, nullptr));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find("Нарушен формат параметра \"ListReq\""));
        EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), ui.messages()[0].defaultButton());
    }
    EXPECT_EQ(0, reestr::PrefStateQuery(reestr::kRouble, &broken, 17));
    EXPECT_EQ(0, broken.Err.ErrorText.Find("Нарушен формат параметра \"ListReq\" (список требований).\r\nПопробуйте"));
}

TEST_F(Reestrs, TheCheckComparesTheListWithTheStoredRequests) {
    const long good = Request("61", "100.00");
    const long ready = Store(29, {{"N_plt", "62"}, {"DatePlt", "01.03.2017"}, {"004", "1.00"}}, 17);
    const long linked = Store(29, {{"N_plt", "63"}, {"DatePlt", "01.03.2017"}, {"004", "1.00"}, {"IDReestr", "12"}});
    const long order = Store(9, {{"N_plt", "64"}});
    auto item = [](long id, const char* number, const char* amount, const char* date = "01.03.2017") {
        return "~" + std::to_string(id) + "~" + number + "~" + date + "~" + amount + " USD~~~";
    };
    struct Case {
        std::string list, count;
        int result;
        const char* message; // the box's text begins with it; null: passes without a box
    } cases[] = {
        {item(good, "61", "100.00"), "1", 1, nullptr},
        {"", "0", 1, nullptr},
        {item(good, "61", "100.00"), "3", -11, "Параметр \"Кол-во требований в реестре\"(CountReq)"},
        {"~1~2", "1", -1, "Параметр \"Платежные требования\"(ListReq) имеет не верный формат"},
        {item(9999, "61", "100.00"), "1", -11, "Параметр \"Платежные требования\"(ListReq) задан неверно.\rПлатежное"},
        {item(order, "64", "0.00"), "1", -11, "Параметр \"Платежные требования\" (ListReq) задан неверно.\rДокумент"},
        {item(ready, "62", "1.00"), "1", -11, "Платежное требование с ID = "},
        {item(good, "61a", "100.00"), "1", -11, "Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nЗначение номера"},
        {item(linked, "63", "1.00"), "1", -11, "Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nПлатежное требование с ID ="},
        {item(good, "61", "100.02"), "1", -11, "Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nЗначение суммы"},
        {item(good, "61", "100.00", "02.03.2017"), "1", -11, "Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nЗначение даты"},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Case& c : cases) {
        sQuery reg;
        reg.QueryType = 30;
        reg.AddParam(sInputParam(0, 0, "N_plt", "7"));
        reg.AddParam(sInputParam(0, 0, "MFO1", "x"));
        reg.AddParam(sInputParam(0, 0, "ListReq", c.list.c_str()));
        reg.AddParam(sInputParam(0, 0, "CountReq", c.count.c_str()));
        ui.clearMessages();
        EXPECT_EQ(c.result, reestr::CheckReestrQuery(reestr::kRouble, &reg, nullptr)) << c.list;
        // The bank is always the passport's.
        CString mfo;
        reestr::LastParam(reg, "MFO1", mfo);
        EXPECT_EQ(CString(CBankDict::GetBICbyCode(GetPassport()->MFO)), mfo);
        if (!c.message) {
            EXPECT_TRUE(ui.messages().empty()) << Messages();
            CString list;
            reestr::LastParam(reg, "ListReq", list);
            // What passes carries the national currency.
            EXPECT_EQ(-1, list.Find("USD"));
            if (!c.list.empty()) {
                EXPECT_NE(-1, list.Find(GetGlobalData()->NatCurrencyISO)) << list.GetString();
            }
            continue;
        }
        ASSERT_EQ(1u, ui.messages().size()) << c.list;
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
    }
    // A bank missing from the dictionary is refused before the list is read; the
    // currency register checks nothing else.
    sQuery reg;
    reg.QueryType = 230;
    reg.AddParam(sInputParam(0, 0, "MFO1", "1"));
    reg.AddParam(sInputParam(0, 0, "ListReq", item(ready, "x", "1.00").c_str()));
    reg.AddParam(sInputParam(0, 0, "CountReq", "5"));
    ui.clearMessages();
    EXPECT_EQ(1, reestr::CheckReestrQuery(reestr::kCurrency, &reg, nullptr)) << Messages();
    const long mfo = GetPassport()->MFO;
    GetPassport()->MFO = 999999;
    EXPECT_EQ(-11, reestr::CheckReestrQuery(reestr::kCurrency, &reg, nullptr));
    GetPassport()->MFO = mfo;
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Значение параметра \"Банк получателя\"(MFO1)")) << Messages();
}

} // namespace
