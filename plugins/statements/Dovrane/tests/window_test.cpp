// The statement journal as the host opens it: the task's export makes the
// window, the user chooses a period and builds the sheet, the grid shows the
// statements' rows, and "Печать" writes them into the print file when
// Castrelle is not there to print them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../window.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/grid/core.h"
#include "platform/grid/gxdefs.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/squery.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

using CLIENT_SQUERY::sQuery;

namespace {

class SheetWindow : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HMODULE module = nullptr;
    std::optional<std::string> keptTmpDir;
    std::string tmp;

    void SetUp() override {
        if (const char* kept = std::getenv("TMPDIR")) keptTmpDir = kept;
        tmp = orn::path::NativeString(session.installation().path("tmp"));
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
        CCurrencyDictionary::InitDictionary(&test::database());
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        module = LoadLibrary("Dovrane.dll");
        ASSERT_NE(nullptr, module);
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (module) FreeLibrary(module);
        if (keptTmpDir)
            setenv("TMPDIR", keptTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    long Statement(long type, std::initializer_list<const char*> lines, const char* iban = nullptr) {
        MarvoSql& sql = test::database();
        sQuery q;
        q.QueryType = type;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Err.Status = 1;
        q.Account = Account(3012, 12345678, 9);
        if (iban) q.IBAN = IBAN(iban);
        q.AddParam(sInputParam(0, 0, "Date", "15.03.2024"));
        EXPECT_EQ(1, q.Insert(&sql, 1));
        for (const char* l : lines) {
            long id = q.ID;
            sql.SetProcCmd("OrnQueryAnswerInsert");
            sql.SetParam("ID", &id);
            sql.SetParam("@OutputParam", l);
            EXPECT_EQ(1, sql.ExecProc());
        }
        return q.ID;
    }
    static CGXGridCore* FindGrid(HWND parent) {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(h))) return grid;
            if (CGXGridCore* inner = FindGrid(h)) return inner;
        }
        return nullptr;
    }
    static HWND FindChild(HWND parent, UINT id) {
        for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (static_cast<UINT>(::GetDlgCtrlID(h)) == id && ::GetWindow(h, GW_CHILD) == nullptr) return h;
            if (HWND inner = FindChild(h, id)) return inner;
        }
        return nullptr;
    }
    // Pumps until the frame's status line says the load is over.
    static void WaitReady(CBaseChildFrame* frame) {
        MSG msg;
        for (int i = 0; i < 100000 && frame->GetStatusText() != "Готово!"; ++i) {
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            if (frame->GetStatusText() != "Готово!") ::WaitMessage();
        }
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
};

TEST_F(SheetWindow, ThePeriodIsBuiltIntoRowsAndTheSelectedStatementsPrintIntoTheFile) {
    // The two day-statement types, with their print forms.
    for (const char* type : {"3", "5"}) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(
            (std::string("INSERT OR REPLACE INTO OrnQueryTypes(QueryType, Name, PrintForm) VALUES (") + type +
             ", 'Выписка', '" + type + "')")
                .c_str());
        ASSERT_EQ(1, sql.ExecProc());
    }
    const long first =
        Statement(3, {"DebIn=0.00", "CrIn=1500.00", "DB=200.00", "CR=0.00", "DebOut=0.00", "CrOut=1300.00"});
    Statement(5, {"I1=840", "InCreQ=10", "DebVQ=5", "OutCreQ=5", "I1=978", "InCreQ=1", "OutCreQ=1"});
    using PFN_OPEN = CBaseChildFrame* (*)();
    auto open = reinterpret_cast<PFN_OPEN>(GetProcAddress(module, "DovranePelvor"));
    ASSERT_NE(nullptr, open);
    CBaseChildFrame* frame = open();
    ASSERT_NE(nullptr, frame);
    CGXGridCore* grid = FindGrid(frame->GetSafeHwnd());
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(1u, grid->GetRowCount()) << "nothing before the first build";

    // The statements were placed today: the current month's period finds them.
    HWND build = FindChild(frame->GetSafeHwnd(), dovrane::IDC_BUILD);
    ASSERT_NE(nullptr, build);
    ::SendMessage(::GetParent(build), WM_COMMAND, MAKEWPARAM(dovrane::IDC_BUILD, BN_CLICKED),
                  reinterpret_cast<LPARAM>(build));
    WaitReady(frame);
    ASSERT_EQ(4u, grid->GetRowCount()) << "two title rows and three statement rows";
    EXPECT_STREQ("15.03.2024", grid->GetValueRowCol(2, 1).GetString());
    EXPECT_STREQ("933 (BYN)", grid->GetValueRowCol(2, 3).GetString());
    EXPECT_STREQ("1500.00", grid->GetValueRowCol(2, 5).GetString());
    EXPECT_STREQ("840 (USD)", grid->GetValueRowCol(3, 3).GetString());
    EXPECT_STREQ("978 (EUR)", grid->GetValueRowCol(4, 3).GetString());

    // The statements' plain print forms (the statement print class of Castrelle is not there).
    session.installation().writeIni("forms\\forms.ini", "forms", "3", "vpsk3.txt");
    session.installation().writeIni("forms\\forms.ini", "forms", "5", "vpsk5.txt");
    session.installation().writeFile("forms/vpsk3.txt", "Выписка <CrIn          >\r\n");
    session.installation().writeFile("forms/vpsk5.txt", "Валютная выписка <I1 >\r\n");
    GetGlobalData()->FineReport = 0;
    // Both currency rows are one statement: "Печать" over all rows prints two.
    grid->SelectRange(CGXRange(2, 1, 4, 9));
    ui.answer(IDCANCEL); // not to the printer
    ui.answer(IDCANCEL); // nor converted
    CWnd* view = CWnd::FromHandlePermanent(grid->GridHwnd());
    ASSERT_NE(nullptr, view);
    // F4 with the grid active, as the frame's keys give it.
    view->SetFocus();
    ::SendMessage(frame->GetSafeHwnd(), WM_KEYDOWN, VK_F4, 0);
    if (ui.messages().empty()) view->OnCmdMsg(dovrane::ID_STATEMENT_PRINT, CN_COMMAND, nullptr, nullptr);
    ASSERT_GE(ui.messages().size(), 1u);
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 2 документов"))
        << ui.messages()[0].text.GetString();
    // The file is in a folder of this command's own, never the shared folder's fixed name.
    auto printFile = [&](const CString& question) {
        const int at = question.Find("в файле ") + 8, end = question.Find('\n', at);
        return std::filesystem::path(orn::path::NativeString(question.Mid(at, end - at)));
    };
    const auto printed = printFile(ui.messages()[0].text);
    EXPECT_EQ("ornpltdoc.txt", printed.filename());
    EXPECT_EQ(std::filesystem::path(tmp), printed.parent_path().parent_path());
    EXPECT_TRUE(std::filesystem::exists(printed));
    EXPECT_EQ(std::filesystem::perms::owner_all,
              std::filesystem::status(printed.parent_path()).permissions() & std::filesystem::perms::all);
    EXPECT_FALSE(std::filesystem::exists(tmp + "/ornpltdoc.txt"));

    // A statement gone since the sheet was built is told and not counted.
    MarvoSql& sql = test::database();
    sql.SetLangCmd(("DELETE FROM OrnQuery WHERE ID = " + std::to_string(first)).c_str());
    ASSERT_EQ(1, sql.ExecProc());
    ui.clearMessages();
    grid->SelectRange(CGXRange(2, 1, 4, 9));
    ui.answer(IDOK);     // the statement that cannot be read
    ui.answer(IDCANCEL); // not to the printer
    ui.answer(IDCANCEL); // nor converted
    view->OnCmdMsg(dovrane::ID_STATEMENT_PRINT, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[1].text.Find("Подготовлено к печати 1 документов"))
        << ui.messages()[1].text.GetString();
    const auto again = printFile(ui.messages()[1].text);
    EXPECT_NE(printed.parent_path(), again.parent_path()) << "a folder per command";
    EXPECT_FALSE(std::filesystem::exists(printed.parent_path())) << "the last command's folder goes";
    EXPECT_TRUE(std::filesystem::exists(again));
    frame->DestroyWindow();
    EXPECT_FALSE(std::filesystem::exists(again.parent_path()));
}

// An empty sheet is never silent: none received, or all left out by the choice.
TEST_F(SheetWindow, AnEmptySheetSaysWhy) {
    using PFN_OPEN = CBaseChildFrame* (*)();
    auto open = reinterpret_cast<PFN_OPEN>(GetProcAddress(module, "DovranePelvor"));
    ASSERT_NE(nullptr, open);
    CBaseChildFrame* frame = open();
    ASSERT_NE(nullptr, frame);
    HWND build = FindChild(frame->GetSafeHwnd(), dovrane::IDC_BUILD);
    ASSERT_NE(nullptr, build);
    auto press = [&] {
        frame->SetStatusText("");
        ::SendMessage(::GetParent(build), WM_COMMAND, MAKEWPARAM(dovrane::IDC_BUILD, BN_CLICKED),
                      reinterpret_cast<LPARAM>(build));
        WaitReady(frame);
    };
    ui.answer(IDOK);
    press();
    ASSERT_EQ(1u, ui.messages().size());
    Date today;
    CString first;
    first.Format("с 01.%02d.%04ld", today.GetMonth(), today.GetYear());
    EXPECT_NE(-1, ui.messages()[0].text.Find("не получено")) << ui.messages()[0].text.GetString();
    EXPECT_NE(-1, ui.messages()[0].text.Find(first)) << ui.messages()[0].text.GetString();
    EXPECT_EQ(CString("Выписки из банка"), ui.messages()[0].caption);

    // A statement without turnovers, hidden by the switch.
    Statement(3, {"CrIn=1500.00", "DB=0.00", "CR=0.00", "CrOut=1500.00"});
    HWND hide = FindChild(frame->GetSafeHwnd(), dovrane::IDC_HIDE_ZERO);
    ASSERT_NE(nullptr, hide);
    ::SendMessage(hide, BM_SETCHECK, BST_CHECKED, 0);
    ui.clearMessages();
    ui.answer(IDOK);
    press();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("без оборотов")) << ui.messages()[0].text.GetString();
    // Shown once the switch is off, and then nothing is said.
    ::SendMessage(hide, BM_SETCHECK, BST_UNCHECKED, 0);
    ui.clearMessages();
    press();
    EXPECT_TRUE(ui.messages().empty());
    frame->DestroyWindow();
}

// The account of a row is whole in its column, as long as a printed IBAN
// runs, and whole in the cell's hint too.
TEST_F(SheetWindow, TheAccountColumnShowsTheWholePrintedIban) {
    Statement(3, {"CrIn=1500.00", "DB=200.00", "CR=0.00", "CrOut=1300.00"}, "BY71DEMO30120012345678900933");
    using PFN_OPEN = CBaseChildFrame* (*)();
    auto open = reinterpret_cast<PFN_OPEN>(GetProcAddress(module, "DovranePelvor"));
    ASSERT_NE(nullptr, open);
    CBaseChildFrame* frame = open();
    ASSERT_NE(nullptr, frame);
    CGXGridCore* grid = FindGrid(frame->GetSafeHwnd());
    ASSERT_NE(nullptr, grid);
    HWND build = FindChild(frame->GetSafeHwnd(), dovrane::IDC_BUILD);
    ASSERT_NE(nullptr, build);
    ::SendMessage(::GetParent(build), WM_COMMAND, MAKEWPARAM(dovrane::IDC_BUILD, BN_CLICKED),
                  reinterpret_cast<LPARAM>(build));
    WaitReady(frame);
    ASSERT_EQ(2u, grid->GetRowCount());
    const CString account = grid->GetValueRowCol(2, 2);
    EXPECT_STREQ("BY71 DEMO 3012 0012 3456 7890 0933", account.GetString());
    CGXStyle cell;
    grid->ComposeStyleRowCol(2, 2, &cell);
    const LOGFONT lf = cell.GetFont().GetLogFont();
    EXPECT_GE(grid->GetColWidth(2), orn::gdi::ScreenTextWidth(lf, account, account.GetLength()) + 4);
    EXPECT_EQ(account, cell.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT));
    frame->DestroyWindow();
}

} // namespace
