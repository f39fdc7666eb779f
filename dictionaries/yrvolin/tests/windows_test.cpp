// The dictionary as a user works with it from the host's task menu: the types
// window opened through "_YRVOLIN", a type's codes window opened with Enter,
// a code added in its dialog and then chosen by a plug-in.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "analyticselect.h"
#include "fieldlists.h"
#include <cstring>
#include "platform/grid/gridinput.h"
#include "classloader.h"
#include "core/ostrevan/choiceanalytic.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "entrypoints.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "scripted_ui.h"

namespace windows_test {

constexpr UINT kCodeDialog = 12132, kChoice = 3712;
constexpr UINT kOpen = 12774, kAddCode = 12223, kCloseCode = 12012, kShowClosed = 12775;

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        // A type with two extra fields and one of the rights-guarded types.
        Sql("INSERT INTO AnalyticTypes(AnalyticType, Name, \"Applications#1\", \"ApplicStructure#1\") VALUES "
            "(7001, 'Виды выплат', '/Счет/Примечание/', '/C(20)/C(240)/')");
        Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName, \"Contents#1\") VALUES "
            "(7001, 1, 'Зарплата', '/3012/ежемесячно/')");
        Sql("INSERT INTO AnalyticTypes(AnalyticType, Name) VALUES (291, 'Валютные коды')");
        Sql("INSERT INTO TaskRights(Task, IsCheck) VALUES (3291, 1)");
        ASSERT_TRUE(module.Load(inst.path("_yrvolin.so")));
    }
    void TearDown() override {
        for (HWND w : frames)
            if (::IsWindow(w)) ::DestroyWindow(w);
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        MainConnection = nullptr;
    }
    static void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    // Pumps until the frame's list has been read.
    static void WaitLoaded(CBaseChildFrame* frame) {
        test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return frame->GetStatusText() == "Готово!"; });
    }
    static CGXGridView& Grid(CBaseChildFrame* frame) {
        return *dynamic_cast<CGXGridView*>(frame->GetActiveView());
    }
    static CString Cell(CGXGridView& grid, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        grid.GetStyleRowCol(row, col, style);
        return style.GetValue();
    }
    // The row of the grid whose first column shows the text, 0 when none.
    static ROWCOL RowOf(CGXGridView& grid, const char* text) {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (Cell(grid, r, 1) == text) return r;
        return 0;
    }
    CBaseChildFrame* OpenTypes() {
        auto* frame = static_cast<CBaseChildFrame*>(module.Entry<void* (*)(double)>("_YRVOLIN")(26));
        if (frame) {
            frames.push_back(frame->GetSafeHwnd());
            WaitLoaded(frame);
        }
        return frame;
    }
    // The codes window of a type, opened with Enter on its row.
    CBaseChildFrame* OpenCodes(CBaseChildFrame* types, const char* type, const char* title) {
        CGXGridView& grid = Grid(types);
        grid.SetCurrentCell(RowOf(grid, type), 2);
        types->GetActiveView()->SendMessage(WM_COMMAND, kOpen, 0);
        auto* frame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
        if (frame == types) frame = nullptr;
        if (frame) {
            CString text;
            frame->GetWindowText(text);
            EXPECT_EQ(CString(title), text);
            frames.push_back(frame->GetSafeHwnd());
            WaitLoaded(frame);
        }
        return frame;
    }
    static sChoiceAnalytic Stored(long type, long code) {
        sChoiceAnalytic a;
        a.AnalyticType = type;
        a.AnalyticCode = code;
        bool found = false;
        a.Select(0, nullptr, &found);
        if (!found) a.IsOpen = 255;
        return a;
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    CPluginModule module;
    // By handle: a window a test closed has deleted itself.
    std::vector<HWND> frames;
};

TEST_F(Dictionary, ACodeTypedInTheCodesWindowIsStoredAndChosenByAPlugin) {
    CBaseChildFrame* types = OpenTypes();
    ASSERT_NE(nullptr, types);
    EXPECT_EQ(CString("Типы справочников"), [&] {
        CString t;
        types->GetWindowText(t);
        return t;
    }());
    ASSERT_NE(0u, RowOf(Grid(types), "7001"));
    CBaseChildFrame* codes = OpenCodes(types, "7001", "Виды выплат");
    ASSERT_NE(nullptr, codes);
    ASSERT_EQ(1u, Grid(codes).GetRowCount());
    EXPECT_EQ(CString("Зарплата"), Cell(Grid(codes), 1, 2));

    ui.onDialog(kCodeDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавить 'Виды выплат'"), d.caption());
        // Laid out by the screen and the dialog's font: three quarters of the
        // screen wide, centred, a row as high as a line of text and 5 more,
        // half a row between rows.
        CRect window, code, name;
        ::GetWindowRect(d.hwnd(), &window);
        const int screen = ::GetSystemMetrics(SM_CXFULLSCREEN);
        EXPECT_EQ(screen * 3 / 4, window.Width());
        EXPECT_EQ((screen - window.Width()) / 2, window.left);
        TEXTMETRIC tm{};
        {
            CClientDC dc(CWnd::FromHandle(d.hwnd()));
            dc.GetTextMetrics(&tm);
        }
        const int h = tm.tmHeight + 5;
        ::GetWindowRect(d.item(1500), &code);
        ::GetWindowRect(d.item(1501), &name);
        EXPECT_EQ(h, code.Height());
        EXPECT_EQ(h + h / 2, name.top - code.top);
        EXPECT_EQ(10 * tm.tmAveCharWidth + 10, code.Width());
        d.type(1500, "2");
        d.type(1501, "Премия");
        d.type(1502, "3012");
        d.type(1503, "раз в/квартал");
        d.click(IDOK);
    });
    codes->GetActiveView()->SendMessage(WM_COMMAND, kAddCode, 0);
    WaitLoaded(codes);
    ASSERT_EQ(2u, Grid(codes).GetRowCount()) << "the list is read again";
    EXPECT_EQ(CString("Премия"), Cell(Grid(codes), 2, 2));
    const sChoiceAnalytic stored = Stored(7001, 2);
    EXPECT_STREQ("Премия", stored.AnalyticName);
    EXPECT_STREQ("/3012/раз в\\квартал/", stored.Contents1) << "a slash in a value is kept as a backslash";

    // A plug-in chooses it, alone and with the other code.
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CAnalyticSelectVal", "_yrvolin.dll"));
    auto* chooser = loader.Get<CIAnalyticSelectVal>();
    ui.onDialog(kChoice, [](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(14323)));
        grid.SetCurrentCell(3, 1);
        d.click(IDOK);
    });
    sAnalytic one;
    ASSERT_EQ(TRUE, chooser->SelectValue(7001, &one, nullptr, nullptr, 0));
    EXPECT_EQ(2, one.AnalyticCode);
    EXPECT_STREQ("Премия", one.Name);
    ui.onDialog(kChoice, [](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(14323)));
        grid.OnClickedButtonRowCol(2, 1);
        grid.OnClickedButtonRowCol(3, 1);
        d.click(IDOK);
    });
    std::vector<sAnalytic> several;
    ASSERT_EQ(TRUE, chooser->SelectValues(7001, &several, nullptr, nullptr, 0));
    ASSERT_EQ(2u, several.size());
    EXPECT_EQ(1, several[0].AnalyticCode);
    EXPECT_EQ(2, several[1].AnalyticCode);

    // Closing a code takes it out of the open list at once; the closed list shows it.
    Grid(codes).SetCurrentCell(2, 2);
    ui.answer(IDYES);
    codes->GetActiveView()->SendMessage(WM_COMMAND, kCloseCode, 0);
    EXPECT_EQ(1u, Grid(codes).GetRowCount());
    EXPECT_EQ(0, Stored(7001, 2).IsOpen);
    codes->GetActiveView()->SendMessage(WM_COMMAND, kShowClosed, 0);
    WaitLoaded(codes);
    ASSERT_EQ(1u, Grid(codes).GetRowCount());
    EXPECT_EQ(CString("Премия"), Cell(Grid(codes), 1, 2));
    EXPECT_EQ(CString("Виды выплат(закрытые)"), [&] {
        CString t;
        codes->GetWindowText(t);
        return t;
    }());
}

// Values that do not fit into the code's three contents are refused: the
// dialog stays open with the input and nothing is stored.
TEST_F(Dictionary, ValuesBeyondTheContentsAreRefused) {
    Sql("UPDATE AnalyticTypes SET \"Applications#1\" = '/А/Б/В/Г/', \"ApplicStructure#1\" = "
        "'/C(240)/C(240)/C(240)/C(240)/' WHERE AnalyticType = 7001");
    CBaseChildFrame* codes = OpenCodes(OpenTypes(), "7001", "Виды выплат");
    ASSERT_NE(nullptr, codes);
    const std::string value(200, 'x');
    ui.onDialog(kCodeDialog, [&](test::Dialog& d) {
        d.type(1500, "5");
        d.type(1501, "Длинный");
        for (int id : {1502, 1503, 1504, 1505})
            d.type(id, value.c_str());
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(MB_ICONERROR, ui.messages().back().icon());
        // A short fourth value fits.
        d.retype(1505, "y");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    codes->GetActiveView()->SendMessage(WM_COMMAND, kAddCode, 0);
    WaitLoaded(codes);
    const sChoiceAnalytic stored = Stored(7001, 5);
    EXPECT_EQ(("/" + value + "/").c_str(), CString(stored.Contents1));
    EXPECT_EQ(("/" + value + "/").c_str(), CString(stored.Contents2));
    EXPECT_EQ(("/" + value + "/y/").c_str(), CString(stored.Contents3));
}

// Type 291: adding a code needs the change right 3291.1, as changing one
// does; with the right both open the dialog.
TEST_F(Dictionary, CodesOf291AreAddedOnlyWithTheChangeRight) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        if (right) Sql("INSERT INTO TaskRights(Task, IsCheck) VALUES (3291.1, 1)");
        Sql("DELETE FROM AnalyticCodes WHERE AnalyticType = 291");
        Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, AnalyticName) VALUES (0, 291, 840, "
            "'USD')");
        CBaseChildFrame* codes = OpenCodes(OpenTypes(), "291", "Валютные коды");
        ASSERT_NE(nullptr, codes);
        int opened = 0;
        ui.onDialog(kCodeDialog, [&](test::Dialog& d) {
            ++opened;
            if (opened == 2) { // the change: the code stays as it is
                EXPECT_EQ(CString("Изменить 'Валютные коды'"), d.caption());
                EXPECT_EQ(CString("840"), d.text(1500));
                EXPECT_FALSE(d.isEnabled(1500));
                EXPECT_EQ(CString("USD"), d.text(1501));
            }
            d.click(IDCANCEL);
        });
        codes->GetActiveView()->SendMessage(WM_COMMAND, kAddCode, 0);
        Grid(codes).SetCurrentCell(1, 2);
        codes->GetActiveView()->SendMessage(WM_COMMAND, kOpen, 0);
        WaitLoaded(codes);
        EXPECT_EQ(right ? 2 : 0, opened);
        codes->SendMessage(WM_CLOSE);
    }
}

// Without the viewing right the codes of 291 stay closed to the user.
TEST_F(Dictionary, TheCodesOf291NeedTheViewingRight) {
    Sql("DELETE FROM TaskRights WHERE Task = 3291");
    CBaseChildFrame* types = OpenTypes();
    ui.answer(IDOK);
    ASSERT_EQ(nullptr, OpenCodes(types, "291", "Валютные коды"));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Нет прав на просмотр справочника"), ui.messages()[0].text);
}

// A new type with its fields through the type dialog: a field without a kind
// is refused, the stored lists hold the fields, and the list read again keeps
// the order chosen by a click on a column title.
TEST_F(Dictionary, ATypeIsAddedWithItsFieldsAndTheListKeepsItsOrder) {
    CBaseChildFrame* types = OpenTypes();
    ASSERT_NE(nullptr, types);
    CGXGridView& grid = Grid(types);
    gx::input::Click(grid, 0, 2); // by name
    gx::input::Click(grid, 1, 1); // the chain ends and is kept
    ui.onDialog(12134u, [&](test::Dialog& d) {
        d.type(12001, "Сумма/итог");
        if (ui.dialogs().size() == 2) {
            d.choose(12005, " Дробное");
            EXPECT_TRUE(d.isVisible(12007));
            d.retype(12006, "15");
            d.retype(12007, "2");
            d.click(IDOK);
        } else {
            ui.answer(IDOK);
            d.click(IDOK); // no kind chosen
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(CString("Необходимо выбрать тип параметра!"), ui.messages().back().text);
            d.click(IDCANCEL);
        }
    });
    ui.onDialog(12133u, [&](test::Dialog& d) {
        EXPECT_EQ(CString("0"), d.text(12000));
        d.retype(12000, "7100");
        d.type(12001, "Статьи");
        d.focus(14323);
        d.press(VK_INSERT);
        d.focus(14323);
        d.press(VK_INSERT);
        auto& fields = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(14323)));
        EXPECT_EQ(1u, fields.GetRowCount());
        d.click(IDOK);
    });
    types->GetActiveView()->SendMessage(WM_COMMAND, 12773, 0);
    WaitLoaded(types);
    ASSERT_NE(0u, RowOf(grid, "7100"));
    for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r)
        EXPECT_LE(strcmp(Cell(grid, r - 1, 2), Cell(grid, r, 2)), 0) << r;
    MainConnection->SetLangCmd(
        "SELECT Name, \"Applications#1\", \"ApplicStructure#1\" FROM AnalyticTypes WHERE "
        "AnalyticType = 7100");
    char name[256] = {}, fields[256] = {}, formats[256] = {};
    ASSERT_TRUE(MainConnection->Send());
    while (MainConnection->Exec()) {
        if (MainConnection->ResType != CS_ROW_RESULT) continue;
        MainConnection->Flush();
        MainConnection->Bind(name, 255);
        MainConnection->Bind(fields, 255);
        MainConnection->Bind(formats, 255);
        while (MainConnection->Fetch()) {
        }
    }
    EXPECT_STREQ("Статьи", name);
    EXPECT_STREQ("/Сумма\\итог/", fields);
    EXPECT_STREQ("/N(15,2)/", formats);
}

// Client categories of a subsegment: the open categories listed unchecked,
// two checked and stored; later one unchecked and deleted, Enter in the grid
// moving on without closing.
TEST_F(Dictionary, CategoriesOfASubsegmentAreCheckedAndStored) {
    Sql("INSERT OR REPLACE INTO AnalyticTypes(AnalyticType, Name) VALUES (400, 'Субсегменты')");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (400, 1, 'Малый "
        "бизнес')");
    for (int code : {1, 2, 3})
        Sql("INSERT OR REPLACE INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName, IsOpen) VALUES "
            "(17, " +
            std::to_string(code) + ", 'Категория " + std::to_string(code) + "', 1)");
    CBaseChildFrame* codes = OpenCodes(OpenTypes(), "400", "Субсегменты");
    ASSERT_NE(nullptr, codes);
    auto stored = [] {
        std::vector<long> lines;
        MainConnection->SetLangCmd(
            "SELECT Line FROM AnalyticCodesExt WHERE AnalyticType = 400 AND AnalyticCode = 1 "
            "AND Name = 'AN17' AND Value = '1' ORDER BY Line");
        long line = 0;
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(&line);
                while (MainConnection->Fetch())
                    lines.push_back(line);
            }
        return lines;
    };
    auto categories = [&](const std::function<void(test::Dialog&, CGXGridCore&)>& script) {
        ui.onDialog(108u, [&](test::Dialog& d) {
            EXPECT_EQ(CString("Категория клиентов - Малый бизнес"), d.caption());
            script(d, *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1010))));
        });
        Grid(codes).SetCurrentCell(1, 2);
        codes->GetActiveView()->SendMessage(WM_COMMAND, 32786, 0);
    };
    categories([](test::Dialog& d, CGXGridCore& grid) {
        ASSERT_EQ(3u, grid.GetRowCount());
        gx::input::Click(grid, 1, 3);
        gx::input::Click(grid, 3, 3);
        d.click(IDOK);
    });
    EXPECT_EQ((std::vector<long>{1, 3}), stored());
    categories([](test::Dialog& d, CGXGridCore& grid) {
        CGXStyle style;
        grid.GetStyleRowCol(3, 3, style);
        EXPECT_EQ(CString("1"), style.GetValue());
        gx::input::Click(grid, 1, 3); // unchecked: deleted
        gx::input::Click(grid, 3, 3);
        gx::input::Click(grid, 3, 3); // checked again: left as stored
        d.focus(1010);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        d.click(IDOK);
    });
    EXPECT_EQ((std::vector<long>{3}), stored());
}

// Ratings of a country: the rating type's price names its scale; a rating
// chosen from the scale is stored under that line, the empty entry deletes it.
TEST_F(Dictionary, ARatingChosenFromItsScaleIsStoredUnderTheScalesLine) {
    Sql("INSERT OR REPLACE INTO AnalyticTypes(AnalyticType, Name) VALUES (18, 'Страны')");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (18, 250, 'Франция')");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName, Price) VALUES (142, 1, "
        "'Агентство', 55.9)");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (55, 1, 'AAA')");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (55, 2, 'BB')");
    CBaseChildFrame* codes = OpenCodes(OpenTypes(), "18", "Страны");
    ASSERT_NE(nullptr, codes);
    auto stored = [] {
        std::string value = "-";
        MainConnection->SetLangCmd(
            "SELECT Value FROM AnalyticCodesExt WHERE AnalyticType = 18 AND AnalyticCode = 250 "
            "AND Name = 'RATING' AND Line = 55");
        char buffer[256] = {};
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(buffer, 255);
                while (MainConnection->Fetch())
                    value = buffer;
            }
        return value;
    };
    auto ratings = [&](int downs) {
        ui.onDialog(103u, [&](test::Dialog& d) {
            EXPECT_EQ(CString("Рейтинги - Франция"), d.caption());
            auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(13160)));
            ASSERT_EQ(1u, grid.GetRowCount());
            gx::input::Click(grid, 1, 2);
            gx::input::Press(VK_F2);
            for (int i = 0; i < downs; ++i)
                gx::input::Press(downs > 0 ? VK_DOWN : VK_UP);
            for (int i = 0; i > downs; --i)
                gx::input::Press(VK_UP);
            gx::input::Press(VK_RETURN, '\r');
            d.click(IDOK);
        });
        Grid(codes).SetCurrentCell(1, 2);
        codes->GetActiveView()->SendMessage(WM_COMMAND, 32784, 0);
    };
    ratings(2);
    const std::string chosen = stored();
    EXPECT_TRUE(chosen == "AAA" || chosen == "BB") << chosen;
    ratings(-3); // back to the empty entry
    EXPECT_EQ("-", stored());
}

// The type's extra columns come from its set-up; a title click sorts the
// codes and a click into the data keeps that order for the lists read later.
TEST_F(Dictionary, CodesShowTheirExtraColumnsAndKeepTheChosenOrder) {
    Sql("INSERT INTO AnalyticSetup(AnalyticType, Number, Caption, DataType, FieldName, Position) VALUES "
        "(7001, 1, 'Цена', 'money', 'Price', 1)");
    for (auto [code, name, price] : {std::tuple{2, "Б", 5.5}, {3, "А", 5.0}, {4, "В", 1.0}})
        Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName, Price) VALUES (7001, " +
            std::to_string(code) + ", '" + name + "', " + std::to_string(price) + ")");
    CBaseChildFrame* codes = OpenCodes(OpenTypes(), "7001", "Виды выплат");
    ASSERT_NE(nullptr, codes);
    CGXGridView& grid = Grid(codes);
    ASSERT_EQ(3u, grid.GetColCount());
    EXPECT_EQ(CString("Цена"), Cell(grid, 0, 3));
    EXPECT_EQ(CString("5.5000"), Cell(grid, 2, 3));
    auto names = [&] {
        std::vector<std::string> out;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            out.push_back(Cell(grid, r, 2).str());
        return out;
    };
    gx::input::Click(grid, 0, 3);
    EXPECT_EQ((std::vector<std::string>{"Зарплата", "В", "А", "Б"}), names());
    gx::input::Click(grid, 0, 2); // prices decide alone: the order stays
    EXPECT_EQ((std::vector<std::string>{"Зарплата", "В", "А", "Б"}), names());
    gx::input::Click(grid, 1, 1); // kept
    gx::input::Click(grid, 0, 2); // a new chain: by name
    EXPECT_EQ((std::vector<std::string>{"А", "Б", "В", "Зарплата"}), names());
    // The list read again keeps the kept order, not the one still being chosen.
    for (int i = 0; i < 2; ++i) {
        codes->GetActiveView()->SendMessage(WM_COMMAND, kShowClosed, 0);
        WaitLoaded(codes);
    }
    EXPECT_EQ((std::vector<std::string>{"Зарплата", "В", "А", "Б"}), names());
}

// A task with a types procedure of its own lists through it; a task without
// one opens the default list.
TEST_F(Dictionary, ASubsystemTaskListsThroughItsOwnProcedure) {
    auto open = [&](double task) {
        auto* frame =
            static_cast<CBaseChildFrame*>(module.Entry<void* (*)(double)>("_YRVOLIN_SUBSYSTEM")(task));
        if (frame) {
            frames.push_back(frame->GetSafeHwnd());
            WaitLoaded(frame);
        }
        return frame;
    };
    CBaseChildFrame* plain = open(26.5);
    ASSERT_NE(nullptr, plain);
    EXPECT_NE(0u, RowOf(Grid(plain), "7001"));
    EXPECT_TRUE(ui.messages().empty());
    Sql("INSERT INTO AnalyticTaskProcs(TaskCode, ProcName) VALUES (26.6, 'NoSuchTypesProcedure')");
    ui.answer(IDOK);
    CBaseChildFrame* own = open(26.6);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(0u, Grid(own).GetRowCount());
    ASSERT_EQ(1u, ui.messages().size()) << "the procedure's failure is shown";
    EXPECT_NE(-1, ui.messages()[0].caption.Find("-201")) << Cp1251ToUtf8(ui.messages()[0].caption);
}

// The checks of a new code before it is stored: a bank's code is the last
// three digits of its BIC and its name fits the branch name template; the
// codes of type 300 lie in 500 to 599. A refused code keeps the dialog open.
TEST_F(Dictionary, NewCodesPassTheirTypesChecks) {
    inst.writeFile("Templates.ini", "[SERTIFICATE]\r\nBranchName=A?*\r\n");
    Sql("INSERT OR REPLACE INTO AnalyticTypes(AnalyticType, Name) VALUES (300, 'Коды операций')");
    Sql("INSERT OR REPLACE INTO AnalyticTypes(AnalyticType, Name) VALUES (3, 'Банки')");
    const struct {
        const char* type;
        const char* title;
        const char* code;
        const char* name;
        const char* bic;     // null: the type has no BIC
        const char* refusal; // null: stored
    } cases[] = {
        {"300", "Коды операций", "499", "Операция", nullptr, "Код должен быть в пределах 500 - 599"},
        {"300", "Коды операций", "599", "Операция", nullptr, nullptr},
        {"3", "Банки", "797", "Банк", "153001796", "Код банка и 3 последних знака БИК должны совпадать!"},
        {"3", "Банки", "796", "1 банк", "153001796", "Ошибка в наименовании банка \n"},
        {"3", "Банки", "796", "Банк", "153001796", nullptr},
    };
    CBaseChildFrame* types = OpenTypes();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.name);
        CBaseChildFrame* codes = OpenCodes(types, c.type, c.title);
        ASSERT_NE(nullptr, codes);
        ui.clearMessages();
        ui.onDialog(kCodeDialog, [&](test::Dialog& d) {
            d.type(1500, c.code);
            d.type(1501, c.name);
            if (c.bic) d.retype(1502, c.bic);
            if (c.bic) {
                EXPECT_EQ(CString(c.bic), d.text(1502));
            }
            if (c.refusal) ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_EQ(c.refusal == nullptr, d.ended());
            if (c.refusal) {
                ASSERT_EQ(1u, ui.messages().size());
                EXPECT_EQ(0, ui.messages()[0].text.Find(c.refusal)) << Cp1251ToUtf8(ui.messages()[0].text);
                d.click(IDCANCEL);
            }
        });
        codes->GetActiveView()->SendMessage(WM_COMMAND, kAddCode, 0);
        WaitLoaded(codes);
        const sChoiceAnalytic stored = Stored(std::atol(c.type), std::atol(c.code));
        EXPECT_EQ(c.refusal ? 255 : 1, stored.IsOpen);
        if (!c.refusal && c.bic) {
            EXPECT_EQ(153001796, stored.RelationAnCode2);
        }
        codes->SendMessage(WM_CLOSE);
    }
}

// Closing the types window closes the code windows it opened first.
TEST_F(Dictionary, ClosingTheTypesWindowClosesItsCodeWindowsFirst) {
    CBaseChildFrame* types = OpenTypes();
    CBaseChildFrame* first = OpenCodes(types, "7001", "Виды выплат");
    CBaseChildFrame* second = OpenCodes(types, "291", "Валютные коды");
    ASSERT_TRUE(first && second);
    const HWND windows[] = {types->GetSafeHwnd(), first->GetSafeHwnd(), second->GetSafeHwnd()};
    frames.clear();
    types->SendMessage(WM_CLOSE);
    for (HWND w : windows)
        EXPECT_FALSE(::IsWindow(w));
}

// Restricted 910 (the second right without the first): no new codes; a code
// opens with its name and all but its last three fields locked.
TEST_F(Dictionary, TheRestricted910FormLocksAllButTheLastThreeFields) {
    Sql("INSERT OR REPLACE INTO AnalyticTypes(AnalyticType, Name, \"Applications#1\", \"ApplicStructure#1\") "
        "VALUES "
        "(910, 'Настройки', '/А/Б/В/Г/Д/', '/C(5)/C(5)/C(5)/C(5)/C(5)/')");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (910, 1, 'Первая')");
    Sql("INSERT INTO TaskRights(Task, IsCheck) VALUES (3910.2, 1)");
    CBaseChildFrame* codes = OpenCodes(OpenTypes(), "910", "Настройки");
    ASSERT_NE(nullptr, codes);
    int opened = 0;
    ui.onDialog(kCodeDialog, [&](test::Dialog& d) {
        ++opened;
        EXPECT_FALSE(d.isEnabled(1501));
        for (int id = 1502; id <= 1506; ++id)
            EXPECT_EQ(id >= 1504, d.isEnabled(id)) << id;
        d.click(IDCANCEL);
    });
    codes->GetActiveView()->SendMessage(WM_COMMAND, kAddCode, 0);
    EXPECT_EQ(0, opened);
    Grid(codes).SetCurrentCell(1, 2);
    codes->GetActiveView()->SendMessage(WM_COMMAND, kOpen, 0);
    WaitLoaded(codes);
    EXPECT_EQ(1, opened);
}

// The field lists: items replaced, appended and removed in both lists; what
// passes the first piece goes on in the next; what no piece holds is refused.
TEST(FieldLists, ItemsGoIntoThePiecesThatHoldThem) {
    sAnalyticType t;
    ASSERT_TRUE(SetApplication(0, t, "A", "C(5)"));
    ASSERT_TRUE(SetApplication(5, t, "B", "D"));
    ASSERT_TRUE(SetApplication(1, t, "C", "N13"));
    EXPECT_STREQ("/A/C/", t.Applications[0]);
    EXPECT_STREQ("/C(5)/N13/", t.ApplicStructure[0]);
    const std::string long1(200, 'x'), long2(200, 'y');
    ASSERT_TRUE(SetApplication(9, t, long1, "C(200)"));
    ASSERT_TRUE(SetApplication(9, t, long2, "C(200)"));
    EXPECT_EQ("/" + long2 + "/", std::string(t.Applications[1]));
    EXPECT_EQ((std::vector<std::string>{"A", "C", long1, long2}), JoinList(t.Applications));
    ASSERT_TRUE(SetApplication(9, t, long1, "C(200)"));
    const sAnalyticType kept = t;
    EXPECT_FALSE(SetApplication(9, t, long2, "C(200)")) << "a fourth piece would be needed";
    EXPECT_EQ(0, memcmp(&kept, &t, sizeof t));
    DeleteApplication(1, t);
    EXPECT_EQ((std::vector<std::string>{"A", long1, long2, long1}), JoinList(t.Applications));
    EXPECT_EQ((std::vector<std::string>{"C(5)", "C(200)", "C(200)", "C(200)"}), JoinList(t.ApplicStructure));
}

} // namespace windows_test
