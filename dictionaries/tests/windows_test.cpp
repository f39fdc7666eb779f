// The two windows of records as the shell opens them: a child frame of the
// main window, its grid clicked and keyed as a user does, its menus chosen.
#include <cstring>
#include <string>
#include <vector>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "dicttest.h"
#include "extparamdb.h"
#include "extparamsetup.h"
#include "firm.h"
#include "firmobjects.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/module.h"
#include "scripted_ui.h"

namespace {

class RecordWindow : public dicttest::Db {
protected:
    void SetUp() override {
        dicttest::Db::SetUp();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        orn::menu::SetPopupChooser(nullptr);
        if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (module) FreeLibrary(module);
        dicttest::Db::TearDown();
    }
    // Opens the window through the module's export and waits for its first load.
    template <class View> View* OpenWindow(const char* moduleName, const char* exportName) {
        if (!module) module = LoadLibrary(moduleName);
        auto open = reinterpret_cast<CBaseChildFrame* (*)()>(GetProcAddress(module, exportName));
        if (!open) return nullptr;
        frame = open();
        if (!frame) return nullptr;
        auto* view = dynamic_cast<View*>(frame->GetActiveView());
        if (view) WaitLoaded();
        return view;
    }
    void WaitLoaded() {
        test::Dialog window(frame->GetSafeHwnd());
        window.pumpUntil([&] { return frame->GetStatusText() == "Готово!"; });
        window.pump();
    }
    // The texts of one grid column, top to bottom.
    static std::vector<std::string> Column(CBaseGridView& view, ROWCOL col) {
        std::vector<std::string> texts;
        for (ROWCOL r = 1; r <= view.GetRowCount(); ++r) {
            CGXStyle style;
            char buffer[1024] = {};
            view.GetString(r, col, buffer, style);
            texts.push_back(buffer);
        }
        return texts;
    }
    // Chooses a command of the context menu opened by a right click on a cell.
    void MenuCommand(CBaseGridView& view, ROWCOL row, ROWCOL col, const char* text) {
        orn::menu::SetPopupChooser(
            [text](HMENU m, HWND, POINT, UINT) { return orn::menu::CommandByText(m, text); });
        gx::input::RightClick(view, row, col);
        orn::wnd::PumpPending();
        orn::menu::SetPopupChooser(nullptr);
    }
    long AddRecord(long dict, const char* name) {
        CDtConstFirm firms;
        firms.SetConnect(sql);
        sFirm f;
        f.DictType = dict;
        f.Name = name;
        EXPECT_EQ(1, firms.Insert(&f));
        return f.ID;
    }

    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    CBaseChildFrame* frame = nullptr;
    HMODULE module = nullptr;
    test::ScriptedUi ui;
};

using Rows = std::vector<std::string>;

TEST_F(RecordWindow, AllRecordsOpenInTheShellAndSortByTheTitlesClicked) {
    AddRecord(4, "Банк Б");
    AddRecord(3, "Получатель");
    AddRecord(4, "Банк А");
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(::IsChild(main->m_hWndMDIClient, frame->GetSafeHwnd()))
        << "a child of the shell's main window";
    EXPECT_EQ(131u, frame->GetMenuId()) << "the module's menu";
    EXPECT_STREQ("Записи пользовательских справочников ОРТ", frame->GetTitle());
    ASSERT_EQ(3u, view->GetRowCount());
    EXPECT_EQ("Код", std::string(view->GetValueRowCol(0, 1)));

    // The dictionary's name, then within one dictionary the code.
    gx::input::Click(*view, 0, 3);
    gx::input::Click(*view, 0, 1);
    EXPECT_EQ((Rows{"Банк Б", "Банк А", "Получатель"}), Column(*view, 2));
    EXPECT_EQ((Rows{"Банки", "Банки", "Получатели"}), Column(*view, 3));
    // A title clicked again adds nothing; a click on a data cell starts a new key list.
    gx::input::Click(*view, 0, 3);
    EXPECT_EQ((Rows{"Банк Б", "Банк А", "Получатель"}), Column(*view, 2));
    gx::input::Click(*view, 1, 1);
    gx::input::Click(*view, 0, 2);
    EXPECT_EQ((Rows{"Банк А", "Банк Б", "Получатель"}), Column(*view, 2));
}

// The bank's mail parameters the bank pushed (its mail log-on, the password
// scrambled) are the exchange's: the list of the records offers them not.
TEST_F(RecordWindow, AllRecordsLeaveOutTheBanksMailParameters) {
    AddRecord(kBankMailParamsDict, "Почтовые параметры банка");
    AddRecord(4, "Банк А");
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    EXPECT_EQ((Rows{"Банк А"}), Column(*view, 2));
}

// A record's long name stands whole in the window: the kit's measure finds
// nothing to widen.
TEST_F(RecordWindow, AllRecordsShowALongRecordsNameWholeInTheWindow) {
    const char* name = "Общество с ограниченной ответственностью \"Получатель с длинным наименованием\"";
    AddRecord(3, name);
    AddRecord(4, "Банк А");
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    const int shown = view->GetColWidth(2);
    quintarel::FitColumnToTextsInWindow(*view, 2, {CString(name)});
    EXPECT_EQ(view->GetColWidth(2), shown) << "the name is cut";
}

TEST_F(RecordWindow, AllRecordsAreCreatedRenamedAndClosedFromTheWindow) {
    const long kept = AddRecord(4, "Банк А");
    AddRecord(3, "Получатель");
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    ASSERT_EQ(2u, view->GetRowCount());

    // Insert: the dictionary first, then the record's sheet.
    ui.onDialog(130, [](test::Dialog& d) {
        d.choose(1008, " 4 - Банки");
        d.click(IDOK);
    });
    ui.onDialog("Создание: Банки", [](test::Dialog& d) {
        d.type(1006, "Банк В");
        d.click(IDOK);
    });
    gx::input::Click(*view, 1, 2);
    gx::input::Press(VK_INSERT);
    ASSERT_EQ(3u, view->GetRowCount());
    EXPECT_EQ((Rows{"Банк А", "Получатель", "Банк В"}), Column(*view, 2)) << "sorted by code";
    EXPECT_EQ(3u, dicttest::Db::Open(564).size());

    // Enter: the current record's sheet; the new name shows in the row.
    ui.onDialog("Свойства: Банки", [](test::Dialog& d) {
        EXPECT_STREQ("Банк А", d.text(1006));
        d.retype(1006, "Банк Альфа");
        d.click(IDOK);
    });
    gx::input::Click(*view, 1, 2);
    gx::input::Press(VK_RETURN);
    EXPECT_EQ("Банк Альфа", Column(*view, 2)[0]);
    EXPECT_STREQ("Банк Альфа", Code(564, kept).AnalyticName);

    // Delete, answered No, then Yes: the record is closed in the database.
    ui.answer(IDNO);
    gx::input::Click(*view, 1, 2);
    gx::input::Press(VK_DELETE);
    EXPECT_EQ(3u, view->GetRowCount());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_STREQ("Вы действительно хотите удалить запись \"Банк Альфа\"?", ui.messages()[0].text);
    EXPECT_STREQ("Вопрос", ui.messages()[0].caption);
    ui.answer(IDYES);
    gx::input::Press(VK_DELETE);
    EXPECT_EQ((Rows{"Получатель", "Банк В"}), Column(*view, 2));
    EXPECT_EQ(0, Code(564, kept).IsOpen);
}

TEST_F(RecordWindow, AllRecordsWindowWithoutRowsOffersOnlyCreateAndKeepsItsPlace) {
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(0u, view->GetRowCount());
    // "Свойства" and "Закрыть" are disabled: choosing them opens nothing.
    MenuCommand(*view, 0, 1, "Свойства");
    MenuCommand(*view, 0, 1, "Закрыть");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.dialogs().empty());
    // "Создать" is there; cancelling the dictionary choice changes nothing.
    ui.onDialog(130, [](test::Dialog& d) { d.click(IDCANCEL); });
    MenuCommand(*view, 0, 1, "Создать");
    EXPECT_EQ(1u, ui.dialogs().size());
    EXPECT_EQ(0u, view->GetRowCount());

    // The frame comes back where the user left it.
    frame->MoveWindow(40, 30, 500, 300);
    CRect placed;
    frame->GetWindowRect(&placed);
    frame->DestroyWindow();
    frame = nullptr;
    view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    CRect reopened;
    frame->GetWindowRect(&reopened);
    EXPECT_EQ(placed, reopened);
}

TEST_F(RecordWindow, AllRecordsReloadKeepsTheCurrentCellInsideAShorterList) {
    AddRecord(4, "Банк А");
    AddRecord(4, "Банк Б");
    const long last = AddRecord(4, "Банк В");
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    gx::input::Click(*view, 3, 2);
    // Another workstation closes the last record; the user refreshes.
    CDtConstFirm firms;
    firms.SetConnect(sql);
    sFirm gone;
    gone.ID = last;
    gone.DictType = 4;
    ASSERT_EQ(1, firms.Delete(&gone));
    view->SendMessage(WM_COMMAND, ID_BASEGRID_REFRESH, 0);
    WaitLoaded();
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(view->GetCurrentCell(row, col));
    EXPECT_EQ(2u, view->GetRowCount());
    EXPECT_EQ(2u, row);
    EXPECT_EQ(2u, col);
}

TEST_F(RecordWindow, SetUpWindowSortsByTitlesAndChangesDefinitions) {
    auto* view = OpenWindow<CExtParamSetupView>("Wolvane.dll", "ExtParamSetup");
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(::IsChild(main->m_hWndMDIClient, frame->GetSafeHwnd()));
    EXPECT_EQ(130u, frame->GetMenuId());
    EXPECT_FALSE(view->IsWaiting()) << "the wait state ends with the load";
    const ROWCOL seeded = view->GetRowCount();
    ASSERT_GT(seeded, 2u) << "the seeded definitions of every object type";

    // By identifier, then by number: the identifiers ascend; "Тип параметра" adds nothing.
    gx::input::Click(*view, 0, 3);
    gx::input::Click(*view, 0, 1);
    const Rows byId = Column(*view, 3);
    EXPECT_TRUE(std::is_sorted(byId.begin(), byId.end()));
    gx::input::Click(*view, 0, 5);
    EXPECT_EQ(byId, Column(*view, 3));

    // Insert adds at the end of the sorted list.
    ui.onDialog(30202, [](test::Dialog& d) {
        d.choose(1000, "(3) Получатели");
        d.type(30245, "AAA");
        d.type(30246, "Примечание");
        d.choose(30247, "Строка");
        d.retype(30248, "40");
        d.click(IDOK);
    });
    gx::input::Click(*view, 1, 1);
    gx::input::Press(VK_INSERT);
    ASSERT_EQ(seeded + 1, view->GetRowCount());
    EXPECT_EQ("AAA", Column(*view, 3).back()) << "a new definition goes to the end until the next sort";
    EXPECT_EQ("40", Column(*view, 6).back());

    // Enter on it: the change is stored.
    ui.onDialog(30202, [](test::Dialog& d) {
        d.retype(30246, "Заметка");
        d.click(IDOK);
    });
    gx::input::Click(*view, seeded + 1, 2);
    gx::input::Press(VK_RETURN);
    EXPECT_EQ("Заметка", Column(*view, 4).back());
    std::vector<sExtParam> stored;
    CDtExtParam params;
    params.SetConnect(nullptr, sql);
    params.GetSetupList1(stored, 3);
    auto it =
        std::find_if(stored.begin(), stored.end(), [](const sExtParam& p) { return p.ParamID == "AAA"; });
    ASSERT_NE(stored.end(), it);
    EXPECT_STREQ("Заметка", it->ParamName);

    // Delete through the context menu, after the question.
    ui.answer(IDYES);
    MenuCommand(*view, seeded + 1, 2, "Удалить");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_STREQ("Вы действительно хотите удалить параметр?\nБудут удалены и все значения в объектах.",
                 ui.messages()[0].text);
    EXPECT_EQ(seeded, view->GetRowCount());
    stored.clear();
    params.GetSetupList1(stored, 3);
    EXPECT_TRUE(
        std::none_of(stored.begin(), stored.end(), [](const sExtParam& p) { return p.ParamID == "AAA"; }));
}

TEST_F(RecordWindow, SetUpWindowDeletesSeveralRowsGoingOnPastARefusal) {
    auto* view = OpenWindow<CExtParamSetupView>("Wolvane.dll", "ExtParamSetup");
    ASSERT_NE(nullptr, view);
    const ROWCOL seeded = view->GetRowCount();
    ASSERT_GE(seeded, 3u);
    Rows ids = Column(*view, 1);
    // The second row is gone already (another workstation): its delete is refused.
    CDtExtParam params;
    params.SetConnect(nullptr, sql);
    ASSERT_EQ(1, params.DeleteSetup(std::stol(ids[1])));
    ui.answer(IDYES);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    view->SelectRange(CGXRange().SetRows(1, 3));
    view->SendMessage(WM_COMMAND, 32773, 0);
    ASSERT_GE(ui.messages().size(), 2u);
    EXPECT_STREQ("Вы действительно хотите удалить 3 параметра(ов)?\nБудут удалены и все значения в объектах.",
                 ui.messages()[0].text);
    EXPECT_EQ(2u, ui.messages().size()) << "the refusal is shown once";
    const Rows left = Column(*view, 1);
    EXPECT_EQ(seeded - 2, left.size());
    EXPECT_EQ(ids[1], left[0]) << "the refused row stays";
}

TEST_F(RecordWindow, SetUpWindowRefreshKeepsTheCurrentCellInsideAShorterList) {
    auto* view = OpenWindow<CExtParamSetupView>("Wolvane.dll", "ExtParamSetup");
    ASSERT_NE(nullptr, view);
    const ROWCOL rows = view->GetRowCount();
    ASSERT_GT(rows, 1u);
    gx::input::Click(*view, rows, 3);
    // Another workstation deletes the last definition; the user refreshes.
    CDtExtParam params;
    params.SetConnect(nullptr, sql);
    ASSERT_EQ(1, params.DeleteSetup(std::stol(Column(*view, 1).back())));
    view->SendMessage(WM_COMMAND, ID_BASEGRID_REFRESH, 0);
    WaitLoaded();
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(view->GetCurrentCell(row, col));
    EXPECT_EQ(rows - 1, view->GetRowCount());
    EXPECT_EQ(rows - 1, row);
    EXPECT_EQ(3u, col);
    EXPECT_FALSE(view->IsWaiting());
}

// A payee's values as typed in the record's grid: one its kind refuses is
// named and stays in its cell to be mended; a bank's BIC and a taxpayer
// number are kept whole.
TEST_F(RecordWindow, APayeesRefusedValueIsNamedAndStaysToBeMended) {
    struct KeptMode {
        long mode = GetGlobalData()->IbanMode;
        ~KeptMode() { GetGlobalData()->IbanMode = mode; }
    } kept;
    GetGlobalData()->IbanMode = 1;
    SETUP_IBANS formats(
        {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                     "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
        sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"), nullptr,
        nullptr);
    auto* view = OpenWindow<CConstFirmObjectView>("Pardoval.dll", "ConstFirmObject");
    ASSERT_NE(nullptr, view);
    ui.onDialog(130, [](test::Dialog& d) {
        d.choose(1008, " 3 - Получатели");
        d.click(IDOK);
    });
    std::vector<std::string> values;
    ui.onDialog("Создание: Получатели", [&](test::Dialog& d) {
        d.type(1006, "Поставщик");
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        auto rowOf = [&](const char* caption) {
            for (ROWCOL r = 1; r <= grid->GetRowCount(); ++r)
                if (grid->GetValueRowCol(r, 1) == caption) return r;
            return ROWCOL(0);
        };
        const ROWCOL acc = rowOf("Счет"), bank = rowOf("Код банка"), unp = rowOf("УНП");
        ASSERT_TRUE(acc && bank && unp);
        auto enter = [&](ROWCOL row, const char* text) {
            gx::input::Click(*grid, row, 2);
            ::SendMessage(::GetFocus(), EM_SETSEL, 0, -1); // over what the cell holds
            gx::input::Keys(text);
            gx::input::Press(VK_RETURN, '\r');
        };
        // Wrong check digits: said, and the text stays in the cell being edited.
        ui.answer(IDOK);
        enter(acc, "BY17DEMO30120000000000000001");
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("контрольные цифры")) << ui.messages()[0].text.GetString();
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        EXPECT_EQ(acc, row);
        EXPECT_TRUE(grid->IsActiveCurrentCell());
        CString typed;
        ASSERT_NE(nullptr, grid->GetCurrentCellControl());
        grid->GetCurrentCellControl()->GetCurrentText(typed);
        typed.Remove(' ');
        EXPECT_EQ(CString("BY17DEMO30120000000000000001"), typed);
        // Mended in its cell (the text selected and typed again right), it is taken.
        ::SendMessage(::GetFocus(), EM_SETSEL, 0, -1);
        gx::input::Keys("BY16DEMO30120000000000000001");
        gx::input::Press(VK_RETURN, '\r');
        EXPECT_EQ(1u, ui.messages().size());
        enter(bank, "DEMOBY2X");
        enter(unp, "190000005");
        ui.answer(IDOK);
        enter(unp, "12345");
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_EQ(CString("Неверный УНП!"), ui.messages()[1].text);
        gx::input::Press(VK_ESCAPE, 27);
        for (ROWCOL r : {acc, bank, unp}) {
            CString v = grid->GetValueRowCol(r, 2);
            v.Remove(' ');
            values.push_back(v.GetString());
        }
        d.click(IDOK);
    });
    MenuCommand(*view, 0, 1, "Создать");
    EXPECT_EQ((Rows{"BY16DEMO30120000000000000001", "DEMOBY2X", "190000005"}), values);
}

} // namespace
