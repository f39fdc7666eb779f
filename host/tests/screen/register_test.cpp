// The bank's register of documents for financing on the screen: the register
// comes with a mail session, the user opens it from the journal and reads the
// requested documents in its list as the screen shows them, each line under
// its column's title; a click on a line and Enter open that line's document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/grid/core.h"
#include "platform/marvosql/marvosql.h"
#include "platform/qt/presenter.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/requests/Lastova/resource.h"
#include "pluginlib/querymng.h"
#include "pluginlib/squery.h"
#include "session.h"
#include "testing/bank/loopback_bank.h"
#include "testing/firstlogon.h"
#include "testing/installation.h"
#include "testing/mailsession.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "host/tests/screen/cutcells.h"
#include "host/tests/screen/programscreen.h"

namespace {

// The bank's register 77 as the demo bank sends it: four documents asked for.
const char* const kRegisterXml =
    "<REESTR ID=\"77\" Category=\"1\" ValidTo=\"31.12.2099\">"
    "<DOC NUM=\"1\" TYPE=\"505\" SUBTYPE=\"1\"><Примечание>анкета-заявка организации</Примечание></DOC>"
    "<DOC NUM=\"2\" TYPE=\"502\" SUBTYPE=\"1\"><Примечание>сведения о предприятии</Примечание></DOC>"
    "<DOC NUM=\"3\" TYPE=\"508\" SUBTYPE=\"1\"><Примечание>заявка на овердрафт</Примечание></DOC>"
    "<DOC NUM=\"4\" TYPE=\"506\" SUBTYPE=\"2\"><Примечание>анкета поручителя</Примечание></DOC>"
    "</REESTR>";

using screentest::PumpAll;

long Exec(const char* sql) {
    MainConnection->SetLangCmd(sql);
    return MainConnection->ExecProc();
}

long Number(const char* sql) {
    MarvoSql& c = *MainConnection;
    c.SetLangCmd(sql);
    long n = 0;
    if (c.Send())
        while (c.Exec())
            if (c.ResType == CS_ROW_RESULT) {
                c.Bind(&n);
                while (c.Fetch()) {
                }
            }
    return n;
}

class RegisterScreen : public screentest::ProgramOnScreen {
protected:
    std::unique_ptr<test::CryptoUser> officer;
    std::unique_ptr<test::LoopbackBank> bank;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LogOn());
        // The client's mail goes to the bank on loopback, signed and opened
        // by the crypto service with the officer's key.
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        officer = std::make_unique<test::CryptoUser>(inst, "officer");
        bank = std::make_unique<test::LoopbackBank>(inst.dir().native());
        test::UseOfficer(inst, *officer);
        test::SetClientPassport(*MainConnection, "Vespiran.dll");
        test::PointClientAt(*bank);
        // The bank's code of the register, as an installation's set-up
        // writes the bank's codes; plain texts both ways.
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET ShortText3 = 'REESTR', Option1 = 1, Option2 = 0 WHERE "
                          "QueryType = 500"));
        ASSERT_EQ(1, Exec("UPDATE Officers SET KeyName = 'DEMO'"));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    }

    // What the screen shows now.
    void Look() {
        presenter.PumpModel();
        QCoreApplication::processEvents();
        presenter.Sync();
    }

    // The bank's register, taken by a mail session as the agent runs it; its query.
    long ReceiveRegister() {
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        bank->Deliver(test::MakeBankMessage(
            "bank@bank.example", "client@demo.example", "REESTR 0 30 0 0", "",
            {{"answer.txt", "Итог=Реестр сформирован^"}, {"reestr.xml", kRegisterXml}}));
        test::RunMailSession();
        EXPECT_EQ(4, Number("SELECT count(*) FROM OrnCR_ReestrDoc WHERE ReestrID = 77"));
        const long query = Number("SELECT QueryID FROM OrnCR_Reestr WHERE ID = 77");
        EXPECT_GT(query, 0);
        return query;
    }
};

// The cells of a grid as its table on the screen shows them, row by row
// (the titles first), cells joined by "|"; column 0 (the row numbers) left
// out; the texts in UTF-8, as Qt holds them.
std::vector<std::string> ShownRows(QTableView* view) {
    std::vector<std::string> rows;
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        std::string row;
        for (int c = 1; c < m->columnCount(); ++c)
            row += (c > 1 ? "|" : "") + m->data(m->index(r, c), Qt::DisplayRole).toString().toStdString();
        rows.push_back(row);
    }
    return rows;
}

// A press and release of the left button where the table shows the cell.
void ClickCell(QTableView* view, int row, int col) {
    const QPoint at = view->visualRect(view->model()->index(row, col)).center();
    const QPoint global = view->viewport()->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
}

TEST_F(RegisterScreen, TheRegistersListShowsEachRequestedDocumentUnderItsTitles) {
    const long registerQuery = ReceiveRegister();
    ASSERT_GT(registerQuery, 0);

    // The journal of every query, from the task menu.
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;
    ROWCOL registerRow = 0;
    for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
        CLIENT_SQUERY::sQuery q;
        if (journal->m_pDocument->GetQuery(view->RowToIndex(row), &q) && q.ID == registerQuery)
            registerRow = row;
    }
    ASSERT_NE(0u, registerRow) << "the register is not in the journal";

    std::vector<std::string> shown;
    bool gridFocused = false;
    std::vector<std::string> opened; // the forms Enter opened: template and caption
    // The forms share their template numbers: the register is told by its caption.
    const CString registerCaption = "Реестр документов для финансирования № 77";
    auto form = [&](test::Dialog& d) {
        opened.push_back(std::to_string(d.templateId()) + " " + d.caption().GetString());
        d.close();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    };
    ui.onAnyDialog(form);
    ui.onDialog(IDD_LASTOVA, [&](test::Dialog& d) {
        if (d.caption() != registerCaption) return form(d);
        Look();
        auto* table = qobject_cast<QTableView*>(presenter.WidgetOf(d.item(IDC_LASTOVA_GRID)));
        ASSERT_NE(nullptr, table) << "the list of documents is not shown as a table";
        EXPECT_TRUE(table->isVisible());
        shown = ShownRows(table);
        // Each title and text whole, the columns within the window.
        for (const std::string& fault : screentest::CutCells(table))
            ADD_FAILURE() << fault;
        // The second line (502) clicked on the screen, then Enter.
        ASSERT_GE(table->model()->rowCount(), 3);
        ClickCell(table, 2, 2);
        Look();
        gridFocused = ::GetFocus() == d.item(IDC_LASTOVA_GRID);
        d.press(VK_RETURN);
        d.click(IDCANCEL);
    });
    view->SetCurrentCell(registerRow, 1);
    journal->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    PumpAll();
    ui.onAnyDialog(nullptr);

    const std::vector<std::string> expected = {
        "Номер документа|Тип документа|Статус|Примечание",
        "1|505 - Анкета-заявка для получения финансирования|Отсутствует|анкета-заявка организации",
        "2|502 - Сведения о предприятии|Отсутствует|сведения о предприятии",
        "3|508 - Заявка на овердрафт|Отсутствует|заявка на овердрафт",
        "4|506 - Анкета поручителя|Отсутствует|анкета поручителя",
    };
    std::vector<std::string> expectedUtf8;
    for (const std::string& row : expected)
        expectedUtf8.push_back(Cp1251ToUtf8(row));
    EXPECT_EQ(expectedUtf8, shown);
    EXPECT_TRUE(gridFocused) << "a click on the list leaves the focus elsewhere";
    ASSERT_EQ(1u, opened.size());
    EXPECT_NE(std::string::npos, opened[0].find("Сведения о предприятии : Добавление"))
        << Cp1251ToUtf8(opened[0]);
}

// "Да" to "Обработать запросы?" after the mail opens the register through
// the query manager, over the open journal: a questionnaire's draft kept
// from the register meanwhile is listed in the journal while the register
// is still open, as from the register opened in the journal.
TEST_F(RegisterScreen, ADraftKeptFromTheRegisterTheMailOffersIsListedInTheOpenJournal) {
    const long registerQuery = ReceiveRegister();
    ASSERT_GT(registerQuery, 0);
    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    CQueryView* view = journal->m_pDocument->m_pView;
    const ROWCOL before = view->GetRowCount();
    long draft = 0;
    bool listed = false;
    ui.onAnyDialog([](test::Dialog& d) {
        d.close();
        if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
    });
    ui.onDialog(IDD_LASTOVA, [&](test::Dialog& d) {
        // The draft as the questionnaire's form keeps it.
        CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
        q.QueryType = 505;
        ASSERT_EQ(1, q.Insert(MainConnection, 1));
        draft = q.ID;
        listed = d.pumpUntil([&] {
            for (ROWCOL row = 1; row <= view->GetRowCount(); ++row) {
                CLIENT_SQUERY::sQuery shown;
                if (journal->m_pDocument->GetQuery(view->RowToIndex(row), &shown) && shown.ID == draft)
                    return true;
            }
            return false;
        });
        d.click(IDCANCEL);
    });
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryMng", orn::path::InProgramFolder("Raventhal.dll")));
    CIQueryMng* mng = AsQueryMng(loader.GetObject());
    ASSERT_NE(nullptr, mng);
    CLIENT_SQUERY::sQuery offered;
    offered.ID = registerQuery;
    ASSERT_EQ(1, offered.Load(nullptr, 1, 1, 1, nullptr));
    mng->Modify(&offered, 0);
    PumpAll();
    ui.onAnyDialog(nullptr);
    EXPECT_GT(draft, 0);
    EXPECT_TRUE(listed) << "the draft is not in the journal while the register is open";
    EXPECT_GT(view->GetRowCount(), before);
}

// The picker a questionnaire binds its new document with (the module's
// entry point, loaded by name): the register's line of the document's type
// under the picker's titles, taken by a click on it and OK.
TEST_F(RegisterScreen, ThePickerShowsTheRegistersLinesAndTakesTheOneClicked) {
    ASSERT_GT(ReceiveRegister(), 0);
    using PFN_SELECTREESTRDOC = int (*)(long, long, long*, long*, CString*, CWnd*, const char*);
    HMODULE module = LoadLibrary(orn::path::InProgramFolder("Res\\Lastova.dll"));
    ASSERT_NE(nullptr, module);
    auto select = reinterpret_cast<PFN_SELECTREESTRDOC>(GetProcAddress(module, "SelectReestrDoc"));
    ASSERT_NE(nullptr, select);
    std::vector<std::string> shown;
    ui.onDialog(IDD_LASTOVA_SELECT, [&](test::Dialog& d) {
        Look();
        auto* table = qobject_cast<QTableView*>(presenter.WidgetOf(d.item(IDC_SELECT_GRID)));
        ASSERT_NE(nullptr, table) << "the register's lines are not shown as a table";
        shown = ShownRows(table);
        ASSERT_EQ(2, table->model()->rowCount());
        ClickCell(table, 1, 4);
        Look();
        d.click(IDOK);
    });
    long reestr = 0, num = 0;
    CString error;
    EXPECT_EQ(1, select(506, 30, &reestr, &num, &error, frame, "")) << Cp1251ToUtf8(error.GetString());
    FreeLibrary(module);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(Cp1251ToUtf8("Дата поступления|Номер реестра|Тип документа|Наименование документа|Статус|"
                           "Дата завершения кампании|Примечание"),
              shown[0]);
    EXPECT_NE(std::string::npos,
              shown[1].find(Cp1251ToUtf8("|77|506|Анкета поручителя|Отсутствует|31.12.2099|анкета "
                                         "поручителя")))
        << shown[1];
    EXPECT_EQ(77, reestr);
    EXPECT_EQ(4, num);
}

} // namespace
