// The register dialog's commands on rows a test stores itself: a failed or
// impossible signing changes nothing and is told once, rows without a fitting
// query are refused with the state they need, a register past its date may
// still hold documents back but no longer allow them, a row's signatures are
// listed from its menu, and the client can neither create nor check a register.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "register_world.h"
#include "journal/tests/journal_fixture.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "pluginlib/entrypoints.h"

namespace jt {
namespace {

class RegisterDialog : public JournalTest {
protected:
    void SetUp() override {
        module = LoadLibrary(orn::path::InProgramFolder("Res\\Lastova.dll"));
        ASSERT_NE(nullptr, module);
        session.installation().writeFile("Jorrinth.so", lastova_test::ReadBytes(LASTOVA_SIGNER_MODULE));
        unsetenv("RAVENTHAL_SIGN_CODE");
        unsetenv("RAVENTHAL_SIGN_TEXT");
    }
    void TearDown() override {
        unsetenv("RAVENTHAL_SIGN_CODE");
        unsetenv("RAVENTHAL_SIGN_TEXT");
        if (module) FreeLibrary(module);
    }
    // A register of rows linked to queries of those states (0: no query); answers the register's query.
    long StoreRegister(const std::vector<long>& states, const char* validTo = "2099-12-31") {
        register_ = Store(500, {}, 30);
        Exec(
            "INSERT INTO OrnCR_Reestr(ID, Status, QueryID, ReestrCategory, ValidTo, DateIn) VALUES (5, 30, " +
            std::to_string(register_) + ", 1, '" + validTo + "', '2026-12-01')");
        documents.clear();
        for (size_t i = 0; i < states.size(); ++i) {
            const long doc = states[i] ? Store(505, {{"ReestrID", "5"}}, states[i]) : 0;
            documents.push_back(doc);
            Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, QueryID) VALUES (5, " +
                 std::to_string(i + 1) + ", 505, " + std::to_string(doc) + ")");
        }
        return register_;
    }
    // Opens the register as the journal does and runs the script in it.
    int OpenRegister(long mode, std::function<void(test::Dialog&, CGXGridCore&)> script) {
        ui.onDialog(IDD_LASTOVA, [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
            ASSERT_NE(nullptr, grid);
            d.focus(IDC_LASTOVA_GRID);
            script(d, *grid);
            if (!d.ended()) d.click(IDCANCEL);
        });
        auto open = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(module, "NewEditQuery"));
        std::vector<CParam> params;
        Account account;
        long id = register_, status = 30;
        return open(static_cast<int>(mode), &params, &account, &id, &status, nullptr);
    }
    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
    std::string Texts() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.caption.GetString()) + ": " + Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    HMODULE module = nullptr;
    long register_ = 0;
    std::vector<long> documents;
};

TEST_F(RegisterDialog, AFailedOrImpossibleSigningChangesNothingAndIsToldOnce) {
    StoreRegister({16, 16});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The module refuses with its message; then the module is not there at all.
    // A signature the failed attempt left is taken away with it.
    Exec("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" +
         std::to_string(documents[0]) + ", 0, '1', 0, x'00')");
    setenv("RAVENTHAL_SIGN_CODE", "-50", 1);
    setenv("RAVENTHAL_SIGN_TEXT", "Ключ не найден", 1);
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.SetCurrentCell(1, 1);
        d.press(VK_ADD);
        ROWCOL row = 0, col = 0;
        grid.GetCurrentCell(row, col);
        EXPECT_EQ(1u, row); // not counted as a change: the cursor stays on the row
    });
    EXPECT_EQ(16, Status(documents[0]));
    ASSERT_EQ(1u, ui.messages().size()) << Texts();
    EXPECT_EQ(CString("Сообщение сервера, текст"), ui.messages()[0].caption);
    EXPECT_EQ(CString("Ключ не найден"), ui.messages()[0].text);
    EXPECT_EQ(0,
              test::CountRows("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @QueryID", &documents[0]));

    ui.clearMessages();
    std::filesystem::remove(orn::path::NativeString(session.installation().path("Jorrinth.so")));
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.SetCurrentCell(1, 1);
        d.press(VK_ADD);
    });
    EXPECT_EQ(16, Status(documents[0]));
    ASSERT_EQ(1u, ui.messages().size()) << Texts();
    EXPECT_EQ(0, ui.messages()[0].text.Find("Не могу загрузить модуль формирования платежной инструкции"));
}

TEST_F(RegisterDialog, RowsAreAllowedOrHeldBackOnlyFromTheirStates) {
    // Rows: no query, a prepared one, one ready to send, one that may go either way.
    StoreRegister({0, 16, 17, 28});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.SetCurrentCell(1, 1);
        d.press(VK_ADD); // no query on the row
        grid.SetCurrentCell(3, 1);
        d.press(VK_ADD); // ready to send already
        grid.SetCurrentCell(3, 1);
        d.pressChar('-'); // held back
        grid.SetCurrentCell(3, 1);
        d.pressChar('_'); // the minus key with Shift is nothing
        grid.SetCurrentCell(3, 1);
        d.pressChar('='); // the plus key without Shift is nothing
        grid.SetCurrentCell(4, 1);
        d.press(VK_SUBTRACT);
        grid.SetCurrentCell(1, 1);
        d.press(VK_F4); // nothing to show
    });
    ASSERT_EQ(3u, ui.messages().size()) << Texts();
    EXPECT_EQ(CString("Документ № 1 реестра 5  не найден в базе данных"), ui.messages()[2].text);
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[2].caption);
    EXPECT_EQ(CString("Не выделен ни один запрос с состоянием \"Подготовлен\"!"), ui.messages()[0].text);
    EXPECT_EQ(CString("Не выделен ни один запрос с состоянием \"Подготовлен\"!"), ui.messages()[1].text);
    EXPECT_EQ(16, Status(documents[2]));
    EXPECT_EQ(16, Status(documents[3]));
}

TEST_F(RegisterDialog, PastItsDateARegisterHoldsBackButNeverAllows) {
    StoreRegister({16, 17}, "2020-01-31");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        EXPECT_NE(-1, d.text(1005).Find("Срок отправки документов истек 31.01.2020 г."));
        grid.SetCurrentCell(1, 1);
        d.press(VK_ADD);
        grid.SetCurrentCell(2, 1);
        d.press(VK_SUBTRACT);
        grid.SetCurrentCell(1, 1);
        d.press(VK_RETURN); // no document is made any more
    });
    EXPECT_EQ(16, Status(documents[0]));
    EXPECT_EQ(16, Status(documents[1]));
    EXPECT_TRUE(ui.messages().empty()) << Texts();
}

TEST_F(RegisterDialog, ADocumentReadyToSendIsNotEditedAndACancelledFormLinksNothing) {
    StoreRegister({17, 0});
    Exec("UPDATE OrnQueryTypes SET Module = 'LastovaDoc.dll' WHERE QueryType = 505");
    session.installation().writeFile("Res/LastovaDoc.so", lastova_test::ReadBytes(LASTOVA_DOC_MODULE));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    setenv("LASTOVA_DOC_CANCEL", "1", 1);
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.SetCurrentCell(1, 1);
        d.press(VK_RETURN);
        grid.SetCurrentCell(2, 1);
        d.press(VK_RETURN);
    });
    unsetenv("LASTOVA_DOC_CANCEL");
    ASSERT_EQ(1u, ui.messages().size()) << Texts();
    EXPECT_EQ(0, ui.messages()[0].text.Find("Нельзя редактировать запрос - активную операцию"));
    EXPECT_EQ(0, test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE Num = 2"));
}

TEST_F(RegisterDialog, ALinkThatCannotBeWrittenIsTold) {
    StoreRegister({0});
    Exec("UPDATE OrnQueryTypes SET Module = 'LastovaDoc.dll' WHERE QueryType = 505");
    session.installation().writeFile("Res/LastovaDoc.so", lastova_test::ReadBytes(LASTOVA_DOC_MODULE));
    Exec("CREATE TRIGGER LinkFails BEFORE UPDATE OF QueryID ON OrnCR_ReestrDoc BEGIN SELECT RAISE(ABORT, "
         "'x'); END");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.SetCurrentCell(1, 1);
        d.press(VK_RETURN);
    });
    // The document is stored; the row is not linked, and the user is told.
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 505"));
    EXPECT_EQ(0, test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE Num = 1"));
    EXPECT_EQ(1u, ui.messages().size()) << Texts();
}

TEST_F(RegisterDialog, TitlesSortTheRowsByStateThenNumber) {
    // Rows 1 to 4: prepared, none, prepared, none.
    StoreRegister({16, 0, 16, 0});
    Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 550, "
         "16, 1, "
         "'Подготовлен')");
    std::vector<std::string> numbers;
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.OnLButtonClickedRowCol(0, 3, 0, CPoint());
        grid.OnLButtonClickedRowCol(0, 1, 0, CPoint());
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            numbers.push_back(std::string(grid.GetValueRowCol(r, 1)));
    });
    // "Отсутствует" before "Подготовлен", each by number.
    EXPECT_EQ(std::vector<std::string>({"2", "4", "1", "3"}), numbers);
}

TEST_F(RegisterDialog, TheSignaturesItemListsTheSignaturesOfTheRowsDocument) {
    // Row 1 has no document; row 2's document is signed by the first right of
    // two. The rows' own keys are not their documents' IDs.
    StoreRegister({0, 16});
    Exec("UPDATE OrnCR_ReestrDoc SET ID = ID + 100");
    Exec("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (505, 2, 'Вторая подпись')");
    Exec("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" +
         std::to_string(documents[1]) + ", 0, '1', 0, x'01')");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    int opened = 0;
    CString title;
    SignLines shown;
    ui.onDialog(IDD_LASTOVA_SIGNS, [&](test::Dialog& d) {
        ++opened;
        title = d.caption();
        shown = ReadSignList(d, IDC_LASTOVA_SIGN_LIST);
        auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_LASTOVA_SIGN_LIST)));
        ASSERT_NE(nullptr, list);
        list->SetColumnWidth(1, 280);
        d.click(IDOK);
    });
    std::vector<std::string> items;
    auto previous = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) -> UINT {
        items.clear();
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            char text[256] = {};
            ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const bool grey = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
            items.push_back(std::string(text) + (grey ? " (серый)" : ""));
        }
        return ID_REESTR_SIGNS;
    });
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.OnRButtonClickedRowCol(1, 2, 0, CPoint(5, 5));
        d.pump();
        grid.OnRButtonClickedRowCol(2, 2, 0, CPoint(5, 5));
        d.pump();
    });
    orn::menu::SetPopupChooser(previous);
    EXPECT_EQ((std::vector<std::string>{"Создать/Редактировать\tEnter", "", "Разрешить отправку\t+",
                                        "Запретить отправку\t-", "Подписи ЭЦП", "", "Просмотр\\Печать\tF4"}),
              items);
    // The row without a document is told so; the other lists its document's signatures.
    ASSERT_EQ(1u, ui.messages().size()) << Texts();
    EXPECT_EQ(CString("Документ № 1 реестра 5  не найден в базе данных"), ui.messages()[0].text);
    ASSERT_EQ(1, opened);
    EXPECT_EQ(CString("Подписи ЭЦП для документа ID=") + std::to_string(documents[1]).c_str(), title);
    EXPECT_EQ((std::vector<std::string>{"Первая подпись|1|ИМЕЕТСЯ", "Вторая подпись|2|требуется"}),
              shown.text);
    EXPECT_EQ((std::vector<COLORREF>{RGB(0, 150, 0), RGB(255, 0, 0)}), shown.colours);
    // The widths are the journal's too: one dialog, one place for them.
    EXPECT_EQ(280, orn::profile::GetInt("DialogParameters\\CShowListSign", "Col2", -1));
}

// F4 on a row with a document shows that document in the viewer, through
// the print form of its type, filled with its own values.
TEST_F(RegisterDialog, F4ShowsTheRowsDocumentInTheViewer) {
    StoreRegister({16, 16});
    for (size_t i = 0; i < documents.size(); ++i)
        ASSERT_EQ(1,
                  Exec("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" +
                       std::to_string(documents[i]) + ", 1, 'Kind', 'KIND" + std::to_string(i + 1) + "')"));
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET PrintForm = 'ANKETA505' WHERE QueryType = 505"));
    session.installation().writeIni("forms\\forms.ini", "forms", "ANKETA505", "anketa.txt");
    session.installation().writeFile("forms/anketa.txt", "REESTR <ReestrID> DOC <Kind     >\r\n");
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    std::vector<CString> shown;
    ui.onDialog(5030, [&](test::Dialog& d) {
        shown.push_back(d.text(7700));
        d.close();
    });
    OpenRegister(1, [&](test::Dialog& d, CGXGridCore& grid) {
        grid.SetCurrentCell(2, 1);
        d.press(VK_F4);
    });
    EXPECT_TRUE(ui.messages().empty()) << Texts();
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(-1, shown[0].Find("REESTR 5")) << shown[0].GetString();
    EXPECT_NE(-1, shown[0].Find("DOC KIND2")) << shown[0].GetString();
}

TEST_F(RegisterDialog, TheClientNeitherCreatesNorChecksARegister) {
    StoreRegister({});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_LASTOVA, [](test::Dialog& d) {
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto open = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(module, "NewEditQuery"));
    std::vector<CParam> params;
    long id = 0, status = 0;
    EXPECT_EQ(1, open(0, &params, nullptr, &id, &status, nullptr));
    auto check = reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(module, "CheckQuery"));
    CLIENT_SQUERY::sQuery empty;
    EXPECT_EQ(-11, check(&empty, nullptr));
    ASSERT_EQ(2u, ui.messages().size()) << Texts();
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(CString("Данный запрос не может быть создан клиентом."), m.text);
        EXPECT_EQ(CString("Сообщение"), m.caption);
    }
    // The exchange class by its exact name only.
    using PFN_CLASSINFO = void (*)(CString, CRuntimeClass*&, CString*);
    auto info = reinterpret_cast<PFN_CLASSINFO>(GetProcAddress(module, "ClassInfo"));
    CRuntimeClass* found = nullptr;
    CString description;
    info("capplexchange", found, &description);
    EXPECT_EQ(nullptr, found);
    info("CApplExchange", found, &description);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(CString("Класс обработки входящих сообщений запроса N 500"), description);
}

} // namespace
} // namespace jt
