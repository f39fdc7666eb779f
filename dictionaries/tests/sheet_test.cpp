// The record forms and the record sheet as document plug-ins use them: the
// form classes made by name, the sheet typed into, resized, confirmed and
// cancelled with the keys a user presses.
#include <cstring>
#include <string>
#include <vector>

#include "classloader.h"
#include "dicttest.h"
#include "extparamdb.h"
#include "core/ostrevan/globaldata.h"
#include "firm.h"
#include "forms.h"
#include "platform/grid/gridinput.h"
#include "platform/win/profile.h"
#include "scripted_ui.h"

namespace {

// Ground for the record sheet tests. The form class is got by name from the loader as a plug-in
// gets it. A test registers its script, calls one of the form's methods, which returns when the
// sheet has closed, and then looks at the result, the record and the database.
class Sheet : public dicttest::Db {
protected:
    void SetUp() override {
        dicttest::Db::SetUp();
        ASSERT_EQ(1, forms.LoadClass("CFirmForms2", "Pardoval.dll")) << forms.GetErrorText().str();
        // Checked once here so that the tests can call through Forms() without asking again.
        ASSERT_NE(nullptr, Forms());
    }
    CIFirmForms2* Forms() { return forms.Get<CIFirmForms2>(); }
    // A new record of the banks' dictionary (4) through the form.
    long New(sFirm& record, std::vector<sExtParam>* initial = nullptr) {
        record.DictType = 4;
        long result = 0;
        return Forms()->NewFirmWithParams(&record, initial, &result, nullptr);
    }
    // Returns void because it uses a fatal assertion. A failure ends only this function, not the
    // test or script that called it.
    void Sql(const char* text) {
        sql->SetLangCmd(text);
        ASSERT_EQ(1, sql->ExecProc()) << text;
    }
    // Screen coordinates, so places taken from different windows, or before and after a change,
    // can be compared directly.
    static CRect Place(HWND w) {
        CRect r;
        ::GetWindowRect(w, &r);
        return r;
    }

    CClassLoader forms;
    test::ScriptedUi ui;
};

TEST_F(Sheet, TheDictionaryIsChosenFirstAndItsCancelLeavesTheRecord) {
    // The record's DictType is still 0, so NewFirm asks for the dictionary before it opens the
    // sheet.
    ui.onDialog(130, [](test::Dialog& d) {
        EXPECT_EQ(-1, d.selection(1008)) << "code 0 is no dictionary";
        EXPECT_FALSE(d.isEnabled(IDOK));
        d.choose(1008, " 4 - Банки");
        EXPECT_TRUE(d.isEnabled(IDOK)) << "a choice enables OK";
        d.click(IDCANCEL);
    });
    sFirm record;
    record.Name = "как было";
    // Zero beforehand, so that the check below can tell that a cancelled call has not written to
    // it.
    long result = 0;
    EXPECT_EQ(2, Forms()->NewFirm(&record, &result, nullptr));
    EXPECT_EQ(0, record.DictType);
    EXPECT_STREQ("как было", record.Name);
    EXPECT_EQ(0, result);

    // Chosen: the sheet is titled with the dictionary's name.
    ui.onDialog(130, [](test::Dialog& d) {
        d.choose(1008, " 3 - Получатели");
        d.click(IDOK);
    });
    ui.onDialog("Создание: Получатели", [](test::Dialog& d) {
        EXPECT_STREQ("как было", d.text(1006));
        // The record still carries its old name, which the sheet shows at the start; retype
        // replaces it, where typing on would mix the two.
        d.retype(1006, "Новый");
        d.click(IDOK);
    });
    // The same record is used again after the cancelled call. This time the choice is written into
    // DictType, and both the returned value and result are 1.
    ASSERT_EQ(1, Forms()->NewFirm(&record, &result, nullptr));
    EXPECT_EQ(3, record.DictType);
    EXPECT_EQ(1, result);
    EXPECT_STREQ("Новый", Code(564, record.ID).AnalyticName);
}

TEST_F(Sheet, EnterInTheNameKeepsTheSheetOpenAndCtrlEnterStores) {
    // Noted inside the script and checked after it: once the sheet has closed, it can no longer be
    // told which of the two key presses closed it.
    bool openAfterEnter = false;
    ui.onDialog("Создание: Банки", [&](test::Dialog& d) {
        d.type(1006, "Банк");
        // The key goes to the control with the focus, and the test is about Enter in the name's
        // field.
        d.focus(1006);
        d.press(VK_RETURN);
        openAfterEnter = !d.ended();
        d.press(VK_RETURN, test::Ctrl);
    });
    sFirm record;
    ASSERT_EQ(1, New(record));
    EXPECT_TRUE(openAfterEnter);
    EXPECT_GT(record.ID, 0);
    EXPECT_STREQ("Банк", Code(564, record.ID).AnalyticName);
}

TEST_F(Sheet, CancelAsksOnlyAfterAChange) {
    // The untouched sheet closes at the first Cancel with no question. The changed one asks at
    // each Cancel: No keeps it open, and Yes at the second lets it go, hence two answers and two
    // questions.
    struct Case {
        const char* typed; // null: nothing typed
        std::vector<int> answers;
        size_t questions;
    } cases[] = {{nullptr, {}, 0}, {"Изменено", {IDNO, IDYES}, 2}};
    for (const auto& c : cases) {
        // Messages add up over the cases, so the count for this one must start from nothing.
        ui.clearMessages();
        bool stayed = false;
        ui.onDialog("Создание: Банки", [&](test::Dialog& d) {
            if (c.typed) d.type(1006, c.typed);
            for (int a : c.answers)
                ui.answer(a);
            d.click(IDCANCEL);
            // Only the changed sheet is still open at this point; the untouched one has already
            // closed and can take no second click.
            if (!c.answers.empty()) {
                stayed = !d.ended();
                d.click(IDCANCEL);
            }
        });
        sFirm record;
        EXPECT_EQ(2, New(record));
        EXPECT_EQ(c.questions, ui.messages().size());
        if (c.questions) {
            EXPECT_TRUE(stayed) << "No keeps the sheet open";
            EXPECT_STREQ("Данные были изменены. Выйти без сохранения?", ui.messages()[0].text);
            EXPECT_STREQ("Сохранение параметров", ui.messages()[0].caption);
            // The second button, No, is the default, so a careless Enter does not throw the input
            // away.
            EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), ui.messages()[0].defaultButton());
        }
        EXPECT_TRUE(Open(564).empty());
    }
}

TEST_F(Sheet, AStoreRefusedOnceKeepsTheSheetAndTheSecondOkStores) {
    // Refuses each new record row while it exists. The script drops it with the sheet still open,
    // so the second OK meets a database that accepts the same input.
    Sql("CREATE TRIGGER refuse_record BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = 564 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    bool stayed = false;
    ui.onDialog("Создание: Банки", [&](test::Dialog& d) {
        d.type(1006, "Банк");
        // Queued before the click, because the box with the refusal is shown while OK is being
        // handled.
        ui.answer(IDOK);
        d.click(IDOK);
        stayed = !d.ended();
        Sql("DROP TRIGGER refuse_record");
        d.click(IDOK);
    });
    sFirm record;
    EXPECT_EQ(1, New(record));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(1u, ui.messages().size()) << "the refusal is shown";
    // One row, so the refused attempt has left nothing behind next to the stored record.
    EXPECT_EQ(1u, Open(564).size());
}

TEST_F(Sheet, ATooLongInitialValueIsCutWithOneWarning) {
    CDtExtParam params;
    params.SetConnect(nullptr, sql);
    sExtParam def;
    def.TypeObject = 4;
    def.ParamID = "Note";
    def.ParamName = "Заметка";
    def.ParamType = 1;
    // For a parameter of type 1 this is the greatest length: of the 300 characters given below,
    // 100 are kept.
    def.ParamTypeExt = 100;
    ASSERT_EQ(1, params.AddSetup(&def));
    std::vector<sExtParam> initial(2);
    initial[0].ParamID = "Note";
    initial[0].Value = CString(std::string(300, 'x').c_str());
    initial[1].ParamID = "Unknown"; // no such parameter: ignored
    initial[1].Value = "y";
    // One answer for the one warning expected; the unknown parameter brings up no box of its own.
    ui.answer(IDOK);
    ui.onDialog("Создание: Банки", [](test::Dialog& d) {
        d.type(1006, "С заметкой");
        d.click(IDOK);
    });
    sFirm record;
    ASSERT_EQ(1, New(record, &initial));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Заметка"));
    EXPECT_STREQ("Предупреждение", ui.messages()[0].caption);
    // The record is read again through a separate object, so the check is on what was stored and
    // not on what the sheet left in memory.
    CDtConstFirm firms;
    firms.SetConnect(sql);
    sFirm read;
    ASSERT_EQ(1, firms.GetFirm(record.ID, &read, 1));
    const sExtParam* note = read.GetExtParamByID("Note");
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(std::string(100, 'x'), note->Value.str());
}

TEST_F(Sheet, ResizingMovesTheButtonsGrowsTheRestAndTheSizeComesBack) {
    CSize grown;
    ui.onDialog("Создание: Банки", [&](test::Dialog& d) {
        // The places are taken before the resize, since the checks below compare against them: 120
        // wider and 80 higher has to show up as a shift for the buttons and as growth for the
        // grid.
        const CRect sheet = Place(d.hwnd()), ok = Place(d.item(IDOK)), grid = Place(d.item(1004));
        const CRect name = Place(d.item(1006));
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, sheet.Width() + 120, sheet.Height() + 80,
                       SWP_NOMOVE | SWP_NOZORDER);
        d.pump();
        // Read from the window after the change, as this is the size the sheet is expected to
        // store on closing.
        grown = Place(d.hwnd()).Size();
        EXPECT_EQ(ok.left + 120, Place(d.item(IDOK)).left) << "a button moves";
        EXPECT_EQ(ok.top + 80, Place(d.item(IDOK)).top);
        EXPECT_EQ(ok.Width(), Place(d.item(IDOK)).Width());
        EXPECT_EQ(grid.Width() + 120, Place(d.item(1004)).Width()) << "the grid grows with its page";
        EXPECT_EQ(grid.Height() + 80, Place(d.item(1004)).Height());
        EXPECT_EQ(name, Place(d.item(1006))) << "the page's other controls stay";
        // Nothing was typed, so Cancel closes without a question. The size is stored all the same:
        // it does not depend on the record being saved.
        d.click(IDCANCEL);
    });
    sFirm record;
    EXPECT_EQ(2, New(record));
    const char* section = "DialogParameters\\Pardoval\\CConstFirmSheet";
    EXPECT_EQ(grown.cx, static_cast<int>(orn::profile::GetInt(section, "XSize", 0)));
    EXPECT_EQ(grown.cy, static_cast<int>(orn::profile::GetInt(section, "YSize", 0)));

    // Opened again at the size it closed with (unless the default placement is
    // set), its controls laid out to it.
    const LONG defaultWindow = GetGlobalData()->DefaultWindow;
    // The stored size is used only with the default placement off. The setting is global, so it is
    // put back after the second sheet.
    GetGlobalData()->DefaultWindow = 0;
    ui.onDialog("Создание: Банки", [&](test::Dialog& d) {
        EXPECT_EQ(grown, Place(d.hwnd()).Size());
        const CRect sheet = Place(d.hwnd());
        // Had the controls kept the layout of the original size, the gap to the right edge would
        // be 120 wider than it was, well beyond 40.
        EXPECT_LT(sheet.right - Place(d.item(IDCANCEL)).right, 40) << "the buttons follow the size";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, New(record));
    GetGlobalData()->DefaultWindow = defaultWindow;
}

} // namespace

namespace {

// The parameter grid of the record sheet, typed into cell by cell.
class ParamGrid : public Sheet {
protected:
    // Sets up a dictionary of the tests' own with six parameters, one for each behaviour of a
    // cell. The dictionary is itself a row, of type 562 with its number as the code, and its name
    // is what the sheet's title shows.
    void SetUp() override {
        Sheet::SetUp();
        CDtExtParam params;
        params.SetConnect(nullptr, sql);
        struct Def {
            const char* id;
            const char* caption;
            // For kinds 1 and 2 the second number limits the input: ten characters for Name, five
            // digits for Num. Num is the last row, and Tel and Num each have a row above them; the
            // tests rely on both.
            long kind, ext;
        } defs[] = {{"Name", "Имя*", 1, 10},   {"Note", "Заметка", 1, 20}, {"Head", "Раздел", 8, 0},
                    {"Tel", "Телефон", 10, 0}, {"Flag", "Признак", 7, 0},  {"Num", "Число", 2, 5}};
        for (const auto& d : defs) {
            sExtParam p;
            p.TypeObject = kType;
            p.ParamID = d.id;
            p.ParamName = d.caption;
            p.ParamType = d.kind;
            p.ParamTypeExt = d.ext;
            ASSERT_EQ(1, params.AddSetup(&p));
        }
        sChoiceAnalytic dict;
        dict.AnalyticType = 562;
        dict.AnalyticCode = kType;
        std::strcpy(dict.AnalyticName, "Проба");
        ASSERT_EQ(1, dict.Add(0, sql));
    }
    static CConstFirmExtParamGrid* Grid(test::Dialog& d) {
        return dynamic_cast<CConstFirmExtParamGrid*>(CWnd::FromHandlePermanent(d.item(1004)));
    }
    // Rows count from 1 in the order of the parameter list, row 0 being the grid's titles; 0 says
    // that the parameter is not there.
    static ROWCOL RowOf(CConstFirmExtParamGrid& grid, const char* id) {
        const auto& list = *grid.GetExtParams();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].ParamID == id) return static_cast<ROWCOL>(i + 1);
        return 0;
    }
    // Reads the grid's own list, so it shows what has been taken over from a cell, not what is
    // still being typed. The id must be in the list: a row of 0 would give an index outside it.
    static CString Value(CConstFirmExtParamGrid& grid, const char* id) {
        return (*grid.GetExtParams())[RowOf(grid, id) - 1].Value;
    }
    static constexpr long kType = 8600;
};

TEST_F(ParamGrid, ValuesAreTypedInTheirCellsAndStoredInTheirKindsForm) {
    sFirm stored;
    ui.onDialog("Создание: Проба", [&](test::Dialog& d) {
        CConstFirmExtParamGrid* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(6u, grid->GetRowCount());
        // A required caption ends with a star and is drawn on orange.
        CGXStyle required, plain;
        grid->ComposeStyleRowCol(RowOf(*grid, "Name"), 1, &required);
        grid->ComposeStyleRowCol(RowOf(*grid, "Note"), 1, &plain);
        EXPECT_EQ(RGB(255, 214, 120), required.GetInterior().GetColor());
        EXPECT_NE(RGB(255, 214, 120), plain.GetInterior().GetColor());

        // Eleven digits are no telephone number: said, and kept in the cell being typed.
        gx::input::Click(*grid, RowOf(*grid, "Tel"), 2);
        gx::input::Press(VK_HOME);
        gx::input::Keys("37529123456");
        ui.answer(IDOK);
        // Enter asks the cell to accept its text, and that is when the number is checked. The
        // answer to the box has to be waiting by then.
        gx::input::Press(VK_RETURN);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_STREQ("Номер телефона введен не полностью.", ui.messages()[0].text);
        EXPECT_TRUE(grid->IsActiveCurrentCell());
        // Esc gives up the unfinished number. The cell could not be left for the next case while
        // its text is refused.
        gx::input::Press(VK_ESCAPE);
        EXPECT_STREQ("", Value(*grid, "Tel"));
        ui.clearMessages();
        // What is typed need not be what is kept. Twelve digits are set into the telephone mask,
        // 375291234567 becoming 375(29)1234567, and input over the limit is dropped at the end:
        // 1234567 leaves 12345.
        struct Case {
            const char* id;
            const char* typed;
            const char* value;
        } cases[] = {{"Tel", "375291234567", "375(29)1234567"},
                     {"Name", "ABCDEFGHIJK", "ABCDEFGHIJ"}, // ten characters at most
                     {"Num", "1234567", "12345"},           // five digits at most
                     {"Note", "заметка", "заметка"}};
        for (const auto& c : cases) {
            gx::input::Click(*grid, RowOf(*grid, c.id), 2);
            gx::input::Press(VK_HOME); // a masked cell fills from its first place
            gx::input::Keys(c.typed);
            gx::input::Press(VK_RETURN); // stored; the next row's value is current
            EXPECT_STREQ(c.value, Value(*grid, c.id)) << c.id;
        }
        // Enter on the last row goes on at the first.
        gx::input::Click(*grid, grid->GetRowCount(), 2);
        gx::input::Press(VK_RETURN);
        ROWCOL row = 0, col = 0;
        ASSERT_TRUE(grid->GetCurrentCell(row, col));
        EXPECT_EQ(1u, row);
        // Esc leaves the value as it was.
        gx::input::Click(*grid, RowOf(*grid, "Note"), 2);
        gx::input::Keys("xyz");
        gx::input::Press(VK_ESCAPE);
        // Moving to another cell would store whatever Esc had left in the editor, so the value is
        // checked only after the move.
        gx::input::Click(*grid, RowOf(*grid, "Name"), 2);
        EXPECT_STREQ("заметка", Value(*grid, "Note"));
        d.type(1006, "Запись");
        d.click(IDOK);
    });
    sFirm record;
    record.DictType = kType;
    long result = 0;
    ASSERT_EQ(1, Forms()->NewFirm(&record, &result, nullptr));
    CDtConstFirm firms;
    firms.SetConnect(sql);
    // Read again from the database: the telephone number is stored with its brackets and the name
    // in its cut form, just as the grid showed them.
    ASSERT_EQ(1, firms.GetFirm(record.ID, &stored, 1));
    EXPECT_STREQ("ABCDEFGHIJ", stored.GetExtParamByID("Name")->Value);
    EXPECT_STREQ("заметка", stored.GetExtParamByID("Note")->Value);
    EXPECT_STREQ("375(29)1234567", stored.GetExtParamByID("Tel")->Value);
}

// A click into an empty masked cell, as a person gives it at the cell's
// middle, puts the caret at the cell's first free place whether the cell's
// editor was open already (Enter on the row above opened it) or the click
// opens it: the whole value typed after it is taken, nothing of it dropped.
TEST_F(ParamGrid, AClickIntoAnEmptyMaskedCellTakesTheWholeValueTyped) {
    const struct {
        const char* what;
        bool opened; // by Enter on the row above
    } modes[] = {{"the editor open", true}, {"the cell closed", false}};
    // Both ways run through the same cells and the same typing, and a fresh sheet is opened for
    // each, so the cells are empty at the start again.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        ui.clearMessages();
        ui.onDialog("Создание: Проба", [&](test::Dialog& d) {
            CConstFirmExtParamGrid* grid = Grid(d);
            ASSERT_NE(nullptr, grid);
            const struct {
                const char* id;
                const char* typed;
                const char* value;
            } cases[] = {{"Tel", "375291234567", "375(29)1234567"}, {"Num", "12345", "12345"}};
            for (const auto& c : cases) {
                SCOPED_TRACE(c.id);
                const ROWCOL row = RowOf(*grid, c.id);
                if (m.opened) {
                    // Enter in the row above makes the wanted cell current without a click on it.
                    // Which row was reached is checked, since otherwise the typing would go into
                    // another parameter.
                    gx::input::Click(*grid, row - 1, 2);
                    gx::input::Press(VK_RETURN);
                    ROWCOL r = 0, col = 0;
                    ASSERT_TRUE(grid->GetCurrentCell(r, col));
                    ASSERT_EQ(row, r);
                    // Enter may leave the cell current but not yet being edited; this case needs
                    // the editor open before the click.
                    if (!grid->IsActiveCurrentCell()) grid->StartEditing();
                } else {
                    gx::input::Click(*grid, row, 2);
                }
                ASSERT_TRUE(grid->IsActiveCurrentCell());
                // The click into the editor itself, at its middle.
                const HWND edit = ::GetFocus();
                // The focus must be in the cell's editor and not in the grid window, or the next
                // click would test the grid's handling instead.
                ASSERT_NE(grid->GridHwnd(), edit);
                CRect r;
                ::GetClientRect(edit, &r);
                orn::wnd::Click(edit, r.CenterPoint());
                // Lets the click be handled before the keys arrive, so that the caret is already
                // where the click puts it.
                orn::wnd::PumpPending();
                gx::input::Keys(c.typed);
                gx::input::Press(VK_RETURN);
                // The full value shows that the caret stood at the first place: from the middle of
                // the mask there would not be room for all twelve digits of the number.
                EXPECT_STREQ(c.value, Value(*grid, c.id));
            }
            // The typed values count as a change, so Cancel asks, and Yes leaves without storing.
            ui.answer(IDYES);
            d.click(IDCANCEL);
        });
        sFirm record;
        record.DictType = kType;
        long result = 0;
        EXPECT_EQ(2, Forms()->NewFirm(&record, &result, nullptr));
    }
}

} // namespace
