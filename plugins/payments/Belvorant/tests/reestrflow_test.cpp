// The register of documents as a user opens it from the host's task menu:
// the period dialog first, then the window lists the stored currency orders
// of the period and the states chosen, sorts them by title clicks, keeps the
// sort over a reload from F7's period dialog; a failed list is said once,
// from the window.
#include <shapefil.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "platform/grid/gridinput.h"
#include "reestrflow.h"

namespace belvorant_test {

TEST_F(ReestrFlow, TheCurrencyOrdersOfTheMonthAreListedSortedAndKeptSortedOverAReload) {
    const long a = Store(18, 16,
                         {{"Date", "01.12.2026"},
                          {"Number", "3"},
                          {"Receiver", "Бета"},
                          {"AccRec", "DE01"},
                          {"005", "200.00"},
                          {"026", "840"},
                          {"BankCode", "DEUTDEFF"}},
                         ThisMonth(1, "10:00:00").c_str());
    const long b = Store(18, 17, {{"Number", "1"}, {"Receiver", "Альфа"}, {"005", "300.00"}},
                         ThisMonth(1, "09:00:00").c_str());
    Store(18, 6, {{"Number", "2"}, {"Receiver", "Альфа"}, {"005", "50.00"}},
          ThisMonth(1, "08:00:00").c_str());
    Store(18, 16, {{"Number", "4"}, {"Receiver", "Гамма"}}, "2001-01-01 10:00:00.000");
    Store(9, 16, {{"N_plt", "5"}}, ThisMonth(1, "11:00:00").c_str());
    const long c = Store(18, 17, {{"Number", "6"}, {"Receiver", "Альфа"}, {"005", "100.00"}},
                         ThisMonth(1, "12:00:00").c_str());
    Column("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + std::to_string(a) +
           ", 1, 'BankRef=REF=1')");

    OnPeriod("18 - Платежное поручение в валюте", {16, 17});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("", Messages());

    sPeriodSel month;
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString("Реестр документов (тип 18) ") + ReestrPeriodTextLower(month.From, month.To), title);
    EXPECT_EQ(0, title.Find("Реестр документов (тип 18) за период c 01."));

    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(10u, grid.GetColCount());
    // The groups over their columns in the first title row, the captions below.
    EXPECT_EQ(CString("Дата создания запроса"), Cell(grid, 0, 1));
    EXPECT_EQ(CString("Бенефициар"), Cell(grid, 0, 5));
    EXPECT_EQ(CString("Банк получателя"), Cell(grid, 1, 5));
    EXPECT_EQ(CString("Сумма и валюта поручения"), Cell(grid, 0, 8));
    EXPECT_EQ(CString("Сумма"), Cell(grid, 1, 8));
    // The states 16 and 17 of the month, by ID; an empty bank name takes "BankCode".
    ASSERT_EQ(4u, grid.GetRowCount());
    EXPECT_EQ((std::vector<std::string>{"3", "1", "6"}), Col(grid, 4));
    EXPECT_EQ((std::vector<std::string>{"DEUTDEFF", "", ""}), Col(grid, 5));
    EXPECT_EQ((std::vector<std::string>{"Подготовлен", "Готов к отправке", "Готов к отправке"}),
              Col(grid, 10));
    EXPECT_EQ(ThisMonth(1, "10:00:00").substr(8, 2) + "." + ThisMonth(1, "").substr(5, 2) + "." +
                  ThisMonth(1, "").substr(0, 4) + " 10:00:00",
              Col(grid, 1)[0]);
    // The bank's answer lines came with the query.
    CString ref;
    Doc(frame)->m_shown[0]->GetParam("BankRef", ref);
    EXPECT_EQ(CString("REF=1"), ref);
    EXPECT_EQ(a, Doc(frame)->m_shown[0]->ID);

    // The receiver's title, then the number's: the number breaks the tie.
    gx::input::Click(grid, 0, 6);
    gx::input::Click(grid, 0, 4);
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Альфа", "Бета"}), Col(grid, 6));
    EXPECT_EQ((std::vector<std::string>{"1", "6", "3"}), Col(grid, 4));
    EXPECT_EQ(b, Doc(frame)->m_shown[0]->ID);
    EXPECT_EQ(c, Doc(frame)->m_shown[1]->ID);
    // The number's title again changes nothing.
    gx::input::Click(grid, 0, 4);
    EXPECT_EQ((std::vector<std::string>{"1", "6", "3"}), Col(grid, 4));

    // A click into the rows keeps the chain; F7's period dialog reloads in that order.
    gx::input::Click(grid, 2, 2);
    OnPeriod("18 - Платежное поручение в валюте", {16, 17});
    Command(frame, 32772);
    WaitFor(frame, "Готово!");
    EXPECT_EQ((std::vector<std::string>{"1", "6", "3"}), Col(grid, 4));
    // Every load of the window sends the task code of its menu row.
    EXPECT_EQ(19.01, Doc(frame)->m_task);
    EXPECT_EQ("", Messages());
}

// Each listed query comes as a load of it gives it, with its answer lines
// after its parameters: a value stored over several rows is whole, and the
// lines of one query go to none of its neighbours, whatever the order their
// IDs and times of creation give them (c was created before b); each names
// its own account's IBAN and currency (b's account is not among the client's).
TEST_F(ReestrFlow, EachListedQueryComesWholeWithItsOwnAnswerLines) {
    const std::string longName(600, 'Z');
    const long a = Store(18, 16, {{"Number", "1"}, {"Receiver", longName.c_str()}, {"005", "1.00"}},
                         ThisMonth(1, "09:00:00").c_str());
    Store(18, 6, {{"Number", "2"}}, ThisMonth(1, "09:30:00").c_str());
    const long b = Store(18, 16, {{"Number", "3"}}, ThisMonth(1, "10:00:00").c_str());
    const long c = Store(18, 16, {{"Number", "4"}, {"Receiver", "Гамма"}}, ThisMonth(1, "08:00:00").c_str());
    Column("UPDATE OrnQuery SET AccClient = 87654321 WHERE ID = " + std::to_string(b));
    for (const auto& [id, line, text] :
         {std::tuple{b, 1, "BankRef=B1"}, {b, 2, "Note=a=b"}, {b, 3, "=nameless"}, {c, 1, "BankRef=C1"}})
        Column("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + std::to_string(id) +
               ", " + std::to_string(line) + ", '" + text + "')");

    OnPeriod("18 - Платежное поручение в валюте", {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("", Messages());
    const auto& shown = Doc(frame)->m_shown;
    ASSERT_EQ(3u, shown.size());
    const std::vector<std::vector<std::pair<std::string, std::string>>> answers{
        {}, {{"BankRef", "B1"}, {"Note", "a=b"}}, {{"BankRef", "C1"}}};
    const long ids[] = {a, b, c};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        CLIENT_SQUERY::sQuery loaded;
        loaded.ID = ids[i];
        ASSERT_EQ(1, loaded.Load());
        const CLIENT_SQUERY::sQuery& q = *shown[i];
        EXPECT_EQ(loaded.ID, q.ID);
        EXPECT_EQ(loaded.Err.Status, q.Err.Status);
        EXPECT_EQ(loaded.Officer, q.Officer);
        EXPECT_EQ(loaded.DateCreate.ToLong(), q.DateCreate.ToLong());
        EXPECT_EQ(loaded.SignState, q.SignState);
        EXPECT_EQ(loaded.Account.GetClient(), q.Account.GetClient());
        char loadedIban[64] = {}, iban[64] = {};
        loaded.IBAN.Get(loadedIban, sizeof loadedIban, IBAN_STORED);
        q.IBAN.Get(iban, sizeof iban, IBAN_STORED);
        EXPECT_STREQ(loadedIban, iban);
        EXPECT_EQ(loaded.Curr, q.Curr);
        EXPECT_EQ(i == 1, std::string(iban).empty());
        ASSERT_EQ(loaded.InputParams.size() + answers[i].size(), q.InputParams.size());
        for (size_t n = 0; n < q.InputParams.size(); ++n) {
            const bool answer = n >= loaded.InputParams.size();
            const std::string name = q.InputParams[n].Name, value = q.InputParams[n].Value.GetString();
            if (answer) {
                EXPECT_EQ(answers[i][n - loaded.InputParams.size()], std::make_pair(name, value));
            } else {
                EXPECT_EQ(std::string(loaded.InputParams[n].Name), name);
                EXPECT_EQ(std::string(loaded.InputParams[n].Value.GetString()), value);
            }
        }
    }
    CString receiver;
    shown[0]->GetParam("Receiver", receiver);
    EXPECT_EQ(CString(longName.c_str()), receiver);
}

// A plain user's register: another officer's order of a type his rights let
// him see but not view comes with its header alone, neither its text nor
// the bank's answer; his own comes whole.
TEST_F(ReestrFlow, AnotherOfficersOrderTheUserMayNotViewComesWithItsHeaderAlone) {
    const long own = Store(18, 16, {{"Number", "1"}}, ThisMonth(1, "09:00:00").c_str());
    const long other = Store(18, 16, {{"Number", "2"}}, ThisMonth(1, "10:00:00").c_str());
    MarvoSql& sql = *session.Connection();
    sql.SetProcCmd("AddUser");
    sql.SetParam("login_name", "reestr_b");
    sql.SetParam("passwd", "Parol-B-2026");
    ASSERT_EQ(1, sql.ExecProc());
    Column("UPDATE OrnQuery SET Officer = 2 WHERE ID = " + std::to_string(own));
    Column("INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (2, 'B', 'reestr_b')");
    Column("UPDATE OrnLogins SET Officer = 2 WHERE LoginName = 'reestr_b'");
    Column(
        "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (2, 18, 1, 0, 0)");
    for (const long id : {own, other})
        Column("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + std::to_string(id) +
               ", 1, 'BankRef=R" + std::to_string(id) + "')");
    Column("UPDATE OrnQuery SET Answer = 'Принят' WHERE ID IN (" + std::to_string(own) + ", " +
           std::to_string(other) + ")");
    const long officer = GetGlobalData()->CurrOfficer;
    const std::string admin = MarvoSql::GetMainUserName();
    ASSERT_TRUE(sql.SetUser("reestr_b"));
    GetGlobalData()->CurrOfficer = 2;
    OnPeriod("18 - Платежное поручение в валюте", {16});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    GetGlobalData()->CurrOfficer = officer;
    sql.SetUser(admin.c_str());
    ASSERT_NE(nullptr, frame);
    const auto& shown = Doc(frame)->m_shown;
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(own, shown[0]->ID);
    CString number;
    shown[0]->GetParam("Number", number);
    EXPECT_EQ(CString("1"), number);
    EXPECT_EQ(2u, shown[0]->InputParams.size()); // its number and the bank's answer line
    EXPECT_STREQ("Принят", shown[0]->AnswerText);
    EXPECT_EQ(other, shown[1]->ID);
    EXPECT_EQ(16, shown[1]->Err.Status);
    EXPECT_TRUE(shown[1]->InputParams.empty());
    EXPECT_STREQ("", shown[1]->AnswerText);
}

TEST_F(ReestrFlow, CancellingThePeriodDialogOpensNoWindow) {
    ui.onDialog(kPeriodDialog, [](test::Dialog& d) { d.click(IDCANCEL); });
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].caption == kRegister) main->SendMessage(WM_COMMAND, ID_TASK_FIRST + i, 0);
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

TEST_F(ReestrFlow, ATypeMustBeChosenBeforeTheRegisterOpens) {
    bool refused = false;
    ui.onDialog(kPeriodDialog, [&](test::Dialog& d) {
        d.click(IDOK);
        refused = !d.ended();
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].caption == kRegister) main->SendMessage(WM_COMMAND, ID_TASK_FIRST + i, 0);
    EXPECT_TRUE(refused);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Необходимо выбрать тип документов для создания реестра."), ui.messages()[0].text);
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

// The list the procedure could not give is said once, by the window on its
// own thread, and the window stays open with nothing listed.
TEST_F(ReestrFlow, AListTheDatabaseRefusesIsReportedByTheWindow) {
    Store(18, 16, {{"Number", "1"}}, ThisMonth(1, "10:00:00").c_str());
    Column("INSERT INTO TaskRightsDenied(Task) VALUES (19.01)");
    ui.answer(IDOK);
    OnPeriod("18 - Платежное поручение в валюте", {});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(1u, Grid(frame).GetRowCount());
    EXPECT_FALSE(Doc(frame)->IsBusy());
}

} // namespace belvorant_test

namespace belvorant_test {

// A window whose list is still being read refuses to close, and closes once
// the list has come.
TEST_F(ReestrFlow, TheWindowClosesOnlyOnceItsListHasCome) {
    Store(18, 16, {{"Number", "1"}}, ThisMonth(1, "10:00:00").c_str());
    OnPeriod("18 - Платежное поручение в валюте", {});
    ui.answer(IDOK);
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].caption == kRegister) main->SendMessage(WM_COMMAND, ID_TASK_FIRST + i, 0);
    auto* frame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    ASSERT_NE(nullptr, frame);
    // The list read arrives as a message the window has not taken yet.
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Нельзя закрыть окно, пока выполняется запрос к базе данных!"), ui.messages()[0].text);
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
    ASSERT_EQ(frame, main->MDIGetActive());
    WaitFor(frame, "Готово!");
    EXPECT_EQ(2u, Grid(frame).GetRowCount());
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, main->MDIGetActive());
    EXPECT_EQ(1u, ui.messages().size());
}

// The IDs the register procedure lists for a period, a type and its states' text.
static std::vector<long> RegisterIds(MarvoSql& sql, Date from, Date to, long type, const char* states) {
    long officer = -1, none = 0;
    double task = 19.01;
    sql.SetProcCmd("OrnReestrPlt");
    sql.SetParam("@Date1", &from);
    sql.SetParam("@Date2", &to);
    sql.SetParam("@Status", states);
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@Task", &task);
    sql.SetParam("@AccBalance", &none);
    sql.SetParam("@AccClient", &none);
    sql.SetParam("@AccKey", &none);
    std::vector<long> ids;
    long id = 0;
    char iban[51] = {};
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&id);
            sql.Bind(iban, 50);
            while (sql.Fetch())
                ids.push_back(id);
        }
    EXPECT_EQ(1, sql.GetReturnValue());
    return ids;
}

// The procedure takes the whole state list, however long: a state written
// after the first 250 characters still selects its queries, and a number cut
// in two selects nothing else.
TEST_F(ReestrFlow, TheRegisterProcedureTakesTheWholeStateList) {
    const long wanted = Store(18, 17, {}, ThisMonth(1, "10:00:00").c_str());
    Store(18, 1, {}, ThisMonth(1, "10:00:00").c_str());
    std::vector<long> states;
    for (long s = 1000; s < 1060; ++s)
        states.push_back(s);
    states.push_back(17);
    const CString text = ReestrStateText(states);
    ASSERT_GT(text.GetLength(), 250);
    EXPECT_EQ(CString("-1"), ReestrStateText({}));
    EXPECT_EQ(CString("#6,#37,"), ReestrStateText({6, 37}));

    const Date from(static_cast<unsigned char>(1), static_cast<unsigned char>(1), 2000L), to;
    EXPECT_EQ(std::vector<long>{wanted}, RegisterIds(*session.Connection(), from, to, 18, text));
}

// The period counts whole days of creation: its first day from midnight, its
// last to its end, and nothing of the days around it.
TEST_F(ReestrFlow, ThePeriodHoldsItsFirstAndLastDaysWhole) {
    Store(18, 17, {}, ThisMonth(1, "23:59:59").c_str());
    const long first = Store(18, 17, {}, ThisMonth(2, "00:00:00").c_str());
    const long last = Store(18, 17, {}, ThisMonth(3, "23:59:59").c_str());
    Store(18, 17, {}, ThisMonth(4, "00:00:00").c_str());
    const Date today;
    const auto day = [&](int d) {
        return Date(static_cast<unsigned char>(d), static_cast<unsigned char>(today.GetMonth()), today.GetYear());
    };
    EXPECT_EQ((std::vector<long>{first, last}), RegisterIds(*session.Connection(), day(2), day(3), 18, "-1"));
}

} // namespace belvorant_test

namespace belvorant_test {

class ReestrDbf : public ReestrFlow {
protected:
    void TearDown() override {
        orn::menu::SetPopupChooser(nullptr);
        ReestrFlow::TearDown();
    }
    // The items of the rows' context menu; the one named chosen.
    std::vector<std::string> ContextMenu(CGXGridCore& grid, const char* choose) {
        std::vector<std::string> items;
        orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                char text[128] = {};
                ::GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
                if (text[0]) items.push_back(text);
            }
            return choose[0] ? orn::menu::CommandByText(menu, choose) : 0;
        });
        gx::input::RightClick(grid, 2, 1);
        test::Dialog(grid.GridHwnd()).pump();
        orn::menu::SetPopupChooser(nullptr);
        return items;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(ReestrDbf, TheCurrencyOrdersGoToTheChosenFileTheSameAtEveryExport) {
    const long a = Store(18, 16,
                         {{"Date", "01.12.2026"},
                          {"Number", "7"},
                          {"Receiver", "Бета ГмбХ"},
                          {"AccRec", "DE89370400440532013000"},
                          {"005", "1500,25"},
                          {"026", "840"},
                          {"BankCode", "DEUTDEFF"}},
                         ThisMonth(1, "10:00:00").c_str());
    Store(18, 17, {{"Number", "8"}, {"005", "10"}, {"026", "999"}}, ThisMonth(1, "11:00:00").c_str());
    OnPeriod("18 - Платежное поручение в валюте", {});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);

    const std::string first = inst.path("first.dbf").GetString(),
                      second = inst.path("second.dbf").GetString();
    ui.answerFile(first.c_str());
    ui.answer(IDOK);
    const auto items = ContextMenu(grid, "Экспорт данных в *.dbf");
    EXPECT_EQ("Экспорт данных в *.dbf", items.back());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Экспорт успешно завершен."), ui.messages()[0].text);
    EXPECT_EQ(CString("Экспорт в dbf"), ui.messages()[0].caption);

    DBFHandle dbf = DBFOpen(first.c_str(), "rb");
    ASSERT_NE(nullptr, dbf);
    ASSERT_EQ(2, DBFGetRecordCount(dbf));
    EXPECT_EQ(a, DBFReadIntegerAttribute(dbf, 0, DBFGetFieldIndex(dbf, "QUERYID")));
    EXPECT_STREQ("Бета ГмбХ", DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "RECEIVER")));
    EXPECT_STREQ("DEUTDEFF", DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "BANK")));
    EXPECT_DOUBLE_EQ(1500.25, DBFReadDoubleAttribute(dbf, 0, DBFGetFieldIndex(dbf, "AMOUNT")));
    EXPECT_EQ(840, DBFReadIntegerAttribute(dbf, 0, DBFGetFieldIndex(dbf, "CURRCODE")));
    EXPECT_STREQ("USD", DBFReadStringAttribute(dbf, 0, DBFGetFieldIndex(dbf, "CURRISO")));
    EXPECT_EQ(16, DBFReadIntegerAttribute(dbf, 0, DBFGetFieldIndex(dbf, "STATUS")));
    // A currency the dictionary does not know passes the state only.
    EXPECT_STREQ("", DBFReadStringAttribute(dbf, 1, DBFGetFieldIndex(dbf, "CURRISO")));
    EXPECT_EQ(17, DBFReadIntegerAttribute(dbf, 1, DBFGetFieldIndex(dbf, "STATUS")));
    DBFClose(dbf);

    // The second export writes the same file: the register's records kept
    // none of the export's items.
    ui.answerFile(second.c_str());
    ui.answer(IDOK);
    ContextMenu(grid, "Экспорт данных в *.dbf");
    EXPECT_EQ(Read(first), Read(second));
    for (const auto* q : Doc(frame)->m_shown) {
        CString status;
        q->GetParam("_QueryStatus_", status);
        EXPECT_TRUE(status.IsEmpty());
    }

    // A file that cannot be written is said, with the reason.
    ui.answerFile(inst.path("no/such/folder/x.dbf"));
    ui.answer(IDOK);
    ContextMenu(grid, "Экспорт данных в *.dbf");
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(0,
              ui.messages()[2].text.Find("Во время экспорта в dbf возникли ошибки\r\nНе могу создать файл"));
    EXPECT_EQ(CString("Ошибка"), ui.messages()[2].caption);

    // Choosing no file writes nothing and says nothing.
    ui.answerFile("");
    ContextMenu(grid, "Экспорт данных в *.dbf");
    EXPECT_EQ(3u, ui.messages().size());
}

TEST_F(ReestrDbf, AnExportThatFailsWithoutAReasonStillSaysTheFileIsNotWritten) {
    Store(18, 16, {{"Number", "7"}, {"005", "10"}, {"026", "840"}}, ThisMonth(1, "10:00:00").c_str());
    // The stand-in takes the place of the link to the built module (removed, never written through).
    const std::string module = inst.path("Lessarine.so").GetString();
    std::filesystem::remove(module);
    std::filesystem::copy_file(BELVORANT_SILENT_EXPORT_MODULE, module);
    OnPeriod("18 - Платежное поручение в валюте", {});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    ui.answer(IDOK);
    ContextMenu(Grid(frame), "Экспорт данных в *.dbf");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Во время экспорта в dbf возникли ошибки\r\nФайл не записан."), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
}

TEST_F(ReestrDbf, OnlyTheCurrencyOrdersOfferTheExport) {
    Store(9, 16, {{"N_plt", "1"}}, ThisMonth(1, "10:00:00").c_str());
    OnPeriod("09 - Платежное поручение", {});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    const auto items = ContextMenu(Grid(frame), "");
    EXPECT_EQ((std::vector<std::string>{"Просмотр", "Период...\tF7", "Фильтр", "Настройка"}), items);
}

} // namespace belvorant_test

namespace belvorant_test {

// The filter narrows the rows read, without a reload; its clear button
// followed by Cancel changes nothing, followed by OK shows every row again.
TEST_F(ReestrFlow, TheFilterNarrowsTheRowsAndItsClearingTakesEffectOnlyOnOk) {
    Store(18, 16, {{"Number", "1"}}, ThisMonth(1, "10:00:00").c_str());
    Store(18, 17, {{"Number", "2"}}, ThisMonth(1, "11:00:00").c_str());
    Store(18, 17, {{"Number", "3"}}, ThisMonth(1, "12:00:00").c_str());
    OnPeriod("18 - Платежное поручение в валюте", {});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(4u, grid.GetRowCount());

    auto filter = [&](std::function<void(test::Dialog&)> user) {
        ui.onDialog(130, user);
        Command(frame, 32771);
    };
    filter([](test::Dialog& d) {
        d.choose(1008, " 17 - Готов к отправке");
        d.click(IDOK);
    });
    EXPECT_EQ((std::vector<std::string>{"2", "3"}), Col(grid, 4));
    filter([](test::Dialog& d) {
        EXPECT_EQ(CString(" 17 - Готов к отправке"), d.text(1008));
        d.click(1013);
        EXPECT_EQ(CString(" -- Все --"), d.text(1008));
        d.click(IDCANCEL);
    });
    EXPECT_EQ((std::vector<std::string>{"2", "3"}), Col(grid, 4));
    filter([](test::Dialog& d) {
        d.click(1013);
        d.click(IDOK);
    });
    EXPECT_EQ(3u, Col(grid, 4).size());
    EXPECT_EQ("", Messages());
}

} // namespace belvorant_test
